#pragma once
// The match view: the matches (fills) of the selected account in a plain list. A stock view (its
// view type a stock trade type) lists today's matches with a totals line under the list (bought,
// sold, their difference and two further sums); a futures and options view lists the matches of
// the trade type chosen in its combo, without totals. The queries are synchronous (the trading
// model's HandleRequest); the rows own their orders as in every list view.

#include "NXProxy2/TSObject.h"
#include "NXProxy2/TSQuery.h"
#include "qo/report/ViewTitleListView.h"
#include "win/Controls.h"

// Controls and strings of the match view.
constexpr UINT IDC_MATCH_TOTALS = 1241;
constexpr UINT IDC_MATCH_TRADE_TYPE = 672;
constexpr UINT IDC_MATCH_QUERY = 743;
constexpr UINT IDS_MATCH_STOCK_TITLE = 37297;
constexpr UINT IDS_MATCH_FUTOPT_TITLE = 37298;
constexpr UINT IDS_MATCH_TRADE_TYPE_BASE = 37145;
constexpr UINT IDS_MATCH_TOTAL_BOUGHT = 37420;

class CViewMatch : public CViewTitleListView {
  DECLARE_DYNCREATE(CViewMatch)

 public:
  static constexpr UINT kTemplate = 405;
  static constexpr int kColumnCount = 10;
  static constexpr const char* kNoData = "no data";

  CViewMatch();
  ~CViewMatch() override;

  // ---- Virtual operation of the match view ----
  // The stock or the futures and options query, by the view type.
  virtual BOOL RunQuery();

  BOOL QueryStockMatches();
  BOOL LoadStockMatches(ITSResultRecords* pMatches);
  BOOL QueryFutOptMatches();
  BOOL LoadFutOptMatches(ITSResultRecords* pMatches);
  int InsertFutOptMatchRow(COrder* pOrder);
  void InitTotalsList();
  // The five totals into the totals line (-1 leaves a value empty).
  void SetTotals(double dBought, double dSold, double dDifference, double dSum2, double dSum3);

  BOOL IsStockView() const;
  CXTListCtrl* GetTotalsList() { return &m_listTotals; }
  CComboBox* GetTradeTypeCombo() { return &m_comboTradeType; }

  void SetViewType(int nViewType) override;
  void ClearView() override;
  int OnViewRefresh(int nFlag) override;
  void OnInitialUpdate() override;
  int InsertOrderRow(COrder* pOrder) override;
  void LayoutList(int cx, int cy) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Runs the query command (743) while the query button is enabled.
  void OnQuery();

  CXTListCtrl m_listTotals;
  CComboBox m_comboTradeType;
};
