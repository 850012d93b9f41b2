#pragma once
// The caller's records of a command live with the proxy, which fills them.
#include "NXProxy2/TradeSrvAccount.h"
