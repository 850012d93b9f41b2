/*
 * Holds the patch module's handle in an atomic, null until set.
 */
#include "qoTrade/TradeRcPatch.h"

#include <atomic>

namespace {
std::atomic<HINSTANCE> g_patchInstance{nullptr};
}

void TradeSetRcPatchInstance(HINSTANCE instance) { g_patchInstance = instance; }

HINSTANCE TradeGetRcPatchInstance() { return g_patchInstance; }
