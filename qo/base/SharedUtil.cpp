#include "qo/base/SharedUtil.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "crypt/WinCrypt.h"
#include "qo/base/AppLog.h"
#include "win/Controls.h"
#include "win/Icmp.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/SysInfo.h"
#include "win/UrlLaunch.h"
#include "win/Wnd.h"

extern char** environ;

namespace {

std::mutex g_mutex;
std::string g_cached;
std::string g_override;

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::string FolderOf(const std::string& file) {
  const size_t cut = file.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : file.substr(0, cut);
}

// A Windows drive ("C:") or a rooted path is not taken under the program folder.
bool IsRooted(const std::string& path) {
  if (path.empty()) return false;
  if (path[0] == '\\' || path[0] == '/') return true;
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// The command line split as the system splits it for a new program: blanks separate, double
// quotes group (and are dropped).
std::vector<std::string> SplitCommandLine(const std::string& command) {
  std::vector<std::string> args;
  std::string current;
  bool quoted = false, any = false;
  for (char c : command) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) args.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) args.push_back(current);
  return args;
}

// How long one echo request of the network checks waits for its answer.
constexpr int kPingTimeoutMs = 1000;

// A host name or a numeric address; anything else never reaches a command line.
bool IsHostText(const std::string& host) {
  if (host.empty() || host.size() > 253 || host[0] == '-') return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':';
  });
}

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
  const char* at = c ? std::strchr(kBase64Alphabet, c) : nullptr;
  return at ? static_cast<int>(at - kBase64Alphabet) : -1;
}

bool AllDigits(const std::string& text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

// ---- Folders and files ----

std::string GetModuleFolder(HINSTANCE hModule) {
  std::lock_guard lock(g_mutex);
  if (!g_override.empty()) return g_override;
  if (g_cached.empty()) {
    char file[MAX_PATH] = {};
    const DWORD length = GetModuleFileName(hModule, file, MAX_PATH);
    g_cached = length ? FolderOf(std::string(file, length)) : win::GetModuleFolder();
  }
  return g_cached;
}

void SetModuleFolderOverride(const std::string& folder) {
  std::lock_guard lock(g_mutex);
  g_override = folder;
}

std::string GetUserDataFolder() { return GetModuleFolder() + "\\user\\data\\"; }

std::string GetUserSoundFolder() { return GetModuleFolder() + "\\User\\Sound\\"; }

BOOL IsDirectory(const std::string& path) {
  if (path.empty()) return FALSE;
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL IsFile(const std::string& path) {
  if (path.empty()) return FALSE;
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL IsExeFile(const std::string& path) {
  return path.size() >= 3 && EqualNoCase(path.substr(path.size() - 3), "exe");
}

BOOL CanOpenExecutable(const std::string& path) {
  if (path.empty()) return FALSE;
  const std::string full = IsRooted(path) ? path : GetModuleFolder() + "\\" + path;
  const std::string native = win::NativePath(full);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FALSE;
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FALSE;
  ::close(fd);
  // A program being run cannot be opened for writing (the file is busy); the probe writes
  // nothing and is only made where the user may write anyway.
  if (::access(native.c_str(), W_OK) == 0) {
    const int probe = ::open(native.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) return errno == ETXTBSY ? FALSE : TRUE;
    ::close(probe);
  }
  return TRUE;
}

void DeleteFilesInFolder(const std::string& folder, const std::string& pattern) {
  if (folder.empty() || pattern.empty()) return;
  if (pattern.find_first_of("\\/") != std::string::npos ||
      pattern.find("..") != std::string::npos) {
    QoLog().Write(QOLOG_ERROR, "DeleteFilesInFolder: a pattern with a folder is refused");
    return;
  }
  const char* home = std::getenv("HOME");
  if (!win::IsPathInside(GetModuleFolder(), folder) &&
      !(home && *home && win::IsPathInside(home, folder))) {
    QoLog().Write(QOLOG_ERROR, "DeleteFilesInFolder: %s is outside the user's folders; refused",
                  folder.c_str());
    return;
  }
  std::string base = folder;
  if (base.back() != '\\' && base.back() != '/') base += '\\';
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((base + pattern).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!DeleteFile((base + data.cFileName).c_str())) break;
  } while (FindNextFile(find, &data));
  FindClose(find);
}

// ---- Processes and network ----

void FindProcessIds(const std::string& name, std::vector<DWORD>& ids) {
  ids.clear();
  DIR* proc = ::opendir("/proc");
  if (!proc) return;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    const unsigned long pid = std::strtoul(entry->d_name, &end, 10);
    if (!pid || *end) continue;
    const std::string dir = std::string("/proc/") + entry->d_name;
    std::string program;
    char target[4096];
    const ssize_t n = ::readlink((dir + "/exe").c_str(), target, sizeof target - 1);
    if (n > 0) {
      target[n] = '\0';
      program = target;
      // A replaced or removed program file is shown with this mark.
      const std::string deleted = " (deleted)";
      if (program.size() > deleted.size() &&
          program.compare(program.size() - deleted.size(), deleted.size(), deleted) == 0)
        program.resize(program.size() - deleted.size());
      program = program.substr(program.find_last_of('/') + 1);
    } else {
      // Another user's process: its short name is all there is to read.
      if (FILE* comm = std::fopen((dir + "/comm").c_str(), "r")) {
        char text[64] = {};
        if (std::fgets(text, sizeof text, comm)) program = text;
        std::fclose(comm);
        while (!program.empty() && program.back() == '\n') program.pop_back();
      }
    }
    const size_t dot = program.rfind('.');
    if (dot != std::string::npos && dot > 0) program.resize(dot);
    if (!program.empty() && EqualNoCase(program, name)) ids.push_back(static_cast<DWORD>(pid));
  }
  ::closedir(proc);
  std::sort(ids.begin(), ids.end());
}

BOOL GetLocalIPAddresses(char* buffer, int size) {
  if (!buffer || size <= 0) return FALSE;
  buffer[0] = '\0';
  std::vector<win::IPv4Address> table;
  if (!win::GetIPv4AddressTable(table)) return FALSE;
  size_t used = 0;
  for (const win::IPv4Address& a : table) {
    if (a == win::IPv4Address{0, 0, 0, 0} || a == win::IPv4Address{127, 0, 0, 1}) continue;
    char text[20];
    const int length = std::snprintf(text, sizeof text, "%d.%d.%d.%d ", a[0], a[1], a[2], a[3]);
    if (length <= 0 || static_cast<size_t>(length) >= static_cast<size_t>(size) - used) continue;
    std::memcpy(buffer + used, text, static_cast<size_t>(length) + 1);
    used += static_cast<size_t>(length);
  }
  return TRUE;
}

// ---- Windows and the browser ----

BOOL OpenUrlInBrowser(const std::string& url, const std::string& headers, const std::string&,
                      const std::string&) {
  // The desktop's browser is handed an address only: the request headers (the portal's user
  // headers of a system message's link), the caption and the window name cannot go with it,
  // and the page opens without them. The address may carry login values: only its length is
  // logged.
  if (!headers.empty())
    QoLog().Write(QOLOG_INFO, "OpenUrlInBrowser: request headers are not passed on (%zu)",
                  url.size());
  if (win::OpenUrlExternally(url)) return TRUE;
  QoLog().Write(QOLOG_INFO, "OpenUrlInBrowser: the address was not opened (%zu)", url.size());
  return FALSE;
}

BOOL BringWindowToFront(HWND hWnd) {
  if (!hWnd || !::IsWindow(hWnd)) return FALSE;
  if (::IsIconic(hWnd)) {
    ::ShowWindow(hWnd, SW_SHOWMAXIMIZED);
    ::UpdateWindow(hWnd);
  }
  ::SetForegroundWindow(hWnd);
  return TRUE;
}

BOOL AppendLogLine(CEdit* pEdit, const std::string& text) {
  if (!pEdit || !pEdit->GetSafeHwnd()) return FALSE;
  const int end = pEdit->GetWindowTextLength();
  pEdit->SetSel(end, end);
  const std::string line = CTime::GetCurrentTime().Format("%H:%M:%S") + " " + text + "\r\n";
  pEdit->ReplaceSel(line.c_str());
  return TRUE;
}

// ---- Commands ----

BOOL RunAndCaptureOutput(const std::string& command, std::string& output) {
  output.clear();
  const std::vector<std::string> args = SplitCommandLine(command);
  if (args.empty()) return FALSE;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return FALSE;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    QoLog().Write(QOLOG_ERROR, "RunAndCaptureOutput: %s cannot be started (%d)", argv[0], rc);
    return FALSE;
  }
  char piece[128];
  for (;;) {
    const ssize_t n = ::read(fds[0], piece, sizeof piece);
    if (n > 0) {
      output.append(piece, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return TRUE;
}

BOOL RunPing(const std::string& host, std::string& output, const std::atomic<bool>* stop) {
  output.clear();
  if (!IsHostText(host) || !win::IsIcmpEchoAvailable()) return FALSE;
  std::string address;
  if (!win::ResolveIPv4(host, address)) {
    output = "ping: " + host + ": unknown host\n";
    return TRUE;
  }
  char line[256];
  std::snprintf(line, sizeof line, "PING %s (%s) 56 data bytes\n", host.c_str(), address.c_str());
  output += line;
  // Four requests, as the program always sent.
  constexpr int kRequests = 4;
  int sent = 0, received = 0;
  for (int seq = 1; seq <= kRequests; ++seq) {
    win::IcmpEchoInfo info;
    const win::IcmpResult result = win::IcmpEcho(address, 64, seq, kPingTimeoutMs, &info, stop);
    if (result == win::IcmpResult::Stopped) return TRUE;
    ++sent;
    if (result == win::IcmpResult::Reply) {
      ++received;
      std::snprintf(line, sizeof line, "64 bytes from %s: icmp_seq=%d ttl=%d time=%.3f ms\n",
                    info.from.c_str(), seq, info.ttl, info.ms);
    } else if (result == win::IcmpResult::Unreachable) {
      std::snprintf(line, sizeof line, "From %s icmp_seq=%d Destination unreachable\n",
                    info.from.c_str(), seq);
    } else {
      std::snprintf(line, sizeof line, "icmp_seq=%d no answer\n", seq);
    }
    output += line;
  }
  std::snprintf(line, sizeof line,
                "\n--- %s ping statistics ---\n%d packets transmitted, %d received, %d%% packet "
                "loss\n",
                host.c_str(), sent, received, sent ? (sent - received) * 100 / sent : 0);
  output += line;
  return TRUE;
}

BOOL RunTracert(const std::string& host, std::string& output, const std::atomic<bool>* stop) {
  output.clear();
  if (!IsHostText(host) || !win::IsIcmpEchoAvailable()) return FALSE;
  std::string address;
  if (!win::ResolveIPv4(host, address)) {
    output = "traceroute: " + host + ": unknown host\n";
    return TRUE;
  }
  constexpr int kMaxHops = 15;
  char line[256];
  std::snprintf(line, sizeof line, "traceroute to %s (%s), %d hops max\n", host.c_str(),
                address.c_str(), kMaxHops);
  output += line;
  // The addresses as they are: no name is looked up for the hops.
  for (int hop = 1; hop <= kMaxHops; ++hop) {
    win::IcmpEchoInfo info;
    const win::IcmpResult result = win::IcmpEcho(address, hop, hop, kPingTimeoutMs, &info, stop);
    if (result == win::IcmpResult::Stopped) return TRUE;
    if (result == win::IcmpResult::Timeout || result == win::IcmpResult::Error)
      std::snprintf(line, sizeof line, "%2d  *\n", hop);
    else
      std::snprintf(line, sizeof line, "%2d  %s  %.3f ms%s\n", hop, info.from.c_str(), info.ms,
                    result == win::IcmpResult::Unreachable ? " !H" : "");
    output += line;
    if (result == win::IcmpResult::Reply || result == win::IcmpResult::Unreachable) break;
  }
  return TRUE;
}

void ToCrLf(std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  text.swap(result);
}

// ---- Encodings and digests ----

std::string Base64Encode(const std::string& text) {
  const std::string bytes(text.c_str());
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k)
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    out += kBase64Alphabet[(group >> 18) & 0x3F];
    out += kBase64Alphabet[(group >> 12) & 0x3F];
    out += n > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=';
    out += n > 2 ? kBase64Alphabet[group & 0x3F] : '=';
  }
  return out;
}

std::string Base64Decode(const std::string& text) {
  if (text.size() % 4) return std::string();
  std::string out;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t group = 0;
    bool valid = true;
    for (size_t k = 0; k < 4 && valid; ++k) {
      const char c = text[i + k];
      int value = Base64Value(c);
      if (value < 0 && c == '=' && k >= 2) value = 0;
      if (value < 0) valid = false;
      group = (group << 6) | static_cast<uint32_t>(value < 0 ? 0 : value);
    }
    if (!valid) continue;
    out += static_cast<char>((group >> 16) & 0xFF);
    out += static_cast<char>((group >> 8) & 0xFF);
    out += static_cast<char>(group & 0xFF);
  }
  out.resize(std::strlen(out.c_str()));
  return out;
}

BOOL MD5Digest(const std::string& text, unsigned char* out, int size) {
  if (!out || size <= 0) return FALSE;
  HCRYPTPROV prov = 0;
  if (!CryptAcquireContext(&prov, nullptr, "Microsoft Base Cryptographic Provider v1.0",
                           PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
    return FALSE;
  HCRYPTHASH hash = 0;
  BOOL ok = CryptCreateHash(prov, CALG_MD5, 0, 0, &hash);
  BYTE digest[16] = {};
  DWORD length = sizeof digest;
  if (ok) {
    const char* bytes = text.c_str();
    ok = CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes),
                       static_cast<DWORD>(std::strlen(bytes)), 0) &&
         CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0);
  }
  if (hash) CryptDestroyHash(hash);
  CryptReleaseContext(prov, 0);
  if (!ok) return FALSE;
  std::memcpy(out, digest, std::min<size_t>(static_cast<size_t>(size), length));
  return TRUE;
}

// ---- Times and versions ----

BOOL ParseCompactTime(const std::string& text, CTime& out) {
  if (text.size() != 14 || !AllDigits(text, 0, 14)) return FALSE;
  const auto field = [&](size_t at, size_t n) { return std::atoi(text.substr(at, n).c_str()); };
  out = CTime(field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2));
  return TRUE;
}

BOOL IsSameDay(CTime a, CTime b) {
  if (a.GetTime() < 0 || b.GetTime() < 0) return FALSE;
  return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

BOOL IsLaterTimeStamp(const std::string& a, const std::string& b, int* pLater) {
  if (a.size() < 15 || b.size() < 15) return FALSE;
  const int date = a.compare(0, 8, b, 0, 8);
  const int time = a.compare(9, 6, b, 9, 6);
  if (pLater) *pLater = (date > 0 || (date >= 0 && time > 0)) ? 1 : 0;
  return TRUE;
}

BOOL IsNewerVersion(const std::string& a, const std::string& b, int* pEqual) {
  std::string left = a, right = b;
  std::replace(left.begin(), left.end(), '.', '0');
  std::replace(right.begin(), right.end(), '.', '0');
  if (pEqual) *pEqual = left == right ? 1 : 0;
  return left > right;
}

// ---- Resource texts ----

std::string FormatResourceText(UINT stringId, const std::string& argument) {
  std::string text = win::LoadStringText(stringId);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

std::string FillFirstTextSlot(const std::string& format, const std::string& value) {
  std::string out;
  bool filled = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 's' && !filled) {
        out += value;
        filled = true;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}
