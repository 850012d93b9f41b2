#pragma once
// Where the installation keeps the page templates the panes show: the main page template of
// the application ("<root>\System\WebTemplate\<app id>\MainPage\MainPage.html").

#include <string>

class CPagePathHelper {
 public:
  // From the installation folder and the application id of the program.
  std::string GetMainPageTemplatePath() const;
  static std::string MainPageTemplatePath(const std::string& webTemplateFolder,
                                          const std::string& appId);
};

// The program's one helper, made on first use.
const CPagePathHelper& GetPagePathHelper();
