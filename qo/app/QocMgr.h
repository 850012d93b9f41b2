#pragma once
// The owner of the service managers: holds the eight managers, the login record and the server
// list, and runs the managers' phases: InitPre on its own phase thread while the UI thread waits,
// InitPos on the UI thread with the frame manager window, then at the end TermPre on the UI
// thread (last manager first) and TermPos back on the phase thread (last first). It also holds
// the start and closing splash, the clean-up of old files, the external command channel, the
// maintenance commands and the installer launch at exit.
//
// One owner exists program-wide (GetQocMgr). An owner constructed later takes over until it is
// destroyed; tests use that to run the phases with managers of their own.

#include <memory>
#include <string>
#include <vector>

#include "qo/base/SharedUtil.h"  // GetLocalIPAddresses, which the owner hands on
#include "qo/session/SessionManagers.h"
#include "win/Types.h"

class CQovServerList;
class IAlertMgr;
class CSplashThread;
class CWnd;

class CQocMgr : public CSessionManagers {
 public:
  CQocMgr();
  virtual ~CQocMgr();
  CQocMgr(const CQocMgr&) = delete;
  CQocMgr& operator=(const CQocMgr&) = delete;

  // The first phase of every manager on the phase thread; TRUE when all succeeded. A manager
  // that fails stops the pass and message 37171 is shown; one that clears its go-on flag lets
  // the pass go on and fails it silently.
  BOOL InitPre();
  // The second phase with the frame manager window; FALSE at the first manager that fails.
  BOOL InitPos(CWnd* pFrameWnd);
  // The two stop phases, then the phase thread ends; the phase list is emptied.
  void Term();

  void ShowSplash(BOOL bClosing, int nUnused = 0);
  void CloseSplash();
  CSplashThread* GetSplash() const { return m_pSplash.get(); }

  // Deletes files older than seven days matching pattern (empty: all) in folder (ending with a
  // backslash); with bRecurse also inside subfolders, which are removed when left empty.
  static void DeleteOldFiles(const std::string& folder, const std::string& pattern, BOOL bRecurse);

  // The external command channel: every "launchYumo" pair with a value sends message 1462 to the
  // frame manager. TRUE when at least one was sent.
  BOOL HandleZWLCmd();
  // The text of the last broker "loginYumo" web login hook; a "logoutYumo" empties it.
  const std::string& GetWebLoginText() const { return m_strWebLogin; }
  void SetWebLoginText(const std::string& text) { m_strWebLogin = text; }
  // Maintenance commands of the command line; non-zero when one ran (the program then ends).
  int RunMaintenanceCommands();
  // 1 when the XML parser the program needs is there.
  int CheckComponent();
  // Moves the subkeys of the old "QOC" key of HKEY_LOCAL_MACHINE under the application key and
  // deletes it; nothing without an application object or without subkeys.
  static void MoveOldQocKey();
  // Launches the installer the application keeps for the exit, when there is one.
  void RunPendingInstaller();

  // The managers in phase order (filled by InitPre).
  const std::vector<CMgrBase*>& GetPhaseList() const { return m_phaseList; }
  CQovServerList* GetServerList() const override { return m_pServerList.get(); }
  const std::string& GetLocalAddresses() const override { return m_strLocalAddresses; }
  const std::string& GetServiceRegPath() const override { return m_strServiceRegPath; }
  const std::string& GetProductText() const override { return m_strProductText; }
  const std::string& GetProductRegionText() const override { return m_strProductRegionText; }
  // A text the main frames add to their title; empty for none.
  const std::string& GetExtraTitle() const override { return m_strExtraTitle; }
  void SetExtraTitle(const std::string& text) { m_strExtraTitle = text; }
  // The alert manager's data and sound folders set again (ResetAlertManagerFolders).
  void ResetAlertSoundFolder() override;
  // The alert library's manager interface for the plug-ins' host object; null while the library
  // has none.
  IAlertMgr* GetAlertInterface();
  // The user who was logged in last; set at logout.
  const std::string& GetLastUser() const { return m_strLastUser; }
  void SetLastUser(const std::string& user) override { m_strLastUser = user; }
  // Whether the phase thread runs.
  BOOL HasPhaseThread() const { return m_hPhaseThread != nullptr; }

 protected:
  // Fills the phase list: data service, quote engine, trading, alerts, DDE, messages, reports,
  // quote automation.
  virtual void FillPhaseList();
  std::vector<CMgrBase*> m_phaseList;

 private:
  DWORD PhaseThread();
  void ShowStartFailure();

  std::string m_strLocalAddresses;
  std::string m_strServiceRegPath;
  std::string m_strProductText;
  std::string m_strProductRegionText;
  HANDLE m_hPhaseThread = nullptr;
  HANDLE m_hStop = nullptr;
  HANDLE m_hFirstPhaseDone = nullptr;
  HANDLE m_hFinished = nullptr;
  BOOL m_bFirstPhaseOk = FALSE;
  BOOL m_bFailureBoxDue = FALSE;
  std::unique_ptr<CSplashThread> m_pSplash;
  std::string m_strWebLogin;
  std::string m_strExtraTitle;
  std::string m_strLastUser;
  std::unique_ptr<CQovServerList> m_pServerList;
  ISessionHost* m_pPrevious = nullptr;  // not owned
};

// The program-wide owner; never null. Its managers: qo/session/SessionHost.h.
CQocMgr* GetQocMgr();

