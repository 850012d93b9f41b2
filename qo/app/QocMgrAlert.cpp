// The owner's reset of the alert manager's folders, run after a login and when the alert
// folders change.
#include "qo/app/QocMgr.h"
#include "qo/document/UserFolders.h"
#include "qo/services/SysParam.h"

void CQocMgr::ResetAlertFolders() {
  if (CSysParam* param = GetSysParam())
    m_mgrAlert.SetSoundFolder(param->GetDataFolder() + "\\Sound\\");
  if (CUserFolders* folders = GetUserFolders()) m_mgrAlert.SetDataFolder(folders->GetDataFolder());
}
