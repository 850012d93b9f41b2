// The status bar's own panes: the session states on the login and connection panes, the
// connecting animation, the clock, the timed messages of the message pane and the buttons.

#include <gtest/gtest.h>

#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "qo/services/StatusBar.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/MDI.h"
#include "win/Surface.h"
#include "win/Module.h"

namespace {

TEST(StatusBarStates, SessionStatesMapToPaneCodes) {
  const int expected[] = {2, 3, 1, 4, 6, 5};
  for (int state = 0; state < 6; ++state)
    EXPECT_EQ(CStatusBar::MapSessionState(state), expected[state]) << state;
  EXPECT_EQ(CStatusBar::MapSessionState(-1), 0);
  EXPECT_EQ(CStatusBar::MapSessionState(6), 0);
}

// A frame that keeps the status menu's messages it was posted.
class CMenuFrame : public CMDIFrameWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == 1477) menuCommands.push_back(static_cast<int>(wParam));
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> menuCommands;
};

struct CFakeStatusSite : IStatusBarSite {
  int GetActReportMode() override { return mode; }
  bool GetMessageConnections(std::vector<CStatusConnection>& out) override {
    out = connections;
    return true;
  }
  int mode = 0;
  std::vector<CStatusConnection> connections;
};

class StatusBarPanesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(resources.Load());
    frame = new CMenuFrame;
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

  CWnd* Button(UINT id) { return bar.GetDlgItem(id); }
  std::string Caption(UINT id) {
    std::string text;
    if (CWnd* w = Button(id)) w->GetWindowText(text);
    return text;
  }

  CMenuFrame* frame = nullptr;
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
  EXPECT_EQ(Pane(5065)->GetIconIndex(), 7025u);
  EXPECT_NE(tip.find(win::LoadStringText(43778)), std::string::npos);
  EXPECT_EQ(Pane(5065)->GetTooltip(), tip);

  bar.SetConnectState(CStatusBar::kDisconnected, &tip);
  EXPECT_EQ(tip, win::LoadStringText(43779));
  EXPECT_EQ(Pane(5065)->GetIconIndex(), 7027u);
  // Another code changes the tooltip alone.
  bar.SetConnectState(CStatusBar::kConnected);
  bar.SetConnectState(99, &tip);
  EXPECT_EQ(tip, win::LoadStringText(43779));
  EXPECT_EQ(Pane(5065)->GetIconIndex(), 7025u);
  // The connection pane's command is always enabled: its icon tells the state.
  EXPECT_FALSE(Pane(5065)->IsEnabled());
  bar.OnUpdateCmdUI(frame, FALSE);
  EXPECT_TRUE(Pane(5065)->IsEnabled());
  bar.SetConnectState(CStatusBar::kDisconnected);
  EXPECT_TRUE(Pane(5065)->IsEnabled());
}

// The state panes draw their icon after their text: the pane's own picture while enabled, the
// disabled one (grey) otherwise; the connecting animation shows its frames.
TEST_F(StatusBarPanesTest, StatePanesDrawTheirIcons) {
  const COLORREF kOn = RGB(40, 175, 60), kOff = RGB(175, 175, 175), kTurn = RGB(0, 110, 210);
  auto count = [&](UINT id, COLORREF colour) {
    bar.Invalidate(FALSE);
    bar.UpdateWindow();
    const CRect rc = Pane(id)->GetRect();
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += (bar.GetSurface().GetPixel(x, y) & 0xFFFFFF) == colour;
    return n;
  };
  bar.OnUpdateCmdUI(frame, FALSE);
  EXPECT_GT(count(5075, kOff), 20) << "logged out";
  EXPECT_EQ(count(5075, kOn), 0);
  bar.SetLoginState(CStatusBar::kLoginOn);
  EXPECT_GT(count(5075, kOn), 20) << "logged in";
  EXPECT_EQ(count(5075, kOff), 0);

  bar.SetConnectState(CStatusBar::kConnected);
  EXPECT_GT(count(5065, kOn), 20);
  bar.SetConnectState(CStatusBar::kDisconnected);
  EXPECT_GT(count(5065, kOff), 20);
  EXPECT_EQ(count(5065, kOn), 0);
  bar.SetConnectState(CStatusBar::kConnecting);
  EXPECT_GT(count(5065, kTurn), 3) << "frame 0";
  PumpTimerTicks(2, 200);
  EXPECT_NE(bar.GetConnectFrame(), 0);
  EXPECT_GT(count(5065, kTurn), 3);
  // A pane drawn disabled shows the disabled picture whatever its own.
  Pane(5065)->SetEnabled(FALSE);
  bar.SetConnectState(CStatusBar::kConnected);
  EXPECT_EQ(count(5065, kOn), 0);
  EXPECT_GT(count(5065, kOff), 20);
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
  // Whatever the frame answers for its id, the clock is drawn enabled.
  Pane(5066)->SetEnabled(FALSE);
  bar.OnUpdateCmdUI(frame, TRUE);
  EXPECT_TRUE(Pane(5066)->IsEnabled());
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

  // The bar's end ends a message that shows, and the connecting animation.
  bar.ShowTimedMessage("last");
  bar.SetConnectState(CStatusBar::kConnecting);
  ASSERT_TRUE(bar.IsTimedMessageShowing());
  bar.DestroyWindow();
  EXPECT_FALSE(bar.IsTimedMessageShowing());
  EXPECT_FALSE(bar.IsConnectAnimating());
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

TEST_F(StatusBarPanesTest, CommandPanesStandBeforeTheLoginPane) {
  CFakeStatusSite site;
  bar.SetSite(&site);
  bar.CreateCommandPanes(nullptr);
  const UINT order[] = {5061, 0, 5081, 5080, 5079, 5082, 5078, 5068, 5092, 5075, 5065, 5066};
  ASSERT_EQ(bar.GetPaneCount(), static_cast<int>(std::size(order)));
  for (int i = 0; i < bar.GetPaneCount(); ++i) EXPECT_EQ(bar.GetItemID(i), order[i]) << i;
  // Each button carries its pane's text; the pane keeps it as its tooltip.
  for (UINT id : {5078u, 5092u}) {
    SCOPED_TRACE(id);
    ASSERT_NE(Button(id), nullptr);
    EXPECT_FALSE(Caption(id).empty());
    EXPECT_EQ(Caption(id), win::LoadStringText(id));
    EXPECT_EQ(Pane(id)->GetTooltip(), Caption(id));
    EXPECT_TRUE(Pane(id)->GetText().empty());
  }
  // Made again, the panes are not doubled.
  bar.CreateCommandPanes(nullptr);
  EXPECT_EQ(bar.GetPaneCount(), static_cast<int>(std::size(order)));
}

TEST_F(StatusBarPanesTest, ActReportButtonFollowsThePopupBit) {
  CFakeStatusSite site;
  bar.SetSite(&site);
  bar.CreateCommandPanes(nullptr);
  ASSERT_NE(Button(5092), nullptr);
  const struct {
    int mode;
    bool enabled;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}, {6, true}};
  for (const auto& c : cases) {
    site.mode = c.mode;
    bar.OnUpdateCmdUI(frame, FALSE);
    EXPECT_EQ(Button(5092)->IsWindowEnabled() != FALSE, c.enabled) << c.mode;
  }
}

TEST_F(StatusBarPanesTest, MenuItemsPostTheirRequestToTheFrame) {
  bar.CreateCommandPanes(nullptr);
  EXPECT_TRUE(bar.RunStatusMenuItem(CStatusBar::kStartMessageItem));
  EXPECT_TRUE(bar.RunStatusMenuItem(CStatusBar::kSystemNoticeItem));
  EXPECT_FALSE(bar.RunStatusMenuItem(0));
  EXPECT_FALSE(bar.RunStatusMenuItem(5078));
  PumpPosted();
  EXPECT_EQ(frame->menuCommands, (std::vector<int>{1, 2}));
  EXPECT_FALSE(win::LoadStringText(61132).empty());
}

TEST_F(StatusBarPanesTest, MessageServicePaneShowsItsConnections) {
  CFakeStatusSite site;
  bar.SetSite(&site);
  ASSERT_TRUE(bar.AddMessageServicePane());
  // After the quote connection pane, with borders, disabled while nothing is connected.
  EXPECT_EQ(bar.GetItemID(bar.CommandToIndex(5065) + 1), 5076u);
  CXTPStatusBarPane* pane = Pane(5076);
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->HasBorders());
  EXPECT_FALSE(pane->IsEnabled());
  EXPECT_EQ(pane->GetText(), win::LoadStringText(38250));
  EXPECT_NE(pane->GetTooltip().find(win::LoadStringText(37377)), std::string::npos);

  const CStatusConnection up{"OR", "127.0.0.1", 18451, 1};
  const CStatusConnection down{"NT", "127.0.0.1", 18452, 0};
  const struct {
    std::vector<CStatusConnection> connections;
    int state;
    bool enabled;
    UINT icon;
  } cases[] = {
      {{up, down}, 2, true, 7026},
      {{up, up}, 1, true, 7025},
      {{down}, 2, false, 7025},  // no connection: the icon stays
      {{}, 0, false, 7025},
  };
  for (const auto& c : cases) {
    site.connections = c.connections;
    std::string text;
    int state = -1;
    bar.UpdateMessageServiceState(&text, &state);
    SCOPED_TRACE(text);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(pane->IsEnabled() != FALSE, c.enabled);
    EXPECT_EQ(pane->GetIconIndex(), c.icon);
    EXPECT_EQ(pane->GetTooltip(), text);
  }
  // One entry per name, host and port.
  site.connections = {up, up};
  std::string text;
  bar.UpdateMessageServiceState(&text, nullptr);
  EXPECT_EQ(text.find("OR[127.0.0.1:18451]"), text.rfind("OR[127.0.0.1:18451]"));
}

}  // namespace
