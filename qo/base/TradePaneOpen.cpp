#include "qo/base/TradePaneOpen.h"

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"

namespace {
TradePaneOrderOpener g_tradePaneOpener = nullptr;
}

void SetTradePaneOrderOpener(TradePaneOrderOpener opener) { g_tradePaneOpener = opener; }

BOOL OpenTradePaneWithOrder(CXTPDockingPaneManager* pManager, UINT nCommand, COrder* pOrder,
                            int nFlag, int nPosition) {
  if (!g_tradePaneOpener) {
    QoLog().Write(QOLOG_INFO, "OpenTradePaneWithOrder: the trade pane is not available");
    return FALSE;
  }
  return g_tradePaneOpener(pManager, nCommand, pOrder, nFlag, nPosition);
}
