#pragma once
// The report service's log ("Qo_KELObj_<date>.log"). Passwords and session tokens never reach
// it.

#include "QOLog/QOLog.h"

CQOLog& KELLog();
