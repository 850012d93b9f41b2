#pragma once
// The settings sheet of the time-and-sales pane: a general page (view kind, ticker form,
// columns, switches, list and fonts) and a field page (which columns the list shows, in which
// order, and which of them are ticked), both editing the sheet's working copy.

#include <string>
#include <vector>

#include "qo/document/FontSizeCombo.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/mode/OrderedCheckList.h"
#include "qo/tick/ZAVModeData.h"
#include "win/Controls.h"

class CDC;
class ZAVModeSheet;

class ZAVGeneralPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 308;

  explicit ZAVGeneralPage(ZAVModeSheet* pSheet);

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  // The faces; the rest is written as it changes.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

  // The name shown for a list (type, id); FALSE when a lookup fails.
  static BOOL GetListName(int nType, const std::string& id, std::string& name);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  ZAVModeData& Data();
  void EnableByType(int nType);
  void ShowControlGroups(int nUIType);
  void ShowListName(int nType, const std::string& id);
  void ChooseList();
  void FillFaces(CComboBox& box, const std::string& face, UINT nDefaultFaceId);

  ZAVModeSheet* m_pSheet;  // not owned
  CButton m_radType1, m_radType2;
  CComboBox m_cboMarquee, m_cboColumn, m_cboUIType;
  CButton m_chkHeader, m_chkUpDown, m_chkTitle, m_chkLock, m_chkFilter;
  CButton m_radSortTime, m_radSortSymbol;
  CEdit m_edtList1, m_edtList2;
  CButton m_btnList1, m_btnList2;
  CFontSizeCombo m_cboSize;
  CComboBox m_cboTextFace, m_cboDigitFace;
  CStatic m_lblColumn, m_lblMarquee, m_lblList, m_sep1, m_sep2;
};

class ZAVFieldPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 309;

  explicit ZAVFieldPage(ZAVModeSheet* pSheet);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  // Refuses (message 43521) when neither the symbol id nor the name column is on.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // The column name of a field number (2 to 11 regular, -1 to -9 extra); may be empty.
  static std::string FieldName(int nField);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  ZAVModeData& Data();
  bool IsAlertFields() const;
  std::vector<std::string>& SelectCopy();
  std::vector<std::string>& CheckCopy();
  void BuildAvailable();
  void BuildChosen();
  void WriteLists();
  void AddField();
  void RemoveField();
  void MoveField(int nDelta);
  void UpdateButtons();

  ZAVModeSheet* m_pSheet;  // not owned
  CListBox m_lstAvail;
  CCheckListBox m_lstChosen;
  CButton m_btnAdd, m_btnRemove;
  CQOIconButton m_btnUp, m_btnDown;
  CButton m_chkSymbolID, m_chkName;
  CComboBox m_cboNameField;
  CToolTipCtrl m_toolTip;
  std::vector<std::string> m_selectField, m_checkField, m_alertSelectField, m_alertCheckField;
  COrderedCheckList m_checkList;
};

class ZAVModeSheet : public CModePropertySheet {
 public:
  static constexpr const char* kGuid = "D1BFAC37-51B6-4d57-A79A-69FC5EF07F99";

  explicit ZAVModeSheet(CWnd* pParentWnd);

  BOOL OnInitDialog() override;
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  ZAVModeData& GetWorkingData() { return m_data; }
  ZAVGeneralPage& GetGeneralPage() { return m_general; }
  ZAVFieldPage& GetFieldPage() { return m_field; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  ZAVModeData m_data;
  ZAVGeneralPage m_general;
  ZAVFieldPage m_field;
  CButton m_btnJumpGeneral, m_btnJumpField;
};
