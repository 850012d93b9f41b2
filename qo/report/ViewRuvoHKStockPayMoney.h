#pragma once
// The Hong Kong stock account's money to pay or receive: for the selected stock or Hong Kong
// account the typed request NXPRequest_HKPayMoney, one grid record per answer record (its day,
// the signed amount, the currency's name). The rows do not depend on the selected account: an
// account change shows the kept answer again. The export button writes the three columns to a
// CSV file; the page keeps the last answer, so a view made again shows it without asking.

#include <string>
#include <vector>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "win/ToolTips.h"

// One record: the day ("%Y/%m/%d", an empty cell for 0), the amount "%.2f" in the display form
// with "+" above zero, and the currency name. Built without a record it has no cells.
class CRuvoHKStockPayMoney : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKStockPayMoney)

 public:
  static constexpr int kColumnCount = 3;
  CRuvoHKStockPayMoney(const NXP_HKPayMoneyInfo* pRecord, const std::string& strCurrency);
};

// The amount's cell text.
std::string HKPayMoneyAmountText(double dAmount);

class CViewRuvoHKStockPayMoney : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoHKStockPayMoney)

 public:
  static constexpr UINT kTemplate = 1060;
  static constexpr UINT kTitle = 67703;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kExportId = 745;

  CViewRuvoHKStockPayMoney();
  ~CViewRuvoHKStockPayMoney() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;
  // The page's tab shown: the columns spread over the grid, none giving way.
  void OnViewActivated(const std::vector<std::string>& items) override;

  // The records of the kept answer; FALSE without one.
  BOOL ShowResult();
  BOOL OnQuery();
  void OnAccountChanged();
  BOOL OnExport();
  int GetRowCount() const;
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  BOOL HasResult() const { return m_pResult != nullptr; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ReleaseResult();
  void FitGrid(int nFitColumn);

  ITSResultPayMoneyHK* m_pResult = nullptr;  // one reference
  std::string m_strRequestAccount;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
