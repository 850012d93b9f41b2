#include "qo/quicktrade/OrderWindowSet.h"

namespace {
int g_nTradeWindowsFlag = 0;
}  // namespace

void SetTradeWindowsFlag(int nFlag) { g_nTradeWindowsFlag = nFlag; }

int GetTradeWindowsFlag() { return g_nTradeWindowsFlag; }
