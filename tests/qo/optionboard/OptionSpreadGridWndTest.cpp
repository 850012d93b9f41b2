// The spread quote grid: the two-leg price of a spread order, the first reset of its header, the
// setters' ranges, and the header groups over the columns (a hosted window kept at its minimum
// width, the columns under it widened and the later ones moved).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qo/optionboard/OptionSpreadGridWnd.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

TEST(SpreadOrderTest, LegSidesAndTheCombinedPrice) {
  EXPECT_EQ(COptionSpreadGridWnd::LegSide("C"), 'S');
  EXPECT_EQ(COptionSpreadGridWnd::LegSide("c"), 'S');
  EXPECT_EQ(COptionSpreadGridWnd::LegSide("P"), 'B');
  EXPECT_EQ(COptionSpreadGridWnd::LegSide(""), 'B');
  const struct {
    const char* name;
    char side1;
    SpreadLegPrice leg1;
    char side2;
    SpreadLegPrice leg2;
    double price;
  } cases[] = {
      {"two calls sell both: the sum", 'S', {2450, 1}, 'S', {1800, 1}, 425.0},
      {"two puts buy both: the sum", 'B', {93, 0}, 'B', {41, 0}, 134.0},
      {"a call and a put: second less first", 'S', {2450, 1}, 'B', {1800, 1}, -65.0},
      {"the smaller power scaled up", 'B', {12345, 2}, 'B', {67, 0}, 190.45},
      {"mixed sides across powers", 'B', {5, 0}, 'S', {1234, 2}, 7.34},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(COptionSpreadGridWnd::SpreadPrice(c.side1, c.leg1, c.side2, c.leg2), c.price)
        << c.name;
}

class SpreadGridTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_board.CreateTop(0, 0, 800, 300, WS_POPUP | WS_VISIBLE));
    ASSERT_TRUE(m_grid.Create(&m_board, CRect(0, 0, 600, 300), COptionSpreadGridWnd::kCtrlID));
    ASSERT_TRUE(m_combo.CreateChild(&m_board, 1296, 0, 0, 50, 20));
  }
  void TearDown() override {
    m_grid.DestroyWindow();
    m_combo.DestroyWindow();
    m_board.DestroyWindow();
  }
  void Columns(const std::vector<int>& widths) {
    m_grid.RemoveAllColumns();
    for (int w : widths) m_grid.AddColumn("t", w, TRUE);
  }
  CRect ColumnRect(int c) {
    RECT r;
    EXPECT_TRUE(m_grid.GetColumnRect(c, r));
    return CRect(r);
  }

  CRecordingWnd m_board{"board"};
  CRecordingWnd m_combo{"combo"};
  COptionSpreadGridWnd m_grid;
};

TEST_F(SpreadGridTest, TheFirstResetFixesTheHeaderAndSettersKeepTheirRanges) {
  EXPECT_FALSE(m_grid.IsInitialised());
  m_grid.ResetColumnScroll();
  EXPECT_TRUE(m_grid.IsInitialised());
  EXPECT_EQ(m_grid.GetFixedColumnCount(), 0);
  EXPECT_EQ(m_grid.GetScrollColumn(), 0);
  EXPECT_FALSE(m_grid.IsSortMarkShown());
  m_grid.SetFixedColumnCount(1);
  m_grid.ResetColumnScroll();
  EXPECT_EQ(m_grid.GetFixedColumnCount(), 1) << "only the first reset does something";

  SpreadRow row;
  row.legs = {"TXO22400A7.TF", "TXO22500A7.TF", "22400", "22500"};
  row.cells.resize(12);
  m_grid.SetRows({row});
  SpreadCell cell;
  cell.text = "12.5";
  m_grid.SetCell(0, 11, cell);
  m_grid.SetCell(0, 12, cell);
  m_grid.SetCell(1, 0, cell);
  m_grid.SetRow(1, row);
  ASSERT_EQ(m_grid.GetRows().size(), 1u);
  EXPECT_EQ(m_grid.GetRows()[0].cells.size(), 12u);
  EXPECT_EQ(m_grid.GetRows()[0].cells[11].text, "12.5");
  Columns({40, 50});
  EXPECT_EQ(m_grid.GetColumnWidth(1), 50);
  EXPECT_EQ(m_grid.GetColumnWidth(2), 0);
  EXPECT_EQ(m_grid.GetColumnWidth(200), 0);
  EXPECT_EQ(m_grid.GetColumnWidth(-1), 0);
}

TEST_F(SpreadGridTest, AHostedWindowKeepsItsMinimumWidth) {
  m_grid.ResetColumnScroll();
  m_grid.SetHeaderLines(2);
  SpreadColumnDef combo;
  combo.kind = SpreadColumnDef::kWindow;
  combo.window = &m_combo;
  combo.minWidth = 160;
  combo.height = 20;
  combo.columns = {1, 2};
  SpreadColumnDef titled;
  titled.titleID = 43416;
  titled.line = 0;
  titled.columns = {3, 4};
  m_grid.SetHeaderGroups({combo, titled});
  const int header = m_grid.GetHeaderHeight();
  EXPECT_EQ(header, 2 * std::max(m_grid.GetTextHeight() + 6, 20));
  const int line = (header - 1) / 2;

  // Too narrow: its two columns widen by 30 each, the later columns move 60 right. A column's
  // rectangle is its title's cell, on the header's lower line.
  Columns({50, 50, 50, 40, 40});
  m_grid.RecalcLayout();
  EXPECT_EQ(ColumnRect(1), CRect(50, header - line, 130, header));
  EXPECT_EQ(ColumnRect(2).left, 130);
  EXPECT_EQ(ColumnRect(2).right, 210);
  EXPECT_EQ(ColumnRect(3).left, 210);
  EXPECT_EQ(ColumnRect(4).right, 290);
  const std::vector<SpreadColumnDef>& groups = m_grid.GetHeaderGroups();
  EXPECT_EQ(groups[0].rect, CRect(50, 0, 210, line));
  CRect placed;
  m_combo.GetWindowRect(&placed);
  m_board.ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(50, 0, 210, 20)) << "the combo keeps its own height";
  // The text group spans its two columns on the upper line.
  EXPECT_EQ(groups[1].rect, CRect(210, 0, 290, line));

  // Wide enough: the window is centred in its span, nothing moves.
  Columns({50, 100, 100, 40, 40});
  m_grid.RecalcLayout();
  EXPECT_EQ(ColumnRect(3).left, 250);
  EXPECT_EQ(groups[0].rect, CRect(70, 0, 230, line));
}

TEST_F(SpreadGridTest, ALimitPriceHighlightsOnlyItsNumber) {
  SpreadRow row;
  row.legs = {"a", "b", "1", "2"};
  row.cells.resize(12);
  for (int c : {5, 6, 10}) {
    SpreadCell& cell = row.cells[static_cast<size_t>(c)];
    cell.text = "123";
    cell.backSlot = 22;
    cell.backMode = 2;
  }
  row.cells[6].changed = true;
  m_grid.SetRows({row});
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 200, 40));
  const CRect cell(0, 0, 100, 20);
  auto drawn = [&](int column) {
    rec.Clear();
    m_grid.DrawCell(0, column, cell, &dc);
    std::vector<win::DrawRecord> texts;
    for (const win::DrawRecord& r : rec.Find("DrawText"))
      if (!(r.flags & DT_CALCRECT)) texts.push_back(r);
    EXPECT_EQ(texts.size(), 1u) << column;
    return texts.empty() ? win::DrawRecord{} : texts[0];
  };
  const int width = dc.GetTextExtent("123").cx;
  for (int column : {6, 10}) {
    const win::DrawRecord r = drawn(column);
    EXPECT_EQ(r.rc, CRect(99 - width, 1, 99, 19)) << column;
    EXPECT_EQ(r.bkMode, OPAQUE) << column;
  }
  // Any other column draws across its cell, transparent.
  const win::DrawRecord plain = drawn(5);
  EXPECT_EQ(plain.rc, CRect(1, 1, 99, 19));
  EXPECT_EQ(plain.bkMode, TRANSPARENT);
  // A changed cell gets its frame; a row beyond the rows draws nothing.
  rec.Clear();
  m_grid.DrawCell(0, 6, cell, &dc);
  EXPECT_FALSE(rec.Find("FrameRect").empty());
  rec.Clear();
  m_grid.DrawCell(1, 6, cell, &dc);
  EXPECT_TRUE(rec.Records().empty());
}

TEST_F(SpreadGridTest, PrintingPaintsIntoTheGivenDC) {
  m_grid.ResetColumnScroll();
  Columns({60, 60, 60});
  m_grid.RecalcLayout();
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 600, 300));
  EXPECT_EQ(m_grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0), 1);
  // The background and the header band went into that DC (rows need the board's frame).
  std::vector<CRect> fills;
  for (const win::DrawRecord& r : rec.Find("FillSolidRect")) fills.push_back(r.rc);
  EXPECT_EQ(fills, (std::vector<CRect>{CRect(0, 0, 600, 300),
                                       CRect(0, 0, 600, m_grid.GetHeaderHeight())}));
  // Each column's title under the header band (one text per column).
  std::vector<SpreadColumnDef> defs(3);
  defs[0].titleID = 43411;
  defs[1].titleID = 43412;
  defs[2].titleID = 43416;
  m_grid.SetColumnDefs(defs);
  rec.Clear();
  EXPECT_EQ(m_grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0), 1);
  std::vector<std::string> titles;
  for (const win::DrawRecord& r : rec.Find("DrawText"))
    if (!(r.flags & DT_CALCRECT)) titles.push_back(r.text);
  EXPECT_EQ(titles, (std::vector<std::string>{win::LoadStringText(43411), win::LoadStringText(43412),
                                              win::LoadStringText(43416)}));
  EXPECT_EQ(m_grid.SendMessage(WM_PRINT, 0, 0), 0);
}

// The hovered header cell is filled only while the sort mark is on; the first reset turns it off.
TEST_F(SpreadGridTest, TheHoveredHeaderCellIsMarkedOnlyBeforeTheFirstReset) {
  Columns({60, 60, 60});
  m_grid.SetColumnDefs(std::vector<SpreadColumnDef>(3));
  m_grid.RecalcLayout();
  const CRect second = ColumnRect(1);
  m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.left + 5, second.top + 3));
  ASSERT_EQ(m_grid.GetHoverColumn(), 1);
  auto filled = [&] {
    win::CDrawRecorder rec;
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, 600, 300));
    m_grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    for (const win::DrawRecord& r : rec.Find("FillSolidRect"))
      if (r.rc == second) return true;
    return false;
  };
  EXPECT_TRUE(filled()) << "the sort mark is on before the first reset";
  m_grid.ResetColumnScroll();
  m_grid.RecalcLayout();
  m_grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.left + 5, second.top + 3));
  EXPECT_FALSE(filled());
}

TEST_F(SpreadGridTest, AGroupPastTheRightEdgeIsNotWidened) {
  m_grid.ResetColumnScroll();
  m_grid.SetHeaderLines(2);
  SpreadColumnDef combo;
  combo.kind = SpreadColumnDef::kWindow;
  combo.minWidth = 160;
  combo.columns = {1, 2};
  m_grid.SetHeaderGroups({combo});
  // The group's columns reach past the 600 pixels: no widening, the minimum from its left.
  Columns({500, 60, 60});
  m_grid.RecalcLayout();
  EXPECT_EQ(ColumnRect(1).left, 500);
  EXPECT_EQ(ColumnRect(1).right, 560);
  EXPECT_EQ(m_grid.GetHeaderGroups()[0].rect.left, 500);
  EXPECT_EQ(m_grid.GetHeaderGroups()[0].rect.Width(), 160);
  // A group without a visible column has no rectangle.
  Columns({700, 60, 60});
  m_grid.RecalcLayout();
  EXPECT_TRUE(m_grid.GetHeaderGroups()[0].rect.IsRectEmpty());
}

// The order of a double-clicked spread on the simulated market: the legs' keys from the board's
// pool, a call sold and a put bought, each at the price it would meet at once.
class SpreadOrderMarketTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(PrepareSimMarket(), m_engineWnd.GetSafeHwnd()));
    for (const char* id : {kCall1, kCall2, kPut2}) ASSERT_TRUE(m_pool.AddPoolStockKey(id, 0, 1, 0));
    m_grid.SetStockPool(&m_pool);
  }
  void TearDown() override {
    m_pool.ClearPoolStockKey();
    StopSimEngine();
  }
  static SpreadRow Row(const char* a, const char* b) {
    SpreadRow row;
    row.legs = {a, b, "22400", "22500"};
    return row;
  }
  // A quote field of a leg as a price.
  double Price(const char* id, int field) {
    CStockKey* key = m_pool.GetPoolStockKey(id);
    EXPECT_NE(key, nullptr);
    EXPECT_NE(key->GetField(field), FIELD_NO_VALUE) << id << " " << field;
    return key->GetField(field) / std::pow(10.0, key->GetDecimalPt());
  }

  static constexpr char kCall1[] = "TXO22400A7.TF";
  static constexpr char kCall2[] = "TXO22500A7.TF";
  static constexpr char kPut2[] = "TXO22500M7.TF";
  CRecordingWnd m_engineWnd{"engine"};
  CStockkeyPoolMgr m_pool;
  COptionSpreadGridWnd m_grid;
};

TEST_F(SpreadOrderMarketTest, TheLegsOfTheRowUnderTheMouseMakeTheOrder) {
  SpreadRow three = Row(kCall1, kCall2);
  three.legs.pop_back();
  SpreadRow unknown = Row(kCall1, "TXO99900A7.TF");
  m_grid.SetRows({Row(kCall1, kCall2), Row(kCall1, kPut2), three, unknown});

  COrder calls;
  ASSERT_TRUE(m_grid.BuildSpreadOrder(0, calls));
  EXPECT_EQ(calls.m_nDealType, DEAL_OPT_SPREAD);
  EXPECT_EQ(calls.m_strSymbol, kCall1);
  EXPECT_EQ(calls.m_strLeg2Symbol, kCall2);
  EXPECT_EQ(calls.m_nLeg1Side, 'S');
  EXPECT_EQ(calls.m_nLeg2Side, 'S');
  EXPECT_EQ(calls.m_nSide, 'S');
  EXPECT_EQ(calls.m_nVolume, 1);
  // Both sold: each at its best bid, summed.
  EXPECT_NEAR(calls.m_dPrice, Price(kCall1, FIELD_BEST_BID) + Price(kCall2, FIELD_BEST_BID), 1e-9);

  // Scrolled by one row, the first shown row is the call and put spread: the put bought at its
  // ask, less the call sold at its bid.
  m_grid.SetFirstRow(1);
  COrder mixed;
  ASSERT_TRUE(m_grid.BuildSpreadOrder(0, mixed));
  EXPECT_EQ(mixed.m_strLeg2Symbol, kPut2);
  EXPECT_EQ(mixed.m_nLeg1Side, 'S');
  EXPECT_EQ(mixed.m_nLeg2Side, 'B');
  EXPECT_NEAR(mixed.m_dPrice, Price(kPut2, FIELD_BEST_ASK) - Price(kCall1, FIELD_BEST_BID), 1e-9);

  // Fewer than four legs, a leg the pool does not hold, no row: no order.
  COrder none;
  EXPECT_FALSE(m_grid.BuildSpreadOrder(1, none));
  EXPECT_FALSE(m_grid.BuildSpreadOrder(2, none));
  EXPECT_FALSE(m_grid.BuildSpreadOrder(3, none));
  m_grid.SetStockPool(nullptr);
  m_grid.SetFirstRow(0);
  EXPECT_FALSE(m_grid.BuildSpreadOrder(0, none));
}

}  // namespace
