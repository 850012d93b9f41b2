#pragma once
// Facts about the machine: physical memory.

#include "win/Types.h"

struct MEMORYSTATUSEX {
  DWORD dwLength = sizeof(MEMORYSTATUSEX);
  DWORD dwMemoryLoad = 0;  // percent in use
  ULONGLONG ullTotalPhys = 0;
  ULONGLONG ullAvailPhys = 0;
};
using LPMEMORYSTATUSEX = MEMORYSTATUSEX*;

// Total and available physical memory in bytes; FALSE when they cannot be read.
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status);
