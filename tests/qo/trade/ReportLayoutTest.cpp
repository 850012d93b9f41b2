// The stored column layout of the account report windows: the key records, the segment text and
// its round trip through a grid, the view that keeps it, and the refresh steps of a layout.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/report/CustomReportHeader.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportLayout.h"
#include "qo/trade/ReportQueryData.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRecordItem.h"
#include "win/RuntimeClass.h"

namespace {

// ---- Key records ----

TEST(ReportQueryDataTest, EveryRecordNamesItsSegmentAndItsKeysInColumnOrder) {
  struct Case {
    CReportQueryData data;
    const char* name;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {CMatchSortData(), "CMatchSortDataTime", 13, "TIME", "SOURCE"},
      {CMatchQueryData(), "CMatchQueryData", 11, "NO", "SOURCE"},
      {CMatchTradeMergerData(), "CMatchTradeMergerData", 13, "NO", "SOURCE"},
      {CMatchArrangeByAuthNoData(), "CMatchArrangeByAuthNoData", 7, "NO", "RTPRICE"},
      {CMatchStatisticsByBSData(), "CMatchStatisticsByBSData", 6, "STOCK", "RTPRICE"},
      {CStoreQueryData(), "CStoreQueryData", 19, "ID", "EQUEL"},
      {CFinanceQueryPreData(), "CFinanceQueryPreData", 9, "ID", "PRICE"},
      {CFinanceDetailPreData(), "CFinanceDetailPreData", 10, "ID", "RTPRICE"},
      {CMatchFutOptQueryData(), "CMatchFutOptQueryData", 14, "TIME", "SOURCE"},
      {CFXOPTOICollectQueryData(), "CFXOPTOICollectQueryData", 10, "ASSORTMENT", "BALANCE"},
      {CFXOPTOIRealTimeQueryData(), "CFXOPTOIRealTimeQueryData", 7, "CONTRACT", "BALANCE"},
      {CFXOPTOIClassificationQueryData(), "CFXOPTOIClassificationQueryData", 13, "ASSORTMENT",
       "BALANCE"},
      {CFXOPTOffsetQueryData(), "CFXOPTOffsetQueryData", 8, "CONTRACT", "OFFSETPL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.data.m_strName, c.name);
    EXPECT_EQ(c.data.m_strEnd, std::string("/") + c.name);
    ASSERT_EQ(c.data.m_columnKeys.size(), c.count);
    EXPECT_EQ(c.data.m_columnKeys.front(), c.first);
    EXPECT_EQ(c.data.m_columnKeys.back(), c.last);
  }
  EXPECT_EQ(CFinanceQueryPreData().m_columnKeys[6], "PREPRESERVERATIO");
  EXPECT_EQ(CMatchFutOptQueryData().m_columnKeys[4], "EQUEL");
}

// ---- Segment text alone ----

class ReportLayoutTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(resources.Load()); }
  void TearDown() override { resources.Unload(); }
  CResourceLibrary resources;
};

TEST_F(ReportLayoutTextTest, FindTakesTheSegmentThroughItsEndAndReplaceMovesItToTheEnd) {
  const std::string a = "CFinanceQueryPreData,ID,1,/CFinanceQueryPreData;";
  const std::string b = "CStoreQueryData,ID,0,/CStoreQueryData;";
  const ReportLayoutSegment found =
      CReportLayout::FindLayoutSegment(b + a, "CFinanceQueryPreData", "/CFinanceQueryPreData");
  ASSERT_TRUE(found.Found());
  EXPECT_EQ(found.nPos, b.size());
  EXPECT_EQ(found.strText, a);
  EXPECT_FALSE(
      CReportLayout::FindLayoutSegment(b, "CFinanceQueryPreData", "/CFinanceQueryPreData").Found());
  EXPECT_FALSE(CReportLayout::FindLayoutSegment("CFinanceQueryPreData,ID,1", "CFinanceQueryPreData",
                                                "/CFinanceQueryPreData")
                   .Found())
      << "no end marker";

  const std::string a2 = "CFinanceQueryPreData,ID,0,/CFinanceQueryPreData;";
  EXPECT_EQ(
      CReportLayout::ReplaceLayoutSegment("", a2, "CFinanceQueryPreData", "/CFinanceQueryPreData"),
      a2);
  EXPECT_EQ(CReportLayout::ReplaceLayoutSegment(a + b, a2, "CFinanceQueryPreData",
                                                "/CFinanceQueryPreData"),
            b + a2)
      << "the old one goes, the other kind stays, the new one is last";
  EXPECT_EQ(
      CReportLayout::ReplaceLayoutSegment(b, a2, "CFinanceQueryPreData", "/CFinanceQueryPreData"),
      b + a2);
}

TEST_F(ReportLayoutTextTest, VisibilityMatchesWholeItemsOnlyAndKeepsMissingKeysShown) {
  const CFinanceQueryPreData data;
  const std::string marker = CReportLayout::GetLayoutSortMarker();
  ASSERT_FALSE(marker.empty());
  const std::string segment =
      "CFinanceQueryPreData,ID,1,TYPE,0,AMOUNT,1,BIDDATE,1,COLLATERAL,1,GUARANTEE,1,"
      "PREPRESERVERATIO,0,PRESERVERATIO,1,PRICE,0," +
      marker + ",0_,/CFinanceQueryPreData;";
  const ReportVisibility v =
      CReportLayout::ReadLayoutVisibility(segment, data.m_columnKeys, data.m_strName.size());
  EXPECT_EQ(v, (ReportVisibility{true, false, true, true, true, true, false, true, false}));

  // A segment without "TYPE" and "PRICE" leaves them shown; a garbled flag hides.
  const std::string partial = "CFinanceQueryPreData,ID,x,AMOUNT,0,/CFinanceQueryPreData;";
  const ReportVisibility p =
      CReportLayout::ReadLayoutVisibility(partial, data.m_columnKeys, data.m_strName.size());
  EXPECT_EQ(p, (ReportVisibility{false, true, false, true, true, true, true, true, true}));
  // A key at the very end has no flag after it: it keeps its default.
  EXPECT_EQ(CReportLayout::ReadLayoutVisibility("X,ID", {"ID"}, 1), (ReportVisibility{true}));
}

TEST_F(ReportLayoutTextTest, SortItemReadsBackOrResetsOnBadText) {
  const std::vector<std::string> keys = CFinanceQueryPreData().m_columnKeys;
  const std::string m = CReportLayout::GetLayoutSortMarker();
  struct Case {
    std::string segment;
    int item, direction;
  } cases[] = {
      {"N,ID,1," + m + ",1_AMOUNT,/N;", 2, 1},
      {"N,ID,1," + m + ",-1_PRICE,/N;", 8, -1},
      {"N,ID,1," + m + ",0_,/N;", -1, 0},
      {"N,ID,1," + m + ",1_NOSUCH,/N;", -1, 0},
      {"N,ID,1," + m + ",1AMOUNT,/N;", -1, 0},
      {"N,ID,1,/N;", -1, 0},
      {"N,ID,1," + m, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    const ReportLayoutSort sort = CReportLayout::ReadLayoutSort(c.segment, keys);
    EXPECT_EQ(sort.nItemIndex, c.item);
    EXPECT_EQ(sort.nDirection, c.direction);
  }
}

// ---- A layout over a grid in a view ----

// The view keeps the text as the registry value would.
class CLayoutView : public CWnd, public IReportFieldLayoutStore {
 public:
  BOOL LoadReportFieldLayout(std::string& text) override {
    text = stored;
    return !stored.empty();
  }
  void SaveReportFieldLayout(const std::string& text) override {
    stored = text;
    ++saves;
  }
  std::string stored;
  int saves = 0;
};

class CTestFinanceLayout : public CReportLayout {
 public:
  using CReportLayout::CReportLayout;
  void SaveLayout() override { SaveLayoutOf(CFinanceQueryPreData()); }
  std::string GetTitle() override { return "finance"; }
  void ApplyColors(ReportColorTablePtr) override {}
  COLORREF GetSummaryColor(int, ReportColorTablePtr, int) override { return 0; }
  std::vector<std::string> GetColumnKeys() override { return CFinanceQueryPreData().m_columnKeys; }
  bool SetupColumns() override {
    visibility = LoadLayoutVisibility(CFinanceQueryPreData());
    std::vector<ReportColumnDef> defs;
    for (int i = 0; i < 9; ++i)
      defs.push_back({RUNTIME_CLASS(CQotReportCol), i, 0, 40, -1, 1, 0, 0, 1, 1});
    if (!BuildReportColumns(&GetControl(), defs.data(), static_cast<int>(defs.size())))
      return false;
    for (int i = 0; i < 9; ++i)
      GetControl().GetColumns()->GetAt(i)->SetVisible(visibility[static_cast<std::size_t>(i)]);
    return true;
  }
  bool FillRows(COrderHelper*, CStockkeyPoolMgr*, ReportColorTablePtr) override {
    ++fills;
    if (failFill) return false;
    for (int r = 0; r < rowsToAdd; ++r) {
      auto* rec = new CXTPReportRecord;
      for (int i = 0; i < 9; ++i) rec->AddItem(new CXTPReportRecordItemText("1234567"));
      GetControl().AddRecord(rec);
    }
    return true;
  }
  ReportVisibility visibility;
  int fills = 0;
  int rowsToAdd = 3;
  bool failFill = false;
};

// A kind whose window sits in another view class: it never touches the text.
class CForeignLayout : public CTestFinanceLayout {
 public:
  using CTestFinanceLayout::CTestFinanceLayout;

 protected:
  bool IsOwningView(CWnd*) const override { return false; }
};

class ReportLayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 400),
                              nullptr, 0));
    ASSERT_TRUE(wnd.CreateChild(&view, 9705, 0, 0, 650, 380));
    ASSERT_EQ(
        grid.CreateReport(&wnd, 9706, CRect(0, 0, 600, 200), 16, 16, 0, WS_CHILD | WS_VISIBLE), 1);
    layout = std::make_shared<CTestFinanceLayout>(grid, fonts);
  }
  void TearDown() override {
    layout.reset();
    grid.DestroyWindow();
    wnd.DestroyWindow();
    view.DestroyWindow();
    resources.Unload();
  }
  std::string Segment() const {
    return CReportLayout::FindLayoutSegment(view.stored, "CFinanceQueryPreData",
                                            "/CFinanceQueryPreData")
        .strText;
  }

  CResourceLibrary resources;
  CLayoutView view;
  CRecordingWnd wnd{"report"};
  CAuthMatchReportCtrl grid;
  CReportFontSetting fonts;
  std::shared_ptr<CTestFinanceLayout> layout;
};

TEST_F(ReportLayoutTest, SetupInstallsAHeaderWithoutTheResetCycleAndAllColumnsShownByDefault) {
  ASSERT_TRUE(layout->SetupControl());
  auto* header = dynamic_cast<CCustomReportHeader*>(grid.GetReportHeader());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetSortCycleMode(), 0);
  EXPECT_EQ(layout->visibility, ReportVisibility(9, true)) << "no stored text";
  EXPECT_EQ(grid.GetColumns()->GetCount(), 9);

  CAuthMatchReportCtrl lone;  // no window
  CTestFinanceLayout orphan(lone, fonts);
  EXPECT_FALSE(orphan.SetupControl());
  EXPECT_FALSE(orphan.Refresh(nullptr, nullptr, nullptr, SB_BOTTOM, 0, true));
  orphan.SaveLayout();  // no view: nothing happens

  view.stored = "CFinanceQueryPreData,ID,0,/CFinanceQueryPreData;";
  CForeignLayout foreign(grid, fonts);
  ASSERT_TRUE(foreign.SetupControl());
  EXPECT_EQ(foreign.visibility, ReportVisibility(9, true)) << "another view's text is not read";
  foreign.SaveLayout();
  EXPECT_EQ(view.saves, 0);
  EXPECT_EQ(view.stored, "CFinanceQueryPreData,ID,0,/CFinanceQueryPreData;");
}

TEST_F(ReportLayoutTest, SavedTextRoundTripsVisibilityAndSortAndKeepsOtherKinds) {
  ASSERT_TRUE(layout->SetupControl());
  const std::string marker = CReportLayout::GetLayoutSortMarker();
  layout->SaveLayout();
  EXPECT_EQ(view.stored,
            "CFinanceQueryPreData,ID,1,TYPE,1,AMOUNT,1,BIDDATE,1,COLLATERAL,1,GUARANTEE,1,"
            "PREPRESERVERATIO,1,PRESERVERATIO,1,PRICE,1," +
                marker + ",0_,/CFinanceQueryPreData;")
      << "an empty text becomes the segment alone";

  // Another kind's segment in front stays; the finance one is replaced at the end.
  const std::string other = "CStoreQueryData,ID,0," + marker + ",0_,/CStoreQueryData;";
  view.stored = other + view.stored;
  grid.GetColumns()->GetAt(6)->SetVisible(FALSE);  // PREPRESERVERATIO
  grid.GetColumns()->SetSortColumn(grid.GetColumns()->Find(8), FALSE);
  layout->SaveLayout();
  ASSERT_EQ(view.stored.find(other), 0u);
  EXPECT_EQ(view.stored.find("CFinanceQueryPreData"), other.size());
  EXPECT_EQ(view.stored.find("CFinanceQueryPreData", other.size() + 1),
            view.stored.find("/CFinanceQueryPreData") + 1)
      << "one finance segment";
  EXPECT_NE(Segment().find(",PREPRESERVERATIO,0,PRESERVERATIO,1,"), std::string::npos);
  EXPECT_NE(Segment().find("," + marker + ",-1_PRICE,"), std::string::npos);

  // A fresh layout of the same view reads exactly that back.
  CAuthMatchReportCtrl grid2;
  ASSERT_EQ(grid2.CreateReport(&wnd, 9707, CRect(0, 0, 600, 200), 16, 16, 0, WS_CHILD), 1);
  CTestFinanceLayout again(grid2, fonts);
  ASSERT_TRUE(again.SetupControl());
  ReportVisibility want(9, true);
  want[6] = false;
  EXPECT_EQ(again.visibility, want);
  const ReportLayoutSort sort = CReportLayout::ReadLayoutSort(Segment(), again.GetColumnKeys());
  again.ApplyLayoutSort(sort.nItemIndex, sort.nDirection);
  CXTPReportColumn* sorted = grid2.GetColumns()->GetSortOrder()->GetAt(0);
  ASSERT_NE(sorted, nullptr);
  EXPECT_EQ(sorted->GetItemIndex(), 8);
  EXPECT_FALSE(sorted->IsSortedIncreasing());
  again.ApplyLayoutSort(-1, 0);
  EXPECT_EQ(grid2.GetColumns()->GetSortOrder()->GetCount(), 0) << "no sort resets the order";
  grid2.DestroyWindow();
}

TEST_F(ReportLayoutTest, RefreshFillsFitsAndScrollsByTheCode) {
  ASSERT_TRUE(layout->SetupControl());
  layout->rowsToAdd = 40;
  ASSERT_TRUE(layout->Refresh(nullptr, nullptr, nullptr, SB_BOTTOM, 0, true));
  EXPECT_EQ(grid.GetRows()->GetCount(), 40);
  EXPECT_EQ(grid.GetTopRowIndex(), grid.GetScrollLimit()) << "SB_BOTTOM";
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += grid.GetColumns()->GetAt(i)->GetWidth();
  EXPECT_EQ(sum, grid.GetControlClientRect().Width()) << "fitted to the client width";

  // A thumb position carries the row; without clearing, the rows add up.
  layout->rowsToAdd = 2;
  ASSERT_TRUE(layout->Refresh(nullptr, nullptr, nullptr, SB_THUMBPOSITION, 5, false));
  EXPECT_EQ(grid.GetRows()->GetCount(), 42);
  EXPECT_EQ(grid.GetTopRowIndex(), 5);
  ASSERT_TRUE(layout->Refresh(nullptr, nullptr, nullptr, SB_TOP, 0, true));
  EXPECT_EQ(grid.GetRows()->GetCount(), 2);

  layout->failFill = true;
  EXPECT_FALSE(layout->Refresh(nullptr, nullptr, nullptr, SB_BOTTOM, 0, false));
}

}  // namespace
