#pragma once
// The settings sheet of the quick report pane: one page choosing the pane's layout among those
// the active trading account supports, and for layout 8 whether the pane follows the trade bar.
// The page keeps its own copies of the two values and exchanges them with the sheet's settings.

#include <string>
#include <vector>

#include "qo/dockpane/QuickReportModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "win/Controls.h"

namespace quick_report {

// One entry of a layout combo box: its text's string and its layout.
struct LayoutEntry {
  UINT nText;
  int nLayout;
};
// The entries of combo nCombo (0: 1290, 1: 1291, 2: 1293) that the support mask offers.
std::vector<LayoutEntry> LayoutEntries(int nCombo, unsigned nSupportMask);

}  // namespace quick_report

class CQuickReportLayoutPage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 328;
  static constexpr int kSyncLayout = 8;

  CQuickReportLayoutPage();

  BOOL OnInitDialog() override;
  void OnOK() override { SaveToModeData(); }
  BOOL OnApply() override { return SaveToModeData(); }
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;
  void StorePageFields() override;
  void FetchPageFields() override;
  void ReadFields(CModeData* pData) override;
  void WriteFields(CModeData* pData) override;

  int GetLayout() const { return m_nLayout; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CModeData* SheetData();
  void FillCombo(CComboBox& box, int nCombo);
  void OnChoice();

  int m_nLayout = 0;
  int m_nSyncTradeBar = 0;
  CButton m_radios[6];
  CComboBox m_combos[3];
  CButton m_chkSync;
};

class CQuickReportModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CQuickReportModeSheet)

 public:
  static constexpr const char* kGuid = "659AAB91-AB0B-497d-B938-2A5B0BB3CEC3";

  explicit CQuickReportModeSheet(CWnd* pParentWnd = nullptr);

  // Only a default of this class is taken, whole.
  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CQuickReportModeData& GetWorkingData() { return m_data; }
  CQuickReportLayoutPage& GetPage() { return m_page; }

 private:
  CQuickReportModeData m_data;
  CQuickReportLayoutPage m_page;
};
