#include "qoUI/QOIconButton.h"

#include <algorithm>

#include "qoUI/ResourceBitmap.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CQOIconButton, CWnd)
IMPLEMENT_DYNAMIC(CQOTwoStateBtn, CQOIconButton)

CQOIconButton::CQOIconButton() = default;

CQOIconButton::~CQOIconButton() {
  if (m_hWnd) DestroyWindow();
}

BOOL CQOIconButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                           UINT nID) {
  return CWnd::Create(nullptr, lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// ---- Images ----

BOOL CQOIconButton::SetBitmap(UINT nBitmapID, int cx, int cy, int nImage, COLORREF clrMask) {
  CBitmap strip;
  if (!QOLoadResourceBitmap(nBitmapID, strip)) {
    m_bmpStrip.DeleteObject();
    if (m_hWnd) Invalidate();
    return FALSE;
  }
  return SetBitmap(&strip, cx, cy, nImage, clrMask);
}

BOOL CQOIconButton::SetBitmap(CBitmap* pStrip, int cx, int cy, int nImage, COLORREF clrMask) {
  BITMAP bm{};
  if (!pStrip || !pStrip->GetSafeHandle() || !pStrip->GetBitmap(&bm) || cx <= 0 || cy <= 0 ||
      nImage < 0)
    return FALSE;
  // Keep a copy: the caller's bitmap may go away.
  m_bmpStrip.DeleteObject();
  if (!m_bmpStrip.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 32, nullptr)) return FALSE;
  CDC src, dst;
  src.CreateCompatibleDC(nullptr);
  dst.CreateCompatibleDC(nullptr);
  CBitmap* oldSrc = src.SelectObject(pStrip);
  CBitmap* oldDst = dst.SelectObject(&m_bmpStrip);
  dst.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &src, 0, 0, SRCCOPY);
  src.SelectObject(oldSrc);
  dst.SelectObject(oldDst);
  m_cxImage = cx;
  m_cyImage = cy;
  m_nImage = nImage;
  m_clrMask = clrMask;
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CQOIconButton::SetIcon2(CSize size, HICON hIcon) {
  m_sizeIcon = size;
  m_hIcon = hIcon;
}

void CQOIconButton::SetActiveIcon(CSize sizeActive, HICON hActive, CSize, HICON hNormal) {
  m_sizeIcon = sizeActive;
  m_hActiveIcon = hActive;
  m_hIcon = hNormal;
}

void CQOIconButton::SetStyle(int nStyle) {
  m_nStyle = std::clamp(nStyle, 0, 2);
  if (m_hWnd) Invalidate();
}

void CQOIconButton::SetCheck(int nCheck) {
  m_nCheck = nCheck;
  if (m_hWnd) Invalidate();
}

// ---- Drawing ----

void CQOIconButton::DrawCell(CDC* pDC, CBitmap* pStrip, int cx, int cy, int nImage,
                             COLORREF clrMask, int x, int y, BOOL bDisabled) {
  BITMAP bm{};
  if (!pDC || !pStrip || !pStrip->GetSafeHandle() || !pStrip->GetBitmap(&bm)) return;
  const int sx = nImage * cx;
  if (sx + cx > bm.bmWidth || cy > bm.bmHeight) return;
  CDC src;
  src.CreateCompatibleDC(nullptr);
  CBitmap* old = src.SelectObject(pStrip);
  for (int j = 0; j < cy; ++j)
    for (int i = 0; i < cx; ++i) {
      COLORREF c = src.GetPixel(sx + i, j);
      if (c == clrMask || c == CLR_INVALID) continue;
      if (bDisabled) {
        // Greyed: the brightness, lightened.
        const int grey = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
        const int v = 128 + grey / 2;
        c = RGB(v, v, v);
      }
      pDC->SetPixelV(x + i, y + j, c);
    }
  src.SelectObject(old);
}

void CQOIconButton::DrawButton(CDC* pDC, const CRect& rc) {
  const bool enabled = m_hWnd ? IsWindowEnabled() != FALSE : true;
  const bool down = (m_bPressed && m_bHot) || m_bSpaceDown || m_nCheck == BST_CHECKED;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (m_nStyle != 2 || m_bHot || down) pDC->FillSolidRect(&rc, face);
  if (m_nStyle == 0 || m_bHot || down) {
    if (down)
      pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else
      pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  }
  std::string caption;
  if (m_hWnd) GetWindowText(caption);
  const int shift = down ? 1 : 0;
  const bool image = HasImage();
  int textLeft = rc.left + 4;
  if (image) {
    const int x = caption.empty() ? rc.left + (rc.Width() - m_cxImage) / 2 : rc.left + 4;
    const int y = rc.top + (rc.Height() - m_cyImage) / 2;
    DrawCell(pDC, &m_bmpStrip, m_cxImage, m_cyImage, m_nImage, m_clrMask, x + shift, y + shift,
             !enabled);
    textLeft = x + m_cxImage + 4;
  }
  if (!caption.empty()) {
    CRect text(textLeft + shift, rc.top + shift, rc.right - 2 + shift, rc.bottom + shift);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    CFont* font = m_hWnd ? GetFont() : nullptr;
    CFont* old = font ? pDC->SelectObject(font) : nullptr;
    pDC->DrawText(caption, &text,
                  (image ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (old) pDC->SelectObject(old);
  }
  if (m_hWnd && ::GetFocus() == m_hWnd && m_nStyle == 0) {
    CRect focus = rc;
    focus.DeflateRect(3, 3);
    pDC->DrawFocusRect(&focus);
  }
}

void CQOIconButton::Printing(CDC* pDC) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  DrawButton(pDC, rc);
}

void CQOIconButton::Printing(CDC* pDC, UINT nBitmapID, int cx, int cy, int nImage) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  CBitmap strip;
  if (!QOLoadResourceBitmap(nBitmapID, strip)) return;
  DrawCell(pDC, &strip, cx, cy, nImage, m_clrMask, rc.left + (rc.Width() - cx) / 2,
           rc.top + (rc.Height() - cy) / 2, !IsWindowEnabled());
}

void CQOIconButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  DrawButton(&dc, rc);
}

BOOL CQOIconButton::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- Input ----

void CQOIconButton::Click() {
  CWnd* parent = GetParent();
  if (!parent) return;
  ::SendMessage(parent->m_hWnd, WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                reinterpret_cast<LPARAM>(m_hWnd));
}

void CQOIconButton::OnLButtonDown(UINT, CPoint) {
  if (!IsWindowEnabled()) return;
  if (!m_bNoFocus) SetFocus();
  m_bPressed = TRUE;
  m_bHot = TRUE;
  SetCapture();
  Invalidate();
}

void CQOIconButton::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CQOIconButton::OnLButtonUp(UINT, CPoint point) {
  if (!m_bPressed) return;
  m_bPressed = FALSE;
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  CRect rc;
  GetClientRect(&rc);
  const HWND self = m_hWnd;
  Invalidate();
  if (rc.PtInRect(point)) Click();
  if (::IsWindow(self) && !rc.PtInRect(point)) m_bHot = FALSE;
}

void CQOIconButton::OnMouseMove(UINT nFlags, CPoint point) {
  CRect rc;
  GetClientRect(&rc);
  const BOOL hot = rc.PtInRect(point);
  if (hot != m_bHot) {
    m_bHot = hot;
    Invalidate();
  }
  if (hot && !m_bTracking) {
    TRACKMOUSEEVENT tme{static_cast<DWORD>(sizeof(TRACKMOUSEEVENT)), TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&tme);
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CQOIconButton::OnMouseLeave() {
  m_bTracking = FALSE;
  if (m_bHot && !m_bPressed) {
    m_bHot = FALSE;
    Invalidate();
  }
  CWnd::OnMouseLeave();
}

void CQOIconButton::OnSetFocus(CWnd* pOldWnd) {
  // A button that takes no focus gives it back to where it came from.
  if (m_bNoFocus && pOldWnd && pOldWnd != this && ::IsWindow(pOldWnd->m_hWnd)) {
    pOldWnd->SetFocus();
    return;
  }
  CWnd::OnSetFocus(pOldWnd);
  Invalidate();
}

void CQOIconButton::OnKillFocus(CWnd* pNewWnd) {
  m_bSpaceDown = FALSE;
  CWnd::OnKillFocus(pNewWnd);
  Invalidate();
}

void CQOIconButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE && IsWindowEnabled()) {
    m_bSpaceDown = TRUE;
    Invalidate();
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQOIconButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE && m_bSpaceDown) {
    m_bSpaceDown = FALSE;
    Invalidate();
    Click();
    return;
  }
  CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CQOIconButton::OnEnable(BOOL bEnable) {
  if (!bEnable) {
    m_bPressed = m_bHot = m_bSpaceDown = FALSE;
    if (CWnd::GetCapture() == this) ::ReleaseCapture();
  }
  Invalidate();
  CWnd::OnEnable(bEnable);
}

void CQOIconButton::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this && m_bPressed) {
    m_bPressed = FALSE;
    Invalidate();
  }
  CWnd::OnCaptureChanged(pWnd);
}

UINT CQOIconButton::OnGetDlgCode() { return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON; }

LRESULT CQOIconButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return m_nCheck;
    case BM_SETCHECK:
      SetCheck(static_cast<int>(wParam));
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled()) Click();
      return 0;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

// ---- Two-state button ----

BOOL CQOTwoStateBtn::InitBitmap(UINT nBitmapID, int cx, int cy, int nImage) {
  return SetBitmap(nBitmapID, cx, cy, nImage, RGB(192, 192, 192));
}
