// The notice road with nothing faked: the engine library and the simulated market feed a window
// through the client library's notify layer, ring and merge stage.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "feed/QuoteRecords.h"
#include "MVSim/SimTypes.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/MVObj.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "server/MVProxy2/MergeNotify.h"
#include "server/MVProxy2/NotifyLayer.h"
#include "server/MVProxy2/ProxyLog.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace {

constexpr int kDate = 20261216;  // a Wednesday: both markets trade

struct Received {
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int type = -1;
  int secondType = -1;     // a second read of the same slot
  bool untouched = false;  // that second read left the buffer alone
  std::vector<uint8_t> data = std::vector<uint8_t>(MV_NOTIFY_DATA_SIZE, 0);

  const NotifySymbolQuote& Quote() const {
    return *reinterpret_cast<const NotifySymbolQuote*>(data.data());
  }
  // The symbol id of the notice types that carry one at offset 0, else empty.
  std::string SymbolID() const {
    if (type != MVS_Sunrise && type != MVS_SymbolChange && type != MVS_SymbolTick &&
        type != MVS_SymbolTickListChange)
      return {};
    return std::string(reinterpret_cast<const char*>(data.data()),
                       strnlen(reinterpret_cast<const char*>(data.data()), MV_SYMBOL_ID_SIZE));
  }
  // The value of a field of a quote or tick notice, or -1.
  int Field(int id) const {
    const NotifySymbolQuote& q = Quote();
    for (int i = 0; i < q.nCount && i < MV_NOTIFY_MAX_FIELDS; ++i)
      if (q.anFieldID[i] == id) return q.anValue[i];
    return -1;
  }
};

std::atomic<int> g_timerClockDate{0};

class EndToEndTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The engine starts once per process; a test before this one in the same process may have
    // started it already. The market runs slowly enough that its sessions (Hong Kong's morning
    // ends two simulated hours after 10:00) outlast a slow test that waits for its trades.
    m_base = PrepareSimMarket(kLiveSpeed);

    m_wnd.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
      if (msg != WM_MV_NOTIFY) return false;
      if (m_hold) {
        m_held.push_back(static_cast<int>(lParam));
        return true;
      }
      Received r;
      r.wParam = wParam;
      r.lParam = lParam;
      MVGetNotify(static_cast<int>(lParam), r.data.data(), &r.type);
      std::vector<uint8_t> again(MV_NOTIFY_DATA_SIZE, 0xCD);
      MVGetNotify(static_cast<int>(lParam), again.data(), &r.secondType);
      r.untouched = again == std::vector<uint8_t>(MV_NOTIFY_DATA_SIZE, 0xCD);
      m_notices.push_back(std::move(r));
      return true;
    };
    ASSERT_TRUE(m_wnd.CreateTop(0, 0, 40, 40));
  }

  void TearDown() override {
    StopSimEngine();
    m_wnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

  // The program's start order up to a connected feed.
  void StartEngine() { ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_wnd.GetSafeHwnd())); }

  // The program's stop order.
  static void StopEngine() { StopSimEngine(); }

  static int Subscribe(const char* pszList) {
    IMVApplication* app = MVSGetApplication(nullptr);
    EXPECT_NE(app, nullptr);
    int handle = -1;
    if (app) {
      EXPECT_EQ(app->AddQuote(pszList, 0, 0, &handle), S_OK);
    }
    return handle;
  }

  size_t CountFor(const std::string& id, size_t from = 0) const {
    size_t n = 0;
    for (size_t i = from; i < m_notices.size(); ++i) n += m_notices[i].SymbolID() == id;
    return n;
  }
  bool HasQuoteOrTick(const std::string& id) const {
    for (const Received& r : m_notices)
      if ((r.type == MVS_SymbolChange || r.type == MVS_SymbolTick) && r.SymbolID() == id)
        return true;
    return false;
  }

  std::filesystem::path m_base;
  CRecordingWnd m_wnd{"quote-engine"};
  std::vector<Received> m_notices;
  bool m_hold = false;
  std::vector<int> m_held;
};

}  // namespace

TEST_F(EndToEndTest, SubscribedQuotesReachTheWindowAndStopAfterRemoval) {
  StartEngine();
  ASSERT_EQ(MVAddTimerEvent([](int date, int) { g_timerClockDate = date; }), 1);
  const int tsmc = Subscribe("2330.TW,NOPE.TW");
  const int tencent = Subscribe("0700.HK");
  ASSERT_GE(tsmc, 0);
  ASSERT_GE(tencent, 0);

  ASSERT_TRUE(PumpUntil(
      [&] {
        size_t tsmcTicks = 0;
        for (const Received& r : m_notices)
          tsmcTicks += r.type == MVS_SymbolTick && r.SymbolID() == "2330.TW";
        return tsmcTicks >= 3 && HasQuoteOrTick("0700.HK") && g_timerClockDate != 0;
      },
      30000))
      << m_notices.size() << " notices";
  EXPECT_EQ(g_timerClockDate, kDate);  // the 200 ms tick hands on the feed's server clock

  std::set<int> types;
  for (const Received& r : m_notices) {
    types.insert(r.type);
    // Read at once by the only reader: the slot still held what the message announced.
    EXPECT_EQ(r.type, static_cast<int>(r.wParam));
    EXPECT_GE(r.lParam, 0);
    EXPECT_LT(r.lParam, MV_NOTIFY_RING_SIZE);
    EXPECT_EQ(r.secondType, MVS_Invalid);
    EXPECT_TRUE(r.untouched);
    const std::string id = r.SymbolID();
    if (!id.empty()) {
      EXPECT_TRUE(id == "2330.TW" || id == "0700.HK") << id << " type " << r.type;
    }
  }
  EXPECT_TRUE(types.count(MVS_SystemStatus));
  EXPECT_TRUE(types.count(MVS_SymbolTick));
  EXPECT_TRUE(types.count(MVS_SymbolTickListChange));
  EXPECT_EQ(types.count(MVS_Invalid), 0u);
  EXPECT_EQ(CountFor("NOPE.TW"), 0u);
  for (const Received& r : m_notices) {
    if (r.type == MVS_SystemStatus) {
      int32_t status;
      std::memcpy(&status, r.data.data(), 4);
      EXPECT_EQ(status, 100);  // the feed's first report
      break;
    }
  }

  // Ticks carry the trade block through the hub, the merge stage and the ring; the trade count
  // (the value of tick-list field 1) and the day's volume grow from one notice to a later one.
  std::vector<int> counts, volumes;
  for (const Received& r : m_notices) {
    if (r.type != MVS_SymbolTick || r.SymbolID() != "2330.TW") continue;
    SimTickRecord tick;
    std::memcpy(&tick, r.data.data() + MV_TICK_BLOCK_OFFSET, sizeof tick);
    EXPECT_EQ(tick.nDate, kDate);
    EXPECT_GE(tick.nTime, 10 * 3600);
    EXPECT_GT(tick.nPrice, 0);
    counts.push_back(r.Field(mvsim::kTickTrades));
    volumes.push_back(tick.nTotalVolume);
  }
  ASSERT_GE(counts.size(), 3u);
  EXPECT_GT(counts.front(), 0);
  EXPECT_GT(counts.back(), counts.front());
  EXPECT_GT(volumes.back(), volumes.front());

  // Dropping the first handle silences 2330.TW once what was in flight has landed; the other
  // handle's symbol keeps coming.
  IMVApplication* app = MVSGetApplication(nullptr);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->RemoveQuote(tsmc, 0, 0), S_OK);
  EXPECT_EQ(app->IsSymbolInUse("2330", mvsim::kExchTW), 0);
  // In flight: the feed's rounds under way (later rounds bring 0700.HK), 2330.TW's entry in the
  // merge stage, and messages already posted.
  CMergeNotify* merge = TheMVClient()->m_pLayer->GetMergeNotify();
  size_t tencentBefore = CountFor("0700.HK");
  ASSERT_TRUE(PumpUntil([&] {
    return CountFor("0700.HK") >= tencentBefore + 2 && !merge->HasPending("2330.TW");
  }));
  PumpPosted();
  const size_t mark = m_notices.size();
  // Three more notices of the other symbol: feed rounds that would have carried 2330.TW.
  tencentBefore = CountFor("0700.HK");
  EXPECT_TRUE(PumpUntil([&] { return CountFor("0700.HK") >= tencentBefore + 3; }));
  PumpPosted();
  EXPECT_EQ(CountFor("2330.TW", mark), 0u);

  EXPECT_EQ(app->RemoveQuote(tencent, 0, 0), S_OK);
  StopEngine();
  EXPECT_EQ(MVSGetApplication(nullptr), nullptr);
  // The providers are gone: nothing new is announced.
  PumpPosted();
  const size_t after = m_wnd.Count(WM_MV_NOTIFY);
  PumpTimerTicks(3, 100);  // longer than a feed round at this speed
  PumpPosted();
  EXPECT_EQ(m_wnd.Count(WM_MV_NOTIFY), static_cast<int>(after));
}

// Shutting down while notices sit unread in the ring and their messages wait in the queue: the
// late messages read nothing and nothing of the layer outlives the binding.
TEST_F(EndToEndTest, StopWithUnreadNotices) {
  StartEngine();
  Subscribe("2330.TW,2317.TW,0050.TW,0700.HK,FITX00.TF");
  m_hold = true;
  ASSERT_TRUE(PumpUntil([&] { return m_held.size() >= 40; }, 15000)) << m_held.size();

  StopEngine();
  for (int index : m_held) {
    uint8_t data[MV_NOTIFY_DATA_SIZE];
    int type = -1;
    MVGetNotify(index, data, &type);
    EXPECT_EQ(type, MVS_Invalid);
  }
  m_hold = false;
  PumpPosted();  // messages posted before the stop arrive now
  for (const Received& r : m_notices) EXPECT_EQ(r.type, MVS_Invalid);
  EXPECT_EQ(MVAddTimerEvent([](int, int) {}), 0);
}
