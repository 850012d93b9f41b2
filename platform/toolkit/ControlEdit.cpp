#include "toolkit/ControlEdit.h"

#include "toolkit/CommandBar.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CXTPEdit, CWnd)
IMPLEMENT_DYNCREATE(CXTPControlEdit, CXTPControl)

BOOL CXTPEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && m_pControl) {
    const HWND self = m_hWnd;
    const int handled = m_pControl->OnHookKeyDown(static_cast<UINT>(pMsg->wParam), pMsg->lParam);
    if (handled == 1) return TRUE;
    // The control may be gone with its bar: nothing of this window is touched then.
    if (handled == 2 || !::IsWindow(self) || !m_pControl) return FALSE;
    // Tab, Escape and Enter are the bar's keyboard navigation (Enter runs the control).
    if (CXTPCommandBar* pBar = m_pControl->GetParent()) {
      const int answer = pBar->OnEditKeyDown(m_pControl, static_cast<UINT>(pMsg->wParam));
      if (answer == 1) return TRUE;
      if (answer == 2 || !::IsWindow(self)) return FALSE;
    } else if (pMsg->wParam == VK_RETURN) {
      m_pControl->OnExecute();
      return TRUE;
    }
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CXTPEdit::OnSetFocus(CWnd* pOldWnd) {
  CEdit::OnSetFocus(pOldWnd);
  if (m_pControl) m_pControl->OnSetFocus(pOldWnd ? pOldWnd->GetSafeHwnd() : nullptr);
}

void CXTPEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  if (m_pControl) m_pControl->OnKillFocus(pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr);
}

CXTPControlEdit::CXTPControlEdit() {
  m_controlType = xtpControlEdit;
  m_nWidth = 100;
}

CXTPControlEdit::~CXTPControlEdit() {
  if (m_pEdit) m_pEdit->DetachControl();
}

CXTPEdit* CXTPControlEdit::CreateEditWindow() { return new CXTPEdit(this); }

std::string CXTPEdit::TextOf(const CXTPEdit* pEdit, const std::string& kept) {
  if (!pEdit || !pEdit->GetSafeHwnd()) return kept;
  std::string text;
  pEdit->GetWindowText(text);
  return text;
}

std::string CXTPControlEdit::GetEditText() const {
  return CXTPEdit::TextOf(m_pEdit.get(), m_strEditText);
}

void CXTPControlEdit::SetEditText(LPCSTR lpszText) {
  m_strEditText = lpszText ? lpszText : "";
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetWindowText(m_strEditText.c_str());
  RedrawParent();
}

void CXTPControlEdit::SetReadOnly(BOOL bReadOnly) {
  m_bReadOnly = bReadOnly;
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetReadOnly(bReadOnly);
}

CSize CXTPControlEdit::GetSize(CXTPPaintManager* pPaintManager, BOOL) {
  int cx = m_nWidth > 0 ? m_nWidth : 100;
  if (m_buttonStyle == xtpButtonCaption || m_buttonStyle == xtpButtonIconAndCaption)
    cx += pPaintManager->GetTextWidth(m_strCaption) + 8;
  return CSize(cx, pPaintManager->GetControlHeight());
}

void CXTPControlEdit::SetParent(CXTPCommandBar* pParent) {
  if (pParent != m_pParent) m_pEdit.reset();  // the window lives in the old bar
  CXTPControl::SetParent(pParent);
}

void CXTPControlEdit::SetRect(const CRect& rcControl) {
  CXTPControl::SetRect(rcControl);
  if (!m_pParent || !m_pParent->GetSafeHwnd()) return;
  if (rcControl.IsRectEmpty() || !IsVisible()) {
    if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->ShowWindow(SW_HIDE);
    return;
  }
  CRect rcEdit = rcControl;
  if (m_buttonStyle == xtpButtonCaption || m_buttonStyle == xtpButtonIconAndCaption)
    rcEdit.left += m_pParent->GetPaintManager()->GetTextWidth(m_strCaption) + 8;
  rcEdit.DeflateRect(2, 3);
  if (!m_pEdit) {
    m_pEdit.reset(CreateEditWindow());
    if (!m_pEdit ||
        !m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, rcEdit, m_pParent, static_cast<UINT>(m_nId))) {
      m_pEdit.reset();
      return;
    }
    m_pEdit->SetFont(m_pParent->GetPaintManager()->GetRegularFont());
    m_pEdit->SetWindowText(m_strEditText.c_str());
    m_pEdit->SetReadOnly(m_bReadOnly);
  } else {
    m_pEdit->MoveWindow(&rcEdit);
  }
  m_pEdit->ShowWindow(SW_SHOWNA);
}

void CXTPControlEdit::Draw(CDC* pDC) {
  if (!m_pParent) return;
  CXTPPaintManager* pm = m_pParent->GetPaintManager();
  CRect rc = m_rcControl;
  pDC->SetBkMode(TRANSPARENT);
  if (m_buttonStyle == xtpButtonCaption || m_buttonStyle == xtpButtonIconAndCaption) {
    CRect rcCaption = rc;
    rcCaption.right = rc.left + pm->GetTextWidth(m_strCaption) + 8;
    pDC->SetTextColor(m_bEnabled ? pm->m_clrBarText : pm->m_clrBarTextDisabled);
    pDC->DrawText(m_strCaption, &rcCaption, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    rc.left = rcCaption.right;
  }
  rc.DeflateRect(1, 2);
  pDC->FillSolidRect(&rc, m_bEnabled ? RGB(255, 255, 255) : pm->m_clrBarFace);
  pDC->Draw3dRect(&rc, pm->m_clrBarShadow, pm->m_clrBarShadow);
  if (!m_pEdit || !m_pEdit->GetSafeHwnd()) {
    CRect rcText = rc;
    rcText.DeflateRect(3, 0);
    pDC->SetTextColor(pm->m_clrBarText);
    pDC->DrawText(m_strEditText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
}

void CXTPControlEdit::OnClick(BOOL, CPoint) {
  if (m_bEnabled && m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->SetFocus();
}

void CXTPControlEdit::OnEditChanged() {
  if (m_pEdit && m_pEdit->GetSafeHwnd()) m_pEdit->GetWindowText(m_strEditText);
}
