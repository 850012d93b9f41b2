#pragma once
// The command bars of one frame: the menu bar and the toolbars, the dock bars along the frame's
// edges, the paint manager, the keyboard shortcuts, the tooltip settings and the options. The
// frame (CXTPFrameWnd, CXTPMDIFrameWnd) offers it every message first (OnFrameWndMsg) and every
// key message before translation (PreTranslateFrameMessage).
//
// Bar state in the application's profile, below the section given to SaveBarState:
//   <section>\Bars            Count
//   <section>\Bars\Bar<n>     BarID, Visible, Position, Row, FloatX, FloatY (n: the bar's order)
//                             and, for bars filled in code (the user's), ControlCount and
//                             Control<i> = "type,id,style,begin group,caption"
//   <section>\Options         the options (CommandBarsOptions.h)
//   <section>\Shortcuts       the user's shortcuts (ShortcutManager.h)

#include <memory>
#include <vector>

#include "toolkit/CommandBarsDefines.h"
#include "toolkit/CommandBarsOptions.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ShortcutManager.h"
#include "toolkit/ToolTipContext.h"
#include "win/CmdTarget.h"
#include "win/Geometry.h"

class CFrameWnd;
class CMenu;
class CWnd;
class CXTPDockBar;
class CXTPCommandBar;
class CXTPControl;
class CXTPMenuBar;
class CXTPToolBar;

class CXTPCommandBars : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPCommandBars)

 public:
  CXTPCommandBars();
  ~CXTPCommandBars() override;
  CXTPCommandBars(const CXTPCommandBars&) = delete;
  CXTPCommandBars& operator=(const CXTPCommandBars&) = delete;

  // A new object of pCommandBarsClass (null: this class); null when the class is not one of
  // these.
  static CXTPCommandBars* CreateCommandBars(CRuntimeClass* pCommandBarsClass = nullptr);

  // ---- Site ----
  void SetSite(CFrameWnd* pFrame);
  CFrameWnd* GetSite() const { return m_pFrame; }
  // Creates the dock bars along the site's edges (once; the site must have its window).
  void EnableDocking();
  CXTPDockBar* GetDockBar(XTPBarPosition position) const;

  // ---- Bars ----
  // The menu bar from menu resource nIDMenu of the resource handle (created once; a second
  // call loads the menu into it). Null when the menu is missing.
  CXTPMenuBar* SetMenu(LPCSTR lpszName, UINT nIDMenu);
  CXTPMenuBar* SetMenu(LPCSTR lpszName, HMENU hMenu);
  CXTPMenuBar* GetMenuBar() const { return m_pMenuBar; }
  // A new toolbar of pToolBarClass (null: CXTPToolBar), shown at pos, after the others.
  CXTPToolBar* Add(LPCSTR lpszName, XTPBarPosition pos, CRuntimeClass* pToolBarClass = nullptr);
  // The bars in order, the menu bar among them.
  int GetCount() const { return static_cast<int>(m_arrBars.size()); }
  CXTPToolBar* GetAt(int nIndex) const;
  CXTPToolBar* GetToolBar(UINT nBarID) const;
  // Destroys and deletes the bar.
  void Remove(CXTPToolBar* pToolBar);
  void RemoveAll();
  void ShowToolBar(UINT nBarID, BOOL bShow);
  BOOL IsVisible(UINT nBarID) const;
  // Moves a bar to an edge (nRow -1: a new row after the others) or into a floating frame.
  void DockCommandBar(CXTPToolBar* pBar, XTPBarPosition pos, int nRow = -1);
  // pBar goes right after pLeftOf, in its row.
  void DockRightOf(CXTPToolBar* pBar, CXTPToolBar* pLeftOf);
  void FloatCommandBar(CXTPToolBar* pBar, CPoint ptScreen = CPoint(-1, -1));

  // ---- Layout and state ----
  // Lays the site out again (its RecalcLayout), unless layouts are locked.
  void RecalcFrameLayout();
  // Layouts wait while locked and run once when the last lock goes: the site's, and each listed
  // bar's whose controls changed meanwhile (a bar filled control by control is laid out once).
  void LockRecalcLayout();
  void UnlockRecalcLayout();
  BOOL IsBarLayoutDeferred(const CXTPCommandBar* pBar) const;
  // Called by the site's RecalcLayout: puts the dock bars in their order among the site's
  // control bars and tells them their lengths.
  void PrepareFrameLayout();
  void RedrawCommandBars();
  // The controls' state through the site's command route (idle time); controls bound to
  // document templates follow the active document.
  void UpdateCommandBars();

  // ---- Messages ----
  // Everything the frame gets passes here first; TRUE when it was taken (*pResult its answer).
  // Idle updates and colour changes are seen but left to the frame too.
  virtual BOOL OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Key messages of the frame's windows, before they are translated: the shortcuts.
  virtual BOOL PreTranslateFrameMessage(MSG* pMsg);
  // The context menu of the toolbars: every closeable bar with a check when shown; choosing
  // one shows or hides it. point in screen coordinates.
  virtual void ContextMenu(CXTPToolBar* pToolBar, CPoint point);
  // Fills the expand bar of pToolBar's expand button (a popup bar) with clones of the controls
  // its layout hid for want of room (the base also takes those hidden for other reasons as
  // well, and keeps their groups).
  virtual void GetHiddenControls(CXTPCommandBar* pToolBar, CXTPCommandBar* pExpandBar);
  // A new control of pControl's class with its id, texts, look and state (the sub-bar's
  // controls of a popup cloned too); the caller owns it. Null when none can be made.
  static CXTPControl* CloneControl(CXTPControl* pControl);
  // Print preview hides every bar; leaving it shows those that were shown.
  virtual void OnSetPreviewMode(BOOL bPreview);
  BOOL IsPreviewMode() const { return m_bPreviewMode; }

  // ---- Paint, keys, tips, options ----
  void SetTheme(XTPPaintTheme paintTheme);
  // Takes the manager (deleting the old one).
  void SetPaintManager(CXTPPaintManager* pPaintManager);
  CXTPPaintManager* GetPaintManager() const { return m_pPaintManager.get(); }
  CXTPShortcutManager* GetShortcutManager() const { return m_pShortcutManager.get(); }
  CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext.get(); }
  CXTPCommandBarsOptions* GetCommandBarsOptions() const { return m_pOptions.get(); }

  // ---- Saved state ----
  void SaveOptions(LPCSTR lpszSection);
  void LoadOptions(LPCSTR lpszSection);
  void SaveBarState(LPCSTR lpszSection);
  // Applies the saved visibility, place, row and order of the bars that exist now (and the
  // controls of the user's bars). A saved bar that does not exist is skipped; without bSilent
  // that makes the result FALSE. FALSE as well when nothing was saved.
  BOOL LoadBarState(LPCSTR lpszSection, BOOL bSilent = FALSE);

  // ---- Popup menus ----
  // Shows a popup menu for pWnd (the chosen command goes to pWndOwner, else pWnd, as
  // TrackPopupMenu does); with TPM_RETURNCMD the chosen id is returned instead. With command
  // bars it opens as their popup bar (the site may fill it and its items are brought up to
  // date, unless TPM_NONOTIFY); without, as win's popup menu, whose owner is told first
  // (WM_INITMENUPOPUP) unless TPM_NONOTIFY.
  static UINT TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWnd,
                             LPCRECT rcExclude = nullptr, CWnd* pWndOwner = nullptr,
                             CXTPCommandBars* pCommandBars = nullptr);

  // ---- Keyboard navigation (CommandBarKeys.cpp) ----
  // The bar (the menu bar or a toolbar) that tracks the keyboard, or null. Setting another one
  // ends the old one's tracking.
  CXTPCommandBar* GetTrackingBar() const;
  void SetTrackingBar(CXTPCommandBar* pBar);
  // Before the shortcuts: the keys of a tracking bar, and Alt pressed and released alone, which
  // starts or ends the menu bar's tracking. TRUE when taken.
  BOOL PreTranslateTracking(MSG* pMsg);
  // After the shortcuts: F10 (as Alt alone) and Alt with an access key of the menu bar, which
  // opens that control. TRUE when taken.
  BOOL PreTranslateMenuKeys(MSG* pMsg);
  // Messages of the site: losing activation, or a click that is not on the tracking bar, ends
  // the tracking.
  void OnTrackingFrameMsg(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // A new bar of the class joins the list (window not yet created).
  CXTPToolBar* CreateBar(CRuntimeClass* pClass, LPCSTR lpszName);
  // Creates or moves the bar's window for its position.
  void AttachBar(CXTPToolBar* pBar, XTPBarPosition pos);
  void DestroyBar(CXTPToolBar* pBar);
  // While locked, notes a listed bar whose controls changed and answers TRUE: its layout waits.
  BOOL DeferBarLayout(CXTPCommandBar* pBar);

  CFrameWnd* m_pFrame = nullptr;        // not owned: the site
  std::vector<CXTPToolBar*> m_arrBars;  // owned: freed by RemoveAll and DestroyBar
  CXTPMenuBar* m_pMenuBar = nullptr;    // not owned: one of m_arrBars
  std::unique_ptr<CXTPDockBar> m_pDocks[4];
  std::unique_ptr<CXTPPaintManager> m_pPaintManager;
  std::unique_ptr<CXTPShortcutManager> m_pShortcutManager;
  std::unique_ptr<CXTPToolTipContext> m_pToolTipContext;
  std::unique_ptr<CXTPCommandBarsOptions> m_pOptions;
  int m_nLockRecalc = 0;
  BOOL m_bRecalcPending = FALSE;
  std::vector<CXTPCommandBar*> m_arrLayoutPending;  // not owned: listed bars waiting for the unlock
  BOOL m_bLayingOutBars = FALSE;                    // the unlock lays the waiting bars out
  BOOL m_bPreviewMode = FALSE;
  std::vector<UINT> m_arrHiddenForPreview;
  UINT m_nNextBarID = XTP_IDW_TOOLBAR_FIRST;
  // Keyboard navigation (CommandBarKeys.cpp).
  CXTPCommandBar* m_pTrackingBar = nullptr;  // not owned: one of m_arrBars while it is listed
  BOOL m_bAltAlone = FALSE;                  // Alt is down and no other key came since

  friend class CXTPToolBar;
  friend class CXTPCommandBar;
};
