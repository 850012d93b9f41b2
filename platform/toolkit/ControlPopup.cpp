#include "toolkit/ControlPopup.h"

#include "toolkit/CommandBars.h"
#include "toolkit/Controls.h"
#include "toolkit/PaintManager.h"
#include "toolkit/PopupBar.h"
#include "win/Menu.h"

IMPLEMENT_DYNCREATE(CXTPControlPopup, CXTPControl)

CXTPControlPopup::CXTPControlPopup() { m_controlType = xtpControlPopup; }

CXTPControlPopup::~CXTPControlPopup() = default;

CXTPControlPopup* CXTPControlPopup::CreateControlPopup(XTPControlType controlType) {
  auto* pPopup = new CXTPControlPopup;
  pPopup->m_controlType = controlType;
  return pPopup;
}

CXTPCommandBar* CXTPControlPopup::GetCommandBar() {
  if (!m_pCommandBar) {
    CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(GetCommandBars());
    pBar->SetControlPopup(this);
    m_pCommandBar.reset(pBar);
  }
  return m_pCommandBar.get();
}

void CXTPControlPopup::SetCommandBar(CXTPCommandBar* pBar) {
  if (pBar == m_pCommandBar.get()) return;
  m_pCommandBar.reset(pBar);
  if (!pBar) return;
  if (!pBar->GetCommandBars()) pBar->SetCommandBars(GetCommandBars());
  if (auto* pPopupBar = dynamic_cast<CXTPPopupBar*>(pBar)) pPopupBar->SetControlPopup(this);
}

void CXTPControlPopup::SetCommandBar(CMenu* pMenu) {
  CXTPPopupBar* pBar = CXTPPopupBar::CreatePopupBar(GetCommandBars());
  SetCommandBar(pBar);
  if (pMenu) pBar->LoadMenu(pMenu);
}

void CXTPControlPopup::SetParent(CXTPCommandBar* pParent) {
  CXTPControl::SetParent(pParent);
  // The bar it opens belongs to the same command bars.
  if (m_pCommandBar && pParent && !m_pCommandBar->GetCommandBars())
    m_pCommandBar->SetCommandBars(pParent->GetCommandBars());
}

CSize CXTPControlPopup::GetSize(CXTPPaintManager* pPaintManager, BOOL bHorz) {
  CSize size = CXTPControl::GetSize(pPaintManager, bHorz);
  // On a toolbar the drop-down arrow takes its own strip; a menu bar shows only captions.
  if (m_nWidth <= 0 && m_pParent && m_pParent->GetType() == xtpBarTypeNormal)
    size.cx += pPaintManager->GetSplitDropDownWidth();
  return size;
}

void CXTPControlPopup::Draw(CDC* pDC) { CXTPControl::Draw(pDC); }

void CXTPControlPopup::OnClick(BOOL bKeyboard, CPoint pt) {
  if (!m_bEnabled) return;
  if (m_controlType == xtpControlSplitButtonPopup && !bKeyboard && m_pParent &&
      m_pParent->GetPaintManager() &&
      pt.x < m_rcControl.right - m_pParent->GetPaintManager()->GetSplitDropDownWidth()) {
    OnExecute();
    return;
  }
  ExpandPopup();
}

UINT CXTPControlPopup::ExpandPopup() {
  auto* pBar = dynamic_cast<CXTPPopupBar*>(GetCommandBar());
  if (!pBar) return 0;
  if (!pBar->GetCommandBars() && m_pParent) pBar->SetCommandBars(m_pParent->GetCommandBars());
  CPoint pt(m_rcControl.left, m_rcControl.bottom);
  CXTPCommandBar* pParent = m_pParent;
  const HWND hParent = pParent ? pParent->GetSafeHwnd() : nullptr;
  if (hParent) pParent->ClientToScreen(&pt);
  SetPressed(TRUE);
  if (hParent) pParent->UpdateWindow();
  const UINT nFlags = (m_dwFlags & xtpFlagLeftPopup) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
  const UINT nChosen = pBar->Popup(pt.x, pt.y, nFlags);
  SetPressed(FALSE);
  if (nChosen) {
    pBar->ExecuteCommand(nChosen);
    return nChosen;
  }
  if (!hParent || !::IsWindow(hParent)) return 0;
  // The user moved to another drop-down of this bar while the popup was open: it opens now,
  // as a menu bar's menus follow the pointer and the arrow keys once one is open.
  BOOL bKeyboard = FALSE;
  if (auto* pNext = dynamic_cast<CXTPControlPopup*>(pBar->TakeSwitchRequest(&bKeyboard))) {
    if (pNext->GetParent() != pParent || !pNext->GetEnabled()) return 0;
    if (pParent->IsTrackingMode()) pParent->SetSelected(pNext);
    if (bKeyboard)
      if (auto* pNextBar = dynamic_cast<CXTPPopupBar*>(pNext->GetCommandBar()))
        pNextBar->SelectFirstItemOnOpen();
    return pNext->ExpandPopup();
  }
  switch (pBar->GetDismissal()) {
    case CXTPPopupBar::Dismiss::Escape:
      // Escape leaves the menu bar's item selected for the keyboard, as on the system.
      if (pParent->GetType() == xtpBarTypeMenuBar) pParent->SetTrackingMode(TRUE, this);
      break;
    case CXTPPopupBar::Dismiss::MenuKey:
    case CXTPPopupBar::Dismiss::Other:
      pParent->SetTrackingMode(FALSE);
      break;
    case CXTPPopupBar::Dismiss::None:
      break;
  }
  return 0;
}

BOOL CXTPControlPopup::IsUpdatable() const {
  // Only a split button runs a command of its own; the others just open their bar.
  return m_controlType == xtpControlSplitButtonPopup && CXTPControl::IsUpdatable();
}
