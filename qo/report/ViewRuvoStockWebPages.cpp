/*
 * Sets up three browser pages that differ in the template, built-in path and host setting their
 * constructors hand to one base class; each returns its login code text through a shared helper.
 * The auction page adds a step of its own when it is shown again.
 */
#include "qo/report/ViewRuvoStockWebPages.h"

#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"

IMPLEMENT_DYNCREATE(CViewRuvoStockAuction, CViewRuvoRealTimeStockGainLoss)
IMPLEMENT_DYNCREATE(CViewRuvoStockCustomGainLoss, CViewRuvoRealTimeStockGainLoss)
IMPLEMENT_DYNCREATE(CViewRuvoStockDayTradeHolding, CViewRuvoRealTimeStockGainLoss)

namespace {

constexpr const char* kWebTradingHostSetting = "OutsideLoginHost";

std::string WebPageLoginPassword() {
  CLoginInfo* login = GetLoginInfo();
  return login ? login->Password() : std::string();
}

}  // namespace

CViewRuvoStockAuction::CViewRuvoStockAuction()
    : CViewRuvoRealTimeStockGainLoss(kTemplate, kBuiltInPath, kWebTradingHostSetting) {}

CViewRuvoStockCustomGainLoss::CViewRuvoStockCustomGainLoss()
    : CViewRuvoRealTimeStockGainLoss(kTemplate, kBuiltInPath, kGainLossBalanceHostSetting) {}

CViewRuvoStockDayTradeHolding::CViewRuvoStockDayTradeHolding()
    : CViewRuvoRealTimeStockGainLoss(kTemplate, kBuiltInPath, kGainLossBalanceHostSetting) {}

std::string CViewRuvoStockAuction::GetLoginCodeText() const { return WebPageLoginPassword(); }

std::string CViewRuvoStockCustomGainLoss::GetLoginCodeText() const {
  return WebPageLoginPassword();
}

std::string CViewRuvoStockDayTradeHolding::GetLoginCodeText() const {
  return WebPageLoginPassword();
}

// The flag is read before it is set, so the first showing leaves the account alone. A later one
// selects the last trade's account, after the base's step has run.
void CViewRuvoStockAuction::OnInitialUpdate() {
  const bool again = m_bShownBefore;
  m_bShownBefore = true;
  CViewRuvoRealTimeStockGainLoss::OnInitialUpdate();
  if (again && FollowLastTradeAccount() && IsViewSyncOn())
    SelectAccountInCombo(CDealMgr::strAccLastTradeID, FALSE);
}
