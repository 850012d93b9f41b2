#pragma once
// The program's three logs in the user's log folder (win::GetUserLogFolder), opened by the
// application object at start: the main log ("Qo_QO_<date>.log"), the trading log
// ("Qo_TS_<date>.log") and the web-trading log ("WT_ZOvudo_<date>.log"). Lines written before
// they open are dropped.

#include "QOLog/QOLog.h"

CQOLog& QoLog();
CQOLog& QoTradeLog();
CQOLog& QoWebTradeLog();
