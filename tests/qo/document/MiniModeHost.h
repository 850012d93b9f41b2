#pragma once
// A frame manager that shows a mini-mode window (the mini window is never made in this build),
// and the application object that hands it out.

#include <ctime>
#include <string>

#include "support/NullFrameMgrHost.h"
#include "support/TestAppHost.h"

namespace minimode_test {

class CMiniModeFrameMgr : public CNullFrameMgrHost {
 public:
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
