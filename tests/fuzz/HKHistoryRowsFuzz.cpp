// The Hong Kong history order and position adjustment pages' answers: any text parsed with a
// page's field table gives rows of every field, each row refused or read whole, and every cell,
// colour and sort key of a read row can be made; the initial order and the stable sort keep
// every row.
// Libraries: qo_report
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/report/ViewRuvoHKHisOrder.h"
#include "qo/report/ViewRuvoHKPositionAdjustment.h"

QO_FUZZ_TARGET(hkhistoryrows) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  if (!CTradeViewParser::ParseXml(text, GetHKHisOrderFieldTable(), rows, nullptr)) {
    QO_FUZZ_CHECK(rows.empty());
    return;
  }
  std::vector<HKHisOrderRow> orders;
  std::vector<HKFundsSortEntry> entries;
  for (const auto& row : rows) {
    QO_FUZZ_CHECK(row->m_values.size() == 30);
    HKHisOrderRow r;
    if (!ReadHKHisOrderRow(*row, &r)) continue;
    QO_FUZZ_CHECK(r.createDate != 0 || r.createTime == 0);
    COrder order;
    FillOrderFromRow(r, {{"HK", "Hong Kong"}}, &order);
    for (int column = 0; column < CRuvoHKHisOrderRec::kColumnCount; ++column) {
      (void)GetHKHisOrderCellText(r, order, column);
      (void)GetHKHisOrderCellColor(r, column);
    }
    entries.push_back({static_cast<int>(entries.size()), GetHKHisOrderSortKey(r, order, 7),
                       GetHKHisOrderSortKey(r, order, 0)});
    orders.push_back(std::move(r));
  }
  const std::size_t count = orders.size();
  std::sort(orders.begin(), orders.end(), CompareHisOrderRows);
  QO_FUZZ_CHECK(orders.size() == count);
  SortHKHisOrderEntries(entries, -1);
  QO_FUZZ_CHECK(entries.size() == count);

  rows.clear();
  if (!CTradeViewParser::ParseXml(text, GetHKPositionAdjustmentFieldTable(), rows, nullptr)) return;
  for (const auto& row : rows) {
    QO_FUZZ_CHECK(row->m_values.size() == 9);
    HKPositionAdjustmentRow r;
    if (!ReadHKPositionAdjustmentRow(*row, &r)) continue;
    QO_FUZZ_CHECK(r.actType >= 0 && r.actType <= 2);
    for (int column = 0; column < CRuvoHKPositionAdjustmentRec::kColumnCount; ++column)
      (void)GetHKPositionAdjustmentCellText(r, column);
  }
}
