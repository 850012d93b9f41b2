// The calculation passes of the chart model: a full pass after loading or a range change, and a
// pass over the newest rows after real-time data merged.

#include "qo/base/AppLog.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TAPerf.h"
#include "qoStock/StockKey.h"
#include "win/Time.h"

namespace {

// The tail rule: keep the rows before the changed bars when they still belong to the same bars,
// else recompute the indicator in full. *pTail tells which way it went.
bool CalcIndicatorTail(CTAIndicator& ind, const CStockAttr* pAttr, const TABars& bars, int n,
                       int alloc, int last, int changed, int kind, bool* pTail) {
  // Starts one row ahead of the changed bars: with n 500 and changed 2, the changed rows are 498
  // and 499 and the start passed is 497.
  if (ind.PrepareTailRows(bars, n - changed - 1, n)) {
    *pTail = true;
    return ind.CalcTail(pAttr, bars, alloc, last, changed, kind);
  }
  *pTail = false;
  // The old rows no longer match the bars, so they are dropped before rows for the whole allocated
  // size are prepared.
  ind.ClearRows();
  if (!ind.PrepareRows(bars, alloc)) return false;
  return ind.Calc(pAttr, bars, alloc, last, kind);
}

}  // namespace

bool CTAObj::CalcMainIndicators(CStockKey* pKey, int nFirst, int nLast) {
  if (nLast < nFirst || m_barCount == 0) return false;
  TADataSeriesRef main = GetMainData();
  if (!main || main->GetCount() == 0) return false;
  // Built once, as all main indicators read the same history; the loop below must not alter
  // m_bars.
  if (!BuildBarsFromHist(m_bars, m_calcHist)) return false;
  const int alloc = main->GetAllocatedCount();
  for (const TAIndicatorRef& ind : m_mainIndicators) {
    if (!ind) continue;
    ind->SetBarCount(main->GetCount());
    const int kind = GetCalcKind(ind->GetId());
    // The first failure ends the pass: indicators before it keep their new rows and those after it
    // are not calculated.
    if (!ind->PrepareRows(m_bars, alloc)) return false;
    if (!ind->Calc(pKey, m_bars, alloc, nLast, kind)) return false;
  }
  return true;
}

bool CTAObj::CalcMainIndicatorsTail(const CStockAttr* pAttr, int nFirst, int nLast, int nChanged) {
  if (nLast < nFirst || m_barCount == 0) return false;
  TADataSeriesRef main = GetMainData();
  if (!main || main->GetCount() == 0) return false;
  if (!BuildBarsFromHist(m_bars, m_calcHist)) return false;
  const int n = main->GetCount();
  const int alloc = main->GetAllocatedCount();
  for (const TAIndicatorRef& ind : m_mainIndicators) {
    if (!ind) continue;
    ind->SetBarCount(n);
    const int kind = GetCalcKind(ind->GetId());
    // Filled in because the helper requires it; unlike CalcSubChartTAInstant, this pass takes no
    // timings and does not read it.
    bool tail = false;
    if (!CalcIndicatorTail(*ind, pAttr, m_bars, n, alloc, nLast, nChanged, kind, &tail))
      return false;
  }
  return true;
}

bool CTAObj::CalcSubIndicators(CStockKey* pKey, int nFirst, int nLast) {
  if (nLast < nFirst || m_barCount == 0) return false;
  for (const TAIndicatorRef& ind : m_subIndicators) {
    if (!ind) continue;
    const int id = ind->GetId();
    // A series the data service has not delivered (yet) leaves this indicator out, not the pass.
    TADataSeriesRef series = GetFitHistData(GetDataTypeForIndicator(id), ind->GetName().c_str());
    if (!series || series->GetCount() == 0) continue;
    // The count comes from this indicator's own series, which may differ in length from the main
    // one.
    ind->SetBarCount(series->GetCount());
    const int kind = GetCalcKind(id);
    const int alloc = series->GetAllocatedCount();
    // m_bars is shared and refilled for each indicator, since the source depends on the id.
    // Preparing and calculating must therefore finish before the next turn of the loop overwrites
    // it.
    const bool built =
        IsTADataIndicator(id)
            ? BuildBarsFromTAData(m_bars, ind.get(), series->GetRecords(), alloc, kind)
            : BuildBarsFromHist(m_bars, m_calcHist);
    // Unlike a missing series, bars that cannot be built fail the whole pass.
    if (!built) return false;
    if (!ind->PrepareRows(m_bars, alloc)) return false;
    if (!ind->Calc(pKey, m_bars, alloc, nLast, kind)) return false;
  }
  return true;
}

bool CTAObj::CalcSubChartTAInstant(const CStockAttr* pAttr, int nFirst, int nLast, int nChanged) {
  if (nLast < nFirst || m_barCount == 0) return false;
  // Zero switches the timing off, which also keeps it from being used as a divisor below.
  const LONGLONG ticksPerMs = m_perfTicksPerMs;
  for (size_t index = 0; index < m_subIndicators.size(); ++index) {
    const TAIndicatorRef& ind = m_subIndicators[index];
    if (!ind) continue;
    // Taken before the series is fetched, so the measured time covers fetching, building the bars
    // and calculating.
    const LONGLONG start = ticksPerMs ? TAPerfNow() : 0;
    const int id = ind->GetId();
    TADataSeriesRef series = GetFitHistData(GetDataTypeForIndicator(id), ind->GetName().c_str());
    if (!series || series->GetCount() == 0) continue;
    const int n = series->GetCount();
    ind->SetBarCount(n);
    const int kind = GetCalcKind(id);
    const int alloc = series->GetAllocatedCount();
    const bool built =
        IsTADataIndicator(id)
            ? BuildBarsFromTAData(m_bars, ind.get(), series->GetRecords(), alloc, kind)
            : BuildBarsFromHist(m_bars, m_calcHist);
    if (!built) return false;
    bool tail = false;
    if (!CalcIndicatorTail(*ind, pAttr, m_bars, n, alloc, nLast, nChanged, kind, &tail))
      return false;
    // Full recalculations are left out of the log, as they are expected to take longer than a tail
    // run.
    if (ticksPerMs && tail) {
      // The division drops fractions, so 10.9 milliseconds count as 10 and are not logged; 11 is
      // the first value that is.
      const LONGLONG ms = (TAPerfNow() - start) / ticksPerMs;
      if (ms > 10)
        QoLog().Write(QOLOG_INFO, "TAObj CalcSubChartTAInstant%d over elapse([%d]millisecs)!",
                      static_cast<int>(index), static_cast<int>(ms));
    }
  }
  return true;
}
