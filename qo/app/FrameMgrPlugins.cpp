// The frame manager's plug-in table: made at start, told of user-interface actions and messages,
// ending single objects on request and all of them at the end.
#include <memory>

#include "qo/app/FrameMgr.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/PluginTable.h"
#include "qo/services/VexaAppImpl.h"

namespace {
constexpr char kQuickTradePlugin[] = "QUICKTRADE";
}  // namespace

BOOL CFrameMgr::PluginUIAction(int nAction, int nValue) {
  if (!m_pPluginTable) return FALSE;
  m_pPluginTable->UIAction(nAction, nValue);
  return TRUE;
}

int CFrameMgr::NotifyPluginsUIAction(int nAction, int nParam) {
  return PluginUIAction(nAction, nParam);
}

BOOL CFrameMgr::PluginPreTranslateMessage(MSG* pMsg) {
  return m_pPluginTable ? m_pPluginTable->PreTranslateMessage(pMsg) : FALSE;
}

void CFrameMgr::UnloadPluginObject(IVexaPlugin* pObject) {
  if (!pObject || !m_pPluginTable) return;
  m_pPluginTable->UnloadObject(pObject, m_pPluginSite.get());
}

void CFrameMgr::UnloadAllPlugins() {
  if (!m_pPluginTable) return;
  m_pPluginTable->UnloadAll(m_pPluginSite.get());
  m_pPluginTable.reset();
}

BOOL CFrameMgr::OpenQuickTradePlugin() {
  CVexaQuickTradeService* service = m_pHostObject ? m_pHostObject->GetQuickTradeService() : nullptr;
  if (!service || !service->IsAvailable()) return FALSE;
  CMainFrame* first = GetMainFrame(0);
  if (!first) return FALSE;
  first->LoadPlugin(kQuickTradePlugin, 1);
  return TRUE;
}
