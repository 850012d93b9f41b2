#pragma once
// What the edition's stock order and match pages (委託查詢, 成交回報) share as views: their grid
// runs in virtual mode over the page's own row array, with one template record whose cells take
// their texts and colours from the view as the grid draws them; a row's order is its record
// imported as the grid asks; a header click chooses the sort column and the grid's sort
// notification builds the view's sort index from the column's keys.

#include <string>
#include <vector>

#include "qo/report/RuvoStockQueryOrderRules.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewQuery.h"

class CMenuDropButton;
class CViewRuvoStockVirtualQuery;
struct TRADE_NOTIFY_RECORD;

// The template record of the pages' grids: its cells are the page's empty cells, its order one
// empty order of its own that takes the drawn row's order. Its texts come from the view; the
// view colours the row.
class CRuvoVirtualQueryRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoVirtualQueryRec)

 public:
  CRuvoVirtualQueryRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  // The texts the grid measures its columns by.
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
  // The base's row colours (the active service's mode) over the row's order.
  void GetBaseRowMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                         XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
};

class CViewRuvoStockVirtualQuery : public CViewQuery {
  DECLARE_DYNAMIC(CViewRuvoStockVirtualQuery)

 public:
  // The fitted column does not narrow below this.
  static constexpr int kFitMinWidth = 60;

  explicit CViewRuvoStockVirtualQuery(UINT nIDTemplate);
  ~CViewRuvoStockVirtualQuery() override;

  // The order of a grid row: its record imported, with the service, market and account texts;
  // none outside the rows.
  VIEW_ROW_DATA& GetOrderAt(VIEW_ROW_DATA& rowData, int nRow) override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  // A cell's text and text colour as the grid draws it (black unless the column has its own).
  std::string GetCellText(int nRow, int nColumn, COLORREF* pTextColor);
  int GetSortColumn() const { return m_nSortColumn; }
  // The account combo's entry of the order's account (the first from the top) gives its display
  // text and branch; false when no entry has it.
  bool FillOrderAccount(COrder* pOrder) override;
  // The pages follow the account chosen in another view of the page (1335), and take the last
  // order's account when the service connects.
  BOOL IsAccountSyncView() override { return TRUE; }
  // The query button is usable while no query runs.
  void SetQueryUiState(BOOL bEnable) override;
  // The sort index from the sort column's keys and the header's direction; the grid drawn again.
  void RebuildSortIndex();
  // The colours of a drawn row after its text (its order already in the template record).
  virtual void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                             XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) = 0;

  // ---- Order pages ----
  // An order page (one that names its button column) has a check column, row buttons, the
  // select menu's button over 750 and the batch cancel (754); the base routes their commands
  // and grid notices to these. A row button's command and its result; the check cell's toggle.
  virtual LRESULT RunRowCommand(int nRow, int nCommand) {
    (void)nRow;
    (void)nCommand;
    return 0;
  }
  virtual void ToggleRowCheck(int nRow) { (void)nRow; }
  // Every checked order cancelled; 37462 when none is checked.
  virtual void CancelCheckedRows() {}
  virtual CMenuDropButton* GetSelectButton() { return nullptr; }

 protected:
  // The column of the row buttons; -1 for a page that is no order page.
  virtual int GetActionColumn() const { return -1; }
  // Sets a row's cells up before they draw (check, buttons, link).
  virtual void PrepareCell(XTP_NM_REPORTRECORDITEM* pItem) { (void)pItem; }
  virtual void OpenSelectMenu() {}
  // A click of the check column's header, and of a row's link.
  virtual void OnCheckHeaderClick() {}
  virtual void OnRowLink(XTP_NM_REPORTRECORDITEM* pItem, int nColumn) {
    (void)pItem;
    (void)nColumn;
  }
  // The button under a click of the action cell (the cell prepared as it draws); 0 for none.
  int HitRowButton(XTP_NM_REPORTRECORDITEM* pItem);
  // Sends copies of the orders with an action; what the deal manager's send returned.
  int SendRowOrders(std::vector<COrder>& orders, int nAction);
  // The batch cancel of the orders gathered from the checked rows; 37462 when there are none.
  void CancelOrders(std::vector<COrder>& orders);
  // The select menu's button made over the first of the four selection buttons, which it
  // replaces with them (the batch cancel stays); -1 when it could not be made.
  int CreateSelectButton();
  void PlaceSelectButton();
  // The menu's items check the buy, the sell and all orders, and uncheck all (58230 to 58233).
  void SetupSelectMenu();

  // ---- What a page gives ----
  // The rows-array position of a grid row (through the sort index); -1 outside.
  virtual int GetRowPosition(int nRow) const = 0;
  // The record at a rows-array position imported into the order; false when none imports.
  virtual bool ImportRowAt(int nPosition, COrder& order) const = 0;
  virtual void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) = 0;
  virtual CRuvoVirtualQueryRec* MakeTemplateRecord() = 0;
  virtual std::string GetOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor) = 0;
  // The text of a grid row's cell; pages whose rows are not one per order (the legs of a
  // spread) answer by the row.
  virtual std::string GetRowCellText(const COrder& order, int nRow, int nColumn,
                                     COLORREF* pTextColor) {
    (void)nRow;
    return GetOrderCellText(order, nColumn, pTextColor);
  }
  virtual RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) = 0;
  virtual RuvoOrderSortKey GetSecondarySortKey(const COrder& order, int nColumn) = 0;
  // The columns a header click may sort (0 to the count − 1) and the one with a second key.
  virtual int GetSortColumnCount() const = 0;
  virtual int GetSecondaryKeyColumn() const = 0;
  // The column that keeps at least kFitMinWidth pixels when the columns are fitted.
  virtual int GetFitColumn() const = 0;
  virtual void ApplyColumnVisibility() {}

  // ---- Trade notices ----
  // A trade notice message (1174) handed to the notice classification with the mask, the notice
  // kept in m_pNotice meanwhile for the requery hooks.
  void OnTradeNoticeMessage(WPARAM wParam, LPARAM lParam, int nMask);
  // The trading service's object and the notice's account; null when either fails (the
  // account info is then wiped).
  ITSObject* OpenNoticeQuery(const TRADE_NOTIFY_RECORD& notice, NXP_ACCOUNT_INFO* pAccount);
  // After a notice: the rows installed again with the header's sort kept, the top row shown,
  // the sort chosen applied.
  void ShowNoticeRows();

  // ---- Commands and messages the pages share ----
  // The account combo's change (the base's step, then a requery posted) and the query button
  // (OnQueryButton); FALSE for other commands.
  BOOL OnAccountOrQueryCommand(WPARAM wParam, LPARAM lParam);
  // The query button's step: a query that writes its log line.
  void OnQueryButton();
  // The stock pages' requery (QOT_REQUERY by the stock pages' rule) and the page's trade-mode
  // change (the rows stay until the next fill); FALSE for other messages.
  BOOL OnStockPageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  // Empties the grid: no template, no rows.
  void ClearVirtualRows();
  // Rows shown afresh from the answer come in its order: the header shows no sort.
  void ClearSortMark();
  // A new template record over the rows; the grid repopulated and its columns fitted.
  void InstallRows();
  // The sort notification and an order page's check and button cells; the others to the base.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // An order page's select menu button and batch cancel; the others to the base.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The select menu's button follows the first selection button's place.
  void OnSize(UINT nType, int cx, int cy) override;
  // The header click that chooses the sort column (1688); the others to the base.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  int m_nSortColumn = -1;
  int m_nSecondaryKey = -1;
  // The trade notice being classified.
  const TRADE_NOTIFY_RECORD* m_pNotice = nullptr;

 private:
  // The grid notices of an order page's cells; FALSE for the ones it leaves to the base.
  BOOL OnOrderGridNotify(XTP_NM_REPORTRECORDITEM* pItem, LRESULT* pResult);
};
