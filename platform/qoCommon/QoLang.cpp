#include "qoCommon/QoLang.h"

#include <string>

#include "win/Module.h"
#include "win/Profile.h"
#include "win/TextCase.h"

BOOL IsTraditionChinese() {
  const std::string folder = win::GetModuleDataFolder(AfxGetResourceHandle());
  if (folder.empty()) return TRUE;
  char lang[16] = {};
  GetPrivateProfileString("Version", "Lang", "TW", lang, sizeof lang,
                          (folder + "/version.ini").c_str());
  return win::EqualNoCase(lang, "CN") ? FALSE : TRUE;
}
