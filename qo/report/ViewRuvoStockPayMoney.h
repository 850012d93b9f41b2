#pragma once
// The edition's stock settlement page (應交割金額 of the stock group's 帳務 tabs): for the
// selected stock account the amounts due for settlement (NXPRequest_PayMoney), one row per trade
// date, settlement date and currency, each with a button that opens the settlement detail
// dialog of its date; the export button writes the grid to a CSV file the user chooses. The
// rows point into the kept answer; an account change refills them without a new request.

#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "win/ToolTips.h"

// One row: trade date, settlement date, currency name, amount (coloured by its sign) and the
// detail button; it keeps its record's address.
class CRuvoStockPayMoney : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoStockPayMoney)

 public:
  static constexpr int kColumnCount = 5;
  static constexpr int kDetailCommand = 6914;
  CRuvoStockPayMoney(const NXP_PAYMONEY_RECORD* pRecord, const std::string& strCurrency);
  const NXP_PAYMONEY_RECORD* GetRecord() const { return m_pRecord; }

 private:
  const NXP_PAYMONEY_RECORD* m_pRecord;
};

class CViewRuvoStockPayMoney : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoStockPayMoney)

 public:
  static constexpr UINT kTemplate = 888;
  static constexpr UINT kTitle = 61070;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kExportId = 745;
  static constexpr int kDetailColumn = 4;

  CViewRuvoStockPayMoney();
  ~CViewRuvoStockPayMoney() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  // The answer kept in the page's one result cache entry of the view's class with its account;
  // FALSE without a page cache or a selected account.
  BOOL CacheResult(ITSResult* pResult) override;
  // The page's cached answer shown again when the page keeps exactly one for the class and its
  // account is still listed.
  BOOL RestoreCachedResult() override;

  // The rows of the kept answer; FALSE without one.
  BOOL FillRows();
  void RunQuery();
  BOOL ExportRows();
  // The detail dialog of a row's settlement date, run modally (column 4's button).
  void OpenDetail(const CXTPReportRecord* pRecord);
  int GetRowCount() const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void Layout(int cx, int cy);
  void PlaceExportButton();
  void ReleaseAnswer();
  void WipeAccount();

  ITSResultPayMoney* m_pAnswer = nullptr;  // one reference
  NXP_ACCOUNT_INFO m_account{};            // the last request's block, for the detail dialog
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
