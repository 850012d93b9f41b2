#include "qo/base/FrameMgrHost.h"

IMPLEMENT_DYNAMIC(CFrameMgrHost, CWnd)
