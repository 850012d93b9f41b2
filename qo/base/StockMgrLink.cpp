#include "qo/base/StockMgrLink.h"

#include <atomic>

namespace {
std::atomic<IStockMgrLink* (*)()> g_pfnSource{nullptr};
}  // namespace

IStockMgrLink* GetStockMgrLink() {
  IStockMgrLink* (*source)() = g_pfnSource;
  return source ? source() : nullptr;
}

CWnd* GetStockMgrWnd() {
  IStockMgrLink* hub = GetStockMgrLink();
  return hub ? hub->GetHubWnd() : nullptr;
}

StockMgrLinkSource SetStockMgrLinkSource(StockMgrLinkSource pfnSource) {
  return g_pfnSource.exchange(pfnSource);
}
