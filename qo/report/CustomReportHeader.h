#pragma once
// The header of the trading grids: no automatic column sizing, drawn at the rectangle the grid
// passes (already shifted by the scroll offset), a right click outside the columns reported to
// the owner, and the sort cycle that returns to no sort: the grid remembers the first sort
// column before the toolkit handles a button release and clears the order afterwards when that
// column turned back (mode 1: from descending to ascending, so clicks run none, ascending,
// descending, none; mode 0: from ascending to descending).

#include "toolkit/ReportHeader.h"
#include "win/Gdi.h"

class CXTPReportColumn;

class CCustomReportHeader : public CXTPReportHeader {
  DECLARE_DYNCREATE(CCustomReportHeader)

 public:
  CCustomReportHeader();
  CCustomReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns);
  CCustomReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns, int nLineHeight);
  ~CCustomReportHeader() override;

  // The toolkit's drawing with no horizontal offset of its own.
  void Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) override;
  void DrawGroupByControl(CDC* pDC, CRect rcGroupBy) override;
  // On a column the toolkit's handling; elsewhere the owner gets XTP_NM_REPORT_HEADER_RCLICK with
  // no row, item or column and the point in screen coordinates, and the grid is redrawn.
  void OnContextMenu(CPoint ptClick) override;

  // ---- Sort cycle ----
  void SetSortCycleMode(int nMode) { m_nSortCycleMode = nMode; }
  int GetSortCycleMode() const { return m_nSortCycleMode; }
  // Before the toolkit handles a button release: the first column of the sort order and its
  // direction.
  void RememberSortColumn();
  // After it: clears the sort order when the remembered column is still first and turned in the
  // cycle's sense; TRUE when it cleared it.
  BOOL ApplySortCycle();
  CXTPReportColumn* GetRememberedColumn() const { return m_pRememberedColumn; }
  bool GetRememberedAscending() const { return m_bRememberedAscending; }

  // ---- Line height ----
  int GetLineHeight() const { return m_nLineHeight; }
  // A space's height in the shared paint manager's caption font plus 8, at least 22.
  static int CalcLineHeight();
  // The same for a caption font.
  static int CalcLineHeight(const LOGFONT& lfCaption);

 private:
  CXTPReportColumn* m_pRememberedColumn = nullptr;  // not owned
  bool m_bRememberedAscending = true;
  int m_nLineHeight;
  int m_nSortCycleMode = 1;
};

// Clears the header's sort order (and its group order while the grid shows groups) and
// repopulates the grid.
void ClearReportSortOrder(CXTPReportHeader* pHeader);
// +1 when the first column of the header's sort order sorts ascending, -1 descending, 0 when the
// order is empty (or there is no header).
int GetReportSortDirection(CXTPReportHeader* pHeader);
