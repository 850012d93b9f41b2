#include "qo/report/ViewRuvoStockGainLossPages.h"

IMPLEMENT_DYNCREATE(CViewRuvoStockRealizedGainLoss, CViewRuvoRealTimeStockGainLoss)
IMPLEMENT_DYNCREATE(CViewRuvoStockUnRealizedGainLoss, CViewRuvoRealTimeStockGainLoss)

CViewRuvoStockRealizedGainLoss::CViewRuvoStockRealizedGainLoss()
    : CViewRuvoRealTimeStockGainLoss(kTemplate, kBuiltInPath, kGainLossBalanceHostSetting) {}

CViewRuvoStockUnRealizedGainLoss::CViewRuvoStockUnRealizedGainLoss()
    : CViewRuvoRealTimeStockGainLoss(kTemplate, kBuiltInPath, kGainLossBalanceHostSetting) {}
