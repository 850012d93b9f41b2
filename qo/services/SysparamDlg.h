#pragma once
// The system parameters sheet: the general page (unknown symbols, custom pages, fonts, mini-mode
// hot keys, settings per account) and the display page (keyboard mode, recent symbols, page
// auto-save, home pages, tabs, grid lines, update highlighting, warnings, alert history, trial
// quotes). The pages store into the program's CSysParam on OK; the command that ran the sheet
// saves afterwards. Alt+G and Alt+A show the pages.

#include <string>

#include "win/Controls.h"
#include "win/PropertySheet.h"

class ISysParamDlgSite;

class CSysparmTab1 : public CPropertyPage {
 public:
  static constexpr UINT kTemplateId = 219;
  enum : int {
    IDC_INVALID_BEEP = 1180,
    IDC_INVALID_PAGE0 = 1181,
    IDC_INVALID_PAGE1 = 1182,
    IDC_CUSTOM0_NONE = 1183,
    IDC_CUSTOM0_FILE = 1184,
    IDC_CUSTOM1_NONE = 1185,
    IDC_CUSTOM1_FILE = 1186,
    IDC_CUSTOM0_PATH = 1121,
    IDC_CUSTOM1_PATH = 1122,
    IDC_CUSTOM0_BROWSE = 1101,
    IDC_CUSTOM1_BROWSE = 1102,
    IDC_FONT_SIZE = 1290,
    IDC_TEXT_FACE = 1291,
    IDC_DIGIT_FACE = 1292,
    IDC_HOTKEY0 = 1293,
    IDC_HOTKEY1 = 1294,
    IDC_BY_ACCOUNT = 1208,
  };
  explicit CSysparmTab1(ISysParamDlgSite& site);

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnOK() override { CPropertyPage::OnOK(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  void EnableCustomPath(int nEdit, int nButton, BOOL bEnable);
  // Stores the custom page of the radio and edit; FALSE (told, edit focused) for no file.
  BOOL TakeCustomPage(int nNoneRadio, int nEdit, UINT nMessage, std::string& path);

  ISysParamDlgSite& m_site;
  CStatic m_labels[8];
  CButton m_radInvalid[3], m_radCustom[4], m_btnBrowse[2], m_chkByAccount;
  CEdit m_edtPath[2];
  CComboBox m_cboSize, m_cboText, m_cboDigit, m_cboHotkey[2];
};

class CSysparmTab2 : public CPropertyPage {
 public:
  static constexpr UINT kTemplateId = 220;
  enum : int {
    IDC_KEYS_SYMBOL = 1178,
    IDC_KEYS_SHORTCUT = 1179,
    IDC_REMEMBER = 1209,
    IDC_CLEAR_RECENT = 1102,
    IDC_AUTO_SAVE = 1208,
    IDC_HOME_PAGE = 1290,
    IDC_HOME_DEFAULT = 1180,
    IDC_HOME_LAST = 1181,
    IDC_HOME_USER = 1182,
    IDC_DEFAULT_TITLE = 1121,
    IDC_USER_TITLE = 1122,
    IDC_TAKE_PAGE = 1101,
    IDC_SINGLE_TAB = 1211,
    IDC_DOCK_INSPECT = 1212,
    IDC_GRID_LINES = 1291,
    IDC_UPDATE_BACK = 1292,
    IDC_WARNINGS = 1300,
    IDC_ALERT_HISTORY = 1215,
    IDC_TSE_KDATA = 1214,
    IDC_SIM_QUOTE = 1216,
    IDC_PROGRAM_HELP = 1104,
  };
  explicit CSysparmTab2(ISysParamDlgSite& site);

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnOK() override { CPropertyPage::OnOK(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  // Shows the kind and the titles of home page nIndex.
  void ShowHomePage(int nIndex);
  int SelectedHomePage() const;
  void TakeActivePage();

  ISysParamDlgSite& m_site;
  // Working copies of the three home pages while the page is open.
  int m_arrHomeType[3] = {};
  std::string m_arrHomeEntry[3];
  CStatic m_labels[7];
  CButton m_radKeys[2], m_chkRemember, m_btnClear, m_chkAutoSave, m_radHome[3], m_btnTake;
  CButton m_chkSingleTab, m_chkDockInspect, m_chkAlertHistory, m_chkTSEKData, m_chkSimQuote;
  CButton m_btnHelp;
  CEdit m_edtDefault, m_edtUser;
  CComboBox m_cboHome, m_cboGrid, m_cboUpdate, m_cboWarnings;
};

class CSysparamDlg : public CPropertySheet {
 public:
  CSysparamDlg(const std::string& caption, ISysParamDlgSite& site, CWnd* pParent = nullptr,
               UINT nSelectPage = 0);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  CSysparmTab1 m_general;
  CSysparmTab2 m_display;
  int m_nGeneralIndex = 0;
  int m_nDisplayIndex = 1;
};
