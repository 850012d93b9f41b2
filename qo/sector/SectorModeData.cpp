#include "qo/sector/SectorModeData.h"

#include <algorithm>
#include <set>

#include "qo/mode/ModeAttrText.h"
#include "qoUtil/AttrSet.h"

IMPLEMENT_DYNCREATE(CSectorModeData, CModeData)

namespace {

// Missing entries stay as they are; a malformed entry fails the load.
void ReadFields(IAttrSet* pSet, int* fields) {
  std::string text;
  if (!pSet->GetAttrText("ShowField", text) || text.empty()) return;
  int i = 0;
  size_t start = 0;
  while (i < CSectorModeData::kFieldCount) {
    const size_t at = text.find(',', start);
    int value = 0;
    if (!qoutil::ParseInt(text.substr(start, at == std::string::npos ? at : at - start), value))
      throw CAttrSetException("ShowField");
    fields[i++] = value;
    if (at == std::string::npos) break;
    start = at + 1;
  }
}

const std::set<std::string>& KnownKeys() {
  static const std::set<std::string> keys = {
      "Init",          "Index",       "FontSize",         "TextFontFace",
      "DigitFontFace", "ShowTitle",   "GroupIdx",         "GroupSubIdx",
      "NationalIndex", "ShowTable",   "ShowChart",        "Layout",
      "ShowTab",       "Type",        "CycleMode",        "CycleSec",
      "ShowField",     "ShowHeader",  "ShowUpDownSymbol", "ShowIdxInfo",
      "ShowScatter",   "ChartRotate", "ChartCycleTime"};
  return keys;
}

}  // namespace

CSectorModeData::CSectorModeData() : CModeData(kModeId) {}

void CSectorModeData::CopyFrom(const CModeData& src) {
  if (&src == this) return;
  Assign(src);
  const auto* other = DYNAMIC_DOWNCAST(CSectorModeData, &src);
  if (!other) return;
  m_nShowTitle = other->m_nShowTitle;
  m_strGroupIdx = other->m_strGroupIdx;
  m_strGroupSubIdx = other->m_strGroupSubIdx;
  m_nNationalIndex = other->m_nNationalIndex;
  m_nShowTable = other->m_nShowTable;
  m_nShowChart = other->m_nShowChart;
  m_nLayout = other->m_nLayout;
  m_nShowTab = other->m_nShowTab;
  m_nType = other->m_nType;
  m_nCycleMode = other->m_nCycleMode;
  m_nCycleSec = other->m_nCycleSec;
  std::copy(std::begin(other->m_showField), std::end(other->m_showField), m_showField);
  m_nShowHeader = other->m_nShowHeader;
  m_nShowUpDownSymbol = other->m_nShowUpDownSymbol;
  m_nShowIdxInfo = other->m_nShowIdxInfo;
  m_nShowScatter = other->m_nShowScatter;
  m_nChartRotate = other->m_nChartRotate;
  m_nChartCycleTime = other->m_nChartCycleTime;
  m_otherAttrs = other->m_otherAttrs;
}

BOOL CSectorModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) SaveFontAttrs(pSet);
    h.SetAttr("ShowTitle", m_nShowTitle);
    h.SetAttr("GroupIdx", m_strGroupIdx);
    h.SetAttr("GroupSubIdx", m_strGroupSubIdx);
    h.SetAttr("NationalIndex", m_nNationalIndex);
    h.SetAttr("ShowTable", m_nShowTable);
    h.SetAttr("ShowChart", m_nShowChart);
    h.SetAttr("Layout", m_nLayout);
    h.SetAttr("ShowTab", m_nShowTab);
    h.SetAttr("Type", m_nType);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("CycleSec", m_nCycleSec);
    h.SetAttr("ShowField", JoinAttrList(m_showField));
    h.SetAttr("ShowHeader", m_nShowHeader);
    h.SetAttr("ShowUpDownSymbol", m_nShowUpDownSymbol);
    h.SetAttr("ShowIdxInfo", m_nShowIdxInfo);
    h.SetAttr("ShowScatter", m_nShowScatter);
    h.SetAttr("ChartRotate", m_nChartRotate);
    h.SetAttr("ChartCycleTime", m_nChartCycleTime);
    SaveOtherAttrs(pSet, m_otherAttrs);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CSectorModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    h.GetOptionalAttr("ShowTitle", m_nShowTitle, 1);
    h.GetOptionalAttr("GroupIdx", m_strGroupIdx, std::string());
    h.GetOptionalAttr("GroupSubIdx", m_strGroupSubIdx, std::string());
    h.GetOptionalAttr("NationalIndex", m_nNationalIndex, 0);
    h.GetOptionalAttr("ShowTable", m_nShowTable, 1);
    h.GetOptionalAttr("ShowChart", m_nShowChart, 1);
    h.GetOptionalAttr("Layout", m_nLayout, 2);
    h.GetOptionalAttr("ShowTab", m_nShowTab, 1);
    h.GetOptionalAttr("Type", m_nType, 1);
    // Layouts from before the switch rotated their groups.
    h.GetOptionalAttr("CycleMode", m_nCycleMode, 1);
    h.GetOptionalAttr("CycleSec", m_nCycleSec, 5);
    ReadFields(pSet, m_showField);
    h.GetOptionalAttr("ShowHeader", m_nShowHeader, 1);
    h.GetOptionalAttr("ShowUpDownSymbol", m_nShowUpDownSymbol, 1);
    h.GetOptionalAttr("ShowIdxInfo", m_nShowIdxInfo, 0);
    h.GetOptionalAttr("ShowScatter", m_nShowScatter, 0);
    h.GetOptionalAttr("ChartRotate", m_nChartRotate, 0);
    h.GetOptionalAttr("ChartCycleTime", m_nChartCycleTime, 5);
    m_otherAttrs = ReadOtherAttrs(pSet, KnownKeys());
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}
