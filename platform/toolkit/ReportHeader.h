#pragma once
// The header of the report control: the column captions over the rows (with sort triangles),
// the group-by box above them and the footer below the rows. It lays the columns out (the static
// widths, or shares of the client width under automatic sizing) and handles the mouse on the
// header: a click on a sortable column sorts by it (again: the other direction; with Shift the
// column is added to the sort order), dragging a column moves it (a drop marker shows where),
// dragging a divider resizes the column on its left, a right click tells the parent.

#include "win/CmdTarget.h"
#include "win/Geometry.h"

class CDC;
class CXTPReportColumn;
class CXTPReportColumns;
class CXTPReportControl;

class CXTPReportHeader : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPReportHeader)

 public:
  CXTPReportHeader();
  CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
  ~CXTPReportHeader() override;
  CXTPReportHeader(const CXTPReportHeader&) = delete;
  CXTPReportHeader& operator=(const CXTPReportHeader&) = delete;

  CXTPReportControl* GetControl() const { return m_pControl; }
  CXTPReportColumns* GetColumns() const { return m_pColumns; }

  // ---- Drawing (client coordinates) ----
  // The columns from rcHeader.left - nLeftOffset on, and the dragged column's image.
  virtual void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset);
  // The group-by box: the group order's captions, or the paint manager's prompt.
  virtual void DrawGroupByControl(CDC* pDC, CRect rcGroupBy);
  // The columns' footer texts.
  virtual void DrawFooter(CDC* pDC, CRect rcFooter, int nLeftOffset);

  // ---- Layout ----
  // Gives the visible columns their widths for a client width of nTotalWidth.
  void AdjustColumnsWidth(int nTotalWidth);
  // The sum of the visible columns' widths.
  int GetWidth() const;
  // Left edge of the column's header cell relative to the first column (unscrolled).
  int GetColumnOffset(const CXTPReportColumn* pColumn) const;
  BOOL IsAutoColumnSizing() const { return m_bAutoColumnSizing; }
  void SetAutoColumnSizing(BOOL bAutoColumnSizing);

  // ---- What the user may do ----
  void AllowColumnSort(BOOL bAllow) { m_bAllowColumnSort = bAllow; }
  void AllowColumnReorder(BOOL bAllow) { m_bAllowColumnReorder = bAllow; }
  void AllowColumnResize(BOOL bAllow) { m_bAllowColumnResize = bAllow; }
  BOOL IsAllowColumnSort() const { return m_bAllowColumnSort; }

  // ---- Mouse (client coordinates; the control passes what happens on the header) ----
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  // ptClick in screen coordinates: tells the parent (XTP_NM_REPORT_HEADER_RCLICK) with the column
  // under the point.
  virtual void OnContextMenu(CPoint ptClick);
  // TRUE when it set the cursor (the resize cursor over a divider).
  virtual BOOL OnSetCursor(CPoint point);
  // The column whose header cell holds the point; null outside the header's columns.
  CXTPReportColumn* HitTest(CPoint ptPoint) const;
  // The column whose right divider lies within 3 pixels of the point; null when none.
  CXTPReportColumn* HitTestDivider(CPoint ptPoint) const;
  // Drops a drag or resize in progress (capture lost).
  void CancelMouseMode();

  // ---- Dragging ----
  BOOL IsDragging() const { return m_mode == kDragging; }
  CXTPReportColumn* GetDraggingColumn() const { return IsDragging() ? m_pPressedColumn : nullptr; }

 protected:
  enum Mode { kNone, kPressed, kDragging, kResizing };
  // The position a column dragged to x would take (0 .. visible count), and the x of that spot.
  int DropIndexAt(int x, int* pDropX) const;
  void EndDrag(CPoint point);
  void ClickColumn(CXTPReportColumn* pColumn, UINT nFlags);

  CXTPReportControl* m_pControl = nullptr;  // not owned: the control owns the header
  CXTPReportColumns* m_pColumns = nullptr;  // not owned
  BOOL m_bAutoColumnSizing = TRUE;
  BOOL m_bAllowColumnSort = TRUE;
  BOOL m_bAllowColumnReorder = TRUE;
  BOOL m_bAllowColumnResize = TRUE;
  Mode m_mode = kNone;
  CXTPReportColumn* m_pPressedColumn = nullptr;  // not owned
  CPoint m_ptPressed;
  int m_nResizeStartWidth = 0;
  int m_nDragX = 0;  // where the dragged column's image is (its left edge)
};
