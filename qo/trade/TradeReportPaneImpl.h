#pragma once
// CTradeReportPaneImpl: the working object of the trade report pane (CTradeReportPane): its
// controls and two grids, the accounts of the trading service in the combo box, the market the
// grids show (0 stock, 1 futures and options, 2 Hong Kong) with the market tabs, the column sets
// and grid adapters of the installed market, the layout objects by layout index and the check
// menu of the order grid. The pane forwards its messages here. UI thread only.
//
// The grids' content (adapters), the three layouts and the queries plug in through
// CTradeReportGridAdapter (NewGridAdapter), CTradeReportLayout (SetLayout) and StartQuery.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "feed/Messages.h"
#include "qo/base/CtrlLayout.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/trade/TradeReportGridAdapter.h"
#include "qo/trade/TradeReportLayout.h"
#include "qo/trade/TradeReportNoticeRules.h"
#include "toolkit/Button.h"
#include "win/Controls.h"
#include "win/Menu.h"

class CTradeReportModeData;
struct TRADE_NOTIFY_RECORD;

class CTradeReportPaneImpl {
 public:
  // Controls of the pane.
  enum : int {
    kCaption = 650,
    kLabelMatch = 651,
    kNewsIcon = 652,
    kTopRow = 653,
    kCaptionBand = 654,
    kTopArea = 655,
    kSecondRow = 656,
    kOrderGrid = 6947,
    kMatchGrid = 6948,
    kAccountCombo = 1290,
    kQueryButton = 6677,
    kActionButton = 740,
    kLayoutButton = 741,
    kCheckMenuButton = 742,
    kCloseButton = 743,
    kTabStock = 1178,
    kTabFutOpt = 1179,
    kTabHK = 1180,
  };
  // The check menu's commands (also their texts' string ids).
  enum : UINT { kCheckBuy = 58230, kCheckSell = 58231, kCheckAll = 58232, kCheckNone = 58233 };
  enum : UINT_PTR { kBlinkTimer = 9239, kRefreshTimer = 9240, kNoticeTimer = 9241 };
  static constexpr UINT kBlinkPeriod = 1000;
  static constexpr int kReportPaneId = 6703;
  // Message 1335 codes: the close button asks the main frame to hide the pane; the trading model
  // broadcasts the account last traded.
  static constexpr UINT kTradePageMessage = 1335;
  static constexpr WPARAM kHideReportPane = static_cast<WPARAM>(-8);
  static constexpr WPARAM kViewSyncAccount = static_cast<WPARAM>(-16);
  static constexpr UINT kCaptionText = 51040;

  // The record a view-sync (1335, -16) points at.
  struct ViewSyncRecord {
    int nAccType;
    const char* pszAccount;
  };

  CTradeReportPaneImpl(CWnd* pOwner, void* pSettingsProvider);
  virtual ~CTradeReportPaneImpl();
  CTradeReportPaneImpl(const CTradeReportPaneImpl&) = delete;
  CTradeReportPaneImpl& operator=(const CTradeReportPaneImpl&) = delete;

  static BOOL IsStockAccount(const NXP_ACCOUNT_RECORD& account);
  static BOOL IsFutOptAccount(const NXP_ACCOUNT_RECORD& account);
  static BOOL IsHKAccount(const NXP_ACCOUNT_RECORD& account);

  // ---- Settings and layouts ----
  // The trade report settings of the owning main frame (kept, not owned); without them the
  // layout index is 0 and the steps that need them do nothing.
  void SetModeData(CTradeReportModeData* pData) { m_pModeData = pData; }
  CTradeReportModeData* GetModeData() const { return m_pModeData; }
  // The docking position the main frame recorded for the pane (-1 none): 0 left, 1 right, 2
  // top, 3 bottom.
  void SetDockPosition(int nPosition) { m_nDockPosition = nPosition; }
  int GetLayoutIndex() const;
  // The layout object of an index (0-2), replacing the one there.
  void SetLayout(int nIndex, std::shared_ptr<CTradeReportLayout> pLayout);
  CTradeReportLayout* GetLayout() const;

  // ---- The pane's messages ----
  BOOL OnInitDialog();
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint(CDC* pDC);
  void OnMouse(UINT message, UINT nFlags, int x, int y);
  BOOL OnCommand(UINT nID, UINT nCode);
  LRESULT OnViewSync(WPARAM wParam, LPARAM lParam);
  BOOL OnNotify(int nCtrlId, NMHDR* pHdr, LRESULT* pResult);
  LRESULT OnSortColumnMessage(WPARAM wParam, LPARAM lParam);

  // ---- Accounts and markets ----
  // The trading service changed or its connection did: the accounts filled (or cleared), the
  // tabs and the icon updated, the market synced, the controls placed, a query started.
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected);
  void FillAccounts(const std::string& strServiceId, BOOL bConnected);
  BOOL SelectAccount(const std::string& strAccount, int nAccType);
  BOOL ChooseInitialAccount();
  void SelectMainAccount();
  void SyncMarketToAccount();
  void InstallMarketGrids();
  void UpdateMarketTabs();
  void RefreshTabChecks();
  void UpdateNewsIcon();
  void OnAccountChanged();
  void OnMarketTab(int nMarket);

  // ---- Layout ----
  void OnLayoutButton();
  void OnDockingChanged(int nPosition);
  void FitGridColumns();
  void Relayout();

  // ---- The check menu and the check column ----
  // Returns the chosen command (0: none) after running its handler.
  UINT OnCheckMenu();
  void RunCheckCommand(UINT nCommand);
  void SetCheckBySide(BOOL bBuy);
  void SetCheckAllRows(BYTE bState);
  void OnOrderHeaderClick(int nColumn);

  // ---- Queries (their running and results come with the adapters) ----
  void OnQueryButton();
  void CancelRequests();
  BOOL StartQuery(BYTE bFlag);
  void ResetLastTimes();

  // ---- Queries, refresh and trade notices (TradeReportPaneQuery.cpp) ----
  // Message 1379: a requery (from another pane through the stock manager when both are set).
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
  // Message 1337: the answer of the grid's query (0 or 2 the order grid, 1 the match grid).
  LRESULT OnQueryResult(LPARAM lParam);
  // Message 1174 (kind, TRADE_NOTIFY_RECORD).
  LRESULT OnTradeNotice(WPARAM wParam, LPARAM lParam);
  // What a notice of the active service asks of the pane, by its kind and account.
  TradeReportNoticeResult ClassifyTradeNotice(int nKind, const TRADE_NOTIFY_RECORD& notice) const;
  // Message 1134: the trading service's accounts changed (3 with a settings record of type 18,
  // 8 with {service id, state}).
  LRESULT OnAccountListNotice(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR nIDEvent);
  // Command 652: the first account of the news set becomes the selected one.
  void JumpToFlaggedAccount();
  // Notification -61 of a grid: marked rows in their own colours; in the match grid a selected
  // row keeps them too, but in its focused cell, while the grid has the focus (*pResult 1).
  BOOL OnItemMetrics(int nCtrlId, NMHDR* pHdr, LRESULT* pResult);
  void ResetAndQuery();
  // Marks the rows newer than nLast (selects them in a virtual grid) and answers the newest time.
  int MarkNewRows(CQotReportCtrl* pGrid, int nLast);
  // Unmarks the rows not newer than the threshold.
  void ClearRowMarks(CQotReportCtrl* pGrid, int nThreshold);
  BOOL IsRowMarked(const CXTPReportRecord* pRecord) const;
  // After a notice: 0 or 2 the order grid, 1 the match grid.
  void RefreshGrid(int nWhich);
  // Files another account under the news set; whether it was new there.
  BOOL FlagAccountNews(const std::string& strAccount, int nAccType);
  void ClearAccountNews(const std::string& strAccount, int nAccType);
  // Stock 1, futures and options 2, Hong Kong 3, else -1.
  int GetMarketCode() const;
  BYTE GetLastQueryFlag() const { return m_bLastQueryFlag; }
  BOOL IsNewsAlertShown() const { return m_bNewsAlert; }

  // What the grid adapters call back.
  // The selected account: found only while the combo box lists exactly the accounts and its
  // selection is one of them; otherwise an empty record of type -1.
  BOOL GetSelectedAccount(NXP_ACCOUNT_RECORD& account) const;
  BOOL FindAccount(const std::string& strAccount, int nAccType, NXP_ACCOUNT_RECORD& account) const;
  // The request's account block of the selected account, or of a given one. The caller keeps
  // its reference of the object.
  BOOL BuildAccountRequest(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo);
  BOOL BuildAccountRequest(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                           const std::string& strAccount, int nAccType);
  // Runs the request; its answer comes as message 1337 with lParam nCode. The caller keeps its
  // reference.
  BOOL RunRequest(ITSRequest* pRequest, int nCode);
  // The request's result when its code is 0 (a new reference into *ppResult when asked for);
  // otherwise the error is shown and FALSE.
  BOOL CheckRequestResult(ITSRequest* pRequest, ITSResult** ppResult);
  BOOL FillOrderTSID(COrder* pOrder);
  void FillOrderMarket(COrder* pOrder);
  BOOL FillOrderAccount(COrder* pOrder);
  // Posts 1379 to the trading model's stock manager window (the other report panes).
  BOOL PostRequery(WPARAM wParam, LPARAM lParam);
  void ClearGrid(CQotReportCtrl* pGrid);
  // The running request of the order grid (0) and of the match grid (1); the slot holds a
  // reference, which the pane releases when it goes.
  ITSRequest** GetRequestSlot(int nSlot);

  // ---- Order actions (TradeReportPaneActions.cpp) ----
  // Pipeline results.
  enum : int {
    kActionSent = 1,
    kActionNothing = 2,
    kActionNotSent = 3,
    kActionNoFrame = 4,
    kActionNoOrder = 5,
    kActionGoOn = 8,
    kActionNotPrepared = 9,
    kActionRefused = 10,
  };
  // Notification 1376 of the order grid (a row command); TRUE when consumed.
  BOOL OnRowCommand(NMHDR* pHdr, LRESULT* pResult);
  int RunRowAction(XTP_NM_REPORTRECORDITEM* pItem, UINT nCommand);
  // Button 740: cancels the ticked orders.
  int RunCheckedAction();
  int ConfirmAction(const CTradeReportOrderList& list);
  int PrepareAction(UINT nCommand, CTradeReportOrderList& list, int& nFutModifyType);
  int SendAction(UINT nCommand, const CTradeReportOrderList& list, int nFutModifyType, int& nCount);
  // The trading model's send option of a command over the prepared orders.
  int GetSendOption(UINT nCommand, const CTradeReportOrderList& list, int nFutModifyType) const;
  int FinishAction(const CTradeReportOrderList& list, int nCount);
  // Command 6914: the order's detail.
  void OpenOrderDetail(const COrder* pOrder);

  // ---- Layout support (the layouts call these) ----
  CCtrlLayout& GetRowLayout() { return m_rows; }
  const std::map<int, std::pair<BOOL, BOOL>>& GetControlStates() const { return m_states; }
  void ClearControlStates() { m_states.clear(); }
  // Creates a grid (6947 or 6948) with the trading grids' header.
  void CreateGrid(int nId);
  // The market's columns and adapters made again, whatever was installed.
  void ReinstallMarketGrids();
  virtual BOOL IsSimulated() const;

  // ---- Reading it ----
  CWnd* GetOwner() const { return m_pOwner; }
  // The pane a working object made before it serves (before the pane's window is made).
  void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
  CQotReportCtrl* GetOrderGrid() { return &m_gridOrder; }
  CQotReportCtrl* GetMatchGrid() { return &m_gridMatch; }
  CComboBox* GetAccountCombo() { return &m_comboAccount; }
  CWnd* GetControl(int nId);
  const std::vector<NXP_ACCOUNT_RECORD>& GetAccounts() const { return m_accounts; }
  const NXP_ACCOUNT_RECORD& GetCurrentAccount() const { return m_current; }
  int GetMarket() const { return m_nMarket; }
  void SetMarket(int nMarket) { m_nMarket = nMarket; }
  int GetInstalledMarket() const { return m_nInstalledMarket; }
  BYTE GetCheckAllState() const { return m_bCheckAll; }
  // (visible, enabled) of a control as the last layout step stored it; FALSE when none.
  BOOL GetControlState(int nId, BOOL& bVisible, BOOL& bEnabled) const;
  void SetControlState(int nId, BOOL bVisible, BOOL bEnabled) {
    m_states[nId] = {bVisible, bEnabled};
  }
  std::set<std::pair<std::string, int>>& GetNewsSet() { return m_news; }
  CTradeReportGridAdapter* GetOrderAdapter() const { return m_pOrderAdapter.get(); }
  CTradeReportGridAdapter* GetMatchAdapter() const { return m_pMatchAdapter.get(); }
  int m_nLastOrderTime = 0;
  int m_nLastMatchTime = 0;

  // ---- What the grid adapters ask besides (TradeReportPaneAdapterCalls.cpp) ----
  // The service's connection object (a new reference; null when none).
  virtual ITSObject* GetServiceObject(const std::string& strServiceId) const;
  // The adapter of a grid of the pane (null for another grid).
  CTradeReportGridAdapter* GetAdapterOf(const CXTPReportControl* pGrid) const;

 protected:
  // The service's accounts in the connection object's order; FALSE without the object.
  virtual BOOL ReadAccounts(const std::string& strServiceId,
                            std::vector<NXP_ACCOUNT_RECORD>& accounts);
  // A new adapter of the market's order (bMatch FALSE) or match grid; null while the market has
  // none.
  virtual std::shared_ptr<CTradeReportGridAdapter> NewGridAdapter(int nMarket, BOOL bMatch,
                                                                  CQotReportCtrl* pGrid);
  virtual BOOL IsViewSync() const;
  virtual std::string GetLastTradeAccount(int nMarket) const;
  virtual std::string GetMainAccount() const;
  virtual int GetServiceConnState() const;
  // What the queries, notices and order actions ask of the program (tests stand in for them).
  virtual std::string GetActiveServiceId() const;
  // Bit 3 of the login record's item 19: a blinking news icon jumps to the flagged account.
  virtual BOOL IsAutoJump() const;
  virtual int GetReportFlagsOf(int nAccType, int nCode) const;
  virtual int SendOrders(const std::vector<COrder*>& orders, int nOption, int* pCount);
  // A modify dialog over the order (stock or futures by its market, modify type nModifyType);
  // IDOK when the user confirmed; for a futures dialog *pModifyType is what the user left.
  virtual INT_PTR RunModifyDialog(COrder* pOrder, int nModifyType, int* pModifyType);
  virtual void RunDetailDialog(int nKind, COrder* pOrder);
  // Hands the main frame a trade link; FALSE without a main frame.
  virtual BOOL SendTradeLink(const std::string& strLink);

 private:
  void CreateControls();
  void CreateGridsIfNeeded();
  void RemoveFromNews(const NXP_ACCOUNT_RECORD& account);
  void StopBlink();
  void FullRedraw();
  void PlaceWithoutLayout(int cx, int cy);
  void AfterAccountSelected();
  // Query and layout buttons.
  void EnableQueryButtons(BOOL bEnable);
  void ShowNewsIcon(BOOL bAlert);
  void AfterQueryFill(CQotReportCtrl* pGrid, BOOL bOrders, BOOL bScrollTop);
  void CollectPlainChecked(CTradeReportOrderList& list, int nCheckColumn);
  void ReleaseRequests();

  CWnd* m_pOwner;
  void* m_pSettingsProvider;
  std::map<int, std::shared_ptr<CTradeReportLayout>> m_layouts;
  CQotReportCtrl m_gridOrder;
  CQotReportCtrl m_gridMatch;
  CComboBox m_comboAccount;
  CXTButton m_btnQuery;
  CXTButton m_btnCheckMenu;
  CMenu m_menuCheck;
  std::map<UINT, void (CTradeReportPaneImpl::*)()> m_checkHandlers;
  CXTButton m_btnAction;
  CXTButton m_btnLayout;
  CXTButton m_btnTabs[3];
  CButton m_btnClose;
  CStatic m_iconNews;
  CStatic m_caption;
  std::vector<NXP_ACCOUNT_RECORD> m_accounts;
  NXP_ACCOUNT_RECORD m_current;
  std::set<std::pair<std::string, int>> m_news;
  int m_nInstalledMarket = 0;
  int m_nMarket = 0;
  std::map<int, std::pair<BOOL, BOOL>> m_states;
  std::shared_ptr<CTradeReportGridAdapter> m_pOrderAdapter;
  std::shared_ptr<CTradeReportGridAdapter> m_pMatchAdapter;
  BOOL m_bAdaptersMade = FALSE;
  BYTE m_bLastQueryFlag = 0;
  BYTE m_bCheckAll = 0;
  CTradeReportModeData* m_pModeData = nullptr;
  int m_nDockPosition = -1;
  BOOL m_bInitialised = FALSE;
  // Queries, notices and layouts.
  CCtrlLayout m_rows;
  ITSRequest* m_requests[2] = {nullptr, nullptr};
  std::set<const CXTPReportRecord*> m_marked[2];  // marked records of the plain grids
  CStatic m_labelMatch;
  CStatic m_placeTopRow;
  CStatic m_placeBand;
  CStatic m_placeTopArea;
  CStatic m_placeSecondRow;
  BOOL m_bNewsAlert = FALSE;  // the news icon shows its alert image

  void TickBuy() { SetCheckBySide(TRUE); }
  void TickSell() { SetCheckBySide(FALSE); }
  void TickAll() { SetCheckAllRows(1); }
  void TickNone() { SetCheckAllRows(0); }
};
