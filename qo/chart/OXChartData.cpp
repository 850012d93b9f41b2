/*
 * Turns price bars or ticks into chart columns, each a rising or falling run of boxes, and keeps a
 * window of visible columns over them. Load, ScrollBack and ScrollForward fetch batches into
 * m_bars, rebuild m_columns from them and place the window in m_nFirst and m_nVisible. Feed passes
 * one bar to AddTick or AddBar, which share the builder state in m_nDir, m_nCurrent and m_state,
 * so bars must arrive oldest first. Today's data can wait apart in m_realtime and is fed after the
 * history with bar index -1, so a tail rebuild can take it off and feed it again.
 */
#include "qo/chart/OXChartData.h"

#include <algorithm>
#include <ctime>
#include <new>

#include "feed/Fields.h"
#include "qo/chart/KChartModeData.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

namespace {

using OXFreq = CFrequencyUtility;

// The epoch date 19700101 counts as no date, just like 0 and the missing-field value.
bool HasDate(int32_t d) { return d != FIELD_NO_VALUE && d != 0 && d != 19700101; }

// Turns seconds since midnight into an hhmmss number: 34265 becomes 93105.
int32_t OXHhmmss(int32_t s) { return (s / 3600) * 10000 + (s / 60 % 60) * 100 + s % 60; }

// Days since an epoch of a yyyymmdd date (civil calendar), for week comparisons.
int64_t OXDayNumber(int32_t ymd) {
  int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
  // January and February count as months of the year before, which puts the leap day at the end of
  // the counted year and lets one formula serve for the day of the year.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and subtracting 719468 makes 1970-01-01 day 0.
  return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

// The Sunday that starts the week of the date.
int64_t OXWeekStart(int32_t ymd) {
  // Adding 7 before the second remainder keeps the weekday in 0 to 6 for days before 1970 too, as
  // % keeps the sign. Day 0 has weekday 4, so its week starts at day -4, Sunday 28 December 1969.
  const int64_t n = OXDayNumber(ymd);
  // Day 0 (1970-01-01) was a Thursday: Sunday-based weekday is (n + 4) mod 7.
  const int64_t wd = ((n + 4) % 7 + 7) % 7;
  return n - wd;
}

}  // namespace

// Brings a price to four decimals, the unit in which boxes and column prices are kept. 1234 with 2
// decimals becomes 123400; 1234567 with 6 decimals becomes 12345, the rest being cut off.
int32_t COXChartData::Normalize(int32_t price, int decimals) {
  int64_t p = price;
  for (int i = decimals; i < 4; ++i) p *= 10;
  for (int i = 4; i < decimals; ++i) p /= 10;
  return static_cast<int32_t>(p);
}

// Box size and reversal are held at 1 or more because the box size is a divisor when columns are
// built. Columns already built stay as they are until the next rebuild.
void COXChartData::SetBoxes(int nBoxSize, int nReversal, int nFreq, int nDecimals) {
  m_nBoxSize = std::max(nBoxSize, 1);
  m_nReversal = std::max(nReversal, 1);
  m_nFreq = nFreq;
  m_nDecimals = nDecimals;
}

// Drops history, columns and window but not the real-time bars, which ClearRealtime removes.
void COXChartData::Reset() {
  m_bValid = FALSE;
  m_nFirst = 0;
  m_nVisible = 0;
  m_columns.clear();
  m_bars.clear();
  m_nHistoryTail = -1;
}

void COXChartData::ClearRealtime() {
  m_realtime.clear();
  m_bRealtimeMerged = FALSE;
}

// The index counts from the left edge of the window, not from the oldest column; outside the
// window the result is null.
const OXColumn* COXChartData::GetVisibleColumn(int i) const {
  const int k = m_nFirst + i;
  if (i < 0 || i >= m_nVisible || k < 0 || k >= GetColumnCount()) return nullptr;
  return &m_columns[static_cast<size_t>(k)];
}

// While newer history may still be unloaded the number of columns to the right is unknown,
// reported as -1 with FALSE. With 50 columns and a window of 30 from column 10, the count is 10.
BOOL COXChartData::GetColumnsAfter(int* pCount) const {
  if (!m_bNewestReached) {
    if (pCount) *pCount = -1;
    return FALSE;
  }
  if (pCount) *pCount = std::max(0, GetColumnCount() - m_nFirst - m_nVisible);
  return TRUE;
}

// Sorts the frequency into the three ways of building and merging; a frequency in none of the
// ranges makes RebuildColumns fail.
COXChartData::FreqClass COXChartData::Class() const {
  if (OXFreq::IsTick(m_nFreq)) return FreqClass::Tick;
  if ((m_nFreq >= 2 && m_nFreq <= 7) || (m_nFreq >= 17 && m_nFreq <= 22)) return FreqClass::Minute;
  if (m_nFreq >= 8 && m_nFreq <= 16) return FreqClass::Day;
  return FreqClass::None;
}

void COXChartData::Position(const QOHistData& bar, int* pDate, int* pTime) {
  *pDate = bar.nCalDate > 0 ? bar.nCalDate : bar.nDate;
  *pTime = bar.nTime;
}

// A zero in a field the class needs means there is no data. Such bars stay in m_bars and are
// merely passed over when feeding, so indexes into m_bars are not shifted.
bool COXChartData::IsUsable(const QOHistData& b) const {
  switch (Class()) {
    case FreqClass::Tick:
      return b.nTime != 0 && b.nClose != 0;
    case FreqClass::Minute:
      return b.nTime != 0 && b.nHigh != 0 && b.nLow != 0;
    case FreqClass::Day:
      return b.nHigh != 0 && b.nLow != 0;
    default:
      return false;
  }
}

// ---- Building ----

void COXChartData::OpenColumn(int32_t dir, int32_t lowBox, int32_t highBox, int32_t date,
                              int32_t time, int nIndex) {
  // A column opened on the same date as the one before gets the next sequence number, and a new
  // date starts again at 0, so date and number together tell columns apart.
  if (date == m_state.nDate) {
    ++m_state.nSeq;
  } else {
    m_state.nDate = date;
    m_state.nSeq = 0;
  }
  // The four prices are left to the caller, which knows whether a tick or a bar opened the column.
  OXColumn c;
  c.nDir = dir;
  c.nDate = m_state.nDate;
  c.nTime = time;
  c.nLowBox = lowBox;
  c.nHighBox = highBox;
  c.nSeq = m_state.nSeq;
  c.nFirstBar = nIndex;
  c.nBarCount = 1;
  m_columns.push_back(c);
  m_nCurrent = GetColumnCount() - 1;
  m_nDir = dir;
  m_nMaxBox = std::max(m_nMaxBox, highBox);
  m_nMinBox = std::min(m_nMinBox, lowBox);
}

bool COXChartData::ExtendOrReverse(int32_t U, int32_t D, int32_t date, int32_t time,
                                   int nIndex) {
  // OpenColumn may move the vector's storage and so invalidate this pointer. The box edges are
  // therefore passed by value, and the callers fetch the current column again afterwards.
  OXColumn* cur = &m_columns[static_cast<size_t>(m_nCurrent)];
  if (m_nDir == 1) {
    // Extension is tested before reversal. With box size 100, reversal 3 and a top box of 1500, a
    // U of 1200 is 3 boxes down and opens a falling column from 1200 to 1400, one box below the
    // old top. A U of 1300 is 2 boxes down and changes nothing.
    if (D >= cur->nHighBox) {
      cur->nHighBox = D;
      m_nMaxBox = std::max(m_nMaxBox, D);
    } else if ((cur->nHighBox - U) / m_nBoxSize >= m_nReversal) {
      OpenColumn(0, U, cur->nHighBox - m_nBoxSize, date, time, nIndex);
      return true;
    }
  } else {
    // The mirror case: a falling column grows down with U and reverses on D, the new column
    // starting one box above the old bottom.
    if (U <= cur->nLowBox) {
      cur->nLowBox = U;
      m_nMinBox = std::min(m_nMinBox, U);
    } else if ((D - cur->nLowBox) / m_nBoxSize >= m_nReversal) {
      OpenColumn(1, cur->nLowBox + m_nBoxSize, D, date, time, nIndex);
      return true;
    }
  }
  return false;
}

void COXChartData::AddTick(int32_t p, int32_t date, int32_t time, double volume, int nIndex,
                           bool bFirst) {
  m_dMaxVolume = std::max(m_dMaxVolume, volume);
  const int32_t D = FloorBox(p), U = CeilBox(p);
  m_state.nFloorBox = D;
  m_state.nCeilBox = U;
  // A negative direction means no column exists yet. Ticks are gathered in m_state until one lands
  // in another box than the first; the first tick clears what an earlier build left there.
  if (m_nDir < 0) {
    if (bFirst) {
      m_state = OXBuildState{};
      m_state.nDate = date;
      m_state.nTime = time;
      m_state.nFirstPrice = m_state.nHighest = m_state.nLowest = p;
      m_state.nFirstBox = U;
    } else {
      m_state.nHighest = std::max(m_state.nHighest, p);
      m_state.nLowest = std::min(m_state.nLowest, p);
    }
    ++m_state.nPreCount;
    if (bFirst || U == m_state.nFirstBox) {
      m_state.nFirstBox = U;
      return;
    }
    OXColumn c;
    // With a first box of 1100, a tick with U 900 opens a falling column from 900 to 1100, and one
    // with U 1300 and D 1200 opens a rising column from 1100 to 1200.
    if (U < m_state.nFirstBox) {
      c.nDir = 0;
      c.nLowBox = U;
      c.nHighBox = m_state.nFirstBox;
    } else {
      c.nDir = 1;
      c.nLowBox = m_state.nFirstBox;
      c.nHighBox = D;
    }
    c.nDate = m_state.nDate;
    c.nTime = m_state.nTime;
    c.nSeq = m_state.nSeq;
    // Index -1 marks a column opened by real-time data, which has no place in m_bars. A first
    // column from history begins at bar 0, since it also covers the ticks gathered before it
    // opened.
    c.nFirstBar = nIndex == -1 ? -1 : 0;
    c.nBarCount = m_state.nPreCount;
    c.nOpen = m_state.nFirstPrice;
    c.nHigh = m_state.nHighest;
    c.nLow = m_state.nLowest;
    c.nClose = p;
    m_columns.push_back(c);
    m_nCurrent = GetColumnCount() - 1;
    m_nDir = c.nDir;
    // The extremes are set here, not widened, because the zeros from the start of a rebuild would
    // otherwise remain as the minimum.
    m_nMaxBox = c.nHighBox;
    m_nMinBox = c.nLowBox;
    return;
  }
  // Fetch the column only after this call, which may have opened a new one and changed m_nCurrent.
  const bool open = ExtendOrReverse(U, D, date, time, nIndex);
  OXColumn* cur = &m_columns[static_cast<size_t>(m_nCurrent)];
  if (open) {
    cur->nOpen = cur->nHigh = cur->nLow = cur->nClose = p;
    return;
  }
  // A tick that neither extends nor reverses the column still belongs to it and counts.
  ++cur->nBarCount;
  cur->nClose = p;
  cur->nHigh = std::max(cur->nHigh, p);
  cur->nLow = std::min(cur->nLow, p);
}

void COXChartData::AddBar(int32_t open, int32_t H, int32_t L, int32_t close, int32_t date,
                          int32_t time, double volume, int nIndex, bool bFirst) {
  (void)open;
  m_dMaxVolume = std::max(m_dMaxVolume, volume);
  // The high can raise a column and the low can lower it, so D comes from the high and U from the
  // low.
  const int32_t D = FloorBox(H), U = CeilBox(L);
  m_state.nFloorBox = D;
  m_state.nCeilBox = U;
  if (m_nDir < 0) {
    if (bFirst) {
      m_state = OXBuildState{};
      m_state.nDate = date;
      m_state.nTime = time;
      m_state.nFirstHigh = m_state.nHighest = H;
      m_state.nFirstLow = m_state.nLowest = L;
      m_state.nHighestFloor = D;
      m_state.nLowestCeil = U;
    } else {
      m_state.nHighest = std::max(m_state.nHighest, H);
      m_state.nLowest = std::min(m_state.nLowest, L);
      m_state.nHighestFloor = std::max(m_state.nHighestFloor, D);
      m_state.nLowestCeil = std::min(m_state.nLowestCeil, U);
    }
    ++m_state.nPreCount;
    // The first column waits until the gathered bars span the full reversal. With box size 100 and
    // reversal 3, a highest floor of 1500 and a lowest ceiling of 1200 are just enough.
    if ((m_state.nHighestFloor - m_state.nLowestCeil) / m_nBoxSize < m_nReversal) return;
    OXColumn c;
    c.nLowBox = m_state.nLowestCeil;
    c.nHighBox = m_state.nHighestFloor;
    // The closing price of the bar that completes the span decides the direction: between 1200 and
    // 1500 the middle is 1350, so a close of 1340 makes a falling column and 1350 a rising one.
    c.nDir = close < (m_state.nLowestCeil + m_state.nHighestFloor) / 2 ? 0 : 1;
    // A rising column takes its open and close from highs, a falling one from lows; later bars
    // keep to this.
    c.nOpen = c.nDir == 1 ? m_state.nFirstHigh : m_state.nFirstLow;
    c.nClose = c.nDir == 1 ? m_state.nHighest : m_state.nLowest;
    c.nHigh = m_state.nHighest;
    c.nLow = m_state.nLowest;
    c.nDate = m_state.nDate;
    c.nTime = m_state.nTime;
    c.nSeq = m_state.nSeq;
    c.nFirstBar = nIndex == -1 ? -1 : 0;
    c.nBarCount = m_state.nPreCount;
    m_columns.push_back(c);
    m_nCurrent = GetColumnCount() - 1;
    m_nDir = c.nDir;
    m_nMaxBox = c.nHighBox;
    m_nMinBox = c.nLowBox;
    return;
  }
  // A bar that extends the current column never reverses it.
  const bool opened = ExtendOrReverse(U, D, date, time, nIndex);
  OXColumn* cur = &m_columns[static_cast<size_t>(m_nCurrent)];
  if (opened) {
    cur->nOpen = cur->nClose = cur->nDir == 1 ? H : L;
    cur->nHigh = H;
    cur->nLow = L;
    return;
  }
  ++cur->nBarCount;
  cur->nClose = cur->nDir == 1 ? H : L;
  cur->nHigh = std::max(cur->nHigh, H);
  cur->nLow = std::min(cur->nLow, L);
}

// Bars are stored with their raw prices and converted here on each feed. A tick carries its price
// in the close. The index is the bar's place in m_bars, or -1 for real-time data.
void COXChartData::Feed(const QOHistData& raw, int nIndex, bool bFirst) {
  const int d = m_nDecimals;
  if (Class() == FreqClass::Tick) {
    AddTick(Normalize(raw.nClose, d), raw.nDate, raw.nTime, raw.dVolume, nIndex, bFirst);
  } else {
    AddBar(Normalize(raw.nOpen, d), Normalize(raw.nHigh, d), Normalize(raw.nLow, d),
           Normalize(raw.nClose, d), raw.nDate, raw.nTime, raw.dVolume, nIndex, bFirst);
  }
}

// Sets the builder as if the given column had just been fed, so that the next bar extends or
// reverses it and same-day numbering goes on. An index out of range puts it back before the first
// column.
void COXChartData::ResumeFrom(int nColumn) {
  if (nColumn < 0 || nColumn >= GetColumnCount()) {
    m_nDir = -1;
    m_nCurrent = -1;
    return;
  }
  const OXColumn& c = m_columns[static_cast<size_t>(nColumn)];
  m_nDir = c.nDir;
  m_nCurrent = nColumn;
  m_state.nDate = c.nDate;
  m_state.nSeq = c.nSeq;
}

// Builds all columns from m_bars alone, so columns made from real-time data are lost and must be
// merged again. TRUE does not promise a column: too few price moves leave the list empty.
BOOL COXChartData::RebuildColumns() {
  m_columns.clear();
  m_nHistoryTail = -1;
  m_nMaxBox = m_nMinBox = 0;
  m_dMaxVolume = -1.0;
  m_nDir = -1;
  m_nCurrent = -1;
  m_state = OXBuildState{};
  if (Class() == FreqClass::None) return FALSE;
  try {
    // Stays true until a usable bar has been fed, because that bar resets the gathering state.
    bool first = true;
    for (size_t i = 0; i < m_bars.size(); ++i) {
      if (!IsUsable(m_bars[i])) continue;
      Feed(m_bars[i], static_cast<int>(i), first);
      first = false;
    }
  } catch (const std::bad_alloc&) {
    m_columns.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL COXChartData::SetBarsAndRebuild(std::vector<QOHistData> bars) {
  m_bars = std::move(bars);
  return RebuildColumns();
}

// ---- Box size ----

void COXChartData::ComputeBoxSize(CStockKey* pKey) {
  // Kind 0 uses the parameter as the size itself. Kind 1 takes it as ten-thousandths of the latest
  // daily close, or of the reference price when there is no daily bar: parameter 100 at price
  // 123400 gives 1234. Without a price the size stays as it was.
  if (m_nBoxKind == 0) {
    m_nBoxSize = m_nBoxParam;
  } else if (m_nBoxKind == 1 && pKey) {
    std::vector<QOHistData> day;
    int32_t price = FIELD_NO_VALUE;
    if (pKey->GetNewHistData(OXFreq::FREQ_DAY, -1, 0, 1, 0, day, 1, 0) > 0 && !day.empty())
      price = day.back().nClose;
    else
      price = pKey->GetField(FIELD_REF_PRICE);
    if (price != FIELD_NO_VALUE) {
      const double p = Normalize(price, m_nDecimals);
      m_nBoxSize = static_cast<int>(m_nBoxParam * p * 0.0001);
    }
  }
  // A small percentage of a low price can round to 0, which would then be a divisor.
  if (m_nBoxSize < 1) m_nBoxSize = 1;
  if (m_nReversal < 1) m_nReversal = 1;
}

// ---- History ----

int COXChartData::Request(CStockKey* pKey, int date, int time, bool bBackward,
                          std::vector<QOHistData>& out) {
  out.clear();
  // Inclusive: a batch overlaps the held bars by the record it was positioned at.
  if (Class() == FreqClass::Tick) {
    std::vector<QOHistTick> ticks;
    const int n = pKey->GetNewTickData(date, time, kBatch, 0, ticks, bBackward ? 1 : 0, 1);
    // Ticks are recast as bars with just a close, so merging and feeding need no second form.
    for (int i = 0; i < n && i < static_cast<int>(ticks.size()); ++i) {
      QOHistData b{};
      b.nDate = ticks[static_cast<size_t>(i)].nDate;
      b.nTime = ticks[static_cast<size_t>(i)].nTime;
      b.nSeq = ticks[static_cast<size_t>(i)].nSeq;
      b.dVolume = ticks[static_cast<size_t>(i)].dVolume;
      b.nClose = ticks[static_cast<size_t>(i)].nPrice;
      out.push_back(b);
    }
    return static_cast<int>(out.size());
  }
  return pKey->GetNewHistData(m_nFreq, date, time, kBatch, 0, out, bBackward ? 1 : 0, 1);
}

void COXChartData::MergeBars(std::vector<QOHistData>& batch, bool bBackward) {
  if (m_bars.empty()) {
    // The batch is moved away, so callers rely on the count returned by Request and not on the
    // vector.
    m_bars = std::move(batch);
    return;
  }
  if (batch.empty()) return;
  try {
    std::vector<QOHistData> merged;
    merged.reserve(m_bars.size() + batch.size());
    if (bBackward) {
      // The last record of an older batch is the first bar held and is left out; for a newer batch
      // it is the first record. Held bars 10 to 20 and a batch 5 to 10 give 5 to 20.
      merged.insert(merged.end(), batch.begin(), batch.end() - 1);
      merged.insert(merged.end(), m_bars.begin(), m_bars.end());
    } else {
      merged.insert(merged.end(), m_bars.begin(), m_bars.end());
      merged.insert(merged.end(), batch.begin() + 1, batch.end());
    }
    m_bars = std::move(merged);
  } catch (const std::bad_alloc&) {
    // Empty bars are the sign of failure that both loaders test for after merging.
    m_bars.clear();
  }
}

// Fetches older batches until more columns exist than the window and those to its right need, then
// places the window. How many columns a batch yields is known only after building, hence the
// rebuild in each round.
BOOL COXChartData::LoadOlder(CStockKey* pKey, bool bFromNewest, int nOffsetFromEnd, int nCount) {
  const int need = nOffsetFromEnd + nCount;
  m_bOldestReached = FALSE;
  int date = -1, time = 0;
  if (!bFromNewest && !m_bars.empty()) Position(m_bars.front(), &date, &time);
  for (;;) {
    std::vector<QOHistData> batch;
    const int n = Request(pKey, date, time, true, batch);
    if (n <= 0) break;
    MergeBars(batch, true);
    if (m_bars.empty()) return FALSE;
    int d = 0, t = 0;
    Position(m_bars.front(), &d, &t);
    // An unchanged front bar means the batch held nothing older than the overlapping record.
    if (d == date && t == time) {
      m_bOldestReached = TRUE;
      break;
    }
    if (!RebuildColumns()) return FALSE;
    if (n < kBatch) m_bOldestReached = TRUE;
    // Equality also goes on loading. The oldest column depends on where the held bars happen to
    // begin and may change when older ones arrive; one column more than needed keeps it outside
    // the window.
    if (GetColumnCount() <= need && n == kBatch) {
      date = d;
      time = t;
      continue;
    }
    break;
  }
  const int cols = GetColumnCount();
  if (cols < need) {
    m_nFirst = 0;
    m_nVisible = std::min(nCount, cols);
  } else {
    // With 80 columns, 20 to stay on the right and 50 to show, the window starts at column 10.
    m_nFirst = cols - nOffsetFromEnd - nCount;
    m_nVisible = nCount;
  }
  return TRUE;
}

// The counterpart of LoadOlder. Bars are appended here, so column numbers still count from the
// same oldest bar and nNewFirst keeps its meaning through the rebuilds.
BOOL COXChartData::LoadNewer(CStockKey* pKey, int nNewFirst, int nCount) {
  const int need = nNewFirst + nCount;
  m_bNewestReached = FALSE;
  int date = -1, time = 0;
  if (!m_bars.empty()) Position(m_bars.back(), &date, &time);
  for (;;) {
    std::vector<QOHistData> batch;
    const int n = Request(pKey, date, time, false, batch);
    // No records after the last bar held counts as having reached the newest one.
    if (n <= 0) {
      m_bNewestReached = TRUE;
      break;
    }
    MergeBars(batch, false);
    if (m_bars.empty()) return FALSE;
    int d = 0, t = 0;
    Position(m_bars.back(), &d, &t);
    if (d == date && t == time) {
      m_bNewestReached = TRUE;
      break;
    }
    if (!RebuildColumns()) return FALSE;
    if (n < kBatch) m_bNewestReached = TRUE;
    if (GetColumnCount() <= need && n == kBatch) {
      date = d;
      time = t;
      continue;
    }
    break;
  }
  // The unchanged batch left the columns of the bars held; build them once more for safety.
  if (m_columns.empty() && !m_bars.empty() && !RebuildColumns()) return FALSE;
  const int cols = GetColumnCount();
  // Too few columns push the window back against the end: 60 columns with a wanted start of 30 and
  // 50 to show give a start of 10.
  if (cols < need) {
    m_nVisible = std::min(nCount, cols);
    m_nFirst = cols - m_nVisible;
  } else {
    m_nFirst = nNewFirst;
    m_nVisible = nCount;
  }
  return TRUE;
}

// Drops the columns left of the window together with their bars. If the window starts at a
// real-time column there is no bar index to cut at, and nothing is dropped.
void COXChartData::TrimBefore() {
  if (m_nFirst <= 0 || m_nFirst >= GetColumnCount()) return;
  const int from = m_columns[static_cast<size_t>(m_nFirst)].nFirstBar;
  if (from < 0) return;
  m_bars.erase(m_bars.begin(), m_bars.begin() + std::min<size_t>(from, m_bars.size()));
  m_columns.erase(m_columns.begin(), m_columns.begin() + m_nFirst);
  m_nFirst = 0;
  // The dropped bars can be fetched again, so the held history no longer reaches its oldest end.
  m_bOldestReached = FALSE;
  int running = 0;
  for (OXColumn& c : m_columns) {
    if (c.nFirstBar < 0) break;
    c.nFirstBar = running;
    running += c.nBarCount;
  }
  m_nCurrent = GetColumnCount() - 1;
}

// Drops the columns right of the window and the bars from the first of them on. Clearing
// m_bNewestReached makes ScrollForward load them again and stops real-time merging meanwhile.
void COXChartData::TrimAfter() {
  const int cut = m_nFirst + m_nVisible;
  if (cut >= GetColumnCount()) return;
  const int bar = m_columns[static_cast<size_t>(cut)].nFirstBar;
  if (bar < 0) return;
  m_bars.resize(std::min<size_t>(bar, m_bars.size()));
  m_columns.resize(static_cast<size_t>(cut));
  m_bNewestReached = FALSE;
  m_nCurrent = GetColumnCount() - 1;
}

// Must run before anything that uses the frequency class or the decimals; both pointers must be
// valid, which the callers check.
void COXChartData::CopyModeData(CKChartModeData* pData, CStockKey* pKey) {
  pData->GetSymbolAndFreq(m_strSymbol, m_nFreq);
  m_pKey = pKey;
  m_nDecimals = pKey->GetDecimalPt();
}

// ---- Loading and scrolling ----

BOOL COXChartData::Load(CKChartModeData* pData, CStockKey* pKey, int nCount) {
  // The order matters: the box size needs the decimals from CopyModeData, building needs the box
  // size, and MergeRealtime does nothing unless m_bNewestReached is set.
  Reset();
  if (!pData || !pKey) return FALSE;
  CopyModeData(pData, pKey);
  const CKChartMainSetting* main = pData->GetMainSetting(m_nFreq);
  m_nBoxKind = main->GetOXParam(0);
  m_nBoxParam = main->GetOXParam(1);
  m_nReversal = main->GetOXParam(2);
  ComputeBoxSize(pKey);
  m_bNewestReached = TRUE;
  ClearRealtime();
  if (!LoadOlder(pKey, true, 0, nCount)) return FALSE;
  if (m_columns.empty() && !m_bars.empty() && !RebuildColumns()) return FALSE;
  if (!MergeRealtime(pData, pKey, nCount)) return FALSE;
  if (m_columns.empty()) {
    // With no column yet, one bar supplies the box range. Load still returns TRUE, while m_bValid
    // stays FALSE to tell that there are no columns.
    OXColumn placeholder;
    if (GetPlaceholderColumn(&placeholder, pKey)) {
      m_nMaxBox = placeholder.nHighBox;
      m_nMinBox = placeholder.nLowBox;
    }
    m_bValid = FALSE;
  } else {
    m_bValid = TRUE;
  }
  return TRUE;
}

BOOL COXChartData::ScrollBack(CKChartModeData* pData, CStockKey* pKey, int nShift, int nCount) {
  if (nShift < 0 || !pData || !pKey) return FALSE;
  CopyModeData(pData, pKey);
  const int cols = GetColumnCount();
  // Measured from the right edge, so a changed count keeps that edge apart from the shift: start
  // 40, 30 visible, shift 5 and count 20 give 45.
  const int newFirst = m_nFirst + m_nVisible - nShift - nCount;
  if (m_bOldestReached) {
    m_nFirst = std::max(newFirst, 0);
    m_nVisible = std::min(nCount, cols);
    return TRUE;
  }
  if (cols < nCount + 1 || newFirst < 1) {
    // Stays FALSE if loading fails, as the columns may then be incomplete.
    m_bValid = FALSE;
    // Columns to remain right of the new window: 70 columns, start 40, 30 visible and shift 5
    // leave 5.
    const int offset = cols - m_nFirst - m_nVisible + nShift;
    if (!LoadOlder(pKey, false, offset, nCount)) return FALSE;
    if (!m_columns.empty()) {
      if (nCount <= m_nVisible && GetColumnCount() > kKeepColumns) TrimAfter();
      // Loading rebuilt the columns from history alone, so today's data is merged again. After
      // TrimAfter the newest end is gone and the real-time bars are discarded instead.
      if (m_bNewestReached) {
        MergeRealtime(pData, pKey, nCount);
      } else if (m_bRealtimeMerged) {
        ClearRealtime();
      }
      m_bValid = TRUE;
    }
    return m_bValid;
  }
  m_nFirst = newFirst;
  m_nVisible = nCount;
  return TRUE;
}

BOOL COXChartData::ScrollForward(CKChartModeData* pData, CStockKey* pKey, int nShift,
                                 int nCount) {
  if (nShift < 0 || !pData || !pKey) return FALSE;
  CopyModeData(pData, pKey);
  const int cols = GetColumnCount();
  int newFirst = m_nFirst + nShift + m_nVisible - nCount;
  if (m_bNewestReached) {
    // Holds the window at the newest column: 100 columns, a start of 80 and a count of 30 bring
    // the start back to 70.
    if (cols - newFirst - nCount < 0) newFirst = std::max(cols - nCount, 0);
    m_nFirst = newFirst;
    m_nVisible = std::min(nCount, cols);
    return TRUE;
  }
  // Ending exactly at the last column also loads, since bars not yet fetched may still extend that
  // column.
  if (cols < nCount + 1 || cols - newFirst - nCount <= 0) {
    m_bValid = FALSE;
    if (!LoadNewer(pKey, m_nFirst + nShift, nCount)) return FALSE;
    if (!m_columns.empty()) {
      if (m_nVisible >= nCount && GetColumnCount() > kKeepColumns) TrimBefore();
      if (m_bNewestReached) MergeRealtime(pData, pKey, nCount);
      m_bValid = TRUE;
    }
    return m_bValid;
  }
  m_nFirst = newFirst;
  m_nVisible = nCount;
  return TRUE;
}

// ---- Real-time data ----

int32_t COXChartData::Today(CStockKey* pKey) {
  // The trading date stands in when the key has no end date; 0 means that neither is known.
  int32_t today = pKey->GetEndDate();
  if (!HasDate(today)) today = pKey->GetTradingDate();
  return HasDate(today) ? today : 0;
}

// Tells whether the last history bar already covers today's period, in which case real-time data
// must not be added as a further bar.
BOOL COXChartData::IsHistoryCurrent(CStockKey* pKey) const {
  if (!pKey || m_bars.empty()) return FALSE;
  const int32_t today = Today(pKey);
  if (!today) return FALSE;
  const int32_t date = m_bars.back().nDate;
  if (!HasDate(date)) return FALSE;
  switch (m_nFreq) {
    case OXFreq::FREQ_DAY:
    case OXFreq::FREQ_ADJ_DAY:
      return date == today;
    // Weeks begin on Sunday; comparing the weeks' first days keeps a week across New Year whole.
    case OXFreq::FREQ_WEEK:
    case OXFreq::FREQ_ADJ_WEEK:
      return OXWeekStart(date) == OXWeekStart(today);
    case OXFreq::FREQ_MONTH:
    case OXFreq::FREQ_ADJ_MONTH:
    case OXFreq::FREQ_QUARTER:
    case OXFreq::FREQ_HALF_YEAR:
    case OXFreq::FREQ_YEAR:
      return date / 100 == today / 100;
    default:
      return (Class() == FreqClass::Tick || Class() == FreqClass::Minute) && date == today;
  }
}

BOOL COXChartData::LoadRealtimeDay(CStockKey* pKey, bool bUpdate) {
  const int32_t open = pKey->GetField(FIELD_OPEN_PRICE);
  const int32_t high = pKey->GetField(FIELD_HIGH_PRICE);
  const int32_t low = pKey->GetField(FIELD_LOW_PRICE);
  int32_t last = pKey->GetField(FIELD_LAST_PRICE);
  const int32_t status = pKey->GetField(FIELD_STATUS);
  // For these two states the last price comes from the newest trade record and counts as missing
  // when there is none.
  if (status == 52 || status == 53) {
    const int n = pKey->GetTickCurrentIndex(TICK_TRADES);
    last = n > 0 ? pKey->GetTickField(TICK_TRADES, n - 1, FIELD_LAST_PRICE) : FIELD_NO_VALUE;
  }
  if (IsHistoryCurrent(pKey)) {
    // The history bar itself is updated. High and low can only widen, so repeating the call with
    // the same quotes changes nothing; a low of 0 is ignored, as it would win every minimum.
    QOHistData& bar = m_bars.back();
    if (high != FIELD_NO_VALUE) bar.nHigh = std::max(bar.nHigh, high);
    if (low != FIELD_NO_VALUE && low > 0) bar.nLow = std::min(bar.nLow, low);
    if (last != FIELD_NO_VALUE) bar.nClose = last;
    return TRUE;
  }
  const int32_t today = Today(pKey);
  if (!today) return FALSE;
  // A missing quote value makes no price.
  auto value = [](int32_t v) { return v == FIELD_NO_VALUE ? 0 : v; };
  QOHistData bar{};
  bar.nDate = today;
  bar.nOpen = value(open);
  bar.nHigh = value(high);
  bar.nLow = value(low);
  bar.nClose = value(last);
  if (bUpdate && !m_realtime.empty()) {
    m_realtime.front() = bar;
  } else {
    m_realtime.assign(1, bar);
  }
  return TRUE;
}

void COXChartData::PlaceWindowAfterTail(int oldFirst, int oldVisible, int oldCount, int nCount) {
  const int n = GetColumnCount();
  // A window that touched the end follows it: 30 columns from 70 of 100 become 30 from 72 of 102.
  // A window further back stays put unless the columns shrank below its right edge.
  if (oldFirst + oldVisible >= oldCount || oldFirst + oldVisible > n) {
    m_nVisible = std::min(nCount, n);
    m_nFirst = std::max(0, n - m_nVisible);
  }
}

// Where a tail rebuild feeds the bars again from: the first bar of the column at nKeep, which is
// dropped with every later one; all bars when no column is left.
int COXChartData::CutColumnsFrom(int nKeep) {
  if (m_bars.empty()) {
    m_columns.clear();
    return -1;
  }
  // -1 tells FeedBarsFrom to feed no history. It also results when the dropped column was opened
  // by real-time data, since the history before it is then complete.
  int restart = -1;
  if (nKeep >= 0 && nKeep < GetColumnCount()) {
    restart = m_columns[static_cast<size_t>(nKeep)].nFirstBar;
    m_columns.resize(static_cast<size_t>(nKeep));
  }
  if (m_columns.empty()) restart = 0;
  return restart;
}

bool COXChartData::FeedBarsFrom(int nRestart) {
  ResumeFrom(GetColumnCount() - 1);
  if (m_columns.empty()) m_nMaxBox = m_nMinBox = 0;
  bool first = m_nDir < 0;
  if (nRestart < 0) return first;
  for (size_t i = static_cast<size_t>(nRestart); i < m_bars.size(); ++i) {
    if (!IsUsable(m_bars[i])) continue;
    Feed(m_bars[i], static_cast<int>(i), first && m_nDir < 0);
    first = false;
  }
  // Tells the caller whether the next bar fed will be the very first, which has to reset the
  // gathering state.
  return first && m_nDir < 0;
}

BOOL COXChartData::RebuildTail() {
  try {
    // The last history column may have been extended by real-time bars, so it is dropped and fed
    // again from m_bars before the new real-time bars follow.
    bool first = FeedBarsFrom(CutColumnsFrom(m_nHistoryTail));
    if (!m_realtime.empty()) {
      const bool history = !m_columns.empty();
      if (history) {
        m_nHistoryTail = GetColumnCount() - 1;
      } else {
        m_nMaxBox = m_nMinBox = 0;
        // Without any history column there is nothing older to scroll to.
        m_bOldestReached = TRUE;
      }
      for (const QOHistData& r : m_realtime) {
        if (!IsUsable(r)) continue;
        Feed(r, -1, first);
        first = false;
      }
      if (!history) m_nHistoryTail = m_columns.empty() ? -1 : 0;
    }
  } catch (const std::bad_alloc&) {
    m_columns.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL COXChartData::RebuildDayTail() {
  try {
    // Redoing the last column is enough, because a single real-time bar either extended it or
    // opened it and left the column before untouched.
    const bool first = FeedBarsFrom(CutColumnsFrom(GetColumnCount() - 1));
    if (!m_realtime.empty() && m_realtime.front().nHigh != 0 && m_realtime.front().nLow != 0)
      Feed(m_realtime.front(), -1, first);
  } catch (const std::bad_alloc&) {
    m_columns.clear();
    return FALSE;
  }
  return TRUE;
}

BOOL COXChartData::MergeRealtime(CKChartModeData* pData, CStockKey* pKey, int nCount) {
  // Today's data joins on to the newest history, so without that end loaded there is nothing to
  // do, which counts as success.
  if (!m_bNewestReached) return TRUE;
  if (!pData || !pKey) return FALSE;
  CopyModeData(pData, pKey);
  m_realtime.clear();
  m_bRealtimeMerged = FALSE;
  // Taken before the rebuild, as the window is placed by whether it touched the old end.
  const int oldFirst = m_nFirst, oldVisible = m_nVisible, oldCount = GetColumnCount();
  BOOL ok = TRUE;
  bool rebuilt = false;
  const int32_t today = Today(pKey);
  switch (Class()) {
    case FreqClass::Tick: {
      const int n = pKey->GetTickCurrentIndex(TICK_TRADES);
      if (!IsHistoryCurrent(pKey) && n > 0) {
        for (int i = 0; i < n; ++i) {
          QOHistData r{};
          r.nDate = today;
          const int32_t secs = pKey->GetTickField(TICK_TRADES, i, FIELD_TIME);
          // Missing times and prices become 0, which IsUsable later rejects.
          r.nTime = secs == FIELD_NO_VALUE ? 0 : OXHhmmss(secs);
          const int32_t price = pKey->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE);
          r.nClose = price == FIELD_NO_VALUE ? 0 : price;
          m_realtime.push_back(r);
        }
        ok = RebuildTail();
        rebuilt = true;
      }
      break;
    }
    case FreqClass::Minute: {
      if (!IsHistoryCurrent(pKey) && pKey->GetTickCurrentIndex(TICK_MINUTES) > 0) {
        std::vector<QOMinTick> mins;
        pKey->GetMinTickData(m_nFreq, mins);
        if (mins.empty()) {
          ok = FALSE;
          break;
        }
        for (const QOMinTick& m : mins) {
          if (m.nSeconds == 0 || m.nHigh == 0 || m.nLow == 0) continue;
          QOHistData r{};
          r.nDate = today;
          r.nTime = OXHhmmss(m.nSeconds);
          r.nOpen = m.nOpen;
          r.nHigh = m.nHigh;
          r.nLow = m.nLow;
          r.nClose = m.nClose;
          m_realtime.push_back(r);
        }
        ok = RebuildTail();
        rebuilt = true;
      }
      break;
    }
    case FreqClass::Day:
      // The quotes must be loaded first, since they may change the last history bar that the
      // rebuild feeds again.
      ok = LoadRealtimeDay(pKey, false) && RebuildDayTail();
      rebuilt = true;
      break;
    default:
      ok = FALSE;
  }
  if (ok && rebuilt) PlaceWindowAfterTail(oldFirst, oldVisible, oldCount, nCount);
  m_bRealtimeMerged = ok;
  return ok;
}

// Refreshes the columns for the day class alone; for ticks and minutes it just sets m_bValid. A
// day without a known date leaves the columns as they are and is not an error.
BOOL COXChartData::UpdateRealtime(CKChartModeData* pData, CStockKey* pKey, int nCount) {
  if (!m_bNewestReached) return TRUE;
  if (!pData || !pKey) return FALSE;
  CopyModeData(pData, pKey);
  if (Class() == FreqClass::Day) {
    const int oldFirst = m_nFirst, oldVisible = m_nVisible, oldCount = GetColumnCount();
    if (LoadRealtimeDay(pKey, true)) {
      if (!RebuildDayTail()) return FALSE;
      PlaceWindowAfterTail(oldFirst, oldVisible, oldCount, nCount);
    }
  }
  m_bValid = m_columns.empty() ? FALSE : TRUE;
  return TRUE;
}

BOOL COXChartData::GetPlaceholderColumn(OXColumn* pOut, CStockKey* pKey) const {
  if (!pOut) return FALSE;
  const QOHistData* rec = nullptr;
  if (!m_bars.empty())
    rec = &m_bars.front();
  else if (pKey && !m_realtime.empty())
    rec = &m_realtime.front();
  if (!rec) return FALSE;
  const int d = m_nDecimals;
  OXColumn c;
  c.nDate = rec->nDate;
  c.nTime = rec->nTime;
  c.nSeq = 0;
  if (OXFreq::IsTick(m_nFreq)) {
    const int32_t p = Normalize(rec->nClose, d);
    c.nLowBox = c.nHighBox = FloorBox(p);
    c.nOpen = c.nHigh = c.nLow = c.nClose = p;
  } else {
    c.nOpen = Normalize(rec->nOpen, d);
    c.nHigh = Normalize(rec->nHigh, d);
    c.nLow = Normalize(rec->nLow, d);
    c.nClose = Normalize(rec->nClose, d);
    // Both edges use FloorBox here, whereas AddBar takes the lower edge from CeilBox.
    c.nLowBox = FloorBox(c.nLow);
    c.nHighBox = FloorBox(c.nHigh);
  }
  *pOut = c;
  return TRUE;
}
