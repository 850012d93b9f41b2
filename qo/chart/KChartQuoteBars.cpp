/*
 * Prepares a small buffer of bars, newest in slot 2, that joins the live quote to the loaded
 * history. BuildKChartQuoteData clears the buffer, fills it from the key's ticks or the tail of
 * the history, and compares dates to decide what the day's quote adds: nothing, new bars from
 * BuildQuoteBars, or an update of the running bar by AddLastPriceToBar. AlignPeriodDate dates the
 * bars of 3, 6 and 12 months with help from IsLastHistBarCurrent. Dates are yyyymmdd integers, and
 * a day of 0 from GetKeyToday stops the work.
 */
#include "qo/chart/KChartQuoteBars.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "feed/Fields.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

namespace {

// Symbol type whose close is field 49 instead of the last price.
constexpr int kTypeAltClose = 17;
// Marks a volume that was not delivered. It is negative, so it can't be mistaken for a real total.
constexpr double kNoVolume = -2147483648.0;

// kEmptyPrice marks an absent value in volume, time and date fields too, not just in prices.
bool Has(int32_t v) { return v != kchart::kEmptyPrice; }

// Sources 52 and 53 take their values from the day's last tick.
bool FromLastTick(const CStockKey* key) {
  const int32_t source = key->GetField(FIELD_STATUS);
  return source == 52 || source == 53;
}

// A lot size below 1 counts as 1, which rules out a division by zero. The result is a double so
// that volumes keep their fraction.
double Divisor(const CStockKey* key, int freq) {
  const int lot = key->GetDBLotSize(freq);
  return lot < 1 ? 1.0 : static_cast<double>(lot);
}

// Volumes become raw * multiplier / divisor: 5 with a multiplier of 1000 gives 5000 for a divisor
// of 1 and 5 for a divisor of 1000.
double Multiplier(const CStockKey* key) {
  const int32_t m = key->GetField(FIELD_LOT_SIZE);
  return !Has(m) || m < 1 ? 1.0 : static_cast<double>(m);
}

// Reads the field's text form instead of its integer; a text without a number gives 0.
double FieldTextValue(const CStockKey* key, int field) {
  std::string text;
  key->GetFieldString(field, text);
  return std::atof(text.c_str());
}

// 34205 seconds is 9 h 30 min 5 s and gives 93005.
int32_t SecondsToHhmmss(int32_t seconds) {
  return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}

// Slots 1-2 move to 0-1; slot 2 is emptied.
void ShiftBars(QOHistData* buffer) {
  // Copying starts at the oldest slot, so a bar is moved before it is overwritten. The bar that
  // was in slot 0 is lost.
  buffer[0] = buffer[1];
  buffer[1] = buffer[2];
  buffer[2] = QOHistData{};
}

// The date of the trading segment that holds the time (seconds of the day).
int32_t GetSegDate(const CStockKey* key, int32_t seconds, int32_t today) {
  constexpr int kMaxSegments = 8;
  int starts[kMaxSegments] = {}, ends[kMaxSegments] = {}, dates[kMaxSegments] = {};
  const int n = key->GetSegDataParam(starts, ends, dates, kMaxSegments);
  // Both ends of a segment are inclusive, so a time on a shared boundary belongs to the segment
  // listed first. Segments without a date are passed over, and with no match the current day is
  // used.
  for (int i = 0; i < n; ++i)
    if (seconds >= starts[i] && seconds <= ends[i] && dates[i] > 0) return dates[i];
  return today;
}

int PeriodMonths(int freq) {
  switch (freq) {
    case 14:
    case 27:
      return 3;
    case 15:
    case 28:
      return 6;
    default:
      return 12;
  }
}

// 19700101 counts as an empty date here, as it does in IsNewPeriod.
bool ValidDate(int32_t d) { return d > 0 && d != 19700101 && d != kchart::kEmptyPrice; }

}  // namespace

namespace kchart {

// Prefers the end date and falls back to the trading date. 0 means that no day is known, and
// callers must test for it before comparing dates.
int32_t GetKeyToday(const CStockKey* pKey) {
  if (!pKey) return 0;
  int32_t today = pKey->GetEndDate();
  if (!Has(today) || today <= 0) today = pKey->GetTradingDate();
  return Has(today) && today > 0 ? today : 0;
}

// Days since 1970-01-01. Years are counted from March, so January and February belong to the year
// before and a leap day falls at the year's end. For 19700101: y = 1969, era = 4, yoe = 369, doy =
// 306, doe = 135080, and 584388 + 135080 - 719468 = 0.
int DaysFromDate(int32_t date) {
  int y = date / 10000;
  const int m = date / 100 % 100;
  const int d = date % 100;
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int DayOfWeek(int32_t date) {
  // 1970-01-01 was a Thursday (5 when Sunday is 1).
  const int r = (DaysFromDate(date) + 4) % 7;
  // Dates before 1970 can give a negative remainder: 19691227 is day -5, r is -1, becomes 6, and
  // the result is 7, a Saturday.
  return (r < 0 ? r + 7 : r) + 1;
}

// The order of the early tests matters: with no last date a new period starts even if today is
// unknown, and an unknown today otherwise never starts one. Frequencies outside the three groups
// below count as new.
bool IsNewPeriod(int32_t lastDate, int32_t today, int nFreq) {
  if (lastDate == 0) return true;
  if (today == 0) return false;
  if (today == 19700101) return true;
  if (lastDate == 19700101) return false;
  if (CFrequencyUtility::IsWAdjustW(nFreq)) {
    // Each date goes back by its day-of-week number: the week runs Sunday to Saturday.
    const int a = DaysFromDate(lastDate) - DayOfWeek(lastDate);
    const int b = DaysFromDate(today) - DayOfWeek(today);
    // Saturday 20240106 goes back 7 days to 20231230, as Friday 20240105 does with 6, while Sunday
    // 20240107 goes back 1 day to 20240106 and so opens a new week.
    return a != b;
  }
  if (CFrequencyUtility::IsMAdjustM(nFreq)) return lastDate / 100 != today / 100;
  if (CFrequencyUtility::IsQHY(nFreq)) {
    // Months are numbered across years, so a bar dated later than today still covers it: 20240329
    // gives 24291 and 20240215 gives 24290, which is no new period.
    const int last = lastDate / 10000 * 12 + lastDate / 100 % 100;
    const int now = today / 10000 * 12 + today / 100 % 100;
    return now > last;
  }
  return true;
}

}  // namespace kchart

// ---- The pane's quote bars ----

bool CKChartPaneWnd::AddKChartQuoteData(CStockKey* pKey, int nFrom) {
  if (!m_pQuoteBars) NewQuoteBars();
  // m_pQuoteBars stays the owner; the local pointer exists because the overload takes a pointer by
  // reference.
  QOHistData* bars = m_pQuoteBars.get();
  return AddKChartQuoteData(pKey, m_hist, bars, nFrom);
}

bool CKChartPaneWnd::AddKChartQuoteData(CStockKey* pKey, const KChartHistBars& history,
                                        QOHistData*& pBuffer, int nFrom) {
  CKChartModeData* data = GetModeData();
  if (!pKey || !pKey->IsQuoteValid() || !pBuffer || !data) return false;
  return BuildKChartQuoteData(pKey, history, pBuffer, GetEffectiveFreq(pKey, data), nFrom);
}

// True means that the buffer is usable, not that the day's quote was added. False stands for an
// invalid key or quote, a null buffer, an unknown day or an unhandled frequency; apart from the
// first checks, the buffer has been cleared by then.
bool CKChartPaneWnd::BuildKChartQuoteData(CStockKey* pKey, const KChartHistBars& history,
                                          QOHistData* pBuffer, int nFreq, int nFrom) {
  if (!pKey || !pKey->IsQuoteValid() || !pBuffer) return false;
  // The buffer must hold kQuoteBarBytes. Clearing it keeps bars of an earlier call out of slots
  // that are not filled this time.
  std::memset(static_cast<void*>(pBuffer), 0, kchart::kQuoteBarBytes);
  const int32_t today = kchart::GetKeyToday(pKey);
  if (today == 0) return false;
  // From here on -1 means that no start date was asked for; other values are compared with the day
  // itself.
  if (nFrom < 1) nFrom = -1;

  if (CFrequencyUtility::IsTick(nFreq)) {
    std::vector<QOHistTick> ticks;
    const int got = pKey->GetNewTickData(nFrom, 0, kchart::kQuoteBarCount, 0, ticks, 1, 1);
    const int n = std::min(got, static_cast<int>(ticks.size()));
    for (int i = 0; i < n && i < kchart::kQuoteBarCount; ++i) {
      // Reads the ticks from the end, so the last one lands in slot 2. With fewer ticks than
      // slots, the low slots stay zero.
      const QOHistTick& t = ticks[static_cast<size_t>(n - 1 - i)];
      QOHistData& bar = pBuffer[2 - i];
      bar.nDate = t.nDate;
      bar.nCalDate = t.nDate;
      bar.nTime = t.nTime;
      bar.dVolume = t.dVolume;
      bar.nSeq = t.nSeq;
      bar.nClose = bar.nOpen = bar.nHigh = bar.nLow = t.nPrice;
    }
    // Ticks of an earlier day only (or none): today's ticks make the bars.
    const int32_t newest = n > 0 ? ticks[static_cast<size_t>(n - 1)].nDate : 0;
    if (nFrom == -1 && newest < today) BuildQuoteBars(pKey, pBuffer, 1);
    return true;
  }

  // Takes the smallest of the three counts and aligns the bars to the right: with two history bars
  // slots 1 and 2 are filled and slot 0 stays zero.
  const int copied =
      std::min({history.nCount, static_cast<int>(history.bars.size()), kchart::kQuoteBarCount});
  for (int i = 0; i < copied; ++i)
    pBuffer[kchart::kQuoteBarCount - copied + i] =
        history.bars[history.bars.size() - static_cast<size_t>(copied) + static_cast<size_t>(i)];
  const int32_t lastDate = copied > 0 ? pBuffer[2].nDate : 0;

  if (CFrequencyUtility::IsMin(nFreq)) {
    if (nFrom == -1) {
      // History that already reaches the day holds its minutes, and adding them again would double
      // them. With a start date given, live bars are added just when it is the day itself.
      if (lastDate >= today) return true;
    } else if (nFrom != today) {
      return true;
    }
    BuildQuoteBars(pKey, pBuffer, nFreq);
    return true;
  }
  if (CFrequencyUtility::IsDAdjustD(nFreq)) {
    if (nFrom == -1) {
      // Daily history is judged by its acknowledged date rather than its last bar, and an empty
      // history does not count as up to date.
      if (history.nAckDate >= today && history.nHistCount != 0) return true;
    } else if (nFrom != today) {
      return true;
    }
    BuildQuoteBars(pKey, pBuffer, nFreq);
    return true;
  }
  if (CFrequencyUtility::IsWAdjustW(nFreq) || CFrequencyUtility::IsMAdjustM(nFreq) ||
      CFrequencyUtility::IsQHY(nFreq)) {
    if (nFrom != -1 || (history.nAckDate >= today && history.nHistCount != 0)) return true;
    // The longer periods are compared by the date of their last bar, weeks and months by the
    // acknowledged date. In the same period the day is merged into slot 2; otherwise it becomes a
    // bar of its own.
    const int32_t compare = CFrequencyUtility::IsQHY(nFreq) ? pBuffer[2].nDate : history.nAckDate;
    if (history.nHistCount != 0 && !kchart::IsNewPeriod(compare, today, nFreq)) {
      AddLastPriceToBar(pKey, pBuffer, nFreq, copied);
      return true;
    }
    BuildQuoteBars(pKey, pBuffer, nFreq);
    return true;
  }
  return false;
}

// Appends the day's data to the right end of the buffer. Without a known day or a last price it
// returns before any slot moves, so the copied history stays as it was.
void CKChartPaneWnd::BuildQuoteBars(CStockKey* pKey, QOHistData* pBuffer, int nFreq) {
  if (!pKey || !pBuffer) return;
  const int32_t today = kchart::GetKeyToday(pKey);
  if (today == 0 || !Has(pKey->GetField(FIELD_LAST_PRICE))) return;
  const double divisor = Divisor(pKey, nFreq);
  const double multiplier = Multiplier(pKey);
  const bool emerging = pKey->GetSymbolType() == SYMBOL_TYPE_EMERGING;

  if (CFrequencyUtility::IsMin(nFreq)) {
    std::vector<QOMinTick> mins;
    // The minute data is refreshed before it is read. The shift waits until at least one minute
    // has arrived, so an empty answer does not cost a history bar.
    pKey->UpdateMinTickData(nFreq);
    const int got = pKey->GetMinTickData(nFreq, mins);
    const int n = std::min(got, static_cast<int>(mins.size()));
    if (n < 1) return;
    ShiftBars(pBuffer);
    for (int i = 0; i < n && i < kchart::kQuoteBarCount; ++i) {
      const QOMinTick& m = mins[static_cast<size_t>(n - 1 - i)];
      QOHistData& bar = pBuffer[2 - i];
      bar.nDate = today;
      bar.nCalDate = m.nDate;
      bar.nTime = SecondsToHhmmss(m.nSeconds);
      bar.nOpen = m.nOpen;
      bar.nHigh = m.nHigh;
      bar.nLow = m.nLow;
      bar.nClose = m.nClose;
      // The display unit of emerging-stock volumes is not served: their volume stays in lots.
      bar.dVolume = m.nVolume * multiplier / divisor;
    }
    return;
  }

  if (CFrequencyUtility::IsTick(nFreq)) {
    const int n = pKey->GetTickCurrentIndex(TICK_TRADES);
    if (n <= 0) return;
    ShiftBars(pBuffer);
    const int type = pKey->GetSymbolType();
    for (int i = 0; i < kchart::kQuoteBarCount && n - 1 - i >= 0; ++i) {
      const int index = n - 1 - i;
      const int32_t time = pKey->GetTickField(TICK_TRADES, index, FIELD_TIME);
      const int32_t price = pKey->GetTickField(TICK_TRADES, index, FIELD_LAST_PRICE);
      // The first tick without a time or price ends the loop, and the slots to its left keep what
      // the shift put there.
      if (!Has(time) || !Has(price) || time == 0 || price == 0) break;
      QOHistData& bar = pBuffer[2 - i];
      bar.nDate = today;
      const int32_t tickDate = pKey->GetTickField(TICK_TRADES, index, FIELD_TICK_DATE);
      // These three types use the tick's own date when it has one; other ticks get the date of the
      // trading segment that their time falls in.
      if ((type == 7 || type == 44 || type == 45) && Has(tickDate) && tickDate > 0)
        bar.nCalDate = tickDate;
      else
        bar.nCalDate = GetSegDate(pKey, time, today);
      bar.nTime = SecondsToHhmmss(time);
      bar.nClose = bar.nOpen = bar.nHigh = bar.nLow = price;
      const int32_t volume = pKey->GetTickField(TICK_TRADES, index, FIELD_TICK_VOLUME);
      if (!Has(volume))
        bar.dVolume = 0.0;
      else if (emerging) {
        std::string text;
        pKey->GetTickFieldString(TICK_TRADES, index, FIELD_TICK_VOLUME, text);
        bar.dVolume = std::atof(text.c_str());
      } else {
        bar.dVolume = volume * multiplier / divisor;
      }
    }
    return;
  }

  // Day and longer: slot 2 takes the day's quote.
  const bool lastTick = FromLastTick(pKey);
  const int ticks = pKey->GetTickCurrentIndex(TICK_TRADES);
  int32_t price = pKey->GetField(FIELD_LAST_PRICE);
  if (lastTick) {
    // Returns before the shift, so a source that depends on ticks but has none leaves the buffer
    // alone.
    if (ticks <= 0) return;
    price = pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_LAST_PRICE);
  }
  ShiftBars(pBuffer);
  QOHistData& bar = pBuffer[2];
  bar.nDate = bar.nCalDate = today;
  bar.nTime = 0;
  const int32_t open = pKey->GetField(FIELD_OPEN_PRICE);
  const int32_t high = pKey->GetField(FIELD_HIGH_PRICE);
  const int32_t low = pKey->GetField(FIELD_LOW_PRICE);
  // A missing open, high or low falls back to the price taken above, so the bar does not receive
  // the empty marker.
  bar.nOpen = Has(open) ? open : price;
  bar.nHigh = Has(high) ? high : price;
  bar.nLow = Has(low) ? low : price;
  if (pKey->GetSymbolType() == kTypeAltClose)
    bar.nClose = pKey->GetField(FIELD_BEST_BID);
  else if (lastTick)
    bar.nClose = price;
  else if (Has(pKey->GetField(FIELD_LAST_PRICE)))
    bar.nClose = pKey->GetField(FIELD_LAST_PRICE);
  if (lastTick) {
    const int32_t total = pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_TOTAL_VOLUME);
    if (Has(total)) bar.dVolume = total * multiplier / divisor;
  } else {
    const int32_t total = pKey->GetField(FIELD_TOTAL_VOLUME);
    if (!Has(total))
      bar.dVolume = 0.0;
    else if (emerging)
      bar.dVolume = FieldTextValue(pKey, FIELD_TOTAL_VOLUME);
    else
      bar.dVolume = total * multiplier / divisor;
  }
  // Here the bar carries the date of its period instead of the day, so AlignPeriodDate may move
  // it.
  if (CFrequencyUtility::IsQHY(nFreq)) {
    int32_t date = bar.nDate;
    AlignPeriodDate(pKey, nFreq, date);
    bar.nDate = bar.nCalDate = date;
  }
}

// Merges the day into the running bar: a high of 105, low of 98 and volume of 700 with a day of
// 110, 99 and 50 become 110, 98 and 750, and the open stays. The volume is added, so a second call
// on the same buffer would count the day twice; BuildKChartQuoteData refills the buffer before it
// calls this.
void CKChartPaneWnd::AddLastPriceToBar(CStockKey* pKey, QOHistData* pBuffer, int nFreq,
                                       int nBarCount) {
  if (!pKey || !pBuffer || nBarCount <= 0 || kchart::GetKeyToday(pKey) == 0) return;
  const int32_t high = pKey->GetField(FIELD_HIGH_PRICE);
  const int32_t low = pKey->GetField(FIELD_LOW_PRICE);
  const bool lastTick = FromLastTick(pKey);
  const int ticks = pKey->GetTickCurrentIndex(TICK_TRADES);
  int32_t price = pKey->GetField(FIELD_LAST_PRICE);
  if (lastTick) {
    if (ticks <= 0) return;
    price = pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_LAST_PRICE);
  } else if (pKey->GetSymbolType() == kTypeAltClose) {
    price = pKey->GetField(FIELD_BEST_BID);
  }
  const double divisor = Divisor(pKey, nFreq);
  double volume = kNoVolume;
  if (pKey->GetSymbolType() == SYMBOL_TYPE_EMERGING) {
    volume = FieldTextValue(pKey, FIELD_TOTAL_VOLUME);
  } else if (lastTick) {
    const int32_t total = pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_TOTAL_VOLUME);
    volume = Has(total) ? total * Multiplier(pKey) / divisor : 0.0;
  } else {
    const int32_t total = pKey->GetField(FIELD_TOTAL_VOLUME);
    if (Has(total)) volume = total * Multiplier(pKey) / divisor;
  }
  QOHistData& bar = pBuffer[2];
  if (Has(high) && high >= 1) bar.nHigh = std::max(bar.nHigh, high);
  // A low of 0 means no trade yet and would otherwise pull the bar's low down to 0.
  if (Has(low) && low > 0) bar.nLow = std::min(bar.nLow, low);
  if (Has(price) && price > 0) bar.nClose = price;
  if (volume > 0.0 && volume != kNoVolume) bar.dVolume += volume;
}

// Compares the date with the newest bar k of the same frequency. A later k replaces it, an earlier
// k leaves it, and on any failed fetch or invalid k the date stays unchanged.
void CKChartPaneWnd::AlignPeriodDate(CStockKey* pKey, int nFreq, int32_t& date) {
  if (!pKey) return;
  std::vector<QOHistData> bars;
  const int n = pKey->GetNewKData(nFreq, -1, 0, 0, 1, 1, 0, bars);
  if (n < 1 || bars.empty()) return;
  const int32_t k = bars.back().nDate;
  if (!ValidDate(k)) return;
  if (k > date) {
    date = k;
  } else if (k == date) {
    if (IsLastHistBarCurrent(pKey, nFreq)) {
      date = k;
    } else {
      const int span = PeriodMonths(nFreq);
      const int month = k / 100 % 100;
      // An equal date whose bar does not yet include the day moves on by one period: for 3 months
      // 20240329 becomes 20240629, and 20241231, where 12 + 3 is not below 13, becomes 20250331.
      date = month + span < 13 ? k + span * 100 : (k / 10000 + 1) * 10000 + span * 100 + k % 100;
    }
  }
}

bool CKChartPaneWnd::IsLastHistBarCurrent(CStockKey* pKey, int nFreq) {
  if (!pKey || !pKey->IsQuoteValid()) return false;
  const int32_t today = kchart::GetKeyToday(pKey);
  if (today == 0) return false;
  const int ack = pKey->GetHistAckDate(nFreq);
  // A valid acknowledged date settles the question; the newest bar is fetched just when there is
  // none.
  if (ValidDate(ack)) return today == ack;
  std::vector<QOHistData> bars;
  if (pKey->GetNewKData(nFreq, -1, 0, 0, 1, 1, 0, bars) < 1 || bars.empty()) return false;
  return today == bars.back().nDate;
}
