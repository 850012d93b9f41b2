#pragma once
// The futures and options account's withdrawal pages (futures commands 25, 29, 35, 13, 14, 9,
// 28): the withdrawable amount, the bank accounts a withdrawal may go to and those listed for
// payments, applying for a withdrawal and cancelling one, and today's and past withdrawals. All
// post to the query server; only the apply and cancel pages carry the signature block and the
// password at levels 0 and 1. Each answer row becomes one record, in the answer's order.

#include "tsRuvo/TradeSrvRequest.h"

// What the seven pages share.
class CFutWithdrawPage : public CTradeSrvRequest {
 public:
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;

 protected:
  virtual const TradeSrvAnswerEntry* Table() const = 0;
};

// The apply and cancel pages.
class CFutWithdrawActionPage : public CFutWithdrawPage {
 public:
  int UsesPassword(int passwordLevel) override { return passwordLevel == 0 || passwordLevel == 1; }
  int HasCASignature() override { return 1; }
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

// The two withdrawal lists: the creation stamp split into F2 and F3, F13 the change flag.
class CFutWithdrawListPage : public CFutWithdrawPage {
 public:
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;
};

class CefWithdrawAmountReq : public CFutWithdrawPage {
 public:
  std::string GetPageName() override { return "efWithdrawAmount.aspx"; }
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CefWithdrawBankAccountReq : public CFutWithdrawPage {
 public:
  std::string GetPageName() override { return "efWithdrawBankAccount.aspx"; }
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CefPayBankAccountReq : public CFutWithdrawPage {
 public:
  std::string GetPageName() override { return "efPayBankAccount.aspx"; }
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CefWithdrawApplyReq : public CFutWithdrawActionPage {
 public:
  std::string GetPageName() override { return "efWithdrawApply.aspx"; }
};

class CefWithdrawCancelReq : public CFutWithdrawActionPage {
 public:
  std::string GetPageName() override { return "efWithdrawCancel.aspx"; }
};

class CefQueryWithdrawReq : public CFutWithdrawListPage {
 public:
  std::string GetPageName() override { return "efQueryWithdraw.aspx"; }
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};

class CefQueryHisWithdrawReq : public CFutWithdrawListPage {
 public:
  std::string GetPageName() override { return "efQueryHisWithdraw.aspx"; }
  static const TradeSrvAnswerEntry* AnswerTable();

 protected:
  const TradeSrvAnswerEntry* Table() const override { return AnswerTable(); }
};
