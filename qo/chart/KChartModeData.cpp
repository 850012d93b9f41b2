#include "qo/chart/KChartModeData.h"

#include "qo/marketdata/StockMgr.h"

IMPLEMENT_DYNCREATE(CKChartModeData, CKeptModeData)

int CKChartModeData::GetChartType(int freq) const {
  auto it = m_chartTypes.find(freq);
  const int type = it == m_chartTypes.end() ? 0 : it->second;
  if (type != 5) return type;
  // Sub-charts only: the sixth sub-chart cannot stand in for the main chart.
  for (int i = 0; i < 5; ++i) {
    const CKChartSubSetting* sub = GetSubSetting(freq, i);
    if (sub && sub->IsShown()) return 5;
  }
  return 1;
}

CKChartMainSetting* CKChartModeData::GetMainSetting(int freq) const {
  auto it = m_freqs.find(freq);
  return it == m_freqs.end() ? nullptr : &it->second->main;
}

CKChartSubSetting* CKChartModeData::GetSubSetting(int freq, int index) const {
  if (index < 0 || index >= SUB_COUNT) return nullptr;
  auto it = m_freqs.find(freq);
  return it == m_freqs.end() ? nullptr : it->second->subs[index].get();
}

void CKChartModeData::EnsureFrequency(int freq) {
  auto& slot = m_freqs[freq];
  if (slot) return;
  slot = std::make_unique<FreqSettings>();
  for (auto& sub : slot->subs) {
    sub = std::make_unique<CKChartSubSetting>();
    sub->SetShown(false);
  }
}

// ---- chart window ----

namespace {
// 3, then 4 to 24 in steps of 2, then 27 to 42 in steps of 3, then 46 to 54 in steps of 4.
constexpr int kBarWidths[CKChartModeData::ZOOM_LEVELS] = {
    3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 42, 46, 50, 54};
}  // namespace

int CKChartModeData::GetBarWidth() const {
  const int i = m_nZoomIndex < 0 ? 0 : m_nZoomIndex >= ZOOM_LEVELS ? ZOOM_LEVELS - 1 : m_nZoomIndex;
  return kBarWidths[i];
}

int CKChartModeData::ZoomIn() {
  if (m_nZoomIndex >= ZOOM_LEVELS - 1) return 0;
  ++m_nZoomIndex;
  return 1;
}

int CKChartModeData::ZoomOut() {
  if (m_nZoomIndex <= 0) return 0;
  --m_nZoomIndex;
  return 1;
}

void CKChartModeData::CopyFrom(const CModeData& src) {
  CKeptModeData::CopyFrom(src);
  const auto* k = DYNAMIC_DOWNCAST(CKChartModeData, &src);
  if (!k || k == this) return;
  m_nFreq = k->m_nFreq;
  m_nCoordType = k->m_nCoordType;
  m_nLineWidth = k->m_nLineWidth;
  m_bShowGrid = k->m_bShowGrid;
  m_bShowHighLowPrice = k->m_bShowHighLowPrice;
  m_bShowSymbolID = k->m_bShowSymbolID;
  m_bShowMarkers = k->m_bShowMarkers;
  m_bShowLatestValues = k->m_bShowLatestValues;
  m_bShowAllLatestValues = k->m_bShowAllLatestValues;
  m_chartTypes = k->m_chartTypes;
  m_freqs.clear();
  for (const auto& [freq, from] : k->m_freqs) {
    if (!from) continue;
    auto to = std::make_unique<FreqSettings>();
    to->main = from->main;
    to->compareSymbol = from->compareSymbol;
    for (int i = 0; i < SUB_COUNT; ++i)
      if (from->subs[i]) to->subs[i] = std::make_unique<CKChartSubSetting>(*from->subs[i]);
    m_freqs[freq] = std::move(to);
  }
  m_nZoomIndex = k->m_nZoomIndex;
  m_nSelectedArea = k->m_nSelectedArea;
  m_bLayoutChanged = k->m_bLayoutChanged;
  m_bShowDR = k->m_bShowDR;
  m_bShowPriceAxis = k->m_bShowPriceAxis;
  m_maximized = k->m_maximized;
  m_strSymbol = k->m_strSymbol;
  m_bLockSymbol = k->m_bLockSymbol;
  m_watchList = k->m_watchList;
  m_bSymbolRotate = k->m_bSymbolRotate;
  m_nSymbolCycleTime = k->m_nSymbolCycleTime;
  m_bFixedShowInspectWnd = k->m_bFixedShowInspectWnd;
  m_nInspWndWidth = k->m_nInspWndWidth;
}

int CKChartModeData::GetMaximizedArea(int freq) const {
  auto it = m_maximized.find(freq);
  return it == m_maximized.end() ? -1 : it->second;
}

BOOL CKChartModeData::GetSymbolID(std::string& symbol) {
  if (m_strSymbol.empty()) return FALSE;
  symbol = m_strSymbol;
  return TRUE;
}

BOOL CKChartModeData::SetSymbolID(const std::string& symbol, BOOL /*bForce*/, BOOL bTestOnly) {
  if (!bTestOnly) m_strSymbol = symbol;
  return TRUE;
}

BOOL CKChartModeData::GetCompareSymbol(std::string& symbol) const {
  auto it = m_freqs.find(1);
  if (it == m_freqs.end() || it->second->compareSymbol.empty()) return FALSE;
  symbol = it->second->compareSymbol;
  return TRUE;
}

BOOL CKChartModeData::SetCompareSymbolForAllFreqs(const std::string& symbol) {
  for (auto& [freq, settings] : m_freqs)
    if (settings) settings->compareSymbol = symbol;
  return TRUE;
}

BOOL CKChartModeData::EnsureSymbol() {
  std::string compare;
  if (GetCompareSymbol(compare) || !g_pStockMgr) return TRUE;
  std::string symbol;
  if (GetSymbolID(symbol) && g_pStockMgr->GetBenchmarkID(symbol, compare) && !compare.empty()) {
    SetCompareSymbolForAllFreqs(compare);
    return TRUE;
  }
  // No benchmark: the first symbol the hub finds through the watch list (or its fallbacks).
  CListID list(m_watchList);
  if (g_pStockMgr->GetService()->GetFirstSymbol(compare, &list) && !compare.empty())
    SetCompareSymbolForAllFreqs(compare);
  return TRUE;
}

CListID* CKChartModeData::GetListID(BOOL bCheck) {
  if (bCheck) ActivateList(&m_watchList, 1);
  return &m_watchList;
}

void CKChartModeData::SetListID(CListID* pList) {
  if (!pList) return;
  CListID list(*pList);
  list.SetData(pList->GetType(), pList->GetID(), 0);
  m_watchList = list;
}

void CKChartModeData::BindSymbolList() {
  ActivateList(&m_watchList, 1);
  BindListToManager(&m_watchList);
}
