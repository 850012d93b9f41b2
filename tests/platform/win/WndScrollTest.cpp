// A window's own scroll bars: the client area they take, their values, the codes the mouse on
// them sends, and their pixels.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScrollTestUtil.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Snapshot.h"
#include "win/Wnd.h"

namespace {

constexpr DWORD kBarChild = WS_CHILD | WS_VISIBLE;

class WndScrollTest : public ScrollMouseTest {
 protected:
  // A child at (10, 20) of the top window: its window origin is (210, 170) on the screen.
  void MakeBarWindow(DWORD style, int cx, int cy) {
    ASSERT_TRUE(m_wnd.CreateChild(&m_top, 1, 10, 20, cx, cy, kBarChild | style));
    m_wnd.onMessage = [this](CRecordingWnd& w, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
      if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
        m_bar.push_back({msg, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        SCROLLINFO si{};
        w.GetScrollInfo(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, &si, SIF_TRACKPOS);
        m_trackPos.push_back(si.nTrackPos);
      }
      return false;
    };
    PumpPosted();
  }
  CSize Client() const {
    CRect rc;
    m_wnd.GetClientRect(&rc);
    return rc.Size();
  }
  void SetInfo(int bar, int min, int max, UINT page, int pos) {
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, min, max, page, pos, 0};
    m_wnd.SetScrollInfo(bar, &si);
  }

  CRecordingWnd m_wnd{"bars"};
  std::vector<ScrollHeard> m_bar;
  std::vector<int> m_trackPos;
};

TEST_F(WndScrollTest, TheBarsTakeTheirRoomFromTheClientArea) {
  MakeBarWindow(0, 116, 96);
  struct Step {
    const char* what;
    int bar;
    BOOL show;
    CSize client;
    int sizes;  // WM_SIZE sent by the step
  };
  const std::vector<Step> steps = {
      {"vertical bar", SB_VERT, TRUE, {100, 96}, 1},
      {"shown again: no change", SB_VERT, TRUE, {100, 96}, 0},
      {"horizontal bar beside it", SB_HORZ, TRUE, {100, 80}, 1},
      {"both hidden", SB_BOTH, FALSE, {116, 96}, 1},
      {"both shown at once", SB_BOTH, TRUE, {100, 80}, 1},
  };
  for (const Step& s : steps) {
    m_wnd.Clear();
    m_wnd.ShowScrollBar(s.bar, s.show);
    EXPECT_EQ(s.client, Client()) << s.what;
    EXPECT_EQ(s.sizes, m_wnd.Count(WM_SIZE)) << s.what;
    if (s.sizes) {
      EXPECT_EQ(MAKELPARAM(s.client.cx, s.client.cy), m_wnd.Last(WM_SIZE)->lParam) << s.what;
    }
  }
  // The style tells which bars show; the window rectangle stays.
  EXPECT_EQ(WS_VSCROLL | WS_HSCROLL, m_wnd.GetStyle() & (WS_VSCROLL | WS_HSCROLL));
  CRect rc;
  m_wnd.GetWindowRect(&rc);
  EXPECT_EQ(CSize(116, 96), rc.Size());
  // Hit tests: the bars, the corner between them is neither, the client area.
  EXPECT_EQ(HTVSCROLL, m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(210 + 108, 170 + 40)));
  EXPECT_EQ(HTHSCROLL, m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(210 + 40, 170 + 88)));
  EXPECT_EQ(HTBORDER, m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(210 + 108, 170 + 88)));
  EXPECT_EQ(HTCLIENT, m_wnd.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(210 + 99, 170 + 79)));
}

TEST_F(WndScrollTest, ABorderedWindowAndAControlKeepTheirOwnRoom) {
  // With a border the bar stands inside it.
  MakeBarWindow(WS_BORDER | WS_VSCROLL, 118, 98);
  EXPECT_EQ(CSize(100, 96), Client());
  // A control's toolkit widget has bars of its own: the window adds none.
  CEdit edit;
  ASSERT_TRUE(
      edit.Create(kBarChild | WS_VSCROLL | ES_MULTILINE, CRect(150, 10, 250, 90), &m_top, 7));
  CRect rc;
  edit.GetClientRect(&rc);
  EXPECT_EQ(CSize(100, 80), rc.Size());
}

TEST_F(WndScrollTest, ValuesAreKeptInsideTheRangeAndAFullPageHidesTheBar) {
  MakeBarWindow(0, 116, 96);
  struct Step {
    const char* what;
    UINT mask;
    int min, max;
    UINT page;
    int pos;
    // What the bar holds afterwards.
    int wantPos;
    UINT wantPage;
    bool shown;
    int limit;
  };
  const std::vector<Step> steps = {
      {"a range shows the bar", SIF_RANGE | SIF_PAGE, 0, 99, 25, 0, 0, 25, true, 75},
      {"a position past the end stops at the last page", SIF_POS, 0, 0, 0, 500, 75, 25, true, 75},
      {"a position before the start", SIF_POS, 0, 0, 0, -3, 0, 25, true, 75},
      {"a page over the range is the range, and hides the bar", SIF_PAGE, 0, 0, 500, 0, 0, 100,
       false, 0},
      {"a page alone does not show the bar again", SIF_PAGE, 0, 0, 50, 0, 0, 50, false, 50},
      {"a range shows it again", SIF_RANGE | SIF_POS, 10, 109, 0, 90, 60, 50, true, 60},
      {"nothing to scroll keeps a disabled bar when asked to",
       SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 20, 0, 0, 10, true, 0},
  };
  for (const Step& s : steps) {
    SCROLLINFO si{sizeof(SCROLLINFO), s.mask, s.min, s.max, s.page, s.pos, 0};
    m_wnd.SetScrollInfo(SB_VERT, &si);
    SCROLLINFO got{};
    ASSERT_TRUE(m_wnd.GetScrollInfo(SB_VERT, &got));
    EXPECT_EQ(s.wantPos, got.nPos) << s.what;
    EXPECT_EQ(s.wantPage, got.nPage) << s.what;
    EXPECT_EQ(s.shown, (m_wnd.GetStyle() & WS_VSCROLL) != 0) << s.what;
    EXPECT_EQ(s.limit, m_wnd.GetScrollLimit(SB_VERT)) << s.what;
  }
  // The short forms.
  m_wnd.SetScrollRange(SB_HORZ, 0, 40);
  EXPECT_TRUE(m_wnd.GetStyle() & WS_HSCROLL);
  EXPECT_EQ(0, m_wnd.SetScrollPos(SB_HORZ, 30));
  EXPECT_EQ(30, m_wnd.SetScrollPos(SB_HORZ, 99));
  EXPECT_EQ(40, m_wnd.GetScrollPos(SB_HORZ));
  int lo = -1, hi = -1;
  m_wnd.GetScrollRange(SB_HORZ, &lo, &hi);
  EXPECT_EQ(std::make_pair(0, 40), std::make_pair(lo, hi));
  m_wnd.SetScrollRange(SB_HORZ, 5, 5);
  EXPECT_FALSE(m_wnd.GetStyle() & WS_HSCROLL);
}

TEST_F(WndScrollTest, ClicksOnArrowsAndTrackSendTheirCodes) {
  // Bar at x 100-115: up arrow y 0-15, track 16-79 (64 pixels), down arrow 80-95. A page of 25 in
  // 100 gives a 16-pixel thumb, at 16 for position 0 and at 64 for the last position, 75.
  MakeBarWindow(WS_VSCROLL, 116, 96);
  SetInfo(SB_VERT, 0, 99, 25, 0);
  struct Click {
    const char* what;
    int pos;  // the bar's position before the click
    int y;
    std::vector<ScrollHeard> want;
  };
  const std::vector<Click> clicks = {
      {"up arrow", 40, 8, {{WM_VSCROLL, SB_LINEUP, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}},
      {"down arrow", 0, 88, {{WM_VSCROLL, SB_LINEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}},
      {"track below the thumb",
       0,
       60,
       {{WM_VSCROLL, SB_PAGEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}},
      {"track above the thumb",
       75,
       30,
       {{WM_VSCROLL, SB_PAGEUP, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}},
      {"thumb without moving",
       0,
       20,
       {{WM_VSCROLL, SB_THUMBPOSITION, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}},
  };
  for (const Click& c : clicks) {
    m_wnd.SetScrollPos(SB_VERT, c.pos);
    m_bar.clear();
    ClickAt(108, c.y);
    EXPECT_EQ(c.want, m_bar) << c.what << ": " << DescribeHeard(m_bar);
  }
  // A turned-off arrow takes the click and sends nothing.
  m_wnd.SetScrollPos(SB_VERT, 40);
  m_wnd.EnableScrollBar(SB_VERT, ESB_DISABLE_LTUP);
  m_bar.clear();
  ClickAt(108, 8);
  EXPECT_TRUE(m_bar.empty()) << DescribeHeard(m_bar);
  // The client area below keeps its clicks.
  m_wnd.Clear();
  ClickAt(50, 50);
  EXPECT_EQ(1, m_wnd.Count(WM_LBUTTONDOWN));
}

TEST_F(WndScrollTest, TheThumbDragsThroughTheRange) {
  MakeBarWindow(WS_HSCROLL, 96, 116);
  // Horizontal: left arrow x 0-15, track 16-79, right arrow 80-95 at y 100-115.
  SetInfo(SB_HORZ, 0, 99, 25, 0);
  MoveTo(20, 108);
  Button(true);
  // 24 pixels of the 48 the thumb can travel: half of 75, rounded.
  MoveTo(44, 108);
  // Past the end: the last position.
  MoveTo(300, 108);
  // Back to the start, over the client area: the bar still has the mouse.
  MoveTo(-50, 40);
  Button(false);
  const std::vector<ScrollHeard> want = {{WM_HSCROLL, SB_THUMBTRACK, 38},
                                    {WM_HSCROLL, SB_THUMBTRACK, 75},
                                    {WM_HSCROLL, SB_THUMBTRACK, 0},
                                    {WM_HSCROLL, SB_THUMBPOSITION, 0},
                                    {WM_HSCROLL, SB_ENDSCROLL, 0}};
  EXPECT_EQ(want, m_bar) << DescribeHeard(m_bar);
  // The track position is the dragged one while the thumb moves.
  ASSERT_EQ(5u, m_trackPos.size());
  EXPECT_EQ(38, m_trackPos[0]);
  EXPECT_EQ(75, m_trackPos[1]);
  // The window moves its content and sets the position itself.
  EXPECT_EQ(0, m_wnd.GetScrollPos(SB_HORZ));
  // The bar had the mouse: the client area saw no button.
  EXPECT_EQ(0, m_wnd.Count(WM_LBUTTONDOWN));
  EXPECT_EQ(0, m_wnd.Count(WM_LBUTTONUP));
}

TEST_F(WndScrollTest, AHeldArrowRepeatsUntilLetGo) {
  MakeBarWindow(WS_VSCROLL, 116, 96);
  SetInfo(SB_VERT, 0, 99, 25, 0);
  MoveTo(108, 88);
  Button(true);
  const auto downs = [&] {
    int n = 0;
    for (const ScrollHeard& m : m_bar) n += m.code == SB_LINEDOWN;
    return n;
  };
  ASSERT_TRUE(PumpUntil([&] { return downs() >= 3; }));
  // Off the arrow the repeat pauses.
  MoveTo(50, 50);
  const int held = downs();
  win::RunMessagesFor(300);
  EXPECT_EQ(held, downs());
  Button(false);
  ASSERT_FALSE(m_bar.empty());
  EXPECT_EQ(SB_ENDSCROLL, m_bar.back().code);
  const size_t ended = m_bar.size();
  win::RunMessagesFor(300);
  EXPECT_EQ(ended, m_bar.size());
}

// The pixels of a vertical bar, one letter a colour: f face (and the light edge, which has its
// colour), h highlight, s shadow (and grey text), d dark shadow, # arrow glyph.
char ColourLetter(COLORREF c) {
  const std::pair<int, char> letters[] = {{COLOR_3DFACE, 'f'},
                                          {COLOR_3DHIGHLIGHT, 'h'},
                                          {COLOR_3DSHADOW, 's'},
                                          {COLOR_3DDKSHADOW, 'd'},
                                          {COLOR_BTNTEXT, '#'}};
  for (const auto& [index, letter] : letters)
    if (GetSysColor(index) == c) return letter;
  return '?';
}

TEST_F(WndScrollTest, TheBarShowsArrowsTrackAndThumbInPlace) {
  // Client 100 x 64: arrows at 0-15 and 48-63, a 32-pixel track; a page of 5 in 10 gives a
  // 16-pixel thumb.
  MakeBarWindow(WS_VSCROLL, 116, 64);
  const std::string upArrow = "fhfff####fffffsd";  // the glyph's four rows at 5-8
  const std::string thumb = "fhffffffffffffsd";
  const std::string track = "fhfhfhfhfhfhfhfh";  // the dither, highlight on odd rows here
  struct Case {
    const char* what;
    UINT mask;
    UINT page;
    int pos;
    std::string column;  // down the bar's glyph column, x 107
  };
  const std::vector<Case> cases = {
      {"at the start", SIF_ALL, 5, 0, upArrow + thumb + track + upArrow},
      {"at the end", SIF_ALL, 5, 5, upArrow + track + thumb + upArrow},
      {"nothing to scroll: grey arrows, no thumb", SIF_ALL | SIF_DISABLENOSCROLL, 20, 0,
       "fhfffssssfffffsd" + track + track + "fhfffssssfffffsd"},
  };
  for (const Case& c : cases) {
    SCROLLINFO si{sizeof(SCROLLINFO), c.mask, 0, 9, c.page, c.pos, 0};
    m_wnd.SetScrollInfo(SB_VERT, &si);
    const win::CSurface frame = win::SnapshotWindowFrame(&m_wnd);
    ASSERT_EQ(116, frame.Width());
    ASSERT_EQ(64, frame.Height());
    std::string column;
    for (int y = 0; y < 64; ++y) column += ColourLetter(frame.GetPixel(107, y));
    EXPECT_EQ(c.column, column) << c.what;
  }
  // Across the arrows: the up arrow's tip is its top row, the down arrow's its bottom row.
  SetInfo(SB_VERT, 0, 9, 5, 0);
  const win::CSurface shown = win::SnapshotWindowFrame(&m_wnd);
  const auto shownRow = [&](int y) {
    std::string s;
    for (int x = 100; x < 116; ++x) s += ColourLetter(shown.GetPixel(x, y));
    return s;
  };
  EXPECT_EQ("fhfffff#ffffffsd", shownRow(5));
  EXPECT_EQ("fhff#######fffsd", shownRow(8));
  EXPECT_EQ("fhff#######fffsd", shownRow(48 + 5));
  EXPECT_EQ("fhfffff#ffffffsd", shownRow(48 + 8));
}

TEST_F(WndScrollTest, AChildReachingUnderTheBarShowsOnlyInTheClientArea) {
  MakeBarWindow(WS_VSCROLL, 116, 64);
  SetInfo(SB_VERT, 0, 9, 5, 0);
  // A red child from client x 90 to 150: the bar stands over its part from 100 on.
  CRecordingWnd child{"child"};
  ASSERT_TRUE(child.CreateChild(&m_wnd, 2, 90, 0, 60, 64));
  {
    CClientDC dc(&child);
    dc.FillSolidRect(CRect(0, 0, 60, 64), RGB(255, 0, 0));
  }
  PumpPosted();
  const win::CSurface frame = win::SnapshotWindowFrame(&m_wnd);
  EXPECT_EQ(RGB(255, 0, 0), frame.GetPixel(95, 30));
  std::string column;
  for (int y = 0; y < 64; ++y) column += ColourLetter(frame.GetPixel(107, y));
  EXPECT_EQ(
      "fhfff####fffffsd"
      "fhffffffffffffsd"
      "fhfhfhfhfhfhfhfh"
      "fhfff####fffffsd",
      column);
  // The bar, not the child, takes a click on it; the child keeps its own part.
  ClickAt(108, 40);
  EXPECT_EQ(SB_PAGEDOWN, m_bar.empty() ? 99u : m_bar.front().code) << DescribeHeard(m_bar);
  EXPECT_EQ(0, child.Count(WM_LBUTTONDOWN));
  ClickAt(95, 40);
  EXPECT_EQ(1, child.Count(WM_LBUTTONDOWN));
  // Without the bar the child shows whole again.
  m_wnd.ShowScrollBar(SB_VERT, FALSE);
  EXPECT_EQ(RGB(255, 0, 0), win::SnapshotWindowFrame(&m_wnd).GetPixel(107, 30));
}

}  // namespace
