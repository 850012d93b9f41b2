#pragma once
// The quick report pane as its query sources see it: the account it selects, a service object
// of the test's, the two request slots and what the sources asked of it.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/quicktrade/QuickQuerySource.h"
#include "support/UiTest.h"
#include "win/HResult.h"

class CQuickQueryPaneDouble : public CRecordingWnd, public IQuickQueryPane {
 public:
  CQuickQueryPaneDouble() : CRecordingWnd("quickreport") {}
  ~CQuickQueryPaneDouble() override { ReleaseSlots(); }
  // A request holds its service object: a proxy that ends keeps its connector while one is left.
  void ReleaseSlots() {
    for (ITSRequest*& r : slots) {
      if (r) r->Release();
      r = nullptr;
    }
  }
  NXP_ACCOUNT_RECORD account{};
  bool hasAccount = true;
  ITSObject* service = nullptr;  // not owned
  // Fills the account block of a named account; by default its id alone.
  std::function<BOOL(ITSObject*, NXP_ACCOUNT_INFO*, const std::string&, int)> buildAccount =
      [](ITSObject*, NXP_ACCOUNT_INFO* info, const std::string& name, int) {
        std::strncpy(info->szAccount, name.c_str(), sizeof info->szAccount - 1);
        return TRUE;
      };
  ITSRequest* slots[2] = {};
  std::vector<LPARAM> sent;
  std::vector<int> requeries;
  std::vector<std::string> namedAccounts;
  bool openOnly = false;

  BOOL GetQueryAccount(NXP_ACCOUNT_RECORD* p) override {
    *p = account;
    return hasAccount;
  }
  ITSObject* GetServiceObject(const std::string&) override {
    if (service) service->AddRef();
    return service;
  }
  BOOL BuildAccountInfo(ITSObject* object, NXP_ACCOUNT_INFO* info) override {
    return buildAccount(object, info, account.szAccount, account.nAccType);
  }
  BOOL BuildNamedAccountInfo(ITSObject* object, NXP_ACCOUNT_INFO* info, const std::string& name,
                             int kind) override {
    namedAccounts.push_back(name);
    return buildAccount(object, info, name, kind);
  }
  ITSRequest** GetRequestSlot(int n) override { return &slots[n]; }
  BOOL SendRequest(ITSRequest* request, LPARAM lParam) override {
    sent.push_back(lParam);
    NXP_NOTIFYPARAM notify{GetSafeHwnd(), NXP_REQUEST_DONE_MESSAGE, lParam, nullptr};
    return request->Call(&notify) >= 0;
  }
  BOOL CheckAnswer(ITSRequest* request, ITSResult** out) override {
    if (FAILED(request->GetResult(out)) || !*out) return FALSE;
    if ((*out)->GetResultCode() == 0) return TRUE;
    (*out)->Release();
    *out = nullptr;
    return FALSE;
  }
  void PostRequery(int market) override { requeries.push_back(market); }
  void FillOrderTSID(COrder* o) override {
    if (o->m_strServiceID.empty()) o->m_strServiceID = "TS1";
  }
  void FillOrderMarket(COrder*) override {}
  void FillOrderAccount(COrder* o) override { o->m_strAccountText = o->m_strAccountID; }
  BOOL IsOpenOrdersOnly() override { return openOnly; }
  CWnd* GetPaneWnd() override { return this; }
  // Waits for the request of a slot to end.
  bool WaitFor(int slot) {
    ITSRequest* r = slots[slot];
    return r && PumpUntil([r] { return !r->IsBusy(); });
  }
};
