#pragma once
// The main frame: the multiple-document window the user works in; several may be open at once,
// each numbered by the frame manager. It owns its command bars, status bar with the page tabs,
// docking panes, dialog bars, one MDI child per page tab, its colour table, registry key,
// drawing-tool manager and recent-page list, so two frames can differ in all of them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/document/UserRegConfig.h"
#include "qo/base/MainFrameHost.h"

class CAlertInspectBar;
class CChildFrame;
class CColorScheme;
class CDocManager;
class CFieldCodeMap;
class CFolderWatcher;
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
class CTradePaneManager;
class CTradeReportModeData;
class CXTPToolBar;

// The window class of every main frame; its extra long 0 holds the frame index.
constexpr char kMainFrameClass[] = "QOZMainWnd";

class CMainFrame : public CMainFrameHost {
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
  void StopRotateTimer() override {
    if (m_nAutoPlayIndex < 0) return;
    KillTimer(kAutoPlayTimer);
    m_nAutoPlayIndex = -1;
  }
  // Symbol input typed in a view. The symbol box comes with the toolbars; until then the text
  // goes nowhere.
  void PutSymbolText(const std::string& text, int nFocus, int nFlag, int nPos) override {}

  // ---- Page documents ----
  // Makes the page tab current; FALSE for a negative or unknown tab, TRUE when it is current.
  BOOL ActivatePage(int nTabId, BOOL bRedraw, BOOL bSuspend) override;
  // Activates the page window of a tab (painting held with bHold); FALSE without one.
  BOOL SwitchPage(int nTabId, BOOL bRedraw, BOOL bHold);
  // An empty document in a new page window for the tab (the trade template for the trade page).
  BOOL OpenTabDocument(int nTabId);
  // The page a page tab (0 to 2) shows first.
  BOOL OpenTabPage(int nTabId);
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
  // Opens a page document in the frame and returns it; null on failure. Until page tabs open
  // documents of their own, the active page document loads the address in place (a text that
  // is no address is a page path).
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
  // The HTML control of the active page tab (tabs 0 to 2), else null.
  CQOHtmlCtrl* GetTabHtmlCtrl() const;
  CQOHtmlCtrl* GetPageBrowser() const { return GetTabHtmlCtrl(); }
  CQOHtmlCtrl* GetHiddenHtmlCtrl() const { return m_pHiddenHtml.get(); }

  // ---- Settings ----
  int GetShowSync() const { return m_nShowSync; }
  void SetShowSync(int n) { m_nShowSync = n; }
  int GetColorSet() const { return m_nColorSet; }
  int GetMatchPage() const { return m_nMatchPage; }
  void SetMatchPage(int n) { m_nMatchPage = n; }
  int GetFXOIPage() const { return m_nFXOIPage; }
  void SetFXOIPage(int n) { m_nFXOIPage = n; }
  int GetMatchColorSet() const { return m_nMatchColorSet; }
  void SetMatchColorSet(int n) { m_nMatchColorSet = n; }
  int GetReportViewState() const { return m_nReportViewState; }
  void SetReportViewState(int n) { m_nReportViewState = n; }
  CNewsBarModeData* GetNewsBarData() const { return m_pNewsBarData.get(); }
  BOOL IsBottomNewsBarShown() const { return m_bShowBottomNewsBar; }
  CMatchReportBarData* GetMatchBarData() const { return m_pMatchBarData.get(); }
  BOOL IsMatchBarShown() const { return m_bShowMatchReportBar; }
  CTradeReportModeData* GetTradeReportData() const { return m_pTradeReportData.get(); }
  BYTE GetShowFutureFin() const { return m_nShowFutureFin; }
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
  // to it, tracks and deletes it. The symbol commands come with the menus built from the user's
  // menu definitions: until then there are none (null).
  CMenu* TrackSymbolMenu(CStockKey* /*pKey*/) override { return nullptr; }
  CMenu* BuildSymbolMenu(int /*nType*/, int /*nSubType*/, const std::string& /*symbol*/) override {
    return nullptr;
  }
  // A text kept for the command that follows (the symbol of a symbol menu).
  void SetCommandText(const std::string& text) override { m_strCommandText = text; }
  std::string GetCommandText() const { return m_strCommandText; }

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
  // The page-tab commands (6460 + tab id) of the status bar.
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
  BOOL m_bTabPageOpened[kPageTabHtmlCount] = {};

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
  std::unique_ptr<CQOHtmlCtrl> m_pHiddenHtml;
  std::unique_ptr<CQOHtmlCtrl> m_pTabHtml[kPageTabHtmlCount];

  std::unique_ptr<CToolMgr> m_pToolMgr;
  std::unique_ptr<CRecentPageList> m_pRecentList;
  std::unique_ptr<CFieldCodeMap> m_pFieldCodeMap;
  std::unique_ptr<CColorScheme> m_pColorTable;
  std::unique_ptr<CFolderWatcher> m_pFavoriteWatcher;
  std::unique_ptr<CHostServiceLocator> m_pServiceLocator;

  int m_nDisplayMode = 0;
  int m_nAutoPlayIndex = -1;
  int m_nLinkColours = 0;
  BOOL m_bClosing = FALSE;
  BOOL m_bLoggedOut = FALSE;
  BOOL m_bRestoreLastPages = FALSE;
  BOOL m_bStartedWithRequest = FALSE;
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

  // ---- symbol boxes: the drop-down's entry for more results ----
 public:
  // The next typed symbol goes straight to the symbol search dialog.
  void SetSearchNext(BOOL bSet) { m_bSearchNext = bSet; }
  BOOL IsSearchNext() const { return m_bSearchNext; }

 private:
  BOOL m_bSearchNext = FALSE;
};

// The frame index kept in a main frame's window; 0 for any other window.
int GetMainFrameIndex(CWnd* pWnd);
