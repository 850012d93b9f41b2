#include "BrokerPagesFutWithdraw.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "BrokerForm.h"
#include "BrokerPagesFutEquity.h"
#include "BrokerPagesHKPos.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

constexpr const char* kBankNo = "812";
constexpr const char* kBankName = "Loopback Bank";

std::string BankAccountOf(const std::string& account) { return account + "-01"; }

// The excess less every application not cancelled, in whole dollars.
long long Withdrawable(const CBrokerWithdrawals& withdrawals, const FutExcessOf& excess,
                       const std::string& account) {
  double left = excess(account);
  for (const CBrokerWithdrawal& w : withdrawals.List(account))
    if (!w.cancelled) left -= std::atof(w.amount.c_str());
  return left > 0 ? static_cast<long long>(left) : 0;
}

bool HasSignature(const CBrokerForm& form) {
  for (const char* field : {"ca0", "ca1", "ca2", "ca3"})
    if (form.Get(field).empty()) return false;
  return true;
}

void Verdict(pugi::xml_node data, const std::string& code, const std::string& message) {
  pugi::xml_node row = data.append_child("Row");
  SetAttr(row, "Code", code);
  SetAttr(row, "Msg", message);
}

void WriteBankRow(pugi::xml_node row, const std::string& account, long long amount, bool withAID) {
  SetAttr(row, "BankNo", kBankNo);
  SetAttr(row, "BankAccount", BankAccountOf(account));
  SetAttr(row, "Currency", kFutCurrency);
  SetAttr(row, "BankName", kBankName);
  if (withAID) SetAttr(row, "AID", account);
  SetAttr(row, "Amount", std::to_string(amount));
}

void WriteListRow(pugi::xml_node row, const CBrokerWithdrawal& w) {
  SetAttr(row, "AID", w.account);
  SetAttr(row, "TDate", w.tdate);
  SetAttr(row, "CreateTime", w.tdate + " " + w.ttime);
  SetAttr(row, "OID", w.oid);
  SetAttr(row, "WD", "1");
  SetAttr(row, "Amount", w.amount);
  SetAttr(row, "Currency", w.currency);
  SetAttr(row, "BankNo", kBankNo);
  SetAttr(row, "BankAccount", w.bankAccount);
  SetAttr(row, "BankName", kBankName);
  SetAttr(row, "Status", w.cancelled ? "9" : "0");
  SetAttr(row, "Type", "1");
  SetAttr(row, "TTime", w.ttime);
  SetAttr(row, "CanModify", w.cancelled ? "N" : "Y");
  SetAttr(row, "CID", "");
  SetAttr(row, "Source", "API");
  SetAttr(row, "Action", w.cancelled ? "9" : "0");
}

}  // namespace

bool IsFutWithdrawTradePage(const std::string& page) {
  return page == "efWithdrawApply.aspx" || page == "efWithdrawCancel.aspx";
}

bool IsFutWithdrawBrokerPage(const std::string& page) {
  return IsFutWithdrawTradePage(page) || page == "efWithdrawAmount.aspx" ||
         page == "efWithdrawBankAccount.aspx" || page == "efPayBankAccount.aspx" ||
         page == "efQueryWithdraw.aspx" || page == "efQueryHisWithdraw.aspx";
}

void AnswerFutWithdrawPage(const std::string& page, const CBrokerForm& form,
                           const std::vector<std::string>& accounts,
                           CBrokerWithdrawals& withdrawals, const FutExcessOf& excess,
                           pugi::xml_node data) {
  if (page == "efWithdrawAmount.aspx") {
    for (const std::string& account : accounts) {
      pugi::xml_node row = data.append_child("Row");
      SetAttr(row, "AID", account);
      SetAttr(row, "Amount", std::to_string(Withdrawable(withdrawals, excess, account)));
      SetAttr(row, "Currency", kFutCurrency);
    }
  } else if (page == "efWithdrawBankAccount.aspx" || page == "efPayBankAccount.aspx") {
    const bool withAID = page == "efWithdrawBankAccount.aspx";
    for (const std::string& account : accounts)
      WriteBankRow(data.append_child("Row"), account, Withdrawable(withdrawals, excess, account),
                   withAID);
  } else if (page == "efQueryWithdraw.aspx" || page == "efQueryHisWithdraw.aspx") {
    // The store holds no earlier days: the history is what it holds.
    for (const std::string& account : accounts)
      for (const CBrokerWithdrawal& w : withdrawals.List(account))
        if (page != "efQueryHisWithdraw.aspx" || IsInFormDays(form, w.tdate))
          WriteListRow(data.append_child("Row"), w);
  } else if (!HasSignature(form)) {
    Verdict(data, "E301", "signature missing");
  } else if (accounts.size() != 1) {
    // The block of several accounts carries the last one's password: it authorises no money of
    // the first.
    Verdict(data, page == "efWithdrawApply.aspx" ? "E601" : "E602", "one account per withdrawal");
  } else if (page == "efWithdrawApply.aspx") {
    // p0 the currency (empty: the account's), p1 the amount, p2 the bank account (empty: the
    // account's).
    const std::string& account = accounts.front();
    const std::string currency = form.Get("p0").empty() ? std::string(kFutCurrency) : form.Get("p0");
    const std::string bank = form.Get("p2").empty() ? BankAccountOf(account) : form.Get("p2");
    std::string refused;
    if (currency != kFutCurrency) {
      refused = "bad currency";
    } else if (bank != BankAccountOf(account)) {
      refused = "unknown bank account";
    } else if (std::atof(form.Get("p1").c_str()) >
               static_cast<double>(Withdrawable(withdrawals, excess, account))) {
      refused = "more than the withdrawable amount";
    } else {
      CBrokerWithdrawal applied;
      refused = withdrawals.Apply(account, currency, form.Get("p1"), bank, &applied);
      if (refused.empty()) return Verdict(data, "0", applied.oid);
    }
    Verdict(data, "E601", refused);
  } else {
    // p0 the application's id.
    CBrokerWithdrawal cancelled;
    const std::string refused = withdrawals.Cancel(accounts.front(), form.Get("p0"), &cancelled);
    Verdict(data, refused.empty() ? "0" : "E602", refused.empty() ? cancelled.oid : refused);
  }
}

}  // namespace tsbroker
