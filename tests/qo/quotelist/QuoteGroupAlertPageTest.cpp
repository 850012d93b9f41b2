// The quote settings' groups and alerts page: the rules it applies to the alert records and the
// conditions, and, over the hub's real symbol groups, what it offers, moves and writes on OK.

#include "qo/quotelist/QuoteGroupAlertPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "QOVObj/QOVObj.h"
#include "qo/pane/PaneRecord.h"
#include "qo/quotelist/QuoteModeSheet.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace {

// The cast is unchecked: T has to be the class the page really uses for that id. The plain CWnd
// default is enough for enabled state and focus.
template <typename T = CWnd>
T* Qga(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

// A click of a page's button as its parent hears it (the icon buttons are no CButton).
void Press(CWnd& page, int id) {
  // The message goes to the page and not to the button, so it arrives even when the button is
  // disabled; tests use that to try a move that is not possible. SendMessage returns only after
  // the page has handled it, so results can be checked at once.
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
}

// Reads the rows from top to bottom regardless of selection and ticks; a check list box can be
// passed as well, its ticks being checked separately.
std::vector<std::string> Rows(CListBox* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->GetCount(); ++i) {
    std::string text;
    list->GetText(i, text);
    rows.push_back(text);
  }
  return rows;
}

// The rules are static functions of the page, so these tests need the resources for their texts
// but no hub, sheet or window.
class QuoteGroupAlertRulesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside Load would only leave Load; the wrapper makes it end SetUp too,
    // before tests compare texts that were not loaded.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }
  CResourceLibrary m_resources;
};

// The market is recognised by a text found anywhere in the group's name: in front, in the middle
// or as the whole name. The number then selects the suffix, so a name with the text 47344 leads to
// 7 and on to the text 47341.
TEST_F(QuoteGroupAlertRulesTest, MarketsAndSuffixesFollowTheGroupNames) {
  const std::string listed = win::LoadStringText(47343);
  const std::string futures = win::LoadStringText(47344);
  const std::string options = win::LoadStringText(47345);
  // If the string table were not loaded, the name checks below would prove nothing.
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(CQuoteGroupAlertPage::MarketOfGroupName("A" + listed + "B"), 1);
  EXPECT_EQ(CQuoteGroupAlertPage::MarketOfGroupName(futures + "警示"), 7);
  EXPECT_EQ(CQuoteGroupAlertPage::MarketOfGroupName(options), 8);
  EXPECT_EQ(CQuoteGroupAlertPage::MarketOfGroupName("其他"), -1);
  EXPECT_EQ(CQuoteGroupAlertPage::MarketSuffix(1), win::LoadStringText(47340));
  EXPECT_EQ(CQuoteGroupAlertPage::MarketSuffix(7), win::LoadStringText(47341));
  // Markets 8 and 9 share one suffix, and -1, the result for an unrecognised name, adds none.
  EXPECT_EQ(CQuoteGroupAlertPage::MarketSuffix(9), win::LoadStringText(47342));
  EXPECT_EQ(CQuoteGroupAlertPage::MarketSuffix(8), win::LoadStringText(47342));
  EXPECT_EQ(CQuoteGroupAlertPage::MarketSuffix(-1), "");
}

// Sorted by category and stable within it: from a(2), b(0), c(1), d(3), e(0) come b, e, c, a, and
// d falls out. The result holds pointers to the caller's records, so those must outlive it.
TEST_F(QuoteGroupAlertRulesTest, OfferedAlertsGoByCategoryAndLeaveOthersOut) {
  const QuoteAlertRecord a{1, "A", "a", 2}, b{1, "B", "b", 0}, c{1, "C", "c", 1}, d{1, "D", "d", 3},
      e{1, "E", "e", 0};
  const auto offered = CQuoteGroupAlertPage::OfferedAlerts({&a, &b, &c, &d, &e});
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered[0], &b);
  EXPECT_EQ(offered[1], &e);
  EXPECT_EQ(offered[2], &c);
  EXPECT_EQ(offered[3], &a);
  // A subgroup whose alerts are all outside 0 to 2 offers nothing.
  EXPECT_TRUE(CQuoteGroupAlertPage::OfferedAlerts({&d}).empty());
}

// Two conditions must both hold: the engine lists the exchange, and the login's numbers, held as
// texts, contain it. An authorisation for 7 does not help exchange 1, and 0x10001 passes because
// its low 16 bits are 1.
TEST_F(QuoteGroupAlertRulesTest, AnExchangeIsAuthorisedByTheNumberOfARecord) {
  struct Case {
    int exchange;
    std::vector<int> ids;
    std::vector<std::string> auth;
    bool ok;
  };
  const Case cases[] = {
      {1, {1, 7}, {"1"}, true}, {1, {1, 7}, {"7"}, false},
      {1, {7}, {"1"}, false},  // the engine does not know the exchange
      {1, {1}, {}, false},      {0x10001, {1}, {"1"}, true},  // only the low 16 bits are compared
  };
  for (const Case& c : cases)
    EXPECT_EQ(CQuoteGroupAlertPage::IsExchangeAuthorized(c.exchange, c.ids, c.auth), c.ok)
        << c.exchange;
}

TEST_F(QuoteGroupAlertRulesTest, ConditionsKeepTheirParameterWhileOff) {
  // Check box 1208 and spin box 1121, which names 1208 as its box, together make one condition.
  // The spin box is the second row, yet its value 650 stands first in the list passed in, so
  // values must not be matched by row position.
  const std::vector<AlertConditionControl> controls = {
      {1, 0, 0, 1208, -1, 0, 0, -1, -1, -1},
      {1, 2, 1, 1121, 1208, 0, 100, 100, 999999, 0},
  };
  // What the settings held before the page was opened. BuildConditions needs it as its last
  // argument, since it is the source of the parameter once the box is unticked.
  AlertCondition stored;
  stored.nMarket = 1;
  stored.nKind = 0;
  stored.bEnabled = 1;
  stored.values = {300};
  // Ticked: the spin box's value.
  auto on = CQuoteGroupAlertPage::BuildConditions(controls, {1, 0, 0}, {650, 0, 0}, {stored});
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0].nMarket, 1);
  EXPECT_EQ(on[0].nKind, 0);
  EXPECT_EQ(on[0].bEnabled, 1);
  EXPECT_EQ(on[0].values, std::vector<int>{650});
  // Unticked: the stored parameter survives.
  auto off = CQuoteGroupAlertPage::BuildConditions(controls, {0, 0, 0}, {650, 0, 0}, {stored});
  // Switching off keeps the record and only clears bEnabled. The 650 in the spin box is dropped in
  // favour of the stored 300.
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0].bEnabled, 0);
  EXPECT_EQ(off[0].values, std::vector<int>{300});
  // A check box of condition kind 2 is never written.
  const std::vector<AlertConditionControl> kindTwo = {{1, 2, 0, 1208, -1, 0, 0, -1, -1, -1}};
  EXPECT_TRUE(CQuoteGroupAlertPage::BuildConditions(kindTwo, {1}, {0}, {}).empty());
}

// Works on the real groups of a scratch hub, so the tests refer to groups by index into m_keys and
// m_names instead of fixed names.
class QuoteGroupAlertPageTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(m_hub.Start("qga"));
    CQOSymbolListMgr* mgr = m_hub->GetService()->GetSymbolListMgr();
    ASSERT_NE(mgr, nullptr);
    // Keys and names are collected side by side: the settings store keys and the lists on the page
    // show names, and the same index gives both for one group.
    for (int i = 0; i < mgr->GetGroupCount(1, nullptr); ++i) {
      GroupInfo info{};
      ASSERT_TRUE(mgr->GetGroupInfo(1, nullptr, i, &info));
      m_keys.emplace_back(info.szKey);
      m_names.emplace_back(info.szName);
    }
    // The tests use the indexes 0 to 2.
    ASSERT_GE(m_keys.size(), 3u);
  }
  void TearDown() override {
    m_hub.Stop();
    m_resources.Unload();
  }

  // Runs the sheet on the groups and alerts page.
  INT_PTR Run(CQuoteModeSheet& sheet, const std::function<int(CWnd& page)>& act) {
    // The script answers modal windows for as long as it is in scope, so it has to live until
    // DoModal returns. Whatever the act returns ends the sheet, as if that button had been
    // pressed.
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind == win::ModalKind::MessageBox) {
        // Kept so that a test can check which messages appeared, or that none did.
        m_messages.push_back(r.text);
        return IDOK;
      }
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      // The page is opened before the act because it is not initialised until it is first shown.
      // EXPECT is used since ASSERT cannot return from a lambda that yields an int.
      EXPECT_TRUE(sheet.SetActivePage(1));
      return act(sheet.GetGroupAlertPage());
    });
    return sheet.DoModal();
  }

  CResourceLibrary m_resources;
  CScratchHub m_hub;
  std::vector<std::string> m_keys, m_names;
  std::vector<std::string> m_messages;
};

TEST_F(QuoteGroupAlertPageTest, OffersListsAndGroupsAndKeepsTheChosenOnes) {
  CQuoteModeSheet sheet;
  CQuoteModeData& data = sheet.GetWorkingData();
  // The unknown key sits in the middle on purpose: the tick is stored as index 2, and after the
  // unknown group is dropped it must land on row 1 and not on a row that no longer exists.
  data.SetGroupIDs({m_keys[1], "NOPE", m_keys[0]});
  data.SetGroupTypes({LIST_TYPE_GROUP, LIST_TYPE_GROUP, LIST_TYPE_GROUP});
  data.SetSelectedGroups({2});
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    auto* avail = Qga<CListBox>(page, 1240);
    auto* chosen = Qga<CCheckListBox>(page, 1241);
    const std::vector<std::string> offered = Rows(avail);
    if (offered.empty()) {
      ADD_FAILURE() << "no groups offered";
      return IDCANCEL;
    }
    EXPECT_EQ(offered[0], win::LoadStringText(46001));
    // No trade lists: no entry of them.
    for (const std::string& row : offered) EXPECT_NE(row, win::LoadStringText(46004));
    // The chosen groups in settings order; the unknown one is dropped.
    EXPECT_EQ(Rows(chosen), (std::vector<std::string>{m_names[1], m_names[0]}));
    EXPECT_EQ(chosen->GetCheck(0), BST_UNCHECKED);
    EXPECT_EQ(chosen->GetCheck(1), BST_CHECKED) << "index 2 of the settings is the second row";
    // A group is either offered or chosen, not both: the chosen one is missing from the offered
    // list, the third one is still there.
    EXPECT_LT(avail->FindStringExact(-1, m_names[0].c_str()), 0);
    EXPECT_GE(avail->FindStringExact(-1, m_names[2].c_str()), 0);

    // Add the user lists after the selected row, then move them to the top.
    chosen->SetCurSel(0);
    avail->SetCurSel(0);
    // The new row goes below the selected row 0, comes ticked and leaves the offered list. It also
    // becomes the selection, which is why the move up that follows acts on it.
    Qga<CButton>(page, 1103)->Click();
    EXPECT_EQ(Rows(chosen)[1], win::LoadStringText(46001));
    EXPECT_EQ(chosen->GetCheck(1), BST_CHECKED);
    EXPECT_LT(avail->FindStringExact(-1, win::LoadStringText(46001).c_str()), 0);
    Press(page, 1101);
    EXPECT_EQ(chosen->GetCurSel(), 0);
    EXPECT_FALSE(Qga(page, 1101)->IsWindowEnabled()) << "up is off on the first row";
    Press(page, 1101);  // nothing at the top
    EXPECT_EQ(Rows(chosen)[0], win::LoadStringText(46001));
    // This row was unticked from the start, so rows 0 and 2 are the ticked ones when OK is
    // pressed.
    chosen->SetCheck(1, BST_UNCHECKED);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(m_messages.empty());
  EXPECT_EQ(data.GetGroupIDs(), (std::vector<std::string>{"", m_keys[1], m_keys[0]}));
  // Keys and types are saved in step, in the order of the rows, and ticks as indexes into them.
  // The saved indexes therefore follow the new order and not the one loaded.
  EXPECT_EQ(data.GetGroupTypes(),
            (std::vector<UINT>{LIST_TYPE_USER, LIST_TYPE_GROUP, LIST_TYPE_GROUP}));
  EXPECT_EQ(data.GetSelectedGroups(), (std::vector<UINT>{0, 2}));
}

// Covers the empty list: no row, no selection, nothing to remove, and settings that end up empty
// instead of keeping the old group.
TEST_F(QuoteGroupAlertPageTest, RemovingTheOnlyGroupLeavesNothingToRemove) {
  CQuoteModeSheet sheet;
  CQuoteModeData& data = sheet.GetWorkingData();
  data.SetGroupIDs({m_keys[0]});
  data.SetGroupTypes({LIST_TYPE_GROUP});
  data.SetSelectedGroups({0});
  Run(sheet, [&](CWnd& page) {
    auto* avail = Qga<CListBox>(page, 1240);
    auto* chosen = Qga<CCheckListBox>(page, 1241);
    const int before = avail->GetCount();
    Qga<CButton>(page, 1104)->Click();
    EXPECT_EQ(chosen->GetCount(), 0);
    EXPECT_EQ(chosen->GetCurSel(), -1);
    EXPECT_FALSE(Qga(page, 1104)->IsWindowEnabled());
    // The button just clicked is now disabled, and a disabled window gets no keyboard input, so
    // the focus has to move on to the add button.
    EXPECT_EQ(CWnd::GetFocus(), Qga(page, 1103));
    EXPECT_EQ(avail->GetCount(), before + 1) << "the group is offered again";
    // With nothing chosen, moving asks for a selection first.
    Press(page, 1102);
    return IDOK;
  });
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0], win::LoadStringText(43500));
  EXPECT_TRUE(data.GetGroupIDs().empty());
  EXPECT_TRUE(data.GetSelectedGroups().empty());
}

// Without a login the controls are disabled but still show the stored state. OK must write that
// state back unchanged and not take a disabled box for one that is off.
TEST_F(QuoteGroupAlertPageTest, AConditionOutsideTheLoginKeepsItsRecordAndChecksItsRange) {
  CQuoteModeSheet sheet;
  CQuoteModeData& data = sheet.GetWorkingData();
  AlertCondition stored;
  stored.nMarket = 1;
  stored.nKind = 0;
  stored.bEnabled = 1;
  stored.values = {300};
  data.SetAlertConditions({stored});
  // Starts at 0 so that the 1 seen after the click can only come from the click.
  data.SetShowMessageField(0);
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    // Nobody is logged in here: the exchange is not authorised.
    EXPECT_FALSE(Qga(page, 1208)->IsWindowEnabled());
    EXPECT_EQ(Qga<CButton>(page, 1208)->GetCheck(), BST_CHECKED);
    EXPECT_FALSE(Qga(page, 1121)->IsWindowEnabled());
    auto* spin = Qga<CDeltaSpinBox>(page, 1121);
    EXPECT_EQ(spin->GetValue(), 300);
    EXPECT_EQ(spin->GetDelta(), 50);
    Qga<CButton>(page, 1211)->Click();
    EXPECT_EQ(data.GetShowMessageField(), 1) << "written at once";
    // While the condition is on, its parameter must lie in its range.
    spin->SetValue(50);
    // Pressed from inside the act so that the refusal can be seen: one message, and the sheet
    // stays open. The range is checked even though the spin box is disabled; with 300 back in
    // place the final OK goes through.
    sheet.PressButton(IDOK);
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
    EXPECT_EQ(m_messages.size(), 1u);
    spin->SetValue(300);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(data.GetAlertConditions().size(), 1u);
  EXPECT_EQ(data.GetAlertConditions()[0], stored);
}

// A login authorised for exchange 1, with the engine that names the exchanges.
class QuoteGroupAlertAuthorisedTest : public QuoteGroupAlertPageTest {
 protected:
  void SetUp() override {
    QuoteGroupAlertPageTest::SetUp();
    const std::filesystem::path base = PrepareSimMarket(1);
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 10, 10, WS_POPUP));
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
    // The login's exchanges are global to the program. TearDown empties them again, because the
    // tests of the base fixture count on nobody being logged in.
    QOVSetLoginInfo(QOV_INFO_EXCH, "1");
  }
  void TearDown() override {
    QOVSetLoginInfo(QOV_INFO_EXCH, "");
    // The engine was given this window's handle, so it is stopped before the window goes. The
    // module is a single shared instance and is reset for the next test, and the hub comes down
    // last, in the reverse order of SetUp.
    StopSimEngine();
    m_engineWnd.DestroyWindow();
    CMVObjModule::Instance().ResetForTests();
    QuoteGroupAlertPageTest::TearDown();
  }
  CRecordingWnd m_engineWnd{"engine"};
};

// Goes through two sheets in a row, as a user would: switch the condition off and save, then open
// the settings again and switch it on. The old parameter has to survive the first round to be
// shown in the second.
TEST_F(QuoteGroupAlertAuthorisedTest, UntickedConditionKeepsItsStoredParameter) {
  AlertCondition stored;
  stored.nMarket = 1;
  stored.nKind = 0;
  stored.bEnabled = 1;
  stored.values = {300};
  // Carries the saved conditions over, since the first sheet and its working data are gone at the
  // end of the inner block.
  CQuoteModeData kept;
  {
    CQuoteModeSheet sheet;
    CQuoteModeData& data = sheet.GetWorkingData();
    data.SetAlertConditions({stored});
    const INT_PTR result = Run(sheet, [&](CWnd& page) {
      auto* box = Qga<CButton>(page, 1208);
      auto* spin = Qga<CDeltaSpinBox>(page, 1121);
      EXPECT_TRUE(box->IsWindowEnabled()) << "exchange 1 is authorised";
      EXPECT_EQ(box->GetCheck(), BST_CHECKED);
      EXPECT_TRUE(spin->IsWindowEnabled());
      EXPECT_EQ(spin->GetValue(), 300);
      // Changed before the box is unticked, so there is a new value to lose: 700 must not be
      // saved, the stored 300 must.
      spin->SetValue(700);
      box->Click();
      EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
      EXPECT_FALSE(spin->IsWindowEnabled()) << "the parameter follows its box";
      return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(data.GetAlertConditions().size(), 1u);
    EXPECT_EQ(data.GetAlertConditions()[0].bEnabled, 0);
    EXPECT_EQ(data.GetAlertConditions()[0].values, std::vector<int>{300}) << "kept while off";
    kept.SetAlertConditions(data.GetAlertConditions());
  }
  CQuoteModeSheet sheet;
  CQuoteModeData& data = sheet.GetWorkingData();
  data.SetAlertConditions(kept.GetAlertConditions());
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    auto* box = Qga<CButton>(page, 1208);
    auto* spin = Qga<CDeltaSpinBox>(page, 1121);
    EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(spin->GetValue(), 300);
    // Ticking the box enables the spin box again, and from then on its value counts: 450 replaces
    // the stored 300.
    box->Click();
    EXPECT_TRUE(spin->IsWindowEnabled());
    spin->SetValue(450);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(data.GetAlertConditions().size(), 1u);
  EXPECT_EQ(data.GetAlertConditions()[0].bEnabled, 1);
  EXPECT_EQ(data.GetAlertConditions()[0].values, std::vector<int>{450});
}

TEST_F(QuoteGroupAlertPageTest, RestoredDefaultsShowWhenThePageIsFirstOpened) {
  // The defaults live in a global record. It is cleared first so that nothing left in it decides
  // the result, and the mode data created here is deleted at the end.
  g_DefaultPaneRecord.Reset();
  auto* defaults = DYNAMIC_DOWNCAST(CQuoteModeData, g_DefaultPaneRecord.CreateModeData(4));
  ASSERT_NE(defaults, nullptr);
  defaults->SetGroupIDs({m_keys[2]});
  defaults->SetGroupTypes({LIST_TYPE_GROUP});
  defaults->SetSelectedGroups({0});
  CQuoteModeSheet sheet;
  // Run cannot be used here: it opens the groups page before the act, and this test needs the
  // restore to happen earlier. Message boxes are answered with yes so that a question does not
  // stop the restore.
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDYES;
    // Restored on the display page: the groups page has not been shown yet.
    EXPECT_FALSE(sheet.GetGroupAlertPage().IsInitialized());
    // The page has no controls to fill yet, so the defaults must go into the working data and be
    // read from there when the page is first shown.
    EXPECT_TRUE(sheet.RestoreDefaults());
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(Rows(Qga<CListBox>(sheet.GetGroupAlertPage(), 1241)),
              std::vector<std::string>{m_names[2]});
    return IDCANCEL;
  });
  sheet.DoModal();
  g_DefaultPaneRecord.DeleteAllModeData();
}

// The record starts zeroed and at most size - 1 characters are copied, so both texts stay
// terminated; longer ones are cut.
AlertDefRecord QgaDef(int market, const char* id, const char* name, int category) {
  AlertDefRecord r{};
  r.nMarket = static_cast<int16_t>(market);
  std::strncpy(r.szID, id, sizeof r.szID - 1);
  std::strncpy(r.szName, name, sizeof r.szName - 1);
  r.nCategory = static_cast<int16_t>(category);
  return r;
}

TEST_F(QuoteGroupAlertPageTest, AlertsComeByCategoryAndKeepTheSuffixTheyWereChosenWith) {
  CQOSymbolListMgr* mgr = m_hub->GetService()->GetSymbolListMgr();
  const std::string tw = win::LoadStringText(47343), hk = win::LoadStringText(47344);
  const std::string twSuffix = win::LoadStringText(47340), hkSuffix = win::LoadStringText(47341);
  // Group names carry the market texts, so the first group gives the suffix 47340 and the second
  // 47341. AL9.TW has category 5 and AL4.TW sits in the second subgroup, so neither is offered at
  // first.
  mgr->SetAlertCatalog(
      {{"A1",
        tw + "警示",
        {{"A101", "價格", {"AL1.TW", "AL2.TW", "AL3.TW", "AL9.TW"}}, {"A102", "量", {"AL4.TW"}}}},
       {"A2", hk + "警示", {{"A201", "價格", {"AL7.HK"}}}}},
      {QgaDef(1, "AL1.TW", "突破", 1), QgaDef(1, "AL2.TW", "跌破", 0),
       QgaDef(1, "AL3.TW", "爆量", 2), QgaDef(1, "AL9.TW", "隱藏", 5),
       QgaDef(1, "AL4.TW", "大量", 0), QgaDef(7, "AL7.HK", "港突破", 0)});
  CQuoteModeSheet sheet;
  CQuoteModeData& data = sheet.GetWorkingData();
  // AL4.TW belongs to a subgroup that is not shown when the page opens; it must be found all the
  // same, with its name and suffix.
  data.SetSelectAlertIDs({"AL4.TW", "NOPE"});
  data.SetCheckedAlertIDs({"AL4.TW"});
  const INT_PTR result = Run(sheet, [&](CWnd& page) {
    auto* groups = Qga<CComboBox>(page, 1290);
    auto* avail = Qga<CListBox>(page, 1242);
    auto* chosen = Qga<CCheckListBox>(page, 1243);
    EXPECT_EQ(groups->GetCount(), 2);
    EXPECT_EQ(Qga<CComboBox>(page, 1291)->GetCount(), 2);
    EXPECT_EQ(Rows(avail), (std::vector<std::string>{"跌破", "突破", "爆量"}))
        << "category 0, 1, 2; others left out";
    EXPECT_EQ(Rows(chosen), std::vector<std::string>{"大量" + twSuffix}) << "unknown ids dropped";
    EXPECT_EQ(chosen->GetCheck(0), BST_CHECKED);

    avail->SetCurSel(0);
    Qga<CButton>(page, 1107)->Click();
    EXPECT_EQ(Rows(chosen)[1], "跌破" + twSuffix);
    EXPECT_EQ(Rows(avail), (std::vector<std::string>{"突破", "爆量"}));
    // Another alert group: the chosen rows keep their suffixes.
    groups->SetCurSel(1);
    // Setting the selection from code sends no notification, so the page has to be told as if the
    // user had picked the entry.
    groups->NotifyParent(CBN_SELENDOK);
    EXPECT_EQ(Rows(avail), std::vector<std::string>{"港突破"});
    EXPECT_EQ(Rows(chosen)[1], "跌破" + twSuffix);
    avail->SetCurSel(0);
    Qga<CButton>(page, 1107)->Click();
    EXPECT_EQ(Rows(chosen)[2], "港突破" + hkSuffix);
    EXPECT_TRUE(Rows(avail).empty());
    // Added alerts come ticked, so with this one unticked and the third removed only AL2.TW is
    // left in the checked ids, while the selected ids keep both rows in order.
    chosen->SetCheck(0, BST_UNCHECKED);
    // Removing an alert of the shown subgroup offers it again.
    chosen->SetCurSel(2);
    Qga<CButton>(page, 1108)->Click();
    EXPECT_EQ(Rows(avail), std::vector<std::string>{"港突破"});
    EXPECT_EQ(chosen->GetCount(), 2);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetSelectAlertIDs(), (std::vector<std::string>{"AL4.TW", "AL2.TW"}));
  EXPECT_EQ(data.GetCheckedAlertIDs(), std::vector<std::string>{"AL2.TW"});
}

}  // namespace
