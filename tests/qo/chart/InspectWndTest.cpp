// The K-line pane's value column: a row's boxes in the room left, a caption cut to "..." that
// fits, the rectangles beside the chart's areas, and message 1541 emptying the values; the
// floating window's moves for new rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/InspectWnd.h"
#include "qo/document/ColorScheme.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "win/Dc.h"
#include "win/FrameDrag.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/ScrollBar.h"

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

// A main frame with a colour table: the bar paints its cells in it.
class CIwSchemeFrame : public CTestMainFrameHost {
 public:
  CColorScheme* GetColorTable() const override { return &scheme; }
  mutable CColorScheme scheme;
};

// The captions the bar paints, top to bottom.
std::vector<std::string> IwPaintedCaptions(CInspectBar& bar) {
  win::CDrawRecorder recorder;
  recorder.ListenAll(true);
  bar.Invalidate(FALSE);
  bar.UpdateWindow();
  recorder.ListenAll(false);
  std::vector<std::string> out;
  for (const win::DrawRecord& r : recorder.Find("TextOut"))
    if (r.text.rfind("R", 0) == 0) out.push_back(r.text);
  return out;
}

}  // namespace

// A 1200 x 800 main frame with a chart window at (300, 100)-(900, 600) that shows rows; the
// frame deletes itself with its window. Null when either cannot be made.
template <class Frame>
Frame* IwFrameWithChart(CWnd& chart) {
  auto* frame = new Frame;
  if (!frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 800))) return nullptr;
  if (!chart.CreateEx(0, nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(300, 100, 900, 600), frame,
                      1)) {
    frame->DestroyWindow();
    return nullptr;
  }
  return frame;
}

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
  ASSERT_TRUE(
      column.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 400), &parent, 9096));
  // Empty areas are left out; an empty list changes nothing.
  column.SetAreas({CRect(130, 40, 400, 200), CRect(), CRect(130, 202, 400, 300)});
  ASSERT_EQ(column.GetAreas().size(), 2u);
  EXPECT_EQ(column.GetAreas()[0], CRect(0, 40, 120, 200));
  EXPECT_EQ(column.GetAreas()[1], CRect(0, 202, 120, 300));
  EXPECT_EQ(column.GetTitleRect(), CRect(0, 0, 120, 38));
  EXPECT_EQ(column.GetBottomRect(), CRect(0, 302, 120, 400));
  column.SetAreas({});
  EXPECT_EQ(column.GetAreas().size(), 2u);

  column.SetGroups({{InspectRow{"", "2026/12/16", 0, ""}}, {InspectRow{"MA5", "1", 0, "d"}}});
  EXPECT_EQ(column.SendMessage(QOM_RELOAD_DATA, 0, 0), 1);
  EXPECT_TRUE(column.GetGroups().empty());
  EXPECT_EQ(column.GetAreas().size(), 2u);  // the frames stay
  parent.DestroyWindow();
}

TEST_F(InspectWndTest, TheFloatingWindowMovesOnlyForWiderRowsAndForgetsThemWhenHidden) {
  CWnd source;
  auto* frame = IwFrameWithChart<CTestMainFrameHost>(source);
  ASSERT_NE(frame, nullptr);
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

// Rows no layout fits on the screen, even at the fallback font, neither blank the window nor
// replace what it shows: as a new set, or as wider values of the shown set.
TEST_F(InspectWndTest, RowsThatFitNoLayoutLeaveTheWindowShowingWhatItHad) {
  CWnd source, other;
  auto* frame = IwFrameWithChart<CIwSchemeFrame>(source);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200),
                             frame, 2));
  const std::string huge(4000, 'W');
  struct Case {
    const char* name;
    CWnd* source;
    std::vector<InspectRow> rows;
  } const cases[] = {
      {"a new set", &other, {{"R0", "1.0", 0, ""}, {"R1", "2.0", 0, ""}, {huge, "3.0", 0, ""}}},
      {"wider values of the same set", &source, {{"R0", "1.0", 0, ""}, {"R1", huge, 0, "U"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CInspectBar bar;
    ASSERT_TRUE(bar.Create(frame, RUNTIME_CLASS(CInspectFrame), 59425, 44300, CPoint(3000, 3000)));
    const ToolAnchor anchor;
    const std::vector<InspectRow> shown = {{"Rdate", "2026/12/16", 0, ""},
                                           {"Rclose", "1080.00", 0, "D"}};
    bar.ShowRows(&source, anchor, 8, 0, 2, shown.data(), true, true);
    ASSERT_TRUE(bar.IsBarVisible());
    ASSERT_NE(bar.GetLayout(), nullptr);
    const int font = bar.GetFontSize();
    CRect before;
    bar.GetDockFrame()->GetWindowRect(&before);

    bar.ShowRows(c.source, anchor, 8, 0, static_cast<int>(c.rows.size()), c.rows.data(), true,
                 true);
    EXPECT_TRUE(bar.IsBarVisible());
    EXPECT_EQ(bar.GetSource(), &source);
    ASSERT_EQ(bar.GetRows().size(), 2u);
    EXPECT_EQ(bar.GetRows()[1].strValue, "1080.00");
    EXPECT_NE(bar.GetLayout(), nullptr);
    EXPECT_EQ(bar.GetFontSize(), font);
    CRect after;
    bar.GetDockFrame()->GetWindowRect(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(IwPaintedCaptions(bar), (std::vector<std::string>{"Rdate", "Rclose"}));
  }
  frame->DestroyWindow();
}

TEST_F(InspectWndTest, AFixedColumnCountScrollsTheRowsBelowTheScreenIntoView) {
  CWnd source;
  auto* frame = IwFrameWithChart<CIwSchemeFrame>(source);
  ASSERT_NE(frame, nullptr);
  {
    CInspectBar bar;
    ASSERT_TRUE(bar.Create(frame, RUNTIME_CLASS(CInspectFrame), 59425, 44300, CPoint(3000, 3000)));
    CScrollBar* scroll = bar.GetScrollBar();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(bar.GetDlgItem(static_cast<int>(CInspectBar::kScrollBarId)), scroll);
    EXPECT_FALSE(scroll->IsWindowVisible());
    CFontSizeSetting font;
    bar.GetColumns(&font, nullptr);
    bar.SetColumns(font, 1);

    // One column of the most rows a tool passes is taller than any screen.
    const int count = CInspectBar::kMaxRows;
    std::vector<InspectRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back({"R" + std::to_string(i), "1.0", 0, ""});
    const ToolAnchor anchor;
    bar.ShowRows(&source, anchor, 8, 0, count, rows.data(), false, true);
    ASSERT_TRUE(bar.IsBarVisible());
    ASSERT_NE(bar.GetLayout(), nullptr);
    ASSERT_EQ(bar.GetLayout()->rows, count);
    const int visible = bar.GetVisibleRows();
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, count);
    const int last = count - visible;

    // Along the right edge, inset by one and a half spacings, as thick as the system's bar.
    ASSERT_TRUE(scroll->IsWindowVisible());
    CRect client, place;
    bar.GetClientRect(&client);
    scroll->GetWindowRect(&place);
    bar.ScreenToClient(&place);
    EXPECT_EQ(place, CRect(client.right - 3 - ::GetSystemMetrics(SM_CXVSCROLL), 3, client.right - 3,
                           client.bottom - 3));
    SCROLLINFO si{};
    ASSERT_TRUE(scroll->GetScrollInfo(&si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, count);
    EXPECT_EQ(si.nPage, static_cast<UINT>(visible + 1));
    EXPECT_EQ(scroll->GetScrollLimit(), last);

    std::vector<std::string> painted = IwPaintedCaptions(bar);
    ASSERT_EQ(painted.size(), static_cast<size_t>(visible));
    EXPECT_EQ(painted.front(), "R0");

    // The codes come from the control as its mouse sends them.
    struct Step {
      const char* what;
      UINT code;
      int pos;
      int first;
    };
    const std::vector<Step> steps = {
        {"a line down", SB_LINEDOWN, 0, 1},
        {"a page down", SB_PAGEDOWN, 0, std::min(1 + visible, last)},
        {"the thumb dragged", SB_THUMBTRACK, 100, std::min(100, last)},
        {"the bottom", SB_BOTTOM, 0, last},
        {"no further than the last row", SB_LINEDOWN, 0, last},
        {"a page up", SB_PAGEUP, 0, std::max(last - visible, 0)},
        {"the top", SB_TOP, 0, 0},
        {"no further than the first row", SB_LINEUP, 0, 0},
        {"the thumb past the end", SB_THUMBTRACK, 500, last},
    };
    for (const Step& s : steps) {
      scroll->SendMessage(WM_VSCROLL, MAKEWPARAM(s.code, s.pos), 0);
      EXPECT_EQ(bar.GetFirstVisibleRow(), s.first) << s.what;
      EXPECT_EQ(scroll->GetScrollPos(), s.first) << s.what;
    }
    // At the end the last rows are in view.
    painted = IwPaintedCaptions(bar);
    ASSERT_EQ(painted.size(), static_cast<size_t>(visible));
    EXPECT_EQ(painted.front(), "R" + std::to_string(last));
    EXPECT_EQ(painted.back(), "R" + std::to_string(count - 1));

    // A user's lower frame shows fewer rows; the bar's page and place follow.
    CRect frameRect;
    bar.GetDockFrame()->GetWindowRect(&frameRect);
    bar.GetDockFrame()->SetWindowPos(nullptr, 0, 0, frameRect.Width(), frameRect.Height() / 2,
                                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int fewer = bar.GetVisibleRows();
    EXPECT_LT(fewer, visible);
    EXPECT_GT(fewer, 0);
    EXPECT_EQ(scroll->GetScrollLimit(), count - fewer);
    EXPECT_EQ(bar.GetFirstVisibleRow(), last);
    EXPECT_EQ(scroll->GetScrollPos(), last);
    bar.GetClientRect(&client);
    scroll->GetWindowRect(&place);
    bar.ScreenToClient(&place);
    EXPECT_EQ(place.bottom, client.bottom - 3);

    // Rows that fit need no bar.
    bar.ShowRows(&source, anchor, 8, 0, 3, rows.data(), false, true);
    EXPECT_EQ(bar.GetVisibleRows(), 3);
    EXPECT_FALSE(scroll->IsWindowVisible());
    EXPECT_EQ(IwPaintedCaptions(bar), (std::vector<std::string>{"R0", "R1", "R2"}));
  }
  frame->DestroyWindow();
}

TEST_F(InspectWndTest, TheFloatingFramesEdgesMoveItAndOnlyItsCornersSizeIt) {
  const CSize size(200, 120);
  const CRect close = InspectFrameCloseBox(size);
  struct Case {
    const char* what;
    CPoint at;
    int hit;
  };
  const std::vector<Case> cases = {
      {"left edge", CPoint(1, 60), HTCAPTION},
      {"top edge", CPoint(100, 0), HTCAPTION},
      {"right edge", CPoint(199, 60), HTCAPTION},
      {"bottom edge", CPoint(100, 118), HTCAPTION},
      {"top-left corner", CPoint(0, 0), HTTOPLEFT},
      {"top edge near the left corner", CPoint(10, 1), HTTOPLEFT},
      {"left edge near the top corner", CPoint(1, 12), HTTOPLEFT},
      {"top-right corner", CPoint(198, 2), HTTOPRIGHT},
      {"bottom-left corner", CPoint(2, 119), HTBOTTOMLEFT},
      {"bottom-right corner", CPoint(199, 119), HTBOTTOMRIGHT},
      {"caption band", CPoint(100, 10), HTCAPTION},
      {"close box", close.CenterPoint(), HTCLOSE},
      {"rows", CPoint(100, 60), HTCLIENT},
      {"outside", CPoint(200, 60), HTNOWHERE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hit, InspectFrameHitTest(size, c.at)) << c.what;
  // The rows stand inside the edges, below the caption band.
  const CRect bar = InspectFrameBarRect(size);
  EXPECT_EQ(HTCLIENT, InspectFrameHitTest(size, bar.TopLeft()));
  EXPECT_EQ(HTCAPTION, InspectFrameHitTest(size, CPoint(bar.left, bar.top - 1)));
  EXPECT_EQ(HTCAPTION, InspectFrameHitTest(size, CPoint(bar.left - 1, bar.top + 20)));
}

TEST_F(InspectWndTest, TheFloatingWindowIsDraggedByItsEdgeAndClosedByItsBox) {
  CWnd source;
  auto* frame = IwFrameWithChart<CTestMainFrameHost>(source);
  ASSERT_NE(frame, nullptr);
  {
    CInspectBar bar;
    ASSERT_TRUE(bar.Create(frame, RUNTIME_CLASS(CInspectFrame), 59425, 44300, CPoint(3000, 3000)));
    const ToolAnchor anchor;
    std::vector<InspectRow> rows = {{"Date", "2026/12/16", 0, ""}, {"Close", "1080.00", 0, "u"}};
    bar.ShowRows(&source, anchor, 8, 0, 2, rows.data(), true, true);
    ASSERT_TRUE(bar.IsBarVisible());
    CMiniDockFrameWnd* floating = bar.GetDockFrame();
    CRect before, client, place;
    floating->GetWindowRect(&before);
    floating->GetClientRect(&client);
    // The frame is sized to the rows and its own parts: the bar holds the laid-out size.
    bar.GetWindowRect(&place);
    floating->ScreenToClient(&place);
    EXPECT_EQ(place, InspectFrameBarRect(client.Size()));
    ASSERT_NE(bar.GetLayout(), nullptr);
    EXPECT_EQ(place.Size(), CSize(bar.GetLayout()->width, bar.GetLayout()->height));

    // Its left edge pressed and dragged: the window follows, keeping its size.
    const CPoint edge(before.left + 1, before.CenterPoint().y);
    EXPECT_EQ(HTCAPTION, floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y)));
    SetCursorPos(edge.x, edge.y);
    PumpPosted();
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    PumpPosted();
    SetCursorPos(edge.x + 40, edge.y + 30);
    PumpPosted();
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpPosted();
    CRect after;
    floating->GetWindowRect(&after);
    EXPECT_EQ(after, before + CPoint(40, 30));

    // The close box hides it; the bar forgets its rows.
    const CRect box = InspectFrameCloseBox(client.Size());
    CPoint boxAt = box.CenterPoint();
    floating->ClientToScreen(&boxAt);
    SetCursorPos(boxAt.x, boxAt.y);
    PumpPosted();
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpPosted();
    EXPECT_FALSE(bar.IsBarVisible());
    EXPECT_TRUE(bar.GetRows().empty());
  }
  frame->DestroyWindow();
}
