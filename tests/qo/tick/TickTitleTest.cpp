// The tick pane title's quote values and market-state mark: texts and colour slots by the key's
// fields.
#include "qo/tick/TickTitle.h"

#include <gtest/gtest.h>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "TickTestPane.h"

namespace {

// A listed stock quoted with its reference and limits (a symbol no other case uses: keys of one
// id share their quote).
class CQuotedKey : public CStockKey {
 public:
  CQuotedKey() : CStockKey("9901.TW", 1, 0) {
    SetField(FIELD_REF_PRICE, 5000);
    SetField(FIELD_UPPER_LIMIT, 5500);
    SetField(FIELD_LOWER_LIMIT, 4500);
    SetField(FIELD_STATUS, '0');
  }
};

// The program's resources, colours and fonts, as the other tick windows' cases have them (the
// value formats read the program-wide system parameters, made at first use).
class TickTitleTest : public tick_test::TickWindowTest {};

TEST_F(TickTitleTest, PriceColoursByLimitsAndReference) {
  struct Case {
    const char* what;
    int price;
    int text, back;
  };
  const Case cases[] = {
      {"at the upper limit", 5500, 347, 31}, {"at the lower limit", 4500, 348, 33},
      {"above the reference", 5100, 28, -1}, {"below the reference", 4900, 29, -1},
      {"at the reference", 5000, 27, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQuotedKey key;
    key.SetField(FIELD_LAST_PRICE, c.price);
    const tick_title::TitleValue v = tick_title::GetTitleValue(&key, FIELD_LAST_PRICE);
    EXPECT_EQ(v.nTextSlot, c.text);
    EXPECT_EQ(v.nBackSlot, c.back);
    EXPECT_NE(v.text, "--");
  }
  CQuotedKey key;
  key.SetField(FIELD_LAST_PRICE, 0);
  EXPECT_EQ(tick_title::GetTitleValue(&key, FIELD_LAST_PRICE).text, "--");
  EXPECT_EQ(tick_title::GetTitleValue(nullptr, FIELD_LAST_PRICE).text, "--");
}

TEST_F(TickTitleTest, ChangeCarriesItsSignColourAndTriangle) {
  CQuotedKey key;
  key.SetField(FIELD_CHANGE, 150);
  tick_title::TitleValue v = tick_title::GetTitleValue(&key, FIELD_CHANGE);
  EXPECT_EQ(v.text.substr(0, 1), "+");
  EXPECT_EQ(v.nTextSlot, 28);
  EXPECT_EQ(v.nTriangle, 1);
  key.SetField(FIELD_CHANGE, -150);
  v = tick_title::GetTitleValue(&key, FIELD_CHANGE);
  EXPECT_EQ(v.nTextSlot, 29);
  EXPECT_EQ(v.nTriangle, -1);
  key.SetField(FIELD_CHANGE, 0);
  v = tick_title::GetTitleValue(&key, FIELD_CHANGE);
  EXPECT_EQ(v.nTextSlot, 27);
  EXPECT_EQ(v.nTriangle, 0);
  // The time shows only once the day has trades.
  key.SetField(FIELD_TIME, 93000);
  EXPECT_EQ(tick_title::GetTitleValue(&key, FIELD_TIME).text, "--");
  key.SetField(FIELD_STATUS, '4');
  EXPECT_NE(tick_title::GetTitleValue(&key, FIELD_TIME).text, "--");
}

// The total volume with its unit: a stock's in 股, a futures or options contract's whole in 口
// (the engine types them 2 and 3, which the value tables would scale as 0.09張).
TEST_F(TickTitleTest, TotalVolumeCarriesTheUnitOfItsKind) {
  struct Case {
    const char* id;
    int type, sub;
    int volume;
    const char* text;
  } const cases[] = {
      {"TXO21600A7.TF", SYMBOL_TYPE_OPTION, 1, 894, "894口"},
      {"FITX00.TF", SYMBOL_TYPE_FUTURE, 0, 90000, "90000口"},
  };
  for (const Case& c : cases) {
    CStockKey key(c.id, c.type, c.sub);
    key.SetField(FIELD_LOT_SIZE, 1);
    key.SetField(FIELD_TOTAL_VOLUME, c.volume);
    EXPECT_EQ(tick_title::GetTitleValue(&key, FIELD_TOTAL_VOLUME).text, c.text) << c.id;
  }
}

TEST_F(TickTitleTest, StateMarkByTradingStateThenDirection) {
  using M = tick_title::StateMark;
  struct Case {
    const char* what;
    int status;
    int prev;
    M::Kind kind;
    const char* text;
    int slot;
  };
  const Case cases[] = {
      {"suspended", '1', 0, M::kText, "s", 27},   {"warning", '2', 0, M::kText, "!", 466},
      {"altered", '4', 0, M::kText, "*", 469},    {"full", '5', 0, M::kText, "#", 469},
      {"no previous price", '0', 0, M::kNone, "", 27},
      {"up", '0', 5000, M::kUpArrow, "", 28},     {"flat", '0', 5100, M::kFlat, "", 27},
      {"down", '0', 5200, M::kDownArrow, "", 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQuotedKey key;
    key.SetField(FIELD_LAST_PRICE, 5100);
    key.SetField(FIELD_STATUS, c.status);
    key.SetField(FIELD_PREV_PRICE, c.prev);
    const M mark = tick_title::GetStateMark(&key);
    EXPECT_EQ(mark.kind, c.kind);
    EXPECT_EQ(mark.text, c.text);
    EXPECT_EQ(mark.nSlot, c.slot);
  }
}

}  // namespace
