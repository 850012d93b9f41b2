#pragma once
// The data object of the Hong Kong holding page: it sends the Hong Kong holding query of the
// selected account on the page's trade service (the service of the main frame's current trade
// pane), keeps the answer, imports each holding through the trading model, subscribes the
// holdings' symbols and adds one grid row per holding that holds anything. UI thread only.
//
// - CHKHoldingData: query, answer and subscription; its AddRow drops the order.
// - CHKHoldingReportData: the page's rows (CModeViewHKStockHoldingRec).

#include <memory>
#include <string>

#include "NXProxy2/TSObject.h"
#include "qo/report/StockHoldingData.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/Types.h"

class COrder;
class CQotReportCtrl;
class CWnd;
class ITSResultRecords;

class CHKHoldingData {
 public:
  CHKHoldingData();
  virtual ~CHKHoldingData();
  CHKHoldingData(const CHKHoldingData&) = delete;
  CHKHoldingData& operator=(const CHKHoldingData&) = delete;

  // Adds a row for the order (the order itself); TRUE when one was added. The base drops it.
  virtual BOOL AddRow(const std::shared_ptr<COrder>& order);

  BOOL InitPool();
  void SetOwnerWnd(CWnd* pWnd) { m_pOwnerWnd = pWnd; }
  CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
  void SetGrid(CQotReportCtrl* pGrid) { m_pGrid = pGrid; }
  CQotReportCtrl* GetGrid() const { return m_pGrid; }
  void SetSelectedAccount(const NXP_ACCOUNT_RECORD* pAccount) { m_pAccount = pAccount; }
  const NXP_ACCOUNT_RECORD* GetSelectedAccount() const { return m_pAccount; }
  void SetRefreshFlag(int nFlag) { m_nRefresh = nFlag; }
  int GetRefreshFlag() const { return m_nRefresh; }
  void SetPage(IHoldingRequestHolder* pPage) { m_pPage = pPage; }
  // The page's trade service: its requests, trade date and the orders' service.
  void SetServiceID(const std::string& tsid) { m_strTSID = tsid; }
  const std::string& GetServiceID() const { return m_strTSID; }

  // Sends the query; the completion (1337) goes to the owner window. FALSE when not sent.
  BOOL Query();
  // Reads the answer of the page's held request and builds the rows; TRUE when the grid took
  // them.
  BOOL HandleResult();

  int GetQuoteListHandle() const { return m_nQuoteList; }
  const std::string& GetSymbolText() const { return m_strSymbols; }
  CStockkeyPoolMgr& GetPool() { return m_pool; }

 protected:
  BOOL BuildRows();
  void RemoveQuoteList();

  CWnd* m_pOwnerWnd = nullptr;
  const NXP_ACCOUNT_RECORD* m_pAccount = nullptr;
  CQotReportCtrl* m_pGrid = nullptr;
  ITSResultRecords* m_pAnswer = nullptr;
  IHoldingRequestHolder* m_pPage = nullptr;
  CStockkeyPoolMgr m_pool{0};
  int m_nQuoteList = 0;
  int m_nRefresh = 0;
  std::string m_strTSID;
  std::string m_strSymbols;
};

class CHKHoldingReportData : public CHKHoldingData {
 public:
  // h1 becomes h3 and h2 what is left to sell; a holding of nothing gives no row.
  BOOL AddRow(const std::shared_ptr<COrder>& order) override;
};

// The page's columns on the grid (six, under a plain header); FALSE when they cannot be built.
BOOL SetupHKHoldingColumns(CQotReportCtrl* pGrid);
