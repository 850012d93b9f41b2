/*
 * Hosts a browser control inside a frame three pixels wide that the window paints itself. OnCreate
 * makes and configures the control, OnSize places it inside the frame, and SetHTML and Navigate
 * hand it content. Each of these two records what it was given and clears the other's record, even
 * when there is no control to show it.
 */
#include "qo/news/HtmlMessageWnd.h"

#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CHtmlMessageWnd, CWnd)

namespace {
// The option word every HTML host gives the control.
constexpr DWORD kHtmlHostOption = 16;
constexpr DWORD kHtmlExStyle = 0x8;
}  // namespace

CHtmlMessageWnd::CHtmlMessageWnd() = default;
CHtmlMessageWnd::~CHtmlMessageWnd() = default;

int CHtmlMessageWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Without the control the window stays an empty frame; SetHTML and Navigate do nothing.
  if (!m_html.Create(CRect(0, 0, 0, 0), this, kHtmlCtrlId, 0, 0, WS_CHILD | WS_VISIBLE)) return 0;
  m_html.ModifyStyleEx(0, kHtmlExStyle);
  m_html.Remove3DBorder();
  m_html.Set3DBorder(FALSE);
  m_html.SetSelection(FALSE);
  m_html.SetContextMenu(FALSE);
  m_html.UseHostUIHander(TRUE);
  m_html.m_dwOption = kHtmlHostOption;
  m_html.Navigate("about:blank");
  // Only -1 would stop the creation of the window.
  return 1;
}

void CHtmlMessageWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The window may stand without its control, which leaves nothing to place.
  if (!m_html.m_hWnd) return;
  CRect rc;
  GetWindowRect(&rc);
  ScreenToClient(&rc);
  // The frame is taken off on both sides: a client area of 200 by 100 leaves 194 by 94 for the
  // control.
  m_html.MoveWindow(rc.left + kFrameWidth, rc.top + kFrameWidth, cx - 2 * kFrameWidth,
                    cy - 2 * kFrameWidth, TRUE);
}

// Draws three nested rings of one pixel each, raised outside, flat between and sunken inside,
// which together fill kFrameWidth. A change to one needs the other.
void CHtmlMessageWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  rc.DeflateRect(1, 1);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
  rc.DeflateRect(1, 1);
  dc.Draw3dRect(&rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// The parent hears of the click before the base class handles it.
void CHtmlMessageWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
  CWnd::OnLButtonDown(nFlags, point);
}

BOOL CHtmlMessageWnd::CreateView(CWnd* pParent, const RECT& rect, UINT nID) {
  return CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, pParent, nID);
}

BOOL CHtmlMessageWnd::SetHTML(const std::string& html) {
  m_strHtml = html;
  m_strUrl.clear();
  if (!m_html.m_hWnd) return FALSE;
  return m_html.SetHTML(html.c_str(), TRUE, nullptr);
}

BOOL CHtmlMessageWnd::Navigate(const std::string& url, const std::string& headers) {
  m_strUrl = url;
  m_strHtml.clear();
  if (!m_html.m_hWnd) return FALSE;
  if (!headers.empty()) m_html.m_strHeader = headers;
  return m_html.Navigate(url.c_str(), 0, nullptr, headers.empty() ? nullptr : headers.c_str(),
                         nullptr, 0);
}

void CHtmlMessageWnd::SetScroll(BOOL bScroll) { m_html.SetScroll(bScroll); }
