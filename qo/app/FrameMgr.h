#pragma once
// The frame manager: the application's main window, a hidden top-level window registered under
// the class "QOZFrameMgr" + application id so that a second start of the program finds it. It
// owns the main frames and the objects that live as long as the program.
//
// Built so far: its window and the window class, the managers' second phase in Init, the hub's
// window, opening and closing the main frames, the second-start senders and, on the receiving
// side, "ShellCmd:" texts (WM_COPYDATA), the queued command line (1467) and the open request
// (1924), the timers (the data pump, the daily symbol-alert reset, the clock tick) and the server
// clock, the tray icons and the tray menu, the plug-ins, the mini mode and its hot keys, the
// notice, message and warning popups and the history-data scheduler. The start-message dialog is
// not built yet.

#include <atomic>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qo/base/FrameMgrHost.h"
#include "qo/marketdata/StockMgrHost.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/app/NoticePopup.h"
#include "qo/services/PluginTable.h"
#include "toolkit/PopupControl.h"

class CHistScheduleDlg;
class CMainFrame;
class CMenu;
class CMiniAlertDlg;
class CXTPTrayIcon;
class CQueryObject;
class CServerClock;
class CVexaAppImpl;
class CVexaUSNamedPipeMgr;

// Deletes the frame manager's objects whose classes this header does not show.
struct CPeripheryDelete {
  void operator()(CHistScheduleDlg* p) const;
  void operator()(CMiniAlertDlg* p) const;
  void operator()(IMiniVexaWnd* p) const;
};

class CFrameMgr : public CFrameMgrHost,
                  public IStockMgrHost,
                  public IPluginHost,
                  public IHotkeySink {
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
  // ---- tray icons and tray menu ----
  // The connection icon (FALSE when the desktop refuses it) and, in the trade-login edition,
  // the trade icon.
  BOOL CreateTrayIcons();
  // The trade icon when it is missing (a refused one is ignored).
  void EnsureTradeIcon();
  void RemoveTrayIcons();
  static constexpr int kTrayStates = 6;
  // Shows a data-connection state on the connection icon, the communication status and the login
  // service: the data service's states 0 to 2 (CMgrQov) or the quote engine's 3 to 5 (CMgrMv).
  void SetConnectionState(int nState, const char* text) override;
  int GetConnectionState() const { return m_nConnState; }
  // The state's text; empty outside 0 to 5.
  std::string GetStateText(int nState) const;
  std::string GetCurrentStateText() const;
  void UpdateCommStatus(int nState);
  // Hands a record to the communication logs; TRUE.
  BOOL AddCommLog(int nKind, const char* text, int nValue);
  void ShowBalloon(const char* text, const char* title, DWORD dwIcon, UINT nTimeout);
  void SetTradeState(int nState, const char* text);
  // The trade icon animates with a fill text until the tray is clicked or the state is set.
  void StartFillNotice(const std::string& text);
  void StopFillNotice();
  CXTPTrayIcon* GetTrayIcon() const { return m_pTrayIcon.get(); }
  CXTPTrayIcon* GetTradeTrayIcon() const { return m_pTradeTrayIcon.get(); }
  // The first popup of the frame manager's menu bar; null when the menu is missing.
  CMenu* GetTrayMenu();
  // Puts the trade services' log-in / log-out popups where the tray menu's placeholder was.
  BOOL InsertTradeServiceMenus();
  // The enable and check rule of a tray command; FALSE when it has none.
  BOOL GetTrayCommandState(UINT nID, BOOL* pEnable, BOOL* pCheck);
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
  // ---- timers, data pump and server clock ----
  enum : UINT { kClockTimer = 1, kPumpTimer = 4, kDailyResetTimer = 5 };
  // Timer 4 runs every "SystemTimeInterval" ms, and not at all when that is 0 or less; timer 5
  // every three minutes.
  void StartPumpTimer();
  void StopPumpTimer();
  void StartDailyResetTimer();
  void StopDailyResetTimer();
  // The engine's clock callback starts ticking; FALSE when the clock cannot be made.
  BOOL StartServerClock();
  void StopServerClock();
  // Brings the server clock up to date and shows it in every status bar; with resync also ends
  // a login past its session end time.
  void RefreshServerClock(BOOL bResync);
  std::time_t GetServerClockTime(BOOL bResync) override;
  void AddClockListener(IClockListener* pListener) override;
  void RemoveClockListener(IClockListener* pListener) override;
  // UpdateWindow on every main frame that has a window.
  void UpdateMainFrames();
  // The UI-thread load sampler: made and started once (FALSE when it exists already, cannot be
  // made or its thread cannot start); its headroom is 15 while there is none.
  BOOL InitPerformanceQuery();
  virtual float GetUIThreadHeadroom();
  void StopPerformanceQuery();
  BOOL HasPerformanceQuery() const { return m_pQuery != nullptr; }
  // 1 from the daily symbol-alert reset until the first timer-5 tick from 05:10:00 on.
  int GetDailyResetFlag() const { return m_nDailyResetFlag; }
  // TRUE when a session end text ("YYYYMMDD-HHMMSS") is set and t lies past it.
  static BOOL IsPastSessionEnd(const std::string& endText, std::time_t t);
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
  // PluginUIAction.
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

  // ==== Plug-ins, mini mode and hot keys, popups, history scheduler ====
  // (FrameMgrPeriphery.cpp, FrameMgrPlugins.cpp, FrameMgrMiniMode.cpp, NoticePopup.cpp,
  // MsgPopup.cpp, HistScheduler*.cpp)
  // Start-up (Init) and tear-down (OnDestroy) steps of these parts.
  BOOL InitPeriphery();
  void TermPeripheryFirst();
  void TermPeripheryLast();
  // Numbered messages of these parts; FALSE for any other message.
  BOOL OnPeripheryMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // First taker wins: the mini window (in mini mode entered from normal mode), the plug-ins,
  // the window's own.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- plug-ins ----
  CPluginTable* GetPluginTable() override { return m_pPluginTable.get(); }
  CPluginSite* GetPluginSite() override { return m_pPluginSite.get(); }
  CFrameMgr* GetPluginFrameMgr() override { return this; }
  // FALSE without a table, else TRUE after every library was told.
  BOOL PluginUIAction(int nAction, int nValue);
  BOOL PluginPreTranslateMessage(MSG* pMsg);
  void UnloadPluginObject(IVexaPlugin* pObject) override;
  void UnloadAllPlugins();
  // The first main frame loads "QUICKTRADE" when the host object's quick-trade service is there
  // and available; FALSE otherwise.
  BOOL OpenQuickTradePlugin();

  // ---- mini mode and hot keys ----
  enum { kModeNormal = 0, kModeMini = 1, kModeHidden = 2 };
  // The previous mode becomes the given one (as the frame manager's mode machine keeps it),
  // then the mode is applied.
  void SetMiniMode(int nMode);
  int GetMiniMode() const { return m_nMiniMode; }
  int GetPrevMiniMode() const { return m_nPrevMiniMode; }
  // Hot key 1 (index 0: mini mode) and 2 (index 1: hidden mode); 0 for another index.
  int GetHotkey(int nIndex) const;
  BOOL ChangeHotkey(int nIndex, int nKey) override;
  BOOL AreHotkeysChanged() const { return m_bHotkeysChanged; }
  // Both keys again from the hot key file, registered with the keyboard hook.
  void ReloadHotkeys();
  // The installation folder + "\User\<user folder>\Data\minimode.xml" ("\User\Data\..."
  // without a user folder).
  std::string GetHotkeyFile() const;
  IMiniVexaWnd* GetMiniModeWnd() const { return m_pMiniWnd.get(); }
  BOOL IsMiniModeActive() const { return m_pMiniWnd && m_nMiniMode == kModeMini; }
  // A main frame left the list: the mini window follows the new first frame.
  void RebindMiniWindow(CMainFrame* pClosed);
  // The alert popup beside the mini window (kind 2 shows, 3 hides, 0 and 4 update).
  void ShowMiniAlert(MiniAlertRecord* pRecord);
  CWnd* GetAlertPopup() const;

  // ---- notice, message and warning popups ----
  enum { kNoticeStyle = 0, kTextPopupStyle = 1, kMessagePopupStyle = 2 };
  // The producers fill a record, then show its popup.
  PopupStyle& GetPopupStyle(int nIndex) {
    return m_popupStyles[nIndex < 0 || nIndex > 2 ? 0 : nIndex];
  }
  BOOL IsNoticePopupClosed() const override;
  void CloseNoticePopup() override;
  // From the first style record. 0: no popup control, or its window is still up; 1 without
  // showing for a system-message notice the user switched off; else the popup's Show.
  int ShowNoticePopup();
  // The session managers' form: fills the first record, then ShowNoticePopup.
  BOOL ShowNoticePopup(int nKind, const std::string& body, const std::string& heading,
                       const std::string& link, UINT nCmdId) override;
  // Closes an open notice popup and shows a logout notice with the text; 1.
  int ShowPopupLogout(const char* text) override;
  // The setup items against the versions the login service offers; 1 when one is newer.
  int UpgradeInfoUpdate();
  void CheckUpdates() override { UpgradeInfoUpdate(); }
  // The version data of the trading login answer; 1.
  int UpdateVersionData(const std::string& xml);
  void ShowUpdateDialog(int nMode);
  void ShowUpdates(int nCommand) override { ShowUpdateDialog(nCommand); }
  // Downloaded installers are never run here: FALSE, logged as not available.
  BOOL RunDownloadedInstaller(const std::string& path, BOOL bConfirm, HWND hOwner);
  BOOL RunCompanionInstaller(const std::string& path, BOOL bConfirm, HWND hOwner);
  // The login service refused the program's version: log out and show why.
  void ShowVersionDialog();
  void ShowUpdateRequired() override { ShowVersionDialog(); }
  void ShowSetupProgressDialog();
  void ShowCompanionSetup() override { ShowSetupProgressDialog(); }
  CNoticePopupControl* GetNoticePopup() const { return m_pNoticePopup.get(); }
  // Message 10061 from the toolkit's popups; 1.
  LRESULT OnPopupNotify(WPARAM wParam, LPARAM lParam);

  // A pushed message from the second style record, stacked with the other text popups.
  void ShowMessagePopup();
  // The quote engine's warning notice as the quote-engine manager keeps it.
  void SetWarningTexts(int nType, int nParam, int nState) override;
  void ShowWarningBanner() override;
  void ShowWarningPopup() override;
  // The banner's and the second popup list's part of message 10061; TRUE when handled.
  BOOL OnMessagePopupNotify(WPARAM wParam, LPARAM lParam);
  // Moves a new popup (its bottom-right anchor) so that it covers none of the list's.
  void PlaceStackedPopup(int nWidth, int nHeight, int x, int y, CXTPPopupControl* pPopup,
                         const std::vector<CXTPPopupControl*>& list);
  const std::vector<std::unique_ptr<CNoticePopupControl>>& GetPopupList2() const {
    return m_arrPopups2;
  }
  CXTPPopupControl* GetWarningPopup(int nType) const;
  CXTPPopupControl* GetWarningBanner() const;
  // The frame manager's clean-up: every popup and what it holds goes.
  void DestroyPopups();

  // ---- history-data scheduler ----
  CHistScheduleDlg* GetHistScheduleDlg() const { return m_pHistScheduleDlg.get(); }
  // The login service announced a change for the user: the schedule loads again.
  void SetHistScheduleText(const std::string& text) override;
  void ShowHistScheduleDialog();

 protected:
  // The real-time quote session is connected (its manager's state 2 or 3).
  virtual BOOL IsQuoteSessionConnected();
  LRESULT OnHotkey(WPARAM wParam);
  void ApplyMiniMode();
  void ShowMainFramesForMode();
  void HideMainFramesForMode();
  void ShowMiniWindow();
  void CloseMiniWindow();
  void UpdateHotkeyMenus();
  void InstallKeyboardHook();
  void RemoveKeyboardHook();
  CFont* GetPopupFont();
  CFont* GetWarningFont();
  void ResetNoticeEdit();
  // The second list's popup of that window user's item or that control; null when none.
  CNoticePopupControl* FindPopup2(const CXTPPopupControl* pPopup) const;
  void RemovePopup2(CNoticePopupControl* pPopup);

 private:
  std::unique_ptr<CPluginTable> m_pPluginTable;
  std::unique_ptr<CPluginSite> m_pPluginSite;
  int m_nMiniMode = kModeNormal;
  int m_nPrevMiniMode = kModeNormal;
  int m_arrHotkeys[2] = {112, 113};
  BOOL m_bHotkeysChanged = FALSE;
  BOOL m_bHookInstalled = FALSE;
  std::unique_ptr<IMiniVexaWnd, CPeripheryDelete> m_pMiniWnd;
  std::unique_ptr<CMiniAlertDlg, CPeripheryDelete> m_pAlertPopup;
  BOOL m_bAlertPopupPlaced = FALSE;
  PopupStyle m_popupStyles[3];
  std::unique_ptr<CNoticePopupControl> m_pNoticePopup = std::make_unique<CNoticePopupControl>();
  std::vector<std::unique_ptr<CNoticePopupControl>> m_arrPopups2;
  CNoticePopupControl* m_pBuildingPopup2 = nullptr;
  CPoint m_ptAnchor2{-1, -1};
  CNoticePopupControl* m_arrWarningPopups[4] = {};
  std::unique_ptr<CMsgPopupControl> m_pWarningBanner;
  std::string m_strWarningType;
  std::string m_strWarningParam;
  std::string m_strWarningState;
  std::unique_ptr<CFont> m_pPopupFont;
  std::unique_ptr<CFont> m_pWarningFont;
  std::unique_ptr<CHistScheduleDlg, CPeripheryDelete> m_pHistScheduleDlg;
  // ==== end of plug-ins, mini mode, popups, history scheduler ====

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
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnTimeChange() override;
  // Message 1472: the server date (YYYYMMDD) and time (HHMMSS) of the engine's clock callback.
  LRESULT OnServerClock(WPARAM wParam, LPARAM lParam);
  void OnPumpTimer();
  void OnDailyResetTimer();
  void OnClockTimer();
  // The login's session end text; empty while the login record keeps none.
  virtual std::string GetSessionEndText();
  void CheckSessionEnd(std::time_t t);
  // The timing of the pump; GetTickCount.
  virtual DWORD PumpTickCount();
  // The program ends here: the modal dialog is cancelled, the user logged out and the login
  // record saved before the window goes.
  void OnClose() override;
  // Command 1942: asks, then closes everything.
  void OnExitCommand();
  void OnLastFrameRemoved();
  LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowTrayMenu(WPARAM wParam, LPARAM lParam);
  void OnTrayMenuInit(CMenu* pMenu);
  // The tray menu's commands other than log-in, log-out, exit and the trade services.
  BOOL OnTrayCommand(UINT nID);
  void StartHistSchedule();
  void StopHistSchedule();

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
  std::unique_ptr<CServerClock> m_pServerClock;
  UINT_PTR m_nClockTimerId = 0;
  int m_nClockTicks = 0;
  int m_nDailyResetFlag = 0;
  std::set<IClockListener*> m_clockListeners;
  std::unique_ptr<CQueryObject> m_pQuery;
  int m_nCmdSvcResult = 0;
  std::unique_ptr<CVexaAppImpl> m_pHostObject;
  std::unique_ptr<CVexaUSNamedPipeMgr> m_pNamedPipeMgr;
  std::unique_ptr<CXTPTrayIcon> m_pTrayIcon;
  std::unique_ptr<CXTPTrayIcon> m_pTradeTrayIcon;
  std::string m_arrTrayTips[kTrayStates];
  std::unique_ptr<CMenu> m_pMenuBar;
  int m_nConnState = 0;
};

// The pump's timing, process-wide: written by timer 4 on the UI thread and by the engine's clock
// callback on its own thread. A lost update only touches log lines and the listener beat.
struct CPumpTiming {
  std::atomic<DWORD> dwLastPumpTick{0};    // GetTickCount of the previous timer-4 tick
  std::atomic<DWORD> dwTimerShift{0};      // ms between the last two timer-4 ticks
  std::atomic<DWORD> dwPumpTicks{0};       // timer-4 ticks since the last statistics line
  std::atomic<DWORD> dwLateTicks{0};       // those whose interval exceeded 250 ms
  std::atomic<DWORD> dwStatsCountdown{0};  // clock callbacks since the last statistics line
  std::atomic<DWORD> dwFifthTick{0};       // 1 to 5, one step per clock callback
};
CPumpTiming& GetPumpTiming();
// The engine's clock callback (on the engine's timer thread): logs a late pump, writes the
// statistics about once a minute and posts message 1472 to the frame manager.
void OnServerClockTick(int nDate, int nTime);
// The statistics line when the pump ran too seldom or too late; the counts start again.
void LogTimerShiftStats();

// The frame manager kept by the application object; null before start-up made it the main
// window and after it was destroyed.
CFrameMgr* GetFrameMgr();
