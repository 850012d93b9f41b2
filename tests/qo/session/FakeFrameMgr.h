/*
 * Stands in for the program's frame manager by writing down the calls it receives instead of
 * acting on them. A test creates the window with CreateHidden, hands it to the code under test and
 * then reads the public members. Calls that share m_calls keep their order relative to one
 * another, while the others go to counters or lists of their own. Modal dialogs are the exception:
 * they really run, and the current one can be asked for meanwhile.
 */
#pragma once
// A frame manager for the session tests: a hidden window that records what the session
// managers ask of it and runs modal dialogs as the program's does.

#include <atomic>
#include <string>
#include <vector>

#include "support/NullFrameMgrHost.h"
#include "win/Dialog.h"

class CFakeFrameMgr : public CNullFrameMgrHost {
 public:
  // ShowNoticePopup fills this by position, so the order of the fields must stay that of its
  // arguments.
  struct Popup {
    int kind;
    std::string body, heading, link;
    UINT cmd;
  };

  // WS_POPUP without WS_VISIBLE creates a real window, able to receive messages, that does not
  // appear on the screen.
  BOOL CreateHidden() {
    return CreateEx(0, "QoTestWnd", "FrameMgr", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  }

  CWnd* GetModalDialog() const override { return m_pModal; }
  INT_PTR DoModalDialog(CDialog* pDlg) override {
    // Set before DoModal, which returns only when the dialog has ended, so code running meanwhile
    // finds the dialog through GetModalDialog. A null dialog leaves null here and answers 0.
    m_pModal = pDlg;
    if (!pDlg) return 0;
    const INT_PTR result = pDlg->DoModal();
    m_pModal = nullptr;
    return result;
  }
  void ClearClosing() override { ++m_nClosingCleared; }

  void SetCloudLoginState(int n) override { m_cloud.push_back(n); }
  BOOL IsNoticePopupClosed() const override { return !m_bPopupOpen; }
  void CloseNoticePopup() override {
    // Counts a call even when no popup is open, so m_nPopupCloses is the number of requests, not
    // of popups that went away.
    m_bPopupOpen = false;
    ++m_nPopupCloses;
  }
  BOOL ShowNoticePopup(int kind, const std::string& body, const std::string& heading,
                       const std::string& link, UINT cmd) override {
    m_popups.push_back({kind, body, heading, link, cmd});
    m_bPopupOpen = true;
    return TRUE;
  }
  void ShowSystemMessageDialog(const std::string& text) override {
    m_sysMsgDialogs.push_back(text);
  }
  void CheckUpdates() override { ++m_nUpdateChecks; }
  void ShowUpdateRequired() override { ++m_nUpdateRequired; }
  // Entries are a tag, a colon and the value: ShowUpdates(3) leaves "updates:3".
  void ShowUpdates(int n) override { m_calls.push_back("updates:" + std::to_string(n)); }
  void ShowCompanionSetup() override { m_calls.push_back("companion"); }
  void SetHistScheduleText(const std::string& t) override { m_calls.push_back("hist:" + t); }
  void HandleCommaList(const std::string& t) override { m_calls.push_back("comma:" + t); }
  void ApplyActReportOptions(const std::string& t) override { m_calls.push_back("two:" + t); }
  void ApplyNewPassword(const std::string& t) override { m_calls.push_back("password:" + t); }
  CInstalledProgramTable* GetInstalledProgramTable() const override { return m_pTable; }
  void SetConnectionState(int nState, const char*) override { m_trayStates.push_back(nState); }
  BOOL AddCommLog(int nKind, const char* text, int) override {
    // A null text is logged as an empty one, since appending a null pointer to a string is
    // undefined.
    m_commLog.push_back(std::to_string(nKind) + ":" + (text ? text : ""));
    return TRUE;
  }
  void SetWarningTexts(int nType, int nParam, int nState) override {
    m_calls.push_back("warning:" + std::to_string(nType) + "," + std::to_string(nParam) + "," +
                      std::to_string(nState));
  }
  void ShowWarningPopup() override { m_calls.push_back("warning popup"); }
  void ShowWarningBanner() override { m_calls.push_back("warning banner"); }

  CWnd* m_pModal = nullptr;
  // Atomic, like the counter below, so a test can read it while another thread raises it.
  std::atomic<int> m_nClosingCleared{0};
  std::atomic<int> m_nCloseRequests{0};
  std::vector<int> m_cloud;
  bool m_bPopupOpen = false;
  int m_nPopupCloses = 0;
  std::vector<Popup> m_popups;
  std::vector<std::string> m_sysMsgDialogs;
  int m_nUpdateChecks = 0;
  int m_nUpdateRequired = 0;
  std::vector<std::string> m_calls;
  std::vector<int> m_trayStates;
  std::vector<std::string> m_commLog;  // "kind:text"
  CInstalledProgramTable* m_pTable = nullptr;

 protected:
  // The application poll's WM_CLOSE is counted; the window stays.
  void OnClose() override { ++m_nCloseRequests; }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    // Keeps the command id from the low word and drops the notification code in the high word.
    // TRUE reports the command as handled.
    m_commands.push_back(LOWORD(wParam));
    return TRUE;
  }

 public:
  std::vector<UINT> m_commands;
};
