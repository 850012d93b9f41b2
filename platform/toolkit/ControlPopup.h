#pragma once
// A control that opens a bar of controls: a plain popup (menu-bar items), a button popup, or a
// split button whose main part runs its own command and whose arrow part opens the bar. The
// bar comes from a menu or is given; the control owns it.

#include <memory>

#include "toolkit/Control.h"

class CMenu;
class CXTPCommandBar;
class CXTPPopupBar;

class CXTPControlPopup : public CXTPControl {
  DECLARE_DYNCREATE(CXTPControlPopup)

 public:
  CXTPControlPopup();
  ~CXTPControlPopup() override;

  // A popup of type xtpControlPopup, xtpControlButtonPopup or xtpControlSplitButtonPopup.
  static CXTPControlPopup* CreateControlPopup(XTPControlType controlType);
  void SetControlType(XTPControlType controlType) { m_controlType = controlType; }

  // The bar it opens (created empty on first use).
  CXTPCommandBar* GetCommandBar();
  // Takes the bar (deleting the old one).
  void SetCommandBar(CXTPCommandBar* pBar);
  // A new bar made from the menu (the menu stays the caller's).
  void SetCommandBar(CMenu* pMenu);

  CSize GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) override;
  void Draw(CDC* pDC) override;
  // Opens the bar (the split button's main part executes instead).
  void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
  // Opens the bar under the control; the chosen id or 0.
  virtual UINT ExpandPopup();
  // A plain popup has no command of its own to update.
  BOOL IsUpdatable() const override;
  void SetParent(CXTPCommandBar* pParent) override;

 protected:
  std::unique_ptr<CXTPCommandBar> m_pCommandBar;
};
