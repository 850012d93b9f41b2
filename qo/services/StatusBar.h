#pragma once
// The status bar of a main frame: the page tabs in its leftmost pane, the stretching message
// pane with its timed messages, the command buttons, the docking toggles of the frame's trade
// panes, the login and quote connection states and the clock. The bar keeps no market data: its
// owners push states and texts into it.

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/services/DockToggleBar.h"
#include "qo/services/StatusBarSite.h"
#include "qo/services/StatusMessageWnd.h"
#include "toolkit/StatusBar.h"

class CStatusBarTabCtrl;
class IDockToggleSite;

class CStatusBar : public CXTPStatusBar {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  static constexpr UINT kPageTabPane = 5061;
  static constexpr UINT kClockPane = 5066;
  static constexpr UINT kLoginPane = 5075;
  static constexpr UINT kConnectPane = 5065;
  // Command buttons before the login pane, left to right.
  static constexpr UINT kMiniTradeButton = 5081;
  static constexpr UINT kAlertCentreButton = 5080;
  static constexpr UINT kStrategyStoreButton = 5079;
  static constexpr UINT kButtonSpacer = 5082;
  static constexpr UINT kMenuButton = 5078;
  // After the docking toggles: the active-report popup button.
  static constexpr UINT kActReportButton = 5092;
  // After the quote connection pane, in the edition that logs in through the trade service.
  static constexpr UINT kMessageServicePane = 5076;
  // The menu button's items.
  static constexpr UINT kStartMessageItem = 61132;
  static constexpr UINT kSystemNoticeItem = 61133;
  // What SetConnectState and SetLoginState take.
  enum ConnectCode { kNone = 0, kLoginOn = 1, kLoginOff = 2, kLoginKeep = 3,
                     kConnected = 4, kDisconnected = 5, kConnecting = 6 };
  // A session manager's state (not connected, logging in, logged in, connected, connecting,
  // disconnected) as the code the panes take.
  static int MapSessionState(int nState);
  // Selecting the tab with id n sends its owner this command plus n.
  static constexpr UINT kFirstPageCommand = 6460;

  CStatusBar();
  ~CStatusBar() override;

  // The frame's sessions as the bar reads them (set before CreateStatusBar; not owned).
  void SetSite(IStatusBarSite* pSite) { m_pSite = pSite; }

  // The bar at the frame's bottom with its panes and the frame's page tabs.
  BOOL CreateStatusBar(CFrameWnd* pFrame, DWORD dwStyle, UINT nID, int nPageCount = 3);
  // The tabs of the page slots: numbered pages 0..n-1 and the single page 4.
  BOOL CreatePageTabs(int nPageCount);
  CStatusBarTabCtrl* GetTabCtrl() const { return m_pTabCtrl.get(); }

  // The kind of page of the tab with that id (1 numbered, 2 special, 3 single, 4 to 6 module);
  // 0 when there is none.
  int GetTabType(int nTabId) const;
  int GetCurTabId() const;
  int GetCurTabIndex() const;
  int FindFirstTabOfType3() const;
  // Selects the first tab with that id unless it is the selected one.
  void SelectTabById(int nTabId);
  BOOL SetTabCaption(int nIndex, const std::string& text);
  // The home-page tab (id 3, type 2, at index 3) while the application's special-page switch
  // (its product mode) is on; with the switch off a home-page tab goes and the answer is FALSE.
  BOOL AddSpecialPageTab();
  // Only with the switch on; FALSE when there was no tab 3.
  BOOL RemoveSpecialPageTab();
  // The module tabs 5 to 7 (type id - 1, caption string 47596 + id), appended; FALSE for
  // another id, without the application or when the tab is there already.
  BOOL AddTab(int nTabId);
  // FALSE without the application or when no tab had that id.
  BOOL RemoveTab(int nTabId);
  // The clock pane shows t (" %H:%M:%S ", local time); 0 shows the local time now. Nothing
  // while the bar has no clock pane.
  void SetClock(std::time_t t);
  // Code 3 keeps the login pane; 1 enables it (logged in); any other disables it.
  void SetLoginState(int nCode);
  // The quote connection pane by code (4 connected, 5 disconnected, 6 connecting with the
  // animated icon, 0 none); pOut receives the tooltip it now shows.
  void SetConnectState(int nCode, std::string* pOut = nullptr);
  // A session manager's state to the login or connection pane.
  void ShowSessionState(int nState);
  int GetConnectFrame() const { return m_nAnimFrame; }
  BOOL IsConnectAnimating() const { return m_nAnimTimer != 0; }

  // ---- The message pane ----
  // Shows text for 10 seconds in the message pane (nothing while the bar is hidden).
  void ShowTimedMessage(const std::string& text);
  void CancelTimedMessage();
  BOOL IsTimedMessageShowing() const { return m_messageWnd.IsShowing(); }
  // Every period the idle message (a string id) shows as a timed message.
  void SetIdleMessagePeriod(int nSeconds);
  void SetIdleMessageId(UINT nStringId) { m_nIdleMessageId = nStringId; }
  std::time_t GetNextIdleTime() const { return m_tNextIdle; }
  // One tick of the bar's second timer (the idle message), at time now.
  void OnSecondTick(std::time_t now);
  // Closes the menu of the bar's drop-down button (the frame asks before every system command,
  // so a move or minimise never leaves it open). The menu runs its own loop and is closed
  // before the frame sees a command, so nothing is left open here.
  void CloseDropDown() {}
  // Opens the menu of button 5078 at its lower-left corner and acts on the chosen item.
  void OpenStatusMenu();
  // The item's action: message 1477 to the owning frame with wParam 1 (61132) or 2 (61133).
  // FALSE for an id that is not an item.
  BOOL RunStatusMenuItem(UINT nID);

  // ---- The message service (pane 5076) ----
  // Adds the pane after pane 5065 (disabled, with its borders), then shows the state once.
  BOOL AddMessageServicePane();
  // Reads the site's connections into the pane's tooltip, icon and enabled state; the state is
  // 1 all connected, 2 some or none connected, 0 none configured.
  void UpdateMessageServiceState(std::string* pOut, int* pState);
  // The tooltip and state of a connection table; pConnected receives the connected count.
  static int ComposeMessageServiceState(const std::vector<CStatusConnection>& connections,
                                        std::string* pText, size_t* pConnected = nullptr);

  // ---- The docking toggles (pane 5068) ----
  // The toggles for the site's panes, just before pane 5075 (at the end while the bar has
  // none). FALSE when they could not be made.
  // With them the command buttons before them and the spacer.
  BOOL CreateCommandPanes(IDockToggleSite* pSite);
  // The toggles' buttons go and the site is let go (before the frame's trade panes end).
  void DestroyCommandPanes();
  CDockToggleBar* GetDockToggles() const { return m_pDockToggles.get(); }
  void ToggleTradePane();
  void ToggleReportPane();
  void RefreshToggleLabels();
  void ShowToggles(BOOL bShow, int nKind, BOOL bRemember);
  BOOL AreTogglesVisible() const { return m_toggleSaved.visible; }
  void UpdateToggleCommand(CCmdUI* pCmdUI);
  DockToggleSaved& GetToggleSaved() { return m_toggleSaved; }

  // At idle time the toggles' labels follow the panes' real visibility.
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // The state panes (5065, 5075, 5076) draw their icon after the text: the pane's own image
  // while enabled, the disabled image otherwise.
  void DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem) override;

 protected:
  // The page tabs' selection becomes the frame's page command.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void ResizeTabPane();
  // After a tab came or went: back to the first tab unless a numbered one is selected.
  void OnTabsChanged();
  BOOL SetupStatePanes();
  BOOL CreateCommandButtons();
  CXTButton* AddButtonPane(UINT nID, const char* room, DWORD dwExtraStyle);
  CXTButton* FindButton(UINT nID) const;
  void UpdateButtonStates();
  void PostStatusMenuCommand(WPARAM wParam);
  void OnStartMessageItem() { PostStatusMenuCommand(1); }
  void OnSystemNoticeItem() { PostStatusMenuCommand(2); }
  CWnd* OwnerFrame() const;
  void DestroyCommandButtons();
  void OpenButtonLink(const char* address);
  void StopConnectAnimation();
  void HideTimedMessage(bool bShort);
  void ScheduleIdle(bool bShort);
  int TextExtent(const char* text) const;

  std::unique_ptr<CStatusBarTabCtrl> m_pTabCtrl;
  int m_nAnimFrame = 0;
  UINT_PTR m_nAnimTimer = 0;
  std::vector<std::unique_ptr<CXTButton>> m_buttons;
  CFont m_buttonFont;
  CStatusMessageWnd m_messageWnd;
  UINT m_nIdleMessageId = 0;
  int m_nIdlePeriod = 600;
  UINT_PTR m_nSecondTimer = 0;
  std::time_t m_tNextIdle = 0;

  IStatusBarSite* m_pSite = nullptr;
  std::map<UINT, void (CStatusBar::*)()> m_menuActions;

  std::unique_ptr<CDockToggleBar> m_pDockToggles;
  DockToggleSaved m_toggleSaved;
};
