/*
 * Keeps the list's columns, header and sorting in step. Header clicks are turned into a column and
 * direction and passed to SortByColumn, which records both, moves the arrow and sorts the rows.
 */
#include "qo/session/SizedListCtrl.h"

#include "win/Module.h"

namespace {

constexpr DWORD kSizedListCheckStyle =
    LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FLATSB | LVS_EX_INFOTIP;
constexpr DWORD kSizedListPlainStyle = LVS_EX_GRIDLINES | LVS_EX_FLATSB | LVS_EX_INFOTIP;

}  // namespace

void CSizedListCtrl::SetColumns(const UINT* pStringIds, int nCount, BOOL bCheckBoxes) {
  for (int i = 0; pStringIds && i < nCount; ++i)
    InsertColumn(GetColumnCount(), win::LoadStringText(pStringIds[i]).c_str(), LVCFMT_LEFT);
  // The style is set and the columns fitted even when no ids are given.
  SetExtendedStyle(bCheckBoxes ? kSizedListCheckStyle : kSizedListPlainStyle);
  FitColumns();
}

void CSizedListCtrl::AttachHeader(BOOL bFit) {
  // Needs an existing list window; a repeated call skips the attaching but can still refit.
  if (GetSafeHwnd() && !m_flatHeader.GetSafeHwnd()) SetHeaderCtrl(&m_flatHeader);
  if (bFit) FitColumns();
}

CXTHeaderCtrl* CSizedListCtrl::GetFlatHeader() const {
  return m_flatHeader.GetSafeHwnd() && GetHeaderCtrl() == &m_flatHeader
             ? const_cast<CXTHeaderCtrl*>(&m_flatHeader)
             : nullptr;
}

void CSizedListCtrl::FitColumns() {
  for (int i = 0; i < GetColumnCount(); ++i) SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
}

void CSizedListCtrl::SortByColumn(int nCol, BOOL bAscending) {
  // An invalid column leaves the remembered sort unchanged.
  if (nCol < 0 || nCol >= GetColumnCount()) return;
  m_nSortColumn = nCol;
  m_bAscending = bAscending;
  if (CXTHeaderCtrl* flat = GetFlatHeader())
    flat->SetSortImage(nCol, bAscending);
  else
    SetSortArrow(nCol, bAscending);
  CXTSortClass(this, nCol).Sort(bAscending, xtSortString);
}

void CSizedListCtrl::OnHeaderClick(int nCol, BOOL bRight) {
  if (bRight) {
    // The direction the header shows now.
    BOOL ascending = IsSortArrowAscending();
    if (CXTHeaderCtrl* flat = GetFlatHeader()) flat->GetSortedCol(&ascending);
    SortByColumn(nCol, ascending);
    return;
  }
  // Clicking column 2 twice sorts ascending, then descending; moving to column 3 starts ascending
  // again.
  SortByColumn(nCol, nCol == m_nSortColumn ? !m_bAscending : TRUE);
}
