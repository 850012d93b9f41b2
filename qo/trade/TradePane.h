#pragma once
// CTradePane: the docking pane of one trading service in a main frame (ids 6600 on), or the
// report pane 6703. A trade pane shows the trading model's trade bar (kind 1) or the broker's
// web trade page (kind 3); its content is made when it is first shown. It also keeps what the
// trade menus built for it last: the targets of the items (group id in the low 16 bits, tab in
// the high 16 bits), the items that run an action or a handler, and the actions' parameters.

#include <map>
#include <memory>
#include <string>

#include "qo/trade/TradePaneActionItem.h"
#include "toolkit/DockingPane.h"
#include "toolkit/DockingPaneMiniWnd.h"
#include "toolkit/DockingPaneTabbedContainer.h"
#include "win/Types.h"

class COrder;
class CTradeBar;
class CTradeBarCtxInterface;
class CTradeReportPane;
class CWebTradeWnd;
class CXTPControls;
class CTradePaneManager;

class CTradePane : public CXTPDockingPane {
  DECLARE_DYNCREATE(CTradePane)

 public:
  enum Kind { kTradeBar = 1, kReportPane = 2, kWebTrade = 3 };
  static constexpr int kWebTradeWndId = 11051;
  static constexpr UINT kReportDialogTemplate = 337;

  CTradePane();
  ~CTradePane() override;

  // The pane's window: the trade bar (kind 1) or the web trade window (kind 3), attached to
  // the pane. FALSE when it could not be made.
  BOOL CreateContent(CWnd* pMainFrame);
  BOOL HasContent() const { return GetChild() != nullptr; }
  // Whether the pane has or can make a window (the trade bar or the web trade window).
  BOOL CanHaveContent() const {
    return HasContent() || m_nKind == kWebTrade || m_nKind == kTradeBar;
  }
  // The report dialog (template 337) as a child of pParent, attached to the pane.
  BOOL CreateReportDialog(CWnd* pParent);
  CTradeReportPane* GetReportDialog() const { return m_pReportDialog.get(); }
  void SetReportDialog(std::shared_ptr<CTradeReportPane> pDialog);
  CWebTradeWnd* GetWebTradeWnd() const { return m_pWebTrade.get(); }
  // The order bar of a kind-1 pane; null before its content is made.
  CTradeBar* GetTradeBar() const { return m_pTradeBar.get(); }

  // The trade bar's dialog of the manager kind (kind 1 panes).
  void ChangeBarDialog(int nManagerKind);
  // Floating: the frame is visible; auto-hidden: its panel shows it; else neither hidden nor
  // closed.
  BOOL IsPaneVisible() const;
  // Floating panes only: hide, show (bForce) or, with neither, toggle; FALSE for a docked one.
  BOOL ShowFloatingFrame(BOOL bHide, BOOL bForce);
  // The service's configuration page in the desktop's browser, when the service names one.
  void OpenConfigPage();

  // ---- Orders (TradePaneOrders.cpp) ----
  void SelectMaintenanceAccountTrade();
  // The trade bar's active trade dialog switched to the order's trade; null when the active
  // service has no account of the order's market (or there is no trade bar).
  CTradeBarCtxInterface* SelectTradeDialogForOrder(const COrder& order);
  BOOL ShowOrderInBar(COrder& order);
  BOOL ShowOrderInWeb(const COrder& order);
  // "<letter>:<service>:<text>" to the program the trading model names, else to the main
  // frame's command interpreter.
  void SendTradeNotice(const std::string& letter, const std::string& text);
  // The trade of the active trade dialog (or of the bar) as notice "F".
  void NotifyTradeType();

  // ---- Menus (TradePaneManagerMenus.cpp) ----
  // The "TradeMenu2007" document of the pane's service as controls from nStart; FALSE when
  // the service gives none.
  BOOL BuildCommandBarMenu(CXTPControls* pControls, int nStart);
  std::map<UINT, DWORD>& GetMenuTargets() { return m_menuTargets; }
  std::map<UINT, std::unique_ptr<CTradeMenuActionItem>>& GetActionItems() { return m_actionItems; }
  std::map<int, std::string>& GetActionParams() { return m_actionParams; }

  const std::string& GetServiceId() const { return m_strServiceId; }
  void SetServiceId(const std::string& tsid) { m_strServiceId = tsid; }
  // Every trade pane has the same title: the current one is known by its service (none for the
  // report pane, so its callers fall back to the active service).
  std::string GetKeptText() const override { return m_strServiceId; }
  int GetKind() const { return m_nKind; }
  void SetKind(int nKind) { m_nKind = nKind; }
  // The main frame whose manager holds the pane (the trade bar's owner).
  CWnd* GetOwnerFrame() const;
  // The service whose orders the pane takes: the manager's active one.
  std::string GetActiveServiceId() const;

 private:
  std::unique_ptr<CTradeBar> m_pTradeBar;
  std::shared_ptr<CTradeReportPane> m_pReportDialog;
  std::unique_ptr<CWebTradeWnd> m_pWebTrade;
  std::map<UINT, DWORD> m_menuTargets;
  std::map<UINT, std::unique_ptr<CTradeMenuActionItem>> m_actionItems;
  std::map<int, std::string> m_actionParams;
  std::string m_strText;
  std::string m_strServiceId;
  int m_nKind = kTradeBar;
};

// The tabbed container of the trade panes: button 6620 opens the selected pane's configuration
// page, the close button hides the pane; 9900 never shows, 6620 not inside a floating frame.
class CTradePaneTabbedContainer : public CXTPDockingPaneTabbedContainer {
  DECLARE_DYNCREATE(CTradePaneTabbedContainer)

 public:
  static constexpr UINT kConfigButton = 6620;
  CTradePaneTabbedContainer();
  BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) override;
  void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) override;
};

// The floating frame of the trade panes: 6620 as in the container, the close button toggles the
// frame; a right click on the caption lists the manager's panes and shows the one chosen.
class CTradePaneMiniWnd : public CXTPDockingPaneMiniWnd {
  DECLARE_DYNCREATE(CTradePaneMiniWnd)

 public:
  CTradePaneMiniWnd();
  BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) override;
  void OnCaptionButtonClick(CXTPDockingPaneCaptionButton* pButton) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
