#pragma once
// The settings sheet of the tick pane: a general page (symbol, list, layout and selectable
// child, tab strip, title, rotation, fonts), a chart page (the intraday chart's kind, scale,
// labels, volume and marks) and a rotation page (which child windows take turns, in which
// order, and which of them are ticked), all editing the sheet's working copy.

#include <string>
#include <vector>

#include "qo/document/FontSizeCombo.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/mode/OrderedCheckList.h"
#include "qo/tick/TickModeData.h"
#include "qoSymbol/ListID.h"
#include "qoUI/QoLineWidthComboBox.h"
#include "qoUI/QOModeIcon.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/ToolTips.h"

class CTickModeSheet;

namespace tick_sheet {

// Every child-window kind as the pages offer them: 1 to 47 ascending, each kind of
// GetTickKindOrderPairs moved right in front of its partner, then the later kinds in front of
// kind 39.
std::vector<int> OfferedKinds();
// The selectable child kinds of a layout (1 to 5): kind 1 only for layout 1, kind 2 not for 4
// and 5.
std::vector<int> SubchartKinds(int nLayout);
// The kind a layout selects first: 1 for layout 1, 2 for 2 and 3, else 3.
int DefaultSubchart(int nLayout);
// The name of a kind (string 39050 + kind).
std::string KindName(int nKind);

}  // namespace tick_sheet

class CTickGeneralPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 301;

  explicit CTickGeneralPage(CTickModeSheet* pSheet);

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override { SaveToModeData(); }
  void OnCancel() override;
  // A symbol text that does not resolve keeps the user on the page.
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  const std::string& GetChosenSymbol() const { return m_strSymbol; }
  const CListID& GetChosenList() const { return m_list; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CTickModeData& Data();
  // Resolves the text through the symbol search; TRUE when a symbol with a display text came
  // back (kept, stored and shown).
  BOOL ResolveSymbol(const std::string& text);
  void OnSearchButton();
  void OnSymbolKillFocus();
  void ChooseList();
  void ShowListName();
  void CheckLayout(int nIndex);
  int GetCheckedLayout() const;
  // Refills the sub-chart box for the layout and selects nKind, else the layout's default.
  void FillSubcharts(int nLayout, int nKind);
  void EnableTabAlign();
  void FillFaces(CComboBox& box, const std::string& face, UINT nDefaultFaceId);
  std::string EditText();

  CTickModeSheet* m_pSheet;  // not owned
  std::string m_strSymbol;
  std::string m_strSymbolText;
  CListID m_list;
  int m_nCycleTime = 0;
  int m_nSymbolCycleTime = 0;
  CBitmap m_bmpLayouts;
  BOOL m_bBusy = FALSE;

  CEdit m_edtSymbol, m_edtList;
  CQOIconButton m_btnSearch;
  CButton m_btnList;
  CStatic m_placeholders[5];
  CQOModeIcon m_icons[5];
  CComboBox m_cboSubchart;
  CComboBox m_cboHTType;
  CFontSizeCombo m_cboSize;
  CComboBox m_cboTextFace, m_cboDigitFace;
  CButton m_radLock, m_radUnlock, m_chkShowTab, m_radTabTop, m_radTabBottom;
  CButton m_chkShowTitle, m_chkGroupInfo, m_chkRotate, m_chkSymbolRotate, m_chkShowSymbolID;
  CQOSpinBox m_spinCycle, m_spinSymbolCycle;
  CStatic m_sep1, m_sep2;
  CStatic m_labels[6];
  CToolTipCtrl m_toolTip;
};

class CTickChartPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 302;

  explicit CTickChartPage(CTickModeSheet* pSheet);

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override { SaveToModeData(); }
  // An invalid percentage keeps the sheet open on this page.
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CTickModeData& Data();
  void ToggleVolume();
  void EnableVolumeChoices(BOOL bEnable);

  CTickModeSheet* m_pSheet;  // not owned
  int m_nPercent = 0;
  // The volume choices as they were when the volume was switched off.
  int m_nKeptScale = 1;
  BOOL m_bKeptDiff = FALSE;

  CButton m_radChart[6];
  CButton m_radScale[5];
  CQOSpinBox m_spinPercent;
  CButton m_radLabelPrice, m_radLabelOther, m_radColorOne, m_radColorTwo;
  CButton m_chkVolume, m_chkVolumeDiff, m_radVolumeLinear, m_radVolumeLog;
  CButton m_chkShowInd, m_chkBenchmark, m_chkMOPrice, m_chkAlertPrice, m_chkMaxMin, m_chkCDP;
  CButton m_chkAvgLine, m_chkOddPriceDif, m_chkOddPrice;
  CQoLineWidthComboBox m_cboLineWidth;
  CStatic m_sep1, m_sep2, m_lblVolume, m_lblVolumeScale;
  CStatic m_labels[4];
};

class CTickRotationPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 303;

  explicit CTickRotationPage(CTickModeSheet* pSheet);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CTickModeData& Data();
  // Fills the available list with every offered kind the rotation list does not show.
  void FillAvailable();
  void Add();
  void Remove();
  void Move(int nDelta);
  void UpdateButtons();

  CTickModeSheet* m_pSheet;  // not owned
  std::vector<int> m_kinds;
  std::vector<unsigned> m_rotate, m_selected;
  CListBox m_lstAvail;
  CCheckListBox m_lstRotate;
  CButton m_btnAdd, m_btnRemove;
  CQOIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_toolTip;
  COrderedCheckList m_checkList;
};

class CTickModeSheet : public CModePropertySheet {
 public:
  static constexpr const char* kGuid = "11547113-A908-4e8f-AF01-2F454F5898B0";

  explicit CTickModeSheet(CWnd* pParentWnd);

  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CTickModeData& GetWorkingData() { return m_data; }
  CTickGeneralPage& GetGeneralPage() { return m_general; }
  CTickChartPage& GetChartPage() { return m_chart; }
  CTickRotationPage& GetRotationPage() { return m_rotation; }

 private:
  CTickModeData m_data;
  CTickGeneralPage m_general;
  CTickChartPage m_chart;
  CTickRotationPage m_rotation;
  CButton m_btnJumpGeneral, m_btnJumpRotation, m_btnJumpChart;
};
