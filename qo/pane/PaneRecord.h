#pragma once
// A pane record: one pane of an area of a page (its pane type, rectangle in page coordinates,
// sync group, drawn tools and name) with one settings object for each pane type it has shown.
// Page files keep it as a `Modes` element: a `Param` child and one `Mode` child, keyed by
// "Index" = the pane type, per settings object that is set up.
//
// CModeDataClassTable binds each pane type to the run-time class of its settings; it is the
// only place that does.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qo/mode/ModeDataStore.h"
#include "qo/pane/PaneToolData.h"
#include "win/RuntimeClass.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CModeData;
class IAttrSet;

class CModeDataClassTable {
 public:
  // The last pane type.
  static constexpr int kMaxMode = 16;

  CModeDataClassTable();
  CModeDataClassTable(const CModeDataClassTable&) = delete;
  CModeDataClassTable& operator=(const CModeDataClassTable&) = delete;

  // The settings class of the pane type; null for 0 and outside 0 to 16. A class that is not
  // part of the program yet is stood in for by one that keeps its attributes as read (its
  // record carries the class name all the same).
  CRuntimeClass* GetClass(int nType) const;
  // The pane type whose settings class has that name; -1 for none.
  int FindType(const std::string& className) const;
  // The settings class name of the pane type; empty for 0 and outside 0 to 16.
  std::string GetClassName(int nType) const;

 private:
  CRuntimeClass m_kept[kMaxMode + 1];
};

CModeDataClassTable* GetModeDataClassTable();

class CPaneRecord : public IModeDataStore {
 public:
  static constexpr int kMaxMode = CModeDataClassTable::kMaxMode;

  CPaneRecord();
  // Clones every settings object of other, in order; tool items, section name and the current
  // tool start empty.
  CPaneRecord(const CPaneRecord& other);
  CPaneRecord& operator=(const CPaneRecord&) = delete;
  virtual ~CPaneRecord();

  // The same clones appended onto this record (settings held already stay); the tool data
  // texts are not copied.
  void CopyFrom(const CPaneRecord& other);
  // A blank record with a fresh settings object for every pane type 1 to 16.
  void Reset();
  void DeleteAllModeData();

  // ---- Settings objects ----
  int GetMode() const { return m_nMode; }
  void SetMode(int nMode) { m_nMode = nMode; }
  // Null when the record has none for the type, and always for 0.
  CModeData* GetModeData(int nType) const override;
  CModeData* GetCurrentModeData() const { return GetModeData(m_nMode); }
  // Takes ownership; an object the type had already is deleted. Types outside 1 to 16 keep no
  // settings: the object is deleted.
  void SetModeData(CModeData* pData, int nType);
  // A new object of the type's settings class, stored and returned; null outside 1 to 16.
  CModeData* CreateModeData(int nType) override;
  BOOL HasValidMode() const { return m_nMode >= 0 && m_nMode <= kMaxMode; }
  // Every settings object loses its "Init" mark.
  void ClearInitFlags();
  // Every settings object drops what the user did not fix.
  void ResetAllModeData();
  // The page's parameter text for the current settings (types 1 to 16).
  void ApplyParam(const std::string& text, int nFlag);
  // Whether the current settings know the symbol; FALSE without settings.
  BOOL AcceptsSymbol(const std::string& symbol) const;
  // Command texts are not interpreted: always 1 with *pOut 0.
  int ParseCommand(const char* text, int* pOut) const;

  // ---- Other members ----
  const CRect& GetRect() const { return m_rect; }
  void GetRect(RECT* pRect) const;
  void SetRect(const RECT& rect) { m_rect = rect; }
  // The sync group 0 to 8, -1 none.
  int GetSyncID() const { return m_nSyncID; }
  void SetSyncID(int nSyncID) { m_nSyncID = nSyncID; }
  std::string GetPaneName() const { return m_strPaneName; }
  void SetPaneName(const std::string& name) { m_strPaneName = name; }
  int GetCurrentToolId() const { return m_nCurrentToolId; }
  void SetCurrentToolId(int nToolId) { m_nCurrentToolId = nToolId; }

  // ---- Drawn tools ----
  // The items of the selected section; callers change them in place.
  ToolDataList& GetToolData() { return m_toolItems; }
  std::string GetNameText() const { return m_strToolSection; }
  const std::string& GetToolDataText() const { return m_strToolData; }
  void SetToolDataText(const std::string& text) { m_strToolData = text; }
  // The tool data text as loaded.
  std::string GetParamText() const { return m_strLoadedToolData; }
  // Selects the section (none when null or empty) and reads its items.
  void SetToolDataCommand(const char* name);
  // Appends the item unless an equal one is there, and writes the section back.
  void AddTool(const ToolItem& item);
  // Removes the items at the ascending positions (all with null positions) and writes the
  // section back; the number removed.
  int RemoveTools(const int* positions, int nCount);
  void RefreshToolDataText();

  // ---- Page file ----
  // Each TRUE on success; FALSE leaves what was read so far. A settings object that cannot
  // read its attributes is reported (message 35090).
  // `Param` and the settings of the current type.
  BOOL Load(IAttrSet* pSet, int nFlag);
  // `Param` and the settings of every type (the default pane record); the current type's
  // element is required.
  BOOL LoadAll(IAttrSet* pSet, int nFlag);
  BOOL Save(IAttrSet* pSet, int nFlag) const;
  BOOL SaveAll(IAttrSet* pSet, int nFlag) const;
  BOOL LoadParam(IAttrSet* pParam);
  BOOL SaveParam(IAttrSet* pParam) const;
  // The record's entry of the page's symbol lists and titles; FALSE without a seen set.
  BOOL SaveListID(IAttrSet* pChild, std::set<std::string>* pSeen) const;
  BOOL SaveTitle(IAttrSet* pChild, std::set<std::string>* pSeen) const;

 private:
  void CloneModeDataOf(const CPaneRecord& other);
  BOOL LoadModeAttrs(CModeData* pData, IAttrSet* pMode, int nFlag);
  BOOL SaveModeElement(IAttrSet* pSet, const CModeData* pData, int nType, int nFlag) const;

  CRect m_rect;
  int m_nMode = 0;
  // Element 0 is always null; m_modeIndex[type] is the index of the type's object.
  std::vector<std::unique_ptr<CModeData>> m_modeData;
  std::map<int, int> m_modeIndex;
  int m_nSyncID = -1;
  ToolDataList m_toolItems;
  std::string m_strToolSection;
  std::string m_strToolData;
  std::string m_strLoadedToolData;
  int m_nCurrentToolId = 0;
  std::string m_strPaneName;
};

// The program-wide default settings of every pane type, loaded from the user's "def.xml" at
// start-up (CUserFolders::LoadDefXml) and written back by the mode sheets' default buttons.
extern CPaneRecord& g_DefaultPaneRecord;
