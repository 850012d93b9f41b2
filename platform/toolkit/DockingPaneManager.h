#pragma once
// The docking-pane manager of a frame: creates panes, docks them along the frame's edges (in
// rows of tabbed containers), floats them in frames of their own, hides them into auto-hide
// panels, closes and shows them again, and saves and restores the whole arrangement.
//
// Coordination with the frame: every docked row and every auto-hide panel is a control bar
// of the site frame. The manager keeps its bars together in the frame's bar list, in its own
// order (panels first, then the rows outermost first), at the place where its first bar
// stood; CFrameWnd::RecalcLayout then gives them the frame's edges before the client area
// (view or MDI client) gets the rest. Bars created before InstallDockingPanes (toolbars, the
// status bar) stay outside the panes.
//
// Docking with a neighbour: null docks a new row at the outer edge; GetClientPane() a new row
// next to the client area; a docked pane or container: along its row (directions along the
// row: before or after it) or in a new row beside its row (further out or further in).
//
// Containers, rows, frames and panels are made through the virtual OnCreatePane, so a derived
// manager can use classes of its own; the manager owns and deletes everything it made.
// Emptied windows are deleted later from the message loop, never inside their own handlers.

#include <memory>
#include <vector>

#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneAutoHidePanel.h"
#include "toolkit/DockingPaneLayout.h"
#include "toolkit/DockingPaneMiniWnd.h"
#include "toolkit/DockingPaneSplitterContainer.h"
#include "toolkit/DockingPaneTabbedContainer.h"
#include "toolkit/DockingPaneTheme.h"
#include "win/CmdTarget.h"
#include "win/Frame.h"

class CXTPDockingPaneManager : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPDockingPaneManager)

 public:
  CXTPDockingPaneManager();
  ~CXTPDockingPaneManager() override;
  CXTPDockingPaneManager(const CXTPDockingPaneManager&) = delete;
  CXTPDockingPaneManager& operator=(const CXTPDockingPaneManager&) = delete;

  // ---- Site ----
  // The site must be a frame window (its RecalcLayout lays the panes out).
  BOOL InstallDockingPanes(CWnd* pSite, BOOL bClipChildren = TRUE);
  CWnd* GetSite() const;
  // Stands for the client area as a docking neighbour.
  CXTPDockingPaneBase* GetClientPane() { return &m_clientPane; }

  // ---- Panes ----
  // A new pane (OnCreatePane(xtpPaneTypeDockingPane)) docked in direction next to pNeighbour;
  // rc gives its docking size. Null when the id exists already or there is no site.
  CXTPDockingPane* CreatePane(UINT nID, CRect rc, XTPDockingPaneDirection direction,
                              CXTPDockingPaneBase* pNeighbour = nullptr);
  CXTPDockingPane* FindPane(int nID) const;
  const std::vector<CXTPDockingPane*>& GetPaneList() const { return m_panes; }
  // Puts a closed pane back where it was, selects it and, when hidden, slides it out.
  void ShowPane(int nID, BOOL bSetFocus = TRUE);
  void ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus = TRUE);
  // Asks the site (XTP_DPN_CLOSEPANE, then xtpPaneActionClosing); the pane keeps its window.
  void ClosePane(int nID);
  void ClosePane(CXTPDockingPane* pPane);
  // Moves the pane's container (a pane or a container) into its side's auto-hide panel.
  void HidePane(int nID);
  void HidePane(CXTPDockingPaneBase* pPane);
  // Docks a pane (or all panes of a tabbed container) as a new container.
  void DockPane(CXTPDockingPaneBase* pPane, XTPDockingPaneDirection direction,
                CXTPDockingPaneBase* pNeighbour = nullptr);
  // Floats a pane (or a container's panes) in a new floating frame at rcScreen.
  void FloatPane(CXTPDockingPaneBase* pPane, CRect rcScreen);
  // Docked ↔ floating; a hidden pane is docked again.
  void ToggleDocking(CXTPDockingPaneBase* pPane);
  // Docked ↔ auto-hidden.
  void ToggleAutoHide(CXTPDockingPaneBase* pPane);
  // Adds the pane (or a container's panes) as tabs of pNeighbour's container.
  void AttachPane(CXTPDockingPaneBase* pPane, CXTPDockingPaneBase* pNeighbour);
  // Removes and deletes the pane; its window is hidden and handed back to the site.
  void DestroyPane(int nID);
  void DestroyPane(CXTPDockingPane* pPane);
  void DestroyAll();

  BOOL IsPaneClosed(int nID) const;
  BOOL IsPaneClosed(const CXTPDockingPane* pPane) const;
  BOOL IsPaneHidden(int nID) const;
  BOOL IsPaneHidden(const CXTPDockingPane* pPane) const;
  BOOL IsPaneSelected(int nID) const;
  BOOL IsPaneSelected(const CXTPDockingPane* pPane) const;
  // The side a docked or hidden pane (or container) is on; for other panes the side they last
  // were on (left when never).
  XTPDockingPaneDirection GetPaneDirection(const CXTPDockingPaneBase* pPane) const;
  CXTPDockingPane* GetActivePane() const { return m_pActivePane; }

  // The rows outermost first, the floating frames, the panel of a side (null when none).
  const std::vector<CXTPDockingPaneSplitterContainer*>& GetRows() const { return m_rows; }
  const std::vector<CXTPDockingPaneMiniWnd*>& GetFloatingFrames() const { return m_floats; }
  CXTPDockingPaneAutoHidePanel* GetAutoHidePanel(XTPDockingPaneDirection side) const;

  // Lays the frame out again and the containers in their rows.
  void RecalcFrameLayout();
  void RedrawPanes();

  // ---- Look and options ----
  void SetTheme(XTPDockingPanePaintTheme theme);
  // Takes ownership.
  void SetCustomTheme(CXTPDockingPaneTheme* pTheme);
  XTPDockingPanePaintTheme GetCurrentTheme() const { return m_themeId; }
  CXTPDockingPaneTheme* GetPaintManager() const { return m_pTheme.get(); }
  // Options given to every new pane.
  void SetDefaultPaneOptions(DWORD dwOptions) { m_dwDefaultPaneOptions = dwOptions; }
  DWORD GetDefaultPaneOptions() const { return m_dwDefaultPaneOptions; }
  // Kept for the drag-and-drop docking, which this toolkit does not do.
  void SetAlphaDockingContext(BOOL bAlpha) { m_bAlphaDockingContext = bAlpha; }
  BOOL IsAlphaDockingContext() const { return m_bAlphaDockingContext; }
  void SetShowContentsWhileDragging(BOOL bShow) { m_bShowContentsWhileDragging = bShow; }
  BOOL GetShowContentsWhileDragging() const { return m_bShowContentsWhileDragging; }
  void SetShowDockingContextStickers(BOOL bShow) { m_bShowDockingContextStickers = bShow; }
  BOOL IsShowDockingContextStickers() const { return m_bShowDockingContextStickers; }
  void SetDockingContextStickerStyle(int nStyle) { m_nStickerStyle = nStyle; }
  int GetDockingContextStickerStyle() const { return m_nStickerStyle; }
  void SetThemedFloatingFrames(BOOL bThemed) { m_bThemedFloatingFrames = bThemed; }
  BOOL IsThemedFloatingFrames() const { return m_bThemedFloatingFrames; }
  void SetStickyFloatingFrames(BOOL bSticky) { m_bStickyFloatingFrames = bSticky; }
  BOOL IsStickyFloatingFrames() const { return m_bStickyFloatingFrames; }
  void UseSplitterTracker(BOOL bUse) { m_bSplitterTracker = bUse; }
  BOOL IsSplitterTrackerUsed() const { return m_bSplitterTracker; }
  // Kept; the client area is never taken by the panes.
  void HideClient(BOOL bHide) { m_bHideClient = bHide; }
  BOOL IsClientHidden() const { return m_bHideClient; }
  // The close button closes every pane of its container.
  void SetCloseGroupOnButtonClick(BOOL bGroup) { m_bCloseGroupOnButtonClick = bGroup; }
  BOOL IsCloseGroupOnButtonClick() const { return m_bCloseGroupOnButtonClick; }
  // The auto-hide button hides the whole container (else only the selected pane).
  void SetHideGroupOnButtonClick(BOOL bGroup) { m_bHideGroupOnButtonClick = bGroup; }
  BOOL IsHideGroupOnButtonClick() const { return m_bHideGroupOnButtonClick; }

  // ---- Layouts ----
  CXTPDockingPaneLayout* CreateLayout() { return new CXTPDockingPaneLayout(this); }
  void GetLayout(CXTPDockingPaneLayout* pLayout) const;
  // Rebuilds the arrangement: panes of the layout that do not exist are created (through
  // OnCreatePane, with the layout's title and options, no window yet); existing ones keep
  // their window, title and options; panes the layout does not name are closed.
  void SetLayout(const CXTPDockingPaneLayout* pLayout);

  // ---- Notifications ----
  // Sends XTPWM_DOCKINGPANE_NOTIFY to the site.
  virtual LRESULT NotifyOwner(WPARAM nCode, LPARAM lParam);
  // XTP_DPN_ACTION; TRUE when the site refused.
  BOOL NotifyAction(XTPDockingPaneAction action, CXTPDockingPane* pPane,
                    CXTPDockingPaneBase* pDockContainer = nullptr,
                    XTPDockingPaneDirection dockDirection = xtpPaneDockLeft);

 protected:
  friend class CXTPDockingPane;
  friend class CXTPDockingPaneTabbedContainer;
  friend class CXTPDockingPaneMiniWnd;
  friend class CXTPDockingPaneAutoHidePanel;
  friend class CXTPDockingPaneSplitterContainer;

  // The factory: 0 pane, 1 tabbed container, 2 row, 3 floating frame, 5 auto-hide panel.
  // Returns null for any other type.
  virtual CXTPDockingPaneBase* OnCreatePane(XTPDockingPaneType type,
                                            CXTPDockingPaneLayout* pLayout);

 private:
  class CHelperWnd;

  CXTPDockingPaneTabbedContainer* NewContainer(CWnd* pParent);
  CXTPDockingPaneSplitterContainer* NewRow(XTPDockingPaneDirection side, int nIndex);
  CXTPDockingPaneAutoHidePanel* EnsurePanel(XTPDockingPaneDirection side);
  std::vector<CXTPDockingPane*> PanesOf(CXTPDockingPaneBase* pBase) const;
  // Takes the pane out of where it is; remembers the place when bRemember.
  void Detach(CXTPDockingPane* pPane, bool bRemember);
  void DockContainer(CXTPDockingPaneTabbedContainer* pContainer, XTPDockingPaneDirection direction,
                     CXTPDockingPaneBase* pNeighbour);
  void PlaceInRow(CXTPDockingPaneSplitterContainer* pRow,
                  CXTPDockingPaneTabbedContainer* pContainer, int nSlot);
  void DockPanes(const std::vector<CXTPDockingPane*>& panes, XTPDockingPaneDirection direction,
                 CXTPDockingPaneBase* pNeighbour, CSize size);
  void FloatPanes(const std::vector<CXTPDockingPane*>& panes, CRect rcScreen, CSize size);
  void HidePanes(const std::vector<CXTPDockingPane*>& panes, XTPDockingPaneDirection side);
  void RestorePane(CXTPDockingPane* pPane);
  void SlideOut(CXTPDockingPaneAutoHidePanel* pPanel, CXTPDockingPane* pPane);
  void SlideIn(CXTPDockingPaneAutoHidePanel* pPanel);
  void PositionSlider(CXTPDockingPaneAutoHidePanel* pPanel);
  void Activate(CXTPDockingPane* pPane);
  // Parks a pane's window hidden at the site.
  void ParkChild(CXTPDockingPane* pPane);
  void Retire(CWnd* pWnd);
  void RemoveEmpty();
  void SyncFrameBars();
  void ApplyThemeTo(CXTPDockingPaneTabbedContainer* pContainer);
  // Sends XTP_DPN_SHOWWINDOW to panes that became visible (from the message loop).
  void ScheduleCheck();
  void CheckShownPanes();
  void FlushRetired();
  bool IsPaneShownNow(const CXTPDockingPane* pPane) const;
  CFrameWnd* SiteFrame() const;

  CWnd* m_pSite = nullptr;  // not owned
  HWND m_hSite = nullptr;
  std::unique_ptr<CHelperWnd> m_pHelper;
  CXTPDockingPaneBase m_clientPane{xtpPaneTypeClient};
  // Owned: panes are deleted by DestroyPane and DestroyAll; containers, rows, floating frames
  // and panels go through m_retired, which FlushRetired deletes once no handler is inside them.
  std::vector<CXTPDockingPane*> m_panes;
  std::vector<CXTPDockingPaneTabbedContainer*> m_containers;
  std::vector<CXTPDockingPaneSplitterContainer*> m_rows;
  std::vector<CXTPDockingPaneMiniWnd*> m_floats;
  CXTPDockingPaneAutoHidePanel* m_panels[4] = {nullptr, nullptr, nullptr, nullptr};
  std::vector<CWnd*> m_retired;
  CXTPDockingPane* m_pActivePane = nullptr;  // not owned: one of m_panes
  bool m_bCheckPosted = false;
  bool m_bInLayout = false;

  std::unique_ptr<CXTPDockingPaneTheme> m_pTheme;
  XTPDockingPanePaintTheme m_themeId = xtpPaneThemeDefault;
  DWORD m_dwDefaultPaneOptions = 0;
  BOOL m_bAlphaDockingContext = FALSE;
  BOOL m_bShowContentsWhileDragging = FALSE;
  BOOL m_bShowDockingContextStickers = FALSE;
  int m_nStickerStyle = 0;
  BOOL m_bThemedFloatingFrames = FALSE;
  BOOL m_bStickyFloatingFrames = FALSE;
  BOOL m_bSplitterTracker = TRUE;
  BOOL m_bHideClient = FALSE;
  BOOL m_bCloseGroupOnButtonClick = FALSE;
  BOOL m_bHideGroupOnButtonClick = TRUE;
};
