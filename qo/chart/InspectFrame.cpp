// The inspect window's frame: drawn by itself, so that its edges move it as its caption does and
// only its corners size it.

#include <algorithm>

#include "qo/base/MainFrameHost.h"
#include "qo/chart/InspectBar.h"
#include "qo/chart/ToolMgr.h"
#include "win/Dc.h"
#include "win/FrameDrag.h"
#include "win/Gdi.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CInspectFrame, CMiniDockFrameWnd)

namespace {

// The edge strip, as thick as a sizing frame.
constexpr int kIfEdge = 4;
// Along an edge, this far from a corner sizes by that corner.
constexpr int kIfCornerGrip = 16;
// Gap between the close box and the caption band on the top, right and bottom.
constexpr int kIfCloseInset = 2;

// Read from the system at each call, so the hit test, the bar's place and the painting agree on
// the current height.
int CaptionHeight() { return ::GetSystemMetrics(SM_CYSMCAPTION); }

// The corner codes by (right half, bottom half).
constexpr int kIfCorners[2][2] = {{HTTOPLEFT, HTBOTTOMLEFT}, {HTTOPRIGHT, HTBOTTOMRIGHT}};

}  // namespace

// A square at the right end of the caption band. With a caption of 23 and a window 200 wide, the
// side is 19 and the box runs from (175, 6) to (194, 25), the right and bottom being exclusive.
CRect InspectFrameCloseBox(CSize window) {
  const int side = CaptionHeight() - 2 * kIfCloseInset;
  const int right = window.cx - kIfEdge - kIfCloseInset;
  const int top = kIfEdge + kIfCloseInset;
  return CRect(right - side, top, right, top + side);
}

CRect InspectFrameBarRect(CSize window) {
  CRect r(0, 0, window.cx, window.cy);
  r.DeflateRect(kIfEdge, kIfEdge);
  // In a window too short for the caption the bar gets a height of zero, not a negative one.
  r.top = std::min(r.top + CaptionHeight(), r.bottom);
  if (r.right < r.left) r.right = r.left;
  return r;
}

// The order of the tests decides: edge strip first, then the close box, then the rest of the
// caption, since the box lies inside the caption band. In a window of 200 by 120, (2, 10) is near
// the left and the top and sizes by the top-left corner, while (2, 60) is on the edge but far from
// a corner and moves the window.
int InspectFrameHitTest(CSize window, CPoint p) {
  if (p.x < 0 || p.y < 0 || p.x >= window.cx || p.y >= window.cy) return HTNOWHERE;
  const bool onEdge =
      p.x < kIfEdge || p.y < kIfEdge || p.x >= window.cx - kIfEdge || p.y >= window.cy - kIfEdge;
  if (onEdge) {
    const bool nearX = p.x < kIfCornerGrip || p.x >= window.cx - kIfCornerGrip;
    const bool nearY = p.y < kIfCornerGrip || p.y >= window.cy - kIfCornerGrip;
    if (nearX && nearY) return kIfCorners[p.x >= window.cx / 2][p.y >= window.cy / 2];
    return HTCAPTION;
  }
  if (InspectFrameCloseBox(window).PtInRect(p)) return HTCLOSE;
  if (p.y < kIfEdge + CaptionHeight()) return HTCAPTION;
  return HTCLIENT;
}

BOOL CInspectFrame::Create(CWnd* pParent, LPCSTR lpszCaption) {
  // No desktop caption: the desktop's frame would size the window by every edge.
  const DWORD style = WS_POPUP | WS_SYSMENU;
  return CreateEx(WS_EX_TOOLWINDOW, nullptr, lpszCaption ? lpszCaption : "", style,
                  CRect(0, 0, 200, 120), pParent, 0);
}

CRect CInspectFrame::GetBarRect() const {
  CRect client;
  GetClientRect(&client);
  return InspectFrameBarRect(client.Size());
}

// The base class is not called, so the window is hidden rather than destroyed and can be shown
// again.
void CInspectFrame::OnClose() {
  CWnd* owner = GetOwner() ? GetOwner() : GetParent();
  if (auto* host = dynamic_cast<CMainFrameHost*>(owner)) {
    if (CToolMgr* tools = host->GetToolMgr()) tools->SelectTool(0);
    host->ClosePaneBar(1);
  }
  // Hidden through its bar, which forgets the rows: the next rows are a new set.
  if (auto* bar = dynamic_cast<CInspectBar*>(GetBar()))
    bar->ShowBar(FALSE);
  else
    ShowWindow(SW_HIDE);
}

void CInspectFrame::RecalcLayout(BOOL) {
  if (CControlBar* bar = GetBar()) {
    const CRect rc = GetBarRect();
    bar->MoveWindow(&rc);
  }
}

// The window has no border or caption style, so its client area is the whole window and the client
// size serves as the window size.
int CInspectFrame::HitTestAt(CPoint screen) const {
  CPoint p = screen;
  ScreenToClient(&p);
  CRect client;
  GetClientRect(&client);
  return InspectFrameHitTest(client.Size(), p);
}

LRESULT CInspectFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Answering with caption and corner codes lets the system treat those client pixels as a title
  // bar or a sizing corner. The signed macros keep points on monitors left of or above the primary
  // one negative.
  if (message == WM_NCHITTEST) return HitTestAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
  if (message == WM_SETTEXT) {
    // The base class stores the new text first; the repaint then reads it back with GetWindowText.
    const LRESULT result = CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
    Invalidate(FALSE);
    return result;
  }
  return CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
}

void CInspectFrame::OnSize(UINT nType, int cx, int cy) {
  CMiniDockFrameWnd::OnSize(nType, cx, cy);
  // The borders and the close box depend on the size, so the old picture can't be kept in part.
  Invalidate(FALSE);
}

// OnPaint fills the whole client area, so erasing first would only flicker.
BOOL CInspectFrame::OnEraseBkgnd(CDC*) { return TRUE; }

void CInspectFrame::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  CRect caption(rc.left + kIfEdge, rc.top + kIfEdge, rc.right - kIfEdge,
                rc.top + kIfEdge + CaptionHeight());
  dc.FillSolidRect(&caption, ::GetSysColor(COLOR_ACTIVECAPTION));
  const CRect close = InspectFrameCloseBox(rc.Size());
  CRect text = caption;
  text.left += 2;
  // Keeps the text rectangle from turning inside out when the window is narrower than the close
  // box needs.
  text.right = std::max(text.left, close.left - 2);
  std::string title;
  GetWindowText(title);
  CGdiObject* oldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
  dc.DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The close box: a raised button with a cross.
  dc.FillSolidRect(&close, ::GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&close, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
  CPen* oldPen = dc.SelectObject(&pen);
  const int inset = 3;
  // Each diagonal is drawn twice, one pixel apart, for a stroke two pixels wide. LineTo leaves out
  // its end point, hence the extra -1 in the second diagonal: in a box 19 wide, both first strokes
  // cover columns 3 to 15.
  for (int d = 0; d < 2; ++d) {
    dc.MoveTo(close.left + inset + d, close.top + inset);
    dc.LineTo(close.right - inset + d, close.bottom - inset);
    dc.MoveTo(close.right - inset - 1 + d, close.top + inset);
    dc.LineTo(close.left + inset - 1 + d, close.bottom - inset);
  }
  // The pen must leave the DC before its destructor deletes it.
  dc.SelectObject(oldPen);
  if (oldFont) dc.SelectObject(oldFont);
}

void CInspectFrame::OnLButtonDown(UINT nFlags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  // Tested again here because this message carries no hit code; the close box acts on the press,
  // not on the release.
  const int hit = HitTestAt(screen);
  if (hit == HTCLOSE) {
    SendMessage(WM_CLOSE, 0, 0);
    return;
  }
  if (BeginFrameDrag(m_hWnd, hit, screen)) return;
  CMiniDockFrameWnd::OnLButtonDown(nFlags, point);
}

BOOL CInspectFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Over the bar, pWnd is the child window and the base class chooses the cursor.
  if (pWnd == this) {
    CPoint screen;
    ::GetCursorPos(&screen);
    const int hit = HitTestAt(screen);
    if (hit == HTTOPLEFT || hit == HTBOTTOMRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMLEFT) {
      const bool back = hit == HTTOPLEFT || hit == HTBOTTOMRIGHT;
      ::SetCursor(::LoadCursor(nullptr, back ? IDC_SIZENWSE : IDC_SIZENESW));
      return TRUE;
    }
  }
  return CMiniDockFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}
