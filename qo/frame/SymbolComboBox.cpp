#include "qo/frame/SymbolComboBox.h"

IMPLEMENT_DYNCREATE(CSymbolEditBox, CXTPControlEdit)
IMPLEMENT_DYNCREATE(CSymbolComboBoxList, CXTPControlComboBoxList)
IMPLEMENT_DYNCREATE(CSymbolComboBox, CXTPControlComboBox)
IMPLEMENT_DYNCREATE(COZMSymbolComboBox, CSymbolComboBox)

CSymbolComboBox::CSymbolComboBox(CWnd*) {
  SetDropDownListStyle(FALSE);
  SetCommandBar(new CSymbolComboBoxList);
}
