// Maintenance commands of the command line (installers, uninstallers and support scripts) and
// the component check. The command line is outside input: a value that cannot be used is
// skipped with a log line, and every command writes only the program's own registry keys (the
// hives of this user) and files of the installation folder.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <sstream>

#include <pugixml.hpp>

#include "qo/app/QocCmdLineInfo.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/RegTreeCopier.h"
#include "qo/session/ShellFileOp.h"
#include "qo/session/StringHelpers.h"
#include "qoRcFile/QoRcFile.h"
#include "qoUnData/Folders.h"
#include "qoUtil/XmlDoc.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Registry.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

constexpr char kQovSection[] = "Qov";
constexpr char kInternetSettings[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr char kOldProgramUninstall[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quellora";
// BackUpLogin reads the key of the build's company, whatever the version record says.
constexpr char kBuildCompanyKey[] = "Qozu";
constexpr DWORD kConnectionLimit = 12;
constexpr DWORD kKeepAliveTimeoutMs = 120000;
constexpr size_t kPathField = 260;      // a text and its terminating zero, in a fixed field
constexpr DWORD kMaxOldKeyName = 260;   // QOC subkey and value names, with the zero
constexpr DWORD kMaxOldKeyData = 512;   // QOC value data
constexpr DWORD kMaxLoginName = 1024;   // BackUpLogin value names
constexpr DWORD kMaxLoginData = 65535;  // BackUpLogin text data
constexpr size_t kBoardRecord = 68;     // one symbol of an old symbol board
constexpr size_t kBoardCode = 10;       // its code, at the start
constexpr int kBoardFiles = 6;
constexpr UINT kComponentMissingText = 38970;

// A new command needs three entries: a value here, a row in kMaintWords, without which its word is
// not found, and a case in the switch of RunMaintenanceCommands.
enum class CMaintCommand {
  kEmbedding,
  kInstall,
  kUninstall,
  kSetQov,
  kSetUser,
  kGetUser,
  kGetQov,
  kRollback,
  kCommit,
  kSetConnLimit,
  kSetEnableSelHost,
  kSetMultiQov,
  kCopyReg,
  kCopyVerHist,
  kAddPrevVerToHist,
  kSetTimeOut,
  kSetApPath,
  kUpdateSysPage,
  kTransUserList,
  kCheckComponent,
  kBackUpLogin,
  kMoveRWDLLs,
  kCopyDefFilesToUser,
};

struct CMaintWord {
  const char* word;
  CMaintCommand command;
};

constexpr CMaintWord kMaintWords[] = {
    {"Embedding", CMaintCommand::kEmbedding},
    {"Install", CMaintCommand::kInstall},
    {"Uninstall", CMaintCommand::kUninstall},
    {"SetQov", CMaintCommand::kSetQov},
    {"SetUser", CMaintCommand::kSetUser},
    {"GetUser", CMaintCommand::kGetUser},
    {"GetQov", CMaintCommand::kGetQov},
    {"Rollback", CMaintCommand::kRollback},
    {"Commit", CMaintCommand::kCommit},
    {"SetConnLimit", CMaintCommand::kSetConnLimit},
    {"SetEnableSelHost", CMaintCommand::kSetEnableSelHost},
    {"SetMultiQov", CMaintCommand::kSetMultiQov},
    {"CopyReg", CMaintCommand::kCopyReg},
    {"CopyVerHist", CMaintCommand::kCopyVerHist},
    {"AddPrevVerToHist", CMaintCommand::kAddPrevVerToHist},
    {"SetTimeOut", CMaintCommand::kSetTimeOut},
    {"SetApPath", CMaintCommand::kSetApPath},
    {"UpdateSysPage", CMaintCommand::kUpdateSysPage},
    {"TransUserList", CMaintCommand::kTransUserList},
    {"CheckComponent", CMaintCommand::kCheckComponent},
    {"BackUpLogin", CMaintCommand::kBackUpLogin},
    {"MoveRWDLLs", CMaintCommand::kMoveRWDLLs},
    {"CopyDefFilesToUser", CMaintCommand::kCopyDefFilesToUser},
};

// The whole word has to match, in either case. A bare value has an empty word and so finds
// nothing. The result points into the constant table and stays valid.
const CMaintWord* FindMaintWord(const std::string& word) {
  for (const CMaintWord& known : kMaintWords)
    if (win::EqualNoCase(word, known.word)) return &known;
  return nullptr;
}

// The format must be a text of this program with at most one %s. Command line text goes in as the
// value and is never used as the format.
void MaintLog(const char* format, const std::string& value = std::string()) {
  QoLog().Write(QOLOG_INFO, format, value.c_str());
}

// The registry names of the running program (empty without an application object).
struct CMaintKeys {
  std::string company, product, appId;
  // Software\<company>\<product>
  std::string Product() const { return "Software\\" + company + "\\" + product; }
  std::string AppKey() const { return Product() + "\\" + appId; }
  // For the section "Qov" this gives Software\<company>\<product>\<application id>\Qov, the key
  // that the server and user commands share.
  std::string Section(const char* section) const { return AppKey() + "\\" + section; }
};

CMaintKeys MaintKeys() {
  CMaintKeys keys;
  if (CqoApp* app = GetQoApp()) {
    keys.company = app->GetCompanyKey();
    keys.product = app->GetProductKey();
    keys.appId = app->GetAppId();
  }
  return keys;
}

// The registry key becomes <company>\<product>, the profile name the application id.
void SetRegistryKey() {
  if (CqoApp* app = GetQoApp()) app->SetProfileKey("");
}

// A value that cannot be read comes back as an empty text, so callers cannot tell it from a stored
// empty one. FillEmpty and the "UnDefined" outputs treat both alike.
std::string ReadText(HKEY root, const std::string& path, const std::string& name) {
  std::string value;
  win::RegReadString(root, path, name, value);
  // A text stored in a fixed field ends at its first zero.
  return value.substr(0, std::strlen(value.c_str()));
}

// A text value in a field of kPathField bytes: the text, its zero and zeros after it. FALSE
// (nothing written) when the text does not fit.
bool WriteTextField(HKEY root, const std::string& path, const std::string& name,
                    const std::string& text) {
  // At most 259 characters pass, which leaves room for at least one terminating zero in the 260
  // bytes.
  if (text.size() >= kPathField) return false;
  HKEY key = nullptr;
  // Creates the key when it is missing and opens it otherwise, so no command has to prepare it.
  if (RegCreateKeyEx(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                     nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  std::string field(kPathField, '\0');
  // As many characters are replaced as are put in, so the field keeps its 260 bytes and the rest
  // stays zero. ReadText cuts that rest off again.
  field.replace(0, text.size(), text);
  const bool ok =
      RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(field.data()),
                    static_cast<DWORD>(field.size())) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

// A whole decimal number ("12", "-3"); false for anything else.
bool ParseDecimal(const std::string& text, int& value) {
  // Spaces around the number are allowed, so " 12 " reads as 12. On failure value is left
  // untouched.
  const std::string trimmed = win::Trim(text);
  if (trimmed.empty()) return false;
  size_t i = trimmed[0] == '-' || trimmed[0] == '+' ? 1 : 0;
  // A sign alone is no number.
  if (i == trimmed.size()) return false;
  // The cast is needed because isdigit is undefined for a negative char.
  for (size_t j = i; j < trimmed.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(trimmed[j]))) return false;
  value = std::atoi(trimmed.c_str());
  return true;
}

// The characters that would end an attribute value or start markup in the files written here.
std::string EscapeAttr(const std::string& text) {
  std::string out;
  // Each character is looked at once, so the ampersand of an inserted entity is not escaped again.
  // '>' may stand in an attribute value and stays as it is.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string RegionCaption() {
  CqoApp* app = GetQoApp();
  return app ? app->GetRegionCaption() : std::string();
}

std::string ProgramFolder() { return GetModuleFolder(); }

// The paths are built with backslashes here and turned into the platform's form only at this
// point.
bool WriteFileText(const std::string& path, const std::string& text) {
  return win::WriteFileAtomic(win::NativePath(path), text);
}

// ---- The commands ----

void SetQov(const std::string& value) {
  if (value.empty()) {
    std::fputs("* Error *\nUsage: qoc.exe /SetQov <QovIP> or /SetUser <UserID>", stdout);
    std::fflush(stdout);
    return;
  }
  SetRegistryKey();
  const std::string section = MaintKeys().Section(kQovSection);
  win::RegWriteString(HKEY_LOCAL_MACHINE, section, "Primary", value);
  // The backup is emptied so that a server from an earlier setup does not stay beside the new
  // primary one. An empty text counts as not stored, so a later Commit can fill it.
  win::RegWriteString(HKEY_LOCAL_MACHINE, section, "Backup", "");
}

void SetUser(const std::string& value) {
  SetRegistryKey();
  const std::string section = MaintKeys().Section(kQovSection);
  // Written to both hives: GetUser reads the user's own value first and falls back to the
  // machine's. An empty value is accepted and is then reported as "UnDefined".
  win::RegWriteString(HKEY_LOCAL_MACHINE, section, "UserAuto", value);
  win::RegWriteString(HKEY_CURRENT_USER, section, "UserAuto", value);
}

void GetUser() {
  const std::string section = MaintKeys().Section(kQovSection);
  std::string user = ReadText(HKEY_CURRENT_USER, section, "UserAuto");
  if (user.empty()) user = ReadText(HKEY_LOCAL_MACHINE, section, "UserAuto");
  std::printf("UseID:\t\t\n%s", user.empty() ? "UnDefined" : user.c_str());
  std::fflush(stdout);
}

void GetQov() {
  const std::string section = MaintKeys().Section(kQovSection);
  const std::string primary = ReadText(HKEY_LOCAL_MACHINE, section, "Primary");
  const std::string backup = ReadText(HKEY_LOCAL_MACHINE, section, "Backup");
  std::printf("ServerIP:\t\t\nPrimary\t- %s\nBackup\t- %s",
              primary.empty() ? "UnDefined" : primary.c_str(),
              backup.empty() ? "UnDefined" : backup.c_str());
  std::fflush(stdout);
}

// Writes the value only where none is stored; TRUE when it wrote.
bool FillEmpty(const std::string& section, const std::string& name, const std::string& value) {
  // A stored value wins, which is why Commit can run over an existing setup without changing its
  // servers.
  if (!ReadText(HKEY_LOCAL_MACHINE, section, name).empty()) return false;
  return win::RegWriteString(HKEY_LOCAL_MACHINE, section, name, value);
}

void Commit(const std::string& value) {
  // The old key is moved before anything is filled, so a server carried over from it already
  // counts as stored and is kept.
  CQocMgr::MoveOldQocKey();
  SetRegistryKey();
  const std::string section = MaintKeys().Section(kQovSection);
  std::vector<std::string> pieces;
  SplitStringToArray(value, pieces, ',');
  // The place in the list decides the name: "a,b,c,d" gives Primary a, Backup b, Attribute1 c and
  // Attribute2 d. Only those not yet stored are written and logged.
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (k == 0) {
      if (FillEmpty(section, "Primary", pieces[k]))
        MaintLog("Set Qov Server Primary: %s", pieces[k]);
    } else if (k == 1) {
      if (FillEmpty(section, "Backup", pieces[k])) MaintLog("Set Qov Server Backup: %s", pieces[k]);
    } else {
      const std::string name = "Attribute" + std::to_string(k - 1);
      if (FillEmpty(section, name, pieces[k]))
        QoLog().Write(QOLOG_INFO, "Set %s: %s", name.c_str(), pieces[k].c_str());
    }
  }
}

// These are WinINet's settings for the user, so they also reach other programs of that user that
// rely on WinINet.
void SetInternetNumber(const char* name, DWORD value) {
  win::RegWriteDword(HKEY_CURRENT_USER, kInternetSettings, name, value);
}

void SetEnableSelHost(const std::string& value) {
  if (value.empty()) return;
  int number = 0;
  // Checked before the write, so a mistyped value leaves the stored setting as it was.
  if (!ParseDecimal(value, number)) {
    MaintLog("--Qoc Cmd: SetEnableSelHost-- skipped, not a number: %s", value);
    return;
  }
  SetRegistryKey();
  win::RegWriteDword(HKEY_LOCAL_MACHINE, MaintKeys().Section(kQovSection), "EnableSelectHost",
                     static_cast<DWORD>(number));
}

void SetMultiQov(const std::string& value) {
  // The old key is moved even when the command has no value.
  CQocMgr::MoveOldQocKey();
  SetRegistryKey();
  if (value.empty()) return;
  const std::string section = MaintKeys().Section(kQovSection);
  // The form is <servers>?<backup>:<count>. From "a,b,c?d:2" the count is 2, the list a,b,c and
  // the backup d, which gives Primary a, Primary1 b, Attribute1 c and Backup d. Without a colon
  // the whole value is the count and no server is written.
  const size_t colon = value.find(':');
  const std::string count = colon == std::string::npos ? value : value.substr(colon + 1);
  const std::string servers = colon == std::string::npos ? std::string() : value.substr(0, colon);
  win::RegWriteString(HKEY_LOCAL_MACHINE, section, "PrimaryServerCnt", count);
  MaintLog("Set Qov PrimaryServerCnt: %s\n", count);
  const size_t question = servers.find('?');
  // Without a question mark the position is npos, and substr then takes the whole text.
  const std::string list = servers.substr(0, question);
  const std::string backup =
      question == std::string::npos ? std::string() : servers.substr(question + 1);
  std::vector<std::string> pieces;
  SplitStringToArray(list, pieces, ',');
  // atoi gives 0 for a text that is no number and max lifts a negative count to 0. Either way
  // every server in the list then becomes a primary one.
  size_t primaries = static_cast<size_t>(std::max(0, std::atoi(count.c_str())));
  if (primaries == 0) primaries = pieces.size();
  // Both limits are needed: a count of 5 with two servers must stop after the second.
  for (size_t i = 0; i < primaries && i < pieces.size(); ++i) {
    win::RegWriteString(HKEY_LOCAL_MACHINE, section,
                        i == 0 ? std::string("Primary") : "Primary" + std::to_string(i), pieces[i]);
    MaintLog("Set Qov Server Primary: %s\n", pieces[i]);
  }
  // What follows the primaries is an attribute. Unlike the primaries, which are overwritten,
  // attributes are written only where none is stored.
  for (size_t k = primaries; k < pieces.size(); ++k) {
    const std::string name = "Attribute" + std::to_string(k - 1);
    if (FillEmpty(section, name, pieces[k]))
      QoLog().Write(QOLOG_INFO, "Set %s: %s", name.c_str(), pieces[k].c_str());
  }
  // Without a backup in the value the stored one stays; it is not emptied as in SetQov.
  if (!backup.empty()) {
    win::RegWriteString(HKEY_LOCAL_MACHINE, section, "Backup", backup);
    MaintLog("Set Qov Server Backup: %s\n", backup);
  }
}

void MoveToUser(const std::string& path) {
  CRegTreeCopier copier;
  copier.Set(HKEY_LOCAL_MACHINE, path, HKEY_CURRENT_USER, path, "");
  copier.Run(TRUE);
}

BOOL AddPrevVerToHist() {
  const CMaintKeys keys = MaintKeys();
  const std::string entry = keys.Product() + "\\AppList\\" + keys.appId;
  std::string joined;
  // All three values are needed. If one is missing or too long nothing is recorded; otherwise they
  // are joined in this order, as "<date>,<version>,<language>".
  for (const char* name : {"InstallDate", "Version", "Lang"}) {
    const std::string text = ReadText(HKEY_LOCAL_MACHINE, entry, name);
    if (text.empty() || text.size() >= kPathField) return FALSE;
    joined += (joined.empty() ? "" : ",") + text;
  }
  HKEY existing = nullptr;
  // An entry for this application in the user's hive ends the command: the history is extended
  // only for a user who has none. The handle is opened just for this test and closed at once.
  if (RegOpenKeyEx(HKEY_CURRENT_USER, entry.c_str(), 0, KEY_READ, &existing) == ERROR_SUCCESS) {
    RegCloseKey(existing);
    return FALSE;
  }
  const std::string history = entry + "\\History";
  // The number of values already stored is the next free number, as long as they are named without
  // gaps: with Hist0 and Hist1 present the new one is Hist2. A missing key leaves the count at 0
  // and starts with Hist0.
  DWORD values = 0;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, history.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                    nullptr, nullptr, nullptr);
    RegCloseKey(key);
  }
  // Each piece fitted a field alone, but the joined text may still be too long; then nothing is
  // written and the result is FALSE.
  return WriteTextField(HKEY_LOCAL_MACHINE, history, "Hist" + std::to_string(values), joined)
             ? TRUE
             : FALSE;
}

void SetApPath() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return;
  CqoApp* app = GetQoApp();
  const std::string path = folder + "\\" + (app ? app->GetExecutableText() : std::string());
  if (!WriteTextField(HKEY_CURRENT_USER, MaintKeys().Section("Setting"), "ApPath", path))
    MaintLog("--Qoc Cmd: SetApPath-- the program path does not fit: %s", path);
}

// The integer "FileDate" of the "/Page" node; false when the text does not parse or has none.
bool ReadPageFileDate(const std::string& bytes, int& date) {
  CXmlDoc doc;
  // Text that is not XML and a root other than "Page" both give false, and UpdateSysPage then
  // leaves that file alone.
  if (!doc.LoadStringA(bytes)) return false;
  pugi::xml_node page = doc.GetDocument().select_node("/Page").node();
  return page && CXmlUtil::GetAttr(page, "FileDate", date);
}

// Compares the date of each system page with that of the user's copy and resets the copy when the
// system page is at least as new. Files that do not load, or lack a date on either side, are
// passed over.
void UpdateSysPage() {
  std::vector<int> ids;
  qoRcGetRWFileArr(ids);
  for (int id : ids) {
    std::string system, user;
    int systemDate = 0, userDate = 0;
    // A date of 0 or below does not count as a date for the system page.
    if (!qoRcLoadSysFile(id, system) || !ReadPageFileDate(system, systemDate) || systemDate <= 0)
      continue;
    const std::string name = qoRcMapIDToFileName(id);
    if (name.empty() || !qoRcLoadRWFile(name.c_str(), user) || !ReadPageFileDate(user, userDate))
      continue;
    // Equal dates reset the copy too, so running the command again repeats the reset.
    if (systemDate >= userDate) qoRcDoResetSysFileByName(name.c_str());
  }
}

void TransUserList() {
  std::string uninstall;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kOldProgramUninstall, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  char buffer[128] = {};
  // The last byte stays out of reach of the registry call and remains zero. A longer text makes
  // the call fail, and the uninstall text stays empty.
  DWORD size = sizeof buffer - 1;
  DWORD type = 0;
  if (RegQueryValueEx(key, "UninstallString", nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                      &size) == ERROR_SUCCESS &&
      type == REG_SZ)
    uninstall = win::TrimRight(std::string(buffer, strnlen(buffer, sizeof buffer)));
  RegCloseKey(key);
  const size_t at = uninstall.find("\\uninstall.exe");
  const std::string oldFolder =
      at == std::string::npos ? std::string() : uninstall.substr(0, at + 1);

  const std::string dataFolder = ProgramFolder() + "\\user\\data\\";
  // The presence of this file ends the command before a list is written.
  if (PathFileExists((dataFolder + "Added_OldRuvoList.xml").c_str())) return;

  std::string collected;
  for (int n = 0; n < kBoardFiles; ++n) {
    std::string bytes;
    const std::string path = oldFolder + "cfg\\Selfboard" + std::to_string(n) + ".cfg";
    // A missing or empty board adds nothing, not even a separator. The index written below
    // therefore counts the boards that were read and may differ from the file's number.
    if (!win::ReadFileBytes(win::NativePath(path), bytes) || bytes.empty()) continue;
    // Only whole records are read: a file of 150 bytes gives those at 0 and 68, and the last 14
    // bytes are ignored.
    for (size_t at = 0; at + kBoardRecord <= bytes.size(); at += kBoardRecord) {
      // A code may fill all 10 bytes without a zero, so strnlen limits the length; padding after a
      // shorter code is trimmed.
      const std::string code =
          win::TrimRight(std::string(bytes.data() + at, strnlen(bytes.data() + at, kBoardCode)));
      // Only codes that start with a digit are taken: "2330" is added as "2330.TW,".
      if (!code.empty() && std::isdigit(static_cast<unsigned char>(code[0])))
        collected += code + ".TW,";
    }
    collected += '|';
  }
  std::vector<std::string> groups;
  SplitStringToArray(collected, groups, '|');
  std::string text = RegionCaption() + "<WikonUserList>\n";
  char line[64];
  for (size_t i = 0; i < groups.size(); ++i) {
    // Each code was added with a comma after it, so the last one has to be taken off.
    std::string ids = groups[i];
    while (!ids.empty() && ids.back() == ',') ids.pop_back();
    // The fixed buffer holds only the short start of the line with its index. The codes can be of
    // any length and are added to the string instead.
    std::snprintf(line, sizeof line, "\t<List Index = '%d' IDs = '", static_cast<int>(i));
    text += line + EscapeAttr(ids) + "'>\n\t</List>\n";
  }
  text += "</WikonUserList>";
  // The folder may not exist yet, and the write needs it.
  gfnBuildFolders(dataFolder.c_str());
  if (!WriteFileText(dataFolder + "OldRuvoList.xml", text))
    MaintLog("--Qoc Cmd: TransUserList-- cannot write %s", dataFolder + "OldRuvoList.xml");
}

// A registry value name as an attribute name: anything else would change the element.
bool IsXmlName(const std::string& name) {
  if (name.empty()) return false;
  // Made unsigned because the character tests are undefined for negative values. The rule is
  // narrower than XML's own: a name with a colon or a letter outside ASCII may be refused.
  const unsigned char first = static_cast<unsigned char>(name[0]);
  if (!std::isalpha(first) && first != '_') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u == '_' || u == '-' || u == '.';
  });
}

// The backup goes to the user's own folder, private: the installation's folder may be shared,
// and the values name the user's servers. The element is made by the XML library, so a value
// cannot add markup of its own.
void BackUpLogin() {
  const CMaintKeys keys = MaintKeys();
  // Only the company is fixed; the product and the application id are those of the running
  // program.
  const std::string path = std::string("SOFTWARE\\") + kBuildCompanyKey + "\\" + keys.product +
                           "\\" + keys.appId + "\\" + kQovSection;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return;
  pugi::xml_document doc;
  pugi::xml_node info = doc.append_child("QovInfo");
  int written = 0;
  for (DWORD i = 0;; ++i) {
    char name[kMaxLoginName] = {};
    // Both lengths are set anew on each pass because the call replaces them with the lengths it
    // found. Left as they were, a short value would make the next longer one fail.
    DWORD nameLen = sizeof name;
    // One byte more than the call may fill, so a zero always follows the data.
    std::vector<BYTE> data(kMaxLoginData + 1);
    DWORD dataLen = kMaxLoginData;
    DWORD type = 0;
    const LSTATUS status =
        RegEnumValue(key, i, name, &nameLen, nullptr, &type, data.data(), &dataLen);
    if (status == ERROR_NO_MORE_ITEMS) break;
    // A value that does not read (too long) is skipped; the walk goes on.
    if (status != ERROR_SUCCESS) continue;
    const std::string valueName(name, nameLen);
    // Texts and complete 32-bit numbers are kept; other types are left out without a log line.
    if (type != REG_SZ && !(type == REG_DWORD && dataLen >= sizeof(DWORD))) continue;
    if (!IsXmlName(valueName) || info.attribute(valueName.c_str())) {
      MaintLog("--Qoc Cmd: BackUpLogin-- a value whose name is no attribute name is left out");
      continue;
    }
    if (type == REG_SZ) {
      std::string text(reinterpret_cast<const char*>(data.data()),
                       strnlen(reinterpret_cast<const char*>(data.data()), dataLen));
      // In values with "Attribute" in their name two signs are exchanged: "a=1&b=2" is stored as
      // "a:1_b:2". Other texts go in unchanged, and the XML library escapes them.
      if (valueName.find("Attribute") != std::string::npos) {
        for (char& c : text) {
          if (c == '=') c = ':';
          if (c == '&') c = '_';
        }
      }
      info.append_attribute(valueName.c_str()) = text.c_str();
    } else {
      DWORD number = 0;
      // Copied byte by byte, since the buffer is not promised to be aligned for a DWORD.
      std::memcpy(&number, data.data(), sizeof number);
      // Written as a signed number, so 0xFFFFFFFF appears as -1.
      info.append_attribute(valueName.c_str()) = static_cast<int>(number);
    }
    ++written;
  }
  RegCloseKey(key);
  // With nothing to save, an earlier backup file stays as it is.
  if (written == 0) return;
  std::ostringstream element;
  // Raw output puts the element on one line. The declaration is left out, because the region
  // caption is written in front of the element instead.
  doc.save(element, "",
           pugi::format_raw | pugi::format_no_declaration | pugi::format_attribute_single_quote);
  const std::string folder = win::GetUserStateFolder();
  const std::string file = folder + "/Login.xml";
  // The three steps run in order and stop at the first failure, so the mode is set only on a file
  // that was written. Each failure leads to the same log line.
  if (!win::CreateDirectories(folder) ||
      !win::WriteFileAtomic(file, RegionCaption() + element.str(), 0600) ||
      ::chmod(file.c_str(), 0600) != 0)
    MaintLog("--Qoc Cmd: BackUpLogin-- cannot write %s", file);
}

// Puts a copy of each library into the user's folder under its other name. The source stays where
// it is.
void MoveRWDLLs() {
  const std::string folder = ProgramFolder();
  const std::string userFolder = folder + "\\User";
  const struct {
    const char* from;
    const char* to;
  } copies[] = {{"\\qoRW.dll", "\\qoSysFile.dll"}, {"\\qoRWT.dll", "\\qoSysTitle.dll"}};
  for (const auto& copy : copies) {
    const std::string target = userFolder + copy.to;
    const std::string source = folder + copy.from;
    // A target that exists is never replaced, so the command can be repeated without losing what
    // the user's copy has gathered.
    if (PathFileExists(target.c_str()) || !PathFileExists(source.c_str())) continue;
    gfnBuildFolders((userFolder + "\\").c_str());
    ShellFileOperation(source.c_str(), target.c_str(), QO_FO_COPY);
  }
}

}  // namespace

void CQocMgr::MoveOldQocKey() {
  // Without the application object the company and product names would be empty, and the path
  // would point at another key.
  if (!GetQoApp()) return;
  const CMaintKeys keys = MaintKeys();
  const std::string source = "SOFTWARE\\" + keys.company + "\\" + keys.product + "\\QOC";
  HKEY src = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, source.c_str(), 0, KEY_READ, &src) != ERROR_SUCCESS) return;
  DWORD subKeys = 0;
  RegQueryInfoKey(src, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr);
  // Only subkeys are moved, so an old key without any is left alone, along with values directly
  // under it.
  if (subKeys == 0) {
    RegCloseKey(src);
    return;
  }
  const std::string destination =
      "SOFTWARE\\" + keys.company + "\\" + keys.product + "\\" + keys.appId;
  // The walk goes by index, which works because nothing is removed from the old key while it runs.
  // A subkey that cannot be read or created is passed over.
  for (DWORD i = 0; i < subKeys; ++i) {
    char subName[kMaxOldKeyName] = {};
    DWORD subLen = sizeof subName;
    if (RegEnumKeyEx(src, i, subName, &subLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      continue;
    HKEY from = nullptr, to = nullptr;
    if (RegOpenKeyEx(src, subName, 0, KEY_READ, &from) != ERROR_SUCCESS) continue;
    // An existing target key is opened and its other values stay; a value of the same name takes
    // the old key's data.
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, (destination + "\\" + subName).c_str(), 0, nullptr,
                       REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &to,
                       nullptr) != ERROR_SUCCESS) {
      RegCloseKey(from);
      continue;
    }
    DWORD values = 0;
    RegQueryInfoKey(from, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                    nullptr, nullptr, nullptr);
    for (DWORD v = 0; v < values; ++v) {
      char name[kMaxOldKeyName] = {};
      // The lengths are declared inside the loop so that each call starts with the full buffer
      // sizes.
      DWORD nameLen = sizeof name;
      BYTE data[kMaxOldKeyData] = {};
      DWORD dataLen = sizeof data;
      DWORD type = 0;
      // A name or data too long for its buffer makes the read fail, and that value is not copied.
      // The type is passed on as it was read.
      if (RegEnumValue(from, v, name, &nameLen, nullptr, &type, data, &dataLen) == ERROR_SUCCESS)
        RegSetValueEx(to, name, 0, type, data, dataLen);
    }
    RegCloseKey(to);
    RegCloseKey(from);
  }
  RegCloseKey(src);
  RegDeleteKey(HKEY_LOCAL_MACHINE, source.c_str());
  QoLog().Write(QOLOG_INFO, "QOC registry copy/delete finish\n");
}

// Runs the commands in the order of the command line and returns how many words were recognised. A
// recognised word counts even if its command was skipped or failed; 0 means there was none.
int CQocMgr::RunMaintenanceCommands() {
  CQocCmdLineInfo cmdLine;
  std::string word, value;
  int ran = 0;
  CqoApp* app = GetQoApp();
  // Each word takes the piece after it as its value, even if the command needs none. "/GetUser
  // /GetQov" therefore runs GetUser only.
  for (BOOL more = cmdLine.GetFirstPair(word, value); more;
       more = cmdLine.GetNextPair(word, value)) {
    const CMaintWord* known = FindMaintWord(word);
    // "Embedding" and every other word start the program normally.
    if (!known || known->command == CMaintCommand::kEmbedding) continue;
    ++ran;
    // Read again for each command, so a change that an earlier one made to the registry names is
    // seen.
    const CMaintKeys keys = MaintKeys();
    switch (known->command) {
      case CMaintCommand::kInstall: {
        MaintLog("--Qoc Cmd: Install-- %s", value);
        std::vector<std::string> paths;
        SplitStringToArray(value, paths, ',');
        for (const std::string& path : paths) {
          MaintLog("Make application registry information %s", path);
          // Without the application object the path is logged and nothing is registered.
          if (!app) continue;
          app->ReadVersionInfo(path);
          app->RegisterInstallation();
          // After the given path the information is read once more with an empty path and
          // registered too, so the application object does not keep the record of the listed path.
          app->ReadVersionInfo("");
          app->RegisterInstallation();
        }
        break;
      }
      case CMaintCommand::kUninstall:
        MaintLog("--Qoc Cmd: Uninstall--");
        // Only logs the key; the registry is not changed.
        MaintLog("Clean LM registry key: %s", "SOFTWARE\\" + keys.company + "\\" + keys.product);
        break;
      case CMaintCommand::kSetQov:
        SetQov(value);
        break;
      case CMaintCommand::kSetUser:
        SetUser(value);
        break;
      case CMaintCommand::kGetUser:
        GetUser();
        break;
      case CMaintCommand::kGetQov:
        GetQov();
        break;
      case CMaintCommand::kRollback:
        MaintLog("--Qoc Cmd: Rollback--");
        break;
      case CMaintCommand::kCommit:
        MaintLog("--Qoc Cmd: Commit--");
        Commit(value);
        break;
      case CMaintCommand::kSetConnLimit:
        MaintLog("--Qoc Cmd: SetConnLimit--");
        // WinINet keeps separate limits for HTTP 1.0 servers and for newer ones, so both are set
        // to 12.
        SetInternetNumber("MaxConnectionsPer1_0Server", kConnectionLimit);
        SetInternetNumber("MaxConnectionsPerServer", kConnectionLimit);
        break;
      case CMaintCommand::kSetEnableSelHost:
        MaintLog("--Qoc Cmd: SetEnableSelHost--");
        SetEnableSelHost(value);
        break;
      case CMaintCommand::kSetMultiQov:
        MaintLog("--Qoc Cmd: SetMultiQov--");
        SetMultiQov(value);
        break;
      case CMaintCommand::kCopyReg:
        MaintLog("--Qoc Cmd: CopyReg--");
        // Uses the same path in both hives, from the machine's to the user's.
        MoveToUser(keys.Section("Settings"));
        break;
      case CMaintCommand::kCopyVerHist:
        MaintLog("--Qoc Cmd: CopyVerHist--");
        MoveToUser(keys.Product() + "\\AppList\\" + keys.appId + "\\History");
        break;
      case CMaintCommand::kAddPrevVerToHist:
        MaintLog("--Qoc Cmd: AddPrevVerToHist --");
        AddPrevVerToHist();
        break;
      case CMaintCommand::kSetTimeOut:
        MaintLog("--Qoc Cmd: SetKeepAliveTimeout--");
        SetInternetNumber("KeepAliveTimeout", kKeepAliveTimeoutMs);
        break;
      case CMaintCommand::kSetApPath:
        MaintLog("--Qoc Cmd: SetApPath--");
        SetApPath();
        break;
      case CMaintCommand::kUpdateSysPage:
        MaintLog("--Qoc Cmd: UpdateSysPage--");
        UpdateSysPage();
        break;
      case CMaintCommand::kTransUserList:
        MaintLog("--Qoc Cmd: TransUserList--");
        TransUserList();
        break;
      case CMaintCommand::kCheckComponent:
        MaintLog("--Qoc Cmd: CheckComponent--");
        CheckComponent();
        break;
      case CMaintCommand::kBackUpLogin:
        MaintLog("--Qoc Cmd: BackUpLogin--");
        BackUpLogin();
        break;
      case CMaintCommand::kMoveRWDLLs:
        MaintLog("Qoc Cmd: MoveRWDLLsToUserFolder");
        MoveRWDLLs();
        break;
      // Both do no work here. The copy command has still been counted, while "Embedding" was
      // already passed over above and stands here only to complete the switch.
      case CMaintCommand::kCopyDefFilesToUser:
      case CMaintCommand::kEmbedding:
        break;
    }
  }
  return ran;
}

// The XML parser the program reads its files with (pugixml) is linked into the program itself,
// so the component the original checks for is always there.
int CQocMgr::CheckComponent() { return 1; }
