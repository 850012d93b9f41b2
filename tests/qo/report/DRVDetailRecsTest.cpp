// The order and match detail rows of the edition's order-detail dialog: the quantity and
// status rules as tables, and the rows built from records laid out as the proxy hands them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qo/report/DRVDetailRecs.h"
#include "qo/report/DetailRecRules.h"
#include "qo/report/QotRecItemNumber.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"
#include "support/ResourceLibrary.h"
#include "support/TradeSvcSettings.h"
#include "toolkit/ReportRecordItem.h"
#include "win/Time.h"

namespace {

// The four wanted texts are the ordered, matched, reduced and remaining quantities, in that order.
// Remaining is ordered less reduced and takes no account of matches: 5000 ordered with 3000
// matched still gives "5u", while a reduction of 2000 gives "3u".
TEST(DetailRecRulesTest, QuantityTextsByStatus) {
  struct Case {
    const char* name;
    // Quantities are in shares and are divided by unit for display, so 5000 with unit 1000 reads
    // "5u". qty9 counts under status 9, where it fills the third text; reduced fills that text for
    // statuses 3, 4, 31 and 41.
    int status, qty, qty9, matched, reduced, unit, tradeType;
    const char* want[4];
  } cases[] = {
      {"cancelled", 3, 5000, 0, 0, 2000, 1000, 0, {"5u", "-", "2u", "3u"}},
      {"reduced", 4, 5000, 0, 0, 1000, 1000, 0, {"5u", "-", "1u", "4u"}},
      {"failed cancel", 31, 5000, 0, 0, 1000, 1000, 0, {"5u", "-", "1u", "4u"}},
      {"odd lot, negative reduction", 41, 500, 0, 0, -20, 1, 1, {"500u", "-", "0u", "520u"}},
      {"other trade type keeps it", 41, 500, 0, 0, -20, 1, 0, {"500u", "-", "-20u", "520u"}},
      {"matched", 5, 5000, 0, 3000, 0, 1000, 0, {"5u", "3u", "-", "5u"}},
      {"failed with a quantity", 9, 5000, 4000, 0, 0, 1000, 0, {"5u", "-", "4u", "5u"}},
      {"failed without one", 9, 5000, 0, 0, 0, 1000, 0, {"5u", "-", "-", "5u"}},
      {"status 6 writes neither", 6, 5000, 0, 3000, 1000, 1000, 0, {"5u", "-", "-", "4u"}},
      {"all reduced: no remaining", 3, 5000, 0, 0, 5000, 1000, 0, {"5u", "-", "5u", "-"}},
      {"more reduced than ordered", 3, 5000, 0, 0, 6000, 1000, 0, {"5u", "-", "6u", "-"}},
  };
  for (const Case& c : cases) {
    // The constructor's text is what a cell keeps when no rule writes it, so "-" stands for both a
    // zero quantity and a status that skips the cell. Status 6 shows this: 3000 matched and 1000
    // reduced leave both cells at "-", yet the reduction still lowers the remaining text to "4u".
    DetailQtyTexts texts("-");
    FormatDetailQuantities(c.status, c.qty, c.qty9, c.matched, c.reduced, c.unit, c.tradeType, "u",
                           texts);
    // For trade type 1, only the displayed reduction is raised from -20 to 0. The remaining
    // quantity still uses the raw value, 500 - (-20) = 520, so both trade types end with "520u".
    for (int i = 0; i < 4; ++i) EXPECT_EQ(texts.texts[i], c.want[i]) << c.name << " text " << i;
  }
}

TEST(DetailRecRulesTest, StatusTextsUnitsAndKinds) {
  // Pairs of a record's status and the string resource that names it. A status outside the table
  // must give id 0, and the text function turns that into an empty string.
  const int known[][2] = {{0, 59272},  {1, 59270},  {3, 37164},  {4, 37167},
                          {5, 37166},  {9, 59271},  {11, 59277}, {31, 59274},
                          {39, 59278}, {41, 59275}, {49, 59279}};
  for (const auto& k : known) EXPECT_EQ(GetDetailStatusTextId(k[0]), k[1]) << k[0];
  for (int unknown : {2, 6, 10, -1}) EXPECT_EQ(GetDetailStatusTextId(unknown), 0) << unknown;
  EXPECT_EQ(GetDetailStatusText(2), "");
  // The unit is 1000 only for a stock deal of trade type 0; Hong Kong deals and trade type 1 count
  // single shares. The rows divide by this unit, so a wrong choice here is off by a factor of
  // 1000.
  EXPECT_EQ(GetDetailVolUnit(DEAL_HK, 0, "2330"), 1);
  EXPECT_EQ(GetDetailVolUnit(DEAL_STOCK, 1, "2330"), 1);
  EXPECT_EQ(GetDetailVolUnit(DEAL_STOCK, 0, "2330"), 1000);
  // The flag decides between futures and stock kinds when the trade type is 0; types 7 and 10 with
  // the flag set give the two spread kinds.
  EXPECT_EQ(GetDetailDealKind(7, true), DEAL_FUT_SPREAD);
  EXPECT_EQ(GetDetailDealKind(10, true), DEAL_OPT_SPREAD);
  EXPECT_EQ(GetDetailDealKind(0, true), DEAL_FUTURE);
  EXPECT_EQ(GetDetailDealKind(0, false), DEAL_STOCK);
  // These two types are also the ones that get a second-leg child row further down. Type 8 does
  // not count as a spread for the detail rows.
  EXPECT_TRUE(IsDetailSpreadType(7));
  EXPECT_TRUE(IsDetailSpreadType(10));
  EXPECT_FALSE(IsDetailSpreadType(8));
}

// Captions compare against string resources, so the library has to be loaded before a row is built
// and unloaded only after the test's rows are gone.
class DRVDetailRecsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(resources.Load()); }
  void TearDown() override {
    // The active service outlives a test. Resetting it keeps the source names set for "TS1" from
    // replacing the record's own name in a test that expects no settings.
    DealMgr()->SetActService("none");
    resources.Unload();
  }
  // Copies at most N - 1 characters and leaves the last byte alone, so the text is terminated only
  // because the records here are value-initialised to zero first.
  template <std::size_t N>
  static void Put(char (&dst)[N], const char* text) {
    std::strncpy(dst, text, N - 1);
  }
  // The baseline is an accepted order of 5000 shares with 2000 matched, no reduction and no update
  // time. Tests change one or two fields of it, so a new default here shifts the expected captions
  // of several tests.
  static NXP_QUERYORDERDETAIL_RECORD StockDetail() {
    NXP_QUERYORDERDETAIL_RECORD r{};
    r.nTradeType = 0;
    Put(r.szSymbol, "2330");
    r.nSide = 'B';
    r.nQty = 5000;
    r.nAccepted = 1;
    Put(r.szMessage, "broker says");
    r.nStatus = 5;
    r.nDate = 20261218;
    // Times are HHMMSS held as an integer, so the leading zero is lost: 90507 is 09:05:07.
    r.nTime = 90507;
    r.dPrice = 580;
    r.nMatchQty = 2000;
    r.cSource = 'W';
    Put(r.szSourceName, "record source");
    return r;
  }
  static std::string Caption(CXTPReportRecord* rec, int cell) {
    CXTPReportRecordItem* item = rec->GetItem(cell);
    return item ? item->GetCaption(nullptr) : "<none>";
  }
  static std::string Str(int id) { return CStrUtil::LoadResourceString(id); }

  CResourceLibrary resources;
};

TEST_F(DRVDetailRecsTest, StockOrderDetailRow) {
  NXP_QUERYORDERDETAIL_RECORD r = StockDetail();
  CDRVStockDetailRec row(&r, FALSE);
  ASSERT_EQ(row.GetItemCount(), 10);
  EXPECT_EQ(Caption(&row, 0), COrderUtil::FormatBSString('B'));
  // The side cell shows a text but holds the raw side code as its number, so code reading the
  // value gets 'B' and not the caption.
  auto* side = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, row.GetItem(0));
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->GetValue(), 'B');
  EXPECT_EQ(Caption(&row, 2), "5") << "lots of 1000";
  EXPECT_EQ(Caption(&row, 3), "580.00");
  EXPECT_EQ(Caption(&row, 4), Str(39118)) << "no reduction told";
  EXPECT_EQ(Caption(&row, 5), "2");
  // 5000 ordered with nothing reduced leaves 5 lots; the 2 matched lots are not taken off.
  EXPECT_EQ(Caption(&row, 6), "5");
  EXPECT_EQ(Caption(&row, 7), "2026/12/18 09:05:07");
  EXPECT_EQ(Caption(&row, 8), "record source") << "no settings: the record's name";
  EXPECT_EQ(Caption(&row, 9), Str(37166));
  EXPECT_EQ(row.IsAccepted(), 1);

  // The last update's time wins when it has both parts.
  r.nUpdateDate = 20261218;
  r.nUpdateTime = 100000;
  // The temporary row lives until the end of the full expression, long enough for its caption to
  // be copied into the returned string.
  EXPECT_EQ(Caption(&*std::make_unique<CDRVStockDetailRec>(&r, FALSE), 7), "2026/12/18 10:00:00");
  // With the date set but the time at zero, the update counts as absent and the row falls back to
  // nDate and nTime.
  r.nUpdateTime = 0;
  EXPECT_EQ(Caption(&*std::make_unique<CDRVStockDetailRec>(&r, FALSE), 7), "2026/12/18 09:05:07");
}

TEST_F(DRVDetailRecsTest, RefusedAndOwnRecordsShowTheMessage) {
  NXP_QUERYORDERDETAIL_RECORD r = StockDetail();
  // A refused record has no remaining quantity, and its message takes the place of the status
  // text, even though status 5 has a text of its own.
  r.nAccepted = 0;
  CDRVStockDetailRec refused(&r, FALSE);
  EXPECT_EQ(Caption(&refused, 6), "--");
  EXPECT_EQ(Caption(&refused, 9), "broker says");
  EXPECT_EQ(refused.IsAccepted(), 0);
  r.nAccepted = 1;
  CDRVStockDetailRec own(&r, TRUE);
  EXPECT_EQ(Caption(&own, 9), "broker says") << "made from the order";
  // An accepted record whose status has no text shows an empty cell; the message is not used as a
  // fallback.
  r.nStatus = 2;
  CDRVStockDetailRec unknown(&r, FALSE);
  EXPECT_EQ(Caption(&unknown, 9), "");
}

TEST_F(DRVDetailRecsTest, StockPricesUnitsAndTimes) {
  NXP_QUERYORDERDETAIL_RECORD r = StockDetail();
  // For these two statuses the price is withheld although the record still carries 580.
  for (int status : {1, 9}) {
    r.nStatus = status;
    CDRVStockDetailRec row(&r, FALSE);
    EXPECT_EQ(Caption(&row, 3), "--") << status;
  }
  r.nStatus = 5;
  r.dPrice = 0;
  EXPECT_EQ(Caption(&*std::make_unique<CDRVStockDetailRec>(&r, FALSE), 3), "--");
  r.nTradeType = 1;  // odd lots: shares
  // Trade type 1 makes the unit 1, so 300 stays 300 and takes the suffix from resource 37274. With
  // a unit of 1000 it would be less than one lot.
  r.nQty = 300;
  CDRVStockDetailRec odd(&r, FALSE);
  EXPECT_EQ(Caption(&odd, 2), "300" + Str(37274));
  // A missing date empties the cell even though nTime is still 90507.
  r.nDate = 0;
  CDRVStockDetailRec noTime(&r, FALSE);
  EXPECT_EQ(Caption(&noTime, 7), "");
  EXPECT_EQ(DYNAMIC_DOWNCAST(CXTPReportRecordItemDateTime, noTime.GetItem(7)), nullptr)
      << "a text cell, not a date of 1970";

  // In the history rows a zero price depends on the trade type: type 2 shows a resource text, type
  // 0 the usual "--".
  NXP_QUERYHISORDERDETAIL_RECORD h{};
  h.nTradeType = 2;
  h.nAccepted = 1;
  h.dPrice = 0;
  Put(h.szSymbol, "2330");
  CDRVStockHisOrderDetailRec fixed(&h, FALSE);
  EXPECT_EQ(Caption(&fixed, 3), Str(61255));
  h.nTradeType = 0;
  CDRVStockHisOrderDetailRec plain(&h, FALSE);
  EXPECT_EQ(Caption(&plain, 3), "--");
}

TEST_F(DRVDetailRecsTest, StockMatchRowsAndTheSourceOfTheSettings) {
  CScopedTradeSvcSettings settings;
  // The name is looked up by the record's cSource in the settings of the active service, so both
  // this entry and the SetActService call are needed for "Web" to appear.
  settings.Get("TS1")->SetSourceName(1, "W", "Web");
  DealMgr()->SetActService("TS1");
  NXP_QUERYMATCHDETAIL_RECORD m{};
  Put(m.szSymbol, "2330");
  m.nSide = 'S';
  m.dPrice = 581.5;
  m.nQty = 3000;
  m.nDate = 20261218;
  m.nTime = 93000;
  m.cSource = 'W';
  Put(m.szSourceName, "record source");
  CDRVStockMMatchDetailRec row(&m);
  ASSERT_EQ(row.GetItemCount(), 6);
  EXPECT_EQ(Caption(&row, 2), "581.50");
  EXPECT_EQ(Caption(&row, 3), "3");
  EXPECT_EQ(Caption(&row, 4), "2026/12/18 09:30:00");
  EXPECT_EQ(Caption(&row, 5), "Web");
  EXPECT_EQ(row.IsAccepted(), 1);
  m.nQty = 0;
  // A source letter without an entry in the settings falls back to the name carried by the record.
  m.cSource = 'X';
  CDRVStockMMatchDetailRec none(&m);
  EXPECT_EQ(Caption(&none, 3), "--");
  EXPECT_EQ(Caption(&none, 5), "record source");

  NXP_HISMATCH2_RECORD h{};
  h.nDate = 20261217;
  h.nTime = 133000;
  h.nTradeType = 1;
  Put(h.szSymbol, "2330");
  h.nSide = 'B';
  h.dPrice = 570;
  h.nQty = 250;
  CDRVStockHisMatchDetailRec his(&h);
  EXPECT_EQ(Caption(&his, 3), "250" + Str(37274)) << "odd lots divide by 1";
  EXPECT_EQ(Caption(&his, 4), "2026/12/17 13:30:00");
}

// Column order differs from the stock rows: here price is cell 4, matched 5, reduced 6 and
// remaining 7. Quantities are shown as they stand, with no division into lots.
TEST_F(DRVDetailRecsTest, FutOptDetailRowsAndTheirSecondLeg) {
  NXP_TFX_QUERYORDERDETAIL_RECORD r{};
  r.nTradeType = 7;
  Put(r.szSymbol, "?");
  Put(r.szSymbolText, "TXF spread");
  r.nSide = 'B';
  r.nQty = 4;
  Put(r.szSymbol2, "?");
  Put(r.szSymbolText2, "TXF far");
  r.nSide2 = 'S';
  r.nAccepted = 1;
  r.nStatus = 5;
  r.nDate = 20261218;
  r.nTime = 101010;
  r.dPrice = 0;
  r.nMatchQty = 3;
  r.dPrice2 = 12.5;
  r.nMatchQty2 = 1;
  CDRVTFXQueryDetailRec row(&r, FALSE);
  ASSERT_EQ(row.GetItemCount(), 11);
  EXPECT_EQ(Caption(&row, 2), "TXF spread") << "the record's text when the symbol is unknown";
  EXPECT_EQ(Caption(&row, 3), "4");
  EXPECT_EQ(Caption(&row, 4), "--");
  EXPECT_EQ(Caption(&row, 5), "3");
  EXPECT_EQ(Caption(&row, 10), Str(37166));
  // The second leg hangs under the row as a child record with the same number of cells. It has its
  // own symbol, price and matches, while the cells that belong to the whole order stay blank.
  ASSERT_EQ(row.GetChilds()->GetCount(), 1);
  CXTPReportRecord* leg = row.GetChilds()->GetAt(0);
  ASSERT_EQ(leg->GetItemCount(), 11);
  EXPECT_EQ(Caption(leg, 0), "");
  EXPECT_EQ(Caption(leg, 2), "TXF far");
  EXPECT_EQ(Caption(leg, 4), "12.5000");
  EXPECT_EQ(Caption(leg, 5), "1") << "the second leg's matches";
  for (int cell : {8, 9, 10}) EXPECT_EQ(Caption(leg, cell), "") << cell;
  EXPECT_FALSE(row.AddLegRow(nullptr));

  // The second leg's fields are still filled in here, so it is the trade type alone that decides
  // whether a child row is made.
  for (int type : {0, 8, 1}) {
    r.nTradeType = type;
    CDRVTFXQueryDetailRec plain(&r, FALSE);
    EXPECT_FALSE(plain.HasChildren()) << type;
  }
  r.nTradeType = 10;
  EXPECT_EQ(std::make_unique<CDRVTFXQueryDetailRec>(&r, FALSE)->GetChilds()->GetCount(), 1);
  // A negative reduction stands: the odd-lot rule that zeroes it is the stock rows' alone.
  r.nTradeType = 1;
  r.nStatus = 4;
  r.nReduceQty = -2;
  EXPECT_EQ(Caption(&*std::make_unique<CDRVTFXQueryDetailRec>(&r, FALSE), 6), "-2");

  NXP_TFX_QUERYHISORDERDETAIL_RECORD h{};
  h.nTradeType = 10;
  h.nQty = 6;
  h.nAccepted = 1;
  h.nMatchQty = 0;
  h.nReduceQty = 2;
  h.nRemainQty = 4;
  h.dPrice = 101.25;
  CDRVTFXHisQueryDetailRec his(&h, FALSE);
  EXPECT_EQ(Caption(&his, 4), "101.2500");
  EXPECT_EQ(Caption(&his, 5), "--");
  EXPECT_EQ(Caption(&his, 6), "2");
  EXPECT_EQ(Caption(&his, 7), "4") << "the record's own remaining quantity";
  CXTPReportRecord* hisLeg = his.GetChilds()->GetAt(0);
  // Reduction and remaining quantity belong to the order as a whole, so the leg repeats the
  // parent's figures.
  EXPECT_EQ(Caption(hisLeg, 6), "2");
  EXPECT_EQ(Caption(hisLeg, 7), "4");
  // Refusal overrides the record's remaining quantity of 4.
  h.nAccepted = 0;
  EXPECT_EQ(Caption(&*std::make_unique<CDRVTFXHisQueryDetailRec>(&h, FALSE), 7), "--");
}

TEST_F(DRVDetailRecsTest, FutOptMatchRows) {
  NXP_TFX_QUERYMATCHDETAIL_RECORD m{};
  m.nDate = 20261218;
  m.nTradeType = 7;
  Put(m.szSymbolText, "near");
  m.nSide = 'B';
  // Unlike the order detail rows, where a zero price reads "--", a match keeps it as a real price
  // with four decimals.
  m.dPrice = 0;
  m.nQty = 2;
  Put(m.szSymbolText2, "far");
  m.nSide2 = 'S';
  m.dPrice2 = 3.5;
  m.nQty2 = 2;
  m.nTime = 110000;
  CDRVTFXMatchDetailRec row(&m);
  ASSERT_EQ(row.GetItemCount(), 7);
  EXPECT_EQ(Caption(&row, 3), "0.0000") << "a zero price is shown";
  EXPECT_EQ(DYNAMIC_DOWNCAST(CReportRecordItemNumber, row.GetItem(3)), nullptr)
      << "the price is a plain number cell";
  EXPECT_EQ(Caption(&row, 4), "2");
  ASSERT_EQ(row.GetChilds()->GetCount(), 1);
  CXTPReportRecord* leg = row.GetChilds()->GetAt(0);
  ASSERT_EQ(leg->GetItemCount(), 7);
  EXPECT_EQ(Caption(leg, 2), "far");
  EXPECT_EQ(Caption(leg, 3), "3.5000");
  EXPECT_EQ(Caption(leg, 5), "");

  NXP_TFX_HISMATCH_RECORD h{};
  h.nTradeType = 0;
  h.nQty = 5;
  CDRVTFXHisMatchDetailRec his(&h);
  EXPECT_FALSE(his.HasChildren());
  EXPECT_EQ(DYNAMIC_DOWNCAST(CReportRecordItemNumber, his.GetItem(4)), nullptr)
      << "a plain number cell";
  EXPECT_NE(DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, his.GetItem(4)), nullptr);
  EXPECT_EQ(Caption(&his, 5), "") << "no date";
}

TEST_F(DRVDetailRecsTest, UnterminatedTextsStopAtTheirArray) {
  NXP_TFX_QUERYMATCHDETAIL_RECORD m{};
  // The whole array is filled, leaving no terminator. A plain C-string read would run on into the
  // next member, so the caption must be exactly as long as the array.
  std::memset(m.szSymbolText, 'x', sizeof m.szSymbolText);
  std::memset(m.szSymbol2, 'y', sizeof m.szSymbol2);
  CDRVTFXMatchDetailRec row(&m);
  EXPECT_EQ(Caption(&row, 2), std::string(sizeof m.szSymbolText, 'x'));
}

}  // namespace
