// The quote-engine manager's pushed messages: real-time server messages on its window (forced
// logout, relogin, instance messages, forced server-group changes), strategy-sensor and
// symbol-alert messages on its worker queue, and their delivery to the symbol-alert data library
// on the UI thread. Pushed messages are outside input: whatever does not parse is logged and
// dropped whole.

#include <pugixml.hpp>

#include <any>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "QOVObj/QOVObj.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/SharedUtil.h"
#include "qo/services/SensorMessageReader.h"
#include "qo/session/Entitlements.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/MsgHistory.h"
#include "qo/session/PushMessageFactory.h"
#include "qo/session/QovLoginUi.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "qoStock/StockKey.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"
#include "win/Time.h"
#include "win/WinApp.h"

namespace {

// Types of a real-time message.
constexpr unsigned kRTForceLogout = 1;
constexpr unsigned kRTRelogin = 2;
constexpr unsigned kRTInstance = 3;
constexpr unsigned kRTServerGroup = 4;
// Who a real-time message is for (the "Type" of its "ID").
constexpr int kIdEveryone = 1;
constexpr int kIdUser = 2;
constexpr int kIdUserPrefix = 3;
constexpr int kIdAccount = 4;
constexpr int kIdAccountPrefix = 5;

// Kinds of the strategy-sensor messages and what the manager acts on.
constexpr int kSensorAction = 1;
constexpr int kSensorData = 2;
constexpr int kSensorMarket = 3;
constexpr int kSensorTypeToData = 3;
constexpr int kMarketTypeRefresh = 1;
// The symbol-alert record: a kind of 2 digits and an identifier of 36 characters.
constexpr int kAlertKindDigits = 2;
constexpr int kAlertIdLength = 36;
constexpr int kAlertKindItem = 2;

// 1144's lParam of a sensor text for the data object.
constexpr LPARAM kAlertTextParam = 3;
constexpr WPARAM kAlertItemParam = 2;
constexpr WPARAM kAlertRefreshParam = 1;

constexpr UINT kInstanceCommand = 6541;
constexpr char kDefaultSource[] = "VAVORI";
// Instance messages older than this are not shown.
constexpr std::time_t kInstanceMaxAge = 432000;
// The keys of the messages already shown: those older than the age above can never match
// again and go; of the rest, the newest this many are kept.
constexpr size_t kMaxReadMessages = 2000;
// A source names a registry value ("RTMsg-<source>") and is part of a key: a short name of
// printable characters without the list's separator, or the message is dropped.
constexpr size_t kMaxSourceLength = 64;

MVMsgEventProc g_pfnEngineMsgEvent = nullptr;

std::string ElementText(const pugi::xml_node& root, const char* name) {
  return root.child(name).text().as_string();
}

// The login time of the data service ("yyyymmdd hhmmss"); empty when unknown.
std::string DataServiceLoginTime() {
  char text[64] = {};
  if (!QOVGetLoginInfo(QOV_INFO_SERVER_TIME, text, sizeof text)) return std::string();
  return text;
}

// A frame time "yyyymmdd hhmmss" (a minus sign also serves as the separator) of a real date and
// clock time, and nothing else.
bool IsFrameTime(const std::string& text) {
  if (text.size() != 15 || (text[8] != ' ' && text[8] != '-')) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 8 && (text[i] < '0' || text[i] > '9')) return false;
  auto number = [&text](size_t at, size_t n) { return std::atoi(text.substr(at, n).c_str()); };
  const int month = number(4, 2), day = number(6, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && number(9, 2) <= 23 &&
         number(11, 2) <= 59 && number(13, 2) <= 60;
}

bool IsSourceId(const std::string& source) {
  if (source.size() > kMaxSourceLength) return false;
  for (const char c : source)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ';') return false;
  return true;
}

// The time a key of the read list begins with; -1 when it begins with none.
std::time_t KeyTime(const std::string& key) {
  char* end = nullptr;
  const long long t = std::strtoll(key.c_str(), &end, 10);
  return end == key.c_str() || *end != ' ' ? -1 : static_cast<std::time_t>(t);
}

bool IsLater(const std::string& a, const std::string& b) {
  int later = 0;
  return IsLaterTimeStamp(a, b, &later) && later == 1;
}

bool StartsWithNoCaseText(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         win::LowerAscii(text.substr(0, prefix.size())) == win::LowerAscii(prefix);
}

// "kind,text" of an account message; FALSE without the comma or the kind.
bool SplitAccountId(const std::string& id, int& kind, std::string& account) {
  const size_t comma = id.find(',');
  if (comma == std::string::npos || comma == 0) return false;
  kind = std::atoi(id.substr(0, comma).c_str());
  account = id.substr(comma + 1);
  return true;
}

bool IsForThisUser(int nIdType, const std::string& id) {
  const std::string user = GetLoginInfo()->UserIDFull();
  switch (nIdType) {
    case kIdEveryone:
      return true;
    case kIdUser:
      return win::LowerAscii(user) == win::LowerAscii(id);
    case kIdUserPrefix:
      return StartsWithNoCaseText(user, id);
    case kIdAccount:
    case kIdAccountPrefix: {
      int kind = 0;
      std::string account;
      if (!IsTradeLoginEdition() || !SplitAccountId(id, kind, account)) return false;
      return GetUidMgrArray().HasAccount(kind, account, nIdType == kIdAccountPrefix);
    }
    default:
      return false;
  }
}

// "yyyymmdd-hhmmss" as a local time; FALSE for any other text.
bool ParseInstanceDate(const std::string& text, std::time_t& t) {
  if (text.size() != 15 || text[8] != '-') return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 8 && (text[i] < '0' || text[i] > '9')) return false;
  std::tm tm{};
  tm.tm_year = std::atoi(text.substr(0, 4).c_str()) - 1900;
  tm.tm_mon = std::atoi(text.substr(4, 2).c_str()) - 1;
  tm.tm_mday = std::atoi(text.substr(6, 2).c_str());
  tm.tm_hour = std::atoi(text.substr(9, 2).c_str());
  tm.tm_min = std::atoi(text.substr(11, 2).c_str());
  tm.tm_sec = std::atoi(text.substr(13, 2).c_str());
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
      tm.tm_min > 59 || tm.tm_sec > 60)
    return false;
  t = std::mktime(&tm);
  return t != static_cast<std::time_t>(-1);
}

// Every line feed gets the carriage return before it that it lacks.
std::string WithCarriageReturns(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

unsigned UnsignedAttr(const pugi::xml_node& node, const char* name) {
  return node.attribute(name).as_uint(0);
}

// A heap copy that a window message carries (freed by its handler).
char* HeapText(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

}  // namespace

BOOL LogoutThroughLoginMgr(int nMode) {
  CMgrBase* mgr = IsTradeLoginEdition() ? static_cast<CMgrBase*>(GetMgrNX())
                                        : static_cast<CMgrBase*>(GetMgrQov());
  if (!mgr || !mgr->Connect(0, nMode)) return FALSE;
  GetMgrMv()->Connect(0, CMgrMv::kRealtime | CMgrMv::kDatabase);
  GetLoginInfo()->m_strAutoLogoutTime.clear();
  mgr->SetState(0);
  return TRUE;
}

void CMgrMv::SetEngineMsgEvent(MVMsgEventProc pfn) { g_pfnEngineMsgEvent = pfn; }

MVMsgEventProc CMgrMv::GetEngineMsgEvent() { return g_pfnEngineMsgEvent; }

// ---- Handing over (any thread) ----

int CMgrMv::PostRTMessage(char* pData, int nLength) {
  const HWND hWnd = GetSafeHwnd();
  if (!pData || nLength < 0 || !hWnd ||
      !::PostMessage(hWnd, kRTMessageMsg, reinterpret_cast<WPARAM>(pData), nLength)) {
    delete[] pData;
    return 0;
  }
  return 1;
}

int CMgrMv::QueueSensorMessage(char* pData, int nLength) {
  if (!pData || nLength < 0) {
    delete[] pData;
    return 0;
  }
  std::string data(pData, static_cast<size_t>(nLength));
  delete[] pData;
  m_workerQueue.Post([this, data = std::move(data)] { RunSensorJob(data); });
  return 1;
}

int CMgrMv::QueueSymbolAlert(char* pData, int nLength) {
  if (!pData || nLength < 0) {
    delete[] pData;
    return 0;
  }
  std::string data(pData, static_cast<size_t>(nLength));
  delete[] pData;
  m_workerQueue.Post([this, data = std::move(data)] { RunSymbolAlertJob(data); });
  return 1;
}

// ---- Worker jobs ----

void CMgrMv::RunSensorJob(const std::string& data) {
  // Three digits of kind, a 32-bit little-endian length, that many bytes, then the text.
  if (data.size() < 7) {
    QoLog().Write(QOLOG_WARNING, "CMgrMv: a strategy-sensor message of %zu bytes is dropped",
                  data.size());
    return;
  }
  const int kind = std::atoi(data.substr(0, 3).c_str());
  const auto* length = reinterpret_cast<const unsigned char*>(data.data() + 3);
  const uint32_t skip = static_cast<uint32_t>(length[0]) | static_cast<uint32_t>(length[1]) << 8 |
                        static_cast<uint32_t>(length[2]) << 16 |
                        static_cast<uint32_t>(length[3]) << 24;
  if (skip > data.size() - 7) {
    QoLog().Write(QOLOG_WARNING, "CMgrMv: a strategy-sensor message of kind %d is cut short", kind);
    return;
  }
  const size_t start = 7 + skip;
  const size_t end = data.find('\0', start);
  const std::string text =
      data.substr(start, end == std::string::npos ? std::string::npos : end - start);
  IPushMessageFactory* factory = GetPushMessageFactory();
  if (!factory) {
    QoLog().Write(QOLOG_INFO, "CMgrMv: strategy-sensor message of kind %d: not available", kind);
    return;
  }
  try {
    std::any result = factory->GetPushMessageResult(text, kind);
    switch (kind) {
      case kSensorAction:
        if (CPushAction action = std::any_cast<CPushAction>(result)) action();
        break;
      case kSensorData: {
        const CPushSensorResult& sensor = std::any_cast<const CPushSensorResult&>(result);
        if (sensor.first == kSensorTypeToData && GetSafeHwnd()) {
          char* copy = HeapText(text);
          if (!::PostMessage(GetSafeHwnd(), NXM_NOTIFY_MESSAGE, reinterpret_cast<WPARAM>(copy),
                             kAlertTextParam))
            delete[] copy;
        }
        break;
      }
      case kSensorMarket:
        if (std::any_cast<int>(result) == kMarketTypeRefresh && GetSafeHwnd())
          ::PostMessage(GetSafeHwnd(), kAlertRefreshMsg, kAlertRefreshParam, 0);
        break;
      default:
        std::any_cast<int>(result);
        break;
    }
  } catch (const std::bad_any_cast&) {
    QoLog().Write(QOLOG_WARNING, "CMgrMv: strategy-sensor message of kind %d: unexpected result",
                  kind);
  }
}

void CMgrMv::RunSymbolAlertJob(const std::string& data) {
  if (data.size() < static_cast<size_t>(kAlertKindDigits + kAlertIdLength)) {
    QoLog().Write(QOLOG_WARNING, "CMgrMv: a symbol-alert record of %zu bytes is dropped",
                  data.size());
    return;
  }
  const int kind = std::atoi(data.substr(0, kAlertKindDigits).c_str());
  const std::string id =
      win::Trim(data.substr(kAlertKindDigits, kAlertIdLength), std::string_view(" \0", 2));
  std::string text = data.substr(kAlertKindDigits + kAlertIdLength);
  if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  if (kind != kAlertKindItem || id.empty() || text.empty()) return;
  VexaSymbolAlertItemPtr item = ReadSensorMessage(text);
  item->SensorID = id;
  {
    std::lock_guard lock(m_alertLock);
    m_alertQueue.push_back(item);
  }
  if (!GetSafeHwnd() || !::PostMessage(GetSafeHwnd(), kAlertItemMsg, kAlertItemParam, 0)) {
    std::lock_guard lock(m_alertLock);
    if (!m_alertQueue.empty()) m_alertQueue.pop_back();
  }
}

size_t CMgrMv::GetQueuedAlertCount() {
  std::lock_guard lock(m_alertLock);
  return m_alertQueue.size();
}

BOOL CMgrMv::IsSymbolAuthorized(const std::string& symbolId) {
  auto it = m_symbolExchanges.find(symbolId);
  int exchange = 0;
  if (it != m_symbolExchanges.end()) {
    exchange = it->second;
  } else {
    CStaticKey key;
    std::string id;
    if (key.GetFieldString(symbolId, STATIC_FIELD_ID, id) == FIELD_NO_VALUE) {
      // Not in the symbol table yet: asked again next time, not remembered as refused.
      exchange = GetSymbolExchangeNumber(symbolId.c_str());
    } else {
      exchange = key.GetExchID();
      m_symbolExchanges[symbolId] = exchange;
    }
  }
  return IsExchangeAuthorized(exchange);
}

// ---- UI thread ----

BOOL CMgrMv::OnPushedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case kRTMessageMsg: {
      std::unique_ptr<char[]> text(reinterpret_cast<char*>(wParam));
      if (text && lParam >= 0)
        HandleRTMessage(std::string(text.get(), static_cast<size_t>(lParam)));
      *pResult = 0;
      return TRUE;
    }
    case kSensorMessageMsg:
      *pResult = QueueSensorMessage(reinterpret_cast<char*>(wParam), static_cast<int>(lParam));
      return TRUE;
    case NXM_NOTIFY_MESSAGE: {
      std::unique_ptr<char[]> text(lParam == kAlertTextParam ? reinterpret_cast<char*>(wParam)
                                                             : nullptr);
      if (lParam == kAlertTextParam && text) {
        if (IVexaSymbolAlertData* data = GetIVexaSymbolAlertData())
          data->TakeSensorText(text.get());
        else
          QoLog().Write(QOLOG_TRACE, "CMgrMv: the symbol-alert data library is not available");
      }
      // lParam 1 would take the first alert queue, which nothing fills.
      *pResult = 0;
      return TRUE;
    }
    case kAlertItemMsg: {
      *pResult = 0;
      if (wParam != kAlertItemParam) return TRUE;
      VexaSymbolAlertItemPtr item;
      {
        std::lock_guard lock(m_alertLock);
        if (m_alertQueue.empty()) return TRUE;
        item = m_alertQueue.front();
        m_alertQueue.pop_front();
      }
      // The entitlements belong to the UI thread: the worker leaves this check to it.
      if (!IsSymbolAuthorized(item->Symbol)) return TRUE;
      IVexaSymbolAlertDataHandle* handle = GetIVexaSymbolAlertDataHandle();
      if (!handle) {
        QoLog().Write(QOLOG_TRACE, "CMgrMv: the symbol-alert data library is not available");
        return TRUE;
      }
      item->AuxText1 = handle->IdentifierText(item->SensorID);
      handle->DeliverItem(item);
      return TRUE;
    }
    case kReadListSaveMsg:
      SaveReadMessages();
      *pResult = 0;
      return TRUE;
    case kAlertRefreshMsg:
      if (wParam == kAlertRefreshParam)
        if (IVexaSymbolAlertDataHandle* handle = GetIVexaSymbolAlertDataHandle()) handle->Refresh();
      *pResult = 0;
      return TRUE;
    default:
      return FALSE;
  }
}

void CMgrMv::HandleRTMessage(const std::string& text) {
  CXmlDoc doc;
  bool utf8Form = false;
  const bool utf8 = win::IsValidUtf8(text);
  if (!doc.LoadStringA(text)) {
    QoLog().Write(QOLOG_WARNING, "RT Message: not a message, dropped (%zu bytes)", text.size());
    return;
  }
  pugi::xml_node root = doc.GetRootElement();
  const std::string rootName = root.name();
  if (rootName == "RTMsg2" && utf8) {
    utf8Form = true;
  } else if (rootName != "Msg") {
    QoLog().Write(QOLOG_WARNING, "RT Message: unknown root <%s>, dropped", rootName.c_str());
    return;
  } else if (!utf8) {
    // The first form is in the edition's code page; inside, texts are UTF-8.
    const UINT cp = m_strRegion == "TW" ? win::CP_BIG5 : win::CP_GB2312;
    if (!doc.LoadStringA(win::FromCodePage(text, cp))) return;
    root = doc.GetRootElement();
  }

  const unsigned type = UnsignedAttr(root, "Type");
  std::string lang = win::Trim(root.attribute("Lang").as_string());
  if (lang.empty()) lang = "TW";
  const std::string appId = ElementText(root, "AppID");
  pugi::xml_node idNode = root.child("ID");
  const std::string id = idNode.text().as_string();
  const int idType = idNode.attribute("Type").as_int(0);
  CAppHost* app = GetAppHost();
  if (!app || appId != app->GetAppId() || !IsForThisUser(idType, id)) return;

  const std::string loginTime = DataServiceLoginTime();
  switch (type) {
    case kRTForceLogout: {
      const std::string frameTime = ElementText(root, "FrameTime");
      if (!IsFrameTime(frameTime)) {
        QoLog().Write(QOLOG_WARNING, "RT Message: a forced logout without a frame time, dropped");
        return;
      }
      if (!IsLater(frameTime, loginTime)) return;
      QoLog().Write(QOLOG_TRACE, "RT Message: MsgType(%d) AppID(%s) IDType(%d) ID(%s)",
                    static_cast<int>(type), appId.c_str(), idType, id.c_str());
      CLoginInfo* login = GetLoginInfo();
      const std::string last = login->ForceLogoutTime(std::string());
      QoLog().Write(QOLOG_INFO, "RT Message ForceLogout Receive: FrameTime %s (Last Handled [%s])",
                    frameTime.c_str(), last.c_str());
      if (!last.empty() && !IsLater(frameTime, last)) return;
      login->ForceLogoutTime(frameTime);
      if (m_nForceLogoutTimer) return;
      m_strForceLogoutText = ElementText(root, "Text");
      const UINT delay = static_cast<UINT>(GetTickCount() % 60000);
      QoLog().Write(QOLOG_INFO, "RT Message ForceLogout Before-Perform: Exec After %d",
                    static_cast<int>(delay));
      m_nForceLogoutTimer = SetTimer(kForceLogoutTimer, delay, nullptr);
      return;
    }
    case kRTRelogin: {
      const std::string frameTime = ElementText(root, "FrameTime");
      // Only a frame time of its own form: the date and clock of any other text (also one with
      // more after it) would ask for a relogin that no server sent.
      if (!IsFrameTime(frameTime)) {
        QoLog().Write(QOLOG_WARNING, "RT Message: a relogin without a frame time, dropped");
        return;
      }
      RequestRelogin(frameTime.substr(0, 8), frameTime.substr(9, 6));
      return;
    }
    case kRTInstance:
      if (!utf8Form || lang != m_strRegion) return;
      HandleInstanceMessage(&root, root.child("SeqNo").text().as_uint(0));
      return;
    case kRTServerGroup: {
      const std::string frameTime = ElementText(root, "FrameTime");
      if (!IsFrameTime(frameTime)) {
        QoLog().Write(QOLOG_WARNING, "RT Message: a group change without a frame time, dropped");
        return;
      }
      if (!IsLater(frameTime, loginTime)) return;
      CWinApp* winApp = AfxGetApp();
      const std::string stored =
          winApp ? winApp->GetProfileString("Settings", "GroupServerFrameTime", "") : std::string();
      if (!stored.empty() && !IsLater(frameTime, stored)) return;
      if (winApp) winApp->WriteProfileString("Settings", "GroupServerFrameTime", frameTime.c_str());
      QoLog().Write(QOLOG_TRACE, "RT Message: MsgType(%d) AppID(%s) IDType(%d) ID(%s)",
                    static_cast<int>(type), appId.c_str(), idType, id.c_str());
      const std::string group = ElementText(root, "ServerGroup");
      QoLog().Write(QOLOG_INFO,
                    "RT Message Force Change Server Group: FrameTime [%s] ServerGroup [%s]",
                    frameTime.c_str(), group.c_str());
      SwapServerGroup(group.empty() ? 1 : 0, group);
      return;
    }
    default:
      return;
  }
}

void CMgrMv::HandleInstanceMessage(const void* pRoot, unsigned nSeqNo) {
  const pugi::xml_node& root = *static_cast<const pugi::xml_node*>(pRoot);
  const std::string date = win::Trim(ElementText(root, "Date"));
  const std::string source = win::Trim(ElementText(root, "SourceID"));
  std::time_t when = 0;
  if (!ParseInstanceDate(date, when) || when < std::time(nullptr) - kInstanceMaxAge) return;
  if (!IsSourceId(source)) {
    QoLog().Write(QOLOG_WARNING, "RT Message: an instance message of %zu bytes of source, dropped",
                  source.size());
    return;
  }
  const std::string shownSource = source.empty() ? kDefaultSource : source;
  char key[256] = {};
  std::snprintf(key, sizeof key, "%d %d %s", static_cast<int>(when), static_cast<int>(nSeqNo),
                shownSource.c_str());
  if (!AddReadMessage(key)) return;
  QoLog().Write(QOLOG_TRACE, "RT Message: MsgType(%d) AppID(%s) IDType(%d) ID(%s)",
                static_cast<int>(kRTInstance), ElementText(root, "AppID").c_str(),
                root.child("ID").attribute("Type").as_int(0), ElementText(root, "ID").c_str());
  QoLog().Write(QOLOG_WARNING, "RT Message: Instance Message Seq(%u) Date(%s) Source(%s)", nSeqNo,
                date.c_str(), shownSource.c_str());
  CLoginInfo* login = GetLoginInfo();
  const int seq = static_cast<int>(nSeqNo);
  if (!source.empty()) {
    if (SourceSequence(source) < seq) m_readState.sources[source] = seq;
  } else if (nSeqNo != 0xFFFFFFFFu && login->m_nSysMsgSeq < seq) {
    login->m_nSysMsgSeq = seq;
  }
  ScheduleReadMessagesSave();

  const std::string url = win::Trim(ElementText(root, "Url"));
  const std::string title = win::Trim(ElementText(root, "Title"));
  const std::string body = WithCarriageReturns(win::Trim(ElementText(root, "Text")));
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  if (!frameMgr) return;
  auto message = std::make_unique<CHistoryMessage>();
  message->m_strTitle = title;
  message->m_strContent = body;
  message->m_strLink = url;
  message->m_strSource = shownSource;
  message->m_strSeqNo = std::to_string(nSeqNo);
  message->m_tTime = when;
  message->m_bTimeValid = true;
  message->m_strID = ElementText(root, "ID");
  message->m_strIDType = std::to_string(root.child("ID").attribute("Type").as_int(0));
  message->m_strAppID = ElementText(root, "AppID");
  CHistoryMessageList messages;
  messages.push_back(std::move(message));
  StoreMessages(messages, m_strRegion);
  // The window takes them over when it is open; otherwise the list frees them.
  frameMgr->AddHistoryMessages(messages);
  char link[2048] = {};
  std::snprintf(link, sizeof link, "%s,%s,%s", shownSource.c_str(), date.c_str(), url.c_str());
  frameMgr->ShowNoticePopup(2, body, title, link, kInstanceCommand);
}

// ---- The read list ----

// The list and the sequences of the sources are written once for all the messages that came
// together: a write per message rewrote the whole list, and the registry with it, every time.
bool CMgrMv::AddReadMessage(const std::string& key) {
  if (m_readState.index.size() != m_readMessages.size())
    m_readState.index = {m_readMessages.begin(), m_readMessages.end()};
  if (!m_readState.index.insert(key).second) return false;
  m_readMessages.push_back(key);
  m_readState.dirty = true;
  return true;
}

int CMgrMv::SourceSequence(const std::string& source) {
  const auto it = m_readState.sources.find(source);
  return it != m_readState.sources.end() ? it->second : GetLoginInfo()->RTMsgValue(source, -1);
}

void CMgrMv::ScheduleReadMessagesSave() {
  if (m_readState.savePosted) return;
  // After every message already queued on this window: they join this write.
  const HWND hWnd = GetSafeHwnd();
  if (hWnd && ::PostMessage(hWnd, kReadListSaveMsg, 0, 0))
    m_readState.savePosted = true;
  else
    SaveReadMessages();
}

void CMgrMv::SaveReadMessages() {
  m_readState.savePosted = false;
  CLoginInfo* login = GetLoginInfo();
  for (const auto& [source, seq] : m_readState.sources)
    if (login->RTMsgValue(source, -1) < seq) login->RTMsgValue(source, seq);
  m_readState.sources.clear();
  if (!m_readState.dirty) return;
  m_readState.dirty = false;
  // The list shrinks: keys too old to match again, then the oldest beyond the count.
  const std::time_t oldest = std::time(nullptr) - kInstanceMaxAge;
  std::erase_if(m_readMessages, [oldest](const std::string& key) {
    const std::time_t t = KeyTime(key);
    return t != -1 && t < oldest;
  });
  if (m_readMessages.size() > kMaxReadMessages)
    m_readMessages.erase(m_readMessages.begin(),
                         m_readMessages.end() - static_cast<std::ptrdiff_t>(kMaxReadMessages));
  m_readState.index = {m_readMessages.begin(), m_readMessages.end()};
  login->SerializeReadMessages(m_readMessages, 0);
}

void CMgrMv::OnForceLogoutTimer() {
  KillTimer(kForceLogoutTimer);
  m_nForceLogoutTimer = 0;
  LogoutThroughLoginMgr(1);
  if (GetFrameMgrHost())
    if (IQovLoginUi* ui = GetQovLoginUi()) ui->ShowPopupLogout(m_strForceLogoutText);
  QoLog().Write(QOLOG_INFO, "RT Message ForceLogout After-Perform: %s",
                m_strForceLogoutText.c_str());
}
