/*
 * Draws and operates a stock query grid that stores no record per row: one template record stands
 * for the whole list, and each cell's text and colour are computed when the grid asks for them. A
 * displayed row is mapped through the page's sort index to a position in its rows, imported as an
 * order and completed with service, market and account data. Header clicks record the sort column,
 * and the grid's later sort notification rebuilds the index from fresh keys. Clicks, row buttons,
 * menu commands and trade notices are routed to virtual methods that the concrete page overrides.
 * Installing rows replaces the template, so a sort that must survive it has to be saved first and
 * restored before the index is rebuilt.
 */
#include "qo/report/ViewRuvoStockVirtualQuery.h"

#include <cstring>
#include <utility>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/MenuDropButton.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewRuvoStockQueryMatch.h"
#include "qo/report/ViewTabContainer.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportDefines.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CRuvoVirtualQueryRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CViewRuvoStockVirtualQuery, CViewQuery)

namespace {

// The secondary key's mark while the sort column has one.
constexpr int kSecondaryKeyMark = 999;
// The select menu button (750): its caption and width, and the menu's first command (its
// commands are also their texts' ids).
constexpr UINT kSelectMenuCaption = 61000;
constexpr int kSelectButtonWidth = 80;
constexpr UINT kSelectCheckBuy = 58230;

}  // namespace

// ---- The template record ----

CRuvoVirtualQueryRec::CRuvoVirtualQueryRec() { SetOrder(new COrder); }

// Text only: the null colour pointer tells GetCellText that no colour is wanted. Without a row or
// a view of this type the text is cleared, so the caller never keeps the previous cell's text.
void CRuvoVirtualQueryRec::GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                                           int nItemIndex) {
  auto* view = dynamic_cast<CViewRuvoStockVirtualQuery*>(pView);
  strText = view && pRow ? view->GetCellText(pRow->GetIndex(), nItemIndex, nullptr) : std::string();
}

// Runs for each drawn cell. If the grid's parent is not a virtual query view, or the row or column
// is missing, the metrics are left as they came in.
void CRuvoVirtualQueryRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  auto* view = grid ? dynamic_cast<CViewRuvoStockVirtualQuery*>(grid->GetParent()) : nullptr;
  if (!view || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  const int row = pDrawArgs->pRow->GetIndex();
  // A cell's text starts black; its column may give it another colour.
  COLORREF text = RGB(0, 0, 0);
  pItemMetrics->strText = view->GetCellText(row, pDrawArgs->pColumn->GetItemIndex(), &text);
  // The item belongs to the shared template record, so its colour must be set on each draw;
  // otherwise the colour of the last drawn row would carry over.
  if (CXTPReportRecordItem* item = pDrawArgs->pItem) item->SetTextColor(text);
  VIEW_ROW_DATA data;
  view->GetOrderAt(data, row);
  // Copies the row's order into the template's own one, so code that asks the record for its order
  // while this cell is drawn sees the right row. After drawing, it holds whichever row came last,
  // so it must not be read as the selected order.
  if (data.HasOrder() && GetOrder()) *GetOrder() = *data.order;
  view->GetRowMetrics(this, pDrawArgs, pItemMetrics, data.HasOrder() ? &*data.order : nullptr);
  // Set after GetRowMetrics so that the column's text colour wins over any foreground the row
  // colouring chose.
  pItemMetrics->clrForeground = text;
}

void CRuvoVirtualQueryRec::GetBaseRowMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                             XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  GetRowMetricsForHost(pDrawArgs, pItemMetrics, 0);
}

// ---- The view ----

CViewRuvoStockVirtualQuery::CViewRuvoStockVirtualQuery(UINT nIDTemplate)
    : CViewQuery(nIDTemplate) {}

CViewRuvoStockVirtualQuery::~CViewRuvoStockVirtualQuery() = default;

// Builds the order behind a displayed row in the caller's rowData and returns that same object.
// The row goes through the sort index first: if row 0 shows position 5, position 5 is imported. A
// negative position or a failed import leaves the order empty, so callers must test HasOrder
// before using it.
VIEW_ROW_DATA& CViewRuvoStockVirtualQuery::GetOrderAt(VIEW_ROW_DATA& rowData, int nRow) {
  rowData.order.reset();
  const int position = GetRowPosition(nRow);
  if (position < 0) return rowData;
  COrder order;
  if (!ImportRowAt(position, order)) return rowData;
  FillServiceTSID(&order);
  FillOrderMarketInfo(&order);
  FillOrderAccount(&order);
  rowData.order = std::move(order);
  return rowData;
}

// The colour is reset to black before the lookup, so it is defined even for a row without an
// order, whose text is empty. Each call imports the order anew; nothing is cached between cells.
std::string CViewRuvoStockVirtualQuery::GetCellText(int nRow, int nColumn, COLORREF* pTextColor) {
  if (pTextColor) *pTextColor = RGB(0, 0, 0);
  VIEW_ROW_DATA data;
  GetOrderAt(data, nRow);
  return data.HasOrder() ? GetRowCellText(*data.order, nRow, nColumn, pTextColor) : std::string();
}

std::string& CViewRuvoStockVirtualQuery::GetVirtualCellText(std::string& strText, int nRow,
                                                            int nColumn) {
  strText = GetCellText(nRow, nColumn, nullptr);
  return strText;
}

// Finds the order's account among the combo's entries by account number and copies its display
// text and second number. Returns false and leaves the order unchanged when nothing matches.
bool CViewRuvoStockVirtualQuery::FillOrderAccount(COrder* pOrder) {
  CComboBox* combo = GetAccountCombo();
  if (!pOrder || !combo) return false;
  for (int i = 0; i < combo->GetCount(); ++i) {
    const auto* account = reinterpret_cast<const NXP_ACCOUNT_RECORD*>(combo->GetItemData(i));
    // Entries without an account record, such as the empty one that stands for all accounts, are
    // skipped. The sizes are passed because the record's texts are fixed-size arrays.
    if (!account ||
        RuvoOrderRecordText(account->szAccount, sizeof account->szAccount) != pOrder->m_strAccountID)
      continue;
    pOrder->m_strAccountText = GetAccountDisplayText(account);
    pOrder->m_strAccountID2 = RuvoOrderRecordText(account->szAccount2, sizeof account->szAccount2);
    return true;
  }
  return false;
}

void CViewRuvoStockVirtualQuery::ClearSortMark() {
  if (CQotReportCtrl* grid = GetGrid()) ClearReportSortOrder(grid->GetReportHeader());
}

void CViewRuvoStockVirtualQuery::ClearVirtualRows() {
  ClearView();
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) {
    grid->SetVirtualMode(nullptr, 0);
    grid->Populate();
  }
}

// Puts a new template and the current row count into the grid. The rows must already be filled,
// since GetRowCount is read here. Column visibility is applied before the columns are fitted, so
// that the widths are shared out among the columns really shown.
void CViewRuvoStockVirtualQuery::InstallRows() {
  CQotReportCtrl* grid = GetGrid();
  if (!grid || !grid->m_hWnd) return;
  // The old template goes with the grid's records (its order with it).
  ClearView();
  grid->SetVirtualMode(MakeTemplateRecord(), GetRowCount());
  ApplyColumnVisibility();
  grid->Populate();
  grid->FitColumns(TRUE, GetFitColumn(), kFitMinWidth);
}

// Computes the sort keys of all rows and hands them to the page with the header's direction. It
// walks stored positions, not displayed rows, so the previous sort has no influence on the new
// index.
void CViewRuvoStockVirtualQuery::RebuildSortIndex() {
  std::vector<RuvoSortEntry> entries;
  const int count = GetRowCount();
  entries.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int position = 0; position < count; ++position) {
    COrder scratch;
    // The account text is filled in before the key is taken because a key may depend on it. Market
    // data is not looked up here, unlike in GetOrderAt, so a sort key must not rely on it.
    if (ImportRowAt(position, scratch)) {
      FillServiceTSID(&scratch);
      FillOrderAccount(&scratch);
    }
    // An entry is added even when the import failed, with the key of an empty order. The index
    // thus keeps one entry per position: 40 rows give 40 entries and no row drops out of the list.
    entries.push_back({position, GetSortKey(scratch, m_nSortColumn),
                       m_nSecondaryKey >= 0 ? GetSecondarySortKey(scratch, m_nSortColumn)
                                            : RuvoOrderSortKey{}});
  }
  CQotReportCtrl* grid = GetGrid();
  // Direction 0 stands for no sort: it is passed when there is no grid or no sort column has been
  // recorded.
  const int direction =
      grid && m_nSortColumn >= 0 ? GetReportSortDirection(grid->GetReportHeader()) : 0;
  SetRowSortIndex(std::move(entries), direction);
  if (grid && grid->m_hWnd) grid->Populate();
}

BOOL CViewRuvoStockVirtualQuery::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT && hdr->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    // Handled before the action column test, so pages without row buttons are sorted too.
    RebuildSortIndex();
    *pResult = 0;
    return TRUE;
  }
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT && GetActionColumn() >= 0 &&
      OnOrderGridNotify(reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam), pResult))
    return TRUE;
  return CViewQuery::OnNotify(wParam, lParam, pResult);
}

// Handles the grid notifications of pages that have an action column. TRUE means the notification
// is consumed with the result set here; FALSE passes it on to the base view.
BOOL CViewRuvoStockVirtualQuery::OnOrderGridNotify(XTP_NM_REPORTRECORDITEM* item,
                                                   LRESULT* pResult) {
  const int column = item->pColumn ? item->pColumn->GetItemIndex() : -1;
  switch (item->hdr.code) {
    case QOTN_CELL_DRAW:
      PrepareCell(item);
      *pResult = 0;
      return TRUE;
    case QOTN_ROW_ACTION:
      *pResult = 1;
      // A row action outside the button column is still consumed with result 1, but runs no
      // command.
      if (!item->pRow || column != GetActionColumn()) return TRUE;
      if (const int command = HitRowButton(item)) RunRowCommand(item->pRow->GetIndex(), command);
      return TRUE;
    case XTP_NM_REPORT_CHECKED:
    case QOTN_CELL_CHOSEN:
      *pResult = 0;
      return TRUE;
    case NM_CLICK:
      // A click in the check column with a row toggles that row; without a row it came from the
      // header and goes to the page's header handler.
      if (column == GetCheckColumn()) {
        if (item->pRow)
          ToggleRowCheck(item->pRow->GetIndex());
        else
          OnCheckHeaderClick();
      }
      *pResult = 0;
      return TRUE;
    case XTP_NM_REPORT_HYPERLINK:
      if (item->pRow) OnRowLink(item, column);
      *pResult = 0;
      return TRUE;
  }
  return FALSE;
}

BOOL CViewRuvoStockVirtualQuery::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (GetActionColumn() >= 0) {
    CMenuDropButton* select = GetSelectButton();
    // The sender's window is compared as well as the id, so a command with the same id from
    // another source goes to the base class instead of opening the menu.
    if (id == IDC_QUERY_CHECK_ALL && select && select->m_hWnd &&
        reinterpret_cast<HWND>(lParam) == select->m_hWnd) {
      OpenSelectMenu();
      return TRUE;
    }
    if (id == IDC_QUERY_CANCEL_CHECKED && (code == BN_CLICKED || code == 0)) {
      CancelCheckedRows();
      return TRUE;
    }
  }
  return CViewQuery::OnCommand(wParam, lParam);
}

void CViewRuvoStockVirtualQuery::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

// ---- Trade notices ----

void CViewRuvoStockVirtualQuery::OnTradeNoticeMessage(WPARAM wParam, LPARAM lParam, int nMask) {
  // The notice is reachable through m_pNotice only while OnTradeNotify runs. It points at the
  // message's data, so code that needs it later must copy it.
  m_pNotice = reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam);
  OnTradeNotify(static_cast<int>(wParam), m_pNotice, nMask);
  m_pNotice = nullptr;
}

// ---- Commands and messages the pages share ----

BOOL CViewRuvoStockVirtualQuery::OnAccountOrQueryCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && id == IDC_VIEW_ACCOUNT_COMBO) {
    // The qualified call skips the page's own override, which would otherwise be entered again if
    // it is the caller. The query is posted rather than run here, so it starts after the combo's
    // change has been handled.
    const BOOL handled = CViewRuvoStockVirtualQuery::OnCommand(wParam, lParam);
    PostMessage(QOT_REQUERY, 0, 0);
    return handled;
  }
  if (id == IDC_QUERY_BUTTON && (code == BN_CLICKED || code == 0)) {
    OnQueryButton();
    return TRUE;
  }
  return FALSE;
}

// Log mode 1 marks a query the user asked for with the button; the posted requery in
// OnStockPageMessage uses 0.
void CViewRuvoStockVirtualQuery::OnQueryButton() {
  SetQueryLog(1);
  RunQueryStep();
}

BOOL CViewRuvoStockVirtualQuery::OnStockPageMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                    LRESULT* pResult) {
  switch (message) {
    case QOT_REQUERY:
      // A requery that is not accepted is still answered with 1 and consumed, so it does not reach
      // the base view.
      if (AcceptsStockQueryRequery(this, wParam, lParam)) {
        SetQueryLog(0);
        RunQueryCommand();
      }
      *pResult = 1;
      return TRUE;
    case CViewTabContainer::kForwardedMessage:
      // The page's trade mode changed: the rows stay until the next fill.
      SelectStockTradeKindForMode(this, GetFilterCombo(), false, -1);
      *pResult = 1;
      return TRUE;
  }
  return FALSE;
}

// On success the caller receives the object together with its reference and must release it. If
// the notice's account cannot be resolved, the reference is released here, the account info is
// zeroed and null is returned.
ITSObject* CViewRuvoStockVirtualQuery::OpenNoticeQuery(const TRADE_NOTIFY_RECORD& notice,
                                                       NXP_ACCOUNT_INFO* pAccount) {
  ITSObject* object = DealMgr() ? DealMgr()->GetTSObject() : nullptr;
  if (!object) return nullptr;
  const std::string account = RuvoOrderRecordText(notice.szAccount, sizeof notice.szAccount);
  if (!BuildAccountInfoById(object, pAccount, account)) {
    std::memset(pAccount, 0, sizeof *pAccount);
    object->Release();
    return nullptr;
  }
  return object;
}

// Shows changed rows while keeping the user's sort. The order is fixed: save the sorted columns,
// install, restore them, then rebuild the index, which reads its direction from the restored
// header.
void CViewRuvoStockVirtualQuery::ShowNoticeRows() {
  // The header keeps its sort over the new template (installing clears it).
  std::vector<std::pair<CXTPReportColumn*, BOOL>> sorted;
  CXTPReportColumns* columns = GetGrid() ? GetGrid()->GetColumns() : nullptr;
  for (int i = 0; columns && i < columns->GetSortOrder()->GetCount(); ++i) {
    CXTPReportColumn* c = columns->GetSortOrder()->GetAt(i);
    sorted.emplace_back(c, c->IsSortedIncreasing());
  }
  InstallRows();
  for (const auto& [column, increasing] : sorted) {
    column->SetSortIncreasing(increasing);
    columns->GetSortOrder()->Add(column);
  }
  if (CQotReportCtrl* grid = GetGrid(); grid && grid->m_hWnd) grid->SetTopRow(0);
  RebuildSortIndex();
}

// The base class lays out the page first; the select button then follows the new place of the
// first action button.
void CViewRuvoStockVirtualQuery::OnSize(UINT nType, int cx, int cy) {
  CViewQuery::OnSize(nType, cx, cy);
  PlaceSelectButton();
}

// Replaces the four plain action buttons with one drop-down button at the first one's place. They
// are disabled as well as hidden, so they cannot be reached by keyboard. Returns 0 or -1, the
// convention of OnCreate, where -1 stops the window's creation.
int CViewRuvoStockVirtualQuery::CreateSelectButton() {
  CMenuDropButton* select = GetSelectButton();
  if (!select) return -1;
  for (int i = 0; i < 4; ++i) {
    GetActionButton(i).ShowWindow(SW_HIDE);
    GetActionButton(i).EnableWindow(FALSE);
  }
  return select->CreateOver(this, GetActionButton(0), kSelectMenuCaption, IDC_QUERY_CHECK_ALL,
                            kSelectButtonWidth)
             ? 0
             : -1;
}

void CViewRuvoStockVirtualQuery::PlaceSelectButton() {
  CMenuDropButton* select = GetSelectButton();
  // Sizing can happen before the buttons exist, so missing windows are simply passed over.
  if (!select || !select->m_hWnd || !GetActionButton(0).m_hWnd) return;
  select->PlaceOver(this, GetActionButton(0), kSelectButtonWidth);
}

// The handlers are listed in the order of the menu's commands, beginning with kSelectCheckBuy;
// reordering one without the other would attach a command to the wrong selection.
void CViewRuvoStockVirtualQuery::SetupSelectMenu() {
  if (CMenuDropButton* select = GetSelectButton())
    select->FillMenu<CViewRuvoStockVirtualQuery>(
        kSelectCheckBuy,
        {&CViewRuvoStockVirtualQuery::CheckBuyRows, &CViewRuvoStockVirtualQuery::CheckSellRows,
         &CViewRuvoStockVirtualQuery::CheckAllRows, &CViewRuvoStockVirtualQuery::UncheckAllRows});
}

// PrepareCell is passed along because the template record holds the state of the last drawn row,
// while the hit must be judged by the buttons of the clicked row.
int CViewRuvoStockVirtualQuery::HitRowButton(XTP_NM_REPORTRECORDITEM* pItem) {
  return HitLiveIconButton(pItem, [this](XTP_NM_REPORTRECORDITEM* item) { PrepareCell(item); });
}

int CViewRuvoStockVirtualQuery::SendRowOrders(std::vector<COrder>& orders, int nAction) {
  return SendOrderCopies(this, orders, nAction);
}

// An empty list brings up the message that nothing is checked. Without a deal manager, nothing is
// sent.
void CViewRuvoStockVirtualQuery::CancelOrders(std::vector<COrder>& orders) {
  if (orders.empty()) {
    ShowMessageBox(this, win::LoadStringText(IDS_QUERY_NONE_CHECKED).c_str(), 0);
    return;
  }
  if (DealMgr()) SendRowOrders(orders, SEND_CANCEL);
}

BOOL CViewRuvoStockVirtualQuery::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT* pResult) {
  if (message == QOM_GRID_HEADER_CLICK) {
    // The sort column; the sort itself follows with the grid's sort notification.
    const auto* col = reinterpret_cast<CXTPReportColumn*>(wParam);
    if (col && col->IsSortable()) {
      const int index = col->GetItemIndex();
      // An index outside the page's sortable range is stored as -1, which RebuildSortIndex treats
      // as no sort. With 17 columns, 16 is kept and 17 becomes -1.
      m_nSortColumn = index >= 0 && index < GetSortColumnCount() ? index : -1;
      // Only the page's secondary key column turns on the second key, used to order rows whose
      // first keys are equal. Any other column resets the mark, so it does not linger from an
      // earlier click.
      m_nSecondaryKey = index == GetSecondaryKeyColumn() ? kSecondaryKeyMark : -1;
    }
    *pResult = 1;
    return TRUE;
  }
  return CViewQuery::OnMessage(message, wParam, lParam, pResult);
}
