#include "qo/optionboard/OwnerDrawCaptionDlg.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

constexpr int kOdcIconLeft = 3;
constexpr int kOdcIconSize = 16;
constexpr int kOdcTextGap = 4;

}  // namespace

// The toolkit's resizable dialog keeps no run-time class of its own.
IMPLEMENT_DYNAMIC(COwnerDrawCaptionDlg, CDialog)

COwnerDrawCaptionDlg::COwnerDrawCaptionDlg(UINT nIDTemplate, CWnd* pParent, UINT nFlags)
    : CXTResizeDialog(nIDTemplate, pParent), m_nFlags(nFlags) {}

COwnerDrawCaptionDlg::~COwnerDrawCaptionDlg() = default;

// A frame's depth over the caption row, as a desktop's caption stands below the window's top
// edge, so the top edge stays free for dragging.
int COwnerDrawCaptionDlg::GetCaptionHeight() {
  return ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
}

CRect COwnerDrawCaptionDlg::CaptionClientRect() const {
  CRect client;
  GetClientRect(&client);
  return CRect(0, 0, client.right, std::min<int>(client.bottom, GetCaptionHeight()));
}

CRect COwnerDrawCaptionDlg::GetContentRect() const {
  CRect client;
  GetClientRect(&client);
  client.top = std::min<int>(client.bottom, GetCaptionHeight());
  return client;
}

CPoint COwnerDrawCaptionDlg::ClientToWindowPoint(CPoint point) const {
  CRect window;
  GetWindowRect(&window);
  CPoint origin(0, 0);
  ClientToScreen(&origin);
  return CPoint(point.x + origin.x - window.left, point.y + origin.y - window.top);
}

CRect COwnerDrawCaptionDlg::GetCaptionRect() const {
  CRect band = CaptionClientRect();
  band.top = std::min<int>(band.bottom, ::GetSystemMetrics(SM_CYFRAME));
  const CPoint topLeft = ClientToWindowPoint(band.TopLeft());
  return CRect(topLeft, band.Size());
}

BOOL COwnerDrawCaptionDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  m_captionMenu.CreatePopupMenu();
  m_pTip = std::make_unique<CToolTipCtrl>();
  if (!m_pTip->Create(this)) m_pTip.reset();
  return TRUE;
}

BOOL COwnerDrawCaptionDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_pTip && m_pTip->GetSafeHwnd() && pMsg && pMsg->hwnd == m_hWnd &&
      pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
    m_pTip->RelayEvent(pMsg);
  return CXTResizeDialog::PreTranslateMessage(pMsg);
}

void COwnerDrawCaptionDlg::DrawCaptionParts(CDC* pDC, const CRect& caption) {
  pDC->FillSolidRect(&caption,
                     ::GetSysColor(m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  // The platform has no icon images: the icon's place stays in the caption colour.
  std::string text;
  GetWindowText(text);
  CRect rcText = caption;
  rcText.left += kOdcIconLeft + kOdcIconSize + kOdcTextGap;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor =
      pDC->SetTextColor(::GetSysColor(m_bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  CFont* oldFont = GetFont() ? pDC->SelectObject(GetFont()) : nullptr;
  pDC->DrawText(text, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  if (oldFont) pDC->SelectObject(oldFont);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
}

// The base keeps no tools of its own on the caption.
void COwnerDrawCaptionDlg::UpdateCaptionTips() {}

void COwnerDrawCaptionDlg::PaintCaption(CDC* pDC) {
  const CRect band = CaptionClientRect();
  if (band.IsRectEmpty()) return;
  DrawCaptionParts(pDC, band);
  UpdateCaptionTips();
}

void COwnerDrawCaptionDlg::RedrawCaption() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  PaintCaption(&dc);
}

void COwnerDrawCaptionDlg::OnPaint() {
  CPaintDC dc(this);
  PaintCaption(&dc);
}

void COwnerDrawCaptionDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  Invalidate(FALSE);
}

BOOL COwnerDrawCaptionDlg::RouteCaptionMouse(UINT message, LPARAM lParam) {
  // While a derived dialog holds the mouse (an edge drag) its moves stay client messages.
  if (CWnd::GetCapture() == this) return FALSE;
  const CPoint client(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  if (!CaptionClientRect().PtInRect(client)) return FALSE;
  CPoint screen = client;
  ClientToScreen(&screen);
  const LPARAM at = MAKELPARAM(screen.x, screen.y);
  const LRESULT hit = SendMessage(WM_NCHITTEST, 0, at);
  if (hit == HTCLIENT || hit == HTNOWHERE) return FALSE;
  switch (message) {
    case WM_MOUSEMOVE:
      SendMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), at);
      return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
      return TRUE;
    case WM_RBUTTONUP: {
      if (!m_captionMenu.GetSafeHmenu() || m_captionMenu.GetMenuItemCount() == 0) return TRUE;
      const UINT command = static_cast<UINT>(::TrackPopupMenu(
          m_captionMenu.GetSafeHmenu(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x,
          screen.y, 0, m_hWnd, nullptr));
      if (command && GetSafeHwnd()) SendMessage(WM_SYSCOMMAND, command, 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

LRESULT COwnerDrawCaptionDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST: {
      CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      ScreenToClient(&point);
      if (CaptionClientRect().PtInRect(point)) return HTCAPTION;
      break;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
      if (RouteCaptionMouse(message, lParam)) return 0;
      break;
    case WM_NCACTIVATE:
    case WM_ACTIVATE: {
      const LRESULT result = CXTResizeDialog::WindowProc(message, wParam, lParam);
      m_bActive = message == WM_NCACTIVATE ? wParam != 0 : LOWORD(wParam) != WA_INACTIVE;
      RedrawCaption();
      return result;
    }
    case WM_NCPAINT:
    case WM_SETTEXT: {
      const LRESULT result = CXTResizeDialog::WindowProc(message, wParam, lParam);
      RedrawCaption();
      return result;
    }
    default:
      break;
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}
