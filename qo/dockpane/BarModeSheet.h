#pragma once
// The settings sheet of the index bar pane: one page choosing the market items of the bar, their
// order and which of them show, the title and the fonts, editing the sheet's working copy.

#include <string>
#include <vector>

#include "qo/document/FontSizeCombo.h"
#include "qo/dockpane/BarModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/mode/OrderedCheckList.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

namespace bar_sheet {

// One group of item codes: [first, end) and the text of the first code's string.
struct BarItemGroup {
  int nFirst;
  int nEnd;
  UINT nFirstText;
};
inline constexpr BarItemGroup BarItemGroupTable[] = {
    {1, 14, 43001},    {101, 114, 43021}, {201, 212, 43041},
    {301, 310, 43061}, {401, 410, 43081}, {601, 606, 43121},
};
inline constexpr int kGroupCount = 6;
// The name of group row nRow is string 43141 + nRow.
inline constexpr UINT kFirstGroupName = 43141;

// The text of an item code; empty for a code in no group.
std::string ItemText(int nCode);

}  // namespace bar_sheet

class CBarModePage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 304;

  CBarModePage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  // FALSE with nothing chosen or nothing shown.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CBarModeData& Data();
  void FillAvailable(int nRow);
  void RemoveChosenFromAvailable();
  // Up and down for chosen row nSel.
  void UpdateMoveButtons(int nSel);
  void UpdateAddRemove();
  BOOL IsChosen(const std::string& text) const;
  void OnAvailableChanged();
  void OnGroupChosen();
  void Add();
  void Remove();
  void Move(int nDelta);

  std::vector<int> m_barIDs;
  std::vector<int> m_selected;
  CComboBox m_cboGroup, m_cboTextFace, m_cboDigitFace;
  CListBox m_lstAvail;
  CCheckListBox m_lstChosen;
  CButton m_btnAdd, m_btnRemove, m_chkTitle;
  CQOIconButton m_btnUp, m_btnDown;
  CFontSizeCombo m_cboSize;
  CStatic m_sep;
  CStatic m_labels[2];
  CToolTipCtrl m_toolTip;
  COrderedCheckList m_checkList;
};

class CBarModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CBarModeSheet)

 public:
  static constexpr const char* kGuid = "262B7523-E397-4573-9811-B45578A90449";

  explicit CBarModeSheet(CWnd* pParentWnd = nullptr);

  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CBarModeData& GetWorkingData() { return m_data; }
  CBarModePage& GetPage() { return m_page; }

 private:
  CBarModeData m_data;
  CBarModePage m_page;
};
