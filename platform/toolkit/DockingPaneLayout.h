#pragma once
// A docking layout: which panes exist, where each one is (docked rows outermost first with
// their containers and tab order, floating frames, auto-hide panels, closed panes with the
// place they come back to), their titles, options and sizes. A manager fills one (GetLayout)
// and rebuilds itself from one (SetLayout); Save and Load keep it in the application's profile.
//
// Profile layout under the section S (numbers as REG_DWORD, texts as REG_SZ):
//   S:            Version (1), Panes, Rows, Floats, Hidden (counts)
//   S\Pane-i:     Id, Title, TabCaption, IconId, Options, DockCx, DockCy, MinCx, MinCy, MaxCx,
//                 MaxCy, Place (0 none, 1 docked, 2 floating, 3 hidden), Side, FloatLeft,
//                 FloatTop, FloatRight, FloatBottom, AttachTo
//   S\Row-i:      Side, Containers, Container-j
//   S\Float-i:    Left, Top, Right, Bottom, Container
//   S\Hidden-i:   Side, Panes
// A container is the text "selected-id cx cy id id ..." (tab order), a pane list "id id ...".

#include <string>
#include <vector>

#include "toolkit/DockingPaneBase.h"

class CXTPDockingPaneLayout {
 public:
  struct PaneInfo {
    int id = 0;
    std::string title;
    std::string tabCaption;
    UINT iconId = 0;
    DWORD options = 0;
    CSize docking;
    CSize minTrack;
    CSize maxTrack;
    // Where the pane returns when shown while closed.
    int place = 0;
    XTPDockingPaneDirection side = xtpPaneDockLeft;
    CRect floatRect;
    int attachTo = 0;
  };
  struct ContainerInfo {
    std::vector<int> panes;
    int selected = 0;
    CSize docking;
  };
  struct RowInfo {
    XTPDockingPaneDirection side = xtpPaneDockLeft;
    std::vector<ContainerInfo> containers;
  };
  struct FloatInfo {
    CRect rect;
    ContainerInfo container;
  };
  struct HiddenInfo {
    XTPDockingPaneDirection side = xtpPaneDockLeft;
    std::vector<int> panes;
  };

  explicit CXTPDockingPaneLayout(CXTPDockingPaneManager* pManager = nullptr);
  virtual ~CXTPDockingPaneLayout();

  CXTPDockingPaneManager* GetManager() const { return m_pManager; }
  // Holds at least one pane.
  BOOL IsValid() const { return !m_panes.empty(); }
  void Copy(const CXTPDockingPaneLayout* pLayout);
  void Clear();

  // FALSE (and an empty layout) when the section is missing or does not describe a layout.
  BOOL Load(LPCSTR lpszSection);
  // Replaces whatever the section held.
  void Save(LPCSTR lpszSection) const;

  const PaneInfo* FindPaneInfo(int nID) const;

  std::vector<PaneInfo> m_panes;
  std::vector<RowInfo> m_rows;  // outermost first
  std::vector<FloatInfo> m_floats;
  std::vector<HiddenInfo> m_hidden;

 private:
  CXTPDockingPaneManager* m_pManager;  // not owned
};
