/*
 * Loads the installed programs from the registry into a table ordered by command id, then matches
 * the files of the download folder to them by program name. Load has to run before ScanDownloads,
 * since a partial file without a matching entry is deleted. The scan leaves its result in each
 * entry's update record and download state, which PendingInstaller and ClearDownload then act on.
 * Partial files are recognised by a fixed-size binary record at their start, complete installers
 * by their file name alone.
 */
#include "qo/session/InstalledProgram.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qoCommon/QoCommon.h"
#include "win/MessageBox.h"
#include "win/Path.h"
#include "win/Registry.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/Time.h"

namespace {

constexpr size_t kProgramValueSize = 256;
constexpr const char kPartialExtension[] = ".zk!";
constexpr const char kDefaultInstallerName[] = "DoDorav.exe";

// Offsets of the 572-byte record.
constexpr size_t kRecReceived = 0;
constexpr size_t kRecTotal = 4;
constexpr size_t kRecTime = 8;
constexpr size_t kRecProduct = 24;
constexpr size_t kRecVersion = 32;
constexpr size_t kRecNote = 40;
constexpr size_t kRecPath = 48;
constexpr size_t kRecSignature = 560;
// The layout has no gap at its end: the path fills bytes 48 to 559, the signature 560 to 567 and
// this field 568 to 571, which gives the 572 of kFileSize. Moving a field makes existing partial
// files unreadable.
constexpr size_t kRecState = 568;

// A field filled to its last byte has no terminating zero, so the length is bounded by the field
// size. The caller must have checked that the buffer reaches at + size.
std::string BytesFieldText(const std::string& bytes, size_t at, size_t size) {
  const char* p = bytes.data() + at;
  return std::string(p, strnlen(p, size));
}

// The zero itself is not written here; it is there because ToFileBytes starts from a zero-filled
// buffer. In an 8-byte field "1.23.456" is stored as "1.23.45".
void PutRecordText(std::string& bytes, size_t at, size_t size, const std::string& text) {
  // Cut to the field, its last byte the terminating zero.
  std::memcpy(&bytes[at], text.data(), std::min(text.size(), size - 1));
}

// One byte of the buffer is held back, so a value stored without its zero can still be terminated.
// A failed query and a value of a type other than REG_SZ both give an empty text, so callers
// cannot tell them from an empty value.
std::string ReadProgramValue(HKEY key, const char* name) {
  char buffer[kProgramValueSize] = {};
  DWORD size = sizeof buffer - 1;
  DWORD type = 0;
  if (::RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return std::string();
  buffer[std::min<DWORD>(size, sizeof buffer - 1)] = '\0';
  return buffer;
}

// Asks for no data, only whether the value exists. Load needs this to tell an empty "Name", which
// is kept, from a missing one, which is replaced by the executable.
bool HasProgramValue(HKEY key, const char* name) {
  DWORD type = 0;
  DWORD size = 0;
  return ::RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

// The last part of a download address (after its last slash or backslash).
std::string AddressFileName(const std::string& address) {
  const size_t slash = address.find_last_of("/\\");
  return slash == std::string::npos ? std::string(kDefaultInstallerName)
                                    : address.substr(slash + 1);
}

// Accepts regular files only. On failure both outputs keep what the caller put there, which is why
// the callers start them at 0.
bool FileSize(const std::string& path, long long& size, std::time_t& modified) {
  struct stat st {};
  if (::stat(win::NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = st.st_size;
  modified = st.st_mtime;
  return true;
}

void RemoveDownloadFile(const std::string& path) {
  if (!path.empty()) ::unlink(win::NativePath(path).c_str());
}

}  // namespace

// ---- The download record ----

BOOL CUpdateRecord::FromFileBytes(const std::string& bytes, CUpdateRecord& out) {
  if (bytes.size() < kFileSize) return FALSE;
  // Both checks come before the reset, so a refused buffer leaves the caller's record as it was.
  if (std::memcmp(bytes.data() + kRecSignature, kSignature, sizeof kSignature) != 0) return FALSE;
  out.Reset();
  // The numbers are copied as raw bytes in the machine's own byte order; ToFileBytes writes them
  // the same way, so the two must change together.
  std::memcpy(&out.nReceived, bytes.data() + kRecReceived, 4);
  std::memcpy(&out.nTotal, bytes.data() + kRecTotal, 4);
  out.strTime = BytesFieldText(bytes, kRecTime, 16);
  out.strProduct = BytesFieldText(bytes, kRecProduct, 8);
  out.strVersion = BytesFieldText(bytes, kRecVersion, 8);
  out.strNote = BytesFieldText(bytes, kRecNote, 8);
  out.strPath = BytesFieldText(bytes, kRecPath, 512);
  std::memcpy(&out.nState, bytes.data() + kRecState, 4);
  return TRUE;
}

std::string CUpdateRecord::ToFileBytes() const {
  std::string bytes(kFileSize, '\0');
  std::memcpy(&bytes[kRecReceived], &nReceived, 4);
  std::memcpy(&bytes[kRecTotal], &nTotal, 4);
  PutRecordText(bytes, kRecTime, 16, strTime);
  PutRecordText(bytes, kRecProduct, 8, strProduct);
  PutRecordText(bytes, kRecVersion, 8, strVersion);
  PutRecordText(bytes, kRecNote, 8, strNote);
  PutRecordText(bytes, kRecPath, 512, strPath);
  std::memcpy(&bytes[kRecSignature], kSignature, sizeof kSignature);
  std::memcpy(&bytes[kRecState], &nState, 4);
  return bytes;
}

// ---- One program ----

int CInstalledProgram::Launch(const std::string& arguments) {
  // Without an executable there is nothing to start, so the user is told the program's name and
  // command id. An overlong name is cut to the 512-byte text.
  if (m_strExecutable.empty()) {
    char text[512];
    std::snprintf(text, sizeof text, "Error Command %s(%d)!", m_strName.c_str(), m_nCommandId);
    qoShowMessageStr(nullptr, text, MB_OK | MB_ICONSTOP);
    return 0;
  }
  CAppHost* app = GetAppHost();
  const std::string appId = app ? app->GetAppId() : std::string();
  const int result = QOVWinExec(appId.c_str(), m_strExecutable.c_str(), arguments.c_str());
  if (!result)
    QoLog().Write(QOLOG_INFO, "CInstalledProgram::Launch: %s is not available on this system",
                  m_strName.c_str());
  return result;
}

int CInstalledProgram::ShowHelp(const std::string&) {
  QoLog().Write(QOLOG_INFO, "CInstalledProgram::ShowHelp: the help viewer of %s is not available",
                m_strName.c_str());
  return 0;
}

// The file is removed before the reset because its path is taken from the record. In state 0 no
// file is touched, but the record is still cleared.
void CInstalledProgram::ClearDownload() {
  if (m_nDownloadState == 2)
    RemoveDownloadFile(m_update.strPath);
  else if (m_nDownloadState == 1)
    RemoveDownloadFile(m_update.strPath + kPartialExtension);
  m_update.Reset();
  m_nDownloadState = 0;
}

// Fills only the texts. Time, sizes and both state fields stay as they were, so ScanDownloads sets
// them itself after this call.
void CInstalledProgram::SetDownload(const std::string& version, const std::string& note,
                                    const std::string& path) {
  m_update.strProduct = m_strName;
  m_update.strVersion = version;
  m_update.strNote = note;
  m_update.strPath = path;
}

// ---- The table ----

BOOL CInstalledProgramTable::Add(UINT nCommandId, std::unique_ptr<CInstalledProgram> pEntry) {
  if (!pEntry || m_entries.count(nCommandId)) return FALSE;
  // The id is stamped before the entry moves into the map, which keeps the map key and the entry's
  // own id equal.
  pEntry->m_nCommandId = static_cast<int>(nCommandId);
  m_entries.emplace(nCommandId, std::move(pEntry));
  return TRUE;
}

BOOL CInstalledProgramTable::Remove(UINT nCommandId) { return m_entries.erase(nCommandId) > 0; }

CInstalledProgram* CInstalledProgramTable::Find(UINT nCommandId) const {
  auto it = m_entries.find(nCommandId);
  return it == m_entries.end() ? nullptr : it->second.get();
}

CInstalledProgram* CInstalledProgramTable::FindByName(const std::string& name) const {
  for (const auto& [id, entry] : m_entries)
    if (entry->m_strName == name) return entry.get();
  return nullptr;
}

// The pointers are borrowed: the table still owns the entries, and a pointer is dead once its
// entry is removed.
std::vector<CInstalledProgram*> CInstalledProgramTable::GetEntries() const {
  std::vector<CInstalledProgram*> entries;
  for (const auto& [id, entry] : m_entries) entries.push_back(entry.get());
  return entries;
}

std::string CInstalledProgramTable::MakeKeyPath(const std::string& registryKey,
                                                const std::string& profile) {
  return "Software\\" + registryKey + "\\" + profile + "\\AppList";
}

// A sub-key that cannot be opened or has no usable executable is passed over and does not make the
// load fail. TRUE therefore means only that the list key was opened, even if no program was added.
BOOL CInstalledProgramTable::Load(BOOL bLocalMachine, const std::string& keyPath) {
  HKEY root = bLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  HKEY list = nullptr;
  if (::RegOpenKeyEx(root, keyPath.c_str(), 0, KEY_READ, &list) != ERROR_SUCCESS) return FALSE;
  for (DWORD index = 0;; ++index) {
    char name[kProgramValueSize + 1] = {};
    DWORD nameSize = kProgramValueSize;
    if (::RegEnumKeyEx(list, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    HKEY program = nullptr;
    if (::RegOpenKeyEx(list, name, 0, KEY_READ, &program) != ERROR_SUCCESS) continue;
    const std::string executable = ReadProgramValue(program, "Executable");
    // The length test refuses an empty value and a bare ".exe" before the file itself is tried.
    if (executable.size() <= 4 || !CanOpenExecutable(executable)) {
      ::RegCloseKey(program);
      continue;
    }
    auto entry = std::make_unique<CInstalledProgram>();
    entry->m_strKeyName = win::UpperAscii(name);
    entry->m_strExecutable = executable;
    entry->m_strName =
        HasProgramValue(program, "Name") ? ReadProgramValue(program, "Name") : executable;
    entry->m_nPresent = 1;
    entry->m_strVersion = ReadProgramValue(program, "Version");
    entry->m_strLang = ReadProgramValue(program, "Lang");
    entry->m_strInstallDate = ReadProgramValue(program, "InstallDate");
    entry->m_strCfgFile = ReadProgramValue(program, "CfgFile");
    HKEY history = nullptr;
    if (::RegOpenKeyEx(program, "History", 0, KEY_READ, &history) == ERROR_SUCCESS) {
      // Only the data of each history value counts, not its name. "1.20,20200101" becomes the pair
      // "1.20" and "20200101"; "1.20" alone gets an empty second part.
      for (DWORD v = 0;; ++v) {
        char valueName[kProgramValueSize + 1] = {};
        DWORD valueNameSize = kProgramValueSize;
        char data[kProgramValueSize] = {};
        DWORD dataSize = sizeof data - 1;
        DWORD type = 0;
        if (::RegEnumValue(history, v, valueName, &valueNameSize, nullptr, &type,
                           reinterpret_cast<BYTE*>(data), &dataSize) != ERROR_SUCCESS)
          break;
        data[std::min<DWORD>(dataSize, sizeof data - 1)] = '\0';
        const std::string text = data;
        // An entry of version "0.00" was never a real version.
        if (text.find("0.00") != std::string::npos) continue;
        const std::vector<std::string> parts = win::Split(text, ',', win::SplitEmpty::Keep);
        if (parts.empty() || text.empty()) continue;
        entry->m_arrHistory.emplace_back(parts[0], parts.size() > 1 ? parts[1] : std::string());
      }
      ::RegCloseKey(history);
    }
    ::RegCloseKey(program);
    // Taking the id from the current count means that skipped sub-keys leave no gap: with three
    // entries in the table the next program gets 1903. A further Load continues the numbering.
    const UINT id = kFirstCommandId + static_cast<UINT>(GetCount());
    Add(id, std::move(entry));
  }
  ::RegCloseKey(list);
  return TRUE;
}

// ---- Downloads ----

std::string CInstalledProgramTable::GetDownloadFolder() {
  const std::string folder = GetModuleFolder() + "\\Download";
  if (!IsDirectory(folder) && !win::CreateDirectories(win::NativePath(folder)))
    return std::string();
  return folder;
}

// Builds the name that ScanDownloads later takes apart. Product "A", note "B", version "1.2" and
// an address ending in "/setup.exe" give "A_B_1.2_setup.exe".
BOOL CInstalledProgramTable::InstallerPath(const CUpdateRecord& record, std::string& path) {
  const std::string folder = GetDownloadFolder();
  if (folder.empty()) return FALSE;
  // The name parts are the record's own texts; the file's name must stay in the folder.
  const std::string name = record.strProduct + "_" + record.strNote + "_" + record.strVersion +
                           "_" + AddressFileName(record.strPath);
  std::string joined;
  // The joined native path serves only as the check; the caller gets the backslash form, which the
  // file helpers convert when they use it. On failure path is not changed.
  if (!win::JoinInside(win::NativePath(folder), name, joined)) return FALSE;
  path = folder + "\\" + name;
  return TRUE;
}

BOOL CInstalledProgramTable::ScanDownloads(const std::string& appVersion) {
  // The path is built here and not taken from GetDownloadFolder, because that would create the
  // folder during a mere scan.
  const std::string folder = GetModuleFolder() + "\\Download";
  if (!IsDirectory(folder)) return FALSE;
  WIN32_FIND_DATA data;
  HANDLE find = ::FindFirstFile((folder + "\\*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  // The names are gathered before any file is handled, so the deletions below cannot disturb the
  // running enumeration.
  std::vector<std::string> names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
  } while (::FindNextFile(find, &data));
  ::FindClose(find);
  BOOL marked = FALSE;
  for (const std::string& name : names) {
    const std::string path = folder + "\\" + name;
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : win::LowerAscii(name.substr(dot));
    if (extension == kPartialExtension) {
      std::ifstream file(win::NativePath(path), std::ios::binary);
      if (!file) continue;
      std::string head(CUpdateRecord::kFileSize, '\0');
      file.read(head.data(), static_cast<std::streamsize>(head.size()));
      // A file shorter than the record leaves a short buffer, which FromFileBytes refuses, and the
      // file is then deleted.
      head.resize(static_cast<size_t>(file.gcount()));
      file.close();
      long long size = 0;
      std::time_t modified = 0;
      FileSize(path, size, modified);
      CUpdateRecord record;
      CInstalledProgram* entry = nullptr;
      if (CUpdateRecord::FromFileBytes(head, record)) entry = FindByName(record.strProduct);
      // The file must be exactly the record plus the data it announces: with nReceived 1000 that
      // is 1572 bytes. The sum is made in long long so that it cannot wrap, and a size left at 0
      // by a failed lookup can never match.
      if (entry && size == static_cast<long long>(record.nReceived) +
                               static_cast<long long>(CUpdateRecord::kFileSize)) {
        entry->m_update = record;
        entry->m_nDownloadState = 1;
        marked = TRUE;
      } else {
        RemoveDownloadFile(path);
      }
      continue;
    }
    // "<program>_<note>_<version>_<file name>"
    const std::vector<std::string> parts = win::Split(name, '_', win::SplitEmpty::Keep);
    if (parts.size() < 4 || parts[0].empty() || parts[1].empty() || parts[2].empty()) continue;
    // The 3 stands for the underscores after the first three parts. "Abc_x_1.20_Setup_a.exe" gives
    // 3 + 1 + 4 + 3 = 11, where "Setup_a.exe" starts, so the file name may hold underscores
    // itself. A name that ends at the third underscore is skipped.
    const size_t restAt = parts[0].size() + parts[1].size() + parts[2].size() + 3;
    if (restAt >= name.size()) continue;
    CInstalledProgram* entry = FindByName(parts[0]);
    long long size = 0;
    std::time_t modified = 0;
    if (!entry || !FileSize(path, size, modified) || size <= 0) continue;
    // The version in the file name is compared with the application's version, not with the
    // entry's own. An installer that is not newer is skipped and stays on disk.
    if (!IsNewerVersion(parts[2], appVersion, nullptr)) continue;
    // When several files match one entry, the last one enumerated replaces what the earlier ones
    // set.
    entry->SetDownload(parts[2], parts[1], path);
    entry->m_update.strTime = CTime(static_cast<int64_t>(modified)).Format("%Y%m%d%H%M%S");
    entry->m_update.nReceived = static_cast<unsigned>(size);
    entry->m_update.nTotal = static_cast<unsigned>(size);
    entry->m_update.nState = 2;
    entry->m_nDownloadState = 2;
    marked = TRUE;
  }
  return marked;
}

BOOL CInstalledProgramTable::ScanDownloads() {
  CAppHost* app = GetAppHost();
  // Without an application object the comparison runs against an empty version text.
  return ScanDownloads(app ? app->GetVersionText() : std::string());
}

// Looks through the entries in command id order and stops at the first that is shown and in state
// 2. A reset clears that entry but leaves the installer on disk, unlike ClearDownload, so the next
// call reaches the following entry. The path is written only when TRUE is returned without bReset.
BOOL CInstalledProgramTable::PendingInstaller(std::string& path, BOOL bReset) {
  for (const auto& [id, entry] : m_entries) {
    if (entry->m_nShow <= 0 || entry->m_nDownloadState != 2) continue;
    if (bReset) {
      entry->m_update.Reset();
      entry->m_nDownloadState = 0;
    } else {
      path = entry->m_update.strPath;
    }
    return TRUE;
  }
  return FALSE;
}
