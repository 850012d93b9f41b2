#include "qo/frame/QOBarsMgr.h"

IMPLEMENT_DYNCREATE(CQOBarsMgr, CXTPCommandBars)
