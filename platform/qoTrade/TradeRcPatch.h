#pragma once
// The trading model's resource patches: texts and templates it takes from the program instead
// of its own resources.

#include "win/Types.h"

// The module the patches come from (the program's instance).
void TradeSetRcPatchInstance(HINSTANCE instance);
HINSTANCE TradeGetRcPatchInstance();
