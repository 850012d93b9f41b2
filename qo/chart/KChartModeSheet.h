#pragma once
// The settings sheet of the K-line pane: a general page (symbol, watch list, frequency, fonts,
// line width, display switches) and a chart-type page (the main chart's kind for every
// frequency, point-and-figure and three-line-break values, price scale, compare symbol) and a
// main-chart page (the overlays per frequency) and a sub-chart page (the sub-charts' indicators
// per frequency), all editing the sheet's working copy. Which pages the sheet shows depends on
// how it is opened.

#include <string>

#include "qo/chart/KChartMainChartPage.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartSubChartPage.h"
#include "qo/document/FontSizeCombo.h"
#include "qo/mode/ModePropertySheet.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QoLineWidthComboBox.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class CKChartModeSheet;

class CKChartGeneralPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 318;

  CKChartGeneralPage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void OnCancel() override;
  // A symbol text that the search does not confirm keeps the user on the page.
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // The name shown for a list id text "type,id"; FALSE, name untouched, when the named list is
  // not found (the shown text stays). Other kinds give the default list's name, or "".
  static BOOL ListNameOf(const std::string& listText, std::string& name);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CKChartModeData& Data();
  void LoadSymbol();
  BOOL CheckSymbol(const std::string& text);
  void OnSymbolKillFocus();
  void ChooseList();
  void FillFaces(CComboBox& box, const std::string& face, UINT nDefaultFaceId);
  std::string EditText();

  std::string m_strSymbolText;
  BOOL m_bValidating = FALSE;
  int m_nCycleTime = 0;

  CEdit m_edtSymbol, m_edtList;
  CQOIconButton m_btnSearch;
  CButton m_btnList, m_radLock, m_radUnlock;
  CComboBox m_cboFreq, m_cboTextFace, m_cboDigitFace;
  CQoLineWidthComboBox m_cboLineWidth;
  CFontSizeCombo m_cboSize;
  CButton m_chkGrid, m_chkRotate, m_chkSymbolID, m_chkHighLow, m_chkInspect, m_chkDR, m_chkPan;
  CQOSpinBox m_spinCycle;
  CStatic m_seps[4];
  CStatic m_labels[5];
  CToolTipCtrl m_toolTip;
};

class CKChartTypePage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 319;

  CKChartTypePage();

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void OnCancel() override;
  // A dual-symbol chart needs its compare symbol before the page may be left.
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses (message 43520) a chart without main chart and without any of the first five
  // sub-charts.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CKChartModeData& Data();
  void ShowBoxFields();
  void WriteType();
  BOOL CheckCompareSymbol(const std::string& text);
  void OnCompareKillFocus();
  std::string EditText();

  std::string m_strCompareText;
  BOOL m_bValidating = FALSE;
  int m_nBoxSize = 0;
  int m_nReversal = 3;
  int m_nLines = 3;

  CButton m_radTypes[7];
  CComboBox m_cboBoxMode;
  CQOSpinBox m_spinBox, m_spinReversal, m_spinLines;
  CStatic m_lblPercent, m_hidden;
  CButton m_radCoordLinear, m_radCoordLog;
  CEdit m_edtCompare;
  CQOIconButton m_btnSearch;
  CButton m_chkPan;
  CStatic m_labels[4];
  CToolTipCtrl m_toolTip;
};

class CKChartModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CKChartModeSheet)

 public:
  static constexpr const char* kGuid = "A6E715F1-89A3-44e6-939F-A30771894DA9";
  static constexpr int kPageCount = 4;
  enum { kGeneral = 0, kChartType = 1, kMainChart = 2, kSubChart = 3 };

  // No page yet: SelectPages adds them.
  CKChartModeSheet();
  // Kind 2: the main-chart and sub-chart pages; 3: the main-chart page; else every page.
  CKChartModeSheet(CWnd* pParentWnd, int nOpenKind);

  // The settings' page marks ("ShowPan") decide; kind 0 the chart-type page, kind 1 the
  // main-chart and sub-chart pages, 2 and more every marked page.
  void SelectPages(int nKind) override;
  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CKChartModeData& GetWorkingData() { return m_data; }
  CKChartGeneralPage& GetGeneralPage() { return m_general; }
  CKChartTypePage& GetTypePage() { return m_type; }
  CKChartMainChartPage& GetMainChartPage() { return m_main; }
  CKChartSubChartPage& GetSubChartPage() { return m_sub; }
  int GetPageFlag(int nPage) const { return m_flags[nPage]; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Adds the page of that index when its flag is set.
  void AddFlaggedPage(int nPage);
  // Page k of the sheet's four when its flag is set: the n-th set flag is the n-th tab.
  void JumpToPage(int nPage);

  CKChartModeData m_data;
  CKChartGeneralPage m_general;
  CKChartTypePage m_type;
  CKChartMainChartPage m_main;
  CKChartSubChartPage m_sub;
  int m_flags[kPageCount] = {0, 0, 0, 0};
  CButton m_btnJumps[kPageCount];
};
