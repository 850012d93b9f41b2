#pragma once
// References to one column title set of the title manager: CTitleRef holds its own copy of the
// title (so a manager that reloads its sets does not pull it away) and the manager it came from;
// CQuoteTitleRef is the reference the market-data hub hands out, which also knows the hub and
// selects its title by id or index.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "qoTitle/QOTitle.h"
#include "qoTitle/QOTitleMgr.h"

class CWnd;

class CTitleRef {
 public:
  explicit CTitleRef(CQOTitleMgr* pMgr = nullptr) : m_pMgr(pMgr) {}
  virtual ~CTitleRef() { Release(); }
  CTitleRef(const CTitleRef&) = delete;
  CTitleRef& operator=(const CTitleRef&) = delete;

  void Release() { m_pTitle.reset(); }
  // Takes a copy of the title (null drops the held one).
  void SetTitle(const CQOTitle* pTitle) {
    Release();
    if (pTitle) m_pTitle = std::make_unique<CQOTitle>(*pTitle);
  }
  const CQOTitle* GetTitle() const { return m_pTitle.get(); }
  CQOTitleMgr* GetTitleMgr() const { return m_pMgr; }

  int GetColumnCount() const { return m_pTitle ? m_pTitle->GetCount() : 0; }
  // The deepest stack of fields any column uses (0 to 3).
  int GetSubRowCount() const {
    int rows = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
      int f[3] = {-1, -1, -1};
      if (!m_pTitle->GetTitleField(c, f)) continue;
      for (int k = 2; k >= 0; --k)
        if (f[k] > 0) {
          rows = std::max(rows, k + 1);
          break;
        }
    }
    return rows;
  }
  // A sub-row without an id of its own shows the nearest lower one's.
  int GetFieldID(int nSubRow, int nColumn) const {
    int f[3] = {-1, -1, -1};
    if (!m_pTitle || nSubRow < 0 || !m_pTitle->GetTitleField(nColumn, f)) return 0;
    for (int k = std::min(nSubRow, 2); k >= 0; --k)
      if (f[k] >= 1) return f[k];
    return 0;
  }
  // The field's name into buffer (260 bytes); its length, 0 when there is none.
  int GetFieldName(int nSubRow, int nColumn, char* buffer) const {
    if (!buffer) return 0;
    buffer[0] = '\0';
    const int field = GetFieldID(nSubRow, nColumn);
    if (!m_pMgr || field <= 0 || !m_pMgr->GetFieldName(field, buffer)) return 0;
    return static_cast<int>(std::strlen(buffer));
  }
  int GetCycleTime() const { return m_pTitle ? m_pTitle->GetCycleTime() : 0; }
  void GetTitleID(std::string& id) const { id = m_pTitle ? m_pTitle->GetID() : std::string(); }
  // Whether the field's decimal text occurs in the field list text.
  bool HasFieldInList(int nField) const {
    return m_pTitle && m_pTitle->GetFieldList().find(std::to_string(nField)) != std::string::npos;
  }
  // TRUE when the manager's title of the held id equals the held one as a title (name too);
  // the flags tell whether its cycle time or its fields differ. FALSE, flags 0, without a
  // manager or when the manager has no title of that id.
  BOOL CompareWithManager(int* cycleChanged, int* fieldsChanged) const;

 protected:
  std::unique_ptr<CQOTitle> m_pTitle;
  CQOTitleMgr* m_pMgr = nullptr;  // not owned: the hub's
};

class CQuoteTitleRef : public CTitleRef {
 public:
  CQuoteTitleRef(CWnd* pHub, CQOTitleMgr* pMgr) : CTitleRef(pMgr), m_pHub(pHub) {}

  // The manager's set at the index, else its default set; whether a set is held.
  BOOL SelectTitleAt(int index);
  // The same by the set's id.
  BOOL SelectTitleByName(const std::string& name);

  // The quote grid's questions, answered by the reference's own reading of the title.
  using CTitleRef::GetTitleID;
  std::string GetTitleID() const { return m_pTitle ? m_pTitle->GetID() : std::string(); }
  int GetFieldCount() const { return GetColumnCount(); }
  int GetRowCount() const { return GetSubRowCount(); }
  int GetFieldId(int nRow, int nColumn) const { return GetFieldID(nRow, nColumn); }
  // Whether the field list text holds the id's decimal text anywhere (so 1 is found in "12").
  BOOL HasField(int nId) const { return nId >= 1 && HasFieldInList(nId); }
  CWnd* GetHub() const { return m_pHub; }

 private:
  BOOL HoldDefault();
  CWnd* m_pHub = nullptr;  // not owned
};
