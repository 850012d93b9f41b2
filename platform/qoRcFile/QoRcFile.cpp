#include "qoRcFile/QoRcFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "win/Path.h"

namespace {

std::mutex g_mutex;
std::string g_region;
std::string g_systemFolder;  // empty: the module folder's "System"
BOOL g_bPacked = TRUE;
std::string g_userPath;

// The user's copies lie in this folder below the path qoRCSetPath gave.
constexpr char kUserCopyFolder[] = "SysFile";

std::string SystemFolder() {
  std::lock_guard lock(g_mutex);
  return g_systemFolder.empty() ? win::GetModuleFolder() + "/System" : g_systemFolder;
}

std::string UserCopyFolder() {
  std::lock_guard lock(g_mutex);
  return g_userPath.empty() ? std::string() : g_userPath + "\\" + kUserCopyFolder;
}

// The user's copy of a name; false when there is no user path or the name leaves the folder.
bool UserCopyPath(const std::string& name, std::string& path) {
  const std::string folder = UserCopyFolder();
  return !folder.empty() && win::JoinInside(folder, name, path);
}

// The installation's file of a name: the name itself, a page ("Page\<name>.qop") or a layout
// ("Layout\<name>.qoa"), the first that exists.
bool SystemFilePath(const std::string& name, std::string& path) {
  const std::string folder = SystemFolder();
  const std::string candidates[] = {name, "Page\\" + name + ".qop", "Layout\\" + name + ".qoa"};
  for (const std::string& candidate : candidates) {
    std::string full;
    if (!win::JoinInside(folder, candidate, full)) return false;
    const DWORD attributes = GetFileAttributes(full.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      path = full;
      return true;
    }
  }
  return false;
}

struct CRwFile {
  std::string name;  // the resource name the user's copy carries
  std::string path;  // the installation's file
};

// The pages, then the layouts, of the system folder, each by name.
std::vector<CRwFile> ListRwFiles() {
  const std::string folder = SystemFolder();
  std::vector<CRwFile> files;
  struct Kind {
    const char* sub;
    const char* ext;
    bool page;
  } kinds[] = {{"Page", ".qop", true}, {"Layout", ".qoa", false}};
  for (const Kind& kind : kinds) {
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile((folder + "/" + kind.sub + "/*" + kind.ext).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    const size_t extLength = std::strlen(kind.ext);
    for (const std::string& file : names) {
      CRwFile entry;
      entry.name =
          kind.page ? file.substr(0, file.size() - extLength) : std::string(kind.sub) + "\\" + file;
      entry.path = folder + "/" + kind.sub + "/" + file;
      files.push_back(std::move(entry));
    }
  }
  return files;
}

}  // namespace

BOOL qoRCFileInit(LPCSTR region) {
  std::lock_guard lock(g_mutex);
  g_region = region ? region : "";
  return TRUE;
}

std::string qoRCFileGetRegion() {
  std::lock_guard lock(g_mutex);
  return g_region;
}

void qoRcSetSystemFolder(LPCSTR folder, BOOL bPacked) {
  std::lock_guard lock(g_mutex);
  g_systemFolder = folder ? folder : "";
  g_bPacked = bPacked;
}

std::string qoRcGetSystemFolder() { return SystemFolder(); }

BOOL qoRcIsLoadFromRC() {
  std::lock_guard lock(g_mutex);
  return g_bPacked;
}

BOOL qoRCSetPath(LPCSTR folder) {
  std::lock_guard lock(g_mutex);
  g_userPath = folder ? folder : "";
  return TRUE;
}

std::string qoRCGetPath() {
  std::lock_guard lock(g_mutex);
  return g_userPath;
}

BOOL qoRcLoadFile(LPCSTR name, std::string& bytes) {
  if (!name || !*name) return FALSE;
  std::string path;
  std::string data;
  if (UserCopyPath(name, path) && win::ReadFileBytes(path, data)) {
    bytes.swap(data);
    return TRUE;
  }
  if (!SystemFilePath(name, path) || !win::ReadFileBytes(path, data)) return FALSE;
  bytes.swap(data);
  return TRUE;
}

BOOL qoRcSaveSysFile(LPCSTR name, const std::string& bytes, std::string& message) {
  std::string path;
  if (!name || !*name || !UserCopyPath(name, path)) {
    message = "no place for a user copy of '" + std::string(name ? name : "") + "'";
    return FALSE;
  }
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && !win::CreateDirectories(path.substr(0, slash))) {
    message = "cannot create the folder of " + path + ": " + std::strerror(errno);
    return FALSE;
  }
  if (!win::WriteFileAtomic(path, bytes)) {
    message = "cannot write " + path + ": " + std::strerror(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL qoRcDoResetSysFileByName(LPCSTR name) {
  std::string path;
  if (!name || !*name || !UserCopyPath(name, path)) return FALSE;
  if (!PathFileExists(path.c_str())) return TRUE;
  return DeleteFile(path.c_str());
}

BOOL qoRcDoResetSysFileAll() {
  const std::string folder = UserCopyFolder();
  if (folder.empty()) return FALSE;
  // Every copy goes, the folder with them; links are removed, never followed.
  std::error_code error;
  std::filesystem::remove_all(win::NativePath(folder), error);
  return error ? FALSE : TRUE;
}

BOOL qoCopyDllInfoToDB(LPCSTR, LPCSTR) { return FALSE; }

BOOL qoRcGetRWFileArr(std::vector<int>& ids) {
  ids.clear();
  const size_t count = ListRwFiles().size();
  for (size_t i = 0; i < count; ++i) ids.push_back(static_cast<int>(i + 1));
  return !ids.empty();
}

std::string qoRcMapIDToFileName(int id) {
  const std::vector<CRwFile> files = ListRwFiles();
  if (id < 1 || static_cast<size_t>(id) > files.size()) return std::string();
  return files[id - 1].name;
}

BOOL qoRcLoadSysFile(int id, std::string& bytes) {
  const std::vector<CRwFile> files = ListRwFiles();
  if (id < 1 || static_cast<size_t>(id) > files.size()) return FALSE;
  std::string data;
  if (!win::ReadFileBytes(files[id - 1].path, data)) return FALSE;
  bytes.swap(data);
  return TRUE;
}

BOOL qoRcLoadRWFile(LPCSTR name, std::string& bytes) {
  std::string path, data;
  if (!name || !*name || !UserCopyPath(name, path) || !win::ReadFileBytes(path, data)) return FALSE;
  bytes.swap(data);
  return TRUE;
}
