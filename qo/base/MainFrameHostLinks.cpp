#include <filesystem>

#include "qo/base/MainFrameHost.h"
#include "win/Path.h"

std::string CMainFrameHost::ResolvePagePath(const std::string& path) const {
  std::string text = path;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  if (text.empty()) return text;
  std::error_code ec;
  const std::filesystem::path native(win::NativePath(text));
  if (native.is_absolute()) return text;
  const std::filesystem::path full = std::filesystem::absolute(native, ec);
  return ec ? text : full.string();
}

BOOL CMainFrameHost::ResolveSymbolLink(const std::string&, std::string& link) const {
  link.clear();
  return FALSE;
}
