// The history-data scheduler: daily windows (across midnight, past skipped weekdays and
// holidays), the configuration with its merge rules and malformed entries, the settings it keeps,
// the queue that runs one scheduled group at a time, user runs beside it, cancelling, and the
// dialog's rows. The engine's background history calls are a scripted engine here, except in
// the end-to-end case, which runs on the simulated market.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AppTestSupport.h"
#include "qo/app/HistScheduleDlg.h"
#include "qo/app/HistScheduler.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/base/RegistryManager.h"
#include "qo/document/UserFolders.h"
#include "support/SimEngine.h"
#include "win/Menu.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

std::time_t LocalTime(int date, int hhmm) {
  std::tm tm{};
  tm.tm_year = date / 10000 - 1900;
  tm.tm_mon = date / 100 % 100 - 1;
  tm.tm_mday = date % 100;
  tm.tm_hour = hhmm / 100;
  tm.tm_min = hhmm % 100;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// A scripted engine: steps that may be held until released or aborted, and steps that fail.
struct ScriptedEngine {
  std::mutex lock;
  std::condition_variable changed;
  int steps = 3;
  bool hold = false;
  // A held step that the engine's abort does not end (a step stuck in the engine); it ends when
  // released, or after the wait limit so that no fault hangs the test.
  bool holdThroughAbort = false;
  int failures = 0;  // the next calls of exec that fail
  std::set<void*> aborted;
  std::vector<std::string> calls;
  int live = 0;
  int running = 0;  // exec calls waiting in the hold
};
ScriptedEngine* g_engine = nullptr;

int ScriptedNew(int exch, int type, int entry, int freq, const char*, void** ppObject, int& nSteps,
                const char* symbol) {
  std::lock_guard guard(g_engine->lock);
  g_engine->calls.push_back("new " + std::to_string(exch) + "," + std::to_string(type) + "," +
                            std::to_string(entry) + "," + std::to_string(freq) + " " + symbol);
  *ppObject = new int(freq);
  nSteps = g_engine->steps;
  ++g_engine->live;
  return 1;
}
int ScriptedExec(void* object, int step) {
  std::unique_lock guard(g_engine->lock);
  ++g_engine->running;
  g_engine->changed.notify_all();
  g_engine->changed.wait_for(guard, std::chrono::milliseconds(QoScaledMs(kQoWaitMs)), [&] {
    return !g_engine->hold || (g_engine->aborted.count(object) && !g_engine->holdThroughAbort);
  });
  --g_engine->running;
  g_engine->calls.push_back("exec " + std::to_string(step));
  if (g_engine->aborted.count(object)) return 0;
  if (g_engine->failures > 0) {
    --g_engine->failures;
    return 0;
  }
  return 1;
}
int ScriptedRelease(int, int, int, int, const char*, void* object) {
  std::lock_guard guard(g_engine->lock);
  g_engine->aborted.erase(object);
  delete static_cast<int*>(object);
  --g_engine->live;
  return 1;
}
int ScriptedAbort(void* object) {
  std::lock_guard guard(g_engine->lock);
  g_engine->aborted.insert(object);
  g_engine->changed.notify_all();
  return 1;
}
const HistEngineCalls kScripted = {ScriptedNew, ScriptedExec, ScriptedRelease, ScriptedAbort};

class CRegistryApp : public CWinApp {};

// A time's local clock, "HH:MM".
std::string HourMinute(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[8];
  std::strftime(text, sizeof text, "%H:%M", &tm);
  return text;
}

// Wednesday 2026-12-16.
constexpr int kToday = 20261216;

const char kConfig[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Configuration><HistData>
  <Exch ID="1" WeekDay="1,7" Holiday="20261225">
    <Symbol Type="1" Name="Stocks" SubType="0">
      <SchGroup ID="1" Name="Daily" Default="1" Time="14:00-23:30"><TA ID="5" FreqType="8,9"/></SchGroup>
      <SchGroup ID="2" Name="Minutes" Time="14:30-23:30"><TA ID="6" FreqType="2"/></SchGroup>
    </Symbol>
  </Exch>
</HistData></Configuration>)";

class HistSchedulerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    m_company =
        "QoTest\\" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
    app.SetRegistryKey(m_company.c_str());
    app.m_pszProfileName = "qozRuvo";
    SetClock(kToday, 1500);
    g_engine = &engine;
    SetHistEngineCalls(&kScripted);
  }
  void TearDown() override {
    // Runs end before the engine they call goes.
    dlg.reset();
    scheduler.reset();
    SetHistEngineCalls(nullptr);
    g_engine = nullptr;
    SetHistSchedulerClock(nullptr);
    RegDeleteKey(HKEY_CURRENT_USER, ("Software\\" + m_company).c_str());
    QoLog().Close();
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }
  void SetClock(int date, int hhmm) {
    m_now = LocalTime(date, hhmm);
    SetHistSchedulerClock([this] { return m_now.load(); });
  }
  // The scheduler over a document, reporting to a plain window.
  void LoadTree(const char* xml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml));
    scheduler = std::make_unique<CHistScheduler>(&view);
    scheduler->LoadFrom(doc);
  }
  CHistSchGroup* Group(int exch, int type, int id) {
    CHistSchNode* e = scheduler->FindChild(static_cast<WORD>(exch));
    CHistSchNode* s = e ? e->FindChild(static_cast<WORD>(type)) : nullptr;
    return s ? dynamic_cast<CHistSchGroup*>(s->FindChild(static_cast<WORD>(id))) : nullptr;
  }
  CRegistryManager Writer() { return CRegistryManager(HKEY_CURRENT_USER, KEY_WRITE); }

  // A view that is a plain window collecting what the runs post.
  struct View : IHistScheduleView {
    HWND GetScheduleWnd() override { return wnd.GetSafeHwnd(); }
    CRecordingWnd wnd{"view"};
  } view;

  CRegistryApp app;
  std::string m_company;
  std::atomic<std::time_t> m_now{0};
  ScriptedEngine engine;
  std::unique_ptr<CHistScheduler> scheduler;
  std::unique_ptr<CHistScheduleDlg> dlg;
};

}  // namespace

TEST_F(HistSchedulerTest, WindowsCrossMidnightAndSkipOffDaysAndMalformedOnesGiveNone) {
  struct Case {
    const char* text;
    bool ok;
    int start, end;
  } cases[] = {{"09:00-13:30", true, 540, 810},   {"23:00-01:00", true, 1380, 60},
               {"9:00-13:30", false, 0, 0},       {"25:00-01:00", false, 0, 0},
               {"09:60-10:00", false, 0, 0},      {"09:00", false, 0, 0},
               {"09:00-10:00x", false, 0, 0},     {"", false, 0, 0},
               {"18:00-24:00", true, 1080, 1440}, {"18:00-24:30", true, 1080, 1470},
               {"24:00-01:00", false, 0, 0},      {"18:00-25:00", false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int start = -1, end = -1;
    EXPECT_EQ(ParseWindowMinutes(c.text, &start, &end), c.ok);
    if (c.ok) {
      EXPECT_EQ(std::make_pair(start, end), std::make_pair(c.start, c.end));
    }
  }
  EXPECT_EQ(ParseHolidayDate("20261225"), LocalTime(20261225, 0));
  for (const char* bad : {"20260231", "2026122", "abcdefgh", "202612251"})
    EXPECT_EQ(ParseHolidayDate(bad), -1) << bad;

  LoadTree(kConfig);
  CHistSchGroup* group = Group(1, 1, 1);
  ASSERT_NE(group, nullptr);
  std::time_t start = 0;
  int length = 0;
  // Across midnight: two hours from 23:00 today.
  ASSERT_TRUE(group->ParseTimeWindow("23:00-01:00", &start, &length));
  EXPECT_EQ(start, LocalTime(kToday, 2300));
  EXPECT_EQ(length, 7200);
  // An end at 24:00 is midnight after the start's day.
  ASSERT_TRUE(group->ParseTimeWindow("20:00-24:00", &start, &length));
  EXPECT_EQ(start, LocalTime(kToday, 2000));
  EXPECT_EQ(length, 4 * 3600);
  // Friday after the window: Saturday and Sunday are skipped.
  SetClock(20261218, 1000);
  ASSERT_TRUE(group->ParseTimeWindow("09:00-09:30", &start, &length));
  EXPECT_EQ(start, LocalTime(20261221, 900));
  // A window still open today counts today.
  ASSERT_TRUE(group->ParseTimeWindow("09:00-10:30", &start, &length));
  EXPECT_EQ(start, LocalTime(20261218, 900));
  // The next working day after Thursday the 24th: past the holiday and the weekend.
  group->SetNextStart(LocalTime(20261224, 1400), 3600);
  group->AdvanceToNextDay();
  EXPECT_EQ(group->GetNextStart(), LocalTime(20261228, 1400));
  EXPECT_FALSE(group->ParseTimeWindow("", &start, &length));
  // An exchange that skips every weekday never opens a window (and the search ends).
  LoadTree(R"(<Configuration><HistData><Exch ID="3" WeekDay="1,2,3,4,5,6,7"><Symbol Type="1">
               <SchGroup ID="1" Time="09:00-10:00"/></Symbol></Exch></HistData></Configuration>)");
  ASSERT_NE(Group(3, 1, 1), nullptr);
  EXPECT_FALSE(Group(3, 1, 1)->ParseTimeWindow("09:00-10:00", &start, &length));
}

TEST_F(HistSchedulerTest,
       TheConfigurationMergesRepeatedElementsSkipsMalformedOnesAndTakesTheSettings) {
  // The user's settings: group 1,1,2 enabled with a window of its own; 1,1,1 enabled; the entry
  // of 1,1,1 ran today.
  Writer().WriteProfileDword("HistPolicy", "1,1,1", 1);
  Writer().WriteProfileDword("HistPolicy", "1,1,2", 1);
  Writer().WriteProfileString("HistSchTime", "1,1,2", "16:00-17:00");
  Writer().WriteProfileDword("HistLastDuty", "1,1,1,5,89",
                             static_cast<DWORD>(LocalTime(kToday, 1430)));
  Writer().WriteProfileString("HistSchTime", "1,1,9", "garbage");
  LoadTree(R"(<Configuration><HistData>
    <Exch ID="1" WeekDay="7" Holiday="20261225,2026xx01">
      <Symbol Type="1" Name="Stocks">
        <SchGroup ID="1" Name="Daily" Default="0" Time="14:00-23:30"><TA ID="5" FreqType="8,9"/></SchGroup>
        <SchGroup ID="2" Name="Minutes" Time="14:30-23:30"><TA ID="6" FreqType="2,300,x"/></SchGroup>
        <SchGroup ID="9" Name="Broken" Time="24:00-25:00"/>
        <SchGroup Name="NoId"/>
      </Symbol>
      <Symbol Name="NoType"/>
    </Exch>
    <Exch ID="1" WeekDay="1">
      <Symbol Type="1" Name="Renamed" SubType="x">
        <SchGroup ID="1" Name="Again" Default="1" Time="15:00-23:00"><TA ID="7" FreqType="10"/><TA FreqType="8"/></SchGroup>
      </Symbol>
    </Exch>
    <Exch Name="NoId"/>
  </HistData></Configuration>)");
  ASSERT_EQ(scheduler->GetGroups().size(), 3u);
  auto* exch = dynamic_cast<CHistSchExch*>(scheduler->FindChild(1));
  ASSERT_NE(exch, nullptr);
  // Weekdays and holidays of both elements; the bad holiday skipped.
  EXPECT_EQ(exch->GetWeekDays(), (std::vector<BYTE>{7, 1}));
  EXPECT_EQ(exch->GetHolidays(), std::vector<std::time_t>{LocalTime(20261225, 0)});
  EXPECT_EQ(exch->FindChild(1)->m_strName, "Stocks");
  // The later group element: its default and window, the entries of both.
  CHistSchGroup* daily = Group(1, 1, 1);
  EXPECT_EQ(daily->m_strName, "Daily");
  EXPECT_EQ(daily->m_nDefault, 1);
  EXPECT_EQ(daily->m_cfgStart, LocalTime(kToday, 1500));
  ASSERT_EQ(daily->m_arrEntries.size(), 2u);
  EXPECT_EQ(daily->m_arrEntries[1]->m_arrFreqs, std::vector<BYTE>{10});
  EXPECT_EQ(daily->GetPolicy(), 1);
  // The user's window wins over the configured one; bad frequencies are skipped.
  CHistSchGroup* minutes = Group(1, 1, 2);
  EXPECT_EQ(minutes->GetNextStart(), LocalTime(kToday, 1600));
  EXPECT_EQ(minutes->GetLength(), 3600);
  EXPECT_EQ(minutes->m_nCfgLength, 9 * 3600);
  EXPECT_EQ(minutes->m_arrEntries[0]->m_arrFreqs, std::vector<BYTE>{2});
  EXPECT_EQ(minutes->GetLastRun(), -1);
  EXPECT_EQ(Group(1, 1, 9)->GetNextStart(), 0);
  const std::string logs = ReadLogs();
  for (const char* skipped :
       {"a SchGroup without a usable ID skipped", "a Symbol without a usable Type skipped",
        "an Exch without a usable ID skipped", "frequency 'x' skipped", "frequency '300' skipped",
        "holiday '2026xx01' skipped", "a TA without a usable ID skipped",
        "window '24:00-25:00' not read"})
    EXPECT_NE(logs.find(skipped), std::string::npos) << skipped;
}

TEST_F(HistSchedulerTest, ADoneGroupIsNotQueuedAgainTodayAndTheQueueRunsTheOldestFirst) {
  Writer().WriteProfileDword("HistPolicy", "1,1,1", 1);
  Writer().WriteProfileDword("HistPolicy", "1,1,2", 1);
  LoadTree(kConfig);
  CHistSchGroup* daily = Group(1, 1, 1);
  CHistSchGroup* minutes = Group(1, 1, 2);
  ASSERT_TRUE(view.wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  engine.hold = true;
  // Both windows are open at 15:00: the first ticked is queued first and runs; the other waits.
  scheduler->TickAll(TRUE);
  EXPECT_EQ(daily->GetState(), CHistSchGroup::kRunning);
  EXPECT_EQ(minutes->GetState(), CHistSchGroup::kQueued);
  // Progress: the range is frequencies x steps x entries.
  ASSERT_TRUE(PumpUntil([&] { return view.wnd.Count(QOM_HIST_PROGRESS) >= 1; }));
  EXPECT_EQ(daily->m_progressTotal.Get(), 2 * 3 * 1);
  {
    std::lock_guard guard(engine.lock);
    engine.hold = false;
    engine.changed.notify_all();
  }
  // The dialog's part of the end (1447): the group leaves the queue, the next starts.
  auto endOf = [&](CHistSchGroup* g) {
    EXPECT_TRUE(PumpUntil([&] {
      const RecordedMsg* last = view.wnd.Last(QOM_WORKER_ENDED);
      return last && last->lParam == reinterpret_cast<LPARAM>(g);
    }));
    EXPECT_FALSE(g->OnRunEnded());
    scheduler->GetQueue().Remove(g);
    g->AdvanceToNextDay();
  };
  endOf(daily);
  EXPECT_EQ(daily->m_progressDone.Get(), 6);
  EXPECT_EQ(minutes->GetState(), CHistSchGroup::kRunning);
  endOf(minutes);
  // Done for today: the last run is today's, the next start tomorrow's, and the next tick queues
  // nothing.
  EXPECT_EQ(daily->GetLastRun(), m_now.load());
  EXPECT_EQ(daily->GetNextStart(), LocalTime(20261217, 1400));
  DWORD written = 0;
  EXPECT_TRUE(CRegistryManager(HKEY_CURRENT_USER, KEY_READ)
                  .GetProfileDword("HistLastDuty", "1,1,1,5,89", &written));
  EXPECT_EQ(static_cast<std::time_t>(written), m_now.load());
  scheduler->TickAll(TRUE);
  EXPECT_FALSE(daily->IsRunActive());
  EXPECT_FALSE(daily->m_pQueue.load());
  // Loaded again the same day, it shows done and moves to its next day at once.
  LoadTree(kConfig);
  EXPECT_EQ(Group(1, 1, 1)->GetNextStart(), LocalTime(20261217, 1400));
  const std::string logs = ReadLogs();
  EXPECT_LT(logs.find("Schedule ExeQueue Add: Daily"), logs.find("Schedule ExeQueue Add: Minutes"));
  EXPECT_LT(logs.find("Schedule ExeQueue Exe: Daily"), logs.find("Schedule ExeQueue Exe: Minutes"));
}

TEST_F(HistSchedulerTest,
       DisablingCancelsAScheduledRunButNotAUserRunAndFailingStepsAreTriedThrice) {
  Writer().WriteProfileDword("HistPolicy", "1,1,1", 1);
  LoadTree(kConfig);
  CHistSchGroup* daily = Group(1, 1, 1);
  CHistSchGroup* minutes = Group(1, 1, 2);
  ASSERT_TRUE(view.wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  engine.hold = true;
  scheduler->TickAll(TRUE);
  ASSERT_TRUE(daily->IsScheduledRunActive());
  // A user run of the disabled group runs beside the scheduled one.
  ASSERT_TRUE(minutes->StartRun(view.wnd.GetSafeHwnd(), TRUE));
  EXPECT_TRUE(minutes->IsUserRunActive());
  EXPECT_EQ(minutes->GetState(), CHistSchGroup::kDisabled);
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard guard(engine.lock);
    return engine.running == 2;
  }));
  // The scheduled group disabled: the next tick cancels its run (the engine's step is aborted).
  daily->SetPolicy(0);
  scheduler->TickAll(TRUE);
  EXPECT_TRUE(PumpUntil([&] {
    const RecordedMsg* last = view.wnd.Last(QOM_WORKER_ENDED);
    return last && last->wParam == 0 && last->lParam == reinterpret_cast<LPARAM>(daily);
  }));
  EXPECT_NE(ReadLogs().find("UpdateCancel: Daily"), std::string::npos);
  EXPECT_EQ(daily->GetLastRun(), -1);
  // The user run goes on: released, its steps run; two fail once and are tried again.
  {
    std::lock_guard guard(engine.lock);
    engine.failures = 2;
    engine.hold = false;
    engine.changed.notify_all();
  }
  ASSERT_TRUE(PumpUntil([&] {
    const RecordedMsg* last = view.wnd.Last(QOM_WORKER_ENDED);
    return last && last->wParam == 1 && last->lParam == reinterpret_cast<LPARAM>(minutes);
  }));
  EXPECT_TRUE(minutes->OnRunEnded());
  EXPECT_EQ(minutes->m_progressDone.Get(), 3);
  EXPECT_NE(minutes->GetLastRun(), -1);
  // Every engine object was released, the cancelled run's too.
  std::lock_guard guard(engine.lock);
  EXPECT_EQ(engine.live, 0);
}

// A cancel waits for the engine's step without the lock that the group's state takes: the state
// comes while the step is still stuck, and the cancel's stop then ends within its wait.
TEST_F(HistSchedulerTest, AWaitingCancelLeavesTheStateFree) {
  Writer().WriteProfileDword("HistPolicy", "1,1,1", 1);
  LoadTree(kConfig);
  CHistSchGroup* daily = Group(1, 1, 1);
  ASSERT_TRUE(view.wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  engine.hold = true;
  engine.holdThroughAbort = true;
  scheduler->TickAll(TRUE);
  ASSERT_TRUE(daily->IsScheduledRunActive());
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard guard(engine.lock);
    return engine.running == 1;
  }));
  std::thread cancel([daily] { daily->CancelRun(); });
  // The abort reached the engine: the cancel waits for the step now.
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard guard(engine.lock);
    return !engine.aborted.empty();
  }));
  const int state = daily->GetState();
  bool stepStillStuck = false;
  {
    std::lock_guard guard(engine.lock);
    stepStillStuck = engine.running == 1;
    engine.holdThroughAbort = false;
    engine.changed.notify_all();
  }
  cancel.join();
  EXPECT_EQ(state, CHistSchGroup::kRunning);
  EXPECT_TRUE(stepStillStuck) << "the state waited for the cancel";
  EXPECT_EQ(ReadLogs().find("did not stop"), std::string::npos);
  EXPECT_NE(ReadLogs().find("UpdateCancel: Daily"), std::string::npos);
}

// Loading the tree again while a run's step is stuck in the engine does not wait for the step:
// the old tree goes once its run has ended, and the run's engine objects are released.
TEST_F(HistSchedulerTest, ReloadingTheTreeDoesNotWaitForARunsStep) {
  Writer().WriteProfileDword("HistPolicy", "1,1,1", 1);
  LoadTree(kConfig);
  ASSERT_TRUE(view.wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  engine.hold = true;
  engine.holdThroughAbort = true;
  scheduler->TickAll(TRUE);
  ASSERT_TRUE(Group(1, 1, 1)->IsScheduledRunActive());
  ASSERT_TRUE(PumpUntil([&] {
    std::lock_guard guard(engine.lock);
    return engine.running == 1;
  }));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(kConfig));
  scheduler->LoadFrom(doc);
  bool stepStillStuck = false;
  {
    std::lock_guard guard(engine.lock);
    stepStillStuck = engine.running == 1;
    engine.hold = false;
    engine.holdThroughAbort = false;
    engine.changed.notify_all();
  }
  EXPECT_TRUE(stepStillStuck) << "the reload waited for the engine";
  ASSERT_NE(Group(1, 1, 1), nullptr);
  EXPECT_FALSE(Group(1, 1, 1)->IsRunActive()) << "the new tree starts without the old run";
  scheduler.reset();
  std::lock_guard guard(engine.lock);
  EXPECT_EQ(engine.live, 0);
}

TEST_F(HistSchedulerTest, TheDialogListsGroupsTakesProgressAndEndsAndItsMenuFollowsTheRules) {
  Writer().WriteProfileDword("HistPolicy", "1,1,1", 1);
  std::ofstream(m_install / CUserFolders::ProgramXmlName(win::GetModulePath())) << kConfig;
  ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
  // The engine's exchange table names exchange 1.
  const auto base = PrepareSimMarket();
  ASSERT_TRUE(view.wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, view.wnd.GetSafeHwnd()));
  dlg = std::make_unique<CHistScheduleDlg>(&view.wnd);
  engine.hold = true;
  ASSERT_TRUE(dlg->OpenScheduler());
  ASSERT_NE(dlg->GetSafeHwnd(), nullptr);
  // The ticks come from the test, not from the thread.
  dlg->GetScheduler()->Stop();
  CPrgListCtrl& list = dlg->GetList();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 0), "Daily");
  EXPECT_EQ(list.GetItemText(0, 1), "14:00 - 23:30");
  EXPECT_EQ(list.GetItemText(0, 2), "  ");
  EXPECT_EQ(list.GetItemText(0, 3), "2026/12/16 14:00");
  EXPECT_EQ(list.GetItemText(0, 4), win::LoadStringText(37117));
  // Disabled: no window, no next start.
  EXPECT_EQ(list.GetItemText(1, 1), "  ");
  EXPECT_EQ(list.GetItemText(1, 4), win::LoadStringText(37119));
  ASSERT_NE(list.GetBar(1), nullptr);
  EXPECT_NE(list.GetButton(1), nullptr);
  ASSERT_EQ(dlg->GetTaskPanel().GetGroupCount(), 1);
  EXPECT_EQ(dlg->GetTaskPanel().GetGroup(0)->GetItem(0)->GetID(), 10100 + 40 + 1);

  CHistSchGroup* daily = dlg->GetRowGroup(0);
  CHistSchGroup* minutes = dlg->GetRowGroup(1);
  dlg->GetScheduler()->TickAll(TRUE);
  ASSERT_TRUE(PumpUntil([&] { return list.GetItemText(0, 4) == win::LoadStringText(37116); }));
  int lower = 0, upper = 0;
  ASSERT_TRUE(PumpUntil([&] {
    list.GetBar(0)->GetRange(lower, upper);
    return upper == 6;
  }));
  // While a run goes: only cancel; a disabled group may be enabled but not disabled.
  using D = CHistScheduleDlg;
  EXPECT_FALSE(D::IsCommandEnabled(*daily, D::kUpdateNow));
  EXPECT_TRUE(D::IsCommandEnabled(*daily, D::kCancelRun));
  EXPECT_FALSE(D::IsCommandEnabled(*daily, D::kChangeWindow));
  EXPECT_TRUE(D::IsCommandEnabled(*minutes, D::kEnable));
  EXPECT_FALSE(D::IsCommandEnabled(*minutes, D::kDisable));
  // The user cancels from the row's menu: the run ends, the group moves to its next day.
  {
    win::CModalScript answer(
        [](const win::ModalRequest&) { return static_cast<int>(D::kCancelRun); });
    dlg->ShowGroupMenu(0, CPoint(0, 0));
  }
  ASSERT_TRUE(PumpUntil([&] { return !daily->IsRunActive(); }));
  EXPECT_EQ(daily->GetNextStart(), LocalTime(20261217, 1400));
  EXPECT_EQ(list.GetItemText(0, 3), "2026/12/17 14:00");
  EXPECT_EQ(list.GetBar(0)->GetPos(), 0);
  // A progress or end message for a group that is not in the tree is ignored.
  int fake = 0;
  dlg->SendMessage(QOM_HIST_PROGRESS, reinterpret_cast<WPARAM>(&fake), 1);
  dlg->SendMessage(QOM_WORKER_ENDED, 1, reinterpret_cast<LPARAM>(&fake));
  dlg.reset();
  StopSimEngine();
}

TEST_F(HistSchedulerTest, AScheduledRunOnTheSimulatedMarketLoadsTheHistoryStepByStep) {
  SetHistEngineCalls(nullptr);
  // The market clock's day, after the Taiwan close.
  SetClock(kToday, 1500);
  // The indices: a few symbols, so a few steps.
  Writer().WriteProfileDword("HistPolicy", "1,7,1", 1);
  LoadTree(R"(<Configuration><HistData><Exch ID="1"><Symbol Type="7" Name="Indices">
      <SchGroup ID="1" Name="Daily" Time="14:00-23:30"><TA ID="1" FreqType="8,9"/></SchGroup>
      </Symbol></Exch></HistData></Configuration>)");
  const auto base = PrepareSimMarket();
  ASSERT_TRUE(view.wnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, view.wnd.GetSafeHwnd()));
  CHistSchGroup* daily = Group(1, 7, 1);
  ASSERT_NE(daily, nullptr);
  // The scheduler's own thread ticks the tree within its 5 s.
  ASSERT_TRUE(scheduler->Start());
  ASSERT_TRUE(PumpUntil([&] { return view.wnd.Last(QOM_WORKER_ENDED) != nullptr; }, 60000));
  const RecordedMsg* end = view.wnd.Last(QOM_WORKER_ENDED);
  EXPECT_EQ(end->wParam, 1u);
  EXPECT_EQ(end->lParam, reinterpret_cast<LPARAM>(daily));
  EXPECT_GT(daily->m_progressTotal.Get(), 0);
  EXPECT_EQ(daily->m_progressDone.Get(), daily->m_progressTotal.Get());
  EXPECT_GT(view.wnd.Count(QOM_HIST_PROGRESS), 1);
  EXPECT_EQ(daily->GetLastRun(), m_now.load());
  scheduler->Stop();
  scheduler.reset();
  StopSimEngine();
}

// The run window a checked group gets from the settings dialog's chosen window (clock minutes).
TEST(HistSettingsWindow, AGroupsWindowIsClippedToTheChosenOne) {
  constexpr auto hm = [](int h, int m) { return h * 60 + m; };
  struct Case {
    const char* what;
    int from, to, taskFrom, taskTo;
    const char* window;
  } const cases[] = {
      {"inside a day's window it keeps its own", hm(8, 0), hm(18, 0), hm(9, 0), hm(10, 0),
       "09:00-10:00"},
      {"one reaching past the chosen end ends there", hm(8, 0), hm(18, 0), hm(14, 0), hm(23, 30),
       "14:00-18:00"},
      {"one starting before the chosen start starts there", hm(15, 0), hm(22, 0), hm(14, 0),
       hm(23, 30), "15:00-22:00"},
      // Each window lies on its own day: an early one is not moved past midnight.
      {"an early one starts at the chosen start", hm(23, 0), hm(6, 0), hm(1, 0), hm(2, 0),
       "23:00-02:00"},
      {"an early one keeps its own end", hm(23, 0), hm(6, 0), hm(5, 0), hm(7, 0), "23:00-07:00"},
      {"a late one crossing midnight", hm(23, 0), hm(6, 0), hm(22, 0), hm(2, 0), "23:00-02:00"},
      {"one ending at midnight", hm(20, 0), hm(23, 0), hm(18, 0), hm(24, 0), "20:00-23:00"},
      {"an end at midnight stays hour 24", hm(20, 0), hm(6, 0), hm(18, 0), hm(0, 0), "20:00-24:00"},
      {"an end in midnight's hour stays hour 24", hm(20, 0), hm(6, 0), hm(18, 0), hm(0, 30),
       "20:00-24:30"},
      {"an end past midnight's hour is the next day's clock", hm(23, 0), hm(1, 0), hm(22, 0),
       hm(2, 0), "23:00-01:00"},
      {"one apart from the chosen window keeps its own", hm(0, 0), hm(5, 0), hm(14, 0), hm(23, 30),
       "14:00-23:30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CHistTaskSelectDlg::ClipWindow(c.from, c.to, c.taskFrom, c.taskTo), c.window) << c.what;
}

// The settings dialog lists the groups of the named exchanges in their configured order; OK
// gives the checked ones their clipped window and policy 1 and the others policy 0, and refuses
// a window whose start is not before its end (an end hour before the start's on the next day).
TEST_F(HistSchedulerTest, TheSettingsDialogListsNamedExchangesAndSchedulesTheCheckedGroups) {
  LoadTree(R"(<Configuration><HistData>
    <Exch ID="2"><Symbol Type="1" Name="Futures">
      <SchGroup ID="3" Name="Night" Time="20:00-24:00"/><SchGroup ID="1" Name="Day" Time="08:00-10:00"/>
    </Symbol></Exch>
    <Exch ID="1"><Symbol Type="1" Name="Stocks"><SchGroup ID="1" Name="Daily" Time="01:00-02:00"/></Symbol></Exch>
    <Exch ID="3"><Symbol Type="1" Name="Unknown"><SchGroup ID="1" Name="Hidden" Time="01:00-02:00"/></Symbol></Exch>
  </HistData></Configuration>)");
  scheduler->FindChild(1)->m_strName = "Tse";
  scheduler->FindChild(2)->m_strName = "Taifex";
  CHistSchGroup* night = Group(2, 1, 3);
  CHistSchGroup* day = Group(2, 1, 1);
  CHistSchGroup* daily = Group(1, 1, 1);
  CHistSchGroup* hidden = Group(3, 1, 1);
  ASSERT_TRUE(night && day && daily && hidden);
  {
    std::vector<std::string> lines;
    std::vector<int> checks;
    night->SetPolicyValue(1);
    win::CModalScript answer([&](const win::ModalRequest& r) {
      auto* list = dynamic_cast<CCheckListBox*>(
          CWnd::FromHandlePermanent(::GetDlgItem(r.window, CHistTaskSelectDlg::kGroupList)));
      for (int i = 0; list && i < list->GetCount(); ++i) {
        std::string text;
        list->GetText(i, text);
        lines.push_back(text);
        checks.push_back(list->GetCheck(i));
      }
      return IDCANCEL;
    });
    CHistTaskSelectDlg dlg(nullptr, scheduler.get());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(lines, (std::vector<std::string>{"Taifex Futures Day", "Taifex Futures Night",
                                               "Tse Stocks Daily"}));
    EXPECT_EQ(checks, (std::vector<int>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
  }
  constexpr auto hm = [](int h, int m) { return h * 60 + m; };
  auto window = [](const CHistSchGroup* group) {
    return HourMinute(group->GetNextStart()) + "-" +
           HourMinute(group->GetNextStart() + group->GetLength());
  };
  // Night (20:00-24:00) and Daily (01:00-02:00): their marks, and their windows afterwards.
  const struct Case {
    const char* what;
    int from, to;
    bool ok;
    int nightPolicy, dailyPolicy;
    const char* nightWindow;
    const char* dailyWindow;
  } cases[] = {
      {"an early group starts at the chosen start", hm(23, 0), hm(6, 0), true, 1, 1, "23:00-00:00",
       "23:00-02:00"},
      {"a window inside one day", hm(8, 0), hm(21, 0), true, 1, 0, "20:00-21:00", "23:00-02:00"},
      {"the end's hour equals the start's", hm(18, 30), hm(18, 10), false, 1, 1, "20:00-21:00",
       "23:00-02:00"},
      {"a start equal to the end", hm(9, 0), hm(9, 0), false, 0, 1, "20:00-21:00", "23:00-02:00"},
      {"nothing checked sets no window", hm(0, 0), hm(5, 0), true, 0, 0, "20:00-21:00",
       "23:00-02:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win::CModalScript answer([](const win::ModalRequest& request) {
      EXPECT_EQ(request.text, win::LoadStringText(37121));
      return IDOK;
    });
    // Without its window the dialog takes the groups' policies as their marks.
    night->SetPolicyValue(c.nightPolicy);
    daily->SetPolicyValue(c.dailyPolicy);
    CHistTaskSelectDlg dlg(nullptr, scheduler.get());
    EXPECT_EQ(dlg.Apply(c.from, c.to) != FALSE, c.ok);
    EXPECT_EQ(night->GetPolicy(), c.nightPolicy);
    EXPECT_EQ(daily->GetPolicy(), c.dailyPolicy);
    EXPECT_EQ(window(night), c.nightWindow);
    EXPECT_EQ(window(daily), c.dailyWindow);
    EXPECT_TRUE(answer.Errors().empty());
  }
  // A group of an exchange the engine did not name is not listed and keeps its window.
  hidden->SetPolicyValue(1);
  CHistTaskSelectDlg dlg(nullptr, scheduler.get());
  EXPECT_EQ(dlg.GetGroups(), (std::vector<CHistSchGroup*>{day, night, daily}));
  win::CModalScript none([](const win::ModalRequest&) { return IDOK; });
  EXPECT_TRUE(dlg.Apply(hm(23, 0), hm(6, 0)));
  EXPECT_EQ(window(hidden), "01:00-02:00");
}

// Without a scheduler there is nothing to choose from: the task dialog ends at once.
TEST_F(HistSchedulerTest, TheTaskDialogWithoutASchedulerEndsAtOnce) {
  int asked = 0;
  win::CModalScript answer([&](const win::ModalRequest&) {
    ++asked;
    return IDOK;
  });
  CHistTaskSelectDlg dlg(nullptr, nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(asked, 0) << "the dialog was shown";
}

// The window dialog's pickers open on the group's window, or at 00:00 when it has no allowed one.
TEST_F(HistSchedulerTest, TheWindowDialogsPickersOpenOnTheGroupsWindow) {
  LoadTree(R"(<Configuration><HistData><Exch ID="1"><Symbol Type="1">
               <SchGroup ID="1" Time="22:00-02:00"/><SchGroup ID="2"/></Symbol></Exch></HistData></Configuration>)");
  CHistSchGroup* windowed = Group(1, 1, 1);
  CHistSchGroup* bare = Group(1, 1, 2);
  ASSERT_TRUE(windowed && bare);
  windowed->SetNextStart(LocalTime(kToday, 2315), 90 * 60);
  bare->SetNextStart(LocalTime(kToday, 1830), 3600);
  const struct {
    CHistSchGroup* group;
    const char* pickers;
  } cases[] = {{windowed, "23:15-00:45"}, {bare, "00:00-00:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pickers);
    std::string shown;
    win::CModalScript answer([&](const win::ModalRequest& r) {
      auto picker = [&](UINT id) {
        auto* ctrl = dynamic_cast<CDateTimeCtrl*>(CWnd::FromHandle(::GetDlgItem(r.window, id)));
        SYSTEMTIME st{};
        if (ctrl) ctrl->GetTime(&st);
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", st.wHour, st.wMinute);
        return std::string(ctrl ? text : "none");
      };
      shown = picker(CHistTimeDlg::kStartPicker) + "-" + picker(CHistTimeDlg::kEndPicker);
      return IDCANCEL;
    });
    CHistTimeDlg dlg(nullptr, c.group, FALSE);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, c.pickers);
  }
}

// The window dialog takes a window inside the group's allowed one, a time past midnight counting
// on the next day; anything else, or a group outside the tree, gets the window error.
TEST_F(HistSchedulerTest, TheWindowDialogAcceptsOnlyAWindowInsideTheAllowedOne) {
  LoadTree(R"(<Configuration><HistData><Exch ID="1"><Symbol Type="1">
               <SchGroup ID="1" Time="22:00-02:00"/></Symbol></Exch></HistData></Configuration>)");
  CHistSchGroup* group = Group(1, 1, 1);
  ASSERT_NE(group, nullptr);
  constexpr auto hm = [](int h, int m) { return h * 60 + m; };
  struct Case {
    const char* what;
    int from, to;
    bool ok;
  } const cases[] = {
      {"across midnight inside", hm(23, 0), hm(1, 30), true},
      {"the whole allowed window", hm(22, 0), hm(2, 0), true},
      {"an end before the start", hm(1, 0), hm(23, 0), false},
      {"a start equal to the end", hm(23, 0), hm(23, 0), false},
      {"a start before the allowed one", hm(21, 0), hm(23, 0), false},
      {"an end after the allowed one", hm(23, 0), hm(3, 0), false},
  };
  for (const Case& c : cases) {
    win::CModalScript answer([](const win::ModalRequest& request) {
      EXPECT_EQ(request.text, win::LoadStringText(37121));
      return IDOK;
    });
    CHistTimeDlg dlg(nullptr, group, FALSE);
    EXPECT_EQ(dlg.Apply(c.from, c.to) != FALSE, c.ok) << c.what;
    if (c.ok) EXPECT_EQ(group->GetLength(), (c.to - c.from + 24 * 60) % (24 * 60) * 60) << c.what;
    EXPECT_TRUE(answer.Errors().empty()) << c.what;
  }
  // A group of no exchange: nothing to place the window on.
  CHistSchGroup orphan;
  orphan.m_cfgStart = group->m_cfgStart;
  orphan.m_nCfgLength = group->m_nCfgLength;
  win::CModalScript answer([](const win::ModalRequest&) { return IDOK; });
  CHistTimeDlg dlg(nullptr, &orphan, TRUE);
  EXPECT_FALSE(dlg.Apply(hm(23, 0), hm(1, 0)));
  EXPECT_EQ(orphan.GetPolicy(), 0);
}
