#pragma once
// A grid window of header columns and rows of equal height: it keeps up to 200 columns (fixed
// leading columns and a sideways-scrolled rest), lays them out across its width, and paints the
// background, every visible row and the header through virtual drawing operations that the
// concrete grids fill in.
//
// Column resizing with the mouse and the off-screen buffer are not available yet: the grid
// paints straight into its window.

#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Wnd.h"

class CColorScheme;
class CDC;

class CColumnGridWnd : public CWnd {
  DECLARE_DYNAMIC(CColumnGridWnd)

 public:
  static constexpr int kMaxColumns = 200;

  struct Column {
    int width = 0;
    std::string text;
    bool shown = false;
    bool fullyShown = false;
    CRect rect;
    bool pressed = false;
    bool enabled = true;
  };

  CColumnGridWnd();
  ~CColumnGridWnd() override;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- Columns ----
  // The column's index; -1 at 200 columns.
  int AddColumn(const std::string& text, int width, int flag);
  void RemoveAllColumns();
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  const Column* GetColumn(int n) const;
  void SetColumnText(int n, const std::string& text);
  // At least 10; only below 200 columns.
  void SetColumnWidth(int nColumn, int nWidth, bool bRepaint);
  void SetScrollColumn(int n);
  int GetScrollColumn() const { return m_nScrollColumn; }
  // Ignored when negative.
  void SetFixedColumnCount(int n);
  int GetFixedColumnCount() const { return m_nFixedColumns; }
  void SetAlign(int nAlign) { m_nAlign = nAlign; }
  int GetAlign() const { return m_nAlign; }
  void SetHeaderVisible(bool bShow);
  bool IsHeaderVisible() const { return m_bHeader; }
  void SetCaptured(int n) { m_bCaptured = n; }
  int IsCaptured() const { return m_bCaptured; }
  void SetUpdateBackColor(int n) { m_nUpdateBackColor = n; }
  int GetUpdateBackColor() const { return m_nUpdateBackColor; }
  void SetColorScheme(CColorScheme* pScheme) { m_pColorScheme = pScheme; }
  CColorScheme* GetColorScheme() const { return m_pColorScheme; }
  void SetRowHeightFixed(int n) { m_nRowHeight = n; }
  int GetCellStyle() const { return m_nCellStyle; }
  // Lays the columns out again and repaints.
  void SetDirty();

  // ---- Geometry ----
  // Rows that fit below the header in a height (0: the client height).
  int GetVisibleRowCount(int nHeight = 0) const;
  virtual int GetHeaderHeight() const;
  virtual int GetRowHeight() const;
  BOOL GetRowRect(int nRow, RECT& rect) const;
  // False and empty outside the visible rows or the shown columns.
  BOOL GetCellRect(int nRow, int nColumn, RECT& rect) const;
  // One column right (1452) or left (1453); false at the end.
  bool ScrollColumn(int nCode);

  // ---- Layout and drawing, in slot order ----
  virtual void RecalcLayout();
  virtual void GetHeaderRect(RECT& rect) const;
  virtual void GetColumnRect(int nColumn, RECT& rect) const;
  virtual void InvalidateRow(int nRow, BOOL bWhole);
  virtual void DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) {}
  virtual void DrawBackground(CDC* pDC, const CRect& rect) {}
  virtual int GetTextHeight() const { return 0; }
  virtual void DrawRow(int nRow, const CRect& rect, CDC* pDC);
  virtual void DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {}
  virtual void DrawHeader(CDC* pDC);

  // Rows and header into the DC.
  void Paint(CDC* pDC);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override { return TRUE; }
  void OnSize(UINT nType, int cx, int cy) override;

  std::vector<Column> m_columns;
  int m_nFixedColumns = 0;
  int m_nScrollColumn = 0;
  int m_nLastShown = -1;
  int m_nAlign = 1;
  bool m_bHeader = true;
  int m_nRowHeight = 0;
  int m_nMargin = 1;
  CColorScheme* m_pColorScheme = nullptr;  // not owned
  int m_nCellStyle = 0;
  int m_bCaptured = 0;
  int m_nUpdateBackColor = 0;
};
