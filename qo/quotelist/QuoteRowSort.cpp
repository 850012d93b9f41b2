#include "qo/quotelist/QuoteRowSort.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "qo/base/SymbolDisplayField.h"
#include "qo/base/ValueFormat.h"
#include "qo/quote/QuoteFieldRules.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"

// A re-sort's steps per row (a row's key, its place, its move): kept in the merge's loop, not
// called from it.
#if defined(__GNUC__)
#define QO_SORT_INLINE __attribute__((always_inline))
#else
#define QO_SORT_INLINE
#endif

CSortKeyCache::Entry* CSortKeyCache::At(int listRow) {
  if (listRow < 0 || listRow >= CQuoteRowRef::kSubTitleBase) return nullptr;
  if (static_cast<size_t>(listRow) >= m_entries.size())
    m_entries.resize(static_cast<size_t>(listRow) + 1);
  return &m_entries[static_cast<size_t>(listRow)];
}

namespace quotesort {

namespace {

bool Missing(int32_t v) { return v == FIELD_NO_VALUE; }

// An unsigned number in the order of the doubles (zero of either sign the same; no NaN).
uint64_t OrderBits(double d) {
  uint64_t bits = 0;
  d += 0.0;  // -0 becomes +0
  std::memcpy(&bits, &d, sizeof bits);
  return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}

// A plain decimal text ("-123.45", at most 15 digits, no exponent) read as mantissa / 10^k: both
// exact, so the quotient is the correctly rounded value the general reader gives, at a fraction
// of its cost. False for anything else.
bool PlainDecimal(const char* p, const char* end, double& value) {
  static constexpr double kPow10[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  if (p == end || *p < '0' || *p > '9') return false;
  int64_t mantissa = 0;
  int digits = 0;
  int fraction = -1;
  for (; p < end; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++digits > 15) return false;
      mantissa = mantissa * 10 + (*p - '0');
      if (fraction >= 0) ++fraction;
    } else if (*p == '.' && fraction < 0) {
      fraction = 0;
    } else {
      break;
    }
  }
  if (p < end && (*p == 'e' || *p == 'E' || *p == '.')) return false;
  const double v = static_cast<double>(mantissa) / kPow10[fraction > 0 ? fraction : 0];
  value = negative ? -v : v;
  return true;
}

// The number a text begins with, as atof reads it (0 when none).
double Number(const std::string& t) {
  const char* p = t.data();
  const char* end = p + t.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p < end && *p == '+') ++p;
  double value = 0;
  if (PlainDecimal(p, end, value)) return value;
  if (std::from_chars(p, end, value).ec != std::errc()) return 0;
  return value;
}

// Fields whose key is the number read from their own text, with no rule of their own.
bool IsPlainField(int field, const QuoteSortExtras& extras) {
  const QuoteFieldRule& rule = GetQuoteFieldRule(field);
  if (rule.traits & (kSortText | kSortUncached)) return false;
  return rule.sortRead != QuoteSortRead::Alternate || !extras.mapListedFields;
}

// The field whose text's number is the field's sort key as ReadSortSource reads it, whatever
// the symbol; -1 when the key comes otherwise.
int NumberSource(int field, const QuoteSortExtras& extras) {
  const QuoteFieldRule& rule = GetQuoteFieldRule(field);
  if (rule.sortValue != QuoteSortValue::Number || (rule.traits & kSortText)) return -1;
  switch (rule.sortRead) {
    case QuoteSortRead::Plain:
      return field;
    case QuoteSortRead::Alternate:
      return GetFieldSource(field, extras.mapListedFields);
    case QuoteSortRead::Reads:
      return GetFieldSource(field, false);
    default:
      return -1;
  }
}

// Exchange 12 with symbol type 16, or symbol type 12: values in two parts.
bool IsSpecial(const CStockKey& key) {
  return (key.GetExchID() == 12 && key.GetSymbolType() == 16) || key.GetSymbolType() == 12;
}

// The scale of a symbol's prices: 10000 for the kinds quoted in ten-thousandths, else the lot.
int32_t QuoteUnit(const CStockKey& key) {
  const int type = key.GetSymbolType();
  if (type == 2 || type == 3 || type == 4 || type == 11) return 10000;
  return key.GetField(FIELD_LOT_SIZE);
}

// v x u; no value when either part is missing.
double Scaled(double v, int32_t u) {
  if (v == FIELD_NO_VALUE || Missing(u)) return FIELD_NO_VALUE;
  return v * u;
}

// (A x f + B) of two fields; no value when a part is missing.
double TwoPart(const CStockKey& key, int a, int b, int32_t f) {
  const int32_t va = key.GetField(a);
  const int32_t vb = key.GetField(b);
  if (Missing(va) || Missing(vb) || Missing(f)) return FIELD_NO_VALUE;
  return static_cast<double>(va) * f + vb;
}

// (field x unit + fraction) / unit of symbol type 12.
double WithFraction(const CStockKey& key, int field, int fraction, int32_t unit) {
  if (Missing(unit) || unit == 0) return FIELD_NO_VALUE;
  const double whole = TwoPart(key, field, fraction, unit);
  return whole == FIELD_NO_VALUE ? FIELD_NO_VALUE : whole / unit;
}

// The two parts of the volume fields 22 to 26 and 101 (base 22) or 32 to 36 and 102 (base 32).
double VolumeValue(const CStockKey& key, int field, int base, int fraction, int typeTwelveA,
                   int typeTwelveB, double v, int32_t u, int32_t f) {
  if (!IsSpecial(key)) return Scaled(v, u);
  const int level = field - base;  // 0 to 4 for the levels, else the side's total
  if (key.GetSymbolType() == 12 && level >= 0 && level < FIELD_DEPTH_LEVELS)
    return TwoPart(key, typeTwelveA + level, typeTwelveB + level, f);
  return TwoPart(key, base, fraction, f);
}

// A changed row of a re-sort: its key (for a numeric one the order bits, see OrderBits), its
// tie (list order) and where it is.
struct Flat {
  uint64_t key;
  int tie;
  int at;
  bool operator<(const Flat& o) const { return key < o.key || (key == o.key && tie < o.tie); }
};

// Merges the ascending runs of records that start at the given places (and end at the next, the
// last at the end), pairs of neighbours at a time through spare.
void MergeRuns(std::vector<Flat>& records, std::vector<Flat>& spare, std::vector<size_t>& starts) {
  const size_t m = records.size();
  spare.resize(m);
  Flat* from = records.data();
  Flat* to = spare.data();
  while (starts.size() > 1) {
    size_t kept = 0;
    for (size_t r = 0; r < starts.size(); r += 2) {
      const size_t a = starts[r];
      const size_t b = r + 1 < starts.size() ? starts[r + 1] : m;
      const size_t e = r + 2 < starts.size() ? starts[r + 2] : m;
      std::merge(from + a, from + b, from + b, from + e, to + a);
      starts[kept++] = a;
    }
    starts.resize(kept);
    std::swap(from, to);
  }
  if (from != records.data()) std::copy(from, from + m, records.data());
}

// Sorts numeric records by (key, tie). The changed rows of a batch come in their old order, and
// between two batches most of them move by little: their new order is mostly their old one, a
// few ascending runs, which are merged. Otherwise a comparison sort would mispredict about every
// second comparison, a large part of a re-sort's time: they are sorted by the key's bytes, least
// significant first (a byte all records share is skipped), without comparisons, and the records
// of equal keys then go in tie order.
void SortFlat(std::vector<Flat>& records, std::vector<Flat>& spare, std::vector<size_t>& starts) {
  constexpr size_t kRadixFrom = 64;
  constexpr size_t kMergedRuns = 16;
  const size_t m = records.size();
  if (m < kRadixFrom) {
    std::sort(records.begin(), records.end());
    return;
  }
  starts.assign(1, 0);
  for (size_t i = 1; i < m && starts.size() <= kMergedRuns; ++i)
    if (records[i] < records[i - 1]) starts.push_back(i);
  if (starts.size() <= kMergedRuns) {
    MergeRuns(records, spare, starts);
    return;
  }
  spare.resize(m);
  uint32_t count[8][256] = {};
  for (const Flat& f : records)
    for (int b = 0; b < 8; ++b) ++count[b][(f.key >> (8 * b)) & 0xFF];
  Flat* from = records.data();
  Flat* to = spare.data();
  for (int b = 0; b < 8; ++b) {
    uint32_t* c = count[b];
    if (c[(from[0].key >> (8 * b)) & 0xFF] == m) continue;
    uint32_t sum = 0;
    for (uint32_t& slot : std::span(c, 256)) {
      const uint32_t here = slot;
      slot = sum;
      sum += here;
    }
    for (size_t i = 0; i < m; ++i) to[c[(from[i].key >> (8 * b)) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != records.data()) std::copy(from, from + m, records.data());
  for (size_t i = 0; i + 1 < m;) {
    size_t j = i + 1;
    while (j < m && records[j].key == records[i].key) ++j;
    if (j - i > 1)
      std::sort(records.begin() + static_cast<ptrdiff_t>(i),
                records.begin() + static_cast<ptrdiff_t>(j),
                [](const Flat& a, const Flat& b) { return a.tie < b.tie; });
    i = j;
  }
}

}  // namespace

bool IsTextField(int field) { return HasFieldTrait(field, kSortText); }

void ReadSortSource(int field, const CStockKey& key, const QuoteSortExtras& extras, std::string& t,
                    double& v) {
  t = "--";
  v = FIELD_NO_VALUE;
  auto read = [&](int f) {
    const int32_t raw = key.GetFieldString(f, t, 0);
    v = Missing(raw) ? FIELD_NO_VALUE : static_cast<double>(raw);
  };
  const int type = key.GetSymbolType();
  switch (GetQuoteFieldRule(field).sortRead) {
    case QuoteSortRead::Plain:
      read(field);
      return;
    case QuoteSortRead::Alternate:
      read(GetFieldSource(field, extras.mapListedFields));
      return;
    case QuoteSortRead::TableText:
      t = extras.fieldTableText;
      return;
    case QuoteSortRead::BuySellRatio: {
      const int32_t time = key.GetField(FIELD_TIME);
      const bool allowed = !Missing(time) && time > 0 && type != 13 && type != 14 && type != 18 &&
                           (type != 15 || key.GetSubType() == 1);
      if (allowed) read(field);
      return;
    }
    case QuoteSortRead::Type17:
      if (type == 17) read(field == FIELD_PRICE_PAIR ? FIELD_BEST_BID : FIELD_PREV_PRICE);
      return;
    case QuoteSortRead::Empty:
      t.clear();
      return;
    case QuoteSortRead::Ratio:
      t = extras.ratioText;
      v = extras.ratioValue;
      return;
    case QuoteSortRead::Reads:
      read(GetFieldSource(field, false));
      return;
    case QuoteSortRead::KBar: {
      if (!extras.inKBarMap) return;
      std::string close, open;
      const int32_t c = key.GetFieldString(FIELD_LAST_PRICE, close, 0);
      const int32_t o = key.GetFieldString(FIELD_OPEN_PRICE, open, 0);
      if (Missing(c) || Missing(o) || close == "--" || open == "--") return;
      char text[64];
      std::snprintf(text, sizeof text, "%.4f", Number(close) - Number(open));
      t = text;
      v = Number(t);
      return;
    }
    case QuoteSortRead::NoIndexValue:
      if (type == 13 || type == 14) return;
      read(field);
      return;
    case QuoteSortRead::Message:
      t = extras.messageText;
      return;
    case QuoteSortRead::OptWarrant: {
      const bool warrant =
          HasFieldTrait(field, kWarrantReader) || (type == 1 && key.GetSubType() == 2);
      const bool option = type == 9 || type == 10;
      if (warrant)
        v = key.GetWarrantFieldString(field, extras.spotKey, extras.spotValue, t, 0);
      else if (option)
        v = key.GetOptFieldString(field, extras.spotKey, extras.spotValue, t, 0);
      return;
    }
  }
}

double SortValueOf(int field, const CStockKey& key, const std::string& t, double v) {
  if (t == "--") return FIELD_NO_VALUE;
  const int type = key.GetSymbolType();
  // Read only by the fields that need them: the display field costs a text of its own.
  auto u = [&] { return QuoteUnit(key); };
  auto f = [&] { return GetSymbolDisplayField(&key); };
  const bool special = IsSpecial(key);
  switch (GetQuoteFieldRule(field).sortValue) {
    case QuoteSortValue::Raw:
      return v;
    case QuoteSortValue::Lots: {
      if (type != 12) return Scaled(v, u());
      const int fraction = field == FIELD_PREV_VOLUME   ? FIELD_PREV_VOLUME_FRACTION
                           : field == FIELD_TICK_VOLUME ? FIELD_ODD_VOLUME
                                                        : FIELD_TOTAL_VOLUME_FRACTION;
      return WithFraction(key, field, fraction, f());
    }
    case QuoteSortValue::Scaled:
      return Scaled(v, u());
    case QuoteSortValue::BidVolume:
      return VolumeValue(key, field, FIELD_BID_VOLUME1, FIELD_BID_VOLUME_FRACTION, FIELD_BID_LOTS1,
                         FIELD_BID_FRACTION1, v, u(), f());
    case QuoteSortValue::AskVolume:
      return VolumeValue(key, field, FIELD_ASK_VOLUME1, FIELD_ASK_VOLUME_FRACTION, FIELD_ASK_LOTS1,
                         FIELD_ASK_FRACTION1, v, u(), f());
    case QuoteSortValue::LargeVolume:
      return special ? Number(t) : Scaled(v, u());
    case QuoteSortValue::StockValue: {
      double value = 0;
      if (!key.GetStockValue(value)) return FIELD_NO_VALUE;
      double scale = 1;
      if (type == 2 || type == 3 || type == 4 || type == 8 || type == 11) {
        scale = 10000;
      } else if (type == 15) {
        const int32_t lot = key.GetField(FIELD_LOT_SIZE);
        if (Missing(lot)) return FIELD_NO_VALUE;
        scale = lot;
      }
      return scale * value;
    }
    case QuoteSortValue::UnitValue: {
      if (v == FIELD_NO_VALUE) return FIELD_NO_VALUE;
      double value = v;
      if (special) {
        const int32_t unit = f();
        if (Missing(unit)) return FIELD_NO_VALUE;
        value = Number(t) * unit;
      }
      std::string id;
      key.GetID(id);
      std::string again;
      FormatQuoteValue(id, type, key.GetSubType(), again, value, field, key.GetField(field),
                       key.GetField(FIELD_LOT_SIZE), nullptr, FALSE);
      return again.empty() || again == "--" ? FIELD_NO_VALUE : Number(again);
    }
    case QuoteSortValue::Number:
      break;
  }
  return Number(t);
}

bool ComputeSortKey(int field, const CStockKey* key, const QuoteSortExtras& extras,
                    CQuoteRowRef& row, CSortKeyCache* cache) {
  const double was = row.sortValue;
  row.sortValue = FIELD_NO_VALUE;
  if (!key) {
    const bool changed = was != FIELD_NO_VALUE || row.sortText != "--";
    row.sortText = "--";
    return changed;
  }
  // A field sorted by the number of the text it reads: the key gives the number without the
  // text.
  if (const int source = NumberSource(field, extras);
      source >= 0 && key->GetFieldNumber(source, row.sortValue))
    return was != row.sortValue;
  CSortKeyCache::Entry* entry = nullptr;
  if (cache && IsPlainField(field, extras)) {
    entry = cache->At(row.listRow);
    const int32_t raw = key->GetField(field);
    if (entry && entry->key == key && entry->field == field && entry->raw == raw &&
        entry->decimals == key->GetDecimalPt()) {
      row.sortValue = entry->value;
      return was != row.sortValue;
    }
    if (entry) *entry = {key, field, raw, key->GetDecimalPt(), FIELD_NO_VALUE};
  }
  std::string t;
  double v = FIELD_NO_VALUE;
  ReadSortSource(field, *key, extras, t, v);
  if (IsTextField(field)) {
    std::string text;
    if (field == FIELD_CURRENCY)
      key->GetCurrency(text);
    else
      text = std::move(t);
    const bool changed = was != FIELD_NO_VALUE || text != row.sortText;
    row.sortText = std::move(text);
    return changed;
  }
  row.sortValue = SortValueOf(field, *key, t, v);
  if (entry) entry->value = row.sortValue;
  return was != row.sortValue;
}

void ReKeyRows(int field, std::span<const int> listRows, std::span<const CStockKey* const> keyOf,
               const QuoteSortExtras& extras, std::vector<CQuoteRowRef>& rows,
               const std::vector<int>& placeOf, std::vector<char>& changed, CSortKeyCache* cache) {
  if (changed.size() < rows.size()) changed.resize(rows.size(), 0);
  auto placeOfRow = [&](int listRow) -> const CQuoteRowRef* {
    if (listRow < 0 || static_cast<size_t>(listRow) >= placeOf.size()) return nullptr;
    const int place = placeOf[static_cast<size_t>(listRow)];
    if (place < 0 || static_cast<size_t>(place) >= rows.size()) return nullptr;
    return &rows[static_cast<size_t>(place)];
  };
  auto keyOfRow = [&](int listRow) -> const CStockKey* {
    return listRow >= 0 && static_cast<size_t>(listRow) < keyOf.size()
               ? keyOf[static_cast<size_t>(listRow)]
               : nullptr;
  };
  // The batch's rows lie anywhere in the list, and in a long one each is a wait on memory: the
  // rows some steps ahead are fetched meanwhile, so the waits overlap.
  constexpr size_t kAhead = 12;
  // The key's source is the field's, whatever the row: looked up once.
  const int source = NumberSource(field, extras);
  for (size_t k = 0; k < listRows.size(); ++k) {
#if defined(__GNUC__)
    if (k + kAhead < listRows.size()) {
      const int ahead = listRows[k + kAhead];
      if (const CQuoteRowRef* r = placeOfRow(ahead)) __builtin_prefetch(r, 1);
      if (const CStockKey* key = keyOfRow(ahead)) __builtin_prefetch(key);
    }
#endif
    const CQuoteRowRef* at = placeOfRow(listRows[k]);
    if (!at) continue;
    const auto place = static_cast<size_t>(at - rows.data());
    CQuoteRowRef& row = rows[place];
    const CStockKey* key = keyOfRow(listRows[k]);
    double number = FIELD_NO_VALUE;
    bool differs = false;
    // ComputeSortKey's first road, without looking the source up again.
    if (key && source >= 0 && key->GetFieldNumber(source, number)) {
      differs = row.sortValue != number;
      row.sortValue = number;
    } else {
      differs = ComputeSortKey(field, key, extras, row, cache);
    }
    if (differs) changed[place] = 1;
  }
}

void SortSegments(std::vector<CQuoteRowRef>& rows, int state, bool isText,
                  const std::vector<int>& subTitleRows) {
  if (state != 1 && state != 2) return;
  const CRowCompare compare{state == 1, isText ? 2 : 3};
  // The rows are ordered through their positions and moved once: a row is a large record.
  std::vector<int> order;
  std::vector<CQuoteRowRef> moved;
  auto sortRun = [&](int first, int last) {  // [first, last)
    if (last - first < 2) return;
    order.resize(static_cast<size_t>(last - first));
    for (int i = first; i < last; ++i) order[static_cast<size_t>(i - first)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return compare(rows[static_cast<size_t>(a)], rows[static_cast<size_t>(b)]);
    });
    moved.clear();
    moved.reserve(order.size());
    for (int i : order) moved.push_back(std::move(rows[static_cast<size_t>(i)]));
    std::move(moved.begin(), moved.end(), rows.begin() + first);
  };
  const int n = static_cast<int>(rows.size());
  int start = 0;
  for (int at : subTitleRows) {
    if (at < start || at >= n) continue;
    sortRun(start, at);
    start = at + 1;
  }
  sortRun(start, n);
}

void ReSortChanged(std::vector<CQuoteRowRef>& rows, int state, bool isText,
                   const std::vector<int>& subTitleRows, const std::vector<char>& changed,
                   bool byRowId, std::vector<int>* placeOf) {
  if (state != 1 && state != 2) return;
  const size_t n = rows.size();
  const CRowCompare byKey{state == 1, isText ? 2 : 3};
  auto tie = [byRowId](const CQuoteRowRef& r) { return byRowId ? r.rowId : r.listRow; };
  // Flags past the end of changed are not set.
  const char* flags = changed.data();
  std::vector<char> padded;
  if (changed.size() < n) {
    padded.assign(n, 0);
    std::copy(changed.begin(), changed.end(), padded.begin());
    flags = padded.data();
  }
  auto isChanged = [flags](size_t i) { return flags[i] != 0; };
  // A numeric key is ordered as a flat (key, tie) record, the key negated for state 1 and made
  // an unsigned number of the same order: the records are compared without the rows.
  const double sign = state == 1 ? -1 : 1;
  auto flat = [&](size_t i) QO_SORT_INLINE {
    const CQuoteRowRef& r = rows[i];
    return Flat{isText ? 0 : OrderBits(sign * r.sortValue), tie(r), static_cast<int>(i)};
  };
  // A short list's rows are moved once each, into a second list; a long one's move in place.
  // In place, half the memory is touched, but the changed rows move twice: measured, it is the
  // quicker at 20,000 rows and the slower at 5,000, where both lists fit the core's cache.
  const bool inPlace = n >= kInPlaceRows;
  // Kept from call to call: a sort after every frame would otherwise map and fault in fresh
  // buffers of the list's size each time.
  struct Scratch {
    std::vector<Flat> moved;
    std::vector<Flat> spare;     // the changed rows' sort's second list
    std::vector<size_t> starts;  // and the runs it found
    std::vector<uint32_t> movedTo;  // by sorted changed row: its new place
    std::vector<uint32_t> keptTo;   // by place: a kept row's new place; a changed row's own
    std::vector<CQuoteRowRef> aside;
    std::vector<CQuoteRowRef> out;  // the second list, its rows moved-from ones of the last call
  };
  thread_local Scratch scratch;
  std::vector<Flat>& moved = scratch.moved;
  std::vector<uint32_t>& movedTo = scratch.movedTo;
  std::vector<uint32_t>& keptTo = scratch.keptTo;
  std::vector<CQuoteRowRef>& aside = scratch.aside;
  std::vector<CQuoteRowRef>& out = scratch.out;
  if (inPlace) {
    if (keptTo.size() < n) keptTo.resize(n);
    std::vector<CQuoteRowRef>().swap(out);
  } else if (out.size() != n) {
    out.resize(n);
  }
  // Places by list row; a list has about as many rows as the order (more only with sub-titles
  // or rows of other lists), so it is sized once and rarely grows.
  std::vector<int> noPlaces;
  std::vector<int>& places = placeOf ? *placeOf : noPlaces;
  size_t placed = 0;  // one past the largest list row placed
  if (placeOf) places.assign(n, -1);
  auto place = [&](const CQuoteRowRef& r, size_t k) QO_SORT_INLINE {
    const auto listRow = static_cast<size_t>(r.listRow);
    if (placeOf && r.listRow >= 0 && listRow < CQuoteRowRef::kSubTitleBase) {
      if (listRow >= places.size()) places.resize(listRow + 1, -1);
      places[listRow] = static_cast<int>(k);
      placed = std::max(placed, listRow + 1);
    }
  };
  // The same, for the loops that move rows: those keep what they read in locals, as a row's move
  // stores its texts' bytes, which may alias any value reached through memory (a captured one
  // would be loaded again for every row). Taken from and handed back to the places above.
  struct Placer {
    std::vector<int>* places;  // null: no places wanted
    int* data;
    size_t size;
    size_t top;
    QO_SORT_INLINE void Put(const CQuoteRowRef& r, size_t k) {
      const auto listRow = static_cast<size_t>(r.listRow);
      if (!places || r.listRow < 0 || listRow >= CQuoteRowRef::kSubTitleBase) return;
      if (listRow >= size) {
        places->resize(listRow + 1, -1);
        data = places->data();
        size = places->size();
      }
      data[listRow] = static_cast<int>(k);
      top = std::max(top, listRow + 1);
    }
  };
  auto takePlacer = [&] {
    return Placer{placeOf ? &places : nullptr, places.data(), places.size(), placed};
  };
  // A changed row's record names its place in the rows, or in place its place in aside, where
  // it waits for its new place.
  auto row = [&](const Flat& f) -> const CQuoteRowRef& {
    return (inPlace ? aside : rows)[static_cast<size_t>(f.at)];
  };
  // The key, then list order: the order the stable sort of rows in list order gives.
  auto textBefore = [&](const Flat& a, const Flat& b) {
    if (byKey(row(a), row(b))) return true;
    if (byKey(row(b), row(a))) return false;
    return a.tie < b.tie;
  };
  auto keptBefore = [&](const Flat& a, size_t kept) {  // changed row a before the kept row
    const CQuoteRowRef& r = rows[kept];
    if (byKey(row(a), r)) return true;
    if (byKey(r, row(a))) return false;
    return a.tie < tie(r);
  };
  // In place, the rows move each at most once, and only those whose place changes: the changed
  // rows go aside; the kept rows that move towards the front move front to back, as their new
  // places are found, and those that move towards the end back to front after (a kept row's new
  // place is free by then: the rows keep their order, so whatever held it moved the same way
  // earlier, or went aside); then the changed rows fill the places left. Half the memory of
  // moving every row into a second list, and the rows stay where the keys were written.
  auto runInPlace = [&](size_t first, size_t last) {  // [first, last)
    const char* const fl = flags;
    CQuoteRowRef* const rw = rows.data();
    const double sg = sign;
    const bool rid = byRowId;
    const bool text = isText;
    auto flatAt = [&](size_t i) QO_SORT_INLINE {
      const CQuoteRowRef& r = rw[i];
      return Flat{text ? 0 : OrderBits(sg * r.sortValue), rid ? r.rowId : r.listRow,
                  static_cast<int>(i)};
    };
    moved.clear();
    size_t waiting = 0;
    for (size_t i = first; i < last; ++i)
      if (fl[i]) {
        Flat f = flatAt(i);
        f.at = static_cast<int>(waiting);
        moved.push_back(f);
        if (waiting == aside.size()) aside.emplace_back();
        aside[waiting++] = std::move(rw[i]);
      }
    if (moved.empty()) {
      for (size_t i = first; i < last; ++i) place(rw[i], i);
      return;
    }
    if (text)
      std::sort(moved.begin(), moved.end(), textBefore);
    else
      SortFlat(moved, scratch.spare, scratch.starts);
    // The new places: the kept rows are in order already, each goes after the changed rows
    // that go before it.
    movedTo.resize(moved.size());
    const Flat* const mv = moved.data();
    const size_t m = moved.size();
    uint32_t* const to = movedTo.data();
    uint32_t* const kt = keptTo.data();
    CQuoteRowRef* const as = aside.data();
    Placer p = takePlacer();
    size_t next = 0;
    size_t k = first;
    auto takeMoved = [&]() QO_SORT_INLINE {
      p.Put(as[static_cast<size_t>(mv[next].at)], k);
      to[next++] = static_cast<uint32_t>(k++);
    };
    for (size_t i = first; i < last; ++i) {
      if (fl[i]) {
        kt[i] = static_cast<uint32_t>(i);
        continue;
      }
      if (next < m) {
        if (text) {
          while (next < m && keptBefore(mv[next], i)) takeMoved();
        } else {
          const Flat kept = flatAt(i);
          while (next < m && mv[next] < kept) takeMoved();
        }
      }
      p.Put(rw[i], k);
      kt[i] = static_cast<uint32_t>(k);
      if (k < i) rw[k] = std::move(rw[i]);
      ++k;
    }
    while (next < m) takeMoved();
    placed = p.top;
    for (size_t i = last; i-- > first;)
      if (kt[i] > i) rw[kt[i]] = std::move(rw[i]);
    for (size_t j = 0; j < m; ++j) rw[to[j]] = std::move(as[static_cast<size_t>(mv[j].at)]);
  };
  // Out of place: the kept rows are in order already, each takes the changed rows that go
  // before it, into the second list.
  size_t outAt = 0;
  auto take = [&](size_t i) QO_SORT_INLINE {
    place(rows[i], outAt);
    out[outAt++] = std::move(rows[i]);
  };
  auto runMoving = [&](size_t first, size_t last) {  // [first, last)
    moved.clear();
    for (size_t i = first; i < last; ++i)
      if (isChanged(i)) moved.push_back(flat(i));
    if (isText)
      std::sort(moved.begin(), moved.end(), textBefore);
    else
      SortFlat(moved, scratch.spare, scratch.starts);
    if (!isText) {  // what the loop reads in locals (see Placer)
      const char* const fl = flags;
      CQuoteRowRef* const src = rows.data();
      CQuoteRowRef* const dst = out.data();
      const double sg = sign;
      const bool rid = byRowId;
      const Flat* const mv = moved.data();
      const size_t m = moved.size();
      Placer p = takePlacer();
      size_t at = outAt;
      auto put = [&](size_t from) QO_SORT_INLINE {
        p.Put(src[from], at);
        dst[at++] = std::move(src[from]);
      };
      size_t next = 0;
      for (size_t i = first; i < last; ++i) {
        if (fl[i]) continue;
        if (next < m) {
          const CQuoteRowRef& r = src[i];
          const Flat kept{OrderBits(sg * r.sortValue), rid ? r.rowId : r.listRow, 0};
          while (next < m && mv[next] < kept) put(static_cast<size_t>(mv[next++].at));
        }
        put(i);
      }
      while (next < m) put(static_cast<size_t>(mv[next++].at));
      outAt = at;
      placed = p.top;
      return;
    }
    size_t next = 0;
    for (size_t i = first; i < last; ++i) {
      if (isChanged(i)) continue;
      if (next < moved.size()) {
        const Flat kept = flat(i);
        if (isText)
          while (next < moved.size() && textBefore(moved[next], kept))
            take(static_cast<size_t>(moved[next++].at));
        else
          while (next < moved.size() && moved[next] < kept)
            take(static_cast<size_t>(moved[next++].at));
      }
      take(i);
    }
    while (next < moved.size()) take(static_cast<size_t>(moved[next++].at));
  };
  auto run = [&](size_t first, size_t last) {
    if (inPlace)
      runInPlace(first, last);
    else
      runMoving(first, last);
  };
  size_t start = 0;
  for (int at : subTitleRows) {
    if (at < 0 || static_cast<size_t>(at) < start || static_cast<size_t>(at) >= n) continue;
    run(start, static_cast<size_t>(at));
    if (inPlace)
      place(rows[static_cast<size_t>(at)], static_cast<size_t>(at));
    else
      take(static_cast<size_t>(at));
    start = static_cast<size_t>(at) + 1;
  }
  run(start, n);
  if (placeOf) places.resize(placed);
  if (!inPlace) rows.swap(out);
}

}  // namespace quotesort
