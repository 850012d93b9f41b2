// The act-report settings dialog: how the stored values show (a contradicting pair shows all
// on), the boxes that follow each other, and what OK stores or refuses.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qo/session/LoginInfo.h"
#include "qo/trade/ActReportSettingDlg.h"
#include "support/UiTest.h"
#include "win/ModalHook.h"

namespace actreportsettingtest {

using Dlg = CActReportSettingDlg;

// Both the tests and Stored fill this by position, so the field order must stay that of the
// getters in Stored. In automatic, 2 stands for notices on and 8 for the auto-act box; in warn, 1
// is order reports and 2 deal reports.
struct CValues {
  int automatic, warn, light, sound, style;
};

class ActReportSettingDlgTest : public UiTest {
 protected:
  void Store(const CValues& v) {
    m_login.SetLoginInfoInt19(v.automatic);
    m_login.SetLoginInfoInt20(v.warn);
    m_login.SetLoginInfoInt21(v.light);
    m_login.SetLoginInfoInt22(v.sound);
    m_login.SetActReportStyle(v.style);
  }
  CValues Stored() {
    return {m_login.GetLoginInfoInt19(), m_login.GetLoginInfoInt20(), m_login.GetLoginInfoInt21(),
            m_login.GetLoginInfoInt22(), m_login.GetActReportStyle()};
  }
  // Runs the dialog; the step sees it initialised and answers the dialog's end code.
  INT_PTR Run(const std::function<int(CDialog&)>& step) {
    // The script must exist before DoModal, which returns only once the dialog has ended. Message
    // boxes raised while a step runs come through this same lambda, so they are recorded and
    // answered with IDOK instead of blocking the test.
    win::CModalScript script([&](const win::ModalRequest& r) {
      if (r.kind == win::ModalKind::MessageBox) {
        m_boxes.push_back(r.text);
        return IDOK;
      }
      // Any other modal request is cancelled, so an unexpected dialog cannot hang the run.
      if (r.kind != win::ModalKind::Dialog || r.resourceId != Dlg::kTemplateId) return IDCANCEL;
      return step(*static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window)));
    });
    Dlg dlg(nullptr, &m_login);
    return dlg.DoModal();
  }
  static bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
  // CheckDlgButton changes the mark without notifying the parent, so the BN_CLICKED command is
  // sent by hand to run the dialog's handler.
  static void Click(CDialog& d, int id, bool check) {
    d.CheckDlgButton(id, check ? BST_CHECKED : BST_UNCHECKED);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                  reinterpret_cast<LPARAM>(d.GetDlgItem(id)->GetSafeHwnd()));
  }
  // OK pressed; what it stored tells whether it was taken.
  static int PressOk(CDialog& d) {
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return IDOK;
  }

  CLoginInfo m_login;
  std::vector<std::string> m_boxes;
};

TEST_F(ActReportSettingDlgTest, ANewUsersValuesShowAndConfirmWithoutTheUnreadBit) {
  // 12 is 8 + 4: the 8 checks the auto-act box, the 4 has no box to show it, and OK therefore
  // writes back 8.
  Store({12, 0, 1, 1, 1});
  const INT_PTR result = Run([](CDialog& d) {
    EXPECT_FALSE(Checked(d, Dlg::kNoticesCheck));
    EXPECT_FALSE(Checked(d, Dlg::kOrderReportsCheck));
    EXPECT_FALSE(Checked(d, Dlg::kDealReportsCheck));
    EXPECT_TRUE(Checked(d, Dlg::kAutoActCheck));
    EXPECT_TRUE(Checked(d, Dlg::kBalloonCheck));
    EXPECT_TRUE(Checked(d, Dlg::kSoundCheck));
    EXPECT_TRUE(Checked(d, Dlg::kPopupRadio));
    EXPECT_TRUE(d.GetDlgItem(Dlg::kPopupOption)->IsWindowEnabled());
    return PressOk(d);
  });
  EXPECT_EQ(result, IDOK);
  const CValues v = Stored();
  EXPECT_EQ(v.automatic, 8) << "bit 4 is dropped";
  EXPECT_EQ(v.warn, 0);
  EXPECT_EQ(v.light, 1);
  EXPECT_EQ(v.sound, 1);
  EXPECT_EQ(v.style, 1);
}

TEST_F(ActReportSettingDlgTest, AContradictingPairShowsEverythingOn) {
  // The first pair has notices on (2) with no kind chosen, the second has deal reports (2) with
  // notices off.
  for (const CValues& stored : {CValues{2, 0, 0, 0, 2}, CValues{0, 2, 0, 0, 2}}) {
    Store(stored);
    Run([](CDialog& d) {
      EXPECT_TRUE(Checked(d, Dlg::kNoticesCheck));
      EXPECT_TRUE(Checked(d, Dlg::kOrderReportsCheck));
      EXPECT_TRUE(Checked(d, Dlg::kDealReportsCheck));
      EXPECT_TRUE(Checked(d, Dlg::kDialogRadio));
      EXPECT_FALSE(d.GetDlgItem(Dlg::kPopupOption)->IsWindowEnabled());
      return IDCANCEL;
    });
  }
}

TEST_F(ActReportSettingDlgTest, TheBoxesFollowEachOtherAndOkStoresWhatTheyShow) {
  Store({0, 0, 1, 1, 1});
  const INT_PTR result = Run([](CDialog& d) {
    Click(d, Dlg::kOrderReportsCheck, true);
    EXPECT_TRUE(Checked(d, Dlg::kNoticesCheck)) << "a kind turns notices on";
    Click(d, Dlg::kNoticesCheck, false);
    EXPECT_FALSE(Checked(d, Dlg::kOrderReportsCheck)) << "notices off clears the kinds";
    // The kind was cleared by the step before; checking it again also brings notices back, which
    // gives automatic 2 and warn 1 below.
    Click(d, Dlg::kOrderReportsCheck, true);
    Click(d, Dlg::kBalloonCheck, false);
    Click(d, Dlg::kSoundCheck, false);
    // Moving the radio mark sends no click either; the command that follows is what disables the
    // popup option.
    d.CheckRadioButton(Dlg::kPopupRadio, Dlg::kDialogRadio, Dlg::kDialogRadio);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::kDialogRadio, BN_CLICKED), 0);
    EXPECT_FALSE(d.GetDlgItem(Dlg::kPopupOption)->IsWindowEnabled());
    return PressOk(d);
  });
  EXPECT_EQ(result, IDOK);
  const CValues v = Stored();
  EXPECT_EQ(v.automatic, 2);
  EXPECT_EQ(v.warn, 1);
  EXPECT_EQ(v.light, 0);
  EXPECT_EQ(v.sound, 0);
  EXPECT_EQ(v.style, 2);
}

TEST_F(ActReportSettingDlgTest, NoticesForNoKindAreRefused) {
  Store({0, 0, 1, 1, 1});
  const INT_PTR result = Run([this](CDialog& d) {
    // Set without Click, so no handler runs and notices stand on with both kinds off when OK is
    // pressed.
    d.CheckDlgButton(Dlg::kNoticesCheck, BST_CHECKED);
    PressOk(d);
    // SendMessage in PressOk is synchronous, so the box has already been answered and recorded
    // here.
    EXPECT_EQ(m_boxes.size(), 1u) << "message 43530";
    EXPECT_TRUE(d.GetSafeHwnd()) << "the dialog stays";
    return IDCANCEL;
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(Stored().automatic, 0) << "nothing stored";
  EXPECT_EQ(Stored().style, 1);
}

}  // namespace actreportsettingtest
