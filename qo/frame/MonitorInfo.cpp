#include "qo/frame/MonitorInfo.h"

#include "win/Wnd.h"

BOOL CMonitorInfo::Refresh() {
  int n = GetSystemMetrics(SM_CMONITORS);
  if (n < 0) n = 0;
  if (n > kMaxMonitors) n = kMaxMonitors;
  m_nCount = n;
  return m_nCount > 0 ? TRUE : FALSE;
}

CMonitorInfo* GetMonitorInfo() {
  static CMonitorInfo monitors;
  return &monitors;
}
