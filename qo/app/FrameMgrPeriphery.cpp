// Where the frame manager's start-up, tear-down, message map and message filter reach the
// plug-ins, the mini mode and hot keys, the popups and the history scheduler.
#include <memory>

#include "qo/app/FrameMgr.h"
#include "qo/app/HistScheduleDlg.h"
#include "qo/base/Messages.h"
#include "qo/frame/CommandBarTheme.h"
#include "qo/services/PluginTable.h"
#include "qoCommon/QoCommon.h"
#include "toolkit/CommandBarsDefines.h"
#include "toolkit/PaintManager.h"
#include "toolkit/PopupControl.h"

BOOL CFrameMgr::InitPeriphery() {
  // The plug-in table and the site each plug-in object receives.
  m_pPluginTable = std::make_unique<CPluginTable>();
  m_pPluginSite = std::make_unique<CPluginSite>(this);
  // The hot keys of the user's file, caught by the keyboard hook.
  InstallKeyboardHook();
  // The frame manager is the first window of the common library's message filter.
  qoSetFilterHwnd({GetSafeHwnd()}, 0);
  // The program's look for every command bar.
  CXTPPaintManager::SetCustomTheme(new CQOCommandBarTheme);
  // The history scheduler's dialog, without its window yet.
  m_pHistScheduleDlg.reset(new CHistScheduleDlg(this));
  return TRUE;
}

void CFrameMgr::TermPeripheryFirst() {
  UnloadAllPlugins();
  DestroyPopups();
  DestroyHistScheduleDialog();
}

void CFrameMgr::TermPeripheryLast() {
  RemoveKeyboardHook();
  m_pPluginSite.reset();
  if (m_pMiniWnd) {
    m_pMiniWnd->Close();
    m_pMiniWnd.reset();
  }
  m_pAlertPopup.reset();
}

BOOL CFrameMgr::OnPeripheryMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_UNLOAD_PLUGIN:
      UnloadPluginObject(reinterpret_cast<IVexaPlugin*>(wParam));
      *pResult = 1;
      return TRUE;
    case QOM_HOTKEY:
      *pResult = OnHotkey(wParam);
      return TRUE;
    case XTPWM_POPUPCONTROL_NOTIFY:
      *pResult = OnPopupNotify(wParam, lParam);
      return TRUE;
    case WM_XTP_CREATECONTROL:
      *pResult = OnCreateBarControl(reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CFrameMgr::PreTranslateMessage(MSG* pMsg) {
  if (m_pMiniWnd && m_pMiniWnd->GetWindow() && m_nMiniMode == kModeMini &&
      m_nPrevMiniMode == kModeNormal && m_pMiniWnd->PreTranslateMessage(pMsg))
    return TRUE;
  if (PluginPreTranslateMessage(pMsg)) return TRUE;
  return CFrameMgrHost::PreTranslateMessage(pMsg);
}
