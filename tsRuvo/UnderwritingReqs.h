#pragma once
// The underwriting pages (market type 3, commands 1 to 4): the customer's subscriptions
// ("eQueryUnderwriting.aspx") and the issues open for subscription ("eListUnderwriting.aspx"),
// whose rows become records in the answer's order; and a subscription ("eOrderUnderwriting.aspx")
// and its cancellation ("eCancelUnderwriting.aspx"), sent like orders (trading server, signature
// block, the password at levels 0 and 1), whose answer is handed on whole as text.

#include "tsRuvo/TradeSrvRequest.h"

class CUnderwritingListPage : public CTradeSrvRequest {
 public:
  int UsesResultParse() override { return 1; }
  int IsLoggedQuery() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

 protected:
  virtual const TradeSrvAnswerEntry* Table() const = 0;
};

class CUnderwritingActionPage : public CTradeSrvRequest {
 public:
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
  int HasCASignature() override { return 1; }
  int IsTradeRequest() override { return 1; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
};

class CeQueryUnderwritingReq : public CUnderwritingListPage {
 public:
  std::string GetPageName() override { return "eQueryUnderwriting.aspx"; }
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CeListUnderwritingReq : public CUnderwritingListPage {
 public:
  std::string GetPageName() override { return "eListUnderwriting.aspx"; }
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CeCancelUnderwritingReq : public CUnderwritingActionPage {
 public:
  std::string GetPageName() override { return "eCancelUnderwriting.aspx"; }
  std::string GetApiName() override { return "eCancelUnderwriting"; }
};

class CeOrderUnderwritingReq : public CUnderwritingActionPage {
 public:
  std::string GetPageName() override { return "eOrderUnderwriting.aspx"; }
  std::string GetApiName() override { return "eOrderUnderwriting"; }
};
