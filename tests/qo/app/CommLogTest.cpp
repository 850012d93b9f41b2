// The communication log: the day's XML file of each kind, the log windows that list it, and the
// frame manager's writers; a writer killed in the middle of writing leaves a whole file.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "AppTestSupport.h"
#include "qo/app/CommLog.h"
#include "qo/app/CommLogDlg.h"
#include "qo/app/FrameMgr.h"
#include "qo/base/FrameCommands.h"
#include "support/TestTime.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportPaintManager.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Time.h"

namespace {

namespace fs = std::filesystem;

CCommLogEntries Entries(int kind, std::initializer_list<const char*> texts, CTime time) {
  CCommLogEntries entries;
  for (const char* text : texts) {
    auto entry = std::make_unique<CCommLogEntry>();
    entry->m_nKind = kind;
    entry->m_time = time;
    entry->m_strDesc = text;
    entries.push_back(std::move(entry));
  }
  return entries;
}

class CommLog : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // 5 January 2024, 09:30 local time.
    win::SetTestClock(win::LocalToTimePoint(SYSTEMTIME{2024, 1, 5, 5, 9, 30, 0, 0}));
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
  }
  void TearDown() override {
    win::ClearTestClock();
    AfxSetResourceHandle(nullptr);
    AppTest::TearDown();
  }
  static CTime Now() { return CTime::GetCurrentTime(); }
};

TEST_F(CommLog, EachKindHasItsDayFileWhoseFirstEntryStartsTheDocument) {
  const fs::path folder = GetCommLogFolder();
  struct Case {
    int kind;
    const char* file;
  };
  for (const Case& c : {Case{0, "CommRT20240105.xml"}, Case{1, "CommActRpt20240105.xml"},
                        Case{2, "CommRT20240105.xml"}}) {
    EXPECT_EQ(fs::path(GetCommLogFilePath(c.kind, Now())), folder / c.file) << c.kind;
  }
  EnsureCommLogFolder();
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

  CCommLogEntries written = Entries(1, {"first", "second & <third>"}, Now());
  ASSERT_TRUE(LoadSaveCommLog(FALSE, 1, written));
  EXPECT_EQ(written.size(), 2u);  // the writer keeps its entries
  EXPECT_FALSE(fs::exists(folder / "CommRT20240105.xml"));

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((folder / "CommActRpt20240105.xml").c_str()));
  pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.name(), "CommLog");
  std::vector<std::string> descs;
  for (pugi::xml_node log : root.children("Log")) {
    EXPECT_EQ(log.attribute("CommLogType").as_int(), 1);
    descs.push_back(log.attribute("Desc").value());
  }
  EXPECT_EQ(descs, (std::vector<std::string>{"first", "second & <third>"}));

  CCommLogEntries read = Entries(0, {"stale"}, Now());
  ASSERT_TRUE(LoadSaveCommLog(TRUE, 1, read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1]->m_strDesc, "second & <third>");
  EXPECT_EQ(read[1]->m_nKind, 1);
  EXPECT_EQ(read[1]->m_time, Now());
  // Another kind's file is not there: nothing, and the old entries are gone.
  EXPECT_FALSE(LoadSaveCommLog(TRUE, 0, read));
  EXPECT_TRUE(read.empty());
}

TEST_F(CommLog, EntriesAfterMidnightGoToTheNextDaysFile) {
  EnsureCommLogFolder();
  CCommLogEntries entries = Entries(0, {"late"}, Now());
  ASSERT_TRUE(LoadSaveCommLog(FALSE, 0, entries));
  win::SetTestClock(win::LocalToTimePoint(SYSTEMTIME{2024, 1, 6, 6, 0, 0, 5, 0}));
  ASSERT_TRUE(LoadSaveCommLog(FALSE, 0, entries));
  CCommLogEntries read;
  ASSERT_TRUE(LoadSaveCommLog(TRUE, 0, read));
  EXPECT_EQ(read.size(), 1u);
  EXPECT_TRUE(fs::exists(fs::path(GetCommLogFolder()) / "CommRT20240105.xml"));
  EXPECT_TRUE(fs::exists(fs::path(GetCommLogFolder()) / "CommRT20240106.xml"));
}

// A writer killed while it appends to the day's file leaves every earlier entry readable.
TEST_F(CommLog, StaysWellFormedWhenTheWriterIsKilledWhileWriting) {
  EnsureCommLogFolder();
  const std::string path = GetCommLogFilePath(0, Now());
  // A big file makes every rewrite long, so that the kills land inside one.
  CCommLogEntries bulk;
  for (int i = 0; i < 3000; ++i) {
    auto entry = std::make_unique<CCommLogEntry>();
    entry->m_nKind = 0;
    entry->m_time = Now();
    entry->m_strDesc = "bulk entry " + std::to_string(i) + std::string(40, 'x');
    bulk.push_back(std::move(entry));
  }
  {
    // One write of the whole bulk: the file rewritten once.
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("CommLog");
    for (const auto& e : bulk) {
      pugi::xml_node log = root.append_child("Log");
      log.append_attribute("CommLogType") = 0;
      log.append_attribute("Time") = "2024-01-05 09:30:00";
      log.append_attribute("Desc") = e->m_strDesc.c_str();
    }
    ASSERT_TRUE(doc.save_file(path.c_str()));
  }
  // As the program reads the file back.
  auto count = []() -> long {
    CCommLogEntries read;
    if (!LoadSaveCommLog(TRUE, 0, read)) return -1;
    return static_cast<long>(read.size());
  };
  long before = count();
  ASSERT_EQ(before, 3000);
  // What the file is now: another file (a rename), another size or another time tells that
  // a writer touched it.
  auto stamp = [&path]() {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string();
    return std::to_string(st.st_ino) + "/" + std::to_string(st.st_size) + "/" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  };
  for (int round = 1; round <= 6; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        CCommLogEntries one = Entries(0, {"written by the child"}, Now());
        LoadSaveCommLog(FALSE, 0, one);
      }
    }
    // Kill it the moment the file changed for the round-th time: a writer that truncated the
    // file in place is caught in the middle of its write.
    std::string last = stamp();
    int changes = 0;
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(QoScaledMs(kQoWaitMs));
    while (changes < round && std::chrono::steady_clock::now() < end) {
      const std::string now = stamp();
      if (now != last) ++changes;
      last = now;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(changes, round);
    const long after = count();
    EXPECT_GE(after, before) << "round " << round;
    before = after;
  }
  // The program reads it back as well.
  CCommLogEntries read;
  ASSERT_TRUE(LoadSaveCommLog(TRUE, 0, read));
  EXPECT_EQ(static_cast<long>(read.size()), before);
  EXPECT_EQ(read.front()->m_strDesc, bulk.front()->m_strDesc);
}

// An append cut short keeps the entries before it, and the next one goes after them; a file of
// the day written otherwise (a bare root) takes appends too.
TEST_F(CommLog, AnAppendCutShortLosesNoEarlierEntry) {
  EnsureCommLogFolder();
  const std::string path = GetCommLogFilePath(0, Now());
  CCommLogEntries two = Entries(0, {"one \" /> quoted", "two"}, Now());
  ASSERT_TRUE(LoadSaveCommLog(FALSE, 0, two));
  std::string bytes;
  ASSERT_TRUE(win::ReadFileBytes(path, bytes));
  // As a kill in the middle of the third entry's write leaves it.
  const size_t close = bytes.rfind("</CommLog>");
  ASSERT_NE(close, std::string::npos);
  bytes = bytes.substr(0, close) + "\t<Log CommLogType=\"0\" Time=\"2024-01-05 09:30:00\" De";
  ASSERT_TRUE(win::WriteFileAtomic(path, bytes, 0600));
  CCommLogEntries read;
  ASSERT_TRUE(LoadSaveCommLog(TRUE, 0, read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->m_strDesc, "one \" /> quoted");
  CCommLogEntries three = Entries(0, {"three"}, Now());
  ASSERT_TRUE(LoadSaveCommLog(FALSE, 0, three));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path.c_str())) << "whole again after the next append";
  std::vector<std::string> descs;
  for (pugi::xml_node log : doc.child("CommLog").children("Log"))
    descs.push_back(log.attribute("Desc").value());
  EXPECT_EQ(descs, (std::vector<std::string>{"one \" /> quoted", "two", "three"}));

  ASSERT_TRUE(win::WriteFileAtomic(path, "<?xml version=\"1.0\"?>\n<CommLog />\n", 0600));
  ASSERT_TRUE(LoadSaveCommLog(FALSE, 0, three));
  ASSERT_TRUE(LoadSaveCommLog(FALSE, 0, three));
  ASSERT_TRUE(LoadSaveCommLog(TRUE, 0, read));
  EXPECT_EQ(read.size(), 2u);
}

// The temporaries of whole rewrites that killed writers left behind go at the next start; one
// of a writer that still runs stays.
TEST_F(CommLog, TemporariesOfKilledWritersAreRemovedAtStart) {
  EnsureCommLogFolder();
  const fs::path folder = GetCommLogFolder();
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const fs::path stale = folder / ("CommRT20240105.xml.tmp" + std::to_string(gone) + ".0");
  const fs::path live = folder / ("CommRT20240105.xml.tmp" + std::to_string(::getpid()) + ".7");
  const fs::path other = folder / "notes.txt";
  for (const fs::path& p : {stale, live, other})
    ASSERT_TRUE(win::WriteFileAtomic(p.string(), "x", 0600));
  EnsureCommLogFolder();
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
}

std::vector<std::string> GridTexts(CXTPReportControl* grid, int column) {
  std::vector<std::string> texts;
  CXTPReportRows* rows = grid->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRecord* record = rows->GetAt(i)->GetRecord();
    texts.push_back(record->GetItem(column)->GetCaption(grid->GetColumns()->Find(column)));
  }
  return texts;
}

TEST_F(CommLog, WindowsLoadTheDayAndTakeEveryNewEntryOfTheirKindAlsoWhileHidden) {
  auto frame = std::make_unique<CDiagnosticFrameMgr>();
  ASSERT_TRUE(frame->CreateHidden());
  frame->DoModalDialog(nullptr);
  // Before the window exists the entry reaches the file only.
  frame->AddCommLog(0, "before the window", 0);
  CCommLogDlg* realTime = frame->GetCommLogDlg(0);
  ASSERT_NE(realTime, nullptr);
  EXPECT_EQ(realTime->GetReport(), nullptr);
  CCommLogEntries kept = Entries(0, {"x"}, Now());
  EXPECT_FALSE(realTime->AddEntries(kept));
  EXPECT_EQ(kept.size(), 1u);

  // An earlier entry of the day, written later, still sorts first in the grid.
  CCommLogEntries early = Entries(0, {"at nine"}, CTime(2024, 1, 5, 9, 0, 0));
  ASSERT_TRUE(LoadSaveCommLog(FALSE, 0, early));
  frame->SendMessage(WM_COMMAND, QOC_COMM_LOG, 0);
  ASSERT_TRUE(realTime->GetSafeHwnd());
  EXPECT_TRUE(realTime->IsWindowVisible());
  CXTPReportControl* grid = realTime->GetReport();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(GridTexts(grid, 2), (std::vector<std::string>{"at nine", "before the window"}));
  EXPECT_EQ(GridTexts(grid, 0).front(), "2024/01/05 09:00:00");
  EXPECT_EQ(GridTexts(grid, 1).front(), win::LoadStringText(37172));
  std::string caption;
  realTime->GetWindowText(caption);
  EXPECT_EQ(caption.rfind(win::LoadStringText(37172), 0), 0u);

  // Hidden by OK, the window still takes the new entries of its kind, and only those.
  realTime->SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(realTime->IsWindowVisible());
  win::SetTestClock(win::LocalToTimePoint(SYSTEMTIME{2024, 1, 5, 5, 10, 0, 0, 0}));
  frame->AddCommLog(0, "while hidden", 0);
  frame->AddCommLog(1, "a report", 0);
  EXPECT_EQ(GridTexts(grid, 2).back(), "while hidden");
  EXPECT_EQ(grid->GetRows()->GetCount(), 3);
  // Shown again, it is the same window.
  ASSERT_TRUE(frame->ShowCommLog(0));
  EXPECT_EQ(realTime->GetReport(), grid);

  // The other kind's window opens on its own file, which has the report.
  ASSERT_TRUE(frame->ShowCommLog(1));
  EXPECT_EQ(GridTexts(frame->GetCommLogDlg(1)->GetReport(), 2),
            (std::vector<std::string>{"a report"}));
}

TEST_F(CommLog, WindowWithoutTodaysFileShowsTheEmptyText) {
  CCommLogDlg dlg(1);
  ASSERT_TRUE(dlg.Create(CCommLogDlg::IDD, nullptr));
  CXTPReportControl* grid = dlg.GetReport();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetRows()->GetCount(), 0);
  EXPECT_EQ(grid->GetPaintManager()->m_strNoItems, win::LoadStringText(37474));
  EXPECT_FALSE(grid->GetColumns()->GetAt(1)->IsVisible());
  EXPECT_TRUE(grid->GetColumns()->GetAt(0)->IsSorted());
  EXPECT_FALSE(grid->GetColumns()->GetAt(2)->IsSortable());
}

}  // namespace
