#pragma once
// The edition's page of the day's futures and options orders (委託查詢 of the futures group):
// for the chosen account, or for every account of the view with the empty first entry, it asks
// the broker for the orders of the day and lists them, a spread in two rows (its legs), with
// their state, price, quantities and times; order and match notices update it in place; a row's
// buttons cancel or modify its order, and the checked orders are cancelled together.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/MenuDropButton.h"
#include "qo/report/RuvoTFXQueryGridView.h"

struct TRADE_NOTIFY_RECORD;

// The page's columns.
enum RuvoTFXOrderColumn : int {
  TFX_ORDER_COL_CHECK = 0,
  TFX_ORDER_COL_ACTIONS = 1,
  TFX_ORDER_COL_ACCOUNT = 2,
  TFX_ORDER_COL_SIDE = 3,
  TFX_ORDER_COL_SYMBOL = 4,
  TFX_ORDER_COL_STATE = 5,
  TFX_ORDER_COL_REMAIN = 6,
  TFX_ORDER_COL_PRICE = 7,
  TFX_ORDER_COL_KIND = 8,
  TFX_ORDER_COL_COND = 9,
  TFX_ORDER_COL_MATCHED = 10,
  TFX_ORDER_COL_TIME = 11,
  TFX_ORDER_COL_DATE = 12,
  TFX_ORDER_COL_ORDERNO = 13,
  TFX_ORDER_COL_AVGPRICE = 14,
  TFX_ORDER_COL_TIME2 = 15,
  TFX_ORDER_COLUMNS = 16,
};

// The order state filter (combo 672).
constexpr int kTFXStateAll = 0;
constexpr int kTFXStateOpen = 1;
constexpr int kTFXStateDone = 2;
// Whether an order record passes the state filter: open keeps the working orders not yet fully
// matched or cancelled, done the orders no longer working.
bool TFXOrderPassesState(const NXP_TFX_QUERYORDER_RECORD& record, int nState);

// The text of a column of an order on a leg; the text colour (the side's colour, red for a state
// that is no plain text).
std::string GetTFXOrderCellText(const COrder& order, int nColumn, int nLeg, COLORREF* pTextColor);
RuvoOrderSortKey BuildTFXOrderSortKey(const COrder& order, int nColumn);
// The row's background: the side's trading colour while the order can still be acted on, none
// for a finished order with matches, colour 4 for one without.
bool GetTFXOrderRowColor(const COrder& order, COLORREF* pColor);

// The page's one row record in virtual mode: 16 empty cells whose texts and colours come from
// the view's row as the grid draws them.
class CRuvoTFXQueryOrderRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoTFXQueryOrderRec)

 public:
  explicit CRuvoTFXQueryOrderRec(HWND hView);
};

class CViewRuvoTFXQueryOrder : public CViewRuvoTFXQueryGrid {
  DECLARE_DYNCREATE(CViewRuvoTFXQueryOrder)

 public:
  static constexpr UINT kTemplate = 885;
  // The row buttons: cancel (bit 0) and modify (bit 1).
  static constexpr int kCancelImage = 14;
  static constexpr int kModifyImage = 15;

  CViewRuvoTFXQueryOrder();
  ~CViewRuvoTFXQueryOrder() override;

  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  void OnInitialUpdate() override;
  int GetCheckColumn() override { return TFX_ORDER_COL_CHECK; }

  // ---- Rows ----
  const CRuvoTFXRowIndex& GetTFXRows() const override { return m_rows; }
  int GetRecordCount() const { return m_rows.GetRecordCount(); }
  BOOL IsRowChecked(int nRow) override;
  BOOL IsLinkCell(int, int) override { return FALSE; }
  const CRuvoTFXRows<NXP_TFX_QUERYORDER_RECORD>& GetRows() const { return m_rows; }
  // The rows from the kept answer by the product (671) and state (672) filters.
  BOOL RefillRows() override;
  void DropRows() override;
  void DropResult() override;
  std::string GetTFXCellText(const COrder& order, int nColumn, int nRow, int nLeg,
                             COLORREF* pTextColor) override;
  void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) override;

  // ---- Checks (the selection menu, the check cell) ----
  void CheckAllRows() override;
  void UncheckAllRows() override;
  void CheckBuyRows() override;
  void CheckSellRows() override;
  // A leg-0 row of a cancellable order flips its record's check.
  void ToggleRowCheck(int nRow) override;
  CMenuDropButton* GetSelectButton() override { return &m_btnSelect; }

  // ---- Actions ----
  // 6901 cancels the row's order; 6902 opens the futures modify dialog over it and sends the
  // change (2) or the order's own change (12) when the user leaves it with OK. A sent action
  // queries again.
  LRESULT RunRowCommand(int nRow, int nCommand) override;
  // 刪單 (754): every checked order cancelled; 37462 when none is checked.
  void CancelCheckedRows() override;
  int CommandToOrderAction(int nCommand) override;

  // ---- Notices ----
  // One order record into the kept answer and the rows; whether the grid must be refreshed.
  BOOL MergeOrderRecord(const NXP_TFX_QUERYORDER_RECORD* pRecord);
  // A notice of one order (its matches) and of listed orders: asked for at the broker and merged
  // in place; whether the rows changed.
  BOOL OnMatchNotice(const TRADE_NOTIFY_RECORD& notice) override;
  BOOL OnOrderNotice(const TRADE_NOTIFY_RECORD& notice) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSecondComboChange() override { RefillRows(); }

  // ---- The virtual rows ----
  bool ImportRowAt(int nPosition, COrder& order) const override;
  void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) override {
    m_rows.SetSort(TFXRecordSortEntries(m_rows, std::move(entries)), nDirection);
  }
  CRuvoVirtualQueryRec* MakeTemplateRecord() override;
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildTFXOrderSortKey(order, nColumn);
  }
  int GetSortColumnCount() const override { return TFX_ORDER_COLUMNS; }
  int GetFitColumn() const override { return TFX_ORDER_COL_ACCOUNT; }
  int GetActionColumn() const override { return TFX_ORDER_COL_ACTIONS; }
  void PrepareCell(XTP_NM_REPORTRECORDITEM* pItem) override;
  void OpenSelectMenu() override;
  // The account column only with two accounts or more; the second time and the average price
  // never.
  void ApplyColumnVisibility() override;

 private:
  void FillStateCombo();
  void SetChecks(int nMode);
  bool Passes(const NXP_TFX_QUERYORDER_RECORD& record);

  CMenuDropButton m_btnSelect;
  bool m_bAnswer = false;
  // A deque: a record a notice adds leaves the others (and the rows that point at them) in place.
  std::deque<NXP_TFX_QUERYORDER_RECORD> m_answer;
  CRuvoTFXRows<NXP_TFX_QUERYORDER_RECORD> m_rows;
};
