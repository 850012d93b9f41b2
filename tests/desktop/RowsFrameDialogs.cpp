// The desktop rows of the dialogs the main frame opens.

#include "desktop/RowParts.h"

using namespace desk;

void AddFrameDialogRows(std::vector<CRow>& rows) { (void)rows; }
