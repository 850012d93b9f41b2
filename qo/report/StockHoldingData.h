#pragma once
// The data objects of the stock holding page: one object per holding view sends the holding
// query of the selected account (stock or Hong Kong holdings by the account's type), keeps the
// answer, turns each holding into an order of the trading model, subscribes the holdings'
// symbols, adds a grid row per holding by its kind, shows the compact or the detailed columns,
// and prepares the order a click on a linked cell opens in the trade pane.
//
// - CStockHoldingTT3Data (view 1): 19 columns by credit kind, rows unless empty.
// - CStockHoldingTT1Data (view 2): 3 columns of odd lots, rows with odd lots.
// - CStockHoldingTT9Data (view 3): 7 columns, holdings of trade type 9 only.
// - CStockHoldingHKData (view 4): 6 columns of Hong Kong holdings.
//
// The object reads and replaces the request its page holds (IHoldingRequestHolder): a new view
// re-reads the answer of the page's last request. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/Types.h"

class COrder;
class CQotReportCtrl;
class CWnd;
class CXTPDockingPaneManager;
class ITSResultRecords;
struct NXP_HOLDING_RECORD;

// Market codes of the requery message (QOT_REQUERY's lParam) among the account pages.
constexpr LPARAM QOT_REQUERY_STOCK_HOLDING = 1;
constexpr LPARAM QOT_REQUERY_FUTOPT_OI = 2;
constexpr LPARAM QOT_REQUERY_HK_HOLDING = 3;

// The holding kinds of CMgrNX2::SignalTradeService.
constexpr int HOLDING_SIGNAL_STOCK = 1;
constexpr int HOLDING_SIGNAL_HK = 3;

// What a holding data object asks of its page: the one request the page holds.
class IHoldingRequestHolder {
 public:
  // The held request (no new reference); null when none.
  virtual ITSRequest* GetHeldRequest() const = 0;
  // Lets go of the held request, finished or not.
  virtual void ReleaseHeldRequest() = 0;
  // The common request steps: the account block of the account, the send with the completion
  // (1337) to the page, and the request held in place of the old one. Takes the request over
  // (released on failure); FALSE when it did not go out.
  virtual BOOL SendHeldRequest(ITSObject* pObject, ITSRequest* pRequest,
                               const NXP_ACCOUNT_RECORD* pAccount) = 0;

 protected:
  ~IHoldingRequestHolder() = default;
};

class CStockHoldingData {
 public:
  CStockHoldingData();
  virtual ~CStockHoldingData();
  CStockHoldingData(const CStockHoldingData&) = delete;
  CStockHoldingData& operator=(const CStockHoldingData&) = delete;

  // ---- Virtual operations ----
  // Shows every column (flag non-zero) or the compact set; 1 when done, 0 without grid or
  // columns. The base does nothing.
  virtual int ShowDetailColumns(int nFlag);
  // Adds a row of the kind for a copy of the order; TRUE when a row was added. The base drops it.
  virtual BOOL AddRow(const std::shared_ptr<COrder>& order);
  // The kind's columns on the grid; FALSE when they cannot be built.
  virtual BOOL SetupColumns();

  // ---- Settings the page makes ----
  // Names the symbol-key pool after the program's shared data set.
  BOOL InitPool();
  void SetOwnerWnd(CWnd* pWnd) { m_pOwnerWnd = pWnd; }
  CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
  void SetGrid(CQotReportCtrl* pGrid) { m_pGrid = pGrid; }
  CQotReportCtrl* GetGrid() const { return m_pGrid; }
  void SetViewNumber(int nView) { m_nView = nView; }
  int GetViewNumber() const { return m_nView; }
  void SetSelectedAccount(const NXP_ACCOUNT_RECORD* pAccount) { m_pAccount = pAccount; }
  const NXP_ACCOUNT_RECORD* GetSelectedAccount() const { return m_pAccount; }
  void SetRefreshFlag(int nFlag) { m_nRefresh = nFlag; }
  int GetRefreshFlag() const { return m_nRefresh; }
  void SetPage(IHoldingRequestHolder* pPage) { m_pPage = pPage; }

  // ---- The query cycle ----
  // Sends the holding query of the selected account; the completion (message 1337) goes to the
  // owner window. FALSE when it could not be sent.
  BOOL Query();
  // Reads the answer of the page's held request and rebuilds the rows; TRUE when rows were built.
  BOOL HandleResult();
  // Prepares a copy of the clicked row's order for the column and opens it in the trade pane.
  BOOL OpenOrder(int nColumn, const COrder* pOrder);

  // The subscription of the last rows (0 none) and its symbol text.
  int GetQuoteListHandle() const { return m_nQuoteList; }
  const std::string& GetSymbolText() const { return m_strSymbols; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }

 protected:
  // Shows all columns or only those of the compact set, then repopulates and fits.
  int ShowColumns(const std::vector<int>& compact, int nFlag);
  // Rows from the held answers; TRUE when the grid took them.
  BOOL BuildStockRows();
  BOOL BuildHKRows();
  void RemoveQuoteList();
  // A new order of the selected account for a holding record.
  std::shared_ptr<COrder> NewHoldingOrder() const;
  // Adds the record made from the order to the grid; FALSE without a grid.
  BOOL AddRecordOf(class CXTPReportRecord* pRecord);

  int m_nView = 1;
  CWnd* m_pOwnerWnd = nullptr;
  const NXP_ACCOUNT_RECORD* m_pAccount = nullptr;
  CQotReportCtrl* m_pGrid = nullptr;
  ITSResultRecords* m_pStockAnswer = nullptr;
  ITSResultRecords* m_pHKAnswer = nullptr;
  CStockkeyPoolMgr m_pool{0};
  IHoldingRequestHolder* m_pPage = nullptr;
  int m_nQuoteList = 0;
  int m_nRefresh = 0;
  std::string m_strSymbols;
};

class CStockHoldingTT3Data : public CStockHoldingData {
 public:
  CStockHoldingTT3Data() { m_nView = 1; }
  int ShowDetailColumns(int nFlag) override;
  BOOL AddRow(const std::shared_ptr<COrder>& order) override;
  BOOL SetupColumns() override;
};

class CStockHoldingTT1Data : public CStockHoldingData {
 public:
  CStockHoldingTT1Data() { m_nView = 2; }
  BOOL AddRow(const std::shared_ptr<COrder>& order) override;
  BOOL SetupColumns() override;
};

class CStockHoldingTT9Data : public CStockHoldingData {
 public:
  CStockHoldingTT9Data() { m_nView = 3; }
  int ShowDetailColumns(int nFlag) override;
  BOOL AddRow(const std::shared_ptr<COrder>& order) override;
  BOOL SetupColumns() override;
};

class CStockHoldingHKData : public CStockHoldingData {
 public:
  CStockHoldingHKData() { m_nView = 4; }
  int ShowDetailColumns(int nFlag) override;
  BOOL AddRow(const std::shared_ptr<COrder>& order) override;
  BOOL SetupColumns() override;
};

// The docking pane manager of the trade panes of the owner window's main frame; null when the
// frame has none.
CXTPDockingPaneManager* GetHoldingTradePaneManager(CWnd* pOwner);

// A new data object of the view's kind (1 to 4); null for another number.
std::shared_ptr<CStockHoldingData> MakeStockHoldingData(int nView);
