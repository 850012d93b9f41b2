/*
 * Keeps a caption band inside the client area and makes it behave like a title bar. WindowProc is
 * the hub: it answers hit tests, sends mouse messages over the band on in their non-client form,
 * and turns changes of activation or text into a WM_NCPAINT, which ends in RedrawCaption. Painting
 * runs from there through PaintCaption and DrawCaption to the single steps, in the state held by
 * m_CaptionActive. The drawing works in client coordinates, while the caption and icon rectangles
 * given out are in window coordinates, with ClientToWindowPoint between them.
 */
#include "qo/optionboard/OwnerDrawCaptionDlg.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

constexpr int kOdcIconLeft = 3;
constexpr int kOdcIconSize = 16;
constexpr int kOdcTextGap = 8;  // between the icon and the text

}  // namespace

// The toolkit's resizable dialog keeps no run-time class of its own.
IMPLEMENT_DYNAMIC(COwnerDrawCaptionDlg, CDialog)

COwnerDrawCaptionDlg::COwnerDrawCaptionDlg() = default;

COwnerDrawCaptionDlg::COwnerDrawCaptionDlg(UINT nIDTemplate, CWnd* pParent, UINT nFlags)
    : CXTResizeDialog(nIDTemplate, pParent), m_nFlags(nFlags) {}

COwnerDrawCaptionDlg::~COwnerDrawCaptionDlg() = default;

// A frame's depth over the caption row, as a desktop's caption stands below the window's top
// edge, so the top edge stays free for dragging.
int COwnerDrawCaptionDlg::GetCaptionHeight() {
  return ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
}

// A client area lower than the band cuts the band off: 10 pixels of client height give a band of
// 10.
CRect COwnerDrawCaptionDlg::CaptionClientRect() const {
  CRect client;
  GetClientRect(&client);
  return CRect(0, 0, client.right, std::min<int>(client.bottom, GetCaptionHeight()));
}

// Uses the same limit as the band, so the two meet without overlap and a very low window gives an
// empty rectangle, not an inverted one.
CRect COwnerDrawCaptionDlg::GetContentRect() const {
  CRect client;
  GetClientRect(&client);
  client.top = std::min<int>(client.bottom, GetCaptionHeight());
  return client;
}

// Window coordinates count from the window's outer top left corner. With the window at screen x
// 100 and its client area starting at 108, client x 5 becomes 13.
CPoint COwnerDrawCaptionDlg::ClientToWindowPoint(CPoint point) const {
  CRect window;
  GetWindowRect(&window);
  CPoint origin(0, 0);
  ClientToScreen(&origin);
  return CPoint(point.x + origin.x - window.left, point.y + origin.y - window.top);
}

// Takes the frame strip off the band and moves the rest to window coordinates. With a frame of 4
// and a caption of 19, the row covers client y 4 to 23.
CRect COwnerDrawCaptionDlg::GetCaptionRect() const {
  if (!GetSafeHwnd()) return CRect(0, 0, 0, 0);
  CRect band = CaptionClientRect();
  band.top = std::min<int>(band.bottom, ::GetSystemMetrics(SM_CYFRAME));
  const CPoint topLeft = ClientToWindowPoint(band.TopLeft());
  return CRect(topLeft, band.Size());
}

// The menu starts empty, and a right click on the band shows nothing until items are appended.
// Neither the menu nor the tooltip exists when the base's initialisation fails.
BOOL COwnerDrawCaptionDlg::OnInitDialog() {
  if (!CXTResizeDialog::OnInitDialog()) return FALSE;
  m_captionMenu.CreatePopupMenu();
  m_ToolTip.Create(this, TTS_ALWAYSTIP);
  return TRUE;
}

// Only mouse messages addressed to the dialog itself reach the tooltip, not those of its child
// controls. The handle test covers messages that come before OnInitDialog.
BOOL COwnerDrawCaptionDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_ToolTip.GetSafeHwnd() && pMsg && pMsg->hwnd == m_hWnd && pMsg->message >= WM_MOUSEFIRST &&
      pMsg->message <= WM_MOUSELAST)
    m_ToolTip.RelayEvent(pMsg);
  return CXTResizeDialog::PreTranslateMessage(pMsg);
}

// ---- The caption's drawing ----

void COwnerDrawCaptionDlg::RedrawCaption() { PaintCaption(m_CaptionActive); }

// bActive counts for this one painting and is not stored; the next RedrawCaption goes back to
// m_CaptionActive.
void COwnerDrawCaptionDlg::PaintCaption(BOOL bActive) {
  if (!GetSafeHwnd() || IsIconic()) return;
  const CRect band = CaptionClientRect();
  if (band.IsRectEmpty()) return;
  // Drawn whole off the screen first, so the band never shows half painted.
  CClientDC dc(this);
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, band.Width(), band.Height()))
    return;
  CBitmap* old = mem.SelectObject(&bitmap);
  DrawCaption(bActive, &mem);
  dc.BitBlt(band.left, band.top, band.Width(), band.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap has to leave the memory DC before both are destroyed, as GDI does not delete a
  // selected bitmap.
  mem.SelectObject(old);
  UpdateCaptionTips();
}

void COwnerDrawCaptionDlg::DrawCaption(BOOL bActive, CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  DrawCaptionBackground(bActive, pDC);
  DrawCaptionIcon(bActive, pDC);
  DrawCaptionText(bActive, pDC);
}

void COwnerDrawCaptionDlg::DrawCaptionBackground(BOOL bActive, CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  const CRect band = CaptionClientRect();
  CBrush brush(::GetSysColor(bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  CBrush* old = pDC->SelectObject(&brush);
  pDC->PatBlt(0, 0, band.Width(), band.Height(), PATCOPY);
  pDC->SelectObject(old);
}

// Draws nothing and only records the place. With a frame of 4 and a caption of 19, the row starts
// at y 4 and the icon at 4 + (19 - 16) / 2 = 5; the rectangle is then moved to window coordinates
// for m_IconRect.
void COwnerDrawCaptionDlg::DrawCaptionIcon(BOOL, CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  const CRect caption = GetCaptionRect();
  // The caption row in the band's own coordinates.
  const int rowTop = caption.top - ClientToWindowPoint(CPoint(0, 0)).y;
  CRect icon(kOdcIconLeft, rowTop + (caption.Height() - kOdcIconSize) / 2,
             kOdcIconLeft + kOdcIconSize,
             rowTop + (caption.Height() - kOdcIconSize) / 2 + kOdcIconSize);
  icon.OffsetRect(ClientToWindowPoint(CPoint(0, 0)));
  m_IconRect = icon;
}

void COwnerDrawCaptionDlg::DrawCaptionText(BOOL bActive, CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  NONCLIENTMETRICS metrics{};
  CFont font;
  const bool own = ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) &&
                   font.CreateFontIndirect(&metrics.lfCaptionFont);
  // Falls back to the dialog's font when the system's caption font is not to be had, and to
  // whatever the DC holds when there is none either.
  CFont* oldFont = own         ? pDC->SelectObject(&font)
                   : GetFont() ? pDC->SelectObject(GetFont())
                               : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor =
      pDC->SetTextColor(::GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  const CRect caption = GetCaptionRect();
  const CPoint origin = ClientToWindowPoint(CPoint(0, 0));
  CRect rcText(caption.left - origin.x, caption.top - origin.y, caption.right - origin.x,
               caption.bottom - origin.y);
  // The text starts 16 + 8 = 24 pixels from the row's left edge; the icon's place ends at 19.
  rcText.left += kOdcIconSize + kOdcTextGap;
  std::string text;
  GetWindowText(text);
  pDC->DrawText(text, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (oldFont) pDC->SelectObject(oldFont);
  if (own) font.DeleteObject();
}

// Copies pixel for pixel from the bitmap's top left corner, without scaling; places beyond the
// bitmap read as CLR_INVALID and are skipped. Once the arguments pass the first check the bitmap
// is used up, even if the rectangle is empty, so a caller needs a fresh one for each call.
void COwnerDrawCaptionDlg::DrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, const CRect& rect,
                                                 COLORREF clrTransparent) {
  if (!pDC || !pBitmap || !pBitmap->GetSafeHandle()) return;
  CDC image;
  if (rect.Width() > 0 && rect.Height() > 0 && image.CreateCompatibleDC(pDC)) {
    CBitmap* old = image.SelectObject(pBitmap);
    // Pixel by pixel rather than through a monochrome mask: the platform's one-bit bitmaps do
    // not take the colour-to-mask rule of the display's blits, and the result is the same.
    for (int y = 0; y < rect.Height(); ++y)
      for (int x = 0; x < rect.Width(); ++x) {
        const COLORREF c = image.GetPixel(x, y);
        if (c != CLR_INVALID && c != clrTransparent) pDC->SetPixel(rect.left + x, rect.top + y, c);
      }
    image.SelectObject(old);
  }
  pBitmap->DeleteObject();
}

void COwnerDrawCaptionDlg::UpdateCaptionTips() {
  if (!m_ToolTip.GetSafeHwnd()) return;
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  // Asks for index 0 each time, because a deletion moves the remaining tools up; counting upwards
  // would skip every other one.
  while (m_ToolTip.SendMessage(TTM_ENUMTOOLS, 0, reinterpret_cast<LPARAM>(&ti)))
    m_ToolTip.SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void COwnerDrawCaptionDlg::OnPaint() {
  // Unused for drawing, but its construction validates the update region; without it WM_PAINT
  // would keep coming back. The band itself is painted through a client DC and so is not clipped
  // to that region.
  CPaintDC dc(this);
  RedrawCaption();
}

void COwnerDrawCaptionDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  // The whole client area is repainted, since the band's width and the point where the text is cut
  // follow the window's. FALSE leaves out the erasing, which would flicker.
  Invalidate(FALSE);
}

BOOL COwnerDrawCaptionDlg::UpdateTouchesCaption(WPARAM updateRegion) const {
  // 1 (and 0) stand for the whole window; anything above is a region in screen coordinates.
  if (updateRegion <= 1) return TRUE;
  const CRgn* region = CRgn::FromHandle(reinterpret_cast<HRGN>(updateRegion));
  if (!region) return TRUE;
  // The whole band, frame strip included, as the band is what gets painted.
  CRect band = CaptionClientRect();
  ClientToScreen(&band);
  return region->RectInRegion(&band);
}

// A disabled window, such as one behind a modal dialog, counts as inactive whatever the flag says.
BOOL COwnerDrawCaptionDlg::ActivationOf(BOOL bFlag) const {
  if (!IsWindowEnabled()) return FALSE;
  return bFlag ? TRUE : FALSE;
}

BOOL COwnerDrawCaptionDlg::RouteCaptionMouse(UINT message, LPARAM lParam) {
  // While a derived dialog holds the mouse (an edge drag) its moves stay client messages.
  if (CWnd::GetCapture() == this) return FALSE;
  const CPoint client(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  if (!CaptionClientRect().PtInRect(client)) return FALSE;
  CPoint screen = client;
  ClientToScreen(&screen);
  const LPARAM at = MAKELPARAM(screen.x, screen.y);
  // Asks through the window procedure rather than assuming HTCAPTION, so a derived dialog's own
  // hit codes for buttons or edges travel with the message. An answer of HTCLIENT leaves the
  // message to the client handling.
  const LRESULT hit = SendMessage(WM_NCHITTEST, 0, at);
  if (hit == HTCLIENT || hit == HTNOWHERE) return FALSE;
  switch (message) {
    case WM_MOUSEMOVE:
      SendMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), at);
      return TRUE;
    case WM_LBUTTONDOWN:
    // A double click goes on as a plain press, so the second of two quick clicks on a caption
    // button counts like the first.
    case WM_LBUTTONDBLCLK:
      SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
      return TRUE;
    case WM_RBUTTONUP: {
      if (!m_captionMenu.GetSafeHmenu() || m_captionMenu.GetMenuItemCount() == 0) return TRUE;
      const UINT command = static_cast<UINT>(::TrackPopupMenu(
          m_captionMenu.GetSafeHmenu(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x,
          screen.y, 0, m_hWnd, nullptr));
      // The menu runs its own message loop, in which the dialog may be destroyed, hence the second
      // look at the handle. Command 0 means the menu was closed without a choice.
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
      // The whole band, frame strip included, answers HTCAPTION here; a derived dialog has to test
      // its own buttons and edges before it calls this.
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
      // The desktop tells a top-level window's activation with WM_ACTIVATE; either message
      // repaints the band only when the state changed.
      const BOOL flag = message == WM_NCACTIVATE ? wParam != 0 : LOWORD(wParam) != WA_INACTIVE;
      const BOOL state = ActivationOf(flag);
      // TRUE lets the change of activation proceed; a repeated WM_NCACTIVATE ends here without
      // reaching the base.
      if (message == WM_NCACTIVATE && state == m_CaptionActive) return TRUE;
      const LRESULT result = CXTResizeDialog::WindowProc(message, wParam, lParam);
      if (state == m_CaptionActive) return message == WM_NCACTIVATE ? TRUE : result;
      // Stored before the repaint is sent, because RedrawCaption takes the state from this field.
      m_CaptionActive = state;
      SendMessage(WM_NCPAINT, 1, 0);
      return message == WM_NCACTIVATE ? TRUE : result;
    }
    case WM_SYSCOLORCHANGE:
      return 0;
    case WM_NCPAINT: {
      // The base paints first, so that the band ends up on top of what it drew.
      const LRESULT result = CXTResizeDialog::WindowProc(message, wParam, lParam);
      if (UpdateTouchesCaption(wParam)) RedrawCaption();
      return result;
    }
    case WM_SETTEXT: {
      // The base has to store the new text first, as the repaint reads it back with GetWindowText.
      const LRESULT result = CXTResizeDialog::WindowProc(message, wParam, lParam);
      SendMessage(WM_NCPAINT, 1, 0);
      return result;
    }
    default:
      break;
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}
