// The futures and options position, fill, equity and margin pages and the stock positions
// against the loopback broker: fills in its books become positions offset first in, first out,
// valued at the last fill (no market here) or at the simulated market's price (through the
// trading-server object), and the connector reads them back into rows and records.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BrokerTestSupport.h"
#include "MVSim/SimCalendar.h"
#include "MVSim/SimMarket.h"
#include "PageRoundTrip.h"
#include "tsRuvo/FutFillItem.h"
#include "tsRuvo/FutPositionItem.h"
#include "tsRuvo/TradeSrvObject.h"
#include "tsRuvo/TradeSrvPositionRecord.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/eQuotaReq.h"
#include "tsRuvo/eRtPositionReq.h"
#include "tsRuvo/eRtTransReq.h"
#include "tsRuvo/eTransReq.h"
#include "tsRuvo/eUnGainsReq.h"
#include "tsRuvo/efClosedPositionReq.h"
#include "tsRuvo/efEquityReq.h"
#include "tsRuvo/efHisEquityReq.h"
#include "tsRuvo/efMarginpressReq.h"
#include "tsRuvo/efMatchReq.h"
#include "tsRuvo/efPositionStoreReq.h"
#include "tsRuvo/efQueryMarginReq.h"
#include "tsRuvo/efQueryTradeReq.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/efTransListReq.h"
#include "tsRuvo/efTransTextReq.h"

namespace futposroundtrip {

using brokertest::RecordsOf;

// Builds a request in the broker's own codes, side "B" or "S" and condition "R", because the tests
// hand it straight to a book without the connector in between. The account is fixed to A1, which
// the queries then ask for.
tsbroker::CBrokerOrderRequest Limit(const std::string& book, const std::string& side,
                                    const std::string& id, const std::string& qty,
                                    const std::string& price) {
  tsbroker::CBrokerOrderRequest r;
  r.account = "A1";
  // "F" selects the futures trade type, and another text gives "0", the board lot of the stock
  // book. The odd-lot order overwrites this field after the call.
  r.tradeType = book == "F" ? "F" : "0";
  r.orderType = "0";
  r.side = side;
  r.stockId = id;
  r.quantity = qty;
  r.priceType = "0";
  r.price = price;
  r.cond = "R";
  return r;
}

// The text of the first info data element of a text page's result.
std::string InfoText(const CTradeSrvResult& result) {
  // The text may be split over several nodes, so their values are joined. A missing element on the
  // way gives an empty node in pugixml, so the answer is then an empty string and the caller's
  // search fails without a crash.
  pugi::xml_document doc;
  doc.load_string(result.WriteXmlText().c_str());
  std::string text;
  for (pugi::xml_node n : doc.child("Result").child("Data").child("Info").child("Data").children())
    text += n.value();
  return text;
}

// The tests of this fixture put fills directly into the futures book and then read them back
// through the connector's pages, so the numbers they expect depend on nothing but those fills.
class FutPositionRoundTrip : public brokertest::CPageRoundTrip {
 protected:
  FutPositionRoundTrip() : CPageRoundTrip(2, "/ts/") {}

  // Buys 3 at 22000 and sells 1 at 22100: long 2 at 22000, 20000 made on the one offset.
  void FillTwoLong() {
    // The helper returns nothing because the ASSERT macros of gtest need a void function. A failed
    // one ends the helper, not the test that called it.
    tsbroker::CBrokerBook& book = broker.server->FutOptBook();
    tsbroker::CBrokerOrder buy, sell;
    ASSERT_EQ(book.Place(Limit("F", "B", "FITX00", "3", "22000"), &buy), "");
    // With an empty price the fill is made at the order's own limit, here 22000 and below 22100.
    // The null pointer says that the matched order is not wanted back.
    ASSERT_EQ(book.Match("A1", buy.orderNo, 3, "", nullptr), "");
    // The sell comes second so that it closes part of the long position: one contract gains 100
    // points, and 100 x 1 x 200 = 20,000. Its fill is also the last one, so 22100 becomes the
    // price at which the two remaining contracts are valued.
    ASSERT_EQ(book.Place(Limit("F", "S", "FITX00", "1", "22100"), &sell), "");
    ASSERT_EQ(book.Match("A1", sell.orderNo, 1, "", nullptr), "");
  }
};

TEST_F(FutPositionRoundTrip, FillsBecomeAnOpenPositionAndAClosedTrade) {
  FillTwoLong();
  CTradeSrvResultRecord holder;
  CTradeSrvResult positions;
  positions.AttachResultRecord(&holder);
  CefPositionStoreReq open(1);
  // The single empty record asks without a filter. The two orders must come back as one row, since
  // the sell is set off against the buy and opens no position of its own.
  ASSERT_EQ(Run(open, {{}}, positions, {&a1}), 0) << positions.WriteXmlText();
  auto rows = RecordsOf(positions);
  ASSERT_EQ(rows.size(), 1u);
  // Valued at the last fill, 22100: (22100 - 22000) x 2 x 200; margin 10 % of 2 x 22100 x 200.
  const std::map<std::string, std::string> expected = {
      {"F1", "FITX00"},   {"F3", "1"},          {"F7", "2"},         {"F8", "22000.00"},
      {"F9", "40000.00"}, {"F10", "22100.00"},  {"F11", "884000.00"}, {"F21", "NTD"},
      {"F24", "3"},       {"F25", "1"},         {"F33", "22100.00"}};
  // The row keeps the day's turnover beside the net position: 3 bought in F24 and 1 sold in F25
  // leave the 2 in F7. Using at() makes a missing field a failure instead of an empty value.
  for (const auto& [name, value] : expected) EXPECT_EQ(rows[0].at(name), value) << name;
  ASSERT_EQ(holder.m_records.size(), 1u);
  // The record must be of the futures position type, and its field 7 must agree with F7 of the
  // row, as both come from the same answer.
  auto* item = dynamic_cast<CFutPositionItem*>(holder.m_records[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->PageField(7), "2");

  CTradeSrvResult closed;
  CefClosedPositionReq offsets;
  ASSERT_EQ(Run(offsets, {{}}, closed, {&a1}), 0) << closed.WriteXmlText();
  rows = RecordsOf(closed);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("F4"), "2");
  EXPECT_EQ(rows[0].at("F5"), "1");
  // The gain realised on the one closed contract, (22100 - 22000) x 1 x 200. It is separate from
  // the 40,000 still open on the other two.
  EXPECT_EQ(rows[0].at("F17"), "20000.00");
  // The values of these two fields are not compared, just their lengths of eight and six
  // characters.
  EXPECT_EQ(rows[0].at("F1").size(), 8u);
  EXPECT_EQ(rows[0].at("F2").size(), 6u);
  // The buy that was closed is a child element of the closed trade, so it is read from the XML
  // text. It names the 1 contract taken from the fill at 22000, not the whole 3. If it were
  // absent, pugixml would give empty values and the comparisons would fail.
  pugi::xml_document doc;
  doc.load_string(closed.WriteXmlText().c_str());
  const pugi::xml_node detail =
      doc.child("Result").child("Data").child("Records").child("Record").child("Detail");
  EXPECT_STREQ(detail.attribute("F3").value(), "1");
  EXPECT_STREQ(detail.attribute("F4").value(), "22000.00");
  EXPECT_STREQ(detail.attribute("F7").value(), "1");
}

TEST_F(FutPositionRoundTrip, TheDaysFillsComeBackAsFillRecords) {
  FillTwoLong();
  CTradeSrvResultRecord holder;
  CTradeSrvResult fills;
  fills.AttachResultRecord(&holder);
  CefMatchReq match;
  // The second account has no fills and must add no rows.
  ASSERT_EQ(Run(match, {{}}, fills, {&a1, &a2}), 0) << fills.WriteXmlText();
  const auto rows = RecordsOf(fills);
  // A fill is one row whatever its size: the buy of 3 and the sell of 1 give two rows, not four.
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(holder.m_records.size(), 2u);
  EXPECT_EQ(holder.m_keys.size(), 2u) << "each fill under its own key";
  // A multiset compares the sides without regard to the order of the rows, yet still notices a
  // side that comes twice.
  std::multiset<std::string> sides;
  for (const auto& row : rows) {
    sides.insert(row.at("F4"));
    EXPECT_EQ(row.at("F20"), "A1");
    EXPECT_EQ(row.at("F2"), "FITX00");
    EXPECT_FALSE(row.at("F17").empty()) << "the fill's id";
  }
  EXPECT_EQ(sides, (std::multiset<std::string>{"1", "2"}));
  EXPECT_GT(holder.m_nLastDate, 0);

  CTradeSrvResult list;
  CefTransListReq trans;
  // The same two fills are asked for on two further pages, once as rows and once as plain text.
  // The text page writes the broker's side letter "B", where the rows use the codes "1" and "2".
  ASSERT_EQ(Run(trans, {{}}, list, {&a1}), 0);
  EXPECT_EQ(RecordsOf(list).size(), 2u);
  CTradeSrvResult text;
  CefTransTextReq transText;
  ASSERT_EQ(Run(transText, {{}}, text, {&a1}), 0);
  EXPECT_NE(InfoText(text).find("FITX00 B 3 @ 22000.00"), std::string::npos) << InfoText(text);
}

// Equity = 1,000,000 + 20,000 made + 40,000 open; margin 884,000, maintenance 663,000.
TEST_F(FutPositionRoundTrip, EquityAndMarginFollowThePositions) {
  FillTwoLong();
  CTradeSrvResult history;
  CefHisEquityReq his;
  ASSERT_EQ(Run(his, {{}}, history, {&a1}), 0) << history.WriteXmlText();
  auto rows = RecordsOf(history);
  ASSERT_EQ(rows.size(), 1u);
  const std::map<std::string, std::string> equity = {
      {"F1", "NTD"},          {"F2", "1000000.00"}, {"F3", "20000.00"},  {"F4", "40000.00"},
      {"F6", "1060000.00"},   {"F7", "884000.00"},  {"F8", "663000.00"}, {"F9", "176000.00"},
      {"F11", "0.00"},        {"F12", "A1"}};
  // F9 is what the equity leaves above the initial margin: 1,060,000 - 884,000 = 176,000. The
  // maintenance margin of 663,000 is three quarters of the initial one. As the equity is above
  // both, F11 is zero.
  for (const auto& [name, value] : equity) EXPECT_EQ(rows[0].at(name), value) << name;

  CTradeSrvResult press;
  CefMarginpressReq margin;
  // The equity and the initial margin must be the same as on the page before, since both are
  // worked out from the same fills.
  ASSERT_EQ(Run(margin, {{}}, press, {&a1}), 0);
  rows = RecordsOf(press);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("F0"), "A1");
  EXPECT_EQ(rows[0].at("F2"), "1060000.00");
  EXPECT_EQ(rows[0].at("F3"), "884000.00");
  EXPECT_EQ(rows[0].at("F9"), "0.00") << "no call above the maintenance margin";

  CTradeSrvResult table;
  CefQueryMarginReq perContract;
  ASSERT_EQ(Run(perContract, {{}}, table, {&a1}), 0);
  rows = RecordsOf(table);
  ASSERT_EQ(rows.size(), 1u);
  // These margins are for one contract, so they are half of the figures for the position of two:
  // 884,000 / 2 = 442,000 and 663,000 / 2 = 331,500.
  EXPECT_EQ(rows[0].at("F2"), "442000.00");
  EXPECT_EQ(rows[0].at("F3"), "331500.00");

  CTradeSrvResult statement;
  CefEquityReq text;
  ASSERT_EQ(Run(text, {{}}, statement, {&a1}), 0);
  EXPECT_NE(InfoText(statement).find("Equity 1060000.00"), std::string::npos)
      << InfoText(statement);

  // A loss past the maintenance margin asks for the initial margin back: 20 short at 22000 and
  // a fill at 22400 loses 400 x 20 x 200 = 1,600,000.
  tsbroker::CBrokerBook& book = broker.server->FutOptBook();
  tsbroker::CBrokerOrder sell, buy;
  ASSERT_EQ(book.Place(Limit("F", "S", "FIMTX00", "20", "22000"), &sell), "");
  ASSERT_EQ(book.Match("A1", sell.orderNo, 20, "", nullptr), "");
  // The single contract bought matters for its price. It sets the last fill to 22400, at which the
  // 19 contracts still short are valued.
  ASSERT_EQ(book.Place(Limit("F", "B", "FIMTX00", "1", "22400"), &buy), "");
  ASSERT_EQ(book.Match("A1", buy.orderNo, 1, "", nullptr), "");
  CTradeSrvResult called;
  CefMarginpressReq again;
  ASSERT_EQ(Run(again, {{}}, called, {&a1}), 0);
  rows = RecordsOf(called);
  ASSERT_EQ(rows.size(), 1u);
  // The check is that a margin call now appears in F9, not how large it is.
  EXPECT_NE(rows[0].at("F9"), "0.00") << called.WriteXmlText();
}

// The combined query: the orders with their fills as history, the fills, the position and its
// summary line, all as records.
TEST_F(FutPositionRoundTrip, TheCombinedQueryBringsTheWholePicture) {
  FillTwoLong();
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CefQueryTradeReq trade;
  ASSERT_EQ(Run(trade, {{}}, result, {&a1}), 0) << result.WriteXmlText();
  // This answer has no plain record rows, so what it brings is checked through the holder, which
  // must be attached before Run.
  EXPECT_TRUE(RecordsOf(result).empty());
  std::multiset<std::string> kinds;
  for (const CTradeSrvRecordBase* r : holder.m_records) kinds.insert(r->Field(CTradeSrvRecordBase::Kind));
  // Two orders, two fills, one position and its summary line make six records. They are counted by
  // kind, so their order in the holder doesn't matter.
  EXPECT_EQ(kinds, (std::multiset<std::string>{"0", "0", "1", "1", "2", "3"}));
  // The type is tested record by record, and a record that is neither an order nor a position is
  // passed over. Both orders were filled in one go, so each has exactly one detail.
  for (const CTradeSrvRecordBase* r : holder.m_records) {
    if (const auto* order = dynamic_cast<const CFutOrderRecord*>(r)) {
      ASSERT_NE(order->GetDetails(), nullptr) << order->Field(CFutOrderRecord::OrderNo);
      EXPECT_EQ(order->GetDetails()->size(), 1u);
      EXPECT_EQ(order->Field(CFutOrderRecord::StateClass), "0");
    }
    if (const auto* position = dynamic_cast<const CFutPositionItem*>(r)) {
      EXPECT_EQ(position->PageField(7), "2");
      EXPECT_EQ(position->PageField(3), "1");
    }
  }
}

// Uses the stock pages in place of the futures ones, and its tests fill the broker's stock book.
class StockPositionRoundTrip : public brokertest::CPageRoundTrip {
 protected:
  StockPositionRoundTrip() : CPageRoundTrip(2, "/stock/") {}
};

// Two lots bought and one sold as board lots, 300 odd shares bought: the stock's row in shares,
// regrouped into whole lots and odd shares, and its record under the stock.
TEST_F(StockPositionRoundTrip, TheStockBooksFillsAreThePositions) {
  tsbroker::CBrokerBook& book = broker.server->Book();
  tsbroker::CBrokerOrder buy, sell, odd;
  // Quantities of board-lot orders are in lots of 1000 shares, so "2" here is 2000 shares in the
  // answer. The odd-lot order further down gives its 300 in shares.
  ASSERT_EQ(book.Place(Limit("S", "B", "2330", "2", "580"), &buy), "");
  ASSERT_EQ(book.Match("A1", buy.orderNo, 2, "", nullptr), "");
  ASSERT_EQ(book.Place(Limit("S", "S", "2330", "1", "590"), &sell), "");
  ASSERT_EQ(book.Match("A1", sell.orderNo, 1, "", nullptr), "");
  tsbroker::CBrokerOrderRequest oddLot = Limit("S", "B", "2330", "300", "585");
  // Limit has set the board-lot type, so the odd-lot type is put in afterwards and before placing.
  // Otherwise 300 would be taken as lots.
  oddLot.tradeType = "2";
  ASSERT_EQ(book.Place(oddLot, &odd), "");
  ASSERT_EQ(book.Match("A1", odd.orderNo, 300, "", nullptr), "");

  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CeRtPositionReq positions(1);
  ASSERT_EQ(Run(positions, {{}}, result, {&a1}), 0) << result.WriteXmlText();
  const auto rows = RecordsOf(result);
  // Board lots and odd shares of one stock share a single row, with their purchases in separate
  // fields, F5 and F23.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("F1"), "2330");
  EXPECT_EQ(rows[0].at("F5"), "2000") << "bought as board lots, in shares";
  EXPECT_EQ(rows[0].at("F7"), "1000");
  EXPECT_EQ(rows[0].at("F23"), "300");
  // Without the caller's lot sizes the connector's default unit, 1000, regroups the 1300 held.
  EXPECT_EQ(rows[0].at("F3"), "1000");
  // What is held is 2000 - 1000 + 300 = 1300 shares. Divided by the unit of 1000 this is one whole
  // lot, shown as 1000 shares in F3, and the rest of 300 here.
  EXPECT_EQ(rows[0].at("F21"), "300");
  ASSERT_EQ(holder.m_records.size(), 1u);
  EXPECT_EQ(holder.m_keys.count("_2330"), 1u);
}

// The proxy's road: the trading-server object runs the position and margin commands; a buy
// fills from the market's futures trades and is valued at the market's last trade.
TEST(FutPositionMarketRoundTrip, PositionsAreValuedAtTheMarketsPrice) {
  constexpr int kDate = 20260105;  // a Monday
  const int day = mvsim::DayFromYmd(kDate);
  mvsim::SimSettings settings;
  settings.seed = 3;
  settings.date = kDate;
  settings.startTime = 10 * 3600;
  auto market = std::make_shared<mvsim::CSimMarket>(settings);
  // The clock stands at 10:00 while the order is placed, and later jumps to 13:00. The broker and
  // the test's own quote then refer to the same moment, so the expected price is exact.
  market->Clock().Freeze(day, 10 * 3600);
  tsbroker::CBrokerOptions options = brokertest::CBrokerFixture::DefaultOptions();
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
  // The parsed document is kept on the heap and handed to the caller. The nodes read from it
  // further down are valid as long as that document lives, so it is held in a variable and not
  // used as a temporary.
  auto run = [&](int command, TradeSrvParamRecord record, CTradeSrvResultRecord* holder) {
    TradeSrvParamRecords records = {std::move(record)};
    std::string text;
    object.Request(4, command, accounts, nullptr, records, nullptr, text, holder);
    auto doc = std::make_unique<pugi::xml_document>();
    doc->load_string(text.c_str());
    return doc;
  };
  // A buy at the upper limit: every trade crosses it.
  auto bought = run(1, {"", "F", "FITX00", "1", "1", "", "1", "0", "0", "", "", "", "C1"}, nullptr);
  ASSERT_EQ(bought->child("Result").attribute("Code").as_int(-1), 0);
  market->Clock().Freeze(day, 13 * 3600);
  tsbroker::CBrokerMatcher& matcher = *broker.server->Matcher();
  // Counted after the clock has moved. One round may have begun at the old time, so two are
  // awaited, which makes sure that the buy is filled before the position is asked for.
  const uint64_t seen = matcher.Rounds();
  ASSERT_GE(matcher.WaitRounds(seen, 2, std::chrono::seconds(60)), seen + 2);

  const mvsim::SimSymbol* future = market->Master().Find("FITX00.TF");
  ASSERT_NE(future, nullptr);
  // The quote is taken at 13:00, the time at which the broker's clock is frozen. Its raw price is
  // divided by the symbol's scale and printed with two decimals, the form in which the position
  // page gives prices.
  const mvsim::SimQuote quote = market->Quote(*future, day, 13 * 3600);
  char last[32];
  std::snprintf(last, sizeof last, "%.2f", quote.Get(FIELD_LAST_PRICE) / future->PriceScale());

  CTradeSrvResultRecord holder;
  auto positions = run(7, {}, &holder);
  ASSERT_EQ(positions->child("Result").attribute("Code").as_int(-1), 0);
  const pugi::xml_node row =
      positions->child("Result").child("Data").child("Records").child("Record");
  EXPECT_STREQ(row.attribute("F1").value(), "FITX00");
  // The one contract bought shows that the fill has come in. Without it there would be no position
  // to value.
  EXPECT_STREQ(row.attribute("F7").value(), "1");
  EXPECT_STREQ(row.attribute("F33").value(), last) << "the market's last trade";
  ASSERT_EQ(holder.m_records.size(), 1u);
  EXPECT_NE(dynamic_cast<CFutPositionItem*>(holder.m_records[0]), nullptr);

  auto margin = run(23, {}, nullptr);
  ASSERT_EQ(margin->child("Result").attribute("Code").as_int(-1), 0);
  char initial[48];
  // The margin is 10 % of the contract's value, rounded to a whole amount: at a price of 22100.00
  // it is 0.10 x 22100 x 200 = 442000.00. The quantity doesn't appear since one contract is held.
  std::snprintf(initial, sizeof initial, "%.2f",
                std::round(0.10 * std::atof(last) * 200));
  EXPECT_STREQ(
      margin->child("Result").child("Data").child("Records").child("Record").attribute("F3").value(),
      initial);
}

}  // namespace futposroundtrip

namespace futposroundtrip {

// The stock trade pages: each fill a row, the open gain of what is held, the quota's use.
TEST_F(StockPositionRoundTrip, TradesGainsAndTheQuotaComeFromTheFills) {
  tsbroker::CBrokerBook& book = broker.server->Book();
  // Fills 2 lots at 580 and sells 1 of them at 590, with no market behind it. The later figures
  // follow from this: 1,160,000 paid, and 1000 shares still held at a cost of 580.
  tsbroker::CBrokerOrder buy, sell;
  ASSERT_EQ(book.Place(Limit("S", "B", "2330", "2", "580"), &buy), "");
  ASSERT_EQ(book.Match("A1", buy.orderNo, 2, "", nullptr), "");
  ASSERT_EQ(book.Place(Limit("S", "S", "2330", "1", "590"), &sell), "");
  ASSERT_EQ(book.Match("A1", sell.orderNo, 1, "", nullptr), "");

  CTradeSrvResult trades;
  CeTransReq list;
  ASSERT_EQ(Run(list, {{}}, trades, {&a1}), 0) << trades.WriteXmlText();
  auto rows = RecordsOf(trades);
  ASSERT_EQ(rows.size(), 2u);
  // The rows are in the order of the fills, the buy before the sell. Quantities are in shares, so
  // 2 lots read 2000, and money paid out is negative: -(2000 x 580) = -1,160,000.
  EXPECT_EQ(rows[0].at("F2"), "2330");
  EXPECT_EQ(rows[0].at("F4"), "1");
  EXPECT_EQ(rows[0].at("F6"), "2000");
  EXPECT_EQ(rows[0].at("F11"), "-1160000.00");
  EXPECT_EQ(rows[0].at("F14"), "0.0000");
  EXPECT_EQ(rows[1].at("F4"), "2");

  CTradeSrvResult live;
  CeRtTransReq rt;
  ASSERT_EQ(Run(rt, {{}}, live, {&a1}), 0);
  // The live page must show the same two fills as the trade list.
  EXPECT_EQ(RecordsOf(live).size(), 2u);

  CTradeSrvResult gains;
  CeUnGainsReq open;
  ASSERT_EQ(Run(open, {{}}, gains, {&a1}), 0);
  rows = RecordsOf(gains);
  ASSERT_EQ(rows.size(), 1u);
  // The gain is worked out on the 1000 shares still held. The profit on the lot already sold has
  // no part in it.
  EXPECT_EQ(rows[0].at("F7"), "1000");
  EXPECT_EQ(rows[0].at("F9"), "580.00");
  EXPECT_EQ(rows[0].at("F10"), "10000.00") << "(590 - 580) x 1000";

  CTradeSrvResult quota;
  CeQuotaReq q;
  ASSERT_EQ(Run(q, {{}}, quota, {&a1}), 0);
  // The quota is not given as record rows, so the attribute is searched for in the XML text. What
  // counts as used is the full purchase of 1,160,000; the sale doesn't give any of it back.
  EXPECT_NE(quota.WriteXmlText().find("Used=\"1160000.00\""), std::string::npos)
      << quota.WriteXmlText();
}

}  // namespace futposroundtrip
