#pragma once
// The sector pane's index information window ("CSectorIdxInfo", id 8030) and the base of its
// member window (CSectorIdxInfoFI, SectorIdxInfoFI.h, id 8029). Each lists the members of one
// base symbol, a row per member in a CSectorIdxInfoGrid, with a tab strip along the bottom that
// chooses a set of columns. With tab types 1 to 3 the base is the member window's active symbol
// and the rows are its components (database item 38); with tab type 0 it lists the selected
// sector's members (item 37) as the member window does, in the same settings slot.
//
// The window owns the data: member ids, their key pool and quote subscription, the base stocks
// of the members, the formatted cells, column ids and widths, current row and scroll position.
// It keeps the active symbol, sort, first row and tab type in the pane's CSectorModeData
// (GetModeData, mode id 9). It reaches the pane through its parent: a CPaneWnd that implements
// ISectorIdxInfoHost (SectorIdxInfoHost.h). Everything runs on the UI thread.
//
// The pane drives it: SetShowHeader, SetShowUpDownSymbol, SetTabType, ResetList, ShowTabs,
// Activate, Reload (1541), RestartList (a new base), SelectSymbol, OnDataNotify (the engine's
// notices), OnColorChange (1540), OnFontChange, PrintTo. Message 1134 (kinds 18, 28, 29) comes
// to the window itself.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/marketdata/StockList.h"
#include "qo/sector/IdxInfoTabCtrl.h"
#include "qo/sector/SectorIdxInfoGrid.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Wnd.h"

class CColumnTextTracker;
class CQuoteFieldTable;
class CSectorModeData;
class CStockKey;

class CSectorIdxInfo : public CWnd {
  DECLARE_DYNCREATE(CSectorIdxInfo)

 public:
  static constexpr UINT kWndId = 8030;
  static constexpr UINT kScrollBarId = 8890;
  static constexpr UINT kTabsId = 8891;
  static constexpr int kGridColumns = 8;
  static constexpr int kTabHeight = 18;
  static constexpr int kScrollBarWidth = 16;
  static constexpr UINT kRefitTimer = 1;
  static constexpr UINT kRefitTimerMs = 3000;
  static constexpr int kFieldTableGridId = 19;

  CSectorIdxInfo();
  ~CSectorIdxInfo() override;

  // ---- What the pane calls ----
  void SetShowHeader(BOOL bShow);
  void SetShowUpDownSymbol(BOOL bShow);
  void SetTabType(int nType);
  int GetTabType() const { return m_tabType; }
  void Activate(BOOL bOn);
  void Reload();
  void RestartList();
  void SelectSymbol(const std::string& symbol);
  void Rebuild(BOOL bTitles);
  void Refresh(BOOL bReload);
  void FitColumns();
  void Layout(int cx, int cy);

  // ---- Operations, in slot order ----
  virtual void OnPrePaint(CDC* /*pDC*/) {}
  virtual void OnPostPaint(CDC* /*pDC*/) {}
  virtual void OnDraw(CDC* /*pDC*/) {}
  virtual void PrintTo(CDC* pDC, int nScale);
  virtual CSectorModeData* GetModeData() const;
  virtual void ResetList(BOOL bKeep);
  virtual void OnColorChange();
  virtual void OnFontChange();
  virtual void OnDataNotify(UINT nType, const char* pRecord);
  virtual void SetScreenStart(int nRow);
  virtual int GetScreenStart() const;
  virtual void ShowTabs(BOOL bShow);
  virtual CStockKey* GetCurrentKey(int nUnused);
  virtual void SetActiveSymbol(const std::string& symbol);
  virtual void SetSort(int nFieldId, int nState);
  virtual void OnActiveSymbolChanged(const std::string& symbol);
  virtual void RestoreActiveSymbol();
  virtual void RestoreSort();
  virtual void BuildColumnIds();
  virtual void OnTabChanged();
  virtual CStockKey* GetBaseKey();
  virtual void GetColumnTitles(std::vector<std::string>* pTitles, int nTabType);
  virtual int LoadMembers(CStockKey* pBase);

  // ---- State, for the pane and tests ----
  const std::vector<std::string>& GetMembers() const { return m_members; }
  int GetTopRow() const { return m_topRow; }
  int GetCurRow() const { return m_curRow; }
  BOOL IsBuilt() const { return m_built; }
  BOOL IsRebuildPending() const { return m_rebuildPending; }
  BOOL IsRefitPending() const { return m_refitPending; }
  BOOL AreTabsShown() const { return m_tabsShown; }
  int GetSortFieldId() const { return m_sortFieldId; }
  const std::vector<int>& GetColumnIds() const { return m_columnIds; }
  const std::vector<int>& GetWidths() const { return m_widths; }
  int GetQuoteList() const { return m_quoteList; }
  CStockList* GetBaseStockList() const { return m_baseStockList; }
  CQuoteFieldTable* GetFieldTable() const { return m_fieldTable.get(); }
  CSectorIdxInfoGrid* GetGrid() { return &m_grid; }
  CIdxInfoTabCtrl* GetTabs() { return &m_tabs; }
  CFlatScrollbar* GetScrollBar() { return &m_scrollBar; }
  CStockkeyPoolMgr* GetPool() { return &m_pool; }
  // The member's index in the list (read ids too); -1 when it is none.
  int FindMember(const std::string& symbol, std::string* pMember) const;
  // The symbol shown at a display row; empty outside.
  std::string SymbolAtRow(int nRow) const;
  // Whether a scroll bar is needed for a height (members past the visible rows).
  BOOL NeedsScrollBar(int nHeight) const;
  int GetMaxTopRow() const;
  // The computed text of a member's column 159 or -1034 as the window measures it.
  int ComputedText(CStockKey* pKey, int nFieldId, std::string& text) const;

 protected:
  // The settings slot of the window's arrays: 1 with tab type 0, else 2.
  virtual int ModeSlot() const { return m_tabType == 0 ? 1 : 2; }
  // The database item the members come from.
  virtual int MemberItem() const;
  // Whether the window keeps its state in the member window's slot (tab type 0).
  virtual bool SharesMemberSlot() const { return m_tabType == 0; }
  // Tabs: three (types 1 to 3) or two (types 0 and 1).
  virtual BOOL HasThreeTabs() const { return TRUE; }

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // ---- Build steps ----
  void Subscribe();
  void BuildBaseStocks();
  void BuildFieldTable();
  void FillGrid();
  // bFull: the Rebuild variant (row count, text height, current row, header); else SetTabType's.
  void SetupTitles(BOOL bFull);
  void MeasureTitles();
  void MeasureColumn(int nColumn);
  int TextHeight();
  void SyncGrid();
  void SetScrollInfo(int nMin, int nMax, int nPos, int nPage);
  void CheckWidths();
  // Publishes the symbol at the current row (keys).
  void PublishCurrent(BOOL bEnter);
  void SortByField(int nFieldId, int nState);
  // The grid's visible rows for the client height (less the tab strip when shown).
  int VisibleRows() const;
  int AvailableWidth() const;
  void UpdateMemberRow(UINT nType, const char* pRecord);
  void MarkPageModified(int nLevel);
  void ResetWidthTracker();

  CSectorIdxInfoGrid m_grid;
  CIdxInfoTabCtrl m_tabs;
  CFlatScrollbar m_scrollBar;
  CStockkeyPoolMgr m_pool;
  std::unique_ptr<CQuoteFieldTable> m_fieldTable;
  std::unique_ptr<CColumnTextTracker> m_widthTracker;
  CStockList* m_baseStockList = nullptr;  // a reference held
  CStockTable m_baseStockIndex;
  std::vector<std::string> m_members;
  std::map<std::string, int> m_memberIndex;
  std::vector<int> m_widths;
  std::vector<int> m_columnIds;
  int m_columnCount = 0;
  std::map<std::string, std::string> m_memberCache;
  int m_quoteList = 0;
  int m_topRow = 0;
  int m_curRow = 0;
  int m_tabType = 0;
  int m_tickCount = 2;
  int m_sortFieldId = -1;
  std::string m_lastActive;
  BOOL m_built = FALSE;
  BOOL m_refitPending = TRUE;
  BOOL m_tabsShown = FALSE;
  BOOL m_showHeader = -1;  // none applied yet
  BOOL m_showUpDown = TRUE;
  BOOL m_rebuildPending = FALSE;
};
