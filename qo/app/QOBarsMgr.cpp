/*
 * Gives CQOBarsMgr its runtime class for dynamic creation.
 */
#include "qo/app/QOBarsMgr.h"

IMPLEMENT_DYNCREATE(CQOBarsMgr, CXTPCommandBars)
