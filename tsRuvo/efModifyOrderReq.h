#pragma once
// A change of one futures or options order ("efModifyOrder.aspx", futures commands 2 and 47):
// a cancellation, a reduction or a new price, on the trading server with the signature block.
// The order's record is made when the change is prepared (its legs from the caller's parallel
// record) and completed from the answer row.

#include "tsRuvo/TradeSrvRequest.h"

class CefModifyOrderReq : public CTradeSrvRequest {
 public:
  // Work slots of the answer row: the new-order pages' without "Type", then four more.
  enum Work : int {
    wMode = 0,
    wIsPreOrder,
    wUpdateTime,
    wProductType,
    wCommID,
    wCommName,
    wBS,
    wCommID2,
    wCommName2,
    wBS2,
    wPriceType,
    wPrice,
    wCreateTime,
    wCond,
    wOffset,
    wQoriginal,
    wQcurrent,
    wQmatched,
    wConfirmTime,
    wCode,
    wCodeMsg,
    wCanCancel,
    wCanModify,
    wSource,
    wOrgID,
    wAvgPrice,
    wState,
    wStateMsg,
    wCID,
    wOrgPrice,
    wOrgPriceType,
    wOrgCond,
    wTDate,
  };

  CefModifyOrderReq() = default;
  ~CefModifyOrderReq() override = default;

  std::string GetPageName() override { return "efModifyOrder.aspx"; }
  std::string GetApiName() override { return "efModifyOrder"; }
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
