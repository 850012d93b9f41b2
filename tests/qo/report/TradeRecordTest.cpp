// The trade record base: row colours by the service's mode (side, parity, child rows by their
// parent), the column-value text, the values views attach, replacing a record with its order,
// and what a row answers the pickers and spins, with and without the symbol pool's key.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "GridFixture.h"
#include "qo/report/QotRecItem.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/QotPicker.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "qoTrade/Order.h"
#include "toolkit/ReportRecordItem.h"
#include "support/SimEngine.h"
#include "support/TradePoolRelay.h"

namespace {

CStockTradeRec* Row(int side, const std::string& text = "x") {
  auto* p = new CStockTradeRec;
  p->AddItem(new CXTPReportRecordItemText(text));
  auto* pOrder = new COrder;
  pOrder->m_nSide = side;
  p->SetOrder(pOrder);
  return p;
}

class TradeRecordTest : public GridFixture {
 protected:
  // The back colour the record gives its cell in that row.
  COLORREF Back(CXTPReportRow* pRow) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = grid.get();
    args.pRow = pRow;
    args.pColumn = grid->GetColumns()->GetAt(0);
    args.pItem = pRow->GetRecord()->GetItem(0);
    XTP_REPORTRECORDITEM_METRICS metrics;
    pRow->GetRecord()->GetItemMetrics(&args, &metrics);
    return metrics.clrBackground;
  }
  CXTPReportRow* RowAt(int i) { return grid->GetRows()->GetAt(i); }
};

TEST_F(TradeRecordTest, RowsColourBySideOrByParityAndChildrenTakeTheirParentsPlace) {
  Columns(1, 0);
  CStockTradeRec* pBuy = Row('B');
  CStockTradeRec* pSell = Row('S');
  CStockTradeRec* pOther = Row('N');
  for (CStockTradeRec* p : {pBuy, pSell, pOther}) grid->AddRecord(p);
  CStockTradeRec* pChild = Row('B');
  pSell->GetChilds()->Add(pChild);
  auto* pNoOrder = new CStockTradeRec;
  pNoOrder->AddItem(new CXTPReportRecordItemText("none"));
  grid->AddRecord(pNoOrder);
  grid->Populate();
  ASSERT_EQ(grid->GetRows()->GetCount(), 5);  // buy, sell, its child, other, none

  // No setting of the active service: the rows keep colour 14.
  EXPECT_EQ(Back(RowAt(0)), GetColor(14));
  ColourMode(TRADE_ROWCOLOR_BY_SIDE);
  EXPECT_EQ(Back(RowAt(0)), GetColor(39));
  EXPECT_EQ(Back(RowAt(1)), GetColor(40));
  EXPECT_EQ(Back(RowAt(2)), GetColor(39));  // the child's own order is a buy
  EXPECT_EQ(Back(RowAt(3)), GetColor(4));
  EXPECT_EQ(Back(RowAt(4)), GetColor(14));  // a row without order
  ColourMode(TRADE_ROWCOLOR_BY_PARITY);
  EXPECT_EQ(Back(RowAt(0)), GetColor(46));
  EXPECT_EQ(Back(RowAt(1)), GetColor(47));
  EXPECT_EQ(Back(RowAt(2)), GetColor(47));  // the child takes its parent's position
  EXPECT_EQ(Back(RowAt(3)), GetColor(46));
  EXPECT_EQ(Back(RowAt(4)), GetColor(47));
  // Other modes leave the default.
  ColourMode(7);
  EXPECT_EQ(Back(RowAt(0)), GetColor(14));
  // The position follows the shown order: sorted the other way, the parities swap.
  ColourMode(TRADE_ROWCOLOR_BY_PARITY);
  grid->GetColumns()->SetSortColumn(grid->GetColumns()->GetAt(0), TRUE);
  pBuy->GetItem(0)->SetCaption("b");
  pOther->GetItem(0)->SetCaption("a");
  grid->Populate();
  EXPECT_EQ(grid->GetRows()->Find(pOther), RowAt(0));
  EXPECT_EQ(Back(grid->GetRows()->Find(pOther)), GetColor(46));
}

// Under the striped style only the side text takes the side's colour; a two-leg order's second
// row takes its second leg's display side; the other style leaves the text as it was.
TEST_F(TradeRecordTest, TheSideTextTakesItsSidesColourUnderTheStripedStyleOnly) {
  COrder order;
  order.m_nLeg1Side = 'B';
  order.m_nOrderLeg2Side = 'S';
  CXTPReportRecordItemText item("side");
  const COLORREF untouched = RGB(1, 2, 3);
  item.SetTextColor(untouched);
  ColourMode(TRADE_ROWCOLOR_BY_SIDE);
  CStockTradeRec::SetOrderSideColor(&item, order, 0);
  EXPECT_EQ(item.GetTextColor(), untouched);
  ColourMode(TRADE_ROWCOLOR_BY_PARITY);
  struct Case {
    int tradeType, side1, leg;
    int colour;
  } const cases[] = {
      {5, 'B', 0, 0}, {5, 'S', 0, 1}, {5, 'N', 0, 5},
      {5, 'B', 1, 0},                      // one leg: the first side on any row
      {NX_TT_FUT_SPREAD, 'B', 1, 1},       // the second row: the second leg's display side
      {NX_TT_OPT_SPREAD, 'B', 0, 0},
  };
  for (const Case& c : cases) {
    order.m_nTradeType = c.tradeType;
    order.m_nLeg1Side = c.side1;
    item.SetTextColor(untouched);
    CStockTradeRec::SetOrderSideColor(&item, order, c.leg);
    EXPECT_EQ(item.GetTextColor(), GetColor(c.colour)) << c.tradeType << " " << c.leg;
  }
  CStockTradeRec::SetOrderSideColor(nullptr, order, 0);  // no item: nothing to colour
}

TEST_F(TradeRecordTest, ColumnValueTextJoinsCaptionsAndValues) {
  Columns(3);
  grid->GetColumns()->GetAt(0)->SetCaption("Qty,lots");
  grid->GetColumns()->GetAt(1)->SetCaption("");
  grid->GetColumns()->GetAt(2)->SetCaption("Price");
  auto* pRecord = new CStockTradeRec;
  pRecord->AddItem(new CXTPReportRecordItemText("1,000"));
  pRecord->AddItem(new CXTPReportRecordItemText(""));
  pRecord->AddItem(new CXTPReportRecordItemText("580.5"));
  auto* pOrder = new COrder;
  pOrder->m_strSymbol = "2330";
  pRecord->SetOrder(pOrder);
  grid->AddRecord(pRecord);
  std::string text;
  pRecord->BuildColumnValueText(text, {{0, FALSE, "", ""}, {2, FALSE, "", ""}}, grid.get());
  EXPECT_EQ(text, "Qtylots=1000,Price=580.5");
  // The defaults fill empty captions and values; the symbol flag names the order's symbol.
  pRecord->BuildColumnValueText(text, {{1, FALSE, "Note", "none"}, {0, TRUE, "", ""}}, grid.get());
  EXPECT_EQ(text, "Note=none," + Text(57885) + "=2330");
  // Nothing to join: the default text.
  pRecord->BuildColumnValueText(text, {}, grid.get());
  EXPECT_EQ(text, Text(37187));
  pRecord->BuildColumnValueText(text, {{0, FALSE, "", ""}}, nullptr);
  EXPECT_EQ(text, Text(37187));
}

TEST_F(TradeRecordTest, AttachedValuesReplacingRecordsAndTheirOrders) {
  Columns(1);
  CStockTradeRec* pOld = Row('B', "old");
  pOld->SetUserValue(7);
  pOld->SetAttachedValue(std::string("answer row"));
  EXPECT_EQ(pOld->GetAttachedValue<std::string>(), "answer row");
  EXPECT_THROW(pOld->GetAttachedValue<int>(), boost::bad_any_cast);
  EXPECT_EQ(pOld->GetUserValue(), 7);
  // A child showing the parent's order: replacing the parent deletes the order once.
  auto* pChild = new CStockTradeRec;
  pChild->AddItem(new CXTPReportRecordItemText("leg 2"));
  pChild->SetOrder(pOld->GetOrder());
  pOld->GetChilds()->Add(pChild);
  grid->AddRecord(pOld);
  grid->AddRecord(Row('S', "second"));
  grid->Populate();
  CStockTradeRec* pNew = Row('S', "new");
  EXPECT_EQ(grid->ReplaceRecord(pNew, FALSE, 0), 1);
  EXPECT_EQ(grid->GetRecords()->GetAt(0), pNew);
  EXPECT_EQ(grid->GetRecords()->GetCount(), 2);
  // Nothing but a trade record is replaced.
  auto* pPlain = new CXTPReportRecord;
  grid->AddRecord(pPlain);
  auto* pSpare = Row('B');
  EXPECT_EQ(grid->ReplaceRecord(pSpare, FALSE, 2), 0);
  EXPECT_EQ(grid->ReplaceRecord(pSpare, FALSE, 9), 0);
  delete pSpare;
  grid->Populate();
  EXPECT_EQ(grid->GetRows()->GetCount(), 3);
}

TEST(TradeRecordTexts, DecimalsFormatTakesEveryCountAsItIs) {
  const std::pair<int, const char*> cases[] = {{2, "%.2f"},   {0, "%.0f"}, {10, "%.10f"},
                                               {12, "%.12f"}, {-1, "%f"},  {-7, "%f"}};
  for (const auto& [n, want] : cases) EXPECT_EQ(MakeDecimalsFormat(n), want) << n;
}

TEST(TradeRecordSpins, StepsWithoutASymbolKey) {
  CStockTradeRec row;
  auto* pOrder = new COrder;
  row.SetOrder(pOrder);
  CNumSpinCtrl price(QOT_SPIN_PRICE), volume(QOT_SPIN_VOLUME), other(7);
  struct Case {
    int dealType, decimals, steps;
    double current, want;
  };
  const Case prices[] = {
      {DEAL_OPT_SPREAD, 2, 1, 12.34, 12.35},    // by the price's last decimal
      {DEAL_OPT_SPREAD, 2, -3, 0.01, -0.02},    // spreads go below 0
      {DEAL_OPT_SPREAD, 1, 2, 3.5, 3.7},        //
      {DEAL_OPT_SPREAD, 2, 1, 12.345, 12.355},  // a price off the grid is not rounded onto it
      {DEAL_OPT_SPREAD, -1, 1, 12.34, 12.35},   // without decimals: by hundredths
      {DEAL_FUTURE, -1, 1, 12.34, 12.35},       // the same without a key
      {DEAL_FUTURE, 0, -1, 18000, 17999},       // no key: by the decimals too
      {DEAL_FUT_SPREAD, 2, 1, 0, 0.01},         // a spread at 0 steps on
  };
  for (const Case& c : prices) {
    pOrder->m_nDealType = c.dealType;
    pOrder->m_nPriceDecimals = c.decimals;
    double v = c.current;
    ASSERT_EQ(row.GetSpinValue(&price, c.steps, v), 1);
    EXPECT_NEAR(v, c.want, 1e-9) << c.dealType << " " << c.current << " " << c.steps;
  }
  // No lot from the pool: a lot of 1; 0 becomes one lot; never below it.
  pOrder->m_nDealType = DEAL_HK;
  double v = 0;
  ASSERT_EQ(row.GetSpinValue(&volume, 1, v), 1);
  EXPECT_EQ(v, 1);
  v = 5;
  row.GetSpinValue(&volume, -9, v);
  EXPECT_EQ(v, 1);
  // Stocks keep within the single-order limit in lots (499 board lots).
  pOrder->m_nDealType = DEAL_STOCK;
  v = 600;
  row.GetSpinValue(&volume, 1, v);
  EXPECT_EQ(v, 499);
  // Other spin kinds and rows without order answer nothing.
  EXPECT_EQ(row.GetSpinValue(&other, 1, v), 0);
  CStockTradeRec empty;
  EXPECT_EQ(empty.GetSpinValue(&price, 1, v), 0);
  CQotVolPicker shares(nullptr, 5);
  EXPECT_EQ(row.FillPicker(&shares), 1);  // another volume picker is left as it is
  EXPECT_EQ(shares.GetEntryCount(), 0);
  EXPECT_EQ(empty.FillPicker(nullptr), 0);
}

// The trading symbol pool on the simulated market.
class TradeRecordPoolTest : public TradePoolSimTest {};

TEST_F(TradeRecordPoolTest, PricesStepByTicksWithinLimitsAndVolumesByLots) {
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("2330.TW"));
  ASSERT_TRUE(StockMgr()->AddPoolStockKey("0700.HK"));
  CStockKey* pKey = StockMgr()->GetPoolStockKey("2330.TW");
  ASSERT_NE(pKey, nullptr);
  CStockTradeRec row;
  auto* pOrder = new COrder;
  pOrder->m_strSymbol = "2330";
  row.SetOrder(pOrder);
  CNumSpinCtrl price(QOT_SPIN_PRICE), volume(QOT_SPIN_VOLUME);

  double up = 0, down = 0;
  ASSERT_TRUE(StockMgr()->GetProdUpDowmLimit("2330.TW", up, down));
  const double base = CStockMgr2::GetDecimalBase(pKey, 0);
  // 0 asks for the market's price.
  double v = 0;
  ASSERT_EQ(row.GetSpinValue(&price, 1, v), 1);
  EXPECT_DOUBLE_EQ(v, CStockMgr2::GetPriceNow(pKey, 0, "2330.TW"));
  // A tick up and down on the grid of the price; 0 steps the nearest price on it.
  const double at = pKey->FindUpperPrice(static_cast<int32_t>(v * base)) / base;
  v = at;
  row.GetSpinValue(&price, 1, v);
  EXPECT_DOUBLE_EQ(v, pKey->FindUpperPrice(static_cast<int32_t>(at * base + 0.1)) / base);
  row.GetSpinValue(&price, -1, v);
  EXPECT_DOUBLE_EQ(v, at);
  v = at + 0.3 / base;
  row.GetSpinValue(&price, 0, v);
  EXPECT_DOUBLE_EQ(v, at);
  // Never past the limits.
  v = up;
  row.GetSpinValue(&price, 5, v);
  EXPECT_DOUBLE_EQ(v, up);
  v = down;
  row.GetSpinValue(&price, -5, v);
  EXPECT_DOUBLE_EQ(v, down);

  // Hong Kong volumes by the symbol's lot: 0 steps to the nearest lot, never below one.
  pOrder->m_nDealType = DEAL_HK;
  pOrder->m_strSymbol = "00700";
  int lot = 0, flag = 0;
  ASSERT_TRUE(StockMgr()->GetProdLotSize("0700.HK", lot, flag));
  ASSERT_GT(lot, 1);
  struct Case {
    double current;
    int steps;
    double want;
  };
  for (const Case& c :
       {Case{2.2 * lot, 0, 2.0 * lot}, Case{2.7 * lot, 0, 3.0 * lot}, Case{2.0 * lot, 1, 3.0 * lot},
        Case{0.3 * lot, -1, 1.0 * lot}, Case{0, 1, 1.0 * lot}}) {
    v = c.current;
    ASSERT_EQ(row.GetSpinValue(&volume, c.steps, v), 1);
    EXPECT_DOUBLE_EQ(v, c.want) << c.current << " " << c.steps;
  }

  // The pickers: the book of the symbol, its lots in shares.
  CQotPricePicker2 prices(nullptr);
  pOrder->m_nDealType = DEAL_STOCK;
  pOrder->m_strSymbol = "2330";
  ASSERT_EQ(row.FillPicker(&prices), 1);
  EXPECT_GT(prices.GetEntryCount(), 4);
  CQotVolPicker lots(nullptr, 6);
  pOrder->m_nDealType = DEAL_HK;
  pOrder->m_strSymbol = "00700";
  ASSERT_EQ(row.FillPicker(&lots), 1);
  EXPECT_EQ(lots.GetStep(), lot);
  EXPECT_DOUBLE_EQ(lots.GetEntry(0)->value, lot);
}

}  // namespace
