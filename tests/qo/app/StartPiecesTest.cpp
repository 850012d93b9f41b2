// Pieces of start-up on their own: the start request, the command-line pairs, the clean-up of
// old files and the installation record.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "qo/app/QocCmdLineInfo.h"
#include "qo/document/MenuRights.h"
#include "qo/services/ShellCmdData.h"
#include "support/TestEnv.h"
#include "support/TestMainFrameHost.h"
#include "win/Registry.h"
#include "win/Time.h"

namespace {

// Feeds each start-up helper directly, without running InitInstance, and reads back what it
// produced. A parsed request goes either into the single pending slot or through CShellCmdAction,
// which builds a web address from the user-rights document and hands it to a frame. The pending
// request and the rights are shared by the whole process, so the tests that set them clear them
// again. File ages are produced by setting the last write time, and the registry record is
// prepared anew for each case.
TEST(AppStartRequest, ParsesPageKindAndSymbol) {
  struct Case {
    const char* text;
    BOOL valid;
    // Compared with m_nAction; m_nKind is 2 for every accepted request.
    int kind;
    const char* symbol;
  } cases[] = {
      {"x,tick,2330.TW,", TRUE, 9, "2330.TW"},
      {"x,K,2330,", TRUE, 10, "2330"},
      {"x,BaseInfo,1101", TRUE, 11, "1101"},
      {"x,,TICK,,2330", TRUE, 9, "2330"},  // empty pieces are dropped, the kind in any case
      {",industry,,", FALSE, 0, ""},
      {"tick,2330,", FALSE, 0, ""},  // the kind is read from the second token
      {"x,news,2330,", FALSE, 0, ""},
      {"x,tick", FALSE, 0, ""},
      {"", FALSE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CShellCmdData request;
    // A marker that shows whether a rejected text leaves the symbol field alone.
    request.m_strText = "untouched";
    EXPECT_EQ(ParseShellCmd(c.text, &request), c.valid);
    if (c.valid) {
      EXPECT_EQ(request.m_nValid, 1);
      EXPECT_EQ(request.m_nKind, 2);
      EXPECT_EQ(request.m_nAction, c.kind);
      EXPECT_EQ(request.m_strText, c.symbol);
    } else {
      EXPECT_EQ(request.m_nValid, 0);
      EXPECT_EQ(request.m_strText, "untouched");
    }
  }
  // One request is kept; a newer one replaces it; clearing empties every field.
  CShellCmdData first, second;
  ParseShellCmd("x,tick,1101", &first);
  ParseShellCmd("x,k,2330", &second);
  SetPendingShellCmd(first);
  SetPendingShellCmd(second);
  ASSERT_NE(GetPendingShellCmd(), nullptr);
  EXPECT_EQ(GetPendingShellCmd()->m_strText, "2330");
  EXPECT_EQ(GetPendingShellCmd()->m_nAction, CShellCmdData::kKLine);
  ClearPendingShellCmd();
  // The slot can still be read after clearing, so a reader has to test m_nValid and not just the
  // pointer.
  EXPECT_EQ(GetPendingShellCmd()->m_nValid, 0);
  EXPECT_EQ(GetPendingShellCmd()->m_nKind, 0);
  EXPECT_EQ(GetPendingShellCmd()->m_nAction, 0);
  EXPECT_TRUE(GetPendingShellCmd()->m_strText.empty());
}

// A frame that keeps the links it is asked to open.
class CLinkFrame : public CTestMainFrameHost {
 public:
  // Reports success without opening anything, so Dispatch's result depends on whether an address
  // could be built.
  BOOL OpenLink(const std::string& address, int nFlags) override {
    links.emplace_back(address, nFlags);
    return TRUE;
  }
  std::vector<std::pair<std::string, int>> links;
};

TEST(AppStartRequest, TheWebPagesOpenTheUserRightsAddresses) {
  // The industry address has one placeholder, for the symbol. The base-information address has
  // three and also needs the area text.
  ASSERT_TRUE(GetMenuRights()->LoadFromText(R"(<Configuration><Urls>
      <Item Type="10" Url="http://info/industry?id=%s"/>
      <Item Type="4" Url="http://info/base?area=%s&amp;id=%s&amp;c=%s"/></Urls></Configuration>)"));
  auto* frame = new CLinkFrame;
  CShellCmdData industry;
  ASSERT_TRUE(ParseShellCmd("x,industry,2330.TW", &industry));
  EXPECT_TRUE(CShellCmdAction::GetInstance().Dispatch(&industry, frame));
  ASSERT_EQ(frame->links.size(), 1u);
  EXPECT_EQ(frame->links[0], std::make_pair(std::string("http://info/industry?id=2330.TW"), 0));
  // The symbol library holds no area text for the symbol: the base-information page opens
  // nothing.
  CShellCmdData baseInfo;
  ASSERT_TRUE(ParseShellCmd("x,baseinfo,2330.TW", &baseInfo));
  EXPECT_FALSE(CShellCmdAction::GetInstance().Dispatch(&baseInfo, frame));
  EXPECT_EQ(frame->links.size(), 1u);
  // Rights without the industry address open nothing either.
  ASSERT_TRUE(GetMenuRights()->LoadFromText("<Configuration><Urls/></Configuration>"));
  // The request is the one that succeeded above, so the changed result comes from the emptied
  // rights.
  EXPECT_FALSE(CShellCmdAction::GetInstance().Dispatch(&industry, frame));
  EXPECT_FALSE(CShellCmdAction::GetInstance().Dispatch(&industry, nullptr));
  EXPECT_EQ(frame->links.size(), 1u);
  GetMenuRights()->Clear();
  delete frame;
}

TEST(AppCmdLine, SplitsWordsAndValues) {
  struct Case {
    const char* line;
    const char* program;
    // The word comes without its slash or dash. A piece that follows no such word is paired with
    // an empty word, and a word without a value gets an empty value.
    std::vector<std::pair<std::string, std::string>> pairs;
  } cases[] = {
      {"  \"C:\\Qo\\qozRuvo.exe\" /SetQov 10.0.0.1 -launchYumo a=1  ",
       "C:\\Qo\\qozRuvo.exe",
       {{"SetQov", "10.0.0.1"}, {"launchYumo", "a=1"}}},
      {"qozRuvo x tick /Install", "qozRuvo", {{"", "x"}, {"", "tick"}, {"Install", ""}}},
      // Single spaces split: a doubled blank leaves an empty piece, taken as the word's value.
      {"qozRuvo /launchYumo  /launchYumo b", "qozRuvo", {{"launchYumo", ""}, {"launchYumo", "b"}}},
      {"qozRuvo", "qozRuvo", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CQocCmdLineInfo info(c.line);
    EXPECT_EQ(info.GetProgramPath(), c.program);
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string word, value;
    // A line with nothing after the program makes GetFirstPair return FALSE, so the loop body does
    // not run and the list stays empty.
    for (BOOL more = info.GetFirstPair(word, value); more; more = info.GetNextPair(word, value))
      pairs.emplace_back(word, value);
    EXPECT_EQ(pairs, c.pairs);
    // GetFirstPair starts over.
    if (!c.pairs.empty()) {
      // The loop has run the reader to its end, so getting the first word again proves the rewind.
      ASSERT_TRUE(info.GetFirstPair(word, value));
      EXPECT_EQ(word, c.pairs[0].first);
    }
  }
}

class AppDeleteOldFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Each test has its own folder, emptied first so that files left by an earlier run cannot
    // change the outcome.
    m_root = QoTestScratch() / "old-files" / info->name();
    std::filesystem::remove_all(m_root);
  }
  // A file last written `days` days ago.
  void Make(const std::string& relative, int days) {
    const std::filesystem::path path = m_root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
    // The time is set after writing, since writing would renew it. The temporary stream above is
    // closed at the end of its statement, so no later flush touches the file.
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * days));
  }
  bool Exists(const std::string& relative) { return std::filesystem::exists(m_root / relative); }
  // DeleteOldFiles is given its folder with a closing backslash.
  std::string Folder(const std::string& relative) { return (m_root / relative).string() + "\\"; }

  std::filesystem::path m_root;
};

TEST_F(AppDeleteOldFiles, RemovesWeekOldFilesAndEmptiedFolders) {
  Make("Log/old.log", 8);
  Make("Log/new.log", 1);
  Make("Log/sub/old.log", 9);
  // The sub folder becomes empty only once deeper has gone, so the clean-up has to remove nested
  // folders before it judges the outer one.
  Make("Log/sub/deeper/old.log", 30);
  Make("Log/keep/old.log", 8);
  Make("Log/keep/new.log", 0);
  Make("MsgRec/MSGREC1.xml", 8);
  Make("MsgRec/msgrec2.xml", 8);
  Make("MsgRec/other.xml", 8);
  Make("MsgRec/MSGRECsub/old.log", 8);

  // The empty pattern takes files of any name, and TRUE goes down into the folders. Ages of 8 days
  // and more are removed; 0 and 1 day stay.
  CQocMgr::DeleteOldFiles(Folder("Log"), "", TRUE);
  EXPECT_FALSE(Exists("Log/old.log"));
  EXPECT_TRUE(Exists("Log/new.log"));
  EXPECT_FALSE(Exists("Log/sub")) << "emptied folders go, nested ones too";
  EXPECT_FALSE(Exists("Log/keep/old.log"));
  EXPECT_TRUE(Exists("Log/keep/new.log"));

  // A pattern picks the files (without regard to case); without recursion folders stay.
  CQocMgr::DeleteOldFiles(Folder("MsgRec"), "MSGREC*.*", FALSE);
  EXPECT_FALSE(Exists("MsgRec/MSGREC1.xml"));
  EXPECT_FALSE(Exists("MsgRec/msgrec2.xml"));
  // As old as the two deleted files, so it is the name alone that keeps it.
  EXPECT_TRUE(Exists("MsgRec/other.xml"));
  // The folder's own name fits the pattern too, but neither it nor the old file inside is touched.
  EXPECT_TRUE(Exists("MsgRec/MSGRECsub/old.log"));

  // A missing folder is no error.
  CQocMgr::DeleteOldFiles(Folder("CommLog"), "", FALSE);
}

using AppInstallation = AppTest;

// The installation record under Software\Qozu\qozRuvo\AppList\QOZ: a changed version moves the
// old one into the history and renews the install date.
TEST_F(AppInstallation, RecordKeepsTheVersionHistory) {
  const std::string entry = "Software\\Qozu\\qozRuvo\\AppList\\QOZ";
  const SYSTEMTIME now = win::LocalTimeNow();
  char today[16];
  std::snprintf(today, sizeof(today), "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
  struct Case {
    const char* storedVersion;  // nullptr: no record yet
    const char* storedDate;
    const char* expectedDate;
    // Checked under the name Hist1, because the prepared history already holds Hist0.
    const char* historyValue;  // the new history entry, nullptr: none
  } cases[] = {
      {nullptr, nullptr, today, nullptr},
      {"1.0.0", "20250101", "20250101", nullptr},
      {"0.9.0", "20240102", today, "20240102,0.9.0,TW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedVersion ? c.storedVersion : "(none)");
    RegDeleteKey(HKEY_CURRENT_USER, entry.c_str());
    if (c.storedVersion) {
      win::RegWriteString(HKEY_CURRENT_USER, entry, "Version", c.storedVersion);
      win::RegWriteString(HKEY_CURRENT_USER, entry, "InstallDate", c.storedDate);
      win::RegWriteString(HKEY_CURRENT_USER, entry, "Lang", "TW");
      // An existing entry makes the new one take the next number instead of overwriting this one.
      win::RegWriteString(HKEY_CURRENT_USER, entry + "\\History", "Hist0", "older");
    }
    CqoApp app;
    // The running version has to be read first; RegisterInstallation compares it with the stored
    // one. It is 1.0.0 here, so only the 0.9.0 case counts as a change.
    ASSERT_TRUE(app.ReadVersionInfo(""));
    EXPECT_TRUE(app.RegisterInstallation());
    EXPECT_TRUE(app.m_pszRegistryKey.empty()) << "left for SetProfileKey";

    std::string value;
    EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, entry, "Version", value));
    EXPECT_EQ(value, "1.0.0");
    EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, entry, "InstallDate", value));
    EXPECT_EQ(value, c.expectedDate);
    EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, entry, "Name", value));
    EXPECT_EQ(value, "qozRuvo");
    EXPECT_TRUE(win::RegReadString(HKEY_CURRENT_USER, entry, "CfgFile", value));
    EXPECT_EQ(value, "Qov.cfg");
    // For stored version 0.9.0 of 20240102 in language TW, Hist1 becomes "20240102,0.9.0,TW". An
    // equal version or a first record adds no Hist1.
    const bool hasNew = win::RegReadString(HKEY_CURRENT_USER, entry + "\\History", "Hist1", value);
    EXPECT_EQ(hasNew, c.historyValue != nullptr);
    if (c.historyValue) {
      EXPECT_EQ(value, c.historyValue);
    }
  }
}

}  // namespace
