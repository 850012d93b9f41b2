#include "win/SysInfo.h"

#include <unistd.h>

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status) {
  if (!status) return FALSE;
  const long pageSize = sysconf(_SC_PAGESIZE);
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long avail = sysconf(_SC_AVPHYS_PAGES);
  if (pageSize <= 0 || pages <= 0) return FALSE;
  status->ullTotalPhys = static_cast<ULONGLONG>(pages) * static_cast<ULONGLONG>(pageSize);
  status->ullAvailPhys =
      avail > 0 ? static_cast<ULONGLONG>(avail) * static_cast<ULONGLONG>(pageSize) : 0;
  status->dwMemoryLoad =
      static_cast<DWORD>(100 - (status->ullAvailPhys * 100) / status->ullTotalPhys);
  return TRUE;
}
