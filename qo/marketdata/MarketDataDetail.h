#pragma once
// Internal to the qo/marketdata sources: what several of them share. Not for callers.

#include <string>

class IStockMgrService;

namespace marketdata::detail {

// The program's application id; empty without an application host.
std::string AppID();
// The hub's service; null before the hub is made.
IStockMgrService* Service();

}  // namespace marketdata::detail
