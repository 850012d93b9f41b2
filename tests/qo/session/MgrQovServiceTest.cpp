// The data-service manager with a frame manager: the login service's callbacks, the update,
// configuration and system-message notices, the service commands that end at the frame manager,
// the login dialog as the frame manager's modal dialog, logout's side effects and the
// application poll's end.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FakeFrameMgr.h"
#include "QOVObj/QOVObj.h"
#include "QOVObj/QOVUpdate.h"
#include "QOVProxy/QOVProxy.h"
#include "QoNoteObj/QoNoteObj.h"
#include "SessionFixture.h"
#include "qo/base/AppLog.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/SessionHost.h"
#include "qo/session/ExchAuthListDlg.h"
#include "qo/session/InstalledProgram.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/LoginUi.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qoUtil/CheckUserAuth.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

// A login dialog stand-in that ends as told.
class CScriptedQovUi : public IQovLoginUi {
 public:
  // Ends at once with the result the test set, so no window opens. The default IDCANCEL makes a
  // login with the dialog fail. The code is written only when the caller passed somewhere to put
  // it.
  int RunLoginDialog(CWnd*, const std::string&, const std::string&, const std::string&,
                     int* pResultCode) override {
    ++m_nRuns;
    if (pResultCode) *pResultCode = m_nCode;
    return m_nResult;
  }
  void ShowPopupLogout(const std::string& text) override { m_popups.push_back(text); }
  // The answer is fixed: OK with "n3w". A stored password of "n3w" therefore shows that the
  // manager took over the dialog's output, and the run count shows whether the dialog was reached
  // at all.
  int RunPasswordDialog(const std::string&, std::string& password) override {
    ++m_nPasswordRuns;
    password = "n3w";
    return IDOK;
  }

  int m_nPasswordRuns = 0;
  int m_nResult = IDCANCEL;
  int m_nCode = 0;
  int m_nRuns = 0;
  std::vector<std::string> m_popups;
};

// The server's times are eight hours ahead of UTC. timegm reads the fields as UTC whatever the
// machine's own zone is, and the eight hours are then taken off: 2024-01-02 03:04:05 becomes
// 2024-01-01 19:04:05 UTC. Years count from 1900 and months from 0 in std::tm.
time_t ServerTimeToEpoch(int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return timegm(&tm) - 8 * 3600;
}

// Whole seconds, which is as fine as the server's 14-digit times go. A file that can't be read
// gives -1, so a missing file never equals an expected time.
time_t FileMTime(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

class MgrQovServiceTest : public SessionFixture {
 protected:
  IQovLoginUi* LoginUi() override { return &m_ui; }
  // The frame manager's window exists before the application points to it. The folder is emptied
  // first because several tests check which files exist, and the override makes relative names
  // such as Cfg\a.xml land in this scratch folder.
  void SetUpBeforeUi() override {
    ASSERT_TRUE(m_frameMgr.CreateHidden());
    m_app.m_pFrameMgr = &m_frameMgr;
    m_folder = QoTestScratch() / "MgrQovService";
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    SetModuleFolderOverride(m_folder.string());
  }
  // The application lets go of the frame manager before its window is destroyed. The authorisation
  // checker is shared by the whole process, so one that a test left behind is ended here and can't
  // reach the next test.
  void TearDownAfterUi() override {
    SetModuleFolderOverride("");
    m_app.m_pFrameMgr = nullptr;
    m_frameMgr.DestroyWindow();
    if (CCheckUserAuth* auth = CCheckUserAuth::GetInstance()) auth->Fini();
  }
  // Logs in with the stored account and no dialog. The wait ends on success or on the first popup,
  // so true doesn't mean logged in: a test that needs the session must also check for state 2.
  // Without the popup condition a refused login would use up the whole 20 seconds.
  bool LoginAndWait() {
    GetLoginInfo()->m_strName = "demo";
    GetLoginInfo()->m_strPassword = "s3cret!";
    if (!Mgr()->Connect(1, 1)) return false;
    return PumpUntil([&] { return Mgr()->GetState() == 2 || !m_ui.m_popups.empty(); }, 20000);
  }
  // For notices that carry no record. It calls the handler directly, so what the handler does
  // itself is done on return, while anything it posts still needs pumping.
  void Notify(int type) { Mgr()->OnDataNotify(type, 0); }

  CScriptedQovUi m_ui;
  CFakeFrameMgr m_frameMgr;
  std::filesystem::path m_folder;
};

TEST_F(MgrQovServiceTest, TheServiceAsksAboutInstalledProgramsThroughTheCallbacks) {
  CInstalledProgramTable table;
  auto add = [&](UINT id, const char* name, const char* version, const char* cfg) {
    auto entry = std::make_unique<CInstalledProgram>();
    entry->m_strName = name;
    entry->m_strVersion = version;
    entry->m_strLang = "TW";
    entry->m_strCfgFile = cfg;
    ASSERT_TRUE(table.Add(id, std::move(entry)));
  };
  // One entry for each case asked about below: a configuration file on disk, no file named at all,
  // and a file that is named but was never created.
  add(1900, "Qoz", "2.10.3", "Cfg\\qoz.xml");
  add(1901, "Viewer", "1.0", "");
  add(1902, "Lost", "1.0", "Cfg\\lost.xml");
  std::filesystem::create_directories(m_folder / "Cfg");
  { std::ofstream(m_folder / "Cfg" / "qoz.xml") << "<x/>"; }
  // Gives the file a known time, which the configuration question must turn back into the same 14
  // digits. Setting and reading are thus checked against each other.
  ASSERT_TRUE(
      CMgrQov::SetFileTimeFromServer((m_folder / "Cfg" / "qoz.xml").string(), "20240305123456"));
  m_frameMgr.m_pTable = &table;
  Start();

  // A named file that is missing still counts as an answer: "Lost" returns 1 with the fixed old
  // time 19701231235959. An entry that names no file returns 0, just as an unknown program does.
  const struct {
    int kind;
    const char* key;
    int result;
    const char* answer;
  } cases[] = {
      {QOV_ASK_VERSION, "Qoz", 1, "2.10.3,TW,Qoz"},
      {QOV_ASK_VERSION, "qoz", 0, ""},  // names compare exactly
      {QOV_ASK_CONFIG, "Qoz", 1, "Cfg\\qoz.xml,20240305123456"},
      {QOV_ASK_CONFIG, "Lost", 1, "Cfg\\lost.xml,19701231235959"},
      {QOV_ASK_CONFIG, "Viewer", 0, ""},  // names no configuration file
      {QOV_ASK_CONFIG, "Nothing", 0, ""},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so the cases that expect an empty answer prove that a refused question
    // clears the text and doesn't just leave it alone.
    std::string answer = "junk";
    EXPECT_EQ(QOVAskProgram(c.kind, c.key, answer), c.result) << c.key;
    EXPECT_EQ(answer, c.answer) << c.key;
  }

  // The message number: the confirmed one when the user asked, else the one shown.
  GetLoginInfo()->m_nSysMsgSeq = 7;
  // The two numbers differ so that the answer tells which one was used: 9 is the one shown, 7 the
  // confirmed one.
  GetLoginInfo()->m_nSysMsgSeqShown = 9;
  std::string answer;
  EXPECT_EQ(QOVAskProgram(QOV_ASK_SYSMSG, "", answer), 1);
  EXPECT_EQ(answer, "9");
  Mgr()->RequestMessageCheck();
  EXPECT_EQ(QOVAskProgram(QOV_ASK_SYSMSG, "", answer), 1);
  EXPECT_EQ(answer, "7");

  // Without a table nobody answers.
  char out[64] = "junk";
  // Called directly with a null context in place of the table. The buffer must come back as an
  // empty string, not with its old content.
  EXPECT_EQ(CMgrQov::OnVersionInfo("Qoz", out, sizeof out, nullptr), 0);
  EXPECT_STREQ(out, "");
}

TEST_F(MgrQovServiceTest, ServerTimesSetTheFileTime) {
  const std::filesystem::path file = m_folder / "f.txt";
  { std::ofstream(file) << "x"; }
  EXPECT_TRUE(CMgrQov::SetFileTimeFromServer(file.string(), "20240102030405"));
  EXPECT_EQ(FileMTime(file), ServerTimeToEpoch(2024, 1, 2, 3, 4, 5));
  const time_t kept = FileMTime(file);
  // In turn: nothing, 13 digits, 14 characters ending in a letter, and 14 digits with month 13.
  // Each must be refused before the file is touched, which the unchanged time shows.
  for (const char* bad : {"", "2024010203040", "2024010203040x", "20241302030405"}) {
    EXPECT_FALSE(CMgrQov::SetFileTimeFromServer(file.string(), bad)) << bad;
    EXPECT_EQ(FileMTime(file), kept) << bad;
  }
  EXPECT_FALSE(CMgrQov::SetFileTimeFromServer((m_folder / "missing").string(), "20240102030405"));
}

TEST_F(MgrQovServiceTest, SystemMessagesFillThePopup) {
  Start();
  // 24 bytes whole; 26 bytes cut at 24; a double-byte character at the 24th byte stays whole.
  // Times of 15 characters or more are shown as month/day hour:minute.
  const std::string exact24(24, 'a');
  const std::string long26(26, 'b');
  const std::string wide = std::string(23, 'c') + "\xE5\x9C\x8B" + "dd";  // 23 + 2 + 2 bytes
  // The entry under "Other" is complete but belongs to another group, so it must not show up in
  // the popup. Within an entry the order is text, time, link and extra.
  QOVSetUpdateInfo({{"Other", {{"x", "202401010000", "u", ""}}},
                    {"SysMsgUpdate",
                     {{exact24, "202401021530001", "http://msg/1", ""},
                      {long26, "202401030945001", "", ""},
                      {wide, "2024", "", ""}}}});
  // The manager has to close the old popup before it shows the new one, which the close count of 1
  // below confirms.
  m_frameMgr.m_bPopupOpen = true;  // an older popup is still up
  Mgr()->RequestMessageCheck();
  Notify(6);
  EXPECT_FALSE(Mgr()->IsMessageCheckRequested()) << "the request is used up";
  EXPECT_EQ(m_frameMgr.m_nPopupCloses, 1);
  ASSERT_EQ(m_frameMgr.m_popups.size(), 1u);
  const auto& popup = m_frameMgr.m_popups[0];
  EXPECT_EQ(popup.kind, 2);
  // Heading and link come from the first message alone, and the heading keeps the raw time. The
  // other messages only add lines to the body.
  EXPECT_EQ(popup.heading, "202401021530001");
  EXPECT_EQ(popup.link, "http://msg/1");
  EXPECT_EQ(popup.cmd, 6541u);
  // The time is cut by position: in 202401021530001 the characters after the year are 01, 02, 15
  // and 30, giving "01/02 15:30". The third message's time has four characters, too few to cut, so
  // its line starts with just the separating space. Its text keeps 23 letters and the whole wide
  // character, 25 bytes in the double-byte count, before the dots.
  EXPECT_EQ(popup.body, "01/02 15:30 " + exact24 + "\n" + "01/03 09:45 " + std::string(24, 'b') +
                            "...\n" + " " + std::string(23, 'c') + "\xE5\x9C\x8B" + "...\n");
  EXPECT_TRUE(m_frameMgr.m_sysMsgDialogs.empty());
}

TEST_F(MgrQovServiceTest, NoNewSystemMessageIsToldOnlyToAUserWhoAsked) {
  Start();
  // The empty first field means there is no message to list. The words for the user then sit in
  // the third field, where a real message has its link.
  QOVSetUpdateInfo({{"SysMsgUpdate", {{"", "20240102-1", "Nothing new", ""}}}});
  Notify(6);
  EXPECT_TRUE(m_frameMgr.m_sysMsgDialogs.empty());
  EXPECT_TRUE(m_frameMgr.m_popups.empty());
  // The user's check: the service answers with notice 6.
  ASSERT_TRUE(Mgr()->RequestMessageCheck());
  // The answer comes back through the message queue, so it has to be pumped for. The update
  // information set above is still in place and now leads to the dialog, because this time there
  // is a request.
  ASSERT_TRUE(PumpUntil([&] { return !m_frameMgr.m_sysMsgDialogs.empty(); }));
  EXPECT_EQ(m_frameMgr.m_sysMsgDialogs, std::vector<std::string>{"Nothing new"});
  EXPECT_TRUE(m_frameMgr.m_popups.empty());
}

TEST_F(MgrQovServiceTest, VersionNoticesRunTheUpdateCheckAndFindTheLatestEntry) {
  Start();
  Notify(5);
  EXPECT_EQ(m_frameMgr.m_nUpdateChecks, 0) << "no items and nobody asked";
  // An open request is enough to run the check even with no items. The service answers it with the
  // version notice, which arrives by the queue.
  ASSERT_TRUE(Mgr()->RequestVersionCheck());
  ASSERT_TRUE(PumpUntil([&] { return m_frameMgr.m_nUpdateChecks == 1; }));

  // Versions compare number by number: 1.10 is later than 1.9, though as plain text it would sort
  // before it. The entry with 2.0 would win but has no URL. Version 0.00 doesn't count as an
  // update, so "Old" finds nothing.
  QOVSetUpdateInfo({{"Qoz",
                     {{"a.exe", "1.9", "http://u/19", "x"},
                      {"b.exe", "1.10", "http://u/110", "y"},
                      {"c.exe", "2.0", "", "z"}}},  // no URL: not offered
                    {"Old", {{"o.exe", "0.00", "http://u/0", ""}}}});
  // With the request cleared, the second check can only come from the items themselves.
  Mgr()->ClearVersionCheckRequested();
  Notify(5);
  EXPECT_EQ(m_frameMgr.m_nUpdateChecks, 2);
  // Two matches the number of groups, "Qoz" and "Old", not the four entries in them.
  EXPECT_EQ(Mgr()->GetUpdateItems().size(), 2u);

  std::string version, file, url, extra;
  ASSERT_TRUE(Mgr()->FindLatestUpdate("Qoz", version, file, url, extra));
  EXPECT_EQ(version + " " + file + " " + url + " " + extra, "1.10 b.exe http://u/110 y");
  EXPECT_FALSE(Mgr()->FindLatestUpdate("Old", version, file, url, extra));
  EXPECT_FALSE(Mgr()->FindLatestUpdate("None", version, file, url, extra));
}

// Downloads write the URL into the target instead of fetching it.
class CWritingMgrQov : public CMgrQov {
 public:
  std::vector<std::string> m_urls;
  bool m_bFail = false;

 protected:
  // The URL is noted before the failure switch is looked at, so failed attempts are listed too.
  // The backup folder must already exist when the manager calls this. On failure the target isn't
  // touched, as the test of the old file relies on.
  BOOL DownloadConfigFile(const std::string& url, const std::string& target,
                          const std::string& backup) override {
    m_urls.push_back(url);
    EXPECT_TRUE(std::filesystem::is_directory(win::NativePath(backup)));
    if (m_bFail) return FALSE;
    // The stream is a temporary that closes at the end of the statement. The file is therefore
    // complete before the manager goes on to set its time, and no late write can change that time
    // again.
    std::ofstream(win::NativePath(target)) << url;
    return TRUE;
  }
};

TEST_F(MgrQovServiceTest, ChangedConfigurationFilesAreDownloadedIntoTheProgramFolder) {
  Start({{"qovhost/qovsvr", 1}});
  std::filesystem::create_directories(m_folder / "Cfg");
  // A URL starting with a slash is added to the server's address, while a full one is used as it
  // stands, whatever the case of its scheme. The leading backslash in \b.xml still means the
  // program folder. The name that climbs out of the folder and the entry without a URL must not be
  // downloaded.
  QOVSetUpdateInfo({{"Conf",
                     {{"Cfg\\a.xml", "20240102030405", "/cfg/a.xml", ""},
                      {"\\b.xml", "20240102030405", "HTTP://other/b.xml", ""},
                      {"..\\evil.xml", "20240102030405", "/cfg/evil.xml", ""},
                      {"skipped.xml", "20240102030405", "", ""}}}});
  CWritingMgrQov mgr;
  // This manager is made by the test and has no server yet. It must read the list first, as the
  // server's address is what /cfg/a.xml is completed with.
  mgr.RefreshServerList();
  mgr.OnDataNotify(4, 0);
  EXPECT_EQ(mgr.m_urls,
            (std::vector<std::string>{"http://qovhost/qovsvr/cfg/a.xml", "HTTP://other/b.xml"}));
  const std::filesystem::path a = m_folder / "Cfg" / "a.xml";
  EXPECT_EQ(FileMTime(a), ServerTimeToEpoch(2024, 1, 2, 3, 4, 5));
  EXPECT_EQ(::GetFileAttributes(a.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(std::filesystem::exists(m_folder / "b.xml"));
  EXPECT_FALSE(std::filesystem::exists(m_folder.parent_path() / "evil.xml"));
  // One popup for each file that was downloaded; the two refused entries give none.
  ASSERT_EQ(m_frameMgr.m_popups.size(), 2u);
  EXPECT_EQ(m_frameMgr.m_popups[0].body,
            m_folder.string() + "\\Cfg\\a.xml\n" + win::LoadStringText(37037));

  // A failed download leaves the old file and says so.
  m_frameMgr.m_popups.clear();
  m_frameMgr.m_nPopupCloses = 0;
  m_frameMgr.m_bPopupOpen = true;
  QOVSetUpdateInfo({{"Conf", {{"Cfg\\a.xml", "20250101000000", "/cfg/a.xml", ""}}}});
  mgr.m_bFail = true;
  mgr.OnDataNotify(4, 0);
  // The notice offered a time in 2025. Still finding the 2024 time shows that a failed download
  // neither replaces the file nor stamps it.
  EXPECT_EQ(FileMTime(a), ServerTimeToEpoch(2024, 1, 2, 3, 4, 5));
  EXPECT_EQ(m_frameMgr.m_nPopupCloses, 1);
  ASSERT_EQ(m_frameMgr.m_popups.size(), 1u);
  EXPECT_EQ(m_frameMgr.m_popups[0].body,
            m_folder.string() + "\\Cfg\\a.xml\n" + win::LoadStringText(37031));
  // The download left the file read-only. Write permission is given back so that the scratch
  // folder doesn't keep a protected file.
  std::filesystem::permissions(a, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST_F(MgrQovServiceTest, ServiceCommandsForTheFrameManager) {
  const std::filesystem::path logDir = m_folder / "Log";
  // Opened before the session starts, so that the handling of the commands is in the log that is
  // searched at the end.
  ASSERT_TRUE(QoLog().Open(logDir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  Start();
  const std::string appId = GetAppHost()->GetAppId();
  // The text of command 19 names the program it is meant for, up to the first comma, and only the
  // rest is passed on: the own id with ",0930,1330" gives "hist:0930,1330". Another program's id,
  // or an id with no comma after it, is ignored.
  const struct {
    int command;
    std::string text;
    const char* call;  // null: nothing
  } cases[] = {
      {19, appId + ",0930,1330", "hist:0930,1330"},
      {19, "OtherApp,0930", nullptr},
      {19, appId, nullptr},  // no comma
      {21, "", "updates:2"},
      {22, "", "companion"},
      {23, "1,2,3", "comma:1,2,3"},
      {35, "10", "two:10"},
      {36, "n3wPassw0rd", "password:n3wPassw0rd"},
      {4, "x", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    m_frameMgr.m_calls.clear();
    QOV_NOTIFY_CMD record{};
    record.nCommand = c.command;
    // The format cuts the text to the record's field and ends it with a zero. The command's text
    // is never used as a format itself.
    std::snprintf(record.szText, sizeof record.szText, "%s", c.text.c_str());
    EXPECT_EQ(Mgr()->OnServiceCommand(record), 0);
    if (c.call)
      EXPECT_EQ(m_frameMgr.m_calls, std::vector<std::string>{c.call});
    else
      EXPECT_TRUE(m_frameMgr.m_calls.empty());
  }
  // The path is taken while the log is open, and the file is read after Close, so that lines still
  // buffered are not missed.
  const std::string logPath = QoLog().GetFilePath();
  ASSERT_FALSE(logPath.empty());
  QoLog().Close();
  std::ifstream in(logPath);
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  // Without this check an empty log would pass the search for the password without proving
  // anything.
  ASSERT_FALSE(log.empty()) << "the log was written";
  EXPECT_EQ(log.find("n3wPassw0rd"), std::string::npos);
}

TEST_F(MgrQovServiceTest, ServiceCommandsPostTheFrameManagersCommands) {
  Start();
  // Different service commands may end in the same frame manager command, as 11 and 34 both do in
  // 1927. Commands 5 and 12 are accepted with the same return value but post nothing.
  const struct {
    int command;
    UINT posted;  // 0: nothing
  } cases[] = {{6, 1930},  {7, 1931},  {8, 1922}, {9, 1920}, {10, 1921}, {11, 1927},
               {34, 1927}, {33, 1911}, {3, 1940}, {5, 0},    {12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    m_frameMgr.m_commands.clear();
    QOV_NOTIFY_CMD record{};
    record.nCommand = c.command;
    EXPECT_EQ(Mgr()->OnServiceCommand(record), 0);
    // The commands are posted, not sent, so the list stays empty until the queue is pumped. That
    // matters most for the cases that expect nothing.
    PumpPosted();
    if (c.posted)
      EXPECT_EQ(m_frameMgr.m_commands, std::vector<UINT>{c.posted});
    else
      EXPECT_TRUE(m_frameMgr.m_commands.empty());
  }

  // The service's request reaches the manager as a notice record.
  m_frameMgr.m_commands.clear();
  // The cases above call the handler directly. This one takes the whole way, from the service
  // through the notice and its record to the same handler, and must end in the same 1920.
  ASSERT_TRUE(QOVCall("", -1, 9, ""));
  ASSERT_TRUE(PumpUntil([&] { return !m_frameMgr.m_commands.empty(); }));
  EXPECT_EQ(m_frameMgr.m_commands, std::vector<UINT>{1920});

  // The login command only while logged out and no other dialog of the frame manager is up.
  QOV_NOTIFY_CMD login{};
  login.nCommand = 3;
  m_frameMgr.m_commands.clear();
  // Each of the two conditions is tried alone: first logged in with no dialog, then logged out
  // with a dialog up. For the second any window will do as the modal one.
  QOVSetConnState(2);
  Mgr()->OnServiceCommand(login);
  QOVSetConnState(0);
  m_frameMgr.m_pModal = &m_parent;
  Mgr()->OnServiceCommand(login);
  m_frameMgr.m_pModal = nullptr;
  PumpPosted();
  EXPECT_TRUE(m_frameMgr.m_commands.empty());

  // Without a frame manager only the poll stop works.
  m_app.m_pFrameMgr = nullptr;
  // The flag is set by hand, with no poll running, so the command's effect on it can be seen by
  // itself.
  Mgr()->SetPollFlag(1);
  QOV_NOTIFY_CMD stop{};
  stop.nCommand = 1;
  EXPECT_EQ(Mgr()->OnServiceCommand(stop), 0);
  EXPECT_EQ(Mgr()->GetPollFlag(), 0);
  QOV_NOTIFY_CMD open{};
  open.nCommand = 6;
  EXPECT_EQ(Mgr()->OnServiceCommand(open), 0);
  m_app.m_pFrameMgr = &m_frameMgr;
  PumpPosted();
  EXPECT_TRUE(m_frameMgr.m_commands.empty());
}

TEST_F(MgrQovServiceTest, AChangedAuthorityLogsInAgainSilentlyWithTheStoredAccount) {
  Start();
  ASSERT_TRUE(LoginAndWait());
  ASSERT_EQ(Mgr()->GetState(), 2);
  // Every login gets a fresh quote-engine key: a new key shows a new login.
  for (int type : {2, 7}) {
    SCOPED_TRACE(type);
    // The state is 2 before the notice as well, so it can't show that a new login took place. The
    // wait needs both a changed key and state 2 again.
    const std::string before = GetLoginInfo()->m_strKey;
    Notify(type);
    ASSERT_TRUE(PumpUntil(
        [&] { return Mgr()->GetState() == 2 && GetLoginInfo()->m_strKey != before; }, 20000));
  }
  EXPECT_EQ(m_ui.m_nRuns, 0) << "no login dialog";
  EXPECT_TRUE(m_ui.m_popups.empty());

  // The stored password is the one tried.
  GetLoginInfo()->m_strPassword = "wrong";
  Notify(2);
  // A popup is the sign to wait for here, since the login fails. The dialog must stay closed even
  // then: the user is told, not asked for another password.
  ASSERT_TRUE(PumpUntil([&] { return !m_ui.m_popups.empty(); }, 20000));
  EXPECT_EQ(m_ui.m_popups, std::vector<std::string>{win::LoadStringText(37049)});
  EXPECT_EQ(Mgr()->GetState(), 0);
  EXPECT_EQ(m_ui.m_nRuns, 0);
}

TEST_F(MgrQovServiceTest, LoginAndLogoutTellTheCloudAndEndTheAuthorisationChecker) {
  Start();
  ASSERT_TRUE(LoginAndWait());
  ASSERT_EQ(Mgr()->GetState(), 2);
  EXPECT_TRUE(MVMsgIsAuth(GetLoginInfo()->m_strKey.c_str())) << "the message service has the key";
  EXPECT_FALSE(MVMsgIsAuth("other"));

  ASSERT_NE(CCheckUserAuth::Create(), nullptr);
  // A first argument of 0 logs out. The list then holds a single 0, so the silent login before it
  // told the cloud nothing.
  EXPECT_TRUE(Mgr()->Connect(0, 1));
  EXPECT_EQ(m_frameMgr.m_cloud, std::vector<int>{0});
  EXPECT_EQ(CCheckUserAuth::GetInstance(), nullptr);

  // The dialog's login tells the cloud that the user is in.
  m_ui.m_nResult = IDOK;
  QOVSetConnState(0);
  EXPECT_TRUE(Mgr()->Connect(1, 0));
  EXPECT_EQ(m_frameMgr.m_cloud, (std::vector<int>{0, 1}));
}

TEST_F(MgrQovServiceTest, ATooOldVersionOpensTheUpdateRequiredDialog) {
  Start();
  const struct {
    int code;
    int required;
  } cases[] = {{17, 1}, {2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    m_frameMgr.m_nUpdateRequired = 0;
    m_frameMgr.m_nUpdateChecks = 0;
    m_ui.m_nCode = c.code;
    // The request brings a version notice of its own. It is pumped away and the count set back to
    // 0, so that the checks counted below are those Connect itself causes.
    Mgr()->RequestVersionCheck();  // so the version notice runs the check
    PumpPosted();
    m_frameMgr.m_nUpdateChecks = 0;
    EXPECT_FALSE(Mgr()->Connect(1, 0));
    EXPECT_EQ(m_frameMgr.m_nUpdateRequired, c.required);
    // Code 17 runs one check and opens the dialog once. The ordinary refusal, code 2, does
    // neither, even though the same request was made before it.
    EXPECT_EQ(m_frameMgr.m_nUpdateChecks, c.required) << "the version notice runs first";
    EXPECT_TRUE(m_frameMgr.m_cloud.empty());
  }
}

TEST_F(MgrQovServiceTest, ServerGroupsReadTheEngineServersAgain) {
  Start();
  ASSERT_TRUE(LoginAndWait());
  const struct {
    int bDefault;
    const char* group;
    BOOL ok;
  } cases[] = {{1, "", TRUE}, {0, "SIM", TRUE}, {0, "NONE", FALSE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // Emptied each time, so a name found afterwards must have been read again. For the unknown
    // group it has to stay empty: a failed change reads no servers.
    GetMgrMv()->GetServerRecord().szDBServer[0] = '\0';
    EXPECT_EQ(Mgr()->ChangeServerGroup(c.bDefault, c.group), c.ok);
    EXPECT_EQ(std::string(GetMgrMv()->GetServerRecord().szDBServer), c.ok ? "MVSim" : "");
  }
}

TEST_F(MgrQovServiceTest, MessagesAreConfirmedAndThePumpSettingTakenFromTheService) {
  Start();
  GetLoginInfo()->m_nSysMsgSeq = 42;
  Mgr()->ConfirmMessages();
  unsigned seq = 0;
  ASSERT_TRUE(QOVGetMessageConfirmed(&seq));
  EXPECT_EQ(seq, 42u);

  const int before = m_app.GetMessagePumpMode();
  Mgr()->ReadMsgPumpOverride();
  EXPECT_EQ(m_app.GetMessagePumpMode(), before) << "no value, no change";
  // The text stands in for the service's login answer, from which the manager then takes the
  // setting. Before it there was no such value and the mode had to stay as it was.
  ASSERT_TRUE(QOVDefaultLogin("<Result><Data><MsgPump>1</MsgPump></Data></Result>"));
  Mgr()->ReadMsgPumpOverride();
  EXPECT_EQ(m_app.GetMessagePumpMode(), 1);
}

TEST_F(MgrQovServiceTest, TheExchangeAuthorisationListShowsTheGrantedExchanges) {
  Start();
  ASSERT_TRUE(LoginAndWait());
  // The rows are built only after the message service is connected, which happens later than the
  // login itself.
  ASSERT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));
  const auto rows = BuildExchAuthRows();
  ASSERT_FALSE(rows.empty());
  QOV_AUTHINFO* auth = nullptr;
  int count = 0;
  ASSERT_TRUE(QOVGetLoginInfoAuth(QOV_AUTH_EXCH, &auth, &count));
  // The list may leave out exchanges the service names, but it must not add any: every title shown
  // has to be found in the service's own array.
  EXPECT_LE(rows.size(), static_cast<size_t>(count));
  for (const auto& [name, title] : rows) {
    EXPECT_FALSE(name.empty());
    bool known = false;
    for (int i = 0; i < count; ++i) known = known || title == auth[i].szTitle;
    EXPECT_TRUE(known) << title;
  }
  // The service allocates the array and the caller has to free it, here after its last use. The
  // checks on the dialog below need only the rows.
  std::free(auth);

  // Stays -1 if the dialog never opens, so the comparison at the end fails then too.
  int shown = -1;
  win::CModalScript script([&](const win::ModalRequest& r) {
    EXPECT_EQ(r.resourceId, CExchAuthListDlg::IDD);
    auto* dlg = static_cast<CExchAuthListDlg*>(CWnd::FromHandlePermanent(r.window));
    const CXTListCtrl& list = dlg->GetList();
    shown = list.GetItemCount();
    EXPECT_EQ(list.GetDlgCtrlID(), 1241);
    EXPECT_EQ(list.GetExtendedStyle(), 0x501u);
    EXPECT_EQ(list.GetColumnCount(), 2);
    for (int c = 0; c < 2; ++c) EXPECT_EQ(list.GetColumnWidth(c), 100) << c;
    // Bounded by both counts, so a list of the wrong length is reported by the last check and
    // doesn't read past the end of the rows.
    for (int i = 0; i < shown && i < static_cast<int>(rows.size()); ++i) {
      EXPECT_EQ(list.GetItemText(i, 0), rows[i].first) << i;
      EXPECT_EQ(list.GetItemText(i, 1), rows[i].second) << i;
    }
    return IDOK;
  });
  Mgr()->ShowExchangeAuthDialog(&m_parent);
  EXPECT_EQ(shown, static_cast<int>(rows.size()));
}

TEST_F(MgrQovServiceTest, AChangedDataSetAsksForARestartButTheSessionGoesOn) {
  Start();
  // The earlier login's data set. The question about a restart depends on the new login naming a
  // different one, here NEW against OLD.
  m_app.WriteProfileString("Settings", "DataSet", "OLD");
  ASSERT_TRUE(QOVDefaultLogin(
      "<Result><Data><Exch>1,2</Exch><MVKey>k</MVKey><DataSet>NEW</DataSet></Data></Result>"));
  win::CModalScript script;
  script.Push(IDOK);
  // Type 0 with code 0 is a successful login. The message box opens inside this call, so its
  // answer has to be in the script beforehand.
  Mgr()->OnDataNotify(0, 0);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(59347));
  EXPECT_EQ(m_app.GetProfileString("Settings", "DataSet", ""), "NEW");
  EXPECT_EQ(Mgr()->GetState(), 2);
  EXPECT_EQ(QOVGetConnState(), 2);
  EXPECT_TRUE(GetSessionHost()->IsDataSetRestartNeeded()) << "one mark for every manager";
}

TEST_F(MgrQovServiceTest, ADuplicateSessionLogsOutTheEditionsLoginManager) {
  // With no edition login manager the notice ends the data session. With one named, that manager
  // is the one logged out and the data session stays. The user gets the same message both times.
  const struct {
    const char* edition;
    bool dataSessionEnds;
  } cases[] = {{"", true}, {"TradeLogin", false}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    m_app.m_strEditionLogin.clear();
    ASSERT_TRUE(LoginAndWait());
    ASSERT_TRUE(QOVIsLogin());
    // Set only after the login, so both rounds begin with the same data session and differ just in
    // who answers the notice.
    m_app.m_strEditionLogin = c.edition;
    m_ui.m_popups.clear();
    Notify(1);
    EXPECT_EQ(!QOVIsLogin(), c.dataSessionEnds);
    EXPECT_EQ(m_ui.m_popups, std::vector<std::string>{win::LoadStringText(37050)});
    m_app.m_strEditionLogin.clear();
    Mgr()->Connect(0, 1);
  }
}

TEST_F(MgrQovServiceTest, ThePasswordDialogDoesNotNestInAnotherGuardedCommand) {
  Start();
  GetLoginInfo()->m_strPassword = "old";
  {
    // The guard holds until the end of this block. The refused call must leave the password as it
    // was, and the same call after the block must work.
    CDialogNestGuard outer;  // another command's dialog is up
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_FALSE(Mgr()->ShowChangePasswordDialog(0));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(35077));
  }
  EXPECT_EQ(m_ui.m_nPasswordRuns, 0);
  EXPECT_EQ(GetLoginInfo()->m_strPassword, "old");
  EXPECT_TRUE(Mgr()->ShowChangePasswordDialog(0));
  EXPECT_EQ(m_ui.m_nPasswordRuns, 1);
  EXPECT_EQ(GetLoginInfo()->m_strPassword, "n3w");
}

// The poll ends at once: this program is alone.
class CAloneMgrQov : public CMgrQov {
 protected:
  // The count includes this program, so 1 means that no other one is left to wait for.
  int CountRunningApps() override { return 1; }
};

TEST_F(MgrQovServiceTest, TheApplicationPollClearsTheClosingMark) {
  auto mgr = std::make_unique<CAloneMgrQov>();
  mgr->StartAppPoll();
  ASSERT_TRUE(PumpUntil([&] { return m_frameMgr.m_nCloseRequests == 1; }));
  // The close request alone doesn't mean the poll has finished. Waiting for its end makes the
  // count below final and lets the manager be destroyed with no poll running.
  EXPECT_TRUE(PumpUntil([&] { return !mgr->IsAppPollRunning(); }));
  EXPECT_EQ(m_frameMgr.m_nClosingCleared, 1);
  mgr.reset();
}

TEST_F(MgrQovServiceTest, AServiceRequestToWaitForOtherProgramsAsksFirst) {
  auto mgr = std::make_unique<CAloneMgrQov>();
  QOV_NOTIFY_CMD record{};
  record.nCommand = 2;
  win::CModalScript script;
  script.Push(IDNO);
  mgr->OnServiceCommand(record);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(script.Requests()[0].text, FormatResourceText(35005, win::LoadStringText(0xE000)));
  // The low four bits hold the kind of buttons. The rest, such as the icon, is masked out so that
  // only Yes/No is checked.
  EXPECT_EQ(script.Requests()[0].flags & 0xF, static_cast<UINT>(MB_YESNO));
  EXPECT_FALSE(mgr->IsAppPollRunning());
  EXPECT_EQ(mgr->GetPollFlag(), 0);

  // Yes: the poll runs; this program is alone, so the frame manager is closed.
  script.Push(IDYES);
  mgr->OnServiceCommand(record);
  // The script keeps its earlier requests, so 2 means one new question. The refusal before it
  // wasn't remembered.
  EXPECT_EQ(script.Requests().size(), 2u);
  ASSERT_TRUE(PumpUntil([&] { return m_frameMgr.m_nCloseRequests == 1; }));
  EXPECT_TRUE(PumpUntil([&] { return !mgr->IsAppPollRunning(); }));
  EXPECT_EQ(m_frameMgr.m_nClosingCleared, 1);
  mgr.reset();
}

// Another program keeps running: the poll goes on until it is stopped.
class CCrowdedMgrQov : public CMgrQov {
 public:
  // Atomic, so that the test can read it while the poll is still counting.
  std::atomic<int> m_nRounds{0};

 protected:
  int CountRunningApps() override {
    ++m_nRounds;
    return 2;
  }
};

TEST_F(MgrQovServiceTest, TheServicesStopEndsThePollWithoutClosing) {
  auto mgr = std::make_unique<CCrowdedMgrQov>();
  mgr->StartAppPoll();
  // Waits for a first round, so the stop meets a poll that is really at work and not one that
  // hasn't begun.
  ASSERT_TRUE(PumpUntil([&] { return mgr->m_nRounds >= 1; }));
  EXPECT_EQ(mgr->GetPollFlag(), 1);
  QOV_NOTIFY_CMD stop{};
  stop.nCommand = 1;
  mgr->OnServiceCommand(stop);
  ASSERT_TRUE(PumpUntil([&] { return !mgr->IsAppPollRunning(); }));
  // The closing mark is cleared however the poll ends. What tells the two endings apart is the
  // close request, which a stopped poll must not make.
  EXPECT_EQ(m_frameMgr.m_nClosingCleared, 1);
  EXPECT_EQ(m_frameMgr.m_nCloseRequests, 0);
  EXPECT_EQ(mgr->GetPollFlag(), 0);
  mgr.reset();
}

// The real login UI: the dialog runs as the frame manager's modal dialog.
class MgrQovModalLoginTest : public MgrQovServiceTest {
 protected:
  // Replaces the scripted UI for this fixture, so the inherited popup and run counts say nothing
  // here. The modal script answers the dialogs instead.
  IQovLoginUi* LoginUi() override { return &CLoginUi::Instance(); }
};

TEST_F(MgrQovModalLoginTest, TheLoginDialogIsTheFrameManagersModalDialog) {
  Start();
  int nestedConnect = -1;
  // Runs while the dialog is up, the only time the frame manager's modal pointer and the nested
  // calls can be checked. Anything other than the login dialog is just answered with OK.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.resourceId != CLoginDlg::IDD) return IDOK;
    CWnd* dlg = CWnd::FromHandlePermanent(r.window);
    EXPECT_EQ(m_frameMgr.GetModalDialog(), dlg);
    EXPECT_TRUE(IsLoginDialogOpen(FALSE));
    // A second login while the dialog is up opens nothing.
    nestedConnect = Mgr()->Connect(1, 0);
    // The service's login request only brings the dialog to the front.
    QOV_NOTIFY_CMD record{};
    // Logged out, this command would normally post 1940. With the login dialog open it must post
    // nothing, which is checked after the queue has been pumped.
    record.nCommand = 3;
    Mgr()->OnServiceCommand(record);
    return IDCANCEL;
  });
  EXPECT_FALSE(Mgr()->Connect(1, 0));
  PumpPosted();
  // One request in all proves that the nested login opened no second dialog. Its 0 in place of the
  // starting -1 shows that the nested call was made and refused.
  EXPECT_EQ(script.Requests().size(), 1u);
  EXPECT_EQ(nestedConnect, 0);
  EXPECT_TRUE(m_frameMgr.m_commands.empty());
  EXPECT_EQ(m_frameMgr.GetModalDialog(), nullptr);
  EXPECT_FALSE(IsLoginDialogOpen(FALSE));
}

}  // namespace
