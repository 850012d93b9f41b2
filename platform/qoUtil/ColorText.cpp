#include "qoUtil/ColorText.h"

#include "win/Dc.h"

CColorText::CColorText(CDC* pDC, COLORREF color) : m_pDC(pDC) {
  if (m_pDC) m_old = m_pDC->SetTextColor(color);
}

CColorText::~CColorText() {
  if (m_pDC) m_pDC->SetTextColor(m_old);
}

CColorBk::CColorBk(CDC* pDC, COLORREF color) : m_pDC(pDC) {
  if (m_pDC) m_old = m_pDC->SetBkColor(color);
}

CColorBk::~CColorBk() {
  if (m_pDC) m_pDC->SetBkColor(m_old);
}

CBkMode::CBkMode(CDC* pDC, int nMode) : m_pDC(pDC) {
  if (m_pDC) m_old = m_pDC->SetBkMode(nMode);
}

CBkMode::~CBkMode() {
  if (m_pDC) m_pDC->SetBkMode(m_old);
}
