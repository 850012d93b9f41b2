#pragma once
// The data-service login dialog. The data-service manager fills in the remembered user name and
// password and runs it modally; the dialog starts the login itself, follows the service's result
// notice (message 1134), switches to backup servers after failures and ends with IDOK once the
// user is logged in, IDCANCEL when cancelled or when the program version is too old (code 17).

#include <string>
#include <vector>

#include "qo/session/DialogAnchors.h"
#include "win/Dialog.h"

class CMgrQov;

class CLoginDlg : public CDialog {
 public:
  static constexpr UINT IDD = 371;
  static constexpr int kUserEdit = 6510;
  static constexpr int kPasswordEdit = 6511;
  static constexpr int kServerCombo = 6514;
  static constexpr int kAutoLoginCheck = 6515;
  static constexpr int kStatusEdit = 6516;
  static constexpr int kAddressEdit = 6517;
  static constexpr int kHiddenItem = 6518;
  static constexpr int kNoteStatic = 1121;
  static constexpr int kNetworkButton = 6900;
  // The base-data refresh dialog's result (wParam).

  explicit CLoginDlg(CWnd* pParent = nullptr);
  ~CLoginDlg() override;

  void SetUserName(const std::string& name) { m_strUserName = name; }
  void SetPassword(const std::string& password) { m_strPassword = password; }
  void SetKey(const std::string& key) { m_strKey = key; }
  const std::string& GetUserName() const { return m_strUserName; }

  // The last login result code the service answered (0 before any), also after the dialog ended.
  int GetLastResult() const { return m_nLastResult; }
  int GetShownCount() const { return m_nShownCount; }
  int GetBackupCount() const { return m_nBackupCount; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;

  LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnRefreshResult(WPARAM wParam, LPARAM lParam);
  void OnNetworkSettings();
  void OnServerSelChange();

 private:
  void CreateControls();
  void Reset();
  void FillServerBox();
  void SetIdleState();
  void SetLoggingInState();
  void AddStatusLine(const std::string& text);
  BOOL CheckServer();
  void Finish();
  static CMgrQov* Mgr();

  CEdit m_editUser;
  CEdit m_editPassword;
  CComboBox m_comboServer;
  CEdit m_editAddress;
  CEdit m_editStatus;
  CButton m_checkAutoLogin;
  CStatic m_staticHidden;
  CStatic m_staticNote;
  CButton m_btnOK;
  CButton m_btnCancel;
  CButton m_btnNetwork;

  std::string m_strUserName;
  std::string m_strPassword;  // credential: never logged
  std::string m_strKey;       // credential: kept for the manager, unused here
  int m_nShownCount = 0;
  int m_nBackupCount = 0;
  BOOL m_bCancelled = FALSE;
  int m_nLastResult = 0;
  BOOL m_bSwitchToBackup = FALSE;

  CStatic m_labels[3];
  CDialogAnchors m_anchors;
};
