#pragma once
// The table of the desktop suite's rows, in the order they are played (README.md: adding a row).

#include <vector>

#include "desktop/Scenario.h"

const std::vector<CRow>& DesktopRows();
// Where the table's second part begins: the rows from there on need nothing the rows before
// left, so the suite can play the two parts in two processes side by side.
size_t DesktopSecondPartBegin();
