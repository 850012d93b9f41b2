#pragma once
// The bid/ask table under its Hong Kong module name, for the tick pane's class table: it
// changes nothing of the table.

#include "qo/tick/TickBATableWnd.h"

class CTickBATableHKModuleWnd : public CTickBATableWnd {
  DECLARE_DYNCREATE(CTickBATableHKModuleWnd)
};
