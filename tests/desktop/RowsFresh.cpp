// The desktop rows of rows that start a client of their own after the shared one closed.

#include "desktop/RowParts.h"

using namespace desk;

void AddFreshClientRows(std::vector<CRow>& rows) { (void)rows; }
