/*
 * Routes quote calls through a table of function pointers that can be swapped at run time. The
 * adapters here fit engine functions that want a symbol handle or an untyped block to the table's
 * plain signatures. Callers work on the copy QuoteEngine returns, while a change through
 * GetQuoteEngineCalls stays in force until ResetQuoteEngineCalls.
 */
#include "qo/marketdata/QuoteEngine.h"

#include "server/MVProxy2/MVProxy.h"

namespace {

int EngineGetBaseAttrs(const char* ids, char** records, int* count, int flag) {
  void* block = nullptr;
  // The block goes through a local, so *records is written only on success; a null records is
  // refused before the engine is asked.
  if (!records || !MVGetBaseAttrs(ids, &block, count, flag)) return 0;
  *records = static_cast<char*>(block);
  return 1;
}

// The symbol handle lives for one call.
int EngineSymbolBenchmark(const char* id, void** records, int* count) {
  CMVSymbol* symbol = MVGetSymbol(id);
  if (!symbol) return 0;
  // The result is held in ok because the handle has to be given back whether the call succeeded or
  // not.
  const int ok = MVGetSymbolBenchmark(symbol, records, count);
  MVReleaseSymbol(symbol);
  return ok;
}

int EngineSymbolRelation(const char* id, int kind, void** records, int* count) {
  CMVSymbol* symbol = MVGetSymbol(id);
  if (!symbol) return 0;
  const int ok = MVGetSymbolRelation(symbol, kind, records, count);
  MVReleaseSymbol(symbol);
  return ok;
}

int EngineSymbolRelationID(const char* id, int kind, void** records, int* count) {
  CMVSymbol* symbol = MVGetSymbol(id);
  if (!symbol) return 0;
  const int ok = MVGetSymbolRelationID(symbol, kind, records, count);
  MVReleaseSymbol(symbol);
  return ok;
}

constexpr QuoteEngineCalls kEngine = {
    MVAddQuote,      MVUpdateQuote,         MVRemoveQuote,        EngineGetBaseAttrs,    MVGetQuote,
    MVGetExtendAttr, EngineSymbolBenchmark, EngineSymbolRelation, EngineSymbolRelationID};
QuoteEngineCalls g_calls = kEngine;

template <class F>
void Fill(F& call, F engine) {
  if (!call) call = engine;
}

}  // namespace

QuoteEngineCalls& GetQuoteEngineCalls() { return g_calls; }

QuoteEngineCalls QuoteEngine() {
  // Filling a copy leaves g_calls as it was set: an entry put to null there stays null and is
  // filled again on the next call.
  QuoteEngineCalls calls = g_calls;
  Fill(calls.AddQuote, kEngine.AddQuote);
  Fill(calls.UpdateQuote, kEngine.UpdateQuote);
  Fill(calls.RemoveQuote, kEngine.RemoveQuote);
  Fill(calls.GetBaseAttrs, kEngine.GetBaseAttrs);
  Fill(calls.GetQuote, kEngine.GetQuote);
  Fill(calls.GetExtendAttr, kEngine.GetExtendAttr);
  Fill(calls.GetSymbolBenchmark, kEngine.GetSymbolBenchmark);
  Fill(calls.GetSymbolRelation, kEngine.GetSymbolRelation);
  Fill(calls.GetSymbolRelationID, kEngine.GetSymbolRelationID);
  return calls;
}

void ResetQuoteEngineCalls() { g_calls = kEngine; }
