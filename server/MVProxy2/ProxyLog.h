#pragma once
// The library's program log (QOLog module "MVProxy"), opened by MVSInit. Lines written before
// it is open are dropped.

#include "QOLog/QOLog.h"

CQOLog& MVProxyLog();
