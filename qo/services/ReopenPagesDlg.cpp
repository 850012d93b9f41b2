#include "qo/services/ReopenPagesDlg.h"

#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr DWORD kReopenDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr UINT kReopenCaptionText = 69410;
constexpr UINT kReopenPromptText = 69411;

}  // namespace

CReopenPagesDlg::CReopenPagesDlg() : CDialog(kTemplateId, nullptr) {
  SetTemplate(kReopenDialogStyle, 200, 120, win::LoadStringText(kReopenCaptionText));
}

CReopenPagesDlg::~CReopenPagesDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CReopenPagesDlg::Create(CWnd* pParent) {
  m_pParentWnd = pParent;
  if (!CDialog::Create(kTemplateId, pParent)) return FALSE;
  ShowWindow(SW_SHOW);
  CenterWindow();
  return TRUE;
}

BOOL CReopenPagesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_label.Create(win::LoadStringText(kReopenPromptText).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT,
                 rc(7, 7, 193, 17), this);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                    LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                rc(7, 20, 193, 94), this, kPageList);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(89, 99, 139, 113), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(143, 99, 193, 113),
                     this, IDCANCEL);
  m_list.ResetContent();
  for (size_t i = 0; i + 1 < m_input.size(); i += 2) {
    if (m_input[i].empty() || m_input[i + 1].empty()) continue;
    const int index = m_list.AddString(m_input[i].c_str());
    m_list.SetItemData(index, static_cast<DWORD_PTR>(i / 2));
    m_list.SetCheck(index, BST_CHECKED);
  }
  m_list.SetFocus();
  return FALSE;
}

void CReopenPagesDlg::OnOK() {
  m_output.clear();
  for (int i = 0; i < m_list.GetCount(); ++i) {
    if (m_list.GetCheck(i) != BST_CHECKED) continue;
    const size_t pair = static_cast<size_t>(m_list.GetItemData(i)) * 2;
    if (pair + 1 < m_input.size()) m_output.push_back(m_input[pair] + ";" + m_input[pair + 1]);
  }
  Close();
}

void CReopenPagesDlg::OnCancel() {
  m_output.clear();
  Close();
}

void CReopenPagesDlg::OnClose() { OnCancel(); }

void CReopenPagesDlg::Close() {
  CWnd* parent = m_pParentWnd;
  DestroyWindow();
  if (parent && parent->GetSafeHwnd()) parent->PostMessage(WM_COMMAND, kClosedCommand, 0);
}
