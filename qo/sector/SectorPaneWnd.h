#pragma once
// The sector pane (pane type 9): one sector group of one market, a grid with one row per
// sector index (CSectorGridWnd), the title row (market and group name) and the measure tab
// strip (CSectorTabCtrl). The group comes from the catalogue of information table 26
// (SectorCatalogue.h); the pane subscribes its sectors and the market's national index keys,
// keeps the display order and follows the engine's data notices.
//
// With the chart (layout 2) the bar chart (CSectorBarChartWnd) stands under the grid; the
// member window and the index information window (SectorIdxInfo.h) stand right of it when
// "ShowIdxInfo" is on, the dynamic chart (CSectorDynamicWnd) below them or alone with
// "ShowScatter"; the splitter bars between the parts are dragged with the mouse and their places
// kept in "SeparateRate".

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/OwnerDrawTabCtrl.h"
#include "qo/pane/PaneWnd.h"
#include "qo/sector/SectorBarChartWnd.h"
#include "qo/sector/SectorCatalogue.h"
#include "qo/sector/SectorDynamicWnd.h"
#include "qo/sector/SectorGridWnd.h"
#include "qo/sector/SectorIdxInfoFI.h"
#include "qo/sector/SectorIdxInfoHost.h"
#include "qo/sector/SectorSplitters.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/CmdUI.h"

class CSectorModeData;
class CStockKey;
class CStockList;

// The measure tabs (id 8426): tab k stands for Type k + 1.
class CSectorTabCtrl : public COwnerDrawTabCtrl {
  DECLARE_DYNAMIC(CSectorTabCtrl)

 public:
  static constexpr UINT kTabTexts[] = {40311, 40312, 40313};
  // The three tabs (one when single, without the rotation button), then SyncToType.
  void ResetTabs(BOOL single);
  void SyncToType();

 private:
  CSectorModeData* Settings() const;
};

class CSectorPaneWnd : public CPaneWnd, public ISectorIdxInfoHost {
  DECLARE_DYNCREATE(CSectorPaneWnd)

 public:
  static constexpr UINT kBarChartId = 8420;
  static constexpr UINT kGridId = 8421;
  static constexpr UINT kTabId = 8426;
  static constexpr UINT kBaseTitle = 36001;
  static constexpr int kTabHeight = 18;
  static constexpr UINT_PTR kRotateTimer = 4;
  static constexpr UINT kMenuId = 8422;
  static constexpr UINT kCmdShowTitle = 7502;
  static constexpr UINT kCmdShowHeader = 7503;
  static constexpr UINT kCmdShowUpDown = 7505;
  static constexpr UINT kCmdShowSuttle = 7506;
  static constexpr UINT kCmdFontLarger = 6105;
  static constexpr UINT kCmdFontSmaller = 6106;
  static constexpr UINT kCmdFontDefault = 6107;
  static constexpr UINT kCmdSettings = 6115;
  static constexpr UINT kCmdAddToList = 6120;
  static constexpr UINT kCmdFrameRequest = 6121;
  static constexpr UINT kCmdFrameAnswer = 6122;

  CSectorPaneWnd();
  ~CSectorPaneWnd() override;

  // ---- What the children read ----
  int GetSectorCount() const;
  int GetListIndex(int row) const;
  int GetRowOfListIndex(int index) const;
  CStockKey* GetSectorKey(int row) const;
  BOOL GetSectorSymbol(int row, std::string& out) const;
  void GetSectorName(int row, std::string& out) const;
  CStockKey* GetIndexKey(int i) const;
  CStockList* GetSectorList() const { return m_sectorList; }
  CSectorModeData* GetSettings() const;
  // A splitter bar is being dragged (pressed and moved): the children do not paint.
  BOOL IsDragging() const { return m_dragStarted && m_dragMoved; }
  // The grid selected a row: ActiveSymbolID entry 0 follows, the page is marked modified.
  void OnSectorSelected(int row);
  // A bar was clicked: the sector becomes the active one, the grid selects it.
  void OnBarChartSelect(const std::string& id);
  // The member windows and the dynamic chart start again on the active sector.
  void RestartIndexInfo();
  void RefreshBarChart();
  // A right click on the grid at screen point (x, y): on a sector's name (column 0) the main
  // frame's symbol menu for that sector, else the pane's menu.
  void ShowGridMenu(CWnd* window, int x, int y, int row, int column, const CRect& cell);
  // A right click on the bar chart: item is the label's row, -1 for none.
  void ShowBarChartMenu(CWnd* window, int x, int y, int item, const CRect& itemRect);
  // The sector the last sector menu was opened for (empty after the pane's own menu).
  const std::string& GetMenuSymbolID() const { return m_menuSymbolID; }
  void SetPageModified(int kind);

  // ---- The dynamic chart and the splitters ----
  const std::string& GetSubExchange() const { return m_subExchange; }
  // A symbol was clicked in the dynamic chart: the member window selects it.
  void OnDynChartSelect(const std::string& id);
  CSectorDynamicWnd& GetDynChart() { return m_dynChart; }
  const SectorSplitters& GetSplitters() const { return m_split; }
  const SectorSplitRatios& GetSplitRatios() const { return m_ratios; }
  void ApplySeparateRate();
  void SaveSeparateRate();
  // Ends a splitter drag without moving anything (a context menu opens).
  void CancelDrag();

  // ---- Data (the catalogue, the group and the order) ----
  void BuildCatalogue();
  BOOL LoadSectorGroup();
  BOOL LoadSectors() { return LoadSectorGroup(); }
  void LoadIndexKeys();
  void RefreshData();
  void ResetOrder();
  void SortByColumn(int column);
  void OnHeaderClick(int column);
  void ResetGrid();
  LRESULT OnDataNotify(int type, const void* record);
  LRESULT OnReloadData();
  BOOL IsNoticeForKey(int type, const void* record, CStockKey* key) const;
  const SectorCatalogue& GetCatalogue() const { return m_catalogue; }
  const std::string& GetGroupTitle() const { return m_groupTitle; }
  const std::vector<SectorOrderEntry>& GetOrder() const { return m_order; }
  int GetSortDirection() const { return m_sortDirection; }
  BOOL HasNoIndex() const { return m_noIndex; }
  CSectorGridWnd& GetGrid() { return m_grid; }

  // ---- The index information windows (shown with "ShowIdxInfo", right of the grid) ----
  CStockKey* GetIdxInfoBaseKey(int nQuery) override;
  bool IsSplitterDragging() const override { return IsDragging() != FALSE; }
  void RestartIdxInfo() override;
  void SetMenuSymbolID(const std::string& id) override { m_menuSymbolID = id; }
  std::string GetIdxInfoListText() const override { return {}; }
  CSectorIdxInfoFI& GetIdxInfoFI() { return m_idxInfoFI; }
  CSectorIdxInfo& GetIdxInfo() { return m_idxInfo; }
  // The settings applied to both windows in their order, then the lists built.
  void ApplyIdxInfoSettings();
  // The header and up/down-symbol switches of the settings on both windows.
  void ApplyIdxInfoLook(CSectorModeData* s);
  // The child clicked last takes the keys and the wheel: 1 the member window, 2 the index
  // information window, 0 the grid.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  int GetFocusArea() const { return m_focusArea; }
  CSectorBarChartWnd& GetBarChart() { return m_barChart; }
  CSectorTabCtrl& GetTab() { return m_tab; }

  // ---- Window ----
  int GetTitleHeight() const;
  void LayoutChildren(int cx, int cy);
  void SetNeedUpdate() override;
  void OnDraw(CDC* pDC) override;
  int PrintPane(CDC* pDC, int nScale, int nPage, RECT rect, int dx, int dy) override;
  // The pane and each shown part into the DC, the parts at their places when offset.
  void DrawForPrint(CDC* pDC, BOOL offset);
  std::string GetTitle(int bActive) override;
  void OnActivate(int bActive) override;
  void SelectActiveSymbol();
  void SyncActiveSymbol();
  // Takes the edited settings into the pane's and applies what changed; 1.
  int ApplyModeSettings(CSectorModeData* cur, CSectorModeData* edited);
  void OnModeSettings();
  void RestartRotateTimer();
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

 private:
  void CalcSplitters(int cx, int cy);
  void DrawSplitters(CDC* dc);
  void DrawDragBar();
  void DragTo(int x, int y);
  void UpdateCursor(int x, int y);
  BOOL ShowsScatter() const;
  BOOL DropKeylessSymbols(std::vector<std::string>& ids, std::string& list);
  BOOL BuildSectorNames();
  void ReleaseList();
  void Repaint();
  BOOL IsDeferred() const;
  void OnTabChange();
  void OnTabRotate();
  // Space steps to the next measure, Backspace to the previous one.
  void StepType(UINT nChar);
  void OnPostFrameCommand();
  // A new measure (Type) shown: in layout 1 the grid's bar column (with resort, a sort by it
  // follows and the selection stays on its sector), in layout 2 the bar chart.
  void ShowType(BOOL resort);
  void InstallCommands();
  void ToggleSetting(int (CSectorModeData::*get)() const, void (CSectorModeData::*set)(int),
                     BOOL relayout);
  void OnFontCommand(UINT id);
  // The pane's menu at a screen point.
  void TrackMenu(CPoint pos);
  // The main frame's symbol menu of the row's sector below the item's rectangle (client
  // coordinates of window), with the pane's sector items; FALSE when there is no key or menu.
  BOOL TrackSectorMenu(CWnd* window, int row, const CRect& item, BOOL fromGrid);
  // The sector key of the id, looked up again after a menu (a reload may have replaced it).
  CStockKey* FindSectorKey(const std::string& id) const;
  void OnAddToList();
  void Relayout();

  CSectorGridWnd m_grid;
  CSectorBarChartWnd m_barChart;
  CSectorTabCtrl m_tab;
  std::vector<SectorOrderEntry> m_order;
  CStockList* m_sectorList = nullptr;  // one reference held
  CStockKey* m_indexKeys[2] = {nullptr, nullptr};
  CStockkeyPoolMgr m_indexPool{0};
  CStockkeyPoolMgr m_sectorPool{0};
  int m_quoteList = 0;
  int m_sortColumn = -1;
  int m_sortDirection = kSortNone;
  int m_gridFocus = 0;
  std::vector<std::string> m_memberIDs;
  std::string m_subExchange;
  std::string m_groupTitle;
  std::vector<std::string> m_memberNames;
  BOOL m_menuOpen = FALSE;
  BOOL m_showIdxInfo = FALSE;
  BOOL m_noIndex = FALSE;
  BOOL m_loaded = FALSE;
  BOOL m_reloadPending = FALSE;
  SectorCatalogue m_catalogue;
  std::string m_menuSymbolID;
  CSectorIdxInfoFI m_idxInfoFI;
  CSectorIdxInfo m_idxInfo;
  int m_focusArea = 0;
  win::CCommandMap m_commands;
  // The dynamic chart and the splitter bars (SectorPaneDrag.cpp).
  CSectorDynamicWnd m_dynChart;
  SectorSplitRatios m_ratios;
  SectorSplitters m_split;
  SectorSplitters m_splitDrawn;  // where the lines were drawn last
  CRect m_dragBar;               // the bar being dragged, client coordinates
  BOOL m_dragStarted = FALSE;
  BOOL m_dragMoved = FALSE;
  int m_dragKind = 0;  // 0 none, 1 vertical, 2 upper horizontal
};
