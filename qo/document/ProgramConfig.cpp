#include "qo/document/ProgramConfig.h"

#include <string>

#include "qo/document/UserFolders.h"
#include "qoUtil/XmlDoc.h"
#include "win/Module.h"
#include "win/Path.h"

BOOL LoadProgramConfig(CXmlDoc& doc) {
  CUserFolders* folders = GetUserFolders();
  if (folders && !folders->GetRootFolder().empty() &&
      LoadXmlFile(doc, folders->GetProgramXmlPath()))
    return TRUE;
  const std::string library = win::GetModuleDataFolder(AfxGetResourceHandle());
  if (library.empty()) return FALSE;
  const std::string name = CUserFolders::ProgramXmlName(win::GetModulePath());
  return doc.LoadFile(library + "/xml/" + name);
}
