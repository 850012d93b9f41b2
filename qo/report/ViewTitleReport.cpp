/*
 * Runs a report grid whose trade records each hold an order, and keeps its price cells in step
 * with quotes. OnCreate makes the grid with an empty rectangle, OnInitialUpdate moves it to where
 * a placeholder control stood, and OnSize then stretches it down to the footer bar.
 * SubscribeRowSymbols pools symbols and passes each to UpdateSymbolQuote, which finds the pooled
 * key and updates the rows showing it. ClearGrid is the counterpart that releases pool entries and
 * orders together. Derived views supply link cells, button states and virtual-mode rows through
 * virtual methods.
 */
#include "qo/report/ViewTitleReport.h"

#include <algorithm>
#include <sstream>

#include "qo/base/AppWnd.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMessages.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "server/MVProxy2/MVProxy.h"
#include "toolkit/ReportPaintManager.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CViewTitleReport, CViewTitleBase)

namespace {
// The gradient above the grid.
// Half a full-width character of room beside a caption.
constexpr const char* kReportHalfRoomChar = "\xE5\x9C\x8B";

// Empty pieces are dropped, so "A,,B" gives A and B; blanks around a symbol are kept.
std::vector<std::string> ReportSplitSymbols(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}
}  // namespace

// DYNCREATE classes need a constructor without arguments for creation at run time, so this one
// supplies the default template.
CViewTitleReport::CViewTitleReport() : CViewTitleReport(kDefaultTemplate) {}

CViewTitleReport::CViewTitleReport(UINT nIDTemplate)
    : CViewTitleBase(nIDTemplate), m_pGrid(std::make_unique<CQotReportCtrl>()) {}

CViewTitleReport::~CViewTitleReport() {
  // Inside a destructor the virtual call resolves to this class's ClearGrid, even when a derived
  // view overrides it.
  if (m_pGrid) ClearGrid(m_pGrid.get());
  FreeCurrencies();
}

int CViewTitleReport::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  // The empty rectangle is enough here, because the grid gets its real place in OnInitialUpdate. A
  // result of -1 makes Windows abandon the creation of the view.
  if (!m_pGrid->CreateReport(this, IDC_VIEW_REPORT, CRect(0, 0, 0, 0), 16, 16, kImageBitmap,
                             kGridStyle))
    return -1;
  return 0;
}

void CViewTitleReport::LayoutGridToBottom(int cx, int cy, CListCtrl* pList, int nListWidth) {
  if (!m_pGrid || !m_pGrid->m_hWnd || cx <= 0 || cy <= 0) return;
  CRect at;
  m_pGrid->GetWindowRect(&at);
  ScreenToClient(&at);
  // Only the grid's present top is kept; the left edge goes to 0 and the rest of the client area
  // is shared out by RecalcLayout.
  RecalcLayout(CRect(0, at.top, cx, cy), m_pGrid.get(), pList, nListWidth,
               GetFooterBarHeight() > 0 ? GetFooterBar() : nullptr);
}

BOOL CViewTitleReport::CreateGridPlace(int nTop) {
  if (!m_hWnd || m_gridPlace.m_hWnd) return FALSE;
  // The placeholder is created without WS_VISIBLE and is one pixel in size, since OnInitialUpdate
  // reads just its top left corner. It has to exist before that call.
  return m_gridPlace.Create("", WS_CHILD, CRect(0, nTop, 1, nTop + 1), this, IDC_VIEW_GRID_PLACE);
}

void CViewTitleReport::OnInitialUpdate() {
  CRect rc;
  GetClientRect(&rc);
  ExcludeBottomBar(rc);
  CViewTitleBase::OnInitialUpdate();
  CWnd* place = GetDlgItem(IDC_VIEW_GRID_PLACE);
  if (!place || !m_pGrid->m_hWnd) return;
  CRect at;
  place->GetWindowRect(&at);
  ScreenToClient(&at);
  // The placeholder has done its work once its position is read. A later call finds none and
  // leaves the grid where it is.
  place->DestroyWindow();
  // With rc 570 high and the placeholder's top at 100, the grid becomes 470 high.
  m_pGrid->MoveWindow(at.left, at.top, rc.Width(), std::max<int>(0, rc.Height() - at.top), TRUE);
}

void CViewTitleReport::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before the grid has a window, so the sizing is skipped until then.
  if (!m_pGrid || !m_pGrid->m_hWnd) return;
  CRect rc;
  m_pGrid->GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_pGrid->MoveWindow(rc.left, rc.top, cx, std::max<int>(0, cy - GetFooterBarHeight() - rc.top),
                      TRUE);
}

void CViewTitleReport::OnDestroy() {
  // The grid object outlives its window and stays with the view until the destructor, which is why
  // other methods test m_hWnd as well as the pointer.
  if (m_pGrid && m_pGrid->m_hWnd) m_pGrid->DestroyWindow();
  CViewTitleBase::OnDestroy();
}

BOOL CViewTitleReport::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_LINK_QUERY) {
    *pResult = OnLinkQuery(wParam, lParam);
    return TRUE;
  }
  return CViewTitleBase::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CViewTitleReport::OnLinkQuery(WPARAM wParam, LPARAM lParam) {
  // wParam carries the column and lParam points to a CPoint that is used as it stands for the
  // grid's hit test. A point on no row counts as no link.
  auto* pt = reinterpret_cast<CPoint*>(lParam);
  if (!pt || !m_pGrid->m_hWnd) return 0;
  CXTPReportRow* row = m_pGrid->HitTest(*pt);
  if (!row) return 0;
  return IsLinkCell(static_cast<int>(wParam), row->GetIndex()) ? 1 : 0;
}

void CViewTitleReport::OnPaintView() { PaintBackdropAbove(m_pGrid.get()); }

int CViewTitleReport::GetTradeRecordRowIndex(CXTPReportRow* pRow, int) {
  return pRow ? pRow->GetIndex() : -1;
}

// ---- Rows and symbols ----

void CViewTitleReport::ClearView() {
  if (m_pGrid) ClearGrid(m_pGrid.get());
}

// Does nothing for a grid without records, so the generation counter moves only when rows are
// really removed. Code that holds row or order pointers across a message loop can compare the
// counter to learn that they are gone.
void CViewTitleReport::ClearGrid(CQotReportCtrl* pGrid) {
  if (!pGrid || !pGrid->m_hWnd) return;
  CXTPReportRecords* records = pGrid->GetRecords();
  if (!records || records->GetCount() == 0) return;
  ++m_nGridGeneration;
  ClearMarkedSymbols();
  CStockMgr2* pool = StockMgr();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    if (!rec || !rec->GetOrder()) continue;
    COrder* order = rec->GetOrder();
    if (m_bPooledSymbols) {
      pool->DelPoolStockKey(order->m_strSymbol);
      // An option spread has a second leg with its own pool entry, which is released along with
      // the first.
      if (order->m_nDealType == DEAL_OPT_SPREAD) pool->DelPoolStockKey(order->m_strLeg2Symbol);
    }
    // Child rows that show this order let go of it first.
    if (CXTPReportRecords* childs = rec->HasChildren() ? rec->GetChilds() : nullptr)
      for (int c = 0; c < childs->GetCount(); ++c)
        if (auto* child = DYNAMIC_DOWNCAST(CStockTradeRec, childs->GetAt(c)))
          if (child->GetOrder() == order) child->SetOrder(nullptr);
    delete order;
    // The record drops its pointer before RemoveAll, so nothing that runs during the removal can
    // reach the deleted order.
    rec->SetOrder(nullptr);
  }
  records->RemoveAll();
  // Sort and group orders are reset only for grids with this header class; others keep theirs for
  // the next fill.
  if (DYNAMIC_DOWNCAST(CCustomReportHeader, pGrid->GetReportHeader())) {
    if (CXTPReportColumns* columns = pGrid->GetColumns()) {
      columns->GetSortOrder()->Clear();
      columns->GetGroupsOrder()->Clear();
    }
  }
  // Populate rebuilds the visible rows from the records, so it has to follow RemoveAll.
  pGrid->Populate();
}

int CViewTitleReport::ShowNoDataMessage(int nCount) {
  if (nCount > 0) return 0;
  ShowMessageBoxId(this, IDS_VIEW_NO_DATA, MB_OK);
  return 1;
}

BOOL CViewTitleReport::AddPoolSymbol(const std::string& strSymbol, int nFlag) {
  return StockMgr()->AddPoolStockKey(strSymbol, nFlag);
}

void CViewTitleReport::SubscribeRowSymbols(const std::string& strSymbols, int nPoolFlag,
                                           int nPriceColumn) {
  if (strSymbols.empty()) return;
  // One subscription covers the whole list and is held until the loop is done, so it is in force
  // while each key refreshes its quote.
  const int handle = MVAddQuote(strSymbols.c_str(), 1, 1);
  for (const std::string& symbol : ReportSplitSymbols(strSymbols)) {
    // Pooling comes first because UpdateSymbolQuote looks the key up in the pool and returns FALSE
    // without one.
    AddPoolSymbol(symbol, nPoolFlag);
    UpdateSymbolQuote(symbol, nPriceColumn);
  }
  MVRemoveQuote(handle, 1, 1);
}

// Returns 1 the first time a symbol is marked and 0 when it was marked already, so a caller can
// test and mark in one step. The map is used as a set; its stored value is not read. ClearGrid
// empties it along with the rows.
int CViewTitleReport::MarkSymbol(const std::string& strSymbol) {
  return m_markedSymbols.emplace(strSymbol, 1).second ? 1 : 0;
}

BOOL CViewTitleReport::IsSymbolMarked(const std::string& strSymbol) const {
  return m_markedSymbols.count(strSymbol) ? TRUE : FALSE;
}

int CViewTitleReport::ClearMarkedSymbols() {
  m_markedSymbols.clear();
  return 1;
}

BOOL CViewTitleReport::UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) {
  if (!m_pGrid || !m_pGrid->m_hWnd || strSymbol.empty() || nPriceColumn < 0) return FALSE;
  CXTPReportRecords* records = m_pGrid->GetRecords();
  if (!records || records->GetCount() == 0) return FALSE;
  CStockKey* key = StockMgr()->GetPoolStockKey(strSymbol);
  if (!key) return FALSE;
  // The key is refreshed once before the loop, and the rows then take their price from it.
  key->UpdateQuote();
  BOOL changed = FALSE;
  const bool virtualMode = m_pGrid->IsVirtualMode();
  for (int i = 0; i < records->GetCount(); ++i) {
    if (virtualMode) {
      // In virtual mode the derived view gets the key and the row index and does the whole update
      // for that row; the record code below is skipped.
      OnVirtualRowQuote(key, i);
      continue;
    }
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    COrder* order = rec ? rec->GetOrder() : nullptr;
    if (!order) continue;
    // A spread's price does not come from one symbol alone, so these rows go to the derived view,
    // which reports whether it changed anything.
    if (order->m_nDealType == DEAL_OPT_SPREAD || order->m_nDealType == DEAL_FUT_SPREAD) {
      if (OnComboRowQuote(key, rec)) changed = TRUE;
    } else if (key->IsMyID(order->m_strSymbol)) {
      order->m_dCurPrice = CStockMgr2::GetPriceNow(key, 0, std::string());
      // The order takes the new price even if the column holds no number item. The cell gets the
      // raw number as its value and a text with the symbol's own decimals as its caption.
      if (auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, rec->GetItem(nPriceColumn))) {
        cell->SetValue(order->m_dCurPrice);
        cell->SetCaption(COrderUtil::ConvertNumber(order->m_dCurPrice, key->GetDecimalPt()));
      }
      changed = TRUE;
    }
    // Runs for each record-mode row that has an order, whether or not its symbol matches the key.
    // The base version returns true, so one such row is enough for a redraw unless a view
    // overrides it.
    if (AfterRowQuote(order, rec, key)) changed = TRUE;
  }
  if (changed) m_pGrid->RedrawControl();
  return changed;
}

// ---- Currencies ----

void CViewTitleReport::LoadCurrencies() {
  const std::string id = DealMgr()->GetActServiceTSID();
  if (id.empty()) return;
  std::vector<CCurrencyInfo> list;
  DealMgr()->GetSupportCurrency(id, list);
  for (const CCurrencyInfo& c : list) m_currencies.push_back(new CCurrencyInfo(c));
}

BOOL CViewTitleReport::FindCurrencyName(const std::string& strCode, std::string& strName) const {
  for (const CCurrencyInfo* c : m_currencies) {
    if (c && c->code == strCode) {
      strName = c->name;
      return TRUE;
    }
  }
  // An unknown code becomes its own name, so the caller has a text to show even when the result is
  // FALSE.
  strName = strCode;
  return FALSE;
}

void CViewTitleReport::FreeCurrencies() {
  for (CCurrencyInfo* c : m_currencies) delete c;
  m_currencies.clear();
}

// ---- Columns ----

void CViewTitleReport::ApplyColumnSettings(const std::vector<std::pair<int, BOOL>>& settings) {
  for (const auto& [id, visible] : settings) {
    CXTPReportColumns* columns = m_pGrid ? m_pGrid->GetColumns() : nullptr;
    CXTPReportColumn* column = columns ? columns->Find(id) : nullptr;
    if (!column) break;
    column->SetVisible(visible);
  }
}

void CViewTitleReport::AutoSizeReportColumns(CQotReportCtrl* pGrid) {
  if (!pGrid || !pGrid->m_hWnd) return;
  CXTPReportColumns* columns = pGrid->GetColumns();
  if (!columns || columns->GetCount() == 0) return;
  CClientDC dc(pGrid);
  // Widths are only right when measured in the font the grid draws with. The old font is selected
  // back at the end, before the device context is released.
  CFont* old = dc.SelectObject(pGrid->GetPaintManager()->GetTextFont());
  const int half = static_cast<int>(dc.GetTextExtent(kReportHalfRoomChar).cx) / 2;
  CXTPReportRecords* records = pGrid->GetRecords();
  for (int c = 0; c < columns->GetCount(); ++c) {
    CXTPReportColumn* column = columns->GetAt(c);
    // A column without a caption keeps its width, whatever its cells hold.
    if (!column || column->GetCaption().empty()) continue;
    int widest = 0;
    for (int r = 0; records && r < records->GetCount(); ++r) {
      CXTPReportRecord* rec = records->GetAt(r);
      CXTPReportRecordItem* item = rec ? rec->GetItem(column) : nullptr;
      if (!item) continue;
      // The caption is measured after conversion by ConvertNumber, so any change this makes to the
      // text counts towards the width.
      const std::string text = COrderUtil::ConvertNumber(item->GetCaption(column), -1);
      widest = std::max<int>(widest, dc.GetTextExtent(text).cx);
    }
    const int caption = static_cast<int>(dc.GetTextExtent(column->GetCaption()).cx) + half;
    const int want = std::max(widest, caption);
    // With a caption 60 wide, a measuring character 16 wide and a widest text of 50, the wanted
    // width is 60 + 8 = 68. A column of 40 grows to 68 and one of 80 stays.
    if (column->GetWidth() < want) column->SetWidth(want);
  }
  dc.SelectObject(old);
}

// A column of another class fails the cast and reaches SetupColumn as null, so overrides have to
// accept a null column.
void CViewTitleReport::SetupColumns(CQotReportCtrl* pGrid) {
  CXTPReportColumns* columns = pGrid ? pGrid->GetColumns() : nullptr;
  for (int i = 0; columns && i < columns->GetCount(); ++i)
    SetupColumn(DYNAMIC_DOWNCAST(CQotReportCol, columns->GetAt(i)), i);
}

// ---- Button cells ----

namespace {
// Shared by the record-mode and virtual-mode variants, which differ only in the state function
// they pass in. The result is null when the cell is no button cell, has no actions or was hit
// outside them.
template <class StateOf>
QuickButtonAction* ReportUpdateActions(XTP_NM_REPORTRECORDITEM* pNotify, BOOL bClear, BOOL bSet,
                                       StateOf stateOf) {
  if (!pNotify) return nullptr;
  auto* cell = dynamic_cast<CQuickRecItemButton*>(pNotify->pItem);
  CQuickButtonArray* actions = cell ? cell->GetActions() : nullptr;
  if (!actions || actions->GetSize() == 0) return nullptr;
  const int column = pNotify->pColumn ? pNotify->pColumn->GetItemIndex() : -1;
  QuickButtonAction* clicked = nullptr;
  for (int i = 0; i < actions->GetSize(); ++i) {
    QuickButtonAction* a = actions->GetAt(i);
    // bClear wins over bSet, and with either of them against framing the state function is not
    // called at all. Only a state of 1 frames the button, so the base class's -1 leaves it plain.
    a->bFramed = (bSet && !bClear && stateOf(column, i, a) == 1) ? 1 : 0;
    // Only the horizontal position counts, with both edges included. If two buttons span 0 to 20
    // and 20 to 40, a click at 20 goes to the second, because the last match wins.
    if (a->rc.left <= pNotify->pt.x && pNotify->pt.x <= a->rc.right) clicked = a;
  }
  // This overwrites the click position, so a second pass over the same notification would test the
  // action id as if it were an x coordinate.
  if (clicked) pNotify->pt = CPoint(clicked->nActionID, 0);
  return clicked;
}
}  // namespace

QuickButtonAction* CViewTitleReport::UpdateButtonStates(XTP_NM_REPORTRECORDITEM* pNotify,
                                                        int nValue, BOOL bClear, BOOL bSet) {
  return ReportUpdateActions(pNotify, bClear, bSet, [&](int column, int i, QuickButtonAction* a) {
    return GetButtonState(column, i, a, nValue);
  });
}

QuickButtonAction* CViewTitleReport::UpdateButtonStatesVirtual(XTP_NM_REPORTRECORDITEM* pNotify,
                                                               const VIEW_ROW_DATA& rowData,
                                                               BOOL bClear, BOOL bSet) {
  return ReportUpdateActions(pNotify, bClear, bSet, [&](int column, int i, QuickButtonAction* a) {
    // The row data is passed by value, so each action's query works on its own copy of the order
    // and changes made there do not come back.
    return GetButtonStateVirtual(column, i, a, rowData);
  });
}
