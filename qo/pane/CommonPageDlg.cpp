#include "qo/pane/CommonPageDlg.h"

#include "qo/base/AppHost.h"
#include "qo/document/UserFolders.h"
#include "qoCommon/QoCommon.h"
#include "qoUtil/CheckFileName.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

// ---- Page tree ----

void FillPageTree(const std::string& folder, const std::string& extension, CPageTreeNode& parent) {
  if (extension.empty()) return;
  const std::string dotExt = "." + extension;
  WIN32_FIND_DATA fd;
  HANDLE find = ::FindFirstFile((folder + "\\*.*").c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = fd.cFileName;
    if (name == "." || name == "..") continue;
    const bool isFolder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!isFolder && !(name.size() > dotExt.size() &&
                       win::EqualNoCase(name.substr(name.size() - dotExt.size()), dotExt)))
      continue;
    auto node = std::make_unique<CPageTreeNode>();
    node->strTitle = isFolder ? name : name.substr(0, name.size() - dotExt.size());
    node->strPath = folder + "\\" + name;
    node->bFolder = isFolder;
    if (isFolder) FillPageTree(node->strPath, extension, *node);
    parent.children.push_back(std::move(node));
  } while (::FindNextFile(find, &fd));
  ::FindClose(find);
}

// ---- The list ----

CCommonPageList::CCommonPageList(const std::vector<std::string>& urls,
                                 const std::vector<std::string>& names, const std::string& root) {
  for (size_t i = 0; i < urls.size(); ++i) {
    if (urls[i].empty()) continue;
    std::string url = urls[i];
    const std::string placeholder = kInstallPlaceholder;
    if (url.compare(0, placeholder.size(), placeholder) == 0)
      url = root + url.substr(placeholder.size());
    m_urls.push_back(url);
    m_names.push_back(i < names.size() ? names[i] : std::string());
    m_map.emplace_back(m_names.back(), url);
  }
  for (const std::string& name : m_names) {
    if (name.empty()) break;
    m_entries.push_back(name);
  }
}

void CCommonPageList::MapName(const std::string& name, const std::string& url) {
  // A name keeps one address: a page added or renamed under a name that a removed entry left
  // behind must not resolve to the removed entry's page.
  std::erase_if(m_map, [&name](const auto& entry) { return entry.first == name; });
  m_map.emplace(m_map.begin(), name, url);
}

std::string CCommonPageList::UrlOf(const std::string& name) const {
  for (const auto& [n, url] : m_map)
    if (win::EqualNoCase(n, name)) return url;
  return std::string();
}

std::string CCommonPageList::MakeUniqueName(const std::string& name) const {
  auto taken = [this](const std::string& candidate) {
    for (const std::string& n : m_names)
      if (win::EqualNoCase(n, candidate)) return true;
    return false;
  };
  if (!taken(name)) return name;
  for (int n = 1;; ++n) {
    const std::string candidate = name + "(" + std::to_string(n) + ")";
    if (!taken(candidate)) return candidate;
  }
}

UINT CCommonPageList::Add(const std::string& path) {
  if (static_cast<int>(m_entries.size()) >= kMaxEntries) return kMsgFull;
  m_urls.push_back(path);
  std::string name =
      path.substr(path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  name = MakeUniqueName(name);
  m_names.push_back(name);
  MapName(name, path);
  m_entries.push_back(name);
  return 0;
}

int CCommonPageList::MoveUp(int i) {
  if (i <= 0 || i >= static_cast<int>(m_entries.size())) return i;
  std::swap(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(i - 1)]);
  return i - 1;
}

int CCommonPageList::MoveDown(int i) {
  if (i < 0 || i + 1 >= static_cast<int>(m_entries.size())) return i;
  std::swap(m_entries[static_cast<size_t>(i)], m_entries[static_cast<size_t>(i + 1)]);
  return i + 1;
}

UINT CCommonPageList::Rename(int i, const std::string& text) {
  if (i < 0 || i >= static_cast<int>(m_entries.size())) return kMsgEmptyName;
  const std::string name = win::Trim(text, " ");
  if (name.empty()) return kMsgEmptyName;
  for (const std::string& entry : m_entries)
    if (win::EqualNoCase(entry, name)) return kMsgNameInUse;
  const std::string old = m_entries[static_cast<size_t>(i)];
  MapName(name, UrlOf(old));
  for (std::string& n : m_names)
    if (n == old) {
      n = name;
      break;
    }
  m_entries[static_cast<size_t>(i)] = name;
  return 0;
}

void CCommonPageList::Remove(int i) {
  if (i < 0 || i >= static_cast<int>(m_entries.size())) return;
  const std::string text = m_entries[static_cast<size_t>(i)];
  m_entries.erase(m_entries.begin() + i);
  for (auto it = m_names.begin(); it != m_names.end(); ++it)
    if (win::EqualNoCase(*it, text)) {
      m_names.erase(it);
      break;
    }
}

void CCommonPageList::GetResult(std::vector<std::string>& urls,
                                std::vector<std::string>& names) const {
  urls.clear();
  names.clear();
  for (size_t i = 0; i < m_entries.size() && i < static_cast<size_t>(kMaxEntries); ++i) {
    names.push_back(m_entries[i]);
    urls.push_back(UrlOf(m_entries[i]));
  }
}

// ---- The dialog ----

CCommonPageDlg::CCommonPageDlg(const std::vector<std::string>& urls,
                               const std::vector<std::string>& names, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_inUrls(urls), m_inNames(names) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 300, 200, "常用頁面");
}

BOOL CCommonPageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CUserFolders* folders = GetUserFolders();
  m_pModel = std::make_unique<CCommonPageList>(m_inUrls, m_inNames,
                                               folders ? folders->GetRootFolder() : std::string());
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_tree.Create(child | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, rc(6, 6, 130, 178), this,
                kIdPageTree);
  m_btnAdd.Create(">>", child | WS_TABSTOP, rc(136, 80, 164, 94), this, kIdAdd);
  m_common.Create(child | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, rc(170, 6, 270, 178),
                  this, kIdCommonList);
  // The icon buttons with their tips; a button whose bitmap is missing shows its tip as caption.
  struct Icon {
    CQOIconButton* button;
    int id;
    UINT tip;
    UINT bitmap;
    int image;
  } icons[] = {{&m_btnUp, kIdUp, 43615, 55, 3},
               {&m_btnDown, kIdDown, 43616, 55, 4},
               {&m_btnRename, kIdRename, 43617, 51, 3},
               {&m_btnRemove, kIdRemove, 43618, 51, 1}};
  m_toolTip.Create(this);
  for (int i = 0; i < 4; ++i) {
    const Icon& icon = icons[i];
    icon.button->Create("", child, rc(274, 6 + i * 18, 294, 20 + i * 18), this,
                        static_cast<UINT>(icon.id));
    if (!icon.button->SetBitmap(icon.bitmap, 16, 16, icon.image, RGB(192, 192, 192)))
      icon.button->SetWindowText(win::LoadStringText(icon.tip).c_str());
    icon.button->SetStyle(2);
    if (m_toolTip.GetSafeHwnd()) m_toolTip.AddTool(icon.button, icon.tip);
  }
  m_editName.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc(170, 6, 270, 18), this, kIdNameEdit);
  m_btnOk.Create("確定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(186, 183, 236, 197), this, IDOK);
  m_btnCancel.Create("取消", child | WS_TABSTOP, rc(242, 183, 294, 197), this, IDCANCEL);

  CAppHost* app = GetAppHost();
  const std::string ext = app ? app->GetResourceText(0) : std::string();
  if (folders) FillPageTree(folders->GetPageFolder(), ext, m_root);
  FillTreeRows(m_root, 0);
  FillCommonList(-1);
  UpdateButtons();
  return TRUE;
}

void CCommonPageDlg::FillTreeRows(CPageTreeNode& node, int depth) {
  for (auto& c : node.children) {
    m_rows.push_back(c.get());
    m_depths.push_back(depth);
    // The tree shows as an indented list: a folder's pages follow it one step further in.
    m_tree.AddString((std::string(static_cast<size_t>(depth) * 2, ' ') + c->strTitle).c_str());
    FillTreeRows(*c, depth + 1);
  }
}

void CCommonPageDlg::FillCommonList(int nSelect) {
  m_common.ResetContent();
  for (const std::string& e : m_pModel->GetEntries()) m_common.AddString(e.c_str());
  if (nSelect >= 0) m_common.SetCurSel(nSelect);
}

void CCommonPageDlg::UpdateButtons() {
  const int sel = m_common.GetCurSel();
  const int count = m_common.GetCount();
  m_btnUp.EnableWindow(sel > 0);
  m_btnDown.EnableWindow(sel >= 0 && sel + 1 < count);
  m_btnAdd.EnableWindow(m_tree.GetCurSel() >= 0);
  m_btnRename.EnableWindow(sel >= 0);
  m_btnRemove.EnableWindow(sel >= 0);
}

void CCommonPageDlg::OnAdd() {
  if (static_cast<int>(m_pModel->GetEntries().size()) >= CCommonPageList::kMaxEntries) {
    qoShowMessage(GetSafeHwnd(), CCommonPageList::kMsgFull, MB_OK | MB_ICONEXCLAMATION);
    UpdateButtons();
    return;
  }
  const int row = m_tree.GetCurSel();
  if (row < 0 || row >= static_cast<int>(m_rows.size()) ||
      !m_rows[static_cast<size_t>(row)]->children.empty())
    return;
  CUserFolders* folders = GetUserFolders();
  CAppHost* app = GetAppHost();
  if (!folders || folders->GetPageFolder().empty() || !app || app->GetResourceText(0).empty())
    return;
  m_pModel->Add(m_rows[static_cast<size_t>(row)]->strPath);
  FillCommonList(m_common.GetCurSel());
  UpdateButtons();
}

void CCommonPageDlg::StartRename() {
  const int sel = m_common.GetCurSel();
  if (sel < 0) return;
  m_nEditing = sel;
  m_editName.SetWindowText(m_pModel->GetEntries()[static_cast<size_t>(sel)].c_str());
  m_editName.ShowWindow(SW_SHOW);
  m_editName.SetSel(0, -1);
  GotoDlgCtrl(&m_editName);
}

void CCommonPageDlg::EndRename(bool bCommit) {
  if (m_nEditing < 0) return;
  std::string text;
  m_editName.GetWindowText(text);
  if (!bCommit || text.empty()) {
    // Ending without a text changes nothing.
    m_nEditing = -1;
    m_editName.ShowWindow(SW_HIDE);
    return;
  }
  const std::string trimmed = win::Trim(text, " ");
  if (trimmed.empty()) {
    qoShowMessage(GetSafeHwnd(), CCommonPageList::kMsgEmptyName, MB_OK | MB_ICONEXCLAMATION);
    return;  // editing goes on
  }
  if (!CCheckFileName::IsValidName(this, trimmed, 1)) return;
  const UINT refused = m_pModel->Rename(m_nEditing, trimmed);
  if (refused) {
    qoShowMessage(GetSafeHwnd(), refused, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const int row = m_nEditing;
  m_nEditing = -1;
  m_editName.ShowWindow(SW_HIDE);
  FillCommonList(row);
  UpdateButtons();
}

BOOL CCommonPageDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CCommonPageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Any other control used while a name is edited ends the editing without a text, so that the
  // name cannot land on an entry that moved meanwhile.
  if (m_nEditing >= 0 && id != kIdNameEdit && id != IDOK && id != IDCANCEL &&
      (code == BN_CLICKED || code == LBN_SELCHANGE || code == LBN_DBLCLK))
    EndRename(false);
  if (id == kIdPageTree && code == LBN_DBLCLK) {
    OnAdd();
    return TRUE;
  }
  if ((id == kIdPageTree || id == kIdCommonList) && code == LBN_SELCHANGE) {
    UpdateButtons();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kIdAdd:
        OnAdd();
        return TRUE;
      case kIdUp:
      case kIdDown: {
        const int sel = m_common.GetCurSel();
        FillCommonList(id == kIdUp ? m_pModel->MoveUp(sel) : m_pModel->MoveDown(sel));
        UpdateButtons();
        return TRUE;
      }
      case kIdRename:
        StartRename();
        return TRUE;
      case kIdRemove: {
        m_pModel->Remove(m_common.GetCurSel());
        FillCommonList(-1);
        UpdateButtons();
        return TRUE;
      }
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CCommonPageDlg::OnCancel() {
  // Escape while a name is edited ends only the editing, as in a tree's label edit.
  if (m_nEditing >= 0) {
    EndRename(false);
    return;
  }
  CDialog::OnCancel();
}

void CCommonPageDlg::OnOK() {
  // Enter while a name is edited ends the editing.
  if (m_nEditing >= 0) {
    EndRename(true);
    return;
  }
  m_pModel->GetResult(m_resultUrls, m_resultNames);
  CDialog::OnOK();
}
