#pragma once
// What the chart windows hand the chart model they own: the program's symbol services and
// system parameter (through the hub and the system parameters) and the performance log switch.

#include "win/Types.h"

class ITAServices;

// The one implementation for the whole program; it reads the hub and the parameters at each
// call, so it never goes stale.
ITAServices* GetChartTAServices();
// Ticks per millisecond of the performance counter while the program's performance log is on,
// else 0.
LONGLONG GetChartPerfTicksPerMs();
