// The callback hub: registration, fan-out, symbol ids and the calls passed between providers.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include "server/MVObj2/ProviderSinkHub.h"
#include "server/common/DailyLog.h"
#include "support/TestTime.h"
#include "tests/server/MVObj2/EngineFixture.h"
#include "tests/server/MVObj2/RecordingListener.h"

namespace {

using ::testing::ElementsAre;

// Whether the thread of this process stands blocked (sleeping in the kernel, as on a lock).
bool IsBlocked(pid_t tid) {
  // If the thread has already ended, its stat file can't be opened, getline leaves the string
  // empty, and the check below comes out false.
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  // Searched from the end because a thread name may hold a ')' itself: in "12 (a) b) S 1" only the
  // last one is followed by the state.
  const size_t close = stat.rfind(')');  // the state follows the name in parentheses
  // The size check covers an empty or cut-off line. 'S' tells that the thread sleeps, not on what,
  // so an ordinary sleep_for would count as well.
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

// Adds a listener from a thread of its own, which the hub's lock may hold up: Added() once it
// got through, Blocked() while its thread waits in the kernel.
class CLateAdder {
 public:
  // The thread starts inside this constructor, so AddListener may be running, or waiting, before
  // the constructor returns. The hub and the listener must outlive the thread.
  CLateAdder(CProviderSinkHub& hub, INotifyListener* listener)
      : m_thread([this, &hub, listener] {
          // The kernel's thread id is what names the folders under /proc/self/task;
          // std::thread::id would not do. It is stored before AddListener, since the thread may
          // not get past that call for a while.
          m_id = static_cast<pid_t>(::syscall(SYS_gettid));
          hub.AddListener(listener, TRUE);
          // Set only after AddListener has returned, so a false value means the call has not
          // finished yet.
          m_added = true;
        }) {}
  bool Added() const { return m_added; }
  // The id is 0 until the thread has run its first statement; until then it counts as not blocked
  // and /proc is not read.
  bool Blocked() const { return m_id != 0 && IsBlocked(m_id); }
  // The test must join or detach through this before the object goes: destroying a std::thread
  // that is still joinable ends the process.
  std::thread& Thread() { return m_thread; }

 private:
  std::atomic<bool> m_added{false};
  std::atomic<pid_t> m_id{0};
  std::thread m_thread;  // last: it starts once the flags exist
};

// Starts the engine on fake providers that know one symbol, 2330 on exchange 1, with a fresh hub
// for each test. The tests play the providers' part: they call the hub's two sinks directly and
// compare what the listeners recorded.
class ProviderSinkHubTest : public CEngineTest {
 protected:
  void SetUp() override {
    CEngineTest::SetUp();
    // Both setup hooks have to be in place before StartEngine, which is when the fakes are made
    // and filled.
    fake::g_pfnSetupDB = [](fake::DBProxy* p) { p->AddSymbol("2330.TW", 1, 1, 2, "2330"); };
    fake::g_pfnSetupRT = [](fake::RTProxy* p) { p->AddItem("2330"); };
    // A fatal failure in SetUp keeps the test body from running, so no test works on a
    // half-started engine.
    ASSERT_TRUE(StartEngine());
    ASSERT_TRUE(m_hub.Init());
  }

  IDBProxySink* DB() { return m_hub.GetDBSink(); }
  IRTProxySink* RT() { return m_hub.GetRTSink(); }

  CProviderSinkHub m_hub;
};

TEST_F(ProviderSinkHubTest, OnlyInProcessListenersAreKeptAndTheirAddressIsTheCookie) {
  fake::RecordingListener plain, inproc;
  // Registering with FALSE gives cookie 0 and adds nothing, as the status call below shows: only
  // the other listener hears it.
  EXPECT_EQ(m_hub.AddListener(&plain, FALSE), 0);
  EXPECT_EQ(m_hub.AddListener(&inproc, TRUE), reinterpret_cast<INT_PTR>(&inproc));
  RT()->OnSystemStatus(100);
  EXPECT_TRUE(plain.log.Calls().empty());
  EXPECT_THAT(inproc.log.Calls(), ElementsAre("OnSystemStatus 100"));

  m_hub.RemoveListener(reinterpret_cast<INT_PTR>(&plain), TRUE);    // not registered
  m_hub.RemoveListener(reinterpret_cast<INT_PTR>(&inproc), FALSE);  // plain form: nothing
  EXPECT_EQ(m_hub.GetListenerCount(), 1u);
  m_hub.RemoveListener(reinterpret_cast<INT_PTR>(&inproc), TRUE);
  EXPECT_EQ(m_hub.GetListenerCount(), 0u);
  RT()->OnSystemStatus(101);  // no listener: nothing to reach
  EXPECT_EQ(inproc.log.Calls().size(), 1u);
}

// Listeners are called in the order they were added. The exception does not come out of the sink
// call, it only ends the round, so the last listener misses that one notification. The thrower
// stays registered and hears the next one.
TEST_F(ProviderSinkHubTest, ThrowingListenerStopsOnlyThatCallbackForTheListenersAfterIt) {
  fake::RecordingListener first, thrower, last;
  bool bThrow = true;
  // The hook runs before the listener records anything, so a callback that throws leaves no entry
  // in the thrower's own log either.
  thrower.before = [&] {
    if (bThrow) throw std::runtime_error("listener failed");
  };
  m_hub.AddListener(&first, TRUE);
  m_hub.AddListener(&thrower, TRUE);
  m_hub.AddListener(&last, TRUE);
  DB()->OnDirectoryChange();
  EXPECT_EQ(first.log.Count("OnDirectoryChange"), 1u);
  EXPECT_EQ(last.log.Count("OnDirectoryChange"), 0u);
  bThrow = false;
  DB()->OnSpreadTableChange();
  EXPECT_EQ(first.log.Count("OnSpreadTableChange"), 1u);
  EXPECT_EQ(thrower.log.Count("OnSpreadTableChange"), 1u);
  EXPECT_EQ(last.log.Count("OnSpreadTableChange"), 1u);
}

// Calls the sinks' slots one after another and compares the exact text the listener recorded,
// which checks the arguments and their order as well as the target operation.
TEST_F(ProviderSinkHubTest, EveryForwardingSlotReachesItsListenerOperation) {
  fake::RecordingListener listener;
  m_hub.AddListener(&listener, TRUE);
  // The providers pass the bare code; the hub appends the exchange's code, giving 2330.TW for
  // exchange 1 and 2330.OTC for exchange 2.
  const std::string code = "2330", p = "NP", t = "T1";
  const std::string page = "page text";
  // One id and one value, matching the count of 1 in the calls; the listener prints the first pair
  // as 6=585.
  const SHORT ids[] = {6};
  const int vals[] = {585};
  // The tick call carries no length, yet the listener is told 52, so the array has that size. The
  // rest of it is zero-filled, which lets the listener print the block as text.
  const char block[52] = "tick";
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* expected;
  };
  // Some expected texts differ from the arguments. Tick index 7 becomes 70, the fake item's v *
  // 10, and -1 for the unknown 9999. A null text arrives as an empty one, and the third argument
  // of OnSunrise does not reach the listener.
  const Case cases[] = {
      {"db 0", [&] { DB()->OnDBDataChange(code, 1, 3); }, "OnDBDataChange 2330.TW 1 3"},
      {"db 1", [&] { DB()->OnInfoDataChange(4); }, "OnInfoDataChange 4"},
      {"db 2", [&] { DB()->OnTradeInfoChange(5); }, "OnTradeInfoChange 5"},
      {"db 3", [&] { DB()->OnExtendDataChange(6); }, "OnExtendDataChange 6"},
      {"db 4", [&] { DB()->OnTADataChange(code, 1, 1, 2, 3, 4, &t); },
       "OnTADataChange 2330.TW 1 1 2 3 4 [T1]"},
      {"db 4 no text", [&] { DB()->OnTADataChange(code, 1, 1, 2, 3, 4, nullptr); },
       "OnTADataChange 2330.TW 1 1 2 3 4 []"},
      {"db 5", [&] { DB()->OnHistDataChange(code, 1, 8, 20261216, 9); },
       "OnHistDataChange 2330.TW 1 8 20261216 9"},
      {"db 7", [&] { DB()->OnExchangeChange(2); }, "OnExchangeChange 2"},
      {"db 8", [&] { DB()->OnExchSymbolChage("2330.TW,2317.TW", 1, 1); },
       "OnExchSymbolChage 2330.TW,2317.TW 1 1"},
      {"db 10", [&] { DB()->OnGroupChange(3, "G7"); }, "OnGroupChange 3 G7"},
      {"db 13", [&] { DB()->OnNewsTick(p, t, 7); }, "OnNewsTick NP T1 7"},
      {"db 17", [&] { DB()->OnStockNewsDetail(p, t, 1, "x", 2); }, "OnStockNewsDetail NP T1 1 x 2"},
      {"db 21", [&] { DB()->OnIDChange(2, "A,B", "C,D"); }, "OnIDChange 2 A,B C,D"},
      {"db 26", [&] { DB()->OnServerTime(20261216, 93000); }, "OnServerTime 20261216 93000"},
      {"db 28", [&] { DB()->OnDBSymbolNotice("2330.TW", 1, 2, 3); },
       "OnDBSymbolNotice 2330.TW 1 2 3"},
      {"rt 1", [&] { RT()->OnSunrise(code, 1, 0); }, "OnSunrise 2330.TW 1"},
      {"rt 2", [&] { RT()->OnSymbolChange(code, 1, 1, ids, vals, 9); },
       "OnSymbolChange 2330.TW 1 1 6=585 9"},
      {"rt 3", [&] { RT()->OnSymbolTick(code, 1, 1, ids, vals, block); },
       "OnSymbolTick 2330.TW 1 1 6=585 tick 52"},
      {"rt 4", [&] { RT()->OnSymbolTickListChange(code, 1, 7, 100, 20); },
       "OnSymbolTickListChange 2330.TW 1 70 100 20"},
      {"rt 4 unknown", [&] { RT()->OnSymbolTickListChange("9999", 1, 7, 100, 20); },
       "OnSymbolTickListChange 9999.TW 1 -1 100 20"},
      {"rt 5", [&] { RT()->OnSymbolFixPageChange(code, 1, 3, &page); },
       "OnSymbolFixPageChange 2330.TW 1 3 [page text]"},
      {"rt 6", [&] { RT()->OnNewsSunrise(p, t); }, "OnNewsSunrise NP T1"},
      {"rt 10", [&] { RT()->OnSymbolTickArray(code, 2, 1, ids, vals); },
       "OnSymbolTickArray 2330.OTC 2 1 6=585"},
      {"rt 11", [&] { RT()->OnBackProcStatus(1, 2, 3, 4); }, "OnBackProcStatus 1 2 3 4"},
      {"rt 13", [&] { RT()->OnSessionDual(); }, "OnSessionDual"},
      {"rt 14", [&] { RT()->OnMsgData("abc", 3); }, "OnMsgData abc"},
      {"rt 16", [&] { RT()->OnPushMsgData("push", 4); }, "OnPushMsgData push"},
      {"rt 17", [&] { RT()->OnKVFrame("kv", 2); }, "OnKVFrame kv"},
      {"rt 18", [&] { RT()->OnWarningMsg(3, 70, 1); }, "OnWarningMsg 3 70 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the log emptied before each call, ElementsAre demands exactly one notification: a
    // missing one fails, and so does an extra one.
    listener.log.Clear();
    c.call();
    EXPECT_THAT(listener.log.Calls(), ElementsAre(c.expected));
  }
}

// Each provider's forward call ends up at the other provider, and OnServerDateTime reaches the DB
// side as SetServerTime. OnSunrise goes both ways: the DB provider gets the bare code and all
// arguments, "2330 1 8", the listener the full id, "2330.TW 1".
TEST_F(ProviderSinkHubTest, CallsBetweenTheProvidersReachNoListener) {
  fake::RecordingListener listener;
  m_hub.AddListener(&listener, TRUE);
  DB()->OnDBForward(5);
  RT()->OnRTForward(6);
  RT()->OnServerDateTime(20261216, 91500);
  RT()->OnSunrise("2330", 1, 8);
  EXPECT_THAT(fake::g_pRT->log.Matching("OnDBForward"), ElementsAre("OnDBForward 5"));
  EXPECT_THAT(fake::g_pDB->log.Matching("OnRTForward"), ElementsAre("OnRTForward 6"));
  EXPECT_THAT(fake::g_pDB->log.Matching("SetServerTime"),
              ElementsAre("SetServerTime 20261216 91500"));
  EXPECT_THAT(fake::g_pDB->log.Matching("OnSunrise"), ElementsAre("OnSunrise 2330 1 8"));
  EXPECT_THAT(listener.log.Calls(), ElementsAre("OnSunrise 2330.TW 1"));
}

TEST_F(ProviderSinkHubTest, WithoutProvidersTheForwardedCallsDoNothing) {
  fake::RecordingListener listener;
  m_hub.AddListener(&listener, TRUE);
  // Ends the providers while the hub and its listener stay. The forwards then have no target, but
  // the tick-list change still goes out, with nothing after the dot and index -1 because nobody
  // can answer the lookups.
  MVFiniData();
  RT()->OnRTForward(6);
  DB()->OnDBForward(5);
  RT()->OnServerDateTime(1, 2);
  RT()->OnSymbolTickListChange("2330", 1, 7, 0, 1);
  EXPECT_THAT(listener.log.Calls(), ElementsAre("OnSymbolTickListChange 2330. 1 -1 0 1"));
}

// An item whose tick indexes are not the fake's (v * 10).
class CShiftedItem : public fake::RTItem {
 public:
  // Tick value 7 gives 8 here and 70 with the plain fake item, so the recorded text shows which
  // item answered.
  int GetTickIndex(int v) override { return v + 1; }
};

// The hub keeps each symbol's exchange code and tick index; whatever may change them makes it
// look them up again.
TEST_F(ProviderSinkHubTest, SymbolLookupsAreKeptUntilAChangeIsTold) {
  fake::RecordingListener listener;
  m_hub.AddListener(&listener, TRUE);
  struct Case {
    const char* name;
    std::function<void()> tell;
  };
  // Each entry is one event that must drop the kept lookups. An event that forgets to do so fails
  // under its own name through SCOPED_TRACE.
  const Case cases[] = {
      {"directory", [&] { DB()->OnDirectoryChange(); }},
      {"exchange", [&] { DB()->OnExchangeChange(1); }},
      {"exchange symbols", [&] { DB()->OnExchSymbolChage("2330.TW", 1, 1); }},
      {"id change", [&] { DB()->OnIDChange(1, "2330.TW", "2330.TW"); }},
      {"exchange change start", [&] { DB()->OnExchChangeStart(1); }},
      {"relogin", [&] { DB()->OnRelogin("a", "b"); }},
      {"new day", [&] { RT()->OnSunrise("2330", 1, 8); }},
      {"connection", [&] { RT()->OnSystemStatus(100); }},
      {"references", [] { CMVObjModule::Instance().UpdateReference({}); }},
      {"providers connect", [] { CMVObjModule::Instance().RTConnect(nullptr); }},
  };
  // The text of one tick-list change of 2330 as the listener hears it.
  auto Told = [&] {
    listener.log.Clear();
    RT()->OnSymbolTickListChange("2330", 1, 7, 0, 5);
    // Other notifications may be in the log too, so only the tick-list ones are taken. If there
    // was none, the empty text fails the comparison instead of back() being called on an empty
    // vector.
    const auto calls = listener.log.Matching("OnSymbolTickListChange");
    return calls.empty() ? std::string() : calls.back();
  };
  const std::string plain = "OnSymbolTickListChange 2330.TW 1 70 0 5";
  const std::string other = "OnSymbolTickListChange 2330.TWX 1 8 0 5";
  // Flips once per case, so each case starts from the answers the one before left behind: the
  // first goes from plain to other, the second from other back to plain.
  bool shifted = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = shifted ? other : plain;
    EXPECT_EQ(Told(), before);
    // GetItem calls on the fake are the measure of a lookup: repeating the same notification must
    // not add one.
    const size_t asked = fake::g_pRT->log.Count("GetItem");
    EXPECT_EQ(Told(), before);
    EXPECT_EQ(fake::g_pRT->log.Count("GetItem"), asked);  // nothing asked again
    // The providers' answers change; the kept ones hold until the change is told.
    shifted = !shifted;
    // Exchange code and item change together, so refreshing only one of them gives a mixed text
    // such as "2330.TWX 1 70", which matches neither expected string.
    fake::g_pDB->exchCodes[1] = shifted ? "TWX" : "TW";
    if (shifted) {
      // The assignment destroys the earlier item, so the old answer expected below has to come
      // from what the hub kept.
      fake::g_pRT->items["2330"] = std::make_unique<CShiftedItem>();
    } else {
      fake::g_pRT->items["2330"] = std::make_unique<fake::RTItem>();
    }
    EXPECT_EQ(Told(), before);
    c.tell();
    EXPECT_EQ(Told(), shifted ? other : plain);
  }
}

// What is missing is asked again: a symbol that comes later is found without a notice.
TEST_F(ProviderSinkHubTest, AMissingSymbolOrExchangeIsLookedUpAgain) {
  fake::RecordingListener listener;
  m_hub.AddListener(&listener, TRUE);
  RT()->OnSymbolTickListChange("9999", 3, 7, 0, 1);
  fake::g_pDB->AddSymbol("9999.HK", 3, 1, 9, "9999");
  fake::g_pDB->exchCodes[3] = "HK";
  fake::g_pRT->AddItem("9999");
  RT()->OnSymbolTickListChange("9999", 3, 7, 0, 1);
  EXPECT_THAT(listener.log.Matching("OnSymbolTickListChange"),
              ElementsAre("OnSymbolTickListChange 9999. 3 -1 0 1",
                          "OnSymbolTickListChange 9999.HK 3 70 0 1"));
}

// Thousands of symbols: each keeps its own answers as the table of them grows.
TEST_F(ProviderSinkHubTest, EverySymbolOfThousandsKeepsItsOwnLookups) {
  fake::RecordingListener listener;
  m_hub.AddListener(&listener, TRUE);
  constexpr int kSymbols = 3000;
  auto Code = [](int i) { return std::to_string(10000 + i); };
  // Exchange and item kind follow different patterns, so neighbours that swap answers show up. For
  // i = 3 the text is "10003.OTC 2 5 0 1", for i = 4 it is "10004.TW 1 40 0 1".
  for (int i = 0; i < kSymbols; ++i) {
    fake::g_pDB->AddSymbol(Code(i) + (i % 2 ? ".OTC" : ".TW"), 1 + i % 2, 1, 3, Code(i));
    if (i % 3) {
      fake::g_pRT->AddItem(Code(i));
    } else {
      fake::g_pRT->items[Code(i)] = std::make_unique<CShiftedItem>();
    }
  }
  // The first round fills the table while it grows; the second must give the same texts without a
  // single further GetItem.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    listener.log.Clear();
    const size_t asked = fake::g_pRT->log.Count("GetItem");
    for (int i = 0; i < kSymbols; ++i) RT()->OnSymbolTickListChange(Code(i), 1 + i % 2, 4, 0, 1);
    const auto calls = listener.log.Matching("OnSymbolTickListChange");
    // Fatal, because the loop below indexes calls up to kSymbols.
    ASSERT_EQ(calls.size(), static_cast<size_t>(kSymbols));
    for (int i = 0; i < kSymbols; ++i) {
      const std::string want = "OnSymbolTickListChange " + Code(i) + (i % 2 ? ".OTC 2 " : ".TW 1 ") +
                               (i % 3 ? "40" : "5") + " 0 1";
      // Stops at the first wrong symbol rather than reporting up to thousands of them.
      ASSERT_EQ(calls[static_cast<size_t>(i)], want);
    }
    if (round == 1) EXPECT_EQ(fake::g_pRT->log.Count("GetItem"), asked);
  }
}

// Providers started again are asked afresh, wherever the new ones happen to live.
TEST_F(ProviderSinkHubTest, NewProvidersAreAskedAfresh) {
  fake::RecordingListener listener;
  m_hub.AddListener(&listener, TRUE);
  RT()->OnSymbolTickListChange("2330", 1, 7, 0, 1);
  CMVObjModule::Instance().ResetForTests();  // the providers end; the next start makes others
  MVInit(nullptr, m_strBase.c_str(), "", "");
  // The new hooks replace those of SetUp for the next start. Both answers differ from the first
  // ones, TWSE for TW and 8 for 70, so any lookup kept from the old providers would show.
  fake::g_pfnSetupDB = [](fake::DBProxy* p) {
    p->AddSymbol("2330.TW", 1, 1, 2, "2330");
    p->exchCodes[1] = "TWSE";
  };
  fake::g_pfnSetupRT = [](fake::RTProxy* p) {
    p->items["2330"] = std::make_unique<CShiftedItem>();
  };
  ASSERT_TRUE(StartEngine());
  RT()->OnSymbolTickListChange("2330", 1, 7, 0, 1);
  EXPECT_THAT(listener.log.Matching("OnSymbolTickListChange"),
              ElementsAre("OnSymbolTickListChange 2330.TW 1 70 0 1",
                          "OnSymbolTickListChange 2330.TWSE 1 8 0 1"));
}

TEST_F(ProviderSinkHubTest, AddingAListenerWaitsForTheCallbackInProgress) {
  fake::RecordingListener slow, late;
  std::atomic<bool> bEntered{false}, bRelease{false};
  // Runs inside the hub's callback, so the hub stays busy with the listeners for as long as this
  // loop waits. Setting bEntered first lets the test start the adder only when the callback is
  // under way.
  slow.before = [&] {
    bEntered = true;
    while (!bRelease) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  m_hub.AddListener(&slow, TRUE);
  std::thread provider([&] { RT()->OnSessionDual(); });
  while (!bEntered) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  CLateAdder adder(m_hub, &late);
  // The writer waits for the reader inside: it blocks rather than gets through.
  ASSERT_TRUE(WaitUntil([&] { return adder.Added() || adder.Blocked(); }));
  // Not fatal on purpose: the test has to go on to release the callback and join both threads.
  EXPECT_FALSE(adder.Added());
  bRelease = true;
  provider.join();
  adder.Thread().join();
  EXPECT_TRUE(adder.Added());
  EXPECT_TRUE(late.log.Calls().empty());  // it came after the callback
  EXPECT_EQ(m_hub.GetListenerCount(), 2u);
}

// A provider's run of callbacks takes the listeners once: a listener added meanwhile waits for
// the run's end, the run's callbacks get through while it waits (a second reader's entry would
// wait for the writer, which waits for the run), and every callback after the run reaches it.
TEST_F(ProviderSinkHubTest, ARunOfCallbacksKeepsTheListenersUntilItEnds) {
  fake::RecordingListener first, late;
  m_hub.AddListener(&first, TRUE);
  // 1 means the run is open with one callback done, 2 that all its callbacks are done but the run
  // has not ended.
  std::atomic<int> stage{0};
  std::atomic<bool> bGo{false};
  std::thread provider([&] {
    RT()->OnRunBegin();
    RT()->OnSystemStatus(1);
    stage = 1;
    while (!bGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // By now the adder is waiting. These two calls have to go through on the hold taken at
    // OnRunBegin.
    RT()->OnSystemStatus(2);
    RT()->OnSymbolTickListChange("", 1, 1, 0, 1);  // reaches the listeners without a symbol
    // Set before OnRunEnd, so the wait for 2 tests the callbacks themselves and not the end of the
    // run.
    stage = 2;
    RT()->OnRunEnd();
  });
  ASSERT_TRUE(WaitUntil([&] { return stage == 1; }));
  CLateAdder adder(m_hub, &late);
  ASSERT_TRUE(WaitUntil([&] { return adder.Added() || adder.Blocked(); }));
  EXPECT_FALSE(adder.Added());
  bGo = true;
  // The result is kept instead of asserted because a timeout here means a deadlock, in which
  // joining the threads would hang the test program.
  const bool through = WaitUntil([&] { return stage == 2; });
  EXPECT_TRUE(through) << "a callback of the run waited for the writer";
  if (!through) {
    provider.detach();  // stuck: the process ends with the test program
    adder.Thread().detach();
    return;
  }
  provider.join();
  adder.Thread().join();
  EXPECT_TRUE(adder.Added());
  EXPECT_TRUE(late.log.Calls().empty());
  // The late listener missed statuses 1 and 2, which belong to the run, and hears 3, while the
  // first listener has all three.
  RT()->OnSystemStatus(3);
  EXPECT_EQ(first.log.Count("OnSystemStatus"), 3u);
  EXPECT_THAT(late.log.Calls(), ElementsAre("OnSystemStatus 3"));
  EXPECT_EQ(m_hub.GetListenerCount(), 2u);
}

TEST_F(ProviderSinkHubTest, CallLogLivesInTheLibraryFolder) {
  // Fatal, since the lines below use the pointer.
  ASSERT_NE(m_hub.GetCallLog(), nullptr);
  EXPECT_EQ(m_hub.GetCallLog()->GetName(), "Call");
  EXPECT_EQ(m_hub.GetCallLog()->GetFlushPeriod(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(m_hub.GetCallLog()->GetFolder()));
}

}  // namespace
