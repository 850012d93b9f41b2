#pragma once
// What the view tests share: a trade-bar tab view stand-in that hosts the views (its current
// tab, page mode and tab, result cache and the mark of a page opened by an external command), a
// request of the trading proxy whose completion and result the test decides, and a stock query
// view built on the title view as the query views are.

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/report/QotViewHost.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTitleBase.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"

// The symbol pool over the quote engine on the simulated market, as the views that pool their
// rows' symbols run. Start under ASSERT_NO_FATAL_FAILURE; Stop after the views are gone.
class CViewSimPool {
 public:
  void Start() {
    m_base = PrepareSimMarket();
    ASSERT_TRUE(m_engine.CreateTop(0, 0, 10, 10));
    ASSERT_TRUE(StockMgr()->Create(nullptr, 1));
    ASSERT_TRUE(StockMgr()->Init("app", "", "", 1, nullptr));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(m_base, m_engine.GetSafeHwnd()));
  }
  void Stop() {
    StockMgr()->Fini();
    qoStockFini();
    StopSimEngine();
    m_engine.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
  }

 private:
  std::filesystem::path m_base;
  CRecordingWnd m_engine{"engine"};
};

// A window that hosts trading views as the trade-bar tab view does.
class CTestQotHost : public CRecordingWnd, public IQotViewHost {
 public:
  CTestQotHost() : CRecordingWnd("host") {}

  HWND m_hCurrent = nullptr;
  BOOL m_bOpenedByCommand = FALSE;
  int m_nPageMode = 0;
  int m_nTab = 0;
  std::vector<int> m_selectedTabs;
  void* m_pRow = nullptr;
  CResultCacheList m_caches;

  HWND GetCurrentTabHwnd() override { return m_hCurrent; }
  BOOL IsOpenedByCommand() override { return m_bOpenedByCommand; }
  int GetPageMode() override { return m_nPageMode; }
  int GetCurrentTab() override { return m_nTab; }
  BOOL SelectTab(int nTab) override {
    m_selectedTabs.push_back(nTab);
    m_nTab = nTab;
    return TRUE;
  }
  void SetSelectedRow(void* pRow) override { m_pRow = pRow; }
  CResultCache* AddResultCache(std::unique_ptr<CResultCache> pCache) override {
    return m_caches.Add(std::move(pCache));
  }
  CResultCache* FindResultCacheById(const std::string& key, int nId1, int nId2) override {
    return m_caches.FindById(key, nId1, nId2);
  }
  void FindResultCaches(std::vector<CResultCache*>& out, const std::string& key) override {
    m_caches.Find(out, key);
  }
};

// An answer of the proxy: the result code, the broker's code and words.
class CFakeResult : public ITSResult {
 public:
  CFakeResult(int code, std::string errCode, std::string desc)
      : m_code(code), m_err(std::move(errCode)), m_desc(std::move(desc)) {}
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int GetResultCode() override { return m_code; }
  LPCSTR GetErrorCode() override { return m_err.c_str(); }
  LPCSTR GetDescription() override { return m_desc.c_str(); }
  LPCSTR GetAnswer() override { return ""; }
  HRESULT GetTypedResult(int, ITSUnknown** result) override {
    if (result) *result = nullptr;
    return E_FAIL;
  }

 private:
  std::atomic<ULONG> m_refs{1};
  int m_code;
  std::string m_err, m_desc;
};

// A request whose completion the test posts (Complete), with the result it is given (none:
// GetResult fails). Call keeps the notification; Cancel is counted and drops the completion.
class CFakeRequest : public ITSRequest {
 public:
  CFakeRequest(int id1, int id2) : m_id1(id1), m_id2(id2) {}

  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  int AddAccInfo(const NXP_ACCOUNT_INFO*) override { return 1; }
  int Call(const NXP_NOTIFYPARAM* notify) override {
    if (m_refuse || !notify) return -1;
    m_notify = *notify;
    m_called = true;
    return 0;
  }
  int CallNoWait() override { return -1; }
  BOOL IsBusy() override { return m_called && !m_done; }
  void Cancel() override { ++m_cancels; }
  HRESULT GetResult(ITSResult** result) override {
    if (!result) return E_POINTER;
    *result = m_result;
    if (!m_result) return E_FAIL;
    m_result->AddRef();
    return S_OK;
  }
  void GetRequestIds(int* first, int* second) override {
    if (first) *first = m_id1;
    if (second) *second = m_id2;
  }

  // The answer is there: the completion goes to the notification window (also after a Cancel,
  // as an answer racing a cancellation would).
  void Complete(ITSResult* result) {
    m_result = result;
    m_done = true;
    PostMessage(m_notify.hWnd, m_notify.nMsg, reinterpret_cast<WPARAM>(this), m_notify.lParam);
  }
  ~CFakeRequest() override {
    if (m_result) m_result->Release();
  }

  bool m_refuse = false;
  bool m_called = false;
  bool m_done = false;
  int m_cancels = 0;
  NXP_NOTIFYPARAM m_notify{};

 private:
  std::atomic<ULONG> m_refs{1};
  int m_id1, m_id2;
  ITSResult* m_result = nullptr;  // one reference held
};

// ---- A title view as the query views are built on the base ----

// A stock query view: it accepts stock accounts (kinds 0, 1, 4), makes its title controls with
// a query button, turns the button and 1379 into its query command, passes trade notices to the
// base, and counts what the cycle hands it. How it makes its request is the test's.
class CTestTitleView : public CViewTitleBase {
 public:
  static constexpr UINT kQueryId = 743;

  CTestTitleView() : CViewTitleBase(400) { m_strTitle = "Orders"; }

  BOOL allowNoAccount = FALSE;
  BOOL syncView = FALSE;
  BOOL restore = TRUE;
  int marketMask = 1;
  std::function<BOOL(CTestTitleView&)> makeRequest;
  std::function<BOOL(ITSResult*)> onResult;
  int requests = 0, results = 0, afterResults = 0, errors = 0, clears = 0, deferred = 0;
  int otherViewNotices = 0;
  std::vector<int> codes;
  int maxPending = 0;

  void SetAutoQueryFlag(bool on) { m_bAutoQuery = on; }

  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* a) override {
    return a && (a->nAccType == 0 || a->nAccType == 1 || a->nAccType == 4);
  }
  BOOL AllowNoAccount() override { return allowNoAccount; }
  BOOL CanRestoreViewAccount() override { return restore; }
  BOOL IsAccountSyncView() override { return syncView; }
  void SetQueryUiState(BOOL bEnable) override {
    if (m_btnQuery.m_hWnd) m_btnQuery.EnableWindow(bEnable);
  }
  BOOL MakeRequest() override {
    ++requests;
    const BOOL made = makeRequest ? makeRequest(*this) : FALSE;
    maxPending = std::max(maxPending, GetPendingCount());
    return made;
  }
  BOOL OnRequestResult(ITSResult* pResult) override {
    ++results;
    return onResult ? onResult(pResult) : TRUE;
  }
  BOOL AfterResult() override {
    ++afterResults;
    return TRUE;
  }
  void OnResultError() override { ++errors; }
  void OnResultCode(int nCode) override { codes.push_back(nCode); }
  void ClearView() override { ++clears; }
  void OnRequeryDeferred() override { ++deferred; }
  // Which requery hook each order notice reached.
  std::vector<std::string> hooks;
  BOOL PostRequeryIf(int nFlag) override {
    hooks.push_back("if");
    return CViewTitleBase::PostRequeryIf(nFlag);
  }
  BOOL PostRequeryForRecord(const TRADE_NOTIFY_RECORD* pRecord) override {
    hooks.push_back("record");
    return CViewTitleBase::PostRequeryForRecord(pRecord);
  }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
    if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
    const DWORD parts =
        VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_DATES | VIEW_TITLE_QUERY;
    return CreateTitleControls(parts, kQueryId) ? 0 : -1;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kQueryId && HIWORD(wParam) == BN_CLICKED) {
      SetQueryLog(1);
      RunQueryCommand();
      return TRUE;
    }
    return CViewTitleBase::OnCommand(wParam, lParam);
  }
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOT_REQUERY) {
      if (wParam && lParam) {
        ++otherViewNotices;
      } else {
        SetQueryLog(0);
        RunQueryCommand();
      }
      *pResult = 0;
      return TRUE;
    }
    if (message == NXP_TRADE_NOTIFY_MESSAGE) {
      *pResult = OnTradeNotify(static_cast<int>(wParam),
                               reinterpret_cast<const TRADE_NOTIFY_RECORD*>(lParam), marketMask);
      return TRUE;
    }
    return CViewTitleBase::OnMessage(message, wParam, lParam, pResult);
  }
};

// An account record of the trading service.
inline NXP_ACCOUNT_RECORD TestAccount(int kind, const char* id) {
  NXP_ACCOUNT_RECORD a{};
  a.nAccType = kind;
  std::strncpy(a.szAccount, id, sizeof a.szAccount - 1);
  std::strncpy(a.szUID, "A987654321", sizeof a.szUID - 1);
  return a;
}
