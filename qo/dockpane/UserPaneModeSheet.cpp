/*
 * Edits the user pane's settings on a working copy that the sheet holds. The page fills its
 * controls from the copy when the dialog is initialised. The scroll box writes back at each click,
 * while the address is written only by SaveToModeData, which OnApply calls.
 */
#include "qo/dockpane/UserPaneModeSheet.h"

#include "qo/dockpane/DockSheetCopy.h"
#include "qo/pane/PaneShared.h"

IMPLEMENT_DYNCREATE(CUserPaneModeSheet, CModePropertySheet)

namespace {

using pane::shared::kChild;
using pane::shared::kPageStyle;

enum : UINT {
  IDC_UP_ADDRESS = 1121,
  IDC_UP_SCROLL = 1208,
};

}  // namespace

// ---- CUserPaneModePage ----

CUserPaneModePage::CUserPaneModePage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 260, 60, "網頁");
}

// Without a CUserPaneModeSheet as parent the page gets one static object shared by all such pages,
// so the reference is valid but what is written there reaches no sheet.
CUserPaneModeData& CUserPaneModePage::Data() {
  auto* sheet = DYNAMIC_DOWNCAST(CUserPaneModeSheet, GetParentWnd());
  static CUserPaneModeData s_none;
  return sheet ? sheet->GetWorkingData() : s_none;
}

BOOL CUserPaneModePage::OnInitDialog() {
  CModePropertyPage::OnInitDialog();
  m_label.Create("網址", kChild, Dlu(8, 10, 40, 20), this);
  m_edtAddr.Create(kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, Dlu(42, 8, 252, 20), this,
                   IDC_UP_ADDRESS);
  m_chkScroll.Create("顯示捲軸", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, Dlu(42, 28, 140, 40), this,
                     IDC_UP_SCROLL);
  // Comes after the controls are created, because it writes into them.
  LoadFromModeData();
  return TRUE;
}

void CUserPaneModePage::LoadFromModeData() {
  CUserPaneModeData& data = Data();
  m_strLinkAddr = data.GetLinkAddr();
  m_edtAddr.SetWindowText(m_strLinkAddr.c_str());
  m_chkScroll.SetCheck(data.GetShowScroll() ? BST_CHECKED : BST_UNCHECKED);
}

BOOL CUserPaneModePage::SaveToModeData() {
  m_edtAddr.GetWindowText(m_strLinkAddr);
  Data().SetLinkAddr(m_strLinkAddr);
  return TRUE;
}

BOOL CUserPaneModePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_UP_SCROLL) {
    // Stored at the click, which is why SaveToModeData handles the address alone.
    Data().SetShowScroll(m_chkScroll.GetCheck() == BST_CHECKED ? 1 : 0);
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CUserPaneModeSheet ----

CUserPaneModeSheet::CUserPaneModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CUserPaneModeData::kModeId) {
  AddPage(&m_page);
}

BOOL CUserPaneModeSheet::RestoreDefaults() {
  // The base sheet does the work; the function passed tells it how to copy this pane's fields.
  return RestoreDefaultsInto(m_data, &dock_sheet::CopyOwnFields);
}

BOOL CUserPaneModeSheet::SaveAsDefaults() {
  return SaveDefaultsFrom(m_data, &dock_sheet::CopyOwnFields);
}
