// The desktop rows of the menus, the toolbars and the frame's keys.

#include "desktop/RowParts.h"

using namespace desk;

void AddMenuRows(std::vector<CRow>& rows) { (void)rows; }
