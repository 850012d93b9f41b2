#pragma once
// The symbol input boxes of the toolbars: a single-line edit (CSymbolEditBox), an editable combo
// (CSymbolComboBox) with its drop-down (CSymbolComboBoxList), and the edition's box that the
// application toolbars create (COZMSymbolComboBox). So far they are the toolkit's edit and combo:
// the user types a symbol and the box executes its command; the recent-symbol drop-down, the
// input-method handling and the keys of the boxes are not built yet.

#include "toolkit/ControlComboBox.h"
#include "toolkit/ControlEdit.h"

class CSymbolEditBox : public CXTPControlEdit {
  DECLARE_DYNCREATE(CSymbolEditBox)
};

class CSymbolComboBoxList : public CXTPControlComboBoxList {
  DECLARE_DYNCREATE(CSymbolComboBoxList)
};

class CSymbolComboBox : public CXTPControlComboBox {
  DECLARE_DYNCREATE(CSymbolComboBox)

 public:
  // An editable box with its own drop-down; pParent: the window its list belongs to.
  explicit CSymbolComboBox(CWnd* pParent = nullptr);
};

class COZMSymbolComboBox : public CSymbolComboBox {
  DECLARE_DYNCREATE(COZMSymbolComboBox)

 public:
  explicit COZMSymbolComboBox(CWnd* pParent = nullptr) : CSymbolComboBox(pParent) {}
};
