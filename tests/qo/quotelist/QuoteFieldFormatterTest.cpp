// Quote list cells: which reader and finish each field takes, and when an update counts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "feed/Fields.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "win/Module.h"

namespace {

// Texts the symbol library would give, by key and field; everything else is the library's.
class FakeReader : public CQuoteKeyReader {
 public:
  // The figure and its text are planted separately, so a case can make them disagree and show
  // which one the formatter uses: {0, "0.1234"} for field 137 must still give 1234, which only the
  // text can supply.
  struct Text {
    int32_t value;
    std::string text;
  };
  // A planted text wins for its key and field, whatever the variant. Everything else falls through
  // to the library's reader on the real key, so one case can mix planted texts with values set by
  // SetField.
  int32_t GetFieldString(const CStockKey* key, int field, std::string& text, int variant) override {
    auto it = fields.find({key, field});
    if (it == fields.end()) return CQuoteKeyReader::GetFieldString(key, field, text, variant);
    text = it->second.text;
    return it->second.value;
  }
  double GetWarrantFieldString(const CStockKey* key, int field, const CStockKey* under,
                               double price, std::string& text) override {
    calls.push_back("warrant " + std::to_string(field));
    return Figure(warrant, key, field, text);
  }
  double GetOptFieldString(const CStockKey* key, int field, const CStockKey* under, double price,
                           std::string& text) override {
    calls.push_back("option " + std::to_string(field));
    return Figure(option, key, field, text);
  }
  bool IsExchangeAuthorized(const CStockKey*) override { return authorized; }

  // The tables go by the address of the key, not by its symbol. An entry is found only for the
  // very object it was planted for, and it would also match a later key built at the same address.
  std::map<std::pair<const CStockKey*, int>, Text> fields;
  std::map<std::pair<const CStockKey*, int>, Text> warrant;
  std::map<std::pair<const CStockKey*, int>, Text> option;
  std::vector<std::string> calls;
  // Stays off in these tests, so the exchange counts as not authorised: field 129 must show "--"
  // although its key holds 55.
  bool authorized = false;

 private:
  // Shared by the warrant and the option reader. A missing entry gives "--" together with the
  // lowest 32-bit integer as a double, the same number Cell passes as its last argument; the
  // formatter has to turn that pair into FIELD_NO_VALUE.
  static double Figure(const std::map<std::pair<const CStockKey*, int>, Text>& table,
                       const CStockKey* key, int field, std::string& text) {
    auto it = table.find({key, field});
    if (it == table.end()) {
      text = "--";
      return -2147483648.0;
    }
    text = it->second.text;
    return it->second.value;
  }
};

// Installs the fake reader for the whole program while a test runs. The formatting functions are
// free functions that take no reader, so this global is the only way the planted texts reach them.
class QuoteFieldFormatterTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SetQuoteKeyReader(&m_reader);
  }
  void TearDown() override {
    // The installed pointer refers to a member of this fixture and must not outlive it. After
    // this, LibraryReaderTest can call through GetQuoteKeyReader() without installing a reader of
    // its own.
    SetQuoteKeyReader(nullptr);
    UiTest::TearDown();
  }
  // The cell as a row fill makes it.
  static CQuoteFieldValue Cell(CStockKey* key, int field) {
    CQuoteFieldValue cell;
    // Special fields go through a function of their own that also takes an underlying and a price;
    // here there is no underlying. Tests that need one call FormatSpecialCell directly.
    if (IsSpecialField(field))
      FormatSpecialCell(key, nullptr, field, cell, 0, nullptr, nullptr, -2147483648.0);
    else
      FormatCell(key, nullptr, field, cell, 0);
    return cell;
  }
  FakeReader m_reader;
};

// Runs one fresh key per case through Cell and compares number, text and field id. The field id is
// expected even when the cell shows "--", so a cell without a value still knows which field it
// belongs to.
TEST_F(QuoteFieldFormatterTest, CellsBySymbolTypeAndField) {
  struct Case {
    const char* what;
    int type;
    int subType;
    int field;
    // Where a case's input goes: keyFields are set on the key itself, texts answer GetFieldString,
    // and warrant answers GetWarrantFieldString. Leaving texts empty means the library's reader
    // supplies the text.
    std::vector<std::pair<int, int32_t>> keyFields;
    std::vector<std::pair<int, FakeReader::Text>> texts;
    std::vector<std::pair<int, FakeReader::Text>> warrant;
    int32_t value;
    std::string text;
  };
  // Taken from the string table rather than written out, so the expected words follow the loaded
  // resources.
  const std::string call = win::LoadStringText(59286);
  const std::string put = win::LoadStringText(59287);
  // Two kinds of "nothing" are told apart: field 3 at 0 blanks the last price to -1 although 100
  // is set, while a value that is merely missing gives FIELD_NO_VALUE. Warrant numbers come from
  // the text times a factor per field: "12.5" x 100 = 1250 for 141, "0.1234" x 10000 = 1234 for
  // 137. Field 80 counts only once field 47 is set, and not for type 13.
  const Case cases[] = {
      {"no data: field 1 still shown", 1, 0, 1, {{3, 0}}, {}, {}, 0, "2330.TW"},
      {"no data: 393 still formatted", 1, 0, 393, {{3, 0}, {5, 48}}, {}, {}, FIELD_NO_VALUE, "--"},
      {"no data: last price blanked", 1, 0, 48, {{3, 0}, {48, 100}}, {}, {}, -1, "--"},
      {"empty name shows the id", 1, 0, 2, {}, {{2, {0, ""}}}, {}, 0, "2330.TW"},
      {"name", 1, 0, 2, {}, {{2, {0, "TSMC"}}}, {}, 0, "TSMC"},
      {"861 above 0 gets a plus", 1, 0, 861, {}, {{861, {5, "5"}}}, {}, 5, "+5"},
      {"861 of 0 stays", 1, 0, 861, {}, {{861, {0, "0"}}}, {}, 0, "0"},
      {"207 call", 9, 0, 207, {}, {{207, {0, "C"}}}, {}, FIELD_NO_VALUE, call},
      {"207 put", 9, 0, 207, {}, {{207, {0, "P"}}}, {}, FIELD_NO_VALUE, put},
      {"207 other", 9, 0, 207, {}, {{207, {0, "X"}}}, {}, FIELD_NO_VALUE, "--"},
      {"warrant 141 through the warrant reader",
       1,
       2,
       141,
       {},
       {},
       {{141, {12, "12.5"}}},
       1250,
       "12.5"},
      {"warrant 137 scaled by 10000", 1, 2, 137, {}, {}, {{137, {0, "0.1234"}}}, 1234, "0.1234"},
      {"type 5 has no 137", 5, 0, 137, {}, {}, {{137, {1, "1.0"}}}, FIELD_NO_VALUE, "--"},
      {"reader without figure", 1, 2, 138, {}, {}, {}, FIELD_NO_VALUE, "--"},
      {"80 before the first trade", 1, 0, 80, {{80, 7}}, {}, {}, FIELD_NO_VALUE, "--"},
      {"80 of type 13", 13, 0, 80, {{47, 36000}, {80, 7}}, {}, {}, FIELD_NO_VALUE, "--"},
      {"80 after a trade", 1, 0, 80, {{47, 36000}, {80, 7}}, {}, {}, 7, "7"},
      {"129 unauthorised", 1, 0, 129, {{129, 55}}, {}, {}, FIELD_NO_VALUE, "--"},
      {"159 without a value", 1, 0, 159, {}, {}, {}, FIELD_NO_VALUE, "--"},
      {"302 of type 14", 14, 0, 302, {{302, 4}}, {}, {}, FIELD_NO_VALUE, "--"},
      {"393 in state 51", 1, 0, 393, {{5, 51}}, {}, {}, FIELD_NO_VALUE, win::LoadStringText(40055)},
  };
  for (const Case& c : cases) {
    // Keys of successive passes may sit at the same address, so entries left from the case before
    // could answer for this one.
    m_reader.fields.clear();
    m_reader.warrant.clear();
    // The key has to exist before the tables are filled, because its address is part of their
    // lookup, and it must stay in place until Cell has returned.
    CStockKey key("2330.TW", c.type, c.subType);
    for (const auto& [f, v] : c.keyFields) key.SetField(f, v);
    for (const auto& [f, t] : c.texts) m_reader.fields[{&key, f}] = t;
    for (const auto& [f, t] : c.warrant) m_reader.warrant[{&key, f}] = t;
    const CQuoteFieldValue cell = Cell(&key, c.field);
    EXPECT_EQ(cell.m_nValue, c.value) << c.what;
    EXPECT_EQ(cell.m_strText, c.text) << c.what;
    EXPECT_EQ(cell.m_nFieldID, c.field) << c.what;
  }
  // The library gives 159 as a double: its text decides the value.
  CStockKey key("2330.TW", 1, 0);
  // No text is planted, so this goes through the library's reader: 3 is shown as "3" and stored as
  // 3 x 10000 = 30000.
  key.SetField(159, 3);
  const CQuoteFieldValue ratio = Cell(&key, 159);
  EXPECT_EQ(ratio.m_strText, "3");
  EXPECT_EQ(ratio.m_nValue, 30000);
}

// The library's own texts with the formatter's finish: price decimals, units of volumes by
// symbol type, signs, the alternate fields and missing values.
TEST_F(QuoteFieldFormatterTest, FinishBySymbolTypeAndField) {
  // Adds exchange and decimals to the inputs, because the finish depends on them as well as on
  // type and field. No texts are planted here; the fake reader passes these reads on.
  struct Case {
    const char* what;
    int type;
    int subType;
    int exch;
    int decimals;
    int field;
    std::vector<std::pair<int, int32_t>> keyFields;
    int32_t value;
    std::string text;
    std::pair<int, int32_t> companion;  // field 0: not checked
  };
  const std::string yi = win::LoadStringText(41463);
  // The number in the cell stays raw while the text is scaled: 12150 with two decimals reads
  // "121.50", an index volume of 12345678 / 10000 reads "1234.57", a fund volume of 123456789 /
  // 100000000 reads "1.2346". For the futures tick volume the day volume in field 13 picks the
  // precision: 25 / 10000 is "0.0025" at 100000 but "0.00" at 200000. The bid total keeps 193 +
  // 194 = 1 + 3 = 4 under 387, and stays unscaled when 194 is missing.
  const Case cases[] = {
      {"stock price, two decimals", 1, 0, 1, 2, 48, {{48, 12150}}, 12150, "121.50", {}},
      {"index price keeps the library text",
       2,
       0,
       1,
       2,
       48,
       {{48, 1234567}},
       1234567,
       "12345.67",
       {}},
      {"change below zero", 1, 0, 1, 2, 78, {{78, -150}}, -150, "-1.50", {}},
      {"change ratio below zero", 1, 0, 1, 2, 79, {{79, -125}}, -125, "-1.25", {}},
      {"missing price", 1, 0, 1, 2, 48, {}, FIELD_NO_VALUE, "--", {}},
      {"stock volume in lots", 1, 0, 1, 0, 52, {{52, 5000}}, 5000, "5000", {}},
      {"index volume in its unit", 2, 0, 1, 0, 52, {{52, 12345678}}, 12345678, "1234.57", {}},
      {"futures tick volume, small day volume",
       3,
       0,
       2,
       0,
       51,
       {{51, 25}, {13, 100000}},
       25,
       "0.0025",
       {}},
      {"futures tick volume, large day volume",
       3,
       0,
       2,
       0,
       51,
       {{51, 25}, {13, 200000}},
       25,
       "0.00",
       {}},
      {"fund volume in hundred millions",
       15,
       1,
       1,
       0,
       52,
       {{52, 123456789}},
       123456789,
       "1.2346",
       {}},
      {"index bid volume", 2, 0, 1, 0, 22, {{22, 30000}}, 30000, "3.00", {}},
      {"missing bid volume stays", 2, 0, 1, 0, 22, {}, FIELD_NO_VALUE, "--", {}},
      {"stock order volume keeps its text", 1, 0, 1, 0, 72, {{72, 123}}, 123, "123", {}},
      {"index order volume in its unit", 2, 0, 1, 0, 72, {{72, 123}}, 123, "0.01", {}},
      {"emerging bid volume without lot size", 12, 0, 4, 0, 22, {{22, 5}}, 5, "5", {}},
      {"stock value in hundred millions",
       1,
       0,
       1,
       0,
       158,
       {{48, 123456789}},
       FIELD_NO_VALUE,
       "1.23" + yi,
       {}},
      {"no stock value", 1, 0, 1, 0, 158, {}, FIELD_NO_VALUE, "--", {}},
      {"counterpart price while the session shows it",
       1,
       0,
       1,
       0,
       48,
       {{5, 52}, {467, 36000}, {48, 100}, {468, 105}},
       105,
       "105",
       {}},
      {"no counterpart on another exchange",
       1,
       0,
       2,
       0,
       48,
       {{5, 52}, {467, 36000}, {48, 100}, {468, 105}},
       100,
       "100",
       {}},
      {"bid total with both sides",
       2,
       0,
       1,
       0,
       101,
       {{101, 20000}, {193, 1}, {194, 3}},
       20000,
       "2.00",
       {387, 4}},
      {"bid total without the second side",
       2,
       0,
       1,
       0,
       101,
       {{101, 20000}, {193, 1}},
       20000,
       "20000",
       {387, FIELD_NO_VALUE}},
  };
  for (const Case& c : cases) {
    CStockKey key("9999.TW", c.type, c.subType);
    key.SetExchID(c.exch);
    key.SetDecimalPt(c.decimals);
    for (const auto& [f, v] : c.keyFields) key.SetField(f, v);
    const CQuoteFieldValue cell = Cell(&key, c.field);
    EXPECT_EQ(cell.m_nValue, c.value) << c.what;
    EXPECT_EQ(cell.m_strText, c.text) << c.what;
    // An empty pair in the table becomes {0, 0}, and field 0 stands for no check.
    if (c.companion.first) {
      EXPECT_EQ(cell.GetCompanion(c.companion.first), c.companion.second) << c.what;
    }
  }

  // Emerging volumes are shares: the read lots times the lot size of field 176.
  CStaticKey::AddStaticAttr(CStockAttr("6666.TW", 12, 0));
  // The symbol now has a static attribute entry and a lot size, so value and text both become 5 x
  // 1000 = 5000. The table case of the same type has neither and keeps its 5.
  CStockKey emerging("6666.TW", 12, 0);
  emerging.SetField(22, 5);
  emerging.SetField(176, 1000);
  const CQuoteFieldValue shares = Cell(&emerging, 22);
  // The attribute table is reached through static calls and outlives the test, so the entry is
  // taken out again before the results are compared.
  CStaticKey::RemoveStaticAttr("6666.TW");
  EXPECT_EQ(shares.m_nValue, 5000);
  EXPECT_EQ(shares.m_strText, "5000");
}

// A null key must still leave a complete cell: -1 and "--" with both status words at -1.
// FormatCell is called directly, since a null key has to be harmless for each of these fields on
// that path.
TEST_F(QuoteFieldFormatterTest, NullKeyAndStatusWords) {
  for (int field : {1, 48, 137, 393}) {
    CQuoteFieldValue cell;
    FormatCell(nullptr, nullptr, field, cell, 0);
    EXPECT_EQ(cell.m_nValue, -1) << field;
    EXPECT_EQ(cell.m_strText, "--") << field;
    EXPECT_EQ(cell.m_nStatusA, -1) << field;
    EXPECT_EQ(cell.m_nStatusB, -1) << field;
  }
  CStockKey key("2330.TW", 1, 0);
  key.SetField(5, 54);
  // Status A is copied from field 12 and status C from field 872. Status B comes from field 5 but
  // is translated first: 54 turns into 48, the code of '0'.
  key.SetField(12, '1');
  key.SetField(872, 3);
  key.SetField(48, 100);
  const CQuoteFieldValue cell = Cell(&key, 48);
  EXPECT_EQ(cell.m_nStatusA, '1');
  EXPECT_EQ(cell.m_nStatusB, 48);  // 54 outside the alternate state
  EXPECT_EQ(cell.m_nStatusC, 3);
  // A first fill is not a change; change marks come from UpdateCells.
  EXPECT_EQ(cell.m_nChangeMark, 0);
}

// Companions are values of other fields stored with a cell, looked up by a field number. The bid
// 49 keeps 193 under its own number, and the last price, 10 and 11 under theirs.
TEST_F(QuoteFieldFormatterTest, CompanionsOfPriceAndDirectionFields) {
  CStockKey key("TXF.TF", 3, 0);
  for (auto [f, v] : {std::pair{48, 100}, {49, 99}, {193, 7}, {10, 110}, {11, 90}, {82, 95}})
    key.SetField(f, v);
  const CQuoteFieldValue bid = Cell(&key, 49);
  EXPECT_EQ(bid.GetCompanion(49), 7);
  EXPECT_EQ(bid.GetCompanion(48), 100);
  EXPECT_EQ(bid.GetCompanion(10), 110);
  EXPECT_EQ(bid.GetCompanion(11), 90);
  // The last price keeps no companion of itself.
  EXPECT_EQ(Cell(&key, 48).GetCompanion(48), FIELD_NO_VALUE);
  // Direction of the last trade: 82 below 48 is up (1).
  EXPECT_EQ(Cell(&key, 51).GetCompanion(51), 1);
  // Equal to the last price of 100 gives 2, and a missing 82 gives 3. The result is stored under
  // 51, the number of the tick volume cell itself.
  key.SetField(82, 100);
  EXPECT_EQ(Cell(&key, 51).GetCompanion(51), 2);
  key.SetField(82, FIELD_NO_VALUE);
  EXPECT_EQ(Cell(&key, 51).GetCompanion(51), 3);
  CStockKey stock("2330.TW", 1, 0);
  stock.SetField(53, '2');
  EXPECT_EQ(Cell(&stock, 51).GetCompanion(53), '2');
}

// A filled row is compared with its key again after one change at a time, so each step shows what
// alone is enough to count as an update. The steps build on each other and must keep their order.
TEST_F(QuoteFieldFormatterTest, UpdatesCountStatusCompanionsAndEmptyTexts) {
  CStockKey key("2330.TW", 1, 0);
  key.SetField(5, '0');
  key.SetField(48, 100);
  key.SetField(47, 36000);
  key.SetField(49, 99);
  key.SetField(193, 5);
  CQuoteFieldRow row;
  const int fields[] = {48, 47, 49};
  row.FillByList(&key, fields, 3, QuoteOwnerContext{});
  ASSERT_EQ(row.GetCellCount(), 3);
  // Baseline: with nothing changed since the fill there is no update. The last argument is a field
  // filter, and 0 lets the whole row through.
  EXPECT_EQ(row.UpdateCells(&key, nullptr, nullptr, 0, nullptr, false, 0), 0);

  // Only the state changed: both status-B cells change, the time without highlight.
  key.SetField(5, '1');
  // The result is 1 although two cells are marked, so it must not be read as the number of changed
  // cells.
  EXPECT_EQ(row.UpdateCells(&key, nullptr, nullptr, 0, nullptr, false, 0), 1);
  EXPECT_EQ(row.GetCellAt(0)->m_nChangeMark, 1);
  EXPECT_EQ(row.GetCellAt(0)->m_nHighlight, 1);
  EXPECT_EQ(row.GetCellAt(1)->m_nChangeMark, 1);
  EXPECT_EQ(row.GetCellAt(1)->m_nHighlight, 0);
  EXPECT_EQ(row.GetCellAt(2)->m_nChangeMark, 0);

  // Only the bid's companion 193 changed.
  key.SetField(193, 6);
  EXPECT_EQ(row.UpdateCells(&key, nullptr, nullptr, 0, nullptr, false, 49), 1);
  EXPECT_EQ(row.GetCellAt(2)->m_nChangeMark, 1);

  // The force flag marks the last price; a filter keeps the other cells out.
  row.GetCellAt(0)->m_nChangeMark = 0;
  // With the filter on 47 the forced last price is passed over and the unchanged time reports
  // nothing. With the filter on 48 the same flag reports a change although the price is still 100.
  EXPECT_EQ(row.UpdateCells(&key, nullptr, nullptr, 0, nullptr, true, 47), 0);
  EXPECT_EQ(row.UpdateCells(&key, nullptr, nullptr, 0, nullptr, true, 48), 1);
  EXPECT_EQ(row.GetCellAt(0)->m_nChangeMark, 1);

  // A price gone: "--" without highlight.
  key.SetField(48, FIELD_NO_VALUE);
  EXPECT_EQ(row.UpdateCells(&key, nullptr, nullptr, 0, nullptr, false, 0), 1);
  EXPECT_EQ(row.GetCellAt(0)->m_strText, "--");
  EXPECT_EQ(row.GetCellAt(0)->m_nHighlight, 0);
}

TEST_F(QuoteFieldFormatterTest, WidthTrackerKeepsTheLongestText) {
  CStockKey key("2330.TW", 1, 0);
  key.SetField(52, 1);
  CQuoteFieldRow row;
  const int fields[] = {52};
  row.FillByList(&key, fields, 1, QuoteOwnerContext{});
  CColumnTextTracker tracker;
  tracker.SetAt(52, "1234");
  // Cleared so that the count checked below comes from the update and not from planting the first
  // text.
  tracker.m_nChanged = 0;
  key.SetField(52, 123456);
  ASSERT_EQ(row.UpdateCells(&key, nullptr, nullptr, 0, &tracker, false, 0), 1);
  EXPECT_EQ(tracker.m_nChanged, 1);
  std::string text;
  ASSERT_TRUE(tracker.Lookup(52, text));
  EXPECT_EQ(text, "123456");

  tracker.m_nChanged = 0;
  // The cell itself changes to "7", but a shorter text leaves the tracker alone: the stored text
  // only gives way to a longer one until Reset, which forgets it and asks for a refit of
  // everything.
  key.SetField(52, 7);
  ASSERT_EQ(row.UpdateCells(&key, nullptr, nullptr, 0, &tracker, false, 0), 1);
  EXPECT_EQ(tracker.m_nChanged, 0);
  ASSERT_TRUE(tracker.Lookup(52, text));
  EXPECT_EQ(text, "123456");

  tracker.Reset();
  EXPECT_FALSE(tracker.Lookup(52, text));
  EXPECT_EQ(tracker.m_nRefitAll, 1);
}

TEST_F(QuoteFieldFormatterTest, ListFillFormatsOptionCellsOnlyForOptionKinds) {
  CStockKey stock("2330.TW", 1, 0);
  CStockKey option("TXO.TF", 9, 0);
  // The text again decides the number: "0.5" x 10000 = 5000, not the planted 1.
  m_reader.option[{&option, 140}] = {1, "0.5"};
  CQuoteFieldRow row;
  const int fields[] = {140, 48};
  row.FillByList(&stock, fields, 2, QuoteOwnerContext{});
  EXPECT_EQ(row.GetCellAt(0)->m_nFieldID, 0);  // left empty
  EXPECT_EQ(row.GetCellAt(1)->m_nFieldID, 48);
  // The same row is filled again for another key. The skipped option cell had kept its place, so
  // 48 is at index 1 in both fills.
  row.FillByList(&option, fields, 2, QuoteOwnerContext{});
  EXPECT_EQ(row.GetCellAt(0)->m_nFieldID, 140);
  EXPECT_EQ(row.GetCellAt(0)->m_nValue, 5000);
  // Market cells go back to "--"; names stay.
  row.ResetCells();
  EXPECT_EQ(row.GetCellAt(1)->m_strText, "--");
  EXPECT_EQ(row.GetCellAt(1)->m_nValue, FIELD_NO_VALUE);
}

// The library's own reader: texts, figures and attributes come from the symbol keys.
class LibraryReaderTest : public UiTest {};

// Runs without the fake reader, so these results come from the attributes and fields set on the
// keys below.
TEST_F(LibraryReaderTest, CellsReadTheKeysThemselves) {
  ASSERT_EQ(GetQuoteKeyReader()->GetRelatedStockKey(nullptr), nullptr);
  CStockKey stock("2330.TW", 1, 0);
  stock.SetField(FIELD_LAST_PRICE, 121000);
  stock.SetLotSize(1000);
  CStockKey warrant("030001.TW", 1, 2);
  warrant.SetName("TSMC call");
  // Names the underlying, yet the calls below also hand over the stock key itself; the warrant
  // figures are worked out against that key.
  warrant.SetSpotID("2330.TW");
  warrant.SetField(FIELD_LAST_PRICE, 1250);
  warrant.SetField(FIELD_STRIKE, 110000);

  // One cell serves the whole test, so each call must overwrite what the one before left in it.
  CQuoteFieldValue cell;
  FormatCell(&warrant, nullptr, 2, cell, 0);
  EXPECT_EQ(cell.m_strText, "TSMC call");
  FormatCell(&stock, nullptr, 2, cell, 0);  // no name: the id
  EXPECT_EQ(cell.m_strText, "2330.TW");
  FormatCell(&warrant, nullptr, 207, cell, 0);
  EXPECT_EQ(cell.m_strText, win::LoadStringText(59286));
  FormatCell(&stock, nullptr, 186, cell, 0);
  EXPECT_EQ(cell.m_nValue, 1000);

  // Warrant figures: its own price (x 100), the moneyness against the underlying (x 100), and
  // the distance to the strike of a call.
  FormatSpecialCell(&warrant, &stock, 141, cell, 0, nullptr, nullptr, 0);
  EXPECT_EQ(cell.m_strText, "12.50");
  EXPECT_EQ(cell.m_nValue, 1250);
  // (121000 - 110000) / 110000 is 10 percent, shown as "10.00" and stored x 100 as 1000. Dividing
  // by the stock price instead would give 9.09.
  FormatSpecialCell(&warrant, &stock, 143, cell, 0, nullptr, nullptr, 0);
  EXPECT_EQ(cell.m_strText, "10.00");
  EXPECT_EQ(cell.m_nValue, 1000);
  FormatSpecialCell(&warrant, &stock, 213, cell, 0, nullptr, nullptr, 0);
  EXPECT_EQ(cell.m_strText, "10.00");
  // Sensitivities need data the market does not have.
  FormatSpecialCell(&warrant, &stock, 137, cell, 0, nullptr, nullptr, 0);
  EXPECT_EQ(cell.m_strText, "--");
  EXPECT_EQ(cell.m_nValue, FIELD_NO_VALUE);
}

}  // namespace
