#pragma once
// The updates: the page of the user information dialog that lists the program updates the login
// service offers, the notice that an update is required, and the companion setup. They show what
// the login service reports; the installers are Windows programs, so nothing is downloaded or
// started here: the download, the install and the companion setup say that they are not
// available.

#include <string>

#include "qo/session/SizedListCtrl.h"
#include "qo/session/UserInfoDlg.h"

class CInstalledProgramTable;
struct CUpdateRecord;

// The frame manager's installer starts, as the update dialogs call them; FALSE when nothing
// was started (which is always here).
class IInstallerStarter {
 public:
  virtual BOOL RunDownloadedInstaller(const std::string& path, BOOL bConfirm, CWnd* pOwner) = 0;
  virtual BOOL RunCompanionInstaller(const std::string& path, BOOL bConfirm, CWnd* pOwner) = 0;

 protected:
  ~IInstallerStarter() = default;
};

class CUserVerDlg : public CUserForm {
 public:
  static constexpr UINT IDD = 377;
  static constexpr UINT kVersionCheckButton = 6645;
  static constexpr UINT kList = 6646;
  static constexpr UINT kAddressText = 6648;
  static constexpr UINT kProductText = 6650;
  static constexpr UINT kTimeText = 6651;
  static constexpr UINT kPercentText = 6653;
  static constexpr UINT kReceivedText = 6654;
  static constexpr UINT kTotalText = 6655;
  static constexpr UINT kProgress = 6656;
  static constexpr UINT kDownloadButton = 6657;
  static constexpr UINT kCancelButton = 6658;

  CUserVerDlg(CInstalledProgramTable* pTable, IInstallerStarter* pStarter, CWnd* pParent = nullptr);

  // Empties the list and lists every shown program with an offered update.
  void FillList();
  CSizedListCtrl& GetList() { return m_list; }
  // "%.2f%%" of received against total (a total of 0 counts as 1).
  static std::string PercentText(unsigned received, unsigned total);
  // "%Y/%m/%d %H:%M:%S" of a 14-digit time stamp; empty for any other text.
  static std::string StampText(const std::string& stamp);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CUpdateRecord* SelectedRecord() const;
  void ShowSelection();
  void EnableDetails(BOOL bEnable);
  void DownloadOrInstall();
  void VersionCheck();
  void OnVersionCheckDone(LPARAM lParam);

  CInstalledProgramTable* m_pTable;  // not owned
  IInstallerStarter* m_pStarter;     // not owned
  BOOL m_bCheckAsked = FALSE;        // the user asked for the check whose end comes next
  BOOL m_bShowingMessage = FALSE;
  CSizedListCtrl m_list;
  CProgressCtrl m_progress;
  CButton m_btnDownload;
  CButton m_btnCheck;
  CButton m_btnCancel;
  CStatic m_labels[6];
  CStatic m_fields[6];
};

// The companion program's setup (template 517): its download address comes from the active
// trading service's settings; its progress survives restarts in "\SetupStatus.ini".
class CSetupProgressDlg : public CDialog {
 public:
  static constexpr UINT IDD = 517;
  static constexpr UINT kStartCommand = 6657;
  static constexpr UINT kCancelCommand = 6658;
  static constexpr UINT kPercentText = 6653;

  explicit CSetupProgressDlg(CWnd* pParent = nullptr);
  // "Progress" of section "VexaUS_Setup" ("NoFile" when missing).
  static std::string ReadProgress();
  static void WriteProgress(const std::string& value);
  const std::string& GetAddress() const { return m_strAddress; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;

 private:
  // Each showing takes the address again; without one the dialog closes with a message.
  void Start();
  std::string m_strAddress;
  CStatic m_text;
  CProgressCtrl m_progress;
  CButton m_btnCancel;
};
