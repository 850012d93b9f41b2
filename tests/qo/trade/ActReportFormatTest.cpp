// The broker's pushed reports read into orders: the numbered messages' header and body, each
// kind's fields and quantity rules, and the fixed-width records, good, short and garbled.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "BrokerBook.h"
#include "BrokerReports.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/base/TradeSvcSettingMgr.h"
#include "qo/trade/ActReportFormat.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace actreportformattest {

using Field = std::pair<int, std::string>;

// Writes number, 0x06, value for a field and puts 0x07 between fields. The list keeps its order
// and may name a number twice, which the tests for repeated fields rely on.
std::string Join(std::initializer_list<Field> fields) {
  std::string text;
  for (const Field& f : fields) {
    if (!text.empty()) text += '\x07';
    text += std::to_string(f.first) + '\x06' + f.second;
  }
  return text;
}

// The header says class 2 in field 1 and the kind in field 5, which is what IsActReportHeader asks
// for; 0x05 parts it from the body. Header and body both have fields 1, 3, 4 and 5 with meanings
// of their own, so they are read into separate field sets.
std::string Message(int kind, std::initializer_list<Field> body) {
  return Join({{1, "2"}, {3, "MSG"}, {4, "KEY"}, {5, std::to_string(kind)}}) + '\x05' + Join(body);
}

// The manager is static, so it is built on the first call and shared by the later ones; the
// setting it hands out does not end with the call. The two accounts differ so that an order shows
// which one it took.
CActReportSource Source() {
  // The service's settings, loaded from the trading model as the report window takes them.
  static CTradeSvcSettingMgr settings;
  CActReportSource source;
  source.pSetting = settings.GetSetting("TS1");
  source.serviceId = "TS1";
  source.account = "A1";
  source.account2 = "B1";
  return source;
}

// Header and body of the message, then its kind's reader.
bool ParseMessage(const std::string& text, COrder& order) {
  // The steps depend on each other: the kind comes out of the header and picks the reader for the
  // body. A failure at any step returns before the order is handed on, so it stays as the caller
  // left it.
  ActReportFields header, body;
  int kind = 0;
  if (!ReadActReportHeader(text, header) || !IsActReportHeader(header, kind)) return false;
  if (!ReadActReportBody(text, body)) return false;
  return ParseNumberedReport(kind, body, Source(), order) == TRUE;
}

// A fixed-width record of the length with fields written at their positions.
std::string Record(size_t length, std::initializer_list<std::pair<size_t, std::string>> fields) {
  // Starts from blanks, so a position that is not named reads as an empty field. A text must fit
  // inside the length: replace would lengthen the string if it ran past the end, and the tests
  // depend on exact record lengths.
  std::string r(length, ' ');
  for (const auto& [pos, text] : fields) r.replace(pos, text.size(), text);
  return r;
}

// ---- Numbered messages ----

TEST(ActReportFormat, HeaderKeepsTheFirstValueAndNeedsClassTwoAndAKind) {
  ActReportFields header;
  int kind = 0;
  // The literals are split after each \x escape because the escape takes in all hex digits that
  // follow: "\x062" would be one character instead of 0x06 and "2". Field 1 comes as 2 and then as
  // 3; the header passes as class 2, so the first value was kept.
  const std::string twice =
      "1\x06"
      "2\x07"
      "1\x06"
      "3\x07"
      "5\x06"
      "3\x05"
      "4\x06"
      "1";
  ASSERT_TRUE(ReadActReportHeader(twice, header));
  EXPECT_TRUE(IsActReportHeader(header, kind));
  EXPECT_EQ(kind, 3);

  struct Case {
    const char* name;
    std::string text;
  } refused[] = {
      {"class 3",
       "1\x06"
       "3\x07"
       "5\x06"
       "3\x05"
       "4\x06"
       "1"},
      {"no kind",
       "1\x06"
       "2\x05"
       "4\x06"
       "1"},
      {"kind no number",
       "1\x06"
       "2\x07"
       "5\x06"
       "x\x05"
       "4\x06"
       "1"},
  };
  for (const Case& c : refused) {
    // Reading succeeds for all of these, since their fields are well formed. The refusal comes
    // from the second step, which looks at the class and the kind.
    ASSERT_TRUE(ReadActReportHeader(c.text, header)) << c.name;
    EXPECT_FALSE(IsActReportHeader(header, kind)) << c.name;
  }
  // The text starts with the separator, so there is a body but no header field before it.
  EXPECT_FALSE(ReadActReportHeader(std::string("\x05") + "1\x06"
                                                         "2",
                                   header))
      << "empty header";
  EXPECT_FALSE(
      ReadActReportHeader("1\x06"
                          "2",
                          header))
      << "no body";
  ActReportFields body;
  // A message is one header and one body. A second 0x05 makes a third piece, and the body is
  // refused instead of being taken from either piece.
  EXPECT_FALSE(
      ReadActReportBody("1\x06"
                        "2\x05"
                        "4\x06"
                        "1\x05"
                        "4\x06"
                        "2",
                        body))
      << "three pieces";
  EXPECT_FALSE(
      ReadActReportBody("1\x06"
                        "2\x05",
                        body))
      << "no field";
}

TEST(ActReportFormat, FieldsAreTrimmedAndMalformedPiecesSkipped) {
  ActReportFields fields;
  // Of the six pieces one counts: the first 4, with its blanks cut off. The empty piece, the
  // repeated 4, the number "x", the piece with two 0x06 and the 7 without a value are all passed
  // over without failing the read.
  ASSERT_TRUE(
      ReadActReportFields("4\x06 123 \x07\x07"
                          "4\x06"
                          "456\x07"
                          "x\x06"
                          "1\x07"
                          "9\x06"
                          "a\x06"
                          "b\x07"
                          "7",
                          fields));
  EXPECT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[4], "123");
  // Skipping has a limit: when no piece yields a field, the read as a whole fails.
  EXPECT_FALSE(ReadActReportFields("\x07\x07", fields));
}

TEST(ActReportFormat, StockReportTakesItsFirstOrderNumberAndCountsDealsInLots) {
  COrder order;
  // Status 50 is a deal, so field 22 goes to the matched volume: 2000 / 1000 = 2 lots, leading
  // zeros ignored. Field 4 comes twice and the first number, 123, becomes the order number.
  ASSERT_TRUE(ParseMessage(Message(3, {{4, "123"},
                                       {4, "456"},
                                       {1, "50"},
                                       {5, "0"},
                                       {9, "2330  "},
                                       {8, "B"},
                                       {18, "580.5"},
                                       {22, "0002000"},
                                       {30, "20260105"},
                                       {31, "093015"}}),
                           order));
  EXPECT_EQ(order.m_strOrderNo, "123");
  EXPECT_EQ(order.m_strServiceID, "TS1");
  EXPECT_EQ(order.m_strAccountID, "A1");
  EXPECT_EQ(order.m_nDealType, DEAL_STOCK);
  EXPECT_EQ(order.m_nTradeType, NX_TT_NORMAL);
  EXPECT_EQ(order.m_strSymbol, "2330");
  EXPECT_EQ(order.m_nSide, 'B');
  EXPECT_DOUBLE_EQ(order.m_dPrice, 580.5);
  EXPECT_EQ(order.m_nPriceDecimals, 2);
  EXPECT_EQ(order.m_nReportFlags, ACTREP_DEAL);
  EXPECT_EQ(order.m_nMatchVol, 2) << "2000 shares are 2 lots";
  EXPECT_EQ(order.m_strTimeText, "09:30:15");
  // The date in field 30 and the time in field 31 make the report time together; the time alone
  // gives the text checked above.
  EXPECT_NE(order.m_nReportTime, 0);

  COrder odd;
  // Field 5 set to 2 makes this an odd-lot trade. Its 300 shares must not be divided by 1000,
  // which would leave 0.
  ASSERT_TRUE(ParseMessage(Message(3, {{1, "50"}, {5, "2"}, {9, "2330"}, {22, "300"}}), odd));
  EXPECT_EQ(odd.m_nTradeType, NX_TT_ODD);
  EXPECT_EQ(odd.m_nMatchVol, 300) << "odd lots stay in shares";
}

TEST(ActReportFormat, StockQuantityRulesFollowTheReportFlags) {
  // Quantities arrive in shares and are expected in lots. A change keeps the first quantity as
  // volume, 5, and tells the difference, 3000 - 5000 = -2 lots. A part cancellation counts 5000 -
  // 1000 = 4 lots.
  struct Case {
    int status;
    const char* q1;
    const char* q2;
    int volume, change, cancel;
  } cases[] = {
      {ACTREP_CODE_NEW, "5000", "0", 5, 0, 0},
      {ACTREP_CODE_CHANGE, "5000", "3000", 5, -2, 0},
      {ACTREP_CODE_CANCEL, "2000", "0", 0, 0, 2},
      {ACTREP_CODE_PART_CANCEL, "5000", "0", 0, 0, 4},  // Q1 - field 26 (1000)
      {ACTREP_CODE_REFUSED, "1000", "0", 1, 0, 0},
  };
  for (const Case& c : cases) {
    COrder order;
    // Field 26 and the error text are sent with each status, so the test also shows that the other
    // statuses ignore them: the error key is set for a refusal and stays empty elsewhere.
    ASSERT_TRUE(ParseMessage(Message(3, {{1, std::to_string(c.status)},
                                         {9, "2330"},
                                         {22, c.q1},
                                         {23, c.q2},
                                         {26, "1000"},
                                         {43, "E201 refused  "}}),
                             order))
        << c.status;
    EXPECT_EQ(order.m_nVolume, c.volume) << c.status;
    EXPECT_EQ(order.m_nQtyChange, c.change) << c.status;
    EXPECT_EQ(order.m_nCancelVol, c.cancel) << c.status;
    EXPECT_EQ(order.m_strErrorKey, c.status == ACTREP_CODE_REFUSED ? "E201 refused" : "")
        << c.status;
  }
  // An unknown status does not lose the report. The order is read without flags, the status is
  // shown as two digits, and the 1000 shares go into no quantity.
  COrder unknown;
  ASSERT_TRUE(ParseMessage(Message(3, {{1, "7"}, {22, "1000"}}), unknown));
  EXPECT_EQ(unknown.m_nReportFlags, 0);
  EXPECT_EQ(unknown.m_strStatusText, "07");
  EXPECT_EQ(unknown.m_nVolume, 0) << "no rule matches";
}

TEST(ActReportFormat, ReportsTheBrokerDoesNotMeanForUsAreDropped) {
  COrder order;
  // The same order goes through all the refusals, so one check at the end shows that none of them
  // wrote to it, not even those whose field 4 could be read.
  order.m_strOrderNo = "kept";
  // The value of field 35 that refuses a report depends on the kind: 3 drops this stock report, 1
  // drops the futures report below.
  EXPECT_FALSE(ParseMessage(Message(3, {{35, "3"}, {4, "1"}}), order));
  EXPECT_FALSE(ParseMessage(Message(4, {{35, "1"}, {4, "1"}}), order));
  EXPECT_FALSE(ParseMessage(Message(5, {{4, "1"}}), order)) << "kind 5 has no reader";
  EXPECT_FALSE(ParseMessage(Message(3, {{22, "12x"}}), order)) << "garbled quantity";
  EXPECT_FALSE(ParseMessage(Message(3, {{18, "5.8.0"}}), order)) << "garbled price";
  EXPECT_FALSE(ParseMessage(Message(3, {{30, "2026-01-05"}}), order)) << "garbled date";
  EXPECT_FALSE(ParseMessage(Message(3, {{22, "99999999999"}}), order)) << "past the int range";
  EXPECT_EQ(order.m_strOrderNo, "kept") << "a refused report leaves the order";
  // Stands last because it is accepted and overwrites the order number that the check above needs.
  EXPECT_TRUE(ParseMessage(Message(3, {{35, "2"}, {4, "1"}}), order));
}

// A price field that is there but blank (a market order's price, a report without a second
// price) reads as zero like a blank quantity: the report is not lost for it.
TEST(ActReportFormat, BlankPricesReadAsZero) {
  // In the futures case field 11 names a second leg, so the price is worked out from two blank leg
  // prices, 0 and 0.
  struct Case {
    const char* name;
    std::string text;
    double price, price2;
  } const cases[] = {
      {"stock price", Message(3, {{4, "S1"}, {18, ""}, {22, ""}}), 0, 9},
      // The second price is the Hong Kong reports' only.
      {"futures prices", Message(4, {{4, "S1"}, {12, "F"}, {11, "TXF2"}, {19, " "}, {20, ""}}), 0,
       9},
      {"hong kong second price", Message(1, {{4, "S1"}, {18, "1.5"}, {21, ""}}), 1.5, 0},
      {"emerging price", Message(6, {{4, "S1"}, {18, "  "}}), 0, 9},
  };
  for (const Case& c : cases) {
    COrder order;
    // Both prices start at 9 to tell a field that was set to zero from one that was never written:
    // a second price still at 9 means the reader left it alone.
    order.m_dPrice = order.m_dPrice2 = 9;
    ASSERT_TRUE(ParseMessage(c.text, order)) << c.name;
    EXPECT_EQ(order.m_strOrderNo, "S1") << c.name;
    EXPECT_DOUBLE_EQ(order.m_dPrice, c.price) << c.name;
    EXPECT_DOUBLE_EQ(order.m_dPrice2, c.price2) << c.name;
  }
}

TEST(ActReportFormat, FuturesSpreadDealPriceFromItsLegs) {
  // The second leg's side decides how the leg prices combine, so the same report is read once with
  // opposite sides and once with equal ones.
  for (const char* leg2Side : {"S", "B"}) {
    COrder order;
    ASSERT_TRUE(ParseMessage(Message(4, {{12, "F"},
                                         {10, "TXFA6"},
                                         {11, "TXFB6"},
                                         {15, "B"},
                                         {16, leg2Side},
                                         {19, "100.5"},
                                         {20, "101"},
                                         {1, "50"},
                                         {14, "2"},
                                         {7, "M"},
                                         {27, " K1 "},
                                         {22, "3"}}),
                             order));
    EXPECT_EQ(order.m_nDealType, DEAL_FUT_SPREAD);
    EXPECT_EQ(order.m_nTradeType, 10);
    EXPECT_EQ(order.m_strSymbol, "TXFA6");
    EXPECT_EQ(order.m_strLeg2Symbol, "TXFB6");
    EXPECT_EQ(order.m_nOffset, 3);
    EXPECT_EQ(order.m_nPriceType, 4);
    EXPECT_EQ(order.m_strOID, "K1");
    EXPECT_EQ(order.m_nPriceDecimals, 4);
    EXPECT_EQ(order.m_nMatchVol, 3) << "contracts, no lots";
    // The first leg is a buy. With a sell as second leg the price is 101 - 100.5 = 0.5, second leg
    // less first; with two buys it is the sum, 201.5.
    EXPECT_DOUBLE_EQ(order.m_dPrice, std::string(leg2Side) == "B" ? 201.5 : 0.5) << leg2Side;
    // Each leg keeps its own price; the second price is not the second leg's.
    EXPECT_DOUBLE_EQ(order.m_dLeg1Price, 100.5);
    EXPECT_DOUBLE_EQ(order.m_dLeg2Price, 101);
    EXPECT_DOUBLE_EQ(order.m_dPrice2, 0);
  }
  // Without a second leg in field 11 the O in field 12 makes a plain option. Status 10 is a new
  // order, so the 2 contracts go to the volume and not to the matched volume.
  COrder option;
  ASSERT_TRUE(
      ParseMessage(Message(4, {{12, "O"}, {10, "TXO18000A6"}, {1, "10"}, {22, "2"}}), option));
  EXPECT_EQ(option.m_nDealType, DEAL_OPTION);
  EXPECT_EQ(option.m_nTradeType, 6);
  EXPECT_EQ(option.m_nVolume, 2);
}

// The loopback broker's futures and options reports read as the orders they tell: a new order,
// a deal and a cancellation, in contracts at the broker's prices.
TEST(ActReportFormat, TheLoopbackBrokersFuturesReportsReadAsTheirOrders) {
  // One placed order serves all the reports below, so what differs between the results comes from
  // the code, the quantity and the price given to BuildFutOptReport.
  tsbroker::CBrokerOrder placed;
  placed.account = "F1";
  placed.orderNo = "L0007";
  placed.oid = "7";
  placed.tradeType = "F";
  placed.orderType = "1";
  placed.side = "S";
  placed.stockId = "FITX00";
  placed.priceType = "0";
  placed.price = "22550";
  placed.cond = "I";
  struct Case {
    int code;
    long quantity;
    const char* price;
    int flags;
  };
  // The quantities 3, 2 and 1 differ, so a value in the wrong field shows. The deal's price,
  // 22549, is not the order's 22550, which proves that the report's own price is read.
  const Case cases[] = {{tsbroker::kReportNew, 3, "22550", ACTREP_ORDER},
                        {tsbroker::kReportDeal, 2, "22549", ACTREP_DEAL},
                        {tsbroker::kReportCancel, 1, "22550", ACTREP_CANCEL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    COrder order;
    // The time 100512345 carries milliseconds; the text expected below is 10:05:12, cut and not
    // rounded.
    ASSERT_TRUE(ParseMessage(
        tsbroker::BuildFutOptReport(placed, c.code, c.quantity, c.price, "20260105 100512345"),
        order));
    EXPECT_EQ(order.m_nDealType, DEAL_FUTURE);
    EXPECT_EQ(order.m_strOrderNo, "L0007");
    EXPECT_EQ(order.m_strOID, "7");
    EXPECT_EQ(order.m_strSymbol, "FITX00");
    EXPECT_EQ(order.m_nSide, 'S');
    EXPECT_EQ(order.m_nCond, 'I');
    EXPECT_EQ(order.m_nOffset, 1);
    EXPECT_EQ(order.m_nPriceType, 0);
    EXPECT_DOUBLE_EQ(order.m_dPrice, std::stod(c.price));
    EXPECT_EQ(order.m_strTimeText, "10:05:12");
    // Masked, because the check is that the expected flag is set; it does not rule out further
    // flags.
    EXPECT_EQ(order.m_nReportFlags & c.flags, c.flags);
    // Each report tells its quantity in a different field of the order, so the flag chooses the
    // one to compare.
    const int told = c.flags == ACTREP_DEAL     ? order.m_nMatchVol
                     : c.flags == ACTREP_CANCEL ? order.m_nCancelVol
                                                : order.m_nVolume;
    EXPECT_EQ(told, c.quantity) << "contracts, never lots";
  }
  // Reuses the futures order with three fields changed. The report is built with an empty price,
  // which must not keep the order from being read.
  placed.tradeType = "O";
  placed.stockId = "TXO22600L6";
  placed.priceType = "4";
  COrder option;
  ASSERT_TRUE(ParseMessage(
      tsbroker::BuildFutOptReport(placed, tsbroker::kReportNew, 2, "", "20260105 100512345"),
      option));
  EXPECT_EQ(option.m_nDealType, DEAL_OPTION);
  EXPECT_EQ(option.m_strSymbol, "TXO22600L6");
  EXPECT_EQ(option.m_nPriceType, 4) << "a market order";
}

TEST(ActReportFormat, HongKongCancelledQuantityFromTheSplit) {
  // With 600 in field 26 a status 30 has 400 cancelled. Raising it to 1200 would bring that to
  // -200, so 0 is expected. Status 90 counts nothing as cancelled even with the split that gave
  // 400 before.
  struct Case {
    const char* status;
    const char* q4;
    int cancel;
  } cases[] = {{"30", "600", 400}, {"30", "1200", 0}, {"90", "600", 0}};
  for (const Case& c : cases) {
    COrder order;
    ASSERT_TRUE(ParseMessage(Message(1, {{1, c.status},
                                         {9, "700"},
                                         {22, "2000"},
                                         {24, "1000"},
                                         {25, "300"},
                                         {26, c.q4},
                                         {42, "HKD"},
                                         {21, "1.5"}}),
                             order));
    EXPECT_EQ(order.m_nDealType, DEAL_HK);
    // The code is filled with zeros on the left to five digits: "700" becomes "00700".
    EXPECT_EQ(order.m_strSymbol, "00700");
    // Hong Kong quantities stay in shares; the division by 1000 for stock reports does not apply
    // here.
    EXPECT_EQ(order.m_nVolume, 2000);
    EXPECT_EQ(order.m_nQtyChange, 1000);
    EXPECT_EQ(order.m_nMatchVol, 300);
    EXPECT_EQ(order.m_nCancelVol, c.cancel) << c.status << " " << c.q4;
    EXPECT_EQ(order.m_strCurrency, "HKD");
    // The report carries the currency's code but no name, so the name has to be found by the
    // reader.
    EXPECT_FALSE(order.m_strCurrencyName.empty());
    EXPECT_DOUBLE_EQ(order.m_dPrice2, 1.5);
  }
  COrder deal;
  // Kind 2 is read although the symbol and all quantities are missing.
  ASSERT_TRUE(ParseMessage(Message(2, {{1, "50"}, {30, "20260105"}, {31, "101010"}}), deal));
  EXPECT_EQ(deal.m_nOrderType, 10);
  // boost::get throws when the variant holds another type, so this checks the type as well as the
  // value.
  EXPECT_TRUE(boost::get<bool>(deal.m_hkVariant));
  EXPECT_LT(deal.m_nTime2, deal.m_nReportTime) << "the second time is the day's midnight";
}

TEST(ActReportFormat, EmergingStockSidesFromDigits) {
  COrder order;
  // Field 8 carries a digit here where the stock reports have a letter: 3 is a buy. The
  // fixed-width record further down has 4 for a sell.
  ASSERT_TRUE(
      ParseMessage(Message(6, {{8, "3"}, {6, "0"}, {1, "10"}, {22, "1000"}, {9, "6565"}}), order));
  EXPECT_EQ(order.m_nDealType, DEAL_FOREIGN);
  EXPECT_EQ(order.m_nTradeType, NX_TT_FOREIGN);
  EXPECT_EQ(order.m_nSide, 'B');
  EXPECT_EQ(order.m_nVolume, 1000) << "no lot conversion";
}

// ---- Fixed-width records ----

std::string StockRecord(const char* status, const char* q1, char lotUnit) {
  // Numbers in the record have no decimal point: the price 00058050 has two implied decimals and
  // reads 580.5. The character at 112 says whether the quantity is to be turned into lots.
  return Record(128, {{0, "03"},
                      {2, status},
                      {15, "L0001"},
                      {20, "0"},
                      {21, "0"},
                      {22, "2330  "},
                      {28, "00058050"},
                      {36, "0"},
                      {37, "B"},
                      {38, q1},
                      {46, "00000000"},
                      {54, "20260105"},
                      {62, "093015"},
                      {112, std::string(1, lotUnit)}});
}

std::string FutRecord(const char* leg2, char leg2Side) {
  // A leg price is split over the record. Leg 1 has ten digits at 39 and its last one at 144:
  // 0001234567 and 8 make 12345678, with four implied decimals 1234.5678. Leg 2 has the same at 60
  // and 145, where the x is no digit.
  return Record(146, {{0, "04"},
                      {2, "F"},
                      {3, "50"},
                      {19, "F0001"},
                      {24, "B"},
                      {25, "L"},
                      {26, "R"},
                      {27, "0"},
                      {28, "TXFA6"},
                      {38, "B"},
                      {39, "0001234567"},
                      {49, leg2},
                      {59, std::string(1, leg2Side)},
                      {60, "0000000000"},
                      {70, "0002"},
                      {74, "0000"},
                      {78, "20260105"},
                      {86, "093015"},
                      {104, "AB"},
                      {132, "CD"},
                      {144, "8"},
                      {145, "x"}});
}

std::string HKRecord(int kind) {
  // Kind 2 has a price one digit wider, 14 instead of 13, so the fields behind it move by one
  // position. The currency moves by two, from 146 to 148.
  const size_t w = kind == 2 ? 1 : 0;
  std::string r = Record(kind == 2 ? 159 : 149, {{0, kind == 2 ? "02" : "01"},
                                                 {16, "30"},
                                                 {30, "H0001   "},
                                                 {38, "20260105"},
                                                 {46, "101010"},
                                                 {52, "00000002000"},
                                                 {63, std::string(7 + w, '0') + "500000"},
                                                 {76 + w, "0"},
                                                 {77 + w, "S"},
                                                 {78 + w, "700"},
                                                 {100 + w, "00000001000"},
                                                 {111 + w, "00000000300"},
                                                 {122 + w, "00000000600"},
                                                 {146 + 2 * w, "HKD"}});
  // The second date exists in kind 2 alone and fills its last eight positions, 151 to 158. A kind
  // 1 record ends at 149, and replace would throw for a position beyond its end.
  if (kind == 2) r.replace(151, 8, "20260105");
  return r;
}

std::string HKDealRecord() {
  // The price has 14 digits with six implied decimals: 00000380200000 is 380.2. The order type is
  // the very last character, so a record cut by one loses it.
  return Record(204, {{0, "05"},
                      {16, "50"},
                      {38, "H0002"},
                      {53, "20260105"},
                      {61, "101010"},
                      {67, "00000001000"},
                      {78, "00000380200000"},
                      {92, "0"},
                      {93, "B"},
                      {94, "0700"},
                      {127, "00000000400"},
                      {138, "00000000600"},
                      {163, "HKD"},
                      {203, "3"}});
}

std::string EmgRecord() {
  // The price has two implied decimals, 00001250 is 12.5. The code text at 89 fills the record to
  // its end, and its two blanks belong to it.
  return Record(93, {{0, "06"},
                     {2, "10"},
                     {15, "E0001"},
                     {21, "0"},
                     {22, "6565"},
                     {28, "00001250"},
                     {37, "4"},
                     {38, "00001000"},
                     {54, "20260105"},
                     {62, "093015"},
                     {89, "AB  "}});
}

TEST(ActReportFormat, FixedStockDealKeepsSharesUnlessTheRecordSaysLots) {
  // The records differ in one character, the one at 112: with 0 the 2000 shares stay as they are,
  // with 1 they become 2000 / 1000 = 2 lots.
  COrder shares, lots;
  ASSERT_TRUE(ParseFixedReport(StockRecord("50", "00002000", '0'), Source(), shares));
  ASSERT_TRUE(ParseFixedReport(StockRecord("50", "00002000", '1'), Source(), lots));
  EXPECT_EQ(shares.m_nMatchVol, 2000);
  EXPECT_EQ(lots.m_nMatchVol, 2);
  EXPECT_EQ(shares.m_strOrderNo, "L0001");
  EXPECT_EQ(shares.m_strSymbol, "2330");
  EXPECT_DOUBLE_EQ(shares.m_dPrice, 580.5);
  EXPECT_EQ(shares.m_nSide, 'B');

  COrder refused;
  // The error key is made from two places, the letter at 110 and the three characters at 125. They
  // are joined by a comma, and the trailing blank of "01 " is dropped.
  std::string marked = StockRecord("90", "00001000", '0');
  marked.replace(110, 1, "E");
  marked.replace(125, 3, "01 ");
  ASSERT_TRUE(ParseFixedReport(marked, Source(), refused));
  EXPECT_EQ(refused.m_strErrorKey, "E,01");
  EXPECT_EQ(refused.m_nVolume, 1000) << "the order rule takes shares as they come";
}

TEST(ActReportFormat, FixedFuturesPriceIsTenDigitsAndALastOne) {
  COrder single;
  // Ten blanks for the second leg make this a single contract, so the price is leg 1's own and
  // nothing is combined.
  ASSERT_TRUE(ParseFixedReport(FutRecord("          ", ' '), Source(), single));
  EXPECT_EQ(single.m_nDealType, DEAL_FUTURE);
  EXPECT_DOUBLE_EQ(single.m_dPrice, 1234.5678);
  EXPECT_EQ(single.m_nMatchVol, 2);
  // The parts are 8 and 12 characters wide, at 104 and 132. Their filling blanks are kept, so the
  // id is always compared at its full 20 characters.
  EXPECT_EQ(single.m_strOID, "AB      CD          ") << "the two parts joined as delivered";
  EXPECT_EQ(single.m_nCond, 'R');

  COrder spread;
  // A name at position 49 turns the same record into a spread. The sides are opposite, so leg 1's
  // price is taken from leg 2's.
  ASSERT_TRUE(ParseFixedReport(FutRecord("TXFB6     ", 'S'), Source(), spread));
  EXPECT_EQ(spread.m_nDealType, DEAL_FUT_SPREAD);
  EXPECT_EQ(spread.m_strLeg2Symbol, "TXFB6");
  EXPECT_EQ(spread.m_nLeg2Side, 'S');
  EXPECT_EQ(spread.m_nLeg1Side, 'B');
  // Leg 2's price reads 0 (its last digit 'x' counts as 0): 0 - 1234.5678.
  EXPECT_DOUBLE_EQ(spread.m_dPrice, -1234.5678);
  EXPECT_DOUBLE_EQ(spread.m_dLeg1Price, 1234.5678);
  EXPECT_DOUBLE_EQ(spread.m_dLeg2Price, 0);

  // Equal leg sides add the legs' prices.
  std::string both = FutRecord("TXFB6     ", 'B');
  // Ten digits 0000001000 and the last digit 5 make 10005, which is 1.0005 with four decimals.
  // Both replacements keep the length, since the record must stay at 146 characters.
  both.replace(60, 10, "0000001000");
  both[145] = '5';
  COrder sum;
  ASSERT_TRUE(ParseFixedReport(both, Source(), sum));
  EXPECT_DOUBLE_EQ(sum.m_dLeg2Price, 1.0005);
  EXPECT_DOUBLE_EQ(sum.m_dPrice, 1234.5678 + 1.0005);

  // Only position 49 decides: a blank there is a single contract, whatever follows it.
  COrder shifted;
  // The name starts one position late. The record then counts as a single future: the second leg
  // is left out, and so is its side in the price.
  ASSERT_TRUE(ParseFixedReport(FutRecord(" TXFB6    ", 'S'), Source(), shifted));
  EXPECT_EQ(shifted.m_nDealType, DEAL_FUTURE);
  EXPECT_EQ(shifted.m_nTradeType, 5);
  EXPECT_TRUE(shifted.m_strLeg2Symbol.empty());
  EXPECT_DOUBLE_EQ(shifted.m_dPrice, 1234.5678);
}

TEST(ActReportFormat, FixedHongKongRecords) {
  // Both layouts carry the same contents, so one set of checks serves them and a wrongly shifted
  // field would show. The order number is the exception: kind 1 trims it, kind 2 keeps its blanks.
  for (int kind : {1, 2}) {
    COrder order;
    ASSERT_TRUE(ParseFixedReport(HKRecord(kind), Source(), order)) << kind;
    EXPECT_EQ(order.m_strOrderNo, kind == 1 ? "H0001" : "H0001   ") << kind;
    EXPECT_EQ(order.m_strSymbol, "00700");
    EXPECT_DOUBLE_EQ(order.m_dPrice, 0.5) << kind;
    EXPECT_EQ(order.m_nSide, 'S');
    EXPECT_EQ(order.m_nCancelVol, 400) << kind;
    EXPECT_EQ(order.m_strCurrency, "HKD");
  }
  COrder deal;
  ASSERT_TRUE(ParseFixedReport(HKDealRecord(), Source(), deal));
  CMarketInfo hk;
  // The expected trade type is read from the same settings the reader uses, so the test holds
  // whatever value the trading model gives.
  ASSERT_TRUE(Source().pSetting->GetMarketInfo("HK", hk));
  EXPECT_EQ(deal.m_nTradeType, hk.tradeType) << "the service's market sets the trade type";
  // The order of 1000 is split into 400 matched and 600 remaining; each number is read from its
  // own place in the record.
  EXPECT_EQ(deal.m_nMatchVol, 400);
  EXPECT_EQ(deal.m_nRemainVol, 600);
  EXPECT_DOUBLE_EQ(deal.m_dPrice, 380.2);
  EXPECT_EQ(deal.m_nOrderType, 3);
  EXPECT_TRUE(boost::get<bool>(deal.m_hkVariant));
  EXPECT_EQ(deal.m_nReportFlags, ACTREP_DEAL);

  COrder emg;
  ASSERT_TRUE(ParseFixedReport(EmgRecord(), Source(), emg));
  EXPECT_EQ(emg.m_nSide, 'S');
  EXPECT_DOUBLE_EQ(emg.m_dPrice, 12.5);
  EXPECT_EQ(emg.m_strCodeText, "AB  ") << "as delivered";
}

// Which fixed fields lose their blanks and which are kept as the record holds them.
TEST(ActReportFormat, FixedFieldsAreTrimmedOnlyWhereTheRecordIsReadSo) {
  // Overwrites as many characters as the text has, so the fields behind it keep their positions.
  // The blanks in the texts below are therefore part of the field and must be counted.
  auto with = [](std::string r, size_t pos, const char* text) {
    r.replace(pos, std::string(text).size(), text);
    return r;
  };
  // The order numbers have blanks in front and behind, so trimming and keeping give different
  // results. The currencies are three characters with one blank, and that blank stays in all three
  // Hong Kong records.
  struct Case {
    const char* name;
    std::string record;
    // A pointer to member lets one loop check a different text of the order for each record.
    std::string COrder::*field;
    const char* want;
  } const cases[] = {
      {"hk 1 order number", with(HKRecord(1), 30, " H01    "), &COrder::m_strOrderNo, "H01"},
      {"hk 2 order number", with(HKRecord(2), 30, " H01    "), &COrder::m_strOrderNo, " H01    "},
      {"stock order number", with(StockRecord("50", "00002000", '0'), 15, " L1  "),
       &COrder::m_strOrderNo, "L1"},
      {"futures order number", with(FutRecord("          ", ' '), 19, " F1  "),
       &COrder::m_strOrderNo, " F1  "},
      {"hk deal order number", with(HKDealRecord(), 38, " H02 "), &COrder::m_strOrderNo, "H02"},
      {"emerging order number", with(EmgRecord(), 15, " E1  "), &COrder::m_strOrderNo, " E1  "},
      {"hk 1 currency", with(HKRecord(1), 146, "HK "), &COrder::m_strCurrency, "HK "},
      {"hk 2 currency", with(HKRecord(2), 148, " HK"), &COrder::m_strCurrency, " HK"},
      {"hk deal currency", with(HKDealRecord(), 163, "HK "), &COrder::m_strCurrency, "HK "},
  };
  for (const Case& c : cases) {
    COrder order;
    ASSERT_TRUE(ParseFixedReport(c.record, Source(), order)) << c.name;
    EXPECT_EQ(order.*c.field, c.want) << c.name;
  }
}

// The trading model's symbol ids carry no exchange part ("00700"): a Hong Kong report still
// finds the service's Hong Kong market for its decimals and display name.
TEST(ActReportFormat, HongKongReportsTakeTheServicesMarket) {
  // The market is asked for by its short name, HK, and supplies the values the orders are compared
  // with.
  CMarketInfo hk;
  ASSERT_TRUE(Source().pSetting->GetMarketInfo("HK", hk));
  struct Case {
    const char* name;
    bool numbered;
    std::string text;
    // The numbered kind 2 takes decimals, exchange and name from the market but leaves the trade
    // type at a new order's default. The other four set it.
    bool setsTradeType;
  } const cases[] = {
      {"numbered 1", true, Message(1, {{1, "30"}, {9, "700"}, {22, "2000"}}), true},
      {"numbered 2", true, Message(2, {{1, "50"}, {9, "700"}, {22, "2000"}}), false},
      {"fixed 1", false, HKRecord(1), true},
      {"fixed 2", false, HKRecord(2), true},
      {"fixed 5", false, HKDealRecord(), true},
  };
  for (const Case& c : cases) {
    COrder order;
    // The comparison with TRUE turns the second reader's result into a bool, so both branches have
    // the same type.
    ASSERT_TRUE(c.numbered ? ParseMessage(c.text, order)
                           : ParseFixedReport(c.text, Source(), order) == TRUE)
        << c.name;
    EXPECT_EQ(order.m_strExchange, "HK") << c.name;
    EXPECT_EQ(order.m_nPriceDecimals, hk.priceDecimals) << c.name;
    EXPECT_EQ(order.m_nAvgPriceDecimals, hk.avgPriceDecimals) << c.name;
    EXPECT_EQ(order.m_strMarketName, hk.name) << c.name;
    if (c.setsTradeType) {
      EXPECT_EQ(order.m_nTradeType, hk.tradeType) << c.name;
    } else {
      EXPECT_EQ(order.m_nTradeType, COrder().m_nTradeType) << c.name << ": not set";
    }
  }
  // A code the market cannot name gives no market.
  COrder none;
  // With field 9 missing there is no code to look up. The report is still read, and decimals of -1
  // tell that no market supplied them.
  ASSERT_TRUE(ParseMessage(Message(1, {{1, "30"}, {22, "2000"}}), none));
  EXPECT_EQ(none.m_nPriceDecimals, -1);
}

// Good, short and garbled records of every kind: a short or garbled one gives no order.
TEST(ActReportFormat, FixedRecordsShortOrGarbledAreNotRead) {
  struct Case {
    const char* name;
    std::string record;
    bool good;
  };
  // Takes off one character, the smallest shortage there is, so the length check must be exact for
  // the layout.
  auto cut = [](std::string r) {
    r.pop_back();
    return r;
  };
  // Replaces in place with the length unchanged, so such a record can be refused only for what it
  // contains.
  auto spoil = [](std::string r, size_t pos, const char* text) {
    r.replace(pos, std::string(text).size(), text);
    return r;
  };
  // Each layout appears once in good form, to show that the refusals next to it come from the one
  // thing altered. The "not taken" cases are well formed too: a 3 at 93 for stocks and a 1 at 112
  // for futures drop the record, as field 35 does in the numbered reports.
  const Case cases[] = {
      {"stock", StockRecord("50", "00002000", '0'), true},
      {"stock short", cut(StockRecord("50", "00002000", '0')), false},
      {"stock quantity", spoil(StockRecord("50", "00002000", '0'), 38, "00A02000"), false},
      {"stock date", spoil(StockRecord("50", "00002000", '0'), 54, "2026/01/"), false},
      {"stock not taken", spoil(StockRecord("50", "00002000", '0'), 93, "3"), false},
      {"stock order type", spoil(StockRecord("50", "00002000", '0'), 21, "Z"), false},
      {"futures", FutRecord("          ", ' '), true},
      {"futures short", cut(FutRecord("          ", ' ')), false},
      {"futures price", spoil(FutRecord("          ", ' '), 39, "00012-4567"), false},
      {"futures not taken", spoil(FutRecord("          ", ' '), 112, "1"), false},
      {"hk 1", HKRecord(1), true},
      {"hk 1 short", cut(HKRecord(1)), false},
      {"hk 1 price", spoil(HKRecord(1), 63, "0000x00"), false},
      {"hk 2", HKRecord(2), true},
      {"hk 2 short", cut(HKRecord(2)), false},
      {"hk 2 second date", spoil(HKRecord(2), 151, "2026-01-"), false},
      {"hk deal", HKDealRecord(), true},
      {"hk deal short", cut(HKDealRecord()), false},
      {"hk deal order type", spoil(HKDealRecord(), 203, "?"), false},
      {"emerging", EmgRecord(), true},
      {"emerging short", cut(EmgRecord()), false},
      {"emerging status", spoil(EmgRecord(), 2, "1x"), false},
      {"kind 9", Record(100, {{0, "09"}}), false},
      {"kind no number", Record(100, {{0, "A3"}}), false},
      {"too long", Record(267, {{0, "03"}}), false},
      {"one character", "0", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    COrder order;
    // The name is set beforehand so that a refused record can be shown to leave the order alone,
    // even when its order number stands before the garbled field.
    order.m_strOrderNo = "untouched";
    EXPECT_EQ(ParseFixedReport(c.record, Source(), order) == TRUE, c.good) << c.name;
    if (!c.good) {
      EXPECT_EQ(order.m_strOrderNo, "untouched") << c.name;
    }
  }
}

}  // namespace actreportformattest
