#include "BrokerPagesStockQuota.h"

#include <initializer_list>
#include <utility>

#include "BrokerForm.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

// Q1 and Q3 the margin and short-sale quotas ("999999": not told), Q2 and Q4 what is used of
// them; S1 and S3 mark a stopped margin purchase or short sale.
struct QuotaRow {
  const char* stock;
  const char* name;
  const char* q1;
  const char* q2;
  const char* q3;
  const char* q4;
  const char* s1;
  const char* s3;
};
const QuotaRow kQuotas[] = {
    {"2330", "台積電", "500000", "120000", "200000", "0", "0", "0"},
    {"2317", "鴻海", "999999", "3000", "80000", "1500", "0", "0"},
    {"2454", "聯發科", "150000", "0", "999999", "0", "1", "0"},
    {"1101", "台泥", "800000", "25000", "60000", "2000", "0", "1"},
};

struct CaveatorRow {
  const char* stock;
  const char* name;
  const char* message;
  const char* kind;
  const char* code;
  const char* amount;
  const char* group;
};
const CaveatorRow kCaveators[] = {
    {"2454", "聯發科", "近期漲幅過大，請注意交易風險", "1", "A", "0", "01"},
    {"2317", "鴻海", "分盤交易，每五分鐘撮合一次", "2", "B", "5000000", "02"},
    {"1101", "台泥", "成交量異常放大", "1", "C", "120000", "01"},
    {"2330", "台積電", "預收款券", "2", "D", "300000", "03"},
};

struct GroupRow {
  const char* group;
  const char* name;
};
const GroupRow kGroups[] = {{"01", "注意股票"}, {"02", "處置股票"}, {"03", "預收款券"}};

// The code of a symbol as typed: the part before its first ".".
std::string CodeOf(const std::string& symbol) { return symbol.substr(0, symbol.find('.')); }

// One answer row: its attributes in order.
void AppendRow(pugi::xml_node data,
               std::initializer_list<std::pair<const char*, const char*>> attrs) {
  pugi::xml_node row = data.append_child("Row");
  for (const auto& [name, value] : attrs) SetAttr(row, name, value);
}

}  // namespace

void AppendStockQuotaRows(const CBrokerForm& form, pugi::xml_node data) {
  const std::string code = CodeOf(form.Get("p0"));
  for (const QuotaRow& q : kQuotas) {
    if (!code.empty() && code != q.stock) continue;
    AppendRow(data, {{"StockID", q.stock},
                     {"StockName", q.name},
                     {"Q1", q.q1},
                     {"Q2", q.q2},
                     {"Q3", q.q3},
                     {"Q4", q.q4},
                     {"S1", q.s1},
                     {"S3", q.s3}});
  }
}

bool IsCaveatorBrokerPage(const std::string& page) {
  return page == "eCaveator.aspx" || page == "eCaveatorGroup.aspx";
}

void AnswerCaveatorPage(const std::string& page, const CBrokerForm& form, pugi::xml_node data) {
  if (page == "eCaveatorGroup.aspx") {
    for (const GroupRow& g : kGroups) AppendRow(data, {{"Group", g.group}, {"Name", g.name}});
    return;
  }
  const std::string code = CodeOf(form.Get("p0"));
  for (const CaveatorRow& c : kCaveators) {
    if (!code.empty() && code != c.stock) continue;
    AppendRow(data, {{"StockID", c.stock},
                     {"StockName", c.name},
                     {"Msg", c.message},
                     {"Kind", c.kind},
                     {"Code", c.code},
                     {"Amt", c.amount},
                     {"Group", c.group}});
  }
}

}  // namespace tsbroker
