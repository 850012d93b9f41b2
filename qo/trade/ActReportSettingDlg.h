#pragma once
// The act-report settings (template 386): whether pushed reports show notices, for which
// reports, whether the tray shows a balloon, whether the report sound plays, and whether
// notices are popups near the tray or rows of the account-notice dialog. The values are the
// login record's; OK stores them there and in "Settings" of the registry.

#include "win/Dialog.h"

class CLoginInfo;

class CActReportSettingDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 386;
  static constexpr int kNoticesCheck = 1209;
  static constexpr int kOrderReportsCheck = 1210;
  static constexpr int kDealReportsCheck = 1211;
  static constexpr int kAutoActCheck = 1208;
  static constexpr int kBalloonCheck = 1212;
  static constexpr int kSoundCheck = 6686;
  static constexpr int kPopupRadio = 1178;
  static constexpr int kDialogRadio = 1179;
  static constexpr int kPopupOption = 1213;  // usable with the popup style only
  // Shown when notices are on for no kind of report.
  static constexpr UINT kNoKindMessage = 43530;

  // The values of "ActReportAuto" and "ActReportWarn".
  static constexpr int kAutoNotices = 2;
  static constexpr int kAutoActs = 8;
  static constexpr int kWarnOrders = 1;
  static constexpr int kWarnDeals = 2;
  static constexpr int kStylePopup = 1;
  static constexpr int kStyleDialog = 2;

  // The login record to edit (the program's when null).
  explicit CActReportSettingDlg(CWnd* pParent = nullptr, CLoginInfo* pLogin = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EnablePopupOption();

  CLoginInfo* m_pLogin;
  CButton m_checks[6];
  CButton m_radios[2];
  CStatic m_popupOption;
  CButton m_btnOk;
  CButton m_btnCancel;
};
