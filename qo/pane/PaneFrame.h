#pragma once
// The pane frame: the window of one area of a page. It shows the pane records of its area as
// tabs, one pane window per record and only the current one visible, with a tab bar and an area
// button above them (and a message window on warrant pages). It switches a pane to another type,
// adds, closes, renames, reorders and rotates tabs, keeps the tabs of a multi-sync area on one
// symbol, paints its border in the colour of the pane's sync group and routes the commands it
// does not handle to the current pane (its command handlers live in PaneFrameCommands.cpp).

#include <memory>
#include <string>
#include <vector>

#include "qo/document/FontSizeSetting.h"
#include "qo/pane/PaneWnd.h"
#include "win/CmdUI.h"
#include "win/Wnd.h"

class CAreaEntry;
class CDC;
class CMenu;
class CModeData;
class CMsgWnd;
class CPageItem;
class CPageSet;
class CPageTabBar;
class CPageViewWnd;
class CPaneRecord;
class CQOTwoStateBtn;
class CToolMgr;
class CqoDoc;

// The creation parameter of a pane frame: the pane records of its area.
using CPaneRecordList = std::vector<std::unique_ptr<CPaneRecord>>;

// Timer of a frame's tab rotation.
constexpr UINT_PTR kModeRotateTimer = 6136;

// Messages between the tab bar and its frame.
constexpr UINT QOM_TAB_CLOSE = 1630;
constexpr UINT QOM_TAB_ACTIVATE = 1632;

// Commands of the pane frame.
constexpr UINT ID_FRAME_ADD_TAB = 6124;
constexpr UINT ID_FRAME_MULTI_SYNC = 6125;
constexpr UINT ID_FRAME_TAB_ORDER = 6127;
constexpr UINT ID_FRAME_CLOSE_TAB = 6128;
constexpr UINT ID_FRAME_AREA_BUTTON = 6129;
constexpr UINT ID_FRAME_RENAME_TAB = 6130;
constexpr UINT ID_FRAME_SHOW_TAB = 6133;
constexpr UINT ID_FRAME_ROTATION = 6135;
constexpr UINT ID_FRAME_NEXT_TAB = 6261;
constexpr UINT ID_FRAME_LAYOUT = 6291;
constexpr UINT ID_FRAME_FIRST_MODE = 6151;  // 6150 + mode, modes 1 to 16
constexpr UINT ID_FRAME_LAST_MODE = 6166;
constexpr UINT ID_FRAME_FIRST_TOOL = 6231;  // 6231 + tool id, tools 0 to 19
constexpr UINT ID_FRAME_LAST_TOOL = 6250;
// Mode-setting commands of the current pane. The first two open popups of the main frame's
// buttons (the pane's settings menu, its column counts) and have no handler in the frame; the
// others edit the pane's settings (CModeCommandContext).
constexpr UINT ID_FRAME_MODE_MENU = 7101;    // bid/ask, K-line and effect panes
constexpr UINT ID_FRAME_COLUMN_MENU = 7102;  // quote and time-and-sales panes
constexpr UINT ID_FRAME_TICK_CHART = 7103;   // the tick pane's chart dialog
constexpr UINT ID_FRAME_QUOTE_TITLES = 7104;
constexpr UINT ID_FRAME_KCHART_TYPE = 7105;    // the K-line sheet's chart-type page
constexpr UINT ID_FRAME_KCHART_CHARTS = 7106;  // the K-line sheet's main and sub-chart pages
constexpr UINT ID_FRAME_OPTION_SETTINGS = 7107;
constexpr UINT ID_FRAME_SIGNAL_SETTINGS = 7108;
constexpr UINT ID_FRAME_RESET_SYSTEM_PAGE = 7109;  // on a system page

class CPaneFrame : public CWnd {
  DECLARE_DYNCREATE(CPaneFrame)

 public:
  static constexpr UINT kTabBarId = 9300;
  static constexpr UINT kAreaButtonId = 6129;
  static constexpr UINT kMsgWndId = 25218;
  static constexpr UINT kFirstPaneId = 100;  // + mode
  static constexpr int kTabRowHeight = 16;
  static constexpr int kAreaButtonSize = 16;
  static constexpr int kMaxTabs = 16;

  CPaneFrame();
  ~CPaneFrame() override;

  // ---- Where the frame sits ----
  CPageViewWnd* GetPageViewWnd() const;
  CqoDoc* GetDocument() const;
  CPageItem* GetActivePage() const;
  CPageSet* GetPageSet() const;
  CToolMgr* GetToolMgr() const;
  // The area entry of this frame in the active page: by the frame, else by its first record.
  CAreaEntry* GetAreaEntry() const;
  // The frame is the page view's active frame.
  BOOL IsActivePane() const;

  // ---- Tabs ----
  // The entry's active index; -1 without an entry.
  int GetPaneIndex() const;
  CPaneWnd* GetPane() const;
  CPaneRecord* GetRecord() const;
  CPaneRecord* GetRecordOfPane(const CPaneWnd* pPane) const;
  int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
  CPaneWnd* GetPaneAt(int nIndex) const;
  CPaneRecord* GetRecordAt(int nIndex) const;
  CPageTabBar* GetTabBar() const { return m_pTabBar.get(); }
  CQOTwoStateBtn* GetAreaButton() const { return m_pAreaButton.get(); }
  CMsgWnd* GetMsgWnd() const { return m_pMsgWnd; }
  // The tooltip text of the area button.
  const std::string& GetAreaButtonTip() const { return m_strAreaTip; }
  // The symbol the tab row shows for a multi-sync area (empty otherwise).
  // The symbol a multi-sync area shows on its active tab (the tab bar's common text).
  std::string GetTabSymbolText() const;
  void SetTabSymbolText(const std::string& text);

  // The older names the pane base and the link dialog still use.
  CPaneRecord* GetCurrentRecord() const { return GetRecord(); }
  int IsAreaRotating() const { return IsRotating(); }
  CPageItem* GetActivePageItem() const { return GetActivePage(); }

  // ---- The entry's switches ----
  int IsMultiSync() const;
  // TRUE with two or more tabs, else the entry's show-tab switch.
  int IsTabBarShown() const;
  int IsRotating() const;
  int GetRotateTime() const;
  void SetMultiSync(int nValue);
  void SetShowTab(int nValue);
  void SetRotate(int nValue);
  void SetRotateTime(int nValue);
  void SetShowModeToolbar(int nValue);
  void SetActiveIndex(int nIndex);

  // ---- Operations ----
  virtual void Activate(int nActive);
  virtual int Print(CDC* pDC, int nScale, int x, int y);
  BOOL IsActive() const { return m_bActive; }
  void Layout();
  void ActivateSymbolList();
  // Switches the current tab to another pane type; 1 on success or when nothing is to do.
  BOOL SetActiveMode(int nMode, int nFlag);
  // Modes 1 to 16 on a page that is not locked: SetActiveMode, then the list and the page mark.
  void SetActiveModeChecked(int nMode, int nFlag);
  void ShowTab(int nIndex, int nForce);
  void ShowContent(int nHide);
  BOOL IsContentHidden() const { return m_bContentHidden; }
  void NextTab();
  void SetRotateTimer(int nOn);
  // The page view's commands: the timer as SetRotateTimer when the area rotates or bOn is 0.
  void RestartRotation(int nOn);
  void ResetToUnassigned();

  // ---- Titles ----
  std::string GetTabTitle(CPaneWnd* pPane, int nActive) const;
  void SetTabTitle(int nIndex, int nActive);
  void UpdateTabTitles();
  void UpdateTitle(int nActive);
  void RefreshTabColors();
  void RefreshTabBar();
  void SelectTab(int nIndex);

  // ---- Multi sync ----
  void SyncTabs(CPaneRecord* pRecord, int nExcept);
  void SyncTabsToCurrent();
  void SendSymbolToTabs(const std::string& text, int nAll, int nExcept, int nSyncId);
  // A data notice of type 14 (a 16-bit kind, then a text): the lists of type 6 with that id
  // re-bind. Whether one matched.
  BOOL OnDataNotify(const void* pNotice);

  // ---- Names ----
  BOOL FindPaneName(const std::string& name, BOOL bWarn) const;
  void MakeUniquePaneName(const std::string& name, std::string& out) const;

  // ---- Rebuilding from changed records ----
  void InsertPanes(int nAfter, const CPaneRecordList& records);
  void ReplacePanes(int nActive, const CPaneRecordList& records);
  void ReplacePane(int nIndex, const CPaneRecordList& records);
  void ReorderTabs(const std::vector<int>& order);

  // ---- What the page view asks of its frames ----
  // The zoom state the area button shows.
  void SetZoomButton(int nState);
  int GetZoomButton() const { return m_nZoomButton; }
  // The bar-drag notice, passed to the panes.
  void NotifyBarDrag(int nValue);
  int GetBarDragNotice() const { return m_nBarDrag; }
  // Before the document drops its pages: every pane stops its updates.
  void SuspendPanes();
  // The border colour slot: the sync group's (id + 3) while sync colours are shown, else 1 for
  // the active frame and 2 for the others.
  int GetBorderSlot() const;
  // The colour slot of the current record's sync group (id + 3) when the border shows it, else
  // -1.
  int GetSyncSlot() const;

  // ---- Window operations ----
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  // A click on the frame's own border activates it as a click in a pane does.
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // A pane window of the mode as a child with the id 100 + mode; null when it cannot be made.
  CPaneWnd* CreatePaneWindow(int nMode, DWORD dwStyle);
  void PaintFrame(CDC* pDC);
  void OnInitMenuPopup(CMenu* pPopup, BOOL bSysMenu);
  void OnTabChosen(int nIndex);
  void UpdateAreaButtonBitmap();
  // Makes the record's name unique among the other tabs before it joins.
  void UniqueNameFor(CPaneRecord* pRecord);
  void MarkModified(int nKind, BOOL bFlag);
  void RenewChildTitle();

  // ---- Commands (PaneFrameCommands.cpp) ----
  void InstallCommands();
  void OnChangePaneType();
  void OnMakePaneType(int nType);
  void OnAddTab();
  void OnCloseTab();
  void OnToggleMultiSync();
  void OnTabOrder();
  void OnRenameTab();
  void OnToggleTabBar();
  void OnRotation();
  void OnAreaButton();
  void OnRemoveTools();
  void OnSelectTool(UINT nID);
  BOOL IsPageEditable() const;
  BOOL IsNotRotating() const;
  // The pane's tool host takes the tool.
  BOOL HostAcceptsTool(int nTool) const;
  void AfterTypeChosen(int nType);

  std::vector<CPaneWnd*> m_panes;       // one per tab; they delete themselves
  std::vector<CPaneRecord*> m_records;  // the entry's, same order
  std::shared_ptr<CPageTabBar> m_pTabBar;
  CFontSizeSetting m_font;
  std::unique_ptr<CQOTwoStateBtn> m_pAreaButton;
  std::string m_strAreaTip;
  CMsgWnd* m_pMsgWnd = nullptr;  // not owned: deletes itself with its window
  BOOL m_bContentHidden = FALSE;
  CPaneRecordList* m_pCreateRecords = nullptr;  // not owned
  BOOL m_bActive = FALSE;
  int m_nZoomButton = 0;
  int m_nBarDrag = 0;
  win::CCommandMap m_commands;
};
