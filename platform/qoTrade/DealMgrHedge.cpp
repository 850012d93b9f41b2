// Hedging and maintenance accounts: the broker serves neither rule here, so no holding may be
// hedged and no account is under maintenance.

#include <atomic>

#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeLog.h"

int CDealMgr::CanHedge(const std::string& /*symbol*/, const CStockKey* /*key*/,
                       const NXP_ACCOUNT_RECORD* /*account*/, int /*flag*/) const {
  static std::atomic<bool> s_logged{false};
  if (!s_logged.exchange(true))
    TradeLog().Write(QOLOG_INFO, "CDealMgr::CanHedge: hedging rules are not available\n");
  return 0;
}

std::string CDealMgr::GetMaintAcct(int /*kind*/) const { return std::string(); }
