// The daily log writer and its flusher.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <future>
#include <iterator>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "server/common/DailyLog.h"
#include "support/TestEnv.h"
#include "win/Time.h"

namespace {

void SetLocalClock(int month, int day, int hour, int minute, int second) {
  SYSTEMTIME st{2026,
                static_cast<WORD>(month),
                0,
                static_cast<WORD>(day),
                static_cast<WORD>(hour),
                static_cast<WORD>(minute),
                static_cast<WORD>(second),
                0};
  win::SetTestClock(win::LocalToTimePoint(st));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class DailyLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = QoTestScratch() /
               ("dailylog_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_folder);
  }
  void TearDown() override { win::ClearTestClock(); }
  std::filesystem::path m_folder;
};

TEST_F(DailyLogTest, WriterWithoutFlushPeriodWritesEachLineAtOnce) {
  SetLocalClock(12, 15, 9, 30, 5);
  CDailyLog log(m_folder.string(), "Notify", 0);
  EXPECT_TRUE(std::filesystem::is_directory(m_folder));
  EXPECT_FALSE(CDailyLogFlusher::Instance().HasWorker());
  DailyLogWrite(&log, "OnSystemStatus(Status=%d)", 100);
  EXPECT_EQ(log.GetPendingCount(), 0u);
  EXPECT_EQ(ReadFile(m_folder / "Notify1215.log"), "[09:30:05] - OnSystemStatus(Status=100)\r\n");
  DailyLogWrite(&log, "second");
  EXPECT_EQ(ReadFile(m_folder / "Notify1215.log"),
            "[09:30:05] - OnSystemStatus(Status=100)\r\n[09:30:05] - second\r\n");
  DailyLogWrite(nullptr, "nothing happens");
}

TEST_F(DailyLogTest, LongMessageIsCutTo1023Characters) {
  SetLocalClock(12, 15, 9, 30, 5);
  CDailyLog log(m_folder.string(), "Call", 0);
  std::string message(2000, 'x');
  DailyLogWrite(&log, "%s", message.c_str());
  std::string text = ReadFile(m_folder / "Call1215.log");
  EXPECT_EQ(text, "[09:30:05] - " + std::string(1023, 'x') + "\r\n");
}

// A message put together without printf reads as the printf line it stands for, cut alike.
TEST_F(DailyLogTest, TextBuiltWithoutAFormatReadsAsThePrintfLine) {
  SetLocalClock(12, 15, 9, 30, 5);
  CDailyLog built(m_folder.string(), "Built", 0);
  CDailyLog printed(m_folder.string(), "Printed", 0);
  const std::string longID(1100, 'x');
  const struct {
    std::string id;
    int exch, tick, start, count;
  } cases[] = {
      {"2330.TW", 1, 9, 0, 17},
      {"", -32768, 32767, INT_MIN, INT_MAX},
      {std::string(990, 'y'), 5, 43, 0, 123456},  // cut inside a number
      {longID, 1, 2, 3, 4},                        // cut inside the text
  };
  for (const auto& c : cases) {
    CDailyLogText text;
    text << "OnSymbolTickListChange(ID=" << c.id << ",ExchID=" << c.exch << ",TickID=" << c.tick
         << ",StartIdx=" << c.start << ",TotalRec=" << c.count << ")";
    built.WriteText(text.View());
    DailyLogWrite(&printed,
                  "OnSymbolTickListChange(ID=%s,ExchID=%d,TickID=%d,StartIdx=%d,TotalRec=%d)",
                  c.id.c_str(), c.exch, c.tick, c.start, c.count);
  }
  const std::string text = ReadFile(m_folder / "Built1215.log");
  EXPECT_EQ(text, ReadFile(m_folder / "Printed1215.log"));
  EXPECT_THAT(text, ::testing::StartsWith("[09:30:05] - OnSymbolTickListChange(ID=2330.TW,ExchID=1,"
                                          "TickID=9,StartIdx=0,TotalRec=17)\r\n"));
}

// A writer with a period holds its lines until then, unless they come to kFlushBytes: then the
// writer that reaches them writes them all, in order, and the next lines wait again.
TEST_F(DailyLogTest, PendingLinesPastTheBoundAreWrittenByTheWriter) {
  SetLocalClock(12, 15, 9, 30, 5);
  CDailyLog log(m_folder.string(), "Notify", 60);
  const std::string line(99, 'x');  // 114 bytes a line with the stamp and the line's end
  const size_t perLine = line.size() + std::string("[09:30:05] - \r\n").size();
  const size_t lines = CDailyLog::kFlushBytes / perLine + 1;
  for (size_t i = 0; i + 1 < lines; ++i) log.WriteText(line);
  EXPECT_EQ(log.GetPendingCount(), lines - 1);
  EXPECT_FALSE(std::filesystem::exists(m_folder / "Notify1215.log"));
  log.WriteText(line);
  EXPECT_EQ(log.GetPendingCount(), 0u);
  EXPECT_EQ(std::filesystem::file_size(m_folder / "Notify1215.log"), lines * perLine);
  log.WriteText("after");
  EXPECT_EQ(log.GetPendingCount(), 1u);
  log.Flush(false);
  const std::string text = ReadFile(m_folder / "Notify1215.log");
  EXPECT_EQ(text.size(), lines * perLine + std::string("[09:30:05] - after\r\n").size());
  EXPECT_EQ(text.substr(0, perLine), "[09:30:05] - " + line + "\r\n");
  EXPECT_EQ(text.substr(text.size() - 20), "[09:30:05] - after\r\n");
}

TEST_F(DailyLogTest, LinesHeldOverMidnightGoToTheNewDaysFile) {
  SetLocalClock(12, 15, 23, 59, 59);
  {
    CDailyLog log(m_folder.string(), "Notify", 10);
    DailyLogWrite(&log, "before");
    SetLocalClock(12, 16, 0, 0, 1);
    DailyLogWrite(&log, "after");
    EXPECT_EQ(log.GetPendingCount(), 2u);
    log.Flush(false);
  }
  EXPECT_FALSE(std::filesystem::exists(m_folder / "Notify1215.log"));
  EXPECT_EQ(ReadFile(m_folder / "Notify1216.log"), "[23:59:59] - before\r\n[00:00:01] - after\r\n");
}

TEST_F(DailyLogTest, FlusherWritesAWriterOnceItsPeriodHasPassed) {
  SetLocalClock(12, 15, 10, 0, 0);
  CDailyLogFlusher& flusher = CDailyLogFlusher::Instance();
  {
    CDailyLog log(m_folder.string(), "Notify", 10);
    EXPECT_TRUE(flusher.HasWorker());
    DailyLogWrite(&log, "queued");
    SetLocalClock(12, 15, 10, 0, 9);
    flusher.OnTick();
    EXPECT_EQ(log.GetPendingCount(), 1u);
    SetLocalClock(12, 15, 10, 0, 10);
    flusher.OnTick();
    EXPECT_EQ(log.GetPendingCount(), 0u);
    // The due time stays passed: every later tick flushes.
    DailyLogWrite(&log, "next");
    flusher.OnTick();
    EXPECT_EQ(log.GetPendingCount(), 0u);
    EXPECT_EQ(ReadFile(m_folder / "Notify1215.log"),
              "[10:00:00] - queued\r\n[10:00:10] - next\r\n");
  }
  // The last writer with a period took the flusher's thread with it.
  EXPECT_FALSE(flusher.HasWorker());
  EXPECT_FALSE(flusher.Unregister(nullptr));
}

TEST_F(DailyLogTest, LinesStayPendingWhileTheFileCannotBeOpened) {
  SetLocalClock(12, 15, 10, 0, 0);
  CDailyLog log(m_folder.string(), "Notify", 10);
  // A folder where the file should be keeps it from opening.
  std::filesystem::create_directories(m_folder / "Notify1215.log");
  DailyLogWrite(&log, "kept");
  log.Flush(true);
  EXPECT_EQ(log.GetPendingCount(), 1u);
  // Lines written after a failed flush follow the kept ones, each whole and once.
  SetLocalClock(12, 15, 10, 0, 1);
  DailyLogWrite(&log, "later %d", 2);
  log.Flush(false);
  EXPECT_EQ(log.GetPendingCount(), 2u);
  std::filesystem::remove(m_folder / "Notify1215.log");
  log.Flush(false);
  EXPECT_EQ(log.GetPendingCount(), 0u);
  EXPECT_EQ(ReadFile(m_folder / "Notify1215.log"),
            "[10:00:00] - kept\r\n[10:00:01] - later 2\r\n");
  DailyLogWrite(&log, "after");
  log.Flush(false);
  EXPECT_EQ(ReadFile(m_folder / "Notify1215.log"),
            "[10:00:00] - kept\r\n[10:00:01] - later 2\r\n[10:00:01] - after\r\n");
}

// One user's logs: the folder and the parents made for it are private, the day's file too, under
// the usual umask.
TEST_F(DailyLogTest, TheFolderAndTheFilesArePrivate) {
  SetLocalClock(12, 15, 9, 30, 5);
  const mode_t oldMask = ::umask(022);
  const std::filesystem::path folder = m_folder / "state" / "Log";
  {
    CDailyLog log(folder.string(), "Notify", 0);
    DailyLogWrite(&log, "line");
  }
  ::umask(oldMask);
  struct Case {
    std::filesystem::path path;
    mode_t mode;
  } cases[] = {{m_folder / "state", 0700}, {folder, 0700}, {folder / "Notify1215.log", 0600}};
  for (const Case& c : cases) {
    struct stat st {};
    ASSERT_EQ(::stat(c.path.c_str(), &st), 0) << c.path;
    EXPECT_EQ(st.st_mode & 0777, c.mode) << c.path;
  }
}

}  // namespace

TEST_F(DailyLogTest, WritersDoNotWaitForAFlushStuckOnTheFile) {
  SetLocalClock(12, 15, 10, 0, 0);
  CDailyLog log(m_folder.string(), "Notify", 10);
  // A named pipe as the day's file: opening it for the flush blocks until a reader comes.
  const std::filesystem::path file = m_folder / "Notify1215.log";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  DailyLogWrite(&log, "first");
  std::thread flusher([&] { log.Flush(false); });
  // The flush has taken the pending line once none is left; it then waits in the open.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (log.GetPendingCount() != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  auto writer = std::async(std::launch::async, [&] { DailyLogWrite(&log, "second"); });
  EXPECT_EQ(writer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // Let the flush through: read what it writes until it closes the pipe.
  std::string text;
  {
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  flusher.join();
  writer.wait();
  EXPECT_EQ(text, "[10:00:00] - first\r\n");
  EXPECT_EQ(log.GetPendingCount(), 1u);
  std::filesystem::remove(file);
}
