#include "qo/app/ExceptionLogger.h"

#include <mutex>

#include "win/Path.h"

namespace {
std::mutex g_mutex;
std::string g_folder = "c:\\";
std::string g_prefix;
}  // namespace

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void CExceptionLogger::SetLogFolder(const std::string& folder) {
  std::string path = folder;
  for (size_t at = path.find("//"); at != std::string::npos; at = path.find("//", at + 1))
    path.replace(at, 2, "\\");
  win::CreateDirectories(path);
  std::lock_guard lock(g_mutex);
  g_folder = path;
}
#pragma GCC diagnostic pop

void CExceptionLogger::SetLogPrefix(const std::string& prefix) {
  std::lock_guard lock(g_mutex);
  g_prefix = prefix;
}

std::string CExceptionLogger::GetLogFolder() {
  std::lock_guard lock(g_mutex);
  return g_folder;
}

std::string CExceptionLogger::GetLogPrefix() {
  std::lock_guard lock(g_mutex);
  return g_prefix;
}
