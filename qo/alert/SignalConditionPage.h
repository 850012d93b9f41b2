#pragma once
// The condition page of the signal sheet: for the Taiwan, Hong Kong and mainland markets two
// conditions each, switched on by a check box with one parameter in a spin box, stored as the
// "Condition" records of the sheet's settings. A condition can be switched on only for a market
// the login grants.

#include <vector>

#include "qo/mode/ModePropertySheet.h"
#include "qoUI/DeltaSpinBox.h"
#include "win/Controls.h"

class CSignalModeData;

class CSignalConditionPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 338;
  static constexpr int kControlCount = 6;

  // One row of the control table.
  struct ControlRow {
    int nMarket;
    int nKind;
    int nControlKind;  // 0 check box, 1 spin box
    int nID;
    int nLinkedID;  // the check box of a spin box; -1 for check boxes
    int nMember;
    int nValue;
    int nMin;
    int nMax;
    int nDecimals;
  };
  static const std::vector<ControlRow>& DefaultTable();

  CSignalConditionPage();

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void DoDataExchange(CDataExchange* pDX) override;
  void LoadFromModeData() override;
  BOOL SaveToModeData() override;

  // The exchange codes the login grants among the engine's (empty when the engine's list
  // cannot be read: then *pKnown is false).
  static std::vector<int> GrantedExchanges(bool* pKnown);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CSignalModeData& Data();
  void EnableLinkedSpins(int nCheckID);

  std::vector<ControlRow> m_table;
  CButton m_checks[kControlCount];
  CDeltaSpinBox m_spins[kControlCount];
  CStatic m_labels[kControlCount];
};
