// The variant grid: stacked sub-items drawn in bands from the cell's top (equal shares by integer
// division where no height is given), rows tall enough for the non-empty captions, column fitting
// by the widest sub-item, and no sort order among stacked cells.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/report/QotReportCol.h"
#include "qo/report/QozVariantReportCtrl.h"
#include "support/UiTest.h"
#include "toolkit/ReportPaintManager.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// Both sub-items get the same height h; with the default 0 they share the cell equally. The item
// comes back as a raw pointer, so a test must either wrap it in a unique_ptr or hand it to a
// record.
CQozReportRecordItemVariant* VariantTwoDates(const std::string& a, const std::string& b,
                                             int h = 0) {
  auto* v = new CQozReportRecordItemVariant;
  v->AddSubItem(new CXTPReportRecordItemText(a), h);
  v->AddSubItem(new CXTPReportRecordItemText(b), h);
  return v;
}

class VariantReportTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateTop(0, 0, 700, 400));
    grid = std::make_unique<CQozVariantReportCtrl>();
    ASSERT_EQ(
        grid->CreateReport(&parent, 6947, CRect(0, 0, 600, 300), 32, 16, 74, WS_CHILD | WS_VISIBLE),
        1);
    auto* col = new CQotReportCol;
    col->Setup(0, "Dates", 50, FALSE, -1, TRUE, 0, FALSE, TRUE, TRUE);
    grid->AddColumn(col);
  }
  void TearDown() override {
    // The grid goes before its parent window, so the control is never left with a parent that is
    // already destroyed.
    grid.reset();
    parent.DestroyWindow();
  }
  CRecordingWnd parent{"parent"};
  std::unique_ptr<CQozVariantReportCtrl> grid;
};

TEST(VariantBands, EqualSharesByIntegerDivisionAndGivenHeights) {
  // The cell is 41 high and 41 / 2 = 20, so two unsized sub-items take 10..30 and 30..50 and the
  // last pixel row stays unused. With {12, -1} the first band is 10..22 and the second still gets
  // the share of the whole cell, 20, not the 29 that remain. No heights give no bands.
  struct Case {
    std::vector<int> heights;
    std::vector<CRect> bands;
  } cases[] = {
      {{0, 0}, {CRect(5, 10, 80, 30), CRect(5, 30, 80, 50)}},
      {{12, -1}, {CRect(5, 10, 80, 22), CRect(5, 22, 80, 42)}},
      {{}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CQozReportRecordItemVariant::LayoutBands(CRect(5, 10, 80, 51), c.heights), c.bands);
}

TEST(VariantItem, SubItemsAndComparison) {
  std::unique_ptr<CQozReportRecordItemVariant> v(VariantTwoDates("2026/01/02", "--", 7));
  ASSERT_EQ(v->GetSubItemCount(), 2);
  EXPECT_EQ(v->GetSubItem(1)->GetCaption(nullptr), "--");
  // An index past the end or below zero gives null, so callers can probe without checking the
  // count first.
  EXPECT_EQ(v->GetSubItem(2), nullptr);
  EXPECT_EQ(v->GetSubItem(-1), nullptr);
  EXPECT_EQ(v->GetSubItemHeight(0), 7);
  std::unique_ptr<CQozReportRecordItemVariant> w(VariantTwoDates("a", "b"));
  // Two stacked cells never order.
  EXPECT_EQ(v->Compare(nullptr, w.get()), -1);
  // Both directions give -1, so the result can't be read as one cell standing before the other.
  EXPECT_EQ(w->Compare(nullptr, v.get()), -1);
  // Against a cell of one sub-item the toolkit's comparison (by caption) holds.
  CQozReportRecordItemVariant one;
  one.AddSubItem(new CXTPReportRecordItemText("x"), 0);
  CQozReportRecordItemVariant empty;
  // The result is 0 although the one sub-item reads "x": the text of a sub-item takes no part in
  // this comparison.
  EXPECT_EQ(empty.Compare(nullptr, &one), 0);
  CXTPReportRecordItemText plain("z");
  EXPECT_EQ(v->Compare(nullptr, &plain), -1);
}

TEST_F(VariantReportTest, RowsGrowForStackedCaptionsOnly) {
  auto* twoLines = new CXTPReportRecord;
  twoLines->AddItem(VariantTwoDates("2026/01/02", "2026/03/04"));
  auto* oneLine = new CXTPReportRecord;
  oneLine->AddItem(VariantTwoDates("2026/01/02", ""));
  grid->AddRecord(twoLines);
  grid->AddRecord(oneLine);
  grid->Populate();
  CClientDC dc(grid.get());
  // The DC needs the grid's own text font, or the extent measured here would differ from the one
  // the row height is built on.
  dc.SelectObject(grid->GetPaintManager()->GetTextFont());
  const int h = dc.GetTextExtent("2026/01/02").cy;
  CXTPReportRow* row0 = grid->GetRows()->GetAt(0);
  CXTPReportRow* row1 = grid->GetRows()->GetAt(1);
  // The heights checked below belong to this row class, so a grid that made another kind of row
  // stops the test here.
  ASSERT_TRUE(dynamic_cast<CQozVariantReportRow*>(row0));
  const int plain = grid->GetPaintManager()->GetRowHeight(&dc, row0);
  // Every non-empty caption adds its text height plus 4, and the ordinary row height is the lower
  // limit. With h = 13, two captions need 2 * 17 = 34, and a taller ordinary row would win.
  EXPECT_EQ(row0->GetHeight(&dc, 100), std::max(plain, 2 * (h + 4)));
  EXPECT_GE(row0->GetHeight(&dc, 100), 2 * (h + 4));
  // An empty caption adds nothing.
  EXPECT_EQ(row1->GetHeight(&dc, 100), std::max(plain, h + 4));
}

TEST_F(VariantReportTest, ColumnFittingMeasuresTheWidestSubItem) {
  auto* rec = new CXTPReportRecord;
  // The wide text is the second sub-item, so a measurement that stopped at the first would return
  // the width of "--".
  rec->AddItem(VariantTwoDates("--", "2026/12/31 long"));
  grid->AddRecord(rec);
  grid->Populate();
  CClientDC dc(grid.get());
  dc.SelectObject(grid->GetPaintManager()->GetTextFont());
  int width = 0;
  grid->MeasureItem(grid->GetColumns()->GetAt(0), rec, width);
  EXPECT_EQ(width, dc.GetTextExtent("2026/12/31 long").cx);
}

TEST_F(VariantReportTest, EachSubItemIsDrawnInItsBand) {
  auto* rec = new CXTPReportRecord;
  CQozReportRecordItemVariant* v = VariantTwoDates("top", "bottom");
  rec->AddItem(v);
  grid->AddRecord(rec);
  grid->Populate();
  // Declared before the DC that points to it, so the recorder is destroyed after the DC.
  win::CDrawRecorder recorder;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&recorder, 200, 100));
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pDC = &dc;
  args.pControl = grid.get();
  args.pRow = grid->GetRows()->GetAt(0);
  args.pColumn = grid->GetColumns()->GetAt(0);
  args.pItem = v;
  args.rcItem = CRect(0, 0, 100, 41);
  XTP_REPORTRECORDITEM_METRICS metrics;
  v->OnDrawCaption(&args, &metrics);
  EXPECT_EQ(args.rcItem, CRect(0, 0, 100, 41));  // restored
  // -1 marks a text that was not found among the records; the two assertions after the loop rely
  // on it.
  int top = -1, bottom = -1;
  for (const win::DrawRecord& r : recorder.Records()) {
    if (r.depth != 0 || r.text.empty()) continue;
    // Top plus bottom is twice the centre, which avoids losing a half to integer division: a text
    // at 0..13 gives 13.
    if (r.text == "top") top = r.rc.top + r.rc.bottom;
    if (r.text == "bottom") bottom = r.rc.top + r.rc.bottom;
    if (r.text == "top" || r.text == "bottom") {
      EXPECT_TRUE(r.clipped) << r.ToString();
    }
  }
  ASSERT_NE(top, -1) << recorder.Dump();
  ASSERT_NE(bottom, -1) << recorder.Dump();
  // Centres of the bands 0..20 and 20..40 (twice, to stay whole).
  EXPECT_LE(top, 20);
  // 40 is twice the upper edge of the second band, so a text set at the top of that band, say
  // 20..33 with 53, passes too.
  EXPECT_GE(bottom, 40);
}

}  // namespace
