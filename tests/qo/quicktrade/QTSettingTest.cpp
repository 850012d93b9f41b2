// The quick-trade settings and trade-bar state: their texts, what loading makes of stored texts
// (whole, short, damaged) and the round trip through the registry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/base/RegistryManager.h"
#include "qo/quicktrade/QTSetting.h"
#include "qoTrade/TradeColor.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

constexpr char kRegistryKey[] = "QozQTSettingTest";
using Numbers = std::vector<UINT>;

// SetUp deletes the test key before naming it to the application, so each test starts with nothing
// stored, whatever ran before.
class QTSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
    m_app.SetRegistryKey(kRegistryKey);
  }
  static std::string ReadText(const char* name) {
    CRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
    return reg.GetProfileString("Settings", name, "<none>");
  }
  // The fallback -7 is a number no test stores, so a missing value cannot pass for a stored 0 or
  // 1.
  static int ReadInt(const char* name) {
    CRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
    return static_cast<int>(reg.GetProfileInt("Settings", name, -7));
  }
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  static void WriteText(const char* name, const std::string& value) {
    CRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
    ASSERT_TRUE(reg.WriteProfileString("Settings", name, value.c_str()));
  }
  static void WriteInt(const char* name, int value) {
    CRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
    ASSERT_TRUE(reg.WriteProfileInt("Settings", name, value));
  }
  static Numbers Quantities(const CQTSettingBase& s) {
    Numbers q;
    s.GetQuantities(q);
    return q;
  }
  CWinApp m_app{"QTSetting"};
};

TEST_F(QTSettingTest, DefaultsAndTheirTexts) {
  CQTSetting first;
  // Eight quantities come first, then centre lock, click mode, right button, send option,
  // multi-order mode, interval and count.
  EXPECT_EQ(first.BuildText(), "1, 2, 3, 5, 10, 15, 20, 50, 1, 1, 0, 0, 0, 1, 1");
  const CQTSetting3 third;
  // Here the first section has no centre lock and ends with the reserved number instead. The
  // second holds keyboard trading and then the key actions, with a separator after the last one.
  // The third holds the size mode and the colour text.
  EXPECT_EQ(third.BuildText(), "1, 2, 3, 5, 10, 15, 20, 50, 1, 0, 0, 0, 1, 1, 1;"
                               "0, 0, 1, 2, 3, 4, 5, 6, 7, 8, ;1, " +
                                   third.GetColorText());
  // The default table: trade colours of the 14 pairs' first colours, 0 as the second.
  Numbers colors;
  ASSERT_TRUE(ParseQTColorText(third.GetColorText(), colors));
  const int indexes[] = {55, 55, 57, 59, 59, 63, 64, 65, 66, 50, 51, 51, 54, 51};
  for (int pair = 0; pair < 14; ++pair) {
    EXPECT_EQ(colors[2 * pair], static_cast<UINT>(GetColor(indexes[pair]))) << pair;
    EXPECT_EQ(colors[2 * pair + 1], 0u) << pair;
  }
  EXPECT_EQ(third.GetTopMost(), 1);
  EXPECT_EQ(third.GetSizeMode(), 1);
}

TEST_F(QTSettingTest, ColourTextsAreValidOnlyWithTheirCountAndTwentyEightNumbers) {
  Numbers n28(28, 7), out;
  EXPECT_TRUE(ParseQTColorText(QTColorText(n28), out));
  EXPECT_EQ(out, n28);
  // The lists of 27 and 29 carry a count that agrees with them but is not 28. The third text has
  // 28 numbers behind a false count: substr(3) cuts off "28," and "27," takes its place.
  for (const std::string& bad : {QTColorText(Numbers(27, 7)), QTColorText(Numbers(29, 7)),
                                 "27," + QTColorText(n28).substr(3), std::string("")}) {
    EXPECT_FALSE(ParseQTColorText(bad, out)) << bad;
    // The list still held 28 numbers from the good parse, so a failed parse has to clear it.
    EXPECT_TRUE(out.empty());
  }
}

TEST_F(QTSettingTest, QuantitiesKeepNonZeroEntriesAndCopiesLeaveTheText) {
  CQTSetting first;
  first.SetQuantities({1, 0, 3, 0});
  EXPECT_EQ(Quantities(first), (Numbers{1, 3}));
  first.SetMultiOrderMode(1);
  EXPECT_EQ(first.GetMultiOrderMode(), 0) << "never on in generation 1";
  // Save fills the setting text of the source. Only then does the empty text in the copy show that
  // CopyFrom leaves it out.
  first.Save();
  CQTSetting copy;
  copy.CopyFrom(first);
  EXPECT_EQ(Quantities(copy), (Numbers{1, 3}));
  EXPECT_TRUE(copy.GetSettingText().empty());

  CQTSetting3 third, other;
  // The values compared below all differ from the defaults, so one that was not copied would be
  // noticed.
  other.SetKeyboardTrading(1);
  other.SetKeyActions({2, 4});
  other.SetSizeMode(3);
  other.SetColorText("x");
  other.SetTopMost(0);
  other.SetReserved(0);
  other.Save();
  third.CopyFrom(other);
  Numbers actions;
  third.GetKeyActions(actions);
  EXPECT_EQ(actions, (Numbers{2, 4}));
  EXPECT_EQ(third.GetKeyboardTrading(), 1);
  EXPECT_EQ(third.GetSizeMode(), 3);
  EXPECT_EQ(third.GetTopMost(), 0);
  EXPECT_EQ(third.GetReserved(), 0);
  EXPECT_TRUE(third.GetSettingText().empty());
}

TEST_F(QTSettingTest, GenerationOneWritesItsTextAndTheLock) {
  CQTSetting first;
  first.SetQuantities({4});
  first.SetCenterLock(0);
  first.Save();
  // The lock is stored twice in this generation: as the ninth number of the text and as a value of
  // its own, read below.
  EXPECT_EQ(ReadText("TradeBarSetting"), "4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1");
  EXPECT_EQ(first.GetSettingText(), ReadText("TradeBarSetting"));
  EXPECT_EQ(ReadInt("TradeBarLock"), 0);
}

TEST_F(QTSettingTest, WithoutTheNewTextOnlyTheLockIsRead) {
  WriteInt("TradeBarLock", 0);
  WriteInt("TopMost", 0);
  CQTSetting3 loaded;
  loaded.Load();
  EXPECT_EQ(loaded.GetCenterLock(), 0);
  EXPECT_EQ(loaded.GetTopMost(), 1) << "TopMost is read only with a text";
  // The generation-3 text does not contain the lock, so it can equal the default text although the
  // loaded lock is 0.
  EXPECT_EQ(loaded.BuildText(), CQTSetting3().BuildText());

  // With the key gone there is no stored lock either, and loading must fall back to 1.
  RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
  CQTSetting3 fresh;
  fresh.Load();
  EXPECT_EQ(fresh.GetCenterLock(), 1);
}

TEST_F(QTSettingTest, SaveAndLoadRoundTrip) {
  CQTSetting3 saved;
  saved.SetQuantities({5, 10});
  saved.SetCenterLock(0);
  saved.SetClickMode(0);
  saved.SetRightButton(1);
  saved.SetSendOption(2);
  saved.SetMultiOrderMode(1);
  saved.SetMultiOrderInterval(3);
  saved.SetMultiOrderCount(10);
  saved.SetKeyActions({1, 5});
  saved.SetSizeMode(2);
  saved.SetTopMost(0);
  Numbers colors(28);
  // The 28 numbers are all different, from 1 up to 0x1B0001, so a lost or swapped entry shows in
  // the comparison.
  for (UINT i = 0; i < 28; ++i) colors[i] = 0x10000 * i + 1;
  saved.SetColorText(QTColorText(colors));
  saved.Save();
  const std::string text = ReadText("TradeBarSettingNew");
  // After the eight padded quantities come click mode 0, right button 1, send option 2,
  // multi-order mode 1, interval 3, count 10 and reserved 1. The lock goes to TradeBarLock alone.
  EXPECT_EQ(text.substr(0, text.find(';')), "5, 10, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 3, 10, 1");
  EXPECT_EQ(saved.GetSettingText(), text);
  EXPECT_EQ(ReadInt("TradeBarLock"), 0);
  EXPECT_EQ(ReadInt("TopMost"), 0);

  CQTSetting3 loaded;
  loaded.Load();
  // Loading does not drop zeros as SetQuantities does. A quantity therefore keeps its place, and
  // the list has eight entries where the saved object had two.
  EXPECT_EQ(Quantities(loaded), (Numbers{5, 10, 0, 0, 0, 0, 0, 0})) << "zeros kept, unshifted";
  EXPECT_EQ(loaded.GetCenterLock(), 0);
  EXPECT_EQ(loaded.GetClickMode(), 0);
  EXPECT_EQ(loaded.GetRightButton(), 1);
  EXPECT_EQ(loaded.GetSendOption(), 2);
  EXPECT_EQ(loaded.GetMultiOrderMode(), 1);
  EXPECT_EQ(loaded.GetMultiOrderInterval(), 3);
  EXPECT_EQ(loaded.GetMultiOrderCount(), 10);
  Numbers actions, back;
  loaded.GetKeyActions(actions);
  EXPECT_EQ(actions, (Numbers{1, 5}));
  EXPECT_EQ(loaded.GetSizeMode(), 2);
  EXPECT_EQ(loaded.GetTopMost(), 0);
  ASSERT_TRUE(ParseQTColorText(loaded.GetColorText(), back)) << loaded.GetColorText();
  EXPECT_EQ(back, colors);
  // A second round keeps the text as it is.
  loaded.Save();
  // Two quantities and the same two followed by six zeros give the same text, because writing pads
  // the list to eight.
  EXPECT_EQ(ReadText("TradeBarSettingNew"), text);
}

TEST_F(QTSettingTest, KeyboardTradingWritesAndAnswersMultiOrderOff) {
  CQTSetting3 s;
  s.SetMultiOrderMode(1);
  s.SetKeyboardTrading(1);
  // The stored mode is masked, not cleared: switching keyboard trading off below brings the 1
  // back.
  EXPECT_EQ(s.GetMultiOrderMode(), 0);
  // The twelfth number is the multi-order mode, written as 0 although 1 was set; the 1 after the
  // semicolon is keyboard trading.
  const std::string head = "1, 2, 3, 5, 10, 15, 20, 50, 1, 0, 0, 0, 1, 1, 1;1, ";
  EXPECT_EQ(s.BuildText().substr(0, head.size()), head);
  s.SetKeyboardTrading(0);
  EXPECT_EQ(s.GetMultiOrderMode(), 1);
}

// Stored texts as Load takes them apart.
TEST_F(QTSettingTest, StoredTextsShortDamagedAndLong) {
  struct Case {
    const char* name;
    std::string text;
    Numbers quantities;
    // A count of 0, whether stored or missing, is read as 1. An interval of 0 is kept.
    int interval, count, reserved, keyboard;
    // A second section replaces the default actions even when it lists none: "0, " gives an empty
    // list. Empty entries are passed over, so "z, 4, , 5, " gives {4, 5}.
    Numbers actions;
    int size;
    // The count in front is made anew from the entries that follow it. "0, 2, 33" is size 0 and a
    // false count of 2 before one number, which gives "1, 33"; with a size alone the text is "0".
    std::string color;
  };
  // Used where the stored text has no third section: size and colours then keep their defaults.
  const std::string dflt = DefaultQTColorText();
  const Numbers dfltActions{0, 1, 2, 3, 4, 5, 6, 7, 8};
  const Case cases[] = {
      {"count 0 reads 1, interval 0 stays", "1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 0, 0, 0, 0, 1;0, ;1, 1,9",
       {1, 2, 3, 4, 5, 6, 7, 8}, 0, 1, 1, 0, {}, 1, "1,9"},
      {"short section 1 gives zeros", "7, 8", {7, 8, 0, 0, 0, 0, 0, 0}, 0, 1, 0, 0, dfltActions,
       1, dflt},
      {"non-numbers read 0", "x, 2, y, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 1;z, 4, , 5, ;0, 2, 33",
       {0, 2, 0, 0, 0, 0, 0, 0}, 2, 3, 1, 0, {4, 5}, 0, "1, 33"},
      {"numbers past fifteen are left", "1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 2, 2, 0, 99, 98",
       {1, 1, 1, 1, 1, 1, 1, 1}, 2, 2, 0, 0, dfltActions, 1, dflt},
      {"trailing separators add no key action", "1;0, 0, 1, 2, 3, 4, 5, 6, 7, 8, ",
       {1, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 0, 0, dfltActions, 1, dflt},
      {"size alone", "1;1, 3;2", {1, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 0, 1, {3}, 2, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, since sections missing from the text leave the earlier values in
    // place.
    CQTSetting3 s;
    s.ParseText(c.text);
    EXPECT_EQ(Quantities(s), c.quantities);
    EXPECT_EQ(s.GetMultiOrderInterval(), c.interval);
    EXPECT_EQ(s.GetMultiOrderCount(), c.count);
    EXPECT_EQ(s.GetReserved(), c.reserved);
    EXPECT_EQ(s.GetKeyboardTrading(), c.keyboard);
    Numbers actions;
    s.GetKeyActions(actions);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(s.GetSizeMode(), c.size);
    EXPECT_EQ(s.GetColorText(), c.color);
  }
}

TEST_F(QTSettingTest, BarStateDefaultsAndRoundTrip) {
  // Joins all seven values into one text, in the order centre flag, list shown, symbol, kind,
  // volume, offset and condition, so a single comparison covers the whole state.
  auto values = [](const CQTBarState& s) {
    std::string id;
    int kind = 0, vol = 0, offset = 0, cond = 0;
    s.GetLastSymbol(id, kind);
    s.GetBarValues(vol, offset, cond);
    return std::to_string(s.GetCenterFlag()) + "/" + std::to_string(s.GetProductListShown()) +
           "/" + id + "/" + std::to_string(kind) + "/" + std::to_string(vol) + "/" +
           std::to_string(offset) + "/" + std::to_string(cond);
  };
  EXPECT_EQ(values(CQTBarState()), "0/0//99/0/5/32");
  CQTBarState absent;
  absent.Load();
  // Loading with nothing stored is not the same as a new object: both flags turn from 0 to 1, the
  // rest stays.
  EXPECT_EQ(values(absent), "1/1//99/0/5/32");

  CQTBarState saved;
  // Both flags are saved as 0 because Load falls back to 1; a flag that was not written would come
  // back changed.
  saved.SetCenterFlag(0);
  saved.SetProductListShown(0);
  saved.SetLastSymbol("TXFA7.TF", 1);
  saved.SetBarValues(3, 2, 16);
  saved.Save();
  // The value name is matched in this spelling; -7 would mean that nothing was stored under it.
  EXPECT_EQ(ReadInt("QuickFIve"), 0);
  EXPECT_EQ(ReadText("LastStockID"), "TXFA7.TF");
  CQTBarState loaded;
  loaded.Load();
  EXPECT_EQ(values(loaded), "0/0/TXFA7.TF/1/3/2/16");
  CQTBarState copy;
  copy.CopyFrom(loaded);
  EXPECT_EQ(values(copy), values(loaded));
}

}  // namespace
