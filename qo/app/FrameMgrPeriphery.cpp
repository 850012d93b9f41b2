// Where the frame manager's start-up, tear-down, message map and message filter reach the
// plug-ins, the mini mode and hot keys, the popups and the history scheduler.
#include <memory>

#include "qo/app/FrameMgr.h"
#include "qo/base/Messages.h"
#include "qo/services/PluginTable.h"

BOOL CFrameMgr::InitPeriphery() {
  // The plug-in table and the site each plug-in object receives; a site that cannot be made
  // leaves none.
  m_pPluginTable = std::make_unique<CPluginTable>();
  m_pPluginSite = std::make_unique<CPluginSite>(this);
  return TRUE;
}

void CFrameMgr::TermPeripheryFirst() { UnloadAllPlugins(); }

void CFrameMgr::TermPeripheryLast() { m_pPluginSite.reset(); }

BOOL CFrameMgr::OnPeripheryMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* pResult) {
  switch (message) {
    case QOM_UNLOAD_PLUGIN:
      UnloadPluginObject(reinterpret_cast<IVexaPlugin*>(wParam));
      *pResult = 1;
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CFrameMgr::PreTranslateMessage(MSG* pMsg) {
  if (PluginPreTranslateMessage(pMsg)) return TRUE;
  return CFrameMgrHost::PreTranslateMessage(pMsg);
}
