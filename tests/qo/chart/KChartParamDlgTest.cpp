// The sub-chart parameter dialog run by the pane's parameter command over a daily chart: each
// indicator arranges its rows, OK checks and stores the values, Cancel leaves the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/KChartParamDlg.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qoUI/QOSpinBox.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Controls.h"
#include "win/ModalHook.h"
#include "win/Module.h"

namespace kchart_param_dlg_test {

// The tests send this command with SendMessage, which returns only after the pane has handled it.
// The modal dialog, the script's answers and any write to the settings are therefore finished when
// the expectations after the call run.
constexpr UINT kParamCommand = 8992;

// Pane whose tool manager and page state are fixed by the test, so the parameter command can run
// without the surrounding application window.
class CDlgPane : public CRecordKPane {
 public:
  // Null until LoadPane fills in the pointer. The manager stays a member of the fixture and the
  // pane only borrows it.
  CToolMgr* GetChartToolMgr() const override { return tools; }
  bool HasActivePage() const override { return true; }
  CToolMgr* tools = nullptr;
};

// Each test calls LoadPane, then Show, then installs a modal script and sends the command. The
// order matters because Show writes through Sub, which needs the chart data that LoadPane
// prepares.
class KChartParamDlgTest : public ChartWndFixture<CDlgPane, CTAChartWnd> {
 protected:
  void LoadPane() {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_TRUE(m_tools.Init(nullptr));
    m_pane = new CDlgPane;
    m_pane->tools = &m_tools;
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "pane", WS_POPUP | WS_VISIBLE, CRect(0, 0, 804, 500),
                                 nullptr, 0));
    Data()->ApplyDefaults();
    // Sub looks up the settings by the current frequency, so this must be set before any test
    // reads or writes them.
    Data()->SetFreq(8);
    Data()->SetSymbolID(kSymbol, TRUE, FALSE);
    m_pane->SetNeedUpdate();
    // The tests pair selected area 1 with sub-setting 0: the command edits the selected area, and
    // the results are read back from Sub(0).
    Data()->SetSelectedArea(1);
  }
  CKChartSubSetting* Sub(int i) const { return Data()->GetSubSetting(Data()->GetFreq(), i); }
  // Only the parameters passed in are written, from index 0 up; later ones keep what they held.
  // {6, 12} sets 0 and 1 and leaves 2 and 3 alone. A failed ASSERT leaves only this helper, hence
  // the ASSERT_NO_FATAL_FAILURE around the calls.
  void Show(int family, int id, std::vector<int> params) {
    CKChartSubSetting* sub = Sub(0);
    ASSERT_NE(sub, nullptr);
    sub->SetShown(true);
    sub->SetIndicatorId(0, family);
    sub->SetIndicatorId(1, id);
    for (size_t k = 0; k < params.size(); ++k) sub->SetParam(static_cast<int>(k), params[k]);
  }
  // Gives null when the request's window is not the parameter dialog. The scripts use that to
  // cancel any other dialog instead of driving it.
  static CKChartParamDlg* Dlg(const win::ModalRequest& r) {
    return dynamic_cast<CKChartParamDlg*>(CWnd::FromHandle(r.window));
  }
  // IsWindowVisible also needs the parent to be visible and reports FALSE for a missing control,
  // so false means hidden or absent.
  static bool Visible(const win::ModalRequest& r, int id) {
    return ::IsWindowVisible(::GetDlgItem(r.window, id)) != FALSE;
  }

  CToolMgr m_tools;
};

TEST_F(KChartParamDlgTest, TheSecondParameterMayNotLieBelowTheFirst) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  ASSERT_NO_FATAL_FAILURE(Show(1000, 1004, {12, 26, 9}));
  int boxes = 0;
  bool ran = false;
  // The script is entered again for nested windows: the message box raised by UpdateData below
  // arrives here while the dialog's own call is still running, and is only counted.
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) {
      ++boxes;
      return IDOK;
    }
    if (r.kind != win::ModalKind::Dialog) return 0;
    CKChartParamDlg* dlg = Dlg(r);
    if (!dlg) return IDCANCEL;
    ran = true;
    EXPECT_EQ(dlg->GetSetupKey(), 14);
    EXPECT_EQ(dlg->GetSpin(0).GetValue(), 12);
    EXPECT_EQ(dlg->GetSpin(1).GetValue(), 26);
    EXPECT_TRUE(Visible(r, CKChartParamDlg::kFirstSpin + 2));
    EXPECT_FALSE(Visible(r, CKChartParamDlg::kFirstSpin + 3));
    std::string caption;
    dlg->GetWindowText(caption);
    EXPECT_FALSE(caption.empty()) << "the family's name";
    std::string tip;
    dlg->GetToolTip().GetText(tip, &dlg->GetPicker());
    EXPECT_EQ(tip, win::LoadStringText(43610)) << "the picker's tooltip";
    EXPECT_FALSE(Visible(r, CKChartParamDlg::kPicker)) << "a number-only indicator has no text row";
    dlg->GetSpin(0).SetValue(20);
    dlg->GetSpin(1).SetValue(12);
    // With 20 and 12 the second value is below the first, so the check fails and shows the one
    // message box. Raising it to 25 lets the final OK pass without another, which is why boxes
    // ends at 1.
    EXPECT_FALSE(dlg->UpdateData(TRUE));
    dlg->GetSpin(1).SetValue(25);
    return IDOK;
  });
  m_pane->SendMessage(WM_COMMAND, kParamCommand, 0);
  ASSERT_TRUE(ran);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(Sub(0)->GetParam(0), 20);
  EXPECT_EQ(Sub(0)->GetParam(1), 25);
  // The third row was not touched, so OK must store its 9 back unchanged.
  EXPECT_EQ(Sub(0)->GetParam(2), 9);
}

TEST_F(KChartParamDlgTest, EachIndicatorArrangesItsRows) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Case {
    const char* name;
    int family, id;
    std::vector<int> params;
    std::vector<int> shownSpins;
    std::vector<int> shownLines;
    // Compared as an ordered list, so the ids must stand in the order in which the script probes
    // them.
    std::vector<UINT> shownOptions;
  } cases[] = {
      {"two rows", 1000, 1001, {6, 12}, {0, 1}, {}, {}},
      {"the radio pair and the fourth line box", 1000, 1030, {10, 5, 3, 2}, {0, 1, 2}, {3}, {1178, 1179}},
      {"no parameters", 1000, 1017, {}, {}, {}, {}},
      {"four rows named by their line boxes", 2000, 2001, {5, 10, 20, 60}, {0, 1, 2, 3},
       {0, 1, 2, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Show(c.family, c.id, c.params));
    std::vector<int> spins, lines;
    std::vector<UINT> options;
    std::string label0;
    int radio2 = -1;
    // Built anew for each case, after the locals it captures by reference, so it is destroyed
    // before them.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind != win::ModalKind::Dialog) return 0;
      CKChartParamDlg* dlg = Dlg(r);
      if (!dlg) return IDCANCEL;
      for (int k = 0; k < 4; ++k) {
        if (Visible(r, CKChartParamDlg::kFirstSpin + k)) spins.push_back(k);
        if (Visible(r, CKChartParamDlg::kFirstLine + k)) lines.push_back(k);
      }
      for (UINT id : {1178u, 1179u, 1212u, 1213u, 1215u})
        if (Visible(r, static_cast<int>(id))) options.push_back(id);
      dlg->GetLabel(0).GetWindowText(label0);
      radio2 = dlg->GetOption(CKChartParamDlg::kRadio2).GetCheck();
      return IDOK;
    });
    m_pane->SendMessage(WM_COMMAND, kParamCommand, 0);
    EXPECT_EQ(spins, c.shownSpins);
    EXPECT_EQ(lines, c.shownLines);
    EXPECT_EQ(options, c.shownOptions);
    if (c.id == 1017) EXPECT_EQ(label0, win::LoadStringText(47413));
    // For 1030 the fourth parameter has no spin box. The stored 2 opens as the second radio button
    // checked, and OK must turn that button back into 2.
    if (c.id == 1030) {
      EXPECT_EQ(radio2, BST_CHECKED);
      EXPECT_EQ(Sub(0)->GetParam(3), 2);
    }
  }
}

// The extra check boxes of 1033, 1034 and 1036 open from the settings (the text "1", the second
// line flag) and a click on them reaches the text and the line flag each one stands for; the
// stored numbers open as they are, even one outside the row's range.
TEST_F(KChartParamDlgTest, TheExtraCheckBoxesOpenFromTheSettingsAndOKWritesThem) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  struct Case {
    int id;
    std::string text;
    int lineOn;  // the line flag set before the dialog opens, -1 none
    UINT box;
    bool checked;
    std::string textAfter;  // after the box is clicked once
    int line;               // the line flag that follows the box
    int first;              // row 1 as it opens: the stored 0 (below its range), 2 when hidden
  };
  const Case cases[] = {
      {1033, "1", -1, CKChartParamDlg::kCheck1033, true, "0", 2, 0},
      {1033, "0", -1, CKChartParamDlg::kCheck1033, false, "1", 2, 0},
      {1034, "1", -1, CKChartParamDlg::kCheck1034, true, "0", 1, 2},
      {1036, "keep", 1, CKChartParamDlg::kCheck1036, true, "keep", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " text " << c.text);
    ASSERT_NO_FATAL_FAILURE(Show(1000, c.id, {0, 200, 200, 3}));
    // A lineOn of -1 matches no index and clears all four flags, so nothing carries over from the
    // previous case.
    for (int k = 0; k < 4; ++k) Sub(0)->SetLineShown(k, k == c.lineOn);
    Sub(0)->SetParamText(c.text);
    int checked = -1, first = -1;
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) return IDOK;
      CKChartParamDlg* dlg = Dlg(r);
      if (!dlg) return IDCANCEL;
      EXPECT_TRUE(Visible(r, static_cast<int>(c.box)));
      CButton& box = dlg->GetOption(c.box);
      checked = box.GetCheck();
      first = dlg->GetSpin(0).GetValue();
      // Flips whatever state the box opened in, so one script serves both the checked and the
      // unchecked cases.
      box.SetCheck(checked == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      // Values the rows accept, so that OK closes.
      for (int k = 0; k < 4; ++k) dlg->GetSpin(k).SetValue(5);
      return IDOK;
    });
    m_pane->SendMessage(WM_COMMAND, kParamCommand, 0);
    EXPECT_EQ(checked, c.checked ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(Sub(0)->GetParamText(), c.textAfter);
    EXPECT_EQ(Sub(0)->IsLineShown(c.line), !c.checked);
  }
}

TEST_F(KChartParamDlgTest, ATypedTextThatNamesNoSymbolKeepsTheFocus) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  ASSERT_NO_FATAL_FAILURE(Show(0, 37, {}));
  Sub(0)->SetParamText(kSymbol);
  bool ran = false, focused = false, pickerShown = false;
  std::string shown;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return 0;
    CKChartParamDlg* dlg = Dlg(r);
    if (!dlg) return IDCANCEL;  // the symbol search: nothing chosen
    ran = true;
    pickerShown = Visible(r, CKChartParamDlg::kPicker);
    dlg->GetTextEdit().GetWindowText(shown);
    dlg->GetTextEdit().SetWindowText("NOSUCHSYMBOL");
    // Enter is passed straight to PreTranslateMessage, as the message loop would do. A TRUE result
    // means the key was consumed and is not dispatched further, so it cannot also act as the
    // default button.
    MSG enter{dlg->GetTextEdit().GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(static_cast<CWnd*>(dlg)->PreTranslateMessage(&enter));
    // Read before the script returns, while the dialog is still open.
    CWnd* focus = CWnd::GetFocus();
    focused = focus && focus->GetSafeHwnd() == dlg->GetTextEdit().GetSafeHwnd();
    return IDOK;  // refused again: the dialog stays
  });
  m_pane->SendMessage(WM_COMMAND, kParamCommand, 0);
  ASSERT_TRUE(ran);
  EXPECT_TRUE(pickerShown);
  EXPECT_NE(shown.find("2330"), std::string::npos) << shown;
  EXPECT_TRUE(focused);
  // The refused text must not reach the settings, so the symbol stored before the dialog opened is
  // still there.
  EXPECT_EQ(Sub(0)->GetParamText(), kSymbol);
}

TEST_F(KChartParamDlgTest, CancelLeavesTheSettings) {
  ASSERT_NO_FATAL_FAILURE(LoadPane());
  ASSERT_NO_FATAL_FAILURE(Show(1000, 1001, {6, 12}));
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind != win::ModalKind::Dialog) return 0;
    if (CKChartParamDlg* dlg = Dlg(r)) dlg->GetSpin(0).SetValue(9);
    return IDCANCEL;
  });
  m_pane->SendMessage(WM_COMMAND, kParamCommand, 0);
  // The spin box was changed to 9, yet the setting still holds 6: edits stay in the controls until
  // OK.
  EXPECT_EQ(Sub(0)->GetParam(0), 6);
}

}  // namespace kchart_param_dlg_test
