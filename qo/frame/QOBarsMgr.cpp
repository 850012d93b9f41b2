/*
 * Supplies the toolbars' right-click menu and fills the expand bar with the controls that did not
 * fit. The menu is chosen by whether settings are saved per account, then trimmed to the user's
 * entitlements before it is shown; the expand bar receives clones, so the toolbar keeps its own
 * controls.
 */
#include "qo/frame/QOBarsMgr.h"

#include <memory>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/frame/MainFrame.h"
#include "qo/services/StatusBar.h"
#include "qo/session/Entitlements.h"
#include "toolkit/CommandBar.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "win/Frame.h"
#include "win/Menu.h"

IMPLEMENT_DYNCREATE(CQOBarsMgr, CXTPCommandBars)

namespace {
constexpr int kNoMenuPageTab = 3;
constexpr int kFeatureSettingsCommands = 14;
}  // namespace

void CQOBarsMgr::ContextMenu(CXTPToolBar* pToolBar, CPoint point) {
  auto* frame = dynamic_cast<CMainFrame*>(GetSite());
  if (frame) {
    CStatusBar* status = frame->GetStatusBar();
    if (status && status->GetTabType(frame->GetActivePageID()) == kNoMenuPageTab) return;
  }
  CFrameMgrHost* mgr = GetFrameMgrHost();
  const UINT menuId = mgr && mgr->IsSaveSettingByAccount() == 1 ? kAccountMenu : kMenu;
  CMenu bar;
  // The popup belongs to this local menu and is destroyed with it, so it must not be kept beyond
  // this call.
  CMenu* popup = bar.LoadMenu(menuId) ? bar.GetSubMenu(0) : nullptr;
  if (!popup) {
    QoLog().Write(QOLOG_TRACE, "CQOBarsMgr::ContextMenu: menu %u not in the resource library",
                  menuId);
    CXTPCommandBars::ContextMenu(pToolBar, point);
    return;
  }
  if (!IsFeatureAllowed(kFeatureSettingsCommands))
    for (UINT command : kFeatureCommands) popup->RemoveMenu(command, MF_BYCOMMAND);
  // A popup bar of these command bars, so the program's theme draws it.
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, GetSite(), nullptr, nullptr, this);
}

void CQOBarsMgr::GetHiddenControls(CXTPCommandBar* pToolBar, CXTPCommandBar* pExpandBar) {
  if (!pToolBar || !pExpandBar) return;
  if (pToolBar->IsTextBelowIcons()) pExpandBar->ShowTextBelowIcons(TRUE);
  CXTPControls* controls = pToolBar->GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    // Controls hidden for any other reason are left out, so the expand bar does not bring them
    // back.
    if (control->GetHideFlags() != xtpHideWrap) continue;
    CXTPControl* clone = CloneControl(control);
    if (!clone) continue;
    // A group start copied from the toolbar would put separators between controls whose neighbours
    // were not taken along.
    clone->SetBeginGroup(FALSE);
    pExpandBar->GetControls()->Add(clone, clone->GetID());
  }
}
