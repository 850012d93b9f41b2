// The desktop rows of the pages of the menus and the page tabs.

#include "desktop/RowParts.h"

using namespace desk;

void AddPageRows(std::vector<CRow>& rows) { (void)rows; }
