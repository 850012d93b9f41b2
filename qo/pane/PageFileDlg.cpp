#include "qo/pane/PageFileDlg.h"

#include <type_traits>

#include "qo/base/AppLog.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/PageNoTable.h"
#include "qo/document/UserFolders.h"
#include "qo/pane/LayoutListCtrl.h"
#include "qoUI/QOSpinBox.h"
#include "qo/pane/PageFileName.h"
#include "qo/pane/PageListDlg.h"
#include "qoCommon/QoCommon.h"
#include "qoCommon/QoModal.h"
#include "qoUtil/CheckFileName.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextUtil.h"
#include "toolkit/CommandBars.h"
#include "win/WinApp.h"

namespace {

constexpr DWORD kResizableStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER;
constexpr COLORREF kMask = RGB(192, 192, 192);
constexpr char kSettings[] = "Settings";
constexpr char kDisplayStyle[] = "DisplayStyle";
// Announces changed page numbers to the other running programs.
constexpr int kQovPageNoChanged = 13;

// Extension texts of the application object: 0 page, 1 link, 2 layout files.
std::string Extension(int nIndex) {
  CAppHost* app = GetAppHost();
  return app ? app->GetResourceText(nIndex) : std::string();
}

std::string UserFolder(std::string (CUserFolders::*get)() const) {
  CUserFolders* folders = GetUserFolders();
  return folders ? (folders->*get)() : std::string();
}

const char* Caption(CPageFileDlg::Kind kind) {
  switch (kind) {
    case CPageFileDlg::kOpenPage:
      return "開啟頁面";
    case CPageFileDlg::kSavePage:
      return "另存頁面";
    case CPageFileDlg::kSaveLayout:
      return "儲存版面";
    case CPageFileDlg::kAddFavorite:
      return "加入我的最愛";
    case CPageFileDlg::kOrganizeFavorite:
      return "整理我的最愛";
  }
  return "";
}

}  // namespace

// ---- Process-wide state ----

int COpenPageDlg::s_nSource = 1;
std::string COpenPageDlg::s_strFolder[3];
CDlgAnchors::CLastSize COpenPageDlg::s_size;
std::string CSavePageDlg::s_strFolder;
CDlgAnchors::CLastSize CSavePageDlg::s_size;
CDlgAnchors::CLastSize CSaveLayoutDlg::s_size;
CDlgAnchors::CLastSize CAddFavoriteDlg::s_size;
CDlgAnchors::CLastSize COrganizeFavoriteDlg::s_size;

// ---- Construction ----

CPageFileDlg::CPageFileDlg(Kind kind, UINT nTemplate, CWnd* pParent)
    : CXTResizeDialog(nTemplate, pParent),
      m_kind(kind),
      m_pList(std::make_unique<CQOFolderListCtrl>()) {
  SetTemplate(kResizableStyle, 300, 200, Caption(kind));
}

CPageFileDlg::~CPageFileDlg() = default;

COpenPageDlg::COpenPageDlg(CWnd* pParent, BOOL bPageFolderOnly)
    : CPageFileDlg(kOpenPage, kTemplateId, pParent) {
  m_bPageFolderOnly = bPageFolderOnly;
  m_nViewStyleId = kIdViewStyle;
}

void COpenPageDlg::SetSource(int nSource) {
  if (nSource < 0 || nSource > 2) {
    s_nSource = 1;
    s_strFolder[1].clear();
    return;
  }
  s_nSource = nSource;
}

CSavePageDlg::CSavePageDlg(CWnd* pParent, const std::string& strInitialPath)
    : CPageFileDlg(kSavePage, kTemplateId, pParent) {
  m_nViewStyleId = kIdViewStyle;
  m_strOkCaption = win::LoadStringText(43701);
  if (!strInitialPath.empty() && ::PathFileExists(strInitialPath.c_str()))
    m_strInitialName = GetPathTitle(strInitialPath);
}

CSaveLayoutDlg::CSaveLayoutDlg(CWnd* pParent) : CPageFileDlg(kSaveLayout, kTemplateId, pParent) {
  // Previews of the user's layout files.
  m_pList = std::make_unique<CLayoutListCtrl>();
}

CAddFavoriteDlg::CAddFavoriteDlg(const std::string& strInitialName, CWnd* pParent)
    : CPageFileDlg(kAddFavorite, kTemplateId, pParent) {
  m_nViewStyleId = kIdViewStyle;
  m_strInitialName = strInitialName;
  m_strOkCaption = win::LoadStringText(43703);
}

COrganizeFavoriteDlg::COrganizeFavoriteDlg(CWnd* pParent)
    : CPageFileDlg(kOrganizeFavorite, kTemplateId, pParent) {
  m_nViewStyleId = kIdViewStyle;
  m_strOkCaption = win::LoadStringText(43702);
}

// ---- Display style ----

int CPageFileDlg::ReadDisplayStyle() {
  CWinApp* app = AfxGetApp();
  return app && app->GetProfileInt(kSettings, kDisplayStyle, 0) == 1 ? 1 : 0;
}

void CPageFileDlg::WriteDisplayStyle(int nStyle) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSettings, kDisplayStyle, nStyle);
}

// ---- Start-up ----

void CPageFileDlg::CreateControls() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const int left = HasLargeButtons() ? 46 : 6;
  const int bottom = IsNamingDialog() ? 150 : 178;
  m_pList->Create(child | WS_BORDER | WS_TABSTOP, rc(left, 20, 294, bottom), this, kIdList);
  for (int i = 0; i < 4; ++i)
    m_btnSmall[i].Create("", child, rc(222 + i * 14, 5, 234 + i * 14, 17), this, kIdUp + i);
  if (m_nViewStyleId) m_btnViewStyle.Create("", child, rc(280, 5, 294, 17), this, m_nViewStyleId);
  if (HasLargeButtons()) {
    const int count = m_kind == kOpenPage ? 3 : 1;
    for (int i = 0; i < count; ++i)
      m_btnLarge[i].Create("", child, rc(8, 20 + i * 34, 38, 50 + i * 34), this, kIdSource0 + i);
  }
  if (m_kind == kOpenPage || m_kind == kSavePage)
    m_prompt.Create(win::LoadStringText(m_kind == kOpenPage ? 47701 : 47702).c_str(), child,
                    rc(left, 6, 218, 16), this,
                    m_kind == kOpenPage ? kIdOpenPrompt : kIdSavePrompt);
  if (IsNamingDialog()) {
    m_labelName.Create("名稱：", child, rc(left, 158, left + 30, 168), this, kIdNameLabel);
    m_editName.Create(child | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rc(left + 32, 156, 294, 168),
                      this, kIdName);
  }
  if (m_kind == kSavePage || m_kind == kAddFavorite) {
    m_checkPageNo.Create("指定頁碼", child | BS_AUTOCHECKBOX | WS_TABSTOP,
                         rc(left, 172, left + 50, 184), this, kIdPageNoCheck);
    m_editPageNo.Create(child | WS_BORDER | ES_NUMBER, rc(left + 52, 172, left + 82, 184), this,
                        kIdPageNoSpin);
    m_spinPageNo.Create(child, rc(left + 82, 172, left + 90, 184), this, kIdPageNoSpin + 1000);
    m_spinPageNo.SetBuddy(&m_editPageNo);
    m_spinPageNo.SetRange32(CPageNoTable::kFirstUserNo, CPageNoTable::kCount - 1);
    m_labelPageNo.Create("(500-999)", child, rc(left + 94, 174, left + 140, 184), this,
                         kIdPageNoLabel);
  }
  if (m_kind == kSavePage)
    m_checkSystem.Create("系統頁面", child | BS_AUTOCHECKBOX | WS_TABSTOP,
                         rc(left + 150, 172, left + 210, 184), this, kIdSystemCheck);
  if (m_kind == kOrganizeFavorite)
    m_btnLarge[1].Create("頁碼清單...", child | WS_TABSTOP, rc(6, 183, 80, 197), this,
                         COrganizeFavoriteDlg::kIdPageList);
  m_btnOk.Create(m_strOkCaption.empty() ? "確定" : m_strOkCaption.c_str(),
                 child | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(186, 183, 236, 197), this, IDOK);
  m_btnCancel.Create("取消", child | WS_TABSTOP, rc(242, 183, 294, 197), this, IDCANCEL);
}

BOOL CPageFileDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateControls();
  // Controls the dialog has in its template but does not use.
  auto hide = [this](int nID) {
    if (CWnd* w = GetDlgItem(nID)) w->ShowWindow(SW_HIDE);
  };
  if (m_kind == kOpenPage)
    for (int i = 0; i < 3; ++i) hide(kIdSource0 + i);
  if (m_kind == kSavePage) {
    for (int id : {kIdSource0, kIdPageNoCheck, kIdPageNoSpin, kIdPageNoSpin + 1000, kIdPageNoLabel})
      hide(id);
    CAppHost* app = GetAppHost();
    if (!app || !app->IsEditSystemPage()) hide(kIdSystemCheck);
  }

  m_pList->ClearCB();
  m_pList->SetNotifyProc(&CPageFileDlg::NotifyThunk, reinterpret_cast<LPARAM>(this));
  if (m_nListOption) m_pList->SetOption(m_nListOption);
  GetWindowText(m_strCaption);
  m_strOkFolder = win::LoadStringText(kStrOpenFolder);

  // Icons.
  const bool flatSmall =
      m_kind == kSaveLayout || m_kind == kAddFavorite || m_kind == kOrganizeFavorite;
  for (int i = 0; i < 4; ++i) {
    m_btnSmall[i].SetBitmap(kSmallBitmap, 16, 16, i, kMask);
    m_btnSmall[i].SetStyle(flatSmall ? 2 : 1);
  }
  if (m_nViewStyleId) {
    m_btnViewStyle.SetBitmap(kSmallBitmap, 16, 16, 4, kMask);
    m_btnViewStyle.SetStyle(flatSmall ? 2 : 1);
  }
  static const int kOpenIcons[3] = {2, 3, 4};
  if (m_kind == kOpenPage)
    for (int i = 0; i < 3; ++i) m_btnLarge[i].SetBitmap(kLargeBitmap, 32, 32, kOpenIcons[i], kMask);
  if (m_kind == kSavePage || m_kind == kSaveLayout)
    m_btnLarge[0].SetBitmap(kLargeBitmap, 32, 32, m_kind == kSavePage ? 3 : 0, kMask);
  if (HasLargeButtons())
    for (auto& b : m_btnLarge)
      if (b.m_hWnd) b.SetStyle(2);

  // Anchors, then the remembered size.
  SetResize(IDOK, {1, 1}, {1, 1});
  SetResize(IDCANCEL, {1, 1}, {1, 1});
  for (int i = 0; i < 4; ++i) SetResize(kIdUp + i, {1, 0}, {1, 0});
  if (m_nViewStyleId) SetResize(m_nViewStyleId, {1, 0}, {1, 0});
  SetResize(kIdList, {0, 0}, {1, 1});
  if (m_kind != kOrganizeFavorite) {
    SetResize(kIdName, {0, 1}, {1, 1});
    SetResize(kIdNameLabel, {0, 1}, {0, 1});
    for (int id :
         {kIdPageNoCheck, kIdPageNoSpin, kIdPageNoSpin + 1000, kIdPageNoLabel, kIdSystemCheck})
      SetResize(id, {0, 1}, {0, 1});
  } else {
    SetResize(COrganizeFavoriteDlg::kIdPageList, {0, 1}, {0, 1});
  }
  CDlgAnchors::Restore(this, LastSize());

  m_nDisplayStyle = ReadDisplayStyle();
  // Only page files may be chosen: a remembered Recent or Favorite source would leave the user
  // there with its buttons disabled.
  if (m_kind == kOpenPage && m_bPageFolderOnly) SwitchToPageSource();
  FillList();
  if (m_kind == kOpenPage) {
    for (int i = 0; i < 3; ++i) m_btnLarge[i].SetCheck(i == CurrentSource() ? 1 : 0);
    if (m_bPageFolderOnly) {
      m_btnLarge[0].EnableWindow(FALSE);
      m_btnLarge[2].EnableWindow(FALSE);
    }
  } else if (m_kind == kSavePage || m_kind == kSaveLayout) {
    m_btnLarge[0].SetCheck(1);
  }
  if (ShowsPageNo()) {
    CPageNoTable* table = GetPageNoTable();
    m_nPageNo = table ? FindFreeUserPageNo(*table) : CPageNoTable::kCount - 1;
    m_spinPageNo.SetPos(m_nPageNo);
    SetDlgItemInt(kIdPageNoSpin, static_cast<UINT>(m_nPageNo));
    m_editPageNo.EnableWindow(FALSE);
    m_spinPageNo.EnableWindow(FALSE);
  }
  UpdateButtons();

  if (IsNamingDialog()) {
    m_editName.SetWindowText(m_strInitialName.c_str());
    if (m_kind != kAddFavorite) {
      m_editName.LimitText(260);
      m_editName.SetSel(0, -1);
      GotoDlgCtrl(&m_editName);
      return FALSE;
    }
  }
  return TRUE;
}

// ---- The list ----

void CPageFileDlg::FillList() {
  std::string root, ext;
  int op = 255, sort = QOFL_SORT_NAME, browse = 1;
  int disp = m_nDisplayStyle == 1 ? QOFL_DISP_DETAIL : QOFL_DISP_LIST;
  switch (m_kind) {
    case kOpenPage:
      switch (CurrentSource()) {
        case 0:
          root = UserFolder(&CUserFolders::GetRecentFolder);
          ext = Extension(1);
          op = 1;
          sort = QOFL_SORT_RECENT;
          browse = 0;
          break;
        case 2:
          root = UserFolder(&CUserFolders::GetFavoriteFolder);
          ext = Extension(1);
          break;
        default:
          root = UserFolder(&CUserFolders::GetPageFolder);
          ext = Extension(0);
          break;
      }
      break;
    case kSavePage:
      root = UserFolder(&CUserFolders::GetPageFolder);
      ext = Extension(0);
      break;
    case kSaveLayout:
      root = UserFolder(&CUserFolders::GetLayoutFolder);
      ext = Extension(2);
      op = 51;
      browse = 0;
      disp = QOFL_DISP_PREVIEW;
      break;
    case kAddFavorite:
    case kOrganizeFavorite:
      root = UserFolder(&CUserFolders::GetFavoriteFolder);
      ext = Extension(1);
      break;
  }
  std::string start = root;
  if (std::string* remembered = RememberedFolder()) {
    if (!remembered->empty() && IsFolderInsideRoot(*remembered, root)) start = *remembered;
    *remembered = start;
  }
  // The file layer only lists folders that exist; the user's folders are made on first use.
  if (!root.empty()) win::CreateDirectories(root);
  m_pList->SetOp(op);
  m_pList->SetSortStyle(sort);
  m_pList->SetDispStyle(disp);
  m_pList->Show(root.c_str(), start.c_str(), ext.c_str(), browse,
                browse ? m_strCaption.c_str() : "");
}

int CPageFileDlg::NotifyThunk(int nCode, LPARAM, LPARAM lUser) {
  reinterpret_cast<CPageFileDlg*>(lUser)->OnListNotify(nCode);
  return 0;
}

void CPageFileDlg::OnListNotify(int nCode) {
  if (nCode == QOFL_NOTIFY_OPEN) {
    if (m_kind == kOpenPage) OnOK();
    return;
  }
  if (nCode == QOFL_NOTIFY_SELCHANGE && IsNamingDialog()) {
    std::string path, name;
    BOOL bFolder = FALSE;
    if (m_pList->GetCurSelInfo(path, name, bFolder) && !bFolder)
      m_editName.SetWindowText(name.c_str());
  }
  UpdateButtons();
  if (nCode == QOFL_NOTIFY_REFILLED && m_kind == kOpenPage && m_pList->GetItemCount() == 0)
    m_btnOk.EnableWindow(FALSE);
}

void CPageFileDlg::UpdateButtons() {
  if (!m_hWnd || !m_pList->m_hWnd) return;
  std::string path, name, typed;
  BOOL bFolder = FALSE;
  const bool selected = m_pList->GetCurSelInfo(path, name, bFolder) != FALSE;
  const bool sel = selected && m_pList->GetItemCount() > 0;
  const bool up = m_pList->CanMoveUp() != FALSE;
  if (IsNamingDialog()) m_editName.GetWindowText(typed);
  bool bUp = up, bDelete = sel, bNew = true, bRename = sel, bOk = true;
  switch (m_kind) {
    case kOpenPage: {
      const bool recent = CurrentSource() == 0;
      bUp = !recent && up;
      bNew = !recent;
      bRename = !recent && sel;
      bOk = selected;
      break;
    }
    case kSavePage:
    case kAddFavorite:
      bOk = (selected && bFolder) || !typed.empty();
      break;
    case kSaveLayout:
      bUp = bNew = false;
      bOk = !typed.empty();
      break;
    case kOrganizeFavorite:
      bDelete = bRename = selected;
      break;
  }
  m_btnSmall[0].EnableWindow(bUp);
  m_btnSmall[1].EnableWindow(bDelete);
  m_btnSmall[2].EnableWindow(bNew);
  m_btnSmall[3].EnableWindow(bRename);
  m_btnOk.EnableWindow(bOk);
  // The three dialogs with two captions say "open" while a folder is selected.
  if (!m_strOkCaption.empty() && m_kind != kSaveLayout) {
    const std::string& text = selected && bFolder ? m_strOkFolder : m_strOkCaption;
    std::string now;
    m_btnOk.GetWindowText(now);
    if (now != text) m_btnOk.SetWindowText(text.c_str());
  }
}

// ---- Commands ----

void CPageFileDlg::ShowViewStyleMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | (m_nDisplayStyle == 0 ? MF_CHECKED : 0), kCmdStyleList, "清單");
  menu.AppendMenu(MF_STRING | (m_nDisplayStyle == 1 ? MF_CHECKED : 0), kCmdStyleDetail, "詳細資料");
  CRect rc;
  m_btnViewStyle.GetWindowRect(&rc);
  const UINT cmd = CXTPCommandBars::TrackPopupMenu(&menu, TPM_LEFTALIGN | TPM_RETURNCMD, rc.left,
                                                   rc.bottom, this);
  if (cmd == kCmdStyleList || cmd == kCmdStyleDetail) SetViewStyle(cmd == kCmdStyleList ? 0 : 1);
}

void CPageFileDlg::SetViewStyle(int nStyle) {
  m_nDisplayStyle = nStyle;
  m_pList->SetDispStyle(nStyle == 1 ? QOFL_DISP_DETAIL : QOFL_DISP_LIST);
  WriteDisplayStyle(nStyle);
}

BOOL CPageFileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kIdName && code == EN_CHANGE) {
    UpdateButtons();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    if (m_nViewStyleId && id == m_nViewStyleId) {
      ShowViewStyleMenu();
      return TRUE;
    }
    switch (id) {
      case kIdUp:
        if (m_pList->CanMoveUp()) m_pList->MoveUp();
        UpdateButtons();
        return TRUE;
      case kIdDelete:
        m_pList->DoDeleteItem(m_pList->GetSelectedIndex());
        UpdateButtons();
        return TRUE;
      case kIdNewFolder:
        m_pList->DoUINewFolder();
        return TRUE;
      case kIdRename:
        m_pList->DoUIRenameItem(m_pList->GetSelectedIndex());
        return TRUE;
      case kIdPageNoCheck: {
        const BOOL on = IsDlgButtonChecked(kIdPageNoCheck) == BST_CHECKED;
        m_editPageNo.EnableWindow(on);
        m_spinPageNo.EnableWindow(on);
        return TRUE;
      }
      default:
        break;
    }
    if (m_kind == kOpenPage && id >= kIdSource0 && id <= kIdSource0 + 2) {
      SwitchSource(id - kIdSource0);
      return TRUE;
    }
    if (m_kind == kOrganizeFavorite && id == COrganizeFavoriteDlg::kIdPageList) {
      CPageListDlg dlg(this);
      qoDoModal(&dlg, 0, 1, 0);
      return TRUE;
    }
  }
  if (id == static_cast<int>(kCmdStyleList) || id == static_cast<int>(kCmdStyleDetail)) {
    SetViewStyle(id == static_cast<int>(kCmdStyleList) ? 0 : 1);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void COpenPageDlg::SwitchToPageSource() { s_nSource = 1; }

void COpenPageDlg::SwitchSource(int nSource) {
  if (nSource == s_nSource) return;
  if (m_bPageFolderOnly && nSource != 1) return;
  s_strFolder[s_nSource] = m_pList->GetCurrentFolderName();
  s_nSource = nSource;
  FillList();
  UpdateButtons();
  for (int i = 0; i < 3; ++i) m_btnLarge[i].SetCheck(i == s_nSource ? 1 : 0);
}

BOOL CPageFileDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_kind == kOpenPage && pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'I') {
    SwitchSource((CurrentSource() + 1) % 3);
    return TRUE;
  }
  if ((m_kind == kSavePage || m_kind == kSaveLayout) && pMsg->message == WM_KEYDOWN &&
      pMsg->wParam == VK_RETURN && !m_pList->IsEditingName()) {
    OnOK();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// ---- OK ----

bool CPageFileDlg::CheckAndBuildPath() {
  std::string typed, name;
  m_editName.GetWindowText(typed);
  typed = win::Trim(typed, " ");
  if (!CCheckFileName::IsValidName(this, typed, 0)) return false;
  if (!CheckPageFileName(typed, name)) {
    qoShowMessage(GetSafeHwnd(), kMsgBadName, MB_OK | MB_ICONEXCLAMATION);
    m_editName.SetSel(0, -1);
    GotoDlgCtrl(&m_editName);
    return false;
  }
  const std::string folder = m_pList->GetCurrentFolderName();
  if (m_kind == kSavePage) CSavePageDlg::Folder() = folder;
  const std::string path = BuildPageFilePath(folder, name,
                                             Extension(m_kind == kSaveLayout ? 2
                                                       : m_kind == kSavePage ? 0
                                                                             : 1));
  if (::PathFileExists(path.c_str()) &&
      qoShowMessage(GetSafeHwnd(), kMsgReplace, MB_YESNO | MB_ICONEXCLAMATION, name.c_str()) !=
          IDYES)
    return false;
  m_strPath = path;
  return true;
}

bool CPageFileDlg::BookPageNo(bool& bClose) {
  bClose = false;
  CPageNoTable* table = GetPageNoTable();
  if (!table) return true;
  std::string address, shown;
  if (table->GetEntry(m_nPageNo, address, shown) && !address.empty()) {
    const int answer =
        qoShowMessage(GetSafeHwnd(), kMsgPageNoTaken, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDNO) {
      m_editPageNo.SetSel(0, -1);
      GotoDlgCtrl(&m_editPageNo);
      return false;
    }
    if (answer != IDYES) {
      bClose = true;  // closes with the path, the number not booked
      return true;
    }
  }
  if (!SetUserPageNo(*table, m_nPageNo, m_strPath)) return true;
  if (table->Save()) QOVCall("", -1, kQovPageNoChanged, "");
  return true;
}

void CPageFileDlg::OnOK() {
  std::string path, name;
  BOOL bFolder = FALSE;
  const bool selected = m_pList->GetCurSelInfo(path, name, bFolder) != FALSE;
  if (m_kind != kSaveLayout && selected && bFolder) {
    GotoDlgCtrl(m_pList.get());
    m_pList->MoveTo(name.c_str());
    UpdateButtons();
    return;
  }
  switch (m_kind) {
    case kOpenPage:
      if (!selected) return;
      m_strPath = path;
      if (std::string* remembered = RememberedFolder())
        *remembered = m_pList->GetCurrentFolderName();
      break;
    case kOrganizeFavorite:
      break;
    case kSavePage:
    case kSaveLayout:
    case kAddFavorite: {
      const bool pageNo = ShowsPageNo() && IsDlgButtonChecked(kIdPageNoCheck) == BST_CHECKED;
      if (pageNo) {
        BOOL ok = FALSE;
        const int n = static_cast<int>(GetDlgItemInt(kIdPageNoSpin, &ok, FALSE));
        if (!ok || !CPageNoTable::IsUserNo(n)) {
          // The range notice of the program's spin boxes.
          qoShowMessageStr(GetSafeHwnd(),
                           CQOSpinBox::FormatRangeNotice(CPageNoTable::kFirstUserNo,
                                                         CPageNoTable::kCount - 1, 0)
                               .c_str(),
                           MB_OK | MB_ICONEXCLAMATION);
          GotoDlgCtrl(&m_editPageNo);
          return;
        }
        m_nPageNo = n;
      }
      if (!CheckAndBuildPath()) return;
      if (m_kind == kSavePage) {
        CAppHost* app = GetAppHost();
        m_bSystemPage =
            app && app->IsEditSystemPage() && IsDlgButtonChecked(kIdSystemCheck) == BST_CHECKED;
      }
      if (pageNo) {
        bool bClose = false;
        if (!BookPageNo(bClose)) return;
      }
      break;
    }
  }
  CDialog::OnOK();
}

// ---- Size, paint, destroy ----

void CPageFileDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  Invalidate();
}

void CPageFileDlg::OnDestroy() {
  CDlgAnchors::Remember(this, LastSize());
  CDialog::OnDestroy();
}

void CPageFileDlg::OnPaint() {
  CPaintDC dc(this);
  if (!HasLargeButtons()) return;
  // A sunken frame around the column of source buttons.
  CRect rc;
  bool any = false;
  for (auto& b : m_btnLarge) {
    if (!b.m_hWnd) continue;
    CRect r;
    b.GetWindowRect(&r);
    ScreenToClient(&r);
    if (!any)
      rc = r;
    else
      rc.UnionRect(&rc, &r);
    any = true;
  }
  if (!any) return;
  rc.InflateRect(1, 1);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}
