// The K-line pane's value column: a row's boxes in the room left, a caption cut to "..." that
// fits, the rectangles beside the chart's areas, and message 1541 emptying the values; the
// floating window's moves for new rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/InspectWnd.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

struct IwMemDc {
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
  IwMemDc() {
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateCompatibleBitmap(&dc, 200, 100);
    old = dc.SelectObject(&bmp);
  }
  ~IwMemDc() { dc.SelectObject(old); }
};

class InspectWndTest : public UiTest {};

}  // namespace

TEST_F(InspectWndTest, ARowTakesItsBoxesFromTheTopOrTheBottom) {
  IwMemDc m;
  CDC* dc = &m.dc;
  const int h = dc->GetTextExtent(std::string("9")).cy;
  const int quarter = dc->GetTextExtent(std::string("9")).cx / 4;
  const int valueW = dc->GetTextExtent(std::string("12.5")).cx;
  const int markW = dc->GetTextExtent(std::string("U")).cx;

  CRect avail(0, 0, 150, 60);
  const CInspectWnd::RowBoxes b =
      CInspectWnd::LayRow(dc, InspectRow{"MA5", "12.5", 0, "U"}, &avail, true);
  EXPECT_EQ(b.row, CRect(0, 0, 150, h));
  EXPECT_EQ(b.caption.left, 0);
  EXPECT_EQ(b.caption.right, dc->GetTextExtent(std::string("MA5")).cx);
  // The value ends a quarter of "9" and the mark before the right edge; the mark follows it.
  EXPECT_EQ(b.value.right, 150 - quarter - markW);
  EXPECT_EQ(b.value.left, 150 - quarter - markW - valueW);
  EXPECT_EQ(b.mark.left, b.value.right + quarter);
  EXPECT_EQ(avail.top, h + 2);

  // From the bottom, without a mark: the value ends at the right edge.
  CRect foot(0, 0, 150, 60);
  const CInspectWnd::RowBoxes f =
      CInspectWnd::LayRow(dc, InspectRow{"Open", "12.5", 0, ""}, &foot, false);
  EXPECT_EQ(f.row, CRect(0, 60 - h, 150, 60));
  EXPECT_EQ(f.value.right, 150);
  EXPECT_EQ(foot.bottom, 60 - h - 2);

  // A caption alone fills the row; a narrow room never puts the value left of the caption.
  CRect title(0, 0, 150, 60);
  EXPECT_EQ(CInspectWnd::LayRow(dc, InspectRow{"KD", "", 0, ""}, &title, true).caption,
            CRect(0, 0, 150, h));
  CRect narrow(0, 0, 10, 60);
  const CInspectWnd::RowBoxes n =
      CInspectWnd::LayRow(dc, InspectRow{"Close", "1234.5", 0, ""}, &narrow, true);
  EXPECT_EQ(n.caption.right, 10);
  EXPECT_GE(n.value.left, n.caption.right);
}

TEST_F(InspectWndTest, ALongTitleKeepsItsStartAndDots) {
  IwMemDc m;
  CDC* dc = &m.dc;
  const std::string title = "成交量移動平均線";
  const int dots = dc->GetTextExtent(std::string("...")).cx;
  const std::string cut = CInspectWnd::Shorten(dc, title, dc->GetTextExtent(title).cx - 1);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_EQ(title.rfind(cut.substr(0, cut.size() - 3), 0), 0u);  // whole characters of its start
  EXPECT_LE(dc->GetTextExtent(cut).cx, dc->GetTextExtent(title).cx - 1);
  // Narrower than "...": nothing.
  EXPECT_EQ(CInspectWnd::Shorten(dc, title, dots - 1), "");
  EXPECT_EQ(CInspectWnd::Shorten(dc, title, dots), "...");
}

TEST_F(InspectWndTest, TheBlocksStandBesideTheAreasAndReloadEmptiesTheValues) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "pane", WS_POPUP, CRect(0, 0, 300, 400), nullptr, 0));
  CInspectWnd column;
  ASSERT_TRUE(column.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 400),
                            &parent, 9096));
  // Empty areas are left out; an empty list changes nothing.
  column.SetAreaRects({CRect(130, 40, 400, 200), CRect(), CRect(130, 202, 400, 300)});
  ASSERT_EQ(column.GetAreas().size(), 2u);
  EXPECT_EQ(column.GetAreas()[0], CRect(0, 40, 120, 200));
  EXPECT_EQ(column.GetAreas()[1], CRect(0, 202, 120, 300));
  EXPECT_EQ(column.GetTitleRect(), CRect(0, 0, 120, 38));
  EXPECT_EQ(column.GetBottomRect(), CRect(0, 302, 120, 400));
  column.SetAreaRects({});
  EXPECT_EQ(column.GetAreas().size(), 2u);

  column.SetRows({{InspectRow{"", "2026/12/16", 0, ""}}, {InspectRow{"MA5", "1", 0, "d"}}});
  EXPECT_EQ(column.SendMessage(QOM_RELOAD_DATA, 0, 0), 1);
  EXPECT_TRUE(column.GetRows().empty());
  EXPECT_EQ(column.GetAreas().size(), 2u);  // the frames stay
  parent.DestroyWindow();
}

TEST_F(InspectWndTest, TheFloatingWindowMovesOnlyForWiderRowsAndForgetsThemWhenHidden) {
  auto* frame = new CTestMainFrameHost;  // deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800)));
  CWnd source;
  ASSERT_TRUE(source.CreateEx(0, nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(300, 100, 900, 600),
                              frame, 1));
  {
    CInspectBar bar;
    ASSERT_TRUE(bar.Create(frame, RUNTIME_CLASS(CInspectFrame), 59425, 44300, CPoint(3000, 3000)));
    EXPECT_EQ(CInspectBar::FromFrame(frame), &bar);
    const ToolAnchor anchor;
    std::vector<InspectRow> rows = {{"Date", "2026/12/16", 0, ""}, {"Close", "1080.00", 0, "u"}};
    bar.ShowRows(&source, anchor, 8, 0, 2, rows.data(), true, true);
    ASSERT_TRUE(bar.IsBarVisible());
    CRect first;
    bar.GetDockFrame()->GetWindowRect(&first);
    CRect chart, both;
    source.GetWindowRect(&chart);
    EXPECT_FALSE(both.IntersectRect(&first, &chart));
    ASSERT_NE(bar.GetLayout(), nullptr);
    EXPECT_EQ(bar.GetLayout()->cols, 1);

    // Shorter values: the same place and size, the new texts.
    rows[1].strValue = "99.0";
    bar.ShowRows(&source, anchor, 8, 0, 2, rows.data(), true, true);
    CRect second;
    bar.GetDockFrame()->GetWindowRect(&second);
    EXPECT_EQ(second, first);
    EXPECT_EQ(bar.GetRows()[1].strValue, "99.0");
    // A longer one lays the rows out again: the window grows.
    rows[1].strValue = "123456789.00";
    bar.ShowRows(&source, anchor, 8, 0, 2, rows.data(), true, true);
    CRect third;
    bar.GetDockFrame()->GetWindowRect(&third);
    EXPECT_GT(third.Width(), first.Width());

    // Hidden, it forgets the rows and the source: the next rows are a new set.
    bar.ShowBar(FALSE);
    EXPECT_TRUE(bar.GetRows().empty());
    EXPECT_EQ(bar.GetSource(), nullptr);
    EXPECT_EQ(bar.GetKey(), CInspectBar::kNoKey);
    // Rows that come while the window may not show (a value column takes its place) hide it
    // and are forgotten too: the first rows that may show again bring it back.
    bar.ShowRows(&source, anchor, 8, 0, 2, rows.data(), true, false);
    EXPECT_FALSE(bar.IsBarVisible());
    EXPECT_EQ(bar.GetSource(), nullptr);
    bar.ShowRows(&source, anchor, 8, 0, 2, rows.data(), true, false);
    bar.ShowRows(&source, anchor, 8, 0, 2, rows.data(), true, true);
    EXPECT_TRUE(bar.IsBarVisible());
    EXPECT_EQ(bar.GetSource(), &source);
  }
  EXPECT_EQ(CInspectBar::FromFrame(frame), nullptr);
  frame->DestroyWindow();
}
