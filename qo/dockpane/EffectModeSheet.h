#pragma once
// The settings sheet of the effect pane: one page with the main and comparison symbols, the
// list, the frequency, the date range, and the drawing and font options. The page edits its own
// copies of the values and writes them into the sheet's working copy on OK.

#include <array>
#include <ctime>
#include <string>

#include "qo/document/FontSizeCombo.h"
#include "qo/dockpane/EffectModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "qoSymbol/ListID.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QoLineWidthComboBox.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

namespace effect_sheet {

enum DateParse { kDateOk = 0, kBadFormat = 1, kBadValue = 2 };
// A "yyyy/m/d" text (blanks and at-signs dropped, 8 to 10 characters, two slashes; year 1970 to
// 3000, month 1 to 12, day 1 to 31) as local midnight of the calendar day it stands for, and
// that day as "%04d/%02d/%02d".
DateParse ParseDateText(const std::string& text, std::time_t* pDate, std::string* pShown);
std::string FormatDate(std::time_t date);
// 0 when the start comes before the end in the frequency's unit (days for 0 and 3, weeks for 1
// and 4, months for 2 and 5; other frequencies are not checked); else the unit's text id
// (60051 to 60053).
UINT CheckDateRange(int nFreq, std::time_t start, std::time_t end);
// Empties comparison symbols equal to the main symbol or to an earlier comparison symbol; the
// number emptied.
int RemoveDuplicateSymbols(const std::string& main,
                           std::array<std::string, CEffectModeData::kOthers>& others);

}  // namespace effect_sheet

class CEffectModePage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 329;

  CEffectModePage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  // Checks the dates and the comparison symbols before saving.
  BOOL OnApply() override;
  BOOL OnKillActive() override { return TRUE; }
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  void FetchPageFields() override;
  void StorePageFields() override;

  const std::string& GetMainSymbol() const { return m_strSymbol; }
  const std::array<std::string, CEffectModeData::kOthers>& GetOthers() const { return m_others; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CEffectModeData* Data();
  CEdit* SymbolEdit(UINT nID);
  // The symbol of an edit as the search gives it; empty for none.
  std::string Resolve(UINT nEditId, bool bVerify);
  void OnEnterInEdit(UINT nEditId);
  void ShowSymbol(UINT nEditId, const std::string& symbol);
  void ShowListName();
  void ChooseList();
  void SetRangeMode(int nMode);
  void OnDateButton(UINT nID);
  // Parses the edit into the date; a message and the focus on the edit when it fails.
  BOOL ParseDateEdit(UINT nEditId, std::time_t& date);
  BOOL CheckRange(std::time_t start, std::time_t end);

  std::string m_strSymbol;
  std::array<std::string, CEffectModeData::kOthers> m_others;
  CListID m_list;
  int m_nLockSymbol = 0;
  int m_nShowSymbolID = 0;
  int m_nRotate = 0;
  int m_nCycleTime = 10;
  int m_nFreqType = 0;
  int m_nRangeType = 0;
  int m_nRangeMode = 0;
  std::time_t m_histDate = 0;
  std::time_t m_startDate = 0;
  std::time_t m_endDate = 0;
  int m_nFontSize = 0;
  std::string m_strTextFace, m_strDigitFace;
  int m_nLineWidth = 2;
  int m_nDrawGrid = 0;
  int m_nDrawTitle = 0;
  int m_nHidePrice = 0;
  // Set while a symbol search runs, so that its focus changes start no second search.
  BOOL m_bBusy = FALSE;

  CEdit m_edtSymbol, m_edtList;
  CEdit m_edtOthers[CEffectModeData::kOthers];
  CQOIconButton m_btnSymbol;
  CQOIconButton m_btnOthers[CEffectModeData::kOthers];
  CButton m_btnList;
  CButton m_radLock, m_radFollow, m_chkShowSymbolID, m_chkRotate, m_chkGrid, m_chkTitle,
      m_chkHidePrice;
  CQOSpinBox m_spinCycle;
  CComboBox m_cboFreq, m_cboRange, m_cboTextFace, m_cboDigitFace;
  CQoLineWidthComboBox m_cboLineWidth;
  CButton m_radRange[3];
  CEdit m_edtDates[3];
  CQOIconButton m_btnDates[3];
  CFontSizeCombo m_cboSize;
  CStatic m_seps[4];
  CStatic m_labels[6];
  CToolTipCtrl m_toolTip;
};

class CEffectModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CEffectModeSheet)

 public:
  static constexpr const char* kGuid = "D472D564-07FC-4925-A1E0-922FA4167627";

  explicit CEffectModeSheet(CWnd* pParentWnd = nullptr);

  // Only a default of this class is taken, whole.
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CEffectModeData& GetWorkingData() { return m_data; }
  CEffectModePage& GetPage() { return m_page; }

 private:
  CEffectModeData m_data;
  CEffectModePage m_page;
};
