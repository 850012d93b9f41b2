#pragma once
// The settings sheet of the bid/ask pane: a display page (symbol group, chart and table,
// frequency, columns, data kinds, rotation, line width, fonts) and a chart page (which of the
// ten bid/ask charts the pane offers, in which order, and which are ticked), both editing the
// sheet's working copy.

#include <memory>
#include <string>
#include <vector>

#include "qo/document/FontSizeCombo.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/mode/OrderedCheckList.h"
#include "qo/bidask/BidAskModeData.h"
#include "qoUI/QoLineWidthComboBox.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"

class CBidAskModeSheet;

class CBidAskDisplayPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 312;
  static constexpr int kColumnCount = 12;
  static constexpr int kSetCount = 4;

  explicit CBidAskDisplayPage(CBidAskModeSheet* pSheet);

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  // Refuses with a message when neither chart nor table is on (43504), when the market set is
  // chosen without a market (43533) or when no table column is on (43524).
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // The page's own values, written on apply.
  int GetPageDataType() const { return m_nDataType; }
  int GetPageDataMode() const { return m_nDataMode; }
  int GetPageUpDownLimit() const { return m_nUpDownLimit; }
  int GetShownColumnCount() const { return m_nShownColumns; }
  // The symbols of every listed group, joined by commas.
  const std::string& GetGroupSymbols() const { return m_strSymbols; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CBidAskModeData& Data();
  void FillGroups();
  void OnChartOrTable();
  void OnDataTypeChoice();
  void OnSetFlag();
  void SelectFace(CComboBox& box, const std::string& face, UINT nDefaultFaceId);

  CBidAskModeSheet* m_pSheet;  // not owned: the sheet holds its pages
  CComboBox m_cboSymbol, m_cboChart, m_cboTextFace, m_cboDigitFace;
  CQoLineWidthComboBox m_cboLineWidth;
  CButton m_chkChart, m_chkTab, m_chkRotate, m_chkTable, m_chkTitle;
  CButton m_radFreq105, m_radFreq101, m_radFreq115;
  CButton m_radDataMode1, m_radDataMode0, m_radLimit1, m_radLimit0, m_radType0, m_radTypeSet;
  CButton m_chkColumns[kColumnCount];
  CButton m_chkSets[kSetCount];
  CQOSpinBox m_spinCycle;
  CFontSizeCombo m_cboSize;
  CStatic m_sep1, m_sep2, m_sep3;

  int m_nCycleTime = 5;
  std::string m_strSymbols;
  std::vector<std::string> m_groupSymbols;
  int m_columns[kColumnCount] = {};
  int m_nShownColumns = 0;
  int m_nDataMode = 1;
  int m_nUpDownLimit = 1;
  int m_nDataType = 0;
  int m_sets[kSetCount] = {};
};

class CBidAskChartPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 313;
  static constexpr int kChartCount = 10;

  explicit CBidAskChartPage(CBidAskModeSheet* pSheet);
  ~CBidAskChartPage() override;

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CBidAskModeData& Data();
  void FillAvailable();
  void AddChart();
  void RemoveChart();
  void MoveChart(int nDelta);
  void UpdateButtons();

  CBidAskModeSheet* m_pSheet;  // not owned: the sheet holds its pages
  CListBox m_lstAvail;
  CCheckListBox m_lstChosen;
  CButton m_btnAdd, m_btnRemove;
  CQOIconButton m_btnUp, m_btnDown;
  std::unique_ptr<CToolTipCtrl> m_pToolTip;
  std::vector<UINT> m_chartIDs, m_selectChartIDs;
  COrderedCheckList m_checkList;
};

class CBidAskModeSheet : public CModePropertySheet {
 public:
  static constexpr const char* kGuid = "C7ACBC65-0FE9-4031-889D-62EA06D65AC0";

  explicit CBidAskModeSheet(CWnd* pParentWnd);

  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CBidAskModeData& GetWorkingData() { return m_data; }
  CBidAskDisplayPage& GetDisplayPage() { return m_display; }
  CBidAskChartPage& GetChartPage() { return m_chart; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CBidAskModeData m_data;
  CBidAskDisplayPage m_display;
  CBidAskChartPage m_chart;
  CButton m_btnJumpDisplay, m_btnJumpChart;
};
