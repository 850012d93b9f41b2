#include "toolkit/ControlLabel.h"

#include "toolkit/CommandBar.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CXTPControlLabel, CXTPControl)

CXTPControlLabel::CXTPControlLabel() { m_controlType = xtpControlLabel; }

CSize CXTPControlLabel::GetSize(CXTPPaintManager* pPaintManager, BOOL) {
  const int cy = pPaintManager->GetControlHeight();
  const int cx = m_nWidth > 0 ? m_nWidth : pPaintManager->GetTextWidth(m_strCaption) + 8;
  return CSize(cx, cy);
}

void CXTPControlLabel::Draw(CDC* pDC) {
  if (!m_pParent) return;
  CXTPPaintManager* pm = m_pParent->GetPaintManager();
  CRect rc = m_rcControl;
  rc.DeflateRect(4, 0);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_bEnabled ? pm->m_clrBarText : pm->m_clrBarTextDisabled);
  pDC->DrawText(m_strCaption, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
