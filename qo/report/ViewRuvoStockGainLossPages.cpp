/*
 * Runs the real-time gain-and-loss view twice more, for the broker's two gain-and-loss pages. The
 * constructors pass each page's own template and path with one shared host setting, and the login
 * code overrides replace the base's text.
 */
#include "qo/report/ViewRuvoStockGainLossPages.h"

#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"

IMPLEMENT_DYNCREATE(CViewRuvoStockRealizedGainLoss, CViewRuvoRealTimeStockGainLoss)
IMPLEMENT_DYNCREATE(CViewRuvoStockUnRealizedGainLoss, CViewRuvoRealTimeStockGainLoss)

CViewRuvoStockRealizedGainLoss::CViewRuvoStockRealizedGainLoss()
    : CViewRuvoRealTimeStockGainLoss(kTemplate, kBuiltInPath, kGainLossBalanceHostSetting) {}

CViewRuvoStockUnRealizedGainLoss::CViewRuvoStockUnRealizedGainLoss()
    : CViewRuvoRealTimeStockGainLoss(kTemplate, kBuiltInPath, kGainLossBalanceHostSetting) {}

namespace {

// Gives an empty text while there is no login info.
std::string LoginPassword() {
  CLoginInfo* login = GetLoginInfo();
  return login ? login->Password() : std::string();
}

}  // namespace

std::string CViewRuvoStockRealizedGainLoss::GetLoginCodeText() const { return LoginPassword(); }

std::string CViewRuvoStockUnRealizedGainLoss::GetLoginCodeText() const { return LoginPassword(); }
