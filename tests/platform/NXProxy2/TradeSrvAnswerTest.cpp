// The proxy's reading of the broker connector's answers: the uniform result text, the rows of
// the order, match and holding pages made into records only when read whole (short and garbled
// rows are left out), and the trading dates of the broker's clock.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvQueries.h"
#include "win/Codec.h"

namespace {

// A stock order row as eQueryAll's answer lays it out (F0 ... F37).
std::vector<std::string> StockOrderRow() {
  std::vector<std::string> f(38);
  f[0] = "20261216";   // TDate
  f[1] = "0";          // trade type
  f[2] = "2330";       // symbol
  f[3] = "1";          // side code: buy
  f[5] = "0";          // price type
  f[6] = "600.00";     // price
  f[7] = "2";          // original quantity
  f[8] = "L0001";      // order number
  f[10] = "1";         // matched
  f[11] = "0";         // reduced
  f[12] = "3";         // may be cancelled and changed
  f[13] = "20261216";  // created
  f[14] = "093005";
  f[16] = "Partly matched";
  f[17] = "1";
  f[21] = "A1";  // account
  f[22] = "2";   // current quantity
  f[24] = "600";
  f[27] = "0";
  f[33] = "0";  // time in force R
  return f;
}

TEST(TradeSrvAnswerTest, TheResultTextReadsCodeErrorRecordsAndDetails) {
  const std::string text = win::Utf8ToBig5(
      "<?xml version=\"1.0\" encoding=\"big5\"?><Result Code=\"8200\"><Error>"
      "<ErrCode>E105</ErrCode><Desc>密碼錯誤</Desc></Error><Data><ServerTime>20261216093000"
      "</ServerTime><Records><Record F0=\"a\" F1=\"b\"><Detail F0=\"x\"/></Record>"
      "<Record F0=\"c\" F2=\"skipped\"/></Records></Data></Result>");
  const CTradeSrvAnswer a = ReadTradeSrvAnswer(text);
  ASSERT_TRUE(a.read);
  EXPECT_EQ(a.code, 8200);
  EXPECT_EQ(a.errCode, "E105");
  EXPECT_EQ(a.desc, "密碼錯誤");
  EXPECT_EQ(a.serverTime, "20261216093000");
  ASSERT_EQ(a.records.size(), 2u);
  EXPECT_EQ(a.records[0].fields, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(a.records[0].details.size(), 1u);
  // A field left out reads empty and the ones after it keep their places (the Hong Kong order
  // rows leave out F22).
  EXPECT_EQ(a.records[1].fields, (std::vector<std::string>{"c", "", "skipped"}));
  for (const char* bad : {"", "<Result/>", "<Result Code=\"x1\"/>", "<Other Code=\"0\"/>",
                          "<Result Code=\"0\"><Data>"})
    EXPECT_FALSE(ReadTradeSrvAnswer(bad).read) << bad;
}

TEST(TradeSrvAnswerTest, TheAnswersServerTimeReadsWithOrWithoutItsBlankElseAsNone) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"20261216 093005", "20261216 093005"}, {"20261216093005", "20261216 093005"},
      {" 20261216 093005 ", "20261216 093005"}, {"", ""}, {"20261216", ""},
      {"2026121609300", ""}, {"20261216 09300x", ""}, {"20261316 093005", ""},
      {"20261200 093005", ""}, {"20261216 243005", ""}, {"2026-12-16 09:30", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tsanswer::ReadAnswerTime(c.text), c.want) << c.text;
}

TEST(TradeSrvAnswerTest, OrderRowsAreReadWholeOrLeftOut) {
  CTradeSrvAnswerRecord row;
  row.fields = StockOrderRow();
  NXP_QUERYORDER_RECORD r;
  ASSERT_TRUE(tsanswer::ReadStockOrderRow(row, &r));
  EXPECT_STREQ(r.szAccount, "A1");
  EXPECT_STREQ(r.szSymbol, "2330");
  EXPECT_EQ(r.nSide, 'B');
  EXPECT_DOUBLE_EQ(r.dPrice, 600);
  EXPECT_EQ(r.nQtyOriginal, 2);
  EXPECT_EQ(r.nQtyMatched, 1);
  EXPECT_EQ(r.nQtyCancelled, 0);
  EXPECT_EQ(r.nQtyRemain, 1);
  EXPECT_EQ(r.nState, 30);  // still working, partly matched
  EXPECT_EQ(r.nCond, 'R');

  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> spoil;
  };
  const Case cases[] = {
      {"short", [](auto& f) { f.resize(20); }},
      {"quantity not a number", [](auto& f) { f[7] = "2x"; }},
      {"negative quantity", [](auto& f) { f[22] = "-1"; }},
      {"side code 7", [](auto& f) { f[3] = "7"; }},
      {"no order number", [](auto& f) { f[8] = " "; }},
      {"no account", [](auto& f) { f[21].clear(); }},
      {"price text", [](auto& f) { f[6] = "6OO"; }},
      {"two points", [](auto& f) { f[6] = "600.0.0"; }},
      {"more matched than current", [](auto& f) { f[10] = "3"; }},
      {"number past the int range", [](auto& f) { f[7] = "99999999999"; }},
  };
  for (const Case& c : cases) {
    CTradeSrvAnswerRecord bad;
    bad.fields = StockOrderRow();
    c.spoil(bad.fields);
    EXPECT_FALSE(tsanswer::ReadStockOrderRow(bad, &r)) << c.what;
  }
  // A closed order: cancelled when nothing matched, matched when all did.
  row.fields[12] = "0";
  row.fields[10] = "0";
  ASSERT_TRUE(tsanswer::ReadStockOrderRow(row, &r));
  EXPECT_EQ(r.nState, 40);
  EXPECT_EQ(r.nQtyRemain, 0);
  row.fields[10] = "2";
  ASSERT_TRUE(tsanswer::ReadStockOrderRow(row, &r));
  EXPECT_EQ(r.nState, 50);
}

TEST(TradeSrvAnswerTest, MatchHoldingAndOrderAnswerRows) {
  CTradeSrvAnswerRecord match;
  match.fields.assign(21, "");
  match.fields[2] = "2330";
  match.fields[3] = "2";
  match.fields[5] = "601";
  match.fields[6] = "1";
  match.fields[8] = "L0001";
  match.fields[13] = "A1";
  match.fields[15] = "M9";
  NXP_QUERYMATCH_RECORD m;
  ASSERT_TRUE(tsanswer::ReadStockMatchRow(match, &m));
  EXPECT_EQ(m.nSide, 'S');
  EXPECT_STREQ(m.szMatchID, "M9");
  match.fields[6] = "";  // a match without its quantity
  EXPECT_FALSE(tsanswer::ReadStockMatchRow(match, &m));

  CTradeSrvAnswerRecord holding;
  holding.fields = {"0", "20261216", "2330", "台積電", "575.5", "3"};
  NXP_HOLDING_RECORD h;
  ASSERT_TRUE(tsanswer::ReadStockHoldingRow(holding, "A1", &h));
  EXPECT_STREQ(h.szSymbol, "2330");
  EXPECT_STREQ(h.szAccount, "A1");
  EXPECT_EQ(h.nQty, 3);
  holding.fields.resize(5);
  EXPECT_FALSE(tsanswer::ReadStockHoldingRow(holding, "A1", &h));

  // An order the broker took, and one it refused with its code.
  CTradeSrvAnswerRecord answer;
  answer.fields = {"0", "L0007", "20261216", "7", "1", "1", "0", ""};
  NXP_ORDER_RESULT o;
  ASSERT_TRUE(tsanswer::ReadStockOrderAnswer(answer, &o));
  EXPECT_EQ(o.nAccepted, 1);
  EXPECT_STREQ(o.szOrderNo, "L0007");
  answer.fields = {"0", "", "", "", "0", "0", "E201", "bad quantity"};
  ASSERT_TRUE(tsanswer::ReadStockOrderAnswer(answer, &o));
  EXPECT_EQ(o.nAccepted, 0);
  EXPECT_STREQ(o.szCode, "E201");
  EXPECT_STREQ(o.szCodeMsg, "bad quantity");
  // A row that claims acceptance without a number is no acceptance.
  answer.fields = {"0", "", "", "", "1", "1", "0", ""};
  ASSERT_TRUE(tsanswer::ReadStockOrderAnswer(answer, &o));
  EXPECT_EQ(o.nAccepted, 0);
  answer.fields.resize(3);
  EXPECT_FALSE(tsanswer::ReadStockOrderAnswer(answer, &o));
}

std::time_t Local(int y, int m, int d, int h) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(TradeSrvAnswerTest, TradingDatesAreTheWeekdaysOfTheBrokersClock) {
  // Wednesday 2026-12-16, Saturday the 19th, Friday the 18th.
  EXPECT_EQ(TradeSrvTradingDate(Local(2026, 12, 16, 10)), 20261216);
  EXPECT_EQ(TradeSrvTradingDate(Local(2026, 12, 19, 10)), 20261221);
  EXPECT_EQ(TradeSrvNextWeekday(20261218), 20261221);
  EXPECT_EQ(TradeSrvPreviousWeekday(20261221), 20261218);
  EXPECT_EQ(TradeSrvNextWeekday(20261231), 20270101);

  ITSResultTDate* dates = MakeTradeSrvTDates(Local(2026, 12, 18, 10), {1, 3});
  ASSERT_NE(dates, nullptr);
  ASSERT_EQ(dates->GetTDateCount(), 2);
  int type = -1;
  NXP_TDATE_RECORD r{};
  ASSERT_TRUE(dates->GetTDate(0, &type, &r));
  EXPECT_EQ(type, 0);  // stocks
  EXPECT_EQ(r.date, 20261218);
  EXPECT_EQ(r.dateNext, 20261221);
  EXPECT_EQ(r.dateLast, 20261217);
  EXPECT_EQ(r.timeNext, Local(2026, 12, 19, 0));
  EXPECT_EQ(r.accType, 1);
  ASSERT_TRUE(dates->GetTDate(1, &type, &r));
  EXPECT_EQ(type, 100);  // Hong Kong
  EXPECT_FALSE(dates->GetTDate(2, &type, &r));
  EXPECT_EQ(dates->GetAccTDateCount(), 2);
  dates->Release();
  // Any market: the three market date types.
  dates = MakeTradeSrvTDates(Local(2026, 12, 18, 10), {});
  EXPECT_EQ(dates->GetTDateCount(), 3);
  EXPECT_EQ(dates->GetAccTDateCount(), 0);
  dates->Release();
}

}  // namespace

namespace {

TEST(TradeSrvAnswerTest, AStockOrdersStepsAreItsEntryMatchesAndWhatWasTakenAway) {
  NXP_QUERYORDER_RECORD order{};
  order.nTradeType = 0;
  std::strcpy(order.szSymbol, "2330");
  std::strcpy(order.szOrderNo, "L0001");
  order.nSide = 'B';
  order.dPrice = 600;
  order.nQtyOriginal = 5;
  order.nQtyCurrent = 3;
  order.nQtyMatched = 1;
  order.nState = 30;
  order.nCreateDate = 20261216, order.nCreateTime = 90000;
  order.nUpdateDate = 20261216, order.nUpdateTime = 100000;
  NXP_QUERYMATCH_RECORD match{};
  match.nMatchDate = 20261216, match.nMatchTime = 93000;
  match.dPrice = 599;
  match.nQty = 1;
  std::vector<NXP_QUERYORDERDETAIL_RECORD> steps = tsanswer::MakeStockOrderSteps(order, {match});
  ASSERT_EQ(steps.size(), 3u);
  // Board lots become shares.
  EXPECT_EQ(steps[0].nStatus, 1);
  EXPECT_EQ(steps[0].nQty, 5000);
  EXPECT_EQ(steps[0].nAccepted, 1);
  EXPECT_EQ(DetailRecText(steps[0].order.szOrderNo2), "L0001");
  EXPECT_EQ(steps[1].nStatus, 5);
  EXPECT_EQ(steps[1].nMatchQty, 1000);
  EXPECT_EQ(steps[1].dPrice, 599);
  EXPECT_EQ(steps[2].nStatus, 4);
  EXPECT_EQ(steps[2].nReduceQty, 2000);
  EXPECT_EQ(steps[2].nTime, 100000);

  // A refused order has its entry alone, not taken, with the broker's message.
  order.nState = 90;
  std::strcpy(order.szCodeMsg, "no credit");
  steps = tsanswer::MakeStockOrderSteps(order, {});
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].nStatus, 9);
  EXPECT_EQ(steps[0].nAccepted, 0);
  EXPECT_EQ(DetailRecText(steps[0].szMessage), "no credit");
}

}  // namespace

// A booking of the transaction list: its amounts T1 to T13 in the page's order, a row without
// a usable date, side, quantity or price left out.
TEST(TradeSrvAnswerTest, TransactionRowsCarryTheirAmountsAndCurrency) {
  std::vector<std::string> f(36);
  f[0] = "20261216";
  f[2] = "2330";
  f[3] = "0";
  f[4] = "2";  // sell
  f[5] = "0";
  f[6] = "1000";
  f[7] = "600.5";
  for (int i = 8; i <= 17; ++i) f[static_cast<std::size_t>(i)] = std::to_string(i);
  f[11] = "600500.00";
  f[29] = "29";
  f[33] = "33";
  f[34] = "";  // an amount the broker left empty
  f[18] = "TSMC";
  f[35] = "USD";
  CTradeSrvAnswerRecord row;
  row.fields = f;
  NXP_QUERYTRANS_RECORD r;
  ASSERT_TRUE(tsanswer::ReadStockTransRow(row, "A1", &r));
  EXPECT_STREQ(r.szAccount, "A1");
  EXPECT_EQ(r.nTDate, 20261216);
  EXPECT_EQ(r.nSide, 'S');
  EXPECT_EQ(r.nQty, 1000);
  EXPECT_DOUBLE_EQ(r.dPrice, 600.5);
  EXPECT_STREQ(r.szSymbolName, "TSMC");
  EXPECT_STREQ(r.szCurrency, "USD");
  const double want[13] = {14, 33, 600500, 8, 9, 10, 600500, 12, 13, 15, 16, 17, 0};
  for (int i = 0; i < 13; ++i) EXPECT_DOUBLE_EQ(r.dAmount[i], want[i]) << "T" << i + 1;
  EXPECT_EQ(r.nAmount, 600500);
  EXPECT_EQ(r.nFee, 14);
  EXPECT_DOUBLE_EQ(r.dValue, 600500);

  const struct {
    std::size_t field;
    const char* text;
  } bad[] = {{0, ""}, {0, "2026x"}, {2, ""}, {4, "9"}, {6, "-1"}, {7, "abc"}, {9, "1e5"},
             {11, "9999999999"}, {34, "x"}};
  for (const auto& b : bad) {
    CTradeSrvAnswerRecord broken = row;
    broken.fields[b.field] = b.text;
    EXPECT_FALSE(tsanswer::ReadStockTransRow(broken, "A1", &r)) << b.field << " " << b.text;
  }
  CTradeSrvAnswerRecord shortRow;
  shortRow.fields.assign(f.begin(), f.begin() + 7);
  EXPECT_FALSE(tsanswer::ReadStockTransRow(shortRow, "A1", &r));
}

// A view keeps pointers to the records of its answer while notices merge more into it: the
// records already there stay where they are, however many come after them.
TEST(TradeSrvAnswerTest, MergedRecordsLeaveTheKeptRecordsInPlace) {
  const std::string text =
      "<?xml version='1.0' encoding='big5'?><Result Code='0'><Data><Records>"
      "<Record F0='20270101' F1='' F2='2330' F3='0' F4='1' F5='0' F6='1000' F7='600'/>"
      "</Records></Data></Result>";
  ITSResult* result = RebuildTradeSrvResult(NXP_REQ_QUERY_TRANS, 0, text);
  ASSERT_NE(result, nullptr);
  ITSResultRecords* records = nullptr;
  ASSERT_TRUE(NXPResult_QueryTrans(result, &records, nullptr));
  ASSERT_EQ(records->GetCount(), 1);
  const auto* kept = static_cast<const NXP_QUERYTRANS_RECORD*>(records->GetRecord(0));
  ASSERT_NE(kept, nullptr);
  NXP_QUERYTRANS_RECORD more = *kept;
  BOOL isNew = FALSE;
  for (int i = 1; i <= 300; ++i) {
    more.nQty = 1000 + i;  // a new key each time
    ASSERT_EQ(records->MergeRecord(&more, &isNew), i);
    EXPECT_TRUE(isNew);
  }
  // Read through the pointer taken before the merges.
  EXPECT_STREQ(kept->szSymbol, "2330");
  EXPECT_EQ(kept->nQty, 1000);
  EXPECT_EQ(kept, records->GetRecord(0));
  // A record with a known key replaces that one where it is.
  const auto* middle = static_cast<const NXP_QUERYTRANS_RECORD*>(records->GetRecord(150));
  more.nQty = 1150;
  std::strcpy(more.szSymbolName, "changed");
  EXPECT_EQ(records->MergeRecord(&more, &isNew), 150);
  EXPECT_FALSE(isNew);
  EXPECT_STREQ(middle->szSymbolName, "changed");
  EXPECT_EQ(records->GetCount(), 301);
  EXPECT_EQ(records->MergeRecord(nullptr, &isNew), -1);
  records->Release();
  result->Release();
}

// An open position of the position page (F0 ... F35): a spread carries its second leg's side,
// lots and price; every row carries the day's lots, its currency and its open/close code. A
// short row of an older broker still reads, with those left 0.
TEST(TradeSrvAnswerTest, APositionRowReadsBothLegsAndTheDaysLots) {
  CTradeSrvAnswerRecord row;
  row.fields.assign(36, "");
  row.fields[0] = "O";
  row.fields[1] = "TXO18000L6";
  row.fields[3] = "1";
  row.fields[4] = "TXO18100L6";
  row.fields[6] = "1";
  row.fields[7] = "2";
  row.fields[8] = "120.5";
  row.fields[13] = "2";
  row.fields[14] = "98.25";
  row.fields[21] = "NTD";
  row.fields[24] = "1";
  row.fields[25] = "2";
  row.fields[26] = "3";
  row.fields[27] = "4";
  row.fields[34] = "0";
  NXP_TFX_QUERYOI_REC r;
  ASSERT_TRUE(tsanswer::ReadFutPositionRow(row, "A1-F", &r));
  EXPECT_EQ(r.nKind, 6);
  EXPECT_EQ(r.nSide, 'B');
  EXPECT_EQ(r.nSide2, 'B') << "the broker's own second side";
  EXPECT_EQ(r.nQty, 2);
  EXPECT_EQ(r.nQty2, 2);
  EXPECT_DOUBLE_EQ(r.dAvgPrice2, 98.25);
  EXPECT_EQ(r.nAdjQty[0], 1);
  EXPECT_EQ(r.nAdjQty[1], 2);
  EXPECT_EQ(r.nAdjQty[2], 3);
  EXPECT_EQ(r.nAdjQty[3], 4);
  EXPECT_STREQ(r.szCurrency, "NTD");
  EXPECT_STREQ(r.szAccount, "A1-F");

  CTradeSrvAnswerRecord older = row;
  older.fields.resize(9);
  older.fields[6] = "";
  ASSERT_TRUE(tsanswer::ReadFutPositionRow(older, "A1-F", &r));
  EXPECT_EQ(r.nSide2, 0) << "no second side: the import takes the other side";
  EXPECT_EQ(r.nQty2, 0);
  EXPECT_EQ(r.nAdjQty[1], 0);
  EXPECT_STREQ(r.szCurrency, "");

  for (std::size_t bad : {6u, 13u, 25u}) {
    CTradeSrvAnswerRecord spoilt = row;
    spoilt.fields[bad] = "-1";
    EXPECT_FALSE(tsanswer::ReadFutPositionRow(spoilt, "A1-F", &r)) << bad;
  }
}

// A past fill of the history page: the sides come as codes, a spread carries its second leg's
// price and contracts, and a row without its number or account is left out.
TEST(TradeSrvAnswerTest, AHistoryFillRowReadsBothLegs) {
  CTradeSrvAnswerRecord row;
  row.fields.assign(24, "");
  row.fields[0] = "20261230";
  row.fields[2] = "TXO18000L6";
  row.fields[4] = "1";
  row.fields[5] = "120.5";
  row.fields[6] = "3";
  row.fields[7] = "TXO18100L6";
  row.fields[9] = "2";
  row.fields[10] = "98";
  row.fields[11] = "3";
  row.fields[12] = "F0007";
  row.fields[13] = "101500";
  row.fields[17] = "M77";
  row.fields[20] = "1";
  row.fields[21] = "A1-F";
  NXP_TFX_QUERYHISMATCH_REC r;
  ASSERT_TRUE(tsanswer::ReadFutHisMatchRow(row, &r));
  EXPECT_EQ(r.fill.match.nTDate, 20261230);
  EXPECT_EQ(r.fill.match.nMatchDate, 20261230);
  EXPECT_EQ(r.fill.match.nMatchTime, 101500);
  EXPECT_STREQ(r.fill.match.szSymbol, "TXO18000L6");
  EXPECT_EQ(r.fill.match.nSide, 'B');
  EXPECT_DOUBLE_EQ(r.fill.match.dPrice, 120.5);
  EXPECT_EQ(r.fill.match.nQty, 3);
  EXPECT_STREQ(r.fill.szSymbol2, "TXO18100L6");
  EXPECT_EQ(r.fill.nSide2, 'S');
  EXPECT_DOUBLE_EQ(r.dPrice2, 98);
  EXPECT_EQ(r.nQty2, 3);
  EXPECT_STREQ(r.fill.match.szOrderNo, "F0007");
  EXPECT_STREQ(r.fill.match.szMatchID, "M77");
  EXPECT_EQ(r.fill.nOffset, 1);
  EXPECT_STREQ(r.fill.match.szAccount, "A1-F");
  for (std::size_t required : {12u, 21u}) {
    CTradeSrvAnswerRecord without = row;
    without.fields[required] = "";
    EXPECT_FALSE(tsanswer::ReadFutHisMatchRow(without, &r)) << required;
  }
}

namespace {

// A Hong Kong position row as eHKRtPosition's full form lays it out (F0 ... F29).
std::vector<std::string> HKPositionRow() {
  std::vector<std::string> f(30);
  f[0] = "00700";
  f[7] = "HKD";
  f[8] = "Tencent";
  f[9] = "0";
  f[10] = "100";       // not free to sell
  f[11] = "2";         // margin
  f[12] = "20261216";  // close date
  f[13] = "350.5";
  f[14] = "500";  // held
  f[15] = "400";  // at the last close
  f[17] = "";     // no sellable figure: all of it
  for (int i = 0; i < 9; ++i) f[static_cast<std::size_t>(18 + i)] = std::to_string(i + 1) + ".5";
  f[22] = "-12.25";  // a loss rate
  f[27] = "PS";
  f[28] = "HK";
  f[29] = "Margin";
  return f;
}

}  // namespace

TEST(TradeSrvAnswerTest, AHongKongPositionRowIsReadIntoTheHoldingsEntryOrLeftOut) {
  CTradeSrvAnswerRecord row;
  row.fields = HKPositionRow();
  NXP_HK_HOLDING e;
  ASSERT_TRUE(tsanswer::ReadHKHoldingEntry(row, &e));
  EXPECT_STREQ(e.szSymbol, "00700");
  EXPECT_STREQ(e.szCurrency, "HKD");
  EXPECT_STREQ(e.szMarket, "HK");
  EXPECT_STREQ(e.szSecurityName, "Tencent");
  EXPECT_STREQ(e.szBrokerCode, "PS");
  EXPECT_STREQ(e.szAccKind, "Margin");
  EXPECT_EQ(e.nAccType, 2);
  EXPECT_EQ(e.nDate, 20261216);
  EXPECT_DOUBLE_EQ(e.dClosePrice, 350.5);
  EXPECT_DOUBLE_EQ(e.dQty, 500);
  EXPECT_DOUBLE_EQ(e.dStopQty, 100);
  EXPECT_DOUBLE_EQ(e.dLastQty, 400);
  EXPECT_DOUBLE_EQ(e.dSellableQty, 500) << "without a sellable figure all of it";
  EXPECT_DOUBLE_EQ(e.dFigures[0], 1.5);
  EXPECT_DOUBLE_EQ(e.dFigures[4], -12.25);
  EXPECT_DOUBLE_EQ(e.dFigures[8], 9.5);

  // Garbled or short rows are left out, not read as zeros.
  const struct {
    std::size_t field;
    const char* text;
  } garbled[] = {{13, "35O.5"}, {14, "many"}, {20, "1,5"}, {0, ""}, {0, "007 00"}, {14, "-5"},
                 {10, "-1"}, {15, "3000000000"}, {17, "1e3"}};
  for (const auto& g : garbled) {
    row.fields = HKPositionRow();
    row.fields[g.field] = g.text;
    EXPECT_FALSE(tsanswer::ReadHKHoldingEntry(row, &e)) << g.field << " " << g.text;
  }
  row.fields = HKPositionRow();
  row.fields.resize(28);
  EXPECT_FALSE(tsanswer::ReadHKHoldingEntry(row, &e)) << "a row short of the market";
}
