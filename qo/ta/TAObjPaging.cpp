// The chart model's history paging: bars fetched around a point from the key's history and the
// model's real-time buffer, joined without a gap or a duplicate, and the main series moved back
// or forward over them.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/ta/TADate.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Time.h"

namespace {

using ta::detail::IsIntraday;


// -1, 0 or 1 as a lies before, at or after b; tick time -1 on either side matches any.
int ComparePoints(const TARecordPoint& a, const TARecordPoint& b) {
  // The date and time pair decides first, compared field by field, so the tick time only matters
  // between records of the same second. Because -1 matches on either side, equality here is not
  // transitive: two ticks that differ can both equal a point without a tick time.
  const auto ka = std::tie(a.nDate, a.nTime);
  const auto kb = std::tie(b.nDate, b.nTime);
  if (ka < kb) return -1;
  if (kb < ka) return 1;
  if (a.nTickTime == -1 || b.nTickTime == -1 || a.nTickTime == b.nTickTime) return 0;
  return a.nTickTime < b.nTickTime ? -1 : 1;
}

// The calendar date wins when it is filled in; otherwise the record's own date stands in. A result
// of 0 or less marks a record without a date, which ScrollForward relies on to skip padding.
int32_t DateOf(const QOHistData& r) { return r.nCalDate > 0 ? r.nCalDate : r.nDate; }

constexpr int32_t kPagingNormalTrading = '0';

// Local date of the quote's time; 0 when the quote carries no time.
int32_t PagingQuoteDate(const CStockKey* pKey) {
  // The result is a yyyymmdd number, so it compares directly with record dates: 5 March 2024
  // becomes 2024 * 10000 + 3 * 100 + 5 = 20240305.
  const int32_t t = pKey->GetField(FIELD_QUOTE_DATE);
  if (t == FIELD_NO_VALUE || t <= 0) return 0;
  const CTime when(t);
  return when.GetYear() * 10000 + when.GetMonth() * 100 + when.GetDay();
}

// A key that reports no trading state is taken as trading.
bool PagingIsTrading(const CStockKey* pKey) {
  const int32_t state = pKey->GetField(FIELD_STATUS);
  return state == FIELD_NO_VALUE || state == kPagingNormalTrading;
}

}  // namespace

// ---- Real-time buffer ----

int CTAObj::FindRealtimeIndex(int32_t nDate, int32_t nTime, int32_t nTickTime, int* pKind) const {
  // The kind tells the caller how far to trust the index: 0 nothing found, 1 the exact bar, 2 only
  // a neighbour of the point or the newest bar. CopyRealtimeBars and ReplaceMainSeries accept kind
  // 1 alone.
  if (pKind) *pKind = 0;
  // Both counters bound the readable bars, so the smaller one is the limit; a missing buffer
  // counts as empty.
  const int n = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
  if (n <= 0) return -1;
  // A date of -1 asks for the newest bar. It is reported as kind 2, not as an exact match.
  if (nDate == -1) {
    if (pKind) *pKind = 2;
    return n - 1;
  }
  const int freq = GetFrequency();
  for (int i = 0; i < n; ++i) {
    const QOHistData& r = m_rtBars[i];
    // Either date may match, because a bar can carry a calendar date that differs from its nDate.
    if (r.nDate != nDate && r.nCalDate != nDate) continue;
    if (r.nTime != nTime) continue;
    if (nTickTime != -1 && GetRecordPoint(r, freq).nTickTime != nTickTime) continue;
    if (pKind) *pKind = 1;
    return i;
  }
  // Without an exact match, the newest bar before the point is searched from the end and the one
  // after it is returned. With bars at 90100, 90200 and 90500, a request for 90300 gives index 2;
  // a request for 91000 would give 3 and is held at 2, the last bar.
  for (int i = n - 1; i >= 0; --i) {
    const QOHistData& r = m_rtBars[i];
    const int32_t d = DateOf(r);
    const bool sameDayEarlier = (r.nDate == nDate || r.nCalDate == nDate) && r.nTime < nTime;
    if (sameDayEarlier || (d > 0 && d < nDate)) {
      if (pKind) *pKind = 2;
      return std::min(i + 1, n - 1);
    }
  }
  // Every bar lies after the point, so there is no neighbour to offer.
  return -1;
}

// Copies bars next to a point that must itself be in the buffer; direction 0 goes towards newer
// bars, any other value towards older ones. False means the point was not matched, while true with
// an empty result means it was matched but has no bars on that side.
bool CTAObj::CopyRealtimeBars(const TARecordPoint& point, int nCount, int nDirection,
                              bool bInclusive, std::vector<QOHistData>& out) const {
  out.clear();
  int kind = 0;
  const int at = FindRealtimeIndex(point.nDate, point.nTime, point.nTickTime, &kind);
  if (at < 0 || kind != 1 || nCount <= 0) return false;
  const int n = std::min(m_rtBarCount, m_rtUsed);
  int first, end;  // [first, end)
  // With 10 bars, the point at index 6 and a count of 3, forward gives [6, 9) inclusive or [7, 10)
  // exclusive, and backward gives [4, 7) inclusive or [3, 6) exclusive. The order stays oldest
  // first in both directions.
  if (nDirection == 0) {
    first = bInclusive ? at : at + 1;
    end = std::min(n, first + nCount);
  } else {
    end = bInclusive ? at + 1 : at;
    first = std::max(0, end - nCount);
  }
  if (end <= first) return true;
  try {
    out.assign(m_rtBars.get() + first, m_rtBars.get() + end);
  } catch (const std::bad_alloc&) {
    out.clear();
    return false;
  }
  return true;
}

// Puts the newest bars up to the point at the end of the caller's buffer and returns how many.
// Slots in front of them are not touched, so the caller can fill them with older history.
int CTAObj::CopyRealtimeTail(QOHistData* pBuffer, int nSize, const TARecordPoint& point,
                             bool bInclusive) const {
  const int n = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
  if (!pBuffer || nSize <= 0 || n <= 0) return 0;
  const int freq = GetFrequency();
  // A date of -1 sets no upper bound, so the whole buffer qualifies.
  int end = n;
  if (point.nDate != -1) {
    end = 0;
    while (end < n) {
      const int c = ComparePoints(GetRecordPoint(m_rtBars[end], freq), point);
      // The scan stops at the first bar past the point, which depends on the bars being stored
      // oldest first.
      if (c > 0 || (c == 0 && !bInclusive)) break;
      ++end;
    }
  }
  // When more bars qualify than fit, the oldest are left out. With 3 qualifying bars and 5 slots,
  // they go to slots 2 to 4.
  const int take = std::min(end, nSize);
  std::copy(m_rtBars.get() + (end - take), m_rtBars.get() + end, pBuffer + (nSize - take));
  return take;
}

// The counterpart of CopyRealtimeTail: bars from the point on are packed at the start of the
// buffer, and when space runs out it is the newest that are left out.
int CTAObj::CopyRealtimeHead(QOHistData* pBuffer, int nSize, const TARecordPoint& point,
                             bool bInclusive) const {
  const int n = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
  if (!pBuffer || nSize <= 0 || n <= 0) return 0;
  const int freq = GetFrequency();
  int first = 0;
  if (point.nDate != -1) {
    while (first < n) {
      const int c = ComparePoints(GetRecordPoint(m_rtBars[first], freq), point);
      // An inclusive request stops on the bar equal to the point and keeps it; an exclusive one
      // steps past it.
      if (c > 0 || (c == 0 && bInclusive)) break;
      ++first;
    }
  }
  const int take = std::min(n - first, nSize);
  std::copy(m_rtBars.get() + first, m_rtBars.get() + first + take, pBuffer);
  return take;
}

int CTAObj::CopyRealtimeIntoBuffer(int nFrequency, QOHistData* pBuffer, int nSize,
                                   int* pRemaining) const {
  const int n = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
  if (!pBuffer || !pRemaining || nSize <= 0 || n <= 0) return 1;
  const bool intraday =
      (nFrequency >= 2 && nFrequency <= 7) || (nFrequency >= 17 && nFrequency <= 22);
  const bool daily = nFrequency >= 8 && nFrequency <= 10;
  if (!intraday && !daily) return 1;
  // The buffer is used only when its first bar is dated after the last history day. Otherwise the
  // same day would appear both from history and from real time.
  if (!(m_rtBars[0].nDate > m_lastHistDate)) return 1;
  int take = intraday ? std::min(*pRemaining, n) : n;
  // The clamp also turns a negative remaining count into 0, so the copy below never gets a
  // reversed range.
  take = std::clamp(take, 0, nSize);
  std::copy(m_rtBars.get() + (n - take), m_rtBars.get() + n, pBuffer + (nSize - take));
  *pRemaining -= take;
  return 1;
}

int CTAObj::UpdateTicks(CStockKey* pKey, int nKind, int nFrom, int nCount) {
  return UpdateRealtimeTickBars(pKey, nKind, nFrom, nCount);
}

// ---- Fetching ----

bool CTAObj::FetchBars(CStockKey* pKey, const TARecordPoint& point, int nCount, int nDirection,
                       bool bInclusive, std::vector<QOHistData>& out) {
  // Direction 1 pages back from the point and 0 pages forward; the result is oldest first either
  // way. True guarantees at least one bar, so the scroll methods can take front() or back()
  // without a further test.
  out.clear();
  if (!pKey || nCount <= 0) return false;
  const int freq = GetFrequency(pKey);
  const int histFreq = GetHistFrequency(pKey, freq);
  try {
    if (IsIntraday(freq)) {
      std::vector<QOHistData> rt, hist;
      if (nDirection == 1) {
        // With no point given, the page ends at the newest real-time bar, and history supplies
        // whatever the buffer is too short for.
        if (point.nDate == -1) {
          const int n = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
          const int take = std::min(n, nCount);
          rt.assign(m_rtBars.get() + (n - take), m_rtBars.get() + n);
        } else {
          // The return value is not needed: a point outside the buffer leaves rt empty, and
          // history then serves the whole request.
          CopyRealtimeBars(point, nCount, 1, bInclusive, rt);
        }
        // For 100 bars with 30 found in real time, history is asked for the 70 before them.
        const int rest = nCount - static_cast<int>(rt.size());
        if (rest > 0) {
          // With no real-time bars, history is anchored at the point itself and the caller's
          // inclusive flag applies unchanged.
          if (rt.empty()) {
            pKey->GetNewHistData(histFreq, point.nDate, point.nTime, rest, 0, hist, 1,
                                 bInclusive ? 1 : 0);
          } else {
            // Here the anchor is the oldest real-time bar, and it is excluded because rt already
            // holds it. That is what keeps the joint free of a duplicate.
            const TARecordPoint oldest = GetRecordPoint(rt.front(), freq);
            pKey->GetNewHistData(histFreq, oldest.nDate, oldest.nTime, rest, 0, hist, 1, 0);
          }
        }
        out = std::move(hist);
        out.insert(out.end(), rt.begin(), rt.end());
      } else {
        // Without a point there is no place in history to go forward from, so the query is skipped
        // and the real-time bars are taken from the oldest on.
        if (point.nDate != -1)
          pKey->GetNewHistData(histFreq, point.nDate, point.nTime, nCount, 0, hist, 0,
                               bInclusive ? 1 : 0);
        if (hist.empty() && point.nDate != -1) {
          // Nothing in history from the point on: today's records from it (the point may be
          // one of them, or the newest history bar just before them).
          const int n = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
          for (int i = 0; i < n && static_cast<int>(rt.size()) < nCount; ++i) {
            const int c = ComparePoints(GetRecordPoint(m_rtBars[i], freq), point);
            if (c > 0 || (c == 0 && bInclusive)) rt.push_back(m_rtBars[i]);
          }
        } else if (static_cast<int>(hist.size()) < nCount) {
          // History ends before the newest bars: the real-time ones after it follow.
          const int n = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
          // The zero point is a placeholder: the loop tests hist.empty() before it would compare
          // against it.
          const TARecordPoint newest =
              hist.empty() ? TARecordPoint{0, 0, 0} : GetRecordPoint(hist.back(), freq);
          // Bars not later than the newest history bar are passed over, since history may already
          // contain part of the buffer's range. The combined size keeps the result within nCount.
          for (int i = 0; i < n && static_cast<int>(hist.size() + rt.size()) < nCount; ++i)
            if (hist.empty() || ComparePoints(GetRecordPoint(m_rtBars[i], freq), newest) > 0)
              rt.push_back(m_rtBars[i]);
        }
        out = std::move(hist);
        out.insert(out.end(), rt.begin(), rt.end());
      }
    } else if (CFrequencyUtility::IsDAdjustD(freq) || CFrequencyUtility::IsWAdjustW(freq) || CFrequencyUtility::IsMAdjustM(freq) ||
               CFrequencyUtility::IsQHY(freq)) {
      // These frequencies come whole from the key's bar history; the current period is then
      // brought up to date from the newest real-time bar.
      pKey->GetNewKData(histFreq, point.nDate, point.nTime, point.nTickTime, nCount, nDirection,
                        bInclusive ? 1 : 0, out);
      const int n = static_cast<int>(out.size());
      if (n > 0) {
        // One spare slot lets MergeCurrentPeriod append a new period without pushing out the
        // oldest bar. The resize after the merge drops the slot again if it was not used.
        out.resize(static_cast<size_t>(n) + 1);
        const int merged = MergeCurrentPeriod(pKey, out, n, n + 1);
        out.resize(static_cast<size_t>(merged));
        // A bar appended past the count shifts the window by one.
        if (static_cast<int>(out.size()) > nCount) out.erase(out.begin());
      }
    }
  } catch (const std::bad_alloc&) {
    // A half-built page is discarded, so running out of memory looks like an empty result to the
    // caller.
    out.clear();
    return false;
  }
  return !out.empty();
}

// Brings the last bar up to date with the newest real-time bar, or adds a bar when a new period
// has begun. The return value is the number of valid records, nCount or nCount + 1; the vector
// itself is not resized.
int CTAObj::MergeCurrentPeriod(CStockKey* pKey, std::vector<QOHistData>& buffer, int nCount,
                               int nCapacity) {
  if (!pKey || nCount <= 0 || nCount > static_cast<int>(buffer.size()) || !pKey->IsQuoteValid())
    return nCount;
  const int freq = GetFrequency(pKey);
  const int histFreq = GetHistFrequency(pKey, freq);
  const int32_t today = GetTodayDate(pKey);
  if (!today) return nCount;
  // The history was acknowledged on the quote's own day: it already holds that day's bar. A
  // quote without a time of its own is dated by the key's day.
  const int32_t quoteDate = PagingQuoteDate(pKey);
  if (pKey->GetHistAckDate(histFreq) == (quoteDate ? quoteDate : today) && !CFrequencyUtility::IsQHY(freq))
    return nCount;
  std::vector<QOHistData> newest;
  if (pKey->GetNewKData(histFreq, -1, 0, 0, 1, 1, 1, newest) < 1 || newest.empty()) return nCount;
  QOHistData& last = buffer[static_cast<size_t>(nCount - 1)];
  // The key's newest bar is fetched to see whether this page ends there. A page from further back
  // ends in a different bar and must stay as it is, or today's prices would be written into an old
  // period.
  if (std::memcmp(&newest.front(), &last, sizeof(QOHistData)) != 0) return nCount;
  if (!m_rtBars || m_rtUsed < 1) return nCount;
  const QOHistData& rt = m_rtBars[m_rtUsed - 1];

  auto append = [&]() {
    // With a free slot the count grows by one. Without one, the oldest record is shifted out and
    // the count stays the same.
    if (nCount < nCapacity && nCount < static_cast<int>(buffer.size())) {
      buffer[static_cast<size_t>(nCount)] = rt;
      return nCount + 1;
    }
    ShiftLeft(buffer.data(), nCount, 1);
    buffer[static_cast<size_t>(nCount - 1)] = rt;
    return nCount;
  };
  auto widen = [&]() {
    last.nOpen = newest.front().nOpen;
    last.nHigh = std::max(last.nHigh, rt.nHigh);
    last.nLow = std::min(last.nLow, rt.nLow);
    last.nClose = rt.nClose;
    // Volume is assigned, not added, so merging the same real-time bar again does not count it
    // twice.
    last.dVolume = rt.dVolume + m_baseVolume;
    return nCount;
  };
  const int32_t lastDate = DateOf(last);
  if (CFrequencyUtility::IsDAdjustD(freq)) {
    if (lastDate != today) return append();
    // The day is already an adjusted bar: its prices stay adjusted, not the quote's raw ones.
    const QOHistData& k = newest.front();
    last.nOpen = k.nOpen;
    last.nHigh = k.nHigh;
    last.nLow = k.nLow;
    last.nClose = k.nClose;
    last.dVolume = k.dVolume;
    return nCount;
  }
  // The week and month comparisons below need real calendar dates; with anything else the page is
  // left unchanged.
  if (!ta::IsCalendarDate(lastDate) || !ta::IsCalendarDate(today)) return nCount;
  // Today in the same week as the last bar widens that bar; a different week appends a new one.
  // Months follow the same rule.
  if (CFrequencyUtility::IsWAdjustW(freq))
    return ta::WeekStart(today) == ta::WeekStart(lastDate) ? widen() : append();
  if (CFrequencyUtility::IsMAdjustM(freq))
    return ta::MonthIndex(today) == ta::MonthIndex(lastDate) ? widen() : append();
  if (CFrequencyUtility::IsQHY(freq)) {
    // The month indexes are grouped into blocks of the period's length. With 3 months, indexes 3
    // and 4 give 2 / 3 = 0 and 3 / 3 = 1, so a bar is appended, while 4 and 6 both give 1 and the
    // bar is updated. The test for months > 0 also guards the division.
    const int months = CFrequencyUtility::QHYMonths(freq);
    const bool later = months > 0 && (ta::MonthIndex(today) - 1) / months >
                                         (ta::MonthIndex(lastDate) - 1) / months;
    if (later) return append();
    last.nHigh = std::max(last.nHigh, rt.nHigh);
    last.nLow = std::min(last.nLow, rt.nLow);
    last.nClose = rt.nClose;
    // Volume is replaced when history ends before today or the key is not in normal trading;
    // otherwise the bar keeps the volume it had.
    if (m_lastHistDate < today || !PagingIsTrading(pKey)) last.dVolume = rt.dVolume + m_baseVolume;
    return nCount;
  }
  return nCount;
}

// Fills a caller's fixed buffer with bars up to a point. True only means the arguments were
// usable: slots that found no bar stay zeroed and so carry no date.
bool CTAObj::FillHistoryRange(CStockKey* pKey, QOHistData* pBuffer, int nCount,
                              const TARecordPoint& point, bool bHistory, bool bInclusive) {
  if (!pKey || !pBuffer || nCount <= 0) return false;
  std::memset(pBuffer, 0, sizeof(QOHistData) * static_cast<size_t>(nCount));
  const int freq = GetFrequency(pKey);
  const int n = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
  // For an open-ended request, the first real-time bar's date stands in for the point, so the test
  // below can tell whether the range lies past history.
  const int32_t pointDate = point.nDate == -1 && n > 0 ? DateOf(m_rtBars[0]) : point.nDate;
  if (IsIntraday(freq) && n > 0 && m_lastHistDate < pointDate) {
    const int rt = CopyRealtimeTail(pBuffer, nCount, point, bInclusive);
    const int rest = nCount - rt;
    if (rest > 0 && bHistory) {
      std::vector<QOHistData> hist;
      const TARecordPoint oldest = GetRecordPoint(pBuffer[nCount - rt], freq);
      const int got = rt > 0
                          ? pKey->GetNewHistData(GetHistFrequency(pKey, freq), oldest.nDate,
                                                 oldest.nTime, rest, 0, hist, 1, 0)
                          : pKey->GetNewHistData(GetHistFrequency(pKey, freq), point.nDate,
                                                 point.nTime, rest, 0, hist, 1, bInclusive ? 1 : 0);
      const int take = std::min(got, rest);
      // History goes directly before the real-time bars. With 10 slots, 4 real-time bars and 5
      // found in history, slots 1 to 5 take history, 6 to 9 real time, and slot 0 stays zero.
      std::copy(hist.end() - take, hist.end(), pBuffer + (rest - take));
    }
    return true;
  }
  std::vector<QOHistData> recs;
  FetchBars(pKey, point, nCount, 1, bInclusive, recs);
  const int take = std::min(static_cast<int>(recs.size()), nCount);
  // On this path the bars start at slot 0 and unused slots are at the end, unlike the real-time
  // path above, which packs them against the end.
  std::copy(recs.end() - take, recs.end(), pBuffer);
  if (point.nDate == -1 && take > 0) MergeTodayBar(pKey, pBuffer, nCount, take);
  return true;
}

// nIndex is the number of filled slots, so the bar to update is at nIndex - 1. The result is 0
// only when there is no such bar, and 1 otherwise, whether or not anything changed.
int CTAObj::MergeTodayBar(CStockKey* pKey, QOHistData* pBuffer, int nSize, int nIndex) {
  if (nIndex < 1) return 0;
  if (!pKey || !pBuffer || nIndex > nSize || !m_rtBars || m_rtUsed < 1) return 1;
  const int freq = GetFrequency(pKey);
  const QOHistData& rt = m_rtBars[m_rtUsed - 1];
  QOHistData& prev = pBuffer[nIndex - 1];
  auto insert = [&]() {
    // A free slot after the last bar is used first; a full buffer loses its oldest bar instead.
    if (nIndex < nSize) {
      pBuffer[nIndex] = rt;
    } else {
      ShiftLeft(pBuffer, nSize, 1);
      pBuffer[nSize - 1] = rt;
    }
  };
  if (CFrequencyUtility::IsDAdjustD(freq)) {
    // A bar is added only for a later day. A history that already has the real-time bar's day is
    // left alone.
    if (DateOf(prev) < DateOf(rt)) insert();
    return 1;
  }
  if (CFrequencyUtility::IsWAdjustW(freq) || CFrequencyUtility::IsMAdjustM(freq)) {
    if (IsSamePeriod(pKey, DateOf(rt), DateOf(prev), false)) {
      // A period bar of a history that already holds today counts today's volume in it.
      if (m_lastHistDate >= GetTodayDate(pKey) && IsTodayInHistory(pKey)) return 1;
      // High and low can only widen, the close follows the newest bar, and the open stays that of
      // the period's start.
      prev.nHigh = std::max(prev.nHigh, rt.nHigh);
      prev.nLow = std::min(prev.nLow, rt.nLow);
      prev.nClose = rt.nClose;
      prev.dVolume = m_baseVolume + rt.dVolume;
    } else {
      insert();
    }
  }
  return 1;
}

int CTAObj::FindFirstRecordAtOrAfter(int32_t nDate, int32_t nTime) const {
  TADataSeriesRef main = GetMainData();
  if (!main || !main->GetHist()) return -1;
  const QOHistData* hist = main->GetHist();
  const int n = main->GetCount();
  for (int i = 0; i < n; ++i) {
    const int32_t d = DateOf(hist[i]);
    // The index is converted from the series to the chart's bars, with the series aligned to the
    // right end. With 120 bars and 100 records, record 5 is bar 25.
    if (d > nDate || (d == nDate && hist[i].nTime >= nTime)) return i + m_barCount - n;
  }
  return -1;
}

// ---- Moving the main series ----

bool CTAObj::ReplaceMainSeries(CStockKey* pKey, std::vector<QOHistData>& records, int S, int V,
                               int F, int R, int A) {
  // The records vector is resized here, so the caller must not count on its length afterwards.
  const int arrived = static_cast<int>(records.size());
  if (arrived <= 0) return false;
  // Too few records for the requested view: V is kept first, then A, and F takes the rest, so the
  // three add up to what arrived. With 50 records, V 40, A 5 and F 20 become 40, 5 and 5.
  if (arrived < CTADataSeries::CalcViewRecords(V, F, A)) {
    V = std::min(V, arrived);
    A = std::min(A, arrived - V);
    F = arrived - V - A;
  }
  const int needed = CTADataSeries::CalcNeededRecords(S, V, F, A);
  try {
    // Missing records are added at the end as empty ones with date 0, which is why ScrollForward
    // looks back for the last dated record.
    records.resize(static_cast<size_t>(std::max(needed, arrived)), QOHistData{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Where today's real-time records sit in the series, for the tick updates that follow.
  m_changeAt = m_changeFrom = m_changeTo = -1;
  // All three fields at -1 mean that the series holds no run of real-time records.
  const int rtCount = m_rtBars ? std::min(m_rtBarCount, m_rtUsed) : 0;
  if (rtCount > 0 && IsIntraday(GetFrequency(pKey))) {
    const int freq = GetFrequency(pKey);
    const TARecordPoint first = GetRecordPoint(m_rtBars[0], freq);
    // Records are oldest first: the first one not before today's first bar starts the run of
    // real-time records, which may begin past today's first bar and end before its last.
    for (int i = 0; i < arrived; ++i) {
      const QOHistData& r = records[static_cast<size_t>(i)];
      const TARecordPoint pt = GetRecordPoint(r, freq);
      if (ComparePoints(pt, first) < 0) continue;
      int kind = 0;
      const int j = FindRealtimeIndex(pt.nDate, pt.nTime, pt.nTickTime, &kind);
      // The record must equal the buffered bar byte for byte, not just in time, before the run is
      // mapped onto the buffer.
      if (j >= 0 && kind == 1 && std::memcmp(&r, &m_rtBars[j], sizeof(QOHistData)) == 0) {
        m_changeAt = i;
        m_changeFrom = j;
        // The run ends with whichever side runs out first. With 50 real-time bars, j = 10, 100
        // arrived records and i = 70, it is min(40, 30) = 30 long and ends at buffer index 39.
        m_changeTo = j + std::min(rtCount - j, arrived - i) - 1;
      }
      break;
    }
  }
  if (!AddSeries(pKey, 0, std::string(), records.data(), needed, TA_KIND_HIST, S, V, F, R, A))
    return false;
  return ApplyDataRange(needed, S, V, F, R, A, pKey);
}

// Pages back in rounds, each replacing the main series. If a later round finds no older bars the
// result is false, but the rounds already done stay applied.
bool CTAObj::ScrollBack(CStockKey* pKey, int S, int V, int F, int R, int A, int nBars) {
  TADataSeriesRef main = GetMainData();
  // S must be at least 2, because a round moves by at most S - 1 and a step of 0 would never end
  // the loop.
  if (!pKey || !main || !main->GetHist() || nBars <= 0 || S < 2) return false;
  const int freq = GetFrequency(pKey);
  const int count = CTADataSeries::CalcViewRecords(V, F, A);
  for (int left = nBars; left > 0;) {
    // ReplaceMainSeries has put in a new series in the previous round, so the reference is taken
    // again before its oldest record is read.
    main = GetMainData();
    if (!main || !main->GetHist() || main->GetCount() <= 0) return false;
    // With S = 101, a move of 250 bars runs as 100, 100 and 50.
    const int step = std::min(left, S - 1);
    std::vector<QOHistData> back, view;
    // Two fetches are needed: this one finds how far back the step reaches, and the next loads a
    // full view forward from that oldest bar, including it.
    if (!FetchBars(pKey, GetRecordPoint(main->GetHist()[0], freq), step, 1, false, back))
      return false;
    if (!FetchBars(pKey, GetRecordPoint(back.front(), freq), count, 0, true, view)) return false;
    if (!ReplaceMainSeries(pKey, view, S, V, F, R, A)) return false;
    // The full step is counted even if fewer bars were found, so the loop also ends near the start
    // of history.
    left -= step;
  }
  return true;
}

// Mirrors ScrollBack: it steps from the newest dated record and then loads the view that ends at
// the bar reached. With nothing newer to fetch it returns false and leaves the current series in
// place.
bool CTAObj::ScrollForward(CStockKey* pKey, int S, int V, int F, int R, int A, int nBars) {
  TADataSeriesRef main = GetMainData();
  if (!pKey || !main || !main->GetHist() || nBars <= 0 || S < 2) return false;
  const int freq = GetFrequency(pKey);
  const int count = CTADataSeries::CalcViewRecords(V, F, A);
  for (int left = nBars; left > 0;) {
    main = GetMainData();
    if (!main || !main->GetHist() || main->GetCount() <= 0) return false;
    const int step = std::min(left, S - 1);
    // The newest record with a date: a short load leaves empty records after it.
    const QOHistData* hist = main->GetHist();
    int newest = main->GetCount() - 1;
    while (newest >= 0 && DateOf(hist[newest]) <= 0) --newest;
    // A series of nothing but empty records gives no point to go on from.
    if (newest < 0) return false;
    std::vector<QOHistData> ahead, view;
    if (!FetchBars(pKey, GetRecordPoint(hist[newest], freq), step, 0, false, ahead)) return false;
    // Direction 1 with the inclusive flag makes the bar just reached the last one of the new view.
    if (!FetchBars(pKey, GetRecordPoint(ahead.back(), freq), count, 1, true, view)) return false;
    if (!ReplaceMainSeries(pKey, view, S, V, F, R, A)) return false;
    left -= step;
  }
  return true;
}
