#pragma once
// A main frame as the layers under it see it: its page tabs, the bars and services it owns,
// and the page commands it runs. The main frame (CMainFrame) is the one implementation.

#include <string>
#include <vector>

#include "toolkit/MDIFrameWnd.h"

class COrder;
class CChildFrame;
class CListID;
class CColorScheme;
class CMenu;
class CNewsPopupWnd;
class CqoDoc;
class CRecentPageList;
class CStatusBar;
class CStockKey;
class CToolMgr;
class IPaneToolMgr;

class CMainFrameHost : public CXTPMDIFrameWnd {
  DECLARE_DYNAMIC(CMainFrameHost)

 public:
  // ---- Page tabs ----
  virtual CWnd* GetActiveViewWnd() = 0;
  virtual int GetActivePageID() const = 0;
  virtual void SetActivePageID(int nTabId) = 0;
  // The child frame of a page tab; null for none.
  virtual CChildFrame* FindPageWnd(int nTabId) const = 0;
  // The child frames of page tabs register and leave here.
  virtual void AddPageWnd(CChildFrame* pFrame) = 0;
  virtual void RemovePageWnd(CChildFrame* pFrame) = 0;
  virtual BOOL IsInActivePage(CWnd* pWnd) = 0;
  // The second display mode: page tabs hidden, split windows in colour slot 2, no printing.
  virtual BOOL IsDisplayMode2() const = 0;
  // 1: pane frames draw their borders in their link group's colour (slot link index + 3).
  virtual int GetLinkColours() const = 0;
  virtual void SetLinkColours(int nFlag) = 0;
  // Stops auto-play; nothing while none plays.
  virtual void StopRotateTimer() = 0;
  // Symbol input typed in a view.
  virtual void PutSymbolText(const std::string& text, int nFocus, int nFlag, int nPos) = 0;

  // ---- Page documents ----
  // Makes the page tab current; FALSE for a negative or unknown tab, TRUE when it is current.
  virtual BOOL ActivatePage(int nTabId, BOOL bRedraw, BOOL bSuspend) = 0;
  // The message with the text and the common library's last error text.
  virtual void ShowErrorMessage(UINT nMessageId, const std::string& text) = 0;
  // The page file dialogs: a path (and whether to save a system page); FALSE when cancelled.
  virtual BOOL RunSavePageDialog(std::string& path, BOOL& bSystem) = 0;
  virtual BOOL RunLayoutFileDialog(std::string& path) = 0;
  // The default address of a page tab (empty when none) and the address of tab 3.
  virtual std::string GetTabHomeAddress(int nTabId) = 0;
  virtual std::string BuildTab3Address() = 0;
  // Opens an address in the frame; FALSE when nothing opened.
  virtual BOOL OpenLink(const std::string& address, int nFlags) = 0;
  // A trade link ("Q:<service>:<market type>:<trade type>:<account>:<n>"): the frame shows that
  // service's account view.
  virtual void OpenTradeLink(const std::string& text) { (void)text; }
  // An order handed over by a quote window (the mini quote window's price double click) goes to
  // the frame manager's full mini trade window over this frame; the order stays with the
  // caller. 1 once handed on; 0 where the frame has no such road.
  virtual int OpenOrderInMiniTrade(COrder* pOrder) {
    (void)pOrder;
    return 0;
  }
  // Opens a page document in the frame and returns it; null on failure.
  virtual CqoDoc* OpenPageByAddress(const std::string& address, int nOption) = 0;
  // The page the user chose for a symbol link text ("symbol" or "symbol|list"): kind 1 the
  // first page, 0 the second. FALSE when nothing opened.
  virtual BOOL OpenPageCommand(const std::string& symbol, int nKind) { return FALSE; }

  // The help contents' choice: mode 1 hands the help path (or command word) to the active web
  // view. 0 for mode 0, an empty path or no active web view; 1 for other modes.
  virtual int NavigateHelp(int nMode, const std::string& path) {
    (void)nMode, (void)path;
    return 0;
  }

  // ---- Bars and services ----
  virtual CStatusBar* GetStatusBar() const = 0;
  virtual CColorScheme* GetColorTable() const = 0;
  virtual CToolMgr* GetToolMgr() const = 0;
  // The same tool manager as the page framework drives it.
  virtual IPaneToolMgr* GetPaneToolMgr() const = 0;
  virtual CRecentPageList* GetRecentPageList() const = 0;
  // The alert inspect bar (the frame's extra bar) as a window.
  virtual CWnd* GetExtraBarWnd() const = 0;
  virtual void HideExtraBar() = 0;
  virtual CNewsPopupWnd* GetNewsPopupBar() const = 0;
  // Tells the active page to close its pane bar and hides the inspect bar.
  virtual void ClosePaneBar(int nFlag) = 0;
  // Hides the drawing-tool bar alone; nothing when the frame has none.
  virtual void HideToolPaneBar() {}
  // The drawing-tool command (6231 to 6250) a tool button (6227 to 6229) stands for; -1 for
  // none.
  virtual int MapToolButton(UINT nButtonId) const { return -1; }
  // Whether a tool button shows as checked while the tool command is the current one.
  virtual BOOL IsToolButtonChecked(UINT nToolCommand, UINT nButtonId) const { return FALSE; }

  // ---- Report style ----
  // The colour set the account report windows of the frame take (commands 6287 and 6288): 0 the
  // dark palette, any other value the light one.
  virtual int GetMatchColorSet() const = 0;

  // ---- Account report views ----
  // The state every report view of the frame shares. The password lives in memory only.
  // The frame's number, which names its per-frame registry key.
  virtual int GetFrameNumber() const { return 0; }
  virtual BOOL IsReportLoggedIn() const { return FALSE; }
  virtual void SetReportLoggedIn(BOOL bLoggedIn) { (void)bLoggedIn; }
  virtual void SetReportAccount(const std::string& account, const std::string& password) {
    (void)account, (void)password;
  }
  virtual void GetReportAccount(std::string& account, std::string& password) const {
    account.clear();
    password.clear();
  }
  virtual std::string GetLastReportSymbol() const { return std::string(); }
  virtual void SetLastReportSymbol(const std::string& symbol) { (void)symbol; }
  // The report views' two tick panes are shown.
  virtual BOOL GetShowTickPane() const { return TRUE; }
  virtual void SetShowTickPane(BOOL bShow) { (void)bShow; }
  // 0, 1 or 2, from the login's "SalesMenu" value.
  virtual int GetSalesMenuKind() const { return 2; }
  virtual int GetMatchPage() const { return 0; }
  virtual void SetMatchPage(int nPage) { (void)nPage; }
  virtual int GetFXOIPage() const { return 0; }
  virtual void SetFXOIPage(int nPage) { (void)nPage; }
  // Whether the user sees futures financing (1, the default) in the account report windows.
  virtual BOOL GetShowFutureFin() const { return TRUE; }
  // The page numbers of the frame's report menu, in menu order.
  virtual void GetReportPageList(std::vector<int>& pages) { pages.clear(); }
  // The change-password page link; FALSE when the frame has none.
  virtual BOOL GetChangePasswordUrl(std::string& link) {
    link.clear();
    return FALSE;
  }
  // Switches to the page and runs the frame's symbol command with the text.
  virtual void ShowSymbolOnPage(int nPage, int nCommand, const std::string& text) {
    (void)nPage, (void)nCommand, (void)text;
  }

  // ---- Symbol menus ----
  // A new popup of the symbol commands for a key, or for a symbol of a group; the caller appends
  // to it, tracks and deletes it. Null when there are none.
  virtual CMenu* TrackSymbolMenu(CStockKey* pKey) = 0;
  virtual CMenu* BuildSymbolMenu(int nType, int nSubType, const std::string& symbol) = 0;
  // A text kept for the command that follows (the symbol of a symbol menu).
  virtual void SetCommandText(const std::string& text) = 0;

  // ---- Data warning indicator ----
  // A quote-engine warning of the kind starts (bOn) or ends; frames without an indicator ignore
  // it.
  virtual void UpdateWarningIndicator(int nKind, BOOL bOn) {}

  // ---- Price hand-over ----
  // Hands the price of a quote field of the key to the docked order entry (bQuery: only answers
  // whether a double click would, and sets the order cursor). Non-zero when handled. The order
  // entry comes with the trade pane; until then nothing is handed over.
  virtual int SendSymbolPriceToPane(CStockKey* pKey, int nField, BOOL bQuery, int nExtra) {
    return 0;
  }
  // Hands an arbitrage cell's basket (the call, put and future orders of fields 1001 and 1003)
  // to the order basket with the cell's text (bQuery: only answers whether it would). Non-zero
  // when taken: the receiver then owns the orders; refused, they stay the caller's.
  virtual int SendSpreadToTradePane(CStockKey* pKey, int nField, BOOL bQuery,
                                    const std::string& text, std::vector<COrder*>* pOrders) {
    (void)pKey, (void)nField, (void)bQuery, (void)text, (void)pOrders;
    return 0;
  }
  // The notice before the first arbitrage basket (string 61086) is still to be shown.
  BOOL m_bArbitrageNotice = TRUE;

  // ---- Symbol box ----
  // The trimmed text of the frame's symbol box; empty without one.
  virtual std::string GetSymbolBoxText() { return std::string(); }
  // A typed text as a symbol id (the active view first); FALSE when it names none.
  virtual BOOL ResolveTypedSymbol(const std::string& text, std::string& id) {
    (void)text;
    id.clear();
    return FALSE;
  }

  // ---- Key commands and mode strips (the link and navigation views) ----
  // Opens something for a text by key code (50: the text is an address); FALSE for a code it
  // does not know.
  virtual BOOL PostKeyCommand(int nCode, const std::string& text) { return FALSE; }
  // The mode tool strips show a mode and its list; views tell mode 0 with no list when made.
  virtual void NotifyModeToolStrips(int nMode, const CListID* pList) {}
  // The remembered extra page tab, -1 when none.
  virtual int GetExtraTabIndex() const { return -1; }

  // ---- Page paths and symbol links (MainFrameHostLinks.cpp) ----
  // The path without surrounding quotes, made absolute (there are no shortcuts to follow here).
  virtual std::string ResolvePagePath(const std::string& path) const;
  // The link the frame keeps for a symbol's text ("symbol" or "symbol|list"); FALSE when it
  // knows none (the frame keeps no links of its own yet, so the page view takes the symbol's
  // address type from the user's rights).
  virtual BOOL ResolveSymbolLink(const std::string& text, std::string& link) const;

  // ---- Print preview ----
  // Hides the menu bar, status bar and toolbars while a print preview runs (FALSE) and brings
  // them back (TRUE).
  virtual void ShowBarsForPreview(BOOL /*bShow*/) {}
};
