// The order safety sheet over the trading model's live safety options: the limits it refuses,
// the sub-options that keep their marks while disabled, pages that were never opened, the page
// switches, and the product lists with their dialog (over the program's hub and its symbol
// table).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qo/trade/TradeSafeProdDlg.h"
#include "qo/trade/TradeSafeSettingDlg.h"
#include "qo/trade/TradeSettingRules.h"
#include "qoTrade/DealMgr.h"
#include "support/ScratchHub.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace tradesafesettingtest {

// Tests two plain text rules first and then works the modal sheet and its product dialog against
// the trading model's own options. Run opens the sheet under a script that is called for each
// modal window; a step handles the controls and returns the button that closes the window. Pages
// write to the model when the sheet closes with OK, and the test compares the model after Run
// returns. As the whole program shares that model, the fixture saves it before each test and puts
// it back afterwards.
TEST(TradeSafeRules, ProductNamesWrapAtTheEditsWidth) {
  // Ten units a character, so a width of 100 holds ten. "AAAA BBBB " is exactly ten characters
  // with its spaces and stays on one line, "CCCCCCCCC " fills the next, and D has to start a
  // third.
  const auto tenPerChar = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
  EXPECT_EQ(LayoutProductNames({"AAAA", "BBBB", "CCCCCCCCC", "D"}, 100, tenPerChar),
            "AAAA BBBB \r\nCCCCCCCCC \r\nD ");
  EXPECT_EQ(LayoutProductNames({"", "AAAAAAAAAAAA"}, 50, tenPerChar), "AAAAAAAAAAAA ")
      << "an empty name is left out; a first name wider than the edit starts no empty line";
  EXPECT_EQ(LayoutProductNames({}, 100, tenPerChar), "");
}

TEST(TradeSafeRules, TheProductInputIsNewWhenItsCodeDiffers) {
  // Neither the name after the code nor the suffix of the resolved id counts as a difference:
  // "2330" is compared with "2330".
  EXPECT_FALSE(IsNewProductInput("2330 台積電", "2330.TW")) << "the resolved symbol's own text";
  EXPECT_TRUE(IsNewProductInput("2317", "2330.TW"));
  EXPECT_TRUE(IsNewProductInput("2330", "")) << "nothing resolved yet";
  // An empty input with nothing resolved leaves nothing to look up.
  EXPECT_FALSE(IsNewProductInput("", ""));
}

// Gives each test default safety options in the live model, a way to run the sheet under a script,
// and helpers that work its controls by id.
class TradeSafeSettingDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Saved before the safety part is reset. The other way round, TearDown would put the defaults
    // in place of the settings found here.
    m_saved = *DealMgr()->GetTradeSetting();
    *Safe() = CTradeSafeSetting();
  }
  void TearDown() override {
    *DealMgr()->GetTradeSetting() = m_saved;
    if (m_bHub) m_hub.Stop();
  }
  void StartHub() {
    ASSERT_TRUE(m_hub.Start("qotradesafe"));
    // Reached only if the hub started, because ASSERT_TRUE leaves the function on failure;
    // TearDown then stops only a hub that runs.
    m_bHub = true;
  }
  static CTradeSafeSetting* Safe() { return DealMgr()->GetTradeSetting()->GetTradeSafeSetting(); }

  // Runs command 6424's sheet: the step sees the sheet, prodStep the product dialog.
  INT_PTR Run(const std::function<int(CTradeSafeSettingDlg&)>& step,
              const std::function<int(CTradeSafeProdDlg&)>& prodStep = nullptr) {
    // Called once for each modal window, also for one opened from within a step: pressing a
    // product button calls it again for the product dialog before the sheet's step has returned.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        // Refusals are collected and answered at once, so a test can compare their texts
        // afterwards.
        m_boxes.push_back(r.text);
        return IDOK;
      }
      // Finds only the wrapper object that the program itself attached to the window, which the
      // casts below need to see the real dialog class. With no such object the pointer is null,
      // both casts fail and the window is cancelled.
      CWnd* wnd = CWnd::FromHandlePermanent(r.window);
      if (auto* prod = dynamic_cast<CTradeSafeProdDlg*>(wnd))
        return prodStep ? prodStep(*prod) : IDCANCEL;
      if (auto* sheet = dynamic_cast<CTradeSafeSettingDlg*>(wnd)) return step(*sheet);
      return IDCANCEL;  // the symbol search dialog: nothing chosen
    });
    return RunTradeSafeSettingDialog(nullptr);
  }
  // SetCheck alone sends no notice to the dialog, so the click is sent as well; the handler that
  // enables the dependent controls runs on that message.
  static void Click(CWnd* dlg, int id, bool check) {
    auto* button = static_cast<CButton*>(dlg->GetDlgItem(id));
    button->SetCheck(check ? BST_CHECKED : BST_UNCHECKED);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
  }
  // For push buttons: sends the same message as Click and sets no check mark.
  static void Press(CWnd* dlg, int id) {
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(dlg->GetDlgItem(id)->GetSafeHwnd()));
  }
  static bool Checked(CWnd* dlg, int id) {
    return static_cast<CButton*>(dlg->GetDlgItem(id))->GetCheck() == BST_CHECKED;
  }
  static bool Enabled(CWnd* dlg, int id) { return dlg->GetDlgItem(id)->IsWindowEnabled(); }
  static CListCtrl* List(CWnd* dlg, int id) { return static_cast<CListCtrl*>(dlg->GetDlgItem(id)); }

  CTradePriceSetting m_saved;
  CScratchHub m_hub;
  bool m_bHub = false;
  // Grows over a whole test, so a test that compares it a second time clears it first.
  std::vector<std::string> m_boxes;
};

TEST_F(TradeSafeSettingDlgTest, LimitsOfCheckedBoxesMustLieFrom1To100) {
  struct Case {
    int page;  // 0 stock, 1 futures
    int check;
    bool on;
    const char* text;
    UINT refusal;  // 0: accepted
  } const cases[] = {
      {0, 1208, true, "0", 62703},  {0, 1208, true, "101", 62703}, {0, 1208, true, "1", 0},
      {0, 1208, true, "100", 0},    {0, 1208, true, "x", 62703},   {0, 1208, false, "500", 0},
      {0, 1209, true, "-3", 62704}, {0, 1209, true, "55", 0},      {1, 1208, true, "101", 62705},
      {1, 1208, true, "100", 0},    {1, 1208, false, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " " + c.text);
    // 42 is within the limits and appears in none of the cases, so a stored 42 means that the
    // field was not written.
    Safe()->m_nStockLimitA = Safe()->m_nStockLimitB = Safe()->m_nFutureLimit = 42;
    m_boxes.clear();
    // Box 1208 belongs to edit 1121 and box 1209 to edit 1122.
    const int edit = c.check == 1208 ? 1121 : 1122;
    bool stayed = false;
    Run([&](CTradeSafeSettingDlg& sheet) {
      sheet.SetActivePage(c.page);
      CPropertyPage* page = sheet.GetActivePage();
      Click(page, c.check, c.on);
      page->SetDlgItemText(edit, c.text);
      // Pressed from inside the step rather than returned from it, so that the step can still see
      // whether the sheet ended or stayed open.
      sheet.PressButton(IDOK);
      stayed = !sheet.IsEnded();
      // Closes a sheet that refused. After an accepted limit the sheet has already ended, and this
      // answer does not undo what was written.
      return IDCANCEL;
    });
    EXPECT_EQ(stayed, c.refusal != 0);
    if (c.refusal) {
      EXPECT_EQ(m_boxes, std::vector<std::string>({win::LoadStringText(c.refusal)}));
      // A refused case stores nothing to compare, and its text may be no number at all: std::stoi
      // would throw on "x".
      continue;
    }
    EXPECT_TRUE(m_boxes.empty());
    const int stored = c.page == 1
                           ? Safe()->m_nFutureLimit
                           : (c.check == 1208 ? Safe()->m_nStockLimitA : Safe()->m_nStockLimitB);
    EXPECT_EQ(stored, c.on ? std::stoi(c.text) : 42) << "an unchecked limit keeps the model's";
  }
}

TEST_F(TradeSafeSettingDlgTest, DisabledSubOptionsKeepTheirMarksAndOtherBitsStay) {
  // 0x01 goes with the first limit, 0x04 with box 1210 and its sub-options 1335 and 1336; 0x80 has
  // no box on the page.
  Safe()->m_nStockCheck = 0x80 | 0x04 | 0x01;
  // Check 0x01 is set, so the limit has to lie within 1 to 100 or OK would be refused.
  Safe()->m_nStockLimitA = 10;
  Safe()->m_nStockSubFlag = 0x03 | 0x08;
  Safe()->m_nFutureCheck = 0x04;
  Safe()->m_nFutureSubFlag = 0x02;
  const INT_PTR result = Run([](CTradeSafeSettingDlg& sheet) {
    CPropertyPage* page = sheet.GetActivePage();
    EXPECT_TRUE(Enabled(page, 1121));
    EXPECT_FALSE(Enabled(page, 1122));
    EXPECT_TRUE(Enabled(page, 1335));
    EXPECT_FALSE(Enabled(page, 1333)) << "sub-options 0x04 and 0x08 hang on check 0x08";
    // The mark comes from bit 0x08 of the sub-flags and is shown although its parent check is off.
    EXPECT_TRUE(Checked(page, 1334));
    EXPECT_FALSE(Enabled(page, 1101));
    Click(page, 1210, false);
    EXPECT_FALSE(Enabled(page, 1335));
    EXPECT_FALSE(Enabled(page, 1336));
    EXPECT_TRUE(Checked(page, 1335)) << "disabled, still checked";
    Click(page, 1212, true);
    EXPECT_TRUE(Enabled(page, 1101));
    sheet.SendMessage(WM_COMMAND, CTradeSafeSettingDlg::kFutureSwitch, 0);  // Alt+T
    // The active page has changed, so it is fetched again; its controls reuse ids of the stock
    // page, such as 1121 and 1210.
    CPropertyPage* futures = sheet.GetActivePage();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_TRUE(Enabled(futures, 688));
    EXPECT_TRUE(Checked(futures, 689));
    EXPECT_FALSE(Enabled(futures, 1121));
    Click(futures, 1210, false);
    EXPECT_FALSE(Enabled(futures, 689));
    sheet.SendMessage(WM_COMMAND, CTradeSafeSettingDlg::kStockSwitch, 0);  // Alt+S
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  // 0x85 loses 0x04 through box 1210 and gains 0x10 through box 1212, which makes 0x91.
  EXPECT_EQ(Safe()->m_nStockCheck, 0x80 | 0x10 | 0x01) << "bits beyond the boxes are kept";
  EXPECT_EQ(Safe()->m_nStockSubFlag, 0x03 | 0x08);
  // The futures page was opened by the switch, so OK writes it too: its only check, 0x04, is
  // cleared while the sub-flag below stays.
  EXPECT_EQ(Safe()->m_nFutureCheck, 0);
  EXPECT_EQ(Safe()->m_nFutureSubFlag, 0x02);
}

TEST_F(TradeSafeSettingDlgTest, APageNeverOpenedWritesNothingAndCancelNothingAtAll) {
  // Applied, the futures page would refuse this limit: OK closing shows it was not applied.
  Safe()->m_nFutureCheck = 0x01;
  Safe()->m_nFutureLimit = 0;
  // Closes at once on the stock page, so the futures page is never shown.
  EXPECT_EQ(Run([](CTradeSafeSettingDlg&) { return IDOK; }), IDOK);
  EXPECT_EQ(Safe()->m_nFutureLimit, 0);
  EXPECT_TRUE(m_boxes.empty());

  // Starts from a limit that would be accepted, so that Cancel alone can be the reason why the two
  // clicks leave no trace.
  Safe()->m_nStockCheck = 0x01;
  Safe()->m_nStockLimitA = 5;
  EXPECT_EQ(Run([](CTradeSafeSettingDlg& sheet) {
              CPropertyPage* page = sheet.GetActivePage();
              Click(page, 1208, false);
              Click(page, 1214, true);
              return IDCANCEL;
            }),
            IDCANCEL);
  EXPECT_EQ(Safe()->m_nStockCheck, 0x01);
}

TEST_F(TradeSafeSettingDlgTest, ARefusedPageStopsEveryPageFromWritingSoCancelKeepsTheModel) {
  Safe()->m_nStockCheck = 0;
  Safe()->m_nStockLimitA = 42;
  Safe()->m_nFutureLimit = 42;
  bool stayed = false;
  int shownPage = -1;
  EXPECT_EQ(Run([&](CTradeSafeSettingDlg& sheet) {
              CPropertyPage* stock = sheet.GetActivePage();
              Click(stock, 1208, true);
              // A valid limit on the first page. If each page were written right after its own
              // check, this 50 would be in the model before the futures page refused.
              stock->SetDlgItemText(1121, "50");
              sheet.SetActivePage(1);
              CPropertyPage* futures = sheet.GetActivePage();
              Click(futures, 1208, true);
              futures->SetDlgItemText(1121, "0");
              // Back to the stock page, so that finding page 1 active afterwards shows that the
              // refusal brought it up.
              sheet.SetActivePage(0);
              sheet.PressButton(IDOK);
              stayed = !sheet.IsEnded();
              shownPage = sheet.GetActiveIndex();
              return IDCANCEL;
            }),
            IDCANCEL);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(shownPage, 1) << "the page that refuses is shown";
  EXPECT_EQ(m_boxes, std::vector<std::string>({win::LoadStringText(62705)}));
  EXPECT_EQ(Safe()->m_nStockCheck, 0) << "the valid stock page wrote nothing either";
  EXPECT_EQ(Safe()->m_nStockLimitA, 42);
  EXPECT_EQ(Safe()->m_nFutureLimit, 42);
}

TEST_F(TradeSafeSettingDlgTest, TheProductDialogKeepsEachSymbolOnceAndAtMost20) {
  ASSERT_NO_FATAL_FAILURE(StartHub());
  Safe()->m_nStockCheck = 0x30;
  Safe()->SetArUseProd({"2330.TW"});
  std::vector<std::string> full;
  // Twenty made-up ids, X0 to X19, which bring a list exactly to its limit.
  for (int i = 0; i < 20; ++i) full.push_back("X" + std::to_string(i));
  std::vector<std::string> noAfter, useAfter;
  std::string noText, useText;
  Run(
      [&](CTradeSafeSettingDlg& sheet) {
        CPropertyPage* page = sheet.GetActivePage();
        page->GetDlgItemText(CTradeSafeStockTab::kUseProdText, useText);
        // Returns only after the product dialog has closed, so the whole first round below runs
        // inside this call and the lists read next are its result.
        Press(page, CTradeSafeStockTab::kNoProdButton);
        auto* stock = static_cast<CTradeSafeStockTab*>(page);
        noAfter = stock->GetNoProd();
        page->GetDlgItemText(CTradeSafeStockTab::kNoProdText, noText);
        // A full list refuses the next symbol.
        stock->SetProducts(full, stock->GetUseProd());
        Press(page, CTradeSafeStockTab::kUseProdButton);
        useAfter = stock->GetUseProd();
        return IDOK;
      },
      [&, round = 0](CTradeSafeProdDlg& dlg) mutable {
        // Counts the openings of the dialog: the first adds and removes symbols, the second meets
        // the full list. The counter lives in the lambda, which is why the lambda is mutable.
        if (round++ == 0) {
          EXPECT_EQ(List(&dlg, CTradeSafeProdDlg::kUseList)->GetItemCount(), 1);
          dlg.SetDlgItemText(CTradeSafeProdDlg::kNoInput, "2330");
          Press(&dlg, CTradeSafeProdDlg::kNoAdd);
          EXPECT_EQ(dlg.GetResolved(0), "2330.TW");
          EXPECT_EQ(List(&dlg, CTradeSafeProdDlg::kNoList)->GetItemCount(), 1);
          Press(&dlg, CTradeSafeProdDlg::kNoAdd);  // the same symbol again
          EXPECT_EQ(m_boxes, std::vector<std::string>({win::LoadStringText(62702)}));
          EXPECT_EQ(List(&dlg, CTradeSafeProdDlg::kNoList)->GetItemCount(), 1);
          // A code typed after a resolve is resolved itself, not the symbol before it.
          dlg.SetDlgItemText(CTradeSafeProdDlg::kNoInput, "2317");
          Press(&dlg, CTradeSafeProdDlg::kNoAdd);
          EXPECT_EQ(dlg.GetResolved(0), "2317.TW");
          EXPECT_EQ(List(&dlg, CTradeSafeProdDlg::kNoList)->GetItemCount(), 2);
          // An unknown code adds nothing; its text stands as the resolved id.
          dlg.SetDlgItemText(CTradeSafeProdDlg::kNoInput, "NOSUCH");
          Press(&dlg, CTradeSafeProdDlg::kNoAdd);
          EXPECT_EQ(dlg.GetResolved(0), "NOSUCH");
          EXPECT_EQ(List(&dlg, CTradeSafeProdDlg::kNoList)->GetItemCount(), 2);
          // The permitted list's only row removed.
          List(&dlg, CTradeSafeProdDlg::kUseList)->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
          Press(&dlg, CTradeSafeProdDlg::kUseRemove);
          EXPECT_EQ(List(&dlg, CTradeSafeProdDlg::kUseList)->GetItemCount(), 0);
          Press(&dlg, CTradeSafeProdDlg::kUseRemove);  // no selection: nothing
          return IDOK;
        }
        // Enter in an input resolves it and never presses the default button.
        dlg.SetDlgItemText(CTradeSafeProdDlg::kUseInput, "2454");
        // Built by hand and passed to the dialog directly. TRUE means that the key was used up and
        // would not be dispatched further, so it cannot reach the default button and end the
        // dialog.
        MSG enter{dlg.GetDlgItem(CTradeSafeProdDlg::kUseInput)->GetSafeHwnd(),
                  WM_KEYDOWN,
                  VK_RETURN,
                  0,
                  0,
                  {0, 0}};
        EXPECT_TRUE(dlg.PreTranslateMessage(&enter));
        EXPECT_EQ(dlg.GetResolved(1), "2454.TW");
        EXPECT_FALSE(dlg.IsEnded());
        // The duplicate refusal from the first round is still in the list.
        m_boxes.clear();
        dlg.SetDlgItemText(CTradeSafeProdDlg::kUseInput, "2330");
        Press(&dlg, CTradeSafeProdDlg::kNoAdd);
        EXPECT_EQ(m_boxes, std::vector<std::string>({win::LoadStringText(62701)}));
        return IDCANCEL;  // the page keeps its lists
      });
  std::string name2330, name2317;
  // The page shows names and not ids. They are read from the same symbol table, so the test holds
  // no fixed names; this needs the hub to be still running.
  ASSERT_TRUE(m_hub->LookUpSymbolGetString(2, "2330.TW", "", name2330));
  ASSERT_TRUE(m_hub->LookUpSymbolGetString(2, "2317.TW", "", name2317));
  EXPECT_EQ(useText, name2330 + " ");
  // 2330.TW was added first but comes second, so the order of adding is not kept.
  EXPECT_EQ(noAfter, std::vector<std::string>({"2317.TW", "2330.TW"}));
  EXPECT_NE(noText.find(name2330), std::string::npos);
  EXPECT_NE(noText.find(name2317), std::string::npos);
  EXPECT_TRUE(useAfter.empty());
  EXPECT_EQ(Safe()->GetArNoProd(), full) << "the page's lists reach the model with OK";
  EXPECT_TRUE(Safe()->GetArUseProd().empty());
}

}  // namespace tradesafesettingtest
