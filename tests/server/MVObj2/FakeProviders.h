/*
 * Lets the engine run without a real database or feed and shows a test what the engine asked of
 * them. The stubs implement the whole interfaces with neutral answers, and the doubles override
 * the parts that tests watch, writing calls as lines of text into a CallLog. MakeDB and MakeRT
 * create providers with a log per object, and a setup function can fill them with symbols and
 * items first. The tagged providers write into one shared log instead, so the order of calls
 * across both sides can be checked. Public fields steer the answers, and stored sinks let a test
 * call back into the engine.
 */
#pragma once
// Test doubles of the two feed providers and their objects, for every test of the engine.
//
// - Stub*: every operation answers "nothing" (0, null, empty), so a double overrides only what a
//   test looks at.
// - DBProxy, RTProxy, DBSymbol, RTItem: each object records its own calls as texts
//   ("AddToBatch 7 1 2 2330"); the engine is given them through MakeDB / MakeRT, and the latest
//   ones stay reachable through g_pDB and g_pRT.
// - TaggedDB, TaggedRT, TaggedDBSymbol, TaggedRTItem: all objects of a test write into one log,
//   each call tagged with its side ("RT.AddToBatch 1 3 4 2330", "Item.GetField ...").
// - DBNews, RTNews, StockNews: news objects with fixed answers.
// The engine owns (and deletes) the provider objects it is given.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "MVRTSP/RTProxy.h"

namespace fake {

// A thread-safe list of call texts, in call order.
class CallLog {
 public:
  // Takes the text as it stands, so a percent sign in it is harmless. A bare literal such as
  // "Disconnect" goes to the format overload below, which is the closer match for a const char*.
  void Add(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(line);
  }
  // The attribute lets the compiler check the arguments against the format. The hidden this counts
  // as argument 1, so the format is number 2 and the first value number 3.
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // A longer text is cut to 511 characters plus the closing null, so very long arguments do not
    // appear in full in the log.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(text);
  }
  // Hands back a copy made under the lock, so a test can walk the list while other threads go on
  // adding to it.
  std::vector<std::string> Calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
  }
  // Calls whose text starts with prefix.
  std::vector<std::string> Matching(const std::string& prefix) const {
    // Works on the copy from Calls and takes no lock itself; m_mutex is not recursive, so holding
    // it here while calling Calls would block.
    std::vector<std::string> out;
    for (const std::string& c : Calls()) {
      // This is a plain text prefix: "AddToBatch 1" also finds "AddToBatch 12 ...". A call text
      // shorter than the prefix simply does not match.
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    }
    return out;
  }
  // An empty prefix matches every line and so counts all calls.
  size_t Count(const std::string& prefix) const { return Matching(prefix).size(); }
  // Drops the calls made so far, so that a test can check only what follows; CAppFixture does this
  // after starting the application.
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
  }

 private:
  // Mutable, because the const readers have to take the lock as well.
  mutable std::mutex m_mutex;
  std::vector<std::string> m_calls;
};

// ---------------------------------------------------------------------------------------------
// Stubs

class StubDBSymbol : public IDBSymbol {
 public:
  // References are not tracked: both methods answer 0 and nothing is ever deleted here, so the
  // object's lifetime stays with its creator.
  int AddRef() override { return 0; }
  int Release() override { return 0; }
  std::string GetSymbolID() override { return {}; }
  std::string GetPairCode() override { return {}; }
  SHORT GetSymNo1() override { return 0; }
  SHORT GetSymNo2() override { return 0; }
  std::string GetFeedID() override { return {}; }
  std::string GetPairCode2() override { return {}; }
  int HasPairCode2() override { return 0; }
  // Answers 0 and leaves the record alone. The methods below treat their output arguments the same
  // way, so a caller finds in them what it put there.
  int GetBaseAttr(ProviderSymbolRecord* pRecord) override { return 0; }
  int GetExtendedAttr(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetBenchmark(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetRelation(int nKind, void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetRelationID(int nKind, void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetDBData(const char* pszDataSet, SHORT nType, void** ppData, int* pnSize) override {
    return 0;
  }
  int AddDBData(SHORT nType) override { return 0; }
  int RemoveDBData(SHORT nType) override { return 0; }
  void ClearDBData(int nKind) override {}
  void UpdateDBData(int nKind) override {}
  int GetTADataBefore(int nTAType, int nFreq, int n1, int n2, int n3, int n4, int n5,
                      const char* pszDataSet, int nLast) override {
    return 0;
  }
  int GetTADataAfter(int nTAType, int nFreq, int n1, int n2, int n3, int n4, int n5,
                     const char* pszDataSet, int nLast) override {
    return 0;
  }
  int AddTAData(int nTAType, int nFreq, const char* pszText) override { return 0; }
  int RemoveTAData(int nTAType, int nFreq, const char* pszText) override { return 0; }
  void ClearTAData(int nIndex, int nKind, const char* pszDataSet) override {}
  void UpdateTAData(int nIndex, int nKind, const char* pszDataSet) override {}
  int GetHistDataBefore(int nFreq, int n1, int n2, int n3, int n4, int n5, int n6,
                        const char* pszDataSet, int nLast) override {
    return 0;
  }
  int GetHistDataAfter(int nFreq, int n1, int n2, int n3, int n4, int n5, int n6,
                       const char* pszDataSet, int nLast) override {
    return 0;
  }
  int GetHDData(const char* pszDataSet, int n1, int n2, int n3, int n4, int n5, int n6,
                int n7) override {
    return 0;
  }
  int AddHistData(int nFreq) override { return 0; }
  int RemoveHistData(int nFreq) override { return 0; }
  void ClearHistData(int nKind) override {}
  void UpdateHistData(int nKind) override {}
  int GetHistAckDate(int nFreq) override { return 0; }
  int GetLotSize(int nValue) override { return 0; }
  int GetHistDataCount(const char* pszDataSet, int nFreq) override { return 0; }
  int AddHistDailyTickData(int a, int b) override { return 0; }
  int RemoveHistDailyTickData(int a, int b) override { return 0; }
  int GetHistDailyTickData(int a, int b, int* pnFirst, int* pnSecond) override { return 0; }
  int FillMergeRequest(MergeMinRequest* pRequest) override { return 0; }
};

// Follows the same rule as StubDBSymbol: the answer is 0, the outputs stay untouched and the
// reference count does not govern the lifetime. DBNews builds on it.
class StubDBNews : public IDBNewsSymbol {
 public:
  int AddRef() override { return 0; }
  int Release() override { return 0; }
  int GetCount() override { return 0; }
  int GetItemInfo(const char* pszDataSet, int nSize, void* pDest, int nStart, int nCount) override {
    return 0;
  }
  int GetHeadline(const char* pszDataSet, int nSize, void* pDest, int nStart, int nCount) override {
    return 0;
  }
  int GetItemTable1(const char* pszDataSet, int nIndex, void** ppRecords, int* pnCount) override {
    return 0;
  }
  int GetItemTable2(const char* pszDataSet, int nIndex, void** ppRecords, int* pnCount) override {
    return 0;
  }
  int GetDetail(const char* pszDataSet, int a, int b, void** ppText) override { return 0; }
};

// Base of StockNews, which overrides everything here but GetDetail; a test that asks for a detail
// text therefore gets 0 and no text.
class StubDBStockNews : public IDBStockNewsSymbol {
 public:
  int AddRef() override { return 0; }
  int Release() override { return 0; }
  int GetHeadline(const char* pszDataSet, void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetDetail(const char* pszDataSet, int a, int b, int c, int d, void** ppText) override {
    return 0;
  }
  int ClearHeadline(const char* pszDataSet) override { return 0; }
};

class StubDBProxy : public IDBProxy {
 public:
  // A bare stub answers 0 here, where DBProxy and TaggedDB answer 1 unless a test sets DBProxy's
  // result otherwise.
  int Init(const char* pszConfigFolder, const char* pszAppID, const char* pszDataSet,
           const char* pszRegion) override {
    return 0;
  }
  // TaggedDB keeps this 0, while DBProxy answers with its nConnectResult.
  int Connect(const char* pszServer, const char* pszUser) override { return 0; }
  void Disconnect() override {}
  void Terminate() override {}
  // Null stands for an unknown symbol in all three lookups.
  IDBSymbol* GetSymbolByCode(const char* pszCode, int nExch) override { return nullptr; }
  IDBSymbol* GetSymbol(const char* pszID) override { return nullptr; }
  IDBSymbol* GetSymbolInExch(const char* pszID, int nExch) override { return nullptr; }
  int GetSymbolValue(const char* pszID) override { return 0; }
  std::string GetExchCode(int nExch) override { return {}; }
  int GetExch(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetExchQuoteType(int nExch, std::string& strText) override { return 0; }
  // The sink is not kept, so a bare stub can never call back. DBProxy and TaggedDB store the
  // pointer.
  void RegisterSink(IDBProxySink* pSink) override {}
  void UnregisterSink(IDBProxySink* pSink) override {}
  // TaggedDB inherits this and forgets the bridge; only DBProxy keeps it, in pBridge.
  void SetBridge(IMVProviderBridge* pBridge) override {}
  int GetInfoData(SHORT nType, void** ppData, int* pnSize) override { return 0; }
  int GetTradeInfo(SHORT nType, void** ppData, int* pnSize) override { return 0; }
  int GetExtendData(SHORT nType, void** ppData, int* pnSize) override { return 0; }
  int AddInfoData(SHORT nType) override { return 0; }
  int RemoveInfoData(SHORT nType) override { return 0; }
  int FindSymbol(const char* pszText, void** ppRecords, SHORT* pnCount, int a, int b) override {
    return 0;
  }
  int FindSymbol2(const char* pszText, const char* pszText2, void** ppRecords, SHORT* pnCount,
                  int a, int b) override {
    return 0;
  }
  int GetSymbolType(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetSpreadRule(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetTAData(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetSymbolInfo(const char* pszID, void* pRecord) override { return 0; }
  int GetExtendAttr(const char* pszID, SHORT nKind, void* pRecord) override { return 0; }
  void SetAuth(const char* pszB, const char* pszC, const char* pszD) override {}
  int GetSubGroup(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount) override {
    return 0;
  }
  int GetGroupSymbol(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount,
                     int nFlag) override {
    return 0;
  }
  int FindSymbolGroup(const char* pszID, const char* pszText2, const char* pszText3,
                      void** ppRecords, SHORT* pnCount) override {
    return 0;
  }
  void OnSunrise(const char* pszCode, int nExch, int nValue) override {}
  int AddNews(const char* pszProvider) override { return 0; }
  int RemoveNews(const char* pszProvider) override { return 0; }
  int GetNewsProviderInfos(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetNewsSymbolInfos(const char* pszProvider, void** ppRecords, SHORT* pnCount) override {
    return 0;
  }
  IDBNewsSymbol* GetNewsSymbol(const char* pszText, const char* pszText2) override {
    return nullptr;
  }
  IDBStockNewsSymbol* GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                                         SHORT nSymNo2) override {
    return nullptr;
  }
  int GetNewsCategoryInfos(void** ppRecords, SHORT* pnCount) override { return 0; }
  int FindNewsSymbol(const void* pRecord) override { return 0; }
  int GetSymbolInfos2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) override {
    return 0;
  }
  int GetGroupTypeCount() override { return 0; }
  int RefreshBegin(const char* psz1, const char* psz2, const char* psz3) override { return 0; }
  int RefreshSetting(DWORD nFlags, DWORD* pnResult, int nMode) override { return 0; }
  int RefreshGroup(DWORD nFlags, DWORD* pnResult, int nMode, const char* pszGroups) override {
    return 0;
  }
  // The out list is neither cleared nor filled here; DBProxy replaces it with a list chosen by the
  // test.
  int RefreshSymbol(const std::vector<UINT>& in, std::vector<UINT>& out, int n1, int n2) override {
    return 0;
  }
  int RefreshEnd() override { return 0; }
  int RefreshAbort() override { return 0; }
  int UpdateNews(const char* pszProvider) override { return 0; }
  int GetBaseAttrs2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) override {
    return 0;
  }
  int BeginHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) override {
    return 0;
  }
  int EndHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) override {
    return 0;
  }
  int SetBackHistSpeed(int nSpeed) override { return 0; }
  int BeginHistReqDirect(HWND hWnd, int n1, int n2, int n3, int n4, const char* pszText) override {
    return 0;
  }
  int EndHistReqDirect(HWND hWnd, int n1, int n2, int n3, int n4, const char* pszText) override {
    return 0;
  }
  int HistReqDirectParse(const char* pszText, SHORT nValue, const char* pszText2) override {
    return 0;
  }
  int NewBackHistObj(int n1, int n2, int n3, int n4, const char* pszText, void** ppObject,
                     int* pnSteps, const char* pszText2) override {
    return 0;
  }
  int BackHistExec(void* pObject, int nStep) override { return 0; }
  int BackHistAbort(void* pObject) override { return 0; }
  int ReleaseBackHistObj(int n1, int n2, int n3, int n4, const char* pszText,
                         void* pObject) override {
    return 0;
  }
  int FindTradeSymbol(int a, int b, const char* pszText, void** ppRecords, SHORT* pnCount,
                      int nValue) override {
    return 0;
  }
  int GetTradeAttr2(const char* pszID, void* pRecord) override { return 0; }
  int GetTradeAttr(SHORT nExch, void** ppRecords, SHORT* pnCount) override { return 0; }
  void SetServerTime(LONG nDate, LONG nTime) override {}
  int GetTradeSymbolInfo(SHORT a, SHORT b, void** ppRecords, int* pnCount) override { return 0; }
  int GetTradeSymbolInfos(SHORT a, SHORT b, const char* pszText, void** ppRecords,
                          SHORT* pnCount) override {
    return 0;
  }
  int GetTradeID(const char* pszID, std::string& strOut) override { return 0; }
  int GetVexaID(SHORT nExch, const char* pszID, std::string& strOut) override { return 0; }
  int EX2VexaID2(SHORT nExch, const char* pszText, void** ppRecords, SHORT* pnCount) override {
    return 0;
  }
  int GetTradeSymbolInfo2(const char* pszID, void* pRecord) override { return 0; }
  int GetTradeBaseAttr(const char* pszID, ProviderSymbolRecord* pRecord) override { return 0; }
  int GetHtmlData(const char* pszDataSet, const char* psz1, const char* psz2, const char* psz3,
                  void** ppBlock, int* pnLength) override {
    return 0;
  }
  int AddHtmlData(const char* psz1, const char* psz2, const char* psz3, int nValue) override {
    return 0;
  }
  int RemoveHtmlData(const char* psz1, const char* psz2, const char* psz3) override { return 0; }
  int ClearHtmlData(const char* psz1, const char* psz2, const char* psz3) override { return 0; }
  void OnRTForward(int nValue) override {}
};

// Base of RTItem and TaggedRTItem. What neither of them overrides still answers 0 with the outputs
// untouched, so a new interface method needs its neutral answer here first.
class StubRTItem : public IRTItem {
 public:
  int AddRef() override { return 0; }
  int Release() override { return 0; }
  int GetBaseQuote(const char* pszDataSet, void* pDest, int nBaseLen) override { return 0; }
  int GetCurrentIndex(const char* pszDataSet, int k) override { return 0; }
  int GetField(const char* pszDataSet, int nField, int nStart, int nCount, SHORT nLength,
               void* pDest) override {
    return 0;
  }
  int GetFixPage(const char* pszDataSet, SHORT nPage, SHORT nKind, char* pszText, int b,
                 int a) override {
    return 0;
  }
  int GetIndexCount() override { return 0; }
  int GetTickIndex(int nValue) override { return 0; }
  int GetFieldNo(SHORT nKind) override { return 0; }
  int GetBaseAttr(ProviderSymbolRecord* pRecord) override { return 0; }
  void ClearBuffer() override {}
  void UpdateData(int n1, int n2) override {}
  int GetTickArray(const char* pszDataSet, int nField, SHORT nRecordSize, int nOutput, int* pnStart,
                   int* pnCount, int* pnResult) override {
    return 0;
  }
  int AskPageupTickData(int nField, int nStart, int nCount) override { return 0; }
  int SetValue(int nValue) override { return 0; }
  int SetValues(int n1, int n2, int n3, int n4) override { return 0; }
  int MergeMinData(int j, void* k, void* l, int m, int n, int p,
                   MergeMinRequest* pRequest) override {
    return 0;
  }
};

// The feed's counterpart of StubDBNews; unlike there, GetCount takes a data set.
class StubRTNews : public IRTNewsSymbol {
 public:
  int AddRef() override { return 0; }
  int Release() override { return 0; }
  int GetItemInfo(const char* pszDataSet, int nSize, void* pDest, int nStart, int nCount) override {
    return 0;
  }
  int GetHeadline(const char* pszDataSet, int nSize, void* pDest, int nStart, int nCount) override {
    return 0;
  }
  int GetItemTable1(const char* pszDataSet, int nIndex, void** ppRecords, int* pnCount) override {
    return 0;
  }
  int GetItemTable2(const char* pszDataSet, int nIndex, void** ppRecords, int* pnCount) override {
    return 0;
  }
  int GetDetail(const char* pszDataSet, int a, int b, void** ppText) override { return 0; }
  int GetCount(const char* pszDataSet) override { return 0; }
};

class StubRTProxy : public IRTProxy {
 public:
  int Init(const char* pszConfigFolder, const char* pszAppID, const char* pszRegion) override {
    return 0;
  }
  int Connect(const char* pszUser, ConnectionInfo* pInfo) override { return 0; }
  void Disconnect() override {}
  void Terminate() override {}
  // Leaves the list as it came. RTProxy replaces its content and TaggedRT appends to it, so the
  // two doubles differ for a list that is not empty.
  void GetExchangeChanges(int nExch, ReferenceChangeList& changes) override {}
  int RemoveExchange(int nExch) override { return 0; }
  int AddExchange(int nExch) override { return 0; }
  // Batch number 0 is used only by the bare stub; the doubles count from 1.
  int BeginAddBatch() override { return 0; }
  void AddToBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) override {}
  int CommitAddBatch(int nBatch, int nFlag, int a, int b, ReferenceChangeList& changes) override {
    return 0;
  }
  int BeginRemoveBatch() override { return 0; }
  void RemoveFromBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) override {
  }
  int CommitRemoveBatch(int nBatch, int a, int b, ReferenceChangeList& changes) override {
    return 0;
  }
  int AddTick(int nField, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
              int nValue) override {
    return 0;
  }
  int RemoveTick(int nField, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                 int nValue) override {
    return 0;
  }
  int AddFixPage(SHORT nPage, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                 int nValue) override {
    return 0;
  }
  int RemoveFixPage(SHORT nPage, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                    int nValue) override {
    return 0;
  }
  // Null means that the feed has no item for the symbol; the doubles answer this for a feed name
  // that was not added.
  IRTItem* GetItem(SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName, int nFlag) override {
    return nullptr;
  }
  int AddNews(const char* pszProvider) override { return 0; }
  int RemoveNews(const char* pszProvider) override { return 0; }
  IRTNewsSymbol* GetNewsSymbol(const char* pszText, const char* pszText2) override {
    return nullptr;
  }
  int GetNewsProviderSymbol(const char* pszProvider, void* pRecord) override { return 0; }
  void RegisterSink(IRTProxySink* pSink) override {}
  void UnregisterSink(IRTProxySink* pSink) override {}
  int GetFieldInfo(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetFrameStat(FrameStatRecord** ppRecord) override { return 0; }
  void SetAuth(const char* pszB, const char* pszC, const char* pszD) override {}
  void UpdateData(const char* pszItems, int n1, int n2) override {}
  int BridgeCall(int n1, int n2, int n3, int n4, int n5) override { return 0; }
  int UpdateNews(const char* pszProvider) override { return 0; }
  int GetServerClock(int* pnDate, int* pnTime) override { return 0; }
  int GetServerTime() override { return 0; }
  int GetServerDate() override { return 0; }
  void SetPullWindow(int nStart, int nEnd, int nFreq) override {}
  int BeginBackProc() override { return 0; }
  void AddBackProcItem(int nRequest, SHORT nSymNo1, SHORT nSymNo2,
                       const char* pszFeedName) override {}
  int RunBackProc(int nRequest) override { return 0; }
  int AbortBackProc(int nRequest) override { return 0; }
  void OnDBForward(int nValue) override {}
  int FillBaseAttr(SHORT nSymNo1, SHORT nSymNo2, ProviderSymbolRecord* pRecord) override {
    return 0;
  }
  void SetExch(const char* pszList) override {}
  int GetPullState() override { return 0; }
  int SetEcho(int nValue) override { return 0; }
  int SetNoDelay(int nValue) override { return 0; }
  int SetMonitorSymbol(int nValue) override { return 0; }
  int SetExchBackup(int n1, int n2) override { return 0; }
  int SubStrategys(int nValue) override { return 0; }
  int UnSubStrategys(int nValue) override { return 0; }
  int AddAlertEvent(int nValue) override { return 0; }
  int RemoveAlertEvent(int nValue) override { return 0; }
  int IsSymbolInUse(const char* pszCode, SHORT nExch) override { return 0; }
  int SetValue58(int nValue) override { return 0; }
  int SetValue59(int nValue) override { return 0; }
  int AddAlertTS(const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                 const std::vector<std::string>& ids) override {
    return 0;
  }
  int RemoveAlertTS(const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                    const std::vector<std::string>& ids) override {
    return 0;
  }
  int AddCallBackDataEvent(int nKind, int nValue) override { return 0; }
  int RemoveCallBackDataEvent(int nKind, int nValue) override { return 0; }
  int AddCallBackData(int nKind, const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                      const std::vector<std::string>& ids) override {
    return 0;
  }
  int RemoveCallBackData(int nKind, const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                         const std::vector<std::string>& ids) override {
    return 0;
  }
};

// ---------------------------------------------------------------------------------------------
// Providers with a log per object

class DBSymbol : public StubDBSymbol {
 public:
  // An empty feed, the default, means that the symbol has no feed id of its own.
  DBSymbol(std::string id, SHORT no1, SHORT no2, std::string feed = std::string())
      : strID(std::move(id)), nSymNo1(no1), nSymNo2(no2), strFeed(std::move(feed)) {
    // Takes the part before the first dot, so "2330.TW" gives "2330"; an id without a dot is taken
    // whole. It reads the member, because the parameter id has already been moved from.
    strCode = strID.substr(0, strID.find('.'));
  }
  ~DBSymbol() override = default;

  // Counts without ever deleting, since DBProxy owns the symbol. After balanced use nRefs is back
  // at 0, and a missing or surplus Release shows as another value.
  int AddRef() override { return ++nRefs; }
  int Release() override { return --nRefs; }
  std::string GetSymbolID() override { return strID; }
  std::string GetPairCode() override { return strCode; }
  SHORT GetSymNo1() override { return nSymNo1; }
  SHORT GetSymNo2() override { return nSymNo2; }
  std::string GetFeedID() override { return strFeed; }
  std::string GetPairCode2() override { return strPair2; }
  // There is no second pair code until a test fills strPair2.
  int HasPairCode2() override { return strPair2.empty() ? 0 : 1; }
  // Fills only the cells below; the rest of the record stays as the caller passed it.
  int GetBaseAttr(ProviderSymbolRecord* p) override {
    log.Add("GetBaseAttr");
    p->nSpan1 = nSpan1;
    p->nSpan2 = nSpan2;
    p->nBaseLen = nBaseLen;
    // Kinds run from 1 to 24 and each field is 4 bytes long. RTItem turns a kind into field number
    // kind + 100, so kind 1 is read as field 101 and comes back as bytes of 0x65.
    for (int i = 0; i < 24; ++i) {
      p->anFieldKind[i] = static_cast<int16_t>(i + 1);
      p->anFieldLen[i] = static_cast<int16_t>(4);
    }
    // Cuts an id that is too long for the cell and still closes it with a null.
    std::snprintf(p->szID, sizeof(p->szID), "%s", strID.c_str());
    return 1;
  }
  // With nExtCount at its default of 0 the table is null and its count 0, yet the answer is 1:
  // success with nothing in it.
  int GetExtendedAttr(void** pp, SHORT* pn) override { return Table(nExtCount, 130, pp, pn); }
  // Gives nBenchCount records of 100 bytes, all 'b'. The block belongs to the symbol and is valid
  // until the next call, which fills it anew. The outputs are set even when a test makes
  // nBenchResult 0.
  int GetBenchmark(void** pp, SHORT* pn) override {
    // The engine copies these records: keep them here.
    benchmark.assign(static_cast<size_t>(nBenchCount) * 100, 'b');
    *pp = benchmark.data();
    *pn = nBenchCount;
    return nBenchResult;
  }
  // GetRelation and GetRelationID share nRelationCount but differ in record size: a count of 2
  // gives 188 zero bytes here and 38 there.
  int GetRelation(int kind, void** pp, SHORT* pn) override {
    log.Add("GetRelation %d", kind);
    return Table(nRelationCount, 94, pp, pn);
  }
  int GetRelationID(int kind, void** pp, SHORT* pn) override {
    log.Add("GetRelationID %d", kind);
    return Table(nRelationCount, 19, pp, pn);
  }
  // The symbol's own address and the size 77 are marks for a test to compare, not a block of data:
  // nobody may free them or read 77 bytes there as a record.
  int GetDBData(const char* ds, SHORT type, void** pp, int* pn) override {
    log.Add("GetDBData %s %d", ds, type);
    *pp = this;
    *pn = 77;
    return 1;
  }
  // Add returns nothing, so the comma operator runs it first and then gives 1 as the answer. The
  // one-line overrides further down use the same form.
  int AddDBData(SHORT t) override { return log.Add("AddDBData %d", t), 1; }
  int RemoveDBData(SHORT t) override { return log.Add("RemoveDBData %d", t), 1; }
  void ClearDBData(int k) override { log.Add("ClearDBData %d", k); }
  void UpdateDBData(int k) override { log.Add("UpdateDBData %d", k); }
  // The four reads of this kind answer 42, 43, 44 and 45, so the result alone tells which of them
  // was reached. The arguments are logged in call order, which makes a swapped pair visible.
  int GetTADataBefore(int ta, int f, int a, int b, int c, int d, int e, const char* ds,
                      int last) override {
    log.Add("GetTADataBefore %d %d %d %d %d %d %d %s %d", ta, f, a, b, c, d, e, ds, last);
    return 42;
  }
  int GetTADataAfter(int ta, int f, int a, int b, int c, int d, int e, const char* ds,
                     int last) override {
    log.Add("GetTADataAfter %d %d %d %d %d %d %d %s %d", ta, f, a, b, c, d, e, ds, last);
    return 43;
  }
  int AddTAData(int ta, int f, const char* t) override {
    return log.Add("AddTAData %d %d %s", ta, f, t), 1;
  }
  int RemoveTAData(int ta, int f, const char* t) override {
    return log.Add("RemoveTAData %d %d %s", ta, f, t), 1;
  }
  void ClearTAData(int j, int i, const char* ds) override {
    log.Add("ClearTAData %d %d %s", j, i, ds);
  }
  void UpdateTAData(int j, int i, const char* ds) override {
    log.Add("UpdateTAData %d %d %s", j, i, ds);
  }
  int GetHistDataBefore(int f, int a, int b, int c, int d, int e, int g, const char* ds,
                        int last) override {
    log.Add("GetHistDataBefore %d %d %d %d %d %d %d %s %d", f, a, b, c, d, e, g, ds, last);
    return 44;
  }
  int GetHistDataAfter(int f, int a, int b, int c, int d, int e, int g, const char* ds,
                       int last) override {
    log.Add("GetHistDataAfter %d %d %d %d %d %d %d %s %d", f, a, b, c, d, e, g, ds, last);
    return 45;
  }
  // The answer comes from nHDResult, so a test can make this read fail while the call is still
  // logged.
  int GetHDData(const char* ds, int a, int b, int c, int d, int e, int f, int g) override {
    log.Add("GetHDData %s %d %d %d %d %d %d %d", ds, a, b, c, d, e, f, g);
    return nHDResult;
  }
  int AddHistData(int f) override { return log.Add("AddHistData %d", f), 1; }
  int RemoveHistData(int f) override { return log.Add("RemoveHistData %d", f), 1; }
  void ClearHistData(int k) override { log.Add("ClearHistData %d", k); }
  void UpdateHistData(int k) override { log.Add("UpdateHistData %d", k); }
  int GetHistAckDate(int f) override { return log.Add("GetHistAckDate %d", f), 20261216; }
  int GetLotSize(int v) override { return log.Add("GetLotSize %d", v), 1000; }
  int GetHistDataCount(const char* ds, int f) override {
    return log.Add("GetHistDataCount %s %d", ds, f), 250;
  }
  int AddHistDailyTickData(int a, int b) override {
    return log.Add("AddHistDailyTickData %d %d", a, b), 1;
  }
  int RemoveHistDailyTickData(int a, int b) override {
    return log.Add("RemoveHistDailyTickData %d %d", a, b), 1;
  }
  // Two different values, 11 and 22, so that mixed-up output pointers are noticed.
  int GetHistDailyTickData(int a, int b, int* p1, int* p2) override {
    log.Add("GetHistDailyTickData %d %d", a, b);
    *p1 = 11;
    *p2 = 22;
    return 1;
  }
  // Reads the kind from the request and then adds the data to it. The block has to come from
  // malloc to suit the way it is released, and its 16 bytes are not initialised. When the same
  // request reaches RTItem::MergeMinData, the log there shows count=2.
  int FillMergeRequest(MergeMinRequest* p) override {
    log.Add("FillMergeRequest kind=%d", p->nKind);
    p->pData = std::malloc(16);  // the engine frees it
    p->nCount = 2;
    return 1;
  }

  std::string strID, strCode;
  SHORT nSymNo1, nSymNo2;
  std::string strFeed, strPair2;
  int nRefs = 0;
  // Copied into the record by GetBaseAttr. RTItem can later replace the first of them through
  // nSpan1Override.
  int32_t nSpan1 = -1, nSpan2 = -1;
  int16_t nBaseLen = 8;
  // The counts set how many records the table reads give and the results what the reads answer. By
  // default the tables are empty and the reads succeed.
  int nExtCount = 0, nRelationCount = 0, nBenchCount = 0, nBenchResult = 1, nHDResult = 1;
  std::vector<char> benchmark;
  CallLog log;

 private:
  // Tables the provider allocates for the caller (freed by the caller).
  int Table(int count, int size, void** pp, SHORT* pn) {
    *pn = static_cast<SHORT>(count);
    *pp = count > 0 ? std::calloc(static_cast<size_t>(count), static_cast<size_t>(size)) : nullptr;
    // A count of 0 gave a null pointer, so there is no block to remember.
    if (*pp) tables.push_back(*pp);
    return 1;
  }

 public:
  // Blocks handed out; freed when the symbol goes (tests read, never free them).
  std::vector<void*> tables;
  // Empties the list after freeing, so a second call frees nothing twice. Pointers that a test
  // took from these tables are dead from here on.
  void FreeTables() {
    for (void* p : tables) std::free(p);
    tables.clear();
  }
};

// A feed item whose answers are computed from the arguments (100 + k, v * 10, kind + 100), so a
// test can work out the expected value and see whether the argument arrived unchanged.
class RTItem : public StubRTItem {
 public:
  ~RTItem() override = default;
  // Counts only; the item is owned by RTProxy's items and outlives a count of 0.
  int AddRef() override { return ++nRefs; }
  int Release() override { return --nRefs; }
  // Fills the base quote with 'B'.
  int GetBaseQuote(const char* ds, void* p, int len) override {
    log.Add("GetBaseQuote %s %d", ds, len);
    // The length must not be negative and the caller's buffer must hold all of it; there is no
    // check here as there is in GetField.
    std::memset(p, 'B', static_cast<size_t>(len));
    return 1;
  }
  int GetCurrentIndex(const char* ds, int k) override { return 100 + k; }
  // Fills the field with the low byte of its field number.
  int GetField(const char* ds, int field, int start, int count, SHORT len, void* p) override {
    log.Add("GetField %s %d %d %d %d", ds, field, start, count, len);
    // Fills one record of len bytes, whatever the count says. A null buffer, or a length or count
    // that is not positive, skips the fill, but the call is logged and answers the field number
    // all the same.
    if (p && len > 0 && count > 0) std::memset(p, field & 0xFF, static_cast<size_t>(len));
    return field;
  }
  int GetFixPage(const char* ds, SHORT page, SHORT kind, char* text, int b, int a) override {
    // A null text is logged as an empty one, because %s must not be given a null pointer.
    log.Add("GetFixPage %s %d %d %s %d %d", ds, page, kind, text ? text : "", b, a);
    return 1;
  }
  int GetIndexCount() override { return nIndexCount; }
  int GetTickIndex(int v) override { return v * 10; }
  int GetFieldNo(SHORT kind) override { return kind + 100; }
  int GetBaseAttr(ProviderSymbolRecord* p) override {
    log.Add("GetBaseAttr");
    // 0 means no override: the record then keeps the span it came with, such as the one DBSymbol
    // wrote.
    if (nSpan1Override != 0) p->nSpan1 = nSpan1Override;
    return 1;
  }
  void ClearBuffer() override { log.Add("ClearBuffer"); }
  void UpdateData(int a, int b) override { log.Add("UpdateData %d %d", a, b); }
  // Logs the start and count as they come in and does not change them; only the result cell is
  // set, to 5. All three pointers have to be valid.
  int GetTickArray(const char* ds, int field, SHORT size, int out, int* ps, int* pc,
                   int* pr) override {
    log.Add("GetTickArray %s %d %d %d %d %d", ds, field, size, out, *ps, *pc);
    *pr = 5;
    return 1;
  }
  int AskPageupTickData(int field, int s, int c) override {
    return log.Add("AskPageupTickData %d %d %d", field, s, c), 1;
  }
  int SetValue(int v) override { return log.Add("SetValue %d", v), 1; }
  int SetValues(int a, int b, int c, int d) override {
    return log.Add("SetValues %d %d %d %d", a, b, c, d), 1;
  }
  // Shows kind and count from the request, so a test can see that the request was filled before it
  // came here. The two data pointers are not logged or used.
  int MergeMinData(int j, void* k, void* l, int m, int n, int p, MergeMinRequest* r) override {
    log.Add("MergeMinData %d %d %d %d kind=%d count=%d", j, m, n, p, r->nKind, r->nCount);
    return 1;
  }

  int nRefs = 0;
  int nIndexCount = 3;
  int32_t nSpan1Override = 0;
  CallLog log;
};

class DBProxy : public StubDBProxy {
 public:
  // Runs while the symbols still exist: the tables they gave out are freed first, then the map
  // deletes the symbols themselves.
  ~DBProxy() override {
    for (auto& [id, p] : symbols) p->FreeTables();
  }
  // The pointer returned stays valid while other symbols are added, since the map holds the symbol
  // through a unique_ptr. Add an id only once: a second add replaces the first symbol and destroys
  // it.
  DBSymbol* AddSymbol(const std::string& id, int exch, SHORT no1, SHORT no2,
                      const std::string& feed = std::string()) {
    auto p = std::make_unique<DBSymbol>(id, no1, no2, feed);
    DBSymbol* raw = p.get();
    // Files the symbol under its short code and exchange as well: "2330.TW" on exchange 1 is found
    // as {"2330", 1}. This has to use raw, since p gives the symbol away in the next line.
    byCode[{raw->strCode, exch}] = raw;
    symbols[id] = std::move(p);
    return raw;
  }

  int Init(const char* c, const char* a, const char* d, const char* r) override {
    log.Add("Init %s %s %s %s", c, a, d, r);
    // Set nInitResult to 0 to see how the engine takes a failed start; the call is in the log
    // either way.
    return nInitResult;
  }
  int Connect(const char* s, const char* u) override {
    return log.Add("Connect %s %s", s, u), nConnectResult;
  }
  void Disconnect() override { log.Add("Disconnect"); }
  void Terminate() override { log.Add("Terminate"); }
  // Needs both code and exchange to match. The symbol lookups of this class write nothing into the
  // log, unlike those of TaggedDB.
  IDBSymbol* GetSymbolByCode(const char* code, int exch) override {
    auto it = byCode.find({code, exch});
    return it == byCode.end() ? nullptr : it->second;
  }
  // The id must not be null, because the map lookup makes a std::string of it.
  IDBSymbol* GetSymbol(const char* id) override {
    auto it = symbols.find(id);
    return it == symbols.end() ? nullptr : it->second.get();
  }
  // The exchange is ignored, so a symbol is found under any exchange number; TaggedDB does compare
  // it.
  IDBSymbol* GetSymbolInExch(const char* id, int) override { return GetSymbol(id); }
  // An exchange that is not in exchCodes gives an empty code.
  std::string GetExchCode(int exch) override {
    auto it = exchCodes.find(exch);
    return it == exchCodes.end() ? std::string() : it->second;
  }
  void RegisterSink(IDBProxySink* p) override { pSink = p; }
  void UnregisterSink(IDBProxySink* p) override {
    // Forgets the sink only if it is the one registered, so a late call from an older sink does
    // not cut off a newer one.
    if (pSink == p) pSink = nullptr;
  }
  void SetBridge(IMVProviderBridge* p) override { pBridge = p; }
  // Tells only whether the id is known; the record is not filled.
  int GetSymbolInfo(const char* id, void*) override { return GetSymbol(id) ? 1 : 0; }
  void SetAuth(const char* b, const char* c, const char* d) override {
    log.Add("SetAuth %s %s %s", b, c, d);
  }
  void OnSunrise(const char* code, int exch, int v) override {
    log.Add("OnSunrise %s %d %d", code, exch, v);
  }
  // The answers 7 here, 3 for RefreshEnd and 4 for RefreshAbort differ from the usual 1, so a test
  // can see that each is passed on as it is.
  int RefreshBegin(const char* a, const char* b, const char* c) override {
    return log.Add("RefreshBegin %s %s %s", a, b, c), 7;
  }
  // Gives nRefreshOut as the result flags, the same value as RefreshGroup, so one field steers
  // both.
  int RefreshSetting(DWORD f, DWORD* r, int m) override {
    log.Add("RefreshSetting %u %d", f, m);
    *r = nRefreshOut;
    return 1;
  }
  int RefreshGroup(DWORD f, DWORD* r, int m, const char* g) override {
    log.Add("RefreshGroup %u %d %s", f, m, g);
    *r = nRefreshOut;
    return 1;
  }
  // Logs how many ids came in, not which ones. The out list is replaced even when
  // nRefreshSymbolResult is set to 0.
  int RefreshSymbol(const std::vector<UINT>& in, std::vector<UINT>& out, int, int) override {
    log.Add("RefreshSymbol %zu", in.size());
    out = refreshSymbolsOut;
    return nRefreshSymbolResult;
  }
  int RefreshEnd() override { return log.Add("RefreshEnd"), 3; }
  int RefreshAbort() override { return log.Add("RefreshAbort"), 4; }
  int BeginHistReqDirect(HWND, int a, int b, int c, int d, const char* t) override {
    return log.Add("BeginHistReqDirect %d %d %d %d %s", a, b, c, d, t), 1;
  }
  int EndHistReqDirect(HWND, int, int, int, int, const char*) override { return 1; }
  int HistReqDirectParse(const char*, SHORT, const char*) override { return 1; }
  // The step count is logged as it came in and then set to 6. The object handed out is the
  // provider itself, as a mark; that is why ReleaseBackHistObj only logs and deletes nothing.
  int NewBackHistObj(int a, int b, int c, int d, const char* t, void** pp, int* ps,
                     const char* t2) override {
    log.Add("NewBackHistObj %d %d %d %d %s %d %s", a, b, c, d, t, *ps, t2);
    // On failure neither the object nor the step count is written.
    if (!nNewBackHistResult) return 0;
    *pp = this;
    *ps = 6;
    return 1;
  }
  int BackHistExec(void*, int s) override { return log.Add("BackHistExec %d", s), 1; }
  int BackHistAbort(void*) override { return log.Add("BackHistAbort"), 1; }
  int ReleaseBackHistObj(int, int, int, int, const char*, void*) override {
    return log.Add("ReleaseBackHistObj"), 1;
  }
  void SetServerTime(LONG d, LONG t) override { log.Add("SetServerTime %d %d", d, t); }
  void OnRTForward(int v) override { log.Add("OnRTForward %d", v); }

  // Owns the symbols, by full id.
  std::map<std::string, std::unique_ptr<DBSymbol>> symbols;
  // Points into symbols and owns nothing, so every entry must refer to a symbol that is still
  // there.
  std::map<std::pair<std::string, int>, DBSymbol*> byCode;
  std::map<int, std::string> exchCodes{{1, "TW"}, {2, "OTC"}};
  int nInitResult = 1, nConnectResult = 1, nNewBackHistResult = 1, nRefreshSymbolResult = 1;
  DWORD nRefreshOut = 1;
  std::vector<UINT> refreshSymbolsOut;
  // Null before the engine registers and after it unregisters; in between a test can use it to
  // call the engine as the provider would.
  IDBProxySink* pSink = nullptr;
  IMVProviderBridge* pBridge = nullptr;
  CallLog log;
};

class RTProxy : public StubRTProxy {
 public:
  // The key is the feed name alone, since GetItem looks at nothing else. Adding a name again
  // destroys the earlier item.
  RTItem* AddItem(const std::string& feed) {
    auto p = std::make_unique<RTItem>();
    RTItem* raw = p.get();
    items[feed] = std::move(p);
    return raw;
  }

  int Init(const char* c, const char* a, const char* r) override {
    log.Add("Init %s %s %s", c, a, r);
    return nInitResult;
  }
  int Connect(const char* u, ConnectionInfo* p) override {
    // Copes with a missing connection record or host: for user "U" and a null record the text is
    // "Connect U  0", with two spaces around the empty host.
    log.Add("Connect %s %s %d", u, p && p->pszPushHost ? p->pszPushHost : "", p ? p->nPort : 0);
    return nConnectResult;
  }
  void Disconnect() override { log.Add("Disconnect"); }
  void Terminate() override { log.Add("Terminate"); }
  // Replaces the list with nextChanges, as the commits below do, so earlier entries are lost.
  void GetExchangeChanges(int exch, ReferenceChangeList& c) override {
    log.Add("GetExchangeChanges %d", exch);
    c = nextChanges;
  }
  int RemoveExchange(int exch) override { return log.Add("RemoveExchange %d", exch), 1; }
  int AddExchange(int exch) override { return log.Add("AddExchange %d", exch), 1; }
  // Add and remove batches draw on one counter: an add batch that comes first is 1 and a remove
  // batch after it is 2. The number in the later calls therefore tells which batch they belong to.
  int BeginAddBatch() override { return log.Add("BeginAddBatch"), ++nBatch; }
  void AddToBatch(int b, SHORT n1, SHORT n2, const char* feed) override {
    log.Add("AddToBatch %d %d %d %s", b, n1, n2, feed);
  }
  int CommitAddBatch(int b, int flag, int a, int bb, ReferenceChangeList& c) override {
    log.Add("CommitAddBatch %d %d %d %d", b, flag, a, bb);
    // Throws after the call has been logged and before the list is changed, so a test finds the
    // attempt in the log and its changes untouched.
    if (bThrowOnCommit) throw std::runtime_error("feed gone");
    c = nextChanges;
    return 1;
  }
  int BeginRemoveBatch() override { return log.Add("BeginRemoveBatch"), ++nBatch; }
  void RemoveFromBatch(int b, SHORT n1, SHORT n2, const char* feed) override {
    log.Add("RemoveFromBatch %d %d %d %s", b, n1, n2, feed);
  }
  // bThrowOnCommit has no effect here: removing goes on working while adding throws.
  int CommitRemoveBatch(int b, int a, int bb, ReferenceChangeList& c) override {
    log.Add("CommitRemoveBatch %d %d %d", b, a, bb);
    c = nextChanges;
    return 1;
  }
  int AddTick(int f, SHORT n1, SHORT n2, const char* feed, int v) override {
    log.Add("AddTick %d %d %d %s %d", f, n1, n2, feed, v);
    // The same switch makes a single tick fail, with another message than the commit, so a test
    // can tell the two apart.
    if (bThrowOnCommit) throw std::runtime_error("tick gone");
    return 1;
  }
  int RemoveTick(int f, SHORT n1, SHORT n2, const char* feed, int v) override {
    return log.Add("RemoveTick %d %d %d %s %d", f, n1, n2, feed, v), 1;
  }
  int AddFixPage(SHORT p, SHORT n1, SHORT n2, const char* feed, int v) override {
    return log.Add("AddFixPage %d %d %d %s %d", p, n1, n2, feed, v), 1;
  }
  int RemoveFixPage(SHORT p, SHORT n1, SHORT n2, const char* feed, int v) override {
    return log.Add("RemoveFixPage %d %d %d %s %d", p, n1, n2, feed, v), 1;
  }
  // The numbers and the flag are logged but play no part in the lookup. The feed name must not be
  // null.
  IRTItem* GetItem(SHORT n1, SHORT n2, const char* feed, int flag) override {
    log.Add("GetItem %d %d %s %d", n1, n2, feed, flag);
    auto it = items.find(feed);
    return it == items.end() ? nullptr : it->second.get();
  }
  void RegisterSink(IRTProxySink* p) override { pSink = p; }
  void UnregisterSink(IRTProxySink* p) override {
    if (pSink == p) pSink = nullptr;
  }
  // Without bHasFrameStat the answer is 0 and a null pointer. Otherwise each call gives a new
  // calloc block with a copy of frameStat, and the provider keeps no hold of that block.
  int GetFrameStat(FrameStatRecord** pp) override {
    if (!bHasFrameStat) {
      *pp = nullptr;
      return 0;
    }
    *pp = static_cast<FrameStatRecord*>(std::calloc(1, sizeof(FrameStatRecord)));
    **pp = frameStat;
    return 1;
  }
  void SetAuth(const char* b, const char* c, const char* d) override {
    log.Add("SetAuth %s %s %s", b, c, d);
  }
  void UpdateData(const char* items, int a, int b) override {
    log.Add("UpdateData %s %d %d", items, a, b);
  }
  // The sum of the arguments, so 1, 2, 3, 4, 5 gives 15: a lost argument or an answer that is not
  // passed back shows in one number.
  int BridgeCall(int a, int b, int c, int d, int e) override {
    log.Add("BridgeCall %d %d %d %d %d", a, b, c, d, e);
    return a + b + c + d + e;
  }
  // CEngineTest::WaitForFirstTick looks for this text to know that the first tick is over, so the
  // wording has to stay. The log's lock matters here, as the call can come from a worker thread.
  void SetPullWindow(int s, int e, int f) override { log.Add("SetPullWindow %d %d %d", s, e, f); }
  void OnDBForward(int v) override { log.Add("OnDBForward %d", v); }
  // Reports success without touching the record, so the values from the database side stay, such
  // as the base length of 8 from DBSymbol.
  int FillBaseAttr(SHORT n1, SHORT n2, ProviderSymbolRecord* p) override {
    log.Add("FillBaseAttr %d %d", n1, n2);
    return 1;
  }
  void SetExch(const char* l) override { log.Add("SetExch %s", l); }
  int GetPullState() override { return nPullState; }
  // Logged, but the answer stays 0 as in the stub, unlike the other logged calls that answer 1.
  int SetExchBackup(int a, int b) override { return log.Add("SetExchBackup %d %d", a, b), 0; }

  std::map<std::string, std::unique_ptr<RTItem>> items;
  ReferenceChangeList nextChanges;  // what every commit reports
  int nInitResult = 1, nConnectResult = 1, nPullState = 0, nBatch = 0;
  bool bThrowOnCommit = false;
  bool bHasFrameStat = false;
  FrameStatRecord frameStat{};
  IRTProxySink* pSink = nullptr;
  CallLog log;
};

// The factories the engine is given in tests, and what they made last. A test sets
// g_bNoDB / g_bNoRT to make a factory return nothing, and g_pfnSetupDB / g_pfnSetupRT to
// prepare a provider before the engine sees it.
inline DBProxy* g_pDB = nullptr;
// Does not own the provider. Once the engine has deleted it, the pointer is stale until the next
// MakeRT or ResetFactories.
inline RTProxy* g_pRT = nullptr;
inline bool g_bNoDB = false;
inline bool g_bNoRT = false;
inline void (*g_pfnSetupDB)(DBProxy*) = nullptr;
inline void (*g_pfnSetupRT)(RTProxy*) = nullptr;

// When told to make nothing it leaves g_pDB as it was, so a test must not take that pointer for
// the result of this call.
inline IDBProxy* MakeDB() {
  if (g_bNoDB) return nullptr;
  g_pDB = new DBProxy();
  // Runs before the engine gets the provider, so symbols and failure results are in place for its
  // very first call. g_pDB is already set by then.
  if (g_pfnSetupDB) g_pfnSetupDB(g_pDB);
  return g_pDB;
}

// Works as MakeDB does, with its own switch and setup function, so a test can withhold the feed
// and still have the database.
inline IRTProxy* MakeRT() {
  if (g_bNoRT) return nullptr;
  g_pRT = new RTProxy();
  if (g_pfnSetupRT) g_pfnSetupRT(g_pRT);
  return g_pRT;
}

// Only forgets the pointers and deletes nothing, since the engine owns the providers. CEngineTest
// calls it after the module has been reset, and before the factories are installed, so no setting
// leaks from one test into the next.
inline void ResetFactories() {
  g_pDB = nullptr;
  g_pRT = nullptr;
  g_bNoDB = g_bNoRT = false;
  g_pfnSetupDB = nullptr;
  g_pfnSetupRT = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Providers with one tagged log per test

inline std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    // Puts a space only after some text is there: {"a", "", "b"} gives "a  b" with two spaces,
    // while an empty first part leaves no trace.
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}
inline std::string Str(int n) { return std::to_string(n); }
// Makes null loggable and usable as a map key: a lookup with a null id looks for "(null)" and
// finds nothing unless a test added that name.
inline std::string Str(const char* psz) { return psz ? psz : "(null)"; }

// A feed item: the base quote is filled with 'B', a field with the low byte of its field
// number (kind + 100).
class TaggedRTItem : public StubRTItem {
 public:
  // Keeps a reference to the log, so the log has to outlive the item. CAppFixture sees to this by
  // resetting the module in TearDown, while its log member still exists.
  TaggedRTItem(CallLog& log, std::string feed) : m_log(log), m_feed(std::move(feed)) {}
  int AddRef() override { return ++m_nRefs; }
  int Release() override { return --m_nRefs; }
  int GetBaseQuote(const char* pszDataSet, void* pDest, int nBaseLen) override {
    // Logged before the fill, with the feed name, since the items of a test share the log.
    m_log.Add(Join({"Item.GetBaseQuote", m_feed, Str(pszDataSet), Str(nBaseLen)}));
    memset(pDest, 'B', nBaseLen);
    return 1;
  }
  int GetField(const char* pszDataSet, int nField, int nStart, int nCount, SHORT nLength,
               void* pDest) override {
    // The data set is missing from the text, so a call with a wrong one would look the same here;
    // GetBaseQuote does log it.
    m_log.Add(Join({"Item.GetField", m_feed, Str(nField), Str(nStart), Str(nCount), Str(nLength)}));
    // Kind 3 is read as field 103 and gives nLength bytes of 0x67. The fill is not guarded as in
    // RTItem: the buffer must be valid and the length not negative. The answer is 1, not the field
    // number.
    memset(pDest, nField & 0xff, nLength);
    return 1;
  }
  int GetFieldNo(SHORT nKind) override { return nKind + 100; }
  void ClearBuffer() override { m_log.Add(Join({"Item.ClearBuffer", m_feed})); }
  int SetValue(int nValue) override {
    m_log.Add(Join({"Item.SetValue", m_feed, Str(nValue)}));
    return 1;
  }
  int SetValues(int n1, int n2, int n3, int n4) override {
    m_log.Add(Join({"Item.SetValues", m_feed, Str(n1), Str(n2), Str(n3), Str(n4)}));
    return 1;
  }

  int m_nRefs = 0;

 private:
  CallLog& m_log;
  std::string m_feed;
};

// A database symbol. The database side of its base record carries the id, exchange, name "DB"
// and the span cells -1 (outside any trading span).
class TaggedDBSymbol : public StubDBSymbol {
 public:
  TaggedDBSymbol(CallLog& log, std::string id, int nExch, SHORT no1, SHORT no2, std::string feed)
      : m_id(std::move(id)),
        m_nExch(nExch),
        m_no1(no1),
        m_no2(no2),
        m_feed(std::move(feed)),
        m_log(log) {
    // Gives "2330" for "2330.TW", from the member because the parameter has been moved from.
    m_code = m_id.substr(0, m_id.find('.'));
  }
  ~TaggedDBSymbol() override = default;

  // Counts only; TaggedDB owns the symbol and a Release down to 0 deletes nothing.
  int AddRef() override { return ++m_nRefs; }
  int Release() override { return --m_nRefs; }
  std::string GetSymbolID() override { return m_id; }
  std::string GetPairCode() override { return m_code; }
  SHORT GetSymNo1() override { return m_no1; }
  SHORT GetSymNo2() override { return m_no2; }
  std::string GetFeedID() override { return m_feed; }
  std::string GetPairCode2() override { return m_code2; }
  int HasPairCode2() override { return !m_code2.empty(); }
  int GetBaseAttr(ProviderSymbolRecord* pRecord) override {
    // Also written when TaggedDB builds its own tables through this method, so one table read can
    // add a line for each symbol.
    m_log.Add(Join({"Sym.GetBaseAttr", m_id}));
    pRecord->nExchID = static_cast<int16_t>(m_nExch);
    // Copies at most one character less than the cell holds and never writes the last byte. A long
    // id is closed only if the record came in zeroed, as the table reads of TaggedDB see to.
    strncpy(pRecord->szID, m_id.c_str(), sizeof pRecord->szID - 1);
    strcpy(pRecord->szName, "DB");
    pRecord->nSymNo2 = m_no2;
    pRecord->nSpan1 = -1;
    pRecord->nSpan2 = -1;
    return 1;
  }
  // Three zeroed records of 130 bytes in a new block on each call. The symbol does not remember
  // the block, unlike DBSymbol's tables; it passes to the caller.
  int GetExtendedAttr(void** ppRecords, SHORT* pnCount) override {
    *ppRecords = calloc(3, 130);
    *pnCount = 3;
    return 1;
  }
  // Two zeroed records of 94 bytes, likewise handed over to the caller; the kind appears only in
  // the log and does not change the table.
  int GetRelation(int nKind, void** ppRecords, SHORT* pnCount) override {
    m_log.Add(Join({"Sym.GetRelation", m_id, Str(nKind)}));
    *ppRecords = calloc(2, 94);
    *pnCount = 2;
    return 1;
  }
  // The three Clear methods log the symbol without their arguments, while the Update methods log
  // those too. A check on the kind is therefore possible only for updates.
  void ClearDBData(int nKind) override { m_log.Add(Join({"Sym.ClearDBData", m_id})); }
  void UpdateDBData(int nKind) override { m_log.Add(Join({"Sym.UpdateDBData", m_id, Str(nKind)})); }
  void ClearHistData(int nKind) override { m_log.Add(Join({"Sym.ClearHistData", m_id})); }
  void UpdateHistData(int nKind) override {
    m_log.Add(Join({"Sym.UpdateHistData", m_id, Str(nKind)}));
  }
  void ClearTAData(int nIndex, int nKind, const char* pszDataSet) override {
    m_log.Add(Join({"Sym.ClearTAData", m_id}));
  }
  void UpdateTAData(int nIndex, int nKind, const char* pszDataSet) override {
    m_log.Add(Join({"Sym.UpdateTAData", m_id, Str(nIndex), Str(nKind), Str(pszDataSet)}));
  }

  int m_nRefs = 0;
  // These fields are public, so a test can change a symbol after adding it. Changing m_id does not
  // move it in TaggedDB's map, which goes on finding it under the old id.
  std::string m_id;
  std::string m_code;
  std::string m_code2;  // second pair code; empty: none
  int m_nExch;
  SHORT m_no1;
  SHORT m_no2;
  std::string m_feed;

 private:
  CallLog& m_log;
};

class TaggedDB : public StubDBProxy {
 public:
  explicit TaggedDB(CallLog& log) : m_log(log) {}

  // The reference stays valid as more symbols are added, so a test can go on setting fields such
  // as m_code2. It ends when the same id is added again.
  TaggedDBSymbol& AddSymbol(const std::string& id, int nExch, SHORT no1, SHORT no2,
                            const std::string& feed = "") {
    auto p = std::make_unique<TaggedDBSymbol>(m_log, id, nExch, no1, no2, feed);
    TaggedDBSymbol& ref = *p;
    m_symbols[id] = std::move(p);
    return ref;
  }
  // Looks up without logging; the overrides and the tests share it, so a test's own lookups leave
  // the log as it is.
  TaggedDBSymbol* Find(const std::string& id) {
    auto it = m_symbols.find(id);
    return it == m_symbols.end() ? nullptr : it->second.get();
  }

  int Init(const char*, const char*, const char*, const char*) override { return 1; }
  IDBSymbol* GetSymbol(const char* pszID) override {
    m_log.Add(Join({"DB.GetSymbol", Str(pszID)}));
    return Find(Str(pszID));
  }
  IDBSymbol* GetSymbolInExch(const char* pszID, int nExch) override {
    m_log.Add(Join({"DB.GetSymbolInExch", Str(pszID), Str(nExch)}));
    TaggedDBSymbol* p = Find(Str(pszID));
    // A known id under another exchange counts as unknown: "2330.TW" added for exchange 1 gives
    // null when asked for with 2.
    return p && p->m_nExch == nExch ? p : nullptr;
  }
  IDBSymbol* GetSymbolByCode(const char* pszCode, int nExch) override {
    // Compares the short code, so "2330" finds "2330.TW". When several symbols fit, the first in
    // id order is returned. This lookup is not logged.
    for (auto& [id, p] : m_symbols)
      if (p->m_code == Str(pszCode) && p->m_nExch == nExch) return p.get();
    return nullptr;
  }
  void RegisterSink(IDBProxySink* pSink) override {
    m_log.Add("DB.RegisterSink");
    m_pSink = pSink;
  }
  void UnregisterSink(IDBProxySink* pSink) override {
    // Logged even when the sink is not the registered one; only the registered one is then
    // forgotten.
    m_log.Add("DB.UnregisterSink");
    if (pSink == m_pSink) m_pSink = nullptr;
  }
  // Every table read answers m_nTableResult with m_nTableCount records numbered 1, 2, ...
  int GetExch(void** ppRecords, SHORT* pnCount) override { return Table(184, ppRecords, pnCount); }
  int GetGroupSymbol(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount,
                     int nFlag) override {
    m_log.Add(Join({"DB.GetGroupSymbol", Str(nType), Str(pszID), Str(nFlag)}));
    return Table(94, ppRecords, pnCount);
  }
  // A null record is allowed and makes this a mere test for existence, which also leaves no line
  // in the log.
  int GetSymbolInfo(const char* pszID, void* pRecord) override {
    TaggedDBSymbol* p = Find(Str(pszID));
    if (!p) return 0;
    if (pRecord) {
      ProviderSymbolRecord full{};
      p->GetBaseAttr(&full);
      // The short record is the first 94 bytes of the full one, so the full one is built first and
      // its front part copied.
      memcpy(pRecord, &full, 94);
    }
    return 1;
  }
  int GetExtendAttr(const char* pszID, SHORT nKind, void* pRecord) override {
    if (!Find(Str(pszID))) return 0;
    // Fills the record with the low byte of the kind: kind 2 gives 130 bytes of 0x02, by which a
    // test can tell the kinds apart.
    memset(pRecord, nKind, 130);
    return 1;
  }
  // The SymbolInfoRecords of an exchange (a), in id order.
  int GetSymbolInfos2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) override {
    m_log.Add(Join({"DB.GetSymbolInfos2", Str(a), Str(b), Str(nValue)}));
    // The call is already logged at this point; with m_nTableResult 0 the outputs stay as they
    // were.
    if (!m_nTableResult) return 0;
    std::vector<TaggedDBSymbol*> list;
    for (auto& [id, p] : m_symbols)
      if (p->m_nExch == a) list.push_back(p.get());
    // One record more than needed, so that an exchange without symbols still gives a real block
    // and a count of 0. With the three symbols of CAppFixture, all on exchange 1, it is 4 times 94
    // bytes.
    BYTE* pBlock = static_cast<BYTE*>(calloc(list.size() + 1, 94));
    for (size_t i = 0; i < list.size(); ++i) {
      ProviderSymbolRecord full{};
      list[i]->GetBaseAttr(&full);
      // GetBaseAttr does not fill the feed id, so it is added here. As full starts zeroed, the
      // last byte still closes a long one.
      strncpy(full.szFeedID, list[i]->m_feed.c_str(), sizeof full.szFeedID - 1);
      memcpy(pBlock + i * 94, &full, 94);
    }
    *ppRecords = pBlock;
    *pnCount = static_cast<SHORT>(list.size());
    return 1;
  }
  int GetNewsSymbolInfos(const char* pszProvider, void** ppRecords, SHORT* pnCount) override {
    if (!m_nTableResult) return 0;
    return Table(20, ppRecords, pnCount);
  }
  int FindNewsSymbol(const void* pRecord) override { return m_nFindNewsSymbol; }
  // Null unless a test sets m_pNews, so by default there is no news symbol.
  IDBNewsSymbol* GetNewsSymbol(const char*, const char*) override { return m_pNews; }
  IDBStockNewsSymbol* GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                                         SHORT nSymNo2) override {
    m_log.Add(Join({"DB.GetStockNewsSymbol", Str(pszID), Str(pszText), Str(nValue), Str(nSymNo2)}));
    return m_pStockNews;
  }
  // Both numbers are ignored, so the answer holds the symbols of every exchange, unlike
  // GetSymbolInfos2. Nothing is logged for the call itself, only a line for each symbol from
  // GetBaseAttr.
  int GetBaseAttrs2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) override {
    if (!m_nTableResult) return 0;
    std::vector<TaggedDBSymbol*> list;
    for (auto& [id, p] : m_symbols) list.push_back(p.get());
    // The block is measured at 1108 bytes a record, while pRecords[i] steps by the size of the
    // structure. If the structure grows, this number has to follow, or the last records would run
    // past the block.
    auto* pRecords = static_cast<ProviderSymbolRecord*>(calloc(list.size() + 1, 1108));
    for (size_t i = 0; i < list.size(); ++i) list[i]->GetBaseAttr(&pRecords[i]);
    *ppRecords = pRecords;
    *pnCount = static_cast<SHORT>(list.size());
    return 1;
  }
  // An unknown id answers 0 and leaves the record alone; a known one goes through the symbol and
  // shows in the log as its GetBaseAttr.
  int GetTradeBaseAttr(const char* pszID, ProviderSymbolRecord* pRecord) override {
    TaggedDBSymbol* p = Find(Str(pszID));
    return p ? p->GetBaseAttr(pRecord) : 0;
  }
  int GetTradeID(const char* pszID, std::string& strOut) override {
    if (!Find(Str(pszID))) return 0;
    // "2330.TW" becomes "T2330.TW", so a trade id is easily told from the plain one. For an
    // unknown id the text stays as it was.
    strOut = "T" + Str(pszID);
    return 1;
  }
  int BeginHistRequest(SHORT, SHORT, SHORT, SHORT, const char*) override { return m_nTableResult; }
  int AddNews(const char* pszProvider) override {
    // Logged before the decision, so a refused provider appears in the log too. A test can thus
    // check what is done on the feed side once the database says no.
    m_log.Add(Join({"DB.AddNews", Str(pszProvider)}));
    return Str(pszProvider) != "X";  // the database refuses provider "X"
  }
  // Answers 0 although the call is logged; the feed side answers 1 to the same call.
  int RemoveNews(const char* pszProvider) override {
    m_log.Add(Join({"DB.RemoveNews", Str(pszProvider)}));
    return 0;
  }

  // The map sorts by id, which fixes the order in the table reads: CAppFixture's symbols come out
  // as 2317.TW, 2330.TW, 6505.TW, whatever order they were added in.
  std::map<std::string, std::unique_ptr<TaggedDBSymbol>> m_symbols;
  IDBProxySink* m_pSink = nullptr;
  // One switch for the table reads and for BeginHistRequest: 0 makes them fail.
  int m_nTableResult = 1;
  // Used by the generic tables alone; the symbol tables count the symbols in m_symbols.
  SHORT m_nTableCount = 2;
  int m_nFindNewsSymbol = 0;
  // Not owned: the test creates the news objects and keeps them alive as long as the engine may
  // use them.
  IDBNewsSymbol* m_pNews = nullptr;
  IDBStockNewsSymbol* m_pStockNews = nullptr;

 private:
  // Builds a table whose records can be told apart but carry no meaning. The block is new on each
  // call and goes to the caller.
  int Table(int nRecordSize, void** ppRecords, SHORT* pnCount) {
    if (!m_nTableResult) return 0;
    // The extra record keeps the block real when m_nTableCount is 0.
    BYTE* p = static_cast<BYTE*>(calloc(m_nTableCount + 1, nRecordSize));
    // Marks the first byte of each record with its number: two records of 94 bytes have 1 at
    // offset 0 and 2 at offset 94, the rest being zero. A wrong record size in the reader
    // therefore shows at the second record.
    for (int i = 0; i < m_nTableCount; ++i) p[i * nRecordSize] = static_cast<BYTE>(i + 1);
    *ppRecords = p;
    *pnCount = m_nTableCount;
    return 1;
  }

  CallLog& m_log;
};

class TaggedRT : public StubRTProxy {
 public:
  explicit TaggedRT(CallLog& log) : m_log(log) {}

  // A feed item for the feed name (the name the engine gives: feed id, else symbol id).
  TaggedRTItem& AddItem(const std::string& feed) {
    // In CAppFixture 2317.TW is found under its feed id "F2317" and 2330.TW, which has none, under
    // its own id. No item is added for 6505.TW, so GetItem answers null for it.
    auto p = std::make_unique<TaggedRTItem>(m_log, feed);
    TaggedRTItem& ref = *p;
    m_items[feed] = std::move(p);
    return ref;
  }

  int Init(const char*, const char*, const char*) override { return 1; }
  void GetExchangeChanges(int nExch, ReferenceChangeList& changes) override {
    // The size is that of the list as it came in, which shows whether the caller passes one list
    // on from exchange to exchange.
    m_log.Add(Join({"RT.GetExchangeChanges", Str(nExch), Str(static_cast<int>(changes.size()))}));
    // Appends, so the entries of several exchanges gather in one list: exchanges 1 and 2 give "1|"
    // and "2|".
    changes.push_back(Str(nExch) + "|");
  }
  int RemoveExchange(int nExch) override {
    m_log.Add(Join({"RT.RemoveExchange", Str(nExch)}));
    return 1;
  }
  int AddExchange(int nExch) override {
    m_log.Add(Join({"RT.AddExchange", Str(nExch)}));
    return 1;
  }
  int BeginAddBatch() override {
    // The number is raised before it is logged, so the text and the answer agree. Remove batches
    // use the same counter, so no two batches of a test share a number.
    m_log.Add(Join({"RT.BeginAddBatch", Str(++m_nBatch)}));
    return m_nBatch;
  }
  void AddToBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) override {
    m_log.Add(Join({"RT.AddToBatch", Str(nBatch), Str(nSymNo1), Str(nSymNo2), Str(pszFeedName)}));
  }
  int CommitAddBatch(int nBatch, int nFlag, int a, int b, ReferenceChangeList& changes) override {
    // Here too the size is taken before the list is overwritten in the next step; a test can thus
    // tell an empty list from one with entries left in it.
    m_log.Add(Join({"RT.CommitAddBatch", Str(nBatch), Str(nFlag), Str(a), Str(b),
                    Str(static_cast<int>(changes.size()))}));
    changes = m_commitChanges;
    return 1;
  }
  int BeginRemoveBatch() override {
    m_log.Add(Join({"RT.BeginRemoveBatch", Str(++m_nBatch)}));
    return m_nBatch;
  }
  void RemoveFromBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) override {
    m_log.Add(
        Join({"RT.RemoveFromBatch", Str(nBatch), Str(nSymNo1), Str(nSymNo2), Str(pszFeedName)}));
  }
  int CommitRemoveBatch(int nBatch, int a, int b, ReferenceChangeList& changes) override {
    m_log.Add(Join({"RT.CommitRemoveBatch", Str(nBatch), Str(a), Str(b),
                    Str(static_cast<int>(changes.size()))}));
    // Adding and removing report the same m_commitChanges; set it anew between the two to tell
    // them apart.
    changes = m_commitChanges;
    return 1;
  }
  IRTItem* GetItem(SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName, int nFlag) override {
    m_log.Add(Join({"RT.GetItem", Str(nSymNo1), Str(nSymNo2), Str(pszFeedName), Str(nFlag)}));
    // The name alone decides; the symbol numbers and the flag are only logged. A null name is
    // searched for as "(null)" and not found.
    auto it = m_items.find(Str(pszFeedName));
    return it == m_items.end() ? nullptr : it->second.get();
  }
  int AddNews(const char* pszProvider) override {
    m_log.Add(Join({"RT.AddNews", Str(pszProvider)}));
    return 1;
  }
  int RemoveNews(const char* pszProvider) override {
    m_log.Add(Join({"RT.RemoveNews", Str(pszProvider)}));
    return 1;
  }
  IRTNewsSymbol* GetNewsSymbol(const char*, const char*) override { return m_pNews; }
  int GetNewsProviderSymbol(const char* pszProvider, void* pRecord) override {
    // The record is copied whatever the answer is, so after a result of 0 the caller's 20 bytes
    // have changed too.
    memcpy(pRecord, m_newsRecord, sizeof m_newsRecord);
    return m_nNewsRecordResult;
  }
  void RegisterSink(IRTProxySink* pSink) override {
    m_log.Add("RT.RegisterSink");
    m_pSink = pSink;
  }
  void UnregisterSink(IRTProxySink* pSink) override {
    m_log.Add("RT.UnregisterSink");
    if (pSink == m_pSink) m_pSink = nullptr;
  }
  void UpdateData(const char* pszItems, int n1, int n2) override {
    // The brackets make an empty list visible as "[]"; without them it would be only a second
    // space in the text.
    m_log.Add(Join({"RT.UpdateData", "[" + Str(pszItems) + "]", Str(n1), Str(n2)}));
  }
  int BeginBackProc() override {
    m_log.Add("RT.BeginBackProc");
    // Always the same number until a test changes it, unlike the batches, which count up.
    return m_nBackProcID;
  }
  void AddBackProcItem(int nRequest, SHORT nSymNo1, SHORT nSymNo2,
                       const char* pszFeedName) override {
    m_log.Add(
        Join({"RT.AddBackProcItem", Str(nRequest), Str(nSymNo1), Str(nSymNo2), Str(pszFeedName)}));
  }
  int RunBackProc(int nRequest) override {
    m_log.Add(Join({"RT.RunBackProc", Str(nRequest)}));
    return 1;
  }
  int FillBaseAttr(SHORT nSymNo1, SHORT nSymNo2, ProviderSymbolRecord* pRecord) override {
    m_log.Add(Join({"RT.FillBaseAttr", Str(nSymNo1), Str(nSymNo2)}));
    // Supplies the base length, which the tagged database symbol leaves unset. A record that has
    // been through both sides therefore has its id and name from one and its length from the
    // other.
    pRecord->nBaseLen = 64;
    return 1;
  }
  int IsSymbolInUse(const char* pszCode, SHORT nExch) override { return m_nInUse; }
  // The three lists run in parallel and the loop goes by ids, so the number lists must be at least
  // as long. Kind 3 with one symbol 1, 2, "2330.TW" is logged as "RT.AddCallBackData 3
  // 1/2/2330.TW".
  int AddCallBackData(int nKind, const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                      const std::vector<std::string>& ids) override {
    std::string line = Join({"RT.AddCallBackData", Str(nKind)});
    for (size_t i = 0; i < ids.size(); ++i)
      line += " " + Str(symNo1[i]) + "/" + Str(symNo2[i]) + "/" + ids[i];
    m_log.Add(line);
    // Thrown after logging, so a test can see that the call was made and how its caller deals with
    // the exception.
    if (m_bThrow) throw std::runtime_error("feed gone");
    return 1;
  }
  int AddAlertTS(const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                 const std::vector<std::string>& ids) override {
    // Logs only the number of ids; the symbols themselves are not checked here, as they are for
    // AddCallBackData.
    m_log.Add(Join({"RT.AddAlertTS", Str(static_cast<int>(ids.size()))}));
    if (m_bThrow) throw std::runtime_error("feed gone");
    return 1;
  }
  // Called on the reference manager's worker thread as well; not logged.
  void SetPullWindow(int, int, int) override {}

  std::map<std::string, std::unique_ptr<TaggedRTItem>> m_items;
  ReferenceChangeList m_commitChanges;  // what every commit hands back
  IRTProxySink* m_pSink = nullptr;
  int m_nBatch = 0;
  int m_nBackProcID = 7;
  int m_nInUse = 0;
  // Makes AddCallBackData and AddAlertTS throw; the commits and the other calls are not affected.
  bool m_bThrow = false;
  BYTE m_newsRecord[20] = {};
  int m_nNewsRecordResult = 1;
  IRTNewsSymbol* m_pNews = nullptr;

 private:
  CallLog& m_log;
};

// News objects: they count references and answer with fixed values.
class DBNews : public StubDBNews {
 public:
  // Counts only. The test owns the object, so it may live on the stack and still be checked after
  // the last Release.
  int AddRef() override { return ++nRefs; }
  int Release() override { return --nRefs; }
  int GetCount() override { return 9; }
  // Answers the number of records asked for, as if all of them had been found, without writing
  // any.
  int GetItemInfo(const char*, int, void*, int, int nCount) override { return nCount; }
  int GetHeadline(const char*, int, void*, int, int) override { return 1; }
  // The object's own address and the count 2 are marks to compare, not records. Both are set even
  // when nTableResult is 0.
  int GetItemTable1(const char*, int, void** pp, int* pn) override {
    *pp = this;
    *pn = 2;
    return nTableResult;
  }
  // Passes through GetItemTable1, so nTableResult steers both tables.
  int GetItemTable2(const char*, int, void** pp, int* pn) override {
    return GetItemTable1("", 0, pp, pn);
  }
  int GetDetail(const char*, int, int, void**) override { return 1; }
  int nRefs = 0, nTableResult = 1;
};

class RTNews : public StubRTNews {
 public:
  int AddRef() override { return ++nRefs; }
  int Release() override { return --nRefs; }
  int GetItemInfo(const char*, int, void*, int, int) override { return 1; }
  int GetHeadline(const char*, int, void*, int, int) override { return 1; }
  int GetDetail(const char*, int, int, void**) override { return 1; }
  // The database news answers 9 to its count, so the number tells which side was asked. The two
  // item tables are not overridden and answer 0.
  int GetCount(const char*) override { return 4; }
  int nRefs = 0;
};

// Headlines are nCount records taken from records (none when it is empty).
class StockNews : public StubDBStockNews {
 public:
  int AddRef() override { return ++nRefs; }
  int Release() override { return --nRefs; }
  // The pointer leads into records, which the test must keep unchanged while it is in use. The
  // count is not derived from records, so a test sets nCount to fit the bytes it puts there.
  int GetHeadline(const char*, void** pp, SHORT* pn) override {
    *pp = records.empty() ? nullptr : records.data();
    *pn = nCount;
    return 1;
  }
  int ClearHeadline(const char*) override { return 1; }
  int nRefs = 0;
  SHORT nCount = 0;
  std::vector<char> records;
};

}  // namespace fake
