/*
 * Takes pushed order and deal reports by two routes and turns them into what the user and the
 * trading model see. On the sink route QueueReport checks the header and copies the text under a
 * lock, and a posted message makes OnQueuedReports drain the queue on the window's thread; on the
 * notice route the handlers parse at once. Both routes end in Deliver, and the two numbered paths
 * share m_lastShown, so a record that arrives by both is shown once. Two one-shot timers batch the
 * re-queries of the trade views. CreateHidden does the registering, and Detach has to undo it
 * before the window and the object go.
 */
#include "qo/trade/ActReportWnd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "NXProxy2/TSObject.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MsgSymbol.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "qo/trade/ActReportFormat.h"
#include "qo/trade/NoticeKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MITHost.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeCenter.h"
#include "qoTrade/TradeTypes.h"
#include "win/Module.h"
#include "win/Sound.h"
#include "win/Time.h"

namespace actreportwnd {

// A report the market-if-touched tasks follow up.
constexpr int kMitSkipFlag = 0x10;

// Holding types of the report kinds of the two forms (1144's numbered and fixed-width kinds).
int HoldingTypeOfNumbered(int kind) {
  // The -1 of the default case also means "no reader": HasNumberedReader tests for it, so a kind
  // added here is at once accepted by QueueReport and ParseNumbered.
  switch (kind) {
    case actreport::kNumberedHK:
    case actreport::kNumberedHKDeal:
      return 3;
    case actreport::kNumberedStock:
      return 1;
    case actreport::kNumberedFutOpt:
      return 2;
    case actreport::kNumberedEmg:
      return 4;
    default:
      return -1;
  }
}

int HoldingTypeOfFixed(int kind) {
  switch (kind) {
    case actreport::kFixedHK:
    case actreport::kFixedHK2:
    case actreport::kFixedHKDeal:
      return 3;
    case actreport::kFixedStock:
      return 1;
    case actreport::kFixedFutOpt:
      return 2;
    case actreport::kFixedEmg:
      return 4;
    default:
      return -1;
  }
}

bool HasNumberedReader(int kind) { return HoldingTypeOfNumbered(kind) != -1; }

// The numbered message's header, then its body through the kind's reader.
BOOL ParseNumbered(const std::string& text, const CActReportSource& source, COrder& order,
                   int* pKind) {
  // The header decides the kind before the body is touched. pKind is written as soon as the kind
  // is known, so it is set even when the body then fails to parse.
  ActReportFields header, body;
  int kind = 0;
  if (!ReadActReportHeader(text, header) || !IsActReportHeader(header, kind)) return FALSE;
  if (pKind) *pKind = kind;
  if (!HasNumberedReader(kind) || !ReadActReportBody(text, body)) return FALSE;
  return ParseNumberedReport(kind, body, source, order);
}

}  // namespace actreportwnd

CActReportWnd::CActReportWnd() : m_tickSource([] { return GetTickCount(); }) {}

// After OnDestroy this second Detach returns at once, because the first one cleared m_pMsgMgr.
CActReportWnd::~CActReportWnd() { Detach(); }

BOOL CActReportWnd::CreateHidden(CWnd* pParent) {
  // A failed creation returns before anything is registered, so there is nothing to undo.
  if (!Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), pParent, kWindowId)) return FALSE;
  m_pMsgMgr = GetMgrMsg();
  // A report may come in on the worker thread as soon as the sink is added. It waits in the queue
  // until this thread handles messages again, by which time m_pSetting below has been taken.
  if (m_pMsgMgr) {
    m_pMsgMgr->AddSink(this);
    m_pMsgMgr->AddNotifyWnd(NXM_NOTIFY_MESSAGE, GetSafeHwnd());
  }
  // Without a trading model m_pSetting stays null, and MakeSource then looks the settings up by
  // the report's own service.
  if (CDealMgr* model = DealMgr()) m_pSetting = GetTradeSvcSetting(model->GetActServiceTSID());
  return TRUE;
}

void CActReportWnd::Detach() {
  if (!m_pMsgMgr) return;
  // Returns only when no delivery to this sink runs any more.
  m_pMsgMgr->RemoveSink(this);
  // The notice registration is keyed by the window handle, so OnDestroy calls Detach while the
  // handle still exists.
  if (GetSafeHwnd()) m_pMsgMgr->RemoveNotifyWnd(NXM_NOTIFY_MESSAGE, GetSafeHwnd());
  m_pMsgMgr = nullptr;
}

void CActReportWnd::OnDestroy() {
  KillTimer(kRequeryTimer);
  KillTimer(kReportRequeryTimer);
  Detach();
  CWnd::OnDestroy();
}

// ---- The worker's side ----

void CActReportWnd::OnMsgNotify(int nKind, CMsgSymbol* pSymbol) {
  if (nKind == NXM_KIND_DYNAMIC && pSymbol) QueueReport(pSymbol);
}

BOOL CActReportWnd::QueueReport(CMsgSymbol* pSymbol) {
  if (!pSymbol) return FALSE;
  auto queued = std::make_unique<CQueued>();
  queued->text = pSymbol->GetInstData();
  ActReportFields header;
  int kind = 0;
  // Texts with a bad header or a kind without a reader are dropped here on the worker's side, so
  // they never wake the UI thread.
  if (!ReadActReportHeader(queued->text, header) || !IsActReportHeader(header, kind) ||
      !actreportwnd::HasNumberedReader(kind))
    return FALSE;
  // The subscription lives only during this call: what the report needs of it is copied.
  queued->nServiceIndex = pSymbol->m_nServiceIndex;
  queued->account = pSymbol->m_strExtra;
  queued->account2 = pSymbol->m_strAccount;
  // Message id plus key is the key of m_lastShown. HandleNumberedNotice and the reset branch of
  // OnMessage build it the same way; a different form here would let one record show twice.
  queued->subscription = pSymbol->m_strMsgID + pSymbol->m_strMsgKey;
  queued->nIndex = pSymbol->GetDynamicIndex(&queued->nResets);
  {
    // The guard's block ends before the message is posted, so the lock is not held during the
    // post.
    CSyncQueueLock guard(m_queueGuard);
    m_queue.push_back(std::move(queued));
  }
  // Posted after the push, so the handler finds the report. Three quick reports post three
  // messages; if the first drains all three, the other two find an empty queue and do nothing.
  PostMessage(kQueuedMsg, 0, 0);
  return TRUE;
}

int CActReportWnd::GetQueuedCount() {
  CSyncQueueSharedLock guard(m_queueGuard);
  return static_cast<int>(m_queue.size());
}

// ---- The UI thread's side ----

BOOL CActReportWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == kQueuedMsg) {
    *pResult = OnQueuedReports();
    return TRUE;
  }
  // Every notice of this message is consumed here. Kinds that no branch knows get result 0 and do
  // not reach CWnd.
  if (message == NXM_NOTIFY_MESSAGE) {
    auto* symbol = reinterpret_cast<CMsgSymbol*>(lParam);
    if (wParam == static_cast<WPARAM>(NXM_KIND_STATUS) && symbol) {
      OnChannelStatus(symbol->m_nValue);
      *pResult = 0;
      return TRUE;
    }
    // With the mark left at index 40, record 1 of the new list under an unchanged reset count
    // would pass for a repeat and be dropped.
    if ((wParam == static_cast<WPARAM>(NXM_KIND_RESET) ||
         wParam == static_cast<WPARAM>(NXM_KIND_REFRESH)) &&
        symbol) {
      // A new list numbers its records from 1 again.
      m_lastShown.erase(symbol->m_strMsgID + symbol->m_strMsgKey);
      *pResult = 0;
      return TRUE;
    }
    LRESULT result = 0;
    if (wParam == static_cast<WPARAM>(kNoticeNumbered))
      result = HandleNumberedNotice(symbol);
    else if (wParam == static_cast<WPARAM>(kNoticeFixed) && symbol)
      result = HandleFixedNotice(symbol);
    // The handlers' result decides on the sound: a repeat or a refused text returns 0 and stays
    // silent.
    if (result) PlayReportSound(m_dwNoticeSound, m_bNoticeSoundPlayed);
    *pResult = result;
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CActReportWnd::OnQueuedReports() {
  std::vector<std::unique_ptr<CQueued>> reports;
  {
    // The swap empties the queue in one short step. Parsing and delivery then run without the
    // lock, so the worker can go on queueing meanwhile.
    CSyncQueueLock guard(m_queueGuard);
    reports.swap(m_queue);
  }
  for (const auto& report : reports) {
    if (IsRepeat(report->subscription, report->nResets, report->nIndex)) continue;
    COrder order;
    if (!actreportwnd::ParseNumbered(
            report->text, MakeSource(report->nServiceIndex, report->account, report->account2),
            order, nullptr))
      continue;
    order.m_nServiceIndex = report->nServiceIndex;
    // The queue entry keeps no report kind, so the holding type comes from the market of the
    // parsed order. The notice handlers take it from the kind instead.
    Deliver(order, report->nServiceIndex, HoldingTypeOfMarket(order.m_nDealType), TRUE);
    // Asked for once per delivered report; the gap check in PlayReportSound reduces a burst to its
    // first sound.
    PlayReportSound(m_dwQueuedSound, m_bQueuedSoundPlayed);
  }
  return 0;
}

LRESULT CActReportWnd::HandleNumberedNotice(CMsgSymbol* pSymbol) {
  if (!pSymbol) return 0;
  const std::string text = pSymbol->GetInstData();
  ActReportFields header;
  int kind = 0;
  if (!ReadActReportHeader(text, header) || !IsActReportHeader(header, kind)) return 0;
  int resets = 0;
  const int index = pSymbol->GetDynamicIndex(&resets);
  if (IsRepeat(pSymbol->m_strMsgID + pSymbol->m_strMsgKey, resets, index)) return 0;
  COrder order;
  if (actreportwnd::ParseNumbered(
          text, MakeSource(pSymbol->m_nServiceIndex, pSymbol->m_strExtra, pSymbol->m_strAccount),
          order, nullptr)) {
    order.m_nServiceIndex = pSymbol->m_nServiceIndex;
    Deliver(order, pSymbol->m_nServiceIndex, actreportwnd::HoldingTypeOfNumbered(kind), TRUE);
  }
  return 1;
}

LRESULT CActReportWnd::HandleFixedNotice(CMsgSymbol* pSymbol) {
  if (!pSymbol) return 0;
  const std::string text = pSymbol->GetInstData();
  // Empty or over-long text is no fixed-width record and is refused with 0 before its kind is
  // read.
  if (text.empty() || text.size() > actreport::kFixedMaxLength) return 0;
  const int kind = GetFixedReportKind(text);
  if (kind < actreport::kFixedHK || kind > actreport::kFixedEmg) return 1;
  COrder order;
  if (ParseFixedReport(
          text, MakeSource(pSymbol->m_nServiceIndex, pSymbol->m_strExtra, pSymbol->m_strAccount),
          order)) {
    order.m_nServiceIndex = pSymbol->m_nServiceIndex;
    // This road does not hand the report to the trading model.
    Deliver(order, pSymbol->m_nServiceIndex, actreportwnd::HoldingTypeOfFixed(kind), FALSE);
  }
  return 1;
}

CActReportSource CActReportWnd::MakeSource(int nServiceIndex, const std::string& account,
                                           const std::string& account2) {
  CActReportSource source;
  source.serviceId = GetServiceIdAt(nServiceIndex);
  source.account = account;
  source.account2 = account2;
  // The settings taken at creation win for every service index; the lookup by service id is the
  // fallback.
  source.pSetting = m_pSetting ? m_pSetting : GetTradeSvcSetting(source.serviceId);
  return source;
}

void CActReportWnd::Deliver(COrder& order, int nServiceIndex, int nHoldingType, BOOL bModelNotice) {
  const bool deal = (order.m_nReportFlags & ACTREP_DEAL) != 0;
  // Set before the host is called, because the host keeps its own copy of the order: a report
  // delivered at second 1000 carries 1005.
  order.m_nNoticeTime = static_cast<int32_t>(std::time(nullptr) + kNoticeDelaySeconds);
  if (m_pHost && IsBalloonWanted()) m_pHost->ShowActBalloon(order);
  if (m_pHost) m_pHost->NotifyActReport(order);
  // The broker's connector brings no trade notices of its own, so the model hears of a fill
  // from its pushed report as it does of a cancellation; its trade windows then read it.
  if (bModelNotice)
    if (CDealMgr* model = DealMgr()) {
      // The charts mark the user's orders and fills from the model's store of the day.
      model->GetTradeCenter()->TakeReport(order);
      if (order.m_nReportFlags & (ACTREP_CANCEL | ACTREP_DEAL)) model->ActReportNotify(&order);
    }
  // Only a fill refreshes the holdings here; orders and cancellations without the deal flag skip
  // this.
  if (deal) SignalHoldings(nServiceIndex, nHoldingType);
  if (order.m_nReportFlags & (ACTREP_ORDER | ACTREP_DEAL)) ScheduleMarketRequery(order);
  RunMitFollowUp(order);
}

void CActReportWnd::ScheduleMarketRequery(const COrder& order) {
  // The market codes of a re-query are the holding types' numbers.
  const int market = HoldingTypeOfMarket(order.m_nDealType);
  // Also stops the -1 of a deal type that has no holding type.
  if (market < REQUERY_STOCK || market > REQUERY_HK) return;
  // The first market starts the timer and later ones join without restarting it, so a steady
  // stream of reports cannot push the re-query back. A stock report at 0 ms and a Hong Kong report
  // at 200 ms are both served at about 300 ms.
  if (std::find(m_marketsDue.begin(), m_marketsDue.end(), market) != m_marketsDue.end()) return;
  if (m_marketsDue.empty()) SetTimer(kReportRequeryTimer, kRequeryDelayMs, nullptr);
  m_marketsDue.push_back(market);
}

BOOL CActReportWnd::IsRepeat(const std::string& subscription, int nResets, int nIndex) {
  // An index of 0 or less names no record, so such a report can be neither noted nor recognised
  // later.
  if (nIndex <= 0) return FALSE;
  auto it = m_lastShown.find(subscription);
  if (it == m_lastShown.end()) {
    m_lastShown.emplace(subscription, std::make_pair(nResets, nIndex));
    return FALSE;
  }
  auto& [resets, index] = it->second;
  // With the mark at reset 2, index 5, the records (2, 5) and (2, 3) are repeats. (2, 6) and (3,
  // 1) are shown and move the mark, while (1, 9) is shown and leaves it.
  if (nResets == resets && nIndex <= index) {
    ++m_nRepeats;
    QoLog().Write(QOLOG_INFO, "CActReportWnd: report %d (reset %d) was shown already", nIndex,
                  nResets);
    return TRUE;
  }
  // A report of an older list that came late is shown; it leaves the mark where it is.
  if (nResets >= resets) it->second = {nResets, nIndex};
  return FALSE;
}

void CActReportWnd::OnChannelStatus(int nStatus) {
  // While a re-query is due, further reconnects change nothing, so the wait runs from the first
  // one.
  if (nStatus != NXM_STATUS_RECONNECTED || m_bRequeryDue) return;
  m_bRequeryDue = true;
  SetTimer(kRequeryTimer, kRequeryDelayMs, nullptr);
}

void CActReportWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kReportRequeryTimer) {
    // A window timer fires again until it is killed; killing it first makes it one-shot.
    KillTimer(kReportRequeryTimer);
    // The list is emptied before the posts, so the next report finds it empty and starts a new
    // wait.
    const std::vector<int> markets = std::exchange(m_marketsDue, {});
    // As another view's finished query is passed on: the views of that market re-query.
    CStockMgr2* pool = StockMgr();
    for (int market : markets) {
      ++m_nReportRequeries;
      if (pool && pool->GetSafeHwnd())
        pool->PostMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(GetSafeHwnd()), market);
    }
    return;
  }
  if (nIDEvent != kRequeryTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kRequeryTimer);
  // Cleared so that a later reconnect can start its own re-query.
  m_bRequeryDue = false;
  ++m_nRequeries;
  // The trading model's symbol pool hands it to every trade view (wParam and lParam 0: all).
  QoLog().Write(QOLOG_INFO, "CActReportWnd: the message channel is back; the trade views re-query");
  if (CStockMgr2* pool = StockMgr(); pool && pool->GetSafeHwnd())
    pool->PostMessage(QOT_REQUERY, 0, 0);
}

// Each route passes its own tick and flag, so a sound on one does not hold back a sound on the
// other.
void CActReportWnd::PlayReportSound(DWORD& dwLastTick, bool& bPlayed) {
  if (!IsSoundWanted()) return;
  const DWORD now = m_tickSource();
  // The absolute difference also covers the wrap of the tick counter: now is then far below the
  // last tick, the gap comes out huge and the sound plays.
  const DWORD gap = now >= dwLastTick ? now - dwLastTick : dwLastTick - now;
  // The flag is needed because the last tick starts at 0: without it, a first report at tick 800
  // would count as too close and stay silent.
  if (bPlayed && gap <= kSoundGapMs) return;
  dwLastTick = now;
  bPlayed = true;
  if (!PlaySound(kSoundId, AfxGetResourceHandle(),
                 SND_RESOURCE | SND_ASYNC | SND_PURGE | SND_NODEFAULT) &&
      !m_bSoundUnavailableLogged) {
    m_bSoundUnavailableLogged = true;
    QoLog().Write(QOLOG_INFO, "CActReportWnd: the report sound is not available here");
  }
}

int CActReportWnd::HoldingTypeOfMarket(int nDealType) {
  switch (nDealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return 1;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      return 2;
    case DEAL_HK:
      return 3;
    default:
      return -1;
  }
}

BOOL CActReportWnd::RunMitFollowUp(const COrder& order) {
  // The checks run from cheap to costly: market and flags first, then model, user account and task
  // host.
  if (order.m_nDealType != DEAL_FUTURE && order.m_nDealType != DEAL_OPTION) return FALSE;
  if (!(order.m_nReportFlags & (ACTREP_ORDER | ACTREP_DEAL)) ||
      (order.m_nReportFlags & actreportwnd::kMitSkipFlag))
    return FALSE;
  CDealMgr* model = DealMgr();
  if (!model) return FALSE;
  CUidMgr* uids = GetUidMgrArray().FindTradeService(model->GetActServiceTSID());
  if (!uids || !uids->FindAccount(uids->GetCurrentUid(), order.m_strAccountID)) return FALSE;
  IMITHost2* host = model->GetMITTaskMgr();
  if (!host) return FALSE;
  if (!host->ServesAccount(order.m_strAccountID)) return FALSE;
  // The result is TRUE even when no task belongs to this order; it tells that the account is
  // served, not that a task ran.
  if (host->HasTaskOfOrder(order.m_strOrderNo)) {
    TradeDefaultSetting setting{};
    model->GetTradeDefault(&setting);
    host->RunTask(order.m_strAccountID, std::string(), 1, setting.nQueryOIWord);
  }
  return TRUE;
}

std::string CActReportWnd::BuildNoticeKey(const COrder* pOrder) {
  // The leading :: is needed, as the member of the same name hides the free function. A null order
  // falls back to service index 0 and is not dereferenced.
  return ::BuildNoticeKey(pOrder, GetServiceIdAt(pOrder ? pOrder->m_nServiceIndex : 0));
}

// ---- The services around the window ----

std::string CActReportWnd::GetServiceIdAt(int nIndex) {
  CMgrNX2* trade = GetMgrNX();
  return trade ? trade->GetTradeServiceId(nIndex) : std::string();
}

void CActReportWnd::SignalHoldings(int nServiceIndex, int nHoldingType) {
  if (CMgrNX2* trade = GetMgrNX()) trade->SignalTradeServiceAt(nServiceIndex, nHoldingType);
}

BOOL CActReportWnd::IsBalloonWanted() {
  CLoginInfo* login = GetLoginInfo();
  return login && login->GetLoginInfoInt21() == 1;
}

BOOL CActReportWnd::IsSoundWanted() {
  CLoginInfo* login = GetLoginInfo();
  return IsTradeLoginEdition() && login && login->GetLoginInfoInt22() != 0;
}
