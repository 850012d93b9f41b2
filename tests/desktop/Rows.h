#pragma once
// The table of the desktop suite's rows, in the order they are played (README.md: adding a row).

#include <vector>

#include "desktop/Scenario.h"

const std::vector<CRow>& DesktopRows();
// A stretch of the table, rows [begin, end).
struct CRowRange {
  size_t begin = 0;
  size_t end = 0;
};
// The rows each of the suite's processes plays side by side, in table order: a process's
// stretches need nothing another process's rows left, and each stretch after its first begins
// where the one before it ended its client (CleanExit), so it starts a client of its own.
const std::vector<std::vector<CRowRange>>& DesktopShards();
