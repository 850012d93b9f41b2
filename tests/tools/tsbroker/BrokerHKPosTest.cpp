// The Hong Kong order list, positions, transactions and withdrawals end to end: the connector's
// trading-server object posts the pages to the loopback broker with the shipped configuration
// (encrypted bodies, token, password) and reads the broker's answers into the result text and
// the typed records.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "BrokerTestSupport.h"
#include "QOLog/QOLog.h"
#include "tsRuvo/HKOrderStateRecord.h"
#include "tsRuvo/HKPositionRecord.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tests/tsRuvo/ConnectorLogMarks.h"
#include "tsRuvo/TradeSrvObject.h"
#include "tsRuvo/TradeSrvResultRecord.h"

namespace hkposroundtrip {

using brokertest::CBrokerFixture;
using brokertest::ShippedConfigFor;

// A limit order for the book (trade, order and price type 0).
tsbroker::CBrokerOrderRequest LimitOrder(const std::string& account, const std::string& side,
                                         const std::string& stockId, const std::string& quantity,
                                         const std::string& price) {
  // The side is the book's letter, "B" or "S", while the connector's records use "1" and "2" for
  // the same thing. Fields not set here keep the request's defaults.
  tsbroker::CBrokerOrderRequest request;
  request.account = account;
  request.tradeType = "0";
  request.orderType = "0";
  request.side = side;
  request.stockId = stockId;
  request.quantity = quantity;
  request.priceType = "0";
  request.price = price;
  return request;
}

// The code starts at -1, so a text that cannot be parsed, or has no Code attribute, can't pass for
// the success code 0. Each record maps attribute names such as "F8" to their values.
struct CResultText {
  int code = -1;
  std::string errCode;
  std::vector<std::map<std::string, std::string>> records;
};

CResultText ReadResultText(const std::string& text) {
  CResultText read;
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return read;
  const pugi::xml_node root = doc.child("Result");
  read.code = root.attribute("Code").as_int(-1);
  read.errCode = root.child("Error").child_value("ErrCode");
  // pugixml returns an empty node for a missing child, so an answer without Data or Records simply
  // leaves the records empty.
  for (pugi::xml_node r : root.child("Data").child("Records").children("Record")) {
    std::map<std::string, std::string> fields;
    for (pugi::xml_attribute a : r.attributes()) fields[a.name()] = a.value();
    read.records.push_back(fields);
  }
  return read;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own broker and none
// sees the orders or withdrawals of another.
class BrokerHKPosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configuration is made from the running broker so that the connector's posts reach it;
    // Init returns 1 on success.
    ASSERT_EQ(object.Init(ShippedConfigFor(broker).c_str()), 1);
    object.SetMarketFlags(16);
    account.m_user = "A1";
    account.m_text4 = "ID1";
    account.m_password = "pw one";
    account.m_marketType = 3;
    // Fills the texts "sig0" to "sig6". They go along only when Run is called with sign set.
    for (int i = 0; i < 7; ++i)
      signature.m_texts[static_cast<std::size_t>(i)] = "sig" + std::to_string(i);
  }

  // Runs one command for the fixture's account and returns the parsed result text. The return
  // value of Request is dropped, so callers must check the code. A holder, when given, receives
  // the same answer as typed records; without sign the request carries a null signature.
  CResultText Run(int command, TradeSrvParamRecords records = {},
                  CTradeSrvResultRecord* holder = nullptr, bool sign = false) {
    std::string text;
    object.Request(5, command, {&account}, sign ? &signature : nullptr, records, nullptr, text,
                   holder);
    return ReadResultText(text);
  }

  // The broker is declared before the object and is therefore destroyed after it.
  CBrokerFixture broker;
  CTradeSrvObject object;
  CTradeSrvAccount account;
  CTradeSrvSignature signature;
};

TEST_F(BrokerHKPosTest, OrdersPositionsAndTransactionsFollowTheHongKongBook) {
  // A buy through the order page, a sell put in the book directly; both partly matched.
  const CResultText placed =
      Run(1, {{"", "0", "0", "1", "00700", "500", "0", "380"}}, nullptr, true);
  ASSERT_EQ(placed.code, 0) << placed.errCode;
  // This is a reference to the server's own book, so the matches made below show up in the
  // connector's later queries.
  tsbroker::CBrokerBook& book = broker.server->HKBook();
  ASSERT_EQ(book.Orders("A1").size(), 1u);
  const std::string buyNo = book.Orders("A1")[0].orderNo;
  tsbroker::CBrokerOrder sold;
  // Place and Match return an empty string on success and an error otherwise.
  ASSERT_EQ(book.Place(LimitOrder("A1", "S", "00700", "100", "390"), &sold), "");
  // The buy is matched for 300 of its 500 and stays open; the sell below is matched for all of its
  // 100. The account then holds 300 - 100 = 200.
  ASSERT_EQ(book.Match("A1", buyNo, 300, "", nullptr), "");
  ASSERT_EQ(book.Match("A1", sold.orderNo, 100, "", nullptr), "");

  CTradeSrvResultRecord orders;
  const CResultText list = Run(24, {}, &orders);
  ASSERT_EQ(list.code, 0) << list.errCode;
  // The same answer is read twice, as text and as typed records, and both must hold the two
  // orders.
  ASSERT_EQ(list.records.size(), 2u);
  ASSERT_EQ(orders.m_records.size(), 2u);
  // Rows are looked up by order number (F8), so the test does not depend on the order of the list.
  // A missing number makes at() throw, which fails the test.
  std::map<std::string, std::map<std::string, std::string>> byNo;
  for (const auto& r : list.records) byNo[r.at("F8")] = r;
  const auto& buy = byNo.at(buyNo);
  EXPECT_EQ(buy.at("F2"), "00700");
  EXPECT_EQ(buy.at("F3"), "1");
  // F7 is the ordered quantity and F9 the matched one.
  EXPECT_EQ(buy.at("F7"), "500");
  EXPECT_EQ(buy.at("F9"), "300");
  EXPECT_EQ(buy.at("F11"), "3");  // can cancel and modify
  EXPECT_EQ(buy.at("F25"), "A1");
  EXPECT_EQ(buy.at("F36"), "30");
  EXPECT_EQ(buy.at("F12").size(), 8u);
  const auto& sellRow = byNo.at(sold.orderNo);
  EXPECT_EQ(sellRow.at("F3"), "2");
  EXPECT_EQ(sellRow.at("F11"), "0");  // fully matched
  using O = CHKOrderStateRecord;
  for (const CTradeSrvRecordBase* r : orders.m_records) {
    // The holder keeps base class pointers. The cast proves that the command made order records,
    // and the assertion stops the test before a null pointer is used.
    const auto* order = dynamic_cast<const O*>(r);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Field(O::AID), "A1");
    // The date is a number in the form yyyymmdd; the bound only tells a filled date from an empty
    // one.
    EXPECT_GT(order->GetCreateDate(), 20000101);
  }

  // Both commands must report the one position left by the two trades. The text field F2 is
  // checked as the quantity for command 7 only.
  for (int command : {7, 25}) {
    SCOPED_TRACE(command);
    CTradeSrvResultRecord positions;
    const CResultText held = Run(command, {}, &positions);
    ASSERT_EQ(held.code, 0) << held.errCode;
    ASSERT_EQ(held.records.size(), 1u);
    ASSERT_EQ(positions.m_records.size(), 1u);
    const auto* p = dynamic_cast<const CHKPositionRecord*>(positions.m_records[0]);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Field(CHKPositionRecord::StockID), "00700");
    EXPECT_EQ(p->Field(CHKPositionRecord::Qty), "200");  // 300 bought, 100 sold
    if (command == 7) { EXPECT_EQ(held.records[0].at("F2"), "200"); }
  }

  const CResultText trans = Run(6);
  ASSERT_EQ(trans.code, 0) << trans.errCode;
  ASSERT_EQ(trans.records.size(), 2u);
  // Keying by quantity works because the two trades differ, 300 and 100; equal quantities would
  // fall into one entry and hide a row.
  std::map<std::string, std::string> sideByQty;
  for (const auto& r : trans.records) sideByQty[r.at("F7")] = r.at("F6");
  EXPECT_EQ(sideByQty, (std::map<std::string, std::string>{{"300", "1"}, {"100", "2"}}));
  // This broker holds no funds, structured products or bonds, and trades none.
  const CResultText products = Run(28);
  // Having nothing to list is a success with code 0 and no records, not an error.
  EXPECT_EQ(products.code, 0);
  EXPECT_TRUE(products.records.empty());
}

TEST_F(BrokerHKPosTest, WithdrawalsAreAppliedListedAndCancelled) {
  const CResultText applied = Run(15, {{"HKD", "2500.50", "012-345"}}, nullptr, true);
  ASSERT_EQ(applied.code, 0) << applied.errCode;
  ASSERT_EQ(applied.records.size(), 1u);
  // The id the broker gives in this answer is the key for finding the application in the list and
  // for cancelling it.
  const std::string oid = applied.records[0].at("F0");
  EXPECT_FALSE(oid.empty());
  EXPECT_EQ(applied.records[0].at("F1"), "2500.50");
  EXPECT_EQ(applied.records[0].at("F2"), "0");

  CResultText listed = Run(18);
  ASSERT_EQ(listed.code, 0) << listed.errCode;
  ASSERT_EQ(listed.records.size(), 1u);
  // The list numbers its fields differently from the answer to the application: here F0 is the
  // account and the id is in F1.
  EXPECT_EQ(listed.records[0].at("F0"), "A1");
  EXPECT_EQ(listed.records[0].at("F1"), oid);
  EXPECT_EQ(listed.records[0].at("F5"), "HKD");
  EXPECT_EQ(listed.records[0].at("F8"), "0");
  EXPECT_EQ(listed.records[0].at("F14"), "012-345");

  const CResultText cancelled = Run(16, {{oid}}, nullptr, true);
  ASSERT_EQ(cancelled.code, 0) << cancelled.errCode;
  EXPECT_EQ(cancelled.records.at(0).at("F0"), oid);
  // A cancelled application stays in the list; only its state in F8 changes, from "0" to "9".
  listed = Run(18);
  ASSERT_EQ(listed.records.size(), 1u);
  EXPECT_EQ(listed.records[0].at("F8"), "9");

  // What the broker refuses comes back as the command's error, never as an empty success.
  struct Refusal {
    const char* what;
    int command;
    TradeSrvParamRecords records;
    bool sign;
    const char* errCode;
  } refusals[] = {
      {"cancelled twice", 16, {{oid}}, true, "E402"},
      {"unknown application", 16, {{"W9999"}}, true, "E402"},
      {"no signature", 15, {{"HKD", "10"}}, false, "E301"},
      {"bad amount", 15, {{"HKD", "-5"}}, true, "E401"},
  };
  // These cases run after the cancellation above, which the first one depends on: the same id is
  // refused the second time. The unsigned case has a valid amount, so E301 comes from the missing
  // signature alone.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    const CResultText refused = Run(r.command, r.records, nullptr, r.sign);
    EXPECT_NE(refused.code, 0);
    EXPECT_EQ(refused.errCode, r.errCode);
    EXPECT_TRUE(refused.records.empty());
  }
}

// A withdrawal moves money of one account: a block of several accounts, though its password is
// right, neither applies for the first account nor cancels its application.
TEST_F(BrokerHKPosTest, WithdrawalPagesTakeOneAccountOnly) {
  // These pages are posted straight to the broker, so the code is read from its own XML. An
  // accepted page gives an empty code; "<no xml>" keeps an unreadable answer from looking like
  // one.
  auto errorOf = [](const brokertest::CPostAnswer& answer) {
    pugi::xml_document doc;
    if (!doc.load_string(answer.body.c_str())) return std::string("<no xml>");
    return std::string(doc.child("Result").child("Error").attribute("Code").value());
  };
  const std::vector<std::pair<std::string, std::string>> apply = {
      {"ca0", "sig0"}, {"p0", "HKD"}, {"p1", "10"}, {"p2", "012-345"}};
  tsbroker::CBrokerWithdrawals& withdrawals = broker.server->HKWithdrawals();

  EXPECT_EQ(errorOf(broker.PostPage("eHKWithdraw.aspx", "A1,A2", "pw one", apply)), "E401");
  // An error code alone would not prove that nothing was stored, so the lists of both accounts are
  // checked too.
  EXPECT_TRUE(withdrawals.List("A1").empty());
  EXPECT_TRUE(withdrawals.List("A2").empty());

  // The same fields are accepted for a single account, which shows that the refusal above was due
  // to the second account. It also creates the application that the next post tries to cancel.
  ASSERT_EQ(errorOf(broker.PostPage("eHKWithdraw.aspx", "A1", "pw one", apply)), "");
  ASSERT_EQ(withdrawals.List("A1").size(), 1u);
  const std::string oid = withdrawals.List("A1")[0].oid;
  EXPECT_EQ(errorOf(broker.PostPage("eHKWithdrawCancel.aspx", "A1,A2", "pw one",
                                    {{"ca0", "sig0"}, {"p0", oid}})),
            "E402");
  // The id is real and belongs to A1, yet the application must remain uncancelled.
  EXPECT_FALSE(withdrawals.List("A1")[0].cancelled);
  // An application that names no bank account goes to the one on file.
  ASSERT_EQ(errorOf(broker.PostPage("eHKWithdraw.aspx", "A1", "pw one",
                                    {{"ca0", "sig0"}, {"p0", "HKD"}, {"p1", "5"}, {"p2", ""}})),
            "");
  ASSERT_EQ(withdrawals.List("A1").size(), 2u);
  // The list keeps the order of application: the first still has the account it named, and the
  // second, sent with an empty p2, has the one on file.
  EXPECT_EQ(withdrawals.List("A1")[0].bankAccount, "012-345");
  EXPECT_EQ(withdrawals.List("A1")[1].bankAccount, "888-A1");
}

// The order list and the positions are logged queries and the withdrawal list a trade page: with
// the shipped LogLevel their answers join their lines in the trade log, but neither log shows
// the accounts (two in one order-list post), the password, the id text or the bank account.
TEST(BrokerHKPosLog, ListAnswersAreLoggedWithoutAccountsOrSecrets) {
  // The accounts and secrets are long, distinctive texts, because a short one such as "A1" could
  // turn up in a log by chance.
  tsbroker::CBrokerOptions options = CBrokerFixture::DefaultOptions();
  options.accounts = {{"HKAcct7731", "Pw-HK-Secret"}, {"HKAcct8842", "Pw-HK-Secret"}};
  CBrokerFixture broker(options);
  CTradeSrvObject object;
  ASSERT_EQ(object.Init(ShippedConfigFor(broker).c_str()), 1);
  object.SetMarketFlags(16);
  // The marks are taken before the first request, so that the lines of all three queries are among
  // those read back at the end.
  const CConnectorLogMarks logs;
  ASSERT_TRUE(logs.HaveFiles());

  CTradeSrvAccount first, second;
  first.m_user = "HKAcct7731";
  first.m_text4 = "IdText5521";
  first.m_password = "Pw-HK-Secret";
  first.m_marketType = 3;
  // Copied once all fields are set, so the second account shares the password, id text and market
  // type and differs only in its name.
  second = first;
  second.m_user = "HKAcct8842";
  // One fully matched order and one withdrawal application give each of the three queries exactly
  // one record to log.
  tsbroker::CBrokerOrder placed;
  ASSERT_EQ(
      broker.server->HKBook().Place(LimitOrder(first.m_user, "B", "00700", "100", "380"), &placed),
      "");
  ASSERT_EQ(broker.server->HKBook().Match(first.m_user, placed.orderNo, 100, "", nullptr), "");
  tsbroker::CBrokerWithdrawal applied;
  ASSERT_EQ(
      broker.server->HKWithdrawals().Apply(first.m_user, "HKD", "100", "BankAcc-009912", &applied),
      "");

  for (const int command : {24, 7, 18}) {
    SCOPED_TRACE(command);
    TradeSrvAccountList accounts{&first};
    // Only the order list is posted for both accounts. The second has no orders, so one record is
    // still expected.
    if (command == 24) accounts.push_back(&second);
    TradeSrvParamRecords records;
    std::string text;
    CTradeSrvResultRecord holder;
    ASSERT_EQ(object.Request(5, command, accounts, nullptr, records, nullptr, text, &holder), 1)
        << text;
    ASSERT_EQ(ReadResultText(text).records.size(), 1u) << text;
  }

  const std::string general = logs.GeneralSince();
  const std::string trade = logs.TradeSince();
  // These checks show that the answers did reach the trade log; without them the search for
  // secrets below would also pass on an empty log.
  EXPECT_NE(trade.find("OrderNo=\"" + placed.orderNo + "\""), std::string::npos) << trade;
  EXPECT_NE(trade.find("QtyInfo3=\"100\""), std::string::npos) << trade;
  EXPECT_NE(trade.find("OID=\"" + applied.oid + "\""), std::string::npos) << trade;
  for (const auto& [name, log] : {std::pair{"general", &general}, std::pair{"trade", &trade}}) {
    SCOPED_TRACE(name);
    for (const char* secret :
         {"HKAcct7731", "HKAcct8842", "IdText5521", "Pw-HK-Secret", "BankAcc-009912"})
      EXPECT_EQ(log->find(secret), std::string::npos) << secret << "\n" << *log;
  }
}

}  // namespace hkposroundtrip
