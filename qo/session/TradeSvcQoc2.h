#pragma once
// One trading service of the trading proxy: its id, display name and current trade UID, and the
// service's connection object (ITSObject) once obtained from the proxy. The trade-data worker
// (trading dates, holdings) is not here yet; its wake-up events are.

#include <string>

#include "NXProxy2/TSObject.h"
#include "win/Types.h"

class CRequestTracker;

class CTradeSvcQoc2 {
 public:
  CTradeSvcQoc2(const std::string& id, const std::string& name);
  virtual ~CTradeSvcQoc2();
  CTradeSvcQoc2(const CTradeSvcQoc2&) = delete;
  CTradeSvcQoc2& operator=(const CTradeSvcQoc2&) = delete;

  const std::string& GetId() const { return m_strId; }
  const std::string& GetDisplayName() const { return m_strName; }
  void UpdateServiceName(const std::string& name) { m_strName = name; }
  const std::string& GetTradeUid() const { return m_strTradeUid; }
  void SetTradeUid(const std::string& uid) { m_strTradeUid = uid; }

  // The connection object, null until InitTSObject succeeded; no reference is added.
  ITSObject* GetTSObject() const { return m_pTSObject; }
  // Obtains the connection object from the proxy; when the answer comes later, waits up to 30
  // seconds on the tracker for it. 1 when the object is held afterwards.
  int InitTSObject(CRequestTracker& tracker);

  // The trading date ("yyyymmdd") the last login answered; empty before any.
  void TakeTradingDate(ITSResultLogin* pLogin);
  const std::string& GetTradingDate() const { return m_strTradingDate; }

  UINT m_nLoginCmd = 0;
  UINT m_nLogoutCmd = 0;
  // Wake the trade-data worker: holdings to refresh, trading dates to check.
  HANDLE m_hHoldingsEvent = nullptr;
  HANDLE m_hDatesEvent = nullptr;

 private:
  std::string m_strId;
  std::string m_strName;
  std::string m_strTradeUid;
  std::string m_strTradingDate;
  ITSObject* m_pTSObject = nullptr;  // one reference held
};
