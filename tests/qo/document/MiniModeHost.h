#pragma once
// A frame manager that shows a mini-mode window (the mini window is never made in this build),
// and the application object that hands it out.

#include <ctime>
#include <string>

#include "qo/base/FrameMgrHost.h"
#include "support/TestAppHost.h"

namespace minimode_test {

class CMiniModeFrameMgr : public CFrameMgrHost {
 public:
  int GetMainFrameCount() const override { return 0; }
  CMainFrameHost* GetMainFrameHost(int) const override { return nullptr; }
  BOOL RemoveMainFrame(CMainFrameHost*) override { return FALSE; }
  void CloseAll() override {}
  BOOL IsExiting() const override { return FALSE; }
  void SetExiting(BOOL) override {}
  std::string GetLoginStateText() const override { return std::string(); }
  int IsSaveSettingByAccount() const override { return 0; }
  CWnd* GetModalDialog() const override { return nullptr; }
  void AddClockListener(IClockListener*) override {}
  void RemoveClockListener(IClockListener*) override {}
  std::time_t GetServerClockTime(BOOL) override { return 0; }
  INT_PTR DoModalDialog(CDialog*) override { return 0; }
  void ClearClosing() override {}
  HWND GetMiniModeWindow() const override { return mini; }
  HWND mini = nullptr;  // null: mini mode is off
};

// Not ready: a page tab made current opens no default page of its own.
class CMiniModeApp : public CTestAppHost {
 public:
  CFrameMgrHost* GetFrameMgrHost() const override { return manager; }
  BOOL IsAppInitReady() const override { return FALSE; }
  CFrameMgrHost* manager = nullptr;
};

}  // namespace minimode_test
