#pragma once
// The data object of the futures and options open-interest page: it sends the open-interest
// query of the page's view, reads the answer into orders, keeps the positions of the view,
// merges them into rows, subscribes their contracts' quotes, recomputes each row's profit or
// loss from the quotes and opens the closing order of a position in the trade pane. The
// arithmetic is in FutOptOIPositions.h. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/FutOptOIPositions.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/Order.h"

class CAccountPageDlg;
class CQotReportCtrl;
class CStockTradeRec;
class CWnd;

// The text of a row whose profit has no price.
inline constexpr const char* OI_NO_PROFIT_TEXT = "--";

class CFutOptOIData {
 public:
  explicit CFutOptOIData(CAccountPageDlg* pOwnerDlg);
  virtual ~CFutOptOIData();
  CFutOptOIData(const CFutOptOIData&) = delete;
  CFutOptOIData& operator=(const CFutOptOIData&) = delete;

  // Shows (1) or hides the profit column; 1 when done.
  virtual int ShowProfitColumn(int bShow) { return 0; }
  // Keeps an accepted position of the view's group.
  virtual bool AddSource(std::vector<COrder>& list, const COrder& order, int nGroup) {
    return true;
  }
  // Adds the row of a merged position.
  virtual bool AddRow(const COrder& order, std::shared_ptr<COrder> holder) { return true; }

  // Builds and sends the request of the view; true when it went out.
  BOOL Query();
  // Reads the held request's answer; true when rows were built.
  BOOL HandleResult();
  // A quote of the contract changed.
  void UpdateSymbol(const std::string& symbol);
  // The order a click on the column (its item index) of a row opens in the trade pane.
  void OpenOrder(int nItemIndex, const COrder* pOrder);
  // The stock pool the contracts' keys live in.
  void InitPool();

  void SetOwnerPage(CWnd* pPage) { m_pOwnerPage = pPage; }
  void SetGrid(CQotReportCtrl* pGrid) { m_pGrid = pGrid; }
  void SetTradeType(int nTradeType) { m_nTradeType = nTradeType; }
  void SetRefreshFlag(int nFlag) { m_nRefresh = nFlag; }
  void SetSelectedAccount(const NXP_ACCOUNT_RECORD* pAccount) { m_pAccount = pAccount; }
  int GetTradeType() const { return m_nTradeType; }
  int GetRefreshFlag() const { return m_nRefresh; }
  CQotReportCtrl* GetGrid() const { return m_pGrid; }
  const std::vector<COrder>& GetSource() const { return m_source; }
  int GetQuoteList() const { return m_nQuoteList; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }

  // The request record of a query of the view.
  NXP_TFX_QUERYOI_INFO MakeQueryInfo() const;
  // The quote inputs of a position's legs from the pool (their keys' quotes refreshed).
  void GetQuoteLegs(const COrder& order, OIQuoteLeg& leg1, OIQuoteLeg& leg2);
  // The sum of the profits of the source positions in the row's group; false when the last one
  // summed had no price (or none was summed).
  bool SumGroupProfit(const COrder& row, double& sum);
  // Recomputes the rows: all (empty symbol, after an import) or those of one contract; whether
  // a row changed.
  bool RecalcRows(const std::string& symbol);

 protected:
  // Reads the parsed answer into the source list, the rows and the quote subscription.
  BOOL ImportResult();
  void RemoveQuoteList();
  bool RecalcRow(CStockTradeRec* pRec);
  static bool BlankChildRow(CStockTradeRec* pRec);

  int m_nTradeType = OI_VIEW_ALL;
  CWnd* m_pOwnerPage = nullptr;
  const NXP_ACCOUNT_RECORD* m_pAccount = nullptr;
  CQotReportCtrl* m_pGrid = nullptr;
  ITSResultRecords* m_pResult = nullptr;  // one reference
  std::vector<COrder> m_source;
  CAccountPageDlg* m_pOwnerDlg;
  CStockkeyPoolMgr m_pool;
  int m_nQuoteList = 0;
  int m_nRefresh = 0;
};

class CFutOptOIReportData : public CFutOptOIData {
 public:
  using CFutOptOIData::CFutOptOIData;

  int ShowProfitColumn(int bShow) override;
  bool AddSource(std::vector<COrder>& list, const COrder& order, int nGroup) override;
  bool AddRow(const COrder& order, std::shared_ptr<COrder> holder) override;
};
