#pragma once
// The tick pane (pane type 1): the single-symbol pane of a tick page. It keeps the current
// symbol (one pooled key) and the symbol list, creates its children from a table of 47 child
// classes by class name, shows up to three of them in one of five layouts, and fans the quote
// engine's notices and the pane notices out to them. Children own no symbol or settings: they
// ask the pane through ITickPaneHost. A child class that is not part of the program yet stands
// in as the unassigned child, which draws its name and is never offered as a choice.

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/PaneWnd.h"
#include "qo/tick/TickGroups.h"
#include "qo/tick/TickChildNames.h"
#include "qo/tick/TickChildWnd.h"
#include "qo/tick/TickPaneHost.h"
#include "win/CmdUI.h"
#include "win/Geometry.h"

class CButton;
class CFieldCodeMap;
class CMenu;
class CStockKey;
class CStockList;
class CStockkeyPoolMgr;
class CTickHtmlSink;
class CTickModeData;
class CTickSubchartTabs;
class CVexaUSNamedPipeMgr;
class CToolTipCtrl;
struct SymbolAlertInfo;

// The child standing in for a class the program does not have yet: its display name in a frame.
class CTickUnassignedChildWnd : public CTickChildWnd {
  DECLARE_DYNAMIC(CTickUnassignedChildWnd)

 public:
  explicit CTickUnassignedChildWnd(int nClassIndex = 0) : m_nClassIndex(nClassIndex) {}

  int GetClassIndex() const { return m_nClassIndex; }
  // Never offered in the selectable slot.
  BOOL CanRotate() override { return FALSE; }
  void OnDraw(CDC* pDC) override;
  void FillBackground(CDC* pDC, int nOffsetFactor) override;

 private:
  int m_nClassIndex;
};

class CTickPaneWnd : public CPaneWnd, public ITickPaneHost {
  DECLARE_DYNCREATE(CTickPaneWnd)

 public:
  static constexpr int kModeId = 1;
  static constexpr int kClassCount = tick_child::kClassCount;
  static constexpr int kChildSlots = kClassCount + 1;
  static constexpr int kVisibleSlots = 8;
  static constexpr UINT kTabBarId = 9115;
  static constexpr int kTabStripHeight = 18;

  // Rectangles of one layout, in client coordinates.
  struct LayoutRects {
    CRect slots[3];
    CRect tab;             // empty when the tab strip is hidden
    CRect title;           // the title band; empty without a title
    BOOL bPlaced = FALSE;  // FALSE: the layout places nothing
  };

  CTickPaneWnd();
  ~CTickPaneWnd() override;

  // The run-time class name of a child class index (1 to 47); null outside.
  static const char* GetChildClassName(int nClassIndex);
  // The visible benchmark windows (kind 26, made by class name) rescale after a y-scale change.
  void RefreshBenchmarkScales();

  // ---- ITickPaneHost ----
  CWnd* GetHostWnd() override { return this; }
  CStockKey* GetStockKey() const override { return m_pStockKey; }
  CTickModeData* GetTickModeData() const override;
  CDC* GetPaneBufferDC(int cx, int cy, BOOL bForce) override;
  int GetUpdateFlag() const override { return IsUpdatePending(); }
  void SetPaneState(int nState) override { SetState(nState); }
  int GetPageSplitInfo() const override;
  int IsPageTracking() const override;
  int ResolveSubchart(int nSubchart, int nLayout) override;
  int GetDefaultSubchart(int nPageType) const override;
  BOOL HandleChildKey(int nVirtKey) override;
  BOOL GetStyleCursor(HCURSOR* pCursor) override;
  // The child that hosts the page's drawing tools (TickPaneTools.cpp): in layout 1 the child of
  // slot 0 when it may host them, or the host the pane inside a Hong Kong window's module view
  // names (remembered); otherwise the remembered one while its window lives, else the
  // eligible child of slots 0 to 2 under the mouse, else the last eligible one.
  CWnd* GetToolChild() const override;
  CColorScheme* GetPaneColorScheme() const override;
  CToolMgr* GetPaneToolMgr() const override { return CPaneWnd::GetToolMgr(); }
  int GetAllowedClassCount() const override { return static_cast<int>(m_allowed.size()); }
  int GetAllowedClass(int nIndex) const override;
  void ShowTabChild(int nClassIndex) override;
  // The child takes the tools over from the remembered one (children call it from a click).
  void SetActiveToolChild(CWnd* pChild) override;
  // A child shown or hidden (children call it from WM_SHOWWINDOW): the tool follows the host.
  void OnToolChildShown(CWnd* pChild, BOOL bShow) override;
  // Hands the tick to the visible children (positions of table index 0 or none are skipped).
  void BroadcastScrollToTick(int nTickRef) override;
  int BroadcastPaneSymbol(const std::string& symbol, BOOL bToMainFrame, BOOL bGroup,
                          const std::string& text, int nBoxValue) override {
    return BroadcastSymbol(symbol, bToMainFrame, bGroup, text, nBoxValue);
  }

  // ---- Operations of the pane base ----
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  int PrintPane(CDC* pDC, int nScale, int nPage, RECT rect, int dx, int dy) override;
  int PrintDraw(CDC* pDC, int nScale) override;
  using CPaneWnd::OnActivate;
  void OnActivate(int bActive) override;
  void OnShowStateChanged(int bHidden) override;
  int GetSymbolText(std::string* pText) override;
  CStockList* GetStockList() override { return m_pSymbolList; }
  int AcceptSymbol(const std::string& symbol) override;

  // ---- Rotations and symbol stepping (TickPaneRotation.cpp) ----
  static constexpr UINT kRotateTimer = 1;
  static constexpr UINT kSymbolRotateTimer = 2;
  // Timer 1 at "CycleTime" seconds, running also while rotation is off.
  void StartRotateTimer();
  // Timer 2 at "SymbolCycleTime" seconds while "SymbolRotate" is set, else stopped.
  void StartSymbolRotateTimer();
  // The next allowed class after the current tab's, wrapping to the first.
  void RotateChild();
  // After a symbol change: the chosen child leaves the selectable slot to the default one while
  // it answers FALSE for the new symbol (CanRotate), and comes back once it is offered again.
  void ShowChildForSymbol();
  // The symbol after (before) symbol in the list, wrapping; the first row when symbol is not in
  // it; symbol itself for a missing or empty list.
  static std::string NextSymbolInList(CStockList* pList, const std::string& symbol,
                                      BOOL bForward);
  // 6204 the previous, 6205 the next symbol of the list; bBroadcast hands it to the page.
  void StepSymbol(UINT nCommand, BOOL bBroadcast);
  void SyncSymbolToPage(const std::string& symbol, int nToMainFrame, int nValue);
  BOOL CanStepSymbol() const;
  BOOL IsSymbolRotateOn() const { return m_bSymbolRotateOn; }

  // ---- Settings command and taking over edited settings (TickPaneSettings.cpp) ----
  // Command 6115: the tick sheet on a working copy, taken over when it ends with OK.
  void OnEditSettings();
  void ApplyModeData(CModeData* pSettings) override;
  // The source's settings into the current ones key by key, each change taking effect; TRUE.
  BOOL ApplySettings(CTickModeData* pCurrent, CTickModeData* pSource);

  // ---- Commands, context menu and keys (TickPaneCommands.cpp) ----
  static constexpr UINT kMenuId = 7510;
  static constexpr UINT kFirstChildCommand = 7515;   // + class index
  static constexpr UINT kFirstYScaleCommand = 7590;  // + "YScale"
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  // The pane menu's popup of menu 7510 made fit for the pane: only the allowed classes among
  // the children, the percent scale named with its percentage. FALSE without settings.
  BOOL PreparePaneMenuItems(CMenu* pPopup);
  // Commands 6105 to 6107.
  void OnFontSize(UINT nID);
  void OnToggleTitle();
  // Commands 7591 to 7595.
  void OnYScale(UINT nID);
  // Command 7513: the symbol search; the chosen symbol becomes the pane's.
  void OnSymbolSearch();
  // Commands 6118 and 6123: the add-to-list dialog for the symbol.
  void OnAddToList();
  // Command 7512: the intraday chart's indicator for the symbol's kind (CTickLayoutDlg).
  void OnIndicatorCommand();
  // The symbol's kind has indicators to choose from.
  BOOL IsIndicatorSymbolType() const;
  // Backspace, Space (standard keys) or VK_MULTIPLY (the other scheme): the next or previous
  // allowed class in the selectable slot.
  void CycleTabs(UINT nKey);
  // The typed codes of the pane (table type 4): FALSE when the code is not the pane's.
  BOOL OnPageCommand(const std::string& code) override;
  // Code 99: the symbol's page of the user rights' address 8, opened by the main frame; rights
  // without that address make it say the function is not available.
  void OpenRightsPage();
  // That page's address: the template filled with the symbol link (";SetSymbolToDoc" after it),
  // the symbol's kind and sub type; empty without a valid quote, a link or the template.
  std::string GetRightsPageLink();
  int WantsKeyMessage(const MSG* pMsg) override;
  // The keys of the alternative keyboard scheme; *pResult 0 lets the page view go on.
  int HandleTypedKey(int nChar, int* pResult) override;
  CWnd* GetToolHost() const override { return GetToolChild(); }
  BOOL HasToolChild() const { return GetToolChild() != nullptr; }
  // The classes that may host the tools: the intraday chart, the small K-line and the opening
  // bid/ask windows.
  static BOOL IsToolChildClass(const CWnd* pWnd);
  // Message 1539: a tool was selected (lParam 1) or released.
  LRESULT OnToolSelect(WPARAM wParam, LPARAM lParam);
  // The tool mode switched on or off for the pane; the inspector repaints the children.
  void OnToolModeChanged(int bActive);

  // ---- Operations of its own (derived panes supply other tables and layouts) ----
  // Marks the page document changed at that level (0 clears it).
  virtual void NotifyPageChanged(int nReason);
  virtual void LayoutChildren(CDC* pDC, int nLayout);
  // The run-time class of a child class index; null when the class is not in the program.
  virtual CRuntimeClass* GetChildClass(int nClassIndex);
  // Makes the 47 child objects (no windows); FALSE leaves the previous children.
  virtual BOOL CreateChildren();
  // ---- Benchmark lists (TickPaneBenchmarks.cpp) ----
  // Both lists of the settings made the engine's current lists of the symbol, their check flags
  // from what was stored for the symbol (bReload or an empty list) or from the settings; the
  // list index from the store (1 when none), 0 when list 1 is empty. TRUE when both filled.
  virtual BOOL UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey, BOOL bReload);
  // One list (kind 0 or 1); without a key it is emptied and FALSE.
  BOOL FillBenchmarkList(CTickModeData* pSettings, CStockKey* pKey, BOOL bReload, int nKind);
  static BOOL LoadBenchmarkIndex(CStockKey* pKey, int* pIndex);
  static BOOL SaveBenchmarkIndex(CStockKey* pKey, int nIndex);
  // Command 7511: the benchmark dialog on copies of the lists; what changed is kept and stored.
  void OnBenchmarkCommand();
  BOOL HasBenchmarkEntries() const;
  // "Ind" made valid for the key's symbol type and sub type: kept when valid, else the choice
  // stored for the symbol type, else the type's default; stored for the type. Always TRUE.
  BOOL SelectIndicatorForSymbol(CTickModeData* pSettings, CStockKey* pKey);
  static void SaveIndicatorForSymbolType(CStockKey* pKey, int nIndicator);
  virtual void ShowChildSet(int nLayout);
  // The window is a tool-hosting window of the pane of the active frame of the active page.
  virtual BOOL IsChildInActivePane(CWnd* pWnd);

  // ---- Symbol and list ----
  // A tick notice of the one traced future: each of its entries of field 1 with the record's
  // count, tick time and price, at the trace level.
  static void TraceTickNotice(const void* pRecord);
  BOOL LoadStockKey(BOOL bKeepToolAtLastBar);
  BOOL ReloadSymbolList();
  BOOL SetSymbol(const std::string& symbol, BOOL bForce, BOOL bReload);
  BOOL SelectSubchart(int nClassIndex);
  void UpdateTabBar();
  void InvalidateSelectedChild();
  void SendToVisibleChildren(UINT message, WPARAM wParam, LPARAM lParam);
  // Switches between the single-child layout and the saved one.
  void ToggleZoom();

  // ---- Layout ----
  // The allowed classes for the current settings and symbol, into the allowed list.
  void BuildAllowedClasses();
  int FindAllowedClass(int nClassIndex) const;
  const std::vector<int>& GetAllowedClasses() const { return m_allowed; }
  // The rectangles of a layout for the client size, without moving anything.
  LayoutRects CalcLayout(CDC* pDC, int nLayout, const CRect& client);
  // The selectable slot of a layout; -1 outside 1 to 5.
  static int GetSelectableSlot(int nLayout);
  int GetTitleHeight(CDC* pDC) const;
  BOOL IsTabStripShown() const;

  // ---- State, for the frame and tests ----
  CTickChildWnd* GetChild(int nChildIndex) const;
  int GetVisibleSlot(int nSlot) const { return m_visible[nSlot]; }
  CTickSubchartTabs* GetTabBar() const { return m_pTabBar.get(); }
  CTickHtmlSink* GetHtmlSink() const { return m_pHtmlSink.get(); }
  const CRect& GetTitleRect() const { return m_rcTitle; }

  // ---- Title bar (TickPaneTitle.cpp) ----
  static constexpr UINT kGroupButtonId = 8987;
  // The title band of the layout (the chart column in layouts 3 and 4); with bSymbolPart the
  // symbol name's rectangle in it. Empty without settings or without "ShowTitle".
  CRect GetTitleRect(int nLayout, BOOL bSymbolPart) const;
  // The symbol's display name; the settings' id without a key.
  std::string GetTitleSymbolText() const;
  void DrawTitle(CDC* pDC, const CRect& rcTitle, const CRect& rcClip);
  std::string GetTitle(int bWithSymbol) override;
  BOOL IsTitleHover() const { return m_bTitleHover; }
  const CRect& GetMarketTagRect() const { return m_rcMarketTag; }
  const CRect& GetAlertIconRect() const { return m_rcAlertIcon; }
  // The market tag's text (fields 5 and 12) for its tip; empty without a tag.
  std::string GetMarketTagTipText() const;
  // The pane's tip carries the tag's text while the point lies on the tag.
  void UpdateTitleTagTip(CPoint point);
  std::string GetTitleTipText() const;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Group strip (TickPaneGroups.cpp) ----
  // The symbol's groups from the engine, when "ShowGroupInfo" is set.
  void BuildGroups();
  // The information kind whose record of a symbol holds the group search's texts.
  static constexpr int kGroupSearchInfoKind = 22;
  // The third and fourth texts of the symbol's record of that kind (empty when missing): what
  // the engine's group search is asked with.
  static void GetGroupSearchTexts(const std::string& id, std::string* pThird,
                                  std::string* pFourth);
  // The strip at the rectangle's top, whose top then moves below it.
  void LayoutGroupStrip(CDC* pDC, CRect* pRect);
  void HideGroupStrip();
  BOOL IsGroupStripShown() const;
  void DrawGroupStrip(CDC* pDC);
  void DrawGroupBorder(CDC* pDC);
  // The group entry under the point (hover is updated for every group): its group code up to
  // ':' and the code of its first sub-group.
  BOOL HitTestGroups(int x, int y, std::string& code, std::string& subcode);
  void ClearGroupHover();
  // The group's page from the user rights' address template 9, through the main frame.
  void OpenGroupLink(const std::string& code, const std::string& subcode);
  // Button 8987: the menu of every group entry (command ids 1 to 100).
  void OnGroupMenu();
  BOOL OnGroupCommand(UINT nId);
  CTickGroupList& GetGroupList() { return m_groups; }
  const CRect& GetGroupRect() const { return m_rcGroup; }
  CButton* GetGroupButton() const { return m_pGroupButton.get(); }
  BOOL IsRotateOn() const { return m_bRotateOn; }
  // A menu or dialog of the pane is up: the tab rotation waits.
  BOOL IsMenuOpen() const { return m_bMenuOpen; }
  // The symbol a symbol menu of the title was opened for; empty when none.
  const std::string& GetContextSymbolID() const { return m_strContextSymbol; }
  void SetContextSymbolID(const std::string& id) { m_strContextSymbol = id; }

  // ---- Symbols of the children's lists (TickPaneCommands.cpp) ----
  // The main frame's key command that opens a symbol's page with a list ("id|list").
  static constexpr int kSymbolLinkKeyCommand = 51;
  // The symbol's own menu of the main frame with 加入自選清單 (for that symbol); the symbol and
  // the pane's list go to the page first.
  BOOL TrackListSymbolMenu(CStockKey* pKey, int x, int y) override;
  // With more panes on the page the main frame opens the symbol's page with the pane's list
  // (key command 51), else the page takes the symbol and the symbol box shows it.
  BOOL OpenListSymbol(const std::string& id) override;

 protected:
  // For panes that make their own child table: the made entries replace the table's, and the
  // displaced children are destroyed.
  void ReplaceChildTable(std::vector<std::unique_ptr<CTickChildWnd>>& made);
  // The symbol key pool starts over.
  void InitKeyPool();
  void SetMenuOpen(BOOL bOpen) { m_bMenuOpen = bOpen; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnPaint() override;
  void OnSysColorChange() override { Invalidate(); }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  LRESULT OnDataNotify(int nType, const void* pRecord);
  LRESULT OnSettingNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnSymbolNotice(const char* pszSymbol);
  LRESULT OnListNotice(CListID* pList);
  LRESULT OnSymbolForceNotice(const char* pszSymbol);
  LRESULT OnSchemeChange();
  LRESULT OnReloadData();

  // The symbol's default child list of the main frame ("SymbolTickMode"); FALSE without an
  // owning main frame.
  virtual BOOL GetTickModeList(std::string* pText);
  // Whether the user may see the symbol's exchange (symbol lookup 112 of the hub).
  virtual BOOL IsExchangeAuthorized(CStockKey* pKey);
  // Whether the login's real-time rights ("REALTIMEEXCHAUTH") name the exchange.
  virtual BOOL HasRealtimeRight(int nExchange);
  // The companion program's link of the frame manager; null without one.
  virtual CVexaUSNamedPipeMgr* GetCompanionLink();
  // The symbol's exchange has closed its day (its market value, field 714).
  virtual BOOL IsAtEndOfDay(CStockKey* pKey);

 private:
  // The companion program's items 8041 and 8042 for the pane's symbol at the end of day; FALSE
  // when they are not offered.
  BOOL AppendCompanionItems(CMenu* pMenu);
  // The pane's symbol as the frame's command text.
  void TellCompanionSymbol();
  // Symbol type 16 on exchange 7 without real-time rights there.
  BOOL IsDelayedOTCSymbol();
  void ApplyLayout(CDC* pDC, int nLayout);
  CWnd* GetRememberedToolChild() const;
  // The parts of the title, each from x on; each answers where the next starts.
  int DrawTitleTag(CDC* pDC, const CRect& title, int x);
  int DrawTitleName(CDC* pDC, const CRect& title, int x, const std::string& id);
  int DrawTitleAlert(CDC* pDC, const CRect& title, int x, const std::string& id);
  void DrawTitleValues(CDC* pDC, const CRect& area);
  void UpdateTitleHover(CPoint point);
  LRESULT OnTitleMouseLeave();
  // The symbol's own menu over the title's name, opened at its bottom-left corner.
  void OnTitleContextMenu(const CRect& rcName);
  void ReleaseTitleAlert();
  // The settings' text font to the symbol-alert manager, for its mark.
  void HandAlertFont();
  // The title and the group strip move the top edge down.
  void ApplyTitleAndStrip(CDC* pDC, CRect& rc, int nTitleHeight);
  void ReleaseSymbolList();
  void DestroyChildObjects(std::vector<std::unique_ptr<CTickChildWnd>>& children);
  // The child of the selectable slot; null when the slot is empty.
  CTickChildWnd* GetSelectedChild() const;
  void ExchangeSelectedChild(int nClassIndex);
  void RepaintPane(BOOL bTitleOnly);
  void DrawPaneInto(CDC* pDC, int nScale, BOOL bPrint);
  // A print shows the group button's mark of the scheme's style in the button's client area.
  void PrintGroupButtonMark(CDC* pDC);
  void InstallCommands();
  // What the update handlers read: the class the child commands check.
  int GetShownSubchart() const;

  win::CCommandMap m_commands;

  std::unique_ptr<CTickSubchartTabs> m_pTabBar;
  std::vector<int> m_allowed;
  std::vector<int> m_lastAllowed;
  int m_visible[kVisibleSlots];
  std::vector<std::unique_ptr<CTickChildWnd>> m_children;
  // The Hong Kong window's lookup in layout 1 replaces it while the host is asked for.
  mutable CWnd* m_pToolChild = nullptr;  // not owned
  mutable HWND m_hToolChild = nullptr;
  BOOL m_bTitleHover = FALSE;
  CRect m_rcMarketTag;
  CRect m_rcAlertIcon;
  std::shared_ptr<SymbolAlertInfo> m_pAlertInfo;
  CTickGroupList m_groups;
  CRect m_rcGroup;
  std::unique_ptr<CButton> m_pGroupButton;
  std::unique_ptr<CToolTipCtrl> m_pTitleTip;
  bool m_bTagTipShown = false;
  CStockKey* m_pStockKey = nullptr;     // owned by the key pool
  CStockList* m_pSymbolList = nullptr;  // one reference held
  std::string m_strContextSymbol;
  BOOL m_bRotateOn = FALSE;
  BOOL m_bSymbolRotateOn = FALSE;
  BOOL m_bMenuOpen = FALSE;
  // The pane was taken off the screen by its frame and let go of its symbol.
  bool m_bReleased = false;
  std::unique_ptr<CFieldCodeMap> m_pFieldCodeMap;
  std::unique_ptr<CTickHtmlSink> m_pHtmlSink;
  std::unique_ptr<CStockkeyPoolMgr> m_pKeyPool;
  std::string m_strPoolSymbol;
  CRect m_rcTitle;
};
