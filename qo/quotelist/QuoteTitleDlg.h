#pragma once
// The quote pane's column title dialog (mode-setting command 7104): the title sets of the title
// library in a list, new and edit buttons that open the library's editors, and the fields of the
// chosen set. It edits its own copy of the pane's settings; OK stores the chosen set's id.

#include <memory>
#include <string>

#include "qo/pane/ModeCommandContext.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CModeData;
class CQOTitleMgr;
class CQuoteModeData;

class CQuoteTitleDlg : public CDialog, public IModeSettingDialog {
  DECLARE_DYNCREATE(CQuoteTitleDlg)

 public:
  static constexpr UINT kTemplateId = 343;
  enum : UINT {
    kNewTitleId = 1102,
    kEditTitleId = 1103,
    kFieldsId = 1121,
    kSeparatorId = 1152,
    kTitlesId = 1290,
  };
  static constexpr UINT kIconBitmap = 55;
  static constexpr int kNewImage = 5;
  static constexpr int kEditImage = 6;

  CQuoteTitleDlg();
  // With settings: works on a copy of them, starting from their title set.
  CQuoteTitleDlg(CWnd* pParent, const CQuoteModeData* pData);
  ~CQuoteTitleDlg() override;

  void SetModeData(CWnd* pParent, const CModeData* pData) override;
  CModeData* GetModeData() override;
  const std::string& GetTitleID() const { return m_strTitleID; }
  CComboBox& GetTitleBox() { return m_cboTitle; }
  CEdit& GetFieldBox() { return m_edtFields; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPaint() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CQOTitleMgr* TitleMgr() const;
  // The chosen id, or the default set's when it names no set.
  void MakeTitleIDValid();
  void FillTitles();
  void OnTitleChanged();
  void OnNewTitle();
  void OnEditTitle();
  void ShowFields();
  void UpdateEditButton();

  std::unique_ptr<CQuoteModeData> m_pData;
  std::string m_strTitleID;
  CStatic m_stcLabel;
  CComboBox m_cboTitle;
  CQOIconButton m_btnNew;
  CQOIconButton m_btnEdit;
  CEdit m_edtFields;
  CStatic m_stcSeparator;
  CButton m_btnOK;
  CButton m_btnCancel;
};
