// The grouped-caption header: its tree from group records (dropped orphans, leaves taking the
// column list), its levels, the cells' rectangles by depth with hidden columns, the joined
// captions and what it draws.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/report/QotRepPaintMgr.h"
#include "qo/report/QotReportCol.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TreeReportHeader.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "toolkit/ReportColumn.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

ReportColumnDef Def(int item, UINT caption) {
  return {RUNTIME_CLASS(CQotReportCol), item, caption, 0, -1, 1, 0, 0, 1, 0};
}

// R(100) over A, G1(101) over B and G2(102) over C and D, G3(103) over E; X is under a record
// outside the table and goes with its child Y.
const TreeReportGroupDef kOutside = {Def(900, 0), nullptr};
const TreeReportGroupDef kGroups[] = {
    {Def(100, 0), nullptr},          // 0 R
    {Def(50, 0), &kGroups[0]},       // 1 A
    {Def(101, 50001), &kGroups[0]},  // 2 G1
    {Def(51, 0), &kGroups[2]},       // 3 B
    {Def(102, 50002), &kGroups[2]},  // 4 G2
    {Def(52, 50003), &kGroups[4]},   // 5 C
    {Def(53, 0), &kGroups[4]},       // 6 D
    {Def(103, 0), &kGroups[0]},      // 7 G3
    {Def(54, 0), &kGroups[7]},       // 8 E
    {Def(104, 0), &kOutside},        // X: dropped
    {Def(55, 0), &kGroups[9]},       // Y: dropped with it
};
const int kWidths[] = {30, 40, 50, 60, 70};

class TreeReportHeaderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    ASSERT_TRUE(parent.CreateTop(0, 0, 500, 300));
    ASSERT_EQ(
        grid.CreateReport(&parent, 6947, CRect(0, 0, 400, 200), 16, 16, 0, WS_CHILD | WS_VISIBLE),
        1);
    paint = new CQotRepPaintMgr;
    grid.SetPaintManager(paint);
    ReportColumnDef cols[5];
    for (int i = 0; i < 5; ++i)
      cols[i] = {RUNTIME_CLASS(CQotReportCol), i, 0, kWidths[i], -1, 1, 0, 0, 1, 0};
    ASSERT_TRUE(BuildReportColumns(&grid, cols, 5));
    std::copy(cols, cols + 5, columns);
  }
  void TearDown() override {
    grid.DestroyWindow();
    parent.DestroyWindow();
    resources.Unload();
  }
  CTreeReportHeader* Header() { return dynamic_cast<CTreeReportHeader*>(grid.GetReportHeader()); }

  CResourceLibrary resources;
  CRecordingWnd parent{"view"};
  CQotReportCtrl grid;
  CQotRepPaintMgr* paint = nullptr;
  ReportColumnDef columns[5];
};

TEST_F(TreeReportHeaderTest, TheTreeDropsOrphansAndItsLeavesTakeTheColumnList) {
  ASSERT_TRUE(SetupTreeReportHeader(&grid, kGroups, 11, columns, 5));
  CTreeReportHeader* h = Header();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetCellCount(), 9) << "X and Y are not in the tree";
  EXPECT_EQ(h->GetColumnTreeDepth(), 3);
  const int leaves[] = {1, 3, 5, 6, 8};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(h->GetLeafItem(leaves[i]), i) << leaves[i];
  EXPECT_EQ(h->GetLeafItem(2), -1) << "a group";
  EXPECT_EQ(h->GetCellLevel(0), -1) << "the root";
  EXPECT_EQ(h->GetCellLevel(5), 2);
  EXPECT_EQ(paint->GetHeaderHeight() % 3, 0) << "three lines";

  EXPECT_EQ(h->GetColumnCaption(2),
            win::LoadStringText(50001) + win::LoadStringText(50002) + win::LoadStringText(50003));
  EXPECT_EQ(h->GetColumnCaption(1), win::LoadStringText(50001));
  EXPECT_EQ(h->GetColumnCaption(7), "");

  // A shorter column list leaves the last leaf its record's own index.
  ASSERT_TRUE(SetupTreeReportHeader(&grid, kGroups, 11, columns, 4));
  EXPECT_EQ(Header()->GetLeafItem(8), 54);

  EXPECT_FALSE(
      SetupTreeReportHeader(&grid, static_cast<const TreeReportGroupDef*>(nullptr), 0, columns, 5));
  EXPECT_FALSE(SetupTreeReportHeader(&grid, kGroups, 11, nullptr, 5));
  CQotReportCtrl lone;
  EXPECT_FALSE(SetupTreeReportHeader(&lone, kGroups, 11, columns, 5)) << "no window";
}

TEST_F(TreeReportHeaderTest, CellsSitByDepthAndHiddenColumnsTakeNoWidth) {
  ASSERT_TRUE(SetupTreeReportHeader(&grid, kGroups, 11, columns, 5));
  const CRect header(10, 0, 400, 60);  // three lines of 20
  struct Case {
    int cell;
    CRect want;
  } cases[] = {
      {0, header},
      {1, CRect(10, 0, 40, 60)},     // A: a leaf under the root, the whole height
      {2, CRect(40, 0, 190, 20)},    // G1 over B, C, D
      {3, CRect(40, 20, 80, 60)},    // B
      {4, CRect(80, 20, 190, 40)},   // G2
      {5, CRect(80, 40, 130, 60)},   // C
      {7, CRect(190, 0, 260, 40)},   // G3: one level below it, so two lines tall
      {8, CRect(190, 20, 260, 60)},  // E
  };
  for (const Case& c : cases) EXPECT_EQ(Header()->CalcCellRect(c.cell, header), c.want) << c.cell;

  grid.GetColumns()->GetAt(2)->SetVisible(FALSE);  // C
  EXPECT_EQ(Header()->CalcCellRect(5, header).Width(), 0);
  EXPECT_EQ(Header()->CalcCellRect(4, header), CRect(80, 20, 140, 40));
  EXPECT_EQ(Header()->CalcCellRect(2, header).Width(), 100);
  grid.GetColumns()->GetAt(4)->SetVisible(FALSE);  // E
  EXPECT_EQ(Header()->CalcCellRect(7, header).Width(), 0) << "all its columns hidden";
}

TEST_F(TreeReportHeaderTest, OneRootOverLeavesIsOneLineAndDrawingPlacesTheColumns) {
  const TreeReportGroupDef flat[] = {{Def(100, 0), nullptr}, {Def(0, 0), &flat[0]},
                                     {Def(1, 0), &flat[0]},  {Def(2, 0), &flat[0]},
                                     {Def(3, 0), &flat[0]},  {Def(4, 0), &flat[0]}};
  ASSERT_TRUE(SetupTreeReportHeader(&grid, flat, 6, columns, 5));
  EXPECT_EQ(Header()->GetColumnTreeDepth(), 1);
  EXPECT_EQ(Header()->CalcCellRect(3, CRect(0, 0, 400, 24)), CRect(70, 0, 120, 24));

  ASSERT_TRUE(SetupTreeReportHeader(&grid, kGroups, 11, columns, 5));
  paint->SetHeaderSeparatorColor(RGB(200, 0, 0));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dc, 400, 60);
  CBitmap* old = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 400, 60, RGB(255, 255, 255));
  Header()->Draw(&dc, CRect(0, 0, 400, 60), 0);
  // The leaves' columns now answer at their cells; the groups' captions draw their lines.
  EXPECT_EQ(grid.GetColumns()->GetAt(2)->GetRect(), CRect(70, 40, 120, 60));
  EXPECT_EQ(Header()->GetCellRect(2), CRect(30, 0, 180, 20));
  EXPECT_EQ(dc.GetPixel(100, 19), RGB(200, 0, 0)) << "G1's bottom line";
  EXPECT_EQ(dc.GetPixel(119, 45), RGB(200, 0, 0)) << "C's divider";
  EXPECT_NE(dc.GetPixel(100, 10), RGB(255, 255, 255)) << "G1 filled";

  // With C and D hidden G2 has no width: it draws no divider over B's top edge.
  grid.GetColumns()->GetAt(2)->SetVisible(FALSE);
  grid.GetColumns()->GetAt(3)->SetVisible(FALSE);
  dc.FillSolidRect(0, 0, 400, 60, RGB(255, 255, 255));
  Header()->Draw(&dc, CRect(0, 0, 400, 60), 0);
  EXPECT_EQ(Header()->GetCellRect(4).Width(), 0);
  EXPECT_EQ(Header()->GetCellRect(4).left, 70);
  EXPECT_NE(dc.GetPixel(69, 20), RGB(200, 0, 0)) << "no divider of an empty group";
  EXPECT_EQ(dc.GetPixel(69, 21), RGB(200, 0, 0)) << "B's own divider";
  dc.SelectObject(old);
}

}  // namespace
