#include "qo/quotelist/QuoteRowSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"

namespace rowsorttest {

constexpr double kNone = FIELD_NO_VALUE;

std::unique_ptr<CStockKey> Key(int type, int subType = 0,
                               std::vector<std::pair<int, int32_t>> fields = {}) {
  auto key = std::make_unique<CStockKey>("2330.TW", type, subType);
  key->SetDecimalPt(2);
  for (const auto& [f, v] : fields) key->SetField(f, v);
  return key;
}

// The sort key of one field for one key: value or text, against the source and value rules.
TEST(QuoteRowSortTest, SortKeysFollowTheFieldsSourceAndUnit) {
  struct Case {
    const char* name;
    int field;
    int type;
    int subType;
    std::vector<std::pair<int, int32_t>> fields;
    std::function<void(QuoteSortExtras&)> extras;
    double value;
    const char* text;  // for text fields
  };
  auto none = [](QuoteSortExtras&) {};
  const Case cases[] = {
      // A plain numeric field sorts by the number its text shows.
      {"price", 48, 0, 0, {{48, 2550}}, none, 25.5, nullptr},
      {"missing price", 48, 0, 0, {}, none, kNone, nullptr},
      // Volumes are scaled by the quote unit: 10000 for the kinds quoted so, else the lot.
      {"volume lot", 14, 0, 0, {{14, 3}, {FIELD_LOT_SIZE, 1000}}, none, 3000, nullptr},
      {"volume type 2", 14, 2, 0, {{14, 3}, {FIELD_LOT_SIZE, 1000}}, none, 30000, nullptr},
      {"volume without lot", 14, 0, 0, {{14, 3}}, none, kNone, nullptr},
      // Field 80 only for a positive field 47 and kinds that have it.
      {"80 allowed", 80, 0, 0, {{47, 5}, {80, 7}}, none, 7, nullptr},
      {"80 without 47", 80, 0, 0, {{47, 0}, {80, 7}}, none, kNone, nullptr},
      {"80 of type 13", 80, 13, 0, {{47, 5}, {80, 7}}, none, kNone, nullptr},
      {"80 of type 15 sub 2", 80, 15, 2, {{47, 5}, {80, 7}}, none, kNone, nullptr},
      // Fields 103 and 104 read 49 and 82 (prices), for symbol type 17 only.
      {"103 type 17", 103, 17, 0, {{49, 42}}, none, 0.42, nullptr},
      {"103 other type", 103, 1, 0, {{49, 42}}, none, kNone, nullptr},
      {"161 reads 79", 161, 0, 0, {{79, 123}}, none, 1.23, nullptr},
      {"302 of type 14", 302, 14, 0, {{302, 9}}, none, kNone, nullptr},
      // Emerging stocks join the whole and the fraction over the display unit (field 176).
      {"13 of type 12", 13, 12, 0, {{13, 7}, {176, 1000}, {1004, 250}}, none, 7.25, nullptr},
      {"13 of type 12, no fraction", 13, 12, 0, {{13, 7}, {176, 1000}}, none, kNone, nullptr},
      {"22 of type 12", 22, 12, 0, {{22, 1}, {675, 2}, {690, 5}, {176, 1000}}, none, 2005, nullptr},
      // Cells of the field table and K-bar values come from the pane.
      {"66 from the table",
       66,
       0,
       0,
       {},
       [](QuoteSortExtras& x) { x.fieldTableText = "12.5"; },
       12.5,
       nullptr},
      {"253 in the K-bar map",
       253,
       0,
       0,
       {{48, 2550}, {7, 2500}},
       [](QuoteSortExtras& x) { x.inKBarMap = true; },
       0.5,
       nullptr},
      {"253 outside it", 253, 0, 0, {{48, 2550}, {7, 2500}}, none, kNone, nullptr},
      // Text fields sort by text: the id, the currency, the message.
      {"symbol id", 1, 0, 0, {}, none, kNone, "2330.TW"},
      {"message",
       1000,
       0,
       0,
       {},
       [](QuoteSortExtras& x) { x.messageText = "alert"; },
       kNone,
       "alert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto key = Key(c.type, c.subType, c.fields);
    QuoteSortExtras extras;
    c.extras(extras);
    CQuoteRowRef row;
    row.sortText = "stale";
    quotesort::ComputeSortKey(c.field, key.get(), extras, row);
    EXPECT_DOUBLE_EQ(row.sortValue, c.value);
    if (c.text) {
      EXPECT_EQ(row.sortText, c.text);
    }
  }

  auto key = Key(0);
  key->SetCurrency("TWD");
  CQuoteRowRef row;
  quotesort::ComputeSortKey(81, key.get(), QuoteSortExtras{}, row);
  EXPECT_EQ(row.sortText, "TWD");
  // A row without a key has no value and "--".
  quotesort::ComputeSortKey(48, nullptr, QuoteSortExtras{}, row);
  EXPECT_EQ(row.sortValue, kNone);
  EXPECT_EQ(row.sortText, "--");
  EXPECT_TRUE(quotesort::IsTextField(393));
  EXPECT_FALSE(quotesort::IsTextField(48));
}

// Rows named by their list row; a value of kSub marks a sub-title row.
constexpr int kSub = CQuoteRowRef::kSubTitleBase;

std::vector<CQuoteRowRef> Rows(const std::vector<std::pair<int, double>>& rows) {
  std::vector<CQuoteRowRef> out;
  for (const auto& [listRow, value] : rows) {
    CQuoteRowRef r;
    r.listRow = listRow;
    r.rowId = static_cast<int>(out.size());
    r.sortValue = value;
    out.push_back(r);
  }
  return out;
}

std::vector<int> Order(const std::vector<CQuoteRowRef>& rows) {
  std::vector<int> out;
  for (const CQuoteRowRef& r : rows) out.push_back(r.listRow);
  return out;
}

TEST(QuoteRowSortTest, SegmentsSortStablyWithMissingValuesAtTheLowEnd) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> rows;
    int state;
    std::vector<int> subTitles;
    std::vector<int> want;
  };
  const Case cases[] = {
      // Ties keep list order; no value is below every value.
      {"descending", {{0, 3}, {1, kNone}, {2, 5}, {3, 3}, {4, 1}}, 1, {}, {2, 0, 3, 4, 1}},
      {"ascending", {{0, 3}, {1, kNone}, {2, 5}, {3, 3}, {4, 1}}, 2, {}, {1, 4, 0, 3, 2}},
      {"unsorted", {{0, 3}, {1, 5}}, 0, {}, {0, 1}},
      // Each run between sub-titles is sorted by itself; the sub-titles stay in place.
      {"partial",
       {{0, 1}, {1, 2}, {kSub, 0}, {2, 4}, {3, 9}, {2 * kSub, 0}, {4, 7}},
       1,
       {2, 5},
       {1, 0, kSub, 3, 2, 2 * kSub, 4}},
      // Sub-titles gathered at the end (partial sort off) leave one run of every symbol.
      {"sub-titles last", {{0, 1}, {1, 8}, {2, 4}, {kSub, 0}}, 1, {3}, {1, 2, 0, kSub}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rows = Rows(c.rows);
    quotesort::SortSegments(rows, c.state, false, c.subTitles);
    EXPECT_EQ(Order(rows), c.want);
  }

  // Text keys compare without regard to case; equal ones keep their order.
  std::vector<CQuoteRowRef> rows = Rows({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  const char* texts[] = {"b", "A", "c", "a"};
  for (size_t i = 0; i < rows.size(); ++i) rows[i].sortText = texts[i];
  quotesort::SortSegments(rows, 2, true, {});
  EXPECT_EQ(Order(rows), (std::vector<int>{1, 3, 0, 2}));
  quotesort::SortSegments(rows, 1, true, {});
  EXPECT_EQ(Order(rows), (std::vector<int>{2, 0, 1, 3}));
}

// The cache gives a row the key of its last sort only while nothing it depends on changed.
TEST(QuoteRowSortTest, CachedKeysFollowTheRawValueTheFieldAndTheDecimals) {
  CSortKeyCache cache;
  auto key = Key(0, 0, {{48, 2550}, {49, 1200}});
  CQuoteRowRef row;
  row.listRow = 3;
  auto value = [&](int field) {
    quotesort::ComputeSortKey(field, key.get(), QuoteSortExtras{}, row, &cache);
    return row.sortValue;
  };
  EXPECT_DOUBLE_EQ(value(48), 25.5);
  EXPECT_DOUBLE_EQ(value(48), 25.5);
  key->SetField(48, 2600);
  EXPECT_DOUBLE_EQ(value(48), 26.0);
  key->SetDecimalPt(1);
  EXPECT_DOUBLE_EQ(value(48), 260.0);
  EXPECT_DOUBLE_EQ(value(49), 120.0);
  key->SetField(48, FIELD_NO_VALUE);
  EXPECT_EQ(value(48), kNone);
  // Fields with rules of their own are not cached: the unit of field 14 may change alone.
  key->SetField(14, 3);
  key->SetField(FIELD_LOT_SIZE, 1000);
  EXPECT_DOUBLE_EQ(value(14), 3000);
  key->SetField(FIELD_LOT_SIZE, 500);
  EXPECT_DOUBLE_EQ(value(14), 1500);
}

// A row's key reports whether it changed: what tells a re-sort which rows to move.
TEST(QuoteRowSortTest, AComputedKeySaysWhetherItChanged) {
  CSortKeyCache cache;
  auto key = Key(0, 0, {{48, 2550}, {49, 1200}});
  CQuoteRowRef row;
  row.listRow = 0;
  auto changed = [&](int field, const CStockKey* k, CSortKeyCache* c) {
    return quotesort::ComputeSortKey(field, k, QuoteSortExtras{}, row, c);
  };
  EXPECT_TRUE(changed(48, key.get(), &cache));
  EXPECT_FALSE(changed(48, key.get(), &cache));
  EXPECT_FALSE(changed(48, key.get(), nullptr));
  key->SetField(48, 2600);
  EXPECT_TRUE(changed(48, key.get(), &cache));
  // The same number from another field is no change of the row's place.
  key->SetField(49, 2600);
  EXPECT_FALSE(changed(49, key.get(), &cache));
  EXPECT_TRUE(changed(48, nullptr, &cache));
  EXPECT_FALSE(changed(48, nullptr, &cache));
  // Text keys: a new text is a change, the same one is not.
  EXPECT_TRUE(changed(1, key.get(), nullptr));
  EXPECT_FALSE(changed(1, key.get(), nullptr));
}

// Whatever way a numeric key is taken (the number from the key's value, or the field's text read
// back), it is the one the text path gives: every field, for a plain and a two-part symbol,
// listed fields mapped or not, at each decimal count, for values of every width and sign.
TEST(QuoteRowSortTest, EveryNumericKeyIsTheNumberOfItsText) {
  const int32_t values[] = {0, 1, -1, 7, 2550, -987654321, 2147483647, FIELD_NO_VALUE};
  for (int type : {0, 12})
    for (int decimals : {0, 2, 4, 9})
      for (int32_t value : values) {
        auto key = Key(type);
        key->SetDecimalPt(decimals);
        for (int f = 0; f <= 1100; ++f) key->SetField(f, value);
        for (bool mapped : {false, true}) {
          QuoteSortExtras extras;
          extras.mapListedFields = mapped;
          for (int field = 0; field <= 1100; ++field) {
            if (quotesort::IsTextField(field)) continue;
            std::string t;
            double v = kNone;
            quotesort::ReadSortSource(field, *key, extras, t, v);
            const double want = quotesort::SortValueOf(field, *key, t, v);
            CQuoteRowRef row;
            quotesort::ComputeSortKey(field, key.get(), extras, row);
            ASSERT_EQ(row.sortValue, want) << "field " << field << " type " << type << " decimals "
                                           << decimals << " value " << value << " mapped "
                                           << mapped << " text " << t;
          }
        }
      }
}

// Re-sorting only the rows whose keys changed ends where a sort of every row from list order
// does: ties in list order, rows without a value at the low end, sub-title runs apart; after
// several batches in turn, by value and by text, either way round; the last rounds' lists long
// enough for the rows to move in place. Each row keeps its own texts.
TEST(QuoteRowSortTest, AReSortOfTheChangedRowsEndsWhereAWholeSortDoes) {
  std::mt19937 random(51);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* texts[] = {"a", "B", "b", "c", "--"};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    // Short lists, lists with enough changed rows to sort them by their keys' bytes or merge
    // their runs, and long lists moved in place.
    const int n = round < 280   ? 1 + pick(40)
                  : round < 290 ? 200 + pick(600)
                                : static_cast<int>(quotesort::kInPlaceRows) + pick(64);
    const int state = 1 + round % 2;
    const bool isText = round % 5 == 4;
    // Rows in list order, every fourth a sub-title row in some rounds (the partial sort).
    std::vector<CQuoteRowRef> rows;
    std::vector<int> subTitles;
    int listRow = 0;
    for (int i = 0; i < n; ++i) {
      CQuoteRowRef r;
      r.rowId = i;
      if (round % 3 == 0 && i % 4 == 3) {
        r.listRow = (static_cast<int>(subTitles.size()) + 1) * kSub;
        subTitles.push_back(i);
      } else {
        r.listRow = listRow++;
      }
      // A text too long for a string's own buffer: a row moved over one not yet moved, or
      // read after it moved, loses it.
      r.symbolText = "symbol of row " + std::to_string(i) + " held on the heap";
      rows.push_back(r);
    }
    auto setKey = [&](CQuoteRowRef& r) {
      if (r.IsSubTitle()) return;
      if (isText)
        r.sortText = texts[pick(5)];
      else
        r.sortValue = pick(6) == 0 ? kNone : pick(8);
      // Zero of either sign is one key.
      if (r.sortValue == 0 && pick(2) == 0) r.sortValue = -0.0;
    };
    for (CQuoteRowRef& r : rows) setKey(r);
    quotesort::SortSegments(rows, state, isText, subTitles);
    for (int batch = 0; batch < 3; ++batch) {
      // In the second batch of the longer lists the keys move by little, as prices do: the
      // changed rows keep most of their order among themselves (a few runs).
      const bool drift = n >= 200 && batch == 1 && !isText;
      std::vector<char> changed(rows.size(), 0);
      for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].IsSubTitle() && pick(3) == 0) {
          CQuoteRowRef& r = rows[i];
          if (!drift)
            setKey(r);
          else if (r.sortValue != kNone)
            r.sortValue = std::fmod(r.sortValue + 3, 8);
          changed[i] = 1;
        }
      std::vector<CQuoteRowRef> whole = rows;
      std::stable_sort(whole.begin(), whole.end(), CRowCompare{false, 1});
      quotesort::SortSegments(whole, state, isText, subTitles);
      std::vector<int> places = {7, 7, 7};  // what a last batch left
      quotesort::ReSortChanged(rows, state, isText, subTitles, changed, false, &places);
      ASSERT_EQ(Order(rows), Order(whole));
      for (const CQuoteRowRef& r : rows)
        ASSERT_EQ(r.symbolText, "symbol of row " + std::to_string(r.rowId) + " held on the heap");
      // Each list row's place, the next batch's way to its row; none for a list row not held.
      std::vector<int> want(static_cast<size_t>(listRow), -1);
      for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].IsSubTitle()) want[static_cast<size_t>(rows[i].listRow)] = static_cast<int>(i);
      ASSERT_EQ(places, want);
    }
  }
  // A list row no row holds has no place; a sub-title row has none either. Rows past the end of
  // the flags did not change.
  auto gap = Rows({{3, 1}, {kSub, 0}, {1, 2}, {0, 4}});
  std::vector<int> places;
  quotesort::ReSortChanged(gap, 1, false, {1}, {0, 0, 1}, false, &places);
  EXPECT_EQ(Order(gap), (std::vector<int>{3, kSub, 0, 1}));
  EXPECT_EQ(places, (std::vector<int>{2, 3, -1, 0}));
  // State 0 leaves the rows alone.
  auto rows = Rows({{0, 3}, {1, 5}});
  quotesort::ReSortChanged(rows, 0, false, {}, {1, 1});
  EXPECT_EQ(Order(rows), (std::vector<int>{0, 1}));
}

// Named batches of a re-sort, each from the order a whole sort left (rows given as list row and
// key, in that order): a changed row that ties kept rows goes among them by list order, a row
// goes to either end, a row that gets no value goes where no value sorts, every row changes. Each
// batch also runs at the head of a list long enough to move in place (the extra rows have no
// value: last descending, first ascending) and must leave the same order of its own rows.
TEST(QuoteRowSortTest, ReSortBatchesOfTiesEndsAndManyRows) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> rows;  // sorted, as the last sort left them
    int state;
    std::vector<std::pair<int, double>> changes;  // place, new key
    std::vector<int> want;                        // list rows
  };
  const Case cases[] = {
      {"ties a kept row, lower list row first",
       {{1, 9}, {2, 7}, {4, 7}, {0, 3}, {3, 1}},
       1,
       {{3, 7}},
       {1, 0, 2, 4, 3}},
      {"ties kept rows, between them by list row",
       {{1, 9}, {2, 7}, {4, 7}, {3, 3}, {0, 1}},
       1,
       {{3, 7}},
       {1, 2, 3, 4, 0}},
      {"ties a changed row", {{0, 5}, {1, 4}, {2, 3}, {3, 2}}, 1, {{3, 6}, {1, 6}}, {1, 3, 0, 2}},
      {"last to first", {{0, 5}, {1, 4}, {2, 3}, {3, 2}}, 1, {{3, 8}}, {3, 0, 1, 2}},
      {"first to last", {{0, 5}, {1, 4}, {2, 3}, {3, 2}}, 1, {{0, 1}}, {1, 2, 3, 0}},
      {"first to last ascending", {{0, 2}, {1, 3}, {2, 4}, {3, 5}}, 2, {{0, 8}}, {1, 2, 3, 0}},
      {"last to first ascending", {{0, 2}, {1, 3}, {2, 4}, {3, 5}}, 2, {{3, 1}}, {3, 0, 1, 2}},
      {"both ends swap", {{0, 5}, {1, 4}, {2, 3}, {3, 2}}, 1, {{0, 1}, {3, 9}}, {3, 1, 2, 0}},
      {"no value goes last descending", {{0, 5}, {1, 4}, {2, 3}}, 1, {{0, kNone}}, {1, 2, 0}},
      {"no value goes first ascending", {{0, 3}, {1, 4}, {2, 5}}, 2, {{2, kNone}}, {2, 0, 1}},
      {"every row, reversed",
       {{0, 5}, {1, 4}, {2, 3}, {3, 2}},
       1,
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}},
       {3, 2, 1, 0}},
      {"every row to one key",
       {{3, 5}, {1, 4}, {0, 3}, {2, 2}},
       1,
       {{0, 7}, {1, 7}, {2, 7}, {3, 7}},
       {0, 1, 2, 3}},
      {"every row but one",
       {{0, 5}, {1, 4}, {2, 3}, {3, 2}},
       1,
       {{0, 0}, {1, 9}, {3, 3}},
       {1, 2, 3, 0}},
      {"a key that did not move", {{0, 5}, {1, 4}, {2, 3}}, 1, {{1, 4}}, {0, 1, 2}},
  };
  const size_t longList = quotesort::kInPlaceRows + 5;
  for (const Case& c : cases)
    for (const bool inPlace : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (inPlace ? ", in place" : ""));
      std::vector<CQuoteRowRef> rows = Rows(c.rows);
      for (size_t i = rows.size(); inPlace && i < longList; ++i)
        rows.insert(
            c.state == 1 ? rows.end() : rows.begin() + static_cast<ptrdiff_t>(i - c.rows.size()),
            Rows({{static_cast<int>(100 + i), kNone}})[0]);
      const size_t head = c.state == 1 || !inPlace ? 0 : longList - c.rows.size();
      std::vector<char> changed(rows.size(), 0);
      for (const auto& [place, key] : c.changes) {
        rows[head + static_cast<size_t>(place)].sortValue = key;
        changed[head + static_cast<size_t>(place)] = 1;
      }
      for (CQuoteRowRef& r : rows) r.symbolText = "row " + std::to_string(r.listRow);
      std::vector<CQuoteRowRef> whole = rows;
      std::stable_sort(whole.begin(), whole.end(), CRowCompare{false, 0});
      quotesort::SortSegments(whole, c.state, false, {});
      std::vector<int> places;
      quotesort::ReSortChanged(rows, c.state, false, {}, changed, false, &places);
      ASSERT_EQ(Order(rows), Order(whole));
      std::vector<int> own;
      for (const CQuoteRowRef& r : rows) {
        EXPECT_EQ(r.symbolText, "row " + std::to_string(r.listRow));
        if (r.listRow < 100) own.push_back(r.listRow);
      }
      EXPECT_EQ(own, c.want);
      for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(places[static_cast<size_t>(rows[i].listRow)], static_cast<int>(i));
    }
}

// A batch's keys set at the rows' places are the keys ComputeSortKey gives row by row, for a
// field read from the value, one from its text and a text field; a row named twice stays
// flagged; a list row without a place or a key is skipped or gets no key.
TEST(QuoteRowSortTest, ABatchsKeysAreTheRowByRowKeys) {
  std::vector<std::unique_ptr<CStockKey>> keys;
  for (int i = 0; i < 40; ++i) {
    auto key = Key(i % 7 == 0 ? 9 : 1);
    key->SetField(FIELD_LAST_PRICE, 1000 + i * 37 % 50);
    key->SetField(FIELD_LOT_SIZE, 1000);
    key->SetField(FIELD_TOTAL_VOLUME, i % 5 == 0 ? static_cast<int32_t>(FIELD_NO_VALUE) : i);
    keys.push_back(std::move(key));
  }
  std::vector<const CStockKey*> keyOf;
  for (const auto& key : keys) keyOf.push_back(key.get());
  keyOf[5] = nullptr;
  keyOf.resize(38);  // list rows 38 and 39: past the end, no key
  const QuoteSortExtras extras;
  for (const int field : {FIELD_LAST_PRICE, FIELD_TOTAL_VOLUME, FIELD_SYMBOL_ID}) {
    SCOPED_TRACE(field);
    std::vector<CQuoteRowRef> rows;
    std::vector<int> placeOf(40, -1);
    for (int listRow = 39; listRow >= 0; --listRow) {
      if (listRow == 9) continue;  // no place
      CQuoteRowRef r;
      r.listRow = listRow;
      r.sortValue = listRow % 3 ? 1000 : kNone;
      placeOf[static_cast<size_t>(r.listRow)] = static_cast<int>(rows.size());
      rows.push_back(r);
    }
    std::vector<CQuoteRowRef> want = rows;
    std::vector<char> wantChanged(rows.size(), 0);
    const std::vector<int> named = {3, 31, 5, 39, 31, 31, 9, 0, 12, 17, 22, 1, 2, 4, 6, 7, 8, 38};
    for (int listRow : named) {
      const int place = placeOf[static_cast<size_t>(listRow)];
      if (place < 0) continue;
      const CStockKey* key = static_cast<size_t>(listRow) < keyOf.size()
                                 ? keyOf[static_cast<size_t>(listRow)]
                                 : nullptr;
      if (quotesort::ComputeSortKey(field, key, extras, want[static_cast<size_t>(place)]))
        wantChanged[static_cast<size_t>(place)] = 1;
    }
    std::vector<char> changed;
    quotesort::ReKeyRows(field, named, keyOf, extras, rows, placeOf, changed);
    ASSERT_EQ(changed, wantChanged);
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].sortValue, want[i].sortValue) << i;
      EXPECT_EQ(rows[i].sortText, want[i].sortText) << i;
    }
    // The batch's notices named list row 31 three times: its first change keeps the flag.
    EXPECT_EQ(changed[static_cast<size_t>(placeOf[31])], 1);
  }
}

// A numeric text reads as the general reader reads it, the plain decimal texts on their quick
// path too.
TEST(QuoteRowSortTest, TextsReadAsTheirNumbers) {
  auto key = Key(0);
  for (const char* t : {"0", "25.5", "-0.25", "123456789.012345", "1234567890123456.5", "0.1",
                        "9999.99", " +7.25", "12.5%", "1e3", "1.5e-2", "3.", "-", "abc", "1.2.3",
                        "00012.3400", "7/8"}) {
    SCOPED_TRACE(t);
    const std::string text = t;
    const char* p = text.c_str();
    while (*p == ' ') ++p;
    if (*p == '+') ++p;
    double want = 0;
    if (std::from_chars(p, text.c_str() + text.size(), want).ec != std::errc()) want = 0;
    EXPECT_EQ(quotesort::SortValueOf(49, *key, text, 0), want);
  }
}

}  // namespace rowsorttest
