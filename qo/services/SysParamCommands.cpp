#include "qo/services/SysParamCommands.h"

#include "qo/base/FrameCommands.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/services/SysParam.h"
#include "qo/services/SysParamDlgSite.h"
#include "qo/services/SysparamDlg.h"
#include "qoCommon/QoModal.h"
#include "win/Module.h"

namespace {

constexpr UINT kSysParamCaption = 60090;

}  // namespace

BOOL RunSysParamCommand(ISysParamDlgSite& site, CWnd* pOwner) {
  CSysParam* params = GetSysParam();
  if (!params) return FALSE;
  const int byAccount = params->GetSaveSettingByAcc() ? 1 : 0;
  CSysparamDlg dlg(win::LoadStringText(kSysParamCaption), site, pOwner, 0);
  if (qoDoModal(&dlg, 0, 1, 0) != IDOK) return FALSE;
  if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->SendMessage(WM_COMMAND, QOC_RELOAD_ACCELERATORS, 0);
  params->SaveAndNotify();
  const int now = params->GetSaveSettingByAcc() ? 1 : 0;
  if (now != byAccount) site.MoveUserFolder(now);
  return TRUE;
}
