#pragma once
// Test doubles of the two feed providers: they answer from tables the test fills and record
// every call as a text ("AddToBatch 7 1 2 2330"), so a test can check what the engine asked.
// The engine owns (and deletes) the provider objects; the factories below keep the latest ones
// reachable through FakeDB() and FakeRT().

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "MVDBSP/DBProxy.h"
#include "MVRTSP/RTProxy.h"

namespace fake {

// A thread-safe list of call texts.
class CallLog {
 public:
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(text);
  }
  std::vector<std::string> Calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
  }
  // Calls whose text starts with prefix.
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& c : Calls()) {
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    }
    return out;
  }
  size_t Count(const std::string& prefix) const { return Matching(prefix).size(); }
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_calls;
};

class DBSymbol : public IDBSymbol {
 public:
  DBSymbol(std::string id, SHORT no1, SHORT no2, std::string feed = std::string())
      : strID(std::move(id)), nSymNo1(no1), nSymNo2(no2), strFeed(std::move(feed)) {
    strCode = strID.substr(0, strID.find('.'));
  }
  ~DBSymbol() override = default;

  int AddRef() override { return ++nRefs; }
  int Release() override { return --nRefs; }
  std::string GetSymbolID() override { return strID; }
  std::string GetPairCode() override { return strCode; }
  SHORT GetSymNo1() override { return nSymNo1; }
  SHORT GetSymNo2() override { return nSymNo2; }
  std::string GetFeedID() override { return strFeed; }
  std::string GetPairCode2() override { return strPair2; }
  int HasPairCode2() override { return strPair2.empty() ? 0 : 1; }
  int GetBaseAttr(ProviderSymbolRecord* p) override {
    log.Add("GetBaseAttr");
    p->nSpan1 = nSpan1;
    p->nSpan2 = nSpan2;
    p->nBaseLen = nBaseLen;
    for (int i = 0; i < 24; ++i) {
      p->anFieldKind[i] = static_cast<int16_t>(i + 1);
      p->anFieldLen[i] = static_cast<int16_t>(4);
    }
    std::snprintf(p->szID, sizeof(p->szID), "%s", strID.c_str());
    return 1;
  }
  int GetExtendedAttr(void** pp, SHORT* pn) override { return Table(nExtCount, 130, pp, pn); }
  int GetBenchmark(void** pp, SHORT* pn) override {
    // The engine copies these records: keep them here.
    benchmark.assign(static_cast<size_t>(nBenchCount) * 100, 'b');
    *pp = benchmark.data();
    *pn = nBenchCount;
    return nBenchResult;
  }
  int GetRelation(int kind, void** pp, SHORT* pn) override {
    log.Add("GetRelation %d", kind);
    return Table(nRelationCount, 94, pp, pn);
  }
  int GetRelationID(int kind, void** pp, SHORT* pn) override {
    log.Add("GetRelationID %d", kind);
    return Table(nRelationCount, 19, pp, pn);
  }
  int GetDBData(const char* ds, SHORT type, void** pp, int* pn) override {
    log.Add("GetDBData %s %d", ds, type);
    *pp = this;
    *pn = 77;
    return 1;
  }
  int AddDBData(SHORT t) override { return log.Add("AddDBData %d", t), 1; }
  int RemoveDBData(SHORT t) override { return log.Add("RemoveDBData %d", t), 1; }
  void ClearDBData(int k) override { log.Add("ClearDBData %d", k); }
  void UpdateDBData(int k) override { log.Add("UpdateDBData %d", k); }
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
  int GetHistDailyTickData(int a, int b, int* p1, int* p2) override {
    log.Add("GetHistDailyTickData %d %d", a, b);
    *p1 = 11;
    *p2 = 22;
    return 1;
  }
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
  int32_t nSpan1 = -1, nSpan2 = -1;
  int16_t nBaseLen = 8;
  int nExtCount = 0, nRelationCount = 0, nBenchCount = 0, nBenchResult = 1, nHDResult = 1;
  std::vector<char> benchmark;
  CallLog log;

 private:
  // Tables the provider allocates for the caller (freed by the caller).
  int Table(int count, int size, void** pp, SHORT* pn) {
    *pn = static_cast<SHORT>(count);
    *pp = count > 0 ? std::calloc(static_cast<size_t>(count), static_cast<size_t>(size)) : nullptr;
    if (*pp) tables.push_back(*pp);
    return 1;
  }

 public:
  // Blocks handed out; freed when the symbol goes (tests read, never free them).
  std::vector<void*> tables;
  void FreeTables() {
    for (void* p : tables) std::free(p);
    tables.clear();
  }
};

class RTItem : public IRTItem {
 public:
  ~RTItem() override = default;
  int AddRef() override { return ++nRefs; }
  int Release() override { return --nRefs; }
  // Fills the base quote with 'B'.
  int GetBaseQuote(const char* ds, void* p, int len) override {
    log.Add("GetBaseQuote %s %d", ds, len);
    std::memset(p, 'B', static_cast<size_t>(len));
    return 1;
  }
  int GetCurrentIndex(const char* ds, int k) override { return 100 + k; }
  // Fills the field with the low byte of its field number.
  int GetField(const char* ds, int field, int start, int count, SHORT len, void* p) override {
    log.Add("GetField %s %d %d %d %d", ds, field, start, count, len);
    if (p && len > 0 && count > 0) std::memset(p, field & 0xFF, static_cast<size_t>(len));
    return field;
  }
  int GetFixPage(const char* ds, SHORT page, SHORT kind, char* text, int b, int a) override {
    log.Add("GetFixPage %s %d %d %s %d %d", ds, page, kind, text ? text : "", b, a);
    return 1;
  }
  int GetIndexCount() override { return nIndexCount; }
  int GetTickIndex(int v) override { return v * 10; }
  int GetFieldNo(SHORT kind) override { return kind + 100; }
  int GetBaseAttr(ProviderSymbolRecord* p) override {
    log.Add("GetBaseAttr");
    if (nSpan1Override != 0) p->nSpan1 = nSpan1Override;
    return 1;
  }
  void ClearBuffer() override { log.Add("ClearBuffer"); }
  void UpdateData(int a, int b) override { log.Add("UpdateData %d %d", a, b); }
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
  int MergeMinData(int j, void* k, void* l, int m, int n, int p, MergeMinRequest* r) override {
    log.Add("MergeMinData %d %d %d %d kind=%d count=%d", j, m, n, p, r->nKind, r->nCount);
    return 1;
  }

  int nRefs = 0;
  int nIndexCount = 3;
  int32_t nSpan1Override = 0;
  CallLog log;
};

class DBProxy : public IDBProxy {
 public:
  ~DBProxy() override {
    for (auto& [id, p] : symbols) p->FreeTables();
  }
  DBSymbol* AddSymbol(const std::string& id, int exch, SHORT no1, SHORT no2,
                      const std::string& feed = std::string()) {
    auto p = std::make_unique<DBSymbol>(id, no1, no2, feed);
    DBSymbol* raw = p.get();
    byCode[{raw->strCode, exch}] = raw;
    symbols[id] = std::move(p);
    return raw;
  }

  int Init(const char* c, const char* a, const char* d, const char* r) override {
    log.Add("Init %s %s %s %s", c, a, d, r);
    return nInitResult;
  }
  int Connect(const char* s, const char* u) override {
    return log.Add("Connect %s %s", s, u), nConnectResult;
  }
  void Disconnect() override { log.Add("Disconnect"); }
  void Terminate() override { log.Add("Terminate"); }
  IDBSymbol* GetSymbolByCode(const char* code, int exch) override {
    auto it = byCode.find({code, exch});
    return it == byCode.end() ? nullptr : it->second;
  }
  IDBSymbol* GetSymbol(const char* id) override {
    auto it = symbols.find(id);
    return it == symbols.end() ? nullptr : it->second.get();
  }
  IDBSymbol* GetSymbolInExch(const char* id, int) override { return GetSymbol(id); }
  int GetSymbolValue(const char*) override { return 0; }
  std::string GetExchCode(int exch) override {
    auto it = exchCodes.find(exch);
    return it == exchCodes.end() ? std::string() : it->second;
  }
  int GetExch(void**, SHORT*) override { return 0; }
  int GetExchQuoteType(int, std::string&) override { return 0; }
  void RegisterSink(IDBProxySink* p) override { pSink = p; }
  void UnregisterSink(IDBProxySink* p) override {
    if (pSink == p) pSink = nullptr;
  }
  void SetBridge(IMVProviderBridge* p) override { pBridge = p; }
  int GetInfoData(SHORT, void**, int*) override { return 0; }
  int GetTradeInfo(SHORT, void**, int*) override { return 0; }
  int GetExtendData(SHORT, void**, int*) override { return 0; }
  int AddInfoData(SHORT) override { return 0; }
  int RemoveInfoData(SHORT) override { return 0; }
  int FindSymbol(const char*, void**, SHORT*, int, int) override { return 0; }
  int FindSymbol2(const char*, const char*, void**, SHORT*, int, int) override { return 0; }
  int GetSymbolType(void**, SHORT*) override { return 0; }
  int GetSpreadRule(void**, SHORT*) override { return 0; }
  int GetTAData(void**, SHORT*) override { return 0; }
  int GetSymbolInfo(const char* id, void*) override { return GetSymbol(id) ? 1 : 0; }
  int GetExtendAttr(const char*, SHORT, void*) override { return 0; }
  void SetAuth(const char* b, const char* c, const char* d) override {
    log.Add("SetAuth %s %s %s", b, c, d);
  }
  int GetSubGroup(SHORT, const char*, void**, SHORT*) override { return 0; }
  int GetGroupSymbol(SHORT, const char*, void**, SHORT*, int) override { return 0; }
  int FindSymbolGroup(const char*, const char*, const char*, void**, SHORT*) override { return 0; }
  void OnSunrise(const char* code, int exch, int v) override {
    log.Add("OnSunrise %s %d %d", code, exch, v);
  }
  int AddNews(const char*) override { return 0; }
  int RemoveNews(const char*) override { return 0; }
  int GetNewsProviderInfos(void**, SHORT*) override { return 0; }
  int GetNewsSymbolInfos(const char*, void**, SHORT*) override { return 0; }
  IDBNewsSymbol* GetNewsSymbol(const char*, const char*) override { return nullptr; }
  IDBStockNewsSymbol* GetStockNewsSymbol(const char*, const char*, int, SHORT) override {
    return nullptr;
  }
  int GetNewsCategoryInfos(void**, SHORT*) override { return 0; }
  int FindNewsSymbol(const void*) override { return 0; }
  int GetSymbolInfos2(SHORT, SHORT, void**, SHORT*, int) override { return 0; }
  int GetGroupTypeCount() override { return 0; }
  int RefreshBegin(const char* a, const char* b, const char* c) override {
    return log.Add("RefreshBegin %s %s %s", a, b, c), 7;
  }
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
  int RefreshSymbol(const std::vector<UINT>& in, std::vector<UINT>& out, int, int) override {
    log.Add("RefreshSymbol %zu", in.size());
    out = refreshSymbolsOut;
    return nRefreshSymbolResult;
  }
  int RefreshEnd() override { return log.Add("RefreshEnd"), 3; }
  int RefreshAbort() override { return log.Add("RefreshAbort"), 4; }
  int UpdateNews(const char*) override { return 0; }
  int GetBaseAttrs2(SHORT, SHORT, void**, SHORT*, int) override { return 0; }
  int BeginHistRequest(SHORT, SHORT, SHORT, SHORT, const char*) override { return 0; }
  int EndHistRequest(SHORT, SHORT, SHORT, SHORT, const char*) override { return 0; }
  int SetBackHistSpeed(int) override { return 0; }
  int BeginHistReqDirect(HWND, int a, int b, int c, int d, const char* t) override {
    return log.Add("BeginHistReqDirect %d %d %d %d %s", a, b, c, d, t), 1;
  }
  int EndHistReqDirect(HWND, int, int, int, int, const char*) override { return 1; }
  int HistReqDirectParse(const char*, SHORT, const char*) override { return 1; }
  int NewBackHistObj(int a, int b, int c, int d, const char* t, void** pp, int* ps,
                     const char* t2) override {
    log.Add("NewBackHistObj %d %d %d %d %s %d %s", a, b, c, d, t, *ps, t2);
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
  int FindTradeSymbol(int, int, const char*, void**, SHORT*, int) override { return 0; }
  int GetTradeAttr2(const char*, void*) override { return 0; }
  int GetTradeAttr(SHORT, void**, SHORT*) override { return 0; }
  void SetServerTime(LONG d, LONG t) override { log.Add("SetServerTime %d %d", d, t); }
  int GetTradeSymbolInfo(SHORT, SHORT, void**, int*) override { return 0; }
  int GetTradeSymbolInfos(SHORT, SHORT, const char*, void**, SHORT*) override { return 0; }
  int GetTradeID(const char*, std::string&) override { return 0; }
  int GetVexaID(SHORT, const char*, std::string&) override { return 0; }
  int EX2VexaID2(SHORT, const char*, void**, SHORT*) override { return 0; }
  int GetTradeSymbolInfo2(const char*, void*) override { return 0; }
  int GetTradeBaseAttr(const char*, ProviderSymbolRecord*) override { return 0; }
  int GetHtmlData(const char*, const char*, const char*, const char*, void**, int*) override {
    return 0;
  }
  int AddHtmlData(const char*, const char*, const char*, int) override { return 0; }
  int RemoveHtmlData(const char*, const char*, const char*) override { return 0; }
  int ClearHtmlData(const char*, const char*, const char*) override { return 0; }
  void OnRTForward(int v) override { log.Add("OnRTForward %d", v); }

  std::map<std::string, std::unique_ptr<DBSymbol>> symbols;
  std::map<std::pair<std::string, int>, DBSymbol*> byCode;
  std::map<int, std::string> exchCodes{{1, "TW"}, {2, "OTC"}};
  int nInitResult = 1, nConnectResult = 1, nNewBackHistResult = 1, nRefreshSymbolResult = 1;
  DWORD nRefreshOut = 1;
  std::vector<UINT> refreshSymbolsOut;
  IDBProxySink* pSink = nullptr;
  IMVProviderBridge* pBridge = nullptr;
  CallLog log;
};

class RTProxy : public IRTProxy {
 public:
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
    log.Add("Connect %s %s %d", u, p && p->pszPushHost ? p->pszPushHost : "", p ? p->nPort : 0);
    return nConnectResult;
  }
  void Disconnect() override { log.Add("Disconnect"); }
  void Terminate() override { log.Add("Terminate"); }
  void GetExchangeChanges(int exch, ReferenceChangeList& c) override {
    log.Add("GetExchangeChanges %d", exch);
    c = nextChanges;
  }
  int RemoveExchange(int exch) override { return log.Add("RemoveExchange %d", exch), 1; }
  int AddExchange(int exch) override { return log.Add("AddExchange %d", exch), 1; }
  int BeginAddBatch() override { return log.Add("BeginAddBatch"), ++nBatch; }
  void AddToBatch(int b, SHORT n1, SHORT n2, const char* feed) override {
    log.Add("AddToBatch %d %d %d %s", b, n1, n2, feed);
  }
  int CommitAddBatch(int b, int flag, int a, int bb, ReferenceChangeList& c) override {
    log.Add("CommitAddBatch %d %d %d %d", b, flag, a, bb);
    if (bThrowOnCommit) throw std::runtime_error("feed gone");
    c = nextChanges;
    return 1;
  }
  int BeginRemoveBatch() override { return log.Add("BeginRemoveBatch"), ++nBatch; }
  void RemoveFromBatch(int b, SHORT n1, SHORT n2, const char* feed) override {
    log.Add("RemoveFromBatch %d %d %d %s", b, n1, n2, feed);
  }
  int CommitRemoveBatch(int b, int a, int bb, ReferenceChangeList& c) override {
    log.Add("CommitRemoveBatch %d %d %d", b, a, bb);
    c = nextChanges;
    return 1;
  }
  int AddTick(int f, SHORT n1, SHORT n2, const char* feed, int v) override {
    log.Add("AddTick %d %d %d %s %d", f, n1, n2, feed, v);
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
  IRTItem* GetItem(SHORT n1, SHORT n2, const char* feed, int flag) override {
    log.Add("GetItem %d %d %s %d", n1, n2, feed, flag);
    auto it = items.find(feed);
    return it == items.end() ? nullptr : it->second.get();
  }
  int AddNews(const char*) override { return 0; }
  int RemoveNews(const char*) override { return 0; }
  IRTNewsSymbol* GetNewsSymbol(const char*, const char*) override { return nullptr; }
  int GetNewsProviderSymbol(const char*, void*) override { return 0; }
  void RegisterSink(IRTProxySink* p) override { pSink = p; }
  void UnregisterSink(IRTProxySink* p) override {
    if (pSink == p) pSink = nullptr;
  }
  int GetFieldInfo(void**, SHORT*) override { return 0; }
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
  int BridgeCall(int a, int b, int c, int d, int e) override {
    log.Add("BridgeCall %d %d %d %d %d", a, b, c, d, e);
    return a + b + c + d + e;
  }
  int UpdateNews(const char*) override { return 0; }
  int GetServerClock(int*, int*) override { return 0; }
  int GetServerTime() override { return 0; }
  int GetServerDate() override { return 0; }
  void SetPullWindow(int s, int e, int f) override { log.Add("SetPullWindow %d %d %d", s, e, f); }
  int BeginBackProc() override { return 0; }
  void AddBackProcItem(int, SHORT, SHORT, const char*) override {}
  int RunBackProc(int) override { return 0; }
  int AbortBackProc(int) override { return 0; }
  void OnDBForward(int v) override { log.Add("OnDBForward %d", v); }
  int FillBaseAttr(SHORT n1, SHORT n2, ProviderSymbolRecord* p) override {
    log.Add("FillBaseAttr %d %d", n1, n2);
    return 1;
  }
  void SetExch(const char* l) override { log.Add("SetExch %s", l); }
  int GetPullState() override { return nPullState; }
  int SetEcho(int) override { return 0; }
  int SetNoDelay(int) override { return 0; }
  int SetMonitorSymbol(int) override { return 0; }
  int SetExchBackup(int a, int b) override { return log.Add("SetExchBackup %d %d", a, b), 0; }
  int SubStrategys(int) override { return 0; }
  int UnSubStrategys(int) override { return 0; }
  int AddAlertEvent(int) override { return 0; }
  int RemoveAlertEvent(int) override { return 0; }
  int IsSymbolInUse(const char*, SHORT) override { return 0; }
  int SetValue58(int) override { return 0; }
  int SetValue59(int) override { return 0; }
  int AddAlertTS(const std::vector<int>&, const std::vector<int>&,
                 const std::vector<std::string>&) override {
    return 0;
  }
  int RemoveAlertTS(const std::vector<int>&, const std::vector<int>&,
                    const std::vector<std::string>&) override {
    return 0;
  }
  int AddCallBackDataEvent(int, int) override { return 0; }
  int RemoveCallBackDataEvent(int, int) override { return 0; }
  int AddCallBackData(int, const std::vector<int>&, const std::vector<int>&,
                      const std::vector<std::string>&) override {
    return 0;
  }
  int RemoveCallBackData(int, const std::vector<int>&, const std::vector<int>&,
                         const std::vector<std::string>&) override {
    return 0;
  }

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
inline RTProxy* g_pRT = nullptr;
inline bool g_bNoDB = false;
inline bool g_bNoRT = false;
inline void (*g_pfnSetupDB)(DBProxy*) = nullptr;
inline void (*g_pfnSetupRT)(RTProxy*) = nullptr;

inline IDBProxy* MakeDB() {
  if (g_bNoDB) return nullptr;
  g_pDB = new DBProxy();
  if (g_pfnSetupDB) g_pfnSetupDB(g_pDB);
  return g_pDB;
}

inline IRTProxy* MakeRT() {
  if (g_bNoRT) return nullptr;
  g_pRT = new RTProxy();
  if (g_pfnSetupRT) g_pfnSetupRT(g_pRT);
  return g_pRT;
}

inline void ResetFactories() {
  g_pDB = nullptr;
  g_pRT = nullptr;
  g_bNoDB = g_bNoRT = false;
  g_pfnSetupDB = nullptr;
  g_pfnSetupRT = nullptr;
}

}  // namespace fake
