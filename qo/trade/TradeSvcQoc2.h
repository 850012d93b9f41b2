#pragma once
// CTradeSvcQoc2: the trading-service object of one configured trading service. Besides what the
// trading manager keeps of the service (its base), it registers the service's accounts with the
// login service and runs the service's trade-data thread, which keeps two things of the login
// service current for the whole program: the trading dates of every market and account type,
// and the list of symbols each account holds (the holding handlers, HoldingHandler.h).
//
// The thread and the handlers share CTradeData with the object: the date maps under their lock,
// the events, the connection object, the handlers. A thread that does not end within 5 s of its
// stop is let go and keeps what it shares until it ends.

#include <atomic>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/session/TradeSvcBase.h"

class CHoldingHandler;

// A market date entry: the seven words of the proxy's record, then the two local times.
struct CTradeMarketDate {
  int32_t date = 0;  // yyyymmdd
  int32_t dateMark = 0;
  int32_t timeNext = 0;  // server clock: when dateNext takes effect
  int32_t dateNext = 0;
  int32_t dateNextMark = 0;
  int32_t dateLast = 0;     // the holding refresh queries holdings of this date
  int32_t accType = 0;      // the date node whose request delivered it
  int32_t adjustTime = 0;   // timeNext on the local clock
  int32_t refreshTime = 0;  // local time when accType is requested again
};

// An account date entry.
struct CTradeAccountDate {
  int32_t date = 0;
  int32_t timeNext = 0;
  int32_t accType = 0;  // the account type to request again when the entry expires
  int32_t adjustTime = 0;
};

class CTradeSvcQoc2 : public CTradeSvcBase {
  DECLARE_DYNCREATE(CTradeSvcQoc2)

 public:
  // What the object, its trade-data thread and its holding handlers share.
  struct CTradeData {
    CTradeData();
    ~CTradeData();
    std::string serviceId;
    ITSObject* object = nullptr;  // one reference held while processing runs
    std::mutex dateLock;          // guards the two maps
    std::map<int16_t, std::unique_ptr<CTradeMarketDate>> marketDates;
    std::map<int16_t, std::unique_ptr<CTradeAccountDate>> accountDates;
    std::vector<int> dateNodes;
    std::vector<std::unique_ptr<CHoldingHandler>> handlers;
    HANDLE holdingsEvent = nullptr;  // auto-reset, created non-signalled
    HANDLE datesEvent = nullptr;
    HANDLE stopEvent = nullptr;
    std::atomic<std::time_t> nextHoldingTime{0};
    std::atomic<bool> threadRunning{false};

    // The entry of the market date type, created (zero) when asked; null when absent. Called
    // with the date lock held.
    CTradeMarketDate* GetTDateLocked(int type, bool create);
  };

  CTradeSvcQoc2();
  ~CTradeSvcQoc2() override;

  int ProcTradeData(CMgrNX2* pMgr, int nIndex, int start) override;
  int HandleLoginTDates(ITSResultLogin* pLogin) override;
  int RequestHoldingUpdate(int holdingType) override;

  int StartProcTradeData(CMgrNX2* pMgr);
  int StopProcTradeData();
  int StartThread();
  int StopThread();
  BOOL IsThreadRunning() const;

  // A copy of the market date entry (create: a zero entry is made); FALSE when absent.
  BOOL GetTDate(int type, bool create, CTradeMarketDate* out);
  // The date of the account type's entry; 0 when absent.
  int32_t GetAccTDateValue(int accType);
  int GetHandlerCount() const;
  std::vector<int> GetDateNodes() const;
  const std::shared_ptr<CTradeData>& GetTradeData() const { return m_data; }

  // ---- The steps of the trade-data thread, over the shared data (also for tests) ----
  // Requests the dates of the node (-1 every node); the last request's result.
  static int UpdateTDates(CTradeData& d, int accType, std::atomic<bool>& running);
  static int UpdateTDate(CTradeData& d, int node, std::atomic<bool>& running);
  static int SetTDate(CTradeData& d, int type, const NXP_TDATE_RECORD& record, int offset);
  static int SetAccTDate(CTradeData& d, int accType, const NXP_ACCTDATE_RECORD& record, int offset);
  // 1 with the account type to request again, or 0.
  static int CheckNextTDate(CTradeData& d, std::time_t now, int* accType);
  // Every handler (0 only without a connection object).
  static int UpdateHoldings(CTradeData& d, std::atomic<bool>& running);
  static int UpdateHoldingsIfRequested(CTradeData& d, std::atomic<bool>& running);
  // yyyymmdd valid as the runtime's calendar conversion takes it (days and months roll over).
  static bool IsValidDate(int32_t yyyymmdd);

 private:
  static void ThreadMain(std::shared_ptr<CTradeData> d);
  // Seconds of a random wait (0 to 59) seeded with the clock.
  static int RandomSeconds();

  std::shared_ptr<CTradeData> m_data;
  std::thread m_thread;
};
