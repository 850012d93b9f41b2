/*
 * Turns a typed text into one symbol id through a modal box. The constructor only stores its
 * inputs and sets the frame template; OnInitDialog creates the controls and fills the list, and
 * each change of the edit text fills it again. Refill keeps the found ids in m_ids beside the list
 * rows, and OnOK uses the selected row number to pick one of them.
 */
#include "qoSymbol/SymbolSearchDlg.h"

#include "qoSymbol/ListEditors.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoSymbol/SymbolTableMgr.h"

CSymbolSearchDlg::CSymbolSearchDlg(const CQOSymbolListMgr* pMgr, CSymbolTableMgr* pTable,
                                   const std::string& text, const std::vector<std::string>& list,
                                   CWnd* pParent)
    : CDialog(0, pParent), m_pMgr(pMgr), m_pTable(pTable), m_strText(text), m_list(list) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 170, "商品搜尋");
}

BOOL CSymbolSearchDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rc(7, 7, 193, 21),
                this, kEdit);
  m_listBox.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                   rc(7, 25, 193, 145), this, kList);
  m_btnOK.Create(qosymbol::detail::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(89, 150, 139, 164), this, IDOK);
  m_btnCancel.Create(qosymbol::detail::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     rc(143, 150, 193, 164), this, IDCANCEL);
  m_edit.SetWindowText(m_strText.c_str());
  Refill();
  return CDialog::OnInitDialog();
}

void CSymbolSearchDlg::Refill() {
  // Row i of the list box must stay entry i of m_ids, since OnOK reads the id by row number; a
  // sorting list style would break this.
  m_ids = m_pMgr ? m_pMgr->FindSymbols(m_pTable, m_strText, m_list, kMaxRows)
                 : std::vector<std::string>{};
  m_listBox.ResetContent();
  for (const std::string& id : m_ids) {
    std::string name;
    if (m_pTable) m_pTable->LookUpSymbolGetString(SYMQ_NAME, id, std::string(), name);
    m_listBox.AddString((id + "  " + name).c_str());
  }
  if (m_ids.size() == 1) m_listBox.SetCurSel(0);
}

BOOL CSymbolSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kEdit && code == EN_CHANGE) {
    m_edit.GetWindowText(m_strText);
    // A new text searches the table; a given list stays as it was.
    m_list.clear();
    Refill();
    return TRUE;
  }
  // LBN_DBLCLK arrives only because the box is created with LBS_NOTIFY.
  if (id == kList && code == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CSymbolSearchDlg::OnOK() {
  int sel = m_listBox.GetCurSel();
  // GetCurSel is negative without a selection. With one id listed that becomes row 0; with three
  // listed it stays negative and the chosen id is left empty.
  if (sel < 0 && m_ids.size() == 1) sel = 0;
  m_strChosen = sel >= 0 && static_cast<size_t>(sel) < m_ids.size()
                    ? m_ids[static_cast<size_t>(sel)]
                    : std::string();
  CDialog::OnOK();
}
