/*
 * Lets the user pick the quick report pane's layout with six radio buttons, three of them paired
 * with a combo box that names the trade kind. The page works on its own copies: LoadFromModeData
 * fetches them from the sheet's settings and sets the controls, OnCommand routes clicks and
 * selections to OnChoice, and SaveToModeData writes them back. The account's support mask decides
 * which layouts the combos hold. The sheet owns the working settings and exchanges them with the
 * stored defaults.
 */
#include "qo/dockpane/QuickReportModeSheet.h"

#include <algorithm>

#include "qo/base/AppHost.h"
#include "qo/dockpane/DockSheetCopy.h"
#include "qo/pane/PaneShared.h"
#include "qoTrade/DealMgr.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CQuickReportModeSheet, CModePropertySheet)

namespace {

using pane::shared::kChild;
using pane::shared::kPageStyle;

// The trade kinds' rows: text, support bit and the layout in each combo (-1: not offered).
struct QrKindRow {
  UINT nText;
  unsigned nBit;
  int layouts[3];
};
// Row order is the order within a combo, so the first supported row is the one FillCombo
// preselects when the current layout is not listed.
constexpr QrKindRow kQrKinds[] = {
    {37497, 0x01, {0, 1, 3}},
    {37498, 0x02, {11, 12, -1}},
    {37499, 0x10, {9, 10, 5}},
};

// For a button without a combo, the layout is the id's distance from 1178: 1186 gives 8 and 1182
// gives 4. The exception is 1183, which stands for layout 19, so both directions of the mapping
// handle it separately.
enum : UINT {
  IDC_QR_FIRST_RADIO = 1178,
  IDC_QR_COMBO_A = 1290,
  IDC_QR_RADIO_B = 1179,
  IDC_QR_COMBO_B = 1291,
  IDC_QR_RADIO_C = 1181,
  IDC_QR_COMBO_C = 1293,
  IDC_QR_LAYOUT_4 = 1182,
  IDC_QR_LAYOUT_19 = 1183,
  IDC_QR_LAYOUT_8 = 1186,
  IDC_QR_LAST_RADIO = 1197,
  IDC_QR_SYNC = 1208,
};
// Same order as m_radios; the first three also share their index with the combo beside them, which
// LoadFromModeData and OnChoice rely on.
constexpr UINT kQrRadioIds[] = {IDC_QR_FIRST_RADIO, IDC_QR_RADIO_B,   IDC_QR_RADIO_C,
                                IDC_QR_LAYOUT_4,    IDC_QR_LAYOUT_19, IDC_QR_LAYOUT_8};
constexpr UINT kQrComboIds[] = {IDC_QR_COMBO_A, IDC_QR_COMBO_B, IDC_QR_COMBO_C};
// The pixels between the stacked buttons when the layout leaves no gap of its own.
constexpr int kQrDefaultGap = 6;

// The combo a layout's radio button takes it from: 0, 1, 2, or -1 for the other layouts.
int QrComboOfLayout(int nLayout) {
  // Layouts 2 and 14 to 18 are in no row of kQrKinds. Their button is still checked, while the
  // combo falls back to its first entry.
  switch (nLayout) {
    case 0:
    case 2:
    case 9:
    case 11:
    case 14:
    case 15:
      return 0;
    case 1:
    case 10:
    case 12:
    case 16:
    case 17:
    case 18:
      return 1;
    case 3:
    case 5:
      return 2;
    default:
      return -1;
  }
}

unsigned QrSupportMask() {
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetAccountSupportTrade(deals->GetActServiceTSID()) : 0;
}

}  // namespace

std::vector<quick_report::LayoutEntry> quick_report::LayoutEntries(int nCombo,
                                                                   unsigned nSupportMask) {
  std::vector<LayoutEntry> entries;
  if (nCombo < 0 || nCombo > 2) return entries;
  // Mask 0x11 with combo 2 gives layouts 3 and 5; mask 0x02 gives an empty list there, because its
  // row holds -1.
  for (const QrKindRow& row : kQrKinds)
    if ((nSupportMask & row.nBit) && row.layouts[nCombo] >= 0)
      entries.push_back({row.nText, row.layouts[nCombo]});
  return entries;
}

// ---- CQuickReportLayoutPage ----

CQuickReportLayoutPage::CQuickReportLayoutPage() : CModePropertyPage(kTemplateId) {
  SetTemplate(kPageStyle, 220, 140, "版面");
}

CModeData* CQuickReportLayoutPage::SheetData() {
  auto* sheet = DYNAMIC_DOWNCAST(CModePropertySheet, GetParentWnd());
  return sheet ? sheet->GetModeData() : nullptr;
}

BOOL CQuickReportLayoutPage::OnInitDialog() {
  if (!CModePropertyPage::OnInitDialog()) return FALSE;
  const DWORD radio = kChild | BS_AUTORADIOBUTTON;
  const DWORD combo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  // Layout 8 heads the page; the stacked buttons are placed below. The buttons are made one
  // after the other so that they form one group.
  m_radios[5].Create("跟隨交易列", radio | WS_GROUP | WS_TABSTOP, Dlu(8, 8, 90, 20), this,
                     IDC_QR_LAYOUT_8);
  m_radios[0].Create("委託回報", radio, Dlu(8, 26, 90, 38), this, IDC_QR_FIRST_RADIO);
  m_radios[1].Create("成交回報", radio, Dlu(8, 44, 90, 56), this, IDC_QR_RADIO_B);
  m_radios[2].Create("庫存", radio, Dlu(8, 62, 90, 74), this, IDC_QR_RADIO_C);
  m_radios[3].Create("帳務", radio, Dlu(8, 80, 90, 92), this, IDC_QR_LAYOUT_4);
  m_radios[4].Create("全部", radio, Dlu(8, 98, 90, 110), this, IDC_QR_LAYOUT_19);
  // WS_GROUP starts a new group, which keeps the check box out of the radio buttons' group.
  m_chkSync.Create("同步", kChild | WS_TABSTOP | BS_AUTOCHECKBOX | WS_GROUP, Dlu(96, 8, 160, 20),
                   this, IDC_QR_SYNC);
  m_combos[0].Create(combo, Dlu(96, 26, 200, 100), this, IDC_QR_COMBO_A);
  m_combos[1].Create(combo, Dlu(96, 44, 200, 120), this, IDC_QR_COMBO_B);
  m_combos[2].Create(combo, Dlu(96, 62, 200, 140), this, IDC_QR_COMBO_C);

  // The combos are visible only while a system page is edited. Hidden ones are still filled, and
  // OnChoice still takes the layout from their selection.
  const BOOL editSystem = GetAppHost() && GetAppHost()->IsEditSystemPage();
  for (CComboBox& box : m_combos) {
    box.ShowWindow(editSystem ? SW_SHOW : SW_HIDE);
    box.EnableWindow(editSystem);
  }

  CRect top, bottom;
  m_radios[0].GetWindowRect(&top);
  m_radios[5].GetWindowRect(&bottom);
  // The distance between layout 8's button and the first stacked one sets the spacing; screen
  // coordinates serve, as only a difference is taken.
  const int gap = top.top - bottom.bottom > 0 ? top.top - bottom.bottom : kQrDefaultGap;
  CRect previous;
  m_combos[1].GetWindowRect(&previous);
  ScreenToClient(&previous);
  for (int i = 2; i <= 4; ++i) {
    CRect rect;
    m_radios[i].GetWindowRect(&rect);
    ScreenToClient(&rect);
    // With previous.bottom at 120, a gap of 12 and rect.top at 130 the button moves down by 2. The
    // first pass hangs on the second combo, the later ones on the button just moved.
    rect.OffsetRect(0, previous.bottom + gap - rect.top);
    m_radios[i].MoveWindow(&rect);
    previous = rect;
  }
  LoadFromModeData();
  return TRUE;
}

void CQuickReportLayoutPage::ReadFields(CModeData* pData) {
  auto* data = DYNAMIC_DOWNCAST(CQuickReportModeData, pData);
  if (!data) return;
  m_nLayout = data->GetLayout();
  m_nSyncTradeBar = data->GetSyncTradeBar();
}

void CQuickReportLayoutPage::WriteFields(CModeData* pData) {
  auto* data = DYNAMIC_DOWNCAST(CQuickReportModeData, pData);
  if (!data) return;
  // A layout of -1 from OnChoice is ignored by SetLayout. The sync flag is written just for layout
  // 8; with another layout the stored flag stays.
  data->SetLayout(m_nLayout);
  if (m_nLayout == kSyncLayout) data->SetSyncTradeBar(m_nSyncTradeBar);
}

void CQuickReportLayoutPage::FetchPageFields() { ReadFields(SheetData()); }

void CQuickReportLayoutPage::StorePageFields() { WriteFields(SheetData()); }

void CQuickReportLayoutPage::FillCombo(CComboBox& box, int nCombo) {
  box.ResetContent();
  // When the current layout is not offered, the first entry is preselected, but m_nLayout keeps
  // its value until OnChoice runs.
  int selected = 0;
  for (const quick_report::LayoutEntry& entry :
       quick_report::LayoutEntries(nCombo, QrSupportMask())) {
    const int index = box.AddString(win::LoadStringText(entry.nText).c_str());
    box.SetItemData(index, static_cast<DWORD_PTR>(entry.nLayout));
    if (entry.nLayout == m_nLayout) selected = index;
  }
  box.SetCurSel(box.GetCount() > 0 ? selected : -1);
}

void CQuickReportLayoutPage::LoadFromModeData() {
  // Fetched first, because FillCombo selects the entry that matches m_nLayout.
  FetchPageFields();
  for (int i = 0; i < 3; ++i) FillCombo(m_combos[i], i);
  CModeData* data = SheetData();
  m_chkSync.SetCheck(data && data->GetSyncTradeBar() ? BST_CHECKED : BST_UNCHECKED);
  m_chkSync.EnableWindow(m_nLayout == kSyncLayout);
  for (CComboBox& box : m_combos) box.EnableWindow(FALSE);
  // SetCheck does not clear the other buttons of a group as a click does, so all are cleared
  // before one is set.
  for (CButton& radio : m_radios) radio.SetCheck(BST_UNCHECKED);
  const int combo = QrComboOfLayout(m_nLayout);
  UINT checkId = 0;
  if (combo >= 0) {
    checkId = kQrRadioIds[combo];
    m_combos[combo].EnableWindow(TRUE);
  } else if (m_nLayout == 19) {
    checkId = IDC_QR_LAYOUT_19;
  } else {
    // Layouts without a button of their own (6, 7) check nothing the page shows.
    checkId = IDC_QR_FIRST_RADIO + static_cast<UINT>(m_nLayout);
  }
  for (CButton& radio : m_radios)
    if (static_cast<UINT>(radio.GetDlgCtrlID()) == checkId) radio.SetCheck(BST_CHECKED);
}

void CQuickReportLayoutPage::OnChoice() {
  UINT checked = 0;
  // The buttons' state is read instead of the command's id, so a combo selection and a radio click
  // can share this method. An auto radio button has already changed its state when BN_CLICKED
  // arrives.
  for (const CButton& radio : m_radios)
    if (radio.GetCheck() == BST_CHECKED) checked = static_cast<UINT>(radio.GetDlgCtrlID());
  if (checked == 0) return;
  int combo = -1;
  for (int i = 0; i < 3; ++i)
    if (checked == kQrRadioIds[i]) combo = i;
  if (combo >= 0) {
    const int sel = m_combos[combo].GetCurSel();
    // No entry selected: no layout chosen, the stored one stays.
    m_nLayout = sel >= 0 ? static_cast<int>(m_combos[combo].GetItemData(sel)) : -1;
    for (int i = 0; i < 3; ++i) m_combos[i].EnableWindow(i == combo);
  } else {
    if (checked == IDC_QR_LAYOUT_4)
      m_nLayout = 4;
    else if (checked == IDC_QR_LAYOUT_19)
      m_nLayout = 19;
    else
      m_nLayout = static_cast<int>(checked - IDC_QR_FIRST_RADIO);
    for (CComboBox& box : m_combos) box.EnableWindow(FALSE);
  }
  m_chkSync.EnableWindow(m_nLayout == kSyncLayout);
}

BOOL CQuickReportLayoutPage::SaveToModeData() {
  if (!UpdateData(TRUE)) return TRUE;
  StorePageFields();
  return TRUE;
}

BOOL CQuickReportLayoutPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED && id >= IDC_QR_FIRST_RADIO && id <= IDC_QR_LAST_RADIO) {
    OnChoice();
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_QR_SYNC) {
    m_nSyncTradeBar = m_chkSync.GetCheck() == BST_CHECKED ? 1 : 0;
    return TRUE;
  }
  if (code == CBN_SELCHANGE &&
      std::find(std::begin(kQrComboIds), std::end(kQrComboIds), id) != std::end(kQrComboIds)) {
    OnChoice();
    return TRUE;
  }
  return CModePropertyPage::OnCommand(wParam, lParam);
}

// ---- CQuickReportModeSheet ----

CQuickReportModeSheet::CQuickReportModeSheet(CWnd* pParentWnd)
    : CModePropertySheet(kGuid, pParentWnd, CQuickReportModeData::kModeId) {
  AddPage(&m_page);
}

BOOL CQuickReportModeSheet::RestoreDefaults() {
  if (!dock_sheet::AskRestoreDefaults(this)) return FALSE;
  CModeData* defaults = dock_sheet::DefaultsOfClass(CQuickReportModeData::kModeId,
                                                    RUNTIME_CLASS(CQuickReportModeData));
  if (!defaults) return FALSE;
  // The working copy is what ApplyDefaults adjusts, so the stored defaults keep their values. The
  // pages are reloaded last, once m_data is final.
  m_data.CopyFrom(*defaults);
  m_data.ApplyDefaults();
  ReloadPages();
  return TRUE;
}

BOOL CQuickReportModeSheet::SaveAsDefaults() {
  // The question comes only after the pages have passed validation.
  if (!ValidatePages() || !ConfirmSaveAsDefault()) return FALSE;
  CModeData* defaults = dock_sheet::DefaultsOfClass(CQuickReportModeData::kModeId,
                                                    RUNTIME_CLASS(CQuickReportModeData));
  if (!defaults) return FALSE;
  defaults->CopyFrom(m_data);
  return dock_sheet::StoreDefaults(*defaults);
}
