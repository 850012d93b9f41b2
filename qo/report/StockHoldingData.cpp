// The data objects of the stock holding page: query, answer, rows, columns and orders.

#include "qo/report/StockHoldingData.h"

#include <cstring>
#include <ctime>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/TradePaneOpen.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/HKHoldingData.h"
#include "qo/report/HoldingRequest.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/StockHoldingRules.h"
#include "qo/report/TradeHoldingRec.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeLog.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecord.h"

namespace {

// The trade-pane positions the holding pages open their orders at.
constexpr int kHoldingTradePanePos1 = 1;
constexpr int kHoldingTradePanePos2 = -1;

}  // namespace

// ---- The base ----

CStockHoldingData::CStockHoldingData() = default;

CStockHoldingData::~CStockHoldingData() {
  RemoveQuoteList();
  m_pool.ClearPoolStockKey();
  if (m_pStockAnswer) m_pStockAnswer->Release();
  if (m_pHKAnswer) m_pHKAnswer->Release();
}

int CStockHoldingData::ShowDetailColumns(int /*nFlag*/) { return 0; }

BOOL CStockHoldingData::AddRow(const std::shared_ptr<COrder>& /*order*/) { return FALSE; }

BOOL CStockHoldingData::SetupColumns() { return FALSE; }

BOOL CStockHoldingData::InitPool() { return m_pool.Init(std::string()); }

void CStockHoldingData::RemoveQuoteList() { RemoveHoldingQuoteList(m_pool, m_nQuoteList); }

BOOL CStockHoldingData::Query() {
  RemoveQuoteList();
  if (m_pPage) m_pPage->ReleaseHeldRequest();
  ITSObject* pObject = DealMgr()->GetTSObject();
  if (!pObject) return FALSE;
  NXP_QUERY_INFO2 info{};
  info.nTDate = HoldingTradeDate(DealMgr()->GetActServiceTSID(), CDealMgr::ConvertTT2TDateType(0));
  info.nKind = m_nRefresh;
  info.nFlag = 0;
  const BOOL hk = m_pAccount && m_pAccount->nAccType == QOV_ACC_HK;
  const BOOL ok = SendHoldingRequest(pObject, hk, info, m_pAccount, m_pPage);
  pObject->Release();
  return ok;
}

BOOL CStockHoldingData::HandleResult() {
  ITSResult* pResult = TakeHeldHoldingResult(m_pPage);
  if (!pResult) return FALSE;
  if (!m_pAccount) {
    pResult->Release();
    return FALSE;
  }
  const std::string tsid = DealMgr()->GetActServiceTSID();
  const bool hk = m_pAccount->nAccType == QOV_ACC_HK;
  ITSResultRecords*& answer = hk ? m_pHKAnswer : m_pStockAnswer;
  if (answer) answer->Release();
  answer = nullptr;
  const int parsed =
      hk ? NXPResult_HKQueryHolding(pResult, &answer) : NXPResult_QueryHolding(pResult, &answer);
  if (!parsed || !answer) {
    answer = nullptr;
    pResult->Release();
    return FALSE;
  }
  if (m_nRefresh == 0) {
    if (CMgrNX2* pMgr = GetMgrNX())
      pMgr->SignalTradeService(tsid, hk ? HOLDING_SIGNAL_HK : HOLDING_SIGNAL_STOCK);
    // The other pages refresh on it; stock pages listen to this code, Hong Kong pages do not.
    CStockMgr2* pStockMgr = StockMgr();
    if (pStockMgr && pStockMgr->GetSafeHwnd())
      ::PostMessage(pStockMgr->GetSafeHwnd(), QOT_REQUERY,
                    reinterpret_cast<WPARAM>(m_pOwnerWnd ? m_pOwnerWnd->GetSafeHwnd() : nullptr),
                    QOT_REQUERY_STOCK_HOLDING);
  }
  const BOOL built = hk ? BuildHKRows() : BuildStockRows();
  pResult->Release();
  return built;
}

std::shared_ptr<COrder> CStockHoldingData::NewHoldingOrder() const {
  auto order = std::make_shared<COrder>();
  order->m_strAccountID = HoldingAccountId(m_pAccount);
  order->m_strAccountID2 = HoldingAccount2(m_pAccount);
  if (order->m_strServiceID.empty()) order->m_strServiceID = DealMgr()->GetActServiceTSID();
  return order;
}

BOOL CStockHoldingData::BuildStockRows() {
  if (!m_pAccount || m_pAccount->nAccType == QOV_ACC_HK || !m_pStockAnswer) return FALSE;
  std::string symbols;
  const auto orders = ReadHoldingOrders(
      m_pStockAnswer, "CStockHoldingData: stock holding", [this] { return NewHoldingOrder(); },
      [](COrder& order, const NXP_HOLDING_RECORD& record) {
        // The import keeps the account of the selection, not the answer's.
        const std::string account = order.m_strAccountID, account2 = order.m_strAccountID2;
        if (!order.ImportStockHoldingRec(&record)) return FALSE;
        order.m_strAccountID = account;
        order.m_strAccountID2 = account2;
        return TRUE;
      });
  for (const std::shared_ptr<COrder>& order : orders) {
    if (!IsHoldingOfView(m_nView, *order)) continue;
    if (!symbols.empty()) symbols += ',';
    symbols += COrderUtil::ToQuoteSymbol(order->m_strSymbol, order->m_nDealType);
    order->m_nExtra = DealMgr()->CanHedge(order->m_strSymbol, nullptr, m_pAccount, 0);
    AddRow(order);
  }
  return FinishHoldingRows(m_pool, m_nQuoteList, m_strSymbols, symbols, m_pGrid);
}

BOOL CStockHoldingData::BuildHKRows() {
  if (!m_pAccount || m_pAccount->nAccType != QOV_ACC_HK || !m_pHKAnswer) return FALSE;
  std::string symbols;
  const auto orders = ReadHoldingOrders(
      m_pHKAnswer, "CStockHoldingData: Hong Kong holding", [this] { return NewHoldingOrder(); },
      [](COrder& order, const NXP_HOLDING_RECORD& record) {
        const std::string account = order.m_strAccountID, account2 = order.m_strAccountID2;
        if (!ImportHKHoldingForView(order, record)) return FALSE;
        order.m_strAccountID = account;
        order.m_strAccountID2 = account2;
        return TRUE;
      });
  for (const std::shared_ptr<COrder>& order : orders) {
    if (CTradeSvcSetting* pSetting = GetTradeSvcSetting(order->m_strServiceID)) {
      if (order->m_nDealType == DEAL_HK)
        pSetting->FillOrderFromMarkets(order.get(), FALSE, TRUE);
      else
        pSetting->MatchOrderMarket(order.get(), FALSE);
      // The service's settings name currencies, not exchanges: the row shows its currency's name.
      pSetting->SetOrderCurrencyName(order.get());
    }
    if (!symbols.empty()) symbols += ',';
    symbols += COrderUtil::ToQuoteSymbol(order->m_strSymbol, order->m_nDealType);
    AddRow(order);
  }
  return FinishHoldingRows(m_pool, m_nQuoteList, m_strSymbols, symbols, m_pGrid);
}

BOOL CStockHoldingData::AddRecordOf(CXTPReportRecord* pRecord) {
  if (!pRecord) return FALSE;
  if (!m_pGrid) {
    delete pRecord;
    return FALSE;
  }
  m_pGrid->AddRecord(pRecord);
  return TRUE;
}

int CStockHoldingData::ShowColumns(const std::vector<int>& compact, int nFlag) {
  if (!m_pGrid) return 0;
  CXTPReportColumns* pColumns = m_pGrid->GetColumns();
  if (!pColumns || pColumns->GetCount() == 0) return 0;
  for (int i = 0; i < pColumns->GetCount(); ++i) {
    CXTPReportColumn* pColumn = pColumns->GetAt(i);
    if (!pColumn) continue;
    bool visible = nFlag != 0;
    if (!visible)
      for (int item : compact) visible = visible || pColumn->GetItemIndex() == item;
    pColumn->SetVisible(visible);
  }
  m_pGrid->Populate();
  m_pGrid->FitColumns(TRUE, -1, 10);
  return 1;
}

BOOL CStockHoldingData::OpenOrder(int nColumn, const COrder* pOrder) {
  if (!pOrder || !m_pOwnerWnd) return FALSE;
  CXTPDockingPaneManager* pManager = GetHoldingTradePaneManager(m_pOwnerWnd);
  if (!pManager) return FALSE;
  COrder copy(*pOrder);
  HOLDING_ORDER_PRICES prices;
  if (CStockKey* pKey =
          m_pool.GetPoolStockKey(COrderUtil::ToQuoteSymbol(copy.m_strSymbol, copy.m_nDealType))) {
    pKey->UpdateQuote();
    prices.bHasKey = TRUE;
    prices.dSellPrice = COrderUtil::GetFitPrice(pKey, NX_SIDE_SELL);
    prices.dBuyPrice = COrderUtil::GetFitPrice(pKey, NX_SIDE_BUY);
  }
  const int canHedge = m_nView == HOLDING_VIEW_TT3
                           ? DealMgr()->CanHedge(copy.m_strSymbol, nullptr, m_pAccount, 0)
                           : 0;
  ApplyHoldingOrderRule(m_nView, nColumn, canHedge, prices, copy);
  // The pane copies the order it is handed.
  return OpenTradePaneWithOrder(pManager, QOM_TRADE_PANE_ORDER_COMMAND, &copy,
                                kHoldingTradePanePos1, kHoldingTradePanePos2);
}

CXTPDockingPaneManager* GetHoldingTradePaneManager(CWnd* pOwner) {
  return pOwner ? GetOwnerDockPaneManager(pOwner) : nullptr;
}

// ---- View 1: by credit kind ----

BOOL CStockHoldingTT3Data::SetupColumns() {
  std::vector<ReportColumnDef> defs{HoldingColumn(0, 59500, 1, HOLDING_ALIGN_CENTRE)};
  static constexpr UINT kGroup[6] = {59510, 59511, 59512, 59513, 59514, 59506};
  static constexpr UINT kLastGroup[6] = {59510, 59511, 59512, 59513, 59514, 59507};
  for (int group = 0; group < 3; ++group)
    for (int i = 0; i < 6; ++i)
      defs.push_back(HoldingColumn(1 + group * 6 + i, group == 2 ? kLastGroup[i] : kGroup[i], 0,
                                   HOLDING_ALIGN_RIGHT));
  // The grouped header (captions 59501 to 59503 over the credit kinds) is the account views'
  // tree header, which is not available here: the columns stand under a plain header.
  TradeLog().Write(QOLOG_TRACE, "CStockHoldingTT3Data: the grouped header is not available\n");
  return BuildHoldingColumns(m_pGrid, defs);
}

int CStockHoldingTT3Data::ShowDetailColumns(int nFlag) {
  return ShowColumns({0, 1, 6, 7, 12, 13, 18}, nFlag);
}

BOOL CStockHoldingTT3Data::AddRow(const std::shared_ptr<COrder>& order) {
  if (!order || !AcceptsHoldingRow(HOLDING_VIEW_TT3, *order)) return FALSE;
  auto copy = std::make_shared<COrder>(*order);
  CXTPReportRecord* pRecord = nullptr;
  try {
    pRecord = new CModeViewStockHoldingTT3Rec(*copy);
  } catch (const boost::bad_get&) {
    TradeLog().Write(QOLOG_ERROR,
                     "CStockHoldingTT3Data::AddRow: a holding without its link switch\n");
    return FALSE;
  }
  return AddRecordOf(pRecord);
}

// ---- View 2: odd lots ----

BOOL CStockHoldingTT1Data::SetupColumns() {
  return BuildHoldingColumns(m_pGrid, {HoldingColumn(0, 59500, 1, HOLDING_ALIGN_CENTRE),
                                       HoldingColumn(1, 59510, 1, HOLDING_ALIGN_RIGHT),
                                       HoldingColumn(2, 59506, 1, HOLDING_ALIGN_RIGHT)});
}

BOOL CStockHoldingTT1Data::AddRow(const std::shared_ptr<COrder>& order) {
  if (!order || !AcceptsHoldingRow(HOLDING_VIEW_TT1, *order)) return FALSE;
  auto copy = std::make_shared<COrder>(*order);
  return AddRecordOf(new CModeViewStockHoldingTT1Rec(*copy));
}

// ---- View 3: trade type 9 ----

BOOL CStockHoldingTT9Data::SetupColumns() {
  std::vector<ReportColumnDef> defs{HoldingColumn(0, 59500, 1, HOLDING_ALIGN_CENTRE)};
  for (int i = 0; i < 6; ++i)
    defs.push_back(HoldingColumn(1 + i, i < 5 ? 59510 + i : 59506, 0, HOLDING_ALIGN_RIGHT));
  return BuildHoldingColumns(m_pGrid, defs);
}

int CStockHoldingTT9Data::ShowDetailColumns(int nFlag) { return ShowColumns({0, 1, 6}, nFlag); }

BOOL CStockHoldingTT9Data::AddRow(const std::shared_ptr<COrder>& order) {
  if (!order) return FALSE;
  auto copy = std::make_shared<COrder>(*order);
  return AddRecordOf(new CModeViewStockHoldingTT9Rec(*copy));
}

// ---- View 4: Hong Kong ----

BOOL CStockHoldingHKData::SetupColumns() { return SetupHKHoldingColumns(m_pGrid); }

int CStockHoldingHKData::ShowDetailColumns(int nFlag) { return ShowColumns({1, 2, 3, 4}, nFlag); }

BOOL CStockHoldingHKData::AddRow(const std::shared_ptr<COrder>& order) {
  if (!order) return FALSE;
  auto copy = std::make_shared<COrder>(*order);
  return AddRecordOf(new CModeViewHKStockHoldingRec(*copy));
}

std::shared_ptr<CStockHoldingData> MakeStockHoldingData(int nView) {
  switch (nView) {
    case HOLDING_VIEW_TT3:
      return std::make_shared<CStockHoldingTT3Data>();
    case HOLDING_VIEW_TT1:
      return std::make_shared<CStockHoldingTT1Data>();
    case HOLDING_VIEW_TT9:
      return std::make_shared<CStockHoldingTT9Data>();
    case HOLDING_VIEW_HK:
      return std::make_shared<CStockHoldingHKData>();
    default:
      return nullptr;
  }
}
