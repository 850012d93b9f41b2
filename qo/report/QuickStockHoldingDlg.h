#pragma once
// The stock holding page of the quick report pane: an account page with the holdings of one
// stock or Hong Kong account in a grid. A Taiwan stock account picks one of three holding views
// from the view button's menu; a Hong Kong account always gets the Hong Kong view. The column
// button switches between the compact and the detailed columns. The page owns the grid and one
// holding data object (StockHoldingData.h) of the view's kind, replaced whenever the view
// changes. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/base/Messages.h"
#include "qo/report/HoldingPageDlg.h"
#include "qo/report/HoldingRequest.h"
#include "qo/report/MenuDropButton.h"
#include "qo/report/StockHoldingData.h"
#include "toolkit/Button.h"

// The page's template.
constexpr UINT IDD_QUICK_STOCK_HOLDING = 391;

// Market modes of the page: by the first accepted account of a fill.
enum HOLDING_MARKET_MODE : int {
  HOLDING_MARKET_STOCK = 0,
  HOLDING_MARKET_HK = 1,
  HOLDING_MARKET_OTHER = 2,
};

class CQuickStockHoldingDlg : public CHoldingPageDlg {
  DECLARE_DYNAMIC(CQuickStockHoldingDlg)

 public:
  // View mode 0 or 1 (the market mode until the first fill).
  explicit CQuickStockHoldingDlg(int nViewMode = 0, CWnd* pParent = nullptr);
  ~CQuickStockHoldingDlg() override;

  // Keeps the colour flag (1 the quick report pane, 0 the quick-trade detail dialog).
  BOOL Create(CWnd* pParent, int nFlag) override;
  using CHoldingPageDlg::Create;
  // Shows only this account (a copy) and refreshes.
  void SetAccount(const NXP_ACCOUNT_RECORD& account);

  int GetMarketMode() const { return m_nMarketMode; }
  int GetDetailFlag() const { return m_nDetail; }
  int GetColorFlag() const { return m_nColorFlag; }
  CStockHoldingData* GetData() const { return m_pData.get(); }
  CMenuDropButton& GetViewButton() { return m_btnView; }
  CXTButton& GetColumnButton() { return m_btnColumns; }

 protected:
  bool AcceptAccount(const NXP_ACCOUNT_RECORD& account) const override;
  BOOL PreparePage() override;
  std::vector<std::vector<UINT>> GetLayoutRows() const override;
  void OnAccountChanged() override;
  void RunQuery() override;
  // The active trade service.
  std::string GetPageServiceID() override;
  // The accounts of the active service (types 0, 1, 3, 4) with the page's selection rules.
  BOOL FillPageAccounts() override;
  void ForgetPageAccounts() override { m_ownAccounts.clear(); }
  BOOL QueryPageData(int nRefresh) override;
  void HandlePageData() override { m_pData->HandleResult(); }
  void DetachPageData() override {
    if (m_pData) m_pData->SetGrid(nullptr);
  }
  LPARAM GetRequeryCode() const override { return QOT_REQUERY_STOCK_HOLDING; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  // Selects by the market mode and the preferred id, then shows or hides the view button.
  void SelectByMarketMode(int nMode, const std::string& preferred);
  // The broker's maintenance account, when listed, is selected.
  void ApplyMaintenanceAccount();
  // A new data object of the view's kind on the grid; the old one goes.
  void ReplaceData(int nView);
  // The data object follows the selected account's market (view 1 or 4).
  void SwitchDataToAccount(int nRefresh);
  void ApplyColors();
  void FitGrid();
  void OnViewButton();
  LRESULT OnHoldingAccountSync(WPARAM wParam, LPARAM lParam);

  CMenuDropButton m_btnView;
  CXTButton m_btnColumns;
  std::shared_ptr<CStockHoldingData> m_pData;
  std::vector<NXP_ACCOUNT_RECORD> m_ownAccounts;  // the one account of SetAccount
  int m_nColorFlag = 1;
  int m_nMarketMode = HOLDING_MARKET_STOCK;
  int m_nDetail = 0;
};
