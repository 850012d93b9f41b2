#include "NXObj/NXMsg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TSObject.h"

namespace {

constexpr int kMaxRecordLength = 4096;
constexpr int kMaxInstData = NXM_NOTIFY_RECORD_SIZE - NXM_REC_INST_DATA - 1;

struct CMsgSymbolData {
  MsgHeader header{};
  std::vector<std::string> records;
  int subscriptions = 0;
};

struct CMsgService {
  std::mutex lock;
  std::map<std::pair<std::string, std::string>, CMsgSymbolData> symbols;
  std::set<std::string> connections;
  // Handles given out: a number standing for (id, key), so a stale one finds nothing.
  std::map<uintptr_t, std::pair<std::string, std::string>> handles;
  uintptr_t nextHandle = 1;
};

CMsgService& Service() {
  static CMsgService* service = new CMsgService;  // outlives publishers at exit
  return *service;
}

std::string MsgText(LPCSTR text) { return text ? text : ""; }

// Ids and keys travel in fixed slots of the notice record: longer ones could never be matched.
bool FitsNotice(const std::string& id, const std::string& key) {
  return !id.empty() && id.size() < NXM_REC_MSG_ID_SIZE && key.size() < NXM_REC_MSG_KEY_SIZE;
}

void Stamp(MsgHeader& header) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  header.nDate = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  header.nTime = tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
}

// A notice of kinds 1 to 5 for (id, key).
void PostSymbolNotice(int kind, const std::string& id, const std::string& key, int first, int count,
                      const std::string& instData) {
  char record[NXM_NOTIFY_RECORD_SIZE] = {};
  id.copy(record + NXM_REC_MSG_ID, NXM_REC_MSG_ID_SIZE - 1);
  key.copy(record + NXM_REC_MSG_KEY, NXM_REC_MSG_KEY_SIZE - 1);
  if (kind == NXM_KIND_INST_DATA) {
    instData.copy(record + NXM_REC_INST_DATA, kMaxInstData);
  } else {
    std::memcpy(record + NXM_REC_FIRST_INDEX, &first, sizeof first);
    std::memcpy(record + NXM_REC_COUNT, &count, sizeof count);
  }
  NXPGetHost()->PostMsgNotify(kind, record, sizeof record, nullptr, 0);
}

CMsgSymbolData* FindByHandle(CMsgService& s, HMSGSYMBOL handle) {
  auto h = s.handles.find(reinterpret_cast<uintptr_t>(handle));
  if (h == s.handles.end()) return nullptr;
  auto it = s.symbols.find(h->second);
  return it == s.symbols.end() ? nullptr : &it->second;
}

}  // namespace

int NXMsgConnect(int, LPCSTR name, LPCSTR, int, int, LPCSTR, LPCSTR, LPCSTR, LPCSTR, int) {
  const std::string n = MsgText(name);
  if (n.empty()) return 0;
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    s.connections.insert(n);
  }
  NXMPostStatus(n.c_str(), NXM_STATUS_CONNECTED);
  return 1;
}

int NXMsgDisconnect(LPCSTR name, int) {
  const std::string n = MsgText(name);
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    if (!s.connections.erase(n)) return 0;
  }
  NXMPostStatus(n.c_str(), NXM_STATUS_DISCONNECTED);
  return 1;
}

int NXMsgIsConnected(LPCSTR name) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  return s.connections.count(MsgText(name)) ? 1 : 0;
}

int NXAddMsg(LPCSTR id, LPCSTR key, int) {
  const std::string i = MsgText(id), k = MsgText(key);
  if (!FitsNotice(i, k)) return 0;
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  ++s.symbols[{i, k}].subscriptions;
  return 1;
}

int NXRemoveMsg(LPCSTR id, LPCSTR key) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  auto it = s.symbols.find({MsgText(id), MsgText(key)});
  if (it == s.symbols.end() || it->second.subscriptions <= 0) return 0;
  --it->second.subscriptions;
  return 1;
}

HMSGSYMBOL NXGetMsgSymbol(LPCSTR id, LPCSTR key) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const std::pair<std::string, std::string> name{MsgText(id), MsgText(key)};
  auto it = s.symbols.find(name);
  if (it == s.symbols.end() || it->second.subscriptions <= 0) return nullptr;
  const uintptr_t handle = s.nextHandle++;
  s.handles.emplace(handle, name);
  return reinterpret_cast<HMSGSYMBOL>(handle);
}

void NXReleaseMsgSymbol(HMSGSYMBOL handle) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  s.handles.erase(reinterpret_cast<uintptr_t>(handle));
}

int NXGetMsgSymbolCount(HMSGSYMBOL handle) {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const CMsgSymbolData* data = FindByHandle(s, handle);
  return data ? static_cast<int>(data->records.size()) : 0;
}

int NXGetMsgSymbolHeader(HMSGSYMBOL handle, MsgHeader* header) {
  if (!header) return 0;
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const CMsgSymbolData* data = FindByHandle(s, handle);
  if (!data) return 0;
  *header = data->header;
  return 1;
}

int NXGetMsgSymbolData(HMSGSYMBOL handle, char** out, int* recordLength, int firstIndex,
                       int count) {
  if (!out || !recordLength) return 0;
  *out = nullptr;
  *recordLength = 0;
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  const CMsgSymbolData* data = FindByHandle(s, handle);
  if (!data || firstIndex < 1 || count < 1) return 0;
  const int have = static_cast<int>(data->records.size());
  if (firstIndex > have || data->header.nRecordLength <= 0) return 0;
  const int n = std::min(count, have - firstIndex + 1);
  const int length = data->header.nRecordLength;
  char* block =
      static_cast<char*>(std::calloc(static_cast<size_t>(n), static_cast<size_t>(length)));
  if (!block) return 0;
  for (int i = 0; i < n; ++i)
    data->records[static_cast<size_t>(firstIndex - 1 + i)].copy(block + i * length,
                                                                static_cast<size_t>(length));
  *out = block;
  *recordLength = length;
  return n;
}

void NXFreeMsgData(char* data) { std::free(data); }

int NXOnMsgNotify(LPCSTR, int, int, const void*, LPCSTR, int*) { return 1; }

int NXMsgPublishRecords(LPCSTR id, LPCSTR key, int recordLength, int firstIndex,
                        const char* records, int count) {
  const std::string i = MsgText(id), k = MsgText(key);
  if (!FitsNotice(i, k) || !records || recordLength < 1 || recordLength > kMaxRecordLength ||
      firstIndex < 1 || count < 1)
    return 0;
  bool subscribed = false;
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    CMsgSymbolData& data = s.symbols[{i, k}];
    if (data.header.nRecordLength != recordLength) {
      data.records.clear();
      data.header.nRecordLength = recordLength;
      ++data.header.nResetCount;
    }
    const size_t last = static_cast<size_t>(firstIndex - 1 + count);
    if (data.records.size() < last) data.records.resize(last);
    for (int n = 0; n < count; ++n)
      data.records[static_cast<size_t>(firstIndex - 1 + n)].assign(
          records + static_cast<size_t>(n) * static_cast<size_t>(recordLength),
          static_cast<size_t>(recordLength));
    data.header.nRecordCount = static_cast<int32_t>(data.records.size());
    Stamp(data.header);
    subscribed = data.subscriptions > 0;
  }
  if (subscribed)
    PostSymbolNotice(count == 1 ? NXM_KIND_RECORD : NXM_KIND_RECORDS, i, k, firstIndex, count, "");
  return 1;
}

int NXMsgPublishReset(LPCSTR id, LPCSTR key) {
  const std::string i = MsgText(id), k = MsgText(key);
  if (!FitsNotice(i, k)) return 0;
  bool subscribed = false;
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    CMsgSymbolData& data = s.symbols[{i, k}];
    data.records.clear();
    data.header.nRecordCount = 0;
    ++data.header.nResetCount;
    Stamp(data.header);
    subscribed = data.subscriptions > 0;
  }
  if (subscribed) PostSymbolNotice(NXM_KIND_RESET, i, k, 0, 0, "");
  return 1;
}

int NXMsgPublishInstData(LPCSTR id, LPCSTR key, LPCSTR text) {
  const std::string i = MsgText(id), k = MsgText(key);
  if (!FitsNotice(i, k)) return 0;
  bool subscribed = false;
  {
    CMsgService& s = Service();
    std::lock_guard g(s.lock);
    CMsgSymbolData& data = s.symbols[{i, k}];
    Stamp(data.header);
    subscribed = data.subscriptions > 0;
  }
  if (subscribed) PostSymbolNotice(NXM_KIND_INST_DATA, i, k, 0, 0, MsgText(text));
  return 1;
}

int NXMsgPublishDynamic(const char* data, int size) {
  if (!data || size <= 0) return 0;
  char record[NXM_NOTIFY_RECORD_SIZE] = {};
  NXPGetHost()->PostMsgNotify(NXM_KIND_DYNAMIC, record, sizeof record, data, size);
  return 1;
}

void NXMsgResetService() {
  CMsgService& s = Service();
  std::lock_guard g(s.lock);
  s.symbols.clear();
  s.connections.clear();
  s.handles.clear();
}
