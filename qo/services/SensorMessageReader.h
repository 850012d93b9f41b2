#pragma once
// Strategy-sensor trigger messages pushed as JSON texts: one text becomes a new symbol-alert
// item. Members are looked up by exact name; a missing member, or one of another JSON type,
// leaves its field at the missing mark (-2147483648 for numbers) or empty.

#include <string>

#include "VexaSymbolAlertData/VexaSymbolAlertData.h"

// Never null. A text that does not parse gives the item as constructed, with every number
// member at the missing mark.
VexaSymbolAlertItemPtr ReadSensorMessage(const std::string& text);
