#include "qo/pane/AutoPlayListDlg.h"

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/document/AutoPlayList.h"
#include "qo/pane/AutoPlayEditPage.h"
#include "qo/session/ShellUtil.h"
#include "qoUtil/CheckFileName.h"
#include "toolkit/CommandBars.h"
#include "win/ButtonTexts.h"
#include "win/Menu.h"
#include "win/MessageBox.h"
#include "win/PropertySheet.h"

namespace {

constexpr DWORD kAPDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr UINT kAPDeleteQuestion = 47440;
constexpr UINT kAPBadName = 35071;
constexpr UINT kAPNameTaken = 35079;
constexpr UINT kAPBitmap = 1001;
constexpr COLORREF kAPMask = RGB(0xC0, 0xC0, 0xC0);
constexpr int kAPButtonStyle = 1;
// The layout's own texts.
constexpr char kAPTitle[] = "自動輪播";
constexpr char kAPAdd[] = "新增(&A)";
constexpr char kAPModify[] = "修改(&M)";
constexpr char kAPDelete[] = "刪除(&D)";
constexpr char kAPRename[] = "更名(&R)";
constexpr char kAPView[] = "檢視";
constexpr char kAPNameColumn[] = "Name";

// The list's look, for every manager of this run.
int g_nAutoPlayViewMode = 0;

CRect APDlgRect(CDialog* pDlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  pDlg->MapDialogRect(&rect);
  return rect;
}

}  // namespace

BOOL AttachResourceMenu(CMenu* pMenu, UINT nMenuID) { return pMenu && pMenu->LoadMenu(nMenuID); }

// The in-place name edit: Enter takes the text, Escape cancels, leaving the edit takes it too.
class CAutoPlayListDlg::CLabelEdit : public CEdit {
 public:
  explicit CLabelEdit(CAutoPlayListDlg* pDlg) : m_pDlg(pDlg) {}
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
      m_pDlg->EndLabelEdit(pMsg->wParam == VK_ESCAPE);
      return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
  }
  void OnKillFocus(CWnd* pNewWnd) override {
    CEdit::OnKillFocus(pNewWnd);
    if (m_pDlg->GetLabelEdit() == this) m_pDlg->EndLabelEdit(FALSE);
  }
  UINT OnGetDlgCode() override { return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_HASSETSEL; }

 private:
  CAutoPlayListDlg* m_pDlg;  // not owned
};

CAutoPlayListDlg::CAutoPlayListDlg(CAutoPlayListSet* pSet, int nFrame, std::string folder,
                                   CWnd* pParent)
    : CDialog(kTemplateId, pParent),
      m_pSet(pSet),
      m_nFrame(nFrame),
      m_strFolder(std::move(folder)) {
  SetTemplate(kAPDialogStyle, 200, 150, kAPTitle);
}

CAutoPlayListDlg::~CAutoPlayListDlg() = default;

int CAutoPlayListDlg::GetViewMode() { return g_nAutoPlayViewMode; }

BOOL CAutoPlayListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                    LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                APDlgRect(this, 7, 7, 140, 143), this, kList);
  const struct {
    CQOIconButton* button;
    const char* text;
    int id;
    int top;
    UINT bitmap;
    int image;
  } buttons[] = {{&m_btnAdd, kAPAdd, kAdd, 7, kAPBitmap, 0},
                 {&m_btnModify, kAPModify, kModify, 25, 55, 6},
                 {&m_btnDelete, kAPDelete, kDelete, 43, 51, 1},
                 {&m_btnRename, kAPRename, kRename, 61, 51, 3},
                 {&m_btnView, kAPView, kViewButton, 79, 51, 4}};
  for (const auto& b : buttons) {
    b.button->Create(b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     APDlgRect(this, 146, b.top, 193, b.top + 14), this, b.id);
    b.button->SetBitmap(b.bitmap, 16, 16, b.image, kAPMask);
    b.button->SetStyle(kAPButtonStyle);
  }
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 APDlgRect(this, 146, 111, 193, 125), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     APDlgRect(this, 146, 129, 193, 143), this, IDCANCEL);
  // The list's icons come from bitmap 1001; the resource library here has none, and the lists
  // matter more than their icons, so the list is filled without them.
  if (!m_btnAdd.HasImage())
    QoLog().Write(QOLOG_INFO, "CAutoPlayListDlg: bitmap %u is not available", kAPBitmap);
  FillList();
  return TRUE;
}

void CAutoPlayListDlg::FillList() {
  m_list.SetFocus();
  m_list.DeleteAllItems();
  for (int i = 0; m_pSet && i < m_pSet->GetCount(); ++i) {
    std::string name, id;
    m_pSet->GetNameAndID(i, name, id);
    m_list.InsertItem(i, name.c_str());
  }
  UpdateButtons();
  ApplyViewMode();
}

void CAutoPlayListDlg::ApplyViewMode() {
  const bool report = g_nAutoPlayViewMode == 1;
  if (report)
    m_list.ModifyStyle(LVS_NOCOLUMNHEADER, 0);
  else
    m_list.ModifyStyle(0, LVS_NOCOLUMNHEADER);
  if (m_list.GetItemCount() == 0 && m_list.GetColumnCount() > 0) return;
  std::vector<std::string> names;
  for (int i = 0; i < m_list.GetItemCount(); ++i) names.push_back(m_list.GetItemText(i, 0));
  m_list.DeleteAllItems();
  while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
  CRect client;
  m_list.GetClientRect(&client);
  m_list.InsertColumn(0, report ? kAPNameColumn : "", LVCFMT_LEFT, client.Width());
  for (size_t i = 0; i < names.size(); ++i)
    m_list.InsertItem(static_cast<int>(i), names[i].c_str());
  if (!names.empty()) {
    m_list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    m_list.EnsureVisible(0, FALSE);
  }
  if (report) m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  UpdateButtons();
}

int CAutoPlayListDlg::GetSelected() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CAutoPlayListDlg::UpdateButtons() {
  const BOOL selected = m_list.GetItemCount() > 0 && GetSelected() >= 0;
  m_btnAdd.EnableWindow(TRUE);
  m_btnModify.EnableWindow(selected);
  m_btnDelete.EnableWindow(selected);
  m_btnRename.EnableWindow(selected);
  m_btnOk.EnableWindow(GetSelected() >= 0);
}

void CAutoPlayListDlg::OnAdd() {
  CAutoPlayEditPage page(CAutoPlayEditPage::kNewList, nullptr, m_pSet);
  CPropertySheet sheet(CAutoPlayEditPage::kNewTitle, this);
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK || !m_pSet) return;
  auto list = std::make_unique<CAutoPlayList>();
  list->m_strName = page.GetName();
  list->m_strID = NewGuidText();
  for (size_t i = 0; i < page.GetChosenNames().size(); ++i)
    list->AddItem({page.GetChosenNames()[i], page.GetChosenUrls()[i], page.GetTime()});
  m_pSet->Add(std::move(list));
  m_pSet->Save(m_strFolder);
  FillList();
}

void CAutoPlayListDlg::OnModify() {
  CAutoPlayList* old = nullptr;
  if (!m_pSet || !m_pSet->GetAt(GetSelected(), &old) || !old) return;
  CAutoPlayEditPage page(CAutoPlayEditPage::kEditList, old, m_pSet);
  CPropertySheet sheet(CAutoPlayEditPage::kModifyTitle, this);
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK) return;
  auto list = std::make_unique<CAutoPlayList>();
  list->m_strName = old->m_strName;
  list->m_strID = old->m_strID;
  for (size_t i = 0; i < page.GetChosenNames().size(); ++i)
    list->AddItem({page.GetChosenNames()[i], page.GetChosenUrls()[i], page.GetTime()});
  const std::string id = old->m_strID;
  m_pSet->ReplaceByID(id, std::move(list));
  m_pSet->Save(m_strFolder);
  FillList();
}

void CAutoPlayListDlg::OnDelete() {
  std::string name, id;
  if (m_pSet && m_pSet->GetNameAndID(GetSelected(), name, id)) {
    if (ShowMessageBoxId(this, kAPDeleteQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
    m_pSet->RemoveByID(id);
    m_pSet->Save(m_strFolder);
  }
  FillList();
}

void CAutoPlayListDlg::OnRename() {
  const int item = GetSelected();
  if (item < 0) return;
  m_list.SetFocus();
  m_list.EnsureVisible(item, FALSE);
  CRect rect;
  m_list.GetItemRect(item, &rect, LVIR_LABEL);
  if (!m_pEdit) m_pEdit = std::make_unique<CLabelEdit>(this);
  if (!m_pEdit->m_hWnd && !m_pEdit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rect, &m_list, 1))
    return;
  m_pEdit->SetFont(m_list.GetFont(), FALSE);
  m_pEdit->MoveWindow(&rect);
  m_pEdit->SetWindowText(m_list.GetItemText(item, 0).c_str());
  m_nEditing = item;
  m_pEdit->ShowWindow(SW_SHOW);
  m_pEdit->SetSel(0, -1);
  m_pEdit->SetFocus();
}

CEdit* CAutoPlayListDlg::GetLabelEdit() const { return m_nEditing >= 0 ? m_pEdit.get() : nullptr; }

void CAutoPlayListDlg::EndLabelEdit(BOOL bCancel) {
  if (m_nEditing < 0 || !m_pEdit) return;
  const int item = m_nEditing;
  m_nEditing = -1;
  std::string text;
  m_pEdit->GetWindowText(text);
  m_pEdit->ShowWindow(SW_HIDE);
  if (!bCancel && !text.empty()) OnEndLabelEdit(item, text);
  UpdateButtons();
}

BOOL CAutoPlayListDlg::OnEndLabelEdit(int nItem, const std::string& text) {
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    if (i != nItem && m_list.GetItemText(i, 0) == text) {
      ShowMessageBoxId(this, kAPNameTaken, MB_OK | MB_ICONEXCLAMATION);
      return FALSE;
    }
  }
  if (!CCheckFileName::IsValidName(this, text, 1)) return FALSE;
  CAutoPlayList* list = nullptr;
  if (!IsValidFileName(text) || text.find(' ') != std::string::npos || !m_pSet ||
      !m_pSet->GetAt(nItem, &list) || !list) {
    ShowMessageBoxId(this, kAPBadName, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_list.SetItemText(nItem, 0, text.c_str());
  list->m_strName = text;
  m_pSet->Save(m_strFolder);
  return TRUE;
}

void CAutoPlayListDlg::OnViewMenu() {
  CMenu menu;
  if (!AttachResourceMenu(&menu, kViewMenu)) {
    QoLog().Write(QOLOG_WARNING, "CAutoPlayListDlg: menu %u is missing", kViewMenu);
    return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  popup->CheckMenuItem(kListViewCommand + static_cast<UINT>(g_nAutoPlayViewMode),
                       MF_BYCOMMAND | MF_CHECKED);
  CRect rect;
  m_btnView.GetWindowRect(&rect);
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(
      popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, rect.left, rect.bottom, this);
  menu.DestroyMenu();
  if (chosen == kListViewCommand || chosen == kReportViewCommand) OnViewCommand(chosen);
}

void CAutoPlayListDlg::OnViewCommand(UINT nID) {
  g_nAutoPlayViewMode = nID == kReportViewCommand ? 1 : 0;
  ApplyViewMode();
}

BOOL CAutoPlayListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr->idFrom == static_cast<UINT_PTR>(kList) &&
      (hdr->code == NM_CLICK || hdr->code == LVN_ITEMCHANGED)) {
    UpdateButtons();
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CAutoPlayListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  auto run = [&](CWnd& button, void (CAutoPlayListDlg::*action)()) {
    if (code == BN_CLICKED && button.IsWindowEnabled()) (this->*action)();
    return TRUE;
  };
  switch (id) {
    case kAdd:
      return run(m_btnAdd, &CAutoPlayListDlg::OnAdd);
    case kModify:
      return run(m_btnModify, &CAutoPlayListDlg::OnModify);
    case kDelete:
      return run(m_btnDelete, &CAutoPlayListDlg::OnDelete);
    case kRename:
      return run(m_btnRename, &CAutoPlayListDlg::OnRename);
    case kViewButton:
      return run(m_btnView, &CAutoPlayListDlg::OnViewMenu);
    case kListViewCommand:
    case kReportViewCommand:
      OnViewCommand(id);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CAutoPlayListDlg::PreTranslateMessage(MSG* pMsg) {
  // Alt+A, M, D and R run their buttons' commands, only while the button is enabled.
  if (pMsg->message == WM_SYSKEYDOWN) {
    const struct {
      UINT key;
      int id;
      CWnd* button;
    } keys[] = {{'A', kAdd, &m_btnAdd},
                {'M', kModify, &m_btnModify},
                {'D', kDelete, &m_btnDelete},
                {'R', kRename, &m_btnRename}};
    for (const auto& k : keys) {
      if (pMsg->wParam != k.key) continue;
      if (k.button->IsWindowEnabled()) SendMessage(WM_COMMAND, MAKEWPARAM(k.id, BN_CLICKED), 0);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CAutoPlayListDlg::OnOK() {
  if (GetLabelEdit()) {
    EndLabelEdit(FALSE);
    return;
  }
  const int selection = GetSelected();
  if (!m_pSet || selection < 0) return;
  m_pSet->SetSelection(m_nFrame, selection);
  CDialog::OnOK();
}
