/*
 * Sets up the run-time class of CViewBase with CView as its base, for type tests but not for
 * creation by name.
 */
#include "qo/trade/ViewBase.h"

IMPLEMENT_DYNAMIC(CViewBase, CView)
