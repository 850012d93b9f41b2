#pragma once
// The drop-down list of a combo box widened to its widest item text.

class CComboBox;

// Measures the items in the combo's font and widens its drop-down list to the widest text (and
// its item padding); the list never gets narrower than the box. 0 without a combo window or a
// device context, else 1.
int FitComboDropWidth(CComboBox* pCombo);
