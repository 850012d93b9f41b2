/*
 * Implements the window of one page area, which holds a row of tabs and shows a single pane at a
 * time. Two lists run in parallel: the pane window and the record at the same position belong to
 * one tab, and edits to one list are matched in the other. The active index and the area's
 * switches are not kept here but in the page's area entry, which is looked up on demand through
 * the parent windows. Symbols reach a live current pane as a message and other tabs through their
 * records' settings. When a single tab's pane is exchanged, the new window is created and laid out
 * before the old one is destroyed.
 */
#include "qo/pane/PaneFrame.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/base/MainFrameHost.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qo/pane/UnassignedPane.h"
#include "qo/session/MsgWnd.h"
#include "qoCommon/QoCommon.h"
#include "qoSymbol/ListID.h"
#include "qoUI/QOIconButton.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CPaneFrame, CWnd)

namespace {

using pane::shared::ColorsOf;
using pane::shared::kAreaTipText;
using pane::shared::kAreaZoomedTipText;
using pane::shared::kNameTakenText;
using pane::shared::kSlotBackground;
using pane::shared::MainFrameOf;
using pane::shared::ToolsOf;

constexpr UINT kAreaBitmap = 93;
// These slots are indexes into the colour scheme for the two border rings that PaintFrame draws.
constexpr int kSlotInner = 0;
constexpr int kSlotActive = 1;
constexpr int kSlotInactive = 2;
// Link colours follow the fixed slots, so sync id 0 uses slot 3 and sync id 2 uses slot 5.
constexpr int kSlotFirstSync = 3;
constexpr int kOptionMode = 6;
constexpr int kAlertListType = 6;
constexpr int kTabFontSize = 12;

// The notice kind of a data notice of type 14 as a list type.
int ListTypeOfNoticeKind(int nKind) {
  // Kinds without a case of their own give type 0; kind 1 becomes type 2, while 3 and 6 keep their
  // number.
  switch (nKind) {
    case 1:
      return 2;
    case 3:
      return 3;
    case 6:
      return 6;
    default:
      return 0;
  }
}

}  // namespace

CPaneFrame::CPaneFrame() { InstallCommands(); }

CPaneFrame::~CPaneFrame() = default;

// ---- Where the frame sits ----

CPageViewWnd* CPaneFrame::GetPageViewWnd() const {
  // The expected chain is frame, split window, page view. If either link has another type the
  // result is null, and the getters below pass that null on, so their callers have to test for it.
  auto* split = DYNAMIC_DOWNCAST(CPageSplitWnd, GetParent());
  return split ? DYNAMIC_DOWNCAST(CPageViewWnd, split->GetParent()) : nullptr;
}

CqoDoc* CPaneFrame::GetDocument() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view ? view->GetDocument() : nullptr;
}

CPageItem* CPaneFrame::GetActivePage() const {
  CqoDoc* doc = GetDocument();
  return doc ? doc->GetActivePage() : nullptr;
}

CPageSet* CPaneFrame::GetPageSet() const {
  CqoDoc* doc = GetDocument();
  return doc ? doc->GetPageSet() : nullptr;
}

CToolMgr* CPaneFrame::GetToolMgr() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view ? view->GetToolMgr() : nullptr;
}

// Finds the entry in three steps: by this frame, by the first record it holds, and last by the
// list it is being created from. The later steps let the entry's switches be read while OnCreate
// is still running.
CAreaEntry* CPaneFrame::GetAreaEntry() const {
  CPageItem* page = GetActivePage();
  if (!page) return nullptr;
  if (CAreaEntry* entry = page->FindAreaByFrame(this)) return entry;
  // Right after creation the page does not know the frame yet.
  if (!m_records.empty()) return page->FindAreaByRecord(m_records.front());
  // Before the first record is stored, the creation list is the only link to the entry. It is
  // compared by address, so the caller of Create must pass the entry's own m_records and not a
  // copy.
  if (m_pCreateRecords) {
    for (int i = 0; i < CPageItem::kMaxAreas; ++i) {
      CAreaEntry* entry = page->GetAreaEntry(i);
      if (entry && &entry->m_records == m_pCreateRecords) return entry;
    }
  }
  return nullptr;
}

BOOL CPaneFrame::IsActivePane() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view && view->GetActivePaneFrame() == this;
}

// ---- Tabs ----

int CPaneFrame::GetPaneIndex() const {
  // Without an entry the index is -1, which GetPaneAt and GetRecordAt turn into null.
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->m_nActive : -1;
}

// Accepts any index, including the -1 of a missing entry, and answers null outside the list.
CPaneWnd* CPaneFrame::GetPaneAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetPaneCount()) return nullptr;
  return m_panes[static_cast<size_t>(nIndex)];
}

CPaneRecord* CPaneFrame::GetRecordAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size())) return nullptr;
  return m_records[static_cast<size_t>(nIndex)];
}

CPaneWnd* CPaneFrame::GetPane() const { return GetPaneAt(GetPaneIndex()); }

CPaneRecord* CPaneFrame::GetRecord() const { return GetRecordAt(GetPaneIndex()); }

// The pane's position is the link to its record, so this gives the right answer only while both
// lists have the same order. A pane that is not yet in m_panes has no record here.
CPaneRecord* CPaneFrame::GetRecordOfPane(const CPaneWnd* pPane) const {
  for (size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i] == pPane) return GetRecordAt(static_cast<int>(i));
  return nullptr;
}

// ---- The entry's switches ----

int CPaneFrame::IsMultiSync() const {
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->m_nMultiSync : 0;
}

// Two or more tabs force the row on. The entry's own switch decides only for an area with fewer
// tabs.
int CPaneFrame::IsTabBarShown() const {
  if (GetPaneCount() >= 2) return TRUE;
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->m_nShowTab : 0;
}

int CPaneFrame::IsRotating() const {
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->m_nRotate : 0;
}

int CPaneFrame::GetRotateTime() const {
  CAreaEntry* entry = GetAreaEntry();
  return entry ? entry->m_nRotateTime : 0;
}

// This and the setters below write straight into the page's entry and silently do nothing when
// there is none.
void CPaneFrame::SetMultiSync(int nValue) {
  if (CAreaEntry* entry = GetAreaEntry()) entry->m_nMultiSync = nValue;
}

void CPaneFrame::SetShowTab(int nValue) {
  if (CAreaEntry* entry = GetAreaEntry()) entry->m_nShowTab = nValue;
}

void CPaneFrame::SetRotate(int nValue) {
  if (CAreaEntry* entry = GetAreaEntry()) entry->m_nRotate = nValue;
}

void CPaneFrame::SetRotateTime(int nValue) {
  if (CAreaEntry* entry = GetAreaEntry()) entry->m_nRotateTime = nValue;
}

void CPaneFrame::SetShowModeToolbar(int nValue) {
  if (CAreaEntry* entry = GetAreaEntry()) entry->m_nShowModeTB = nValue;
}

void CPaneFrame::SetActiveIndex(int nIndex) {
  if (CAreaEntry* entry = GetAreaEntry()) entry->m_nActive = nIndex;
}

// ---- Pane windows ----

CPaneWnd* CPaneFrame::CreatePaneWindow(int nMode, DWORD dwStyle) {
  // Mode 0 is valid and the upper bound is included. The mode also sets the child window id, so
  // two tabs of the same mode share one id and a pane cannot be identified by it alone.
  if (nMode < 0 || nMode > CPaneWnd::kMaxPaneType) return nullptr;
  CRuntimeClass* paneClass = CPaneWnd::GetPaneClass(nMode);
  // Stands in until the type's pane is built: the unassigned pane holds the tab under the type's
  // id, and the record keeps its mode and settings, so the page opens and saves without loss.
  if (!paneClass) paneClass = RUNTIME_CLASS(CUnassignedPaneWnd);
  auto* pane = paneClass ? DYNAMIC_DOWNCAST(CPaneWnd, paneClass->CreateObject()) : nullptr;
  if (!pane) return nullptr;
  // A pane whose creation fails deletes itself.
  if (!pane->Create(nullptr, nullptr, dwStyle, CRect(0, 0, 0, 0), this,
                    kFirstPaneId + static_cast<UINT>(nMode)))
    return nullptr;
  return pane;
}

// ---- Creation and destruction ----

BOOL CPaneFrame::PreCreateWindow(CREATESTRUCT& cs) {
  // PaintFrame fills the whole client area; clipping the children keeps that fill from painting
  // over the panes and the tab row.
  cs.style |= WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

// The frame owns itself once its window exists. It must be created with new, and no pointer to it
// may be used after its window is destroyed.
void CPaneFrame::PostNcDestroy() { delete this; }

int CPaneFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The creation parameter is the list of records to open. The frame stores plain pointers into it
  // and never deletes a record, so the list's owner must keep the records alive as long as the
  // frame refers to them.
  m_pCreateRecords =
      static_cast<CPaneRecordList*>(lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr);
  if (!m_pCreateRecords) return -1;

  m_pTabBar = std::make_shared<CPageTabBar>(TRUE);
  if (!m_pTabBar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                         CRect(0, 0, 0, 0), this, kTabBarId))
    return -1;
  CColorScheme* colors = ColorsOf(this);
  if (!colors) return -1;

  m_font.SetSize(kTabFontSize);
  CFontRef* font = m_font.GetFont(0);
  m_pTabBar->SetBarFont(font ? font->GetFont() : nullptr, TRUE);

  int index = 0;
  for (const auto& record : *m_pCreateRecords) {
    // The record goes in before the pane is made, because from here on GetAreaEntry can find the
    // entry through the first record.
    m_records.push_back(record.get());
    CPaneWnd* pane = record ? CreatePaneWindow(record->GetMode(), WS_CHILD | WS_VISIBLE) : nullptr;
    if (!pane) {
      // One failed pane fails the whole frame. The panes made so far are destroyed and both lists
      // emptied, so nothing keeps a pointer to a window that is gone.
      for (CPaneWnd* made : m_panes)
        if (made->GetSafeHwnd()) made->DestroyWindow();
      m_panes.clear();
      m_records.clear();
      return -1;
    }
    m_panes.push_back(pane);
    // The pane must already be in m_panes, since GetTabTitle finds the record, and with it a name
    // given to the pane, through the pane's position.
    m_pTabBar->InsertTab(index++, GetTabTitle(pane, 1));
    RefreshTabBar();
  }
  RefreshTabColors();

  CPageItem* page = GetActivePage();
  // Only a warrant page gets the message window. It starts hidden, and failing to create it fails
  // the frame.
  if (page && page->IsWarrantPage() && !m_pMsgWnd) {
    m_pMsgWnd = DYNAMIC_DOWNCAST(CMsgWnd, CRuntimeClass::CreateObject("CMsgWnd"));
    if (!m_pMsgWnd ||
        !m_pMsgWnd->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kMsgWndId)) {
      m_pMsgWnd = nullptr;
      return -1;
    }
    m_pMsgWnd->ShowWindow(SW_HIDE);
  }

  m_pAreaButton = std::make_unique<CQOTwoStateBtn>();
  if (!m_pAreaButton->Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 0, 0), this,
                             kAreaButtonId))
    return -1;
  UpdateAreaButtonBitmap();
  m_strAreaTip = win::LoadStringText(kAreaTipText);
  return 0;
}

// Tears down in a fixed order: tools leave the panes while the windows still exist, the page view
// is told, and only then are the child windows destroyed.
void CPaneFrame::OnDestroy() {
  IPaneToolMgr* tools = ToolsOf(this);
  for (CPaneWnd* pane : m_panes) {
    CWnd* host = pane && pane->GetSafeHwnd() ? pane->GetToolHost() : nullptr;
    if (!host || !host->GetSafeHwnd()) continue;
    // Ends a mouse capture or drag in progress on the host before the tool is taken off it.
    host->SendMessage(WM_CANCELMODE);
    if (tools) tools->ActivateOnPane(host, FALSE);
  }
  if (CMainFrameHost* main = MainFrameOf(this)) main->ClosePaneBar(0);
  if (CPageViewWnd* view = GetPageViewWnd()) view->OnPaneFrameDestroyed(this);
  if (m_pTabBar && m_pTabBar->GetSafeHwnd()) m_pTabBar->DestroyWindow();
  // The member list is emptied before the windows go, so a call that comes back into the frame
  // meanwhile finds no pane rather than one being destroyed.
  std::vector<CPaneWnd*> panes;
  panes.swap(m_panes);
  for (CPaneWnd* pane : panes)
    if (pane->GetSafeHwnd()) pane->DestroyWindow();
  m_records.clear();
  if (m_pMsgWnd) {
    if (m_pMsgWnd->GetSafeHwnd()) m_pMsgWnd->DestroyWindow();
    m_pMsgWnd = nullptr;
  }
  if (m_pAreaButton && m_pAreaButton->GetSafeHwnd()) m_pAreaButton->DestroyWindow();
  CWnd::OnDestroy();
}

// ---- Layout and painting ----

void CPaneFrame::Layout() {
  // Places the message window, tab row, area button and panes, and sets which of the last three
  // are visible. It can be repeated at any time, and the methods that exchange panes rely on it to
  // size the new window.
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  CMainFrameHost* main = MainFrameOf(this);
  const bool mode2 = main && main->IsDisplayMode2();
  // The two pixels at each edge are the border rings of PaintFrame. In display mode 2 the panes
  // cover them, and the tab row is hidden as well.
  if (!mode2) rc.DeflateRect(2, 2);
  if (m_pMsgWnd && m_pMsgWnd->GetSafeHwnd())
    m_pMsgWnd->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);

  CRect panes = rc;
  // The row needs both the bar and the button to exist, so a layout that runs before creation has
  // finished gives the panes the whole area.
  const bool tabsShown = m_pTabBar && m_pTabBar->GetSafeHwnd() && m_pAreaButton &&
                         m_pAreaButton->GetSafeHwnd() && IsTabBarShown() && !mode2;
  if (!tabsShown) {
    if (m_pTabBar && m_pTabBar->GetSafeHwnd()) {
      m_pTabBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
      m_pTabBar->ShowWindow(SW_HIDE);
    }
    if (m_pAreaButton && m_pAreaButton->GetSafeHwnd()) m_pAreaButton->ShowWindow(SW_HIDE);
  } else {
    CPageItem* page = GetActivePage();
    // The button has a use only when the page has more than one pane, and a warrant page never
    // shows it.
    const bool useButton = page && page->GetPaneNo() > 1 && !page->IsWarrantPage();
    const int button = useButton ? kAreaButtonSize : 0;
    // The bar ends one button width before the right edge, or two when the button is shown. The
    // width can turn negative in a very narrow frame, hence the limit to 0 when it is applied.
    const CRect tabs(rc.left, rc.top, rc.right - kAreaButtonSize - button, rc.top + kTabRowHeight);
    m_pTabBar->SetWindowPos(nullptr, tabs.left, tabs.top, std::max(0, tabs.Width()), tabs.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    m_pTabBar->ShowWindow(m_bContentHidden ? SW_HIDE : SW_SHOW);
    m_pAreaButton->SetWindowPos(nullptr, rc.right - kAreaButtonSize, rc.top, kAreaButtonSize,
                                kAreaButtonSize, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pAreaButton->ShowWindow(useButton && !m_bContentHidden ? SW_SHOW : SW_HIDE);
    // Leaves one pixel of the frame's background between the tab row and the panes.
    panes.top = rc.top + kTabRowHeight + 1;
  }

  const int current = GetPaneIndex();
  // Hidden panes are resized too, so a tab already has the right size when it is switched to.
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneWnd* pane = m_panes[static_cast<size_t>(i)];
    if (!pane->GetSafeHwnd()) continue;
    pane->SetWindowPos(nullptr, panes.left, panes.top, std::max(0, panes.Width()),
                       std::max(0, panes.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
    // Only the current tab is ever visible.
    if (i == current)
      pane->ShowWindow(m_bContentHidden ? SW_HIDE : SW_SHOW);
    else if (pane->IsWindowVisible())
      pane->ShowWindow(SW_HIDE);
  }
}

// Gives the colour slot of the current tab's sync id, or -1 when no link colour applies: no sync
// id, link colours switched off, a locked split or a warrant page. Sync id 1 gives 3 + 1 = 4.
int CPaneFrame::GetSyncSlot() const {
  CPaneRecord* record = GetRecord();
  const int sync = record ? record->GetSyncID() : -1;
  CMainFrameHost* main = MainFrameOf(this);
  CPageViewWnd* view = GetPageViewWnd();
  CPageItem* page = GetActivePage();
  if (sync < 0 || !main || !main->GetLinkColours() || (view && view->IsSplitLocked()) ||
      (page && page->IsWarrantPage()))
    return -1;
  return kSlotFirstSync + sync;
}

// Chooses the outer ring. The active colour wins over the link colour, which then remains visible
// in the inner ring. On a warrant page GetSyncSlot gives -1, so the result there is the inactive
// slot even for the active frame.
int CPaneFrame::GetBorderSlot() const {
  const int sync = GetSyncSlot();
  const BOOL active = IsActivePane();
  if (sync >= 0) return active ? kSlotActive : sync;
  CPageItem* page = GetActivePage();
  return active && !(page && page->IsWarrantPage()) ? kSlotActive : kSlotInactive;
}

void CPaneFrame::PaintFrame(CDC* pDC) {
  CColorScheme* colors = ColorsOf(this);
  if (!pDC || !colors) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, colors->GetColor(kSlotBackground));
  // With sync id 0 an inactive frame draws both rings in slot 3, while an active one draws the
  // outer in slot 1 and the inner in slot 3. Without a link the inner ring uses slot 0.
  const int sync = GetSyncSlot();
  const COLORREF outer = colors->GetColor(GetBorderSlot());
  const COLORREF inner = colors->GetColor(sync >= 0 ? sync : kSlotInner);
  pDC->Draw3dRect(&rc, outer, outer);
  rc.DeflateRect(1, 1);
  pDC->Draw3dRect(&rc, inner, inner);
}

void CPaneFrame::OnPaint() {
  CPaintDC dc(this);
  PaintFrame(&dc);
}

// Reports the background as erased because PaintFrame fills the whole client area itself; erasing
// first would only add flicker.
BOOL CPaneFrame::OnEraseBkgnd(CDC*) { return TRUE; }

// Draws the border and then either the message text or the tab row with the area button. The
// panes' content is not drawn here. The device context's state is saved and restored around each
// part, so the caller gets it back unchanged.
int CPaneFrame::Print(CDC* pDC, int nScale, int x, int y) {
  if (!pDC) return 0;
  const int saved = pDC->SaveDC();
  pDC->SetViewportOrg(x, y);
  PaintFrame(pDC);
  pDC->RestoreDC(saved);

  auto printChild = [&](CWnd* child, auto&& draw) {
    CRect rc;
    child->GetWindowRect(&rc);
    ScreenToClient(&rc);
    const int state = pDC->SaveDC();
    // The viewport origin is in device units while the child's offset is in screen pixels, so the
    // offset is multiplied by the scale. With x = 100, a child 2 pixels from the left and scale 6,
    // the origin lands at 112.
    pDC->SetViewportOrg(x + rc.left * nScale, y + rc.top * nScale);
    draw();
    pDC->RestoreDC(state);
  };
  // A message with text takes the place of the tab row and the button, so nothing more is drawn.
  if (m_pMsgWnd && m_pMsgWnd->GetSafeHwnd() && !m_pMsgWnd->IsTextEmpty()) {
    printChild(m_pMsgWnd, [&] { m_pMsgWnd->Print(pDC); });
    return 1;
  }
  if (m_pTabBar && m_pTabBar->GetSafeHwnd())
    printChild(m_pTabBar.get(), [&] { m_pTabBar->DrawBar(pDC); });
  CPageItem* page = GetActivePage();
  if (page && !page->IsWarrantPage() && m_pAreaButton && m_pAreaButton->GetSafeHwnd()) {
    CRect rc;
    m_pAreaButton->GetWindowRect(&rc);
    if (!rc.IsRectEmpty()) printChild(m_pAreaButton.get(), [&] { m_pAreaButton->Printing(pDC); });
  }
  return 1;
}

// ---- Messages ----

BOOL CPaneFrame::PreTranslateMessage(MSG* pMsg) {
  // Clicks are seen here before they reach the child windows, so a click inside a pane also
  // activates the frame. Double clicks are listed because the second press arrives as its own
  // message. The click is not consumed and still goes to its target.
  if (pMsg && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK ||
               pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_RBUTTONDBLCLK)) {
    CPaneRecord* record = GetRecord();
    const bool left = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK;
    // A left click on an unassigned pane leaves the activation to the pane itself.
    if (GetActivePage() && record && !(left && record->GetMode() == 0))
      if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneFrame(this);
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CPaneFrame::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The layout is posted rather than called, so it runs after the size message has been handled.
  // Minimised or empty sizes are skipped, as are sizes that arrive before the first pane exists.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && !m_panes.empty())
    PostMessage(WM_COMMAND, ID_FRAME_LAYOUT, 0);
}

void CPaneFrame::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // The frame has no use for the focus itself and hands it to the current pane.
  if (CPaneWnd* pane = GetPane())
    if (pane->GetSafeHwnd()) pane->SetFocus();
}

void CPaneFrame::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneFrame(this);
  CWnd::OnLButtonDown(nFlags, point);
}

void CPaneFrame::OnRButtonDown(UINT nFlags, CPoint point) {
  if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneFrame(this);
  CWnd::OnRButtonDown(nFlags, point);
}

void CPaneFrame::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kModeRotateTimer) {
    NextTab();
    return;
  }
  CWnd::OnTimer(nIDEvent);
}

// Handles the messages of the tab bar and of colour changes. A handled message must set the result
// and return TRUE; the others go to the base class.
BOOL CPaneFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_MODE_TAB_PICKED:
      OnTabChosen(static_cast<int>(wParam));
      *pResult = 0;
      return TRUE;
    case QOM_TAB_CLOSE:
      SendMessage(WM_COMMAND, ID_FRAME_CLOSE_TAB, 0);
      *pResult = 1;
      return TRUE;
    case QOM_TAB_ACTIVATE:
      if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneFrame(this);
      *pResult = 1;
      return TRUE;
    case QOM_COLOR_CHANGED:
      // The bitmap is chosen by the scheme's style, so it has to be loaded again before the button
      // is repainted.
      UpdateAreaButtonBitmap();
      if (m_pAreaButton && m_pAreaButton->GetSafeHwnd()) m_pAreaButton->Invalidate();
      if (m_pMsgWnd && m_pMsgWnd->GetSafeHwnd()) m_pMsgWnd->Invalidate();
      *pResult = 0;
      return TRUE;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), HIWORD(lParam));
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

void CPaneFrame::OnTabChosen(int nIndex) {
  if (CPageViewWnd* view = GetPageViewWnd()) view->ActivatePaneFrame(this);
  // The old index is read before ShowTab overwrites it in the entry. Picking the tab that is
  // already current therefore activates the frame and renews the title without marking the page.
  const int before = GetPaneIndex();
  ShowTab(nIndex, 0);
  if (nIndex != before) {
    SelectTab(nIndex);
    MarkModified(2, FALSE);
  }
  RenewChildTitle();
}

void CPaneFrame::UpdateAreaButtonBitmap() {
  if (!m_pAreaButton || !m_pAreaButton->GetSafeHwnd()) return;
  CColorScheme* colors = ColorsOf(this);
  m_pAreaButton->InitBitmap(kAreaBitmap, kAreaButtonSize, kAreaButtonSize,
                            colors ? colors->GetStyle() : 0);
}

void CPaneFrame::MarkModified(int nKind, BOOL bFlag) {
  if (CqoDoc* doc = GetDocument()) doc->SetPageModified(nKind, bFlag, FALSE);
}

void CPaneFrame::RenewChildTitle() {
  CMainFrameHost* main = MainFrameOf(this);
  auto* child = main ? DYNAMIC_DOWNCAST(CChildFrame, main->MDIGetActive()) : nullptr;
  if (child) child->UpdateCaption(TRUE);
}

// ---- Operations ----

void CPaneFrame::Activate(int nActive) {
  // The state is stored even when there is no pane yet. The symbol list is bound before the pane
  // is told, so the pane finds its list ready, and the border is repainted at once to show the new
  // state.
  m_bActive = nActive;
  CPaneWnd* pane = GetPane();
  if (!pane) return;
  if (nActive) ActivateSymbolList();
  pane->OnActivate(nActive);
  if (m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
}

// Binds the current tab's list and reports the mode to the page view. A mode without a list is
// reported too, with a null list.
void CPaneFrame::ActivateSymbolList() {
  CPaneRecord* record = GetRecord();
  CModeData* data = record ? record->GetCurrentModeData() : nullptr;
  if (!record) return;
  CListID* list = data ? data->GetListID(TRUE) : nullptr;
  if (list) data->BindListToManager(list);
  if (CPageViewWnd* view = GetPageViewWnd()) view->NotifyFrameMode(record->GetMode(), list);
}

// Switches the current tab to another mode by preparing that mode's settings, exchanging the pane
// and carrying the symbol over. It returns TRUE at once when the mode is already set, and FALSE
// without a record, a tool manager or a new pane.
BOOL CPaneFrame::SetActiveMode(int nMode, int) {
  CPaneRecord* record = GetRecord();
  const int index = GetPaneIndex();
  if (!record) return FALSE;
  if (record->GetMode() == nMode) return TRUE;
  SetShowModeToolbar(nMode != 0);
  IPaneToolMgr* tools = ToolsOf(this);
  if (!tools) return FALSE;
  QoLog().Write(QOLOG_INFO, "CPaneFrame::SetActiveMode - %d", nMode);

  // The record keeps settings per mode. Missing settings are created with defaults; settings
  // without a pane part are first filled from the default record, if that has one; complete
  // settings from an earlier visit are left as they are.
  CModeData* data = record->GetModeData(nMode);
  if (!data) {
    QoLog().Write(QOLOG_INFO, "CPaneFrame::SetActiveMode - pModeDataNew == NULL");
    data = record->CreateModeData(nMode);
    if (data) {
      data->ApplyDefaults();
      data->SetPaneSettings(TRUE);
    }
  } else if (!data->HasPaneSettings()) {
    CModeData* defaults = g_DefaultPaneRecord.GetModeData(nMode);
    if (defaults && defaults->HasPaneSettings()) {
      data->CopyFrom(*defaults);
      data->ResetFont();
    }
    data->ApplyDefaults();
    data->SetPaneSettings(TRUE);
  }

  // The new pane is made while the old one is still in place, so a failure here leaves the old
  // pane showing and the record in its old mode.
  CPaneWnd* pane = CreatePaneWindow(nMode, WS_CHILD | WS_VISIBLE);
  if (!pane) return FALSE;
  CPaneWnd* old = GetPaneAt(index);
  if (index >= 0 && index < GetPaneCount())
    m_panes[static_cast<size_t>(index)] = pane;
  else
    m_panes.push_back(pane);
  // No insert-after window: the top of the z-order.
  pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The tool must let go of the old host while its window still exists, that is before the
  // DestroyWindow below.
  CWnd* oldHost = old && old->GetSafeHwnd() ? old->GetToolHost() : nullptr;
  if (oldHost) {
    tools->CancelTool(oldHost);
    tools->ActivateOnPane(oldHost, FALSE);
  }
  // Sizes the new pane over the area before the old one goes, so no gap shows in between.
  Layout();
  if (old && old->GetSafeHwnd()) old->DestroyWindow();

  // Must be read before SetMode, because the current settings depend on the record's mode and the
  // old ones are the source of the symbol and list copied below.
  CModeData* oldData = record->GetCurrentModeData();
  record->SetMode(nMode);
  // The symbol moves to the new mode whenever the old one has a link symbol. The list moves only
  // if the new mode accepts its type; otherwise the new mode keeps its own.
  if (oldData && data && oldData != data) {
    std::string symbol;
    if (oldData->GetLinkSymbolID(symbol)) data->SetSymbolID(symbol, FALSE, FALSE);
    CListID* oldList = oldData->GetListID(TRUE);
    CListID* newList = data->GetListID(TRUE);
    if (oldList && newList && data->AcceptsListType(oldList->GetType()))
      newList->SetData(oldList->GetType(), oldList->GetID(), 1);
  }

  pane->SetNeedUpdate();
  SetTabTitle(index, 1);
  RefreshTabBar();
  pane->SetFocus();
  CMainFrameHost* main = MainFrameOf(this);
  if (main) main->ClosePaneBar(0);
  if (CWnd* host = pane->GetToolHost()) tools->ActivateOnPane(host, TRUE);
  tools->SelectTool(0);
  if (main) main->SendMessage(QOM_DRAW_TOOL, 0, 1);
  return TRUE;
}

// The guarded entry to SetActiveMode. It refuses mode 0, modes above the maximum and a locked page
// set, and marks the page as modified only after the switch has succeeded.
void CPaneFrame::SetActiveModeChecked(int nMode, int nFlag) {
  if (nMode < 1 || nMode > CPaneWnd::kMaxPaneType) return;
  CqoDoc* doc = GetDocument();
  CPageSet* set = doc ? doc->GetPageSet() : nullptr;
  if (!set || set->m_nLock) return;
  if (!SetActiveMode(nMode, nFlag)) return;
  ActivateSymbolList();
  doc->SetPageModified(2, TRUE, FALSE);
}

// Makes a tab current: stores the index, lays out, then shows the new pane and hides the old. It
// does not move the mark in the tab bar; that is SelectTab's job, and callers use both.
void CPaneFrame::ShowTab(int nIndex, int nForce) {
  const int before = GetPaneIndex();
  const int multi = IsMultiSync();
  SetActiveIndex(nIndex);
  // An unchanged index normally needs no work. InsertPanes passes nForce because the same index
  // can then stand for a different pane.
  if (nIndex == before && !nForce) return;
  Layout();
  const BOOL active = IsActivePane();
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneWnd* pane = m_panes[static_cast<size_t>(i)];
    if (i == nIndex) {
      pane->ShowWindow(SW_SHOW);
      if (pane->IsUpdatePending())
        pane->SetShown(1);
      else
        pane->SetNeedUpdate();
      SetTabTitle(i, 1);
      if (active) pane->SetFocus();
    } else {
      if (i == before) {
        pane->SetShown(0);
        pane->ShowWindow(SW_HIDE);
      }
      // In a multi-sync area the other tabs get their inactive title; elsewhere each tab keeps its
      // active one.
      SetTabTitle(i, !multi);
    }
  }
  RefreshTabBar();
  // The old pane is deactivated before the new one is activated, and the symbol list follows last
  // so that it belongs to the new tab.
  if (CPaneWnd* old = GetPaneAt(before)) old->OnActivate(0);
  if (CPaneWnd* now = GetPaneAt(nIndex)) now->OnActivate(1);
  ActivateSymbolList();
}

// The argument is the hide flag, so 0 shows the content. The state is kept because Layout consults
// it and would otherwise bring the windows back.
void CPaneFrame::ShowContent(int nHide) {
  m_bContentHidden = nHide;
  const int show = nHide ? SW_HIDE : SW_SHOW;
  if (CPaneWnd* pane = GetPane())
    if (pane->GetSafeHwnd()) pane->ShowWindow(show);
  if (m_pTabBar && m_pTabBar->GetSafeHwnd()) m_pTabBar->ShowWindow(show);
  if (m_pAreaButton && m_pAreaButton->GetSafeHwnd()) m_pAreaButton->ShowWindow(show);
}

// Moves to the next tab on each timer tick, provided the frame is in the active page and that page
// is not printing.
void CPaneFrame::NextTab() {
  CMainFrameHost* main = MainFrameOf(this);
  if (!main || !main->IsInActivePage(this)) return;
  // Tabs stay put while the page prints.
  auto* view = DYNAMIC_DOWNCAST(CqoView, main->GetActiveViewWnd());
  if (view && view->GetPrintFlag()) return;
  const int count = GetPaneCount();
  if (count == 0) return;
  // Wraps at the end: with three tabs, index 1 goes to 2 and index 2 goes to 0. A missing entry
  // gives -1 and so starts at 0.
  const int next = GetPaneIndex() + 1 < count ? GetPaneIndex() + 1 : 0;
  SelectTab(next);
  ShowTab(next, 0);
}

void CPaneFrame::SetRotateTimer(int nOn) {
  if (!m_hWnd) return;
  if (!nOn) {
    KillTimer(kModeRotateTimer);
    return;
  }
  // A period below a second would spin the tabs.
  const int seconds = std::max(1, GetRotateTime());
  // Setting the timer again under the same id replaces the running one, so a changed period takes
  // effect without a KillTimer. A stored time of 0 gives 1000 ms.
  SetTimer(kModeRotateTimer, static_cast<UINT>(seconds) * 1000, nullptr);
}

void CPaneFrame::RestartRotation(int nOn) {
  // Stopping always goes through, but starting needs the entry's rotate switch, so callers can ask
  // for a restart without checking it.
  if (IsRotating() || !nOn) SetRotateTimer(nOn);
}

// Puts an unassigned pane in the current tab. The order matches SetActiveMode: new pane into the
// list, layout, old window destroyed, then the record's mode.
void CPaneFrame::ResetToUnassigned() {
  CPaneRecord* record = GetRecord();
  const int index = GetPaneIndex();
  CPaneWnd* old = GetPane();
  if (!record || !old) return;
  CPaneWnd* pane = CreatePaneWindow(0, WS_CHILD | WS_VISIBLE);
  if (!pane) return;
  IPaneToolMgr* tools = ToolsOf(this);
  CMainFrameHost* main = MainFrameOf(this);
  if (tools && old->GetToolHost() && tools->GetCurrentToolId() == 13) {
    tools->SelectTool(0);
    if (main) main->ClosePaneBar(0);
  }
  m_panes[static_cast<size_t>(index)] = pane;
  // No insert-after window: the top of the z-order.
  pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Layout();
  if (old->GetSafeHwnd()) old->DestroyWindow();
  record->SetMode(0);
  pane->SetNeedUpdate();
  pane->SetFocus();
  if (main) main->ClosePaneBar(0);
  // The tool state is read again here, because the step above may have changed the selected tool.
  if (CWnd* host = pane->GetToolHost(); host && tools)
    tools->ActivateOnPane(host, tools->GetCurrentToolId() != 0);
}

// ---- Titles ----

std::string CPaneFrame::GetTabTitle(CPaneWnd* pPane, int nActive) const {
  if (!pPane) return {};
  CPaneRecord* record = GetRecordOfPane(pPane);
  // A name stored in the record wins over the pane's own title, and nActive then has no effect.
  if (record && !record->GetPaneName().empty()) return record->GetPaneName();
  return pPane->GetTitle(nActive);
}

namespace {

// The symbol the tab row of a multi-sync area shows: the name of the current settings' symbol
// from the symbol table, else the symbol itself (the option board keeps none).
std::string TabSymbolOf(CPaneRecord* pRecord) {
  if (!pRecord || pRecord->GetMode() == kOptionMode) return {};
  CModeData* data = pRecord->GetCurrentModeData();
  std::string symbol;
  if (!data || !data->GetSymbolID(symbol) || symbol.empty()) return {};
  std::string name;
  // Without a symbol table, or when the lookup gives no name, the plain symbol is shown instead.
  if (g_pStockMgr &&
      g_pStockMgr->GetService()->LookUpSymbolGetString(SYMQ_NAME, symbol, {}, name) &&
      !name.empty())
    return name;
  return symbol;
}

}  // namespace

void CPaneFrame::SetTabTitle(int nIndex, int nActive) {
  CPaneWnd* pane = GetPaneAt(nIndex);
  if (!pane || !m_pTabBar) return;
  m_pTabBar->SetTabName(GetTabTitle(pane, nActive), nIndex);
  // The symbol text belongs to the whole bar, so it comes from the current tab's record whatever
  // nIndex is. Outside multi sync it is cleared.
  SetTabSymbolText(IsMultiSync() ? TabSymbolOf(GetRecord()) : std::string());
}

void CPaneFrame::UpdateTabTitles() {
  const int current = GetPaneIndex();
  for (int i = 0; i < GetPaneCount(); ++i) SetTabTitle(i, i == current);
  RefreshTabBar();
}

void CPaneFrame::UpdateTitle(int nActive) {
  if (!m_pTabBar) return;
  const int multi = IsMultiSync();
  SetTabSymbolText(multi ? TabSymbolOf(GetRecord()) : std::string());
  const int current = GetPaneIndex();
  for (int i = 0; i < GetPaneCount(); ++i) {
    // In multi sync only the current tab gets its active title and nActive is ignored; otherwise
    // nActive applies to all tabs alike.
    const int active = multi ? (i == current) : nActive;
    m_pTabBar->SetTabName(GetTabTitle(m_panes[static_cast<size_t>(i)], active), i);
  }
  RefreshTabBar();
}

void CPaneFrame::SetTabSymbolText(const std::string& text) {
  if (m_pTabBar) m_pTabBar->SetCommonText(text);
}

std::string CPaneFrame::GetTabSymbolText() const {
  return m_pTabBar ? m_pTabBar->GetCommonText() : std::string();
}

void CPaneFrame::RefreshTabColors() {
  if (m_pTabBar) m_pTabBar->ApplyColours(ColorsOf(this));
}

void CPaneFrame::RefreshTabBar() {
  if (m_pTabBar && m_pTabBar->GetSafeHwnd()) m_pTabBar->RecalcLayout();
}

// Moves only the mark in the tab bar. Showing the pane and storing the index are done by ShowTab
// or SetActiveIndex.
void CPaneFrame::SelectTab(int nIndex) {
  if (m_pTabBar) m_pTabBar->SetActiveTab(nIndex, FALSE);
}

// ---- Multi sync ----

void CPaneFrame::SyncTabs(CPaneRecord* pRecord, int nExcept) {
  std::string symbol;
  if (pRecord) {
    CModeData* data = pRecord->GetModeData(pRecord->GetMode());
    // The symbol is taken only from a mode that works with a list, or from the option board.
    if (data && (data->UsesList() || pRecord->GetMode() == kOptionMode)) data->GetSymbolID(symbol);
  }
  for (int i = 0; i < GetPaneCount(); ++i) {
    if (i == nExcept) continue;
    CPaneWnd* pane = m_panes[static_cast<size_t>(i)];
    CPaneRecord* record = GetRecordAt(i);
    if (pane->IsUpdatePending()) {
      // The pointer is to a local string. That holds because SendMessage returns only after the
      // pane has handled it; a posted message would read freed memory.
      pane->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
    } else if (record) {
      CModeData* data = record->GetModeData(record->GetMode());
      // A tab with a locked symbol keeps it when the settings are written directly.
      if (data && !data->GetLockSymbol()) data->SetSymbolID(symbol, TRUE, FALSE);
    }
    if (record) SetTabTitle(i, 1);
  }
  RefreshTabBar();
}

void CPaneFrame::SyncTabsToCurrent() { SyncTabs(GetRecord(), GetPaneIndex()); }

// Sends a symbol to the tabs of this area. With nAll set the filter is skipped; otherwise a tab
// takes part only if its record has the given sync id and it is not nExcept.
void CPaneFrame::SendSymbolToTabs(const std::string& text, int nAll, int nExcept, int nSyncId) {
  const int current = GetPaneIndex();
  const int multi = IsMultiSync();
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneRecord* record = GetRecordAt(i);
    if (!nAll && (i == nExcept || !record || record->GetSyncID() != nSyncId)) continue;
    CPaneWnd* pane = m_panes[static_cast<size_t>(i)];
    // With multi sync and three tabs, where tab 0 is current and live, tab 0 gets the message
    // while tabs 1 and 2 have the symbol written to their settings. Without multi sync the hidden
    // tabs are left alone.
    const bool liveCurrent = i == current && pane->IsUpdatePending();
    if (multi && !liveCurrent) {
      CModeData* data = record ? record->GetModeData(record->GetMode()) : nullptr;
      if (data) data->SetSymbolID(text, TRUE, FALSE);
    } else if (i == current) {
      pane->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(text.c_str()), 0);
    }
  }
  UpdateTitle(1);
}

// Rebinds the alert lists that a group change refers to and tells whether there were any. The
// search goes on after a match, since several tabs can show the same list.
BOOL CPaneFrame::OnDataNotify(const void* pNotice) {
  if (!pNotice) return FALSE;
  const CDataNotice notice(MVS_GroupChange, pNotice);
  const int kind = notice.Kind();
  const std::string text = notice.Text();
  BOOL matched = FALSE;
  for (CPaneRecord* record : m_records) {
    CModeData* data = record ? record->GetCurrentModeData() : nullptr;
    CListID* list = data ? data->GetListID(TRUE) : nullptr;
    // A tab without a list (a chart beside a trade list) must not hide the tabs after it.
    if (!list || list->GetID().empty()) continue;
    const std::string listText = list->GetText();
    // What follows the first comma of the list's text is compared with the notice's text: "x,abc"
    // matches "abc", and a text without a comma matches nothing.
    const size_t comma = listText.find(',');
    if (list->GetType() == kAlertListType && comma != std::string::npos &&
        listText.substr(comma + 1) == text) {
      data->RebindList(ListTypeOfNoticeKind(kind));
      matched = TRUE;
    }
  }
  return matched;
}

// ---- Names ----

BOOL CPaneFrame::FindPaneName(const std::string& name, BOOL bWarn) const {
  // The comparison is exact, including case, and covers every tab of this frame, so a tab's own
  // current name counts as taken.
  for (CPaneRecord* record : m_records) {
    if (record && record->GetPaneName() == name) {
      if (bWarn) qoShowMessage(GetSafeHwnd(), kNameTakenText, MB_OK | MB_ICONEXCLAMATION);
      return TRUE;
    }
  }
  return FALSE;
}

void CPaneFrame::MakeUniquePaneName(const std::string& name, std::string& out) const {
  out = name;
  // With "Chart" and "Chart(1)" in use the result is "Chart(2)". The loop ends because each try is
  // a new name and the frame holds a finite number of records.
  for (int n = 1; FindPaneName(out, FALSE); ++n) out = name + "(" + std::to_string(n) + ")";
}

// Gives the record a free name if another record of this frame already has its name. An unnamed
// record is left unnamed, and a record not yet in the frame can be passed too.
void CPaneFrame::UniqueNameFor(CPaneRecord* pRecord) {
  if (!pRecord || pRecord->GetPaneName().empty()) return;
  const std::string name = pRecord->GetPaneName();
  bool taken = false;
  for (CPaneRecord* record : m_records)
    if (record && record != pRecord && record->GetPaneName() == name) taken = true;
  if (!taken) return;
  // The record itself must not count: its name is the one being replaced.
  pRecord->SetPaneName(std::string());
  std::string unique;
  MakeUniquePaneName(name, unique);
  pRecord->SetPaneName(unique);
}

// ---- Rebuilding from changed records ----

void CPaneFrame::InsertPanes(int nAfter, const CPaneRecordList& records) {
  if (!m_pTabBar) return;
  int last = -1;
  // The new records are those the frame does not hold yet, wherever they were put.
  for (size_t k = 0; k < records.size(); ++k) {
    CPaneRecord* record = records[k].get();
    if (!record || std::find(m_records.begin(), m_records.end(), record) != m_records.end())
      continue;
    UniqueNameFor(record);
    // The position in the full list is also the tab position: if the frame holds A and B and the
    // list is A, N, B, then N goes in at 1. The limit matters when an earlier pane could not be
    // created and the frame is shorter than the list.
    const int pos = std::min(static_cast<int>(k), GetPaneCount());
    m_records.insert(m_records.begin() + pos, record);
    CPaneWnd* pane = CreatePaneWindow(record->GetMode(), WS_CHILD);
    if (!pane) {
      QoLog().Write(QOLOG_ERROR, "CPaneFrame::InsertPanes - no pane for mode %d",
                    record->GetMode());
      // Takes the record out again, or every later tab would be paired with the wrong record.
      m_records.erase(m_records.begin() + pos);
      continue;
    }
    m_panes.insert(m_panes.begin() + pos, pane);
    m_pTabBar->InsertTab(pos, GetTabTitle(pane, 0));
    last = pos;
  }
  // With nothing inserted the tab at nAfter is chosen, held within range: 5 with three tabs
  // becomes 2. The inner max keeps the upper bound from dropping below 0 when there are no tabs.
  if (last < 0) last = std::clamp(nAfter, 0, std::max(0, GetPaneCount() - 1));
  SelectTab(last);
  RefreshTabBar();
  if (IsTabBarShown()) {
    m_pTabBar->ShowWindow(SW_SHOW);
    if (m_pAreaButton) m_pAreaButton->ShowWindow(SW_SHOW);
  }
  Layout();
  ShowTab(last, 1);
}

// Rebuilds all tabs from the given records. The old windows are set aside and destroyed only after
// the new ones exist; null records and those whose pane cannot be made are left out of both lists.
void CPaneFrame::ReplacePanes(int nActive, const CPaneRecordList& records) {
  if (!m_pTabBar) return;
  std::vector<CPaneWnd*> old;
  old.swap(m_panes);
  m_records.clear();
  for (const auto& record : records) {
    if (!record) continue;
    m_records.push_back(record.get());
    CPaneWnd* pane = CreatePaneWindow(record->GetMode(), WS_CHILD);
    if (!pane) {
      QoLog().Write(QOLOG_ERROR, "CPaneFrame::ReplacePanes - no pane for mode %d",
                    record->GetMode());
      m_records.pop_back();
      continue;
    }
    m_panes.push_back(pane);
    const int i = GetPaneCount() - 1;
    // Existing tabs are reused by position. Going from four tabs to two renames tabs 0 and 1, and
    // the loop below then removes 3 and 2, from the end so that no index shifts.
    if (i < m_pTabBar->GetTabCount())
      m_pTabBar->SetTabName(GetTabTitle(pane, 0), i);
    else
      m_pTabBar->InsertTab(i, GetTabTitle(pane, 0));
  }
  while (m_pTabBar->GetTabCount() > GetPaneCount())
    m_pTabBar->RemoveTab(m_pTabBar->GetTabCount() - 1);
  for (CPaneWnd* pane : old)
    if (pane->GetSafeHwnd()) pane->DestroyWindow();

  const int active = std::clamp(nActive, 0, std::max(0, GetPaneCount() - 1));
  // The index is stored before titles and layout, because both read it back from the entry.
  SetActiveIndex(active);
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneWnd* pane = m_panes[static_cast<size_t>(i)];
    if (i == active) {
      pane->ShowWindow(SW_SHOW);
      pane->SetNeedUpdate();
    } else {
      pane->ShowWindow(SW_HIDE);
    }
  }
  SelectTab(active);
  UpdateTabTitles();
  const int show = IsTabBarShown() ? SW_SHOW : SW_HIDE;
  m_pTabBar->ShowWindow(show);
  if (m_pAreaButton) m_pAreaButton->ShowWindow(show);
  // Comes last because it has the final say on visibility, for example hiding the row again in
  // display mode 2.
  Layout();
}

void CPaneFrame::ReplacePane(int nIndex, const CPaneRecordList& records) {
  // The index must fit both the panes and the new records, as the two are matched by position.
  if (nIndex < 0 || nIndex >= GetPaneCount() || nIndex >= static_cast<int>(records.size())) return;
  CPaneRecord* record = records[static_cast<size_t>(nIndex)].get();
  if (!record) return;
  // The page replaced the record already: the frame's pointer must follow before anything reads.
  m_records[static_cast<size_t>(nIndex)] = record;
  UniqueNameFor(record);
  CPaneWnd* pane = CreatePaneWindow(record->GetMode(), WS_CHILD | WS_VISIBLE);
  if (!pane) return;
  CPaneWnd* old = m_panes[static_cast<size_t>(nIndex)];
  // The new pane is in the list before Layout runs, so it gets its size there, while the old
  // window stays underneath until the end.
  m_panes[static_cast<size_t>(nIndex)] = pane;
  SetActiveIndex(nIndex);
  Layout();
  pane->SetNeedUpdate();
  SetTabTitle(nIndex, 1);
  SelectTab(nIndex);
  RefreshTabBar();
  if (old && old->GetSafeHwnd()) old->DestroyWindow();
}

// Rearranges the tabs so that order[i] is the old position of the tab that ends up at i: {2, 0, 1}
// turns A, B, C into C, A, B. The entry's records are moved along with the frame's two lists to
// keep all three aligned.
void CPaneFrame::ReorderTabs(const std::vector<int>& order) {
  CAreaEntry* entry = GetAreaEntry();
  const size_t count = order.size();
  if (!entry || entry->m_records.size() != count || m_panes.size() != count ||
      m_records.size() != count)
    return;
  // The order must name each position exactly once, and this is checked before anything moves. {0,
  // 0, 1} is refused at the second 0; otherwise that record would be moved out twice and leave an
  // empty pointer behind.
  std::vector<bool> seen(count, false);
  for (int from : order) {
    if (from < 0 || from >= static_cast<int>(count) || seen[static_cast<size_t>(from)]) return;
    seen[static_cast<size_t>(from)] = true;
  }
  CPaneRecordList entryRecords(count);
  std::vector<CPaneWnd*> panes(count);
  std::vector<CPaneRecord*> records(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t from = static_cast<size_t>(order[i]);
    entryRecords[i] = std::move(entry->m_records[from]);
    panes[i] = m_panes[from];
    records[i] = m_records[from];
  }
  entry->m_records = std::move(entryRecords);
  m_panes = std::move(panes);
  m_records = std::move(records);
  SelectTab(entry->m_nActive);
}

// ---- What the page view asks ----

void CPaneFrame::SetZoomButton(int nState) {
  // The state is kept even when the button does not exist. The tip text changes with it, as the
  // same button both zooms and restores the area.
  m_nZoomButton = nState;
  if (m_pAreaButton && m_pAreaButton->GetSafeHwnd()) m_pAreaButton->SetCheck(nState ? 1 : 0);
  m_strAreaTip = win::LoadStringText(nState ? kAreaZoomedTipText : kAreaTipText);
}

void CPaneFrame::NotifyBarDrag(int nValue) {
  m_nBarDrag = nValue;
  // Hidden tabs are told as well, so that all panes agree on the drag state when one is switched
  // to.
  for (CPaneWnd* pane : m_panes)
    if (pane->GetSafeHwnd()) pane->OnBarDrag(nValue);
}

void CPaneFrame::SuspendPanes() {
  for (CPaneWnd* pane : m_panes)
    if (pane->GetSafeHwnd()) pane->SuspendUpdates();
}
