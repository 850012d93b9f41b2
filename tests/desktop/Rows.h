#pragma once
// The table of the desktop suite's rows, in the order they are played (README.md: adding a row).

#include <vector>

#include "desktop/Scenario.h"

const std::vector<CRow>& DesktopRows();
