#include "qo/pane/TabNameDlg.h"

#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PaneFrame.h"
#include "win/ButtonTexts.h"
#include "win/TextUtil.h"

namespace {

using pane::shared::kDialogStyle;

constexpr char kRenameCaption[] = "重新命名";
constexpr char kLabel[] = "名稱:";

}  // namespace

CTabNameDlg::CTabNameDlg(const std::string& name, CWnd* pAsking)
    : CDialog(kTemplateId, pAsking), m_strName(name), m_pAsking(pAsking) {
  SetTemplate(kDialogStyle, 180, 54, kRenameCaption);
}

BOOL CTabNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_label.Create(kLabel, WS_CHILD | WS_VISIBLE | SS_LEFT, rc(7, 9, 40, 19), this);
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rc(42, 7, 173, 19),
                this, kNameEdit);
  m_btnOk.Create(win::kOkText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(66, 32, 116, 46), this, IDOK);
  m_btnCancel.Create(win::kCancelText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(123, 32, 173, 46),
                     this, IDCANCEL);
  SetDlgItemText(kNameEdit, m_strName.c_str());
  m_edit.SetSel(0, -1);
  GotoDlgCtrl(&m_edit);
  return FALSE;
}

void CTabNameDlg::OnOK() {
  CWnd* asking = m_pAsking && m_pAsking->GetSafeHwnd() ? m_pAsking : nullptr;
  BOOL fromFrame = FALSE;
  if (auto* frame = DYNAMIC_DOWNCAST(CPaneFrame, asking)) {
    asking = frame->GetPageViewWnd();
    fromFrame = TRUE;
  }
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, asking);
  if (!view) {
    // Nobody to check the name against: nothing is renamed.
    OnCancel();
    return;
  }
  std::string text;
  GetDlgItemText(kNameEdit, text);
  text = win::Trim(text);
  // The name the tab already has is no collision.
  if (text.empty() || text != m_strName) {
    if (view->CheckNameTaken(text, fromFrame ? 1 : 0)) {
      // The view has told the user why; let them type another name.
      SetDlgItemText(kNameEdit, "");
      GotoDlgCtrl(&m_edit);
      return;
    }
  }
  m_strName = text;
  CDialog::OnOK();
}
