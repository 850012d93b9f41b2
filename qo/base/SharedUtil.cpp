#include "qo/base/SharedUtil.h"

#include <mutex>

#include "win/Module.h"
#include "win/Path.h"

namespace {
std::mutex g_mutex;
std::string g_cached;
std::string g_override;
}  // namespace

std::string GetModuleFolder(HINSTANCE) {
  std::lock_guard lock(g_mutex);
  if (!g_override.empty()) return g_override;
  if (g_cached.empty()) g_cached = win::GetModuleFolder();
  return g_cached;
}

void SetModuleFolderOverride(const std::string& folder) {
  std::lock_guard lock(g_mutex);
  g_override = folder;
}

std::string FormatResourceText(UINT stringId, const std::string& argument) {
  std::string text = win::LoadStringText(stringId);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}
