#pragma once
// The docking panes of the trading services in a main frame: the order bar, the report bars and
// one pane per trading service, and the trade layout document that describes the trade page's
// groups and the group-view toolbar. The panes come with the trade panes; until then the manager
// is installed on its frame, holds none, and its pane operations answer that nothing was done
// (each logs "not available" once).

#include <map>
#include <memory>
#include <set>
#include <string>

#include "toolkit/DockingPaneManager.h"
#include "win/Types.h"

class CTradeLayout;
class CUserRegConfig;
class CXTPCommandBar;
class CXTPPropExchangeXMLNode;
class CMenu;
class COrder;
class CTradeReportModeData;
class CTradeReportPane;

class CTradePaneManager : public CXTPDockingPaneManager {
 public:
  CTradePaneManager();
  ~CTradePaneManager() override;

  // ---- The trade layouts of the services (TradePaneManager.cpp) ----
  // Takes the trade layout document (root "GroupDocs", below any wrapping element); FALSE when
  // the text holds none (the old layout stays). It stands for every service's layout.
  BOOL LoadLayout(const std::string& xml);
  // The active layout's root: the layout taken with LoadLayout, else the active service's (the
  // first configured service's while none is active); null without one. The manager owns it.
  CXTPPropExchangeXMLNode* GetLayoutRoot() const;
  // The active service's layout (as GetLayoutRoot, without a text taken by LoadLayout).
  CTradeLayout* GetActiveTradeLayout() const;
  // The service's layout; null until it is loaded.
  CTradeLayout* GetServiceLayout(const std::string& tsid) const;
  // Replaces the service's layout (the old one is freed).
  void SetServiceLayout(std::unique_ptr<CTradeLayout> pLayout, const std::string& tsid);
  // Loads the service's layout for the trading model's trade kinds unless the one held was
  // loaded for them; hands its support-trade flags to the trading object library. FALSE (the
  // old layout kept) when the service gives none.
  BOOL EnsureServiceLayout(const std::string& tsid);
  // The broker's home group (508) into the service's layout; TRUE when there is none.
  BOOL MergeHomeLayout(const std::string& tsid);
  // The first service of the proxy's list with a layout loaded (EnsureServiceLayout and
  // MergeHomeLayout); empty when none loads.
  std::string LoadFirstServiceLayout();
  // The main frame's registry configuration, where the saved orders of the layouts live (not
  // owned; null: the program folder's file).
  void SetOrdersConfig(CUserRegConfig* pConfig) { m_pOrdersConfig = pConfig; }
  CUserRegConfig* GetOrdersConfig() const { return m_pOrdersConfig; }
  // Makes the layout object of a service (tests make their own kind).
  virtual std::unique_ptr<CTradeLayout> NewTradeLayout() const;

  // ---- Services ----
  // The trading service whose pane is active: the trading model's active service.
  std::string GetActiveServiceId() const;
  // A service with a trade login in the trading model.
  BOOL IsKnownService(const std::string& tsid) const;
  // Shows the pane of a service (state 0) or switches it to state 2.
  void ShowServicePane(const std::string& tsid, int nState);

  // ---- Commands and notices of the panes ----
  // Runs a pane command (7125 an order to the order bar, 7126 prices to the order, 6725-6730
  // the price and side commands) with its data; FALSE when nothing ran.
  BOOL RunCommand(UINT nID, void* pData);
  // A trade notice (1335) the frame does not handle itself; its answer.
  LRESULT HandleTradeNotice(WPARAM wParam, LPARAM lParam);
  // Puts the trade menus of the services into the menu bar before the control at nBefore; the
  // number of controls inserted.
  int InsertTradeMenus(CXTPCommandBar* pMenuBar, int nBefore);
  // Fills the trade menu (control 6799) or the popup of the trade menu controls 6911-6913;
  // FALSE when it has no items.
  BOOL FillTradeMenu(CMenu& menu);
  // A trade-menu item without a tag: TRUE when the manager ran it; otherwise *pTag gets the tag
  // it computes (0: none).
  BOOL RunTradeMenuItem(UINT nID, const std::string& parameter, DWORD_PTR* pTag);
  // The pane command of a quote field (6727, 6728 ...; 0 when none) and whether the field is a
  // price the order panes take.
  UINT GetFieldCommand(int nField) const;
  // The order panes and a symbol: whether a pane trades it, an order item of the symbol's field
  // (null when none), the symbol's price set into the panes (FALSE when none took it).
  BOOL IsKnownSymbol(const std::string& symbolId) const;
  void* MakeOrderItem(int nSymbolType, int nSubType, const std::string& symbolId, int nField);
  BOOL SetSymbolPrice(int nSymbolType, int nSubType, const std::string& symbolId, double price);
  BOOL IsPriceField(int nField) const { return GetFieldCommand(nField) != 0; }

  // ---- The report pane (6703) ----
  static constexpr int kReportPaneId = 6703;
  // Makes the report pane at the bottom of the frame, hidden, with its report dialog (the
  // frame's trade report settings given to it), then tells the dialog the active service and
  // whether it is connected. FALSE when the pane or the dialog could not be made.
  BOOL CreateReportPane(CWnd* pFrame, CTradeReportModeData* pSettings);
  CTradeReportPane* GetReportPane() const { return m_pReportPane.get(); }
  // The report dialog's close button (1335 with -8 and the pane id) hides the pane; FALSE for
  // any other notice.
  BOOL HandleReportPaneNotice(WPARAM wParam, LPARAM lParam);

 private:
  void NotAvailable(const char* what) const;

  std::unique_ptr<CXTPPropExchangeXMLNode> m_pLayout;
  std::map<std::string, std::unique_ptr<CTradeLayout>> m_layouts;
  std::string m_strFirstService;
  CUserRegConfig* m_pOrdersConfig = nullptr;  // not owned
  mutable std::set<std::string> m_loggedMissing;
  std::shared_ptr<CTradeReportPane> m_pReportPane;
};
