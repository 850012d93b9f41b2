#pragma once
// The base of toolbars, the menu bar and popup bars: a row (or column) of controls that lays
// itself out from the paint manager's sizes, draws itself, tracks the mouse over its controls
// and brings their state up to date through the site frame's command route.
//
// A docked bar is a child of the dock bar along its frame edge (DockBar.h), a floating one a
// child of its floating frame; a popup bar has no window.

#include <memory>
#include <string>

#include "toolkit/CommandBarsDefines.h"
#include "win/Frame.h"

class CXTPCommandBars;
class CXTPControl;
class CXTPControls;
class CXTPPaintManager;

// ---- Keyboard navigation (CommandBarKeys.cpp) ----
// The keys of keyboard navigation as a bar hears them (OnSpecialKey). On a vertical bar the
// arrows turn with it: Down is the next control, Right opens the popup.
enum XTPSpecialKey {
  xtpKeyNext = 0,    // Right, Tab
  xtpKeyPrev = 1,    // Left, Shift+Tab
  xtpKeyBack = 2,    // Up
  xtpKeyPopup = 3,   // Down: opens the selected control's popup or list
  xtpKeyEscape = 4,  // leaves the keyboard navigation
  xtpKeyReturn = 5,  // executes the selected control
  xtpKeyHome = 6,
  xtpKeyEnd = 7,
};

class CXTPCommandBar : public CControlBar {
  DECLARE_DYNAMIC(CXTPCommandBar)

 public:
  CXTPCommandBar();
  ~CXTPCommandBar() override;

  virtual XTPBarType GetType() const { return xtpBarTypeNormal; }

  CXTPControls* GetControls() const { return m_pControls.get(); }
  CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
  void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
  // The site frame of the command bars.
  CFrameWnd* GetSite() const;

  std::string GetTitle() const { return m_strTitle; }
  void SetTitle(LPCSTR lpszTitle);
  UINT GetBarID() const { return m_nBarID; }
  void SetBarID(UINT nID) { m_nBarID = nID; }
  XTPBarPosition GetPosition() const { return m_barPosition; }
  BOOL IsFloating() const { return m_barPosition == xtpBarFloating; }
  BOOL IsHorizontal() const;

  // Its own paint manager (the bar owns it), else the command bars'.
  CXTPPaintManager* GetPaintManager() const;
  void SetPaintManager(CXTPPaintManager* pPaintManager);

  // xtpFlag* values of CommandBarsDefines.h.
  DWORD GetFlags() const { return m_dwFlags; }
  void SetFlags(DWORD dwFlagsAdd, DWORD dwFlagsRemove = 0);

  // Whether the bar is shown (a hidden bar takes no room).
  virtual BOOL IsVisible() const { return m_bVisible; }
  virtual void SetVisible(BOOL bVisible);

  // Fixed icon and button sizes (0, 0: from the font). The button size sets the control height
  // and the least control width.
  CSize GetIconSize() const { return m_szIcons; }
  void SetIconSize(CSize size);
  CSize GetButtonSize() const { return m_szButtons; }
  void SetButtonSize(CSize size);

  BOOL GetShowGripper() const { return m_bGripper; }
  void SetShowGripper(BOOL bShow);

  // The menu resource the bar was loaded from (0: none).
  UINT GetMenuID() const { return m_nMenuID; }
  void SetMenuID(UINT nID) { m_nMenuID = nID; }
  // One control per item of the menu (popups for submenus), each offered to the site first
  // (WM_XTP_CREATECONTROL); the bar's controls are removed first when bRemoveControls.
  BOOL LoadMenu(CMenu* pMenu, BOOL bRemoveControls = TRUE);

  // ---- Layout ----
  // The size the bar wants docked along an edge of length nLength (horizontal when bHorz), its
  // controls laid out in it; controls that do not fit get xtpHideWrap.
  virtual CSize CalcDockingLayout(int nLength, BOOL bHorz);
  // The size when floating: all controls on one line.
  virtual CSize CalcFloatingLayout();
  // Lays the controls out again in the current window size.
  void DelayLayout();
  // The control at a point of the client area (visible and laid out), or null.
  CXTPControl* HitTest(CPoint point) const;
  // The area of the expand button (empty when not shown).
  CRect GetExpandButtonRect() const { return m_rcExpand; }
  BOOL IsExpandButtonVisible() const { return m_bShowExpandButton; }
  void ShowExpandButton(BOOL bShow) { m_bShowExpandButton = bShow; }

  // ---- State ----
  // Runs the update handlers of every updatable visible control through pTarget's route.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void RedrawBar();
  // Controls call this when they were added, removed or resized.
  virtual void OnControlsChanged();
  CXTPControl* GetSelected() const { return m_pSelected; }
  void SetSelected(CXTPControl* pControl);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  // ---- Tool tips (CommandBarTips.cpp) ----
  // The control under the point is the tool (its id, its rectangle): its text with the command
  // bars' tip settings, or, when the control has none, asked of the site with TTN_NEEDTEXT.
  // No tool while a button is held or the settings hide tips.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  // The text the control's tip shows ("" when the site is to be asked).
  std::string GetControlTipText(const CXTPControl* pControl) const;

  // ---- Keyboard navigation (CommandBarKeys.cpp) ----
  // A tracking bar gets every key of its site from the command bars (after Alt or F10, or when
  // the keyboard leaves one of its edits for a control without one); its selected control is
  // the keyboard's, drawn hot.
  BOOL IsTrackingMode() const;
  // Starts tracking with pSelect (else the first control that can take the keyboard; FALSE when
  // there is none), or ends it.
  BOOL SetTrackingMode(BOOL bMode, CXTPControl* pSelect = nullptr);
  // A key down while the bar tracks: its special key goes to OnSpecialKey, an access key
  // ("&F" of a caption) executes its control, modifiers wait, any other key ends the tracking
  // and goes on. TRUE when the key was taken.
  BOOL OnTrackingKeyDown(UINT nChar);
  // Tab, Shift+Tab, Escape and Enter in the edit window of pControl, after the control's own
  // hook: 1 taken, 0 not a navigation key, 2 the key goes on to the edit.
  int OnEditKeyDown(CXTPControl* pControl, UINT nChar);
  // The toolkit's handling of a special key: 1 taken, 0 not the bar's. A bar of the program may
  // answer first; 2 then hands the key on to the window it was meant for.
  virtual int OnSpecialKey(XTPSpecialKey key);
  // The special key of a key on this bar, -1 for none.
  int SpecialKeyOf(UINT nChar, BOOL bShift) const;
  // The next (nDirection 1) or previous (-1) control after pFrom that can take the keyboard
  // (shown, laid out, enabled, no xtpFlagSkipFocus, not a label), wrapping; from null the first
  // or the last. Null when there is none.
  CXTPControl* GetNextFocusable(const CXTPControl* pFrom, int nDirection) const;
  // The control whose caption has that access key (a letter or digit as its virtual key).
  CXTPControl* FindAccessKey(UINT nChar) const;
  // Runs a control as Enter does: a popup or list opens (tracking goes on when it was dismissed),
  // an edit takes the focus, a button ends the tracking and executes.
  void ExecuteFromKeyboard(CXTPControl* pControl);

  // ---- Text below icons, the expand bar ----
  // Captions under the icons' row (no images are drawn: the row keeps the icon's room).
  BOOL IsTextBelowIcons() const { return m_bTextBelowIcons; }
  void ShowTextBelowIcons(BOOL bShow);

 protected:
  BOOL m_bTextBelowIcons = FALSE;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  // A second click soon after the first is a click of its own on a bar, as in a menu.
  void OnLButtonDblClk(UINT nFlags, CPoint point) override { OnLButtonDown(nFlags, point); }
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Notifications of the edit and hosted windows: an edit's own goes to its control, the rest
  // to the site.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Lays the controls out along nLength (0: no limit); with bApply the controls take their
  // rectangles and wrap flags. The bar's size. A popup bar lays its items out as a list.
  virtual CSize CalcLayout(int nLength, BOOL bHorz, BOOL bApply);
  // Offers the record to the site (WM_XTP_CREATECONTROL) and makes the control it asks for;
  // null when none can be made. The caller adds it and calls AfterCreateControl.
  CXTPControl* CreateControlRecord(XTP_COMMANDBARS_CREATECONTROL& cs);
  void AfterCreateControl(XTP_COMMANDBARS_CREATECONTROL& cs);
  // Offered the expand button's click: the command bars fill the expand bar (a popup bar) with
  // the controls that did not fit (GetHiddenControls), and it opens under the button.
  virtual void OnExpandButton();
  // The area the gripper takes, in client coordinates (empty without one).
  CRect GetGripperRect() const;

  friend class CXTPCommandBars;
  friend class CXTPDockBar;
  friend class CXTPPaintManager;

  std::unique_ptr<CXTPControls> m_pControls;
  CXTPCommandBars* m_pCommandBars = nullptr;  // not owned
  std::unique_ptr<CXTPPaintManager> m_pPaintManager;
  std::string m_strTitle;
  UINT m_nBarID = 0;
  UINT m_nMenuID = 0;
  XTPBarPosition m_barPosition = xtpBarTop;
  DWORD m_dwFlags = xtpFlagAlignAny | xtpFlagFloating;
  BOOL m_bVisible = TRUE;
  BOOL m_bGripper = TRUE;
  BOOL m_bShowExpandButton = FALSE;
  CSize m_szIcons;
  CSize m_szButtons;
  CRect m_rcExpand;
  CXTPControl* m_pSelected = nullptr;  // not owned
  CXTPControl* m_pPressed = nullptr;   // not owned
  BOOL m_bTrackingMouse = FALSE;
};
