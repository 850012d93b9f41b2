// The futures and options withdrawals against the loopback broker: the withdrawable amount (the
// statement's excess, all of the opening balance without positions) and the bank account, an application signed and kept, one refused for more than is left, the
// cancellation, and both lists, through the connector's pages and transport.
#include <gtest/gtest.h>

#include <string>

#include "BrokerTestSupport.h"
#include "PageRoundTrip.h"
#include "tsRuvo/FutWithdrawReqs.h"
#include "tsRuvo/TradeSrvResult.h"

namespace futwithdrawroundtrip {

using brokertest::RecordsOf;

class FutWithdrawRoundTrip : public brokertest::CPageRoundTrip {
 protected:
  FutWithdrawRoundTrip() : CPageRoundTrip(2, "/ts/") {}

  std::string Amount() {
    CTradeSrvResult result;
    CefWithdrawAmountReq amount;
    EXPECT_EQ(Run(amount, {{""}}, result, {&a1}), 0) << result.WriteXmlText();
    const auto rows = RecordsOf(result);
    return rows.size() == 1 ? rows[0].at("F1") : "";
  }
};

TEST_F(FutWithdrawRoundTrip, AWithdrawalIsAppliedListedAndCancelled) {
  EXPECT_EQ(Amount(), "1000000");
  CTradeSrvResult banks;
  CefWithdrawBankAccountReq bank;
  ASSERT_EQ(Run(bank, {{""}}, banks, {&a1}), 0);
  const std::string account = RecordsOf(banks).at(0).at("F1");
  EXPECT_EQ(RecordsOf(banks).at(0).at("F4"), "A1");

  CTradeSrvResult applied;
  CefWithdrawApplyReq apply;
  ASSERT_EQ(Run(apply, {{"NTD", "250000", account}}, applied, {&a1}), 0) << applied.WriteXmlText();
  EXPECT_EQ(RecordsOf(applied).at(0).at("F0"), "0");
  const std::string oid = RecordsOf(applied).at(0).at("F1");
  EXPECT_EQ(Amount(), "750000");

  CTradeSrvResult tooMuch;
  CefWithdrawApplyReq again;
  ASSERT_EQ(Run(again, {{"", "750001", account}}, tooMuch, {&a1}), 0);
  EXPECT_EQ(RecordsOf(tooMuch).at(0).at("F0"), "E601");

  CTradeSrvResult today;
  CefQueryWithdrawReq list;
  ASSERT_EQ(Run(list, {{""}}, today, {&a1}), 0);
  auto rows = RecordsOf(today);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("F4"), oid);
  EXPECT_EQ(rows[0].at("F6"), "250000");
  EXPECT_EQ(rows[0].at("F13"), "1") << "may still be cancelled";
  EXPECT_EQ(rows[0].at("F2").size(), 8u);

  CTradeSrvResult cancelled;
  CefWithdrawCancelReq cancel;
  ASSERT_EQ(Run(cancel, {{oid}}, cancelled, {&a1}), 0);
  EXPECT_EQ(RecordsOf(cancelled).at(0).at("F0"), "0");
  EXPECT_EQ(Amount(), "1000000");
  CTradeSrvResult history;
  CefQueryHisWithdrawReq his;
  ASSERT_EQ(Run(his, {{""}}, history, {&a1}), 0);
  rows = RecordsOf(history);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("F10"), "9");
  EXPECT_EQ(rows[0].at("F13"), "0");
  EXPECT_TRUE(broker.server->HKWithdrawals().List("A1").empty()) << "not the Hong Kong account's";
}

}  // namespace futwithdrawroundtrip
