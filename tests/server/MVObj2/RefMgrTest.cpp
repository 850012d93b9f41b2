// The reference manager: change lists, trading spans and the pull window.

#include <chrono>
#include <thread>

#include "server/MVObj2/RefMgr.h"
#include "tests/server/MVObj2/EngineFixture.h"
#include "win/Time.h"

namespace {

using ::testing::ElementsAre;

void SetLocalClock(int hour, int minute) {
  SYSTEMTIME st{2026, 12, 3, 16, static_cast<WORD>(hour), static_cast<WORD>(minute), 0, 0};
  win::SetTestClock(win::LocalToTimePoint(st));
}

class RefMgrTest : public CEngineTest {
 protected:
  void SetUp() override {
    CEngineTest::SetUp();
    fake::g_pfnSetupDB = [](fake::DBProxy* p) {
      p->AddSymbol("2330.TW", 1, 1, 2)->nSpan1 = 9001330;
      p->AddSymbol("2412.TW", 1, 1, 3)->nSpan1 = 9001330;
      auto* pNight = p->AddSymbol("TXF.TW", 1, 1, 4);
      pNight->nSpan1 = 8451345;
      pNight->nSpan2 = 15002359;
      p->AddSymbol("6488.OTC", 2, 2, 5)->nSpan1 = 10001200;
    };
    ASSERT_TRUE(StartEngine());
  }
  void TearDown() override {
    win::ClearTestClock();
    CEngineTest::TearDown();
  }

  static std::vector<std::string> Codes(CRefMgr& mgr, int nExch) {
    CRefExchange exch(0);
    std::vector<std::string> codes;
    if (mgr.GetExchange(nExch, exch)) {
      for (const auto& [code, spans] : exch.symbols) codes.push_back(code);
    }
    return codes;
  }
  static int Whole(CRefMgr& mgr, int nExch) {
    CRefExchange exch(0);
    return mgr.GetExchange(nExch, exch) ? exch.bWholeExch : -1;
  }

  CRefMgr m_mgr;  // not started: no periodic tick in these tests
};

TEST_F(RefMgrTest, OneListAddsAndRemovesExchangesAndSymbols) {
  m_mgr.ApplyChanges({"2|2412.1,6488.2"});
  ASSERT_THAT(Codes(m_mgr, 1), ElementsAre("2412"));
  ASSERT_THAT(Codes(m_mgr, 2), ElementsAre("6488"));

  m_mgr.ApplyChanges({" 1,-2 | 2330.1,-2412.1 "});
  EXPECT_EQ(Whole(m_mgr, 1), 1);
  EXPECT_EQ(Whole(m_mgr, 2), 0);
  EXPECT_TRUE(Codes(m_mgr, 2).empty());  // the removed exchange lost its symbols
  EXPECT_THAT(Codes(m_mgr, 1), ElementsAre("2330"));

  CRefExchange exch(0);
  ASSERT_TRUE(m_mgr.GetExchange(1, exch));
  EXPECT_EQ(exch.symbols["2330"].nStart1, 900);
  EXPECT_EQ(exch.symbols["2330"].nEnd1, 1330);
  EXPECT_EQ(exch.symbols["2330"].nStart2, -1);
}

TEST_F(RefMgrTest, MalformedTextsAndItemsAreIgnored) {
  struct Case {
    const char* text;
    std::vector<std::string> codes1;
    int whole1;
  };
  const Case cases[] = {
      {"2330.1", {}, -1},            // one half
      {"1|2330.1|2412.1", {}, -1},   // three halves
      {"|1", {}, -1},                // a symbols half item without "."
      {"2330.1|", {"2330"}, 0},      // an exchanges half item with "." is a symbol
      {"1|,,2330.1,", {"2330"}, 1},  // empty items skipped
      {"|9999.1", {}, 0},            // unknown symbol: record made, symbol not
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CRefMgr mgr;
    mgr.ApplyChanges({c.text});
    EXPECT_EQ(Codes(mgr, 1), c.codes1);
    EXPECT_EQ(Whole(mgr, 1), c.whole1);
  }
}

TEST_F(RefMgrTest, SixteenBitKeyCollisionSkipsTheItem) {
  m_mgr.ApplyChanges({"1|"});
  m_mgr.ApplyChanges({"65537|2330.65537"});
  EXPECT_EQ(Whole(m_mgr, 1), 1);
  EXPECT_TRUE(Codes(m_mgr, 1).empty());
}

TEST_F(RefMgrTest, SpanEndsAreInclusiveAndTheSecondSpanIsTriedAfter) {
  m_mgr.ApplyChanges({"|2330.1,TXF.1"});
  struct Case {
    int hour, minute;
    PullWindow expected;
  };
  const Case cases[] = {
      {8, 44, {-1, -1, 0}},     {9, 0, {845, 1345, 5}},   {13, 30, {845, 1345, 5}},
      {13, 31, {845, 1345, 5}},  // 2330 is out, the future still in its first span
      {13, 46, {-1, -1, 0}},    {15, 0, {1500, 2359, 5}},  // second span of the future
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    SetLocalClock(c.hour, c.minute);
    EXPECT_EQ(m_mgr.ComputeWindow(), c.expected);
  }
}

TEST_F(RefMgrTest, WindowSpansExchangesWithTheSmallestFrequency) {
  EXPECT_EQ(m_mgr.SetPullFreq(7, 2), TRUE);  // an exchange never named gets a record
  CRefExchange exch(0);
  ASSERT_TRUE(m_mgr.GetExchange(7, exch));
  EXPECT_EQ(exch.nPullFreq, 2);

  m_mgr.SetPullFreq(2, 3);
  m_mgr.ApplyChanges({"|2330.1,6488.2"});
  SetLocalClock(10, 30);
  EXPECT_EQ(m_mgr.ComputeWindow(), (PullWindow{900, 1330, 3}));
  SetLocalClock(12, 30);  // only exchange 1 (frequency 5) is inside a span
  EXPECT_EQ(m_mgr.ComputeWindow(), (PullWindow{900, 1330, 5}));
}

TEST_F(RefMgrTest, UpdatePushesTheWindowToTheRealTimeProvider) {
  CRefMgr* pMgr = CMVObjModule::Instance().GetRefMgr();
  ASSERT_NE(pMgr, nullptr);
  SetLocalClock(20, 0);
  CMVObjModule::Instance().UpdateReference({"|2330.1"});
  SetLocalClock(10, 0);
  CMVObjModule::Instance().UpdateReference({"|2412.1"});
  auto pushes = fake::g_pRT->log.Matching("SetPullWindow");
  ASSERT_GE(pushes.size(), 2u);
  EXPECT_EQ(pMgr->GetPullWindow(), (PullWindow{900, 1330, 5}));
  EXPECT_EQ(pushes.back(), "SetPullWindow 900 1330 5");
  // At 20:00 the window was pushed as "none".
  EXPECT_GE(fake::g_pRT->log.Count("SetPullWindow -1 -1 0"), 1u);
}

TEST_F(RefMgrTest, PeriodicTickPushesSoonAfterTheStart) {
  // The engine start began the worker with a first period of 1 ms.
  WaitForFirstTick();
  EXPECT_EQ(fake::g_pRT->log.Count("SetPullWindow"), 1u);
}

TEST_F(RefMgrTest, PullFrequencyNeedsAReferenceManager) {
  EXPECT_EQ(MVSetPullFreq(1, 3), 1);
  MVFiniData();
  EXPECT_EQ(MVSetPullFreq(1, 3), 0);
}

}  // namespace
