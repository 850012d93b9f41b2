// The comparison pane's settings: the values of a new object, the defaults of settings without
// keys, the date texts, and the keys kept only for a pane.
#include "qo/dockpane/EffectModeData.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "support/AttrElement.h"

namespace {

// Exercises the comparison settings object through its setters, a save and load over an XML
// element, and its parameter text. Each test builds its own objects, so no state passes between
// tests. Dates are compared as time values at local midnight: the helper turns a calendar date
// into one and leaves daylight saving for mktime to work out, so the expected values follow the
// machine's time zone.
std::time_t EmDay(int y, int m, int d) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TEST(EffectModeDataValues, ANewObject) {
  const CEffectModeData data;
  const std::time_t today = CEffectModeData::DayOf(std::time(nullptr));
  EXPECT_EQ(data.GetOthers().size(), 6u);
  EXPECT_EQ(data.GetCycleTime(), 5);
  EXPECT_EQ(data.GetRangeType(), 5);
  EXPECT_EQ(data.GetRangeMode(), 0);
  EXPECT_EQ(data.GetLineWidth(), 1);
  EXPECT_EQ(data.GetShowSymbolID(), 1);
  EXPECT_EQ(data.GetDrawGrid(), 1);
  EXPECT_EQ(data.GetDrawTitle(), 1);
  EXPECT_EQ(data.GetHidePrice(), 0);
  EXPECT_EQ(data.GetHistDate(), today);
  EXPECT_EQ(data.GetStartDate(), today);
  EXPECT_GE(data.GetEndDate(), today);
}

// Both setters store values that differ from the expected ones, so the test proves that a load
// without keys overwrites fields instead of leaving them. The values it falls back to are not
// those of a new object: cycle time becomes 3, not 5, and range type 0, not 5.
TEST(EffectModeDataValues, SettingsWithoutKeysLoadAsOneMonthUpToNow) {
  CEffectModeData data;
  data.SetCycleTime(60);
  data.SetRangeType(7);
  CElement in("<Mode/>");
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  const std::time_t now = std::time(nullptr);
  const std::time_t today = CEffectModeData::DayOf(now);
  EXPECT_EQ(data.GetRangeMode(), 0);
  EXPECT_EQ(data.GetRangeType(), 0);
  EXPECT_EQ(data.GetCycleTime(), 3);
  EXPECT_EQ(data.GetLineWidth(), 1);
  EXPECT_EQ(data.GetShowSymbolID(), 1);
  EXPECT_EQ(data.GetHistDate(), today);
  EXPECT_EQ(data.GetEndDate(), today);
  // Only how early the start may be is bounded: at most 5 seconds before now minus 31536000
  // seconds (365 days of 86400). A later start passes too.
  EXPECT_LE(now - 31536000 - data.GetStartDate(), 5);
  EXPECT_FALSE(data.GetUseUserFont());
}

TEST(EffectModeDataValues, DatesAreDayTextsAndBadOnesAreRefused) {
  CEffectModeData data;
  data.SetPaneSettings(TRUE);
  // Thirteen hours are added so that the time of day has something to lose: the saved text is
  // 20240229, and loading it gives midnight of the leap day.
  data.SetHistDate(EmDay(2024, 2, 29) + 3600 * 13);
  data.SetStartDate(EmDay(2023, 12, 1));
  data.SetEndDate(EmDay(2024, 1, 5));
  data.SetUseUserFont(TRUE);
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(Attr(out, "HistDate"), "20240229");
  EXPECT_EQ(Attr(out, "StartDate"), "20231201");
  EXPECT_EQ(Attr(out, "EndDate"), "20240105");
  EXPECT_EQ(Attr(out, "UseUserFont"), "1");
  CElement in(out.Xml());
  CEffectModeData loaded;
  ASSERT_TRUE(loaded.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(loaded.GetHistDate(), EmDay(2024, 2, 29)) << "read back at 00:00";
  EXPECT_EQ(loaded.GetStartDate(), EmDay(2023, 12, 1));
  EXPECT_TRUE(loaded.GetUseUserFont());
  // Each text fails for its own reason. "2024-1-5" has the right length of 8 but holds dashes,
  // "1706000000" has ten digits, "2024130x" ends in a letter, and "20241301" is eight digits with
  // a month of 13, so checking length and digits alone would not be enough.
  for (const char* bad : {"2024-1-5", "1706000000", "2024130x", "20241301"}) {
    CElement e(std::string("<Mode EndDate=\"") + bad + "\"/>");
    EXPECT_FALSE(loaded.LoadAttrs(e.set.get(), 0)) << bad;
  }
}

// The pane flag is left at its initial value here. The symbol is set and still not written, while
// the range type and the user-symbol switch are saved either way.
TEST(EffectModeDataValues, ThePanesOwnKeysAreKeptOnlyForAPane) {
  CEffectModeData data;
  data.SetSymbol("2330.TW");
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(Attr(out, "SymbolID"), "<absent>");
  EXPECT_EQ(Attr(out, "LineWidth"), "<absent>");
  EXPECT_NE(Attr(out, "RangeType"), "<absent>");
  EXPECT_NE(Attr(out, "UseUserSymbol"), "<absent>");
}

}  // namespace

namespace {

TEST(EffectModeDataValues, AParameterTextSetsTheSymbolAndTheList) {
  struct Case {
    const char* name;
    const char* text;
    int lock;
    // A symbol is protected only when it is locked and this flag is set; the list is replaced in
    // both cases.
    BOOL keepLocked;
    const char* symbol;
    const char* list;
  } cases[] = {
      {"symbol and list", "2317.TW|1,mine;x", 0, TRUE, "2317.TW", "1,mine"},
      {"a locked symbol stays", "2317.TW|1,mine", 1, TRUE, "2330.TW", "1,mine"},
      {"locked but not kept", "2317.TW|1,mine", 1, FALSE, "2317.TW", "1,mine"},
      {"a symbol alone", "0050.TW;1,other", 0, TRUE, "0050.TW", "1,old"},
      {"the same symbol in another case", "2330.tw", 0, TRUE, "2330.TW", "1,old"},
      {"a list text that does not parse", "2317.TW|x,mine", 0, TRUE, "2317.TW", "1,old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEffectModeData data;
    data.SetSymbol("2330.TW");
    data.SetList(CListID(1, "old"));
    data.SetLockSymbol(c.lock);
    // The text reads as a symbol, then an optional list after "|", and ends at ";". So
    // "0050.TW;1,other" changes the symbol alone. The two parts are applied independently:
    // "x,mine" fails as a list, yet 2317.TW is still taken.
    data.ParseParam(c.text, c.keepLocked);
    EXPECT_EQ(data.GetSymbol(), c.symbol);
    EXPECT_EQ(data.GetList().GetText(), c.list);
  }
}

}  // namespace

namespace {

TEST(EffectModeDataValues, AFontResetForgetsTheListAndTheSymbol) {
  CEffectModeData data;
  data.SetSymbol("2330.TW");
  data.SetList(CListID(1, "mine"));
  data.SetFontSize(99);
  // More than the font is cleared, so a caller that still needs the symbol or list must read them
  // first.
  data.ResetFont();
  EXPECT_EQ(data.GetSymbol(), "");
  EXPECT_EQ(data.GetList().GetText(), CListID().GetText());
  EXPECT_NE(data.GetFontSize(), 99);
}

}  // namespace

namespace {

// The pane's symbol operations hold the comparison's own symbol: what is set is stored and read
// back, cleared means empty.
TEST(EffectModeDataValues, TheSymbolOperationsHoldThePanesSymbol) {
  CEffectModeData data;
  std::string symbol = "unchanged";
  // With no symbol the call returns false and leaves the caller's string alone, so the return
  // value has to be checked.
  EXPECT_FALSE(data.GetSymbolID(symbol));
  EXPECT_EQ(symbol, "unchanged");

  // Stored although no symbol table knows it and both flags are false; the multi-chart settings
  // refuse an unknown symbol in the same call.
  EXPECT_TRUE(data.SetSymbolID("2330.TW", FALSE, FALSE));
  EXPECT_EQ(data.GetSymbol(), "2330.TW");
  EXPECT_TRUE(data.GetSymbolID(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  std::string aux;
  EXPECT_TRUE(data.GetAuxID(aux));
  EXPECT_EQ(aux, "2330.TW");

  data.ClearSymbolID();
  EXPECT_EQ(data.GetSymbol(), "");
  EXPECT_FALSE(data.GetSymbolID(symbol));
  // Without a symbol table nothing is known.
  EXPECT_FALSE(data.IsSymbolKnown("2330.TW"));
}

}  // namespace
