// The report windows' shared helpers: header codes, tag stripping, page texts, the colour set
// handed to rows and cells, and the column menu of a grid (plain and tree headers).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qo/report/QotReportCol.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TreeReportHeader.h"
#include "qo/trade/AuthMatchReportCtrl.h"
#include "qo/trade/AuthMatchReportRec.h"
#include "qo/trade/ReportColorTable.h"
#include "qo/trade/ReportFontSetting.h"
#include "qo/trade/ReportWndHelper.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecord.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

TEST(ReportWndHelperTextTest, HeaderCodesTagsAndPageTexts) {
  struct Kind {
    const char* text;
    int code;
  } kinds[] = {{"F022", 1}, {"F030", 2}, {"F031", 3}, {"F040", 4},
               {"Q011", 5}, {"F023", 0}, {"", 0},     {"f022", 0}};
  for (const Kind& k : kinds) EXPECT_EQ(GetTDFHeaderKind(k.text), k.code) << k.text;

  EXPECT_EQ(StripTagText("<b>1</b>"), "1");
  EXPECT_EQ(StripTagText("<x>12"), "12");
  EXPECT_EQ(StripTagText("7"), "7") << "no markup";
  EXPECT_EQ(StripTagText("3<br>"), "") << "everything through the first > goes";

  struct Page {
    int pos, page, max;
    const char* want;
  } pages[] = {{0, 0, 25, "1/1"}, {0, 10, 25, "1/3"}, {10, 10, 25, "2/3"},
               {15, 10, 25, "3/3"}, {0, 10, 9, "1/1"}};
  for (const Page& p : pages)
    EXPECT_EQ(FormatPageText(p.pos, p.page, p.max), p.want) << p.pos << " " << p.page;
}

class CPaletteRow : public CAuthMatchReportRec {
 public:
  explicit CPaletteRow(ReportColorTablePtr table) : CAuthMatchReportRec(COrder(), nullptr, table) {
    AddItem(new CAuthMatchReportRecordItemText("a"));
    AddItem(new CXTPReportRecordItemText("plain"));
  }
  COLORREF GetItemBackColor(CXTPReportRecordItem*, COLORREF clr) override { return clr; }
  COLORREF GetItemTextColor(CXTPReportRecordItem*, CXTPReportRow*, COLORREF clr) override {
    return clr;
  }
  COLORREF GetRowBackColor(bool) override { return 0; }
};

class ReportWndHelperTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(wnd.CreateTop(0, 0, 500, 300));
    ASSERT_EQ(grid.CreateReport(&wnd, 9706, CRect(0, 0, 400, 200), 16, 16, 0,
                                WS_CHILD | WS_VISIBLE),
              1);
    ReportColumnDef cols[4];
    for (int i = 0; i < 4; ++i)
      cols[i] = {RUNTIME_CLASS(CQotReportCol), i, 0, 40, -1, 1, 0, 0, 1, 1};
    ASSERT_TRUE(BuildReportColumns(&grid, cols, 4));
    for (int i = 0; i < 4; ++i) grid.GetColumns()->GetAt(i)->SetCaption("C" + std::to_string(i));
    std::copy(cols, cols + 4, columns);
  }
  void TearDown() override {
    grid.DestroyWindow();
    wnd.DestroyWindow();
    resources.Unload();
  }
  bool Visible(int i) { return grid.GetColumns()->GetAt(i)->IsVisible() != FALSE; }

  CResourceLibrary resources;
  CRecordingWnd wnd{"report"};
  CAuthMatchReportCtrl grid;
  CReportWndHelper helper;
  ReportColumnDef columns[4];
};

TEST_F(ReportWndHelperTest, TheColumnMenuTogglesListedColumnsAndReportsAChange) {
  win::CModalScript script;
  const std::set<int> leftOut{3};
  LRESULT result = -1;
  grid.GetColumns()->GetAt(1)->SetVisible(FALSE);

  script.Push(499);  // one listed column hidden: show them all
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(Visible(0) && Visible(1) && Visible(2));
  ASSERT_EQ(script.Requests().size(), 1u);
  const std::vector<win::ModalMenuItem>& items = script.Requests()[0].items;
  std::vector<UINT> ids;
  for (const auto& it : items) ids.push_back(it.separator ? 1 : it.id);
  EXPECT_EQ(ids, (std::vector<UINT>{499, 1, 500, 501, 502, 1, 498})) << "column 3 left out";
  EXPECT_FALSE(items[0].checked);
  EXPECT_FALSE(items[3].checked) << "column 1 was hidden";
  EXPECT_EQ(items[2].text, "C0");
  EXPECT_EQ(items[0].text, win::LoadStringText(50001));

  script.Push(499);  // all listed shown: hide them all, the left-out one stays
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_FALSE(Visible(0) || Visible(1) || Visible(2));
  EXPECT_TRUE(Visible(3));
  EXPECT_TRUE(script.Requests()[1].items[0].checked);

  script.Push(502);
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_TRUE(Visible(2));
  EXPECT_EQ(result, 1);

  script.Push(0);  // dismissed: nothing, result 0
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Visible(2));
  script.Push(498);
  helper.ShowColumnMenu(nullptr, &result, &grid, leftOut);
  EXPECT_EQ(result, 1) << "the closing item still fits the columns";
  EXPECT_TRUE(Visible(2) && !Visible(0));
}

TEST_F(ReportWndHelperTest, ATreeHeaderGivesTheMenuItsJoinedCaptions) {
  const TreeReportGroupDef groups[] = {
      {{RUNTIME_CLASS(CQotReportCol), 100, 0, 0, -1, 1, 0, 0, 1, 0}, nullptr},
      {{RUNTIME_CLASS(CQotReportCol), 101, 50001, 0, -1, 1, 0, 0, 1, 0}, &groups[0]},
      {{RUNTIME_CLASS(CQotReportCol), 0, 50002, 0, -1, 1, 0, 0, 1, 0}, &groups[1]},
      {{RUNTIME_CLASS(CQotReportCol), 1, 50003, 0, -1, 1, 0, 0, 1, 0}, &groups[1]},
      {{RUNTIME_CLASS(CQotReportCol), 2, 50002, 0, -1, 1, 0, 0, 1, 0}, &groups[0]},
      {{RUNTIME_CLASS(CQotReportCol), 3, 50003, 0, -1, 1, 0, 0, 1, 0}, &groups[0]},
  };
  ASSERT_TRUE(SetupTreeReportHeader(&grid, groups, 6, columns, 4));
  win::CModalScript script;
  script.Push(0);
  LRESULT result = -1;
  helper.ShowColumnMenu(nullptr, &result, &grid, {});
  ASSERT_EQ(script.Requests().size(), 1u);
  const auto& items = script.Requests()[0].items;
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items[2].text, win::LoadStringText(50001) + win::LoadStringText(50002));
  EXPECT_EQ(items[4].text, win::LoadStringText(50002));
}

TEST_F(ReportWndHelperTest, ColourSetReachesRowsAndPaletteCellsAndPageTextFollowsTheGrid) {
  auto own = std::make_shared<CReportColorTable>();
  auto* row = new CPaletteRow(own);
  grid.AddRecord(row);
  grid.AddRecord(new CXTPReportRecord);  // not a report row: left alone
  CReportColorTable frame;
  frame.SetStyle(0);
  helper.ApplyColorTable(&grid, frame);
  EXPECT_EQ(own->GetStyle(), 0);
  EXPECT_EQ(dynamic_cast<CAuthMatchReportRecordItemText*>(row->GetItem(0))->GetPaletteIndex(), 0);
  frame.SetStyle(1);
  helper.ApplyColorTable(&grid, frame);
  EXPECT_EQ(dynamic_cast<CAuthMatchReportRecordItemText*>(row->GetItem(0))->GetPaletteIndex(), 1);

  EXPECT_EQ(helper.FormatPageText(&grid), "1/1") << "no scroll bar";
  for (int i = 0; i < 60; ++i) grid.AddRecord(new CXTPReportRecord);
  grid.Populate();
  ASSERT_TRUE(grid.IsVScrollShown());
  const int page = grid.GetPageRowCount();
  const int pages = 61 / page + 1;
  EXPECT_EQ(helper.FormatPageText(&grid), "1/" + std::to_string(pages));
  grid.SetTopRow(page);
  EXPECT_EQ(helper.FormatPageText(&grid), "2/" + std::to_string(pages));

  EXPECT_TRUE(helper.IsFutureFinShown(&wnd)) << "outside a main frame";
  CReportFontSetting fonts;
  EXPECT_GT(helper.GetTextLineHeight(&wnd, fonts), 0);
  EXPECT_EQ(helper.GetTextWidth(&wnd, "", fonts.GetTextFont()), 0);
  EXPECT_GT(helper.GetTextWidth(&wnd, "1234", fonts.GetTextFont()), 0);
}

}  // namespace
