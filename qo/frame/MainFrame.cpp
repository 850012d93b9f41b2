#include "qo/frame/MainFrame.h"

IMPLEMENT_DYNCREATE(CMainFrame, CWnd)
