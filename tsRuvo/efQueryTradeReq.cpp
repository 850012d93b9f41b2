#include "tsRuvo/efQueryTradeReq.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "tsRuvo/FutFillItem.h"
#include "tsRuvo/FutOrderDetailItem.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/FutPositionItem.h"
#include "tsRuvo/FutPositionSumItem.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutPos.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

// Every attribute of a section goes to a side slot, in the order of its table.
const TradeSrvAnswerEntry kQTOrderTable[] = {
    {"TDate", 1, -1, 0},
    {"AID", 1, -1, 1},
    {"OID", 1, -1, 2},
    {"OrderNo", 1, -1, 3},
    {"ProductType", 1, -1, 4},
    {"CommID", 1, -1, 5},
    {"CommName", 1, -1, 6},
    {"BS", 1, -1, 7},
    {"CommID2", 1, -1, 8},
    {"CommName2", 1, -1, 9},
    {"BS2", 1, -1, 10},
    {"PriceType", 1, -1, 11},
    {"Price", 1, -1, 12},
    {"CreateTime", 1, -1, 13},
    {"Cond", 1, -1, 14},
    {"Offset", 1, -1, 15},
    {"Qoriginal", 1, -1, 16},
    {"Qcurrent", 1, -1, 17},
    {"Qmatched", 1, -1, 18},
    {"CanCancel", 1, -1, 19},
    {"CanModify", 1, -1, 20},
    {"State", 1, -1, 21},
    {"StateMsg", 1, -1, 22},
    {"Code", 1, -1, 23},
    {"CodeMsg", 1, -1, 24},
    {"Source", 1, -1, 25},
    {"AvgPrice", 1, -1, 26},
    {"IsPreOrder", 1, -1, 27},
    {"UpdateTime", 1, -1, 28},
    {"OrgID", 1, -1, 29},
    {"ConfirmTime", 1, -1, 30},
    {"Closed", 1, -1, 31},
    {"Amt", 1, -1, 32},
    {"CID", 1, -1, 33},
    {"Session", 1, -1, 34},
    {"RejectFlag", 1, -1, 35},
    {"RejectPrice", 1, -1, 36},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kQTOrderDetailTable[] = {
    {"Action", 1, -1, 0},
    {"CreateTime", 1, -1, 1},
    {"ODID", 1, -1, 2},
    {"TDate", 1, -1, 3},
    {"ProductType", 1, -1, 4},
    {"CommID", 1, -1, 5},
    {"CommName", 1, -1, 6},
    {"PriceMatch", 1, -1, 7},
    {"QtyMatch", 1, -1, 8},
    {"BS", 1, -1, 9},
    {"CommID2", 1, -1, 10},
    {"CommName2", 1, -1, 11},
    {"BS2", 1, -1, 12},
    {"PriceMatch2", 1, -1, 13},
    {"QtyMatch2", 1, -1, 14},
    {"Qcurrent", 1, -1, 15},
    {"Qcancel", 1, -1, 16},
    {"Offset", 1, -1, 17},
    {"OrderNo", 1, -1, 18},
    {"MatchTime", 1, -1, 19},
    {"Fee", 1, -1, 20},
    {"Tax", 1, -1, 21},
    {"Currency", 1, -1, 22},
    {"OID", 1, -1, 23},
    {"OMID", 1, -1, 24},
    {"ConfirmTime", 1, -1, 25},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kQTFillTable[] = {
    {"TDate", 1, -1, 0},
    {"AID", 1, -1, 1},
    {"OID", 1, -1, 2},
    {"OrderNo", 1, -1, 3},
    {"ProductType", 1, -1, 4},
    {"CommID", 1, -1, 5},
    {"CommName", 1, -1, 6},
    {"BS", 1, -1, 7},
    {"PriceMatch", 1, -1, 8},
    {"QtyMatch", 1, -1, 9},
    {"CommID2", 1, -1, 10},
    {"CommName2", 1, -1, 11},
    {"BS2", 1, -1, 12},
    {"PriceMatch2", 1, -1, 13},
    {"QtyMatch2", 1, -1, 14},
    {"Currency", 1, -1, 15},
    {"MatchTime", 1, -1, 16},
    {"Fee", 1, -1, 17},
    {"Tax", 1, -1, 18},
    {"OMID", 1, -1, 19},
    {"Source", 1, -1, 20},
    {"Offset", 1, -1, 21},
    {"CID", 1, -1, 22},
    {"Cond", 1, -1, 23},
    {"Session", 1, -1, 24},
    {"MatchDate", 1, -1, 25},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kQTPositionTable[] = {
    {"TDate", 1, -1, 0},
    {"ProductType", 1, -1, 1},
    {"CommID", 1, -1, 2},
    {"CommName", 1, -1, 3},
    {"BS", 1, -1, 4},
    {"CommID2", 1, -1, 5},
    {"CommName2", 1, -1, 6},
    {"BS2", 1, -1, 7},
    {"Qty", 1, -1, 8},
    {"AvgPrice", 1, -1, 9},
    {"Gain", 1, -1, 10},
    {"RefPrice", 1, -1, 11},
    {"Deposit1", 1, -1, 12},
    {"Qty2", 1, -1, 13},
    {"AvgPrice2", 1, -1, 14},
    {"Gain2", 1, -1, 15},
    {"RefPrice2", 1, -1, 16},
    {"Deposit2", 1, -1, 17},
    {"PreTDate", 1, -1, 18},
    {"Cost", 1, -1, 19},
    {"Cost2", 1, -1, 20},
    {"Currency", 1, -1, 21},
    {"Symb", 1, -1, 22},
    {"Symb2", 1, -1, 23},
    {"BQty", 1, -1, 24},
    {"SQty", 1, -1, 25},
    {"BMQty", 1, -1, 26},
    {"SMQty", 1, -1, 27},
    {"ChargeQty", 1, -1, 28},
    {"MixQty", 1, -1, 29},
    {"SetQty", 1, -1, 30},
    {"CID", 1, -1, 31},
    {"Source", 1, -1, 32},
    {"CurPrice", 1, -1, 33},
    {"Offset", 1, -1, 34},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kQTSummaryTable[] = {
    {"ProductType", 1, -1, 0},
    {"CommID", 1, -1, 1},
    {"BS", 1, -1, 2},
    {"CommLongName", 1, -1, 3},
    {"CommName", 1, -1, 4},
    {"Qty", 1, -1, 5},
    {"AvgPrice", 1, -1, 6},
    {"Gain", 1, -1, 7},
    {"RefPrice", 1, -1, 8},
    {"Deposit", 1, -1, 9},
    {"CommID2", 1, -1, 10},
    {"BS2", 1, -1, 11},
    {"CommLongName2", 1, -1, 12},
    {"CommName2", 1, -1, 13},
    {"Qty2", 1, -1, 14},
    {"AvgPrice2", 1, -1, 15},
    {"Gain2", 1, -1, 16},
    {"RefPrice2", 1, -1, 17},
    {"Deposit2", 1, -1, 18},
    {"ChargeQty", 1, -1, 19},
    {"MixQty", 1, -1, 20},
    {"SetQty", 1, -1, 21},
    {"CID", 1, -1, 22},
    {"Source", 1, -1, 23},
    {"Currency", 1, -1, 24},
    {"SortKey", 1, -1, 25},
    {nullptr, 0, -1, -1},
};
// The value of an attribute of the section's table as the row just read holds it.
std::string SlotValue(const TradeSrvAnswerEntry* table, CTradeSrvAnswerParser* parser,
                      const char* name, bool detail) {
  for (const TradeSrvAnswerEntry* e = table; e->pszName; ++e)
    if (std::strcmp(e->pszName, name) == 0)
      return detail ? parser->GetDetailWorkValue(e->nSlot) : parser->GetWorkValue(e->nSlot);
  return std::string();
}

bool IsYes(const std::string& text) { return text == "Y" || text == "y"; }

// Date and time of a "yyyymmdd hhmmss" text into two fields, only when it splits.
void SplitTo(CTradeSrvRecordBase& record, const std::string& text, int dateField, int timeField) {
  tsstock::SplitInto(record, text, dateField, timeField);
}

std::unique_ptr<CFutOrderRecord> OrderOf(CTradeSrvAnswerParser* parser) {
  using R = CFutOrderRecord;
  auto v = [parser](const char* name) { return SlotValue(kQTOrderTable, parser, name, false); };
  auto order = std::make_unique<R>();
  order->Field(R::AID) = v("AID");
  order->Field(R::Kind) = "0";
  static const std::pair<int, const char*> kPlain[] = {
      {R::TDate, "TDate"},       {R::ProductType, "ProductType"}, {R::CommID, "CommID"},
      {R::CommName, "CommName"}, {R::PriceType, "PriceType"},     {R::Price, "Price"},
      {R::Qoriginal, "Qoriginal"}, {R::Offset, "Offset"},         {R::CommID2, "CommID2"},
      {R::CommName2, "CommName2"}, {R::OrderNo, "OrderNo"},       {R::Qmatched, "Qmatched"},
      {R::State, "State"},       {R::StateMsg, "StateMsg"},       {R::OID, "OID"},
      {R::Source, "Source"},     {R::CID, "CID"},                 {R::Qcurrent, "Qcurrent"},
      {R::AvgPrice, "AvgPrice"}, {R::Code, "Code"},               {R::CodeMsg, "CodeMsg"},
      {R::Amt, "Amt"},           {R::Session, "Session"},         {R::RejectFlag, "RejectFlag"},
      {R::RejectPrice, "RejectPrice"}};
  for (const auto& [field, name] : kPlain) order->Field(field) = v(name);
  order->Field(R::BS) = SideToCode(v("BS"));
  order->Field(R::BS2) = SideToCode(v("BS2"));
  order->Field(R::Cond) = ConditionToCode(v("Cond"));
  order->Field(R::OrderType) = IsYes(v("IsPreOrder")) ? "1" : "0";
  order->Field(R::Qreduced) = RemainingByStateSimple(v("Qoriginal"), v("Qcurrent"), v("State"));
  order->Field(R::ActionFlags) =
      std::to_string(YesFlagsToBits(v("CanCancel"), v("CanModify"), std::string()));
  order->Field(R::StateClass) = ClassifyState(v("State"), v("RejectFlag"));
  order->Field(R::Qopen) = DifferenceText(v("Qcurrent"), v("Qmatched"));
  SplitTo(*order, v("CreateTime"), R::CreateDate, R::CreateTime);
  SplitTo(*order, v("UpdateTime"), R::UpdateDate, R::UpdateTime);
  SplitTo(*order, v("ConfirmTime"), R::ConfirmDate, R::ConfirmTime);
  return order;
}

std::unique_ptr<CFutFillItem> FillOf(CTradeSrvAnswerParser* parser) {
  using I = CFutFillItem;
  auto v = [parser](const char* name) { return SlotValue(kQTFillTable, parser, name, false); };
  auto fill = std::make_unique<I>();
  fill->Field(I::AccountID) = v("AID");
  fill->Field(I::Kind) = "1";
  static const std::pair<int, const char*> kPlain[] = {
      {I::TDate, "TDate"},         {I::ProductType, "ProductType"}, {I::CommID, "CommID"},
      {I::CommName, "CommName"},   {I::PriceMatch, "PriceMatch"},   {I::QtyMatch, "QtyMatch"},
      {I::Offset, "Offset"},       {I::Cond, "Cond"},               {I::CommID2, "CommID2"},
      {I::CommName2, "CommName2"}, {I::PriceMatch2, "PriceMatch2"}, {I::QtyMatch2, "QtyMatch2"},
      {I::OrderNo, "OrderNo"},     {I::MatchTime, "MatchTime"},     {I::Fee, "Fee"},
      {I::Tax, "Tax"},             {I::Currency, "Currency"},       {I::OID, "OID"},
      {I::OMID, "OMID"},           {I::Source, "Source"},           {I::CID, "CID"},
      {I::Session, "Session"},     {I::MatchDate, "MatchDate"}};
  for (const auto& [field, name] : kPlain) fill->Field(field) = v(name);
  fill->Field(I::BS) = SideToCode(v("BS"));
  fill->Field(I::BS2) = SideToCode(v("BS2"));
  if (fill->Field(I::MatchDate).empty()) fill->Field(I::MatchDate) = v("TDate");
  return fill;
}

std::unique_ptr<CFutPositionItem> PositionOf(CTradeSrvAnswerParser* parser) {
  auto v = [parser](const char* name) { return SlotValue(kQTPositionTable, parser, name, false); };
  auto item = std::make_unique<CFutPositionItem>();
  item->Field(CFutPositionItem::Kind) = "2";
  // Item text <- attribute; texts 8 and 11 are the side codes, 40 (the OMID) stays empty.
  static const std::pair<int, const char*> kPlain[] = {
      {5, "ProductType"}, {6, "CommID"},    {7, "CommName"},   {9, "CommID2"},
      {10, "CommName2"},  {12, "Qty"},      {13, "AvgPrice"},  {14, "Gain"},
      {15, "RefPrice"},   {16, "Deposit1"}, {17, "TDate"},     {18, "Qty2"},
      {19, "AvgPrice2"},  {20, "Gain2"},    {21, "RefPrice2"}, {22, "Deposit2"},
      {23, "PreTDate"},   {24, "Cost"},     {25, "Cost2"},     {26, "Currency"},
      {27, "Symb"},       {28, "Symb2"},    {29, "BQty"},      {30, "SQty"},
      {31, "BMQty"},      {32, "SMQty"},    {33, "ChargeQty"}, {34, "MixQty"},
      {35, "SetQty"},     {36, "CID"},      {37, "Source"},    {38, "CurPrice"},
      {39, "Offset"}};
  for (const auto& [text, name] : kPlain) item->Field(text) = v(name);
  item->Field(8) = SideToCode(v("BS"));
  item->Field(11) = SideToCode(v("BS2"));
  return item;
}

std::unique_ptr<CFutPositionSumItem> SummaryOf(CTradeSrvAnswerParser* parser) {
  using S = CFutPositionSumItem;
  auto v = [parser](const char* name) { return SlotValue(kQTSummaryTable, parser, name, false); };
  auto item = std::make_unique<S>();
  item->Field(S::Kind) = "3";
  static const std::pair<int, const char*> kPlain[] = {
      {S::ProductType, "ProductType"},     {S::CommID, "CommID"},
      {S::CommLongName, "CommLongName"},   {S::CommName, "CommName"},
      {S::Qty, "Qty"},                     {S::AvgPrice, "AvgPrice"},
      {S::Gain, "Gain"},                   {S::RefPrice, "RefPrice"},
      {S::Deposit, "Deposit"},             {S::CommID2, "CommID2"},
      {S::CommLongName2, "CommLongName2"}, {S::CommName2, "CommName2"},
      {S::Qty2, "Qty2"},                   {S::AvgPrice2, "AvgPrice2"},
      {S::Gain2, "Gain2"},                 {S::RefPrice2, "RefPrice2"},
      {S::Deposit2, "Deposit2"},           {S::ChargeQty, "ChargeQty"},
      {S::MixQty, "MixQty"},               {S::SetQty, "SetQty"},
      {S::CID, "CID"},                     {S::Source, "Source"},
      {S::Currency, "Currency"},           {S::SortKey, "SortKey"}};
  for (const auto& [field, name] : kPlain) item->Field(field) = v(name);
  item->Field(S::BS) = SideToCode(v("BS"));
  item->Field(S::BS2) = SideToCode(v("BS2"));
  return item;
}

std::unique_ptr<CFutOrderDetailItem> DetailOf(CTradeSrvAnswerParser* parser) {
  using D = CFutOrderDetailItem;
  auto v = [parser](const char* name) {
    return SlotValue(kQTOrderDetailTable, parser, name, true);
  };
  auto item = std::make_unique<D>();
  std::string action = v("Action");
  NormalizeDetailAction(action);
  item->Text(D::Action) = action;
  static const std::pair<int, const char*> kPlain[] = {
      {D::Qcancel, "Qcancel"},         {D::Qcurrent, "Qcurrent"},   {D::ODID, "ODID"},
      {D::TDate, "TDate"},             {D::ProductType, "ProductType"}, {D::CommID, "CommID"},
      {D::CommName, "CommName"},       {D::PriceMatch, "PriceMatch"}, {D::QtyMatch, "QtyMatch"},
      {D::Offset, "Offset"},           {D::CommID2, "CommID2"},     {D::CommName2, "CommName2"},
      {D::PriceMatch2, "PriceMatch2"}, {D::QtyMatch2, "QtyMatch2"}, {D::OrderNo, "OrderNo"},
      {D::MatchTime, "MatchTime"},     {D::Fee, "Fee"},             {D::Tax, "Tax"},
      {D::Currency, "Currency"},       {D::OID, "OID"},             {D::OMID, "OMID"}};
  for (const auto& [text, name] : kPlain) item->Text(text) = v(name);
  item->Text(D::BS) = SideToCode(v("BS"));
  item->Text(D::BS2) = SideToCode(v("BS2"));
  std::string date, time;
  if (SplitDateTime(v("CreateTime"), date, time)) {
    item->Text(D::CreateDate) = date;
    item->Text(D::CreateTime) = time;
  }
  date.clear();
  time.clear();
  if (SplitDateTime(v("ConfirmTime"), date, time)) {
    item->Text(D::ConfirmDate) = date;
    item->Text(D::ConfirmTime) = time;
  }
  return item;
}

int IntAttribute(const pugi::xml_node& row, const char* name) {
  return std::atoi(GetAttributeTextOr(row, name, std::string()).c_str());
}

// The creation stamp of an order row as integers; 0 and 0 when it does not split.
std::pair<int, int> CreationOf(const pugi::xml_node& row) {
  std::string date, time;
  if (!SplitDateTime(GetAttributeTextOr(row, "CreateTime", std::string()), date, time))
    return {0, 0};
  return {std::atoi(date.c_str()), std::atoi(time.c_str())};
}

}  // namespace

const TradeSrvAnswerEntry* CefQueryTradeReq::SectionTable(int section) {
  switch (section) {
    case sOrders: return kQTOrderTable;
    case sFills: return kQTFillTable;
    case sPositions: return kQTPositionTable;
    case sSummary: return kQTSummaryTable;
    default: return nullptr;
  }
}

const TradeSrvAnswerEntry* CefQueryTradeReq::OrderDetailTable() { return kQTOrderDetailTable; }

int CefQueryTradeReq::CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) {
  switch (context) {
    case sOrders: {
      const auto [da, ta] = CreationOf(a);
      const auto [db, tb] = CreationOf(b);
      return CompareDateTimeKeys(da, ta, db, tb);
    }
    case sFills:
      return CompareDateTimeKeys(IntAttribute(a, "TDate"), IntAttribute(a, "MatchTime"),
                                 IntAttribute(b, "TDate"), IntAttribute(b, "MatchTime"));
    case sPositions: return tsfutpos::CompareOpenPositions(a, b, false);
    default: return 0;
  }
}

int CefQueryTradeReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  m_pRowOrder = nullptr;
  // Items only: no output text, and the records text stays as it is.
  CTradeSrvAnswerParser parser(0);
  parser.SetResultBuilder(result);
  const bool keepPositions = GetConnectorName() == "DRV";
  for (pugi::xml_node data = resultNode.child("Data"); data; data = data.next_sibling("Data")) {
    const std::string type = GetAttributeTextOr(data, "Type", "-1");
    const int section = std::atoi(type.c_str());
    const TradeSrvAnswerEntry* table = SectionTable(section);
    if (!table) continue;
    if (section == sOrders || section == sFills)
      parser.SetSort(this, 1, -1);
    else if (section == sPositions && keepPositions)
      parser.SetSort(nullptr, 0, 0);
    else
      parser.SetSort(this, 1, 1);
    parser.ReadRows(data, table, this, section, CTradeSrvAnswerParser::ModeRecords,
                    section == sOrders ? kQTOrderDetailTable : nullptr);
  }
  return 1;
}

int CefQueryTradeReq::OnRowEnd(const pugi::xml_node&, int kind, int, CTradeSrvAnswerParser* parser) {
  m_pRowOrder = nullptr;
  CTradeSrvResultRecord* holder = tsstock::ResultRecordOf(parser);
  if (!holder) return 1;
  switch (kind) {
    case sOrders: {
      std::unique_ptr<CFutOrderRecord> order = OrderOf(parser);
      m_pRowOrder = order.get();
      holder->AddRecord(order.release());
      break;
    }
    case sFills: holder->AddRecord(FillOf(parser).release()); break;
    case sPositions: holder->AddRecord(PositionOf(parser).release()); break;
    case sSummary: holder->AddRecord(SummaryOf(parser).release()); break;
    default: break;
  }
  return 1;
}

int CefQueryTradeReq::OnSubrowEnd(const pugi::xml_node&, int kind, int, int,
                                  CTradeSrvAnswerParser* parser) {
  if (kind == sOrders && m_pRowOrder) m_pRowOrder->AddDetail(DetailOf(parser).release());
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutQueryTrade(int, const std::vector<std::string>&) {
  return new CefQueryTradeReq;
}
const CTradeSrvRequestMakerRegistration g_futQueryTradeMaker("efQueryTrade.aspx",
                                                             kTradeSrvFirstClass,
                                                             &MakeFutQueryTrade);

}  // namespace
