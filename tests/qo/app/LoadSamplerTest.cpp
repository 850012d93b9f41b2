// The UI thread's load sampler behind the data pump's headroom.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "qo/app/FrameMgr.h"
#include "qo/app/QueryObject.h"
#include "support/TestTime.h"

namespace {

TEST(LoadSampler, HeadroomAndThreadTimesAreReadAsPublished) {
  struct Share {
    double percent;
    float headroom;
  } shares[] = {{75, 1}, {70, 30}, {0, 100}, {100, 1}, {30.5, 69.5f}};
  for (const Share& s : shares) {
    SCOPED_TRACE(s.percent);
    EXPECT_FLOAT_EQ(CQueryObject::HeadroomFromShare(s.percent), s.headroom);
  }

  struct Line {
    const char* text;
    BOOL ok;
    uint64_t ticks;
  } lines[] = {
      {"4711 (qozRuvo) S 1 4711 4711 0 -1 4194304 100 0 0 0 250 17 0 0 20 0 1 0", TRUE, 267},
      // The command name may hold blanks and parentheses.
      {"4712 (qo (UI) x) R 1 2 3 4 5 6 7 8 9 10 5 6 0 0", TRUE, 11},
      {"4713 (short) S 1 2 3", FALSE, 0},
      {"no name here", FALSE, 0},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    uint64_t ticks = 0;
    EXPECT_EQ(CQueryObject::ParseThreadTicks(l.text, &ticks), l.ok);
    if (l.ok) {
      EXPECT_EQ(ticks, l.ticks);
    }
  }
}

// A sampler whose UI thread either burns ten seconds of processor time per sample or cannot be
// read.
class CScriptedSampler : public CQueryObject {
 public:
  explicit CScriptedSampler(bool readable) : CQueryObject(0), m_bReadable(readable) {}
  std::atomic<int> reads{0};

 protected:
  BOOL ReadUIThreadTicks(uint64_t* ticks) override {
    const int n = ++reads;
    if (!m_bReadable) return FALSE;
    *ticks = static_cast<uint64_t>(n) * 100000;
    return TRUE;
  }

 private:
  bool m_bReadable;
};

TEST(LoadSampler, PublishesTheUIThreadsRoomOnItsOwnThread) {
  struct Case {
    bool readable;
    float headroom;
  } cases[] = {{true, 1}, {false, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readable);
    auto sampler = std::make_unique<CScriptedSampler>(c.readable);
    EXPECT_FLOAT_EQ(sampler->GetHeadroom(), 15);  // no sample yet
    ASSERT_TRUE(sampler->Start());
    EXPECT_TRUE(WaitUntil([&] { return sampler->GetHeadroom() == c.headroom; }));
    sampler->Stop();
    const int reads = sampler->reads;
    sampler->Stop();  // a second stop returns at once
    EXPECT_EQ(sampler->reads, reads);
  }
}

TEST(LoadSampler, FrameManagerMakesOneSamplerAndStopsIt) {
  auto frame = std::make_unique<CFrameMgr>();
  EXPECT_FLOAT_EQ(frame->GetUIThreadHeadroom(), 15);
  frame->StopPerformanceQuery();  // nothing to stop
  ASSERT_TRUE(frame->InitPerformanceQuery());
  EXPECT_TRUE(frame->HasPerformanceQuery());
  EXPECT_FALSE(frame->InitPerformanceQuery());  // one only
  const float headroom = frame->GetUIThreadHeadroom();
  EXPECT_TRUE(headroom == 15 || headroom == 1 || (headroom >= 30 && headroom <= 100));
  frame->StopPerformanceQuery();
  frame.reset();
}

}  // namespace
