#pragma once
// Handing an order to the docked trade pane of a main frame. The trade pane lives in a higher
// layer; it installs its opener here, and the windows below reach it through this call.

#include "win/Types.h"

class COrder;
class CXTPDockingPaneManager;

// The trade pane's command that carries an order.
constexpr UINT QOM_TRADE_PANE_ORDER_COMMAND = 7125;

using TradePaneOrderOpener = BOOL (*)(CXTPDockingPaneManager* pManager, UINT nCommand,
                                      COrder* pOrder, int nFlag, int nPosition);
void SetTradePaneOrderOpener(TradePaneOrderOpener opener);

// Activates the trade pane of the manager and hands it the order (copied by the pane). FALSE,
// with a "not available" log, while no trade pane installed its opener.
BOOL OpenTradePaneWithOrder(CXTPDockingPaneManager* pManager, UINT nCommand, COrder* pOrder,
                            int nFlag, int nPosition);
