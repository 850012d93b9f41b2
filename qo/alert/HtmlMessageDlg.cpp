/*
 * Shows a message in a dialog whose buttons and HTML child window are created in code and placed
 * by plain arithmetic on the client size. OnInitDialog creates the children, sizes and centres the
 * dialog, lays it out and only then loads the content. Later size changes run the same
 * LayoutControls, which measures the buttons, gets their rectangles from LayoutHtmlMessage and
 * applies them.
 */
#include "qo/alert/HtmlMessageDlg.h"

#include "win/ButtonTexts.h"
#include "win/Module.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER;
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr int kMargin = 6;          // the HTML window inside the left, top and right edges
constexpr int kButtonBottom = 8;    // the buttons above the bottom edge
constexpr int kButtonGap = 12;      // each button from the centre in mode 1
// The 8 pixels under the buttons plus a gap of 6 between them and the HTML window.
constexpr int kButtonBand = 14;     // below the HTML window, besides the OK button's height

CSize SizeOf(CWnd& wnd) {
  if (!wnd.GetSafeHwnd()) return CSize(0, 0);
  CRect rect;
  wnd.GetWindowRect(&rect);
  return rect.Size();
}

}  // namespace

// Works in client pixels and touches no window. In a 400 x 300 area with 75 x 23 buttons, mode 1
// puts OK at x 113 (200 - 75 - 12) and Cancel at x 212, both at y 269, and ends the HTML window at
// y 263; mode 0 centres OK at x 163. Another mode, or mode 0 without an OK button, leaves `moved`
// false.
HtmlMessageLayout LayoutHtmlMessage(int nButtonMode, int cx, int cy, const CSize* pOk,
                                    const CSize* pCancel) {
  HtmlMessageLayout out;
  const auto place = [](int x, int y, CSize size) { return CRect(x, y, x + size.cx, y + size.cy); };
  if (nButtonMode == 1) {
    if (pOk) out.ok = place(cx / 2 - pOk->cx - kButtonGap, cy - pOk->cy - kButtonBottom, *pOk);
    if (pCancel) out.cancel = place(cx / 2 + kButtonGap, cy - pCancel->cy - kButtonBottom, *pCancel);
    const int band = (pOk ? pOk->cy : kButtonBand) + kButtonBand;
    out.html = CRect(kMargin, kMargin, cx - kMargin, cy - band);
    out.moved = true;
  } else if (nButtonMode == 0 && pOk) {
    out.hideCancel = true;
    out.ok = place(cx / 2 - pOk->cx / 2, cy - pOk->cy - kButtonBottom, *pOk);
    out.html = CRect(kMargin, kMargin, cx - kMargin, cy - pOk->cy - kButtonBand);
    out.moved = true;
  }
  return out;
}

CHtmlMessageDlg::CHtmlMessageDlg(CWnd* pParent, int nWidth, int nHeight)
    : CXTResizeDialog(IDD, pParent), m_nWidth(nWidth), m_nHeight(nHeight) {
  SetTemplate(kDialogStyle, 280, 180, "");
}

BOOL CHtmlMessageDlg::OnInitDialog() {
  CRect button(0, 0, 50, 14);
  MapDialogRect(&button);
  m_btnOk.Create(win::kOkText, kButtonStyle | WS_GROUP | BS_DEFPUSHBUTTON, button, this, IDOK);
  m_btnCancel.Create(win::kCancelText, kButtonStyle, button, this, IDCANCEL);
  CXTResizeDialog::OnInitDialog();
  if (!m_wndHtml.GetSafeHwnd() && !m_wndHtml.CreateView(this, CRect(0, 0, 0, 0), kHtmlWndId))
    return FALSE;
  m_wndHtml.ModifyStyle(0, WS_CLIPSIBLINGS);
  if (!m_strCaption.empty()) SetWindowText(m_strCaption.c_str());
  if (m_nWidth != 0 && m_nHeight != 0)
    SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
  // Centring follows the resize because it depends on the final size. The layout call is explicit
  // since a width or height of 0 skips the resize above.
  CenterWindow(GetParent());
  LayoutControls();
  if (!m_strHtml.empty())
    m_wndHtml.SetHTML(m_strHtml);
  else if (!m_strUrl.empty())
    m_wndHtml.Navigate(m_strUrl, std::string());
  return TRUE;
}

void CHtmlMessageDlg::LayoutControls() {
  // A size message can arrive before OnInitDialog has made the HTML window; there is nothing to
  // lay out until then.
  if (!m_wndHtml.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const CSize ok = SizeOf(m_btnOk), cancel = SizeOf(m_btnCancel);
  const HtmlMessageLayout layout =
      LayoutHtmlMessage(m_nButtonMode, client.Width(), client.Height(),
                        m_btnOk.GetSafeHwnd() ? &ok : nullptr,
                        m_btnCancel.GetSafeHwnd() ? &cancel : nullptr);
  if (!layout.moved) return;
  const auto show = [](CButton& button, const CRect& rect) {
    if (!button.GetSafeHwnd()) return;
    button.MoveWindow(&rect, TRUE);
    button.ShowWindow(SW_SHOW);
    button.UpdateWindow();
  };
  show(m_btnOk, layout.ok);
  if (layout.hideCancel) {
    if (m_btnCancel.GetSafeHwnd()) m_btnCancel.ShowWindow(SW_HIDE);
    m_btnOk.SetWindowText(win::LoadStringText(kSingleOkText).c_str());
  } else {
    show(m_btnCancel, layout.cancel);
  }
  m_wndHtml.MoveWindow(&layout.html, TRUE);
}

void CHtmlMessageDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  // A minimized or empty client area would give rectangles with negative coordinates.
  if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0) LayoutControls();
}

void CHtmlMessageDlg::OnDestroy() {
  if (m_wndHtml.GetSafeHwnd()) m_wndHtml.DestroyWindow();
  CXTResizeDialog::OnDestroy();
}
