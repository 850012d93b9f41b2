// The folder watcher: name changes anywhere below the folder reach the sink on the worker
// thread, content changes do not, and stopping ends the worker (waiting for a slow sink).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "qo/base/AppLog.h"
#include "support/FileText.h"
#include "support/HeldStep.h"
#include "support/TestEnv.h"
#include "support/TestTime.h"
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

void Touch(const fs::path& p, const char* text = "x") { std::ofstream(p) << text; }

class FolderWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root =
        QoTestScratch() / "watch" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(m_root);
    fs::create_directories(m_root / "a" / "b");
    m_otherWorkers = CFolderWatcher::GetLiveWorkerCount();  // watchers of other tests' frames
  }
  // Workers of this test's watchers that run.
  int Workers() const { return CFolderWatcher::GetLiveWorkerCount() - m_otherWorkers; }
  // The worker arms its notification on its own thread, then waits.
  static bool Armed(CFolderWatcher& watcher) {
    return WaitUntil([&] { return watcher.IsIdle(); });
  }
  // True when the sink is called after the change; then waits until the worker is idle again.
  static bool Notices(CFolderWatcher& watcher, CCountingSink& sink,
                      const std::function<void()>& change) {
    const int before = sink.m_count;
    change();
    const bool called = WaitUntil([&] { return sink.m_count > before; });
    EXPECT_TRUE(Armed(watcher));
    return called;
  }
  // True when the worker has taken in the change and is idle again without calling the sink.
  static bool Ignores(CFolderWatcher& watcher, CCountingSink& sink,
                      const std::function<void()>& change) {
    const int before = sink.m_count;
    change();
    EXPECT_TRUE(Armed(watcher));
    return sink.m_count == before;
  }

  fs::path m_root;
  int m_otherWorkers = 0;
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
  ASSERT_TRUE(Armed(watcher));
  EXPECT_TRUE(Notices(watcher, sink, [&] { Touch(m_root / "first"); }));
  EXPECT_NE(sink.m_thread, GetCurrentThreadId()) << "the sink runs on the worker";

  const fs::path deep = m_root / "a" / "b" / "page.qoo";
  EXPECT_TRUE(Notices(watcher, sink, [&] { Touch(deep); })) << "created two levels down";
  EXPECT_TRUE(Ignores(watcher, sink, [&] { Touch(deep, "new contents"); }))
      << "contents only: no notice";
  EXPECT_TRUE(
      Notices(watcher, sink, [&] { fs::rename(deep, m_root / "a" / "b" / "renamed.qoo"); }));
  EXPECT_TRUE(Notices(watcher, sink, [&] { fs::remove(m_root / "a" / "b" / "renamed.qoo"); }));
  EXPECT_TRUE(Notices(watcher, sink, [&] { fs::create_directory(m_root / "a" / "new"); }));
  // A folder made after the start is watched as well.
  EXPECT_TRUE(Notices(watcher, sink, [&] { Touch(m_root / "a" / "new" / "inside"); }));

  // A sink that throws does not end the worker.
  sink.m_throw = true;
  EXPECT_TRUE(Notices(watcher, sink, [&] { Touch(m_root / "t1"); }));
  EXPECT_TRUE(Notices(watcher, sink, [&] { Touch(m_root / "t2"); }));
  sink.m_throw = false;

  watcher.Stop();
  EXPECT_FALSE(watcher.IsRunning());
  EXPECT_EQ(Workers(), 0) << "the worker ended";
  const int before = sink.m_count;
  Touch(m_root / "after-stop");
  EXPECT_EQ(sink.m_count, before);
}

TEST_F(FolderWatcherTest, ANewFolderReplacesTheOldOne) {
  fs::create_directories(m_root / "other");
  CCountingSink sink;
  CFolderWatcher watcher;
  watcher.SetSink(&sink);
  watcher.SetFolder((m_root / "a").string());
  ASSERT_TRUE(watcher.Start());
  ASSERT_TRUE(Armed(watcher));
  EXPECT_TRUE(Notices(watcher, sink, [&] { Touch(m_root / "a" / "seen"); }));

  watcher.SetFolder((m_root / "other").string());
  EXPECT_FALSE(watcher.IsRunning()) << "setting a folder stops the worker";
  EXPECT_EQ(Workers(), 0);
  ASSERT_TRUE(watcher.Start());
  ASSERT_TRUE(Armed(watcher));
  EXPECT_TRUE(Ignores(watcher, sink, [&] { Touch(m_root / "a" / "old-folder"); }));
  EXPECT_TRUE(Notices(watcher, sink, [&] { Touch(m_root / "other" / "new-folder"); }));
}

TEST_F(FolderWatcherTest, AMissingFolderEndsTheWorkerAtOnce) {
  CCountingSink sink;
  auto watcher = std::make_unique<CFolderWatcher>();
  watcher->SetSink(&sink);
  watcher->SetFolder((m_root / "missing").string());
  ASSERT_TRUE(watcher->Start());
  EXPECT_TRUE(WaitUntil([&] { return Workers() == 0; })) << "the worker ends by itself";
  watcher.reset();  // destruction stops nothing more
  EXPECT_EQ(sink.m_count, 0);
}

// The sink's owner may free what the sink uses once Stop returns: a sink call held past the
// stop wait must end first, and changes that came meanwhile are not delivered.
TEST_F(FolderWatcherTest, StopWaitsForASinkHeldPastTheStopWait) {
  const fs::path logFolder = QoTestScratch() / "Log";
  ASSERT_TRUE(QoLog().Open(logFolder.string().c_str(), "Qo", "QO", FALSE, TRUE));
  const std::string logPath = QoLog().GetFilePath();
  struct CHeldSink : CFolderWatcherSink {
    explicit CHeldSink(CHeldStep& step) : step(step) {}
    void OnFolderChanged() override {
      ++calls;
      step.Hold();
    }
    CHeldStep& step;
    std::atomic<int> calls{0};
  };
  CHeldStep step;
  auto sink = std::make_unique<CHeldSink>(step);
  CFolderWatcher watcher;
  watcher.SetSink(sink.get());
  watcher.SetFolder(m_root.string());
  ASSERT_TRUE(watcher.Start());
  ASSERT_TRUE(Armed(watcher));
  Touch(m_root / "arm");
  ASSERT_TRUE(step.Entered());
  Touch(m_root / "while-held");

  const char* warning = "[CFolderWatcher::Stop]sink still running, waiting";
  CReleaseWhen release(step, [&] { return ReadAll(logPath).find(warning) != std::string::npos; });
  watcher.Stop();
  EXPECT_TRUE(step.Ended());
  EXPECT_FALSE(watcher.IsRunning());
  EXPECT_EQ(Workers(), 0);
  EXPECT_EQ(sink->calls, 1);
  EXPECT_NE(ReadAll(logPath).find(warning), std::string::npos);
  QoLog().Close();
}

}  // namespace
