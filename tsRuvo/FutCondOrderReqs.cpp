/*
 * Prepares the requests of four conditional-order pages and turns their answers into result
 * records. PrepareRecord rewrites the caller's codes in the parameter record to the form's letters
 * and, except for the single cancellation, first appends an item to the caller's result.
 * ParseAnswerData then reads the answer by the page's table, and OnRowEnd fills the record fields
 * that need more than a plain copy. The set and execute pages also complete the item at the row's
 * position, so items have to be appended in the order of the prepared records. The registrations
 * at the end tie each page name to its request type.
 */
#include "tsRuvo/FutCondOrderReqs.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/FutCondOrderItem.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

using Item = CFutCondOrderItem;

// Every entry is optional: a missing attribute is written as an empty text.
const TradeSrvAnswerEntry kSetTable[] = {
    {"Type", 1, -1, 0},        {"Mode", 1, -1, 1},        {"IsPreOrder", 1, -1, 2},
    {"UpdateTime", 1, -1, 3},  {"ProductType", 1, -1, 4}, {"CommID", 1, -1, 5},
    {"CommName", 1, -1, 6},    {"BS", 1, -1, 7},          {"CommID2", 1, -1, 8},
    {"CommName2", 1, -1, 9},   {"BS2", 1, -1, 10},        {"PriceType", 1, -1, 11},
    {"Price", 1, -1, 12},      {"CreateTime", 1, -1, 13}, {"Cond", 1, -1, 14},
    {"Offset", 1, -1, 15},     {"Qoriginal", 1, -1, 16},  {"Qcurrent", 1, -1, 17},
    {"Qmatched", 1, -1, 18},   {"ConfirmTime", 1, -1, 19}, {"Code", 1, -1, 20},
    {"CodeMsg", 1, -1, 21},    {"CanCancel", 1, -1, 22},  {"CanExecute", 1, -1, 23},
    {"Source", 1, -1, 24},     {"OrgID", 1, -1, 25},      {"AvgPrice", 1, -1, 26},
    {"State", 1, -1, 27},      {"StateMsg", 1, -1, 28},   {"CanSuspend", 1, -1, 29},
    {"IOID", 1, 1, -1},        {"Date", 1, 2, -1},        {nullptr, 0, -1, -1},
};

// The release's and the cancellation's answer.
const TradeSrvAnswerEntry kModeTable[] = {
    {"Mode", 1, -1, 0}, {"IOID", 1, 1, -1}, {"Date", 1, 2, -1}, {nullptr, 0, -1, -1},
};

// In these tables the third number is the record field an attribute goes to and the fourth the
// work value it is kept in, with -1 for none. Record fields 0 and 3 have no entry here because
// OnRowEnd fills them; Mode waits in work value 0 until then.
const TradeSrvAnswerEntry kBatchCancelTable[] = {
    {"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"IOID", 1, 4, -1},
    {"Date", 1, 5, -1},    {"Mode", 1, -1, 0},   {nullptr, 0, -1, -1},
};

// Only an empty text is replaced: "" gives "0", while "2" stays "2".
std::string ModeOrZero(const std::string& mode) { return mode.empty() ? "0" : mode; }

// A new item at the end of the caller's store, or null without one.
Item* AppendItem(CTradeSrvResult* result) {
  // A caller may pass no result, or one without a record store. The pages then skip the item but
  // still rewrite the parameter record.
  CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr;
  if (!rr) return nullptr;
  auto item = std::make_unique<Item>();
  // The plain pointer is taken before release, which leaves the unique_ptr empty. The store has
  // the item from then on, and the returned pointer is only for filling it in.
  Item* made = item.get();
  rr->AddRecord(item.release());
  return made;
}

}  // namespace

// Shared by the four pages: what differs between them comes in through Table() and through the
// page itself, which is passed along for its row handling.
int CFutCondOrderPage::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, Table(), this);
}

// ---- efIOrderSet ----

const TradeSrvAnswerEntry* CefIOrderSetReq::AnswerTable() { return kSetTable; }

TradeSrvParamRecord& CefIOrderSetReq::PrepareRecord(TradeSrvParamRecord& record,
                                                    const TradeSrvAccountList& accounts,
                                                    CTradeSrvResult* result) {
  using F = tsparam::FutIOrderSet;
  // The copying has to stay ahead of the RewriteField calls below. They change the record in
  // place, so an item filled after them would hold the letters instead of the caller's codes.
  if (Item* item = AppendItem(result)) {
    // The item keeps the caller's codes; the form gets the letters.
    item->Field(Item::AID) = tsstock::FirstAccountUser(accounts);
    // Each pair names the item's field first and the parameter it is taken from second; the item's
    // Qoriginal, for one, comes from Quantity. A new parameter that the item should show needs a
    // pair here.
    static const std::pair<int, F> kTaken[] = {
        {Item::ProductType, F::ProductType},   {Item::CommID, F::CommID},
        {Item::BS, F::BS},                     {Item::Qoriginal, F::Quantity},
        {Item::Offset, F::Offset},             {Item::Cond, F::Cond},
        {Item::TTime, F::TTime},               {Item::ReachFlag, F::ReachFlag},
        {Item::ComparePrice, F::ComparePrice}, {Item::CompareQty, F::CompareQty},
        {Item::TQty, F::TQty},                 {Item::TSec, F::TSec},
        {Item::Exch, F::Exch},                 {Item::CommID2, F::CommID2},
        {Item::BS2, F::BS2}};
    for (const auto& [field, from] : kTaken) item->Field(field) = FieldAt(record, from);
  }
  // Runs with or without an item, since the form needs the letters in either case.
  RewriteField(record, F::BS, CodeToSide);
  RewriteField(record, F::Cond, CodeToCondition);
  RewriteField(record, F::BS2, CodeToSide);
  return record;
}

int CefIOrderSetReq::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                              CTradeSrvAnswerParser* parser) {
  // Work value 1, not 0 as on the other pages: in kSetTable Type takes place 0 and Mode place 1.
  // Renumbering the table means changing this index too.
  const std::string mode = parser->GetWorkValue(1);
  parser->SetRecordField(0, ModeOrZero(mode));
  // Null when the result has no item at this position; the record field above is set all the same.
  // For a row without Mode, record field 0 becomes "0" while the item's Mode is "".
  if (Item* item = tsstock::RecordAt<Item>(parser, rowIndex)) {
    item->Field(Item::Mode) = mode;  // an empty Mode stays empty here
    item->Field(Item::IOID) = parser->GetRecordField(1);
    item->Field(Item::Date) = parser->GetRecordField(2);
  }
  return 1;
}

// ---- eIExecute (futures) ----

const TradeSrvAnswerEntry* CeIExecuteFutReq::AnswerTable() { return kModeTable; }

TradeSrvParamRecord& CeIExecuteFutReq::PrepareRecord(TradeSrvParamRecord& record,
                                                     const TradeSrvAccountList&,
                                                     CTradeSrvResult* result) {
  using F = tsparam::IOrderExecute;
  // Date and IOID are noted from the request, so the item already names its order before an answer
  // row arrives.
  if (Item* item = AppendItem(result)) {
    item->Field(Item::Date) = FieldAt(record, F::Date);
    item->Field(Item::IOID) = FieldAt(record, F::IOID);
  }
  RewriteField(record, F::Market, CodeToMarketLetter);
  return record;
}

int CeIExecuteFutReq::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                               CTradeSrvAnswerParser* parser) {
  // Unlike the set page, the record and the item get the same text here, "0" for an empty Mode.
  const std::string mode = ModeOrZero(parser->GetWorkValue(0));
  parser->SetRecordField(0, mode);
  if (Item* item = tsstock::RecordAt<Item>(parser, rowIndex)) {
    item->Field(Item::Mode) = mode;
    // Record fields 1 and 2 were filled by kModeTable from the row's IOID and Date, and they
    // replace what the item took from the request.
    item->Field(Item::IOID) = parser->GetRecordField(1);
    item->Field(Item::Date) = parser->GetRecordField(2);
  }
  return 1;
}

// ---- eIOrderCancel (futures) ----

const TradeSrvAnswerEntry* CeIOrderCancelFutReq::AnswerTable() { return kModeTable; }

TradeSrvParamRecord& CeIOrderCancelFutReq::PrepareRecord(TradeSrvParamRecord& record,
                                                         const TradeSrvAccountList&,
                                                         CTradeSrvResult*) {
  // No item is made for this page, so the outcome is found only in the answer's record fields:
  // Mode in 0, IOID in 1 and Date in 2.
  RewriteField(record, tsparam::IOrderCancel::Market, CodeToMarketLetter);
  return record;
}

int CeIOrderCancelFutReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(0, ModeOrZero(parser->GetWorkValue(0)));
  return 1;
}

// ---- eIOrderMultiCancel (futures) ----

const TradeSrvAnswerEntry* CeIOrderMultiCancelFutReq::AnswerTable() { return kBatchCancelTable; }

TradeSrvParamRecord& CeIOrderMultiCancelFutReq::PrepareRecord(TradeSrvParamRecord& record,
                                                              const TradeSrvAccountList&,
                                                              CTradeSrvResult* result) {
  using F = tsparam::IOrderBatchCancel;
  // This item keeps the Date and IOID of the request; OnRowEnd below does not touch it, and the
  // outcome of the cancellation goes to the record fields alone.
  if (Item* item = AppendItem(result)) {
    item->Field(Item::Date) = FieldAt(record, F::Date);
    item->Field(Item::IOID) = FieldAt(record, F::IOID);
  }
  RewriteField(record, F::Market, CodeToMarketLetter);
  return record;
}

int CeIOrderMultiCancelFutReq::OnRowEnd(const pugi::xml_node&, int, int,
                                        CTradeSrvAnswerParser* parser) {
  // Completes the record around the fields copied by kBatchCancelTable. A finished row holds the
  // result of RowErrorCode in 0, ErrCode in 1, ErrMsg in 2, Mode or "0" in 3, IOID in 4 and Date
  // in 5.
  parser->SetRecordField(0, tsstock::RowErrorCode(parser));
  parser->SetRecordField(3, ModeOrZero(parser->GetWorkValue(0)));
  return 1;
}

namespace {

// One maker for all request types here, with the signature the registration expects; both
// arguments are ignored. The new request belongs to the caller.
template <class T>
CTradeSrvRequest* Make(int, const std::vector<std::string>&) {
  return new T;
}
// These objects exist for their constructors, which run during static initialisation. Nothing here
// refers to them by name, so they may look unused, but without them the pages would not be
// registered.
const CTradeSrvRequestMakerRegistration g_futIOrderSetMaker("efIOrderSet.aspx", kTradeSrvFirstClass,
                                                            &Make<CefIOrderSetReq>);
const CTradeSrvRequestMakerRegistration g_futIExecuteMaker("eIExecute.aspx", kTradeSrvFuturesClass,
                                                           &Make<CeIExecuteFutReq>);
const CTradeSrvRequestMakerRegistration g_futIOrderCancelMaker("eIOrderCancel.aspx",
                                                               kTradeSrvFuturesClass,
                                                               &Make<CeIOrderCancelFutReq>);
const CTradeSrvRequestMakerRegistration g_futIOrderMultiCancelMaker(
    "eIOrderMultiCancel.aspx", kTradeSrvFuturesClass, &Make<CeIOrderMultiCancelFutReq>);

}  // namespace
