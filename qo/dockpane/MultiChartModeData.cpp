#include "qo/dockpane/MultiChartModeData.h"

#include <cstdlib>

#include "feed/Fields.h"
#include "qo/marketdata/StockMgr.h"
#include "qoUtil/AttrSet.h"

IMPLEMENT_DYNCREATE(CMultiChartModeData, CModeData)

namespace {

constexpr char kSymbolParamHead[] = "MC";

int InRangeOr(int value, int low, int high, int fallback) {
  return value < low || value > high ? fallback : value;
}

IStockMgrService* Service() { return g_pStockMgr ? g_pStockMgr->GetService() : nullptr; }

BOOL LookUpKind(const std::string& symbol, int& kind) {
  IStockMgrService* service = Service();
  return service && service->LookUpSymbolGetInt(SYMQ_KIND, symbol, std::string(), kind);
}

}  // namespace

CMultiChartModeData::CMultiChartModeData() : CModeData(kModeId) {}

void CMultiChartModeData::ApplyDefaults() {
  CModeData::ApplyDefaults();
  LookupList(&m_listID);
  m_nCol = InRangeOr(m_nCol, 1, 5, 3);
  m_nRow = InRangeOr(m_nRow, 1, 5, 3);
  m_nCycleTime = InRangeOr(m_nCycleTime, 3, 180, 3);
}

void CMultiChartModeData::CopyFrom(const CModeData& src) {
  Assign(src);
  const auto* other = DYNAMIC_DOWNCAST(CMultiChartModeData, &src);
  if (!other || other == this) return;
  m_listID = other->m_listID;
  m_nLockSymbol = other->m_nLockSymbol;
  m_nCol = other->m_nCol;
  m_nRow = other->m_nRow;
  m_nMark = other->m_nMark;
  m_strMarkID = other->m_strMarkID;
  m_strSymbolID = other->m_strSymbolID;
  m_strLoadedSymbolID = other->m_strLoadedSymbolID;
  m_nVolChart = other->m_nVolChart;
  m_nCycleMode = other->m_nCycleMode;
  m_nCycleTime = other->m_nCycleTime;
  m_nScreenStart = other->m_nScreenStart;
  m_nLineWidth = other->m_nLineWidth;
  m_nShowSymbolID = other->m_nShowSymbolID;
}

BOOL CMultiChartModeData::SaveAttrs(IAttrSet* pSet, int /*nFlags*/) const {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    if (HasPaneSettings()) {
      SaveFontAttrs(pSet);
      h.SetAttr("ListID", m_listID.GetText());
      h.SetAttr("MarkID", m_strMarkID);
      h.SetAttr("SymbolID", m_strSymbolID);
    }
    h.SetAttr("LockSymbol", m_nLockSymbol);
    h.SetAttr("Col", m_nCol);
    h.SetAttr("Row", m_nRow);
    h.SetAttr("Mark", m_nMark);
    h.SetAttr("VolChart", m_nVolChart);
    h.SetAttr("CycleMode", m_nCycleMode);
    h.SetAttr("CycleTime", m_nCycleTime);
    h.SetAttr("ScreenStart", m_nScreenStart);
    h.SetAttr("LineWidth", m_nLineWidth);
    h.SetAttr("ShowSymbolID", m_nShowSymbolID);
    SaveUseUserAttrs(pSet, false);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL CMultiChartModeData::LoadAttrs(IAttrSet* pSet, int /*nFlags*/) {
  if (!pSet) return FALSE;
  try {
    const CAttrSetHelper h(pSet);
    LoadFontAttrs(pSet);
    std::string text;
    h.GetOptionalAttr("ListID", text, std::string());
    // A text without the "type," head (an older or hand-edited page) names a user list; an odd
    // value must not fail the whole page.
    CListID list;
    if (!text.empty()) list.FromStringForList(text);
    m_listID = list;
    h.GetOptionalAttr("MarkID", m_strMarkID, std::string());
    h.GetOptionalAttr("SymbolID", m_strSymbolID, std::string());
    h.GetOptionalAttr("LockSymbol", m_nLockSymbol, 0);
    h.GetOptionalAttr("Col", m_nCol, 3);
    h.GetOptionalAttr("Row", m_nRow, 3);
    h.GetOptionalAttr("Mark", m_nMark, 0);
    h.GetOptionalAttr("VolChart", m_nVolChart, 0);
    h.GetOptionalAttr("CycleMode", m_nCycleMode, 0);
    h.GetOptionalAttr("CycleTime", m_nCycleTime, 3);
    h.GetOptionalAttr("ScreenStart", m_nScreenStart, 0);
    h.GetOptionalAttr("LineWidth", m_nLineWidth, 2);
    h.GetOptionalAttr("ShowSymbolID", m_nShowSymbolID, 0);
    LoadUseUserAttrs(pSet);
  } catch (const CAttrSetException&) {
    return FALSE;
  }
  m_strLoadedSymbolID = m_strSymbolID;
  return TRUE;
}

void CMultiChartModeData::ParseListParam(const std::string& text) {
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return;
  const std::string rest = text.substr(bar + 1);
  CListID list;
  if (!rest.empty() && list.FromString(rest)) SetListID(&list);
}

void CMultiChartModeData::ParseSymbolParam(const std::string& text) {
  const std::string head = kSymbolParamHead;
  if (text.size() <= head.size() || text.compare(0, head.size(), head) != 0) return;
  const size_t comma = text.find(',');
  if (comma == std::string::npos || comma + 1 >= text.size()) return;
  const std::string rest = text.substr(comma + 1);
  m_nCol = std::atoi(rest.c_str());
  const size_t next = rest.find(',');
  if (next != std::string::npos && next + 1 < rest.size())
    m_nRow = std::atoi(rest.c_str() + next + 1);
}

BOOL CMultiChartModeData::IsSymbolKnown(const std::string& /*symbol*/) {
  int kind = 0;
  return LookUpKind(m_strSymbolID, kind);
}
