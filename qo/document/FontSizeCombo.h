#pragma once
// A combo box listing the sizes of the font size table, each item keeping its size as data.

#include "win/Controls.h"

class CFontSizeCombo : public CComboBox {
 public:
  // Empties the box and adds the 15 table sizes in table order, captioned with string 44195
  // of the resource library (a format with one integer).
  void Fill();
  // The size of the selected item; the system default font size without a selection.
  int GetSelSize() const;
  // Selects the item of that size, else the first item.
  void SelectSize(int nSize);
};
