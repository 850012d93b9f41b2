#include "qo/document/ProgramConfig.h"

#include <string>

#include "qo/base/AppHost.h"
#include "qo/document/RcDataResource.h"
#include "qo/document/UserFolders.h"
#include "qoUtil/XmlDoc.h"
#include "win/Module.h"
#include "win/Path.h"

BOOL LoadProgramConfig(CXmlDoc& doc) {
  CUserFolders* folders = GetUserFolders();
  const auto fromFile = [&] {
    return folders && !folders->GetRootFolder().empty() &&
           LoadXmlFile(doc, folders->GetProgramXmlPath());
  };
  // The resource library's embedded copy.
  const auto fromResource = [&] {
    return LoadXmlResource(doc, CUserFolders::ProgramXmlName(win::GetModulePath())) != FALSE;
  };
  // Editions of another region ship their rights in the resource library: a file in the root
  // folder only stands in when that copy is missing.
  const CAppHost* app = GetAppHost();
  const std::string region = app ? app->GetRegionCode() : std::string();
  if (!region.empty() && region != "TW") return fromResource() || fromFile() ? TRUE : FALSE;
  return fromFile() || fromResource() ? TRUE : FALSE;
}
