#pragma once
// Runs the menu handler of a command-bar trade-menu item: an object of the handler class, made
// for the one click, given the item's address, the active service and the item.

#include <string>

#include "win/Types.h"

struct CRuntimeClass;
struct CTradeMenuActionItem;

// TRUE once a handler ran (it tells the user itself what it could not open); FALSE when the
// class makes no menu handler.
BOOL RunTradeMenuHandler(const CRuntimeClass* pClass, const std::string& address,
                         const std::string& tsid, const CTradeMenuActionItem* pItem);
