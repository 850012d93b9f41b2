/*
 * Shows orders as rows of a list control and owns them through each row's item data. A click on
 * the header reaches OnNotify, which picks the column and direction and calls SortByColumn; column
 * -1 means no sort and rebuilds the rows through RestoreInsertOrder. That rebuild relies on the
 * derived view's InsertOrderRow to attach the orders again. CreateRowList must run before
 * InitListColumns, as the latter gives up without a list window. ClearView deletes the orders, and
 * OnDestroy calls it while the list can still be read.
 */
#include "qo/report/ViewTitleListView.h"

#include <algorithm>
#include <vector>

#include "qo/report/ViewMessages.h"
#include "qoTrade/Order.h"
#include "qoTrade/QuoteHeaderTheme.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CViewTitleListView, CViewTitleBase)

namespace {
// The background gradient above the list.
// Rows are 1.2 times the height of a full-width character.
constexpr const char* kRowMeasureChar = "\xE5\x9C\x8B";
constexpr double kRowHeightFactor = 1.2;
}  // namespace

CViewTitleListView::CViewTitleListView(UINT nIDTemplate) : CViewTitleBase(nIDTemplate) {}
CViewTitleListView::~CViewTitleListView() = default;

// LVS_OWNERDRAWFIXED makes Windows ask the parent for a row height with WM_MEASUREITEM, which
// WindowProc answers. InitListColumns later removes the style, so the list then draws its own
// rows.
BOOL CViewTitleListView::CreateRowList(const CRect& rc) {
  return m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED, rc,
                       this, IDC_VIEW_LIST);
}

int CViewTitleListView::InitListColumns(const VIEW_LIST_COLUMN* pColumns, int nCount) {
  if (!m_list.m_hWnd) return 0;
  m_list.ModifyStyle(LVS_OWNERDRAWFIXED, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  m_list.SetExtendedStyle(kListExStyle);
  if (!m_header.m_hWnd) m_list.SetHeaderCtrl(&m_header);
  m_header.SetTheme(new CQuoteHeaderTheme(kHeaderStyle));
  m_header.SetMinItemWidth(kHeaderMinWidth);
  for (int i = 0; pColumns && i < nCount; ++i)
    m_list.AddColumn(win::LoadStringText(static_cast<UINT>(pColumns[i].nCaption)).c_str(),
                     pColumns[i].nWidth, pColumns[i].nFormat);
  return 1;
}

// The column and direction are stored before the sort because OnNotify compares the next click
// with them.
void CViewTitleListView::SortByColumn(int nColumn, BOOL bAscending) {
  if (!m_list.m_hWnd) return;
  m_nSortColumn = nColumn;
  m_bSortAscending = bAscending;
  if (m_header.m_hWnd) m_header.SetSortImage(nColumn, bAscending);
  if (nColumn == -1) {
    RestoreInsertOrder();
    return;
  }
  CXTSortClass sorter(&m_list, nColumn);
  sorter.Sort(bAscending, xtSortValue);
}

int CViewTitleListView::RestoreInsertOrder() {
  // The pointers are gathered before the rows go, since the item data is where the view keeps
  // them. View data 2, 0, 1 builds up as [2], [0, 2], [0, 1, 2]; equal indices keep their present
  // order.
  std::vector<COrder*> orders;
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    auto* order = reinterpret_cast<COrder*>(m_list.GetItemData(i));
    if (!order) continue;
    // Before the first one with a larger index, else at the end.
    auto at = orders.begin();
    while (at != orders.end() && (*at)->m_nViewData <= order->m_nViewData) ++at;
    orders.insert(at, order);
  }
  m_list.DeleteAllItems();
  for (COrder* order : orders) InsertOrderRow(order);
  return 1;
}

// Must give the same key under which the symbol was pooled, or ClearView would release a different
// entry.
std::string CViewTitleListView::PoolKeyOf(const COrder& order) const { return order.m_strSymbol; }

void CViewTitleListView::ClearView() {
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    auto* order = reinterpret_cast<COrder*>(m_list.GetItemData(i));
    if (!order) continue;
    if (m_nPoolKeyFlag) StockMgr()->DelPoolStockKey(PoolKeyOf(*order));
    // The row lets go of its order before the delete, so no item data points at a freed order.
    m_list.SetItemData(i, 0);
    delete order;
  }
  m_list.DeleteAllItems();
  // The list is empty by now, so this only resets the stored sort state and the header's sort
  // image.
  SortByColumn(-1, TRUE);
}

void CViewTitleListView::LayoutList(int cx, int cy) {
  if (!m_list.m_hWnd) return;
  if (m_header.m_hWnd) {
    CRect rc;
    m_header.GetWindowRect(&rc);
    m_list.ScreenToClient(&rc);
    // The header is placed in the list's client coordinates, hence the conversion through m_list
    // and not through the view.
    m_header.MoveWindow(rc.left, rc.top, cx, rc.Height(), TRUE);
  }
  CRect rc;
  m_list.GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The list keeps its top left corner and reaches down to the footer bar: with cy 400, a top of
  // 60 and a footer of 20 it becomes 320 high. The max keeps the height from going negative in a
  // very small window.
  m_list.MoveWindow(rc.left, rc.top, cx, std::max<int>(0, cy - rc.top - GetFooterBarHeight()),
                    TRUE);
}

void CViewTitleListView::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  LayoutList(cx, cy);
}

void CViewTitleListView::OnDestroy() {
  // WM_DESTROY reaches a parent before its child windows are destroyed, so the item data is still
  // there to free the orders from.
  ClearView();
  CViewTitleBase::OnDestroy();
}

BOOL CViewTitleListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_LIST && hdr->code == LVN_ITEMCHANGING) {
    // A result of 0 lets the item change go ahead; returning TRUE keeps the notification from the
    // base class.
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (hdr && m_header.m_hWnd && hdr->hwndFrom == m_header.m_hWnd &&
      (hdr->code == HDN_ITEMCLICKA || hdr->code == HDN_ITEMCLICKW)) {
    const int column = reinterpret_cast<NMHEADER*>(lParam)->iItem;
    BOOL shown = TRUE;
    // A newly clicked column starts in the direction the header reports. Further clicks on the
    // same column turn ascending into descending, and descending into insertion order.
    m_header.GetSortedCol(&shown);
    if (column != m_nSortColumn)
      SortByColumn(column, shown);
    else if (m_bSortAscending)
      SortByColumn(column, FALSE);
    else
      SortByColumn(-1, TRUE);
  }
  return CViewTitleBase::OnNotify(wParam, lParam, pResult);
}

LRESULT CViewTitleListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaintView();
    return 0;
  }
  if (message == WM_MEASUREITEM && lParam) {
    auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    CWindowDC dc(this);
    // The product is cut to whole pixels: a character 16 high gives 19.2, so a row of 19.
    mis->itemHeight = static_cast<UINT>(kRowHeightFactor * dc.GetTextExtent(kRowMeasureChar).cy);
    return 1;
  }
  return CViewTitleBase::WindowProc(message, wParam, lParam);
}

void CViewTitleListView::OnPaintView() { PaintViewAbove(&m_list); }

void CViewTitleListView::PaintViewAbove(CWnd* pEdge) { PaintBackdropAbove(pEdge); }
