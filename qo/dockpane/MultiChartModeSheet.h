#pragma once
// The settings sheet of the multi-chart pane: one page (symbol list, grid size, cycling, locked
// and marked symbols, volume chart, line width, fonts) editing the sheet's working copy.

#include <string>

#include "qo/document/FontSizeCombo.h"
#include "qo/dockpane/MultiChartModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QoLineWidthComboBox.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"

class CMultiChartModePage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 324;

  CMultiChartModePage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  void OnCancel() override;
  BOOL OnApply() override { return SaveToModeData(); }
  // A marked-symbol text that does not resolve keeps the user on the page.
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  const std::string& GetMarkSymbol() const { return m_strMarkID; }
  const std::string& GetMarkText() const { return m_strMarkText; }

  // The name shown for a list "type,id"; bKeep is set when a group look-up fails, so that the
  // name shown stays as it was.
  static std::string ListNameOf(int nType, const std::string& id, bool* pKeep = nullptr);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CMultiChartModeData& Data();
  void ShowListName(int nType, const std::string& id);
  void ChooseList();
  void LoadMark();
  std::string MarkText() const;
  BOOL ResolveMark(const std::string& text);
  void MarkNotFound();
  void OnMarkButton();
  void OnMarkKillFocus();

  int m_nCycleTime = 3;
  int m_nRow = 3;
  int m_nCol = 3;
  std::string m_strMarkID;
  std::string m_strMarkText;
  // Set while a symbol search runs, so that its focus changes start no second search.
  BOOL m_bBusy = FALSE;

  CFontSizeCombo m_cboSize;
  CComboBox m_cboTextFace, m_cboDigitFace;
  CQoLineWidthComboBox m_cboLineWidth;
  CEdit m_edtList, m_edtMark;
  CButton m_btnList;
  CQOIconButton m_btnMark;
  CButton m_chkCycle, m_chkLock, m_chkMark, m_chkVolChart, m_chkShowSymbolID;
  CQOSpinBox m_spinCycle, m_spinRow, m_spinCol;
  CStatic m_seps[2];
  CStatic m_labels[6];
};

class CMultiChartModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CMultiChartModeSheet)

 public:
  static constexpr const char* kGuid = "CD3C1079-3857-46b2-98AD-192CD19086D0";

  explicit CMultiChartModeSheet(CWnd* pParentWnd = nullptr);

  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CMultiChartModeData& GetWorkingData() { return m_data; }
  CMultiChartModePage& GetPage() { return m_page; }

 private:
  CMultiChartModeData m_data;
  CMultiChartModePage m_page;
};
