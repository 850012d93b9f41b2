// The asynchronous query cycle of the title views: requests through the trading proxy, the
// time-out, results and failures, requeries and trade notices, the page's result cache.

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleBase.h"

#include <atomic>
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoUtil/QoLogMgr.h"
#include "win/MessageBox.h"
#include "win/Module.h"

namespace {

constexpr const char* kLogSource = "CViewTitleBase";
constexpr const char* kCheckRequest = "CHECK_REQUSET";
constexpr const char* kCheckResult = "CHECK_RESULT";
constexpr const char* kCancelRequest = "CANCEL_REQUEST";

std::string NoticeField(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

// The status notices that ask for a requery.
constexpr int kStatusRequery = 300;
constexpr int kStatusRequeryFlagged = 100;

}  // namespace

bool SendRequestAsync(CViewTitleBase* pView, ITSRequest* pRequest) {
  if (!pView || !pView->m_hWnd || !pRequest) return false;
  int id1 = 0;
  int id2 = 0;
  pRequest->GetRequestIds(&id1, &id2);
  static std::atomic<UINT_PTR> s_nextSerial{1};
  auto context = std::make_unique<VIEW_QUERY_CONTEXT>(
      VIEW_QUERY_CONTEXT{pView, id1, id2, s_nextSerial.fetch_add(1)});
  NXP_NOTIFYPARAM notify{pView->m_hWnd, NXP_REQUEST_DONE_MESSAGE,
                         static_cast<LPARAM>(context->nSerial), nullptr};
  // Kept before the call: the completion may be posted at once.
  VIEW_QUERY_CONTEXT* kept = context.get();
  pView->m_contexts[{id1, id2}] = std::move(context);
  if (pRequest->Call(&notify) < 0) {
    auto it = pView->m_contexts.find({id1, id2});
    if (it != pView->m_contexts.end() && it->second.get() == kept) pView->m_contexts.erase(it);
    return false;
  }
  return true;
}

BOOL CViewTitleBase::RunQueryCommand() {
  if (m_btnQuery.m_hWnd && !m_btnQuery.IsWindowEnabled()) {
    m_bRequeryPending = true;
    return FALSE;
  }
  if (!OnAccountSelected(m_comboAccount.m_hWnd ? m_comboAccount.GetCurSel() : -1, TRUE))
    return FALSE;
  return StartQuery();
}

BOOL CViewTitleBase::StartQuery() {
  if (m_nUserQuery) CQoLogMgr::WriteProcStart(kQueryProc);
  SetQueryUiState(FALSE);
  ClearPendingRequests();
  if (MakeRequest()) {
    SetTimer(kQueryTimer, m_nQueryTimeoutMs, nullptr);
    return TRUE;
  }
  SetQueryUiState(TRUE);
  if (m_nUserQuery) {
    CQoLogMgr::WriteLog(kLogSource, kCheckRequest, "Make Request Fail");
    CQoLogMgr::WriteProcEnd(kQueryProc);
  }
  return FALSE;
}

void CViewTitleBase::CancelQuery() {
  for (auto& [ids, request] : m_pending)
    if (request) request->Cancel();
  ClearPendingRequests();
  if (m_nUserQuery) {
    CQoLogMgr::WriteLog(kLogSource, kCancelRequest, "User Cancel Request");
    CQoLogMgr::WriteProcEnd(kQueryProc);
  }
}

void CViewTitleBase::StopQuery() {
  CancelQuery();
  m_nUserQuery = 0;
  if (m_hWnd) KillTimer(kQueryTimer);
  SetQueryUiState(TRUE);
}

void CViewTitleBase::AddPendingRequest(ITSRequest* pRequest) {
  if (!pRequest) return;
  RemovePendingRequest(pRequest);
  int id1 = 0;
  int id2 = 0;
  pRequest->GetRequestIds(&id1, &id2);
  pRequest->AddRef();
  m_pending[{id1, id2}] = pRequest;
}

void CViewTitleBase::RemovePendingRequest(ITSRequest* pRequest) {
  if (!pRequest) return;
  int id1 = 0;
  int id2 = 0;
  pRequest->GetRequestIds(&id1, &id2);
  auto it = m_pending.find({id1, id2});
  if (it == m_pending.end()) return;
  // Its completion, should it still come, finds no context and is dropped.
  m_contexts.erase(it->first);
  if (it->second) it->second->Release();
  m_pending.erase(it);
}

void CViewTitleBase::ClearPendingRequests() {
  for (auto& [ids, request] : m_pending) {
    m_contexts.erase(ids);
    if (request) request->Release();
  }
  m_pending.clear();
}

BOOL CViewTitleBase::IsRequestPending(int nId1, int nId2) const {
  auto it = m_pending.find({nId1, nId2});
  return it != m_pending.end() && it->second;
}

BOOL CViewTitleBase::HandleResult(ITSResult* pResult) {
  const BOOL handled = OnRequestResult(pResult);
  AfterResult();
  return handled;
}

BOOL CViewTitleBase::PostRequery() {
  PostMessage(QOT_REQUERY, 0, 0);
  return 1;
}

BOOL CViewTitleBase::PostRequeryIf(int nFlag) {
  if (!nFlag) return 0;
  PostMessage(QOT_REQUERY, 0, 0);
  return 1;
}

BOOL CViewTitleBase::PostRequeryForRecord(const TRADE_NOTIFY_RECORD* pRecord) {
  if (!pRecord) return 0;
  PostMessage(QOT_REQUERY, 0, 0);
  return 1;
}

BOOL CViewTitleBase::PostToStockMgr(CWnd* pWnd, int nFamily) {
  CStockMgr2* pool = StockMgr();
  if (pool && pool->m_hWnd)
    pool->PostMessage(QOT_REQUERY, reinterpret_cast<WPARAM>(pWnd ? pWnd->m_hWnd : nullptr),
                      static_cast<LPARAM>(nFamily));
  return 1;
}

void CViewTitleBase::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kQueryTimer) {
    // No answer in time: the query ends without a word to the user.
    StopQuery();
    return;
  }
  CViewBase::OnTimer(nIDEvent);
}

void CViewTitleBase::OnShowWindow(BOOL bShow, UINT nStatus) {
  // Hidden by its page (not by a parent being minimised or covered): the query goes.
  if (!bShow && nStatus == 0) StopQuery();
  CViewBase::OnShowWindow(bShow, nStatus);
}

LRESULT CViewTitleBase::OnRequestDone(WPARAM, LPARAM lParam) {
  const auto serial = static_cast<UINT_PTR>(lParam);
  for (auto it = m_contexts.begin(); it != m_contexts.end(); ++it) {
    const VIEW_QUERY_CONTEXT* context = it->second.get();
    if (serial == 0 || context->nSerial != serial) continue;
    const int id1 = context->nId1;
    const int id2 = context->nId2;
    const bool mine = context->pView == this;
    m_contexts.erase(it);
    if (mine && IsRequestPending(id1, id2)) {
      KillTimer(kQueryTimer);
      PostMessage(QOM_QUERY_RESULT, static_cast<WPARAM>(id1), static_cast<LPARAM>(id2));
    }
    return 0;
  }
  // Not a context of this view's requests (or one whose request went): nothing to read.
  return 0;
}

void CViewTitleBase::ShowQueryMessage(const std::string& text, UINT nFlags) {
  CWnd* top = GetTopLevelParent();
  if (top && top->m_hWnd && top->IsWindowEnabled()) ShowMessageBox(this, text.c_str(), nFlags);
}

LRESULT CViewTitleBase::OnQueryResult(WPARAM wParam, LPARAM lParam) {
  const std::pair<int, int> ids{static_cast<int>(wParam), static_cast<int>(lParam)};
  int code = 0;
  ITSRequest* request = nullptr;
  auto it = m_pending.find(ids);
  if (it != m_pending.end() && it->second) {
    request = it->second;
    request->AddRef();  // the handlers below may clear the pending requests
    ITSResult* result = nullptr;
    if (FAILED(request->GetResult(&result))) result = nullptr;
    if (!result) {
      const std::string text = win::LoadStringText(IDS_VIEW_NO_RESULT);
      ShowQueryMessage(text, MB_ICONERROR);
      CQoLogMgr::WriteLog(kLogSource, kCheckResult, text.c_str());
    } else {
      code = result->GetResultCode();
      if (code != 0) {
        const std::string codeText = result->GetErrorCode() ? result->GetErrorCode() : "";
        const std::string codeMsg = result->GetDescription() ? result->GetDescription() : "";
        std::string text;
        CDealMgr* model = DealMgr();
        if ((!codeText.empty() && model->XferErrorCode(codeText, text)) ||
            model->XferErrorCode(code, text)) {
          ShowQueryMessage(text, MB_ICONERROR);
        } else {
          text = win::LoadStringText(IDS_VIEW_RESULT_CODE) + ":" + codeText + "\n" +
                 win::LoadStringText(IDS_VIEW_RESULT_MSG) + ":" + codeMsg;
          ShowQueryMessage(text, 0);
        }
        const std::string line = "Code:" + codeText + " CodeMsg:" + codeMsg;
        CQoLogMgr::WriteLog(kLogSource, kCheckResult, line.c_str());
        OnResultError();
      } else {
        HandleResult(result);
        CacheResult(result);
      }
      result->Release();
    }
  }
  OnResultCode(code);
  if (m_nUserQuery) CQoLogMgr::WriteProcEnd(kQueryProc);
  m_nUserQuery = 0;
  auto left = m_pending.find(ids);
  if (left != m_pending.end()) {
    m_contexts.erase(ids);
    if (left->second) left->second->Release();
    m_pending.erase(left);
  }
  if (request) request->Release();
  SetQueryUiState(TRUE);
  if (m_bRequeryPending) {
    m_bRequeryPending = false;
    if (m_bAutoQuery)
      PostMessage(QOT_REQUERY, 0, 0);
    else
      OnRequeryDeferred();
  }
  return 1;
}

int CViewTitleBase::OnTradeNotify(int nType, const TRADE_NOTIFY_RECORD* pRecord, int nMarketMask) {
  if (!IsVisibleViewOfPage()) return 0;
  bool requery = pRecord == nullptr;
  if (pRecord) {
    if (m_comboAccount.m_hWnd && m_comboAccount.GetCount() == 0) return 0;
    if (NoticeField(pRecord->szServiceID, sizeof pRecord->szServiceID) !=
        DealMgr()->GetActServiceTSID())
      return 0;
    const std::string account = NoticeField(pRecord->szAccount, sizeof pRecord->szAccount);
    const bool shown = IsAccountShown(account, pRecord->nAccType) != FALSE;
    switch (nType) {
      case TRADE_NOTICE_STATUS:
        requery = pRecord->status.nStatus == kStatusRequery ||
                  (pRecord->status.nStatus == kStatusRequeryFlagged && pRecord->status.nFlag);
        break;
      case TRADE_NOTICE_MARKET: {
        if (account.empty()) {
          requery = true;
        } else if (shown) {
          const std::string digits = NoticeField(pRecord->market.szMarket, 2);
          const int market = std::atoi(digits.c_str());
          const CTradeSvcSetting* setting = GetTradeSvcSetting(DealMgr()->GetActServiceTSID());
          requery = setting && (setting->GetReportFlags(pRecord->nAccType, market) & nMarketMask);
        }
        break;
      }
      case TRADE_NOTICE_ORDERS:
      case TRADE_NOTICE_MATCHES:
        requery = shown;
        break;
      case TRADE_NOTICE_ORDER:
      case TRADE_NOTICE_ORDER_LIST:
        requery = nMarketMask != 0 && shown;
        break;
      case TRADE_NOTICE_STATE:
        requery = pRecord->state.nState == 1 || pRecord->state.nState == 3;
        break;
      default:
        requery = false;
        break;
    }
  }
  if (!requery) return 0;
  if (nType == TRADE_NOTICE_ORDER_LIST)
    PostRequeryIf(pRecord != nullptr);
  else if (nType == TRADE_NOTICE_ORDER)
    PostRequeryForRecord(pRecord);
  else
    PostRequery();
  return 0;
}

// ---- The page's result cache ----

IResultCacheHost* CViewTitleBase::FindResultCacheHost() {
  CWnd* first = GetOwnerOrParentWnd(this);
  if (auto* host = dynamic_cast<IQotViewHost*>(first)) return host;
  CWnd* second = GetOwnerOrParentWnd(first);
  if (auto* host = dynamic_cast<IQotViewHost*>(second)) return host;
  CWnd* third = GetOwnerOrParentWnd(second);
  if (auto* book = dynamic_cast<ITradeBookHost*>(third)) return book;
  return nullptr;
}

std::vector<CResultCache*> CViewTitleBase::FindCachedResults(const std::string& key) {
  std::vector<CResultCache*> found;
  if (IResultCacheHost* host = FindResultCacheHost()) host->FindResultCaches(found, key);
  return found;
}

CResultCache* CViewTitleBase::GetCachedResult(const std::string& key, BOOL bReadOnly) {
  IResultCacheHost* host = FindResultCacheHost();
  if (!host) return nullptr;
  std::vector<CResultCache*> found;
  host->FindResultCaches(found, key);
  if (bReadOnly) return found.size() == 1 ? found.front() : nullptr;
  CResultCache* cache = found.empty() ? nullptr : found.front();
  if (!cache) {
    auto made = std::make_unique<CResultCache>();
    made->Init(key, 0, 0);
    cache = host->AddResultCache(std::move(made));
  }
  if (cache) cache->Reset();
  return cache;
}

void CViewTitleBase::KeepAnswer(CResultCache* pEntry, ITSResult* pResult) {
  if (!pEntry || !pResult) return;
  pResult->GetResultType(&pEntry->nId1, &pEntry->nId2);
  pEntry->strResult = pResult->GetAnswer() ? pResult->GetAnswer() : "";
}

ITSResult* CViewTitleBase::RemakeAnswer(const CResultCache& entry) {
  ITSResult* result = nullptr;
  if (!NXPCreateResult(entry.nId1, entry.nId2, entry.strResult.c_str(), &result)) return nullptr;
  return result;
}

CResultCache* CViewTitleBase::GetCachedResultById(const std::string& key, int nId1, int nId2,
                                                  BOOL bReadOnly) {
  IResultCacheHost* host = FindResultCacheHost();
  if (!host) return nullptr;
  CResultCache* cache = host->FindResultCacheById(key, nId1, nId2);
  if (bReadOnly) return cache;
  if (!cache) {
    auto made = std::make_unique<CResultCache>();
    made->Init(key, nId1, nId2);
    cache = host->AddResultCache(std::move(made));
  }
  if (cache) cache->Reset();
  return cache;
}
