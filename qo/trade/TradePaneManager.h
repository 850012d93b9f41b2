#pragma once
// CTradePaneManager: the docking panes of the trading services in a main frame. One trade pane
// per trading service of the trading manager (6600 + index: the trading model's trade bar, or
// the broker's web trade page) and the report pane 6703 with the order and match reports. It
// keeps which service is active, each service's trade layout (the trade page's groups and the
// group-view toolbar), follows the services' connection states (the layout's saved orders are
// restored when trading starts and saved when it stops), keeps the panes at the top or the
// bottom, and stores their visibility and side in the frame's registry settings. Orders reach
// the active trade pane through it, and the trade menus are built and dispatched here.
//
// Sources: TradePaneManager.cpp (layouts), TradePaneManagerPanes.cpp (panes, activation,
// connection states, docking), TradePaneManagerOrders.cpp (orders and symbols),
// TradePaneManagerMenus.cpp (menus).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "toolkit/DockingPaneManager.h"
#include "win/Types.h"

class CTradeLayout;
class CTradePane;
class CUserRegConfig;
class CXTPControls;
class CXTPPropExchangeXMLNode;
class CMenu;
class COrder;
class CTradeReportModeData;
class CTradeReportPane;
class ITradePaneHost;
class IDockToggleSite;
class CTradePaneToggleSite;
struct VIEW_ORDER_LIST;

class CTradePaneManager : public CXTPDockingPaneManager {
 public:
  static constexpr int kFirstTradePaneId = 6600;
  static constexpr int kLastTradePaneId = 6619;
  static constexpr int kReportPaneId = 6703;
  static constexpr UINT kPaneTitleId = 37009;
  static constexpr int kFirstMenuId = 6705;
  static constexpr double kMarketPrice = 999999999.0;

  CTradePaneManager();
  ~CTradePaneManager() override;

  // ---- Panes (TradePaneManagerPanes.cpp) ----
  // Reads the panes' registry values, installs the panes on the frame, makes one hidden trade
  // pane per trading service and the hidden report pane, and docks those to be shown. FALSE
  // without the trading model or when the frame takes no panes.
  BOOL Init(CWnd* pMainFrame);
  // Writes the registry values and destroys the panes.
  void Term();
  // The main frame the manager asks for its trade view and group toolbar (not owned).
  void SetHost(ITradePaneHost* pHost) { m_pHost = pHost; }
  ITradePaneHost* GetHost() const { return m_pHost; }

  // -1: the active pane.
  CTradePane* FindTradePane(int nId) const;
  // Empty: the active pane; letter case ignored.
  CTradePane* FindServicePane(const std::string& tsid) const;
  CTradePane* FindPaneOfBar(const void* pTradeBar) const;
  // Panes of the kind (0: all).
  int CountPanes(int nKind) const;
  int GetActivePaneId() const { return m_nActivePaneId; }
  std::string GetActiveServiceId() const;
  // A service with a trade login in the trading model.
  BOOL IsKnownService(const std::string& tsid) const;

  // Makes the pane the active one: its service's layout loaded when it has none, the trade
  // view switched to the layout's first group, the trading model's active service.
  void ActivateServicePane(int nId);
  // A connection change of the service: 2 connected, 0 disconnected; 1 changes nothing. FALSE
  // for an empty id or a service without a pane.
  BOOL OnTradeConnState(const std::string& tsid, int nState, int nExtra);
  // The codes of message 1335 the main frame hands on; TRUE when handled.
  BOOL OnTradeMessage(int nCode, LPARAM lParam);

  void DockReportWithTrade(BOOL bTabbed);
  void DockPaneCommand(int nDirection, BOOL bReport);
  // nDirection -1: the pane's current side.
  void DockPaneSmart(CXTPDockingPane* pPane, int nDirection);
  // The report pane docks next to the document area when its side is left or right or the
  // trade pane stands at the top; a trade pane when the report pane stands at the bottom.
  static BOOL DocksNextToClient(int nKind, int nDirection, int nTradeSide, int nReportSide);
  int GetTradePaneSide() const { return m_nTradePaneSide; }
  int GetReportPaneSide() const { return m_nReportPaneSide; }
  int GetReportTradeMode() const { return m_nReportTradeMode; }
  // The status bar's docking toggles set the sides and the remembered report pane.
  void SetTradePaneSide(int nSide) { m_nTradePaneSide = nSide; }
  void SetReportPaneSide(int nSide) { m_nReportPaneSide = nSide; }
  BOOL GetReportPaneRemembered() const { return m_bShowReportPane; }
  void SetReportPaneRemembered(BOOL bShown) { m_bShowReportPane = bShown; }
  // The manager as the status bar's docking toggles see it.
  IDockToggleSite* GetToggleSite();

  // Makes the report dialog of pane 6703 (the frame's trade report settings given to it) and
  // tells it the active service and whether it is connected.
  BOOL CreateReportPane(CWnd* pFrame, CTradeReportModeData* pSettings);
  CTradeReportPane* GetReportPane() const;

  // ---- The trade layouts of the services (TradePaneManager.cpp) ----
  // Takes a trade layout document (root "GroupDocs", below any wrapping element) that stands
  // for every service's; FALSE when the text holds none (the old one stays).
  BOOL LoadLayout(const std::string& xml);
  // The layout taken with LoadLayout, else the active service's (the first configured
  // service's while none is active); null without one.
  CXTPPropExchangeXMLNode* GetLayoutRoot() const;
  CTradeLayout* GetActiveTradeLayout() const;
  CTradeLayout* GetServiceLayout(const std::string& tsid) const;
  void SetServiceLayout(std::unique_ptr<CTradeLayout> pLayout, const std::string& tsid);
  BOOL EnsureServiceLayout(const std::string& tsid);
  BOOL MergeHomeLayout(const std::string& tsid);
  // Puts the home group (one "GroupDoc" element) into the layout whole as group 508 and,
  // unless its "DefaultHome" is 0, makes it the layout's first group; FALSE for a text that
  // is no "GroupDoc" (the layout stays).
  static BOOL MergeHomeGroup(CXTPPropExchangeXMLNode* pLayout, const std::string& home);
  std::string LoadFirstServiceLayout();
  // The frame's registry configuration: the panes' values and the layouts' saved orders (not
  // owned; null: the program folder's orders file, no pane values).
  void SetOrdersConfig(CUserRegConfig* pConfig) { m_pOrdersConfig = pConfig; }
  CUserRegConfig* GetOrdersConfig() const { return m_pOrdersConfig; }
  virtual std::unique_ptr<CTradeLayout> NewTradeLayout() const;

  // ---- Orders and symbols (TradePaneManagerOrders.cpp) ----
  static BOOL IsTradeField(int nField);
  static UINT TradeCommandOfField(int nField);
  static int SideOfCommand(UINT nCommand);
  static int TradeTypeOfCommand(UINT nCommand, int nMarketType);
  BOOL IsSupportedSymbolMarket(const std::string& symbolId) const;
  BOOL RememberSymbol(int nType, int nSubKind, const std::string& symbolId, double price);
  BOOL CanTradeSymbol(int nType, int nSubKind, const std::string& symbolId, int nField);
  void AppendSymbolTradeItems(int nType, int nSubKind, const std::string& symbolId, CMenu* pMenu);
  BOOL BuildOrderFromSymbol(UINT nCommand, COrder& order, BOOL bApplyTradeSetting, int nOddLot);
  BOOL FillOrderVolume(UINT nCommand, COrder& order);
  BOOL OpenTradePaneWithOrder(UINT nCommand, const COrder* pOrder, BOOL bApplyTradeSetting,
                              int nOddLot);
  // The trading model's send result (0: nothing sent).
  int SendOrders(VIEW_ORDER_LIST* pOrders);
  const std::string& GetRememberedSymbol() const { return m_strSymbol; }
  const std::string& GetRememberedSymbol2() const { return m_strSymbol2; }
  double GetRememberedPrice() const { return m_dPrice; }

  // ---- Menus (TradePaneManagerMenus.cpp) ----
  BOOL BuildClassicMenus(CMenu* pMenu);
  BOOL BuildTradeMenu(CMenu* pMenu);
  // The active pane's command-bar trade menus before nBefore; the number of controls added.
  int InsertTradeMenus(CXTPControls* pControls, int nBefore);
  // The chosen pane id; 0 for none, -1 when no popup could be made.
  int ShowPaneListPopup(int x, int y, const std::string& status);
  BOOL GetMenuTarget(UINT nId, DWORD* pTarget) const;
  BOOL GetActionParam(int nViewId, std::string* pText) const;
  BOOL PostMenuCommand(UINT nId, const std::string& parameter);
  BOOL RunMenuHandler(UINT nId, const std::string& parameter);
  // The menu document of the service for the flags (CLayoutBuilder::GetMenuXML).
  virtual std::string GetMenuText(int nFlags, const std::string& tsid) const;

 protected:
  CXTPDockingPaneBase* OnCreatePane(XTPDockingPaneType type,
                                    CXTPDockingPaneLayout* pLayout) override;
  // The trading model's trade-bar type (0 trade bar, 1 web trade page).
  virtual int GetTradeBarType() const;
  // The symbol's trading id from the quote engine; empty when it has none.
  virtual std::string GetTradeId(const std::string& symbolId) const;
  // Where the trade setting sends an order started from a quote: 0 the trade pane, 1 the frame
  // manager's order window, 2 the main frame's order pane (message 1335 -22).
  virtual int GetOrderEntryMode() const;
  // Whether the symbol has an odd-lot session.
  virtual BOOL HasOddLotSession(const std::string& symbolId) const;

 private:
  void ReadPaneSettings();
  void WritePaneSettings();
  CTradePane* MakePane(int nId, int nDirection, CSize size, int nKind, const std::string& tsid);
  void SaveOrRestoreOrders(BOOL bRestore);
  void ShowActivePane();
  CWnd* GetFrameWnd() const;

  ITradePaneHost* m_pHost = nullptr;  // not owned
  CWnd* m_pMainFrame = nullptr;       // not owned
  int m_nTradePaneSide = xtpPaneDockBottom;
  int m_nReportPaneSide = xtpPaneDockBottom;
  int m_nReportTradeMode = 0;
  int m_nActivePaneId = kFirstTradePaneId;
  // The order bar docks at start unless the user left it hidden: a first start shows it.
  BOOL m_bShowTradePane = TRUE;
  BOOL m_bShowReportPane = FALSE;
  // The symbol remembered for the next order.
  std::string m_strSymbol, m_strSymbol2;
  int m_nSymbolType = 0, m_nSymbolSubKind = 0;
  double m_dPrice = 0;

  std::unique_ptr<CXTPPropExchangeXMLNode> m_pLayout;
  // Each service's layout, also of a service whose pane is not made yet.
  std::map<std::string, std::unique_ptr<CTradeLayout>> m_layouts;
  std::string m_strFirstService;
  CUserRegConfig* m_pOrdersConfig = nullptr;  // not owned
  std::shared_ptr<CTradeReportPane> m_pReportPane;
  std::unique_ptr<CTradePaneToggleSite> m_pToggleSite;
};
