// One table over the mode sheets: open a sheet on its working settings, change a page as a user
// does, press OK; the settings hold the change, and a sheet opened again on them and closed with
// OK leaves them as they were (every page loads what it saves).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qo/alert/SignalModeSheet.h"
#include "qo/chart/KChartModeSheet.h"
#include "qo/optionboard/OptionModeSheet.h"
#include "qo/dockpane/AdvModeSheet.h"
#include "qo/dockpane/BarModeSheet.h"
#include "qo/dockpane/EffectModeSheet.h"
#include "qo/dockpane/MatchReportModeSheet.h"
#include "qo/dockpane/MultiChartModeSheet.h"
#include "qo/dockpane/NewsModeSheet.h"
#include "qo/dockpane/QuickReportModeSheet.h"
#include "qo/dockpane/UserPaneModeSheet.h"
#include "qo/quotelist/QuoteModeSheet.h"
#include "qo/sector/SectorModeSheet.h"
#include "qo/tick/TickModeSheet.h"
#include "qo/tick/ZAVModeSheet.h"
#include "qoStock/StockKey.h"
#include "qoUtil/AttrSet.h"
#include "support/AttrElement.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

// Loads the resources that the sheets' dialogs and texts come from. The base SetUp runs first, and
// a fatal failure while loading ends SetUp, so the test body does not run without them.
class ModeSheetRoundTripTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }

  CResourceLibrary m_resources;
};

// The cast is unchecked: T must be the class the page really uses for the control with this id, or
// the calls made through the pointer are undefined.
template <typename T>
T* RtItem(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

// Setting the selection from code sends no notice in Windows, while a user's choice does. The
// helper sends CBN_SELCHANGE itself so that the page's handler runs as it would for a user.
void RtChoose(CComboBox* box, int index) {
  box->SetCurSel(index);
  box->NotifyParent(CBN_SELCHANGE);
}

// Finds an entry by its stored value and not its position, so a case does not depend on the order
// of the list. The answer is -1 when no entry carries the value.
int RtIndexOfData(CComboBox* box, DWORD_PTR data) {
  for (int i = 0; i < box->GetCount(); ++i)
    if (box->GetItemData(i) == data) return i;
  return -1;
}

// Writes the settings into a new empty element on each call, so two results can be compared as
// plain strings without anything left from an earlier save.
std::string RtSaved(CModeData& data) {
  CElement out("<Mode/>", TRUE);
  EXPECT_TRUE(data.SaveAttrs(out.set.get(), 0));
  return out.Xml();
}

// One row of the table. The test calls make twice, for the sheet that is changed and for the one
// opened on the result, and check twice, on both sets of settings. So check must only read, and
// must not rely on state left by change.
struct SheetCase {
  const char* name;
  std::function<std::unique_ptr<CModePropertySheet>()> make;
  int page;
  // What the user does on the page.
  std::function<void(CWnd& page)> change;
  // What the settings hold afterwards.
  std::function<void(CModeData& data)> check;
};

// Runs the sheet to OK on the page; FALSE when the sheet did not end with OK.
bool RunToOk(CModePropertySheet& sheet, int nPage, const std::function<void(CWnd&)>& change) {
  // DoModal does not return until the sheet is closed, so the page is worked from this callback,
  // which runs while the sheet is open. The script must therefore exist before DoModal is called.
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    // Other modal requests, such as a message box raised during the run, are answered with OK and
    // leave the page alone.
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    // The page is made active before it is used, since a property page gets its window and
    // controls when it is first shown. Without this the control lookups in change could find
    // nothing.
    EXPECT_TRUE(sheet.SetActivePage(nPage));
    if (change) change(*sheet.GetPage(nPage));
    return IDOK;
  });
  const INT_PTR result = sheet.DoModal();
  // An error noted by the script is reported here even if the sheet still ended with OK; the first
  // one is given as the message.
  EXPECT_TRUE(script.Errors().empty()) << (script.Errors().empty() ? "" : script.Errors()[0]);
  return result == IDOK;
}

// The pane flag is set on the working data before the sheet opens, so the pages load with it in
// place. Ownership then goes to the caller through the base class pointer, which lets one table
// hold sheets of different classes.
std::unique_ptr<CModePropertySheet> TickSheet() {
  auto sheet = std::make_unique<CTickModeSheet>(nullptr);
  sheet->GetWorkingData().SetPaneSettings(TRUE);
  return sheet;
}

std::unique_ptr<CModePropertySheet> ZAVSheet() {
  auto sheet = std::make_unique<ZAVModeSheet>(nullptr);
  sheet->GetWorkingData().SetPaneSettings(TRUE);
  return sheet;
}

std::unique_ptr<CModePropertySheet> KChartSheet() {
  auto sheet = std::make_unique<CKChartModeSheet>(nullptr, 1);
  sheet->GetWorkingData().SetPaneSettings(TRUE);
  return sheet;
}

std::unique_ptr<CModePropertySheet> QuoteSheet() {
  auto sheet = std::make_unique<CQuoteModeSheet>(nullptr);
  sheet->GetWorkingData().SetPaneSettings(TRUE);
  return sheet;
}

std::unique_ptr<CModePropertySheet> OptionSheet() {
  auto sheet = std::make_unique<COptionModeSheet>(nullptr);
  sheet->GetWorkingData().SetPaneSettings(TRUE);
  return sheet;
}

// The hub's option series and an authorised exchange, while the table runs.
class RtOptionSeries {
 public:
  // Puts replacement data in shared static state, so the old exchange function is saved in the
  // initialiser, before the body overwrites it. An object of this class must exist before an
  // option sheet is opened and live until that sheet is done.
  RtOptionSeries() : m_saved(COptionBoardPage::AuthorizedExchangeNames()) {
    // The two series differ only in their month, so choosing the second entry on the page can be
    // told from the first by the symbol it leaves, TXO202602.
    CStockKey::SetInfoRecords(17, {{"臺指選擇權", "TXO", "TXO", "202601", "TXO202601"},
                                   {"臺指選擇權", "TXO", "TXO", "202602", "TXO202602"}});
    COptionBoardPage::AuthorizedExchangeNames() = [] {
      return std::vector<std::string>{"臺指選擇權"};
    };
  }
  // Restores the function and frees the records even when an ASSERT leaves the test early, so
  // later tests do not see this data.
  ~RtOptionSeries() {
    COptionBoardPage::AuthorizedExchangeNames() = m_saved;
    CStockKey::FreeInfoData();
  }

 private:
  COptionBoardPage::ExchangeNamesFn m_saved;
};

// DYNAMIC_DOWNCAST gives null for an object of another class, and the result is dereferenced at
// once. The check of a table row must therefore use the helper that matches the sheet its make
// builds; the same holds for the other helpers of this kind.
COptionModeData& RtOption(CModeData& data) { return *DYNAMIC_DOWNCAST(COptionModeData, &data); }

std::unique_ptr<CModePropertySheet> SignalSheet() {
  auto sheet = std::make_unique<CSignalModeSheet>(nullptr);
  sheet->GetWorkingData().SetPaneSettings(TRUE);
  return sheet;
}

std::unique_ptr<CModePropertySheet> SectorSheet() {
  auto sheet = std::make_unique<CSectorModeSheet>(nullptr);
  sheet->GetWorkingData().SetPaneSettings(TRUE);
  return sheet;
}

// The dock panes' sheets.
template <typename Sheet>
std::unique_ptr<CModePropertySheet> DockSheet() {
  // Works for a sheet class that can be built from a null parent and whose working data has
  // SetPaneSettings. A sheet that needs more arguments, as CKChartModeSheet does, has its own
  // function above.
  auto sheet = std::make_unique<Sheet>(nullptr);
  sheet->GetWorkingData().SetPaneSettings(TRUE);
  return sheet;
}

CSignalModeData& RtSignal(CModeData& data) { return *DYNAMIC_DOWNCAST(CSignalModeData, &data); }
CSectorModeData& RtSector(CModeData& data) { return *DYNAMIC_DOWNCAST(CSectorModeData, &data); }

CMultiChartModeData& RtMulti(CModeData& data) {
  return *DYNAMIC_DOWNCAST(CMultiChartModeData, &data);
}
CUserPaneModeData& RtUser(CModeData& data) { return *DYNAMIC_DOWNCAST(CUserPaneModeData, &data); }
CAdvModeData& RtAdv(CModeData& data) { return *DYNAMIC_DOWNCAST(CAdvModeData, &data); }
CBarModeData& RtBar(CModeData& data) { return *DYNAMIC_DOWNCAST(CBarModeData, &data); }
CNewsModeData& RtNews(CModeData& data) { return *DYNAMIC_DOWNCAST(CNewsModeData, &data); }
CEffectModeData& RtEffect(CModeData& data) { return *DYNAMIC_DOWNCAST(CEffectModeData, &data); }
CMatchReportModeData& RtMatch(CModeData& data) {
  return *DYNAMIC_DOWNCAST(CMatchReportModeData, &data);
}
CQuickReportModeData& RtQuick(CModeData& data) {
  return *DYNAMIC_DOWNCAST(CQuickReportModeData, &data);
}

CQuoteModeData& RtQuote(CModeData& data) { return *DYNAMIC_DOWNCAST(CQuoteModeData, &data); }
CKChartModeData& RtKChart(CModeData& data) { return *DYNAMIC_DOWNCAST(CKChartModeData, &data); }
CTickModeData& RtTick(CModeData& data) { return *DYNAMIC_DOWNCAST(CTickModeData, &data); }
ZAVModeData& RtZAV(CModeData& data) { return *DYNAMIC_DOWNCAST(ZAVModeData, &data); }

TEST_F(ModeSheetRoundTripTest, OpenChangeOkReloadKeepsWhatWasSet) {
  // The number after the factory is the page index within the sheet, from 0. Most getters are
  // compared with fixed numbers; where a click flips a default, the value expected is taken from
  // fresh settings instead.
  const SheetCase cases[] = {
      {"tick general", &TickSheet, 0,
       [](CWnd& page) {
         RtItem<CWnd>(page, 1105)->SendMessage(BM_CLICK);  // layout 3
         auto* subchart = RtItem<CComboBox>(page, 1290);
         // The entry is found by its value 4, which is what GetSubchart must return, and not by
         // its place in the list.
         subchart->SetCurSel(RtIndexOfData(subchart, 4));
         RtItem<CButton>(page, 1178)->Click();  // lock the symbol
         RtItem<CButton>(page, 1180)->Click();  // tabs on top
         RtItem<CButton>(page, 1209)->Click();  // no title
         RtItem<CButton>(page, 1213)->Click();  // group information
         RtItem<CButton>(page, 1210)->Click();  // rotate the children
         RtItem<CQOSpinBox>(page, 1123)->SetValue(45);
         RtItem<CComboBox>(page, 1291)->SetCurSel(2);
       },
       [](CModeData& data) {
         CTickModeData& tick = RtTick(data);
         EXPECT_EQ(tick.GetLayout(), 3);
         EXPECT_EQ(tick.GetSubchart(), 4);
         EXPECT_EQ(tick.GetLockSymbolValue(), 1);
         EXPECT_EQ(tick.GetTabAlignType(), 1);
         EXPECT_EQ(tick.GetShowTitle(), 0);
         EXPECT_EQ(tick.GetShowGroupInfo(), 1);
         EXPECT_EQ(tick.GetRotate(), 1);
         EXPECT_EQ(tick.GetCycleTime(), 45);
       }},
      {"tick chart", &TickSheet, 1,
       [](CWnd& page) {
         RtItem<CButton>(page, 1194)->Click();  // chart 4
         RtItem<CButton>(page, 1184)->Click();  // percent scale
         RtItem<CQOSpinBox>(page, 1121)->SetValue(30);
         RtItem<CButton>(page, 1186)->Click();  // label 2
         RtItem<CButton>(page, 1188)->Click();  // colour 2
         RtItem<CButton>(page, 1209)->Click();  // volume differences
         RtItem<CButton>(page, 1190)->Click();  // volume scale 2
         RtItem<CComboBox>(page, 1290)->SetCurSel(3);
         RtItem<CButton>(page, 1214)->Click();  // highest and lowest
         RtItem<CButton>(page, 1218)->Click();  // no average line
       },
       [](CModeData& data) {
         CTickModeData& tick = RtTick(data);
         EXPECT_EQ(tick.GetChart(), 4);
         EXPECT_EQ(tick.GetYScale(), 4);
         EXPECT_EQ(tick.GetPercent(), 30);
         EXPECT_EQ(tick.GetYLabel(), 2);
         EXPECT_EQ(tick.GetLineColor(), 2);
         EXPECT_EQ(tick.GetVolume(), 3);
         EXPECT_EQ(tick.GetVolumeScale(), 2);
         // The combo box index is zero-based and the width starts at 1, so index 3 is stored as
         // width 4. The K-line, multi-chart and advance/decline cases follow the same rule.
         EXPECT_EQ(tick.GetLineWidth(), 4);
         EXPECT_EQ(tick.GetShowMaxMinPrice(), 1);
         EXPECT_EQ(tick.GetShowAvgLine(), 0);
       }},
      {"tick rotation", &TickSheet, 2,
       [](CWnd& page) {
         auto* avail = RtItem<CListBox>(page, 1240);
         for (int i = 0; i < 3; ++i) {
           // Adding an entry takes it out of the available list, so the next one moves up to index
           // 0. Choosing index 0 three times therefore adds the panes 1, 2 and 3 in that order.
           avail->SetCurSel(0);
           RtItem<CButton>(page, 1101)->Click();
         }
         RtItem<CCheckListBox>(page, 1241)->SetCheck(1, BST_UNCHECKED);
       },
       [](CModeData& data) {
         CTickModeData& tick = RtTick(data);
         EXPECT_EQ(tick.GetRotatePaneID(), (std::vector<unsigned>{1, 2, 3}));
         // Clearing the check mark at index 1 takes pane 2 out of the selection but leaves it in
         // the list above, so membership and selection are stored apart.
         EXPECT_EQ(tick.GetSelectRotatePaneID(), (std::vector<unsigned>{1, 3}));
       }},
      {"time-and-sales general", &ZAVSheet, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1178)->Click();  // ticker
         RtChoose(RtItem<CComboBox>(page, 1291), 2);
         RtItem<CButton>(page, 1209)->Click();  // no title
       },
       [](CModeData& data) {
         EXPECT_EQ(RtZAV(data).GetType(), 2);
         // The stored value is not the index: the third entry, index 2, stands for 6.
         EXPECT_EQ(RtZAV(data).GetMarqueeData(), 6);
         EXPECT_EQ(RtZAV(data).GetShowTitle(), 0);
       }},
      {"K-line general", &KChartSheet, 0,
       [](CWnd& page) {
         auto* freq = RtItem<CComboBox>(page, 1290);
         RtChoose(freq, RtIndexOfData(freq, 10));
         RtItem<CButton>(page, 1208)->Click();  // grid
         RtItem<CButton>(page, 1211)->Click();  // highest and lowest
         RtItem<CButton>(page, 1209)->Click();  // rotate the symbols
         RtItem<CQOSpinBox>(page, 1123)->SetValue(20);
         RtChoose(RtItem<CComboBox>(page, 1292), 2);
       },
       [](CModeData& data) {
         CKChartModeData& k = RtKChart(data);
         EXPECT_EQ(k.GetFreq(), 10);
         // One click inverts the check box, so the expectation is the opposite of what fresh
         // settings hold. The test stays right if the default changes, as long as the sheet starts
         // from defaults.
         EXPECT_EQ(k.GetShowGrid(), !CKChartModeData().GetShowGrid());
         EXPECT_EQ(k.GetShowHighLowPrice(), !CKChartModeData().GetShowHighLowPrice());
         EXPECT_TRUE(k.GetSymbolRotate());
         EXPECT_EQ(k.GetSymbolCycleTime(), 20);
         EXPECT_EQ(k.GetLineWidth(), 3);
       }},
      {"K-line chart type", &KChartSheet, 1,
       [](CWnd& page) {
         RtItem<CButton>(page, 1186)->Click();  // point and figure
         RtChoose(RtItem<CComboBox>(page, 1292), 1);
         RtItem<CQOSpinBox>(page, 1124)->SetValue(250);
         RtItem<CQOSpinBox>(page, 1123)->SetValue(4);
         RtItem<CButton>(page, 1184)->Click();  // logarithmic
       },
       [](CModeData& data) {
         CKChartModeData& k = RtKChart(data);
         // The chart type is kept per frequency, so it has to be asked for with the frequency the
         // sheet is on.
         EXPECT_EQ(k.GetChartType(k.GetFreq()), 3);
         // Starting from -1 makes the test fail if GetOXParam leaves its output unwritten, since
         // none of the expected values is -1.
         int mode = -1, box = -1, reversal = -1;
         k.GetOXParam(0, mode);
         k.GetOXParam(1, box);
         k.GetOXParam(2, reversal);
         EXPECT_EQ(mode, 1);
         EXPECT_EQ(box, 250);
         EXPECT_EQ(reversal, 4);
         EXPECT_EQ(k.GetCoordType(), 2);
       }},
      {"K-line main chart", &KChartSheet, 2,
       [](CWnd& page) {
         RtItem<CButton>(page, 1213)->Click();  // MA 6
         RtItem<CQOSpinBox>(page, 1126)->SetValue(120);
         RtItem<CButton>(page, 1216)->Click();  // bands
         RtItem<CQOSpinBox>(page, 1131)->SetValue(30);
         RtChoose(RtItem<CComboBox>(page, 1303), 2);
         RtItem<CButton>(page, 1223)->Click();  // zigzag
         // The kind of parameter is chosen before the value is entered, so 80 is what the spin box
         // holds at the end whatever the choice does to it.
         RtChoose(RtItem<CComboBox>(page, 1308), 1);
         RtItem<CQOSpinBox>(page, 1144)->SetValue(80);
       },
       [](CModeData& data) {
         CKChartModeData& k = RtKChart(data);
         const CKChartMainSetting* main = k.GetMainSetting(k.GetFreq());
         // Averages are numbered from 0 in the settings, so the page's MA 6 is index 5. As with
         // the grid, the expected state is the opposite of the default.
         EXPECT_EQ(main->IsMAShown(5), !CKChartMainSetting().IsMAShown(5));
         EXPECT_TRUE(main->GetBBandShown());
         EXPECT_EQ(main->GetBBandParam(0), 30);
         EXPECT_TRUE(main->GetZigZagShown());
         EXPECT_EQ(main->GetZGParamType(), 1);
         EXPECT_EQ(main->GetZGParam(), 80);
       }},
      {"K-line sub-charts", &KChartSheet, 3,
       [](CWnd& page) {
         RtItem<CButton>(page, 1211)->Click();  // sub-chart 4 shown
         RtChoose(RtItem<CComboBox>(page, 1298), 0);
         int family = 0, position = 0;
         // Looks up where indicator 1004 stands in its family, so the combo box index follows the
         // indicator table and is not fixed here. Only the position is used afterwards.
         CKChartSubChartPage::FindIndicator(1004, family, position);
         RtChoose(RtItem<CComboBox>(page, 1293), position);
         RtItem<CQOSpinBox>(page, 1134)->SetValue(30);
         RtItem<CButton>(page, 1213)->Click();  // the sixth
       },
       [](CModeData& data) {
         CKChartModeData& k = RtKChart(data);
         // Sub-charts are counted from 0 as well: the fourth one on the page is index 3 and the
         // sixth is index 5. The settings are again kept per frequency.
         const CKChartSubSetting* sub = k.GetSubSetting(k.GetFreq(), 3);
         EXPECT_TRUE(sub->GetSubChart());
         EXPECT_EQ(sub->GetIndicatorId(1), 1004);
         EXPECT_EQ(sub->GetParam(1), 30);
         EXPECT_EQ(k.GetSubSetting(k.GetFreq(), 5)->GetSubChart(),
                   !CKChartModeData().GetSubSetting(k.GetFreq(), 5)->GetSubChart());
       }},
      {"quote display", &QuoteSheet, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1212)->Click();  // rotate
         RtItem<CQOSpinBox>(page, 1122)->SetValue(25);
         RtItem<CQOSpinBox>(page, 1124)->SetValue(3);
         RtItem<CQOSpinBox>(page, 1125)->SetValue(2);
         RtItem<CButton>(page, 1209)->Click();  // no title
         RtItem<CButton>(page, 1211)->Click();  // no up and down marks
         RtItem<CButton>(page, 1214)->Click();  // cursor
       },
       [](CModeData& data) {
         CQuoteModeData& q = RtQuote(data);
         EXPECT_EQ(q.GetCycleMode(), 1);
         EXPECT_EQ(q.GetCycleTime(), 25);
         EXPECT_EQ(q.GetRow(), 3);
         EXPECT_EQ(q.GetColumn(), 2);
         EXPECT_EQ(q.GetShowTitle(), 0);
         EXPECT_EQ(q.GetShowUpDownSymbol(), 0);
         EXPECT_EQ(q.GetShowCursor(), 1);
       }},
      {"quote groups and alerts", &QuoteSheet, 1,
       [](CWnd& page) {
         RtItem<CListBox>(page, 1240)->SetCurSel(0);
         RtItem<CButton>(page, 1103)->Click();  // the user's lists
         RtItem<CButton>(page, 1211)->Click();  // the message field
       },
       [](CModeData& data) {
         CQuoteModeData& q = RtQuote(data);
         EXPECT_EQ(q.GetGroupIDs(), std::vector<std::string>{""});
         EXPECT_EQ(q.GetGroupTypes(), std::vector<UINT>{1});
         // Unlike the pane rotation of the tick sheet, which lists the selected IDs, the selection
         // here is a number, 0 for the single group, while the group IDs are strings.
         EXPECT_EQ(q.GetSelectedGroups(), std::vector<UINT>{0});
         EXPECT_EQ(q.GetShowMessageField(), 1);
         // Stops this check before element 0 of an empty vector is read. A fatal failure inside
         // the lambda returns only from the lambda, so the test itself goes on.
         ASSERT_EQ(q.GetAlertConditions().size(), 1u);
         EXPECT_EQ(q.GetAlertConditions()[0].bEnabled, 0);
         EXPECT_TRUE(q.GetAlertConditions()[0].values.empty()) << "nothing stored to keep";
       }},
      {"option board", &OptionSheet, 0,
       [](CWnd& page) {
         // Index 1 is the later of the two series that RtOptionSeries supplies, which is why the
         // symbol checked below ends in 202602.
         RtItem<CComboBox>(page, 1290)->SetCurSel(1);  // the second series
         RtItem<CButton>(page, 1182)->Click();         // puts
         RtItem<CButton>(page, 1179)->Click();         // type 2
         RtItem<CButton>(page, 1212)->Click();         // no rotation
       },
       [](CModeData& data) {
         COptionModeData& o = RtOption(data);
         EXPECT_EQ(o.GetSymbolIDText(), "TXO202602");
         // The button for puts is stored as 3, so the show type is a code and not an on/off value.
         EXPECT_EQ(o.m_nShowType, 3);
         EXPECT_EQ(o.GetType(), 2);
         EXPECT_EQ(o.GetCycleMode(), 0);
       }},
      {"multi-chart", &DockSheet<CMultiChartModeSheet>, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1212)->Click();  // cycle
         RtItem<CQOSpinBox>(page, 1122)->SetValue(40);
         RtItem<CQOSpinBox>(page, 1123)->SetValue(2);
         RtItem<CQOSpinBox>(page, 1124)->SetValue(4);
         RtItem<CButton>(page, 1208)->Click();  // lock the symbol
         RtItem<CButton>(page, 1210)->Click();  // volume chart
         RtChoose(RtItem<CComboBox>(page, 1290), 2);
       },
       [](CModeData& data) {
         CMultiChartModeData& m = RtMulti(data);
         EXPECT_EQ(m.GetCycleMode(), 1);
         EXPECT_EQ(m.GetCycleTime(), 40);
         EXPECT_EQ(m.GetRow(), 2);
         EXPECT_EQ(m.GetCol(), 4);
         EXPECT_EQ(m.GetLockSymbol(), TRUE);
         EXPECT_EQ(m.GetVolChart(), 1);
         EXPECT_EQ(m.GetLineWidth(), 3);
       }},
      {"user pane", &DockSheet<CUserPaneModeSheet>, 0,
       [](CWnd& page) {
         RtItem<CWnd>(page, 1121)->SetWindowText("http://pages.invalid/home");
         RtItem<CButton>(page, 1208)->Click();  // no scroll bars
       },
       [](CModeData& data) {
         EXPECT_EQ(RtUser(data).GetLinkAddr(), "http://pages.invalid/home");
         EXPECT_EQ(RtUser(data).GetShowScroll(), 0);
       }},
      {"advance/decline", &DockSheet<CAdvModeSheet>, 0,
       [](CWnd& page) {
         // The markets are numbered from 1, so index 4 gives market 5.
         RtChoose(RtItem<CComboBox>(page, 1290), 4);  // market 5
         RtItem<CButton>(page, 1178)->Click();        // kind 1
         RtItem<CButton>(page, 1209)->Click();        // no title
         RtChoose(RtItem<CComboBox>(page, 1292), 3);
       },
       [](CModeData& data) {
         CAdvModeData& a = RtAdv(data);
         EXPECT_EQ(a.GetAdvID(), 5);
         EXPECT_EQ(a.GetType(), 1);
         EXPECT_EQ(a.GetShowTitle(), 0);
         EXPECT_EQ(a.GetLineWidth(), 4);
       }},
      {"index bar", &DockSheet<CBarModeSheet>, 0,
       [](CWnd& page) {
         RtItem<CListBox>(page, 1240)->SetCurSel(0);
         // The command is sent straight to the page, as the add button would send it, instead of
         // clicking the button.
         page.SendMessage(WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), 0);  // add code 1 below 3
         RtItem<CCheckListBox>(page, 1241)->SetCheck(0, BST_UNCHECKED);
         RtItem<CButton>(page, 1209)->Click();  // no title
       },
       [](CModeData& data) {
         // The list already holds code 3 when the page opens and the added code goes to the end.
         // Clearing the mark at index 0 then takes 3 out of the selection only, which leaves 1.
         EXPECT_EQ(RtBar(data).GetBarIDs(), (std::vector<int>{3, 1}));
         EXPECT_EQ(RtBar(data).GetSelectedBars(), (std::vector<int>{1}));
         EXPECT_EQ(RtBar(data).GetShowTitle(), 0);
       }},
      {"quick report", &DockSheet<CQuickReportModeSheet>, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1186)->Click();  // layout 8
         RtItem<CButton>(page, 1208)->Click();  // follow the trade bar
       },
       [](CModeData& data) {
         EXPECT_EQ(RtQuick(data).GetLayout(), 8);
         EXPECT_EQ(RtQuick(data).GetSyncTradeBar(), 1);
       }},
      {"match report display", &DockSheet<CMatchReportModeSheet>, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1179)->Click();  // the bar
         RtChoose(RtItem<CComboBox>(page, 1290), 2);
         RtItem<CButton>(page, 1208)->Click();  // no title
         RtItem<CButton>(page, 1209)->Click();  // orders not shown
       },
       [](CModeData& data) {
         EXPECT_EQ(RtMatch(data).GetShowType(), 1);
         // Speeds are numbered from 1 while the combo box counts from 0, so index 2 becomes speed
         // 3. The news page does the same, and index 0 on the signal page becomes speed 1.
         EXPECT_EQ(RtMatch(data).GetSpeed(), 3);
         EXPECT_EQ(RtMatch(data).GetShowTitle(), 0);
         // With orders switched off, kind 2 is the one left in the list.
         EXPECT_EQ(RtMatch(data).GetDisTypes(), (std::vector<int>{2}));
       }},
      {"effect", &DockSheet<CEffectModeSheet>, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1209)->Click();  // rotate
         RtItem<CQOSpinBox>(page, 1132)->SetValue(30);
         RtChoose(RtItem<CComboBox>(page, 1290), 2);
         RtItem<CButton>(page, 1181)->Click();  // from a date
         // Month and day are typed with one digit, while the check expects two. So the text must
         // have been read into a date and formatted anew, not merely kept as typed.
         RtItem<CWnd>(page, 1129)->SetWindowText("2020/3/4");
         RtItem<CButton>(page, 25003)->Click();  // hide the price
       },
       [](CModeData& data) {
         CEffectModeData& e = RtEffect(data);
         EXPECT_EQ(e.GetRotate(), 1);
         EXPECT_EQ(e.GetCycleTime(), 30);
         EXPECT_EQ(e.GetFreqType(), 2);
         EXPECT_EQ(e.GetRangeMode(), 1);
         EXPECT_EQ(effect_sheet::FormatDate(e.GetHistDate()), "2020/03/04");
         EXPECT_EQ(e.GetHidePrice(), 1);
       }},
      {"news display", &DockSheet<CNewsModeSheet>, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1178)->Click();  // scrolling
         RtItem<CComboBox>(page, 1292)->SetCurSel(2);
         RtItem<CButton>(page, 1209)->Click();  // no title
       },
       [](CModeData& data) {
         EXPECT_EQ(RtNews(data).GetDisplayMode(), 3);
         EXPECT_EQ(RtNews(data).GetSpeed(), 3);
         EXPECT_EQ(RtNews(data).GetShowTitle(), 0);
       }},
      {"news filter", &DockSheet<CNewsModeSheet>, 1,
       [](CWnd& page) {
         RtItem<CButton>(page, 1210)->Click();  // by the symbol list
       },
       [](CModeData& data) { EXPECT_EQ(RtNews(data).GetFilterSymbol(), 1); }},
      {"signal display", &SignalSheet, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1178)->Click();  // marquee
         RtItem<CComboBox>(page, 1293)->SetCurSel(0);
         RtItem<CButton>(page, 1210)->Click();  // no database
       },
       [](CModeData& data) {
         EXPECT_EQ(RtSignal(data).GetType(), 2);
         EXPECT_EQ(RtSignal(data).GetSpeed(), 1);
         EXPECT_EQ(RtSignal(data).GetShowDB(), 0);
       }},
      {"signal conditions", &SignalSheet, 2,
       [](CWnd& page) {
         RtItem<CButton>(page, 1209)->Click();
         RtItem<CQOSpinBox>(page, 1122)->SetValue(7);
       },
       [](CModeData& data) {
         // The conditions are compared in their text form, whose last number is the 7 set in the
         // spin box.
         EXPECT_EQ(CSignalModeData::FormatCondition(RtSignal(data).GetConditions()), "1,1,1,7");
       }},
      {"signal filters", &SignalSheet, 3, [](CWnd& page) { RtItem<CButton>(page, 1211)->Click(); },
       [](CModeData& data) { EXPECT_EQ(RtSignal(data).GetSymbolList(), 1); }},
      {"sector settings", &SectorSheet, 0,
       [](CWnd& page) {
         RtItem<CButton>(page, 1211)->Click();  // no title
         RtItem<CButton>(page, 1212)->Click();  // rotate the groups
         RtItem<CQOSpinBox>(page, 1121)->SetValue(20);
         RtItem<CButton>(page, 1225)->Click();  // scatter
         RtItem<CButton>(page, 1180)->Click();  // chart type 3
       },
       [](CModeData& data) {
         CSectorModeData& sector = RtSector(data);
         EXPECT_EQ(sector.GetShowTitle(), 0);
         EXPECT_EQ(sector.GetCycleMode(), 1);
         EXPECT_EQ(sector.GetCycleSec(), 20);
         EXPECT_EQ(sector.GetShowScatter(), 1);
         EXPECT_EQ(sector.GetType(), 3);
       }},
  };
  // Declared before the loop so that the option series are there when the option sheet fills its
  // list, and remain until the last sheet has closed.
  const RtOptionSeries optionSeries;
  for (const SheetCase& c : cases) {
    // Adds the case name to failures in the loop, which would otherwise point at the same few
    // lines for each sheet.
    SCOPED_TRACE(c.name);
    std::unique_ptr<CModePropertySheet> first = c.make();
    // A sheet that does not end with OK stops the whole test, and the cases after it are not run.
    ASSERT_TRUE(RunToOk(*first, c.page, c.change));
    // A reference into the first sheet, which must stay alive until the second sheet has taken its
    // copy.
    CModeData& set = *first->GetModeData();
    c.check(set);
    // Saved before the second sheet is opened, so the text shows what the first OK left behind.
    const std::string xml = RtSaved(set);

    std::unique_ptr<CModePropertySheet> again = c.make();
    CModeData& reloaded = *again->GetModeData();
    // The settings go into the second sheet before it runs, because its page fills its controls
    // from them when it is shown. Copied later, they would not reach the controls.
    reloaded.Assign(set);
    reloaded.CopyFrom(set);
    // Without a change the page is only shown and closed with OK. A page that saves a control it
    // did not load would write that control's initial state over the setting here.
    ASSERT_TRUE(RunToOk(*again, c.page, nullptr));
    c.check(reloaded);
    // Compares the whole saved text, so a setting that the case does not check by name still fails
    // the test if the second OK alters it in what is saved.
    EXPECT_EQ(RtSaved(reloaded), xml);
  }
}

}  // namespace
