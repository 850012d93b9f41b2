/*
 * Obtains a trading service's connection object from the proxy, directly or through the request
 * tracker when the answer comes later, and holds one reference to it until destruction. Once held,
 * the object is kept and further calls return at once.
 */
#include "qo/session/TradeSvcQoc2.h"

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppLog.h"
#include "qoUtil/RequestTracker.h"
#include "win/Sync.h"
#include "win/TextUtil.h"

namespace {
constexpr int kObjectWaitSeconds = 30;
}

// Both events are auto-reset and start unsignalled, so one signal releases one waiter.
CTradeSvcQoc2::CTradeSvcQoc2(const std::string& id, const std::string& name)
    : m_hHoldingsEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      m_hDatesEvent(CreateEvent(nullptr, FALSE, FALSE, nullptr)),
      m_strId(id),
      m_strName(name) {}

CTradeSvcQoc2::~CTradeSvcQoc2() {
  if (m_pTSObject) m_pTSObject->Release();
  CloseHandle(m_hHoldingsEvent);
  CloseHandle(m_hDatesEvent);
}

int CTradeSvcQoc2::InitTSObject(CRequestTracker& tracker) {
  if (m_pTSObject) return 1;
  // Clears what an earlier request left in the tracker, so that an old object cannot pass for this
  // answer.
  tracker.SetResult(nullptr);
  if (!NXPGetTSObject(m_strId.c_str(), &m_pTSObject, tracker.GetNotifyParam())) {
    QoLog().Write(QOLOG_ERROR, "CTradeSvcQoc2::InitTSObject() NXPGetTSObject fails.\n");
    return 0;
  }
  if (m_pTSObject) return 1;
  int waitResult = 0;
  if (!tracker.Wait(nullptr, kObjectWaitSeconds, &waitResult)) {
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
  // The service takes its own reference before it stores the pointer; the destructor gives it
  // back.
  object->AddRef();
  m_pTSObject = object;
  return 1;
}

void CTradeSvcQoc2::TakeTradingDate(ITSResultLogin* pLogin) {
  if (!pLogin) return;
  const char* date = pLogin->GetTradeDate();
  m_strTradingDate = win::Trim(date ? date : "");
}
