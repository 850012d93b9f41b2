#pragma once
// The second page of the quote settings sheet: the symbol groups the pane offers (in order,
// ticked ones shown), the market alerts it shows (chosen from the alert groups of the symbol list
// manager) and the parameters of the alert conditions, edited through a small table of control
// descriptors.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qo/mode/ModePropertySheet.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qoSymbol/SymbolRecords.h"
#include "qoUI/DeltaSpinBox.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class CQuoteModeSheet;

// The item data of a group row: the list type it stands for and the group's name.
struct GroupItemData {
  int32_t nKind = 0;
  char szName[20] = {};
};
static_assert(sizeof(GroupItemData) == 24);

// One control of the alert conditions: a condition's check box, or a parameter's spin box.
struct AlertConditionControl {
  int32_t nExchange;
  int32_t nCondition;
  int32_t nKind;      // 0 check box, 1 delta spin box
  int32_t nID;        // dialog item id
  int32_t nParentID;  // -1 for a check box; the check box of a parameter
  int32_t nIndex;     // which of the page's check boxes or spin boxes
  int32_t nValue;     // the bound value; also the parameter's default
  int32_t nMin;
  int32_t nMax;
  int32_t nDecimals;
};
static_assert(sizeof(AlertConditionControl) == 40);

// An alert as the page lists it, read from the symbol list manager's records.
struct QuoteAlertRecord {
  int nMarket = 0;  // the record's own market
  std::string strID;
  std::string strName;
  int nCategory = 0;
};

class CQuoteGroupAlertPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 307;
  static constexpr int kControlSlots = 3;

  CQuoteGroupAlertPage();
  ~CQuoteGroupAlertPage() override;

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnDestroy() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  const std::vector<AlertConditionControl>& GetControls() const { return m_controls; }

  // ---- Rules of the page over plain inputs ----
  // The market an alert group's display name names (strings 47343 to 47345): 1, 7, 8 or -1.
  static int MarketOfGroupName(const std::string& name);
  // The suffix a chosen alert of a market shows (strings 47340 to 47342); empty otherwise.
  static std::string MarketSuffix(int nMarket);
  // The records a subgroup offers, in the order 1242 shows them: category 0, then 1, then 2;
  // other categories are left out.
  static std::vector<const QuoteAlertRecord*> OfferedAlerts(
      const std::vector<const QuoteAlertRecord*>& records);
  // True when an exchange id (its low 16 bits) has an authorisation record of its number.
  static bool IsExchangeAuthorized(int nExchange, const std::vector<int>& exchangeIds,
                                   const std::vector<std::string>& authNumbers);
  // The conditions the controls give: one record per check box, its parameters the spin boxes'
  // values while ticked, else the stored record's; condition kind 2 is left out.
  static std::vector<AlertCondition> BuildConditions(
      const std::vector<AlertConditionControl>& controls, const std::vector<int>& checked,
      const std::vector<int>& values, const std::vector<AlertCondition>& stored);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  struct AlertGroup {
    std::string strName;
    int nMarket = -1;
    std::vector<QuoteAlertRecord> records;
    std::vector<std::string> subNames;
    std::vector<std::vector<std::string>> subMembers;
  };

  CQuoteModeData& Data();
  void FreeData();
  void ReadGroupInfo();
  void FillGroupList();
  void FillChosenGroups();
  void RemoveChosenFromAvailable();
  void AddGroup();
  void RemoveGroup();
  void MoveGroup(int nDelta);
  void UpdateGroupButtons();
  void ReadAlertData();
  void FillSubgroups();
  void BuildSubgroupRecords();
  void FillAvailableAlerts();
  void FillChosenAlerts();
  void RemoveChosenAlerts();
  void AddAlert();
  void RemoveAlert();
  void UpdateAlertButtons();
  void EnableConditionBoxes();
  void LoadConditions();
  void EnableParameters(int nCheckID);
  void BuildControls();
  CButton* CheckOf(int nIndex);
  CDeltaSpinBox* SpinOf(int nIndex);
  bool ChosenHoldsAlert(const std::string& id) const;
  const QuoteAlertRecord* Keep(const QuoteAlertRecord& record);

  CListBox m_lstGroups;
  CCheckListBox m_lstChosenGroups;
  CButton m_btnAddGroup, m_btnRemoveGroup;
  CQOIconButton m_btnGroupUp, m_btnGroupDown;
  CComboBox m_cboAlertGroup, m_cboSubgroup;
  CListBox m_lstAlerts;
  CCheckListBox m_lstChosenAlerts;
  CButton m_btnAddAlert, m_btnRemoveAlert;
  CQOIconButton m_btnAlertUp, m_btnAlertDown;
  CButton m_chkConditions[kControlSlots];
  CDeltaSpinBox m_spinConditions[kControlSlots];
  CButton m_chkMessageField;
  CStatic m_labels[4];
  CToolTipCtrl m_tips;

  std::vector<std::string> m_groupNames;  // display names of the group entries
  std::vector<std::unique_ptr<GroupItemData>> m_groupItems;
  std::vector<std::string> m_groupIDs;
  std::vector<UINT> m_groupTypes;
  std::vector<UINT> m_selectedGroups;
  std::vector<GroupInfo> m_groupInfo1, m_groupInfo3;

  std::vector<AlertGroup> m_alertGroups;
  std::vector<const QuoteAlertRecord*> m_subgroupRecords;
  std::deque<QuoteAlertRecord> m_alertRows;  // the records behind the rows of 1242 and 1243
  std::vector<std::string> m_selectAlertIDs;
  std::vector<std::string> m_checkedAlertIDs;

  std::vector<AlertConditionControl> m_controls;
};
