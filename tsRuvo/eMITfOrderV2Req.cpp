#include "tsRuvo/eMITfOrderV2Req.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

const TradeSrvAnswerEntry kMITOrderTable[] = {
    {"Mode", 1, 0, -1},    {"MITOID", 1, 1, -1},  {"MITOrderNo", 1, 2, -1},
    {"CommID", 1, 3, -1},  {"Price", 1, 4, -1},   {"Qty", 1, 6, -1},
    {"SeqNo", 1, 7, -1},   {"MITDate", 1, 8, -1}, {"OrderTime", 1, 9, -1},
    {"Offset", 1, 10, -1}, {"Cond", 1, 11, -1},   {"BS", 1, -1, CeMITfOrderV2Req::wBS},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* CeMITfOrderV2Req::AnswerTable() { return kMITOrderTable; }

int CeMITfOrderV2Req::AcceptsRecords(const TradeSrvParamRecords& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string refused = tsfut::CheckNewOrder<tsparam::FutMITOrder>(records[i]);
    if (!refused.empty()) {
      tsfut::LogRefusedOrder("eMITfOrderV2", i, refused);
      return 0;
    }
  }
  return 1;
}

TradeSrvParamRecord& CeMITfOrderV2Req::PrepareRecord(TradeSrvParamRecord& record,
                                                     const TradeSrvAccountList&, CTradeSrvResult*) {
  using F = tsparam::FutMITOrder;
  RewriteField(record, F::BS, CodeToSide);
  RewriteField(record, F::Cond, CodeToCondition);
  return record;
}

int CeMITfOrderV2Req::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kMITOrderTable, this);
}

int CeMITfOrderV2Req::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(5, SideToCode(parser->GetWorkValue(wBS)));
  return 1;
}

namespace {

CTradeSrvRequest* MakeMITOrderRequest(int, const std::vector<std::string>&) {
  return new CeMITfOrderV2Req;
}
const CTradeSrvRequestMakerRegistration g_mitOrderMaker("eMITfOrderV2.aspx", kTradeSrvFirstClass,
                                                        &MakeMITOrderRequest);

}  // namespace
