#include "tsRuvo/efModifyOrderReq.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

using FutModifyWork = CefModifyOrderReq;

const TradeSrvAnswerEntry kFutModifyTable[] = {
    {"OrderNo", 1, 1, -1},
    {"OID", 1, 3, -1},
    {"Mode", 1, -1, FutModifyWork::wMode},
    {"IsPreOrder", 1, -1, FutModifyWork::wIsPreOrder},
    {"UpdateTime", 1, -1, FutModifyWork::wUpdateTime},
    {"ProductType", 1, -1, FutModifyWork::wProductType},
    {"CommID", 1, -1, FutModifyWork::wCommID},
    {"CommName", 1, -1, FutModifyWork::wCommName},
    {"BS", 1, -1, FutModifyWork::wBS},
    {"CommID2", 1, -1, FutModifyWork::wCommID2},
    {"CommName2", 1, -1, FutModifyWork::wCommName2},
    {"BS2", 1, -1, FutModifyWork::wBS2},
    {"PriceType", 1, -1, FutModifyWork::wPriceType},
    {"Price", 1, -1, FutModifyWork::wPrice},
    {"CreateTime", 1, -1, FutModifyWork::wCreateTime},
    {"Cond", 1, -1, FutModifyWork::wCond},
    {"Offset", 1, -1, FutModifyWork::wOffset},
    {"Qoriginal", 1, -1, FutModifyWork::wQoriginal},
    {"Qcurrent", 1, -1, FutModifyWork::wQcurrent},
    {"Qmatched", 1, -1, FutModifyWork::wQmatched},
    {"ConfirmTime", 1, -1, FutModifyWork::wConfirmTime},
    {"Code", 1, -1, FutModifyWork::wCode},
    {"CodeMsg", 1, -1, FutModifyWork::wCodeMsg},
    {"CanCancel", 1, -1, FutModifyWork::wCanCancel},
    {"CanModify", 1, -1, FutModifyWork::wCanModify},
    {"Source", 1, -1, FutModifyWork::wSource},
    {"OrgID", 1, -1, FutModifyWork::wOrgID},
    {"AvgPrice", 1, -1, FutModifyWork::wAvgPrice},
    {"State", 1, -1, FutModifyWork::wState},
    {"StateMsg", 1, -1, FutModifyWork::wStateMsg},
    {"CID", 1, -1, FutModifyWork::wCID},
    {"OrgPrice", 1, -1, FutModifyWork::wOrgPrice},
    {"OrgPriceType", 1, -1, FutModifyWork::wOrgPriceType},
    {"OrgCond", 1, -1, FutModifyWork::wOrgCond},
    {"TDate", 1, -1, FutModifyWork::wTDate},
    {nullptr, 0, -1, -1},
};

// The change kinds the page takes.
constexpr const char* kFutReduce = "1";
constexpr const char* kFutNewPrice = "2";

}  // namespace

const TradeSrvAnswerEntry* CefModifyOrderReq::AnswerTable() { return kFutModifyTable; }

int CefModifyOrderReq::AcceptsRecords(const TradeSrvParamRecords& records) {
  using F = tsparam::FutChange;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string kind = FieldAt(records[i], F::ChangeKind);
    const char* refused = nullptr;
    if (kind == kFutReduce && !tsfut::IsContractCount(FieldAt(records[i], F::Qcurrent)) &&
        FieldAt(records[i], F::Qcurrent) != "0")
      refused = "quantity";
    else if (kind == kFutNewPrice && !tsfut::IsOrderPrice(FieldAt(records[i], F::Price), true))
      refused = "price";
    if (refused) {
      tsfut::LogRefusedOrder("efModifyOrder", i, refused);
      return 0;
    }
  }
  return 1;
}

TradeSrvParamRecord& CefModifyOrderReq::PrepareRecord(TradeSrvParamRecord& record,
                                                      const TradeSrvAccountList& accounts,
                                                      CTradeSrvResult* result) {
  using R = CFutOrderRecord;
  using F = tsparam::FutChange;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    order->Field(R::AID) = tsstock::FirstAccountUser(accounts);
    static const std::pair<int, F> kTaken[] = {{R::TDate, F::TDate},
                                               {R::OID, F::OID},
                                               {R::OrderNo, F::OrderNo},
                                               {R::Qoriginal, F::Qoriginal},
                                               {R::ProductType, F::ProductType},
                                               {R::Qcurrent, F::Qcurrent},
                                               {R::Qmatched, F::Qmatched},
                                               {R::OrderType, F::OrderType}};
    for (const auto& [field, from] : kTaken) order->Field(field) = FieldAt(record, from);
    if (FieldAt(record, F::ChangeKind) == kFutNewPrice)
      order->Field(R::Price) = FieldAt(record, F::Price);
    // The caller's parallel record names the order's legs.
    if (const CTradeSrvRecordBase* legs = GetRecord(-1); legs && legs->GetFieldCount() > 1) {
      order->Field(R::CommID) = legs->Field(1);
      order->Field(R::CommID2) = legs->Field(2);
    }
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::Cond, CodeToCondition);
  return record;
}

int CefModifyOrderReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kFutModifyTable, this);
}

int CefModifyOrderReq::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                                CTradeSrvAnswerParser* parser) {
  using R = CFutOrderRecord;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  R* order = tsfut::OrderAt(parser, rowIndex);
  const std::string type =
      order && !order->Field(R::OrderType).empty() ? order->Field(R::OrderType) : "0";
  const std::string mode = w(wMode);
  const std::string code = w(wCode);
  parser->SetRecordField(0, type);
  parser->SetRecordField(2, !w(wTDate).empty() || !order ? w(wTDate) : order->Field(R::TDate));
  if (order) {
    order->Field(R::Mode) = mode;
    order->Field(R::OrderType) = type;
    tsfut::SplitInto(*order, w(wUpdateTime), R::UpdateDate, R::UpdateTime);
    if (tsstock::IntOfText(mode) == 1) {
      order->Field(R::CommID) = w(wCommID);
      order->Field(R::CommName) = w(wCommName);
      order->Field(R::CommID2) = w(wCommID2);
      order->Field(R::CommName2) = w(wCommName2);
      order->Field(R::Qcurrent) = w(wQcurrent);
      order->Field(R::PriceType) = w(wPriceType);
      order->Field(R::Price) = w(wPrice);
      // The record keeps codes, as the caller gave them; the answer sends the letter.
      order->Field(R::Cond) = ConditionToCode(w(wCond));
      tsfut::SplitInto(*order, w(wCreateTime), R::CreateDate, R::CreateTime);
      order->Field(R::Code) = code;
      order->Field(R::CodeMsg) = w(wCodeMsg);
    }
  }
  parser->SetRecordField(4, mode.empty() ? "0" : mode);
  parser->SetRecordField(5, tsstock::AcceptedFlag(code));
  parser->SetRecordField(6, code);
  parser->SetRecordField(7, w(wCodeMsg));
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutModifyRequest(int, const std::vector<std::string>&) {
  return new CefModifyOrderReq;
}
const CTradeSrvRequestMakerRegistration g_futModifyMaker("efModifyOrder.aspx", kTradeSrvFirstClass,
                                                         &MakeFutModifyRequest);

}  // namespace
