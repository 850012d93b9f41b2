#pragma once
// The settings of the bid/ask pane (pane type 7): the statistics symbol, the row interval, the
// chart kind and its tab strip, which parts show (title, chart, table, table columns) and the
// rotation through chart kinds. Saved with the page under the attribute keys of the accessors;
// attributes of the element that these settings do not know are kept and written back.

#include <string>
#include <utility>
#include <vector>

#include "qo/mode/ModeData.h"

class CBidAskModeData : public CModeData {
  DECLARE_DYNCREATE(CBidAskModeData)

 public:
  static constexpr int kModeId = 7;
  static constexpr int kColumnFlags = 13;
  static constexpr int kBidAskSetCount = 4;
  static constexpr int kChartKinds = 10;
  // Row intervals: one row a minute, every five minutes, per new data time.
  static constexpr int kFreqMinute = 101;
  static constexpr int kFreqFiveMinutes = 105;
  static constexpr int kFreqTick = 115;

  CBidAskModeData();
  CBidAskModeData(const CBidAskModeData&) = default;
  CBidAskModeData& operator=(const CBidAskModeData&) = delete;
  ~CBidAskModeData() override = default;

  // Shows the table when neither part shows, repairs "Freq" and "Type", then the base step.
  void ApplyDefaults() override;
  // The base fields, then Copy when the source is bid/ask settings.
  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
  // The settings' answer to the mode-data symbol check: MatchesGroupSymbol.
  BOOL IsSymbolKnown(const std::string& symbol) override;
  // Whether the symbol is the last symbol of a sub-group of the bid/ask symbol groups.
  static BOOL MatchesGroupSymbol(const std::string& symbol);

  // Every persistent value (not the base fields); nothing when copying onto itself.
  void Copy(const CBidAskModeData& src);

  // ---- Accessors, by attribute key; setters store without checks ----
  int GetShowTitle() const { return m_nShowTitle; }
  void SetShowTitle(int n) { m_nShowTitle = n; }
  void GetTopDownSize(int& nTop, int& nDown) const {
    nTop = m_nTopSize;
    nDown = m_nDownSize;
  }
  void SetTopDownSize(int nTop, int nDown) {
    m_nTopSize = nTop;
    m_nDownSize = nDown;
  }
  std::string GetID() const { return m_strID; }
  void SetID(const std::string& id) { m_strID = id; }
  int GetShowChart() const { return m_nShowChart; }
  void SetShowChart(int n) { m_nShowChart = n; }
  int GetShowTab() const { return m_nShowTab; }
  void SetShowTab(int n) { m_nShowTab = n; }
  int GetShowTable() const { return m_nShowTable; }
  void SetShowTable(int n) { m_nShowTable = n; }
  // Not const on purpose: the const GetFreq of the base is the settings' frequency code (8 for
  // these settings), which this accessor must not replace.
  int GetFreq() { return m_nFreq; }
  void SetFreq(int n) { m_nFreq = n; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  int GetDataMode() const { return m_nDataMode; }
  void SetDataMode(int n) { m_nDataMode = n; }
  int GetRotate() const { return m_nRotate; }
  void SetRotate(int n) { m_nRotate = n; }
  int GetCycleTime() const { return m_nCycleTime; }
  void SetCycleTime(int n) { m_nCycleTime = n; }
  int GetLineWidth() const { return m_nLineWidth; }
  void SetLineWidth(int n) { m_nLineWidth = n; }
  // Entry k (0 to 11) shows table column k + 1; 1 outside 0 to 12, and setting there is ignored.
  int IsColumnShown(int nIndex) const;
  void ShowColumn(int nIndex, int bShow);
  const std::vector<UINT>& GetChartIDs() const { return m_chartIDs; }
  void SetChartIDs(const std::vector<UINT>& ids) { m_chartIDs = ids; }
  const std::vector<UINT>& GetSelectChartIDs() const { return m_selectChartIDs; }
  void SetSelectChartIDs(const std::vector<UINT>& ids) { m_selectChartIDs = ids; }
  int GetDataType() const { return m_nDataType; }
  void SetDataType(int n) { m_nDataType = n; }
  int GetUpDownLimit() const { return m_nUpDownLimit; }
  void SetUpDownLimit(int n) { m_nUpDownLimit = n; }
  // 0 outside 0 to 3, and setting there is ignored.
  int GetBidAskSet(int nIndex) const;
  void SetBidAskSet(int nIndex, int nValue);

  // The chart ids the tab strip shows: 0 to 9 while "ChartID" is empty; else "SelectChartID"
  // when it has entries, else "ChartID".
  const std::vector<UINT>& GetTabChartIDs() const;

  // Attributes of the element that these settings do not know, as read (name, text).
  const std::vector<std::pair<std::string, std::string>>& GetOtherAttrs() const {
    return m_otherAttrs;
  }

 private:
  int m_nShowTitle = 1;
  int m_nTopSize = 1;
  int m_nDownSize = 1;
  std::string m_strID = "TSE.TW";
  int m_nShowChart = 1;
  int m_nShowTab = 1;
  int m_nShowTable = 1;
  int m_nFreq = kFreqFiveMinutes;
  int m_nType = 5;
  int m_nDataMode = 1;
  int m_nRotate = 0;
  int m_nCycleTime = 5;
  int m_nLineWidth = 2;
  int m_showCol[kColumnFlags];
  std::vector<UINT> m_chartIDs;
  std::vector<UINT> m_selectChartIDs;
  int m_nDataType = 0;
  int m_nUpDownLimit = 1;
  int m_bidAskSet[kBidAskSetCount] = {};
  std::vector<std::pair<std::string, std::string>> m_otherAttrs;
  // Run time only: 0 to 9.
  std::vector<UINT> m_defaultChartIDs;
};

// The same settings under a second class name; nothing creates it but its class record.
class CBidAskModeData_Unused : public CBidAskModeData {
  DECLARE_DYNCREATE(CBidAskModeData_Unused)

 public:
  CBidAskModeData_Unused() = default;
  void CopyFrom(const CModeData& src) override;
  BOOL SaveAttrs(IAttrSet* pSet, int nFlags) const override;
  BOOL LoadAttrs(IAttrSet* pSet, int nFlags) override;
};
