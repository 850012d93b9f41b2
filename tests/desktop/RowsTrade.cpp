// The desktop rows of trading: the trade login, orders and their reports.

#include "desktop/RowParts.h"

using namespace desk;

void AddTradeRows(std::vector<CRow>& rows) { (void)rows; }
