#pragma once
// The quick-trade helper: a hidden child window of the frame manager (control id 3) that keeps
// up to five quick-trade clients, sends their account queries to the active trading service
// asynchronously, times them out, turns the answers into the trading model's orders and hands
// them to the client that asked while it still shows the same account and symbol. It relays the
// trading model's data notices and re-queries an account when a trading notice concerns it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/services/VexaAppImpl.h"
#include "qo/services/VexaQTHelper.h"
#include "win/Wnd.h"
#include "qo/base/Messages.h"

class CQTNotifyWnd;
class IVexaAppSite;
class ITSObject;
class ITSRequest;
struct NXP_ACCOUNT_INFO;
class ITSResult;
struct TRADE_NOTIFY_RECORD;

// One query in flight.
class CQTPendingQuery {
 public:
  CQTPendingQuery(ITSRequest* pRequest, IVexaQTClient* pClient, int nKind, int nMarket,
                  std::string symbol, std::string account, int nActionFlag);
  virtual ~CQTPendingQuery();
  CQTPendingQuery(const CQTPendingQuery&) = delete;
  CQTPendingQuery& operator=(const CQTPendingQuery&) = delete;

  ITSRequest* m_pRequest;  // one reference, released with the record
  int m_nRequestId = -1;
  IVexaQTClient* m_pClient;  // not owned
  int m_nKind;               // 0 orders, 2 positions, 3 quota, 4 unrealised gain
  int m_nMarket;             // 0 stock, 1 futures and options
  std::string m_strSymbol;
  std::string m_strAccount;
  int m_nActionFlag;
};

class CVexaQTHelperImp : public CWnd, public IVexaQTHelper, public CVexaQuickTradeService {
 public:
  static constexpr int kClientSlots = 5;
  static constexpr UINT kControlId = 3;
  static constexpr UINT kDefaultQueryTimeoutMs = 60000;
  // The helper posts itself this after a request finished, to read it outside the proxy's call.

  CVexaQTHelperImp();
  ~CVexaQTHelperImp() override;

  // Creates the hidden child of the frame manager and registers it with the trading model's
  // notify windows. FALSE when the window could not be made.
  BOOL CreateHelper(CWnd* pFrameMgr);
  // Pending queries deleted, registrations removed, window destroyed.
  void Shutdown();
  // How long a query waits for its answer.
  void SetQueryTimeout(UINT nMs) { m_nQueryTimeoutMs = nMs; }
  int GetPendingCount() const { return static_cast<int>(m_pending.size()); }
  int GetRequestCounter() const { return m_nRequestCounter; }
  // The hidden notify window made next to the helper (null before creation or after shut-down).
  CQTNotifyWnd* GetNotifyWnd() const { return m_pNotifyWnd.get(); }
  void SetRequestCounter(int n) { m_nRequestCounter = n; }
  // What runs the trust-agreement handler (the host's site; not owned, may be null).
  void SetSite(IVexaAppSite* pSite) { m_pSite = pSite; }

  int RegisterClient(IVexaQTClient* pClient) override;
  BOOL UnregisterClient(IVexaQTClient* pClient, int* pEmpty) override;
  BOOL HasFreeSlot() override;
  void AddMITListener(IVexaMITListener* pListener) override;
  int RemoveMITListener(IVexaMITListener* pListener) override;
  int ReservedC(int) override { return 1; }
  int ReservedD() override { return 1; }
  int GetResetFlag() override { return m_nResetFlag; }
  void SetResetFlag(int nFlag) override { m_nResetFlag = nFlag; }
  BOOL GetStockQuotaData(void* pRecord) override;
  std::string GetAccountText(const std::string& accountId) override;
  int SubmitQuery(IVexaQTClient* pClient, int nMarket, int nType,
                  const NXP_ACCOUNT_RECORD* pAccount, const std::string& symbol,
                  int nFlag) override;
  int BroadcastMIT(int a, int b, int c) override;
  void* GetMITTaskMgr() override;
  void OpenTrustMITAuth() override;

  // As the frame manager's quick-trade service: available while a client slot is free.
  BOOL IsAvailable() const override;
  void Reset() override { m_nResetFlag = 1; }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  // The steps every query shares; a query that cannot be built or sent is dropped.
  void SendQuery(IVexaQTClient* pClient, int nKind, int nMarket, const NXP_ACCOUNT_RECORD& account,
                 const std::string& symbol, int nFlag);
  void SendOrdersQuery(IVexaQTClient* pClient, int nMarket, const NXP_ACCOUNT_RECORD& account,
                       const std::string& symbol, int nFlag);
  void SendPositionsQuery(IVexaQTClient* pClient, int nMarket, const NXP_ACCOUNT_RECORD& account,
                          const std::string& symbol, int nFlag);
  void OnRequestDone(UINT nId);
  void OnResult(UINT nId);
  int ProcessResult(CQTPendingQuery* query, ITSResult* result);
  void OnDataNotice(WPARAM nType, LPARAM lParam);
  void OnTradeNotice(WPARAM nType, const TRADE_NOTIFY_RECORD* pRecord);
  void DeleteQueriesOf(IVexaQTClient* pClient);
  // The request of a quota or unrealised-gain query (1 when made).
  static int MixQueryRequest(ITSObject* object, int nKind, const std::string& symbol,
                             ITSRequest** ppRequest);
  // The default trading object and the account part of a notice's single-order queries.
  static BOOL NoticeAccountPart(const NXP_ACCOUNT_RECORD& account, ITSObject** ppObject,
                                NXP_ACCOUNT_INFO& info);
  int QueryOneStock(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account,
                    const TRADE_NOTIFY_RECORD& notice);
  int QueryMultiStock(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account,
                      const TRADE_NOTIFY_RECORD& notice);
  int QueryOneFutopt(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account,
                     const TRADE_NOTIFY_RECORD& notice);
  int QueryMultiFutopt(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account,
                       const TRADE_NOTIFY_RECORD& notice);
  // The account's futures and options positions read at once and handed to the client; 0 when
  // the query failed.
  int RefreshFutoptPositions(IVexaQTClient* pClient, const NXP_ACCOUNT_RECORD& account);

  std::unique_ptr<CQTNotifyWnd> m_pNotifyWnd;
  std::vector<IVexaQTClient*> m_clients;
  std::vector<IVexaMITListener*> m_mitListeners;
  std::map<UINT, std::unique_ptr<CQTPendingQuery>> m_pending;
  int m_nRequestCounter = 0;
  int m_nResetFlag = 1;
  UINT m_nQueryTimeoutMs = kDefaultQueryTimeoutMs;
  CWnd* m_pFrameMgr = nullptr;  // not owned
  IVexaAppSite* m_pSite = nullptr;  // not owned
};

// How a trading notice concerns a client's account: 0 not, 1 everything again, 2 several orders,
// 3 one order.
int ClassifyQTNotice(int nType, const TRADE_NOTIFY_RECORD* pRecord, const std::string& activeTsid,
                     const std::string& accountId, int nAccountKind);
