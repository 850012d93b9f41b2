#include "BrokerPagesStockHistory.h"

#include <utility>

#include "BrokerForm.h"
#include "BrokerPagesHKFunds.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

struct StockHisSeed {
  int daysBack;
  const char* time;
  const char* stock;
  const char* name;
  const char* side;
  const char* price;
  long ordered;
  const char* state;
  const char* code;
  const char* codeMsg;
};

// A limit buy above the day's limit, refused by the exchange two days back.
const StockHisSeed kStockHisSeeds[] = {
    {2, "091502000", "2317", "2317", "B", "250.00", 2, "90", "E201", "price out of range"},
};

}  // namespace

void AppendStockHistoryOrders(const CBrokerForm& form, const std::vector<std::string>& accounts,
                              pugi::xml_node data) {
  const std::string from = form.Get("p0"), to = form.Get("p1");
  if (from.empty() || to.empty()) return;
  const std::string today = BrokerToday();
  int n = 0;
  for (const std::string& account : accounts) {
    for (const StockHisSeed& s : kStockHisSeeds) {
      const std::string day = HKFundsDateAfter(today, -s.daysBack);
      const std::string no = "R" + std::to_string(9001 + n++);
      if (day < from || day > to) continue;
      pugi::xml_node row = data.append_child("Row");
      const std::string stamp = day + " " + s.time;
      const std::string ordered = std::to_string(s.ordered);
      const std::pair<const char*, std::string> fields[] = {{"OrderNo", no},
                                                            {"TDate", day},
                                                            {"OID", "HIS-" + no},
                                                            {"AID", account},
                                                            {"CreateTime", stamp},
                                                            {"UpdateTime", stamp},
                                                            {"ConfirmTime", ""},
                                                            {"TT", "0"},
                                                            {"OT", "0"},
                                                            {"BS", s.side},
                                                            {"StockID", s.stock},
                                                            {"StockName", s.name},
                                                            {"Qoriginal", ordered},
                                                            {"Price", s.price},
                                                            {"PriceType", "0"},
                                                            {"Qcurrent", ordered},
                                                            {"Qmatched", "0"},
                                                            {"MatchPrice", "0"},
                                                            {"Code", s.code},
                                                            {"CodeMsg", s.codeMsg},
                                                            {"State", s.state},
                                                            {"StateMsg", "Failed"},
                                                            {"RejectFlag", "Y"},
                                                            {"Source", "API"},
                                                            {"PayType", ""},
                                                            {"CID", ""},
                                                            {"Cond", ""}};
      for (const auto& [name, value] : fields) SetAttr(row, name, value);
    }
  }
}

}  // namespace tsbroker
