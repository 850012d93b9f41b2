#include "qoSymbol/SymbolListDlg.h"

#include <algorithm>
#include <cstdio>

#include "qoSymbol/ListEditors.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/MessageBox.h"
#include "win/Messages.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace qosymbol::listdlg {

constexpr char kCaption[] = "商品群組設定";
constexpr char kListsLabel[] = "自選清單";
constexpr char kEntriesLabel[] = "清單內容";
constexpr char kNameMissing[] = "請輸入清單名稱。";
constexpr char kNameTooLong[] = "清單名稱過長。";
constexpr char kNameTaken[] = "已有同名的清單。";
constexpr char kKeepOneList[] = "至少要保留一個清單。";
constexpr char kUnknownSymbol[] = "找不到商品「%s」。";
constexpr char kNotStoredText[] = "自選清單無法儲存。";

struct ButtonText {
  int id;
  const char* text;
};

using qosymbol::detail::DialogRect;
using qosymbol::detail::ShowNote;

std::string Format(const char* format, const std::string& text) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, text.c_str());
  return buffer;
}

bool SameLists(const std::vector<QOSymbolList>& a, const std::vector<QOSymbolList>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].name != b[i].name || a[i].entries != b[i].entries) return false;
  return true;
}

bool SameNames(const std::vector<QOSymbolList>& a, const std::vector<QOSymbolList>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].name != b[i].name) return false;
  return true;
}

}  // namespace qosymbol::listdlg

namespace listdlg = qosymbol::listdlg;

CSymbolListDlg::CSymbolListDlg(CQOSymbolListMgr* pMgr, CSymbolTableMgr* pTable, CWnd* pParent)
    : CDialog(0, pParent), m_pMgr(pMgr), m_pTable(pTable) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 300, 214,
              listdlg::kCaption);
  if (m_pMgr) m_lists = m_pMgr->GetUserLists();
}

BOOL CSymbolListDlg::OnInitDialog() {
  const DWORD list = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;
  const DWORD edit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  m_lblLists.Create(listdlg::kListsLabel, WS_CHILD | WS_VISIBLE,
                    listdlg::DialogRect(this, 7, 7, 110, 17), this, 0xFFFF);
  m_lstLists.Create(list, listdlg::DialogRect(this, 7, 18, 110, 140), this, kListsId);
  m_edtListName.Create(edit, listdlg::DialogRect(this, 7, 144, 110, 158), this, kListNameId);
  m_edtListName.SetLimitText(static_cast<UINT>(CQOSymbolListMgr::kMaxListName));
  const listdlg::ButtonText listButtons[] = {
      {kNewListId, "新增清單"}, {kRenameListId, "更名"}, {kDeleteListId, "刪除清單"}};
  CButton* listControls[] = {&m_btnNewList, &m_btnRenameList, &m_btnDeleteList};
  for (int i = 0; i < 3; ++i)
    listControls[i]->Create(listButtons[i].text, button,
                            listdlg::DialogRect(this, 7 + i * 35, 162, 39 + i * 35, 176), this,
                            static_cast<UINT>(listButtons[i].id));
  m_lblEntries.Create(listdlg::kEntriesLabel, WS_CHILD | WS_VISIBLE,
                      listdlg::DialogRect(this, 117, 7, 240, 17), this, 0xFFFF);
  m_lstEntries.Create(list, listdlg::DialogRect(this, 117, 18, 240, 176), this, kEntriesId);
  m_edtSymbol.Create(edit, listdlg::DialogRect(this, 246, 18, 293, 32), this, kSymbolId);
  const listdlg::ButtonText entryButtons[] = {{kAddSymbolId, "加入商品"},
                                              {kDeleteSymbolId, "刪除"},
                                              {kMoveUpId, "上移"},
                                              {kMoveDownId, "下移"}};
  CButton* entryControls[] = {&m_btnAddSymbol, &m_btnDeleteSymbol, &m_btnMoveUp, &m_btnMoveDown};
  for (int i = 0; i < 4; ++i)
    entryControls[i]->Create(entryButtons[i].text, button,
                             listdlg::DialogRect(this, 246, 36 + i * 18, 293, 50 + i * 18), this,
                             static_cast<UINT>(entryButtons[i].id));
  m_btnOK.Create(qosymbol::detail::kOkText, button | BS_DEFPUSHBUTTON,
                 listdlg::DialogRect(this, 189, 192, 239, 206), this, IDOK);
  m_btnCancel.Create(qosymbol::detail::kCancelText, button,
                     listdlg::DialogRect(this, 243, 192, 293, 206), this, IDCANCEL);
  int def = 0;
  if (m_pMgr) def = std::max(m_pMgr->GetDefaultListIdx(), 0);
  FillLists(def);
  CDialog::OnInitDialog();
  GotoDlgCtrl(&m_lstLists);
  return FALSE;
}

QOSymbolList* CSymbolListDlg::Current() {
  const int sel = m_lstLists.GetCurSel();
  if (sel < 0 || static_cast<size_t>(sel) >= m_lists.size()) return nullptr;
  return &m_lists[static_cast<size_t>(sel)];
}

void CSymbolListDlg::FillLists(int select) {
  m_lstLists.ResetContent();
  for (const QOSymbolList& l : m_lists)
    m_lstLists.AddString((l.name.empty() ? l.id : l.name).c_str());
  if (!m_lists.empty())
    m_lstLists.SetCurSel(std::clamp(select, 0, static_cast<int>(m_lists.size()) - 1));
  const QOSymbolList* l = Current();
  m_edtListName.SetWindowText(l ? l->name.c_str() : "");
  FillEntries(0);
}

void CSymbolListDlg::FillEntries(int select) {
  m_lstEntries.ResetContent();
  const QOSymbolList* l = Current();
  if (l) {
    for (const std::string& e : l->entries)
      m_lstEntries.AddString(qosymbol::detail::EntryText(m_pTable, e).c_str());
    if (!l->entries.empty())
      m_lstEntries.SetCurSel(std::clamp(select, 0, static_cast<int>(l->entries.size()) - 1));
  }
  UpdateButtons();
}

void CSymbolListDlg::UpdateButtons() {
  const QOSymbolList* l = Current();
  const int sel = m_lstEntries.GetCurSel();
  const int n = l ? static_cast<int>(l->entries.size()) : 0;
  m_btnRenameList.EnableWindow(l != nullptr);
  m_btnDeleteList.EnableWindow(l != nullptr && m_lists.size() > 1);
  m_btnAddSymbol.EnableWindow(l != nullptr);
  m_btnDeleteSymbol.EnableWindow(sel >= 0 && sel < n);
  m_btnMoveUp.EnableWindow(sel > 0 && sel < n);
  m_btnMoveDown.EnableWindow(sel >= 0 && sel + 1 < n);
}

std::string CSymbolListDlg::TypedName() const {
  std::string name;
  m_edtListName.GetWindowText(name);
  return win::Trim(name);
}

void CSymbolListDlg::NewList() {
  const std::string name = TypedName();
  if (name.empty()) return listdlg::ShowNote(this, listdlg::kNameMissing);
  if (name.size() > CQOSymbolListMgr::kMaxListName)
    return listdlg::ShowNote(this, listdlg::kNameTooLong);
  for (const QOSymbolList& l : m_lists)
    if (l.name == name) return listdlg::ShowNote(this, listdlg::kNameTaken);
  // The first free id of the form ID_n.
  std::string id;
  for (int n = 1; id.empty(); ++n) {
    const std::string candidate = "ID_" + std::to_string(n);
    if (std::none_of(m_lists.begin(), m_lists.end(),
                     [&](const QOSymbolList& l) { return win::EqualNoCase(l.id, candidate); }))
      id = candidate;
  }
  m_lists.push_back(QOSymbolList{id, name, {}});
  FillLists(static_cast<int>(m_lists.size()) - 1);
  GotoDlgCtrl(&m_edtSymbol);
}

void CSymbolListDlg::RenameList() {
  QOSymbolList* current = Current();
  if (!current) return;
  const std::string name = TypedName();
  if (name.empty()) return listdlg::ShowNote(this, listdlg::kNameMissing);
  if (name.size() > CQOSymbolListMgr::kMaxListName)
    return listdlg::ShowNote(this, listdlg::kNameTooLong);
  for (const QOSymbolList& l : m_lists)
    if (&l != current && l.name == name) return listdlg::ShowNote(this, listdlg::kNameTaken);
  current->name = name;
  const int sel = m_lstLists.GetCurSel();
  FillLists(sel);
}

void CSymbolListDlg::DeleteList() {
  const QOSymbolList* current = Current();
  if (!current) return;
  if (m_lists.size() <= 1) return listdlg::ShowNote(this, listdlg::kKeepOneList);
  const std::string ask = listdlg::Format("確定要刪除清單「%s」嗎？", current->name);
  if (::MessageBox(GetSafeHwnd(), ask.c_str(), listdlg::kCaption, MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  const int sel = m_lstLists.GetCurSel();
  m_lists.erase(m_lists.begin() + sel);
  FillLists(sel);
}

void CSymbolListDlg::AddSymbol() {
  QOSymbolList* current = Current();
  if (!current) return;
  std::string typed;
  m_edtSymbol.GetWindowText(typed);
  if (win::Trim(typed).empty()) return;
  std::string id;
  if (!qosymbol::detail::ResolveSymbol(m_pTable, typed, id) || !CQOSymbolListMgr::IsValidEntry(id))
    return listdlg::ShowNote(this, listdlg::Format(listdlg::kUnknownSymbol, win::Trim(typed)));
  auto& entries = current->entries;
  if (std::any_of(entries.begin(), entries.end(),
                  [&](const std::string& e) { return win::EqualNoCase(e, id); }))
    return listdlg::ShowNote(this, qosymbol::detail::kInListText);
  const int sel = m_lstEntries.GetCurSel();
  const int at = sel >= 0 && sel < static_cast<int>(entries.size())
                     ? sel + 1
                     : static_cast<int>(entries.size());
  entries.insert(entries.begin() + at, id);
  FillEntries(at);
  m_edtSymbol.SetWindowText("");
  GotoDlgCtrl(&m_edtSymbol);
}

void CSymbolListDlg::DeleteSymbol() {
  QOSymbolList* current = Current();
  const int sel = m_lstEntries.GetCurSel();
  if (!current || sel < 0 || sel >= static_cast<int>(current->entries.size())) return;
  current->entries.erase(current->entries.begin() + sel);
  FillEntries(sel);
}

void CSymbolListDlg::MoveSymbol(int delta) {
  QOSymbolList* current = Current();
  const int sel = m_lstEntries.GetCurSel();
  const int to = sel + delta;
  if (!current || sel < 0 || to < 0 || to >= static_cast<int>(current->entries.size())) return;
  std::swap(current->entries[static_cast<size_t>(sel)], current->entries[static_cast<size_t>(to)]);
  FillEntries(to);
}

BOOL CSymbolListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kListsId && code == LBN_SELCHANGE) {
    FillLists(m_lstLists.GetCurSel());
    return TRUE;
  }
  if (id == kEntriesId && code == LBN_SELCHANGE) {
    UpdateButtons();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kNewListId:
        NewList();
        return TRUE;
      case kRenameListId:
        RenameList();
        return TRUE;
      case kDeleteListId:
        DeleteList();
        return TRUE;
      case kAddSymbolId:
        AddSymbol();
        return TRUE;
      case kDeleteSymbolId:
        DeleteSymbol();
        return TRUE;
      case kMoveUpId:
        MoveSymbol(-1);
        return TRUE;
      case kMoveDownId:
        MoveSymbol(1);
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CSymbolListDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter in the symbol box adds the symbol, in the name box makes the list; elsewhere it is OK.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    const HWND focus = ::GetFocus();
    if (focus && focus == m_edtSymbol.GetSafeHwnd()) {
      AddSymbol();
      return TRUE;
    }
    if (focus && focus == m_edtListName.GetSafeHwnd()) {
      NewList();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CSymbolListDlg::OnOK() {
  if (!m_pMgr) return CDialog::OnOK();
  const std::vector<QOSymbolList> stored = m_pMgr->GetUserLists();
  if (!listdlg::SameLists(stored, m_lists)) {
    if (!m_pMgr->SetUserLists(m_lists)) return listdlg::ShowNote(this, listdlg::kNotStoredText);
    m_bChanged = true;
    m_pszChange = stored.size() != m_lists.size()        ? "ListCntChange"
                  : !listdlg::SameNames(stored, m_lists) ? "ListNameChange"
                                                         : "";
    if (!m_pMgr->SaveSymbolList()) listdlg::ShowNote(this, listdlg::kNotStoredText);
  }
  CDialog::OnOK();
}
