#pragma once
// A frame manager with no main frame and no dialogs: every call answers nothing. Tests derive
// from it and override what they watch.

#include <ctime>
#include <string>

#include "qo/base/FrameMgrHost.h"

class CNullFrameMgrHost : public CFrameMgrHost {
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
};
