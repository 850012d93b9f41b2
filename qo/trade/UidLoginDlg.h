#pragma once
// The UID login dialog (template 225): logs one further trade UID of a trading service in
// through the trading manager, with the progress and the outcome in a status line. In automatic
// mode (UID and password filled in by the opener) it presses OK by itself 100 ms after it opens.
// The password lives in the dialog only until the dialog is gone; it is never logged. Modal.

#include <string>

#include "win/Dialog.h"

class CUidMgr;

class CUidLoginDlg : public CDialog {
 public:
  static constexpr UINT IDD = 225;
  static constexpr int kUidEdit = 1121;
  static constexpr int kPasswordEdit = 1122;
  static constexpr int kStatusLine = 1123;
  static constexpr UINT_PTR kAutoTimer = 1;
  static constexpr UINT kAutoDelayMs = 100;

  CUidLoginDlg(const std::string& uid, CWnd* pParent);
  CUidLoginDlg(const std::string& uid, const std::string& password, CWnd* pParent);
  ~CUidLoginDlg() override;

  int m_nLoggedIn = 0;   // 1 after a login of this dialog succeeded
  int m_nAutoMode = 0;   // set by the opener
  int m_nSuccess = 0;    // 1 when the dialog ends with the UID logged in; read by the opener
  std::string m_strUid;  // empty after a cancel
  std::string m_strPassword;
  CUidMgr* m_pUidMgr = nullptr;  // the service's trade-UID set; not owned
  UINT_PTR m_nTimerId = 0;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  // The trading manager's UID connection (1 logs in, 0 out): 1 on success, else 0 with its last
  // error text in errorText. Virtual so tests can stand in for the trading server.
  virtual int ConnectUid(const std::string& serviceId, const std::string& uid,
                         const std::string& password, int bConnect, std::string& errorText);
  // Aborts the trading manager's running UID request.
  virtual void AbortRequest();

 private:
  void SetStatus(const std::string& text);
  void SetCancelText(UINT nStringId);
  void EnableOk(BOOL bEnable);
  void WipePassword();

  CStatic m_labelUid, m_labelPassword;
  CEdit m_editUid, m_editPassword, m_status;
  CButton m_btnOk, m_btnCancel;
};
