#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "ProxyTest.h"
#include "server/MVProxy2/MergeNotify.h"
#include "server/MVProxy2/NotifyLayer.h"
#include "server/common/DailyLog.h"
#include "win/Path.h"

namespace {

std::atomic<int> g_clockDate{0}, g_clockTime{0}, g_clockTicks{0};
void OnClock(int date, int time) {
  g_clockDate = date;
  g_clockTime = time;
  ++g_clockTicks;
}

std::vector<std::string> g_events;
std::mutex g_eventsLock;
int OnEvent(int kind, const void* data, int size) {
  std::lock_guard lk(g_eventsLock);
  g_events.push_back(std::to_string(kind) + ":" +
                     std::string(static_cast<const char*>(data), size));
  return 1;
}
int OnEventThrows(int, const void*, int) { throw std::runtime_error("callback failed"); }
// Registered last: once it has an item, the callbacks before it have had it too.
std::vector<std::string> g_lastEvents;
int OnEventLast(int kind, const void* data, int size) {
  std::lock_guard lk(g_eventsLock);
  g_lastEvents.push_back(std::to_string(kind) + ":" +
                         std::string(static_cast<const char*>(data), size));
  return 1;
}

// Callbacks that take themselves out while they run, as a caller that is done listening does.
std::atomic<int> g_selfRemovedCalls{0};
int OnEventRemovesItself(int, const void*, int) {
  ++g_selfRemovedCalls;
  MVRemoveMsgEvent(OnEventRemovesItself);
  return 1;
}
std::atomic<int> g_selfClearedTicks{0};
void OnClockClearsItself(int, int) {
  ++g_selfClearedTicks;
  MVRemoveTimerEvent();
}

using BindingTest = ProxyTest;

TEST_F(BindingTest, StartsEngineRegistersLayerAndStopsInOrder) {
  ASSERT_TRUE(Init());
  EXPECT_EQ(CFakeApp::Calls(), (std::vector<std::string>{"start", "add"}));
  IMVApplication* app = nullptr;
  EXPECT_EQ(MVSGetApplication(&app), &App());
  EXPECT_EQ(app, &App());
  ASSERT_NE(App().listener.load(), nullptr);

  MVSFini();
  // The application object (and with it the hub) goes; nothing is unregistered one by one.
  EXPECT_EQ(CFakeApp::Calls(), (std::vector<std::string>{"start", "add", "release"}));
  EXPECT_EQ(CFakeApp::Instance(), nullptr);
  EXPECT_EQ(MVSGetApplication(&app), nullptr);
}

TEST_F(BindingTest, FailedStartStepsReturnZeroAndLeaveNothingRunning) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::vector<std::string> calls;
  } cases[] = {
      {"no object",
       [] { CMVClient::SetAppFactory([](IMVApplication**) { return 0; }, nullptr); },
       {}},
      {"start fails",
       [] {
         CMVClient::SetAppFactory(
             [](IMVApplication** pp) {
               auto* app = new CFakeApp;
               app->hrStart = E_FAIL;
               *pp = app;
               return 1;
             },
             [](IMVApplication** pp) {
               delete *pp;
               return 1;
             });
       },
       {"start", "release"}},
      {"registration fails",
       [] {
         CMVClient::SetAppFactory(
             [](IMVApplication** pp) {
               auto* app = new CFakeApp;
               app->hrAddNotify = E_FAIL;
               *pp = app;
               return 1;
             },
             [](IMVApplication** pp) {
               delete *pp;
               return 1;
             });
       },
       {"start", "add", "release"}},
  };
  for (const Case& c : cases) {
    CFakeApp::Calls().clear();
    c.arrange();
    EXPECT_EQ(MVSInit(m_wnd.GetSafeHwnd(), 1, "DS", "text", 3), 0) << c.name;
    MVSFini();
    EXPECT_EQ(CFakeApp::Calls(), c.calls) << c.name;
  }
}

TEST_F(BindingTest, NoticeReachesTheWindowAndIsReadOnce) {
  ASSERT_TRUE(Init());
  std::thread provider([&] { Listener().OnSystemStatus(100); });
  provider.join();
  ASSERT_TRUE(WaitCount(MVS_SystemStatus, 1));
  const Notice n = Of(MVS_SystemStatus).front();
  EXPECT_EQ(n.wParam, static_cast<WPARAM>(MVS_SystemStatus));
  EXPECT_EQ(n.Int(0), 100);
  const RecordedMsg* msg = m_wnd.Last(WM_MV_NOTIFY);
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->msg, 1124u);

  // The slot was freed by the first read: a second read answers MVS_Invalid and is logged.
  uint8_t buffer[MV_NOTIFY_DATA_SIZE] = {0xAB};
  int type = 0;
  MVGetNotify(static_cast<int>(msg->lParam), buffer, &type);
  EXPECT_EQ(type, MVS_Invalid);
  EXPECT_EQ(buffer[0], 0xAB);
  EXPECT_EQ(CountInLog("CReqRingBuffer Invalid"), 1);
  for (int bad : {-1, MV_NOTIFY_RING_SIZE}) {
    MVGetNotify(bad, buffer, &type);
    EXPECT_EQ(type, MVS_Invalid) << bad;
  }
}

TEST_F(BindingTest, ExportsDoNothingWithoutBinding) {
  for (int round = 0; round < 2; ++round) {
    void* records = reinterpret_cast<void*>(1);
    int count = -5, type = -5;
    IMVApplication* app = nullptr;
    EXPECT_EQ(MVSGetApplication(&app), nullptr);
    EXPECT_EQ(app, nullptr);
    EXPECT_EQ(MVAddMsgEvent(OnEvent), 0);
    EXPECT_EQ(MVRemoveMsgEvent(OnEvent), 0);
    EXPECT_EQ(MVAddTimerEvent(OnClock), 0);
    EXPECT_EQ(MVRemoveTimerEvent(), 0);
    EXPECT_EQ(MVAddMsgDataNotify(6), 0);
    EXPECT_EQ(MVGetExchQuoteType(1, &type), 0);
    EXPECT_EQ(MVGetExch(&records, &count), 0);
    EXPECT_EQ(MVGetFieldInfo(&records, &count), 0);
    EXPECT_EQ(MVGetFrameSTAT(&records), 0);
    EXPECT_EQ(MVGetServerTime(), -1);
    EXPECT_EQ(MVGetServerDate(), -1);
    EXPECT_EQ(MVGetSymbol("2330.TW"), nullptr);
    EXPECT_EQ(MVGetNewsSymbol("a", "b"), nullptr);
    EXPECT_EQ(MVGetStockNewsSymbol("a", "b", 1), nullptr);
    EXPECT_EQ(count, -5);
    MVGetNotify(0, nullptr, &type);
    EXPECT_EQ(type, MVS_Invalid);
    MVSetExch("1:2");
    MVCheckConnect();
    // Second round: after a binding came and went.
    ASSERT_TRUE(Init());
    MVSFini();
  }
}

TEST_F(BindingTest, WatchdogReplacesASilentLayer) {
  ASSERT_TRUE(Init());
  // The allocator may hand the new layer the old one's address, so the replacement shows in the
  // registrations and in the new layer's state, never in a pointer comparison.
  auto* first = static_cast<CNotifyLayer*>(App().listener.load());
  ASSERT_NE(first, nullptr);
  const std::string removeFirst = "remove " + std::to_string(reinterpret_cast<INT_PTR>(first));
  CFakeApp::Calls().clear();
  // A fresh layer counts as active once.
  MVCheckConnect();
  Listener().OnSunrise("2330.TW", 1);
  MVCheckConnect();  // saw a notification: only clears the flag
  EXPECT_TRUE(CFakeApp::Calls().empty());

  // Relogin and warnings do not count as life signs. Their notices stay unread.
  Hold(true);
  Listener().OnRelogin("20240102", "093000");
  Listener().OnWarningMsg(2, 0, 1);
  ASSERT_TRUE(PumpUntil([&] { return m_held.size() >= 2; }));
  EXPECT_GE(first->GetQueueLength(), 2);
  EXPECT_EQ(first->m_nActive.load(), 0);
  MVCheckConnect();
  EXPECT_EQ(CFakeApp::Calls(), (std::vector<std::string>{removeFirst, "add"}));
  auto* second = static_cast<CNotifyLayer*>(App().listener.load());
  ASSERT_NE(second, nullptr);
  // A new layer: an empty ring of its own, counted as active.
  EXPECT_EQ(second->GetQueueLength(), 0);
  EXPECT_EQ(second->m_nActive.load(), 1);
  // The old layer's unread notices come back invalid from the new ring.
  Hold(false);
  for (int index : m_held) {
    uint8_t buffer[MV_NOTIFY_DATA_SIZE];
    int type = 0;
    MVGetNotify(index, buffer, &type);
    EXPECT_EQ(type, MVS_Invalid);
  }
  // The new layer works.
  Listener().OnSystemStatus(101);
  ASSERT_TRUE(WaitCount(MVS_SystemStatus, 1));
  EXPECT_EQ(Of(MVS_SystemStatus).back().Int(0), 101);
}

// The callers' message-event and timer-event callbacks stay registered with the layer that
// takes a silent one's place.
TEST_F(BindingTest, WatchdogsNewLayerKeepsTheCallbacks) {
  ASSERT_TRUE(Init());
  g_events.clear();
  g_clockTicks = 0;
  ASSERT_EQ(MVAddMsgEvent(OnEvent), 1);
  ASSERT_EQ(MVAddTimerEvent(OnClock), 1);
  App().clockFirst = 20240102;
  App().clockSecond = 93000;
  CFakeApp::Calls().clear();
  MVCheckConnect();
  MVCheckConnect();  // no notification in between: a new layer
  ASSERT_EQ(CFakeApp::Calls().size(), 2u);

  Listener().OnMsgData("after", 5);
  ASSERT_TRUE(PumpUntil([] {
    std::lock_guard lk(g_eventsLock);
    return !g_events.empty();
  }));
  {
    std::lock_guard lk(g_eventsLock);
    EXPECT_EQ(g_events, (std::vector<std::string>{"0:after"}));
  }
  const int ticks = g_clockTicks;
  ASSERT_TRUE(PumpUntil([&] { return g_clockTicks >= ticks + 2; }));
  // And they leave it as they would have left the first.
  ASSERT_EQ(MVRemoveMsgEvent(OnEvent), 1);
  Listener().OnMsgData("gone", 4);
  Listener().OnSunrise("2330.TW", 1);
  ASSERT_TRUE(WaitCount(MVS_Sunrise, 1));
  std::lock_guard lk(g_eventsLock);
  EXPECT_EQ(g_events, (std::vector<std::string>{"0:after"}));
}

TEST_F(BindingTest, ExchangeAliasesAndQuoteTypeCache) {
  ASSERT_TRUE(Init());
  App().quoteTypeText = "9=3;7=2;bad;8=5";
  MVSetExch("7:;8:9;;x");  // 7 has no alias, 8 reads as 9
  int type = -1;
  EXPECT_EQ(MVGetExchQuoteType(8, &type), 1);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(MVGetExchQuoteType(7, &type), 1);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(App().quoteTypeCalls, 2);
  EXPECT_EQ(MVGetExchQuoteType(8, &type), 1);  // cached
  EXPECT_EQ(type, 3);
  EXPECT_EQ(App().quoteTypeCalls, 2);

  // An exchange change drops that exchange only; a directory change drops all.
  Listener().OnExchangeChange(8);
  MVGetExchQuoteType(7, &type);
  EXPECT_EQ(App().quoteTypeCalls, 2);
  MVGetExchQuoteType(8, &type);
  EXPECT_EQ(App().quoteTypeCalls, 3);
  Listener().OnDirectoryChange();
  MVGetExchQuoteType(7, &type);
  EXPECT_EQ(App().quoteTypeCalls, 4);

  // A new alias map empties the cache.
  MVSetExch("8:7");
  EXPECT_EQ(MVGetExchQuoteType(8, &type), 1);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(App().quoteTypeCalls, 5);

  // No match leaves the out value; an empty text gives 0 and is asked again next time.
  type = 42;
  EXPECT_EQ(MVGetExchQuoteType(99, &type), 1);
  EXPECT_EQ(type, 42);
  App().quoteTypeText = "";
  EXPECT_EQ(MVGetExchQuoteType(50, &type), 1);
  EXPECT_EQ(type, 0);
  const int calls = App().quoteTypeCalls;
  MVGetExchQuoteType(50, &type);
  EXPECT_EQ(App().quoteTypeCalls, calls + 1);
  App().hrQuoteType = E_FAIL;
  EXPECT_EQ(MVGetExchQuoteType(51, &type), 0);
}

TEST_F(BindingTest, TimerEventGetsTheServerClockWhenKnown) {
  ASSERT_TRUE(Init());
  g_clockTicks = 0;
  ASSERT_EQ(MVAddTimerEvent(OnClock), 1);
  // Unknown clock: the callback is not called.
  ASSERT_TRUE(PumpUntil([&] { return App().clockCalls >= 2; }));
  EXPECT_EQ(g_clockTicks, 0);
  App().clockFirst = 20240102;
  App().clockSecond = 93000;
  ASSERT_TRUE(PumpUntil([&] { return g_clockTicks >= 2; }));
  EXPECT_EQ(g_clockDate, 20240102);
  EXPECT_EQ(g_clockTime, 93000);
  ASSERT_EQ(MVRemoveTimerEvent(), 1);
  // The tick goes on reading the clock; the callback hears no more of it.
  const int ticks = g_clockTicks;
  const int calls = App().clockCalls;
  ASSERT_TRUE(PumpUntil([&] { return App().clockCalls >= calls + 2; }));
  EXPECT_EQ(g_clockTicks, ticks);
}

TEST_F(BindingTest, CallbacksMayTakeThemselvesOutWhileTheyRun) {
  ASSERT_TRUE(Init());
  g_events.clear();
  g_selfRemovedCalls = 0;
  g_selfClearedTicks = 0;
  ASSERT_EQ(MVAddMsgEvent(OnEventRemovesItself), 1);
  ASSERT_EQ(MVAddMsgEvent(OnEvent), 1);
  Listener().OnMsgData("one", 3);
  Listener().OnMsgData("two", 3);
  auto events = [] {
    std::lock_guard lk(g_eventsLock);
    return g_events;
  };
  // The others still get every item; the one that left hears only the first.
  ASSERT_TRUE(PumpUntil([&] { return events().size() >= 2; }));
  EXPECT_EQ(events(), (std::vector<std::string>{"0:one", "0:two"}));
  EXPECT_EQ(g_selfRemovedCalls, 1);
  ASSERT_EQ(MVRemoveMsgEvent(OnEvent), 1);

  App().clockFirst = 20240102;
  App().clockSecond = 93000;
  ASSERT_EQ(MVAddTimerEvent(OnClockClearsItself), 1);
  ASSERT_TRUE(PumpUntil([] { return g_selfClearedTicks >= 1; }));
  const int calls = App().clockCalls;
  ASSERT_TRUE(PumpUntil([&] { return App().clockCalls >= calls + 2; }));
  EXPECT_EQ(g_selfClearedTicks, 1);
}

TEST_F(BindingTest, ServerTimeAndDateComeFromTheEngine) {
  ASSERT_TRUE(Init());
  // The engine fails both: -1.
  EXPECT_EQ(MVGetServerTime(), -1);
  EXPECT_EQ(MVGetServerDate(), -1);
  App().serverTime = 93005;
  App().serverDate = 20261217;
  EXPECT_EQ(MVGetServerTime(), 93005);
  EXPECT_EQ(MVGetServerDate(), 20261217);
}

TEST_F(BindingTest, SlowTickMakesTheNextOneSkip) {
  ASSERT_TRUE(Init());
  App().clockSleepMs = 450;
  ASSERT_TRUE(PumpUntil([] { return CountInLog("CallBackTimer - Delay!!!") >= 1; }, 3000));
  App().clockSleepMs = 0;
}

TEST_F(BindingTest, MessageDataReachesEveryCallbackInOrder) {
  ASSERT_TRUE(Init());
  g_events.clear();
  g_lastEvents.clear();
  ASSERT_EQ(MVAddMsgEvent(OnEventThrows), 1);
  ASSERT_EQ(MVAddMsgEvent(OnEvent), 1);
  ASSERT_EQ(MVAddMsgEvent(OnEventLast), 1);
  Listener().OnMsgData("one", 3);
  Listener().OnPushMsgData("two", 3);
  Listener().OnKVFrame("three", 5);
  Listener().OnMsgData("", 0);  // nothing to deliver
  Listener().OnMsgData("end", 3);
  auto events = [] {
    std::lock_guard lk(g_eventsLock);
    return g_events;
  };
  auto last = [] {
    std::lock_guard lk(g_eventsLock);
    return g_lastEvents;
  };
  ASSERT_TRUE(PumpUntil([&] { return events().size() >= 4; }));
  EXPECT_EQ(events(), (std::vector<std::string>{"0:one", "1:two", "2:three", "0:end"}));
  ASSERT_EQ(MVRemoveMsgEvent(OnEvent), 1);
  Listener().OnMsgData("four", 4);
  ASSERT_TRUE(PumpUntil([&] { return last().size() >= 5; }));
  EXPECT_EQ(last().back(), "0:four");
  EXPECT_EQ(events().size(), 4u);
  ASSERT_EQ(MVRemoveMsgEvent(OnEventLast), 1);
}

TEST_F(BindingTest, MessageDataNoticesMergePerKind) {
  ASSERT_TRUE(Init());
  ASSERT_NO_FATAL_FAILURE(HoldEntries(Listener()));
  EXPECT_EQ(MVAddMsgDataNotify(6), 1);
  EXPECT_EQ(MVAddMsgDataNotify(6), 1);
  // Kinds without a name share the empty key: the first one pending is the one posted.
  EXPECT_EQ(MVAddMsgDataNotify(9), 1);
  EXPECT_EQ(MVAddMsgDataNotify(10), 1);
  CMergeNotify& merge = *TheMVClient()->m_pLayer->GetMergeNotify();
  EXPECT_EQ(merge.GetPendingCount(), 2u);
  ReleaseEntries();
  ASSERT_TRUE(PumpUntil([&] { return merge.GetPendingCount() == 0; }));
  // An entry leaves the pending map before its notice is posted: wait for both notices, then
  // make sure no third one follows.
  ASSERT_TRUE(WaitCount(MVS_MsgDataNotify, 2));
  PumpPosted();
  std::vector<int> kinds;
  for (const Notice& n : Of(MVS_MsgDataNotify)) kinds.push_back(n.Short(0));
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{6, 9}));
}

// A tick list told whole is handed over like any other: its Notify log line, with the exchange
// the provider gave, is written as the merge stage takes the notice over, in the order handed.
TEST_F(BindingTest, WholeTickListsAreLoggedAsTheMergeStageTakesThemOver) {
  ASSERT_TRUE(Init());
  CMVClient& client = *TheMVClient();
  ASSERT_NE(client.GetNotifyLog(), nullptr);
  Listener().OnSymbolTickListChange("2330.TW", 1, 9, 0, 17);
  Listener().OnSymbolTickListChange("1101.TW", 2, 9, 0, 4);
  Listener().OnSymbolTickListChange("2330.TW", 1, 5, 100, 3);  // grown: counted, not a line
  client.m_pLayer->GetMergeNotify()->TakeHandedOff();
  client.GetNotifyLog()->Flush(false);
  std::ifstream in(win::NativePath(client.GetNotifyLog()->GetFileName()), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  const std::string first =
      "OnSymbolTickListChange(ID=2330.TW,ExchID=1,TickID=9,StartIdx=0,TotalRec=17)";
  const std::string second =
      "OnSymbolTickListChange(ID=1101.TW,ExchID=2,TickID=9,StartIdx=0,TotalRec=4)";
  const size_t at = log.find(first);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_NE(log.find(second, at), std::string::npos) << log;
  EXPECT_EQ(log.find("StartIdx=100"), std::string::npos);
  CMergeNotify& merge = *client.m_pLayer->GetMergeNotify();
  ASSERT_TRUE(PumpUntil([&] { return merge.GetPendingCount() == 0; }));
}

TEST_F(BindingTest, TablesAndSymbolsGoThroughTheEngine) {
  ASSERT_TRUE(Init());
  void* records = nullptr;
  int count = 0;
  ASSERT_EQ(MVGetExch(&records, &count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_NE(records, nullptr);
  std::free(records);
  records = reinterpret_cast<void*>(1);
  EXPECT_EQ(MVGetSymbolType(&records, &count), 0);
  EXPECT_EQ(records, nullptr);  // preset before the engine is asked

  uint8_t stat[MV_FRAME_STAT_RECORD_SIZE] = {};
  ASSERT_EQ(MVGetFrameSTAT(stat), 1);
  EXPECT_EQ(stat[179], 179);

  EXPECT_EQ(MVGetSymbol("2330.tw"), nullptr);
  EXPECT_EQ(App().lastSymbolID, "2330.TW");
  EXPECT_EQ(CountInLog("MVGetSymbol Error:80004005 ID=2330.tw"), 1);
}

}  // namespace
