#include "qo/quicktrade/OrderWindowSet.h"

#include "qo/base/AppLog.h"

namespace {
int g_nTradeWindowsFlag = 0;
}  // namespace

BOOL CTradeBarSettings::Load() {
  // The trade bar's settings are the quick-trade screens'; nothing is stored for them yet.
  QoLog().Write(QOLOG_TRACE, "CTradeBarSettings::Load: no trade bar settings stored");
  return FALSE;
}

void SetTradeWindowsFlag(int nFlag) { g_nTradeWindowsFlag = nFlag; }

int GetTradeWindowsFlag() { return g_nTradeWindowsFlag; }
