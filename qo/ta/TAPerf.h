#pragma once
// Timing of the chart engine's slow-step log lines.

#include "win/Types.h"

// Ticks per millisecond of the performance counter while the performance log is on, else 0.
LONGLONG TAPerfTicksPerMs();
// The performance counter now.
LONGLONG TAPerfNow();
