#include "QOVProxy/QOVProxy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "QOVProxy/QovState.h"
#include "win/Sync.h"
#include "win/Wnd.h"

namespace qov {
namespace {

struct CNotice {
  LPARAM key;
  int type;
  char record[QOV_NOTIFY_RECORD_SIZE];
};

// Records wait until the program reads them; a program that never reads must not grow us
// without end, so the oldest go first.
constexpr size_t kMaxNotices = 256;

struct CProxyState {
  std::mutex mutex;
  CQovState state;
  std::deque<CNotice> notices;
  LPARAM nextKey = 1;
  int regFd = -1;  // the lock file that counts this program as running
  std::string regPath;
};

CProxyState& Proxy() {
  static CProxyState* p = new CProxyState;  // outlives every static destructor that may log out
  return *p;
}

void CopyText(LPSTR buffer, int size, const std::string& text) {
  if (!buffer || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

void CopyField(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  if (text) std::strncpy(field, text, size - 1);
}

std::string Text(LPCSTR s) { return s ? std::string(s) : std::string(); }

// ---- Running programs: one locked file per registered program in the runtime folder. The
// kernel drops the lock when a program dies, so a crashed one stops counting at once.

constexpr const char* kRegPrefix = "qov-ap-";

void EndRegistration(CProxyState& p) {
  if (p.regFd < 0) return;
  ::unlink(p.regPath.c_str());
  ::close(p.regFd);
  p.regFd = -1;
  p.regPath.clear();
}

bool BeginRegistration(CProxyState& p, int id) {
  const std::string folder = win::RuntimeFolder();
  if (folder.empty()) return false;
  const std::string path =
      folder + "/" + kRegPrefix + std::to_string(::getpid()) + "-" + std::to_string(id) + ".lock";
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    // A counter may have removed a stale file of the same name between open and lock.
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
      EndRegistration(p);
      p.regFd = fd;
      p.regPath = path;
      return true;
    }
    ::close(fd);
  }
  return false;
}

int CountRegistrations() {
  const std::string folder = win::RuntimeFolder();
  if (folder.empty()) return 0;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int count = 0;
  while (const dirent* e = ::readdir(dir)) {
    if (std::strncmp(e->d_name, kRegPrefix, std::strlen(kRegPrefix)) != 0) continue;
    const std::string path = folder + "/" + e->d_name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ++count;  // held: that program runs (ours too: a second open file does not share the lock)
    } else {
      ::unlink(path.c_str());  // left by a program that died
    }
    ::close(fd);
  }
  ::closedir(dir);
  return count;
}

constexpr int kLoginStateCommand = 18;
// The shared symbol lists (4, and 39 after an import) and title sets (5) changed.
constexpr int kListsChangedCommand = 4;
constexpr int kTitlesChangedCommand = 5;
constexpr int kListsImportedCommand = 39;
// The user's alert conditions (38) changed: the sender's own charts draw their prices.
constexpr int kAlertsChangedCommand = 38;

bool IsOwnRequest(int command) {
  // The stand-in service has no windows of its own: the requests for the login, user,
  // password and update dialogs go back to the program that asked. The login state the
  // program announces is the state of the one login the programs share: it comes back as the
  // service's login-state notice, which titles the frames and tells the stock manager.
  // A change of the shared lists or title sets is told to every program, the sender too: its
  // other windows show the same lists and sets.
  return command == 3 || (command >= 6 && command <= 11) || command == 21 || command == 22 ||
         command == kLoginStateCommand || command == kListsChangedCommand ||
         command == kTitlesChangedCommand || command == kListsImportedCommand ||
         command == kAlertsChangedCommand;
}

}  // namespace

std::unique_lock<std::mutex> LockState() { return std::unique_lock<std::mutex>(Proxy().mutex); }

CQovState& State() { return Proxy().state; }

const std::string* FindItem(const CQovState& s, int item, const std::string& key) {
  const auto k = std::make_pair(item, key);
  if (auto it = s.programItems.find(k); it != s.programItems.end()) return &it->second;
  if (auto it = s.sessionItems.find(k); it != s.sessionItems.end()) return &it->second;
  return nullptr;
}

bool PostNoticeRecord(HWND hWnd, int type, const void* record, size_t size) {
  if (!hWnd || !::IsWindow(hWnd)) return false;
  CProxyState& p = Proxy();
  LPARAM key = 0;
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    CNotice n{};
    n.key = key = p.nextKey++;
    n.type = type;
    std::memcpy(n.record, record, std::min(size, sizeof(n.record)));
    if (p.notices.size() >= kMaxNotices) p.notices.pop_front();
    p.notices.push_back(n);
  }
  if (::PostMessage(hWnd, QOV_NOTIFY_MESSAGE, static_cast<WPARAM>(type), key)) return true;
  std::lock_guard<std::mutex> lock(p.mutex);
  std::erase_if(p.notices, [key](const CNotice& n) { return n.key == key; });
  return false;
}

void ResetState() {
  CProxyState& p = Proxy();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.state = CQovState{};
  p.notices.clear();
  EndRegistration(p);
}

}  // namespace qov

using namespace qov;

BOOL QOVIsLogin() {
  auto lock = LockState();
  return State().bLoginRunning || State().bLoggedIn;
}

int QOVCall(LPCSTR appId, int id, int command, LPCSTR text) {
  // Command 0 (this program is closing) is meant for the other programs: the closing program
  // keeps counting until it ends (QOVPFini), as its wait for the others counts itself.
  if (command == 0) return 1;
  if (!IsOwnRequest(command)) return 1;  // see README: no other program is reached yet
  QOV_NOTIFY_CMD rec{};
  CopyField(rec.szAppId, sizeof(rec.szAppId), appId);
  rec.nSenderId = id;
  rec.nCommand = command;
  CopyField(rec.szText, sizeof(rec.szText), text);
  HWND hWnd = nullptr;
  {
    auto lock = LockState();
    hWnd = State().hNotify;
  }
  return PostNoticeRecord(hWnd, QOV_NOTIFY_COMMAND, &rec, sizeof(rec)) ? 1 : 0;
}

BOOL QOVGetAppInitState(int* state) {
  auto lock = LockState();
  if (!state || !State().bHaveInitState) return FALSE;
  *state = State().nAppInitState;
  return TRUE;
}

BOOL QOVSetNotify(HWND hWnd) {
  auto lock = LockState();
  State().hNotify = hWnd;
  return TRUE;
}

BOOL QOVPInit(HWND hWnd, int, LPCSTR) {
  if (!hWnd || !::IsWindow(hWnd)) return FALSE;
  return QOVSetNotify(hWnd);
}

BOOL QOVPFini() {
  CProxyState& p = Proxy();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.state.hNotify = nullptr;
  p.notices.clear();
  EndRegistration(p);
  return TRUE;
}

int QOVGetNewID(LPCSTR) { return static_cast<int>(::getpid()); }

BOOL QOVRegister(LPCSTR, int id) {
  if (id == 0) return FALSE;
  auto lock = LockState();
  return BeginRegistration(Proxy(), id) ? TRUE : FALSE;
}

int QOVApCount(LPCSTR) {
  auto lock = LockState();  // keeps our own registration from changing under the count
  return CountRegistrations();
}

BOOL QOVGetNotify(LPARAM value, void* record, int* type) {
  CProxyState& p = Proxy();
  std::lock_guard<std::mutex> lock(p.mutex);
  auto it = std::find_if(p.notices.begin(), p.notices.end(),
                         [value](const CNotice& n) { return n.key == value; });
  if (it == p.notices.end()) return FALSE;
  if (record) std::memcpy(record, it->record, sizeof(it->record));
  if (type) *type = it->type;
  p.notices.erase(it);
  return TRUE;
}

int QOVGetConnState() {
  auto lock = LockState();
  return State().nConnState;
}

BOOL QOVSetConnState(int state) {
  if (state < 0 || state > 2) return FALSE;
  auto lock = LockState();
  State().nConnState = state;
  return TRUE;
}

BOOL QOVGetUserInfo(int item, LPSTR buffer, LPCSTR key) {
  auto lock = LockState();
  const std::string* v = FindItem(State(), item, Text(key));
  CopyText(buffer, 1024, v ? *v : std::string());
  return v ? TRUE : FALSE;
}

BOOL QOVSetUserInfo(int item, LPCSTR text, LPCSTR key) {
  auto lock = LockState();
  State().programItems[{item, Text(key)}] = Text(text);
  return TRUE;
}

BOOL QOVGetUserExtraValue(LPCSTR section, LPCSTR key, LPSTR buffer, int size) {
  auto lock = LockState();
  const auto& extra = State().extra;
  // Sections only group the names; the stand-in keeps one set of values per user.
  auto it = extra.find(Text(key));
  CopyText(buffer, size, it != extra.end() ? it->second : std::string());
  return it != extra.end() ? TRUE : FALSE;
}

BOOL QOVGetTradeExtraValue(LPCSTR, LPCSTR key, LPSTR buffer, int size) {
  auto lock = LockState();
  const auto& extra = State().tradeExtra;
  auto it = extra.find(Text(key));
  CopyText(buffer, size, it != extra.end() ? it->second : std::string());
  return it != extra.end() ? TRUE : FALSE;
}

BOOL QOVGetExtraValue(LPCSTR, LPCSTR name, LPSTR buffer, int size) {
  const std::string key = Text(name);
  std::string found;
  if (!key.empty()) {
    auto lock = LockState();
    const std::string& extra = State().strExtra;
    const std::string open = "<" + key + ">", close = "</" + key + ">", empty = "<" + key + "/>";
    const size_t at = extra.find(open);
    const size_t end = at == std::string::npos ? at : extra.find(close, at + open.size());
    if (end != std::string::npos)
      found = extra.substr(at, end + close.size() - at);
    else if (extra.find(empty) != std::string::npos)
      found = empty;
  }
  CopyText(buffer, size, found);
  return found.empty() ? FALSE : TRUE;
}

BOOL QOVGetMVSInfo(QOV_MVSINFO* info) {
  auto lock = LockState();
  if (!info || !State().bHaveMVS) return FALSE;
  *info = State().mvs;
  return TRUE;
}

BOOL QOVGetKELInfo(QOV_KELINFO* info) {
  if (!info) return FALSE;
  std::memset(info, 0, sizeof *info);
  auto lock = LockState();
  const CQovState& s = State();
  if (!s.bHaveKEL) return FALSE;
  info->nType = s.nKELType;
  CopyField(info->szServer, sizeof(info->szServer), s.strKELServer.c_str());
  if (!s.kelServers.empty()) {
    auto* servers =
        static_cast<QOV_KELSERVER*>(std::calloc(s.kelServers.size(), sizeof(QOV_KELSERVER)));
    if (!servers) return FALSE;
    std::copy(s.kelServers.begin(), s.kelServers.end(), servers);
    info->pServers = servers;
    info->nServerCount = static_cast<int32_t>(s.kelServers.size());
  }
  CopyField(info->szBID, sizeof(info->szBID), s.strKELBID.c_str());
  CopyField(info->szText2, sizeof(info->szText2), s.strKELText2.c_str());
  if (!s.strKELAIDs.empty()) {
    info->pszAIDs = static_cast<char*>(std::calloc(s.strKELAIDs.size() + 1, 1));
    if (info->pszAIDs) std::memcpy(info->pszAIDs, s.strKELAIDs.data(), s.strKELAIDs.size());
  }
  return TRUE;
}

void QOVFreeKELInfo(QOV_KELINFO* info) {
  if (!info) return;
  std::free(info->pServers);
  info->pServers = nullptr;
  info->nServerCount = 0;
  std::free(info->pszAIDs);
  info->pszAIDs = nullptr;
}

BOOL QOVSetKELInfo(int type, LPCSTR server) {
  auto lock = LockState();
  CQovState& s = State();
  s.nKELType = type;
  s.strKELServer = server ? server : "";
  s.kelServers.clear();
  s.strKELBID.clear();
  s.strKELText2.clear();
  s.strKELAIDs.clear();
  s.bHaveKEL = type != 0 || !s.strKELServer.empty();
  return TRUE;
}

BOOL QOVSetKELAccounts(LPCSTR bid, LPCSTR text2, LPCSTR accountIds) {
  auto lock = LockState();
  CQovState& s = State();
  s.strKELBID = Text(bid);
  s.strKELText2 = Text(text2);
  s.strKELAIDs = Text(accountIds);
  s.bHaveKEL = true;
  return TRUE;
}

BOOL QOVAddKELServer(LPCSTR name, LPCSTR host, int port, int id) {
  if (!name || !*name) return FALSE;
  QOV_KELSERVER entry{};
  CopyField(entry.szName, sizeof(entry.szName), name);
  CopyField(entry.szHost, sizeof(entry.szHost), host);
  entry.nPort = static_cast<int16_t>(port);
  entry.nId = static_cast<int16_t>(id);
  auto lock = LockState();
  CQovState& s = State();
  s.bHaveKEL = true;
  s.kelServers.push_back(entry);
  return TRUE;
}

BOOL QOVGetHtmlHost(LPSTR buffer, int size) {
  auto lock = LockState();
  if (!State().bHaveMVS) {
    CopyText(buffer, size, "");
    return FALSE;
  }
  CopyText(buffer, size, State().mvs.szHtmlHost);
  return TRUE;
}

int QOVWinExec(LPCSTR, LPCSTR, LPCSTR) { return 0; }
