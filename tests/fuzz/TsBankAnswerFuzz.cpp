// Bank-balance answers of the Hong Kong pages, which their request reads itself: any answer
// ends as a success only when it is a "Result" document without a server error, anything else
// is the client error 8200 with status 0. A success holds one record per row (an error row or
// a row cut short by a missing balance attribute included) up to the first cut-short row that
// carries a cookie, which instead asks for the follow-up with exactly that cookie. The written
// text parses again and says so.
// Libraries: tsRuvo
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/eHKBankBalance.h"
#include "tsRuvo/eHKBankBalance2.h"

namespace {

using qo::fuzz::XmlFolded;

// A row of the answer as the bank page means it: its account and balance, or the cookie of a
// row without the balances.
struct BankRowSeen {
  std::string aid, balance, cookie;
};

const char* const kBankRequired[] = {"AID",         "Currency",    "Balance",
                                     "BuyingPower", "ConfirmDate", "ConfirmTime"};

BankRowSeen SeeBankRow(const pugi::xml_node& row) {
  BankRowSeen seen;
  std::string code, msg;
  GetAttributeText(row, "ErrCode", code);
  GetAttributeText(row, "ErrMsg", msg);
  if (!code.empty() || !msg.empty()) return seen;  // an error row: a record of empty fields
  GetAttributeText(row, "AID", seen.aid);
  bool complete = true;
  for (const char* name : kBankRequired)
    if (!row.attribute(name)) complete = false;
  // Balance is read only when the two attributes before it are there.
  if (row.attribute("AID") && row.attribute("Currency"))
    GetAttributeText(row, "Balance", seen.balance);
  if (!complete) GetAttributeText(row, "Cookie", seen.cookie);
  return seen;
}

}  // namespace

QO_FUZZ_TARGET(tsbankanswer) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  pugi::xml_document answer;
  const bool isDocument = NewDocumentFromText(text, answer) != 0;
  const pugi::xml_node resultNode = isDocument ? answer.child("Result") : pugi::xml_node();
  std::string code, msg;
  GetAttributeText(resultNode.child("Error"), "Code", code);
  GetAttributeText(resultNode.child("Error"), "Msg", msg);
  const bool success = resultNode && code.empty() && msg.empty();

  // The expected records, or the cookie that ends them.
  std::vector<BankRowSeen> expected;
  std::string cookie;
  for (pugi::xml_node row = resultNode.child("Data").child("Row"); row && cookie.empty();
       row = row.next_sibling("Row")) {
    BankRowSeen seen = SeeBankRow(row);
    if (!seen.cookie.empty())
      cookie = seen.cookie;
    else
      expected.push_back(seen);
  }

  const bool first = size % 2 == 0;
  std::unique_ptr<eHKBankBalance> page;
  if (first)
    page = std::make_unique<eHKBankBalance>();
  else
    page = std::make_unique<eHKBankBalance2>();
  CTradeSrvResult result;
  CTradeSrvPost post;
  post.m_answer = text;
  const int handled = page->HandleAnswer(&post, &result);
  QO_FUZZ_CHECK_MSG(handled == (success ? 1 : 0), text);
  QO_FUZZ_CHECK(post.m_errorCode == (success ? 0 : 8200));
  const std::string written = result.WriteXmlText();
  pugi::xml_document back;
  const pugi::xml_parse_result parsed = back.load_string(written.c_str());
  QO_FUZZ_CHECK_MSG(parsed, std::string(parsed.description()) + "\n" + written);
  if (!parsed) return;

  if (!success) {
    QO_FUZZ_CHECK(result.GetCode() == 8200);
    QO_FUZZ_CHECK(result.GetStatus() == 0);
    QO_FUZZ_CHECK(back.child("Result").attribute("Code").as_int(-1) == 8200);
    return;
  }
  if (!cookie.empty()) {
    QO_FUZZ_CHECK_MSG(result.GetCode() == 100, written);
    const pugi::xml_node request = back.child("Request");
    QO_FUZZ_CHECK_MSG(std::string(request.attribute("Cmd").value()) == "5", written);
    QO_FUZZ_CHECK_MSG(std::string(request.attribute("SubCmd").value()) == "20", written);
    const pugi::xml_node params = request.child("ParametersArray").child("Parameters");
    QO_FUZZ_CHECK_MSG(std::string(params.child_value("P0")) == "0", written);
    QO_FUZZ_CHECK_MSG(XmlFolded(params.child_value("P1")) == XmlFolded(cookie), written);
    return;
  }
  QO_FUZZ_CHECK_MSG(result.GetCode() == 0, written);
  QO_FUZZ_CHECK(result.GetStatus() == 1);
  const pugi::xml_node dataNode = back.child("Result").child("Data");
  std::size_t index = 0;
  for (pugi::xml_node record = dataNode.child("Records").child("Record"); record;
       record = record.next_sibling("Record"), ++index) {
    QO_FUZZ_CHECK_MSG(index < expected.size(), written);
    if (index >= expected.size()) return;
    QO_FUZZ_CHECK_MSG(XmlFolded(record.attribute("F0").value()) == XmlFolded(expected[index].aid),
                      written);
    QO_FUZZ_CHECK_MSG(
        XmlFolded(record.attribute("F5").value()) == XmlFolded(expected[index].balance), written);
  }
  QO_FUZZ_CHECK_MSG(index == expected.size(), written);
  // The summary, the broker's and the investor's bank, only on the first page.
  const pugi::xml_node summary = dataNode.child("Summary");
  QO_FUZZ_CHECK_MSG(static_cast<bool>(summary) == first, written);
  const pugi::xml_node bank = resultNode.child("Account").child("Row");
  if (first && bank)
    QO_FUZZ_CHECK_MSG(XmlFolded(summary.attribute("F0").value()) ==
                          XmlFolded(bank.attribute("BrokerBankID").value()),
                      written);
}
