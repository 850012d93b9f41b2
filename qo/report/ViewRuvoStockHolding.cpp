#include "qo/report/ViewRuvoStockHolding.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <memory>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppWnd.h"
#include "qo/report/QotRecItemButton.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ReportMessages.h"
#include "qo/report/StockHoldingData.h"
#include "qo/report/StockHoldingRules.h"
#include "qo/report/TradeRecordImport.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/SymbolCurrency.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CRuvoStockHoldingRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CRuvoStockAMTRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CViewRuvoStockHolding, CViewRuvoStockQueryBase)

namespace {

// The totals list: the currency cells' trading colours, the rows' height by a full-width
// character.
constexpr int kRuvoTotalsCurrencyText = 19;
constexpr int kRuvoTotalsCurrencyBack = 18;
constexpr double kRuvoTotalsRowFactor = 1.6;
constexpr char kRuvoTotalsMeasureChar[] = "國";


constexpr UINT kRuvoHoldingTitle = 37301;
constexpr UINT kRuvoTotalsCaption = 37548;
// The code of the order event (1335) that loads an order into the page's trade bar.
constexpr WPARAM kRuvoOrderToTradeBar = static_cast<WPARAM>(-11);
// The page's tab a row's sell shows.
constexpr int kRuvoSellTab = 3;
// The symbol column does not narrow below this when the columns are fitted.
constexpr int kRuvoFitMinimum = 60;
// The amounts grid's header and row heights in the grid's font, and the room its frame takes.
constexpr int kRuvoAmountsHeader = 34;
constexpr int kRuvoAmountsRow = 30;
constexpr int kRuvoAmountsRoom = 4;
// The totals list shows at most this many rows.
constexpr int kRuvoTotalsRows = 3;
constexpr DWORD kRuvoTotalsExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
const char* const kRuvoTotalsCurrencies[] = {"TWD", "CNY"};

#define RUVO_HOLDING_COLUMN(index, caption, width, align, sortable) \
  { RUNTIME_CLASS(CQotReportCol), index, caption, width, -1, sortable, align, 0, 1, 1 }
// A group of six quantity columns: held, today's buys (matched, day-traded), today's sells
// (matched, day-traded) and what is left.
#define RUVO_HOLDING_GROUP(first)                                                              \
  RUVO_HOLDING_COLUMN(first, 37542, 60, 2, 0), RUVO_HOLDING_COLUMN(first + 1, 37546, 60, 2, 0),  \
      RUVO_HOLDING_COLUMN(first + 2, 37547, 60, 2, 0),                                          \
      RUVO_HOLDING_COLUMN(first + 3, 37546, 60, 2, 0),                                          \
      RUVO_HOLDING_COLUMN(first + 4, 37547, 60, 2, 0), RUVO_HOLDING_COLUMN(first + 5, 37543, 60, 2, 0)

const ReportColumnDef kRuvoHoldingColumnDefs[] = {
    RUVO_HOLDING_COLUMN(0, 37530, 180, 1, 1),
    {RUNTIME_CLASS(CQotReportCol), 1, 37536, 38, -1, 0, 1, 0, 1, 0},
    RUVO_HOLDING_COLUMN(2, 37537, 64, 2, 1),
    RUVO_HOLDING_GROUP(3),
    RUVO_HOLDING_GROUP(9),
    RUVO_HOLDING_COLUMN(15, 37538, 60, 2, 1),
    RUVO_HOLDING_GROUP(16),
    RUVO_HOLDING_COLUMN(22, 61161, 60, 2, 1),
    RUVO_HOLDING_GROUP(23),
    RUVO_HOLDING_COLUMN(29, 61162, 60, 2, 1),
};
#undef RUVO_HOLDING_GROUP

// The header over them in three lines: the quantity groups (cash lots, odd shares, margin lots,
// short lots) over held, today's buys and sells (each over matched and day-traded) and left.
#define RUVO_HEADER_GROUP(top, at)                                                    \
  {top, -1, false}, {37542, at, true}, {37544, at, false}, {37546, at + 2, true},     \
      {37547, at + 2, true}, {37545, at, false}, {37546, at + 5, true},              \
      {37547, at + 5, true}, {37543, at, true}
const TreeHeaderCell kRuvoHoldingHeader[] = {
    {37530, -1, true}, {37536, -1, true}, {37537, -1, true},
    RUVO_HEADER_GROUP(37560, 3),
    RUVO_HEADER_GROUP(37563, 12),
    {37538, -1, true},
    RUVO_HEADER_GROUP(37561, 22),
    {61161, -1, true},
    RUVO_HEADER_GROUP(37562, 32),
    {61162, -1, true},
};
#undef RUVO_HEADER_GROUP
static_assert(sizeof kRuvoHoldingColumnDefs / sizeof kRuvoHoldingColumnDefs[0] == kRuvoHoldingColumns);

const ReportColumnDef kRuvoAmountColumnDefs[] = {
    RUVO_HOLDING_COLUMN(0, 67000, 110, 1, 1), RUVO_HOLDING_COLUMN(1, 67001, 110, 2, 1),
    RUVO_HOLDING_COLUMN(2, 61230, 110, 2, 1), RUVO_HOLDING_COLUMN(3, 61231, 110, 2, 1),
    RUVO_HOLDING_COLUMN(4, 61406, 110, 2, 1), RUVO_HOLDING_COLUMN(5, 61232, 110, 2, 1),
    RUVO_HOLDING_COLUMN(6, 61233, 180, 2, 1),
};
static_assert(sizeof kRuvoAmountColumnDefs / sizeof kRuvoAmountColumnDefs[0] ==
              CViewRuvoStockHolding::kAmountColumns);
// The labels of the amounts rows.
constexpr UINT kRuvoAmountRowLabels[2] = {67002, 67003};

// The trading date of the view type as yyyymmdd; today when the login service has none.
int RuvoHoldingDate(CWnd* pView, int nViewType) {
  QOV_TDATE date{};
  time_t t = std::time(nullptr);
  if (QOVGetTDate(GetActiveDockPaneName(pView).c_str(), CDealMgr::ConvertTT2TDateType(nViewType),
                  &date) &&
      date.tDate != 0)
    t = static_cast<time_t>(date.tDate);
  return HoldingQueryDate(t);
}

CReportRecordItemNumber* RuvoNumberCell(double value, const char* format) {
  auto* cell = format ? new CReportRecordItemNumber(value, format, -1, std::string(), std::string())
                      : new CReportRecordItemNumber(value, -1, std::string(), std::string());
  cell->SetBlankIfZero(TRUE);
  return cell;
}

}  // namespace

// ---- Rows ----

CRuvoStockHoldingRec::CRuvoStockHoldingRec(COrder* pOrder, int nPermission) {
  std::unique_ptr<COrder> order(pOrder);
  if (!order) return;
  SetUserValue(nPermission);
  const bool valid = order->IsValidSymbol() != 0;
  auto* symbol = new CReportRecordItemProdID(order->FormatSymbolString(1), order->m_strSymbol);
  if (valid) symbol->AddHyperlink(0, static_cast<int>(symbol->GetCaption(nullptr).size()));
  AddItem(symbol);
  if (valid) {
    auto actions = std::make_unique<CQuickButtonArray>();
    if (RuvoHoldingHasAction(*order)) actions->Add(CViewRuvoStockHolding::kSellAction, 8, 1);
    AddItem(new CQuickRecItemButton(actions.release()));
  } else {
    auto* empty = new CXTPReportRecordItemText(std::string());
    empty->SetEditable(FALSE);
    AddItem(empty);
  }
  auto* price = new CReportRecordItemLinkNumber();
  price->SetValue(order->m_dCurPrice);
  price->SetCaption(COrderUtil::ConvertNumber(order->m_dCurPrice, -1));
  if (valid) price->AddHyperlink(0, 6);
  AddItem(price);
  for (int column = 3; column < kRuvoHoldingColumns; ++column) {
    const RUVO_HOLDING_CELL cell = RuvoHoldingCell(*order, column, nPermission);
    const bool value = column == kRuvoHoldingCashValueColumn ||
                       column == kRuvoHoldingMarginValueColumn ||
                       column == kRuvoHoldingShortValueColumn;
    CReportRecordItemNumber* item = nullptr;
    if (cell.bLink) {
      auto* link = new CReportRecordItemLinkNumber();
      link->SetValue(cell.dValue);
      link->SetBlankIfZero(TRUE);
      link->LinkWholeCaption();
      item = link;
    } else {
      item = RuvoNumberCell(cell.dValue, value ? "%.2f" : nullptr);
    }
    AddItem(item);
  }
  SetOrder(order.release());
}

void CRuvoStockHoldingRec::RefreshValues() {
  const COrder* order = GetOrder();
  if (!order) return;
  for (int column : {kRuvoHoldingCashValueColumn, kRuvoHoldingMarginValueColumn,
                     kRuvoHoldingShortValueColumn})
    if (auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, GetItem(column)))
      cell->SetValue(RuvoHoldingCell(*order, column, GetPermission()).dValue);
}

void CRuvoStockHoldingRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  if (pDrawArgs && pDrawArgs->pItem) pDrawArgs->pItem->SetTextColor(RGB(0, 0, 0));
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  CXTPReportPaintManager* paint =
      pDrawArgs && pDrawArgs->pControl ? pDrawArgs->pControl->GetPaintManager() : nullptr;
  if (!paint || !pItemMetrics || !pDrawArgs->pItem || pDrawArgs->pItem->GetHyperlinksCount() == 0)
    return;
  // The item fills its text colour after the record; until then the cell's own is the one.
  paint->m_clrHyper.SetCustomValue(pItemMetrics->clrForeground != XTP_REPORT_COLOR_DEFAULT
                                       ? pItemMetrics->clrForeground
                                       : pDrawArgs->pItem->GetTextColor());
}

CRuvoStockAMTRec::CRuvoStockAMTRec(const std::vector<std::string>& amounts, int nRow) {
  AddItem(new CXTPReportRecordItemText(win::LoadStringText(kRuvoAmountRowLabels[nRow == 0 ? 0 : 1])));
  for (int column = 1; column < CViewRuvoStockHolding::kAmountColumns; ++column) {
    const std::string text = RuvoAmountCellText(amounts, nRow, column);
    AddItem(new CReportRecordItemNumber(text, -1, std::string(), std::string()));
  }
}

// ---- The view ----

CViewRuvoStockHolding::CViewRuvoStockHolding() : CViewRuvoStockHolding(kTemplate) {}

CViewRuvoStockHolding::CViewRuvoStockHolding(UINT nIDTemplate)
    : CViewRuvoStockQueryBase(nIDTemplate), m_pAmounts(std::make_unique<CQotReportCtrl>()) {
  m_bAutoQuery = true;
  m_bPooledSymbols = true;
}

CViewRuvoStockHolding::~CViewRuvoStockHolding() = default;

int CViewRuvoStockHolding::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewRuvoStockQueryBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateQueryTitle()) return -1;
  if (!CreateQueryGrid(kRuvoHoldingColumnDefs, kRuvoHoldingColumns)) return -1;
  if (!SetupTreeReportHeader(m_pGrid.get(), kRuvoHoldingHeader,
                             static_cast<int>(std::size(kRuvoHoldingHeader)),
                             kRuvoHoldingColumnDefs, kRuvoHoldingColumns))
    return -1;
  if (!m_pAmounts->CreateReport(this, kAmountsGridId, CRect(0, 0, 0, 0), 16, 16, kImageBitmap,
                                kGridStyle))
    return -1;
  if (!BuildReportColumns(m_pAmounts.get(), kRuvoAmountColumnDefs, kAmountColumns)) return -1;
  if (!m_listTotals.Create(WS_CHILD | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED,
                           CRect(0, 0, 0, 0), this, kTotalsListId))
    return -1;
  StockMgr()->AddNotifyWnd(this, 1);
  return 0;
}

void CViewRuvoStockHolding::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(this);
  ClearView();
  if (m_pAmounts->m_hWnd) {
    m_pAmounts->GetRecords()->RemoveAll();
    m_pAmounts->DestroyWindow();
  }
  if (m_listTotals.m_hWnd) m_listTotals.DeleteAllItems();
  StockMgr()->ReclaimPoolStockKey();
  CViewRuvoStockQueryBase::OnDestroy();
}

void CViewRuvoStockHolding::SetViewType(int nViewType) {
  CViewRuvoStockQueryBase::SetViewType(nViewType);
  m_strTitle = win::LoadStringText(kRuvoHoldingTitle);
}

void CViewRuvoStockHolding::OnInitialUpdate() {
  if (SkipInitialUpdate()) return;
  CViewRuvoStockQueryBase::OnInitialUpdate();
  ClearView();
  if (m_listTotals.m_hWnd) {
    m_listTotals.DeleteAllItems();
    while (m_listTotals.DeleteColumn(0)) {
    }
    m_listTotals.SetExtendedStyle(kRuvoTotalsExStyle);
    m_listTotals.InsertColumn(0, "", LVCFMT_LEFT, 80);
    m_listTotals.InsertColumn(1, "", LVCFMT_RIGHT, 140);
    m_listTotals.InsertColumn(2, "", LVCFMT_RIGHT, 140);
  }
  FillAmounts();
  LayoutPanes();
}

void CViewRuvoStockHolding::OnTradeServiceChanged(const std::string& strServiceId,
                                                  BOOL bConnected) {
  CViewRuvoStockQueryBase::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected) RuvoHoldingAmountCache().clear();
  SelectMaintenanceAccountOnConnect(bConnected);
  ClearView();
  m_totals.Clear();
  if (m_pAmounts->m_hWnd) FillAmounts();
  ShowTotals();
  LayoutPanes();
}

void CViewRuvoStockHolding::OnSize(UINT nType, int cx, int cy) {
  CViewRuvoStockQueryBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutPanes();
}

void CViewRuvoStockHolding::LayoutPanes() {
  if (!m_pGrid || !m_pGrid->m_hWnd || !m_pAmounts->m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  rc.top = GetTitleBottom();
  if (GetFooterBarHeight() > 0 && GetFooterBar()) DockBottomBar(rc, rc, GetFooterBar());
  if (m_listTotals.m_hWnd) {
    if (m_listTotals.GetItemCount() > 0) {
      m_listTotals.ShowWindow(SW_SHOW);
      DockListAtBottom(rc, rc, &m_listTotals, rc.Width(), kRuvoTotalsRows);
    } else {
      m_listTotals.ShowWindow(SW_HIDE);
    }
  }
  // The amounts take the height of their rows; the holdings the rest below them.
  int height = rc.Height() / 5;
  if (CXTPReportRecords* records = m_pAmounts->GetRecords())
    height = std::min(rc.Height(), kRuvoAmountsHeader + kRuvoAmountsRow * std::max(2, records->GetCount()) +
                                       2 * ::GetSystemMetrics(SM_CYBORDER) + kRuvoAmountsRoom);
  m_pAmounts->MoveWindow(rc.left, rc.top, rc.Width(), height, TRUE);
  m_pAmounts->ShowWindow(SW_SHOW);
  rc.top += height;
  m_pGrid->MoveWindow(rc.left, rc.top, rc.Width(), std::max(0, rc.Height()), TRUE);
  m_pGrid->ShowWindow(SW_SHOW);
}

// ---- The query ----

BOOL CViewRuvoStockHolding::MakeRequest() {
  ITSObject* object = DealMgr()->GetTSObject(GetActiveDockPaneName(this));
  if (!object) return FALSE;
  NXP_QUERY_INFO2 info{RuvoHoldingDate(this, GetViewType()), IsQueryLog() ? 0 : 1, 0};
  ITSRequest* request = nullptr;
  std::string account;
  const BOOL sent = NXPRequest_QueryHolding(object, &request, &info) && request &&
                    SendSelectedAccountRequest(object, request, &account);
  if (sent) m_strAccount = account;
  if (request) request->Release();
  object->Release();
  return sent;
}

BOOL CViewRuvoStockHolding::OnRequestResult(ITSResult* pResult) {
  ITSResultRecords* records = nullptr;
  if (!pResult || !NXPResult_QueryHolding(pResult, &records) || !records) return FALSE;
  std::vector<std::string> amounts;
  const char* answer = pResult->GetAnswer();
  if (answer && *answer && ParseRuvoHoldingAmounts(answer, amounts))
    RuvoHoldingAmountCache()[m_strAccount] = amounts;
  ShowAnswerTime(pResult->GetAnswerTime() ? pResult->GetAnswerTime() : "");
  if (IsQueryLog()) {
    // The user asked: the trading service refreshes its holdings, and the other views requery.
    if (CMgrNX2* trade = GetMgrNX())
      trade->SignalTradeService(DealMgr()->GetActServiceTSID(), HOLDING_SIGNAL_STOCK);
    PostToStockMgr(this, 1);
  }
  FillAmounts();
  const BOOL filled = FillRows(records);
  records->Release();
  return filled;
}

BOOL CViewRuvoStockHolding::AfterResult() {
  ShowTotals();
  LayoutPanes();
  return TRUE;
}

void CViewRuvoStockHolding::FillAmounts() {
  if (!m_pAmounts->m_hWnd) return;
  m_pAmounts->GetRecords()->RemoveAll();
  std::vector<std::string> amounts(11);
  auto it = RuvoHoldingAmountCache().find(m_strAccount);
  if (it != RuvoHoldingAmountCache().end()) amounts = it->second;
  m_pAmounts->AddRecord(new CRuvoStockAMTRec(amounts, 0));
  m_pAmounts->AddRecord(new CRuvoStockAMTRec(amounts, 1));
  m_pAmounts->Populate();
  m_pAmounts->FitColumns(TRUE, 0, kRuvoFitMinimum);
}

BOOL CViewRuvoStockHolding::FillRows(ITSResultRecords* pRecords) {
  if (!pRecords) return FALSE;
  ClearView();
  m_totals.Clear();
  if (m_listTotals.m_hWnd) m_listTotals.DeleteAllItems();
  COrder stock;
  stock.m_nDealType = DEAL_STOCK;
  const std::string tsid = DealMgr()->GetActServiceTSID();
  const std::size_t size = static_cast<std::size_t>(std::max(0, pRecords->GetRecordSize()));
  std::string symbols;
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    if (!pRecords->GetRecord(i)) continue;
    // A record the model cannot read whole is logged and gives no row.
    std::unique_ptr<COrder> order = ImportQueryOrder(
        pRecords->GetRecord(i), size, &COrder::ImportStockHoldingRec, "stock holding", &stock);
    if (!order) continue;
    std::string currency;
    GetSymbolCurrency(currency, tsid, 1, order->m_strSymbol);
    if (!currency.empty()) order->m_strCurrency = currency;
    FillServiceTSID(order.get());
    FillOrderAccount(order.get());
    std::string name;
    if (FindCurrencyName(order->m_strCurrency, name)) order->m_strCurrencyName = name;
    m_totals.Add(*order);
    const int permission =
        DealMgr()->CanHedge(order->m_strSymbol, nullptr, GetSelectedAccount(), 0);
    const std::string symbol = order->m_strSymbol;
    m_pGrid->AddRecord(new CRuvoStockHoldingRec(order.release(), permission));
    symbols += symbol + ",";
  }
  for (const char* code : kRuvoTotalsCurrencies) {
    std::string name;
    if (FindCurrencyName(code, name)) m_totals.SetName(code, name);
  }
  while (!symbols.empty() && symbols.back() == ',') symbols.pop_back();
  SubscribeRowSymbols(symbols, 1, kRuvoHoldingPriceColumn);
  RefreshTotals();
  m_pGrid->Populate();
  m_pGrid->FitColumns(TRUE, kRuvoHoldingSymbolColumn, kRuvoFitMinimum);
  return TRUE;
}

bool CViewRuvoStockHolding::AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord,
                                          CStockKey* pKey) {
  auto* row = dynamic_cast<CRuvoStockHoldingRec*>(pRecord);
  if (!pOrder || !row || !pKey || !IsRowKey(pOrder, pKey)) return false;
  row->RefreshValues();
  return true;
}

// ---- Totals ----

void CViewRuvoStockHolding::RefreshTotals() {
  if (!m_totals.HasRows() || !m_pGrid) return;
  m_totals.ResetTotals();
  CXTPReportRecords* records = m_pGrid->GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i)
    if (auto* rec = DYNAMIC_DOWNCAST(CStockTradeRec, records->GetAt(i)))
      if (const COrder* order = rec->GetOrder()) m_totals.Add(*order);
  if (!m_listTotals.m_hWnd || m_listTotals.GetItemCount() == 0) return;
  for (int i = 0; i < 2; ++i)
    m_listTotals.SetItemText(0, i + 1, m_totals.Text(kRuvoTotalsCurrencies[i]).c_str());
  AutoSizeListColumns(&m_listTotals, 0);
}

void CViewRuvoStockHolding::ShowTotals() {
  if (!m_listTotals.m_hWnd) return;
  m_listTotals.DeleteAllItems();
  if (!m_totals.HasRows()) return;
  m_listTotals.InsertItem(0, win::LoadStringText(kRuvoTotalsCaption).c_str());
  RefreshTotals();
}

// ---- Clicks ----

bool CViewRuvoStockHolding::PrepareLinkOrder(CRuvoStockHoldingRec* pRecord, int nColumn,
                                             COrder& out) const {
  const COrder* order = pRecord ? pRecord->GetOrder() : nullptr;
  if (!order) return false;
  out = *order;
  out.m_pRowRecord = nullptr;
  int value = 0;
  if (auto* cell = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pRecord->GetItem(nColumn)))
    value = static_cast<int>(cell->GetValue());
  RuvoHoldingClickOrder(out, nColumn, pRecord->GetPermission(), value, order->GetVolUnit());
  return true;
}

bool CViewRuvoStockHolding::PrepareSellOrder(CRuvoStockHoldingRec* pRecord, COrder& out) const {
  const COrder* order = pRecord ? pRecord->GetOrder() : nullptr;
  if (!order) return false;
  out = *order;
  out.m_pRowRecord = nullptr;
  out.m_nSide = NX_SIDE_SELL;
  out.m_dPrice = order->m_dCurPrice;
  return true;
}

void CViewRuvoStockHolding::PostOrderToBar(const COrder& order) {
  CWnd* frame = GetOwnerMainFrame(this);
  if (!frame) return;
  auto copy = std::make_unique<COrder>(order);
  // The frame takes the copy over; one that never got posted stays ours.
  if (frame->PostMessage(QOT_ORDER_EVENT, kRuvoOrderToTradeBar, reinterpret_cast<LPARAM>(copy.get())))
    copy.release();
}

BOOL CViewRuvoStockHolding::OnHoldingNotify(UINT nCode, XTP_NM_REPORTRECORDITEM* pNotify) {
  auto* row = pNotify && pNotify->pRow
                  ? dynamic_cast<CRuvoStockHoldingRec*>(pNotify->pRow->GetRecord())
                  : nullptr;
  if (!row || !pNotify->pItem) return FALSE;
  const int column = pNotify->pItem->GetIndex();
  COrder order;
  if (nCode == XTP_NM_REPORT_HYPERLINK && pNotify->nHyperlink >= 0) {
    if (PrepareLinkOrder(row, column, order)) PostOrderToBar(order);
    return TRUE;
  }
  if (nCode == QOTN_ROW_ACTION && column == kRuvoHoldingButtonColumn) {
    auto* button = dynamic_cast<CQuickRecItemButton*>(pNotify->pItem);
    if (button && button->GetActions() && button->GetActions()->GetSize() > 0 &&
        PrepareSellOrder(row, order)) {
      // The trade bar takes the sell in the order's market, on the page's match tab.
      if (IQotViewHost* host = FindOwnerQotView(this))
        host->SwitchTradeTab(order.m_nDealType, kRuvoSellTab);
      PostOrderToBar(order);
    }
    return TRUE;
  }
  return FALSE;
}

std::vector<CListCellColor> CViewRuvoStockHolding::GetTotalsCellColors(int nRows) {
  std::vector<CListCellColor> colors;
  for (int row = 0; row < nRows; ++row) {
    colors.emplace_back(0, GetColor(kRuvoTotalsCurrencyText), GetColor(kRuvoTotalsCurrencyBack));
    colors.emplace_back(CListCellColor::kRight, RGB(0, 0, 0), RGB(255, 255, 255));
    colors.emplace_back(CListCellColor::kRight, RGB(0, 0, 0), RGB(255, 255, 255));
  }
  return colors;
}

LRESULT CViewRuvoStockHolding::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && lParam &&
      reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlID == kTotalsListId) {
    DrawListItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam), &m_listTotals,
                 GetTotalsCellColors(m_listTotals.GetItemCount()), TRUE);
    return 1;
  }
  if (message == WM_MEASUREITEM && lParam &&
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID == kTotalsListId) {
    CWindowDC dc(this);
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
        static_cast<UINT>(kRuvoTotalsRowFactor * dc.GetTextExtent(kRuvoTotalsMeasureChar).cy);
    return 1;
  }
  return CViewRuvoStockQueryBase::WindowProc(message, wParam, lParam);
}

BOOL CViewRuvoStockHolding::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // The totals list keeps no selection.
  if (hdr && hdr->idFrom == kTotalsListId && hdr->code == LVN_ITEMCHANGING) {
    *pResult = 1;
    return TRUE;
  }
  if (hdr && hdr->idFrom == IDC_VIEW_REPORT &&
      (hdr->code == XTP_NM_REPORT_HYPERLINK || hdr->code == QOTN_ROW_ACTION)) {
    OnHoldingNotify(hdr->code, reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam));
    *pResult = 1;
    return TRUE;
  }
  if (hdr && hdr->idFrom == kTotalsListId && hdr->code == LVN_ITEMCHANGING) {
    *pResult = 1;
    return TRUE;
  }
  return CViewRuvoStockQueryBase::OnNotify(wParam, lParam, pResult);
}

#undef RUVO_HOLDING_COLUMN
#undef RUVO_HOLDING_GROUP
