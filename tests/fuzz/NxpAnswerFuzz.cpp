// The trading proxy's records of the connector's answers: any result text is read (or refused)
// without harm, and every row made into a record is whole: its texts end within their fields,
// its sides and quantities make sense, and the trading model takes it (the order imports of a
// record the proxy made never refuse it).
// Libraries: NXProxy2 qoTrade
#include <cstring>
#include <string>

#include "NXProxy2/TradeSrvAnswer.h"
#include "fuzz/FuzzTarget.h"
#include "qoTrade/Order.h"

namespace {

template <std::size_t N>
bool Ends(const char (&field)[N]) {
  return strnlen(field, N) < N;
}

}  // namespace

QO_FUZZ_TARGET(nxpanswer) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const CTradeSrvAnswer answer = ReadTradeSrvAnswer(text);
  if (!answer.read) QO_FUZZ_CHECK(answer.records.empty());
  for (const CTradeSrvAnswerRecord& row : answer.records) {
    NXP_QUERYORDER_RECORD order;
    for (bool hk : {false, true}) {
      if (!(hk ? tsanswer::ReadHKOrderRow(row, &order) : tsanswer::ReadStockOrderRow(row, &order)))
        continue;
      QO_FUZZ_CHECK(Ends(order.szOrderNo) && Ends(order.szAccount) && Ends(order.szStateMsg));
      QO_FUZZ_CHECK(order.nSide == 'B' || order.nSide == 'S');
      QO_FUZZ_CHECK(0 <= order.nQtyMatched && order.nQtyMatched <= order.nQtyCurrent &&
                    order.nQtyCurrent <= order.nQtyOriginal);
      QO_FUZZ_CHECK(order.nQtyRemain >= 0 && order.nQtyCancelled >= 0);
      COrder imported;
      // Taiwan board lots become shares: a count past the int range is the model's to refuse.
      if (order.nQtyOriginal <= 2000000)
        QO_FUZZ_CHECK_MSG(
            hk ? imported.ImportHKQueryResData(&order) : imported.ImportQueryResData(&order), text);
    }
    NXP_QUERYMATCH_RECORD match;
    if (tsanswer::ReadStockMatchRow(row, &match)) {
      QO_FUZZ_CHECK(match.nQty >= 0 && Ends(match.szMatchID));
      COrder imported;
      if (match.nQty > 0 && match.nQty <= 2000000)
        QO_FUZZ_CHECK_MSG(imported.ImportMatchResData(&match), text);
    }
    NXP_HOLDING_RECORD holding;
    if (tsanswer::ReadStockHoldingRow(row, "A1", &holding)) {
      QO_FUZZ_CHECK(holding.nQty >= 0 && holding.nQtySellable == holding.nQty);
      QO_FUZZ_CHECK(Ends(holding.szSymbol));
    }
    NXP_HK_HOLDING entry;
    if (tsanswer::ReadHKHoldingEntry(row, &entry)) {
      QO_FUZZ_CHECK(Ends(entry.szSymbol) && entry.szSymbol[0] != '\0' && Ends(entry.szMarket) &&
                    Ends(entry.szSecurityName) && Ends(entry.szBrokerCode) && Ends(entry.szAccKind));
      for (double q : {entry.dStopQty, entry.dLastQty, entry.dSellableQty, entry.dQty})
        QO_FUZZ_CHECK(q >= 0 && q <= 2147483647.0);
    }
    NXP_ORDER_RESULT result;
    if (tsanswer::ReadStockOrderAnswer(row, &result) && result.nAccepted)
      QO_FUZZ_CHECK(result.szOrderNo[0] != '\0');
  }
}
