// The frame manager's timers: the market-data pump with its budget and headroom cap, the pump's
// timing statistics, the server clock's beat and the daily symbol-alert reset.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "NXProxy2/NXProxy2.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/VexaAppImpl.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/TradeSvcBase.h"
#include "qo/session/SessionHost.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Module.h"
#include "win/Sync.h"

namespace {

class CPumpApp : public CqoApp {
 public:
  int GetMessagePumpMode() const override { return mode; }
  int GetSystemTimeInterval() const override { return interval; }
  int mode = 3;
  int interval = 200;
};

// A frame manager whose pump clock, headroom and server time a test may script. Its window goes
// without the program's tear-down, which would end managers these tests never started.
class CTestFrameMgr : public CFrameMgr {
 public:
  BOOL CreateHidden() {
    return CreateEx(0, g_strFrameMgrClass.c_str(), "", 0, CRect(0, 0, 0, 0), nullptr, 0);
  }
  LRESULT Tick(UINT id) { return SendMessage(WM_TIMER, id, 0); }

  bool scriptClock = false;
  DWORD now = 0;
  float headroom = NAN;         // NAN: the sampler's own
  std::time_t serverTime = -1;  // -1: the server clock's own
  int sessionEndReads = 0;      // session end checks made

  std::time_t GetServerClockTime(BOOL bResync) override {
    return serverTime >= 0 ? serverTime : CFrameMgr::GetServerClockTime(bResync);
  }

 std::string RecordedSessionEnd() { return CFrameMgr::GetSessionEndText(); }

 protected:
  std::string GetSessionEndText() override {
    ++sessionEndReads;
    return std::string();
  }
  DWORD PumpTickCount() override { return scriptClock ? now : CFrameMgr::PumpTickCount(); }
  float GetUIThreadHeadroom() override {
    return std::isnan(headroom) ? CFrameMgr::GetUIThreadHeadroom() : headroom;
  }
  void OnDestroy() override {
    StopPerformanceQuery();
    StopPumpTimer();
    StopDailyResetTimer();
    StopServerClock();
    CWnd::OnDestroy();
  }
};

// Counts the data notices it receives; each one costs the frame manager's clock `cost` ms.
class CNoticeCounter : public CRecordingWnd {
 public:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message != WM_MV_NOTIFY) return CWnd::OnMessage(message, wParam, lParam, pResult);
    ++count;
    if (frame) frame->now += cost;
    *pResult = 0;
    return TRUE;
  }
  int count = 0;
  DWORD cost = 0;
  CTestFrameMgr* frame = nullptr;
};

void ResetPumpTiming() {
  CPumpTiming& t = GetPumpTiming();
  t.dwLastPumpTick = 0;
  t.dwTimerShift = 0;
  t.dwPumpTicks = 0;
  t.dwLateTicks = 0;
  t.dwStatsCountdown = 0;
  t.dwFifthTick = 0;
}

std::time_t At(int hms) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 17;
  tm.tm_hour = hms / 10000;
  tm.tm_min = hms / 100 % 100;
  tm.tm_sec = hms % 100;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class FrameMgrPump : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ResetPumpTiming();
    app = std::make_unique<CPumpApp>();
    frame = std::make_unique<CTestFrameMgr>();
    app->SetFrameMgrObject(frame.get());
    ASSERT_TRUE(frame->CreateHidden());
    hub = std::make_unique<CStockMgr>();
    ASSERT_TRUE(hub->Create(frame.get(), 1001));
    g_pStockMgr = hub.get();
    ASSERT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(counter.CreateChild(&parent, 0, 0, 0, 1, 1));
    counter.frame = frame.get();
    hub->AddNotifyWnd(counter.GetSafeHwnd());
  }
  void TearDown() override {
    g_pStockMgr = nullptr;
    hub.reset();
    app->SetFrameMgrObject(nullptr);
    frame.reset();
    app.reset();
    QoLog().Close();
    AppTest::TearDown();
  }

  // n quote notices wait in the hub's stash.
  void Stash(int n) {
    const int mode = app->mode;
    app->mode = 3;
    BYTE record[CqoStash::kRecordSize] = {};
    for (int i = 0; i < n; ++i)
      hub->DispatchNotify(WM_MV_NOTIFY, 4, reinterpret_cast<LPARAM>(record), FALSE);
    app->mode = mode;
  }
  void OpenLog() {
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
  }

  std::unique_ptr<CPumpApp> app;
  std::unique_ptr<CTestFrameMgr> frame;
  std::unique_ptr<CStockMgr> hub;
  CRecordingWnd parent;
  CNoticeCounter counter;
};

TEST_F(FrameMgrPump, TimerDeliversStashedNoticesWhenOnlyTheTimerPumps) {
  app->mode = 1;
  Stash(5);
  ASSERT_EQ(hub->GetStash().GetCount(), 5u);
  ASSERT_EQ(counter.count, 0);

  // A period of 0 makes no timer.
  app->interval = 0;
  frame->StartPumpTimer();
  PumpTimerTicks(5, 20);
  EXPECT_EQ(counter.count, 0);
  EXPECT_FALSE(frame->HasPerformanceQuery());

  app->interval = 20;
  frame->StartPumpTimer();
  ASSERT_TRUE(PumpUntil([&] { return counter.count == 5; }));
  EXPECT_EQ(hub->GetStash().GetCount(), 0u);
  // The first pumping tick started the load measurement.
  EXPECT_TRUE(frame->HasPerformanceQuery());
  EXPECT_GE(GetPumpTiming().dwPumpTicks.load(), 2u);
}

TEST_F(FrameMgrPump, PumpSettingDecidesWhetherTheTimerPumps) {
  frame->headroom = 100;
  frame->scriptClock = true;
  struct Case {
    int mode;
    int afterFirstTick;
    int afterSecondTick;
    bool sampler;
  } cases[] = {
      {0, 0, 0, false},
      {2, 0, 0, false},
      {1, 0, 3, true},  // the first pumping tick only starts the load measurement
      {3, 3, 3, true},  // the sampler is there now: every tick pumps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    counter.count = 0;
    Stash(3);
    app->mode = c.mode;
    frame->Tick(CFrameMgr::kPumpTimer);
    EXPECT_EQ(counter.count, c.afterFirstTick);
    frame->Tick(CFrameMgr::kPumpTimer);
    EXPECT_EQ(counter.count, c.afterSecondTick);
    EXPECT_EQ(frame->HasPerformanceQuery(), c.sampler ? TRUE : FALSE);
    hub->GetStash().RemoveAll();
  }
  // The timer measured every tick, pumping or not.
  EXPECT_EQ(GetPumpTiming().dwPumpTicks.load(), 8u);
}

TEST_F(FrameMgrPump, HalfThePeriodAndTheHeadroomBoundEachTick) {
  frame->scriptClock = true;
  frame->headroom = 100;
  frame->Tick(CFrameMgr::kPumpTimer);  // starts the sampler
  ASSERT_TRUE(frame->HasPerformanceQuery());
  struct Case {
    int interval;
    float headroom;
    DWORD cost;  // ms each notice takes
    int stashed;
    int delivered;
  } cases[] = {
      {200, 100, 30, 20, 4},  // budget 100 ms: stops at the first notice that reaches it
      {200, 100, 0, 50, 50},  // no time spent: until the stash is empty
      {1, 100, 0, 20, 1},     // budget 0: exactly one
      {200, 15, 0, 50, 50},   // 15 (no sample yet) or more: time only
      {200, 1, 0, 50, 11},    // a saturated UI thread: ten per point plus one
      {2000, 14.99f, 0, 200, 150}, {200, 0, 0, 50, 1},
      {200, 1, 30, 50, 4},  // the budget ends it before the cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << " ms, headroom " << c.headroom);
    app->interval = c.interval;
    frame->headroom = c.headroom;
    counter.cost = c.cost;
    counter.count = 0;
    Stash(c.stashed);
    frame->Tick(CFrameMgr::kPumpTimer);
    EXPECT_EQ(counter.count, c.delivered);
    EXPECT_EQ(hub->GetStash().GetCount(), static_cast<size_t>(c.stashed - c.delivered));
    hub->GetStash().RemoveAll();
  }
}

TEST_F(FrameMgrPump, LatePumpTicksAndStatisticsReachTheLog) {
  OpenLog();
  app->mode = 0;
  frame->scriptClock = true;
  CPumpTiming& timing = GetPumpTiming();
  // Pump intervals: the first counts 0; 250 ms is on time, 251 late. The tick count wraps.
  const DWORD starts[] = {0xFFFFFF00u, 0xFFFFFF00u + 250, 0xFFFFFF00u + 501};
  for (DWORD t : starts) {
    frame->now = t;
    frame->Tick(CFrameMgr::kPumpTimer);
  }
  EXPECT_EQ(timing.dwPumpTicks.load(), 3u);
  EXPECT_EQ(timing.dwLateTicks.load(), 1u);
  EXPECT_EQ(timing.dwTimerShift.load(), 251u);

  // A shift of 1999 ms is not logged; 2000 is, once.
  frame->now += 1999;
  frame->Tick(CFrameMgr::kPumpTimer);
  OnServerClockTick(20261217, 93000);
  EXPECT_EQ(CountOf(ReadLogs(), "TimerShift equal"), 0u);
  frame->now += 2000;
  frame->Tick(CFrameMgr::kPumpTimer);
  OnServerClockTick(20261217, 93000);
  OnServerClockTick(20261217, 93000);
  EXPECT_EQ(CountOf(ReadLogs(), "TimerShift equal 2000 s (record when more than 2 seconds)"), 1u);

  struct Case {
    DWORD ticks, late;
    bool logged;
  } cases[] = {{100, 30, false}, {100, 31, true}, {99, 0, true}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ticks << "/" << c.late);
    timing.dwPumpTicks = c.ticks;
    timing.dwLateTicks = c.late;
    LogTimerShiftStats();
    const std::string line = "TimerShift WM_TIMER count : " + std::to_string(c.ticks) +
                             " , WM_TIMER busy count : " + std::to_string(c.late);
    EXPECT_EQ(CountOf(ReadLogs(), line), c.logged ? 1u : 0u);
    EXPECT_EQ(timing.dwPumpTicks.load(), 0u);
    EXPECT_EQ(timing.dwLateTicks.load(), 0u);
  }

  // The clock callback writes the statistics on its 301st call after the last line.
  timing.dwStatsCountdown = 0;
  timing.dwPumpTicks = 7;
  const std::string seven = "WM_TIMER count : 7 ,";
  for (int i = 0; i < 300; ++i) OnServerClockTick(20261217, 93000);
  EXPECT_EQ(CountOf(ReadLogs(), seven), 0u);
  OnServerClockTick(20261217, 93000);
  EXPECT_EQ(CountOf(ReadLogs(), seven), 1u);
}

struct CountingListener : IClockListener {
  void OnClockTick() override {
    ++ticks;
    if (order) order->push_back(this);
    if (removeOnTick && frame) frame->RemoveClockListener(removeOnTick);
    if (fail) throw std::runtime_error("listener failed");
  }
  int ticks = 0;
  bool fail = false;
  std::vector<IClockListener*>* order = nullptr;
  IClockListener* removeOnTick = nullptr;
  CFrameMgr* frame = nullptr;
};

// One engine clock tick, handled by the frame manager before the next.
void ClockTick(int time) {
  OnServerClockTick(20261217, time);
  PumpPosted(1);
}

TEST_F(FrameMgrPump, ServerClockBeatsItsListenersEveryFifthTick) {
  std::vector<IClockListener*> order;
  CountingListener listeners[4];
  for (CountingListener& l : listeners) l.order = &order;
  listeners[0].fail = true;  // swallowed: the others still run
  for (int i : {2, 0, 1, 1}) frame->AddClockListener(&listeners[i]);
  frame->AddClockListener(nullptr);
  frame->RemoveClockListener(&listeners[3]);  // never added: nothing changes

  // Before the clock starts the engine's callback reaches nobody, not even on a fifth tick.
  GetPumpTiming().dwFifthTick = 4;
  ClockTick(93000);
  EXPECT_EQ(listeners[2].ticks, 0);
  EXPECT_EQ(frame->GetServerClockTime(TRUE), 0);
  ResetPumpTiming();

  ASSERT_TRUE(frame->StartServerClock());
  EXPECT_NE(frame->GetServerClockTime(TRUE), 0);  // the local time while the engine knows none
  for (int i = 0; i < 10; ++i) ClockTick(93000 + i);
  EXPECT_EQ(listeners[0].ticks, 2);
  EXPECT_EQ(listeners[1].ticks, 2);  // added twice, called once per beat
  EXPECT_EQ(listeners[2].ticks, 2);
  EXPECT_EQ(listeners[3].ticks, 0);
  EXPECT_EQ(order, (std::vector<IClockListener*>{&listeners[0], &listeners[1], &listeners[2],
                                                 &listeners[0], &listeners[1], &listeners[2]}));

  // A listener that takes a later one off the list during the beat: the later one is not called.
  listeners[0].frame = frame.get();
  listeners[0].removeOnTick = &listeners[2];
  for (int i = 0; i < 5; ++i) ClockTick(93100);
  EXPECT_EQ(listeners[1].ticks, 3);
  EXPECT_EQ(listeners[2].ticks, 2);

  // Removed once after adding twice: gone.
  frame->RemoveClockListener(&listeners[1]);
  frame->StopServerClock();
  EXPECT_EQ(frame->GetServerClockTime(TRUE), 0);
  // Stopped: ticks no longer reach the frame manager.
  for (int i = 0; i < 5; ++i) ClockTick(93200);
  EXPECT_EQ(listeners[0].ticks, 3);
  // A tick that arrives anyway (posted before the stop) still beats without a server clock.
  frame->AddClockListener(&listeners[3]);
  GetPumpTiming().dwFifthTick = 5;
  frame->SendMessage(QOM_SERVER_CLOCK, 20261217, 93300);
  EXPECT_EQ(listeners[3].ticks, 1);
  EXPECT_EQ(listeners[1].ticks, 3);
}

TEST_F(FrameMgrPump, ClockTimerResynchronisesEverySixtiethTick) {
  ASSERT_TRUE(frame->StartServerClock());
  EXPECT_EQ(frame->sessionEndReads, 1);  // the start resynchronises and checks the end time
  for (int i = 0; i < 59; ++i) frame->Tick(CFrameMgr::kClockTimer);
  EXPECT_EQ(frame->sessionEndReads, 1);
  frame->Tick(CFrameMgr::kClockTimer);
  EXPECT_EQ(frame->sessionEndReads, 2);
  // A change of the system clock starts the count again.
  for (int i = 0; i < 30; ++i) frame->Tick(CFrameMgr::kClockTimer);
  frame->SendMessage(WM_TIMECHANGE, 0, 0);
  for (int i = 0; i < 59; ++i) frame->Tick(CFrameMgr::kClockTimer);
  EXPECT_EQ(frame->sessionEndReads, 2);
  frame->Tick(CFrameMgr::kClockTimer);
  EXPECT_EQ(frame->sessionEndReads, 3);
}

TEST_F(FrameMgrPump, TimeChangeWakesEveryTradeServiceToCheckItsDates) {
  HMODULE resources = LoadLibrary("qoVersion.dll");
  ASSERT_NE(resources, nullptr);
  AfxSetResourceHandle(resources);
  const auto settings = QoTestScratch() / "NXProxy2.ini";
  std::ofstream(settings) << "[Proxy]\nConnector=tsNoSuchConnector\n[Services]\nCount=2\n"
                             "[Service1]\nID=AAA\nName=Alpha\n[Service2]\nID=BBB\nName=Beta\n";
  NXPSetSettingsFile(settings.string().c_str());
  CQocMgr owner;
  CMgrNX2& trade = owner.MgrNX2();
  int goOn = 0;
  ASSERT_TRUE(trade.InitPre(&goOn));
  ASSERT_TRUE(trade.InitPos(frame.get()));
  ASSERT_EQ(trade.GetTradeServiceCount(), 2);
  auto woken = [&](int i) {
    return WaitForSingleObject(trade.GetTradeServiceAt(i)->m_hDatesEvent, 0) == WAIT_OBJECT_0;
  };
  EXPECT_FALSE(woken(0));
  frame->SendMessage(WM_TIMECHANGE, 0, 0);
  EXPECT_TRUE(woken(0));
  EXPECT_TRUE(woken(1));
  trade.TermPre();
  trade.TermPos();
  NXPSetSettingsFile(nullptr);
  AfxSetResourceHandle(nullptr);
}

struct ResettingAlertData : CVexaSymbolAlertData {
  void OnAlertNotify(WORD) override {}
  void Reset() override { ++resets; }
  int resets = 0;
};

TEST_F(FrameMgrPump, DailyResetRunsOnceBetweenFiveAndTenPastFive) {
  ResettingAlertData alerts;
  CVexaAppImpl* host = frame->GetHostObject();
  ASSERT_NE(host, nullptr);
  struct Step {
    std::time_t time;
    bool alertData;
    int resets;
    int flag;
  } steps[] = {
      {At(45959), true, 0, 0},
      {At(50000), false, 0, 0},  // no alert data: the next tick tries again
      {At(50959), true, 1, 1},
      {At(50500), true, 1, 1},  // once a day
      {At(52000), true, 1, 1},
      {0, true, 1, 1},          // no server clock: nothing
      {At(51000), true, 1, 0},  // from 05:10 the flag clears, without a reset
      {At(50000), true, 2, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.time);
    host->SetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_DATA, s.alertData ? &alerts : nullptr);
    frame->serverTime = s.time;
    frame->Tick(CFrameMgr::kDailyResetTimer);
    EXPECT_EQ(alerts.resets, s.resets);
    EXPECT_EQ(frame->GetDailyResetFlag(), s.flag);
  }
  host->SetService(CVexaAppImpl::SERVICE_SYMBOL_ALERT_DATA, nullptr);
}

TEST(FrameMgrSessionEnd, EndsOnlyPastTheEndText) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 17;
  tm.tm_hour = 13;
  tm.tm_min = 30;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  struct Case {
    const char* end;
    BOOL past;
  } cases[] = {
      {"20261217-133000", FALSE},  // the same second
      {"20261217-132959", TRUE},
      {"20261217-133001", FALSE},
      {"", FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    EXPECT_EQ(CFrameMgr::IsPastSessionEnd(c.end, t), c.past);
  }
}

TEST(FrameMgrSessionEnd, EndTextIsTheLoginRecordsForcedLogoutTime) {
  CTestFrameMgr frame;
  std::string& stored = GetLoginInfo()->m_strAutoLogoutTime;
  const std::string before = stored;
  stored = "20261217-133000";
  EXPECT_EQ(frame.RecordedSessionEnd(), "20261217-133000");
  stored.clear();
  EXPECT_EQ(frame.RecordedSessionEnd(), "");
  stored = before;
}

}  // namespace
