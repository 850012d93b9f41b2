#pragma once
// The settings of the quote list pane (pane type 4): the symbol list and the column title set
// it shows, the grid matrix, sorting, automatic paging, display options, the stored column
// widths and row order, the group selector's groups and the market alert conditions. Saved with
// the page under the attribute keys named by the accessors; attributes of the element that these
// settings do not know are kept and written back.

#include <string>
#include <utility>
#include <vector>

#include "qo/mode/AlertCondition.h"
#include "qo/mode/ModeData.h"
#include "qoSymbol/ListID.h"

class CQuoteModeData : public CModeData {
  DECLARE_DYNCREATE(CQuoteModeData)

 public:
  static constexpr int kModeId = 4;

  CQuoteModeData();
  CQuoteModeData(const CQuoteModeData&) = default;
  CQuoteModeData& operator=(const CQuoteModeData&) = delete;
  ~CQuoteModeData() override = default;

  // ---- Operations of the settings base ----
  // Font defaults, then the hub checks the list (a user list is offered to the list manager
  // first) and an unknown title set id gives way to the default title set.
  void ApplyDefaults() override;
  // The base fields, then Copy when the source is quote settings.
  void CopyFrom(const CModeData& src) override;
  // The base font reset, an empty user list and the title manager's default title set.
  void ResetFont() override;
  // "...|list;title": the list text after '|' and, when given, the title set id.
  void ParseParam(const std::string& text, BOOL bKeepLockedSymbol) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  BOOL UsesList() const override { return TRUE; }
  BOOL AcceptsListType(int /*nType*/) const override { return TRUE; }
  // bAllowMissing: a symbol the symbol table does not know is stored all the same. Kind 5 is
  // refused. bTestOnly: only the answer, nothing stored.
  BOOL SetSymbolID(const std::string& symbol, BOOL bAllowMissing, BOOL bTestOnly) override;
  // The symbol-table lookup of the stored active symbol (the argument is not read).
  BOOL IsSymbolKnown(const std::string& symbol) override;
  void ClearSymbolID() override { m_strActiveSymbolID.clear(); }
  // The title set id; TRUE.
  BOOL GetAuxID(std::string& id) override;
  void ResetAll() override;
  BOOL GetLockSymbol() const override { return m_nLockSymbol; }

  // A symbol read from the page that was not there (it was dropped by the load) is dropped.
  void FixUpAfterLoad();
  // Every own field but the automatic-width flag; nothing when copying onto itself.
  void Copy(const CQuoteModeData& src);
  // Binds the list to the hub's symbol list manager (name and symbols).
  void BindList() { BindListToManager(&m_listID); }
  // The checked alert ids of the market lists, rebuilt from the enabled conditions.
  void RebuildAlertListIDs();

  // The "AlertCondition" text of a condition list, and its reading (appends to the list).
  static std::string FormatAlertConditions(const std::vector<AlertCondition>& conditions);
  static void ParseAlertConditions(const std::string& text, std::vector<AlertCondition>& out);

  // ---- Accessors, by attribute key; setters store without checks ----
  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  int GetShowSubTitle() const { return m_nShowSubTitle; }
  void SetShowSubTitle(int n) { m_nShowSubTitle = n; }
  int GetSubTitleCnt() const { return m_nSubTitleCnt; }
  void SetSubTitleCnt(int n) { m_nSubTitleCnt = n; }
  void SetLockSymbol(int n) { m_nLockSymbol = n; }
  bool GetLockGroup() const override { return m_bLockGroup; }
  void SetLockGroup(bool b) { m_bLockGroup = b; }
  int GetRow() const { return m_nRow; }
  void SetRow(int n) { m_nRow = n; }
  int GetColumn() const override { return m_nColumn; }
  void SetColumn(int n) override { m_nColumn = n; }
  int GetCycleMode() const { return m_nCycleMode; }
  void SetCycleMode(int n) { m_nCycleMode = n; }
  bool GetPartialSort() const { return m_bPartialSort; }
  void SetPartialSort(bool b) { m_bPartialSort = b; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetFirstCol() const { return m_nFirstCol; }
  void SetFirstCol(int n) { m_nFirstCol = n; }
  int GetScreenStart() const { return m_nScreenStart; }
  void SetScreenStart(int n) { m_nScreenStart = n; }
  int GetGridAlign() const { return m_nGridAlign; }
  void SetGridAlign(int n) { m_nGridAlign = n; }
  int GetShowHeader() const { return m_nShowHeader; }
  void SetShowHeader(int n) { m_nShowHeader = n; }
  int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
  void SetShowUpDownSymbol(int n) { m_nShowUpDownSymbol = n; }
  int GetShowSuttle() const { return m_nShowSuttle; }
  void SetShowSuttle(int n) { m_nShowSuttle = n; }
  int GetAutoColumnWidth() const { return m_nAutoColumnWidth; }
  void SetAutoColumnWidth(int n) { m_nAutoColumnWidth = n; }
  int GetShowCursor() const { return m_nShowCursor; }
  void SetShowCursor(int n) { m_nShowCursor = n; }
  int GetBkCue() const { return m_nBkCue; }
  void SetBkCue(int n) { m_nBkCue = n; }
  int GetSignalCue() const { return m_nSignalCue; }
  void SetSignalCue(int n) { m_nSignalCue = n; }
  int GetRowMajorGrids() const { return m_nRowMajorGrids; }
  void SetRowMajorGrids(int n) { m_nRowMajorGrids = n; }
  int GetShowMessageField() const { return m_nShowMessageField; }
  void SetShowMessageField(int n) { m_nShowMessageField = n; }
  // The sub-grid at row r, column c of the grid matrix, in the settings' numbering order.
  int GetGridIndex(int r, int c) const {
    return m_nRowMajorGrids ? c + r * m_nColumn : r + c * m_nRow;
  }

  // Sort: column -1 for none.
  int GetSortColumn() const { return m_nSortColumn; }
  int GetAscending() const { return m_nAscending; }
  void SetSort(int nColumn, int nAscending) {
    m_nSortColumn = nColumn;
    m_nAscending = nAscending;
  }
  std::vector<UINT>& GetSortIdxInList() { return m_sortIdxInList; }
  std::vector<UINT>& GetSortIdx() { return m_sortIdx; }

  // Title set.
  std::string GetTitleListID() const override { return m_strTitleListID; }
  void SetTitleListID(const std::string& id) { m_strTitleListID = id; }

  // Column widths, in title-set order.
  std::vector<UINT>& GetColumnWidths() { return m_columnWidths; }
  int GetColumnWidthCount() const { return static_cast<int>(m_columnWidths.size()); }
  // n widths of 0.
  void ResetColumnWidths(int n);
  // Ignored outside the stored widths; bPad adds the cell margin of 6.
  void SetColumnWidth(int nIndex, UINT nWidth, bool bPad);

  // Groups and alerts: the getters hand out the stored container, the setters copy.
  std::vector<std::string>& GetGroupIDs() { return m_groupIDs; }
  void SetGroupIDs(const std::vector<std::string>& v) { m_groupIDs = v; }
  std::vector<UINT>& GetGroupTypes() { return m_groupTypes; }
  void SetGroupTypes(const std::vector<UINT>& v) { m_groupTypes = v; }
  std::vector<UINT>& GetSelectedGroups() { return m_selectedGroups; }
  void SetSelectedGroups(const std::vector<UINT>& v) { m_selectedGroups = v; }
  std::vector<std::string>& GetSelectAlertIDs() { return m_selectAlertIDs; }
  void SetSelectAlertIDs(const std::vector<std::string>& v) { m_selectAlertIDs = v; }
  std::vector<std::string>& GetCheckedAlertIDs() { return m_checkedAlertIDs; }
  void SetCheckedAlertIDs(const std::vector<std::string>& v) { m_checkedAlertIDs = v; }
  std::vector<AlertCondition>& GetAlertConditions() { return m_alertConditions; }
  void SetAlertConditions(const std::vector<AlertCondition>& v) { m_alertConditions = v; }

  // The active symbol and the one the last load read.
  const std::string& GetActiveSymbolID() const { return m_strActiveSymbolID; }
  const std::string& GetLoadedSymbolID() const { return m_strLoadedSymbolID; }

  // Attributes of the element that these settings do not know, as read (name, text).
  const std::vector<std::pair<std::string, std::string>>& GetOtherAttrs() const {
    return m_otherAttrs;
  }

 protected:
  // The list and symbol that the base's list and symbol operations serve.
  KeptListRef KeptList() override {
    return {&m_listID, KeptListRef::Check::IdsOrActivate, KeptListRef::Store::RefreshGiven};
  }
  KeptSymbolRef KeptSymbol() override { return {&m_strActiveSymbolID}; }

 private:
  int m_nShowTitle = 1;
  int m_nShowSubTitle = 1;
  int m_nSubTitleCnt = 0;
  int m_nLockSymbol = 0;
  bool m_bLockGroup = false;
  int m_nRow = 1;
  int m_nColumn = 1;
  std::string m_strTitleListID;
  int m_nCycleMode = 0;
  bool m_bPartialSort = true;
  std::vector<UINT> m_columnWidths;
  int m_nSortColumn = -1;
  int m_nAscending = 0;
  CListID m_listID;
  std::string m_strActiveSymbolID;
  std::string m_strLoadedSymbolID;
  int m_nCycleTime = 3;
  std::vector<UINT> m_sortIdxInList;
  std::vector<UINT> m_sortIdx;
  std::vector<std::string> m_groupIDs;
  std::vector<UINT> m_groupTypes;
  std::vector<UINT> m_selectedGroups;
  int m_nFirstCol = -1;
  int m_nScreenStart = 0;
  int m_nGridAlign = 1;
  int m_nShowHeader = 1;
  int m_nShowUpDownSymbol = 1;
  int m_nShowSuttle = 1;
  int m_nAutoColumnWidth = 0;
  int m_nShowCursor = 0;
  int m_nBkCue = 0;
  int m_nSignalCue = 0;
  int m_nRowMajorGrids = 0;
  std::vector<std::string> m_selectAlertIDs;
  std::vector<std::string> m_checkedAlertIDs;
  std::vector<AlertCondition> m_alertConditions;
  int m_nShowMessageField = 0;
  std::vector<std::pair<std::string, std::string>> m_otherAttrs;
};
