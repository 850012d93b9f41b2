#pragma once
// The trade login dialog of one trading service: the customer picks a login method the service
// allows, types the id and the trade password and presses OK. The dialog runs the login through
// the trade-service manager (and, in the trade-login edition, the data-service login after it),
// logs each step in its login log and ends with IDOK once logged in. OK while a login runs
// cancels it.

#include <memory>
#include <string>
#include <vector>

#include "qoUI/BalloonEdit.h"
#include "qoUI/IdentificationEdit.h"
#include "qo/session/DialogAnchors.h"
#include "qo/session/HtmlMessageView.h"
#include "win/Dialog.h"

class CMgrNX2;
class ITSConfig;

class CLoginTrade2Dlg : public CDialog {
  DECLARE_DYNAMIC(CLoginTrade2Dlg)

 public:
  static constexpr UINT IDD = 372;
  static constexpr int kNetworkButton = 6900;
  static constexpr int kPasswordPageButton = 741;
  static constexpr int kMethodRadio1 = 6519;  // the four login methods in order
  static constexpr int kIdEdit1 = 6523;       // the id edits of the methods in order
  static constexpr int kIdLabel1 = 6527;
  static constexpr int kBranchLabel = 6531;
  static constexpr int kBranchCombo = 6532;
  static constexpr int kPasswordEdit = 6534;
  static constexpr int kLogEdit = 6535;
  static constexpr int kLogo = 6537;
  static constexpr int kRememberCheck = 1208;
  static constexpr int kFutOptCheck = 1209;
  static constexpr int kKeepPassCheck = 1210;
  static constexpr int kMultiMarketCheck = 1211;
  static constexpr int kModeRadio0 = 1179;
  static constexpr int kModeRadio1 = 1180;
  static constexpr int kHtmlPlace = 1122;
  static constexpr int kHtmlView = 236;
  static constexpr int kMethodFrame = 1151;
  static constexpr int kModeLabel = 1152;
  static constexpr int kFrame = 1290;

  explicit CLoginTrade2Dlg(CWnd* pParent = nullptr);
  ~CLoginTrade2Dlg() override;

  // The service and its configuration (a reference is kept); before the dialog runs.
  void SetConfig(int nIndex, ITSConfig* pConfig);

  // The method (1, 2, 4, 8) whose radio is checked; 0 when none.
  int GetSelectedMethod() const;
  BOOL IsSingleMethod() const { return m_bSingleMethod; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMove(int x, int y) override;
  void OnTimer(UINT_PTR nIDEvent) override;

 private:
  void CreateControls();
  void LayoutRows();
  BOOL FillTitleAndBranches();
  BOOL EnableMethods();
  void LoadFields();
  void SelectMethod(int nMethod);
  void SetBusy(BOOL bBusy);
  void AppendLogLine(const std::string& text);
  int ReadFields();
  void CancelLogin();
  void StartDataServiceLogin();
  LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnRefreshResult(WPARAM wParam, LPARAM lParam);
  void Finish();
  void OnPasswordPage();
  void OnLogo();
  void OnMultiMarket();
  CEdit* IdEdit(int nMethod);
  // What the user has entered, to tell whether it changed: the id edits' texts, then the length
  // of the password (no copy of it is kept).
  std::vector<std::string> EntryTexts();
  static CMgrNX2* Mgr();

  int m_nIndex = -1;
  ITSConfig* m_pConfig = nullptr;  // one reference
  HBITMAP m_hLogo = nullptr;       // the broker's logo, when the service has one
  BOOL m_bCancel = FALSE;
  BOOL m_bSingleMethod = FALSE;
  // The entries as the dialog opened with them, and the time of the last input then: the focus
  // timer leaves the focus where the user already clicked or is typing.
  std::vector<std::string> m_openingTexts;
  DWORD m_dwOpeningInput = 0;

  CButton m_btnOK, m_btnCancel, m_btnNetwork, m_btnPasswordPage;
  CButton m_radioMethod[4];
  CIdentificationEdit m_editId[4];
  CStatic m_labelId[4];
  CStatic m_labelBranch, m_labelPassword, m_frameMethod, m_labelMode, m_frame, m_logo, m_htmlPlace;
  CComboBox m_comboBranch;
  CBalloonEdit m_editPassword;
  CEdit m_editLog;
  CButton m_checkRemember, m_checkFutOpt, m_checkKeepPass, m_checkMultiMarket;
  CButton m_radioMode0, m_radioMode1;

  CDialogAnchors m_anchors;
  // The broker's HTML message over the placeholder; null without an HTML message window.
  std::unique_ptr<IHtmlMessageView> m_pHtml;

 public:
  IHtmlMessageView* GetHtmlMessage() const { return m_pHtml.get(); }
};
