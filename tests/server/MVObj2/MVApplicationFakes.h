/*
 * Lets tests run a CMVApplication with no real database or feed behind it. The fixture builds two
 * fakes on the heap, passes them to CMVObjModule through static factory functions, starts the
 * application and then clears the log, so a test sees only the calls made after start-up. The
 * fakes keep symbols and feed items in maps by name and take many of their answers from public
 * members that a test sets beforehand. Both hold a reference to the fixture's CCallLog, so the log
 * has to outlive them; tear-down drops the application first and resets the module next, while the
 * log still exists.
 */
#pragma once
// Test doubles of the two feed providers for the application object's tests: a database with a
// table of symbols and a real-time side that record their calls in one shared log; and a
// fixture that starts an application object over them. The stub bases answer every operation
// with "nothing" so that each double overrides only what the tests look at.

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "MVRTSP/RTProxy.h"
#include "gtest/gtest.h"
#include "server/MVObj2/MVApplication.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/TestEnv.h"
#include "server/MVObj2/NotifyListener.h"

namespace mvapp_test {

// Returns 0 or an empty string and leaves the output parameters as the caller set them, so a
// caller has to look at the result before it reads them. The reference calls neither count nor
// free; CFakeDBSymbol replaces both with a counter.
class CStubDBSymbol : public IDBSymbol {
 public:
  int AddRef() override { return 0; }
  int Release() override { return 0; }
  std::string GetSymbolID() override { return {}; }
  std::string GetPairCode() override { return {}; }
  SHORT GetSymNo1() override { return 0; }
  SHORT GetSymNo2() override { return 0; }
  std::string GetFeedID() override { return {}; }
  std::string GetPairCode2() override { return {}; }
  // Agrees with the empty text from GetPairCode2 above; a double that changes one should change
  // the other too.
  int HasPairCode2() override { return 0; }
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

// CFakeDBNews derives from this and adds only a reference count, so the reads below keep answering
// 0 and leave the destination buffers unwritten.
class CStubDBNewsSymbol : public IDBNewsSymbol {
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

// The headline and detail reads report 0 without setting a pointer or a count. CFakeDBStockNews
// inherits them as they are.
class CStubDBStockNewsSymbol : public IDBStockNewsSymbol {
 public:
  int AddRef() override { return 0; }
  int Release() override { return 0; }
  int GetHeadline(const char* pszDataSet, void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetDetail(const char* pszDataSet, int a, int b, int c, int d, void** ppText) override {
    return 0;
  }
  int ClearHeadline(const char* pszDataSet) override { return 0; }
};

// Each method is marked override, so a changed signature in IDBProxy stops the build here instead
// of leaving a double that silently no longer replaces anything. The number results are 0 and the
// lookups answer null, which means a test that needs a success must use CFakeDB or override the
// call itself.
class CStubDBProxy : public IDBProxy {
 public:
  // Answers 0, where CFakeDB overrides it with 1.
  int Init(const char* pszConfigFolder, const char* pszAppID, const char* pszDataSet,
           const char* pszRegion) override {
    return 0;
  }
  int Connect(const char* pszServer, const char* pszUser) override { return 0; }
  void Disconnect() override {}
  void Terminate() override {}
  IDBSymbol* GetSymbolByCode(const char* pszCode, int nExch) override { return nullptr; }
  IDBSymbol* GetSymbol(const char* pszID) override { return nullptr; }
  IDBSymbol* GetSymbolInExch(const char* pszID, int nExch) override { return nullptr; }
  int GetSymbolValue(const char* pszID) override { return 0; }
  std::string GetExchCode(int nExch) override { return {}; }
  int GetExch(void** ppRecords, SHORT* pnCount) override { return 0; }
  int GetExchQuoteType(int nExch, std::string& strText) override { return 0; }
  // The sink is dropped, so nothing can be sent back through a plain stub. CFakeDB stores it.
  void RegisterSink(IDBProxySink* pSink) override {}
  void UnregisterSink(IDBProxySink* pSink) override {}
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
  // The out list is not even cleared; whatever the caller had in it stays there.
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

// Reads leave pDest unwritten and answer 0. CFakeRTItem overrides the base quote, single field and
// set calls, while pages, tick arrays and minute merging keep these empty answers.
class CStubRTItem : public IRTItem {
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

// Base for CFakeRTNews, which adds a reference count and leaves all the reads at 0.
class CStubRTNewsSymbol : public IRTNewsSymbol {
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

// The feed counterpart of CStubDBProxy. Change lists passed by reference keep the content the
// caller gave them, and GetItem and GetNewsSymbol answer null.
class CStubRTProxy : public IRTProxy {
 public:
  int Init(const char* pszConfigFolder, const char* pszAppID, const char* pszRegion) override {
    return 0;
  }
  int Connect(const char* pszUser, ConnectionInfo* pInfo) override { return 0; }
  void Disconnect() override {}
  void Terminate() override {}
  void GetExchangeChanges(int nExch, ReferenceChangeList& changes) override {}
  int RemoveExchange(int nExch) override { return 0; }
  int AddExchange(int nExch) override { return 0; }
  // Gives 0 as the batch number. CFakeRT counts up from 1 instead, so its batches can be told
  // apart in the log.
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

// Provider calls in order, as readable lines ("RT.AddToBatch 1 3 4 2330").
class CCallLog {
 public:
  // Lines stand in the order in which the calling threads got the lock, so the order between two
  // threads' calls is only as fixed as the threads' own timing.
  void Add(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(line);
  }
  // Returns a copy made under the lock, so a test can walk the result while other threads go on
  // adding lines.
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
  }
  // The calls that start with the prefix, in order.
  std::vector<std::string> With(const std::string& prefix) {
    // The mutex is not recursive, so nothing that runs while this lock is held may call Add,
    // Calls, Count or Clear.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    // The match is on characters, not on words: "RT.AddToBatch 1" also finds a line that starts
    // with "RT.AddToBatch 12". End the prefix with a space to pin the number. A line shorter than
    // the prefix does not match, and an empty prefix matches all lines.
    for (const std::string& c : m_calls)
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
  }
  // Takes no lock of its own because With already does; locking here as well would lock the same
  // mutex twice on one thread.
  size_t Count(const std::string& prefix) { return With(prefix).size(); }
  // Removes only the lines. Counters kept in the fakes, such as the batch number and the reference
  // counts, run on.
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
  }

 private:
  // Guards m_calls, which each method reaches only with this lock held.
  std::mutex m_mutex;
  std::vector<std::string> m_calls;
};

// Puts one space between parts, decided by whether the output already holds text. An empty part
// therefore still leaves its mark once something precedes it: {"a", "", "b"} gives "a  b" with two
// spaces, and {"DB.AddNews", ""} ends in a space. Expected lines in tests have to match that
// exactly.
inline std::string Join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}
// SHORT arguments land here too, by promotion to int.
inline std::string Str(int n) { return std::to_string(n); }
// Building a std::string from a null pointer is undefined, so null turns into the text "(null)".
// The fakes also use this for their map lookups: a null id searches for "(null)" and is not found
// unless a test added that name.
inline std::string Str(const char* psz) { return psz ? psz : "(null)"; }

// A feed item: the base quote is filled with 'B', a field with the low byte of its field
// number (kind + 100).
class CFakeRTItem : public CStubRTItem {
 public:
  // Keeps a reference to the log, not a copy, so the log must live as long as the item.
  CFakeRTItem(CCallLog& log, std::string feed) : m_log(log), m_feed(std::move(feed)) {}
  // The count starts at 0, because the map in CFakeRT owns the item and handing out a pointer adds
  // nothing. Release does not delete at 0, so a test can still read m_nRefs afterwards: 0 means
  // the calls balanced, a positive value that references are still held.
  int AddRef() override { return ++m_nRefs; }
  int Release() override { return --m_nRefs; }
  int GetBaseQuote(const char* pszDataSet, void* pDest, int nBaseLen) override {
    m_log.Add(Join({"Item.GetBaseQuote", m_feed, Str(pszDataSet), Str(nBaseLen)}));
    // Writes exactly nBaseLen bytes, so pDest must have that much room.
    memset(pDest, 'B', nBaseLen);
    return 1;
  }
  int GetField(const char* pszDataSet, int nField, int nStart, int nCount, SHORT nLength,
               void* pDest) override {
    // The data set name is left out of this line, while GetBaseQuote above does log it.
    m_log.Add(Join({"Item.GetField", m_feed, Str(nField), Str(nStart), Str(nCount), Str(nLength)}));
    // Fills nLength bytes in total, whatever nCount says. Only the low byte of the field number
    // fits: kind 5 is field 105 and fills with 105, while kind 200 is field 300 and fills with 300
    // - 256 = 44. Kinds that lie 256 apart give the same fill.
    memset(pDest, nField & 0xff, nLength);
    return 1;
  }
  // Ties the kind a caller asks for to the bytes GetField writes later, so a test can work out
  // from the data which kind was read.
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

  // Public so that a test can check that references taken on the item were given back.
  int m_nRefs = 0;

 private:
  CCallLog& m_log;
  std::string m_feed;
};

// A database symbol. The database side of its base record carries the id, exchange, name "DB"
// and the span cells -1 (outside any trading span).
class CFakeDBSymbol : public CStubDBSymbol {
 public:
  // The initialiser list follows the order in which the members are declared, with m_log last
  // because it stands in the private part at the end.
  CFakeDBSymbol(CCallLog& log, std::string id, int nExch, SHORT no1, SHORT no2, std::string feed)
      : m_id(std::move(id)),
        m_nExch(nExch),
        m_no1(no1),
        m_no2(no2),
        m_feed(std::move(feed)),
        m_log(log) {
    // Cuts the id at its first dot: "2330.TW" gives "2330". Without a dot, find answers npos and
    // substr takes the whole id. It reads m_id because the parameter has been moved from by now.
    m_code = m_id.substr(0, m_id.find('.'));
  }
  ~CFakeDBSymbol() override = default;

  // Counts only. The symbol belongs to the map in CFakeDB and survives a count of 0, so a test can
  // compare the count before and after an operation.
  int AddRef() override { return ++m_nRefs; }
  int Release() override { return --m_nRefs; }
  std::string GetSymbolID() override { return m_id; }
  std::string GetPairCode() override { return m_code; }
  SHORT GetSymNo1() override { return m_no1; }
  SHORT GetSymNo2() override { return m_no2; }
  std::string GetFeedID() override { return m_feed; }
  std::string GetPairCode2() override { return m_code2; }
  // Follows m_code2, so a test switches the second pair code on just by giving that member a text.
  int HasPairCode2() override { return !m_code2.empty(); }
  int GetBaseAttr(ProviderSymbolRecord* pRecord) override {
    // Proxy reads that build their records through this method leave this line as well, one for
    // each symbol they visit, so counts of "Sym.GetBaseAttr" cover direct and indirect calls.
    m_log.Add(Join({"Sym.GetBaseAttr", m_id}));
    pRecord->nExchID = static_cast<int16_t>(m_nExch);
    // Copies at most one byte less than the field holds and does not touch the last one. An id
    // that fills the field ends in a null only if the record came in zeroed, which the list and
    // info reads of CFakeDB ensure with {} or calloc.
    strncpy(pRecord->szID, m_id.c_str(), sizeof pRecord->szID - 1);
    strcpy(pRecord->szName, "DB");
    pRecord->nSymNo2 = m_no2;
    // Other fields, nBaseLen and the feed id among them, stay as the caller left them; the feed
    // fake and GetSymbolInfos2 fill in those two.
    pRecord->nSpan1 = -1;
    pRecord->nSpan2 = -1;
    return 1;
  }
  // Hands over three zeroed records of 130 bytes each. The fake keeps no pointer to the block, so
  // it belongs to the receiver, and because calloc made it, free is its counterpart.
  int GetExtendedAttr(void** ppRecords, SHORT* pnCount) override {
    *ppRecords = calloc(3, 130);
    *pnCount = 3;
    return 1;
  }
  // Gives the receiver a new calloc block of two zeroed 94-byte records on each call. The kind
  // does not change the answer and shows only in the log.
  int GetRelation(int nKind, void** ppRecords, SHORT* pnCount) override {
    m_log.Add(Join({"Sym.GetRelation", m_id, Str(nKind)}));
    *ppRecords = calloc(2, 94);
    *pnCount = 2;
    return 1;
  }
  // Logs the symbol but not the kind, whereas UpdateDBData logs both. As the lines share one log,
  // a test can check that the clear came before the update.
  void ClearDBData(int nKind) override { m_log.Add(Join({"Sym.ClearDBData", m_id})); }
  void UpdateDBData(int nKind) override { m_log.Add(Join({"Sym.UpdateDBData", m_id, Str(nKind)})); }
  void ClearHistData(int nKind) override { m_log.Add(Join({"Sym.ClearHistData", m_id})); }
  void UpdateHistData(int nKind) override {
    m_log.Add(Join({"Sym.UpdateHistData", m_id, Str(nKind)}));
  }
  // None of the three arguments reach the log; UpdateTAData below records them all.
  void ClearTAData(int nIndex, int nKind, const char* pszDataSet) override {
    m_log.Add(Join({"Sym.ClearTAData", m_id}));
  }
  void UpdateTAData(int nIndex, int nKind, const char* pszDataSet) override {
    m_log.Add(Join({"Sym.UpdateTAData", m_id, Str(nIndex), Str(nKind), Str(pszDataSet)}));
  }

  int m_nRefs = 0;
  std::string m_id;
  // Worked out once in the constructor. Changing m_id later alters neither this code nor the key
  // the symbol is stored under.
  std::string m_code;
  std::string m_code2;  // second pair code; empty: none
  // Compared by the lookups on each call, so a test can move a symbol to another exchange after it
  // was added.
  int m_nExch;
  SHORT m_no1;
  SHORT m_no2;
  std::string m_feed;

 private:
  // A reference to the fixture's log, shared with the proxies and the feed items.
  CCallLog& m_log;
};

// Exists so that a test can count references. The test owns the object and puts its address in
// CFakeDB::m_pStockNews, so it has to stay alive for as long as the application may use it.
class CFakeDBStockNews : public CStubDBStockNewsSymbol {
 public:
  int AddRef() override { return ++m_nRefs; }
  int Release() override { return --m_nRefs; }
  int m_nRefs = 0;
};

// Handed out through CFakeDB::m_pNews, which does not take ownership; Release only counts down.
class CFakeDBNews : public CStubDBNewsSymbol {
 public:
  int AddRef() override { return ++m_nRefs; }
  int Release() override { return --m_nRefs; }
  int m_nRefs = 0;
};

// The feed side's version, handed out through CFakeRT::m_pNews on the same terms.
class CFakeRTNews : public CStubRTNewsSymbol {
 public:
  int AddRef() override { return ++m_nRefs; }
  int Release() override { return --m_nRefs; }
  int m_nRefs = 0;
};

// Answers lookups from the symbols a test has added and table reads from two settings,
// m_nTableResult and m_nTableCount. Calls it does not override fall through to the stub's empty
// answers.
class CFakeDB : public CStubDBProxy {
 public:
  explicit CFakeDB(CCallLog& log) : m_log(log) {}

  // The returned reference stays valid while further symbols are added, because the map holds
  // pointers to separate heap objects. Adding the same id again destroys the earlier symbol and
  // leaves references to it dangling.
  CFakeDBSymbol& AddSymbol(const std::string& id, int nExch, SHORT no1, SHORT no2,
                           const std::string& feed = "") {
    auto p = std::make_unique<CFakeDBSymbol>(m_log, id, nExch, no1, no2, feed);
    CFakeDBSymbol& ref = *p;
    m_symbols[id] = std::move(p);
    return ref;
  }
  // Writes no log line, so the overrides that look symbols up through it control what is recorded.
  CFakeDBSymbol* Find(const std::string& id) {
    auto it = m_symbols.find(id);
    return it == m_symbols.end() ? nullptr : it->second.get();
  }

  int Init(const char*, const char*, const char*, const char*) override { return 1; }
  IDBSymbol* GetSymbol(const char* pszID) override {
    // Logged before the lookup, so a request for an unknown id leaves a line too.
    m_log.Add(Join({"DB.GetSymbol", Str(pszID)}));
    return Find(Str(pszID));
  }
  // Does not change the symbol's reference count; a caller that wants one counted calls AddRef
  // itself.
  IDBSymbol* GetSymbolInExch(const char* pszID, int nExch) override {
    m_log.Add(Join({"DB.GetSymbolInExch", Str(pszID), Str(nExch)}));
    CFakeDBSymbol* p = Find(Str(pszID));
    // A known id on another exchange looks the same as an unknown one. With 2330.TW on exchange 1,
    // asking for it on exchange 2 logs "DB.GetSymbolInExch 2330.TW 2" and answers null.
    return p && p->m_nExch == nExch ? p : nullptr;
  }
  IDBSymbol* GetSymbolByCode(const char* pszCode, int nExch) override {
    // Walks the symbols in id order, so the first match wins if two ids share a code and an
    // exchange. For "2330" on exchange 1 the fixture's symbols give 2330.TW. This lookup is not
    // logged.
    for (auto& [id, p] : m_symbols)
      if (p->m_code == Str(pszCode) && p->m_nExch == nExch) return p.get();
    return nullptr;
  }
  void RegisterSink(IDBProxySink* pSink) override {
    m_log.Add("DB.RegisterSink");
    // Holds one sink, the last one registered. A test can call through it to play the database
    // sending a notification.
    m_pSink = pSink;
  }
  void UnregisterSink(IDBProxySink* pSink) override {
    m_log.Add("DB.UnregisterSink");
    // Unregistering a sink other than the stored one leaves the stored one in place, though the
    // call is logged either way.
    if (pSink == m_pSink) m_pSink = nullptr;
  }
  // Every table read answers m_nTableResult with m_nTableCount records numbered 1, 2, ...
  int GetExch(void** ppRecords, SHORT* pnCount) override { return Table(184, ppRecords, pnCount); }
  int GetGroupSymbol(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount,
                     int nFlag) override {
    // Comes before the table check, so the line is there even when m_nTableResult makes the read
    // fail.
    m_log.Add(Join({"DB.GetGroupSymbol", Str(nType), Str(pszID), Str(nFlag)}));
    return Table(94, ppRecords, pnCount);
  }
  int GetSymbolInfo(const char* pszID, void* pRecord) override {
    CFakeDBSymbol* p = Find(Str(pszID));
    if (!p) return 0;
    // With a null record the call only tells whether the symbol exists, and then no
    // "Sym.GetBaseAttr" line is added.
    if (pRecord) {
      // GetBaseAttr writes fields across a whole ProviderSymbolRecord, but the caller's buffer
      // need only hold 94 bytes. The full record is therefore built locally and its first 94 bytes
      // are copied out.
      ProviderSymbolRecord full{};
      p->GetBaseAttr(&full);
      memcpy(pRecord, &full, 94);
    }
    return 1;
  }
  int GetExtendAttr(const char* pszID, SHORT nKind, void* pRecord) override {
    // An unknown symbol leaves the caller's record unwritten.
    if (!Find(Str(pszID))) return 0;
    // Sets all 130 bytes to the low byte of the kind, so kind 3 gives bytes of 3 throughout and a
    // test can see which kind was asked for.
    memset(pRecord, nKind, 130);
    return 1;
  }
  // The SymbolInfoRecords of an exchange (a), in id order.
  int GetSymbolInfos2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) override {
    // The second number and the value go into the log only; the exchange alone decides which
    // symbols are listed. A read that then fails through m_nTableResult is logged too.
    m_log.Add(Join({"DB.GetSymbolInfos2", Str(a), Str(b), Str(nValue)}));
    if (!m_nTableResult) return 0;
    std::vector<CFakeDBSymbol*> list;
    for (auto& [id, p] : m_symbols)
      if (p->m_nExch == a) list.push_back(p.get());
    // One record more than needed, since calloc with a count of 0 may return null. An exchange
    // without symbols thus gives a valid block and a count of 0.
    BYTE* pBlock = static_cast<BYTE*>(calloc(list.size() + 1, 94));
    for (size_t i = 0; i < list.size(); ++i) {
      ProviderSymbolRecord full{};
      list[i]->GetBaseAttr(&full);
      // GetBaseAttr does not write the feed id, so it is added here: "F2317" for 2317.TW, empty
      // for 2330.TW. The record starts out zeroed, so the copy ends in a null even when a long id
      // is cut.
      strncpy(full.szFeedID, list[i]->m_feed.c_str(), sizeof full.szFeedID - 1);
      // Record i starts at byte i * 94, so the second one is at 94. Only the leading 94 bytes of
      // each full record go into the list.
      memcpy(pBlock + i * 94, &full, 94);
    }
    *ppRecords = pBlock;
    *pnCount = static_cast<SHORT>(list.size());
    return 1;
  }
  // Answers the same numbered 20-byte records for whichever provider is named, with no log line.
  int GetNewsSymbolInfos(const char* pszProvider, void** ppRecords, SHORT* pnCount) override {
    if (!m_nTableResult) return 0;
    return Table(20, ppRecords, pnCount);
  }
  int FindNewsSymbol(const void* pRecord) override { return m_nFindNewsSymbol; }
  // Null until a test sets m_pNews; the two texts make no difference.
  IDBNewsSymbol* GetNewsSymbol(const char*, const char*) override { return m_pNews; }
  IDBStockNewsSymbol* GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                                         SHORT nSymNo2) override {
    m_log.Add(Join({"DB.GetStockNewsSymbol", Str(pszID), Str(pszText), Str(nValue), Str(nSymNo2)}));
    return m_pStockNews;
  }
  int GetBaseAttrs2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int nValue) override {
    // Fails on the same switch as the other tables. Unlike GetSymbolInfos2 it lists the symbols of
    // all exchanges, and its numbers are neither used nor logged.
    if (!m_nTableResult) return 0;
    std::vector<CFakeDBSymbol*> list;
    for (auto& [id, p] : m_symbols) list.push_back(p.get());
    // Sized at 1108 bytes a record, while the indexing below steps by the size of
    // ProviderSymbolRecord, so that type must not grow past 1108. The zeroed memory also ends a
    // long id with a null, and the spare record keeps the request above zero when there are no
    // symbols.
    auto* pRecords = static_cast<ProviderSymbolRecord*>(calloc(list.size() + 1, 1108));
    for (size_t i = 0; i < list.size(); ++i) list[i]->GetBaseAttr(&pRecords[i]);
    *ppRecords = pRecords;
    *pnCount = static_cast<SHORT>(list.size());
    return 1;
  }
  int GetTradeBaseAttr(const char* pszID, ProviderSymbolRecord* pRecord) override {
    CFakeDBSymbol* p = Find(Str(pszID));
    // An unknown id gives 0 and leaves the record alone. A known one shows in the log only through
    // the symbol's own line.
    return p ? p->GetBaseAttr(pRecord) : 0;
  }
  int GetTradeID(const char* pszID, std::string& strOut) override {
    if (!Find(Str(pszID))) return 0;
    // Puts a "T" before the id, so 2330.TW becomes "T2330.TW" and cannot be mistaken for the plain
    // id. For an unknown id the output string keeps its old text.
    strOut = "T" + Str(pszID);
    return 1;
  }
  // Shares the switch of the table reads, so setting m_nTableResult to 0 fails history requests
  // too.
  int BeginHistRequest(SHORT, SHORT, SHORT, SHORT, const char*) override { return m_nTableResult; }
  // The feed fake accepts all providers, so "X" produces the split case: refused by the database,
  // accepted by the feed.
  int AddNews(const char* pszProvider) override {
    m_log.Add(Join({"DB.AddNews", Str(pszProvider)}));
    return Str(pszProvider) != "X";  // the database refuses provider "X"
  }
  // Answers 0 where the feed's RemoveNews answers 1, so the log is the place to check that the
  // removal arrived.
  int RemoveNews(const char* pszProvider) override {
    m_log.Add(Join({"DB.RemoveNews", Str(pszProvider)}));
    return 0;
  }

  // Sorted by id, whatever the order of adding. The fixture's symbols are listed as 2317.TW,
  // 2330.TW, 6505.TW.
  std::map<std::string, std::unique_ptr<CFakeDBSymbol>> m_symbols;
  IDBProxySink* m_pSink = nullptr;
  // Set to 0, this fails the exchange, group, symbol, news symbol and base attribute tables and
  // the start of a history request. Single-symbol lookups do not look at it.
  int m_nTableResult = 1;
  // Applies only to the reads that go through Table. The symbol lists take their count from
  // m_symbols.
  SHORT m_nTableCount = 2;
  int m_nFindNewsSymbol = 0;
  // Borrowed from the test, as is m_pStockNews below; the destructor frees neither.
  IDBNewsSymbol* m_pNews = nullptr;
  IDBStockNewsSymbol* m_pStockNews = nullptr;

 private:
  // Makes a fresh block on each call and gives it to the caller. On failure it answers 0 before
  // touching either output.
  int Table(int nRecordSize, void** ppRecords, SHORT* pnCount) {
    if (!m_nTableResult) return 0;
    // The extra record keeps the block size above zero when m_nTableCount is 0.
    BYTE* p = static_cast<BYTE*>(calloc(m_nTableCount + 1, nRecordSize));
    // The number goes into the first byte of each record and the rest stays 0. With 184-byte
    // records and a count of 2, byte 0 is 1 and byte 184 is 2. A single byte holds the number, so
    // record 256 would read 0 again.
    for (int i = 0; i < m_nTableCount; ++i) p[i * nRecordSize] = static_cast<BYTE>(i + 1);
    *ppRecords = p;
    *pnCount = m_nTableCount;
    return 1;
  }

  CCallLog& m_log;
};

// Finds items by feed name and records the calls about exchanges, batches, news and back
// processing. Two calls can be made to throw, to play a feed that breaks off.
class CFakeRT : public CStubRTProxy {
 public:
  explicit CFakeRT(CCallLog& log) : m_log(log) {}

  // A feed item for the feed name (the name the engine gives: feed id, else symbol id).
  CFakeRTItem& AddItem(const std::string& feed) {
    auto p = std::make_unique<CFakeRTItem>(m_log, feed);
    CFakeRTItem& ref = *p;
    // A second item under the same name replaces and destroys the first, so references returned
    // for the earlier one must no longer be used.
    m_items[feed] = std::move(p);
    return ref;
  }

  int Init(const char*, const char*, const char*) override { return 1; }
  void GetExchangeChanges(int nExch, ReferenceChangeList& changes) override {
    // Logs the size of the list as it came in, which shows whether the caller passed an empty list
    // or one that is being built up.
    m_log.Add(Join({"RT.GetExchangeChanges", Str(nExch), Str(static_cast<int>(changes.size()))}));
    // Appends where the commits below replace. Asking for exchanges 1 and 2 with one list leaves
    // {"1|", "2|"} in it, and the logged sizes are 0 and then 1.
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
    // The counter moves up inside the log call, and the return below gives the same new number.
    // Add and remove batches share it, so two batches do not get the same number. Clearing the log
    // does not reset it: any batch opened during start-up shifts the numbers a test sees.
    m_log.Add(Join({"RT.BeginAddBatch", Str(++m_nBatch)}));
    return m_nBatch;
  }
  void AddToBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) override {
    m_log.Add(Join({"RT.AddToBatch", Str(nBatch), Str(nSymNo1), Str(nSymNo2), Str(pszFeedName)}));
  }
  int CommitAddBatch(int nBatch, int nFlag, int a, int b, ReferenceChangeList& changes) override {
    // Records the size before the list is overwritten below, since afterwards the caller's own
    // content is gone.
    m_log.Add(Join({"RT.CommitAddBatch", Str(nBatch), Str(nFlag), Str(a), Str(b),
                    Str(static_cast<int>(changes.size()))}));
    // Replaces the caller's list with whatever the test prepared. With m_commitChanges set to
    // {"41|"} each commit hands back that one entry; left empty, it clears the list.
    changes = m_commitChanges;
    return 1;
  }
  int BeginRemoveBatch() override {
    // Draws on the same counter as BeginAddBatch: an add batch numbered 1 followed by a remove
    // batch gives 2.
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
    // The same prepared list serves both kinds of commit, so a test that wants different changes
    // for the removal sets m_commitChanges again in between.
    changes = m_commitChanges;
    return 1;
  }
  IRTItem* GetItem(SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName, int nFlag) override {
    m_log.Add(Join({"RT.GetItem", Str(nSymNo1), Str(nSymNo2), Str(pszFeedName), Str(nFlag)}));
    // Only the feed name decides; the symbol numbers and the flag are just logged. In the fixture
    // 2317.TW is found as "F2317" and not under its own id, and 6505.TW gives null.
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
    // Copies the 20 bytes before the result is considered, so the caller's record is overwritten
    // even when m_nNewsRecordResult is 0. pRecord must have room for 20 bytes.
    memcpy(pRecord, m_newsRecord, sizeof m_newsRecord);
    return m_nNewsRecordResult;
  }
  void RegisterSink(IRTProxySink* pSink) override {
    m_log.Add("RT.RegisterSink");
    // One sink only, as on the database side. Through it a test can deliver feed notifications to
    // the application.
    m_pSink = pSink;
  }
  void UnregisterSink(IRTProxySink* pSink) override {
    m_log.Add("RT.UnregisterSink");
    if (pSink == m_pSink) m_pSink = nullptr;
  }
  void UpdateData(const char* pszItems, int n1, int n2) override {
    // The brackets keep an empty item list visible: the line then reads "RT.UpdateData [] 0 0"
    // instead of showing only a doubled space.
    m_log.Add(Join({"RT.UpdateData", "[" + Str(pszItems) + "]", Str(n1), Str(n2)}));
  }
  int BeginBackProc() override {
    m_log.Add("RT.BeginBackProc");
    // A fixed number, 7 unless the test changes it, and separate from the batch counter. Two
    // requests in a row therefore get the same one.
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
    // Sets this one field and leaves the rest, so a record already filled by
    // CFakeDBSymbol::GetBaseAttr keeps its database values and gains a base length of 64.
    pRecord->nBaseLen = 64;
    return 1;
  }
  // Answers the same for all codes and exchanges and leaves no log line.
  int IsSymbolInUse(const char* pszCode, SHORT nExch) override { return m_nInUse; }
  int AddCallBackData(int nKind, const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                      const std::vector<std::string>& ids) override {
    std::string line = Join({"RT.AddCallBackData", Str(nKind)});
    // The three lists run in parallel and ids sets the length, so both number lists must be at
    // least as long. Symbol 2330.TW with the numbers 1 and 2 adds " 1/2/2330.TW" to the line.
    for (size_t i = 0; i < ids.size(); ++i)
      line += " " + Str(symNo1[i]) + "/" + Str(symNo2[i]) + "/" + ids[i];
    m_log.Add(line);
    // Thrown after the line is logged, so a test can prove that the call reached the feed before
    // it failed.
    if (m_bThrow) throw std::runtime_error("feed gone");
    return 1;
  }
  int AddAlertTS(const std::vector<int>& symNo1, const std::vector<int>& symNo2,
                 const std::vector<std::string>& ids) override {
    // Records only how many ids came in, not which ones.
    m_log.Add(Join({"RT.AddAlertTS", Str(static_cast<int>(ids.size()))}));
    if (m_bThrow) throw std::runtime_error("feed gone");
    return 1;
  }
  // Called on the reference manager's worker thread as well; not logged.
  void SetPullWindow(int, int, int) override {}

  // Keyed by feed name, not by symbol id, and the owner of the items. An item's address stays the
  // same while others are added.
  std::map<std::string, std::unique_ptr<CFakeRTItem>> m_items;
  ReferenceChangeList m_commitChanges;  // what every commit hands back
  IRTProxySink* m_pSink = nullptr;
  int m_nBatch = 0;
  int m_nBackProcID = 7;
  int m_nInUse = 0;
  // Affects AddCallBackData and AddAlertTS; the other calls ignore it.
  bool m_bThrow = false;
  // All zero until a test writes the record that GetNewsProviderSymbol should hand out.
  BYTE m_newsRecord[20] = {};
  int m_nNewsRecordResult = 1;
  // Borrowed from the test, which must keep the object alive while the application can still ask
  // for it.
  IRTNewsSymbol* m_pNews = nullptr;

 private:
  CCallLog& m_log;
};

// Answers every notification with S_OK and counts directory changes.
class CCountingListener : public INotifyListener {
 public:
  HRESULT OnSystemStatus(int nStatus) override { return S_OK; }
  HRESULT OnDBDataChange(const char* pszID, int nExch, SHORT nType) override { return S_OK; }
  HRESULT OnInfoDataChange(SHORT nType) override { return S_OK; }
  HRESULT OnTADataChange(const char* pszID, int nExch, SHORT n1, SHORT n2, int n3, int n4,
                         const char* pszText) override {
    return S_OK;
  }
  HRESULT OnHistDataChange(const char* pszID, SHORT nExch, SHORT nFieldType, int nDate,
                           int nValue) override {
    return S_OK;
  }
  HRESULT OnSunrise(const char* pszID, int nExch) override { return S_OK; }
  HRESULT OnSymbolChangeText(const char* pszID, int nExch, SHORT nCount, const char* pszFieldIDs,
                             const char* pszValues, int nExtra) override {
    return S_OK;
  }
  HRESULT OnSymbolTickListChange(const char* pszID, SHORT nExch, SHORT nTickIndex, int nStart,
                                 int nCount) override {
    return S_OK;
  }
  // The only notification that leaves a trace; for the others a test can tell nothing from this
  // listener.
  HRESULT OnDirectoryChange() override {
    ++m_nDirectoryChanges;
    return S_OK;
  }
  HRESULT OnExchangeChange(SHORT nExch) override { return S_OK; }
  HRESULT OnGroupTypeChange(SHORT nType) override { return S_OK; }
  HRESULT OnGroupChange(SHORT nType, const char* pszID) override { return S_OK; }
  HRESULT OnSpreadTableChange() override { return S_OK; }
  HRESULT OnNewsProviderChange(const char* pszProvider) override { return S_OK; }
  HRESULT OnNewsSunrise(const char* pszProvider, const char* pszText) override { return S_OK; }
  HRESULT OnNewsTick(const char* pszProvider, const char* pszText, int nValue) override {
    return S_OK;
  }
  HRESULT OnNewsTickList(const char* pszProvider, const char* pszText, int n1, int n2) override {
    return S_OK;
  }
  HRESULT OnNewsDetail(const char* pszProvider, const char* pszText, int nValue) override {
    return S_OK;
  }
  HRESULT OnStockNewsHeadline(const char* psz1, const char* psz2, int n1, int n2, int n3) override {
    return S_OK;
  }
  HRESULT OnStockNewsDetail(const char* psz1, const char* psz2, int n1, const char* psz3,
                            int n2) override {
    return S_OK;
  }
  HRESULT OnSymbolTickText(const char* pszID, int nExch, SHORT nCount, const char* pszFieldIDs,
                           const char* pszValues, const void* pBlock, int nBlockLen) override {
    return S_OK;
  }
  HRESULT OnNewsCategoryChange() override { return S_OK; }
  HRESULT OnSymbolFixPageChange(const char* pszID, int nExch, SHORT nValue,
                                const char* pszPage) override {
    return S_OK;
  }
  HRESULT OnExchSymbolChage(const char* pszList, SHORT nExch, SHORT nKind) override { return S_OK; }
  HRESULT OnReserved25() override { return S_OK; }
  HRESULT OnSymbolTickArrayText(const char* pszID, int nExch, SHORT nCount, const char* pszFieldIDs,
                                const char* pszValues) override {
    return S_OK;
  }
  HRESULT OnBackProcStatus(int n1, int n2, int n3, int n4) override { return S_OK; }
  HRESULT OnBackProcTAData(int n1, int n2, int n3, int n4, const char* pszText) override {
    return S_OK;
  }
  HRESULT OnIDChange(int nCount, const char* pszOldIDs, const char* pszNewIDs) override {
    return S_OK;
  }
  HRESULT OnRelogin(const char* psz1, const char* psz2) override { return S_OK; }
  HRESULT OnTradeInfoChange(SHORT nValue) override { return S_OK; }
  HRESULT OnExtendDataChange(SHORT nValue) override { return S_OK; }
  HRESULT OnExchChangeStart(SHORT nExch) override { return S_OK; }
  HRESULT OnExchChangeEnd(SHORT nExch) override { return S_OK; }
  HRESULT OnTradeListChange(SHORT nValue) override { return S_OK; }
  HRESULT OnServerTime(int n1, int n2) override { return S_OK; }
  HRESULT OnHtmlDataChange(const char* psz1, const char* psz2, const char* psz3,
                           int nValue) override {
    return S_OK;
  }
  HRESULT OnPushMsgData(const void* pData, int nSize) override { return S_OK; }
  HRESULT OnSymbolChange(const char* pszID, int nExch, SHORT nCount, const SHORT* pFieldIDs,
                         const int* pValues, int nExtra) override {
    return S_OK;
  }
  HRESULT OnSymbolTick(const char* pszID, int nExch, SHORT nCount, const SHORT* pFieldIDs,
                       const int* pValues, const void* pBlock, int nBlockLen) override {
    return S_OK;
  }
  HRESULT OnSymbolTickArray(const char* pszID, int nExch, SHORT nCount, const SHORT* pFieldIDs,
                            const int* pValues) override {
    return S_OK;
  }
  HRESULT OnSessionDual() override { return S_OK; }
  HRESULT OnMsgData(const void* pData, int nSize) override { return S_OK; }
  HRESULT OnDBSymbolNotice(const char* pszID, SHORT n1, int n2, int n3) override { return S_OK; }
  HRESULT OnKVFrame(const void* pData, int nSize) override { return S_OK; }
  HRESULT OnWarningMsg(SHORT nType, int nParam, BYTE nFlag) override { return S_OK; }
  // A plain int with no lock, so read it only when no other thread can be delivering a
  // notification.
  int m_nDirectoryChanges = 0;
};

// An application object started over a fresh pair of fakes: the database knows 2330.TW (numbers
// 1/2, no feed id), 2317.TW (3/4, feed id "F2317") and 6505.TW (5/6); the feed has items for
// the first two only.
class CAppFixture : public ::testing::Test {
 protected:
  // The order matters: the fakes must exist before the factories can hand them out, and the
  // factories must be installed before the application is built and started, so that whichever
  // step first asks the module for a provider gets a fake.
  void SetUp() override {
    s_pDB = new CFakeDB(m_log);
    s_pRT = new CFakeRT(m_log);
    // The static pointers become null once the factories have handed the fakes over, so the test
    // keeps its own copies to reach them later.
    m_pDB = s_pDB;
    m_pRT = s_pRT;
    m_pDB->AddSymbol("2330.TW", 1, 1, 2);
    m_pDB->AddSymbol("2317.TW", 1, 3, 4, "F2317");
    m_pDB->AddSymbol("6505.TW", 1, 5, 6);
    m_pRT->AddItem("2330.TW");
    m_pRT->AddItem("F2317");
    CMVObjModule::SetFactoriesForTests(&MakeDB, &MakeRT);
    CMVObjModule::Instance().SetBaseFolder(QoTestScratch().string().c_str());
    m_pApp = std::make_unique<CMVApplication>();
    // If the start fails, the assertion ends SetUp here. Google Test then skips the test body but
    // still runs TearDown, so the module is reset in that case too.
    ASSERT_EQ(S_OK, m_pApp->Start());
    // Drops the lines from start-up, such as the registration of the sinks, so that a test can
    // compare the whole log with what it expects.
    m_log.Clear();
  }
  void TearDown() override {
    m_pApp.reset();  // before the providers it unregisters from
    // Runs while m_log still exists, because the fixture's members are destroyed only after
    // TearDown. The fakes refer to that log and may still write to it up to this point.
    CMVObjModule::Instance().ResetForTests();
    // Takes this fixture's functions out again, so they do not stay installed for a later test
    // that uses the module without this fixture.
    CMVObjModule::SetFactoriesForTests(nullptr, nullptr);
  }

  // Gives the fake away once and leaves null behind, so a second call cannot create a second owner
  // of the same object. The function is static because a plain function pointer carries no fixture
  // object.
  static IDBProxy* MakeDB() { return std::exchange(s_pDB, nullptr); }
  static IRTProxy* MakeRT() { return std::exchange(s_pRT, nullptr); }
  // Static so that the factories can reach it, and inline so that the header can define it for
  // several source files. SetUp fills it anew for each test.
  static inline CFakeDB* s_pDB = nullptr;
  static inline CFakeRT* s_pRT = nullptr;

  // Owned by the fixture and shared by reference with both fakes, their symbols and their items.
  CCallLog m_log;
  CFakeDB* m_pDB = nullptr;  // owned by the module
  CFakeRT* m_pRT = nullptr;
  // Held by pointer so that SetUp can build the application after the factories are in place and
  // TearDown can end it at a chosen moment.
  std::unique_ptr<CMVApplication> m_pApp;
};

}  // namespace mvapp_test
