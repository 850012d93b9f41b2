#pragma once
// The futures and options open-interest page of the quick report pane (and of the quick-trade
// detail dialog, for one given account): a position view chosen from a drop-down menu, the
// query, one grid row per position group with its live profit or loss, and a click on a
// position's quantity that opens its closing order in the trade pane. The positions, quotes
// and profit live in the data object (FutOptOIData.h).

#include <memory>

#include "qo/report/AccountPageDlg.h"
#include "qo/report/FutOptOIData.h"
#include "qo/report/MenuDropButton.h"

class CQotReportCtrl;

// Controls of the page.
constexpr UINT IDC_OI_VIEW_BUTTON = 741;
constexpr UINT IDC_OI_PROFIT_BUTTON = 745;
constexpr UINT IDC_OI_GRID = 6947;
constexpr UINT IDD_QUICK_FUTOPT_OI = 393;

// Texts of the position views.
constexpr UINT IDS_OI_VIEW_ALL = 37293;
constexpr UINT IDS_OI_VIEW_FUTURES = 37290;
constexpr UINT IDS_OI_VIEW_FUT_SPREAD = 37370;
constexpr UINT IDS_OI_VIEW_OPTIONS = 37291;
constexpr UINT IDS_OI_VIEW_OPT_SPREAD = 37292;
constexpr UINT IDS_OI_VIEW_ALL_DETAIL = 59599;

class CQuickFutOptOIDlg : public CAccountPageDlg {
  DECLARE_DYNAMIC(CQuickFutOptOIDlg)

 public:
  // The flags of the view menu's tracking: return the command, no notification, right button.
  static constexpr UINT kViewMenuFlags = 0x182;

  explicit CQuickFutOptOIDlg(CWnd* pParent = nullptr);
  ~CQuickFutOptOIDlg() override;

  // nFlag 1: the grid takes its background from the frame's colour scheme.
  BOOL Create(CWnd* pParent, int nFlag) override;
  using CAccountPageDlg::Create;
  void OnTradeServiceChanged() override;
  // The page shows this one account and refreshes.
  void SetAccount(const NXP_ACCOUNT_RECORD& account);

  // An automatic query: only while the page shows with an account.
  void Refresh();
  // Cancels the pending request, empties the grid and lets the data object send.
  BOOL Send();
  // Frees the rows' orders and removes the rows.
  void RemoveAllRows();
  // Takes the view (a trade type of the menu) and queries it.
  void ChooseView(UINT nView);

  CQotReportCtrl* GetGrid() const { return m_pGrid.get(); }
  CFutOptOIReportData* GetData() const { return m_pData; }
  CMenuDropButton& GetViewButton() { return m_btnView; }
  int GetProfitColumnFlag() const { return m_nProfitColumn; }
  int GetColorFlag() const { return m_nColorFlag; }

 protected:
  bool AcceptAccount(const NXP_ACCOUNT_RECORD& account) const override;
  BOOL PreparePage() override;
  std::vector<std::vector<UINT>> GetLayoutRows() const override;
  CWnd* GetResultWnd() override;
  void OnAccountChanged() override;
  void RunQuery() override;
  void OnRequestDone() override;
  LRESULT OnRefreshPage(WPARAM wParam, LPARAM lParam) override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void BuildViewMenu();
  void OnViewButton();
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
  void ApplyColors();

  CMenuDropButton m_btnView;
  CXTButton m_btnProfit;
  std::unique_ptr<CQotReportCtrl> m_pGrid;
  std::shared_ptr<CFutOptOIReportData> m_spData;
  CFutOptOIReportData* m_pData;  // m_spData's
  int m_nColorFlag = 0;
  int m_nProfitColumn = 1;
};
