// Settings of the quote list pane: page keys, defaults, alert conditions and resets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/quotelist/QuoteModeData.h"
#include "qo/mode/KeptModeData.h"
#include "qo/pane/PaneRecord.h"
#include "support/AttrElement.h"
#include "support/UiTest.h"

namespace {

// Every key the settings need for a load that runs to the end.
const char* kMandatory =
    R"(ShowTitle="0" LockSymbol="1" Column="3" CycleMode="1" SortColumn="2" Ascending="1" CycleTime="9")";

class QuoteModeDataTest : public UiTest {};

// The settings go from object to XML, back into a record, through a copy of that record and out to
// XML again, so a value lost at any stage shows up in the final comparison.
TEST_F(QuoteModeDataTest, TypeFourIsCreatedByNameAndRoundTripsThroughAPaneRecord) {
  // CreateObject hands over a new object, which the unique_ptr deletes; the cast pointer only
  // borrows it.
  std::unique_ptr<CObject> object(GetModeDataClassTable()->GetClass(4)->CreateObject());
  auto* data = dynamic_cast<CQuoteModeData*>(object.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetModeId(), 4);

  CPaneRecord fresh;
  fresh.SetMode(4);
  // The record holds on to the object it creates here, so the changes made through this pointer
  // are what Save writes below.
  auto* settings = dynamic_cast<CQuoteModeData*>(fresh.CreateModeData(4));
  ASSERT_NE(settings, nullptr);
  settings->ApplyDefaults();
  settings->SetPaneSettings(TRUE);
  // A comma separates group ids in the attribute and a backslash escapes it, so these two names
  // come back intact only if both characters are escaped on saving.
  settings->SetGroupIDs({"Electronics,Semis", "A\\B"});
  settings->SetGroupTypes({2, 1});
  settings->SetAlertConditions({{1, 0, 1, {5, 10}, -1}});
  CElement first("<Modes/>", TRUE);
  ASSERT_TRUE(fresh.Save(first.set.get(), 0));
  std::string xml = first.Xml();
  // The space after "<Mode" keeps the search from stopping at the enclosing "<Modes" element. An
  // attribute the settings do not know is then added just before the tag closes, with a comma in
  // its value to show that it is not split.
  const size_t modeAt = xml.find("<Mode ");
  ASSERT_NE(modeAt, std::string::npos);
  xml.insert(xml.find("/>", modeAt), " Later=\"x,y\"");

  CElement page(xml);
  CPaneRecord loaded;
  ASSERT_TRUE(loaded.Load(page.set.get(), 0));
  // Saving from a copy checks the copying of the mode data together with the load.
  const CPaneRecord copy(loaded);
  CElement saved("<Modes/>", TRUE);
  ASSERT_TRUE(copy.Save(saved.set.get(), 0));
  // The text must match exactly, so unknown attributes have to be written back unchanged and after
  // the known ones, where the test put the extra one.
  EXPECT_EQ(saved.Xml(), xml);
  auto* back = dynamic_cast<CQuoteModeData*>(copy.GetModeData(4));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetGroupIDs(), (std::vector<std::string>{"Electronics,Semis", "A\\B"}));
  ASSERT_EQ(back->GetOtherAttrs().size(), 1u);
  EXPECT_EQ(back->GetOtherAttrs()[0].second, "x,y");
}

// "<absent>" means that the attribute was not written at all, which differs from one written with
// an empty value. Fonts and list ids depend on the pane settings, while the column widths depend
// on the automatic-width flag.
TEST_F(QuoteModeDataTest, PaneSettingsDecideTheFontAndListKeys) {
  CQuoteModeData data;
  CElement without("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(without.set.get(), 0));
  for (const char* key :
       {"FontSize", "TextFontFace", "DigitFontFace", "ListID", "TitleListID", "ActiveSymbolID"})
    EXPECT_EQ(Attr(without, key), "<absent>") << key;
  // With automatic widths off, an empty width list is still written, as an empty attribute.
  // Turning the flag on below leaves the attribute out.
  EXPECT_EQ(Attr(without, "ColumnWidth"), "");
  EXPECT_EQ(Attr(without, "SortColumn"), "-1");
  EXPECT_EQ(Attr(without, "CycleTime"), "3");
  EXPECT_EQ(Attr(without, "FirstCol"), "-1");

  data.SetPaneSettings(TRUE);
  data.SetAutoColumnWidth(1);
  CElement with("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(with.set.get(), 0));
  EXPECT_NE(Attr(with, "ListID"), "<absent>");
  EXPECT_EQ(Attr(with, "TitleListID"), "");
  EXPECT_EQ(Attr(with, "ActiveSymbolID"), "");
  EXPECT_EQ(Attr(with, "ColumnWidth"), "<absent>");
}

TEST_F(QuoteModeDataTest, OptionalKeysTakeDefaultsAndAMissingMandatoryKeyStopsTheLoad) {
  CQuoteModeData data;
  // Row and the partial sort key are left out on purpose and must come back as 1 and true. In
  // GroupID the escaped comma belongs to the name, so the text splits into "a,b" and "c" rather
  // than three ids.
  CElement full(
      std::string("<Mode ") + kMandatory +
      R"( ListID="1,Mine" ActiveSymbolID="2330.TW" ColumnWidth="40,50" GroupID="a\,b,c"/>)");
  ASSERT_TRUE(data.LoadAttrs(full.set.get(), 0));
  EXPECT_EQ(data.GetRow(), 1);
  EXPECT_EQ(data.GetColumn(), 3);
  EXPECT_EQ(data.GetCycleTime(), 9);
  EXPECT_TRUE(data.GetPartialSort());
  EXPECT_EQ(data.GetSortColumn(), 2);
  EXPECT_EQ(data.GetActiveSymbolID(), "2330.TW");
  EXPECT_EQ(data.GetLoadedSymbolID(), "2330.TW");
  EXPECT_EQ(data.GetColumnWidths(), (std::vector<UINT>{40, 50}));
  EXPECT_EQ(data.GetGroupIDs(), (std::vector<std::string>{"a,b", "c"}));
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "1,Mine");

  // No "Column": what comes before it is read, the rest keeps the earlier values.
  CElement partial(
      R"(<Mode ShowTitle="1" LockSymbol="0" Row="4" CycleMode="0" SortColumn="7" CycleTime="30"/>)");
  // A failed load is not rolled back. ShowTitle and Row are read before the missing Column and
  // keep their new values, whereas CycleMode, SortColumn and CycleTime come later and keep those
  // of the previous load. A caller that sees FALSE holds a mix of both.
  EXPECT_FALSE(data.LoadAttrs(partial.set.get(), 0));
  EXPECT_EQ(data.GetShowTitle(), 1);
  EXPECT_EQ(data.GetRow(), 4);
  EXPECT_EQ(data.GetColumn(), 3);
  EXPECT_EQ(data.GetCycleMode(), 1);
  EXPECT_EQ(data.GetSortColumn(), 2);
  EXPECT_EQ(data.GetCycleTime(), 9);
  // A list id the page cannot name loads as an empty one; the keys after it still load.
  CElement badList(R"(<Mode ListID="garbage" ShowTitle="1" LockSymbol="0" Column="5" CycleMode="0")"
                   R"( SortColumn="1" Ascending="0" CycleTime="4" ShowCursor="1"/>)");
  EXPECT_TRUE(data.LoadAttrs(badList.set.get(), 0));
  EXPECT_EQ(data.GetListID(FALSE)->GetID(), "");
  EXPECT_EQ(data.GetColumn(), 5);
  EXPECT_EQ(data.GetCycleTime(), 4);
  EXPECT_EQ(data.GetShowCursor(), 1);
  // A width list missing from the page leaves the widths alone.
  CElement noWidths(std::string("<Mode ") + kMandatory + "/>");
  // Optional keys do not all behave alike when absent: the widths from the first load survive, but
  // the active symbol is cleared.
  ASSERT_TRUE(data.LoadAttrs(noWidths.set.get(), 0));
  EXPECT_EQ(data.GetColumnWidths(), (std::vector<UINT>{40, 50}));
  EXPECT_EQ(data.GetActiveSymbolID(), "");
}

TEST_F(QuoteModeDataTest, AlertConditionText) {
  using Conditions = std::vector<AlertCondition>;
  // Records without values are not written.
  EXPECT_EQ(CQuoteModeData::FormatAlertConditions({{1, 0, 1, {5, 10}, -1}, {7, 1, 1, {}, -1}}),
            "1,0,1,5,10");
  // The enabled field is written as 0 or 1, so the 7 here becomes 1. The list index, the last
  // member, is not written, which is why parsed records come back with -1.
  EXPECT_EQ(CQuoteModeData::FormatAlertConditions({{8, 1, 7, {3}, 0}, {1, 0, 0, {-2}, -1}}),
            "8,1,1,3;1,0,0,-2");
  EXPECT_EQ(CQuoteModeData::FormatAlertConditions({}), "");

  struct Case {
    const char* text;
    Conditions expected;
  } cases[] = {
      {"1,0,1,5,10", {{1, 0, 1, {5, 10}, -1}}},
      {"8,1,1,3;1,0,0,-2", {{8, 1, 1, {3}, -1}, {1, 0, 0, {-2}, -1}}},
      {"", {}},
      // Numbers a short piece lacks keep the record's defaults; empty pieces add nothing.
      {"7;;1,1", {{7, 2, 0, {}, -1}, {1, 1, 0, {}, -1}}},
  };
  for (const Case& c : cases) {
    // The vector starts with a record unlike the parsed ones, to show that parsing appends and
    // leaves clearing to the caller.
    Conditions read = {{9, 9, 9, {9}, 9}};
    CQuoteModeData::ParseAlertConditions(c.text, read);
    Conditions expected = {{9, 9, 9, {9}, 9}};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(read, expected) << c.text;
  }

  // Saved and loaded: the load replaces the conditions held before.
  CQuoteModeData data;
  // The second condition has no values and is dropped on saving, so a single record is left after
  // the load. That also shows the load does not add to the two held in memory.
  data.SetAlertConditions({{1, 0, 1, {5, 10}, -1}, {7, 1, 1, {}, -1}});
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(Attr(out, "AlertCondition"), "1,0,1,5,10");
  ASSERT_TRUE(data.LoadAttrs(out.set.get(), 0));
  EXPECT_EQ(data.GetAlertConditions(), (Conditions{{1, 0, 1, {5, 10}, -1}}));
}

TEST_F(QuoteModeDataTest, RebuildAlertListIDsFollowsTheEnabledConditions) {
  CQuoteModeData data;
  data.SetCheckedAlertIDs({"AL000134.TW", "MINE", "AL000065.SH"});
  // The members are market, kind, enabled flag, values and list index. The starting indexes 4, 3
  // and 6 are markers that tell a kept index from one that was reset to -1.
  data.SetAlertConditions({{7, 1, 1, {1}, -1},
                           {1, 0, 0, {1}, 4},
                           {1, 1, 1, {1}, -1},
                           {7, 2, 1, {1}, 3},
                           {3, 0, 1, {1}, 6}});
  // The old alert ids are removed, "MINE" stays at position 0 and the lists of the enabled
  // conditions follow it. Market 1, kind 1 gives position 1, and market 7, kind 1 gives position
  // 2.
  data.RebuildAlertListIDs();
  // Market 1 first, then 7: the list order follows the markets, not the conditions.
  EXPECT_EQ(data.GetCheckedAlertIDs(),
            (std::vector<std::string>{"MINE", "AL000135.TW", "AL000058.HK"}));
  // The list index is a position in the checked ids just rebuilt, so the two have to change
  // together.
  const auto& c = data.GetAlertConditions();
  EXPECT_EQ(c[0].nListIndex, 2);
  EXPECT_EQ(c[1].nListIndex, 4);  // disabled: kept
  EXPECT_EQ(c[2].nListIndex, 1);
  EXPECT_EQ(c[3].nListIndex, -1);  // no list of kind 2
  EXPECT_EQ(c[4].nListIndex, 6);   // a market without alert lists
}

TEST_F(QuoteModeDataTest, ResetAllAndParseParam) {
  CQuoteModeData data;
  CListID mine(LIST_TYPE_USER, "Mine");
  data.SetListID(&mine);
  data.SetSymbolID("2330.TW", TRUE, FALSE);
  // This id starts with an underscore and outlives the reset, while "Prices" further down is
  // cleared by the same call.
  data.SetTitleListID("_Page");
  data.ResetColumnWidths(3);
  data.ResetAll();
  EXPECT_EQ(data.GetTitleListID(), "_Page");
  EXPECT_TRUE(data.GetListID(FALSE)->GetID().empty());
  EXPECT_EQ(data.GetActiveSymbolID(), "");
  EXPECT_EQ(data.GetColumnWidthCount(), 0);
  EXPECT_EQ(data.GetFirstCol(), 1);

  // With these two flags set, ResetAll keeps the list and the symbol that it cleared the first
  // time.
  data.SetUseUserList(TRUE);
  data.SetUseUserSymbol(TRUE);
  data.SetListID(&mine);
  data.SetSymbolID("2330.TW", TRUE, FALSE);
  data.SetTitleListID("Prices");
  data.ResetAll();
  EXPECT_EQ(data.GetTitleListID(), "");
  EXPECT_EQ(data.GetListID(FALSE)->GetID(), "Mine");
  EXPECT_EQ(data.GetActiveSymbolID(), "2330.TW");

  // The list follows the bar and the column set follows the semicolon. A parameter without a
  // semicolon, like the next one, changes the list and leaves the column set as it was.
  data.ParseParam("Quote|1,Other;Cols", FALSE);
  EXPECT_EQ(data.GetListID(FALSE)->GetID(), "Other");
  EXPECT_EQ(data.GetTitleListID(), "Cols");
  data.ParseParam("Quote|1,Third", FALSE);
  EXPECT_EQ(data.GetListID(FALSE)->GetID(), "Third");
  EXPECT_EQ(data.GetTitleListID(), "Cols");
  std::string aux;
  // The auxiliary id is the column set id under another accessor.
  EXPECT_TRUE(data.GetAuxID(aux));
  EXPECT_EQ(aux, "Cols");
}

TEST_F(QuoteModeDataTest, SymbolsWidthsAndGridNumbering) {
  CQuoteModeData data;
  // Without a symbol table nothing is found: refused unless a missing symbol is allowed.
  ASSERT_TRUE(data.SetSymbolID("2330.TW", TRUE, FALSE));
  // A refused symbol returns FALSE and leaves the earlier one in place, as the read below
  // confirms.
  EXPECT_FALSE(data.SetSymbolID("9999.TW", FALSE, FALSE));
  std::string symbol;
  ASSERT_TRUE(data.GetSymbolID(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  data.ClearSymbolID();
  EXPECT_FALSE(data.GetSymbolID(symbol));

  data.ResetColumnWidths(2);
  // The last argument decides whether room is added: 30 is stored as 36 with true and as 30 with
  // false. Index 2 lies past the two columns and is ignored instead of growing the list.
  data.SetColumnWidth(0, 30, true);
  data.SetColumnWidth(1, 30, false);
  data.SetColumnWidth(2, 30, true);
  EXPECT_EQ(data.GetColumnWidths(), (std::vector<UINT>{36, 30}));

  data.SetRow(2);
  data.SetColumn(3);
  // Cell (1, 2) is the last of a 2 by 3 grid, so both numberings give 5: 1 + 2 * 2 and 2 + 1 * 3.
  // Cell (0, 1) tells them apart, with 1 by rows and 2 by columns.
  EXPECT_EQ(data.GetGridIndex(1, 2), 5);  // r + c * Row
  data.SetRowMajorGrids(1);
  EXPECT_EQ(data.GetGridIndex(1, 2), 5);  // c + r * Column
  EXPECT_EQ(data.GetGridIndex(0, 1), 1);
  data.SetRowMajorGrids(0);
  EXPECT_EQ(data.GetGridIndex(0, 1), 2);

  // Copy leaves the automatic-width flag alone.
  CQuoteModeData other;
  data.SetAutoColumnWidth(1);
  other.Copy(data);
  EXPECT_EQ(other.GetAutoColumnWidth(), 0);
  EXPECT_EQ(other.GetColumnWidths(), data.GetColumnWidths());
  EXPECT_EQ(other.GetColumn(), 3);
}

}  // namespace
