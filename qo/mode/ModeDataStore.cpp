/*
 * Asks a process-wide source function for the store, loading the atomic pointer once so that the
 * one tested is the one called.
 */
#include "qo/mode/ModeDataStore.h"

#include <atomic>

namespace {
std::atomic<IModeDataStore* (*)()> g_pfnSource{nullptr};
}  // namespace

IModeDataStore* GetDefaultModeDataStore() {
  IModeDataStore* (*source)() = g_pfnSource;
  return source ? source() : nullptr;
}

void SetDefaultModeDataStoreSource(IModeDataStore* (*pfnSource)()) { g_pfnSource = pfnSource; }
