#pragma once
// A grid window of header columns and rows of equal height: it keeps up to 200 columns (fixed
// leading columns and a sideways-scrolled rest), lays them out across its width, lets the user
// drag a header border to resize a column, and paints the background, every visible row and the
// header through virtual drawing operations that the concrete grids fill in. Paints go through
// one memory DC shared by every grid.
//
// WM_NOTIFY to the parent: wParam carries the code, lParam a NMCOLUMNGRID.
//   8063 header cell clicked (a: control id, b: column)
//   8064 border drag begins (b = 1) or ends (b = 0) (a: control id)
//   8065 body pressed (a: window id, b: row; a = 0 and b = -1 when no cell is there)
//   8066 border drag ended (a: new width, at least 10; b: column)
//   8067 border double-clicked (a: control id, b: column)
// The grid never changes a width itself: the owner answers 8066 with SetColumnWidth.

#include <array>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Messages.h"
#include "win/Wnd.h"

class CColorScheme;
class CDC;

// Laid out as NMHDR so that the framework's notification routing reads it safely.
struct NMCOLUMNGRID {
  HWND hwndFrom;
  UINT_PTR a;
  int b;
};

class CColumnGridWnd : public CWnd {
  DECLARE_DYNAMIC(CColumnGridWnd)

 public:
  static constexpr int kMaxColumns = 200;
  static constexpr UINT kNotifyHeaderClick = 8063;
  static constexpr UINT kNotifyResizeState = 8064;
  static constexpr UINT kNotifyBodyPress = 8065;
  static constexpr UINT kNotifyResized = 8066;
  static constexpr UINT kNotifyBorderDblClk = 8067;
  static constexpr UINT kCmdScrollRight = 1452;
  static constexpr UINT kCmdScrollLeft = 1453;
  static constexpr int kMinColumnWidth = 10;

  struct Column {
    int width = 0;
    std::string title;
    BOOL shown = FALSE;
    BOOL fullyShown = FALSE;
    CRect rect;
    BOOL pressed = FALSE;
    BOOL included = FALSE;
  };

  CColumnGridWnd();
  ~CColumnGridWnd() override;

  using CWnd::Create;
  BOOL Create(CWnd* pParentWnd, RECT rect, UINT nID);

  // ---- Columns ----
  // The new column count; -1 at 200 columns.
  int AddColumn(const std::string& title, int width, BOOL bIncluded);
  int RemoveAllColumns();
  int GetColumnCount() const { return m_nColumnCount; }
  // Copies width, title, shown and rect. The column equal to the count (not in use yet) is
  // accepted.
  BOOL GetColumn(int nColumn, Column* pColumn) const;
  int SetColumnTitle(int nColumn, const std::string& title);
  // Widths below 10 are stored as 10 and always invalidate. No layout is made.
  BOOL SetColumnWidth(int nColumn, int nWidth, BOOL bRedraw);
  void GetColumnWidths(std::vector<UINT>* pWidths) const;
  void SetColumnIncluded(int nColumn, BOOL bIncluded);
  BOOL IsColumnIncluded(int nColumn) const;
  // Lays the columns out.
  void SetDirty();

  BOOL SetFixedColumnCount(int nCount);
  int GetFixedColumnCount() const { return m_nFixedColumns; }
  // Stores the first scrolled column, lays out and invalidates right of the fixed columns.
  int SetScrollColumn(int nColumn);
  int GetScrollColumn() const { return m_nScrollColumn; }
  void SetLastVisibleColumn(int nColumn) { m_nLastVisible = nColumn; }
  int GetLastVisibleColumn() const { return m_nLastVisible; }
  // 1 left to right, 2 anchored at the right edge, 3 left to right ending at the last column.
  void SetLayoutMode(int nMode) { m_nLayoutMode = nMode; }
  int GetLayoutMode() const { return m_nLayoutMode; }
  void SetHeaderShown(BOOL bShown) { m_bHeaderShown = bShown; }
  BOOL IsHeaderShown() const { return m_bHeaderShown; }
  void SetRowMargin(int nMargin) { m_nRowMargin = nMargin; }
  void SetResizeAllowed(BOOL bAllowed) { m_bResizeAllowed = bAllowed; }
  void SetResizing(BOOL bResizing) { m_bResizing = bResizing; }
  // Whether the grid's owner holds the mouse for a column drag of one of its grids.
  void SetCaptured(int bCaptured) { m_bOwnerCaptured = bCaptured != 0; }
  BOOL IsCaptured() const { return m_bOwnerCaptured || m_bCaptured; }
  BOOL IsResizing() const { return m_bResizing; }
  void SetDoubleBuffered(BOOL bDouble) { m_bDoubleBuffered = bDouble; }
  BOOL IsDoubleBuffered() const { return m_bDoubleBuffered; }
  void SetOwnerValue(int nValue) { m_nOwnerValue = nValue; }
  // The text height rows use instead of GetTextHeight; -1 for none.
  void SetRowHeightFixed(int nHeight) { m_nRowTextHeight = nHeight; }
  // The frame's colour table is taken at Create; an owner that keeps its own hands it over.
  void SetColorScheme(CColorScheme* pScheme) { m_pColorScheme = pScheme; }
  CColorScheme* GetColorScheme() const { return m_pColorScheme; }

  // ---- Scrolling and geometry ----
  // Holds the frame's display mode, the client rect, the header and row heights and the visible
  // row count for its lifetime, so that a handler asking for them per cell (a paint, the redraws
  // of a notice) walks up to the main frame once. Nothing inside such a handler resizes the grid
  // or changes the frame's mode; scopes nest, the outermost one takes the values.
  class CGeometryScope {
   public:
    explicit CGeometryScope(const CColumnGridWnd& grid);
    ~CGeometryScope();
    CGeometryScope(const CGeometryScope&) = delete;
    CGeometryScope& operator=(const CGeometryScope&) = delete;

   private:
    const CColumnGridWnd& m_grid;
  };

  // 1452 one column right, 1453 one left; 0 when no scroll is possible, 1 otherwise.
  int ScrollColumn(UINT nCommand);
  // Rows that fit below the header in a height (0: the client height).
  int GetVisibleRowCount(int nHeight = 0) const;
  BOOL GetRowRect(int nRow, RECT& rect) const;
  // FALSE and empty outside the visible rows or without the column's rect.
  BOOL GetCellRect(int nRow, int nColumn, RECT& rect) const;
  void InvalidateCell(int nRow, int nColumn);
  void InvalidateHeader(BOOL bErase);
  void InvalidateColumn(int nColumn);
  void InvalidateColumnToLastRow(int nColumn);
  void ResetHeaderPress();
  BOOL IsHeaderPressActive() const { return m_bHeaderPressActive; }

  // ---- Hit tests ----
  BOOL HitTest(int x, int y, int* pRow, int* pColumn, RECT* pRect) const;
  BOOL HitTestHeader(int x, int y, int* pColumn, RECT* pRect) const;
  BOOL IsPointInHeader(int x, int y) const;
  // Remembers the hit column as the column under a resize.
  BOOL HitTestBorder(int x, int y, int* pColumn);

  // ---- Layout and drawing, in slot order ----
  virtual void RecalcLayout();
  virtual void GetHeaderRect(RECT& rect) const;
  virtual BOOL GetColumnRect(int nColumn, RECT& rect) const;
  virtual void InvalidateRow(int nRow, BOOL bWhole);
  virtual void DrawHeaderCell(int /*nColumn*/, const CRect& /*rect*/, CDC* /*pDC*/) {}
  virtual void DrawResizeLine(int x);
  virtual void OnBeginResize(int nColumn);
  virtual void OnEndResize(int nColumn);
  virtual void DrawBackground(CDC* /*pDC*/, const CRect& /*rect*/) {}
  virtual int GetTextHeight() const { return 0; }
  virtual void DrawRow(int nRow, const CRect& rect, CDC* pDC);
  virtual void DrawCell(int /*nRow*/, int /*nColumn*/, const CRect& /*rect*/, CDC* /*pDC*/) {}
  virtual void DrawHeaderBack(const CRect& header, CDC* pDC, const CRect& clip);
  virtual int GetHeaderHeight() const;
  virtual int GetRowHeight() const;

  // Header and the visible rows that meet the clip box.
  void PaintGrid(CDC* pDC, const CRect& clip);
  // The whole client area, for printing and copies.
  void Paint(CDC* pDC);
  // A memory DC of at least that size from the buffer every grid shares.
  static CDC* GetSharedMemDC(int cx, int cy, BOOL bForce);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* /*pDC*/) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnCancelMode() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  void SendGridNotify(UINT nCode, UINT_PTR a, int b);
  // Whether a frame in display mode 2 owns the grid (the frame present is reported too).
  BOOL IsFrameDisplayMode2(BOOL* pHasFrame) const;
  // DrawHeaderCell for every shown column that meets the clip box, in column order.
  void DrawShownHeaderCells(CDC* pDC, const CRect& clip);
  Column& ColumnAt(int n) { return m_columns[static_cast<size_t>(n)]; }
  const Column& ColumnAt(int n) const { return m_columns[static_cast<size_t>(n)]; }

  std::array<Column, kMaxColumns> m_columns;
  int m_nColumnCount = 0;
  int m_nScrollColumn = 2;
  int m_nLastVisible = -1;
  int m_nFixedColumns = 2;
  int m_nResizeColumn = -1;
  int m_nRowMargin = 1;
  int m_nPressedColumn = -1;
  BOOL m_bCaptured = FALSE;
  bool m_bOwnerCaptured = false;
  BOOL m_bResizing = FALSE;
  int m_nResizeLineX = -1;
  BOOL m_bResizeLineDrawn = FALSE;
  BOOL m_bHeaderShown = TRUE;
  BOOL m_bHeaderPressActive = FALSE;
  BOOL m_bResizeAllowed = TRUE;
  BOOL m_bDoubleBuffered = TRUE;
  int m_nLastWidth = 0;
  int m_nLastHeight = 0;
  int m_nLayoutMode = 1;
  BOOL m_bLaidOut = FALSE;
  int m_nRowTextHeight = -1;
  CColorScheme* m_pColorScheme = nullptr;  // not owned
  int m_nOwnerValue = 0;

  // What a CGeometryScope holds; valid while m_nGeometryScopes > 0.
  struct GeometryCache {
    BOOL hasFrame = FALSE;
    BOOL mode2 = FALSE;
    CRect client;
    int headerHeight = 0;
    int rowHeight = 0;
    int visibleRows = 0;
  };
  mutable int m_nGeometryScopes = 0;
  mutable GeometryCache m_geometry;
  int ComputeVisibleRowCount(int nHeight, BOOL bHasFrame, BOOL bMode2) const;
};
