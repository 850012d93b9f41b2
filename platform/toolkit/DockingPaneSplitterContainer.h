#pragma once
// A docked row: the tabbed containers docked side by side along one edge of the site, as one
// control bar of the site frame. The frame's RecalcLayout gives the row its edge (rows are
// kept in the frame's bar list in the manager's order, outermost first), so the client area
// (the view or MDI client) gets what the rows leave.
//
// The row is as thick as its thickest container's docking size (cx for left/right, cy for
// top/bottom; within the selected pane's track limits); along the row the containers share the
// length in proportion to their docking sizes in that direction.

#include <vector>

#include "toolkit/DockingPaneBase.h"
#include "win/Frame.h"

class CXTPDockingPaneTabbedContainer;

class CXTPDockingPaneSplitterContainer : public CControlBar, public CXTPDockingPaneBase {
  DECLARE_DYNCREATE(CXTPDockingPaneSplitterContainer)

 public:
  CXTPDockingPaneSplitterContainer();
  ~CXTPDockingPaneSplitterContainer() override;

  XTPDockingPaneDirection GetDirection() const { return m_direction; }
  // Horizontal rows stand at the top or bottom.
  BOOL IsHorizontalRow() const {
    return m_direction == xtpPaneDockTop || m_direction == xtpPaneDockBottom;
  }
  const std::vector<CXTPDockingPaneTabbedContainer*>& GetContainers() const { return m_containers; }
  // The thickness the row asks for.
  int CalcThickness() const;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  // Places the containers in the row's client area.
  void RepositionContainers();

 protected:
  friend class CXTPDockingPaneManager;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnPaint() override;

  XTPDockingPaneDirection m_direction = xtpPaneDockLeft;
  std::vector<CXTPDockingPaneTabbedContainer*> m_containers;
};
