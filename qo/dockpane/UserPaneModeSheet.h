#pragma once
// The settings sheet of the user pane: one page with the address the pane opens and whether it
// shows scroll bars, editing the sheet's working copy.

#include <string>

#include "qo/dockpane/UserPaneModeData.h"
#include "qo/mode/ModePropertySheet.h"
#include "win/Controls.h"

class CUserPaneModePage : public CModePropertyPage {
 public:
  static constexpr UINT kTemplateId = 325;

  CUserPaneModePage();

  BOOL OnInitDialog() override;
  BOOL OnApply() override { return SaveToModeData(); }
  // The address as typed, unchecked: the pane decides what it opens.
  BOOL SaveToModeData() override;
  void LoadFromModeData() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CUserPaneModeData& Data();

  std::string m_strLinkAddr;
  CEdit m_edtAddr;
  CButton m_chkScroll;
  CStatic m_label;
};

class CUserPaneModeSheet : public CModePropertySheet {
  DECLARE_DYNCREATE(CUserPaneModeSheet)

 public:
  static constexpr const char* kGuid = "72FF4F47-5057-44bd-A237-E13515492216";

  explicit CUserPaneModeSheet(CWnd* pParentWnd = nullptr);

  BOOL RestoreDefaults() override;
  BOOL SaveAsDefaults() override;
  CModeData* GetModeData() override { return &m_data; }

  CUserPaneModeData& GetWorkingData() { return m_data; }
  CUserPaneModePage& GetPage() { return m_page; }

 private:
  CUserPaneModeData m_data;
  CUserPaneModePage m_page;
};
