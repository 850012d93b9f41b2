/*
 * Keeps the areas of one page and moves them between memory and the page file. Load reads the page
 * values, registers the page's symbol and title lists, then builds one CAreaEntry per pane through
 * LoadArea and LoadModeRecord; Save writes the values and areas back. The first m_nPaneNo slots of
 * m_areas are the page's areas, and the editing methods shift entries so that these stay without
 * gaps. Most lookups go through GetAreaEntry and the entry's m_nActive, which picks the current
 * record.
 */
#include "qo/pane/PageItem.h"

#include <algorithm>
#include <utility>

#include "qo/mode/ModeData.h"
#include "qo/pane/PageArea.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PaneRecord.h"
#include "qo/base/StockMgrLink.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTitle/QOTitle.h"
#include "qoTitle/QOTitleMgr.h"
#include "qoUtil/AttrSet.h"

namespace {

constexpr int kLinkCount = 9;  // link indexes 0 to 8

// "SingleTab" of the system parameters: the ShowTab of a new area. The system parameters do not
// keep it yet, so its default holds.
int SingleTabSetting() { return 1; }

std::string IndexText(int i) { return std::to_string(i); }

}  // namespace

// ---- CAreaEntry ----

CAreaEntry::CAreaEntry() = default;

CAreaEntry::CAreaEntry(const CAreaEntry& other)
    : m_nActive(other.m_nActive),
      m_nMultiSync(other.m_nMultiSync),
      m_nAssignTab(other.m_nAssignTab),
      m_nShowTab(other.m_nShowTab),
      m_nRotate(other.m_nRotate),
      m_nRotateTime(other.m_nRotateTime),
      m_nShowModeTB(other.m_nShowModeTB) {
  CopyRecords(other);
}

CAreaEntry::~CAreaEntry() = default;

void CAreaEntry::ClearRecords() { m_records.clear(); }

// Whole copies, drawn-tool texts included (not a fresh record plus CopyFrom, which leaves them
// out): a page set copied into a document, a duplicated page or a pasted area keeps the user's
// drawings.
void CAreaEntry::CopyRecords(const CAreaEntry& other) {
  // Built aside and moved in at the end, so the old records stay until all copies exist. A null
  // record stays null at its place, which keeps m_nActive pointing at the same position.
  std::vector<std::unique_ptr<CPaneRecord>> copies;
  copies.reserve(other.m_records.size());
  for (const auto& record : other.m_records) {
    copies.push_back(record ? std::make_unique<CPaneRecord>(*record) : nullptr);
  }
  m_records = std::move(copies);
}

CPaneRecord* CAreaEntry::GetCurrentRecord() const {
  // m_nActive can be out of range, since SetAreaActive stores what it is given and the record list
  // can be emptied.
  if (m_nActive < 0 || m_nActive >= GetRecordCount()) return nullptr;
  return m_records[m_nActive].get();
}

// ---- CPageItem ----

CPageItem::CPageItem() = default;

CPageItem::CPageItem(const CPageItem& other)
    : m_size(other.m_size),
      m_nPaneNo(other.m_nPaneNo),
      m_nActive(other.m_nActive),
      m_nZoom(other.m_nZoom),
      m_nInherit(other.m_nInherit),
      m_strName(other.m_strName),
      m_strPageRule(other.m_strPageRule),
      m_nLoadedVersion(other.m_nLoadedVersion),
      m_bShowCrossLine(other.m_bShowCrossLine) {
  // Goes over all 32 slots rather than the first m_nPaneNo, as SetAreaRecord can fill a slot
  // without raising the count.
  for (int i = 0; i < kMaxAreas; ++i) {
    if (other.m_areas[i]) m_areas[i] = std::make_unique<CAreaEntry>(*other.m_areas[i]);
  }
}

CPageItem::~CPageItem() = default;

void CPageItem::DeleteAreas() {
  for (auto& area : m_areas) area.reset();
  // m_nActive is left alone here; Load and InitFromArea bring it into range once the new areas are
  // in place.
  m_nPaneNo = 0;
}

// The old areas go before anything is read, and values are stored along the way, so FALSE leaves a
// partly filled page and not the earlier one.
BOOL CPageItem::Load(IAttrSet* pSet, int nVersion) {
  DeleteAreas();
  if (!pSet) return FALSE;
  try {
    CSize size;
    int nActive = 0;
    int nPaneNo = 0;
    {
      CAttrSetPtr param(pSet->GetChild("Param"));
      if (!param) return FALSE;
      CAttrSetHelper h(param.get());
      h.GetAttr("Size", size);
      h.GetAttr("Active", nActive);
      h.GetAttr("PaneNo", nPaneNo);
      h.GetOptionalAttr("Zoom", m_nZoom, 0);
      h.GetOptionalAttr("Inherit", m_nInherit, 0);
      h.GetOptionalAttr("Name", m_strName, std::string());
      h.GetOptionalAttr("ShowCrossLine", m_bShowCrossLine, false);
    }
    m_strPageRule.clear();
    if (CAttrSetPtr rule{pSet->GetChild("PageRule")}) {
      CAttrSetHelper(rule.get()).GetOptionalAttr("Content", m_strPageRule, std::string());
    }
    // Tested before the members change and before nPaneNo is used as a loop limit: with 33, the
    // pane loop would write past the 32 slots of m_areas.
    if (size.cx <= 0 || size.cy <= 0 || nPaneNo < 1 || nPaneNo > kMaxAreas) return FALSE;
    m_size = size;
    m_nActive = nActive;

    // A page can hold thousands of these; a read set finds each by its index at once.
    std::set<std::string> seen;
    // The walk ends at the first missing index: with entries 0, 1 and 3, only 0 and 1 are read. A
    // list that does not load is passed over without failing the page.
    for (int i = 0;; ++i) {
      CAttrSetPtr entry(pSet->GetChildByKey("SymbolList", "Index", IndexText(i)));
      if (!entry) break;
      LoadSymbolList(entry.get(), seen);
    }
    // The same set now collects title IDs; without the clear, a title whose ID equals a symbol
    // list ID would be skipped.
    seen.clear();
    for (int i = 0;; ++i) {
      CAttrSetPtr entry(pSet->GetChildByKey("TitleList", "Index", IndexText(i)));
      if (!entry) break;
      LoadTitleList(entry.get(), seen);
    }

    for (int i = 0; i < nPaneNo; ++i) {
      CAttrSetPtr pane(pSet->GetChildByKey("Pane", "Index", IndexText(i)));
      if (!pane) return FALSE;
      // Read here only to settle the version; LoadArea reads the attribute again for its value. A
      // raised nVersion stays raised for the later panes and ends up in m_nLoadedVersion.
      int nShowTab = -1;
      CAttrSetHelper h(pane.get());
      h.GetOptionalAttr("ShowTab", nShowTab, -1);
      // Version 104 files gained the area's ShowTab on the way to 105.
      if (nVersion == 104 && nShowTab != -1) nVersion = 105;
      int nModeNo = -1;
      h.GetOptionalAttr("ModeNo", nModeNo, -1);
      auto entry = std::make_unique<CAreaEntry>();
      if (nModeNo == -1) {
        // The old form: the element is the one mode record of the area.
        std::unique_ptr<CPaneRecord> record(LoadModeRecord(pane.get(), nVersion));
        if (!record) return FALSE;
        // The entry keeps its default m_nActive of 0, which names this one record.
        entry->m_records.push_back(std::move(record));
      } else if (!LoadArea(pane.get(), nVersion, *entry)) {
        return FALSE;
      }
      m_areas[i] = std::move(entry);
      // Raised one area at a time, so the count covers only filled slots even when a later pane
      // makes the load fail.
      m_nPaneNo = i + 1;
    }
    // An active area that does not exist falls back to the first.
    if (m_nActive < 0 || m_nActive >= m_nPaneNo) m_nActive = 0;
    m_nLoadedVersion = nVersion;
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

// Writes straight into pSet, so FALSE can leave the element partly written. The SymbolList and
// TitleList children that Load reads are not written here but by SaveSymbolLists and
// SaveTitleLists.
BOOL CPageItem::Save(IAttrSet* pSet, BOOL bSystem) {
  if (!pSet) return FALSE;
  try {
    {
      CAttrSetPtr param(pSet->GetChild("Param"));
      if (!param) return FALSE;
      CAttrSetHelper h(param.get());
      h.SetAttr("Size", m_size);
      h.SetAttr("Active", m_nActive);
      h.SetAttr("PaneNo", m_nPaneNo);
      h.SetAttr("Zoom", m_nZoom);
      h.SetAttr("Inherit", m_nInherit);
      h.SetAttr("Name", m_strName);
      h.SetAttr("ShowCrossLine", m_bShowCrossLine);
    }
    // Has to come before the areas are written below. It changes the page's own records, not a
    // copy, so the page in memory keeps the reset settings after the save.
    if (bSystem) ResetForSystemSave(bSystem);
    {
      CAttrSetPtr rule(pSet->GetChild("PageRule"));
      if (!rule) return FALSE;
      CAttrSetHelper(rule.get()).SetAttr("Content", m_strPageRule);
    }
    for (int i = 0; i < m_nPaneNo; ++i) {
      const CAreaEntry* pEntry = GetAreaEntry(i);
      // A hole among the first m_nPaneNo slots fails the save; Load likewise refuses a page that
      // lacks one of its panes.
      if (!pEntry) return FALSE;
      CAttrSetPtr pane(pSet->GetChildByKey("Pane", "Index", IndexText(i)));
      if (!pane || !SaveArea(pane.get(), kWriteVersion, *pEntry)) return FALSE;
    }
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

// Everything is read into locals first, and entry changes only once at least one record has
// loaded. On FALSE the caller's entry is as it was.
BOOL CPageItem::LoadArea(IAttrSet* pSet, int nVersion, CAreaEntry& entry) {
  if (!pSet) return FALSE;
  try {
    CAttrSetHelper h(pSet);
    int nModeNo, nActive, nMultiSync, nAssignTab, nShowTab, nRotate, nRotateTime, nShowModeTB;
    h.GetOptionalAttr("ModeNo", nModeNo, -1);
    h.GetOptionalAttr("Active", nActive, -1);
    h.GetOptionalAttr("MultiSync", nMultiSync, 0);
    h.GetOptionalAttr("AssignTab", nAssignTab, 0);
    h.GetOptionalAttr("ShowTab", nShowTab, 0);
    h.GetOptionalAttr("Rotate", nRotate, 0);
    h.GetOptionalAttr("RotateTime", nRotateTime, 3);
    h.GetOptionalAttr("ShowModeTB", nShowModeTB, 0);
    // -1 is the default for a missing attribute, so an element without ModeNo or Active is not
    // taken as an area.
    if (nModeNo == -1 || nActive == -1) return FALSE;
    // The count comes from a file or the clipboard; the checksum does not vouch for it. No page
    // set holds more records than its window limit, so a larger count is damage, and the walk
    // below stays within the children such an element can hold.
    if (nModeNo < 1 || nModeNo > CPageSet::kMaxWindows) return FALSE;

    std::vector<std::unique_ptr<CPaneRecord>> records;
    for (int j = 0; j < nModeNo; ++j) {
      CAttrSetPtr mode(pSet->GetChildByKey("Modes", "Index", IndexText(j)));
      // A missing or unreadable record is skipped and the later ones move up. With ModeNo 3 and
      // one bad element, two records remain; an Active of 2 is then past the end and becomes 0.
      if (!mode) continue;
      std::unique_ptr<CPaneRecord> record(LoadModeRecord(mode.get(), nVersion));
      if (record) records.push_back(std::move(record));
    }
    if (records.empty()) return FALSE;

    entry.m_records = std::move(records);
    // A current index past the records that loaded points at the first one.
    entry.m_nActive = nActive >= 0 && nActive < entry.GetRecordCount() ? nActive : 0;
    // Flags are reduced to 0 or 1: a stored value other than 1 counts as off.
    entry.m_nMultiSync = nMultiSync == 1;
    entry.m_nAssignTab = nAssignTab == 1;
    // Goes by the stored ModeNo, not by the records that loaded: an element naming two modes shows
    // its tabs even if only one could be read.
    entry.m_nShowTab = nModeNo >= 2 ? 1 : nShowTab == 1;
    entry.m_nRotate = nRotate == 1;
    entry.m_nRotateTime = nRotateTime;
    entry.m_nShowModeTB = nShowModeTB == 1;
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

BOOL CPageItem::SaveArea(IAttrSet* pSet, int nVersion, const CAreaEntry& entry) {
  // An entry without records is refused, because LoadArea would not take it back.
  if (!pSet || entry.m_records.empty()) return FALSE;
  try {
    CAttrSetHelper h(pSet);
    h.SetAttr("ModeNo", entry.GetRecordCount());
    h.SetAttr("Active", entry.m_nActive);
    h.SetAttr("MultiSync", entry.m_nMultiSync);
    h.SetAttr("AssignTab", entry.m_nAssignTab);
    h.SetAttr("ShowTab", entry.m_nShowTab);
    h.SetAttr("Rotate", entry.m_nRotate);
    h.SetAttr("RotateTime", entry.m_nRotateTime);
    h.SetAttr("ShowModeTB", entry.m_nShowModeTB);
    for (int j = 0; j < entry.GetRecordCount(); ++j) {
      const CPaneRecord* pRecord = entry.m_records[j].get();
      CAttrSetPtr mode(pSet->GetChildByKey("Modes", "Index", IndexText(j)));
      // A null record fails the save instead of being skipped, so the written indexes run from 0
      // to ModeNo - 1 without a gap.
      if (!pRecord || !mode || !pRecord->Save(mode.get(), nVersion)) return FALSE;
    }
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

// The result is a raw pointer that the caller owns; both callers here put it into a unique_ptr at
// once.
CPaneRecord* CPageItem::LoadModeRecord(IAttrSet* pSet, int nVersion) {
  auto record = std::make_unique<CPaneRecord>();
  if (!record->Load(pSet, nVersion)) return nullptr;
  return record.release();
}

namespace {

// One child per mode record of the page, numbered over all areas.
template <typename Write>
BOOL SaveRecordEntries(IAttrSet* pSet, const CPageItem* pPage, const char* childName, Write write) {
  if (!pSet || !pPage) return FALSE;
  // One set serves all records of the page, so each write can see what the earlier ones entered in
  // it.
  std::set<std::string> seen;
  int nIndex = 0;
  for (int i = 0; i < pPage->GetPaneNo(); ++i) {
    const CAreaEntry* pEntry = pPage->GetAreaEntry(i);
    if (!pEntry) continue;
    for (const auto& record : pEntry->m_records) {
      // The index runs on from area to area: two areas with 2 and 3 records use 0 to 1 and 2 to 4.
      // An empty slot takes no number, since Load stops at the first missing index.
      CAttrSetPtr child(pSet->GetChildByKey(childName, "Index", IndexText(nIndex++)));
      if (!child || !record || !write(*record, child.get(), &seen)) return FALSE;
    }
  }
  return TRUE;
}

}  // namespace

BOOL CPageItem::SaveSymbolLists(IAttrSet* pSet, const CPageItem* pPage) {
  return SaveRecordEntries(pSet, pPage, "SymbolList",
                           [](const CPaneRecord& r, IAttrSet* c, std::set<std::string>* s) {
                             return r.SaveListID(c, s);
                           });
}

BOOL CPageItem::SaveTitleLists(IAttrSet* pSet, const CPageItem* pPage) {
  return SaveRecordEntries(pSet, pPage, "TitleList",
                           [](const CPaneRecord& r, IAttrSet* c, std::set<std::string>* s) {
                             return r.SaveTitle(c, s);
                           });
}

BOOL CPageItem::LoadSymbolList(IAttrSet* pChild, std::set<std::string>& seen) {
  if (!pChild) return FALSE;
  std::string listText;
  // The children stand for mode records, not for lists, so one without a list ID is passed over as
  // a success.
  if (!pChild->GetAttrText("ListID", listText) || listText.empty()) return TRUE;
  CListID list;
  list.FromStringForList(listText);
  // A list is registered once per page; one the user's lists lack is added, so that the
  // page's panes find it.
  if (!seen.insert(list.GetID()).second) return TRUE;
  IStockMgrLink* link = GetStockMgrLink();
  // Without a link or a list manager the list is not registered, yet the result is still TRUE.
  CQOSymbolListMgr* lists = link ? link->GetSymbolListMgr() : nullptr;
  if (lists && !lists->CheckListAndNameExist(list.GetID(), list.GetName(), 1))
    lists->AddSymbolList(list, 0);
  return TRUE;
}

BOOL CPageItem::LoadTitleList(IAttrSet* pChild, std::set<std::string>& seen) {
  if (!pChild) return FALSE;
  try {
    CAttrSetHelper h(pChild);
    std::string id, name, value;
    int nCycleTime = 10;
    h.GetOptionalAttr("ID", id, std::string());
    h.GetOptionalAttr("Name", name, std::string());
    h.GetOptionalAttr("CycleTime", nCycleTime, 10);
    h.GetOptionalAttr("Value", value, std::string());
    if (id.empty() && name.empty() && value.empty()) return TRUE;
    // The ID alone decides: of two titles with the same ID but different names, the first one read
    // is taken. An empty ID counts as an ID too.
    if (!seen.insert(id).second) return TRUE;
    // The title manager adds the page's title set (the value is its field list).
    IStockMgrLink* link = GetStockMgrLink();
    if (CQOTitleMgr* titles = link ? link->GetTitleMgr() : nullptr) {
      // The cycle time is set only after the manager has accepted the title, on the title it then
      // returns for that ID.
      if (titles->SetUserTitle(id, name, value))
        if (CQOTitle* title = titles->GetTitle(id)) title->SetCycleTime(nCycleTime);
    }
    return TRUE;
  } catch (const CAttrSetException&) {
    return FALSE;
  }
}

// Replaces the size and the areas only; name, zoom, page rule and the other page values stay.
void CPageItem::InitFromArea(const CPageArea& area) {
  DeleteAreas();
  m_size = area.GetSize();
  // A layout with more areas than the page has slots is cut: of 40 areas the first 32 are used.
  const int nCount = std::min(area.GetCount(), static_cast<int>(kMaxAreas));
  for (int i = 0; i < nCount; ++i) {
    auto record = std::make_unique<CPaneRecord>();
    record->SetRect(area.GetAreaRect(i));
    // The slots are empty after DeleteAreas, so each call makes a new entry. SetAreaRecord does
    // not count areas, which is why m_nPaneNo is set after the loop.
    SetAreaRecord(i, std::move(record));
  }
  m_nPaneNo = std::max(nCount, 0);
  if (m_nActive >= m_nPaneNo) m_nActive = 0;
}

void CPageItem::ResetPaneRecords() {
  for (int i = 0; i < m_nPaneNo; ++i) {
    if (CPaneRecord* pRecord = GetPaneModeData(i)) pRecord->ClearInitFlags();
  }
}

CPaneRecord* CPageItem::GetPaneModeData(int nArea) const {
  const CAreaEntry* pEntry = GetAreaEntry(nArea);
  return pEntry ? pEntry->GetCurrentRecord() : nullptr;
}

// Never changes m_nPaneNo; InsertArea and InitFromArea do that themselves. With -1 on a page of 32
// areas the slot is out of range and the record is dropped.
void CPageItem::SetAreaRecord(int nIndex, std::unique_ptr<CPaneRecord> pRecord) {
  const bool bNew = nIndex == -1;
  if (bNew) nIndex = m_nPaneNo;
  if (!ValidSlot(nIndex) || !pRecord) return;
  auto& slot = m_areas[nIndex];
  // With -1 an entry left in the slot behind the last area is replaced as a whole, not added to.
  if (bNew || !slot) {
    slot = std::make_unique<CAreaEntry>();
    slot->m_nShowTab = SingleTabSetting();
    slot->m_records.push_back(std::move(pRecord));
    return;
  }
  if (slot->m_nActive < 0 || slot->m_nActive >= slot->GetRecordCount()) {
    // No current position to take: the record becomes the current one at the end.
    slot->m_records.push_back(std::move(pRecord));
    slot->m_nActive = slot->GetRecordCount() - 1;
    return;
  }
  // Frees the record that was current, so pointers to it obtained earlier, as from
  // GetPaneModeData, are no longer valid.
  slot->m_records[slot->m_nActive] = std::move(pRecord);
}

BOOL CPageItem::InsertArea(int nIndex, std::unique_ptr<CPaneRecord> pRecord) {
  if (m_nPaneNo >= kMaxAreas || !pRecord) return FALSE;
  // An index outside the existing areas appends: with 3 areas, both 3 and 7 end up in slot 3.
  if (nIndex < -1 || nIndex >= m_nPaneNo) nIndex = -1;
  if (nIndex != -1) {
    // Runs from the top down so that no entry is overwritten before it has moved. Inserting at 1
    // with 3 areas moves 2 to 3, then 1 to 2. The emptied slot makes SetAreaRecord build a new
    // entry instead of replacing a record. m_nActive keeps its number.
    for (int i = m_nPaneNo; i > nIndex; --i) m_areas[i] = std::move(m_areas[i - 1]);
    m_areas[nIndex].reset();
  }
  SetAreaRecord(nIndex, std::move(pRecord));
  ++m_nPaneNo;
  return TRUE;
}

void CPageItem::RemoveArea(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nPaneNo) return;
  // Moving the next entry down frees the removed one and keeps the areas without a gap, which
  // FindAreaByFrame and FindAreaByRecord rely on.
  for (int i = nIndex; i < m_nPaneNo - 1; ++i) m_areas[i] = std::move(m_areas[i + 1]);
  // Needed when the last area is removed, as the loop above does not run then and nothing else
  // frees it.
  m_areas[m_nPaneNo - 1].reset();
  --m_nPaneNo;
  // With 4 areas and area 3 active, a removal leaves 3 areas and makes area 0 active.
  if (m_nActive >= m_nPaneNo) m_nActive = 0;
}

BOOL CPageItem::InsertModeRecord(int nPos, std::unique_ptr<CPaneRecord> pRecord) {
  CAreaEntry* pEntry = GetAreaEntry(m_nActive);
  if (!pEntry || !pRecord) return FALSE;
  // Positions out of range are moved to the nearest end: -5 inserts in front, 99 after the last
  // record. The entry's m_nActive is not adjusted, so an insert at or before it changes which
  // record is current.
  nPos = std::clamp(nPos, 0, pEntry->GetRecordCount());
  pEntry->m_records.insert(pEntry->m_records.begin() + nPos, std::move(pRecord));
  return TRUE;
}

BOOL CPageItem::RemoveModeRecord(int nPos) {
  CAreaEntry* pEntry = GetAreaEntry(m_nActive);
  if (!pEntry || nPos < 0 || nPos >= pEntry->GetRecordCount()) return FALSE;
  pEntry->m_records.erase(pEntry->m_records.begin() + nPos);
  // Keep the current index on a record that exists.
  if (pEntry->m_nActive >= pEntry->GetRecordCount()) {
    // With 3 records and the last one current, removing it makes record 1 current. When no record
    // is left the index stays 0 and GetCurrentRecord gives null.
    pEntry->m_nActive = std::max(pEntry->GetRecordCount() - 1, 0);
  }
  return TRUE;
}

BOOL CPageItem::IsBlank() const {
  // A page without areas also counts as blank. In a single area the records behind the current one
  // are checked too.
  if (m_nPaneNo > 1) return FALSE;
  for (int i = 0; i < m_nPaneNo; ++i) {
    const CAreaEntry* pEntry = GetAreaEntry(i);
    if (!pEntry) continue;
    for (const auto& record : pEntry->m_records) {
      if (record && record->GetMode() != 0) return FALSE;
    }
  }
  return TRUE;
}

int CPageItem::FindFreeLinkIndex() const {
  bool used[kLinkCount] = {};
  for (int i = 0; i < m_nPaneNo; ++i) {
    const CPaneRecord* pRecord = GetPaneModeData(i);
    // The range test keeps -1 and larger IDs out of the array. With links 0, 1 and 3 in use the
    // result is 2.
    if (pRecord && pRecord->GetSyncID() >= 0 && pRecord->GetSyncID() < kLinkCount) {
      used[pRecord->GetSyncID()] = true;
    }
  }
  for (int n = 0; n < kLinkCount; ++n) {
    if (!used[n]) return n;
  }
  return -1;
}

void CPageItem::DissolveSingleLinks() {
  // Changing the IDs during the walk does not disturb later areas, because only an ID that no
  // other area shares is cleared. IDs 2, 2 and 5 become 2, 2 and -1.
  for (int i = 0; i < m_nPaneNo; ++i) {
    CPaneRecord* pRecord = GetPaneModeData(i);
    if (!pRecord || pRecord->GetSyncID() < 0) continue;
    bool bShared = false;
    for (int j = 0; j < m_nPaneNo && !bShared; ++j) {
      const CPaneRecord* pOther = GetPaneModeData(j);
      bShared = j != i && pOther && pOther->GetSyncID() == pRecord->GetSyncID();
    }
    if (!bShared) pRecord->SetSyncID(-1);
  }
}

CAreaEntry* CPageItem::FindAreaByFrame(const CPaneFrame* pFrame) const {
  for (const auto& area : m_areas) {
    // Areas lie without gaps, so the first empty slot ends the search. A null pFrame finds the
    // first area that has no frame set.
    if (!area) break;
    if (area->m_pPaneFrame == pFrame) return area.get();
  }
  return nullptr;
}

CAreaEntry* CPageItem::FindAreaByRecord(const CPaneRecord* pRecord) const {
  for (const auto& area : m_areas) {
    if (!area) break;
    // Looks through all records of the area, not just the current one, and compares addresses, so
    // an equal copy is not found.
    for (const auto& record : area->m_records) {
      if (record.get() == pRecord) return area.get();
    }
  }
  return nullptr;
}

void CPageItem::MoveAreaOfRecord(int nTarget, int nFirst, const CPaneRecord* pRecord) {
  if (!ValidSlot(nTarget) || !pRecord) return;
  for (int i = std::max(nFirst, 0); i < kMaxAreas; ++i) {
    const CAreaEntry* pEntry = m_areas[i].get();
    // Skips empty slots instead of stopping, so an area behind a gap is found as well.
    if (!pEntry) continue;
    for (const auto& record : pEntry->m_records) {
      if (record.get() == pRecord) {
        // Swaps whole entries, so flags, frame and all records move together, and pointers to
        // either entry stay valid. The target slot may be empty; the gap then moves to slot i.
        std::swap(m_areas[i], m_areas[nTarget]);
        return;
      }
    }
  }
}

void CPageItem::ResetForSystemSave(BOOL bFlag) {
  // Only the exact value 1 resets; another nonzero flag does nothing, also when it comes from
  // Save's bSystem.
  if (bFlag != 1) return;
  for (int i = 0; i < m_nPaneNo; ++i) {
    CAreaEntry* pEntry = GetAreaEntry(i);
    if (!pEntry) continue;
    for (const auto& record : pEntry->m_records) {
      if (record) record->ResetAllModeData();
    }
  }
}

int CPageItem::CountWindows() const {
  int nCount = 0;
  for (int i = 0; i < m_nPaneNo; ++i) {
    if (const CAreaEntry* pEntry = GetAreaEntry(i)) nCount += pEntry->GetRecordCount();
  }
  return nCount;
}

BOOL CPageItem::IsWarrantPage() const {
  // A case-sensitive search, so the word may stand anywhere in the rule text but "warrant" does
  // not match.
  return m_strPageRule.find("Warrant") != std::string::npos ? TRUE : FALSE;
}

// ---- Per area ----

CAreaEntry* CPageItem::GetAreaEntry(int nArea) const {
  // Checks against the 32 slots and not against m_nPaneNo, so it can also give an entry that is
  // not counted yet. Null means an index out of range or an empty slot.
  return ValidSlot(nArea) ? m_areas[nArea].get() : nullptr;
}

std::vector<std::unique_ptr<CPaneRecord>>* CPageItem::GetRecords(int nArea) const {
  CAreaEntry* pEntry = GetAreaEntry(nArea);
  // Points into the entry itself: changes act on the page directly, and the pointer ends with the
  // entry.
  return pEntry ? &pEntry->m_records : nullptr;
}

void CPageItem::SetRecords(int nArea, std::vector<std::unique_ptr<CPaneRecord>> records) {
  if (!ValidSlot(nArea)) return;
  if (!m_areas[nArea]) m_areas[nArea] = std::make_unique<CAreaEntry>();
  // The old records are freed, while m_nPaneNo and the entry's m_nActive stay. After a shorter
  // list m_nActive may lie past the end, and GetCurrentRecord then gives null until it is set
  // again.
  m_areas[nArea]->m_records = std::move(records);
}

// Makes one getter and setter pair per entry field. On an empty slot the getter gives 0, the same
// as a field that is off, and the setter does nothing; it does not create an entry.
#define QO_AREA_FIELD(Get, Set, member)                                    \
  int CPageItem::Get(int nArea) const {                                    \
    const CAreaEntry* pEntry = GetAreaEntry(nArea);                        \
    return pEntry ? pEntry->member : 0;                                    \
  }                                                                        \
  void CPageItem::Set(int nArea, int nValue) {                             \
    if (CAreaEntry* pEntry = GetAreaEntry(nArea)) pEntry->member = nValue; \
  }

QO_AREA_FIELD(GetMultiSync, SetMultiSync, m_nMultiSync)
QO_AREA_FIELD(GetShowTab, SetShowTab, m_nShowTab)
QO_AREA_FIELD(GetAssignTab, SetAssignTab, m_nAssignTab)
QO_AREA_FIELD(GetRotate, SetRotate, m_nRotate)
QO_AREA_FIELD(GetRotateTime, SetRotateTime, m_nRotateTime)
QO_AREA_FIELD(GetShowModeTB, SetShowModeTB, m_nShowModeTB)
#undef QO_AREA_FIELD

int CPageItem::GetAreaActive(int nArea) const {
  const CAreaEntry* pEntry = GetAreaEntry(nArea);
  // -1 rather than 0, because 0 is the index of a real record.
  return pEntry ? pEntry->m_nActive : -1;
}

void CPageItem::SetAreaActive(int nArea, int nActive) {
  // Stored without a range check; GetCurrentRecord and SetAreaRecord test the index when they use
  // it.
  if (CAreaEntry* pEntry = GetAreaEntry(nArea)) pEntry->m_nActive = nActive;
}
