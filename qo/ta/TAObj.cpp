/*
 * Keeps the lists behind the chart model and answers lookups on them: bar series, indicators,
 * real-time bars, area scales and the date anchor. A series enters through AddSeries and is found
 * again by type and name in GetFitHistData; the range and anchor methods reach the price bars that
 * way through GetMainData. Teardown runs from ResetData through RemoveAllSeries, which also drops
 * the indicators and the real-time buffer. GetAnchorDate with bSet stores the index that
 * GetDaysFromAnchor later counts from, so the two share m_anchorIndex and depend on that order.
 */
#include "qo/ta/TAObj.h"

#include <algorithm>

#include "qo/base/ColorScheme.h"
#include "qo/base/PeriodIterator.h"
#include "qo/ta/ChartFrequency.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADate.h"
#include "qo/ta/TAServices.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Wnd.h"

IMPLEMENT_DYNCREATE(CTAObj, CObject)

CTAObj::CTAObj() = default;

CTAObj::~CTAObj() { FreeRealtimeBuffer(); }

void CTAObj::DropRealtimeArray() {
  m_rtBars.reset();
  m_rtCapacity = 0;
  m_rtUsed = 0;
}

void CTAObj::FreeRealtimeBuffer() {
  DropRealtimeArray();
  m_rtBarCount = 0;
}

// A null m_pModeData also gives null, so callers have one case to test for missing and foreign
// settings.
IKChartSettings* CTAObj::GetKChartModeData() const {
  return dynamic_cast<IKChartSettings*>(m_pModeData);
}

void CTAObj::GetSymbolDisplayName(std::string& out, const std::string& symbolId,
                                  bool bWithId) const {
  if (m_pServices)
    m_pServices->GetSymbolDisplayName(out, symbolId, bWithId);
  else
    out = symbolId;
}

// Without a colour table every slot answers 0, which is black as a COLORREF.
COLORREF CTAObj::GetColor(int nSlot) const {
  return m_pColorTable ? m_pColorTable->GetColor(nSlot) : 0;
}

int CTAObj::GetFrequency(CStockKey* pKey) const {
  return GetChartFrequency(GetKChartModeData(), pKey);
}

// Without a key or services the code comes back unchanged, so callers need not check either first.
int CTAObj::GetHistFrequency(CStockKey* pKey, int nCode) const {
  if (!pKey || !m_pServices || !m_pServices->IsShowTSEKData() || pKey->GetSymbolType() != 1)
    return nCode;
  return GetTSEKHistFrequency(nCode);
}

// ---- Series list ----

TADataSeriesRef CTAObj::GetFitHistData(int nType, const char* pszName, int* pIndex) const {
  for (size_t i = 0; i < m_series.size(); ++i) {
    const TADataSeriesRef& s = m_series[i];
    if (!s || s->GetType() != nType) continue;
    // A null name matches the first series of the type whatever it is called. When nothing
    // matches, *pIndex keeps its old value, so test the returned reference and not the index.
    if (pszName && s->GetName() != pszName) continue;
    if (pIndex) *pIndex = static_cast<int>(i);
    return s;
  }
  return nullptr;
}

TADataSeriesRef CTAObj::GetMainData() const {
  return GetFitHistData(GetDataTypeForIndicator(0), nullptr);
}

bool CTAObj::AddSeries(CStockKey*, int nIndicatorId, const std::string& name, const void* pRecords,
                       int nCount, int nKind, int S, int V, int F, int R, int A) {
  const int type = GetDataTypeForIndicator(nIndicatorId);
  TADataSeriesRef series;
  try {
    series = std::make_shared<CTADataSeries>(type, name, S, V, F, R, A, pRecords, nCount, nKind);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (int) {  // the series' room, already reported to the user
    return false;
  }
  // The old series of the same type and name goes only now, after the new one was built: the
  // failure returns above leave the list as it was. Series with the same type but another name
  // stay.
  m_series.erase(std::remove_if(m_series.begin(), m_series.end(),
                                [&](const TADataSeriesRef& s) {
                                  return s && s->GetType() == type && s->GetName() == name;
                                }),
                 m_series.end());
  // The price series leads the list: the walks over the extra series start after it.
  if (type == 0)
    m_series.insert(m_series.begin(), series);
  else
    m_series.push_back(series);
  return true;
}

bool CTAObj::UnsubscribeSeries(CStockKey* pKey, const CTADataSeries& series) {
  const int type = series.GetType();
  const std::string name = series.GetName();
  for (auto it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    const int code = it.GetCode();
    // Types above 0 are removed by type, plain code and name. Price history has no name and goes
    // through GetHistFrequency, which may swap the code for the key's symbol type.
    const BOOL ok = type > 0 ? pKey->RemoveTADataType(type, code, name)
                             : pKey->RemoveHistDataType(GetHistFrequency(pKey, code));
    if (!ok) return false;
  }
  return true;
}

bool CTAObj::RemoveSeries(CStockKey* pKey, int nIndex) {
  if (!pKey || nIndex < 0 || nIndex >= static_cast<int>(m_series.size())) return false;
  const TADataSeriesRef& s = m_series[static_cast<size_t>(nIndex)];
  // When the key refuses, the series stays in the list and the call can be repeated. An empty
  // entry has nothing to unsubscribe and is just erased.
  if (s && !UnsubscribeSeries(pKey, *s)) return false;
  m_series.erase(m_series.begin() + nIndex);
  return true;
}

// The key is told before m_series is cleared, because the type and name to unsubscribe come from
// the entries. The answers are not looked at here, unlike in RemoveSeries: the list ends up empty
// either way.
void CTAObj::RemoveAllSeries(CStockKey* pKey, bool bUnsubscribe) {
  RemoveAllIndicators();
  FreeRealtimeBuffer();
  m_changeFrom = m_changeTo = -1;
  if (bUnsubscribe && pKey)
    for (const auto& s : m_series)
      if (s) UnsubscribeSeries(pKey, *s);
  m_series.clear();
}

void CTAObj::ResetData(CStockKey* pKey, bool bUnsubscribe) {
  RemoveAllSeries(pKey, bUnsubscribe);
  m_priceLabels.clear();
  m_timeLabels.clear();
  m_dateIndexMap.clear();
  m_barCount = 0;
}

// ---- Indicators ----

void CTAObj::RemoveAllIndicators() {
  m_mainIndicators.clear();
  m_subIndicators.clear();
}

// Empties the calculated rows but keeps the indicator objects in their lists, whereas
// RemoveAllIndicators discards the objects themselves.
void CTAObj::ClearIndicatorRows() {
  for (auto* list : {&m_mainIndicators, &m_subIndicators})
    for (const auto& ind : *list)
      if (ind) ind->ClearRows();
}

// The search starts at 0, so the answer is 0 without indicators and is never negative.
int CTAObj::GetMaxLookback() const {
  int best = 0;
  for (const auto* list : {&m_mainIndicators, &m_subIndicators})
    for (const auto& ind : *list)
      if (ind) best = std::max(best, ind->GetLookback());
  return best;
}

int CTAObj::GetMaxBackShift() const {
  int best = 0;
  for (const auto* list : {&m_mainIndicators, &m_subIndicators})
    for (const auto& ind : *list)
      if (ind) best = std::max(best, ind->GetBackShift());
  return best;
}

int CTAObj::GetForwardReserve(int nCount, int nRight) const {
  int best = 0;
  for (const auto* list : {&m_mainIndicators, &m_subIndicators})
    for (const auto& ind : *list)
      if (ind) best = std::max(best, ind->GetForwardBars());
  // The reserve cannot exceed the records right of nRight. With nCount 100, nRight 97 and an
  // indicator asking for 26 bars, 2 remain; with nRight 99 or more the result is 0.
  best = std::min(best, nCount - (nRight + 1));
  return std::max(best, 0);
}

// ---- Accessors ----

const QOHistData* CTAObj::GetRealtimeBar(int i) const {
  // Both counts are tested because DropRealtimeArray clears the array and m_rtUsed but leaves
  // m_rtBarCount, which alone could still admit an index.
  if (!m_rtBars || i < 0 || i >= m_rtBarCount || i >= m_rtUsed) return nullptr;
  return &m_rtBars[i];
}

double CTAObj::GetAreaMax(int i) const { return i >= 0 && i < AREA_COUNT ? m_areaMax[i] : 0.0; }
double CTAObj::GetAreaMin(int i) const { return i >= 0 && i < AREA_COUNT ? m_areaMin[i] : 0.0; }
void CTAObj::SetAreaMax(int i, double v) {
  if (i >= 0 && i < AREA_COUNT) m_areaMax[i] = v;
}
void CTAObj::SetAreaMin(int i, double v) {
  if (i >= 0 && i < AREA_COUNT) m_areaMin[i] = v;
}

CRect CTAObj::GetSubChartRect(CWnd* pPane, int i) const {
  if (i < 0 || i >= AREA_COUNT) return CRect();
  CRect rc = m_titleRects[i];
  if (pPane) {
    CRect client;
    pPane->GetClientRect(&client);
    rc.left = client.left;
    rc.right = client.right;
  }
  return rc;
}

// Leaves first and last untouched without a main series, so callers must set them beforehand;
// GetVisibleRangeEx sets all its outputs to -1 instead.
void CTAObj::GetVisibleRange(int& first, int& last) const {
  TADataSeriesRef main = GetMainData();
  if (!main) return;
  first = main->GetF();
  last = main->GetF() + main->GetS() - 1;
}

bool CTAObj::GetVisibleRangeEx(int& first, int& last, int& end) const {
  TADataSeriesRef main = GetMainData();
  if (!main) {
    first = last = end = -1;
    return false;
  }
  first = main->GetF();
  last = main->GetF() + main->GetS() - 1;
  // No 1 is taken off here, unlike for last: with GetF() 100, GetS() 50 and GetV() 60, last is 149
  // and end is 160.
  end = main->GetF() + main->GetV();
  return true;
}

// Only the lower bound of i is checked; the caller must keep it below the number of records.
// Frequencies other than tick and minute answer 0.
int32_t CTAObj::GetBarTime(CStockKey* pKey, const QOHistData* pRecords, int i) const {
  if (!pRecords || i < 0) return 0;
  const int freq = GetFrequency(pKey);
  if (CFrequencyUtility::IsTick(freq)) return pRecords[i].nSeq;
  if (CFrequencyUtility::IsMin(freq)) return pRecords[i].nTime;
  return 0;
}

bool CTAObj::GetAnchorDate(int nIndex, int32_t date, int32_t& out, bool bSet) {
  TADataSeriesRef main = GetMainData();
  if (!main) return false;
  const QOHistData* hist = main->GetHist();
  const int n = main->GetEnd();
  // An empty series gives -1 here, which skips the record lookup and leads to the fallback at the
  // end, where the caller's own date is used.
  if (bSet) m_anchorIndex = n - 1;
  if (m_anchorIndex >= 0 && hist && m_anchorIndex < main->GetAllocatedCount()) {
    const QOHistData& rec = hist[m_anchorIndex];
    out = rec.nDate;
    // On the newest bar the record's date is the last choice: a usable date from the caller comes
    // first, then m_lastHistDate, then the record's own.
    if (m_anchorIndex == n - 1 && nIndex >= m_barCount - 1) {
      out = date > 0 && date != TA_NO_DATE_MARK ? date : m_lastHistDate;
      if (out <= 0) out = rec.nDate;
    }
    return true;
  }
  if (n == 0 && date > 0) {
    out = date;
    return true;
  }
  return false;
}

bool CTAObj::GetDaysFromAnchor(int32_t date, int nFrequency, int& days) const {
  TADataSeriesRef main = GetMainData();
  if (!main || m_anchorIndex < 0 || m_anchorIndex >= main->GetCount()) return false;
  const QOHistData* hist = main->GetHist();
  const int end = main->GetEnd();
  if (end == 0) {
    if (date <= 0) return false;
    days = 1;
    return true;
  }
  if (!hist) return false;
  const int32_t anchorDate = hist[m_anchorIndex].nDate;
  // Codes 8 to 16 are counted further down from the record before the anchor; all others count
  // from the anchor's own date.
  if (nFrequency < 8 || nFrequency > 16) {
    // An anchor that is not on the last history date counts as day 1, whatever date was passed.
    if (anchorDate != m_lastHistDate) {
      days = 1;
      return true;
    }
    if (!ta::IsCalendarDate(anchorDate) || !ta::IsCalendarDate(date)) return false;
    // The 1 added makes the count inclusive: a date equal to the anchor's gives 1, not 0.
    days = static_cast<int>(ta::DaysBetween(anchorDate, date)) + 1;
    return true;
  }
  if (!ta::IsCalendarDate(date)) return false;
  if (m_anchorIndex >= end) return false;
  // The first record has no predecessor to count from, so its own date serves as day 1.
  if (m_anchorIndex == 0) {
    if (!ta::IsCalendarDate(anchorDate)) return false;
    days = static_cast<int>(ta::DaysBetween(anchorDate, date)) + 1;
    return true;
  }
  const int32_t before = hist[m_anchorIndex - 1].nDate;
  if (before == 0 || !ta::IsCalendarDate(before)) return false;
  // Nothing is added here, since the preceding record's date lies outside the anchor's period and
  // acts as day 0.
  days = static_cast<int>(ta::DaysBetween(before, date));
  return true;
}
