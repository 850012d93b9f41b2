/*
 * Paints a header strip as a solid face with a one-pixel line along its bottom edge, using colours
 * the constructor reads once.
 */
#include "qoTrade/QuoteHeaderTheme.h"

#include "qoTrade/TradeColor.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {
constexpr int kHeaderLineColor = 34;
constexpr int kHeaderTextColor = 7;
}  // namespace

CQuoteHeaderTheme::CQuoteHeaderTheme(int nStyle) : m_nStyle(nStyle) {
  m_clrFace = GetColor(QOT_CLR_QUOTE_HEADER_BK);
  m_clrShadow = GetColor(kHeaderLineColor);
  m_clrText = GetColor(kHeaderTextColor);
}

void CQuoteHeaderTheme::OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rc(lpDIS->rcItem);
  pDC->FillSolidRect(&rc, m_clrFace);
  CPen pen(PS_SOLID, 1, m_clrShadow);
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(rc.left, rc.bottom - 1);
  pDC->LineTo(rc.right, rc.bottom - 1);
  // The old pen goes back before the local pen is destroyed, because GDI cannot delete a selected
  // pen.
  pDC->SelectObject(old);
}
