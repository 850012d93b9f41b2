/*
 * Shows the holdings of the selected account in a report grid and turns its rows into orders. A
 * query button runs a synchronous request, and LoadHoldings gives each imported record to
 * AddHoldingRow, which the sell, buy-back and today-deal views replace to make order rows of their
 * own. Those rows may wait in a pending list sorted by credit kind until the load ends. Row
 * buttons and the checked rows send copies of the orders; the outcome is written back to the rows
 * unless the grid was refilled during the send, which the grid generation tells. Quote notices
 * refresh prices and values between queries.
 */
#include "qo/report/ViewHolding.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemSpin.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/TradeHoldingRec.h"
#include "qo/report/TradeQueryRec.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTodayDeal.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "win/Module.h"

// The last three name CViewHolding as their runtime base, though in C++ they derive from it
// through CViewHoldingDealBase. A runtime class check thus steps straight to CViewHolding and
// doesn't know the middle class.
IMPLEMENT_DYNCREATE(CViewHolding, CViewTitleReport)
IMPLEMENT_DYNCREATE(CViewHoldingSell, CViewHolding)
IMPLEMENT_DYNCREATE(CViewHoldingBuy, CViewHolding)
IMPLEMENT_DYNCREATE(CViewTodayDeal, CViewHolding)

namespace {

// Flags of a row's order the holdings views read after a send.
constexpr int kHoldingFlagRequery = 0x01;
constexpr int kHoldingFlagSending = 0x80;
// Shares in one board lot. It scales the volumes typed into a row and rounds the quantities that
// the deal views offer.
constexpr int kHoldingShares = 1000;
constexpr int kHoldingSendImage = 4;
constexpr DWORD kHoldingButtonStyle = 0x1010;
constexpr int kHoldingButtonWidth = 72;
constexpr int kHoldingButtonHeight = 24;
constexpr int kHoldingButtonGap = 4;

// The holdings view's columns: three runs of the credit-kind groups' words.
const ReportColumnDef kHoldingHoldingColumns[] = {
    {RUNTIME_CLASS(CQotReportCol), 0, 37530, 180, -1, 1, 0, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 1, 37536, 38, -1, 0, 1, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 2, 37537, 64, -1, 1, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 3, 37531, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 4, 37532, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 5, 37533, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 6, 37534, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 7, 37535, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 8, 37531, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 9, 37532, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 10, 37533, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 11, 37534, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 12, 37535, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 13, 37531, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 14, 37532, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 15, 37533, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 16, 37534, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 17, 37535, 46, -1, 0, 2, 0, 1, 1},
    {RUNTIME_CLASS(CQotReportCol), 18, 37538, 92, -1, 0, 2, 0, 1, 1},
};

// Gives the order behind a notified row, or null when the notice has no row, the row has another
// kind of record, or the record has no order. pRec is optional; when given it is set even on
// failure, to null if the record is of another type. The order stays with its record, so the
// pointer is good only while the row exists.
COrder* HoldingOrderOfRow(XTP_NM_REPORTRECORDITEM* pNotify, CStockTradeRec** pRec) {
  CXTPReportRecord* record = pNotify && pNotify->pRow ? pNotify->pRow->GetRecord() : nullptr;
  auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, record);
  if (pRec) *pRec = rec;
  return rec ? rec->GetOrder() : nullptr;
}

// Its own inverse: 5 becomes 6, 6 becomes 5, and other kinds such as 0 stay. The senders rely on
// this, calling it once before the send and again after it to get the row's own kind back.
void HoldingSwapCreditKind(COrder* order) {
  if (order->m_nOrderType == 5)
    order->m_nOrderType = 6;
  else if (order->m_nOrderType == 6)
    order->m_nOrderType = 5;
}

// The trading date of the service as yyyymmdd; 0 when the login service has none.
int HoldingTradeDateOf(const std::string& serviceId) {
  // tDate is seconds since the epoch, broken down in local time, so the result depends on the
  // machine's time zone. A zero tDate counts as no date, not as 1970.
  QOV_TDATE date{};
  if (!QOVGetTDate(serviceId.c_str(), 0, &date) || date.tDate == 0) return 0;
  const time_t t = date.tDate;
  struct tm local {};
  if (!localtime_r(&t, &local)) return 0;
  // tm_year counts from 1900 and tm_mon from 0: tm_year 124, tm_mon 0 and tm_mday 5 give 2024 *
  // 10000 + 1 * 100 + 5 = 20240105.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace

// ---- CViewHolding ----

CViewHolding::CViewHolding() : CViewHolding(kTemplate) {}

CViewHolding::CViewHolding(UINT nIDTemplate) : CViewTitleReport(nIDTemplate) {
  m_bAutoQuery = true;
  m_bPooledSymbols = true;
}

CViewHolding::~CViewHolding() = default;

BOOL CViewHolding::CreateHoldingTitle() {
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY,
                           IDC_HOLDING_QUERY))
    return FALSE;
  return TRUE;
}

// The title comes before the grid's place, which is measured from the title's bottom edge. A
// return of -1 makes Windows abandon the window. The deal views don't pass through here, as they
// build other columns.
int CViewHolding::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateHoldingTitle()) return -1;
  if (!BuildReportColumns(m_pGrid.get(), kHoldingHoldingColumns, kColumnCount)) return -1;
  CreateGridPlace(GetTitleBottom());
  m_pGrid->SetFocus();
  // Only a view with a quote column asks for quote notices here; OnDestroy tests the same member
  // before it unregisters, so the column must not change its sign in between.
  if (m_nQuoteColumn >= 0) StockMgr()->AddNotifyWnd(this, 1);
  m_strTitle = win::LoadStringText(IDS_HOLDING_TITLE);
  return 0;
}

// Views other than the plain holdings list keep the layout of the base class. For the list,
// m_bLaidOut is set only after the first placing, so that OnSize leaves earlier size messages to
// the base.
void CViewHolding::OnInitialUpdate() {
  CViewTitleReport::OnInitialUpdate();
  if (!IsHoldingList()) return;
  CRect rc;
  GetClientRect(&rc);
  PlaceGridFull(rc.Width(), rc.Height());
  m_bLaidOut = true;
}

// Keeps the grid's top left corner, gives it the full width cx and whatever height remains below
// its top. With the top at 60, a client height of 400 gives 340; a height of 40 gives 0 instead of
// a negative size.
void CViewHolding::PlaceGridFull(int cx, int cy) {
  if (!m_pGrid->m_hWnd) return;
  CRect at;
  m_pGrid->GetWindowRect(&at);
  ScreenToClient(&at);
  m_pGrid->MoveWindow(at.left, at.top, cx, std::max<int>(0, cy - at.top), TRUE);
}

// Once laid out, the list calls CViewBase directly and skips CViewTitleReport's handler, so the
// grid's place is decided by PlaceGridFull alone.
void CViewHolding::OnSize(UINT nType, int cx, int cy) {
  if (m_bLaidOut && IsHoldingList()) {
    CViewBase::OnSize(nType, cx, cy);
    PlaceGridFull(cx, cy);
    return;
  }
  CViewTitleReport::OnSize(nType, cx, cy);
}

// Unregisters before the rows are cleared, while the window still exists.
void CViewHolding::OnDestroy() {
  if (m_nQuoteColumn >= 0) StockMgr()->RemoveNotifyWnd(this);
  ClearView();
  CViewTitleReport::OnDestroy();
}

void CViewHolding::ClearView() { CViewTitleReport::ClearView(); }

int CViewHolding::OnViewRefresh(int) {
  AutoSizeReportColumns(m_pGrid.get());
  return 1;
}

BOOL CViewHolding::OnCommand(WPARAM wParam, LPARAM lParam) {
  // BN_CLICKED is 0, which menu commands carry in the high word too. Accelerators carry 1 there
  // but have a zero lParam, so the second test lets them in. Other notices of a control, which
  // have its handle in lParam, go to the base.
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    switch (LOWORD(wParam)) {
      case IDC_HOLDING_QUERY:
        OnQuery();
        return TRUE;
      case IDC_HOLDING_SEND:
        OnSendChecked();
        return TRUE;
      case IDC_HOLDING_LIMIT:
        OnSetLimitPrices();
        return TRUE;
    }
  }
  return CViewTitleReport::OnCommand(wParam, lParam);
}

BOOL CViewHolding::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT) {
    auto* notify = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    switch (hdr->code) {
      case QOTN_ROW_ACTION:
        *pResult = OnRowAction(notify);
        return TRUE;
      case NM_DBLCLK:
        // Only the holdings view turns a double-click into its sell order.
        if (IsHoldingList()) {
          // For a row action pt.x carries an action code, not a position. The click's own position
          // is therefore overwritten before OnRowAction reads it.
          notify->pt = CPoint(HOLDING_ACTION_SELL, 0);
          *pResult = OnRowAction(notify);
        }
        return TRUE;
      case QOTN_CELL_CHOSEN:
        *pResult = OnPriceOption(notify);
        return TRUE;
      case QOTN_RESERVED:
        *pResult = 0;
        return TRUE;
      case XTP_NM_REPORT_VALUECHANGED:
        OnCellValueChanged(notify);
        *pResult = 0;
        return TRUE;
    }
  }
  return CViewTitleReport::OnNotify(wParam, lParam, pResult);
}

BOOL CViewHolding::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    *pResult = OnQuoteNotice(wParam, lParam);
    return TRUE;
  }
  return CViewTitleReport::OnMessage(message, wParam, lParam, pResult);
}

// ---- The query ----

void CViewHolding::OnQuery() {
  // The button is disabled for the length of the synchronous query so that it can't be pressed
  // again. Afterwards it gets back the state it had, which may have been disabled, and only if its
  // window still exists.
  CXTButton* button = GetQueryButton();
  const BOOL enabled = button ? button->IsWindowEnabled() : FALSE;
  if (button) button->EnableWindow(FALSE);
  RunHoldingQuery();
  if (button && IsWindow(button->m_hWnd)) button->EnableWindow(enabled);
}

// Returns TRUE only when records arrived and were loaded. The account is selected before any
// object is taken, so that early return has nothing to release. This method clears no rows itself:
// LoadHoldings does so once there are records to show.
BOOL CViewHolding::RunHoldingQuery() {
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return FALSE;
  ITSObject* object = DealMgr()->GetTSObject();
  if (!object) return FALSE;
  BOOL loaded = FALSE;
  const int tdate = HoldingTradeDateOf(DealMgr()->GetActServiceTSID());
  NXP_QUERY_INFO2 info{tdate, 1, 0};
  ITSRequest* request = nullptr;
  NXP_ACCOUNT_INFO account{};
  ITSResult* result = nullptr;
  // The chain stops at the first step that fails, and each step needs the one before it. A trading
  // date of 0 builds no request at all. The pointers start as null, so the releases below can tell
  // how far the chain got.
  if (tdate && NXPRequest_QueryHolding(object, &request, &info) && request &&
      BuildSelectedAccountInfo(object, &account) && request->AddAccInfo(&account) >= 0 &&
      DealMgr()->HandleRequest(request, &result, 1) && result) {
    ITSResultRecords* records = nullptr;
    if (NXPResult_QueryHolding(result, &records) && records) {
      ShowAnswerTime(result->GetAnswerTime() ? result->GetAnswerTime() : "");
      loaded = LoadHoldings(records);
      // The records are released before the result they came from, then the result, the request
      // and finally the object, the reverse of the order in which they were obtained.
      records->Release();
    }
  }
  std::memset(&account, 0, sizeof account);
  if (result) result->Release();
  if (request) request->Release();
  object->Release();
  return loaded;
}

// Replaces the grid's rows by those of pResult, which stays the caller's to release. Without a
// selected account it returns before clearing anything. A record that can't be imported or added
// is passed over, and the load still returns TRUE.
BOOL CViewHolding::LoadHoldings(ITSResultRecords* pResult) {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!account || !pResult) return FALSE;
  ClearView();
  ClearPendingRows();
  COrder stock;
  stock.m_nDealType = DEAL_STOCK;
  // A negative record size is raised to 0 first. Converted directly, -1 would become the largest
  // size_t and any length check against it would pass.
  const std::size_t size = static_cast<std::size_t>(std::max(0, pResult->GetRecordSize()));
  for (int i = 0; i < pResult->GetCount(); ++i) {
    // A short record, or one the model cannot read whole (symbol and holding block), is logged
    // and gives no row.
    std::unique_ptr<COrder> order = ImportQueryOrder(
        pResult->GetRecord(i), size, &COrder::ImportStockHoldingRec, "holding query", &stock);
    if (!order) continue;
    FillOrderAccount(order.get());
    try {
      // AddHoldingRow takes the order over whatever it returns, hence the release. Catching inside
      // the loop costs one row when something throws, not the rest of the load.
      if (!AddHoldingRow(order.release())) continue;
    } catch (const std::exception& e) {
      TradeLog().Write(QOLOG_ERROR, "CViewHolding::LoadHoldings() row %d: %s", i, e.what());
    }
  }
  // Flushed after the loop because the pending list sorts rows across all holdings, not within
  // one. Views that add rows to the grid directly find the list empty here.
  FlushPendingRows();
  AutoSizeReportColumns(m_pGrid.get());
  m_pGrid->Populate();
  return TRUE;
}

// Takes ownership of pOrder at once, so it is freed on each way out. The grid row gets a copy of
// its own.
BOOL CViewHolding::AddHoldingRow(COrder* pOrder) {
  std::unique_ptr<COrder> order(pOrder);
  if (!order) return FALSE;
  const std::string symbol = order->m_strSymbol;
  // The symbol is put into the pool before its key is asked for. If there is still no key, the
  // price stays as the import left it.
  StockMgr()->AddPoolStockKey(symbol, 0);
  if (CStockKey* key = StockMgr()->GetPoolStockKey(symbol))
    order->m_dPrice = CStockMgr2::GetPriceNow(key, 0, std::string());
  m_pGrid->AddRecord(new CStockHoldingRec(new COrder(*order)));
  order.reset();
  // Done after AddRecord so that the new row is already among the grid's records when quotes and
  // values are filled in.
  if (m_nQuoteColumn >= 0) UpdateSymbolQuote(symbol, m_nQuoteColumn);
  if (m_nValueColumn >= 0) UpdateHoldingValues();
  return TRUE;
}

void CViewHolding::ClearPendingRows() { m_pending.clear(); }

// Keeps the list ascending by credit kind with kind 0 at the end; rows of equal kind stay in the
// order they came. With 5, 5, 0 waiting, a 6 goes before the 0, and a further 5 then goes before
// that 6. A row of kind 0 is appended without a search.
void CViewHolding::AddPendingRow(CStockTradeRec* pRow) {
  if (!pRow || !pRow->GetOrder()) return;
  const int kind = pRow->GetOrder()->m_nOrderType;
  if (!m_pending.empty() && kind != 0) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
      const COrder* other = (*it)->GetOrder();
      if (other && (other->m_nOrderType == 0 || other->m_nOrderType > kind)) {
        // The insertion invalidates the iterators, so the loop must end here.
        m_pending.insert(it, pRow);
        return;
      }
    }
  }
  m_pending.push_back(pRow);
}

// AddRecord hands each row to the grid. The list holds plain pointers, and emptying it deletes
// nothing: the rows live on as the grid's records.
void CViewHolding::FlushPendingRows() {
  for (CStockTradeRec* row : m_pending) {
    m_pGrid->AddRecord(row);
    if (row->GetOrder() && m_nQuoteColumn >= 0)
      UpdateSymbolQuote(row->GetOrder()->m_strSymbol, m_nQuoteColumn);
  }
  m_pending.clear();
}

// Recomputes the value cell of every stock row from the latest price, whichever symbol changed.
// Rows without an order, a pooled key or a number cell keep what they show. A negative
// m_nValueColumn, as the deal views set it, turns the whole method off.
void CViewHolding::UpdateHoldingValues() {
  CXTPReportRecords* records = m_pGrid ? m_pGrid->GetRecords() : nullptr;
  if (m_nValueColumn < 0 || !records) return;
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    const COrder* order = rec ? rec->GetOrder() : nullptr;
    CStockKey* key = order ? StockMgr()->GetPoolStockKey(order->m_strSymbol) : nullptr;
    auto* cell =
        key ? DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, rec->GetItem(m_nValueColumn)) : nullptr;
    if (!cell) continue;
    double value = 0.0;
    // CalcHoldPrice delivers the value through its second argument; its return value isn't used.
    order->CalcHoldPrice(CStockMgr2::GetPriceNow(key, 0, std::string()), value);
    cell->SetValue(static_cast<double>(HoldingValueNumber(value)));
  }
  m_pGrid->RedrawControl();
}

LRESULT CViewHolding::OnQuoteNotice(WPARAM wParam, LPARAM lParam) {
  const char* symbol = reinterpret_cast<const char*>(lParam);
  // lParam is read as a symbol only after the notice code is known to be one of these three, since
  // nothing here tells what other codes put in it. An empty symbol is ignored as well.
  if ((wParam == QOT_POOL_QUOTE || wParam == QOT_POOL_TICK || wParam == QOT_POOL_TICKLIST) &&
      symbol && *symbol) {
    if (m_nQuoteColumn >= 0) UpdateSymbolQuote(symbol, m_nQuoteColumn);
    if (m_nValueColumn >= 0) UpdateHoldingValues();
  }
  return 1;
}

// ---- Orders ----

void CViewHolding::FillSendAccount(COrder* pOrder) { FillOrderAccount(pOrder); }

void CViewHolding::PostOrderToPage(const COrder& order, int nPair) {
  // Only a view sitting straight in its page hands orders on.
  IQotViewHost* host = dynamic_cast<IQotViewHost*>(GetOwnerOrParentWnd(this));
  if (!host) return;
  int mode = -1, tab = -1;
  host->GetOrderWndPair(nPair, mode, tab);
  CWnd* frame = GetOwnerMainFrame(this);
  if (!frame) return;
  // The tab goes into the high word and the mode, counted from QOM_PAGE_MODE_BASE, into the low
  // one: tab 2 with the mode 3 above the base gives 0x00020003. The masks matter for negative
  // numbers, whose sign bits would otherwise spill into the other half. A tab still at -1 travels
  // as 0xFFFF.
  const WPARAM wParam = (static_cast<WPARAM>(tab & 0xFFFF) << 16) |
                        static_cast<WPARAM>((mode - QOM_PAGE_MODE_BASE) & 0xFFFF);
  auto copy = std::make_unique<COrder>(order);
  // The frame takes the copy over; one that never got posted stays ours.
  if (frame->PostMessage(QOM_OPEN_ORDER, wParam, reinterpret_cast<LPARAM>(copy.get())))
    copy.release();
}

// Clears the sending flag on each order and, if at least one asks for a requery, selects the first
// order's account and queries again. The orders must be non-null and still belong to living rows.
void CViewHolding::AfterFailedSend(const std::vector<COrder*>& orders) {
  bool requery = false;
  for (COrder* order : orders) {
    order->m_nOrderFlags &= ~kHoldingFlagSending;
    if (order->m_nOrderFlags & kHoldingFlagRequery) requery = true;
  }
  if (!requery || orders.empty()) return;
  SelectAccountInCombo(orders.front()->m_strAccountID, FALSE);
  // Posted, not called: the query refills the grid and destroys these orders, while the callers go
  // on to redraw the grid after this returns. The command runs once they have finished.
  PostMessage(WM_COMMAND, MAKEWPARAM(IDC_HOLDING_QUERY, BN_CLICKED), 0);
}

// Handles a row's sell and send actions. Sell only opens the order on the page for pair 1 and
// sends nothing. Send checks the order, sends a copy, writes the result back and posts the sent
// order for pair 2, or 3 when it is net of a cancel. It returns 0 when there was nothing to do or
// a check refused.
LRESULT CViewHolding::OnRowAction(XTP_NM_REPORTRECORDITEM* pNotify) {
  CStockTradeRec* rec = nullptr;
  COrder* order = HoldingOrderOfRow(pNotify, &rec);
  if (!order) return 0;
  order->m_pRowRecord = rec;
  const int action = static_cast<int>(pNotify->pt.x);
  if (action == HOLDING_ACTION_SELL) {
    order->m_nSide = NX_SIDE_SELL;
    PostOrderToPage(*order, 1);
    return 1;
  }
  if (action != HOLDING_ACTION_SEND) return 0;
  // Called before the stopped flag is read; OnSendChecked keeps the same order.
  DealMgr()->GetOrderTDate(order);
  if (order->m_nOrderFlags & ORDER_FLAG_STOPPED) {
    ShowMessageBoxId(this, IDS_HOLDING_MARKET_CLOSED, MB_OK);
    return 0;
  }
  // A Hong Kong order needs a price other than 0. For price type 4 it is worked out from the
  // stock's key, so an unknown symbol leaves it at 0 and is refused too. The figure serves this
  // test only and isn't stored in the order.
  if (order->m_nDealType == DEAL_HK) {
    double price = 0;
    if (order->m_nPriceType == 4) {
      const CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol);
      if (key) order->CalcPricePT4HK(key, price, order->m_nSide == NX_SIDE_BUY);
    } else {
      price = order->m_dPrice;
    }
    if (price == 0) {
      ShowMessageBoxId(this, IDS_HOLDING_NEED_PRICE, MB_OK);
      return 0;
    }
  }
  auto copy = std::make_unique<COrder>(*order);
  FillSendAccount(copy.get());
  // Only the order that goes out carries the exchanged kind: the row keeps its own, so that a
  // second send (after a refusal) goes out as the first did.
  if (m_bSwapCreditKinds) HoldingSwapCreditKind(copy.get());
  int value = 0;
  // The grid can be refilled while SendOrder runs. The generation is noted beforehand because
  // afterwards order and rec may point to freed memory, and comparing the number tells so without
  // touching them.
  const unsigned generation = GetGridGeneration();
  const int sent = DealMgr()->SendOrder(copy.get(), SEND_NEW, &value, GetOwnerMainFrame(this));
  // Taken before the kinds are exchanged back, so the page receives the order as it was sent,
  // while the row gets its own kind written back.
  const COrder sentCopy = *copy;
  if (m_bSwapCreditKinds) HoldingSwapCreditKind(copy.get());
  if (GetGridGeneration() != generation) {
    // The row and its order went with the refilled grid.
    if (sent && value)
      PostOrderToPage(sentCopy, (sentCopy.m_nOrderFlags & ORDER_FLAG_NET_OF_CANCEL) ? 3 : 2);
    return 1;
  }
  // After the write-back the row's order is fetched again from rec instead of using the earlier
  // pointer. If the write-back fails, the row isn't touched further.
  if (!WriteBackOrder(m_pGrid.get(), copy.get())) return 1;
  if (sent && value) {
    PostOrderToPage(sentCopy, (sentCopy.m_nOrderFlags & ORDER_FLAG_NET_OF_CANCEL) ? 3 : 2);
  } else if (COrder* row = rec->GetOrder()) {
    AfterFailedSend({row});
  }
  m_pGrid->RedrawControl();
  return 1;
}

// Sends the checked rows as one batch. One stopped order refuses the whole batch before anything
// is sent.
void CViewHolding::OnSendChecked() {
  CXTPReportRecords* records = m_pGrid->GetRecords();
  if (!records || records->GetCount() == 0) return;
  std::vector<COrder*> orders;
  CollectCheckedOrderPtrs(m_pGrid.get(), orders, m_nCheckColumn);
  if (orders.empty()) {
    ShowMessageBoxId(this, IDS_HOLDING_NONE_CHECKED, MB_OK);
    return;
  }
  for (COrder* order : orders) {
    DealMgr()->GetOrderTDate(order);
    if (order->m_nOrderFlags & ORDER_FLAG_STOPPED) {
      ShowMessageBoxId(this, IDS_HOLDING_MARKET_CLOSED, MB_OK);
      return;
    }
  }
  std::vector<COrder*> copies;
  // The send works on copies for the same reason as in OnRowAction: the rows' orders can vanish
  // during it. The copies are this method's to free when the grid was refilled.
  if (!CopyOrderArray(orders, copies)) return;
  // The exchanged kinds go out with the copies; the rows keep theirs (see OnRowAction).
  if (m_bSwapCreditKinds)
    for (COrder* copy : copies) HoldingSwapCreditKind(copy);
  int value = 0;
  // Read from the row's order before the send, since orders may no longer be readable after it.
  // The first order decides the page for the whole batch.
  const bool netOfCancel = orders.front()->m_nOrderFlags & ORDER_FLAG_NET_OF_CANCEL;
  const unsigned generation = GetGridGeneration();
  const int sent = DealMgr()->SendOrder(copies, SEND_NEW, &value, GetOwnerMainFrame(this));
  // Copied while it still has the kind that was sent, and before the array is freed or written
  // back.
  const COrder first = *copies.front();
  if (m_bSwapCreditKinds)
    for (COrder* copy : copies) HoldingSwapCreditKind(copy);
  if (GetGridGeneration() != generation) {
    // The checked rows' orders went with the refilled grid.
    FreeOrderArray(copies);
    if (sent && value) PostOrderToPage(first, netOfCancel ? 3 : 2);
    return;
  }
  WriteBackOrders(m_pGrid.get(), copies, TRUE);
  if (records->GetCount() == 0) return;
  if (sent && value)
    PostOrderToPage(first, netOfCancel ? 3 : 2);
  else
    AfterFailedSend(orders);
  m_pGrid->RedrawControl();
}

// ---- Prices and volumes ----

void CViewHolding::ApplyLimitPrice(CStockTradeRec* pRow, BOOL bBuy, int nColumn) {
  COrder* order = pRow ? pRow->GetOrder() : nullptr;
  auto* cell = pRow ? dynamic_cast<CQotRecItemComboSpinRadio*>(pRow->GetItem(nColumn)) : nullptr;
  if (!order || !cell) return;
  // The same number serves as the cell's choice and the order's price type: 1 for the upper limit,
  // 2 for the lower. Both are set even if the symbol has no key, in which case the price keeps its
  // old value.
  const int option = bBuy ? 1 : 2;
  cell->SetSelected(option);
  order->m_nPriceType = option;
  const CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol);
  if (!key) return;
  const double base = CStockMgr2::GetDecimalBase(key, 0);
  std::string text;
  // The field is an integer scaled by the stock's decimal base: 12350 with a base of 100 is a
  // price of 123.50. The field's own text becomes the cell's caption. A base of 0 or less would
  // spoil the division, so the price is then left alone.
  const int32_t raw = key->GetFieldString(bBuy ? FIELD_UPPER_LIMIT : FIELD_LOWER_LIMIT, text, 0);
  if (base <= 0) return;
  order->m_dPrice = raw / base;
  cell->SetValue(order->m_dPrice);
  cell->SetCaption(text);
}

// Gives buy rows the upper limit and sell rows the lower one, the end of the day's range most
// likely to be filled for each side. It covers every stock row with an order, checked or not.
void CViewHolding::OnSetLimitPrices() {
  CXTPReportRecords* records = m_pGrid->GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    if (rec && rec->GetOrder())
      ApplyLimitPrice(rec, rec->GetOrder()->m_nSide == NX_SIDE_BUY, m_nPriceColumn);
  }
  m_pGrid->Populate();
}

LRESULT CViewHolding::OnPriceOption(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pColumn || pNotify->pColumn->GetItemIndex() != m_nPriceColumn) return 0;
  CStockTradeRec* rec = nullptr;
  COrder* order = HoldingOrderOfRow(pNotify, &rec);
  auto* cell = dynamic_cast<CQotRecItemComboSpinRadio*>(pNotify->pItem);
  if (!order || !cell) return 0;
  const int option = cell->GetSelected();
  // The user's choice counts here, not the order's side: a sell row can be given the upper limit
  // as well.
  if (option == 1 || option == 2) {
    ApplyLimitPrice(rec, option == 1, m_nPriceColumn);
    return 1;
  }
  // Going back to option 0 drops the limit price type and takes the latest price.
  if (option == 0) {
    order->m_nPriceType = 0;
    const CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol);
    order->m_dPrice = CStockMgr2::GetPriceNow(key, 0, order->m_strSymbol);
    cell->SetValue(order->m_dPrice);
  }
  return 0;
}

void CViewHolding::OnCellValueChanged(XTP_NM_REPORTRECORDITEM* pNotify) {
  if (!pNotify || !pNotify->pColumn) return;
  COrder* order = HoldingOrderOfRow(pNotify, nullptr);
  auto* cell = dynamic_cast<CQotRecItemComboSpin*>(pNotify->pItem);
  if (!order || !cell) return;
  const int column = pNotify->pColumn->GetItemIndex();
  if (column == m_nVolumeColumn) {
    // Board lots are typed in lots of a fixed 1000 shares; odd lots and Hong Kong in shares.
    const bool shares = order->m_nDealType == DEAL_HK || order->m_nTradeType == NX_TT_ODD;
    // A typed 3 is stored as 3000 shares for a board-lot order and as 3 for an odd lot or Hong
    // Kong. The cast cuts off any fraction left after the multiplication.
    order->m_nVolume = static_cast<int>(cell->GetValue() * (shares ? 1 : kHoldingShares));
  } else if (column == m_nPriceColumn) {
    // A typed price replaces a chosen limit, so the choice and the price type both return to 0.
    // Otherwise the order would still be marked as a limit-price one.
    if (auto* radio = dynamic_cast<CQotRecItemComboSpinRadio*>(cell)) radio->SetSelected(0);
    order->m_nPriceType = 0;
    order->m_dPrice = cell->GetValue();
  }
}

// ---- The sell and buy-back views ----

namespace {
// The position of an id here is the index of its button in m_buttons. OnCreate and GetButton both
// depend on that, so the array and the loops over 6 must change together.
const UINT kHoldingDealButtonIds[6] = {IDC_HOLDING_CHECK_ALL,    IDC_HOLDING_CLEAR_ALL,
                                       IDC_HOLDING_CHECK_MARGIN, IDC_HOLDING_CHECK_CASH,
                                       IDC_HOLDING_SEND,         IDC_HOLDING_LIMIT};
}  // namespace

// These are item indexes into the columns that DealColumns supplies, so a view that replaces
// DealColumns has to keep them. The value column is -1 because deal rows show no holding value.
CViewHoldingDealBase::CViewHoldingDealBase(UINT nIDTemplate) : CViewHolding(nIDTemplate) {
  m_nPriceColumn = 7;
  m_nVolumeColumn = 6;
  m_nCheckColumn = 0;
  m_nQuoteColumn = 4;
  m_nValueColumn = -1;
}

// Returns null for an id outside the table and for a button this view never created. HideButton
// and MoveButtonBy thus do nothing for a button that isn't there.
CXTButton* CViewHoldingDealBase::GetButton(UINT nID) {
  for (int i = 0; i < 6; ++i)
    if (kHoldingDealButtonIds[i] == nID) return m_buttons[i].m_hWnd ? &m_buttons[i] : nullptr;
  return nullptr;
}

// Calls CViewTitleReport directly, past CViewHolding::OnCreate, which would fill the grid with the
// holdings columns. The buttons must exist before a view type is set, because SetViewType hides
// and moves them.
int CViewHoldingDealBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleReport::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateHoldingTitle()) return -1;
  // The buttons in a row under the title, as the forms place them.
  int x = 8;
  const int top = GetTitleBottom();
  for (UINT id : ButtonIds()) {
    for (int i = 0; i < 6; ++i) {
      if (kHoldingDealButtonIds[i] != id) continue;
      // The button's command id is also the id of its caption string.
      const std::string caption = win::LoadStringText(id);
      if (!m_buttons[i].Create(caption.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                               CRect(x, top, x + kHoldingButtonWidth, top + kHoldingButtonHeight),
                               this, id))
        return -1;
      m_buttons[i].SetXButtonStyle(kHoldingButtonStyle);
      // Each button takes 72 + 4 = 76 units, so the left edges run 8, 84, 160 and so on in the
      // order of ButtonIds. The grid begins 28 below the buttons' top.
      x += kHoldingButtonWidth + kHoldingButtonGap;
    }
  }
  std::vector<ReportColumnDef> columns;
  DealColumns(columns);
  if (!BuildReportColumns(m_pGrid.get(), columns.data(), static_cast<int>(columns.size())))
    return -1;
  // Find looks a column up by its item index, not by its place on the screen, so 6 and 7 still
  // mean volume and price after columns were moved.
  CXTPReportColumns* grid = m_pGrid->GetColumns();
  if (auto* vol = DYNAMIC_DOWNCAST(CQotReportCol, grid->Find(6)))
    vol->SetPicker(new CQotVolPicker(m_pGrid.get(), 0), TRUE);
  if (auto* price = DYNAMIC_DOWNCAST(CQotReportCol, grid->Find(7)))
    price->SetPicker(new CQotPricePicker2(m_pGrid.get(), 0), TRUE);
  CreateGridPlace(top + kHoldingButtonHeight + kHoldingButtonGap);
  m_pGrid->SetFocus();
  return 0;
}

// The second figure of each entry is the item index that the constructor, the pickers and
// SetViewType refer to. Renumbering a column here means changing those places too.
void CViewHoldingDealBase::DealColumns(std::vector<ReportColumnDef>& out) const {
  out = {
      {RUNTIME_CLASS(CQotRepColCheck), 0, 37570, 36, 0, 1, 0, 1, 1, 1},
      {RUNTIME_CLASS(CQotReportCol), 1, 37576, 38, -1, 0, 1, 0, 1, 1},
      {RUNTIME_CLASS(CQotReportCol), 2, 37571, 60, -1, 1, 0, 0, 1, 1},
      {RUNTIME_CLASS(CQotReportCol), 3, 37572, 180, -1, 1, 0, 0, 1, 1},
      {RUNTIME_CLASS(CQotReportCol), 4, 37577, 64, -1, 1, 2, 0, 1, 1},
      {RUNTIME_CLASS(CQotReportCol), 5, 37573, 110, -1, 1, 2, 0, 1, 1},
      {RUNTIME_CLASS(CQotRepColVol), 6, 37574, VolumeColumnWidth(), 10, 1, 0, 1, 1, 1},
      {RUNTIME_CLASS(CQotRepColPrice), 7, 37575, 240, 10, 1, 0, 1, 1, 1},
  };
}

// Collects a holding's rows first and queues them only when all were made. If make throws, the
// rows collected so far are freed with the vector, the error is logged under the caller's name and
// none of them shows up.
BOOL CViewHoldingDealBase::AddDealRows(const char* caller,
                                       const std::function<void(DealRows&)>& make) {
  DealRows rows;
  try {
    make(rows);
  } catch (const std::exception& e) {
    TradeLog().Write(QOLOG_ERROR, "%s %s", caller, e.what());
    return FALSE;
  }
  for (auto& row : rows) AddPendingRow(row.release());
  return TRUE;
}

// Sets the check of every stock row with an order, so rows of another kind lose theirs: the result
// is exactly this kind, not an addition to what was checked.
void CViewHoldingDealBase::CheckRowsOfKind(int nCreditKind) {
  CXTPReportRecords* records = m_pGrid->GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i));
    if (rec && rec->GetOrder())
      m_pGrid->SetRecordCheck(rec, 0, rec->GetOrder()->m_nOrderType == nCreditKind);
  }
  m_pGrid->Populate();
}

BOOL CViewHoldingDealBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    switch (LOWORD(wParam)) {
      case IDC_HOLDING_CHECK_ALL:
        m_pGrid->SetCheckAll(TRUE, 0);
        return TRUE;
      case IDC_HOLDING_CLEAR_ALL:
        m_pGrid->SetCheckAll(FALSE, 0);
        return TRUE;
    }
  }
  return CViewHolding::OnCommand(wParam, lParam);
}

int CViewHoldingDealBase::ButtonLeft(UINT nID) {
  CXTButton* b = GetButton(nID);
  if (!b) return 0;
  CRect rc;
  b->GetWindowRect(&rc);
  ScreenToClient(&rc);
  return rc.left;
}

// The shift starts from where the button stands now, so repeated calls add up.
void CViewHoldingDealBase::MoveButtonBy(UINT nID, int dx) {
  CXTButton* b = GetButton(nID);
  if (!b) return;
  CRect rc;
  b->GetWindowRect(&rc);
  ScreenToClient(&rc);
  rc.OffsetRect(dx, 0);
  b->MoveWindow(&rc, TRUE);
}

void CViewHoldingDealBase::HideButton(UINT nID) {
  if (CXTButton* b = GetButton(nID)) {
    b->EnableWindow(FALSE);
    b->ShowWindow(SW_HIDE);
  }
}

// Makes an order row from a copy of the holding, so one holding can give several rows. A quantity
// below 1, negative ones included, gives null, which callers take as no row and not as an error.
// Unless bMarketPrice is set, the price type stays as the holding has it.
CStockTradeRec* CViewHoldingDealBase::MakeDealRow(const COrder& holding, int nQuantity, int nSide,
                                                  int nCreditKind, BOOL bMarketPrice) {
  if (nQuantity < 1) return nullptr;
  auto order = std::make_unique<COrder>(holding);
  order->m_nVolume = nQuantity;
  order->m_nTradeType = m_nViewType;
  order->m_nSide = nSide;
  order->m_nOrderType = nCreditKind;
  if (bMarketPrice) order->m_nPriceType = 0;
  return MakeDealRecord(std::move(order));
}

CStockTradeRec* CViewHoldingDealBase::MakeDealRecord(std::unique_ptr<COrder> order) {
  StockMgr()->AddPoolStockKey(order->m_strSymbol, 0);
  if (CStockKey* key = StockMgr()->GetPoolStockKey(order->m_strSymbol))
    order->m_dPrice = CStockMgr2::GetPriceNow(key, 0, std::string());
  auto* actions = new CQuickButtonArray;
  // The row's button carries the action code on which OnRowAction sends the order.
  actions->Add(HOLDING_ACTION_SEND, kHoldingSendImage, 1);
  return new CStockHoldingDealRec(0, actions, order.release());
}

// ---- CViewHoldingSell ----

CViewHoldingSell::CViewHoldingSell() : CViewHoldingDealBase(kTemplate) {}

// The sequence is the order on the screen from left to right, as OnCreate places them.
std::vector<UINT> CViewHoldingSell::ButtonIds() const {
  return {IDC_HOLDING_CHECK_ALL,  IDC_HOLDING_CLEAR_ALL, IDC_HOLDING_CHECK_MARGIN,
          IDC_HOLDING_CHECK_CASH, IDC_HOLDING_LIMIT,     IDC_HOLDING_SEND};
}

void CViewHoldingSell::SetViewType(int nViewType) {
  CViewHolding::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(nViewType == NX_TT_FIXED ? IDS_HOLDING_SELL_FIXED_TITLE
                                   : nViewType == NX_TT_ODD ? IDS_HOLDING_SELL_ODD_TITLE
                                                            : IDS_HOLDING_SELL_TITLE);
  // Without a window only the type and the title are set, since the columns and buttons changed
  // below don't exist yet.
  if (!m_hWnd) return;
  CXTPReportColumns* columns = m_pGrid->GetColumns();
  if (nViewType == NX_TT_FIXED) {
    if (CXTPReportColumn* price = columns->Find(7)) price->SetVisible(FALSE);
    const int dx = ButtonLeft(IDC_HOLDING_CLEAR_ALL) - ButtonLeft(IDC_HOLDING_LIMIT);
    HideButton(IDC_HOLDING_LIMIT);
    MoveButtonBy(IDC_HOLDING_SEND, dx);
  } else if (nViewType == NX_TT_ODD) {
    const int dx = ButtonLeft(IDC_HOLDING_CHECK_MARGIN) - ButtonLeft(IDC_HOLDING_CLEAR_ALL);
    HideButton(IDC_HOLDING_CHECK_MARGIN);
    HideButton(IDC_HOLDING_CHECK_CASH);
    for (UINT id : {IDC_HOLDING_CLEAR_ALL, IDC_HOLDING_LIMIT, IDC_HOLDING_SEND})
      MoveButtonBy(id, dx);
    if (CXTPReportColumn* volume = columns->Find(6))
      volume->SetCaption(win::LoadStringText(IDS_HOLDING_ODD_VOLUME));
  }
  m_pGrid->RedrawControl();
}

// What remains for the credit kind, split by view type. A remainder of 2350 gives 350 in the
// odd-lot view and 2000 in the others, so the two views never offer the same shares. A negative
// remainder can't come out positive, and MakeDealRow drops it.
int CViewHoldingSell::SellableQuantity(const COrder& holding, int nCreditKind, int nViewType) {
  const int32_t* w = holding.m_nHolding;
  const int quantity = nCreditKind == 5 ? w[6] - w[10] : w[0] - w[4];
  return nViewType == NX_TT_ODD ? quantity % kHoldingShares
                                : (quantity / kHoldingShares) * kHoldingShares;
}

BOOL CViewHoldingSell::AddHoldingRow(COrder* pOrder) {
  std::unique_ptr<COrder> order(pOrder);
  if (!order) return FALSE;
  return AddDealRows("CViewHoldingSell::AddHoldingRow()", [&](DealRows& rows) {
    // A holding gives up to two sell rows, one for kind 5 and one for kind 0. The kind 5 row has
    // its price type reset to 0, the other keeps the holding's. A holding with nothing to sell
    // adds no row and still returns TRUE.
    for (int kind : {5, 0}) {
      const int quantity = SellableQuantity(*order, kind, m_nViewType);
      if (CStockTradeRec* row = MakeDealRow(*order, quantity, NX_SIDE_SELL, kind, kind == 5))
        rows.emplace_back(row);
    }
  });
}

BOOL CViewHoldingSell::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((HIWORD(wParam) == BN_CLICKED || lParam == 0) &&
      (id == IDC_HOLDING_CHECK_MARGIN || id == IDC_HOLDING_CHECK_CASH)) {
    // Kind 5 for the margin button, 0 for the cash button, the two kinds AddHoldingRow creates.
    CheckRowsOfKind(id == IDC_HOLDING_CHECK_MARGIN ? 5 : 0);
    return TRUE;
  }
  return CViewHoldingDealBase::OnCommand(wParam, lParam);
}

// ---- CViewHoldingBuy ----

CViewHoldingBuy::CViewHoldingBuy() : CViewHoldingDealBase(kTemplate) {}

// No buttons to check by kind here: the rows of this view are all of kind 6.
std::vector<UINT> CViewHoldingBuy::ButtonIds() const {
  return {IDC_HOLDING_CHECK_ALL, IDC_HOLDING_CLEAR_ALL, IDC_HOLDING_LIMIT, IDC_HOLDING_SEND};
}

void CViewHoldingBuy::SetViewType(int nViewType) {
  CViewHolding::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(nViewType == NX_TT_FIXED ? IDS_HOLDING_BUY_FIXED_TITLE
                                                            : IDS_HOLDING_BUY_TITLE);
  if (!m_hWnd || nViewType != NX_TT_FIXED) return;
  // With the price column hidden the limit button has nothing to set, so the send button moves
  // into its place. The lefts 84 and 160 give a shift of -76, which takes the send button from 236
  // to 160.
  const int dx = ButtonLeft(IDC_HOLDING_CLEAR_ALL) - ButtonLeft(IDC_HOLDING_LIMIT);
  HideButton(IDC_HOLDING_LIMIT);
  MoveButtonBy(IDC_HOLDING_SEND, dx);
  if (CXTPReportColumn* price = m_pGrid->GetColumns()->Find(7)) price->SetVisible(FALSE);
  m_pGrid->RedrawControl();
}

// Rounded down to whole lots: 5400 less 1900 leaves 3500, of which 3000 is offered. Less than one
// lot gives 0 and hence no row.
int CViewHoldingBuy::BuyBackQuantity(const COrder& holding) {
  const int32_t* w = holding.m_nHolding;
  return ((w[12] - w[14]) / kHoldingShares) * kHoldingShares;
}

// The row goes straight to the grid instead of the pending list, since with a single credit kind
// there is nothing to sort. Nothing to buy back counts as success.
BOOL CViewHoldingBuy::AddHoldingRow(COrder* pOrder) {
  std::unique_ptr<COrder> order(pOrder);
  if (!order) return FALSE;
  try {
    CStockTradeRec* row = MakeDealRow(*order, BuyBackQuantity(*order), NX_SIDE_BUY, 6, TRUE);
    if (!row) return TRUE;
    const std::string symbol = row->GetOrder()->m_strSymbol;
    m_pGrid->AddRecord(row);
    UpdateSymbolQuote(symbol, m_nQuoteColumn);
  } catch (const std::exception& e) {
    TradeLog().Write(QOLOG_ERROR, "CViewHoldingBuy::AddHoldingRow() %s", e.what());
    return FALSE;
  }
  return TRUE;
}

// ---- CViewTodayDeal ----

CViewTodayDeal::CViewTodayDeal() : CViewHoldingDealBase(kTemplate) { m_bSwapCreditKinds = true; }

std::vector<UINT> CViewTodayDeal::ButtonIds() const {
  return {IDC_HOLDING_CHECK_ALL,  IDC_HOLDING_CLEAR_ALL, IDC_HOLDING_CHECK_MARGIN,
          IDC_HOLDING_CHECK_CASH, IDC_HOLDING_LIMIT,     IDC_HOLDING_SEND};
}

// Replaces the base's columns but still goes through its OnCreate and column numbers, so volume
// must stay at item index 6 and price at 7.
void CViewTodayDeal::DealColumns(std::vector<ReportColumnDef>& out) const {
  int count = 0;
  const ReportColumnDef* columns = GetTodayDealColumns(&count);
  out.assign(columns, columns + count);
}

void CViewTodayDeal::SetViewType(int nViewType) {
  CViewHolding::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(nViewType == NX_TT_FIXED ? IDS_TODAY_DEAL_FIXED_TITLE
                                                            : IDS_TODAY_DEAL_TITLE);
  if (!m_hWnd || nViewType != NX_TT_FIXED) return;
  const int dx = ButtonLeft(IDC_HOLDING_CLEAR_ALL) - ButtonLeft(IDC_HOLDING_LIMIT);
  HideButton(IDC_HOLDING_LIMIT);
  MoveButtonBy(IDC_HOLDING_SEND, dx);
  if (CXTPReportColumn* price = m_pGrid->GetColumns()->Find(7)) price->SetVisible(FALSE);
  m_pGrid->RedrawControl();
}

// One row for each order that MakeTodayDealOrders returns for the holding. They go through the
// pending list, so in the grid the kind 5 rows of all holdings come before the kind 6 rows.
BOOL CViewTodayDeal::AddHoldingRow(COrder* pOrder) {
  std::unique_ptr<COrder> order(pOrder);
  if (!order) return FALSE;
  return AddDealRows("CViewTodayDeal::AddHoldingRow()", [&](DealRows& rows) {
    for (std::unique_ptr<COrder>& deal : MakeTodayDealOrders(*order, m_nViewType))
      rows.emplace_back(MakeDealRecord(std::move(deal)));
  });
}

// Handles the two check buttons before the base sees them. The cash button means kind 6 here,
// whereas in the sell view the same id means kind 0. The kinds compared are those the rows show,
// not the exchanged ones that are sent.
BOOL CViewTodayDeal::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if ((HIWORD(wParam) == BN_CLICKED || lParam == 0) &&
      (id == IDC_HOLDING_CHECK_MARGIN || id == IDC_HOLDING_CHECK_CASH)) {
    // The sell rows (credit kind 5), or the buy rows (6).
    CheckRowsOfKind(id == IDC_HOLDING_CHECK_MARGIN ? 5 : 6);
    return TRUE;
  }
  return CViewHoldingDealBase::OnCommand(wParam, lParam);
}
