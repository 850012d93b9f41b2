// The multi-market pages end to end: the trading-server object posts one batch of a stock group
// and a Hong Kong group to the loopback broker (shipped configuration: encrypted body, token,
// password), the broker acts on its two books, and the answer comes back as one order block per
// group and as the typed orders of the caller's groups.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BrokerReports.h"
#include "BrokerTestSupport.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/HKOrderStateRecord.h"
#include "QOLog/QOLog.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tests/tsRuvo/ConnectorLogMarks.h"
#include "tsRuvo/TradeSrvObject.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvResultRecord.h"

namespace multiroundtrip {

using brokertest::CBrokerFixture;

struct CBlock {
  std::string id, mk;
  std::vector<std::map<std::string, std::string>> records;
};

struct CResultText {
  int code = -1;
  std::string info;
  std::vector<CBlock> blocks;
};

CResultText ReadResultText(const std::string& text) {
  CResultText read;
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return read;
  const pugi::xml_node root = doc.child("Result");
  read.code = root.attribute("Code").as_int(-1);
  std::ostringstream info;
  root.child("Data").child("Info").print(info, "", pugi::format_raw);
  read.info = info.str();
  for (pugi::xml_node b : root.child("Data").child("OrderBlocks").children("OrderBlock")) {
    CBlock block{b.attribute("id").value(), b.attribute("mk").value(), {}};
    for (pugi::xml_node r : b.children("Record")) {
      std::map<std::string, std::string> fields;
      for (pugi::xml_attribute a : r.attributes()) fields[a.name()] = a.value();
      block.records.push_back(fields);
    }
    read.blocks.push_back(block);
  }
  return read;
}

CTradeSrvAccount AccountOf(const std::string& group, const std::string& user,
                           const std::string& password, int marketType) {
  CTradeSrvAccount account;
  account.m_groupId = group;
  account.m_user = user;
  account.m_password = password;
  account.m_marketType = marketType;
  return account;
}

class MultiRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(object.Init(brokertest::ShippedConfigFor(broker).c_str()), 1);
    stock = AccountOf("GS", "A1", "pw one", 1);
    hk = AccountOf("GH", "A2", "pw one", 3);
    futures = AccountOf("GF", "A1", "pw one", 2);
  }

  CResultText Run(int command, TradeSrvParamGroupMap& groups, CTradeSrvResultRecord* holder,
                  const char* text = "", TradeSrvAccountList accounts = {}) {
    std::string result;
    TradeSrvParamRecords none;
    if (accounts.empty()) accounts = {&stock, &hk};
    object.RequestEx(6, command, text, accounts, none, &groups, result, holder);
    return ReadResultText(result);
  }

  CBrokerFixture broker;
  CTradeSrvObject object;
  CTradeSrvAccount stock, hk, futures;
};

TEST_F(MultiRoundTrip, StockAndHongKongGroupsInOnePostReachTheirBooks) {
  // Stock orders: 2 TT, 3 OT, 4 side code, 5 symbol, 6 lots, 7 price type, 8 price; the Hong
  // Kong order the same from field 2 on, field 1 the trade date.
  TradeSrvParamGroupMap orders;
  orders["0"].m_accounts = {&stock};
  orders["0"].m_records = {{"A1", "", "0", "0", "1", "2330", "2", "0", "500"},
                           {"A1", "", "0", "0", "2", "2317", "1", "0", "100"}};
  orders["1"].m_accounts = {&hk};
  orders["1"].m_records = {{"A2", "", "0", "0", "1", "00700", "300", "0", "350"}};
  CTradeSrvResultRecord placed;
  const CResultText answer = Run(1, orders, &placed);
  ASSERT_EQ(answer.code, 0);
  ASSERT_EQ(answer.blocks.size(), 2u);
  EXPECT_EQ(answer.blocks[0].id, "GS");
  EXPECT_EQ(answer.blocks[0].mk, "S");
  EXPECT_EQ(answer.blocks[1].id, "GH");
  EXPECT_EQ(answer.blocks[1].mk, "HK");
  ASSERT_EQ(answer.blocks[0].records.size(), 2u);
  ASSERT_EQ(answer.blocks[1].records.size(), 1u);

  const auto stockOrders = broker.server->Book().Orders("A1");
  ASSERT_EQ(stockOrders.size(), 2u);
  EXPECT_EQ(stockOrders[0].side, "B");
  EXPECT_EQ(stockOrders[0].stockId, "2330");
  EXPECT_EQ(stockOrders[1].side, "S");
  const auto hkOrders = broker.server->HKBook().Orders("A2");
  ASSERT_EQ(hkOrders.size(), 1u);
  EXPECT_EQ(hkOrders[0].stockId, "00700");
  EXPECT_TRUE(broker.server->HKBook().Orders("A1").empty());
  EXPECT_TRUE(broker.server->Book().Orders("A2").empty());

  for (std::size_t i = 0; i < 2; ++i) {
    const auto& r = answer.blocks[0].records[i];
    EXPECT_EQ(r.at("F0"), "0");
    EXPECT_EQ(r.at("F4"), stockOrders[i].orderNo);
    EXPECT_EQ(r.at("F5"), stockOrders[i].tdate);
    EXPECT_EQ(r.at("F6"), stockOrders[i].oid);
    EXPECT_EQ(r.at("F7"), "1");
    EXPECT_EQ(r.at("F8"), "1");
  }
  const auto& hkRow = answer.blocks[1].records[0];
  EXPECT_EQ(hkRow.at("F0"), "0");
  EXPECT_EQ(hkRow.at("F4"), hkOrders[0].orderNo);
  EXPECT_EQ(hkRow.at("F5"), hkOrders[0].oid);
  EXPECT_EQ(hkRow.at("F6"), hkOrders[0].tdate);

  ASSERT_EQ(placed.m_groups.size(), 2u);
  EXPECT_EQ(placed.m_groups[0]->m_strText1, "GS");
  EXPECT_EQ(placed.m_groups[1]->m_strText2, "HK");
  ASSERT_EQ(placed.m_groups[0]->m_records.size(), 2u);
  ASSERT_EQ(placed.m_groups[1]->m_records.size(), 1u);
  using R = CTradeSrvOrderRecord;
  const CTradeSrvRecordBase& first = *placed.m_groups[0]->m_records[0];
  EXPECT_EQ(first.Field(R::OrderNo), stockOrders[0].orderNo);
  EXPECT_EQ(first.Field(R::Qoriginal), "2000");  // two lots of 1000 without a lot provider
  EXPECT_EQ(first.Field(R::BS), "1");
  EXPECT_EQ(first.Field(R::State), "10");
  EXPECT_EQ(first.Field(R::Flags), "3");
  EXPECT_EQ(first.Field(R::CreateDate), stockOrders[0].tdate);
  EXPECT_TRUE(dynamic_cast<const CHKOrderStateRecord*>(placed.m_groups[1]->m_records[0]));

  // Cancel the second stock order and the Hong Kong order in one post: the stock row names the
  // order number (field 6), the Hong Kong row the order id (field 5).
  TradeSrvParamGroupMap cancels;
  cancels["0"].m_accounts = {&stock};
  cancels["0"].m_records = {{"A1", "", stockOrders[1].tdate, "0", "0", stockOrders[1].oid,
                             stockOrders[1].orderNo, "2317", "2"}};
  cancels["1"].m_accounts = {&hk};
  cancels["1"].m_records = {
      {"A2", "", hkOrders[0].tdate, "0", "", hkOrders[0].oid, "", "1", "", "", "", "0"}};
  CTradeSrvResultRecord cancelled;
  const CResultText cancelAnswer = Run(2, cancels, &cancelled);
  ASSERT_EQ(cancelAnswer.code, 0);
  ASSERT_EQ(cancelAnswer.blocks.size(), 2u);
  EXPECT_EQ(cancelAnswer.blocks[0].records.at(0).at("F0"), "0");
  EXPECT_EQ(cancelAnswer.blocks[0].records.at(0).at("F4"), stockOrders[1].orderNo);
  const auto& hkCancel = cancelAnswer.blocks[1].records.at(0);
  EXPECT_EQ(hkCancel.at("F0"), "0");
  EXPECT_EQ(hkCancel.at("F5"), hkOrders[0].tdate);
  EXPECT_EQ(hkCancel.at("F6"), hkOrders[0].oid);
  EXPECT_FALSE(hkCancel.at("F8").empty());  // the cancellation's own id
  tsbroker::CBrokerOrder order;
  ASSERT_TRUE(broker.server->Book().Find("A1", stockOrders[1].orderNo, &order));
  EXPECT_EQ(order.state, tsbroker::kStateCancelled);
  ASSERT_TRUE(broker.server->Book().Find("A1", stockOrders[0].orderNo, &order));
  EXPECT_EQ(order.state, tsbroker::kStateWorking);
  ASSERT_TRUE(broker.server->HKBook().Find("A2", hkOrders[0].orderNo, &order));
  EXPECT_EQ(order.state, tsbroker::kStateCancelled);
  ASSERT_EQ(cancelled.m_groups.size(), 2u);
  EXPECT_EQ(cancelled.m_groups[0]->m_records.at(0)->Field(R::Mode), "1");
  EXPECT_EQ(cancelled.m_groups[0]->m_records.at(0)->Field(R::Qcurrent), "0");
}

TEST_F(MultiRoundTrip, RowsTheBrokerRefusesFailAloneAndTheNamedPageAnswersItsData) {
  // A futures order of a product type the broker does not know and a stock order of an account
  // outside the login: each row is refused, the post itself succeeds and nothing is booked.
  TradeSrvParamGroupMap orders;
  orders["0"].m_accounts = {&futures};
  orders["0"].m_records = {{"A1", "", "X", "FITX00", "1", "0", "22000", "1", "0", "0"}};
  orders["1"].m_accounts = {&stock};
  orders["1"].m_records = {{"Z9", "", "0", "0", "1", "2330", "1", "0", "500"},
                           {"A1", "", "0", "0", "1", "2330", "1", "0", "500"}};
  CTradeSrvResultRecord holder;
  const CResultText answer = Run(1, orders, &holder);
  ASSERT_EQ(answer.code, 0);
  ASSERT_EQ(answer.blocks.size(), 2u);
  EXPECT_EQ(answer.blocks[0].mk, "F");
  EXPECT_EQ(answer.blocks[0].records.at(0).at("F0"), "8200");
  EXPECT_EQ(answer.blocks[0].records.at(0).at("F1"), "E201");
  EXPECT_EQ(answer.blocks[1].records.at(0).at("F0"), "8200");
  EXPECT_EQ(answer.blocks[1].records.at(1).at("F0"), "0");
  EXPECT_EQ(holder.m_groups.at(0)->m_records.at(0)->Field(CTradeSrvRecordBase::ErrCode), "E201");
  EXPECT_EQ(broker.server->Book().Orders("A1").size(), 1u);
  EXPECT_TRUE(broker.server->FutOptBook().Orders("A1").empty());
  EXPECT_TRUE(broker.server->Book().Orders("Z9").empty());

  // The named page (one account: it is no multi-account page) posts to a page the connector
  // knows and hands its data back as it came.
  TradeSrvParamGroupMap none;
  const CResultText page = Run(5, none, nullptr, "eQueryAll", {&stock});
  ASSERT_EQ(page.code, 0);
  EXPECT_NE(page.info.find("StockID=\"2330\""), std::string::npos) << page.info;
  // A name off that list posts nothing.
  const CResultText refused = Run(5, none, nullptr, "Abc", {&stock});
  EXPECT_NE(refused.code, 0);
}

TEST_F(MultiRoundTrip, CancellationsTheBrokerRefusesFailAloneAndTheOthersTakeEffect) {
  TradeSrvParamGroupMap orders;
  orders["0"].m_accounts = {&stock};
  orders["0"].m_records = {{"A1", "", "0", "0", "1", "2330", "1", "0", "500"}};
  CTradeSrvResultRecord placed;
  ASSERT_EQ(Run(1, orders, &placed).code, 0);
  const auto booked = broker.server->Book().Orders("A1");
  ASSERT_EQ(booked.size(), 1u);
  const tsbroker::CBrokerOrder& order = booked[0];

  // The order cancelled twice in one post (the second finds it closed), an order number the
  // book does not hold, a futures cancellation of no order and a Hong Kong order id the book
  // does not hold.
  TradeSrvParamGroupMap cancels;
  cancels["0"].m_accounts = {&stock};
  cancels["0"].m_records = {
      {"A1", "", order.tdate, "0", "0", order.oid, order.orderNo, "2330", "1"},
      {"A1", "", order.tdate, "0", "0", order.oid, order.orderNo, "2330", "1"},
      {"A1", "", order.tdate, "0", "0", "", "NONE", "2330", "1"}};
  cancels["1"].m_accounts = {&futures};
  cancels["1"].m_records = {{"A1", "", order.tdate, "0", "1", "", "", "", "", "0"}};
  cancels["2"].m_accounts = {&hk};
  cancels["2"].m_records = {{"A2", "", order.tdate, "0", "", "NOID", "", "1"}};
  CTradeSrvResultRecord cancelled;
  const CResultText answer = Run(2, cancels, &cancelled);
  ASSERT_EQ(answer.code, 0);
  ASSERT_EQ(answer.blocks.size(), 3u);
  const std::vector<std::vector<std::string>> outcomes = {{"0", "8200", "8200"}, {"8200"},
                                                          {"8200"}};
  ASSERT_EQ(cancelled.m_groups.size(), 3u);
  for (std::size_t b = 0; b < outcomes.size(); ++b) {
    ASSERT_EQ(answer.blocks[b].records.size(), outcomes[b].size()) << b;
    for (std::size_t r = 0; r < outcomes[b].size(); ++r) {
      const auto& record = answer.blocks[b].records[r];
      SCOPED_TRACE(std::to_string(b) + "/" + std::to_string(r));
      EXPECT_EQ(record.at("F0"), outcomes[b][r]);
      EXPECT_EQ(record.at("F1"), outcomes[b][r] == "0" ? "" : "E201");
      EXPECT_EQ(record.at("F2").empty(), outcomes[b][r] == "0");
    }
  }
  EXPECT_EQ(answer.blocks[0].records[0].at("F4"), order.orderNo);
  tsbroker::CBrokerOrder now;
  ASSERT_TRUE(broker.server->Book().Find("A1", order.orderNo, &now));
  EXPECT_EQ(now.state, tsbroker::kStateCancelled);
  // The typed orders of the stock and futures rows carry the refusal; the accepted one its mode.
  using R = CTradeSrvOrderRecord;
  EXPECT_EQ(cancelled.m_groups[0]->m_records.at(0)->Field(R::ErrCode), "");
  EXPECT_EQ(cancelled.m_groups[0]->m_records.at(0)->Field(R::Mode), "1");
  EXPECT_EQ(cancelled.m_groups[0]->m_records.at(1)->Field(R::ErrCode), "E201");
  EXPECT_EQ(cancelled.m_groups[0]->m_records.at(1)->Field(R::Mode), "");
  EXPECT_EQ(cancelled.m_groups[1]->m_records.at(0)->Field(CTradeSrvRecordBase::ErrCode), "E201");
}

// A placing and a cancelling batch of two markets leave neither log holding an account, a group
// id, a password, a signature text or a shared secret, while both posts are logged.
TEST(MultiRoundTripLogs, BatchesLeaveNoSecretInEitherLog) {
  tsbroker::CBrokerOptions options;
  // Two accounts of one login: one password.
  options.accounts = {{"S7700123", "Pw-Trade-55"}, {"H8800456", "Pw-Trade-55"}};
  CBrokerFixture broker(options);
  CTradeSrvObject object;
  ASSERT_EQ(object.Init(brokertest::ShippedConfigFor(broker).c_str()), 1);
  // The log files outlive the test: only what this run writes counts.
  const CConnectorLogMarks logs;
  ASSERT_TRUE(logs.HaveFiles());
  CTradeSrvAccount stock = AccountOf("GRP-S-31415", "S7700123", "Pw-Trade-55", 1);
  CTradeSrvAccount hk = AccountOf("GRP-H-27182", "H8800456", "Pw-Trade-55", 3);
  auto run = [&](int command, TradeSrvParamGroupMap& groups) {
    std::string result;
    TradeSrvParamRecords none;
    CTradeSrvResultRecord holder;
    object.RequestEx(6, command, "", {&stock, &hk}, none, &groups, result, &holder);
    return ReadResultText(result);
  };
  TradeSrvParamGroupMap orders;
  orders["0"].m_accounts = {&stock};
  orders["0"].m_records = {{"S7700123", "", "0", "0", "1", "2330", "1", "0", "500"}};
  for (int i = 0; i < 7; ++i) orders["0"].m_signature.m_texts[i] = "SIGN-" + std::to_string(i);
  orders["1"].m_accounts = {&hk};
  orders["1"].m_records = {{"H8800456", "", "0", "0", "1", "00700", "100", "0", "350"}};
  const CResultText placed = run(1, orders);
  ASSERT_EQ(placed.code, 0);
  const auto booked = broker.server->Book().Orders("S7700123");
  ASSERT_EQ(booked.size(), 1u);
  TradeSrvParamGroupMap cancels;
  cancels["0"].m_accounts = {&stock};
  cancels["0"].m_records = {{"S7700123", "", booked[0].tdate, "0", "0", booked[0].oid,
                             booked[0].orderNo, "2330", "1"}};
  cancels["0"].m_signature = orders["0"].m_signature;
  const CResultText cancelled = run(2, cancels);
  ASSERT_EQ(cancelled.code, 0);
  ASSERT_EQ(cancelled.blocks.size(), 1u);
  EXPECT_EQ(cancelled.blocks[0].records.at(0).at("F0"), "0");

  const std::string trade = logs.TradeSince();
  const std::string general = logs.GeneralSince();
  EXPECT_NE(trade.find("eXMultiOrder.aspx?"), std::string::npos) << trade;
  EXPECT_NE(trade.find("eXMultiCancelOrder.aspx?"), std::string::npos) << trade;
  std::vector<std::string> secrets = {"S7700123", "H8800456", "GRP-S-31415", "GRP-H-27182",
                                      "Pw-Trade-55", "SIGN-",
                                      broker.secrets.tokenText, broker.secrets.passwordKey};
  for (const std::string& secret : secrets) {
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(trade.find(secret), std::string::npos) << secret << " in the trade log";
    EXPECT_EQ(general.find(secret), std::string::npos) << secret << " in the general log";
  }
}

TEST_F(MultiRoundTrip, AFaultyAnswerOrARefusedLoginFailsTheWholePostWithoutBlocks) {
  // Fresh groups for every post: the side codes are turned into letters in the caller's records.
  const auto post = [&](CTradeSrvResultRecord& holder) {
    TradeSrvParamGroupMap orders;
    orders["0"].m_accounts = {&stock};
    orders["0"].m_records = {{"A1", "", "0", "0", "1", "2330", "2", "0", "500"}};
    orders["1"].m_accounts = {&hk};
    orders["1"].m_records = {{"A2", "", "0", "0", "1", "00700", "300", "0", "350"}};
    return Run(1, orders, &holder);
  };
  const auto expectFailed = [&](const char* what) {
    SCOPED_TRACE(what);
    CTradeSrvResultRecord holder;
    const CResultText answer = post(holder);
    EXPECT_EQ(answer.code, 8200);
    EXPECT_TRUE(answer.blocks.empty());
    // No typed order reads as placed: each keeps only what the caller sent.
    for (const CTradeSrvRecordGroup* group : holder.m_groups)
      for (const CTradeSrvRecordBase* order : group->m_records) {
        EXPECT_EQ(order->Field(CTradeSrvOrderRecord::OrderNo), "");
        EXPECT_EQ(order->Field(CTradeSrvOrderRecord::Mode), "");
      }
  };
  for (const auto& [what, fault] :
       {std::pair{"gzip header over plain bytes", tsbroker::CBrokerFault::GzipOverPlain},
        std::pair{"undecryptable body", tsbroker::CBrokerFault::Undecryptable},
        std::pair{"dropped connection", tsbroker::CBrokerFault::Drop}}) {
    broker.server->SetFault(fault);
    expectFailed(what);
  }
  // The broker refuses the login (the last account's password is wrong): an error answer, and
  // nothing is booked.
  const std::string password = hk.m_password;
  hk.m_password = "wrong";
  const std::size_t booked = broker.server->Book().Orders("A1").size();
  expectFailed("password refused");
  EXPECT_EQ(broker.server->Book().Orders("A1").size(), booked);
  hk.m_password = password;
  // The next post is answered again.
  CTradeSrvResultRecord holder;
  const CResultText answer = post(holder);
  ASSERT_EQ(answer.code, 0);
  ASSERT_EQ(answer.blocks.size(), 2u);
  EXPECT_EQ(answer.blocks[0].records.at(0).at("F0"), "0");
  EXPECT_EQ(answer.blocks[1].records.at(0).at("F0"), "0");
}

TEST_F(MultiRoundTrip, TheBrokerRefusesAMissingMalformedOrOversizedBatchWhole) {
  const auto errorOf = [&](const std::string& batch, std::size_t* rows = nullptr) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!batch.empty()) pairs.emplace_back("p0", batch);
    const brokertest::CPostAnswer answer =
        broker.PostPage("eXMultiOrder.aspx", "A1", "pw one", pairs);
    pugi::xml_document doc;
    if (!doc.load_string(answer.body.c_str()))
      return "not XML (" + std::to_string(answer.status) + "): " + answer.body;
    if (rows) {
      const pugi::xml_node data = doc.child("Result").child("Data");
      *rows = static_cast<std::size_t>(
          std::distance(data.children("Row").begin(), data.children("Row").end()));
    }
    return std::string(doc.child("Result").child("Error").attribute("Code").value());
  };
  const std::string row = "<Row aid='A1'  p0='' p1='0' p2='0' p3='B' p4='2330' p5='1' p6='0' />";
  const auto batchOf = [&](int count) {
    std::string rows;
    for (int i = 0; i < count; ++i) rows += row;
    return "<Result><Data id='GS' mk='S'>" + rows + "</Data></Result>";
  };
  EXPECT_EQ(errorOf(""), "E107");
  EXPECT_EQ(errorOf("<Result><Data id='GS' mk='S'>" + row), "E107");
  EXPECT_EQ(errorOf("<Orders>" + row + "</Orders>"), "E107");
  EXPECT_EQ(errorOf(batchOf(501)), "E106");
  EXPECT_TRUE(broker.server->Book().Orders("A1").empty());
  std::size_t rows = 0;
  EXPECT_EQ(errorOf(batchOf(500), &rows), "");
  EXPECT_EQ(rows, 500u);
  EXPECT_EQ(broker.server->Book().Orders("A1").size(), 500u);
}

// Futures and options orders through the connector: a group of a futures account places its
// orders in the futures and options book, they fill from the simulated market's futures trades
// (contracts, at the trades' prices) with a futures report each, and a cancellation names its
// order by number. Two-leg orders are refused on their own.
TEST(MultiFuturesRoundTrip, FuturesOrdersFillFromTheMarketAndCancelThroughTheConnector) {
  constexpr int kDate = 20260105;  // a Monday
  const int day = mvsim::DayFromYmd(kDate);
  mvsim::SimSettings settings;
  settings.seed = 1;
  settings.date = kDate;
  settings.startTime = 10 * 3600;
  auto market = std::make_shared<mvsim::CSimMarket>(settings);
  market->Clock().Freeze(day, 10 * 3600);
  tsbroker::CBrokerOptions options = CBrokerFixture::DefaultOptions();
  options.market = market;
  options.matchIntervalMs = 5;
  options.accounts["F1"] = "pw one";
  CBrokerFixture broker(options);
  CTradeSrvObject object;
  ASSERT_EQ(object.Init(brokertest::ShippedConfigFor(broker).c_str()), 1);
  CTradeSrvAccount futures = AccountOf("GF", "F1", "pw one", 2);

  // Fields: 2 product type, 3 product id, 4 side code, 5 price type, 6 price, 7 contracts,
  // 8 open or close, 9 time-in-force code, 10 a second leg, 11 its side. A sell at the lower limit
  // is crossed by every trade; a call bought at 0.1 by none.
  TradeSrvParamGroupMap orders;
  orders["0"].m_accounts = {&futures};
  orders["0"].m_records = {
      {"F1", "", "F", "FITX00", "2", "2", "", "3", "0", "0"},
      {"F1", "", "O", "TXO22600L6", "1", "0", "0.1", "2", "0", "2"},
      {"F1", "", "F", "FITX00", "1", "0", "22000", "1", "0", "0", "FIMTX00", "2"}};
  CTradeSrvResultRecord placed;
  std::string text;
  TradeSrvParamRecords none;
  object.RequestEx(6, 1, "", {&futures}, none, &orders, text, &placed);
  const CResultText answer = ReadResultText(text);
  ASSERT_EQ(answer.code, 0) << text;
  ASSERT_EQ(answer.blocks.size(), 1u);
  EXPECT_EQ(answer.blocks[0].mk, "F");
  ASSERT_EQ(answer.blocks[0].records.size(), 3u);
  EXPECT_EQ(answer.blocks[0].records[2].at("F0"), "8200") << "a two-leg order";

  const auto booked = broker.server->FutOptBook().Orders("F1");
  ASSERT_EQ(booked.size(), 2u);
  EXPECT_TRUE(broker.server->Book().Orders("F1").empty());
  EXPECT_EQ(booked[0].stockId, "FITX00");
  EXPECT_EQ(booked[0].side, "S");
  EXPECT_EQ(booked[0].tradeType, "F");
  EXPECT_EQ(booked[0].cond, "R");
  EXPECT_EQ(booked[1].tradeType, "O");
  EXPECT_EQ(booked[1].cond, "I");
  ASSERT_EQ(placed.m_groups.size(), 1u);
  ASSERT_EQ(placed.m_groups[0]->m_records.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& r = answer.blocks[0].records[i];
    EXPECT_EQ(r.at("F0"), "0");
    EXPECT_EQ(r.at("F4"), booked[i].orderNo);
    EXPECT_EQ(r.at("F5"), booked[i].tdate);
    EXPECT_EQ(r.at("F6"), booked[i].oid);
    // The typed futures order: number 19, state 26, current quantity 31, product name 8.
    const CTradeSrvRecordBase& typed = *placed.m_groups[0]->m_records[i];
    EXPECT_TRUE(dynamic_cast<const CFutOrderRecord*>(&typed));
    EXPECT_EQ(typed.Field(19), booked[i].orderNo);
    EXPECT_EQ(typed.Field(26), "10");
    EXPECT_EQ(typed.Field(31), std::to_string(booked[i].qOriginal));
    EXPECT_EQ(typed.Field(8), booked[i].stockId);
  }

  // The market trades on: the sell fills from the next trades, as much as each one's volume.
  const mvsim::SimSymbol* future = market->Master().Find("FITX00.TF");
  ASSERT_NE(future, nullptr);
  std::vector<mvsim::SimTick> trades;
  market->Trades(*future, day, 13 * 3600, booked[0].placed.trade, trades);
  ASSERT_GE(trades.size(), 3u);
  std::vector<std::pair<long, std::string>> expected;
  long want = 3;
  for (std::size_t k = 0; k < trades.size() && want > 0; ++k) {
    const long q = std::min<long>(want, trades[k].volume);
    char price[32];
    std::snprintf(price, sizeof price, "%.*f", future->decimals,
                  trades[k].price / future->PriceScale());
    expected.emplace_back(q, price);
    want -= q;
  }
  market->Clock().Freeze(day, 13 * 3600);
  tsbroker::CBrokerMatcher& matcher = *broker.server->Matcher();
  const uint64_t seen = matcher.Rounds();
  ASSERT_GE(matcher.WaitRounds(seen, 2, std::chrono::seconds(60)), seen + 2);
  tsbroker::CBrokerOrder sold, call;
  ASSERT_TRUE(broker.server->FutOptBook().Find("F1", booked[0].orderNo, &sold));
  ASSERT_TRUE(broker.server->FutOptBook().Find("F1", booked[1].orderNo, &call));
  std::vector<std::pair<long, std::string>> fills;
  for (const tsbroker::CBrokerMatch& m : sold.matches) fills.emplace_back(m.quantity, m.price);
  EXPECT_EQ(fills, expected);
  EXPECT_EQ(sold.state, tsbroker::kStateMatched);
  EXPECT_EQ(call.state, tsbroker::kStateWorking);

  // The call is cancelled by its number (field 4), its id at 3.
  TradeSrvParamGroupMap cancels;
  cancels["0"].m_accounts = {&futures};
  cancels["0"].m_records = {{"F1", "", call.tdate, call.oid, call.orderNo, "", "", "", "", "0"}};
  CTradeSrvResultRecord cancelled;
  object.RequestEx(6, 2, "", {&futures}, none, &cancels, text, &cancelled);
  const CResultText cancelAnswer = ReadResultText(text);
  ASSERT_EQ(cancelAnswer.code, 0) << text;
  ASSERT_EQ(cancelAnswer.blocks.size(), 1u);
  EXPECT_EQ(cancelAnswer.blocks[0].records.at(0).at("F0"), "0");
  EXPECT_EQ(cancelAnswer.blocks[0].records.at(0).at("F4"), call.orderNo);
  ASSERT_TRUE(broker.server->FutOptBook().Find("F1", call.orderNo, &call));
  EXPECT_EQ(call.state, tsbroker::kStateCancelled);
  EXPECT_EQ(cancelled.m_groups.at(0)->m_records.at(0)->Field(36), "1") << "the mode";

  // One futures report per change, in order: two new orders, the fills, the cancellation.
  const auto records = broker.server->MsgLog().Read(tsbroker::kReportMsgId, "F1", 0, 100);
  ASSERT_EQ(records.size(), 2 + sold.matches.size() + 1);
  EXPECT_EQ(records[0].data, tsbroker::BuildFutOptReport(booked[0], tsbroker::kReportNew, 3,
                                                         booked[0].price, booked[0].createTime));
  for (std::size_t i = 0; i < sold.matches.size(); ++i) {
    const tsbroker::CBrokerMatch& m = sold.matches[i];
    EXPECT_EQ(records[2 + i].data.substr(0, records[2 + i].data.find('\x05')),
              records[0].data.substr(0, records[0].data.find('\x05')))
        << "a futures report's header (kind 4)";
    EXPECT_NE(records[2 + i].data.find(std::string("\x07") + "19\x06" + m.price), std::string::npos)
        << records[2 + i].data;
    EXPECT_NE(records[2 + i].data.find(std::string("\x07") + "22\x06" + std::to_string(m.quantity)),
              std::string::npos);
  }
  EXPECT_NE(records.back().data.find("1\x06" + std::to_string(tsbroker::kReportCancel)),
            std::string::npos);
}

}  // namespace multiroundtrip
