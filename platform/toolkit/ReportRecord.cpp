// Records and record collections of the report control.

#include "toolkit/ReportRecord.h"

#include <algorithm>

#include "toolkit/ReportColumn.h"
#include "toolkit/ReportRecordItem.h"

// Keeps a tree of records: a record owns its items and, once asked for, a collection of child
// records, while each collection owns its records and points back to the record above it. Adding
// sets the back links that parent and index lookups follow, and detaching clears them. In virtual
// mode a single record stands in for every index. Removals are counted in a stamp on the topmost
// collection.
IMPLEMENT_DYNAMIC(CXTPReportRecord, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPReportRecords, CCmdTarget)

// ---- Record ----

CXTPReportRecord::CXTPReportRecord() = default;
CXTPReportRecord::~CXTPReportRecord() = default;

CXTPReportRecordItem* CXTPReportRecord::AddItem(CXTPReportRecordItem* pItem) {
  if (!pItem) return nullptr;
  pItem->m_pRecord = this;
  // The record owns the item from here on, so it must come from new and belong to no other record.
  m_items.emplace_back(pItem);
  return pItem;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetItemCount()) return nullptr;
  return m_items[static_cast<size_t>(nIndex)].get();
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(CXTPReportColumn* pColumn) const {
  return pColumn ? GetItem(pColumn->GetItemIndex()) : nullptr;
}

int CXTPReportRecord::IndexOf(const CXTPReportRecordItem* pItem) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].get() == pItem) return static_cast<int>(i);
  return -1;
}

void CXTPReportRecord::RemoveAllItems() { m_items.clear(); }

CXTPReportRecords* CXTPReportRecord::GetChilds() {
  // Created on first request, so leaf records carry no collection. HasChildren tests the pointer
  // instead of calling this, which would create one.
  if (!m_pChildren) m_pChildren = std::make_unique<CXTPReportRecords>(this);
  return m_pChildren.get();
}

BOOL CXTPReportRecord::HasChildren() const { return m_pChildren && m_pChildren->GetCount() > 0; }

CXTPReportRecord* CXTPReportRecord::GetParentRecord() const {
  return m_pRecords ? m_pRecords->GetOwnerRecord() : nullptr;
}

// A linear search through the stored records; a virtual record is not among them and answers -1.
int CXTPReportRecord::GetIndex() const { return m_pRecords ? m_pRecords->IndexOf(this) : -1; }

void CXTPReportRecord::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*,
                                      XTP_REPORTRECORDITEM_METRICS*) {}

// ---- Collection ----

CXTPReportRecords::CXTPReportRecords(CXTPReportRecord* pOwnerRecord)
    : m_pOwnerRecord(pOwnerRecord) {}

CXTPReportRecords::~CXTPReportRecords() = default;

int CXTPReportRecords::GetCount() const {
  return m_pVirtualRecord ? m_nVirtualCount : static_cast<int>(m_records.size());
}

CXTPReportRecord* CXTPReportRecords::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  if (m_pVirtualRecord) return m_pVirtualRecord.get();
  return m_records[static_cast<size_t>(nIndex)].get();
}

void CXTPReportRecords::Adopt(CXTPReportRecord* pRecord) { pRecord->m_pRecords = this; }

CXTPReportRecord* CXTPReportRecords::Add(CXTPReportRecord* pRecord) {
  if (!pRecord) return nullptr;
  Adopt(pRecord);
  m_records.emplace_back(pRecord);
  return pRecord;
}

void CXTPReportRecords::InsertAt(int nIndex, CXTPReportRecord* pRecord) {
  if (!pRecord) return;
  Adopt(pRecord);
  // An index out of range appends: with 3 records, both -1 and 7 become 3.
  if (nIndex < 0 || nIndex > static_cast<int>(m_records.size()))
    nIndex = static_cast<int>(m_records.size());
  m_records.emplace(m_records.begin() + nIndex, pRecord);
}

void CXTPReportRecords::MarkRemoval() {
  CXTPReportRecords* pTop = this;
  // Climbs until a collection has no owner record or that record is in no collection, so a removal
  // at any depth raises the same stamp.
  while (pTop->m_pOwnerRecord && pTop->m_pOwnerRecord->GetRecords())
    pTop = pTop->m_pOwnerRecord->GetRecords();
  ++pTop->m_nRemovalStamp;
}

CXTPReportRecord* CXTPReportRecords::Detach(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size())) return nullptr;
  MarkRemoval();
  // Ownership passes to the caller, who must delete the record or add it again.
  CXTPReportRecord* p = m_records[static_cast<size_t>(nIndex)].release();
  m_records.erase(m_records.begin() + nIndex);
  p->m_pRecords = nullptr;
  return p;
}

// A bad index makes Detach return null, and deleting null does nothing.
void CXTPReportRecords::RemoveAt(int nIndex) { delete Detach(nIndex); }

BOOL CXTPReportRecords::RemoveRecord(CXTPReportRecord* pRecord) {
  const int n = IndexOf(pRecord);
  if (n < 0) return FALSE;
  RemoveAt(n);
  return TRUE;
}

void CXTPReportRecords::RemoveAll() {
  // Clearing an already empty collection leaves the stamp alone.
  if (!m_records.empty() || m_pVirtualRecord) MarkRemoval();
  m_records.clear();
  m_pVirtualRecord.reset();
  m_nVirtualCount = 0;
}

int CXTPReportRecords::IndexOf(const CXTPReportRecord* pRecord) const {
  for (size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i].get() == pRecord) return static_cast<int>(i);
  return -1;
}

// Drops the stored records and takes ownership of pVirtualRecord. A null record returns to an
// empty normal collection with count 0, and a negative nCount becomes 0.
void CXTPReportRecords::SetVirtualMode(CXTPReportRecord* pVirtualRecord, int nCount) {
  if (!m_records.empty() || m_pVirtualRecord) MarkRemoval();
  m_records.clear();
  m_pVirtualRecord.reset(pVirtualRecord);
  if (pVirtualRecord) Adopt(pVirtualRecord);
  m_nVirtualCount = pVirtualRecord ? std::max(0, nCount) : 0;
}
