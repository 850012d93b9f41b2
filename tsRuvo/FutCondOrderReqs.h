#pragma once
// The futures and options conditional-order pages (futures commands 32, 38, 39, 40): a new
// conditional order ("efIOrderSet.aspx"), its release ("eIExecute.aspx"), its cancellation
// ("eIOrderCancel.aspx") and a batch of cancellations over several accounts
// ("eIOrderMultiCancel.aspx"). All post to the trading server with the signature block and the
// password at levels 0 and 1. The set and release pages make one conditional-order item per record
// and complete it from the answer row of the same position; the batch page's items keep only their
// date and IOID; the cancellation makes none.

#include "tsRuvo/TradeSrvRequest.h"

// What the four pages share.
class CFutCondOrderPage : public CTradeSrvRequest {
 public:
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

 protected:
  virtual const TradeSrvAnswerEntry* Table() const = 0;
};

class CefIOrderSetReq : public CFutCondOrderPage {
 public:
  std::string GetPageName() override { return "efIOrderSet.aspx"; }
  std::string GetApiName() override { return "efIOrderSet.aspx"; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CeIExecuteFutReq : public CFutCondOrderPage {
 public:
  std::string GetPageName() override { return "eIExecute.aspx"; }
  std::string GetApiName() override { return "eIExecute"; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CeIOrderCancelFutReq : public CFutCondOrderPage {
 public:
  std::string GetPageName() override { return "eIOrderCancel.aspx"; }
  std::string GetApiName() override { return "eIOrderCancel"; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CeIOrderMultiCancelFutReq : public CFutCondOrderPage {
 public:
  std::string GetPageName() override { return "eIOrderMultiCancel.aspx"; }
  std::string GetApiName() override { return "eIOrderMultiCancel"; }
  int IsMultiAccount() override { return 1; }
  int IsMultiRecord() override { return 1; }
  TradeSrvParamRecord& PrepareRecord(TradeSrvParamRecord& record,
                                     const TradeSrvAccountList& accounts,
                                     CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};
