// Files and folders on the native file system, reached through Windows-style paths.

#include "win/Path.h"
#include "win/ErrorReturn.h"
#include "win/TextCase.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

namespace fs = std::filesystem;
using win::detail::Fail;

namespace {

DWORD ErrorFromErrno(int e, DWORD notFound = ERROR_FILE_NOT_FOUND) {
  switch (e) {
    case ENOENT:
      return notFound;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
    case ENAMETOOLONG:
      return ERROR_INVALID_PARAMETER;
    case EBUSY:
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

BOOL FailErrno(DWORD notFound = ERROR_FILE_NOT_FOUND) {
  SetLastError(ErrorFromErrno(errno, notFound));
  return FALSE;
}

std::string Native(LPCSTR path) { return path ? win::NativePath(path) : std::string(); }

// Windows-style text answer: length without the zero when it fits, else the size needed
// including the zero and nothing copied.
DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string FolderOf(const std::string& native) {
  auto slash = native.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return native.substr(0, slash);
}

// Copies a regular file's bytes; the target gets the source's permission bits.
BOOL CopyRegularFile(const std::string& from, const std::string& to, bool failIfExists) {
  int src = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (src < 0) return FailErrno();
  struct stat st {};
  if (::fstat(src, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(src);
    return Fail(ERROR_ACCESS_DENIED);
  }
  struct stat dst {};
  if (::stat(to.c_str(), &dst) == 0) {
    if (failIfExists) {
      ::close(src);
      return Fail(ERROR_FILE_EXISTS);
    }
    if (dst.st_dev == st.st_dev && dst.st_ino == st.st_ino) {
      ::close(src);
      return Fail(ERROR_SHARING_VIOLATION);
    }
  }
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
  int out = ::open(to.c_str(), flags, st.st_mode & 07777);
  if (out < 0) {
    DWORD code = errno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND);
    ::close(src);
    return Fail(code);
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(src, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(out, buf, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  int err = errno;
  ::fchmod(out, st.st_mode & 07777);
  ::close(src);
  if (::close(out) != 0) ok = false;
  if (!ok) {
    SetLastError(ErrorFromErrno(err));
    return FALSE;
  }
  return TRUE;
}

BOOL MoveImpl(LPCSTR fromText, LPCSTR toText, DWORD flags) {
  if (!fromText || !toText) return Fail(ERROR_INVALID_PARAMETER);
  const std::string from = Native(fromText);
  const std::string to = Native(toText);
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return FailErrno();
  const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  int rc;
  if (replace) {
    rc = ::rename(from.c_str(), to.c_str());
  } else {
    rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && errno == EINVAL) {
      // The file system cannot refuse to replace: check, then rename.
      struct stat dst {};
      if (::lstat(to.c_str(), &dst) == 0) return Fail(ERROR_ALREADY_EXISTS);
      rc = ::rename(from.c_str(), to.c_str());
    }
  }
  if (rc == 0) return TRUE;
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && S_ISREG(st.st_mode)) {
    if (!CopyRegularFile(from, to, !replace)) return FALSE;
    ::unlink(from.c_str());
    return TRUE;
  }
  return FailErrno(ERROR_PATH_NOT_FOUND);
}

// Case-insensitive (ASCII) match of a name against '*' and '?'; '?' stands for one character.
std::size_t CharLen(std::string_view s) {
  auto b = static_cast<unsigned char>(s[0]);
  std::size_t n = b < 0x80             ? 1
                  : (b & 0xE0) == 0xC0 ? 2
                  : (b & 0xF0) == 0xE0 ? 3
                  : (b & 0xF8) == 0xF0 ? 4
                                       : 1;
  return std::min(n, s.size());
}

bool WildMatch(std::string_view pat, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pat.size()) {
      std::size_t pl = CharLen(pat.substr(p));
      std::size_t nl = CharLen(name.substr(n));
      if (pat[p] == '?' || win::EqualNoCase(pat.substr(p, pl), name.substr(n, nl))) {
        p += pat[p] == '?' ? 1 : pl;
        n += nl;
        continue;
      }
    }
    if (starP == std::string_view::npos) return false;
    starN += CharLen(name.substr(starN));
    n = starN;
    p = starP;
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

DWORD AttributesOf(const std::string& name, const struct stat& st) {
  DWORD attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attr |= FILE_ATTRIBUTE_READONLY;
  if (name.size() > 1 && name[0] == '.' && name != "..") attr |= FILE_ATTRIBUTE_HIDDEN;
  return attr ? attr : FILE_ATTRIBUTE_NORMAL;
}

struct FindState {
  std::vector<WIN32_FIND_DATA> entries;
  std::size_t next = 0;
};

std::mutex g_findMutex;
std::map<uintptr_t, FindState> g_finds;
uintptr_t g_nextFind = 0x46494e00;  // apart from other handle kinds, never reused

std::mutex g_moduleMutex;
std::map<HMODULE, std::string> g_modulePaths;

void Fill(WIN32_FIND_DATA& fd, const std::string& name, const struct stat& st) {
  fd = WIN32_FIND_DATA{};
  fd.dwFileAttributes = AttributesOf(name, st);
  uint64_t size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  fd.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  fd.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  std::size_t n = std::min(name.size(), static_cast<std::size_t>(MAX_PATH - 1));
  std::memcpy(fd.cFileName, name.data(), n);
  fd.cFileName[n] = '\0';
}

}  // namespace

namespace win {

std::string NativePath(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  const bool absolute = !path.empty() && path[0] == '/';
  bool lastSep = false;
  for (char c : path) {
    const bool sep = c == '/' || c == '\\';
    if (sep) {
      if (lastSep) continue;
      lastSep = true;
      // A leading separator survives only for a native absolute path.
      if (out.empty() && !absolute) continue;
      out += '/';
    } else {
      lastSep = false;
      out += c;
    }
  }
  return out;
}

std::string GetModulePath() {
  static const std::string path = [] {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
  }();
  return path;
}

std::string GetModuleFolder() {
  static const std::string folder = [] {
    std::string exe = GetModulePath();
    auto slash = exe.rfind('/');
    if (slash == std::string::npos) return std::string(".");
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
  }();
  return folder;
}

std::string GetUserStateFolder() {
  // The base directory setting ignores a relative value.
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && x[0] == '/')
    return NativePath(std::string(x) + "/qozRuvo");
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  return NativePath(home + "/.local/state/qozRuvo");
}

std::string GetUserLogFolder() { return GetUserStateFolder() + "/Log"; }

void RegisterModule(HMODULE module, const std::string& path) {
  std::lock_guard lock(g_moduleMutex);
  if (path.empty())
    g_modulePaths.erase(module);
  else
    g_modulePaths[module] = path;
}

// Absolute, with ".", ".." and the symbolic links of the parts that exist resolved.
static fs::path Resolve(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(NativePath(path), ec);
  if (ec) return {};
  fs::path r = fs::weakly_canonical(p, ec);
  if (ec) return p.lexically_normal();
  return r.lexically_normal();
}

bool IsPathInside(const std::string& folder, const std::string& candidate) {
  if (folder.empty() || candidate.empty()) return false;
  fs::path base = Resolve(folder);
  fs::path cand = Resolve(candidate);
  if (base.empty() || cand.empty()) return false;
  auto b = base.begin(), c = cand.begin();
  for (; b != base.end(); ++b, ++c) {
    if (b->empty()) continue;  // the empty last part of a trailing separator
    if (c == cand.end() || *b != *c) return false;
  }
  return true;
}

bool JoinInside(const std::string& folder, const std::string& relative, std::string& out) {
  if (folder.empty() || relative.empty()) return false;
  if (relative.find('\0') != std::string::npos) return false;
  if (relative[0] == '/' || relative[0] == '\\') return false;
  if (relative.find(':') != std::string::npos) return false;  // drive letters, streams
  const std::string rel = NativePath(relative);
  std::string_view rest = rel;
  while (!rest.empty()) {
    auto slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string joined = NativePath(folder);
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += rel;
  if (!IsPathInside(folder, joined)) return false;
  out = joined;
  return true;
}

bool CreateDirectories(const std::string& path, unsigned mode) {
  const std::string p = NativePath(path);
  if (p.empty()) return false;
  // Part by part, so every folder made here gets the mode, not only the last one.
  for (std::size_t end = p.find('/', 1);; end = p.find('/', end + 1)) {
    const std::string part = p.substr(0, end);
    ::mkdir(part.c_str(), static_cast<mode_t>(mode & 07777));  // an existing one answers EEXIST
    if (end == std::string::npos) break;
  }
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadFileBytes(const std::string& path, std::string& out) {
  const std::string p = NativePath(path);
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(ErrorFromErrno(errno));
    return false;
  }
  std::string data;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ErrorFromErrno(errno));
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  out.swap(data);
  return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, unsigned newFileMode) {
  std::string target = NativePath(path);
  if (target.empty()) return Fail(ERROR_INVALID_PARAMETER);
  struct stat st {};
  bool exists = false;
  if (::lstat(target.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      // Replace the file the link names, not the link.
      std::error_code ec;
      fs::path real = fs::canonical(target, ec);
      if (!ec) target = real.string();
      exists = ::stat(target.c_str(), &st) == 0;
    } else {
      exists = true;
    }
    if (exists && S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  }
  static std::atomic<unsigned> counter{0};
  const std::string temp =
      target + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
  // Created with the final permissions (less the umask), never wider, before any byte is written.
  // The special bits of a replaced file are set after writing, which would clear them.
  const mode_t createMode = static_cast<mode_t>((exists ? st.st_mode : newFileMode) & 0777);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
  if (fd < 0) return FailErrno(ERROR_PATH_NOT_FOUND);
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (ok && exists) ::fchmod(fd, st.st_mode & 07777);
  if (ok) ok = ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    SetLastError(ErrorFromErrno(err));
    return false;
  }
  SyncFolder(FolderOf(target));
  return true;
}

FileStamp GetFileStamp(const std::string& path) {
  FileStamp s;
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) == 0) {
    s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.size = static_cast<int64_t>(st.st_size);
  }
  return s;
}

}  // namespace win

BOOL PathFileExists(LPCSTR path) {
  if (!path || !*path) return Fail(ERROR_INVALID_PARAMETER);
  struct stat st {};
  if (::stat(Native(path).c_str(), &st) != 0) return FailErrno();
  return TRUE;
}

BOOL CreateDirectory(LPCSTR path, void* /*security*/) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::string p = Native(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  // Private: a folder the program makes holds one user's files (the user's default access on
  // Windows, where the security argument is null).
  if (::mkdir(p.c_str(), 0700) != 0) return FailErrno(ERROR_PATH_NOT_FOUND);
  return TRUE;
}

BOOL RemoveDirectory(LPCSTR path) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  if (::rmdir(Native(path).c_str()) != 0) return FailErrno();
  return TRUE;
}

BOOL DeleteFile(LPCSTR path) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  if (::unlink(Native(path).c_str()) != 0) return FailErrno();
  return TRUE;
}

BOOL MoveFile(LPCSTR from, LPCSTR to) { return MoveImpl(from, to, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags) { return MoveImpl(from, to, flags); }

BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  if (!from || !to) return Fail(ERROR_INVALID_PARAMETER);
  return CopyRegularFile(Native(from), Native(to), failIfExists != FALSE);
}

DWORD GetFileAttributes(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string p = Native(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) {
    SetLastError(ErrorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  std::string name = p;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  auto slash = name.rfind('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return AttributesOf(name, st);
}

BOOL SetFileAttributes(LPCSTR path, DWORD attributes) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  const std::string p = Native(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return FailErrno();
  mode_t mode = st.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  if (mode != (st.st_mode & 07777) && ::chmod(p.c_str(), mode) != 0) return FailErrno();
  return TRUE;
}

DWORD GetTempPath(DWORD size, LPSTR buffer) {
  const char* env = std::getenv("TMPDIR");
  std::string dir = env && *env ? env : "/tmp";
  if (dir.back() != '/') dir += '/';
  return CopyOut(dir, buffer, size);
}

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) {
  std::error_code ec;
  std::string cwd = fs::current_path(ec).string();
  if (ec) {
    SetLastError(ErrorFromErrno(ec.value()));
    return 0;
  }
  return CopyOut(cwd, buffer, size);
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
  std::string path;
  if (!module) {
    path = win::GetModulePath();
  } else {
    std::lock_guard lock(g_moduleMutex);
    auto it = g_modulePaths.find(module);
    if (it != g_modulePaths.end()) path = it->second;
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() + 1 > size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string p = Native(pattern);
  std::string folder = ".";
  std::string namePattern = p;
  if (auto slash = p.rfind('/'); slash != std::string::npos) {
    folder = slash == 0 ? "/" : p.substr(0, slash);
    namePattern = p.substr(slash + 1);
  }
  if (namePattern == "*.*") namePattern = "*";  // every name, with or without a dot
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    SetLastError(ErrorFromErrno(errno, ERROR_PATH_NOT_FOUND));
    return INVALID_HANDLE_VALUE;
  }
  FindState state;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (!namePattern.empty() && WildMatch(namePattern, name)) names.push_back(std::move(name));
  }
  ::closedir(dir);
  // Stable order, dots first, as NTFS lists.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    bool ad = a == "." || a == "..", bd = b == "." || b == "..";
    if (ad != bd) return ad;
    int c = win::CompareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  for (const std::string& name : names) {
    struct stat st {};
    std::string full = folder == "/" ? "/" + name : folder + "/" + name;
    if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) continue;
    WIN32_FIND_DATA fd;
    Fill(fd, name, st);
    state.entries.push_back(fd);
  }
  if (state.entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = state.entries[0];
  state.next = 1;
  std::lock_guard lock(g_findMutex);
  g_nextFind += 4;
  g_finds.emplace(g_nextFind, std::move(state));
  return reinterpret_cast<HANDLE>(g_nextFind);
}

BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data) {
  std::lock_guard lock(g_findMutex);
  auto it = g_finds.find(reinterpret_cast<uintptr_t>(find));
  if (it == g_finds.end()) return Fail(ERROR_INVALID_HANDLE);
  if (!data) return Fail(ERROR_INVALID_PARAMETER);
  FindState& s = it->second;
  if (s.next >= s.entries.size()) return Fail(ERROR_NO_MORE_FILES);
  *data = s.entries[s.next++];
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  std::lock_guard lock(g_findMutex);
  if (g_finds.erase(reinterpret_cast<uintptr_t>(find)) == 0) return Fail(ERROR_INVALID_HANDLE);
  return TRUE;
}
