// The quick report pane's grids by display mode: which grid and market a mode shows, the
// columns a mode orders and shows on a grid of the market's table, and the trimming of numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/quicktrade/QuickQuerySource.h"
#include "qo/quicktrade/QuickReportLayout.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/WinApp.h"

namespace quick_report_layout_test {

TEST(QuickReportModes, EachModeShowsOneGridOfOneMarketAndUnknownModesLayOutAsZero) {
  struct Case {
    int mode;
    int laidOut;
    int paired;
    int market;
    bool orders, matches;
  };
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
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(parent.CreateTop(0, 0, 900, 300));
  }
  void TearDown() override {
    grid.DestroyWindow();
    parent.DestroyWindow();
    resources.Unload();
  }
  void Build(int market, BOOL match) {
    ASSERT_EQ(
        grid.CreateReport(&parent, 6947, CRect(0, 0, 880, 280), 16, 16, 76, WS_CHILD | WS_VISIBLE),
        1);
    const auto columns = GetQuickQueryColumns(market, match);
    ASSERT_TRUE(BuildReportColumns(&grid, columns.data(), static_cast<int>(columns.size())));
  }
  // The item indexes of the visible columns, left to right.
  std::vector<int> Visible() {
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

TEST_F(QuickReportLayoutTest, SwitchingModeZeroAndTwoTurnsTheTrimOfThePriceItemsOffAndOn) {
  ASSERT_NO_FATAL_FAILURE(Build(kAdapterStock, FALSE));
  auto* record = new CXTPReportRecord();
  std::vector<CProbeNumber*> probes;
  for (int i = 0; i < 12; ++i) {
    auto* probe = new CProbeNumber();
    probes.push_back(probe);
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
  ApplyQuickItemKinds(&grid, GetQuickItemKinds(kAdapterHK, 9));
  EXPECT_FALSE(lone->Trims());
  EXPECT_TRUE(probes[9]->Trims());
}

}  // namespace quick_report_layout_test
