#pragma once
// The K-line sheet's sub-chart page: which indicator each of the first five sub-charts shows and
// with which parameters, one frequency at a time in working records of every frequency, written
// back together on save. The sixth sub-chart has only its shown box. A row shows the controls
// of its indicator's layout (IndicatorRowLayouts.h).

#include <map>
#include <string>

#include "qo/chart/IndicatorRowLayouts.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/ta/IndicatorDefaults.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class CKChartModeData;

// One frequency's sub-charts as the page edits them.
struct KChartSubRecord {
  int shown[6];
  int family[5];
  int position[5];
  int labelType[5];
  int params[5][4];
  int option[5];
  std::string text[5];
  int lines[5][4];
};

class CKChartSubChartPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 321;
  static constexpr int kRows = 5;
  static constexpr int kNoFreq = 23;
  static constexpr int kFamilyCount = 6;

  CKChartSubChartPage();

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void OnCancel() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses (message 43520) a chart without main chart and without any of the first five
  // sub-charts, and a shown symbol row whose symbol the search does not confirm.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  static KChartSubRecord ClearedRecord();
  // The catalogue's family base at a display index (0 to 5).
  static int FamilyBase(int nFamily);
  // The indicator id of a catalogue entry; 1001 for a family outside 0 to 5.
  static int IndicatorIdOf(int nFamily, int nPosition);
  // The catalogue entry of an indicator id; (0, 0) for an id the catalogue does not hold.
  static void FindIndicator(int nId, int& nFamily, int& nPosition);

  int GetCurrentFreq() const { return m_nCurFreq; }
  const KChartSubRecord* GetRecord(int nFreq) const;
  const std::string& GetRowText(int nRow) const { return m_texts[nRow]; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CIndicatorRowLayouts;

  CKChartModeData& Data();
  int SelectedFreq() const;
  void SelectFreq(int nFreq);
  void FillFamilies(int nRow);
  void FillIndicators(int nRow, int nFamily);
  int RowFamily(int nRow) const;
  int RowPosition(int nRow) const;
  int RowIndicator(int nRow) const;
  void ApplyLayout(int nFreq, int nRow);
  void ShowRecord(int nFreq);
  BOOL WriteControls(int nFreq);
  // The symbol check of a symbol row; with bEmptyPass whatever the edit holds is searched.
  BOOL CheckSymbol(int nRow, bool bEmptyPass);
  void SearchText(int nRow, const std::string& text);
  void SwitchFreq();
  void CopyToAll();
  void OnTextKillFocus(int nRow);
  std::string EditText(int nRow) const;
  KChartSubRecord* BoundRecord();

  int m_familyCounts[kFamilyCount] = {};
  CIndicatorRowLayouts m_layouts;
  CIndicatorParamMap m_paramMap;
  std::string m_texts[kRows];
  int m_labelTypes[kRows] = {};
  std::map<int, KChartSubRecord> m_records;
  int m_nCurFreq = kNoFreq;
  int m_nBoundFreq = kNoFreq;
  BOOL m_bLeaving = FALSE;

  CButton m_chkShown[6];
  CComboBox m_cboFamily[kRows], m_cboIndicator[kRows];
  CQOSpinBox m_spins[kRows * 4];
  CStatic m_lblSlots[kRows * 4], m_companions[kRows * 4];
  CButton m_chkLines[kRows * 4];
  CEdit m_edtTexts[kRows];
  CStatic m_lblTexts[kRows];
  CQOIconButton m_btnSearch[kRows];
  CButton m_radOptions[kRows * 2];
  CButton m_chk1033[kRows], m_chk1034[kRows], m_chk1036[kRows];
  CComboBox m_cboFreq;
  CButton m_btnCopy, m_chkPan;
  CStatic m_lblFreq;
  CToolTipCtrl m_toolTip;
};
