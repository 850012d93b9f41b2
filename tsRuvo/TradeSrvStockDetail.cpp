#include "tsRuvo/TradeSrvStockDetail.h"

#include <pugixml.hpp>

#include <sstream>

#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvText.h"

namespace tsstock {

int CompareByCreateTime(const pugi::xml_node& a, const pugi::xml_node& b) {
  auto key = [](const pugi::xml_node& row, int& date, int& time) {
    std::string d, t;
    date = time = 0;
    if (SplitDateTime(GetAttributeTextOr(row, "CreateTime", std::string()), d, t)) {
      date = std::atoi(d.c_str());
      time = std::atoi(t.c_str());
    }
  };
  int da = 0, ta = 0, db = 0, tb = 0;
  key(a, da, ta);
  key(b, db, tb);
  return CompareDateTimeKeys(da, ta, db, tb);
}

int CompareByMatchTime(const pugi::xml_node& a, const pugi::xml_node& b) {
  auto number = [](const pugi::xml_node& row, const char* name) {
    return std::atoi(GetAttributeTextOr(row, name, std::string()).c_str());
  };
  return CompareDateTimeKeys(number(a, "TDate"), number(a, "MatchTime"), number(b, "TDate"),
                             number(b, "MatchTime"));
}

std::string MatchTimeWithMs(const std::string& time) {
  if (time.size() == 6) return time + ".000";
  if (time.size() == 9) return time.substr(0, 6) + "." + time.substr(6);
  return std::string();
}

std::string NewOrderPreFlag(CTradeSrvAnswerParser* parser) {
  const std::string type = parser->GetWorkValue(wType);
  if (!type.empty()) return type;
  const std::string pre = parser->GetWorkValue(wIsPreOrder);
  return (pre == "Y" || pre == "y") ? "1" : "0";
}

std::string ChangePreFlag(CTradeSrvAnswerParser* parser, int rowIndex) {
  const std::string type = parser->GetWorkValue(wType);
  if (!type.empty()) return type;
  if (const auto* order = RecordAt<CTradeSrvOrderRecord>(parser, rowIndex))
    if (!order->Field(CTradeSrvOrderRecord::Type).empty())
      return order->Field(CTradeSrvOrderRecord::Type);
  return "0";
}

}  // namespace tsstock

namespace tsstock {

namespace {
const TradeSrvAnswerEntry kOrderDetailTable[] = {
    {"Action", 1, -1, 0},   {"CreateTime", 1, -1, 1}, {"Qcancel", 1, -1, 2},
    {"Qcurrent", 1, -1, 3}, {"ODID", 1, -1, 4},       {"TDate", 1, -1, 5},
    {"TT", 1, -1, 6},       {"StockID", 1, -1, 7},    {"BS", 1, -1, 8},
    {"OT", 1, -1, 9},       {"Price", 1, -1, 10},     {"Qmatched", 1, -1, 11},
    {"OrderNo", 1, -1, 12}, {"MatchTime", 1, -1, 13}, {"Fee", 1, -1, 14},
    {"Tax", 1, -1, 15},     {"OID", 1, -1, 16},       {"OMID", 1, -1, 17},
    {"CID", 1, -1, 18},     {"Source", 1, -1, 19},    {"ConfirmTime", 1, -1, 20},
    {nullptr, 0, -1, -1},
};
}  // namespace

const TradeSrvAnswerEntry* OrderDetailTable() { return kOrderDetailTable; }

void WriteOrderDetailFields(CTradeSrvAnswerParser* parser) {
  auto w = [parser](int slot) { return parser->GetDetailWorkValue(slot); };
  std::string action = w(0);
  NormalizeDetailAction(action);
  parser->SetDetailField(0, action);
  std::string date, time;
  if (SplitDateTime(w(1), date, time)) {
    parser->SetDetailField(1, date);
    parser->SetDetailField(2, time);
  }
  parser->SetDetailField(3, w(2));
  parser->SetDetailField(4, w(3));
  parser->SetDetailField(5, w(10));
  parser->SetDetailField(6, w(11));
  parser->SetDetailField(7, w(18));
  parser->SetDetailField(8, w(19));
  date.clear();
  time.clear();
  SplitDateTime(w(20), date, time);
  parser->SetDetailField(9, date);
  parser->SetDetailField(10, time);
}

}  // namespace tsstock

namespace tsstock {

int WriteTextAsRawRecords(const pugi::xml_node& element, CTradeSrvResult* result) {
  if (!result || element.type() != pugi::node_element) return 0;
  std::string text;
  for (pugi::xml_node n = element.first_child(); n;) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != element && !n.next_sibling()) n = n.parent();
    if (!n || n == element) break;
    n = n.next_sibling();
  }
  // A "]]>" inside the text would end the section early and break the result text: split it
  // across two sections, which reads back as the same text.
  std::string safe;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 3)
    safe += text.substr(from, at - from) + "]]]]><![CDATA[>";
  safe += text.substr(from);
  result->SetRawRecords("<Info><Data><![CDATA[" + safe + "]]></Data></Info>");
  return 1;
}

int WriteDataAsRawInfo(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  if (!result) return 0;
  const pugi::xml_node data = resultNode.child("Data");
  if (!data) return 0;
  std::ostringstream text;
  data.print(text, "", pugi::format_raw);
  result->SetRawInfo("<Info>" + text.str() + "</Info>");
  return 1;
}

namespace {

const TradeSrvAnswerEntry kIOrderTable[] = {
    {"IOID", 1, 1, -1},
    {"Date", 1, 2, -1},
    {"Mode", 1, -1, 0},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* IOrderAnswerTable() { return kIOrderTable; }

void WriteIOrderRow(CTradeSrvAnswerParser* parser, int rowIndex, BOOL updateRecord) {
  const std::string mode = parser->GetWorkValue(0);
  parser->SetRecordField(0, mode.empty() ? "0" : mode);
  if (!updateRecord) return;
  using R = CTradeSrvIOrderRecord;
  R* order = RecordAt<R>(parser, rowIndex);
  if (!order) return;
  order->Field(R::Mode) = parser->GetRecordField(0);
  order->Field(R::IOID) = parser->GetRecordField(1);
  order->Field(R::Date) = parser->GetRecordField(2);
}

std::string RowErrorCode(CTradeSrvAnswerParser* parser) {
  return parser->GetRecordField(1).empty() && parser->GetRecordField(2).empty() ? "0" : "8200";
}

}  // namespace tsstock
