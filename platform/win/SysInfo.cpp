/*
 * Reports physical memory, IPv4 addresses and network adapters from sysconf and getifaddrs. Each
 * of the two network tables can be redirected to a replacement function held in an atomic pointer;
 * a null pointer selects the system reader. The table calls clear the caller's vector first, so
 * old entries do not survive a failure.
 */
#include "win/SysInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status) {
  if (!status) return FALSE;
  const long pageSize = sysconf(_SC_PAGESIZE);
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long avail = sysconf(_SC_AVPHYS_PAGES);
  if (pageSize <= 0 || pages <= 0) return FALSE;
  status->ullTotalPhys = static_cast<ULONGLONG>(pages) * static_cast<ULONGLONG>(pageSize);
  // A failed or zero reading counts as no free memory, which gives a load of 100.
  status->ullAvailPhys =
      avail > 0 ? static_cast<ULONGLONG>(avail) * static_cast<ULONGLONG>(pageSize) : 0;
  // With 16 GB in total and 4 GB available, 400 / 16 is 25 and the load is 75. The check on pages
  // above rules out a division by zero.
  status->dwMemoryLoad =
      static_cast<DWORD>(100 - (status->ullAvailPhys * 100) / status->ullTotalPhys);
  return TRUE;
}

namespace win {

namespace {

std::atomic<IPv4TableSource> g_pfnIPv4Source{nullptr};
std::atomic<AdapterTableSource> g_pfnAdapterSource{nullptr};

BOOL ReadAdapters(std::vector<AdapterAddress>& adapters) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return FALSE;
  // getifaddrs lists an interface once per address, so the hardware and IPv4 addresses come in
  // separate entries. The first pass collects hardware addresses, the second joins IPv4 by name;
  // names[i] belongs to adapters[i].
  std::vector<std::string> names;
  for (const ifaddrs* it = list; it; it = it->ifa_next) {
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET || !it->ifa_name) continue;
    sockaddr_ll link;
    std::memcpy(&link, it->ifa_addr, sizeof link);
    if (link.sll_halen != 6) continue;
    AdapterAddress adapter;
    std::memcpy(adapter.mac.data(), link.sll_addr, adapter.mac.size());
    adapter.ip = "0.0.0.0";
    adapters.push_back(adapter);
    names.push_back(it->ifa_name);
  }
  for (size_t i = 0; i < adapters.size(); ++i) {
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
      if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || !it->ifa_name ||
          names[i] != it->ifa_name)
        continue;
      sockaddr_in in;
      std::memcpy(&in, it->ifa_addr, sizeof in);
      char text[INET_ADDRSTRLEN] = {};
      if (inet_ntop(AF_INET, &in.sin_addr, text, sizeof text)) adapters[i].ip = text;
      // The first IPv4 address listed for the interface wins; an adapter without one keeps
      // 0.0.0.0.
      break;
    }
  }
  freeifaddrs(list);
  return TRUE;
}

BOOL ReadInterfaceAddresses(std::vector<IPv4Address>& addresses) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return FALSE;
  for (const ifaddrs* it = list; it; it = it->ifa_next) {
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
    sockaddr_in in;
    std::memcpy(&in, it->ifa_addr, sizeof in);
    IPv4Address address;
    std::memcpy(address.data(), &in.sin_addr.s_addr, address.size());  // network order
    addresses.push_back(address);
  }
  freeifaddrs(list);
  return TRUE;
}

}  // namespace

BOOL GetIPv4AddressTable(std::vector<IPv4Address>& addresses) {
  addresses.clear();
  // Read once into a local, so a change from another thread cannot come between the null test and
  // the call.
  const IPv4TableSource source = g_pfnIPv4Source;
  if (!(source ? source(addresses) : ReadInterfaceAddresses(addresses))) return FALSE;
  // Makes the order independent of how the source listed the addresses. The adapter table below
  // keeps its source's order.
  std::sort(addresses.begin(), addresses.end());
  return TRUE;
}

void SetIPv4TableSource(IPv4TableSource source) { g_pfnIPv4Source = source; }

BOOL GetAdapterTable(std::vector<AdapterAddress>& adapters) {
  adapters.clear();
  const AdapterTableSource source = g_pfnAdapterSource;
  return source ? source(adapters) : ReadAdapters(adapters);
}

void SetAdapterTableSource(AdapterTableSource source) { g_pfnAdapterSource = source; }

}  // namespace win
