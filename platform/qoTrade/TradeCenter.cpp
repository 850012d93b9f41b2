/*
 * Keeps the order and deal records by query kind, updates them from pushed reports and tells the
 * registered windows. TakeReport converts the symbol to its quote form, looks for the order by
 * symbol and order number, then treats the report as a deal, a cancellation, a refusal or an
 * order, tested in that sequence. Queries get copies, so later reports do not change what a caller
 * holds. Nothing here locks the store, so the calls have to stay on one thread.
 */
#include "qoTrade/TradeCenter.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "win/Wnd.h"

namespace {

constexpr int kMarketKind = 2;  // a record priced at the last trade
constexpr int kDefaultDecimals = 2;

// The decimals of the symbol's prices: the charts turn a record's price into their integer
// prices with them.
int SymbolDecimals(const std::string& symbol) {
  CStockMgr2* pool = StockMgr();
  if (!pool) return kDefaultDecimals;
  if (const CStockKey* key = pool->GetPoolStockKey(symbol)) return key->GetDecimalPt();
  // A key from the pool is only borrowed, while this new one is deleted on return.
  const std::unique_ptr<CStockKey> key(pool->GetNewStockKey(symbol, nullptr, 0, false));
  return key ? key->GetDecimalPt() : kDefaultDecimals;
}

// The record of a report with what both kinds share.
CTradeQueryRecord RecordOf(const COrder& report, const std::string& symbol) {
  CTradeQueryRecord r;
  r.symbol = symbol;
  // A report time of 0 means none was given, so the current time stands in.
  r.tTime = report.m_nReportTime ? report.m_nReportTime : std::time(nullptr);
  r.dPrice = report.m_dPrice;
  r.nDecimals = SymbolDecimals(symbol);
  r.cSide = static_cast<char>(report.m_nSide);
  r.text1 = report.m_strOrderNo;
  r.text2 = report.m_strMatchID;
  return r;
}

// Call this after the volumes are updated. Ordered 10, matched 4 and cancelled 3 gives 7 < 10,
// still working; with 6 cancelled it is 10 < 10, so the status becomes 0.
void SetWorking(CTradeQueryRecord& order) {
  order.nStatus = order.nCancelled + order.nMatched < order.nOrdered ? CTradeCenter::kWorking : 0;
}

}  // namespace

void CTradeCenter::AddNotifyWnd(HWND hWnd) {
  if (hWnd && std::find(m_notify.begin(), m_notify.end(), hWnd) == m_notify.end())
    m_notify.push_back(hWnd);
}

void CTradeCenter::RemoveNotifyWnd(HWND hWnd) {
  m_notify.erase(std::remove(m_notify.begin(), m_notify.end(), hWnd), m_notify.end());
}

int CTradeCenter::GetDealType(CStockKey* pKey) const {
  if (!pKey) return DEAL_STOCK;
  std::string id;
  pKey->GetID(id);
  // Tested before the symbol type, so the suffix wins over it. The size test also keeps size() - 3
  // from wrapping on short ids.
  if (id.size() > 3 && id.compare(id.size() - 3, 3, ".HK") == 0) return DEAL_HK;
  switch (pKey->GetSymbolType()) {
    case 2:
      return DEAL_FUTURE;
    case 3:
      return DEAL_OPTION;
    default:
      return DEAL_STOCK;
  }
}

int CTradeCenter::GetQueryData(std::vector<CTradeQueryRecord*>& out, const std::string&,
                               int nDealType, int nKind, const std::string& symbol) const {
  auto it = m_records.find(nKind);
  if (it == m_records.end()) return 0;
  int n = 0;
  (void)nDealType;
  for (const CTradeQueryRecord& r : it->second) {
    if (r.symbol != symbol) continue;
    out.push_back(new CTradeQueryRecord(r));
    ++n;
  }
  return n;
}

// Sends no notice itself, unlike TakeReport and Clear.
void CTradeCenter::SetQueryRecords(int nKind, std::vector<CTradeQueryRecord> records) {
  m_records[nKind] = std::move(records);
}

BOOL CTradeCenter::TakeReport(const COrder& report) {
  const int flags = report.m_nReportFlags;
  if (report.m_strSymbol.empty() || !(flags & (ACTREP_ORDER | ACTREP_DEAL | ACTREP_CANCEL)))
    return FALSE;
  const std::string symbol = COrderUtil::ToQuoteSymbol(report.m_strSymbol, report.m_nDealType);
  // This reference and the iterator into it stay valid when m_records[kDeals] adds a map entry
  // below, since std::map does not move its elements.
  std::vector<CTradeQueryRecord>& orders = m_records[kOrders];
  auto order = orders.end();
  // Without an order number no order is matched: a deal is stored but counted on no order, and an
  // order report is appended as a new one.
  if (!report.m_strOrderNo.empty())
    order = std::find_if(orders.begin(), orders.end(), [&](const CTradeQueryRecord& r) {
      return r.symbol == symbol && r.text1 == report.m_strOrderNo;
    });
  bool changed = false;
  if (flags & ACTREP_DEAL) {
    if (report.m_nMatchVol <= 0) return FALSE;
    CTradeQueryRecord deal = RecordOf(report, symbol);
    deal.nOrderType = kTypeDeal;
    deal.nOrdered = deal.nMatched = report.m_nMatchVol;
    std::vector<CTradeQueryRecord>& deals = m_records[kDeals];
    // The report channel may tell a fill again after a reconnection.
    const bool known = std::any_of(deals.begin(), deals.end(), [&](const CTradeQueryRecord& r) {
      return r.symbol == symbol && r.text1 == deal.text1 &&
             (deal.text2.empty()
                  ? r.tTime == deal.tTime && r.dPrice == deal.dPrice && r.nMatched == deal.nMatched
                  : r.text2 == deal.text2);
    });
    // Leaving here keeps a repeated fill from being added to the order's nMatched twice.
    if (known) return FALSE;
    deals.push_back(deal);
    if (order != orders.end()) {
      order->nMatched += report.m_nMatchVol;
      SetWorking(*order);
    }
    changed = true;
  } else if (flags & ACTREP_CANCEL) {
    if (order == orders.end()) return FALSE;
    // The cancelled volume is taken as a running total, so reports of 3, 3 and 5 give 5, not 11.
    order->nCancelled = std::max(order->nCancelled, report.m_nCancelVol);
    // No volume means the whole rest was cancelled: ordered 10 and matched 4 gives 6.
    if (report.m_nCancelVol <= 0) order->nCancelled = order->nOrdered - order->nMatched;
    SetWorking(*order);
    changed = true;
  } else if (report.m_nReportStatus == ACTREP_CODE_REFUSED) {
    if (order == orders.end()) return FALSE;
    // Cleared directly, because the volumes of a refused order may still make it look working to
    // SetWorking.
    order->nStatus = 0;
    changed = true;
  } else {
    CTradeQueryRecord r = RecordOf(report, symbol);
    r.nOrderType = kTypeOrder;
    r.nOrdered = report.m_nVolume;
    if (report.m_nPriceType == NX_PT_UP_LIMIT || report.m_nPriceType == NX_PT_DOWN_LIMIT ||
        report.m_nPriceType == NX_PT_FLAT)
      r.nPriceType = report.m_nPriceType;
    if (report.m_nPriceType == NX_PT_MARKET || report.m_nPriceType == NX_PT_MARKET_RANGE)
      r.nOrderKind = kMarketKind;
    if (order != orders.end()) {
      // A repeated or changed order report: its fills and cancellations stay counted.
      r.tTime = order->tTime;
      r.nMatched = order->nMatched;
      r.nCancelled = order->nCancelled;
      // Has to follow the copied volumes: an order changed from 10 to 4 with 4 already matched
      // stops working here.
      SetWorking(r);
      *order = r;
    } else {
      SetWorking(r);
      orders.push_back(r);
    }
    changed = true;
  }
  // The windows handle the notice before this returns and may query at once, so the store must be
  // complete by now.
  if (changed) NotifyChange();
  return changed ? TRUE : FALSE;
}

void CTradeCenter::Clear() {
  bool any = false;
  // Checked before the clear. A kind whose vector is empty does not count, such as one TakeReport
  // made just by looking it up.
  for (const auto& [kind, records] : m_records) any = any || !records.empty();
  m_records.clear();
  if (any) NotifyChange();
}

void CTradeCenter::NotifyChange() const {
  // A window may leave while it handles the notice.
  const std::vector<HWND> targets = m_notify;
  for (HWND hWnd : targets)
    if (::IsWindow(hWnd)) ::SendMessage(hWnd, TRADE_CENTER_NOTICE, 0, 0);
}

// The one centre is made on the first call and shared; callers must not delete it.
CTradeCenter* CDealMgr::GetTradeCenter() {
  static CTradeCenter s_center;
  return &s_center;
}
