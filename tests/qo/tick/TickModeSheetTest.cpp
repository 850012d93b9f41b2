// The tick pane's settings sheet: the order of the child-window kinds, the general page's
// layouts, sub-charts, symbol and rotation switches, the chart page's volume and percentage,
// and the rotation page's list.

#include "qo/tick/TickModeSheet.h"
#include "qo/tick/TickPaneWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/ResourceLibrary.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace {

using TkKinds = std::vector<int>;
using TkIds = std::vector<unsigned>;

class TickModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside Load would only leave Load itself. The wrapper turns it into a return
    // from SetUp as well, so no test goes on without its dialog resources.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override { m_resources.Unload(); }

  CResourceLibrary m_resources;
};

template <typename T>
T* TkItem(CWnd& page, int id) {
  // The cast is unchecked: T must match the control behind the id, and an unknown id gives a null
  // pointer that fails at its first use.
  return static_cast<T*>(page.GetDlgItem(id));
}

bool TkHas(const TkKinds& kinds, int kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Reads the kind stored as item data, not the shown text, so the checks do not depend on the
// labels. The result keeps the order of the entries.
TkKinds ComboKinds(CComboBox* box) {
  TkKinds kinds;
  for (int i = 0; i < box->GetCount(); ++i) kinds.push_back(static_cast<int>(box->GetItemData(i)));
  return kinds;
}

// No selection gives -1, which cannot be mistaken for a kind, and avoids asking for the data of
// entry -1.
int SelectedKind(CComboBox* box) {
  return box->GetCurSel() < 0 ? -1 : static_cast<int>(box->GetItemData(box->GetCurSel()));
}

TkKinds ListKinds(CListBox* box) {
  TkKinds kinds;
  for (int i = 0; i < box->GetCount(); ++i) kinds.push_back(static_cast<int>(box->GetItemData(i)));
  return kinds;
}

TEST(TickSheetKinds, OfferedOrderMovesTwelveKindsInFrontOfTheirPartners) {
  // Every kind on offer, the related warrants (38) and the HTS and HT tables (39, 40) too; the
  // later kinds sit in front of 39.
  const TkKinds expected = {1,  2,  3,  4,  21, 5,  30, 6,  31, 7,  22, 8,  9,  10, 11, 12,
                            13, 20, 14, 15, 16, 35, 34, 33, 32, 23, 24, 25, 17, 18, 19, 26,
                            27, 28, 29, 36, 37, 38, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57,
                            58, 59, 39, 40, 41, 42, 43, 44, 45, 46, 47};
  EXPECT_EQ(tick_sheet::OfferedKinds(), expected);
  // Ties the offered list to the number of window classes: with 59 kinds expected, a class added
  // without an entry in the list above fails here.
  EXPECT_EQ(static_cast<int>(expected.size()), CTickPaneWnd::kClassCount);
}

TEST(TickSheetKinds, SubchartListsAndDefaultsByLayout) {
  struct Case {
    int layout;
    bool kind1;
    bool kind2;
    int defaultKind;
  };
  // Layout 1 offers both special kinds, 2 and 3 only kind 2, and 4 and 5 neither. The default is
  // the lowest kind that the layout still offers: 1, 2 or 3.
  const Case cases[] = {{1, true, true, 1},
                        {2, false, true, 2},
                        {3, false, true, 2},
                        {4, false, false, 3},
                        {5, false, false, 3}};
  for (const Case& c : cases) {
    const TkKinds kinds = tick_sheet::SubchartKinds(c.layout);
    EXPECT_EQ(TkHas(kinds, 1), c.kind1) << c.layout;
    EXPECT_EQ(TkHas(kinds, 2), c.kind2) << c.layout;
    EXPECT_TRUE(TkHas(kinds, 38)) << c.layout;
    EXPECT_TRUE(TkHas(kinds, 3)) << c.layout;
    EXPECT_EQ(tick_sheet::DefaultSubchart(c.layout), c.defaultKind) << c.layout;
  }
}

TEST_F(TickModeSheetTest, GeneralPageLayoutDecidesTheSubchartList) {
  CTickModeSheet sheet(nullptr);
  CTickModeData& data = sheet.GetWorkingData();
  data.SetLayout(4);
  data.SetSubchart(1);  // not offered by layout 4
  // The script plays the user. It must exist before DoModal, whose modal loop calls it while the
  // sheet's windows are alive; the returned id then closes the sheet. Requests that are not the
  // dialog are answered first, as they have no page to work on.
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    CWnd& page = sheet.GetGeneralPage();
    auto* subchart = TkItem<CComboBox>(page, 1290);
    EXPECT_FALSE(TkHas(ComboKinds(subchart), 1));
    EXPECT_FALSE(TkHas(ComboKinds(subchart), 2));
    // The stored kind 1 is not on the list of layout 4, so the box opens on that layout's default
    // 3 and not without a selection.
    EXPECT_EQ(SelectedKind(subchart), 3);
    EXPECT_EQ(TkItem<CQOModeIcon>(page, 1106)->GetCheck(), BST_CHECKED);

    // Layout 1 offers kind 1 again and keeps the chosen kind.
    const TkKinds offered = ComboKinds(subchart);
    // The box selects by position, not by kind, so the index of kind 5 is looked up in the list as
    // it is offered now. Switching the layout refills the box and makes such an index stale.
    subchart->SetCurSel(
        static_cast<int>(std::find(offered.begin(), offered.end(), 5) - offered.begin()));
    TkItem<CWnd>(page, 1103)->SendMessage(BM_CLICK);
    EXPECT_EQ(TkItem<CQOModeIcon>(page, 1103)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(TkItem<CQOModeIcon>(page, 1106)->GetCheck(), BST_UNCHECKED);
    EXPECT_TRUE(TkHas(ComboKinds(subchart), 1));
    EXPECT_EQ(SelectedKind(subchart), 5);
    // Layout 5 drops kind 1: its default takes over.
    subchart->SetCurSel(0);
    EXPECT_EQ(SelectedKind(subchart), 1);
    // Kind 1 is missing from the new list, so the selection drops to the default 3. The switch
    // from layout 4 to 1 kept kind 5, because both lists offer it.
    TkItem<CWnd>(page, 1107)->SendMessage(BM_CLICK);
    EXPECT_EQ(SelectedKind(subchart), 3);
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // The stored values are compared after DoModal returns, when OK has written the page's choices
  // into the working data.
  EXPECT_EQ(data.GetLayout(), 5);
  EXPECT_EQ(data.GetSubchart(), 3);
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(TickModeSheetTest, GeneralPageChoosesTheHTTablesList) {
  struct Case {
    int stored;    // "HTType" the sheet opens on
    int shown;     // the entry selected at first
    int chosen;    // the entry the user then picks
  };
  // The entry's index is the stored value. With five entries 9 has none, so the box shows entry 0.
  // Each row picks an entry other than the one shown, so the final check passes only if the page
  // writes the choice back.
  const Case cases[] = {{0, 0, 2}, {3, 3, 0}, {9, 0, 4}};
  for (const Case& c : cases) {
    CTickModeSheet sheet(nullptr);
    CTickModeData& data = sheet.GetWorkingData();
    data.SetHTType(c.stored);
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      auto* types = TkItem<CComboBox>(sheet.GetGeneralPage(), 1294);
      EXPECT_EQ(types->GetCount(), 5);
      std::string name;
      types->GetLBText(2, name);
      EXPECT_EQ(name, "鉅額逐筆成交") << "the trades of list 39";
      EXPECT_EQ(types->GetCurSel(), c.shown) << c.stored;
      types->SetCurSel(c.chosen);
      return IDOK;
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(data.GetHTType(), c.chosen) << c.stored;
    EXPECT_TRUE(script.Errors().empty());
  }
}

TEST_F(TickModeSheetTest, GeneralPageRotationSwitchesAndTheirSpinBoxes) {
  CTickModeSheet sheet(nullptr);
  CTickModeData& data = sheet.GetWorkingData();
  data.SetRotate(0);
  data.SetCycleTime(5);
  data.SetSymbolRotate(1);
  data.SetSymbolCycleTime(7);
  // Message boxes reach the same script as the dialog and are counted there. Just one is expected,
  // for the symbol time that is out of range.
  int messages = 0;
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind == win::ModalKind::MessageBox) {
      ++messages;
      return IDOK;
    }
    CWnd& page = sheet.GetGeneralPage();
    auto* cycle = TkItem<CQOSpinBox>(page, 1123);
    auto* symbolCycle = TkItem<CQOSpinBox>(page, 1124);
    // A spin box is usable only while its switch is on: Rotate 0 disables the first, SymbolRotate
    // 1 enables the second, which shows the stored 7.
    EXPECT_FALSE(cycle->IsWindowEnabled());
    EXPECT_TRUE(symbolCycle->IsWindowEnabled());
    EXPECT_EQ(symbolCycle->GetValue(), 7);
    // The switch is written at once and enables its spin box.
    TkItem<CButton>(page, 1210)->Click();
    // Checked while the sheet is still open, which is what shows that the switch does not wait for
    // OK. The symbol switch 1212 below behaves alike.
    EXPECT_EQ(data.GetRotate(), 1);
    EXPECT_TRUE(cycle->IsWindowEnabled());
    cycle->SetValue(60);
    // Out of range: the time is not stored, yet the page applies.
    symbolCycle->SetValue(500);
    TkItem<CButton>(page, 1212)->Click();
    EXPECT_EQ(data.GetShowSymbolID(), 0);
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(data.GetCycleTime(), 60);
  // The refused 500 leaves the old 7 in place, while the valid 60 beside it is stored: one bad
  // time does not hold back the other or keep the sheet open.
  EXPECT_EQ(data.GetSymbolCycleTime(), 7);
  EXPECT_EQ(messages, 1);
}

TEST_F(TickModeSheetTest, UnresolvedSymbolTextKeepsTheUserOnTheGeneralPage) {
  CTickModeSheet sheet(nullptr);
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    CWnd& page = sheet.GetGeneralPage();
    TkItem<CEdit>(page, 1121)->SetWindowText("NO SUCH SYMBOL");
    // Changing the page asks the current one to let go first. The general page refuses while its
    // text names no symbol, so the call fails and the index stays 0.
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // An empty text goes back to the settings' symbol and lets the page go.
    TkItem<CEdit>(page, 1121)->SetWindowText("");
    EXPECT_TRUE(sheet.SetActivePage(2));
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(TickModeSheetTest, AltXStartsTheSymbolSearchOnlyWhileItsButtonIsEnabled) {
  CTickModeSheet sheet(nullptr);
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    CTickGeneralPage& page = sheet.GetGeneralPage();
    // F9 has the virtual key code 0x78, the same number as the letter 'x', while the X key sends
    // 0x58. A test that also accepted the lower-case letter would take Alt+F9 for the search.
    struct Case {
      UINT key;
      bool enabled;
      bool taken;
    };
    // F9's key code is the small x.
    const Case cases[] = {{'X', true, true}, {VK_F9, true, false}, {'X', false, false}};
    for (const Case& c : cases) {
      TkItem<CWnd>(page, 1101)->EnableWindow(c.enabled ? TRUE : FALSE);
      // The message is built by hand and given straight to the page, so neither the queue nor the
      // real keyboard state matters. Windows reports a key pressed with Alt as WM_SYSKEYDOWN, and
      // the edit box as target stands for a user typing there.
      MSG msg{};
      msg.hwnd = page.GetDlgItem(1121)->GetSafeHwnd();
      msg.message = WM_SYSKEYDOWN;
      msg.wParam = c.key;
      EXPECT_EQ(page.PreTranslateMessage(&msg) != FALSE, c.taken) << c.key << " " << c.enabled;
    }
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(TickModeSheetTest, ChartPageOffersTheMarksAndItsVolumeSwitchRestoresItsChoices) {
  CTickModeSheet sheet(nullptr);
  CTickModeData& data = sheet.GetWorkingData();
  // Volume 3 checks both the volume button and the difference button, and scale 2 checks the
  // logarithm button; the checks below rely on these starting values.
  data.SetVolume(3);
  data.SetVolumeScale(2);
  data.SetShowMOPrice(1);
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    EXPECT_TRUE(sheet.SetActivePage(1));
    CWnd& page = sheet.GetChartPage();
    auto* volume = TkItem<CButton>(page, 1208);
    auto* diff = TkItem<CButton>(page, 1209);
    auto* log = TkItem<CButton>(page, 1190);
    EXPECT_EQ(volume->GetCheck(), BST_CHECKED);
    EXPECT_EQ(diff->GetCheck(), BST_CHECKED);
    EXPECT_EQ(log->GetCheck(), BST_CHECKED);
    // The order and alert marks are offered with the settings' values, above the volume group.
    auto* orders = TkItem<CButton>(page, 1212);
    auto* alerts = TkItem<CButton>(page, 1213);
    EXPECT_TRUE(orders->IsWindowVisible());
    EXPECT_TRUE(alerts->IsWindowEnabled());
    EXPECT_EQ(orders->GetCheck(), BST_CHECKED);
    EXPECT_EQ(alerts->GetCheck(), BST_UNCHECKED);
    // GetWindowRect gives screen coordinates for both controls, so they can be compared directly.
    // The label of the volume group must start at or below the lower edge of the marks, or they
    // would overlap.
    CRect mark, label;
    alerts->GetWindowRect(&mark);
    TkItem<CWnd>(page, 1153)->GetWindowRect(&label);
    EXPECT_GE(label.top, mark.bottom);
    // Each mark is flipped once from its loaded state, orders from 1 to 0 and alerts from 0 to 1,
    // so both stored values must change.
    orders->Click();
    alerts->Click();

    // Switching the volume off clears and disables the difference button and disables the
    // logarithm button. The earlier choices have to be remembered, as the next click must bring
    // them back.
    volume->Click();
    EXPECT_EQ(volume->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(diff->GetCheck(), BST_UNCHECKED);
    EXPECT_FALSE(diff->IsWindowEnabled());
    EXPECT_FALSE(log->IsWindowEnabled());
    volume->Click();
    EXPECT_EQ(volume->GetCheck(), BST_CHECKED);
    EXPECT_EQ(diff->GetCheck(), BST_CHECKED);
    EXPECT_EQ(log->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(log->IsWindowEnabled());
    // A third click leaves the volume off when OK is pressed, which is stored as Volume 1 and not
    // as the 3 it started with.
    volume->Click();
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(data.GetVolume(), 1);
  EXPECT_EQ(data.GetShowMOPrice(), 0);
  EXPECT_EQ(data.GetShowAlertPrice(), 1);
}

TEST_F(TickModeSheetTest, ChartPagePercentCountsOnlyWithThePercentScale) {
  CTickModeSheet sheet(nullptr);
  CTickModeData& data = sheet.GetWorkingData();
  // Starts on a scale other than the percent scale, which is 4, so that the first part can show
  // the percentage being left out.
  data.SetYScale(1);
  data.SetPercent(5);
  int messages = 0;
  bool stayed = false;
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind == win::ModalKind::MessageBox) {
      ++messages;
      return IDOK;
    }
    EXPECT_TRUE(sheet.SetActivePage(1));
    CWnd& page = sheet.GetChartPage();
    auto* percent = TkItem<CQOSpinBox>(page, 1121);
    percent->SetValue(400);
    // Another scale: the bad percentage does not count.
    sheet.PressButton(ID_APPLY_NOW);
    // Applying with scale 1 neither complains about 400 nor stores it; the old 5 stays.
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(data.GetPercent(), 5);
    // Focusing the percentage picks the percent scale; now the value must be in range.
    percent->GetEditCtrl().SetFocus();
    // Giving the edit box the focus moves the radio choice from scale 1 to scale 4 without a click
    // on either button.
    EXPECT_EQ(TkItem<CButton>(page, 1184)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(TkItem<CButton>(page, 1181)->GetCheck(), BST_UNCHECKED);
    // This OK must be refused. The range message calls the script again from inside this call and
    // is counted in its first branch; the sheet's window must still exist afterwards so that the
    // value can be corrected to 40.
    sheet.PressButton(IDOK);
    stayed = ::IsWindow(sheet.m_hWnd) != FALSE;
    EXPECT_EQ(messages, 1);
    percent->SetValue(40);
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(data.GetYScale(), 4);
  EXPECT_EQ(data.GetPercent(), 40);
}

TEST_F(TickModeSheetTest, RotationPageKeepsMarksAndReturnsRemovedKindsInOrder) {
  CTickModeSheet sheet(nullptr);
  CTickModeData& data = sheet.GetWorkingData();
  // Only the middle one of three kinds is marked, so a mark that stayed at its position instead of
  // moving with its kind would show up.
  data.SetRotatePaneID({3, 21, 7});
  data.SetSelectRotatePaneID({21});
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    EXPECT_TRUE(sheet.SetActivePage(2));
    CWnd& page = sheet.GetRotationPage();
    auto* avail = TkItem<CListBox>(page, 1240);
    auto* rotate = TkItem<CCheckListBox>(page, 1241);
    EXPECT_EQ(ListKinds(rotate), (TkKinds{3, 21, 7}));
    // The page opens with the last entry selected, index 2 of three, which is why the down button
    // starts disabled.
    EXPECT_EQ(rotate->GetCurSel(), 2);
    EXPECT_EQ(rotate->GetCheck(1), BST_CHECKED);
    EXPECT_FALSE(TkItem<CWnd>(page, 1104)->IsWindowEnabled()) << "down at the last entry";
    const TkKinds available = ListKinds(avail);
    EXPECT_FALSE(TkHas(available, 3));
    for (int kind : {38, 39, 40, 51, 55}) EXPECT_TRUE(TkHas(available, kind)) << kind;
    EXPECT_EQ(available.front(), 1);

    // Moving keeps the mark with its entry.
    rotate->SetCurSel(1);
    TkItem<CWnd>(page, 1103)->SendMessage(BM_CLICK);
    EXPECT_EQ(ListKinds(rotate), (TkKinds{21, 3, 7}));
    EXPECT_EQ(rotate->GetCheck(0), BST_CHECKED);
    EXPECT_EQ(rotate->GetCheck(1), BST_UNCHECKED);
    // Removing 21 puts it back in front of 5, where the standard order has it.
    rotate->SetCurSel(0);
    // The mark of 21 leaves with the entry, so it must not turn up in the selected ids stored at
    // the end.
    TkItem<CButton>(page, 1102)->Click();
    EXPECT_EQ(ListKinds(rotate), (TkKinds{3, 7}));
    const TkKinds after = ListKinds(avail);
    const auto at21 = std::find(after.begin(), after.end(), 21);
    // Both iterators are tested before the dereference, since 21 could be missing or stand last.
    EXPECT_TRUE(at21 != after.end() && at21 + 1 != after.end() && *(at21 + 1) == 5);
    // Adding inserts after the selected entry, checked and selected.
    rotate->SetCurSel(0);
    // The first available kind is 1. Inserted behind the selected 3 it gives {3, 1, 7}, not an
    // entry at the end of the list.
    avail->SetCurSel(0);
    TkItem<CButton>(page, 1101)->Click();
    EXPECT_EQ(ListKinds(rotate), (TkKinds{3, 1, 7}));
    EXPECT_EQ(rotate->GetCheck(1), BST_CHECKED);
    EXPECT_EQ(rotate->GetCurSel(), 1);
    EXPECT_FALSE(TkHas(ListKinds(avail), 1));
    return IDOK;
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(data.GetRotatePaneID(), (TkIds{3, 1, 7}));
  // Only 1 is left marked: adding checks it, 3 and 7 never had a mark, and 21 is gone.
  EXPECT_EQ(data.GetSelectRotatePaneID(), (TkIds{1}));
}

TEST_F(TickModeSheetTest, MnemonicButtonsJumpToTheirPages) {
  CTickModeSheet sheet(nullptr);
  win::CModalScript script([&](const win::ModalRequest& r) -> int {
    if (r.kind != win::ModalKind::Dialog) return IDOK;
    struct Jump {
      UINT id;
      int page;
    };
    // Goes backwards from page 2 because the sheet opens on page 0; starting with 1115 would pass
    // even if the button did nothing.
    for (const Jump& j : {Jump{1117, 2}, Jump{1116, 1}, Jump{1115, 0}}) {
      // Sends what a button click sends its parent, the id in the low word and BN_CLICKED in the
      // high word. It goes to the sheet and not to a page, so it works whichever page is active.
      sheet.SendMessage(WM_COMMAND, MAKEWPARAM(j.id, BN_CLICKED), 0);
      EXPECT_EQ(sheet.GetActiveIndex(), j.page) << j.id;
    }
    return IDCANCEL;
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.GetPageCount(), 3);
}

}  // namespace
