/*
 * Runs the logger against real files in a scratch folder, with the clock pinned so that file names
 * and time stamps are known beforehand. A test sets the process-wide options with QOLogInit, opens
 * CQOLog objects, writes through them and reads the files back. Written lines are queued and a
 * separate writer appends them, so the reading helpers flush before they look. The options and the
 * test clock outlive a single test and are therefore reset after each one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "QOLog/QOLog.h"
#include "support/TestEnv.h"
#include "win/Thread.h"
#include "win/Time.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder and a clock that stands still until SetLocal moves it.
class QOLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name and is emptied before the test rather than after it.
    // Leftovers of an earlier run can't be counted, and the files of the last run stay on disk.
    folder_ = QoTestScratch() /
              (std::string("log-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    // 2026-12-16 09:30:00.123 in Taipei.
    SetLocal(2026, 12, 16, 9, 30, 0, 123);
  }
  // The clock and the log options belong to the process, not to the fixture. Without this reset
  // the next test would start with this one's folder and level mask.
  void TearDown() override {
    win::ClearTestClock();
    QOLogInit(nullptr, 0, -1, FALSE, FALSE, 0);
  }
  // Takes local time. The 0 after the month is the day of the week, which SYSTEMTIME holds between
  // month and day.
  static void SetLocal(int y, int mo, int d, int h, int mi, int s, int ms) {
    SYSTEMTIME st{static_cast<WORD>(y), static_cast<WORD>(mo), 0,
                  static_cast<WORD>(d), static_cast<WORD>(h),  static_cast<WORD>(mi),
                  static_cast<WORD>(s), static_cast<WORD>(ms)};
    win::SetTestClock(win::LocalToTimePoint(st));
  }
  // Reads the raw lines of a file, with their headers. The flush must come first, or lines still
  // queued would be missing. A file that doesn't exist gives an empty list, the same as an empty
  // file.
  std::vector<std::string> Lines(const std::string& name) const {
    QOLogFlush();
    std::vector<std::string> lines;
    std::ifstream in(folder_ / name, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The text of each line after its header.
  std::vector<std::string> Texts(const std::string& name) const {
    // The header is the time to the millisecond, the thread id and the level, the last two in
    // brackets. The level and the text are captured, so a line ending in "[64] order" becomes
    // "64:order". A line without a header fails the test and is returned whole.
    static const std::regex header(
        R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[\d+\] \[(\d+)\] (.*)$)");
    std::vector<std::string> texts;
    for (auto& line : Lines(name)) {
      std::smatch m;
      EXPECT_TRUE(std::regex_match(line, m, header)) << line;
      texts.push_back(m.size() > 2 ? m[1].str() + ":" + m[2].str() : line);
    }
    return texts;
  }
  // Lists this folder only, without descending. A folder that was never made gives an empty set.
  std::set<std::string> Files() const {
    QOLogFlush();
    std::set<std::string> names;
    if (fs::exists(folder_))
      for (auto& e : fs::directory_iterator(folder_)) names.insert(e.path().filename().string());
    return names;
  }
  fs::path folder_;
};

// Each level is one bit of the mask. 255 covers the bits up to 128, so it lets 8, 16 and 64
// through but not trace, which is 256.
TEST_F(QOLogTest, LevelMaskSelectsTheLinesWritten) {
  struct Case {
    int mask;
    std::vector<std::string> expected;
  } cases[] = {{255, {"8:failure", "16:warning", "64:notable"}},
               {QOLOG_TRACE, {"256:trace"}},
               {QOLOG_ERROR | QOLOG_TRACE, {"8:failure", "256:trace"}},
               {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    // Every case writes to the same file name, so the lines of the case before must be gone first.
    fs::remove_all(folder_);
    QOLogInit(folder_.c_str(), 15, c.mask, TRUE, TRUE, 7);
    CQOLog log;
    ASSERT_TRUE(log.Open(nullptr, "Qo", "QO"));
    log.Write(QOLOG_ERROR, "failure");
    log.Write(QOLOG_WARNING, "warning");
    log.Write(QOLOG_INFO, "notable");
    log.Write(QOLOG_TRACE, "trace");
    EXPECT_EQ(Texts("Qo_QO_20261216.log"), c.expected);
    EXPECT_EQ(log.IsLevelOn(QOLOG_TRACE) != FALSE, (c.mask & QOLOG_TRACE) != 0);
  }
  // The options of the last pass through the loop still stand here, which is why the mask read
  // back is 0.
  EXPECT_TRUE(QOLogIsEncrypt()) << "kept, though files are plain";
  EXPECT_EQ(QOLogGetLevelMask(), 0);
}

TEST_F(QOLogTest, DailyFilesNamedByPrefixModuleAndDate) {
  // The folder is given with a trailing backslash, yet the paths expected below have none.
  QOLogInit((folder_.string() + "\\").c_str(), 15, 255, FALSE, FALSE, 7);
  CQOLog main, trade, web, single;
  ASSERT_TRUE(main.Open(nullptr, "Qo", "QO"));
  ASSERT_TRUE(trade.Open(nullptr, "Qo", "TS", TRUE, TRUE));
  ASSERT_TRUE(web.Open(nullptr, "WT", "ZOvudo", TRUE, TRUE));
  ASSERT_TRUE(single.Open(folder_.c_str(), "QO", "MVObj", FALSE, FALSE));
  main.Write(QOLOG_INFO, "QO App InitInstance");
  trade.Write(QOLOG_INFO, "order");
  web.Write(QOLOG_INFO, "page");
  single.Write(QOLOG_INFO, "MVObj Init ");
  EXPECT_EQ(main.GetFilePath(), (folder_ / "Qo_QO_20261216.log").string());

  // The trade and web lines may still be queued when the clock moves. Their files must bear the
  // 16th all the same: the day is that of the write, not of the append.
  SetLocal(2026, 12, 17, 0, 0, 1, 0);  // past midnight: a new file
  main.Write(QOLOG_INFO, "next day");
  single.Write(QOLOG_INFO, "still one file");
  EXPECT_EQ(Files(),
            (std::set<std::string>{"Qo_QO_20261216.log", "Qo_QO_20261217.log", "Qo_TS_20261216.log",
                                   "WT_ZOvudo_20261216.log", "QO_MVObj.log"}));
  auto lines = Lines("Qo_QO_20261216.log");
  ASSERT_EQ(lines.size(), 1u);
  // The id in the header is that of the thread that called Write, not of the one that appends to
  // the file.
  std::string head = "2026-12-16 09:30:00.123 [" + std::to_string(GetCurrentThreadId()) + "] [64] ";
  EXPECT_EQ(lines[0], head + "QO App InitInstance");
  EXPECT_EQ(Texts("Qo_QO_20261217.log"), std::vector<std::string>{"64:next day"});
  EXPECT_EQ(Texts("QO_MVObj.log"),
            (std::vector<std::string>{"64:MVObj Init ", "64:still one file"}));
}

TEST_F(QOLogTest, PrintfFormattingAndLineEnds) {
  CQOLog log;
  ASSERT_TRUE(log.Open(folder_.c_str(), "Qo", "QO"));
  log.Write(QOLOG_INFO, "argv[%d] : %s", 1, "x,tick,2330.TW,");
  log.Write(QOLOG_TRACE, "Before Sunrise lPrice: %d\n", -125);
  // An empty string, then 3.14159 in five columns as " 3.14", "ab" padded to four, 255 in hex as
  // ff and a literal percent sign.
  log.Write(QOLOG_INFO, "%s%5.2f|%-4s|%x|%%", "", 3.14159, "ab", 255);
  // Long enough to show that a line isn't cut at a small fixed buffer.
  std::string big(3000, 'z');
  log.Write(QOLOG_INFO, "[%s]", big.c_str());
  EXPECT_EQ(
      Texts("Qo_QO_20261216.log"),
      (std::vector<std::string>{"64:argv[1] : x,tick,2330.TW,", "256:Before Sunrise lPrice: -125",
                                "64: 3.14|ab  |ff|%", "64:[" + big + "]"}));
  CQOLog other;
  ASSERT_TRUE(other.Open(folder_.c_str(), "Qo", "Q2"));
  // The inner break makes a second line in the file that has no header, so this is read with
  // Lines; Texts would fail on it.
  other.Write(QOLOG_INFO, "two\nlines\r\n\r\n");
  auto lines = Lines("Qo_Q2_20261216.log");
  ASSERT_EQ(lines.size(), 2u) << "trailing breaks dropped, an inner one kept";
  EXPECT_EQ(lines[1], "lines");
}

// Threads writing through two objects to the same file never tear or lose a line.
TEST_F(QOLogTest, ConcurrentWritersProduceWholeLines) {
  // Both objects resolve to the same path, so they have to share the file rather than each write
  // it independently.
  CQOLog a, b;
  ASSERT_TRUE(a.Open(folder_.c_str(), "Qo", "QO"));
  ASSERT_TRUE(b.Open(folder_.c_str(), "Qo", "QO"));
  constexpr int kThreads = 8, kLines = 400;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Odd threads use one object and even ones the other, so there is contention within each
      // object as well as between the two.
      CQOLog& log = t % 2 ? a : b;
      for (int i = 0; i < kLines; ++i)
        log.Write(QOLOG_INFO, "writer %d line %d %s", t, i, "payload-payload");
    });
  }
  for (auto& t : threads) t.join();
  auto texts = Texts("Qo_QO_20261216.log");
  ASSERT_EQ(texts.size(), static_cast<size_t>(kThreads * kLines));
  // Holds the line number expected next from each thread. Threads may interleave freely, but each
  // one's own lines must count up from 0. The pattern below reads a single digit for the thread,
  // so kThreads can't go above 10.
  std::vector<int> next(kThreads, 0);
  std::regex body(R"(64:writer (\d) line (\d+) payload-payload)");
  for (auto& text : texts) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, body)) << text;
    int t = std::stoi(m[1]);
    EXPECT_EQ(std::stoi(m[2]), next[t]++) << "each writer's lines stay in order";
  }
}

TEST_F(QOLogTest, OldFilesBeyondThePeriodAreRemoved) {
  fs::create_directories(folder_);
  // Today is the 16th, so a seven-day period reaches back to the 10th. The files of the 1st and
  // the 9th are too old, and a part number such as _2 doesn't hide the date. The second row holds
  // names that must survive whatever their age: other modules, one that merely begins alike, a
  // name without a full date and a foreign file.
  const char* names[] = {
      "Qo_QO_20261201.log",  "Qo_QO_20261209_2.log", "Qo_QO_20261210_1.log", "Qo_QO_20261215.log",
      "Qo_QOX_20200101.log", "Qo_TS_20200101.log",   "Qo_QO_2020.log",       "notes.txt"};
  for (auto* n : names) std::ofstream(folder_ / n) << "old\n";

  QOLogInit(folder_.c_str(), 15, 255, TRUE, FALSE, 7);  // purge off
  CQOLog keep;
  ASSERT_TRUE(keep.Open(nullptr, "Qo", "QO"));
  keep.Write(QOLOG_INFO, "x");
  // All the old files plus today's new one.
  EXPECT_EQ(Files().size(), std::size(names) + 1);

  QOLogInit(folder_.c_str(), 15, 255, TRUE, TRUE, 7);  // seven days, today included
  CQOLog log;
  ASSERT_TRUE(log.Open(nullptr, "Qo", "QO"));
  log.Write(QOLOG_INFO, "x");
  EXPECT_EQ(Files(), (std::set<std::string>{"Qo_QO_20261210_1.log", "Qo_QO_20261215.log",
                                            "Qo_QO_20261216.log", "Qo_QOX_20200101.log",
                                            "Qo_TS_20200101.log", "Qo_QO_2020.log", "notes.txt"}));
}

// The second argument of QOLogInit limits a file's size in megabytes, here to 1. Each line takes a
// little over 1,000 bytes, so 1,100 of them pass 1,048,576 bytes once and fill exactly two parts.
TEST_F(QOLogTest, FullFileContinuesInTheNextPart) {
  QOLogInit(folder_.c_str(), 1, 255, FALSE, FALSE, 0);
  CQOLog log;
  ASSERT_TRUE(log.Open(nullptr, "Qo", "QO"));
  std::string text(1000, 'y');
  for (int i = 0; i < 1100; ++i) log.Write(QOLOG_INFO, "%04d %s", i, text.c_str());
  // GetFilePath appends the queued lines first: the writer may still be gathering them.
  EXPECT_EQ(log.GetFilePath(), (folder_ / "Qo_QO_20261216_1.log").string());
  EXPECT_LE(fs::file_size(folder_ / "Qo_QO_20261216.log"), 1u << 20);
  auto first = Texts("Qo_QO_20261216.log");
  auto second = Texts("Qo_QO_20261216_1.log");
  EXPECT_EQ(first.size() + second.size(), 1100u);
  ASSERT_FALSE(second.empty());
  // Lines are numbered from 0, so the first line of the second part must carry the count of lines
  // in the first. If the first part held 1000 lines, the second would begin with "64:1000 ".
  char expected[16];
  std::snprintf(expected, sizeof expected, "64:%04zu ", first.size());
  EXPECT_EQ(second.front().substr(0, 8), expected) << "no line lost or repeated";

  // A restart on the same day goes on where the room is.
  CQOLog again;
  // A fresh object has to find the part in use by itself and append there, neither returning to
  // the full first file nor starting a third.
  ASSERT_TRUE(again.Open(nullptr, "Qo", "QO"));
  again.Write(QOLOG_INFO, "after restart");
  EXPECT_EQ(Texts("Qo_QO_20261216_1.log").back(), "64:after restart");
}

// A steady stream (a line every few tens of microseconds, as a posting thread under a feed
// writes them) is gathered by the writer: every line still reaches the file in order, written
// by the writer itself without a flush by the reader.
TEST_F(QOLogTest, SteadyStreamReachesTheFileWholeAndInOrder) {
  QOLogInit(folder_.c_str(), 1, 255, FALSE, FALSE, 0);
  CQOLog log;
  ASSERT_TRUE(log.Open(nullptr, "Qo", "QO"));
  constexpr int kLines = 3000;
  for (int i = 0; i < kLines; ++i) {
    log.Write(QOLOG_INFO, "%05d", i);
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  const fs::path file = folder_ / "Qo_QO_20261216.log";
  // Every line has the same length: the clock stands still, one thread writes, and the number is
  // padded to five digits. The size of the finished file is therefore kLines times this. The total
  // stays far below the 1 MB limit, so no second part appears.
  const size_t lineBytes =
      std::string("2026-12-16 09:30:00.123 [" + std::to_string(GetCurrentThreadId()) +
                  "] [64] 00000\n")
          .size();
  // The writer's own writes: the file is read without QOLogFlush until it holds every line.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Only the size is polled, since Lines would flush and hide whether the writer works unaided.
  // The check for existence comes first because file_size throws on a missing file.
  while (std::chrono::steady_clock::now() < until &&
         (!fs::exists(file) || fs::file_size(file) < kLines * lineBytes))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::vector<std::string> texts = Texts("Qo_QO_20261216.log");
  ASSERT_EQ(texts.size(), static_cast<size_t>(kLines));
  for (int i = 0; i < kLines; ++i) {
    char want[16];
    std::snprintf(want, sizeof want, "64:%05d", i);
    ASSERT_EQ(texts[static_cast<size_t>(i)], want);
  }
}

// Covers the calls made out of order: writing before Open, opening without a module or folder, and
// writing between QOLogFini and the next QOLogInit.
TEST_F(QOLogTest, FiniDropsLinesAndBadOpensFail) {
  CQOLog log;
  log.Write(QOLOG_INFO, "not open");  // harmless
  EXPECT_EQ(log.GetFilePath(), "");
  EXPECT_FALSE(log.Open(folder_.c_str(), "Qo", ""));
  EXPECT_FALSE(log.Open(nullptr, "Qo", "QO")) << "no folder given and none set";
  // Characters that could lead out of the folder are replaced, not refused: the leading dot and
  // the slash of "../QO" become underscores, giving "_._QO" after the prefix.
  ASSERT_TRUE(log.Open(folder_.c_str(), "Qo", "../QO"));
  EXPECT_EQ(log.GetFilePath(), (folder_ / "Qo__._QO_20261216.log").string());
  QOLogFini();
  log.Write(QOLOG_ERROR, "after fini");
  EXPECT_FALSE(fs::exists(log.GetFilePath()));
  // The object is not opened again. It kept its folder and name from Open, so a new QOLogInit is
  // enough for it to write, and the line dropped in between doesn't turn up later.
  QOLogInit(nullptr, 0, 255, FALSE, FALSE, 0);
  log.Write(QOLOG_ERROR, "again");
  EXPECT_EQ(Texts("Qo__._QO_20261216.log"), std::vector<std::string>{"8:again"});
}

// The logs are one user's: under the usual umask the folder and the parents made for it are
// private, and so is every file, the trading log's and a day's later parts too.
TEST_F(QOLogTest, FoldersAndFilesArePrivate) {
  // Under this mask plain creation would give folders 0755 and files 0644, so the stricter modes
  // expected below have to come from the logger. The mask belongs to the process and is put back
  // only after the flush, when all the files exist.
  const mode_t oldMask = ::umask(022);
  const fs::path folder = folder_ / "state" / "Log";
  QOLogInit(folder.c_str(), 1, 255, FALSE, FALSE, 0);
  CQOLog main, trade;
  ASSERT_TRUE(main.Open(nullptr, "Qo", "QO"));
  ASSERT_TRUE(trade.Open(nullptr, "Qo", "TS", TRUE, TRUE));
  // Two lines of 716,800 bytes don't fit into 1 MB together, so the second one opens the part _1.
  const std::string big(700 * 1024, 'x');
  for (int i = 0; i < 2; ++i) main.Write(QOLOG_INFO, "%s", big.c_str());
  trade.Write(QOLOG_INFO, "order");
  QOLogFlush();
  ::umask(oldMask);
  struct Case {
    fs::path path;
    mode_t mode;
  } cases[] = {{folder_, 0700},
               {folder_ / "state", 0700},
               {folder, 0700},
               {folder / "Qo_QO_20261216.log", 0600},
               {folder / "Qo_QO_20261216_1.log", 0600},
               {folder / "Qo_TS_20261216.log", 0600}};
  // SetUp removed folder_, so it too was made by the logger and is checked along with the folders
  // below it.
  for (const Case& c : cases) {
    struct stat st {};
    ASSERT_EQ(::stat(c.path.c_str(), &st), 0) << c.path;
    EXPECT_EQ(st.st_mode & 0777, c.mode) << c.path;
  }
}

}  // namespace

namespace {

TEST_F(QOLogTest, WritersNeverWaitForTheFile) {
  // The log's file is a pipe nobody reads yet: opening it for writing blocks until a reader
  // comes, so a write in the caller would hang here.
  QOLogInit(folder_.c_str(), 0, 255, FALSE, FALSE, 0);
  // The folder and the pipe are made before the log is opened, and the name must match the one the
  // logger builds for the pinned day. Otherwise it would create an ordinary file and the test
  // would prove nothing.
  fs::create_directories(folder_);
  const fs::path pipe = folder_ / "Qo_QO_20261216.log";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto log = std::make_unique<CQOLog>();
  ASSERT_TRUE(log->Open(nullptr, "Qo", "QO"));
  for (int i = 0; i < 200; ++i) log->Write(QOLOG_INFO, "tick %d", i);

  // Every line arrives, whole and in order, once someone reads.
  int fd = ::open(pipe.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  std::string text;
  char buf[4096];
  // A read returns whatever the pipe holds at the moment and may end in the middle of a line, so
  // the pieces are joined and line ends counted, not reads.
  while (std::count(text.begin(), text.end(), '\n') < 200) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    ASSERT_GT(n, 0);
    text.append(buf, static_cast<size_t>(n));
  }
  // The log goes before the reading end is closed, because a write to a pipe without a reader
  // fails with SIGPIPE or EPIPE.
  log.reset();
  ::close(fd);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 200u);
  for (int i = 0; i < 200; ++i)
    EXPECT_TRUE(lines[static_cast<size_t>(i)].ends_with("[64] tick " + std::to_string(i))) << lines[static_cast<size_t>(i)];
}

// Changing or closing the target must not lose or misplace what is still queued: each line belongs
// to the file that was open when it was written.
TEST_F(QOLogTest, QueuedLinesReachTheFileOnCloseAndReopen) {
  QOLogInit(folder_.c_str(), 0, 255, FALSE, FALSE, 0);
  const fs::path other = folder_ / "other";
  CQOLog log;
  ASSERT_TRUE(log.Open(nullptr, "Qo", "QO"));
  log.Write(QOLOG_INFO, "first");
  // Reopened elsewhere: the queued line stays with the first file.
  ASSERT_TRUE(log.Open(other.c_str(), "Qo", "QO"));
  log.Write(QOLOG_INFO, "second");
  log.Close();
  // A closed log drops the line quietly, so neither file checked below may contain it.
  log.Write(QOLOG_INFO, "after close");
  EXPECT_EQ(Texts("Qo_QO_20261216.log"), std::vector<std::string>{"64:first"});
  EXPECT_EQ(Texts("other/Qo_QO_20261216.log"), std::vector<std::string>{"64:second"});
}

}  // namespace
