#pragma once
// The report service's mode as the login service gives it.

#include "win/Types.h"

// 0 when the login service names no report-service server (or one of type 0), 4 for type 1,
// 2 for type 3, else 1.
int GetKELServiceMode();
// TRUE when the report service is on (its mode is not 0).
BOOL IsKELServiceOn();
