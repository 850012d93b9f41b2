#include "qo/session/InstalledProgram.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/StringHelpers.h"
#include "win/MessageBox.h"
#include "win/Path.h"
#include "win/Registry.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

// Registry texts are read into buffers of this size.
constexpr DWORD kValueSize = 256;
constexpr UINT kFirstCommandId = 1900;
// Help command of an installed program.
constexpr UINT kHelpCommand = 1;

// A text value of the key, cut to the buffer; FALSE when it is missing.
BOOL ReadText(HKEY key, const char* name, std::string& out) {
  char buffer[kValueSize] = {};
  DWORD size = sizeof buffer - 1;
  DWORD type = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
      ERROR_SUCCESS)
    return FALSE;
  out = buffer;
  return TRUE;
}

// Copies a text into a fixed field, cut so its zero fits.
template <size_t N>
void PutField(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

template <size_t N>
std::string GetField(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The executable as a path of this machine: relative ones are in the program folder.
std::string ExecutablePath(const std::string& executable) {
  const bool absolute = executable.starts_with("\\") || executable.starts_with("/") ||
                        (executable.size() > 1 && executable[1] == ':');
  return absolute ? executable : GetModuleFolder() + "\\" + executable;
}

BOOL CanOpen(const std::string& path) {
  const std::string native = win::NativePath(path);
  std::ifstream in(native, std::ios::binary);
  return in.is_open() && !(GetFileAttributes(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

std::string LowerExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : win::LowerAscii(name.substr(dot));
}

}  // namespace

// ---- One program ----

CInstalledProgram::CInstalledProgram() { std::memset(&m_download, 0, sizeof m_download); }

int CInstalledProgram::Launch(const std::string& arguments) {
  if (!m_strExecutable.empty()) {
    CAppHost* app = GetAppHost();
    const std::string appId = app ? app->GetAppId() : std::string();
    return QOVWinExec(appId.c_str(), m_strExecutable.c_str(), arguments.c_str());
  }
  char text[512];
  std::snprintf(text, sizeof text, "Error Command %s(%d)!", m_strName.c_str(), m_nCommandId);
  ShowFrameMessage(text, nullptr, MB_OK | MB_ICONSTOP);
  return 0;
}

int CInstalledProgram::ShowHelp(const std::string&) {
  if (CAppHost* app = GetAppHost()) app->WinHelp(0, kHelpCommand);
  return 1;
}

void CInstalledProgram::ClearDownload() {
  const std::string path = GetField(m_download.szPath);
  if (!path.empty()) {
    if (m_nDownloadState == kNewerInstaller) DeleteFile(path.c_str());
    if (m_nDownloadState == kDownloadComplete) DeleteFile((path + kPartialExtension).c_str());
  }
  std::memset(&m_download, 0, sizeof m_download);
  m_nDownloadState = kNoDownload;
}

void CInstalledProgram::SetDownload(const std::string& version, const std::string& part2,
                                    const std::string& path) {
  PutField(m_download.szName, m_strName);
  PutField(m_download.szVersion, version);
  PutField(m_download.szPart2, part2);
  PutField(m_download.szPath, path);
}

// ---- The table ----

std::string CInstalledProgramTable::MakeKeyPath(const std::string& company,
                                                const std::string& profile) {
  return "Software\\" + company + "\\" + profile + "\\AppList";
}

std::string CInstalledProgramTable::GetDownloadFolder() {
  return GetModuleFolder() + "\\Download\\";
}

BOOL CInstalledProgramTable::Load(int nRoot, const std::string& keyPath) {
  HKEY root = nRoot == 0 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  HKEY list = nullptr;
  if (RegOpenKeyEx(root, keyPath.c_str(), 0, KEY_READ, &list) != ERROR_SUCCESS) return FALSE;
  for (DWORD index = 0;; ++index) {
    char name[kValueSize] = {};
    DWORD nameSize = sizeof name;
    if (RegEnumKeyEx(list, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    HKEY program = nullptr;
    if (RegOpenKeyEx(list, name, 0, KEY_READ, &program) != ERROR_SUCCESS) continue;
    std::string executable;
    if (!ReadText(program, "Executable", executable) || executable.size() <= 4 ||
        !CanOpen(ExecutablePath(executable))) {
      RegCloseKey(program);
      continue;
    }
    auto entry = std::make_unique<CInstalledProgram>();
    entry->m_strKeyName = win::UpperAscii(name);
    entry->m_strExecutable = executable;
    entry->m_strName = executable;
    ReadText(program, "Name", entry->m_strName);
    entry->m_nPresent = 1;
    ReadText(program, "Version", entry->m_strVersion);
    ReadText(program, "Lang", entry->m_strLang);
    ReadText(program, "InstallDate", entry->m_strInstallDate);
    ReadText(program, "CfgFile", entry->m_strCfgFile);

    HKEY history = nullptr;
    if (RegOpenKeyEx(program, "History", 0, KEY_READ, &history) == ERROR_SUCCESS) {
      for (DWORD v = 0;; ++v) {
        char valueName[kValueSize] = {};
        DWORD valueNameSize = sizeof valueName;
        char data[kValueSize] = {};
        DWORD dataSize = sizeof data - 1;
        DWORD type = 0;
        if (RegEnumValue(history, v, valueName, &valueNameSize, nullptr, &type,
                         reinterpret_cast<BYTE*>(data), &dataSize) != ERROR_SUCCESS)
          break;
        const std::string text = data;
        // A version of "0.00" stands for no release.
        if (text.find("0.00") != std::string::npos) continue;
        const std::vector<std::string> parts = win::Split(text, ',', win::SplitEmpty::Keep);
        if (parts.empty() || text.empty()) continue;
        entry->m_history.emplace_back(parts[0], parts.size() > 1 ? parts[1] : std::string());
      }
      RegCloseKey(history);
    }
    RegCloseKey(program);
    const UINT id = kFirstCommandId + static_cast<UINT>(m_entries.size());
    Add(id, std::move(entry));
  }
  RegCloseKey(list);
  return TRUE;
}

BOOL CInstalledProgramTable::Add(UINT nCommandId, std::unique_ptr<CInstalledProgram> pEntry) {
  if (!pEntry || m_entries.count(nCommandId)) return FALSE;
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

BOOL CInstalledProgramTable::InstallerPath(const DOWNLOAD_RECORD& record, std::string& path) {
  const std::string folder = GetDownloadFolder();
  if (!PathFileExists(folder.c_str()) && !CreateDirectory(folder.c_str())) return FALSE;
  const std::string address = GetField(record.szPath);
  const size_t cut = address.find_last_of("/\\");
  const std::string file =
      cut == std::string::npos ? std::string(kDefaultInstallerName) : address.substr(cut + 1);
  path = folder + GetField(record.szName) + "_" + GetField(record.szPart2) + "_" +
         GetField(record.szVersion) + "_" + file;
  return TRUE;
}

BOOL CInstalledProgramTable::ScanDownloads() {
  const std::string folder = GetDownloadFolder();
  if (!PathFileExists(folder.c_str())) return FALSE;
  CAppHost* app = GetAppHost();
  const std::string ownVersion = app ? app->GetVersionText() : std::string();
  BOOL marked = FALSE;
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((folder + "*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  std::vector<WIN32_FIND_DATA> files;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(data);
  } while (FindNextFile(find, &data));
  FindClose(find);

  for (const WIN32_FIND_DATA& file : files) {
    const std::string name = file.cFileName;
    const std::string path = folder + name;
    const int64_t length =
        (static_cast<int64_t>(file.nFileSizeHigh) << 32) | static_cast<int64_t>(file.nFileSizeLow);
    if (LowerExtension(name) == kPartialExtension) {
      std::string bytes;
      if (!win::ReadFileBytes(path, bytes)) continue;
      DOWNLOAD_RECORD record;
      std::memset(&record, 0, sizeof record);
      CInstalledProgram* entry = nullptr;
      if (bytes.size() >= sizeof record) {
        std::memcpy(&record, bytes.data(), sizeof record);
        if (std::memcmp(record.szSignature, kDownloadSignature, sizeof record.szSignature) == 0)
          entry = FindByName(GetField(record.szName));
      }
      if (entry && length == static_cast<int64_t>(record.nExpectedSize) +
                                 static_cast<int64_t>(sizeof record)) {
        entry->m_download = record;
        entry->m_nDownloadState = CInstalledProgram::kDownloadComplete;
        marked = TRUE;
      } else {
        DeleteFile(path.c_str());
      }
      continue;
    }
    char program[MAX_PATH] = {}, part2[MAX_PATH] = {}, version[MAX_PATH] = {}, rest[MAX_PATH] = {};
    if (std::sscanf(name.c_str(), "%259[^_]_%259[^_]_%259[^_]_%259s", program, part2, version,
                    rest) != 4)
      continue;
    CInstalledProgram* entry = FindByName(program);
    if (!entry || length <= 0 || !IsLaterVersion(version, ownVersion)) continue;
    entry->SetDownload(version, part2, path);
    const win::FileStamp stamp = win::GetFileStamp(path);
    const std::time_t when = static_cast<std::time_t>(stamp.mtimeNs / 1000000000);
    std::tm local{};
    localtime_r(&when, &local);
    std::strftime(entry->m_download.szTime, sizeof entry->m_download.szTime, "%Y%m%d%H%M%S",
                  &local);
    entry->m_download.nExpectedSize = static_cast<int32_t>(length);
    entry->m_download.nSize = static_cast<int32_t>(length);
    entry->m_nDownloadState = CInstalledProgram::kNewerInstaller;
    marked = TRUE;
  }
  return marked;
}

BOOL CInstalledProgramTable::PendingInstaller(std::string& path, BOOL bReset) {
  for (const auto& [id, entry] : m_entries) {
    if (entry->m_nShow <= 0 || entry->m_nDownloadState != CInstalledProgram::kNewerInstaller)
      continue;
    if (bReset) {
      std::memset(&entry->m_download, 0, sizeof entry->m_download);
      entry->m_nDownloadState = CInstalledProgram::kNoDownload;
    } else {
      path = GetField(entry->m_download.szPath);
    }
    return TRUE;
  }
  return FALSE;
}
