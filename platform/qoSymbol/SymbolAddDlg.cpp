#include "qoSymbol/SymbolAddDlg.h"

#include <algorithm>

#include "qoSymbol/ListEditors.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace qosymbol::adddlg {

constexpr char kCaption[] = "加入自選清單";
constexpr char kListsLabel[] = "加入到清單：";
constexpr char kNoListText[] = "沒有可加入的自選清單。";
constexpr char kNotStoredText[] = "自選清單無法儲存。";

using qosymbol::detail::DialogRect;

}  // namespace qosymbol::adddlg

namespace adddlg = qosymbol::adddlg;

CSymbolAddDlg::CSymbolAddDlg(CQOSymbolListMgr* pMgr, CSymbolTableMgr* pTable,
                             const std::string& symbols, const std::string& listID, CWnd* pParent)
    : CDialog(0, pParent), m_pMgr(pMgr), m_pTable(pTable) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 180, 150,
              adddlg::kCaption);
  for (const std::string& s : win::SplitTrimmed(symbols, ',', " "))
    if (!s.empty() && std::find(m_symbols.begin(), m_symbols.end(), s) == m_symbols.end())
      m_symbols.push_back(s);
  CListID id;
  if (!listID.empty() && id.FromStringForList(listID)) m_strListID = id.GetID();
}

BOOL CSymbolAddDlg::OnInitDialog() {
  std::string shown;
  for (const std::string& s : m_symbols)
    shown += (shown.empty() ? "" : "、") + qosymbol::detail::EntryText(m_pTable, s);
  m_lblSymbols.Create(("商品：" + shown).c_str(), WS_CHILD | WS_VISIBLE | SS_ENDELLIPSIS,
                      adddlg::DialogRect(this, 7, 7, 173, 19), this, kSymbolsId);
  m_lblLists.Create(adddlg::kListsLabel, WS_CHILD | WS_VISIBLE,
                    adddlg::DialogRect(this, 7, 22, 173, 32), this, 0xFFFF);
  m_lstLists.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                    adddlg::DialogRect(this, 7, 34, 173, 124), this, kListsId);
  m_btnOK.Create(qosymbol::detail::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 adddlg::DialogRect(this, 69, 129, 119, 143), this, IDOK);
  m_btnCancel.Create(qosymbol::detail::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     adddlg::DialogRect(this, 123, 129, 173, 143), this, IDCANCEL);
  const int count = m_pMgr ? m_pMgr->GetQOSymbolListCount(LIST_TYPE_USER) : 0;
  const int def = m_pMgr ? m_pMgr->GetDefaultListIdx() : -1;
  // The given list is picked first, else the default one, else the first.
  int given = -1, fallback = -1;
  for (int i = 0; i < count; ++i) {
    QOSymbolListInfo info{};
    if (!m_pMgr->GetQOSymbolListInfo(i, &info, LIST_TYPE_USER)) continue;
    const int row = m_lstLists.AddString(info.szName[0] ? info.szName : info.szID);
    m_listIds.push_back(info.szID);
    if (!m_strListID.empty() && win::EqualNoCase(m_strListID, info.szID)) given = row;
    if (i == def) fallback = row;
  }
  if (!m_listIds.empty()) m_lstLists.SetCurSel(given >= 0 ? given : std::max(fallback, 0));
  if (m_listIds.empty() || m_symbols.empty()) {
    m_lblLists.SetWindowText(m_listIds.empty() ? adddlg::kNoListText : adddlg::kListsLabel);
    m_btnOK.EnableWindow(FALSE);
  }
  CDialog::OnInitDialog();
  GotoDlgCtrl(&m_lstLists);
  return FALSE;
}

BOOL CSymbolAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListsId && HIWORD(wParam) == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSymbolAddDlg::OnOK() {
  const int sel = m_lstLists.GetCurSel();
  if (!m_pMgr || sel < 0 || static_cast<size_t>(sel) >= m_listIds.size() || m_symbols.empty())
    return;
  const std::string id = m_listIds[static_cast<size_t>(sel)];
  CListID list(LIST_TYPE_USER, id);
  std::string ids;
  std::vector<std::string> entries;
  m_pMgr->GetSymbolListIDs(LIST_TYPE_USER, id, ids, &entries);
  int added = 0;
  for (const std::string& symbol : m_symbols) {
    const bool held = std::any_of(entries.begin(), entries.end(), [&](const std::string& e) {
      return win::EqualNoCase(e, symbol);
    });
    if (held || !CQOSymbolListMgr::IsValidEntry(symbol) || CQOSymbolListMgr::IsLabelEntry(symbol))
      continue;
    const int end = static_cast<int>(entries.size());
    if (!m_pMgr->InsertSymbolList(list, end > 0 ? end - 1 : 0, symbol, end == 0)) continue;
    entries.push_back(symbol);
    ++added;
  }
  if (added == 0) {
    // Nothing to add: the user may pick another list or cancel.
    qosymbol::detail::ShowNote(this, qosymbol::detail::kInListText);
    return;
  }
  m_bChanged = true;
  m_strChosen = id;
  if (!m_pMgr->SaveSymbolList()) qosymbol::detail::ShowNote(this, adddlg::kNotStoredText);
  CDialog::OnOK();
}
