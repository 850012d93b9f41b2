#pragma once
// Frames with command bars for the toolkit tests, a resource library of the test's own, and
// small helpers.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/UiTest.h"
#include "toolkit/CommandBars.h"
#include "toolkit/FrameWnd.h"
#include "toolkit/MDIFrameWnd.h"
#include "win/CmdUI.h"

// A resource library written by the test into the module folder and made the resource handle;
// removed again when the object goes.
class CScratchResources {
 public:
  CScratchResources();
  ~CScratchResources();
  CScratchResources(const CScratchResources&) = delete;
  CScratchResources& operator=(const CScratchResources&) = delete;
  // Writes the file (before Load).
  void Write(const char* file, const std::string& text);
  // Loads the library and makes it the resource handle.
  HMODULE Load();

 private:
  std::string m_name;
  std::filesystem::path m_folder;
  HMODULE m_module = nullptr;
};

// An MDI frame whose commands, execute notifications and control records the test sees.
class CTestMDIFrame : public CXTPMDIFrameWnd {
  DECLARE_DYNCREATE(CTestMDIFrame)

 public:
  win::CCommandMap& Commands() { return m_commands; }
  // Commands that ran, in order.
  std::vector<UINT> m_ran;
  // Execute notifications seen; answered with m_executeAnswer.
  std::vector<UINT> m_executed;
  LRESULT m_executeAnswer = 0;
  // Create-control records offered, and a hook to answer them.
  std::vector<UINT> m_created;
  std::vector<UINT> m_afterCreated;
  std::function<LRESULT(XTP_COMMANDBARS_CREATECONTROL*)> onCreateControl;
  std::vector<CXTPCommandBar*> m_popupsInitialised;
  // Other WM_NOTIFY codes; TRUE when the hook took it.
  std::function<bool(NMHDR*)> onNotify;

  // Records every command id it routes (handled or not).
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A visible MDI frame of that client size with command bars; deleted when its window goes.
CTestMDIFrame* CreateTestFrame(int cx, int cy, CRuntimeClass* pCommandBarsClass = nullptr);
// Sets the frame's client size exactly.
void SetClientSize(CWnd* pFrame, int cx, int cy);
// A window's rectangle in pFrame's client coordinates.
CRect RectIn(CWnd* pFrame, CWnd* pWnd);
// The MDI client's rectangle in the frame.
CRect ClientAreaOf(CXTPMDIFrameWnd* pFrame);
// Presses and releases the left button at a point of the bar.
void ClickAt(CWnd* pBar, CPoint pt);
