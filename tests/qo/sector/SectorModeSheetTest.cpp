// The sector settings and their sheet: the sector tree built from the information rows, a
// national-index group's forced choices, stale group keys, the chart layout at load, and what
// the page refuses to save.

#include "qo/sector/SectorModeSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/AttrElement.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// The cast is unchecked, so the caller must name the control's real class. The two helpers below
// use the result directly and need an id that exists on the page.
template <typename T = CWnd>
T* Item(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

bool Enabled(CWnd& page, int id) { return Item(page, id)->IsWindowEnabled() != FALSE; }
bool IsChecked(CWnd& page, int id) { return Item<CButton>(page, id)->GetCheck() == BST_CHECKED; }

// Rows of kind 26: group name, group id, type, sub-group name, sub-group id.
StockInfoArray Rows() {
  // The rows cover the awkward cases: a type 0 group with two sub-groups, an exact duplicate
  // (G1,S1), and a row that stops before its sub-group id.
  return {
      {"加權指數", "N1", "0", "x", "s1"},  {"加權指數", "N1", "0", "y", "s2"},
      {"電子", "G1", "1", "半導體", "S1"}, {"電子", "G1", "1", "半導體", "S1"},
      {"電子", "G1", "1", "通信", "S2"},   {"short", "G9", "1", "no id"},
      {"金融", "G2", "1", "銀行", "S3"},
  };
}

TEST(SectorTreeTest, GroupsInFirstSeenOrderWithTheirKeys) {
  const SectorTree tree = SectorTree::Build(Rows());
  ASSERT_EQ(tree.groups.size(), 3u) << "a row of four fields is skipped";
  EXPECT_EQ(tree.groups[0].id, "N1");
  // A key is the group id, a comma and the sub-group id. For the national group the sub-group part
  // is left empty, so rows s1 and s2 both collapse into "N1,".
  EXPECT_EQ(tree.groups[0].keys, (std::vector<std::string>{"N1,"})) << "national: one key";
  EXPECT_EQ(tree.keyNames.at("N1,"), "");
  // Three G1 rows give two keys because the repeated S1 row adds nothing.
  EXPECT_EQ(tree.groups[1].keys, (std::vector<std::string>{"G1,S1", "G1,S2"}));
  EXPECT_EQ(tree.keyNames.at("G1,S2"), "通信");
  EXPECT_EQ(tree.groups[2].name, "金融");
  EXPECT_EQ(tree.groups[2].keys, (std::vector<std::string>{"G2,S3"}));
  EXPECT_TRUE(SectorTree::Build({}).groups.empty());
}

TEST(SectorModeDataTest, DefaultsAndAStoredLayoutWithoutCycleMode) {
  const CSectorModeData fresh;
  EXPECT_EQ(fresh.GetModeId(), 9);
  EXPECT_EQ(fresh.GetLayout(), 2);
  EXPECT_EQ(fresh.GetCycleMode(), 0);
  EXPECT_EQ(fresh.GetCycleSec(), 5);
  EXPECT_EQ(fresh.GetChartCycleTime(), 5);
  for (int i = 0; i < CSectorModeData::kFieldCount; ++i) EXPECT_EQ(fresh.GetShowField(i), 1);

  // All the required keys are here but CycleMode is not, so the load yields 1 where a fresh object
  // has 0. Extra is not a setting the class knows and has to survive anyway.
  CElement old(
      "<Mode ShowTitle=\"1\" GroupID=\"\" ShowTable=\"1\" ShowTab=\"1\" Layout=\"2\" "
      "Type=\"1\" SortType=\"0\" ShowField=\"1,0,1,0,1,0,1,0\" GroupIdx=\"G1\" "
      "Extra=\"k\"/>");
  CSectorModeData data;
  ASSERT_TRUE(data.LoadAttrs(old.set.get(), 0));
  EXPECT_EQ(data.GetCycleMode(), 1) << "older layouts rotated their groups";
  EXPECT_EQ(data.GetShowField(1), 0);
  EXPECT_EQ(data.GetShowField(6), 1);
  CElement out("<Mode/>", TRUE);
  CSectorModeData copy;
  // Saving from the copy rather than from the loaded object shows that CopyFrom carries the
  // unknown Extra key along too.
  copy.CopyFrom(data);
  ASSERT_TRUE(copy.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(Attr(out, "ShowField"), "1,0,1,0,1,0,1,0");
  EXPECT_EQ(Attr(out, "GroupIdx"), "G1");
  EXPECT_EQ(Attr(out, "Extra"), "k");
}

class SectorModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    // The rows are shared records outside the sheet, so they must be in place before a dialog
    // fills its group lists, and TearDown frees them so that they don't reach the next test.
    CStockKey::SetInfoRecords(CSectorSettingsPage::kInfoKind, Rows());
  }
  void TearDown() override {
    CStockKey::FreeInfoData();
    m_resources.Unload();
  }

  // Runs the sheet without a user. The dialog request calls act on the settings page, and the
  // value act returns ends the dialog and becomes the result. Message boxes raised while act is
  // running come back through the same hook, where their text is recorded and they are answered
  // with OK.
  INT_PTR Run(CSectorModeSheet& sheet, const std::function<int(CWnd& page)>& act) {
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind == win::ModalKind::MessageBox) {
        m_messages.push_back(r.text);
        return IDOK;
      }
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      return act(sheet.GetSettingsPage());
    });
    return sheet.DoModal();
  }

  CResourceLibrary m_resources;
  std::vector<std::string> m_messages;
};

TEST_F(SectorModeSheetTest, ANationalIndexGroupForcesItsChoices) {
  CSectorModeSheet sheet;
  CSectorModeData& data = sheet.GetWorkingData();
  // Start from an ordinary group with each of these choices set to something the national group
  // does not allow, so that every forced value below is a visible change.
  data.SetGroupIdx("G1");
  data.SetGroupSubIdx("G1,S2");
  data.SetType(3);
  data.SetChartRotate(1);
  data.SetShowIdxInfo(1);
  data.SetShowScatter(1);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    auto* group = Item<CComboBox>(page, 1292);
    // The combo follows the tree order N1, G1, G2, so G1 is at index 1; G1,S2 is likewise the
    // second sub-group.
    EXPECT_EQ(group->GetCurSel(), 1);
    EXPECT_EQ(Item<CComboBox>(page, 1290)->GetCurSel(), 1);
    EXPECT_TRUE(Enabled(page, 1290));
    EXPECT_TRUE(Enabled(page, 1221));
    EXPECT_TRUE(IsChecked(page, 1180));
    group->SetCurSel(0);
    // SetCurSel sends no notification, so the page would not react to the new group without this
    // call.
    group->NotifyParent(CBN_SELCHANGE);
    EXPECT_FALSE(Enabled(page, 1290));
    EXPECT_TRUE(IsChecked(page, 1178));
    EXPECT_FALSE(Enabled(page, 1179));
    EXPECT_FALSE(Enabled(page, 1213));
    EXPECT_FALSE(Enabled(page, 1221));
    EXPECT_FALSE(Enabled(page, 1217));
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetGroupIdx(), "N1");
  EXPECT_EQ(data.GetNationalIndex(), 1);
  EXPECT_EQ(data.GetGroupSubIdx(), "N1,");
  EXPECT_EQ(data.GetType(), 1);
  EXPECT_EQ(data.GetChartRotate(), 0);
  EXPECT_EQ(data.GetShowIdxInfo(), 0);
  EXPECT_EQ(data.GetShowScatter(), 0);
  // Only the first four columns stay shown for a national group; fields 4 to 7 are cleared
  // although all eight started at 1.
  for (int i = 0; i < CSectorModeData::kFieldCount; ++i)
    EXPECT_EQ(data.GetShowField(i), i < 4 ? 1 : 0) << i;
}

TEST_F(SectorModeSheetTest, StaleGroupKeysSelectAndStoreTheFirstEntries) {
  CSectorModeSheet sheet;
  CSectorModeData& data = sheet.GetWorkingData();
  // GONE matches no group, so the page falls back to index 0. G1,S9 names a real group with an
  // unknown sub-group, so it falls back only once G1 is chosen.
  data.SetGroupIdx("GONE");
  data.SetGroupSubIdx("G1,S9");
  Run(sheet, [&](CWnd& page) {
    EXPECT_EQ(Item<CComboBox>(page, 1292)->GetCurSel(), 0);
    auto* group = Item<CComboBox>(page, 1292);
    group->SetCurSel(1);
    group->NotifyParent(CBN_SELCHANGE);
    EXPECT_EQ(Item<CComboBox>(page, 1290)->GetCurSel(), 0);
    return IDOK;
  });
  EXPECT_EQ(data.GetGroupIdx(), "G1");
  EXPECT_EQ(data.GetGroupSubIdx(), "G1,S1");
  EXPECT_EQ(data.GetNationalIndex(), 0);
}

TEST_F(SectorModeSheetTest, AnUnknownLayoutLoadsAsTheFirstWhenTheChartIsShown) {
  struct Case {
    int showChart;
    int savedLayout;
    // With the chart shown, layout 3 is replaced by 1. With it hidden, the stored 3 is kept, even
    // though the first layout's button is checked in both cases.
    bool chartOptions;
  } const cases[] = {{1, 1, true}, {0, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.showChart);
    CSectorModeSheet sheet;
    CSectorModeData& data = sheet.GetWorkingData();
    // An ordinary group is needed here: a national one disables 1179 by itself and would hide the
    // effect of the chart setting.
    data.SetGroupIdx("G1");
    data.SetLayout(3);
    data.SetShowChart(c.showChart);
    Run(sheet, [&](CWnd& page) {
      EXPECT_TRUE(IsChecked(page, 1183));
      EXPECT_EQ(Enabled(page, 1183), c.chartOptions);
      EXPECT_EQ(Enabled(page, 1179), c.chartOptions);
      EXPECT_EQ(Enabled(page, 1208), c.chartOptions);
      // Cancelling shows that the layout is corrected while the page loads, not when it is saved.
      return IDCANCEL;
    });
    EXPECT_EQ(data.GetLayout(), c.savedLayout);
  }
}

TEST_F(SectorModeSheetTest, RotationAndColumnsAndWhatIsRefused) {
  CSectorModeSheet sheet;
  CSectorModeData& data = sheet.GetWorkingData();
  data.SetGroupIdx("G1");
  data.SetCycleSec(9);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    EXPECT_FALSE(Enabled(page, 1121));
    Item<CQOSpinBox>(page, 1121)->SetValue(500);  // not rotating: dropped
    // These two clicks turn off the table and then the chart. With neither shown, OK is refused
    // with message 43504 and the dialog stays open, so the script can go on.
    Item<CButton>(page, 1209)->Click();
    Item<CButton>(page, 1210)->Click();
    EXPECT_FALSE(Enabled(page, 1215)) << "the table options follow the table";
    m_messages.clear();
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, (std::vector<std::string>{win::LoadStringText(43504)}));
    Item<CButton>(page, 1209)->Click();
    EXPECT_EQ(data.GetShowTable(), 1);
    // The ids are not consecutive, but their order is that of the fields: 1219 is third and stores
    // field 2. SetCheck sends no click, so the page has to read these boxes when OK is pressed.
    for (int id : {1214, 1218, 1219, 1220, 1221, 1222, 1223, 1224})
      Item<CButton>(page, id)->SetCheck(BST_UNCHECKED);
    m_messages.clear();
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, (std::vector<std::string>{win::LoadStringText(43522)}));
    // The 500 typed while rotation was off has not replaced the stored 9.
    EXPECT_EQ(data.GetCycleSec(), 9);
    Item<CButton>(page, 1219)->SetCheck(BST_CHECKED);
    // Rotation must be switched on before the value is set, because the disabled spin box's value
    // is dropped. This time 45 is stored.
    Item<CButton>(page, 1212)->Click();
    EXPECT_TRUE(Enabled(page, 1121));
    Item<CQOSpinBox>(page, 1121)->SetValue(45);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetCycleMode(), 1);
  EXPECT_EQ(data.GetCycleSec(), 45);
  // The chart was clicked off once and never back on, so the accepted save holds the table alone,
  // with one column.
  EXPECT_EQ(data.GetShowChart(), 0);
  EXPECT_EQ(data.GetShowField(2), 1);
  EXPECT_EQ(data.GetShowField(0), 0);
}

}  // namespace
