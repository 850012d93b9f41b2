#include "tsRuvo/eHKBankBalance.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvParamBuilder.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

using Row = CHKBankBalanceRow;

// A balance row's attributes in reading order; the required ones stop the row when absent.
struct HKBankRowAttribute {
  const char* name;
  int text;
  bool required;
};

const HKBankRowAttribute kHKBankRowAttributes[] = {
    {"AID", Row::AID, true},
    {"Currency", Row::Currency, true},
    {"Balance", Row::Balance, true},
    {"BuyingPower", Row::BuyingPower, true},
    {"TDate", Row::TDate, false},
    {"Type", Row::Type, false},
    {"Market", Row::Market, false},
    {"BankAccount", Row::BankAccount, false},
    {"BankID", Row::BankID, false},
    {"BrokerID", Row::BrokerID, false},
    {"WithdrawAmount", Row::WithdrawAmount, false},
    {"T-2", Row::TMinus2, false},
    {"T-1", Row::TMinus1, false},
    {"T1", Row::T1, false},
    {"T2", Row::T1 + 1, false},
    {"T3", Row::T1 + 2, false},
    {"T4", Row::T1 + 3, false},
    {"T5", Row::T1 + 4, false},
    {"T6", Row::T1 + 5, false},
    {"T7", Row::T1 + 6, false},
    {"T8", Row::T1 + 7, false},
    {"T9", Row::T1 + 8, false},
    {"T10", Row::T10, false},
    {"SellAmount", Row::SellAmount, false},
    {"BuyAmount", Row::BuyAmount, false},
    {"ConfirmDate", Row::ConfirmDate, true},
    {"ConfirmTime", Row::ConfirmTime, true},
};

const char* const kHKBankTextAttributes[] = {"BrokerBankID", "BrokerBankName", "BrokerBankAcc",
                                             "InvestBankID", "InvestBankName", "InvestBankAcc",
                                             "BankUrl"};

// A balance row read from the answer; an error row keeps only its code and message.
void ReadHKBankRow(const pugi::xml_node& element, Row& row) {
  std::string code, msg;
  if (CTradeSrvRequest::ReadRowError(element, code, msg)) {
    row.Text(Row::ErrorFlag) = "1";
    row.Text(Row::ErrorCode) = code;
    row.Text(Row::ErrorMessage) = msg;
    return;
  }
  for (const HKBankRowAttribute& a : kHKBankRowAttributes) {
    if (!GetAttributeText(element, a.name, row.Text(a.text)) && a.required) {
      // A row without the balances: it may carry the bank's cookie for the follow-up.
      row.Text(Row::Cookie) = GetAttributeTextOr(element, "Cookie", std::string());
      return;
    }
  }
  row.Text(Row::Cookie).clear();
}

std::vector<std::string> HKBankBalanceFields(const Row& r) {
  std::vector<std::string> f = {
      r.Text(Row::AID),         r.Text(Row::Market),      r.Text(Row::Currency),
      r.Text(Row::T1 + 1),      r.Text(Row::T1),          r.Text(Row::Balance),
      r.Text(Row::BuyingPower), r.Text(Row::ConfirmDate), r.Text(Row::ConfirmTime),
      r.Text(Row::Type),        r.Text(Row::TDate)};
  for (int t = Row::T1 + 2; t <= Row::T10; ++t) f.push_back(r.Text(t));  // T3 to T10
  for (int t : {Row::SellAmount, Row::BuyAmount, Row::TMinus1, Row::TMinus2, Row::BankAccount,
                Row::BankID, Row::BrokerID, Row::WithdrawAmount})
    f.push_back(r.Text(t));
  return f;
}

}  // namespace

BOOL eHKBankBalance::SetPageUrl(const std::string& server, const char* page) {
  m_strUrl.clear();
  m_strParams.clear();
  if (!IsKnownTradeSrvPage(page)) return FALSE;
  m_strUrl = server + page;
  return TRUE;
}

int eHKBankBalance::Prepare(int, const std::string& server, const TradeSrvAccountList& accounts,
                            const CTradeSrvSignature*, TradeSrvParamRecords&, CTradeSrvResult*) {
  if (!SetPageUrl(server, "eHKBankBalance.aspx")) return 0;
  if (accounts.empty() || !accounts[0]) return 1;
  const CTradeSrvAccount& first = *accounts[0];
  CTradeSrvParamBuilder builder;
  // Encoded like every other parameter, so a group id holding "&" or "=" cannot add parameters
  // of its own; plain ids go unchanged.
  builder.Add("u0", first.m_groupId);
  m_strParams = builder.Text() + "&" + BuildTimeTokenParams(first.m_user);
  return 1;
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
int eHKBankBalance::ParseOwnAnswer(const std::string& answer) {
  pugi::xml_document doc;
  if (!NewDocumentFromText(answer, doc)) return 0;
  if (ReadResultError(doc)) return 1;  // the answer handling reports the server's error
  const pugi::xml_node root = doc.child("Result");
  // Another root is no answer of this page: never a success with no balances.
  if (!root) return 0;
  ReadServerTime(root);
  for (pugi::xml_node element = root.child("Data").child("Row"); element;
       element = element.next_sibling("Row")) {
    m_rows.push_back(std::make_unique<CHKBankBalanceRow>());
    ReadHKBankRow(element, *m_rows.back());
  }
  if (const pugi::xml_node bank = root.child("Account").child("Row")) {
    for (int i = 0; i < BankTextCount; ++i)
      m_bankTexts[static_cast<std::size_t>(i)] =
          GetAttributeTextOr(bank, kHKBankTextAttributes[i], std::string());
  }
  return 1;
}
#pragma GCC diagnostic pop

void eHKBankBalance::WriteRows(CTradeSrvResult* result,
                               std::vector<std::string> (*fieldsOf)(const CHKBankBalanceRow&)) {
  result->SetServerTime(m_strServerTime);
  for (const auto& row : m_rows) {
    const std::string& cookie = row->Text(CHKBankBalanceRow::Cookie);
    if (!cookie.empty()) {
      result->SetRequest(100, {"5", "20", "0", cookie});
      return;
    }
    result->AddRecord(fieldsOf(*row));
  }
}

int eHKBankBalance::WriteOwnResult(CTradeSrvResult* result) {
  if (!result) return 0;
  WriteRows(result, &HKBankBalanceFields);
  result->SetSummaryFields({m_bankTexts.begin(), m_bankTexts.end()});
  return 1;
}

void eHKBankBalance::Reset() {
  CTradeSrvRequest::Reset();
  m_rows.clear();
}

namespace {

CTradeSrvRequest* MakeHKBankBalance(int, const std::vector<std::string>&) {
  return new eHKBankBalance;
}
// The bank-balance classes have no page name in the factory's table: page "", variants 1 to 4.
const CTradeSrvRequestMakerRegistration g_hkBankBalanceMaker("", kTradeSrvFirstClass,
                                                             &MakeHKBankBalance);

}  // namespace
