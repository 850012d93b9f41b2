#pragma once
// The row grid of the sector pane's index information windows (CSectorIdxInfo and its member
// window): one row per member symbol of its owner, the owner's columns, sorted by a header
// click. The owner holds every piece of data (symbols, keys, formatted cells); the grid draws,
// sorts, computes its two computed columns (159, the engine's weight; -1034, the weight less the
// ten-day average of field 177), highlights their changed cells for about a second on the frame
// manager's clock, and hands a clicked member's name to its owner and the page.
//
// To the owner: WM_NOTIFY 8063 (header clicked), 8065 (rows pressed, b the visible line or -1)
// and 7580 after a sort moved the selected row out of view, then WM_VSCROLL SB_THUMBPOSITION;
// the wheel as WM_VSCROLL SB_PAGEUP / SB_PAGEDOWN.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "qo/base/FrameMgrHost.h"
#include "qo/quote/ColumnGridWnd.h"

class CFontRef;
class CPaneWnd;
class CQuoteFieldTable;
class CSectorIdxInfo;
class CSectorModeData;
class CStockKey;
class CStockkeyPoolMgr;
class ISectorIdxInfoHost;

class CSectorIdxInfoGrid : public CColumnGridWnd, public IClockListener {
 public:
  static constexpr UINT kGridId = 8889;
  static constexpr UINT kNotifySelectionMoved = 7580;
  static constexpr int kSortColumns = 12;
  static constexpr UINT kCmdAddToList = 6120;
  static constexpr UINT kAddToListText = 40031;
  static constexpr INT_PTR kFirstRowTool = 100;

  // One per row of the field table: its position in the owner's member list and, per column,
  // the field, the value and the text it sorts by.
  struct SortRow {
    int nRow = 0;
    std::array<int, kSortColumns> fields{};
    std::array<double, kSortColumns> values{};
    std::array<std::string, kSortColumns> texts;
  };

  CSectorIdxInfoGrid();
  ~CSectorIdxInfoGrid() override;

  // 0, or -1 when the window could not be made.
  int Create(CWnd* pOwner, UINT nID, int nColumns);

  // ---- What the owner hands over ----
  CWnd* m_pane = nullptr;    // the owner's parent: the sector pane
  BOOL m_showUpDown = TRUE;  // "ShowUpDownSymbol"
  void SetSymbols(const std::vector<std::string>& ids) { m_symbols = ids; }
  const std::vector<std::string>& GetSymbols() const { return m_symbols; }
  void SetDataSource(CStockkeyPoolMgr* pPool) { m_pPool = pPool; }
  // Drops the sort rows; with bResort sorts again by the current column and state.
  void SetFieldTable(CQuoteFieldTable* pTable, int nGridId, BOOL bResort);
  CQuoteFieldTable* GetFieldTable() const { return m_pFieldTable; }
  BOOL SetRowCount(int n);
  int GetRowCount() const { return m_nRowCount; }
  void SetColumnField(int nColumn, int nField);
  int GetColumnField(int nColumn) const;
  int FindColumnByField(int nField) const;
  // The width as it is, 0 included (a dropped column); no layout.
  void SetRawColumnWidth(int nColumn, int nWidth);
  int GetRawColumnWidth(int nColumn) const;
  // How a changed cell is highlighted ("ShowDataUpdateBkClr": 0 frame, 1 filled, 2 frame
  // without its bottom line).
  void SetUpdateStyle(int nStyle) { m_nUpdateStyle = nStyle; }
  int GetUpdateStyle() const { return m_nUpdateStyle; }

  // ---- Rows ----
  int GetTopRow() const { return m_nTopRow; }
  // Tells the owner its screen start, takes the row and repaints the rows area.
  void ScrollToRow(int nTop);
  // The selected visible line.
  int GetCurSel() const { return m_nCurLine; }
  BOOL SetCurSel(int nLine);
  // The selected row's list position.
  int GetCurRow() const { return m_nSelectedPos; }
  void SetCurRow(int nPosition) { m_nSelectedPos = nPosition; }
  int GetSelectedItem() const { return m_nSelectedItem; }
  // FALSE when the selection would leave the visible lines (the owner scrolls).
  BOOL KeyUp();
  BOOL KeyDown();
  // The member row shown at a list position (its own position without sort rows); -1 outside.
  int GetItemAtRow(int nPosition) const;
  // Repaints the member's line when it is in view.
  BOOL RedrawRow(int nItem);
  int GetHoverRow() const { return m_nHoverRow; }

  // ---- Columns ----
  // One pressable column per id with the first four titles of tab type 0 (at most four).
  void SetupColumns(const std::vector<int>& ids);
  // One pressable column per id with its title; 0 when the counts differ.
  int SetupColumns(const std::vector<int>& ids, const std::vector<std::string>& titles);
  // The width a cell of the field needs for the text (font 1 of the settings).
  int MeasureCell(int nFieldId, const std::string& text);

  // ---- Sorting ----
  void SortByClickedColumn();
  void Resort();
  void BuildSortRows();
  void ResetSort();
  void SetSortState(int nColumn, int nState);
  int GetSortColumn() const { return m_nSortColumn; }
  int GetSortState() const { return m_nSortState; }
  // The field of the sort column; 0 outside the columns.
  int GetSortFieldId() const;
  const std::vector<SortRow>& GetSortRows() const { return m_sortRows; }
  const std::array<int, kSortColumns>& GetSortStates() const { return m_sortStates; }
  int GetLastSortColumn() const { return m_lastSortColumn; }

  // ---- Computed cells ----
  void ResetComputedCache(BOOL bFill);
  BOOL UpdateComputedText(CStockKey* pKey, int nFieldId);
  void UpdateComputedCells();
  // The text of a computed column for the key and its value (159: the whole part of the weight;
  // -1034: the text's length); "--" and the no-value marker otherwise.
  static int ComputedCellText(CStockKey* pKey, int nFieldId, std::string& text);
  void CachedComputedText(int nFieldId, CStockKey* pKey, std::string& text) const;

  // ---- Clock ----
  void EnableClock(BOOL bEnable);
  BOOL IsClockRegistered() const { return m_bClockRegistered; }
  void OnClockTick() override;

  // ---- Drawing and the grid's operations ----
  CSectorModeData* GetModeData() const;
  void RecalcLayout() override;
  void DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) override;
  void DrawHeaderBack(const CRect& header, CDC* pDC, const CRect& clip) override;
  void DrawBackground(CDC* pDC, const CRect& rect) override;
  int GetTextHeight() const override;
  void DrawRow(int nLine, const CRect& rect, CDC* pDC) override;
  void DrawCell(int nLine, int nColumn, const CRect& rect, CDC* pDC) override;
  // Whether the point lies on the name text of the line's member.
  BOOL HitName(int x, int y, const CRect& cell, int nLine);
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

 protected:
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnDestroy() override;

 private:
  CSectorIdxInfo* Owner() const;
  // The pane as the sector pane's host; null outside one.
  ISectorIdxInfoHost* Host() const;
  CPaneWnd* Pane() const;
  CFontRef* Font(int nIndex) const;
  CStockKey* KeyOfItem(int nItem) const;
  // The member row under the point (its visible line and column); -1 off the rows.
  int HitItem(CPoint point, int* pLine, int* pColumn, RECT* pCell) const;
  void SortRows();
  void NotifySort();
  // After a sort: the selected member's new position; scrolls the owner when it left the view.
  void KeepSelectionVisible();
  void SetHoverRow(int nRow);
  void RegisterClock(BOOL bAdd);
  void PublishItem(int nItem, BOOL bToMainFrame);
  // The cell's symbol and field to the main frame's price hand-over (bQuery: only whether it
  // would happen); 0 without a frame, key or column.
  int SendCellPrice(int nItem, int nColumn, BOOL bQuery);

  std::vector<std::string> m_symbols;
  CStockkeyPoolMgr* m_pPool = nullptr;        // the owner's
  CQuoteFieldTable* m_pFieldTable = nullptr;  // the owner's
  std::vector<int> m_fieldIds;
  std::vector<SortRow> m_sortRows;
  int m_nRowCount = 0;
  int m_nTopRow = 0;
  int m_nCurLine = 0;
  int m_nSelectedItem = 0;
  int m_nSelectedPos = 0;
  int m_nHoverRow = -1;
  int m_nSortColumn = -1;
  int m_nSortState = 0;
  int m_nGridId = 0;
  int m_nUpdateStyle = 0;
  std::array<int, kSortColumns> m_sortStates{};
  int m_lastSortColumn = -1;
  std::map<std::string, std::string> m_weightTexts;
  std::map<std::string, std::string> m_diffTexts;
  BOOL m_bClockRegistered = FALSE;
  BOOL m_bTrackingLeave = FALSE;
};
