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
  // The definitions GetBaseAttrs gave for one market group's market, and how many.
  struct MarketAttrs {
    std::unique_ptr<AlertDefRecord[]> pRecords;
    int nCount = 0;
  };

  CSignalModeData& Data();
  void FreeData();
  // The manager's handle of market group nMarket (an entry of 1290).
  bool MarketGroupHandle(int nMarket, HSYMGROUP* pHandle) const;
  // The market code of market group nMarket, from its display name.
  int MarketCodeOf(int nMarket) const;
  void FillMarkets();
  void FillSubGroups();
  void BuildGroupData();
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

  // Per market group of 1290: per sub-group, the member ids (the outer size is the market's
  // number of sub-groups).
  std::vector<std::vector<std::vector<std::string>>> m_groupMembers;
  // Per market group of 1290: its market's alert definitions.
  std::vector<MarketAttrs> m_marketAttrs;
  // The definitions of the shown sub-group of the shown market, in record order.
  std::vector<const AlertDefRecord*> m_subGroupAttrs;

  CComboBox m_cboMarket, m_cboSubGroup;
  CAlertListBox m_lstAvail;
  CAlertCheckListBox m_lstChosen;
  CButton m_btnAdd, m_btnRemove;
  CQOIconButton m_btnUp, m_btnDown;
  CToolTipCtrl m_toolTip;
};
