/*
 * Edits the news bar settings on a private copy, so cancelling leaves the caller's object
 * untouched. OpenNewsBarSettings copies the settings in and corrects the rows, OnInitDialog builds
 * the controls and fills them from the copy, and OnOK reads them back before the result is copied
 * out. The tree items hold raw addresses of records in two member vectors, so those vectors must
 * not change while the items exist. Each filter checkbox and its tree affect each other through
 * WindowProc and OnCommand.
 */
#include "qo/news/NewsBarSettingDlg.h"

#include "qo/base/AppWnd.h"
#include "qo/document/FontMgr2.h"
#include "qo/news/BarHosts.h"
#include "qo/news/NewsFilterTrees.h"
#include "qoCommon/QoModal.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr UINT kNbDefaultFace = 36021;
constexpr UINT kNbNoProvider = 43513;
constexpr UINT kNbNoCategory = 43514;
constexpr UINT kNbCaption = 71200;
constexpr UINT kNbRowsLabel = 71201;
constexpr UINT kNbFontLabel = 71202;
constexpr UINT kNbByProvider = 71203;
constexpr UINT kNbByCategory = 71204;

constexpr DWORD kNbChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kNbCombo = kNbChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

}  // namespace

CNewsBarSettingDlg::CNewsBarSettingDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 250, 214,
              win::LoadStringText(kNbCaption));
}

CNewsBarSettingDlg::~CNewsBarSettingDlg() { ReleaseRecords(); }

BOOL CNewsBarSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Positions are given in dialog units and mapped to pixels, so the layout follows the dialog's
  // font.
  auto dlu = [this](int l, int t, int r, int b) {
    CRect rc(l, t, r, b);
    MapDialogRect(&rc);
    return rc;
  };
  m_labels[0].Create(win::LoadStringText(kNbRowsLabel).c_str(), kNbChild, dlu(8, 10, 40, 22), this);
  // A combo's height includes its dropped list, which is why the rectangle reaches down over the
  // controls below.
  m_cboRows.Create(kNbCombo | WS_GROUP, dlu(42, 8, 90, 90), this, kRowsCombo);
  m_labels[1].Create(win::LoadStringText(kNbFontLabel).c_str(), kNbChild, dlu(8, 28, 40, 40), this);
  m_cboSize.Create(kNbCombo, dlu(42, 26, 90, 120), this, kSizeCombo);
  m_cboFace.Create(kNbCombo, dlu(94, 26, 242, 120), this, kFaceCombo);
  const DWORD check = kNbChild | WS_TABSTOP | BS_AUTOCHECKBOX;
  m_chkProvider.Create(win::LoadStringText(kNbByProvider).c_str(), check, dlu(8, 46, 120, 58), this,
                       kProviderCheck);
  m_treeProviders.Create(kNbChild | WS_BORDER | WS_TABSTOP, dlu(8, 60, 122, 190), this,
                         kProviderTree);
  m_chkCategory.Create(win::LoadStringText(kNbByCategory).c_str(), check, dlu(128, 46, 242, 58),
                       this, kCategoryCheck);
  m_treeCategories.Create(kNbChild | WS_BORDER | WS_TABSTOP, dlu(128, 60, 242, 190), this,
                          kCategoryTree);
  m_btnOK.Create(win::kOkText, kNbChild | WS_TABSTOP | BS_DEFPUSHBUTTON, dlu(136, 196, 186, 210),
                 this, IDOK);
  m_btnCancel.Create(win::kCancelText, kNbChild | WS_TABSTOP, dlu(192, 196, 242, 210), this,
                     IDCANCEL);
  if (CFont* font = GetFont()) {
    m_treeProviders.SetFont(font);
    m_treeCategories.SetFont(font);
  }

  // The result is ignored: on FALSE the trees are built from whatever the caller put into the
  // directory.
  FillNewsDirectory(&m_directory);
  m_cboFace.ResetContent();
  for (const auto& [key, face] : GetInstalledFontFaces()) m_cboFace.AddString(face.c_str());
  m_cboRows.ResetContent();
  for (int rows = CNewsBarModeData::kMinRows; rows <= CNewsBarModeData::kMaxRows; ++rows)
    m_cboRows.AddString(std::to_string(rows).c_str());
  // Index 0 stands for kMinRows, so 5 rows select index 2. The combo has no CBS_SORT, which keeps
  // "10" last and this arithmetic valid; the rows must already be in range.
  m_cboRows.SetCurSel(m_settings.GetRows() - CNewsBarModeData::kMinRows);

  m_chkProvider.SetCheck(m_settings.GetFilterProvider() ? BST_CHECKED : BST_UNCHECKED);
  // The record copies must be complete before a tree is filled, since growing the vector later
  // would move the records its items point to.
  news_trees::CopyProviders(m_directory, m_providers);
  news_trees::FillProviderTree(m_treeProviders, m_providers, m_settings.GetProviders());
  m_chkCategory.SetCheck(m_settings.GetFilterCat() ? BST_CHECKED : BST_UNCHECKED);
  news_trees::CopyCategories(m_directory, m_categories);
  news_trees::FillCategoryTree(m_treeCategories, m_categories, m_settings.GetCategories(),
                               news_trees::PartlyRule::SomeChecked);

  m_cboSize.Fill();
  m_cboSize.SelectSize(m_settings.GetFontSize());
  SelectFace();
  m_treeProviders.Invalidate(FALSE);
  m_treeCategories.Invalidate(FALSE);
  return TRUE;
}

// Needs the face list filled first. If the default face is not in the list either, nothing is
// selected and OnOK stores an empty face.
void CNewsBarSettingDlg::SelectFace() {
  const std::string& face = m_settings.GetTextFontFace();
  // A face the machine does not have opens on the default face.
  if (face.empty() || m_cboFace.SelectString(-1, face.c_str()) < 0)
    m_cboFace.SelectString(-1, win::LoadStringText(kNbDefaultFace).c_str());
}

// The rows and font go into the copy before the filters are checked. When a check refuses, the
// dialog stays open with them already stored; the caller sees nothing of it, because it copies
// back only after IDOK.
void CNewsBarSettingDlg::OnOK() {
  const int rowsSel = m_cboRows.GetCurSel();
  // Without a selection the earlier row count stays; index 2 gives 5 rows.
  if (rowsSel >= 0) m_settings.SetRows(rowsSel + CNewsBarModeData::kMinRows);
  m_settings.SetFontSize(m_cboSize.GetSelSize());
  std::string face;
  if (m_cboFace.GetCurSel() >= 0) m_cboFace.GetLBText(m_cboFace.GetCurSel(), face);
  m_settings.SetTextFontFace(face);

  const bool byProvider = m_chkProvider.GetCheck() == BST_CHECKED;
  const bool byCategory = m_chkCategory.GetCheck() == BST_CHECKED;
  if (byProvider && !m_treeProviders.AnyRootChecked()) {
    ShowMessageBoxId(this, kNbNoProvider, 0);
    return;
  }
  if (byCategory && !m_treeCategories.AnyRootChecked()) {
    ShowMessageBoxId(this, kNbNoCategory, 0);
    return;
  }
  // The checked ids are stored whatever the switches say, so ids that came in with their filter
  // off are not dropped for that reason. They must be read before ReleaseRecords deletes the
  // items.
  m_settings.SetFilterProvider(byProvider ? 1 : 0);
  m_settings.SetProviders(news_trees::CheckedProviderIds(m_treeProviders));
  m_settings.SetFilterCat(byCategory ? 1 : 0);
  // Partly checked top categories are included: FillCategoryTree gives the partly mark only to a
  // checked top category, so without its code the mark would be lost on the next opening.
  m_settings.SetCategories(news_trees::CheckedCategoryCodes(m_treeCategories, true));
  ReleaseRecords();
  EndDialog(IDOK);
}

void CNewsBarSettingDlg::ReleaseRecords() {
  // The items point into the records: they go first.
  m_treeProviders.DeleteAllItems();
  m_treeCategories.DeleteAllItems();
  m_providers.clear();
  m_categories.clear();
}

// The parent gets WM_DESTROY before its children are destroyed, so the trees are emptied while
// their windows still exist.
void CNewsBarSettingDlg::OnDestroy() {
  ReleaseRecords();
  CDialog::OnDestroy();
}

LRESULT CNewsBarSettingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The trees tell of each change with this number; a mouse press never carries their ids.
  if (message == CCheckTreeCtrl::kCheckChangedMessage &&
      (wParam == kProviderTree || wParam == kCategoryTree)) {
    // 1 ticks the filter's checkbox and 0 clears it; other values leave it alone, but the message
    // still counts as handled.
    if (lParam == 0 || lParam == 1)
      (wParam == kProviderTree ? m_chkProvider : m_chkCategory)
          .SetCheck(lParam == 1 ? BST_CHECKED : BST_UNCHECKED);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CNewsBarSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // An automatic checkbox has already toggled when BN_CLICKED arrives, so GetCheck gives the new
  // state. Switching a filter off clears its tree; switching it on checks nothing, and OnOK then
  // insists on a checked root.
  if (HIWORD(wParam) == BN_CLICKED && (id == kProviderCheck || id == kCategoryCheck)) {
    CButton& check = id == kProviderCheck ? m_chkProvider : m_chkCategory;
    if (check.GetCheck() != BST_CHECKED)
      (id == kProviderCheck ? m_treeProviders : m_treeCategories).SetAllChecks(0);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// TRUE tells only that the dialog was opened, so it is returned after a cancel too and does not
// mean the settings changed.
BOOL OpenNewsBarSettings(CNewsBarHost* pHost, CNewsBarModeData* pSettings, CWnd* pOwner) {
  if (!pHost || !pHost->HasNewsBar() || !pSettings) return FALSE;
  CNewsBarSettingDlg dlg(pOwner);
  dlg.GetSettings().CopyFrom(*pSettings);
  // Must follow the copy, because OnInitDialog turns the row count into a list index. A corrected
  // count reaches the caller only through OK.
  dlg.GetSettings().ApplyDefaults();
  if (qoDoModal(&dlg) != IDOK) return TRUE;
  pSettings->CopyFrom(dlg.GetSettings());
  return TRUE;
}
