#include "tsRuvo/eXMultiOrder.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/HKOrderStateRecord.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvMultiDetail.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

// Every entry is optional: a missing attribute reads empty.
const TradeSrvAnswerEntry kXOrderStockTable[] = {
    {"ErrCode", 1, 1, -1},    {"ErrMsg", 1, 2, -1},
    {"OrderNo", 1, 4, -1},    {"TDate", 1, 5, -1},
    {"OID", 1, 6, -1},        {"Mode", 1, -1, 0},
    {"IsPreOrder", 1, -1, 1}, {"UpdateTime", 1, -1, 2},
    {"Type", 1, -1, 3},       {"CreateTime", 1, -1, 4},
    {"TT", 1, -1, 5},         {"OT", 1, -1, 6},
    {"Closed", 1, -1, 7},     {"BS", 1, -1, 8},
    {"StockID", 1, -1, 9},    {"Qoriginal", 1, -1, 10},
    {"Price", 1, -1, 11},     {"PriceType", 1, -1, 12},
    {"Qcurrent", 1, -1, 13},  {"Qnext", 1, -1, 14},
    {"Qmatched", 1, -1, 15},  {"ConfirmTime", 1, -1, 16},
    {"Code", 1, -1, 17},      {"CodeMsg", 1, -1, 18},
    {"CanCancel", 1, -1, 19}, {"CanModify", 1, -1, 20},
    {"Source", 1, -1, 21},    {"PayType", 1, -1, 22},
    {"AvgPrice", 1, -1, 23},  {"State", 1, -1, 24},
    {"StateMsg", 1, -1, 25},  {"PromoteBroker", 1, -1, 26},
    {"CID", 1, -1, 27},       {"Cond", 1, -1, 28},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kXOrderFuturesTable[] = {
    {"ErrCode", 1, 1, -1},      {"ErrMsg", 1, 2, -1},     {"OrderNo", 1, 4, -1},
    {"TDate", 1, 5, -1},        {"OID", 1, 6, -1},        {"Type", 1, -1, 0},
    {"Mode", 1, -1, 1},         {"IsPreOrder", 1, -1, 2}, {"UpdateTime", 1, -1, 3},
    {"ProductType", 1, -1, 4},  {"CommID", 1, -1, 5},     {"CommName", 1, -1, 6},
    {"BS", 1, -1, 7},           {"CommID2", 1, -1, 8},    {"CommName2", 1, -1, 9},
    {"BS2", 1, -1, 10},         {"PriceType", 1, -1, 11}, {"Price", 1, -1, 12},
    {"CreateTime", 1, -1, 13},  {"Cond", 1, -1, 14},      {"Offset", 1, -1, 15},
    {"Qoriginal", 1, -1, 16},   {"Qcurrent", 1, -1, 17},  {"Qmatched", 1, -1, 18},
    {"ConfirmTime", 1, -1, 19}, {"Code", 1, -1, 20},      {"CodeMsg", 1, -1, 21},
    {"CanCancel", 1, -1, 22},   {"CanModify", 1, -1, 23}, {"Source", 1, -1, 24},
    {"OrgID", 1, -1, 25},       {"AvgPrice", 1, -1, 26},  {"State", 1, -1, 27},
    {"StateMsg", 1, -1, 28},    {"CID", 1, -1, 29},       {nullptr, 0, -1, -1},
};

// Hong Kong rows carry the order id before the trade date.
const TradeSrvAnswerEntry kXOrderHKTable[] = {
    {"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1}, {"OID", 1, 5, -1},
    {"TDate", 1, 6, -1},   {"Type", 1, -1, 0},   {"Mode", 1, -1, 1},    {nullptr, 0, -1, -1},
};

CTradeSrvRecordBase* XOrderPendingStock(const TradeSrvParamRecord& f) {
  using R = CTradeSrvOrderRecord;
  using F = tsparam::XStockOrder;
  auto* rec = new R;
  rec->Field(R::AID) = FieldAt(f, F::AID);
  rec->Field(R::TT) = FieldAt(f, F::TT);
  rec->Field(R::OT) = FieldAt(f, F::OT);
  rec->Field(R::BS) = FieldAt(f, F::BS);
  rec->Field(R::StockID) = FieldAt(f, F::StockID);
  // Lots become shares for trade types 0 and 2 unless the record says they are shares already.
  rec->Field(R::Qoriginal) =
      tsstock::SharesOf(FieldAt(f, F::TT), FieldAt(f, F::Quantity), FieldAt(f, F::StockID),
                        tsstock::IntOfText(FieldAt(f, F::InShares)) == 1);
  rec->Field(R::PriceType) = FieldAt(f, F::PriceType);
  rec->Field(R::CID) = FieldAt(f, F::CID);
  if (FieldAt(f, F::TT) == "5") {
    rec->Field(R::PromoteBroker) = FieldAt(f, F::PromoteBroker);
    rec->Field(R::PayType) = FieldAt(f, F::PayType);
  }
  if (HasField(f, F::Cond)) rec->Field(R::Cond) = FieldAt(f, F::Cond);
  return rec;
}

CTradeSrvRecordBase* XOrderPendingFutures(const TradeSrvParamRecord& f) {
  using FR = CFutOrderRecord;
  using F = tsparam::XFutOrder;
  auto* rec = new CFutOrderRecord;
  // Typed order field <- order field.
  static const std::pair<int, F> kPairs[] = {{FR::AID, F::AID},
                                             {FR::ProductType, F::TT},
                                             {FR::CommID, F::CommID},
                                             {FR::BS, F::BS},
                                             {FR::PriceType, F::PriceType},
                                             {FR::Price, F::Price},
                                             {FR::Qoriginal, F::Pass7},
                                             {FR::Offset, F::Pass8},
                                             {FR::Cond, F::Cond},
                                             {FR::CommID2, F::CommID2},
                                             {FR::BS2, F::BS2},
                                             {FR::CID, F::CID}};
  for (const auto& [field, from] : kPairs) rec->Field(field) = FieldAt(f, from);
  return rec;
}

CTradeSrvRecordBase* XOrderPendingHK(const TradeSrvParamRecord& f) {
  using R = CHKOrderStateRecord;
  using F = tsparam::XHKOrder;
  auto* rec = new R;
  rec->Field(R::AID) = FieldAt(f, F::AID);
  rec->Field(R::TDate) = FieldAt(f, F::TDate);
  rec->Field(R::TT) = FieldAt(f, F::TT);
  return rec;
}

void XOrderUpdateStock(CTradeSrvRecordBase& rec, CTradeSrvAnswerParser* p) {
  using R = CTradeSrvOrderRecord;
  rec.Field(R::Mode) = p->GetWorkValue(0);
  rec.Field(R::Type) = p->GetRecordField(3);
  rec.Field(R::OrderNo) = p->GetRecordField(4);
  rec.Field(R::TDate) = p->GetRecordField(5);
  rec.Field(R::OID) = p->GetRecordField(6);
  tsstock::SplitMsInto(rec, p->GetWorkValue(4), R::CreateDate, R::CreateTimeMs, R::CreateTime);
  if (tsstock::IntOfText(rec.Field(R::Mode)) != 1) return;
  rec.Field(R::Qmatched) = p->GetWorkValue(15);
  rec.Field(R::Qreduced) = tsmulti::IntDifference(p->GetWorkValue(10), p->GetWorkValue(14));
  rec.Field(R::Flags) =
      std::to_string(YesFlagsToBits(p->GetWorkValue(19), p->GetWorkValue(20), std::string()));
  tsstock::SplitMsInto(rec, p->GetWorkValue(4), R::CreateDate, R::CreateTimeMs, R::CreateTime);
  rec.Field(R::State) = p->GetWorkValue(24);
  rec.Field(R::StateMsg) = p->GetWorkValue(25);
  rec.Field(R::StateFlag) = ClassifyState(rec.Field(R::State), "N");
  rec.Field(R::Source) = p->GetWorkValue(21);
  rec.Field(R::Code) = p->GetWorkValue(17);
  rec.Field(R::CodeMsg) = p->GetWorkValue(18);
  rec.Field(R::Qcurrent) = p->GetWorkValue(13);
  rec.Field(R::Qremain) = tsmulti::IntDifference(rec.Field(R::Qcurrent), rec.Field(R::Qmatched));
  rec.Field(R::PayType) = p->GetWorkValue(22);
  rec.Field(R::AvgPrice) = p->GetWorkValue(23);
  tsstock::SplitMsInto(rec, p->GetWorkValue(2), R::UpdateDate, R::UpdateTimeMs, R::UpdateTime);
  rec.Field(R::PriceType) = p->GetWorkValue(12);
  rec.Field(R::Price) = p->GetWorkValue(11);
  rec.Field(R::CID) = p->GetWorkValue(27);
  rec.Field(R::Cond) = ConditionToCode(p->GetWorkValue(28));
}

void XOrderUpdateFutures(CTradeSrvRecordBase& rec, CTradeSrvAnswerParser* p) {
  using FR = CFutOrderRecord;
  rec.Field(FR::Mode) = p->GetWorkValue(1);
  rec.Field(FR::OrderType) = p->GetRecordField(3);
  rec.Field(FR::OrderNo) = p->GetRecordField(4);
  rec.Field(FR::TDate) = p->GetRecordField(5);
  rec.Field(FR::OID) = p->GetRecordField(6);
  tsstock::SplitInto(rec, p->GetWorkValue(13), FR::CreateDate, FR::CreateTime);
  if (tsstock::IntOfText(rec.Field(FR::Mode)) != 1) return;
  rec.Field(FR::CommName) = p->GetWorkValue(6);
  rec.Field(FR::CommName2) = p->GetWorkValue(9);
  rec.Field(FR::Qmatched) = p->GetWorkValue(18);
  rec.Field(FR::Qreduced) = tsmulti::IntDifference(p->GetWorkValue(16), p->GetWorkValue(17));
  rec.Field(FR::ActionFlags) =
      std::to_string(YesFlagsToBits(p->GetWorkValue(22), p->GetWorkValue(23), std::string()));
  tsstock::SplitInto(rec, p->GetWorkValue(13), FR::CreateDate, FR::CreateTime);
  rec.Field(FR::State) = p->GetWorkValue(27);
  rec.Field(FR::StateMsg) = p->GetWorkValue(28);
  rec.Field(FR::StateClass) = ClassifyState(rec.Field(FR::State), "N");
  rec.Field(FR::Source) = p->GetWorkValue(24);
  rec.Field(FR::Qcurrent) = p->GetWorkValue(17);
  rec.Field(FR::Qopen) = tsmulti::IntDifference(rec.Field(FR::Qcurrent), rec.Field(FR::Qmatched));
  rec.Field(FR::AvgPrice) = p->GetWorkValue(26);
  tsstock::SplitInto(rec, p->GetWorkValue(3), FR::UpdateDate, FR::UpdateTime);
  rec.Field(FR::PriceType) = p->GetWorkValue(11);
  rec.Field(FR::Price) = p->GetWorkValue(12);
  rec.Field(FR::Code) = p->GetWorkValue(20);
  rec.Field(FR::CodeMsg) = p->GetWorkValue(21);
  rec.Field(FR::CID) = p->GetWorkValue(29);
}

}  // namespace

const TradeSrvAnswerEntry* eXMultiOrder::StockTable() { return kXOrderStockTable; }
const TradeSrvAnswerEntry* eXMultiOrder::FuturesTable() { return kXOrderFuturesTable; }
const TradeSrvAnswerEntry* eXMultiOrder::HKTable() { return kXOrderHKTable; }

TradeSrvParamRecord& eXMultiOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                 const TradeSrvAccountList& accounts,
                                                 CTradeSrvResult* result) {
  const int market = tsmulti::MarketOf(accounts);
  // The typed order keeps the codes as the caller gave them, before they become letters.
  switch (market) {
    case tsmulti::kStock:
      tsmulti::AddPendingOrder(result, XOrderPendingStock(record));
      RewriteField(record, tsparam::XStockOrder::BS, CodeToSide);
      RewriteField(record, tsparam::XStockOrder::Cond, CodeToCondition);
      break;
    case tsmulti::kFutures:
      tsmulti::AddPendingOrder(result, XOrderPendingFutures(record));
      RewriteField(record, tsparam::XFutOrder::BS, CodeToSide);
      RewriteField(record, tsparam::XFutOrder::Cond, CodeToCondition);
      if (!FieldAt(record, tsparam::XFutOrder::BS2).empty())
        RewriteField(record, tsparam::XFutOrder::BS2, CodeToSide);
      break;
    case tsmulti::kHK:
      tsmulti::AddPendingOrder(result, XOrderPendingHK(record));
      RewriteField(record, tsparam::XHKOrder::BS, CodeToSide);
      break;
    default:
      break;
  }
  return record;
}

int eXMultiOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsmulti::ReadOrderBlocks(resultNode, result,
                                  {kXOrderStockTable, kXOrderFuturesTable, kXOrderHKTable}, this);
}

int eXMultiOrder::OnRowEnd(const pugi::xml_node&, int kind, int rowIndex,
                           CTradeSrvAnswerParser* parser) {
  const std::string outcome = tsmulti::WriteRowOutcome(parser);
  switch (kind) {
    case tsmulti::kStock: {
      const std::string type = parser->GetWorkValue(3);
      parser->SetRecordField(3, type.empty() ? tsmulti::YesFlag(parser->GetWorkValue(1)) : type);
      parser->SetRecordField(7, tsmulti::TextOrZero(parser->GetWorkValue(0)));
      tsmulti::WriteCodeFields(parser, parser->GetWorkValue(17), parser->GetWorkValue(18));
      break;
    }
    case tsmulti::kFutures: {
      // A refused order has no type; the field is emptied so no earlier row's shows through.
      const std::string type = parser->GetWorkValue(0);
      parser->SetRecordField(
          3, outcome != "0" ? std::string()
                            : (type.empty() ? tsmulti::YesFlag(parser->GetWorkValue(2)) : type));
      parser->SetRecordField(7, tsmulti::TextOrZero(parser->GetWorkValue(1)));
      tsmulti::WriteCodeFields(parser, parser->GetWorkValue(20), parser->GetWorkValue(21));
      break;
    }
    case tsmulti::kHK:
      parser->SetRecordField(3, outcome == "0" ? parser->GetWorkValue(0) : std::string());
      parser->SetRecordField(7, tsmulti::TextOrZero(parser->GetWorkValue(1)));
      break;
    default:
      return 0;
  }
  tsmulti::AppendBlockRecord(parser);

  CTradeSrvRecordBase* rec = tsmulti::TypedOrderOf(parser, rowIndex);
  if (!rec || kind == tsmulti::kHK) return 1;
  rec->Field(CTradeSrvRecordBase::ErrCode) = parser->GetRecordField(1);
  rec->Field(CTradeSrvRecordBase::ErrMsg) = parser->GetRecordField(2);
  if (tsstock::IntOfText(outcome) != 0) return 1;
  if (kind == tsmulti::kStock)
    XOrderUpdateStock(*rec, parser);
  else
    XOrderUpdateFutures(*rec, parser);
  return 1;
}

namespace {

CTradeSrvRequest* MakeXMultiOrder(int, const std::vector<std::string>&) { return new eXMultiOrder; }
const CTradeSrvRequestMakerRegistration g_xMultiOrderMaker("eXMultiOrder.aspx", kTradeSrvFirstClass,
                                                           &MakeXMultiOrder);

}  // namespace
