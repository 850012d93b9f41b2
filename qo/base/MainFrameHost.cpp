#include "qo/base/MainFrameHost.h"

IMPLEMENT_DYNAMIC(CMainFrameHost, CXTPMDIFrameWnd)
