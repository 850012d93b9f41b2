#include "qo/report/ViewListHelpers.h"

#include <algorithm>

#include "qo/report/ViewBase.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/HeaderCtrl.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/ListCtrl.h"

namespace {
constexpr int kCaptionTop = 21;
constexpr int kCaptionBottom = 31;
constexpr int kCaptionLine = 34;
constexpr int kCaptionInset = 12;
constexpr int kTextFitMargin = 12;
}  // namespace

void CCaptionHeaderTheme::OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const CRect rc(lpDIS->rcItem);
  FillVerticalGradient(pDC, rc, GetColor(kCaptionTop), GetColor(kCaptionBottom));
  CPen frame(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  CPen* old = pDC->SelectObject(&frame);
  pDC->MoveTo(rc.left, rc.top);
  pDC->LineTo(rc.right, rc.top);
  CPen bottom(PS_SOLID, 1, GetColor(kCaptionLine));
  pDC->SelectObject(&bottom);
  pDC->MoveTo(rc.left, rc.bottom - 1);
  pDC->LineTo(rc.right, rc.bottom - 1);
  pDC->SelectObject(old);
}

void CCaptionHeaderTheme::OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* pHeader) {
  if (lpDIS->itemID != 0 || !pHeader) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  std::string caption;
  pHeader->GetWindowText(caption);
  CRect rc(lpDIS->rcItem);
  rc.DeflateRect(kCaptionInset, 0);
  CFont* old = pDC->SelectObject(XTPPaintManager()->GetRegularFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrText);
  pDC->DrawText(caption, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SelectObject(old);
}

void FitListColumnsToText(CListCtrl* pList) {
  if (!pList || !pList->m_hWnd) return;
  CClientDC dc(pList);
  CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
  CHeaderCtrl* header = pList->GetHeaderCtrl();
  for (int col = 0; col < pList->GetColumnCount(); ++col) {
    const std::string caption = header ? header->GetItemText(col) : std::string();
    if (caption.empty()) continue;
    int width = dc.GetTextExtent(caption).cx;
    for (int row = 0; row < pList->GetItemCount(); ++row) {
      const std::string text = pList->GetItemText(row, col);
      if (!text.empty()) width = std::max<int>(width, dc.GetTextExtent(text).cx);
    }
    pList->SetColumnWidth(col, width + kTextFitMargin);
  }
  dc.SelectObject(old);
}

CFont* GetWndFont(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_hWnd) return nullptr;
  auto font = reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT, 0, 0));
  return font ? CFont::FromHandle(font) : nullptr;
}

CEnableToggleGuard::CEnableToggleGuard(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_hWnd) return;
  m_hWnd = pWnd->m_hWnd;
  m_bWasEnabled = ::IsWindowEnabled(m_hWnd);
  ::EnableWindow(m_hWnd, !m_bWasEnabled);
}

CEnableToggleGuard::~CEnableToggleGuard() {
  if (m_hWnd && ::IsWindow(m_hWnd)) ::EnableWindow(m_hWnd, m_bWasEnabled);
  m_hWnd = nullptr;
}
