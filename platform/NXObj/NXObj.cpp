/*
 * Keeps the trading library's settings and small caches in process memory, behind plain functions.
 * One NXState, reached through State(), holds the start flag, texts, session key and server clock,
 * and its lock also guards the map of trading dates. Service types have a map and lock of their
 * own; the order type and the lot size pointer are atomics that need no lock. NXInit comes first:
 * NXInitData and NXRegisterClassFactory answer 0 without it, and again after NXFini.
 */
#include "NXObj/NXObj.h"

#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

struct NXState {
  std::mutex lock;
  bool init = false;
  bool data = false;
  std::string version;
  std::string registryPath;
  std::string appId;
  std::string authKey;
  std::string ip;
  int serverDate = 0;
  int serverTime = 0;
};

// Built on the first call, which C++ makes thread-safe, so it does not depend on the order in
// which static objects start.
NXState& State() {
  static NXState state;
  return state;
}

std::atomic<int> g_execOrderType{0};

// Null becomes an empty text; building a std::string from a null pointer is undefined.
std::string Text(LPCSTR s) { return s ? s : ""; }

}  // namespace

void NXSetExecOrderType(int type) { g_execOrderType = type; }

int NXGetExecOrderType() { return g_execOrderType; }

// The two texts are only tested for being non-empty, not kept. Calling again while started
// succeeds as well.
int NXInit(HINSTANCE, LPCSTR text1, LPCSTR text2, void*) {
  if (!text1 || !*text1 || !text2 || !*text2) return 0;
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.init = true;
  return 1;
}

int NXSetVersionNum(LPCSTR version) {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.version = Text(version);
  return 1;
}

int NXProcessCmdLine(LPCSTR, int* goOn, int* result) {
  if (goOn) *goOn = 1;
  if (result) *result = 0;
  return 1;
}

int NXInitData(LPCSTR registryPath, LPCSTR, LPCSTR, LPCSTR appId, LPCSTR, LPCSTR) {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (!s.init) return 0;
  s.registryPath = Text(registryPath);
  s.appId = Text(appId);
  s.data = true;
  return 1;
}

int NXRegisterClassFactory() {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.init ? 1 : 0;
}

// The key and address go with the session; trading dates, service types and the server clock stay
// as they were.
int NXFini() {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.init = false;
  s.data = false;
  s.authKey.clear();
  s.ip.clear();
  return 1;
}

int NXIsInit() {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.init ? 1 : 0;
}

// A null or empty key leaves NXHasAuth answering FALSE.
int NXSetAuth(LPCSTR key) {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.authKey = Text(key);
  return 1;
}

BOOL NXHasAuth() {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.authKey.empty() ? FALSE : TRUE;
}

int NXSetIP(LPCSTR address) {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.ip = Text(address);
  return 1;
}

std::string NXGetIP() {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  return s.ip;
}

namespace nxobj {
constexpr std::size_t kTDateSize = 12;
// Keyed by service id and date type. Hold State().lock for as long as the returned map or an
// iterator of it is in use.
std::map<std::pair<std::string, int>, std::array<char, kTDateSize>>& TDates() {
  static std::map<std::pair<std::string, int>, std::array<char, kTDateSize>> dates;
  return dates;
}
}  // namespace nxobj

int NXClearAllCache(LPCSTR serviceId) {
  if (!serviceId) return 1;
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  auto& dates = nxobj::TDates();
  // erase makes the current iterator invalid, so the loop goes on from the one it returns.
  for (auto it = dates.begin(); it != dates.end();)
    it = it->first.first == serviceId ? dates.erase(it) : std::next(it);
  return 1;
}

// Reads exactly 12 bytes from record, whatever its type; a second call for the same service and
// type replaces the first.
int NXSetTDate(LPCSTR serviceId, int type, const void* record) {
  if (!serviceId || !*serviceId || !record) return 0;
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  std::array<char, nxobj::kTDateSize> bytes;
  std::memcpy(bytes.data(), record, bytes.size());
  nxobj::TDates()[{serviceId, type}] = bytes;
  return 1;
}

// record needs room for 12 bytes and is left untouched when the answer is 0.
int NXGetTDate(LPCSTR serviceId, int type, void* record) {
  if (!serviceId || !record) return 0;
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = nxobj::TDates().find({serviceId, type});
  if (it == nxobj::TDates().end()) return 0;
  std::memcpy(record, it->second.data(), it->second.size());
  return 1;
}

// Both values change under one lock, so NXGetServerTime cannot pair a new date with an old time.
int NXSetServerTime(int date, int time) {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  s.serverDate = date;
  s.serverTime = time;
  return 1;
}

void NXGetServerTime(int* date, int* time) {
  NXState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  if (date) *date = s.serverDate;
  if (time) *time = s.serverTime;
}

namespace {
std::mutex g_serviceTypeLock;
std::map<std::string, int>& ServiceTypes() {
  static std::map<std::string, int> types;
  return types;
}
}  // namespace

int NXSetTSServiceType(LPCSTR serviceId, int kindBits) {
  if (!serviceId || !*serviceId) return 0;
  std::lock_guard<std::mutex> g(g_serviceTypeLock);
  ServiceTypes()[serviceId] = kindBits;
  return 1;
}

// An unknown service still answers 1, with 0 bits; the answer 0 means a null or empty id.
int NXGetTSServiceType(LPCSTR serviceId, int* kindBits) {
  if (kindBits) *kindBits = 0;
  if (!serviceId || !*serviceId) return 0;
  std::lock_guard<std::mutex> g(g_serviceTypeLock);
  auto it = ServiceTypes().find(serviceId);
  if (kindBits && it != ServiceTypes().end()) *kindBits = it->second;
  return 1;
}

HBITMAP NXLoadBitmap(LPCSTR) { return nullptr; }

std::string NXGetServerInfo(int, LPCSTR) { return std::string(); }
namespace {
std::atomic<INXLotSize*> g_lotSize{nullptr};
}  // namespace

void SetINXLotSize(INXLotSize* lotSize) { g_lotSize = lotSize; }

INXLotSize* NXGetLotSize() { return g_lotSize; }
