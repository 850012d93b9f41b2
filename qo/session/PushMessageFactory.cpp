#include "qo/session/PushMessageFactory.h"

#include <atomic>

namespace {
// Read on the worker thread, installed on the UI thread.
std::atomic<IPushMessageFactory*> g_pPushFactory{nullptr};
}  // namespace

IPushMessageFactory* GetPushMessageFactory() { return g_pPushFactory.load(); }

void SetPushMessageFactory(IPushMessageFactory* pFactory) { g_pPushFactory.store(pFactory); }
