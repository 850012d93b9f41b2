// The key's store of one past day: the day's one-minute records and its daily figures, read
// from the key's minute and daily history (the data service keeps no trade list of past days).

#include <cstdio>

#include "qoStock/StockKey.h"

namespace {

// The one kind AddHistDailyDataRequest accepts; any other is refused before anything is read.
constexpr int kHistDailyTrades = 1;
constexpr int kHistMinuteFreq = 2;  // one-minute history
constexpr int kHistDayFreq = 8;     // daily history
constexpr int kMinutesPerDay = 24 * 60;

// Splits a packed clock time by its decimal digits: 93015 gives 9 * 3600 + 30 * 60 + 15 = 34215
// seconds after midnight.
int SecondsOfHHMMSS(int t) { return t / 10000 * 3600 + t / 100 % 100 * 60 + t % 100; }

}  // namespace

// Fills a local store and hands it over whole as the pending one, so the getters keep answering
// from the former day until UpdateHistDailyData is called. TRUE means the request was well formed,
// not that history was found: a day without records leaves an empty minute list and no fields.
BOOL CStockKey::AddHistDailyDataRequest(int freqKind, int date) {
  if (freqKind != kHistDailyTrades || date <= 0) return FALSE;
  HistDailyStore store;
  store.date = date;
  std::vector<QOHistData> minutes;
  GetNewHistData(kHistMinuteFreq, date, 235959, kMinutesPerDay, 0, minutes, 1, 1);
  // Keeps only the records of the asked day, judged by the calendar date where the record has one
  // and by its plain date otherwise.
  for (const QOHistData& r : minutes)
    if ((r.nCalDate > 0 ? r.nCalDate : r.nDate) == date) store.minutes.push_back(r);
  std::vector<QOHistData> days;
  GetNewHistData(kHistDayFreq, date, 235959, 2, 0, days, 1, 1);
  // The day's own record has to be the last one. If it is of another date, the daily prices stay
  // unset and read as FIELD_NO_VALUE.
  if (!days.empty() && days.back().nDate == date) {
    const QOHistData& d = days.back();
    store.fields[FIELD_OPEN_PRICE] = d.nOpen;
    store.fields[FIELD_HIGH_PRICE] = d.nHigh;
    store.fields[FIELD_LOW_PRICE] = d.nLow;
    store.fields[FIELD_LAST_PRICE] = d.nClose;
    store.fields[FIELD_TOTAL_VOLUME] = static_cast<int32_t>(d.dVolume);
    // Two daily records were asked for so that the one before the day can give the reference
    // price, the earlier volume and the change.
    if (days.size() > 1) {
      const QOHistData& prev = days[days.size() - 2];
      store.fields[FIELD_REF_PRICE] = prev.nClose;
      store.fields[FIELD_PREV_VOLUME] = static_cast<int32_t>(prev.dVolume);
      store.fields[FIELD_CHANGE] = d.nClose - prev.nClose;
      // The ratio is in hundredths of a percent: a close of 102 after 100 gives 2 * 10000 / 100 =
      // 200. The test keeps a zero close out of the divisor.
      if (prev.nClose > 0)
        store.fields[FIELD_CHANGE_RATIO] = static_cast<int32_t>(
            std::lround((d.nClose - prev.nClose) * 10000.0 / prev.nClose));
    }
  }
  // The average price weights each minute's close by its volume: 100 with volume 3 and 110 with
  // volume 1 give 410 / 4 = 102.5, rounded to 103. Without volume the field stays unset.
  double amount = 0, volume = 0;
  for (const QOHistData& r : store.minutes) {
    amount += static_cast<double>(r.nClose) * r.dVolume;
    volume += r.dVolume;
  }
  if (volume > 0) store.fields[FIELD_AVG_PRICE] = static_cast<int32_t>(std::lround(amount / volume));
  if (!store.minutes.empty())
    store.fields[FIELD_TIME] = SecondsOfHHMMSS(store.minutes.back().nTime);
  m_histDailyPending = std::move(store);
  return TRUE;
}

// Copies the pending store instead of moving it, so a second call gives the same day again.
BOOL CStockKey::UpdateHistDailyData() {
  if (m_histDailyPending.date <= 0) return FALSE;
  m_histDaily = m_histDailyPending;
  return TRUE;
}

void CStockKey::ClearHistDailyData() {
  m_histDaily = HistDailyStore{};
  m_histDailyPending = HistDailyStore{};
}

// Trades and chart minutes share the one minute list; any other tick list counts as empty.
int CStockKey::GetHistDailyTickCurrentIndex(int tickID) const {
  if (tickID != TICK_TRADES && tickID != TICK_CHART_MINUTES) return 0;
  return static_cast<int>(m_histDaily.minutes.size());
}

int32_t CStockKey::GetHistDailyTickField(int tickID, int index, int field) const {
  // The count is 0 for an unsupported tickID, so this bounds test turns those away too.
  if (index < 0 || index >= GetHistDailyTickCurrentIndex(tickID)) return FIELD_NO_VALUE;
  const QOHistData& r = m_histDaily.minutes[static_cast<size_t>(index)];
  switch (field) {
    case FIELD_TIME:
      return SecondsOfHHMMSS(r.nTime);
    case FIELD_LAST_PRICE:
    case FIELD_MINUTE_CLOSE:
      return r.nClose;
    case FIELD_OPEN_PRICE:
      return r.nOpen;
    case FIELD_HIGH_PRICE:
      return r.nHigh;
    case FIELD_LOW_PRICE:
      return r.nLow;
    case FIELD_TICK_VOLUME:
    case FIELD_MINUTE_VOLUME:
      return static_cast<int32_t>(r.dVolume);
    // Summed anew from the first minute on each call: with volumes 5, 7 and 4, index 1 gives 12.
    case FIELD_TOTAL_VOLUME: {
      double total = 0;
      for (int i = 0; i <= index; ++i) total += m_histDaily.minutes[static_cast<size_t>(i)].dVolume;
      return static_cast<int32_t>(total);
    }
    default:
      return FIELD_NO_VALUE;
  }
}

int32_t CStockKey::GetHistDailyTickFieldString(int tickID, int index, int field, std::string& out,
                                               int) const {
  const int32_t v = GetHistDailyTickField(tickID, index, field);
  // The two minute fields are formatted as the last price and the tick volume, the fields whose
  // values they share above.
  FormatField(field == FIELD_MINUTE_CLOSE ? FIELD_LAST_PRICE
                                          : field == FIELD_MINUTE_VOLUME ? FIELD_TICK_VOLUME : field,
              v, out);
  return v;
}

int32_t CStockKey::GetHistDailyField(int field) const {
  auto it = m_histDaily.fields.find(field);
  return it == m_histDaily.fields.end() ? FIELD_NO_VALUE : it->second;
}

int32_t CStockKey::GetHistDailyFieldString(int field, std::string& out, int flag) const {
  const int32_t v = GetHistDailyField(field);
  FormatField(field, v, out);
  // flag 1 on the change: a sign before a rise.
  if (flag == 1 && field == FIELD_CHANGE && v != FIELD_NO_VALUE && v > 0) out.insert(0, "+");
  return v;
}

int CStockKey::GetHistDailyTimeSection(std::vector<std::pair<int, int>>& out) const {
  out.clear();
  const int n = static_cast<int>(m_histDaily.minutes.size());
  // The whole day is one section with both ends included: 270 minutes give (0, 269).
  if (n > 0) out.emplace_back(0, n - 1);
  return static_cast<int>(out.size());
}
