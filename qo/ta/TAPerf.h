#pragma once
// Timing of the chart engine's slow-step log lines; whether they are written is the owner's
// switch (CTAObj::SetPerfTicksPerMs).

#include "win/Types.h"

// The performance counter now.
LONGLONG TAPerfNow();
