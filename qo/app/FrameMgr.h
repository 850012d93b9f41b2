#pragma once
// The frame manager: the application's main window, a hidden top-level window registered under
// the class "QOZFrameMgr" + application id so that a second start of the program finds it. It
// owns the main frames and the objects that live as long as the program.
//
// Built so far: its window and the window class, Init and the ordered tear-down, opening main
// frames up to the frame cap, closing (close-all, the last frame, WM_CLOSE, the offline logout)
// and the modal-dialog keeper, the second-start senders and the readers of WM_COPYDATA (web
// login hooks, "ShellCmd:" command lines, the symbol box), the web login hook actions, the
// timers (the data pump, the daily symbol-alert reset, the clock tick) and the server clock,
// the tray icons and the tray menu, the frame-wide services (FrameMgrServices.cpp), the
// trading model's start, the plug-ins, the mini mode and its hot keys, the notice, message and
// warning popups and the history-data scheduler. The start-message dialog is not built yet.
#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "qo/base/FrameMgrHost.h"
#include "qo/marketdata/StockMgrHost.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/app/NoticePopup.h"
#include "qo/services/PluginTable.h"
#include "qo/services/VexaAppSite.h"
#include "toolkit/PopupControl.h"

class CCommLogDlg;
class CCommStatusDlg;
class CDialog;
class CFrameWnd;
class CInstalledProgramTable;
class CLogViewerDlg;
class CSetupProgressDlg;
class CUserInfoDlg;
class CControlBar;
class CXTPControlComboBox;
class CXTPControlGallery;
class CXTPCommandBars;
struct XTP_COMMANDBARS_CREATECONTROL;
class CHistScheduleDlg;
class CMainFrame;
class CMenu;
class CMiniAlertDlg;
class CMiniTradeDlg;
class CMiniQuoteDlg;
class CMsgHistoryDlg;
struct CMsgConnection;
class CXTPTrayIcon;
class CQueryObject;
class CServerClock;
class CVexaAppImpl;
class CVexaUSNamedPipeMgr;
class COrder;
class COrderWindow;
class CActReportPopup;
class CActReportWnd;
class CStartMessageDlg;
class CQTBarState;
class CQTSetting3;
class CTradeSafety;
class CTradeSvcSettingMgr;
class CWinActReportDlg;
class ITradeSymbolCallback;

// Deletes the frame manager's trading objects whose classes this header does not show.
struct CTradeDelete {
  void operator()(CActReportPopup* p) const;
  void operator()(CWinActReportDlg* p) const;
  void operator()(CActReportWnd* p) const;
  void operator()(CTradeSafety* p) const;
  void operator()(CStartMessageDlg* p) const;
  void operator()(CQTSetting3* p) const;
  void operator()(CQTBarState* p) const;
  void operator()(ITradeSymbolCallback* p) const;
};

// Deletes the frame manager's objects whose classes this header does not show.
struct CPeripheryDelete {
  void operator()(CHistScheduleDlg* p) const;
  void operator()(CMiniAlertDlg* p) const;
  void operator()(IMiniVexaWnd* p) const;
};

class CFrameMgr : public CFrameMgrHost,
                  public IStockMgrHost,
                  public IPluginHost,
                  public IHotkeySink,
                  public IVexaAppSite {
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
  BOOL OpenMainWindow(int nKind, int nArg) override;
  // The start's frames: while on, the frames OpenMainWindow opens put off their first page
  // (CMainFrame::DeferFirstPage), so that the login dialog need not wait for its panes. A
  // frame builds it when the dialog over it first waits for the user; OpenPendingPages builds
  // every frame's that is left.
  void SetDeferFirstPages(BOOL bDefer) { m_bDeferFirstPages = bDefer; }
  // Every frame's first page put off so far; from now on frames open with theirs.
  void OpenPendingPages();
  // The login dialog is on its way: the pages left are built when its command is done, or
  // after kPendingPagesMs if it never comes.
  void AwaitLoginForPendingPages();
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
  // 0: settings are never kept per account in this program, whatever the flag holds.
  int IsSaveSettingByAccount() const override { return kPerAccountMode; }
  // Sends to every main frame; with bOnlyWhenReady nothing until the application reports its
  // initialisation ready. FALSE when nothing was sent (no frame open, or not ready).
  BOOL BroadcastToMainFrames(UINT message, WPARAM wParam, LPARAM lParam,
                             BOOL bOnlyWhenReady = FALSE);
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

  // Start-up's step for the installed programs: the table is read again from the registry and,
  // once the window exists, the download folder is scanned (FrameMgrDiag.cpp).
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
  std::string GetStateText(int nState) const override;
  std::string GetCurrentStateText() const;
  void UpdateCommStatus(int nState);
  // Hands a record to the communication logs; TRUE.
  BOOL AddCommLog(int nKind, const char* text, int nValue) override;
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
  BOOL GetTrayCommandState(UINT nID, BOOL* pEnable, BOOL* pCheck) override;
  BOOL HasTrayIcon() const override { return m_pTrayIcon != nullptr; }
  // The tray menu as it opens: its help item given way to the programs' help items.
  HMENU CopyTrayMenu() override;

  // ---- what the market-data hub uses ----
  // The quote engine's last system status (100 connected, 101 lost, ...).
  int GetEngineStatus() const { return m_nEngineStatus; }
  void SetEngineStatus(int nStatus) override { m_nEngineStatus = nStatus; }
  // States 3 to 5 are shown by the communication status dialog when it is open; the state is
  // kept for the dialog to show when it opens. Other states change nothing.
  void ShowCommState(int nState) override;
  int GetCommState() const { return m_nCommState; }
  // ---- timers, data pump and server clock ----
  enum : UINT { kClockTimer = 1, kPumpTimer = 4, kDailyResetTimer = 5, kPendingPagesTimer = 6 };
  static constexpr UINT kPendingPagesMs = 1000;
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
  void RefreshServerClock(BOOL bResync) override;
  std::time_t GetServerClockTime(BOOL bResync) override;
  // Index 1: the server clock's time (the clock pane's tip); 0 for the others.
  std::time_t GetDataTime(int nIndex) override;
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

  // ---- What the host object asks (FrameMgrVexaSite.cpp) ----
  std::string GetHostAppValue(const std::string& key) override;
  BOOL HasStockMgr() override;
  IVexaFontService* GetHostFontService() override;
  IVexaColorService* GetHostColorService() override;
  BOOL LookupSymbolType(const std::string& symbol, int& nType, int& nSubType) override;
  BOOL DoSymbolSearch(HWND hOwner, std::string& id, std::string& name) override;
  BOOL DoSymbolListEdit(HWND hOwner, void* pList) override;
  void DoSymbolAdd(HWND hOwner, const std::string& symbols, BOOL bToGroup) override;
  int GetLoginMgrState() override;
  int MapTradeMarket(int nType, int nSubType) override;
  BOOL ResolveSymbolInput(HWND hOwner, const std::string& text, std::string& id,
                          std::string& name) override;
  void LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) override;
  int RunHtmlMessage(const VexaHtmlMessage& message) override;
  std::string GetMainTradeUid(const std::string& tsid) override;
  BOOL RunMenuHandler(const CRuntimeClass* pClass, const std::string& param,
                      const std::string& tsid) override;
  // The companion-program link; null (the companion program has no form here) unless set.
  CVexaUSNamedPipeMgr* GetNamedPipeMgr() const override { return m_pNamedPipeMgr.get(); }
  void SetNamedPipeMgr(std::unique_ptr<CVexaUSNamedPipeMgr> pLink);
  // Makes the companion-program link (control 26077) and installs it.
  void InitCompanionLink();
  // After login: the symbol alerts of the host object's alert manager (7) and symbol-alert data
  // (18); 0 without host object or alert manager, else 1.
  int InitSymbolAlerts() override;
  // After login: the command service connects with the quote engine's command address and the
  // user's key; the result is kept and returned.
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
  // The main frames' report page tab (FrameMgrReportTab.cpp).
  void ShowReportTabs(BOOL bShow, int nMode) override;

  // Keeps pDlg as the current modal dialog, brings the frame manager to the front, runs the
  // dialog and answers its result; with null only clears the current dialog and answers 1. The
  // busy mark until start-up clears it.
  INT_PTR DoModalDialog(CDialog* pDlg) override;
  CWnd* GetModalDialog() const override { return m_pModalDialog; }
  void ClearClosing() override { m_bClosing = FALSE; }
  static CWnd* const kBusyMark;

  // ==== Owned objects, closing, second start and frame-wide services ====
  // (FrameMgr.cpp, FrameMgrClose.cpp, FrameMgrCopyData.cpp, FrameMgrServices.cpp)
  static constexpr int kPerAccountMode = 0;
  // Sends to the first main frame that is not minimised, once the application is ready; FALSE
  // when there is none.
  BOOL SendToFirstVisibleFrame(UINT message, WPARAM wParam, LPARAM lParam);
  // Every main frame refreshes the order bar of its active service's trade pane (shown or
  // hidden as the user left it).
  void RefreshTradeBars() override;
  // Creates the owned modeless dialog from its template on first use, restores or shows it and
  // brings it to the front. FALSE for a null dialog or a failed creation.
  BOOL ShowModelessDialog(CDialog* pDlg, UINT nTemplateId) override;
  // The start message of a trade service, after the first main frame and after a trade login.
  BOOL CreateStartMessageDialog();
  BOOL ShowStartMessage(const std::string& serviceId) override;
  // The dialog bar's content starts once the first main frame is open; there is no dialog bar.
  void StartDialogBar();
  // TRUE when the current modal dialog is one of the login dialogs (brought to the front with
  // bActivate); a stale pointer answers FALSE.
  BOOL IsLoginDialogModal(BOOL bActivate);
  int GetClosingFrames() const { return m_nClosingFrames; }

  // The readers of a WM_COPYDATA text in order; TRUE when one took it.
  virtual BOOL ReadWebLoginHook(const std::string& text);
  virtual BOOL ReadShellCommand(const std::string& text);
  virtual BOOL ReadSymbolBoxText(const std::string& text);
  // The hook words and their action codes (1 to 5); 0 for any other word.
  static int GetWebLoginHookCode(const std::string& word);
  // The main frame a "ShellCmd:" request opens in: the first active one, else the first with a
  // window; null when none.
  CMainFrame* GetShellCommandFrame() const;

  // The command service: started in Init with the installation folder, the application id and
  // language; the result is kept and returned.
  int StartCommandService();
  int GetCommandServiceStartResult() const { return m_nCmdSvcStartResult; }
  // The symbol alerts end with the program; a logout ends the symbol-alert data's session.
  void EndSymbolAlerts();
  void LogoutSymbolAlerts();
  // Any value other than the per-account mode is kept and the main frames are told (1457, 2).
  void SetSaveSettingByAccount(int nValue);
  int GetSaveSettingByAccountFlag() const { return m_nSaveSettingByAccount; }
  // Copies the user's files (and the frames' registry settings) between the folder all users
  // share and the account's own one: to the account with bToAccount, back otherwise.
  void CopyUserFiles(BOOL bToAccount);
  void CopyFrameSettings(BOOL bToAccount);
  // The data service's two-digit active-report options ("10": automatic on, sound off); any
  // other text changes nothing.
  void ApplyActReportOptions(const std::string& text) override;
  // A data-service password changed elsewhere: the service is told and the login record keeps it.
  void ApplyNewPassword(const std::string& password) override;
  // Makes another logged-in UID the working one of a trade service, telling the main frames
  // before (1458) and after (1459).
  void SwitchTradeUid(const std::string& serviceId, const std::string& uid,
                      int nDialogValue) override;
  // The trade UID association dialog of a service that has UID records.
  void ShozOvudoUidDialog(const std::string& serviceId, CWnd* pOwner);
  // A trade account change: the trade windows are reset (kinds 0 and 2; kind 1 nothing).
  void ResetTradeWindows(int nKind, const std::string& account);
  void ShowOrderDialog(CWnd* pOwner, BOOL bSecond);
  void ShowSymbolInFirstFrame(const std::string& symbol);
  // The companion program's quote-to-trade request; TRUE when the order pane opened.
  BOOL QuoteToTrade(const char** symbol, int nSide, double dPrice);
  // The last active-report warning (any thread) and its flush into the communication log of
  // kind 0 (UI thread); a warning whose serial number was seen last adds nothing.
  void SetActReportWarning(int nSerial, const std::string& text);
  void FlushActReportWarning();
  void TriggerCloudSync(int nValue);
  // Every main frame reloads its field colour list (ReloadColorLists2: its symbol colour list).
  void ReloadColorLists2();
  void SaveBookmarkGroups();
  // ---- the trading model (FrameMgrTrade.cpp) ----
  // The trading start of Init: the colour set of resource 146, the trading model with this
  // window, the trading symbol pool's window as this window's child (registered for the message
  // service's notices (1144) and the trade notices (1174)), the lot sizes, the order safety, the
  // active report window and the host object; the trading model's active service is the first
  // trading service. FALSE when the model, the pool or the report window cannot start.
  BOOL InitTradingModel();
  // Ends the symbol pool and the trading model (their series lists cleaned first).
  void TermTradingModel();
  // The tray's trade icon and the main frames' trade state of a service (the trading manager).
  void OnTradeStateChanged(const std::string& serviceId, int nState) override;
  // The order dialog (the first or the second) over a main frame; the order entry screens that
  // own it come later: logged as not available.
  void ShowOrderDialogFor(COrder* pOrder, CWnd* pOwner);
  // The settings and trade-bar state shared by the quick-trade frames, loaded with the trading
  // model; null before.
  CQTSetting3* GetSharedQTSetting() const { return m_pQTSetting.get(); }
  CQTBarState* GetSharedBarState() const { return m_pQTBarState.get(); }
  std::vector<COrderWindow*>& GetOrderWindows() { return m_arrOrderWindows; }
  // A new quick-trade frame (command QOC_QUICK_TRADE_FRAME) beside the main frame, after the
  // one-time notice; FALSE when none opened. Offered while a futures account is logged in.
  BOOL OpenQuickTradeFrame(CWnd* pMainFrame);
  BOOL CanOpenQuickTradeFrame() const;
  // A new frame trading the symbol.
  BOOL OpenQuickTradeFor(const std::string& symbolId, int nMarketKind) override;
  // Messages 1334, 1494, 1495 and 1480, 1481; FALSE for any other message.
  BOOL OnTradeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  LRESULT OnOrdersHandedOver(WPARAM wParam, LPARAM lParam);
  LRESULT OnTradeBarSettingsChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnOrderWindowClosed(WPARAM wParam, LPARAM lParam);
  // The account-notice dialog (made with the first main frame); null before.
  CWinActReportDlg* GetActReportDlg() const { return m_pActReportDlg.get(); }
  BOOL CreateActReportDialog();
  // The start's account-notice dialog, put off until the login dialog waits for the user (the
  // frames pass its WM_ENTERIDLE on), the start's pages open, or a notice needs it.
  void CreateDueActReportDialog();
  CActReportWnd* GetActReportWnd() const { return m_pActReportWnd.get(); }
  // At close: the windows of the start message, the order windows and the account-notice
  // dialog go; their objects stay until the trading model ends.
  void DestroyTradeWindows();

  // ---- active-report warnings and the text popup (FrameMgrActReport.cpp) ----
  // A pushed report: TRUE when it warns (a card, or a row of the account-notice dialog).
  BOOL OnActReport(const COrder* pOrder);
  // The report filter: reports of kinds that need the broker's mark, the service's settings and
  // the mini mode.
  BOOL IsActReportWanted(const COrder* pOrder);
  // An order handed over by the trading model (1334) that carries the warning mark.
  void OnMarkedOrder(const COrder* pOrder);
  // Shows one report, taking the copy; 0 when it has no texts.
  BOOL ShowActWarnning(std::unique_ptr<COrder> pOrder, BOOL bMarked);
  BOOL GetReportContent(const COrder* pOrder, std::string* pTitle, std::string* pSubtitle,
                        std::string* pDescription, std::string* pTime, BOOL bMarked);
  // The stacked text popup; FALSE while a main frame is in display mode 2.
  BOOL ShowTextPopup(const char* text);
  // The cards' part of message 10061; TRUE when handled.
  BOOL OnActReportPopupNotify(WPARAM wParam, LPARAM lParam);
  const std::vector<std::unique_ptr<CActReportPopup, CTradeDelete>>& GetPopupList1() const {
    return m_arrPopups1;
  }
  // Message 1480: shows the account-notice dialog, or toggles it once it was placed.
  LRESULT OnShowActReportDialog(WPARAM wParam, LPARAM lParam);
  // Message 1481 (wParam 1): the dialog's notice (lParam), while it still exists, brings its
  // order forward in the first main frame.
  LRESULT OpenNoticeOrder(WPARAM wParam, LPARAM lParam);
  // Restores the first main frame when it is minimised and hands it the report's notice key
  // (qo/trade/NoticeKey.h), which it opens as a trade link: the report's service, and the query
  // or match view of its market with its account. A key of a service's own template that is no
  // trade link only brings the trade page. Nothing without a first main frame.
  void OpenNoticeInFirstFrame(const COrder& order);
  void DestroyActReportPopups();
  // ---- the report services' state (FrameMgrActReport.cpp) ----
  // The message service's state from its connections: 1 all connected, 2 some or none of those
  // configured, 0 none configured; the text lists each connection with its state.
  static int ComposeMessageServiceState(const std::vector<const CMsgConnection*>& connections,
                                        std::string* pText);
  // Notice 1144 of kind 7: the trading model's push state becomes the state; a change goes to
  // the report log (kind 1).
  void OnReportServiceNotice(LPARAM lCode) override;
  int GetReportState() const { return m_nReportState; }
  const std::string& GetReportStateText() const { return m_strReportStateText; }
  // ---- pushed reports: the report window's host and its settings (FrameMgrPushedReports.cpp) ----
  // Gives the pushed-report window its host: the balloon and the notice step below.
  void AttachActReportHost();
  // The trade icon's balloon of a deal report that passes the notice filter.
  void ShowActBalloon(const COrder* pOrder);
  // Command 1911: the act-report settings dialog; afterwards the notice dialog hides when
  // notices are popups.
  void OnActReportSettings();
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

  // ---- controls made while a bar loads (FrameMgrBarControls.cpp) ----
  // WM_XTP_CREATECONTROL: menu item 7004 becomes the gallery below (answer 1); any other
  // control is the toolkit's own (answer 0).
  LRESULT OnCreateBarControl(XTP_COMMANDBARS_CREATECONTROL* pCreate);
  // The gallery of item 7004 in a menu whose item text is caption; the caller owns it. Its
  // width w: the caption's width in the program-wide theme's font, the popup's margins and 24,
  // or 111 when that is below 112 (or without a theme); w plus a scroll-bar thumb wide, 125
  // high, items (under id 7005) w / 3 by 24: item 1 (string 7003) as wide as w, a label of the
  // caption, then items 2 to 10.
  static CXTPControlGallery* CreateGalleryControl(const std::string& caption,
                                                  CXTPCommandBars* pCommandBars);
  static constexpr UINT kGalleryControlId = 7004;
  static constexpr int kGalleryItemsId = 7005;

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
  BOOL OpenQuickTrade() override { return OpenQuickTradePlugin(); }

  // ---- the main frame's trade-pane commands (FrameMgrPaneCmds.cpp) ----
  // The first order dialog beside the frame.
  void ShowToolDialog(CWnd* pFrame) override;
  // The user id of the menu item becomes the working one of the pane's trade service.
  void RunListItem(const std::string& paneName, const std::string& key, CWnd* pFrame) override;
  // The trade UID association dialog of the pane's trade service, over the frame.
  void RunDockPaneCommand(const std::string& paneName, CWnd* pFrame) override;

  // ---- mini mode and hot keys ----
  enum { kModeNormal = 0, kModeMini = 1, kModeHidden = 2 };
  // The previous mode becomes the given one (as the frame manager's mode machine keeps it),
  // then the mode is applied.
  void SetMiniMode(int nMode);
  int GetMiniMode() const { return m_nMiniMode; }
  int GetFrameMode() const override { return m_nMiniMode; }
  void SetFrameMode(int nMode) override {
    if (nMode != m_nMiniMode) SetMiniMode(nMode);
  }
  int GetPrevMiniMode() const { return m_nPrevMiniMode; }
  // Hot key 1 (index 0: mini mode) and 2 (index 1: hidden mode); 0 for another index.
  int GetHotkey(int nIndex) const override;
  BOOL ChangeHotkey(int nIndex, int nKey) override;
  BOOL AreHotkeysChanged() const { return m_bHotkeysChanged; }
  // Both keys again from the hot key file, registered with the keyboard hook.
  void ReloadHotkeys();
  // The installation folder + "\User\<user folder>\Data\minimode.xml" ("\User\Data\..."
  // without a user folder).
  std::string GetHotkeyFile() const;
  IMiniVexaWnd* GetMiniModeWnd() const override { return m_pMiniWnd.get(); }
  BOOL IsMiniModeActive() const { return m_pMiniWnd && m_nMiniMode == kModeMini; }
  HWND GetMiniModeWindow() const override {
    return IsMiniModeActive() ? m_pMiniWnd->GetWindow() : nullptr;
  }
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
  // The installed programs against the versions the login service offers: the offers are
  // recorded and announced (FrameMgrDiag.cpp); 1 when one is newer.
  int UpgradeInfoUpdate();
  void CheckUpdates() override { UpgradeInfoUpdate(); }
  // The version data of the trading login answer; 1.
  int UpdateVersionData(const std::string& xml);
  // The user dialog on its updates page with a pending command (1 download, other values version
  // check) (FrameMgrDiag.cpp).
  void ShowUpdateDialog(int nMode);
  void ShowUpdates(int nCommand) override { ShowUpdateDialog(nCommand); }
  // Downloaded installers and the companion program are never run here: FALSE, reported as not
  // available (FrameMgrDiag.cpp).
  BOOL RunDownloadedInstaller(const std::string& path, BOOL bConfirm, HWND hOwner);
  BOOL RunCompanionInstaller(const std::string& path, BOOL bConfirm, HWND hOwner);
  // The login service refused the program's version: log out and show why.
  void ShowVersionDialog();
  void ShowUpdateRequired() override { ShowVersionDialog(); }
  // The companion setup dialog, which then starts (FrameMgrDiag.cpp).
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

  // ---- message history (FrameMgrMsgHistory.cpp) ----
  // The dialog of the stored real-time messages (command 1922): made with the frame manager's
  // other objects, shown modeless.
  BOOL AddHistoryMessages(std::vector<std::unique_ptr<CHistoryMessage>>& messages) override;
  void ShowMsgHistoryDialog();
  CMsgHistoryDlg* GetMsgHistoryDlg() const { return m_pMsgHistoryDlg.get(); }
  void CreateMsgHistoryDialog();
  void DestroyMsgHistoryDialog();

 private:
  struct CMsgHistoryDelete {
    void operator()(CMsgHistoryDlg* p) const;
  };
  std::unique_ptr<CMsgHistoryDlg, CMsgHistoryDelete> m_pMsgHistoryDlg;

 public:
  // ---- history-data scheduler ----
  CHistScheduleDlg* GetHistScheduleDlg() const { return m_pHistScheduleDlg.get(); }
  // The login service announced a change for the user: the schedule loads again.
  void SetHistScheduleText(const std::string& text) override;
  void ShowHistScheduleDialog();
  // Its schedule stopped, its window destroyed and the dialog freed.
  void DestroyHistScheduleDialog();

 protected:
  // The real-time quote session is connected (its manager's state 2 or 3).
  virtual BOOL IsQuoteSessionConnected();
  LRESULT OnHotkey(WPARAM wParam);
  void ApplyMiniMode();
  void ShowMainFramesForMode();
  void HideMainFramesForMode();
  // The first popup list's cards and the account-notice dialog, on leaving normal mode.
  void HideModePopups();
  // Hides the tip of every main frame's command bars.
  void CancelFrameToolTips();
  // The mini window made when there is none (hidden); FALSE without it.
  BOOL MakeMiniWindow();
  void CloseMiniWindow();
  void UpdateHotkeyMenus();
  void InstallKeyboardHook();
  void RemoveKeyboardHook();
  // The text popups' font (the regular font two units larger) and the message popup's (one
  // unit larger); each made on first use.
  CFont* GetPopupFont();
  CFont* GetMessagePopupFont();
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
  std::unique_ptr<CFont> m_pMessagePopupFont;
  std::unique_ptr<CFont> m_pWarningFont;
  std::unique_ptr<CHistScheduleDlg, CPeripheryDelete> m_pHistScheduleDlg;
  // ==== end of plug-ins, mini mode, popups, history scheduler ====
  // ---- trading (FrameMgrTrade.cpp, FrameMgrActReport.cpp) ----
  void PlaceActReportDialog();
  std::vector<std::unique_ptr<CActReportPopup, CTradeDelete>> m_arrPopups1;
  CActReportPopup* m_pBuildingPopup1 = nullptr;
  CPoint m_ptAnchor1{-1, -1};
  std::unique_ptr<CWinActReportDlg, CTradeDelete> m_pActReportDlg;
  std::unique_ptr<CActReportWnd, CTradeDelete> m_pActReportWnd;
  std::unique_ptr<CTradeSafety, CTradeDelete> m_pTradeSafety;
  // The symbol search and exchange authorisation lent to the trading model's order bars.
  std::unique_ptr<ITradeSymbolCallback, CTradeDelete> m_pSymbolCallback;
  std::unique_ptr<CStartMessageDlg, CTradeDelete> m_pStartMessageDlg;
  std::unique_ptr<CQTSetting3, CTradeDelete> m_pQTSetting;
  std::unique_ptr<CQTBarState, CTradeDelete> m_pQTBarState;
  std::vector<COrderWindow*> m_arrOrderWindows;  // not owned until an order window closes
  // The trading services' settings (FrameMgrTrade.cpp): made with the window, installed for
  // GetTradeSvcSetting while it lives, gone with it.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  std::unique_ptr<CTradeSvcSettingMgr> m_pTradeSvcSettingMgr;

  // ==== Diagnostics, connection settings and the user's dialogs (FrameMgrDiag.cpp) ====
 public:
  // Made with the frame manager's owned objects (their windows on first showing) and destroyed
  // at the start of its tear-down.
  void CreateDiagnosticObjects();
  void DestroyDiagnosticObjects();
  // At close: the windows of the user, setup progress, log viewer and communication status
  // dialogs go (their objects stay for the tear-down); the communication log of a kind alone.
  void DestroyDiagnosticWindows();
  void DestroyCommLogWindow(int nKind);
  // The communication log window of a kind (1 the active reports, any other the real-time one).
  CCommLogDlg* GetCommLogDlg(int nKind) const;
  CCommStatusDlg* GetCommStatusDlg() const;
  CLogViewerDlg* GetLogViewerDlg() const;
  // The maker's installed programs, loaded by LoadSetupItems.
  CInstalledProgramTable* GetInstalledProgramTable() const override;
  CUserInfoDlg* GetUserInfoDlg() const;
  CSetupProgressDlg* GetSetupProgressDlg() const;
  // Commands 1924 and 1925, 1920, 1923, 1921 and 1912.
  BOOL ShowCommLog(int nKind) override;
  BOOL ShowCommStatus();
  BOOL ShowLogViewer();
  BOOL ShowUserInfo();
  void RunConnectSettings();
  // An offer of the login service or the trading login for the installed program of that name,
  // recorded when it is newer than (or the same as) the one recorded before; TRUE when newer.
  BOOL RecordVersionOffer(const std::string& name, const std::string& version,
                          const std::string& note, const std::string& url);
  // The user dialog, when it has a window and the data service waits for a version check's
  // end, is told of it (1134 with 5 and whether an offer exists).
  void PostVersionCheckResult(int nOffered);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDestroy() override;
  void PostNcDestroy() override;
  BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyData) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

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
  // ---- owned objects, closing and second start ----
  // Init's step 3: the login record's settings, the menu bar, the owned folders and records.
  BOOL CreateOwnedObjects();
  // Sends cancel to the first enabled and visible top-level window of the UI thread.
  void CancelModalDialog();
  // Message 1455: the login service went offline.
  LRESULT OnServiceOffline(WPARAM wParam, LPARAM lParam);
  // The main frame's symbol box, null when it has none.
  virtual CXTPControlComboBox* GetSymbolBox(CMainFrame* pFrame) const;
  // Runs a start request in a main frame (logged in) or keeps it for the login.
  virtual void RunStartRequest(const std::string& text);
  // The kept start request, once the user is logged in, in the current main frame.
  void RunPendingStartRequest();
  // The web-login values of the hook's parameter text into the login record.
  void StoreWebLoginValues(const std::string& params);
  // The trading model's stock manager re-queries its data (hook codes 3 and 4).
  void ReloadTradeData(int nSecond);
  // The account whose files and settings are kept apart: the hub's user id (empty without one).
  virtual std::string GetAccountText() const;
  LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowTrayMenu(WPARAM wParam, LPARAM lParam);
  void OnTrayMenuInit(CMenu* pMenu);
  // The tray menu's help item (1934) replaced by "<help> <program>" items 1800-1809, one per
  // setup and download program.
  void ExpandTrayHelpItem(CMenu* pMenu);
  // The tray menu's commands other than log-in, log-out, exit and the trade services.
  BOOL OnTrayCommand(UINT nID);
  void StartHistSchedule();
  void StopHistSchedule();

 private:
  int m_nExtraFrames = 0;
  int m_nStartFrameLimit = 0;
  BOOL m_bDeferFirstPages = FALSE;
  BOOL m_bActReportDlgDue = FALSE;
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
  // ---- owned objects, closing and services ----
  int m_nCmdSvcStartResult = 0;
  int m_nSaveSettingByAccount = 1;  // written as "VerType" at the end
  std::mutex m_actReportLock;       // the active-report warning, from any thread
  int m_nActReportSerial = -1;
  BOOL m_bActReportChanged = FALSE;
  std::string m_strActReportText;
  std::unique_ptr<CVexaAppImpl> m_pHostObject;
  std::unique_ptr<CVexaUSNamedPipeMgr> m_pNamedPipeMgr;
  std::unique_ptr<CXTPTrayIcon> m_pTrayIcon;
  std::unique_ptr<CXTPTrayIcon> m_pTradeTrayIcon;
  std::string m_arrTrayTips[kTrayStates];
  std::unique_ptr<CMenu> m_pMenuBar;
  int m_nConnState = 0;
  int m_nReportState = -1;  // none recorded yet
  std::string m_strReportStateText;
  // ---- diagnostics and the user's dialogs (their objects live in FrameMgrDiag.cpp) ----
  struct CDiagObjects;
  struct CDiagObjectsDeleter {
    void operator()(CDiagObjects* p) const;
  };
  std::unique_ptr<CDiagObjects, CDiagObjectsDeleter> m_pDiag;

  // ---- the mini trade windows (FrameMgrMiniTrade.cpp) ----
 public:
  // Variant 0 full, 1 restricted: made on first use, centred over the main frame (the first one
  // when none is given), shown and activated, or hidden when shown; 0 without a main frame.
  int ToggleMiniTrade(CWnd* pFrame, int nVariant) override;
  // The full window over the main frame, shown, with the order handed in (the caller keeps
  // it); 0 for a null order or without a main frame, else the window's answer.
  int OpenMiniTradeWithOrder(COrder* pOrder, CWnd* pFrame);
  int ShowMiniTradeForOrder(COrder* pOrder, CWnd* pFrame) override {
    return OpenMiniTradeWithOrder(pOrder, pFrame);
  }
  // A trade service logged in (state 2) or out (0): both windows hide and tell their panels.
  void OnMiniTradeLoginChanged(const std::string& serviceId, int nState) override;
  CMiniTradeDlg* GetMiniTradeDlg(int nVariant) const;

 private:
  // The variant's window, made when its slot is empty or its window is gone; bCreated tells.
  CMiniTradeDlg* EnsureMiniTradeDlg(int nVariant, BOOL& bCreated);
  void PlaceMiniTradeDlg(CMiniTradeDlg* pDlg, CWnd* pFrame, BOOL bCreated);
  struct CMiniTradeDlgDeleter {
    void operator()(CMiniTradeDlg* p) const;
  };
  std::unique_ptr<CMiniTradeDlg, CMiniTradeDlgDeleter> m_pMiniTradeDlg[2];

  // ---- the mini quote window (FrameMgrMiniQuote.cpp) ----
 public:
  int OnMiniQuoteRequest(MiniQuoteRequest* pRequest) override;
  CMiniQuoteDlg* GetMiniQuoteDlg() const { return m_pMiniQuoteDlg.get(); }

 private:
  void PlaceMiniQuoteDlg(const MiniQuoteRequest& request);
  void HideMiniQuoteDlg();
  struct CMiniQuoteDlgDeleter {
    void operator()(CMiniQuoteDlg* p) const;
  };
  std::unique_ptr<CMiniQuoteDlg, CMiniQuoteDlgDeleter> m_pMiniQuoteDlg;

  // ---- windows destroyed at the end of the program ----
 public:
  CDeferredWndList* GetDeferredWndList() const override { return m_pDeferredWnds.get(); }

 private:
  std::unique_ptr<CDeferredWndList> m_pDeferredWnds;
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

// A window to the front: a minimised one restored maximised, then made the foreground window.
void ForceForegroundWindow(CWnd* pWnd);
// Shows or hides a bar of the frame at once, giving it the focus when shown.
void ShowControlBarWithFocus(CFrameWnd* pFrame, CControlBar* pBar, BOOL bShow);
