// Moving and sizing a top-level window by the frame parts its hit test names: the codes' edges,
// the rectangle a drag makes, and a press on a window's own frame, which the window follows
// (the offscreen desktop has no window manager to do it).

#include <gtest/gtest.h>

#include <vector>

#include "support/UiTest.h"
#include "win/FrameDrag.h"
#include "win/Messages.h"
#include "win/Wnd.h"

namespace {

TEST(FrameDrag, CodesNameTheEdgesTheyDrag) {
  struct Case {
    int hit;
    UINT edges;
  };
  const std::vector<Case> cases = {
      {HTCAPTION, kFrameDragMove},
      {HTLEFT, kFrameDragLeft},
      {HTBOTTOM, kFrameDragBottom},
      {HTTOPRIGHT, kFrameDragTop | kFrameDragRight},
      {HTBOTTOMLEFT, kFrameDragBottom | kFrameDragLeft},
      {HTCLIENT, 0},
      {HTBORDER, 0},
      {HTCLOSE, 0},
      {HTVSCROLL, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.edges, FrameDragEdges(c.hit)) << "code " << c.hit;
}

TEST(FrameDrag, TheDraggedEdgesFollowAndStopAtTheSmallestSize) {
  const CRect start(100, 100, 300, 200);
  const CSize min(50, 40);
  struct Case {
    UINT edges;
    CPoint delta;
    CRect want;
  };
  const std::vector<Case> cases = {
      {kFrameDragMove, CPoint(-30, 25), CRect(70, 125, 270, 225)},
      // A move is never cut by the smallest size.
      {kFrameDragMove, CPoint(500, 0), CRect(600, 100, 800, 200)},
      {kFrameDragRight | kFrameDragBottom, CPoint(20, 10), CRect(100, 100, 320, 210)},
      {kFrameDragLeft, CPoint(-15, 99), CRect(85, 100, 300, 200)},
      // Pushed past the opposite edge: the window keeps its smallest size there.
      {kFrameDragLeft | kFrameDragTop, CPoint(400, 400), CRect(250, 160, 300, 200)},
      {kFrameDragRight, CPoint(-400, 0), CRect(100, 100, 150, 200)},
  };
  for (const Case& c : cases) {
    const CRect got = DraggedFrameRect(start, c.edges, c.delta, min);
    EXPECT_EQ(c.want, got) << "edges " << c.edges << " by " << c.delta.x << "," << c.delta.y;
  }
}

class FrameDragWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A window with a frame of its own (no desktop caption): 4 pixels all round.
    ASSERT_TRUE(m_wnd.CreateTop(200, 150, 200, 120, WS_POPUP | WS_THICKFRAME | WS_VISIBLE));
    m_wnd.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT* result) {
      if (msg != WM_NCHITTEST || m_answer < 0) return false;
      *result = m_answer;
      return true;
    };
    PumpPosted();
  }
  void TearDown() override {
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpPosted();
  }
  static void MoveTo(int x, int y) {
    SetCursorPos(x, y);
    PumpPosted();
  }
  static void Button(bool down) {
    mouse_event(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpPosted();
  }
  CRect Window() const {
    CRect r;
    m_wnd.GetWindowRect(&r);
    return r;
  }
  // Presses at a screen point, moves by (dx, dy) in two steps and lets go.
  void DragFrom(CPoint at, int dx, int dy) {
    MoveTo(at.x, at.y);
    Button(true);
    MoveTo(at.x + dx / 2, at.y + dy / 2);
    MoveTo(at.x + dx, at.y + dy);
    Button(false);
  }

  CRecordingWnd m_wnd{"framed"};
  int m_answer = -1;  // the window's hit-test answer; -1: the default one
};

TEST_F(FrameDragWindowTest, APressOnTheFrameMovesOrSizesAsTheHitTestSays) {
  struct Case {
    const char* what;
    int answer;
    CPoint offset;  // pressed at this point of the window rectangle
    int dx, dy;
    CSize moved;  // how the window's top-left moved
    CSize grown;  // and how its size changed
  };
  const std::vector<Case> cases = {
      {"left edge answering HTCAPTION", HTCAPTION, CPoint(1, 60), 40, 30, CSize(40, 30),
       CSize(0, 0)},
      {"bottom-right corner", HTBOTTOMRIGHT, CPoint(198, 118), 25, 15, CSize(0, 0), CSize(25, 15)},
      {"top-left corner", HTTOPLEFT, CPoint(1, 1), -10, -20, CSize(-10, -20), CSize(10, 20)},
      {"the default answer (a plain border)", -1, CPoint(1, 60), 40, 30, CSize(0, 0), CSize(0, 0)},
  };
  for (const Case& c : cases) {
    m_answer = c.answer;
    const CRect before = Window();
    m_wnd.Clear();
    DragFrom(before.TopLeft() + c.offset, c.dx, c.dy);
    const CRect after = Window();
    EXPECT_EQ(c.moved, after.TopLeft() - before.TopLeft()) << c.what;
    EXPECT_EQ(c.grown, after.Size() - before.Size()) << c.what;
    EXPECT_FALSE(IsFollowingFrameDrag()) << c.what << ": the drag ended with the button";
    // The frame took the press: the client area saw no button.
    EXPECT_EQ(0, m_wnd.Count(WM_LBUTTONDOWN)) << c.what;
  }
}

TEST_F(FrameDragWindowTest, TheClientAreaAndChildWindowsKeepTheirPresses) {
  m_answer = HTCAPTION;
  CRecordingWnd child("child");
  ASSERT_TRUE(child.CreateChild(&m_wnd, 1, 20, 20, 50, 40));
  PumpPosted();
  const CRect before = Window();
  // A client press goes to the window as a button message, even where its hit test says
  // caption: a window that draws frame parts in its client area starts the drag itself.
  DragFrom(before.TopLeft() + CPoint(120, 80), 30, 0);
  EXPECT_EQ(before, Window());
  EXPECT_EQ(1, m_wnd.Count(WM_LBUTTONDOWN));
  // A child is never dragged as a window of its own.
  POINT screen{before.left + 30, before.top + 30};
  EXPECT_FALSE(BeginFrameDrag(child.m_hWnd, HTCAPTION, screen));
  EXPECT_FALSE(BeginFrameDrag(m_wnd.m_hWnd, HTCLIENT, screen));
  EXPECT_FALSE(IsFollowingFrameDrag());
}

}  // namespace
