#pragma once
// A tabbed container: one or more panes as tabs, one of them selected and shown, under a
// caption with the selected pane's title and the caption buttons (close, auto-hide, menu).
//
// Geometry (client coordinates): the caption is the theme's caption height along the top
// (none inside a floating frame, for xtpPaneNoCaption or while the title is hidden); the tabs
// stand along the bottom while the container holds more than one pane (or one, when the theme
// draws single tabs); the selected pane's window fills the rest. Caption buttons are 14 x 14,
// from 2 pixels inside the right edge leftwards, 2 pixels apart, vertically centred. A vertical
// caption (the theme's caption direction) is a strip of the theme's vertical caption width down
// the left edge instead, its buttons from 2 pixels below the top downwards, horizontally
// centred, and its title in the vertical caption font below them.
//
// Caption buttons show a hot state under the mouse and a pressed state while held; the click is
// the release over the button the press began on.
//
// The panes' windows are children of the container. WM_COMMAND and WM_NOTIFY of those windows
// that the container leaves go to the manager's site.

#include <memory>
#include <vector>

#include "toolkit/DockingPaneBase.h"
#include "toolkit/TabControl.h"
#include "win/Wnd.h"

class CXTPDockingPane;

class CXTPDockingPaneTabbedContainer : public CWnd,
                                       public CXTPDockingPaneBase,
                                       public CXTPTabManager {
  DECLARE_DYNCREATE(CXTPDockingPaneTabbedContainer)

 public:
  CXTPDockingPaneTabbedContainer();
  ~CXTPDockingPaneTabbedContainer() override;

  // Panes in tab order.
  std::vector<CXTPDockingPane*> GetPanes() const;
  int GetPaneCount() const { return GetItemCount(); }
  CXTPDockingPane* GetSelected() const;
  // Selects and shows the pane (one of ours).
  void SelectPane(CXTPDockingPane* pPane, BOOL bSetFocus = FALSE);
  // In a floating frame.
  BOOL IsFloating() const;

  // ---- Caption ----
  void ShowTitle(BOOL bShow);
  BOOL IsTitleVisible() const { return m_bShowTitle; }
  CRect GetCaptionRect() const { return m_rcCaption; }
  // The selected pane's area in client coordinates.
  CRect GetPaneRect() const { return GetTabClientRect(); }
  const CXTPDockingPaneCaptionButtons& GetCaptionButtons() const { return m_buttons; }
  CXTPDockingPaneCaptionButton* FindCaptionButton(UINT nID) const;
  // A button of the owner's own, left of the standard ones.
  CXTPDockingPaneCaptionButton* AddCaptionButton(UINT nID);
  // Close: unless the selected pane has xtpPaneNoCloseable. Auto-hide: docked or slid out and
  // not xtpPaneNoHideable. Menu: xtpPaneHasMenuButton. Maximize/restore: never. Others: shown.
  virtual BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton);
  // Close closes the selected pane (the whole group with the manager's close-group option);
  // auto-hide moves the container into its side's panel or docks it back.
  virtual void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton);

  // ---- Layout ----
  // rect in the parent window's coordinates; the selected pane gets the same rectangle.
  void OnSizeParent(CRect rect) override;
  // Recomputes caption, buttons and tabs and places the panes' windows.
  void RecalcContainerLayout();

  void SetSelectedItem(CXTPTabManagerItem* pItem) override;
  void OnItemClick(CXTPTabManagerItem* pItem) override;

 protected:
  friend class CXTPDockingPaneManager;
  friend class CXTPDockingPaneAutoHidePanel;
  friend class CXTPDockingPane;

  void InsertPane(CXTPDockingPane* pPane, int nIndex = -1);
  void RemovePane(CXTPDockingPane* pPane);
  void PositionPaneWindows();

  void RedrawControl() override;
  void OnSelectionChanged() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnCaptureChanged(CWnd* pWnd) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;

 public:
  // The caption runs down the left edge.
  BOOL IsCaptionVertical() const { return m_bVerticalCaption; }

 protected:
  CXTPDockingPaneCaptionButtons m_buttons;
  CXTPCaptionButtonTracker m_tracker{m_buttons};
  BOOL m_bShowTitle = TRUE;
  BOOL m_bVerticalCaption = FALSE;
  CRect m_rcCaption;
  // Inside an auto-hide panel's slide window, not a docked row.
  bool m_bSlider = false;
};
