#pragma once
// The settings sheet of the match report pane: a display page (list or fill-report bar, the
// bar's speed, title, report kinds, fonts) and an accounts page (the accounts whose fills the
// pane shows, each added only after the report service verified it), both editing the sheet's
// working copy. Alt+G and Alt+I switch between them.

#include <string>

#include "KELProxy/KELProxy.h"
#include "qo/document/FontSizeCombo.h"
#include "qo/dockpane/MatchReportModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ListCtrl.h"

namespace match_report {

inline constexpr int kMaxAccounts = 1000;
// The result status of an accepted account.
inline constexpr int kVerifyAccepted = 6;
// The message a verification answer shows: by the answer code, and for code 0 by the result's
// status; 0 for none (also for an accepted account).
UINT VerifyAnswerMessage(WPARAM nAnswer, int nStatus);
// A text of digits only whose value is not 0 becomes seven digits with leading zeros; any other
// text stays as it is.
std::string NormalizeAccount(const std::string& account);
// The verification request, each text cut to its field less one character.
KELParamVerify MakeVerifyRecord(const std::string& server2, const std::string& bid,
                                const std::string& account, const std::string& userId,
                                const std::string& password);

}  // namespace match_report

class CMatchReportDisplayPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 326;

  CMatchReportDisplayPage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CMatchReportModeData& Data();

  CButton m_radList, m_radBar, m_chkTitle, m_chkKind1, m_chkKind2;
  CComboBox m_cboSpeed, m_cboTextFace, m_cboDigitFace;
  CFontSizeCombo m_cboSize;
  CStatic m_seps[2];
  CStatic m_labels[3];
};

class CMatchReportAccountPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 327;

  CMatchReportAccountPage();
  ~CMatchReportAccountPage() override;

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // An account the report service accepted: appended unless it is listed or the list is full.
  void AddAccepted(const std::string& account);
  BOOL IsPending() const { return m_bPending; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CMatchReportModeData& Data();
  // The report service's answer to the pending verification.
  LRESULT OnVerifyAnswer(WPARAM wParam, LPARAM lParam);
  // Reads both edits and writes the normalised account back; the account.
  std::string ReadEdits(std::string& password);
  void Add();
  void Delete();
  // Enter and Alt+A; TRUE when the key was used.
  BOOL OnEnter();
  void UpdateDeleteButton();
  void Unlock();

  KELParamVerify m_verify{};
  int m_nRequestId = 0;
  BOOL m_bPending = FALSE;
  CEdit m_edtAccount, m_edtPassword;
  CQOIconButton m_btnAdd, m_btnDelete;
  CListCtrl m_lstAccounts;
  CStatic m_sep;
  CStatic m_labels[2];
};

class CMatchReportModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CMatchReportModeSheet)

 public:
  static constexpr const char* kGuid = "019A0778-1123-44b5-9F83-D36B924ABEBE";

  explicit CMatchReportModeSheet(CWnd* pParentWnd = nullptr);

  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CMatchReportModeData& GetWorkingData() { return m_data; }
  CMatchReportDisplayPage& GetDisplayPage() { return m_display; }
  CMatchReportAccountPage& GetAccountPage() { return m_accounts; }

 private:
  CMatchReportModeData m_data;
  CMatchReportDisplayPage m_display;
  CMatchReportAccountPage m_accounts;
  CButton m_btnJumps[2];
};
