// Hedging and maintenance accounts: the broker serves neither rule here, so no holding may be
// hedged and no account is under maintenance. The day-trade sale's warning is the user's to
// answer.

#include <atomic>

#include "qoCommon/QoCommon.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeLog.h"
#include "win/MessageBox.h"

namespace {
// The warning's text in the resource library.
constexpr UINT kHedgeWarningText = 62735;
}  // namespace

int CDealMgr::CanHedge(const std::string& /*symbol*/, const CStockKey* /*key*/,
                       const NXP_ACCOUNT_RECORD* /*account*/, int /*flag*/) const {
  static std::atomic<bool> s_logged{false};
  if (!s_logged.exchange(true))
    TradeLog().Write(QOLOG_INFO, "CDealMgr::CanHedge: hedging rules are not available\n");
  return 0;
}

std::string CDealMgr::GetMaintAcct(int /*kind*/) const { return std::string(); }

int CDealMgr::DoHedgeWarningDlg(HWND hView) const {
  // No is the default: a hurried Enter must not turn an order into a day-trade sale.
  const int answer =
      qoShowMessage(hView, kHedgeWarningText, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
  TradeLog().Write(QOLOG_INFO, "CDealMgr::DoHedgeWarningDlg: %s\n",
                   answer == IDYES ? "accepted" : "declined");
  return answer == IDYES ? 1 : 0;
}
