#pragma once
// The settings sheet of the sector pane: one page choosing the sector group and sub-group, the
// table and chart with their options, the rotation of groups and charts, the columns and fonts.

#include <map>
#include <string>
#include <vector>

#include "qo/document/FontSizeCombo.h"
#include "qo/mode/ModePropertySheet.h"
#include "qo/sector/SectorModeData.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"

// The sector groups of the symbol information of kind 26: groups in first-seen order, each with
// its name, type text and sub-group keys ("group,sub"); a national-index group (type "0") has
// one key, its id and a comma, without a name.
struct SectorTree {
  struct Group {
    std::string id;
    std::string name;
    std::string type;
    std::vector<std::string> keys;
  };
  std::vector<Group> groups;
  std::map<std::string, std::string> keyNames;

  static SectorTree Build(const StockInfoArray& rows);
};

class CSectorSettingsPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 317;
  static constexpr int kInfoKind = 26;

  CSectorSettingsPage();

  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnOK() override {}
  BOOL OnApply() override { return SaveToModeData(); }
  void DoDataExchange(CDataExchange* pDX) override;
  void LoadFromModeData() override;
  // FALSE with message 43504 (neither table nor chart) or 43522 (no column).
  BOOL SaveToModeData() override;

  const SectorTree& GetTree() const { return m_tree; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CSectorModeData& Data();
  const SectorTree::Group* SelectedGroup() const;
  void FillSubGroups();
  void EnableTable(BOOL bTable);
  void ApplyNationalColumns();
  void EnableChart(BOOL bChart);
  void ApplyIndexInfo();
  void OnChartClicked();
  void OnChartRotateClicked();
  void OnGroupChanged();

  SectorTree m_tree;
  int m_national = 0;
  int m_nGroupCycle = 3;
  int m_nChartCycle = 3;

  CComboBox m_cboGroup, m_cboSubGroup;
  CButton m_chkTitle, m_chkTable, m_chkChart, m_chkTab;
  CButton m_radType[3];
  CButton m_radLayout[2];
  CButton m_chkCycle, m_chkChartRotate;
  CQOSpinBox m_spinCycle, m_spinChartCycle;
  CButton m_chkFields[CSectorModeData::kFieldCount];
  CButton m_chkHeader, m_chkUpDown, m_chkIdxInfo, m_chkScatter;
  CFontSizeCombo m_cboSize;
  CComboBox m_cboTextFace, m_cboDigitFace;
  CStatic m_seps[2];
};

class CSectorModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CSectorModeSheet)

 public:
  static constexpr const char* kGuid = "FA7BF1CA-48C2-4475-9638-0D18DA89F87A";

  explicit CSectorModeSheet(CWnd* pParentWnd = nullptr);

  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CSectorModeData& GetWorkingData() { return m_data; }
  CSectorSettingsPage& GetSettingsPage() { return m_page; }

 private:
  CSectorModeData m_data;
  CSectorSettingsPage m_page;
};
