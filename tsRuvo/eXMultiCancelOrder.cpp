#include "tsRuvo/eXMultiCancelOrder.h"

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
const TradeSrvAnswerEntry kXCancelStockTable[] = {
    {"ErrCode", 1, 1, -1},      {"ErrMsg", 1, 2, -1},     {"OrderNo", 1, 4, -1},
    {"TDate", 1, 5, -1},        {"OID", 1, 6, -1},        {"Mode", 1, -1, 0},
    {"IsPreOrder", 1, -1, 1},   {"UpdateTime", 1, -1, 2}, {"Type", 1, -1, 3},
    {"CreateTime", 1, -1, 4},   {"TT", 1, -1, 5},         {"OT", 1, -1, 6},
    {"Closed", 1, -1, 7},       {"BS", 1, -1, 8},         {"StockID", 1, -1, 9},
    {"Qoriginal", 1, -1, 10},   {"Price", 1, -1, 11},     {"PriceType", 1, -1, 12},
    {"Qcurrent", 1, -1, 13},    {"Qnext", 1, -1, 14},     {"Qmatched", 1, -1, 15},
    {"ConfirmTime", 1, -1, 16}, {"Code", 1, -1, 17},      {"CodeMsg", 1, -1, 18},
    {"CanCancel", 1, -1, 19},   {"CanModify", 1, -1, 20}, {"Source", 1, -1, 21},
    {"PayType", 1, -1, 22},     {"AvgPrice", 1, -1, 23},  {"State", 1, -1, 24},
    {"StateMsg", 1, -1, 25},    {"CID", 1, -1, 26},       {nullptr, 0, -1, -1},
};

// The futures rows name no trade date in an output field: it is read as work 31 and written to
// F5 by the row step.
const TradeSrvAnswerEntry kXCancelFuturesTable[] = {
    {"ErrCode", 1, 1, -1},    {"ErrMsg", 1, 2, -1},     {"OrderNo", 1, 4, -1},
    {"OID", 1, 6, -1},        {"Type", 1, -1, 0},       {"Mode", 1, -1, 1},
    {"IsPreOrder", 1, -1, 2}, {"UpdateTime", 1, -1, 3}, {"ProductType", 1, -1, 4},
    {"CommID", 1, -1, 5},     {"CommName", 1, -1, 6},   {"BS", 1, -1, 7},
    {"CommID2", 1, -1, 8},    {"CommName2", 1, -1, 9},  {"BS2", 1, -1, 10},
    {"PriceType", 1, -1, 11}, {"Price", 1, -1, 12},     {"CreateTime", 1, -1, 13},
    {"Cond", 1, -1, 14},      {"Offset", 1, -1, 15},    {"Qoriginal", 1, -1, 16},
    {"Qcurrent", 1, -1, 17},  {"Qmatched", 1, -1, 18},  {"ConfirmTime", 1, -1, 19},
    {"Code", 1, -1, 20},      {"CodeMsg", 1, -1, 21},   {"CanCancel", 1, -1, 22},
    {"CanModify", 1, -1, 23}, {"Source", 1, -1, 24},    {"OrgID", 1, -1, 25},
    {"AvgPrice", 1, -1, 26},  {"State", 1, -1, 27},     {"StateMsg", 1, -1, 28},
    {"ODID", 1, -1, 29},      {"CID", 1, -1, 30},       {"TDate", 1, -1, 31},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kXCancelHKTable[] = {
    {"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1},
    {"TDate", 1, 5, -1},   {"OID", 1, 6, -1},    {"ODID", 1, 8, -1},
    {"Type", 1, -1, 0},    {"Mode", 1, -1, 1},   {nullptr, 0, -1, -1},
};

CTradeSrvRecordBase* XCancelPendingStock(const TradeSrvParamRecord& f) {
  using R = CTradeSrvOrderRecord;
  using F = tsparam::XStockCancel;
  auto* rec = new R;
  rec->Field(R::AID) = FieldAt(f, F::AID);
  rec->Field(R::TDate) = FieldAt(f, F::TDate);
  rec->Field(R::TT) = FieldAt(f, F::TT);
  rec->Field(R::OT) = FieldAt(f, F::OT);
  rec->Field(R::OID) = FieldAt(f, F::OID);
  rec->Field(R::OrderNo) = FieldAt(f, F::OrderNo);
  rec->Field(R::StockID) = FieldAt(f, F::StockID);
  rec->Field(R::BS) = FieldAt(f, F::BS);
  rec->Field(R::Type) = FieldAt(f, F::Type);
  return rec;
}

CTradeSrvRecordBase* XCancelPendingFutures(const TradeSrvParamRecord& f,
                                           const CTradeSrvRecordBase* companion) {
  using FR = CFutOrderRecord;
  using F = tsparam::XFutCancel;
  auto* rec = new CFutOrderRecord;
  // Typed order field <- order field.
  static const std::pair<int, F> kPairs[] = {{FR::AID, F::AID},        {FR::TDate, F::TDate},
                                             {FR::OID, F::OID},        {FR::OrderNo, F::OrderNo},
                                             {FR::ProductType, F::TT}, {FR::OrderType, F::Type}};
  for (const auto& [field, from] : kPairs) rec->Field(field) = FieldAt(f, from);
  if (companion) {
    rec->Field(FR::CommID) = companion->Field(1);
    rec->Field(FR::CommID2) = companion->Field(2);
  }
  return rec;
}

CTradeSrvRecordBase* XCancelPendingHK(const TradeSrvParamRecord& f) {
  using R = CHKOrderStateRecord;
  using F = tsparam::XHKCancel;
  auto* rec = new R;
  rec->Field(R::AID) = FieldAt(f, F::AID);
  rec->Field(R::TDate) = FieldAt(f, F::TDate);
  rec->Field(R::TT) = FieldAt(f, F::TT);
  rec->Field(R::OID) = FieldAt(f, F::OID);
  rec->Field(R::PreOrder) = FieldAt(f, F::Type);
  return rec;
}

// Field n of the row's typed order, empty without one.
std::string XCancelTypedField(const CTradeSrvRecordBase* rec, int n) {
  return rec ? rec->Field(n) : std::string();
}

void XCancelUpdateStock(CTradeSrvRecordBase& rec, CTradeSrvAnswerParser* p) {
  using R = CTradeSrvOrderRecord;
  rec.Field(R::Mode) = p->GetWorkValue(0);
  tsstock::SplitMsInto(rec, p->GetWorkValue(2), R::UpdateDate, R::UpdateTimeMs, R::UpdateTime);
  if (tsstock::IntOfText(rec.Field(R::Mode)) != 1) return;
  rec.Field(R::Qcurrent) = p->GetWorkValue(13);
  tsstock::SplitMsInto(rec, p->GetWorkValue(4), R::CreateDate, R::CreateTimeMs, R::CreateTime);
  rec.Field(R::Code) = p->GetWorkValue(17);
  rec.Field(R::CodeMsg) = p->GetWorkValue(18);
}

void XCancelUpdateFutures(CTradeSrvRecordBase& rec, CTradeSrvAnswerParser* p) {
  using FR = CFutOrderRecord;
  rec.Field(FR::Mode) = p->GetWorkValue(1);
  tsstock::SplitInto(rec, p->GetWorkValue(3), FR::UpdateDate, FR::UpdateTime);
  if (tsstock::IntOfText(rec.Field(FR::Mode)) != 1) return;
  rec.Field(FR::CommID) = p->GetWorkValue(5);
  rec.Field(FR::CommName) = p->GetWorkValue(6);
  rec.Field(FR::CommID2) = p->GetWorkValue(8);
  rec.Field(FR::CommName2) = p->GetWorkValue(9);
  rec.Field(FR::Qcurrent) = p->GetWorkValue(17);
  tsstock::SplitInto(rec, p->GetWorkValue(13), FR::CreateDate, FR::CreateTime);
  rec.Field(FR::Code) = p->GetWorkValue(20);
  rec.Field(FR::CodeMsg) = p->GetWorkValue(21);
}

}  // namespace

const TradeSrvAnswerEntry* eXMultiCancelOrder::StockTable() { return kXCancelStockTable; }
const TradeSrvAnswerEntry* eXMultiCancelOrder::FuturesTable() { return kXCancelFuturesTable; }
const TradeSrvAnswerEntry* eXMultiCancelOrder::HKTable() { return kXCancelHKTable; }

TradeSrvParamRecord& eXMultiCancelOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                       const TradeSrvAccountList& accounts,
                                                       CTradeSrvResult* result) {
  // The typed order keeps the codes as the caller gave them, before they become letters.
  switch (tsmulti::MarketOf(accounts)) {
    case tsmulti::kStock:
      tsmulti::AddPendingOrder(result, XCancelPendingStock(record));
      RewriteField(record, tsparam::XStockCancel::BS, CodeToSide);
      RewriteField(record, tsparam::XStockCancel::Cond, CodeToCondition);
      break;
    case tsmulti::kFutures:
      tsmulti::AddPendingOrder(result, XCancelPendingFutures(record, GetRecord(-1)));
      break;
    case tsmulti::kHK:
      tsmulti::AddPendingOrder(result, XCancelPendingHK(record));
      RewriteField(record, tsparam::XHKCancel::BS, CodeToSide);
      break;
    default:
      break;
  }
  return record;
}

int eXMultiCancelOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsmulti::ReadOrderBlocks(
      resultNode, result, {kXCancelStockTable, kXCancelFuturesTable, kXCancelHKTable}, this);
}

int eXMultiCancelOrder::OnRowEnd(const pugi::xml_node&, int kind, int rowIndex,
                                 CTradeSrvAnswerParser* parser) {
  const std::string outcome = tsmulti::WriteRowOutcome(parser);
  CTradeSrvRecordBase* rec = tsmulti::TypedOrderOf(parser, rowIndex);
  switch (kind) {
    case tsmulti::kStock: {
      const std::string type = parser->GetWorkValue(3);
      parser->SetRecordField(
          3, !type.empty() ? type : tsmulti::TextOrZero(XCancelTypedField(rec, 14)));
      parser->SetRecordField(7, tsmulti::TextOrZero(parser->GetWorkValue(0)));
      tsmulti::WriteCodeFields(parser, parser->GetWorkValue(17), parser->GetWorkValue(18));
      break;
    }
    case tsmulti::kFutures: {
      // A refused cancellation has no type; the field is emptied so no earlier row's shows.
      const std::string type = parser->GetWorkValue(0);
      parser->SetRecordField(
          3, outcome != "0" ? std::string() : (!type.empty() ? type : XCancelTypedField(rec, 18)));
      const std::string date = parser->GetWorkValue(31);
      parser->SetRecordField(5, !date.empty() ? date : XCancelTypedField(rec, 5));
      parser->SetRecordField(7, tsmulti::TextOrZero(parser->GetWorkValue(1)));
      tsmulti::WriteCodeFields(parser, parser->GetWorkValue(20), parser->GetWorkValue(21));
      break;
    }
    case tsmulti::kHK: {
      const std::string type = parser->GetWorkValue(0);
      parser->SetRecordField(
          3, outcome != "0"
                 ? std::string()
                 : (!type.empty() ? type : tsmulti::TextOrZero(XCancelTypedField(rec, 14))));
      parser->SetRecordField(7, tsmulti::TextOrZero(parser->GetWorkValue(1)));
      break;
    }
    default:
      return 0;
  }
  tsmulti::AppendBlockRecord(parser);

  if (!rec || kind == tsmulti::kHK) return 1;
  rec->Field(CTradeSrvRecordBase::ErrCode) = parser->GetRecordField(1);
  rec->Field(CTradeSrvRecordBase::ErrMsg) = parser->GetRecordField(2);
  if (tsstock::IntOfText(outcome) != 0) return 1;
  if (kind == tsmulti::kStock)
    XCancelUpdateStock(*rec, parser);
  else
    XCancelUpdateFutures(*rec, parser);
  return 1;
}

namespace {

CTradeSrvRequest* MakeXMultiCancelOrder(int, const std::vector<std::string>&) {
  return new eXMultiCancelOrder;
}
const CTradeSrvRequestMakerRegistration g_xMultiCancelOrderMaker("eXMultiCancelOrder.aspx",
                                                                 kTradeSrvFirstClass,
                                                                 &MakeXMultiCancelOrder);

}  // namespace
