// The Hong Kong pages against the loopback broker: the connector's own requests prepare each
// post, its transport sends it (encrypted), the broker acts on its Hong Kong book and answers,
// and the request turns the answer into the uniform result. The bank-balance commands also run
// through the trading-server object, with its log lines.
#include <gtest/gtest.h>

#include <memory>

#include "BrokerTestSupport.h"
#include "PageRoundTrip.h"
#include "QOLog/QOLog.h"
#include "tsRuvo/HKMatchRecord.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tests/tsRuvo/ConnectorLogMarks.h"
#include "tsRuvo/TradeSrvObject.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/TradeSrvTransport.h"
#include "tsRuvo/eHKBankBalance.h"
#include "tsRuvo/eHKBankBalance2.h"
#include "tsRuvo/eHKBankID.h"
#include "tsRuvo/eHKCancelPreDelete.h"
#include "tsRuvo/eHKHisMatch.h"
#include "tsRuvo/eHKMatch.h"
#include "tsRuvo/eHKModifyOrder.h"
#include "tsRuvo/eHKMultiCancelOrder.h"
#include "tsRuvo/eHKMultiOrder.h"
#include "tsRuvo/eHKOrder.h"
#include "tsRuvo/eHKPayMoney.h"
#include "tsRuvo/eHKQueryHisOrder.h"
#include "tsRuvo/eHKQueryHisWithdraw.h"

namespace hkroundtrip {

using brokertest::RecordsOf;

class HKRoundTrip : public brokertest::CPageRoundTrip {
 protected:
  HKRoundTrip() : CPageRoundTrip(3, "/hk/") {}
  TradeSrvAccountList One() const { return {&a1}; }
};

TEST_F(HKRoundTrip, OrdersChangeTheHongKongBookAndQueriesFollowIt) {
  using tsbroker::CBrokerOrder;
  // A buy (side code 1) and a sell (2): fields 1 to 7 trade type, order type, side, symbol,
  // quantity, price type, price.
  CTradeSrvResult placed;
  eHKOrder buy;
  ASSERT_EQ(Run(buy, {{"", "0", "0", "1", "00700", "500", "0", "350"}}, placed, One()), 0)
      << placed.WriteXmlText();
  const auto buyRow = RecordsOf(placed);
  ASSERT_EQ(buyRow.size(), 1u);
  const std::string buyNo = buyRow[0].at("F2");
  EXPECT_EQ(buyRow[0].at("F4"), "1");
  CTradeSrvResult placed2;
  eHKOrder sell;
  ASSERT_EQ(Run(sell, {{"", "0", "0", "2", "00005", "400", "0", "60"}}, placed2, One()), 0);
  const std::string sellNo = RecordsOf(placed2).at(0).at("F2");

  CBrokerOrder order;
  ASSERT_TRUE(broker.server->HKBook().Find("A1", buyNo, &order));
  EXPECT_EQ(order.side, "B");
  EXPECT_EQ(order.qOriginal, 500);
  EXPECT_TRUE(broker.server->Book().Orders("A1").empty());  // the stock book is apart

  // Lower the buy to 300 (change kind 1, order number at 5, side at 6, quantity at 9).
  CTradeSrvResult changed;
  eHKModifyOrder modify;
  ASSERT_EQ(Run(modify, {{"1", "", "", "", "", buyNo, "1", "", "", "300"}}, changed, One()), 0);
  EXPECT_EQ(RecordsOf(changed).at(0).at("F3"), buyNo);
  ASSERT_TRUE(broker.server->HKBook().Find("A1", buyNo, &order));
  EXPECT_EQ(order.qCurrent, 300);

  // The exchange matches 200 of it; the day's matches, the history and the money follow.
  ASSERT_EQ(broker.server->HKBook().Match("A1", buyNo, 200, "350.5", nullptr), "");
  CTradeSrvResultRecord holder;
  CTradeSrvResult matches;
  matches.AttachResultRecord(&holder);
  eHKMatch match;
  ASSERT_EQ(Run(match, {}, matches, {&a1, &a2}, 2), 0) << matches.WriteXmlText();
  const auto matchRows = RecordsOf(matches);
  ASSERT_EQ(matchRows.size(), 1u);
  EXPECT_EQ(matchRows[0].at("F2"), "00700");
  EXPECT_EQ(matchRows[0].at("F3"), "1");
  EXPECT_EQ(matchRows[0].at("F6"), "200");
  EXPECT_EQ(matchRows[0].at("F7"), "70100.00");
  EXPECT_EQ(matchRows[0].at("F10").size(), 6u);
  ASSERT_EQ(holder.m_records.size(), 1u);
  auto* typed = dynamic_cast<CHKMatchRecord*>(holder.m_records[0]);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->Field(CHKMatchRecord::OrderNo), buyNo);
  EXPECT_EQ(typed->Field(CHKMatchRecord::AID), "A1");
  EXPECT_FALSE(typed->Field(CHKMatchRecord::CreateDate).empty());

  const std::string today = order.tdate;
  CTradeSrvResult history;
  eHKHisMatch his;
  ASSERT_EQ(Run(his, {{today, today}}, history, One(), 2), 0);
  EXPECT_EQ(RecordsOf(history).size(), 1u);
  CTradeSrvResult noHistory;
  eHKHisMatch before;
  ASSERT_EQ(Run(before, {{"20000101", "20000102"}}, noHistory, One(), 2), 0);
  EXPECT_TRUE(RecordsOf(noHistory).empty());

  CTradeSrvResult orders;
  eHKQueryHisOrder hisOrders;
  ASSERT_EQ(Run(hisOrders, {{today, today}}, orders, One(), 2), 0);
  const auto orderRows = RecordsOf(orders);
  ASSERT_EQ(orderRows.size(), 2u);
  EXPECT_EQ(orderRows[0].at("F8"), buyNo);
  EXPECT_EQ(orderRows[0].at("F9"), "200");
  EXPECT_EQ(orderRows[0].at("F10"), "200");  // cut from 500 to 300

  CTradeSrvResult money;
  eHKPayMoney pay;
  ASSERT_EQ(Run(pay, {}, money, One(), 2), 0);
  EXPECT_EQ(RecordsOf(money).at(0).at("F1"), "-70100.00");

  // Cancel the sell through the pre-order page, then a batch: one order of another login's
  // account is refused in its own row while the other is placed.
  CTradeSrvResult cancelled;
  eHKCancelPreDelete cancel;
  ASSERT_EQ(Run(cancel, {{"0", "", "", "", "", sellNo, "2"}}, cancelled, One()), 0);
  ASSERT_TRUE(broker.server->HKBook().Find("A1", sellNo, &order));
  EXPECT_EQ(order.state, tsbroker::kStateCancelled);

  CTradeSrvResult batch;
  eHKMultiOrder multi;
  ASSERT_EQ(Run(multi,
                {{"A1", "", "0", "0", "1", "00388", "100", "0", "300"},
                 {"A9", "", "0", "0", "1", "00388", "100", "0", "300"}},
                batch, One()),
            0);
  const auto batchRows = RecordsOf(batch);
  ASSERT_EQ(batchRows.size(), 2u);
  EXPECT_EQ(batchRows[0].at("F0"), "0");
  EXPECT_EQ(batchRows[1].at("F0"), "8200");
  EXPECT_FALSE(batchRows[1].at("F2").empty());
  const std::string batchNo = batchRows[0].at("F4");

  CTradeSrvResult batchCancel;
  eHKMultiCancelOrder multiCancel;
  ASSERT_EQ(Run(multiCancel, {{"A1", "", "", "", "", batchNo, "1"}}, batchCancel, One()), 0);
  EXPECT_EQ(RecordsOf(batchCancel).at(0).at("F0"), "0");
  ASSERT_TRUE(broker.server->HKBook().Find("A1", batchNo, &order));
  EXPECT_EQ(order.state, tsbroker::kStateCancelled);

  // The withdrawals of the login's account, applied and cancelled, within the dates p0 to p1;
  // another account's stays out.
  tsbroker::CBrokerWithdrawal applied, dropped, foreign;
  ASSERT_EQ(broker.server->HKWithdrawals().Apply("A1", "HKD", "1500.50", "888", &applied), "");
  ASSERT_EQ(broker.server->HKWithdrawals().Apply("A1", "USD", "20", "888", &dropped), "");
  ASSERT_EQ(broker.server->HKWithdrawals().Cancel("A1", dropped.oid, &dropped), "");
  ASSERT_EQ(broker.server->HKWithdrawals().Apply("A2", "HKD", "7", "999", &foreign), "");
  CTradeSrvResult withdrawals;
  eHKQueryHisWithdraw draw;
  ASSERT_EQ(Run(draw, {{today, today}}, withdrawals, One(), 2), 0);
  const auto drawRows = RecordsOf(withdrawals);
  ASSERT_EQ(drawRows.size(), 2u) << withdrawals.WriteXmlText();
  const std::map<std::string, std::string> first = {
      {"F0", "A1"},  {"F1", applied.oid}, {"F2", "W"},     {"F3", applied.tdate},
      {"F4", applied.ttime}, {"F5", "HKD"}, {"F6", "1500.50"}, {"F7", "0"},
      {"F8", ""},    {"F9", applied.tdate}, {"F10", "API"}, {"F11", "Applied"}};
  EXPECT_EQ(drawRows[0], first);
  EXPECT_EQ(drawRows[1].at("F1"), dropped.oid);
  EXPECT_EQ(drawRows[1].at("F7"), "9");
  EXPECT_EQ(drawRows[1].at("F11"), "Cancelled");
  CTradeSrvResult noWithdrawals;
  eHKQueryHisWithdraw earlier;
  ASSERT_EQ(Run(earlier, {{"20000101", "20000102"}}, noWithdrawals, One(), 2), 0);
  EXPECT_TRUE(RecordsOf(noWithdrawals).empty());
}

// The broker refuses what a broker refuses: each refusal is the command's error result.
TEST_F(HKRoundTrip, RefusalsAreErrorResults) {
  // An order without the password (level 2 sends none).
  CTradeSrvResult noPassword;
  eHKOrder order;
  EXPECT_EQ(Run(order, {{"", "0", "0", "1", "00700", "1", "0", "1"}}, noPassword, One(), 2), 8200);
  EXPECT_EQ(noPassword.GetErrCodeText(), "E105");
  // An order with an unknown side code goes with an empty side, which the broker refuses.
  CTradeSrvResult badSide;
  eHKOrder unknown;
  EXPECT_EQ(Run(unknown, {{"", "0", "0", "9", "00700", "1", "0", "1"}}, badSide, One()), 8200);
  EXPECT_EQ(badSide.GetErrCodeText(), "E201");
  EXPECT_TRUE(broker.server->HKBook().Orders("A1").empty());
  // A change of an order that is not there.
  CTradeSrvResult missing;
  eHKModifyOrder modify;
  EXPECT_EQ(Run(modify, {{"0", "", "", "", "", "L9999", "1"}}, missing, One()), 8200);
  EXPECT_EQ(missing.GetStatus(), 0);
}

// The bank answers later: the first post hands out a cookie, the follow-up with it brings the
// balances; a cookie the broker did not sign is refused.
TEST_F(HKRoundTrip, BankBalanceFollowsTheCookie) {
  CTradeSrvResult first;
  eHKBankBalance bank;
  ASSERT_EQ(Run(bank, {}, first, One()), 100) << first.WriteXmlText();
  pugi::xml_document request;
  ASSERT_TRUE(request.load_string(first.WriteXmlText().c_str()));
  const pugi::xml_node params =
      request.child("Request").child("ParametersArray").child("Parameters");
  EXPECT_STREQ(request.child("Request").attribute("Cmd").value(), "5");
  EXPECT_STREQ(request.child("Request").attribute("SubCmd").value(), "20");
  EXPECT_STREQ(params.child_value("P0"), "0");
  const std::string cookie = params.child_value("P1");
  ASSERT_FALSE(cookie.empty());

  CTradeSrvResult balances;
  eHKBankBalance2 next;
  ASSERT_EQ(Run(next, {{"0", cookie}}, balances, {}), 0) << balances.WriteXmlText();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(balances.WriteXmlText().c_str()));
  const pugi::xml_node record = doc.child("Result").child("Data").child("Records").child("Record");
  EXPECT_STREQ(record.attribute("F0").value(), "A1");
  EXPECT_STREQ(record.attribute("F2").value(), "HKD");
  EXPECT_STREQ(record.attribute("F5").value(), "1000000.00");
  EXPECT_STREQ(record.attribute("F23").value(), "888-A1");
  EXPECT_FALSE(doc.child("Result").child("Data").child("Summary"));

  CTradeSrvResult forged;
  eHKBankBalance2 other;
  EXPECT_EQ(cookie.find("A1"), std::string::npos);  // opaque: no account in the clear
  std::string altered = cookie;
  altered[0] = altered[0] == 'A' ? 'B' : 'A';
  EXPECT_EQ(Run(other, {{"0", altered}}, forged, {}), 8200);
  EXPECT_EQ(forged.GetErrCodeText(), "E107");

  CTradeSrvResult ids;
  eHKBankID id;
  ASSERT_EQ(Run(id, {}, ids, One(), 2), 0);
  ASSERT_EQ(RecordsOf(ids).size(), 1u);
  EXPECT_EQ(RecordsOf(ids)[0].at("F5"), "888-A1");
}

// Commands 19 and 20 of market 5 through the trading-server object: the first answer asks for
// the follow-up with the bank's cookie, the follow-up brings the balances, and neither log line
// of the two posts shows the cookie, which alone fetches the balances.
TEST(HKBankRoad, BankBalanceCommandsThroughTheObjectKeepTheCookieOutOfTheLogs) {
  brokertest::CBrokerFixture broker;
  const std::string config = brokertest::ShippedConfigFor(broker);
  CTradeSrvObject object;
  ASSERT_EQ(object.Init(config.c_str()), 1);
  object.SetMarketFlags(16);
  const CConnectorLogMarks logs;
  ASSERT_TRUE(logs.HaveFiles());

  CTradeSrvAccount account;
  account.m_groupId = account.m_user = "A1";
  account.m_marketType = 3;
  TradeSrvParamRecords none;
  std::string text;
  EXPECT_EQ(object.Request(5, 19, {&account}, nullptr, none, nullptr, text, nullptr), 2) << text;
  pugi::xml_document first;
  ASSERT_TRUE(first.load_string(text.c_str())) << text;
  const pugi::xml_node request = first.child("Request");
  EXPECT_STREQ(request.attribute("Cmd").value(), "5");
  EXPECT_STREQ(request.attribute("SubCmd").value(), "20");
  const std::string cookie = request.child("ParametersArray").child("Parameters").child_value("P1");
  ASSERT_FALSE(cookie.empty()) << text;

  TradeSrvParamRecords follow = {{"0", cookie}};
  ASSERT_EQ(object.Request(5, 20, {}, nullptr, follow, nullptr, text, nullptr), 1) << text;
  pugi::xml_document balances;
  ASSERT_TRUE(balances.load_string(text.c_str())) << text;
  const pugi::xml_node record =
      balances.child("Result").child("Data").child("Records").child("Record");
  EXPECT_STREQ(record.attribute("F0").value(), "A1");
  EXPECT_STREQ(record.attribute("F23").value(), "888-A1");

  const std::string general = logs.GeneralSince();
  const std::string trade = logs.TradeSince();
  EXPECT_NE(general.find("eHKBankBalance2.aspx?p0=0&p1=***"), std::string::npos) << general;
  EXPECT_NE(trade.find("eHKBankBalance2.aspx?p0=0&p1=***"), std::string::npos) << trade;
  for (const std::string& log : {general, trade}) {
    EXPECT_EQ(log.find(cookie), std::string::npos) << log;
    EXPECT_EQ(log.find(UrlEncode(cookie)), std::string::npos) << log;
  }
}

}  // namespace hkroundtrip
