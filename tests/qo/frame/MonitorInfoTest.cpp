// Monitor information over a fixed monitor layout: reading the monitors, which monitor a frame
// stands on, picking a monitor for a new frame and fitting a frame's rectangle into a work area.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "support/UiTest.h"
#include "qo/frame/MonitorInfo.h"
#include "win/Monitor.h"
#include "win/Wnd.h"

namespace {

// The work area is the monitor's rectangle less the bar at the bottom, so a height of 1080 leaves
// a work area ending at 1040. The flags stay 0, which marks no monitor as the primary.
MONITORINFO Monitor(int left, int top, int right, int bottom, int taskbar = 40) {
  return MONITORINFO{sizeof(MONITORINFO), RECT{left, top, right, bottom},
                     RECT{left, top, right, bottom - taskbar}, 0};
}

// Two 1920 x 1080 monitors side by side, each with a 40-pixel bar at the bottom.
const std::vector<MONITORINFO> kTwo = {Monitor(0, 0, 1920, 1080), Monitor(1920, 0, 3840, 1080)};

class MonitorInfoTest : public UiTest {
 protected:
  void Use(const std::vector<MONITORINFO>& monitors) {
    win::OverrideMonitors(&monitors);
    // Refresh reports FALSE for an empty layout. A failed ASSERT here leaves only this helper, and
    // the test itself goes on.
    ASSERT_EQ(m_info.Refresh(), monitors.empty() ? FALSE : TRUE);
  }
  void TearDown() override {
    m_frames.clear();
    // The layout override is global, so it is lifted for the tests that follow.
    win::OverrideMonitors(nullptr);
  }
  // A main frame with its number in the first window word, at rc.
  CWnd* OpenFrame(int nFrame, const RECT& rc, const char* cls = "QOZMainWnd") {
    WNDCLASS wc{};
    // Four extra bytes hold one LONG at offset 0; without them SetWindowLong below would have no
    // place for the frame number.
    wc.cbWndExtra = 4;
    wc.lpszClassName = cls;
    WNDCLASS existing;
    // Registering a class name twice fails, so it is done only for the first frame of each class.
    if (!GetClassInfo(nullptr, cls, &existing)) RegisterClass(&wc);
    auto wnd = std::make_unique<CWnd>();
    EXPECT_TRUE(wnd->CreateEx(0, cls, "frame", WS_OVERLAPPEDWINDOW, rc, nullptr, 0));
    SetWindowLong(wnd->GetSafeHwnd(), 0, nFrame);
    m_frames.push_back(std::move(wnd));
    // The fixture owns the window, and the pointer stays valid when the vector grows because the
    // windows themselves do not move.
    return m_frames.back().get();
  }

  CMonitorInfo m_info;
  std::vector<std::unique_ptr<CWnd>> m_frames;
};

TEST_F(MonitorInfoTest, RefreshReadsAtMostSixteenMonitors) {
  // The real offscreen desktop has one screen, the primary.
  ASSERT_TRUE(m_info.Refresh());
  EXPECT_EQ(m_info.GetCount(), 1);

  std::vector<MONITORINFO> many;
  // Seventeen monitors, each 100 wide, so the one with index i starts at i * 100 and the last one
  // kept, index 15, at 1500.
  for (int i = 0; i < 17; ++i) many.push_back(Monitor(i * 100, 0, i * 100 + 100, 200));
  Use(many);
  EXPECT_EQ(m_info.GetCount(), 16) << "the seventeenth monitor is ignored";
  RECT rc;
  ASSERT_TRUE(m_info.GetMonitorRect(15, &rc));
  EXPECT_EQ(CRect(rc), CRect(1500, 0, 1600, 200));
  ASSERT_TRUE(m_info.GetRect(15, &rc));
  EXPECT_EQ(CRect(rc), CRect(1500, 0, 1600, 160));
  EXPECT_FALSE(m_info.GetRect(16, &rc));
  EXPECT_FALSE(m_info.GetMonitorRect(-1, &rc));

  // An empty layout must also drop the sixteen monitors read before.
  Use({});
  EXPECT_EQ(m_info.GetCount(), 0);
  EXPECT_FALSE(m_info.GetRect(0, &rc));
}

TEST_F(MonitorInfoTest, FitRectKeepsTheRectangleInTheWorkArea) {
  Use(kTwo);
  const CRect work0(0, 0, 1920, 1040);
  const CRect ref(0, 0, 800, 600);
  struct Case {
    const char* name;
    int monitor;
    // A rectangle of exactly the reference size is slid in whole, any other is clipped. {1500,
    // 700, 2300, 1300} is 800 x 600 and passes the work area by 380 and 260, so it moves to 1120,
    // 440. The 200 x 200 one at 1800, 900 is cut at 1920 and 1040 instead.
    CRect ref, in, out;
  } cases[] = {
      {"inside stays", 0, ref, {100, 100, 500, 400}, {100, 100, 500, 400}},
      {"too wide shrinks keeping its left edge", 0, ref, {0, 100, 3000, 600}, {0, 100, 1920, 600}},
      {"too wide and tall becomes the work area's size and slides in",
       0,
       work0,
       {-500, 0, 2500, 2000},
       work0},
      {"reference size half outside slides back",
       0,
       ref,
       {1500, 700, 2300, 1300},
       {1120, 440, 1920, 1040}},
      {"reference size left of and above slides right and down",
       0,
       ref,
       {-300, -50, 500, 550},
       {0, 0, 800, 600}},
      {"on the second monitor", 1, ref, {3500, 500, 4300, 1100}, {3040, 440, 3840, 1040}},
      {"other size is clipped", 0, ref, {1800, 900, 2000, 1100}, {1800, 900, 1920, 1040}},
      {"work area size moved away becomes the work area", 0, ref, {100, 100, 2020, 1140}, work0},
      {"nothing left after clipping becomes the work area", 0, ref, {5000, 0, 5100, 100}, work0},
      {"bad index leaves it", 2, ref, {5000, 0, 5100, 100}, {5000, 0, 5100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // FitRect changes the rectangle in place, so it works on a copy of the case's input.
    RECT rc = c.in;
    m_info.FitRect(c.monitor, c.ref, &rc);
    EXPECT_EQ(CRect(rc), c.out);
  }
}

TEST_F(MonitorInfoTest, FramesAreRecordedWithTheirMonitors) {
  Use(kTwo);
  CWnd* left = OpenFrame(1, CRect(100, 100, 900, 700));
  // Straddling: the larger part is on the second monitor.
  CWnd* right = OpenFrame(2, CRect(1800, 100, 2600, 700));
  CWnd* off = OpenFrame(3, CRect(5000, 0, 5800, 600));
  OpenFrame(0, CRect(100, 100, 900, 700));                  // not numbered
  OpenFrame(16, CRect(100, 100, 900, 700));                 // out of range
  OpenFrame(4, CRect(100, 100, 900, 700), "OtherMainWnd");  // another class

  EXPECT_EQ(m_info.FindMonitor(left->GetSafeHwnd()), 0);
  // 120 pixels of its width are on the first monitor and 680 on the second.
  EXPECT_EQ(m_info.FindMonitor(right->GetSafeHwnd()), 1);
  EXPECT_EQ(m_info.FindMonitor(off->GetSafeHwnd()), -1);
  EXPECT_EQ(m_info.FindMonitor(nullptr), -1);
  // Equal halves on both monitors: the later one.
  CWnd* middle = OpenFrame(0, CRect(1520, 0, 2320, 600));
  // 400 pixels lie on each side of 1920. Its number is 0, so it does not count among the collected
  // frames below.
  EXPECT_EQ(m_info.FindMonitor(middle->GetSafeHwnd()), 1);

  // Frames 1, 2 and 3 are collected. The third stands on no monitor but is still recorded, with
  // monitor -1.
  ASSERT_EQ(m_info.CollectFrames(), 3);
  // Keyed by frame number, so the check does not depend on the order in which the windows are
  // found.
  std::map<int, int> monitorOf;
  for (int i = 0; i < m_info.GetFrameCount(); ++i) {
    const auto& f = m_info.GetFrame(i);
    monitorOf[f.nFrame] = f.nMonitor;
    EXPECT_EQ(GetWindowLong(f.hWnd, 0), f.nFrame);
  }
  EXPECT_EQ(monitorOf, (std::map<int, int>{{1, 0}, {2, 1}, {3, -1}}));

  // A minimised frame stands on no monitor.
  right->ShowWindow(SW_MINIMIZE);
  ASSERT_TRUE(right->IsIconic());
  EXPECT_EQ(m_info.FindMonitor(right->GetSafeHwnd()), -1);
}

TEST_F(MonitorInfoTest, NewFramesPickAMonitorWithoutAFrame) {
  Use(kTwo);
  // A preference is taken when that monitor is free; -1 means no preference and gives the first
  // one.
  EXPECT_EQ(m_info.PickFreeMonitor(1), 1) << "no frames: the preferred one";
  EXPECT_EQ(m_info.PickFreeMonitor(-1), 0);

  OpenFrame(1, CRect(100, 100, 900, 700));
  ASSERT_EQ(m_info.CollectFrames(), 1);
  // Frame 1 stands on monitor 0, so the preference for it gives way to monitor 1.
  EXPECT_EQ(m_info.PickFreeMonitor(0), 1);
  EXPECT_EQ(m_info.PickFreeMonitor(1), 1);
  EXPECT_EQ(m_info.PickFreeMonitor(7), 1) << "a preference outside the monitors counts as none";
  EXPECT_EQ(m_info.PickFreeMonitor(0, 1), 0) << "frame 1 placing itself leaves its monitor free";

  // Frame 1's own monitor stays a candidate for frame 1; for frame 2 only monitor 1 is left.
  const CRect onFirst(200, 200, 1000, 800);
  EXPECT_EQ(m_info.PickMonitorForRect(1, onFirst), 0);
  // The rectangle lies wholly on monitor 0, but that is taken by frame 1, and being free counts
  // before overlap.
  EXPECT_EQ(m_info.PickMonitorForRect(2, onFirst), 1) << "no overlap: the first candidate";
  // 220 pixels of the width are on the first monitor and 580 on the second.
  EXPECT_EQ(m_info.PickMonitorForRect(1, CRect(1700, 0, 2500, 600)), 1) << "largest overlap";
  EXPECT_EQ(m_info.PickMonitorForRect(1, CRect(1520, 0, 2320, 600)), 1) << "equal: the later";

  OpenFrame(2, CRect(2000, 100, 2800, 700));
  ASSERT_EQ(m_info.CollectFrames(), 2);
  // Both monitors now hold a frame, and -1 tells the caller that none is free.
  EXPECT_EQ(m_info.PickFreeMonitor(0), -1);
  EXPECT_EQ(m_info.PickMonitorForRect(3, onFirst), -1);
  // Frame 2's own monitor is its only candidate, so it is chosen without any overlap.
  EXPECT_EQ(m_info.PickMonitorForRect(2, onFirst), 1);
}

}  // namespace
