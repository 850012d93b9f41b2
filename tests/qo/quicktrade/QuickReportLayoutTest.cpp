// The quick report pane's grids by display mode: which grid and market a mode shows, the
// columns a mode orders and shows on a grid of the market's table, and the trimming of numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/base/CtrlLayout.h"
#include "qo/quicktrade/QuickQuerySource.h"
#include "qo/quicktrade/QuickReportLayout.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/Controls.h"
#include "win/Module.h"
#include "win/WinApp.h"

namespace quick_report_layout_test {

// Checks the pane's layout at three levels: the functions that map a display mode to its grid and
// market, the column plans and item kinds applied to a real report grid, and CQuickReportLayout
// working over a host double. The fixtures load the resources and create a parent window before a
// grid is made, and on the way out destroy the grids first and unload the resources last. The
// layout objects keep only their mode as far as the tests see; the grids, placeholders, control
// rows and current market belong to the host, so two layout objects over one host continue each
// other's work.
TEST(QuickReportModes, EachModeShowsOneGridOfOneMarketAndUnknownModesLayOutAsZero) {
  struct Case {
    int mode;
    int laidOut;
    int paired;
    int market;
    bool orders, matches;
  };
  // Pairing works both ways: 0 gives 2 and 2 gives 0, 1 gives 16 and 16 gives 1. An unknown mode
  // such as 13 is laid out as 0 but is paired with itself, has market -1 and counts as neither an
  // order nor a match mode.
  const Case cases[] = {
      {0, 0, 2, kAdapterStock, true, false},
      {2, 2, 0, kAdapterStock, true, false},
      {1, 1, 16, kAdapterStock, false, true},
      {16, 16, 1, kAdapterStock, false, true},
      {11, 11, 15, kAdapterFutOpt, true, false},
      {18, 18, 12, kAdapterFutOpt, false, true},
      {14, 14, 9, kAdapterHK, true, false},
      {17, 17, 10, kAdapterHK, false, true},
      {13, 0, 13, -1, false, false},
      {-1, 0, -1, -1, false, false},
      {19, 0, 19, -1, false, false},
      {5, 0, 5, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(GetQuickLayoutMode(c.mode), c.laidOut);
    EXPECT_EQ(GetQuickPairedMode(c.mode), c.paired);
    EXPECT_EQ(GetQuickModeMarket(c.mode), c.market);
    EXPECT_EQ(IsQuickOrderGridMode(c.mode), c.orders);
    EXPECT_EQ(IsQuickMatchGridMode(c.mode), c.matches);
  }
}

class QuickReportLayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside Load would only return from Load; the wrapper makes it end SetUp too.
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(parent.CreateTop(0, 0, 900, 300));
  }
  void TearDown() override {
    grid.DestroyWindow();
    parent.DestroyWindow();
    resources.Unload();
  }
  // Has to run before ApplyQuickColumns, which arranges columns that already exist. Its own
  // assertions only return from here, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
  void Build(int market, BOOL match) {
    ASSERT_EQ(
        grid.CreateReport(&parent, 6947, CRect(0, 0, 880, 280), 16, 16, 76, WS_CHILD | WS_VISIBLE),
        1);
    const auto columns = GetQuickQueryColumns(market, match);
    ASSERT_TRUE(BuildReportColumns(&grid, columns.data(), static_cast<int>(columns.size())));
  }
  // The item indexes of the visible columns, left to right.
  std::vector<int> Visible() {
    // A column keeps its item index when it is moved, so one list checks both which columns show
    // and in what order.
    std::vector<int> out;
    CXTPReportColumns* columns = grid.GetColumns();
    for (int i = 0; i < columns->GetCount(); ++i)
      if (columns->GetAt(i)->IsVisible()) out.push_back(columns->GetAt(i)->GetItemIndex());
    return out;
  }

  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CRecordingWnd parent{"pane"};
  CQotReportCtrl grid;
};

// The plans are applied in turn to the same grid, so each has to undo the one before. Mode 2
// brings in items 1, 16 and 0, and the last plan must hide them again. The simulation flag takes
// item 6 out of the plain columns, which leaves 10 of 11.
TEST_F(QuickReportLayoutTest, StockOrderModesShowTheirColumnsInOrderAndASimulationHidesOne) {
  ASSERT_NO_FATAL_FAILURE(Build(kAdapterStock, FALSE));
  ApplyQuickColumns(&grid, kAdapterStock, GetQuickColumnPlan(kAdapterStock, 0), FALSE);
  EXPECT_EQ(Visible(), (std::vector<int>{2, 3, 5, 6, 4, 12, 8, 7, 10, 14, 13}));
  ApplyQuickColumns(&grid, kAdapterStock, GetQuickColumnPlan(kAdapterStock, 2), FALSE);
  EXPECT_EQ(Visible(), (std::vector<int>{2, 3, 1, 5, 6, 4, 12, 8, 7, 10, 14, 16, 13, 0}));
  // A mode the market does not list gets its plain order columns.
  ApplyQuickColumns(&grid, kAdapterStock, GetQuickColumnPlan(kAdapterStock, 11), TRUE);
  EXPECT_EQ(Visible(), (std::vector<int>{2, 3, 5, 4, 12, 8, 7, 10, 14, 13}));
}

// Mode 1 shows six columns, and five in a simulation, where item 4 drops out. Mode 16 also shows
// 0, 1 and 8, but still not 4 in a simulation, which makes eight.
TEST_F(QuickReportLayoutTest, StockMatchModesShowByTheTableOrAllAndNeverColumnFourInASimulation) {
  ASSERT_NO_FATAL_FAILURE(Build(kAdapterStock, TRUE));
  ApplyQuickColumns(&grid, kAdapterStock, GetQuickColumnPlan(kAdapterStock, 1), FALSE);
  EXPECT_EQ(Visible(), (std::vector<int>{7, 3, 4, 2, 6, 5})) << "0, 1 and 8 hidden by the table";
  ApplyQuickColumns(&grid, kAdapterStock, GetQuickColumnPlan(kAdapterStock, 1), TRUE);
  EXPECT_EQ(Visible(), (std::vector<int>{7, 3, 2, 6, 5}));
  ApplyQuickColumns(&grid, kAdapterStock, GetQuickColumnPlan(kAdapterStock, 16), TRUE);
  EXPECT_EQ(Visible(), (std::vector<int>{7, 3, 1, 2, 6, 5, 8, 0}));
}

// A number item whose trim flag a test can read.
class CProbeNumber : public CQuickRecordItemNumber {
 public:
  CProbeNumber() : CQuickRecordItemNumber(0, FALSE) {}
  bool Trims() const { return m_bTrimZeros != 0; }
};

// The flags change on items already in the grid, so a mode switch needs no new records: items 7
// and 11 trim in mode 0 and stop trimming in mode 2, while item 8 does not trim in mode 0.
TEST_F(QuickReportLayoutTest, SwitchingModeZeroAndTwoTurnsTheTrimOfThePriceItemsOffAndOn) {
  ASSERT_NO_FATAL_FAILURE(Build(kAdapterStock, FALSE));
  auto* record = new CXTPReportRecord();
  std::vector<CProbeNumber*> probes;
  // Twelve items, numbered 0 to 11, because item 11 is the highest one checked.
  for (int i = 0; i < 12; ++i) {
    auto* probe = new CProbeNumber();
    probes.push_back(probe);
    // The record takes the item over. The pointers in probes are only for looking and stay good
    // while the grid holds the record.
    record->AddItem(probe);
  }
  grid.AddRecord(record);
  ApplyQuickItemKinds(&grid, GetQuickItemKinds(kAdapterStock, 0));
  EXPECT_TRUE(probes[7]->Trims());
  EXPECT_TRUE(probes[11]->Trims());
  EXPECT_FALSE(probes[8]->Trims());
  ApplyQuickItemKinds(&grid, GetQuickItemKinds(kAdapterStock, 2));
  EXPECT_FALSE(probes[7]->Trims());
  EXPECT_FALSE(probes[11]->Trims());
  // A record shorter than the listed items keeps its items.
  auto* shortRecord = new CXTPReportRecord();
  auto* lone = new CProbeNumber();
  shortRecord->AddItem(lone);
  grid.AddRecord(shortRecord);
  // Runs over both records: the long one has an item 9, which now trims, while the short one has
  // only item 0 and stays as it was.
  ApplyQuickItemKinds(&grid, GetQuickItemKinds(kAdapterHK, 9));
  EXPECT_FALSE(lone->Trims());
  EXPECT_TRUE(probes[9]->Trims());
}

// ---- The layout objects over a pane double ----

class CLayoutHostDouble : public IQuickReportLayoutHost {
 public:
  // Declared first, so the parent window object outlives the controls, placeholders and grids
  // declared after it.
  CRecordingWnd dialog{"pane"};
  CStatic controls[11];
  CStatic places[2];
  // Index 0 is the order grid and 1 the match grid, as in places. Neither has a window until a
  // layout object makes one.
  CQotReportCtrl grids[2];
  CCtrlLayout rows;
  int market = 0;
  std::vector<int> pairs;  // markets the source pairs were made for
  int anchors = 0;
  BOOL simulated = FALSE;

  // The pane's controls at the top, the placeholders of the mode's family shown.
  void Create(int nMode) {
    // Must have as many ids as there are controls. At 60 pixels apart the last one runs from 600
    // to 650, within the 800 pixel dialog.
    static const int ids[] = {650, 1178, 1179, 1180, 651, 1290, 6677, 742, 740, 652, 745};
    for (int i = 0; i < 11; ++i)
      controls[i].Create("x", WS_CHILD | WS_VISIBLE, CRect(i * 60, 2, i * 60 + 50, 22), &dialog,
                         ids[i]);
    // Created hidden; it serves for its rectangle, which GetBandRect is expected to return.
    band.Create("", WS_CHILD, CRect(0, 0, 800, 24), &dialog, kQuickBandId);
    const bool matches = IsQuickMatchGridMode(nMode);
    // Visibility decides what Init builds: a grid is made only over a placeholder that is shown.
    // For mode 1 this one is hidden and the match placeholder is visible.
    places[0].Create("", WS_CHILD | (matches ? 0 : WS_VISIBLE), CRect(0, 24, 800, 200), &dialog,
                     kQuickOrderGridId);
    places[1].Create("", WS_CHILD | (matches ? WS_VISIBLE : 0), CRect(0, 24, 800, 200), &dialog,
                     kQuickMatchGridId);
  }
  CWnd* GetLayoutDialog() override { return &dialog; }
  // Stays 0 even in the tests that lay out mode 1 or 2; there the mode comes from the one given to
  // CQuickReportLayout.
  int GetDisplayMode() override { return 0; }
  int GetLayoutMarket() override { return market; }
  void SetLayoutMarket(int n) override { market = n; }
  CQotReportCtrl* GetLayoutGrid(BOOL bMatch) override { return &grids[bMatch ? 1 : 0]; }
  CWnd* GetGridPlaceholder(BOOL bMatch) override { return &places[bMatch ? 1 : 0]; }
  CCtrlLayout& GetControlRows() override { return rows; }
  // Nothing to empty, since the tests over this host add no records to its grids.
  void ClearGrid(CQotReportCtrl*) override {}
  void MakeSourcePair(int n) override { pairs.push_back(n); }
  void AnchorBand() override { ++anchors; }
  BOOL IsSimulated() override { return simulated; }
  CStatic band;
};

class QuickReportLayoutObjectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(host.dialog.CreateTop(0, 0, 800, 300));
  }
  void TearDown() override {
    for (auto& g : host.grids) g.DestroyWindow();
    host.dialog.DestroyWindow();
    resources.Unload();
  }
  // Looks at the control's own WS_VISIBLE style, because IsWindowVisible would also depend on the
  // parent being shown. An id without a window counts as hidden.
  BOOL Shown(int id) {
    CWnd* w = host.dialog.GetDlgItem(id);
    return w && (w->GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
  }
  CResourceLibrary resources;
  CWinApp app{"QOZ"};
  CLayoutHostDouble host;
};

TEST_F(QuickReportLayoutObjectTest, AMatchModeShowsOnlyItsGridAndTheOrderGridComesWithAnOrderMode) {
  host.Create(1);
  CQuickReportLayout matches(&host, 1);
  matches.BuildRows();
  ASSERT_EQ(host.rows.GetCount(), 2);
  EXPECT_EQ(host.rows.GetRow(0)->GetItems().size(), 11u);
  matches.Init();
  // The order grid's placeholder is hidden: no order grid yet.
  EXPECT_FALSE(host.grids[0].GetSafeHwnd());
  ASSERT_TRUE(host.grids[1].GetSafeHwnd());
  // The grid carries the placeholder's id, so code that looks the control up by id now reaches the
  // grid.
  EXPECT_EQ(host.grids[1].GetDlgCtrlID(), kQuickMatchGridId);
  // The selection menu and the cancel button are for the order modes; the market buttons stay
  // hidden; the starting market is 0 and its pair is made.
  for (int id : {742, 740, 1178, 1179, 1180, 650, 651}) EXPECT_FALSE(Shown(id)) << id;
  for (int id : {1290, 6677, 652, 745}) EXPECT_TRUE(Shown(id)) << id;
  // Hidden and disabled are separate states, and this button has to be in both.
  EXPECT_FALSE(host.dialog.GetDlgItem(1180)->IsWindowEnabled());
  EXPECT_EQ(host.market, 0);
  EXPECT_EQ(host.pairs, std::vector<int>{0});
  EXPECT_EQ(host.anchors, 1);
  std::string caption;
  host.dialog.GetDlgItem(650)->GetWindowText(caption);
  // Compared with the loaded resource text, so the test does not depend on the wording.
  EXPECT_EQ(caption, win::LoadStringText(51041));

  // An order mode's relayout shows the order grid's placeholder; the next one finds it shown and
  // makes the grid over it.
  CQuickReportLayout orders(&host, 0);
  // This second layout object gets no BuildRows of its own: the rows live in the host and were
  // filled through the first one.
  orders.Relayout();
  EXPECT_TRUE(Shown(kQuickOrderGridId));
  EXPECT_TRUE(Shown(742));
  EXPECT_FALSE(Shown(kQuickMatchGridId));
  orders.Relayout();
  ASSERT_TRUE(host.grids[0].GetSafeHwnd());
  // Same window object, not just the same id: the lookup no longer finds the placeholder.
  EXPECT_EQ(host.dialog.GetDlgItem(kQuickOrderGridId), &host.grids[0]);
}

TEST_F(QuickReportLayoutObjectTest, PlacingSpreadsTheBandRowAndGivesTheRestToTheModesGrid) {
  host.Create(0);
  CQuickReportLayout layout(&host, 0);
  layout.BuildRows();
  layout.Init();
  ASSERT_TRUE(host.grids[0].GetSafeHwnd());
  // The controls were created across 650 pixels, so 2000 leaves room to spare and 120 is far too
  // narrow. At both widths box 1290 has to stay between 10 and 212 pixels wide.
  for (int width : {2000, 120}) {
    SCOPED_TRACE(width);
    const CRect rest = layout.PlaceGrids(CRect(0, 0, width, 300));
    // An empty remainder means the grid took everything below the band row.
    EXPECT_TRUE(rest.IsRectEmpty());
    CRect box;
    host.dialog.GetDlgItem(1290)->GetWindowRect(&box);
    EXPECT_GE(box.Width(), 10);
    EXPECT_LE(box.Width(), 212);
    CRect grid;
    host.grids[0].GetWindowRect(&grid);
    // GetWindowRect gives screen coordinates; they must be converted before the edges are compared
    // with the 300 pixel area passed in.
    host.dialog.ScreenToClient(&grid);
    EXPECT_GT(grid.top, 0);
    EXPECT_EQ(grid.bottom, 300);
    EXPECT_EQ(grid.Width(), width);
  }
  // The band's rectangle is still the one it was created with, whatever widths were laid out
  // above.
  EXPECT_EQ(layout.GetBandRect(), CRect(0, 0, 800, 24));
}

TEST_F(QuickReportLayoutObjectTest, TheDispatchersPickTheMarketsOperationsAndTheModesVariant) {
  host.Create(2);
  CQuickReportLayout layout(&host, 2);
  layout.BuildRows();
  layout.Init();
  const auto columns = GetQuickQueryColumns(kAdapterStock, FALSE);
  // ApplyColumns only arranges existing columns, so the test builds the stock order table on the
  // grid that Init made.
  ASSERT_TRUE(BuildReportColumns(&host.grids[0], columns.data(), static_cast<int>(columns.size())));
  layout.ApplyColumns();
  int visible = 0;
  for (int i = 0; i < host.grids[0].GetColumns()->GetCount(); ++i)
    visible += host.grids[0].GetColumns()->GetAt(i)->IsVisible() ? 1 : 0;
  // The same 14 columns that the mode 2 plan shows in the column tests above.
  EXPECT_EQ(visible, 14);
  // A copy keeps its mode; a market without columns of that grid leaves it.
  CQuickReportLayout copy = layout;
  EXPECT_EQ(copy.GetMode(), 2);
  CQuickReportLayout other(&host, 0);
  // Exchanges the modes 2 and 0. The ApplyColumns below then runs on the object that began as the
  // mode 2 copy, and the visible columns drop from 14 to the 11 of mode 0, so the mode used is the
  // swapped one.
  copy.swap(other);
  EXPECT_EQ(copy.GetMode(), 0);
  EXPECT_EQ(other.GetMode(), 2);
  host.market = 0;
  copy.ApplyColumns();
  visible = 0;
  for (int i = 0; i < host.grids[0].GetColumns()->GetCount(); ++i)
    visible += host.grids[0].GetColumns()->GetAt(i)->IsVisible() ? 1 : 0;
  EXPECT_EQ(visible, 11);
}

}  // namespace quick_report_layout_test
