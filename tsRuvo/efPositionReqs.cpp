// The four futures and options position pages: open positions with items, open positions as a
// list, closed positions and covered calls.
#include <pugixml.hpp>

#include <memory>

#include "tsRuvo/FutPositionItem.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutPos.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/efClosedPositionReq.h"
#include "tsRuvo/efCoverCallReq.h"
#include "tsRuvo/efPositionListReq.h"
#include "tsRuvo/efPositionStoreReq.h"

namespace {

// The full open-position record: F3 and F6 (the side codes) are the row end's, from side slots
// 0 and 1. The list leaves out the last entry before the sides ("OMID").
#define QO_OPEN_POSITION_ROWS                                                             \
  {"ProductType", 1, 0, -1}, {"CommID", 1, 1, -1}, {"CommName", 1, 2, -1},                \
      {"CommID2", 1, 4, -1}, {"CommName2", 1, 5, -1}, {"Qty", 1, 7, -1},                  \
      {"AvgPrice", 1, 8, -1}, {"Gain", 1, 9, -1}, {"RefPrice", 1, 10, -1},                \
      {"Deposit", 1, 11, -1}, {"TDate", 1, 12, -1}, {"Qty2", 1, 13, -1},                  \
      {"AvgPrice2", 1, 14, -1}, {"Gain2", 1, 15, -1}, {"RefPrice2", 1, 16, -1},           \
      {"Deposit2", 1, 17, -1}, {"PreTDate", 1, 18, -1}, {"Cost", 1, 19, -1},              \
      {"Cost2", 1, 20, -1}, {"Currency", 1, 21, -1}, {"Symb", 1, 22, -1},                 \
      {"Symb2", 1, 23, -1}, {"BQty", 1, 24, -1}, {"SQty", 1, 25, -1},                     \
      {"BMQty", 1, 26, -1}, {"SMQty", 1, 27, -1}, {"ChargeQty", 1, 28, -1},               \
      {"MixQty", 1, 29, -1}, {"SetQty", 1, 30, -1}, {"CID", 1, 31, -1},                   \
      {"Source", 1, 32, -1}, {"CurPrice", 1, 33, -1}, {"Offset", 1, 34, -1}

// An entry names a page value and sends it to a record field (third number) or to a work slot
// (fourth), with -1 for the one not used. "Qty" goes straight to field 7, while "BS" waits in slot
// 0 until WriteSides turns it into field 3. The entry with a null name ends the table, since it is
// handed on as a bare pointer without a length.
const TradeSrvAnswerEntry kOpenFullTable[] = {
    QO_OPEN_POSITION_ROWS,  {"OMID", 1, 35, -1}, {"BS", 1, -1, 0},
    {"BS2", 1, -1, 1},      {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kOpenListTable[] = {
    QO_OPEN_POSITION_ROWS, {"BS", 1, -1, 0}, {"BS2", 1, -1, 1}, {nullptr, 0, -1, -1},
};

#undef QO_OPEN_POSITION_ROWS

// The short record: five fields; everything else in side slots 0 to 30 for the item.
const TradeSrvAnswerEntry kOpenShortTable[] = {
    {"ProductType", 1, 0, -1}, {"CommID", 1, 1, -1},     {"CommName", 1, 2, -1},
    {"CommID2", 1, 3, -1},     {"CommName2", 1, 4, -1},  {"BS", 1, -1, 0},
    {"BS2", 1, -1, 1},         {"Qty", 1, -1, 2},        {"AvgPrice", 1, -1, 3},
    {"Gain", 1, -1, 4},        {"RefPrice", 1, -1, 5},   {"Deposit1", 1, -1, 6},
    {"TDate", 1, -1, 7},       {"Qty2", 1, -1, 8},       {"AvgPrice2", 1, -1, 9},
    {"Gain2", 1, -1, 10},      {"RefPrice2", 1, -1, 11}, {"Deposit2", 1, -1, 12},
    {"PreTDate", 1, -1, 13},   {"Cost", 1, -1, 14},      {"Cost2", 1, -1, 15},
    {"Currency", 1, -1, 16},   {"Symb", 1, -1, 17},      {"Symb2", 1, -1, 18},
    {"BQty", 1, -1, 19},       {"SQty", 1, -1, 20},      {"BMQty", 1, -1, 21},
    {"SMQty", 1, -1, 22},      {"ChargeQty", 1, -1, 23}, {"MixQty", 1, -1, 24},
    {"SetQty", 1, -1, 25},     {"CID", 1, -1, 26},       {"Source", 1, -1, 27},
    {"CurPrice", 1, -1, 28},   {"Offset", 1, -1, 29},    {"OMID", 1, -1, 30},
    {nullptr, 0, -1, -1},
};

// Fields 1, 2, 4 and 21 are gaps left for OnRowEnd: the fill time in slot 0 becomes 1 and 2, and
// the sides in slots 1 and 2 become 4 and 21. A new entry must not take one of these numbers, or
// the row end would overwrite it.
const TradeSrvAnswerEntry kClosedTable[] = {
    {"ProductType", 1, 0, -1},    {"CommID", 1, 3, -1},         {"Qty", 1, 5, -1},
    {"AvgPrice", 1, 6, -1},       {"Currency", 1, 7, -1},       {"RefPrice", 1, 8, -1},
    {"Fee", 1, 9, -1},            {"Tax", 1, 10, -1},           {"Gain", 1, 11, -1},
    {"BillPrice", 1, 12, -1},     {"CommName", 1, 13, -1},      {"OrderNo", 1, 14, -1},
    {"OID", 1, 15, -1},           {"TDate", 1, 16, -1},         {"OffsetGain", 1, 17, -1},
    {"OffsetType", 1, 18, -1},    {"CommID2", 1, 19, -1},       {"CommName2", 1, 20, -1},
    {"CommLongName", 1, 22, -1},  {"CommLongName2", 1, 23, -1}, {"TransNo", 1, 24, -1},
    {"CID", 1, 25, -1},           {"Source", 1, 26, -1},        {"Offset", 1, 27, -1},
    {"MatchTime", 1, -1, 0},      {"BS", 1, -1, 1},             {"BS2", 1, -1, 2},
    {nullptr, 0, -1, -1},
};

// Read for the entries under a closed position. Fields 7 and 8 are left free here and filled by
// OnSubrowEnd from detail slots 0 and 1, which are read through GetDetailWorkValue and not the
// row's GetWorkValue.
const TradeSrvAnswerEntry kClosedDetailTable[] = {
    {"OrgTDate", 1, 0, -1},   {"OrgTransNo", 1, 1, -1}, {"OrgOrderNo", 1, 2, -1},
    {"OrgQty", 1, 3, -1},     {"OrgPrice", 1, 4, -1},   {"OrgCID", 1, 5, -1},
    {"OrgSource", 1, 6, -1},  {"OrgCurrency", 1, 9, -1}, {"OrgFee", 1, 10, -1},
    {"OrgTax", 1, 11, -1},    {"OrgBS", 1, -1, 0},      {"OrgBS2", 1, -1, 1},
    {nullptr, 0, -1, -1},
};

// Each value goes straight to its field and no slot is used, so there is nothing left for a row
// end to convert.
const TradeSrvAnswerEntry kCoverCallTable[] = {
    {"StockID", 1, 0, -1}, {"StockName", 1, 1, -1}, {"Qty", 1, 2, -1},
    {"CommID", 1, 3, -1},  {"SellCall", 1, 4, -1},  {"Cost", 1, 5, -1},
    {nullptr, 0, -1, -1},
};

// Fits just the tables that keep "BS" in slot 0 and "BS2" in slot 1 and leave fields 3 and 6 open.
// With the short table it would overwrite the second leg's commodity in field 3, so the short
// record does not go through here.
void WriteSides(CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(3, SideToCode(parser->GetWorkValue(0)));
  parser->SetRecordField(6, SideToCode(parser->GetWorkValue(1)));
}

}  // namespace

// --- open positions with items

const TradeSrvAnswerEntry* CefPositionStoreReq::AnswerTable(int fullRecord) {
  // Any nonzero value selects the full table. OnRowEnd branches on the same flag, so table and row
  // end must change together.
  return fullRecord ? kOpenFullTable : kOpenShortTable;
}

int CefPositionStoreReq::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsfutpos::CompareOpenPositions(a, b, true);
}

int CefPositionStoreReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                         CTradeSrvResult* result) {
  // This connector's broker sends the positions in its own order.
  const bool keepOrder = GetConnectorName() == "DRV";
  // The comparer is what sorts the rows; a null one leaves them as the answer has them.
  return tsfutpos::ReadRows(resultNode, result, AnswerTable(m_nFullRecord), this, nullptr,
                            keepOrder ? nullptr : this, 1);
}

int CefPositionStoreReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  // Runs before the copy below, which reads fields 3 and 6 back from the record; if it came later,
  // the item would miss both sides.
  if (m_nFullRecord) WriteSides(parser);
  CTradeSrvResultRecord* holder = tsstock::ResultRecordOf(parser);
  // With no result record to hold items, the row is still complete as text.
  if (!holder) return 1;
  auto item = std::make_unique<CFutPositionItem>();
  if (m_nFullRecord) {
    for (int n = 0; n <= 35; ++n) item->PageField(n) = parser->GetRecordField(n);
  } else {
    // The item uses the full record's numbering, where 3 and 6 are the sides. The short record has
    // no sides, so its fields 3 and 4 move up to 4 and 5, and the sides are converted here
    // straight from slots 0 and 1.
    item->PageField(0) = parser->GetRecordField(0);
    item->PageField(1) = parser->GetRecordField(1);
    item->PageField(2) = parser->GetRecordField(2);
    item->PageField(3) = SideToCode(w(0));
    item->PageField(4) = parser->GetRecordField(3);
    item->PageField(5) = parser->GetRecordField(4);
    item->PageField(6) = SideToCode(w(1));
    // Slots 2 to 30 follow the full record's order from field 7 on, hence the shift by 5: "Qty" in
    // slot 2 lands in 7 and "OMID" in slot 30 lands in 35. Inserting a slot in the middle of the
    // short table breaks this for the slots after it.
    for (int slot = 2; slot <= 30; ++slot) item->PageField(slot + 5) = w(slot);
  }
  // release() hands the item over to the holder; the unique_ptr no longer deletes it.
  holder->AddRecord(item.release());
  return 1;
}

// --- open positions as a list

const TradeSrvAnswerEntry* CefPositionListReq::AnswerTable() { return kOpenListTable; }

int CefPositionListReq::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsfutpos::CompareOpenPositions(a, b, false);
}

int CefPositionListReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                        CTradeSrvResult* result) {
  return tsfutpos::ReadRows(resultNode, result, kOpenListTable, this, nullptr, this, 1);
}

int CefPositionListReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  WriteSides(parser);
  return 1;
}

// --- closed positions

const TradeSrvAnswerEntry* CefClosedPositionReq::AnswerTable() { return kClosedTable; }
const TradeSrvAnswerEntry* CefClosedPositionReq::DetailTable() { return kClosedDetailTable; }

int CefClosedPositionReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                          CTradeSrvResult* result) {
  // The detail table goes together with OnSubrowEnd, which converts the sides read through it; the
  // null comparer keeps the rows in the answer's order.
  return tsfutpos::ReadRows(resultNode, result, kClosedTable, this, kClosedDetailTable, nullptr,
                            0);
}

int CefClosedPositionReq::OnRowEnd(const pugi::xml_node&, int, int,
                                   CTradeSrvAnswerParser* parser) {
  // Both parts empty when the fill time does not split, never another row's.
  std::string date, time;
  SplitDateTime(parser->GetWorkValue(0), date, time);
  parser->SetRecordField(1, date);
  parser->SetRecordField(2, time);
  parser->SetRecordField(4, SideToCode(parser->GetWorkValue(1)));
  parser->SetRecordField(21, SideToCode(parser->GetWorkValue(2)));
  return 1;
}

int CefClosedPositionReq::OnSubrowEnd(const pugi::xml_node&, int, int, int,
                                      CTradeSrvAnswerParser* parser) {
  parser->SetDetailField(7, SideToCode(parser->GetDetailWorkValue(0)));
  parser->SetDetailField(8, SideToCode(parser->GetDetailWorkValue(1)));
  return 1;
}

// --- covered calls

const TradeSrvAnswerEntry* CefCoverCallReq::AnswerTable() { return kCoverCallTable; }

int CefCoverCallReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsfutpos::ReadRows(resultNode, result, kCoverCallTable, this, nullptr, nullptr, 0);
}

namespace {

// Reduces the caller's flag to 0 or 1: 0 asks for the short record, and 1, 2 or -1 all give the
// full one.
CTradeSrvRequest* MakePositionStore(int flag, const std::vector<std::string>&) {
  return new CefPositionStoreReq(flag == 0 ? 0 : 1);
}
CTradeSrvRequest* MakePositionList(int, const std::vector<std::string>&) {
  return new CefPositionListReq;
}
CTradeSrvRequest* MakeClosedPosition(int, const std::vector<std::string>&) {
  return new CefClosedPositionReq;
}
CTradeSrvRequest* MakeCoverCall(int, const std::vector<std::string>&) {
  return new CefCoverCallReq;
}
// Two makers share this page name and differ in class: the first class gives the query that builds
// items, the second the plain list. Registering happens in the constructors of these objects, so
// they must stay even though no code here refers to them by name.
const CTradeSrvRequestMakerRegistration g_positionStoreMaker("efPosition.aspx",
                                                             kTradeSrvFirstClass,
                                                             &MakePositionStore);
const CTradeSrvRequestMakerRegistration g_positionListMaker("efPosition.aspx",
                                                            kTradeSrvSecondClass,
                                                            &MakePositionList);
const CTradeSrvRequestMakerRegistration g_closedPositionMaker("efClosedPosition.aspx",
                                                              kTradeSrvFirstClass,
                                                              &MakeClosedPosition);
const CTradeSrvRequestMakerRegistration g_coverCallMaker("efCoverCall.aspx", kTradeSrvFirstClass,
                                                         &MakeCoverCall);

}  // namespace
