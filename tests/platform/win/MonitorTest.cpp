// Monitors over a fixed layout, the enumeration of top-level windows and the class's extra
// window bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/UiTest.h"
#include "win/Error.h"
#include "win/Monitor.h"
#include "win/WndEnum.h"

namespace {

class MonitorTest : public UiTest {
 protected:
  // The replaced layout holds for the whole process. Null takes it away again, even when a test
  // stopped early at an ASSERT.
  void TearDown() override { win::OverrideMonitors(nullptr); }
};

// Two side by side: 0 is the primary at the origin, 1 lies to its right.
const std::vector<MONITORINFO> kTwo = {
    {sizeof(MONITORINFO), {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, MONITORINFOF_PRIMARY},
    {sizeof(MONITORINFO), {1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, 0}};

// Callback for EnumDisplayMonitors. The LPARAM carries the address of the caller's vector, the
// rectangle is copied out of the pointer, and TRUE asks for the next monitor.
BOOL CollectMonitor(HMONITOR h, HDC, LPRECT rc, LPARAM data) {
  reinterpret_cast<std::vector<std::pair<HMONITOR, CRect>>*>(data)->push_back({h, *rc});
  return TRUE;
}

TEST_F(MonitorTest, MonitorsAreFoundByPointRectAndWindow) {
  win::OverrideMonitors(&kTwo);
  std::vector<std::pair<HMONITOR, CRect>> seen;
  ASSERT_TRUE(
      EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&seen)));
  ASSERT_EQ(seen.size(), 2u);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(GetMonitorInfo(seen[1].first, &mi));
  EXPECT_EQ(CRect(mi.rcWork), CRect(1920, 0, 3200, 1024));
  EXPECT_EQ(mi.dwFlags, 0u);
  // A clip gives only the monitors it meets, cut to it.
  seen.clear();
  const RECT clip{3000, 100, 4000, 200};
  // The clip runs from x 3000 to 4000 and the second monitor ends at 3200, so the callback gets
  // 3000 to 3200; the primary is not reported.
  EnumDisplayMonitors(nullptr, &clip, CollectMonitor, reinterpret_cast<LPARAM>(&seen));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].second, CRect(3000, 100, 3200, 200));

  const HMONITOR first = MonitorFromPoint({10, 10}, MONITOR_DEFAULTTONULL);
  // Right edges do not belong to a monitor: the primary covers x 0 to 1919, so 1920 is the second
  // one's first column.
  const HMONITOR second = MonitorFromPoint({1920, 0}, MONITOR_DEFAULTTONULL);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The point lies 100 to the right of the last edge at 3200, on no monitor, so the flag alone
  // decides the answer.
  EXPECT_EQ(MonitorFromPoint({3300, 50}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint({3300, 50}, MONITOR_DEFAULTTOPRIMARY), first);
  EXPECT_EQ(MonitorFromPoint({3300, 50}, MONITOR_DEFAULTTONEAREST), second);
  const RECT straddle{1800, 0, 2100, 100};  // more on the second
  // The overlap is 120 by 100 with the primary and 180 by 100 with the second.
  EXPECT_EQ(MonitorFromRect(&straddle, MONITOR_DEFAULTTONULL), second);

  CRecordingWnd wnd("w");
  ASSERT_TRUE(wnd.CreateTop(2000, 10, 100, 100, WS_POPUP));
  EXPECT_EQ(MonitorFromWindow(wnd.GetSafeHwnd(), MONITOR_DEFAULTTONULL), second);

  // Handles of the replaced layout stop answering once it is taken away.
  win::OverrideMonitors(nullptr);
  mi.cbSize = sizeof mi;
  EXPECT_FALSE(GetMonitorInfo(second, &mi)) << "the offscreen desktop has one monitor";
  EXPECT_TRUE(GetMonitorInfo(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi));
  EXPECT_EQ(mi.dwFlags, MONITORINFOF_PRIMARY);
}

BOOL Gather(HWND h, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(h);
  return TRUE;
}

TEST_F(MonitorTest, TopLevelWindowsAreEnumeratedWithTheirWindowWords) {
  WNDCLASS wc{};
  // Eight extra bytes give each window room for two LONG values, at offsets 0 and 4.
  wc.cbWndExtra = 8;
  wc.lpszClassName = "QoWordsWnd";
  ASSERT_NE(RegisterClass(&wc), 0);
  WNDCLASS back{};
  ASSERT_TRUE(GetClassInfo(nullptr, "QoWordsWnd", &back));
  EXPECT_EQ(back.cbWndExtra, 8);

  CWnd top, hidden;
  ASSERT_TRUE(
      top.CreateEx(0, "QoWordsWnd", "top", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
  ASSERT_TRUE(
      hidden.CreateEx(0, "QoWordsWnd", "hidden", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  CRecordingWnd child("child");
  ASSERT_TRUE(child.CreateChild(&top, 5, 0, 0, 10, 10));
  // One window is visible, one hidden and one a child: the enumeration must go by being top-level,
  // not by being visible.
  std::vector<HWND> all;
  ASSERT_TRUE(EnumWindows(Gather, reinterpret_cast<LPARAM>(&all)));
  EXPECT_NE(std::find(all.begin(), all.end(), top.GetSafeHwnd()), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), hidden.GetSafeHwnd()), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), child.GetSafeHwnd()), all.end());

  // Words start at zero and stay inside the class's bytes.
  const HWND h = top.GetSafeHwnd();
  EXPECT_EQ(GetWindowLong(h, 0), 0);
  // SetWindowLong returns the value it replaces, hence 0 for the first write to each word.
  EXPECT_EQ(SetWindowLong(h, 0, 7), 0);
  EXPECT_EQ(SetWindowLong(h, 4, -3), 0);
  EXPECT_EQ(GetWindowLong(h, 0), 7);
  EXPECT_EQ(GetWindowLong(h, 4), -3);
  EXPECT_EQ(GetWindowLong(hidden.GetSafeHwnd(), 0), 0) << "each window has its own";
  // A stored zero and a failed read both return 0, so only the last error tells them apart. Offset
  // 8 is the first one past the class's bytes.
  SetLastError(0);
  EXPECT_EQ(GetWindowLong(h, 8), 0);
  EXPECT_NE(GetLastError(), 0u);
  // Eight bytes from offset 4 would end at 12, past the 8 there are. The next read shows that the
  // -3 was not partly overwritten.
  EXPECT_EQ(SetWindowLongPtr(h, 4, 1), 0) << "a pointer-sized value does not fit at 4";
  EXPECT_EQ(GetWindowLong(h, 4), -3);
  EXPECT_EQ(GetWindowLong(child.GetSafeHwnd(), 0), 0) << "a class without extra bytes";
  EXPECT_TRUE(UnregisterClass("QoWordsWnd", nullptr));
}

}  // namespace
