#pragma once
// The user information dialog: a tabbed, modeless dialog with what the login service granted
// (exchanges and news providers with their validity), the installed programs with their
// versions, and the program updates the login service offers (UserVerDlg.h). The frame manager
// keeps it for the program's run and shows it on its command 1921, or on the updates page with
// a pending command.

#include <memory>
#include <string>
#include <vector>

#include "feed/Messages.h"
#include "qo/session/DialogAnchors.h"
#include "qo/session/SizedListCtrl.h"
#include "win/Dialog.h"

class CInstalledProgramTable;
struct QOV_AUTHINFO;

// First parameter of the login service's notice (QOM_APP_NOTIFY): a version check ended.
inline constexpr WPARAM kUserNoticeVersionCheck = 5;

// The base of the three pages: a child dialog that lays its controls out again when resized.
class CUserForm : public CDialog {
 public:
  static constexpr UINT IDD = 356;
  explicit CUserForm(UINT nIDTemplate = IDD, CWnd* pParent = nullptr);

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  // Remembers a control's place for the resizing.
  void Anchor(CWnd& wnd, const CRect& rect, int moveX, int moveY, int growX, int growY);
  void StartAnchors();
  CRect DlgRect(int l, int t, int r, int b) const;

 private:
  CDialogAnchors m_anchors;
};

// A list of items with their texts that shows them without hot tracking or choosing by mouse.
class CAppMenuListBox : public CListBox {
 protected:
  void OnMouseMove(UINT, CPoint) override {}
  void OnLButtonDown(UINT, CPoint) override {}
  void OnLButtonUp(UINT, CPoint) override {}
  void OnMouseLeave() override {}
};

// What the login service granted.
class CUserAuthDlg : public CUserForm {
 public:
  static constexpr UINT IDD = 376;
  static constexpr UINT kList = 6640;
  static constexpr UINT kCategories = 6641;
  static constexpr UINT kTimeText = 6642;
  static constexpr UINT kTitleText = 6643;

  explicit CUserAuthDlg(CWnd* pParent = nullptr);
  // Category 0 exchanges, 1 news providers.
  void SelectCategory(int nCategory);
  CSizedListCtrl& GetList() { return m_list; }

  // "%Y/%m/%d %H:%M" of an authorisation time: eight digits of the date and, with exactly
  // twelve, the last four the time (else 00:00); empty for a shorter text.
  static std::string FormatAuthTime(const std::string& text);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void AddRow(const std::string& name, const QOV_AUTHINFO* pAuth, bool bRemark);

  CListBox m_categories;
  CStatic m_title;
  CStatic m_time;
  CSizedListCtrl m_list;
  BOOL m_bFilling = FALSE;  // the list takes state changes only while it is filled
};

// The installed programs with their versions and history.
class CUserUpDlg : public CUserForm {
 public:
  static constexpr UINT IDD = 378;
  static constexpr UINT kVersionButton = 741;
  static constexpr UINT kPrograms = 6659;
  static constexpr UINT kHistoryText = 6661;

  CUserUpDlg(CInstalledProgramTable* pTable, CWnd* pParent = nullptr);
  // The history text of the shown programs.
  static std::string BuildHistoryText(const CInstalledProgramTable& table);
  // The list item of a program: "name\nversion: x\ndate: y".
  static std::string ItemText(const std::string& name, const std::string& version,
                              const std::string& date);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;

 private:
  CInstalledProgramTable* m_pTable;  // not owned
  CAppMenuListBox m_programs;
  CEdit m_history;
  CButton m_btnVersion;
};

class CUserVerDlg;
class IInstallerStarter;

class CUserInfoDlg : public CDialog {
 public:
  static constexpr UINT IDD = 375;
  static constexpr UINT kUserNameText = 6638;
  static constexpr UINT kTabs = 6639;
  static constexpr int kPageCount = 3;
  static constexpr int kUpdatesPage = 2;

  CUserInfoDlg(CInstalledProgramTable* pTable, IInstallerStarter* pStarter,
               CWnd* pParent = nullptr);
  ~CUserInfoDlg() override;

  // Refused (FALSE) outside 0 to 2.
  BOOL SelectPage(int nPage);
  int GetPage() const { return m_nPage; }
  // Stores the command (0 none, 1 download, other values version check), switches to the
  // updates page and, when that worked, posts it there (6657 for 1, 6645 for the others) and
  // clears it.
  void SetPendingCommand(int nCommand);
  int GetPendingCommand() const { return m_nPendingCommand; }
  // The login record's user name into label 6638.
  void RefreshUserName();
  CUserForm* GetPageWnd(int nPage) const;
  CUserVerDlg* GetUpdatesPage() const;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnShowWindow(BOOL bShow, UINT nStatus) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void PlacePages();
  void PostPendingCommand();

  CInstalledProgramTable* m_pTable;  // not owned
  IInstallerStarter* m_pStarter;     // not owned
  CStatic m_userName;
  CTabCtrl m_tabs;
  CButton m_btnClose;
  std::vector<std::unique_ptr<CUserForm>> m_pages;
  int m_nPage = 0;
  int m_nPendingCommand = 0;
  CDialogAnchors m_anchors;
};
