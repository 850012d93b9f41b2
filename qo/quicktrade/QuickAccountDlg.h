#pragma once
// CQuickAccountDlg: the account dialog the second-generation quick bar opens (template 25189):
// the bar's current account shown in the stock holdings page (page kind 0) or the futures and
// options open-interest page (kinds 1 and 2), as a child filling the dialog. Esc ends it; Enter
// does not.

#include <memory>

#include "qoTrade/AccInfo.h"
#include "toolkit/ResizeDialog.h"

class CQuickFutOptOIDlg;
class CQuickStockHoldingDlg;

class CQuickAccountDlg : public CXTResizeDialog {
 public:
  static constexpr UINT IDD = 25189;

  explicit CQuickAccountDlg(CWnd* pParent);
  ~CQuickAccountDlg() override;

  // Copies the account record and the page kind in (before the dialog runs).
  void SetAccount(const AccInfo& account, int nPageKind);
  int GetPageKind() const { return m_nPageKind; }
  // The page made at initialisation; null for another page kind.
  CWnd* GetPage() const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;

 private:
  AccInfo m_account;
  std::unique_ptr<CQuickStockHoldingDlg> m_pStockDlg;
  std::unique_ptr<CQuickFutOptOIDlg> m_pFutOptDlg;
  int m_nPageKind = 0;
};
