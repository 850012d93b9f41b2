#include "qo/pane/PageArrangeDlg.h"

#include "qo/pane/PaneShared.h"
#include "qoCommon/QoCommon.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/TextUtil.h"

namespace {

using pane::shared::kDialogStyle;
using pane::shared::kNameTakenText;

// The tab menu's "調整順序..." without its dots.
constexpr UINT kArrangeCaption = 59322;
constexpr UINT kArrangeTipUp = 43615;
constexpr UINT kArrangeTipDown = 43616;
constexpr UINT kArrangeTipRename = 43617;

}  // namespace

CPageArrangeDlg::CPageArrangeDlg(const std::vector<std::string>& names,
                                 const std::vector<int>& order, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_names(names), m_order(order) {
  SetTemplate(kDialogStyle, 180, 150,
              win::TrimRight(win::LoadStringText(kArrangeCaption), ". ").c_str());
}

BOOL CPageArrangeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_rows.clear();
  for (size_t i = 0; i < m_names.size() && i < m_order.size(); ++i)
    m_rows.push_back({m_order[i], m_names[i]});
  m_nEditing = -1;

  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_list.Create(child | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, rc(7, 7, 142, 120), this,
                kIdList);
  // Icon buttons with their tips; one whose bitmap the library lacks shows its tip as caption.
  struct Icon {
    CQOIconButton* button;
    int id;
    UINT tip;
    UINT bitmap;
    int image;
  } icons[] = {{&m_btnUp, kIdUp, kArrangeTipUp, 55, 3},
               {&m_btnDown, kIdDown, kArrangeTipDown, 55, 4},
               {&m_btnRename, kIdRename, kArrangeTipRename, 51, 3}};
  m_toolTip.Create(this);
  for (int i = 0; i < 3; ++i) {
    const Icon& icon = icons[i];
    icon.button->Create("", child, rc(148, 7 + i * 18, 173, 21 + i * 18), this,
                        static_cast<UINT>(icon.id));
    if (!icon.button->SetBitmap(icon.bitmap, 16, 16, icon.image, RGB(192, 192, 192)))
      icon.button->SetWindowText(win::LoadStringText(icon.tip).c_str());
    icon.button->SetStyle(2);
    if (m_toolTip.GetSafeHwnd()) m_toolTip.AddTool(icon.button, icon.tip);
  }
  m_editName.Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc(7, 7, 142, 19), this, kIdNameEdit);
  m_btnOk.Create("確定", child | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(66, 128, 116, 142), this, IDOK);
  m_btnCancel.Create("取消", child | WS_TABSTOP, rc(123, 128, 173, 142), this, IDCANCEL);

  const int count = static_cast<int>(m_rows.size());
  FillList(m_nShown >= 0 && m_nShown < count ? m_nShown : (count > 0 ? 0 : -1));
  UpdateButtons();
  GotoDlgCtrl(&m_list);
  return FALSE;
}

void CPageArrangeDlg::FillList(int nSelect) {
  m_list.ResetContent();
  for (const CRow& row : m_rows) m_list.AddString(row.strName.c_str());
  if (nSelect >= 0) m_list.SetCurSel(nSelect);
}

void CPageArrangeDlg::UpdateButtons() {
  const int sel = m_list.GetCurSel();
  const int count = m_list.GetCount();
  m_btnUp.EnableWindow(sel > 0);
  m_btnDown.EnableWindow(sel >= 0 && sel + 1 < count);
  m_btnRename.EnableWindow(sel >= 0);
}

void CPageArrangeDlg::Move(int nStep) {
  const int sel = m_list.GetCurSel();
  const int to = sel + nStep;
  // The first entry goes no higher and the last no lower.
  if (sel < 0 || to < 0 || to >= static_cast<int>(m_rows.size())) return;
  std::swap(m_rows[static_cast<size_t>(sel)], m_rows[static_cast<size_t>(to)]);
  FillList(to);
  UpdateButtons();
}

void CPageArrangeDlg::StartRename() {
  const int sel = m_list.GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_rows.size())) return;
  m_nEditing = sel;
  m_editName.SetWindowText(m_rows[static_cast<size_t>(sel)].strName.c_str());
  m_editName.ShowWindow(SW_SHOW);
  m_editName.SetSel(0, -1);
  GotoDlgCtrl(&m_editName);
}

BOOL CPageArrangeDlg::EndRename(bool bCommit) {
  if (m_nEditing < 0) return TRUE;
  const int row = m_nEditing;
  if (bCommit) {
    std::string text;
    m_editName.GetWindowText(text);
    const std::string name = win::Trim(text);
    UINT refusal = name.empty() ? kMsgEmptyName : 0;
    // Names stay apart, as the rename commands keep them; the entry's own name is no collision.
    for (size_t i = 0; !refusal && i < m_rows.size(); ++i)
      if (static_cast<int>(i) != row && m_rows[i].strName == name) refusal = kNameTakenText;
    if (refusal) {
      qoShowMessage(GetSafeHwnd(), refusal, MB_OK | MB_ICONEXCLAMATION);
      GotoDlgCtrl(&m_editName);
      return FALSE;
    }
    m_rows[static_cast<size_t>(row)].strName = name;
  }
  m_nEditing = -1;
  m_editName.ShowWindow(SW_HIDE);
  FillList(row);
  UpdateButtons();
  GotoDlgCtrl(&m_list);
  return TRUE;
}

BOOL CPageArrangeDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
  // Enter and Escape in the edit end the editing, not the dialog.
  if (m_nEditing >= 0 && pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_editName.m_hWnd &&
      (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    EndRename(pMsg->wParam == VK_RETURN);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CPageArrangeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Another control used while a name is edited ends the editing without the name, so that it
  // cannot land on an entry that moved meanwhile.
  if (m_nEditing >= 0 && id != kIdNameEdit && id != IDOK && id != IDCANCEL &&
      (code == BN_CLICKED || code == LBN_SELCHANGE || code == LBN_DBLCLK))
    EndRename(false);
  if (id == kIdList) {
    if (code == LBN_SELCHANGE) UpdateButtons();
    if (code == LBN_DBLCLK) StartRename();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kIdUp:
        Move(-1);
        return TRUE;
      case kIdDown:
        Move(1);
        return TRUE;
      case kIdRename:
        StartRename();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPageArrangeDlg::OnOK() {
  // A name typed but not yet taken is taken with OK; a refused one keeps the dialog open.
  if (m_nEditing >= 0 && !EndRename(true)) return;
  m_order.clear();
  m_names.clear();
  for (const CRow& row : m_rows) {
    m_order.push_back(row.nFormer);
    m_names.push_back(row.strName);
  }
  CDialog::OnOK();
}

void CPageArrangeDlg::OnCancel() {
  m_nEditing = -1;
  CDialog::OnCancel();
}
