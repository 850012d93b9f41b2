// The report page tab of the main frames, as the hub asks after a login and a logout.

#include "qo/app/FrameMgr.h"
#include "qo/base/AppLog.h"

void CFrameMgr::ShowReportTabs(BOOL bShow, int nMode) {
  // The main frame's report tab (its status-bar tab 3 and its page) comes with the main
  // frame's own tab work; until then the frames keep their tabs.
  if (bShow && nMode != 0)
    QoLog().Write(QOLOG_INFO, "CFrameMgr: the report page tab of mode %d is not available", nMode);
}
