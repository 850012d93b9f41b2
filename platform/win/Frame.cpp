/*
 * Ties a frame window's control bars, active view, title and command routing together. Create
 * leads through CreateEx to OnCreate, where OnCreateClient makes the view from the creation
 * context and RecalcLayout places the children. Bars enter the frame's list when they are created,
 * and list order decides which strip of the client area each one takes. Commands go to the active
 * view, then to the frame, then to the application. The bars and the view are held by plain
 * pointers that OnDestroy drops, while a self-deleting frame ends either in Create after a failure
 * or in PostNcDestroy.
 */
#include "win/Frame.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "win/Document.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/ToolTips.h"
#include "win/WinApp.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {
// The child frame whose route an MDI frame is asking; that route leaves out the application,
// which the MDI frame asks itself after its own handlers.
thread_local const CFrameWnd* t_pRoutingChild = nullptr;
}  // namespace

namespace win::detail {
// Set this only for the length of the MDI frame's question and then reset it: while it names a
// frame, that frame's OnCmdMsg never reaches the application.
void SetRoutingChild(const CFrameWnd* pFrame) { t_pRoutingChild = pFrame; }
const CFrameWnd* GetRoutingChild() { return t_pRoutingChild; }
}  // namespace win::detail

CFrameWnd* AfxGetParentFrame(const CWnd* pWnd) {
  if (!pWnd) return nullptr;
  for (CWnd* p = pWnd->GetParent(); p; p = p->GetParent()) {
    if (auto* f = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(p->m_hWnd))) return f;
  }
  return nullptr;
}

// ---- CControlBar ----

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
  // A bar deleted while still registered has to leave the list, or the next layout would follow a
  // dangling pointer.
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, UINT nID, DWORD dwBarStyle, int nSize,
                            DWORD dwStyle) {
  m_dwBarStyle = dwBarStyle;
  m_nSize = nSize;
  // The empty rectangle is only a starting value; the bar gets its real place at the frame's next
  // RecalcLayout.
  return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  // SHRT_MAX means the whole length of the edge. A horizontal bar of size 28 answers (32767, 28),
  // and the layout reads only the 28.
  return bHorz ? CSize(SHRT_MAX, m_nSize) : CSize(m_nSize, SHRT_MAX);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

int CControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Under a parent that is not a CFrameWnd the dock site stays null, and the bar is neither
  // registered nor laid out by a frame.
  m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, GetParent());
  if (m_pDockSite) m_pDockSite->AddControlBar(this);
  return 0;
}

void CControlBar::OnDestroy() {
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
  m_pDockSite = nullptr;
  CWnd::OnDestroy();
}

BOOL CControlBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_IDLEUPDATECMDUI) {
    // Hidden bars show nothing worth updating.
    if (IsVisible()) {
      // An owner that is itself a frame comes first, then the nearest frame among the parents;
      // with neither, the update is skipped but the message still counts as handled.
      CFrameWnd* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, GetOwner());
      if (!pTarget) pTarget = AfxGetParentFrame(this);
      if (pTarget) OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    }
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- CFrameWnd ----

const CRect CFrameWnd::rectDefault(INT_MIN, INT_MIN, INT_MIN, INT_MIN);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  // Deleted while its window lives: destroy the window without deleting again.
  m_bAutoDelete = FALSE;
  // Virtual calls made from this destructor reach CFrameWnd's own versions, so a derived class's
  // OnDestroy no longer runs at this point.
  if (m_hWnd) DestroyWindow();
  // A bar may outlive the frame; with its site cleared, its destructor does not call into the
  // deleted frame.
  for (CControlBar* bar : m_listControlBars) bar->m_pDockSite = nullptr;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR, DWORD dwExStyle, CCreateContext* pContext) {
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  CRect rc(rect);
  // rectDefault is a marker recognised by value, with all four edges at INT_MIN. A child frame
  // then gets three quarters of its parent's client area: 1000 by 800 gives 750 by 600.
  if (rc == rectDefault) {
    if (dwStyle & WS_CHILD) {
      CRect parent(0, 0, 640, 480);
      if (pParentWnd) pParentWnd->GetClientRect(&parent);
      rc = CRect(0, 0, parent.Width() * 3 / 4, parent.Height() * 3 / 4);
    } else {
      rc = CRect(0, 0, 800, 600);
    }
  }
  // While this is set, PostNcDestroy does not delete the frame. A failing creation can destroy the
  // window inside CreateEx, and a deletion there would leave this function working on freed
  // memory.
  m_bCreating = TRUE;
  BOOL ok =
      CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rc, pParentWnd, 0, pContext);
  m_bCreating = FALSE;
  // After FALSE the caller may use its pointer only if m_bAutoDelete had been cleared.
  if (!ok) {
    // Whatever step failed, a frame that owns itself is gone afterwards.
    if (m_bAutoDelete) delete this;
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  std::string title = win::LoadStringText(nIDResource);
  if (auto nl = title.find('\n'); nl != std::string::npos) title.resize(nl);
  // Create overwrites m_strTitle, so a title set earlier with SetTitle is passed on when the
  // resource has no text.
  if (title.empty()) title = m_strTitle;
  return Create(nullptr, title.c_str(), dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0,
                pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* pContext = static_cast<CCreateContext*>(lpcs ? lpcs->lpCreateParams : nullptr);
  if (!OnCreateClient(lpcs, pContext)) return -1;
  // CreateView gives the view an empty rectangle, so this call is what first gives it a size.
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  // The unique_ptr frees the object if it turns out not to be a window; after that test the view's
  // own lifetime rules take over.
  std::unique_ptr<CObject> obj(pContext->m_pNewViewClass->CreateObject());
  auto* pView = dynamic_cast<CWnd*>(obj.get());
  if (!pView) return nullptr;
  // A view deletes itself with its window, also when its creation fails.
  obj.release();
  if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID,
                     pContext))
    return nullptr;
  return pView;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  // Stored before the notices go out, so the old view's handler already sees the new view as the
  // active one.
  m_pViewActive = pViewNew;
  if (bNotify && pViewOld) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  // The old view's handler may have activated yet another view; pViewNew is then no longer active
  // and is not told that it is.
  if (bNotify && pViewNew && m_pViewActive == pViewNew)
    pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
  return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }

CFrameWnd* CFrameWnd::GetParentFrame() const { return AfxGetParentFrame(this); }

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  if (!m_pViewActive) {
    // No notice is sent here; OnActivateView follows below, after the frame has been shown.
    CView* pView = DYNAMIC_DOWNCAST(CView, GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (pView) SetActiveView(pView, FALSE);
  }
  if (!m_hWnd) return;
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
  if (!m_hWnd) return;
  if (bMakeVisible) {
    ActivateFrame();
    if (m_pViewActive) m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
  }
  if (pDoc) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // A frame that is already visible gets SW_SHOWNA, which keeps its current state; a hidden one
  // gets SW_SHOW.
  ShowWindow(nCmdShow == -1 ? (IsWindowVisible() ? SW_SHOWNA : SW_SHOW) : nCmdShow);
  BringWindowToTop();
}

// ---- Layout ----

void CFrameWnd::AddControlBar(CControlBar* pBar) {
  // A bar listed twice would take its strip from the client area twice.
  for (CControlBar* b : m_listControlBars)
    if (b == pBar) return;
  m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) { std::erase(m_listControlBars, pBar); }

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* b : m_listControlBars)
    if (b->m_hWnd && static_cast<UINT>(b->GetDlgCtrlID()) == nID) return b;
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar || !pBar->m_hWnd) return;
  pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
  // With bDelay the other children keep their places until something else calls RecalcLayout.
  if (!bDelay) RecalcLayout();
}

// Repeats the arithmetic of RecalcLayout without moving a window, so the two must be changed
// together. In an 800 by 600 client area, a top bar of 30 and a left bar of 100 leave (100, 30,
// 800, 600).
CRect CFrameWnd::GetPaneRect() {
  CRect rc;
  GetClientRect(&rc);
  for (CControlBar* bar : m_listControlBars) {
    if (!bar->m_hWnd || !bar->IsVisible()) continue;
    DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    if (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) {
      int cy = std::min<int>(bar->CalcFixedLayout(TRUE, TRUE).cy, rc.Height());
      if (cy < 0) cy = 0;
      if (align & CBRS_ALIGN_TOP)
        rc.top += cy;
      else
        rc.bottom -= cy;
    } else if (align & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
      int cx = std::min<int>(bar->CalcFixedLayout(TRUE, FALSE).cx, rc.Width());
      if (cx < 0) cx = 0;
      if (align & CBRS_ALIGN_LEFT)
        rc.left += cx;
      else
        rc.right -= cx;
    }
  }
  return rc;
}

void CFrameWnd::RecalcLayout(BOOL) {
  // Moving a child can lead back into this function; the flag makes the nested call return at
  // once.
  if (m_bInRecalcLayout || !m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  CRect rc;
  GetClientRect(&rc);
  // Bars first: each takes its edge of what earlier bars left.
  for (CControlBar* bar : m_listControlBars) {
    if (!bar->m_hWnd || !bar->IsVisible()) continue;
    DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    if (align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) {
      // The wish is limited to the space left: with 20 pixels remaining, a bar asking for 30 gets
      // 20, and a negative size becomes 0.
      int cy = std::max(0, std::min<int>(bar->CalcFixedLayout(TRUE, TRUE).cy, rc.Height()));
      if (align & CBRS_ALIGN_TOP) {
        bar->MoveWindow(rc.left, rc.top, rc.Width(), cy);
        rc.top += cy;
      } else {
        bar->MoveWindow(rc.left, rc.bottom - cy, rc.Width(), cy);
        rc.bottom -= cy;
      }
    } else if (align & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) {
      int cx = std::max(0, std::min<int>(bar->CalcFixedLayout(TRUE, FALSE).cx, rc.Width()));
      if (align & CBRS_ALIGN_LEFT) {
        bar->MoveWindow(rc.left, rc.top, cx, rc.Height());
        rc.left += cx;
      } else {
        bar->MoveWindow(rc.right - cx, rc.top, cx, rc.Height());
        rc.right -= cx;
      }
    }
  }
  // The pane is found by its id rather than through m_pViewActive, so it is placed even when no
  // view is active.
  if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) pane->MoveWindow(&rc);
  m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised frame has no useful client area, and a layout would squeeze the bars and the pane
  // to nothing.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  // The frame passes the focus on so that keyboard input reaches the view.
  if (m_pViewActive && m_pViewActive->m_hWnd)
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

// ---- Title ----

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  m_bTitleDirty = FALSE;
  if (!m_hWnd) return;
  std::string text = m_strTitle;
  CDocument* pDoc = GetActiveDocument();
  if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pDoc && !pDoc->GetTitle().empty()) {
    // With frame title "App" and document "a.txt", the prefix style gives "a.txt - App" and the
    // other order gives "App - a.txt".
    if (GetStyle() & FWS_PREFIXTITLE)
      text = m_strTitle.empty() ? pDoc->GetTitle() : pDoc->GetTitle() + " - " + m_strTitle;
    else
      text = m_strTitle.empty() ? pDoc->GetTitle() : m_strTitle + " - " + pDoc->GetTitle();
  }
  std::string old;
  GetWindowText(old);
  if (old != text) SetWindowText(text.c_str());
}

// ---- Commands ----

BOOL CFrameWnd::RouteViewAndSelf(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (RouteViewAndSelf(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // FALSE means here only that the view and this frame had no handler; the application has not
  // been asked yet.
  if (t_pRoutingChild == this) return FALSE;
  CWinApp* pApp = AfxGetApp();
  return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::GetMessageString(UINT nID, std::string& rMessage) const {
  rMessage = win::LoadStringText(nID);
  if (auto nl = rMessage.find('\n'); nl != std::string::npos) rMessage.resize(nl);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW))
    return OnToolTipText(static_cast<UINT>(hdr->idFrom), hdr, pResult);
  return FALSE;
}

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR) return FALSE;
  const bool wide = pNMHDR->code == TTN_NEEDTEXTW;
  auto* a = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
  auto* w = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
  UINT_PTR nID = pNMHDR->idFrom;
  // Both pointers refer to the same record, and the notification code tells which layout is valid,
  // so the flags are read through the matching one.
  const UINT flags = wide ? w->uFlags : a->uFlags;
  if (flags & TTF_IDISHWND)
    nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
  std::string tip;
  if (nID != 0) {
    const std::string full = win::LoadStringText(static_cast<UINT>(nID));
    // "Open a file\nOpen" gives the tip "Open". Without a newline the tip stays empty, and the
    // request still counts as answered.
    if (auto nl = full.find('\n'); nl != std::string::npos) tip = full.substr(nl + 1);
  }
  if (wide)
    win::CopyTipText(tip, w->szText);
  else
    win::CopyTipText(tip, a->szText);
  if (pResult) *pResult = 0;
  // Above the other popups, as the framework does.
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
  return TRUE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pPopupMenu) return;
  CCmdUI state;
  state.m_pMenu = pPopupMenu;
  state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
  // Items are addressed by position, and the count is read again after each update because the
  // menu can change under the loop.
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
    // Separators and submenus have no command of their own.
    if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1)) continue;
    state.m_pSubMenu = nullptr;
    state.DoUpdate(this, m_bAutoMenuEnable);
    // A handler may have added or removed items.
    state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
  }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  // Several delayed requests between two idle times cost one rebuild, since OnUpdateFrameTitle
  // clears the flag.
  if (m_bTitleDirty) OnUpdateFrameTitle(TRUE);
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_INITMENUPOPUP:
      // The low word is the popup's position in its parent menu; a non-zero high word marks the
      // window menu.
      OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam),
                      HIWORD(lParam));
      *pResult = 0;
      return TRUE;
    case WM_IDLEUPDATECMDUI:
      OnIdleUpdateCmdUI();
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }
}

// ---- Closing ----

void CFrameWnd::OnClose() {
  // The handle is copied because closing the documents may delete this object, and the IsWindow
  // test below must not read a member then.
  HWND hWnd = m_hWnd;
  CWinThread* pThread = AfxGetThread();
  if (pThread && pThread->m_pMainWnd == this) {
    // Closing the main window ends the program: every document gets its chance to be saved.
    CDocManager* pManager = AfxGetDocManager();
    // All saving is settled before the first document is closed, so a refusal leaves the frame
    // open.
    if (!pManager->SaveAllModified()) return;
    pManager->CloseAllDocuments(FALSE);
    // Closing the documents may have closed this frame already.
    if (!::IsWindow(hWnd)) return;
  } else {
    CDocument* pDoc = GetActiveDocument();
    // Any other frame asks just its active document, which can keep the frame open by answering
    // FALSE.
    if (pDoc && !pDoc->CanCloseFrame(this)) return;
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // A bar destroyed later finds a null site and leaves the list alone.
  for (CControlBar* bar : m_listControlBars) bar->m_pDockSite = nullptr;
  m_listControlBars.clear();
  m_pViewActive = nullptr;
  CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
  // Create deletes a frame whose creation failed; an ended frame deletes itself here.
  if (m_bCreating) return;
  // Nothing may touch the object after this, so it has to stay the last step.
  if (m_bAutoDelete) delete this;
}
