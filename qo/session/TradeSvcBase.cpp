/*
 * Holds what a trading service has in common: its id, display name, trading date and one counted
 * reference to its trade object. Make creates the service and names it; InitTSObject or
 * AttachTSObject then supplies the object, and the name can be read from its configuration only
 * after that. The trade data methods here are defaults that report 0 for derived classes to
 * replace.
 */
#include "qo/session/TradeSvcBase.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppLog.h"
#include "qoUtil/RequestTracker.h"
#include "win/Sync.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTradeSvcBase, CObject)

namespace tradesvcbase {
constexpr int kObjectWaitSeconds = 30;
// The class the trading screens give the service's trade data.
constexpr const char* kServiceClass = "CTradeSvcQoc2";
}  // namespace tradesvcbase

CTradeSvcBase::CTradeSvcBase()
    : m_hHoldingsEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      m_hDatesEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}

CTradeSvcBase::~CTradeSvcBase() {
  if (m_pTSObject) m_pTSObject->Release();
  CloseHandle(m_hHoldingsEvent);
  CloseHandle(m_hDatesEvent);
}

std::unique_ptr<CTradeSvcBase> CTradeSvcBase::Make(const std::string& id, const std::string& name) {
  std::unique_ptr<CTradeSvcBase> service;
  CRuntimeClass* made = CRuntimeClass::FromName(tradesvcbase::kServiceClass);
  // The class is found by name at run time, so the cast is made only after its descent is checked.
  // If it is not registered, or no object comes back, the plain base class is used.
  if (made && made->IsDerivedFrom(RUNTIME_CLASS(CTradeSvcBase))) {
    service.reset(static_cast<CTradeSvcBase*>(made->CreateObject()));
  }
  if (!service) service = std::make_unique<CTradeSvcBase>();
  service->InitService(id, name);
  return service;
}

void CTradeSvcBase::InitService(const std::string& id, const std::string& name) {
  SetId(id);
  m_strName = name;
}

void CTradeSvcBase::UpdateServiceName(const std::string& name) {
  if (!name.empty()) m_strName = name;
}

void CTradeSvcBase::UpdateServiceName() {
  if (!m_pTSObject) return;
  ITSConfig* config = nullptr;
  if (FAILED(m_pTSObject->GetConfig(&config)) || !config) return;
  NXP_CONFIG_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nKind = NXP_CONFIG_DISPLAY_NAME;
  if (SUCCEEDED(config->GetConfigItem(&info, sizeof info))) {
    // The length is bounded by the array, so a text that fills it without a terminating zero is
    // not read past its end.
    const std::string text(info.szText, strnlen(info.szText, sizeof info.szText));
    if (!text.empty()) m_strName = text;
  }
  config->Release();
}

int CTradeSvcBase::InitTSObject(CRequestTracker& tracker) {
  if (m_pTSObject) return 1;
  // Clears a result left from an earlier request, so that it cannot be taken for this answer.
  tracker.SetResult(nullptr);
  if (!NXPGetTSObject(GetId().c_str(), &m_pTSObject, tracker.GetNotifyParam())) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::InitTSObject() NXPGetTSObject fails.\n");
    return 0;
  }
  // The object may be delivered at once; otherwise the call blocks for up to 30 seconds until the
  // tracker is notified.
  if (m_pTSObject) return 1;
  int waitResult = 0;
  if (!tracker.Wait(nullptr, tradesvcbase::kObjectWaitSeconds, &waitResult)) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::InitTSObject() RequestTracker.Wait fails.\n");
    return 0;
  }
  if (waitResult != 0) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::InitTSObject() RequestTracker.Wait return %d\n",
                  waitResult);
    return 0;
  }
  auto* object = static_cast<ITSObject*>(tracker.GetResult());
  if (!object) {
    QoLog().Write(QOLOG_ERROR,
                  "CTradeSvcQoc2::InitTSObject() RequestTracker.Wait result is empty.\n");
    return 0;
  }
  // The tracker's pointer is only borrowed; this reference is the one the destructor releases.
  object->AddRef();
  m_pTSObject = object;
  return 1;
}

void CTradeSvcBase::AttachTSObject(ITSObject* object) {
  // The new reference is taken before the old one is dropped, so attaching the object already held
  // cannot destroy it. Null just detaches.
  if (object) object->AddRef();
  if (m_pTSObject) m_pTSObject->Release();
  m_pTSObject = object;
}

void CTradeSvcBase::TakeTradingDate(ITSResultLogin* pLogin) {
  if (!pLogin) return;
  const char* date = pLogin->GetTradeDate();
  // A login without a date clears the stored one, while a null login above leaves it unchanged.
  m_strTradingDate = win::Trim(date ? date : "");
}

int CTradeSvcBase::ProcTradeData(CMgrNX2*, int nIndex, int start) {
  QoLog().Write(QOLOG_INFO, "CTradeSvcBase::ProcTradeData(%d, %d) trade data not available", nIndex,
                start);
  return 0;
}

int CTradeSvcBase::HandleLoginTDates(ITSResultLogin*) { return 0; }

int CTradeSvcBase::RequestHoldingUpdate(int) { return 0; }
