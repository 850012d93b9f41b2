#pragma once
// The history-database provider of the simulated market: the symbol master (lookups, searches,
// symbol records, exchanges, symbol types, price-step rules, trade symbols), related symbols
// (derivatives and their underlying) and history bars. A history subscription (AddHistData)
// loads the bars on the provider's worker thread, which then reports OnHistDataChange; reads
// load on demand. Background downloads (NewBackHistObj ...) load the bars of one frequency for
// the symbols of an exchange and type, a few symbols per step, into the same history. Everything
// else the database would serve (news, groups, information data, HTML blocks) the simulated
// market does not have: those operations answer 0.
//
// Technical-analysis series (MVSim/SimTAData.h) answer one value each too, per (type, freq):
//   GetTADataBefore(type, freq, n1, n2, ...) the record n1 places back from the newest,
//   GetTADataAfter(type, freq, n1, n2, ...)  the record n1 places on from the oldest,
//   n2 the value: 0 date, 2c + 1 and 2c + 2 the low and high 32 bits of value c (c = 0..3, the
//   double's bits), 100 the number of records, 101 the values per record (0: no series of the
//   type for the symbol and frequency); 0 outside the records. Through the client library these
//   are the arguments L (n1) and K (n2) of MVGetSymbolTADataBefore(h, type, freq, J, K, L, ...).
//   The records follow the frequency's bars, one per bar, and are made again with them.
//
// History reads answer one value each:
//   GetHistDataBefore(freq, n1, n2, ...): the bar n1 places back from the newest (0 = newest),
//   GetHistDataAfter(freq, n1, n2, ...):  the bar n1 places on from the oldest (0 = oldest),
//   n2 the value: 0 date (yyyymmdd), 1 time (HHMM of a minute bar's end, 0 otherwise), 2 open,
//   3 high, 4 low, 5 close, 6 volume; 0 outside the bars. Through the client library these are
//   the arguments L (n1) and M (n2) of MVGetSymbolHistDataBefore(h, freq, J, K, L, M, N, ds, P).
// The loaded bars end with the trading day before the one the feed shows at the moment of
// loading (that day's data come from the feed while it shows it: quote, trades, minute bars) and
// reach back 10 trading days for minute bars, 3 years for daily, 10 for weekly and 20 for longer
// bars.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimTAData.h"
#include "QOLog/QOLog.h"

class CSimDBProxy;
struct CSimBackHist;

class CSimDBSymbol final : public IDBSymbol {
 public:
  CSimDBSymbol(std::shared_ptr<mvsim::CSimMarket> market, const mvsim::SimSymbol& symbol,
               CSimDBProxy* owner);

  int AddRef() override;
  int Release() override;
  std::string GetSymbolID() override;
  std::string GetPairCode() override;
  SHORT GetSymNo1() override;
  SHORT GetSymNo2() override;
  std::string GetFeedID() override;
  std::string GetPairCode2() override;
  int HasPairCode2() override;
  int GetBaseAttr(ProviderSymbolRecord* pRecord) override;
  int GetExtendedAttr(void** ppRecords, SHORT* pnCount) override;
  int GetBenchmark(void** ppRecords, SHORT* pnCount) override;
  int GetRelation(int nKind, void** ppRecords, SHORT* pnCount) override;
  int GetRelationID(int nKind, void** ppRecords, SHORT* pnCount) override;
  int GetDBData(const char* pszDataSet, SHORT nType, void** ppData, int* pnSize) override;
  int AddDBData(SHORT nType) override;
  int RemoveDBData(SHORT nType) override;
  void ClearDBData(int nKind) override;
  void UpdateDBData(int nKind) override;
  int GetTADataBefore(int nTAType, int nFreq, int n1, int n2, int n3, int n4, int n5,
                      const char* pszDataSet, int nLast) override;
  int GetTADataAfter(int nTAType, int nFreq, int n1, int n2, int n3, int n4, int n5,
                     const char* pszDataSet, int nLast) override;
  int AddTAData(int nTAType, int nFreq, const char* pszText) override;
  int RemoveTAData(int nTAType, int nFreq, const char* pszText) override;
  void ClearTAData(int nIndex, int nKind, const char* pszDataSet) override;
  void UpdateTAData(int nIndex, int nKind, const char* pszDataSet) override;
  int GetHistDataBefore(int nFreq, int n1, int n2, int n3, int n4, int n5, int n6,
                        const char* pszDataSet, int nLast) override;
  int GetHistDataAfter(int nFreq, int n1, int n2, int n3, int n4, int n5, int n6,
                       const char* pszDataSet, int nLast) override;
  int GetHDData(const char* pszDataSet, int n1, int n2, int n3, int n4, int n5, int n6,
                int n7) override;
  int AddHistData(int nFreq) override;
  int RemoveHistData(int nFreq) override;
  void ClearHistData(int nKind) override;
  void UpdateHistData(int nKind) override;
  int GetHistAckDate(int nFreq) override;
  int GetLotSize(int nValue) override;
  int GetHistDataCount(const char* pszDataSet, int nFreq) override;
  int AddHistDailyTickData(int a, int b) override;
  int RemoveHistDailyTickData(int a, int b) override;
  int GetHistDailyTickData(int a, int b, int* pnFirst, int* pnSecond) override;
  int FillMergeRequest(MergeMinRequest* pRequest) override;
  int GetHistSerial(int nFreq, int* pnRefill, int* pnChange) override;

  const mvsim::SimSymbol& Symbol() const { return m_symbol; }
  // Loads (again) the bars of a frequency as of the market clock; false for a frequency
  // without bars.
  bool LoadHistory(int nFreq);
  void Detach();  // the provider is going away

 private:
  ~CSimDBSymbol() override = default;
  std::shared_ptr<const std::vector<mvsim::SimBar>> Bars(int nFreq);
  int BarValue(int nFreq, int index, bool fromNewest, int value);

  std::shared_ptr<mvsim::CSimMarket> m_market;
  const mvsim::SimSymbol& m_symbol;
  std::atomic<int> m_refs{1};
  std::mutex m_lock;
  CSimDBProxy* m_owner;  // null once the provider is gone
  std::map<int, std::shared_ptr<const std::vector<mvsim::SimBar>>> m_history;
  // Each load of a frequency takes the next serial of the symbol: a frequency dropped and
  // loaded again never shows a serial it had before.
  std::map<int, int> m_histSerials;
  int m_lastHistSerial = 0;
  // A load of a frequency's bars under way: another caller asking for the same days waits for
  // it instead of building them a second time beside it (a chart's read and the engine's
  // posted load come together, and twenty years of monthly bars plan every day of them).
  struct HistLoad {
    int from = 0, last = 0;
    bool done = false, built = false;
  };
  std::map<int, std::shared_ptr<HistLoad>> m_loads;
  std::condition_variable m_loaded;

  // Technical-analysis series (SimDBTAData.cpp): the records of a (type, frequency), made from
  // the frequency's bars on first read and dropped with them.
  struct TASeriesEntry {
    std::shared_ptr<const std::vector<mvsim::SimBar>> bars;  // what the records were made of
    std::shared_ptr<const std::vector<mvsim::SimTARecord>> records;
  };
  std::shared_ptr<const std::vector<mvsim::SimTARecord>> TASeries(int nTAType, int nFreq);
  int TAValue(int nTAType, int nFreq, int index, bool fromNewest, int value);
  std::map<std::pair<int, int>, TASeriesEntry> m_taSeries;
  // The day in progress's record of a type, as of the market moment it was made at: a reader
  // takes its date and values one read each.
  struct TodayEntry {
    int day = -1, seconds = -1;
    bool found = false;
    mvsim::SimTARecord record;
  };
  bool TodayRecord(int nTAType, mvsim::SimTARecord* pOut);
  std::map<int, TodayEntry> m_today;
};

class CSimDBProxy final : public IDBProxy {
 public:
  CSimDBProxy() = default;
  ~CSimDBProxy() override;

  int Init(const char* pszConfigFolder, const char* pszAppID, const char* pszDataSet,
           const char* pszRegion) override;
  int Connect(const char* pszServer, const char* pszUser) override;
  void Disconnect() override;
  void Terminate() override;
  IDBSymbol* GetSymbolByCode(const char* pszCode, int nExch) override;
  IDBSymbol* GetSymbol(const char* pszID) override;
  IDBSymbol* GetSymbolInExch(const char* pszID, int nExch) override;
  int GetSymbolValue(const char* pszID) override;
  std::string GetExchCode(int nExch) override;
  int GetExch(void** ppRecords, SHORT* pnCount) override;
  int GetExchQuoteType(int nExch, std::string& strText) override;
  void RegisterSink(IDBProxySink* pSink) override;
  void UnregisterSink(IDBProxySink* pSink) override;
  void SetBridge(IMVProviderBridge* pBridge) override;
  int GetInfoData(SHORT nType, void** ppData, int* pnSize) override;
  int GetTradeInfo(SHORT nType, void** ppData, int* pnSize) override;
  int GetExtendData(SHORT nType, void** ppData, int* pnSize) override;
  int AddInfoData(SHORT nType) override;
  int RemoveInfoData(SHORT nType) override;
  int FindSymbol(const char* pszText, void** ppRecords, SHORT* pnCount, int a, int b) override;
  int FindSymbol2(const char* pszText, const char* pszText2, void** ppRecords, SHORT* pnCount,
                  int a, int b) override;
  int GetSymbolType(void** ppRecords, SHORT* pnCount) override;
  int GetSpreadRule(void** ppRecords, SHORT* pnCount) override;
  int GetTAData(void** ppRecords, SHORT* pnCount) override;
  int GetSymbolInfo(const char* pszID, void* pRecord) override;
  int GetExtendAttr(const char* pszID, SHORT nKind, void* pRecord) override;
  void SetAuth(const char* pszB, const char* pszC, const char* pszD) override;
  int GetSubGroup(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount) override;
  int GetGroupSymbol(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount,
                     int nFlag) override;
  int FindSymbolGroup(const char* pszID, const char* pszText2, const char* pszText3,
                      void** ppRecords, SHORT* pnCount) override;
  void OnSunrise(const char* pszCode, int nExch, int nValue) override;
  int AddNews(const char* pszProvider) override;
  int RemoveNews(const char* pszProvider) override;
  int GetNewsProviderInfos(void** ppRecords, SHORT* pnCount) override;
  int GetNewsSymbolInfos(const char* pszProvider, void** ppRecords, SHORT* pnCount) override;
  IDBNewsSymbol* GetNewsSymbol(const char* pszText, const char* pszText2) override;
  IDBStockNewsSymbol* GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                                         SHORT nSymNo2) override;
  int GetNewsCategoryInfos(void** ppRecords, SHORT* pnCount) override;
  int FindNewsSymbol(const void* pRecord) override;
  int GetSymbolInfos2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) override;
  int GetGroupTypeCount() override;
  int RefreshBegin(const char* psz1, const char* psz2, const char* psz3) override;
  int RefreshSetting(DWORD nFlags, DWORD* pnResult, int nMode) override;
  int RefreshGroup(DWORD nFlags, DWORD* pnResult, int nMode, const char* pszGroups) override;
  int RefreshSymbol(const std::vector<UINT>& in, std::vector<UINT>& out, int n1, int n2) override;
  int RefreshEnd() override;
  int RefreshAbort() override;
  int UpdateNews(const char* pszProvider) override;
  int GetBaseAttrs2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) override;
  int BeginHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) override;
  int EndHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) override;
  int SetBackHistSpeed(int nSpeed) override;
  int BeginHistReqDirect(HWND hWnd, int n1, int n2, int n3, int n4, const char* pszText) override;
  int EndHistReqDirect(HWND hWnd, int n1, int n2, int n3, int n4, const char* pszText) override;
  int HistReqDirectParse(const char* pszText, SHORT nValue, const char* pszText2) override;
  int NewBackHistObj(int n1, int n2, int n3, int n4, const char* pszText, void** ppObject,
                     int* pnSteps, const char* pszText2) override;
  int BackHistExec(void* pObject, int nStep) override;
  int BackHistAbort(void* pObject) override;
  int ReleaseBackHistObj(int n1, int n2, int n3, int n4, const char* pszText,
                         void* pObject) override;
  int FindTradeSymbol(int a, int b, const char* pszText, void** ppRecords, SHORT* pnCount,
                      int nValue) override;
  int GetTradeAttr2(const char* pszID, void* pRecord) override;
  int GetTradeAttr(SHORT nExch, void** ppRecords, SHORT* pnCount) override;
  void SetServerTime(LONG nDate, LONG nTime) override;
  int GetTradeSymbolInfo(SHORT a, SHORT b, void** ppRecords, int* pnCount) override;
  int GetTradeSymbolInfos(SHORT a, SHORT b, const char* pszText, void** ppRecords,
                          SHORT* pnCount) override;
  int GetTradeID(const char* pszID, std::string& strOut) override;
  int GetVexaID(SHORT nExch, const char* pszID, std::string& strOut) override;
  int EX2VexaID2(SHORT nExch, const char* pszText, void** ppRecords, SHORT* pnCount) override;
  int GetTradeSymbolInfo2(const char* pszID, void* pRecord) override;
  int GetTradeBaseAttr(const char* pszID, ProviderSymbolRecord* pRecord) override;
  int GetHtmlData(const char* pszDataSet, const char* psz1, const char* psz2, const char* psz3,
                  void** ppBlock, int* pnLength) override;
  int AddHtmlData(const char* psz1, const char* psz2, const char* psz3, int nValue) override;
  int RemoveHtmlData(const char* psz1, const char* psz2, const char* psz3) override;
  int ClearHtmlData(const char* psz1, const char* psz2, const char* psz3) override;
  void OnRTForward(int nValue) override;

  // The server clock the real-time side last reported (-1, -1 when unknown).
  void GetServerTime(LONG& nDate, LONG& nTime) const;
  // Runs a job on the worker thread; false when not connected.
  bool Post(std::function<void()> job);
  // Calls the sink, if any, under the sink lock.
  void NotifyHistory(const mvsim::SimSymbol& symbol, int nFreq, int nDate, int nCount);

 private:
  // A symbol of the master or one of its list symbols (alert lists, rankings); null when none.
  const mvsim::SimSymbol* FindAny(const char* pszID) const;
  CSimDBSymbol* SymbolObject(const mvsim::SimSymbol* symbol);
  std::vector<const mvsim::SimSymbol*> Select(int exchange, int type) const;
  std::vector<const mvsim::SimSymbol*> Search(const char* text, const char* text2) const;
  void Run();

  mutable std::mutex m_lock;
  std::shared_ptr<mvsim::CSimMarket> m_market;
  std::unordered_map<int, CSimDBSymbol*> m_symbols;  // by serial; one reference held
  bool m_connected = false;
  LONG m_serverDate = -1, m_serverTime = -1;

  std::mutex m_sinkLock;
  IDBProxySink* m_sink = nullptr;  // not owned

  std::thread m_thread;
  std::mutex m_jobLock;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  bool m_stop = false;
  CQOLog m_log;
};
