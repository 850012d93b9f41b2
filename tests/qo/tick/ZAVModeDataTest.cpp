/*
 * Saves and loads ZAVModeData through XML attributes and checks the written text, the values read
 * back, the defaults and the resets. Saved writes an object into an empty Mode element and returns
 * the XML, and Load reads an object from such text, so the two together make a round trip. Order
 * matters on both sides: the written keys have a fixed sequence, and a load without MarqueeData
 * fails with the earlier keys already taken. The last test works on the setters, trigger sources
 * and list rules without any XML.
 */
#include "qo/tick/ZAVModeData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/PaneRecord.h"
#include "qo/services/SysParam.h"
#include "qoUtil/AttrSet.h"
#include "support/AttrElement.h"
#include "support/UiTest.h"

namespace {

using Fields = std::vector<std::string>;

class ZAVModeDataTest : public UiTest {};

std::string Saved(const ZAVModeData& data) {
  CElement out("<Mode/>", TRUE);
  // A failed save is reported here but the text is still returned, so the caller's comparison
  // shows what was written.
  EXPECT_TRUE(data.SaveAttrs(out.set.get(), 0));
  return out.Xml();
}

// Hands the result back unchecked, because one test needs a load that fails.
BOOL Load(ZAVModeData& data, const std::string& xml) {
  CElement in(xml);
  return data.LoadAttrs(in.set.get(), 0);
}

TEST_F(ZAVModeDataTest, SettingsTableCreatesTheClassForMode5) {
  CRuntimeClass* pClass = GetModeDataClassTable()->GetClass(5);
  ASSERT_NE(pClass, nullptr);
  EXPECT_STREQ(pClass->m_lpszClassName, "ZAVModeData");
  std::unique_ptr<CObject> object(pClass->CreateObject());
  // The unique_ptr keeps ownership; data only points into the same object and is null if the table
  // names an unrelated class.
  auto* data = DYNAMIC_DOWNCAST(ZAVModeData, object.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetModeId(), 5);
  EXPECT_TRUE(data->UsesList());
}

TEST_F(ZAVModeDataTest, NewSettingsWriteOnlyTheAlwaysKeys) {
  ZAVModeData data;
  // The whole text is compared, so a changed key order or default fails here too. Keys such as
  // Column and ShowHeader are absent because a new object still holds their defaults.
  EXPECT_EQ(
      Saved(data),
      "<Mode SortField=\"0\" MarqueeData=\"3\" ShowMsg=\"1,1,1\" "
      "ShowField=\"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\" "
      "SelectField=\"2,3,4,5,6,7,8,9,11\" CheckField=\"2,3,4,5,6,7,8,9,11\" "
      "AlertSelectField=\"2,3,4,6,-1,-8,-3\" AlertCheckField=\"2,3,4,6,-1,-8,-3\" "
      "NameField=\"0\" FirstCol=\"-1\" ColumnWidth=\"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\" "
      "AutoCol=\"1\" TriggerSource=\"0,1\" SortColumn=\"-999\" Ascending=\"0\"/>");

  // Settings of a pane also carry their font and list.
  data.SetPaneSettings(TRUE);
  data.SetFontSize(14);
  data.SetTextFontFace("Text");
  CListID list(LIST_TYPE_USER, "Mine");
  data.SetListID(&list);
  const std::string xml = Saved(data);
  // The search text runs on into SortField to prove that the pane keys come before the others. A
  // list is written as its type number, a comma and its name, so the user list "Mine" becomes
  // "1,Mine".
  EXPECT_NE(xml.find("<Mode FontSize=\"14\" TextFontFace=\"Text\" ListID=\"1,Mine\" SortField"),
            std::string::npos)
      << xml;
}

TEST_F(ZAVModeDataTest, RoundTripKeepsValuesAndUnknownAttributes) {
  ZAVModeData data;
  data.SetPaneSettings(TRUE);
  data.SetFontSize(16);
  data.SetTextFontFace("T");
  data.SetDigitFontFace("D");
  // The name itself holds a comma. It must come back whole as "2,G,Sub", so only the first comma
  // separates type and name.
  CListID list(LIST_TYPE_GROUP, "G,Sub");
  data.SetListID(&list);
  data.SetShowTitle(0);
  data.SetLockSymbol(1);
  data.SetColumn(4);
  data.SetType(2);
  data.SetSortField(1);
  data.SetStockList(3);
  data.SetTitleList(2);
  // The setter returns the value it replaces, here the default 3.
  EXPECT_EQ(data.SetMarqueeData(6), 3);
  data.SetShowMsg(1, 0);
  data.SetShowField(20, 0);
  data.SetShowHeader(0);
  data.SetShowUpDownSymbol(0);
  data.SetShowSymbolIDField(0);
  data.SetShowSymbolnNameField(0);
  data.SetSelectField({"3", "2"});
  data.SetCheckField({"3"});
  data.SetAlertSelectField({"-2", "4"});
  data.SetAlertCheckField({"-2"});
  data.SetNameField(3);
  data.SetUseUserFont(TRUE);
  data.SetFilterProd(1);
  data.SetFirstCol(2);
  // With TRUE the stored width is 6 more than the one passed, so 40 is read back as 46; with FALSE
  // the width is stored as given.
  data.SetColumnWidth(1, 40, TRUE);
  data.SetAutoCol(0);
  data.SetSort(5, 1);

  const std::string xml = Saved(data);
  ZAVModeData back;
  // substr(6) cuts off "<Mode " so that Extra can be put in front of the saved keys. The object
  // never had SetPaneSettings called, yet its font and list keys are read.
  ASSERT_TRUE(Load(back, "<Mode Extra=\"keep me\" " + xml.substr(6)));
  EXPECT_EQ(back.GetFontSize(), 16);
  EXPECT_EQ(back.GetTextFontFace(), "T");
  EXPECT_EQ(back.GetDigitFontFace(), "D");
  EXPECT_EQ(back.GetListID(FALSE)->GetText(), "2,G,Sub");
  EXPECT_EQ(back.GetShowTitle(), 0);
  EXPECT_TRUE(back.GetLockSymbol());
  EXPECT_EQ(back.GetColumn(), 4);
  EXPECT_EQ(back.GetType(), 2);
  EXPECT_EQ(back.GetSortField(), 1);
  EXPECT_EQ(back.GetStockList(), 3);
  EXPECT_EQ(back.GetTitleList(), 2);
  EXPECT_EQ(back.GetMarqueeData(), 6);
  EXPECT_EQ(back.GetShowMsg(1), 0);
  EXPECT_EQ(back.GetShowField(20), 0);
  EXPECT_EQ(back.GetShowHeader(), 0);
  EXPECT_EQ(back.GetShowUpDownSymbol(), 0);
  EXPECT_EQ(back.GetShowSymbolIDField(), 0);
  EXPECT_EQ(back.GetShowSymbolnNameField(), 0);
  EXPECT_EQ(back.GetSelectField(), (Fields{"3", "2"}));
  EXPECT_EQ(back.GetCheckField(), (Fields{"3"}));
  EXPECT_EQ(back.GetAlertSelectField(), (Fields{"-2", "4"}));
  EXPECT_EQ(back.GetAlertCheckField(), (Fields{"-2"}));
  EXPECT_EQ(back.GetNameField(), 3);
  EXPECT_TRUE(back.GetUseUserFont());
  EXPECT_EQ(back.GetFilterProd(), 1);
  EXPECT_EQ(back.GetFirstCol(), 2);
  EXPECT_EQ(back.GetColumnWidths()[1], 46u);
  EXPECT_EQ(back.GetAutoCol(), 0);
  EXPECT_EQ(back.GetSortColumn(), 5);
  EXPECT_EQ(back.GetAscending(), 1);
  // Extra is the only one left over, so each key that the save wrote is also known to the load.
  ASSERT_EQ(back.GetUnknownAttrs().size(), 1u);

  // The unknown attribute goes out again, after the known ones; copies keep it too.
  ZAVModeData copy;
  copy.CopyFrom(back);
  copy.SetPaneSettings(TRUE);
  const std::string again = Saved(copy);
  EXPECT_NE(again.find("Ascending=\"1\" Extra=\"keep me\"/>"), std::string::npos) << again;
}

TEST_F(ZAVModeDataTest, LoadRulesForMissingAndOddValues) {
  // "UIType": only 1 survives a load.
  for (const auto& [text, expected] :
       std::vector<std::pair<std::string, int>>{{"2", 0}, {"0", 0}, {"1", 1}, {"", 1}}) {
    ZAVModeData data;
    const std::string attr = text.empty() ? "" : " UIType=\"" + text + "\"";
    // MarqueeData has to be present, or the load would return FALSE before UIType is corrected. An
    // empty text in the table means no UIType attribute at all, which gives 1.
    ASSERT_TRUE(Load(data, "<Mode MarqueeData=\"0\"" + attr + "/>"));
    EXPECT_EQ(data.GetUIType(), expected) << text;
  }

  // Without field lists: regular columns for the list, regular and extra ones for the alerts.
  ZAVModeData data;
  ASSERT_TRUE(Load(data, "<Mode MarqueeData=\"3\" TriggerSource=\"\"/>"));
  const Fields regular{"2", "3", "4", "5", "6", "7", "8", "9", "11"};
  Fields all = regular;
  for (const char* extra : {"-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9"})
    all.push_back(extra);
  EXPECT_EQ(data.GetSelectField(), regular);
  EXPECT_EQ(data.GetCheckField(), regular);
  EXPECT_EQ(data.GetAlertSelectField(), all);
  EXPECT_EQ(data.GetAlertCheckField(), all);
  // An empty TriggerSource loads as the default pair.
  EXPECT_EQ(data.GetSavedTriggerSources(), (std::vector<int>{0, 1}));
  // Faces default to the system's when absent.
  std::string textFace, digitFace;
  GetSysParam()->GetFontFaces(textFace, digitFace);
  EXPECT_EQ(data.GetTextFontFace(), textFace);

  // Negative ids never stay in the list's own arrays; an unlisted check list follows the select
  // list as loaded.
  ASSERT_TRUE(Load(data, "<Mode MarqueeData=\"3\" SelectField=\"2,-1,5\"/>"));
  EXPECT_EQ(data.GetSelectField(), (Fields{"2", "5"}));
  EXPECT_EQ(data.GetCheckField(), (Fields{"2", "5"}));
  // The alert list takes the select list before its negative ids are dropped, so -1 survives here
  // but not in SelectField.
  EXPECT_EQ(data.GetAlertSelectField(), (Fields{"2", "-1", "5"}));

  // An unreadable list id loads as no list rather than failing the page.
  ASSERT_TRUE(Load(data, "<Mode MarqueeData=\"3\" ListID=\"bad\"/>"));
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "0,");

  // A single unknown trigger source is kept as saved but is not active.
  ASSERT_TRUE(Load(data, "<Mode MarqueeData=\"3\" TriggerSource=\"5\"/>"));
  EXPECT_EQ(data.GetSavedTriggerSources(), (std::vector<int>{5}));
  EXPECT_TRUE(data.GetTriggerSources().empty());
}

TEST_F(ZAVModeDataTest, MissingMarqueeFailsTheLoadAfterTheKeysBeforeIt) {
  ZAVModeData data;
  data.SetMarqueeData(6);
  // A failed load leaves the object half updated: Column and UIType are already replaced, while
  // ShowHeader and the marquee value keep what they had. A complete load would have turned UIType
  // 2 into 0.
  EXPECT_FALSE(Load(data, "<Mode Column=\"3\" UIType=\"2\" ShowHeader=\"0\"/>"));
  EXPECT_EQ(data.GetColumn(), 3);
  EXPECT_EQ(data.GetUIType(), 2) << "the correction comes after the marquee value";
  EXPECT_EQ(data.GetShowHeader(), 1) << "keys after the marquee value are not read";
  EXPECT_EQ(data.GetMarqueeData(), 6);
}

TEST_F(ZAVModeDataTest, SettersTriggerSourcesAndResets) {
  ZAVModeData data;
  // Negative list numbers are stored as 0.
  data.SetStockList(-1);
  data.SetTitleList(-1);
  EXPECT_EQ(data.GetStockList(), 0);
  EXPECT_EQ(data.GetTitleList(), 0);
  data.SetShowMsg(3, 0);
  EXPECT_EQ(data.GetShowMsg(3), 0);
  EXPECT_EQ(data.GetShowMsg(2), 1);

  data.SetColumnCount(21);
  data.SetColumnWidth(3, 50, FALSE);
  data.SetColumnCount(21);
  EXPECT_EQ(data.GetColumnWidths()[3], 50u) << "same count keeps the widths";
  // A different count clears all widths, so the 50 in column 3 is lost although that column still
  // exists.
  data.SetColumnCount(4);
  EXPECT_EQ(data.GetColumnWidths(), (std::vector<unsigned>{0, 0, 0, 0}));
  // With 4 columns the valid indexes are 0 to 3; index 4 is ignored and does not add a column.
  data.SetColumnWidth(4, 9, FALSE);
  EXPECT_EQ(data.GetColumnCount(), 4);

  // Source 1 is active from the start; adding 0 saves it, dropping 1 unsaves it.
  EXPECT_EQ(data.GetTriggerSources(), (std::vector<int>{1}));
  // Saved and active sources are separate lists: a new object saves 0 and 1 but has only 1 active.
  // After this call both hold just 0.
  data.SetTriggerSources({0});
  EXPECT_EQ(data.GetSavedTriggerSources(), (std::vector<int>{0}));
  EXPECT_EQ(data.GetTriggerSources(), (std::vector<int>{0}));

  // Parameters: the list after "|" in the part before ";".
  data.ParseParam("x|6,ACC;2330", FALSE);
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "6,ACC");
  // The part before ";" is just "x" and has no bar, so the list stays as it was.
  data.ParseParam("x;y|1,Other", FALSE);
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "6,ACC");

  // A kept list that is no user list marks the list as the user's.
  data.SetFontSize(18);
  // The font size goes back to 0 but the list is kept. Its type is 6, not the user type 1, so the
  // user-list flag is set, and that flag is what makes the next ResetAll spare the list.
  data.ResetKeepList();
  EXPECT_EQ(data.GetFontSize(), 0);
  EXPECT_TRUE(data.GetUseUserList());
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "6,ACC");
  data.ResetAll();
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "6,ACC") << "the user's list stays";
  data.SetUseUserList(FALSE);
  data.ResetAll();
  // With the flag cleared, the list falls back to a user list with an empty name.
  EXPECT_EQ(data.GetListID(FALSE)->GetText(), "1,");
  std::string symbol;
  EXPECT_FALSE(data.GetSymbolID(symbol));
}

}  // namespace
