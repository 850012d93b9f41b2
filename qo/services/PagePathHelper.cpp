#include "qo/services/PagePathHelper.h"

#include "qo/base/AppHost.h"
#include "win/Path.h"

std::string CPagePathHelper::MainPageTemplatePath(const std::string& webTemplateFolder,
                                                  const std::string& appId) {
  return webTemplateFolder + "\\" + appId + "\\MainPage\\MainPage.html";
}

std::string CPagePathHelper::GetMainPageTemplatePath() const {
  CAppHost* app = GetAppHost();
  // The installation's web templates sit in its system folder.
  return MainPageTemplatePath(win::GetModuleFolder() + "\\System\\WebTemplate",
                              app ? app->GetAppId() : std::string());
}

const CPagePathHelper& GetPagePathHelper() {
  static const CPagePathHelper helper;
  return helper;
}
