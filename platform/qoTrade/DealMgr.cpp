/*
 * Keeps one CTradeService per logged-in service, each with a connection object and a copy of its
 * account records, and answers the trading windows' questions from them. UpdateAccount adds,
 * replaces or drops a service; most lookups go through FindService, where an empty id means the
 * active service. Requests to a server pass through RunRequest, which lets one run at a time and
 * shares m_bPendingRequest with CancelRequest. Trade notices are sent synchronously to the
 * registered windows. Connection and configuration objects are reference counted, so whoever gets
 * one from GetTSObject or GetConfigObject must release it.
 */
#include "qoTrade/DealMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "NXProxy2/AccFlags.h"
#include "NXProxy2/NXProxy2.h"
#include "QOLog/QOLog.h"
#include "QOVProxy/QOVProxy.h"
#include "QOVProxy/QovTradeState.h"
#include "qoTrade/MITTaskMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeCenter.h"
#include "qoTrade/TradeLog.h"
#include "qoTrade/TradeTexts.h"
#include "win/Path.h"
#include "win/TextUtil.h"
#include "win/Wnd.h"

#include <pugixml.hpp>

// These are static and Term doesn't reset them, so they keep their values when the manager is shut
// down.
std::string CDealMgr::strAccLastTradeID;
std::string CDealMgr::strAccLastTradeIDFutOpt;
std::string CDealMgr::strAccLastTradeIDHK;
int CDealMgr::nAccLastType = 0;
std::string CDealMgr::strViewAccLastTradeID;
std::string CDealMgr::strViewAccLastTradeIDFutOpt;
std::string CDealMgr::strViewAccLastTradeIDHK;

namespace dealmgr {

// Room for one HTML message text of a service's settings.
constexpr std::size_t kHtmlMessageRoom = 16384;

// Record fields have a fixed size and may be filled to the last byte without a terminator; strnlen
// stops at the field's end in that case.
std::string RecordText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}
template <std::size_t N>
std::string RecordText(const char (&field)[N]) {
  return RecordText(field, N);
}
// The size comes from the array's type, so source and target fields may differ in length without
// the caller passing either.
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  win::CopyUtf8Prefix(text, field, N);
}

// The model's order of account kinds: stock, futures and options, Hong Kong, the rest.
int KindRank(int accType) {
  switch (accType) {
    case QOV_ACC_STOCK:
    case QOV_ACC_DEFAULT:
      return 0;
    case QOV_ACC_FUTOPT:
    case QOV_ACC_FUTOPT_PASSWORD:
      return 1;
    case QOV_ACC_HK:
      return 2;
    default:
      return 3;
  }
}

constexpr const char* kSettingFile = "TradeSetting.ini";

// Trade-type bits of the support masks: stocks, futures (and their spreads), option
// combinations, Hong Kong stocks, emerging stocks. The connector takes no orders of the
// options (0x04) and odd-lot (0x80) panels of its own.
constexpr unsigned kSupportStock = 0x01;
constexpr unsigned kSupportFutOpt = 0x02 | 0x08;
constexpr unsigned kSupportHK = 0x10;
constexpr unsigned kSupportEmerging = 0x20;
// The union is 0x01 | 0x0A | 0x10 | 0x20 = 0x3B.
constexpr unsigned kConnectorSupport = kSupportStock | kSupportFutOpt | kSupportHK | kSupportEmerging;

// The markets an account trades.
unsigned SupportOfAccount(const NXP_ACCOUNT_RECORD& a) {
  switch (a.nAccType) {
    case QOV_ACC_DEFAULT:
    case QOV_ACC_STOCK:
      // A stock account with the emerging flag gives 0x01 | 0x20 = 0x21, one without it 0x01.
      return kSupportStock | ((a.nAccFlag & QOV_ACC_FLAG_EMERGING) ? kSupportEmerging : 0u);
    case QOV_ACC_FUTOPT:
    case QOV_ACC_FUTOPT_PASSWORD:
      return kSupportFutOpt;
    case QOV_ACC_HK:
      return kSupportHK;
    default:
      return 0;
  }
}

}  // namespace dealmgr

// ---- CTradeService ----

CTradeService::~CTradeService() {
  for (NXP_ACCOUNT_RECORD& a : m_accounts) std::memset(&a, 0, sizeof a);
  // Gives back the reference that NXPGetTSObject handed out in UpdateAccount.
  if (m_pObject) m_pObject->Release();
}

// The pointer leads into m_accounts and dies with the service, so it must not be kept across an
// UpdateAccount or Term.
const NXP_ACCOUNT_RECORD* CTradeService::GetAccount(int index) const {
  if (index < 0 || index >= GetAccountCount()) return nullptr;
  return &m_accounts[static_cast<std::size_t>(index)];
}

// A negative accType matches any kind. The first match wins, and as UpdateAccount sorts the
// records, that is the stock account when one id exists under several kinds.
const NXP_ACCOUNT_RECORD* CTradeService::FindAccount(const std::string& accountId,
                                                     int accType) const {
  for (const NXP_ACCOUNT_RECORD& a : m_accounts) {
    if (dealmgr::RecordText(a.szAccount) == accountId && (accType < 0 || a.nAccType == accType))
      return &a;
  }
  return nullptr;
}

// 0 is also the answer for an unknown account.
int CTradeService::AccCreditType(const std::string& accountId) const {
  const NXP_ACCOUNT_RECORD* account = FindAccount(accountId);
  return account ? account->nCredit : 0;
}

// ---- CDealMgr: services and accounts ----

CDealMgr::CDealMgr() : m_pMITTaskMgr(std::make_unique<CMITTaskMgr>()) {
  m_tracker.Init(nullptr, 0);
}

IMITHost2* CDealMgr::GetMITTaskMgr() const { return m_pMITTaskMgr.get(); }

CDealMgr::~CDealMgr() { Term(); }

// A waiting query is aborted first, before the services and their connection objects are released.
// The destructor calls this too, so it must cope with running a second time on cleared members.
void CDealMgr::Term() {
  CancelRequest();
  m_services.clear();
  m_notifyWnds.clear();
  m_footers.clear();
  m_footerHeights.clear();
  m_pQuota.reset();
  m_pMITTaskMgr->Clear();
  m_hWnd = nullptr;
  m_pHostObject = nullptr;
  m_pTradeSafety = nullptr;
  m_pSymbolCallback = nullptr;
  // Withdraws the lot-size source only if it is still this class's own object; a source set by
  // someone else stays.
  if (NXGetLotSize() == GetLotSizeObject()) SetINXLotSize(nullptr);
}

// ---- Start and the program's objects ----

namespace {

// The symbol pool's lot sizes.
class CPoolLotSize : public INXLotSize {
 public:
  // Returns 0 and sets found to 0 for a null symbol, a missing pool or a symbol the pool doesn't
  // know. found is optional, so it is checked before the write.
  int GetLotSize(const char* symbol, int* found) override {
    int lot = 0, flag = 0;
    const BOOL known = symbol && StockMgr() && StockMgr()->GetProdLotSize(symbol, lot, flag);
    if (found) *found = known ? 1 : 0;
    return known ? lot : 0;
  }
};

}  // namespace

BOOL CDealMgr::Init(CWnd* pWnd, int, const std::string&, int) {
  m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  return m_hWnd != nullptr;
}

int CDealMgr::GetParam(int key) const {
  auto it = m_params.find(key);
  return it == m_params.end() ? 0 : it->second;
}

// One static object serves the whole program, which is what lets Term recognise it by its address.
INXLotSize* CDealMgr::GetLotSizeObject() {
  static CPoolLotSize lotSize;
  return &lotSize;
}

// An index without a service gives an empty string.
std::string CDealMgr::Index2TSID(int index) {
  NXP_TSINFO info;
  std::memset(&info, 0, sizeof info);
  if (!NXPGetTSInfo(index, &info)) return std::string();
  return std::string(info.szID, strnlen(info.szID, sizeof info.szID));
}

BOOL CDealMgr::GetHtmlTextMessage(const std::string& tsid, int, const std::string& name,
                                  std::string& url, std::string& html, int& width,
                                  int& height) const {
  url.clear();
  html.clear();
  width = height = 0;
  if (name.empty()) return FALSE;
  ITSConfig* config = GetConfigObject(tsid);
  if (!config) return FALSE;
  // The service's settings name the message by its key: a page address, an HTML text and the
  // size to show it in ("width,height").
  std::vector<char> buffer(dealmgr::kHtmlMessageRoom);
  // The one buffer is reused for each key, so the value is copied into a string before the next
  // lookup overwrites it. A failed lookup counts as empty.
  auto value = [&](const char* suffix) {
    const std::string key = name + suffix;
    if (FAILED(config->GetConfigValue(key.c_str(), buffer.data(), static_cast<int>(buffer.size()))))
      return std::string();
    return std::string(buffer.data());
  };
  url = value("Url");
  html = value("Html");
  const std::string size = value("Size");
  // GetConfigObject handed over a reference; the strings taken from it are copies and stay valid.
  config->Release();
  // For "600,400" atoi stops at the comma and gives 600, and the second call starts behind it and
  // gives 400. Without a comma both sizes stay 0, and negative numbers become 0.
  if (const std::size_t comma = size.find(','); comma != std::string::npos) {
    width = std::max(0, std::atoi(size.c_str()));
    height = std::max(0, std::atoi(size.c_str() + comma + 1));
  }
  // A size alone is not a message: a page address or an HTML text has to be there.
  return !url.empty() || !html.empty();
}

BOOL CDealMgr::GetCASetting(const std::string&, int&) const { return FALSE; }

// Only stores the id. The service need not be logged in yet; until UpdateAccount adds it, lookups
// by the empty id find nothing.
BOOL CDealMgr::SetActService(const std::string& tsid) {
  if (tsid.empty()) return FALSE;
  m_strActTSID = tsid;
  return TRUE;
}

CTradeService* CDealMgr::FindService(const std::string& tsid) const {
  auto it = m_services.find(tsid.empty() ? m_strActTSID : tsid);
  return it == m_services.end() ? nullptr : it->second.get();
}

// Call it with bClear after a logout, without it after a login or when the accounts changed. The
// new service is built completely before it replaces the old entry, so a failure leaves the old
// one in place. Replacing or erasing destroys the former CTradeService, and pointers from
// GetTradeService to it become invalid.
BOOL CDealMgr::UpdateAccount(const std::string& tsid, int bClear) {
  if (tsid.empty()) return FALSE;
  if (bClear) {
    m_services.erase(tsid);
    TradeLog().Write(QOLOG_INFO, "CDealMgr::UpdateAccount() %s logged out", tsid.c_str());
    // The marks of the day's orders go with the last trade login.
    if (m_services.empty()) GetTradeCenter()->Clear();
    return TRUE;
  }
  ITSObject* object = nullptr;
  if (!NXPGetTSObject(tsid.c_str(), &object, nullptr) || !object) {
    TradeLog().Write(QOLOG_ERROR, "CDealMgr::UpdateAccount() no connection object of %s",
                     tsid.c_str());
    return FALSE;
  }
  auto service = std::make_unique<CTradeService>(tsid);
  // The service takes over the reference from NXPGetTSObject and releases it in its destructor, so
  // there is no Release here.
  service->m_pObject = object;
  const int count = object->GetAccCount();
  for (int i = 0; i < count; ++i) {
    NXP_ACCOUNT_RECORD a;
    std::memset(&a, 0, sizeof a);
    // Records the service fails to deliver are skipped, so the list may be shorter than count.
    if (object->GetAccount(i, &a)) service->m_accounts.push_back(a);
    std::memset(&a, 0, sizeof a);
  }
  ReOrderAccount(service->m_accounts);
  TradeLog().Write(QOLOG_INFO, "CDealMgr::UpdateAccount() %s: %d accounts", tsid.c_str(),
                   service->GetAccountCount());
  m_services[tsid] = std::move(service);
  // The first service to log in becomes the active one, unless another id was chosen before.
  if (m_strActTSID.empty()) m_strActTSID = tsid;
  return TRUE;
}

const CTradeService* CDealMgr::GetTradeService(const std::string& tsid) const {
  return FindService(tsid);
}

// The caller gets a reference of its own and must release it; the object then survives a logout
// that destroys the service.
ITSObject* CDealMgr::GetTSObject(const std::string& tsid) const {
  const CTradeService* service = FindService(tsid);
  if (!service || !service->m_pObject) return nullptr;
  service->m_pObject->AddRef();
  return service->m_pObject;
}

// 0 covers an unknown service, a missing connection object and a failed state query alike.
int CDealMgr::TradeConnState(const std::string& tsid) const {
  const CTradeService* service = FindService(tsid);
  if (!service || !service->m_pObject) return 0;
  int state = 0;
  if (FAILED(service->m_pObject->GetState(&state))) return 0;
  return state;
}

// The sort is stable, so accounts of the same rank keep the service's order: Hong Kong, stock A,
// futures, stock B becomes stock A, stock B, futures, Hong Kong.
void CDealMgr::ReOrderAccount(std::vector<NXP_ACCOUNT_RECORD>& accounts) const {
  std::stable_sort(accounts.begin(), accounts.end(),
                   [](const NXP_ACCOUNT_RECORD& a, const NXP_ACCOUNT_RECORD& b) {
                     return dealmgr::KindRank(a.nAccType) < dealmgr::KindRank(b.nAccType);
                   });
}

void CDealMgr::LoadGroupAccount(int flag, const std::string&) {
  m_nGroupAccountFlag = flag;
  if (flag)
    TradeLog().Write(QOLOG_INFO, "CDealMgr::LoadGroupAccount() no account groups are served");
}

// Reads the records afresh from the connection object instead of the copies in m_accounts. An
// accType of 0 accepts any kind, and a QOV_ACC_DEFAULT account matches whatever kind is asked for.
// When nothing matches, info is left zeroed and the result is FALSE.
BOOL CDealMgr::BuildRequestAccInfo(ITSObject* object, NXP_ACCOUNT_INFO* info,
                                   const std::string& accountId, const std::string& accountText,
                                   int kind, int accType) const {
  using dealmgr::CopyText;
  using dealmgr::RecordText;
  if (!object || !info || accountId.empty()) return FALSE;
  std::memset(info, 0, sizeof *info);
  const int count = object->GetAccCount();
  NXP_ACCOUNT_RECORD a;
  BOOL found = FALSE;
  // The loop ends at the first match, which leaves that record in a for the copying below.
  for (int i = 0; i < count && !found; ++i) {
    std::memset(&a, 0, sizeof a);
    if (!object->GetAccount(i, &a)) continue;
    found = RecordText(a.szAccount) == accountId &&
            (accType == 0 || a.nAccType == accType || a.nAccType == QOV_ACC_DEFAULT);
  }
  if (found) {
    CopyText(info->szUID, RecordText(a.szUID));
    CopyText(info->szAccount, RecordText(a.szAccount));
    CopyText(info->szTradeKey, RecordText(a.szTradeKey));
    CopyText(info->szPassword, RecordText(a.szPassword));
    CopyText(info->szCreator, RecordText(a.szCreator));
    CopyText(info->szID, RecordText(a.szIDNO));
    // A text given by the caller takes precedence over the record's second account field.
    CopyText(info->szBranch, accountText.empty() ? RecordText(a.szAccount2) : accountText);
    // The kind asked for wins over the record's, so a default account is sent under the requested
    // kind.
    info->nAccType = accType ? accType : a.nAccType;
    info->nKind = kind;
  }
  std::memset(&a, 0, sizeof a);
  return found;
}

// ---- Requests ----

int CDealMgr::RunRequest(ITSRequest* request, ITSResult** result, int flag) {
  *result = nullptr;
  // A second request during a wait is refused at once, not queued.
  if (!request || m_tracker.IsBusy()) return CRequestTracker::kNotSent;
  // Must be set before the wait, because CancelRequest reads it while the wait is running. A
  // request with flag 0 can't be cancelled that way.
  m_bPendingRequest = flag ? TRUE : FALSE;
  int wait = 0;
  const BOOL waited = m_tracker.Wait(request, m_nRequestTimeout, &wait);
  m_bPendingRequest = FALSE;
  if (!waited) return CRequestTracker::kNotSent;
  if (wait != 0) {
    TradeLog().Write(QOLOG_ERROR, "CDealMgr::HandleRequest() no answer (%d)", wait);
    return wait;
  }
  // An answer without a result object is reported as a timeout, so a return of 0 guarantees that
  // *result is not null.
  if (FAILED(request->GetResult(result)) || !*result) {
    *result = nullptr;
    return CRequestTracker::kTimedOut;
  }
  return 0;
}

// Folds the codes of RunRequest into success or failure. The null check has to come first, since
// RunRequest writes to *result straight away.
BOOL CDealMgr::HandleRequest(ITSRequest* request, ITSResult** result, int flag) {
  if (!result) return FALSE;
  return RunRequest(request, result, flag) == 0 ? TRUE : FALSE;
}

void CDealMgr::CancelRequest() {
  // Only a query's wait: an order's send is never given up halfway by another window.
  if (m_bPendingRequest && m_tracker.IsBusy()) m_tracker.Abort(1);
}

// ---- Notices ----

void CDealMgr::AddNotifyWnd(HWND hWnd) {
  // Null handles and repeated registrations are ignored, so a window is listed once and a single
  // RemoveNotifyWnd takes it out.
  if (hWnd && std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd) == m_notifyWnds.end())
    m_notifyWnds.push_back(hWnd);
}

void CDealMgr::RemoveNotifyWnd(HWND hWnd) {
  m_notifyWnds.erase(std::remove(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd),
                     m_notifyWnds.end());
}

void CDealMgr::AddNotifyWnd(CWnd* pWnd) { AddNotifyWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr); }

void CDealMgr::RemoveNotifyWnd(CWnd* pWnd) {
  RemoveNotifyWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr);
}

// SendMessage returns only after the window has handled the notice, so passing the caller's record
// by address works. A window that needs the data later must copy it.
void CDealMgr::PostTradeNotice(int kind, const TRADE_NOTIFY_RECORD& record, HWND extra) {
  // A window may register or leave while it handles the notice. The symbol pool's windows take
  // trade notices too; a window registered with both hears once.
  std::vector<HWND> targets = m_notifyWnds;
  auto add = [&targets](HWND hWnd) {
    if (hWnd && std::find(targets.begin(), targets.end(), hWnd) == targets.end())
      targets.push_back(hWnd);
  };
  if (CStockMgr2* pool = StockMgr())
    for (HWND hWnd : pool->GetNotifyWnds()) add(hWnd);
  add(extra);
  // Each handle is tested just before its turn, because handling the notice in one window may have
  // destroyed another.
  for (HWND hWnd : targets)
    if (::IsWindow(hWnd))
      ::SendMessage(hWnd, NXP_TRADE_NOTIFY_MESSAGE, static_cast<WPARAM>(kind),
                    reinterpret_cast<LPARAM>(&record));
}

// Works on a copy for the same reason as PostTradeNotice, but reaches only the windows registered
// here, not those of the symbol pool.
void CDealMgr::SendNotifyWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  const std::vector<HWND> targets = m_notifyWnds;
  for (HWND hWnd : targets)
    if (::IsWindow(hWnd)) ::SendMessage(hWnd, message, wParam, lParam);
}

BOOL CDealMgr::SetGroupOrderSetting() {
  TradeLog().Write(QOLOG_INFO, "CDealMgr::SetGroupOrderSetting: account groups not available");
  return FALSE;
}

BOOL CDealMgr::SetMaintAcct() {
  TradeLog().Write(QOLOG_INFO, "CDealMgr::SetMaintAcct: the maintenance account not available");
  return FALSE;
}

// ---- Texts of codes ----

BOOL CDealMgr::XferErrorCode(int nCode, std::string& text) const {
  text.clear();
  // 8200 is the connector's code of any broker or network failure: its own texts say which.
  if (nCode != 8000 && nCode != 8001 && nCode != 8003) return FALSE;
  text = TradeLoadString(static_cast<UINT>(nCode));
  return text.empty() ? FALSE : TRUE;
}

// Accepts "E" or "e" with exactly three digits, after trimming: "E123" loads the text
// TXT_BROKER_CODE_BASE + 123. Any other form, or a code without a text, gives FALSE and an empty
// text.
BOOL CDealMgr::XferErrorCode(const std::string& errCode, std::string& text) const {
  text.clear();
  const std::string code = win::Trim(errCode);
  if (code.size() != 4 || (code[0] != 'E' && code[0] != 'e')) return FALSE;
  int number = 0;
  for (std::size_t i = 1; i < 4; ++i) {
    if (code[i] < '0' || code[i] > '9') return FALSE;
    number = number * 10 + (code[i] - '0');
  }
  text = TradeLoadString(TXT_BROKER_CODE_BASE + static_cast<UINT>(number));
  return text.empty() ? FALSE : TRUE;
}

// ---- Settings ----

BOOL CDealMgr::LoadSetting(const std::string& folder) {
  // The folder is remembered even if loading fails, so SaveTradeSetting can write the file there
  // later.
  m_strSettingFolder = folder;
  if (folder.empty()) return FALSE;
  return m_priceSetting.Load(folder + "\\" + dealmgr::kSettingFile);
}

BOOL CDealMgr::SaveTradeSetting() {
  if (m_strSettingFolder.empty()) return FALSE;
  return m_priceSetting.Save(m_strSettingFolder + "\\" + dealmgr::kSettingFile);
}

BOOL CDealMgr::GetTradeDefaultSetting(const std::string& tsid, TradeDefaultSetting* setting) const {
  if (!setting) return FALSE;
  // The broker gives no defaults of its own: the record keeps the starting values, but for the
  // last word, whether the menus offer the order entry, which the settings of a logged-in
  // service tell.
  const std::string& service = tsid.empty() ? m_strActTSID : tsid;
  // Not being connected is no failure: the caller's record stays as it is, so it has to hold its
  // starting values before the call.
  if (TradeConnState(service) == 0) return TRUE;
  ITSConfig* config = GetConfigObject(service);
  if (!config) return TRUE;
  char value[16] = "";
  // Only the exact value "1" turns the entry on; other values turn it off, and a failed lookup
  // leaves the starting value.
  if (SUCCEEDED(config->GetConfigValue("OrderMenu", value, sizeof value)))
    setting->nDefault4 = std::strcmp(value, "1") == 0 ? 1 : 0;
  config->Release();
  return TRUE;
}

BOOL CDealMgr::IsTradeSimType(int) const { return FALSE; }

BOOL CDealMgr::IsStockTT(int tradeType) {
  switch (tradeType) {
    case NX_TT_NORMAL:
    case NX_TT_ODD:
    case NX_TT_FIXED:
    case NX_TT_ODD_INTRADAY:
      return TRUE;
    default:
      return FALSE;
  }
}

// Yields the date type QOVGetTDate takes in DealOrderTDate: 0 for the stock trade types, 100 for
// foreign ones and 3 for whatever is left.
int CDealMgr::ConvertTT2TDateType(int tradeType) {
  if (IsStockTT(tradeType)) return 0;
  if (tradeType == NX_TT_FOREIGN) return 100;
  return 3;
}

int CDealMgr::GetSupportMarket(const std::string&, std::vector<CMarketInfo>& list) const {
  // The broker trades Taiwan and Hong Kong stocks and the Taiwan futures exchange's futures and
  // options; the codes are the quote symbols' suffixes.
  list.clear();
  CMarketInfo tw;
  tw.code = "TW";
  tw.name = TradeLoadString(TXT_MARKET_TW);
  CMarketInfo hk;
  hk.code = "HK";
  hk.name = TradeLoadString(TXT_MARKET_HK);
  hk.priceDecimals = hk.avgPriceDecimals = 3;
  hk.tradeType = NX_TT_FOREIGN;
  // Option premiums tick down to 0.1; futures points are whole, so one decimal serves both.
  CMarketInfo tf;
  tf.code = "TF";
  tf.name = TradeLoadString(TXT_MARKET_TF);
  tf.priceDecimals = tf.avgPriceDecimals = 1;
  list = {tw, hk, tf};
  return static_cast<int>(list.size());
}

int CDealMgr::GetSupportCurrency(const std::string&, std::vector<CCurrencyInfo>& list) const {
  list = {{"TWD", TradeLoadString(TXT_CURRENCY_TWD)}, {"HKD", TradeLoadString(TXT_CURRENCY_HKD)}};
  return static_cast<int>(list.size());
}

int CDealMgr::GetSupportExchange(const std::string&, std::vector<CExchangeInfo>& list) const {
  list = {{"TSE", TradeLoadString(TXT_EXCH_TSE)},
          {"OTC", TradeLoadString(TXT_EXCH_OTC)},
          {"HKEX", TradeLoadString(TXT_EXCH_HKEX)}};
  return static_cast<int>(list.size());
}

unsigned CDealMgr::GetSupportTrade(const std::string& tsid) const {
  // Before its trade login a service offers every market its broker connector trades, so the
  // trade page keeps their groups; once logged in, those of its accounts.
  const CTradeService* service = FindService(tsid);
  if (!service || service->GetAccounts().empty()) return dealmgr::kConnectorSupport;
  return GetAccountSupportTrade(tsid);
}

int CDealMgr::GetTradeBarSeq(const std::string&, std::vector<unsigned>&) const { return 0; }

// Joins the markets of all accounts: a stock account with the emerging flag and a futures account
// give 0x21 | 0x0A = 0x2B. An unknown service gives 0, unlike GetSupportTrade, which offers the
// connector's full mask.
unsigned CDealMgr::GetAccountSupportTrade(const std::string& tsid) const {
  const CTradeService* service = FindService(tsid);
  if (!service) return 0;
  unsigned mask = 0;
  for (const NXP_ACCOUNT_RECORD& a : service->GetAccounts()) mask |= dealmgr::SupportOfAccount(a);
  return mask;
}

BOOL CDealMgr::IsSupportedTradeSymbolType(const std::string&, int symbolType) const {
  // Stocks (1), ETFs and warrants (2, 3) and Hong Kong stocks (16).
  return symbolType == 1 || symbolType == 2 || symbolType == 3 || symbolType == 16;
}

BOOL CDealMgr::GetActReportInfoList(const std::string& tsid,
                                    std::map<int16_t, std::vector<CActReportInfo>>& lists) const {
  // Emptied before the id is checked, so a failed call doesn't leave the caller with old lists.
  lists.clear();
  if (tsid.empty()) return FALSE;
  // The codes the broker's pushed reports carry, alike for the four report kinds (1 stocks,
  // 2 futures and options, 3 Hong Kong, 4 emerging stocks): the order's new state.
  const std::vector<CActReportInfo> codes = {
      {ACTREP_CODE_NEW, ACTREP_ORDER | ACTREP_NEW, 1, TradeLoadString(TXT_ACTREP_NEW), ""},
      {ACTREP_CODE_CHANGE, ACTREP_ORDER | ACTREP_CHANGE, 1, TradeLoadString(TXT_ACTREP_CHANGE), ""},
      {ACTREP_CODE_CANCEL, ACTREP_ORDER | ACTREP_CANCEL, 1, TradeLoadString(TXT_ACTREP_CANCEL), ""},
      {ACTREP_CODE_DEAL, ACTREP_DEAL, 1, TradeLoadString(TXT_ACTREP_DEAL), ""},
      {ACTREP_CODE_PART_CANCEL, ACTREP_ORDER | ACTREP_CANCEL, 1, TradeLoadString(TXT_ACTREP_CANCEL),
       ""},
      {ACTREP_CODE_REFUSED, ACTREP_ORDER | ACTREP_MARKED, 1, TradeLoadString(TXT_ACTREP_REFUSED),
       ""},
  };
  for (int16_t kind = 1; kind <= 4; ++kind) lists[kind] = codes;
  return TRUE;
}

// A non-empty id succeeds with an empty list, which means there is nothing extra; FALSE is kept
// for an empty id. GetViewSetting, GetExtraConfig and GetActionList answer the same way.
BOOL CDealMgr::GetExtraMarket(const std::string& tsid, std::vector<CMarketInfo>& list) const {
  list.clear();
  return tsid.empty() ? FALSE : TRUE;
}

BOOL CDealMgr::GetViewSetting(const std::string& tsid,
                              std::map<int16_t, ViewSetting>& settings) const {
  settings.clear();
  return tsid.empty() ? FALSE : TRUE;
}

BOOL CDealMgr::GetExtraConfig(const std::string& tsid,
                              std::map<std::string, std::string>& values) const {
  values.clear();
  return tsid.empty() ? FALSE : TRUE;
}

BOOL CDealMgr::GetSourceList(const std::string& tsid,
                             std::map<int16_t, std::map<std::string, CSourceInfo>>& lists) const {
  lists.clear();
  if (tsid.empty()) return FALSE;
  // The loopback broker marks the orders that came through the trading server "API".
  lists[0]["A"] = CSourceInfo{"API"};
  return TRUE;
}

BOOL CDealMgr::GetActionList(const std::string& tsid, std::map<int, std::string>& actions) const {
  actions.clear();
  return tsid.empty() ? FALSE : TRUE;
}

BOOL CDealMgr::GetPwdSetting(const std::string& tsid, int& minLength, int& maxLength) const {
  minLength = maxLength = 0;
  return tsid.empty() ? FALSE : TRUE;
}

BOOL CDealMgr::GetBrokerInfo(const std::string& tsid,
                             std::map<std::string, std::string>& info) const {
  info.clear();
  ITSConfig* config = GetConfigObject(tsid);
  if (!config) return FALSE;
  NXP_BRANCH_INFO broker{};
  const BOOL ok = SUCCEEDED(config->GetBrokerInfo(&broker)) ? TRUE : FALSE;
  // The map is filled only on success, so after a failure it is empty and not half filled.
  if (ok) {
    info["code"] = dealmgr::RecordText(broker.szCode);
    info["name"] = dealmgr::RecordText(broker.szName);
  }
  config->Release();
  return ok;
}

// Futures, options and their spreads get the four values, so the count is 4; other deal types get
// an empty list and 0.
int CDealMgr::GetOffSetAry(int dealType, std::vector<int>& values) const {
  values.clear();
  switch (dealType) {
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      values = {0, 1, 2, 3};
      break;
    default:
      break;
  }
  return static_cast<int>(values.size());
}

// Returns null for an unknown service or a failed query. A non-null result is a reference the
// caller must release on each path.
ITSConfig* CDealMgr::GetConfigObject(const std::string& tsid) const {
  const CTradeService* service = FindService(tsid);
  ITSConfig* config = nullptr;
  if (!service || !service->m_pObject || FAILED(service->m_pObject->GetConfig(&config)))
    return nullptr;
  return config;
}

namespace {
// The order's trading date of its market from the service's dates (the current or the last
// one), else today.
int DealOrderTDate(const std::string& tsid, COrder* order, bool last) {
  // Besides returning the date it stores it in the order's m_nTDate, so calling it changes the
  // order.
  if (!order) return 0;
  QOV_TDATE tdate{};
  std::time_t when = std::time(nullptr);
  // The order's own service id goes before the active one. Hong Kong orders are asked for as
  // foreign trades, giving date type 100 whatever their trade type says.
  if (QOVGetTDate(order->m_strServiceID.empty() ? tsid.c_str() : order->m_strServiceID.c_str(),
                  CDealMgr::ConvertTT2TDateType(order->m_nDealType == DEAL_HK ? NX_TT_FOREIGN
                                                                              : order->m_nTradeType),
                  &tdate)) {
    // The service's dates are times in seconds; one that is 0 or negative is ignored, and the
    // current time set above stays in use.
    const int32_t value = last ? tdate.tLast : tdate.tDate;
    if (value > 0) when = value;
  }
  std::tm local{};
  localtime_r(&when, &local);
  // Packs the local date as yyyymmdd. tm_year counts from 1900 and tm_mon from 0, so tm_mon 2 with
  // tm_mday 5 makes up the last digits 0305.
  order->m_nTDate = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  return order->m_nTDate;
}
}  // namespace

int CDealMgr::GetOrderTDate(COrder* order) const { return DealOrderTDate(m_strActTSID, order, false); }

int CDealMgr::GetOrderLastTDate(COrder* order) const {
  return DealOrderTDate(m_strActTSID, order, true);
}

BOOL CDealMgr::InitTaxAndFee() {
  // Login information item 24 holds the keyed values of the login.
  constexpr int kLoginValueItem = 24;
  // The buffers start zeroed, so a value that isn't delivered reads as an empty string; the result
  // is TRUE if at least one of the two arrived.
  char fee[1024] = {};
  char tax[1024] = {};
  QOVGetUserInfo(kLoginValueItem, fee, "FeeRate");
  QOVGetUserInfo(kLoginValueItem, tax, "TaxRate");
  m_strFeeSpec.assign(fee, strnlen(fee, sizeof fee));
  m_strTaxSpec.assign(tax, strnlen(tax, sizeof tax));
  return !m_strFeeSpec.empty() || !m_strTaxSpec.empty();
}

CDealMgr* DealMgr() {
  // Never deleted, so its destructor doesn't run at program exit and can't touch other static
  // objects already destroyed by then.
  static CDealMgr* mgr = new CDealMgr;  // lives as long as the program
  return mgr;
}

BOOL CDealMgr::GetStockQuotaData(StockQuotaData* record, int mode, const std::string& text) {
  if (!record) return FALSE;
  // Mode 0 hands out the record of the last successful parse and fails if there was none; other
  // modes parse text and replace that record.
  if (mode == 0) {
    if (!m_pQuota) return FALSE;
    *record = *m_pQuota;
    return TRUE;
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return FALSE;
  const pugi::xpath_node data = doc.select_node("//Data");
  if (!data) return FALSE;
  // Filled as a new record, so no values of an earlier answer linger, and the stored one is
  // replaced only after parsing has succeeded. A Data element with A="1" and B="2" gives the
  // values A and B.
  auto quota = std::make_unique<StockQuotaData>();
  for (const pugi::xml_attribute& a : data.node().attributes()) quota->values[a.name()] = a.value();
  *record = *quota;
  m_pQuota = std::move(quota);
  return TRUE;
}
