/*
 * Stands in for a real listener in the hub tests by turning each notification into one line of
 * text. Every override formats its arguments and hands them to one private template, which first
 * runs the test's optional hook and then appends the text to the log. Tests register the object
 * with the hub, trigger a sink call and compare the log's lines, so the formats here are part of
 * what the tests expect. Changing one means changing the expected strings with it.
 */
#pragma once
// A listener that writes every notification it receives as one text ("OnSunrise 2330.TW 1").

#include <functional>
#include <string>

#include "server/MVObj2/NotifyListener.h"
#include "tests/server/MVObj2/FakeProviders.h"

namespace fake {

// The object keeps no state besides the hook and the log. The hub's cookie for it is its address,
// so it must stay where it is, and alive, as long as it is registered.
class RecordingListener : public INotifyListener {
 public:
  // Called before each notification is recorded; may throw or block.
  std::function<void()> before;
  // Entries stand in the order received. A notification whose hook threw is missing here, and one
  // whose hook still blocks is not there yet.
  CallLog log;

  HRESULT OnSystemStatus(int n) override { return Rec("OnSystemStatus %d", n); }
  // SHORT and BYTE arguments are printed with %d throughout, since C's variable arguments promote
  // them to int.
  HRESULT OnDBDataChange(const char* id, int e, SHORT t) override {
    return Rec("OnDBDataChange %s %d %d", id, e, t);
  }
  HRESULT OnInfoDataChange(SHORT t) override { return Rec("OnInfoDataChange %d", t); }
  // The brackets make an empty text visible as []. The pointer goes to %s, so it must not be null;
  // the hub passes an empty text when the provider gave none.
  HRESULT OnTADataChange(const char* id, int e, SHORT a, SHORT b, int c, int d,
                         const char* t) override {
    return Rec("OnTADataChange %s %d %d %d %d %d [%s]", id, e, a, b, c, d, t);
  }
  HRESULT OnHistDataChange(const char* id, SHORT e, SHORT f, int d, int v) override {
    return Rec("OnHistDataChange %s %d %d %d %d", id, e, f, d, v);
  }
  HRESULT OnSunrise(const char* id, int e) override { return Rec("OnSunrise %s %d", id, e); }
  HRESULT OnSymbolChangeText(const char* id, int e, SHORT n, const char* ids, const char* vals,
                             int x) override {
    return Rec("OnSymbolChangeText %s %d %d %s %s %d", id, e, n, ids, vals, x);
  }
  HRESULT OnSymbolTickListChange(const char* id, SHORT e, SHORT t, int s, int c) override {
    return Rec("OnSymbolTickListChange %s %d %d %d %d", id, e, t, s, c);
  }
  HRESULT OnDirectoryChange() override { return Rec("OnDirectoryChange"); }
  HRESULT OnExchangeChange(SHORT e) override { return Rec("OnExchangeChange %d", e); }
  HRESULT OnGroupTypeChange(SHORT t) override { return Rec("OnGroupTypeChange %d", t); }
  HRESULT OnGroupChange(SHORT t, const char* id) override {
    return Rec("OnGroupChange %d %s", t, id);
  }
  HRESULT OnSpreadTableChange() override { return Rec("OnSpreadTableChange"); }
  HRESULT OnNewsProviderChange(const char* p) override { return Rec("OnNewsProviderChange %s", p); }
  HRESULT OnNewsSunrise(const char* p, const char* t) override {
    return Rec("OnNewsSunrise %s %s", p, t);
  }
  HRESULT OnNewsTick(const char* p, const char* t, int v) override {
    return Rec("OnNewsTick %s %s %d", p, t, v);
  }
  HRESULT OnNewsTickList(const char* p, const char* t, int a, int b) override {
    return Rec("OnNewsTickList %s %s %d %d", p, t, a, b);
  }
  HRESULT OnNewsDetail(const char* p, const char* t, int v) override {
    return Rec("OnNewsDetail %s %s %d", p, t, v);
  }
  HRESULT OnStockNewsHeadline(const char* a, const char* b, int c, int d, int e) override {
    return Rec("OnStockNewsHeadline %s %s %d %d %d", a, b, c, d, e);
  }
  HRESULT OnStockNewsDetail(const char* a, const char* b, int c, const char* d, int e) override {
    return Rec("OnStockNewsDetail %s %s %d %s %d", a, b, c, d, e);
  }
  // The two texts and the block are left out of the record; only the count and the length show.
  HRESULT OnSymbolTickText(const char* id, int e, SHORT n, const char*, const char*, const void*,
                           int len) override {
    return Rec("OnSymbolTickText %s %d %d %d", id, e, n, len);
  }
  HRESULT OnNewsCategoryChange() override { return Rec("OnNewsCategoryChange"); }
  HRESULT OnSymbolFixPageChange(const char* id, int e, SHORT v, const char* p) override {
    return Rec("OnSymbolFixPageChange %s %d %d [%s]", id, e, v, p);
  }
  // The odd spelling is the interface's. With override, a corrected name would not compile.
  HRESULT OnExchSymbolChage(const char* l, SHORT e, SHORT k) override {
    return Rec("OnExchSymbolChage %s %d %d", l, e, k);
  }
  HRESULT OnReserved25() override { return Rec("OnReserved25"); }
  HRESULT OnSymbolTickArrayText(const char* id, int e, SHORT n, const char*, const char*) override {
    return Rec("OnSymbolTickArrayText %s %d %d", id, e, n);
  }
  HRESULT OnBackProcStatus(int a, int b, int c, int d) override {
    return Rec("OnBackProcStatus %d %d %d %d", a, b, c, d);
  }
  HRESULT OnBackProcTAData(int a, int b, int c, int d, const char* t) override {
    return Rec("OnBackProcTAData %d %d %d %d %s", a, b, c, d, t);
  }
  HRESULT OnIDChange(int n, const char* o, const char* w) override {
    return Rec("OnIDChange %d %s %s", n, o, w);
  }
  HRESULT OnRelogin(const char* a, const char* b) override { return Rec("OnRelogin %s %s", a, b); }
  HRESULT OnTradeInfoChange(SHORT v) override { return Rec("OnTradeInfoChange %d", v); }
  HRESULT OnExtendDataChange(SHORT v) override { return Rec("OnExtendDataChange %d", v); }
  HRESULT OnExchChangeStart(SHORT e) override { return Rec("OnExchChangeStart %d", e); }
  HRESULT OnExchChangeEnd(SHORT e) override { return Rec("OnExchChangeEnd %d", e); }
  HRESULT OnTradeListChange(SHORT v) override { return Rec("OnTradeListChange %d", v); }
  HRESULT OnServerTime(int a, int b) override { return Rec("OnServerTime %d %d", a, b); }
  HRESULT OnHtmlDataChange(const char* a, const char* b, const char* c, int v) override {
    return Rec("OnHtmlDataChange %s %s %s %d", a, b, c, v);
  }
  // The precision limits the output to n bytes, so the buffer needs no terminating zero. A zero
  // byte inside it still ends the text early.
  HRESULT OnPushMsgData(const void* p, int n) override {
    return Rec("OnPushMsgData %.*s", n, static_cast<const char*>(p));
  }
  // Records the count but only the first pair, and reads that pair without looking at n, so the
  // arrays must hold at least one element each.
  HRESULT OnSymbolChange(const char* id, int e, SHORT n, const SHORT* ids, const int* vals,
                         int x) override {
    return Rec("OnSymbolChange %s %d %d %d=%d %d", id, e, n, ids[0], vals[0], x);
  }
  // Unlike the message buffers, the block is printed with a plain %s and so needs a terminating
  // zero within its length. A 52-byte block holding "tick" is recorded as "tick 52".
  HRESULT OnSymbolTick(const char* id, int e, SHORT n, const SHORT* ids, const int* vals,
                       const void* block, int len) override {
    return Rec("OnSymbolTick %s %d %d %d=%d %s %d", id, e, n, ids[0], vals[0],
               static_cast<const char*>(block), len);
  }
  // As with OnSymbolChange, the first id and value are read whatever n says.
  HRESULT OnSymbolTickArray(const char* id, int e, SHORT n, const SHORT* ids,
                            const int* vals) override {
    return Rec("OnSymbolTickArray %s %d %d %d=%d", id, e, n, ids[0], vals[0]);
  }
  HRESULT OnSessionDual() override { return Rec("OnSessionDual"); }
  HRESULT OnMsgData(const void* p, int n) override {
    return Rec("OnMsgData %.*s", n, static_cast<const char*>(p));
  }
  HRESULT OnDBSymbolNotice(const char* id, SHORT a, int b, int c) override {
    return Rec("OnDBSymbolNotice %s %d %d %d", id, a, b, c);
  }
  HRESULT OnKVFrame(const void* p, int n) override {
    return Rec("OnKVFrame %.*s", n, static_cast<const char*>(p));
  }
  // BYTE is a character type, but %d prints it as a number: a flag of 1 gives "1".
  HRESULT OnWarningMsg(SHORT t, int p, BYTE f) override {
    return Rec("OnWarningMsg %d %d %d", t, p, f);
  }

 private:
  // All overrides end here, so the hook and the result are the same for each notification.
  template <class... A>
  HRESULT Rec(const char* format, A... args) {
    // An empty std::function would throw when called, hence the test. An exception from the hook
    // leaves through the override to the hub, and the line below is then never reached.
    if (before) before();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format is a parameter here, which is why the format warnings are switched off around
    // this call. The compiler therefore doesn't check the formats: each override has to keep its
    // conversions in step with its arguments by hand.
    log.Add(format, args...);
#pragma GCC diagnostic pop
    // Success is the only result returned; a test that needs a failing listener throws from the
    // hook.
    return S_OK;
  }
};

}  // namespace fake
