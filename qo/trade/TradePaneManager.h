#pragma once
// The docking panes of the trading services in a main frame: the order bar, the report bars and
// one pane per trading service. The panes come with the trade panes; until then the manager is
// installed on its frame and holds none.

#include "toolkit/DockingPaneManager.h"

class CTradePaneManager : public CXTPDockingPaneManager {
 public:
  CTradePaneManager() = default;
};
