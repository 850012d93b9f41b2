// The futures account's history answers as the trading proxy reads them: any answer text is
// read (or refused) without harm; every closed position and withdrawal made of it is whole (its
// texts end within their fields, its sides, kinds and quantities make sense); and a statement
// becomes a report page in which no text of the broker's is markup.
// Libraries: NXProxy2
#include <cstring>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvFutHistory.h"
#include "fuzz/FuzzTarget.h"

namespace {

template <std::size_t N>
bool HistEnds(const char (&field)[N]) {
  return strnlen(field, N) < N;
}

// The page without the tags the page maker writes: none of the broker's text may be a tag.
bool HistOnlyOwnTags(std::string page) {
  for (const char* tag : {"<html><body>", "</body></html>", "<p>", "</p>"})
    for (std::size_t at = page.find(tag); at != std::string::npos; at = page.find(tag))
      page.erase(at, std::strlen(tag));
  return page.find('<') == std::string::npos && page.find('>') == std::string::npos;
}

}  // namespace

QO_FUZZ_TARGET(futhistory) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (ITSResult* result = RebuildFutHistoryResult(NXP_REQ_TFX_QUERY_CLOSED_OI, text)) {
    ITSResultTFXQueryClosedOI* list = nullptr;
    QO_FUZZ_CHECK(NXPResult_TFXQueryClosedOI(result, &list) && list);
    for (int i = 0; list && i < list->GetCount(); ++i) {
      const NXP_TFX_QUERYCLOSEDOI_REC* r = list->GetRecord(i);
      QO_FUZZ_CHECK(r != nullptr);
      QO_FUZZ_CHECK(HistEnds(r->szSymbol) && HistEnds(r->szSymbolName) && HistEnds(r->szSymbol2) &&
                    HistEnds(r->szCurrency) && HistEnds(r->szTransNo));
      QO_FUZZ_CHECK(r->szSymbol[0] != '\0' && (r->nSide == 1 || r->nSide == 2) && r->nQty >= 0);
      QO_FUZZ_CHECK(r->nKind == 5 || r->nKind == 6 || r->nKind == 8 || r->nKind == 10);
      QO_FUZZ_CHECK((r->szSymbol2[0] != '\0') == (r->nKind == 8 || r->nKind == 10));
    }
    if (list) list->Release();
    result->Release();
  }
  if (ITSResult* result = RebuildFutHistoryResult(NXP_REQ_TFX_QUERY_HIS_WITHDRAW, text)) {
    ITSResultTFXQueryHisWithdraw* list = nullptr;
    QO_FUZZ_CHECK(NXPResult_TFXQueryHisWithdraw(result, &list) && list);
    for (int i = 0; list && i < list->GetCount(); ++i) {
      const NXP_TFX_QueryHisWithdraw_REC* r = list->GetRecord(i);
      QO_FUZZ_CHECK(r != nullptr);
      QO_FUZZ_CHECK(HistEnds(r->szAccount) && HistEnds(r->szBankName) && HistEnds(r->szBankAccount) &&
                    HistEnds(r->szStatus) && HistEnds(r->szReference) && HistEnds(r->szCurrency));
    }
    if (list) list->Release();
    result->Release();
  }
  QO_FUZZ_CHECK_MSG(HistOnlyOwnTags(MakeFutReportHtml(text)), text);
}
