#pragma once
// The order and match query views of the trading area: the title and account of their bases,
// a filter combo (trade type or order kind) and an open-orders combo, the query button, five
// action buttons (check all, clear, check buys, check sells, cancel the checked orders) and the
// report grid, one row per order. Each row's buttons cancel, modify or re-order its order.
// CViewQuery itself sends no request: the edition's account query views derive from it and
// answer QueryStock and QueryOther through the query cycle of their bases. CViewQueryNext is
// the variant with another title and price-column rule and without the open-orders combo.

#include "qo/report/ViewTitleReport.h"
#include "toolkit/Button.h"
#include "win/Controls.h"

// Controls of the query views' forms.
constexpr UINT IDC_QUERY_FILTER = 671;
constexpr UINT IDC_QUERY_OPEN_ONLY = 672;
constexpr UINT IDC_QUERY_BUTTON = 743;
constexpr UINT IDC_QUERY_CHECK_ALL = 750;
constexpr UINT IDC_QUERY_CLEAR_ALL = 751;
constexpr UINT IDC_QUERY_CHECK_BUY = 752;
constexpr UINT IDC_QUERY_CHECK_SELL = 753;
constexpr UINT IDC_QUERY_CANCEL_CHECKED = 754;

// Row commands of the grid's button cells.
constexpr int QUERY_ROW_CANCEL = 6901;
constexpr int QUERY_ROW_MODIFY = 6902;
constexpr int QUERY_ROW_REORDER = 6903;

// Texts of the query views.
constexpr UINT IDS_QUERY_STOCK_TITLE = 37299;
constexpr UINT IDS_QUERY_OTHER_TITLE = 37300;
constexpr UINT IDS_QUERY_NEXT_STOCK_TITLE = 37309;
constexpr UINT IDS_QUERY_NEXT_OTHER_TITLE = 37310;
constexpr UINT IDS_QUERY_NONE_CHECKED = 37462;
constexpr UINT IDS_QUERY_MESSAGE_TAIL = 37461;
// Captions of this view's own form. The ids the query form shares with other forms (672's first
// entry, 671's stock modes, buttons 752-754) carry those forms' texts: a stock query showed
// "futures" in its filter and its batch cancel read "send the checked rows".
constexpr UINT IDS_QUERY_ALL_ORDERS = 59530;
constexpr UINT IDS_QUERY_MODE_LOTS = 59531;
constexpr UINT IDS_QUERY_MODE_ODD = 59532;
constexpr UINT IDS_QUERY_MODE_FIXED = 59533;
constexpr UINT IDS_QUERY_CHECK_BUY = 59534;
constexpr UINT IDS_QUERY_CHECK_SELL = 59535;
constexpr UINT IDS_QUERY_CANCEL_CHECKED = 59536;

class CViewQuery : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewQuery)

 public:
  static constexpr UINT kTemplate = 403;
  static constexpr int kCheckColumn = 0;
  // The first pair of the trade-bar tab view's positions addresses a re-order.
  static constexpr int kReorderPair = 1;
  static constexpr int kPositionBase = 500;

  CViewQuery();
  explicit CViewQuery(UINT nIDTemplate);
  ~CViewQuery() override;

  // ---- Virtual operations of the query views ----
  // QueryStock for a stock view, else QueryOther.
  virtual BOOL Query();
  virtual BOOL QueryStock() { return 0; }
  virtual BOOL QueryOther() { return 0; }
  // Checks the rows whose order is of the side (1 buys, 0 sells) and clears the others.
  virtual void CheckAllSide(int buySide);
  // The price columns' captions and visibility for the filter mode; 1.
  virtual int SetPriceColumns(int mode);

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;

  BOOL IsStockView() const;
  CComboBox& GetFilterCombo() { return m_comboFilter; }
  CComboBox& GetOpenOnlyCombo() { return m_comboOpenOnly; }
  CXTButton& GetActionButton(int n) { return m_btnActions[n]; }
  int GetGap() const { return m_nGap; }

  // The query button's step: while the button is enabled it is disabled for the step, the
  // account entry is checked and the query runs.
  void RunQueryStep();
  // Cancels the checked rows' orders (button 754).
  void CancelCheckedOrders();
  // A row's button command (6901 cancel, 6902 modify, 6903 re-order); the notification's
  // result.
  virtual LRESULT OnRowCommand(CXTPReportRecord* pRecord, int nCommand);
  // The message of a row's order (the hyperlink of its cell).
  void OnRowMessage(CXTPReportRecord* pRecord);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The other views' filter entries; the variant drops the last one.
  virtual void FillOtherFilter();
  void FillFilter(const std::vector<std::pair<UINT, int>>& entries);
  void OnFilterChange();
  // The gap between combo 672's right edge and the query button (5 when negative).
  int MeasureGap();

  CComboBox m_comboFilter;
  CComboBox m_comboOpenOnly;
  CXTButton m_btnActions[5];
  int m_nGap = 0;
};

class CViewQueryNext : public CViewQuery {
  DECLARE_DYNCREATE(CViewQueryNext)

 public:
  CViewQueryNext() = default;

  void SetViewType(int nViewType) override;
  BOOL QueryStock() override { return 0; }
  BOOL QueryOther() override { return 0; }
  int SetPriceColumns(int mode) override;

 protected:
  void FillOtherFilter() override;
};
