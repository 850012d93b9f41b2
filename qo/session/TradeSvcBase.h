#pragma once
// One trading service of the trading proxy as the trading manager keeps it: its id, display
// name, current trade UID and connection object (ITSObject), and the events that wake its
// trade-data processing. The processing itself (accounts registered with the login service,
// trading dates, holdings) is the trading-service object of the trading screens (CTradeSvcQoc2,
// qo/trade), which the manager makes by class name; without it (a program of the session layer
// alone) the service keeps this base, whose processing is not available.

#include <memory>
#include <string>

#include "NXProxy2/TSObject.h"
#include "win/RuntimeClass.h"
#include "win/Types.h"

class CMgrNX2;
class CRequestTracker;

// A small base holding one text, the object's id (a trading-service id).
class CIdObject {
 public:
  explicit CIdObject(std::string id = std::string()) : m_strId(std::move(id)) {}
  virtual ~CIdObject() = default;
  const std::string& GetId() const { return m_strId; }

 protected:
  void SetId(const std::string& id) { m_strId = id; }

 private:
  std::string m_strId;
};

class CTradeSvcBase : public CObject, public CIdObject {
  DECLARE_DYNCREATE(CTradeSvcBase)

 public:
  CTradeSvcBase();
  ~CTradeSvcBase() override;
  CTradeSvcBase(const CTradeSvcBase&) = delete;
  CTradeSvcBase& operator=(const CTradeSvcBase&) = delete;

  // The service's object: the trading screens' trading-service object when the program has
  // it, else this base; both with the id and name of the proxy's service description.
  static std::unique_ptr<CTradeSvcBase> Make(const std::string& id, const std::string& name);
  void InitService(const std::string& id, const std::string& name);

  const std::string& GetDisplayName() const { return m_strName; }
  // Refreshes the display name from the connection object's configuration (entry kind 3).
  void UpdateServiceName();
  // A non-empty name replaces the display name.
  void UpdateServiceName(const std::string& name);
  const std::string& GetTradeUid() const { return m_strTradeUid; }
  void SetTradeUid(const std::string& uid) { m_strTradeUid = uid; }

  // The connection object, null until InitTSObject succeeded; no reference is added.
  ITSObject* GetTSObject() const { return m_pTSObject; }
  // Obtains the connection object from the proxy; when the answer comes later, waits up to 30
  // seconds on the tracker for it. 1 when the object is held afterwards.
  int InitTSObject(CRequestTracker& tracker);
  // Keeps a connection object obtained elsewhere (adds a reference; the one held before goes).
  void AttachTSObject(ITSObject* object);

  // The trading date ("yyyymmdd") the last login answered; empty before any.
  void TakeTradingDate(ITSResultLogin* pLogin);
  const std::string& GetTradingDate() const { return m_strTradingDate; }

  // ---- Trade data (the trading-service object's) ----
  // Starts (start non-zero) or stops the trade-data processing; 1 when it acted.
  virtual int ProcTradeData(CMgrNX2* pMgr, int nIndex, int start);
  // Takes the trading dates that came with the trade login answer.
  virtual int HandleLoginTDates(ITSResultLogin* pLogin);
  // Flags the holding lists of the type for refreshing (the caller then sets the holdings
  // event).
  virtual int RequestHoldingUpdate(int holdingType);

  UINT m_nLoginCmd = 0;
  UINT m_nLogoutCmd = 0;
  // Wake the trade-data processing: holdings to refresh, trading dates to check.
  HANDLE m_hHoldingsEvent = nullptr;
  HANDLE m_hDatesEvent = nullptr;

 private:
  std::string m_strName;
  std::string m_strTradeUid;
  std::string m_strTradingDate;
  ITSObject* m_pTSObject = nullptr;  // one reference held
};
