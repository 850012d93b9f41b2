#pragma once
// The settings of a sector pane (pane type 9): the sector group and sub-group it shows, its
// table and chart, the rotation of groups and charts, the table columns, the sort, the state
// of its windows (active symbols, first rows, splitters) and the fonts. Attributes it does not
// know are kept as read and written back.

#include <string>
#include <utility>
#include <vector>

#include "qo/mode/ModeData.h"

class CSectorModeData : public CModeData {
  DECLARE_DYNCREATE(CSectorModeData)

 public:
  static constexpr int kModeId = 9;
  static constexpr int kFieldCount = 8;

  CSectorModeData();

  // The font settings and every sector key of another sector settings object.
  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;

  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  // The group id of older pages; the pane converts it and empties it when the group loads.
  std::string GetGroupID() const { return m_strGroupID; }
  void SetGroupID(std::string s) { m_strGroupID = std::move(s); }
  std::string GetGroupIdx() const { return m_strGroupIdx; }
  void SetGroupIdx(std::string s) { m_strGroupIdx = std::move(s); }
  std::string GetGroupSubIdx() const { return m_strGroupSubIdx; }
  void SetGroupSubIdx(std::string s) { m_strGroupSubIdx = std::move(s); }
  int GetNationalIndex() const { return m_nNationalIndex; }
  void SetNationalIndex(int n) { m_nNationalIndex = n; }
  int GetShowTable() const { return m_nShowTable; }
  void SetShowTable(int n) { m_nShowTable = n; }
  int GetShowChart() const { return m_nShowChart; }
  void SetShowChart(int n) { m_nShowChart = n; }
  int GetLayout() const { return m_nLayout; }
  void SetLayout(int n) { m_nLayout = n; }
  int GetShowTab() const { return m_nShowTab; }
  void SetShowTab(int n) { m_nShowTab = n; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetDynamic() const { return m_nDynamic; }
  void SetDynamic(int n) { m_nDynamic = n; }
  int GetCSTabType() const { return m_nCSTabType; }
  void SetCSTabType(int n) { m_nCSTabType = n; }
  int GetFITabType() const { return m_nFITabType; }
  void SetFITabType(int n) { m_nFITabType = n; }
  int GetSortType() const { return m_nSortType; }
  void SetSortType(int n) { m_nSortType = n; }
  int GetSortColumn() const { return m_nSortColumn; }
  // Without a sort direction no column is sorted.
  void SetSortColumn(int c) { m_nSortColumn = m_nSortType != 0 ? c : -1; }
  int GetCycleMode() const { return m_nCycleMode; }
  void SetCycleMode(int n) { m_nCycleMode = n; }
  int GetCycleSec() const { return m_nCycleSec; }
  void SetCycleSec(int n) { m_nCycleSec = n; }
  // Entry 0 to 7; 0 outside.
  int GetShowField(int i) const { return i >= 0 && i < kFieldCount ? m_showField[i] : 0; }
  void SetShowField(int i, int n) {
    if (i >= 0 && i < kFieldCount) m_showField[i] = n;
  }
  BOOL HasShownField() const;
  int GetShowHeader() const { return m_nShowHeader; }
  void SetShowHeader(int n) { m_nShowHeader = n; }
  int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
  void SetShowUpDownSymbol(int n) { m_nShowUpDownSymbol = n; }
  int GetShowSuttle() const { return m_nShowSuttle; }
  void SetShowSuttle(int n) { m_nShowSuttle = n; }
  int GetShowIdxInfo() const { return m_nShowIdxInfo; }
  void SetShowIdxInfo(int n) { m_nShowIdxInfo = n; }
  int GetShowScrollbar() const { return m_nShowScrollbar; }
  void SetShowScrollbar(int n) { m_nShowScrollbar = n; }
  int GetShowScatter() const { return m_nShowScatter; }
  void SetShowScatter(int n) { m_nShowScatter = n; }
  int GetChartRotate() const { return m_nChartRotate; }
  void SetChartRotate(int n) { m_nChartRotate = n; }
  int GetChartCycleTime() const { return m_nChartCycleTime; }
  void SetChartCycleTime(int n) { m_nChartCycleTime = n; }

  // Per window (0 the grid and bar chart, 1 and 2 the index-information windows): the active
  // symbol, the first visible row, the sort field and state. A read outside gives empty or 0; a
  // write first makes the list three entries long, then stores only for 0 to 2.
  std::string GetActiveSymbolID(int i) const;
  void SetActiveSymbolID(int i, const std::string& id);
  int GetScreenStart(int i) const { return Entry(m_screenStart, i); }
  void SetScreenStart(int i, int v) { SetEntry(m_screenStart, i, v); }
  int GetSortFieldId(int i) const { return Entry(m_sortFieldId, i); }
  void SetSortFieldId(int i, int v) { SetEntry(m_sortFieldId, i, v); }
  int GetSortState(int i) const { return Entry(m_sortState, i); }
  void SetSortState(int i, int v) { SetEntry(m_sortState, i, v); }
  // Splitter positions as numerator/denominator pairs.
  std::vector<unsigned>& GetSeparateRate() { return m_separateRate; }
  void SetSeparateRate(const std::vector<unsigned>& rates) { m_separateRate = rates; }

 private:
  static constexpr size_t kWindowSlots = 3;
  static int Entry(const std::vector<unsigned>& list, int i);
  static void SetEntry(std::vector<unsigned>& list, int i, int v);

  int m_nShowTitle = 1;
  std::string m_strGroupID;
  int m_nShowTable = 1;
  int m_nShowChart = 1;
  int m_nLayout = 2;
  int m_nShowTab = 1;
  int m_nType = 1;
  int m_nSortType = 0;
  int m_nSortColumn = -1;
  int m_nCycleMode = 0;
  int m_nCycleSec = 5;
  int m_showField[kFieldCount] = {1, 1, 1, 1, 1, 1, 1, 1};
  int m_nShowHeader = 1;
  int m_nShowUpDownSymbol = 1;
  int m_nShowSuttle = 1;
  int m_nShowIdxInfo = 0;
  int m_nShowScrollbar = 1;
  int m_nChartRotate = 0;
  int m_nShowScatter = 0;
  int m_nChartCycleTime = 5;
  std::vector<std::string> m_activeSymbolID;
  std::vector<unsigned> m_screenStart;
  std::vector<unsigned> m_sortFieldId;
  std::vector<unsigned> m_sortState;
  std::vector<unsigned> m_separateRate;
  int m_nCSTabType = 1;
  int m_nFITabType = 0;
  std::string m_strGroupIdx;
  std::string m_strGroupSubIdx;
  int m_nNationalIndex = 0;
  int m_nDynamic = 0;
  std::vector<std::pair<std::string, std::string>> m_otherAttrs;
};

// A second class name of the same settings, as older pages name it.
class CSectorModeData_Unused : public CSectorModeData {
  DECLARE_DYNCREATE(CSectorModeData_Unused)
};
