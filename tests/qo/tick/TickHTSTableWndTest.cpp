// The HTS table of the tick pane: only the notice outside system-page editing; the depth view of
// a hand-made quote (levels, totals, bars, the statistics of tick list 40); the tick table view
// on tick list 39 with its columns by symbol type.
#include "qo/tick/TickHTSTableWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "feed/Fields.h"
#include "qoUI/QOIconButton.h"
#include "support/TestAppHost.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::ChildWndFixture;

class CHtsEditApp : public CTestAppHost {
 public:
  BOOL IsEditSystemPage() const override { return m_bEdit; }
  BOOL m_bEdit = TRUE;
};

class TickHTSTableWndTest : public ChildWndFixture<CTickHTSTableWnd> {
 protected:
  void Create(int cx = 420, int cy = 300) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->OnActivate(TRUE);
  }
  // A quote of symbol type 6: five levels a side around a reference of 100.00.
  void SetDepthQuote(bool bQuantities) {
    m_pane.m_pKey = std::make_unique<CStockKey>("6001.TW", 6, 0);
    Key()->SetField(FIELD_REF_PRICE, 10000);
    Key()->SetField(FIELD_UPPER_LIMIT, 11000);
    Key()->SetField(FIELD_LOWER_LIMIT, 9000);
    for (int i = 0; i < 5; ++i) {
      Key()->SetField(397 + i, 9990 - 10 * i);
      Key()->SetField(407 + i, 10010 + 10 * i);
      if (bQuantities) {
        Key()->SetField(402 + i, 10 + i);
        Key()->SetField(412 + i, 20 + i);
      }
    }
    Key()->SetField(407, 11000);  // the best ask at the upper limit
    Key()->SetTickList(40, {47, 40, 41, 42, 43},
                       {32400, 100, 200, 50, 100, 32460, 120, 300, 80, 200});
  }

  CHtsEditApp m_app;
};

TEST_F(TickHTSTableWndTest, OutsideSystemPageEditingTheDepthViewShowsAsWell) {
  ASSERT_NE(CRuntimeClass::FromName("CTickHTSTableWnd"), nullptr);
  m_app.m_bEdit = FALSE;
  SetDepthQuote(true);
  ASSERT_NO_FATAL_FAILURE(Create());
  const auto texts = Texts(Paint());
  EXPECT_FALSE(Has(texts, win::LoadStringText(40144)));
  EXPECT_TRUE(Has(texts, "(60)"));
  EXPECT_TRUE(m_wnd->GetDepthButton()->IsWindowVisible());
  EXPECT_TRUE(m_wnd->GetTableButton()->IsWindowVisible());
}

TEST_F(TickHTSTableWndTest, DepthViewShowsLevelsTotalsAndStatistics) {
  SetDepthQuote(true);
  ASSERT_NO_FATAL_FAILURE(Create(420, 300));
  EXPECT_EQ(m_wnd->GetViewMode(), 0);
  EXPECT_TRUE(m_wnd->GetDepthButton()->IsWindowVisible());
  EXPECT_EQ(m_wnd->GetDepthButton()->GetCheck(), 1);
  const auto recs = Paint();
  const auto texts = Texts(recs);
  EXPECT_TRUE(Has(texts, "(60)"));   // 10 + 11 + 12 + 13 + 14
  EXPECT_TRUE(Has(texts, "(110)"));  // 20 + ... + 24
  EXPECT_TRUE(Has(texts, win::LoadStringText(39007)));
  EXPECT_TRUE(Has(texts, win::LoadStringText(40140)));
  EXPECT_TRUE(m_wnd->IsBarLayout());
  // The newest statistics record: 120 and 80 orders, 300 and 200 lots.
  for (const char* v : {"120", "300", "80", "200", "+40", "+100", "0.40", "0.40", "0"})
    EXPECT_TRUE(Has(texts, v)) << v;
  std::string limitText, belowText;
  Key()->GetFieldString(407, limitText);
  Key()->GetFieldString(397, belowText);
  bool upperLimit = false, below = false;
  for (const auto& r : recs) {
    if (r.op != "DrawText") continue;
    if (r.text == limitText && r.colour == Slot(347) && r.colour2 == Slot(31)) upperLimit = true;
    if (r.text == belowText && r.colour == Slot(29)) below = true;
  }
  EXPECT_TRUE(upperLimit);
  EXPECT_TRUE(below);
}

TEST_F(TickHTSTableWndTest, WithoutQuantitiesTheNarrowLayoutShowsEmptyTotals) {
  SetDepthQuote(false);
  ASSERT_NO_FATAL_FAILURE(Create(420, 300));
  const auto texts = Texts(Paint());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "(--)"), 2);
  EXPECT_FALSE(m_wnd->IsBarLayout());
}

TEST_F(TickHTSTableWndTest, ShortWindowDrawsOnlyTheRowsThatFit) {
  SetDepthQuote(true);
  ASSERT_NO_FATAL_FAILURE(Create(420, 80));
  const auto recs = Paint();
  CRect client;
  m_wnd->GetClientRect(&client);
  const auto texts = Texts(recs);
  EXPECT_FALSE(Has(texts, win::LoadStringText(40140)));
  for (const auto& r : recs)
    if (r.op == "DrawText") EXPECT_LE(r.rc.bottom, client.bottom + 1) << r.text;
}

// A value cell too narrow for its value takes the shortened value from the left, as every quote
// cell does; values with room stay right-aligned.
TEST_F(TickHTSTableWndTest, NarrowValueCellsAlignTheirValuesLeft) {
  SetDepthQuote(true);
  struct Cell {
    std::string text;
    bool right;
  };
  // The texts of the level rows (below the header row, above the title line).
  auto levelCells = [&](int cx) {
    m_wnd->MoveWindow(0, 0, cx, 300);
    const auto recs = Paint();
    std::vector<Cell> cells;
    const win::DrawRecord* header = nullptr;
    for (const auto& r : recs)
      if (r.op == "DrawText" && (!header || r.rc.top < header->rc.top)) header = &r;
    if (!header) return cells;
    const int h = header->rc.Height();
    for (const auto& r : recs)
      if (r.op == "DrawText" && r.rc.top > header->rc.top && r.rc.top < header->rc.top + 6 * h)
        cells.push_back({r.text, (r.flags & DT_RIGHT) != 0});
    return cells;
  };
  ASSERT_NO_FATAL_FAILURE(Create(420, 300));
  auto has = [](const std::vector<Cell>& cells, const std::string& text, bool right) {
    return std::any_of(cells.begin(), cells.end(),
                       [&](const Cell& c) { return c.text == text && c.right == right; });
  };
  const auto wide = levelCells(420);
  EXPECT_TRUE(has(wide, "10", true));
  EXPECT_FALSE(has(wide, "...", true) || has(wide, "...", false));
  const auto narrow = levelCells(70);
  EXPECT_TRUE(has(narrow, "10", true));
  EXPECT_TRUE(has(narrow, "...", false));
  EXPECT_FALSE(has(narrow, "...", true));
}

TEST_F(TickHTSTableWndTest, OtherSymbolTypesLeaveTheDepthAreaEmpty) {
  SetDepthQuote(true);
  m_pane.m_pKey = std::make_unique<CStockKey>("2330.TW", 1, 0);
  ASSERT_NO_FATAL_FAILURE(Create());
  EXPECT_TRUE(Texts(Paint()).empty());
  EXPECT_TRUE(m_wnd->GetDepthButton()->IsWindowVisible());
}

TEST_F(TickHTSTableWndTest, TableViewListsTicksWithValidTimesInTheTypesColumns) {
  m_pane.m_pKey = std::make_unique<CStockKey>("TYPE17.TW", 17, 0);
  Key()->SetTickList(39, {47, 49, 50, 99},
                     {32400, 1000, 1010,  0,    FIELD_NO_VALUE, 1001, 1011,  0,    0,    1002,
                      1012,  0,    90000, 1003, 1013,           0,    32460, 1004, 1014, 0});
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTSTableWnd::kTableButtonId, BN_CLICKED), 0);
  EXPECT_EQ(m_wnd->GetViewMode(), 1);
  EXPECT_EQ(m_wnd->GetTableButton()->GetCheck(), 1);
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 4}));
  EXPECT_GE(m_wnd->GetHeaderRect().top, CTickHTSTableWnd::kButtonBand);
  const auto texts = Texts(Paint());
  for (UINT title : {39003u, 39007u, 39008u, 39017u})
    EXPECT_TRUE(Has(texts, win::LoadStringText(title))) << title;
  EXPECT_FALSE(Has(texts, win::LoadStringText(39005)));
  // Printed, the order button goes with the two rows though they need no scroll bar.
  ASSERT_FALSE(m_wnd->NeedsScrollBar());
  ASSERT_TRUE(m_wnd->GetOrderButton()->IsWindowVisible());
  {
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 420, 300));
    m_wnd->FillBackground(&dc, 1);
    CRect button;
    m_wnd->GetOrderButton()->GetClientRect(&button);
    const auto& recs = rec.Records();
    EXPECT_TRUE(std::any_of(recs.begin(), recs.end(), [&](const win::DrawRecord& r) {
      return r.op == "FillSolidRect" && r.rc == button;
    }));
  }
  // Back to the depth view: the rows stay.
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTSTableWnd::kDepthButtonId, BN_CLICKED), 0);
  EXPECT_EQ(m_wnd->GetViewMode(), 0);
  EXPECT_EQ(m_wnd->GetRows().size(), 2u);
  EXPECT_FALSE(m_wnd->GetOrderButton()->IsWindowVisible());
}

// On a symbol whose trade list merges tick list 28, the table's rows stay list 39's alone.
TEST_F(TickHTSTableWndTest, TheTableViewLeavesTheTradeListsExtendedPriceTicksOut) {
  m_pane.m_pKey = std::make_unique<CStockKey>("TXO.TF", 16, 2);
  ASSERT_TRUE(CTickTSWnd::HasExPriceTicks(Key()));
  Key()->SetTickList(39, {47, 49, 50, 99}, {32400, 1000, 1010, 0, 32460, 1004, 1014, 0});
  Key()->SetTickList(28, {47, 48, 197, 198}, {32401, 200, 'P', 0, 32402, 201, 'D', 1});
  ASSERT_NO_FATAL_FAILURE(Create());
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTSTableWnd::kTableButtonId, BN_CLICKED), 0);
  EXPECT_EQ(m_wnd->GetRows(), (std::vector<int>{0, 1}));
}

// The inspector's tick moves the table to its row; the rows are drawn only while the table view
// is on screen, and a tick that is no row (its time invalid) changes nothing.
TEST_F(TickHTSTableWndTest, ScrollToTickDrawsTheTableOnlyInItsView) {
  m_pane.m_pKey = std::make_unique<CStockKey>("TYPE17.TW", 17, 0);
  std::vector<int> values;
  for (int i = 0; i < 60; ++i) {
    const int time = i == 30 ? 0 : 32400 + i;
    values.insert(values.end(), {time, 1000 + i, 1010 + i, 0});
  }
  Key()->SetTickList(39, {47, 49, 50, 99}, values);
  ASSERT_NO_FATAL_FAILURE(Create(420, 160));
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTSTableWnd::kTableButtonId, BN_CLICKED), 0);
  ASSERT_EQ(m_wnd->GetRows().size(), 59u);
  ASSERT_GT(m_wnd->GetScrollState().nMax + 1, static_cast<int>(m_wnd->GetScrollState().nPage));
  auto scrollTo = [&](int tick) {
    win::CDrawRecorder rec;
    rec.Listen(&m_wnd->GetSurface());
    m_wnd->ScrollToTick(tick);
    rec.StopListening();
    return Texts(rec.Records());
  };
  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTSTableWnd::kDepthButtonId, BN_CLICKED), 0);
  const int before = m_wnd->GetScrollState().nPos;
  EXPECT_TRUE(scrollTo(5).empty()) << "no table rows over the depth view";
  const int moved = m_wnd->GetScrollState().nPos;
  EXPECT_NE(moved, before);
  EXPECT_TRUE(scrollTo(30).empty());
  EXPECT_EQ(m_wnd->GetScrollState().nPos, moved) << "tick 30 has no valid time";

  m_wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickHTSTableWnd::kTableButtonId, BN_CLICKED), 0);
  const int shown = m_wnd->GetScrollState().nPos;
  const int target = shown == 0 ? 40 : 2;
  EXPECT_FALSE(scrollTo(target).empty()) << "the table view draws its rows at once";
  EXPECT_NE(m_wnd->GetScrollState().nPos, shown);
}

}  // namespace
