#pragma once
// The bar of a popup control, of a context menu or of a bar's expand button: a list of controls
// that opens as a window of its own, drawn by the paint manager, while its control (or whoever
// tracks it) waits for a choice. The scripted modal hook answers it as it answers a popup menu:
// the window exists, laid out and painted, while the hook is asked.

#include <string>

#include "toolkit/CommandBar.h"

class CXTPControl;

// The letter or digit after the first single "&" of a caption, upper-cased; 0 for none (a
// popup bar's and a bar's access keys).
UINT AccessKeyOf(const std::string& caption);

// A control flag (CXTPControl::SetFlags): the popup bar the control opens takes its theme's
// framed look, where the theme has one (items on the frame colour, the rest on the ground).
constexpr DWORD xtpFlagPopupFramed = 0x0100;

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
  // Lets the site fill the bar (WM_XTP_INITCOMMANDSPOPUP) and brings its controls up to date
  // (neither with TPM_NONOTIFY), then opens it at (x, y) (screen; TPM_RIGHTALIGN,
  // TPM_CENTERALIGN, TPM_BOTTOMALIGN, TPM_VCENTERALIGN place it) for pOwner (null: the site)
  // and waits for a choice. Returns the chosen id, 0 when dismissed.
  UINT Popup(int x, int y, UINT nFlags = 0, CWnd* pOwner = nullptr);
  // Executes the control of that id (searching sub-bars too); without one the command is
  // posted to the site as WM_COMMAND.
  void ExecuteCommand(UINT nID);
  // Whether the control shows as an item (edits, combo boxes and hosted windows do not, nor
  // hidden controls).
  static BOOL IsPopupItem(const CXTPControl* pControl);
  // Open and waiting for a choice.
  BOOL IsTracking() const { return m_bTracking; }
  // The next opening selects the first item (a popup opened from the keyboard).
  void SelectFirstItemOnOpen() { m_bSelectFirst = TRUE; }
  // After Popup answered 0: the control of the bar that opened this one which the user moved to
  // while it was open (the mouse came over it, or Left and Right), to be opened next (null:
  // none). *pbKeyboard tells whether the keyboard moved there. Taking it clears it.
  CXTPControl* TakeSwitchRequest(BOOL* pbKeyboard = nullptr);
  // What closed it without a choice: Escape (one level), Alt or F10 (every menu), anything
  // else (a click elsewhere, another window taking the mouse), or None (nothing yet, or the
  // modal hook answered).
  enum class Dismiss { None, Escape, MenuKey, Other };
  Dismiss GetDismissal() const { return m_dismiss; }

  // The items top to bottom, each as wide as the widest and a row high (the row of a bar's
  // control, with the icon row when text goes below icons), inside the theme's borders.
  CSize CalcLayout(int nLength, BOOL bHorz, BOOL bApply) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  void OnCaptureChanged(CWnd* pWnd) override;

 private:
  // The nested loop of a popup shown on the screen; the chosen id.
  UINT Track();
  void EndTracking(UINT nChosen);
  // Opens the sub-popup of an item beside it (from the keyboard: its first item selected);
  // TRUE when it chose something.
  BOOL OpenSubPopup(CXTPControl* pControl, BOOL bKeyboard = FALSE);
  // The popup at the top of the chain of open sub-popups this one belongs to.
  CXTPPopupBar* Root();
  // The bar (not a popup) whose control opened the chain, or null.
  CXTPCommandBar* OpenerBar();
  // Closes every popup of the chain.
  void DismissChain(Dismiss reason);
  // Closes the chain so that pControl of the opener bar opens next.
  void RequestSwitch(CXTPControl* pControl, BOOL bKeyboard);
  // The next popup control of the opener bar in nDirection, wrapping; null for none.
  CXTPControl* NextOnOpenerBar(int nDirection);
  // The pointer (screen) outside this popup: over the item that opened it, another item of an
  // open popup below, the opener bar, or elsewhere.
  void TrackOutside(CPoint ptScreen, BOOL bPress);
  // Sees where the pointer is now (after a sub-popup closed, or a timer).
  void TrackPointerNow();
  void MoveSelection(int nDirection, BOOL bFromEnd);
  void ChooseFromKeyboard(CXTPControl* pControl);

  CXTPControl* m_pControlPopup = nullptr;  // not owned
  CWnd* m_pOwner = nullptr;                // not owned: while open
  CXTPPopupBar* m_pParentPopup = nullptr;  // not owned: the popup whose item opened this one
  CXTPControl* m_pHoverItem = nullptr;     // not owned: the item whose sub-popup waits to open
  CXTPControl* m_pSwitchTo = nullptr;      // not owned: see TakeSwitchRequest
  BOOL m_bSwitchByKeyboard = FALSE;
  BOOL m_bSelectFirst = FALSE;
  BOOL m_bTracking = FALSE;
  BOOL m_bSubPopupOpen = FALSE;
  Dismiss m_dismiss = Dismiss::None;
  UINT m_nChosen = 0;
};
