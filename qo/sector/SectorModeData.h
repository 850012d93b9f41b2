#pragma once
// The settings of a sector pane (pane type 9): the sector group and sub-group it shows, its
// table and chart, the rotation of groups and charts, the table columns and the fonts.
// Attributes it does not know are kept as read and written back.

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
  const std::string& GetGroupIdx() const { return m_strGroupIdx; }
  void SetGroupIdx(const std::string& s) { m_strGroupIdx = s; }
  const std::string& GetGroupSubIdx() const { return m_strGroupSubIdx; }
  void SetGroupSubIdx(const std::string& s) { m_strGroupSubIdx = s; }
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
  int GetCycleMode() const { return m_nCycleMode; }
  void SetCycleMode(int n) { m_nCycleMode = n; }
  int GetCycleSec() const { return m_nCycleSec; }
  void SetCycleSec(int n) { m_nCycleSec = n; }
  // Entry 0 to 7; 0 outside.
  int GetShowField(int i) const { return i >= 0 && i < kFieldCount ? m_showField[i] : 0; }
  void SetShowField(int i, int n) {
    if (i >= 0 && i < kFieldCount) m_showField[i] = n;
  }
  int GetShowHeader() const { return m_nShowHeader; }
  void SetShowHeader(int n) { m_nShowHeader = n; }
  int GetShowUpDownSymbol() const { return m_nShowUpDownSymbol; }
  void SetShowUpDownSymbol(int n) { m_nShowUpDownSymbol = n; }
  int GetShowIdxInfo() const { return m_nShowIdxInfo; }
  void SetShowIdxInfo(int n) { m_nShowIdxInfo = n; }
  int GetShowScatter() const { return m_nShowScatter; }
  void SetShowScatter(int n) { m_nShowScatter = n; }
  int GetChartRotate() const { return m_nChartRotate; }
  void SetChartRotate(int n) { m_nChartRotate = n; }
  int GetChartCycleTime() const { return m_nChartCycleTime; }
  void SetChartCycleTime(int n) { m_nChartCycleTime = n; }

 private:
  int m_nShowTitle = 1;
  std::string m_strGroupIdx;
  std::string m_strGroupSubIdx;
  int m_nNationalIndex = 0;
  int m_nShowTable = 1;
  int m_nShowChart = 1;
  int m_nLayout = 2;
  int m_nShowTab = 1;
  int m_nType = 1;
  int m_nCycleMode = 0;
  int m_nCycleSec = 5;
  int m_showField[kFieldCount] = {1, 1, 1, 1, 1, 1, 1, 1};
  int m_nShowHeader = 1;
  int m_nShowUpDownSymbol = 1;
  int m_nShowIdxInfo = 0;
  int m_nShowScatter = 0;
  int m_nChartRotate = 0;
  int m_nChartCycleTime = 5;
  std::vector<std::pair<std::string, std::string>> m_otherAttrs;
};
