#pragma once
// The booking and credit views: list title views with an owner-drawn summary list.
// CViewBookStock lists the account's transactions between two dates and sums their negative,
// positive and net amounts; CViewBookRate lists its credit positions with their live prices and
// margin rates and the account's total rate, recomputed on every quote of a row's symbol. Both
// query synchronously through the trading model when the user presses the query button.

#include <string>
#include <vector>

#include "qo/report/ViewTitleListView.h"

class COrder;
class ITSResultQueryCredit;
class ITSResultRecords;

class CViewBookStock : public CViewTitleListView {
  DECLARE_DYNCREATE(CViewBookStock)

 public:
  static constexpr UINT kTemplateId = 411;
  static constexpr UINT kQueryButtonId = 743;
  static constexpr UINT kSummaryListId = 1241;
  static constexpr int kStockColumns = 15;

  CViewBookStock();
  explicit CViewBookStock(UINT nIDTemplate);
  ~CViewBookStock() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  int InsertOrderRow(COrder* pOrder) override;
  void LayoutList(int cx, int cy) override;
  // The rows' clearing, then every summary value "0".
  void ClearView() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- The fill of a result (the query's last step) ----
  virtual void FillBooking(ITSResultRecords* pRecords);
  // A summary value: "%d" as a number text; -1 leaves the cell empty.
  void SetSummaryValue(int nRow, int nColumn, long long nValue);
  void SetSummaryText(int nRow, int nColumn, const std::string& text);

  CXTListCtrl* GetSummaryList() { return &m_listSummary; }
  // The query button's work; FALSE when nothing was queried (bad dates, no account, a failed
  // step).
  BOOL RunQuery();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The view's own part: its columns, its summary and the query's request and fill.
  virtual const VIEW_LIST_COLUMN* GetColumnTable(int* pCount) const;
  virtual void SetupSummary();
  // The summary's value cells (column, row).
  virtual std::vector<CPoint> GetSummaryValueCells() const;
  virtual void OnFirstSetup();
  virtual BOOL QueryAndFill();
  void AutoSizeSummary();

  CXTListCtrl m_listSummary;
  bool m_bSetUp = false;
};

class CViewBookRate : public CViewBookStock {
  DECLARE_DYNCREATE(CViewBookRate)

 public:
  static constexpr UINT kTemplateId = 412;
  static constexpr int kRateColumns = 9;

  CViewBookRate();
  ~CViewBookRate() override;

  void SetViewType(int nViewType) override;
  int InsertOrderRow(COrder* pOrder) override;
  void LayoutList(int cx, int cy) override;
  void OnPaintView() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual void FillCredit(ITSResultQueryCredit* pCredit);
  // The price of the symbol's quote into its rows, their rates, then the total rate.
  void UpdateSymbolPrice(const std::string& strSymbol);
  void UpdateTotalRate();

  // ---- The figures of a credit row ----
  static int GetHeldQty(const COrder& order);
  static int GetCreditAmount(const COrder& order);
  static int GetCollateral(const COrder& order);
  static bool IsMarginKind(const COrder& order);
  // "0" without an order, at price 0 or with a zero divisor, else "%.2f".
  static std::string GetRowRateText(double dPrice, const COrder* pOrder);
  // Over the orders at their current prices; 0 when the denominator is 0.
  static double GetTotalRate(const std::vector<const COrder*>& orders);

 protected:
  std::string PoolKeyOf(const COrder& order) const override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  const VIEW_LIST_COLUMN* GetColumnTable(int* pCount) const override;
  void SetupSummary() override;
  std::vector<CPoint> GetSummaryValueCells() const override;
  void OnFirstSetup() override;
  BOOL QueryAndFill() override;
};
