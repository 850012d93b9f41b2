#pragma once
// The Hong Kong holding page of the quick report pane: an account page with the Hong Kong
// holdings of one account in a grid, on the trade service of the main frame's current trade pane.
// A user query tells the trade-service session and the other pages (requery code 3); a click on
// a linked cell opens the trade pane with the holding's order (a sell at the fit price from the
// fourth column). No account synchronisation, no colour scheme. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/report/HKHoldingData.h"
#include "qo/report/HoldingPageDlg.h"
#include "qo/report/HoldingRequest.h"

// The page's template.
constexpr UINT IDD_QUICK_HK_HOLDING = 392;

class CQuickHKHoldingDlg : public CHoldingPageDlg {
  DECLARE_DYNAMIC(CQuickHKHoldingDlg)

 public:
  explicit CQuickHKHoldingDlg(CWnd* pParent = nullptr);
  ~CQuickHKHoldingDlg() override;

  BOOL Create(CWnd* pParent, int nFlag = 0) override;
  using CHoldingPageDlg::Create;

  // The trade-service id of the main frame's current trade pane; empty when there is none.
  std::string GetPageServiceID() override;
  CHKHoldingReportData* GetData() const { return m_pData.get(); }

 protected:
  bool AcceptAccount(const NXP_ACCOUNT_RECORD& account) const override;
  BOOL PreparePage() override;
  std::vector<std::vector<UINT>> GetLayoutRows() const override;
  void OnAccountChanged() override;
  BOOL HandlesAccountSync() const override { return FALSE; }
  // The accounts of the page's trade service (types 0 and 3), the first one selected.
  BOOL FillPageAccounts() override;
  void ForgetPageAccounts() override { m_pageAccounts.clear(); }
  BOOL QueryPageData(int nRefresh) override;
  void HandlePageData() override { m_pData->HandleResult(); }
  void DetachPageData() override {
    if (m_pData) m_pData->SetGrid(nullptr);
  }
  LPARAM GetRequeryCode() const override { return QOT_REQUERY_HK_HOLDING; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void OnHyperlink(const XTP_NM_REPORTRECORDITEM* pNotify);

  std::shared_ptr<CHKHoldingReportData> m_pData;
  std::vector<NXP_ACCOUNT_RECORD> m_pageAccounts;
};
