// The folder watcher: name changes anywhere below the folder reach the sink on the worker
// thread, content changes do not, and stopping ends the worker (or leaves a stuck one behind).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/TestEnv.h"
#include "qo/frame/FolderWatcher.h"
#include "win/Thread.h"

namespace fs = std::filesystem;

namespace {

class CCountingSink : public CFolderWatcherSink {
 public:
  void OnFolderChanged() override {
    m_thread = GetCurrentThreadId();
    ++m_count;
    if (m_throw) throw std::runtime_error("sink failed");
  }
  std::atomic<int> m_count{0};
  std::atomic<DWORD> m_thread{0};
  bool m_throw = false;
};

bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void Touch(const fs::path& p, const char* text = "x") { std::ofstream(p) << text; }

class FolderWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root =
        QoTestScratch() / "watch" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_root);
    fs::create_directories(m_root / "a" / "b");
  }
  // The worker arms its notification on its own thread: create files until one is seen.
  bool Armed(CCountingSink& sink, const fs::path& folder) {
    const int before = sink.m_count;
    for (int i = 0; i < 100; ++i) {
      Touch(folder / ("arm" + std::to_string(i)));
      if (WaitFor([&] { return sink.m_count > before; }, 50)) {
        // Let the rest of this burst settle before counting.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
      }
    }
    return false;
  }
  // True when the sink is called within the time after the change.
  bool Notices(CCountingSink& sink, const std::function<void()>& change, int ms = 2000) {
    const int before = sink.m_count;
    change();
    return WaitFor([&] { return sink.m_count > before; }, ms);
  }

  fs::path m_root;
};

TEST_F(FolderWatcherTest, StartNeedsAFolder) {
  CFolderWatcher watcher;
  EXPECT_FALSE(watcher.Start());
  EXPECT_FALSE(watcher.IsRunning());
  watcher.Stop();  // nothing running: no effect
}

TEST_F(FolderWatcherTest, NameChangesBelowTheFolderReachTheSink) {
  CCountingSink sink;
  CFolderWatcher watcher;
  watcher.SetSink(&sink);
  watcher.SetFolder(m_root.string());
  ASSERT_TRUE(watcher.Start());
  ASSERT_TRUE(Armed(sink, m_root));
  EXPECT_NE(sink.m_thread, GetCurrentThreadId()) << "the sink runs on the worker";

  const fs::path deep = m_root / "a" / "b" / "page.qoo";
  EXPECT_TRUE(Notices(sink, [&] { Touch(deep); })) << "created two levels down";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Notices(
      sink, [&] { Touch(deep, "new contents"); }, 300))
      << "contents only: no notice";
  EXPECT_TRUE(Notices(sink, [&] { fs::rename(deep, m_root / "a" / "b" / "renamed.qoo"); }));
  EXPECT_TRUE(Notices(sink, [&] { fs::remove(m_root / "a" / "b" / "renamed.qoo"); }));
  EXPECT_TRUE(Notices(sink, [&] { fs::create_directory(m_root / "a" / "new"); }));
  // A folder made after the start is watched as well.
  EXPECT_TRUE(Notices(sink, [&] { Touch(m_root / "a" / "new" / "inside"); }));

  // A sink that throws does not end the worker.
  sink.m_throw = true;
  EXPECT_TRUE(Notices(sink, [&] { Touch(m_root / "t1"); }));
  EXPECT_TRUE(Notices(sink, [&] { Touch(m_root / "t2"); }));
  sink.m_throw = false;

  watcher.Stop();
  EXPECT_FALSE(watcher.IsRunning());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Notices(
      sink, [&] { Touch(m_root / "after-stop"); }, 300));
}

TEST_F(FolderWatcherTest, ANewFolderReplacesTheOldOne) {
  fs::create_directories(m_root / "other");
  CCountingSink sink;
  CFolderWatcher watcher;
  watcher.SetSink(&sink);
  watcher.SetFolder((m_root / "a").string());
  ASSERT_TRUE(watcher.Start());
  ASSERT_TRUE(Armed(sink, m_root / "a"));

  watcher.SetFolder((m_root / "other").string());
  EXPECT_FALSE(watcher.IsRunning()) << "setting a folder stops the worker";
  ASSERT_TRUE(watcher.Start());
  ASSERT_TRUE(Armed(sink, m_root / "other"));
  EXPECT_FALSE(Notices(
      sink, [&] { Touch(m_root / "a" / "old-folder"); }, 300));
  EXPECT_TRUE(Notices(sink, [&] { Touch(m_root / "other" / "new-folder"); }));
}

TEST_F(FolderWatcherTest, AMissingFolderEndsTheWorkerAtOnce) {
  CCountingSink sink;
  auto watcher = std::make_unique<CFolderWatcher>();
  watcher->SetSink(&sink);
  watcher->SetFolder((m_root / "missing").string());
  ASSERT_TRUE(watcher->Start());
  const auto start = std::chrono::steady_clock::now();
  watcher.reset();  // destruction stops it
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(sink.m_count, 0);
}

// A sink that does not return within 5000 ms: Stop gives up on the worker, which ends by
// itself once the sink returns and never calls it again.
TEST_F(FolderWatcherTest, AStuckSinkIsLeftBehindByStop) {
  struct CSlowSink : CFolderWatcherSink {
    void OnFolderChanged() override {
      ++calls;
      if (calls == 1) WaitFor([&] { return release.load(); }, 20000);
    }
    std::atomic<int> calls{0};
    std::atomic<bool> release{false};
  };
  auto sink = std::make_shared<CSlowSink>();
  CFolderWatcher watcher;
  watcher.SetSink(sink.get());
  watcher.SetFolder(m_root.string());
  ASSERT_TRUE(watcher.Start());
  for (int i = 0; i < 100 && sink->calls == 0; ++i) {
    Touch(m_root / ("arm" + std::to_string(i)));
    WaitFor([&] { return sink->calls > 0; }, 50);
  }
  ASSERT_EQ(sink->calls, 1);

  const auto start = std::chrono::steady_clock::now();
  watcher.Stop();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::milliseconds(8000));
  EXPECT_FALSE(watcher.IsRunning());

  // Changes that came meanwhile are not delivered once the sink returns.
  Touch(m_root / "while-stuck");
  sink->release = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(sink->calls, 1);
}

}  // namespace
