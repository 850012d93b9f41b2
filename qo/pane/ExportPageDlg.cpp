/*
 * Two dialogs in which the user picks pages or symbol lists and then a target file; neither writes
 * that file. Each builds its controls in OnInitDialog and enables OK from what is chosen. OnOK
 * makes the export folder, asks for the target and leaves the selection and the target in members;
 * a cancelled save dialog returns to the open dialog. The page dialog lists one of two sources and
 * keeps the current source and the folder of each in statics, so they outlive it, and SetSource
 * has to be called before the dialog opens.
 */
#include "qo/pane/ExportPageDlg.h"

#include <cstring>

#include "qo/base/AppHost.h"
#include "qo/document/UserFolders.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PageFileDlg.h"
#include "qo/pane/PageFileName.h"
#include "qoSymbol/SymbolListMgr.h"
#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/FileDialog.h"
#include "win/Menu.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/Path.h"

IMPLEMENT_DYNAMIC(CExportPageListCtrl, CQOFolderListCtrl)

namespace {

// Resizable, though nothing follows the size and the size is not kept.
constexpr DWORD kExportStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER;
constexpr COLORREF kExportMask = RGB(192, 192, 192);
// Overwrite prompt, hide read-only, multiple selection.
constexpr DWORD kSaveFlags = 0x206;

// The folder part of a chosen file, up to and including its last separator.
std::string FolderPartOf(const std::string& path) {
  // The separator stays, so that the length of the result is also where the file name starts. A
  // path without one gives an empty folder.
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Runs the save-file dialog; the chosen path, empty when cancelled.
std::string AskTarget(CWnd* pParent, const char* ext, UINT nTitle, const std::string& folder) {
  const std::string pattern = std::string("*.") + ext;
  // For "qoo" this gives "qoo Files (*.qoo)|*.qoo||": the text shown, its pattern, and the double
  // bar that ends the list.
  const std::string filter = std::string(ext) + " Files (*." + ext + ")|*." + ext + "||";
  CFileDialog dlg(FALSE, ext, pattern.c_str(), kSaveFlags, filter.c_str(), pParent);
  dlg.m_strTitle = win::LoadStringText(nTitle);
  dlg.m_strInitialDir = folder;
  if (dlg.DoModal() != IDOK) return std::string();
  return dlg.GetPathName();
}

}  // namespace

void CreateFolderPath(const std::string& path) {
  std::string p = path;
  // Each "//" becomes one backslash, so the path shrinks and the loop ends.
  for (size_t at; (at = p.find("//")) != std::string::npos;) p.replace(at, 2, "\\");
  const size_t last = p.find_last_of('\\');
  // Parents come first, since CreateDirectory makes only the last level: "C:\out\x" leads to calls
  // for "C:", "C:\out" and then itself. Results are not looked at, as the call also fails for a
  // level that exists already; an empty path does nothing.
  if (last != std::string::npos && last > 0) CreateFolderPath(p.substr(0, last));
  if (!p.empty()) ::CreateDirectory(p.c_str());
}

// ---- Pages ----

int CExportPageDlg::s_nSource = 0;
// One folder for each source, indexed by s_nSource and shared by all dialogs of the class; an
// empty one makes FillList start at the root.
std::string CExportPageDlg::s_strFolder[2];

CExportPageDlg::CExportPageDlg(CWnd* pParent, const std::string& strExportFolder)
    : CXTResizeDialog(kTemplateId, pParent), m_strExportFolder(strExportFolder) {
  // Without user folders the path stays empty, and CreateFolderPath then makes nothing.
  if (m_strExportFolder.empty())
    if (CUserFolders* folders = GetUserFolders()) m_strExportFolder = folders->GetPageFolder();
  SetTemplate(kExportStyle, 300, 200, "匯出頁面");
}

void CExportPageDlg::SetSource(int nSource) {
  // An unknown source falls back to 0 and starts again at its root; the folder kept for source 1
  // stays.
  if (nSource < 0 || nSource > 1) {
    s_nSource = 0;
    s_strFolder[0].clear();
    return;
  }
  s_nSource = nSource;
}

BOOL CExportPageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The rectangles are in dialog units, so they follow the dialog's font.
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_prompt.Create(win::LoadStringText(47703).c_str(), child, rc(46, 6, 218, 16), this, kIdPrompt);
  m_list.Create(child | WS_BORDER | WS_TABSTOP, rc(46, 20, 294, 178), this, kIdList);
  for (int i = 0; i < 4; ++i)
    m_btnSmall[i].Create("", child, rc(222 + i * 14, 5, 234 + i * 14, 17), this, kIdUp + i);
  // 1105 is the view-style button here; 1102 to 1104 stay disabled.
  m_btnSmall[1].EnableWindow(FALSE);
  m_btnSmall[2].EnableWindow(FALSE);
  m_btnSmall[3].EnableWindow(FALSE);
  m_btnViewStyle.Create("", child, rc(280, 5, 294, 17), this, kIdViewStyle);
  // The ids are consecutive: OnCommand gets the source back by subtracting kIdSource0.
  for (int i = 0; i < 2; ++i)
    m_btnSource[i].Create("", child, rc(8, 20 + i * 34, 38, 50 + i * 34), this, kIdSource0 + i);
  m_btnOk.Create("確定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(186, 183, 236, 197), this, IDOK);
  m_btnCancel.Create("取消", child | WS_TABSTOP, rc(242, 183, 294, 197), this, IDCANCEL);
  // Only the current source is reachable.
  m_btnSource[0].ShowWindow(SW_HIDE);
  m_btnSource[1].ShowWindow(SW_HIDE);

  m_list.SetMultiStyle(TRUE);
  m_list.ClearCB();
  // The list hands this pointer back to NotifyThunk, which has no object of its own. The caption
  // and the display style must be read before FillList, which passes both on.
  m_list.SetNotifyProc(&CExportPageDlg::NotifyThunk, reinterpret_cast<LPARAM>(this));
  GetWindowText(m_strCaption);
  for (int i = 0; i < 4; ++i) {
    m_btnSmall[i].SetBitmap(51, 16, 16, i, kExportMask);
    m_btnSmall[i].SetStyle(1);
  }
  m_btnViewStyle.SetBitmap(51, 16, 16, 4, kExportMask);
  m_btnViewStyle.SetStyle(1);
  for (int i = 0; i < 2; ++i) {
    m_btnSource[i].SetBitmap(52, 32, 32, 3 + i, kExportMask);
    m_btnSource[i].SetStyle(2);
  }
  m_nDisplayStyle = CPageFileDlg::ReadDisplayStyle();
  FillList();
  for (int i = 0; i < 2; ++i) m_btnSource[i].SetCheck(i == s_nSource ? 1 : 0);
  UpdateButtons();
  return TRUE;
}

void CExportPageDlg::FillList() {
  CUserFolders* folders = GetUserFolders();
  CAppHost* app = GetAppHost();
  const std::string root = !folders         ? std::string()
                           : s_nSource == 0 ? folders->GetPageFolder()
                                            : folders->GetFavoriteFolder();
  const std::string ext = app ? app->GetResourceText(s_nSource == 0 ? 0 : 1) : std::string();
  std::string& remembered = s_strFolder[s_nSource];
  // A remembered folder counts only while it lies inside the current root; otherwise, for example
  // after the root has changed, the list starts at the root and that replaces the old folder.
  const std::string start =
      !remembered.empty() && IsFolderInsideRoot(remembered, root) ? remembered : root;
  remembered = start;
  if (!root.empty()) win::CreateDirectories(root);
  m_list.SetOp(255);
  m_list.SetSortStyle(QOFL_SORT_NAME);
  m_list.SetDispStyle(m_nDisplayStyle == 1 ? QOFL_DISP_DETAIL : QOFL_DISP_LIST);
  m_list.Show(root.c_str(), start.c_str(), ext.c_str(), 1, m_strCaption.c_str());
}

int CExportPageDlg::NotifyThunk(int nCode, LPARAM, LPARAM lUser) {
  auto* dlg = reinterpret_cast<CExportPageDlg*>(lUser);
  switch (nCode) {
    case QOFL_NOTIFY_FOLDER:
    case QOFL_NOTIFY_SELCHANGE:
    case QOFL_NOTIFY_CHANGED:
    case QOFL_NOTIFY_REFILLED:
      dlg->UpdateButtons();
      break;
    default:
      break;
  }
  return 0;
}

void CExportPageDlg::UpdateButtons() {
  if (!m_hWnd) return;
  m_btnSmall[0].EnableWindow(m_list.CanMoveUp());
  m_btnOk.EnableWindow(!m_list.GetSelectedIndices().empty() && m_list.GetItemCount() > 0);
}

void CExportPageDlg::SwitchSource(int nSource) {
  if (nSource == s_nSource) return;
  // The folder must be saved before s_nSource changes, while the list still shows the old source.
  // Going from 0 to 1 fills entry 0 here, and FillList then reads entry 1.
  s_strFolder[s_nSource] = m_list.GetCurrentFolderName();
  s_nSource = nSource;
  FillList();
  for (int i = 0; i < 2; ++i) m_btnSource[i].SetCheck(i == s_nSource ? 1 : 0);
  UpdateButtons();
}

BOOL CExportPageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    switch (id) {
      case kIdUp:
        if (m_list.CanMoveUp()) m_list.MoveUp();
        UpdateButtons();
        return TRUE;
      case kIdUp + 1:
      case kIdUp + 2:
      case kIdUp + 3:
        return TRUE;
      case kIdViewStyle: {
        // The choice holds for this dialog only.
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING | (m_nDisplayStyle == 0 ? MF_CHECKED : 0),
                        CPageFileDlg::kCmdStyleList, "清單");
        menu.AppendMenu(MF_STRING | (m_nDisplayStyle == 1 ? MF_CHECKED : 0),
                        CPageFileDlg::kCmdStyleDetail, "詳細資料");
        CRect rc;
        m_btnViewStyle.GetWindowRect(&rc);
        // TPM_RETURNCMD makes the choice the return value instead of a command message; a
        // dismissed menu returns 0 and changes nothing.
        const UINT cmd = CXTPCommandBars::TrackPopupMenu(&menu, TPM_LEFTALIGN | TPM_RETURNCMD,
                                                         rc.left, rc.bottom, this);
        if (cmd == CPageFileDlg::kCmdStyleList || cmd == CPageFileDlg::kCmdStyleDetail) {
          m_nDisplayStyle = cmd == CPageFileDlg::kCmdStyleList ? 0 : 1;
          m_list.SetDispStyle(m_nDisplayStyle == 1 ? QOFL_DISP_DETAIL : QOFL_DISP_LIST);
        }
        return TRUE;
      }
      case kIdSource0:
      case kIdSource0 + 1:
        SwitchSource(id - kIdSource0);
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CExportPageDlg::OnOK() {
  if (m_list.GetSelectedIndices().empty()) return;
  CreateFolderPath(m_strExportFolder);
  const std::string target = AskTarget(this, "qoo", 47407, m_strExportFolder);
  // A cancelled save leaves this dialog open with its earlier results.
  if (target.empty()) return;
  m_selected.clear();
  for (int i : m_list.GetSelectedIndices()) {
    std::string path, name;
    BOOL bFolder = FALSE;
    // One row without a path refuses the whole export, so the result never holds just part of the
    // selection.
    if (!m_list.GetItemInfo(i, path, name, bFolder) || path.empty()) {
      m_selected.clear();
      return;
    }
    m_selected.push_back(path);
  }
  m_strExportFolder = FolderPartOf(target);
  m_strTargetPath = target;
  // Read while the list window still exists; a later dialog of this source can start from this
  // folder.
  s_strFolder[s_nSource] = m_list.GetCurrentFolderName();
  CDialog::OnOK();
}

void CExportPageDlg::OnPaint() {
  CPaintDC dc(this);
  CRect rc, last;
  m_btnSource[0].GetWindowRect(&rc);
  m_btnSource[1].GetWindowRect(&last);
  ScreenToClient(&rc);
  ScreenToClient(&last);
  // One frame goes around both source buttons: from the top of the first to the bottom of the
  // second, 1 pixel outside.
  rc.bottom = last.bottom;
  rc.InflateRect(1, 1);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// ---- Symbol lists ----

CExportSymbolListDlg::CExportSymbolListDlg(CWnd* pParent, const std::string& strExportFolder)
    : CXTResizeDialog(kTemplateId, pParent), m_strExportFolder(strExportFolder) {
  if (m_strExportFolder.empty())
    if (CUserFolders* folders = GetUserFolders()) m_strExportFolder = folders->GetDslFolder();
  SetTemplate(kExportStyle, 220, 180, "匯出商品清單");
}

BOOL CExportSymbolListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_selected.clear();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_list.Create(child | WS_BORDER | WS_TABSTOP | LVS_REPORT, rc(6, 6, 214, 150), this, kIdList);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
  CRect client;
  m_list.GetClientRect(&client);
  m_list.InsertColumn(0, "", LVCFMT_LEFT, client.Width());
  m_placeholder.Create("", child, rc(6, 158, 60, 172), this, kIdPlaceholder);
  m_btnOk.Create("確定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(110, 158, 160, 172), this, IDOK);
  m_btnCancel.Create("取消", child | WS_TABSTOP, rc(164, 158, 214, 172), this, IDCANCEL);

  // Check-all and clear-all as wide as the wider text, where the placeholder stands.
  const std::string all = win::LoadStringText(59380);
  const std::string none = win::LoadStringText(59381);
  int width = 0;
  {
    CClientDC dc(this);
    // The texts are measured in the dialog's font, which the buttons get below. The extra 26
    // pixels hold the 16-pixel icon and some space: texts of 48 and 60 make both buttons 86 wide,
    // the second starting 92 after the first.
    CFont* old = dc.SelectObject(GetFont());
    width = std::max(dc.GetTextExtent(all).cx, dc.GetTextExtent(none).cx) + 26;
    if (old) dc.SelectObject(old);
  }
  CRect place;
  m_placeholder.GetWindowRect(&place);
  ScreenToClient(&place);
  m_placeholder.ShowWindow(SW_HIDE);
  const CRect first(place.left, place.top, place.left + width, place.bottom);
  m_btnCheckAll.Create(all.c_str(), child, first, this, kIdCheckAll);
  m_btnClearAll.Create(none.c_str(), child,
                       CRect(first.right + 6, first.top, first.right + 6 + width, first.bottom),
                       this, kIdClearAll);
  for (CQOIconButton* b : {&m_btnCheckAll, &m_btnClearAll}) {
    b->SetFont(GetFont());
    b->SetStyle(1);
  }
  m_btnCheckAll.SetBitmap(55, 16, 16, 6, RGB(192, 192, 192));
  m_btnClearAll.SetBitmap(55, 16, 16, 7, RGB(192, 192, 192));

  Fill();
  // New rows are unchecked, so OK starts disabled.
  m_btnOk.EnableWindow(AnyChecked());
  return TRUE;
}

void CExportSymbolListDlg::Fill() {
  // Rows go before the records, since each row's data points into m_records.
  m_list.DeleteAllItems();
  m_records.clear();
  CQOSymbolListMgr* mgr = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (!mgr) return;
  const int count = mgr->GetQOSymbolListCount(1);
  // A count below 0 would turn into a huge size_t.
  if (count <= 0) return;
  // Sized once before the rows are made: growing the vector later could move the records and leave
  // the rows' pointers dangling. Row i and record i belong together, which OnOK relies on, so the
  // rows must not be sorted.
  m_records.assign(static_cast<size_t>(count), QOSymbolListInfo{});
  for (int i = 0; i < count; ++i)
    mgr->GetQOSymbolListInfo(i, &m_records[static_cast<size_t>(i)], 1);
  const std::string suffix = win::LoadStringText(kStrSystemSuffix);
  for (int i = 0; i < count; ++i) {
    const QOSymbolListInfo& info = m_records[static_cast<size_t>(i)];
    // strnlen stops at the array's end when the text fills it without a terminating zero.
    const std::string id(info.szID, strnlen(info.szID, sizeof info.szID));
    std::string text(info.szName, strnlen(info.szName, sizeof info.szName));
    if (mgr->IsSystemList(id, 1)) text += suffix;
    m_list.InsertItem(i, text.c_str(), reinterpret_cast<DWORD_PTR>(&info));
  }
}

bool CExportSymbolListDlg::AnyChecked() const {
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (m_list.GetCheck(i)) return true;
  return false;
}

BOOL CExportSymbolListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kIdCheckAll || id == kIdClearAll)) {
    // Each row that changes also sends LVN_ITEMCHANGED to OnNotify; the final button state is set
    // after the loop.
    for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetCheck(i, id == kIdCheckAll);
    m_btnOk.EnableWindow(id == kIdCheckAll && m_list.GetItemCount() > 0);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CExportSymbolListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  // This code also comes for selection and focus changes, so the check boxes are scanned again
  // rather than taken from the message.
  if (hdr && hdr->idFrom == static_cast<UINT_PTR>(kIdList) && hdr->code == LVN_ITEMCHANGED)
    m_btnOk.EnableWindow(AnyChecked());
  return CDialog::OnNotify(wParam, lParam, pResult);
}

void CExportSymbolListDlg::OnOK() {
  // Cleared before the question, so a cancelled save leaves no selection.
  m_selected.clear();
  CreateFolderPath(m_strExportFolder);
  const std::string target = AskTarget(this, "dsl", 47406, m_strExportFolder);
  if (target.empty()) return;
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    if (!m_list.GetCheck(i)) continue;
    const QOSymbolListInfo& info = m_records[static_cast<size_t>(i)];
    m_selected.emplace_back(info.szID, strnlen(info.szID, sizeof info.szID));
  }
  m_strExportFolder = FolderPartOf(target);
  // The folder set just above is a prefix of target, so its length cuts off the name:
  // "C:\out\a.dsl" gives "C:\out\" and "a.dsl". The order of the two lines matters.
  m_strFileName = target.substr(m_strExportFolder.size());
  CDialog::OnOK();
}
