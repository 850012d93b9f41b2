/*
 * Adapts the trade pane manager to the interface that the docking toggles call, so the toggles
 * need no knowledge of the manager's own class. The manager is only declared ahead here, because
 * the class merely binds a reference to it; the calls through that reference are in the source
 * file.
 */
#pragma once
// The trade pane manager as the status bar's docking toggles see it.

#include "qo/services/DockToggleSite.h"

class CTradePaneManager;

class CTradePaneToggleSite : public IDockToggleSite {
 public:
  // The reference cannot be rebound, so a site serves one manager for its whole life and must not
  // be used after that manager is gone.
  explicit CTradePaneToggleSite(CTradePaneManager& manager) : m_manager(manager) {}

  CXTPDockingPaneManager* GetManager() const override;
  int CountTradePanes(int nKind) const override;
  CXTPDockingPane* FindTradePane(int nId) const override;
  BOOL IsTradePane(const CXTPDockingPane* pPane) const override;
  BOOL CanShowPane(const CXTPDockingPane* pPane) const override;
  void SwitchTradePane(int nId) override;
  int ChooseTradePane(int x, int y, const std::string& status) override;
  void DockTradePane(CXTPDockingPane* pPane, int nDirection) override;
  BOOL ShowFloatingTradePane(CXTPDockingPane* pPane, BOOL bHide, BOOL bShow) override;
  BOOL IsDockingPaneShown(const CXTPDockingPane* pPane) const override;
  std::string GetTradePaneServiceName(const CXTPDockingPane* pPane) const override;
  void RelayoutReportPane() override;
  int GetTradePaneSide() const override;
  void SetTradePaneSide(int nSide) override;
  int GetReportPaneSide() const override;
  void SetReportPaneSide(int nSide) override;
  BOOL GetReportPaneRemembered() const override;
  void SetReportPaneRemembered(BOOL bShown) override;
  int GetCurrentTradePaneId() const override;

 private:
  CTradePaneManager& m_manager;  // owns this site
};
