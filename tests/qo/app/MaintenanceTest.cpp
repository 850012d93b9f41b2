// The maintenance command line: the words start-up recognises, what each writes to the
// registry and files of the installation, what it reports, and that a value it cannot use
// changes nothing.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "AppTestSupport.h"
#include "qo/base/AppLog.h"
#include "qoRcFile/QoRcFile.h"
#include "support/FileText.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Registry.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAppKey = "Software\\Qozu\\qozRuvo\\QOZ";
constexpr const char* kQov = "Software\\Qozu\\qozRuvo\\QOZ\\Qov";
constexpr const char* kLmSettings = "Software\\Qozu\\qozRuvo\\QOZ\\Settings";
constexpr const char* kAppList = "Software\\Qozu\\qozRuvo\\AppList\\QOZ";
constexpr const char* kInternet = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr const char* kOldQoc = "SOFTWARE\\Qozu\\qozRuvo\\QOC";
constexpr const char* kOldQocQov = "SOFTWARE\\Qozu\\qozRuvo\\QOC\\Qov";

// One registry value a case expects afterwards: its text (numbers as decimal text), or absent.
struct RegValue {
  HKEY root;
  const char* path;
  const char* name;
  const char* value;  // null: absent
};

std::string ReadValue(HKEY root, const std::string& path, const std::string& name, bool* found) {
  *found = false;
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  DWORD type = 0, size = 0;
  std::string text;
  if (RegQueryValueEx(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size);
    RegQueryValueEx(key, name.c_str(), nullptr, &type, data.data(), &size);
    *found = true;
    if (type == REG_DWORD) {
      DWORD number = 0;
      std::memcpy(&number, data.data(), sizeof number);
      text = std::to_string(number);
    } else {
      text.assign(reinterpret_cast<const char*>(data.data()),
                  strnlen(reinterpret_cast<const char*>(data.data()), size));
    }
  }
  RegCloseKey(key);
  return text;
}

void WriteText(HKEY root, const std::string& path, const std::string& name,
               const std::string& value) {
  ASSERT_TRUE(win::RegWriteString(root, path, name, value)) << path << " " << name;
}

class AppMaintenance : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    HMODULE resources = LoadLibrary("qoVersion.dll");
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
    ASSERT_TRUE(QoLog().Open(LogFolder().string().c_str(), "Qo", "QO", FALSE, TRUE));
    ASSERT_TRUE(app.ReadVersionInfo(""));
    ASSERT_EQ(app.GetAppId(), "QOZ");
  }
  void TearDown() override {
    QoLog().Close();
    AppTest::TearDown();
  }

  // Runs the words after the program path; the number of commands that ran.
  int Run(const std::string& args) {
    app.m_argv = {"qozRuvo"};
    std::istringstream words(args);
    for (std::string word; words >> word;) app.m_argv.push_back(word);
    return GetQocMgr()->RunMaintenanceCommands();
  }

  // Every key a case may touch, gone.
  static void ClearRegistry() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      RegDeleteKey(root, "Software\\Qozu");
      RegDeleteKey(root, kInternet);
      RegDeleteKey(root, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    }
  }

  void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  CqoApp app;
};

TEST_F(AppMaintenance, CommandsWriteTheRegistryAsTheirTableSays) {
  struct Case {
    const char* args;
    std::function<void()> prepare;
    int ran;
    std::vector<RegValue> expected;
  } cases[] = {
      {"", nullptr, 0, {{HKEY_LOCAL_MACHINE, kQov, "UserAuto", nullptr}}},
      {"/Embedding", nullptr, 0, {}},
      {"stray /Frobnicate x", nullptr, 0, {}},
      // Both commands, in order: the user first, then the settings moved to the user.
      {"/SetUser alice /CopyReg",
       [] { WriteText(HKEY_LOCAL_MACHINE, kLmSettings, "A", "1"); },
       2,
       {{HKEY_LOCAL_MACHINE, kQov, "UserAuto", "alice"},
        {HKEY_CURRENT_USER, kQov, "UserAuto", "alice"},
        {HKEY_CURRENT_USER, kLmSettings, "A", "1"},
        {HKEY_LOCAL_MACHINE, kLmSettings, "A", nullptr}}},
      {"-setuser bob", nullptr, 1, {{HKEY_CURRENT_USER, kQov, "UserAuto", "bob"}}},
      // The user already has settings: nothing is copied and the machine-wide key stays.
      {"/CopyReg",
       [] {
         WriteText(HKEY_LOCAL_MACHINE, kLmSettings, "A", "1");
         WriteText(HKEY_CURRENT_USER, kLmSettings, "B", "2");
       },
       1,
       {{HKEY_CURRENT_USER, kLmSettings, "A", nullptr},
        {HKEY_LOCAL_MACHINE, kLmSettings, "A", "1"}}},
      {"/CopyVerHist",
       [] { WriteText(HKEY_LOCAL_MACHINE, std::string(kAppList) + "\\History", "Hist0", "h"); },
       1,
       {{HKEY_CURRENT_USER, "Software\\Qozu\\qozRuvo\\AppList\\QOZ\\History", "Hist0", "h"},
        {HKEY_LOCAL_MACHINE, "Software\\Qozu\\qozRuvo\\AppList\\QOZ\\History", "Hist0", nullptr}}},
      {"/SetQov 10.1.1.1",
       [] { WriteText(HKEY_LOCAL_MACHINE, kQov, "Backup", "old"); },
       1,
       {{HKEY_LOCAL_MACHINE, kQov, "Primary", "10.1.1.1"},
        {HKEY_LOCAL_MACHINE, kQov, "Backup", ""}}},
      // Without a server only the usage is printed.
      {"/SetQov", nullptr, 1, {{HKEY_LOCAL_MACHINE, kQov, "Primary", nullptr}}},
      // A single piece fills only an empty "Primary"; "Backup" has no piece.
      {"/Commit a",
       [] { WriteText(HKEY_LOCAL_MACHINE, kQov, "Primary", "old"); },
       1,
       {{HKEY_LOCAL_MACHINE, kQov, "Primary", "old"},
        {HKEY_LOCAL_MACHINE, kQov, "Backup", nullptr}}},
      {"/Commit a,b,c,d",
       [] { WriteText(HKEY_LOCAL_MACHINE, kQov, "Attribute2", "kept"); },
       1,
       {{HKEY_LOCAL_MACHINE, kQov, "Primary", "a"},
        {HKEY_LOCAL_MACHINE, kQov, "Backup", "b"},
        {HKEY_LOCAL_MACHINE, kQov, "Attribute1", "c"},
        {HKEY_LOCAL_MACHINE, kQov, "Attribute2", "kept"}}},
      // The old key's subkeys move under the application key, and the old key goes.
      {"/Commit x",
       [] {
         WriteText(HKEY_LOCAL_MACHINE, kOldQocQov, "Primary", "q");
         WriteText(HKEY_LOCAL_MACHINE, std::string(kOldQoc) + "\\Extra", "E", "e");
       },
       1,
       {{HKEY_LOCAL_MACHINE, kQov, "Primary", "q"},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Qozu\\qozRuvo\\QOZ\\Extra", "E", "e"},
        {HKEY_LOCAL_MACHINE, kOldQocQov, "Primary", nullptr}}},
      {"/SetMultiQov 10.0.0.1,10.0.0.2,10.0.0.3?10.0.0.9:2",
       nullptr,
       1,
       {{HKEY_LOCAL_MACHINE, kQov, "PrimaryServerCnt", "2"},
        {HKEY_LOCAL_MACHINE, kQov, "Primary", "10.0.0.1"},
        {HKEY_LOCAL_MACHINE, kQov, "Primary1", "10.0.0.2"},
        {HKEY_LOCAL_MACHINE, kQov, "Attribute1", "10.0.0.3"},
        {HKEY_LOCAL_MACHINE, kQov, "Backup", "10.0.0.9"}}},
      {"/SetMultiQov a,b:5",
       nullptr,
       1,
       {{HKEY_LOCAL_MACHINE, kQov, "PrimaryServerCnt", "5"},
        {HKEY_LOCAL_MACHINE, kQov, "Primary", "a"},
        {HKEY_LOCAL_MACHINE, kQov, "Primary1", "b"},
        {HKEY_LOCAL_MACHINE, kQov, "Primary2", nullptr},
        {HKEY_LOCAL_MACHINE, kQov, "Backup", nullptr}}},
      // Without a colon the whole value is the count and there is no server.
      {"/SetMultiQov a,b",
       nullptr,
       1,
       {{HKEY_LOCAL_MACHINE, kQov, "PrimaryServerCnt", "a,b"},
        {HKEY_LOCAL_MACHINE, kQov, "Primary", nullptr}}},
      {"/SetEnableSelHost 3", nullptr, 1, {{HKEY_LOCAL_MACHINE, kQov, "EnableSelectHost", "3"}}},
      // Not a number: skipped with a log line, nothing written.
      {"/SetEnableSelHost 3x",
       nullptr,
       1,
       {{HKEY_LOCAL_MACHINE, kQov, "EnableSelectHost", nullptr}}},
      // The piece after a word is its value whatever it looks like: "-" here.
      {"/SetConnLimit - /SetTimeOut",
       nullptr,
       2,
       {{HKEY_CURRENT_USER, kInternet, "MaxConnectionsPer1_0Server", "12"},
        {HKEY_CURRENT_USER, kInternet, "MaxConnectionsPerServer", "12"},
        {HKEY_CURRENT_USER, kInternet, "KeepAliveTimeout", "120000"}}},
      {"/AddPrevVerToHist",
       [] {
         WriteText(HKEY_LOCAL_MACHINE, kAppList, "InstallDate", "20250101");
         WriteText(HKEY_LOCAL_MACHINE, kAppList, "Version", "0.9.0.1");
         WriteText(HKEY_LOCAL_MACHINE, kAppList, "Lang", "TW");
         WriteText(HKEY_LOCAL_MACHINE, std::string(kAppList) + "\\History", "Hist0", "older");
       },
       1,
       {{HKEY_LOCAL_MACHINE, "Software\\Qozu\\qozRuvo\\AppList\\QOZ\\History", "Hist1",
         "20250101,0.9.0.1,TW"}}},
      // The user has the record already: nothing is added.
      {"/AddPrevVerToHist",
       [] {
         WriteText(HKEY_LOCAL_MACHINE, kAppList, "InstallDate", "20250101");
         WriteText(HKEY_LOCAL_MACHINE, kAppList, "Version", "0.9.0.1");
         WriteText(HKEY_LOCAL_MACHINE, kAppList, "Lang", "TW");
         WriteText(HKEY_CURRENT_USER, kAppList, "Version", "1.0");
       },
       1,
       {{HKEY_LOCAL_MACHINE, "Software\\Qozu\\qozRuvo\\AppList\\QOZ\\History", "Hist0", nullptr}}},
      // A missing part writes nothing.
      {"/AddPrevVerToHist",
       [] { WriteText(HKEY_LOCAL_MACHINE, kAppList, "InstallDate", "20250101"); },
       1,
       {{HKEY_LOCAL_MACHINE, "Software\\Qozu\\qozRuvo\\AppList\\QOZ\\History", "Hist0", nullptr}}},
      // Each file's record (a file without one keeps the library's), then the library's own.
      {"/Install nowhere.dll", nullptr, 1, {{HKEY_CURRENT_USER, kAppList, "Name", "qozRuvo"}}},
      {"/Install ,", nullptr, 1, {{HKEY_CURRENT_USER, kAppList, "Name", nullptr}}},
      {"/Uninstall - /Rollback - /CopyDefFilesToUser - /CheckComponent",
       [] { WriteText(HKEY_LOCAL_MACHINE, kQov, "Primary", "p"); },
       4,
       {{HKEY_LOCAL_MACHINE, kQov, "Primary", "p"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ClearRegistry();
    if (c.prepare) c.prepare();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(c.args), c.ran);
    testing::internal::GetCapturedStdout();
    for (const RegValue& v : c.expected) {
      SCOPED_TRACE(std::string(v.path) + " " + v.name);
      bool found = false;
      const std::string value = ReadValue(v.root, v.path, v.name, &found);
      if (v.value) {
        EXPECT_TRUE(found);
        EXPECT_EQ(value, v.value);
      } else {
        EXPECT_FALSE(found) << value;
      }
    }
  }
  const std::string logs = ReadLogs();
  for (const char* line :
       {"--Qoc Cmd: Commit--", "--Qoc Cmd: SetMultiQov--", "Set Qov PrimaryServerCnt: 2",
        "Set Qov Server Backup: 10.0.0.9", "QOC registry copy/delete finish",
        "--Qoc Cmd: CopyReg--", "--Qoc Cmd: SetKeepAliveTimeout--", "--Qoc Cmd: Uninstall--",
        "Clean LM registry key: SOFTWARE\\Qozu\\qozRuvo", "skipped, not a number: 3x"})
    EXPECT_NE(logs.find(line), std::string::npos) << line;
}

TEST_F(AppMaintenance, ReportsGoToStandardOutput) {
  struct Case {
    const char* args;
    std::function<void()> prepare;
    const char* output;
  } cases[] = {
      {"/GetUser", nullptr, "UseID:\t\t\nUnDefined"},
      {"/GetUser", [] { WriteText(HKEY_LOCAL_MACHINE, kQov, "UserAuto", "lm"); }, "UseID:\t\t\nlm"},
      {"/GetUser",
       [] {
         WriteText(HKEY_LOCAL_MACHINE, kQov, "UserAuto", "lm");
         WriteText(HKEY_CURRENT_USER, kQov, "UserAuto", "cu");
       },
       "UseID:\t\t\ncu"},
      {"/GetQov", nullptr, "ServerIP:\t\t\nPrimary\t- UnDefined\nBackup\t- UnDefined"},
      {"/GetQov", [] { WriteText(HKEY_LOCAL_MACHINE, kQov, "Primary", "10.0.0.1"); },
       "ServerIP:\t\t\nPrimary\t- 10.0.0.1\nBackup\t- UnDefined"},
      {"/SetQov", nullptr, "* Error *\nUsage: qoc.exe /SetQov <QovIP> or /SetUser <UserID>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ClearRegistry();
    if (c.prepare) c.prepare();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(c.args), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
  }
}

TEST_F(AppMaintenance, ProgramPathGoesIntoAFixedField) {
  ClearRegistry();
  EXPECT_EQ(Run("/SetApPath"), 1);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, (std::string(kAppKey) + "\\Setting").c_str(), 0,
                         KEY_READ, &key),
            ERROR_SUCCESS);
  char data[300] = {};
  DWORD size = sizeof data, type = 0;
  ASSERT_EQ(RegQueryValueEx(key, "ApPath", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(std::string(data), GetModuleFolder() + "\\qozRuvo");
}

TEST_F(AppMaintenance, OldSymbolBoardsBecomeOneListFile) {
  const fs::path data = m_install / "user" / "data";
  const fs::path list = data / "OldRuvoList.xml";
  // Boards of 68-byte records, the code in the first 10 bytes padded with blanks or zeros, and
  // an incomplete record at the end that is not read.
  auto board = [](std::initializer_list<const char*> codes) {
    std::string bytes;
    for (const char* code : codes) {
      std::string field(code);
      field.resize(10, std::strlen(code) % 2 ? '\0' : ' ');
      bytes += field + std::string(58, 'z');
    }
    return bytes + "9999";
  };
  // The uninstall text is read into 128 bytes: the old program lives in a short folder of its
  // own, not under the test's scratch folder, whose path may be longer than that.
  std::string shortDir = (fs::temp_directory_path() / "qoold.XXXXXX").string();
  ASSERT_NE(::mkdtemp(shortDir.data()), nullptr);
  struct Remove {
    fs::path dir;
    ~Remove() { fs::remove_all(dir); }
  } removeOld{shortDir};
  const fs::path old = fs::path(shortDir) / "Quellora";
  ASSERT_LT((old.string() + "\\uninstall.exe").size(), 100u);
  auto oldProgram = [&] {
    WriteText(HKEY_LOCAL_MACHINE,
              "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quellora",
              "UninstallString", old.string() + "\\uninstall.exe  ");
    // Only the third board holds stock codes (AAPL is none); the first holds none at all.
    WriteFile(old / "cfg" / "Selfboard0.cfg", board({"ABC"}));
    WriteFile(old / "cfg" / "Selfboard2.cfg", board({"2330", "AAPL", "0050"}));
  };
  const std::string expected =
      app.GetRegionCaption() +
      "<WikonUserList>\n\t<List Index = '0' IDs = '2330.TW,0050.TW'>\n\t</List>\n</WikonUserList>";
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* contents;  // null: no file
  } cases[] = {
      {"the old program's boards", oldProgram, expected.c_str()},
      {"imported before",
       [&] {
         oldProgram();
         WriteFile(data / "Added_OldRuvoList.xml", "x");
       },
       nullptr},
      {"no old program", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRegistry();
    fs::remove_all(data);
    if (c.prepare) c.prepare();
    EXPECT_EQ(Run("/TransUserList"), 1);
    if (c.contents)
      EXPECT_EQ(ReadAll(list), c.contents);
    else
      EXPECT_FALSE(fs::exists(list));
  }
}

// The backup is the user's own private file, an element the XML library made: a value name or
// text cannot add markup, and a name that is no attribute name is left out.
TEST_F(AppMaintenance, LoginBackupHoldsEveryServerValue) {
  const fs::path file = fs::path(win::GetUserStateFolder()) / "Login.xml";
  fs::remove(file);
  ClearRegistry();
  EXPECT_EQ(Run("/BackUpLogin"), 1);
  EXPECT_FALSE(fs::exists(file)) << "no values, no file";

  const std::string qov = "SOFTWARE\\Qozu\\qozRuvo\\QOZ\\Qov";
  WriteText(HKEY_LOCAL_MACHINE, qov, "Attribute3", "a=b&c");
  ASSERT_TRUE(win::RegWriteDword(HKEY_LOCAL_MACHINE, qov, "EnableSelectHost", 2));
  // A quote or markup in a value would end the attribute: it is written as a reference.
  WriteText(HKEY_LOCAL_MACHINE, qov, "Primary", "it's<1>");
  WriteText(HKEY_LOCAL_MACHINE, qov, "x='1' Injected='2", "v");
  WriteText(HKEY_LOCAL_MACHINE, qov, "a/><Extra b", "v");
  EXPECT_EQ(Run("/BackUpLogin"), 1);
  EXPECT_FALSE(fs::exists(m_install / "Login.xml")) << "not in the installation's folder";
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string text = ReadAll(file);
  const std::string head = app.GetRegionCaption() + "<QovInfo ";
  EXPECT_EQ(text.compare(0, head.size(), head), 0) << text;
  EXPECT_NE(text.find("Attribute3='a:b_c'"), std::string::npos) << text;
  EXPECT_NE(text.find("EnableSelectHost='2'"), std::string::npos) << text;
  EXPECT_NE(text.find("Primary='it&apos;s&lt;1"), std::string::npos) << text;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str())) << text;
  const pugi::xml_node info = doc.document_element();
  EXPECT_STREQ(info.name(), "QovInfo");
  EXPECT_FALSE(info.first_child()) << text;
  EXPECT_FALSE(info.next_sibling()) << text;
  EXPECT_STREQ(info.attribute("Primary").value(), "it's<1>");
  std::vector<std::string> names;
  for (const pugi::xml_attribute a : info.attributes()) names.push_back(a.name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Attribute3", "EnableSelectHost", "Primary"}));
}

TEST_F(AppMaintenance, OutdatedCopiesOfSystemPagesAreReset) {
  const fs::path system = m_install / "System";
  const fs::path copies = m_install / "UserData" / "SysFile";
  qoRCSetPath((m_install / "UserData").string().c_str());
  qoRcSetSystemFolder(system.string().c_str(), TRUE);
  const struct {
    const char* name;
    const char* system;
    const char* user;  // null: no copy
    bool kept;
  } files[] = {
      {"Same", "<Page FileDate=\"20250101\"/>", "<Page FileDate=\"20250101\"/>", false},
      {"Older", "<Page FileDate=\"20250102\"/>", "<Page FileDate=\"20250101\"/>", false},
      {"Newer", "<Page FileDate=\"20250101\"/>", "<Page FileDate=\"20250301\"/>", true},
      {"NoDate", "<Page FileDate=\"20250101\"/>", "<Page/>", true},
      {"SystemUndated", "<Page/>", "<Page FileDate=\"1\"/>", true},
      {"Broken", "<Page FileDate=\"20250101\"/>", "<Page", true},
  };
  for (const auto& f : files) {
    WriteFile(system / "Page" / (std::string(f.name) + ".qop"), f.system);
    if (f.user) WriteFile(copies / f.name, f.user);
  }
  WriteFile(system / "Layout" / "Grid.qoa", "<Page FileDate=\"5\"/>");
  WriteFile(copies / "Layout" / "Grid.qoa", "<Page FileDate=\"4\"/>");
  EXPECT_EQ(Run("/UpdateSysPage"), 1);
  for (const auto& f : files) EXPECT_EQ(fs::exists(copies / f.name), f.kept) << f.name;
  EXPECT_FALSE(fs::exists(copies / "Layout" / "Grid.qoa"));
  qoRCSetPath("");
  qoRcSetSystemFolder("", TRUE);
}

TEST_F(AppMaintenance, LibraryCopiesNeverReplaceTheUsersFiles) {
  WriteFile(m_install / "qoRW.dll", "rw");
  WriteFile(m_install / "qoRWT.dll", "rwt");
  WriteFile(m_install / "User" / "qoSysTitle.dll", "mine");
  EXPECT_EQ(Run("/MoveRWDLLs"), 1);
  EXPECT_EQ(ReadAll(m_install / "User" / "qoSysFile.dll"), "rw");
  EXPECT_EQ(ReadAll(m_install / "User" / "qoSysTitle.dll"), "mine");
}

}  // namespace
