#include "qo/document/UserFolders.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <cerrno>
#include <stdexcept>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/QovCommands.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/PageFramework.h"
#include "qoCommon/QoCommon.h"
#include "qoRcFile/QoRcFile.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {
// Numbers temporary file names for the whole process.
int g_nTempFileCounter = 0;
}  // namespace

CUserFolders::CUserFolders() { g_nTempFileCounter = 0; }

BOOL CUserFolders::SetRootFromModule(HINSTANCE hInstance) {
  m_strRoot = GetModuleFolder(hInstance);
  while (m_strRoot.size() > 1 && (m_strRoot.back() == '\\' || m_strRoot.back() == '/'))
    m_strRoot.pop_back();
  return m_strRoot.empty() ? FALSE : TRUE;
}

std::string CUserFolders::FolderNameOf(const std::string& userId) {
  std::string name;
  name.reserve(userId.size());
  for (size_t i = 0; i < userId.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(userId[i]);
    const bool escape =
        c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|%", c) != nullptr || (i == 0 && c == '.');
    if (c != 0 && !escape) {
      name += static_cast<char>(c);
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof(hex), "%%%02X", c);
    name += hex;
  }
  return name;
}

void CUserFolders::SetUserID(const std::string& userId) {
  m_strUserId = userId;
  m_strIdFolder = FolderNameOf(userId);
}

std::string CUserFolders::GetUserIdPart(BOOL bSlash) const {
  return bSlash && !m_strIdFolder.empty() ? "\\" + m_strIdFolder : m_strIdFolder;
}

std::string CUserFolders::MakeTempFileName() {
  const std::string config = GetConfigFolder();
  if (config.empty()) return std::string();
  const std::string name = config + std::to_string(g_nTempFileCounter) + ".TMP";
  ++g_nTempFileCounter;
  return name;
}

std::string CUserFolders::ProgramXmlName(const std::string& programFileName) {
  const size_t slash = programFileName.find_last_of("\\/");
  std::string base =
      slash == std::string::npos ? programFileName : programFileName.substr(slash + 1);
  base = base.substr(0, base.find('.'));
  base = win::UpperAscii(base);
  if (base == "QO") base = "QOZ";
  return base + ".XML";
}

std::string CUserFolders::GetProgramXmlPath() const {
  return m_strRoot + "\\" + ProgramXmlName(win::GetModulePath());
}

namespace {

constexpr int kDefSaveError = 35061;

BOOL ReportDefSaveError(const std::string& path, int nError) {
  if (nError) {
    const std::string text = path + ": " + std::strerror(nError);
    _qoSetErrException(std::runtime_error(text));
  } else {
    _qoSetErrCode(kDefSaveError);
  }
  QoLog().Write(QOLOG_ERROR, "SaveDefXml failed: %s", qoGetErrText().c_str());
  // Shown here: the mode sheets that save the defaults only pass the result on, and the user
  // must learn that the new defaults were not kept.
  qoShowErrMessage();
  return FALSE;
}

}  // namespace

BOOL CUserFolders::LoadDefXml(const std::string& folder) {
  IPageFramework* framework = GetPageFramework();
  if (!framework) return FALSE;
  CXmlDoc doc;
  if (!LoadXmlFile(doc, folder + "\\def.xml")) {
    // No file (or a broken one): the built-in defaults.
    framework->LoadDefaultPaneSettings(nullptr);
    return TRUE;
  }
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  if (!root) return FALSE;
  // Content the defaults do not take leaves the installed defaults as they are.
  if (!framework->LoadDefaultPaneSettings(root.get()))
    QoLog().Write(QOLOG_ERROR, "LoadDefXml: %s\\def.xml does not hold default settings",
                  folder.c_str());
  return TRUE;
}

BOOL CUserFolders::SaveDefXml(const std::string& folder) {
  const std::string path = folder + "\\def.xml";
  CXmlDoc doc;
  if (!doc.LoadStringA("<Page/>")) return ReportDefSaveError(path, 0);
  CAttrSetPtr root(CXmlAttrSet::Create(doc, TRUE));
  std::string xml;
  IPageFramework* framework = GetPageFramework();
  if (!root || !framework || !framework->SaveDefaultPaneSettings(root.get()) ||
      !root->GetSaveXml(xml))
    return ReportDefSaveError(path, 0);
  // The declaration names the region's code page the text is written in.
  CAppHost* app = GetAppHost();
  const std::string header =
      app ? app->GetRegionCaption() : CAppHost::FormatRegionCaption(qoRCFileGetRegion());
  errno = 0;
  if (!win::CreateDirectories(folder) || !win::WriteFileAtomic(path, header + xml + "\n"))
    return ReportDefSaveError(path, errno ? errno : EIO);
  if (!QOVCall("", -1, QOV_CMD_DEFAULTS_CHANGED, ""))
    QoLog().Write(QOLOG_INFO, "SaveDefXml: the login service did not take the change notice");
  return TRUE;
}

BOOL LoadXmlFile(CXmlDoc& doc, const std::string& path) {
  if (!PathFileExists(path.c_str())) return FALSE;
  if (doc.LoadFile(path)) return TRUE;
  DeleteFile(path.c_str());
  return FALSE;
}

BOOL LoadColorSetsFor(CColorScheme* pScheme) {
  return pScheme ? pScheme->LoadColorSets(141) : FALSE;
}

CUserFolders* GetUserFolders() {
  static CUserFolders folders;
  return &folders;
}
