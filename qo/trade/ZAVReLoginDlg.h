#pragma once
// The trading-server re-login dialog (template 25161): the user picks the market kind and the
// branch, types another account number and its password, and the trading service is logged in
// again with them. The password goes only into the login record; it is never logged. Modal.

#include <string>

#include "win/Dialog.h"

class ITSConfig;
struct NXP_BRANCH_INFO;

class ZAVReLoginDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25161;
  static constexpr int kKindCombo = 1290;
  static constexpr int kBranchCombo = 1291;
  static constexpr int kAccountEdit = 1121;
  static constexpr int kPasswordEdit = 1122;
  // Market kinds of the login record.
  static constexpr int kKindStock = 2;
  static constexpr int kKindFutures = 4;
  static constexpr int kAccountDigits = 7;

  explicit ZAVReLoginDlg(CWnd* pParent = nullptr);
  ~ZAVReLoginDlg() override;

  // The service's branch list (a reference is held until the dialog is gone) and the service id.
  void Prepare(ITSConfig* pBranches, const std::string& serviceId);
  // The account left-padded with "0" to seven characters; longer ones as they are.
  static std::string PadAccount(const std::string& account);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  // Lists the branches of the selected kind's market.
  void FillBranches();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The session manager logs the service in again with this dialog as owner; 1 on success,
  // else 0 with its last error text in errorText.
  virtual int ReLogin(std::string& errorText);
  // Aborts the session manager's running request.
  virtual void AbortLogin();

 private:
  int SelectedKind() const;
  // The selected branch's record; FALSE when it cannot be read.
  BOOL ReadSelectedBranch(NXP_BRANCH_INFO& record) const;
  // TRUE when the current UID already holds "<branch>-<account>" (message 37050 shown).
  BOOL IsDuplicate(const std::string& account);

  ITSConfig* m_pBranches = nullptr;  // one reference held
  std::string m_strServiceId;
  int m_bLoginStarted = 0;
  CStatic m_labelKind, m_labelBranch, m_labelAccount, m_labelPassword;
  CComboBox m_comboKind, m_comboBranch;
  CEdit m_editAccount, m_editPassword;
  CButton m_btnOk, m_btnCancel;
};
