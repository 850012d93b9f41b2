// Registered window messages: one number per name for every process of the user. The numbers
// live in a small table file in the runtime folder ("<number><TAB><name>" lines), read and
// extended under an exclusive file lock, so two processes that register the same name at the
// same time still agree.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "win/Error.h"
#include "win/Sync.h"
#include "win/TextCase.h"
#include "win/Wnd.h"

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;
// Names longer than this are refused, as the system's atom table does.
constexpr size_t kMaxName = 255;

std::mutex g_messageNameMutex;
std::map<std::string, UINT> g_known;  // lower-cased name -> number
UINT g_nextLocal = kLastRegistered;   // counts down

// The number of key in the table text, or 0; *highest becomes the highest number seen.
UINT LookUp(const std::string& table, const std::string& key, UINT* highest) {
  UINT found = 0;
  size_t pos = 0;
  while (pos < table.size()) {
    size_t end = table.find('\n', pos);
    if (end == std::string::npos) end = table.size();
    const std::string line = table.substr(pos, end - pos);
    pos = end + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    char* stop = nullptr;
    const unsigned long n = std::strtoul(line.c_str(), &stop, 10);
    if (stop != line.c_str() + tab || n < kFirstRegistered || n > kLastRegistered) continue;
    if (n > *highest) *highest = static_cast<UINT>(n);
    if (!found && win::LowerAscii(line.substr(tab + 1)) == key) found = static_cast<UINT>(n);
  }
  return found;
}

// The machine-wide number, 0 when the table cannot be used.
UINT FromTable(const std::string& name, const std::string& key) {
  const std::string folder = win::RuntimeFolder();
  if (folder.empty()) return 0;
  const std::string path = folder + "/registered-messages";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return 0;
  UINT result = 0;
  if (::flock(fd, LOCK_EX) == 0) {
    std::string table;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof(buf))) > 0) table.append(buf, static_cast<size_t>(n));
    UINT highest = kFirstRegistered - 1;
    result = LookUp(table, key, &highest);
    if (!result && highest < kLastRegistered) {
      const std::string line = std::to_string(highest + 1) + "\t" + name + "\n";
      if (::lseek(fd, 0, SEEK_END) >= 0 &&
          ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
        result = highest + 1;
    }
    ::flock(fd, LOCK_UN);
  }
  ::close(fd);
  return result;
}

}  // namespace

UINT RegisterWindowMessage(LPCSTR lpString) {
  if (!lpString || !*lpString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string name = lpString;
  // A line break in a name would split the table's line.
  if (name.size() > kMaxName || name.find_first_of("\r\n") != std::string::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string key = win::LowerAscii(name);
  std::lock_guard<std::mutex> lock(g_messageNameMutex);
  if (auto it = g_known.find(key); it != g_known.end()) return it->second;
  UINT id = FromTable(name, key);
  if (!id) {
    // No shared table: numbers from the top down stay clear of the shared ones as far as can be.
    if (g_nextLocal < kFirstRegistered) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    id = g_nextLocal--;
  }
  g_known[key] = id;
  return id;
}
