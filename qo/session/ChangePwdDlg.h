#pragma once
// The change-password dialog (template 370): the new password twice, checked against the
// service's length limits, then changed at the data service (service index -1) or at the trading
// service of the index. The password is never logged or shown. Modal; IDOK only after a change
// that succeeded, the new password then readable.

#include <memory>
#include <string>

#include "qoUI/BalloonEdit.h"
#include "win/Dialog.h"

class IHtmlMessageView;

class CChangePwdDlg : public CDialog {
 public:
  static constexpr UINT IDD = 370;
  static constexpr int kNoticeLabel = 6964;
  static constexpr int kLimitLabel = 6527;
  static constexpr int kCurrentEdit = 6511;
  static constexpr int kNewEdit = 6512;
  static constexpr int kConfirmEdit = 6513;
  static constexpr int kMaxLength = 12;
  // The web text window's place, in dialog units high.
  static constexpr int kHtmlHeight = 40;

  explicit CChangePwdDlg(CWnd* pParent = nullptr);
  ~CChangePwdDlg() override;

  // -1 the data service; otherwise the trading service's index.
  void SetServiceIndex(int nIndex) { m_nServiceIndex = nIndex; }
  int GetServiceIndex() const { return m_nServiceIndex; }
  void SetShowNotice(BOOL bShow) { m_bShowNotice = bShow; }
  // The caller's two texts (the trade UID and its current password); not used by the dialog.
  void SetCallerTexts(const std::string& first, const std::string& second);
  // The service's length limits (both 0: not checked).
  void SetLengthLimits(int nMin, int nMax);
  const std::string& GetNewPassword() const { return m_strNewPassword; }

  // Whether the program has a login manager that reports a login. The login state is kept above
  // the sessions, so the application hands the dialog its test; without one nothing is changed.
  using LoginMgrCheck = BOOL (*)();
  static void SetLoginMgrCheck(LoginMgrCheck pfnCheck);

  // The string id of the first refusal of the fields (0: they pass), and the limits it names.
  static UINT CheckFields(const std::string& typed, const std::string& confirmation, int nMin,
                          int nMax);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void OnMove(int x, int y) override;
  void OnDestroy() override;

 private:
  // The trading model's password message of the service in the web text window.
  void ShowServiceMessage();
  // Shortened to end at the content (client rectangle in pixels), then centred.
  void FitToContent(const CRect& content);

  int m_nServiceIndex = -1;
  BOOL m_bShowNotice = FALSE;
  int m_nMin = 0, m_nMax = 0;
  std::string m_strFirst, m_strSecond;
  std::string m_strNewPassword;
  CStatic m_notice, m_limit, m_labelNew, m_labelConfirm;
  CBalloonEdit m_editNew, m_editConfirm;
  CButton m_btnOk, m_btnCancel;
  CStatic m_htmlPlace;
  std::unique_ptr<IHtmlMessageView> m_pHtml;
};
