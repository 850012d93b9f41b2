#include "tsRuvo/eModifyOrder.h"

#include <pugixml.hpp>

#include <exception>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

using namespace tsstock;

namespace {

// One order's keys and the order's state (TradeSrvStockDetail.h); the CID goes to the broker's
// slot.
constexpr auto kModifyTable = OrderAnswerTable(kOrderKeyRows, kChangeOrderLastRows);

}  // namespace

const TradeSrvAnswerEntry* eModifyOrder::AnswerTable() { return kModifyTable.data(); }

TradeSrvParamRecord& eModifyOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                 const TradeSrvAccountList& accounts,
                                                 CTradeSrvResult* result) {
  using R = CTradeSrvOrderRecord;
  using F = tsparam::StockChange;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    const std::string tt = FieldAt(record, F::TT);
    const std::string symbol = FieldAt(record, F::StockID);
    const BOOL inShares = FieldAt(record, F::InShares) == "1";
    order->Field(R::AID) = FirstAccountUser(accounts);
    order->Field(R::TDate) = FieldAt(record, F::TDate);
    order->Field(R::TT) = tt;
    order->Field(R::OT) = FieldAt(record, F::OT);
    order->Field(R::OID) = FieldAt(record, F::OID);
    order->Field(R::OrderNo) = FieldAt(record, F::OrderNo);
    order->Field(R::StockID) = symbol;
    order->Field(R::BS) = FieldAt(record, F::BS);
    order->Field(R::Qoriginal) = SharesOf(tt, FieldAt(record, F::Qoriginal), symbol, inShares);
    order->Field(R::Qcurrent) = SharesOf(tt, FieldAt(record, F::Qcurrent), symbol, inShares);
    order->Field(R::Qmatched) = SharesOf(tt, FieldAt(record, F::Qmatched), symbol, inShares);
    order->Field(R::Type) = FieldAt(record, F::Type);
    if (FieldAt(record, F::ChangeKind) == "2") {
      // A failure here leaves the price fields not yet taken empty; the order is kept.
      try {
        order->Field(R::Price) = FieldAt(record, F::Price);
        order->Field(R::PriceType) = FieldAt(record, F::PriceType);
        if (HasField(record, F::Cond)) order->Field(R::Cond) = FieldAt(record, F::Cond);
      } catch (const std::exception&) {
        TradeSrvGeneralLog().Write(8, "CXMLParser_ModifyOrder::CacheOrder Exception");
      }
    }
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::BS, CodeToSide);
  RewriteField(record, F::Cond, CodeToCondition);
  return record;
}

int eModifyOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kModifyTable.data(), this);
}

int eModifyOrder::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                           CTradeSrvAnswerParser* parser) {
  using R = CTradeSrvOrderRecord;
  const std::string pre = ChangePreFlag(parser, rowIndex);
  const std::string mode = parser->GetWorkValue(wMode);
  const std::string code = parser->GetWorkValue(wCode);
  parser->SetRecordField(0, pre);
  parser->SetRecordField(4, mode.empty() ? "0" : mode);
  parser->SetRecordField(5, AcceptedFlag(code));
  parser->SetRecordField(6, code);
  parser->SetRecordField(7, parser->GetWorkValue(wCodeMsg));

  R* order = RecordAt<R>(parser, rowIndex);
  if (!order) return 1;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  order->Field(R::Mode) = mode;
  order->Field(R::Type) = pre;
  SplitMsInto(*order, w(wUpdateTime), R::UpdateDate, R::UpdateTimeMs, R::UpdateTime);
  if (IntOfText(mode) != 1) return 1;
  order->Field(R::Qcurrent) = w(wQcurrent);
  SplitMsInto(*order, w(wCreateTime), R::CreateDate, R::CreateTimeMs, R::CreateTime);
  order->Field(R::Code) = code;
  order->Field(R::CodeMsg) = w(wCodeMsg);
  return 1;
}

namespace {

CTradeSrvRequest* MakeModifyOrderRequest(int, const std::vector<std::string>&) {
  return new eModifyOrder;
}
const CTradeSrvRequestMakerRegistration g_modifyOrderMaker("eModifyOrder.aspx", kTradeSrvFirstClass,
                                                           &MakeModifyOrderRequest);

}  // namespace
