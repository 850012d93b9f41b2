// The three-line-break model's refetch of its main series for new counts: the bars around the
// series' newest bar, history merged with the real-time bars the history may not hold yet.

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

namespace {

using namespace tlb::detail;

// A bar key names no tick (GetBarKey reports 0) while real-time minute bars keep their tick
// index in that field: a search from such a key matches any.
int32_t TlbRefetchTick(int32_t nTickTime) { return nTickTime == 0 ? -1 : nTickTime; }

// History bars, then the real-time bars behind them.
std::vector<QOHistData> TlbMergeBars(std::vector<QOHistData> hist,
                                     const std::vector<QOHistData>& rt) {
  hist.insert(hist.end(), rt.begin(), rt.end());
  return hist;
}

}  // namespace

int CTATLBObj::ResizeBarSeries(CStockKey* pKey, int nSlots, int nShown, int nLookback) {
  TLBSeriesRef main = pKey ? GetMainData() : nullptr;
  if (!main) return 0;
  const int want = nSlots + nLookback;
  const int have = main->GetAllocatedCount();
  if (want == have) return 1;  // a change of the shown count alone fetches nothing
  const int done = want > have ? GrowBarSeries(pKey, nSlots, nShown, nLookback)
                               : ShrinkBarSeries(pKey, nSlots, nShown, nLookback);
  return done != 0 ? 1 : 0;
}

int CTATLBObj::GrowBarSeries(CStockKey* pKey, int nSlots, int nShown, int nLookback) {
  TLBSeriesRef main = GetMainData();
  if (!main || main->GetAllocatedCount() >= nSlots + nLookback) return 0;
  return RefetchBars(pKey, nSlots, nShown, nLookback);
}

int CTATLBObj::ShrinkBarSeries(CStockKey* pKey, int nSlots, int nShown, int nLookback) {
  TLBSeriesRef main = GetMainData();
  if (!main || main->GetAllocatedCount() <= nSlots + nLookback) return 0;
  return RefetchBars(pKey, nSlots, nShown, nLookback);
}

int CTATLBObj::RefetchBars(CStockKey* pKey, int nSlots, int nShown, int nLookback) {
  TLBSeriesRef main = pKey ? GetMainData() : nullptr;
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!recs || main->GetCount() <= 0) return 0;
  // The series' counts may name more records than a short history filled: the newest bar is
  // the last record that holds one (a zero record would fetch from date 0, that is nothing).
  int newest = std::min(main->GetCount(), main->GetAllocatedCount()) - 1;
  while (newest >= 0 && recs[newest].nDate <= 0) --newest;
  if (newest < 0) return 0;
  int32_t date = 0, time = 0, tick = 0;
  if (!GetBarKey(pKey, recs, newest, &date, &time, &tick)) return 0;
  const int count = nShown + nLookback;
  std::vector<QOHistData> bars;
  if (!FetchBars(pKey, date, time, tick, count, true, true, &bars)) return 0;
  const int got = static_cast<int>(bars.size());
  if (got >= 1 && got < count) {
    // Not enough older data: the window starts at the oldest bar there is.
    if (!GetBarKey(pKey, bars.data(), 0, &date, &time, &tick)) return 0;
    bars.clear();
    if (!FetchBars(pKey, date, time, tick, count, false, true, &bars)) return 0;
  }
  return InstallBars(pKey, nSlots, nShown, nLookback, std::move(bars));
}

int CTATLBObj::InstallBars(CStockKey* pKey, int nSlots, int nShown, int nLookback,
                           std::vector<QOHistData> bars) {
  if (!pKey) return 0;
  const int total = nSlots + nLookback;
  const int fetched = static_cast<int>(bars.size());
  try {
    bars.resize(static_cast<size_t>(std::max(total, 0)), QOHistData{});
  } catch (const std::exception&) {
    return 0;
  }
  const int shownNow = std::min(nShown, fetched);
  const int leading = fetched - shownNow;
  AddSeries(pKey, 0, nullptr, bars.data(), total, TA_KIND_HIST, total - leading, shownNow, leading);
  bars.clear();
  TLBSeriesRef main = GetMainData();
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!recs || main->GetCount() <= 0) return 0;
  int32_t date = 0, time = 0, tick = 0;
  if (!GetBarKey(pKey, recs, main->GetF(), &date, &time, &tick)) return 0;
  m_visFirstDate = date;
  m_visFirstTime = time;
  if (!GetBarKey(pKey, recs, main->GetCount() - 1, &date, &time, &tick)) return 0;
  m_visLastDate = date;
  m_visLastTime = time;
  return 1;
}

bool CTATLBObj::FetchBars(CStockKey* pKey, int32_t nDate, int32_t nTime, int32_t nTickTime,
                          int nCount, bool bBackward, bool bInclusive,
                          std::vector<QOHistData>* pOut) {
  if (!pOut) return false;
  pOut->clear();
  if (!pKey) return false;
  const int f = GetFreq(pKey);
  const int hist = MapFreqForSymbol(pKey, f);
  const bool minute = FU::IsMin(f);
  const bool dayOrLonger = FU::IsDayOrLonger(f);
  std::vector<QOHistData> rt;
  std::vector<QOHistData> k;
  if (bBackward) {
    // The real-time bars are the newest part, history the rest.
    if (minute) {
      CopyRealtimeBars(nDate, nTime, TlbRefetchTick(nTickTime), nCount, true, bInclusive, &rt);
    } else if (dayOrLonger && !(m_lastHistDate > 0 && m_lastHistDate == nDate)) {
      CopyRealtimeBars(nDate, nTime, -1, nCount, true, bInclusive, &rt);
    }
    const int copied = static_cast<int>(rt.size());
    if (copied > 0) {
      if (!GetBarKey(pKey, rt.data(), 0, &nDate, &nTime, &nTickTime)) return false;
      if (FU::IsDAdjustD(f) && m_lastHistDate > 0 && m_lastHistDate == rt.front().nDate &&
          m_lastHistVolume > 0.0)
        rt.front().dVolume = m_lastHistVolume;
      bInclusive = false;  // history starts strictly before the copied bars
    }
    const int remaining = nCount - copied;
    if (remaining > 0)
      pKey->GetNewKData(hist, nDate, nTime, nTickTime, remaining, 1, bInclusive ? 1 : 0, k);
  } else {
    // History first, real-time bars after it.
    pKey->GetNewKData(hist, nDate, nTime, nTickTime, nCount, 0, bInclusive ? 1 : 0, k);
    if (!k.empty() && !bInclusive) {
      int32_t d = 0, t = 0, tt = 0;
      if (!GetBarKey(pKey, k.data(), 0, &d, &t, &tt)) return false;
      if (d == nDate && t == nTime && tt == nTickTime) k.clear();  // the key's own bar came back
    }
    int remaining = nCount - static_cast<int>(k.size());
    if (minute || FU::IsDAdjustD(f)) {
      if (!k.empty()) {
        if (!GetBarKey(pKey, k.data(), static_cast<int>(k.size()) - 1, &nDate, &nTime, &nTickTime))
          return false;
        bInclusive = false;
      }
      CopyRealtimeBars(nDate, nTime, TlbRefetchTick(nTickTime), remaining, false, bInclusive, &rt);
      remaining -= static_cast<int>(rt.size());
    } else if (dayOrLonger && remaining == 1) {
      // A week or longer: today only when history lacks just the current period.
      if (k.empty() ||
          !GetBarKey(pKey, k.data(), static_cast<int>(k.size()) - 1, &nDate, &nTime, &nTickTime))
        return false;
      CopyRealtimeBars(nDate, nTime, TlbRefetchTick(nTickTime), 1, false, false, &rt);
      if (rt.size() == 1) {
        int32_t d = 0, t = 0, tt = 0;
        if (!GetBarKey(pKey, rt.data(), 0, &d, &t, &tt) || d != m_lastHistDate) rt.clear();
      }
    }
  }
  try {
    *pOut = TlbMergeBars(std::move(k), rt);
  } catch (const std::exception&) {
    pOut->clear();
    return false;
  }
  if (!pOut->empty()) MergePeriodBar(pOut->back(), pKey, !FU::IsQHY(f));
  return true;
}

bool CTATLBObj::CopyRealtimeBars(int32_t nDate, int32_t nTime, int32_t nTickTime, int nCount,
                                 bool bBackward, bool bInclusive,
                                 std::vector<QOHistData>* pOut) const {
  if (!pOut) return false;
  pOut->clear();
  if (!HasRealtimeBars()) return false;
  const int n = std::min(m_rtBarCount, static_cast<int>(m_rtBars.size()));
  int kind = 1;
  int i = FindRealtimeBar(nDate, nTime, nTickTime, &kind);
  int first = 0, copied = 0;
  if (bBackward) {
    if (!bInclusive && kind == 1) --i;
    if (i < 0) return false;
    copied = std::min(i + 1, std::max(nCount, 0));
    first = i - copied + 1;
  } else {
    if (!bInclusive && kind == 1) ++i;
    if (i < 0) i = 0;
    copied = std::clamp(std::min(n - i, nCount), 0, n);
    first = i;
  }
  try {
    pOut->assign(m_rtBars.begin() + first, m_rtBars.begin() + first + copied);
  } catch (const std::exception&) {
    pOut->clear();
    return false;
  }
  return true;
}

int CTATLBObj::FindRealtimeBar(int32_t nDate, int32_t nTime, int32_t nTickTime, int* pKind) const {
  const int n = std::min(m_rtBarCount, static_cast<int>(m_rtBars.size()));
  if (nDate == -1) {
    if (pKind) *pKind = 2;
    return n - 1;
  }
  // Real-time bars are matched on their calendar date at every frequency.
  for (int i = 0; i < n; ++i) {
    const QOHistData& b = m_rtBars[static_cast<size_t>(i)];
    if (b.nCalDate == nDate && b.nTime == nTime && (nTickTime == -1 || b.nSeq == nTickTime)) {
      if (pKind) *pKind = 1;
      return i;
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    const QOHistData& b = m_rtBars[static_cast<size_t>(i)];
    if (b.nCalDate < nDate || (b.nCalDate == nDate && b.nTime < nTime)) {
      if (pKind) *pKind = 2;
      return i;
    }
  }
  return -1;
}

int CTATLBObj::GetBarKey(CStockKey* pKey, const QOHistData* pBars, int nIndex, int32_t* pDate,
                         int32_t* pTime, int32_t* pTickTime) const {
  if (!pBars || nIndex < 0) return 0;
  const QOHistData& b = pBars[nIndex];
  const int f = GetFreq(pKey);
  const bool intraday = FU::IsTick(f) || FU::IsMin(f);
  if (pDate) *pDate = intraday && b.nCalDate > 0 ? b.nCalDate : b.nDate;
  if (pTime) *pTime = b.nTime;
  if (pTickTime) *pTickTime = 0;
  return 1;
}
