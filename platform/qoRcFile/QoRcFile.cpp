#include "qoRcFile/QoRcFile.h"

#include <mutex>

namespace {
std::mutex g_mutex;
std::string g_region;
}  // namespace

BOOL qoRCFileInit(LPCSTR region) {
  std::lock_guard lock(g_mutex);
  g_region = region ? region : "";
  return TRUE;
}

std::string qoRCFileGetRegion() {
  std::lock_guard lock(g_mutex);
  return g_region;
}
