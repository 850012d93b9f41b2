#pragma once
// An edit that selects its whole text when it takes the focus, so that what the user types
// replaces it (the price box of the price ladder, the symbol boxes of the quota pages).

#include "win/Controls.h"

class CFocusEdit : public CEdit {
 public:
  CFocusEdit();
  ~CFocusEdit() override;

 protected:
  void OnSetFocus(CWnd* pOldWnd) override;
};
