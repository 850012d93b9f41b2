#include "tsRuvo/eQueryHisOrder.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kHisOrderTable[] = {
    {"TDate", 1, 0, -1},      {"TT", 1, 1, -1},        {"StockID", 1, 2, -1},
    {"OT", 1, 4, -1},         {"PriceType", 1, 5, -1}, {"Price", 1, 6, -1},
    {"Qoriginal", 1, 7, -1},  {"OrderNo", 1, 8, -1},   {"Qmatched", 1, 9, -1},
    {"Source", 1, 11, -1},    {"StateMsg", 1, 15, -1}, {"MatchPrice", 1, 16, -1},
    {"CodeMsg", 1, 17, -1},   {"Code", 1, 18, -1},     {"PayType", 1, 19, -1},
    {"CreateTime", 1, -1, 0}, {"BS", 1, -1, 1},        {"Qcurrent", 1, -1, 2},
    {"State", 1, -1, 3},      {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kHisOrderDetailedTable[] = {
    {"OID", 1, 0, -1},         {"AID", 1, 1, -1},        {"TDate", 1, 2, -1},
    {"TT", 1, 5, -1},          {"OT", 1, 6, -1},         {"StockID", 1, 8, -1},
    {"Qoriginal", 1, 9, -1},   {"Price", 1, 10, -1},     {"PriceType", 1, 11, -1},
    {"OrderNo", 1, 12, -1},    {"Qmatched", 1, 14, -1},  {"MatchPrice", 1, 15, -1},
    {"Code", 1, 18, -1},       {"CodeMsg", 1, 19, -1},   {"StateMsg", 1, 21, -1},
    {"Source", 1, 22, -1},     {"PayType", 1, 23, -1},   {"StockName", 1, 24, -1},
    {"CID", 1, 27, -1},        {"CreateTime", 1, -1, 0}, {"BS", 1, -1, 1},
    {"Qcurrent", 1, -1, 2},    {"State", 1, -1, 3},      {"UpdateTime", 1, -1, 4},
    {"ConfirmTime", 1, -1, 5}, {"Cond", 1, -1, 6},       {nullptr, 0, -1, -1},
};

// A plain split as two output fields; nothing when it gives nothing, unless always (then empty).
void WriteHisSplit(CTradeSrvAnswerParser* parser, const std::string& text, int dateF, int timeF,
                   bool always) {
  std::string date, time;
  if (!SplitDateTime(text, date, time) && !always) return;
  parser->SetRecordField(dateF, date);
  parser->SetRecordField(timeF, time);
}

}  // namespace

const TradeSrvAnswerEntry* eQueryHisOrder::AnswerTable() const {
  return m_bWithDetails ? kHisOrderDetailedTable : kHisOrderTable;
}

int eQueryHisOrder::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareByCreateTime(a, b);
}

int eQueryHisOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, AnswerTable(), this,
                             m_bWithDetails ? OrderDetailTable() : nullptr, this, FALSE);
}

int eQueryHisOrder::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  if (!m_bWithDetails) {
    WriteHisSplit(parser, w(0), 12, 13, false);
    parser->SetRecordField(3, SideToCode(w(1)));
    parser->SetRecordField(14, ClassifyState(w(3), "N"));
    parser->SetRecordField(10, RemainingByStateSimple(f(7), w(2), w(3)));
    return 1;
  }
  WriteHisSplit(parser, w(0), 3, 4, false);
  parser->SetRecordField(7, SideToCode(w(1)));
  parser->SetRecordField(20, ClassifyState(w(3), "N"));
  parser->SetRecordField(13, RemainingByStateSimple(f(9), w(2), w(3)));
  WriteHisSplit(parser, w(4), 25, 26, false);
  WriteHisSplit(parser, w(5), 16, 17, true);
  parser->SetRecordField(28, ConditionToCode(w(6)));
  return 1;
}

int eQueryHisOrder::OnSubrowEnd(const pugi::xml_node&, int, int, int,
                                CTradeSrvAnswerParser* parser) {
  WriteOrderDetailFields(parser);
  return 1;
}

namespace {

// Command 8 reads the short form, 32 and 33 the form with details.
CTradeSrvRequest* MakeHisOrderRequest(int, const std::vector<std::string>&) {
  return new eQueryHisOrder(8);
}
CTradeSrvRequest* MakeHisOrderDetailedRequest(int, const std::vector<std::string>&) {
  return new eQueryHisOrder(32);
}
const CTradeSrvRequestMakerRegistration g_hisOrderMaker("eQueryHisOrder.aspx", kTradeSrvFirstClass,
                                                        &MakeHisOrderRequest);
const CTradeSrvRequestMakerRegistration g_hisOrderDetailedMaker("eQueryHisOrder.aspx",
                                                                kTradeSrvSecondClass,
                                                                &MakeHisOrderDetailedRequest);

}  // namespace
