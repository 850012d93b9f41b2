// The owner's reset of the alert manager's folders, run after a login and when the alert
// folders change.
#include "qo/app/QocMgr.h"

void CQocMgr::ResetAlertSoundFolder() { ResetAlertManagerFolders(m_mgrAlert); }
