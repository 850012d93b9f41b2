#pragma once
// One grid window of the quote list pane: it shows a consecutive stretch of the pane's display
// order, one symbol per row and the pane's title set as columns, and reads the settings, title,
// fonts, keys and cell texts back from its parent pane.
//
// Built so far: rows, columns, the cursor row, row and header painting and the repaint of single
// cells. Cue backgrounds, K-bar candles, market tags, alert marks, link underlines, tooltips
// and the frame clock are not available yet.

#include <string>
#include <vector>

#include "qo/quotelist/QuoteRowRef.h"
#include "qo/quote/ColumnGridWnd.h"

class CQuotePaneWnd;
class CStockKey;
class CStockList;

class CQuoteListGridWnd : public CColumnGridWnd {
  DECLARE_DYNAMIC(CQuoteListGridWnd)

 public:
  // The grid's only timer.
  static constexpr UINT kGridTimer = 1;

  CQuoteListGridWnd();
  ~CQuoteListGridWnd() override;

  using CColumnGridWnd::Create;

  // ---- What the pane sets ----
  // 1; the area below the header is repainted.
  int SetFirstRow(int nRow);
  int GetFirstRow() const { return m_nFirstRow; }
  void SetTotalRows(int n) {
    if (n >= 0) m_nTotalRows = n;
  }
  int GetTotalRows() const { return m_nTotalRows; }
  void SetStockList(CStockList* pList) { m_pStockList = pList; }
  CStockList* GetStockList() const { return m_pStockList; }
  void SetRows(const std::vector<CQuoteRowRef>& rows, int nLimit);
  void ClearRows();
  const std::vector<CQuoteRowRef>& GetRows() const { return m_rows; }
  // -1 when the row is not one of the usable copied rows.
  int GetListRow(int nIndex) const;
  // One column per title column (plus the message column when there are more widths).
  void SetupColumns(const std::vector<UINT>& widths);
  void SetTitleRow(int n) { m_nTitleRow = n; }
  void SetSortState(int n) { m_nSortState = n; }
  int GetSortState() const { return m_nSortState; }
  void SetShowCursor(int n) { m_nShowCursor = n; }
  int GetShowCursor() const { return m_nShowCursor; }
  int GetCursorRow() const { return m_nCursorRow; }
  void SetShowCaptionRows(bool b) { m_bShowCaptionRows = b; }
  // 2 when n is 2, else 1.
  void SetFixedColumns(int n);
  BOOL SetCursorRow(int nVisibleRow);
  // Marks one cell changed and invalidates its rectangle: the next paint draws it, so notices
  // that hit one cell between two frames draw it once.
  void RedrawCell(int nVisibleRow, int nColumn);
  // The same for the first nColumns cells of a visible row, with one invalidation.
  void RedrawRowCells(int nVisibleRow, int nColumns);
  bool HasPendingCells() const { return m_nPendingCells > 0; }
  void StartGridTimer(UINT nID) { SetTimer(nID, 100, nullptr); }
  void StopGridTimer(UINT nID) { KillTimer(nID); }

  // ---- Drawing ----
  void RecalcLayout() override;
  void DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) override;
  void DrawBackground(CDC* pDC, const CRect& rect) override;
  int GetTextHeight() const override;
  void DrawRow(int nRow, const CRect& rect, CDC* pDC) override;
  void DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) override;

  // The fields drawn with the text font.
  static bool IsTextField(int nField);

  // ---- The message column ----
  // Draws the message of the list row's symbol (the pane's message record) into the cell:
  // transparent, in the record's colour slot, one line, vertically centred, cut with an ellipsis.
  void DrawMessageCell(int nListRow, const CRect& rect, CDC* pDC, CFont* pFont);

 protected:
  void OnPaint() override;

  CQuotePaneWnd* GetPane() const;
  // Draws the rows, cells and header that meet the area (client coordinates).
  void PaintArea(CDC* pDC, const CRect& area);
  // The row of the grid's visible row is one to paint.
  bool IsPaintableRow(int nVisibleRow) const;
  void FillRowBackground(int nVisibleRow, const CRect& rect, CDC* pDC);

  int m_nTotalRows = 0;
  int m_nFirstRow = -1;
  CStockList* m_pStockList = nullptr;  // not owned
  std::vector<CQuoteRowRef> m_rows;
  int m_nRowLimit = 0;
  CStockKey* m_pCurKey = nullptr;  // not owned
  int m_nCursorRow = -1;
  int m_nPrevCursorRow = -1;
  int m_nShowCursor = 0;
  int m_nTitleRow = 0;
  int m_nSortState = 0;
  int m_nHotHeader = -1;
  bool m_bShowCaptionRows = false;

  // The changed cells waiting for the next paint, by visible row and column: kCellChanged, or
  // kCellChangedInUpdate when the pane was in its cell update, which the cell's drawing
  // depends on.
  static constexpr unsigned char kCellChanged = 1;
  static constexpr unsigned char kCellChangedInUpdate = 2;
  unsigned char PendingMark(int nVisibleRow, int nColumn) const;
  void MarkPendingCell(int nVisibleRow, int nColumn, int nVisibleRows);
  void ClearPendingCells();
  std::vector<unsigned char> m_pendingCells;
  int m_nPendingColumns = 0;
  int m_nPendingCells = 0;
  // Set while a paint draws a cell that changed during a cell update.
  bool m_bDrawingUpdatedCell = false;
};
