/*
 * Builds the surroundings of a command bar test: resources on disk, a frame that records what its
 * bars send it, and simulated mouse clicks. The resource files are written first, then loaded, and
 * only then is a frame created that uses them. The frame logs messages as they arrive, and lets
 * the test choose the answers to execute notifications and control records before anything reaches
 * its base class.
 */
#include "CommandBarsTestUtil.h"

#include <unistd.h>

#include <fstream>

#include "win/Module.h"
#include "win/Path.h"

IMPLEMENT_DYNCREATE(CTestMDIFrame, CXTPMDIFrameWnd)

CScratchResources::CScratchResources() : m_name("qoToolkitRes" + std::to_string(::getpid())) {
  // The process id in the name keeps test programs that run at the same time out of each other's
  // folder.
  m_folder = std::filesystem::path(win::GetModuleFolder()) / m_name;
  std::filesystem::create_directories(m_folder);
  Write("strings.txt", "");
}

CScratchResources::~CScratchResources() {
  // The resource handle goes back to the program first, so that it does not point at a library
  // already freed.
  AfxSetResourceHandle(AfxGetInstanceHandle());
  if (m_module) FreeLibrary(m_module);
  // The overload with an error code does not throw, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(m_folder, ec);
}

void CScratchResources::Write(const char* file, const std::string& text) {
  // Replaces any earlier content; binary mode keeps the line ends as given.
  std::ofstream(m_folder / file, std::ios::binary) << text;
}

HMODULE CScratchResources::Load() {
  m_module = LoadLibrary((m_name + ".dll").c_str());
  AfxSetResourceHandle(m_module);
  return m_module;
}

BOOL CTestMDIFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A zero lParam marks a command from a menu, bar or shortcut; messages from child controls carry
  // their window there.
  if (lParam == 0) m_ran.push_back(LOWORD(wParam));
  return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
}

BOOL CTestMDIFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMXTPCONTROL*>(lParam);
    if (nm && nm->hdr.code == CBN_XTP_EXECUTE) {
      m_executed.push_back(static_cast<UINT>(nm->hdr.idFrom));
      *pResult = m_executeAnswer;
      return TRUE;
    }
    // A notification the hook does not take goes on to the base class.
    if (nm && onNotify && onNotify(&nm->hdr)) {
      *pResult = 0;
      return TRUE;
    }
  }
  if (message == WM_XTP_CREATECONTROL) {
    auto* cs = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
    m_created.push_back(cs->nID);
    *pResult = onCreateControl ? onCreateControl(cs) : 0;
    return TRUE;
  }
  if (message == WM_XTP_AFTERCREATECONTROL) {
    m_afterCreated.push_back(reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam)->nID);
    *pResult = 0;
    return TRUE;
  }
  if (message == WM_XTP_INITCOMMANDSPOPUP) {
    m_popupsInitialised.push_back(reinterpret_cast<CXTPCommandBar*>(lParam));
    *pResult = 0;
    return TRUE;
  }
  return CXTPMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void SetClientSize(CWnd* pFrame, int cx, int cy) {
  CRect window, client;
  pFrame->GetWindowRect(&window);
  pFrame->GetClientRect(&client);
  // The borders are the window size less the client size. A window 400 wide with a client of 384
  // needs 400 - 384 + 400 = 416 for a client of 400.
  pFrame->MoveWindow(window.left, window.top, window.Width() - client.Width() + cx,
                     window.Height() - client.Height() + cy);
}

CTestMDIFrame* CreateTestFrame(int cx, int cy, CRuntimeClass* pCommandBarsClass) {
  auto* pFrame = new CTestMDIFrame;
  if (!pFrame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(10, 10, 10 + cx, 10 + cy)))
    return nullptr;
  if (!pFrame->InitCommandBars(pCommandBarsClass)) {
    // Destroying the window also deletes the frame object, so there is no delete here.
    pFrame->DestroyWindow();
    return nullptr;
  }
  // Create took the size as the outer one; this corrects it before the frame is shown.
  SetClientSize(pFrame, cx, cy);
  pFrame->ShowWindow(SW_SHOW);
  return pFrame;
}

CRect RectIn(CWnd* pFrame, CWnd* pWnd) {
  CRect rc;
  pWnd->GetWindowRect(&rc);
  pFrame->ScreenToClient(&rc);
  return rc;
}

CRect ClientAreaOf(CXTPMDIFrameWnd* pFrame) {
  return RectIn(pFrame, CWnd::FromHandle(pFrame->m_hWndMDIClient));
}

void ClickAt(CWnd* pBar, CPoint pt) {
  // The move comes first so that the bar knows which control is under the pointer. All three
  // messages are sent, not posted, so a menu opened by the click has been answered when this
  // returns.
  pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
  pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}
