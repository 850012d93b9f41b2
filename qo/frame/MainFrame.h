#pragma once
// The main frame: the multiple-document window the user works in; several may be open at once,
// each numbered by the frame manager. It owns its command bars, status bar with the page tabs,
// docking panes, dialog bars, one MDI child per page tab, its colour table, registry key,
// drawing-tool manager and recent-page list, so two frames can differ in all of them.

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/document/UserRegConfig.h"
#include "qo/base/MainFrameHost.h"
#include "qo/frame/BookmarkPopups.h"
#include "qo/frame/FolderWatcher.h"

class CAlertInspectBar;
class CReopenPagesDlg;
class CStatic;
class CCmdUI;
class CCommandKeyMap;
class CMenuDefBuilder;
class CMenuRightsItem;
class CXTPCommandBar;
class CXTPControl;
class CListID;
class CXTPControlComboBox;
class CXTPEdit;
struct CBookmarkEntry;
class IMenuBuildContext;
struct NMXTPCONTROL;
struct XTP_COMMANDBARS_CREATECONTROL;
class CChildFrame;
class CColorScheme;
class IVexaColorService;
class CDocManager;
class CFieldCodeMap;
class CFolderWatcher;
class CHelpPaneMgr;
class CHostServiceLocator;
class CInspectBar;
class CMatchReportBarData;
class CMatchReportBarHost;
class CMenu;
class CNewsBarHost;
class CNewsBarModeData;
class CNewsPopupWnd;
class CNoticeBarWnd;
class CPageDocTemplate;
class CqoDoc;
class CQOHtmlCtrl;
class CQotView;
class CRecentPageList;
class CStatusBar;
class CStockKey;
class CToolMgr;
class CTradePane;
class CTradePaneManager;
class ITradePaneHost;
class CTradeReportModeData;
class CXTPControls;
class CXTPDockingPane;
class CWarningIndicator;
class CXTPToolBar;
class CXTPPropExchange;
class COrder;

// The window class of every main frame; its extra long 0 holds the frame index.
constexpr char kMainFrameClass[] = "QOZMainWnd";

class CMainFrame : public CMainFrameHost, public CFolderWatcherSink {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  // Control ids and timers the frame owns.
  static constexpr UINT kHiddenHtmlId = 9563;
  static constexpr UINT kTabHtmlId = 1;
  static constexpr UINT kStatusBarId = 59393;
  static constexpr UINT_PTR kFrameTimer = 2;
  static constexpr UINT_PTR kAutoPlayTimer = 3;
  static constexpr UINT_PTR kLastPagesTimer = 4;
  static constexpr int kPageTabHtmlCount = 3;

  CMainFrame();
  ~CMainFrame() override;

  // ---- Identity ----
  // Before the window exists: the frame's number, which opens its registry key.
  void SetFrameIndex(int nIndex);
  int GetFrameIndex() const { return m_nFrameIndex; }
  CUserRegConfig& GetRegConfig() { return m_regConfig; }
  // The open kind and argument the frame manager opened the frame with.
  void SetOpenRequest(int nKind, int nArg);
  int GetOpenKind() const { return m_nOpenKind; }
  // Right after creation: opens the tab documents, restores the bars and places the window.
  void InitialShow(int nStartMode, CWnd* pSourceWnd);
  // Before InitialShow: the first tab page is built later, by OpenPendingPage, so that the
  // frame shows (and the login dialog over it) without waiting for the page's panes.
  void DeferFirstPage() { m_bDeferFirstPage = TRUE; }
  // Builds the first tab page put off by DeferFirstPage; nothing otherwise. Also when a modal
  // dialog over the frame first waits for input (WM_ENTERIDLE).
  void OpenPendingPage();
  BOOL IsStartedWithRequest() const { return m_bStartedWithRequest; }
  BOOL IsClosingFrame() const { return m_bClosing; }

  // ---- Documents and page tabs ----
  CDocument* GetActiveDocument() override;
  CWnd* GetActiveViewWnd() override;
  CWnd* GetTabViewWnd(int nTabId);
  int GetActivePageID() const override { return m_nActivePageID; }
  void SetActivePageID(int nTabId) override;
  int GetPrevPageID() const { return m_nPrevPageID; }
  CChildFrame* FindPageWnd(int nTabId) const override;
  int GetPageWndCount() const { return static_cast<int>(m_arrPageWnds.size()); }
  // The child frames of page tabs register and leave here.
  void AddPageWnd(CChildFrame* pFrame) override;
  void RemovePageWnd(CChildFrame* pFrame) override;
  BOOL IsInActivePage(CWnd* pWnd) override;
  CPageDocTemplate* GetPageTemplate() const { return m_pPageTemplate; }
  CPageDocTemplate* GetTradeTemplate() const { return m_pTradeTemplate; }
  // The second display mode: page tabs hidden, split windows in colour slot 2, no printing.
  BOOL IsDisplayMode2() const override { return m_nDisplayMode == 2; }
  // 1: pane frames draw their borders in their link group's colour (slot link index + 3).
  int GetLinkColours() const override { return m_nLinkColours; }
  void SetLinkColours(int nFlag) override { m_nLinkColours = nFlag; }
  // Stops auto-play; nothing while none plays.
  void StopRotateTimer() override;
  // Symbol input typed in a view: into the symbol box of the command bars (MainFrameKeys.cpp).
  void PutSymbolText(const std::string& text, int nFocus, int nFlag, int nPos) override;

  // ---- Page documents ----
  // Makes the page tab current; FALSE for a negative or unknown tab, TRUE when it is current.
  BOOL ActivatePage(int nTabId, BOOL bRedraw, BOOL bSuspend) override;
  // Activates the page window of a tab (painting held with bHold); FALSE without one.
  BOOL SwitchPage(int nTabId, BOOL bRedraw, BOOL bHold);
  // An empty document in a new page window for the tab (the trade template for the trade page).
  BOOL OpenTabDocument(int nTabId);
  // Opens the first page of the active tab when its window still holds the empty document
  // (tabs 0 to 2 their home or last page, 5 to 7 the store's page); TRUE when one opened.
  BOOL OpenTabPage(BOOL bUseLastPage);
  // The message with the text and the common library's last error text (at most 255 bytes).
  void ShowErrorMessage(UINT nMessageId, const std::string& text) override;
  // The page file dialogs: a path (and whether to save a system page); FALSE when cancelled.
  // Not built yet: they answer FALSE.
  BOOL RunSavePageDialog(std::string& path, BOOL& bSystem) override;
  BOOL RunLayoutFileDialog(std::string& path) override;
  // The default address of a page tab (empty when none) and the address of tab 3. None yet.
  std::string GetTabHomeAddress(int nTabId) override;
  std::string BuildTab3Address() override;
  // Opens an address in the frame; FALSE when nothing opened.
  BOOL OpenLink(const std::string& address, int nFlags) override;
  // Opens a page document in the active tab and returns it; null on failure. A text that is no
  // address is a page path, except a link file, which is read for its address (OpenDocument).
  CqoDoc* OpenPageByAddress(const std::string& address, int nOption) override;

  // ---- Bars and services ----
  CStatusBar* GetStatusBar() const override { return m_pStatusBar.get(); }
  BOOL IsStatusBarVisible() const { return m_bStatusBarVisible; }
  CTradePaneManager* GetDockingPaneManager() const { return m_pTradePaneMgr.get(); }
  CColorScheme* GetColorTable() const override { return m_pColorTable.get(); }
  CToolMgr* GetToolMgr() const override { return m_pToolMgr.get(); }
  IPaneToolMgr* GetPaneToolMgr() const override;
  CFieldCodeMap* GetFieldCodeMap() const { return m_pFieldCodeMap.get(); }
  CRecentPageList* GetRecentPageList() const override { return m_pRecentList.get(); }
  // The last session's pages offered while the frame starts; null when none is open.
  CReopenPagesDlg* GetReopenPagesDlg() const { return m_pReopenDlg.get(); }
  CHostServiceLocator* GetHostServiceLocator() const { return m_pServiceLocator.get(); }
  CAlertInspectBar* GetExtraBar() const { return m_pAlertInspectBar.get(); }
  CWnd* GetExtraBarWnd() const override;
  void HideExtraBar() override;
  CInspectBar* GetInspectBar() const { return m_pInspectBar.get(); }
  CNewsPopupWnd* GetNewsPopupBar() const override { return m_pNewsPopup.get(); }
  CNoticeBarWnd* GetNoticeBar() const { return m_pNoticeBar.get(); }
  CNewsBarHost* GetNewsBarHost() const { return m_pNewsBar.get(); }
  CMatchReportBarHost* GetMatchReportBarHost() const { return m_pMatchBar.get(); }
  // Tells the active page to close its pane bar (message 1539, tool 13) and hides the inspect bar.
  void ClosePaneBar(int nFlag) override;
  // The drawing-tool buttons of the tool bars (MainFrameToolButtons.cpp).
  void HideToolPaneBar() override;
  int MapToolButton(UINT nButtonId) const override;
  BOOL IsToolButtonChecked(UINT nToolCommand, UINT nButtonId) const override;
  // The HTML control of the active page tab (tabs 0 to 2), else null.
  CQOHtmlCtrl* GetTabHtmlCtrl() const;
  CQOHtmlCtrl* GetPageBrowser() const { return GetTabHtmlCtrl(); }
  CQOHtmlCtrl* GetHiddenHtmlCtrl() const { return m_pHiddenHtml.get(); }

  // ---- Settings ----
  int GetShowSync() const { return m_nShowSync; }
  void SetShowSync(int n) { m_nShowSync = n; }
  int GetColorSet() const { return m_nColorSet; }
  int GetMatchPage() const override { return m_nMatchPage; }
  void SetMatchPage(int n) override { m_nMatchPage = n; }
  int GetFXOIPage() const override { return m_nFXOIPage; }
  void SetFXOIPage(int n) override { m_nFXOIPage = n; }
  int GetMatchColorSet() const override { return m_nMatchColorSet; }
  void SetMatchColorSet(int n) { m_nMatchColorSet = n; }
  int GetReportViewState() const { return m_nReportViewState; }
  void SetReportViewState(int n) { m_nReportViewState = n; }
  CNewsBarModeData* GetNewsBarData() const { return m_pNewsBarData.get(); }
  BOOL IsBottomNewsBarShown() const { return m_bShowBottomNewsBar; }
  CMatchReportBarData* GetMatchBarData() const { return m_pMatchBarData.get(); }
  BOOL IsMatchBarShown() const { return m_bShowMatchReportBar; }
  CTradeReportModeData* GetTradeReportData() const { return m_pTradeReportData.get(); }
  BOOL GetShowFutureFin() const override { return m_nShowFutureFin ? TRUE : FALSE; }
  int GetSalesMenuVersion() const { return m_nSalesMenuVersion; }
  // The login service's "ShowFutureFin" value: the text between the first '>' and the next
  // '<', trimmed; 1 when it reads as 1, 0 for another text, unchanged when empty.
  static BOOL ParseShowFutureFin(const std::string& value, BYTE* pFlag);
  void ReadShowFutureFin();

  // ---- Trade page ----
  CQotView* GetTradePageView() const { return m_pTradePageView; }
  void SetTradePageView(CQotView* pView) { m_pTradePageView = pView; }
  // The report-push state that notice 1144 sets (1 connected, 0 not, other: connecting).
  void SetPushState(int nState) { m_nPushState = nState; }
  int GetPushState() const { return m_nPushState; }

  // ---- Registry state ----
  // "Setting", or "<user>-Setting" when settings are kept per account and a user is known.
  std::string GetSettingGroup() const;
  void LoadSettings();
  void SaveSettings();
  // The recent pages of the user logged in now, from that user's group when settings are kept
  // per account.
  void ReloadRecentPages();
  // The bar layout of "<index>\BarState"; FALSE when none was saved ("BarSaved").
  BOOL LoadBarLayout();
  void SaveBarLayout();
  // The monitor rectangle for the frame: the saved "LastMonitor" unless another frame holds it.
  BOOL GetLastMonitorRect(CRect& rect);
  void SaveLastPages();

  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

  // ---- Activity ----
  void EndPageActivity();
  void SetPageActivity(BOOL bActive);

  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  // ---- Command bars ----
  // The toolbar of a slot (0 to 10), null when empty.
  CXTPToolBar* GetToolBarSlot(int nSlot) const;

  // ---- Symbol menus ----
  // A new popup of the symbol commands for a key, or for a symbol of a group; the caller appends
  // to it, tracks and deletes it; null when there is nothing to show (MainFrameMenus.cpp).
  CMenu* TrackSymbolMenu(CStockKey* pKey) override;
  CMenu* BuildSymbolMenu(int nType, int nSubType, const std::string& symbol) override;
  // A text kept for the command that follows (the symbol of a symbol menu).
  void SetCommandText(const std::string& text) override { m_strCommandText = text; }
  std::string GetCommandText() const { return m_strCommandText; }

  // ---- Help contents (MainFrameLinks.cpp) ----
  int NavigateHelp(int nMode, const std::string& path) override;

  // ==== Commands, menus, command bars, keys and links ====
  // MainFrameCommands.cpp (routing and the login gate), MainFrameMenus.cpp (menus from the menu
  // definitions, symbol menus), MainFrameBars.cpp (toolbars, accelerators, display modes),
  // MainFrameKeys.cpp (key commands, symbol box), MainFrameLinks.cpp (links),
  // MainFrameBookmarks.cpp.

  // ---- Command routing ----
  // Commands that run before the user is logged in: page refresh, the page tabs, exit.
  static BOOL IsAlwaysAllowedCommand(UINT nID);
  // Items that look enabled before the login (besides the always-allowed ones).
  static BOOL IsEnabledBeforeLogin(UINT nID);
  // The user is logged in (the login manager reports a non-zero state).
  static BOOL IsUserLoggedIn();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Menus from the menu definitions ----
  static constexpr int kMainPopupCount = 9;
  static constexpr int kGroupPopupCount = 10;
  CCommandKeyMap& GetMenuKeyMap() { return *m_pMenuKeys; }
  CCommandKeyMap& GetSymbolMenuKeyMap() { return *m_pSymbolMenuKeys; }
  CCommandKeyMap& GetFavoriteKeyMap() { return *m_pFavoriteKeys; }
  CCommandKeyMap& GetUidKeyMap() { return *m_pUidKeys; }
  // The nine main popups, one per top-level definition; FALSE without the store.
  BOOL BuildMainMenus();
  // After the definitions (MainFrameTrade.cpp): the trading services' log-in and log-out under
  // the trade menu, and the tray's menu under the system menu while there is no tray icon.
  void AppendProgramMenus();
  BOOL BuildMenuItem2(CCommandKeyMap& keyMap, const CMenuRightsItem& definition, CMenu& menu);
  void AppendKeyItem(CCommandKeyMap& keyMap, CMenu& menu, const std::string& key,
                     const std::string& text, const std::string& tip);
  // The menus again: key maps of the menus cleared, page numbers of the menus cleared, popups
  // built and bound to the menu bar's and the toolbars' popup controls.
  void RebuildMenus();
  // The popup of main menu n (0 to 8), or of group g's popup n; null when none.
  CMenu* GetMainPopup(int n) const;
  CMenu* GetGroupPopup(int nGroup, int n) const;
  // The group popups of the store's page-menu groups 0 to 2.
  void BuildGroupPopups();
  BOOL CreateMenuBar();
  void PatchMenuBarCaptions(CXTPCommandBar* pBar);
  void UpdateMenuBarItems(CXTPCommandBar* pBar);
  // A menu item (2001-3500) chosen: its key opened as a link.
  void RunMenuItem(UINT nID);
  // A menu key as the link it opens: placeholders expanded, the symbol placeholder filled from
  // the symbol box.
  std::string ExpandMenuLink(const std::string& key);
  BOOL IsMenuItemEnabled(UINT nID) const;
  // The list of "%d,%s" keys of the symbol groups put into the menus.
  BOOL HasBuiltGroupKey(int nKind, const std::string& name) const;
  // A data notice (1124) of the hub.
  void OnDataNotice(WPARAM wParam, LPARAM lParam);
  // A symbol-menu item (4001-4500) runs; 8070 its extra item.
  void RunSymbolMenuItem(UINT nID);
  BOOL BuildSymbolPageLink(const std::string& commandText, std::string& link);
  void OpenSymbolExtraPage();
  const std::string& GetLastMenuSymbol() const { return m_strLastMenuSymbol; }

  // ---- Links ----
  // A web link ("ohttp", "ohttps") to the desktop's browser; TRUE when taken.
  BOOL OpenInBrowser(const std::string& link);
  // ";PG," and the active view's symbol (and "|" list text) added to a link that takes it.
  BOOL AppendViewContext(std::string& link);
  // A link the companion program shows; TRUE when it was handed over.
  BOOL HandleVexaUS(const std::string& link);
  // Commands 8041 and 8042 of the panes' menus: the symbol of the command text (before its
  // first "|") to the companion program's tick or K-line page.
  void SendCommandSymbolToCompanion(BOOL bKLine);
  // A "command://" link; TRUE when handled.
  BOOL RunCommandLink(const std::string& link);
  void OpenModulePage(UINT nID);
  // A command link's query offered to the plug-in loader; non-zero when it took it.
  int OfferLinkToPlugins(const std::string& query);
  void OpenStockPage(UINT nID);
  // A link that came from outside input (a bookmark, another window's message): a command link
  // in it is not run, the text is opened as a document like any other.
  static constexpr int kLinkFromOutside = 0x100;

  // ---- Key commands and symbol input ----
  // Keeps the text and posts the command of the action code; FALSE when the code posts nothing.
  BOOL PostKeyCommand(int nCode, const std::string& text) override;
  BOOL OpenPageTabAndPostKey(int nTabId, int nCode, const std::string& text);
  BOOL SetKeyTextAndOpen(const std::string& text, BOOL bKind1);
  // The edit of the symbol box that stands on the frame's monitor; with bShow the floating
  // symbol toolbar is shown when no box is visible. Null when none.
  CXTPControlComboBox* FindSymbolBox(BOOL bShow);
  std::string GetSymbolBoxText();
  BOOL HandleSymbolInput(const std::string& text, UINT nAction);
  BOOL ShowSymbol(const std::string& symbolId, BOOL bNewPage);
  // A typed text as a symbol id (the active view first); FALSE when it names none.
  BOOL ResolveTypedSymbol(const std::string& text, std::string& id);
  // One to three digits as a page number; TRUE when handled.
  BOOL HandlePageNumber(const std::string& text);
  // The ".", "*"/"/" inputs: 1 handled, 0 failed, -1 not prefixed.
  int HandlePrefixedInput(const std::string& text);
  void SetSearchNext(BOOL bSet) { m_bSearchNext = bSet; }
  BOOL IsSearchNext() const { return m_bSearchNext; }
  const std::string& GetKeyListText() const { return m_strKeyListText; }
  int GetKeyCode() const { return m_nKeyCode; }

  // ---- Command bars and display modes ----
  static constexpr int kToolBarSlotCount = 11;
  static constexpr int kFirstSevenToolbars = 7;
  int GetDisplayMode() const { return m_nDisplayMode; }
  BOOL IsFullScreen() const { return m_nDisplayMode == 1; }
  void SetDisplayMode(int nMode);
  // The page tab's type changes the bars.
  void OnPageTabChanged(int nNewTab);
  BOOL CreateToolbars();
  // User toolbar n (0 or 1) from its settings; with bSetButtons its buttons are set anew.
  BOOL BuildUserToolbar(int n, BOOL bSetButtons);
  std::vector<UINT>& GetUserToolbarButtons(int n) { return m_arrUserButtons[n & 1]; }
  int GetUserToolbarCaption(int n) const { return m_nUserCaption[n & 1]; }
  void SetUserToolbarCaption(int n, int nMode) { m_nUserCaption[n & 1] = nMode; }
  void LoadAccelerators();
  void ShowBarsForPreview(BOOL bShow) override;
  // Runs the user-toolbar dialog (6220).
  void OnCustomizeUserToolbars();

  // ---- Bookmark bar ----
  BOOL CreateBookmarkBar();
  BOOL BuildBookmarkBar(int nGroup, BOOL bVisible);
  void ReloadBookmarkBar();
  void SaveBookmarkBar();
  CXTPToolBar* GetBookmarkBar() const;
  // Opens a bookmark's address (placeholders filled, the view context added).
  void OpenBookmarkEntry(const CBookmarkEntry& entry);
  // ---- Bookmark file commands (MainFrameBookmarks.cpp) ----
  // The chosen category's index (-1 for none) and name (empty when the file has no such one).
  int GetBookmarkGroupIndex() const;
  std::string GetBookmarkGroupName() const;
  // Stores the category of that name as the chosen one ("LastGroup"; -1 when it is gone).
  void SelectBookmarkGroupByName(const std::string& name);
  // The bookmark change (1478) to every main frame.
  void BroadcastBookmarkChange();
  // The active page as a bookmark of the chosen category (command 25343).
  void AddActivePageBookmark();
  // The bar's entries and the open folder menu's entries (the bookmark popups fill the latter).
  const BMCommandMap& GetBookmarkBarMap() const { return m_mapBookmarkButtons; }
  BMCommandMap& GetBookmarkMenuMap() { return m_mapBookmarkFolderItems; }
  // Opens an ITEM node's address; FALSE for any other node.
  BOOL OpenBookmarkNode(const BMCommandEntry& entry);

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // ---- System commands ----
  // The status bar's drop-down closes before the window system's own handling.
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  // The commands of each area; TRUE when the id is theirs.
  BOOL OnFrameCommand(UINT nID);
  BOOL OnMenuCommand(UINT nID);
  BOOL OnBarCommand(UINT nID);
  BOOL OnKeyCommand(UINT nID);
  BOOL OnLinkCommand(UINT nID);
  BOOL OnBookmarkCommand(UINT nID);
  // Command updates of each area; TRUE when the id is theirs.
  BOOL OnUpdateFrameCommand(CCmdUI* pCmdUI);
  BOOL OnUpdateBarCommand(CCmdUI* pCmdUI);
  BOOL OnUpdateBookmarkCommand(CCmdUI* pCmdUI);
  // Commands handed to the frame manager and the trading services (MainFrameServiceCmds.cpp):
  // other main windows, the quick-trade view, the tool dialog, the trading modes, the link of
  // store item 2000, the docking pane's trade command, the trade user ids, the embedded news.
  BOOL OnServiceCommand(UINT nID);
  BOOL OnUpdateServiceCommand(CCmdUI* pCmdUI);
  BOOL IsServiceCommand(UINT nID) const;
  // The embedded news page (26078) in the desktop's browser, its token asked with the user's key.
  void OpenEmbeddedNews();
  // The module and stock page commands (MainFrameLinks.cpp).
  BOOL OnUpdateLinkCommand(CCmdUI* pCmdUI);
  // The toolbar split buttons whose drop-down is a menu (MainFramePopups.cpp).
  BOOL CreateMenuSplitButton(XTP_COMMANDBARS_CREATECONTROL* pCreate);
  // WM_NOTIFY of the command bars' controls (execute, 100).
  BOOL OnControlNotify(UINT nID, NMXTPCONTROL* pNotify, LRESULT* pResult);
  // The main popups (6450-6458 on the menu bar, 5031-5039 on the toolbars) as popup controls of
  // a bar being loaded; 1 when the record's id is one of them.
  LRESULT CreateMainPopupControl(XTP_COMMANDBARS_CREATECONTROL* pRecord);
  void OnSymbolBoxNotify(UINT nID, CXTPControl* pControl, LRESULT* pResult);

 private:
  void InitMenuKeyMaps();

  std::unique_ptr<CCommandKeyMap> m_pMenuKeys;
  std::unique_ptr<CCommandKeyMap> m_pSymbolMenuKeys;
  std::unique_ptr<CCommandKeyMap> m_pFavoriteKeys;
  std::unique_ptr<CCommandKeyMap> m_pUidKeys;
  std::unique_ptr<CMenuDefBuilder> m_pMenuBuilder;
  std::unique_ptr<IMenuBuildContext> m_pMenuContext;
  std::unique_ptr<CMenu> m_pMainPopups[kMainPopupCount];
  std::unique_ptr<CMenu> m_pGroupPopups[3][kGroupPopupCount];
  std::string m_strLastMenuSymbol;
  std::string m_strKeyListText;
  int m_nKeyCode = 0;
  BOOL m_bSearchNext = FALSE;
  std::vector<UINT> m_arrUserButtons[2];
  int m_nUserCaption[2] = {0, 0};
  WINDOWPLACEMENT m_savedPlacement{};
  BOOL m_bStatusBarWasVisible = TRUE;
  std::unique_ptr<CStatic> m_pEasyStatic;
  int m_nCurrentTabType = 1;
  BOOL m_bHelpPaneWasShown = FALSE;       // the help pane before a special tab hid it
  CXTPToolBar* m_pBookmarkBar = nullptr;  // owned by the command bars
  BMCommandMap m_mapBookmarkButtons;      // bar entries 25311-25340: their nodes
  BMCommandMap m_mapBookmarkFolderItems;  // menu entries 25360-25510 of the open folder menu
  // ==== end of commands, menus, command bars, keys and links ====
 public:
  // ---- Plug-ins and mini mode (MainFramePlugins.cpp, MainFrameMiniMode.cpp) ----
  // Loads the plug-in of a name of the plug-in table ("QUICKTRADE", "WISDOMTRADE"; leading "?"
  // dropped) into the frame manager's table and shows it with nShow. 0 when the name is empty,
  // else 1, also when nothing could be loaded (then the plug-in's stand-in view is posted, or
  // the user told it is not available).
  int LoadPlugin(const std::string& name, int nShow);
  // The frame's colour service for plug-ins, made on first use and kept with the frame.
  IVexaColorService* GetVexaColorService();
  // The library file of a plug-in name; empty for a name not in the table.
  static std::string GetPluginFileName(const std::string& name);
  // The shortcut texts of the mini-mode commands 6266 and 6267 from the frame manager's two hot
  // keys (string 38246 with the key's number: "F1" for 112); a key of 0 keeps its text. The
  // menu bar's 服務 popup shows them at once, the service button's drop-down when it opens.
  void SetHotkeyTexts(int nKey1, int nKey2);
  std::string GetHotkeyText(int nIndex) const;
  // A hot key's shortcut text through the format (one "%d", the key's number from F1); a format
  // that is not of that form gives "F%d". Empty for key 0.
  static std::string FormatHotkeyText(const std::string& format, int nKey);

 private:
  // The hot keys' texts behind the captions of 6266 and 6267 among the controls (their own
  // level only, or the popups inside too).
  void ApplyHotkeyTexts(CXTPControls* pControls, BOOL bRecursive) const;
  // The controls of the menu bar's 服務 popup (caption string 47281), or null.
  CXTPControls* GetServiceMenuControls(CXTPCommandBar* pMenuBar) const;

  std::string m_strHotkeyText[2];

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  void GetMessageString(UINT nID, std::string& rMessage) const override;
  HMENU GetWindowMenuPopup(HMENU hMenuBar) override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnClose() override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // Commands before the framework routes them: the login gate, then the frame's own
  // (MainFrameCommands.cpp).
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The bar-creation step of OnCreate: command bars, status bar, menu bar and toolbars.
  virtual BOOL CreateCommandBars();
  // The six dialog bars, in their order.
  BOOL CreateDialogBars();
  BOOL CreateHtmlControls();
  // The bar layout for a frame that never saved one.
  void ApplyDefaultBarLayout();

 private:
  std::string BuildTitle();

  int m_nFrameIndex = 0;
  int m_nOpenKind = 0;
  int m_nOpenArg = 0;
  CUserRegConfig m_regConfig;
  std::string m_strTitleText;

  std::unique_ptr<CDocManager> m_pDocMgr;
  CPageDocTemplate* m_pPageTemplate = nullptr;   // owned by m_pDocMgr
  CPageDocTemplate* m_pTradeTemplate = nullptr;  // owned by m_pDocMgr
  std::vector<CChildFrame*> m_arrPageWnds;
  int m_nActivePageID = -1;
  int m_nPrevPageID = -1;

  std::unique_ptr<CStatusBar> m_pStatusBar;
  BOOL m_bStatusBarVisible = TRUE;
  std::vector<CXTPToolBar*> m_arrToolBars;  // eleven slots; the command bars own the bars

  std::unique_ptr<CInspectBar> m_pInspectBar;
  std::unique_ptr<CNewsPopupWnd> m_pNewsPopup;
  std::unique_ptr<CNoticeBarWnd> m_pNoticeBar;
  std::unique_ptr<CNewsBarHost> m_pNewsBar;
  std::unique_ptr<CMatchReportBarHost> m_pMatchBar;
  std::unique_ptr<CAlertInspectBar> m_pAlertInspectBar;
  std::unique_ptr<CNewsBarModeData> m_pNewsBarData;
  std::unique_ptr<CMatchReportBarData> m_pMatchBarData;
  std::unique_ptr<CTradeReportModeData> m_pTradeReportData;

  std::unique_ptr<CTradePaneManager> m_pTradePaneMgr;
  std::unique_ptr<ITradePaneHost> m_pTradePaneHost;  // the frame as the manager sees it
  std::unique_ptr<CQOHtmlCtrl> m_pHiddenHtml;
  std::unique_ptr<CQOHtmlCtrl> m_pTabHtml[kPageTabHtmlCount];

  std::unique_ptr<CToolMgr> m_pToolMgr;
  std::unique_ptr<CRecentPageList> m_pRecentList;
  std::unique_ptr<CFieldCodeMap> m_pFieldCodeMap;
  std::unique_ptr<CColorScheme> m_pColorTable;
  std::shared_ptr<IVexaColorService> m_pVexaColorService;
  std::unique_ptr<CFolderWatcher> m_pFavoriteWatcher;
  std::unique_ptr<CHostServiceLocator> m_pServiceLocator;

  int m_nDisplayMode = 0;
  int m_nAutoPlayIndex = -1;
  int m_nLinkColours = 0;
  BOOL m_bClosing = FALSE;
  BOOL m_bLoggedOut = FALSE;
  // The status bar's state of the last login state told to this frame (-1: none yet).
  int m_nShownLoginState = -1;
  BOOL m_bRestoreLastPages = FALSE;
  BOOL m_bStartedWithRequest = FALSE;
  BOOL m_bDeferFirstPage = FALSE;
  BOOL m_bFirstPagePending = FALSE;
  std::map<int, std::string> m_mapLastPages;

  int m_nShowSync = 1;
  int m_nColorSet = 0;
  int m_nShowTickPane = 1;
  int m_nMatchPage = 0;
  int m_nFXOIPage = 0;
  int m_nMatchColorSet = 0;
  BOOL m_bHelpPaneDocked = FALSE;
  BOOL m_bShowBottomNewsBar = FALSE;
  BOOL m_bShowMatchReportBar = FALSE;
  BYTE m_nShowFutureFin = 1;
  int m_nSalesMenuVersion = 2;
  int m_nReportViewState = 0;
  int m_nPushState = 0;

  CQotView* m_pTradePageView = nullptr;  // not owned
  std::string m_strCommandText;

  // ======== Pages, panes and settings: page tabs, page commands and auto-play, docking panes
  // and common pages, frame settings, command-bar popups, frame commands, settings notices and
  // packages (MainFrameTabs, MainFramePages, MainFrameDock, MainFrameSettings, MainFramePopups,
  // MainFrameFrameCmds, MainFrameNotices, MainFramePackages.cpp) ========
 public:
  // Tab types of the status bar's page tabs.
  static constexpr int kTabOrdinary = 1;
  static constexpr int kTabHomePage = 2;  // the home-page tab (id 3): the match colour set
  static constexpr int kTabTradePage = 3;
  static constexpr int kTabModuleFirst = 4;  // 4 to 6: the module tabs 5 to 7
  static constexpr int kTabModuleLast = 6;
  static constexpr int kCommonPageCount = 20;
  static constexpr int kUserToolbarCount = 2;

  // ---- Page tabs ----
  // 0 when the status bar has no tab of that id.
  int GetTabType(int nTabId) const;
  // Tabs below 3 and tab 4 always; tab 3 in a product mode other than 0 with the market-data hub
  // and a login; the module tabs 5 to 7 while the status bar shows them.
  BOOL IsPageTabAllowed(int nTabId) const;
  // The switch into or out of the trade page; TRUE when it did the whole switch.
  BOOL SelectPageTab(int nTabId, BOOL bRedraw, BOOL bHold);
  // Tabs 0 to 2: the tab's last page (once) or its default page, else the empty page.
  BOOL OpenTabPageUrl(int nTabIndex, BOOL bUseLastPage);
  // Tabs 5 to 7: the store's page of the tab.
  BOOL OpenSpecialTabPage(int nTabId);
  // The address a page tab (0 to 2) starts with, by its "HomePageType"; its title in title.
  std::string GetDefaultTabUrl(int nTabIndex, std::string& title);

  // ---- Page commands and auto-play ----
  // The symbol page of the kind (1 or 0) for the symbol text; FALSE when nothing opened.
  BOOL OpenPageCommand(const std::string& symbol, int nKind) override;
  // Opens a link (or a page or link file) in the active tab; flag 2: no error message.
  static constexpr int kOpenQuiet = 2;
  CqoDoc* OpenDocument(const std::string& link, int nFlags);
  // A new page in the active tab from a layout name ("Blank": an empty page).
  CqoDoc* NewPageDocument(const std::string& layoutName, BOOL bFromWizard);
  // Opens the link in a tab and comes back to the tab the user was on.
  BOOL OpenTabLink(int nTabId, const std::string& link, int nFlags);
  BOOL HasPageWnd(int nTabId) const { return FindPageWnd(nTabId) != nullptr; }
  // The client edge of the tab's view (tab -1: every tab's).
  void SetViewEdge(int nTabId, BOOL bEdge);
  BOOL ReloadSpecialTab(int nTabId);
  BOOL FillSpecialTab(int nTabId);
  // Adds or removes the status bar's tab 3 (product modes other than 0) or 5 to 7.
  BOOL ShowSpecialTab(BOOL bShow, int nTabId);
  BOOL GetChangePasswordUrl(std::string& link) override;
  // The pages tabs 0 to 2 showed when the frame last closed: tab index to title and link,
  // entries without a link left out.
  std::map<int, std::pair<std::string, std::string>> ReadLastPages() const;
  // Tab index to "title;link" of the last pages restored and not yet taken by their tab.
  const std::map<int, std::string>& GetLastPagesMap() const { return m_mapLastPages; }
  BOOL IsLastPagesDone() const { return m_bRestoreLastPages; }
  // Opens entry nIndex of the recent-page list (commands 57616 to 57631); FALSE when none opened.
  BOOL OpenRecentEntry(int nIndex);
  // Plays the frame's chosen auto-play list from its first entry (the auto-play dialog's OK).
  void StartAutoPlay();
  BOOL IsAutoPlaying() const { return m_nAutoPlayIndex >= 0; }
  int GetAutoPlayIndex() const { return m_nAutoPlayIndex; }
  double GetAutoPlayCountdown() const { return m_dAutoPlayCountdown; }
  // One tick of auto-play (message 1546).
  void OnAutoPlayStep();

  // ---- Docking panes and common pages ----
  BOOL CreateTradePaneManager();
  // ---- The trade panes (MainFrameTradePanes.cpp) ----
  // The frame's side of the trade-pane manager (its trade view, group toolbar, trade links).
  void InstallTradePaneHost();
  // A trade pane shown: its content is refreshed, or made the first time for 6600-6619; 1.
  LRESULT OnTradePaneShown(CXTPDockingPane* pPane);
  // The pane's content drawn anew.
  void RefreshTradePane(CTradePane* pPane);
  // The panes' docking options (5085-5090) and the trade commands of symbols (6725-6730).
  void InstallTradePaneCommands();
  // The hub's notice of a trade service logged in or out (1134 wParam 8): its pane follows.
  LRESULT OnTradeLoginNotice(LPARAM lParam);
  // The trade report pane (6703) takes the frame's report settings again once they are loaded.
  void PostReportPaneSettings();
  BOOL CreateHelpPaneManager();
  CHelpPaneMgr* GetHelpPaneMgr() const { return m_pHelpPaneMgr.get(); }
  BOOL IsPaneShown(CXTPDockingPane* pPane) const;
  // Commands 6256 (docked) and 6255.
  void ToggleHelpPane(BOOL bDocked);
  // 0 without the pane, 1 for a pane in its fixed state; else the pane's state is read (bLoad)
  // or written.
  int ExchangeHelpPaneState(int nPaneId, CUserRegConfig& config, BOOL bLoad);
  // "\CommonPage.xml" of the user's data folder.
  static std::string GetCommonPageFile();
  BOOL LoadCommonPages();
  BOOL SaveCommonPages();
  void GetCommonPage(int nIndex, std::string& url, std::string& name) const;
  void SetCommonPage(int nIndex, const std::string& url, const std::string& name);
  BOOL OpenCommonPage(int nIndex);

  // ---- Frame settings ----
  // "CustomBar0" and "CustomBar1": the user toolbars' command ids (GetUserToolbarButtons) and
  // caption modes (GetUserToolbarCaption).
  void LoadUserToolbars();
  void SaveUserToolbars();
  void SaveDisplayMode();
  void RestoreDisplayMode();
  // Kind 0 "OrderBarProp", 1 "ReportBarProp", 2 "ReportBarTradeModeProp"; others do nothing.
  void GetBarProperty(int nKind, int& nVisible, int& nDirection);
  void SetBarProperty(int nKind, int nVisible, int nDirection);
  std::string GetTradeAppProperty();
  void SetTradeAppProperty(const std::string& text);
  // Moves the frame's values of the older program version's key (see MainFrameSettings.cpp).
  void MigrateOldSettings();
  static void MigrateOldSettings(HKEY hRoot, const std::string& oldKey, const std::string& oldId,
                                 const std::string& newId);

  // ---- Command-bar controls and popups ----
  // The toolkit's create-control (10334) and init-popup (10331) messages.
  LRESULT OnCreateControl(XTP_COMMANDBARS_CREATECONTROL* pCreate);
  LRESULT OnInitCommandsPopup(CXTPCommandBar* pPopup);
  // The favourites folder's link files as items (20001 to 24000), sub-folders as popups.
  void BuildFavouritesMenu(CXTPControls* pControls);
  void BuildFavouritesMenuOnce(CXTPControls* pControls);
  // The user ids of the trading service of the active docking pane (24001 to 25000).
  void BuildUserIdMenu(CXTPControls* pControls);
  BOOL IsFavouritesBuilt() const { return m_bFavouritesBuilt; }
  void SetFavouritesBuilt(BOOL bBuilt) { m_bFavouritesBuilt = bBuilt; }

  // ---- Frame commands and small services ----
  void SetPageText(const std::string& key, const std::string& value);
  void SetPageText(int nKey, const std::string& value);
  BOOL GetPageText(const std::string& key, std::string& value) const;
  BOOL GetPageText(int nKey, std::string& value) const;
  CWnd* GetConnectionIcon() const;
  BOOL IsActivePageLocked();
  BOOL IsLoggedIn() const;
  CTradeReportModeData* GetTradeReportSettings() const { return m_pTradeReportData.get(); }
  // The report-server sign-in of the account report views, kept in memory for the session only.
  void SetReportLogin(const std::string& account, const std::string& password);
  void GetReportLogin(std::string& account, std::string& password) const;
  // ---- The account report views' shared state ----
  int GetFrameNumber() const override { return m_nFrameIndex; }
  BOOL IsReportLoggedIn() const override { return m_nReportViewState != 0; }
  void SetReportLoggedIn(BOOL bLoggedIn) override { m_nReportViewState = bLoggedIn ? 1 : 0; }
  void SetReportAccount(const std::string& account, const std::string& password) override {
    SetReportLogin(account, password);
  }
  void GetReportAccount(std::string& account, std::string& password) const override {
    GetReportLogin(account, password);
  }
  std::string GetLastReportSymbol() const override { return m_strLastReportSymbol; }
  void SetLastReportSymbol(const std::string& symbol) override { m_strLastReportSymbol = symbol; }
  BOOL GetShowTickPane() const override { return m_nShowTickPane ? TRUE : FALSE; }
  void SetShowTickPane(BOOL bShow) override { m_nShowTickPane = bShow ? 1 : 0; }
  int GetSalesMenuKind() const override;
  // The report menu's pages: the module ids of menu group 1500 or 1505 (the change-password
  // rule's choice).
  void GetReportPageList(std::vector<int>& pages) override;
  void ShowSymbolOnPage(int nPage, int nCommand, const std::string& text) override;
  void GetDefaultQuickLink(int nIndex, std::string& link, std::string& name) const;
  BOOL GetActivePageLink(std::string& link, std::string& title, std::string& error);

  // ---- Settings notices and reloads ----
  // After an import of setting files: each group reloads here and the other programs are told.
  BOOL ReloadAfterImport();
  // After a change of user when settings are kept per account.
  void ReloadUserSettings();
  // The system parameters moved the user folder: the new data folder's parameters, page
  // numbers, bookmarks and auto-play lists name the new folder where they named the old one.
  void RebaseUserFolderFiles(const std::string& oldFolder, const std::string& newFolder);

  // ---- Page and list packages, strategy store ----
  // Page files and favourites into one package; FALSE for no path or files, an unreadable page
  // or a package that cannot be written.
  BOOL ExportPagePackage(const std::string& package, const std::vector<std::string>& files);
  // The package's pages into the folder (never outside it) and its favourites into the
  // favourites folder.
  BOOL ImportPagePackage(const std::string& package, const std::string& folder);
  BOOL WriteLinkFile(const std::string& link, const std::string& linkFile, int nKind);
  BOOL ExportListPackage(const std::string& folder, const std::string& fileName,
                         const std::vector<std::string>& lists);
  BOOL ImportListPackage(const std::string& package);
  // Folders among the files become their page (or, inside the favourites folder, link) files.
  static void ExpandExportFolders(std::vector<std::string>& files);
  BOOL DoStrategyStore();

  // ---- Bars the page and settings code asks for (MainFrameBars.cpp) ----
  // The toolbars' symbol-list controls follow the active pane (bReset: emptied first).
  void UpdateListControls(BOOL bReset = FALSE);
  // ---- The toolbars' symbol-list pickers (MainFrameListSelector.cpp) ----
  // bReset: the lists again, the same ones kept chosen; else every picker shows the active
  // pane's list.
  void SyncToolbarLists(BOOL bReset);
  void NotifyModeToolStrips(int nMode, const CListID* pList) override;
  // A family (5003), list (5004) or apply (5005) choice of a picker; FALSE for other controls.
  BOOL OnListSelectorNotify(UINT nID, CXTPControl* pControl);
  // The user toolbars from the settings, built (first show and after a settings reload).
  void ApplyBarVisibility();

 protected:
  // The frame's timers; TRUE when taken.
  BOOL OnPagesTimer(UINT_PTR nIDEvent);

 private:
  void InstallTabCommands();
  void InstallPageCommands();
  void InstallDockCommands();
  void InstallFrameCommands();
  void InstallNoticeCommands();
  void InstallPackageCommands();
  // Tabs.
  BOOL IsEmptyTabDocument(CDocument* pDoc) const;
  void OnTabCommand(UINT nId);
  LRESULT OnPaneListMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaneToolMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnNewPageWizard(WPARAM wParam);
  // Pages.
  void OnRestoreLastPages();
  void OnOpenLastPages();
  void OnNewPage();
  void OnOpenPageFile();
  // ---- Page file dialogs (MainFramePageFiles.cpp) ----
  // The add-favourite dialog started with a name: the link file's path; FALSE when cancelled.
  BOOL RunAddFavoriteDialog(std::string& path);
  void RunOrganizeFavoriteDialog();
  void RunPageListDialog();
  void OnAutoPlayCommand();
  // Docking.
  LRESULT OnDockingPaneNotify(WPARAM wParam, LPARAM lParam);
  void OnEditCommonPages();
  // Notices.
  LRESULT OnSettingsNotice(WPARAM wParam, LPARAM lParam);
  void OnLoginStateRecord(const std::string& text);
  LRESULT OnReportServiceNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnFrameRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeferredServices(WPARAM wParam);
  LRESULT OnStartMessageRequest(WPARAM wParam);
  void OnRestoreHelpPane();
  // Frame commands.
  void OnColorScheme(int nScheme);
  void OnMatchColorSet(int nSet);
  void OnCopyActivePage();
  void OnEscape();
  void OnColorColumns(BOOL bFields);
  void OnSystemParameters();
  // The rise and fall colours (6421): every frame paints and keeps the pair confirmed.
  void OnRiseFallColors();
  void SaveRiseFallColors(const std::string& rise, const std::string& fall);
  void LoadRiseFallColors();
  // Packages.
  void OnExportPages();
  void OnImportPages();
  void OnExportLists();
  void OnImportLists();
  void OnImportListFiles();

  double m_dAutoPlayCountdown = -1.0;
  BOOL m_bLastPagesTimer = FALSE;
  // The last-pages job: title and link of each page waiting for command 6014, by tab index.
  std::vector<std::pair<int, std::pair<std::string, std::string>>> m_lastPagesJob;
  BOOL m_bLastPagesJob = FALSE;
  // The choice of the last pages while it is open (it posts 6014 when it closes).
  std::unique_ptr<CReopenPagesDlg> m_pReopenDlg;
  BOOL m_bOpeningInTab = FALSE;  // a document opens into a tab: no home page on the way
  BOOL m_bHelpPaneBeforeTrade = FALSE;
  std::unique_ptr<CHelpPaneMgr> m_pHelpPaneMgr;
  std::string m_arrCommonUrl[kCommonPageCount];
  std::string m_arrCommonName[kCommonPageCount];
  // Cleared by the favourites folder's watcher on its worker thread.
  std::atomic<BOOL> m_bFavouritesBuilt{FALSE};
  std::map<std::string, std::string> m_mapPageText;
  std::string m_strReportAccount;
  std::string m_strReportPassword;  // memory only, never written anywhere
  std::string m_strLastReportSymbol;
  std::string m_strLastExportFolder;
  std::string m_strLastImportFolder;
  std::string m_strLastListFolder;

  // ---- The close question in mini mode ----
  // The close dialog while it runs in mini mode: the frame manager showing the frames again
  // cancels it (SetPageActivity).
  CWnd* m_pMiniCloseDlg = nullptr;

  // ======== Trade page and group view: the trade page's groups, trade links, orders and symbols
  // for the order panes, trade commands and notices (MainFrameTrade.cpp); the group-view
  // toolbar, the colour themes, the trade menus and the bar visibility (MainFrameGroupView.cpp)
  // ========
 public:
  // Commands 500 to 514 select trade group id - 500.
  static constexpr UINT kGroupCommandFirst = 500;
  static constexpr UINT kGroupCommandLast = 514;
  // The trade layout of the trade-pane manager (root "GroupDocs"); null without one.
  CXTPPropExchange* GetTradeLayout() const;
  // The group with the view (and the sub-tab param of a tab container); FALSE without a trade
  // page view.
  BOOL SelectTradeGroup(int nGroup, int nViewIndex, const std::string& param);
  // The group and view where the layout puts the query (side 0), match (1), pre-order (3) or
  // order (other) view of a group kind; FALSE when the layout has no such group.
  BOOL SelectTradeGroupByKind(int nKind, int nSide);
  // The trade page on the order entry view of the market of the order kind; the order, when
  // given, goes into its bar. FALSE when the page has no such view.
  BOOL OpenOrderEntry(int nDealType, const COrder* pOrder);
  // A trade link ("Q:svc:1" ...): activates the trade page and the service, then the group.
  void OpenTradeLink(const std::string& text);
  // The order to the frame manager's full mini trade window over this frame; 1.
  int OpenOrderInMiniTrade(COrder* pOrder) override;
  // An order to the trade pane of the active page; FALSE when the page holds none.
  BOOL OrderToTradePane(COrder* pOrder);
  // Takes the order (deleted here): to the trade page's trade bar or the trade-pane manager.
  BOOL OrderToTradeBar(COrder* pOrder);
  // A Hong Kong order of the symbol, side ('B', 'S') and price into the docked trade pane's bar;
  // TRUE when the bar's form took it.
  BOOL QuickOrderToTradeBar(const std::string& symbol, char side, double price);
  // A symbol's price (field) for the order panes: non-zero when the trade-pane manager made an
  // order item of it (bAsOrder; the manager keeps the item) or took the price.
  int SendSymbolPriceToPane(CStockKey* pSymbol, int nField, BOOL bAsOrder, int nValue) override;
  // A symbol's text for the order panes: an order item of the trade-pane manager, else null.
  int SendSpreadToTradePane(CStockKey* pKey, int nField, BOOL bQuery, const std::string& text,
                            std::vector<COrder*>* pOrders) override;
  void* SendSymbolToPane(CStockKey* pSymbol, int nField, BOOL bAsOrder, const std::string& text,
                         CWnd* pOwner);
  // The price of a symbol's field for the order panes: the field's text, else fields 48 and 6
  // (228 and 850 for the commands 6727 and 6728); -2147483648 when every text is "--".
  static double ReadPanePrice(CStockKey* pSymbol, int nField, UINT nFieldCommand);
  // While the trade setting sends prices to the order: the symbol's order into the shown trade
  // pane (command 7126); nothing for a symbol that cannot be traded.
  void SendPriceToOrderPane(const std::string& symbol);
  // Flag 1: the price to the order pane; flag 2: the symbol to the active page (1549).
  void SendSymbolNotice(const std::string& symbol, int nFlags);
  void RefreshTradeBar();

  // ---- Group-view toolbar and themes ----
  static constexpr UINT kGroupViewBarId = 1013;
  BOOL BuildGroupViewBar();
  // Shows the group buttons the active trading service serves; moves the trade page off a
  // group it does not serve.
  void UpdateGroupVisibility();
  int GetFirstVisibleGroup();
  void RedrawGroupViewBar();
  // The Office 2007 style of a colour base (0 or 3 black, 1 or 4 blue, 2 or 5 aqua); FALSE for
  // another base; TRUE without change when the bars' theme is no Office 2007 theme.
  BOOL ApplyTheme(int nColorBase);
  void ApplyModeBars();
  // ---- Trade menus ----
  void ArrangeTradeMenus();
  LRESULT CreateTradeMenuControl(XTP_COMMANDBARS_CREATECONTROL* pRecord);
  LRESULT CreateTradeMenuPopup(XTP_COMMANDBARS_CREATECONTROL* pRecord);
  void BuildTradeServiceMenu();
  // The icon id of the command on toolbars 6994, 6997, 6998, 6999; -1 when none has it.
  int GetToolbarIconId(int nCommandId);
  BOOL UpdateSplitButtonPrompt(int nChosenId, int nButtonId);

 protected:
  // The trade page's messages (1335, 1375-1377, 1458, 1459, 1474); TRUE when taken.
  BOOL OnTradeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Execute of the trade menu items 6705 to 6799; TRUE when taken.
  BOOL OnTradeMenuNotify(UINT nID, NMXTPCONTROL* pNotify, LRESULT* pResult);

 private:
  void InstallTradeCommands();
  void OnSelectGroupCommand(UINT nID);
  LRESULT OnTradeNotice(WPARAM wParam, LPARAM lParam);
  // Group and view of a wParam (group in the low 16 bits, view in the high 16).
  BOOL SelectPackedGroup(WPARAM wParam);
  CWnd* GetTradeCurrentView() const;
  // Entering the trade page without a group shown: the layout's default group ("InitDoc", 508)
  // when the active service serves it, else the first visible group of the group-view toolbar.
  void SelectDefaultTradeGroup();
  // The kind bits of the active trading service (bit 0x10 only with its accounts' support).
  static int GetActiveServiceKinds();
  void RunTradeSettings(BOOL bSafety);
  int m_nGroupBarStyle = 0;  // the layout's "BmpBar" of the group-view toolbar
                             // ======== end of trade page and group view ========

  // ======== the favourites folder's watcher ========
 public:
  // (Re)starts the watcher on the user's favourites folder; a folder other than the one
  // watched so far (another user's) marks the favourites menu out of date.
  void StartFavoriteWatcher();
  CFolderWatcher* GetFavoriteWatcher() const { return m_pFavoriteWatcher.get(); }
  // On the watcher's worker thread: the favourites menu is read again when it next opens.
  void OnFolderChanged() override;
  // ======== end of the favourites folder's watcher ========

  // ======== the data warning indicator (MainFrameDataWarning.cpp) ========
 public:
  // The indicator the easy toolbar hosts (the static 6300 it made); null before the toolbars.
  CWarningIndicator* GetWarningIndicator() const;
  void UpdateWarningIndicator(int nKind, BOOL bOn) override;
  // ======== end of the data warning indicator ========

  // ======== tool tips (MainFrameTips.cpp) ========
 public:
  // The status bar's page-tab strip (5061) and clock (5066, with the frame manager's data time);
  // other ids get the framework's tip.
  BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult) override;

 private:
  std::string m_strToolTipA;  // the answered text, alive until the tip has read it
  std::u16string m_strToolTipW;
  // ======== end of tool tips ========
};

// The frame index kept in a main frame's window; 0 for any other window.
int GetMainFrameIndex(CWnd* pWnd);
