/*
 * Declares the sheet and its display page; the sheet holds one settings object and its four pages
 * by value. The display page keeps no settings itself: it loads its controls from the sheet's
 * object and applies them back through SaveToModeData, while the sheet hands the same object to
 * its base through GetModeData.
 */
#pragma once
// The settings sheet of the market-signal pane: the display page (list type, speed, rotation,
// columns, fonts), the alert lists, the conditions and the filters, all editing the sheet's
// working copy of the signal settings.

#include <vector>

#include "qo/alert/SignalAlertListPage.h"
#include "qo/alert/SignalConditionPage.h"
#include "qo/alert/SignalFilterPage.h"
#include "qo/alert/SignalModeData.h"
#include "qo/document/FontSizeCombo.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/mode/OrderedCheckList.h"
#include "qoUI/QOIconButton.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class CSignalDisplayPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 314;

  CSignalDisplayPage();

  BOOL OnInitDialog() override;
  // Does nothing; the controls are saved through OnApply.
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void DoDataExchange(CDataExchange* pDX) override;
  void LoadFromModeData() override;
  // FALSE (message 43529) when no column is shown.
  BOOL SaveToModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CSignalModeData& Data();
  void FillColumns();
  void UpdateMoveButtons(int nIndex);
  void OnTypeClicked();
  void EnableColumns();

  int m_nCycleTime = 5;
  // Each entry holds its own index once filled. The rows of the column list carry addresses into
  // this array, so it has to live as long as they do.
  int m_columnIds[CSignalModeData::kColumnCount] = {};
  std::vector<UINT> m_order;
  std::vector<UINT> m_shown;

  CButton m_radList, m_radMarquee;
  CComboBox m_cboSpeed;
  CButton m_chkShowTab, m_chkRotate, m_chkShowDB;
  CQOSpinBox m_spinCycle;
  CCheckListBox m_lstColumns;
  CQOIconButton m_btnUp, m_btnDown;
  CFontSizeCombo m_cboSize;
  CComboBox m_cboTextFace, m_cboDigitFace;
  CStatic m_labels[4];
  CToolTipCtrl m_toolTip;
  // Works on the list and buttons above through pointers, so it is declared after them and
  // destroyed before them.
  COrderedCheckList m_checkList;
};

class CSignalModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CSignalModeSheet)

 public:
  static constexpr const char* kGuid = "A02525CC-0C58-487b-B3C6-62344183FE66";
  static constexpr int kPageCount = 4;

  explicit CSignalModeSheet(CWnd* pParentWnd = nullptr);

  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CSignalModeData& GetWorkingData() { return m_data; }

 private:
  // Declared before the pages, so it outlives them when the sheet is destroyed.
  CSignalModeData m_data;
  CSignalDisplayPage m_display;
  CSignalAlertListPage m_alertList;
  CSignalConditionPage m_condition;
  CSignalFilterPage m_filter;
  CButton m_jumpButtons[kPageCount];
};
