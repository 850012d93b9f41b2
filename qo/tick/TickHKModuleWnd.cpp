#include "qo/tick/TickHKModuleWnd.h"

#include "qo/quote/QuoteFieldFormatter.h"

IMPLEMENT_DYNCREATE(CTickHKModulePVHTableWnd1, CTickPVHTableWnd1)
IMPLEMENT_DYNCREATE(CTickHKModuleDerivedWnd, CTickDerivedWnd)
IMPLEMENT_DYNCREATE(CTickHKModuleCompareWnd, CTickCompareWnd)

void CTickHKModuleDerivedWnd::LayoutChildren(int cx, int cy) { LayoutModuleGrid(cx, cy); }

void CTickHKModuleCompareWnd::LayoutChildren(int cx, int cy) { LayoutModuleGrid(cx, cy); }
