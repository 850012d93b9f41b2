// The Hong Kong money movements page's answers: any text parsed with the page's field table
// gives rows of every field, each row refused or read whole with a kind of 0, 1 or 2, and every
// cell and sort key of a read row can be made.
// Libraries: qo_report
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/report/ViewRuvoHKFunds.h"

QO_FUZZ_TARGET(hkfundsrows) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  if (!CTradeViewParser::ParseXml(text, GetHKFundsFieldTable(), rows, nullptr)) {
    QO_FUZZ_CHECK(rows.empty());
    return;
  }
  std::vector<HKFundsSortEntry> entries;
  for (const auto& row : rows) {
    QO_FUZZ_CHECK(row->m_values.size() == 11);
    CRuvoHKFundsRow r;
    if (!ReadHKFundsRow(*row, &r)) continue;
    QO_FUZZ_CHECK(r.nActKind >= 0 && r.nActKind <= 2);
    for (int column = 0; column < CRuvoHKFundsRec::kColumnCount; ++column)
      (void)GetHKFundsCellText(r, column);
    QO_FUZZ_CHECK(!GetHKFundsCellText(r, 6).empty());
    entries.push_back(
        {static_cast<int>(entries.size()), GetHKFundsSortKey(r, 6), GetHKFundsSortKey(r, 1)});
  }
  const std::size_t count = entries.size();
  SortHKFundsEntries(entries, 1);
  QO_FUZZ_CHECK(entries.size() == count);
}
