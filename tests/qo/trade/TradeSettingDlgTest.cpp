// The trade settings sheet over a copy of the trading model's trade setting: the rules it
// decides with, which pages command 6423 shows and where their mnemonics lead, what each page
// loads and writes back, its refusals, and that only OK reaches the live setting.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qo/trade/TradeSettingDlg.h"
#include "qo/trade/TradeSettingRules.h"
#include "../report/ViewTradeSupport.h"
#include "qoTrade/DealMgr.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace tradesettingdlgtest {

// The support mask selects rows from each table, and the result keeps the table's order, not
// numeric order. Mask 0x12 has two bits set yet yields 1, 6, 4, so one bit can offer more than one
// kind. Even 0x3F yields neither 3 nor 5 from the RTBS table.
TEST(TradeSettingRules, KindsFollowTheSupportBits) {
  // Reduces the rows to their kind numbers in the order returned, so the comparisons below check
  // order as well as membership.
  auto kinds = [](const std::vector<TradeKindRow>& table, unsigned support) {
    std::vector<int> out;
    for (const TradeKindRow& row : OfferedTradeKinds(table, support)) out.push_back(row.kind);
    return out;
  };
  EXPECT_EQ(kinds(RtbsKindTable(), 0x01), std::vector<int>({0})) << "a stock-only service";
  EXPECT_EQ(kinds(RtbsKindTable(), 0x12), std::vector<int>({1, 6, 4}));
  EXPECT_EQ(kinds(RtbsKindTable(), 0x3F), std::vector<int>({0, 1, 6, 2, 4}));
  EXPECT_EQ(kinds(BarKindTable(), 0x0C), std::vector<int>({2, 3}));
  EXPECT_EQ(kinds(AfterTradeCategoryTable(), 0x13), std::vector<int>({0, 1, 4}));
  EXPECT_TRUE(OfferedTradeKinds(RtbsKindTable(), 0).empty());
}

// The default bits are numbered differently from the stored flags: 0x04 resolves to 0x002 and 0x01
// to 0x100, so defaults of 0x05 give 0x102. The result replaces 0x800 instead of being added to
// it. Without 0x800 in the stored value, the defaults are ignored.
TEST(TradeSettingRules, TheBrokerDefaultBitResolvesFromTheDefaults) {
  struct Case {
    int stored, defaults, shown;
  } const cases[] = {
      {0x800, 0x05, 0x102},  // both default bits
      {0x800, 0x04, 0x002}, {0x800, 0x01, 0x100},
      {0x800, 0x02, 0x800},  // the defaults give nothing: the stored value stays
      {0x402, 0x05, 0x402},  // no default bit: as stored
      {0x000, 0x05, 0x000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ResolveAfterTradeFlags(c.stored, c.defaults), c.shown);
  }
}

// The index is the number of present pages before the requested one. For page 6 those are 0, 2, 3,
// 4 and 5, which gives 5. A result of -1 covers both an absent page and a present page that has no
// mnemonic.
TEST(TradeSettingRules, MnemonicsCountOnlyThePresentPages) {
  // Command 6423's sheet: every page but the bar page (1).
  const bool present[8] = {true, false, true, true, true, true, true, true};
  EXPECT_EQ(MnemonicPageIndex(present, 0), 0);
  EXPECT_EQ(MnemonicPageIndex(present, 1), -1) << "(&T) opens nothing";
  EXPECT_EQ(MnemonicPageIndex(present, 2), 1);
  EXPECT_EQ(MnemonicPageIndex(present, 6), 5) << "(&O) is the sixth present page";
  EXPECT_EQ(MnemonicPageIndex(present, 7), -1) << "the second to-bar page has no mnemonic";
}

TEST(TradeSettingRules, NumbersOfTheEdits) {
  // Parsing skips leading blanks, takes an optional sign and stops at the first character that is
  // no digit, so "3 4" is 3. Text without a leading number gives 0, and a value too large for an
  // int is held at 2147483647.
  struct Leading {
    const char* text;
    int value;
  } const leading[] = {{"  -12abc", -12}, {"+7", 7},  {"abc", 0},
                       {"", 0},           {"3 4", 3}, {"99999999999", 2147483647}};
  for (const Leading& c : leading) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;

  // The two sizes follow different rules. A split size must be a whole number from 1 to 499, with
  // blanks around it allowed. An odd size goes by its leading number, from 0 to 1000, so "12a"
  // passes as 12; only empty text is refused without being read as a number.
  struct Split {
    const char* text;
    bool split, odd;
  } const sizes[] = {
      {"1", true, true},      {"499", true, true},  {"500", false, true}, {"0", false, true},
      {"12a", false, true},   {" 7 ", true, true},  {"", false, false},   {"1000", false, true},
      {"1001", false, false}, {"-1", false, false}, {"abc", false, true},  // odd: reads as 0
  };
  for (const Split& c : sizes) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidSplitSize(c.text, nullptr), c.split);
    EXPECT_EQ(IsValidOddSplitSize(c.text, nullptr), c.odd);
  }
}

TEST(TradeSettingFile, TheEditedValuesAndTheSafetyListsSurviveASave) {
  // The process's own scratch folder: two runs side by side would share the system's.
  const std::string file = (QoTestScratch() / "TradeSettingRoundTrip.ini").string();
  // A file left by an earlier run must not supply the values that the load below is checked for.
  std::remove(file.c_str());
  CTradePriceSetting out;
  // Types 3 and 5 get different fields set, so a save or load that mixed up the types would show.
  out.GetTPSettingType(3)->SetBarPriceType(2);
  out.GetTPSettingType(3)->SetShowBarRTPrice(TRUE);
  out.GetTPSettingType(5)->SetRTBSType(1);
  out.SetToBar(1);
  out.SetToBar2(2);
  out.SetOption(2, 0x902);
  out.SetSplitVol(120);
  out.SetSplitOddVol(0);
  out.SetSplitOdd(TRUE);
  out.SetPriceToOrder(TRUE);
  out.GetTradeSafeSetting()->m_nStockCheck = 0x41;
  out.GetTradeSafeSetting()->m_nFutureLimit = 30;
  out.GetTradeSafeSetting()->SetArNoProd({"2330.TW", "2317.TW"});
  out.GetTradeSafeSetting()->SetArUseProd({});
  ASSERT_TRUE(out.Save(file));

  CTradePriceSetting in;
  // Seeds the list that was saved empty. If Load skipped an empty list instead of storing it,
  // "stale" would survive and the last expectation would fail.
  in.GetTradeSafeSetting()->SetArUseProd({"stale"});
  ASSERT_TRUE(in.Load(file));
  EXPECT_EQ(in.GetTPSettingType(3)->GetBarPriceType(), 2);
  EXPECT_TRUE(in.GetTPSettingType(3)->GetShowBarRTPrice());
  EXPECT_EQ(in.GetTPSettingType(5)->GetRTBSType(), 1);
  EXPECT_EQ(in.GetToBar(), 1);
  EXPECT_EQ(in.GetToBar2(), 2);
  EXPECT_EQ(in.GetOption(2), 0x902);
  EXPECT_EQ(in.GetSplitVol(), 120);
  EXPECT_TRUE(in.GetSplitOdd());
  EXPECT_TRUE(in.GetPriceToOrder());
  EXPECT_EQ(in.GetTradeSafeSetting()->m_nStockCheck, 0x41);
  EXPECT_EQ(in.GetTradeSafeSetting()->m_nFutureLimit, 30);
  EXPECT_EQ(in.GetTradeSafeSetting()->GetArNoProd(),
            std::vector<std::string>({"2330.TW", "2317.TW"}));
  EXPECT_TRUE(in.GetTradeSafeSetting()->GetArUseProd().empty()) << "an empty list is stored too";
  std::remove(file.c_str());
}

// ---- The sheet ----

class TradeSettingDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Tests write straight into the trading model's live setting, so a full copy is taken here and
    // TearDown puts it back. Without that, one test's values would leak into the next.
    m_saved = *DealMgr()->GetTradeSetting();
  }
  void TearDown() override { *DealMgr()->GetTradeSetting() = m_saved; }

  CTradePriceSetting& Live() { return *DealMgr()->GetTradeSetting(); }

  // Runs command 6423's sheet; the step sees it initialised and answers its end code.
  INT_PTR Run(const std::function<int(CTradeSettingDlg&)>& step) {
    // The script is called for each modal request, also for one raised while a step is still
    // running. A step that presses OK and is refused therefore finds the message text in m_boxes
    // as soon as PressButton returns.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        m_boxes.push_back(r.text);
        return IDOK;
      }
      auto* sheet = dynamic_cast<CTradeSettingDlg*>(CWnd::FromHandlePermanent(r.window));
      // A modal window that is not the settings sheet is cancelled, so the run doesn't wait on a
      // dialog that no step answers.
      return sheet ? step(*sheet) : IDCANCEL;
    });
    return RunTradeSettingDialog(nullptr);
  }
  // nPage is the fixed page number from 0 to 7, not the position among the present tabs. The page
  // is activated before its controls are used, because a property page gets its window only when
  // first shown.
  static CPropertyPage* Show(CTradeSettingDlg& sheet, int nPage) {
    CPropertyPage* page = sheet.GetSettingPage(nPage);
    EXPECT_TRUE(sheet.SetActivePage(page));
    return page;
  }
  // Setting a check mark from code sends no notification, so the click message is sent by hand;
  // without it the page's handler would not run and its working value would stay unchanged. The
  // mark is set first so the handler can read the new state.
  static void Click(CWnd* page, int id, bool check) {
    auto* button = static_cast<CButton*>(page->GetDlgItem(id));
    button->SetCheck(check ? BST_CHECKED : BST_UNCHECKED);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
  }
  // As with the buttons, selecting by code does not raise CBN_SELCHANGE. It is sent here so the
  // page switches to the values of the newly selected kind.
  static void SelectCombo(CWnd* page, int index) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(CTradeSettingPageBase::kCombo));
    combo->SetCurSel(index);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CTradeSettingPageBase::kCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
  }
  static bool Checked(CWnd* page, int id) {
    return static_cast<CButton*>(page->GetDlgItem(id))->GetCheck() == BST_CHECKED;
  }
  // Reads the kind stored as item data. The list index is only a position, which depends on the
  // kinds offered.
  static int ComboKind(CWnd* page, int index) {
    auto* combo = static_cast<CComboBox*>(page->GetDlgItem(CTradeSettingPageBase::kCombo));
    return static_cast<int>(combo->GetItemData(index));
  }

  CTradePriceSetting m_saved;
  // Texts pile up across several Run calls in one test, so a test that compares the whole list
  // clears it between runs.
  std::vector<std::string> m_boxes;
};

TEST_F(TradeSettingDlgTest, TheCommandsSheetLacksTheBarPageAndItsMnemonicsFollowThePages) {
  const INT_PTR result = Run([](CTradeSettingDlg& sheet) {
    EXPECT_EQ(sheet.GetPageCount(), 7);
    EXPECT_FALSE(sheet.IsPagePresent(1));
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetSettingPage(0));
    // The offset is the page number, not the tab position: 6 opens page 6 although it is the sixth
    // tab of seven.
    sheet.SendMessage(WM_COMMAND, CTradeSettingDlg::kFirstMnemonic + 6, 0);  // (&O)
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetSettingPage(6));
    // The command of an absent page must leave the active page alone instead of sliding to a
    // neighbour.
    sheet.SendMessage(WM_COMMAND, CTradeSettingDlg::kFirstMnemonic + 1, 0);  // (&T): absent
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetSettingPage(6));
    sheet.SendMessage(WM_COMMAND, CTradeSettingDlg::kFirstMnemonic + 3, 0);  // (&S)
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetSettingPage(3));
    EXPECT_EQ(sheet.GetDlgItem(ID_APPLY_NOW), nullptr) << "no Apply button";
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(TradeSettingDlgTest, RtbsTypesPerKindAndEmergingStocksTakeTheStockValue) {
  // Buttons 1178, 1179 and 1180 stand for the values 0, 1 and 2. Type 5 starts at 0, unlike the
  // stock value, so the copy made by OK is visible at the end.
  Live().GetTPSettingType(0)->SetRTBSType(2);
  Live().GetTPSettingType(1)->SetRTBSType(1);
  Live().GetTPSettingType(5)->SetRTBSType(0);
  Live().SetPriceToOrder(TRUE);
  const INT_PTR result = Run([](CTradeSettingDlg& sheet) {
    CPropertyPage* page = sheet.GetSettingPage(0);
    EXPECT_EQ(ComboKind(page, 0), 0) << "the stock kind comes first";
    EXPECT_TRUE(Checked(page, 1180));
    CWnd* priceToOrder = page->GetDlgItem(1208);
    // The box still loads the stored value even though it is hidden and disabled.
    EXPECT_TRUE(Checked(page, 1208));
    EXPECT_FALSE(priceToOrder->IsWindowVisible());
    EXPECT_FALSE(priceToOrder->IsWindowEnabled());
    SelectCombo(page, 1);  // futures
    EXPECT_EQ(ComboKind(page, 1), 1);
    EXPECT_TRUE(Checked(page, 1179));
    EXPECT_FALSE(Checked(page, 1180));
    // Sets the futures working value to 0. Going back to stocks must still show 2, and OK must
    // write both kinds, not just the selected one.
    Click(page, 1178, true);
    SelectCombo(page, 0);
    EXPECT_TRUE(Checked(page, 1180)) << "each kind keeps its own working value";
    Click(page, 1180, false);
    Click(page, 1179, true);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Live().GetTPSettingType(0)->GetRTBSType(), 1);
  EXPECT_EQ(Live().GetTPSettingType(5)->GetRTBSType(), 1) << "emerging stocks follow stocks";
  EXPECT_EQ(Live().GetTPSettingType(1)->GetRTBSType(), 0);
}

TEST_F(TradeSettingDlgTest, SplitSizesAreCheckedBeforeAnythingIsStored) {
  Live().SetSplitVol(0);
  Live().SetSplitOddVol(0);
  Live().SetSplitOdd(FALSE);
  // A stored 0 shows 99 and 999, and OK without an edit stores them.
  EXPECT_EQ(Run([](CTradeSettingDlg& sheet) {
              // Zero is shown as a default rather than as 0. Since OK writes back what the edits
              // show, merely opening this page and confirming changes the stored 0 and 0 to 99 and
              // 999.
              CPropertyPage* page = Show(sheet, 4);
              std::string split, odd;
              page->GetDlgItemText(CTradeAftDefSettingTab::kSplitEdit, split);
              page->GetDlgItemText(CTradeAftDefSettingTab::kOddEdit, odd);
              EXPECT_EQ(split, "99");
              EXPECT_EQ(odd, "999");
              return IDOK;
            }),
            IDOK);
  EXPECT_EQ(Live().GetSplitVol(), 99);
  EXPECT_EQ(Live().GetSplitOddVol(), 999);

  // 500 is refused and the sheet stays; 499 goes, and with odd lots off any odd text is its
  // number.
  Run([this](CTradeSettingDlg& sheet) {
    CPropertyPage* page = Show(sheet, 4);
    page->SetDlgItemText(CTradeAftDefSettingTab::kSplitEdit, "500");
    // Presses OK from inside the step, so the page's check runs while the sheet is open. The
    // refusal must leave the sheet running for the corrected entry that follows.
    sheet.PressButton(IDOK);
    EXPECT_FALSE(sheet.IsEnded()) << "refused";
    EXPECT_EQ(m_boxes, std::vector<std::string>({win::LoadStringText(63110)}));
    page->SetDlgItemText(CTradeAftDefSettingTab::kSplitEdit, "499");
    // "x1" does not begin with a number and so reads as 0, which replaces the 999 stored by the
    // previous run.
    page->SetDlgItemText(CTradeAftDefSettingTab::kOddEdit, "x1");
    return IDOK;
  });
  EXPECT_EQ(Live().GetSplitVol(), 499);
  EXPECT_EQ(Live().GetSplitOddVol(), 0);

  // With odd-lot splitting on, an empty odd size is refused.
  m_boxes.clear();
  Run([this](CTradeSettingDlg& sheet) {
    CPropertyPage* page = Show(sheet, 4);
    // The click changes the sheet's copy at once, before OK is pressed. Cancelling then drops the
    // copy, so the live switch is still off afterwards.
    Click(page, 1209, true);
    page->SetDlgItemText(CTradeAftDefSettingTab::kOddEdit, "");
    sheet.PressButton(IDOK);
    EXPECT_FALSE(sheet.IsEnded());
    EXPECT_EQ(m_boxes, std::vector<std::string>({win::LoadStringText(63111)}));
    return IDCANCEL;
  });
  EXPECT_FALSE(Live().GetSplitOdd()) << "a switch written at once stays in the copy on Cancel";
}

TEST_F(TradeSettingDlgTest, AfterTradeChecksReplaceTheCategorysFlags) {
  // The page offers the kinds of the active service's accounts: a stock and a futures account.
  CViewTradeService trade;
  ASSERT_NO_FATAL_FAILURE(trade.Start(false));
  // Stops the service on every way out, including an early return from a failed ASSERT. It is
  // declared after trade and so is destroyed first, while the service still exists.
  struct StopTrade {
    CViewTradeService& trade;
    ~StopTrade() { trade.Stop(); }
  } stop{trade};
  std::vector<NXP_ACCOUNT_RECORD> accounts(2);
  accounts[0].nAccType = QOV_ACC_STOCK;
  accounts[1].nAccType = QOV_ACC_FUTOPT;
  std::strcpy(accounts[0].szAccount, "L1");
  std::strcpy(accounts[1].szAccount, "L2");
  ASSERT_NO_FATAL_FAILURE(trade.SetAccounts(accounts));
  // 0x402 ticks 1208 and 1210. Ticking 1209 adds 0x100, which makes 0x502.
  Live().SetOption(0, 0x402);
  Live().SetOption(1, 0x800);  // the broker's default, which gives nothing here
  const INT_PTR result = Run([](CTradeSettingDlg& sheet) {
    CPropertyPage* page = Show(sheet, 3);
    EXPECT_EQ(ComboKind(page, 0), 0);
    EXPECT_TRUE(Checked(page, 1208));
    EXPECT_FALSE(Checked(page, 1209));
    EXPECT_TRUE(Checked(page, 1210));
    EXPECT_FALSE(Checked(page, 1211));
    Click(page, 1209, true);
    auto* tab = static_cast<CTradeAfterSettingTab*>(page);
    EXPECT_EQ(tab->GetWorkingFlags(0), 0x502);
    SelectCombo(page, 1);
    // An unresolved 0x800 ticks none of the four boxes. The first click then starts from the boxes
    // alone, giving 0x200 and not 0xA00.
    for (int id = 1208; id <= 1211; ++id) EXPECT_FALSE(Checked(page, id));
    Click(page, 1211, true);
    EXPECT_EQ(tab->GetWorkingFlags(1), 0x200) << "the default bit is dropped with a click";
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Live().GetOption(0), 0x502);
  EXPECT_EQ(Live().GetOption(1), 0x200);
}

TEST_F(TradeSettingDlgTest, SwitchesAndChoicesReachTheModelOnlyWithOk) {
  Live().SetDeliveryAlert(TRUE);
  Live().SetViewSyncAccID(TRUE);
  Live().SetToBar(2);
  Live().SetToBar2(7);  // not a choice: the first button
  // Both runs make the same edits from the same live values. The checks inside also prove, on the
  // second run, that Cancel left the setting untouched.
  auto edit = [](CTradeSettingDlg& sheet) {
    CPropertyPage* other = Show(sheet, 6);
    Click(other, 1208, false);
    CPropertyPage* toBar = Show(sheet, 2);
    EXPECT_TRUE(Checked(toBar, 1180));
    Click(toBar, 1179, true);
    CPropertyPage* toBar2 = Show(sheet, 7);
    EXPECT_TRUE(Checked(toBar2, 1178));
    EXPECT_FALSE(Checked(toBar2, 1179));
    Click(toBar2, 1180, true);
  };
  EXPECT_EQ(Run([&](CTradeSettingDlg& sheet) {
              edit(sheet);
              return IDCANCEL;
            }),
            IDCANCEL);
  EXPECT_TRUE(Live().GetDeliveryAlert());
  EXPECT_EQ(Live().GetToBar(), 2);
  // Showing the first button for an unknown value is display only; the stored 7 remains until OK
  // writes a choice.
  EXPECT_EQ(Live().GetToBar2(), 7);

  EXPECT_EQ(Run([&](CTradeSettingDlg& sheet) {
              edit(sheet);
              return IDOK;
            }),
            IDOK);
  EXPECT_FALSE(Live().GetDeliveryAlert());
  // This switch was not clicked, so OK must carry it through unchanged.
  EXPECT_TRUE(Live().GetViewSyncAccID());
  EXPECT_EQ(Live().GetToBar(), 1);
  EXPECT_EQ(Live().GetToBar2(), 2);
}

}  // namespace tradesettingdlgtest
