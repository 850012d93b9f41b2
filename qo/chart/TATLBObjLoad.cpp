// The three-line-break model's bar loading: history, the real-time bars of today, their merge
// into the main series, TA data series and the box bars.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/PeriodIterator.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "qo/ta/TADate.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

namespace {

using namespace tlb::detail;

constexpr int kTickMinutes = 51;

bool IsDWMCode(int f) { return FU::IsDAdjustD(f) || FU::IsWAdjustW(f) || FU::IsMAdjustM(f); }

// Drops the n oldest bars, moves the rest toward index 0 and zeroes the freed tail. With count 5
// and n 2, slots 2 to 4 go to 0 to 2, and slots 3 and 4 become empty. The source and target
// overlap, hence memmove.
void ShiftBarsLeft(QOHistData* recs, int count, int n) {
  if (!recs || count <= 0 || n <= 0) return;
  // A shift by the whole length or more leaves nothing to keep. Without this exit count - n could
  // go negative and turn into a huge size_t.
  if (n >= count) {
    std::memset(recs, 0, sizeof(QOHistData) * static_cast<size_t>(count));
    return;
  }
  std::memmove(recs, recs + n, sizeof(QOHistData) * static_cast<size_t>(count - n));
  std::memset(recs + (count - n), 0, sizeof(QOHistData) * static_cast<size_t>(n));
}

// Empties the half-open range from..to - 1. A zeroed bar has nDate 0, which the merge and date
// code reads as an empty slot.
void ClearRange(QOHistData* recs, int from, int to) {
  if (!recs || to <= from) return;
  std::memset(recs + from, 0, sizeof(QOHistData) * static_cast<size_t>(to - from));
}

// A missing, zero or negative lot size counts as 1, so multiplying a volume by it changes nothing.
double UnitOf(CStockKey* pKey) {
  const int32_t unit = pKey->GetField(FIELD_LOT_SIZE);
  return unit == FIELD_NO_VALUE || unit <= 0 ? 1.0 : unit;
}

}  // namespace

// Call this after HasRealtimeBars() has returned true: with no bars, n - 1 wraps round to a huge
// index. The smaller of the count and the vector size keeps the index inside m_rtBars.
const QOHistData& CTATLBObj::LastRealtimeBar() const {
  const size_t n = std::min(static_cast<size_t>(m_rtBarCount), m_rtBars.size());
  return m_rtBars[n - 1];
}

int32_t CTATLBObj::GetTodayDate(CStockKey* pKey) const { return TodayOf(pKey); }

bool CTATLBObj::LoadBars(IColorScheme* pScheme, CStockKey* pKey, bool bLoad, bool bUnsubscribe) {
  if (!pKey) return false;
  m_histCount = 0;
  m_lastHistDate = 0;
  ClearData(pKey, bUnsubscribe);
  // With bLoad false the call just clears the model, so false here does not mean that loading
  // failed.
  if (!bLoad) return false;
  m_pColorScheme = pScheme;
  const int code = GetFreq(pKey);
  const int freq = MapFreqForSymbol(pKey, code);
  // One bar only: the window's bars come with the first SetDataRange.
  std::vector<QOHistData> recs;
  pKey->GetNewHistData(freq, -1, 0, 1, 0, recs, 1, 0);
  m_histCount = m_barCount = pKey->GetHistDataCount(freq);
  m_lotSize = pKey->GetDBLotSize(code);
  // Volumes are divided by this lot size when the real-time bars are built, so zero becomes 1, and
  // it must be set before UpdateRealtimeBars runs.
  if (m_lotSize == 0) m_lotSize = 1;
  // m_lastHistDate is still 0 here, so the m_barCount that this call may set is provisional. Both
  // branches below set it again.
  UpdateRealtimeBars(pKey);
  const int32_t L = recs.empty() ? 0 : recs.back().nDate;
  if (HasRealtimeBars()) {
    const int32_t rtDate = LastRealtimeBar().nDate;
    m_lastHistDate = L;
    // Outside codes 8 to 13 today's bars are added when the history ends before them: 200 history
    // bars and 1 of today give 201. For codes 8 to 13 they are added unless today lies in the
    // period of the last history bar: 60 stays 60 inside that period and becomes 61 after it.
    if (code < 8 || code > 13)
      m_barCount = L < rtDate ? m_histCount + m_rtBarCount : m_histCount;
    else
      m_barCount = m_lastHistDate && m_histCount && IsSamePeriod(pKey, rtDate, m_lastHistDate, true)
                       ? m_histCount
                       : m_histCount + m_rtBarCount;
  } else {
    m_barCount = m_histCount;
  }
  if (pKey->IsQuoteValid()) m_latestDate = std::max(L, TodayOf(pKey));
  return true;
}

void CTATLBObj::ClearData(CStockKey* pKey, bool bUnsubscribe) {
  ClearSeries(pKey, bUnsubscribe);
  m_dateLabels.clear();
  m_priceLabels.clear();
  m_dateKeyMap.clear();
  m_barCount = 0;
}

void CTATLBObj::ClearSeries(CStockKey* pKey, bool bUnsubscribe) {
  ClearIndicators();
  m_rtBars.clear();
  // A value of -1 means that no real-time bar is merged into the main series. The builders and
  // MergeRealtimeBars test m_rtOffset < 0 for this.
  m_rtFirst = m_rtLast = m_rtOffset = -1;
  m_rtBarCount = 0;
  // The release must come before m_series.clear(), because ReleaseSeries reads the type and name
  // from the series object.
  if (bUnsubscribe && pKey)
    for (const TLBSeriesRef& s : m_series)
      if (s) ReleaseSeries(pKey, *s);
  m_series.clear();
}

bool CTATLBObj::SetDataRange(CStockKey* pKey, int nVisible, int nFetch, int nLookback) {
  if (!pKey) return false;
  if (nVisible + nLookback == 0) return UpdateVisibleDates(0, nVisible, nFetch, nLookback);
  if (TLBSeriesRef main = GetMainData()) {
    // A change of nFetch alone does not resize the series; UpdateVisibleDates passes the new value
    // on through SetRange.
    if (main->GetS() != nVisible || main->GetF() != nLookback)
      ResizeBarSeries(pKey, nVisible, nFetch, nLookback);
    return UpdateVisibleDates(nVisible + nLookback, nVisible, nFetch, nLookback);
  }
  return FetchMainSeries(pKey, nVisible, nFetch, nLookback);
}

bool CTATLBObj::ResizeDataRange(CStockKey* pKey, int nVisible, int nFetch, int nLookback) {
  return SetDataRange(pKey, nVisible, nFetch, nLookback);
}

// Lays out nVisible + nLookback slots and asks history for nFetch + nLookback bars. With 100, 90
// and 20 that makes 120 slots and a request for 110 bars, leaving the last 10 slots empty at the
// right.
bool CTATLBObj::FetchMainSeries(CStockKey* pKey, int nVisible, int nFetch, int nLookback) {
  const int N = nVisible + nLookback;
  const int K = nFetch + nLookback;
  if (N <= 0) return false;
  try {
    std::vector<QOHistData> bars(static_cast<size_t>(N), QOHistData{});
    const int code = GetFreq(pKey);
    const int freq = MapFreqForSymbol(pKey, code);
    std::vector<QOHistData> got;
    if (K > 0) {
      pKey->GetNewHistData(freq, -1, 0, K, 0, got, 1, 1);
      // The copy is bounded by both sizes, since nFetch may exceed nVisible and the request may
      // bring fewer bars than asked for.
      std::copy_n(got.begin(), std::min(got.size(), bars.size()), bars.begin());
    }
    // When the acknowledged date is zero or the no-date mark, the date of the newest fetched bar
    // stands in for it. The merge below needs this date to tell whether history already includes
    // today.
    m_lastHistDate = pKey->GetHistAckDate(freq);
    if (m_lastHistDate == kNoDateMark || m_lastHistDate == 0)
      m_lastHistDate = got.empty() ? 0 : got.back().nDate;
    // The merges set a bar's volume to this value plus today's instead of adding to the bar, so
    // repeated updates do not count today twice. With 500 here and 80 traded today the bar shows
    // 580, and 590 once today reaches 90. It has to be set before MergeRealtimeIntoSeries reads
    // it.
    if (IsDWMCode(code) && HasRealtimeBars() && m_lastHistDate && m_histCount && !got.empty())
      // Today folds into the newest period bar: its volume so far is history's.
      m_lastHistVolume = IsSamePeriod(pKey, LastRealtimeBar().nDate, m_lastHistDate, true)
                             ? got.back().dVolume
                             : 0.0;
    if (!MergeRealtimeIntoSeries(pKey, bars.data(), nVisible, nFetch, nLookback)) return false;
    if (!AddSeries(pKey, 0, nullptr, bars.data(), N, TA_KIND_HIST, nVisible, nFetch, nLookback))
      return false;
    return UpdateVisibleDates(N, nVisible, nFetch, nLookback);
  } catch (const std::exception& e) {
    QoLog().Write(8, "CTATLBObj::SetDataRange %s", e.what());
    return false;
  }
}

bool CTATLBObj::UpdateVisibleDates(int nTotal, int nVisible, int nFetch, int nLookback) {
  TLBSeriesRef main = GetMainData();
  if (!main) return false;
  // The range is set even when the slots are unchanged, because SetDataRange comes here directly
  // if just nFetch differs.
  main->SetRange(nVisible, nFetch, nLookback, 0, 0);
  const QOHistData* recs = main->GetHist();
  if (!recs) return false;
  const int room = main->GetAllocatedCount();
  SetBoxBars(recs, std::clamp(nTotal, 0, room));
  const auto shown = [](const QOHistData& r) { return r.nCalDate > 0 ? r.nCalDate : r.nDate; };
  // The first nLookback slots lie before the visible range, so the first visible bar is at index
  // nLookback.
  if (nLookback >= 0 && nLookback < room) {
    m_visFirstDate = shown(recs[nLookback]);
    m_visFirstTime = recs[nLookback].nTime;
  }
  // Walks back over the empty slots at the right to the newest dated bar. If no slot has a date,
  // the former last date and time stay. LoadTAData uses this date in its request.
  for (int i = room - 1; i >= 0; --i)
    if (recs[i].nDate > 0) {
      m_visLastDate = shown(recs[i]);
      m_visLastTime = recs[i].nTime;
      break;
    }
  m_reserveInUse = m_rightReserve;
  return true;
}

bool CTATLBObj::MergeRealtimeIntoSeries(CStockKey* pKey, QOHistData* pRecords, int nVisible,
                                        int nFetch, int nLookback) {
  const int code = GetFreq(pKey);
  const int N = nVisible + nLookback;
  // Quarter, half-year and year codes take the daily, weekly and monthly path: the period-bar
  // steps that fold today into the current period (MergePeriodBar, CorrectPeriodEndDate) are
  // written for them, and the intraday path below would need a today's bar dated after the
  // last period bar, which never comes.
  if (IsDWMCode(code) || FU::IsQHY(code)) {
    const int32_t end = TodayOf(pKey);
    // Without a quote or today's bar the history alone is shown.
    if (!pKey->IsQuoteValid() || end == 0 || !HasRealtimeBars()) return true;
    const bool histKnown = m_lastHistDate && m_lastHistDate != kNoDateMark && m_histCount;
    // History already includes today, so merging would count it twice. The indexes are reset to
    // say that nothing is merged.
    if (histKnown && m_lastHistDate >= end) {
      m_rtFirst = m_rtLast = m_rtOffset = -1;
      return true;
    }
    // This is the last slot meant for a bar, not the last one allocated: nFetch 90 and nLookback
    // 20 give slot 109, even in an array of 120.
    const int slot = nFetch + nLookback - 1;
    if (slot < 0 || slot >= N) return true;
    const QOHistData& rt = LastRealtimeBar();
    QOHistData& bar = pRecords[slot];
    // An empty slot, or a bar from an earlier period, makes today a bar of its own. Otherwise
    // today is folded into the bar that is there.
    if (bar.nDate <= 0 || (histKnown && !IsSamePeriod(pKey, end, bar.nDate, true))) {
      // Shifting just slot + 1 bars drops the oldest one and leaves the empty slots to the right
      // untouched.
      if (bar.nDate > 0) ShiftBarsLeft(pRecords, slot + 1, 1);
      pRecords[slot] = rt;
    } else {
      bar.nHigh = std::max(bar.nHigh, rt.nHigh);
      // A low of zero or less means that no low is known; taking the minimum with it would keep it
      // as the low.
      bar.nLow = bar.nLow > 0 ? std::min(bar.nLow, rt.nLow) : rt.nLow;
      bar.nClose = rt.nClose;
      bar.dVolume = m_lastHistVolume + rt.dVolume;
    }
    // m_rtFirst and m_rtLast are indexes into m_rtBars, while m_rtOffset is the series slot where
    // the bar m_rtFirst sits. These codes have a single real-time bar, so both indexes are 0.
    m_rtFirst = m_rtLast = 0;
    m_rtOffset = slot;
    return true;
  }
  if (FU::IsMin(code) && HasRealtimeBars()) {
    const int n = std::min(m_rtBarCount, static_cast<int>(m_rtBars.size()));
    const int k = nFetch + nLookback;
    if (k <= 0) return false;
    const QOHistData& lastRt = m_rtBars[static_cast<size_t>(n - 1)];
    QOHistData& lastFetched = pRecords[std::min(k, N) - 1];
    // History already reaches today's date, so its bars stand. The newest one takes the real-time
    // volume if both have the same time.
    if (lastFetched.nDate >= lastRt.nDate) {
      if (lastFetched.nTime == lastRt.nTime) lastFetched.dVolume = lastRt.dVolume;
      m_rtFirst = m_rtLast = m_rtOffset = -1;
      return true;
    }
    const int kk = std::min(k, N);
    // Today alone fills the window, so just its newest bars fit. With 120 bars and 100 slots, bars
    // 20 to 119 are copied, m_rtFirst is 20 and m_rtOffset is 0.
    if (n >= kk) {
      ClearRange(pRecords, 0, kk);
      std::copy_n(m_rtBars.begin() + (n - kk), kk, pRecords);
      m_rtFirst = n - kk;
      m_rtOffset = 0;
    } else {
      // Today's n bars take the last n of kk slots, so history may keep kk - n. With kk 100, n 30
      // and 80 history bars, the shift is 80 - 70 = 10: the 70 newest stay in slots 0 to 69 and
      // today takes 70 to 99. A full window shifts by n.
      int shift = 0;
      if (m_histCount >= kk)
        shift = n;
      else if (m_histCount > 0)
        shift = std::max(0, m_histCount - (kk - n));
      ShiftBarsLeft(pRecords, kk, shift);
      std::copy_n(m_rtBars.begin(), n, pRecords + (kk - n));
      m_rtFirst = 0;
      m_rtOffset = kk - n;
    }
    ClearRange(pRecords, kk, N);
    m_rtLast = n - 1;
    return true;
  }
  return true;
}

// Without a main series, one is made from today's bars alone, starting at slot 0. Otherwise the
// merge for the frequency updates the existing records. In that case true is returned whether or
// not the merge changed anything.
bool CTATLBObj::BuildBarSeries(CStockKey* pKey, int nMoved, int nVisible, int nFetch,
                               int nLookback) {
  if (!HasRealtimeBars()) return false;
  TLBSeriesRef main = GetMainData();
  if (!main) {
    const int N = nVisible + nLookback;
    if (N <= 0) return false;
    const int n = std::min(m_rtBarCount, static_cast<int>(m_rtBars.size()));
    const int c = std::min(n, N);
    std::vector<QOHistData> bars(static_cast<size_t>(N), QOHistData{});
    std::copy_n(m_rtBars.begin() + (n - c), c, bars.begin());
    m_rtFirst = n - c;
    m_rtLast = n - 1;
    m_rtOffset = 0;
    if (!AddSeries(pKey, 0, nullptr, bars.data(), N, TA_KIND_HIST, nVisible, nFetch, nLookback))
      return false;
    main = GetMainData();
    return SetBoxBars(main->GetHist(), main->GetAllocatedCount());
  }
  const int code = GetFreq(pKey);
  // Quarter, half-year and year bars fold today in as weekly and monthly bars do.
  if (FU::IsWAdjustW(code) || FU::IsMAdjustM(code) || FU::IsQHY(code))
    MergeRealtimeWeekMonth(pKey, true);
  else if (FU::IsDAdjustD(code))
    MergeRealtimeDaily(pKey);
  else
    MergeRealtimeBars(pKey, nMoved, nVisible, nFetch, nLookback);
  return true;
}

bool CTATLBObj::MergeRealtimeDaily(CStockKey* pKey) {
  TLBSeriesRef main = GetMainData();
  QOHistData* recs = main ? main->GetHist() : nullptr;
  const int32_t end = TodayOf(pKey);
  // History that has reached today needs no merge, and false tells the caller that nothing was
  // changed.
  if (!recs || !pKey->IsQuoteValid() || end == 0 || end <= m_lastHistDate || !HasRealtimeBars())
    return false;
  const int slot = std::min(main->GetV() + main->GetF(), main->GetAllocatedCount()) - 1;
  if (slot < 0) return false;
  const QOHistData& rt = LastRealtimeBar();
  QOHistData& bar = recs[slot];
  // The real-time bar covers the whole day, so it replaces the prices and volume outright, and
  // repeating the call with the same quote gives the same bar. A new day instead pushes the oldest
  // bar out and takes the slot.
  if (IsSamePeriod(pKey, end, bar.nDate, true)) {
    bar.nDate = rt.nDate;
    bar.nCalDate = rt.nCalDate;
    bar.nTime = rt.nTime;
    bar.nOpen = rt.nOpen;
    bar.nHigh = rt.nHigh;
    bar.nLow = rt.nLow;
    bar.nClose = rt.nClose;
    bar.dVolume = rt.dVolume;
  } else {
    ShiftBarsLeft(recs, slot + 1, 1);
    recs[slot] = rt;
  }
  m_rtFirst = m_rtLast = 0;
  m_rtOffset = slot;
  return SetBoxBars(recs, main->GetAllocatedCount());
}

bool CTATLBObj::MergeRealtimeWeekMonth(CStockKey* pKey, bool bSkipWhenCurrent) {
  TLBSeriesRef main = GetMainData();
  QOHistData* recs = main ? main->GetHist() : nullptr;
  const int32_t end = TodayOf(pKey);
  if (!recs || !HasRealtimeBars()) return false;
  // True here means that nothing was left to do, as history already runs up to today.
  if (bSkipWhenCurrent && m_lastHistDate >= end) return true;
  const int slot = std::min(main->GetV() + main->GetF(), main->GetAllocatedCount()) - 1;
  if (slot < 0) return false;
  const QOHistData& rt = LastRealtimeBar();
  QOHistData& bar = recs[slot];
  if (IsSamePeriod(pKey, end, bar.nDate, true)) {
    if (bar.nDate <= 0)
      bar = rt;
    else
      MergePeriodBar(bar, pKey, false);
  } else {
    // A new period has no history volume yet. Without this reset, the next MergePeriodBar would
    // add the previous period's volume to the new bar.
    m_lastHistVolume = 0.0;
    if (bar.nDate > 0) ShiftBarsLeft(recs, slot + 1, 1);
    recs[slot] = rt;
    CorrectPeriodEndDate(pKey, recs[slot]);
  }
  m_rtFirst = m_rtLast = 0;
  m_rtOffset = slot;
  return SetBoxBars(recs, main->GetAllocatedCount());
}

// Builds the current period's bar anew from the newest period record and today's bar, overwriting
// the old values, so it can run on each quote update without adding anything up.
void CTATLBObj::MergePeriodBar(QOHistData& bar, CStockKey* pKey, bool bOnlyWhenNewer) {
  const int code = GetFreq(pKey);
  const bool week = FU::IsWAdjustW(code), month = FU::IsMAdjustM(code), qhy = FU::IsQHY(code);
  if (!(week || month || qhy) || !HasRealtimeBars()) return;
  const int32_t E = TodayOf(pKey);
  if (E == 0) return;
  const int freq = MapFreqForSymbol(pKey, code);
  // The acknowledged history already contains today, so the bar is complete as it stands.
  if (pKey->GetHistAckDate(freq) == E) return;
  std::vector<QOHistData> k;
  if (pKey->GetNewKData(freq, -1, 0, 0, 1, 0, 0, k) < 1 || k.empty()) return;
  const QOHistData& pb = k.back();
  if (bOnlyWhenNewer && bar.nDate < pb.nDate) return;
  // covers tells whether the period record belongs to the same period as today. Weeks are compared
  // by their start date and months by dropping the last two digits of the date.
  bool covers = false;
  if (week)
    covers = ta::IsCalendarDate(E) && ta::IsCalendarDate(pb.nDate) &&
             ta::WeekStart(E) == ta::WeekStart(pb.nDate);
  else if (month)
    covers = E / 100 == pb.nDate / 100;
  else {
    if (!IsQHYPeriodCurrent(pKey, code)) return;
    covers = pb.nCalDate >= bar.nCalDate;
  }
  const QOHistData& rt = LastRealtimeBar();
  if (covers) {
    // The record gives the period's open, today gives the close, and high and low span both. A
    // record high of 105 with 103 today keeps 105.
    bar.nOpen = pb.nOpen;
    bar.nHigh = std::max(pb.nHigh, rt.nHigh);
    bar.nLow = std::min(pb.nLow, rt.nLow);
    bar.nClose = rt.nClose;
    bar.dVolume = rt.dVolume + m_lastHistVolume;
  } else {
    // The record belongs to another period, so today is the sole content of the new bar.
    bar.nOpen = rt.nOpen;
    bar.nHigh = rt.nHigh;
    bar.nLow = rt.nLow;
    bar.nClose = rt.nClose;
    bar.dVolume = rt.dVolume;
  }
}

void CTATLBObj::CorrectPeriodEndDate(CStockKey* pKey, QOHistData& bar) {
  const int code = GetFreq(pKey);
  const int months = FU::IsQHY(code) ? FU::QHYMonths(code) : 0;
  if (months <= 0) return;
  std::vector<QOHistData> k;
  if (pKey->GetNewKData(MapFreqForSymbol(pKey, code), -1, 0, 0, 1, 0, 0, k) < 1 || k.empty())
    return;
  const int32_t kd = k.back().nDate;
  if (!ta::IsCalendarDate(kd)) return;
  int32_t date = bar.nDate;
  // The bar carries the date of the newest period record although history has not reached today,
  // so its date is moved on by one period.
  if (date == kd && !IsHistoryCurrent(pKey)) {
    date += months * 100;
    // Dates are numbers with the month in the hundreds. Month 12 plus 3 gives 15, and adding 10000
    // - 1200 takes off 12 months and adds a year, giving month 3 of the next year.
    if (MonthOf(bar.nDate) + months > 12) date += 10000 - 1200;
  }
  bar.nDate = bar.nCalDate = date;
}

bool CTATLBObj::IsHistoryCurrent(CStockKey* pKey) const {
  if (!pKey || !pKey->IsQuoteValid()) return false;
  const int32_t E = TodayOf(pKey);
  if (!ta::IsCalendarDate(E)) return false;
  const int freq = MapFreqForSymbol(pKey, GetFreq(pKey));
  const int32_t ack = pKey->GetHistAckDate(freq);
  // A real acknowledged date settles the question. The newest period record is asked for only when
  // there is none.
  if (ta::IsCalendarDate(ack)) return E == ack;
  std::vector<QOHistData> k;
  return pKey->GetNewKData(freq, -1, 0, 0, 1, 0, 0, k) > 0 && !k.empty() && k.back().nDate == E;
}

bool CTATLBObj::MergeRealtimeBars(CStockKey* pKey, int nMoved, int nVisible, int nFetch,
                                  int nLookback) {
  m_reserveInUse = m_rightReserve;
  TLBSeriesRef main = GetMainData();
  QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!recs || !pKey->IsQuoteValid() || TodayOf(pKey) == 0 || !HasRealtimeBars() ||
      LastRealtimeBar().nDate <= m_lastHistDate)
    return false;
  const int n = std::min(m_rtBarCount, static_cast<int>(m_rtBars.size()));
  const int C = main->GetAllocatedCount();
  // Counted from the range the series has now, not from the new arguments, because the records are
  // still laid out for the old range.
  const int K0 = std::min(main->GetV() + main->GetF(), C);
  if (K0 <= 0) return false;
  // With no new bar the last slot is overwritten in place, as the current bar may have new prices.
  // No slot moves, so the indexes stand.
  if (nMoved <= 0) {
    recs[K0 - 1] = LastRealtimeBar();
  } else if (nFetch != main->GetV()) {
    ReloadRealtimeWindow(pKey, nMoved, nVisible, nFetch, nLookback);
    return true;
  } else if (nLookback != main->GetF()) {
    // The lookback changed: the next range fit brings the bars.
  } else if (nMoved < K0) {
    // With K0 100, 32 bars today and nMoved 2, slots 2 to 99 move to 0 to 97, and real-time bars
    // 30 and 31 go into slots 98 and 99.
    ShiftBarsLeft(recs, K0, nMoved);
    const int c = std::min(nMoved, n);
    std::copy_n(m_rtBars.begin() + (n - c), c, recs + (K0 - c));
    // The window holds nothing but today's bars, so the shift pushes nMoved of them out at the
    // left and both indexes rise by the same amount.
    if (m_rtOffset == 0) {
      m_rtFirst += nMoved;
      m_rtLast += nMoved;
    } else if (m_rtOffset < 0) {
      m_rtFirst = 0;
      m_rtOffset = K0 - nMoved;
      m_rtLast = nMoved - 1;
    } else {
      // With offset 3 and nMoved 5, p is -2: two merged bars fell off the left edge, so m_rtFirst
      // rises by 2 and the offset becomes 0.
      const int p = m_rtOffset - nMoved;
      // The oldest merged bars left the series at its start.
      if (p < 0) m_rtFirst += -p;
      m_rtOffset = std::max(p, 0);
      m_rtLast += nMoved;
    }
  } else {
    // The move spans the whole window, so none of the old slots is kept and the window is filled
    // from today's bars alone, set against its right end.
    const int c = std::min(K0, n);
    ClearRange(recs, 0, K0);
    std::copy_n(m_rtBars.begin() + (n - c), c, recs + (K0 - c));
    m_rtOffset = K0 - c;
    m_rtFirst = n - c;
    m_rtLast = n - 1;
  }
  // The box bars are a separate copy, so a change to the series records shows in them only after
  // this call.
  SetBoxBars(recs, C);
  return true;
}

bool CTATLBObj::ReloadRealtimeWindow(CStockKey* pKey, int nMoved, int nVisible, int nFetch,
                                     int nLookback) {
  TLBSeriesRef main = GetMainData();
  QOHistData* old = main ? main->GetHist() : nullptr;
  if (!old || !HasRealtimeBars()) return false;
  const int N = nVisible + nLookback;
  const int K = std::min(nFetch + nLookback, N);
  const int n = std::min(m_rtBarCount, static_cast<int>(m_rtBars.size()));
  const int C = main->GetAllocatedCount();
  const int F0 = main->GetV(), L0 = main->GetF();
  if (N <= 0 || K <= 0) return false;
  try {
    std::vector<QOHistData> fresh;
    QOHistData* arr = old;
    bool shifted = false;
    // If the slot count is unchanged, the series records are edited in place. Otherwise a new
    // array is filled and handed to AddSeries.
    if (N != C) {
      fresh.assign(static_cast<size_t>(N), QOHistData{});
      arr = fresh.data();
      // With n >= N, n is also at least K, and the later branch fills the array from today's bars
      // alone, so no old bar is needed.
      if (n < N) {
        int from = 0;
        if (nFetch < F0 && nLookback == L0) {
          // With F0 100, nFetch 90 and nMoved 1, copying starts at old slot 11: ten slots go
          // because the range is shorter and one for the new bar.
          from = std::clamp(F0 - nFetch + nMoved, 0, C);
          shifted = true;
        }
        std::copy_n(old + from, std::min(N, C - from), arr);
      }
    }
    if (n < K) {
      // The copy from slot F0 - fetch + moved above already made this move; making it again
      // would drop as many more history bars.
      if (nFetch < F0 && !shifted) ShiftBarsLeft(arr, std::min(N, C), F0 - nFetch + nMoved);
      // Today's bars are all written again at the end of the filled part, slots K - n to K - 1,
      // which also refreshes bars merged earlier.
      std::copy_n(m_rtBars.begin(), n, arr + (K - n));
      ClearRange(arr, K, N);
      m_rtOffset = K - n;
      m_rtFirst = 0;
    } else {
      std::copy_n(m_rtBars.begin() + (n - K), K, arr);
      ClearRange(arr, K, N);
      m_rtOffset = 0;
      m_rtFirst = n - K;
    }
    m_rtLast = n - 1;
    if (!fresh.empty() &&
        !AddSeries(pKey, 0, nullptr, arr, N, TA_KIND_HIST, nVisible, nFetch, nLookback))
      return false;
    // AddSeries may have replaced the main series, and main would still refer to the old object,
    // so it is looked up again before its range is set.
    main = GetMainData();
    main->SetRange(nVisible, nFetch, nLookback, 0, 0);
    return SetBoxBars(main->GetHist(), main->GetAllocatedCount());
  } catch (const std::exception& e) {
    QoLog().Write(8, "CTATLBObj::ReloadRealtimeWindow %s", e.what());
    return false;
  }
}

int CTATLBObj::UpdateRealtimeBars(CStockKey* pKey) {
  if (!pKey || !pKey->IsQuoteValid()) return 0;
  const int code = GetFreq(pKey);
  // The old count is saved before the builders run, since the return value is the growth: 30 bars
  // before and 31 now give 1. A shrinking count gives 0.
  const int old = m_rtBarCount;
  const int now = FU::IsMin(code)
                      ? BuildMinuteBarsFromTicks(pKey, GetMainData().get(), kTickMinutes)
                      : BuildDailyBarFromQuote(pKey);
  const int added = std::max(now - old, 0);
  m_rtBarCount = std::min(now, static_cast<int>(m_rtBars.size()));
  if (HasRealtimeBars()) {
    const int32_t rtDate = LastRealtimeBar().nDate;
    if (code < 8 || code > 13) {
      if (m_lastHistDate < rtDate && added > 0) m_barCount = m_histCount + m_rtBarCount;
    } else if (!(m_lastHistDate && m_histCount &&
                 IsSamePeriod(pKey, rtDate, m_lastHistDate, true))) {
      m_barCount = m_histCount + m_rtBarCount;
    }
  }
  return added;
}

int CTATLBObj::BuildMinuteBarsFromTicks(CStockKey* pKey, const CTADataSeries* /*pSeries*/,
                                        int /*nTickId*/) {
  const int32_t D = TodayOf(pKey);
  if (!pKey->IsQuoteValid() || D == 0) return 0;
  const int freq = GetFreq(pKey);
  pKey->UpdateMinTickData(freq);
  std::vector<QOMinTick> recs;
  // No tick data keeps the bars already built and returns their count, so the caller sees no
  // change.
  if (pKey->GetMinTickData(freq, recs) <= 0 || recs.empty()) return m_rtBarCount;
  // Converts a tick volume to the lot size of the history data. A lot of 100 against 1000 gives
  // 0.1, and as UnitOf returns a double the division keeps the fraction.
  const double unit = UnitOf(pKey) / std::max(m_lotSize, 1);
  m_rtBars.assign(recs.size(), QOHistData{});
  for (size_t i = 0; i < recs.size(); ++i) {
    const QOMinTick& m = recs[i];
    QOHistData& b = m_rtBars[i];
    // The bars share today's date in nDate, which is what the merges compare with the history
    // date. The tick's own date goes to nCalDate.
    b.nDate = D;
    b.nCalDate = m.nDate;
    const int s = m.nSeconds;
    // Turns seconds since midnight into an hhmmss number: 34200 gives 9 * 10000 + 30 * 100 + 0 =
    // 93000.
    b.nTime = s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60;
    b.nOpen = m.nOpen;
    b.nHigh = m.nHigh;
    b.nLow = m.nLow;
    b.nClose = m.nClose;
    b.nSeq = m.nSeq;
    b.dVolume = m.nVolume * unit;
  }
  const int n = static_cast<int>(recs.size());
  // Once bars are merged, the indexes describe what the series holds and belong to the merge
  // methods, so they are left alone here.
  if (m_rtOffset < 0) {
    m_rtFirst = 0;
    m_rtLast = n - 1;
  }
  return n;
}

int CTATLBObj::BuildDailyBarFromQuote(CStockKey* pKey) {
  const int32_t D = TodayOf(pKey);
  if (!pKey->IsQuoteValid() || D == 0 || pKey->GetField(FIELD_LAST_PRICE) == FIELD_NO_VALUE)
    return 0;
  const int ticks = pKey->GetTickCurrentIndex(TICK_TRADES);
  if (ticks == 0) return 0;
  if (m_rtBars.empty()) m_rtBars.assign(1, QOHistData{});
  QOHistData& bar = m_rtBars.front();
  bar.nDate = bar.nCalDate = D;
  bar.nTime = 0;
  const int32_t kind = pKey->GetField(FIELD_STATUS);
  // For these two status values the last price and the total volume come from the newest trade
  // tick instead of the quote fields.
  const bool fromTick = kind == 52 || kind == 53;
  const int32_t last = fromTick ? pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_LAST_PRICE)
                                : pKey->GetField(FIELD_LAST_PRICE);
  // An open, high or low that is zero or missing takes the last price, so the bar has no zero
  // price from an unset field.
  const auto orLast = [last](int32_t v) { return v == 0 || v == FIELD_NO_VALUE ? last : v; };
  bar.nOpen = orLast(pKey->GetField(FIELD_OPEN_PRICE));
  bar.nHigh = orLast(pKey->GetField(FIELD_HIGH_PRICE));
  bar.nLow = orLast(pKey->GetField(FIELD_LOW_PRICE));
  bar.nClose = pKey->GetSymbolType() == 17 ? pKey->GetField(FIELD_BEST_BID) : last;
  const int32_t vol = fromTick ? pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_TOTAL_VOLUME)
                               : pKey->GetField(FIELD_TOTAL_VOLUME);
  if (vol == 0) {
    // No trade yet: no bar for today.
    m_rtBars.clear();
    return 0;
  }
  if (vol == FIELD_NO_VALUE) {
    bar.dVolume = 0.0;
  } else if (pKey->GetSymbolType() == 12) {
    // For this symbol type the volume is parsed from the field's text and is not scaled by the lot
    // sizes.
    std::string text;
    pKey->GetFieldString(FIELD_TOTAL_VOLUME, text);
    bar.dVolume = !text.empty() && pKey->IsSetup() ? std::atof(text.c_str()) : 0.0;
  } else {
    bar.dVolume = vol * UnitOf(pKey) / std::max(m_lotSize, 1);
  }
  if (TLBSeriesRef main = GetMainData()) {
    const QOHistData* recs = main->GetHist();
    const int slot = std::min(main->GetV() + main->GetF(), main->GetAllocatedCount()) - 1;
    if (recs && slot >= 0 && recs[slot].nDate > 0 && m_lastHistDate < D) {
      if (D == recs[slot].nDate) return 0;
      if (m_rtOffset < 0) m_rtFirst = m_rtLast = 0;
      // Inside the period of the last slot the old count is returned, so UpdateRealtimeBars
      // reports no added bar. A new period returns 1, which counts as added if there was none
      // before.
      return IsSamePeriod(pKey, D, recs[slot].nDate, true) ? m_rtBarCount : 1;
    }
    return 0;
  }
  return bar.nDate > 0 ? 1 : 0;
}

bool CTATLBObj::RefreshExtraSeries(CStockKey* pKey) {
  if (!pKey) return false;
  const int code = GetFreq(pKey);
  for (size_t i = 1; i < m_series.size(); ++i) {
    CTADataSeries* s = m_series[i].get();
    if (!s) continue;
    // The instant value is the day's: only a daily record takes it.
    const bool ok = IsDWMCode(code) || FU::IsQHY(code)
                        ? pKey->IsQuoteValid() && (!FU::IsDAdjustD(code) || s->UpdateFromKey(pKey))
                        : s->UpdateForFrequency(pKey, code);
    // The first series that fails ends the loop, so the ones after it are not refreshed in this
    // call.
    if (!ok) return false;
  }
  return true;
}

// Tells AlignTAData whether a record may still belong to the bar or to an earlier one, so that its
// scan can stop at the first later record. For codes other than daily, weekly and monthly it
// returns false, which skips the scan and leaves the match to the binary search.
bool CTATLBObj::IsNotPastPeriod(CStockKey* pKey, int32_t nBarDate, int32_t nRecordDate) const {
  const int code = GetFreq(pKey);
  if (FU::IsDAdjustD(code)) return !(nBarDate < nRecordDate);
  if (FU::IsWAdjustW(code))
    return !(nBarDate < nRecordDate && ta::IsCalendarDate(nBarDate) &&
             ta::IsCalendarDate(nRecordDate) && ta::DaysBetween(nBarDate, nRecordDate) > 6);
  if (FU::IsMAdjustM(code)) return !(nBarDate < nRecordDate && nBarDate / 100 != nRecordDate / 100);
  return false;
}

// Writes one record per main bar, so that slot i of the result belongs to main bar i. Each record
// starts with a 32-bit date. Returns the index of the first record matched, or -1.
int CTATLBObj::AlignTAData(CStockKey* pKey, const QOHistData* pMain, int nMainCount,
                           const unsigned char* pTA, int nTACount, int nRecordSize,
                           std::vector<unsigned char>& out) const {
  out.assign(static_cast<size_t>(std::max(nMainCount, 0)) * static_cast<size_t>(nRecordSize), 0);
  const auto dateAt = [&](int j) {
    int32_t d;
    // The records are raw bytes with no promised alignment, so the date is copied out rather than
    // read through a cast pointer.
    std::memcpy(&d, pTA + static_cast<size_t>(j) * static_cast<size_t>(nRecordSize), sizeof d);
    return d;
  };
  int p = 0, firstMatch = -1, prev = -1;
  for (int i = 0; i < nMainCount && nTACount > 0; ++i) {
    const int32_t bd = pMain[i].nDate;
    // Undated main bars are skipped, and their output records stay zero.
    if (bd <= 0) continue;
    int found = -1;
    if (p < nTACount && dateAt(p) > 0) {
      // Both lists normally advance together, so the match is sought in up to five records from p,
      // by date or by period. The binary search that follows accepts equal dates only.
      for (int j = p, steps = 0; j < nTACount && steps < 5 && IsNotPastPeriod(pKey, bd, dateAt(j));
           ++j, ++steps)
        if (dateAt(j) == bd || IsSamePeriod(pKey, bd, dateAt(j), false)) {
          found = j;
          break;
        }
    }
    if (found < 0) {
      // The records are oldest first; those without a date are passed over.
      int lo = p, hi = nTACount - 1;
      while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int m = mid;
        while (m <= hi && dateAt(m) <= 0) ++m;
        // No record from mid to hi has a date, so the search goes on in the left half.
        if (m > hi) {
          hi = mid - 1;
          continue;
        }
        if (dateAt(m) == bd) {
          found = m;
          break;
        }
        if (dateAt(m) < bd)
          lo = m + 1;
        else
          hi = mid - 1;
      }
    }
    unsigned char* dst = out.data() + static_cast<size_t>(i) * static_cast<size_t>(nRecordSize);
    if (found >= 0) {
      std::memcpy(dst, pTA + static_cast<size_t>(found) * static_cast<size_t>(nRecordSize),
                  static_cast<size_t>(nRecordSize));
      if (firstMatch < 0) firstMatch = found;
      prev = found;
      p = found + 1;
    } else {
      // Stepping back one record lets the next bar try the last matched record again, as several
      // bars may share one period.
      p = std::max(p - 1, 0);
      std::memcpy(dst, &bd, sizeof bd);
      // A bar without a record keeps its own date and takes the values of the last match. With
      // records for days 1 and 3, the bar of day 2 shows the values of day 1. Before the first
      // match the values stay zero.
      if (prev >= 0)
        std::memcpy(
            dst + sizeof(int32_t),
            pTA + static_cast<size_t>(prev) * static_cast<size_t>(nRecordSize) + sizeof(int32_t),
            static_cast<size_t>(nRecordSize) - sizeof(int32_t));
    }
  }
  return firstMatch;
}

bool CTATLBObj::LoadTAData(CStockKey* pKey, int nIndicatorId, const char* pszSeriesKey) {
  if (!pKey) return false;
  int F = MapFreqForSymbol(pKey, GetFreq(pKey));
  if (FU::IsAdjustDWM(F)) F -= 3;
  const int T = GetDataTypeForIndicator(nIndicatorId);
  int kind = 0;
  // An unsupported type is not an error: there is nothing to load and no series is added.
  if (!pKey->IsTADataTypeSupported(T, F, &kind)) return true;
  TLBSeriesRef main = GetMainData();
  if (!main || !main->GetHist()) return false;
  const std::string name = pszSeriesKey ? pszSeriesKey : "";
  const int capacity = main->GetAllocatedCount();
  int index = -1;
  // The old series goes before the new request, because removing it also calls RemoveTADataType
  // for the same type and name.
  if (GetFitHistData(T, name.c_str(), &index) && index >= 0) RemoveSeries(pKey, index);
  std::vector<unsigned char> recs;
  const int got = pKey->GetNewTAData(T, F, name, m_visLastDate, capacity, recs, &kind, 1);
  // The size is worked out after the request, which receives a pointer to kind and may change it.
  const int size = TADataRecordSize(kind);
  if (size == 0) return false;
  // Bounds the count by the whole records in the buffer. A count of zero or less makes AlignTAData
  // return a zeroed array.
  const int count = std::min(got, static_cast<int>(recs.size()) / size);
  try {
    std::vector<unsigned char> aligned;
    AlignTAData(pKey, main->GetHist(), capacity, recs.data(), count, size, aligned);
    return AddSeries(pKey, nIndicatorId, name.c_str(), aligned.data(), capacity, kind + 1,
                     main->GetS(), main->GetV(), main->GetF());
  } catch (const std::exception& e) {
    QoLog().Write(8, "CTATLBObj::LoadTAData %s", e.what());
    return false;
  }
}

TLBSeriesRef CTATLBObj::GetFitHistData(int nDataType, const char* pszName, int* pIndex) const {
  for (size_t i = 0; i < m_series.size(); ++i) {
    const TLBSeriesRef& s = m_series[i];
    if (!s || s->GetType() != nDataType) continue;
    // A null or empty name matches the first series of the type, whatever it is called.
    if (pszName && *pszName && s->GetName() != pszName) continue;
    if (pIndex) *pIndex = static_cast<int>(i);
    return s;
  }
  if (pIndex) *pIndex = -1;
  return nullptr;
}

bool CTATLBObj::AddSeries(CStockKey* /*pKey*/, int nIndicatorId, const char* pszName,
                          const void* pRecords, int nTotal, int nKind, int /*nVisible*/, int nFetch,
                          int nLookback) {
  const int type = GetDataTypeForIndicator(nIndicatorId);
  const std::string name = pszName ? pszName : "";
  for (auto it = m_series.begin(); it != m_series.end(); ++it)
    if (*it && (*it)->GetType() == type && (*it)->GetName() == name) {
      // The erase makes the iterator invalid, so the loop has to end here.
      m_series.erase(it);
      break;
    }
  try {
    m_series.push_back(std::make_shared<CTADataSeries>(type, name, nTotal - nLookback, nFetch,
                                                       nLookback, 0, 0, pRecords, nTotal, nKind));
  } catch (int) {  // out of memory, already reported to the user
    return false;
  }
  return true;
}

// The settings' frequency may have changed since the series was fetched (and TA data is fetched
// under the code of the history request): release it under every period code.
void CTATLBObj::ReleaseSeries(CStockKey* pKey, const CTADataSeries& series) const {
  const int type = series.GetType();
  const std::string name = series.GetName();
  for (auto it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it) {
    const int code = it.GetCode();
    const int mapped = MapFreqForSymbol(pKey, code);
    // The main series is stored as history by frequency alone, while TA data is also told apart by
    // type and name.
    if (type == 0) {
      pKey->RemoveHistDataType(mapped);
      continue;
    }
    pKey->RemoveTADataType(type, code, name);
    if (mapped != code) pKey->RemoveTADataType(type, mapped, name);
  }
}

bool CTATLBObj::RemoveSeries(CStockKey* pKey, int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_series.size())) return false;
  const TLBSeriesRef s = m_series[static_cast<size_t>(nIndex)];
  if (pKey && s) ReleaseSeries(pKey, *s);
  // Later series move down by one, so an index obtained before this call may no longer fit.
  m_series.erase(m_series.begin() + nIndex);
  return true;
}

bool CTATLBObj::SetBoxBars(const QOHistData* pRecords, int nCount) {
  if (!pRecords) return false;
  try {
    // The repairs below work on this copy, so the main series keeps its zero slots and original
    // values.
    m_boxBars.assign(pRecords, pRecords + std::max(nCount, 0));
  } catch (const std::exception&) {
    m_boxBars.clear();
    m_boxBarCount = 0;
    return false;
  }
  // Starts from the first positive close, so that empty bars before it also get a price.
  int32_t C = 0;
  for (const QOHistData& r : m_boxBars)
    if (r.nClose > 0) {
      C = r.nClose;
      break;
    }
  int noVolume = 0;
  // Fills gaps with the previous close. Closes of 0, 50, 0 and 52 become 50, 50, 50 and 52, and a
  // slot with no prices ends up flat at that price. Its nDate stays 0.
  for (QOHistData& r : m_boxBars) {
    if (r.nOpen == 0) r.nOpen = C;
    if (r.nClose == 0)
      r.nClose = C;
    else
      C = r.nClose;
    if (r.nOpen >= r.nHigh) r.nHigh = r.nOpen;
    if (r.nLow > 0 && r.nLow > r.nOpen)
      r.nLow = r.nOpen;
    else if (r.nLow > 0 && r.nLow > r.nClose)
      r.nLow = r.nClose;
    if (r.nLow <= 0) r.nLow = r.nOpen;
    if (r.dVolume <= 0) {
      r.dVolume = 0;
      ++noVolume;
    }
  }
  // False when no bar has a positive volume, which includes an empty list.
  m_hasVolume = noVolume != static_cast<int>(m_boxBars.size());
  m_boxBarCount = static_cast<int>(m_boxBars.size());
  return true;
}

bool CTATLBObj::IsTickUpdatedForFreq(CStockKey* pKey, int nFrequency) const {
  if (!pKey) return false;
  // Minute codes ask about the minute ticks and other codes about trades, matching the source that
  // UpdateRealtimeBars builds their bars from.
  return pKey->IsTickUpdated(FU::IsMin(nFrequency) ? kTickMinutes : TICK_TRADES) != FALSE;
}
