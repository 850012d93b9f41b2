#pragma once
// The list grid of the tick pane's symbol lists (derivatives, comparison symbols, related
// warrants): one row per symbol of its owner's list, one column per quote field. The grid owns
// no market data: it reads the keys from the owner's key pool and the cells from the owner's
// quote field table. It keeps the cursor row, sorts by a header column and hands a clicked
// row's symbol to the page. It never scrolls itself: it asks its owner (WM_VSCROLL), which sets
// the top row.
//
// To the owner (WM_NOTIFY, wParam the code): the column grid's 8063 (header clicked) and 8065
// (rows pressed, b the visible row or -1), and 7580 after a sort moved the selected row out of
// view (a carries the new list position), followed by WM_VSCROLL SB_THUMBPOSITION.

#include <array>
#include <string>
#include <vector>

#include "qo/base/FrameMgrHost.h"
#include "qo/quote/ColumnGridWnd.h"

class CFontRef;
class CQuoteFieldTable;
class CStockKey;
class CStockkeyPoolMgr;
class CTickModeData;
class ITickPaneHost;

class CTickListGrid : public CColumnGridWnd, public IClockListener {
 public:
  static constexpr UINT kNotifySelectionMoved = 7580;
  // Only the first columns have sort keys.
  static constexpr int kSortColumns = 12;
  // Column title sets: the strings from 40401, 40421 or 40382 on.
  static constexpr int kTitlesDerived = 1;
  static constexpr int kTitlesCompare = 2;
  static constexpr int kTitlesWarrant = 3;

  // One per item: its index and, per column, the field, the value and the text it sorts by.
  struct ListGridSortRecord {
    int nItem = 0;
    std::array<int, kSortColumns> fields{};
    std::array<double, kSortColumns> values{};
    std::array<std::string, kSortColumns> texts;
  };

  // A symbol's alert mark as registered with the symbol-alert manager (client pixels; empty:
  // hidden).
  struct SymbolAlertMark {
    std::string strSymbol;
    CRect rect;
  };

  CTickListGrid();
  ~CTickListGrid() override;

  // 0, or -1 when the window could not be made.
  int Create(CWnd* pParent, const RECT& rect, UINT nID, int nColumns);

  // ---- What the owner hands over ----
  BOOL SetRowCount(int n);
  int GetRowCount() const { return m_nRowCount; }
  void SetDataSource(CStockkeyPoolMgr* pPool) { m_pStockKeyPool = pPool; }
  void SetSymbolIDs(const std::vector<std::string>& ids) { m_arrSymbolIds = ids; }
  const std::vector<std::string>& GetSymbolIDs() const { return m_arrSymbolIds; }
  // Drops the sort records; with bRebuild sorts again by the current state.
  void SetFieldTable(CQuoteFieldTable* pTable, int nGridId, BOOL bRebuild);
  CQuoteFieldTable* GetFieldTable() const { return m_pFieldTable; }
  void SetColumnField(int nColumn, int nField);
  int GetColumnField(int nColumn) const;
  // The column's width word as it is (no minimum, no layout).
  void SetRawColumnWidth(int nColumn, int nWidth);
  // One column per width, titled from the set.
  BOOL LoadColumnTitles(const std::vector<UINT>& widths, int nSet);
  // The width a cell of the field needs for the text.
  int CalcColumnWidth(int nField, const std::string& text);
  // How changed cells are highlighted (the system option the owner hands over).
  int GetUpdateBackground() const { return m_nOwnerValue; }
  // The frame manager's clock ends the highlights of changed cells (every fifth beat).
  void EnableClockUpdates(BOOL bEnable);
  BOOL IsClockListening() const { return m_bClockUpdates; }
  void OnClockTick() override;
  // Clears the highlights whose time has passed in the visible rows.
  void ExpireHighlights();
  // Clears every highlight of the visible rows (the rows show other symbols now).
  void ClearVisibleHighlights();

  // ---- Rows ----
  int GetTopRow() const { return m_nTopRow; }
  BOOL SetTopRow(int nTop);
  int GetCursorRow() const { return m_nCursorRow; }
  BOOL SetCurSel(int nRow);
  // FALSE when the cursor would leave the visible rows (the owner scrolls).
  BOOL MoveCursorUp();
  BOOL MoveCursorDown();
  // The item of the sort record at a list position; 0 without records.
  int GetItemAtRow(int nPosition) const;
  BOOL HasSortRecords() const { return !m_sortRecords.empty(); }
  int GetSelectedPos() const { return m_nSelectedPos; }
  int GetSelectedItem() const { return m_nSelectedItem; }
  // Repaints the item's row when it is in view; FALSE when it is not.
  BOOL RedrawRow(int nItem);

  // ---- Sorting ----
  void SortByHeaderClick();
  void Resort();
  void BuildSortRecords();
  void ResetSortStates();
  void SaveSort(int nGridId);
  void LoadSort(int* pColumn, int* pState, int nGridId);
  void SetSort(int nColumn, int nState);
  int GetSortColumn() const { return m_nSortColumn; }
  int GetSortState() const { return m_nSortState; }
  const std::vector<ListGridSortRecord>& GetSortRecords() const { return m_sortRecords; }
  // The records of the item in the table row take its new values (after a data notice).
  void UpdateSortRecord(int nTableRow);
  // The first column showing the field; -1.
  int FindColumnByField(int nField) const;
  // The cell's symbol and field to the main frame's price hand-over (bQuery: only whether it
  // would happen); its answer, 0 without a frame, columns, item or key.
  int SendCellPrice(int nItem, int nColumn, BOOL bQuery);
  // The shown header column under the point; -1.
  int HeaderHitTest(CPoint point) const;
  // The header column under the mouse, drawn in the hot colour; -1 none.
  int GetHotHeader() const { return m_nHotHeader; }
  void SetHotHeader(int nColumn);
  // Whether a precedes b by the column and state (0: item order).
  // The sort value of a column of a record: an emerging stock's volumes (51, 52) with their
  // fractions over the display unit, the price and the stock value (48, 158) as their texts
  // read, 121 not below 0; the table's value otherwise.
  static double SortValueOf(const CStockKey* pKey, int nField, double tableValue,
                            const std::string& text);
  static bool CompareSortRecords(const ListGridSortRecord& a, const ListGridSortRecord& b,
                                 int nColumn, bool bNumeric, int nState);

  // ---- Hover and tips ----
  // The list position of the row whose symbol name is under the mouse; -1 for none.
  int GetHoverRow() const { return m_nHoverRow; }
  BOOL IsPointOnSymbolName(int x, int y, const CRect& cell, int nRow);
  // The tip of a visible row: nine lines of label and value; empty when the row has no quote.
  std::string BuildTipText(int nVisibleRow);
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

  // ---- Symbol-alert marks ----
  // Whether the grid shows the symbol-alert manager's marks after the symbol names.
  virtual bool UsesSymbolAlerts() const { return true; }
  // Draws the symbol's mark in a square of the area's height at its right end; an area too
  // narrow for the square hides a registered mark. TRUE when the manager drew a mark.
  BOOL DrawSymbolAlertMark(const std::string& id, const CRect& markArea, CDC* pDC);
  // Every registered mark hidden (the rows move).
  void HideSymbolAlertMarks();
  // The manager forgets the grid's marks.
  void ClearSymbolAlerts();
  const std::vector<SymbolAlertMark>& GetAlertMarks() const { return m_vecAlertMarks; }
  // Whether the point lies in the mark of a symbol that has alerts.
  BOOL IsPointOnAlertMark(const std::string& id, CPoint point) const;

  // ---- Layout and drawing ----
  void RecalcLayout() override;
  void DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) override;
  void DrawBackground(CDC* pDC, const CRect& rect) override;
  int GetTextHeight() const override;
  void DrawRow(int nRow, const CRect& rect, CDC* pDC) override;
  void DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) override;
  void DrawHeaderBack(const CRect& header, CDC* pDC, const CRect& clip) override;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnDestroy() override;

 private:
  // The page type of a page of its own (the Hong Kong page), which takes the clicked symbols.
  static constexpr int kOwnPageType = 6;

  CTickModeData* GetOwnerModeData() const;
  // The tick pane above the owner; null outside one.
  ITickPaneHost* OwnerPane() const;
  BOOL IsOwnPageType() const;
  // The item of the row under the point (its visible row and column); -1 off the rows.
  int HitItem(CPoint point, int* pRow, int* pColumn) const;
  CFontRef* OwnerFont(int nIndex) const;
  // The record's columns from the table row, by the sort rules and at the key's unit.
  void FillSortColumns(ListGridSortRecord& r, int nTableRow, const CStockKey* pKey,
                       int nColumns) const;
  void ToggleSortState();
  void SortRecords();
  void KeepSelectionVisible();
  // Tells the owner the top row that shows the selected position as the first or last row.
  void ScrollToSelection();
  int ItemAtPosition(int nPosition) const;
  void RegisterClock(BOOL bAdd);
  void SetHoverRow(int nRow);

  int m_nRowCount = 0;
  int m_nTopRow = 0;
  int m_nCursorRow = 0;
  int m_nSelectedItem = 0;
  int m_nSelectedPos = 0;
  int m_nColumnsAsked = 0;
  std::vector<int> m_arrFieldIds;
  std::vector<std::string> m_arrSymbolIds;
  CQuoteFieldTable* m_pFieldTable = nullptr;  // the owner's
  std::vector<ListGridSortRecord> m_sortRecords;
  int m_nSortColumn = -1;
  int m_nGridId = 0;
  int m_nSortState = 0;
  int m_nLastToggled = -1;
  std::array<int, kSortColumns> m_arrColumnSortStates{};
  CStockkeyPoolMgr* m_pStockKeyPool = nullptr;  // the owner's
  BOOL m_bClockUpdates = FALSE;
  BOOL m_bClockRegistered = FALSE;
  int m_nClockBeats = 0;
  int m_nHoverRow = -1;
  int m_nLastHoverRow = -1;
  int m_nHoverColumn = -1;
  int m_nHotHeader = -1;
  BOOL m_bShowCursorMark = TRUE;
  mutable std::string m_strTip;
  std::vector<SymbolAlertMark> m_vecAlertMarks;
};
