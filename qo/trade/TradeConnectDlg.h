#pragma once
// CTradeConnectDlg (template 231): the start of the edition that logs in through the trading
// service. Before the main windows open, every configured trading service must hold its
// connection object: the dialog asks each for it with a moving progress bar and ends with 6 by
// itself when all answered; otherwise it lists the failed services with the reason and lets the
// user retry, or go on (OK, Cancel) with the services that did connect. Modal.

#include <memory>
#include <string>

#include "qo/report/TitleLabel.h"
#include "win/Dialog.h"

class CProgressCtrlEx;

// The dialog's message label: bold, 14 pixels, in its text colour over the dialog (transparent
// background, the null brush), the system's button colours until set.
class CColorTitleLabel : public CTitleLabelKind {
 public:
  CColorTitleLabel() : CTitleLabelKind(kBold, 14) {}
};

class CTradeConnectDlg : public CDialog {
 public:
  static constexpr UINT IDD = 231;
  static constexpr int kMessageLabel = 1151;
  static constexpr int kProgressPlace = 1152;
  static constexpr int kRetryButton = 4;
  static constexpr UINT_PTR kAttemptTimer = 1;
  // The answer that lets the start go on.
  static constexpr int kReady = 6;

  explicit CTradeConnectDlg(CWnd* pParent = nullptr);
  ~CTradeConnectDlg() override;

  // One attempt over every service: the number ready; the lines of the failed ones.
  int RunAttempt();
  int GetReadyCount() const { return m_nReady; }
  CColorTitleLabel& GetMessageLabel() { return m_message; }
  const std::string& GetMessageText() const { return m_strMessage; }
  // The line of a failed service from the proxy's last error (type, code, description); with
  // bKnown 0 the line of an error the proxy does not know.
  static std::string FailureLine(const std::string& name, BOOL bKnown, int type,
                                 const std::string& code, const std::string& description);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;

 private:
  BOOL InitControls();
  void ShowFailures(int nServices);
  void StopProgress();

  std::unique_ptr<CProgressCtrlEx> m_pProgress;
  CColorTitleLabel m_message;
  CStatic m_place;
  CButton m_btnOk, m_btnRetry;
  int m_nReady = 0;
  // The label's height before the first list of failures.
  int m_nLineHeight = 0;
  std::string m_strMessage;
};
