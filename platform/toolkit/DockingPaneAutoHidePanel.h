#pragma once
// An auto-hide panel: the strip along one side of the site that holds the tabs of the panes
// hidden to that side (one control bar of the frame, outside the docked rows, as thick as the
// tabs while it holds panes, 0 when empty). Clicking a tab slides the pane out: a tabbed
// container window over the client area, against the panel, as deep as the pane's docking
// size; clicking it again, or another pane's tab, slides it back in.

#include <vector>

#include "toolkit/DockingPaneBase.h"
#include "toolkit/TabControl.h"
#include "win/Frame.h"

class CXTPDockingPane;
class CXTPDockingPaneTabbedContainer;

class CXTPDockingPaneAutoHidePanel : public CControlBar,
                                     public CXTPDockingPaneBase,
                                     public CXTPTabManager {
  DECLARE_DYNCREATE(CXTPDockingPaneAutoHidePanel)

 public:
  CXTPDockingPaneAutoHidePanel();
  ~CXTPDockingPaneAutoHidePanel() override;

  XTPDockingPaneDirection GetDirection() const { return m_direction; }
  std::vector<CXTPDockingPane*> GetPanes() const;
  // The pane shown over the client area, or null.
  CXTPDockingPane* GetSlidOutPane() const { return m_pSlidOut; }
  // The window a slid-out pane shows in (null while none is out).
  CXTPDockingPaneTabbedContainer* GetSlideWindow() const { return m_pSlider; }

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void OnItemClick(CXTPTabManagerItem* pItem) override;

 protected:
  friend class CXTPDockingPaneManager;
  void RedrawControl() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;

  XTPDockingPaneDirection m_direction = xtpPaneDockLeft;
  CXTPDockingPane* m_pSlidOut = nullptr;                // not owned
  CXTPDockingPaneTabbedContainer* m_pSlider = nullptr;  // not owned
};
