// The dock panes' settings sheets: what each page writes at once and on OK, the checks it makes
// before it lets the sheet close, and what restoring and saving the defaults copy.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KELProxy/KELProxy.h"
#include "QOVObj/AccountFile.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/marketdata/ReportServerInfo.h"
#include "qo/dockpane/AdvModeSheet.h"
#include "qo/dockpane/BarModeSheet.h"
#include "qo/dockpane/EffectModeSheet.h"
#include "qo/dockpane/MatchReportModeSheet.h"
#include "qo/dockpane/MultiChartModeSheet.h"
#include "qo/dockpane/NewsModeSheet.h"
#include "qo/dockpane/QuickReportModeSheet.h"
#include "qo/dockpane/UserPaneModeSheet.h"
#include "qo/pane/PaneRecord.h"
#include "qoSymbol/ListID.h"
#include "qoTrade/DealMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOSpinBox.h"
#include "support/AttrElement.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/ProxySettings.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace fs = std::filesystem;

namespace {

// Common ground for the sheet tests. A test fills the sheet's working data, hands Run a callback
// that works the controls while the sheet is open, and checks the data once Run returns. Every
// test gets an emptied folder tree and a reset default record, because saving defaults writes to
// both.
class DockModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_root = QoTestScratch() / "docksheet";
    // Removing the old tree matters to the tests that look for def.xml: a file left by an earlier
    // test would make a save that did nothing look successful.
    fs::remove_all(m_root);
    fs::create_directories(m_root / "User" / "Data");
    // The override has to be in place before the root is worked out on the next line; otherwise
    // the user folders would be taken from the real module folder, and the defaults saved by the
    // tests would land there.
    SetModuleFolderOverride(m_root.string());
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    // A fatal assertion inside Load only leaves Load itself. This wrapper makes SetUp stop as
    // well, so no sheet is opened without its resources.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    g_DefaultPaneRecord.Reset();
  }
  void TearDown() override {
    // The default record is a global that outlives the fixture, so mode data created by one test
    // is dropped here before the next one starts.
    g_DefaultPaneRecord.DeleteAllModeData();
    m_resources.Unload();
    SetModuleFolderOverride("");
    GetUserFolders()->SetRootFromModule(nullptr);
  }

  // Runs the sheet; act gets the page once the sheet shows, and answers the sheet's end. Message
  // boxes are counted and answered with answer; every further dialog (a symbol search) is
  // counted and cancelled.
  INT_PTR Run(CModePropertySheet& sheet, const std::function<int(CWnd& page)>& act,
              int answer = IDOK) {
    // Tells the sheet's own dialog from those opened on top of it: the first dialog reported is
    // taken to be the sheet, every later one a search.
    bool shown = false;
    // The script must be alive before DoModal is called and until it returns, since every modal
    // window raised in between is answered by this lambda and not by a user.
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind == win::ModalKind::MessageBox) {
        ++m_messages;
        m_texts.push_back(r.text);
        return answer;
      }
      // Modal kinds other than message boxes and dialogs are accepted without being counted, so
      // they show up in neither counter.
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      if (shown) {
        ++m_searches;
        return IDCANCEL;
      }
      // Set before act runs, not after it: act may open a symbol search, which enters this lambda
      // again while the first call is still active, and it must then be counted and cancelled.
      shown = true;
      // The callback is always given the first page. Tests of a second page switch with
      // SetActivePage and ask the sheet for that page.
      return act(*sheet.GetPage(0));
    });
    return sheet.DoModal();
  }

  fs::path m_root;
  CResourceLibrary m_resources;
  // The counters add up over the whole test and are not reset by Run, so the expected values are
  // running totals. A test that runs several sheets resets them itself if it needs counts per
  // sheet.
  int m_messages = 0;
  std::vector<std::string> m_texts;  // the message boxes' texts
  int m_searches = 0;
};

// Looks up a control by id and casts it without a check. T must be the class the page really uses
// for that id, as a wrong T is not noticed here.
template <typename T = CWnd>
T* Dk(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

// Setting the selection from code sends no notification in Windows, so the change message is sent
// by hand. Without it the page would not react as it does to a user's choice.
void DkChoose(CComboBox* box, int index) {
  box->SetCurSel(index);
  box->NotifyParent(CBN_SELCHANGE);
}

bool DkEnabled(CWnd& page, int id) { return Dk(page, id)->IsWindowEnabled() != FALSE; }

// ---- Multi-chart ----

TEST_F(DockModeSheetTest, MultiChartWritesSwitchesAtOnceAndCountsOnOk) {
  // The working data is set before Run so that the page loads from it, and is held by reference:
  // the same object can be checked while the sheet is open, for writes made at once, and
  // afterwards, for writes made on OK.
  CMultiChartModeSheet sheet;
  CMultiChartModeData& data = sheet.GetWorkingData();
  data.SetCycleMode(0);
  data.SetCycleTime(10);
  data.SetRow(2);
  data.SetLineWidth(2);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    EXPECT_FALSE(DkEnabled(page, 1121)) << "the list name is display only";
    EXPECT_FALSE(DkEnabled(page, 1122)) << "no cycling";
    // The combo's entries start at width 1, so the entry is the width less one: width 2 shows as
    // entry 1, and choosing entry 3 further down stores width 4.
    EXPECT_EQ(Dk<CComboBox>(page, 1290)->GetCurSel(), 1);
    Dk<CButton>(page, 1208)->Click();
    Dk<CButton>(page, 1210)->Click();
    Dk<CButton>(page, 1211)->Click();
    EXPECT_EQ(data.GetLockSymbol(), TRUE);
    EXPECT_EQ(data.GetVolChart(), 1);
    EXPECT_EQ(data.GetShowSymbolID(), 1);
    DkChoose(Dk<CComboBox>(page, 1290), 3);
    EXPECT_EQ(data.GetLineWidth(), 4);
    // Not cycling: the period is neither checked nor written; the grid is checked always.
    Dk<CQOSpinBox>(page, 1122)->SetValue(500);
    // Nine rows are out of range. The refused OK gives one message and leaves the stored row at 2,
    // and the sheet stays open so that the value can be corrected below.
    Dk<CQOSpinBox>(page, 1123)->SetValue(9);
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 1);
    EXPECT_EQ(data.GetRow(), 2);
    Dk<CQOSpinBox>(page, 1123)->SetValue(4);
    Dk<CQOSpinBox>(page, 1124)->SetValue(5);
    // The value returned here ends the sheet as the OK button would, so the page's checks run once
    // more, now on a 4 by 5 grid.
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  // The 500 typed into the disabled period never reached the data; the 10 set at the start is
  // still there.
  EXPECT_EQ(data.GetCycleTime(), 10);
  EXPECT_EQ(data.GetRow(), 4);
  EXPECT_EQ(data.GetCol(), 5);
}

TEST_F(DockModeSheetTest, MultiChartCyclePeriodIsCheckedWhileCycling) {
  // The counterpart to the test above: once cycling is on, the period counts. A period of 200 is
  // refused and the old 10 kept, while 60 passes and is stored.
  CMultiChartModeSheet sheet;
  CMultiChartModeData& data = sheet.GetWorkingData();
  data.SetCycleTime(10);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    // This click writes the cycle mode straight away and enables the period box, and the range
    // check on OK depends on that mode.
    Dk<CButton>(page, 1212)->Click();
    EXPECT_EQ(data.GetCycleMode(), 1);
    EXPECT_TRUE(DkEnabled(page, 1122));
    Dk<CQOSpinBox>(page, 1122)->SetValue(200);
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 1);
    EXPECT_EQ(data.GetCycleTime(), 10);
    Dk<CQOSpinBox>(page, 1122)->SetValue(60);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetCycleTime(), 60);
}

TEST_F(DockModeSheetTest, MultiChartShownMarkOpensAFreshSearch) {
  // The pages resolve symbols and list names through the hub, so the tests that look for either
  // start one first and stop it at the end.
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("docksheet"));
  CMultiChartModeSheet sheet;
  CMultiChartModeData& data = sheet.GetWorkingData();
  // Only the id is stored. The edit shows the page's longer text for the symbol, and that text
  // typed back as a search is not an exact match, which is why the button below opens the search
  // dialog.
  data.SetMarkID("2317.TW");
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    std::string shown;
    Dk(page, 1125)->GetWindowText(shown);
    EXPECT_EQ(shown, sheet.GetPage().GetMarkText());
    EXPECT_FALSE(shown.empty());
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Dk(page, 1102)->GetSafeHwnd()));
    EXPECT_EQ(m_searches, 1) << "the symbol as shown does not find itself again";
    // Emptied, the mark comes back from the settings when the page is left.
    Dk(page, 1125)->SetWindowText("");
    // Turns the mark on, so that OK insists on a symbol. The edit was emptied just before, so the
    // absence of any message at the end shows that the stored 2317.TW was put back.
    Dk<CButton>(page, 1209)->Click();
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(data.GetMarkID(), "2317.TW");
  hub.Stop();
}

TEST_F(DockModeSheetTest, MultiChartMarkedSymbolMustBeGivenAndResolve) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("docksheet"));
  CMultiChartModeSheet sheet;
  CMultiChartModeData& data = sheet.GetWorkingData();
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    // With the mark on and the edit empty, the first OK is refused with a message. The second OK
    // has text that resolves to nothing, so it opens a search, which Run cancels, and the stored
    // id stays empty.
    Dk<CButton>(page, 1209)->Click();
    EXPECT_EQ(data.GetMark(), 1);
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 1) << "a marked symbol is asked for";
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    Dk(page, 1125)->SetWindowText("no such symbol");
    sheet.PressButton(IDOK);
    EXPECT_GE(m_searches, 1);
    EXPECT_TRUE(data.GetMarkID().empty());
    // A bare code that resolves needs no search dialog: 2330 is stored as 2330.TW, and the page
    // shows the code followed by the name.
    Dk(page, 1125)->SetWindowText("2330");
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetMarkID(), "2330.TW");
  EXPECT_EQ(sheet.GetPage().GetMarkText(), "2330 台積電");
  hub.Stop();
}

TEST_F(DockModeSheetTest, MultiChartLeavingTheMarkForCancelStartsNoSearch) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("docksheet"));
  CMultiChartModeSheet sheet;
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    // The page's reaction to the edit losing focus depends on which control has the focus by then.
    // The test therefore moves the focus first and sends the notification afterwards; in the other
    // order the page would see the edit itself as focused.
    Dk(page, 1125)->SetFocus();
    Dk(page, 1125)->SetWindowText("no such symbol");
    sheet.GetDlgItem(IDCANCEL)->SetFocus();
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1125, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(Dk(page, 1125)->GetSafeHwnd()));
    // Going to Cancel means the text is being given up, so text that finds nothing must not raise
    // a search dialog on the way out.
    EXPECT_EQ(m_searches, 0);
    // Leaving it for anything else searches for the text.
    page.GetDlgItem(1208)->SetFocus();
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1125, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(Dk(page, 1125)->GetSafeHwnd()));
    EXPECT_GE(m_searches, 1);
    // The count is taken here instead of being assumed to be 1, because leaving the edit is only
    // required to search at least once. What matters is that pressing Cancel adds nothing to it.
    const int before = m_searches;
    sheet.PressButton(IDCANCEL);
    EXPECT_EQ(m_searches, before);
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
  hub.Stop();
}

TEST_F(DockModeSheetTest, MultiChartFailedMarkSearchEmptiesTheEditAndKeepsItsFocus) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("docksheet"));
  struct Case {
    const char* name;
    // Each trigger starts a search for the same unknown text in a different way; the checks after
    // it are shared, since all three have to end in the same state.
    std::function<void(CWnd& page, CWnd& edit)> trigger;
  } const cases[] = {
      {"Enter",
       [](CWnd& page, CWnd& edit) {
         // The key goes straight to PreTranslateMessage because a sent message skips the message
         // loop, where that function is normally called. If Enter were not consumed there, the
         // dialog would go on to treat it as its default button.
         MSG msg{};
         msg.hwnd = edit.GetSafeHwnd();
         msg.message = WM_KEYDOWN;
         msg.wParam = VK_RETURN;
         EXPECT_TRUE(page.PreTranslateMessage(&msg)) << "the key is consumed";
       }},
      {"search button",
       [](CWnd& page, CWnd&) {
         page.SendMessage(WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED),
                          reinterpret_cast<LPARAM>(Dk(page, 1102)->GetSafeHwnd()));
       }},
      {"focus leaves",
       [](CWnd& page, CWnd& edit) {
         // Focus is moved before the notification is sent, as the page looks at the new focus to
         // decide whether to search. The focus must then come back to the edit.
         page.GetDlgItem(1208)->SetFocus();
         page.SendMessage(WM_COMMAND, MAKEWPARAM(1125, EN_KILLFOCUS),
                          reinterpret_cast<LPARAM>(edit.GetSafeHwnd()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run adds to the fixture's counter, so it is cleared for each trigger; otherwise the exact
    // count of 1 below would hold for the first case only.
    m_searches = 0;
    CMultiChartModeSheet sheet;
    const INT_PTR result = Run(sheet, [&](CWnd& page) {
      CWnd& edit = *Dk(page, 1125);
      edit.SetFocus();
      edit.SetWindowText("no such symbol");
      c.trigger(page, edit);
      EXPECT_EQ(m_searches, 1);
      // Starts as a text the edit never holds, so an empty result proves that GetWindowText wrote
      // to it.
      std::string shown = "?";
      edit.GetWindowText(shown);
      EXPECT_EQ(shown, "");
      // The focus is compared by window handle, with a guard for the case that no window has it,
      // so a lost focus fails the check and does not crash the test.
      EXPECT_EQ(CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : nullptr, edit.GetSafeHwnd());
      EXPECT_TRUE(sheet.GetPage().GetMarkSymbol().empty());
      return IDCANCEL;
    });
    EXPECT_EQ(result, IDCANCEL);
  }
  hub.Stop();
}

TEST_F(DockModeSheetTest, MultiChartDefaultsCopyTheFontAndOwnFieldsButNotTheFlags) {
  // Creates the entry in the global record under the multi-chart's mode number. The checked
  // downcast gives null if the class table makes some other class for it.
  auto* defaults = DYNAMIC_DOWNCAST(CMultiChartModeData, g_DefaultPaneRecord.CreateModeData(12));
  ASSERT_NE(defaults, nullptr);
  defaults->SetFontSize(16);
  defaults->SetCol(2);
  defaults->SetUseUserFont(FALSE);
  defaults->SetSyncTradeBar(0);
  CMultiChartModeSheet sheet;
  CMultiChartModeData& data = sheet.GetWorkingData();
  data.SetCol(5);
  data.SetLineWidth(4);
  data.SetUseUserFont(TRUE);
  data.SetUseUserList(TRUE);
  data.SetSyncTradeBar(3);
  // Restoring and saving defaults ask for confirmation through message boxes, so this run answers
  // them with IDYES in place of the usual IDOK.
  Run(
      sheet,
      [&](CWnd& page) {
        EXPECT_TRUE(sheet.RestoreDefaults());
        EXPECT_EQ(data.GetCol(), 2);
        // The defaults object was never given a line width, so the 2 is the one it was created
        // with. It still replaces the 4 of the working data: the copy takes the field whether or
        // not it was ever set.
        EXPECT_EQ(data.GetLineWidth(), 2) << "the default's own field";
        EXPECT_EQ(data.GetFontSize(), 16);
        // The three flags keep the working data's values although the defaults hold FALSE and 0.
        // They are left out of the copy on purpose of the expected behaviour, while the font size
        // is part of it.
        EXPECT_TRUE(data.GetUseUserFont());
        EXPECT_TRUE(data.GetUseUserList());
        EXPECT_EQ(data.GetSyncTradeBar(), 3);
        EXPECT_EQ(Dk<CQOSpinBox>(page, 1124)->GetValue(), 2) << "the page reloads";
        // The new column count exists only in the control. Saving defaults has to collect the
        // page's values first, or the defaults would keep the 2 just restored; the sheet is then
        // cancelled, so OK plays no part in it.
        Dk<CQOSpinBox>(page, 1124)->SetValue(4);
        EXPECT_TRUE(sheet.SaveAsDefaults());
        return IDCANCEL;
      },
      IDYES);
  EXPECT_EQ(defaults->GetCol(), 4);
  // The flags are left out in the other direction too: saving does not carry the working data's
  // TRUE and 3 into the defaults.
  EXPECT_FALSE(defaults->GetUseUserFont());
  EXPECT_EQ(defaults->GetSyncTradeBar(), 0);
  EXPECT_TRUE(defaults->HasPaneSettings());
  EXPECT_TRUE(fs::exists(m_root / "User" / "Data" / "def.xml"));
}

// ---- User pane ----

TEST_F(DockModeSheetTest, UserPaneStoresTheAddressAsTypedAndTheScrollAtOnce) {
  // The page has two kinds of field: the check box writes to the data on the click, while the
  // address stays in the edit until OK.
  CUserPaneModeSheet sheet;
  CUserPaneModeData& data = sheet.GetWorkingData();
  data.SetLinkAddr("http://pages.invalid/a");
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    std::string shown;
    Dk(page, 1121)->GetWindowText(shown);
    EXPECT_EQ(shown, "http://pages.invalid/a");
    EXPECT_EQ(Dk<CButton>(page, 1208)->GetCheck(), BST_CHECKED);
    Dk<CButton>(page, 1208)->Click();
    EXPECT_EQ(data.GetShowScroll(), 0);
    Dk(page, 1121)->SetWindowText("");
    EXPECT_EQ(data.GetLinkAddr(), "http://pages.invalid/a") << "the address waits for OK";
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  // An empty address is accepted without a message and replaces the old one, so clearing the field
  // is how the link is removed.
  EXPECT_EQ(data.GetLinkAddr(), "");
}

TEST_F(DockModeSheetTest, UserPaneDefaultsCopyOnlyItsOwnFields) {
  auto* defaults = DYNAMIC_DOWNCAST(CUserPaneModeData, g_DefaultPaneRecord.CreateModeData(13));
  ASSERT_NE(defaults, nullptr);
  defaults->SetLinkAddr("http://pages.invalid/default");
  defaults->SetShowScroll(0);
  // A font size that differs from the working data's 12 makes a copy in either direction visible:
  // after restoring, the data must still have 12, and after saving, the defaults must still have
  // 16.
  defaults->SetFontSize(16);
  CUserPaneModeSheet sheet;
  CUserPaneModeData& data = sheet.GetWorkingData();
  data.SetFontSize(12);
  Run(
      sheet,
      [&](CWnd& page) {
        EXPECT_TRUE(sheet.RestoreDefaults());
        EXPECT_EQ(data.GetLinkAddr(), "http://pages.invalid/default");
        EXPECT_EQ(data.GetShowScroll(), 0);
        EXPECT_EQ(data.GetFontSize(), 12) << "not even the font";
        EXPECT_EQ(Dk<CButton>(page, 1208)->GetCheck(), BST_UNCHECKED);
        // As in the multi-chart sheet, saving defaults reads the edit as it stands, without
        // waiting for OK.
        Dk(page, 1121)->SetWindowText("http://pages.invalid/mine");
        EXPECT_TRUE(sheet.SaveAsDefaults());
        return IDCANCEL;
      },
      IDYES);
  EXPECT_EQ(defaults->GetLinkAddr(), "http://pages.invalid/mine");
  EXPECT_EQ(defaults->GetFontSize(), 16);
}

// ---- Advance/decline ----

TEST_F(DockModeSheetTest, AdvMarketsElevenAndTwelveDrawKindTwoOnly) {
  CAdvModeSheet sheet;
  CAdvModeData& data = sheet.GetWorkingData();
  // Market 11 has no entry among the ten in the combo. The page shows entry 0 in its place but
  // leaves the stored id alone, so opening the sheet and closing it with OK does not change the
  // market.
  data.SetAdvID(11);
  data.SetType(1);
  data.SetOverlap(1);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    auto* market = Dk<CComboBox>(page, 1290);
    EXPECT_EQ(market->GetCount(), 10);
    EXPECT_EQ(market->GetCurSel(), 0);
    EXPECT_EQ(data.GetAdvID(), 11) << "kept until another market is chosen";
    // Merely loading this market clears the stored overlap, which was set to 1 above. The stored
    // type 1 is likewise not followed: button 1179 is shown checked and both type buttons are
    // disabled.
    EXPECT_EQ(data.GetOverlap(), 0);
    EXPECT_FALSE(DkEnabled(page, 1178));
    EXPECT_FALSE(DkEnabled(page, 1179));
    EXPECT_EQ(Dk<CButton>(page, 1179)->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(DkEnabled(page, 1210)) << "the entry shown is market 1";
    // Entries are the market ids less one, so entry 2 stores id 3. That market allows both types
    // again, but the overlap box is enabled only while the entry for market 1 is shown.
    DkChoose(market, 2);
    EXPECT_EQ(data.GetAdvID(), 3);
    EXPECT_TRUE(DkEnabled(page, 1178));
    EXPECT_FALSE(DkEnabled(page, 1210));
    Dk<CButton>(page, 1178)->Click();
    EXPECT_EQ(data.GetType(), 1);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetAdvID(), 3);
  EXPECT_EQ(data.GetType(), 1);
}

TEST_F(DockModeSheetTest, AdvOtherMarketsKeepTheOverlapCheckWhenDisabled) {
  CAdvModeSheet sheet;
  CAdvModeData& data = sheet.GetWorkingData();
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    // For the markets in the combo, disabling the overlap box keeps both its check and the stored
    // 1, so the setting is still there when the user goes back to market 1. Markets 11 and 12
    // clear it instead.
    Dk<CButton>(page, 1210)->Click();
    EXPECT_EQ(data.GetOverlap(), 1);
    DkChoose(Dk<CComboBox>(page, 1290), 1);
    EXPECT_EQ(data.GetAdvID(), 2);
    EXPECT_FALSE(DkEnabled(page, 1210));
    EXPECT_EQ(Dk<CButton>(page, 1210)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(data.GetOverlap(), 1);
    Dk<CButton>(page, 1209)->Click();
    EXPECT_EQ(data.GetShowTitle(), 0);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetOverlap(), 1);
}

TEST_F(DockModeSheetTest, AdvLineWidthAndFacesWaitForOk) {
  CAdvModeSheet sheet;
  CAdvModeData& data = sheet.GetWorkingData();
  data.SetLineWidth(2);
  const INT_PTR result = Run(
      sheet,
      [&](CWnd& page) {
        // Entry 4 stands for width 5. It is not written by the choice itself, so the data still
        // has 2 at this point and gets 5 only after OK.
        DkChoose(Dk<CComboBox>(page, 1292), 4);
        EXPECT_EQ(data.GetLineWidth(), 2);
        // Saved as defaults before OK: the width the sheet opened with.
        EXPECT_TRUE(sheet.SaveAsDefaults());
        return IDOK;
      },
      IDYES);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetLineWidth(), 5);
  // The test did not create this entry itself; it reads back what saving defaults left under mode
  // number 3.
  auto* defaults = DYNAMIC_DOWNCAST(CAdvModeData, g_DefaultPaneRecord.GetModeData(3));
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->GetLineWidth(), 2);
}

TEST(AdvModeData, AttributesAndMarketRepair) {
  CAdvModeData data;
  EXPECT_EQ(data.GetModeId(), 3);
  // The table leads from a mode number to the class to create for it. A wrong entry would give a
  // pane settings of another class, which the checked downcasts used by the sheets turn into null.
  CRuntimeClass* pClass = GetModeDataClassTable()->GetClass(3);
  ASSERT_NE(pClass, nullptr);
  EXPECT_STREQ(pClass->m_lpszClassName, "CAdvModeData");
  CElement in("<Mode AdvID=\"7\" Type=\"1\" Overlap=\"1\" ShowTitle=\"0\" LineWidth=\"4\"/>");
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  // The whole text is compared, so the order of the attributes counts too. It is set by SaveAttrs
  // and not by the input, which began with AdvID.
  EXPECT_EQ(out.Xml(),
            "<Mode ShowTitle=\"0\" Overlap=\"1\" AdvID=\"7\" Type=\"1\" LineWidth=\"4\"/>");
  struct Case {
    int market;
    int type;
    int wantMarket;
    int wantType;
  } const cases[] = {{0, 2, 1, 1}, {13, 2, 1, 1}, {12, 2, 12, 2}, {1, 2, 1, 2}};
  for (const Case& c : cases) {
    CAdvModeData d;
    d.SetAdvID(c.market);
    d.SetType(c.type);
    // A market outside 1 to 12 is set to 1, and its type is reset to 1 with it. Markets 0 and 13
    // with type 2 both end as 1 and 1, while 12 and 1 are valid and keep their type 2.
    d.ApplyDefaults();
    EXPECT_EQ(d.GetAdvID(), c.wantMarket) << c.market;
    EXPECT_EQ(d.GetType(), c.wantType) << c.market;
  }
}

// ---- Index bar ----

std::vector<int> BmCodes(CListBox* box) {
  // Each row carries its code as item data. Comparing codes keeps the order checks independent of
  // the texts in the resources.
  std::vector<int> codes;
  for (int i = 0; i < box->GetCount(); ++i) codes.push_back(static_cast<int>(box->GetItemData(i)));
  return codes;
}

// Sends the click's command straight to the page, so the handler runs even when the button is
// disabled. The test that removes from an empty list relies on this. The control must exist, as
// its handle is read.
void BmPress(CWnd& page, int id) {
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

// The hundreds choose the group and the rest the entry within it: 13 has a text and 14 has none,
// and 211 has one where 212 does not. A code of no group, such as 500, gives an empty text.
TEST(BarItemTexts, CodesOfTheSixGroups) {
  struct Case {
    int code;
    UINT text;  // 0: no text
  } const cases[] = {{1, 43001}, {13, 43013},  {14, 0},      {101, 43021}, {211, 43051},
                     {212, 0},   {309, 43069}, {409, 43089}, {500, 0},     {605, 43125}};
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  for (const Case& c : cases) {
    const std::string want = c.text ? win::LoadStringText(c.text) : std::string();
    EXPECT_EQ(bar_sheet::ItemText(c.code), want) << c.code;
    if (c.text) {
      // Without this a missing resource string would pass, as both sides of the comparison above
      // would then be empty.
      EXPECT_FALSE(want.empty()) << c.code;
    }
  }
  resources.Unload();
}

TEST_F(DockModeSheetTest, BarChoosesOrdersAndShowsItems) {
  CBarModeSheet sheet;
  CBarModeData& data = sheet.GetWorkingData();
  // 500 is in no group: not listed, and dropped by the next save.
  data.SetBarIDs({3, 500, 101, 5});
  // The second list holds the codes whose rows are checked, so 101 is chosen but shown unchecked.
  data.SetSelectedBars({3, 5});
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    auto* avail = Dk<CListBox>(page, 1240);
    auto* chosen = Dk<CCheckListBox>(page, 1241);
    EXPECT_EQ(BmCodes(chosen), (std::vector<int>{3, 101, 5}));
    EXPECT_EQ(chosen->GetCurSel(), 2) << "the last row is selected";
    EXPECT_EQ(chosen->GetCheck(0), BST_CHECKED);
    EXPECT_EQ(chosen->GetCheck(1), BST_UNCHECKED);
    EXPECT_FALSE(DkEnabled(page, 1104)) << "no way down from the last row";
    EXPECT_TRUE(DkEnabled(page, 1103));
    // Group 0 without the chosen 3 and 5.
    EXPECT_EQ(avail->GetCount(), 11);
    EXPECT_EQ(avail->GetCurSel(), 0);
    // A new item goes below the selected row.
    chosen->SetCurSel(0);
    // Adds the available list's selected row, code 1, below row 0. The new row becomes the
    // selected one and starts checked, so an added item is shown unless the user unchecks it.
    BmPress(page, 1101);
    EXPECT_EQ(BmCodes(chosen), (std::vector<int>{3, 1, 101, 5}));
    EXPECT_EQ(chosen->GetCurSel(), 1);
    EXPECT_EQ(chosen->GetCheck(1), BST_CHECKED);
    EXPECT_EQ(avail->GetCount(), 10);
    // Moving keeps the text, the code and the check.
    chosen->SetCurSel(2);
    // Moves row 2, code 101, up to row 1. Its unchecked state must travel with it: a check left
    // behind on the row would show 101 and hide code 1.
    BmPress(page, 1103);
    EXPECT_EQ(BmCodes(chosen), (std::vector<int>{3, 101, 1, 5}));
    EXPECT_EQ(chosen->GetCheck(1), BST_UNCHECKED);
    EXPECT_EQ(chosen->GetCurSel(), 1);
    // Removing an item of another group leaves the shown group as it is.
    BmPress(page, 1102);
    EXPECT_EQ(BmCodes(chosen), (std::vector<int>{3, 1, 5}));
    // Code 101 belongs to group 1 while group 0 is on display, so the count stays 10. The item
    // turns up again when the other group is chosen.
    EXPECT_EQ(avail->GetCount(), 10);
    auto* group = Dk<CComboBox>(page, 1290);
    group->SetCurSel(1);
    // This page refills the available list on the end of the selection and not on the selection
    // change, so DkChoose, which sends the other notification, would not do here.
    group->NotifyParent(CBN_SELENDOK);
    EXPECT_EQ(avail->GetCount(), 13) << "the removed item is back in its group";
    Dk<CButton>(page, 1209)->Click();
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  // Code 500 has gone from the stored list because saving writes the rows of the list box, and 500
  // never got one.
  EXPECT_EQ(data.GetBarIDs(), (std::vector<int>{3, 1, 5}));
  EXPECT_EQ(data.GetSelectedBars(), (std::vector<int>{3, 1, 5}));
  EXPECT_EQ(data.GetShowTitle(), 0);
}

TEST_F(DockModeSheetTest, BarRefusesNothingChosenOrNothingShown) {
  CBarModeSheet sheet;
  CBarModeData& data = sheet.GetWorkingData();
  data.SetBarIDs({3, 5});
  data.SetSelectedBars({5});
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    auto* chosen = Dk<CCheckListBox>(page, 1241);
    // Unchecks code 5, the only one shown. Items are still chosen but none would be visible, and
    // that is refused as well, with both stored lists left as they were.
    chosen->SetCheck(1, BST_UNCHECKED);
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 1) << "nothing shown";
    EXPECT_EQ(data.GetBarIDs(), (std::vector<int>{3, 5}));
    EXPECT_EQ(data.GetSelectedBars(), (std::vector<int>{5}));
    // Removes from the end twice to empty the list. The selection is set each time, so the loop
    // does not depend on which row the page selects after a removal.
    for (int i = 0; i < 2; ++i) {
      chosen->SetCurSel(chosen->GetCount() - 1);
      BmPress(page, 1102);
    }
    EXPECT_EQ(chosen->GetCount(), 0);
    EXPECT_EQ(chosen->GetCurSel(), -1);
    EXPECT_FALSE(DkEnabled(page, 1102));
    // The button is disabled, but the command is sent to the page directly, so the handler has to
    // cope with an empty list itself; it answers with a message.
    BmPress(page, 1102);
    EXPECT_EQ(m_messages, 2) << "nothing to remove";
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 3) << "nothing chosen";
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    auto* avail = Dk<CListBox>(page, 1240);
    // With nothing chosen the group is complete again, so row 2 is code 3. It arrives checked,
    // which satisfies both checks of OK in one step.
    avail->SetCurSel(2);
    BmPress(page, 1101);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetBarIDs(), (std::vector<int>{3}));
  EXPECT_EQ(data.GetSelectedBars(), (std::vector<int>{3}));
}

TEST(BarModeData, ListsReadAndWriteAsCodeTexts) {
  CBarModeData data;
  EXPECT_EQ(data.GetModeId(), 2);
  // A fresh object already has one item, so a new pane does not start with an empty bar.
  EXPECT_EQ(data.GetBarIDs(), (std::vector<int>{3}));
  CElement in("<Mode ShowTitle=\"0\" BarID=\"1,101,605\" Select=\"101\"/>");
  ASSERT_TRUE(data.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(data.GetBarIDs(), (std::vector<int>{1, 101, 605}));
  EXPECT_EQ(data.GetSelectedBars(), (std::vector<int>{101}));
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(out.Xml(), "<Mode ShowTitle=\"0\" BarID=\"1,101,605\" Select=\"101\"/>");
  // One part that is not a number makes the whole load fail; it is not skipped.
  CElement bad("<Mode BarID=\"1,x\"/>");
  EXPECT_FALSE(data.LoadAttrs(bad.set.get(), 0));
}

// ---- Quick report ----

TEST(QuickReportLayouts, EntriesFollowTheAccountsTradeKinds) {
  struct Case {
    unsigned mask;
    int combo;
    std::vector<int> layouts;
  } const cases[] = {
      {0x01, 0, {0}},    {0x01, 1, {1}},        {0x01, 2, {3}},
      {0x02, 2, {}},     {0x13, 0, {0, 11, 9}}, {0x13, 1, {1, 12, 10}},
      {0x13, 2, {3, 5}}, {0x00, 0, {}},         {0xFF, 3, {}},
  };
  // The mask's bits stand for kinds of account, and each adds its entries to a combo. Mask 0x13,
  // that is 0x01, 0x02 and 0x10, offers layouts 0, 11 and 9 in combo 0, where 0x01 alone offers
  // just 0. A combo number without entries gives an empty list even when all bits are set.
  for (const Case& c : cases) {
    std::vector<int> layouts;
    for (const quick_report::LayoutEntry& e : quick_report::LayoutEntries(c.combo, c.mask))
      layouts.push_back(e.nLayout);
    EXPECT_EQ(layouts, c.layouts) << c.mask << " " << c.combo;
  }
}

TEST_F(DockModeSheetTest, QuickReportLayoutsByButtonAndCombo) {
  struct Case {
    const char* name;
    int stored;
    int checked;  // the button shown checked, 0 for none
    std::function<void(CWnd& page)> act;
    int saved;
  };
  // A null act means that OK is pressed without touching anything. Layout 6 then has to survive
  // although no button stands for it: the page writes a layout only when one of its own was
  // picked.
  const Case cases[] = {
      // 2 has no entry: the group's button shows, the combo its first entry.
      {"layout 2", 2, 1178, [](CWnd& page) { Dk<CButton>(page, 1178)->Click(); }, 0},
      {"layout 6 has no button", 6, 0, nullptr, 6},
      {"layout 4", 4, 1182, [](CWnd& page) { Dk<CButton>(page, 1183)->Click(); }, 19},
      {"second combo", 0, 1178,
       [](CWnd& page) {
         // The button alone would take the first entry of its combo. Entry 1 is layout 12 here
         // because the login has both a stock and a futures account, which put 1 and 12 in that
         // combo.
         Dk<CButton>(page, 1179)->Click();
         DkChoose(Dk<CComboBox>(page, 1291), 1);
       },
       12},
      {"a combo without a selection keeps the layout", 3, 1181,
       [](CWnd& page) {
         // With no entry selected the button has no layout to give, so the stored 3 must stay and
         // not be replaced by a made-up value.
         Dk<CComboBox>(page, 1291)->SetCurSel(-1);
         Dk<CButton>(page, 1179)->Click();
       },
       3},
  };
  // The layouts offered are those of the trade login's accounts: a stock and a futures account.
  CRecordingWnd proxyWnd{"proxy"};
  ASSERT_TRUE(proxyWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
  UseConnectorSettings(QO_SHIPPED_TS_CONFIG, "dock-", "RUVO", 0);
  ASSERT_EQ(NXPInit(proxyWnd.GetSafeHwnd(), "svc", 1), 1);
  ITSObject* object = nullptr;
  ASSERT_EQ(NXPGetTSObject("RUVO", &object, nullptr), 1);
  // Undoes the login when the test ends, also when one of the assertions below returns early. The
  // order goes from user to provider: the deal manager first, then the object's accounts and the
  // reference to it, then the proxy, and last the window the proxy was given.
  struct LogOut {
    ITSObject* object;
    CRecordingWnd& wnd;
    ~LogOut() {
      DealMgr()->UpdateAccount("RUVO", 1);
      object->ClearAccounts();
      object->Release();
      NXPFini();
      NXPSetSettingsFile(nullptr);
      wnd.DestroyWindow();
    }
  } logOut{object, proxyWnd};
  // The record is zeroed first, so that the fields not set here hold zeros and not whatever was on
  // the stack.
  NXP_ACCOUNT_RECORD stock{};
  stock.nAccType = QOV_ACC_STOCK;
  std::strcpy(stock.szAccount, "L1");
  object->AddAccount(&stock);
  NXP_ACCOUNT_RECORD futures{};
  futures.nAccType = QOV_ACC_FUTOPT;
  std::strcpy(futures.szAccount, "L2");
  object->AddAccount(&futures);
  object->SetState(2);
  // Done after both accounts were added, so that the deal manager takes over a login that already
  // has them; the combos' entries depend on it.
  ASSERT_TRUE(DealMgr()->UpdateAccount("RUVO", 0));
  DealMgr()->SetActService("RUVO");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQuickReportModeSheet sheet;
    CQuickReportModeData& data = sheet.GetWorkingData();
    data.SetLayout(c.stored);
    const INT_PTR result = Run(sheet, [&](CWnd& page) {
      // All six buttons are looked at in each case, not just the expected one. Where checked is 0
      // no id matches, so every button has to be unchecked.
      for (int id : {1178, 1179, 1181, 1182, 1183, 1186})
        EXPECT_EQ(Dk<CButton>(page, id)->GetCheck() == BST_CHECKED, id == c.checked) << id;
      EXPECT_EQ(Dk<CComboBox>(page, 1290)->GetCurSel(), 0);
      if (c.act) c.act(page);
      return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data.GetLayout(), c.saved);
  }
}

TEST_F(DockModeSheetTest, QuickReportTradeBarSyncGoesWithLayoutEight) {
  // Layout 8 is the one that allows the trade bar sync. The box is checked in both passes. When
  // layout 4 is then chosen, the box is disabled and 0 is saved, so the click has no lasting
  // effect without its layout.
  for (bool keepEight : {true, false}) {
    CQuickReportModeSheet sheet;
    CQuickReportModeData& data = sheet.GetWorkingData();
    data.SetLayout(8);
    const INT_PTR result = Run(sheet, [&](CWnd& page) {
      EXPECT_TRUE(DkEnabled(page, 1208));
      Dk<CButton>(page, 1208)->Click();
      if (!keepEight) {
        Dk<CButton>(page, 1182)->Click();
        EXPECT_FALSE(DkEnabled(page, 1208));
      }
      return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data.GetLayout(), keepEight ? 8 : 4);
    EXPECT_EQ(data.GetSyncTradeBar(), keepEight ? 1 : 0) << keepEight;
  }
}

TEST_F(DockModeSheetTest, QuickReportDefaultsAreTakenWhole) {
  auto* defaults = DYNAMIC_DOWNCAST(CQuickReportModeData, g_DefaultPaneRecord.CreateModeData(15));
  ASSERT_NE(defaults, nullptr);
  defaults->SetLayout(8);
  defaults->SetSyncTradeBar(1);
  // The opposite of the working data's TRUE. This sheet copies the whole object, so the FALSE is
  // taken over, whereas the multi-chart sheet keeps the user's choice.
  defaults->SetUseUserFont(FALSE);
  CQuickReportModeSheet sheet;
  CQuickReportModeData& data = sheet.GetWorkingData();
  data.SetLayout(3);
  data.SetUseUserFont(TRUE);
  Run(
      sheet,
      [&](CWnd& page) {
        EXPECT_TRUE(sheet.RestoreDefaults());
        EXPECT_EQ(data.GetLayout(), 8);
        EXPECT_EQ(data.GetSyncTradeBar(), 1);
        EXPECT_FALSE(data.GetUseUserFont()) << "base fields too";
        EXPECT_EQ(Dk<CButton>(page, 1186)->GetCheck(), BST_CHECKED);
        // Picks layout 19 after the restore, so that the saved defaults can be told apart from the
        // 8 they held before.
        Dk<CButton>(page, 1183)->Click();
        EXPECT_TRUE(sheet.SaveAsDefaults());
        return IDCANCEL;
      },
      IDYES);
  EXPECT_EQ(defaults->GetLayout(), 19);
  EXPECT_TRUE(defaults->HasPaneSettings());
}

// Quick report and effect take only a default of their own class: none, or one of another
// class, changes nothing and saves nothing.
TEST_F(DockModeSheetTest, QuickReportAndEffectRefuseDefaultsOfAnotherClass) {
  for (const bool wrongClass : {false, true}) {
    // Clears what the previous pass left, so the first pass has no entry at all and the second has
    // only those of the wrong class.
    g_DefaultPaneRecord.DeleteAllModeData();
    if (wrongClass) {
      // The objects are handed over to the record, and the test frees them only through
      // DeleteAllModeData. Storing a user pane's data under the numbers 15 and 16 gives entries
      // that exist but fail the checked downcast.
      g_DefaultPaneRecord.SetModeData(new CUserPaneModeData, 15);
      g_DefaultPaneRecord.SetModeData(new CUserPaneModeData, 16);
    }
    CQuickReportModeSheet quick;
    quick.GetWorkingData().SetLayout(3);
    Run(
        quick,
        [&](CWnd&) {
          EXPECT_FALSE(quick.RestoreDefaults()) << wrongClass;
          EXPECT_EQ(quick.GetWorkingData().GetLayout(), 3) << wrongClass;
          EXPECT_FALSE(quick.SaveAsDefaults()) << wrongClass;
          return IDCANCEL;
        },
        IDYES);
    CEffectModeSheet effect;
    Run(
        effect,
        [&](CWnd&) {
          EXPECT_FALSE(effect.RestoreDefaults()) << wrongClass;
          EXPECT_FALSE(effect.SaveAsDefaults()) << wrongClass;
          return IDCANCEL;
        },
        IDYES);
    // The first pass must still find no entry, so a refused save does not create one. The second
    // must find the wrong one without the settings mark that a successful save sets.
    for (int mode : {15, 16}) {
      CModeData* stored = g_DefaultPaneRecord.GetModeData(mode);
      EXPECT_EQ(stored != nullptr, wrongClass) << mode;
      if (stored) {
        EXPECT_FALSE(stored->HasPaneSettings()) << mode << " was not saved over";
      }
    }
    EXPECT_FALSE(fs::exists(m_root / "User" / "Data" / "def.xml")) << wrongClass;
  }
}

// ---- Match report ----

TEST_F(DockModeSheetTest, MatchReportDisplayPageLoadsAndSaves) {
  struct Case {
    const char* name;
    int showType;
    int speed;
    std::vector<int> kinds;
    int speedEntry;
    bool speedEnabled;
    bool kind1;
    bool kind2;
    std::function<void(CWnd& page)> act;
    int savedType;
    int savedSpeed;
    std::vector<int> savedKinds;
  };
  // Speed entries are the speed less one. A stored speed of 0 shows as entry 2 and is saved as 3.
  // An empty list of kinds loads with both boxes checked and is saved as 1 and 2, but when the
  // user unchecks both boxes, the empty list itself is stored.
  const Case cases[] = {
      {"list, speed 0 and no kinds", 0, 0, {}, 2, false, true, true, nullptr, 0, 3, {1, 2}},
      {"bar at speed 1", 1, 1, {2}, 0, true, false, true, nullptr, 1, 1, {2}},
      {"to the bar, no kinds",
       0,
       2,
       {1, 2},
       1,
       false,
       true,
       true,
       [](CWnd& page) {
         Dk<CButton>(page, 1179)->Click();
         EXPECT_TRUE(DkEnabled(page, 1290));
         EXPECT_EQ(Dk<CButton>(page, 1178)->GetCheck(), BST_UNCHECKED);
         Dk<CButton>(page, 1209)->Click();
         Dk<CButton>(page, 1210)->Click();
       },
       1,
       2,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMatchReportModeSheet sheet;
    CMatchReportModeData& data = sheet.GetWorkingData();
    data.SetShowType(c.showType);
    data.SetSpeed(c.speed);
    data.SetDisTypes(c.kinds);
    const INT_PTR result = Run(sheet, [&](CWnd& page) {
      EXPECT_EQ(Dk<CComboBox>(page, 1290)->GetCurSel(), c.speedEntry);
      EXPECT_EQ(DkEnabled(page, 1290), c.speedEnabled);
      EXPECT_EQ(Dk<CButton>(page, 1209)->GetCheck() == BST_CHECKED, c.kind1);
      EXPECT_EQ(Dk<CButton>(page, 1210)->GetCheck() == BST_CHECKED, c.kind2);
      if (c.act) c.act(page);
      return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data.GetShowType(), c.savedType);
    EXPECT_EQ(data.GetSpeed(), c.savedSpeed);
    EXPECT_EQ(data.GetStoredDisTypes(), c.savedKinds);
  }
}

TEST_F(DockModeSheetTest, MatchReportMnemonicsSwitchPages) {
  CMatchReportModeSheet sheet;
  Run(sheet, [&](CWnd&) {
    // The sheet receives these as commands, with no control behind them. Each id selects a fixed
    // page, so sending them is enough to test the shortcuts without key messages.
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(1116, BN_CLICKED), 0);  // Alt+I
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(1115, BN_CLICKED), 0);  // Alt+G
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    return IDCANCEL;
  });
}

TEST(MatchReportAccounts, NormalisedAccountsAndTheVerifyRecord) {
  const std::pair<const char*, const char*> cases[] = {
      {"123", "0000123"}, {"12a", "12a"},         {"0000000", "0000000"}, {"0", "0"},
      {"", ""},           {"1234567", "1234567"}, {"00042", "0000042"},
  };
  // Texts made only of digits are filled with zeros on the left to seven places, so 00042 becomes
  // 0000042. Texts with a letter, the empty text and a plain 0 come back unchanged.
  for (const auto& [in, out] : cases) EXPECT_EQ(match_report::NormalizeAccount(in), out) << in;
  const KELParamVerify r = match_report::MakeVerifyRecord(
      "SERVER-TWO-LONG", "B1", "0000123", "a-user-name-of-more-than-20", "secret-password");
  // Reads the record as raw bytes to pin the offsets of its fields as well as their contents.
  // Texts too long for a field are cut so that a closing zero still fits: the server field runs
  // from 0 to 10 and holds ten characters, the user name from 33 to 53 holds twenty.
  const char* bytes = reinterpret_cast<const char*>(&r);
  EXPECT_STREQ(bytes + 0, "SERVER-TWO");
  EXPECT_STREQ(bytes + 11, "B1");
  EXPECT_EQ(bytes[13], 0) << "zero padded";
  EXPECT_STREQ(bytes + 22, "0000123");
  EXPECT_STREQ(bytes + 33, "a-user-name-of-more-");
  EXPECT_STREQ(bytes + 54, "secret-pas");
}

TEST_F(DockModeSheetTest, MatchReportAccountsListAddDeleteAndSave) {
  CMatchReportModeSheet sheet;
  CMatchReportModeData& data = sheet.GetWorkingData();
  data.SetAccounts({"0000001", "", "0000002", "0000003"});
  const INT_PTR result = Run(sheet, [&](CWnd&) {
    EXPECT_TRUE(sheet.SetActivePage(1));
    CMatchReportAccountPage& page = sheet.GetAccountPage();
    auto* list = Dk<CListCtrl>(page, 1240);
    EXPECT_EQ(list->GetItemCount(), 3) << "empty accounts are left out";
    EXPECT_FALSE(DkEnabled(page, 1102)) << "nothing selected";
    // Not logged in: nothing is sent.
    Dk(page, 1121)->SetWindowText("123");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), 0);
    EXPECT_EQ(m_messages, 1);
    EXPECT_FALSE(page.IsPending());
    // Calls the step that follows an accepted answer directly, since nobody is logged in here. A
    // listed account is reported and not added twice; a new one becomes row 3.
    page.AddAccepted("0000002");
    EXPECT_EQ(m_messages, 2) << "already listed";
    page.AddAccepted("0000123");
    EXPECT_EQ(list->GetItemCount(), 4);
    // Alt+D deletes the selected row; the row in its place is selected.
    list->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    // The shortcut is handled before the message is dispatched, so it is passed to
    // PreTranslateMessage by hand. Alt with a letter arrives as a system key message.
    MSG msg{};
    msg.hwnd = page.GetSafeHwnd();
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = 'D';
    EXPECT_TRUE(page.PreTranslateMessage(&msg));
    EXPECT_EQ(list->GetItemCount(), 3);
    // Row 3 was the last one, so no row moved up into its place; the selection falls on the new
    // last row, 2.
    EXPECT_EQ(list->GetSelectionMark(), 2);
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Deletes row 0 through the button this time. The list was 0000001, 0000002, 0000003, so
    // 0000002 moves up to row 0, is selected and leads the saved list.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED), 0);
    EXPECT_EQ(list->GetItemText(0, 0), "0000002");
    EXPECT_EQ(list->GetSelectionMark(), 0);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetStoredAccounts(), (std::vector<std::string>{"0000002", "0000003"}));
}

TEST(MatchReportAccounts, AnswerMessagesByCodeAndStatus) {
  // A non-zero answer decides the message by itself; only with answer 0 is the status looked at. A
  // message of 0 means that no box is shown, as for status 11 and for the unknown -1.
  struct Case {
    WPARAM answer;
    int status;
    UINT message;
  } const cases[] = {
      {1, 0, 50276}, {2, 0, 50308},  {9, 0, 50308},  {3, 0, 57607}, {4, 0, 57606},
      {5, 0, 50304}, {6, 0, 0},      {0, 6, 0},      {0, 7, 50300}, {0, 8, 50301},
      {0, 9, 50302}, {0, 10, 57604}, {0, 12, 50303}, {0, 11, 0},    {0, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(match_report::VerifyAnswerMessage(c.answer, c.status), c.message)
        << c.answer << "/" << c.status;
}

// The report service's side for the tests: takes every request under the next id and answers
// the result interface with the status set.
class MrVerifyService : public IKELVerifyService, public IKELVerify {
 public:
  // Keeps a copy of each request so that the test can read what was sent after the page has
  // dropped its own. The ids count up from 41.
  int Verify(const KELParamVerify& param) override {
    m_sent.push_back(param);
    return ++m_nLastId;
  }
  IKELVerify* GetInterfaceVerify(int requestId) override {
    // Only the newest request has a result; for an older id the caller gets null.
    return requestId == m_nLastId ? this : nullptr;
  }
  void Release(int requestId) override { m_released.push_back(requestId); }
  const KELVerifyResult* GetResult() override { return &m_result; }

  int m_nLastId = 40;
  std::vector<KELParamVerify> m_sent;
  std::vector<int> m_released;
  KELVerifyResult m_result{};
};

// Adds a real login to the sheet fixture, against an account file made for the test, because the
// page sends nothing while nobody is logged in. The report service is replaced by the recording
// one above.
class MatchReportVerifyTest : public DockModeSheetTest {
 protected:
  void SetUp() override {
    DockModeSheetTest::SetUp();
    // Ends any session that an earlier test left open, so that the login below starts from a known
    // state.
    QOVFini();
    CQovAccountFile file;
    // The account file lives outside the fixture's own setup, so an old one is removed first. A
    // missing file is no error, and the result is ignored for that reason.
    std::remove(file.GetPath().c_str());
    ASSERT_TRUE(file.Add("mruser", "mr-pw", CQovAccountFile::kMinIterations));
    ASSERT_TRUE(file.Save());
    ASSERT_TRUE(m_notify.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_TRUE(QOVInit(nullptr, "qozRuvo", "Qov"));
    ASSERT_TRUE(QOVInitData2("1.0.0,100,QOZ", "127.0.0.1", FALSE, "1.0.0,100,QOZ"));
    ASSERT_TRUE(QOVPInit(m_notify.GetSafeHwnd(), 1, "Qov"));
    ASSERT_TRUE(QOVLogin(nullptr, "mruser", "mr-pw", "localhost", "qovsvr", "", ""));
    // The login's outcome comes as a window message, so the queue has to be pumped until it is
    // there; asking for the login state right after the call would be too early.
    ASSERT_TRUE(PumpUntil([&] { return m_notify.Count(QOV_NOTIFY_MESSAGE) > 0; }));
    ASSERT_TRUE(QOVIsLogin());
    KELSetVerifyService(&m_service);
  }
  void TearDown() override {
    // Unhooked first: the service is a member of this fixture, and the pointer must not be used
    // once the fixture is gone.
    KELSetVerifyService(nullptr);
    QOVFini();
    m_notify.DestroyWindow();
    DockModeSheetTest::TearDown();
  }

  // Types the account and password and presses add: the request id, 0 when nothing was sent.
  int SendAdd(CMatchReportAccountPage& page, const char* account, const char* password) {
    Dk(page, 1121)->SetWindowText(account);
    Dk(page, 1122)->SetWindowText(password);
    // Compares the number of requests before and after the press. The last id alone could not tell
    // a new request from an earlier one.
    const size_t before = m_service.m_sent.size();
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), 0);
    return m_service.m_sent.size() > before ? m_service.m_nLastId : 0;
  }

  CRecordingWnd m_notify{"qov"};
  MrVerifyService m_service;
};

TEST_F(MatchReportVerifyTest, AnswersUnlockTheButtonsAndOnlyAnAcceptanceAddsTheAccount) {
  CMatchReportModeSheet sheet;
  CMatchReportModeData& data = sheet.GetWorkingData();
  data.SetAccounts({"0000001"});
  // The account was verified with the report service the login names (the installation's).
  std::string server, name;
  if (GetReportServerInfo(server, name, 0, FALSE)) data.SetBID(server);
  const INT_PTR result = Run(sheet, [&](CWnd&) {
    EXPECT_TRUE(sheet.SetActivePage(1));
    CMatchReportAccountPage& page = sheet.GetAccountPage();
    auto* list = Dk<CListCtrl>(page, 1240);

    // A refusal by answer code: its message, the request released, nothing added.
    int id = SendAdd(page, "123", "pw");
    // The callback returns a value, and a fatal assertion can only be used in a function returning
    // void. The failure is recorded and the sheet cancelled by hand, as the rest makes no sense
    // without a request.
    if (id == 0) {
      ADD_FAILURE() << "nothing was sent";
      return IDCANCEL;
    }
    // The account is filled up to seven digits before it is sent, so the service never sees the
    // short form that was typed.
    EXPECT_STREQ(m_service.m_sent.back().szAccount, "0000123");
    EXPECT_STREQ(m_service.m_sent.back().szPassword, "pw");
    EXPECT_TRUE(page.IsPending());
    EXPECT_FALSE(DkEnabled(page, 1101));
    EXPECT_TRUE(DkEnabled(page, 1121)) << "the edits stay editable";
    // The next id belongs to no request of this page. If the page did not compare ids, this answer
    // would unlock the button and show a message too early.
    page.SendMessage(KEL_NOTIFY_MESSAGE, 1, id + 1);
    EXPECT_TRUE(page.IsPending()) << "another request's answer is ignored";
    EXPECT_EQ(m_messages, 0);
    page.SendMessage(KEL_NOTIFY_MESSAGE, 1, id);
    EXPECT_FALSE(page.IsPending());
    EXPECT_TRUE(DkEnabled(page, 1101));
    EXPECT_EQ(m_messages, 1);
    EXPECT_EQ(m_texts.back(), win::LoadStringText(50276));
    // The request is released once, with its own id, even though it was refused.
    EXPECT_EQ(m_service.m_released, std::vector<int>{id});
    EXPECT_EQ(list->GetItemCount(), 1);

    // A refusal by result status.
    id = SendAdd(page, "0000456", "pw");
    // With answer 0 the page goes on to read the status from the result interface, and 7 stands
    // for message 50300.
    m_service.m_result.nStatus = 7;
    page.SendMessage(KEL_NOTIFY_MESSAGE, 0, id);
    EXPECT_EQ(m_messages, 2);
    EXPECT_EQ(m_texts.back(), win::LoadStringText(50300));
    EXPECT_EQ(list->GetItemCount(), 1);

    // Accepted: the text the edit holds when the answer comes is added; both edits empty.
    id = SendAdd(page, "456", "pw");
    // The edits stay usable while a request is pending, so the text can change under it. The
    // request went out for 0000456, yet 0000789 is what gets listed.
    Dk(page, 1121)->SetWindowText("0000789");
    m_service.m_result.nStatus = match_report::kVerifyAccepted;
    page.SendMessage(KEL_NOTIFY_MESSAGE, 0, id);
    // The total has not moved: an acceptance is shown by the new row alone, without a message.
    EXPECT_EQ(m_messages, 2);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1, 0), "0000789");
    std::string text;
    Dk(page, 1121)->GetWindowText(text);
    EXPECT_EQ(text, "");
    Dk(page, 1122)->GetWindowText(text);
    EXPECT_EQ(text, "");

    // Escape gives the request up: its late answer changes nothing.
    id = SendAdd(page, "0000999", "pw");
    MSG msg{};
    msg.hwnd = Dk(page, 1121)->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(page.PreTranslateMessage(&msg));
    EXPECT_FALSE(page.IsPending());
    EXPECT_TRUE(DkEnabled(page, 1101));
    // The service's result still says accepted from the previous step, so this answer would add
    // 0000999 if Escape had not made the page forget the request id.
    page.SendMessage(KEL_NOTIFY_MESSAGE, 0, id);
    EXPECT_EQ(list->GetItemCount(), 2);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetStoredAccounts(), (std::vector<std::string>{"0000001", "0000789"}));
}

// ---- Effect ----

std::time_t EfDay(int y, int m, int d) {
  // Gives local midnight of a day. Years count from 1900 and months from 0 in this structure, and
  // the -1 leaves daylight saving for mktime to work out, so dates in summer do not shift by an
  // hour.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

TEST(EffectDates, ParsingAndRanges) {
  struct Parse {
    const char* text;
    effect_sheet::DateParse result;
    const char* shown;
  } const parses[] = {
      {"2024/1/5", effect_sheet::kDateOk, "2024/01/05"},
      {" 2024 / 01 / 05@", effect_sheet::kDateOk, "2024/01/05"},
      {"2024/02/31", effect_sheet::kDateOk, "2024/03/02"},
      {"2024-01-05", effect_sheet::kBadFormat, ""},
      {"2024/0105", effect_sheet::kBadFormat, ""},
      {"24/1/5", effect_sheet::kBadFormat, ""},
      {"1969/12/31", effect_sheet::kBadValue, ""},
      {"2024/13/01", effect_sheet::kBadValue, ""},
      {"2024/ab/01", effect_sheet::kBadValue, ""},
  };
  // Spaces and a trailing mark are dropped before parsing. A day past the month's end rolls over:
  // February 2024 has 29 days, so the 31st becomes 2 March. A wrong separator or a two-digit year
  // is a format error, while month 13 or a year before 1970 is a value error.
  for (const Parse& c : parses) {
    std::time_t date = 0;
    std::string shown;
    EXPECT_EQ(effect_sheet::ParseDateText(c.text, &date, &shown), c.result) << c.text;
    if (c.result == effect_sheet::kDateOk) {
      EXPECT_EQ(shown, c.shown) << c.text;
    }
  }
  // The two dates must fall in different periods of the frequency. Monday 8 and Saturday 13
  // January share a week and are refused under 1; Saturday 6 and Sunday 7 are a day apart but in
  // two weeks and pass under 4. Frequency 6 has no such check, so even a reversed range passes.
  // Unit 0 means accepted.
  struct Range {
    int freq;
    std::time_t start;
    std::time_t end;
    UINT unit;
  } const ranges[] = {
      {0, EfDay(2024, 1, 5), EfDay(2024, 1, 6), 0},
      {0, EfDay(2024, 1, 5), EfDay(2024, 1, 5), 60051},
      // 2024/01/07 is a Sunday: it starts a week.
      {1, EfDay(2024, 1, 8), EfDay(2024, 1, 13), 60052},
      {4, EfDay(2024, 1, 6), EfDay(2024, 1, 7), 0},
      {2, EfDay(2024, 1, 2), EfDay(2024, 1, 31), 60053},
      {5, EfDay(2024, 1, 31), EfDay(2024, 2, 1), 0},
      {6, EfDay(2024, 2, 1), EfDay(2024, 1, 1), 0},
  };
  for (const Range& c : ranges)
    EXPECT_EQ(effect_sheet::CheckDateRange(c.freq, c.start, c.end), c.unit) << c.freq;
}

TEST(EffectSymbols, DuplicatesAreEmptied) {
  std::array<std::string, 6> others{"Y", "X", "Y", "", "Z", "Z"};
  // Three slots are emptied: the X that equals the main symbol, the second Y and the second Z. The
  // first of each pair stays, and the others keep their positions instead of closing up.
  EXPECT_EQ(effect_sheet::RemoveDuplicateSymbols("X", others), 3);
  EXPECT_EQ(others, (std::array<std::string, 6>{"Y", "", "", "", "Z", ""}));
  // Empty slots do not count as duplicates of each other, so a second pass finds nothing.
  EXPECT_EQ(effect_sheet::RemoveDuplicateSymbols("X", others), 0);
}

TEST_F(DockModeSheetTest, EffectRefusesDuplicatesAndBadDatesThenSaves) {
  CEffectModeSheet sheet;
  CEffectModeData& data = sheet.GetWorkingData();
  data.SetSymbol("X.TW");
  // Slot 1 repeats the main symbol and slot 2 repeats slot 0, so both forms of duplicate are
  // covered.
  data.SetOthers({"Y.TW", "X.TW", "Y.TW", "", "", ""});
  data.SetRangeMode(2);
  data.SetFreqType(0);
  data.SetStartDate(EfDay(2024, 1, 5));
  data.SetEndDate(EfDay(2024, 3, 1));
  data.SetCycleTime(10);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    std::string text;
    Dk(page, 1130)->GetWindowText(text);
    EXPECT_EQ(text, "2024/01/05");
    EXPECT_TRUE(DkEnabled(page, 1130));
    EXPECT_FALSE(DkEnabled(page, 1291)) << "range type only in range mode 0";
    EXPECT_FALSE(DkEnabled(page, 1129));
    // The refusal also repairs: the page empties the duplicates in its own list, so the next OK
    // gets past this check and reaches the dates.
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 1) << "duplicates";
    EXPECT_EQ(sheet.GetPage().GetOthers()[1], "");
    EXPECT_EQ(sheet.GetPage().GetOthers()[2], "");
    Dk(page, 1131)->SetWindowText("2024-03-01");
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 2) << "bad format";
    // The text is well formed but names the start day itself, and a daily range needs two
    // different days.
    Dk(page, 1131)->SetWindowText("2024/1/5");
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 3) << "start not before end";
    Dk(page, 1131)->SetWindowText("2024/2/1");
    // Not rotating: the period is neither checked nor saved.
    Dk<CQOSpinBox>(page, 1132)->SetValue(999);
    // Entry 3 stands for width 4, as in the other sheets' width combos.
    DkChoose(Dk<CComboBox>(page, 1295), 3);
    Dk<CButton>(page, 1178)->Click();
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_messages, 3);
  EXPECT_EQ(data.GetOthers(), (std::array<std::string, 6>{"Y.TW", "", "", "", "", ""}));
  EXPECT_EQ(data.GetEndDate(), EfDay(2024, 2, 1));
  // The 999 was typed while rotation was off, so it was neither refused nor stored.
  EXPECT_EQ(data.GetCycleTime(), 10);
  EXPECT_EQ(data.GetLineWidth(), 4);
  EXPECT_EQ(data.GetLockSymbolValue(), 1);
}

TEST_F(DockModeSheetTest, EffectHistoryDateMustComeBeforeToday) {
  CEffectModeSheet sheet;
  CEffectModeData& data = sheet.GetWorkingData();
  data.SetRangeMode(0);
  data.SetFreqType(0);
  // Today is cut to the day by the data class's own function, so that it is the same kind of value
  // as a date parsed from the edit, which carries no time.
  const std::time_t today = CEffectModeData::DayOf(std::time(nullptr));
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    EXPECT_FALSE(DkEnabled(page, 1129));
    // The date button switches to the history range.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1109, BN_CLICKED), 0);
    EXPECT_EQ(Dk<CButton>(page, 1181)->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(DkEnabled(page, 1129));
    EXPECT_FALSE(DkEnabled(page, 1291));
    // The limit is strict: today itself is refused. The text is made with the sheet's own
    // formatter, so the refusal comes from the date and not from its format.
    Dk(page, 1129)->SetWindowText(effect_sheet::FormatDate(today).c_str());
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 1) << "today is not before today";
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    Dk(page, 1129)->SetWindowText("2024/1/5");
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(data.GetRangeMode(), 1);
  EXPECT_EQ(data.GetHistDate(), EfDay(2024, 1, 5));
}

TEST(EffectModeData, AttributesReadBack) {
  CEffectModeData data;
  data.SetPaneSettings(TRUE);
  data.SetSymbol("2330.TW");
  data.SetOthers({"2317.TW", "", "0050.TW", "", "", ""});
  data.SetStartDate(EfDay(2024, 1, 5));
  data.SetTextFontFace("Face A");
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data.SaveAttrs(out.set.get(), 0));
  const std::string xml = out.Xml();
  // All six slots are written, the empty ones as nothing between commas, so that a symbol keeps
  // its slot when read back: 0050.TW is still the third.
  EXPECT_NE(xml.find("OthersID=\"2317.TW,,0050.TW,,,\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("WordFont=\"Face A\""), std::string::npos) << xml;
  CElement in(xml);
  CEffectModeData loaded;
  ASSERT_TRUE(loaded.LoadAttrs(in.set.get(), 0));
  EXPECT_EQ(loaded.GetOthers(), data.GetOthers());
  EXPECT_EQ(loaded.GetStartDate(), data.GetStartDate());
  EXPECT_EQ(loaded.GetTextFontFace(), "Face A");
  // A date that is not a number fails the load instead of leaving the date unset.
  CElement bad("<Mode StartDate=\"soon\"/>");
  EXPECT_FALSE(loaded.LoadAttrs(bad.set.get(), 0));
}

// ---- News ----

TEST_F(DockModeSheetTest, NewsDisplayTypesAndSpeeds) {
  // The speed combo can be used only with type 3. Speed 1 shows as entry 0 and 2 as entry 1;
  // speeds without an entry, such as 7 and 0, also show as entry 1 and are saved as 2, even when
  // nothing was clicked.
  struct Case {
    const char* name;
    int type;
    int speed;
    int speedEntry;
    bool speedEnabled;
    int click;  // 0: none
    int savedType;
    int savedDetail;
    int savedSpeed;
  } const cases[] = {
      {"type 2 shows the detail window", 1, 2, 1, false, 1180, 2, 1, 2},
      {"back to type 1", 2, 1, 0, false, 1179, 1, 0, 1},
      {"scrolling at an odd speed", 3, 7, 1, true, 0, 3, 0, 2},
      {"speed 0", 1, 0, 1, false, 1178, 3, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNewsModeSheet sheet;
    CNewsModeData& data = sheet.GetWorkingData();
    data.SetDisplayMode(c.type);
    // The detail flag goes with type 2, so the data starts out consistent. The saved value shows
    // that choosing a type sets or clears the flag as well.
    data.SetShowDetailWnd(c.type == 2);
    data.SetSpeed(c.speed);
    const INT_PTR result = Run(sheet, [&](CWnd& page) {
      EXPECT_EQ(Dk<CComboBox>(page, 1292)->GetCurSel(), c.speedEntry);
      EXPECT_EQ(DkEnabled(page, 1292), c.speedEnabled);
      if (c.click) {
        Dk<CButton>(page, static_cast<int>(c.click))->Click();
        EXPECT_EQ(DkEnabled(page, 1292), c.click == 1178);
      }
      return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(data.GetDisplayMode(), c.savedType);
    EXPECT_EQ(data.GetShowDetailWnd(), c.savedDetail);
    EXPECT_EQ(data.GetSpeed(), c.savedSpeed);
  }
}

TEST_F(DockModeSheetTest, ListNamesShownByTheNewsAndMultiChartPages) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("docksheet"));
  const std::string defaultName = "台股";
  struct Case {
    const char* name;
    int type;
    const char* id;
    std::string news;
    std::string multiChart;
    bool multiChartKeeps;
  } const cases[] = {
      {"the default list", LIST_TYPE_DEFAULT, "", defaultName, defaultName, false},
      {"a user list", LIST_TYPE_USER, CQOSymbolListMgr::kSystemListID, defaultName, defaultName,
       false},
      {"an unknown user list", LIST_TYPE_USER, "ID_NONE", "", defaultName, false},
      {"an id list", LIST_TYPE_IDS, "2330.TW,2317.TW", "2330.TW,2317.TW", defaultName, false},
      {"an unknown group", LIST_TYPE_GROUP, "no,group", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CListID list;
    // The two pages name the same list differently. For an unknown user list the news page shows
    // nothing, while the multi-chart page falls back to the default list's name. Only the unknown
    // group sets the keep flag there, with an empty name.
    list.SetData(c.type, c.id, 1);
    EXPECT_EQ(CNewsFilterPage::ListNameOf(list), c.news);
    // Starts as false for each list, so a true left by the case before cannot pass for this one's
    // answer.
    bool keep = false;
    EXPECT_EQ(CMultiChartModePage::ListNameOf(c.type, c.id, &keep), c.multiChart);
    EXPECT_EQ(keep, c.multiChartKeeps);
  }
  hub.Stop();
}

void NwFillDirectory(CNewsDirectory& dir) {
  // Two providers and a small category tree for the filter tests. Because of the late child of A,
  // the tree has three top rows and not two.
  dir.AddProvider("P1", "Provider one");
  dir.AddProvider("P2", "Provider two");
  dir.AddCategory("", "A", "Top A");
  dir.AddCategory("", "B", "Top B");
  dir.AddCategory("A", "A1", "Sub A1");
  dir.AddCategory("B", "B1", "Sub B1");
  // Looked up forward only: after B, a child of A becomes a top category.
  dir.AddCategory("A", "A2", "Sub A2");
}

// Lists the rows in tree order, with children indented by two spaces, so that one comparison
// checks order and nesting together.
std::vector<std::string> NwTexts(CCheckTreeCtrl& tree) {
  std::vector<std::string> texts;
  tree.ForEachItem(
      [&](CCheckTreeCtrl::Item& item) { texts.push_back((item.parent ? "  " : "") + item.text); });
  return texts;
}

TEST_F(DockModeSheetTest, NewsFilterTreesLoadCheckAndSave) {
  CNewsModeSheet sheet;
  CNewsModeData& data = sheet.GetWorkingData();
  data.SetFilterProvider(1);
  // P1 is stored in lower case and GONE is not in the directory: the one must still find its row,
  // the other has no row to check.
  data.SetProviders({"p1", "GONE"});
  data.SetFilterCat(1);
  data.SetCategories({"B", "a1"});
  // The directory has to be filled before the sheet runs, since the filter page builds its trees
  // from it when it is first shown.
  NwFillDirectory(sheet.GetFilterPage().GetDirectory());
  const INT_PTR result = Run(sheet, [&](CWnd&) {
    EXPECT_TRUE(sheet.SetActivePage(1));
    CNewsFilterPage& page = sheet.GetFilterPage();
    CCheckTreeCtrl& providers = page.GetProviderTree();
    CCheckTreeCtrl& categories = page.GetCategoryTree();
    EXPECT_EQ(NwTexts(categories),
              (std::vector<std::string>{"Top A", "  Sub A1", "Top B", "  Sub B1", "Sub A2"}));
    EXPECT_EQ(providers.ItemAtRow(0)->image, 1) << "ids match ignoring case";
    EXPECT_EQ(providers.ItemAtRow(1)->image, 0);
    CCheckTreeCtrl::Item* topB = categories.ItemAtRow(2);
    // A row's image is 0 for unchecked, 1 for checked and 2 for a checked top row that has an
    // unchecked child. Only the image tells the last two apart; the checked state is true for
    // both.
    EXPECT_EQ(topB->image, 2) << "a checked top category with an unchecked child";
    EXPECT_TRUE(topB->checked);
    // Checking Sub B1 completes Top B; unchecking Sub A1 leaves Top A empty.
    categories.ToggleItem(categories.ItemAtRow(3));
    EXPECT_EQ(topB->image, 1);
    categories.ToggleItem(categories.ItemAtRow(1));
    EXPECT_EQ(categories.ItemAtRow(0)->image, 0);
    // A tree with no root checked turns its filter off.
    providers.ToggleItem(providers.ItemAtRow(0));
    // P1 was the only checked provider, so the filter box goes off by itself and comes back on
    // when P2 is checked. The box and the tree are kept in step from both sides.
    EXPECT_EQ(Dk<CButton>(page, 1208)->GetCheck(), BST_UNCHECKED);
    providers.ToggleItem(providers.ItemAtRow(1));
    EXPECT_EQ(Dk<CButton>(page, 1208)->GetCheck(), BST_CHECKED);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetProviders(), (std::vector<std::string>{"P2"})) << "GONE is dropped";
  // Sub A1 was unchecked and took Top A with it, so nothing of A is saved. The ids come out in
  // tree order, parent before child.
  EXPECT_EQ(data.GetCategories(), (std::vector<std::string>{"B", "B1"}));
}

TEST_F(DockModeSheetTest, NewsCategoriesPastTheTreeHeightAreReachable) {
  constexpr int kCount = 40;
  CNewsModeSheet sheet;
  CNewsModeData& data = sheet.GetWorkingData();
  for (int i = 0; i < kCount; ++i) {
    const std::string id = "C" + std::to_string(i);
    sheet.GetFilterPage().GetDirectory().AddCategory("", id, "Category " + id);
  }
  // Kept outside the callback because the saved ids checked at the end depend on which row was at
  // the top, and that depends on the control's height.
  int top = -1;
  const INT_PTR result = Run(sheet, [&](CWnd&) {
    EXPECT_TRUE(sheet.SetActivePage(1));
    CNewsFilterPage& page = sheet.GetFilterPage();
    CCheckTreeCtrl& tree = page.GetCategoryTree();
    CRect client;
    tree.GetClientRect(&client);
    EXPECT_LT(client.Height(), kCount * tree.GetRowHeight()) << "the fixture must overflow";
    // End selects the last row and brings it into view; Space checks it.
    tree.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(tree.GetSelectedItem(), tree.ItemAtRow(kCount - 1));
    top = tree.GetTopRow();
    // The view stops where the last row is still fully visible. With room for 11 whole rows, for
    // example, row 29 would be the top one and rows 29 to 39 the ones shown.
    EXPECT_EQ(top, kCount - client.Height() / tree.GetRowHeight());
    tree.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(tree.ItemAtRow(kCount - 1)->image, 1);
    // Checking a row by key turns the category filter on, just as a click on the row does; the
    // filter was off when the sheet opened.
    EXPECT_EQ(Dk<CButton>(page, 1209)->GetCheck(), BST_CHECKED);
    // A click on the top row of the scrolled view toggles the row shown there.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, tree.GetRowHeight() / 2));
    // A click is given in view coordinates. The first row shown is row top, so adding the scroll
    // offset is essential: without it row 0 would be toggled.
    EXPECT_EQ(tree.ItemAtRow(top)->image, 1);
    EXPECT_EQ(tree.ItemAtRow(0)->image, 0);
    // Left of the mark or past the label a click selects the row without toggling it.
    const int blank = client.right - GetSystemMetrics(SM_CXVSCROLL) - 2;
    // Both clicks are at one and a half row heights, in the middle of the second row shown, which
    // is row top plus 1. The right-hand point stays clear of the scroll bar, which would otherwise
    // take the click.
    for (int x : {1, blank}) {
      SCOPED_TRACE(x);
      tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM(x, tree.GetRowHeight() + tree.GetRowHeight() / 2));
      EXPECT_EQ(tree.GetSelectedItem(), tree.ItemAtRow(top + 1));
      EXPECT_EQ(tree.ItemAtRow(top + 1)->image, 0);
    }
    // The scroll bar shows the view and moves it.
    auto* bar = static_cast<CFlatScrollbar*>(tree.GetDlgItem(CCheckTreeCtrl::kScrollBarId));
    if (!bar) {
      ADD_FAILURE() << "no scroll bar";
      return IDOK;
    }
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_EQ(bar->GetScrollPos(), top);
    tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), reinterpret_cast<LPARAM>(bar->m_hWnd));
    EXPECT_EQ(tree.GetTopRow(), top - 1);
    // The bar has to follow each scroll, or the next drag would start from an old position.
    EXPECT_EQ(bar->GetScrollPos(), top - 1);
    tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), reinterpret_cast<LPARAM>(bar->m_hWnd));
    EXPECT_EQ(tree.GetTopRow(), top);
    // The wheel scrolls back, never above the first row; Up from the top stays there.
    tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120 * 100), 0);
    // A hundred wheel notches are far more than forty rows, so this checks that the scroll
    // position stops at 0.
    EXPECT_EQ(tree.GetTopRow(), 0);
    tree.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    tree.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(tree.GetSelectedItem(), tree.ItemAtRow(0));
    tree.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tree.GetSelectedItem(), tree.ItemAtRow(1));
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetFilterCat(), 1);
  // Only the row toggled by the click and the one checked by Space are saved; the two clicks
  // beside the label added nothing.
  EXPECT_EQ(data.GetCategories(), (std::vector<std::string>{"C" + std::to_string(top),
                                                            "C" + std::to_string(kCount - 1)}));
}

TEST_F(DockModeSheetTest, NewsFilterOnWithNothingCheckedIsRefused) {
  CNewsModeSheet sheet;
  CNewsModeData& data = sheet.GetWorkingData();
  data.SetProviders({"P1"});
  // The filter starts on with P1 checked. P1 is stored data, so it is still there for the check
  // that a refused OK writes nothing.
  data.SetFilterProvider(1);
  NwFillDirectory(sheet.GetFilterPage().GetDirectory());
  const INT_PTR result = Run(sheet, [&](CWnd& first) {
    EXPECT_TRUE(sheet.SetActivePage(1));
    CNewsFilterPage& page = sheet.GetFilterPage();
    // Unchecking the filter clears the tree; checking it again brings nothing back.
    Dk<CButton>(page, 1208)->Click();
    EXPECT_EQ(page.GetProviderTree().ItemAtRow(0)->image, 0);
    Dk<CButton>(page, 1208)->Click();
    EXPECT_EQ(page.GetProviderTree().ItemAtRow(0)->image, 0);
    // Goes back to the first page before OK, so that the active index of 1 afterwards can only
    // come from the refusal, which brings up the page with the problem.
    EXPECT_TRUE(sheet.SetActivePage(0));
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages, 1);
    EXPECT_EQ(sheet.GetActiveIndex(), 1) << "the filter page is shown";
    EXPECT_EQ(data.GetProviders(), (std::vector<std::string>{"P1"}));
    // Saving defaults is refused the same way.
    EXPECT_FALSE(sheet.SaveAsDefaults());
    EXPECT_EQ(m_messages, 2);
    (void)first;
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DockModeSheetTest, NewsMnemonicsAndDefaultsBeforeTheFilterPageShows) {
  auto* defaults = DYNAMIC_DOWNCAST(CNewsModeData, g_DefaultPaneRecord.CreateModeData(11));
  ASSERT_NE(defaults, nullptr);
  defaults->SetDisplayMode(3);
  // Set on a field of the second page, which does not exist yet when the defaults are restored.
  // The value must go through the working data and appear when that page is created.
  defaults->SetFilterSymbol(1);
  defaults->SetUseUserFont(FALSE);
  CNewsModeSheet sheet;
  CNewsModeData& data = sheet.GetWorkingData();
  data.SetUseUserFont(TRUE);
  data.SetUseUserList(TRUE);
  Run(
      sheet,
      [&](CWnd& page) {
        EXPECT_TRUE(sheet.RestoreDefaults());
        EXPECT_EQ(data.GetDisplayMode(), 3);
        EXPECT_TRUE(data.GetUseUserFont()) << "the user's choices stay";
        EXPECT_TRUE(data.GetUseUserList());
        EXPECT_EQ(Dk<CButton>(page, 1178)->GetCheck(), BST_CHECKED);
        // The restore must neither need nor create the filter page, which is still not built at
        // this point.
        EXPECT_FALSE(sheet.GetFilterPage().IsInitialized());
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(1116, BN_CLICKED), 0);  // Alt+R
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // The page loads from the working data on its first showing, so it finds the restored
        // filter there.
        EXPECT_EQ(Dk<CButton>(sheet.GetFilterPage(), 1210)->GetCheck(), BST_CHECKED);
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(1115, BN_CLICKED), 0);  // Alt+G
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        return IDCANCEL;
      },
      IDYES);
}

}  // namespace
