#pragma once
// An item of the command-bar trade menu that runs an action rather than opening a trade view:
// its view id (a command id for "CMD" items, the settings' view id for handlers) and the
// handler class its "Class" names (null when none).

#include <cstdint>

struct CRuntimeClass;

struct CTradeMenuActionItem {
  int32_t nViewId = 0;
  const CRuntimeClass* pHandlerClass = nullptr;  // static record, not owned
};
