#include "qo/marketdata/QuoteEngine.h"

#include <cstdlib>
#include <cstring>

#include "qo/app/AppLog.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

IMVApplication* App() { return MVSGetApplication(nullptr); }

int EngineAddQuote(const char* ids, int flag, int value) {
  int handle = 0;
  IMVApplication* app = App();
  if (!app || app->AddQuote(ids, flag, value, &handle) < 0 || handle == 0) {
    QoLog().Write(8, "MVAddQuote failed: %.256s", ids ? ids : "");
    return 0;
  }
  return handle;
}

int EngineUpdateQuote(int handle, const char* ids, int flag, int value) {
  IMVApplication* app = App();
  return app && app->UpdateQuote(handle, ids, flag, value) >= 0 ? 1 : 0;
}

void EngineRemoveQuote(int handle, int flag, int value) {
  if (IMVApplication* app = App()) app->RemoveQuote(handle, flag, value);
}

int EngineGetBaseAttrs(const char* ids, char** records, int* count, int) {
  IMVApplication* app = App();
  if (!app || !records || !count) return 0;
  SHORT n = 0;
  void* block = nullptr;
  int size = 0;
  if (app->GetBaseAttrs(ids, &n, &block, &size) < 0 || !block) return 0;
  *records = static_cast<char*>(block);
  *count = n;
  return 1;
}

constexpr QuoteEngineCalls kEngine = {EngineAddQuote, EngineUpdateQuote, EngineRemoveQuote,
                                      EngineGetBaseAttrs};
QuoteEngineCalls g_calls = kEngine;

}  // namespace

QuoteEngineCalls& GetQuoteEngineCalls() { return g_calls; }
void ResetQuoteEngineCalls() { g_calls = kEngine; }
