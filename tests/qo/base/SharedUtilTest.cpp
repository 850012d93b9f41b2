// The shared utilities: encodings and digests, comparisons of times and versions, folders and
// files, processes and commands, and the window helpers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "qo/base/SharedUtil.h"
#include "win/Icmp.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Controls.h"
#include "win/Path.h"
#include "win/UrlLaunch.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A folder of this test under the test's home.
fs::path HomeFolder(const std::string& name) {
  const fs::path folder = QoTestScratch() / "home" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

}  // namespace

// ---- Encodings and digests ----

TEST(SharedUtil, Base64EncodesTheBytesUpToTheFirstZero) {
  const struct {
    std::string text;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"A", "QQ=="},
      {"AB", "QUI="},
      {"ABC", "QUJD"},
      {std::string("A\0B", 3), "QQ=="},
      {"\xA4\xA4\xA4\xE5", "pKSk5Q=="},  // Big5 bytes above 127
  };
  for (const auto& c : cases) EXPECT_EQ(Base64Encode(c.text), c.encoded) << c.encoded;
}

TEST(SharedUtil, Base64DecodesGroupsAndSkipsBadOnes) {
  const struct {
    const char* name;
    const char* text;
    std::string decoded;
  } cases[] = {
      {"one letter", "QQ==", "A"},
      {"a full group", "QUJD", "ABC"},
      {"two groups", "QUJDQUI=", "ABCAB"},
      {"a length not a multiple of four", "QUJDQQ=", ""},
      {"three characters", "QUI", ""},
      {"a single group with a bad character", "Q!==", ""},
      {"a bad group is skipped", "Q!==QUJD", "ABC"},
      {"fill in the first two places is bad", "=QUJ", ""},
      {"fill gives a zero byte, where the result ends", "QQ==QUJD", "A"},
      {"high bytes", "pKSk5Q==", "\xA4\xA4\xA4\xE5"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64Decode(c.text), c.decoded) << c.name;
}

TEST(SharedUtil, Md5DigestCopiesAsMuchAsAsked) {
  const unsigned char abc[16] = {0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0,
                                 0xd6, 0x96, 0x3f, 0x7d, 0x28, 0xe1, 0x7f, 0x72};
  unsigned char out[20] = {};
  ASSERT_TRUE(MD5Digest("abc", out, sizeof out));
  EXPECT_TRUE(std::equal(abc, abc + 16, out));
  EXPECT_EQ(out[16], 0);  // never more than the digest

  unsigned char four[8] = {};
  ASSERT_TRUE(MD5Digest(std::string("abc\0def", 7), four, 4));
  EXPECT_TRUE(std::equal(abc, abc + 4, four));
  EXPECT_EQ(four[4], 0);
}

// ---- Times and versions ----

TEST(SharedUtil, VersionsCompareAsTextsWithFullStopsMadeZeros) {
  const struct {
    const char* a;
    const char* b;
    BOOL newer;
    int equal;
  } cases[] = {
      {"2.0.1", "2.0.0", TRUE, 0},
      {"2.0.0", "2.0.0", FALSE, 1},
      {"1.9", "2.0", FALSE, 0},
      // Byte order: 10209 sorts after 102010.
      {"1.2.9", "1.2.10", TRUE, 0},
      {"1.2.10", "1.2.9", FALSE, 0},
      // "1.0" and "100" are the same text once the stop is a zero.
      {"1.0", "100", FALSE, 1},
      {"", "", FALSE, 1},
  };
  for (const auto& c : cases) {
    int equal = -1;
    EXPECT_EQ(IsNewerVersion(c.a, c.b, &equal), c.newer) << c.a << " vs " << c.b;
    EXPECT_EQ(equal, c.equal) << c.a << " vs " << c.b;
  }
  EXPECT_TRUE(IsNewerVersion("3", "2", nullptr));
}

TEST(SharedUtil, TimeStampsCompareDateThenTime) {
  const struct {
    const char* name;
    const char* a;
    const char* b;
    BOOL answered;
    int later;  // -1: left unchanged
  } cases[] = {
      {"equal", "20261218-101500", "20261218-101500", TRUE, 0},
      {"a later date", "20261219-000000", "20261218-235959", TRUE, 1},
      {"the same date, a later time", "20261218-101501", "20261218-101500", TRUE, 1},
      {"an earlier date with a later time", "20261217-235959", "20261218-000000", TRUE, 0},
      {"the separator is not compared", "20261218x101500", "20261218-101500", TRUE, 0},
      {"a short text", "20261218-10150", "20261218-101500", FALSE, -1},
      {"both empty", "", "", FALSE, -1},
  };
  for (const auto& c : cases) {
    int later = -1;
    EXPECT_EQ(IsLaterTimeStamp(c.a, c.b, &later), c.answered) << c.name;
    EXPECT_EQ(later, c.later) << c.name;
  }
}

TEST(SharedUtil, CompactTimesAreFourteenDigitsOfLocalTime) {
  CTime t;
  ASSERT_TRUE(ParseCompactTime("20261218093005", t));
  EXPECT_EQ(t.Format("%Y/%m/%d %H:%M:%S"), "2026/12/18 09:30:05");
  for (const char* bad : {"2026121809300", "202612180930055", "2026121809300x", "", "2026-12-18"}) {
    CTime untouched(7);
    EXPECT_FALSE(ParseCompactTime(bad, untouched)) << bad;
    EXPECT_EQ(untouched.GetTime(), 7) << bad;
  }
}

TEST(SharedUtil, SameDayComparesLocalDates) {
  const CTime morning(2026, 12, 18, 0, 0, 1);
  const CTime night(2026, 12, 18, 23, 59, 59);
  const CTime next(2026, 12, 19, 0, 0, 0);
  EXPECT_TRUE(IsSameDay(morning, night));
  EXPECT_FALSE(IsSameDay(night, next));
  EXPECT_FALSE(IsSameDay(CTime(-1), CTime(-1)));
  EXPECT_FALSE(IsSameDay(morning, CTime(-1)));
}

TEST(SharedUtil, LineFeedsGetCarriageReturns) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a\nb", "a\r\nb"}, {"a\r\nb\n", "a\r\nb\r\n"}, {"\n\n", "\r\n\r\n"}, {"\r", "\r"}, {"", ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    ToCrLf(text);
    EXPECT_EQ(text, c.expected);
  }
}

// ---- Folders and files ----

TEST(SharedUtil, TheFirstModuleNamedIsTheProgramFolderForGood) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process: nothing asked for the folder before.
  EXPECT_EXIT(
      {
        const HMODULE other = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x5151));
        win::RegisterModule(other, "/opt/other/lib/libOther.so");
        const bool first = GetModuleFolder(other) == "/opt/other/lib";
        const bool later = GetModuleFolder(nullptr) == "/opt/other/lib";
        const bool data = GetUserDataFolder() == "/opt/other/lib\\user\\data\\";
        const bool sound = GetUserSoundFolder() == "/opt/other/lib\\User\\Sound\\";
        std::exit(first && later && data && sound ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SharedUtil, FileAndFolderTests) {
  const fs::path folder = HomeFolder("tests");
  Touch(folder / "setup.EXE");
  const struct {
    const char* name;
    std::string path;
    BOOL directory, file, exe;
  } cases[] = {
      {"empty", "", FALSE, FALSE, FALSE},
      {"missing", (folder / "none.exe").string(), FALSE, FALSE, TRUE},
      {"a folder", folder.string(), TRUE, FALSE, FALSE},
      {"a file", (folder / "setup.EXE").string(), FALSE, TRUE, TRUE},
      {"just the letters", "exe", FALSE, FALSE, TRUE},
      {"exe not at the end", "setup.exe.txt", FALSE, FALSE, FALSE},
      {"too short", "xe", FALSE, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDirectory(c.path), c.directory) << c.name;
    EXPECT_EQ(IsFile(c.path), c.file) << c.name;
    EXPECT_EQ(IsExeFile(c.path), c.exe) << c.name;
  }
}

TEST(SharedUtil, ExecutablesOpenUnlessMissingOrRunning) {
  const fs::path folder = HomeFolder("program");
  Touch(folder / "tool");
  SetModuleFolderOverride(folder.string());
  EXPECT_TRUE(CanOpenExecutable("tool"));  // under the program folder
  EXPECT_TRUE(CanOpenExecutable((folder / "tool").string()));
  EXPECT_FALSE(CanOpenExecutable("missing"));
  EXPECT_FALSE(CanOpenExecutable(""));
  EXPECT_FALSE(CanOpenExecutable(folder.string()));  // a folder
  SetModuleFolderOverride("");
  // This very program is running.
  EXPECT_FALSE(CanOpenExecutable(fs::read_symlink("/proc/self/exe").string()));
}

TEST(SharedUtil, FilesAreDeletedByPatternWithOrWithoutATrailingSeparator) {
  for (const char* separator : {"", "\\", "/"}) {
    const fs::path folder = HomeFolder("logs");
    for (const char* name : {"a.log", "b.LOG", "keep.txt"}) Touch(folder / name);
    fs::create_directories(folder / "sub.log");
    DeleteFilesInFolder(folder.string() + separator, "*.log");
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"keep.txt", "sub.log"})) << separator;
  }
  // Nothing matches: nothing happens.
  const fs::path folder = HomeFolder("logs");
  Touch(folder / "keep.txt");
  DeleteFilesInFolder(folder.string(), "*.rpt");
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"keep.txt"});
  DeleteFilesInFolder((folder / "missing").string(), "*");
  DeleteFilesInFolder("", "*");
}

TEST(SharedUtil, DeletionStaysInsideTheUsersFolders) {
  const fs::path outside = QoTestScratch() / "outside";
  fs::create_directories(outside);
  Touch(outside / "a.log");
  DeleteFilesInFolder(outside.string(), "*.log");
  EXPECT_TRUE(fs::exists(outside / "a.log"));
  // Out of the home through the pattern or a climbing folder.
  const fs::path folder = HomeFolder("logs");
  DeleteFilesInFolder(folder.string(), "..\\..\\outside\\*.log");
  DeleteFilesInFolder((folder / ".." / ".." / "outside").string(), "*.log");
  EXPECT_TRUE(fs::exists(outside / "a.log"));
}

// ---- Processes and commands ----

TEST(SharedUtil, ProcessIdsAreFoundByProgramNameWithoutCase) {
  std::string name = fs::read_symlink("/proc/self/exe").filename().string();
  std::transform(name.begin(), name.end(), name.begin(), ::toupper);
  std::vector<DWORD> ids{99999999};
  FindProcessIds(name, ids);
  EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<DWORD>(::getpid())), ids.end());
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 99999999u), 0);  // the list was emptied
  FindProcessIds("no-such-program-qo", ids);
  EXPECT_TRUE(ids.empty());
}

TEST(SharedUtil, CommandsRunWithoutAShellAndTheirOutputIsCaught) {
  const struct {
    const char* name;
    const char* command;
    BOOL started;
    const char* output;
  } cases[] = {
      {"plain arguments", "echo hello  world", TRUE, "hello world\n"},
      {"quotes group", "printf \"%s|\" \"a b\" c", TRUE, "a b|c|"},
      {"no shell expands or chains", "echo $HOME;ls", TRUE, "$HOME;ls\n"},
      {"empty", "", FALSE, ""},
      {"blanks only", "   ", FALSE, ""},
      {"a missing program", "qo-no-such-program --x", FALSE, ""},
  };
  for (const auto& c : cases) {
    std::string output = "old";
    EXPECT_EQ(RunAndCaptureOutput(c.command, output), c.started) << c.name;
    EXPECT_EQ(output, c.output) << c.name;
  }
  // More than one piece of the pipe.
  std::string output;
  ASSERT_TRUE(RunAndCaptureOutput("seq 1 2000", output));
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2000);
}

namespace {
std::vector<std::string> g_launched;
bool RecordLaunch(const std::string& url) {
  g_launched.push_back(url);
  return true;
}
}  // namespace

// The desktop's browser gets allowed addresses only; headers cannot go with them.
TEST(SharedUtil, BrowserAddressesGoToTheDesktopOnlyWhenAllowed) {
  g_launched.clear();
  win::SetUrlLaunchHook(RecordLaunch);
  EXPECT_TRUE(OpenUrlInBrowser("https://example.com/a?b=1", "X-A: 1\r\n", "title", "_blank"));
  EXPECT_FALSE(OpenUrlInBrowser("file:///etc/passwd", "", "", ""));
  EXPECT_FALSE(OpenUrlInBrowser("", "", "", ""));
  win::SetUrlLaunchHook(nullptr);
  EXPECT_EQ(g_launched, std::vector<std::string>{"https://example.com/a?b=1"});
}

TEST(SharedUtil, PingAndRouteTakeOnlyAHostName) {
  for (const char* host : {"", "-c", "a;reboot", "a b", "$(id)", "host`x`"}) {
    std::string output;
    EXPECT_FALSE(RunPing(host, output)) << host;
    EXPECT_FALSE(RunTracert(host, output)) << host;
  }
}

// Over the unprivileged ICMP socket where the system grants one; otherwise both refuse and
// write nothing.
TEST(SharedUtil, PingAndRouteOfTheLoopbackAddress) {
  std::string ping = "old", route = "old";
  if (!win::IsIcmpEchoAvailable()) {
    EXPECT_FALSE(RunPing("127.0.0.1", ping));
    EXPECT_FALSE(RunTracert("127.0.0.1", route));
    EXPECT_EQ(ping, "");
    EXPECT_EQ(route, "");
    return;
  }
  ASSERT_TRUE(RunPing("127.0.0.1", ping));
  EXPECT_EQ(ping.rfind("PING 127.0.0.1 (127.0.0.1)", 0), 0u) << ping;
  EXPECT_NE(ping.find("icmp_seq=4"), std::string::npos) << ping;
  EXPECT_NE(ping.find("4 packets transmitted, 4 received, 0% packet loss"), std::string::npos);
  ASSERT_TRUE(RunTracert("127.0.0.1", route));
  // The loopback address answers at the first hop.
  EXPECT_NE(route.find(" 1  127.0.0.1  "), std::string::npos) << route;
  EXPECT_EQ(route.find(" 2  "), std::string::npos) << route;
  // A raised stop flag ends them at once.
  std::atomic<bool> stop{true};
  ASSERT_TRUE(RunPing("127.0.0.1", ping, &stop));
  EXPECT_EQ(ping.find("icmp_seq"), std::string::npos);
}

// ---- Window helpers ----

class SharedUtilUi : public UiTest {};

TEST_F(SharedUtilUi, LogLinesAreAppendedWithTheirTime) {
  EXPECT_FALSE(AppendLogLine(nullptr, "x"));
  CRecordingWnd parent("parent");
  ASSERT_TRUE(parent.CreateTop(0, 0, 300, 200));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL,
                          CRect(0, 0, 280, 180), &parent, 100));
  EXPECT_TRUE(AppendLogLine(&edit, "first"));
  edit.SetSel(0, 0);  // the caret elsewhere: the line still goes to the end
  EXPECT_TRUE(AppendLogLine(&edit, "second"));
  std::string text;
  edit.GetWindowText(text);
  EXPECT_TRUE(std::regex_match(text, std::regex("\\d\\d:\\d\\d:\\d\\d first\r\n"
                                                "\\d\\d:\\d\\d:\\d\\d second\r\n")))
      << text;
}

TEST_F(SharedUtilUi, AMinimisedWindowComesBackMaximised) {
  EXPECT_FALSE(BringWindowToFront(nullptr));
  CRecordingWnd top("top");
  ASSERT_TRUE(top.CreateTop(0, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  top.ShowWindow(SW_MINIMIZE);
  ASSERT_TRUE(PumpUntil([&] { return top.IsIconic() != FALSE; }));
  EXPECT_TRUE(BringWindowToFront(top.GetSafeHwnd()));
  EXPECT_TRUE(PumpUntil([&] { return !top.IsIconic() && top.IsZoomed(); }));
}
