// The message channel's notice store under a burst: a producer on its own thread posts far
// more notices than the store holds while the reader takes them slowly; the producer waits for
// room, so every notice arrives, once and in order, and the store never holds more than its
// bound. The channel's end lets a waiting producer go.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "support/UiTest.h"

namespace {

constexpr int kBurst = 10000;
constexpr int kStoreBound = 1024;

class NoticeStoreTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_reader.CreateTop(0, 0, 10, 10, WS_POPUP));
    m_reader.onMessage = [this](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* r) {
      if (msg != NXM_NOTIFY_MESSAGE) return false;
      m_maxUnread = std::max(m_maxUnread, NXMGetUnreadCount());
      char record[NXM_NOTIFY_RECORD_SIZE] = {};
      int kind = 0;
      if (NXMGetNotify(lParam, record, &kind)) {
        int index = 0;
        std::memcpy(&index, record + NXM_REC_FIRST_INDEX, sizeof index);
        m_indexes.push_back(index);
        if (const int n = NXMGetDynamicDataLength(lParam); n > 0) {
          std::string data(static_cast<std::size_t>(n), '\0');
          NXMGetDynamicData(lParam, data.data(), n);
          m_dynamic += data == "report " + std::to_string(index);
        }
      }
      // A slow reader: the producer outruns it many times over.
      if (m_indexes.size() % 64 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      *r = 0;
      return true;
    };
    ASSERT_EQ(NXMInit(m_reader.GetSafeHwnd(), nullptr), 1);
  }
  void TearDown() override {
    NXMFini();
    m_reader.DestroyWindow();
  }
  static void Post(int kind, int index, const std::atomic<bool>* cancel, int* stored) {
    char record[NXM_NOTIFY_RECORD_SIZE] = {};
    std::memcpy(record + NXM_REC_FIRST_INDEX, &index, sizeof index);
    const std::string data = kind == NXM_KIND_DYNAMIC ? "report " + std::to_string(index) : "";
    *stored += NXMPostNotify(kind, record, sizeof record, data.empty() ? nullptr : data.data(),
                             static_cast<int>(data.size()), cancel);
  }

  CRecordingWnd m_reader{"reader"};
  std::vector<int> m_indexes;
  int m_dynamic = 0;
  int m_maxUnread = 0;
};

TEST_F(NoticeStoreTest, ABurstOfTenThousandRecordsWithASlowReaderLosesNone) {
  std::atomic<int> stored{0};
  std::thread producer([&] {
    int n = 0;
    // Records and their reports, as the message library posts them.
    for (int i = 1; i <= kBurst; ++i)
      Post(i % 2 ? NXM_KIND_RECORD : NXM_KIND_DYNAMIC, i, nullptr, &n);
    stored = n;
  });
  ASSERT_TRUE(
      PumpUntil([&] { return static_cast<int>(m_indexes.size()) == kBurst; }, QoScaledMs(120000)));
  producer.join();
  EXPECT_EQ(stored.load(), kBurst);
  std::vector<int> expected(kBurst);
  for (int i = 0; i < kBurst; ++i) expected[i] = i + 1;
  EXPECT_EQ(m_indexes, expected) << "every notice, once, in order";
  EXPECT_EQ(m_dynamic, kBurst / 2);
  EXPECT_LE(m_maxUnread, kStoreBound);
  EXPECT_GE(m_maxUnread, kStoreBound / 2) << "the producer did outrun the reader";
  EXPECT_EQ(NXMGetUnreadCount(), 0);
}

TEST_F(NoticeStoreTest, AWaitingProducerGoesWhenItsCancelIsSetOrTheChannelEnds) {
  // Nobody reads: fill the store from another thread until the producer waits.
  m_reader.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != NXM_NOTIFY_MESSAGE) return false;
    *r = 0;
    return true;
  };
  std::atomic<bool> cancel{false};
  std::atomic<int> stored{0};
  std::atomic<bool> done{false};
  std::thread producer([&] {
    int n = 0;
    for (int i = 1; i <= kStoreBound + 1; ++i) Post(NXM_KIND_RECORD, i, &cancel, &n);
    stored = n;
    done = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return NXMGetUnreadCount() == kStoreBound; }));
  EXPECT_FALSE(done.load());
  cancel = true;
  NXMWakeProducers();
  producer.join();
  EXPECT_EQ(stored.load(), kStoreBound) << "the last one was not stored, and said so";

  // The reader's own thread never waits, even on a full store.
  int n = 0;
  Post(NXM_KIND_RECORD, 9999, nullptr, &n);
  EXPECT_EQ(n, 1);
  // A producer waiting without a cancel goes when the channel ends.
  std::thread blocked([&] {
    int m = 0;
    Post(NXM_KIND_RECORD, 1, nullptr, &m);
    stored = m;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  NXMFini();
  blocked.join();
  EXPECT_EQ(stored.load(), 0);
  EXPECT_EQ(NXMGetUnreadCount(), 0);
}

}  // namespace
