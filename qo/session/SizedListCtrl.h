#pragma once
// The program's list control: a report list with a flat sorting header. A left click on a
// header item sorts the rows as texts by that column, ascending, and a second one on the same
// column the other way; a right click sorts that column again in the direction the header
// shows. The flat header's arrow shows the sorted column.

#include "toolkit/HeaderCtrl.h"
#include "toolkit/ListCtrl.h"

class CSizedListCtrl : public CXTListCtrl {
 public:
  // One left-aligned column per string id, titled with its text; then the extended style 0x505
  // (grid lines, check boxes, flat scroll bar, info tips) with bCheckBoxes, else 0x501; the
  // columns are sized to their texts.
  void SetColumns(const UINT* pStringIds, int nCount, BOOL bCheckBoxes);
  // The flat header (the toolkit's) in the place of the list's own, with the columns; with bFit
  // every column is sized to fit.
  void AttachHeader(BOOL bFit);
  // The flat header once attached; null before.
  CXTHeaderCtrl* GetFlatHeader() const;
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bAscending; }
  // Sorts the rows by the column's texts and shows the arrow.
  void SortByColumn(int nCol, BOOL bAscending);

  void OnHeaderClick(int nCol, BOOL bRight) override;
  // Every column as wide as its widest text (the header's too); for the rows a refill brought.
  void FitColumns();

 private:
  CXTHeaderCtrl m_flatHeader;

  int m_nSortColumn = -1;
  BOOL m_bAscending = TRUE;
};
