// The sub-chart indicator dialog over a daily K-line chart: it opens on the sub-chart's own
// values, keeps what was typed for each indicator visited, checks the parameters on OK, sets the
// option controls of the indicators that have one, and its list jumps to typed running numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/NumberJumpListBox.h"
#include "qo/chart/SubChartIndicatorDlg.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qoUI/QOSpinBox.h"
#include "support/ScratchHub.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Controls.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace subchart_dlg_test {

// Tests send this command with SendMessage, which returns only after the dialog has closed. The
// modal script therefore has to be installed first, and the checks on the stored settings come
// after the send.
constexpr UINT kEditIndicatorCommand = 8991;

// Acts as a pane inside an active page, though the test creates it as a popup with no parent, and
// hands out the fixture's tool manager.
class CDlgPane : public CRecordKPane {
 public:
  CToolMgr* GetChartToolMgr() const override { return tools; }
  bool HasActivePage() const override { return true; }
  // A plain pointer to the fixture's m_tools. LoadPane sets it before CreateEx, so code that runs
  // during window creation already finds it.
  CToolMgr* tools = nullptr;
};

// NextNumber keeps its state in the string passed to it, so the list's typing rule is tested
// without a window or a clock.
TEST(NumberJumpListBoxTest, TypedDigitsSelectRunningNumbers) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, bool>> digits;  // digit, typed within the join time
    // Entries in the list, the limit for a joined number. The digits 1, 5, 0 make 150: with 160
    // entries it stands, with 143 it is too large and 50 is expected.
    int count;
    int entry;
  } cases[] = {
      {"1 then 2", {{'1', false}, {'2', true}}, 143, 12},
      {"9, 9", {{'9', false}, {'9', true}}, 143, 99},
      {"1, 5, 0 past the end", {{'1', false}, {'5', true}, {'0', true}}, 143, 50},
      {"1, 5, 0 within the list", {{'1', false}, {'5', true}, {'0', true}}, 160, 150},
      {"a late digit starts anew", {{'1', false}, {'2', false}}, 143, 2},
      {"0 clears", {{'0', false}}, 143, 0},
  };
  for (const Case& c : cases) {
    std::string typed;
    // No case expects -1, so a row without digits would fail. Only the result of the last digit is
    // compared.
    int entry = -1;
    for (auto [digit, join] : c.digits) entry = CNumberJumpListBox::NextNumber(typed, digit, join, c.count);
    EXPECT_EQ(entry, c.entry) << c.name;
  }
}

class SubChartIndicatorDlgTest : public ChartWndFixture<CDlgPane, CTAChartWnd> {
 protected:
  // An ASSERT here leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
  // stop as well. The defaults are applied before the frequency and the symbol, so that these two
  // settings stand.
  void LoadPane() {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    m_pane = new CDlgPane;
    m_pane->tools = &m_tools;
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 804, 500),
                                 nullptr, 0));
    Data()->ApplyDefaults();
    Data()->SetFreq(8);
    Data()->SetSymbolID(kSymbol, TRUE, FALSE);
    m_pane->SetNeedUpdate();
    // With area 1 selected the command edits the first sub-chart, which the tests read back as
    // Sub(0).
    Data()->SetSelectedArea(1);
  }
  // Looks the setting up under the current frequency, so it is the one the dialog edits only while
  // the frequency stays the same.
  CKChartSubSetting* Sub(int i) const { return Data()->GetSubSetting(Data()->GetFreq(), i); }

  // The list row of an indicator, selected as a click does; false when the list lacks it.
  static bool Pick(const win::ModalRequest& r, int id) {
    auto* list = dynamic_cast<CListBox*>(CWnd::FromHandle(::GetDlgItem(r.window, CSubChartIndicatorDlg::kList)));
    // The position in ListEntries is used as the list row, so both must keep the same order.
    const std::vector<CSubChartIndicatorDlg::Entry> entries = CSubChartIndicatorDlg::ListEntries();
    for (size_t i = 0; list && i < entries.size(); ++i) {
      if (entries[i].id != id) continue;
      // SetCurSel sends no LBN_SELCHANGE to the parent, so the notice a click would cause is sent
      // by hand. Without it the dialog would not learn of the new row.
      list->SetCurSel(static_cast<int>(i));
      ::SendMessage(r.window, WM_COMMAND, MAKEWPARAM(CSubChartIndicatorDlg::kList, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
      return true;
    }
    return false;
  }
  // Takes a row counted from 0; the spin boxes have consecutive ids. Returns null if the control
  // is missing or of another class.
  static CQOSpinBox* Spin(const win::ModalRequest& r, int k) {
    return dynamic_cast<CQOSpinBox*>(
        CWnd::FromHandle(::GetDlgItem(r.window, CSubChartIndicatorDlg::kFirstSpin + k)));
  }

  // Returns null when the window is another dialog. The symbol test uses this to tell the search
  // dialog from the indicator dialog, as both reach the same script.
  static CSubChartIndicatorDlg* Dlg(const win::ModalRequest& r) {
    return dynamic_cast<CSubChartIndicatorDlg*>(CWnd::FromHandle(r.window));
  }
  // Also false for an id that does not exist, so a false result alone does not prove that the
  // control is there but hidden.
  static bool Visible(const win::ModalRequest& r, int id) {
    return ::IsWindowVisible(::GetDlgItem(r.window, id)) != FALSE;
  }
  // Prepares what the dialog will open on. Slot 0 takes the family and slot 1 the indicator: 1000
  // with 1001, or 0 with 37.
  void ShowIndicator(int family, int id, const std::string& text) {
    CKChartSubSetting* sub = Sub(0);
    ASSERT_NE(sub, nullptr);
    sub->SetShown(true);
    sub->SetIndicatorId(0, family);
    sub->SetIndicatorId(1, id);
    sub->SetParamText(text);
  }
  static void Enter(CSubChartIndicatorDlg* dlg) {
    // The script runs while the dialog is open and pumps no messages itself, so the key press is
    // built here and given straight to PreTranslateMessage. A true result means the key was
    // consumed.
    MSG enter{dlg->GetTextEdit().GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(static_cast<CWnd*>(dlg)->PreTranslateMessage(&enter));
  }

  CToolMgr m_tools;
};

TEST_F(SubChartIndicatorDlgTest, OwnValuesRememberedEditsAndTheParameterOrder) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  CKChartSubSetting* sub = Sub(0);
  ASSERT_NE(sub, nullptr);
  sub->SetIndicatorId(0, 1000);
  sub->SetIndicatorId(1, 1004);
  for (int k = 0; k < 3; ++k) sub->SetParam(k, std::vector<int>{5, 10, 3}[k]);
  int boxes = 0;
  // Expectations inside the script prove nothing if it never gets that far. This flag, asserted
  // after the command, catches an early return.
  bool checked = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    // This request arrives nested, while the UpdateData call below is still running in the outer
    // run of the same script.
    if (r.kind == win::ModalKind::MessageBox) {
      ++boxes;  // the range notice of the failed check
      return IDOK;
    }
    if (r.kind != win::ModalKind::Dialog) return 0;
    CQOSpinBox* p1 = Spin(r, 0);
    CQOSpinBox* p2 = Spin(r, 1);
    if (!p1 || !p2) return IDCANCEL;
    // The sub-chart's own values, not the defaults 12, 26, 9.
    EXPECT_EQ(p1->GetValue(), 5);
    EXPECT_EQ(p2->GetValue(), 10);
    EXPECT_EQ(Spin(r, 2)->GetValue(), 3);
    // 30 and 20 break the rule that parameter 2 may not be below parameter 1, so UpdateData(TRUE)
    // fails after showing its notice.
    p1->SetValue(30);
    p2->SetValue(20);
    auto* dlg = dynamic_cast<CSubChartIndicatorDlg*>(CWnd::FromHandle(r.window));
    if (!dlg) return IDCANCEL;
    EXPECT_FALSE(dlg->UpdateData(TRUE)) << "parameter 2 below parameter 1";
    checked = true;
    // 30 and 40 satisfy the order, so the final OK passes and the count of boxes stays at one.
    p2->SetValue(40);
    // Away to RSI, a value typed there, and back: 1004 shows what was typed for it.
    EXPECT_TRUE(Pick(r, 1001));
    Spin(r, 0)->SetValue(8);
    EXPECT_TRUE(Pick(r, 1004));
    EXPECT_EQ(Spin(r, 0)->GetValue(), 30);
    EXPECT_EQ(Spin(r, 1)->GetValue(), 40);
    EXPECT_TRUE(Pick(r, 1001));
    EXPECT_EQ(Spin(r, 0)->GetValue(), 8);
    // OK stores the indicator selected at that moment, so the script ends on 1004 and not on 1001
    // with its 8.
    EXPECT_TRUE(Pick(r, 1004));
    return IDOK;
  });
  m_pane->SendMessage(WM_COMMAND, kEditIndicatorCommand, 0);
  ASSERT_TRUE(checked);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(Sub(0)->GetIndicatorId(0), 1000);
  EXPECT_EQ(Sub(0)->GetIndicatorId(1), 1004);
  EXPECT_EQ(Sub(0)->GetParam(0), 30);
  EXPECT_EQ(Sub(0)->GetParam(1), 40);
  // The third value was never edited: it stays the sub-chart's own 3, through the visits to 1001
  // too.
  EXPECT_EQ(Sub(0)->GetParam(2), 3);
}

TEST_F(SubChartIndicatorDlgTest, OptionControlsOfTheirIndicators) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Case {
    int id;
    UINT control;
  } cases[] = {{1030, CSubChartIndicatorDlg::kRadio2},
               {1036, CSubChartIndicatorDlg::kCheck1036},
               {1034, CSubChartIndicatorDlg::kCheck1034}};
  const std::vector<CSubChartIndicatorDlg::Entry> entries = CSubChartIndicatorDlg::ListEntries();
  int ran = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    bool listed = false;
    for (const auto& e : entries) listed |= e.id == c.id;
    if (!listed) continue;  // an indicator this build does not compute is not offered
    ++ran;
    // Declared inside the loop, so each case starts empty. Ids are added in the order of the list
    // below, which the comparison with both radio buttons relies on.
    std::vector<UINT> shown;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) return 0;
      EXPECT_TRUE(Pick(r, c.id));
      for (UINT id : {CSubChartIndicatorDlg::kRadio1, CSubChartIndicatorDlg::kRadio2,
                      CSubChartIndicatorDlg::kCheck1033, CSubChartIndicatorDlg::kCheck1034,
                      CSubChartIndicatorDlg::kCheck1036})
        if (::IsWindowVisible(::GetDlgItem(r.window, static_cast<int>(id)))) shown.push_back(id);
      auto* dlg = dynamic_cast<CSubChartIndicatorDlg*>(CWnd::FromHandle(r.window));
      if (!dlg) return IDCANCEL;
      // SetCheck changes one button only and does not clear the others of its group, as a click
      // would. The first radio button is therefore cleared by hand.
      if (c.id == 1030) dlg->GetOption(CSubChartIndicatorDlg::kRadio1).SetCheck(BST_UNCHECKED);
      dlg->GetOption(c.control).SetCheck(BST_CHECKED);
      return IDOK;
    });
    m_pane->SendMessage(WM_COMMAND, kEditIndicatorCommand, 0);
    if (c.id == 1030) {
      EXPECT_EQ(shown, (std::vector<UINT>{CSubChartIndicatorDlg::kRadio1, CSubChartIndicatorDlg::kRadio2}));
      // The choice of the second radio button is stored as 2 in the fourth parameter.
      EXPECT_EQ(Sub(0)->GetParam(3), 2);
    } else {
      EXPECT_EQ(shown, std::vector<UINT>{c.control});
      EXPECT_TRUE(Sub(0)->IsLineShown(1));
      // For 1034 the ticked box is also stored as the parameter text.
      if (c.id == 1034) EXPECT_EQ(Sub(0)->GetParamText(), "1");
    }
  }
  // Fails if every case was skipped, which would otherwise pass without testing anything.
  EXPECT_GT(ran, 0);
}

TEST_F(SubChartIndicatorDlgTest, SymbolIndicatorTextRowChecksTypedSymbols) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  // The hub's symbol list resolves typed codes.
  CScratchHub hub;
  // The hub must be running before the dialog opens, because typed codes are resolved through its
  // symbol list.
  ASSERT_TRUE(hub.Start("qosubchartdlg"));
  ASSERT_NO_FATAL_FAILURE(ShowIndicator(0, 37, kSymbol));
  bool ran = false;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return 0;
    CSubChartIndicatorDlg* dlg = Dlg(r);
    if (!dlg) return IDCANCEL;  // the symbol search opened for an unknown text: nothing chosen
    // Set only past the check for the indicator dialog, so the nested search dialog cannot set it.
    ran = true;
    // The text row instead of the parameter rows, showing the saved symbol.
    for (int id : {CSubChartIndicatorDlg::kTextName, CSubChartIndicatorDlg::kTextEdit,
                   CSubChartIndicatorDlg::kPicker})
      EXPECT_TRUE(Visible(r, id)) << id;
    for (int k = 0; k < CSubChartIndicatorDlg::kRows; ++k) {
      EXPECT_FALSE(Visible(r, CSubChartIndicatorDlg::kFirstSpin + k)) << k;
      EXPECT_FALSE(Visible(r, CSubChartIndicatorDlg::kFirstCompanion + k)) << k;
    }
    EXPECT_EQ(dlg->GetTextEdit().GetStyle() & ES_READONLY, 0u) << "a symbol is typed";
    std::string shown, tip;
    dlg->GetTextEdit().GetWindowText(shown);
    EXPECT_NE(shown.find("2330"), std::string::npos) << shown;
    dlg->GetToolTip().GetText(tip, &dlg->GetPicker());
    EXPECT_EQ(tip, win::LoadStringText(43610));
    // An unknown text opens the search; cancelled, the focus goes back and the code stays.
    dlg->GetTextEdit().SetWindowText("NOSUCHSYMBOL");
    // Enter returns only after the nested search was cancelled by this same script, so the focus
    // can be checked right after it.
    Enter(dlg);
    CWnd* focus = CWnd::GetFocus();
    EXPECT_TRUE(focus && focus->GetSafeHwnd() == dlg->GetTextEdit().GetSafeHwnd());
    // GetText gives the stored code, while the edit's window text is what the user sees. The two
    // differ here: the edit was given the unknown text, the code is still the old symbol.
    EXPECT_EQ(dlg->GetText(), kSymbol);
    // A code resolves at once: the edit shows its information text.
    dlg->GetTextEdit().SetWindowText("2317");
    Enter(dlg);
    EXPECT_EQ(dlg->GetText(), "2317.TW");
    dlg->GetTextEdit().GetWindowText(shown);
    EXPECT_NE(shown.find("2317"), std::string::npos) << shown;
    EXPECT_NE(shown, "2317") << "the information text, not the typed code";
    // Away and back: the code chosen here is remembered.
    EXPECT_TRUE(Pick(r, 1001));
    EXPECT_FALSE(Visible(r, CSubChartIndicatorDlg::kTextEdit));
    EXPECT_TRUE(Pick(r, 37));
    EXPECT_EQ(dlg->GetText(), "2317.TW");
    return IDOK;
  });
  m_pane->SendMessage(WM_COMMAND, kEditIndicatorCommand, 0);
  ASSERT_TRUE(ran);
  EXPECT_EQ(Sub(0)->GetIndicatorId(0), 0);
  EXPECT_EQ(Sub(0)->GetIndicatorId(1), 37);
  EXPECT_EQ(Sub(0)->GetParamText(), "2317.TW");
  hub.Stop();
}

TEST_F(SubChartIndicatorDlgTest, OkStoresTheTextRowsCode) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Case {
    const char* name;
    int id;
    const char* saved;
    const char* typed;  // null: left as shown
    const char* stored;
  } cases[] = {
      {"an emptied symbol", 37, kSymbol, "", ""},
      {"a data item kept without a search", 38, "ITEM8", nullptr, "ITEM8"},
      {"a number indicator has no text", 1001, "", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes its own family, indicator and text first, so nothing stored by the case
    // before it carries over.
    ASSERT_NO_FATAL_FAILURE(ShowIndicator(c.id >= 1000 ? 1000 : 0, c.id, c.saved));
    bool readOnly = false;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) return 0;
      CSubChartIndicatorDlg* dlg = Dlg(r);
      if (!dlg) return IDCANCEL;
      readOnly = (dlg->GetTextEdit().GetStyle() & ES_READONLY) != 0;
      // No Enter follows, so OK itself has to take over the text, including an empty one.
      if (c.typed) dlg->GetTextEdit().SetWindowText(c.typed);
      return IDOK;
    });
    m_pane->SendMessage(WM_COMMAND, kEditIndicatorCommand, 0);
    EXPECT_EQ(Sub(0)->GetIndicatorId(1), c.id);
    EXPECT_EQ(Sub(0)->GetParamText(), c.stored);
    if (c.id == 38) EXPECT_TRUE(readOnly) << "a data item is only chosen by its search";
  }
}

TEST_F(SubChartIndicatorDlgTest, SecondStaticsFollowTheirSpinBoxes) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  std::vector<bool> shown1004, shown1001;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return 0;
    // Checks that each second static is visible exactly when its spin box is, and returns the
    // visibility row by row.
    auto rows = [&] {
      std::vector<bool> v;
      for (int k = 0; k < CSubChartIndicatorDlg::kRows; ++k) {
        EXPECT_EQ(Visible(r, CSubChartIndicatorDlg::kFirstCompanion + k),
                  Visible(r, CSubChartIndicatorDlg::kFirstSpin + k));
        v.push_back(Visible(r, CSubChartIndicatorDlg::kFirstCompanion + k));
      }
      return v;
    };
    EXPECT_TRUE(Pick(r, 1004));
    shown1004 = rows();
    EXPECT_TRUE(Pick(r, 1001));
    shown1001 = rows();
    return IDCANCEL;
  });
  m_pane->SendMessage(WM_COMMAND, kEditIndicatorCommand, 0);
  // Three parameters for 1004 and two for 1001, out of four rows. Had the script not run, the
  // vectors would be empty and both comparisons would fail.
  EXPECT_EQ(shown1004, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(shown1001, (std::vector<bool>{true, true, false, false}));
}

}  // namespace subchart_dlg_test
