#pragma once
// What the stock and Hong Kong holding pages share: an account page with one holding grid (6947)
// and the page's one request held for its data object. The base runs the query cycle (sending,
// the result, refreshes, the requery notice of the page's market), the trade-service change, the
// grid's layout and its teardown; a page supplies its data object's steps, its service, its
// accounts and its requery code. UI thread only.

#include <memory>
#include <string>

#include "qo/report/AccountPageDlg.h"
#include "qo/report/QotReportCtrl.h"
#include "qo/report/StockHoldingData.h"

class CHoldingPageDlg : public CAccountPageDlg, public IHoldingRequestHolder {
  DECLARE_DYNAMIC(CHoldingPageDlg)

 public:
  CHoldingPageDlg(UINT nIDTemplate, CWnd* pParent);
  ~CHoldingPageDlg() override;

  void OnTradeServiceChanged() override;
  // The automatic query: only while visible, with the button and an account.
  void Refresh();
  // Destroys the rows' orders and empties the grid.
  void RemoveAllRows();
  CQotReportCtrl* GetGrid() { return m_pGrid.get(); }

  // ---- IHoldingRequestHolder ----
  ITSRequest* GetHeldRequest() const override { return GetPendingRequest(); }
  void ReleaseHeldRequest() override { ReleasePendingRequest(); }
  BOOL SendHeldRequest(ITSObject* pObject, ITSRequest* pRequest,
                       const NXP_ACCOUNT_RECORD* pAccount) override {
    return SendPageRequest(pObject, pRequest, pAccount);
  }

 protected:
  // ---- What a page supplies ----
  // The trade service the page queries (its connection decides a service change).
  virtual std::string GetPageServiceID() = 0;
  // Fills the accounts of the page's service; FALSE when none.
  virtual BOOL FillPageAccounts() = 0;
  // Forgets the page's own account copies (the combo is cleared before).
  virtual void ForgetPageAccounts() = 0;
  // The data object's query with the refresh flag (0 user, 1 automatic); FALSE when not sent.
  virtual BOOL QueryPageData(int nRefresh) = 0;
  // The data object reads the held answer and builds the rows.
  virtual void HandlePageData() = 0;
  // The data object forgets the grid.
  virtual void DetachPageData() = 0;
  // The lParam of another page's requery notice (1379) this page follows.
  virtual LPARAM GetRequeryCode() const = 0;

  // Cancels the pending request, empties the grid, disables the query button and queries.
  void Send(int nRefresh);

  CWnd* GetResultWnd() override { return m_pGrid.get(); }
  void OnRequestDone() override;
  LRESULT OnRefreshPage(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

  std::unique_ptr<CQotReportCtrl> m_pGrid;

 private:
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
};
