#include "qo/services/PluginTable.h"

#include <algorithm>
#include <utility>

#include "qo/base/AppLog.h"
#include "win/Error.h"
#include "win/Module.h"

// ---- The site ----

void CPluginSite::Notify(int, int) {}

void CPluginSite::OnPluginEvent(IVexaPlugin* pObject, int nEvent) {
  if (nEvent == kEventUnload && pObject && m_pHost) m_pHost->UnloadPluginObject(pObject);
}

CPluginSite::~CPluginSite() = default;

// ---- The table ----

namespace {

template <typename Proc>
Proc FindEntry(HMODULE hModule, const char* name) {
  return reinterpret_cast<Proc>(GetProcAddress(hModule, name));
}

}  // namespace

CPluginTable::~CPluginTable() { UnloadAll(nullptr); }

bool CPluginTable::IsPlainFileName(const std::string& fileName) {
  if (fileName.empty() || fileName == "." || fileName == "..") return false;
  return fileName.find_first_of("\\/:") == std::string::npos;
}

BOOL CPluginTable::Load(const std::string& fileName, CWnd* pLoader, BOOL bShow, IVexaApp* pHost,
                        CFrameMgr* pFrameMgr, CPluginSite* pSite) {
  if (fileName.empty()) return FALSE;
  if (!IsPlainFileName(fileName)) {
    QoLog().Write(QOLOG_ERROR, "CPluginTable::Load: %s is outside the plug-in folder: refused",
                  fileName.c_str());
    return FALSE;
  }
  auto it = m_libraries.find(fileName);
  if (it != m_libraries.end()) {
    // Loaded before: one more object of the same library.
    if (!it->second.hModule) return FALSE;
    auto init = FindEntry<VexaPluginInitProc>(it->second.hModule, kVexaPluginInit);
    if (!init) return FALSE;
    IVexaPlugin* object = init(pHost, pFrameMgr);
    if (!object) return FALSE;
    // The plug-in may have changed the table from its init: look the record up again.
    it = m_libraries.find(fileName);
    if (it == m_libraries.end()) return FALSE;
    it->second.objects.push_back(object);
    it->second.pLoader = pLoader;
    if (pSite) object->Attach(pSite);
    if (object->WantsShow()) object->Show(TRUE);
    return TRUE;
  }
  const std::string path = std::string(kPluginFolder) + "\\" + fileName;
  HMODULE hModule = win::LoadLibraryBelowModuleFolder(path.c_str());
  if (!hModule) {
    if (GetLastError() == static_cast<DWORD>(ERROR_ACCESS_DENIED)) {
      if (!win::IsTrustedModuleSubfolder(kPluginFolder))
        QoLog().Write(QOLOG_ERROR,
                      "CPluginTable::Load: the plug-in folder is a link, not the user's or "
                      "writable by others: %s refused",
                      fileName.c_str());
      else
        QoLog().Write(QOLOG_ERROR,
                      "CPluginTable::Load: %s leads outside the plug-in folder: refused",
                      fileName.c_str());
    }
    return FALSE;
  }
  auto init = FindEntry<VexaPluginInitProc>(hModule, kVexaPluginInit);
  IVexaPlugin* object = init ? init(pHost, pFrameMgr) : nullptr;
  if (!object) {
    // Nothing would ever end a library without an object in the table.
    FreeLibrary(hModule);
    return FALSE;
  }
  CPluginLibrary& record = m_libraries[fileName];
  record.hModule = hModule;
  record.pLoader = pLoader;
  record.objects.push_back(object);
  if (pSite) object->Attach(pSite);
  if (bShow) object->Show(TRUE);
  return TRUE;
}

BOOL CPluginTable::IsListed(const std::string& fileName, IVexaPlugin* pObject) const {
  const CPluginLibrary* record = Find(fileName);
  return record && std::find(record->objects.begin(), record->objects.end(), pObject) !=
                       record->objects.end();
}

void CPluginTable::UIAction(int nAction, int nValue) {
  // A plug-in may end objects (its own among them) while it is told: walk copies and skip what
  // is gone.
  std::vector<std::pair<std::string, CPluginLibrary>> records(m_libraries.begin(),
                                                              m_libraries.end());
  for (const auto& [name, record] : records) {
    if (!record.hModule) continue;
    auto action = FindEntry<VexaPluginUIActionProc>(record.hModule, kVexaPluginUIAction);
    if (!action) continue;
    if (record.objects.empty()) {
      if (Find(name)) action(nullptr, nAction, nValue);
      continue;
    }
    for (IVexaPlugin* object : record.objects)
      if (IsListed(name, object)) action(object, nAction, nValue);
  }
}

BOOL CPluginTable::PreTranslateMessage(MSG* pMsg) {
  std::vector<HMODULE> modules;
  for (const auto& [name, record] : m_libraries)
    if (record.hModule) modules.push_back(record.hModule);
  for (HMODULE hModule : modules) {
    auto filter =
        FindEntry<VexaPluginPreTranslateMessageProc>(hModule, kVexaPluginPreTranslateMessage);
    if (filter && filter(pMsg)) return TRUE;
  }
  return FALSE;
}

void CPluginTable::UnloadObject(IVexaPlugin* pObject, CPluginSite* pSite) {
  if (!pObject) return;
  for (auto& [name, record] : m_libraries) {
    auto found = std::find(record.objects.begin(), record.objects.end(), pObject);
    if (found == record.objects.end()) continue;
    // Off the list first: a plug-in that asks again while it ends finds nothing to end.
    record.objects.erase(found);
    const HMODULE hModule = record.hModule;
    if (pSite) pObject->Detach(pSite);
    if (auto fini = hModule ? FindEntry<VexaPluginFiniProc>(hModule, kVexaPluginFini) : nullptr)
      fini(pObject);
    return;
  }
}

void CPluginTable::UnloadAll(CPluginSite* pSite) {
  while (!m_libraries.empty()) {
    auto first = m_libraries.begin();
    CPluginLibrary record = std::move(first->second);
    m_libraries.erase(first);
    auto fini =
        record.hModule ? FindEntry<VexaPluginFiniProc>(record.hModule, kVexaPluginFini) : nullptr;
    for (IVexaPlugin* object : record.objects) {
      if (pSite) object->Detach(pSite);
      if (fini) fini(object);
    }
    if (record.hModule) FreeLibrary(record.hModule);
  }
}

const CPluginLibrary* CPluginTable::Find(const std::string& fileName) const {
  auto it = m_libraries.find(fileName);
  return it == m_libraries.end() ? nullptr : &it->second;
}
