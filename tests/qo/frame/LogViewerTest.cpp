// The log viewer: the lines it reads and how it shows them (newest first, by level, by first
// word, at most so many), the day's file followed live through the folder watcher, the next
// day's file, the folder and file choices; and the adapter address dialog.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qo/frame/LogViewerDlg.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/FileLaunch.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/SysInfo.h"
#include "win/Time.h"

namespace {

namespace fs = std::filesystem;

// Checks the log viewer from its parsing helpers up to the dialog on screen. The helpers
// ParseLine, LevelIndex and MatchesFilter are tested without a window. The fixture then gives the
// dialog a scratch log folder and a fixed clock, writes log lines with Append and reads the rows
// back with Messages. Changes reach the dialog as a user or the system would bring them: commands,
// the Return key, file writes and a new day. Scripts answer the modal boxes, and they must be in
// place before the action that opens one.
TEST(LogViewerLine, WordsLevelAndMessage) {
  struct Case {
    const char* line;
    bool ok;
    CLogViewerLine parsed;
  };
  // In the bracketed form the second bracket is the level and the first stays at the front of the
  // message: "[4711] [64] QO App" gives level "info" and message "[4711] QO App". 8, 64 and 256
  // become error, info and debug, while 32 has no name here and stays "[32]". Other lines give
  // their first three words and the rest, whose inner tab is kept though the ends are trimmed.
  // Fewer than three words is no log line.
  const Case cases[] = {
      {"2024-01-05 09:30:01.123 [4711] [64] QO App InitInstance  \r",
       true,
       {"2024-01-05", "09:30:01.123", "info", "[4711] QO App InitInstance"}},
      {"2024-01-05 09:30:01.123 [12] [8] failed",
       true,
       {"2024-01-05", "09:30:01.123", "error", "[12] failed"}},
      {"2024-01-05 09:30:01.123 [12] [256] trace",
       true,
       {"2024-01-05", "09:30:01.123", "debug", "[12] trace"}},
      {"2024-01-05 09:30:01.123 [12] [32] odd level",
       true,
       {"2024-01-05", "09:30:01.123", "[32]", "[12] odd level"}},
      {"App  Start\tWARN  the rest\twith tabs ",
       true,
       {"App", "Start", "WARN", "the rest\twith tabs"}},
      {"a b c", true, {"a", "b", "c", ""}},
      {"only two", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    CLogViewerLine out;
    ASSERT_EQ(CLogViewerDlg::ParseLine(c.line, out) == TRUE, c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(out.first, c.parsed.first) << c.line;
    EXPECT_EQ(out.second, c.parsed.second) << c.line;
    EXPECT_EQ(out.level, c.parsed.level) << c.line;
    EXPECT_EQ(out.message, c.parsed.message) << c.line;
  }
  // The index rises from error to debug in the order of the level box, whose entries 0 and 3 are
  // chosen below. Case does not matter, and an unknown level gives -1.
  EXPECT_EQ(CLogViewerDlg::LevelIndex("Error"), 0);
  EXPECT_EQ(CLogViewerDlg::LevelIndex("warn"), 1);
  EXPECT_EQ(CLogViewerDlg::LevelIndex("INFO"), 2);
  EXPECT_EQ(CLogViewerDlg::LevelIndex("debug"), 3);
  EXPECT_EQ(CLogViewerDlg::LevelIndex("[32]"), -1);
}

// A match is a part of one column with case ignored, so "LOGIN ruvo" is found inside the message.
// An empty filter matches.
TEST(LogViewerLine, TheFilterIsSoughtInEveryColumn) {
  const CLogViewerLine line{"2024-01-05", "09:30:11.000", "[64]", "[7] 交易 Login RUVO"};
  const struct {
    const char* filter;
    bool match;
  } cases[] = {{"", true},           {"2024-01-05", true}, {"09:30", true},
               {"[64]", true},       {"login", true},      {"LOGIN ruvo", true},
               {"交易", true},       {"[7]", true},        {"logout", false},
               {"2024-01-06", false}, {"09:31", false}};
  for (const auto& c : cases)
    EXPECT_EQ(CLogViewerDlg::MatchesFilter(line, c.filter) == TRUE, c.match) << c.filter;
}

// Global because RecordOpened is a plain function without a fixture to write to; the test that
// uses it clears it first.
std::vector<std::string> g_opened;
bool RecordOpened(const std::string& path) {
  g_opened.push_back(path);
  return true;
}

// Gives each test an empty log folder and a standing clock, so file names and contents do not
// depend on the machine or on an earlier test.
class LogViewer : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    state = QoTestScratch() / "logviewer-state";
    fs::remove_all(state);
    const char* saved = std::getenv("XDG_STATE_HOME");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    savedState = saved ? saved : "";
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    // Asked for only after XDG_STATE_HOME has changed, so a folder derived from it lies in the
    // scratch directory.
    folder = win::GetUserLogFolder();
    fs::create_directories(folder);
    // Friday 5 January 2024, 09:30. This is the day in Append's default file name,
    // Qo_QO_20240105.log.
    win::SetTestClock(win::LocalToTimePoint(SYSTEMTIME{2024, 1, 5, 5, 9, 30, 0, 0}));
  }
  void TearDown() override {
    // The dialog goes first, while the clock and resources it was made with are still in place.
    dlg.reset();
    win::ClearTestClock();
    win::SetFileLaunchHook(nullptr);
    setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    AfxSetResourceHandle(nullptr);
  }
  static std::string Line(int n, int level, const char* text = "line") {
    return "2024-01-05 09:30:" + std::to_string(10 + n) + ".000 [7] [" + std::to_string(level) +
           "] " + text + " " + std::to_string(n) + "\n";
  }
  // The temporary stream closes at the end of the statement, so the text is in the file on return.
  // No line end is added, which lets a test write half a line.
  void Append(const std::string& text, const char* day = "20240105") {
    std::ofstream(folder / ("Qo_QO_" + std::string(day) + ".log"), std::ios::app) << text;
  }
  void Open() {
    dlg = std::make_unique<CLogViewerDlg>();
    ASSERT_TRUE(dlg->Create(CLogViewerDlg::IDD, nullptr));
    dlg->ShowWindow(SW_SHOW);
  }
  // Column 3 is the message; row 0 comes first and is the newest line.
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (int i = 0; i < dlg->GetList().GetItemCount(); ++i)
      out.push_back(dlg->GetList().GetItemText(i, 3));
    return out;
  }
  void Enter(UINT edit, const char* text) {
    CWnd* box = CWnd::FromHandle(::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(edit)));
    box->SetWindowText(text);
    box->SetFocus();
    // The key is handed straight to PreTranslateMessage, which must report it as handled; no
    // message loop has to run.
    MSG msg{box->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(dlg->PreTranslateMessage(&msg));
  }

  fs::path state;
  fs::path folder;
  std::string savedState;
  std::unique_ptr<CLogViewerDlg> dlg;
};

TEST_F(LogViewer, ShowsTheDaysLinesNewestFirstUpToTheChosenLevel) {
  // The last line has only two words and is refused by ParseLine, so even "debug" shows 4 rows for
  // these 5 lines.
  Append(Line(1, 64) + Line(2, 256) + Line(3, 8) + Line(4, 32) + "two words\n");
  Open();
  EXPECT_EQ(dlg->GetLogFile(), (folder / "Qo_QO_20240105.log").string());
  std::string title;
  dlg->GetWindowText(title);
  EXPECT_NE(title.find(" - " + dlg->GetLogFile()), std::string::npos);
  // "info" at first: the debug line is left out, the unknown level is shown.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[7] line 4", "[7] line 3", "[7] line 1"}));
  EXPECT_EQ(dlg->GetList().GetItemText(1, 2), "error");
  EXPECT_EQ(dlg->GetList().GetItemText(0, 0), "2024-01-05");
  // "debug" takes every line; "error" only the failure and the unknown one.
  auto* combo = static_cast<CComboBox*>(
      CWnd::FromHandle(::GetDlgItem(dlg->GetSafeHwnd(), CLogViewerDlg::kLevelCombo)));
  combo->SetCurSel(3);
  // SetCurSel sends no CBN_SELCHANGE itself, so the notice a user's choice would cause is sent by
  // hand.
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CLogViewerDlg::kLevelCombo, CBN_SELCHANGE), 0);
  EXPECT_EQ(Messages().size(), 4u);
  combo->SetCurSel(0);
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CLogViewerDlg::kLevelCombo, CBN_SELCHANGE), 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[7] line 4", "[7] line 3"}));
}

TEST_F(LogViewer, FollowsNewLinesAndTakesOnlyWholeOnes) {
  Append(Line(1, 64));
  Open();
  ASSERT_EQ(Messages().size(), 1u);
  // A line still being written waits until it is whole.
  std::string second = Line(2, 64);
  // The first 20 characters end inside the time, at "2024-01-05 09:30:12.", and hold no line end.
  Append(second.substr(0, 20));
  // Called directly, so the half line has surely been met before the count is checked.
  dlg->ReadNewLines();
  EXPECT_EQ(Messages().size(), 1u);
  Append(second.substr(20));
  // The watcher tells of the write.
  EXPECT_TRUE(PumpUntil([&] { return Messages().size() == 2u; }));
  EXPECT_EQ(Messages().front(), "[7] line 2");
}

TEST_F(LogViewer, MaximumRowsAndTheFilter) {
  Append(Line(1, 64) + Line(2, 64) + Line(3, 64) + "Other 09:00 info kept\n");
  Open();
  EXPECT_EQ(dlg->GetMaxRows(), 1000);
  win::CModalScript script;
  // Zero is refused with one message box, which this answer closes; the old maximum stays and is
  // written back into the edit box.
  script.Push(IDOK);
  Enter(CLogViewerDlg::kMaxRowsEdit, "0");
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(37193));
  EXPECT_EQ(dlg->GetMaxRows(), 1000);
  std::string shown;
  dlg->GetDlgItemText(CLogViewerDlg::kMaxRowsEdit, shown);
  EXPECT_EQ(shown, "1000");
  Enter(CLogViewerDlg::kMaxRowsEdit, "2");
  EXPECT_EQ(dlg->GetMaxRows(), 2);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"kept", "[7] line 3"}));
  // New lines push the oldest rows out.
  Append(Line(4, 64));
  dlg->ReadNewLines();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[7] line 4", "kept"}));
  Enter(CLogViewerDlg::kFilterEdit, "other");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"kept"}));
  // The message text is searched too, not only the first word.
  Enter(CLogViewerDlg::kFilterEdit, "LINE 2");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[7] line 2"}));
  Enter(CLogViewerDlg::kFilterEdit, "");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[7] line 4", "kept"}));
}

TEST_F(LogViewer, TheNextDaysFileReplacesTheListWhenItAppears) {
  Append(Line(1, 64));
  Open();
  ASSERT_EQ(Messages().size(), 1u);
  // The clock passes midnight before the new file exists; the wait below then needs both the new
  // name and a list without the old day's line.
  win::SetTestClock(win::LocalToTimePoint(SYSTEMTIME{2024, 1, 6, 6, 0, 0, 1, 0}));
  Append("2024-01-06 00:00:01.000 [7] [64] a new day\n", "20240106");
  EXPECT_TRUE(PumpUntil([&] {
    return dlg->GetLogFile() == (folder / "Qo_QO_20240106.log").string() &&
           Messages() == std::vector<std::string>{"[7] a new day"};
  }));
  std::string title;
  dlg->GetWindowText(title);
  EXPECT_NE(title.find("Qo_QO_20240106.log"), std::string::npos);
}

TEST_F(LogViewer, AnotherFolderAndALogFileToOpen) {
  Append(Line(1, 64));
  Open();
  const fs::path other = state / "other";
  fs::create_directories(other);
  // Same file name as in the first folder, so only the folder tells the two logs apart.
  std::ofstream(other / "Qo_QO_20240105.log") << "2024-01-05 09:00:00.000 [9] [64] elsewhere\n";
  {
    win::CModalScript script([&](const win::ModalRequest& r) {
      EXPECT_EQ(r.text, win::LoadStringText(37191));
      // The path carries data both ways: it arrives as the folder the dialog starts in and takes
      // the choice back.
      EXPECT_EQ(*r.path, folder.string());
      *r.path = other.string();
      return IDOK;
    });
    dlg->SendMessage(WM_COMMAND, CLogViewerDlg::kBrowseButton, 0);
  }
  EXPECT_EQ(dlg->GetFolder(), other.string());
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[9] elsewhere"}));

  // The chosen file goes to the desktop only when nobody could run it.
  g_opened.clear();
  win::SetFileLaunchHook(RecordOpened);
  const fs::path script = other / "tool.log";
  std::ofstream(script) << "#!/bin/sh\n";
  ::chmod(script.c_str(), 0700);
  // The plain log comes first, then a script with mode 0700, whose execute bit keeps it from the
  // launch hook. Both go through the same command, so g_opened ends with one path.
  for (const fs::path& chosen : {other / "Qo_QO_20240105.log", script}) {
    win::CModalScript answer([&](const win::ModalRequest& r) {
      EXPECT_EQ(r.text, "Open Log File");
      EXPECT_EQ(*r.path, dlg->GetLogFile());
      *r.path = chosen.string();
      return IDOK;
    });
    dlg->SendMessage(WM_COMMAND, CLogViewerDlg::kOpenButton, 0);
  }
  EXPECT_EQ(g_opened, (std::vector<std::string>{(other / "Qo_QO_20240105.log").string()}));
}

BOOL TwoAdapters(std::vector<win::AdapterAddress>& out) {
  out.assign(2, win::AdapterAddress());
  out[0].mac = {0, 1, 2, 3, 4, 5};
  out[0].ip = "10.0.0.5";
  out[1].mac = {10, 20, 30, 40, 50, 60};
  return TRUE;
}

TEST_F(LogViewer, AdapterAddressesFillTheBoxOnceShown) {
  win::SetAdapterTableSource(TwoAdapters);
  // Each byte is written as three decimal digits, 10 as "010". The second adapter has no IP
  // address and is listed all the same.
  EXPECT_EQ(CMacAddressDlg::BuildText(), "000-001-002-003-004-005\r\n010-020-030-040-050-060\r\n");
  // Hides the fixture's dlg; this test never opens the log viewer.
  CMacAddressDlg dlg;
  ASSERT_TRUE(dlg.Create(CMacAddressDlg::IDD, nullptr));
  std::string text;
  EXPECT_TRUE(PumpUntil([&] {
    dlg.GetDlgItemText(CMacAddressDlg::kAddressEdit, text);
    return !text.empty();
  }));
  EXPECT_EQ(text, CMacAddressDlg::BuildText());
  win::SetAdapterTableSource(nullptr);
}

TEST_F(LogViewer, TheBottomLabelsLeaveTheirBoxesUncovered) {
  Open();
  // Window rectangles are in screen coordinates, so those of different controls can be compared
  // directly.
  auto rectOf = [&](UINT id) {
    CRect rc;
    ::GetWindowRect(::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id)), &rc);
    return rc;
  };
  const UINT labels[] = {6693, 651, 653, 654};
  const UINT boxes[] = {CLogViewerDlg::kMaxRowsEdit, CLogViewerDlg::kLevelCombo,
                        CLogViewerDlg::kFilterEdit};
  for (UINT label : labels) {
    for (UINT box : boxes) {
      CRect overlap;
      // IntersectRect answers FALSE when the two rectangles share no area.
      EXPECT_FALSE(overlap.IntersectRect(rectOf(label), rectOf(box)))
          << "label " << label << " over box " << box;
    }
  }
}

}  // namespace
