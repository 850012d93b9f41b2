#pragma once
// The trade UID association dialog (template 218) of one trading service: the UIDs associated
// with the service's main UID, with their login state; a new UID is associated by logging it in
// (through the UID login dialog), an associated one is logged in or out, moved up or down, or
// its association removed. Every change acts on the service's trade-UID set at once; when the
// UID trading works with changes, the frame manager switches the program to it. Modal.

#include <memory>
#include <string>

#include "qo/trade/UidListModel.h"
#include "win/Dialog.h"

class CQOIconButton;
class CUidLoginDlg;
class CUidMgr;

// The window object of the window's parent; null without one.
CWnd* GetParentWindow(CWnd* pWnd);

class CUidAssocDlg : public CDialog {
 public:
  static constexpr UINT IDD = 218;
  static constexpr int kUidEdit = 1121;
  static constexpr int kPasswordEdit = 1122;
  static constexpr int kAddButton = 1101;
  static constexpr int kCloseButton = 1102;
  static constexpr int kUpButton = 1103;
  static constexpr int kDownButton = 1104;
  static constexpr int kRemoveButton = 1105;
  static constexpr int kLoginButton = 1106;
  static constexpr int kLogoutButton = 1107;
  static constexpr int kNothingCommand = 1108;
  static constexpr int kUidList = 1240;
  static constexpr int kCurrentUidText = 1151;
  static constexpr UINT kIconBitmap = 55;

  explicit CUidAssocDlg(CWnd* pParent = nullptr);
  ~CUidAssocDlg() override;

  void SetUidMgr(CUidMgr* pUidMgr) { m_pUidMgr = pUidMgr; }
  const CUidListModel& GetModel() const { return m_model; }
  // The static text of the current UID: its display name, else the UID itself.
  std::string CurrentUidText() const;

  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnAddUid();
  void OnMoveUp();
  void OnMoveDown();
  void OnRemoveUid();
  void OnLoginUid();
  void OnLogoutUid();
  void FillList();
  void UpdateButtons();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The UID login dialog run modally; its end code. Virtual so tests can answer it.
  virtual INT_PTR RunLoginDlg(CUidLoginDlg& dlg);
  // The trading manager's UID connection (0 logs out): 1 on success, else 0 with its last error
  // text in errorText.
  virtual int ConnectUid(const std::string& serviceId, const std::string& uid, int bConnect,
                         std::string& errorText);
  // The frame manager makes the UID the working one of the service.
  virtual void SwitchTradeUid(const std::string& serviceId, const std::string& uid);

 private:
  void ShowCurrentUid();
  void ReplaceLine(int index);
  // Logs u out; on failure shows the error (59345 when none). TRUE when it is logged out.
  BOOL LogoutUid(const std::string& uid);
  void SwitchBackToMain();
  void EnableItem(int nID, BOOL bEnable);

  CUidMgr* m_pUidMgr = nullptr;  // not owned
  CUidListModel m_model;
  CStatic m_labelUid, m_labelPassword, m_labelCurrent, m_current;
  CEdit m_editUid, m_editPassword;
  CButton m_btnAdd, m_btnClose;
  CListBox m_list;
  std::unique_ptr<CQOIconButton> m_btnIcons[5];  // 1103 to 1107
};
