#pragma once
// Facts about the machine: physical memory, the IPv4 addresses of its interfaces.

#include <array>
#include <vector>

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

namespace win {

// One IPv4 address, its bytes in dotted order.
using IPv4Address = std::array<BYTE, 4>;

// The IPv4 addresses of the machine's interfaces, ascending, emptied first; FALSE when the
// interface list cannot be read.
BOOL GetIPv4AddressTable(std::vector<IPv4Address>& addresses);

// Tests put their own interface list in place; null gives the machine's back.
using IPv4TableSource = BOOL (*)(std::vector<IPv4Address>& addresses);
void SetIPv4TableSource(IPv4TableSource source);

}  // namespace win
