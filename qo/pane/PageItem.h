#pragma once
// One page (one tab) of a page set: a rectangle of a given size cut into up to 32 areas. Each
// area (`CAreaEntry`) holds the mode records its pane frame can switch between, one of them
// current. The page reads and writes its element of the page file.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

class CPageArea;
class CPaneFrame;
class CPaneRecord;
class IAttrSet;

// One area of a page.
class CAreaEntry {
 public:
  CAreaEntry();
  // A new array of copied records and the same flags; the pane frame is not copied.
  CAreaEntry(const CAreaEntry& other);
  CAreaEntry& operator=(const CAreaEntry&) = delete;
  ~CAreaEntry();

  // Drops every record.
  void ClearRecords();
  // Replaces the records by copies of the other entry's.
  void CopyRecords(const CAreaEntry& other);
  // The current record; null when Active does not name one.
  CPaneRecord* GetCurrentRecord() const;
  int GetRecordCount() const { return static_cast<int>(m_records.size()); }

  std::vector<std::unique_ptr<CPaneRecord>> m_records;
  int m_nActive = 0;
  int m_nMultiSync = 0;
  int m_nAssignTab = 0;
  int m_nShowTab = 0;
  int m_nRotate = 0;
  int m_nRotateTime = 3;
  CPaneFrame* m_pPaneFrame = nullptr;  // run-time only
  int m_nShowModeTB = 0;
};

class CPageItem {
 public:
  static constexpr int kMaxAreas = 32;
  // Pages are always written in this version.
  static constexpr int kWriteVersion = 111;

  CPageItem();
  // A deep copy: new area entries with copied records (pane frames are not copied).
  CPageItem(const CPageItem& other);
  CPageItem& operator=(const CPageItem&) = delete;
  virtual ~CPageItem();

  // The page element; FALSE for a missing `Param`, a size with a side not above 0, an area
  // count outside 1 to 32 or an area that does not load.
  BOOL Load(IAttrSet* pSet, int nVersion);
  // Writes `Param`, `PageRule` and the areas; with bSystem the settings are reset for a system
  // page first.
  BOOL Save(IAttrSet* pSet, BOOL bSystem);

  // One area entry element (also used for area copy and paste); FALSE for a record count
  // outside 1 to CPageSet::kMaxWindows or when no record loads.
  static BOOL LoadArea(IAttrSet* pSet, int nVersion, CAreaEntry& entry);
  static BOOL SaveArea(IAttrSet* pSet, int nVersion, const CAreaEntry& entry);
  // A new record loaded from the element; null when it fails.
  static CPaneRecord* LoadModeRecord(IAttrSet* pSet, int nVersion);

  // The page's `SymbolList` / `TitleList` children, one per mode record.
  static BOOL SaveSymbolLists(IAttrSet* pSet, const CPageItem* pPage);
  static BOOL SaveTitleLists(IAttrSet* pSet, const CPageItem* pPage);
  static BOOL LoadSymbolList(IAttrSet* pChild, std::set<std::string>& seen);
  static BOOL LoadTitleList(IAttrSet* pChild, std::set<std::string>& seen);

  // Clears the areas and makes one blank record per area of the layout.
  void InitFromArea(const CPageArea& area);
  // Every current record loses the pane-settings marks of its settings objects.
  void ResetPaneRecords();
  // The current record of the area; null when the area or its record is missing.
  CPaneRecord* GetPaneModeData(int nArea) const;
  // Index -1 means PaneNo. An empty slot (or -1) gets a new entry holding only the record;
  // otherwise the record replaces the entry's current one. The page owns the record.
  void SetAreaRecord(int nIndex, std::unique_ptr<CPaneRecord> pRecord);
  // FALSE (and the record is dropped) when the page has 32 areas already; index -1 appends.
  BOOL InsertArea(int nIndex, std::unique_ptr<CPaneRecord> pRecord);
  void RemoveArea(int nIndex);
  // In the active area's records.
  BOOL InsertModeRecord(int nPos, std::unique_ptr<CPaneRecord> pRecord);
  BOOL RemoveModeRecord(int nPos);

  // At most one area, and no record of it shows a pane type other than 0.
  BOOL IsBlank() const;
  // The smallest link index 0 to 8 that no current record uses; -1 when none is free.
  int FindFreeLinkIndex() const;
  // A link index that only one area's current record uses becomes -1.
  void DissolveSingleLinks();
  CAreaEntry* FindAreaByFrame(const CPaneFrame* pFrame) const;
  CAreaEntry* FindAreaByRecord(const CPaneRecord* pRecord) const;
  // Swaps the area holding the record (searched from nFirst) with the area at nTarget.
  void MoveAreaOfRecord(int nTarget, int nFirst, const CPaneRecord* pRecord);
  // With flag 1 every settings object of every record resets its font and symbol.
  void ResetForSystemSave(BOOL bFlag);
  // Mode records of all areas.
  int CountWindows() const;
  BOOL IsWarrantPage() const;

  // ---- Page values ----
  CSize GetSize() const { return m_size; }
  void SetSize(const CSize& size) { m_size = size; }
  int GetPaneNo() const { return m_nPaneNo; }
  int GetActive() const { return m_nActive; }
  void SetActive(int nActive) { m_nActive = nActive; }
  int GetZoom() const { return m_nZoom; }
  void SetZoom(int nZoom) { m_nZoom = nZoom; }
  int GetInherit() const { return m_nInherit; }
  void SetInherit(int nInherit) { m_nInherit = nInherit; }
  const std::string& GetName() const { return m_strName; }
  void SetName(const std::string& name) { m_strName = name; }
  const std::string& GetPageRule() const { return m_strPageRule; }
  void SetPageRule(const std::string& rule) { m_strPageRule = rule; }
  int GetLoadedVersion() const { return m_nLoadedVersion; }
  void SetLoadedVersion(int nVersion) { m_nLoadedVersion = nVersion; }
  bool GetShowCrossLine() const { return m_bShowCrossLine; }
  void SetShowCrossLine(bool bShow) { m_bShowCrossLine = bShow; }

  // ---- Per area (index 0 to 31; getters give 0 / null for an empty slot) ----
  CAreaEntry* GetAreaEntry(int nArea) const;
  std::vector<std::unique_ptr<CPaneRecord>>* GetRecords(int nArea) const;
  // Replaces the area's records (making the entry when the slot is empty).
  void SetRecords(int nArea, std::vector<std::unique_ptr<CPaneRecord>> records);
  int GetAreaActive(int nArea) const;  // -1 for an empty slot
  void SetAreaActive(int nArea, int nActive);
  int GetMultiSync(int nArea) const;
  void SetMultiSync(int nArea, int nValue);
  int GetShowTab(int nArea) const;
  void SetShowTab(int nArea, int nValue);
  int GetAssignTab(int nArea) const;
  void SetAssignTab(int nArea, int nValue);
  int GetRotate(int nArea) const;
  void SetRotate(int nArea, int nValue);
  int GetRotateTime(int nArea) const;
  void SetRotateTime(int nArea, int nValue);
  int GetShowModeTB(int nArea) const;
  void SetShowModeTB(int nArea, int nValue);

 private:
  void DeleteAreas();
  static bool ValidSlot(int nArea) { return nArea >= 0 && nArea < kMaxAreas; }

  CSize m_size;
  int m_nPaneNo = 0;
  int m_nActive = 0;
  std::array<std::unique_ptr<CAreaEntry>, kMaxAreas> m_areas;
  int m_nZoom = 0;
  int m_nInherit = 0;
  std::string m_strName;
  std::string m_strPageRule;
  int m_nLoadedVersion = 0;
  bool m_bShowCrossLine = false;
};
