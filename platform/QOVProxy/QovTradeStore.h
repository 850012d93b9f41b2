#pragma once
// The store behind QovTradeState.h, shared by the login service's two libraries.

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "QOVProxy/QovTradeState.h"

namespace qov {

struct CQovTradeService {
  std::string name;  // as registered with QOVAddTS
  int status = 0;
  std::vector<QOV_ACCOUNTINFO> accounts;
  std::map<int, QOV_TDATE> dates;                               // by market date type
  std::map<int, QOV_ACCTDATE> accDates;                         // by account type
  std::map<std::pair<std::string, int>, std::string> holdings;  // (account, type) -> list
};

struct CQovTradeState {
  std::mutex lock;
  std::map<std::string, CQovTradeService> services;
};

CQovTradeState& TradeState();
std::unique_lock<std::mutex> LockTradeState();

}  // namespace qov
