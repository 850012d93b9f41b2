#pragma once
// One grid window of the quote list pane: it shows a consecutive stretch of the pane's display
// order, one symbol per row and the pane's title set as columns, and reads the settings, title,
// fonts, keys and cell texts back from its parent pane.
//
// It draws banded rows, grid lines, quote cells with their cue backgrounds, K-bar candles,
// caption rows, market tags, the room for symbol-alert marks and link underlines; it answers
// the mouse over link texts, shows header, row and tag tooltips and ends the change highlight
// of its cells on the frame manager's clock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/FrameMgrHost.h"
#include "qo/quotelist/QuoteRowRef.h"
#include "qo/quote/ColumnGridWnd.h"

class CFontRef;
class CQuoteFieldRow;
class CQuotePaneWnd;
class CStockKey;
class CStockList;
class CToolTipCtrl;
struct TOOLINFO;

// A symbol-alert mark the grid drew room for: the symbol and its square (empty while hidden).
struct CAlertMarkRect {
  std::string symbol;
  CRect rect;
};

class CQuoteListGridWnd : public CColumnGridWnd, public IClockListener {
  DECLARE_DYNAMIC(CQuoteListGridWnd)

 public:
  // The grid's only timer.
  static constexpr UINT kGridTimer = 1;

  CQuoteListGridWnd();
  ~CQuoteListGridWnd() override;

  using CColumnGridWnd::Create;
  // Also enables tooltips, registers the clock listener and makes the tooltip control.
  BOOL Create(CWnd* pParentWnd, RECT rect, UINT nID);

  // ---- What the pane sets ----
  // 1; the area below the header is repainted.
  int SetFirstRow(int nRow);
  int GetFirstRow() const { return m_nFirstRow; }
  void SetTotalRows(int n) {
    if (n >= 0) m_nTotalRows = n;
  }
  int GetTotalRows() const { return m_nTotalRows; }
  // Resets the alert marks.
  void SetStockList(CStockList* pList);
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

  // ---- Model, drawing, mouse, tooltips, market tags and alert marks (the grid's own) ----
  // Tool ids of the tooltips: below 100 a header column, from 100 a visible row, from
  // m_nRowLimit + 100 a market tag.
  static constexpr int kRowToolBase = 100;
  // The list row from which rows are captions.
  static constexpr int kCaptionRow = CQuoteRowRef::kSubTitleBase;

  // The row's list row is a symbol of the bound list.
  bool HasSymbolRows() const;
  BOOL MoveCursorDown();
  BOOL MoveCursorUp();
  // Repaints the first changed cell of the row (index into the display order); TRUE when one.
  BOOL RedrawChangedCell(int nRowIndex);
  // Re-reads the header texts of the title row; repaints the cells whose text changed.
  void RefreshHeaderTexts(int nTitleRow);
  int GetHoverColumn() const { return m_nHoverColumn; }
  int GetHoverRow() const { return m_nHoverRow; }
  int GetHotHeader() const { return m_nHotHeader; }
  // m_nMenuHeader into nColumn; whether the last context menu was opened over the header.
  BOOL GetMenuHeader(int& nColumn) const;
  CStockKey* FindRowKey(const std::string& symbol) const;
  CStockKey* FindSpotKey(const std::string& symbol) const;
  // The cue colour slot of a cell (20 without); TRUE when a cue applies.
  BOOL GetCellCueColor(int nVisibleRow, int nListRow, int nField, int& nColor) const;
  // The candle of a K-bar cell; bPrint draws the falling body black.
  void DrawKBarCell(int nListRow, const CRect& rect, CDC* pDC, BOOL bPrint);

  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL IsOverLinkText(CPoint point, int nColumn, int nVisibleRow) const;
  int SendPriceToTradePane(int nListRow, int nColumn, BOOL bCheckOnly, int nSetting);
  void RegisterClockListener(BOOL bAdd);
  void OnClockTick() override;
  // Clears the change mark and highlight of the cells of a row changed at or before t; the
  // column of every cell cleared is added to pColumns.
  static void ExpireRowMarks(CQuoteFieldRow* pRow, time_t t, std::vector<int>* pColumns);
  BOOL HasMarketTag(CStockKey* pKey);
  void DrawMarketTag(CDC* pDC, CRect& rect, int& nTextLeft, CStockKey* pKey, int nColumn);
  BOOL HitMarketTag(const std::string& symbol, int nColumn) const;
  BOOL DrawAlertMarks(int nListRow, CRect& square, CDC* pDC, int nFlag);
  void HideAllAlertMarks();
  void ResetAlertMarks();
  const std::vector<CAlertMarkRect>& GetAlertMarks() const { return m_alertMarks; }
  const std::map<std::string, std::map<int, CRect>>& GetTagRects() const { return m_tagRects; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
  // The text of a tool id as the tooltip request answers it; FALSE when no tip shows.
  BOOL GetToolTipText(UINT_PTR nId, CPoint cursor, std::string& text) const;

  // ---- The message column ----
  // Draws the message of the list row's symbol (the pane's message record) into the cell:
  // transparent, in the record's colour slot, one line, vertically centred, cut with an ellipsis.
  void DrawMessageCell(int nListRow, const CRect& rect, CDC* pDC, CFont* pFont);

 protected:
  void OnPaint() override;
  void OnDestroy() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnToolTipNeedText(UINT nCode, NMHDR* pHdr, LRESULT* pResult);

  // The title field of a column; -1 past the title's columns.
  int ColumnField(int nColumn) const;
  // The row mark's width in a font (16 without one).
  int RowMarkWidth(CDC* pDC, CFontRef* pFont) const;
  // The cell's value through the shared quote-cell texts; the text drawn goes to text.
  void DrawQuoteCellValue(CDC* pDC, int nField, int nListRow, CStockKey* pKey, const CRect& cell,
                          const CRect& textRect, CFontRef* pFont, std::string& text);
  void DrawLinkUnderline(CDC* pDC, int nField, int nListRow, int nColumn, const CRect& r1,
                         int nTextLeft, CFontRef* pFont, const std::string& text);
  void DrawGridLinesH(int nVisibleRow, const CRect& rect, CDC* pDC);
  // The cursor row off caption rows, in the direction of the move.
  void MoveOffCaptionRows(BOOL bDown);
  int NearestSymbolRow(int nFrom, BOOL bDown) const;
  // The hovered cell is forgotten and repainted.
  void ClearHover();
  void InvalidateHoverCell(BOOL bErase);
  BOOL IsListRowValid(int nListRow) const;

  CQuotePaneWnd* GetPane() const;
  // Draws the rows, cells and header that meet the area (client coordinates).
  void PaintArea(CDC* pDC, const CRect& area);
  // The row of the grid's visible row is one to paint.
  bool IsPaintableRow(int nVisibleRow) const;
  void FillRowBackground(int nVisibleRow, const CRect& rect, CDC* pDC);
  // The background of the client, but for the banded rows PaintArea fills itself.
  void FillBackgroundAroundRows(CDC* pDC, const CRect& client, const CRect& area);
  // The row's keys, background and grid lines before its cells.
  void BeginRow(int nRow, const CRect& rect, CDC* pDC);
  // The pane's mark of the cursor row.
  std::string RowMark() const;

  int m_nTotalRows = 0;  // grid model members in declaration order
  int m_nFirstRow = -1;
  CStockList* m_pStockList = nullptr;  // not owned
  std::vector<CQuoteRowRef> m_rows;
  int m_nRowLimit = 0;
  CStockKey* m_pCurKey = nullptr;      // not owned
  CStockKey* m_pCurSpotKey = nullptr;  // not owned
  std::unique_ptr<char[]> m_pTipTextA;
  std::unique_ptr<char16_t[]> m_pTipTextW;
  int m_nCursorRow = -1;
  int m_nPrevCursorRow = -1;
  int m_nShowCursor = 0;
  int m_nTitleRow = 0;
  int m_nSortState = 0;
  int m_nHoverRow = -1;
  int m_nHoverColumn = -1;
  int m_nHotHeader = -1;
  int m_nMenuHeader = -1;
  BYTE m_bMenuOnHeader = 0;
  bool m_bShowCaptionRows = false;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  std::vector<CAlertMarkRect> m_alertMarks;
  std::map<std::string, std::map<int, CRect>> m_tagRects;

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

  // What every cell of one paint shares, taken once when the paint starts: nothing a paint
  // draws changes the pane, the grid line type, the frame's display mode or the row mark.
  struct PaintState {
    CQuotePaneWnd* pane = nullptr;
    int lineType = 0;
    BOOL modeTwo = FALSE;
    std::string rowMark;
    // The row mark's width in the font it was last measured in.
    const CFontRef* markFont = nullptr;
    int markWidth = 0;
  };
  // Set during PaintArea only.
  PaintState* m_pPaint = nullptr;
  int LineType() const;
};
