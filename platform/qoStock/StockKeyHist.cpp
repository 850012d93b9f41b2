// The key's history, minute-bar and TA data copies for the chart model.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "QOLog/QOLog.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVSymbol.h"

namespace {

// Minutes of a minute frequency code; 0 for other codes.
int MinutesOfFreq(int freq) {
  // The codes do not run in order of length (4 is 10 minutes, 17 is 2), so they are mapped one by
  // one. Callers take 0 as "not a minute frequency" and stop.
  switch (freq) {
    case 2:
      return 1;
    case 3:
      return 5;
    case 4:
      return 10;
    case 5:
      return 15;
    case 6:
      return 30;
    case 7:
      return 60;
    case 17:
      return 2;
    case 18:
      return 3;
    case 19:
      return 20;
    case 20:
      return 45;
    case 21:
      return 90;
    case 22:
      return 120;
    default:
      return 0;
  }
}

// 930 gives 9 * 3600 + 30 * 60 = 34200.
int HhmmToSeconds(int hhmm) { return (hhmm / 100) * 3600 + (hhmm % 100) * 60; }

// The records around a point (date -1: the newest record): direction 1 the count records ending
// at the point, 0 the count records starting at it; without inclusive the point's own record is
// left out. Records are oldest first; a record's date is its calendar date when it has one.
int SelectAround(const std::vector<QOHistData>& recs, int date, int time, int count, int direction,
                 int inclusive, std::vector<QOHistData>& out) {
  out.clear();
  if (count <= 0 || recs.empty()) return 0;
  const size_t total = recs.size();
  size_t first = 0, end = 0;  // [first, end)
  // Here direction and inclusive play no part: with 10 records and a count of 3 the range is [7,
  // 10). A count above the total gives all the records.
  if (date == -1) {
    end = total;
    first = end - std::min(total, static_cast<size_t>(count));
  } else {
    // Pairs compare by date first and by time within a date, so point must use the same date and
    // time forms as the records.
    const auto key = [](const QOHistData& r) {
      return std::make_pair(r.nCalDate > 0 ? r.nCalDate : r.nDate, r.nTime);
    };
    const auto point = std::make_pair(date, time);
    if (direction == 1) {
      // After the last record at or before the point (before it without inclusive).
      end = 0;
      while (end < total && (inclusive ? key(recs[end]) <= point : key(recs[end]) < point)) ++end;
      // With end at 5 and a count of 3 the range is [2, 5); min keeps the unsigned subtraction
      // from wrapping when fewer records lie before the point.
      first = end - std::min(end, static_cast<size_t>(count));
    } else {
      first = 0;
      while (first < total && (inclusive ? key(recs[first]) < point : key(recs[first]) <= point))
        ++first;
      end = std::min(total, first + static_cast<size_t>(count));
    }
  }
  out.assign(recs.begin() + static_cast<std::ptrdiff_t>(first),
             recs.begin() + static_cast<std::ptrdiff_t>(end));
  return static_cast<int>(out.size());
}

}  // namespace

// Brings the store up to date with the engine, reading again as little as the serials allow.
// Returns false without a symbol or when the bar count can't be had; the records already held then
// stay in the store.
bool CStockKey::ReadEngineHist(int freq, HistStore& store) {
  if (!m_pSymbol) return false;
  // The past bars stay as they are for a session: the copy is read again only as far as the
  // engine's change serials say it changed.
  int refill = 0, change = 0;
  const bool tracked = SUCCEEDED(m_pSymbol->GetHistSerial(freq, &refill, &change)) && change != 0;
  // A change serial of 0 counts as untracked, so a store that has not been filled can't pass for a
  // current one here.
  if (tracked && store.change == change && store.refill == refill) return true;
  int count = 0;
  if (FAILED(m_pSymbol->GetHistDataCount("", freq, &count)) || count < 0) {
    // Zeroed serials make the next successful call read all the bars again.
    store.refill = store.change = 0;
    return false;
  }
  // Between two refills bars are only appended and only the newest one changes: from the one
  // that was the newest on.
  const size_t held = store.records.size();
  // With 100 bars held and 102 now in the engine, from is 99: the bar that was newest is read
  // again and two are added. After a refill, a shrunken count or untracked data it stays 0.
  size_t from = 0;
  if (tracked && store.change != 0 && store.refill == refill && held > 0 &&
      static_cast<size_t>(count) >= held)
    from = held - 1;
  store.records.resize(static_cast<size_t>(count));
  auto value = [&](int back, int which) {
    int v = 0;
    m_pSymbol->GetHistDataBefore("", freq, back, which, 0, 0, 0, 0, &v);
    return v;
  };
  for (int index = static_cast<int>(from); index < count; ++index) {
    // The engine counts back from the newest bar while the store runs oldest first: of 102 bars,
    // index 99 is back 2 and index 101 is back 0.
    const int back = count - 1 - index;
    QOHistData& r = store.records[static_cast<size_t>(index)];
    r = QOHistData{};
    r.nDate = value(back, 0);
    const int hhmm = value(back, 1);
    // The time gains two zero digits for seconds: 930 becomes 93000.
    r.nTime = hhmm > 0 ? hhmm * 100 : 0;
    r.nOpen = value(back, 2);
    r.nHigh = value(back, 3);
    r.nLow = value(back, 4);
    r.nClose = value(back, 5);
    r.dVolume = static_cast<double>(value(back, 6));
    r.nSeq = index;
  }
  int ack = 0;
  // When this read fails, the date held before is kept.
  if (SUCCEEDED(m_pSymbol->GetHistAckDate(freq, &ack))) store.ackDate = ack;
  // The serials of before the reads: a change while the bars were read shows the next time.
  store.refill = tracked ? refill : 0;
  store.change = tracked ? change : 0;
  return true;
}

// Serves a range of bars from the key's own copy, which is first updated through ReadEngineHist if
// there is a symbol. Without one, just the records given to SetHistData are there to choose from.
int CStockKey::GetNewHistData(int freq, int date, int time, int count, int,
                              std::vector<QOHistData>& out, int direction, int inclusive) {
  out.clear();
  if (count <= 0) return 0;
  if (m_pSymbol) {
    // The first request for a frequency registers it with the engine. The entry stays even if the
    // read then fails, so later calls do not register it again; RemoveHistDataType undoes both.
    auto [it, added] = m_hist.try_emplace(freq);
    if (added) m_pSymbol->AddHistData(freq);
    if (!ReadEngineHist(freq, it->second)) return 0;
  }
  auto it = m_hist.find(freq);
  if (it == m_hist.end()) return 0;
  return SelectAround(it->second.records, date, time, count, direction, inclusive, out);
}

int CStockKey::GetHistDataCount(int freq) {
  if (m_pSymbol) {
    int count = 0;
    // The count comes straight from the engine and does not touch the copy, so it can be ahead of
    // the records held.
    if (FAILED(m_pSymbol->GetHistDataCount("", freq, &count))) return 0;
    return std::max(count, 0);
  }
  auto it = m_hist.find(freq);
  return it == m_hist.end() ? 0 : static_cast<int>(it->second.records.size());
}

int CStockKey::GetHistAckDate(int freq) {
  if (m_pSymbol) {
    int ack = 0;
    if (FAILED(m_pSymbol->GetHistAckDate(freq, &ack))) return 0;
    return ack;
  }
  auto it = m_hist.find(freq);
  if (it == m_hist.end()) return 0;
  // A negative date means none was set; the date of the newest record then stands in, and with no
  // records the result is 0.
  if (it->second.ackDate >= 0) return it->second.ackDate;
  return it->second.records.empty() ? 0 : it->second.records.back().nDate;
}

int CStockKey::GetNewKData(int freq, int date, int time, int, int count, int direction,
                           int inclusive, std::vector<QOHistData>& out) {
  return GetNewHistData(freq, date, time, count, 0, out, direction, inclusive);
}

int CStockKey::GetNewTickData(int, int, int, int, std::vector<QOHistTick>& out, int, int) {
  out.clear();
  return 0;
}

int CStockKey::GetDBLotSize(int) const {
  // A lot size set on the key wins over the engine's; 0 means that neither is known.
  if (m_nDBLotSize > 0) return m_nDBLotSize;
  if (m_pSymbol) {
    int lot = 0;
    if (SUCCEEDED(m_pSymbol->GetLotSize(0, &lot)) && lot > 0) return lot;
  }
  return 0;
}

int32_t CStockKey::GetTradingDate() const {
  // A set-up key has it from its quote (the trading day the feed shows); before the first
  // quote the newest whole day of the history stands in.
  if (m_nTradingDate != FIELD_NO_VALUE) return m_nTradingDate;
  if (m_pSymbol) {
    int ack = 0;
    if (SUCCEEDED(m_pSymbol->GetHistAckDate(8, &ack)) && ack > 0) return ack;
  }
  return FIELD_NO_VALUE;
}

BOOL CStockKey::RemoveHistDataType(int freq) {
  auto it = m_hist.find(freq);
  if (it == m_hist.end()) return TRUE;
  // With a symbol, the registration and the copy go together, so a later GetNewHistData registers
  // and fills again. Without one the records stay, since there is no engine to read them back
  // from.
  if (m_pSymbol) {
    m_pSymbol->RemoveHistData(freq);
    m_hist.erase(it);
  }
  return TRUE;
}

int CStockKey::GetSegDataParam(int* starts, int* ends, int* dates, int capacity) const {
  const int n = std::min(static_cast<int>(m_tradeTimes.size()), capacity);
  // The end date goes before the trading date; if neither is known the dates are written as 0.
  const int32_t today = GetEndDate() != FIELD_NO_VALUE ? GetEndDate() : GetTradingDate();
  for (int i = 0; i < n; ++i) {
    // A span packs two hhmm values in one number: 9301130 splits into 930 and 1130, which become
    // 34200 and 41400 seconds.
    const int span = m_tradeTimes[static_cast<size_t>(i)];
    if (starts) starts[i] = HhmmToSeconds(span / 10000);
    if (ends) ends[i] = HhmmToSeconds(span % 10000);
    if (dates) dates[i] = today == FIELD_NO_VALUE ? 0 : today;
  }
  return n;
}

BOOL CStockKey::UpdateMinTickData(int freq) {
  if (MinutesOfFreq(freq) == 0) return FALSE;
  // Without a symbol the answer is whether a minute list is held at all; its bars are not
  // refreshed.
  if (!m_pSymbol) return m_ticks.count(TICK_MINUTES) ? TRUE : FALSE;
  return UpdateTick(TICK_MINUTES, 0, 0);
}

// Folds the one list of minute ticks into bars of the asked length, so every minute frequency is
// built from the same TICK_MINUTES data. Nothing is fetched here; UpdateMinTickData does that.
int CStockKey::GetMinTickData(int freq, std::vector<QOMinTick>& out) const {
  out.clear();
  const int minutes = MinutesOfFreq(freq);
  if (minutes == 0) return 0;
  const int n = GetTickCurrentIndex(TICK_MINUTES);
  const int32_t today = GetEndDate() != FIELD_NO_VALUE ? GetEndDate() : GetTradingDate();
  // Bars are counted from the start of the session that holds the minute.
  std::vector<std::pair<int, int>> sessions;
  for (int span : m_tradeTimes)
    sessions.emplace_back(HhmmToSeconds(span / 10000), HhmmToSeconds(span % 10000));
  const int width = minutes * 60;
  for (int i = 0; i < n; ++i) {
    const int32_t end = GetTickField(TICK_MINUTES, i, FIELD_TIME);
    if (end == FIELD_NO_VALUE) continue;
    // A minute outside all sessions is counted from midnight, with the day's end as its limit.
    int start = 0, stop = 24 * 3600;
    for (const auto& s : sessions)
      if (end > s.first && end <= s.second) {
        start = s.first;
        stop = s.second;
      }
    // Rounds up to the end of the bar. With 5-minute bars from 34200, the minutes ending at 34260
    // and 34500 both give 34500, and 34560 gives 34800. The min cuts a session's last bar at its
    // close when the length does not divide evenly.
    const int bucketEnd = std::min(start + ((end - start + width - 1) / width) * width, stop);
    const int32_t open = GetTickField(TICK_MINUTES, i, FIELD_OPEN_PRICE);
    const int32_t high = GetTickField(TICK_MINUTES, i, FIELD_HIGH_PRICE);
    const int32_t low = GetTickField(TICK_MINUTES, i, FIELD_LOW_PRICE);
    const int32_t close = GetTickField(TICK_MINUTES, i, FIELD_LAST_PRICE);
    const int32_t vol = GetTickField(TICK_MINUTES, i, FIELD_TICK_VOLUME);
    // Only the last bar is compared, so merging relies on the ticks being in time order. A field
    // without a value leaves the bar's own as it is, and the open stays that of the first minute.
    if (!out.empty() && out.back().nSeconds == bucketEnd) {
      QOMinTick& bar = out.back();
      if (high != FIELD_NO_VALUE) bar.nHigh = std::max(bar.nHigh, high);
      if (low != FIELD_NO_VALUE) bar.nLow = std::min(bar.nLow, low);
      if (close != FIELD_NO_VALUE) bar.nClose = close;
      if (vol != FIELD_NO_VALUE) bar.nVolume += vol;
      // The bar carries the index of the last tick merged into it.
      bar.nSeq = i;
      continue;
    }
    QOMinTick bar{};
    bar.nDate = today == FIELD_NO_VALUE ? 0 : today;
    bar.nSeconds = bucketEnd;
    bar.nOpen = open;
    bar.nHigh = high;
    bar.nLow = low;
    bar.nClose = close;
    bar.nVolume = vol == FIELD_NO_VALUE ? 0 : vol;
    bar.nSeq = i;
    out.push_back(bar);
  }
  return static_cast<int>(out.size());
}

// The number of values per record, 1 to 4, doubles as the record kind. Without a symbol it stays 0
// and the answer is FALSE.
BOOL CStockKey::IsTADataTypeSupported(int type, int freq, int* kind) const {
  int values = 0;
  if (m_pSymbol)
    m_pSymbol->GetTADataBefore2("", type, freq, 0, DB_TA_READ_VALUES, 0, 0, &values, 0, 0);
  if (kind) *kind = values >= 1 && values <= 4 ? values : 0;
  return values >= 1 && values <= 4 ? TRUE : FALSE;
}

BOOL CStockKey::AddTADataType(int type, int freq, const std::string& name, const void*) {
  if (!m_pSymbol) return TRUE;
  return SUCCEEDED(m_pSymbol->AddTAData(type, freq, name.c_str())) ? TRUE : FALSE;
}

BOOL CStockKey::RemoveTADataType(int type, int freq, const std::string& name) {
  if (m_pSymbol) m_pSymbol->RemoveTAData(type, freq, name.c_str());
  return TRUE;
}

// Returns up to count records ending on or before the date, packed one after another in out, and
// their number. A key without a symbol cuts them from the bytes given to SetTAData; otherwise each
// is put together from single engine reads.
int CStockKey::GetNewTAData(int type, int freq, const std::string& name, int date, int count,
                            std::vector<unsigned char>& out, int* kind, int) {
  out.clear();
  if (kind) *kind = 0;
  if (!m_pSymbol) {
    auto it = m_plainTA.find({type, freq, name});
    const int size = it == m_plainTA.end() ? 0 : TADataRecordSize(it->second.kind);
    // An unknown type has size 0 and must leave here, before the division by size.
    if (size == 0 || count <= 0) return 0;
    const auto& recs = it->second.records;
    const int total = static_cast<int>(recs.size()) / size;
    int end = total;  // one past the newest record on or before the date
    if (date > 0)
      while (end > 0) {
        int32_t d = 0;
        // Each record starts with its date. It is copied out because a position in a byte buffer
        // need not be aligned for an int.
        std::memcpy(&d, recs.data() + static_cast<size_t>(end - 1) * size, sizeof d);
        if (d <= date) break;
        --end;
      }
    // If all records are later than the date, end is 0 and the result is empty.
    const int n = std::min(count, end);
    out.assign(recs.begin() + static_cast<std::ptrdiff_t>(end - n) * size,
               recs.begin() + static_cast<std::ptrdiff_t>(end) * size);
    if (kind) *kind = it->second.kind;
    return n;
  }
  int values = 0;
  if (!m_pSymbol || count <= 0 || !IsTADataTypeSupported(type, freq, &values)) return 0;
  auto read = [&](int back, int what) {
    int v = 0;
    m_pSymbol->GetTADataBefore2("", type, freq, back, what, 0, 0, &v, 0, 0);
    return v;
  };
  const int total = read(0, DB_TA_READ_COUNT);
  // The newest records on or before the date (any date for 0 or -1), oldest first.
  int newest = 0;
  // Steps back from the newest record until one is not later than the date; newest then tells how
  // many were passed over.
  if (date > 0)
    while (newest < total && read(newest, DB_TA_READ_DATE) > date) ++newest;
  const int n = std::max(0, std::min(count, total - newest));
  const size_t size = static_cast<size_t>(TADataRecordSize(values));
  // The zero fill also covers the four bytes between the date and the first value, which are not
  // written below.
  out.assign(static_cast<size_t>(n) * size, 0);
  for (int i = 0; i < n; ++i) {
    // With newest 2 and n 3 the records are read at back 4, 3 and 2, so the oldest comes first.
    const int back = newest + n - 1 - i;
    unsigned char* rec = out.data() + static_cast<size_t>(i) * size;
    const int32_t d = read(back, DB_TA_READ_DATE);
    std::memcpy(rec, &d, sizeof d);
    for (int c = 0; c < values; ++c) {
      // The engine returns an int per read, so a 64-bit value comes in two halves: 1 and 2 for the
      // first value, 3 and 4 for the second. The cast to uint32_t keeps a negative low half from
      // spreading its sign over the high half.
      const uint64_t lo = static_cast<uint32_t>(read(back, 2 * c + 1));
      const uint64_t hi = static_cast<uint32_t>(read(back, 2 * c + 2));
      const uint64_t bits = hi << 32 | lo;
      // The bits are copied unchanged, not converted as a number; values start at byte 8 of the
      // record.
      std::memcpy(rec + 8 + 8 * static_cast<size_t>(c), &bits, sizeof bits);
    }
  }
  if (kind) *kind = values;
  return n;
}

void CStockKey::SetTAData(int type, int freq, const std::string& name, int kind,
                          std::vector<unsigned char> records) {
  // Replaces what was held under the same type, frequency and name. GetNewTAData expects whole
  // records of the kind's size here, oldest first.
  m_plainTA[{type, freq, name}] = PlainTA{kind, std::move(records)};
}

// Gives the record of the day in progress, with the first values entries filled and the others
// zero. Without a symbol the stored record is handed over whole, whatever values asks for.
BOOL CStockKey::GetInstantTA(int type, int values, TAData4* rec) {
  if (!rec || values < 1 || values > 4) return FALSE;
  if (!m_pSymbol) {
    auto it = m_instantTA.find(type);
    if (it == m_instantTA.end()) return FALSE;
    *rec = it->second;
    return TRUE;
  }
  // The history holds whole past days; the day in progress is a read of its own.
  constexpr int kDaily = 8;
  auto read = [&](int what) {
    int v = 0;
    // Adding DB_TA_READ_TODAY to the usual field number picks the current day's record instead of
    // one from the history.
    m_pSymbol->GetTADataBefore2("", type, kDaily, 0, DB_TA_READ_TODAY + what, 0, 0, &v, 0, 0);
    return v;
  };
  // Built in a local first, so the caller's record is left untouched when there is no date for
  // today.
  TAData4 r{};
  r.nDate = read(DB_TA_READ_DATE);
  if (r.nDate <= 0) return FALSE;
  for (int c = 0; c < values; ++c) {
    const uint64_t lo = static_cast<uint32_t>(read(2 * c + 1));
    const uint64_t hi = static_cast<uint32_t>(read(2 * c + 2));
    const uint64_t bits = hi << 32 | lo;
    std::memcpy(&r.dValue[c], &bits, sizeof bits);
  }
  *rec = r;
  return TRUE;
}

BOOL CStockKey::GetInstant_OpenBidAsk(TAData2* rec, BOOL market2) {
  if (!rec) return FALSE;
  if (!m_pSymbol) {
    // The flag tells a record that was set from one that was not; each of the two markets has its
    // own.
    if (!m_bInstantOpenBA[market2 ? 1 : 0]) return FALSE;
    *rec = m_instantOpenBA[market2 ? 1 : 0];
    return TRUE;
  }
  constexpr int kOpenBidAskType = 13;
  TAData4 r{};
  // With a symbol both markets read the same type, so market2 makes no difference on this path.
  if (!GetInstantTA(kOpenBidAskType, 2, &r)) return FALSE;
  *rec = TAData2{r.nDate, r.nReserved, {r.dValue[0], r.dValue[1]}};
  return TRUE;
}

// A negative ackDate leaves GetHistAckDate to use the newest record's date. The records must be
// oldest first, as SelectAround walks them in that order.
void CStockKey::SetHistData(int freq, std::vector<QOHistData> records, int ackDate) {
  HistStore& store = m_hist[freq];
  store.records = std::move(records);
  store.ackDate = ackDate;
}

void CStockKey::SetTickList(int tickID, const std::vector<int>& fields,
                            const std::vector<int32_t>& values) {
  TickList& list = m_ticks[tickID];
  list.fields = fields;
  list.values = values;
  // The count is that of whole rows: 3 fields and 7 values give 2. The check for no fields avoids
  // a division by zero.
  list.count = fields.empty() ? 0 : static_cast<int>(values.size() / fields.size());
}

void CStockKey::SetTickTexts(int tickID, const std::vector<int>& fields,
                             const std::vector<std::string>& texts) {
  // Texts are kept beside the number fields of the same list; its count is left as SetTickList set
  // it.
  TickList& list = m_ticks[tickID];
  list.textFields = fields;
  list.texts = texts;
}
