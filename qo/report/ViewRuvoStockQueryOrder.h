#pragma once
// The edition's page of the day's stock orders in the trading area (委託查詢, the stock group's
// order and query view): for the account chosen in the title, or for every account of the view
// when the empty first entry is chosen, it asks the broker for all stock orders of the trading
// date (NXPRequest_QueryAll) and lists them in the query view's grid, one row per order. It is
// the view the trade page brings up after an order (the group's "QueryView"), with the order's
// account chosen and queried.

#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/MenuDropButton.h"
#include "qo/report/RuvoStockQueryOrderRules.h"
#include "qo/report/ViewRuvoStockVirtualQuery.h"

struct TRADE_NOTIFY_RECORD;

// The page's one row record in virtual mode: 17 empty cells whose texts and colours come from
// the view's row as the grid draws them; an empty order of its own.
class CRuvoStockQueryOrderRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoStockQueryOrderRec)

 public:
  explicit CRuvoStockQueryOrderRec(HWND hView);
};

class CViewRuvoStockQueryOrder : public CViewRuvoStockVirtualQuery {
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
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  int SetPriceColumns(int) override { return 1; }
  int GetCheckColumn() override { return RUVO_ORDER_COL_CHECK; }

  // ---- Rows (virtual mode) ----
  int GetRowCount() override { return m_rows.GetRowCount(); }
  int GetKeptCount() const { return m_rows.GetKeptCount(); }
  // The rows from the kept answer by the trade-kind (671) and order-state (672) filters.
  BOOL FillRows();
  BOOL IsRowChecked(int nRow) override { return m_rows.IsChecked(nRow) ? TRUE : FALSE; }
  // The order number of a row whose order offers a detail.
  BOOL IsLinkCell(int nColumn, int nRow) override;
  const CRuvoStockOrderRows& GetRows() const { return m_rows; }
  // The row's background by its order (GetRuvoOrderRowColor).
  void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) override;

  // The selection menu's operations (button 750) and the check cell's toggle.
  void CheckAllRows() override;
  void UncheckAllRows() override;
  void CheckBuyRows() override;
  void CheckSellRows() override;
  void ToggleRowCheck(int nRow) override;
  CMenuDropButton* GetSelectButton() override { return &m_btnSelect; }

  // A row's buttons: 6901 cancels; 6902 reduces the quantity and 6903 changes the price through
  // the stock modify dialog (its type 1 and 0), sent as a modification (2) and a change (12,
  // 13 on a simulated service); a dialog left without OK sends nothing. A sent action queries
  // again. The notification's result.
  LRESULT RunRowCommand(int nRow, int nCommand) override;
  // 刪除勾選 (754): every checked row's order cancelled; 37462 when none is checked.
  void CancelCheckedRows() override;

  // ---- Notices ----
  // One order (notice kind 5) or the listed orders (kind 4) asked again and merged into the kept
  // answer and the rows in place; whether the rows were rebuilt.
  BOOL OnOrderNotice(const TRADE_NOTIFY_RECORD& notice);
  BOOL OnOrderListNotice(const TRADE_NOTIFY_RECORD& notice);
  BOOL PostRequeryForRecord(const TRADE_NOTIFY_RECORD* pRecord) override;
  BOOL PostRequeryIf(int nFlag) override;
  // A record of one order into the kept answer and the rows (see CRuvoStockOrderRows::Merge).
  BOOL MergeOrderRecord(const NXP_QUERYORDER_RECORD* pRecord);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // ---- The virtual rows ----
  int GetRowPosition(int nRow) const override { return m_rows.PositionAt(nRow); }
  bool ImportRowAt(int nPosition, COrder& order) const override;
  void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) override {
    m_rows.SetSortIndex(std::move(entries), nDirection);
  }
  CRuvoVirtualQueryRec* MakeTemplateRecord() override;
  std::string GetOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor) override {
    return GetRuvoOrderCellText(order, nColumn, pTextColor);
  }
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildSortKey(order, nColumn);
  }
  RuvoOrderSortKey GetSecondarySortKey(const COrder& order, int nColumn) override {
    return BuildSecondarySortKey(order, nColumn);
  }
  int GetSortColumnCount() const override { return RUVO_ORDER_COLUMNS; }
  int GetSecondaryKeyColumn() const override { return RUVO_ORDER_COL_CAPTION; }
  int GetFitColumn() const override { return RUVO_ORDER_COL_SYMBOL; }
  int GetActionColumn() const override { return RUVO_ORDER_COL_ACTIONS; }
  void PrepareCell(XTP_NM_REPORTRECORDITEM* pItem) override;
  void OpenSelectMenu() override;
  void OnCheckHeaderClick() override;
  // The order number's link opens the order's detail.
  void OnRowLink(XTP_NM_REPORTRECORDITEM* pItem, int nColumn) override;
  // The account column only with two accounts or more, the condition column not for a
  // simulated service, the second time and price never.
  void ApplyColumnVisibility() override;

 private:
  void FillFilterCombos();
  int SelectedItemData(CComboBox& combo) const;
  // Empties the rows and the grid; ClearResult forgets the kept answer too.
  void ClearRows();
  void ClearResult();

  CMenuDropButton m_btnSelect;
  CRuvoStockOrderRows m_rows;
};
