// The broker keeps its book in its data folder: a second broker on the folder finds every order,
// match, I-order, application and message record of the first, and goes on numbering where it
// stopped. Numbers grow past 9999 instead of wrapping.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "BrokerReports.h"
#include "BrokerTestSupport.h"
#include "support/TestEnv.h"

using tsbroker::CBrokerOrder;
using tsbroker::CBrokerOrderRequest;
using tsbroker::CBrokerServer;

namespace {

// Every test uses this one order shape and varies only the account and the quantity. The quantity
// is text counted in lots: two matched lots of it are reported as 2000 shares further down.
CBrokerOrderRequest Request(const std::string& account, const std::string& qty = "3") {
  CBrokerOrderRequest r;
  r.account = account;
  r.tradeType = "0";
  r.orderType = "0";
  r.side = "B";
  r.stockId = "2330";
  r.quantity = qty;
  r.priceType = "0";
  r.price = "580";
  r.cond = "R";
  return r;
}

// Start is not called, so the tests work on the books directly without a running server. The store
// must already be open after construction, which the expectation checks. The caller owns the
// broker and has to destroy it before opening a second one on the folder if it wants to see only
// what was stored.
std::unique_ptr<CBrokerServer> BrokerOn(const std::filesystem::path& folder) {
  tsbroker::CBrokerOptions options;
  options.dataFolder = folder.string();
  auto server = std::make_unique<CBrokerServer>(brokertest::ShippedSecrets(), options);
  EXPECT_TRUE(server->Store().IsOpen()) << folder;
  return server;
}

// The report's field of a message record (fields "number\x06value" joined by \x07).
std::string ReportField(const std::string& record, int number) {
  // Without a \x05 find gives npos, and npos + 1 wraps to 0, so such a record is searched from its
  // start.
  const std::string body = record.substr(record.find('\x05') + 1);
  // The \x06 belongs to the tag so that number 1 matches "1\x06" but not the start of "10\x06".
  const std::string tag = std::to_string(number) + '\x06';
  for (size_t at = 0; at < body.size();) {
    // The last field has no \x07 behind it; min turns the npos into the body's size, and the step
    // to end + 1 then ends the loop.
    const size_t end = std::min(body.find('\x07', at), body.size());
    if (body.compare(at, tag.size(), tag) == 0)
      return body.substr(at + tag.size(), end - at - tag.size());
    at = end + 1;
  }
  // A missing field and an empty one look the same to the caller.
  return "";
}

// Removes what an earlier run left, since the tests expect literal numbers counted from 1. The
// folder itself is not created; that is left to the broker.
std::filesystem::path FreshFolder(const std::string& name) {
  const auto folder = QoTestScratch() / name;
  std::filesystem::remove_all(folder);
  return folder;
}

}  // namespace

TEST(BrokerStoreTest, ASecondBrokerOnTheFolderFindsTheBookAndGoesOnNumbering) {
  // Neither level exists at this point, so the broker has to create the parent folder as well.
  const auto folder = FreshFolder("book-restart") / "nested";
  // An account name that would end a quoted SQL text is only data.
  const std::string odd = "A1'); DROP TABLE orders; --";
  std::vector<CBrokerOrder> before;
  std::string firstMatch, hkOrder, ioid, withdrawal;
  {
    // The inner scope destroys the first broker before the second opens, so what is found later
    // comes from the folder and not from memory.
    auto broker = BrokerOn(folder);
    CBrokerOrder o;
    // All accounts draw from one sequence: A1 gets L0001, the odd name L0002 and A1 again L0003.
    // The literal numbers below depend on this order.
    for (const std::string& account : {std::string("A1"), odd, std::string("A1")}) {
      ASSERT_EQ(broker->Book().Place(Request(account), &o), "");
    }
    // Two of the three lots are matched, which leaves L0001 part matched with one lot open.
    ASSERT_EQ(broker->Book().Match("A1", "L0001", 2, "579.5", &o), "");
    firstMatch = o.matches.back().matchId;
    ASSERT_EQ(broker->Book().Cancel("A1", "L0003", nullptr), "");
    ASSERT_EQ(broker->HKBook().Place(Request("H1", "500"), &o), "");
    hkOrder = o.orderNo;
    tsbroker::CBrokerIOrder io;
    io.account = "A1";
    io.side = "S";
    io.stockId = "2317";
    io.quantity = "1";
    tsbroker::CBrokerIOrder set;
    ASSERT_EQ(broker->IOrders().Set(io, &set), "");
    ioid = set.ioid;
    tsbroker::CBrokerWithdrawal w;
    ASSERT_EQ(broker->HKWithdrawals().Apply("H1", "HKD", "100.50", "123-456", &w), "");
    withdrawal = w.oid;
    // Taken after the match and the cancellation, so the comparison covers changed orders and not
    // just newly placed ones.
    before = broker->Book().Orders("A1");
  }
  // The folder and the book are the owner's only.
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((folder / "tsbroker.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  auto broker = BrokerOn(folder);
  const std::vector<CBrokerOrder> after = broker->Book().Orders("A1");
  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_EQ(after.size(), 2u);
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].orderNo, before[i].orderNo);
    EXPECT_EQ(after[i].state, before[i].state);
    EXPECT_EQ(after[i].qMatched, before[i].qMatched);
    EXPECT_EQ(after[i].qCurrent, before[i].qCurrent);
    EXPECT_EQ(after[i].createTime, before[i].createTime);
    ASSERT_EQ(after[i].matches.size(), before[i].matches.size());
  }
  EXPECT_EQ(after[0].state, tsbroker::kStatePartMatched);
  EXPECT_EQ(after[0].matches[0].price, "579.5");
  EXPECT_EQ(after[1].state, tsbroker::kStateCancelled);
  // Finding exactly one order shows that the quote in the name was kept as text both when storing
  // and when looking up.
  ASSERT_EQ(broker->Book().Orders(odd).size(), 1u);
  EXPECT_EQ(broker->HKBook().Orders("H1").size(), 1u);
  EXPECT_EQ(broker->IOrders().List("A1").size(), 1u);
  EXPECT_EQ(broker->HKWithdrawals().List("H1").size(), 1u);

  // Every number goes on from where the first broker stopped.
  CBrokerOrder o;
  ASSERT_EQ(broker->Book().Place(Request("A2"), &o), "");
  // Three orders came before, so the fourth is L0004; its oid is the same count without letter or
  // padding.
  EXPECT_EQ(o.orderNo, "L0004");
  EXPECT_EQ(o.oid, "4");
  ASSERT_EQ(broker->Book().Match("A2", "L0004", 1, "", &o), "");
  // Match ids are compared as numbers relative to the first one, so the test does not fix where
  // they begin.
  EXPECT_EQ(std::stoll(o.matches.back().matchId), std::stoll(firstMatch) + 1);
  ASSERT_EQ(broker->HKBook().Place(Request("H1", "500"), &o), "");
  EXPECT_NE(o.orderNo, hkOrder);
  tsbroker::CBrokerIOrder io, set;
  io.account = "A1";
  io.side = "B";
  io.stockId = "2330";
  io.quantity = "1";
  ASSERT_EQ(broker->IOrders().Set(io, &set), "");
  EXPECT_EQ(set.ioid, "I0002");
  EXPECT_NE(ioid, set.ioid);
  tsbroker::CBrokerWithdrawal w;
  ASSERT_EQ(broker->HKWithdrawals().Apply("H1", "HKD", "1", "123-456", &w), "");
  EXPECT_EQ(w.oid, "W0002");

  // The reports of A1 (two new orders, a match, a cancellation) and the one after the restart of
  // A2 stand in the message records, numbered on.
  tsbroker::IBrokerMsgLog& log = broker->MsgLog();
  // Two placements, one match and one cancellation make 4. The order of the odd account is counted
  // under its own name.
  EXPECT_EQ(log.State(tsbroker::kReportMsgId, "A1").count, 4);
  EXPECT_EQ(log.State(tsbroker::kReportMsgId, "A1").resets, 0);
  const auto a1 = log.Read(tsbroker::kReportMsgId, "A1", 0, 100);
  ASSERT_EQ(a1.size(), 4u);
  // The codes stand in the order of the calls: both placements, then the match of L0001, then the
  // cancellation of L0003.
  const std::string codes[] = {"10", "10", "50", "30"};
  for (size_t i = 0; i < a1.size(); ++i) {
    EXPECT_EQ(a1[i].index, static_cast<int64_t>(i + 1));
    EXPECT_EQ(ReportField(a1[i].data, 1), codes[i]) << i;
  }
  EXPECT_EQ(ReportField(a1[2].data, 4), "L0001");
  EXPECT_EQ(ReportField(a1[2].data, 22), "2000") << "two lots in shares";
  EXPECT_EQ(log.State(tsbroker::kReportMsgId, odd).count, 1);
  const auto a2 = log.Read(tsbroker::kReportMsgId, "A2", 0, 100);
  ASSERT_EQ(a2.size(), 2u);
  // Indexes run per account: A2's order and match are 1 and 2 although A1 already has four
  // records.
  EXPECT_EQ(a2[1].index, 2);
  EXPECT_EQ(log.Read(tsbroker::kReportMsgId, "A1", 2, 1).front().index, 3) << "after, at most";
  // The Hong Kong book pushes no reports.
  EXPECT_EQ(log.State(tsbroker::kReportMsgId, "H1").count, 0);
}

TEST(BrokerStoreTest, AFreshBookForgetsTheOrdersCountsAResetAndNeverRepeatsANumber) {
  const auto folder = FreshFolder("book-fresh");
  {
    auto broker = BrokerOn(folder);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(broker->Book().Place(Request("A1"), nullptr), "");
  }
  auto broker = BrokerOn(folder);
  // Read before Fresh, so that a different value afterwards can only come from it. The zero
  // timeout below keeps the test from waiting if nothing changed.
  const uint64_t generation = broker->MsgLog().Generation();
  std::string error;
  ASSERT_TRUE(broker->Store().Fresh(&error)) << error;
  EXPECT_NE(broker->MsgLog().WaitChange(generation, std::chrono::milliseconds(0)), generation);
  EXPECT_TRUE(broker->Book().Orders("A1").empty());
  const tsbroker::CBrokerMsgSymbolState state =
      broker->MsgLog().State(tsbroker::kReportMsgId, "A1");
  EXPECT_EQ(state.count, 0);
  // The count of 0 alone would look like an account that never had a report; the reset count tells
  // a reader that its old indexes no longer hold.
  EXPECT_EQ(state.resets, 1);
  EXPECT_TRUE(broker->MsgLog().Read(tsbroker::kReportMsgId, "A1", 0, 10).empty());
  CBrokerOrder o;
  ASSERT_EQ(broker->Book().Place(Request("A1"), &o), "");
  // Two orders were placed before the book was emptied, so the next is L0003. Order numbers
  // survive Fresh, while the record indexes restart.
  EXPECT_EQ(o.orderNo, "L0003");
  const auto records = broker->MsgLog().Read(tsbroker::kReportMsgId, "A1", 0, 10);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].index, 1) << "a reset list starts again from 1";
}

// Order 10,001 was L0001 again, and a cancellation of L0001 hit either of the two.
TEST(BrokerStoreTest, OrderNumbersGrowPast9999AndEachNamesOneOrder) {
  brokertest::CBrokerFixture broker;
  // Only the first order goes to A1 and the other 9999 to A0, so A1 ends up with L0001 and L10001,
  // the pair that must not be confused.
  for (int i = 1; i <= 10000; ++i)
    ASSERT_EQ(broker.server->Book().Place(Request(i == 1 ? "A1" : "A0"), nullptr), "") << i;
  CBrokerOrder last;
  ASSERT_EQ(broker.server->Book().Place(Request("A1"), &last), "");
  EXPECT_EQ(last.orderNo, "L10001");
  const std::vector<CBrokerOrder> many = broker.server->Book().Orders("A0");
  ASSERT_EQ(many.size(), 9999u);
  EXPECT_EQ(many.back().orderNo, "L10000");
  // A0 starts at L0002, so index i holds number i + 2 and 9997 is L9999. As text L10000 would sort
  // before L9999, so this also checks that the list follows the numbers.
  EXPECT_EQ(many[9997].orderNo, "L9999");
  std::set<std::string> numbers;
  // The set drops duplicates, so equal sizes mean that no number was given twice.
  for (const CBrokerOrder& o : many) numbers.insert(o.orderNo);
  EXPECT_EQ(numbers.size(), many.size());

  // The connector's cancellation of the longer number through the page.
  const std::vector<std::pair<std::string, std::string>> cancel = {
      {"p0", "0"},    {"p1", ""},   {"p2", "0"}, {"p3", "0"},  {"p4", ""},   {"p5", "L10001"},
      {"p6", "2330"}, {"p7", "B"},  {"p8", "3"}, {"p9", ""},   {"p10", "0"}, {"p11", "0"},
      {"p12", ""},    {"p13", "0"}, {"p14", ""}, {"p15", "0"}, {"p16", "R"}};
  const brokertest::CPostAnswer answer =
      broker.PostPage("eModifyOrder.aspx", "A1", "pw one", cancel);
  ASSERT_EQ(answer.status, 200);
  EXPECT_NE(answer.body.find("OrderNo=\"L10001\""), std::string::npos) << answer.body;
  const std::vector<CBrokerOrder> mine = broker.server->Book().Orders("A1");
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].orderNo, "L0001");
  EXPECT_EQ(mine[0].state, tsbroker::kStateWorking) << "the old order is untouched";
  EXPECT_EQ(mine[1].state, tsbroker::kStateCancelled);
  const auto reports = broker.server->MsgLog().Read(tsbroker::kReportMsgId, "A1", 0, 10);
  // Two placements and the cancellation; the last record must name the long number.
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(ReportField(reports[2].data, 4), "L10001");
  EXPECT_EQ(ReportField(reports[2].data, 1), "30");
}

TEST(BrokerStoreTest, AnUnusableFolderIsRefusedAtStart) {
  // Here the fresh path becomes a regular file, so only its parent is created.
  const auto file = FreshFolder("book-not-a-folder");
  std::filesystem::create_directories(file.parent_path());
  { std::ofstream(file) << "x"; }
  tsbroker::CBrokerOptions options;
  // No folder can be made below a regular file, whatever rights the test runs with, so opening the
  // store must fail.
  options.dataFolder = (file / "sub").string();
  // Construction goes through in spite of the bad folder; the failure is reported by Start, with a
  // text.
  CBrokerServer server(brokertest::ShippedSecrets(), options);
  std::string error;
  EXPECT_FALSE(server.Start(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_NE(server.Book().Place(Request("A1"), nullptr), "") << "no book, no order";
}
