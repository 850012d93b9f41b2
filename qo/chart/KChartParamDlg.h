#pragma once
// The parameter dialog of one sub-chart (template 342): the up to four numbers, the text
// parameter (a symbol or a data item) and the line switches of the indicator the sub-chart
// shows. Each catalogue entry arranges the dialog by its row layout (IndicatorRowLayouts.h):
// labels, decimals, ranges, line boxes and the option controls of 1030, 1033, 1034 and 1036.
// It works on a copy of the sub setting: LoadFromSettings takes it, SaveToSettings writes it
// back after OK.

#include <string>

#include "qo/ta/IndicatorDefaults.h"
#include "qo/ta/KChartSetting.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ToolTips.h"

class CKChartModeData;
struct IndicatorRowLayout;

class CKChartParamDlg : public CDialog {
 public:
  static constexpr UINT IDD = 342;
  enum : int {
    kFirstSpin = 1121,
    kFirstLabel = 1151,
    kFirstCompanion = 1260,
    kFirstLine = 1208,
    kRadio1 = 1178,
    kRadio2 = 1179,
    kCheck1033 = 1212,
    kCheck1034 = 1213,
    kCheck1036 = 1215,
    kTextLabel = 1157,
    kTextLabel2 = 1156,
    kTextEdit = 1125,
    kPicker = 1104,
    kName = 1155,
  };
  static constexpr int kRows = 4;

  explicit CKChartParamDlg(CWnd* pParent = nullptr);

  // Copies sub-chart nIndex of the settings' current frequency.
  void LoadFromSettings(const CKChartModeData* pData, int nIndex);
  // Writes the edited copy back into (current frequency, index).
  void SaveToSettings(CKChartModeData* pData) const;

  const CKChartSubSetting& GetSubSetting() const { return m_sub; }
  int GetIndex() const { return m_nIndex; }
  // The set-up key of the indicator (family digit and 1-based position); 0 when the family is
  // unknown.
  int GetSetupKey() const { return m_nKey; }
  CQOSpinBox& GetSpin(int i) { return m_spins[i]; }
  CStatic& GetLabel(int i) { return m_labels[i]; }
  CButton& GetLineBox(int i) { return m_lines[i]; }
  CButton& GetOption(UINT nID);
  CEdit& GetTextEdit() { return m_edtText; }
  CStatic& GetNameText() { return m_name; }
  CToolTipCtrl& GetToolTip() { return m_toolTip; }
  CQOIconButton& GetPicker() { return m_btnPicker; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void CreateControls();
  void ShowRow(int k, bool bShown);
  void ShowTextRow(bool bShown);
  void RunSetup(const IndicatorRowLayout* pLayout);
  void LayParams(const IndicatorRowLayout& layout);
  void LayText(const IndicatorRowLayout& layout);
  void LayNone();
  // The symbol typed into the text edit, checked; TRUE when it names a symbol (or is empty and
  // bEmptyPasses).
  BOOL CheckTypedSymbol(bool bEmptyPasses);
  void Pick();

  CKChartSubSetting m_sub;
  // Hands the sub setting's values to the row layouts (the indicator's defaults without them).
  CIndicatorParamMap m_paramMap;
  int m_nIndex = 0;
  int m_nKey = 0;
  int m_values[kRows] = {2, 2, 2, 2};
  int m_lineFlags[kRows] = {};
  std::string m_strText;
  std::string m_strFamilyName;
  std::string m_strIndicatorName;
  bool m_bChecking = false;

  CStatic m_labels[kRows];
  CQOSpinBox m_spins[kRows];
  CStatic m_companions[kRows];
  CButton m_lines[kRows];
  CButton m_radio1, m_radio2, m_check1033, m_check1034, m_check1036;
  CStatic m_textLabel, m_textLabel2, m_name;
  CEdit m_edtText;
  CQOIconButton m_btnPicker;
  CToolTipCtrl m_toolTip;
  CButton m_btnOK, m_btnCancel;
};
