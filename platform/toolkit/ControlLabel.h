#pragma once
// A caption on a bar; it takes no clicks and no command updates.

#include "toolkit/Control.h"

class CXTPControlLabel : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlLabel)

 public:
  CXTPControlLabel();
  CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) override;
  void Draw(CDC* pDC) override;
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override {}
  BOOL IsUpdatable() const override { return FALSE; }
};
