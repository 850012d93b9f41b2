#pragma once
// The settings sheet of the quote list pane: the display page (column set, symbol list, fonts,
// grid size, rotation and display switches) and the groups and alerts page, editing the sheet's
// working copy.

#include <string>

#include "qo/document/FontSizeCombo.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/quotelist/QuoteGroupAlertPage.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"

class CQuoteDisplayPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 306;
  // Width of a line of field names in the column set's box.
  static constexpr int kFieldLineWidth = 370;

  CQuoteDisplayPage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void DoDataExchange(CDataExchange* pDX) override;
  // FALSE when a value is out of range (the rotation period only while rotating).
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // The name a list text "type,id" shows; bKeep is set when a group lookup fails, so that the
  // name shown stays as it was.
  static std::string ListNameOf(const std::string& listText, bool* pKeep = nullptr);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CQuoteModeData& Data();
  void ShowListName();
  void FillTitles();
  void OnTitleChanged();
  void NewTitle();
  void EditTitle();
  void ShowFieldNames();
  void ChooseList();
  void EditGroups();
  void FillFaces();
  void UpdateSortRadios();

  int m_nCycleTime = 3;
  int m_nRow = 1;
  int m_nColumn = 1;

  CComboBox m_cboTitle, m_cboTextFace, m_cboDigitFace;
  CQOIconButton m_btnNewTitle, m_btnEditTitle;
  CEdit m_edtFields, m_edtList;
  CButton m_btnList, m_btnGroups;
  CFontSizeCombo m_cboSize;
  CQOSpinBox m_spinRow, m_spinColumn, m_spinCycle;
  CButton m_chkCycle, m_chkLockSymbol, m_chkLockGroup, m_chkTitle, m_chkSubTitle;
  CButton m_radSortAll, m_radSortPartial;
  CButton m_chkHeader, m_chkUpDown, m_chkSuttle, m_chkBkCue, m_chkCursor;
  CStatic m_seps[2];
  CStatic m_labels[6];
};

class CQuoteModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CQuoteModeSheet)

 public:
  static constexpr const char* kGuid = "29F9FFB3-CEEA-47b3-8B4F-E1BC7A5F57EE";

  explicit CQuoteModeSheet(CWnd* pParentWnd = nullptr);

  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CQuoteModeData& GetWorkingData() { return m_data; }
  CQuoteDisplayPage& GetDisplayPage() { return m_display; }
  CQuoteGroupAlertPage& GetGroupAlertPage() { return m_groupAlert; }

 private:
  CQuoteModeData m_data;
  CQuoteDisplayPage m_display;
  CQuoteGroupAlertPage m_groupAlert;
};
