// The Hong Kong history match page's answers: any text parsed with the page's field table gives
// rows of every field, each row refused or read whole with an account kind of 0, 1 or 2, and
// every cell and sort key of a read row can be made through the page's order.
// Libraries: qo_report
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/report/RuvoHKHisMatchRules.h"
#include "qoTrade/Order.h"

QO_FUZZ_TARGET(hkhismatchrows) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  if (!CTradeViewParser::ParseXml(text, GetHKHisMatchFieldTable(), parsed, nullptr)) {
    QO_FUZZ_CHECK(parsed.empty());
    return;
  }
  const HKSideTexts sides = ParseHKSideTexts("X:Transfer,Y");
  std::vector<HKHisMatchRow> rows;
  for (const auto& row : parsed) {
    QO_FUZZ_CHECK(row->m_values.size() == 28);
    HKHisMatchRow r;
    if (!ReadHKHisMatchRow(*row, &r)) continue;
    QO_FUZZ_CHECK(r.actType >= 0 && r.actType <= 2);
    QO_FUZZ_CHECK(r.matchedQty >= 0);
    rows.push_back(std::move(r));
  }
  SortHKHisMatchRows(rows);
  std::vector<HKHisMatchSortEntry> entries;
  COrder order;
  for (const HKHisMatchRow& r : rows) {
    FillHKHisMatchOrder(r, sides, &order);
    for (int column = 0; column < RUVO_HKHISMATCH_COLUMNS; ++column)
      (void)GetHKHisMatchCellText(order, column);
    entries.push_back({static_cast<int>(entries.size()),
                       GetHKHisMatchSortKey(order, RUVO_HKHISMATCH_COL_SIDE),
                       GetHKHisMatchSortKey(order, RUVO_HKHISMATCH_COL_NET)});
  }
  const std::size_t count = entries.size();
  SortHKHisMatchEntries(entries, -1);
  QO_FUZZ_CHECK(entries.size() == count);
}
