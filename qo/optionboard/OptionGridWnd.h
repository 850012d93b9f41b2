#pragma once
// One side of the option board's chain: a column grid whose rows are the contract rows of the
// board's current series and whose columns are the board's fields. It owns no data: every paint
// asks the board (its parent, COptionPaneWnd) for the rows, the contract pool and the side's
// calculation table. Zebra rows, grid lines, the hovered header cell and the sort mark; the call
// side's columns end at its right edge. A double click on a quote cell hands the contract and
// the field to the trade pane and then tells the page the contract's symbol.

#include <string>
#include <vector>

#include "qo/optionboard/OptionBoardColumns.h"
#include "qo/quote/ColumnGridWnd.h"

class CMainFrameHost;
class COptionPaneWnd;
class COrder;
class CStockKey;
struct OptionContract;

class COptionGridWnd : public CColumnGridWnd {
 public:
  COptionGridWnd();
  ~COptionGridWnd() override;

  // Replaces the columns: one per title with the fitted width (m_UseFitWidths) or the saved
  // one; nothing when the lists differ in length.
  void SetColumns(const std::vector<std::string>& titles, const std::vector<UINT>& fitWidths,
                  const std::vector<UINT>& savedWidths);
  // The base's width, kept for the board to save.
  void SetColumnWidth(int nColumn, int nWidth);
  void GetColumnWidths(std::vector<UINT>& out) const { out = m_StoredWidths; }
  void InvalidateRowRect(int nRow);
  // Draws a cell at once (own background), as a notice does.
  void RedrawCell(int nRow, int nColumn);
  void RedrawRow(int nRow);
  int GetFirstVisibleColumn(BOOL* pFully) const;
  int GetLastVisibleColumnShown(BOOL* pFully) const;
  void SetSortMark(bool b) { m_ShowSortMark = b; }
  bool IsSortMarkShown() const { return m_ShowSortMark; }
  void SetTransposed(bool b) { m_Transposed = b; }
  void SetUseFitWidths(int n) { m_UseFitWidths = n; }
  // How a changed cell is marked (the system option: 0 a frame, 1 the cell filled, 2 the number
  // filled).
  void SetUpdateBackColor(int n) { m_UpdateBackColor = n; }
  int GetUpdateBackColor() const { return m_UpdateBackColor; }
  // A screen point on a row: the row, the grid's id and the column under it.
  BOOL HitTestScreenPoint(CPoint point, int& nRow, UINT& nGrid, int* pColumn = nullptr) const;
  // The board's column-drag state (1 while a divider of either grid is dragged): hover, the
  // hand cursor and the hand-off of a quote cell wait for its end.
  void SetBusy(int n) { m_Busy = n; }
  int GetBusy() const { return m_Busy; }
  // Whether the cell's contract and field go to the trade pane (bTestOnly: only asks); 0 when
  // the cell is no quote of a contract.
  int HandOffCell(int nRow, int nColumn, BOOL bTestOnly);
  // The three orders of an arbitrage cell (1001: buy the call, sell the put and the future;
  // 1003 the reverse) of a series row; FALSE, nothing added, when a leg cannot be made.
  BOOL BuildArbitrageBasket(int nIndex, int nField, std::vector<COrder*>& out);
  virtual void ResetColumnScroll();
  int GetHoverColumn() const { return m_HoverColumn; }
  // The contract of a visible cell (of its row; of its column when transposed), null for a
  // placeholder or outside the rows.
  OptionContract* GetRowContract(int nRow, int nColumn = 0);

  int m_LeftJustified = 1;

  // ---- Drawing ----
  void RecalcLayout() override;
  void DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) override;
  void DrawBackground(CDC* pDC, const CRect& rect) override;
  int GetTextHeight() const override;
  void DrawRow(int nRow, const CRect& rect, CDC* pDC) override;
  void DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) override;
  virtual void DrawCellNow(CDC* pDC, int nRow, int nColumn, const CRect& rect);

 protected:
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMouseLeave() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;

 private:
  COptionPaneWnd* GetPane() const;
  BOOL IsRowDrawable(int nRow) const;
  int ContractIndexOf(int nRow, int nColumn) const;
  int FieldIndexOf(int nRow, int nColumn) const;
  void DrawArbitrageCell(int nRow, int nColumn, const CRect& rect, CDC* pDC);
  void DrawGridLinesV(int nColumn, const CRect& rect, CDC* pDC);
  optioncolumns::ColumnLayoutInputs LayoutInputs() const;
  int HandOffBasket(CMainFrameHost* pFrame, CStockKey* pKey, int nIndex, int nField,
                    BOOL bTestOnly);

  int m_UseFitWidths = 1;
  int m_HoverColumn = -1;
  std::vector<UINT> m_FitWidths;
  std::vector<UINT> m_StoredWidths;
  bool m_ShowSortMark = true;
  bool m_Transposed = false;
  int m_UpdateBackColor = 0;
  int m_Busy = 0;
};
