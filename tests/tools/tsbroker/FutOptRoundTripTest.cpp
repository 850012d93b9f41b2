// The futures and options order pages against the loopback broker: the connector's requests
// prepare each post (shipped configuration: encrypted body, token, password), its transport
// sends it, the broker acts on its futures and options book, and the answers come back as result
// rows and futures order records. The fills come from the simulated market's futures trades,
// through the trading-server object as the proxy runs a command.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BrokerTestSupport.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "PageRoundTrip.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvObject.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eMITfModifyOrderV2Req.h"
#include "tsRuvo/eMITfOrderV2Req.h"
#include "tsRuvo/efModifyOrderReq.h"
#include "tsRuvo/efMultiCancelOrderReq.h"
#include "tsRuvo/efMultiOrderReq.h"
#include "tsRuvo/efOrderReq.h"
#include "tsRuvo/efQueryAllReq.h"
#include "tsRuvo/efQueryHisOrderDetailReq.h"
#include "tsRuvo/FutOrderDetailItem.h"

namespace futoptroundtrip {

using brokertest::RecordsOf;
using R = CFutOrderRecord;

// An order of one leg in the caller's codes: product type, product, side code, price type,
// price, contracts, open or close, time-in-force code; no second leg; the caller's mark.
TradeSrvParamRecord FutOrder(const std::string& side, const std::string& priceType,
                             const std::string& price, const std::string& quantity,
                             const std::string& product = "FITX00") {
  // The tests patch this record by position, so the order of the values is fixed: the product type
  // is at index 1, the product at 2, the side at 3, and the second leg's product and side are the
  // empty values at 9 and 10. A value inserted here would shift what those tests overwrite.
  return {"", "F", product, side, priceType, price, quantity, "0", "0", "", "", "", "C1"};
}

// The tests share the broker, the accounts a1 and a2 and Run from the base class. gtest builds a
// new fixture for each test, which is why the tests can check exact counts of orders without
// clearing the book first.
class FutOptRoundTrip : public brokertest::CPageRoundTrip {
 protected:
  FutOptRoundTrip() : CPageRoundTrip(2, "/ts/") {}

  // An index past the end and a record of another type both come back as null, so one check by the
  // caller covers both. The callers that use the result directly have checked the number of
  // records before.
  R* Record(CTradeSrvResultRecord& holder, std::size_t i) {
    return i < holder.m_records.size() ? dynamic_cast<R*>(holder.m_records[i]) : nullptr;
  }
  // Answers a copy of the order as it stands in the book now. A copy taken earlier doesn't follow
  // later changes, so the tests call this again after each step. A missing order is a non-fatal
  // failure: the test goes on with a default order, and the number is printed.
  tsbroker::CBrokerOrder Booked(const std::string& account, const std::string& orderNo) {
    tsbroker::CBrokerOrder order;
    EXPECT_TRUE(broker.server->FutOptBook().Find(account, orderNo, &order)) << orderNo;
    return order;
  }
};

// One order goes through its whole life here: placed, repriced, reduced, cancelled, then refused
// once it is closed. The answer row, the typed record and the broker's book are compared at each
// accepted step, so a disagreement between the two sides shows up where it starts.
TEST_F(FutOptRoundTrip, AnOrderIsPlacedChangedAndCancelledInTheFuturesBook) {
  CTradeSrvResultRecord holder;
  CTradeSrvResult placed;
  // The holder is attached before Run, because Run is what fills the result. The same answer can
  // then be read twice: as plain rows through RecordsOf and as typed order records in the holder.
  placed.AttachResultRecord(&holder);
  CefOrderReq order;
  // The order goes out in the caller's codes and is booked in the broker's: side "1" becomes "B"
  // and time-in-force "0" becomes "R", as the checks on the booked order show. A return of 0 says
  // that the page answered; whether the order was taken stands in F5 of the row.
  ASSERT_EQ(Run(order, {FutOrder("1", "0", "22000", "2")}, placed, {&a1}), 0)
      << placed.WriteXmlText();
  auto rows = RecordsOf(placed);
  ASSERT_EQ(rows.size(), 1u);
  const std::string orderNo = rows[0].at("F1");
  EXPECT_EQ(rows[0].at("F5"), "1") << "accepted";
  EXPECT_EQ(rows[0].at("F4"), "1");
  // This copy is taken before the changes. Its date and order id don't change afterwards and are
  // used to build the change records below, together with the order number.
  const tsbroker::CBrokerOrder booked = Booked("A1", orderNo);
  EXPECT_EQ(booked.side, "B");
  EXPECT_EQ(booked.cond, "R");
  EXPECT_EQ(booked.qCurrent, 2);
  EXPECT_TRUE(broker.server->Book().Orders("A1").empty()) << "not the stock book";
  R* typed = Record(holder, 0);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->Field(R::OrderNo), orderNo);
  EXPECT_EQ(typed->Field(R::OID), booked.oid);
  EXPECT_EQ(typed->Field(R::TDate), booked.tdate);
  EXPECT_EQ(typed->Field(R::State), "10");
  EXPECT_EQ(typed->Field(R::Qopen), "2");
  EXPECT_EQ(typed->Field(R::ActionFlags), "3");
  EXPECT_EQ(typed->Field(R::BS), "1") << "the caller's code";
  EXPECT_EQ(typed->Field(R::CID), "C1");

  // A new price, then fewer contracts, then the cancellation, each by the order's number.
  struct Change {
    // The record to send, then the price, the contracts and the state that the book must show once
    // it is applied.
    TradeSrvParamRecord record;
    std::string price;
    long current;
    int state;
  };
  // The steps build on each other and can't be reordered. The first moves the price from 22000 to
  // 22010 and leaves 2 contracts, the second leaves 1 at the same 22010, and the third leaves 0.
  // The leading code picks the action: "2" price, "1" quantity, "0" cancellation. The price change
  // alone has the longer record, with the new price at index 12.
  const std::vector<Change> changes = {
      {{"2", booked.tdate, booked.oid, orderNo, "2", "F", "2", "0", "0", "", "", "0", "22010", "2"},
       "22010",
       2,
       tsbroker::kStateWorking},
      {{"1", booked.tdate, booked.oid, orderNo, "2", "F", "1", "0", "0"},
       "22010",
       1,
       tsbroker::kStateWorking},
      // A cancelled order keeps only what it matched.
      {{"0", booked.tdate, booked.oid, orderNo, "2", "F", "1", "0", "0"},
       "22010",
       0,
       tsbroker::kStateCancelled},
  };
  for (const Change& c : changes) {
    // A failure inside the loop then names the action code of the step it belongs to. The holder,
    // result and request are made anew in each turn, so the single row expected below can't be one
    // left over from the step before.
    SCOPED_TRACE(c.record[0]);
    CTradeSrvResultRecord changedHolder;
    CTradeSrvResult changed;
    changed.AttachResultRecord(&changedHolder);
    CefModifyOrderReq modify;
    ASSERT_EQ(Run(modify, {c.record}, changed, {&a1}), 0) << changed.WriteXmlText();
    rows = RecordsOf(changed);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("F1"), orderNo);
    EXPECT_EQ(rows[0].at("F5"), "1");
    EXPECT_EQ(rows[0].at("F2"), booked.tdate);
    // The book is read again after the answer, so an accepted row that changed nothing at the
    // broker would fail here.
    const tsbroker::CBrokerOrder now = Booked("A1", orderNo);
    EXPECT_EQ(now.price, c.price);
    EXPECT_EQ(now.qCurrent, c.current);
    EXPECT_EQ(now.state, c.state);
    // Ends the test on a missing or differently typed record, since the next two lines use the
    // pointer without a check.
    ASSERT_TRUE(Record(changedHolder, 0));
    EXPECT_EQ(Record(changedHolder, 0)->Field(R::Qcurrent), std::to_string(c.current));
    EXPECT_EQ(Record(changedHolder, 0)->Field(R::Mode), "1");
  }
  // A change of an order that is gone is the broker's refusal in the row.
  CTradeSrvResult again;
  CefModifyOrderReq modify;
  // The cancellation is sent a second time. Run still returns 0, because a refused order is an
  // ordinary answer of the page: F5 turns from "1" to "0" and F6 carries the broker's code.
  ASSERT_EQ(Run(modify, {changes[2].record}, again, {&a1}), 0);
  EXPECT_EQ(RecordsOf(again).at(0).at("F5"), "0");
  EXPECT_EQ(RecordsOf(again).at(0).at("F6"), "E202");

  // A product type the broker does not trade is refused in the row, not as an error.
  CTradeSrvResult refused;
  CefOrderReq other;
  TradeSrvParamRecord bad = FutOrder("2", "0", "100", "1");
  bad[1] = "X";
  ASSERT_EQ(Run(other, {bad}, refused, {&a1}), 0);
  EXPECT_EQ(RecordsOf(refused).at(0).at("F5"), "0");
  EXPECT_EQ(RecordsOf(refused).at(0).at("F6"), "E201");
  // The count of one proves two things: the refused order was not booked, and the cancelled one
  // stays in the book with its closed state.
  EXPECT_EQ(broker.server->FutOptBook().Orders("A1").size(), 1u);
}

TEST_F(FutOptRoundTrip, BatchesPlaceAndCancelOrdersOfSeveralAccounts) {
  // Batch records begin with the account, which moves each value of FutOrder up by one index. The
  // record is taken by value, so the insertion works on the lambda's own copy.
  auto withAccount = [](const std::string& account, TradeSrvParamRecord r) {
    r.insert(r.begin(), account);
    return r;
  };
  // With the account in front, indexes 10 and 11 are the second leg's product and side, which
  // FutOrder leaves empty at 9 and 10. Filling them turns the one-leg order into a spread.
  TradeSrvParamRecord spread = withAccount("A1", FutOrder("1", "0", "10", "1"));
  spread[10] = "FIMTX00";
  spread[11] = "2";
  CTradeSrvResultRecord holder;
  CTradeSrvResult placed;
  placed.AttachResultRecord(&holder);
  CefMultiOrderReq multi;
  // One post carries orders of two accounts, so both accounts are handed over. One refused order
  // doesn't fail the batch: Run returns 0 and the verdict stands in F0 of each row, "0" or 8200.
  // The rows are in the order of the records sent.
  ASSERT_EQ(Run(multi,
                {withAccount("A1", FutOrder("1", "0", "22000", "1")),
                 withAccount("A2", FutOrder("2", "0", "22100", "3", "FIMTX00")), spread},
                placed, {&a1, &a2}),
            0)
      << placed.WriteXmlText();
  const auto rows = RecordsOf(placed);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("F0"), "0");
  EXPECT_EQ(rows[1].at("F0"), "0");
  EXPECT_EQ(rows[2].at("F0"), "8200") << "the broker takes no spreads";
  ASSERT_EQ(holder.m_records.size(), 3u);
  // Records and rows share their index. The refused spread has a record too, with the broker's own
  // code E201 and no order number, while its row shows the general 8200.
  EXPECT_EQ(Record(holder, 1)->Field(R::AID), "A2");
  EXPECT_EQ(Record(holder, 1)->Field(R::OrderNo), rows[1].at("F4"));
  EXPECT_EQ(Record(holder, 1)->Field(R::Qcurrent), "3");
  EXPECT_EQ(Record(holder, 2)->Field(R::ErrCode), "E201");
  EXPECT_EQ(Record(holder, 2)->Field(R::OrderNo), "");
  EXPECT_EQ(Booked("A2", rows[1].at("F4")).stockId, "FIMTX00");

  CTradeSrvResultRecord cancelledHolder;
  CTradeSrvResult cancelled;
  cancelled.AttachResultRecord(&cancelledHolder);
  CefMultiCancelOrderReq cancel;
  // The cancellation needs the date and order id as well as the number, so both orders are read
  // back from the book before the cancel records are built.
  const tsbroker::CBrokerOrder first = Booked("A1", rows[0].at("F4"));
  const tsbroker::CBrokerOrder second = Booked("A2", rows[1].at("F4"));
  // The third record names a number that is not in the book and has no order id. It stands last in
  // the same post to show that its refusal leaves the two good cancellations in force.
  ASSERT_EQ(Run(cancel,
                {{"A1", first.tdate, first.oid, first.orderNo, "", "0", "F"},
                 {"A2", second.tdate, second.oid, second.orderNo, "", "0", "F"},
                 {"A2", second.tdate, "", "L9999", "", "0", "F"}},
                cancelled, {&a1, &a2}),
            0)
      << cancelled.WriteXmlText();
  const auto cancelRows = RecordsOf(cancelled);
  ASSERT_EQ(cancelRows.size(), 3u);
  EXPECT_EQ(cancelRows[0].at("F0"), "0");
  EXPECT_EQ(cancelRows[1].at("F0"), "0");
  EXPECT_EQ(cancelRows[2].at("F0"), "8200") << "no such order";
  EXPECT_EQ(Booked("A1", first.orderNo).state, tsbroker::kStateCancelled);
  EXPECT_EQ(Booked("A2", second.orderNo).state, tsbroker::kStateCancelled);
  EXPECT_EQ(Record(cancelledHolder, 1)->Field(R::Qcurrent), "0") << "nothing left working";
  EXPECT_EQ(Record(cancelledHolder, 1)->Field(R::CommID), "FIMTX00");
}

TEST_F(FutOptRoundTrip, MarketIfTouchedOrdersAreKeptAtTheirTriggerAndChangedByTheirNumber) {
  CTradeSrvResult placed;
  CeMITfOrderV2Req mit;
  // Price type "4" makes the price a trigger: the sell waits for 22500. The answer of this page is
  // laid out differently from the plain order page, with the order number in F2 instead of F1 and
  // the order id in F1.
  ASSERT_EQ(Run(mit, {FutOrder("2", "4", "22500", "2")}, placed, {&a1}), 0)
      << placed.WriteXmlText();
  const auto rows = RecordsOf(placed);
  ASSERT_EQ(rows.size(), 1u);
  const std::string mitNo = rows[0].at("F2");
  EXPECT_EQ(rows[0].at("F5"), "2") << "the side back as its code";
  EXPECT_EQ(rows[0].at("F4"), "22500");
  EXPECT_EQ(rows[0].at("F6"), "2");
  const tsbroker::CBrokerOrder kept = Booked("A1", mitNo);
  EXPECT_EQ(kept.price, "22500");
  EXPECT_EQ(kept.priceType, "0") << "it fills as the market touches the price";
  EXPECT_EQ(rows[0].at("F1"), kept.oid);

  struct Case {
    // The change to send and the code expected in F0 of its row.
    TradeSrvParamRecord record;
    std::string code;
  };
  CTradeSrvResult plain;
  // A plain limit order in the same book serves as the counterexample: the change page must refuse
  // it although its number exists.
  CefOrderReq order;
  ASSERT_EQ(Run(order, {FutOrder("1", "0", "21000", "1")}, plain, {&a1}), 0);
  const std::string plainNo = RecordsOf(plain).at(0).at("F1");
  // The first case moves the trigger to 22600 and the last cancels the order. The cancellation has
  // to come last, since the cases before it need an order that is still working. The code "1" is
  // refused for an order that does exist, so that refusal is about the action, not the number.
  const std::vector<Case> cases = {
      {{"2", mitNo, "22600"}, "0"},
      {{"2", plainNo, "22600"}, "E202"},  // not a market-if-touched order
      {{"1", mitNo, "1"}, "E202"},
      {{"0", mitNo}, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record[0] + " " + c.record[1]);
    CTradeSrvResult changed;
    CeMITfModifyOrderV2Req change;
    ASSERT_EQ(Run(change, {c.record}, changed, {&a1}), 0) << changed.WriteXmlText();
    EXPECT_EQ(RecordsOf(changed).at(0).at("F0"), c.code);
  }
  // Read after the cancellation, the price is still 22600, so cancelling closes the order without
  // resetting its trigger. The plain order keeps 21000, which shows that its refused change left
  // no trace.
  EXPECT_EQ(Booked("A1", mitNo).price, "22600");
  EXPECT_EQ(Booked("A1", mitNo).state, tsbroker::kStateCancelled);
  EXPECT_EQ(Booked("A1", plainNo).price, "21000");

  // A trigger price that is none is refused by the broker as an error answer: 8200.
  CTradeSrvResult refused;
  CeMITfOrderV2Req none;
  EXPECT_EQ(Run(none, {FutOrder("1", "4", "", "1")}, refused, {&a1}), 8200);
}

// The lists read the book back: the day's orders newest first, each an order record with its
// fills as history entries; the history list with its details.
TEST_F(FutOptRoundTrip, TheListsReadTheOrdersBackWithTheirFills) {
  std::vector<std::string> numbers;
  // The order of 3 is placed first, so numbers[0] is the one that gets the partial fill and
  // numbers[1] stays without fills.
  for (const char* quantity : {"3", "1"}) {
    CTradeSrvResult placed;
    CefOrderReq order;
    ASSERT_EQ(Run(order, {FutOrder("1", "0", "22000", quantity)}, placed, {&a1}), 0);
    numbers.push_back(RecordsOf(placed).at(0).at("F1"));
  }
  tsbroker::CBrokerOrder matched;
  // Match puts a fill straight into the book, with no market involved, and answers an empty text
  // on success. It takes 2 of the 3 contracts at 21995, below the buy limit of 22000, which leaves
  // 1 open.
  ASSERT_EQ(broker.server->FutOptBook().Match("A1", numbers[0], 2, "21995", &matched), "");

  CTradeSrvResultRecord holder;
  CTradeSrvResult listed;
  listed.AttachResultRecord(&holder);
  CefQueryAllReq all;
  // Two accounts are asked, but just A1 has orders, so two rows are expected in total.
  ASSERT_EQ(Run(all, {{"x", ""}}, listed, {&a1, &a2}), 0) << listed.WriteXmlText();
  const auto rows = RecordsOf(listed);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(holder.m_records.size(), 2u);
  R* first = nullptr;
  // The record is found by its order number, so this check doesn't depend on the order of the
  // list.
  for (CTradeSrvRecordBase* r : holder.m_records)
    if (r->Field(R::OrderNo) == numbers[0]) first = dynamic_cast<R*>(r);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Field(R::Qmatched), "2");
  EXPECT_EQ(first->Field(R::Qopen), "1");
  EXPECT_EQ(first->Field(R::State), std::to_string(tsbroker::kStatePartMatched));
  EXPECT_EQ(first->Field(R::BS), "1");
  EXPECT_EQ(first->Field(R::AID), "A1");
  ASSERT_TRUE(first->GetDetails());
  ASSERT_EQ(first->GetDetails()->size(), 1u);
  const auto* fill = dynamic_cast<const CFutOrderDetailItem*>(first->GetDetails()->at(0));
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->Text(CFutOrderDetailItem::PriceMatch), "21995");
  EXPECT_EQ(fill->Text(CFutOrderDetailItem::QtyMatch), "2");
  EXPECT_EQ(fill->Text(CFutOrderDetailItem::Action), "1");
  // The record gives one key, and the holder's index must lead from that key to the very same
  // object, not to an equal one.
  std::vector<std::string> keys;
  ASSERT_EQ(first->GetKeys(keys), 1);
  EXPECT_EQ(holder.m_keys.at(keys[0]), first);
  EXPECT_GT(holder.m_nLastDate, 0);

  CTradeSrvResult history;
  CefQueryHisOrderDetailReq past;
  ASSERT_EQ(Run(past, {{"", ""}}, history, {&a1}), 0) << history.WriteXmlText();
  // The fills of the history list are child elements of their order, so the XML text is walked
  // directly. Two orders and one fill must give two records and one detail.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(history.WriteXmlText().c_str()));
  int details = 0, records = 0;
  for (pugi::xml_node r : doc.child("Result").child("Data").child("Records").children("Record")) {
    ++records;
    for (pugi::xml_node d : r.children("Detail")) {
      ++details;
      EXPECT_STREQ(d.attribute("F5").value(), "21995");
    }
  }
  EXPECT_EQ(records, 2);
  EXPECT_EQ(details, 1);
}

// The road of the proxy: the trading-server object runs market 4 commands over the factory and
// the transport. A sell at the lower limit and a market-if-touched buy of the mini future whose
// trigger every trade touches fill from the market's futures trades; an order without a side never
// reaches the broker.
TEST(FutOptFillRoundTrip, FuturesOrdersFillFromTheMarketThroughTheObject) {
  constexpr int kDate = 20260105;  // a Monday
  const int day = mvsim::DayFromYmd(kDate);
  // The market is built at a fixed date and 10:00 (36000 seconds), and its clock is then frozen
  // there. No trade can come between placing the orders and working out the expected fills; time
  // moves on at the later Freeze to 13:00.
  mvsim::SimSettings settings;
  settings.seed = 3;
  settings.date = kDate;
  settings.startTime = 10 * 3600;
  auto market = std::make_shared<mvsim::CSimMarket>(settings);
  market->Clock().Freeze(day, 10 * 3600);
  tsbroker::CBrokerOptions options = brokertest::CBrokerFixture::DefaultOptions();
  // The market and the short matching interval go into the options before the broker is built from
  // them. The trading-server object comes after the broker, because its configuration must point
  // at the port the broker got.
  options.market = market;
  options.matchIntervalMs = 5;
  brokertest::CBrokerFixture broker(options);
  CTradeSrvObject object;
  ASSERT_EQ(object.Init(brokertest::ShippedConfigFor(broker).c_str()), 1);
  object.SetMarketFlags(2);
  CTradeSrvAccount account;
  account.m_groupId = account.m_user = "A1";
  account.m_password = "pw one";
  account.m_marketType = 2;
  const TradeSrvAccountList accounts = {&account};

  // Sends one record and answers the parsed result text. The callers read the code with -1 as the
  // default, so an answer that is empty or can't be parsed doesn't pass for the success code 0.
  auto run = [&](int command, TradeSrvParamRecord record, CTradeSrvResultRecord* holder) {
    TradeSrvParamRecords records = {std::move(record)};
    std::string text;
    object.Request(4, command, accounts, nullptr, records, nullptr, text, holder);
    pugi::xml_document doc;
    doc.load_string(text.c_str());
    return doc;
  };
  CTradeSrvResultRecord holder;
  // Sell 3 at the lower limit: every trade crosses it.
  pugi::xml_document sold = run(1, FutOrder("2", "2", "", "3"), &holder);
  ASSERT_EQ(sold.child("Result").attribute("Code").as_int(-1), 0);
  const std::string soldNo =
      sold.child("Result").child("Data").child("Records").child("Record").attribute("F1").value();
  // The buy's trigger of 99999 is far above the market, so the first trade after the order touches
  // it. No holder is passed here, which is why the holder still has the sell's record alone.
  pugi::xml_document touched = run(50, FutOrder("1", "4", "99999", "2", "FIMTX00"), nullptr);
  ASSERT_EQ(touched.child("Result").attribute("Code").as_int(-1), 0);
  const std::string mitNo = touched.child("Result")
                                .child("Data")
                                .child("Records")
                                .child("Record")
                                .attribute("F2")
                                .value();
  ASSERT_FALSE(soldNo.empty());
  ASSERT_FALSE(mitNo.empty());
  ASSERT_EQ(holder.m_records.size(), 1u);
  EXPECT_EQ(holder.m_records[0]->Field(R::OrderNo), soldNo);

  // Refused before sending: no post reaches the broker.
  const int posts = broker.server->PagePosts("efOrder.aspx");
  pugi::xml_document refused = run(1, FutOrder("7", "0", "22000", "1"), nullptr);
  // The side "7" has no meaning in the caller's codes. The error 8001 together with the unchanged
  // count of posts shows that the connector itself stopped the order.
  EXPECT_EQ(refused.child("Result").attribute("Code").as_int(-1), 8001);
  EXPECT_EQ(broker.server->PagePosts("efOrder.aspx"), posts);

  // The sell fills from the next trades, as much as each one's volume, at their prices.
  tsbroker::CBrokerOrder before, mitBefore;
  // Both orders are read while the clock still stands at 10:00. The trade mark kept with each at
  // placing tells from which trade on it may fill, and the market is asked for the trades from
  // there up to 13:00.
  ASSERT_TRUE(broker.server->FutOptBook().Find("A1", soldNo, &before));
  ASSERT_TRUE(broker.server->FutOptBook().Find("A1", mitNo, &mitBefore));
  const mvsim::SimSymbol* mini = market->Master().Find("FIMTX00.TF");
  ASSERT_NE(mini, nullptr);
  std::vector<mvsim::SimTick> miniTrades;
  market->Trades(*mini, day, 13 * 3600, mitBefore.placed.trade, miniTrades);
  ASSERT_FALSE(miniTrades.empty());
  const mvsim::SimSymbol* future = market->Master().Find("FITX00.TF");
  ASSERT_NE(future, nullptr);
  std::vector<mvsim::SimTick> trades;
  market->Trades(*future, day, 13 * 3600, before.placed.trade, trades);
  ASSERT_GE(trades.size(), 3u);
  std::vector<std::pair<long, std::string>> expected;
  long want = 3;
  // Works out the fills the broker should make: each trade gives at most its volume until 3
  // contracts are reached. With volumes 1 and 5 that is a fill of 1 and then one of 2. The raw
  // price is divided by the symbol's scale and printed with its decimals, to match the text in the
  // book.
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
  // The round count is taken after the clock has moved. A round already running may still have
  // seen 10:00, so two more are awaited: the second one starts after the move and sees the trades
  // up to 13:00.
  const uint64_t seen = matcher.Rounds();
  ASSERT_GE(matcher.WaitRounds(seen, 2, std::chrono::seconds(60)), seen + 2);
  tsbroker::CBrokerOrder filled, mit;
  ASSERT_TRUE(broker.server->FutOptBook().Find("A1", soldNo, &filled));
  ASSERT_TRUE(broker.server->FutOptBook().Find("A1", mitNo, &mit));
  std::vector<std::pair<long, std::string>> fills;
  for (const tsbroker::CBrokerMatch& m : filled.matches) fills.emplace_back(m.quantity, m.price);
  EXPECT_EQ(fills, expected);
  EXPECT_EQ(filled.state, tsbroker::kStateMatched);
  EXPECT_EQ(mit.state, tsbroker::kStateMatched) << "touched by the first trade after it";
  ASSERT_FALSE(mit.matches.empty());
  char first[32];
  // The expected price is that of the first trade after placing, printed as the book prints it. A
  // fill at the trigger would read 99999 and fail.
  std::snprintf(first, sizeof first, "%.*f", mini->decimals,
                miniTrades[0].price / mini->PriceScale());
  EXPECT_EQ(mit.matches[0].price, first) << "at the trade's price, not the trigger";
  EXPECT_EQ(mit.matches[0].quantity, std::min<long>(2, miniTrades[0].volume));
}

}  // namespace futoptroundtrip
