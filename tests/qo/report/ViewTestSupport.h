#pragma once
// What the view tests share: a trade-bar tab view stand-in that hosts the views (its current
// tab, page mode and tab, result cache and the mark of a page opened by an external command),
// and a request of the trading proxy whose completion and result the test decides.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/report/QotViewHost.h"
#include "support/UiTest.h"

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
