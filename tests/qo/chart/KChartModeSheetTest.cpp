// The K-line settings sheet: which pages it shows and how its mnemonics find them, the default
// settings it saves, the general page's frequency list and rotation period, and the chart-type
// page's writes for every frequency and its checks.

#include "qo/chart/KChartModeSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/pane/PaneRecord.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty user folder under the scratch directory and the loaded dialog
// resources, so that settings saved by one test, such as def.xml, neither touch the real user
// folders nor reach the next test.
class KChartModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_root = QoTestScratch() / "kchartsheet";
    // Leftovers of an earlier run have to go first: an old def.xml would satisfy the existence
    // check of the saved-defaults test even if nothing had been saved.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "User" / "Data");
    // The override must be in place before SetRootFromModule, which takes the user root from the
    // module folder. TearDown relies on the same order: it clears the override, then sets the root
    // again.
    SetModuleFolderOverride(m_root.string());
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override {
    m_resources.Unload();
    SetModuleFolderOverride("");
    GetUserFolders()->SetRootFromModule(nullptr);
  }

  fs::path m_root;
  CResourceLibrary m_resources;
};

template <typename T>
T* KcItem(CWnd& page, int id) {
  // The cast is unchecked, so T must be the class of the control behind this id.
  return static_cast<T*>(page.GetDlgItem(id));
}

void KcPress(CWnd& sheet, UINT id) {
  // SendMessage returns only after the sheet has handled the command, so callers can check the
  // active tab on the next line. The id travels in the low word and the notification in the high
  // word.
  sheet.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

TEST_F(KChartModeSheetTest, PagesFollowTheOpenKindAndTheSettingsMarks) {
  struct Case {
    const char* name;
    // One mark per page, in tab order: 0 the general page, 1 the chart type, 2 the main chart, 3
    // the sub-charts.
    int showPan[4];
    int kind;
    int pages;
    bool general;
  };
  // Kind 0 looks at mark 1 alone, kind 1 at marks 2 and 3, kind 2 at all four. So {1, 1, 0, 1}
  // with kind 1 leaves one page, the sub-charts, although three marks are set.
  const Case cases[] = {
      {"chart-type command, marked", {1, 1, 1, 1}, 0, 1, false},
      {"chart-type command, unmarked", {1, 0, 1, 1}, 0, 0, false},
      {"chart commands: the main chart and the sub-charts", {1, 1, 1, 1}, 1, 2, false},
      {"chart commands, main chart unmarked", {1, 1, 0, 1}, 1, 1, false},
      {"chart commands, neither chart page marked", {1, 1, 0, 0}, 1, 0, false},
      {"every marked page", {1, 0, 0, 0}, 2, 1, true},
      {"every page", {1, 1, 0, 0}, 2, 2, true},
  };
  for (const Case& c : cases) {
    CKChartModeSheet sheet;
    // The marks must be written before SelectPages, which picks the pages from them.
    for (int i = 0; i < 4; ++i) sheet.GetWorkingData().SetShowPan(i, c.showPan[i]);
    sheet.SelectPages(c.kind);
    EXPECT_EQ(sheet.GetPageCount(), c.pages) << c.name;
    EXPECT_EQ(sheet.GetPageIndex(&sheet.GetGeneralPage()) == 0, c.general) << c.name;
    EXPECT_EQ(sheet.GetPageFlag(CKChartModeSheet::kGeneral) != 0, c.general) << c.name;
  }
  // The pane's own commands show every page, or the chart pages.
  EXPECT_EQ(CKChartModeSheet(nullptr, 1).GetPageCount(), 4);
  CKChartModeSheet charts(nullptr, 2);
  EXPECT_EQ(charts.GetPageCount(), 2);
  EXPECT_EQ(charts.GetPageIndex(&charts.GetMainChartPage()), 0);
  EXPECT_EQ(charts.GetPageIndex(&charts.GetSubChartPage()), 1);
  EXPECT_EQ(CKChartModeSheet(nullptr, 3).GetPageCount(), 1);
}

TEST_F(KChartModeSheetTest, MnemonicsFindTheirPagesAmongThoseShown) {
  CKChartModeSheet sheet(nullptr, 1);
  // The script answers the modal requests while it is in scope, so it must exist before DoModal.
  // Its dialog branch runs with the sheet open, and the id it returns closes the sheet and becomes
  // DoModal's result.
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    KcPress(sheet, 1116);  // Alt+M: the chart type, the second tab
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    KcPress(sheet, 1118);  // Alt+B: the sub-charts, the fourth tab
    EXPECT_EQ(sheet.GetActiveIndex(), 3);
    KcPress(sheet, 1117);  // Alt+I: the main chart, the third tab
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    KcPress(sheet, 1115);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(KChartModeSheetTest, SavedDefaultsDropTheDraggedHeightsAndTheZoom) {
  // The default record is global and outlives the fixture, so it is emptied here and again at the
  // end; otherwise the line width of 4 would carry over into later tests.
  g_DefaultPaneRecord.Reset();
  CKChartModeSheet sheet(nullptr, 1);
  CKChartModeData& data = sheet.GetWorkingData();
  const int freq = data.GetFreq();
  // The heights and the zoom are moved off their defaults so that dropping them shows. The line
  // width is the control: an ordinary setting that has to survive the save.
  data.SetMainY(freq, 240);
  data.SetSubY(freq, 0, 90);
  data.ZoomIn();
  data.SetLineWidth(4);
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    // Any question asked while saving is answered with Yes; only the dialog request itself runs
    // the checks.
    if (r.kind != win::ModalKind::Dialog) return IDYES;
    EXPECT_TRUE(sheet.SaveAsDefaults());
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  auto* defaults = DYNAMIC_DOWNCAST(CKChartModeData, g_DefaultPaneRecord.GetModeData(10));
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->GetLineWidth(), 4);
  EXPECT_EQ(defaults->GetMainY(freq), 0);
  EXPECT_EQ(defaults->GetSubY(freq, 0), 0);
  EXPECT_EQ(defaults->GetZoomIndex(), CKChartModeData::DEFAULT_ZOOM);
  EXPECT_TRUE(defaults->HasPaneSettings());
  EXPECT_EQ(data.GetMainY(freq), 240) << "the working copy keeps its sizes";
  EXPECT_TRUE(fs::exists(m_root / "User" / "Data" / "def.xml"));
  g_DefaultPaneRecord.DeleteAllModeData();
}

TEST_F(KChartModeSheetTest, RestoredDefaultsReachTheShownPagesOnlyAfterYes) {
  g_DefaultPaneRecord.Reset();
  auto* defaults = DYNAMIC_DOWNCAST(CKChartModeData, g_DefaultPaneRecord.CreateModeData(10));
  ASSERT_NE(defaults, nullptr);
  defaults->SetLineWidth(2);
  // A fresh sheet for each answer keeps the rounds independent. The defaults hold width 2 and the
  // working copy 5, so No must leave 5 and Yes must bring 2.
  for (int answer : {IDNO, IDYES}) {
    CKChartModeSheet sheet(nullptr, 1);
    CKChartModeData& data = sheet.GetWorkingData();
    data.SetLineWidth(5);
    bool dialogRan = false;
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind != win::ModalKind::Dialog) return answer;
      // The body may run just once per sheet, and the flag also shows after DoModal that it ran at
      // all; without that, skipped expectations would pass unnoticed.
      if (dialogRan) return IDOK;
      dialogRan = true;
      sheet.RestoreDefaults();
      const int shown = KcItem<CComboBox>(sheet.GetGeneralPage(), 1292)->GetCurSel();
      EXPECT_EQ(data.GetLineWidth(), answer == IDYES ? 2 : 5) << answer;
      // The list index is the line width less one: width 2 is item 1, width 5 is item 4. Reading
      // the control as well as the data proves that the open page was refreshed.
      EXPECT_EQ(shown, answer == IDYES ? 1 : 4) << answer;
      return IDCANCEL;
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialogRan);
  }
  g_DefaultPaneRecord.DeleteAllModeData();
}

TEST_F(KChartModeSheetTest, GeneralPageFrequenciesSwitchesAndRotationPeriod) {
  CKChartModeSheet sheet(nullptr, 1);
  CKChartModeData& data = sheet.GetWorkingData();
  // Code 1 is not offered by the page's list, so the box falls back to showing code 2 while the
  // settings still hold 1. Opening the page must not change the frequency by itself.
  data.SetFreq(1);
  data.SetSymbolRotate(0);
  data.SetSymbolCycleTime(9);
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    CWnd& page = sheet.GetGeneralPage();
    auto* freq = KcItem<CComboBox>(page, 1290);
    EXPECT_EQ(freq->GetCount(), 21);
    for (int i = 0; i < freq->GetCount(); ++i) EXPECT_NE(freq->GetItemData(i), 1u);
    EXPECT_EQ(freq->GetItemData(freq->GetCurSel()), 2u);
    EXPECT_EQ(data.GetFreq(), 1) << "kept until the user picks";
    // Switches are written at once.
    KcItem<CButton>(page, 1208)->Click();
    // A freshly constructed settings object supplies the starting state, so the check holds
    // whether the grid is on or off by default.
    EXPECT_EQ(data.GetShowGrid(), !CKChartModeData().GetShowGrid());
    KcItem<CButton>(page, 1178)->Click();
    EXPECT_TRUE(data.IsSymbolLocked());
    // With rotation off a period out of range is neither checked nor written.
    EXPECT_FALSE(KcItem<CWnd>(page, 1123)->IsWindowEnabled());
    // 999 goes into the disabled box on purpose: OK must still succeed, and the stored period must
    // still be 9 afterwards.
    KcItem<CQOSpinBox>(page, 1123)->SetValue(999);
    freq->SetCurSel(freq->GetCount() - 1);
    // Selecting from code sends no notification, so the change is announced by hand; without it
    // the page would not write the new frequency.
    freq->NotifyParent(CBN_SELCHANGE);
    EXPECT_EQ(data.GetFreq(), static_cast<int>(freq->GetItemData(freq->GetCount() - 1)));
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(data.GetSymbolCycleTime(), 9);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(KChartModeSheetTest, WatchListNamesByKindAndAnUnknownListKeepsTheText) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("kchartsheet"));
  CQOSymbolListMgr* lists = hub->GetSymbolListMgr();
  ASSERT_TRUE(lists->AddSymbolList("ID_2", LIST_TYPE_USER, "Mine", "2330.TW", 0));
  QOSymbolListInfo info{};
  ASSERT_TRUE(lists->GetQOSymbolListInfo(lists->GetDefaultListIdx(), &info, LIST_TYPE_USER));
  const std::string defaultName = info.szName;
  ASSERT_FALSE(defaultName.empty());
  // If the default list had the same name, the cases below could not tell a successful lookup from
  // the fallback.
  ASSERT_NE(defaultName, "Mine");
  struct Case {
    const char* text;
    BOOL found;
    std::string name;
  };
  // The text is the list kind, a comma and the list id. The same ID_2 gives "Mine" under kind 1
  // but the default list's name under kind 4, where the id is not looked up.
  const Case cases[] = {
      {"1,ID_2", TRUE, "Mine"},
      {"4,ID_2", TRUE, defaultName},  // kinds without a lookup show the default list
      {"5,whatever", TRUE, defaultName},
      {"1,NO_SUCH_LIST", FALSE, "as before"},
      {"6,NO_SUCH_LIST", FALSE, "as before"},
  };
  for (const Case& c : cases) {
    // The preset text shows that a failed lookup leaves the output argument untouched rather than
    // clearing it.
    std::string name = "as before";
    EXPECT_EQ(CKChartGeneralPage::ListNameOf(c.text, name), c.found) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
  }
  hub.Stop();
}

// A symbol checked on the general page completes the settings: without a compare symbol they
// take one (here the watch list's first symbol, as the hub serves no benchmarks without the
// engine).
TEST_F(KChartModeSheetTest, CheckedSymbolBringsACompareSymbol) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("kchartsheet"));
  ASSERT_TRUE(hub->GetSymbolListMgr()->AddSymbolList("L1", LIST_TYPE_USER, "Mine", "1101.TW", 0));
  // The empty string covers settings without a compare symbol, which must gain 1101.TW; 2317.TW
  // covers an existing one, which must not be replaced.
  for (const char* compare : {"", "2317.TW"}) {
    SCOPED_TRACE(compare);
    CKChartModeSheet sheet(nullptr, 1);
    CKChartModeData& data = sheet.GetWorkingData();
    data.SetFreq(1);
    CListID list(LIST_TYPE_USER, "L1");
    data.SetListID(&list);
    data.SetCompareSymbolForAllFreqs(compare);
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      // Typed without its market suffix: the check on OK completes it, so the settings end up with
      // 2330.TW.
      KcItem<CWnd>(sheet.GetGeneralPage(), 1121)->SetWindowText("2330");
      sheet.PressButton(IDOK);
      return IDOK;
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    std::string symbol;
    EXPECT_TRUE(data.GetSymbolID(symbol));
    EXPECT_EQ(symbol, "2330.TW");
    std::string taken;
    EXPECT_TRUE(data.GetCompareSymbol(taken));
    EXPECT_EQ(taken, *compare ? compare : "1101.TW");
  }
  hub.Stop();
}

TEST_F(KChartModeSheetTest, ChartTypePageWritesEveryFrequencyAndRefusesAnEmptyChart) {
  CKChartModeSheet sheet(nullptr, 1);
  CKChartModeData& data = sheet.GetWorkingData();
  int messages = 0;
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    // Message boxes are counted rather than just answered, since the test depends on when a check
    // speaks up: not at Apply, and once at the refused OK.
    if (r.kind == win::ModalKind::MessageBox) {
      ++messages;
      return IDOK;
    }
    EXPECT_TRUE(sheet.SetActivePage(1));
    CWnd& page = sheet.GetTypePage();
    // Three-line break: every frequency at once, before OK.
    KcItem<CButton>(page, 1189)->Click();
    for (int freq : {2, 8, 16}) EXPECT_EQ(data.GetMainSetting(freq)->GetType(), 6) << freq;
    KcItem<CButton>(page, 1184)->Click();
    for (int freq : {2, 8, 16}) EXPECT_EQ(data.GetMainSetting(freq)->GetCoord(), 2) << freq;
    // Not a point-and-figure chart: a bad box size is neither checked nor written.
    int boxBefore = 0;
    // The stored box size is read first and compared after Apply, so the test doesn't depend on
    // the default value.
    data.GetOXParam(1, boxBefore);
    KcItem<CQOSpinBox>(page, 1124)->SetValue(-99999999);
    KcItem<CQOSpinBox>(page, 1126)->SetValue(7);
    sheet.PressButton(ID_APPLY_NOW);
    EXPECT_EQ(messages, 0);
    int box = 0;
    data.GetOXParam(1, box);
    EXPECT_EQ(box, boxBefore);
    // The same Apply does write the field that belongs to the current chart type, so the untouched
    // box size is not simply a page that saved nothing.
    EXPECT_EQ(data.GetMainSetting(8)->GetTLB(), 7);

    // No main chart and none of the first five sub-charts: refused with a message.
    KcItem<CButton>(page, 1188)->Click();
    // Only index 5, the sixth sub-chart, is left shown. It doesn't count towards the first five,
    // so with the main chart off the chart is treated as empty.
    for (int i = 0; i < 6; ++i) data.GetSubSetting(data.GetFreq(), i)->SetShown(i == 5);
    sheet.PressButton(IDOK);
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    // One sub-chart among the first five is enough to pass the check, so the IDOK returned next
    // can close the sheet.
    data.GetSubSetting(data.GetFreq(), 0)->SetShown(true);
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(data.GetChartType(data.GetFreq()), 5);
}

TEST(KChartMainChartParams, StoredValuesOutsideTheirRangeShowTheDefault) {
  struct Case {
    int param;
    int stored;
    int shown;
  };
  // Range and default both depend on the parameter: for parameter 5, 1000 is out and becomes 240
  // while 720 stays; for parameter 21, 150 becomes 5 while 99 stays. A stored 0 is out of range
  // for parameter 0.
  const Case cases[] = {{0, 0, 5},  {5, 1000, 240}, {5, 720, 720}, {11, 1001, 200},
                        {16, 3, 3}, {20, 100, 10},  {21, 150, 5},  {21, 99, 99}};
  for (const Case& c : cases)
    EXPECT_EQ(CKChartMainChartPage::CheckedParam(c.param, c.stored), c.shown)
        << c.param << " " << c.stored;
}

TEST_F(KChartModeSheetTest, MainChartPageKeepsEditsPerFrequencyAndWritesThemAll) {
  CKChartModeSheet sheet(nullptr, 2);
  CKChartModeData& data = sheet.GetWorkingData();
  data.SetFreq(8);
  CKChartMainSetting* daily = data.GetMainSetting(8);
  daily->SetMAShown(0, true);
  daily->SetMAPeriod(0, 1000);  // out of range: shows the default
  daily->SetBBandShown(false);
  daily->SetBBandParam(0, 77);  // hidden: kept as stored
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    CWnd& page = sheet.GetMainChartPage();
    auto* freq = static_cast<CComboBox*>(page.GetDlgItem(1290));
    auto* ma1 = static_cast<CQOSpinBox*>(page.GetDlgItem(1121));
    EXPECT_EQ(freq->GetItemData(freq->GetCurSel()), 8u);
    EXPECT_EQ(ma1->GetValue(), 5);
    ma1->SetValue(7);
    // Picks a frequency by its code, not its position, then notifies the page as a user's choice
    // would. The page then keeps the edits of the frequency it leaves and loads those of the new
    // one.
    auto choose = [&](DWORD_PTR code) {
      for (int i = 0; i < freq->GetCount(); ++i)
        if (freq->GetItemData(i) == code) freq->SetCurSel(i);
      freq->NotifyParent(CBN_SELCHANGE);
    };
    choose(9);
    // The box must have been reloaded for code 9; if it still showed 7, the daily edit would leak
    // into the weekly settings.
    EXPECT_NE(ma1->GetValue(), 7);
    static_cast<CButton*>(page.GetDlgItem(1208))->SetCheck(BST_CHECKED);
    static_cast<CButton*>(page.GetDlgItem(1208))->NotifyParent(BN_CLICKED);
    ma1->SetValue(11);
    // Leaving code 9 stores its 11 in that frequency's record, and coming back shows the 7 typed
    // before. Both edits therefore wait in the page's records until OK writes them.
    choose(8);
    EXPECT_EQ(ma1->GetValue(), 7) << "the daily edit was kept";
    EXPECT_EQ(sheet.GetMainChartPage().GetRecord(9)->ma[0], 11);
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(data.GetMainSetting(8)->GetMAPeriod(0), 7);
  EXPECT_EQ(data.GetMainSetting(9)->GetMAPeriod(0), 11);
  EXPECT_TRUE(data.GetMainSetting(9)->IsMAShown(0));
  // OK writes the records of all frequencies, yet a parameter of a hidden overlay must come
  // through unchanged.
  EXPECT_EQ(data.GetMainSetting(8)->GetBBandParam(0), 77);
}

TEST_F(KChartModeSheetTest, MainChartPageNamesEveryChoiceOfItsLists) {
  CKChartModeSheet sheet(nullptr, 3);
  // The id of a combo box and the number of choices it must offer.
  struct Case {
    int id;
    int count;
  } const cases[] = {
      {1291, 3}, {1296, 3}, {1297, 6}, {1302, 6}, {1303, 4}, {1308, 2}, {1309, 4},
  };
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    CWnd& page = sheet.GetMainChartPage();
    for (const Case& c : cases) {
      auto* box = static_cast<CComboBox*>(page.GetDlgItem(c.id));
      EXPECT_EQ(box->GetCount(), c.count) << c.id;
      for (int i = 0; i < c.count; ++i) {
        std::string text;
        box->GetLBText(i, text);
        // The count alone would miss a choice whose text failed to load, as it would still take up
        // an item.
        EXPECT_FALSE(text.empty()) << c.id << " item " << i;
      }
    }
    return IDCANCEL;
  });
  sheet.DoModal();
}

TEST_F(KChartModeSheetTest, MainChartPageCopiesToEveryFrequencyAndChecksTheSarOrder) {
  CKChartModeSheet sheet(nullptr, 3);
  CKChartModeData& data = sheet.GetWorkingData();
  data.SetFreq(8);
  int messages = 0;
  std::string message;
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind == win::ModalKind::MessageBox) {
      ++messages;
      message = r.text;
      return IDOK;
    }
    CWnd& page = sheet.GetMainChartPage();
    auto* ma2 = static_cast<CQOSpinBox*>(page.GetDlgItem(1122));
    ma2->SetValue(33);  // not switched away from: still copied
    // The copy takes the values now in the controls, so 33 must reach the records of the other
    // frequencies without a frequency change first.
    static_cast<CButton*>(page.GetDlgItem(1101))->Click();
    for (int code : {2, 9, 16}) EXPECT_EQ(sheet.GetMainChartPage().GetRecord(code)->ma[1], 33);
    // A SAR start not below its maximum is refused.
    static_cast<CButton*>(page.GetDlgItem(1217))->Click();
    // The two boxes use different units, hundredths here and tenths for the maximum. So 10 and 1
    // both mean 0.1, and equal values are refused because the start must be strictly lower.
    static_cast<CQOSpinBox*>(page.GetDlgItem(1135))->SetValue(10);  // 0.10
    static_cast<CQOSpinBox*>(page.GetDlgItem(1137))->SetValue(1);   // 0.1
    sheet.PressButton(IDOK);
    EXPECT_EQ(messages, 1);
    // Checked separately because a missing string resource could make both sides of the next
    // comparison empty and so equal.
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message, win::LoadStringText(43517));
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    // Now 0.10 is below 0.5, so the second OK passes.
    static_cast<CQOSpinBox*>(page.GetDlgItem(1137))->SetValue(5);  // 0.5
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(data.GetMainSetting(16)->GetMAPeriod(1), 33);
  EXPECT_TRUE(data.GetMainSetting(8)->GetSARShown());
  // The setting holds the box's own units, so the maximum of 0.5 is stored as 5.
  EXPECT_EQ(data.GetMainSetting(8)->GetSARParam(2), 5);
}

}  // namespace
