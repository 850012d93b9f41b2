#pragma once
// The real-time provider as the quote engine sees it: the provider object (IRTProxy), its
// per-symbol item and news objects, the callback interface it reports into (IRTProxySink), the
// records it shares with the engine and its factory. The declaration order of every interface
// is its operation order; the slot number of each operation is given in its comment.
//
// Conventions as in MVDBSP/DBProxy.h: int results are nonzero for success unless stated; tables
// are malloc'd by the provider and freed by the caller with free.
//
// Symbols are named to the real-time side by three values: the two symbol numbers of the
// database symbol object (IDBSymbol::GetSymNo1, GetSymNo2) and the feed name (its feed id, or
// its symbol id when the feed id is empty).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "feed/ProviderRecords.h"
#include "win/Types.h"

class IRTProxySink;

// The text changes of one committed subscription batch: each text is "exchanges|symbols", with
// comma-separated exchange ids and "code.exchange" items; a leading "-" marks a removal.
using ReferenceChangeList = std::vector<std::string>;

// The argument of MVRTConnect, passed to the provider unread. The original record is nine
// four-byte fields (36 bytes); the order is kept, the three texts are full pointers here.
struct ConnectionInfo {
  const char* pszPushHost = nullptr;
  const char* pszPullHost = nullptr;  // the push host when there is no other
  int nPort = 0;
  int nDataMode = 0;  // 0 "Auto", 1 "Http Streamming", 2 "Http Pulling", 3 "Http Auto"
  int nRTProtocolVersion = 0;
  int nDetectTime = 0;
  int nProgramVersion = 0;
  int nReserved = 0;
  const char* pszVersion = nullptr;
};

// The feed's frame statistics (180 bytes); the engine's frame summary reads the first five
// fields. Allocated by the provider with malloc, freed by the receiver with free.
struct FrameStatRecord {
  int32_t nFirstTime;    // 0: seconds since 1970
  int32_t nSecondTime;   // 4: seconds since 1970, 0 when none
  int32_t nFirstCount;   // 8
  int32_t nSecondCount;  // 12
  int32_t nThirdCount;   // 16
  BYTE reserved[160];    // 20
};
static_assert(sizeof(FrameStatRecord) == 180);

// The real-time provider's item for one symbol. Reference counted: AddRef to keep it, Release
// to give it back; the provider frees it after the last Release.
class IRTItem {
 public:
  // 0, 1: the new reference count.
  virtual int AddRef() = 0;
  virtual int Release() = 0;
  // 2: writes the base quote (nBaseLen bytes) of the data set into pDest.
  virtual int GetBaseQuote(const char* pszDataSet, void* pDest, int nBaseLen) = 0;
  // 3: current tick index k (1-based, up to GetIndexCount).
  virtual int GetCurrentIndex(const char* pszDataSet, int k) = 0;
  // 4: writes nCount records of field nField from nStart (-1: the current value) into pDest, of
  // nLength bytes per record; the result is the field's answer value.
  virtual int GetField(const char* pszDataSet, int nField, int nStart, int nCount, SHORT nLength,
                       void* pDest) = 0;
  // 5: a fixed page of the symbol; pszText is the caller's copy of the page text.
  virtual int GetFixPage(const char* pszDataSet, SHORT nPage, SHORT nKind, char* pszText, int b,
                         int a) = 0;
  // 6: the number of current tick indexes.
  virtual int GetIndexCount() = 0;
  // 8: the tick index that a tick-list callback's value stands for.
  virtual int GetTickIndex(int nValue) = 0;
  // 9: the real-time field number of a field kind.
  virtual int GetFieldNo(SHORT nKind) = 0;
  // 11: overlays the record's real-time part.
  virtual int GetBaseAttr(ProviderSymbolRecord* pRecord) = 0;
  // 12, 13: drops and refreshes the item's buffers.
  virtual void ClearBuffer() = 0;
  virtual void UpdateData(int n1, int n2) = 0;
  // 14: ticks as an array: *pnStart and *pnCount may be moved by the provider.
  virtual int GetTickArray(const char* pszDataSet, int nField, SHORT nRecordSize, int nOutput,
                           int* pnStart, int* pnCount, int* pnResult) = 0;
  // 15: asks the feed for older ticks.
  virtual int AskPageupTickData(int nField, int nStart, int nCount) = 0;
  // 16, 17: values passed to the item.
  virtual int SetValue(int nValue) = 0;
  virtual int SetValues(int n1, int n2, int n3, int n4) = 0;
  // 18: merges minute data with the request the database symbol object filled.
  virtual int MergeMinData(int j, void* k, void* l, int m, int n, int p,
                           MergeMinRequest* pRequest) = 0;

 protected:
  virtual ~IRTItem() = default;
};

// The real-time side of a news provider's symbol (when the database has none). Reference
// counted as IRTItem. Same operations as IDBNewsSymbol, one slot lower, except GetCount.
class IRTNewsSymbol {
 public:
  // 0, 1
  virtual int AddRef() = 0;
  virtual int Release() = 0;
  // 5, 6
  virtual int GetItemInfo(const char* pszDataSet, int nSize, void* pDest, int nStart,
                          int nCount) = 0;
  virtual int GetHeadline(const char* pszDataSet, int nSize, void* pDest, int nStart,
                          int nCount) = 0;
  // 7, 8
  virtual int GetItemTable1(const char* pszDataSet, int nIndex, void** ppRecords, int* pnCount) = 0;
  virtual int GetItemTable2(const char* pszDataSet, int nIndex, void** ppRecords, int* pnCount) = 0;
  // 9
  virtual int GetDetail(const char* pszDataSet, int a, int b, void** ppText) = 0;
  // 10
  virtual int GetCount(const char* pszDataSet) = 0;

 protected:
  virtual ~IRTNewsSymbol() = default;
};

class IRTProxy {
 public:
  // 0: called after Terminate.
  virtual ~IRTProxy() = default;
  // 1: configuration folder, application id, region code.
  virtual int Init(const char* pszConfigFolder, const char* pszAppID, const char* pszRegion) = 0;
  // 2-4
  virtual int Connect(const char* pszUser, ConnectionInfo* pInfo) = 0;
  virtual void Disconnect() = 0;
  virtual void Terminate() = 0;
  // 6: fills the change list of a whole-exchange subscription just committed.
  virtual void GetExchangeChanges(int nExch, ReferenceChangeList& changes) = 0;
  // 7, 8: whole-exchange subscriptions.
  virtual int RemoveExchange(int nExch) = 0;
  virtual int AddExchange(int nExch) = 0;
  // 9-11: an addition batch: open it, add symbols, commit. The commit fills the change list
  // with what the batch changed in the feed's references.
  virtual int BeginAddBatch() = 0;
  virtual void AddToBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) = 0;
  virtual int CommitAddBatch(int nBatch, int nFlag, int a, int b, ReferenceChangeList& changes) = 0;
  // 12-14: a removal batch, the same way.
  virtual int BeginRemoveBatch() = 0;
  virtual void RemoveFromBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2,
                               const char* pszFeedName) = 0;
  virtual int CommitRemoveBatch(int nBatch, int a, int b, ReferenceChangeList& changes) = 0;
  // 15, 16: tick subscriptions of one field.
  virtual int AddTick(int nField, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                      int nValue) = 0;
  virtual int RemoveTick(int nField, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                         int nValue) = 0;
  // 17, 18: fixed pages.
  virtual int AddFixPage(SHORT nPage, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                         int nValue) = 0;
  virtual int RemoveFixPage(SHORT nPage, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                            int nValue) = 0;
  // 19: the item of a symbol, null when the feed has none; it stays the provider's (AddRef to
  // keep it).
  virtual IRTItem* GetItem(SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName, int nFlag) = 0;
  // 20, 21: news providers.
  virtual int AddNews(const char* pszProvider) = 0;
  virtual int RemoveNews(const char* pszProvider) = 0;
  // 22: a news object; it stays the provider's (AddRef to keep it).
  virtual IRTNewsSymbol* GetNewsSymbol(const char* pszText, const char* pszText2) = 0;
  // 23: fills the provider's own 20-byte news symbol record (its text at offset 5).
  virtual int GetNewsProviderSymbol(const char* pszProvider, void* pRecord) = 0;
  // 24, 25: the engine's callback interface.
  virtual void RegisterSink(IRTProxySink* pSink) = 0;
  virtual void UnregisterSink(IRTProxySink* pSink) = 0;
  // 26: field descriptions, 36-byte records.
  virtual int GetFieldInfo(void** ppRecords, SHORT* pnCount) = 0;
  // 27: a new frame statistics record, or null (result 0).
  virtual int GetFrameStat(FrameStatRecord** ppRecord) = 0;
  // 28
  virtual void SetAuth(const char* pszB, const char* pszC, const char* pszD) = 0;
  // 33: refreshes the listed symbols ("no1,no2,feed" items joined with ";").
  virtual void UpdateData(const char* pszItems, int n1, int n2) = 0;
  // 34: the database provider's bridge call (IMVProviderBridge).
  virtual int BridgeCall(int n1, int n2, int n3, int n4, int n5) = 0;
  // 35
  virtual int UpdateNews(const char* pszProvider) = 0;
  // 36-38: the feed's server clock; 36 leaves its outputs alone when it knows nothing.
  virtual int GetServerClock(int* pnDate, int* pnTime) = 0;
  virtual int GetServerTime() = 0;
  virtual int GetServerDate() = 0;
  // 39: the pull window (hhmm start and end, -1 none; frequency 0 none) that paces pulling.
  virtual void SetPullWindow(int nStart, int nEnd, int nFreq) = 0;
  // 40-43: background requests over items: the id (0: nothing started), items, run, abort.
  virtual int BeginBackProc() = 0;
  virtual void AddBackProcItem(int nRequest, SHORT nSymNo1, SHORT nSymNo2,
                               const char* pszFeedName) = 0;
  virtual int RunBackProc(int nRequest) = 0;
  virtual int AbortBackProc(int nRequest) = 0;
  // 44: a value the database provider reports for the real-time side (IDBProxySink slot 19).
  virtual void OnDBForward(int nValue) = 0;
  // 45: overlays a ProviderSymbolRecord's real-time part for the symbol.
  virtual int FillBaseAttr(SHORT nSymNo1, SHORT nSymNo2, ProviderSymbolRecord* pRecord) = 0;
  // 46, 47: the exchange list of the feed; whether the link pulls over HTTP (nonzero).
  virtual void SetExch(const char* pszList) = 0;
  virtual int GetPullState() = 0;
  // 49-52: link switches.
  virtual int SetEcho(int nValue) = 0;
  virtual int SetNoDelay(int nValue) = 0;
  virtual int SetMonitorSymbol(int nValue) = 0;
  virtual int SetExchBackup(int n1, int n2) = 0;
  // 53-56: strategies and alert events.
  virtual int SubStrategys(int nValue) = 0;
  virtual int UnSubStrategys(int nValue) = 0;
  virtual int AddAlertEvent(int nValue) = 0;
  virtual int RemoveAlertEvent(int nValue) = 0;
  // 57: nonzero while the feed still uses the symbol.
  virtual int IsSymbolInUse(const char* pszCode, SHORT nExch) = 0;
  // 58, 59
  virtual int SetValue58(int nValue) = 0;
  virtual int SetValue59(int nValue) = 0;
  // 60, 61: alert symbols, as three parallel arrays.
  virtual int AddAlertTS(const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                         const std::vector<std::string>& ids) = 0;
  virtual int RemoveAlertTS(const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                            const std::vector<std::string>& ids) = 0;
  // 62-65: callback data by kind.
  virtual int AddCallBackDataEvent(int nKind, int nValue) = 0;
  virtual int RemoveCallBackDataEvent(int nKind, int nValue) = 0;
  virtual int AddCallBackData(int nKind, const std::vector<int>& symNo1,
                              const std::vector<int>& symNo2,
                              const std::vector<std::string>& ids) = 0;
  virtual int RemoveCallBackData(int nKind, const std::vector<int>& symNo1,
                                 const std::vector<int>& symNo2,
                                 const std::vector<std::string>& ids) = 0;
};

// What the real-time provider reports, called on the provider's threads. Symbol callbacks carry
// the symbol code and the exchange id; the engine builds the symbol id from them.
class IRTProxySink {
 public:
  // 0
  virtual void OnSystemStatus(int nStatus) = 0;
  // 1: a symbol's new day.
  virtual void OnSunrise(const std::string& strCode, int nExch, int nValue) = 0;
  // 2: changed quote fields: nCount field ids and values, and an extra value.
  virtual void OnSymbolChange(const std::string& strCode, int nExch, int nCount,
                              const SHORT* pFieldIDs, const int* pValues, int nExtra) = 0;
  // 3: a tick: as 2, then a 52-byte tick block.
  virtual void OnSymbolTick(const std::string& strCode, int nExch, int nCount,
                            const SHORT* pFieldIDs, const int* pValues, const void* pBlock) = 0;
  // 4: nValue names the tick list (IRTItem::GetTickIndex).
  virtual void OnSymbolTickListChange(const std::string& strCode, int nExch, int nValue, int nStart,
                                      int nCount) = 0;
  // 5: pPage points to the page text.
  virtual void OnSymbolFixPageChange(const std::string& strCode, int nExch, int nValue,
                                     const std::string* pPage) = 0;
  // 6-9: news.
  virtual void OnNewsSunrise(const std::string& strProvider, const std::string& strText) = 0;
  virtual void OnNewsTick(const std::string& strProvider, const std::string& strText,
                          int nValue) = 0;
  virtual void OnNewsTickList(const std::string& strProvider, const std::string& strText, int n1,
                              int n2) = 0;
  virtual void OnNewsDetail(const std::string& strProvider, const std::string& strText,
                            int nValue) = 0;
  // 10
  virtual void OnSymbolTickArray(const std::string& strCode, int nExch, int nCount,
                                 const SHORT* pFieldIDs, const int* pValues) = 0;
  // 11
  virtual void OnBackProcStatus(int n1, int n2, int n3, int n4) = 0;
  // 12: a value for the database provider (IDBProxy::OnRTForward).
  virtual void OnRTForward(int nValue) = 0;
  // 13: another session took over the login.
  virtual void OnSessionDual() = 0;
  // 14: message data (bytes valid for the call).
  virtual void OnMsgData(const void* pData, int nSize) = 0;
  // 15: the server's date (YYYYMMDD) and time (HHMMSS) for the database provider.
  virtual void OnServerDateTime(int nDate, int nTime) = 0;
  // 16, 17: pushed message data and script frames (bytes valid for the call).
  virtual void OnPushMsgData(const void* pData, int nSize) = 0;
  virtual void OnKVFrame(const void* pData, int nSize) = 0;
  // 18: a warning of the feed; nFlag 0 or 1.
  virtual void OnWarningMsg(int nType, int nParam, int nFlag) = 0;

  // Not callbacks: a provider's thread brackets a run of its callbacks (a few symbols' reports,
  // calls made one after the other on that thread) with these, so that a sink that guards what
  // it calls on may take that guard once for the run instead of once a call. Runs do not nest
  // and are short; a sink may ignore them.
  virtual void OnRunBegin() {}
  virtual void OnRunEnd() {}

 protected:
  ~IRTProxySink() = default;
};

// A new real-time provider, or null when none can be made. The caller owns it.
IRTProxy* MVRTProxyFactory();
