// Columns of the report control, their collection and the sort and group orders.

#include "toolkit/ReportColumn.h"

#include <algorithm>

#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CXTPReportColumn, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportColumns, CCmdTarget)

// ---- Column ----

CXTPReportColumn::CXTPReportColumn() = default;

CXTPReportColumn::CXTPReportColumn(int nItemIndex, const std::string& strCaption, int nWidth,
                                   BOOL bAutoSize, int nIconID, BOOL bSortable, BOOL bVisible)
    : m_nItemIndex(nItemIndex),
      m_strCaption(strCaption),
      m_nIconID(nIconID),
      m_nColumnStaticWidth(nWidth),
      m_nColumnAutoWidth(nWidth),
      m_nColumnWidth(nWidth),
      m_bAutoSize(bAutoSize),
      m_bVisible(bVisible),
      m_bSortable(bSortable) {}

// Defined here, where ReportRecordItem.h is included, because the header only forward-declares the
// edit options that the unique_ptr member deletes.
CXTPReportColumn::~CXTPReportColumn() = default;

// Searched on each call rather than stored, so it stays right after columns are moved or removed.
int CXTPReportColumn::GetIndex() const { return m_pColumns ? m_pColumns->IndexOf(this) : -1; }

CXTPReportControl* CXTPReportColumn::GetControl() const {
  return m_pColumns ? m_pColumns->GetControl() : nullptr;
}

void CXTPReportColumn::SetWidth(int nWidth) {
  // With the initial minimum of 10, a width of 4 becomes 10. The constructor takes its width
  // without this adjustment.
  nWidth = std::max(nWidth, m_nMinWidth);
  m_nColumnStaticWidth = m_nColumnAutoWidth = nWidth;
  m_nColumnWidth = nWidth;
  if (CXTPReportControl* pControl = GetControl()) pControl->RedrawControl();
}

int CXTPReportColumn::GetHeaderAlignment() const {
  // The marker is -1 because 0 is a real alignment, DT_LEFT.
  return m_nHeaderAlignment == -1 ? m_nAlignment : m_nHeaderAlignment;
}

int CXTPReportColumn::GetFooterAlignment() const {
  return m_nFooterAlignment == -1 ? m_nAlignment : m_nFooterAlignment;
}

void CXTPReportColumn::SetVisible(BOOL bVisible) {
  // An unchanged state costs no redraw.
  if (m_bVisible == bVisible) return;
  m_bVisible = bVisible;
  if (CXTPReportControl* pControl = GetControl()) pControl->RedrawControl();
}

BOOL CXTPReportColumn::IsSorted() const {
  const CXTPReportColumns* pColumns = m_pColumns;
  // Tells only membership in the sort order; the direction is a separate flag that a column keeps
  // while unsorted.
  return pColumns && pColumns->GetSortOrder()->IndexOf(this) >= 0;
}

CXTPReportRecordItemEditOptions* CXTPReportColumn::GetEditOptions() {
  // Asking creates the options, after which HasEditOptions is true; test that first when merely
  // looking.
  if (!m_pEditOptions) m_pEditOptions = std::make_unique<CXTPReportRecordItemEditOptions>();
  return m_pEditOptions.get();
}

void CXTPReportColumn::SetEditOptions(CXTPReportRecordItemEditOptions* pEditOptions) {
  // Deletes the previous options, so pointers from earlier GetEditOptions calls become invalid.
  // After null, the next GetEditOptions makes fresh ones.
  m_pEditOptions.reset(pEditOptions);
}

// ---- Column order ----

CXTPReportColumn* CXTPReportColumnOrder::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_columns[static_cast<size_t>(nIndex)];
}

// Duplicates are not checked here; InsertSortColumn does that for the sort order.
int CXTPReportColumnOrder::Add(CXTPReportColumn* pColumn) {
  m_columns.push_back(pColumn);
  return GetCount() - 1;
}

void CXTPReportColumnOrder::InsertAt(int nIndex, CXTPReportColumn* pColumn) {
  // Out-of-range positions move to the nearest end: in a list of three, -1 inserts at the front
  // and 9 at the back.
  nIndex = std::clamp(nIndex, 0, GetCount());
  m_columns.insert(m_columns.begin() + nIndex, pColumn);
}

void CXTPReportColumnOrder::RemoveAt(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_columns.erase(m_columns.begin() + nIndex);
}

void CXTPReportColumnOrder::Remove(CXTPReportColumn* pColumn) {
  // Takes out every occurrence, so no pointer to a column about to be deleted is left in the list.
  m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), pColumn), m_columns.end());
}

int CXTPReportColumnOrder::IndexOf(const CXTPReportColumn* pColumn) const {
  for (size_t i = 0; i < m_columns.size(); ++i)
    if (m_columns[i] == pColumn) return static_cast<int>(i);
  return -1;
}

// ---- Columns ----

CXTPReportColumns::CXTPReportColumns(CXTPReportControl* pControl)
    : m_pControl(pControl), m_sortOrder(this), m_groupsOrder(this) {}

// Members are destroyed in reverse order of declaration, so both orders go before the columns they
// point to.
CXTPReportColumns::~CXTPReportColumns() = default;

CXTPReportColumn* CXTPReportColumns::Add(CXTPReportColumn* pColumn) {
  if (!pColumn) return nullptr;
  // Set before the redraw below, so the column already finds its collection and control by then.
  pColumn->m_pColumns = this;
  m_columns.emplace_back(pColumn);
  if (m_pControl) m_pControl->RedrawControl();
  return pColumn;
}

void CXTPReportColumns::Remove(CXTPReportColumn* pColumn) {
  const int n = IndexOf(pColumn);
  if (n < 0) return;
  // The control's edit and focus calls and both orders are dealt with while the column still
  // exists; the erase further down deletes it, and pColumn is invalid from then on.
  if (m_pControl) m_pControl->EditItem(nullptr);
  m_sortOrder.Remove(pColumn);
  m_groupsOrder.Remove(pColumn);
  if (m_pControl && m_pControl->GetFocusedColumn() == pColumn)
    m_pControl->SetFocusedColumn(nullptr);
  m_columns.erase(m_columns.begin() + n);
  if (m_pControl) m_pControl->RedrawControl();
}

void CXTPReportColumns::Clear() {
  if (m_pControl) {
    m_pControl->EditItem(nullptr);
    m_pControl->SetFocusedColumn(nullptr);
  }
  // The orders hold plain pointers, so they are emptied before the columns are deleted.
  m_sortOrder.Clear();
  m_groupsOrder.Clear();
  m_columns.clear();
  if (m_pControl) m_pControl->RedrawControl();
}

CXTPReportColumn* CXTPReportColumns::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_columns[static_cast<size_t>(nIndex)].get();
}

// Matches the record item index, not the position; when several columns show the same item, the
// one placed first is returned.
CXTPReportColumn* CXTPReportColumns::Find(int nItemIndex) const {
  for (const auto& c : m_columns)
    if (c->GetItemIndex() == nItemIndex) return c.get();
  return nullptr;
}

int CXTPReportColumns::IndexOf(const CXTPReportColumn* pColumn) const {
  for (size_t i = 0; i < m_columns.size(); ++i)
    if (m_columns[i].get() == pColumn) return static_cast<int>(i);
  return -1;
}

void CXTPReportColumns::MoveColumn(int nFrom, int nTo) {
  const int n = GetCount();
  if (nFrom < 0 || nFrom >= n || nTo < 0 || nTo >= n || nFrom == nTo) return;
  auto p = std::move(m_columns[static_cast<size_t>(nFrom)]);
  // After the erase, nTo is the final position in the shortened list. With A B C D, moving 0 to 2
  // leaves B C D and inserts A at 2: B C A D. Only the owning pointer moves, so the column keeps
  // its address and the sort and group orders stay valid.
  m_columns.erase(m_columns.begin() + nFrom);
  m_columns.insert(m_columns.begin() + nTo, std::move(p));
  if (m_pControl) m_pControl->RedrawControl();
}

int CXTPReportColumns::GetVisibleColumnsCount() const {
  return static_cast<int>(std::count_if(m_columns.begin(), m_columns.end(),
                                        [](const auto& c) { return c->IsVisible(); }));
}

CXTPReportColumn* CXTPReportColumns::GetFirstVisibleColumn() const {
  for (const auto& c : m_columns)
    if (c->IsVisible()) return c.get();
  return nullptr;
}

CXTPReportColumn* CXTPReportColumns::GetLastVisibleColumn() const {
  for (auto it = m_columns.rbegin(); it != m_columns.rend(); ++it)
    if ((*it)->IsVisible()) return it->get();
  return nullptr;
}

void CXTPReportColumns::SetSortColumn(CXTPReportColumn* pColumn, BOOL bIncreasing) {
  // Cleared before the null test, so a null column simply leaves nothing sorted. Columns dropped
  // here keep their direction flag.
  m_sortOrder.Clear();
  if (!pColumn) return;
  pColumn->SetSortIncreasing(bIncreasing);
  m_sortOrder.Add(pColumn);
}

void CXTPReportColumns::InsertSortColumn(CXTPReportColumn* pColumn) {
  // A column already in the order keeps its place and its direction: inserting A into A, B changes
  // nothing.
  if (pColumn && m_sortOrder.IndexOf(pColumn) < 0) m_sortOrder.Add(pColumn);
}

CXTPReportHeader* CXTPReportColumns::GetReportHeader() const {
  return m_pControl ? m_pControl->GetReportHeader() : nullptr;
}
