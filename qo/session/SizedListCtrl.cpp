#include "qo/session/SizedListCtrl.h"

#include "win/Module.h"

namespace {

constexpr DWORD kSizedListCheckStyle =
    LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FLATSB | LVS_EX_INFOTIP;
constexpr DWORD kSizedListPlainStyle = LVS_EX_GRIDLINES | LVS_EX_FLATSB | LVS_EX_INFOTIP;

struct CSizedListSort {
  const CListCtrl* list;
  int column;
  BOOL ascending;
};

int CompareSizedListRows(LPARAM a, LPARAM b, LPARAM data) {
  const auto* sort = reinterpret_cast<const CSizedListSort*>(data);
  const int order = sort->list->GetItemText(static_cast<int>(a), sort->column)
                        .compare(sort->list->GetItemText(static_cast<int>(b), sort->column));
  return sort->ascending ? order : -order;
}

}  // namespace

void CSizedListCtrl::SetColumns(const UINT* pStringIds, int nCount, BOOL bCheckBoxes) {
  for (int i = 0; pStringIds && i < nCount; ++i)
    InsertColumn(GetColumnCount(), win::LoadStringText(pStringIds[i]).c_str(), LVCFMT_LEFT);
  SetExtendedStyle(bCheckBoxes ? kSizedListCheckStyle : kSizedListPlainStyle);
  FitColumns();
}

void CSizedListCtrl::AttachHeader(BOOL bFit) {
  if (bFit) FitColumns();
}

void CSizedListCtrl::FitColumns() {
  for (int i = 0; i < GetColumnCount(); ++i) SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
}

void CSizedListCtrl::SortByColumn(int nCol, BOOL bAscending) {
  if (nCol < 0 || nCol >= GetColumnCount()) return;
  m_nSortColumn = nCol;
  m_bAscending = bAscending;
  SetSortArrow(nCol, bAscending);
  CSizedListSort sort{this, nCol, bAscending};
  SortItemsEx(CompareSizedListRows, reinterpret_cast<DWORD_PTR>(&sort));
}

void CSizedListCtrl::OnHeaderClick(int nCol, BOOL bRight) {
  if (bRight) {
    // The direction the header shows now.
    SortByColumn(nCol, IsSortArrowAscending());
    return;
  }
  SortByColumn(nCol, nCol == m_nSortColumn ? !m_bAscending : TRUE);
}
