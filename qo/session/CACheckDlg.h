#pragma once
// The certificate check dialog (template 237): after a trade login it runs the certificate sign
// check of every account of the service that needs one (once per signer, signer key and class
// id), with a moving progress bar, and lists what the checks had to say. Modal.

#include <memory>
#include <string>

#include "NXProxy2/TSObject.h"
#include "win/Dialog.h"

class CMgrNX2;
class CProgressCtrlEx;

class CCACheckDlg : public CDialog {
 public:
  static constexpr UINT IDD = 237;
  static constexpr int kMessageText = 1151;
  static constexpr int kProgressPlace = 1152;
  static constexpr UINT_PTR kCheckTimer = 1;
  static constexpr int kStartFailed = 6;

  explicit CCACheckDlg(CWnd* pParent = nullptr);
  ~CCACheckDlg() override;

  void SetServiceId(const std::string& id) { m_strServiceId = id; }
  const std::string& GetServiceId() const { return m_strServiceId; }

  // Whether the account's certificate requirement needs a sign check.
  static BOOL NeedsCheck(const NXP_CA_RECORD& ca);
  // The key the accounts of one certificate share: "signer-signer key-class id".
  static std::string CertificateKey(const NXP_CA_RECORD& ca);

  // The checks (timer 1): the messages joined, one per line; the number of messages.
  int RunChecks();
  const std::string& GetMessages() const { return m_strMessages; }

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override;

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;

 private:
  void ShowMessages(int nCount);
  void StopProgress();

  std::string m_strServiceId;
  std::string m_strMessages;
  std::unique_ptr<CProgressCtrlEx> m_pProgress;
  CStatic m_text, m_place;
  CButton m_btnClose;
};
