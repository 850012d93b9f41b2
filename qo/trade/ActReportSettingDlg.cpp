/*
 * Builds the notice settings dialog in code, fills it from the login record and stores the choices
 * in that record and the application's profile on OK. The notices box is meant to be on exactly
 * when at least one report kind is on. OnInitDialog repairs stored values that break this,
 * OnCommand adjusts the boxes as they are clicked, and OnOK refuses the one contradiction still
 * possible, notices without a kind. Clicks only move check marks; storing waits for OnOK.
 */
#include "qo/trade/ActReportSettingDlg.h"

#include "qo/base/AppHost.h"
#include "qo/base/AppWnd.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace actreportsetting {
constexpr UINT kCaptionId = 38600;
constexpr UINT kNoticesText = 38601;
constexpr UINT kOrderReportsText = 38602;
constexpr UINT kDealReportsText = 38603;
constexpr UINT kAutoActText = 38604;
constexpr UINT kBalloonText = 38605;
constexpr UINT kSoundText = 38606;
constexpr UINT kPopupText = 38607;
constexpr UINT kDialogText = 38608;
constexpr UINT kPopupOptionText = 38609;
constexpr const char* kSection = "Settings";
}  // namespace actreportsetting

// A null pLogin falls back to the session's login record. That may be null too, so each later use
// of m_pLogin is guarded.
CActReportSettingDlg::CActReportSettingDlg(CWnd* pParent, CLoginInfo* pLogin)
    : CDialog(kTemplateId, pParent), m_pLogin(pLogin ? pLogin : GetLoginInfo()) {
  using namespace actreportsetting;
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 150,
              win::LoadStringText(kCaptionId));
}

BOOL CActReportSettingDlg::OnInitDialog() {
  using namespace actreportsetting;
  CDialog::OnInitDialog();
  // Positions are in dialog units, like the 200 by 150 template; MapDialogRect turns them into
  // pixels by the dialog's font. It needs the dialog's window, so the controls are made here and
  // not in the constructor.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  // The two report kinds start at 19 instead of 7, which indents them under the notices box they
  // depend on.
  struct Check {
    int id;
    UINT text;
    int left, top;
  } const checks[] = {{kNoticesCheck, kNoticesText, 7, 7},
                      {kOrderReportsCheck, kOrderReportsText, 19, 21},
                      {kDealReportsCheck, kDealReportsText, 19, 35},
                      {kAutoActCheck, kAutoActText, 7, 49},
                      {kBalloonCheck, kBalloonText, 7, 63},
                      {kSoundCheck, kSoundText, 7, 77}};
  for (int i = 0; i < 6; ++i)
    m_checks[i].Create(win::LoadStringText(checks[i].text).c_str(),
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                       rc(checks[i].left, checks[i].top, 193, checks[i].top + 12), this,
                       checks[i].id);
  // WS_GROUP stands on the first radio button only, so both belong to one group and checking one
  // clears the other.
  m_radios[0].Create(win::LoadStringText(kPopupText).c_str(),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                     rc(7, 93, 90, 105), this, kPopupRadio);
  m_radios[1].Create(win::LoadStringText(kDialogText).c_str(),
                     WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, rc(7, 109, 90, 121), this,
                     kDialogRadio);
  m_popupOption.Create(win::LoadStringText(kPopupOptionText).c_str(),
                       WS_CHILD | WS_VISIBLE | SS_LEFT, rc(95, 93, 193, 105), this, kPopupOption);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(86, 129, 136, 143), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(143, 129, 193, 143),
                     this, IDCANCEL);

  // Without a login record the zeros leave all six boxes unchecked.
  int automatic = 0, warn = 0, light = 0, sound = 0, style = kStylePopup;
  if (m_pLogin) {
    automatic = m_pLogin->GetLoginInfoInt19();
    warn = m_pLogin->GetLoginInfoInt20();
    light = m_pLogin->GetLoginInfoInt21();
    sound = m_pLogin->GetLoginInfoInt22();
    style = m_pLogin->GetActReportStyle();
  }
  // The bits are reduced to TRUE or FALSE because the check below compares them as truth values.
  // With the notices bit clear and only the deals bit set, FALSE meets TRUE and all three boxes
  // come up checked. The stored values stay as they are until OK.
  BOOL notices = (automatic & kAutoNotices) ? TRUE : FALSE;
  BOOL orders = (warn & kWarnOrders) ? TRUE : FALSE;
  BOOL deals = (warn & kWarnDeals) ? TRUE : FALSE;
  // A pair that contradicts itself shows everything on.
  if (notices != (orders || deals)) notices = orders = deals = TRUE;
  CheckDlgButton(kNoticesCheck, notices ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kOrderReportsCheck, orders ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kDealReportsCheck, deals ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAutoActCheck, (automatic & kAutoActs) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kBalloonCheck, light ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSoundCheck, sound ? BST_CHECKED : BST_UNCHECKED);
  // Only the lowest bit of the style counts: 3 selects the popup button, 2 the dialog button.
  CheckRadioButton(kPopupRadio, kDialogRadio, (style & 1) ? kPopupRadio : kDialogRadio);
  // Has to follow the radio selection, whose state it reads.
  EnablePopupOption();
  return TRUE;
}

void CActReportSettingDlg::EnablePopupOption() {
  if (CWnd* option = GetDlgItem(kPopupOption))
    option->EnableWindow(IsDlgButtonChecked(kPopupRadio) ? TRUE : FALSE);
}

// The automatic buttons have already changed state when BN_CLICKED arrives, so the queries here
// see the new state. CheckDlgButton on a check box sends no click of its own, so these changes do
// not come back into this handler.
BOOL CActReportSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kNoticesCheck:
        // Switching notices off clears both kinds. Switching them on selects no kind; the user has
        // to pick one before OnOK accepts.
        if (!IsDlgButtonChecked(kNoticesCheck)) {
          CheckDlgButton(kOrderReportsCheck, BST_UNCHECKED);
          CheckDlgButton(kDealReportsCheck, BST_UNCHECKED);
        }
        break;
      case kOrderReportsCheck:
      case kDealReportsCheck: {
        // With both kinds on, clearing one leaves notices on; clearing the second switches notices
        // off.
        const BOOL any =
            IsDlgButtonChecked(kOrderReportsCheck) || IsDlgButtonChecked(kDealReportsCheck);
        CheckDlgButton(kNoticesCheck, any ? BST_CHECKED : BST_UNCHECKED);
        break;
      }
      case kPopupRadio:
      case kDialogRadio:
        EnablePopupOption();
        break;
      default:
        break;
    }
  }
  // The base class gets each command as well, as it is what turns the OK and Cancel buttons into
  // OnOK and OnCancel.
  return CDialog::OnCommand(wParam, lParam);
}

void CActReportSettingDlg::OnOK() {
  using namespace actreportsetting;
  const bool notices = IsDlgButtonChecked(kNoticesCheck);
  const bool orders = IsDlgButtonChecked(kOrderReportsCheck);
  const bool deals = IsDlgButtonChecked(kDealReportsCheck);
  // Returning before the first write and before CDialog::OnOK leaves the stored values untouched
  // and the dialog open.
  if (notices && !orders && !deals) {
    ShowMessageBoxId(this, kNoKindMessage, 0);
    return;
  }
  // Two switches share this number, which is rebuilt from the boxes alone: no other bit of the
  // earlier value is carried over.
  const int automatic =
      (notices ? kAutoNotices : 0) + (IsDlgButtonChecked(kAutoActCheck) ? kAutoActs : 0);
  const int sound = IsDlgButtonChecked(kSoundCheck) ? 1 : 0;
  const int light = IsDlgButtonChecked(kBalloonCheck) ? 1 : 0;
  const int warn = (orders ? kWarnOrders : 0) + (deals ? kWarnDeals : 0);
  const int style = IsDlgButtonChecked(kPopupRadio) ? kStylePopup : kStyleDialog;
  // A failed write is not reported: the login record writes all five again when it saves.
  CAppHost* app = GetAppHost();
  // Each value goes to the login record and, under its own name, to the profile. The two targets
  // are tested separately, so a missing one does not keep the other from being written.
  if (m_pLogin) m_pLogin->SetLoginInfoInt19(automatic);
  if (app) app->WriteProfileInt(kSection, "ActReportAuto", automatic);
  if (m_pLogin) m_pLogin->SetLoginInfoInt22(sound);
  if (app) app->WriteProfileInt(kSection, "ActReportSound", sound);
  if (m_pLogin) m_pLogin->SetLoginInfoInt21(light);
  if (app) app->WriteProfileInt(kSection, "ActReportLight", light);
  if (m_pLogin) m_pLogin->SetLoginInfoInt20(warn);
  if (app) app->WriteProfileInt(kSection, "ActReportWarn", warn);
  if (m_pLogin) m_pLogin->SetActReportStyle(style);
  if (app) app->WriteProfileInt(kSection, "ActReportStyle", style);
  // Ends the dialog with IDOK, so it comes after the boxes have been read and stored.
  CDialog::OnOK();
}
