#pragma once
// The child view of a page document: one page split window per page of the page set (only the
// active page's shown), one pane frame in every area of the shown page, and the page tab strip
// down the left edge when the page set shows tabs. It keeps the active pane frame, zooms one
// pane, splits and merges areas, undoes splitter moves, links panes into groups, copies and
// pastes an area through the clipboard, locks the page and routes keys and commands to the
// panes.
//
// Every layout action of a split window ends in OnSplitAction, which writes the geometry back
// into the page model: area i holds pane i's records with its rectangle, the page's size is the
// split window's, and its Active is the active pane's index.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/ChildViewWnd.h"
#include "qo/document/PageFramework.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/pane/PageRules.h"
#include "win/CmdUI.h"

class CAreaEntry;
class CFieldCodeMap;
class CListID;
class CMenu;
class CPageItem;
class CPageSet;
class CPageSplitWnd;
class CPageTabBar;
class CPaneFrame;
class CPaneWnd;
class CToolMgr;
class CXmlDoc;

// Commands of the page view.
constexpr UINT ID_PAGE_UNDO_SPLIT = 6101;
constexpr UINT ID_PAGE_LINK_PANES = 6103;
constexpr UINT ID_PAGE_UNLINK_PANE = 6104;
constexpr UINT ID_PAGE_MERGE_PANE = 6108;
constexpr UINT ID_PAGE_SPLIT_HORZ = 6109;   // split type 0
constexpr UINT ID_PAGE_SPLIT_HORZ3 = 6110;  // split type 2
constexpr UINT ID_PAGE_SPLIT_VERT = 6111;   // split type 1
constexpr UINT ID_PAGE_SPLIT_VERT3 = 6112;  // split type 3
constexpr UINT ID_PAGE_COPY_AREA = 6113;
constexpr UINT ID_PAGE_PASTE_AREA = 6114;
constexpr UINT ID_PAGE_LOCK = 6116;
constexpr UINT ID_PAGE_RESET_SYSTEM = 6122;
constexpr UINT ID_PAGE_PASTE_OPTIONS = 6132;
// The page tab menu of the page view.
constexpr UINT ID_PAGE_ADD = 6140;
constexpr UINT ID_PAGE_IMPORT = 6141;   // insert the pages of a page file
constexpr UINT ID_PAGE_ARRANGE = 6142;  // order and name the pages
constexpr UINT ID_PAGE_DELETE = 6143;
constexpr UINT ID_PAGE_RENAME = 6144;
constexpr UINT ID_PAGE_SHOW_TABS = 6145;
constexpr UINT ID_PAGE_SYNC_SYMBOL = 6146;
constexpr UINT ID_PAGE_ROTATION = 6148;
constexpr UINT ID_PAGE_ZOOM = 6206;
constexpr UINT ID_PAGE_LINK_COLOURS = 6209;
constexpr UINT ID_PAGE_STATE_HAS_GROUP = 5062;
constexpr UINT ID_PAGE_STATE_ZOOMED = 5063;
constexpr UINT ID_PAGE_STATE_LOCKED = 5064;

// Paste options: append the pasted modes, insert the pasted active mode, replace the area's
// modes, replace the active mode.
constexpr int QO_PASTE_APPEND = 0;
constexpr int QO_PASTE_INSERT = 1;
constexpr int QO_PASTE_REPLACE_ALL = 2;
constexpr int QO_PASTE_REPLACE_ONE = 3;

class CPageViewWnd : public CChildViewWnd, public IPageView {
  DECLARE_DYNCREATE(CPageViewWnd)

 public:
  static constexpr UINT kTabBarId = 9301;
  static constexpr UINT kSplitWndId = 1;
  static constexpr int kTabStripWidth = 25;
  // Between the tab strip and the split area.
  static constexpr int kSplitGap = 3;
  static constexpr int kTabFontSize = 13;
  static constexpr int kMaxModesPerArea = 16;
  static constexpr int kQuoteListMode = 4;  // the quote list pane type

  CPageViewWnd();
  ~CPageViewWnd() override;

  // ---- Child view operations ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The active pane frame first, then the view's own commands.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // Builds the panes of the active page.
  void InitView() override;
  int QueryActivePane(int nValue) override;
  void NotifyPanes(int nValue) override;
  // The view showed or hid the page view: every pane hears of it; the pane count.
  int ActivateView(BOOL bActivate) override;
  int TranslateCode(const std::string& code) override;
  int GetActiveSymbol(std::string& text) override;
  int GetListText(std::string& text) override;
  int SuspendPanes() override;
  int ForwardInt(int nValue) override;
  int OnKeyCommand(UINT nVirtKey) override;
  // A drawing tool current on the active pane ends: its drag is cancelled and the selection
  // tool comes back. FALSE when no such tool runs.
  BOOL TakeEscape() override;

  // ---- Own virtual operations ----
  // Posts WM_COMMAND to the main frame; 0 without one.
  virtual int PostFrameCommand(WPARAM wParam);
  // A layout action of the shown page's split window (QO_SPLIT_ACTION_*).
  virtual void OnSplitAction(int nAction);
  // The 3-pixel gap between the tab strip and the split area, in colour slot 12.
  virtual void PaintBackground(CDC* pDC);
  virtual void DrawPaneBorder(CDC* pDC, CWnd* pPane, const CRect& rc) {}

  // ---- Pages and panes ----
  CPageSet* GetPageSet() const;
  CPageItem* GetActivePage() const;
  int GetActivePageIndex() const { return m_nActivePage; }
  CPageSplitWnd* GetPageSplitWnd() const;
  CPageSplitWnd* GetSplitWnd(int nPage) const;
  int GetSplitWndCount() const { return static_cast<int>(m_arrSplitWnds.size()); }
  CPageTabBar* GetTabBar() const { return m_pTabBar.get(); }
  const CRect& GetTabStripRect() const { return m_rcTabStrip; }
  // The client area right of the tab strip and its gap.
  CRect GetSplitRect() const;
  int GetPaneCount() const;
  CPaneFrame* GetPaneFrame(int nIndex) const;
  // Tells the current pane of every frame of the shown page that it is shown (1) or hidden (0);
  // showing first restarts the frames' rotation. Only live panes hear of it.
  void SetPanesShown(int bShown);
  // -1 when the frame is not a pane of the shown page, 0 without a split window.
  int FindPaneFrame(const CPaneFrame* pFrame) const;
  CPaneFrame* GetActivePaneFrame() const { return m_pActiveFrame; }
  // ---- Printing (PageViewPrint.cpp) ----
  // The active pane frame as a window (the view's picture of the active pane).
  CWnd* GetActivePaneFrameWnd() override;
  // The whole page, or only the active pane while one is zoomed or for target 3; header and
  // footer when the print information has a page count. Without print information (a picture)
  // at scale 1 from the origin.
  void PrintView(CDC* pDC, int nTarget, int nKind, CPrintInfo* pInfo) override;
  BOOL IsPaneZoomed() const override { return IsSplitLocked(); }
  BOOL IsPaneZoomed() override { return IsSplitLocked(); }
  // The active pane's page count at its own print scale, else the page's scale rule for the
  // active frame, in the printable area (150, 200, HORZRES - 300, VERTRES - 400).
  int CountActivePanePages(int nHorzRes, int nVertRes, BOOL bPreview) override;
  CPaneWnd* GetActivePaneWnd() const;
  // The active area of the active page; null when none.
  CAreaEntry* GetActiveArea() const;

  // ---- Activation ----
  // Makes the pane at the index active; bQuiet records nothing and tells no frame. 1 when it
  // changed.
  int SetActivePane(int nIndex, BOOL bQuiet);
  int ActivatePaneFrame(CPaneFrame* pFrame);
  // Tab and Shift+Tab: the next or previous pane, wrapping.
  void ActivateNextPane(BOOL bPrevious);
  int ActivatePaneOfWindow(CWnd* pWnd);
  // The document's view shows (TRUE) or hides the page view: the active frame follows.
  void ActivatePanes(BOOL bActivate) override;
  // A pane frame's window is going: a frame that was active leaves its rectangle behind.
  void OnPaneFrameDestroyed(CPaneFrame* pFrame);
  int CreatePagePanes(int nPage);

  // ---- Zoom ----
  BOOL IsSplitLocked() const;
  BOOL CanZoom() const;
  int ZoomActivePane(BOOL bZoom);
  void ToggleZoom();
  int GetSplitInfo() const;

  // ---- Layout ----
  // Splits the active pane (type 0 to 3); FALSE when refused.
  BOOL SplitActivePane(int nType);
  // Merges the active pane into a neighbour (asks first when it shows a window).
  BOOL MergeActivePane();
  void ClearSplitHistory();

  // ---- Links, lock, names ----
  BOOL CanLinkPanes() const;
  BOOL ActivePaneHasGroup() const;
  BOOL IsPageLocked() const;
  // TRUE when a message was shown: empty name (59326) or a name in use (59325).
  BOOL CheckNameTaken(const std::string& name, int nFlag);
  void TrimPaneMenu(CMenu* pMenu);
  BOOL GetStyleCursor(HCURSOR* pCursor);
  int CloseModalDialog();
  // The pane link dialog for the active pane (command 6103).
  void RunLinkDialog();

  // ---- Clipboard ----
  BOOL CopyActiveArea();
  // Pastes the clipboard's area with an option (QO_PASTE_*); FALSE when nothing changed.
  BOOL PasteArea(int nOption);
  // After a paste into a multi-sync area: the frame's tabs in order take the pasted list and
  // symbol (live panes by message, the others in their settings), up to the first tab whose
  // settings keep no list.
  void SpreadPastedMode(CPaneFrame* pFrame, const CListID* pList, const std::string& symbol);

  // ---- Symbol lists ----
  // The active pane's mode and list (null when it keeps none) for the main frame. The frame has
  // no use for them yet: they are kept here, the list as a copy, for it to read.
  void NotifyFrameMode(int nMode, const CListID* pList);
  int GetFrameMode() const { return m_nFrameMode; }
  // Null when the last notice carried no list.
  const CListID* GetFrameList() const { return m_pFrameList.get(); }
  // Message 1538 with the list to the current pane of every other frame whose record has the
  // sync id; nothing for -1. The number of panes told.
  int NotifyPanesInGroup(CPaneWnd* pSource, int nSyncID, CListID* pList);

  // ---- Symbols and tools ----
  int AcceptsSymbol(const std::string& text, BOOL bFlag) override;
  int CheckSymbolText(const std::string& text, int* pOut) override;
  CToolMgr* GetToolMgr() const;
  void CancelToolMode();
  void ShowActivePaneMenu();

  // ---- Symbol and list synchronisation (PageViewSync.cpp) ----
  // 1537 (symbol from outside), 1538 (list from outside), 1549 (symbol to every pane) and 1540
  // (colour scheme changed).
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT OnSymbolFromOutside(const char* pSymbol, LPARAM lParam);
  LRESULT OnListFromOutside(CListID* pList, LPARAM lParam);
  LRESULT OnSymbolToEveryPane(const char* pSymbol, LPARAM lParam);
  void OnColorSchemeChanged();
  // A pane's symbol: to the main frame's symbol box, then opened by the main frame
  // (bToMainFrame) or given to the active pane and the panes of its link group (bGroup). A
  // non-empty display text goes to the box and the panes in place of the symbol.
  void SyncSymbol(const std::string& symbol, CWnd* pSender, BOOL bToMainFrame, BOOL bGroup,
                  const std::string& display, int nBoxValue);
  // A multi-sync active area: its other tabs take the current tab's symbol, then its list.
  void UpdateActivePaneFrame();
  // The symbol to the windows of the split window's panes whose record has the link index.
  void BroadcastToGroup(CPageSplitWnd* pSplit, int nPage, CWnd* pSender, int nLinkIndex,
                        const std::string& symbol);
  // With the page set's SyncSymbol: the symbol (and the list) to the active area of every other
  // page; pages not shown yet keep it in their settings.
  void SyncOtherPages(BOOL bList, CListID* pList, const std::string& symbol);
  // The text after '?' of the document's address: page and mode tabs, the group's symbol and
  // the settings' parameter text.
  void ApplyStartParameter(const std::string& parameter);
  void AddPageRules(const CPageItem* pPage);
  // 1 when the page has rules: the event (a symbol or "SymbolListChange:<list>") is theirs.
  int HandlePageRules(const CListID* pList, const std::string& eventText);
  const CPageRuleList& GetPageRules() const { return m_pageRules; }
  // TRUE when the page opened a linked page for the symbol.
  BOOL OpenLinkedPage(const std::string& symbol, const std::string& listText);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;

  // The panes of the active page (the creation loop acts on the active index only).
  BOOL CreatePanes();
  // Makes the page's panes; bLive (the shown page) also activates its frame, zooms and wakes its
  // panes, which a page switch does itself after building.
  BOOL BuildPagePanes(int nPage, BOOL bLive = TRUE);
  void PurgeClosedAreas();
  void ClearLoneGroups();
  void SaveAreaGeometry();
  void InstallCommands();
  BOOL IsSystemPage() const;

  std::vector<std::unique_ptr<CPageSplitWnd>> m_arrSplitWnds;
  CPaneFrame* m_pActiveFrame = nullptr;  // not owned
  CRect m_rcSavedActive;
  int m_nOwnCursor = 0;
  std::unique_ptr<CFieldCodeMap> m_pFieldCodeMap;
  CRect m_rcTabStrip;
  std::shared_ptr<CPageTabBar> m_pTabBar;
  int m_nActivePage = 0;
  CFontSizeSetting m_fontSetting;
  CWnd* m_pModalDlg = nullptr;  // not owned
  win::CCommandMap m_commands;
  int m_nFrameMode = 0;
  std::unique_ptr<CListID> m_pFrameList;

  // ---- Symbol and list synchronisation (PageViewSync.cpp) ----
  // The current mode's list to the frame's other mode windows.
  void SpreadListToModes(CPaneFrame* pFrame);
  void OpenSymbolInMainFrame(const std::string& symbol);
  // A Warrant page's list text to its list pane, with the pane's notice.
  void ApplyRuleList(CPaneFrame* pFrame, const std::string& listText);
  CPageRuleList m_pageRules;

  // ---- Page commands (PageViewCommands.cpp) ----
 public:
  static constexpr UINT kRotateTimer = 6149;
  // The page name counter of new pages, program-wide: 1 to 9999, then 1 again.
  static int TakePageNameNumber();
  // Shows page nTo in place of page nFrom (-1: none shown); 0 when nTo has no page window.
  int SwitchPage(int nFrom, int nTo);
  // Command 6147 and the rotation timer: the next page, the first after the last.
  void ShowNextPage();
  // Hands the flag to the tab rotation of every pane frame of the shown page.
  void RestartFrameRotation(int nFlag);
  // A page file, or a page link file (".rud") and the page it links to, into the document;
  // FALSE with the common library's error set.
  static BOOL LoadPageFile(const std::string& path, CXmlDoc& doc);
  // The name, or the name with the first free "(n)" (full-width "︵n︶") behind it, that no page
  // of the set carries.
  static std::string MakeUniquePageName(const std::string& name, const CPageSet& set,
                                        BOOL bFullWidth);
  // Pages, page windows and tabs in the order of former indices; FALSE unless the order has one
  // entry per page.
  BOOL ReorderPages(const std::vector<int>& order, int nActive);
  // Where the shown page's split window goes.
  CRect GetPageArea() const { return GetSplitRect(); }
  // The quote list's sort text: its "IDs:" part as a type-5 list and the rest as the sort text
  // go to the view as 1538; FALSE without "SortColumn" and "IDs:".
  BOOL SendSortedList(const std::string& text);
  // The first quick-report pane (type 15, "Layout" 8), its tab chosen with bSelect; null for none.
  CPaneWnd* FindQuickReportPane(BOOL bSelect);
  // The commands of the page tab menu (6140 to 6148).
  BOOL AddPage();
  BOOL ImportPages();
  BOOL ArrangePages();
  BOOL DeleteActivePage();
  BOOL RenameActivePage();
  void ToggleShowTab();
  void ToggleSyncSymbol();
  void RunRotationDialog();
  // Timer 6149 set or killed by the set's Rotate and RotateTimer.
  void ApplyPageRotation();
  // The set exists and neither System, Lock nor Rotate is set.
  BOOL IsPageSetFree() const;

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnPageTabPicked();
  void InstallPageCommands();
  // A new page split window at that place of the window list; null when it cannot be made.
  CPageSplitWnd* InsertPageWindow(int nIndex, UINT nId);
  // The page view's parent lays the view out again for its client size.
  void RelayoutFromParent();
  void MarkPagesModified();
};

// Held by a pane's context-menu handler while its menu is open: the pane becomes the active one,
// so the menu's commands act on it.
class CPaneMenuGuard {
 public:
  explicit CPaneMenuGuard(CWnd* pPaneWnd);
  CPaneMenuGuard(const CPaneMenuGuard&) = delete;
  CPaneMenuGuard& operator=(const CPaneMenuGuard&) = delete;
  CPageViewWnd* GetPageView() const { return m_pView; }

 private:
  CPageViewWnd* m_pView = nullptr;  // not owned
};
