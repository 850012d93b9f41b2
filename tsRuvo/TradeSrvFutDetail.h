#pragma once
// What the futures and options order pages share: the work slots and rows of their answer
// tables, the pre-order flag of an answer row, the check of an order's side, price and
// quantity before its form is built, and the completion of a futures order record from the
// answer row of its position.

#include <array>
#include <cstddef>
#include <iterator>
#include <string>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvParseSink.h"

namespace tsfut {

// Work slots of the new-order and batch pages' answer rows (efOrder, efMultiOrder,
// efMultiCancelOrder up to wStateMsg).
enum OrderWork : int {
  wType = 0,
  wMode,
  wIsPreOrder,
  wUpdateTime,
  wProductType,
  wCommID,
  wCommName,
  wBS,
  wCommID2,
  wCommName2,
  wBS2,
  wPriceType,
  wPrice,
  wCreateTime,
  wCond,
  wOffset,
  wQoriginal,
  wQcurrent,
  wQmatched,
  wConfirmTime,
  wCode,
  wCodeMsg,
  wCanCancel,
  wCanModify,
  wSource,
  wOrgID,
  wAvgPrice,
  wState,
  wStateMsg,
  wCID,  // efOrder and efMultiOrder
};

// The batch cancellation reads two more in place of the CID.
enum CancelWork : int {
  cODID = wCID,
  cCID,
};

// The order's state in an answer row, "Type" to "StateMsg", shared by the three pages.
inline constexpr TradeSrvAnswerEntry kOrderStateRows[] = {
    {"Type", 1, -1, wType},
    {"Mode", 1, -1, wMode},
    {"IsPreOrder", 1, -1, wIsPreOrder},
    {"UpdateTime", 1, -1, wUpdateTime},
    {"ProductType", 1, -1, wProductType},
    {"CommID", 1, -1, wCommID},
    {"CommName", 1, -1, wCommName},
    {"BS", 1, -1, wBS},
    {"CommID2", 1, -1, wCommID2},
    {"CommName2", 1, -1, wCommName2},
    {"BS2", 1, -1, wBS2},
    {"PriceType", 1, -1, wPriceType},
    {"Price", 1, -1, wPrice},
    {"CreateTime", 1, -1, wCreateTime},
    {"Cond", 1, -1, wCond},
    {"Offset", 1, -1, wOffset},
    {"Qoriginal", 1, -1, wQoriginal},
    {"Qcurrent", 1, -1, wQcurrent},
    {"Qmatched", 1, -1, wQmatched},
    {"ConfirmTime", 1, -1, wConfirmTime},
    {"Code", 1, -1, wCode},
    {"CodeMsg", 1, -1, wCodeMsg},
    {"CanCancel", 1, -1, wCanCancel},
    {"CanModify", 1, -1, wCanModify},
    {"Source", 1, -1, wSource},
    {"OrgID", 1, -1, wOrgID},
    {"AvgPrice", 1, -1, wAvgPrice},
    {"State", 1, -1, wState},
    {"StateMsg", 1, -1, wStateMsg},
};
// Keys of one order's row (efOrder): F1 to F3.
inline constexpr TradeSrvAnswerEntry kOrderKeyRows[] = {
    {"OrderNo", 1, 1, -1},
    {"TDate", 1, 2, -1},
    {"OID", 1, 3, -1},
};
// Keys of a batch row: the row's error in F1 and F2, the order's keys in F4 to F6.
inline constexpr TradeSrvAnswerEntry kBatchKeyRows[] = {
    {"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1},
    {"TDate", 1, 5, -1},   {"OID", 1, 6, -1},
};
inline constexpr TradeSrvAnswerEntry kNewOrderLastRows[] = {
    {"CID", 1, -1, wCID},
};
inline constexpr TradeSrvAnswerEntry kCancelLastRows[] = {
    {"ODID", 1, -1, cODID},
    {"CID", 1, -1, cCID},
};

// A page's answer table: its keys, the order's state, its last rows and the end mark.
template <std::size_t Keys, std::size_t Last>
constexpr std::array<TradeSrvAnswerEntry, Keys + std::size(kOrderStateRows) + Last + 1>
OrderAnswerTable(const TradeSrvAnswerEntry (&keys)[Keys], const TradeSrvAnswerEntry (&last)[Last]) {
  std::array<TradeSrvAnswerEntry, Keys + std::size(kOrderStateRows) + Last + 1> table{};
  std::size_t n = 0;
  for (const TradeSrvAnswerEntry& e : keys) table[n++] = e;
  for (const TradeSrvAnswerEntry& e : kOrderStateRows) table[n++] = e;
  for (const TradeSrvAnswerEntry& e : last) table[n++] = e;
  table[n] = {nullptr, 0, -1, -1};
  return table;
}

// "Type" of the row, else "1" when "IsPreOrder" is "Y" in any case, else "0".
std::string NewOrderType(CTradeSrvAnswerParser* parser);
// "8200" when the batch row carries an error (F1 or F2), else "0".
std::string BatchRowCode(CTradeSrvAnswerParser* parser);

// The futures order record at the row's position in the caller's result record, or null.
CFutOrderRecord* OrderAt(CTradeSrvAnswerParser* parser, int index);
// Date and time fields of the record from a "yyyymmdd hhmmss" text; left as they were when the
// text does not split.
void SplitInto(CFutOrderRecord& order, const std::string& text, int dateField, int timeField);

// What a whole answer row (mode 1) of a new order gives its record, told apart by page: the
// single order takes the reduced quantity by the state rule and its open or close mark, a batch
// order the plain difference and no mark.
struct FullRowRule {
  bool reducedByState;
  bool takesOffset;
};
void TakeFullOrderRow(CFutOrderRecord& order, CTradeSrvAnswerParser* parser, FullRowRule rule);

// The checks of an order's values before its form is built: a side code 1 to 6 (the second leg's
// too when it has one), a whole positive number of contracts of at most nine digits, and a price
// that is empty or a decimal number (negative only for a spread, whose price is a difference).
bool IsSideCode(const std::string& code);
bool IsContractCount(const std::string& text);
bool IsOrderPrice(const std::string& text, bool spread);
// A new order laid out as F (FutOrder, FutBatchOrder, FutMITOrder); the reason it is refused,
// or empty.
template <tsparam::FieldName F>
std::string CheckNewOrder(const TradeSrvParamRecord& record) {
  using tsparam::FieldAt;
  if (!IsSideCode(FieldAt(record, F::BS))) return "side";
  bool spread = false;
  if constexpr (requires { F::BS2; }) {
    const std::string bs2 = FieldAt(record, F::BS2);
    spread = !bs2.empty();
    if (spread && !IsSideCode(bs2)) return "side of the second leg";
  }
  if (!IsContractCount(FieldAt(record, F::Quantity))) return "quantity";
  if (!IsOrderPrice(FieldAt(record, F::Price), spread)) return "price";
  return {};
}
// Writes the refusal to the connector's general log (the page and the record's position only:
// an order's values stay out of the log).
void LogRefusedOrder(const char* page, std::size_t index, const std::string& reason);

}  // namespace tsfut
