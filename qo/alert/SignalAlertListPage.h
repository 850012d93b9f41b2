#pragma once
// The alert-list page of the signal sheet: the alert definitions of a market's sub-group on the
// left, the chosen alerts in order on the right, ticked when active ("AlertSelectID" and
// "AlertID" of the sheet's settings).

#include <memory>
#include <string>
#include <vector>

#include "qo/mode/AlertListBox.h"
#include "qo/mode/ModePropertySheet.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class CSignalModeData;

class CSignalAlertListPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 315;

  CSignalAlertListPage();
  ~CSignalAlertListPage() override;

  BOOL OnInitDialog() override;
  void OnDestroy() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void LoadFromModeData() override;
  BOOL SaveToModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct SubGroup {
    std::string name;
    std::vector<std::string> members;
  };
  struct MarketGroup {
    std::string name;
    int nMarket = -1;
    std::vector<SubGroup> subGroups;
    std::unique_ptr<AlertDefRecord[]> records;
    int nRecords = 0;
  };

  CSignalModeData& Data();
  void FreeData();
  void BuildGroups();
  void FillSubGroups();
  void BuildSubGroupAttrs();
  void FillAvailable();
  void FillChosen();
  void RemoveChosenFromAvailable();
  void Add();
  void Remove();
  void Move(int nDelta);
  void OnMarketChanged();
  void OnSubGroupChanged();
  void UpdateAddRemoveButtons();
  void UpdateMoveButtons(int nIndex);
  bool ChosenHolds(const std::string& id) const;

  std::vector<MarketGroup> m_groups;
  std::vector<const AlertDefRecord*> m_subGroupAttrs;

  CComboBox m_cboMarket, m_cboSubGroup;
  CAlertListBox m_lstAvail;
  CAlertCheckListBox m_lstChosen;
  CButton m_btnAdd, m_btnRemove;
  CQOIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_toolTip;
};
