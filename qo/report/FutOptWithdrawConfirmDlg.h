#pragma once
// The confirmation of one withdrawal application of a futures account, or of the cancel of
// one: the view fills it from the row whose button was pressed; OK has the request signed with
// the customer's certificate (the kit may ask for the key's passphrase) and runs it to its end.
// It ends with 1 when the broker accepted; a refused application stays open with OK disabled
// and the broker's message shown, a refused cancel shows its message and ends with 2; Cancel
// ends with 8. Modal, UI thread only.

#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/WithdrawConfirmDlg.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CFutOptWithdrawConfirmDlg : public CWithdrawConfirmDlgBase {
  DECLARE_DYNAMIC(CFutOptWithdrawConfirmDlg)

 public:
  static constexpr int kEndAccepted = 1;
  static constexpr int kEndRefused = 2;
  static constexpr int kEndClosed = 8;

  explicit CFutOptWithdrawConfirmDlg(CWnd* pParent = nullptr);
  ~CFutOptWithdrawConfirmDlg() override;

  // ---- Set by the view before the dialog runs ----
  BOOL m_bCancelMode = FALSE;
  // The application: bank id, bank account, currency, amount.
  std::string m_strBankID, m_strBankAccount, m_strCurrency;
  double m_dAmount = 0;
  // The cancel (with the bank fields above): the application's time and id.
  int m_nApplyTime = 0;
  std::string m_strReference;
  // Signing: the service, the user's UID of it, the account type.
  std::string m_strServiceID, m_strUID;
  int m_nAccType = 0;
  // The service object (one reference taken) and a copy of the selected account's block.
  void SetServiceObject(ITSObject* pObject);
  void SetAccountInfo(const NXP_ACCOUNT_INFO& info);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // Runs the application or the cancel; the dialog's end (1, 2 or 8) or 0 to stay open.
  int RunRequest();

  ITSObject* m_pObject = nullptr;  // one reference
  NXP_ACCOUNT_INFO m_account{};
};
