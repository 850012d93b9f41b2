#pragma once
// The frame manager as the layers under the application see it: the program's hidden main
// window and the list of main frames it keeps. The frame manager (CFrameMgr) is the one
// implementation.

#include <cstdint>
#include <string>

#include "win/Wnd.h"

class CMainFrameHost;

class CFrameMgrHost : public CWnd {
  DECLARE_DYNAMIC(CFrameMgrHost)

 public:
  // The open main frames in creation order; null for an index outside the list.
  virtual int GetMainFrameCount() const = 0;
  virtual CMainFrameHost* GetMainFrameHost(int nIndex) const = 0;
  // A main frame being destroyed leaves the list; FALSE when it was not listed.
  virtual BOOL RemoveMainFrame(CMainFrameHost* pFrame) = 0;
  // Closes every main frame, the last one first.
  virtual void CloseAll() = 0;
  // Set while every frame is being closed (a main frame then closes without asking).
  virtual BOOL IsExiting() const = 0;
  virtual void SetExiting(BOOL bExiting) = 0;
  // The login state shown in the frames' titles.
  virtual std::string GetLoginStateText() const = 0;
  // 1 when settings are kept per account.
  virtual int IsSaveSettingByAccount() const = 0;
  // The modal dialog the frame manager runs; null for none.
  virtual CWnd* GetModalDialog() const = 0;
  // What GetModalDialog answers while a command runs without a dialog of its own: not a window.
  static bool IsBusyMark(const CWnd* pWnd) { return reinterpret_cast<intptr_t>(pWnd) == -1; }
};
