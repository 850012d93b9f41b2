/*
 * Provides what report views share: painting through an off-screen bitmap, a footer bar with web
 * content, stacked layout of the child windows and a check-all column. The footer is loaded on
 * creation or at the first update, and the height stored then places it on each resize. Layout
 * runs from the title area down, each docking step taking its strip from the bottom and passing on
 * what is left. The free functions climb the owner chain to the hosting page to read its current
 * tab or to switch its mode.
 */
#include "qo/report/ViewBase.h"

#include <algorithm>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTabContainer.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportHeader.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"

IMPLEMENT_DYNCREATE(CViewBase, CFormView)

namespace {

// The title area's gradient: trade colours 6 (top) to 4 (bottom).
constexpr int kBackdropTopColor = 6;
constexpr int kBackdropBottomColor = 4;

// The page modes a holdings order asks of the trade bar.
constexpr int kDealKindForeign = 5;
constexpr int kModeForeign = 11;
constexpr int kModeHoldingStock = 5;
constexpr int kModeStock = 0;
// The same number as kModeForeign, but compared with an order's trade type and not with a page
// mode.
constexpr int kTradeTypeForeign = 11;

constexpr UINT kMouseNoActivate = 3;  // MA_NOACTIVATE

// The window's rectangle in its parent's client coordinates.
CRect RectInParent(CWnd* pWnd) {
  // Without a parent the rectangle stays in screen coordinates.
  CRect rc;
  pWnd->GetWindowRect(&rc);
  if (CWnd* parent = pWnd->GetParent()) parent->ScreenToClient(&rc);
  return rc;
}

}  // namespace

// Creation through the runtime class needs a constructor without arguments, so this one supplies
// the default template.
CViewBase::CViewBase() : CViewBase(kDefaultTemplate) {}
CViewBase::CViewBase(UINT nIDTemplate) : CFormView(nIDTemplate) {}
CViewBase::~CViewBase() = default;

void CViewBase::SetViewType(int nViewType) { m_nViewType = nViewType; }

BOOL CViewBase::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style &= ~WS_VISIBLE;
  // Painting copies a bitmap over the client area; without clipping it would cover the child
  // windows.
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return CFormView::PreCreateWindow(cs);
}

int CViewBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFormView::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_nViewId) LoadFooter(m_nViewId);
  return 0;
}

void CViewBase::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  // Set before the service notification at the end, so that its handler already finds the view
  // initialized.
  m_bInitialized = true;
  // Second chance for the footer: the view id may have been set after OnCreate, or no content may
  // have been available then.
  if (m_nViewId && !m_wndFooter.m_hWnd) LoadFooter(m_nViewId);
  if (m_wndFooter.m_hWnd) {
    CRect rc;
    GetClientRect(&rc);
    // The footer is created with an empty rectangle, and a resize may have come before it existed,
    // so it is placed here.
    m_wndFooter.MoveWindow(0, rc.Height() - m_nFooterHeight, rc.Width(), m_nFooterHeight);
  }
  CDealMgr* model = DealMgr();
  const std::string id = model->GetActServiceTSID();
  const int state = model->TradeConnState(id);
  // Tells the view the present state once, without waiting for a change; connection states 2 and 3
  // both pass true.
  OnTradeServiceChanged(id, state == 2 || state == 3);
}

void CViewBase::OnSize(UINT nType, int cx, int cy) {
  // A view never scrolls: its children are laid out to its size.
  SetScrollSizes(MM_TEXT, CSize(0, 0));
  CFormView::OnSize(nType, cx, cy);
  // The footer keeps its height and sticks to the bottom: a client height of 400 with a 30 high
  // footer puts its top at 370.
  if (m_wndFooter.m_hWnd) m_wndFooter.MoveWindow(0, cy - m_nFooterHeight, cx, m_nFooterHeight);
}

BOOL CViewBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // This answer refuses only the activation; the click itself is still delivered.
  if (message == WM_MOUSEACTIVATE) {
    // A click does not make the view the frame's active view.
    *pResult = kMouseNoActivate;
    return TRUE;
  }
  return CFormView::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaintView();
    return 0;
  }
  return CFormView::WindowProc(message, wParam, lParam);
}

void CViewBase::OnPaintView() {
  // Constructing the paint DC validates the update region, so it comes before every early return;
  // otherwise Windows would go on sending WM_PAINT.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  rc.bottom -= GetFooterBarHeight();
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
    return;
  CBitmap* old = mem.SelectObject(&bitmap);
  // A new bitmap's contents are undefined, so it is filled before anything is drawn on it.
  mem.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
  OnDraw(&mem);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap is destroyed before the memory DC, and GDI does not delete one that is still
  // selected, so the old one goes back first.
  mem.SelectObject(old);
}

// ---- Footer bar ----

int CViewBase::LoadFooter(unsigned nViewId) {
  CDealMgr* model = DealMgr();
  std::string url, html;
  // Without content for this view the call ends here and leaves an existing footer and its height
  // as they were.
  if (!model->GetFooter(model->GetActServiceTSID(), nViewId, url, html) ||
      (url.empty() && html.empty()))
    return 1;
  m_nFooterHeight = model->GetFooterHeight(nViewId);
  // The window is created once; later calls reuse it and only load new content.
  if (m_nFooterHeight > 0 && !m_wndFooter.m_hWnd && m_hWnd)
    m_wndFooter.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                       this, IDC_VIEW_FOOTER);
  // A URL wins over HTML text when both are given.
  if (!url.empty())
    m_wndFooter.Navigate(url, std::string());
  else
    m_wndFooter.SetHTML(html);
  return 1;
}

void CViewBase::ExcludeBottomBar(CRect& rc) const {
  if (rc.IsRectEmpty() || !m_wndFooter.m_hWnd) return;
  const int h = GetFooterBarHeight();
  // A footer at least as tall as the area leaves it empty, not inverted: height 20 less a footer
  // of 30 gives bottom = top.
  if (h >= rc.Height())
    rc.bottom = rc.top;
  else
    rc.bottom -= h;
}

int CViewBase::GetFooterBarHeight() const {
  if (!m_wndFooter.m_hWnd) return 0;
  CRect rc;
  // The height is measured from the window, so a footer not yet placed counts as 0 whatever
  // m_nFooterHeight says.
  m_wndFooter.GetWindowRect(&rc);
  return rc.Height();
}

// ---- Layout ----

void CViewBase::RecalcLayout(CRect rc, CWnd* pMainWnd, CListCtrl* pList, int nListWidth,
                             CWnd* pBottomWnd) {
  if (rc.IsRectEmpty()) return;
  const bool hasMain = pMainWnd && pMainWnd->m_hWnd;
  CRect title = rc;
  // The main window's present top edge divides title and content, so it must be positioned
  // beforehand. With an area from 0 to 500 and a top of 80, the title gets 0 to 80 and the rest 80
  // to 500.
  if (hasMain) title.bottom = std::clamp<LONG>(RectInParent(pMainWnd).top, rc.top, rc.bottom);
  OnTitleArea(title);
  if (!hasMain) return;
  CRect rest(rc.left, title.bottom, rc.right, rc.bottom);
  // The same rectangle can be input and output because each step takes its input by value. The bar
  // is docked before the list, so the list sits above it.
  DockBottomBar(rest, rest, pBottomWnd);
  DockListAtBottom(rest, rest, pList, nListWidth, kListMaxRows);
  FillRest(rest, rest, pMainWnd);
}

void CViewBase::DockBottomBar(CRect& rcOut, CRect rc, CWnd* pWnd) {
  if (pWnd && pWnd->m_hWnd) {
    const int top = std::max<int>(rc.top, rc.bottom - m_nFooterHeight);
    pWnd->MoveWindow(rc.left, top, rc.Width(), rc.bottom - top);
    rc.bottom = top;
    // A used-up area is zeroed completely, so later steps see a plain empty rectangle.
    if (rc.IsRectEmpty()) rc.SetRectEmpty();
  }
  rcOut = rc;
}

void CViewBase::DockListAtBottom(CRect& rcOut, CRect rc, CListCtrl* pList, int nListWidth,
                                 int nMaxRows) {
  if (pList && pList->m_hWnd) {
    const int count = pList->GetItemCount();
    const int rows = std::min(count, nMaxRows);
    if (rows <= 0) {
      pList->ShowWindow(SW_HIDE);
    } else {
      // Each row has one pixel for its grid line: 5 rows of 18 with a header of 20 need 5 * 19 +
      // 20 + 1 = 116.
      int height = rows * (pList->GetRowHeight() + 1) + pList->GetHeaderHeight() + 1;
      const bool allShown = count <= nMaxRows;
      // When rows are cut off, the vertical scroll bar takes width too; if the columns then no
      // longer fit, the horizontal bar's height is added so that it does not cover the last row.
      const int needed = allShown ? nListWidth : nListWidth + GetSystemMetrics(SM_CXVSCROLL);
      if (rc.Width() < needed) height += GetSystemMetrics(SM_CYHSCROLL);
      const int top = std::max<int>(rc.top, rc.bottom - height);
      pList->ShowWindow(SW_SHOW);
      pList->MoveWindow(rc.left, top, rc.Width(), rc.bottom - top);
      rc.bottom = top;
      if (rc.IsRectEmpty()) rc.SetRectEmpty();
    }
  }
  rcOut = rc;
}

void CViewBase::FillRest(CRect& rcOut, CRect rc, CWnd* pWnd) {
  if (pWnd && pWnd->m_hWnd) {
    // The window keeps its own top, the edge the layout took as the title's limit; only its sides
    // and bottom follow the area.
    const int top = RectInParent(pWnd).top;
    pWnd->MoveWindow(rc.left, top, rc.Width(), std::max<int>(0, rc.bottom - top));
    rc.SetRectEmpty();
  }
  rcOut = rc;
}

// ---- Check column ----

int CViewBase::CheckColumnUnder(XTP_NM_REPORTRECORDITEM* pItemNotify) {
  if (!pItemNotify || !pItemNotify->pColumn) return -1;
  auto* grid = dynamic_cast<CQotReportCtrl*>(pItemNotify->pColumn->GetControl());
  if (!grid || !grid->GetReportHeader()) return -1;
  // The column is found again from the click point, and only a hit on the view's check column
  // counts. A view without one has a negative index and gets -1.
  CXTPReportColumn* under = grid->GetReportHeader()->HitTest(CPoint(pItemNotify->pt));
  const int check = GetCheckColumn();
  return under && check >= 0 && under->GetItemIndex() == check ? check : -1;
}

void CViewBase::OnReportColumnClick(XTP_NM_REPORTRECORDITEM* pItemNotify) {
  const int check = CheckColumnUnder(pItemNotify);
  if (check < 0) return;
  auto* grid = dynamic_cast<CQotReportCtrl*>(pItemNotify->pColumn->GetControl());
  m_bCheckAll = !m_bCheckAll;
  grid->SetCheckAll(m_bCheckAll ? TRUE : FALSE, check);
}

// Works on the view's own rows where OnReportColumnClick leaves it to the grid. Both flip the same
// flag, so one click must reach only one of them or the state flips back.
void CViewBase::OnCheckColumnClickRows(XTP_NM_REPORTRECORDITEM* pItemNotify) {
  if (CheckColumnUnder(pItemNotify) < 0) return;
  m_bCheckAll = !m_bCheckAll;
  if (m_bCheckAll)
    CheckAllRows();
  else
    UncheckAllRows();
}

// ---- Free helpers ----

CWnd* GetOwnerOrParentWnd(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_hWnd) return nullptr;
  if (CWnd* owner = pWnd->GetOwner()) return owner;
  return pWnd->GetParent();
}

IQotViewHost* FindOwnerQotView(CWnd* pWnd) {
  // The search starts above pWnd, so a window that is itself a host finds the next one up.
  for (CWnd* w = GetOwnerOrParentWnd(pWnd); w; w = GetOwnerOrParentWnd(w))
    if (auto* host = dynamic_cast<IQotViewHost*>(w)) return host;
  return nullptr;
}

HWND FindOwnerQotViewHwnd(CWnd* pWnd) {
  IQotViewHost* host = FindOwnerQotView(pWnd);
  if (!host) return nullptr;
  // If the current tab is a container, the view inside it is wanted. The permanent lookup is
  // needed for the cast, as a temporary wrapper would be a plain CWnd and never match.
  HWND current = host->GetCurrentTabHwnd();
  if (auto* container = dynamic_cast<CViewTabContainer*>(CWnd::FromHandlePermanent(current)))
    return container->GetCurrentViewHwnd();
  return current;
}

void SyncOwnerPageTab(CWnd* pWnd, int nDealKind, int nTab, void* pRow, const COrder* pRowOrder) {
  IQotViewHost* host = FindOwnerQotView(pWnd);
  if (!host) return;
  // The row is stored before any switch, so the tab or mode that comes up can already find it.
  host->SetSelectedRow(pRow);
  const int current = host->GetPageMode();
  int mode = current;
  // Kind 5 gives mode 11; kind 0 gives mode 5 for trade type 11 and mode 0 for other types or no
  // order. Any other kind keeps the current mode and changes at most the tab.
  if (nDealKind == kDealKindForeign)
    mode = kModeForeign;
  else if (nDealKind == 0)
    mode =
        pRowOrder && pRowOrder->m_nTradeType == kTradeTypeForeign ? kModeHoldingStock : kModeStock;
  if (mode == current) {
    if (host->GetCurrentTab() != nTab) host->SelectTab(nTab);
    return;
  }
  // A mode change is posted and so takes effect after this call returns; the tab travels along in
  // the message instead of being selected here.
  if (CWnd* frame = GetOwnerMainFrame(pWnd))
    frame->PostMessage(QOM_PAGE_MODE, static_cast<WPARAM>(mode + QOM_PAGE_MODE_BASE),
                       static_cast<LPARAM>(nTab));
}

void CViewBase::PaintBackdropAbove(CWnd* pEdge) {
  // A paint DC belongs to WM_PAINT, so call this only while handling that message.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (pEdge && pEdge->m_hWnd) {
    CRect edge;
    pEdge->GetWindowRect(&edge);
    ScreenToClient(&edge);
    // The clamp keeps an edge window lying outside the client area from stretching or inverting
    // the painted part.
    rc.bottom = std::clamp<LONG>(edge.top, rc.top, rc.bottom);
  }
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
    return;
  CBitmap* old = mem.SelectObject(&bitmap);
  FillVerticalGradient(&mem, rc, GetColor(kBackdropTopColor), GetColor(kBackdropBottomColor));
  OnDraw(&mem);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
}

void FillVerticalGradient(CDC* pDC, const CRect& rc, COLORREF clrTop, COLORREF clrBottom) {
  if (!pDC || rc.IsRectEmpty()) return;
  // Vertex colours have 16 bits a channel, so each 8-bit value moves to the high byte: 0xFF
  // becomes 0xFF00.
  TRIVERTEX v[2] = {
      {rc.left, rc.top, static_cast<USHORT>(GetRValue(clrTop) << 8),
       static_cast<USHORT>(GetGValue(clrTop) << 8), static_cast<USHORT>(GetBValue(clrTop) << 8), 0},
      {rc.right, rc.bottom, static_cast<USHORT>(GetRValue(clrBottom) << 8),
       static_cast<USHORT>(GetGValue(clrBottom) << 8),
       static_cast<USHORT>(GetBValue(clrBottom) << 8), 0}};
  // The two numbers are indexes into v: the upper left corner and the lower right one.
  GRADIENT_RECT r{0, 1};
  pDC->GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_V);
}
