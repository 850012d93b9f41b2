// The signal settings sheet's pages: the display page's list type, speed, rotation and columns;
// the alert lists over a small alert catalogue; the filter page and its market dialogs; the
// condition page's switches and parameters; and what each refuses to save.

#include "qo/alert/SignalModeSheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qo/base/SharedUtil.h"
#include "qo/document/UserFolders.h"
#include "qo/mode/AlertListBox.h"
#include "qoUI/DeltaSpinBox.h"
#include "qo/pane/PaneRecord.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Gdi.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Snapshot.h"

namespace {

// The cast is unchecked: T must be the control's real class, and an id the page lacks gives null.
// Tests that are about the class itself use dynamic_cast.
template <typename T = CWnd>
T* Item(CWnd& page, int id) {
  return static_cast<T*>(page.GetDlgItem(id));
}

bool Enabled(CWnd& page, int id) { return Item(page, id)->IsWindowEnabled() != FALSE; }
bool IsChecked(CWnd& page, int id) { return Item<CButton>(page, id)->GetCheck() == BST_CHECKED; }

std::string ListText(CListBox& list, int i) {
  std::string text;
  list.GetText(i, text);
  return text;
}

std::vector<std::string> ListTexts(CListBox& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(ListText(list, i));
  return texts;
}

// Whether the list shows the colour between those rows of its picture (inside its border).
bool Shows(CWnd& list, int top, int bottom, COLORREF colour) {
  const win::CSurface look = win::SnapshotWindow(&list);
  // The rows come from the caller, who starts at 1 to skip the top border. The columns leave out
  // the first and the last for the same reason.
  for (int y = top; y < bottom; ++y)
    for (int x = 1; x + 1 < look.Width(); ++x)
      if (look.GetPixel(x, y) == colour) return true;
  return false;
}

// The record starts zeroed and each copy stops one byte short of its array, so the strings end in
// a zero even when cut.
AlertDefRecord SheetDef(int market, const char* id, const char* name, int category) {
  AlertDefRecord r{};
  r.nMarket = static_cast<int16_t>(market);
  std::strncpy(r.szID, id, sizeof r.szID - 1);
  std::strncpy(r.szName, name, sizeof r.szName - 1);
  r.nCategory = static_cast<int16_t>(category);
  return r;
}

// Runs the real sheet modally with a script in place of the user. Run opens a page and hands it to
// the test's function, message boxes collect in m_messages, and what the sheet saved is read from
// its working data afterwards. Only the tests that need alerts start the hub.
class SignalModeSheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure inside Load returns only from Load; the macro makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
  }
  void TearDown() override {
    m_hub.Stop();
    m_resources.Unload();
  }

  // A hub whose alert catalogue has a Taiwan, a Hong Kong and an unnamed market's groups.
  void StartCatalog() {
    ASSERT_TRUE(m_hub.Start("signalsheet"));
    CQOSymbolListMgr* mgr = m_hub->GetService()->GetSymbolListMgr();
    ASSERT_NE(mgr, nullptr);
    // The titles are built from the resource strings for the two markets. The third group carries
    // neither, and the test of a market without code depends on that.
    const std::string tw = win::LoadStringText(47343), hk = win::LoadStringText(47344);
    mgr->SetAlertCatalog(
        {{"A1",
          tw + "訊號",
          {{"A101", "價格", {"AL000001.TW", "AL000002.TW", "AL000003.TW", "AL000009.TW"}},
           {"A102", "量", {"AL000004.TW"}}}},
         {"A2", hk + "訊號", {{"A201", "價格", {"AL000057.HK"}}}},
         {"A3", "其他", {{"A301", "其他", {"AL000900.XX"}}}}},
        {SheetDef(1, "AL000001.TW", "突破", 1), SheetDef(1, "AL000002.TW", "跌破", 0),
         SheetDef(1, "AL000003.TW", "爆量", 2), SheetDef(1, "AL000009.TW", "隱藏", 5),
         SheetDef(1, "AL000004.TW", "大量", 0), SheetDef(7, "AL000057.HK", "港突破", 0),
         SheetDef(-1, "AL000900.XX", "無名", 0)});
  }

  // Runs the sheet on page nPage; act answers the sheet (nested dialogs go to onDialog).
  INT_PTR Run(CSignalModeSheet& sheet, int nPage, const std::function<int(CWnd& page)>& act,
              const std::function<int(const win::ModalRequest&)>& onDialog = nullptr) {
    // Called for each modal window that opens while the sheet runs, nested ones included. The
    // returned value is the answer that closes that window.
    win::CModalScript script([&](const win::ModalRequest& r) -> int {
      if (r.kind == win::ModalKind::MessageBox) {
        m_messages.push_back(r.text);
        return IDOK;
      }
      if (r.kind != win::ModalKind::Dialog) return IDOK;
      // A dialog that is not the sheet was opened from one of its pages. It goes to onDialog, or
      // is cancelled when the test gave none, so no run hangs on an unexpected dialog.
      if (CWnd::FromHandlePermanent(r.window) != &sheet) return onDialog ? onDialog(r) : IDCANCEL;
      EXPECT_TRUE(sheet.SetActivePage(nPage));
      // What act returns becomes the result of DoModal: IDOK asks the sheet to save, IDCANCEL
      // closes it without saving.
      return act(*sheet.GetPage(nPage));
    });
    return sheet.DoModal();
  }

  // The sheet stays open after OK, having said the message of that id once.
  void ExpectRefused(CSignalModeSheet& sheet, UINT nMessageId) {
    // Earlier messages are dropped so that exactly one can be asked for. For use inside act, while
    // the sheet is open.
    m_messages.clear();
    sheet.PressButton(IDOK);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], win::LoadStringText(nMessageId));
    EXPECT_TRUE(::IsWindow(sheet.m_hWnd));
  }

  CResourceLibrary m_resources;
  CScratchHub m_hub;
  std::vector<std::string> m_messages;
};

// ---- display page ----

TEST_F(SignalModeSheetTest, DisplayTypeAndSpeedLoadAndSaveByTheTable) {
  // Speeds 1 to 3 are entries 0 to 2 and are saved as entry + 1, so speed 2 shows entry 1 and is
  // saved as 2. Speeds outside that range, 0 and 7 here, show entry 2 and are saved as 3. A type
  // other than 1, such as 5, selects the marquee and is saved as 2.
  struct Case {
    int type, speed;
    int checkedRadio, speedEntry, savedType, savedSpeed;
  } const cases[] = {
      {1, 0, 1179, 2, 1, 3},
      {5, 7, 1178, 2, 2, 3},
      {2, 1, 1178, 0, 2, 1},
      {1, 2, 1179, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Type " << c.type << " Speed " << c.speed);
    CSignalModeSheet sheet;
    sheet.GetWorkingData().SetType(c.type);
    sheet.GetWorkingData().SetSpeed(c.speed);
    const INT_PTR result = Run(sheet, 0, [&](CWnd& page) {
      EXPECT_TRUE(IsChecked(page, c.checkedRadio));
      EXPECT_FALSE(IsChecked(page, c.checkedRadio == 1178 ? 1179 : 1178));
      EXPECT_EQ(Item<CComboBox>(page, 1293)->GetCurSel(), c.speedEntry);
      // The speed is for the marquee, the rotation and the columns for the list.
      const bool marquee = c.checkedRadio == 1178;
      EXPECT_EQ(Enabled(page, 1293), marquee);
      EXPECT_EQ(Enabled(page, 1209), !marquee);
      EXPECT_EQ(Enabled(page, 1240), !marquee);
      return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(sheet.GetWorkingData().GetType(), c.savedType);
    EXPECT_EQ(sheet.GetWorkingData().GetSpeed(), c.savedSpeed);
  }
}

TEST_F(SignalModeSheetTest, DisplayCycleTimeCountsOnlyWhileRotating) {
  CSignalModeSheet sheet;
  CSignalModeData& data = sheet.GetWorkingData();
  data.SetCycleTime(10);
  const INT_PTR result = Run(sheet, 0, [&](CWnd& page) {
    EXPECT_FALSE(Enabled(page, 1122));
    // The box is disabled but still takes a value from code. Applying succeeds and must not carry
    // the 99 into the settings.
    Item<CQOSpinBox>(page, 1122)->SetValue(99);
    EXPECT_TRUE(sheet.GetPage(0)->OnApply());
    EXPECT_EQ(data.GetCycleTime(), 10) << "discarded while not rotating";
    Item<CButton>(page, 1209)->Click();
    EXPECT_EQ(data.GetRotate(), 1) << "written at once";
    EXPECT_TRUE(Enabled(page, 1122));
    Item<CQOSpinBox>(page, 1122)->SetValue(200);
    m_messages.clear();
    // With rotation on the value counts, so 200 is refused with one message. The sheet stays open
    // and the stored 10 is untouched, which lets the test go on with 30.
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages.size(), 1u) << "the range check refuses 200";
    EXPECT_EQ(data.GetCycleTime(), 10);
    Item<CQOSpinBox>(page, 1122)->SetValue(30);
    Item<CButton>(page, 1208)->Click();
    Item<CButton>(page, 1210)->Click();
    EXPECT_EQ(data.GetShowTab(), 0);
    EXPECT_EQ(data.GetShowDB(), 0);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetCycleTime(), 30);
}

TEST_F(SignalModeSheetTest, DisplayColumnsFollowTheStoredOrder) {
  CSignalModeSheet sheet;
  CSignalModeData& data = sheet.GetWorkingData();
  // Column 3 twice, 4 and 6 missing, 9 unknown.
  data.SetAllFieldSort({0, 1, 3, 3, 5, 9, 2, 7});
  // Column 4 is selected but missing from the order, so it has no entry to tick. The result below
  // therefore holds 3 twice, once for each of its entries, and then 2.
  data.SetSelectField({3, 2, 4});
  // The name of column n is string 60064 + n, so columns 2, 3 and 5 are 60066, 60067 and 60069.
  const std::string c2 = win::LoadStringText(60066), c3 = win::LoadStringText(60067),
                    c5 = win::LoadStringText(60069);
  Run(sheet, 0, [&](CWnd& page) {
    auto* list = Item<CCheckListBox>(page, 1240);
    // Columns 0, 1 and 7 never appear in the list, and the unknown 9 is skipped. Of the eight
    // stored numbers 3, 3, 5 and 2 remain, in stored order.
    EXPECT_EQ(ListTexts(*list), (std::vector<std::string>{c3, c3, c5, c2}));
    EXPECT_EQ(list->GetCheck(0), BST_CHECKED);
    EXPECT_EQ(list->GetCheck(2), BST_UNCHECKED);
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_TRUE(Enabled(page, 1101));
    EXPECT_FALSE(Enabled(page, 1102)) << "the last entry cannot go down";
    return IDOK;
  });
  // A list of four is no full column order: the default order comes back.
  EXPECT_EQ(data.GetAllFieldSort(), (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(data.GetSelectField(), (std::vector<UINT>{3, 3, 2}));

  CSignalModeSheet moved;
  Run(moved, 0, [&](CWnd& page) {
    auto* list = Item<CCheckListBox>(page, 1240);
    list->SetCurSel(0);
    // Selecting from code sends the parent no notification, so it is sent by hand; the page then
    // sets its arrow buttons for the new selection.
    list->NotifyParent(LBN_SELCHANGE);
    EXPECT_FALSE(Enabled(page, 1101));
    Item(page, 1102)->SendMessage(BM_CLICK);
    EXPECT_EQ(list->GetCurSel(), 1);
    // The list now reads 3, 2, 4, 5, 6, so entry 2 is column 4. It keeps its place in the order
    // and is missing only from the shown columns.
    list->SetCheck(2, BST_UNCHECKED);
    return IDOK;
  });
  EXPECT_EQ(moved.GetWorkingData().GetAllFieldSort(), (std::vector<UINT>{0, 1, 3, 2, 4, 5, 6, 7}));
  EXPECT_EQ(moved.GetWorkingData().GetSelectField(), (std::vector<UINT>{3, 2, 5, 6}));

  // Six entries (column 2 twice): the order takes the first five, the shown columns all six.
  CSignalModeSheet longer;
  longer.GetWorkingData().SetAllFieldSort({0, 2, 2, 3, 4, 5, 6, 7});
  longer.GetWorkingData().SetSelectField({2, 6});
  Run(longer, 0, [&](CWnd& page) {
    EXPECT_EQ(Item<CCheckListBox>(page, 1240)->GetCount(), 6);
    return IDOK;
  });
  // The entries are 2, 2, 3, 4, 5, 6. The first five go between the fixed 0, 1 and 7, so column 6
  // drops out of the order while it stays among the shown columns.
  EXPECT_EQ(longer.GetWorkingData().GetAllFieldSort(), (std::vector<UINT>{0, 1, 2, 2, 3, 4, 5, 7}));
  EXPECT_EQ(longer.GetWorkingData().GetSelectField(), (std::vector<UINT>{2, 2, 6}));
}

TEST_F(SignalModeSheetTest, DisplayRefusesToShowNoColumn) {
  CSignalModeSheet sheet;
  const std::vector<UINT> before = sheet.GetWorkingData().GetSelectField();
  const INT_PTR result = Run(sheet, 0, [&](CWnd& page) {
    auto* list = Item<CCheckListBox>(page, 1240);
    for (int i = 0; i < list->GetCount(); ++i) list->SetCheck(i, BST_UNCHECKED);
    ExpectRefused(sheet, 43529);
    // The sheet is still open after the refusal, so it has to be cancelled here. The comparison
    // after the run shows that the refused OK wrote nothing.
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(sheet.GetWorkingData().GetSelectField(), before);
}

TEST_F(SignalModeSheetTest, FacesNotInstalledFallBackToTheDefaultFace) {
  CSignalModeSheet sheet;
  sheet.GetWorkingData().SetTextFontFace("No Such Face");
  Run(sheet, 0, [&](CWnd& page) {
    auto* faces = Item<CComboBox>(page, 1292);
    // The default face is looked up by its resource text, so the expectation does not depend on
    // its place in the list.
    const int def = faces->FindString(-1, win::LoadStringText(36021).c_str());
    EXPECT_EQ(faces->GetCurSel(), def);
    return IDCANCEL;
  });
}

// ---- alert lists ----

TEST_F(SignalModeSheetTest, AlertListsShowTheSubGroupByCategoryWithoutTheChosen) {
  ASSERT_NO_FATAL_FAILURE(StartCatalog());
  CSignalModeSheet sheet;
  CSignalModeData& data = sheet.GetWorkingData();
  // AL000777.TW is in no group of the catalogue and must vanish from the chosen list. Of the
  // active ids below, AL000003.TW is not chosen and so has no entry to tick.
  data.SetAlertSelectID({"AL000001.TW", "AL000777.TW", "AL000057.HK"});
  data.SetAlertID({"AL000057.HK", "AL000003.TW"});
  const std::string tw = win::LoadStringText(47340), hk = win::LoadStringText(47341);
  const INT_PTR result = Run(sheet, 1, [&](CWnd& page) {
    auto* avail = Item<CAlertListBox>(page, 1240);
    auto* chosen = Item<CAlertCheckListBox>(page, 1241);
    // Three markets, and the two sub-groups of Taiwan, which is shown first. Its first sub-group
    // has four alerts: AL000001.TW is chosen already and AL000009.TW has category 5, which leaves
    // two.
    EXPECT_EQ(Item<CComboBox>(page, 1290)->GetCount(), 3);
    EXPECT_EQ(Item<CComboBox>(page, 1291)->GetCount(), 2);
    // Category 0 first, then 1 and 2; category 5 never; the chosen one taken out.
    EXPECT_EQ(ListTexts(*avail), (std::vector<std::string>{"跌破", "爆量"}));
    // Drawn by their classes: the unselected category-2 entry in the window text, grey while
    // the list is disabled; the chosen category-1 entry green.
    const int h0 = avail->GetItemHeight(0), h1 = avail->GetItemHeight(1);
    // The rows of the second entry: one for the border, then past the height of the first.
    EXPECT_TRUE(Shows(*avail, 1 + h0, 1 + h0 + h1, GetSysColor(COLOR_WINDOWTEXT)));
    avail->EnableWindow(FALSE);
    EXPECT_TRUE(Shows(*avail, 1 + h0, 1 + h0 + h1, 0x808080));
    avail->EnableWindow(TRUE);
    // The id no market offers is gone; the active id that is not chosen ticks nothing.
    EXPECT_EQ(ListTexts(*chosen), (std::vector<std::string>{"突破" + tw, "港突破" + hk}));
    // A COLORREF keeps red in its lowest byte, so this value is red 0x17, green 0x7B and blue
    // 0x2F.
    EXPECT_TRUE(Shows(*chosen, 1, 1 + chosen->GetItemHeight(0), 0x2F7B17));
    EXPECT_EQ(chosen->GetCheck(0), BST_UNCHECKED);
    EXPECT_EQ(chosen->GetCheck(1), BST_CHECKED);
    // An added alert goes to the end of the chosen list, already ticked and selected, and leaves
    // the available list. That is why the up button afterwards moves it without another selection,
    // from entry 2 to entry 1.
    avail->SetCurSel(0);
    Item<CButton>(page, 1103)->Click();
    EXPECT_EQ(ListTexts(*chosen).back(), "跌破" + tw);
    EXPECT_EQ(chosen->GetCheck(2), BST_CHECKED);
    EXPECT_EQ(ListTexts(*avail), (std::vector<std::string>{"爆量"}));
    // Up with the new last entry.
    Item(page, 1101)->SendMessage(BM_CLICK);
    EXPECT_EQ(ListText(*chosen, 1), "跌破" + tw);
    EXPECT_EQ(chosen->GetCheck(1), BST_CHECKED) << "the tick moves with its entry";
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  // Both lists are saved in the order of the chosen list. AL000001.TW is chosen but not ticked, so
  // it is missing from the active ids.
  EXPECT_EQ(data.GetAlertSelectID(),
            (std::vector<std::string>{"AL000001.TW", "AL000002.TW", "AL000057.HK"}));
  EXPECT_EQ(data.GetAlertID(), (std::vector<std::string>{"AL000002.TW", "AL000057.HK"}));
}

TEST_F(SignalModeSheetTest, AddingTheLastDefinitionEmptiesTheListAndRemovingBringsItBack) {
  ASSERT_NO_FATAL_FAILURE(StartCatalog());
  CSignalModeSheet sheet;
  Run(sheet, 1, [&](CWnd& page) {
    auto* avail = Item<CAlertListBox>(page, 1240);
    auto* chosen = Item<CAlertCheckListBox>(page, 1241);
    auto* sub = Item<CComboBox>(page, 1291);
    sub->SetCurSel(1);
    // Changing the combo box from code does not notify the page, so the notification is sent by
    // hand to load the second sub-group.
    sub->NotifyParent(CBN_SELENDOK);
    EXPECT_EQ(ListTexts(*avail), (std::vector<std::string>{"大量"}));
    Item<CButton>(page, 1103)->Click();
    EXPECT_EQ(avail->GetCount(), 0);
    EXPECT_FALSE(Enabled(page, 1103));
    const int added = chosen->GetCurSel();
    EXPECT_EQ(ListText(*chosen, added), "大量" + win::LoadStringText(47340));
    // Nothing selected to move or remove.
    chosen->SetCurSel(-1);
    m_messages.clear();
    Item(page, 1101)->SendMessage(BM_CLICK);
    Item<CButton>(page, 1104)->Click();
    // The up button and the remove button each say the same message and change nothing: the
    // default alert and the added one are both still there.
    EXPECT_EQ(m_messages, (std::vector<std::string>(2, win::LoadStringText(43500))));
    EXPECT_EQ(chosen->GetCount(), 2);
    chosen->SetCurSel(added);
    // The alert returns to the available list because its sub-group is still the one shown, and
    // the add button is usable again.
    Item<CButton>(page, 1104)->Click();
    EXPECT_EQ(ListTexts(*avail), (std::vector<std::string>{"大量"}));
    EXPECT_TRUE(Enabled(page, 1103));
    return IDCANCEL;
  });
}

TEST_F(SignalModeSheetTest, AlertListsRefuseNoChosenAndNoActiveAlert) {
  ASSERT_NO_FATAL_FAILURE(StartCatalog());
  CSignalModeSheet sheet;
  sheet.GetWorkingData().SetAlertSelectID({"AL000001.TW"});
  sheet.GetWorkingData().SetAlertID({"AL000001.TW"});
  Run(sheet, 1, [&](CWnd& page) {
    auto* chosen = Item<CAlertCheckListBox>(page, 1241);
    // Two different refusals follow from the same start: one alert that is chosen but not ticked,
    // then no chosen alert at all. Each has its own message.
    chosen->SetCheck(0, BST_UNCHECKED);
    ExpectRefused(sheet, 43509);
    chosen->SetCurSel(0);
    Item<CButton>(page, 1104)->Click();
    EXPECT_EQ(chosen->GetCount(), 0);
    EXPECT_FALSE(Enabled(page, 1104));
    ExpectRefused(sheet, 43523);
    return IDCANCEL;
  });
}

TEST_F(SignalModeSheetTest, AnAlertOfAMarketWithoutCodeIsDroppedAtTheNextLoad) {
  ASSERT_NO_FATAL_FAILURE(StartCatalog());
  CSignalModeSheet sheet;
  CSignalModeData& data = sheet.GetWorkingData();
  data.SetAlertSelectID({"AL000001.TW"});
  data.SetAlertID({"AL000001.TW"});
  Run(sheet, 1, [&](CWnd& page) {
    auto* market = Item<CComboBox>(page, 1290);
    // The third market, whose alert has a name but no market suffix. Adding and saving it works
    // within this sheet.
    market->SetCurSel(2);
    market->NotifyParent(CBN_SELENDOK);
    auto* avail = Item<CAlertListBox>(page, 1240);
    EXPECT_EQ(ListTexts(*avail), (std::vector<std::string>{"無名"}));
    Item<CButton>(page, 1103)->Click();
    EXPECT_EQ(ListText(*Item<CAlertCheckListBox>(page, 1241), 1), "無名") << "no suffix";
    return IDOK;
  });
  EXPECT_EQ(data.GetAlertSelectID(), (std::vector<std::string>{"AL000001.TW", "AL000900.XX"}));
  CSignalModeSheet again;
  // The saved settings go into a fresh sheet, because the id is dropped when a page loads.
  // Answering IDOK then saves the shortened list.
  again.GetWorkingData().CopyFrom(data);
  Run(again, 1, [&](CWnd& page) {
    EXPECT_EQ(Item<CAlertCheckListBox>(page, 1241)->GetCount(), 1);
    return IDOK;
  });
  EXPECT_EQ(again.GetWorkingData().GetAlertSelectID(), (std::vector<std::string>{"AL000001.TW"}));
}

// ---- filters ----

TEST_F(SignalModeSheetTest, FilterSwitchesNeedAFilterSetInTheirDialog) {
  CSignalModeSheet sheet;
  Run(sheet, 3, [&](CWnd& page) {
    Item<CButton>(page, 1208)->Click();
    ExpectRefused(sheet, 43527);
    // Each switch is cleared again before the next is ticked, so every refusal comes from one
    // switch only.
    Item<CButton>(page, 1208)->Click();
    Item<CButton>(page, 1209)->Click();
    ExpectRefused(sheet, 43528);
    Item<CButton>(page, 1209)->Click();
    Item<CButton>(page, 1210)->Click();
    ExpectRefused(sheet, 43512);
    return IDCANCEL;
  });

  // A price filter at load: unticking clears the switches, ticking again still passes.
  CSignalModeSheet loaded;
  CSignalModeData& data = loaded.GetWorkingData();
  // Market 5 is Taiwan. A stored price filter makes the page start with its switch ticked.
  data.SetFilterByPrice(5, 1);
  data.SetPrice(5, 2500);
  const INT_PTR result = Run(loaded, 3, [&](CWnd& page) {
    EXPECT_TRUE(IsChecked(page, 1208));
    Item<CButton>(page, 1208)->Click();
    // Unticking clears the market's switch at once, and ticking again does not bring it back. OK
    // is accepted all the same, with the market's switch at 0 and its price kept.
    EXPECT_EQ(data.GetFilterByPrice(5), 0);
    Item<CButton>(page, 1208)->Click();
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(data.GetFilterByPrice(5), 0);
  EXPECT_EQ(data.GetPrice(5), 2500) << "the value stays";
}

// The exchange list names the listed exchanges in table order: Taiwan and Hong Kong as two
// markets each, the others by their own names; an exchange the table does not list stays out.
TEST_F(SignalModeSheetTest, ExchangeListOffersTheListedExchanges) {
  // The exchange table is shared by the whole program, so it is saved here and put back before the
  // results are compared.
  const std::vector<StockExchInfo> saved = CStockKey::GetExchInfo();
  CStockKey::SetExchInfo({{1, "Taiwan", 1},
                          {5, "Hidden", 0},
                          {7, "Hong Kong", 1},
                          {8, "Shanghai", 1},
                          {12, "Tokyo", 1}});
  CSignalModeSheet sheet;
  std::vector<std::string> texts;
  std::vector<DWORD_PTR> codes;
  Run(sheet, 3, [&](CWnd& page) {
    auto* list = Item<CListBox>(page, 1240);
    // The texts and codes are copied out while the sheet is open, as the list box is gone once Run
    // returns.
    texts = ListTexts(*list);
    for (int i = 0; i < list->GetCount(); ++i) codes.push_back(list->GetItemData(i));
    return IDCANCEL;
  });
  CStockKey::SetExchInfo(saved);
  EXPECT_EQ(texts, (std::vector<std::string>{win::LoadStringText(43200), win::LoadStringText(43201),
                                             win::LoadStringText(43202), win::LoadStringText(43203),
                                             "Shanghai", "Tokyo"}));
  // Each entry carries its exchange code. Codes 1 and 7 therefore appear twice, once for each of
  // their two markets, and code 5 is left out because its flag is 0.
  EXPECT_EQ(codes, (std::vector<DWORD_PTR>{1, 1, 7, 7, 8, 12}));
}

TEST_F(SignalModeSheetTest, MarketDialogsKeepAbsentMarketsAndZeroUncheckedOnes) {
  ASSERT_NO_FATAL_FAILURE(StartCatalog());  // Taiwan and Hong Kong groups, no mainland
  CSignalModeSheet sheet;
  CSignalModeData& data = sheet.GetWorkingData();
  // The market index gives the controls of the dialog: switch 1208 + index and price box 1121 +
  // index. Index 4 is Hong Kong (1212 and 1125) and index 5 is Taiwan (1213 and 1126).
  data.SetFilterByPrice(0, 1);  // Shanghai A, absent
  data.SetPrice(0, 500);
  data.SetPrice(3, 700);  // Shenzhen B, absent and off
  data.SetFilterByPrice(5, 1);
  data.SetPrice(5, 1500);
  int dialogs = 0;
  const INT_PTR result = Run(
      sheet, 3,
      [&](CWnd& page) {
        // Opens the price dialog, which the second function below answers. Click returns only
        // after that dialog has closed, so the page's own switch can be checked directly
        // afterwards.
        Item<CButton>(page, 1101)->Click();
        EXPECT_TRUE(IsChecked(page, 1208));
        return IDOK;
      },
      [&](const win::ModalRequest& r) {
        ++dialogs;
        EXPECT_EQ(r.resourceId, CSignalPriceFilterDlg::kTemplateId);
        CWnd& dlg = *CWnd::FromHandlePermanent(r.window);
        EXPECT_FALSE(Enabled(dlg, 1121)) << "Shanghai A is absent";
        EXPECT_FALSE(Enabled(dlg, 1208));
        EXPECT_TRUE(IsChecked(dlg, 1208)) << "its stored switch is shown";
        EXPECT_FALSE(Enabled(dlg, 1125)) << "Hong Kong is off";
        // The plain Item cast could not tell the classes apart, so the class of the price box is
        // checked with dynamic_cast.
        EXPECT_NE(dynamic_cast<CDeltaSpinBox*>(dlg.GetDlgItem(1125)), nullptr);
        Item<CButton>(dlg, 1212)->Click();
        EXPECT_TRUE(Enabled(dlg, 1125));
        // The box was disabled until the Hong Kong switch was ticked. Only the value of a ticked
        // market is stored.
        Item<CQOSpinBox>(dlg, 1125)->SetValue(1234);
        Item<CButton>(dlg, 1213)->Click();  // Taiwan off
        return IDOK;
      });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dialogs, 1);
  // Shanghai A keeps its switch and its 500 although its controls are disabled. Shenzhen B is
  // absent as well, but its switch is off, so its stored 700 becomes 0, just as Taiwan's 1500 does
  // after its switch was cleared.
  EXPECT_EQ(data.GetFilterByPrice(0), 1);
  EXPECT_EQ(data.GetPrice(0), 500);
  EXPECT_EQ(data.GetPrice(3), 0);
  EXPECT_EQ(data.GetFilterByPrice(4), 1);
  EXPECT_EQ(data.GetPrice(4), 1234);
  EXPECT_EQ(data.GetFilterByPrice(5), 0);
  EXPECT_EQ(data.GetPrice(5), 0);
}

// ---- conditions ----

TEST_F(SignalModeSheetTest, ConditionsShowStoredRecordsAndKeepParametersWhileOff) {
  CSignalModeSheet sheet;
  CSignalModeData& data = sheet.GetWorkingData();
  // The page has six rows: two each for markets 1, 7 and 8, with switches 1208 to 1213 and spin
  // boxes 1121 to 1126. Record {1, 0} fills the first row and {7, 1} the fourth; the others show
  // their defaults.
  data.SetConditions({{1, 0, 1, {250}, -1}, {7, 1, 0, {4, 9}, -1}});
  const INT_PTR result = Run(sheet, 2, [&](CWnd& page) {
    EXPECT_TRUE(IsChecked(page, 1208));
    EXPECT_EQ(Item<CQOSpinBox>(page, 1121)->GetValue(), 250);
    EXPECT_TRUE(Enabled(page, 1121));
    EXPECT_FALSE(IsChecked(page, 1211));
    EXPECT_EQ(Item<CQOSpinBox>(page, 1124)->GetValue(), 4) << "one spin box: the first value";
    EXPECT_FALSE(Enabled(page, 1124));
    EXPECT_EQ(Item<CQOSpinBox>(page, 1125)->GetValue(), 1000) << "the table's default";
    Item<CButton>(page, 1208)->Click();
    EXPECT_FALSE(Enabled(page, 1121));
    Item<CQOSpinBox>(page, 1121)->SetValue(5);  // unchecked: never range-checked
    Item<CButton>(page, 1212)->Click();
    // The row was just turned on, so its range counts: 600 is below 1000 and the sheet refuses to
    // close.
    Item<CQOSpinBox>(page, 1125)->SetValue(600);
    m_messages.clear();
    sheet.PressButton(IDOK);
    EXPECT_EQ(m_messages.size(), 1u) << "the mainland threshold starts at 1000";
    Item<CQOSpinBox>(page, 1125)->SetValue(2000);
    return IDOK;
  });
  EXPECT_EQ(result, IDOK);
  // The first row keeps its stored 250, not the 5 typed while it was off. The second value 9 of
  // the fourth row has no box to show it and survives the save.
  EXPECT_EQ(CSignalModeData::FormatCondition(data.GetConditions()),
            "1,0,0,250;7,1,0,4,9;8,0,1,2000");
  // Each of the six rows has a record after saving, but the three without values do not appear in
  // the text.
  EXPECT_EQ(data.GetConditions().size(), 6u);
}

TEST_F(SignalModeSheetTest, ConditionParametersHoldTheirRangesWhileOn) {
  struct Case {
    int check, spin, low, high;
  } const cases[] = {
      {1208, 1121, 20, 999999}, {1209, 1122, 3, 10},        {1210, 1123, 15, 999999},
      {1211, 1124, 3, 10},      {1212, 1125, 1000, 999999}, {1213, 1126, 3, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spin);
    CSignalModeSheet sheet;
    Run(sheet, 2, [&](CWnd& page) {
      auto* page2 = sheet.GetPage(2);
      // A row's range is checked only while its switch is on, so it is turned on first. The first
      // case then refuses 19 and 1000000 and accepts 20 and 999999.
      Item<CButton>(page, c.check)->Click();
      for (int value : {c.low - 1, c.high + 1}) {
        Item<CQOSpinBox>(page, c.spin)->SetValue(value);
        m_messages.clear();
        // UpdateData(TRUE) reads the controls with their range checks and answers FALSE when one
        // fails. The page is called directly here, so the sheet is not asked to close.
        EXPECT_FALSE(page2->UpdateData(TRUE)) << value;
      }
      for (int value : {c.low, c.high}) {
        Item<CQOSpinBox>(page, c.spin)->SetValue(value);
        EXPECT_TRUE(page2->UpdateData(TRUE)) << value;
      }
      return IDCANCEL;
    });
  }
}

TEST_F(SignalModeSheetTest, ConditionArrowsStepByTheMarketsUnits) {
  // Taiwan lots step by 50, Hong Kong lots by 5, mainland shares by 500, the counts by one;
  // every step stops at the row's range.
  struct Case {
    int spin, start, direction, expected;
  } const cases[] = {
      {1121, 100, 1, 150}, {1121, 40, -1, 20},    {1123, 15, 1, 20},
      {1123, 18, -1, 15},  {1125, 1000, 1, 1500}, {1125, 999800, 1, 999999},
      {1122, 3, 1, 4},     {1124, 10, 1, 10},     {1126, 5, -1, 4},
  };
  CSignalModeSheet sheet;
  Run(sheet, 2, [&](CWnd& page) -> int {
    // Every row starts off with its box disabled, so all six are turned on before the arrows are
    // pressed.
    for (int check = 1208; check <= 1213; ++check) Item<CButton>(page, check)->Click();
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.spin << " from " << c.start);
      auto* spin = dynamic_cast<CDeltaSpinBox*>(page.GetDlgItem(c.spin));
      EXPECT_NE(spin, nullptr) << "a delta spin box";
      // EXPECT does not leave the lambda, so a box of the wrong class is skipped here before the
      // null pointer is used.
      if (!spin) continue;
      EXPECT_TRUE(spin->IsWindowEnabled());
      spin->SetValue(c.start);
      spin->GetSpinCtrl().Press(c.direction);
      EXPECT_EQ(spin->GetValue(), c.expected);
    }
    return IDCANCEL;
  });
}

TEST_F(SignalModeSheetTest, SheetSelectsPagesByItsMnemonicButtons) {
  CSignalModeSheet sheet;
  Run(sheet, 0, [&](CWnd&) {
    // Page n has command 1115 + n. The sheet opens on page 0, and this order makes every command a
    // real change of page.
    for (int page : {3, 1, 2, 0}) {
      sheet.SendMessage(WM_COMMAND, MAKEWPARAM(1115 + page, BN_CLICKED), 0);
      EXPECT_EQ(sheet.GetActiveIndex(), page);
    }
    return IDCANCEL;
  });
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The default-settings buttons of the signal sheet: saving stores a marked copy of mode 8 and
// writes def.xml; restoring brings it back with the signal settings' own defaults applied.
TEST_F(SignalModeSheetTest, DefaultButtonsGoThroughTheDefaultPaneRecord) {
  const fs::path root = QoTestScratch() / "signalsheet-defaults";
  // Removes what an earlier run left, so that finding def.xml later proves that this run wrote it.
  fs::remove_all(root);
  fs::create_directories(root / "User" / "Data");
  // The override has to be in place before the user folders take their root from the module
  // folder, or the test would write its defaults outside the scratch folder.
  SetModuleFolderOverride(root.string());
  ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
  g_DefaultPaneRecord.Reset();
  {
    CSignalModeSheet sheet;
    CSignalModeData& data = sheet.GetWorkingData();
    data.SetCycleTime(44);
    data.SetExchID({8});
    // Exchange 8 is listed while its market switch is off. Nothing reconciles the two on saving,
    // so the restored sheet can show that the defaults were applied to it.
    data.SetSHSHANGHAI(0);
    Run(sheet, 0, [&](CWnd&) {
      // Answers the confirmation with Yes while it is in scope; the script in Run would answer a
      // message box with OK.
      win::CModalScript yes([](const win::ModalRequest&) { return IDYES; });
      EXPECT_TRUE(sheet.SaveAsDefaults());
      // The sheet itself is cancelled: the defaults are stored by SaveAsDefaults and do not depend
      // on the sheet being accepted.
      return IDCANCEL;
    });
    auto* defaults = DYNAMIC_DOWNCAST(CSignalModeData, g_DefaultPaneRecord.GetModeData(8));
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetCycleTime(), 44);
    EXPECT_TRUE(defaults->HasPaneSettings());
    EXPECT_TRUE(fs::exists(root / "User" / "Data" / "def.xml"));
  }
  {
    // A fresh sheet starts with a cycle time of 3, so the 44 below can only come from the stored
    // defaults.
    CSignalModeSheet sheet;
    Run(sheet, 0, [&](CWnd& page) {
      win::CModalScript yes([](const win::ModalRequest&) { return IDYES; });
      EXPECT_TRUE(sheet.RestoreDefaults());
      EXPECT_EQ(Item<CQOSpinBox>(page, 1122)->GetValue(), 44) << "the shown page reloads";
      return IDCANCEL;
    });
    EXPECT_EQ(sheet.GetWorkingData().GetCycleTime(), 44);
    EXPECT_EQ(sheet.GetWorkingData().GetSHSHANGHAI(), 1) << "exchange 8 sets its flag";
    EXPECT_EQ(sheet.GetWorkingData().GetFilterByExch(), 1);
  }
  // The default record, the folder override and the user folders are global, so they are put back
  // for the tests that follow. The override is cleared before the root is taken again.
  g_DefaultPaneRecord.DeleteAllModeData();
  SetModuleFolderOverride("");
  GetUserFolders()->SetRootFromModule(nullptr);
}

}  // namespace
