/*
 * Carries a query from its trigger to the views. Requery arms one-shot start timers, OnTimer turns
 * them into asynchronous requests, the completion stops the time-out and posts a second message,
 * and OnAnswer reads the result into the book and hands it on. A trade notice is classified first:
 * it either triggers the same full queries or is answered at once by synchronous single-order
 * queries, which fall back to a full orders query when one fails. m_pending holds one request per
 * kind, and the kind (0 or 1) serves as its index and as the lParam that ties a completion to its
 * request.
 */
#include "qo/quicktrade/QuickTradePolling.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <strings.h>

#include "NXProxy2/NXProxy2.h"
#include "QOLog/QOLog.h"
#include "QOVProxy/QovTradeState.h"
#include "qo/base/AppLog.h"
#include "qo/services/VexaQTHelperImp.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"

namespace {

// Futures and options orders of every trade type.
constexpr int kFutOptTradeType = 7;
// The account kind of a futures and options account.
constexpr int kFutOptAccount = 2;
// The request-account kind the quick-trade queries pass.
constexpr int kRequestKind = '5';
// Upper bound on the entries handled from one list notice: a count of 9 is cut to 6, a negative
// one to 0.
constexpr int kMaxNoticeEntries = 6;

// Reads at most size characters, so a fixed-width field that is filled to its last byte, without a
// terminator, is still read within its bounds.
std::string FieldText(const char* text, size_t size) {
  return std::string(text, strnlen(text, size));
}

// Copies text into a fixed field without writing a terminator. The target must therefore be zeroed
// beforehand, as the callers do with info{}; the N - 1 bound then leaves at least the last byte
// zero.
template <size_t N>
void CopyField(char (&to)[N], const std::string& text, size_t limit) {
  // The shortest of the three lengths wins: a 40-character id with limit 31 copies 31 characters,
  // or fewer if the field itself is smaller.
  std::memcpy(to, text.c_str(), std::min({text.size(), limit, N - 1}));
}

// Packs a local date into one decimal number: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 =
// 20240305. tm_year counts from 1900 and tm_mon from 0, hence the two additions.
int AsDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The service's futures trading date, else today.
int TradingDate(const std::string& tsid) {
  QOV_TDATE date{};
  if (QOVGetTDate(tsid.c_str(), CDealMgr::ConvertTT2TDateType(kFutOptTradeType), &date))
    return AsDate(static_cast<std::time_t>(date.tLast));
  return AsDate(std::time(nullptr));
}

// Shared by the polled positions query, which passes its current mode, and the query after a
// match, which passes 1. The mode travels in nFlag2.
NXP_TFX_QUERYOI_INFO PositionsInfo(const std::string& tsid, int mode) {
  NXP_TFX_QUERYOI_INFO info{};
  info.nTDate = TradingDate(tsid);
  info.nKind = COrderUtil::Transform(kFutOptTradeType);
  info.nFlag1 = 1;
  info.nFlag2 = mode;
  info.nDefault = 0;
  return info;
}

// The kind arrives as a message's lParam and indexes the two-element m_pending, so the message
// handlers check it here first.
bool ValidKind(LPARAM kind) {
  return kind == CQuickTradePolling::kOrders || kind == CQuickTradePolling::kPositions;
}

// Stock orders of every stock trade type.
constexpr int kStockTradeType = 4;

int TodayDate() { return AsDate(std::time(nullptr)); }

}  // namespace

// Matches without regard to case, either the whole id or the part before its last dot. "fitx00"
// matches "FITX00.TF" because the dot stands at 6, the length of the broker's symbol; "FITX0" has
// length 5 and does not match, so a mere prefix is not enough. An empty symbol on either side
// matches nothing.
bool QuickTradeSameSymbol(const std::string& brokerSymbol, const std::string& symbolId) {
  if (brokerSymbol.empty() || symbolId.empty()) return false;
  if (strcasecmp(brokerSymbol.c_str(), symbolId.c_str()) == 0) return true;
  const size_t dot = symbolId.rfind('.');
  return dot != std::string::npos && dot == brokerSymbol.size() &&
         strncasecmp(brokerSymbol.c_str(), symbolId.c_str(), dot) == 0;
}

CQuickTradePolling::CQuickTradePolling(IQuickTradePollingHost* pHost,
                                       const QuickTradePollingRules& rules)
    : m_pHost(pHost), m_rules(rules) {
  // The key form has to be set before the first order is stored, since a replacement is found by
  // its key.
  m_book.SetOrderKeyWithNumber(rules.bKeyWithNumber);
}

// Expects a valid kind: whatever is not kOrders gets the positions timer.
UINT CQuickTradePolling::TimeoutTimer(LPARAM kind) const {
  return kind == kOrders ? m_rules.nOrdersTimeoutTimer : m_rules.nPositionsTimeoutTimer;
}

UINT CQuickTradePolling::StartTimer(LPARAM kind) const {
  return kind == kOrders ? m_rules.nOrdersStartTimer : m_rules.nPositionsStartTimer;
}

CQuickTradePolling::~CQuickTradePolling() { Clear(); }

bool CQuickTradePolling::HasPendingRequest(LPARAM kind) const {
  return ValidKind(kind) && m_pending[kind] != nullptr;
}

// Starts through 1 ms timers rather than directly, so the requests are made from OnTimer, after
// the triggering handler has returned. Without bPositions the positions timer is not armed.
void CQuickTradePolling::Requery() {
  m_pHost->SetPollingTimer(m_rules.nOrdersStartTimer, 1);
  if (m_rules.bPositions) m_pHost->SetPollingTimer(m_rules.nPositionsStartTimer, 1);
}

// Starts no query itself. The zero modes go out with the next request of each kind, after which
// StartRequest sets that kind's mode back to 1.
void CQuickTradePolling::ResetQuery() {
  m_nOrdersMode = 0;
  m_nPositionsMode = 0;
  m_book.ResetTrim();
}

// May run more than once, as the destructor calls it too: released requests are nulled through the
// reference and skipped the next time. It makes no call on the host.
void CQuickTradePolling::Clear() {
  for (ITSRequest*& request : m_pending) {
    if (!request) continue;
    request->Cancel();
    request->Release();
    request = nullptr;
  }
  // Pointers handed out earlier by Orders, Positions or Level are invalid from here on, because
  // the book owns what they point to.
  m_book.Clear();
}

// FALSE means the timer is not one of the polling's, so the window can treat it as its own.
// Without bPositions this also holds for both positions timer ids.
BOOL CQuickTradePolling::OnTimer(UINT_PTR nId) {
  for (LPARAM kind : {kOrders, kPositions}) {
    if (kind == kPositions && !m_rules.bPositions) break;
    if (nId == TimeoutTimer(kind)) {
      // A window timer repeats until it is killed, so this is what makes it one shot. The
      // cancelled request keeps its place in m_pending until a newer one replaces it or Clear
      // releases it.
      m_pHost->KillPollingTimer(static_cast<UINT>(nId));
      // Nothing is asked again until the next trigger.
      if (ITSRequest* request = m_pending[kind]) request->Cancel();
      return TRUE;
    }
    if (nId == StartTimer(kind)) {
      m_pHost->KillPollingTimer(static_cast<UINT>(nId));
      StartRequest(kind);
      return TRUE;
    }
  }
  return FALSE;
}

// Returns 0 without an account, and -1 if the host reports one but leaves its type unset. Neither
// may be taken for a stock account.
int CQuickTradePolling::PollingAccountKind() {
  NXP_ACCOUNT_RECORD account{};
  account.nAccType = -1;
  const int kind = m_pHost->GetPollingAccount(&account) ? account.nAccType : 0;
  std::memset(&account, 0, sizeof account);
  return kind;
}

// Turns the host's account into the form a request needs. The result is FALSE without an account
// or a deal manager, and the local copy is wiped on both outcomes.
BOOL CQuickTradePolling::BuildAccountInfo(ITSObject* object, NXP_ACCOUNT_INFO* info) {
  NXP_ACCOUNT_RECORD account{};
  account.nAccType = -1;
  const BOOL has = m_pHost->GetPollingAccount(&account);
  BOOL built = FALSE;
  if (has && DealMgr())
    built = DealMgr()->BuildRequestAccInfo(
        object, info, FieldText(account.szAccount, sizeof account.szAccount),
        FieldText(account.szAccount2, sizeof account.szAccount2), kRequestKind, account.nAccType);
  std::memset(&account, 0, sizeof account);
  return built;
}

// The imported records are completed here with the account's ids, display text and type. The
// display text falls back to the account id when the account has none.
BOOL CQuickTradePolling::FillAccountFields(COrder& order) {
  NXP_ACCOUNT_RECORD account{};
  account.nAccType = -1;
  if (!m_pHost->GetPollingAccount(&account)) return FALSE;
  order.m_strAccountID = FieldText(account.szAccount, sizeof account.szAccount);
  order.m_strAccountID2 = FieldText(account.szAccount2, sizeof account.szAccount2);
  order.m_strAccountText = FieldText(account.szDispUID, sizeof account.szDispUID);
  if (order.m_strAccountText.empty()) order.m_strAccountText = order.m_strAccountID;
  order.m_nAccType = account.nAccType;
  std::memset(&account, 0, sizeof account);
  return TRUE;
}

// Each early return leaves the earlier request of the kind, its answer and its time-out as they
// were; the replacement happens only after the new call has been accepted. The connector taken
// from GetTSObject must be released on every path after it.
void CQuickTradePolling::StartRequest(LPARAM kind) {
  CDealMgr* model = DealMgr();
  if (!model) return;
  const std::string tsid = model->GetActServiceTSID();
  if (tsid.empty()) return;
  ITSObject* object = model->GetTSObject(tsid);
  if (!object) return;
  ITSRequest* request = nullptr;
  int made = 0;
  // Without bStockAccounts the account's kind is not looked up and the orders query takes the
  // futures and options branch. The kind matters only for orders; a positions request ignores it.
  const int accountKind = m_rules.bStockAccounts ? PollingAccountKind() : QOV_ACC_FUTOPT;
  if (kind == kOrders && accountKind == QOV_ACC_STOCK) {
    NXP_QUERY_INFO info{};
    info.nTDate = TodayDate();
    info.nTradeType = COrderUtil::Transform(kStockTradeType);
    info.nFlag = m_nOrdersMode;
    made = NXPRequest_QueryAll(object, &request, &info);
  } else if (kind == kOrders && accountKind != QOV_ACC_FUTOPT) {
    // Neither a stock nor a futures and options account: nothing to poll.
    object->Release();
    return;
  } else if (kind == kOrders) {
    NXP_TFX_QUERY_INFO info{};
    info.nFlag = 1;
    info.nTradeType = COrderUtil::Transform(kFutOptTradeType);
    info.nTDate = m_nOrdersMode;
    made = NXPRequest_TFXQueryAll(object, &request, &info);
  } else {
    const NXP_TFX_QUERYOI_INFO info = PositionsInfo(tsid, m_nPositionsMode);
    made = NXPRequest_TFXQueryOI(object, &request, &info);
  }
  // Success needs both a non-zero return and a request. A request handed back despite a zero
  // return still has to be released.
  if (!made || !request) {
    if (request) request->Release();
    object->Release();
    return;
  }
  (kind == kOrders ? m_nOrdersMode : m_nPositionsMode) = 1;
  // The mode is already back to 1 here, even if a later step fails; the mode in use was copied
  // into the query's info before.
  NXP_ACCOUNT_INFO account{};
  const BOOL built = BuildAccountInfo(object, &account);
  object->Release();
  const bool added = built && request->AddAccInfo(&account) >= 0;
  // Wiped before the call, because AddAccInfo was the last use of the account data.
  std::memset(&account, 0, sizeof account);
  // The kind travels with the request and comes back as the completion's lParam, which is how
  // OnRequestDone and OnAnswer find the right entry.
  NXP_NOTIFYPARAM notify{m_pHost->PollingWindow(), NXP_REQUEST_DONE_MESSAGE, kind, nullptr};
  // When the account could not be added the call is not attempted, thanks to the short circuit.
  if (!added || request->Call(&notify) < 0) {
    request->Release();
    return;
  }
  // A newer request of the kind replaces the one still running; its completion then reads this.
  if (m_pending[kind]) {
    m_pending[kind]->Cancel();
    m_pending[kind]->Release();
  }
  // The reference obtained from the request's creation passes to m_pending, so it is not released
  // here.
  m_pending[kind] = request;
  // Kept because the user may switch accounts before the answer arrives. ReadOrders picks the
  // record layout by the kind the request was made for, not by the current one.
  if (kind == kOrders) m_nPendingAccountKind = accountKind;
  m_pHost->SetPollingTimer(TimeoutTimer(kind), kRequestTimeoutMs);
}

// Only stops the time-out and posts; the result is read later in OnAnswer, outside the proxy's
// completion. A completion that arrives after Clear finds no pending request and posts nothing.
LRESULT CQuickTradePolling::OnRequestDone(LPARAM lParam) {
  if (!ValidKind(lParam)) return 1;
  m_pHost->KillPollingTimer(TimeoutTimer(lParam));
  if (m_pending[lParam]) m_pHost->PostPollingMessage(QOM_QUERY_RESULT, 0, lParam);
  return 1;
}

// Checks m_pending again, since Clear may have run between the posting and this call. The request
// itself stays in m_pending after it is read, so HasPendingRequest remains true for an answered
// request.
LRESULT CQuickTradePolling::OnAnswer(LPARAM lParam) {
  if (!ValidKind(lParam) || !m_pending[lParam]) return 1;
  ITSResult* result = nullptr;
  if (FAILED(m_pending[lParam]->GetResult(&result)) || !result) return 1;
  if (result->GetResultCode() != 0) {
    // The book and the positions stay as they were; the next trigger asks again.
    QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd query %d failed: %s %s\n", static_cast<int>(lParam),
                  result->GetErrorCode(), result->GetDescription());
  } else if (lParam == kOrders) {
    ReadOrders(result);
  } else {
    ReadPositions(result);
  }
  result->Release();
  return 1;
}

bool CQuickTradePolling::IsOwnSymbol(const COrder& order) {
  return QuickTradeSameSymbol(order.m_strSymbol, m_pHost->GetPollingSymbol());
}

void CQuickTradePolling::ReadOrders(ITSResult* result) {
  // The proxy keeps every symbol in the answer: the window's own are picked here.
  ITSResultRecords* records = nullptr;
  // Selects both the reader and the cast of each record below; the two must agree, because the
  // records come as untyped pointers.
  const bool stock = m_nPendingAccountKind == QOV_ACC_STOCK;
  if (stock ? !NXPResult_QueryAll(result, &records) : !NXPResult_TFXQueryAll(result, &records))
    return;
  if (!records) return;
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  std::vector<std::unique_ptr<COrder>> orders;
  const int count = records->GetCount();
  for (int i = 0; i < count; ++i) {
    auto order = std::make_unique<COrder>();
    const void* record = records->GetRecord(i);
    if (!record) continue;
    const BOOL imported =
        stock ? order->ImportQueryResData(static_cast<const NXP_QUERYORDER_RECORD*>(record))
              : order->ImportQueryFutOptData(static_cast<const NXP_TFX_QUERYORDER_RECORD*>(record));
    if (!imported) continue;
    // The place in the answer stays the order's serial: another symbol's order leaves an
    // empty entry rather than moving the others up.
    if (!IsOwnSymbol(*order)) {
      // Of three entries listed newest first, with another symbol's in the middle, the serials are
      // 3, 2 (empty) and 1. Without the empty entry the newest would become 2, and a trim serial
      // kept from an earlier answer would cut at the wrong order.
      orders.emplace_back();
      continue;
    }
    order->m_strServiceID = tsid;
    FillAccountFields(*order);
    orders.push_back(std::move(order));
  }
  records->Release();
  m_book.ApplyAnswer(std::move(orders));
  // The views get bare pointers into the book. They stay valid until the order is replaced or the
  // book is rebuilt, so a view must take the new list on each update. An answer without own orders
  // still reaches the views, as an empty list.
  const std::vector<COrder*> all = m_book.Orders();
  if (IQuickTradeLadderView* ladder = m_pHost->GetLadderView()) ladder->UpdateOrders(all);
  if (IQuickTradeProductView* list = m_pHost->GetProductView()) list->UpdateOrders(all);
}

// Used by the polled answer and by the query after a match. Other symbols are simply skipped,
// since positions carry no serial. The records stay the caller's to release.
void CQuickTradePolling::RebuildPositions(ITSResultRecords* records) {
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  std::vector<std::unique_ptr<COrder>> positions;
  const int count = records->GetCount();
  for (int i = 0; i < count; ++i) {
    auto position = std::make_unique<COrder>();
    const auto* record = static_cast<const NXP_TFX_QUERYOI_REC*>(records->GetRecord(i));
    if (!record || !position->ImportFutOptQueryOIData(record) || !IsOwnSymbol(*position)) continue;
    position->m_strServiceID = tsid;
    FillAccountFields(*position);
    positions.push_back(std::move(position));
  }
  m_book.SetPositions(std::move(positions));
  if (IQuickTradeProductView* list = m_pHost->GetProductView())
    list->UpdatePositions(m_book.Positions());
}

void CQuickTradePolling::ReadPositions(ITSResult* result) {
  ITSResultRecords* records = nullptr;
  if (!NXPResult_TFXQueryOI(result, &records) || !records) return;
  RebuildPositions(records);
  records->Release();
}

// Class 1 asks for the full queries, 2 is a list of orders and 3 a single order; other classes do
// nothing. Without an account the notice is ignored. Classes 2 and 3 also need the notice record,
// while 1 works without it.
LRESULT CQuickTradePolling::OnTradeNotice(WPARAM nKind, const TRADE_NOTIFY_RECORD* pNotice) {
  NXP_ACCOUNT_RECORD account{};
  account.nAccType = -1;
  if (!m_pHost->GetPollingAccount(&account)) return 0;
  const std::string tsid = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  const int kind =
      ClassifyQTNotice(static_cast<int>(nKind), pNotice, tsid,
                       FieldText(account.szAccount, sizeof account.szAccount), account.nAccType);
  // Taken out before the record is wiped, as the branches below still need it.
  const int accountKind = account.nAccType;
  std::memset(&account, 0, sizeof account);
  if (kind == 1) {
    Requery();
  } else if (m_rules.bStockAccounts && accountKind == QOV_ACC_STOCK && pNotice && kind == 2) {
    QueryMultiStock(*pNotice);
  } else if (m_rules.bStockAccounts && accountKind == QOV_ACC_STOCK && pNotice && kind == 3) {
    QueryOneStock(*pNotice);
  } else if (kind == 2 && accountKind == kFutOptAccount && pNotice) {
    QueryMultiFutopt(*pNotice);
  } else if (kind == 3 && accountKind == kFutOptAccount && pNotice) {
    QueryOneFutopt(*pNotice);
  }
  return 0;
}

void CQuickTradePolling::TellOrders() {
  if (IQuickTradeProductView* list = m_pHost->GetProductView()) list->UpdateOrders(m_book.Orders());
}

// pMatched is written only when a product view exists, so callers set it to 0 first, and without a
// view no match is reported to them.
int CQuickTradePolling::UpdateOneFutopt(const NXP_TFX_QUERYORDER_RECORD* record, int* pMatched,
                                        int changeKind) {
  auto order = std::make_unique<COrder>();
  if (!record || !order->ImportQueryFutOptData(record)) return 0;
  // Another symbol's order counts as handled: returning 0 would make the caller schedule a
  // needless full query.
  if (!IsOwnSymbol(*order)) return 1;
  order->m_strServiceID = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  FillAccountFields(*order);
  // Read now, because the next statement gives the order away.
  const bool matched = order->m_nMatchVol != 0;
  // With bMoveChange off the change kind is passed as 0 and the book moves nothing. With it on, an
  // order going from 100 to 101 yields two levels, 100 first, and the ladder redraws both; the
  // level at 100 may be empty by then.
  const auto levels = m_book.UpdateOne(std::move(order), m_rules.bMoveChange ? changeKind : 0);
  if (IQuickTradeLadderView* ladder = m_pHost->GetLadderView())
    for (const QuickTradeLevelRef& level : levels)
      ladder->UpdatePriceLevel(level.dPrice, level.nSide, level.pLevel);
  if (m_pHost->GetProductView()) {
    TellOrders();
    if (pMatched) *pMatched = matched ? 1 : 0;
  }
  return 1;
}

// Tells the list of the match first, then refreshes the positions if the rules ask for it. The
// view is fetched anew for the alert, because the query handles messages while it waits and the
// window may have changed meanwhile.
void CQuickTradePolling::AfterMatch() {
  if (IQuickTradeProductView* list = m_pHost->GetProductView()) list->OnOrderMatched();
  if (!m_rules.bPositionsAfterMatch) return;
  if (QueryPositionsNow()) return;
  if (IQuickTradeProductView* list = m_pHost->GetProductView()) list->ShowQueryAlert();
}

// A non-null result must be paired with CloseNoticeQuery, which wipes the account record and
// releases the connector. On null there is nothing to close.
ITSObject* CQuickTradePolling::OpenNoticeQuery(NXP_ACCOUNT_INFO* account) {
  ITSObject* object = DealMgr() ? DealMgr()->GetTSObject() : nullptr;
  if (!object) return nullptr;
  if (!BuildAccountInfo(object, account)) {
    object->Release();
    return nullptr;
  }
  return object;
}

void CQuickTradePolling::CloseNoticeQuery(ITSObject* object, NXP_ACCOUNT_INFO* account) {
  std::memset(account, 0, sizeof *account);
  object->Release();
}

// Asks for the listed orders one by one on a single connector. A failed entry does not stop the
// rest; it only sets retry, so several failures lead to one full orders query.
void CQuickTradePolling::QueryMultiFutopt(const TRADE_NOTIFY_RECORD& notice) {
  NXP_ACCOUNT_INFO account{};
  ITSObject* object = OpenNoticeQuery(&account);
  if (!object) return;
  bool retry = false, match = false;
  const int count = std::clamp(notice.list.nCount, 0, kMaxNoticeEntries);
  for (int i = 0; i < count; ++i) {
    const std::string id = FieldText(notice.list.szIDs[i], sizeof notice.list.szIDs[i]);
    NXP_TFX_QUERY_INFO info{};
    info.nFlag = 1;
    info.nFirst = notice.list.nNumbers[i];
    CopyField(info.szOrderNo, id, 31);
    ITSResultTFXQueryOrderMatch* answer = nullptr;
    const int got = NXPGet_TFXQueryOrderMatch(object, &account, &info, &answer);
    // The record is read from the answer, so the answer is released at the end of the pass, after
    // the last use of the record.
    const NXP_TFX_QUERYORDER_RECORD* record = got && answer ? answer->GetOrder() : nullptr;
    if (record) {
      int matched = 0;
      if (!UpdateOneFutopt(record, &matched, notice.list.nChange)) {
        QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd::QueryMultiFutopt UpdateOneFutopt fail");
        retry = true;
      } else if (matched) {
        match = true;
      }
    } else {
      QoLog().Write(QOLOG_ERROR,
                    "CQuickTradeWnd::QueryMultiFutopt() NXPGet_TFXQueryOrderMatch fail\n");
      QoLog().Write(QOLOG_ERROR, "NXPGet_TFXQueryOrderMatch2: OID:%s \n", id.c_str());
      retry = true;
    }
    if (answer) answer->Release();
  }
  CloseNoticeQuery(object, &account);
  // Done after the loop and after closing: several matched entries cause one positions query, and
  // no account data is held while that query handles messages.
  if (match) AfterMatch();
  // The full answer replaces the whole book, which also brings in the orders whose single query
  // failed.
  if (retry) m_pHost->SetPollingTimer(m_rules.nOrdersStartTimer, 1);
}

// The order is looked up by its order number and nNumber; the two ids serve the failure log alone.
// A failed query or import arms the full orders query instead.
void CQuickTradePolling::QueryOneFutopt(const TRADE_NOTIFY_RECORD& notice) {
  NXP_ACCOUNT_INFO account{};
  ITSObject* object = OpenNoticeQuery(&account);
  if (!object) return;
  const std::string id1 = FieldText(notice.one.szID1, sizeof notice.one.szID1);
  const std::string id2 = FieldText(notice.one.szID2, sizeof notice.one.szID2);
  const std::string orderNo = FieldText(notice.one.szOrderNo, sizeof notice.one.szOrderNo);
  NXP_TFX_QUERY_INFO info{};
  info.nFlag = 1;
  info.nFirst = notice.one.nNumber;
  CopyField(info.szOrderNo, orderNo, 31);
  ITSResultTFXQueryOrderMatch* answer = nullptr;
  const int got = NXPGet_TFXQueryOrderMatch2(object, &account, &info, &answer);
  // The connector and the account data are no longer needed once the call returns; the answer is
  // held on to until the record has been used.
  CloseNoticeQuery(object, &account);
  const NXP_TFX_QUERYORDER_RECORD* record = got && answer ? answer->GetOrder() : nullptr;
  if (record) {
    int matched = 0;
    if (UpdateOneFutopt(record, &matched, notice.one.nChange)) {
      if (matched) AfterMatch();
    } else {
      QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd::QueryOneFutopt() UpdateOneFutopt fail\n");
      m_pHost->SetPollingTimer(m_rules.nOrdersStartTimer, 1);
    }
  } else {
    QoLog().Write(QOLOG_ERROR,
                  "CQuickTradeWnd::QueryOneFutopt() NXPGet_TFXQueryOrderMatch2 fail\n");
    QoLog().Write(QOLOG_ERROR, "NXPGet_TFXQueryOrderMatch2: ID1:%s ID2:%s OrderNo:%s \n",
                  id1.c_str(), id2.c_str(), orderNo.c_str());
    m_pHost->SetPollingTimer(m_rules.nOrdersStartTimer, 1);
  }
  if (answer) answer->Release();
}

// Returns 1 once the positions are rebuilt and 0 on any failure, leaving the old positions in
// place. Its request is local: it neither replaces a polled positions request in m_pending nor
// uses the time-out timer.
int CQuickTradePolling::QueryPositionsNow() {
  CDealMgr* model = DealMgr();
  if (!model) return 0;
  const std::string tsid = model->GetActServiceTSID();
  ITSObject* object = tsid.empty() ? nullptr : model->GetTSObject(tsid);
  if (!object) return 0;
  NXP_ACCOUNT_INFO account{};
  if (!BuildAccountInfo(object, &account)) {
    object->Release();
    return 0;
  }
  const NXP_TFX_QUERYOI_INFO info = PositionsInfo(tsid, 1);
  ITSRequest* request = nullptr;
  const int made = NXPRequest_TFXQueryOI(object, &request, &info);
  object->Release();
  const bool added = made && request && request->AddAccInfo(&account) >= 0;
  std::memset(&account, 0, sizeof account);
  ITSResult* result = nullptr;
  // The model waits for the answer, handling messages, as a synchronous query does.
  const BOOL answered = added && model->HandleRequest(request, &result, 0);
  // The request may exist even when an earlier step failed, so it is released whatever the
  // outcome.
  if (request) request->Release();
  ITSResultRecords* records = nullptr;
  // The checks run in order and stop at the first failure, so result is not touched unless it was
  // answered, and the records are read only for result code 0.
  const bool read = answered && result && result->GetResultCode() == 0 &&
                    NXPResult_TFXQueryOI(result, &records) && records;
  if (result) result->Release();
  if (!read) {
    if (records) records->Release();
    return 0;
  }
  RebuildPositions(records);
  records->Release();
  return 1;
}

// The stock counterpart of UpdateOneFutopt, with the same return values. It passes change kind 0,
// so an order is not lifted from its old level, and it reports no match, so no positions query
// follows.
int CQuickTradePolling::UpdateOneStock(const NXP_QUERYORDER_RECORD* record) {
  auto order = std::make_unique<COrder>();
  if (!record || !order->ImportQueryResData(record)) return 0;
  if (!IsOwnSymbol(*order)) return 1;
  order->m_strServiceID = DealMgr() ? DealMgr()->GetActServiceTSID() : std::string();
  FillAccountFields(*order);
  const auto levels = m_book.UpdateOne(std::move(order), 0);
  if (IQuickTradeLadderView* ladder = m_pHost->GetLadderView())
    for (const QuickTradeLevelRef& level : levels)
      ladder->UpdatePriceLevel(level.dPrice, level.nSide, level.pLevel);
  if (m_pHost->GetProductView()) TellOrders();
  return 1;
}

// Works like QueryMultiFutopt, but finds an order by its id alone and has no match step; failures
// again share one full orders query.
void CQuickTradePolling::QueryMultiStock(const TRADE_NOTIFY_RECORD& notice) {
  NXP_ACCOUNT_INFO account{};
  ITSObject* object = OpenNoticeQuery(&account);
  if (!object) return;
  bool retry = false;
  const int count = std::clamp(notice.list.nCount, 0, kMaxNoticeEntries);
  for (int i = 0; i < count; ++i) {
    const std::string id = FieldText(notice.list.szIDs[i], sizeof notice.list.szIDs[i]);
    NXP_QUERY_INFO info{};
    info.nFlag = 1;
    CopyField(info.szOrderNo, id, 31);
    ITSResultQueryOrderMatch* answer = nullptr;
    const int got = NXPGet_QueryOrderMatch(object, &account, &info, &answer);
    const NXP_QUERYORDER_RECORD* record = got && answer ? answer->GetOrder() : nullptr;
    if (!record) {
      QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd::QueryMultiStock() NXPGet_QueryOrderMatch fail\n");
      QoLog().Write(QOLOG_ERROR, "NXPGet_QueryOrderMatch: OID:%s \n", id.c_str());
      retry = true;
    } else if (!UpdateOneStock(record)) {
      QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd::QueryMultiFutopt UpdateOneFutopt fail");
      retry = true;
    }
    if (answer) answer->Release();
  }
  CloseNoticeQuery(object, &account);
  if (retry) m_pHost->SetPollingTimer(m_rules.nOrdersStartTimer, 1);
}

void CQuickTradePolling::QueryOneStock(const TRADE_NOTIFY_RECORD& notice) {
  NXP_ACCOUNT_INFO account{};
  ITSObject* object = OpenNoticeQuery(&account);
  if (!object) return;
  const std::string id1 = FieldText(notice.one.szID1, sizeof notice.one.szID1);
  const std::string id2 = FieldText(notice.one.szID2, sizeof notice.one.szID2);
  const std::string orderNo = FieldText(notice.one.szOrderNo, sizeof notice.one.szOrderNo);
  NXP_QUERY_INFO info{};
  info.nFlag = 1;
  // Here the first id is part of the query, limited to 19 characters, beside the order number; the
  // second id is used for the log only.
  CopyField(info.szOrderNoFallback, id1, 19);
  CopyField(info.szOrderNo, orderNo, 31);
  ITSResultQueryOrderMatch* answer = nullptr;
  const int got = NXPGet_QueryOrderMatch2(object, &account, &info, &answer);
  CloseNoticeQuery(object, &account);
  const NXP_QUERYORDER_RECORD* record = got && answer ? answer->GetOrder() : nullptr;
  if (!record) {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd::QueryOneStock() NXPGet_QueryOrderMatch2 fail\n");
    QoLog().Write(QOLOG_ERROR, "NXPGet_QueryOrderMatch2: ID1:%s ID2:%s OrderNo:%s \n", id1.c_str(),
                  id2.c_str(), orderNo.c_str());
    m_pHost->SetPollingTimer(m_rules.nOrdersStartTimer, 1);
  } else if (!UpdateOneStock(record)) {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd::QueryOneFutopt() UpdateOneFutopt fail\n");
    m_pHost->SetPollingTimer(m_rules.nOrdersStartTimer, 1);
  }
  // Released last, since record is still read in the UpdateOneStock branch above.
  if (answer) answer->Release();
}
