/*
 * Runs a main frame window whose child frames live inside a client window placed between the two.
 * The client keeps the shared state: which children exist, which was active most recently, and
 * whether the active one is maximized. The frame's MDI calls become WM_MDI messages to the client,
 * and a child's calls go up to its frame first, so changes of activation and layout end in the
 * client. A child enters the client's lists in OnCreate and leaves them in OnDestroy. Commands and
 * titles go through the active child before the frame adds its own part.
 */
#include "win/MDI.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "win/Document.h"
#include "win/Module.h"
#include "win/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace win::detail {
void SetRoutingChild(const CFrameWnd* pFrame);
const CFrameWnd* GetRoutingChild();

namespace {

// The window that holds the child frames and knows which one is active.
class CMDIClientWnd : public CWnd {
 public:
  // Most recently active first.
  std::vector<HWND> m_order;
  // Creation order, for tiling and cascading.
  std::vector<HWND> m_children;
  // Where each maximized child goes back to, in client coordinates. An entry exists only from
  // Maximize until Restore, Tile, Cascade or the child's removal.
  std::map<HWND, CRect> m_restoreRects;
  // One flag for the whole client, not per child: while it is set, whichever child gains
  // activation is maximized too.
  BOOL m_bMaximized = FALSE;
  // Set while Create runs, when a unique_ptr still owns the object; PostNcDestroy must not delete
  // it then.
  BOOL m_bCreating = FALSE;
  BOOL m_bClosing = FALSE;

  HWND Active() const { return m_order.empty() ? nullptr : m_order.front(); }

  CMDIFrameWnd* Frame() const {
    CWnd* p = GetParent();
    return p ? DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(p->m_hWnd)) : nullptr;
  }

  // Both lists hold the same handles, so one search is enough to keep a second call from entering
  // a child twice.
  void Add(HWND h) {
    if (std::find(m_children.begin(), m_children.end(), h) != m_children.end()) return;
    m_children.push_back(h);
    // A new child waits behind the active one until it is activated.
    m_order.push_back(h);
  }

  // The child's window must still exist here, because it is told of its own deactivation. The next
  // child is the one active before it: with the order A, B, C, removing A activates B, while
  // removing B tells nobody.
  void Remove(HWND h) {
    const bool wasActive = Active() == h;
    std::erase(m_children, h);
    std::erase(m_order, h);
    m_restoreRects.erase(h);
    if (m_bClosing || !wasActive) return;
    if (HWND next = Active()) {
      SendActivation(h, next);
    } else if (CMDIFrameWnd* f = Frame()) {
      f->OnUpdateFrameTitle(TRUE);
    }
  }

  // Handles that are not in the order are ignored, and so is the child already in front. The order
  // changes before any message goes out, so a handler that asks for the active child gets the new
  // one.
  void Activate(HWND hNew) {
    if (!hNew || std::find(m_order.begin(), m_order.end(), hNew) == m_order.end()) return;
    HWND hOld = Active();
    if (hOld == hNew) return;
    std::erase(m_order, hNew);
    m_order.insert(m_order.begin(), hNew);
    SendActivation(hOld, hNew);
  }

  // The child losing activation hears first, then the one gaining it (as Windows orders it).
  void SendActivation(HWND hOld, HWND hNew) {
    if (hOld && ::IsWindow(hOld))
      ::SendMessage(hOld, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld),
                    reinterpret_cast<LPARAM>(hNew));
    // Tested only now, since the handler of the child losing activation may have destroyed this
    // window.
    if (hNew && ::IsWindow(hNew)) {
      if (m_bMaximized) Maximize(hNew);
      ::BringWindowToTop(hNew);
      ::SendMessage(hNew, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hOld),
                    reinterpret_cast<LPARAM>(hNew));
    }
    if (CMDIFrameWnd* f = Frame()) f->OnUpdateFrameTitle(TRUE);
  }

  // Next rotates the order and previous undoes it: A, B, C becomes B, C, A, and previous brings A
  // back to the front. A starting child other than the active one is merely activated. With fewer
  // than two children nothing happens.
  void Next(HWND hFrom, BOOL bPrev) {
    if (m_order.size() < 2) return;
    HWND hCur = hFrom ? hFrom : Active();
    if (hCur != Active()) {
      Activate(hCur);
      return;
    }
    if (bPrev) {
      Activate(m_order.back());
    } else {
      // The current child goes to the bottom; the one below it comes up.
      m_order.erase(m_order.begin());
      // Done by hand rather than through Activate, which would leave the old child second, so that
      // repeated calls would swap two children and never reach the third.
      m_order.push_back(hCur);
      SendActivation(hCur, m_order.front());
    }
  }

  void Maximize(HWND h) {
    if (!h || !::IsWindow(h)) return;
    // Kept from the first call only. Activation maximizes again a child that may already fill the
    // client, and saving that size would lose the normal place.
    if (!m_restoreRects.count(h)) {
      CRect rc;
      ::GetWindowRect(h, &rc);
      // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
      // client coordinates.
      ScreenToClient(&rc);
      m_restoreRects[h] = rc;
    }
    m_bMaximized = TRUE;
    CRect client;
    GetClientRect(&client);
    ::MoveWindow(h, 0, 0, client.Width(), client.Height(), TRUE);
  }

  void Restore(HWND h) {
    // Cleared even when no rectangle was saved, so later activations stop maximizing; the window
    // then stays where it is.
    m_bMaximized = FALSE;
    auto it = m_restoreRects.find(h);
    if (it == m_restoreRects.end()) return;
    CRect rc = it->second;
    m_restoreRects.erase(it);
    ::MoveWindow(h, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
  }

  std::vector<HWND> Arrangeable(BOOL bSkipDisabled) const {
    std::vector<HWND> out;
    for (HWND h : m_children)
      if (::IsWindowVisible(h) && !::IsIconic(h) && (!bSkipDisabled || ::IsWindowEnabled(h)))
        out.push_back(h);
    return out;
  }

  // Fills the client with a grid of the visible children that are not minimized. Up to three share
  // one row; beyond that the column count is the square root rounded up. Five windows give across
  // 3 and down 2; horizontal tiling swaps these to 2 columns of 3 rows and fills column by column,
  // so window 3 lands in column 1, row 0.
  void Tile(UINT nType) {
    std::vector<HWND> wins = Arrangeable((nType & MDITILE_SKIPDISABLED) != 0);
    if (wins.empty()) return;
    m_bMaximized = FALSE;
    m_restoreRects.clear();
    CRect client;
    GetClientRect(&client);
    const int n = static_cast<int>(wins.size());
    int across = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int down = (n + across - 1) / across;
    // Vertical tiling puts the windows side by side; horizontal stacks them.
    if (nType & MDITILE_HORIZONTAL) std::swap(across, down);
    for (int i = 0; i < n; ++i) {
      int col = (nType & MDITILE_HORIZONTAL) ? i / down : i % across;
      int row = (nType & MDITILE_HORIZONTAL) ? i % down : i / across;
      // Each edge is computed from the full width, so neighbours share it and no pixels are lost
      // to rounding: a width of 100 over 3 columns gives edges 0, 33, 66 and 100.
      int x0 = client.Width() * col / across, x1 = client.Width() * (col + 1) / across;
      int y0 = client.Height() * row / down, y1 = client.Height() * (row + 1) / down;
      ::MoveWindow(wins[static_cast<size_t>(i)], x0, y0, x1 - x0, y1 - y0, TRUE);
    }
  }

  // Each window lies one caption and frame height further down and right than the one before, at
  // three quarters of the client's size. Creation order decides the places, except that the active
  // child comes last.
  void Cascade() {
    std::vector<HWND> wins = Arrangeable(FALSE);
    if (wins.empty()) return;
    m_bMaximized = FALSE;
    m_restoreRects.clear();
    CRect client;
    GetClientRect(&client);
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    const int cx = std::max(1, client.Width() * 3 / 4), cy = std::max(1, client.Height() * 3 / 4);
    // The active child ends on top.
    std::stable_partition(wins.begin(), wins.end(), [&](HWND h) { return h != Active(); });
    for (size_t i = 0; i < wins.size(); ++i) {
      int off = static_cast<int>(i) * step;
      ::MoveWindow(wins[i], off, off, cx, cy, TRUE);
      ::BringWindowToTop(wins[i]);
    }
  }

  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    HWND hChild = reinterpret_cast<HWND>(wParam);
    *pResult = 0;
    switch (message) {
      // Here wParam names the child to activate. The same message sent on to the children carries
      // the one losing activation in wParam and the one gaining it in lParam.
      case WM_MDIACTIVATE:
        Activate(hChild);
        return TRUE;
      case WM_MDIGETACTIVE:
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = m_bMaximized && Active() != nullptr;
        *pResult = reinterpret_cast<LRESULT>(Active());
        return TRUE;
      case WM_MDINEXT:
        Next(hChild, lParam != 0);
        return TRUE;
      case WM_MDIMAXIMIZE:
        Maximize(hChild);
        return TRUE;
      case WM_MDIRESTORE:
        Restore(hChild);
        return TRUE;
      // Only a listed child is destroyed; its OnDestroy then takes it out of the lists.
      case WM_MDIDESTROY:
        if (std::find(m_children.begin(), m_children.end(), hChild) != m_children.end())
          ::DestroyWindow(hChild);
        return TRUE;
      case WM_MDITILE:
        Tile(static_cast<UINT>(wParam));
        *pResult = TRUE;
        return TRUE;
      case WM_MDICASCADE:
        Cascade();
        *pResult = TRUE;
        return TRUE;
      default:
        return CWnd::OnMessage(message, wParam, lParam, pResult);
    }
  }

  void OnSize(UINT nType, int cx, int cy) override {
    CWnd::OnSize(nType, cx, cy);
    // Only the active child follows the new size at once; the others are fitted when they are
    // activated.
    if (m_bMaximized && Active()) ::MoveWindow(Active(), 0, 0, cx, cy, TRUE);
  }

  void OnDestroy() override {
    // The children go with the client: no activation hopping while they do.
    m_bClosing = TRUE;
    CWnd::OnDestroy();
  }

  void PostNcDestroy() override {
    if (!m_bCreating) delete this;
  }
};

// Null for a handle without a permanent object or one of another class, so callers need a single
// test.
CMDIClientWnd* ClientOf(HWND hClient) {
  return dynamic_cast<CMDIClientWnd*>(CWnd::FromHandlePermanent(hClient));
}

}  // namespace
}  // namespace win::detail

using win::detail::ClientOf;
using win::detail::CMDIClientWnd;

// ---- CMDIFrameWnd ----

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  return CreateClient(lpcs, nullptr);
}

// Ownership changes hands here: the unique_ptr deletes the client if creation fails, and
// afterwards the client deletes itself in PostNcDestroy. Clearing m_bCreating before the release
// marks that change.
BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*) {
  auto client = std::make_unique<CMDIClientWnd>();
  client->m_bCreating = TRUE;
  BOOL ok = client->Create("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                           CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST);
  client->m_bCreating = FALSE;
  if (!ok) return FALSE;
  m_hWndMDIClient = client->m_hWnd;
  m_pMDIClient = client.release();  // from here on it deletes itself with its window
  return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU) { return nullptr; }

void CMDIFrameWnd::OnDestroy() {
  // Dropped first, as the client object deletes itself when its window goes.
  m_pMDIClient = nullptr;
  CFrameWnd::OnDestroy();
  // The client is destroyed after this, as a child; its children follow it.
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  if (m_hWndMDIClient && pWndActivate)
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd),
                  0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  // Set before the early return, so the caller has a defined answer even without a client.
  if (pbMaximized) *pbMaximized = FALSE;
  if (!m_hWndMDIClient || !::IsWindow(m_hWndMDIClient)) return nullptr;
  auto h = reinterpret_cast<HWND>(
      ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
  return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(h));
}

void CMDIFrameWnd::MDINext() {
  if (m_hWndMDIClient) ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDIPrev() {
  if (m_hWndMDIClient) ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  if (m_hWndMDIClient && pWnd)
    ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  if (m_hWndMDIClient && pWnd)
    ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDIDestroy(CWnd* pWnd) {
  if (m_hWndMDIClient && pWnd)
    ::SendMessage(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDITile(int nType) {
  if (m_hWndMDIClient) ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0);
}

void CMDIFrameWnd::MDICascade() {
  if (m_hWndMDIClient) ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

// Most recently active first, so the active child heads the list.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const {
  std::vector<CMDIChildWnd*> out;
  if (CMDIClientWnd* client = ClientOf(m_hWndMDIClient)) {
    for (HWND h : client->m_order)
      if (auto* c = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(h))) out.push_back(c);
  }
  return out;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  if (CMDIChildWnd* child = MDIGetActive()) return child->GetActiveDocument();
  return CFrameWnd::GetActiveDocument();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  if (CMDIChildWnd* child = MDIGetActive()) return child;
  return this;
}

// The active child gets the command first and the frame only if the child leaves it unhandled. The
// routing child is set just for that call; putting back the saved value, not null, keeps nested
// routing intact.
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (CMDIChildWnd* child = MDIGetActive()) {
    const CFrameWnd* saved = win::detail::GetRoutingChild();
    win::detail::SetRoutingChild(child);
    BOOL handled = child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    win::detail::SetRoutingChild(saved);
    if (handled) return TRUE;
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Joins the two titles, as in "App - Doc"; with no frame title the document's stands alone. The
// window text is set only when it differs.
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  m_bTitleDirty = FALSE;
  if (!m_hWnd) return;
  std::string text = m_strTitle;
  if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE)) {
    CMDIChildWnd* child = MDIGetActive();
    CDocument* pDoc = child ? child->GetActiveDocument() : nullptr;
    if (pDoc && !pDoc->GetTitle().empty())
      text = text.empty() ? pDoc->GetTitle() : text + " - " + pDoc->GetTitle();
  }
  std::string old;
  GetWindowText(old);
  if (old != text) SetWindowText(text.c_str());
}

// ---- CMDIChildWnd ----

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

// A null parent means the application's main window. When no client is found, an auto-deleting
// object is gone on return, so the caller must not touch it after FALSE.
BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (!pParentWnd) pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  CMDIClientWnd* client = pParentWnd ? ClientOf(pParentWnd->m_hWndMDIClient) : nullptr;
  if (!client) {
    if (m_bAutoDelete) delete this;
    return FALSE;
  }
  CRect rc(rect);
  if (rc == rectDefault) {
    // Each new child a caption lower and to the right of the last one.
    CRect area;
    client->GetClientRect(&area);
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    // The offset starts over after eight children. With a step of 30 and two children present, the
    // new one starts at 60, 60; with eight present it starts at 0, 0 again.
    const int off = static_cast<int>(client->m_children.size() % 8) * step;
    rc = CRect(off, off, off + std::max(1, area.Width() * 3 / 4),
               off + std::max(1, area.Height() * 3 / 4));
  }
  const BOOL bVisible = (dwStyle & WS_VISIBLE) != 0;
  dwStyle = (dwStyle | WS_CHILD) & ~WS_POPUP;
  // The handle is copied because the client object could go during creation; the handle can still
  // be tested afterwards.
  HWND hClient = client->m_hWnd;
  if (!CFrameWnd::Create(lpszClassName, lpszWindowName, dwStyle, rc, client, nullptr, 0, pContext))
    return FALSE;
  // A child created visible becomes the active one, as a new MDI child does.
  if (bVisible && ::IsWindow(hClient))
    ::SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
  return TRUE;
}

// Only the resource string's first line serves as the title, with m_strTitle as the fallback. A
// parent that is not an MDI frame fails, while a null one is left for Create to resolve.
BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  std::string title = win::LoadStringText(nIDResource);
  if (auto nl = title.find('\n'); nl != std::string::npos) title.resize(nl);
  if (title.empty()) title = m_strTitle;
  auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd);
  if (pParentWnd && !pFrame) {
    if (m_bAutoDelete) delete this;
    return FALSE;
  }
  return Create(nullptr, title.c_str(), dwDefaultStyle, rectDefault, pFrame, pContext);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  if (CMDIClientWnd* client = ClientOf(GetParent() ? GetParent()->m_hWnd : nullptr))
    client->Add(m_hWnd);
  return 0;
}

void CMDIChildWnd::OnDestroy() {
  // Leaves the client before the base class tears the frame down, while the handle and the parent
  // can still be reached.
  if (CMDIClientWnd* client = ClientOf(GetParent() ? GetParent()->m_hWnd : nullptr))
    client->Remove(m_hWnd);
  CFrameWnd::OnDestroy();
}

// The frame is two levels up, since a child's direct parent is the client.
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  CWnd* client = GetParent();
  CWnd* frame = client ? client->GetParent() : nullptr;
  return frame ? DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(frame->m_hWnd)) : nullptr;
}

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() {
  if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore() {
  if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIRestore(this);
}

void CMDIChildWnd::MDIDestroy() {
  if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIDestroy(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  // Maximizing comes before showing, so a hidden child appears at its full size.
  if (nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MAXIMIZE) MDIMaximize();
  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  MDIActivate();
}

// The document's title replaces the child's own instead of being joined to it. The frame is
// refreshed as well, since its title may contain the same document's.
void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  m_bTitleDirty = FALSE;
  if (!m_hWnd) return;
  std::string text = m_strTitle;
  CDocument* pDoc = GetActiveDocument();
  if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pDoc) text = pDoc->GetTitle();
  std::string old;
  GetWindowText(old);
  if (old != text) SetWindowText(text.c_str());
  if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameTitle(bAddToTitle);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*) {
  CView* pView = GetActiveView();
  if (pView) pView->OnActivateView(bActivate, pView, pView);
}

// The children losing and gaining activation receive identical parameters; each learns its role by
// comparing lParam with its own handle.
BOOL CMDIChildWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MDIACTIVATE) {
    auto hDeactivate = reinterpret_cast<HWND>(wParam);
    auto hActivate = reinterpret_cast<HWND>(lParam);
    OnMDIActivate(hActivate == m_hWnd, CWnd::FromHandle(hActivate), CWnd::FromHandle(hDeactivate));
    *pResult = 0;
    return TRUE;
  }
  return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}
