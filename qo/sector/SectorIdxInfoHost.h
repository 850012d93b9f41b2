#pragma once
// What the sector pane gives its two index information windows beyond its CPaneWnd base (its
// settings through GetModeData(9), the symbol publication, the page view). The pane window
// implements it; the windows find it as their parent, and a window without such a parent does
// nothing that needs it.

#include <string>

class CStockKey;

class ISectorIdxInfoHost {
 public:
  // Base-key queries of the windows.
  static constexpr int kBaseSelectedSector = 1;  // the sector selected in the pane's grid
  static constexpr int kBaseActiveMember = 2;    // the member window's active symbol

  // The key of the base (null when there is none).
  virtual CStockKey* GetIdxInfoBaseKey(int nQuery) = 0;
  // While a splitter of the pane is dragged nothing paints.
  virtual bool IsSplitterDragging() const = 0;
  // The member window's active symbol changed: the index information window lists the new
  // symbol's components (CSectorIdxInfo::RestartList).
  virtual void RestartIdxInfo() = 0;
  // The symbol a grid's context menu was opened for (the pane's commands act on it).
  virtual void SetMenuSymbolID(const std::string& id) = 0;
  // The pane's symbol list, as its link text carries it (CPaneWnd::BroadcastSymbolAndList).
  virtual std::string GetIdxInfoListText() const = 0;

 protected:
  ~ISectorIdxInfoHost() = default;
};
