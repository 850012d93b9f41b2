#include "tsRuvo/TradeSrvFutDetail.h"

#include <algorithm>

#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"

namespace tsfut {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string NewOrderType(CTradeSrvAnswerParser* parser) {
  const std::string type = parser->GetWorkValue(wType);
  if (!type.empty()) return type;
  const std::string pre = parser->GetWorkValue(wIsPreOrder);
  return (pre == "Y" || pre == "y") ? "1" : "0";
}

std::string BatchRowCode(CTradeSrvAnswerParser* parser) {
  return (!parser->GetRecordField(1).empty() || !parser->GetRecordField(2).empty()) ? "8200" : "0";
}

CFutOrderRecord* OrderAt(CTradeSrvAnswerParser* parser, int index) {
  CTradeSrvResult* result = parser ? parser->GetResultBuilder() : nullptr;
  CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr;
  if (!rr || index < 0 || index >= static_cast<int>(rr->m_records.size())) return nullptr;
  return dynamic_cast<CFutOrderRecord*>(rr->m_records[static_cast<std::size_t>(index)]);
}

void SplitInto(CFutOrderRecord& order, const std::string& text, int dateField, int timeField) {
  std::string date, time;
  if (!SplitDateTime(text, date, time)) return;
  order.Field(dateField) = date;
  order.Field(timeField) = time;
}

void TakeFullOrderRow(CFutOrderRecord& order, CTradeSrvAnswerParser* parser, FullRowRule rule) {
  using R = CFutOrderRecord;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  order.Field(R::CommName) = w(wCommName);
  order.Field(R::CommName2) = w(wCommName2);
  order.Field(R::Qmatched) = w(wQmatched);
  order.Field(R::Qreduced) = rule.reducedByState
                                 ? RemainingByStateSimple(w(wQoriginal), w(wQcurrent), w(wState))
                                 : DifferenceText(w(wQoriginal), w(wQcurrent));
  order.Field(R::ActionFlags) =
      std::to_string(YesFlagsToBits(w(wCanCancel), w(wCanModify), std::string()));
  SplitInto(order, w(wCreateTime), R::CreateDate, R::CreateTime);
  order.Field(R::State) = w(wState);
  order.Field(R::StateMsg) = w(wStateMsg);
  order.Field(R::StateClass) = ClassifyState(order.Field(R::State), "N");
  order.Field(R::Source) = w(wSource);
  order.Field(R::Qcurrent) = w(wQcurrent);
  order.Field(R::Qopen) = DifferenceText(order.Field(R::Qcurrent), order.Field(R::Qmatched));
  order.Field(R::AvgPrice) = w(wAvgPrice);
  SplitInto(order, w(wUpdateTime), R::UpdateDate, R::UpdateTime);
  if (rule.takesOffset) order.Field(R::Offset) = w(wOffset);
  order.Field(R::PriceType) = w(wPriceType);
  order.Field(R::Price) = w(wPrice);
  order.Field(R::Code) = w(wCode);
  order.Field(R::CodeMsg) = w(wCodeMsg);
  order.Field(R::CID) = w(wCID);
}

bool IsSideCode(const std::string& code) {
  return code.size() == 1 && code[0] >= '1' && code[0] <= '6';
}

bool IsContractCount(const std::string& text) {
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), IsDigit))
    return false;
  return std::any_of(text.begin(), text.end(), [](char c) { return c != '0'; });
}

bool IsOrderPrice(const std::string& text, bool spread) {
  if (text.empty()) return true;  // price types other than a limit carry none
  std::size_t i = 0;
  if (spread && text[0] == '-') i = 1;
  std::size_t digits = 0, points = 0;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i]))
      ++digits;
    else if (text[i] == '.' && ++points == 1)
      continue;
    else
      return false;
  }
  return digits > 0 && digits <= 12;
}

void LogRefusedOrder(const char* page, std::size_t index, const std::string& reason) {
  TradeSrvGeneralLog().Write(QOLOG_ERROR, "%s: order %zu refused before sending: bad %s", page,
                             index, reason.c_str());
}

}  // namespace tsfut
