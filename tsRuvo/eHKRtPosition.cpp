#include "tsRuvo/eHKRtPosition.h"

#include <pugixml.hpp>

#include <memory>

#include "tsRuvo/HKPositionRecord.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKPosDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

// Mode 1: F0 to F29, with F2 (the quantity) and F8 (the name) written at the row's end.
const TradeSrvAnswerEntry kHKPositionFullTable[] = {
    {"StockID", 1, 0, -1},       {"QtyInfo1", 1, 1, -1},   {"QtyInfo2", 1, 3, -1},
    {"QtyInfo4", 1, 4, -1},      {"QtyInfo3", 1, 5, -1},   {"QtyInfo5", 1, 6, -1},
    {"Currency", 1, 7, -1},      {"TT", 1, 9, -1},         {"StopQty", 1, 10, -1},
    {"ActType", 1, 11, -1},      {"CloseDate", 1, 12, -1}, {"ClosePrice", 1, 13, -1},
    {"QtyReal", 1, 14, -1},      {"QtyLast", 1, 15, -1},   {"QtySold", 1, 16, -1},
    {"QtySellable", 1, 17, -1},  {"Rate", 1, 18, -1},      {"Value", 1, 19, -1},
    {"Cost", 1, 20, -1},         {"Gain", 1, 21, -1},      {"GainRate", 1, 22, -1},
    {"Value_ntd", 1, 23, -1},    {"Cost_ntd", 1, 24, -1},  {"Gain_ntd", 1, 25, -1},
    {"GainRate_ntd", 1, 26, -1}, {"BrokerNo", 1, 27, -1},  {"Market", 1, 28, -1},
    {"ActTypeName", 1, 29, -1},  {"QtyInfo1", 1, -1, 0},   {"QtyInfo2", 1, -1, 1},
    {"QtyInfo3", 1, -1, 2},      {"QtyInfo4", 1, -1, 3},   {"QtyInfo5", 1, -1, 4},
    {"StockName", 1, -1, 5},     {nullptr, 0, -1, -1},
};

// Mode 0: three output columns; the rest only for the position record. Slots 2 and 3 hold
// QtyInfo4 and QtyInfo3, the other way round from mode 1.
const TradeSrvAnswerEntry kHKPositionShortTable[] = {
    {"TT", 1, 0, -1},        {"StockID", 1, 1, -1},     {"StockName", 1, 2, -1},
    {"QtyInfo1", 1, -1, 0},  {"QtyInfo2", 1, -1, 1},    {"QtyInfo4", 1, -1, 2},
    {"QtyInfo3", 1, -1, 3},  {"QtyInfo5", 1, -1, 4},    {"StockName", 1, -1, 5},
    {"Currency", 1, -1, 6},  {"StopQty", 1, -1, 7},     {"ActType", 1, -1, 8},
    {"CloseDate", 1, -1, 9}, {"ClosePrice", 1, -1, 10}, {"QtyReal", 1, -1, 11},
    {"QtyLast", 1, -1, 12},  {"QtySold", 1, -1, 13},    {"QtySellable", 1, -1, 14},
    {"Rate", 1, -1, 15},     {"Value", 1, -1, 16},      {"Cost", 1, -1, 17},
    {"Gain", 1, -1, 18},     {"GainRate", 1, -1, 19},   {"Value_ntd", 1, -1, 20},
    {"Cost_ntd", 1, -1, 21}, {"Gain_ntd", 1, -1, 22},   {"GainRate_ntd", 1, -1, 23},
    {"BrokerNo", 1, -1, 24}, {"Market", 1, -1, 25},     {"ActTypeName", 1, -1, 26},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKRtPosition::AnswerTable() const {
  return m_nMode == 1 ? kHKPositionFullTable : kHKPositionShortTable;
}

int eHKRtPosition::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  const std::string sa = GetAttributeTextOr(a, "StockID", std::string());
  const std::string sb = GetAttributeTextOr(b, "StockID", std::string());
  return sa.compare(sb);
}

int eHKRtPosition::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, AnswerTable(), this, 1);
}

int eHKRtPosition::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  using R = CHKPositionRecord;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  if (m_nMode == 1) {
    parser->SetRecordField(2, SumMinusText(w(0), w(3), w(4)));
    parser->SetRecordField(8, XmlEscape(w(5)));
    CTradeSrvResultRecord* holder = tshk::HKResultRecordOf(parser);
    if (!holder) return 1;
    auto position = std::make_unique<R>();
    for (int column = 0; column <= 29; ++column) position->Field(R::StockID + column) = f(column);
    holder->AddRecord(position.release());
    return 1;
  }
  CTradeSrvResultRecord* holder = tshk::HKResultRecordOf(parser);
  if (!holder) return 1;
  auto position = std::make_unique<R>();
  position->Field(R::StockID) = f(1);
  position->Field(R::StockName) = f(2);
  position->Field(R::TT) = f(0);
  position->Field(R::QtyInfo1) = w(0);
  position->Field(R::QtyInfo2) = w(1);
  position->Field(R::QtyInfo4) = w(2);
  position->Field(R::QtyInfo3) = w(3);
  position->Field(R::QtyInfo5) = w(4);
  position->Field(R::Qty) = SumMinusText(w(0), w(3), w(4));
  position->Field(R::Currency) = w(6);
  for (int slot = 7; slot <= 26; ++slot) position->Field(R::StopQty + slot - 7) = w(slot);
  holder->AddRecord(position.release());
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKRtPositionRequest(int flag, const std::vector<std::string>&) {
  return new eHKRtPosition(flag);
}
const CTradeSrvRequestMakerRegistration g_hkRtPositionMaker("eHKRtPosition.aspx",
                                                            kTradeSrvFirstClass,
                                                            &MakeHKRtPositionRequest);

}  // namespace
