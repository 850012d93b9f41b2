#pragma once
// A mode record: one window of an area of a page (its pane type, rectangle in page coordinates,
// link index) with the settings objects of the modes it has shown. Page files keep it as a
// `Modes` element: a `Param` child and, for settings of its own, a `Mode` child.
//
// Built so far: what the page model needs (copy, load, save, settings marks). Symbol lists and
// titles need the symbol list and title libraries, which do not exist yet: a record has none.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "win/Geometry.h"
#include "win/Types.h"

class CModeData;
class IAttrSet;

class CPaneRecord {
 public:
  // The last pane type.
  static constexpr int kMaxMode = 16;

  CPaneRecord();
  CPaneRecord(const CPaneRecord& other);
  CPaneRecord& operator=(const CPaneRecord&) = delete;
  virtual ~CPaneRecord();

  // The element of a mode record; FALSE when `Param` or one of its required attributes is
  // missing or the settings do not load (then message 35090 is shown).
  BOOL Load(IAttrSet* pSet, int nVersion);
  BOOL Save(IAttrSet* pSet, int nVersion) const;
  // The record's entry of the page's symbol lists and titles; FALSE without a seen set.
  BOOL SaveSymbolList(IAttrSet* pChild, std::set<std::string>* pSeen) const;
  BOOL SaveTitleList(IAttrSet* pChild, std::set<std::string>* pSeen) const;

  int GetMode() const { return m_nMode; }
  void SetMode(int nMode) { m_nMode = nMode; }
  const CRect& GetRect() const { return m_rect; }
  void SetRect(const CRect& rect) { m_rect = rect; }
  // The link index (0 to 8), -1 none.
  int GetIndex() const { return m_nSyncID; }
  void SetIndex(int nIndex) { m_nSyncID = nIndex; }
  const std::string& GetPaneName() const { return m_strPaneName; }
  void SetPaneName(const std::string& name) { m_strPaneName = name; }
  const std::string& GetToolDataCommand() const { return m_strToolDataCommand; }
  void SetToolDataCommand(const std::string& text) { m_strToolDataCommand = text; }

  // The settings object of that mode; null when the record has none.
  CModeData* GetModeData(int nModeId) const;
  CModeData* GetCurrentModeData() const { return GetModeData(m_nMode); }
  // The object of that mode, created from the mode-data class table when missing (modes 1 to
  // 16; null otherwise).
  CModeData* EnsureModeData(int nModeId);

  // Every settings object loses its pane-settings mark.
  void ClearPaneSettings();
  // Every settings object resets its font and symbol.
  void ResetSettings();

 private:
  CRect m_rect;
  int m_nMode = 0;
  int m_nSyncID = -1;
  std::string m_strToolDataCommand;
  std::string m_strPaneName;
  std::map<int, std::unique_ptr<CModeData>> m_modeData;
};
