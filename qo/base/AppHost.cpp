#include "qo/base/AppHost.h"

#include "qo/base/SharedUtil.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CAppHost, CWinApp)

CAppHost* GetAppHost() { return dynamic_cast<CAppHost*>(AfxGetApp()); }

BOOL IsTradeLoginEdition() {
  CAppHost* app = GetAppHost();
  return app && !app->GetEditionLoginText().empty();
}

std::string CAppHost::FormatRegionCaption(const std::string& region) {
  UINT regionText = 0;
  if (region == "TW") regionText = 36076;
  if (region == "CN") regionText = 36077;
  const std::string text = regionText ? win::LoadStringText(regionText) : std::string();
  return FormatResourceText(36075, text);
}

std::string CAppHost::StripRcFilePlaceholder(const std::string& path) {
  static const std::string placeholder = "[QOZ.RCFILE]";
  if (path.compare(0, placeholder.size(), placeholder) != 0) return {};
  std::string out = path;
  if (const size_t at = out.find(placeholder + "\\"); at != std::string::npos)
    out.erase(at, placeholder.size() + 1);
  return out;
}
