// The log viewer's folder watcher: a write, a new file and a new folder each post their notice;
// a watcher of a folder that does not exist posts nothing until it is restarted on one that
// does; a watcher destroyed while changes pour in ends and posts no more.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "qo/trade/LogFolderWatcher.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"

namespace fs = std::filesystem;

namespace {

class LogFolderWatcherTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dir = QoTestScratch() / "logwatch";
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    ASSERT_TRUE(target.CreateTop(0, 0, 10, 10, WS_POPUP));
  }
  void TearDown() override { target.DestroyWindow(); }
  // The notice kinds posted so far.
  std::set<WPARAM> Kinds() const {
    std::set<WPARAM> kinds;
    for (const RecordedMsg& m : target.m_log)
      if (m.msg == QOM_LOG_FOLDER_CHANGE) kinds.insert(m.wParam);
    return kinds;
  }
  bool Posted(WPARAM kind) const { return Kinds().count(kind) > 0; }
  static void Write(const fs::path& path, const char* text) {
    std::ofstream out(path, std::ios::app);
    out << text;
  }

  fs::path dir;
  CRecordingWnd target{"viewer"};
};

TEST_F(LogFolderWatcherTest, WritesNewFilesAndNewFoldersEachPostTheirNotice) {
  CLogFolderWatcher watcher(target.GetSafeHwnd(), dir.string());
  ASSERT_TRUE(watcher.Start());
  EXPECT_FALSE(watcher.Start()) << "it runs already";
  Write(dir / "a.log", "first");
  ASSERT_TRUE(PumpUntil([&] { return Posted(kLogFolderFileName); }));
  Write(dir / "a.log", " more");
  ASSERT_TRUE(PumpUntil([&] { return Posted(kLogFolderWritten); }));
  fs::create_directory(dir / "new");
  ASSERT_TRUE(PumpUntil([&] { return Posted(kLogFolderDirName); }));
  EXPECT_EQ(Kinds(), (std::set<WPARAM>{kLogFolderWritten, kLogFolderFileName, kLogFolderDirName}));
  for (const RecordedMsg& m : target.m_log) {
    if (m.msg == QOM_LOG_FOLDER_CHANGE) {
      EXPECT_EQ(m.lParam, 0);
    }
  }
}

TEST_F(LogFolderWatcherTest, AMissingFolderIsWatchedOnceARestartNamesOneThatExists) {
  CLogFolderWatcher watcher(target.GetSafeHwnd(), (dir / "absent").string());
  ASSERT_TRUE(watcher.Start());
  EXPECT_TRUE(watcher.IsRunning());
  Write(dir / "b.log", "x");
  // The write is in another folder; a later change of the watched one is the marker below.
  PumpPosted();
  EXPECT_EQ(target.Count(QOM_LOG_FOLDER_CHANGE), 0);
  watcher.SetFolder(dir.string());
  EXPECT_EQ(watcher.GetFolder(), dir.string());
  watcher.Restart();
  Write(dir / "c.log", "y");
  ASSERT_TRUE(PumpUntil([&] { return Posted(kLogFolderFileName); }));
}

TEST_F(LogFolderWatcherTest, AWatcherDestroyedWhileChangesPourInEndsAndPostsNoMore) {
  auto watcher = std::make_unique<CLogFolderWatcher>(target.GetSafeHwnd(), dir.string());
  ASSERT_TRUE(watcher->Start());
  Write(dir / "top.log", "t");
  ASSERT_TRUE(PumpUntil([&] { return Posted(kLogFolderFileName); }));
  for (int i = 0; i < 50; ++i) Write(dir / "busy.log", "0123456789");
  watcher.reset();
  PumpPosted();
  target.Clear();
  for (int i = 0; i < 50; ++i) Write(dir / "busy.log", "0123456789");
  PumpPosted();
  EXPECT_EQ(target.Count(QOM_LOG_FOLDER_CHANGE), 0);
}

TEST_F(LogFolderWatcherTest, AStoppedWatcherPostsNothingAndWatchesAgainWhenStarted) {
  CLogFolderWatcher watcher(target.GetSafeHwnd(), dir.string());
  ASSERT_TRUE(watcher.Start());
  watcher.Stop();
  EXPECT_FALSE(watcher.IsRunning());
  watcher.Stop();  // a second stop has nothing to do
  PumpPosted();
  target.Clear();
  Write(dir / "d.log", "z");
  PumpPosted();
  EXPECT_EQ(target.Count(QOM_LOG_FOLDER_CHANGE), 0);
  ASSERT_TRUE(watcher.Start());
  EXPECT_TRUE(watcher.IsRunning());
  Write(dir / "e.log", "w");
  ASSERT_TRUE(PumpUntil([&] { return Posted(kLogFolderFileName); }));
}

TEST_F(LogFolderWatcherTest, OnlyAnExistingFolderIsAFolder) {
  Write(dir / "f.log", "v");
  EXPECT_TRUE(FolderExists(dir.string()));
  EXPECT_TRUE(FolderExists((dir / "sub").string()));
  EXPECT_FALSE(FolderExists((dir / "f.log").string())) << "a file";
  EXPECT_FALSE(FolderExists((dir / "absent").string()));
  EXPECT_FALSE(FolderExists(""));
}

}  // namespace
