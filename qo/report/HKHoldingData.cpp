// The data object of the Hong Kong holding page.

#include "qo/report/HKHoldingData.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/HoldingRequest.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/StockHoldingRules.h"
#include "qo/report/TradeHoldingRec.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"

CHKHoldingData::CHKHoldingData() = default;

CHKHoldingData::~CHKHoldingData() {
  // The quote list goes first because removing it works on the pool, whose keys are cleared next.
  RemoveQuoteList();
  m_pool.ClearPoolStockKey();
  if (m_pAnswer) m_pAnswer->Release();
}

BOOL CHKHoldingData::AddRow(const std::shared_ptr<COrder>& /*order*/) { return FALSE; }

BOOL CHKHoldingData::InitPool() { return m_pool.Init(std::string()); }

void CHKHoldingData::RemoveQuoteList() { RemoveHoldingQuoteList(m_pool, m_nQuoteList); }

BOOL CHKHoldingData::Query() {
  // The old subscription and held request go before the send, so a query that fails leaves the
  // page without them. The previous answer stays until HandleResult replaces it.
  RemoveQuoteList();
  if (m_pPage) m_pPage->ReleaseHeldRequest();
  ITSObject* pObject = DealMgr()->GetTSObject(m_strTSID);
  if (!pObject) return FALSE;
  NXP_QUERY_INFO2 info{};
  // The Hong Kong market's trading date: the trading model's Hong Kong trade type (9) is the one
  // it turns into the Hong Kong date type.
  info.nTDate = HoldingTradeDate(m_strTSID, CDealMgr::ConvertTT2TDateType(NX_TT_FOREIGN));
  info.nKind = m_nRefresh;
  info.nFlag = 0;
  const BOOL ok = SendHoldingRequest(pObject, TRUE, info, m_pAccount, m_pPage);
  // GetTSObject's reference is given back whether or not the request was sent.
  pObject->Release();
  return ok;
}

BOOL CHKHoldingData::HandleResult() {
  ITSResult* pResult = TakeHeldHoldingResult(m_pPage);
  if (!pResult) return FALSE;
  if (m_pAnswer) m_pAnswer->Release();
  // Cleared before the conversion so that a failure cannot leave the released answer behind;
  // BuildRows then returns FALSE on null.
  m_pAnswer = nullptr;
  if (!NXPResult_HKQueryHolding(pResult, &m_pAnswer)) m_pAnswer = nullptr;
  // Other pages are told only after a query with refresh flag 0. The message carries the owner's
  // window, by which CHoldingPageDlg::OnRequery recognises its own announcement and does not query
  // again.
  if (m_pAnswer && m_nRefresh == 0) {
    if (CMgrNX2* pMgr = GetMgrNX())
      pMgr->SignalTradeService(DealMgr()->GetActServiceTSID(), HOLDING_SIGNAL_HK);
    CStockMgr2* pStockMgr = StockMgr();
    if (pStockMgr && pStockMgr->GetSafeHwnd())
      ::PostMessage(pStockMgr->GetSafeHwnd(), QOT_REQUERY,
                    reinterpret_cast<WPARAM>(m_pOwnerWnd ? m_pOwnerWnd->GetSafeHwnd() : nullptr),
                    QOT_REQUERY_HK_HOLDING);
  }
  const BOOL built = BuildRows();
  pResult->Release();
  return built;
}

BOOL CHKHoldingData::BuildRows() {
  // The account is needed as well as the answer, because the import below stamps its ids on each
  // order.
  if (!m_pAnswer || !m_pAccount) return FALSE;
  std::string symbols;
  const auto orders = ReadHoldingOrders(m_pAnswer, "CHKHoldingData: Hong Kong holding", nullptr,
                                        [this](COrder& order, const NXP_HOLDING_RECORD& record) {
                                          if (!order.ImportHKHoldingRec(&record)) return FALSE;
                                          // The selected account's, not the answer's.
                                          order.m_strAccountID = HoldingAccountId(m_pAccount);
                                          order.m_strAccountID2 = HoldingAccount2(m_pAccount);
                                          // Filled only when the import left it empty; the
                                          // settings lookup below goes by this id.
                                          if (order.m_strServiceID.empty())
                                            order.m_strServiceID = m_strTSID;
                                          return TRUE;
                                        });
  for (const std::shared_ptr<COrder>& order : orders) {
    if (CTradeSvcSetting* pSetting = GetTradeSvcSetting(order->m_strServiceID)) {
      pSetting->MatchOrderMarket(order.get(), TRUE);
      // The service's settings name currencies, not exchanges: the row shows its currency's name.
      pSetting->SetOrderCurrencyName(order.get());
    }
    // The comma goes before each symbol but the first, so two orders give "a,b". A symbol is
    // listed even when AddRow refuses the order, as its result is not looked at.
    if (!symbols.empty()) symbols += ',';
    symbols += COrderUtil::ToQuoteSymbol(order->m_strSymbol, order->m_nDealType);
    AddRow(order);
  }
  return FinishHoldingRows(m_pool, m_nQuoteList, m_strSymbols, symbols, m_pGrid);
}

BOOL CHKHoldingReportData::AddRow(const std::shared_ptr<COrder>& order) {
  // The order is tested for null before its figures are prepared. The preparation works on the
  // shared order itself and comes before the grid test, so it happens even without a grid.
  if (!order || !PrepareHKHoldingFigures(*order) || !m_pGrid) return FALSE;
  m_pGrid->AddRecord(new CModeViewHKStockHoldingRec(*order));
  return TRUE;
}

BOOL SetupHKHoldingColumns(CQotReportCtrl* pGrid) {
  std::vector<ReportColumnDef> defs;
  // Column i takes the text id 59520 + i: column 0 has 59520 and is centred like column 1, column
  // 5 has 59525 and is right-aligned.
  for (int i = 0; i < 6; ++i)
    defs.push_back(
        HoldingColumn(i, 59520 + i, 1, i < 2 ? HOLDING_ALIGN_CENTRE : HOLDING_ALIGN_RIGHT));
  return BuildHoldingColumns(pGrid, defs);
}
