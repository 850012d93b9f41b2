// The sub-chart page of the K-line sheet and the row layouts of its indicators: every catalogue
// entry has a layout whose ranges are the indicator's own, a row shows exactly the controls of
// its indicator, and the page writes every frequency's sub-charts back.

#include "qo/chart/KChartSubChartPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "qo/chart/IndicatorRowLayouts.h"
#include "qo/chart/KChartModeSheet.h"
#include "qo/ta/IndicatorCatalog.h"
#include "qo/ta/IndicatorDefaults.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// The base id of each family, indexed by the zero-based family. Row keys count family and position
// from 1, hence the + 1 in the loops below. The order must match the family numbers that
// FindIndicator gives.
constexpr int kBases[] = {1000, 2000, 0, 100, 200, 3500};

class IndicatorRowLayoutsTable : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_resources.Load()); }
  void TearDown() override { m_resources.Unload(); }
  CResourceLibrary m_resources;
};

TEST_F(IndicatorRowLayoutsTable, EveryCatalogueEntryHasItsLayoutAndNoOtherKeyHasOne) {
  // A key is the family digit followed by the position, without padding: family 1 and position 1
  // give 11, position 36 gives 136. One- and two-digit positions still can't collide, as their
  // keys differ in length.
  EXPECT_EQ(IndicatorRowKey(1, 1), 11);
  EXPECT_EQ(IndicatorRowKey(1, 36), 136);
  EXPECT_EQ(IndicatorRowKey(3, 25), 325);
  int entries = 0;
  for (int family = 0; family < 6; ++family) {
    for (int p = 0; p < GetTAFamilySize(family); ++p) {
      const int key = IndicatorRowKey(family + 1, p + 1);
      const IndicatorRowLayout* layout = FindIndicatorRowLayout(key);
      ASSERT_NE(layout, nullptr) << "key " << key;
      ++entries;
      const int id = GetTAIndicatorInfo(kBases[family], p).id;
      if (layout->kind != IndicatorRowLayout::kGeneric) {
        EXPECT_EQ(layout->indicator, id) << "key " << key;
      }
      EXPECT_EQ(CKChartSubChartPage::IndicatorIdOf(family, p), id);
      int f = -1, q = -1;
      CKChartSubChartPage::FindIndicator(id, f, q);
      EXPECT_EQ(f, family) << id;
      EXPECT_EQ(q, p) << id;
    }
  }
  // Keys outside the catalogue would never be laid out.
  EXPECT_EQ(IndicatorRowLayoutCount(), entries);
  EXPECT_EQ(FindIndicatorRowLayout(137), nullptr);
}

TEST_F(IndicatorRowLayoutsTable, ShownSlotsTakeTheIndicatorsOwnRanges) {
  for (int family = 0; family < 6; ++family) {
    for (int p = 0; p < GetTAFamilySize(family); ++p) {
      const IndicatorRowLayout* layout = FindIndicatorRowLayout(IndicatorRowKey(family + 1, p + 1));
      // A missing layout is reported by the test above; here it is skipped so that it isn't
      // dereferenced. The slot ranges are compared for the kParams kind alone.
      if (!layout || layout->kind != IndicatorRowLayout::kParams) continue;
      for (int k = 0; k < 4; ++k) {
        const IndicatorSlotLayout& slot = layout->slots[k];
        if (!slot.labelId) continue;
        SCOPED_TRACE("indicator " + std::to_string(layout->indicator) + " slot " +
                     std::to_string(k));
        EXPECT_FALSE(win::LoadStringText(slot.labelId).empty());
        TAParamSpec spec{};
        if (!GetIndicatorParamSpec(layout->indicator, k, spec)) continue;
        EXPECT_EQ(slot.min, spec.min);
        EXPECT_EQ(slot.max, spec.max);
        EXPECT_EQ(slot.def, spec.def);
      }
    }
  }
}

TEST_F(IndicatorRowLayoutsTable, UnknownIdsFallBackToTheFirstEntry) {
  struct Case {
    // 2018 is a known id, the eighteenth entry of the second family, and guards against a lookup
    // that falls back too eagerly. The other four ids have no entry and must give family 0,
    // position 0.
    int id, family, position;
  } const cases[] = {{2018, 1, 17}, {54, 0, 0}, {999, 0, 0}, {3514, 0, 0}, {-3, 0, 0}};
  for (const Case& c : cases) {
    int f = -1, p = -1;
    CKChartSubChartPage::FindIndicator(c.id, f, p);
    EXPECT_EQ(f, c.family) << c.id;
    EXPECT_EQ(p, c.position) << c.id;
  }
  EXPECT_EQ(CKChartSubChartPage::IndicatorIdOf(6, 0), 1001);
  EXPECT_EQ(CKChartSubChartPage::IndicatorIdOf(-1, 3), 1001);
}

class KChartSubChartPageTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }

  // Runs a chart sheet (main and sub-chart pages) on the sub-chart page; the sheet ends with the
  // answer of act.
  INT_PTR Run(CKChartModeSheet& sheet, const std::function<int(CWnd& page)>& act,
              int* pMessages = nullptr) {
    // DoModal doesn't return until the sheet closes, so the test's steps run from this callback.
    // It is entered again for a message box that act itself provokes, which is counted and
    // answered with IDOK while act is still running.
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind == win::ModalKind::MessageBox) {
        if (pMessages) ++*pMessages;
        return IDOK;
      }
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      EXPECT_TRUE(sheet.SetActivePage(1));
      return act(sheet.GetSubChartPage());
    });
    return sheet.DoModal();
  }

  CResourceLibrary m_resources;
};

template <typename T = CWnd>
T* Sc(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

// Looks at the control's own style bit. IsWindowVisible would also ask the parents and so depend
// on whether the sheet is on screen.
bool Visible(CWnd& page, int id) { return (Sc(page, id)->GetStyle() & WS_VISIBLE) != 0; }

// SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand; without it the page
// wouldn't react to the new choice.
void Choose(CWnd& page, int id, int index) {
  auto* box = Sc<CComboBox>(page, id);
  box->SetCurSel(index);
  box->NotifyParent(CBN_SELCHANGE);
}

// Selects by the frequency code in the item data, so the tests don't depend on the list order.
// With a code that isn't listed, the old selection stays and is notified again.
void ChooseFreq(CWnd& page, int code) {
  auto* box = Sc<CComboBox>(page, 1300);
  for (int i = 0; i < box->GetCount(); ++i)
    if (static_cast<int>(box->GetItemData(i)) == code) box->SetCurSel(i);
  box->NotifyParent(CBN_SELCHANGE);
}

// The catalogue position of an indicator.
int PositionOf(int id) {
  // The family is dropped, so the row's family box must already show the right one. An unknown id
  // would give 0, the first entry, through the fallback of FindIndicator.
  int family = 0, position = 0;
  CKChartSubChartPage::FindIndicator(id, family, position);
  return position;
}

void ShowSub(CKChartModeData& data, int freq, int index, int family, int id,
             std::initializer_list<int> params) {
  CKChartSubSetting* sub = data.GetSubSetting(freq, index);
  sub->SetShown(true);
  sub->SetIndicatorId(0, family);
  sub->SetIndicatorId(1, id);
  int k = 0;
  for (int v : params) sub->SetParam(k++, v);
}

TEST_F(KChartSubChartPageTest, RowsShowExactlyTheControlsOfTheirIndicator) {
  CKChartModeSheet sheet(nullptr, 2);
  CKChartModeData& data = sheet.GetWorkingData();
  data.SetFreq(8);
  ShowSub(data, 8, 0, 1000, 1001, {7, 13});
  // Ids of row 0: slots 1121-1124, labels 1151-1154, line boxes 1214-1217, text 1141, search
  // 1116, option radios 1178 and 1179, switches 1235, 20115, 26314.
  struct Case {
    const char* name;
    int family;  // -1: keep the family, choose the indicator only
    int id;
    std::initializer_list<int> shown;
    std::initializer_list<int> hidden;
  };
  // The cases run in this order on the same row, so the hidden lists also check that the previous
  // indicator's controls are taken away: 1030 shows 1217, 1178 and 1179, and 1033 right after it
  // must hide them. The lists are samples and not the full set of a row's controls.
  const Case cases[] = {
      {"1001 (record)", -1, 1001, {1121, 1122, 1151, 1152}, {1123, 1124, 1141, 1214, 1178, 1235}},
      {"1030: options and the fourth line box",
       -1,
       1030,
       {1121, 1122, 1123, 1217, 1178, 1179},
       {1124, 1214, 1235, 26314, 20115}},
      {"1033: its switch", -1, 1033, {1121, 1122, 1123, 1124, 1235}, {1178, 1179, 1217, 1141}},
      {"1036: its second line", -1, 1036, {1121, 26314}, {1122, 1152, 1215, 1235}},
      {"1034: its switch, no slot", -1, 1034, {20115}, {1121, 1151, 26314, 1178}},
      {"2001: line boxes label the slots", 1, 2001, {1121, 1124, 1214, 1217}, {1151, 1154, 20115}},
      {"generic", -1, 2002, {}, {1121, 1122, 1151, 1214, 1141, 1116}},
      {"symbol", 2, 37, {1141, 1116, 1171}, {1121, 1151, 1214}},
      {"data item", -1, 38, {1141, 1116}, {1121, 1178}},
  };
  Run(sheet, [&](CWnd& page) {
    auto* slot0 = Sc<CQOSpinBox>(page, 1121);
    EXPECT_EQ(slot0->GetValue(), 7);
    EXPECT_EQ(Sc<CQOSpinBox>(page, 1122)->GetValue(), 13);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The family comes first, because PositionOf gives a position within the family's own list.
      if (c.family >= 0) Choose(page, 1295, c.family);
      Choose(page, 1290, PositionOf(c.id));
      for (int id : c.shown) EXPECT_TRUE(Visible(page, id)) << id;
      for (int id : c.hidden) EXPECT_FALSE(Visible(page, id)) << id;
    }
    EXPECT_TRUE(Sc<CEdit>(page, 1141)->GetStyle() & ES_READONLY) << "a data item is chosen";
    Choose(page, 1290, PositionOf(37));
    EXPECT_FALSE(Sc<CEdit>(page, 1141)->GetStyle() & ES_READONLY) << "a symbol is typed";
    // Back to the 1000 family: its first entry, with the record's values again.
    Choose(page, 1295, 0);
    EXPECT_EQ(Sc<CComboBox>(page, 1290)->GetCurSel(), 0);
    EXPECT_EQ(slot0->GetValue(), 7);
    // Another indicator takes its own values, not the record's.
    Choose(page, 1290, PositionOf(1004));
    // 12, 26 and 9 are the indicator's own values; 7 and 13 here would mean that the record of
    // 1001 had leaked into another indicator.
    EXPECT_EQ(slot0->GetValue(), 12);
    EXPECT_EQ(Sc<CQOSpinBox>(page, 1122)->GetValue(), 26);
    EXPECT_EQ(Sc<CQOSpinBox>(page, 1123)->GetValue(), 9);
    std::string label;
    Sc(page, 1151)->GetWindowText(label);
    EXPECT_EQ(label, win::LoadStringText(44074));
    // A key without a layout (an entry the catalogue does not have) leaves the row as it is.
    Choose(page, 1295, 0);
    Choose(page, 1290, PositionOf(1030));
    // Family and position count from 1 here: 1 and 37 give key 137, and 7 lies past the six
    // families. The row must still show the controls of 1030 after both calls.
    CIndicatorRowLayouts layouts;
    EXPECT_TRUE(layouts.Register(&sheet.GetSubChartPage()));
    layouts.Apply(8, 0, 1, 37);
    layouts.Apply(8, 0, 7, 1);
    EXPECT_TRUE(Visible(page, 1217));
    EXPECT_TRUE(Visible(page, 1178));
    EXPECT_TRUE(Visible(page, 1123));
    return IDCANCEL;
  });
}

TEST_F(KChartSubChartPageTest, SavingWritesEveryFrequencyAndTheRowsOwnValues) {
  CKChartModeSheet sheet(nullptr, 2);
  CKChartModeData& data = sheet.GetWorkingData();
  data.SetFreq(8);
  ShowSub(data, 8, 0, 1000, 1001, {7, 13});
  ShowSub(data, 9, 1, 1000, 1004, {20, 30, 10});
  data.GetSubSetting(8, 5)->SetShown(false);
  data.GetSubSetting(8, 5)->SetParam(0, 77);  // the sixth has no row: kept as stored
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    // Row 0 to a generic indicator: its hidden slots hold 2 with their range check off.
    Choose(page, 1290, PositionOf(1017));
    EXPECT_EQ(Sc<CQOSpinBox>(page, 1121)->GetValue(), 2);
    EXPECT_FALSE(Sc<CQOSpinBox>(page, 1121)->GetUseInnerMinMax());
    // Row 2 to 1034 with its switch on.
    Sc<CButton>(page, 1210)->SetCheck(BST_CHECKED);
    Sc<CButton>(page, 1210)->NotifyParent(BN_CLICKED);
    // Row controls are found by adding the row to the ids of row 0: for row 2, family box 1295 +
    // 2, indicator box 1290 + 2, switch 20115 + 2.
    Choose(page, 1297, 0);
    Choose(page, 1292, PositionOf(1034));
    Sc<CButton>(page, 20117)->Click();
    Sc<CButton>(page, 1213)->Click();  // the sixth sub-chart shown
    // Leaving the daily frequency has to store the page's rows first. The sheet ends on the weekly
    // one, so the daily results checked below come through this step.
    ChooseFreq(page, 9);
    EXPECT_EQ(Sc<CQOSpinBox>(page, 1125)->GetValue(), 20) << "row 1 of the weekly record";
    Sc<CQOSpinBox>(page, 1126)->SetValue(40);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  const CKChartSubSetting* generic = data.GetSubSetting(8, 0);
  EXPECT_EQ(generic->GetIndicatorId(0), 1000);
  EXPECT_EQ(generic->GetIndicatorId(1), 1017);
  // The old 7 and 13 are gone: a generic indicator's four hidden slots are saved too, with the 2
  // they were given.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(generic->GetParam(k), 2);
  const CKChartSubSetting* sw = data.GetSubSetting(8, 2);
  EXPECT_TRUE(sw->GetSubChart());
  EXPECT_EQ(sw->GetIndicatorId(1), 1034);
  EXPECT_EQ(sw->GetParamText(), "1");
  EXPECT_TRUE(sw->IsLineShown(1));
  EXPECT_TRUE(data.GetSubSetting(8, 5)->GetSubChart());
  EXPECT_EQ(data.GetSubSetting(8, 5)->GetParam(0), 77);
  EXPECT_EQ(data.GetSubSetting(9, 1)->GetParam(1), 40);
  EXPECT_EQ(data.GetSubSetting(9, 1)->GetParam(0), 20);
}

TEST_F(KChartSubChartPageTest, EveryFrequencyKeepsItsOwnSwitchesAndLabelType) {
  CKChartModeSheet sheet(nullptr, 2);
  CKChartModeData& data = sheet.GetWorkingData();
  data.SetFreq(8);
  // Rows 0 to 2 hold the three switch indicators at two frequencies, in opposite states.
  for (int freq : {8, 9}) {
    const bool daily = freq == 8;
    ShowSub(data, freq, 0, 1000, 1034, {});
    // 1034 starts on at both frequencies. The click below turns off the daily one alone, so the
    // weekly switch still being on proves that the rows aren't shared.
    data.GetSubSetting(freq, 0)->SetParamText("1");
    // The fourth parameter of 1030 is its chosen option, counted from 1. The radios start at 1178
    // with two to a row, so option 2 in row 1 is 1178 + 2 * 1 + 1 = 1181 and option 1 is 1180.
    ShowSub(data, freq, 1, 1000, 1030, {9, 3, 3, daily ? 2 : 1});
    ShowSub(data, freq, 2, 1000, 1036, {10});
    data.GetSubSetting(freq, 2)->SetLineShown(1, daily);
  }
  // A row whose label type only a search changes.
  ShowSub(data, 8, 3, 0, 40, {});
  // The test changes nothing in this row, and 3 must come back unchanged after the frequency
  // switch and the save.
  data.GetSubSetting(8, 3)->SetLabelShowType(3);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    EXPECT_EQ(Sc<CButton>(page, 20115)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Sc<CButton>(page, 1181)->GetCheck(), BST_CHECKED) << "option 2 of row 1";
    EXPECT_EQ(Sc<CButton>(page, 26316)->GetCheck(), BST_CHECKED);
    Sc<CButton>(page, 20115)->Click();  // the daily switch of 1034 off
    ChooseFreq(page, 9);
    EXPECT_EQ(Sc<CButton>(page, 20115)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Sc<CButton>(page, 1180)->GetCheck(), BST_CHECKED) << "option 1 of row 1";
    EXPECT_EQ(Sc<CButton>(page, 26316)->GetCheck(), BST_UNCHECKED);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  struct Case {
    int freq;
    const char* text1034;
    int option;
    bool line1036;
  } const cases[] = {{8, "0", 2, true}, {9, "1", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freq);
    EXPECT_EQ(data.GetSubSetting(c.freq, 0)->GetParamText(), c.text1034);
    EXPECT_EQ(data.GetSubSetting(c.freq, 0)->IsLineShown(1), std::string(c.text1034) == "1");
    EXPECT_EQ(data.GetSubSetting(c.freq, 1)->GetParam(3), c.option);
    EXPECT_EQ(data.GetSubSetting(c.freq, 2)->IsLineShown(1), c.line1036);
  }
  EXPECT_EQ(data.GetSubSetting(8, 3)->GetLabelShowType(), 3);
}

TEST_F(KChartSubChartPageTest, CopyResetsOtherHeightsAndAnEmptyChartIsRefused) {
  CKChartModeSheet sheet(nullptr, 2);
  CKChartModeData& data = sheet.GetWorkingData();
  data.SetFreq(8);
  for (int code : {8, 9, 16}) data.SetSubYRatio(code, 0, 0.25);
  data.SetMainYRatio(9, 0.5);
  data.SetMainYRatio(8, 0.5);
  data.GetMainSetting(8)->SetType(5);
  int messages = 0;
  const INT_PTR result = Run(
      sheet,
      [&](CWnd& page) {
        // The boxes are cleared in one pass and notified in a second, so that the first handler
        // already finds the five off.
        for (int r = 0; r < 5; ++r) Sc<CButton>(page, 1208 + r)->SetCheck(BST_UNCHECKED);
        for (int r = 0; r < 5; ++r) Sc<CButton>(page, 1208 + r)->NotifyParent(BN_CLICKED);
        // 33 marks the first row's second slot, so it can be recognised as params[0][1] in the
        // records the copy writes.
        Sc<CQOSpinBox>(page, 1122)->SetValue(33);
        Sc<CButton>(page, 1101)->Click();
        for (int code : {2, 9, 16})
          EXPECT_EQ(sheet.GetSubChartPage().GetRecord(code)->params[0][1], 33);
        EXPECT_EQ(data.GetMainYRatio(9), 0.0);
        EXPECT_EQ(data.GetSubYRatio(16, 0), 0.0);
        EXPECT_EQ(data.GetMainYRatio(8), 0.5) << "the shown frequency keeps its heights";
        EXPECT_EQ(data.GetSubYRatio(8, 0), 0.25);
        // With no sub-chart shown, OK must give one message and leave the sheet open. Showing row
        // 1 afterwards is enough for the final IDOK to pass.
        sheet.PressButton(IDOK);
        EXPECT_EQ(messages, 1);
        EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
        Sc<CButton>(page, 1209)->Click();
        return IDOK;
      },
      &messages);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(data.GetSubSetting(8, 1)->GetSubChart());
  EXPECT_FALSE(data.GetSubSetting(8, 0)->GetSubChart());
}

TEST_F(KChartSubChartPageTest, InvalidRowsAndUnconfirmedSymbolsKeepThePage) {
  CKChartModeSheet sheet(nullptr, 2);
  CKChartModeData& data = sheet.GetWorkingData();
  data.SetFreq(8);
  ShowSub(data, 8, 1, 1000, 1004, {12, 26, 9});
  int messages = 0;
  const INT_PTR result = Run(
      sheet,
      [&](CWnd& page) {
        // The second period of 1004 may not be below its first.
        Sc<CQOSpinBox>(page, 1125)->SetValue(30);
        // 30 and 20 break the order of the two periods. Changing the second to 40 afterwards
        // removes this error, so the refused frequency change below has the symbol as its cause.
        Sc<CQOSpinBox>(page, 1126)->SetValue(20);
        sheet.PressButton(IDOK);
        EXPECT_EQ(messages, 1);
        EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
        Sc<CQOSpinBox>(page, 1126)->SetValue(40);
        // A shown symbol row whose symbol is not confirmed keeps the frequency.
        Choose(page, 1295, 2);
        Choose(page, 1290, PositionOf(37));
        Sc<CEdit>(page, 1141)->SetWindowText("NOSUCH");
        // ChooseFreq moves the box to 9 by itself, so the page must put it back to 8 as well as
        // keep its own frequency; otherwise the box would name a frequency whose rows aren't
        // shown.
        ChooseFreq(page, 9);
        auto* freq = Sc<CComboBox>(page, 1300);
        EXPECT_EQ(static_cast<int>(freq->GetItemData(freq->GetCurSel())), 8);
        EXPECT_EQ(sheet.GetSubChartPage().GetCurrentFreq(), 8);
        // Hidden, the row is not checked.
        Sc<CButton>(page, 1208)->SetCheck(BST_UNCHECKED);
        Sc<CButton>(page, 1208)->NotifyParent(BN_CLICKED);
        return IDOK;
      },
      &messages);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetSubSetting(8, 1)->GetParam(0), 30);
  EXPECT_EQ(data.GetSubSetting(8, 1)->GetParam(1), 40);
  EXPECT_FALSE(data.GetSubSetting(8, 0)->GetSubChart());
}

}  // namespace
