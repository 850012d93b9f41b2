// The stock history answers as the trading proxy reads them: any answer text is read (or
// refused) without harm, and every record made of it is whole: its texts end within their
// fields, the fields the pages filter by agree with the row it carries, its quantities agree.
// Libraries: NXProxy2
#include <cstring>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvStockHistory.h"
#include "fuzz/FuzzTarget.h"

namespace {

template <std::size_t N>
bool HisEnds(const char (&field)[N]) {
  return strnlen(field, N) < N;
}

}  // namespace

QO_FUZZ_TARGET(stockhistory) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (ITSResult* result = RebuildStockHistoryResult(NXP_REQ_QUERY_HIS_MATCH2, text)) {
    ITSResultHisMatch2* list = nullptr;
    if (NXPResult_QueryHisMatch2(result, &list, nullptr) && list) {
      for (int i = 0; i < list->GetCount(); ++i) {
        const NXP_QUERYHISMATCH2_REC* r = list->GetAt(i);
        QO_FUZZ_CHECK(r && HisEnds(r->szSymbol) && HisEnds(r->match.szSymbol) &&
                      HisEnds(r->match.szAccount) && HisEnds(r->match.szOrderNo));
        QO_FUZZ_CHECK(r->nTradeType == r->match.nTradeType && r->match.nQty > 0 &&
                      r->match.szOrderNo[0] != '\0');
      }
      list->Release();
    }
    result->Release();
  }
  if (ITSResult* result = RebuildStockHistoryResult(NXP_REQ_QUERY_HIS_ORDER2, text)) {
    ITSResultHisOrder2* list = nullptr;
    if (NXPResult_QueryHisOrder2(result, &list, nullptr) && list) {
      for (int i = 0; i < list->GetCount(); ++i) {
        const NXP_QUERYHISORDER2_REC* r = list->GetAt(i);
        QO_FUZZ_CHECK(r && HisEnds(r->szSymbol) && HisEnds(r->szOrderNo) &&
                      HisEnds(r->order.szStateMsg) && HisEnds(r->order.szCodeMsg));
        QO_FUZZ_CHECK(r->order.nQtyCurrent <= r->order.nQtyOriginal &&
                      r->order.nQtyMatched <= r->order.nQtyCurrent && r->order.nQtyCurrent >= 0);
      }
      list->Release();
    }
    result->Release();
  }
}
