#pragma once
// The frame manager: the application's main window, a hidden top-level window registered under
// the class "QOZFrameMgr" + application id so that a second start of the program finds it. It
// owns the main frames and the objects that live as long as the program.
//
// Built so far: its window and the window class, the managers' second phase in Init, the hub's
// window, opening and closing the main frames, the second-start senders and, on the receiving
// side, "ShellCmd:" texts (WM_COPYDATA), the queued command line (1467) and the open request
// (1924). Tray, popups, timers, plug-ins, mini mode, server clock and the start-message dialog
// are not built yet.

#include <atomic>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/FrameMgrHost.h"
#include "qo/marketdata/StockMgrHost.h"

class CMainFrame;
class CVexaAppImpl;
class CVexaUSNamedPipeMgr;

class CFrameMgr : public CFrameMgrHost, public IStockMgrHost {
  DECLARE_DYNCREATE(CFrameMgr)

 public:
  CFrameMgr();
  ~CFrameMgr() override;

  // Creates the window and what it owns, and runs the managers' second phase. FALSE at the
  // first step that fails; what was made is left to OnDestroy.
  virtual BOOL Init(int nExtraFrames);
  void SetStartFrameLimit(int n) { m_nStartFrameLimit = n; }
  int GetStartFrameLimit() const { return m_nStartFrameLimit; }
  int GetExtraFrames() const { return m_nExtraFrames; }

  // Opens main frames: kind 0 the start-up set (one per monitor plus the extra frames, cut to
  // the start frame limit), any other kind one more. At most twice that many frames stay open.
  virtual BOOL OpenMainWindow(int nKind, int nArg);
  // The lowest number from 1 up that no open main frame carries.
  int GetFreeFrameNumber() const;
  // A main frame being destroyed leaves the list; the last one gone ends the program unless
  // other applications of the login service still run. FALSE when it was not listed.
  BOOL RemoveMainFrame(CMainFrameHost* pFrame) override;
  // Closes every main frame, the last one first; the first by post.
  void CloseAll() override;
  // Set while every frame is being closed (a main frame then closes without asking).
  BOOL IsExiting() const override { return m_bClosingAll; }
  void SetExiting(BOOL bExiting) override { m_bClosingAll = bExiting; }
  BOOL IsClosing() const { return m_bClosing; }
  // The login state shown in the frames' titles.
  std::string GetLoginStateText() const override;
  // 1 when settings are kept per account; nothing sets the mode yet, so 0.
  int IsSaveSettingByAccount() const override { return 0; }
  void BroadcastToMainFrames(UINT message, WPARAM wParam, LPARAM lParam);
  // The main frames in creation order.
  std::vector<CMainFrame*> m_arrMainFrames;
  // Null for an index outside the list.
  CMainFrame* GetMainFrame(int nIndex) const;
  int GetMainFrameCount() const override { return static_cast<int>(m_arrMainFrames.size()); }
  CMainFrameHost* GetMainFrameHost(int nIndex) const override;

  // The second start's side: the running instance's frame manager window by class name. FALSE
  // when there is none; otherwise message 1924 is posted to it, or "ShellCmd:" + args is sent
  // with WM_COPYDATA (dwData 0, the text without its terminating zero).
  static BOOL PostOpenMainWindowRequest();
  static BOOL SendShellCommand(const char* args);

  // Steps start-up calls; their work is not built yet.
  void LoadSetupItems(BOOL bReload);
  void StartServerClock();
  void StopServerClock();
  // The tray icons: not available yet (FALSE).
  BOOL CreateTrayIcons();
  void CreateStartMessageDialog();
  void ShowStartMessage(const std::string& serviceId);
  void StartDialogBar();

  // ---- what the market-data hub uses ----
  // The quote engine's last system status (100 connected, 101 lost, ...).
  int GetEngineStatus() const { return m_nEngineStatus; }
  void SetEngineStatus(int nStatus) override { m_nEngineStatus = nStatus; }
  // States 3 to 5 are shown by the communication status dialog when it is open; the state is
  // kept for the dialog to show when it opens. Other states change nothing.
  void ShowCommState(int nState) override;
  int GetCommState() const { return m_nCommState; }
  // The server clock's current time; 0 while there is no server clock.
  std::time_t GetServerTime() const override { return m_tServerTime; }
  void SetServerTime(std::time_t t) { m_tServerTime = t; }
  // The host object handed to plug-ins; made with the frame manager object.
  CVexaAppImpl* GetHostObject() const override { return m_pHostObject.get(); }
  // The companion-program link; null (the companion program has no form here) unless set.
  CVexaUSNamedPipeMgr* GetNamedPipeMgr() const override { return m_pNamedPipeMgr.get(); }
  void SetNamedPipeMgr(std::unique_ptr<CVexaUSNamedPipeMgr> pLink);
  // After login: the symbol alerts of the host object's alert manager (7) and symbol-alert data
  // (18); 0 without host object or alert manager, else 1.
  int InitSymbolAlerts() override;
  // The command service is not available here: its result is 0, and kept.
  int ConnectCommandService() override;
  void DisconnectCommandService() override;
  int GetCommandServiceResult() const { return m_nCmdSvcResult; }
  // Plug-ins are not loaded yet: 0.
  int NotifyPluginsUIAction(int nAction, int nParam) override;
  // There is no cloud synchronisation object yet: nothing.
  void LogoutCloud(int nValue) override;
  // Every main frame's colour scheme reloads its number lists from the system parameters.
  void ReloadColorLists() override;
  // The frame manager's popup is not built yet: 0, nothing shown.
  int ShowPopupText(const char* text) override;

  // Keeps pDlg as the current modal dialog, runs it and answers its result; with null only
  // clears the current dialog. The busy mark until start-up clears it.
  INT_PTR DoModalDialog(CDialog* pDlg) override;
  CWnd* GetModalDialog() const override { return m_pModalDialog; }
  void ClearClosing() override { m_bClosing = FALSE; }
  // QOVChangePwd (password, 0) and the login record's password.
  void HandlePasswordChange(const std::string& password) override;
  static CWnd* const kBusyMark;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDestroy() override;
  void PostNcDestroy() override;
  BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyData) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // The readers of a WM_COPYDATA text; TRUE when one took it.
  virtual BOOL ReadShellCommand(const std::string& text);
  LRESULT OnShellCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenMainWindowRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnWebLoginHook(WPARAM wParam, LPARAM lParam);
  LRESULT OnFrameClosed(WPARAM wParam, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  // The program ends here: the modal dialog is cancelled, the user logged out and the login
  // record saved before the window goes.
  void OnClose() override;
  // Command 1942: asks, then closes everything.
  void OnExitCommand();
  void OnLastFrameRemoved();

 private:
  int m_nExtraFrames = 0;
  int m_nStartFrameLimit = 0;
  std::atomic<BOOL> m_bClosing{FALSE};  // the application poll clears it
  BOOL m_bClosingAll = FALSE;
  int m_nClosingFrames = 0;
  CWnd* m_pModalDialog;  // not owned
  BOOL m_bAutoDelete = TRUE;
  int m_nEngineStatus = 0;
  int m_nCommState = 0;
  std::time_t m_tServerTime = 0;
  int m_nCmdSvcResult = 0;
  std::unique_ptr<CVexaAppImpl> m_pHostObject;
  std::unique_ptr<CVexaUSNamedPipeMgr> m_pNamedPipeMgr;
};

// The frame manager kept by the application object; null before start-up made it the main
// window and after it was destroyed.
CFrameMgr* GetFrameMgr();
