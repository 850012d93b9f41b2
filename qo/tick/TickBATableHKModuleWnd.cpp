/*
 * Registers the derived table class for creation through its runtime class.
 */
#include "qo/tick/TickBATableHKModuleWnd.h"

IMPLEMENT_DYNCREATE(CTickBATableHKModuleWnd, CTickBATableWnd)
