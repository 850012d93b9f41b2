/*
 * Answers engine calls from public fields that a test can change at any point, and records some of
 * the calls so the test can check them afterwards. Constructing a fake publishes it through a
 * static pointer, which lets a test reach an object that other code created. The call log is
 * static as well, so it outlives each fake and also holds the entry written during destruction.
 * Registration keeps a single listener pointer, which a test loads and calls to deliver notices
 * itself. Methods with no configured answer return E_FAIL, and nearly all of those leave their
 * output arguments untouched.
 */
#pragma once
// A stand-in for the engine's application object: it keeps the listener the client library
// registers (so a test can play the callback hub) and answers the few operations the binding
// calls with values a test sets. Everything else fails.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/NotifyListener.h"

// The fake owns neither the listener nor the blocks it hands out: the listener belongs to whoever
// registered it, and a returned block belongs to the caller.
class CFakeApp : public IMVApplication {
 public:
  // The newest fake replaces an earlier one here without destroying it, since the pointer carries
  // no ownership.
  CFakeApp() { Instance() = this; }
  ~CFakeApp() override {
    // Logged before the pointer is cleared. The entry goes to static storage, so a test can still
    // read it once the object is gone.
    Log("release");
    // The check matters when two fakes overlap: if A is made, then B, and A is destroyed first,
    // the pointer must go on naming B.
    if (Instance() == this) Instance() = nullptr;
  }

  // The fake the binding made last; null once it was released.
  static CFakeApp*& Instance() {
    static CFakeApp* s_app = nullptr;
    return s_app;
  }
  // What the binding asked, in order ("start", "add", "remove <cookie>", "release").
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> s_calls;
    return s_calls;
  }
  // The lock covers appending only. Calls() hands out the bare vector, so a test should read or
  // clear it while no other thread can be logging.
  static void Log(const std::string& call) {
    static std::mutex s_lock;
    std::lock_guard lk(s_lock);
    Calls().push_back(call);
  }

  // Returned by Start() as it stands. The call is logged either way, so a failed start still shows
  // in the log.
  HRESULT hrStart = S_OK;
  HRESULT hrAddNotify = S_OK;
  // Atomic because a test may load it on one thread while registration or removal runs on another.
  // Null means nothing is registered.
  std::atomic<INotifyListener*> listener{nullptr};
  std::string quoteTypeText;
  // Independent of quoteTypeText: the text is handed over even when this holds a failure code, so
  // a test can offer both at once.
  HRESULT hrQuoteType = S_OK;
  std::atomic<int> quoteTypeCalls{0};
  std::set<std::string> inUse;  // codes the real-time side still uses
  // These defaults are still returned with S_OK; unlike serverTime and serverDate, a negative
  // value here does not make the call fail.
  std::atomic<int> clockFirst{-1}, clockSecond{-1};
  // Zero skips the sleep; a positive value keeps GetServerClock() busy for that many milliseconds.
  std::atomic<int> clockSleepMs{0};
  std::atomic<int> clockCalls{0};
  // The feed's server time and date; negative: the engine fails the call.
  int serverTime = -1, serverDate = -1;

  HRESULT Start() override {
    Log("start");
    return hrStart;
  }
  HRESULT AddNotifyInProc(INotifyListener* pListener, INT_PTR* pnCookie) override {
    Log("add");
    // A configured failure leaves both the listener and the caller's cookie as they were.
    if (FAILED(hrAddNotify)) return hrAddNotify;
    // Stored before the cookie is written, so a thread watching this field can see the listener
    // while the registering call is still running. A second registration replaces the first. The
    // cookie is the listener's own address as an integer, which is what removal compares against.
    listener = pListener;
    *pnCookie = reinterpret_cast<INT_PTR>(pListener);
    return S_OK;
  }
  HRESULT RemoveNotifyInProc(INT_PTR nCookie) override {
    Log("remove " + std::to_string(nCookie));
    // A cookie that does not match leaves the listener in place, yet the call still succeeds.
    // After adding A and then B, removing A's cookie keeps B registered.
    if (reinterpret_cast<INT_PTR>(listener.load()) == nCookie) listener = nullptr;
    return S_OK;
  }
  HRESULT GetExchQuoteType(int nExch, std::string& strText) override {
    ++quoteTypeCalls;
    strText = quoteTypeText;
    return hrQuoteType;
  }
  HRESULT IsSymbolInUse(const char* pszCode, int nExch) override {
    // The result is a plain 1 or 0, not a status. As HRESULTs these equal S_FALSE and S_OK, so
    // SUCCEEDED() is true for both and a caller has to compare the value. The exchange is ignored;
    // only the code is looked up.
    return inUse.count(pszCode) ? 1 : 0;
  }
  HRESULT GetServerClock(int* pnFirst, int* pnSecond) override {
    // Counted before the sleep, so a test can tell that a call is in progress. The two values are
    // read after it, so a change made during the sleep is what the caller gets.
    ++clockCalls;
    if (clockSleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(clockSleepMs.load()));
    *pnFirst = clockFirst;
    *pnSecond = clockSecond;
    return S_OK;
  }
  // Two 184-byte exchange records, the caller's to free.
  HRESULT GetExch(SHORT* pnCount, void** ppRecords, int* pnSize) override {
    *pnCount = 2;
    *pnSize = 2 * MV_EXCH_RECORD_SIZE;
    // With a null ppRecords nothing is allocated, but the count and size are still reported. The
    // records are all zero bytes.
    if (ppRecords) *ppRecords = std::calloc(2, MV_EXCH_RECORD_SIZE);
    return S_OK;
  }
  HRESULT GetFrameSTAT(void** ppRecord, int* pnSize) override {
    *pnSize = MV_FRAME_STAT_RECORD_SIZE;
    auto* block = static_cast<unsigned char*>(std::malloc(MV_FRAME_STAT_RECORD_SIZE));
    // Byte i holds i modulo 256, a pattern that shows up a copy that is shifted or cut short.
    for (int i = 0; i < MV_FRAME_STAT_RECORD_SIZE; ++i) block[i] = static_cast<unsigned char>(i);
    if (ppRecord) {
      *ppRecord = block;
    } else {
      // With nowhere to hand the block over, it is released here; the size has been reported all
      // the same.
      std::free(block);
    }
    return S_OK;
  }
  // Fails, so MVGetSymbol has something to log.
  HRESULT GetSymbol(const char* pszID, CMVSymbol** ppSymbol) override {
    // Kept even though the lookup fails, so a test can check which ID arrived. The ID must not be
    // null, since a std::string cannot be assigned from a null pointer.
    lastSymbolID = pszID;
    *ppSymbol = nullptr;
    return E_FAIL;
  }
  std::string lastSymbolID;
  HRESULT GetNewsSymbol(const char*, const char*, CMVNewsSymbol** ppNews) override {
    *ppNews = nullptr;
    return E_FAIL;
  }

  HRESULT GetSymbolByValue(const char* pszID, int nValue, CMVSymbol** ppSymbol) override {
    return E_FAIL;
  }
  HRESULT ReleaseSymbol(CMVSymbol* pSymbol) override { return E_FAIL; }
  HRESULT GetSymbolValue(const char* pszID, int* pnValue) override { return E_FAIL; }
  // Refused without touching the listener field: only the InProc pair registers and removes one
  // here.
  HRESULT AddNotify(INotifyListener* pListener, INT_PTR* pnCookie) override { return E_FAIL; }
  HRESULT RemoveNotify(INT_PTR nCookie) override { return E_FAIL; }
  HRESULT GetInfoData(int nType, void** ppData, int* pnSize) override { return E_FAIL; }
  HRESULT GetTradeInfo(int nType, void** ppData, int* pnSize) override { return E_FAIL; }
  HRESULT GetExtendData(int nType, void** ppData, int* pnSize) override { return E_FAIL; }
  HRESULT AddInfoData(int nType) override { return E_FAIL; }
  HRESULT RemoveInfoData(int nType) override { return E_FAIL; }
  HRESULT AddQuote(const char* pszList, int a, int b, int* pnHandle) override { return E_FAIL; }
  HRESULT UpdateQuote(int nHandle, const char* pszList, int a, int b) override { return E_FAIL; }
  HRESULT RemoveQuote(int nHandle, int a, int b) override { return E_FAIL; }
  // Refuses, after noting the data set it was asked for.
  std::string lastDataSet;
  HRESULT GetQuote(const char* pszDataSet, int nBufferLen, char* pBuffer, int nRecords) override {
    // Null becomes a visible marker, which keeps the assignment valid and tells a null name from
    // an empty one. The caller's buffer is not written.
    lastDataSet = pszDataSet ? pszDataSet : "(null)";
    return E_FAIL;
  }
  HRESULT GetSpreadRule(SHORT* pnCount, void** ppRecords, int* pnSize) override { return E_FAIL; }
  HRESULT GetTAData(SHORT* pnCount, void** ppRecords, int* pnSize) override { return E_FAIL; }
  HRESULT GetSymbolType(SHORT* pnCount, void** ppRecords, int* pnSize) override { return E_FAIL; }
  HRESULT FindSymbol(const char* pszText, SHORT* pnCount, int a, int b, void** ppRecords,
                     int* pnSize) override {
    return E_FAIL;
  }
  HRESULT FindSymbol2(const char* pszText, const char* pszText2, SHORT* pnCount, int a, int b,
                      void** ppRecords, int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetFieldInfo(SHORT* pnCount, void** ppRecords, int* pnSize) override { return E_FAIL; }
  HRESULT GetSymbolInfo(const char* pszID, int nSize, void* pRecord) override { return E_FAIL; }
  HRESULT GetSubGroup(int nType, const char* pszID, SHORT* pnCount, void** ppRecords,
                      int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetGroupSymbol(int nType, const char* pszID, SHORT* pnCount, void** ppRecords,
                         int* pnSize, int nFlag) override {
    return E_FAIL;
  }
  HRESULT FindSymbolGroup(const char* pszID, const char* pszText2, const char* pszText3,
                          SHORT* pnCount, void** ppRecords, int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetSymbolInfos(const char* pszList, SHORT* pnCount, void** ppRecords,
                         int* pnSize) override {
    return E_FAIL;
  }
  HRESULT AddNews(const char* pszProviders) override { return E_FAIL; }
  HRESULT RemoveNews(const char* pszProviders) override { return E_FAIL; }
  HRESULT GetNewsProviderInfos(SHORT* pnCount, void** ppRecords, int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetNewsSymbolInfos(const char* pszProvider, SHORT* pnCount, void** ppRecords,
                             int* pnSize) override {
    return E_FAIL;
  }
  HRESULT ReleaseNewsSymbol(CMVNewsSymbol* pNews) override { return E_FAIL; }
  HRESULT GetStockNewsSymbol(const char* pszID, const char* pszText, int nValue,
                             CMVStockNewsSymbol** ppNews) override {
    return E_FAIL;
  }
  HRESULT ReleaseStockNewsSymbol(CMVStockNewsSymbol* pNews) override { return E_FAIL; }
  HRESULT GetSymbolInfos2(int a, int b, int nValue, SHORT* pnCount, void** ppRecords,
                          int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetBaseAttrs(const char* pszList, SHORT* pnCount, void** ppRecords,
                       int* pnSize) override {
    return E_FAIL;
  }
  HRESULT AddExchange(int nExch) override { return E_FAIL; }
  HRESULT RemoveExchange(int nExch) override { return E_FAIL; }
  HRESULT GetGroupTypeCount(SHORT* pnCount) override { return E_FAIL; }
  HRESULT GetNewsCategoryInfos(SHORT* pnCount, void** ppRecords, int* pnSize) override {
    return E_FAIL;
  }
  HRESULT ClearBuffer(const char* pszList, int nFlags, const char* pszDataSet) override {
    return E_FAIL;
  }
  HRESULT GetExtendedAttr(const char* pszID, SHORT* pnCount, void** ppRecords,
                          int* pnSize) override {
    return E_FAIL;
  }
  HRESULT UpdateData(const char* pszList, int nFlags, const char* pszDataSet) override {
    return E_FAIL;
  }
  HRESULT GetRelation(const char* pszID, int nType, SHORT* pnCount, void** ppRecords,
                      int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetRelationID(const char* pszID, int nType, SHORT* pnCount, void** ppRecords,
                        int* pnSize) override {
    return E_FAIL;
  }
  HRESULT UpdateNews(const char* pszProvider) override { return E_FAIL; }
  HRESULT GetExtendAttr(const char* pszList, int nKind, SHORT* pnCount, void** ppRecords,
                        int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetBaseAttrs2(int a, int b, int nValue, SHORT* pnCount, void** ppRecords,
                        int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetServerTime(int* pnTime) override {
    // Zero counts as a real value: 0 gives S_OK and writes 0, while -1 gives E_FAIL and leaves the
    // output alone.
    if (serverTime < 0) return E_FAIL;
    *pnTime = serverTime;
    return S_OK;
  }
  HRESULT GetServerDate(int* pnDate) override {
    if (serverDate < 0) return E_FAIL;
    *pnDate = serverDate;
    return S_OK;
  }
  HRESULT BackProcAllItems(const char* pszList, int* pnRequest) override { return E_FAIL; }
  HRESULT BackProcAbort(int nRequest) override { return E_FAIL; }
  HRESULT IsServerOK(int* pnReady) override { return E_FAIL; }
  HRESULT BeginHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) override {
    return E_FAIL;
  }
  HRESULT EndHistRequest(SHORT n1, SHORT n2, SHORT n3, SHORT n4, const char* pszText) override {
    return E_FAIL;
  }
  HRESULT SetBackHistSpeed(int nSpeed) override { return E_FAIL; }
  HRESULT FindTradeSymbol(int a, int b, const char* pszText, SHORT* pnCount, int nValue,
                          void** ppRecords, int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetTradeAttr(int nExch, SHORT* pnCount, void** ppRecords, int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetTradeSymbolInfos(int a, int b, const char* pszText, SHORT* pnCount, void** ppRecords,
                              int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetTradeID(const char* pszID, char* pszOut) override { return E_FAIL; }
  HRESULT GetVexaID(int nExch, const char* pszID, char* pszOut) override { return E_FAIL; }
  HRESULT EX2VexaID2(int nExch, const char* pszText, SHORT* pnCount, void** ppRecords,
                     int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetTradeSymbolInfo(int a, int b, int* pnCount, void** ppRecords, int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetTradeSymbolInfo2(const char* pszID, int nSize, void* pRecord) override {
    return E_FAIL;
  }
  HRESULT GetTradeBaseAttrs(const char* pszList, SHORT* pnCount, void** ppRecords,
                            int* pnSize) override {
    return E_FAIL;
  }
  HRESULT GetTradeAttr2(const char* pszID, int nSize, void* pRecord) override { return E_FAIL; }
  HRESULT GetHtmlData(const char* pszDataSet, const char* pszText1, const char* pszText2,
                      const char* pszText3, void** ppBlock, int* pnLength) override {
    return E_FAIL;
  }
  HRESULT AddHtmlData(const char* pszText1, const char* pszText2, const char* pszText3,
                      int nValue) override {
    return E_FAIL;
  }
  HRESULT RemoveHtmlData(const char* pszText1, const char* pszText2,
                         const char* pszText3) override {
    return E_FAIL;
  }
  HRESULT ClearHtmlData(const char* pszText1, const char* pszText2, const char* pszText3) override {
    return E_FAIL;
  }
  HRESULT GetSymbolInfoSize(const char* pszID, int* pnCount, int* pnSize) override {
    return E_FAIL;
  }
  HRESULT RTSetEcho(int nValue) override { return E_FAIL; }
  HRESULT RTSetNoDelay(int nValue) override { return E_FAIL; }
  HRESULT RTSetMonitorSymbol(int nValue) override { return E_FAIL; }
  HRESULT SetSymbolRTValue(const char* pszID, int nValue) override { return E_FAIL; }
  HRESULT SetSymbolRTValues(const char* pszID, int n1, int n2, int n3, int n4) override {
    return E_FAIL;
  }
  HRESULT SubStragegys(int nValue) override { return E_FAIL; }
  HRESULT UnSubStragegys(int nValue) override { return E_FAIL; }
  HRESULT AddAlertEvent(int nValue) override { return E_FAIL; }
  HRESULT RemoveAlertEvent(int nValue) override { return E_FAIL; }
  HRESULT RTSetValue58(int nValue) override { return E_FAIL; }
  HRESULT RTSetValue59(int nValue) override { return E_FAIL; }
  HRESULT AddAlertTS(const char* pszList) override { return E_FAIL; }
  HRESULT RemoveAlertTS(const char* pszList) override { return E_FAIL; }
  // Noted ("callback add <kind> <list>", ...), then refused.
  HRESULT AddCallBackDataEvent(int nKind, int nValue) override {
    // The word "event" separates these entries from the list-based ones: kind 2 with value 5 logs
    // "callback event add 2 5".
    Log("callback event add " + std::to_string(nKind) + " " + std::to_string(nValue));
    return E_FAIL;
  }
  HRESULT RemoveCallBackDataEvent(int nKind, int nValue) override {
    Log("callback event remove " + std::to_string(nKind) + " " + std::to_string(nValue));
    return E_FAIL;
  }
  HRESULT AddCallBackData(int nKind, const char* pszList) override {
    // The entry is written before the refusal, so a test can check the request although it fails.
    // A null list is logged as "(null)", because appending a null pointer to a std::string is
    // undefined.
    Log("callback add " + std::to_string(nKind) + " " + (pszList ? pszList : "(null)"));
    return E_FAIL;
  }
  HRESULT RemoveCallBackData(int nKind, const char* pszList) override {
    Log("callback remove " + std::to_string(nKind) + " " + (pszList ? pszList : "(null)"));
    return E_FAIL;
  }
};
