#pragma once
// The limit of a wait on a handle for something that should come soon.

#include "support/TestTime.h"
#include "win/Types.h"

namespace qo_test {

inline const DWORD kLimit = QoScaledMs(kQoWaitMs);

}  // namespace qo_test
