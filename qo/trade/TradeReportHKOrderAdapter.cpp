// The Hong Kong order grid adapter of the trade report pane.

#include "qo/trade/TradeReportHKOrderAdapter.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeQuickQueryRec.h"
#include "qo/trade/TradeReportPaneImpl.h"
#include "qoTrade/OrderUtil.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

const NXP_QUERYORDER_RECORD_HK* HKOrder(const void* p) {
  return static_cast<const NXP_QUERYORDER_RECORD_HK*>(p);
}

// The broker's working orders (they may still be cancelled) stand first.
bool IsListedFirst(const NXP_QUERYORDER_RECORD_HK& r) { return r.nState == 10 || r.nState == 30; }

int64_t TimeOf(const NXP_QUERYORDER_RECORD_HK& r) {
  return static_cast<int64_t>(COrderUtil::ConvertTime(r.nCreateDate, r.nCreateTime));
}

}  // namespace

CHKOrderGridAdapter::CHKOrderGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
    : CTradeReportListAdapter(pGrid, pImpl, kAdapterHK, FALSE) {}

int CHKOrderGridAdapter::MakeRequest(ITSObject* pObject, ITSRequest** ppRequest, BYTE bFlag) {
  NXP_QUERY_INFO info{};
  info.nTDate = MVGetServerDate();
  info.nTradeType = 99;
  info.nFlag = bFlag;
  return NXPRequest_HKQueryMergeOrder(pObject, ppRequest, &info);
}

int CHKOrderGridAdapter::ReadResult(ITSResult* pResult, ITSResultRecords** ppRecords) {
  return NXPResult_HKQueryMergeOrder(pResult, ppRecords);
}

BOOL CHKOrderGridAdapter::ImportRecord(COrder& order, const void* pRecord) const {
  return order.ImportHKQueryResData(HKOrder(pRecord));
}

CXTPReportRecord* CHKOrderGridAdapter::NewRowObject(HWND hPane, CWnd*, COrder* pOrder) const {
  return new CQuickOverseasAuthQuery(pOrder, hPane, 1);
}

std::size_t CHKOrderGridAdapter::InsertPlaceOf(int nRecord) const {
  const auto* pNew = HKOrder(m_pResult->GetRecord(nRecord));
  std::vector<std::pair<bool, int64_t>> list;
  list.reserve(m_rows.size());
  for (const Entry& entry : m_rows) {
    const auto* p = HKOrder(RecordOf(entry));
    list.emplace_back(p && IsListedFirst(*p), p ? TimeOf(*p) : 0);
  }
  return FindHKInsertPlace(list, IsListedFirst(*pNew), TimeOf(*pNew));
}

bool CHKOrderGridAdapter::IsCancellable(const void* pRecord) const {
  return (HKOrder(pRecord)->nActions & 1) != 0;
}

int CHKOrderGridAdapter::SideCodeOf(const void* pRecord) const {
  const int side = HKOrder(pRecord)->nSide;
  return side == NX_SIDE_BUY ? 1 : side == NX_SIDE_SELL ? 2 : 0;
}

// The proxy serves no single Hong Kong order: a pushed one asks for the list again.
BOOL CHKOrderGridAdapter::ApplyOrderNotice(const void* pNotice) {
  return pNotice ? StartQuery(1) : FALSE;
}

BOOL CHKOrderGridAdapter::ApplyOrdersNotice(const void* pNotice) {
  return pNotice ? StartQuery(1) : FALSE;
}
