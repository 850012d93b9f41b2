#pragma once
// The edition's page of the day's stock orders in the trading area (委託查詢, the stock group's
// order and query view): for the account chosen in the title, or for every account of the view
// when the empty first entry is chosen, it asks the broker for all stock orders of the trading
// date (NXPRequest_QueryAll) and lists them in the query view's grid, one row per order. It is
// the view the trade page brings up after an order (the group's "QueryView"), with the order's
// account chosen and queried.

#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/MenuDropButton.h"
#include "qo/report/ViewQuery.h"

class CViewRuvoStockQueryOrder : public CViewQuery {
  DECLARE_DYNCREATE(CViewRuvoStockQueryOrder)

 public:
  static constexpr UINT kTemplate = 877;

  CViewRuvoStockQueryOrder();
  ~CViewRuvoStockQueryOrder() override;

  // The empty first entry queries every account of the combo.
  BOOL AllowNoAccount() override { return TRUE; }
  // Stock accounts: types 0, 1 and 4.
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL QueryStock() override { return StartQuery(); }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  void SetQueryUiState(BOOL bEnable) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  // The query form's step, then the columns of the view's rows (CStockQueryRec's cells).
  void OnInitialUpdate() override;
  // The view's columns keep their captions whatever the filter.
  int SetPriceColumns(int) override { return 1; }

  // The rows of the last answer (0 before one).
  int GetRowCount() const;
  // The rows from the kept answer by the trade-kind (671) and order-state (672) filters.
  BOOL FillRows();
  int GetKeptCount() const { return static_cast<int>(m_answer.size()); }

  // The selection menu's operations (button 750).
  void CheckAllRows() override;
  void UncheckAllRows() override;
  void CheckBuyRows() override;
  void CheckSellRows() override;
  CMenuDropButton* GetSelectButton() { return &m_btnSelect; }

  // A row's buttons: 6901 cancels; 6902 reduces the quantity and 6903 changes the price through
  // the stock modify dialog (its type 1 and 0), sent as a modification (2) and a change (12,
  // 13 on a simulated service); a dialog left without OK sends nothing.
  LRESULT OnRowCommand(CXTPReportRecord* pRecord, int nCommand) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void FillFilterCombos();
  int SelectedItemData(CComboBox& combo) const;
  // The selection menu's four items and their operations.
  void SetupSelectMenu();
  void PlaceSelectButton();
  void OpenSelectMenu();

  CMenuDropButton m_btnSelect;

  std::vector<NXP_QUERYORDER_RECORD> m_answer;  // the last answer's orders, answer order
};
