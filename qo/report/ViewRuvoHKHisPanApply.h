#pragma once
// The Hong Kong stock account's history of withdrawal applications between the two dates of
// the pickers (NXPRequest_HKQueryHistWithdraw): per application its confirmation and
// application dates, currency, amount, remark (hidden) and status. Rows of an answer for
// another account than the selected one are not shown. UI thread only; the rows point into the
// kept answer.

#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/FutOptAnswer.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "win/ToolTips.h"

class CRuvoHKHisPanApplyRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKHisPanApplyRec)

 public:
  CRuvoHKHisPanApplyRec(const NXP_HKQueryWithdrawInfo* pRow, const std::string& strCurrencyName);
  const NXP_HKQueryWithdrawInfo* GetRow() const { return m_pRow; }

 private:
  const NXP_HKQueryWithdrawInfo* m_pRow;
};

class CViewRuvoHKHisPanApply : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoHKHisPanApply)

 public:
  static constexpr UINT kTemplate = 1061;
  static constexpr UINT kTitle = 67570;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kLabelId = 650;
  static constexpr UINT kExportId = 745;

  CViewRuvoHKHisPanApply();
  ~CViewRuvoHKHisPanApply() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override {
    if (CXTButton* button = GetQueryButton(); button && button->m_hWnd)
      button->EnableWindow(bEnable);
  }
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override {
    return pAccount && (pAccount->nAccType == 0 || pAccount->nAccType == 3);
  }
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;

  BOOL ShowRows();
  // The shown columns of the rows to a CSV file the user chooses.
  BOOL ExportRows();
  CQOIconButton* GetExportButton() { return &m_btnExport; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CSystemColorLabel m_label;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
  CFutOptAnswer<ITSResultHKQueryWithdraw> m_answer;
  std::string m_strQueryAccount;
};
