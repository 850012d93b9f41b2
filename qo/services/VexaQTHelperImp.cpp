/*
 * Sends account queries to the trading proxy for up to five registered clients and hands them the
 * answers as orders, quota or events. SendQuery makes a request and files it in m_pending under an
 * id that is also its timer id and message parameter. The done message or the timer, whichever is
 * handled first, takes the record out, and ProcessResult drops the answer when the client has
 * moved to another account or symbol. Trade notices take a second path: ClassifyQTNotice sorts
 * them for each client, then the orders named are fetched by direct calls, or orders and positions
 * are queried again. CreateHelper must come first, since results and timers need its window.
 */
#include "qo/services/VexaQTHelperImp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <strings.h>

#include "NXProxy2/NXProxy2.h"
#include "QOVProxy/QovTradeState.h"
#include "QOLog/QOLog.h"
#include "feed/Messages.h"
#include "qo/base/AccountText.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/services/VexaAppSite.h"
#include "qo/services/QTNotifyWnd.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/StockQuota.h"
#include "qoTrade/TradeTypes.h"
#include "qoTrade/TradeViewParser.h"
#include "win/RuntimeClass.h"

namespace {

// The stock and futures-and-options account kinds of the trading model's account record.
constexpr int kAccountStock = 1;
constexpr int kAccountFutOpt = 2;
// Market numbers are not account kinds: stock is market 0 but account kind 1, futures and options
// are market 1 but account kind 2. ClientStillShows and OnTradeNotice translate between the two.
constexpr int kMarketStock = 0;
constexpr int kMarketFutOpt = 1;
// Request ids wrap after 9999.
constexpr int kRequestIdLimit = 10000;
// The notice kind of a fill.
constexpr int kNoticeFill = 5;
// The notify kind of the trading model's notify windows that gets 1124 and 1174.
constexpr int kNotifyKind = 1;
// The trust-agreement item of the service's settings and the handler class it runs by default.
constexpr int kTrustMITAuthAction = 7006;
// Stays in use when the settings name no class, or name one that CRuntimeClass::FromName does not
// find.
constexpr char kTrustMITAuthHandler[] = "CMenuTrustMITAuthHandler";

// Packs the local calendar day into one number, yyyymmdd. For 5 March 2024 tm_year is 124 and
// tm_mon is 2, so the sum is 20240000 + 300 + 5 = 20240305.
int AsDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int Today() { return AsDate(std::time(nullptr)); }

// The service's trading date of the futures and options, else today.
int TradingDate(const std::string& tsid) {
  QOV_TDATE date{};
  // The test on tLast keeps out a zero time, which would otherwise turn into a date around the
  // start of 1970.
  if (QOVGetTDate(tsid.c_str(), CDealMgr::ConvertTT2TDateType(7), &date) && date.tLast > 0)
    return AsDate(static_cast<std::time_t>(date.tLast));
  return Today();
}

// Reads a fixed-size character field that may be filled to its last byte without a terminator;
// strnlen stops at the field's end in that case.
std::string FieldText(const char* text, size_t size) {
  return std::string(text, strnlen(text, size));
}

std::string AccountId(const NXP_ACCOUNT_RECORD& account) {
  return FieldText(account.szAccount, sizeof account.szAccount);
}

// Two empty strings do not count as equal, so an order without a symbol does not match a client
// without one.
bool EqualNoCase(const std::string& a, const std::string& b) {
  return !a.empty() && a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The broker names a product by its code ("2330"), the client by its symbol id ("2330.TW").
bool SameSymbol(const std::string& brokerSymbol, const std::string& clientSymbol) {
  if (EqualNoCase(brokerSymbol, clientSymbol)) return true;
  // Cuts at the last dot: for "2330.TW" the dot is at 4 and "2330" is compared. The cut is made on
  // the client's side alone, so a broker symbol "2330.TW" does not match a client symbol "2330".
  const size_t dot = clientSymbol.rfind('.');
  return dot != std::string::npos && EqualNoCase(brokerSymbol, clientSymbol.substr(0, dot));
}

// The client's account with the kind and id the query was made for; FALSE when it moved on.
BOOL ClientStillShows(IVexaQTClient* client, const CQTPendingQuery& query,
                      NXP_ACCOUNT_RECORD& account) {
  std::memset(&account, 0, sizeof account);
  // Kind 0 could be taken for a real value after the zeroing, so -1 marks the record as not filled
  // in yet.
  account.nAccType = -1;
  if (!client->GetAccount(&account)) return FALSE;
  const int kind = query.m_nMarket == kMarketStock ? kAccountStock : kAccountFutOpt;
  // A query of market 0 needs account kind 1 and the others need kind 2. The id is compared as
  // well, so a switch between two accounts of the same kind also makes the answer stale.
  if (account.nAccType != kind || AccountId(account) != query.m_strAccount) return FALSE;
  const std::string symbol = client->GetSymbol();
  // Compared exactly, case and market suffix included, because both sides are the client's own
  // spelling. A client that shows no symbol gets no answer.
  return !symbol.empty() && symbol == query.m_strSymbol;
}

// The unrealised gains of the symbol in an answer: one order a row (symbol, order type, shares,
// open gain) with the caller's action flag.
std::vector<COrder*> UnGainsRows(const std::string& answer, const std::string& symbol, int nFlag) {
  // The columns in this order; the closing entry stays empty.
  static const char* const kColumns[] = {"StockID", "OT", "Qty", "UnGains"};
  // Four columns and one zeroed entry, five in all. The parser is given no count, so the zeroed
  // entry has to stay last when a column is added.
  std::vector<ViewFieldDef> fields(std::size(kColumns) + 1, ViewFieldDef{});
  for (size_t i = 0; i < std::size(kColumns); ++i) {
    fields[i].nIndex = static_cast<int32_t>(i);
    // One byte less than the field is copied into zeroed memory, so even a name that is too long
    // stays terminated.
    std::strncpy(fields[i].szName, kColumns[i], sizeof fields[i].szName - 1);
    fields[i].nColumn = 1;
  }
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  std::vector<COrder*> rows;
  // An answer that cannot be parsed gives an empty list, which ProcessResult passes to the client
  // just like an answer without a matching stock.
  if (!CTradeViewParser::ParseXml(answer, fields.data(), parsed, nullptr)) return rows;
  for (const auto& row : parsed) {
    const std::string id = CTradeViewParser::GetVexaID(row->GetValue(0), 0);
    // Compares whole ids, not through SameSymbol: GetVexaID's result must equal the client's
    // symbol, suffix included and case ignored. The query itself names no symbol, so this is where
    // other stocks are dropped.
    if (!EqualNoCase(id, symbol)) continue;
    auto order = std::make_unique<COrder>();
    order->m_strSymbol = id;
    order->m_nOrderType = CTradeViewParser::ParseOT(row->GetValue(1));
    // atoi and atof give 0 for text that does not start with a number, so an empty cell becomes 0
    // and the row is kept.
    order->m_nVolume = std::atoi(row->GetValue(2).c_str());
    order->m_dUnGains = std::atof(row->GetValue(3).c_str());
    order->m_nActionFlag = nFlag;
    // The row leaves its unique_ptr only here. From now on the vector holds plain pointers, and
    // the client that receives it has to free the orders.
    rows.push_back(order.release());
  }
  return rows;
}

// Stamps an order with the client's account, so all orders handed out carry the same account texts
// whatever the broker's record held. The service id is that of the service active at this moment,
// or empty without a trading model.
void SetAccountFields(COrder& order, const NXP_ACCOUNT_RECORD& account) {
  order.m_strServiceID = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  order.m_strAccountID = AccountId(account);
  order.m_strAccountText = GetAccountDisplayText(&account);
  order.m_strAccountID2 = FieldText(account.szAccount2, sizeof account.szAccount2);
}

}  // namespace

// Takes over the caller's reference to the request without adding one. The code that builds a
// record must not release the request itself afterwards.
CQTPendingQuery::CQTPendingQuery(ITSRequest* pRequest, IVexaQTClient* pClient, int nKind,
                                 int nMarket, std::string symbol, std::string account,
                                 int nActionFlag)
    : m_pRequest(pRequest),
      m_pClient(pClient),
      m_nKind(nKind),
      m_nMarket(nMarket),
      m_strSymbol(std::move(symbol)),
      m_strAccount(std::move(account)),
      m_nActionFlag(nActionFlag) {}

// Dropping a record from m_pending therefore also gives up its request; no caller needs to release
// it.
CQTPendingQuery::~CQTPendingQuery() {
  if (m_pRequest) m_pRequest->Release();
}

// The list keeps its length and free places are null, which is why an index can serve as the slot
// number that RegisterClient returns.
CVexaQTHelperImp::CVexaQTHelperImp() : m_clients(kClientSlots, nullptr) {}

CVexaQTHelperImp::~CVexaQTHelperImp() { Shutdown(); }

// FALSE means there is no window, and then SendQuery refuses to send. A notify window that cannot
// be made is logged but does not fail the call. Clients registered earlier are forgotten here, so
// registration comes after this call.
BOOL CVexaQTHelperImp::CreateHelper(CWnd* pFrameMgr) {
  m_clients.assign(kClientSlots, nullptr);
  m_pFrameMgr = pFrameMgr;
  if (!pFrameMgr || !Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), pFrameMgr, kControlId))
    return FALSE;
  // Both registrations use this window's handle and are undone in Shutdown; a further one added
  // here needs its counterpart there.
  if (CDealMgr* model = DealMgr()) model->AddNotifyWnd(m_hWnd);
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(m_hWnd, kNotifyKind);
  auto notify = std::make_unique<CQTNotifyWnd>();
  if (notify->Create(pFrameMgr, CQTNotifyWnd::kDefaultId))
    m_pNotifyWnd = std::move(notify);
  else
    QoLog().Write(QOLOG_ERROR, "CVexaQTHelperImp: the notify window was not made");
  return TRUE;
}

// Clients and pending queries go first, so a message still handled while the windows are being
// torn down finds nobody to call and no record to use.
void CVexaQTHelperImp::Shutdown() {
  m_clients.assign(kClientSlots, nullptr);
  m_pending.clear();
  if (m_pNotifyWnd) {
    m_pNotifyWnd->Destroy();
    m_pNotifyWnd.reset();
  }
  if (!m_hWnd) return;
  // The handle is taken back from both managers while it is still valid; after DestroyWindow they
  // would be left with the handle of a window that no longer exists.
  if (CDealMgr* model = DealMgr()) model->RemoveNotifyWnd(m_hWnd);
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(m_hWnd);
  DestroyWindow();
}

int CVexaQTHelperImp::RegisterClient(IVexaQTClient* pClient) {
  // A client that is already in the list is refused, since a second slot would bring it each
  // notice twice.
  if (!pClient || std::find(m_clients.begin(), m_clients.end(), pClient) != m_clients.end())
    return -1;
  for (int i = 0; i < kClientSlots; ++i)
    if (!m_clients[i]) {
      // The lowest free slot is used: with slots 0 and 2 taken, the next client gets 1.
      m_clients[i] = pClient;
      return i;
    }
  return -1;
}

BOOL CVexaQTHelperImp::UnregisterClient(IVexaQTClient* pClient, int* pEmpty) {
  // Next the client's pending records must go, because each holds a plain pointer to it that a
  // late answer would follow.
  if (!pClient) return FALSE;
  // Its timers run out on their own: the time-out then finds nothing.
  DeleteQueriesOf(pClient);
  // The slot is emptied, not erased, so the other clients keep their numbers and the list keeps
  // its length.
  for (IVexaQTClient*& slot : m_clients)
    if (slot == pClient) slot = nullptr;
  // Posted, not sent: the frame manager handles the message after this call has returned to the
  // client. The plug-in object is asked for now, while the client still exists.
  if (m_pFrameMgr && m_pFrameMgr->GetSafeHwnd())
    m_pFrameMgr->PostMessage(QOM_UNLOAD_PLUGIN,
                             reinterpret_cast<WPARAM>(pClient->GetPluginInstance()), 0);
  // The count of clients is taken after the slot was emptied, so the last client to leave sees 1.
  // Callers that do not care may pass null.
  if (pEmpty)
    *pEmpty = std::all_of(m_clients.begin(), m_clients.end(),
                          [](IVexaQTClient* c) { return c == nullptr; })
                  ? 1
                  : 0;
  return TRUE;
}

BOOL CVexaQTHelperImp::HasFreeSlot() {
  return std::count(m_clients.begin(), m_clients.end(), nullptr) > 0 ? TRUE : FALSE;
}

// Stricter than HasFreeSlot: without a window a client could register, but its queries would not
// be sent.
BOOL CVexaQTHelperImp::IsAvailable() const {
  return m_hWnd && std::count(m_clients.begin(), m_clients.end(), nullptr) > 0 ? TRUE : FALSE;
}

void CVexaQTHelperImp::AddMITListener(IVexaMITListener* pListener) {
  // Equal entries are not filtered out: a listener added twice is told twice and has to be removed
  // twice.
  m_mitListeners.push_back(pListener);
}

int CVexaQTHelperImp::RemoveMITListener(IVexaMITListener* pListener) {
  auto it = std::find(m_mitListeners.rbegin(), m_mitListeners.rend(), pListener);
  if (it == m_mitListeners.rend()) return -1;
  // A reverse iterator's base() points one place behind its element, so it is advanced once before
  // the conversion. For A, B, A and a search for A, the match is index 2, it.base() is the end and
  // std::next(it).base() is index 2, the entry to erase.
  m_mitListeners.erase(std::next(it).base());
  return 0;
}

BOOL CVexaQTHelperImp::GetStockQuotaData(void* pRecord) {
  CDealMgr* model = DealMgr();
  // Mode 0 with no text asks the model for what it already holds; ProcessResult uses mode 1 to
  // hand it a new answer. The caller's pointer must refer to a StockQuotaData, as the cast checks
  // nothing.
  return model ? model->GetStockQuotaData(static_cast<StockQuotaData*>(pRecord), 0, std::string())
               : FALSE;
}

std::string CVexaQTHelperImp::GetAccountText(const std::string& accountId) {
  CDealMgr* model = DealMgr();
  const CTradeService* service = model ? model->GetTradeService() : nullptr;
  // An empty text stands for no model, no service, an empty id and an unknown account alike.
  if (!service || accountId.empty()) return std::string();
  // The last of equal ids counts.
  std::string text;
  for (const NXP_ACCOUNT_RECORD& account : service->GetAccounts())
    if (AccountId(account) == accountId) text = GetAccountDisplayText(&account);
  return text;
}

// Clients are told before listeners, each group in list order. An object that is both a client and
// a listener hears the same notice twice. The answer is 1 even when nobody was told.
int CVexaQTHelperImp::BroadcastMIT(int a, int b, int c) {
  for (IVexaQTClient* client : m_clients)
    if (client) client->OnMITNotice(a, b, c);
  for (IVexaMITListener* listener : m_mitListeners)
    if (listener) listener->OnMITNotice(a, b, c);
  return 1;
}

void* CVexaQTHelperImp::GetMITTaskMgr() {
  CDealMgr* model = DealMgr();
  return model ? model->GetMITTaskMgr() : nullptr;
}

void CVexaQTHelperImp::OpenTrustMITAuth() {
  CDealMgr* model = DealMgr();
  const std::string tsid = model ? model->GetActServiceTSID() : std::string();
  // The service's settings may name the page and another handler class.
  std::string param, className;
  // Without settings for the active service both texts stay empty, so the default handler runs
  // with an empty parameter.
  if (const CTradeSvcSetting* setting = GetTradeSvcSetting(tsid)) {
    setting->FormatInfo(param, kTrustMITAuthAction, 2);
    setting->FormatInfo(className, kTrustMITAuthAction, 4);
  }
  const CRuntimeClass* handler = CRuntimeClass::FromName(kTrustMITAuthHandler);
  // A named class replaces the default only when it is found, so a wrong name in the settings
  // still opens the default page.
  if (!className.empty())
    if (const CRuntimeClass* named = CRuntimeClass::FromName(className.c_str())) handler = named;
  // The tests run in order, so the site is asked only when a handler exists. The log line covers a
  // missing handler, a missing site and a handler run that reports failure.
  if (!handler || !m_pSite || !m_pSite->RunMenuHandler(handler, param, tsid))
    QoLog().Write(QOLOG_INFO, "CVexaQTHelperImp::OpenTrustMITAuth: no handler of %s",
                  handler ? handler->m_lpszClassName : kTrustMITAuthHandler);
}

int CVexaQTHelperImp::SubmitQuery(IVexaQTClient* pClient, int nMarket, int nType,
                                  const NXP_ACCOUNT_RECORD* pAccount, const std::string& symbol,
                                  int nFlag) {
  // The one case that answers 0. An unknown query type or market sends nothing and still gives 1,
  // so the result does not tell whether an answer will come.
  if (!pClient || !pAccount) return 0;
  switch (nType) {
    case QUERY_ORDERS:
      SendOrdersQuery(pClient, nMarket, *pAccount, symbol, nFlag);
      break;
    case QUERY_POSITIONS:
      SendPositionsQuery(pClient, nMarket, *pAccount, symbol, nFlag);
      break;
    case QUERY_QUOTA:
    case QUERY_UNGAINS:
      // Of a stock account, whatever the market says.
      SendQuery(pClient, nType, kMarketStock, *pAccount, symbol, nFlag);
      break;
    default:
      break;
  }
  return 1;
}

void CVexaQTHelperImp::SendOrdersQuery(IVexaQTClient* pClient, int nMarket,
                                       const NXP_ACCOUNT_RECORD& account, const std::string& symbol,
                                       int nFlag) {
  // Markets 1 and 2 both become market 1, the value kept in the record and given back to the
  // client in OnQueryResult. Another market sends nothing.
  if (nMarket == 0)
    SendQuery(pClient, QUERY_ORDERS, kMarketStock, account, symbol, nFlag);
  else if (nMarket == 1 || nMarket == 2)
    SendQuery(pClient, QUERY_ORDERS, kMarketFutOpt, account, symbol, nFlag);
}

void CVexaQTHelperImp::SendPositionsQuery(IVexaQTClient* pClient, int nMarket,
                                          const NXP_ACCOUNT_RECORD& account,
                                          const std::string& symbol, int nFlag) {
  // Same mapping as for the orders: a caller that asks for market 2 gets its positions back as
  // market 1.
  if (nMarket == 0)
    SendQuery(pClient, QUERY_POSITIONS, kMarketStock, account, symbol, nFlag);
  else if (nMarket == 1 || nMarket == 2)
    SendQuery(pClient, QUERY_POSITIONS, kMarketFutOpt, account, symbol, nFlag);
}

// Works in a fixed order: build the request for kind and market, attach the account, start the
// call, then file the record and start its timer. A step that fails releases what was acquired so
// far and returns without telling the client, leaving no record and no timer behind.
void CVexaQTHelperImp::SendQuery(IVexaQTClient* pClient, int nKind, int nMarket,
                                 const NXP_ACCOUNT_RECORD& account, const std::string& symbol,
                                 int nFlag) {
  CDealMgr* model = DealMgr();
  if (!model || !m_hWnd) return;
  // The object comes with a reference that is given back on each way out below, once the account
  // information is built or the request could not be made.
  ITSObject* object = model->GetTSObject(model->GetActServiceTSID());
  if (!object) return;
  ITSRequest* request = nullptr;
  int made = 0;
  if (nKind == QUERY_ORDERS && nMarket == kMarketStock) {
    NXP_QUERY_INFO info{};
    info.nTDate = Today();
    info.nTradeType = COrderUtil::Transform(4);
    info.nFlag = nFlag;
    made = NXPRequest_QueryAll(object, &request, &info);
  } else if (nKind == QUERY_ORDERS) {
    NXP_TFX_QUERY_INFO info{};
    info.nFlag = 1;
    info.nTradeType = COrderUtil::Transform(7);
    info.nTDate = nFlag;
    made = NXPRequest_TFXQueryAll(object, &request, &info);
  } else if (nKind == QUERY_QUOTA || nKind == QUERY_UNGAINS) {
    made = MixQueryRequest(object, nKind, symbol, &request);
  } else {
    // Positions are asked for by the service's trading date, which can differ from the calendar
    // day that the stock order query uses.
    const int date = TradingDate(model->GetActServiceTSID());
    if (nMarket == kMarketStock) {
      NXP_QUERY_INFO2 info{date, 0, nFlag};
      made = NXPRequest_QueryHolding(object, &request, &info);
    } else {
      NXP_TFX_QUERYOI_INFO info{date, COrderUtil::Transform(7), 0, nFlag, 0};
      made = NXPRequest_TFXQueryOI(object, &request, &info);
    }
  }
  // The builders report success with 1; the pointer is tested too, because the code below uses it
  // without a further look.
  if (made != 1 || !request) {
    object->Release();
    return;
  }
  NXP_ACCOUNT_INFO info{};
  const BOOL built = model->BuildRequestAccInfo(
      object, &info, AccountId(account), FieldText(account.szAccount2, sizeof account.szAccount2),
      '5', account.nAccType);
  object->Release();
  // AddAccInfo is reached only when the account information was built. No record owns the request
  // yet, so this branch has to release it by hand.
  if (!built || request->AddAccInfo(&info) < 0) {
    std::memset(&info, 0, sizeof info);
    request->Release();
    return;
  }
  // The account information is wiped as soon as the request has been given it, as on the failure
  // path above, so that it does not linger on the stack.
  std::memset(&info, 0, sizeof info);
  // From here on the record owns the request, so returning is enough to release it. For unrealised
  // gains the action flag is stored negated and ProcessResult negates it again: a flag of 3 is
  // kept as -3 and reaches the orders as 3. Other kinds keep 1.
  auto query =
      std::make_unique<CQTPendingQuery>(request, pClient, nKind, nMarket, symbol,
                                        AccountId(account), nKind == QUERY_UNGAINS ? -nFlag : 1);
  // Ids run from 0 to 9999: after 9999, (9999 + 1) % 10000 gives 0. The same number is the key in
  // m_pending, the timer id and the lParam of the done message, so these three must stay equal.
  const int id = (m_nRequestCounter + 1) % kRequestIdLimit;
  m_nRequestCounter = id;
  query->m_nRequestId = id;
  NXP_NOTIFYPARAM notify{m_hWnd, NXP_REQUEST_DONE_MESSAGE, static_cast<LPARAM>(id), nullptr};
  if (request->Call(&notify) < 0) return;  // the record goes, and the request with it
  // Filed only after Call has accepted the request, so a refused one leaves neither an entry nor a
  // running timer.
  m_pending[static_cast<UINT>(id)] = std::move(query);
  SetTimer(static_cast<UINT_PTR>(id), m_nQueryTimeoutMs, nullptr);
}

// The quota query (the symbol without its market, then 1 and 1) or the unrealised-gain query.
int CVexaQTHelperImp::MixQueryRequest(ITSObject* object, int nKind, const std::string& symbol,
                                      ITSRequest** ppRequest) {
  // The parameter object is needed just for building the request and is released on the one path
  // where it was made. The caller tests both the returned 1 and the request pointer.
  ITSParam* param = nullptr;
  if (NXPCreateTSParam(&param) != 1 || !param) return 0;
  param->Reset(0);
  if (nKind == QUERY_QUOTA) {
    const size_t dot = symbol.rfind('.');
    // "2330.TW" is sent as "2330"; a symbol without a dot goes out whole. The gain query sets no
    // parameter at all, so its answer is filtered by symbol in UnGainsRows.
    param->SetText(0, (dot == std::string::npos ? symbol : symbol.substr(0, dot)).c_str());
    param->SetText(1, "1");
    param->SetText(2, "1");
  }
  const int made = NXPRequest_MIXQueryData(object, ppRequest,
                                           nKind == QUERY_QUOTA ? "eQuota" : "eUnGains", param, 0);
  param->Release();
  return made;
}

// Each erased record releases its request. erase returns the next position, which the loop must
// take over because the erased iterator is no longer valid.
void CVexaQTHelperImp::DeleteQueriesOf(IVexaQTClient* pClient) {
  for (auto it = m_pending.begin(); it != m_pending.end();)
    if (it->second->m_pClient == pClient)
      it = m_pending.erase(it);
    else
      ++it;
}

// Two of the messages carry a request id in lParam, and one carries a pointer to a notice record,
// which is used before this call returns. Messages not listed go to the base class.
BOOL CVexaQTHelperImp::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case NXP_REQUEST_DONE_MESSAGE:
      OnRequestDone(static_cast<UINT>(lParam));
      *pResult = 0;
      return TRUE;
    case QOM_QUERY_RESULT:
      OnResult(static_cast<UINT>(lParam));
      *pResult = 0;
      return TRUE;
    case WM_MV_NOTIFY:
      OnDataNotice(wParam, lParam);
      *pResult = 0;
      return TRUE;
    case NXP_TRADE_NOTIFY_MESSAGE:
      OnTradeNotice(wParam, reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam));
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

void CVexaQTHelperImp::OnRequestDone(UINT nId) {
  // Stops the time-out first, then passes the work on as a posted message, so the answer is read
  // in a later turn of the message loop and not inside the proxy's notification. An id without a
  // record is dropped here.
  KillTimer(nId);
  if (m_pending.count(nId)) PostMessage(QOM_QUERY_RESULT, 0, static_cast<LPARAM>(nId));
}

void CVexaQTHelperImp::OnTimer(UINT_PTR nIDEvent) {
  // Windows timers repeat until they are killed, so this makes the time-out happen once.
  KillTimer(nIDEvent);
  auto it = m_pending.find(static_cast<UINT>(nIDEvent));
  if (it != m_pending.end()) {
    // The record is taken out of the map before the client is called: the client may send new
    // queries or unregister from within OnQueryEvent, and both change m_pending.
    std::unique_ptr<CQTPendingQuery> query = std::move(it->second);
    m_pending.erase(it);
    // The request is cancelled while the record still holds it; its release follows when the
    // record goes out of scope.
    query->m_pRequest->Cancel();
    QoLog().Write(QOLOG_WARNING, "CVexaQTHelperImp: query %d of kind %d timed out",
                  query->m_nRequestId, query->m_nKind);
    // For code 0 the value is the query kind itself, not a pointer as it is for code 1.
    query->m_pClient->OnQueryEvent(0, query->m_nKind);
  }
  CWnd::OnTimer(nIDEvent);
}

void CVexaQTHelperImp::OnResult(UINT nId) {
  auto it = m_pending.find(nId);
  // The query may have timed out, or its client may have left, between the posting of this message
  // and now.
  if (it == m_pending.end()) return;
  // Moved out for the same reason as in OnTimer: client code runs below and may change the map.
  // The record lives until the end of this method and keeps the request alive with it.
  std::unique_ptr<CQTPendingQuery> query = std::move(it->second);
  m_pending.erase(it);
  ITSResult* result = nullptr;
  if (FAILED(query->m_pRequest->GetResult(&result)) || !result) {
    QoLog().Write(QOLOG_ERROR, "CVexaQTHelperImp: query %d has no result", query->m_nRequestId);
    return;
  }
  if (result->GetResultCode() != 0) {
    std::string text;
    const std::string code = result->GetErrorCode() ? result->GetErrorCode() : "";
    CDealMgr* model = DealMgr();
    // The connector's codes are numbers, the broker's texts ("E105").
    const bool numeric = !code.empty() && code.find_first_not_of("0123456789") == std::string::npos;
    // Picks the overload by the code's form: "105" is looked up as the number 105, "E105" as text.
    // An empty code counts as text.
    const BOOL translated = model && (numeric ? model->XferErrorCode(std::atoi(code.c_str()), text)
                                              : model->XferErrorCode(code, text));
    if (!translated) {
      char buffer[1024];
      // Without a translation the text is put together from kind, code and description. For kind 0
      // and code E105 it starts "0|Error Code:E105", with the message on a second line. snprintf
      // cuts it at 1023 characters.
      std::snprintf(buffer, sizeof buffer, "%d|%s:%s\n%s:%s", query->m_nKind, "Error Code",
                    code.c_str(), "Error Message",
                    result->GetDescription() ? result->GetDescription() : "");
      text = buffer;
    }
    query->m_pClient->OnQueryEvent(1, reinterpret_cast<intptr_t>(text.c_str()));
  } else {
    ProcessResult(query.get(), result);
  }
  // Released last, because ProcessResult reads the answer text and the records out of it.
  result->Release();
}

// Turns one good answer into the client's call, by kind: quota, gains, or a list of orders or
// positions. Gives the client's own result, or 0 when the client has moved on or the quota could
// not be read.
int CVexaQTHelperImp::ProcessResult(CQTPendingQuery* query, ITSResult* result) {
  IVexaQTClient* client = query->m_pClient;
  NXP_ACCOUNT_RECORD account;
  // Also fills the account, which is used below to stamp the orders, so this must run before any
  // row is made.
  if (!ClientStillShows(client, *query, account)) return 0;
  if (query->m_nKind == QUERY_QUOTA) {
    StockQuotaData quota;
    CDealMgr* model = DealMgr();
    // Mode 1 lets the model read the answer text into the quota. A missing text is passed as an
    // empty one, since a null pointer cannot become a std::string.
    if (!model ||
        !model->GetStockQuotaData(&quota, 1, result->GetAnswer() ? result->GetAnswer() : ""))
      return 0;
    return client->OnQuotaResult(query->m_nMarket, quota);
  }
  if (query->m_nKind == QUERY_UNGAINS) {
    std::vector<COrder*> rows = UnGainsRows(result->GetAnswer() ? result->GetAnswer() : "",
                                            query->m_strSymbol, -query->m_nActionFlag);
    // UnGainsRows knows nothing of accounts, so its rows are completed here before the client
    // takes them over.
    for (COrder* order : rows) SetAccountFields(*order, account);
    return client->OnQueryResult(query->m_nMarket, query->m_nKind, rows);
  }
  ITSResultRecords* records = nullptr;
  int read = 0;
  const bool stock = query->m_nMarket == kMarketStock;
  // Four readers, one for each pairing of kind and market. The records come back untyped, so the
  // cast in the loop must follow exactly the same choice; a new kind has to be added in both
  // places.
  if (query->m_nKind == QUERY_ORDERS)
    read = stock ? NXPResult_QueryAll(result, &records) : NXPResult_TFXQueryAll(result, &records);
  else
    read =
        stock ? NXPResult_QueryHolding(result, &records) : NXPResult_TFXQueryOI(result, &records);
  std::vector<COrder*> rows;
  // When the reader fails the loop is skipped, and the client still gets its call with an empty
  // list.
  if (read == 1 && records) {
    for (int i = 0; i < records->GetCount(); ++i) {
      const void* record = records->GetRecord(i);
      if (!record) continue;
      auto order = std::make_unique<COrder>();
      BOOL imported = FALSE;
      if (query->m_nKind == QUERY_ORDERS)
        imported =
            stock ? order->ImportQueryResData(static_cast<const NXP_QUERYORDER_RECORD*>(record))
                  : order->ImportQueryFutOptData(
                        static_cast<const NXP_TFX_QUERYORDER_RECORD*>(record));
      else
        imported =
            stock ? order->ImportStockHoldingRec(static_cast<const NXP_HOLDING_RECORD*>(record))
                  : order->ImportFutOptQueryOIData(static_cast<const NXP_TFX_QUERYOI_REC*>(record));
      // A record that cannot be imported is left out and its order freed by the unique_ptr; the
      // remaining records are still read.
      if (!imported) continue;
      if (stock && query->m_nKind == QUERY_ORDERS && order->m_nTradeType == 1) continue;
      // Only the client's symbol: the proxy's answers hold the whole account.
      if (!SameSymbol(order->m_strSymbol, query->m_strSymbol)) continue;
      SetAccountFields(*order, account);
      rows.push_back(order.release());
    }
  }
  // Comes after the loop because the record pointers are obtained from this object.
  if (records) records->Release();
  return client->OnQueryResult(query->m_nMarket, query->m_nKind, rows);
}

void CVexaQTHelperImp::OnDataNotice(WPARAM nType, LPARAM lParam) {
  QTDataNotice notice;
  // A notice that cannot be converted is dropped. The others go to each registered client whatever
  // account it shows, unlike trade notices, which are matched by account.
  if (!ConvertQTDataNotice(nType, lParam, &notice)) return;
  for (IVexaQTClient* client : m_clients)
    if (client) client->OnDataNotice(notice.text, notice.kind, notice.value, notice.flag);
}

// Decides what a trade notice means for one client: 0 nothing, 1 read orders and positions again,
// 2 fetch the orders listed, 3 fetch the one order named. An order notice for the client's own
// account gives 3, the same notice for another account gives 0.
int ClassifyQTNotice(int nType, const TRADE_NOTIFY_RECORD* pRecord, const std::string& activeTsid,
                     const std::string& accountId, int nAccountKind) {
  // Without a record nothing can be matched, so everything is read again. This stands before the
  // other tests because they read the record.
  if (!pRecord) return 1;
  if (accountId.empty() || nAccountKind == -1 ||
      FieldText(pRecord->szServiceID, sizeof pRecord->szServiceID) != activeTsid)
    return 0;
  const std::string recordAccount = FieldText(pRecord->szAccount, sizeof pRecord->szAccount);
  // Id and kind must both agree, so a stock account and a futures account with the same number are
  // kept apart.
  const bool mine = recordAccount == accountId && pRecord->nAccType == nAccountKind;
  switch (nType) {
    case TRADE_NOTICE_STATUS:
      // Status 300 counts in any case, status 100 only with a non-zero flag; 100 with flag 0 gives
      // 0. The account is not looked at, so each client with an account on this service is
      // concerned.
      return pRecord->status.nStatus == 300 ||
                     (pRecord->status.nStatus == 100 && pRecord->status.nFlag != 0)
                 ? 1
                 : 0;
    // A market notice that names no account concerns each client of the service; one that does
    // must name the client's own.
    case TRADE_NOTICE_MARKET:
      // The market test of the mask asks for every market here (mask 7).
      return recordAccount.empty() || mine ? 1 : 0;
    case TRADE_NOTICE_ORDERS:
    case TRADE_NOTICE_MATCHES:
      return mine ? 1 : 0;
    case TRADE_NOTICE_ORDER_LIST:
      return mine ? 2 : 0;
    case TRADE_NOTICE_ORDER:
      return mine ? 3 : 0;
    default:
      return 0;
  }
}

// Runs through the clients one by one, since each may show another account. Kinds 2 and 3 go to
// the four methods that update single orders; what is left at the end of the loop is kind 1, which
// queries orders and then positions.
void CVexaQTHelperImp::OnTradeNotice(WPARAM nType, const TRADE_NOTIFY_RECORD* pRecord) {
  CDealMgr* model = DealMgr();
  const std::string tsid = model ? model->GetActServiceTSID() : std::string();
  // A client may leave while told.
  const std::vector<IVexaQTClient*> clients = m_clients;
  for (IVexaQTClient* client : clients) {
    // The loop walks a copy, so the live list is searched again before each call. A client that
    // unregistered meanwhile is recognised by its pointer alone, without being called.
    if (!client || std::find(m_clients.begin(), m_clients.end(), client) == m_clients.end())
      continue;
    NXP_ACCOUNT_RECORD account{};
    account.nAccType = -1;
    if (!client->GetAccount(&account)) continue;
    const int kind = ClassifyQTNotice(static_cast<int>(nType), pRecord, tsid, AccountId(account),
                                      account.nAccType);
    if (kind == 0) continue;
    // Account kind 1 becomes market 0 and kind 2 market 1; a client with another account kind is
    // passed over, whatever the notice says.
    const int market = account.nAccType == kAccountStock    ? kMarketStock
                       : account.nAccType == kAccountFutOpt ? kMarketFutOpt
                                                            : -1;
    if (market < 0) continue;
    const std::string symbol = client->GetSymbol();
    if (kind == 2 && market == kMarketStock) {
      QueryMultiStock(client, account, *pRecord);
      continue;
    }
    if (kind == 3 && market == kMarketStock) {
      QueryOneStock(client, account, *pRecord);
      continue;
    }
    if (kind == 2) {
      QueryMultiFutopt(client, account, *pRecord);
      continue;
    }
    if (kind == 3) {
      QueryOneFutopt(client, account, *pRecord);
      continue;
    }
    SendOrdersQuery(client, market, account, symbol, 1);
    SendPositionsQuery(client, market, account, symbol, 1);
  }
}

// On TRUE the caller owns a reference to the object and has to release it and wipe the
// information. On FALSE nothing is held and *ppObject is left as it was.
BOOL CVexaQTHelperImp::NoticeAccountPart(const NXP_ACCOUNT_RECORD& account, ITSObject** ppObject,
                                         NXP_ACCOUNT_INFO& info) {
  CDealMgr* model = DealMgr();
  ITSObject* object = model ? model->GetTSObject() : nullptr;
  if (!object) return FALSE;
  if (!model->BuildRequestAccInfo(object, &info, AccountId(account),
                                  FieldText(account.szAccount2, sizeof account.szAccount2), '5',
                                  account.nAccType)) {
    object->Release();
    return FALSE;
  }
  *ppObject = object;
  return TRUE;
}

// The one stock order a notice names, handed to the client to update in place; when that
// cannot be done the account's orders (and positions) are read again.
int CVexaQTHelperImp::QueryOneStock(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account,
                                    const TRADE_NOTIFY_RECORD& notice) {
  ITSObject* object = nullptr;
  NXP_ACCOUNT_INFO info{};
  // The order of the tests matters: the object is acquired only for a client that exists, so this
  // return has nothing to release.
  if (!pClient || !NoticeAccountPart(account, &object, info)) return 0;
  // A fill changes the holdings as well as the order, so the client is told beforehand that fresh
  // data follows, and the positions are queried afterwards.
  const bool fill = notice.one.nChange == kNoticeFill;
  const std::string symbol = pClient->GetSymbol();
  NXP_QUERY_INFO query{};
  query.nFlag = 1;
  // The size is limited by both fields, and the last byte of the zeroed target is left alone, so
  // the order number stays terminated even when the notice's field is full.
  std::memcpy(query.szOrderNo, notice.one.szOrderNo,
              std::min(sizeof notice.one.szOrderNo, sizeof query.szOrderNo - 1));
  ITSResultQueryOrderMatch* answer = nullptr;
  // A direct call whose answer is at hand when it returns. Unlike SendQuery it uses no request id,
  // pending record or timer.
  const int got = NXPGet_QueryOrderMatch2(object, &info, &query, &answer);
  std::memset(&info, 0, sizeof info);
  object->Release();
  const NXP_QUERYORDER_RECORD* record = got == 1 && answer ? answer->GetOrder() : nullptr;
  if (!record) {
    if (answer) answer->Release();
    QoLog().Write(QOLOG_ERROR, "CVexaQTHelperImp::QueryOneStock() NXPGet_QueryOrderMatch2 fail\n");
    QoLog().Write(QOLOG_ERROR, "NXPGet_QueryOrderMatch2: ID1:%s ID2:%s OrderNo:%s \n",
                  FieldText(notice.one.szID1, sizeof notice.one.szID1).c_str(),
                  FieldText(notice.one.szID2, sizeof notice.one.szID2).c_str(),
                  FieldText(notice.one.szOrderNo, sizeof notice.one.szOrderNo).c_str());
    SendOrdersQuery(pClient, kMarketStock, account, symbol, 1);
    return 0;
  }
  auto order = std::make_unique<COrder>();
  // The record belongs to the answer, so the import has to be finished before the answer is
  // released on the next line.
  const BOOL imported = order->ImportQueryResData(record);
  answer->Release();
  if (!imported) return 0;
  // An order of the same account in another symbol is no error: the client does not show it, so
  // there is nothing to update.
  if (!SameSymbol(order->m_strSymbol, symbol)) return 1;
  SetAccountFields(*order, account);
  if (fill) pClient->OnQueryEvent(2, 0);
  bool failed = false;
  // The client's code may throw; the exception is stopped here and treated like a zero answer. The
  // order was released to the client before the call, so it must not be deleted here in either
  // case.
  try {
    // The order is the client's from here on.
    if (!pClient->UpdateOneStock(order.release(), notice.one.nChange)) {
      QoLog().Write(QOLOG_ERROR, "CVexaQTHelperImp::QueryOneStock UpdateOneStock fail\n");
      failed = true;
    }
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "CVexaQTHelperImp::QueryOneStock exception \n");
    failed = true;
  }
  // After a failed update the client's list can no longer be relied on, so it is told that fresh
  // data follows and both orders and positions are queried. These include what a fill would need,
  // hence the return before the fill's own query.
  if (failed) {
    pClient->OnQueryEvent(2, 0);
    SendOrdersQuery(pClient, kMarketStock, account, symbol, 1);
    SendPositionsQuery(pClient, kMarketStock, account, symbol, 1);
    return 0;
  }
  if (fill) SendPositionsQuery(pClient, kMarketStock, account, symbol, 1);
  return 1;
}

// The stock orders a notice lists, each handed to the client; any that fails makes the
// account's orders and positions be read again.
int CVexaQTHelperImp::QueryMultiStock(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account,
                                      const TRADE_NOTIFY_RECORD& notice) {
  ITSObject* object = nullptr;
  NXP_ACCOUNT_INFO info{};
  if (!pClient || !NoticeAccountPart(account, &object, info)) return 0;
  const bool fill = notice.list.nChange == kNoticeFill;
  const std::string symbol = pClient->GetSymbol();
  // The count comes from the notice and bounds the index into szIDs: 9 becomes 6, and -1 becomes
  // 0, which skips the loop.
  const int count = std::clamp(notice.list.nCount, 0, 6);
  // The two flags span the whole list: one failure is enough for a full re-read at the end, and a
  // fill is announced once, before the first update, however many orders are listed.
  bool failed = false, toldFill = false;
  for (int i = 0; i < count; ++i) {
    const std::string id = FieldText(notice.list.szIDs[i], sizeof notice.list.szIDs[i]);
    // Made anew for each order, so a short order number cannot keep the tail of a longer one from
    // the pass before.
    NXP_QUERY_INFO query{};
    query.nFlag = 1;
    std::memcpy(query.szOrderNo, id.c_str(), std::min(id.size(), sizeof query.szOrderNo - 1));
    ITSResultQueryOrderMatch* answer = nullptr;
    const int got = NXPGet_QueryOrderMatch(object, &info, &query, &answer);
    const NXP_QUERYORDER_RECORD* record = got == 1 && answer ? answer->GetOrder() : nullptr;
    if (!record) {
      if (answer) answer->Release();
      QoLog().Write(QOLOG_ERROR,
                    "CVexaQTHelperImp::QueryMultiStock() NXPGet_QueryOrderMatch fail\n");
      QoLog().Write(QOLOG_ERROR, "NXPGet_QueryOrderMatch: OID:%s \n", id.c_str());
      // A failed fetch is remembered and the loop goes on, so the other orders listed still get
      // their own update.
      failed = true;
      continue;
    }
    auto order = std::make_unique<COrder>();
    const BOOL imported = order->ImportQueryResData(record);
    answer->Release();
    if (!imported) {
      // The ways out from inside the loop do the clean-up themselves, because the lines behind the
      // loop are not reached.
      std::memset(&info, 0, sizeof info);
      object->Release();
      return 0;
    }
    if (!SameSymbol(order->m_strSymbol, symbol)) {
      std::memset(&info, 0, sizeof info);
      object->Release();
      return 1;
    }
    if (fill && !toldFill) {
      pClient->OnQueryEvent(2, 0);
      toldFill = true;
    }
    SetAccountFields(*order, account);
    try {
      if (!pClient->UpdateOneStock(order.release(), notice.list.nChange)) {
        QoLog().Write(QOLOG_ERROR, "CVexaQTHelperImp::QueryMultiStock UpdateOneFutopt fail");
        failed = true;
      }
    } catch (...) {
      QoLog().Write(QOLOG_ERROR, "CVexaQTHelperImp::QueryMultiStock UpdateOneFutopt exception");
      failed = true;
    }
  }
  std::memset(&info, 0, sizeof info);
  object->Release();
  // The full re-read already includes the positions, so the fill's query is needed only when
  // nothing failed; otherwise they would be asked for twice.
  if (failed) {
    pClient->OnQueryEvent(2, 0);
    SendOrdersQuery(pClient, kMarketStock, account, symbol, 1);
    SendPositionsQuery(pClient, kMarketStock, account, symbol, 1);
  } else if (fill) {
    SendPositionsQuery(pClient, kMarketStock, account, symbol, 1);
  }
  return 1;
}

namespace {

// A client's in-place futures update: FALSE when it failed (a zero answer or an exception, each
// logged); *pPositions set when the client asks for the positions.
BOOL UpdateFutopt(IVexaQTClient* pClient, COrder* pOrder, int nChange, int* pPositions,
                  const char* failText, const char* exceptionText) {
  // The client's wish for positions counts even when it reports failure. *pPositions is set but
  // not cleared, so a caller can gather wishes over several orders. After an exception it stays as
  // it was, and the callers set it themselves on FALSE.
  try {
    int needed = 0;
    const int done = pClient->UpdateOneFutopt(pOrder, &needed, nChange);
    if (needed) *pPositions = 1;
    if (done) return TRUE;
    QoLog().Write(QOLOG_ERROR, "%s", failText);
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "%s", exceptionText);
  }
  return FALSE;
}

}  // namespace

// The one futures or options order a notice names, handed to the client to update in place.
int CVexaQTHelperImp::QueryOneFutopt(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account,
                                     const TRADE_NOTIFY_RECORD& notice) {
  ITSObject* object = nullptr;
  NXP_ACCOUNT_INFO info{};
  if (!pClient || !NoticeAccountPart(account, &object, info)) return 0;
  const std::string symbol = pClient->GetSymbol();
  NXP_TFX_QUERY_INFO query{};
  query.nFlag = 1;
  std::memcpy(query.szOrderNo, notice.one.szOrderNo,
              std::min(sizeof notice.one.szOrderNo, sizeof query.szOrderNo - 1));
  ITSResultTFXQueryOrderMatch* answer = nullptr;
  const int got = NXPGet_TFXQueryOrderMatch2(object, &info, &query, &answer);
  std::memset(&info, 0, sizeof info);
  object->Release();
  const NXP_TFX_QUERYORDER_RECORD* record = got == 1 && answer ? answer->GetOrder() : nullptr;
  // Collects the reasons for a position refresh, which then happens at most once at the end: a
  // failed fetch, an order that cannot be imported, a failed update or the client's own wish.
  int positions = 0;
  if (!record) {
    QoLog().Write(QOLOG_ERROR,
                  "CQuickTradeWnd::QueryOneFutopt() NXPGet_TFXQueryOrderMatch2 fail\n");
    QoLog().Write(QOLOG_ERROR, "NXPGet_TFXQueryOrderMatch2: ID1:%s ID2:%s OrderNo:%s \n",
                  FieldText(notice.one.szID1, sizeof notice.one.szID1).c_str(),
                  FieldText(notice.one.szID2, sizeof notice.one.szID2).c_str(),
                  FieldText(notice.one.szOrderNo, sizeof notice.one.szOrderNo).c_str());
    // The orders are read again through a pending query, whose answer comes later, while the
    // positions are refreshed by a direct call before this method returns.
    SendOrdersQuery(pClient, kMarketFutOpt, account, symbol, 1);
    positions = 1;
  } else {
    auto order = std::make_unique<COrder>();
    if (!order->ImportQueryFutOptData(record)) {
      positions = 1;
    } else if (!SameSymbol(order->m_strSymbol, symbol)) {
      answer->Release();
      return 1;
    } else {
      SetAccountFields(*order, account);
      // The order is the client's from here on.
      if (!UpdateFutopt(pClient, order.release(), notice.one.nChange, &positions,
                        "CQuickTradeWnd::QueryOneFutopt() UpdateOneFutopt fail\n",
                        "CQuickTradeWnd::QueryOneFutopt() UpdateOneFutopt exception \n")) {
        SendOrdersQuery(pClient, kMarketFutOpt, account, symbol, 1);
        positions = 1;
      }
    }
  }
  // Common release for the paths that did not return early, including an answer that came without
  // an order. The record must not be used after this.
  if (answer) answer->Release();
  // RefreshFutoptPositions passes on the client's own answer, so OnPositionRefreshFailed is called
  // both when the positions could not be read and when the client returned 0 for them.
  if (positions && !RefreshFutoptPositions(pClient, account)) pClient->OnPositionRefreshFailed();
  return 1;
}

// The futures and options orders a notice lists, each handed to the client to update in place.
int CVexaQTHelperImp::QueryMultiFutopt(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account,
                                       const TRADE_NOTIFY_RECORD& notice) {
  ITSObject* object = nullptr;
  NXP_ACCOUNT_INFO info{};
  if (!pClient || !NoticeAccountPart(account, &object, info)) return 0;
  const std::string symbol = pClient->GetSymbol();
  const int count = std::clamp(notice.list.nCount, 0, 6);
  int positions = 0;
  bool orders = false;
  // -1 means the list ran to its end. A value of 0 or 1 is set on leaving the loop early and
  // becomes the method's result.
  int result = -1;
  for (int i = 0; i < count; ++i) {
    const std::string id = FieldText(notice.list.szIDs[i], sizeof notice.list.szIDs[i]);
    NXP_TFX_QUERY_INFO query{};
    query.nFlag = 1;
    std::memcpy(query.szOrderNo, id.c_str(), std::min(id.size(), sizeof query.szOrderNo - 1));
    ITSResultTFXQueryOrderMatch* answer = nullptr;
    const int got = NXPGet_TFXQueryOrderMatch(object, &info, &query, &answer);
    const NXP_TFX_QUERYORDER_RECORD* record = got == 1 && answer ? answer->GetOrder() : nullptr;
    if (!record) {
      if (answer) answer->Release();
      QoLog().Write(QOLOG_ERROR,
                    "CQuickTradeWnd::QueryMultiFutopt() NXPGet_TFXQueryOrderMatch fail\n");
      QoLog().Write(QOLOG_ERROR, "NXPGet_TFXQueryOrderMatch2: OID:%s \n", id.c_str());
      positions = 1;
      orders = true;
      // The answer was released above, so the next order can be tried; the two flags make sure the
      // lost one is covered by the re-read at the end.
      continue;
    }
    auto order = std::make_unique<COrder>();
    const BOOL imported = order->ImportQueryFutOptData(record);
    answer->Release();
    if (!imported || !SameSymbol(order->m_strSymbol, symbol)) {
      // 1 for an order that was read but belongs to another symbol, 0 for one that could not be
      // imported. The break, unlike a return, still reaches the wiping and the release behind the
      // loop.
      result = imported ? 1 : 0;
      break;
    }
    SetAccountFields(*order, account);
    if (!UpdateFutopt(pClient, order.release(), notice.list.nChange, &positions,
                      "CQuickTradeWnd::QueryMultiFutopt UpdateOneFutopt fail",
                      "CQuickTradeWnd::QueryMultiFutopt UpdateOneFutopt execption")) {
      positions = 1;
      orders = true;
    }
  }
  std::memset(&info, 0, sizeof info);
  object->Release();
  // An order that cannot be read, or one of another symbol, ends it all.
  if (result >= 0) return result;
  // Positions come first and are delivered before the call returns; the orders are merely
  // requested here and arrive with a later message.
  if (positions && !RefreshFutoptPositions(pClient, account)) pClient->OnPositionRefreshFailed();
  if (orders) SendOrdersQuery(pClient, kMarketFutOpt, account, symbol, 1);
  return 1;
}

// Reads the open positions by a direct call and hands them to the client before returning. 0
// stands for a missing model or service object, a failed account or query, or a client that
// answered 0; the callers treat these alike.
int CVexaQTHelperImp::RefreshFutoptPositions(IVexaQTClient* pClient,
                                             const NXP_ACCOUNT_RECORD& account) {
  CDealMgr* model = DealMgr();
  if (!model) return 0;
  const std::string tsid = model->GetActServiceTSID();
  ITSObject* object = model->GetTSObject(tsid);
  if (!object) return 0;
  NXP_ACCOUNT_INFO info{};
  if (!model->BuildRequestAccInfo(object, &info, AccountId(account),
                                  FieldText(account.szAccount2, sizeof account.szAccount2), '5',
                                  account.nAccType)) {
    object->Release();
    return 0;
  }
  const std::string symbol = pClient->GetSymbol();
  NXP_TFX_QUERYOI_INFO query{TradingDate(tsid), COrderUtil::Transform(7), 1, 1, 0};
  ITSResultRecords* records = nullptr;
  const int got = NXPGet_TFXQueryOI(object, &info, &query, &records);
  std::memset(&info, 0, sizeof info);
  object->Release();
  // Nothing is passed to the client on failure, so an empty list from this method does mean that
  // no position of the symbol was found or could be imported.
  if (got != 1 || !records) return 0;
  std::vector<COrder*> rows;
  for (int i = 0; i < records->GetCount(); ++i) {
    const auto* record = static_cast<const NXP_TFX_QUERYOI_REC*>(records->GetRecord(i));
    auto order = std::make_unique<COrder>();
    // Only the client's symbol: the broker answers the whole account.
    if (!record || !order->ImportFutOptQueryOIData(record) ||
        !SameSymbol(order->m_strSymbol, symbol))
      continue;
    SetAccountFields(*order, account);
    rows.push_back(order.release());
  }
  records->Release();
  // Market and kind are the same as for a queued positions query, so the client can handle both
  // answers in one place. The orders in the list are the client's from here on.
  return pClient->OnQueryResult(kMarketFutOpt, QUERY_POSITIONS, rows);
}
