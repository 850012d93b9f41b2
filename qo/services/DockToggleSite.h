#pragma once
// What the status bar's docking toggles need of the main frame's trade panes: the docking pane
// manager that holds them, the trade panes (one per trading service, 6600 + index, kind 1 or 3)
// and the order-report pane (6703, kind 2), and the manager's record of their dock sides, the
// current trade pane and whether the report pane was shown. The trade pane folder implements it.

#include <string>

#include "win/Types.h"

class CXTPDockingPane;
class CXTPDockingPaneManager;

class IDockToggleSite {
 public:
  static constexpr int kReportPaneId = 6703;
  // Pane kinds: 1 trade bar, 2 order report, 3 web trade page; 0 all.
  static constexpr int kKindTradeBar = 1;
  static constexpr int kKindReport = 2;
  static constexpr int kKindWebTrade = 3;

  virtual ~IDockToggleSite() = default;

  virtual CXTPDockingPaneManager* GetManager() const = 0;
  virtual int CountTradePanes(int nKind) const = 0;
  // -1: the current trade pane; null when there is none.
  virtual CXTPDockingPane* FindTradePane(int nId) const = 0;
  // A trade pane of a trading service (not the report pane, not another manager's pane).
  virtual BOOL IsTradePane(const CXTPDockingPane* pPane) const = 0;
  // Whether the pane has, or can make, what it shows: a pane without content is not offered.
  virtual BOOL CanShowPane(const CXTPDockingPane* pPane) const = 0;
  // Makes the pane the current one and its service the trading model's active service.
  virtual void SwitchTradePane(int nId) = 0;
  // The list of trade panes at a screen point; the chosen pane's id, or <= 0.
  virtual int ChooseTradePane(int x, int y, const std::string& status) = 0;
  // Docks the pane at the side (-1: its current side).
  virtual void DockTradePane(CXTPDockingPane* pPane, int nDirection) = 0;
  // FALSE for a docked pane; a floating one is hidden or shown through its frame.
  virtual BOOL ShowFloatingTradePane(CXTPDockingPane* pPane, BOOL bHide, BOOL bShow) = 0;
  virtual BOOL IsDockingPaneShown(const CXTPDockingPane* pPane) const = 0;
  virtual std::string GetTradePaneServiceName(const CXTPDockingPane* pPane) const = 0;
  // The report pane lays itself out again after its dock side changed.
  virtual void RelayoutReportPane() = 0;

  virtual int GetTradePaneSide() const = 0;
  virtual void SetTradePaneSide(int nSide) = 0;
  virtual int GetReportPaneSide() const = 0;
  virtual void SetReportPaneSide(int nSide) = 0;
  virtual BOOL GetReportPaneRemembered() const = 0;
  virtual void SetReportPaneRemembered(BOOL bShown) = 0;
  virtual int GetCurrentTradePaneId() const = 0;
};
