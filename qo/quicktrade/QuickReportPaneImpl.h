#pragma once
// CQuickReportPaneImpl: everything of the quick report pane (CQuickReportPane) but its window:
// the controls and the two grids, the layouts by display mode, the account state, the query
// sources of the current market, the pending requests, the new-row marks and the order actions.
// It is what the query sources (IQuickQueryPane), the account state (IQuickReportAccountsPane)
// and the layouts (IQuickReportLayoutHost) call. UI thread only.

#include <map>
#include <memory>
#include <string>

#include "qo/base/CtrlLayout.h"
#include "qo/dockpane/QuickReportPanel.h"
#include "qo/quicktrade/QuickQuerySources.h"
#include "qo/quicktrade/QuickReportAccounts.h"
#include "qo/quicktrade/QuickReportActions.h"
#include "qo/quicktrade/QuickReportLayout.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/TradeRecordHost.h"
#include "toolkit/Button.h"
#include "win/Controls.h"
#include "win/Menu.h"

class CQuickReportModeData;
class CXTResizeDialog;
struct TRADE_NOTIFY_RECORD;

// The pane's timers and messages.
constexpr UINT_PTR kQuickOrderMarkTimer = 9240;
constexpr UINT_PTR kQuickMatchMarkTimer = 9241;
constexpr UINT kQuickMarkMs = 3000;
constexpr UINT kQuickRelayoutCmd = kQuickReportRelayoutCmd;
constexpr UINT kQuickErrorHitMessage = 1380;
constexpr UINT kQuickSortColumnMessage = 1688;
constexpr UINT kQuickRowCommandNotify = 1376;
constexpr UINT kQuickPrepareItemNotify = 1379;
// The selection menu's commands (also their texts' string ids).
enum : UINT {
  kQuickShowAllOrders = 37285,
  kQuickShowOpenOrders = 58240,
  kQuickCheckBuy = 58230,
  kQuickCheckSell = 58231,
  kQuickCheckAll = 58232,
  kQuickCheckNone = 58233,
  kQuickCheckOpen = 58241,
  // The text of the item that shows every order.
  kQuickShowAllOrdersText = 58242,
};

// The number a row is marked new by: key 0 for the order grid, 1 for the match grid. The
// trading model keeps no sequence numbers of its own: both are the order's time (creation for
// orders, the match time for matches), which grows with every newer row.
int QuickRowNumber(const COrder& order, int nKey);

class CQuickReportPaneImpl : public IQuickQueryPane,
                             public IQuickReportAccountsPane,
                             public IQuickReportLayoutHost,
                             public IQuickReportActionsHost {
 public:
  explicit CQuickReportPaneImpl(CXTResizeDialog* pDialog);
  virtual ~CQuickReportPaneImpl();
  CQuickReportPaneImpl(const CQuickReportPaneImpl&) = delete;
  CQuickReportPaneImpl& operator=(const CQuickReportPaneImpl&) = delete;

  // Settings of the pane's own, in place of the host pane's (a dialog without that host).
  void SetModeData(CQuickReportModeData* pData) { m_pOwnModeData = pData; }
  CQuickReportModeData* GetModeData() const;
  CQuickReportLayout* GetLayout() const;

  // ---- The dialog's messages ----
  BOOL OnInitDialog();
  void OnDestroy();
  void OnSize(UINT nType, int cx, int cy);
  void OnTimer(UINT_PTR nIDEvent);
  // TRUE when the command was the pane's.
  BOOL OnCommand(UINT nID, UINT nCode);
  BOOL OnNotify(int nCtrlId, NMHDR* pHdr, LRESULT* pResult);
  LRESULT OnTradeNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnConnectionNotice(WPARAM wParam, LPARAM lParam);
  // Message 1337 (wParam the request that answered); the answer of a request the slot no longer
  // holds is dropped.
  LRESULT OnAnswer(WPARAM wParam, LPARAM lParam);
  BOOL IsCurrentAnswer(WPARAM wParam, LPARAM lParam) const;
  LRESULT OnRequeryRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnErrorHit(WPARAM wParam, LPARAM lParam);
  LRESULT OnSortColumn(WPARAM wParam, LPARAM lParam);
  LRESULT OnAccountSyncMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnLookChange();

  // ---- What the pane does ----
  // Command 6677.
  void OnQueryCommand();
  // The requery of the mode's family; TRUE when it started.
  BOOL RunRequery(BOOL bAutomatic);
  void ConnectionChange(const std::string& strTSID, BOOL bConnected);
  void ToggleMode();
  void Relayout();
  void PlaceGridsInClient();
  void FitColumns();
  // Marks the rows above the mark as new (the newest one selected and focused); the new mark.
  int MarkNewRows(CQotReportCtrl* pGrid, int nMark, int nKey);
  // Command 742: the selection menu at the button's lower left corner.
  UINT OnSelectMenu();
  void RunMenuCommand(UINT nCommand);
  void OnCheckAllHeader();
  // Notification 1376: a row button's command, or 0.
  int OnRowCommand(NMHDR* pHdr, LRESULT* pResult);
  // Command 740.
  int CancelChecked();

  // ---- The row entries (the pane window's ITradeRecordHost) ----
  BOOL GetRowEntry(CXTPReportRow* pRow, BOOL bMatch, QuickQueryValue* pValue);
  int GetRowIndex(CXTPReportRow* pRow);

  // ---- Reading it ----
  CQotReportCtrl* GetOrderGrid() { return &m_gridOrder; }
  CQotReportCtrl* GetMatchGrid() { return &m_gridMatch; }
  CComboBox* GetAccountBox() { return &m_boxAccount; }
  CQuickReportAccounts& GetAccounts() { return m_accounts; }
  CQuickQuerySource* GetOrderSource() const { return m_pair.orders.get(); }
  CQuickQuerySource* GetMatchSource() const { return m_pair.matches.get(); }
  CQuickQuerySource* SourceOf(int nCtrlId) const;
  CMenu& GetSelectMenu() { return m_menuSelect; }
  int GetOrderMark() const { return m_nOrderMark; }
  int GetMatchMark() const { return m_nMatchMark; }
  BYTE GetCheckAllState() const { return m_bCheckAll; }
  BOOL GetAutomatic() const { return m_bAutomatic; }
  CQuickReportActions& GetActions() { return m_actions; }
  // Another host of the order actions' program side (tests); null for the pane's own.
  void SetActionsHost(IQuickReportActionsHost* pHost);

  // ---- IQuickQueryPane ----
  BOOL GetQueryAccount(NXP_ACCOUNT_RECORD* pAccount) override;
  ITSObject* GetServiceObject(const std::string& strTSID) override;
  BOOL BuildAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo) override;
  BOOL BuildNamedAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                             const std::string& strAccount, int nAccType) override;
  ITSRequest** GetRequestSlot(int nSlot) override;
  BOOL SendRequest(ITSRequest* pRequest, LPARAM lParam) override;
  BOOL CheckAnswer(ITSRequest* pRequest, ITSResult** ppResult) override;
  void PostRequery(int nMarketNumber) override;
  void FillOrderTSID(COrder* pOrder) override;
  void FillOrderMarket(COrder* pOrder) override;
  void FillOrderAccount(COrder* pOrder) override;
  BOOL IsOpenOrdersOnly() override { return m_bOpenOnly; }
  CWnd* GetPaneWnd() override;

  // ---- IQuickReportAccountsPane ----
  BOOL HasAccountBox() override;
  void ClearAccountBox() override;
  BOOL AddAccountText(const std::string& text) override;
  int GetAccountCount() override;
  int GetAccountSel() override;
  void SetAccountSel(int nIndex) override;
  void EnableQueryButton(BOOL bEnable) override;
  void SetNoticeBlinking(BOOL bOn) override;
  void ShowNoticeIcon(BOOL bLit) override;
  BOOL IsMarketEnabled(int nMarket) override;
  void UpdateMarketChecks() override;
  void PostCommand(UINT nCommand) override;
  int GetDisplayMode() override;
  void SetDisplayMode(int nMode) override;
  void ClearGrids() override;
  void MakeSourcePair(int nMarket) override;
  void StopPendingRequests() override;
  void Requery(BOOL bAutomatic) override;
  void SetOpenOrdersOnly(BOOL bOn) override;

  // ---- IQuickReportLayoutHost ----
  CWnd* GetLayoutDialog() override;
  int GetLayoutMarket() override { return m_accounts.GetMarket(); }
  void SetLayoutMarket(int nMarket) override;
  CQotReportCtrl* GetLayoutGrid(BOOL bMatch) override {
    return bMatch ? &m_gridMatch : &m_gridOrder;
  }
  CWnd* GetGridPlaceholder(BOOL bMatch) override { return bMatch ? &m_placeMatch : &m_placeOrder; }
  CCtrlLayout& GetControlRows() override { return m_rows; }
  void ClearGrid(CQotReportCtrl* pGrid) override;
  void AnchorBand() override;
  BOOL IsSimulated() override;

  // ---- IQuickReportActionsHost (the program's side of the order actions) ----
  CWnd* GetActionsDialog() override;
  int GetActionsMode() override { return GetDisplayMode(); }
  CQuickQuerySource* GetActionsOrderSource() override { return GetOrderSource(); }
  void ShowActionsMessage(UINT nStringId) override;
  int SendActionOrders(const std::vector<COrder*>& orders, int nOption, int* pCount,
                       BOOL bConfirm) override;
  INT_PTR RunModifyDialog(COrder* pOrder, BOOL bFutOpt, int nModifyType, int* pModifyType) override;
  void RunDetailDialog(COrder* pOrder) override;
  BOOL SendTradeCommand(const std::string& strText) override;
  int GetTradeSettingWord(int nWord) override;
  BOOL IsSimulatedService() override { return IsSimulated(); }

 private:
  void CreateControls();
  void BuildSelectMenu();
  void UpdateMarketButtons();
  void UpdateNoticeIcon();
  void ReleaseRequests();
  void FullRedraw();
  void RefreshAfterNotice(int nWhich);
  void AfterAnswer(CQotReportCtrl* pGrid, int nWhich);
  void ClearMarks(CQotReportCtrl* pGrid, int nThreshold, int nKey);
  BOOL IsShown() const;
  std::string ActiveServiceId() const;
  int ActiveConnState() const;
  void WidenAccountList();
  BOOL OnItemMetrics(int nCtrlId, NMHDR* pHdr, LRESULT* pResult);

  CXTResizeDialog* m_pDialog;  // not owned
  std::map<int, std::shared_ptr<CQuickReportLayout>> m_layouts;
  CQotReportCtrl m_gridOrder;
  CQotReportCtrl m_gridMatch;
  CStatic m_placeOrder;
  CStatic m_placeMatch;
  CComboBox m_boxAccount;
  CXTButton m_btnQuery;
  CXTButton m_btnSelect;
  CXTButton m_btnCancel;
  CXTButton m_btnMarket[3];
  CXTButton m_btnMode;
  CStatic m_iconNotice;
  CStatic m_caption;
  CStatic m_label;
  CStatic m_band;
  CMenu m_menuSelect;
  std::map<UINT, void (CQuickReportPaneImpl::*)()> m_menuHandlers;
  CQuickReportAccounts m_accounts;
  BOOL m_bNoticeLit = FALSE;
  int m_nOrderMark = 0;
  int m_nMatchMark = 0;
  CCtrlLayout m_rows;
  ITSRequest* m_requests[2] = {nullptr, nullptr};
  CQuickQueryPair m_pair;
  BOOL m_bAutomatic = FALSE;
  BYTE m_bCheckAll = 0;
  BOOL m_bOpenOnly = FALSE;
  CQuickReportModeData* m_pOwnModeData = nullptr;
  CQuickReportActions m_actions;

  void ShowAll();
  void ShowOpen();
  void CheckBuy();
  void CheckSell();
  void CheckAll();
  void CheckNone();
  void CheckOpen();
};
