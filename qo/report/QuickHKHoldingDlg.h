#pragma once
// The Hong Kong holding page of the quick report pane: an account page with the Hong Kong
// holdings of one account in a grid, on the trade service of the main frame's current trade pane.
// A user query tells the trade-service session and the other pages (requery code 3); a click on
// a linked cell opens the trade pane with the holding's order (a sell at the fit price from the
// fourth column). No account synchronisation, no colour scheme. UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "qo/report/AccountPageDlg.h"
#include "qo/report/HKHoldingData.h"
#include "qo/report/HoldingRequest.h"
#include "qo/report/QotReportCtrl.h"

// The page's template.
constexpr UINT IDD_QUICK_HK_HOLDING = 392;

class CQuickHKHoldingDlg : public CAccountPageDlg, public IHoldingRequestHolder {
  DECLARE_DYNAMIC(CQuickHKHoldingDlg)

 public:
  explicit CQuickHKHoldingDlg(CWnd* pParent = nullptr);
  ~CQuickHKHoldingDlg() override;

  BOOL Create(CWnd* pParent, int nFlag = 0) override;
  using CAccountPageDlg::Create;
  void OnTradeServiceChanged() override;

  // The trade-service id of the main frame's current trade pane; empty when there is none.
  std::string GetPageServiceID();
  CQotReportCtrl* GetGrid() { return m_pGrid.get(); }
  CHKHoldingReportData* GetData() const { return m_pData.get(); }
  // The automatic query: only while visible, with the button and an account.
  void Refresh();
  // Destroys the rows' orders and empties the grid.
  void RemoveAllRows();

  // ---- IHoldingRequestHolder ----
  ITSRequest* GetHeldRequest() const override { return GetPendingRequest(); }
  void ReleaseHeldRequest() override { ReleasePendingRequest(); }
  BOOL SendHeldRequest(ITSObject* pObject, ITSRequest* pRequest,
                       const NXP_ACCOUNT_RECORD* pAccount) override {
    return SendPageRequest(pObject, pRequest, pAccount);
  }

 protected:
  bool AcceptAccount(const NXP_ACCOUNT_RECORD& account) const override;
  BOOL PreparePage() override;
  std::vector<std::vector<UINT>> GetLayoutRows() const override;
  CWnd* GetResultWnd() override { return m_pGrid.get(); }
  void OnAccountChanged() override;
  void OnRequestDone() override;
  LRESULT OnRefreshPage(WPARAM wParam, LPARAM lParam) override;
  BOOL HandlesAccountSync() const override { return FALSE; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  // The accounts of the page's trade service (types 0 and 3), the first one selected.
  BOOL FillPageAccounts();
  void Send(int nRefresh);
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
  void OnHyperlink(const XTP_NM_REPORTRECORDITEM* pNotify);

  std::unique_ptr<CQotReportCtrl> m_pGrid;
  std::shared_ptr<CHKHoldingReportData> m_pData;
  std::vector<NXP_ACCOUNT_RECORD> m_pageAccounts;
};
