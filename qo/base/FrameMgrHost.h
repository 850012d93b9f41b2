#pragma once
// The frame manager as the layers under the application see it: the program's hidden main
// window and the list of main frames it keeps. The frame manager (CFrameMgr) is the one
// implementation.

#include <ctime>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/Wnd.h"

class CDeferredWndList;
class CDialog;
class CHistoryMessage;
class CInstalledProgramTable;
class CMainFrameHost;
class COrder;
class IMiniVexaWnd;
struct MiniQuoteRequest;

// A window that refreshes on the server clock's beat (about once a second). Windows implement
// it as a secondary base and register the address of that base with the frame manager.
class IClockListener {
 public:
  virtual void OnClockTick() = 0;

 protected:
  ~IClockListener() = default;
};

class CFrameMgrHost : public CWnd {
  DECLARE_DYNAMIC(CFrameMgrHost)

 public:
  // The open main frames in creation order; null for an index outside the list.
  virtual int GetMainFrameCount() const = 0;
  virtual CMainFrameHost* GetMainFrameHost(int nIndex) const = 0;
  // A main frame being destroyed leaves the list; FALSE when it was not listed.
  virtual BOOL RemoveMainFrame(CMainFrameHost* pFrame) = 0;
  // Closes every main frame, the last one first.
  virtual void CloseAll() = 0;
  // Set while every frame is being closed (a main frame then closes without asking).
  virtual BOOL IsExiting() const = 0;
  virtual void SetExiting(BOOL bExiting) = 0;
  // The login state shown in the frames' titles.
  virtual std::string GetLoginStateText() const = 0;
  // The text of a data-connection state (the tray's states); empty for an unknown state.
  virtual std::string GetStateText(int nState) const;
  // 1 when settings are kept per account.
  virtual int IsSaveSettingByAccount() const = 0;
  // The modal dialog the frame manager runs; null for none. While start-up or a login command
  // runs it is the busy mark, which is no window.
  virtual CWnd* GetModalDialog() const = 0;
  // Listeners are not owned; a null one is ignored and one already present changes nothing.
  // A listener must leave before it is destroyed.
  virtual void AddClockListener(IClockListener* pListener) = 0;
  virtual void RemoveClockListener(IClockListener* pListener) = 0;
  // The server clock's current time (resynchronised with the engine when asked); 0 while there
  // is no server clock.
  virtual std::time_t GetServerClockTime(BOOL bResync) = 0;
  // ---- Data time (the clock pane's tool tip) ----
  // The frame manager's data time of that index (1: the market data's, the server clock's
  // time); 0 when unknown.
  virtual std::time_t GetDataTime(int nIndex);
  static CWnd* BusyMark() { return reinterpret_cast<CWnd*>(static_cast<intptr_t>(-1)); }
  static bool IsBusyMark(const CWnd* pWnd) { return pWnd == BusyMark(); }

  // ---- The session managers' calls ----
  // Keeps pDlg as the current modal dialog, brings the frame manager to the front, runs the
  // dialog modally and answers its result; null only clears the current dialog.
  virtual INT_PTR DoModalDialog(CDialog* pDlg) = 0;
  // Clears the mark set while the frame manager waits to close for other running programs.
  // Any thread.
  virtual void ClearClosing() = 0;
  // The services below come with the frame manager's popups, dialogs and cloud object; until
  // then they report that they are not available (FrameMgrHost.cpp).
  // Shows a change of the data connection's state on the tray.
  virtual void SetConnectionState(int nState, const char* text);
  // A line of the communication log (kind 0 the connection lines, 1 the program's own).
  virtual BOOL AddCommLog(int nKind, const char* text, int nValue);
  // The communication-log dialog of the kind, made when it does not exist yet and restored when
  // minimised; FALSE when it cannot be shown.
  virtual BOOL ShowCommLog(int nKind);
  // Tells the cloud-sync object whether the user is logged in (1 or 0).
  virtual void SetCloudLoginState(int nLoggedIn);
  // The notice popup: closed (none or not showing), close, and fill and show (kind 2 system
  // messages, shown only when the login record asks for popups). FALSE when nothing was shown.
  virtual BOOL IsNoticePopupClosed() const;
  virtual void CloseNoticePopup();
  virtual BOOL ShowNoticePopup(int nKind, const std::string& body, const std::string& heading,
                               const std::string& link, UINT nCmdId);
  // The system-message dialog with its text, as a guarded modal dialog.
  virtual void ShowSystemMessageDialog(const std::string& text);
  // Compares the installed components with the login service's update list.
  virtual void CheckUpdates();
  // The update-required dialog after a login refused because the program is too old.
  virtual void ShowUpdateRequired();
  // The update dialog with a pending command (1 download, 2 the login service's command).
  virtual void ShowUpdates(int nCommand);
  // The companion setup dialog, which then starts its download.
  virtual void ShowCompanionSetup();
  // A text for the history-schedule dialog when it is open.
  virtual void SetHistScheduleText(const std::string& text);
  // The service's comma-list text.
  virtual void HandleCommaList(const std::string& text);
  // The service's two active-report option digits ("10": automatic reports on, sound off).
  virtual void ApplyActReportOptions(const std::string& text);
  // A data-service password changed elsewhere: the service is told and the login record keeps it.
  virtual void ApplyNewPassword(const std::string& password);
  // The tray icon and the status bars of the main frames after a change of session.
  virtual void RefreshStatus();
  // The installed-program table; null while there is none.
  virtual CInstalledProgramTable* GetInstalledProgramTable() const;
  // The message-history window takes the messages over (the list is left empty) when it is
  // open: TRUE. FALSE when it is not; the list is untouched then.
  virtual BOOL AddHistoryMessages(std::vector<std::unique_ptr<CHistoryMessage>>& messages);

  // ---- Popups of the frame manager ----
  // The logout notice with its text; 0 when none can be shown (the caller then tells the user
  // its own way).
  virtual int ShowPopupLogout(const char* text);
  // The quote engine's warning notice (type, parameter, on/off state) as the quote-engine
  // manager keeps it in the frame manager, then the warning popup (type 4) or the banner.
  virtual void SetWarningTexts(int nType, int nParam, int nState);
  virtual void ShowWarningPopup();
  virtual void ShowWarningBanner();

  // ---- The trading manager's calls ----
  // A trading service's connection state changed: the tray's trade icon and the status bars.
  virtual void OnTradeStateChanged(const std::string& serviceId, int nState);
  // Every main frame shows the trading model's active service's trade bar again.
  virtual void RefreshTradeBars();
  // The start message of a trading service; FALSE when it has none to show.
  virtual BOOL ShowStartMessage(const std::string& serviceId);
  // An owned modeless dialog: made from its template on first use, restored or shown and
  // brought to the front. FALSE for a null dialog or a failed creation.
  virtual BOOL ShowModelessDialog(CDialog* pDlg, UINT nTemplateId);
  // The main frames' mode (0 normal, 1 mini, 2 hidden) that the trade login dialog shows and
  // applies; the base has only the normal one.
  virtual int GetFrameMode() const { return 0; }
  // Hot key 1 (index 0: mini mode) or 2 (index 1: hidden mode) as a virtual-key code; the base
  // has none (0).
  virtual int GetHotkey(int) const { return 0; }
  virtual void SetFrameMode(int) {}

  // ---- The main frame's commands handed to the frame manager ----
  // One more main frame (start mode 1 or 2) asked for from a frame's menu; FALSE when none opened.
  virtual BOOL OpenMainWindow(int nKind, int nArg);
  // The quick-trade plug-in in the first main frame; FALSE when it cannot be opened.
  virtual BOOL OpenQuickTrade();
  // A quick-trade frame trading the symbol (a quote's order when the user's trade setting sends
  // quotes to the quick-trade window); FALSE when none opened.
  virtual BOOL OpenQuickTradeFor(const std::string& symbolId, int nMarketKind);
  // The frame manager's tool dialog (template 25170) beside the frame: the full mini trade
  // window, shown or hidden (ToggleMiniTrade of variant 0).
  virtual void ShowToolDialog(CWnd* pFrame);
  // Shows the mini trade window of the variant (0 full, 1 restricted) over the frame (null: the
  // first main frame), or hides it when it is shown; 0 when no main frame is found.
  virtual int ToggleMiniTrade(CWnd* pFrame, int nVariant);
  // The full mini trade window over the frame (null: the first main frame), shown, with the
  // order handed in (the caller keeps it); 0 for a null order or without a main frame, else the
  // window's answer.
  virtual int ShowMiniTradeForOrder(COrder* pOrder, CWnd* pFrame);
  // A trade service logged in (state 2) or out (0), for the mini trade windows.
  virtual void OnMiniTradeLoginChanged(const std::string&, int) {}
  // A trade user-id item (its key) for the docking pane of that name in the frame.
  virtual void RunListItem(const std::string& paneName, const std::string& key, CWnd* pFrame);
  // The trade-service command (6699) of the docking pane of that name in the frame.
  virtual void RunDockPaneCommand(const std::string& paneName, CWnd* pFrame);

  // ---- The report services' state ----
  // The message service's notice of a change of its connections (1144, kind 7) with its code:
  // the trading model's push state and the report log follow the connections.
  virtual void OnReportServiceNotice(LPARAM) {}

  // ---- The tray menu ----
  // Where the desktop has no notification area there is no tray icon, and the main frames carry
  // the tray's menu under their 系統 menu instead.
  virtual BOOL HasTrayIcon() const { return FALSE; }
  // A copy of the tray menu, the trading services' menus in it, for the caller to own; null
  // when there is none.
  virtual HMENU CopyTrayMenu() { return nullptr; }
  // The enabled and checked state of a tray command; FALSE for an id the tray menu does not hold.
  virtual BOOL GetTrayCommandState(UINT, BOOL*, BOOL*) { return FALSE; }

  // ---- Trade UIDs ----
  // Makes the UID the working one of the trade service (logging it in first when it is not).
  virtual void SwitchTradeUid(const std::string& serviceId, const std::string& uid,
                              int nDialogValue);

  // ---- Windows destroyed at the end of the program ----
  // The list closing windows hand their hidden HTML controls to (qo/document/DeferredWndList.h);
  // null without one.
  virtual CDeferredWndList* GetDeferredWndList() const { return nullptr; }

  // ---- Server clock and mini mode ----
  // Brings the server clock up to date in every main frame's status bar and, with bResync,
  // checks the session's forced log-out time; the base has no clock.
  virtual void RefreshServerClock(BOOL bResync) { (void)bResync; }
  // The mini-mode window while mini mode is on (a page's close question belongs to it then);
  // null otherwise, and in the base.
  virtual HWND GetMiniModeWindow() const { return nullptr; }
  // The mini application's mini-mode window object; null while mini mode never started, and in
  // the base.
  virtual IMiniVexaWnd* GetMiniModeWnd() const { return nullptr; }
  // A request of the mini-mode window about the mini quote window (1036, code 6); 0 for a null
  // request. The base has no mini quote window: 0.
  virtual int OnMiniQuoteRequest(MiniQuoteRequest* pRequest) {
    (void)pRequest;
    return 0;
  }
};
