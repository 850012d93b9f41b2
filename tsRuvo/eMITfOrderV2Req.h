#pragma once
// A new market-if-touched futures or options order ("eMITfOrderV2.aspx", futures command 50),
// on the trading server with the signature block: the side and the time in force go as letters,
// the rest as the caller gave it. No order record: the broker keeps the order until the market
// touches its price. An order whose side, price or quantity is none is not sent.

#include "tsRuvo/TradeSrvRequest.h"

class CeMITfOrderV2Req : public CTradeSrvRequest {
 public:
  enum Work : int { wBS = 0 };

  CeMITfOrderV2Req() = default;
  ~CeMITfOrderV2Req() override = default;

  std::string GetPageName() override { return "eMITfOrderV2.aspx"; }
  std::string GetApiName() override { return "eMITfOrderV2"; }
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  int AcceptsRecords(const TradeSrvParamRecords& records) override;
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  static const TradeSrvAnswerEntry* AnswerTable();
};
