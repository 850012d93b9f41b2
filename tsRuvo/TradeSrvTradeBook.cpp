#include "tsRuvo/TradeSrvTradeBook.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvMatchDetail.h"
#include "tsRuvo/TradeSrvMatchRecord.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvPositionRecord.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvText.h"

namespace tsstock {
namespace {

// Every entry goes to a work slot; the later page's extra entries sit at the end.
const TradeSrvAnswerEntry kBookOrderTable[] = {
    {"TDate", 1, -1, 0},         {"TT", 1, -1, 1},          {"StockID", 1, -1, 2},
    {"BS", 1, -1, 3},            {"OT", 1, -1, 4},          {"PriceType", 1, -1, 5},
    {"Price", 1, -1, 6},         {"Qoriginal", 1, -1, 7},   {"OrderNo", 1, -1, 8},
    {"IsPreOrder", 1, -1, 9},    {"Qmatched", 1, -1, 10},   {"Qnext", 1, -1, 11},
    {"CanCancel", 1, -1, 12},    {"CanModify", 1, -1, 13},  {"CreateTime", 1, -1, 14},
    {"State", 1, -1, 15},        {"StateMsg", 1, -1, 16},   {"Code", 1, -1, 17},
    {"CodeMsg", 1, -1, 18},      {"OID", 1, -1, 19},        {"Source", 1, -1, 20},
    {"AID", 1, -1, 21},          {"Qcurrent", 1, -1, 22},   {"PayType", 1, -1, 23},
    {"AvgPrice", 1, -1, 24},     {"UpdateTime", 1, -1, 25}, {"ConfirmTime", 1, -1, 27},
    {"PromoteBroker", 1, -1, 28}, {"Amt", 1, -1, 29},       {"CID", 1, -1, 30},
    {"Cond", 1, -1, 31},         {"CanHigh", 1, -1, 32},    {"RejectFlag", 1, -1, 33},
    {nullptr, 0, -1, -1},
};
constexpr int kBookOrderLaterEntries = 3;

const TradeSrvAnswerEntry kBookDetailTable[] = {
    {"Action", 1, -1, 0},    {"CreateTime", 1, -1, 1}, {"Qcancel", 1, -1, 2},
    {"Qcurrent", 1, -1, 3},  {"ODID", 1, -1, 4},       {"TDate", 1, -1, 5},
    {"TT", 1, -1, 6},        {"StockID", 1, -1, 7},    {"BS", 1, -1, 8},
    {"OT", 1, -1, 9},        {"Price", 1, -1, 10},     {"Qmatched", 1, -1, 11},
    {"OrderNo", 1, -1, 12},  {"MatchTime", 1, -1, 13}, {"Fee", 1, -1, 14},
    {"Tax", 1, -1, 15},      {"OID", 1, -1, 16},       {"OMID", 1, -1, 17},
    {"ConfirmTime", 1, -1, 18}, {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kBookMatchTable[] = {
    {"TDate", 1, -1, 0},     {"TT", 1, -1, 1},         {"StockID", 1, -1, 2},
    {"BS", 1, -1, 3},        {"OT", 1, -1, 4},         {"Price", 1, -1, 5},
    {"Qmatched", 1, -1, 6},  {"OrderNo", 1, -1, 7},    {"MatchTime", 1, -1, 8},
    {"Fee", 1, -1, 9},       {"Tax", 1, -1, 10},       {"AID", 1, -1, 11},
    {"OID", 1, -1, 12},      {"OMID", 1, -1, 13},      {"StockName", 1, -1, 14},
    {"Source", 1, -1, 15},   {"CID", 1, -1, 16},       {"Cond", 1, -1, 17},
    {nullptr, 0, -1, -1},
};
constexpr int kBookMatchLaterEntries = 1;

const TradeSrvAnswerEntry kBookPositionTable[] = {
    {"TT", 1, -1, 0},         {"StockID", 1, -1, 1},    {"StockName", 1, -1, 2},
    {"Qty0Info1", 1, -1, 3},  {"Qty0Info2", 1, -1, 4},  {"Qty0Info3", 1, -1, 5},
    {"Qty0Info4", 1, -1, 6},  {"Qty0Info5", 1, -1, 7},  {"Qty3Info1", 1, -1, 8},
    {"Qty3Info2", 1, -1, 9},  {"Qty3Info3", 1, -1, 10}, {"Qty3Info4", 1, -1, 11},
    {"Qty3Info5", 1, -1, 12}, {"Qty1Info1", 1, -1, 13}, {"Qty1Info2", 1, -1, 14},
    {"Qty1Info3", 1, -1, 15}, {"Qty1Info4", 1, -1, 16}, {"Qty1Info5", 1, -1, 17},
    {"Qty2Info1", 1, -1, 18}, {"Qty2Info2", 1, -1, 19}, {"Qty2Info3", 1, -1, 20},
    {"Qty2Info4", 1, -1, 21}, {"Qty2Info5", 1, -1, 22}, {"Cost", 1, -1, 24},
    {"RefPrice", 1, -1, 25},  {"AMT", 1, -1, 26},       {"AID", 1, -1, 27},
    {nullptr, 0, -1, -1},
};

// The earlier page's tables end before the later page's extra entries.
struct BookTables {
  TradeSrvAnswerEntry orders[std::size(kBookOrderTable) - kBookOrderLaterEntries];
  TradeSrvAnswerEntry matches[std::size(kBookMatchTable) - kBookMatchLaterEntries];
  BookTables() {
    std::copy(std::begin(kBookOrderTable), std::end(kBookOrderTable) - kBookOrderLaterEntries - 1,
              orders);
    orders[std::size(orders) - 1] = {nullptr, 0, -1, -1};
    std::copy(std::begin(kBookMatchTable), std::end(kBookMatchTable) - kBookMatchLaterEntries - 1,
              matches);
    matches[std::size(matches) - 1] = {nullptr, 0, -1, -1};
  }
};
const BookTables& EarlierTables() {
  static const BookTables tables;
  return tables;
}

std::string YesFlagText(const std::string& text) { return text == "Y" || text == "y" ? "1" : "0"; }

// A date-time split into date and six-digit time (and the time with milliseconds on the later
// page); fields stay empty when the text does not split.
void SplitBookTime(CTradeSrvRecordBase& rec, const std::string& text, int dateField,
                   int timeField, int msField, bool withLater) {
  std::string date, time;
  if (!withLater) {
    if (SplitDateTime(text, date, time)) {
      rec.Field(dateField) = date;
      rec.Field(timeField) = time;
    }
    return;
  }
  if (!SplitDateTimeMs(text, date, time)) return;
  rec.Field(dateField) = date;
  rec.Field(timeField) = time.substr(0, 6);
  rec.Field(msField) = time;
}

void AddBookOrder(CTradeSrvResultRecord* rr, CTradeSrvAnswerParser* parser, bool withLater) {
  using R = CTradeSrvOrderRecord;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto order = std::make_unique<R>();
  R& o = *order;
  o.Field(R::AID) = w(21);
  o.Field(R::Kind) = "0";
  o.Field(R::TDate) = w(0);
  o.Field(R::TT) = w(1);
  o.Field(R::StockID) = w(2);
  o.Field(R::BS) = SideToCode(w(3));
  for (int i = 0; i < 5; ++i) o.Field(R::OT + i) = w(4 + i);  // order type .. order number
  o.Field(R::Type) = YesFlagText(w(9));
  o.Field(R::Qmatched) = w(10);
  o.Field(R::Qreduced) = RemainingByState(w(7), w(11), w(22), w(15));
  o.Field(R::Flags) = std::to_string(YesFlagsToBits(w(12), w(13), withLater ? w(32) : ""));
  SplitBookTime(o, w(14), R::CreateDate, R::CreateTime, R::CreateTimeMs, withLater);
  o.Field(R::State) = w(15);
  o.Field(R::StateMsg) = w(16);
  o.Field(R::OID) = w(19);
  o.Field(R::Source) = w(20);
  o.Field(R::CID) = w(30);
  o.Field(R::Code) = w(17);
  o.Field(R::CodeMsg) = w(18);
  o.Field(R::Qcurrent) = w(22);
  // Read wide: a broken answer's quantities must not overflow the difference.
  o.Field(R::Qremain) = SumMinusText(o.Field(R::Qcurrent), std::string(), o.Field(R::Qmatched));
  o.Field(R::PayType) = w(23);
  o.Field(R::AvgPrice) = w(24);
  SplitBookTime(o, w(25), R::UpdateDate, R::UpdateTime, R::UpdateTimeMs, withLater);
  o.Field(R::PromoteBroker) = w(28);
  o.Field(R::Amt) = w(29);
  SplitBookTime(o, w(27), R::ConfirmDate, R::ConfirmTime, R::ConfirmTimeMs, withLater);
  if (withLater) {
    o.Field(R::Cond) = ConditionToCode(w(31));
    o.Field(R::RejectFlag) = w(33);
  }
  o.Field(R::StateFlag) = ClassifyState(o.Field(R::State), withLater ? o.Field(R::RejectFlag) : "N");
  rr->AddRecord(order.release());
}

void AddBookMatch(CTradeSrvResultRecord* rr, CTradeSrvAnswerParser* parser, bool withLater) {
  using R = CTradeSrvMatchRecord;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto match = std::make_unique<R>();
  R& m = *match;
  m.Field(R::AID) = w(11);
  m.Field(R::Kind) = "1";
  m.Field(R::TDate) = w(0);
  m.Field(R::TT) = w(1);
  m.Field(R::StockID) = w(2);
  m.Field(R::StockName) = w(14);
  m.Field(R::BS) = SideToCode(w(3));
  m.Field(R::OT) = w(4);
  m.Field(R::Price) = w(5);
  m.Field(R::Qmatched) = w(6);
  m.Field(R::Amount) = ProductText(w(5), w(6));
  m.Field(R::OrderNo) = w(7);
  m.Field(R::MatchDate) = w(0);
  m.Field(R::MatchTime) = w(8).substr(0, 6);
  m.Field(R::Fee) = w(9);
  m.Field(R::Tax) = w(10);
  m.Field(R::OID) = w(12);
  m.Field(R::OMID) = w(13);
  m.Field(R::Source) = w(15);
  m.Field(R::CID) = w(16);
  if (withLater) {
    m.Field(R::Cond) = ConditionToCode(w(17));
    m.Field(R::MatchTimeMs) = MatchTimeWithMs(w(8));
  }
  rr->AddRecord(match.release());
}

void AddBookPosition(CTradeSrvRequest* request, CTradeSrvResultRecord* rr,
                     CTradeSrvAnswerParser* parser, bool withLater) {
  using R = CTradeSrvPositionRecord;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto position = std::make_unique<R>();
  R& p = *position;
  p.Field(R::Kind) = "2";
  p.Field(R::TT) = w(0);
  p.Field(R::StockID) = w(1);
  p.Field(R::StockName) = w(2);
  p.Field(R::Cost) = w(24);
  p.Field(R::RefPrice) = w(25);
  p.Field(R::AMT) = w(26);
  p.Field(R::AID) = w(27);
  p.Field(R::Unused32) = w(23);
  // Group, the first work slot of its five quantities, and whether the current quantity adds
  // the fifth and takes the fourth (group 2) rather than the reverse.
  struct Group {
    int field, slot;
    bool reversed;
  };
  for (const Group& g : {Group{R::Group0, 3, false}, Group{R::Group3, 8, false},
                         Group{R::Group1, 13, false}, Group{R::Group2, 18, true}}) {
    const std::string q1 = w(g.slot), q2 = w(g.slot + 1), q3 = w(g.slot + 2),
                      q4 = w(g.slot + 3), q5 = w(g.slot + 4);
    p.Field(g.field + R::First) = q1;
    p.Field(g.field + R::Current) = g.reversed ? SumMinusText(q1, q5, q4) : SumMinusText(q1, q4, q5);
    p.Field(g.field + R::Second) = q2;
    p.Field(g.field + R::Fourth) = q4;
    p.Field(g.field + R::Third) = q3;
    p.Field(g.field + R::Fifth) = q5;
  }
  if (withLater) SplitLotQuantities(request, position.get());
  rr->AddRecord(position.release());
}

}  // namespace

int ReadTradeBook(const pugi::xml_node& answer, CTradeSrvResult* result,
                  CTradeSrvRequest* request, bool withLater) {
  CTradeSrvAnswerParser parser(0);
  parser.SetResultBuilder(result);
  const TradeSrvAnswerEntry* orders = withLater ? kBookOrderTable : EarlierTables().orders;
  const TradeSrvAnswerEntry* matches = withLater ? kBookMatchTable : EarlierTables().matches;
  const pugi::xpath_node_set datas = answer.select_nodes("/Result/Data");
  for (const pugi::xpath_node& node : datas) {
    const pugi::xml_node data = node.node();
    switch (std::atoi(GetAttributeTextOr(data, "Type", std::string("-1")).c_str())) {
      case 0:
        parser.SetSort(request, 1, -1);
        parser.ReadRows(data, orders, request, 0, CTradeSrvAnswerParser::ModeRecords,
                        kBookDetailTable);
        break;
      case 1:
        parser.SetSort(request, 1, -1);
        parser.ReadRows(data, matches, request, 1, CTradeSrvAnswerParser::ModeRecords);
        break;
      case 2:
        parser.SetSort(request, 1, 1);
        parser.ReadRows(data, kBookPositionTable, request, 2, CTradeSrvAnswerParser::ModeRecords);
        break;
      default:
        break;
    }
  }
  return 1;
}

int CompareTradeBookRows(int kind, const pugi::xml_node& a, const pugi::xml_node& b) {
  switch (kind) {
    case 0:
      return CompareByCreateTime(a, b);
    case 1:
      return CompareByMatchTime(a, b);
    case 2: {
      const int c = std::strcmp(GetAttributeTextOr(a, "StockID", std::string()).c_str(),
                                GetAttributeTextOr(b, "StockID", std::string()).c_str());
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default:
      return 0;
  }
}

void AddTradeBookRecord(CTradeSrvRequest* request, int kind, CTradeSrvAnswerParser* parser,
                        bool withLater) {
  CTradeSrvResultRecord* rr = ResultRecordOf(parser);
  if (!rr) return;
  switch (kind) {
    case 0:
      AddBookOrder(rr, parser, withLater);
      break;
    case 1:
      AddBookMatch(rr, parser, withLater);
      break;
    case 2:
      AddBookPosition(request, rr, parser, withLater);
      break;
    default:
      break;
  }
}

void AddTradeBookDetail(CTradeSrvAnswerParser* parser) {
  // A row's details are read right after the row: its order record is the newest record. (The
  // row's position in the list names it only while the orders are the first records read.)
  CTradeSrvResultRecord* rr = ResultRecordOf(parser);
  auto* order = rr && !rr->m_records.empty()
                    ? dynamic_cast<CTradeSrvOrderRecord*>(rr->m_records.back())
                    : nullptr;
  if (!order) return;
  auto w = [parser](int slot) { return parser->GetDetailWorkValue(slot); };
  auto detail = std::make_unique<CTradeSrvMatchDetail>();
  std::string action = w(0);
  NormalizeDetailAction(action);
  detail->Text(1) = action;
  std::string date, time;
  if (SplitDateTime(w(1), date, time)) {
    detail->Text(2) = date;
    detail->Text(3) = time;
  }
  for (int n = 4; n <= 19; ++n) detail->Text(n) = w(n - 2);
  std::string confirmDate, confirmTime;
  if (SplitDateTime(w(18), confirmDate, confirmTime)) {
    detail->Text(22) = confirmDate;
    detail->Text(23) = confirmTime;
  }
  order->AddDetail(detail.release());
}

}  // namespace tsstock
