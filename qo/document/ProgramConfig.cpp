#include "qo/document/ProgramConfig.h"

#include <string>

#include "qo/document/RcDataResource.h"
#include "qo/document/UserFolders.h"
#include "qoUtil/XmlDoc.h"
#include "win/Module.h"
#include "win/Path.h"

BOOL LoadProgramConfig(CXmlDoc& doc) {
  CUserFolders* folders = GetUserFolders();
  if (folders && !folders->GetRootFolder().empty() &&
      LoadXmlFile(doc, folders->GetProgramXmlPath()))
    return TRUE;
  // The resource library's embedded copy.
  return LoadXmlResource(doc, CUserFolders::ProgramXmlName(win::GetModulePath()));
}
