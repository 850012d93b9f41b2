#pragma once
// Facts about the machine: physical memory, the IPv4 addresses of its interfaces, its network
// adapters' hardware addresses.

#include <array>
#include <string>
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

// A network adapter: its hardware address and its first IPv4 address as text ("0.0.0.0" when it
// has none).
struct AdapterAddress {
  std::array<BYTE, 6> mac{};
  std::string ip;
};
// The adapters with a 6-byte hardware address, in the order the system lists them, emptied
// first; FALSE when the adapter list cannot be read.
BOOL GetAdapterTable(std::vector<AdapterAddress>& adapters);
// Tests put their own adapter list in place; null gives the machine's back.
using AdapterTableSource = BOOL (*)(std::vector<AdapterAddress>& adapters);
void SetAdapterTableSource(AdapterTableSource source);

}  // namespace win
