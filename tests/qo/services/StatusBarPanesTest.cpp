// The status bar's own panes: the session states on the login and connection panes, the
// connecting animation, the clock, the timed messages of the message pane and the buttons.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "qo/services/StatusBar.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/MDI.h"
#include "win/Module.h"

namespace {

TEST(StatusBarStates, SessionStatesMapToPaneCodes) {
  const int expected[] = {2, 3, 1, 4, 6, 5};
  for (int state = 0; state < 6; ++state)
    EXPECT_EQ(CStatusBar::MapSessionState(state), expected[state]) << state;
  EXPECT_EQ(CStatusBar::MapSessionState(-1), 0);
  EXPECT_EQ(CStatusBar::MapSessionState(6), 0);
}

class StatusBarPanesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    hFrame = frame->m_hWnd;
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(bar.CreateStatusBar(frame, 0x50008200, 59393));
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) frame->DestroyWindow();
    resources.Unload();
  }
  CXTPStatusBarPane* Pane(UINT id) { return bar.FindPane(id); }
  std::string MessageText() { return bar.GetPaneText(bar.CommandToIndex(ID_SEPARATOR)); }

  CMDIFrameWnd* frame = nullptr;
  HWND hFrame = nullptr;
  CStatusBar bar;
  CResourceLibrary resources;
};

TEST_F(StatusBarPanesTest, PanesStandInOrderAndStartDisabled) {
  const UINT order[] = {5061, 0, 5075, 5065, 5066};
  ASSERT_EQ(bar.GetPaneCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bar.GetItemID(i), order[i]);
  EXPECT_FALSE(Pane(5075)->IsEnabled());
  EXPECT_FALSE(Pane(5065)->IsEnabled());
  EXPECT_EQ(Pane(5075)->GetTooltip(), win::LoadStringText(43782));
  EXPECT_FALSE(Pane(5075)->GetTooltip().empty());
  EXPECT_EQ(Pane(5065)->GetTooltip(), win::LoadStringText(43779));
  EXPECT_NE(bar.GetPaneStyle(1) & SBPS_STRETCH, 0u);
}

TEST_F(StatusBarPanesTest, SessionStatesReachTheirPanes) {
  bar.ShowSessionState(2);  // logged in
  EXPECT_TRUE(Pane(5075)->IsEnabled());
  EXPECT_EQ(Pane(5075)->GetTooltip(), win::LoadStringText(43781));
  bar.ShowSessionState(1);  // logging in: the login pane keeps its state
  EXPECT_TRUE(Pane(5075)->IsEnabled());
  bar.ShowSessionState(0);
  EXPECT_FALSE(Pane(5075)->IsEnabled());

  std::string tip;
  bar.SetConnectState(CStatusBar::kConnecting, &tip);
  EXPECT_EQ(tip, win::LoadStringText(43780));
  EXPECT_TRUE(bar.IsConnectAnimating());
  EXPECT_EQ(Pane(5065)->GetIconIndex(), 159u);
  // A second connecting code does not restart the animation.
  bar.SetConnectState(CStatusBar::kConnecting, &tip);
  EXPECT_TRUE(bar.IsConnectAnimating());

  bar.SetConnectState(CStatusBar::kConnected, &tip);
  EXPECT_FALSE(bar.IsConnectAnimating());
  EXPECT_EQ(bar.GetConnectFrame(), 0);
  EXPECT_TRUE(Pane(5065)->IsEnabled());
  EXPECT_NE(tip.find(win::LoadStringText(43778)), std::string::npos);
  EXPECT_EQ(Pane(5065)->GetTooltip(), tip);

  bar.SetConnectState(CStatusBar::kDisconnected, &tip);
  EXPECT_EQ(tip, win::LoadStringText(43779));
  EXPECT_FALSE(Pane(5065)->IsEnabled());
  bar.SetConnectState(99, &tip);
  EXPECT_EQ(tip, win::LoadStringText(43779));
}

TEST_F(StatusBarPanesTest, ClockShowsTheTimeGiven) {
  std::tm tm{};
  tm.tm_year = 126;
  tm.tm_mon = 5;
  tm.tm_mday = 1;
  tm.tm_hour = 9;
  tm.tm_min = 5;
  tm.tm_sec = 7;
  tm.tm_isdst = -1;
  bar.SetClock(std::mktime(&tm));
  EXPECT_EQ(bar.GetPaneText(bar.CommandToIndex(5066)), " 09:05:07 ");
  EXPECT_GE(Pane(5066)->GetWidth(), 40);
}

TEST_F(StatusBarPanesTest, TimedMessageShowsAndEnds) {
  bar.ShowTimedMessage("hello");
  EXPECT_TRUE(bar.IsTimedMessageShowing());
  PumpPosted();
  EXPECT_EQ(MessageText(), "hello");
  // The idle text does not push a timed message away; another text does.
  bar.SetWindowText(win::LoadStringText(57345).c_str());
  EXPECT_TRUE(bar.IsTimedMessageShowing());
  EXPECT_EQ(MessageText(), "hello");
  bar.SetWindowText("other");
  EXPECT_FALSE(bar.IsTimedMessageShowing());
  EXPECT_EQ(MessageText(), "other");

  bar.ShowTimedMessage("again");
  PumpPosted();
  bar.CancelTimedMessage();
  EXPECT_FALSE(bar.IsTimedMessageShowing());
  EXPECT_EQ(MessageText(), win::LoadStringText(57345));
}

TEST_F(StatusBarPanesTest, IdleMessageComesEveryPeriod) {
  bar.SetIdleMessageId(43784);
  bar.SetIdleMessagePeriod(300);
  const std::time_t due = bar.GetNextIdleTime();
  bar.OnSecondTick(due - 1);
  EXPECT_FALSE(bar.IsTimedMessageShowing());
  bar.OnSecondTick(due);
  EXPECT_TRUE(bar.IsTimedMessageShowing());
  PumpPosted();
  EXPECT_EQ(MessageText(), win::LoadStringText(43784));
  // Due again while one shows: only put off by a fifth of the period.
  const std::time_t next = bar.GetNextIdleTime();
  EXPECT_GE(next, due);
  bar.OnSecondTick(next);
  EXPECT_LE(bar.GetNextIdleTime(), std::time(nullptr) + 60);
}

}  // namespace
