#pragma once
// The bar of a popup control: a list of controls without a window, shown as a popup menu of
// its visible controls when its control opens it.

#include "toolkit/CommandBar.h"

class CXTPControl;

class CXTPPopupBar : public CXTPCommandBar {
  DECLARE_DYNCREATE(CXTPPopupBar)

 public:
  CXTPPopupBar();
  ~CXTPPopupBar() override;

  static CXTPPopupBar* CreatePopupBar(CXTPCommandBars* pCommandBars);

  XTPBarType GetType() const override { return xtpBarTypePopup; }

  // The control that opens this bar, or null.
  CXTPControl* GetControlPopup() const { return m_pControlPopup; }
  void SetControlPopup(CXTPControl* pControl) { m_pControlPopup = pControl; }

  // A popup menu of the visible controls (submenus for popups, separators for groups, grayed
  // and checked items as the controls are); the caller owns it. Its item ids are the
  // controls' ids.
  HMENU BuildMenu() const;
  // Lets the site fill the bar (WM_XTP_INITCOMMANDSPOPUP), brings its controls up to date
  // and shows it at (x, y) (screen) for the site. Returns the chosen id, 0 when dismissed.
  UINT Popup(int x, int y, UINT nFlags = 0);
  // Executes the control of that id (searching sub-bars too); without one the command is
  // posted to the site as WM_COMMAND.
  void ExecuteCommand(UINT nID);

 private:
  CXTPControl* m_pControlPopup = nullptr;  // not owned
};
