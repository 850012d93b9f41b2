/*
 * Turns one history sub-row of an order answer into a finished entry. The table sends each
 * attribute either straight to a detail field or to a detail work slot, WriteOrderHistoryFields
 * derives the remaining fields from those slots, and MakeOrderHistoryItem gathers both into a new
 * item. The derived fields must be written before the item is made, because it copies them as they
 * stand. The working data stays in the parser passed in; nothing is kept here between rows.
 */
#include "tsRuvo/TradeSrvFutQuery.h"

#include "tsRuvo/TradeSrvConvert.h"

namespace tsfut {

namespace {

// The third column is the detail field, the fourth the work slot, and -1 means not used: "Qcancel"
// goes to field 3, "Action" to slot dAction. Fields 0, 1, 2, 12, 13 and 17 have no entry because
// WriteOrderHistoryFields computes them. The field numbers must agree with kFromFields below; the
// null name ends the table.
const TradeSrvAnswerEntry kOrderHistoryTable[] = {
    {"Qcancel", 1, 3, -1},
    {"Qcurrent", 1, 4, -1},
    {"PriceMatch", 1, 5, -1},
    {"QtyMatch", 1, 6, -1},
    {"PriceMatch2", 1, 7, -1},
    {"QtyMatch2", 1, 8, -1},
    {"Currency", 1, 9, -1},
    {"CID", 1, 10, -1},
    {"Source", 1, 11, -1},
    {"PriceBefore", 1, 14, -1},
    {"PriceAfter", 1, 15, -1},
    {"PriceType", 1, 16, -1},
    {"Action", 1, -1, dAction},
    {"CreateTime", 1, -1, dCreateTime},
    {"ODID", 1, -1, dODID},
    {"TDate", 1, -1, dTDate},
    {"ProductType", 1, -1, dProductType},
    {"CommID", 1, -1, dCommID},
    {"CommName", 1, -1, dCommName},
    {"BS", 1, -1, dBS},
    {"CommID2", 1, -1, dCommID2},
    {"CommName2", 1, -1, dCommName2},
    {"BS2", 1, -1, dBS2},
    {"Offset", 1, -1, dOffset},
    {"OrderNo", 1, -1, dOrderNo},
    {"MatchTime", 1, -1, dMatchTime},
    {"Fee", 1, -1, dFee},
    {"Tax", 1, -1, dTax},
    {"OID", 1, -1, dOID},
    {"OMID", 1, -1, dOMID},
    {"ConfirmTime", 1, -1, dConfirmTime},
    {"Cond", 1, -1, dCond},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* OrderHistoryTable() { return kOrderHistoryTable; }

void WriteSplitFields(CTradeSrvAnswerParser* parser, const std::string& text, int dateField,
                      int timeField, bool always) {
  std::string date, time;
  // The split stands first in the condition so that it runs, and fills both texts, even when
  // always is set.
  if (!SplitDateTime(text, date, time) && !always) return;
  parser->SetRecordField(dateField, date);
  parser->SetRecordField(timeField, time);
}

void WriteOrderHistoryFields(CTradeSrvAnswerParser* parser) {
  std::string action = parser->GetDetailWorkValue(dAction);
  NormalizeDetailAction(action);
  parser->SetDetailField(0, action);
  std::string date, time;
  if (SplitDateTime(parser->GetDetailWorkValue(dCreateTime), date, time)) {
    parser->SetDetailField(1, date);
    parser->SetDetailField(2, time);
  }
  // Both strings are used again, so they are emptied first: the creation stamp must not reach
  // fields 12 and 13 when the confirmation text does not split.
  date.clear();
  time.clear();
  SplitDateTime(parser->GetDetailWorkValue(dConfirmTime), date, time);
  parser->SetDetailField(12, date);
  parser->SetDetailField(13, time);
  parser->SetDetailField(17, ConditionToCode(parser->GetDetailWorkValue(dCond)));
}

std::unique_ptr<CFutOrderDetailItem> MakeOrderHistoryItem(CTradeSrvAnswerParser* parser) {
  using D = CFutOrderDetailItem;
  auto item = std::make_unique<D>();
  auto d = [parser](int column) { return parser->GetDetailField(column); };
  auto w = [parser](int slot) { return parser->GetDetailWorkValue(slot); };
  // Entry text <- detail field.
  static const std::pair<int, int> kFromFields[] = {
      {D::Action, 0},      {D::CreateDate, 1},   {D::CreateTime, 2},   {D::Qcancel, 3},
      {D::Qcurrent, 4},    {D::PriceMatch, 5},   {D::QtyMatch, 6},     {D::PriceMatch2, 7},
      {D::QtyMatch2, 8},   {D::Currency, 9},     {D::CID, 10},         {D::Source, 11},
      {D::ConfirmDate, 12}, {D::ConfirmTime, 13}, {D::PriceBefore, 14}, {D::PriceAfter, 15},
      {D::PriceType, 16},  {D::Cond, 17}};
  for (const auto& [text, column] : kFromFields) item->Text(text) = d(column);
  // Entry text <- detail work value.
  static const std::pair<int, int> kFromWork[] = {
      {D::ODID, dODID},         {D::TDate, dTDate},         {D::ProductType, dProductType},
      {D::CommID, dCommID},     {D::CommName, dCommName},   {D::Offset, dOffset},
      {D::CommID2, dCommID2},   {D::CommName2, dCommName2}, {D::OrderNo, dOrderNo},
      {D::MatchTime, dMatchTime}, {D::Fee, dFee},           {D::Tax, dTax},
      {D::OID, dOID},           {D::OMID, dOMID}};
  for (const auto& [text, slot] : kFromWork) item->Text(text) = w(slot);
  // The two sides are missing from kFromWork because they are stored as codes, not as the text
  // received.
  item->Text(D::BS) = SideToCode(w(dBS));
  item->Text(D::BS2) = SideToCode(w(dBS2));
  return item;
}

}  // namespace tsfut
