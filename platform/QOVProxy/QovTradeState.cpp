#include "QOVProxy/QovTradeState.h"

#include <cstring>

#include "QOVProxy/QovTradeStore.h"

namespace qov {

CQovTradeState& TradeState() {
  static CQovTradeState state;
  return state;
}

std::unique_lock<std::mutex> LockTradeState() {
  return std::unique_lock<std::mutex>(TradeState().lock);
}

void ResetTradeState() {
  auto lock = LockTradeState();
  TradeState().services.clear();
}

}  // namespace qov

BOOL QOVGetTDate(LPCSTR serviceId, int type, QOV_TDATE* date) {
  if (!serviceId || !date) return FALSE;
  auto lock = qov::LockTradeState();
  auto& services = qov::TradeState().services;
  auto it = services.find(serviceId);
  if (it == services.end()) return FALSE;
  auto d = it->second.dates.find(type);
  if (d == it->second.dates.end()) return FALSE;
  *date = d->second;
  return TRUE;
}

BOOL QOVGetAccTDate(LPCSTR serviceId, int accType, QOV_ACCTDATE* date) {
  if (!serviceId || !date) return FALSE;
  auto lock = qov::LockTradeState();
  auto& services = qov::TradeState().services;
  auto it = services.find(serviceId);
  if (it == services.end()) return FALSE;
  auto d = it->second.accDates.find(accType);
  if (d == it->second.accDates.end()) return FALSE;
  *date = d->second;
  return TRUE;
}

int QOVGetTSStatus(LPCSTR serviceId) {
  if (!serviceId) return 0;
  auto lock = qov::LockTradeState();
  auto& services = qov::TradeState().services;
  auto it = services.find(serviceId);
  return it == services.end() ? 0 : it->second.status;
}

int QOVGetTSAccountCount(LPCSTR serviceId) {
  if (!serviceId) return 0;
  auto lock = qov::LockTradeState();
  auto& services = qov::TradeState().services;
  auto it = services.find(serviceId);
  return it == services.end() ? 0 : static_cast<int>(it->second.accounts.size());
}

BOOL QOVGetTSAccount(LPCSTR serviceId, int index, QOV_ACCOUNTINFO* info) {
  if (!serviceId || !info) return FALSE;
  auto lock = qov::LockTradeState();
  auto& services = qov::TradeState().services;
  auto it = services.find(serviceId);
  if (it == services.end() || index < 0 || index >= static_cast<int>(it->second.accounts.size()))
    return FALSE;
  *info = it->second.accounts[static_cast<std::size_t>(index)];
  return TRUE;
}

BOOL QOVGetAccountHolding(LPCSTR serviceId, LPCSTR account, int accType, std::string& list) {
  if (!serviceId || !account) return FALSE;
  auto lock = qov::LockTradeState();
  auto& services = qov::TradeState().services;
  auto it = services.find(serviceId);
  if (it == services.end()) return FALSE;
  auto h = it->second.holdings.find({account, accType});
  if (h == it->second.holdings.end()) return FALSE;
  list = h->second;
  return TRUE;
}
