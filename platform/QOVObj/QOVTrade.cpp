/*
 * Writes what trading services report into the shared trade state, one entry per service id, under
 * the trade lock. Setters index the service map directly, so accounts, dates or status may arrive
 * before the service is registered. Status and holding changes are stored first, then packed into
 * a fixed-size record and sent to the notice window after the trade lock is released.
 */
#include "QOVObj/QOVTrade.h"

#include <cstring>

#include "QOVProxy/QovState.h"
#include "QOVProxy/QovTradeStore.h"
#include "win/TextUtil.h"

namespace qovtrade {

// The notices of the trade state, as the program's hub reads them.
constexpr int kNoticeTradeLogin = 8;
constexpr int kNoticeTradeHoldings = 9;

// The window handle is copied in an inner scope because PostNoticeRecord locks the same
// non-recursive mutex and would deadlock if it were still held. With no window the notice is
// dropped, but the stored data stays.
void Notice(int type, const void* record, std::size_t size) {
  HWND hWnd = nullptr;
  {
    auto lock = qov::LockState();
    hWnd = qov::State().hNotify;
  }
  if (hWnd) qov::PostNoticeRecord(hWnd, type, record, size);
}

bool Valid(LPCSTR serviceId) { return serviceId && *serviceId; }

}  // namespace qovtrade

BOOL QOVAddTS(const QOV_TSINFO* info) {
  if (!info) return FALSE;
  // strnlen bounds the read, so an id filling szID without a terminator is still taken whole.
  const std::string id(info->szID, strnlen(info->szID, sizeof info->szID));
  if (id.empty()) return FALSE;
  auto lock = qov::LockTradeState();
  qov::TradeState().services[id].name.assign(info->szName,
                                             strnlen(info->szName, sizeof info->szName));
  return TRUE;
}

BOOL QOVAddTSAccount(LPCSTR serviceId, const QOV_ACCOUNTINFO* info) {
  if (!qovtrade::Valid(serviceId) || !info) return FALSE;
  auto lock = qov::LockTradeState();
  auto& accounts = qov::TradeState().services[serviceId].accounts;
  // Account text and type together identify an account: the same szAccount with another nAccType
  // becomes a second entry, while a repeat of both overwrites in place.
  for (QOV_ACCOUNTINFO& a : accounts) {
    if (std::strncmp(a.szAccount, info->szAccount, sizeof a.szAccount) == 0 &&
        a.nAccType == info->nAccType) {
      a = *info;
      return TRUE;
    }
  }
  accounts.push_back(*info);
  return TRUE;
}

BOOL QOVClearTSAccount(LPCSTR serviceId) {
  if (!qovtrade::Valid(serviceId)) return FALSE;
  auto lock = qov::LockTradeState();
  auto& services = qov::TradeState().services;
  auto it = services.find(serviceId);
  // An unknown service counts as already cleared; find, unlike indexing, creates no entry for it.
  if (it == services.end()) return TRUE;
  it->second.accounts.clear();
  it->second.holdings.clear();
  return TRUE;
}

BOOL QOVSetTSStatus(LPCSTR serviceId, int status) {
  if (!qovtrade::Valid(serviceId)) return FALSE;
  {
    auto lock = qov::LockTradeState();
    qov::TradeState().services[serviceId].status = status;
  }
  char record[64] = {};
  win::CopyUtf8Prefix(serviceId, record, 32);
  // The status follows the 32-byte id field; the bytes after it stay zero.
  std::memcpy(record + 32, &status, sizeof status);
  qovtrade::Notice(qovtrade::kNoticeTradeLogin, record, sizeof record);
  return TRUE;
}

BOOL QOVSetTDate(LPCSTR serviceId, int type, const QOV_TDATE* date) {
  if (!qovtrade::Valid(serviceId) || !date) return FALSE;
  auto lock = qov::LockTradeState();
  qov::TradeState().services[serviceId].dates[type] = *date;
  return TRUE;
}

BOOL QOVSetAccTDate(LPCSTR serviceId, int accType, const QOV_ACCTDATE* date) {
  if (!qovtrade::Valid(serviceId) || !date) return FALSE;
  auto lock = qov::LockTradeState();
  qov::TradeState().services[serviceId].accDates[accType] = *date;
  return TRUE;
}

BOOL QOVSetAccountHolding(LPCSTR serviceId, LPCSTR account, int accType, LPCSTR list) {
  if (!qovtrade::Valid(serviceId) || !account || !*account || !list) return FALSE;
  {
    auto lock = qov::LockTradeState();
    // Replaces the whole list for this account and type; an empty list is stored too, only null is
    // refused.
    qov::TradeState().services[serviceId].holdings[{account, accType}] = list;
  }
  char record[72] = {};
  win::CopyUtf8Prefix(serviceId, record, 32);
  win::CopyUtf8Prefix(account, record + 32, 32);
  std::memcpy(record + 64, &accType, sizeof accType);
  qovtrade::Notice(qovtrade::kNoticeTradeHoldings, record, sizeof record);
  return TRUE;
}
