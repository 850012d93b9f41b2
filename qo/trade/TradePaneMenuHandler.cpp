#include "qo/trade/TradePaneMenuHandler.h"

#include <memory>

#include "qo/base/AppLog.h"
#include "qo/trade/TradeMenuAction.h"
#include "qo/trade/TradePaneActionItem.h"
#include "win/RuntimeClass.h"

BOOL RunTradeMenuHandler(const CRuntimeClass* pClass, const std::string& address,
                         const std::string& tsid, const CTradeMenuActionItem* pItem) {
  if (!pClass) return FALSE;
  // A handler lives for its one click; what outlives it (a form filler) owns itself.
  std::unique_ptr<CObject> object(pClass->CreateObject());
  auto* handler = dynamic_cast<CMenuCustomHandler*>(object.get());
  if (!handler) {
    QoLog().Write(QOLOG_INFO, "RunTradeMenuHandler: %s makes no menu handler",
                  pClass->m_lpszClassName);
    return FALSE;
  }
  handler->Execute(address, tsid, pItem);
  return TRUE;
}
