// The generation-3 settings sheet over a settings copy: the order page's quantity boxes and
// their limit, what keyboard trading does to multi-order placement, the defaults button, and the
// colour page's rows, size and defaults. The sheet writes only into the copy it was given.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QTSettingDlg.h"
#include "qoCommon/QoModal.h"
#include "qoUI/MyXTColorPopup.h"
#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"
#include "qo/base/RegistryManager.h"
#include "win/Module.h"
#include "win/Registry.h"
#include "win/WinApp.h"

namespace {

TEST(QTQuantityBoxes, EmptyBoxesAreSkippedAndANumberAboveTheLimitRefusesAll) {
  struct Case {
    std::array<std::string, 8> texts;
    BOOL ok;
    std::vector<UINT> read;
    int bad;
  };
  // The limit here is 100 and is itself accepted, as the second row shows. A box that is empty or
  // holds no number adds nothing, while a "0" is read as a quantity. In the third row 101 stands
  // at index 2, so the call fails, reports 2 and also drops the 1 and 2 read before it.
  const Case cases[] = {
      {{"5", "", "0", "20", "", "", "", ""}, TRUE, {5, 0, 20}, -1},
      {{"100", "1", "", "", "", "", "", "7"}, TRUE, {100, 1, 7}, -1},
      {{"1", "2", "101", "", "", "", "", ""}, FALSE, {}, 2},
      {{"x", " 3 ", "", "", "", "", "", ""}, TRUE, {3}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0] + "," + c.texts[1] + "," + c.texts[2]);
    // Both outputs start with leftovers, so the rows also prove that the call empties the list and
    // sets the index to -1 on success.
    std::vector<UINT> read = {99};
    int bad = 5;
    EXPECT_EQ(ReadQTQuantityBoxes(c.texts, 100, read, bad), c.ok);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(bad, c.bad);
  }
  // Zeros go when the settings take the quantities.
  CQTSetting3 s;
  s.SetQuantities({5, 0, 20});
  std::vector<UINT> kept;
  s.GetQuantities(kept);
  EXPECT_EQ(kept, std::vector<UINT>({5, 20}));
}

// Each test fills m_copy, lets a step drive the open sheet, and reads m_copy again after the modal
// call has returned.
class QTSettingDlgTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure while loading ends SetUp, and googletest then leaves out the test body.
    ASSERT_NO_FATAL_FAILURE(m_texts.Load());
  }
  void TearDown() override { m_texts.Unload(); }

  // Runs the sheet over m_copy; the step sees the sheet, message boxes are answered OK.
  void Run(const std::function<void(CQTSettingDlg&)>& step) {
    // The script must exist before qoDoModal starts, because that call blocks and the step can
    // only run from this callback. Message boxes opened by the step come back through the same
    // callback, nested inside it, and are recorded in order.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        m_boxes.push_back(r.text);
        return IDOK;
      }
      // A window that is not the sheet gives null in the cast and is answered IDCANCEL without
      // running the step.
      if (auto* sheet = dynamic_cast<CQTSettingDlg*>(CWnd::FromHandlePermanent(r.window)))
        step(*sheet);
      return IDCANCEL;
    });
    CQTSettingDlg dlg(win::LoadStringText(59700), nullptr);
    // The sheet gets the address of m_copy, not a copy of its own, so it must be set before the
    // modal call and m_copy must outlive the dialog.
    dlg.SetSettings(&m_copy);
    qoDoModal(&dlg);
    EXPECT_TRUE(script.Errors().empty());
  }
  static std::string Text(CWnd* page, int id) {
    std::string t;
    page->GetDlgItem(id)->GetWindowText(t);
    return t;
  }
  static bool Checked(CWnd* page, int id) {
    return static_cast<CButton*>(page->GetDlgItem(id))->GetCheck() == BST_CHECKED;
  }
  static bool Enabled(CWnd* page, int id) { return page->GetDlgItem(id)->IsWindowEnabled(); }
  // Sends the page the notification of a click. The button itself receives nothing, so its check
  // mark does not change by this alone.
  static void Press(CWnd* page, int id) {
    page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
  }

  CResourceLibrary m_texts;
  CQTSetting3 m_copy;
  std::vector<std::string> m_boxes;
};

TEST_F(QTSettingDlgTest, OrderPageShowsTheSettingsAndStoresTheBoxesOnOk) {
  m_copy.SetQuantities({4, 8});
  m_copy.SetClickMode(0);
  m_copy.SetMultiOrderMode(1);
  m_copy.SetMultiOrderCount(3);
  m_copy.SetMultiOrderInterval(2);
  Run([&](CQTSettingDlg& sheet) {
    CPropertyPage* page = sheet.GetActivePage();
    ASSERT_EQ(page, &sheet.GetOrderPage());
    EXPECT_EQ(Text(page, 1121), "4");
    EXPECT_EQ(Text(page, 1122), "8");
    // Only two quantities are set; the boxes past the end of the list show "0", not an empty text.
    EXPECT_EQ(Text(page, 1123), "0");
    EXPECT_TRUE(Checked(page, 1178));
    EXPECT_FALSE(Checked(page, 1179));
    EXPECT_TRUE(Checked(page, 1210));
    EXPECT_TRUE(Enabled(page, 1290));
    EXPECT_EQ(static_cast<CComboBox*>(page->GetDlgItem(1291))->GetCurSel(), 2);
    // One above the limit, to force the refusal and its message box.
    page->SetDlgItemText(1121, "101");
    sheet.PressButton(IDOK);
    EXPECT_FALSE(sheet.IsEnded());  // refused, the page stays
    page->SetDlgItemText(1121, "100");
    // Box 3 is emptied and box 4 gets 6, while boxes 5 to 8 still hold "0". The empty box is
    // skipped and the zeros are dropped on storing, so 100, 8, 0 and 6 in this order end as {100,
    // 8, 6}.
    page->SetDlgItemText(1123, "");
    page->SetDlgItemText(1124, "6");
    // The notification does not tick the button, so the next line sets the check that OK will
    // read.
    Press(page, 1179);
    static_cast<CButton*>(page->GetDlgItem(1179))->SetCheck(BST_CHECKED);
    sheet.PressButton(IDOK);
    EXPECT_TRUE(sheet.IsEnded());
  });
  // If the string could not be loaded, the comparison below might match a message box without
  // text.
  ASSERT_FALSE(win::LoadStringText(63109).empty());
  // Exactly one entry: the refused OK raised a message, the accepted one did not.
  EXPECT_EQ(m_boxes, std::vector<std::string>({win::LoadStringText(63109)}));
  std::vector<UINT> q;
  m_copy.GetQuantities(q);
  EXPECT_EQ(q, std::vector<UINT>({100, 8, 6}));
  EXPECT_EQ(m_copy.GetClickMode(), 1);
  EXPECT_EQ(m_copy.GetMultiOrderCount(), 3);
  EXPECT_EQ(m_copy.GetMultiOrderInterval(), 2);
}

// The separators are drawn where the statics 1151 to 1154 stand: a visible one would hide its line.
TEST_F(QTSettingDlgTest, OrderPageHidesEverySeparatorPlace) {
  Run([&](CQTSettingDlg& sheet) {
    CPropertyPage* page = &sheet.GetOrderPage();
    int places = 0;
    for (CWnd* w = page->GetWindow(GW_CHILD); w; w = w->GetNextWindow()) {
      const int id = w->GetDlgCtrlID();
      if (id < 1151 || id > 1154) continue;
      ++places;
      // IsWindowVisible is also false for a child of a hidden parent. The check has meaning
      // because the order page is the active one when the sheet opens.
      EXPECT_FALSE(w->IsWindowVisible()) << id;
    }
    // Without this count the test would pass even if the loop met none of the four statics.
    EXPECT_EQ(places, 4);
    sheet.PressButton(IDCANCEL);
  });
}

TEST_F(QTSettingDlgTest, KeyboardTradingLocksMultiOrdersAndDefaultsFillEveryBox) {
  // Multi-order mode is set to 1 as well, yet its box must appear unchecked and disabled: keyboard
  // trading overrides the stored mode.
  m_copy.SetKeyboardTrading(1);
  m_copy.SetMultiOrderMode(1);
  // A single quantity, so the defaults button has to replace one box and fill seven that show
  // zero.
  m_copy.SetQuantities({7});
  Run([&](CQTSettingDlg& sheet) {
    CPropertyPage* page = &sheet.GetOrderPage();
    EXPECT_FALSE(Checked(page, 1210));
    EXPECT_FALSE(Enabled(page, 1210));
    EXPECT_FALSE(Enabled(page, 1290));
    EXPECT_FALSE(Enabled(page, 1291));
    Press(page, 1101);
    const char* defaults[] = {"1", "2", "3", "5", "10", "15", "20", "50"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(page, 1121 + i), defaults[i]);
    EXPECT_TRUE(Checked(page, 1179));
    sheet.PressButton(IDOK);
  });
  std::vector<UINT> q;
  m_copy.GetQuantities(q);
  EXPECT_EQ(q, std::vector<UINT>({1, 2, 3, 5, 10, 15, 20, 50}));
  EXPECT_EQ(m_copy.GetMultiOrderMode(), 0);
}

TEST_F(QTSettingDlgTest, ColourPageShowsFourteenPairsAndStoresThemWithTheSize) {
  // This text does not parse as a colour table. The page must still offer all 14 rows, each with
  // white first and black second, instead of the default table.
  m_copy.SetColorText("not colours");
  m_copy.SetSizeMode(3);
  Run([&](CQTSettingDlg& sheet) {
    sheet.SetActivePage(1);
    CQTColorPage& page = sheet.GetColorPage();
    ASSERT_EQ(page.GetRecords().size(), 14u);
    for (const CQTColorPage::ColorRecord& r : page.GetRecords()) {
      EXPECT_EQ(r.nFirst, 0xFFFFFF);
      EXPECT_EQ(r.nSecond, 0);
    }
    EXPECT_EQ(page.GetRecords()[2].name, "價格");
    auto* sizes = static_cast<CComboBox*>(page.GetDlgItem(CQTColorPage::kSizeList));
    EXPECT_EQ(sizes->GetCurSel(), 3);
    sizes->SetCurSel(0);
    // SetCurSel sends no notification to the parent, so the test sends the one that a user's
    // choice would cause.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CQTColorPage::kSizeList, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(sizes->GetSafeHwnd()));
    sheet.PressButton(IDOK);
  });
  std::vector<UINT> numbers;
  ASSERT_TRUE(ParseQTColorText(m_copy.GetColorText(), numbers));
  // The table alternates: even indexes hold first colours, odd ones second colours. Pair 3, for
  // example, lies at indexes 6 and 7.
  for (std::size_t i = 0; i < numbers.size(); ++i)
    EXPECT_EQ(numbers[i], i % 2 == 0 ? 0xFFFFFFu : 0u) << i;
  EXPECT_EQ(m_copy.GetSizeMode(), 0);

  // Defaults change the copy at once; the owner drops the copy on Cancel.
  Run([&](CQTSettingDlg& sheet) {
    sheet.SetActivePage(1);
    Press(&sheet.GetColorPage(), CQTColorPage::kDefaults);
    EXPECT_EQ(sheet.GetColorPage().GetRecords().size(), 14u);
    sheet.PressButton(IDCANCEL);
  });
  EXPECT_EQ(m_copy.GetColorText(), DefaultQTColorText());
  // The first run left size 0, so the 1 comes from the defaults button, although the sheet was
  // cancelled.
  EXPECT_EQ(m_copy.GetSizeMode(), 1);
}

// A colour chosen in a cell reaches that row's record, first or second colour by column, and OK.
TEST_F(QTSettingDlgTest, AColourChosenInACellIsStoredOnOk) {
  Run([&](CQTSettingDlg& sheet) {
    sheet.SetActivePage(1);
    auto* grid =
        static_cast<CColorCellListCtrl*>(sheet.GetColorPage().GetDlgItem(CQTColorPage::kGrid));
    ASSERT_NE(grid, nullptr);
    // The colour message names no cell, so the popup must be opened first to fix the target.
    // Column 1 is the first colour and column 2 the second.
    ASSERT_NE(grid->OpenCellPopup(3, 2), nullptr);
    grid->SendMessage(WM_QO_COLOR_SELENDOK, 0x123456, 0);
    ASSERT_NE(grid->OpenCellPopup(4, 1), nullptr);
    // The inner cast makes -2 a 32-bit 0xFFFFFFFE before it widens to WPARAM; a direct cast would
    // extend the sign on 64-bit builds.
    grid->SendMessage(WM_QO_COLOR_SELENDOK, static_cast<WPARAM>(static_cast<COLORREF>(-2)), 0);
    sheet.PressButton(IDOK);
  });
  std::vector<UINT> numbers, defaults;
  ASSERT_TRUE(ParseQTColorText(m_copy.GetColorText(), numbers));
  ASSERT_TRUE(ParseQTColorText(DefaultQTColorText(), defaults));
  // The index is twice the row plus the column less one: row 3, column 2 gives 7, and row 4,
  // column 1 gives 8. Every other number must stay at its default.
  defaults[2 * 3 + 1] = 0x123456;
  defaults[2 * 4] = static_cast<UINT>(-2);
  EXPECT_EQ(numbers, defaults);
}

// With two colour columns, Right stops at the second: Return there still opens its popup.
TEST_F(QTSettingDlgTest, TheKeysReachOnlyTheColourColumnsThePageHas) {
  Run([&](CQTSettingDlg& sheet) {
    sheet.SetActivePage(1);
    auto* grid =
        static_cast<CColorCellListCtrl*>(sheet.GetColorPage().GetDlgItem(CQTColorPage::kGrid));
    ASSERT_NE(grid, nullptr);
    grid->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Three presses are more than two colour columns need, so the surplus ones must leave the
    // position on the second. The result is read at index 1, row 0's second colour.
    for (int i = 0; i < 3; ++i) grid->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    grid->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    grid->SendMessage(WM_QO_COLOR_SELENDOK, 0x00AA00, 0);
    sheet.PressButton(IDOK);
  });
  std::vector<UINT> numbers;
  ASSERT_TRUE(ParseQTColorText(m_copy.GetColorText(), numbers));
  EXPECT_EQ(numbers[1], 0x00AA00u);
}

// The first generation's dialog takes quantities up to 499 and saves its settings itself.
TEST_F(QTSettingDlgTest, FirstGenerationDialogTakesUpTo499AndSavesOnOk) {
  constexpr char kKey[] = "QozQTSettingDlg1Test";
  CWinApp app{"QTSettingDlg1"};
  // Values left by an interrupted run would otherwise still be under the key.
  RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kKey).c_str());
  app.SetRegistryKey(kKey);
  CQTSetting settings;
  settings.SetQuantities({3});
  settings.SetRightButton(1);
  bool stayed = false;
  // Run serves only the generation-3 sheet, so this dialog needs a script of its own.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      m_boxes.push_back(r.text);
      return IDOK;
    }
    auto* dlg = dynamic_cast<CQTSettingDlg1*>(CWnd::FromHandlePermanent(r.window));
    if (!dlg) return IDCANCEL;
    EXPECT_EQ(Text(dlg, 1121), "3");
    EXPECT_EQ(Text(dlg, 1122), "0");
    EXPECT_TRUE(Checked(dlg, 1208));
    EXPECT_FALSE(Enabled(dlg, 1210));
    EXPECT_FALSE(Enabled(dlg, 1290));
    dlg->SetDlgItemText(1121, "500");
    dlg->SendMessage(WM_COMMAND, IDOK, 0);
    // Noted at once, because the second OK closes the dialog and the refusal could no longer be
    // seen afterwards.
    stayed = !dlg->IsEnded();
    dlg->SetDlgItemText(1121, "499");
    dlg->SetDlgItemText(1123, "12");
    dlg->SendMessage(WM_COMMAND, IDOK, 0);
    return IDOK;
  });
  CQTSettingDlg1 dlg(nullptr);
  dlg.SetSettings(&settings);
  qoDoModal(&dlg);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(m_boxes, std::vector<std::string>({"委託數量超過上限"}));
  std::vector<UINT> q;
  settings.GetQuantities(q);
  EXPECT_EQ(q, std::vector<UINT>({499, 12}));
  CRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
  // The two quantities are padded with zeros to eight places. The 1 in the eleventh place is the
  // right-button setting made above.
  EXPECT_EQ(
      reg.GetProfileString("Settings", "TradeBarSetting", "<none>"),
      "499, 12, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0");  // the empty lists: interval and count 0
  RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kKey).c_str());
}

}  // namespace
