#include "tsRuvo/eModifyOrder.h"

#include <pugixml.hpp>

#include <exception>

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
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    const std::string tt = FieldAt(record, 2);
    const std::string symbol = FieldAt(record, 6);
    const BOOL inShares = FieldAt(record, 13) == "1";
    order->Field(R::AID) = FirstAccountUser(accounts);
    order->Field(R::TDate) = FieldAt(record, 1);
    order->Field(R::TT) = tt;
    order->Field(R::OT) = FieldAt(record, 3);
    order->Field(R::OID) = FieldAt(record, 4);
    order->Field(R::OrderNo) = FieldAt(record, 5);
    order->Field(R::StockID) = symbol;
    order->Field(R::BS) = FieldAt(record, 7);
    order->Field(R::Qoriginal) = SharesOf(tt, FieldAt(record, 8), symbol, inShares);
    order->Field(R::Qcurrent) = SharesOf(tt, FieldAt(record, 9), symbol, inShares);
    order->Field(R::Qmatched) = SharesOf(tt, FieldAt(record, 10), symbol, inShares);
    order->Field(R::Type) = FieldAt(record, 11);
    if (FieldAt(record, 0) == "2") {
      // A failure here leaves the price fields not yet taken empty; the order is kept.
      try {
        order->Field(R::Price) = FieldAt(record, 14);
        order->Field(R::PriceType) = FieldAt(record, 15);
        if (record.size() >= 17) order->Field(R::Cond) = record[16];
      } catch (const std::exception&) {
        TradeSrvGeneralLog().Write(8, "CXMLParser_ModifyOrder::CacheOrder Exception");
      }
    }
    rr->AddRecord(order.release());
  }
  if (record.size() > 7) record[7] = CodeToSide(record[7]);
  if (record.size() >= 17) record[16] = CodeToCondition(record[16]);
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
