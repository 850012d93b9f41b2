// The report control's in-place edit, drop-down list and in-place buttons.

#include "toolkit/ReportInplaceControls.h"

#include <algorithm>

#include "toolkit/ReportControl.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CXTPReportInplaceEdit, CWnd)  // CEdit has no record of its own
IMPLEMENT_DYNAMIC(CXTPReportInplaceList, CWnd)
IMPLEMENT_DYNAMIC(CXTPReportInplaceButton, CWnd)

namespace {

// The list shows this many choices at most; the rest scroll.
constexpr int kListMaxShown = 10;

BOOL IsControlOrChild(CXTPReportControl* pControl, CWnd* pWnd) {
  return pWnd && pControl->m_hWnd && (pWnd->m_hWnd == pControl->m_hWnd || pControl->IsChild(pWnd));
}

}  // namespace

void CXTPReportInplaceControlBase::SetItemArgs(const XTP_REPORTRECORDITEM_ARGS* pItemArgs) {
  m_args = pItemArgs ? *pItemArgs : XTP_REPORTRECORDITEM_ARGS{};
}

// ---- Edit ----

CXTPReportInplaceEdit::CXTPReportInplaceEdit() = default;
CXTPReportInplaceEdit::~CXTPReportInplaceEdit() = default;

void CXTPReportInplaceEdit::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                                   const std::string& strText) {
  CXTPReportControl* pControl = pItemArgs->pControl;
  if (!pControl || !pControl->m_hWnd) return;
  m_strOriginal = strText;
  SetItemArgs(nullptr);  // the text below is not the user's typing
  if (!m_hWnd && !CEdit::Create(WS_CHILD | ES_AUTOHSCROLL, pItemArgs->rcItem, pControl, 0)) return;
  SetFont(pControl->GetPaintManager()->GetTextFont(), FALSE);
  CXTPReportRecordItemEditOptions* pOptions =
      pItemArgs->pItem ? pItemArgs->pItem->GetEditOptions(pItemArgs->pColumn) : nullptr;
  LimitText(pOptions ? pOptions->m_nMaxLength : 0);
  SetWindowText(strText.c_str());
  SetItemArgs(pItemArgs);
  MoveWindow(&pItemArgs->rcItem);
  ShowWindow(SW_SHOW);
  SetFocus();
  if (!pOptions || pOptions->m_bSelectTextOnEdit)
    SetSel(0, -1);
  else
    SetSel(static_cast<int>(strText.size()), static_cast<int>(strText.size()));
}

void CXTPReportInplaceEdit::HideWindow() {
  SetItemArgs(nullptr);
  if (m_hWnd) ShowWindow(SW_HIDE);
}

BOOL CXTPReportInplaceEdit::PreTranslateMessage(MSG* pMsg) {
  CXTPReportControl* pControl = GetControl();
  if (pMsg->message == WM_KEYDOWN && pControl && GetItem()) {
    switch (pMsg->wParam) {
      case VK_RETURN:
        pControl->EditItem(nullptr);
        pControl->SetFocus();
        return TRUE;
      case VK_ESCAPE:
        pControl->CancelEdit();
        pControl->SetFocus();
        return TRUE;
      case VK_UP:
      case VK_DOWN:
        for (CXTPReportInplaceButton* pButton : pControl->GetInplaceButtons()) {
          if (pButton->GetID() == XTP_ID_REPORT_SPINBUTTON) {
            pButton->Press(pMsg->wParam == VK_UP ? 1 : -1);
            return TRUE;
          }
        }
        break;
      default:
        break;
    }
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CXTPReportInplaceEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  CXTPReportControl* pControl = GetControl();
  if (!pControl || !GetItem() || pControl->GetActiveItem() != GetItem()) return;
  // The list and the buttons are the control's children: editing goes on while they have it.
  if (IsControlOrChild(pControl, pNewWnd)) return;
  pControl->EditItem(nullptr);
}

UINT CXTPReportInplaceEdit::OnGetDlgCode() {
  return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
}

// ---- List ----

CXTPReportInplaceList::CXTPReportInplaceList() = default;
CXTPReportInplaceList::~CXTPReportInplaceList() = default;

int CXTPReportInplaceList::ItemHeight() const {
  CXTPReportControl* pControl = GetControl();
  return (pControl ? pControl->GetPaintManager()->GetTextFontHeight() : 12) + 4;
}

void CXTPReportInplaceList::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs,
                                   CXTPReportRecordItemConstraints* pConstraints) {
  CXTPReportControl* pControl = pItemArgs->pControl;
  if (!pControl || !pControl->m_hWnd || !pConstraints || pConstraints->GetCount() == 0) return;
  SetItemArgs(pItemArgs);
  m_items.clear();
  for (int i = 0; i < pConstraints->GetCount(); ++i) m_items.push_back(pConstraints->GetAt(i));
  const std::string caption =
      pItemArgs->pItem ? pItemArgs->pItem->GetCaption(pItemArgs->pColumn) : std::string();
  m_nCurSel = -1;
  m_nTopIndex = 0;
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->m_strConstraint == caption) m_nCurSel = static_cast<int>(i);
  // Below the item, or above it where the control has no room below.
  const CRect rcItem = pItemArgs->rcItem;
  const CRect rcClient = pControl->GetControlClientRect();
  const int h = ItemHeight() * std::min(GetCount(), kListMaxShown) + 2;
  CRect rc(rcItem.left, rcItem.bottom, rcItem.right, rcItem.bottom + h);
  if (rc.bottom > rcClient.bottom && rcItem.top - h >= rcClient.top)
    rc.OffsetRect(0, -h - rcItem.Height());
  if (!m_hWnd && !CWnd::Create(nullptr, "", WS_CHILD, rc, pControl, 0)) return;
  MoveWindow(&rc);
  SetCurSel(m_nCurSel);
  ShowWindow(SW_SHOW);
  SetFocus();
}

void CXTPReportInplaceList::SetCurSel(int nIndex) {
  m_nCurSel = nIndex >= 0 && nIndex < GetCount() ? nIndex : -1;
  if (m_nCurSel >= 0) {
    if (m_nCurSel < m_nTopIndex) m_nTopIndex = m_nCurSel;
    if (m_nCurSel >= m_nTopIndex + kListMaxShown) m_nTopIndex = m_nCurSel - kListMaxShown + 1;
  }
  if (m_hWnd) Invalidate(FALSE);
}

CRect CXTPReportInplaceList::GetItemRect(int nIndex) const {
  CRect rcClient;
  GetClientRect(&rcClient);
  const int h = ItemHeight();
  const int y = 1 + (nIndex - m_nTopIndex) * h;
  return CRect(1, y, rcClient.right - 1, y + h);
}

int CXTPReportInplaceList::ItemFromPoint(CPoint point) const {
  for (int i = m_nTopIndex; i < GetCount() && i < m_nTopIndex + kListMaxShown; ++i)
    if (GetItemRect(i).PtInRect(point)) return i;
  return -1;
}

std::string CXTPReportInplaceList::GetItemText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_items[static_cast<size_t>(nIndex)]->m_strConstraint
                                            : std::string();
}

void CXTPReportInplaceList::Close() {
  m_bClosing = TRUE;
  SetItemArgs(nullptr);
  m_items.clear();
  m_nCurSel = -1;
  if (m_hWnd) ShowWindow(SW_HIDE);
  m_bClosing = FALSE;
}

void CXTPReportInplaceList::Apply() {
  CXTPReportControl* pControl = GetControl();
  CXTPReportRecordItem* pItem = GetItem();
  if (!pControl || !pItem || m_nCurSel < 0) {
    Cancel();
    return;
  }
  CXTPReportRecordItemConstraint* pConstraint = m_items[static_cast<size_t>(m_nCurSel)];
  XTP_REPORTRECORDITEM_ARGS args = m_args;
  Close();
  CXTPReportInplaceEdit* pEdit = pControl->GetInplaceEdit();
  if (pEdit && pEdit->GetItem() == pItem && pEdit->IsWindowVisible()) {
    // The choice goes through the edit, so it is taken as typed text would be.
    pEdit->SetWindowText(pConstraint->m_strConstraint.c_str());
  } else {
    pItem->OnConstraintChanged(&args, pConstraint);
    pControl->SendMessageToParent(args.pRow, pItem, args.pColumn, XTP_NM_REPORT_VALUECHANGED,
                                  nullptr);
  }
  pControl->EditItem(nullptr);
  pControl->SetFocus();
}

void CXTPReportInplaceList::Cancel() {
  CXTPReportControl* pControl = GetControl();
  CXTPReportRecordItem* pItem = GetItem();
  Close();
  if (!pControl) return;
  CXTPReportInplaceEdit* pEdit = pControl->GetInplaceEdit();
  if (pEdit && pItem && pEdit->GetItem() == pItem && pEdit->IsWindowVisible())
    pEdit->SetFocus();
  else
    pControl->SetFocus();
}

void CXTPReportInplaceList::OnPaint() {
  CPaintDC dc(this);
  CXTPReportControl* pControl = GetControl();
  CRect rc;
  GetClientRect(&rc);
  if (!pControl) {
    dc.FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    return;
  }
  CXTPReportPaintManager* pPaintManager = pControl->GetPaintManager();
  dc.FillSolidRect(&rc, pPaintManager->m_clrControlBack);
  dc.Draw3dRect(&rc, pPaintManager->m_clrControlDark, pPaintManager->m_clrControlDark);
  CFont* pOld = dc.SelectObject(pPaintManager->GetTextFont());
  dc.SetBkMode(TRANSPARENT);
  for (int i = m_nTopIndex; i < GetCount() && i < m_nTopIndex + kListMaxShown; ++i) {
    CRect rcItem = GetItemRect(i);
    if (i == m_nCurSel) {
      dc.FillSolidRect(&rcItem, pPaintManager->m_clrHighlight);
      dc.SetTextColor(pPaintManager->m_clrHighlightText);
    } else {
      dc.SetTextColor(pPaintManager->m_clrWindowText);
    }
    rcItem.DeflateRect(3, 0);
    dc.DrawText(GetItemText(i), &rcItem,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  dc.SelectObject(pOld);
}

BOOL CXTPReportInplaceList::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPReportInplaceList::OnLButtonUp(UINT, CPoint point) {
  const int n = ItemFromPoint(point);
  if (n < 0) return;
  SetCurSel(n);
  Apply();
}

void CXTPReportInplaceList::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_UP:
      SetCurSel(std::max(0, m_nCurSel - 1));
      break;
    case VK_DOWN:
      SetCurSel(std::min(GetCount() - 1, m_nCurSel + 1));
      break;
    case VK_HOME:
      SetCurSel(0);
      break;
    case VK_END:
      SetCurSel(GetCount() - 1);
      break;
    case VK_RETURN:
      Apply();
      break;
    case VK_ESCAPE:
      Cancel();
      break;
    default:
      break;
  }
}

void CXTPReportInplaceList::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  // Wherever the focus went, the list closes without a choice and leaves the focus there.
  if (!m_bClosing && GetItem()) Close();
}

// ---- Buttons ----

CXTPReportInplaceButton::CXTPReportInplaceButton(UINT nID) : m_nID(nID) {}
CXTPReportInplaceButton::~CXTPReportInplaceButton() {
  // Shown buttons are listed by their control; one that goes with its options leaves the list.
  if (CXTPReportControl* pControl = GetControl()) {
    auto& shown = pControl->GetInplaceButtons();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
  }
}

void CXTPReportInplaceButton::Create(XTP_REPORTRECORDITEM_ARGS* pItemArgs, CRect rcButton) {
  CXTPReportControl* pControl = pItemArgs->pControl;
  if (!pControl || !pControl->m_hWnd) return;
  if (!m_hWnd && !CWnd::Create(nullptr, "", WS_CHILD, rcButton, pControl, m_nID)) return;
  SetItemArgs(pItemArgs);
  m_bPressed = FALSE;
  m_nSpinDirection = 0;
  MoveWindow(&rcButton);
  ShowWindow(SW_SHOW);
  Invalidate(FALSE);
}

void CXTPReportInplaceButton::HideWindow() {
  SetItemArgs(nullptr);
  m_bPressed = FALSE;
  m_nSpinDirection = 0;
  if (m_hWnd) ShowWindow(SW_HIDE);
}

void CXTPReportInplaceButton::Press(int nSpinDirection) {
  CXTPReportRecordItem* pItem = GetItem();
  if (!pItem) return;
  const int nOld = m_nSpinDirection;
  m_nSpinDirection = nSpinDirection;
  pItem->OnInplaceButtonDown(this);
  m_nSpinDirection = nOld;
}

void CXTPReportInplaceButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (CXTPReportControl* pControl = GetControl())
    pControl->GetPaintManager()->DrawInplaceButton(&dc, this, rc);
  else
    dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}

BOOL CXTPReportInplaceButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPReportInplaceButton::OnLButtonDown(UINT, CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  m_bPressed = TRUE;
  m_nSpinDirection = m_nID == XTP_ID_REPORT_SPINBUTTON ? (point.y < rc.Height() / 2 ? 1 : -1) : 0;
  Invalidate(FALSE);
  if (CXTPReportRecordItem* pItem = GetItem()) pItem->OnInplaceButtonDown(this);
}

void CXTPReportInplaceButton::OnLButtonUp(UINT, CPoint) {
  m_bPressed = FALSE;
  m_nSpinDirection = 0;
  if (m_hWnd) Invalidate(FALSE);
}
