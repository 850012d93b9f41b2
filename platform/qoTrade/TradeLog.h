#pragma once
// The trading model's log ("Qo_qoTrade_<date>.log"). Passwords, trade keys and signatures never
// reach it.

#include "QOLog/QOLog.h"

CQOLog& TradeLog();
