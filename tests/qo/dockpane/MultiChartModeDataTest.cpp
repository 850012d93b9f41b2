// The multi-chart pane's settings: the page file's keys, the range repair, the pane parameter
// parts and the symbol rules without a symbol table.

#include "qo/dockpane/MultiChartModeData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/pane/PaneRecord.h"
#include "support/AttrElement.h"
#include "support/UiTest.h"

namespace {

// Checks the multi-chart settings as plain objects: saved to and loaded from XML attributes,
// copied, and changed by parameter texts. Loading stores numbers as they stand, and a separate
// call to apply the defaults repairs those out of range, so the order of the two matters. Most
// tests compare whole saved elements or list texts such as "1,Mine", where the leading number is
// the list type.
class MultiChartModeDataTest : public UiTest {};

// Returns the whole element as text, so one comparison covers the keys, their order and their
// values. The check inside is an EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
std::string Saved(const CMultiChartModeData& data) {
  CElement out("<Mode/>", TRUE);
  EXPECT_TRUE(data.SaveAttrs(out.set.get(), 0));
  return out.Xml();
}

TEST_F(MultiChartModeDataTest, SettingsTableCreatesTheClassForMode12) {
  CRuntimeClass* pClass = GetModeDataClassTable()->GetClass(12);
  ASSERT_NE(pClass, nullptr);
  EXPECT_STREQ(pClass->m_lpszClassName, "CMultiChartModeData");
  // The smart pointer owns the created object; the downcast pointer below only borrows it.
  std::unique_ptr<CObject> object(pClass->CreateObject());
  auto* data = DYNAMIC_DOWNCAST(CMultiChartModeData, object.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetModeId(), 12);
  EXPECT_TRUE(data->UsesList());
  EXPECT_TRUE(data->AcceptsListType(5));
}

TEST_F(MultiChartModeDataTest, PaneSettingsFlagDecidesFontsListAndSymbols) {
  CMultiChartModeData data;
  data.SetFontSize(14);
  CListID list(LIST_TYPE_USER, "Mine");
  data.SetListID(&list);
  data.SetMarkID("2330.TW");
  data.SetSymbolID("2317.TW", TRUE, FALSE);
  // The font size, list, mark and symbol set above are all missing while the pane flag is off. The
  // exact text also fixes the key order, so a new or moved key fails here.
  EXPECT_EQ(Saved(data),
            "<Mode LockSymbol=\"0\" Col=\"3\" Row=\"3\" Mark=\"0\" VolChart=\"0\" CycleMode=\"0\" "
            "CycleTime=\"3\" ScreenStart=\"0\" LineWidth=\"2\" ShowSymbolID=\"0\" "
            "UseUserFont=\"0\" UseUserList=\"0\" UseUserSymbol=\"0\"/>");
  data.SetPaneSettings(TRUE);
  const std::string xml = Saved(data);
  // The match stops before the font face value, so the test does not depend on which face is in
  // use.
  EXPECT_NE(xml.find("<Mode FontSize=\"14\" TextFontFace="), std::string::npos) << xml;
  EXPECT_NE(xml.find("ListID=\"1,Mine\" MarkID=\"2330.TW\" SymbolID=\"2317.TW\" LockSymbol"),
            std::string::npos)
      << xml;
}

TEST_F(MultiChartModeDataTest, LoadKeepsValuesAndDefaultsRepairRanges) {
  CElement in(
      "<Mode ListID=\"2,G,Sub\" SymbolID=\"2330.TW\" MarkID=\"0050.TW\" LockSymbol=\"1\" "
      "Col=\"7\" Row=\"2\" Mark=\"1\" VolChart=\"1\" CycleMode=\"1\" CycleTime=\"1\" "
      "ScreenStart=\"9\" LineWidth=\"4\" ShowSymbolID=\"1\" UseUserList=\"1\"/>");
  CMultiChartModeData data;
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "2,G,Sub");
  std::string symbol;
  EXPECT_TRUE(data.GetSymbolID(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(data.GetLoadedSymbolID(), "2330.TW");
  EXPECT_EQ(data.GetMarkID(), "0050.TW");
  EXPECT_TRUE(data.GetLockSymbol());
  EXPECT_EQ(data.m_nScreenStart, 9);
  EXPECT_EQ(data.GetLineWidth(), 4);
  EXPECT_TRUE(data.GetUseUserList());
  EXPECT_EQ(data.GetCol(), 7) << "no check on load";
  // Column 7 goes back to 3 and cycle time 1 to 3, while row 2 is in range and stays.
  data.ApplyDefaults();
  EXPECT_EQ(data.GetCol(), 3);
  EXPECT_EQ(data.GetRow(), 2);
  EXPECT_EQ(data.GetCycleTime(), 3);

  // A copy takes every field; the copy of itself changes nothing.
  CMultiChartModeData copy;
  copy.CopyFrom(data);
  EXPECT_EQ(Saved(copy), Saved(data));
  copy.CopyFrom(copy);
  EXPECT_EQ(Saved(copy), Saved(data));

  // A list id without its type (an older or hand-edited page) is a user list; it does not fail
  // the load, and with it the page.
  CElement bare("<Mode ListID=\"x\"/>");
  EXPECT_TRUE(copy.LoadAttrs(bare.set.get(), 0));
  // The copy held "2,G,Sub" until this load, so the result shows the old list was replaced.
  EXPECT_EQ(copy.GetListID(FALSE)->GetText(), "1,x");
}

// Only the "MC" prefix is accepted, and a missing or empty part keeps its 3: "MC,4," gives 4
// columns and 3 rows. The numbers are not checked here, so "MC,9,0" stores 9 and 0.
TEST_F(MultiChartModeDataTest, SymbolParameterSetsColumnsAndRows) {
  struct Case {
    const char* text;
    int col;
    int row;
  };
  const Case cases[] = {
      {"MC,4,2", 4, 2}, {"MC,4", 4, 3},   {"MC,4,", 4, 3},  {"MC,", 3, 3},
      {"MC", 3, 3},     {"XY,4,2", 3, 3}, {"MC,9,0", 9, 0},
  };
  for (const Case& c : cases) {
    CMultiChartModeData data;
    data.ParseSymbolParam(c.text);
    EXPECT_EQ(data.GetCol(), c.col) << c.text;
    EXPECT_EQ(data.GetRow(), c.row) << c.text;
  }
}

// The list is the part after "|"; without a bar, "1,Other" is ignored. A text without a type, such
// as "bad", is refused here, although the same kind of text in a ListID attribute loads as a user
// list.
TEST_F(MultiChartModeDataTest, ListParameterReplacesTheListOnlyWhenItParses) {
  struct Case {
    const char* text;
    const char* list;
  };
  const Case cases[] = {
      {"x|1,Other", "1,Other"},
      {"x|", "1,Mine"},
      {"x|bad", "1,Mine"},
      {"1,Other", "1,Mine"},
  };
  for (const Case& c : cases) {
    CMultiChartModeData data;
    CListID list(LIST_TYPE_USER, "Mine");
    data.SetListID(&list);
    data.ParseListParam(c.text);
    EXPECT_EQ(data.GetListID(FALSE)->GetText(), c.list) << c.text;
  }
}

TEST_F(MultiChartModeDataTest, UnknownSymbolIsStoredOnlyWithForce) {
  CMultiChartModeData data;
  ASSERT_TRUE(data.SetSymbolID("OLD", TRUE, FALSE));
  // A refused symbol leaves the stored one in place, so "OLD" is still read back below.
  EXPECT_FALSE(data.SetSymbolID("NOWHERE", FALSE, FALSE));
  std::string symbol;
  EXPECT_TRUE(data.GetSymbolID(symbol));
  EXPECT_EQ(symbol, "OLD");
  // Force does not help an empty text; emptying the symbol takes the clear call.
  EXPECT_FALSE(data.SetSymbolID("", TRUE, FALSE));
  // Being stored does not make a symbol known: "OLD" got in by force alone.
  EXPECT_FALSE(data.IsSymbolKnown(symbol));
  data.ClearSymbolID();
  EXPECT_FALSE(data.GetSymbolID(symbol));
}

}  // namespace
