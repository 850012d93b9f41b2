/*
 * Runs the login side of the service: keeps the server list, checks a user against the local
 * account file and fills the shared session state that the information calls read back. QOVLogin
 * claims the login under the state lock and starts RunLogin on a worker; the worker checks the
 * password without the lock, takes it again to open the session, then posts the result to the
 * window. A generation number ties each worker to its login, so an abort or logout makes a late
 * result void. The state lock must be free whenever the worker is joined, because the worker needs
 * that lock to finish.
 */
#include "QOVObj/QOVObj.h"

#include "QOVProxy/QovTradeState.h"
#include "QOVObj/QOVUpdate.h"
#include "crypt/OpenSslCalls.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

#include "QOLog/QOLog.h"
#include "QOVObj/AccountFile.h"
#include "QOVProxy/QOVProxy.h"
#include "QOVProxy/QovState.h"
#include "win/Path.h"
#include "win/Profile.h"
#include "win/TextUtil.h"
#include "win/Wnd.h"

namespace {

using qov::CQovState;
using qov::LockState;
using qov::State;

// What every account of the local service may see: the simulated market's exchanges.
struct CExchGrant {
  // The id serves twice: as an entry of the comma-separated exchange list and as the key of that
  // exchange's level item.
  const char* id;
  const char* title;
};
// Order matters: the first entry becomes the default exchange, and the list text follows the
// array, here "1,2,7".
constexpr CExchGrant kExchanges[] = {{"1", "台灣證券"}, {"2", "台灣期貨"}, {"7", "香港證券"}};

// The simulated market runs inside the quote engine's providers: it needs no host, so the
// service names it instead of an address.
constexpr const char* kSimServer = "MVSim";
constexpr int16_t kSimPort = 80;

// State of this library beside the shared CQovState. The server list, version text and generation
// are accessed under the state lock; the thread handle has its own mutex because joining can take
// as long as a password hash.
struct CObjState {
  std::mutex workerMutex;  // guards worker; never taken under the state lock
  std::thread worker;
  // Under the state lock: the login that may still report (a newer one or an abort voids it).
  unsigned generation = 0;
  std::vector<QOV_SERVERINFO> servers;
  std::string strVersion;
  CQOLog log;

  // Destroying a joinable std::thread ends the process, so a worker still held at exit is waited
  // for.
  ~CObjState() {
    if (worker.joinable()) worker.join();
  }
};

CObjState& Obj() {
  static CObjState obj;
  return obj;
}

// Cuts to size - 1 bytes and always terminates what it writes: size 4 and "abcdef" give "abc". A
// null buffer or a size below 1 is left untouched.
void CopyText(LPSTR buffer, int size, const std::string& text) {
  if (!buffer || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Zeroes the whole field first, so the last byte stays a terminator and no stale bytes travel with
// a record copied out whole. The size must be at least 1, since size - 1 is unsigned.
void CopyField(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::string Text(LPCSTR s) { return s ? std::string(s) : std::string(); }

// The result, terminator included, must fit 32 bytes; the longest format used here gives 15
// characters.
std::string LocalTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  char buf[32] = {};
  std::strftime(buf, sizeof(buf), format, &tm);
  return buf;
}

// Sixteen random bytes become 32 hex digits, high half first: byte 0x3f adds "3f". The key is
// empty when the library or its random source fails.
std::string RandomKey() {
  unsigned char raw[16] = {};
  const OpenSslCalls* ossl = GetOpenSslCalls();
  if (!ossl || ossl->RAND_bytes(raw, sizeof(raw)) != 1) return {};
  static const char* digits = "0123456789abcdef";
  std::string key;
  for (unsigned char c : raw) {
    key += digits[c >> 4];
    key += digits[c & 15];
  }
  // A plain memset of a buffer that is not read again may be optimised away; explicit_bzero is
  // not.
  explicit_bzero(raw, sizeof(raw));
  return key;
}

// The third part of "version,build,application id".
std::string AppIdOf(const std::string& version) {
  // "5.1,204,QO" gives "QO". Everything after the second comma is kept, further commas included;
  // with fewer than two commas the id is empty.
  const size_t first = version.find(',');
  if (first == std::string::npos) return {};
  const size_t second = version.find(',', first + 1);
  return second == std::string::npos ? std::string() : version.substr(second + 1);
}

// Starts from an empty record so that no host taken from a default login document survives beside
// the simulated ones. The caller holds the state lock.
void SetSimServers(CQovState& s) {
  s.mvs = QOV_MVSINFO{};
  CopyField(s.mvs.szDBServer, sizeof(s.mvs.szDBServer), kSimServer);
  CopyField(s.mvs.szRTServer, sizeof(s.mvs.szRTServer), kSimServer);
  s.mvs.nRTPort = kSimPort;
  s.bHaveMVS = true;
}

// The session the service opens for a user whose password was right. State lock held.
void OpenSession(CQovState& s, const std::string& user, const std::string& appId) {
  s.bLoggedIn = true;
  s.strUser = user;
  s.sessionItems.clear();
  s.extra.clear();
  std::string exch;
  for (const CExchGrant& g : kExchanges) {
    exch += exch.empty() ? "" : ",";
    exch += g.id;
    s.sessionItems[{QOV_INFO_EXCH_LEVEL, g.id}] = "1";
  }
  // The Shanghai market's ten-level depth: the right's own value for its exchange (8).
  s.sessionItems[{QOV_INFO_EXCH_LEVEL, "8"}] = "68";
  // Unkeyed items are stored under the empty key, which is also what QOVGetLoginInfo looks up when
  // its caller passes no key.
  auto set = [&s](int n, std::string v) { s.sessionItems[{n, ""}] = std::move(v); };
  set(QOV_INFO_EXCH, exch);
  set(QOV_INFO_NEWS, "");
  set(QOV_INFO_APP, appId);
  set(QOV_INFO_LAST_AUTH, LocalTime("%Y%m%d%H%M%S"));
  set(QOV_INFO_MVKEY, RandomKey());
  set(QOV_INFO_DEF_EXCH, kExchanges[0].id);
  set(QOV_INFO_DEF_EXCH_PUSH, kExchanges[0].id);
  set(QOV_INFO_SYSMSG_SEQ, "0");
  set(QOV_INFO_USER_ID_FULL, user);
  set(QOV_INFO_SERVER_TIME, LocalTime("%Y%m%d-%H%M%S"));
  set(QOV_INFO_AUTO_LOGOUT, "");
  set(QOV_INFO_GROUP_ID, "SIM");
  set(QOV_INFO_GROUP_NAME, "模擬行情");
  // The simulated market has its one group.
  set(QOV_INFO_GROUP_IDS, "SIM");
  set(QOV_INFO_GROUP_NAMES, "模擬行情");
  // Local accounts change their password in the account file, never on a demand of the service.
  s.sessionItems[{QOV_INFO_LOGIN_VALUE, "ChangePwd"}] = "<ChangePwd>0</ChangePwd>";
  SetSimServers(s);
}

// Clears the running flag too, so a caller that starts a login must set it afterwards. It does not
// advance the generation: voiding a worker is the caller's part. Program items and the last error
// text stay. The caller holds the state lock.
void CloseSession(CQovState& s) {
  s.bLoginRunning = false;
  s.bLoggedIn = false;
  s.strUser.clear();
  s.sessionItems.clear();
  s.extra.clear();
  s.bHaveMVS = false;
  s.mvs = QOV_MVSINFO{};
}

// The enumeration's order is not the wire order: Locked is the fourth check result but code 4,
// while WrongPassword is code 2. A value outside the enumeration ends as QOV_LOGIN_ERROR.
int CodeOf(QovCheck check) {
  switch (check) {
    case QovCheck::Ok:
      return QOV_LOGIN_OK;
    case QovCheck::UnknownUser:
      return QOV_LOGIN_UNKNOWN_USER;
    case QovCheck::WrongPassword:
      return QOV_LOGIN_WRONG_PASSWORD;
    case QovCheck::Locked:
      return QOV_LOGIN_LOCKED;
  }
  return QOV_LOGIN_ERROR;
}

// The report service of the installation (qo.ini, section Report): its "host:port\path" and the
// name of its message server, which the report windows take as their message id. The local
// service names it after a login unless a publisher named one already.
void PublishReportService() {
  // The record is released whether or not a publisher was found, so the answer is kept in a
  // variable first.
  QOV_KELINFO info{};
  const BOOL named = QOVGetKELInfo(&info);
  QOVFreeKELInfo(&info);
  if (named) return;
  const std::string ini = win::GetModuleFolder() + "\\qo.ini";
  char server[132] = {};
  char message[16] = {};
  GetPrivateProfileString("Report", "Server", "", server, sizeof server, ini.c_str());
  GetPrivateProfileString("Report", "Message", "", message, sizeof message, ini.c_str());
  // With "host1:8080\reports" the part before the slash is "host1:8080", giving host "host1" and
  // port 8080. Without a slash the whole text is host and port; without a colon nothing is
  // published.
  const std::string address = server;
  const std::size_t slash = address.find_first_of("\\/");
  const std::string hostPort = address.substr(0, slash);
  const std::size_t colon = hostPort.rfind(':');
  if (address.empty() || !*message || colon == std::string::npos) return;
  const int port = std::atoi(hostPort.c_str() + colon + 1);
  QOVSetKELInfo(1, server);
  QOVAddKELServer(message, hostPort.substr(0, colon).c_str(), port, 1);
  QOVSetKELAccounts(message, message, nullptr);
  Obj().log.Write(QOLOG_INFO, "QOV Login: report service %s", server);
}

// Body of the worker thread. User and password come by value because the caller's texts may be
// gone once QOVLogin has returned.
void RunLogin(unsigned generation, HWND hWnd, std::string user, std::string password) {
  CQovAccountFile file;
  int code = QOV_LOGIN_ERROR;
  std::string error;
  if (file.Load()) {
    // A refused line's account cannot log in: say why (the reasons hold no secret).
    for (const std::string& why : file.Refused())
      Obj().log.Write(QOLOG_WARNING, "QOV Login: account file %s", why.c_str());
    // The hash costs many rounds by design, so it runs without the state lock and other calls are
    // not held up meanwhile.
    code = CodeOf(file.Check(user, password));
  } else {
    error = "The account file cannot be read.";
  }
  // Wiped before the lock and the generation test, so the early return below leaves no password in
  // this copy either.
  explicit_bzero(password.data(), password.size());
  {
    auto lock = LockState();
    // If login 5 is aborted, the counter moves to 6 and this worker, still carrying 5, leaves
    // without touching the state or posting a notice.
    if (generation != Obj().generation) return;  // aborted or replaced: no word of it
    CQovState& s = State();
    s.bLoginRunning = false;
    if (code == QOV_LOGIN_OK) OpenSession(s, user, AppIdOf(Obj().strVersion));
    if (!error.empty()) s.strLastError = error;
  }
  // Runs with the state lock released and before the notice is posted, so a window reacting to the
  // notice finds the session open and the report service already named.
  if (code == QOV_LOGIN_OK) PublishReportService();
  Obj().log.Write(QOLOG_INFO, "QOV Login: %s result %d", user.c_str(), code);
  ::PostMessage(hWnd, QOV_NOTIFY_MESSAGE, QOV_NOTIFY_LOGIN, code);
}

// Must not be called with the state lock held: the worker takes that lock in RunLogin, and both
// sides would wait for ever.
void JoinWorker() {
  std::lock_guard<std::mutex> lock(Obj().workerMutex);
  if (Obj().worker.joinable()) Obj().worker.join();
}

// Values of the default login document that are login information items.
struct CXmlItem {
  const char* element;
  int number;
};
// Used in two ways by QOVDefaultLogin: to store these elements as session items and to keep them
// out of the user's extra values.
constexpr CXmlItem kXmlItems[] = {
    {"MVKey", QOV_INFO_MVKEY},
    {"App", QOV_INFO_APP},
    {"Exch", QOV_INFO_EXCH},
    {"News", QOV_INFO_NEWS},
    {"LastAuthTime", QOV_INFO_LAST_AUTH},
    {"DefExch", QOV_INFO_DEF_EXCH},
    {"DefExchPush", QOV_INFO_DEF_EXCH_PUSH},
    {"UserIDFull", QOV_INFO_USER_ID_FULL},
    {"ServerTime", QOV_INFO_SERVER_TIME},
    {"AutoLogoutTime", QOV_INFO_AUTO_LOGOUT},
    {"SysMsgSeq", QOV_INFO_SYSMSG_SEQ},
};

// The servers of the document; true when it names any.
bool ReadXmlServers(const pugi::xml_node& data, QOV_MVSINFO& mvs) {
  // Pairs each element with its target field and size, so an overlong host is cut to the field. An
  // element that is present but empty still counts as a named server.
  struct {
    const char* element;
    char* field;
    size_t size;
  } texts[] = {{"HTMLServer", mvs.szHtmlHost, sizeof(mvs.szHtmlHost)},
               {"DBServer", mvs.szDBServer, sizeof(mvs.szDBServer)},
               {"RTServer", mvs.szRTServer, sizeof(mvs.szRTServer)},
               {"RTServerPull", mvs.szRTPull, sizeof(mvs.szRTPull)}};
  bool any = false;
  for (auto& t : texts) {
    if (pugi::xml_node n = data.child(t.element)) {
      CopyField(t.field, t.size, n.text().get());
      any = true;
    }
  }
  if (pugi::xml_node n = data.child("RTPort")) {
    mvs.nRTPort = static_cast<int16_t>(n.text().as_int());
    any = true;
  }
  return any;
}

}  // namespace

// The two names are only tested for being present. The log is opened once; it stays open after
// QOVFini, so a later start goes on with it.
BOOL QOVInit(HINSTANCE, LPCSTR product, LPCSTR service) {
  if (!product || !*product || !service || !*service) return FALSE;
  if (!Obj().log.IsOpen()) Obj().log.Open(nullptr, "Qo", "QOV");
  return TRUE;
}

BOOL QOVProcessCmdLine(LPCSTR, int*, int*) { return TRUE; }

// Only the first version text is kept. The application id is cut from it when a login succeeds, so
// it has to be set before then.
BOOL QOVInitData2(LPCSTR version, LPCSTR, BOOL, LPCSTR) {
  auto lock = LockState();
  Obj().strVersion = Text(version);
  return TRUE;
}

BOOL QOVAddIP(LPCSTR hostPath, LPCSTR name, LPCSTR, int primary) {
  const std::string text = Text(hostPath);
  if (text.empty()) return FALSE;
  // Only the first slash divides: "host1/qov/a" gives host "host1" and path "qov/a". Without a
  // slash the path stays empty.
  const size_t slash = text.find('/');
  QOV_SERVERINFO rec{};
  CopyField(rec.szName, sizeof(rec.szName), Text(name));
  CopyField(rec.szHost, sizeof(rec.szHost), text.substr(0, slash));
  if (slash != std::string::npos) CopyField(rec.szPath, sizeof(rec.szPath), text.substr(slash + 1));
  rec.nBackup = primary ? 0 : 1;
  auto lock = LockState();
  Obj().servers.push_back(rec);
  return TRUE;
}

BOOL QOVGetQOVInfo(QOV_SERVERINFO** records, int* count) {
  if (!records || !count) return FALSE;
  auto lock = LockState();
  const auto& servers = Obj().servers;
  *records = nullptr;
  *count = 0;
  if (servers.empty()) return TRUE;
  // Allocated with malloc because the caller releases it with free(). The records are flat
  // character fields and a number, so a byte copy is complete.
  void* block = std::malloc(servers.size() * sizeof(QOV_SERVERINFO));
  if (!block) return FALSE;
  std::memcpy(block, servers.data(), servers.size() * sizeof(QOV_SERVERINFO));
  *records = static_cast<QOV_SERVERINFO*>(block);
  *count = static_cast<int>(servers.size());
  return TRUE;
}

BOOL QOVRegisterClassFactory() { return TRUE; }

namespace {
// The child elements of the text's root element, by name; none for an empty text. False when
// the text is no element.
bool ReadNamedValues(LPCSTR text, std::map<std::string, std::string>& values) {
  values.clear();
  if (!text || !*text) return true;
  pugi::xml_document doc;
  if (!doc.load_string(text) || !doc.document_element()) return false;
  // A repeated name keeps its last value, and nested elements are not descended into.
  for (pugi::xml_node n : doc.document_element().children())
    if (n.type() == pugi::node_element) values[n.name()] = n.text().get();
  return true;
}
}  // namespace

BOOL QOVSetExtra(LPCSTR text) {
  auto lock = LockState();
  State().strExtra = text ? text : "";
  return TRUE;
}

BOOL QOVSetTradeExtra(LPCSTR text) {
  std::map<std::string, std::string> values;
  // Parsed into a local map before the lock is taken, so a refused text leaves the old values as
  // they were.
  if (!ReadNamedValues(text, values)) return FALSE;
  auto lock = LockState();
  State().tradeExtra = std::move(values);
  return TRUE;
}

BOOL QOVSetUserExtra(LPCSTR text) {
  std::map<std::string, std::string> values;
  if (!ReadNamedValues(text, values)) return FALSE;
  auto lock = LockState();
  // Merges: a name already there is overwritten, others stay. Opening or closing a session empties
  // this map.
  for (auto& [name, value] : values) State().extra[name] = value;
  return TRUE;
}

BOOL QOVDefaultLogin(LPCSTR xml) {
  pugi::xml_document doc;
  if (!xml || !doc.load_string(xml)) return FALSE;
  // A missing node yields an empty handle whose children are empty too, so one test covers both
  // levels.
  const pugi::xml_node data = doc.child("Result").child("Data");
  if (!data) return FALSE;
  QOV_MVSINFO mvs{};
  const bool haveServers = ReadXmlServers(data, mvs);
  auto lock = LockState();
  CQovState& s = State();
  if (s.bLoggedIn || s.bLoginRunning) return FALSE;  // a fresh answer wins over old data
  s.sessionItems.clear();
  s.extra.clear();
  for (const CXmlItem& item : kXmlItems)
    if (pugi::xml_node n = data.child(item.element))
      s.sessionItems[{item.number, ""}] = n.text().get();
  // Further plain values of the record (no attributes, no children) are user extra values.
  for (pugi::xml_node n : data.children()) {
    if (n.first_attribute() || n.first_child().type() == pugi::node_element) continue;
    bool known = false;
    for (const CXmlItem& item : kXmlItems)
      known = known || std::strcmp(item.element, n.name()) == 0;
    if (!known && n.text()) s.extra[n.name()] = n.text().get();
  }
  // A document without servers is still accepted; the flag then tells that the record holds none.
  s.bHaveMVS = haveServers;
  s.mvs = mvs;
  return TRUE;
}

// An empty password is let through to the account check, unlike an empty user name. Old session
// data is dropped as soon as the login is accepted, so a failed login also leaves no session.
BOOL QOVLogin(HWND hWnd, LPCSTR user, LPCSTR password, LPCSTR, LPCSTR, LPCSTR, LPCSTR) {
  if (!user || !*user || !password) return FALSE;
  unsigned generation = 0;
  {
    auto lock = LockState();
    CQovState& s = State();
    if (!hWnd) hWnd = s.hNotify;
    if (s.bLoginRunning || !hWnd || !::IsWindow(hWnd)) return FALSE;
    CloseSession(s);
    // Has to follow CloseSession, which clears this flag.
    s.bLoginRunning = true;
    s.strLastError.clear();
    generation = ++Obj().generation;
  }
  std::lock_guard<std::mutex> lock(Obj().workerMutex);
  // An aborted worker may still be hashing, so this can wait for it. Assigning to a thread that is
  // still joinable would end the process. The state lock was released above, which lets the old
  // worker finish.
  if (Obj().worker.joinable()) Obj().worker.join();
  Obj().worker = std::thread(RunLogin, generation, hWnd, std::string(user), std::string(password));
  return TRUE;
}

// Returns at once and leaves the worker running; the next login or logout joins it. A session
// already open is not touched.
BOOL QOVAbort() {
  auto lock = LockState();
  if (State().bLoginRunning) {
    ++Obj().generation;
    State().bLoginRunning = false;
  }
  return TRUE;
}

BOOL QOVLogout(HWND) {
  {
    auto lock = LockState();
    // Advanced even when no login is running; a worker that has not yet opened its session then
    // finds its number stale. The join comes after the block, once the lock is free.
    ++Obj().generation;
    CloseSession(State());
  }
  JoinWorker();
  return TRUE;
}

BOOL QOVChangePwd(LPCSTR password, int atService) {
  std::string user;
  {
    auto lock = LockState();
    if (!State().bLoggedIn) return FALSE;
    // The name is copied so that hashing and file access run without the state lock.
    user = State().strUser;
  }
  if (!password || !*password) return FALSE;
  if (!atService) return TRUE;
  CQovAccountFile file;
  // Update reads, changes and saves under the file's own lock, so changes made by another process
  // meanwhile are kept.
  const bool ok = file.Update([&](CQovAccountFile& f) { return f.SetPassword(user, password); });
  if (!ok) {
    auto lock = LockState();
    State().strLastError = "The password cannot be changed.";
  }
  Obj().log.Write(QOLOG_INFO, "QOV ChangePwd: %s %s", user.c_str(), ok ? "done" : "failed");
  return ok ? TRUE : FALSE;
}

BOOL QOVGetLoginInfo(int number, LPSTR buffer, int size, LPCSTR key) {
  auto lock = LockState();
  const std::string* v = qov::FindItem(State(), number, Text(key));
  // The item lives in the shared state, so it is copied out while the lock is held.
  CopyText(buffer, size, v ? *v : std::string());
  return v ? TRUE : FALSE;
}

BOOL QOVSetLoginInfo(int number, LPCSTR text) {
  auto lock = LockState();
  // Kept apart from the session items, so these values outlast a logout.
  State().programItems[{number, ""}] = Text(text);
  return TRUE;
}

BOOL QOVGetLoginInfoAuth(int kind, QOV_AUTHINFO** records, int* count) {
  if (!records || !count || kind < QOV_AUTH_EXCH || kind > QOV_AUTH_APP) return FALSE;
  *records = nullptr;
  *count = 0;
  const int number = kind == QOV_AUTH_EXCH   ? QOV_INFO_EXCH
                     : kind == QOV_AUTH_NEWS ? QOV_INFO_NEWS
                                             : QOV_INFO_APP;
  std::string list;
  {
    auto lock = LockState();
    const std::string* v = qov::FindItem(State(), number, "");
    // An absent item is an empty list, not a failure: the outputs are already null and 0.
    if (!v) return TRUE;
    list = *v;
  }
  std::vector<QOV_AUTHINFO> out;
  // Empty parts are dropped: "1,,2" gives two records, and the empty news list of a local session
  // gives none.
  for (const std::string& id : win::Split(list, ',', win::SplitEmpty::Drop)) {
    QOV_AUTHINFO rec{};
    CopyField(rec.szId, sizeof(rec.szId), id);
    CopyField(rec.szStart, sizeof(rec.szStart), "20000101");
    CopyField(rec.szEnd, sizeof(rec.szEnd), "99991231");
    rec.nValid = 1;
    if (kind == QOV_AUTH_EXCH) {
      CopyField(rec.szRealExch, sizeof(rec.szRealExch), id);
      // Ids from a default login document may be absent from the table; their title then stays
      // empty.
      for (const CExchGrant& g : kExchanges)
        if (id == g.id) CopyField(rec.szTitle, sizeof(rec.szTitle), g.title);
    }
    out.push_back(rec);
  }
  if (out.empty()) return TRUE;
  void* block = std::malloc(out.size() * sizeof(QOV_AUTHINFO));
  if (!block) return FALSE;
  std::memcpy(block, out.data(), out.size() * sizeof(QOV_AUTHINFO));
  *records = static_cast<QOV_AUTHINFO*>(block);
  *count = static_cast<int>(out.size());
  return TRUE;
}

BOOL QOVAppInitState(int state) {
  auto lock = LockState();
  // The flag tells a state that was set from one never reported, whatever its number.
  State().bHaveInitState = true;
  State().nAppInitState = state;
  return TRUE;
}

// Reading does not clear the text; the next accepted login does.
BOOL QOVLastError(LPSTR buffer, int size) {
  auto lock = LockState();
  CopyText(buffer, size, State().strLastError);
  return State().strLastError.empty() ? FALSE : TRUE;
}

BOOL QOVFiniData() { return QOVLogout(nullptr); }

BOOL QOVFini() {
  // Comes first because it joins the worker: a login still running could otherwise write into the
  // state after it was reset.
  QOVLogout(nullptr);
  qov::ResetState();
  qov::ResetUpdateState();
  qov::ResetTradeState();
  auto lock = LockState();
  Obj().servers.clear();
  Obj().strVersion.clear();
  return TRUE;
}
