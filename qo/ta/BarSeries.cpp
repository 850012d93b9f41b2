// The chart model's bar series: loading the history, fitting the main series to the view,
// merging the real-time data into the newest bars and the calculation copy.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "qo/base/AppLog.h"
#include "qo/base/SymbolChecks.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADate.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

namespace {

using FU = CFrequencyUtility;

bool IsIntradayCode(int freq) { return freq < 8 || freq > 16; }

bool IsDateSet(int32_t d) { return d != 0 && d != TA_NO_DATE_MARK; }

int32_t SecondsToHhmmss(int32_t t) {
  if (t < 1) return 0;
  return t / 3600 * 10000 + t / 60 % 60 * 100 + t % 60;
}

// Volume unit of the key (field 128); 1 when it has none.
int32_t VolumeUnit(CStockKey* pKey) {
  std::string text;
  const int32_t unit = pKey->GetFieldString(FIELD_LOT_SIZE, text);
  return unit > 0 ? unit : 1;
}

// value x unit / lot rounded half away from zero.
double MulDivRound(int64_t value, int64_t unit, int64_t lot) {
  if (lot == 0) return 0.0;
  const int64_t num = value * unit;
  const int64_t q = (std::llabs(num) * 2 + std::llabs(lot)) / (std::llabs(lot) * 2);
  return static_cast<double>((num < 0) != (lot < 0) ? -q : q);
}

}  // namespace

int32_t CTAObj::GetTodayDate(CStockKey* pKey) const {
  if (!pKey) return 0;
  int32_t d = pKey->GetEndDate();
  if (d == TA_NO_INT || d <= 0) d = pKey->GetTradingDate();
  return d > 0 ? d : 0;
}

void CTAObj::ShiftLeft(QOHistData* pRecords, int nCount, int n) {
  if (!pRecords || n <= 0 || nCount <= 0) return;
  if (n >= nCount) {
    std::memset(pRecords, 0, sizeof(QOHistData) * static_cast<size_t>(nCount));
    return;
  }
  std::memmove(pRecords, pRecords + n, sizeof(QOHistData) * static_cast<size_t>(nCount - n));
  std::memset(pRecords + (nCount - n), 0, sizeof(QOHistData) * static_cast<size_t>(n));
}

void CTAObj::ShiftRight(QOHistData* pRecords, int nCount, int n) {
  if (!pRecords || n <= 0 || nCount <= 0) return;
  if (n >= nCount) {
    std::memset(pRecords, 0, sizeof(QOHistData) * static_cast<size_t>(nCount));
    return;
  }
  std::memmove(pRecords + n, pRecords, sizeof(QOHistData) * static_cast<size_t>(nCount - n));
  std::memset(pRecords, 0, sizeof(QOHistData) * static_cast<size_t>(n));
}

// ---- Loading ----

int CTAObj::LoadBars(IColorScheme* pColorTable, CStockKey* pKey, int nCount, bool bUnsubscribe,
                     void* pData) {
  if (!pKey) return 0;
  std::string id;
  pKey->GetID(id);
  const bool sameChart = id == m_baseId && GetFrequency(pKey) == m_baseFreq;
  const int before = m_barCount;
  m_histCount = 0;
  m_lastHistDate = 0;
  ResetData(pKey, bUnsubscribe);
  if (nCount <= 0) return 0;
  m_pColorTable = pColorTable;

  const int freq = GetFrequency(pKey);
  const int histFreq = FU::IsTick(freq) ? freq : GetHistFrequency(pKey, freq);
  int32_t newest = 0;
  if (FU::IsTick(freq)) {
    std::vector<QOHistTick> ticks;
    if (pKey->GetNewTickData(-1, 0, nCount, 0, ticks, 1, 0) > 0 && !ticks.empty())
      newest = ticks.back().nDate;
  } else {
    std::vector<QOHistData> recs;
    if (pKey->GetNewHistData(histFreq, -1, 0, nCount, 0, recs, 1, 0) > 0 && !recs.empty())
      newest = recs.back().nDate;
  }
  m_histCount = m_barCount = pKey->GetHistDataCount(histFreq);
  const int lot = pKey->GetDBLotSize(freq);
  m_lotSize = lot > 0 ? lot : 1;

  UpdateRealtimeBars(pKey, pData);

  if (m_rtBarCount > 0) {
    m_lastHistDate = newest;
    const int32_t lastRt = m_rtBars[m_rtBarCount - 1].nDate;
    if (IsIntradayCode(freq)) {
      m_barCount = newest < lastRt ? m_histCount + m_rtBarCount : m_histCount;
    } else {
      const bool same = IsDateSet(m_lastHistDate) && m_histCount > 0 &&
                        IsSamePeriod(pKey, lastRt, m_lastHistDate, true);
      m_barCount = same ? m_histCount : m_histCount + m_rtBarCount;
    }
  }
  if (pKey->IsQuoteValid()) {
    const int32_t end = GetTodayDate(pKey);
    m_endDate = std::max(newest, end);
  } else {
    m_endDate = newest;
  }
  m_baseCount = sameChart && before > 0 ? before : m_barCount;
  m_baseId = id;
  m_baseFreq = freq;
  return 1;
}

int CTAObj::UpdateRealtimeBars(CStockKey* pKey, void*) {
  if (!pKey) return 0;
  const int freq = GetFrequency(pKey);
  int n;
  if (FU::IsTick(freq)) {
    m_tickIndex = pKey->GetTickCurrentIndex(TICK_TRADES);
    n = LoadRealtimeTickBars(pKey, 1, m_tickIndex);
  } else if (FU::IsMin(freq)) {
    n = LoadRealtimeMinuteBars(pKey);
  } else {
    n = LoadRealtimeDayBar(pKey);
  }
  // Never count more bars than the buffer holds.
  n = std::clamp(n, 0, m_rtBars ? m_rtUsed : 0);
  const int added = std::max(n - m_rtBarCount, 0);
  m_rtBarCount = n;
  if (n > 0) {
    const int32_t lastRt = m_rtBars[n - 1].nDate;
    if (IsIntradayCode(freq)) {
      if (m_lastHistDate < lastRt && added > 0) m_barCount = m_histCount + m_rtBarCount;
    } else if (!(IsDateSet(m_lastHistDate) && m_histCount > 0 &&
                 IsSamePeriod(pKey, lastRt, m_lastHistDate, true))) {
      m_barCount = m_histCount + m_rtBarCount;
    }
  }
  return added;
}

bool CTAObj::GrowTickBuffer(int nNeeded) {
  if (m_rtBars && m_rtCapacity >= nNeeded) return true;
  const int extra = nNeeded / 10 <= 1000 ? 1000 : nNeeded / 100;
  DropRealtimeArray();  // the old buffer goes before the larger one is taken
  try {
    m_rtBars = std::make_unique<QOHistData[]>(static_cast<size_t>(nNeeded + extra));
  } catch (const std::bad_alloc&) {
    m_rtBarCount = 0;
    return false;
  }
  m_rtCapacity = nNeeded + extra;
  return true;
}

void CTAObj::FillTickBars(CStockKey* pKey, QOHistData* pBuffer, int, int32_t today, int nFrom,
                          int nTo) {
  int starts[3] = {}, ends[3] = {}, dates[3] = {};
  const int segs = pKey->GetSegDataParam(starts, ends, dates, 3);
  const int type = pKey->GetSymbolType();
  const int priceField = type == 17 ? FIELD_BEST_BID : FIELD_LAST_PRICE;
  const int32_t unit = VolumeUnit(pKey);
  for (int i = nFrom; i < nTo; ++i) {
    QOHistData& r = pBuffer[i];
    r = QOHistData{};
    r.nDate = today;
    r.nTime = SecondsToHhmmss(pKey->GetTickField(TICK_TRADES, i, FIELD_TIME));
    // The key gives no tick type of its own here, so a tick's calendar date comes from the
    // session: one segment carries its date; with several the record keeps the empty marker.
    if (segs <= 1)
      r.nCalDate = segs == 1 ? dates[0] : 0;
    else
      r.nCalDate = TA_NO_INT;
    const int32_t price = pKey->GetTickField(TICK_TRADES, i, priceField);
    r.nOpen = r.nHigh = r.nLow = r.nClose = price;
    const int32_t vol = pKey->GetTickField(TICK_TRADES, i, FIELD_TICK_VOLUME);
    if (vol == FIELD_NO_VALUE) {
      r.dVolume = 0.0;
    } else if (type == SYMBOL_TYPE_EMERGING) {
      std::string text;
      pKey->GetTickFieldString(TICK_TRADES, i, FIELD_TICK_VOLUME, text);
      r.dVolume = std::atof(text.c_str());
    } else {
      r.dVolume = MulDivRound(vol, unit, m_lotSize > 0 ? m_lotSize : 1);
    }
    r.nSeq = i;
  }
}

int CTAObj::LoadRealtimeTickBars(CStockKey* pKey, int nKind, int n) {
  if (!pKey->IsQuoteValid() || n <= 0) return 0;
  const int32_t today = GetTodayDate(pKey);
  if (!today) return 0;
  if (m_lastHistDate >= today) return m_rtBarCount;
  if (m_rtBars && m_rtCapacity >= n) {
    // No new tick: the last one is filled again to take its changes.
    int from = m_rtUsed < n ? m_rtUsed : n - 1;
    if (m_rtUsed > n) from = 0;
    FillTickBars(pKey, m_rtBars.get(), nKind, today, from, n);
  } else {
    if (!GrowTickBuffer(n)) return 0;
    FillTickBars(pKey, m_rtBars.get(), nKind, today, 0, n);
  }
  m_rtUsed = n;
  if (m_changeAt < 0) {
    m_changeAt = -1;
    m_changeFrom = 0;
    m_changeTo = n - 1;
  }
  return n;
}

int CTAObj::UpdateRealtimeTickBars(CStockKey* pKey, int nKind, int nFrom, int nCount) {
  if (!pKey || !pKey->IsQuoteValid() || nFrom < 0 || nCount <= 0) return 0;
  const int32_t today = GetTodayDate(pKey);
  if (!today) return 0;
  if (m_lastHistDate >= today) return 1;
  const int end = nFrom + nCount;
  if (!m_rtBars || m_rtCapacity < end) {
    // Keep what the buffer held while it grows.
    std::vector<QOHistData> keep(m_rtBars.get(), m_rtBars.get() + m_rtUsed);
    if (!GrowTickBuffer(end)) return 0;
    std::copy(keep.begin(), keep.end(), m_rtBars.get());
    m_rtUsed = static_cast<int>(keep.size());
  }
  FillTickBars(pKey, m_rtBars.get(), nKind, today, nFrom, end);
  m_rtUsed = std::max(m_rtUsed, end);
  m_rtBarCount = std::max(m_rtBarCount, end);
  if (m_changeAt < 0) return RebuildCalcFromMain(pKey) ? 1 : 0;
  if (nFrom <= m_changeTo && end - 1 >= m_changeFrom) {
    TADataSeriesRef main = GetMainData();
    if (!main || !main->GetHist()) return 0;
    QOHistData* hist = main->GetHist();
    const int room = main->GetAllocatedCount();
    for (int i = m_changeFrom; i <= m_changeTo && i < m_rtUsed; ++i) {
      const int at = m_changeAt + (i - m_changeFrom);
      if (at >= 0 && at < room) hist[at] = m_rtBars[i];
    }
    return RebuildCalcFromMain(pKey) ? 1 : 0;
  }
  return 1;
}

int CTAObj::LoadRealtimeMinuteBars(CStockKey* pKey) {
  if (!pKey->IsQuoteValid()) return 0;
  const int32_t today = GetTodayDate(pKey);
  if (!today) return 0;
  const int32_t unit = VolumeUnit(pKey);
  const int freq = GetFrequency(pKey);
  if (!m_rtBars || pKey->IsTickUpdated(TICK_MINUTES)) pKey->UpdateMinTickData(freq);
  std::vector<QOMinTick> mins;
  const int n = pKey->GetMinTickData(freq, mins);
  if (n < 1) return m_rtBarCount;
  // The bar count stays: the caller counts the added bars against it.
  DropRealtimeArray();
  try {
    m_rtBars = std::make_unique<QOHistData[]>(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  m_rtCapacity = m_rtUsed = n;
  const bool emerging = pKey->GetSymbolType() == SYMBOL_TYPE_EMERGING;
  const int32_t divisor = pKey->GetField(FIELD_SYMBOL_UNIT);
  for (int i = 0; i < n; ++i) {
    const QOMinTick& m = mins[static_cast<size_t>(i)];
    QOHistData& r = m_rtBars[i];
    r.nDate = today;
    r.nCalDate = m.nDate;
    r.nTime = SecondsToHhmmss(m.nSeconds);
    r.nOpen = m.nOpen;
    r.nHigh = m.nHigh;
    r.nLow = m.nLow;
    r.nClose = m.nClose;
    r.nSeq = m.nSeq;
    r.dVolume = static_cast<double>(m.nVolume) * unit / (m_lotSize > 0 ? m_lotSize : 1);
    if (emerging && divisor > 0) r.dVolume /= divisor;
  }
  if (m_changeAt < 0) {
    m_changeAt = -1;
    m_changeFrom = 0;
    m_changeTo = n - 1;
  }
  return n;
}

int CTAObj::LoadRealtimeDayBar(CStockKey* pKey) {
  const int ticks = pKey->GetTickCurrentIndex(TICK_TRADES);
  if (ticks <= 0 || !pKey->IsQuoteValid()) return 0;
  const int32_t today = GetTodayDate(pKey);
  if (!today || pKey->GetField(FIELD_LAST_PRICE) == FIELD_NO_VALUE) return 0;
  if (!m_rtBars || m_rtCapacity < 1) {
    DropRealtimeArray();
    try {
      m_rtBars = std::make_unique<QOHistData[]>(1);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    m_rtCapacity = 1;
  }
  m_rtUsed = 1;
  const int32_t status = pKey->GetField(FIELD_STATUS);
  const bool stale = status == 52 || status == 53;
  const int32_t last = stale ? pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_LAST_PRICE)
                             : pKey->GetField(FIELD_LAST_PRICE);
  auto orLast = [last](int32_t v) { return v == 0 || v == FIELD_NO_VALUE ? last : v; };
  QOHistData& r = m_rtBars[0];
  r = QOHistData{};
  r.nDate = r.nCalDate = today;
  r.nOpen = orLast(pKey->GetField(FIELD_OPEN_PRICE));
  r.nHigh = orLast(pKey->GetField(FIELD_HIGH_PRICE));
  r.nLow = orLast(pKey->GetField(FIELD_LOW_PRICE));
  r.nClose = pKey->GetSymbolType() == 17 ? pKey->GetField(FIELD_BEST_BID) : last;
  const int32_t total = stale ? pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_TOTAL_VOLUME)
                              : pKey->GetField(FIELD_TOTAL_VOLUME);
  if (total == FIELD_NO_VALUE) {
    r.dVolume = 0.0;
  } else if (pKey->GetSymbolType() == SYMBOL_TYPE_EMERGING) {
    std::string text;
    pKey->GetFieldString(FIELD_TOTAL_VOLUME, text);
    r.dVolume = std::atof(text.c_str());
  } else {
    r.dVolume = static_cast<double>(total) * VolumeUnit(pKey) / (m_lotSize > 0 ? m_lotSize : 1);
  }

  TADataSeriesRef main = GetMainData();
  if (!main) return 1;
  const int freq = GetFrequency(pKey);
  const int idx = main->GetEnd() - 1;
  const QOHistData* hist = main->GetHist();
  if (!hist || idx < 0 || idx >= main->GetAllocatedCount()) return 0;
  const int32_t recDate = hist[idx].nDate;
  if (!TAIsValidDate(recDate) || !(m_lastHistDate < today || FU::IsQHY(freq))) return 0;
  int result = 0;
  if (recDate != today) result = IsSamePeriod(pKey, today, recDate, true) ? m_rtBarCount : 1;
  if (m_changeAt < 0) {
    m_changeAt = -1;
    m_changeFrom = m_changeTo = 0;
  }
  return result;
}

// ---- Ranges ----

bool CTAObj::LoadMainSeries(CStockKey* pKey, int S, int V, int F, int R, int A, bool bChartFreq) {
  const int total = CTADataSeries::CalcNeededRecords(S, V, F, A);
  const int count = CTADataSeries::CalcViewRecords(V, F, A);
  const int freq = GetFrequency(pKey);
  const int histFreq = bChartFreq ? freq : GetHistFrequency(pKey, freq);
  std::vector<QOHistData> buf;
  try {
    buf.assign(static_cast<size_t>(std::max(total, 0)), QOHistData{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  int n = 0;
  if (count > 0 && total > 0) {
    if (FU::IsTick(freq)) {
      std::vector<QOHistTick> ticks;
      n = std::min(pKey->GetNewTickData(-1, 0, count, 0, ticks, 1, 1), total);
      for (int i = 0; i < n; ++i) {  // ticks as bars
        const QOHistTick& t = ticks[static_cast<size_t>(i)];
        QOHistData& r = buf[static_cast<size_t>(i)];
        r.nDate = t.nDate;
        r.nTime = t.nTime;
        r.nSeq = t.nSeq;
        r.nOpen = r.nHigh = r.nLow = r.nClose = t.nPrice;
        r.dVolume = t.dVolume;
      }
    } else {
      std::vector<QOHistData> recs;
      n = std::min(pKey->GetNewHistData(histFreq, -1, 0, count, 0, recs, 1, 1), total);
      std::copy(recs.begin(), recs.begin() + n, buf.begin());
    }
  }
  const int32_t ack = pKey->GetHistAckDate(histFreq);
  if (n > 0) {
    const int32_t lastDate = buf[static_cast<size_t>(n - 1)].nDate;
    if (!IsDateSet(ack))
      m_lastHistDate = lastDate;
    else
      m_lastHistDate = FU::IsQHY(freq) ? lastDate : std::max(ack, lastDate);
    if (!IsIntradayCode(freq)) m_baseVolume = buf[static_cast<size_t>(n - 1)].dVolume;
  } else if (IsDateSet(ack)) {
    m_lastHistDate = ack;
  }
  // A failed merge (no quote yet) leaves the history as loaded.
  if (total > 0) MergeRealtimeIntoSeries(pKey, buf.data(), S, V, F, R, A);
  if (!AddSeries(pKey, 0, std::string(), buf.data(), total, TA_KIND_HIST, S, V, F, R, A))
    return false;
  return ApplyDataRange(total, S, V, F, R, A, pKey);
}

bool CTAObj::SetDataRange(CStockKey* pKey, int S, int V, int F, int R, int A, int nScroll,
                          bool bRebuild) {
  if (!pKey) return false;
  const int total = CTADataSeries::CalcNeededRecords(S, V, F, A);
  TADataSeriesRef main = GetMainData();
  if (main) {
    const int freq = GetFrequency(pKey);
    if (nScroll < 0) {
      ScrollBack(pKey, S, V, F, R, A, -nScroll);
    } else if (nScroll > 0) {
      ScrollForward(pKey, S, V, F, R, A, nScroll);
      if (bRebuild && (FU::IsWAdjustW(freq) || FU::IsMAdjustM(freq) || FU::IsQHY(freq)))
        BuildBarSeries(pKey, 0, S, V, F, R, A);
    }
    main = GetMainData();
    if (main && main->GetS() == S && main->GetV() == V && main->GetF() == F && main->GetR() == R &&
        main->GetA() == A)
      return ApplyDataRange(total, S, V, F, R, A, pKey);
    return RefillSeriesForView(pKey, S, V, F, R, A);
  }
  return LoadMainSeries(pKey, S, V, F, R, A, false);
}

bool CTAObj::RefitDataRange(CStockKey* pKey, int S, int V, int F, int R, int A) {
  if (!pKey) return false;
  TADataSeriesRef main = GetMainData();
  if (!main) return LoadMainSeries(pKey, S, V, F, R, A, true);
  if (main->GetS() == S && main->GetV() == V && main->GetF() == F && main->GetR() == R &&
      main->GetA() == A)
    return ApplyDataRange(CTADataSeries::CalcNeededRecords(S, V, F, A), S, V, F, R, A, pKey);
  return RefillSeriesForView(pKey, S, V, F, R, A);
}

bool CTAObj::ApplyDataRange(int nCount, int S, int V, int F, int R, int A, CStockKey* pKey) {
  TADataSeriesRef main = GetMainData();
  if (!main) return false;
  main->SetRange(S, V, F, R, A);
  const QOHistData* hist = main->GetHist();
  const int room = main->GetAllocatedCount();
  if (!SetCalcBars(hist, std::clamp(nCount, 0, room), pKey)) return false;
  auto dateOf = [](const QOHistData& r) { return r.nCalDate >= 1 ? r.nCalDate : r.nDate; };
  if (hist && room > 0) {
    if (F >= 0 && F < room) {
      m_firstDate = dateOf(hist[F]);
      m_firstTime = hist[F].nTime;
    }
    const int lastIdx = F + V < 2 ? 0 : F + V - 1;
    if (lastIdx < room) {
      m_lastDate = dateOf(hist[lastIdx]);
      m_lastTime = hist[lastIdx].nTime;
    }
  }
  m_prevRightIndex = m_rightIndex;
  return true;
}

bool CTAObj::SetCalcBars(const QOHistData* pRecords, int nCount, const CStockAttr* pAttr) {
  try {
    m_calcHist.clear();
    m_calcHist.reserve(static_cast<size_t>(std::max(nCount, 500)));
    if (pRecords && nCount > 0) m_calcHist.assign(pRecords, pRecords + nCount);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int type = pAttr ? pAttr->GetSymbolType() : 0;
  const int sub = pAttr ? pAttr->GetSubType() : 0;
  auto valid = [type, sub](int32_t p) { return IsValidPrice(p, type, sub); };
  int32_t ref = 0;
  for (const QOHistData& r : m_calcHist)
    if (TAIsValidDate(r.nDate) && valid(r.nClose)) {
      ref = r.nClose;
      break;
    }
  bool anyVolume = false;
  for (QOHistData& r : m_calcHist) {
    if (!TAIsValidDate(r.nDate)) continue;
    if (!valid(r.nOpen)) r.nOpen = ref;
    if (!valid(r.nClose)) r.nClose = r.nOpen;
    if (!valid(r.nHigh)) r.nHigh = r.nClose;
    r.nHigh = std::max({r.nOpen, r.nClose, r.nHigh, r.nLow});
    if (!valid(r.nLow)) r.nLow = r.nClose;
    r.nLow = std::min({r.nOpen, r.nClose, r.nHigh, r.nLow});
    if (!std::isfinite(r.dVolume) || r.dVolume == TA_NO_VALUE) r.dVolume = 0.0;
    if (r.dVolume != 0.0) anyVolume = true;
    ref = r.nClose;
  }
  m_hasVolume = anyVolume ? 1 : 0;
  return true;
}

bool CTAObj::RebuildCalcFromMain(CStockKey* pKey) {
  TADataSeriesRef main = GetMainData();
  if (!main) return false;
  return SetCalcBars(main->GetHist(), main->GetAllocatedCount(), pKey);
}

// ---- Real-time merge ----

bool CTAObj::MergeRealtimeIntoSeries(CStockKey* pKey, QOHistData* pRecords, int S, int V, int F,
                                     int, int A) {
  const int count = CTADataSeries::CalcViewRecords(V, F, A);
  const int total = CTADataSeries::CalcNeededRecords(S, V, F, A);
  if (!m_rtBars || m_rtBarCount <= 0) {
    m_changeAt = m_changeFrom = m_changeTo = -1;
    return true;
  }
  if (!pKey || !pRecords || count <= 0) return false;
  const int freq = GetFrequency(pKey);
  const QOHistData& rt = m_rtBars[m_rtBarCount - 1];
  QOHistData& last = pRecords[count - 1];

  if (!IsIntradayCode(freq)) {
    const int32_t today = GetTodayDate(pKey);
    if (!pKey->IsQuoteValid() || !today) return false;
    if (IsDateSet(m_lastHistDate) && m_histCount > 0 && m_lastHistDate >= today &&
        !FU::IsQHY(freq)) {
      m_changeAt = m_changeFrom = m_changeTo = -1;
      return true;
    }
    const bool used = TAIsValidDate(last.nDate);
    const bool same = IsSamePeriod(pKey, today, last.nDate, true);
    if (!same) {
      if (used) ShiftLeft(pRecords, count, 1);
      pRecords[count - 1] = rt;
    } else if (used) {
      last.nHigh = std::max(last.nHigh, rt.nHigh);
      last.nLow = std::min(last.nLow, rt.nLow);
      last.nClose = rt.nClose;
      if (!(m_lastHistDate >= today && IsTodayInHistory(pKey)))
        last.dVolume = m_baseVolume + rt.dVolume;
    } else {
      last = rt;
    }
    m_changeFrom = m_changeTo = 0;
    m_changeAt = count - 1;
    return true;
  }

  const int g = m_rtBarCount;
  const int head = std::max(count - g, 0);
  if (last.nDate < rt.nDate) {
    if (count - g < 1) {
      std::memset(pRecords, 0, sizeof(QOHistData) * static_cast<size_t>(total));
      std::copy(m_rtBars.get() + (g - count), m_rtBars.get() + g, pRecords);
      m_changeAt = 0;
      m_changeFrom = g - count;
    } else {
      int shift = 0;
      if (m_histCount >= count)
        shift = g;
      else if (m_histCount >= 1)
        shift = m_histCount - head;
      // A short history moves right so that it ends where today's bars begin.
      if (shift > 0)
        ShiftLeft(pRecords, count, shift);
      else
        ShiftRight(pRecords, count, -shift);
      std::copy(m_rtBars.get(), m_rtBars.get() + g, pRecords + head);
      m_changeFrom = 0;
      m_changeAt = head;
    }
    if (total > count)
      std::memset(pRecords + count, 0, sizeof(QOHistData) * static_cast<size_t>(total - count));
    m_changeTo = g - 1;
    return true;
  }
  m_changeAt = m_changeFrom = m_changeTo = -1;
  if (FU::IsMin(freq)) {
    if (last.nTime == rt.nTime) last.dVolume = rt.dVolume;
  } else if (g >= 2 && last.nTime == m_rtBars[g - 2].nTime) {
    last.dVolume += rt.dVolume;
  }
  return true;
}

bool CTAObj::BuildBarSeries(CStockKey* pKey, int nScroll, int S, int V, int F, int R, int A) {
  if (!m_rtBars || !pKey) return false;
  TADataSeriesRef main = GetMainData();
  if (!main) {
    const int total = CTADataSeries::CalcNeededRecords(S, V, F, A);
    std::vector<QOHistData> buf;
    try {
      buf.assign(static_cast<size_t>(std::max(total, 0)), QOHistData{});
    } catch (const std::bad_alloc&) {
      return false;
    }
    const int take = std::min(m_rtBarCount, total);
    std::copy(m_rtBars.get() + (m_rtBarCount - take), m_rtBars.get() + m_rtBarCount, buf.begin());
    m_changeFrom = m_rtBarCount - take;
    m_changeTo = m_rtBarCount - 1;
    m_changeAt = 0;
    if (!AddSeries(pKey, 0, std::string(), buf.data(), total, TA_KIND_HIST, S, V, F, R, A))
      return false;
  } else {
    const int freq = GetFrequency(pKey);
    if (FU::IsQHY(freq))
      MergeTodayIntoPeriod(pKey, false);
    else if (FU::IsWAdjustW(freq) || FU::IsMAdjustM(freq))
      MergeTodayIntoPeriod(pKey, true);
    else if (FU::IsDAdjustD(freq))
      MergeTodayIntoDaily(pKey);
    else
      MergeRealtimeBars(pKey, nScroll, S, V, F, R, A);
  }
  return RebuildCalcFromMain(pKey);
}

bool CTAObj::MergeTodayIntoDaily(CStockKey* pKey) {
  TADataSeriesRef main = GetMainData();
  const int32_t today = GetTodayDate(pKey);
  if (!main || !main->GetHist() || !m_rtBars || m_rtUsed < 1) return false;
  const int count = main->GetCount();
  if (count <= 0 || !(today > m_lastHistDate)) return false;
  QOHistData* hist = main->GetHist();
  QOHistData& last = hist[count - 1];
  const QOHistData& rt = m_rtBars[m_rtUsed - 1];
  if (IsSamePeriod(pKey, today, last.nDate, true)) {
    last.nDate = rt.nDate;
    last.nTime = rt.nTime;
    last.nOpen = rt.nOpen;
    last.nHigh = rt.nHigh;
    last.nLow = rt.nLow;
    last.nClose = rt.nClose;
    last.dVolume = rt.dVolume;
  } else {
    ShiftLeft(hist, count, 1);
    hist[count - 1] = rt;
  }
  m_changeAt = count - 1;
  m_changeFrom = m_changeTo = 0;
  return true;
}

bool CTAObj::MergeTodayIntoPeriod(CStockKey* pKey, bool bKeepLoaded) {
  const int32_t today = GetTodayDate(pKey);
  if (!pKey->IsQuoteValid() || !today) return false;
  if (bKeepLoaded && m_lastHistDate >= today) return true;
  TADataSeriesRef main = GetMainData();
  if (!main || !main->GetHist() || !m_rtBars || m_rtUsed < 1) return false;
  const int count = main->GetCount();
  if (count <= 0) return false;
  QOHistData* hist = main->GetHist();
  QOHistData& last = hist[count - 1];
  const QOHistData& rt = m_rtBars[m_rtUsed - 1];
  if (IsSamePeriod(pKey, today, last.nDate, true)) {
    if (TAIsValidDate(last.nDate))
      MergeTodayIntoLastPeriodBar(last, pKey, true);
    else
      last = rt;
  } else {
    m_baseVolume = 0.0;
    if (TAIsValidDate(last.nDate)) ShiftLeft(hist, count, 1);
    hist[count - 1] = rt;
  }
  m_changeAt = count - 1;
  m_changeFrom = m_changeTo = 0;
  return true;
}

bool CTAObj::MergeTodayIntoLastPeriodBar(QOHistData& record, CStockKey* pKey, bool bStrict) {
  const int freq = GetFrequency(pKey);
  const bool qhy = FU::IsQHY(freq);
  if (!(FU::IsWAdjustW(freq) || FU::IsMAdjustM(freq) || qhy)) return false;
  const int32_t today = GetTodayDate(pKey);
  if (!qhy && m_lastHistDate >= today && IsTodayInHistory(pKey)) return false;
  std::vector<QOHistData> k;
  if (pKey->GetNewKData(GetHistFrequency(pKey, freq), -1, 0, 0, 1, 0, 0, k) < 1 || k.empty())
    return false;
  const QOHistData& kr = k.front();
  const TARecordPoint recPt = GetRecordPoint(record, freq);
  const TARecordPoint kPt = GetRecordPoint(kr, freq);
  if (bStrict && recPt.nDate < kPt.nDate) return false;
  if (!m_rtBars || m_rtUsed < 1 || !today) return false;
  const QOHistData& rt = m_rtBars[m_rtUsed - 1];
  bool takeToday = false;
  if (FU::IsWAdjustW(freq)) {
    takeToday = ta::WeekStart(today) != ta::WeekStart(kr.nDate);
  } else if (FU::IsMAdjustM(freq)) {
    takeToday = ta::MonthIndex(today) != ta::MonthIndex(kr.nDate);
  } else {
    if (!IsNoNewMonth(pKey, freq)) return true;
    const int32_t kCal = kr.nCalDate >= 1 ? kr.nCalDate : kr.nDate;
    const int32_t recCal = record.nCalDate >= 1 ? record.nCalDate : record.nDate;
    takeToday = kCal < recCal;
  }
  if (takeToday) {
    record.nOpen = rt.nOpen;
    record.nHigh = rt.nHigh;
    record.nLow = rt.nLow;
    record.nClose = rt.nClose;
    record.dVolume = rt.dVolume;
  } else {
    record.nOpen = kr.nOpen;
    record.nHigh = std::max(kr.nHigh, rt.nHigh);
    record.nLow = std::min(kr.nLow, rt.nLow);
    record.nClose = rt.nClose;
    record.dVolume = rt.dVolume + m_baseVolume;
  }
  return true;
}

bool CTAObj::MergeRealtimeBars(CStockKey* pKey, int nScroll, int S, int V, int F, int R, int A) {
  if (!m_rtBars || !pKey->IsQuoteValid() || m_rtBarCount < 1) return false;
  const int g = m_rtBarCount;
  if (!(m_rtBars[g - 1].nDate > m_lastHistDate)) return false;
  TADataSeriesRef main = GetMainData();
  if (!main || !main->GetHist()) return false;
  m_prevRightIndex = m_rightIndex;
  QOHistData* hist = main->GetHist();
  const int count = main->GetCount();
  if (count <= 0) return false;
  if (nScroll < 1) {
    hist[count - 1] = m_rtBars[g - 1];
  } else if (main->GetV() != V) {
    return MergeRealtimeBarsResized(pKey, nScroll, S, V, F, R, A);
  } else if (main->GetF() == F && main->GetA() == A) {
    if (nScroll < count) {
      ShiftLeft(hist, count, nScroll);
      const int take = std::min(nScroll, g);
      std::copy(m_rtBars.get() + (g - take), m_rtBars.get() + g, hist + (count - take));
      // The bookkeeping names the real-time bars now in the series and where they start.
      if (m_changeAt < 0) {
        m_changeFrom = g - take;
        m_changeAt = count - take;
        m_changeTo = g - 1;
      } else {
        m_changeAt -= nScroll;
        m_changeTo += nScroll;
        if (m_changeAt < 0) {
          m_changeFrom -= m_changeAt;
          m_changeAt = 0;
        }
      }
    } else {
      const int take = std::min(count, g);
      std::memset(hist, 0, sizeof(QOHistData) * static_cast<size_t>(count));
      std::copy(m_rtBars.get() + (g - take), m_rtBars.get() + g, hist);
      m_changeAt = 0;
      m_changeTo = g - 1;
      m_changeFrom = g - take;
    }
  }
  return true;
}

bool CTAObj::MergeRealtimeBarsResized(CStockKey* pKey, int nScroll, int S, int V, int F, int R,
                                      int A) {
  if (!m_rtBars || !pKey->IsQuoteValid() || m_rtBarCount < 1) return false;
  TADataSeriesRef main = GetMainData();
  if (!main || !main->GetHist()) return false;
  const int total = CTADataSeries::CalcNeededRecords(S, V, F, A);
  const int count = CTADataSeries::CalcViewRecords(V, F, A);
  const int oldRoom = main->GetAllocatedCount();
  const int oldV = main->GetV();
  const bool inPlace = total == oldRoom;
  std::vector<QOHistData> fresh;
  QOHistData* arr = main->GetHist();
  if (!inPlace) {
    try {
      fresh.assign(static_cast<size_t>(std::max(total, 0)), QOHistData{});
    } catch (const std::bad_alloc&) {
      return false;
    }
    const int take = std::min(oldRoom, total);
    std::copy(arr + (oldRoom - take), arr + oldRoom, fresh.begin());
    arr = fresh.data();
  }
  const int g = m_rtBarCount;
  if (g < count) {
    if (inPlace && F < oldV) ShiftLeft(arr, total, oldV + nScroll - V);
    std::copy(m_rtBars.get(), m_rtBars.get() + g, arr + (count - g));
    m_changeFrom = 0;
    m_changeAt = count - g;
  } else {
    std::copy(m_rtBars.get() + (g - count), m_rtBars.get() + g, arr);
    m_changeAt = 0;
    m_changeFrom = g - count;
  }
  if (total > count)
    std::memset(arr + count, 0, sizeof(QOHistData) * static_cast<size_t>(total - count));
  m_changeTo = g - 1;
  if (!inPlace) return AddSeries(pKey, 0, std::string(), arr, total, TA_KIND_HIST, S, V, F, R, A);
  main->SetRange(S, V, F, R, A);
  return true;
}

// ---- Extra series and TA data ----

bool CTAObj::RefreshExtraSeries(CStockKey* pKey) {
  if (!pKey) return false;
  const int freq = GetFrequency(pKey);
  for (size_t i = 1; i < m_series.size(); ++i) {
    const TADataSeriesRef& s = m_series[i];
    if (!s) continue;
    bool ok;
    // The instant value is the day's: only a daily record takes it (a week's or a month's
    // newest record keeps what its history gave, not one day's figure).
    if (!IsIntradayCode(freq))
      ok = pKey->IsQuoteValid() && (!FU::IsDAdjustD(freq) || s->UpdateFromKey(pKey));
    else
      ok = s->UpdateForFrequency(pKey, freq);
    if (!ok) return false;
  }
  return true;
}

int CTAObj::AlignTAData(CStockKey* pKey, const QOHistData* pMain, int nMainCount,
                        const unsigned char* pTA, int nTACount, int nKind,
                        std::vector<unsigned char>& out) const {
  const int size = CTADataSeries::RecordSize(nKind);
  out.assign(static_cast<size_t>(std::max(nMainCount, 0)) * static_cast<size_t>(size), 0);
  auto taDate = [&](int k) {
    int32_t d;
    std::memcpy(&d, pTA + static_cast<size_t>(k) * static_cast<size_t>(size), sizeof d);
    return d;
  };
  int first = -1, cur = 0;
  int32_t lastFound = 0;
  for (int i = 0; i < nMainCount; ++i) {
    const int32_t d = pMain[i].nDate;
    if (!TAIsValidDate(d) || cur >= nTACount) continue;
    // The newest TA record at or before the date: a short walk first, then bisection.
    int found = -1;
    int k = cur;
    for (int step = 0; step < 5 && k < nTACount && IsWithinPeriod(pKey, d, taDate(k)); ++step, ++k)
      found = k;
    if (found == k - 1 && k < nTACount && IsWithinPeriod(pKey, d, taDate(k))) {
      int lo = k, hi = nTACount - 1;
      while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (IsWithinPeriod(pKey, d, taDate(mid))) {
          found = mid;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
    }
    unsigned char* dst = out.data() + static_cast<size_t>(i) * static_cast<size_t>(size);
    if (found >= 0) {
      std::memcpy(dst, pTA + static_cast<size_t>(found) * static_cast<size_t>(size),
                  static_cast<size_t>(size));
      lastFound = taDate(found);
      if (first < 0) first = found;
      cur = found + 1;
    } else if (cur < nTACount && lastFound) {
      std::memcpy(dst, &lastFound, sizeof lastFound);
    }
  }
  return first;
}

bool CTAObj::LoadTAData(CStockKey* pKey, int nIndicatorId, const std::string& name) {
  if (!pKey) return false;
  const int type = GetDataTypeForIndicator(nIndicatorId);
  int freq = GetFrequency(pKey);
  if (FU::IsAdjustDWM(freq)) freq -= 3;
  int kind = 0;
  if (!pKey->IsTADataTypeSupported(type, freq, &kind)) return true;
  int index = -1;
  if (GetFitHistData(type, name.c_str(), &index) && !RemoveSeries(pKey, index)) return false;
  TADataSeriesRef main = GetMainData();
  if (!main || !main->GetHist()) return false;
  std::vector<unsigned char> recs;
  const int n =
      pKey->GetNewTAData(type, freq, name, m_lastDate, main->GetAllocatedCount(), recs, &kind, 1);
  if (kind < 1 || kind > 4) return false;
  const int seriesKind = kind + 1;
  const int size = CTADataSeries::RecordSize(seriesKind);
  const int have = std::min(n, static_cast<int>(recs.size()) / size);
  std::vector<unsigned char> aligned;
  AlignTAData(pKey, main->GetHist(), main->GetAllocatedCount(), recs.data(), have, seriesKind,
              aligned);
  return AddSeries(pKey, nIndicatorId, name, aligned.data(), main->GetAllocatedCount(), seriesKind,
                   main->GetS(), main->GetV(), main->GetF(), main->GetR(), main->GetA());
}

namespace {
bool IsTADataId(int id) { return (id >= 1 && id <= 218) || (id >= 3500 && id <= 3513); }
}  // namespace

bool CTAObj::AddTADataTypes(CStockKey* pKey) {
  IKChartSettings* mode = GetKChartModeData();
  if (!pKey || !mode) return false;
  const int freq = GetFrequency(pKey);
  for (int i = 0; i < IKChartSettings::SUB_COUNT; ++i) {
    CKChartSubSetting* sub = mode->GetSubSetting(freq, i);
    if (!sub) return false;
    const int id = sub->GetIndicatorId(1);
    if (IsTADataId(id))
      pKey->AddTADataType(GetDataTypeForIndicator(id), freq, GetSubSeriesName(sub, pKey), nullptr);
  }
  return true;
}

bool CTAObj::RemoveTADataTypes(CStockKey* pKey) {
  IKChartSettings* mode = GetKChartModeData();
  if (!pKey || !mode) return false;
  const int freq = GetFrequency(pKey);
  for (int i = 0; i < IKChartSettings::SUB_COUNT; ++i) {
    CKChartSubSetting* sub = mode->GetSubSetting(freq, i);
    if (!sub) return false;
    const int id = sub->GetIndicatorId(1);
    if (IsTADataId(id))
      pKey->RemoveTADataType(GetDataTypeForIndicator(id), freq, GetSubSeriesName(sub, pKey));
  }
  return true;
}

bool CTAObj::BuildBarsFromHist(TABars& bars, const std::vector<QOHistData>& records) const {
  try {
    bars.resize(records.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const QOHistData& r = records[i];
    const TABarRef b = bars[i];
    b.date = r.nDate;
    b.time = r.nTime;
    b.open = r.nOpen;
    b.high = r.nHigh;
    b.low = r.nLow;
    b.close = r.nClose;
    b.volume = r.dVolume;
    b.extra.clear();
  }
  bars.SettleColumns();
  return true;
}

bool CTAObj::BuildBarsFromTAData(TABars& bars, const CTAIndicator*, const void* pRecords,
                                 int nCount, int nKind) const {
  try {
    bars.assign(static_cast<size_t>(std::max(nCount, 0)), TABar());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int i = 0; i < nCount; ++i) {
    const TABarRef b = bars[static_cast<size_t>(i)];
    b.date = CTAIndicator::GetSeriesRecordDate(pRecords, i, nCount, nKind);
    b.extra.resize(4);
    for (int j = 0; j < 4; ++j)
      b.extra[static_cast<size_t>(j)] =
          CTAIndicator::GetSeriesRecordValue(pRecords, i, nCount, nKind, j);
  }
  bars.SettleColumns();
  return true;
}

// ---- Period tests ----

bool CTAObj::IsSamePeriod(CStockKey* pKey, int32_t date1, int32_t date2, bool bStrict) const {
  if (!IsDateSet(date1) || !IsDateSet(date2) || !ta::IsCalendarDate(date1) ||
      !ta::IsCalendarDate(date2))
    return true;
  const int freq = GetFrequency(pKey);
  if (FU::IsQHY(freq)) return IsNoNewMonth(pKey, freq);
  if (FU::IsWAdjustW(freq)) return ta::WeekStart(date1) == ta::WeekStart(date2);
  // The year counts in both forms: the same month of another year is another period.
  if (FU::IsMAdjustM(freq)) return ta::MonthIndex(date1) == ta::MonthIndex(date2);
  if (FU::IsDAdjustD(freq)) {
    if (!bStrict) return date1 == date2;
    return date1 == date2 || (date2 <= m_lastHistDate && m_lastHistDate >= date1);
  }
  return false;
}

bool CTAObj::IsWithinPeriod(CStockKey* pKey, int32_t a, int32_t b) const {
  const int freq = GetFrequency(pKey);
  if (FU::IsDAdjustD(freq) || FU::IsQHY(freq)) return a >= b;
  if (FU::IsWAdjustW(freq)) {
    if (a >= b) return true;
    return ta::IsCalendarDate(a) && ta::IsCalendarDate(b) && ta::DaysBetween(a, b) < 7;
  }
  if (FU::IsMAdjustM(freq)) return a >= b || a / 100 == b / 100;
  return false;
}

bool CTAObj::IsTodayInHistory(CStockKey* pKey) const {
  if (!pKey) return false;
  const int32_t today = GetTodayDate(pKey);
  const int freq = GetFrequency(pKey);
  const int32_t ack = pKey->GetHistAckDate(GetHistFrequency(pKey, freq));
  if (TAIsValidDate(ack) && ack != TA_NO_DATE_MARK) return today == ack;
  std::vector<QOHistData> k;
  if (pKey->GetNewKData(GetHistFrequency(pKey, freq), -1, 0, 0, 1, 0, 0, k) < 1 || k.empty())
    return false;
  return today == k.front().nDate;
}

bool CTAObj::IsNoNewMonth(CStockKey* pKey, int nFrequency) const {
  if (!pKey) return false;
  const int32_t today = GetTodayDate(pKey);
  if (!ta::IsCalendarDate(today)) return false;
  int32_t newest = 0;
  TADataSeriesRef main = GetMainData();
  if (main && main->GetHist()) {
    const QOHistData* hist = main->GetHist();
    for (int i = main->GetAllocatedCount() - 1; i >= 0; --i)
      if (TAIsValidDate(hist[i].nDate)) {
        newest = hist[i].nDate;
        break;
      }
  }
  std::vector<QOHistData> k;
  if (pKey->GetNewKData(GetHistFrequency(pKey, nFrequency), -1, 0, 0, 1, 0, 0, k) > 0 && !k.empty())
    newest = std::max(newest, k.front().nDate);
  if (!ta::IsCalendarDate(newest)) return false;
  return ta::MonthIndex(today) <= ta::MonthIndex(newest);
}

bool CTAObj::GetPeriodEndDate(CStockKey* pKey, int32_t& date) const {
  if (!pKey) return false;
  const int freq = GetFrequency(pKey);
  const int months = FU::QHYMonths(freq);
  if (months == 0) return false;
  std::vector<QOHistData> k;
  if (pKey->GetNewKData(GetHistFrequency(pKey, freq), -1, 0, 0, 1, 0, 0, k) < 1 || k.empty())
    return false;
  const int32_t kd = k.front().nDate;
  date = date == kd && !IsTodayInHistory(pKey) ? ta::AddMonths(kd, months) : kd;
  return true;
}

bool CTAObj::IsQuoteChanged(CStockKey* pKey) const {
  if (!pKey) return false;
  const int freq = GetFrequency(pKey);
  if (IsIntradayCode(freq) || m_calcHist.empty()) return true;
  const QOHistData* last = nullptr;
  for (auto it = m_calcHist.rbegin(); it != m_calcHist.rend(); ++it)
    if (TAIsValidDate(it->nDate)) {
      last = &*it;
      break;
    }
  if (!last) return true;
  const int32_t total = pKey->GetField(FIELD_TOTAL_VOLUME);
  const double volume = total == FIELD_NO_VALUE ? 0.0
                                                : static_cast<double>(total) * VolumeUnit(pKey) /
                                                      (m_lotSize > 0 ? m_lotSize : 1);
  return last->nDate != GetTodayDate(pKey) || last->nOpen != pKey->GetField(FIELD_OPEN_PRICE) ||
         last->nHigh != pKey->GetField(FIELD_HIGH_PRICE) ||
         last->nLow != pKey->GetField(FIELD_LOW_PRICE) ||
         last->nClose != pKey->GetField(FIELD_LAST_PRICE) || last->dVolume != volume;
}

bool CTAObj::HasRealtimeVolume() const {
  int zeros = 0;
  for (int i = 0; i < m_rtBarCount && i < m_rtUsed && m_rtBars; ++i) {
    if (m_rtBars[i].dVolume != 0.0) break;
    ++zeros;
  }
  return zeros <= 4;
}

int CTAObj::UpdateTickForFreq(CStockKey* pKey, int nFrequency, int a, int b) {
  if (!pKey) return 0;
  return pKey->UpdateTick(FU::IsMin(nFrequency) ? TICK_MINUTES : TICK_TRADES, a, b);
}

int CTAObj::IsTickUpdatedForFreq(CStockKey* pKey, int nFrequency) const {
  if (!pKey) return 0;
  return pKey->IsTickUpdated(FU::IsMin(nFrequency) ? TICK_MINUTES : TICK_TRADES);
}

// ---- History paging ----

TARecordPoint CTAObj::GetRecordPoint(const QOHistData& record, int nFrequency) const {
  TARecordPoint pt;
  const bool intraday = FU::IsTick(nFrequency) || FU::IsMin(nFrequency);
  pt.nDate = intraday && record.nCalDate > 0 ? record.nCalDate : record.nDate;
  pt.nTime = record.nTime;
  pt.nTickTime = FU::IsTick(nFrequency) ? record.nSeq : FU::IsMin(nFrequency) ? record.nTime : 0;
  return pt;
}

bool CTAObj::RefillSeriesForView(CStockKey* pKey, int S, int V, int F, int R, int A) {
  if (!pKey) return false;
  TADataSeriesRef main = GetMainData();
  if (!main || !main->GetHist()) return LoadMainSeries(pKey, S, V, F, R, A, false);
  // The view ends where the chart is, not at the newest bar: a chart scrolled back stays there.
  const QOHistData* hist = main->GetHist();
  int newest = std::min(main->GetCount(), main->GetAllocatedCount()) - 1;
  while (newest >= 0 && hist[newest].nDate <= 0) --newest;  // padding after a short load
  if (newest < 0) return false;
  const int count = CTADataSeries::CalcViewRecords(V, F, A);
  // A series that holds exactly the records of the view only takes the new range; equal range
  // numbers alone do not tell, as a short load pads its series up to them.
  if (newest + 1 == count)
    return ApplyDataRange(CTADataSeries::CalcNeededRecords(S, V, F, A), S, V, F, R, A, pKey);
  const int freq = GetFrequency(pKey);
  std::vector<QOHistData> view;
  if (!FetchBars(pKey, GetRecordPoint(hist[newest], freq), count, 1, true, view)) return false;
  if (static_cast<int>(view.size()) < count) {
    // Too few before that point (near the oldest bar): take the view from the oldest instead.
    std::vector<QOHistData> fromOldest;
    if (FetchBars(pKey, GetRecordPoint(view.front(), freq), count, 0, true, fromOldest) &&
        fromOldest.size() > view.size())
      view.swap(fromOldest);
  }
  // Only a fetched view replaces the series: a failed one leaves the chart as it was.
  if (!ReplaceMainSeries(pKey, view, S, V, F, R, A)) return false;
  // History may have been acknowledged further since the load; today's bars join after it.
  const int32_t ack = pKey->GetHistAckDate(GetHistFrequency(pKey, freq));
  if (IsDateSet(ack) && !FU::IsQHY(freq)) m_lastHistDate = std::max(m_lastHistDate, ack);
  return true;
}
