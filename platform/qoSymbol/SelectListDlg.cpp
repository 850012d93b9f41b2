#include "qoSymbol/SelectListDlg.h"

#include <algorithm>

#include "qoSymbol/ListEditors.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/TextCase.h"

namespace qosymbol::selectdlg {

constexpr char kCaption[] = "選擇清單";
constexpr char kKindLabel[] = "種類：";

struct KindText {
  int type;
  const char* text;
};
constexpr KindText kKindTexts[] = {{LIST_TYPE_USER, "自選清單"},
                                   {LIST_TYPE_GROUP, "商品分類"},
                                   {LIST_TYPE_SPECIAL, "排行"},
                                   {LIST_TYPE_TRADE, "庫存清單"}};

// The group kind of the lists of a list type.
int GroupKindOf(int type) { return type == LIST_TYPE_SPECIAL ? 3 : 1; }

using qosymbol::detail::DialogRect;

}  // namespace qosymbol::selectdlg

namespace selectdlg = qosymbol::selectdlg;

CSelectListDlg::CSelectListDlg(const CQOSymbolListMgr* pMgr, int type, const std::string& id,
                               CWnd* pParent)
    : CDialog(0, pParent), m_pMgr(pMgr), m_nType(type), m_strID(id) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 180, 170,
              selectdlg::kCaption);
  if (m_nType == LIST_TYPE_DEFAULT) m_nType = LIST_TYPE_USER;
}

BOOL CSelectListDlg::OnInitDialog() {
  m_lblKind.Create(selectdlg::kKindLabel, WS_CHILD | WS_VISIBLE,
                   selectdlg::DialogRect(this, 7, 9, 40, 19), this, 0xFFFF);
  m_cboKind.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                   selectdlg::DialogRect(this, 42, 7, 173, 90), this, kKindId);
  m_lstLists.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                    selectdlg::DialogRect(this, 7, 25, 173, 144), this, kListsId);
  m_btnOK.Create(qosymbol::detail::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 selectdlg::DialogRect(this, 69, 149, 119, 163), this, IDOK);
  m_btnCancel.Create(qosymbol::detail::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     selectdlg::DialogRect(this, 123, 149, 173, 163), this, IDCANCEL);
  for (const selectdlg::KindText& k : selectdlg::kKindTexts) {
    // The trading accounts' lists are offered only while there are some.
    if (k.type == LIST_TYPE_TRADE && (!m_pMgr || m_pMgr->GetQOSymbolListCount(k.type) < 1))
      continue;
    m_cboKind.AddString(k.text);
    m_kinds.push_back(k.type);
  }
  const auto at = std::find(m_kinds.begin(), m_kinds.end(), m_nType);
  m_cboKind.SetCurSel(at == m_kinds.end() ? 0 : static_cast<int>(at - m_kinds.begin()));
  FillRows(m_strID);
  CDialog::OnInitDialog();
  GotoDlgCtrl(&m_lstLists);
  return FALSE;
}

void CSelectListDlg::FillRows(const std::string& select) {
  m_lstLists.ResetContent();
  m_ids.clear();
  const int kind = m_cboKind.GetCurSel();
  if (!m_pMgr || kind < 0 || static_cast<size_t>(kind) >= m_kinds.size()) return;
  const int type = m_kinds[static_cast<size_t>(kind)];
  if (type == LIST_TYPE_USER || type == LIST_TYPE_TRADE) {
    for (int i = 0; i < m_pMgr->GetQOSymbolListCount(type); ++i) {
      QOSymbolListInfo info{};
      if (!m_pMgr->GetQOSymbolListInfo(i, &info, type)) continue;
      m_lstLists.AddString(info.szName[0] ? info.szName : info.szID);
      m_ids.push_back(info.szID);
    }
  } else {
    const int groupKind = selectdlg::GroupKindOf(type);
    for (int g = 0; g < m_pMgr->GetGroupCount(groupKind, nullptr); ++g) {
      GroupInfo group{};
      HSYMGROUP handle = nullptr;
      if (!m_pMgr->GetGroupInfo(groupKind, nullptr, g, &group) ||
          !m_pMgr->GetGroupHandle(groupKind, group.szKey, &handle, 0))
        continue;
      for (int s = 0; s < m_pMgr->GetGroupCount(groupKind, handle); ++s) {
        GroupInfo sub{};
        if (!m_pMgr->GetGroupInfo(groupKind, handle, s, &sub)) continue;
        m_lstLists.AddString((std::string(group.szName) + "／" + sub.szName).c_str());
        m_ids.push_back(std::string(group.szKey) + "," + sub.szKey);
      }
    }
  }
  int row = 0;
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (win::EqualNoCase(m_ids[i], select)) row = static_cast<int>(i);
  if (!m_ids.empty()) m_lstLists.SetCurSel(row);
  m_btnOK.EnableWindow(!m_ids.empty());
}

BOOL CSelectListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kKindId && code == CBN_SELCHANGE) {
    FillRows(m_strID);
    return TRUE;
  }
  if (id == kListsId && code == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSelectListDlg::OnOK() {
  const int kind = m_cboKind.GetCurSel();
  const int row = m_lstLists.GetCurSel();
  if (kind < 0 || static_cast<size_t>(kind) >= m_kinds.size() || row < 0 ||
      static_cast<size_t>(row) >= m_ids.size())
    return;
  m_nChosenType = m_kinds[static_cast<size_t>(kind)];
  m_strChosenID = m_ids[static_cast<size_t>(row)];
  CDialog::OnOK();
}
