#include "qo/trade/TradePaneMenuHandler.h"

#include <memory>

#include "qo/base/AppLog.h"
#include "qo/trade/TradePaneActionItem.h"
#include "win/RuntimeClass.h"

BOOL RunTradeMenuHandler(const CRuntimeClass* pClass, const std::string& address,
                         const std::string& tsid, const CTradeMenuActionItem* pItem) {
  (void)address;
  (void)pItem;
  if (!pClass) return FALSE;
  // The trade-menu actions (the handler family's base and its broker pages) come with their
  // own classes; until then no class makes a handler.
  QoLog().Write(QOLOG_INFO, "RunTradeMenuHandler: the menu handler %s not available (%s)",
                pClass->m_lpszClassName, tsid.c_str());
  return FALSE;
}
