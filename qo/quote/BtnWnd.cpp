/*
 * Shows a group of radio buttons with a caption, a title and a date, and tells the parent which
 * rate series was picked. The parent is reached through IBtnWndHost and also supplies the fonts:
 * without it Layout places nothing and a press only changes m_nSelIndex. OnSize runs Layout to
 * move the children, and a call without bMove only measures. The brush m_brBack has to outlive the
 * children's painting, because OnMessage hands out its handle for their background.
 */
#include "qo/quote/BtnWnd.h"

#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/PanelPrint.h"
#include "win/Dc.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CbtnWnd, CWnd)

namespace {

CSize Extent(CDC& dc, const std::string& text) { return dc.GetTextExtent(text); }

}  // namespace

CbtnWnd::CbtnWnd() = default;
CbtnWnd::~CbtnWnd() = default;

COLORREF CbtnWnd::SchemeColor(int nSlot) {
  CColorScheme* scheme = GetFrameColorTable(this);
  return scheme ? scheme->GetColor(nSlot) : 0;
}

CModeData* CbtnWnd::HostModeData() {
  auto* host = dynamic_cast<IBtnWndHost*>(GetParent());
  return host ? host->GetBtnWndModeData() : nullptr;
}

int CbtnWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The children start with empty rectangles and get their places from Layout; a return of -1
  // makes the creation of the window fail.
  const CRect none(0, 0, 0, 0);
  for (int i = 0; i < kButtonCount; ++i) {
    DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    // Only the first button opens a group, so the buttons after it belong to the same one and a
    // click on one clears the others.
    if (i == 0) style |= WS_GROUP;
    m_buttons[i].Create(win::LoadStringText(kFirstButtonText + i).c_str(), style, none, this,
                        kFirstButtonId + i);
  }
  const DWORD staticStyle = WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE;
  if (!m_title.Create(win::LoadStringText(kTitleText).c_str(), staticStyle, none, this, kTitleId) ||
      !m_date.Create((win::LoadStringText(kDateText) + kNoDate).c_str(), staticStyle, none, this,
                     kDateId) ||
      !m_caption.Create(win::LoadStringText(kCaptionText).c_str(), staticStyle, none, this,
                        kCaptionId))
    return -1;
  if (m_nSelIndex >= 0 && m_nSelIndex < kButtonCount) m_buttons[m_nSelIndex].SetCheck(BST_CHECKED);
  CColorScheme* scheme = GetFrameColorTable(this);
  if (!scheme) return -1;
  m_brBack.CreateSolidBrush(scheme->GetColor(kBackSlot));
  return 0;
}

void CbtnWnd::SetDateText(const std::string& text) {
  if (!m_date.GetSafeHwnd()) return;
  const std::string shown = win::LoadStringText(kDateText) + text;
  std::string current;
  m_date.GetWindowText(current);
  // Set only when it differs, which spares a repaint when the same date arrives again.
  if (current != shown) m_date.SetWindowText(shown.c_str());
}

// The height comes from the fonts and the number of button rows, not from nBottom; the rectangle
// returned tells the caller how much is needed. It is empty when there is no window, mode data or
// text font.
CRect CbtnWnd::Layout(int nLeft, int nTop, int nRight, int /*nBottom*/, BOOL bMove) {
  m_rcLayout.SetRectEmpty();
  CModeData* data = HostModeData();
  if (!data || !GetSafeHwnd()) return m_rcLayout;
  if (data->GetFontSize() <= 0) data->ApplyDefaults();
  CFontRef* textRef = data->GetFont(0);
  CFont* textFont = textRef ? textRef->GetFont() : nullptr;
  if (!textFont) return m_rcLayout;
  CFontRef* largerRef = data->GetLargerFont(0);
  CFont* largerFont = largerRef && largerRef->GetFont() ? largerRef->GetFont() : textFont;
  const int W = nRight - nLeft;

  CClientDC dc(this);
  // pOld keeps the font the context came with. The second SelectObject may drop its result, since
  // pOld is what goes back in before the context is released.
  CFont* pOld = dc.SelectObject(largerFont);
  std::string caption;
  m_caption.GetWindowText(caption);
  const CSize A = Extent(dc, caption);
  const CSize B = Extent(dc, "22");
  CRect rcCaption;
  // Centres the caption with the width of "22" as its margin: W 300, caption 100 and margin 20
  // give 90 to 190. A caption that does not fit takes the full width. The bottom stays 0 until Y1
  // is known.
  if (W < A.cx + B.cx)
    rcCaption.SetRect(nLeft, B.cy / 2, nRight, 0);
  else
    rcCaption.SetRect((W - A.cx - B.cx) / 2, B.cy / 2, (W - A.cx - B.cx) / 2 + A.cx, 0);
  const int Y1 = A.cy + A.cy / 2 + B.cy / 2;
  rcCaption.bottom = Y1;

  dc.SelectObject(textFont);
  const CSize K = Extent(dc, "22");
  // Measured with kWidestDate instead of the date shown, so a new date needs no new layout.
  const CSize D = Extent(dc, win::LoadStringText(kDateText) + kWidestDate);
  const CSize E = Extent(dc, win::LoadStringText(kTitleText));
  const CSize F = Extent(dc, win::LoadStringText(kLastButtonText));
  dc.SelectObject(pOld);

  const int Y2 = Y1 + D.cy + D.cy / 2;
  CRect rcDate = W < K.cx + D.cx ? CRect(nLeft, Y1, nRight, Y2)
                                 : CRect(nRight - D.cx - K.cx, Y1, nRight - K.cx / 2, Y2);
  const int rowHeight = F.cy + F.cy / 2;
  const CRect rcTitle(K.cx, Y2, K.cx + K.cx / 2 + E.cx, Y2 + rowHeight);

  CRect rcButtons[kButtonCount];
  const int buttonWidth = F.cx + 20;
  const int step = K.cx / 2 + F.cx + 20;
  // The first row begins to the right of the title; rows after a wrap begin at K.cx, under it.
  int x = E.cx + 2 * K.cx;
  int y = Y2;
  for (auto& rc : rcButtons) {
    // With W 300, K.cx 16, E.cx 50 and F.cx 40 the step is 68 and buttons stand at 82, 150 and
    // 218. The next would start at 286 and end its step at 354, so it wraps to 16 on a new row. In
    // a window too narrow for one step every button gets a row of its own, the first one below the
    // title.
    if (x + step > W) {
      y += rowHeight;
      x = K.cx;
    }
    rc.SetRect(x, y, x + buttonWidth, y + rowHeight);
    x += step;
  }
  m_rcLayout.SetRect(nLeft, nTop, W, y + rowHeight);

  if (bMove) {
    SetFont(textFont, FALSE);
    m_caption.SetFont(largerFont, FALSE);
    m_caption.MoveWindow(&rcCaption);
    m_date.SetFont(textFont, FALSE);
    m_date.MoveWindow(&rcDate);
    m_title.SetFont(textFont, FALSE);
    m_title.MoveWindow(&rcTitle);
    for (int i = 0; i < kButtonCount; ++i) {
      m_buttons[i].SetFont(textFont, FALSE);
      m_buttons[i].MoveWindow(&rcButtons[i]);
    }
    Invalidate();
  }
  return m_rcLayout;
}

void CbtnWnd::OnColorChanged() {
  // The old brush is freed before the member takes the new one. The children get the new handle
  // the next time they ask for their colours.
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(SchemeColor(kBackSlot));
  if (GetSafeHwnd()) Invalidate();
}

void CbtnWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  Layout(0, 0, cx, cy, TRUE);
}

// Nothing is erased here because OnPaint covers the whole client area, which avoids a flash
// between the two.
BOOL CbtnWnd::OnEraseBkgnd(CDC*) { return FALSE; }

void CbtnWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  const COLORREF back = SchemeColor(kBackSlot);
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    // Without a memory bitmap the background is filled straight on the window.
    dc.FillSolidRect(&rc, back);
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bitmap);
  mem.FillSolidRect(&rc, back);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap must leave the context first: it is declared after mem, so it is destroyed earlier,
  // and GDI does not delete a bitmap that is still selected.
  mem.SelectObject(pOld);
}

void CbtnWnd::OnDestroy() {
  // The children go before the brush, since they paint with it.
  for (CWnd* child :
       {static_cast<CWnd*>(&m_title), static_cast<CWnd*>(&m_date), static_cast<CWnd*>(&m_caption)})
    if (child->GetSafeHwnd()) child->DestroyWindow();
  for (auto& button : m_buttons)
    if (button.GetSafeHwnd()) button.DestroyWindow();
  m_brBack.DeleteObject();
  CWnd::OnDestroy();
}

BOOL CbtnWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id >= kFirstButtonId && id < kFirstButtonId + kButtonCount) {
    // The index is stored before the host is called, so a host that reads it back sees the new
    // choice. Pressing the button already selected calls the host again.
    m_nSelIndex = id - kFirstButtonId;
    if (auto* host = dynamic_cast<IBtnWndHost*>(GetParent())) host->SelectRateSeries(m_nSelIndex);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CbtnWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      pDC->SetBkMode(TRANSPARENT);
      pDC->SetTextColor(SchemeColor(kTextSlot));
      *pResult = reinterpret_cast<LRESULT>(m_brBack.GetSafeHandle());
      return TRUE;
    }
    case WM_PRINT:
      PrintPanelChildren(this, CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                         SchemeColor(kTextSlot));
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

BOOL CbtnWnd::PreTranslateMessage(MSG* pMsg) {
  if (!GetSafeHwnd()) return CWnd::PreTranslateMessage(pMsg);
  // Keyboard messages carry the handle of the focused control, so comparing handles finds the
  // button; -1 means the message is for another window.
  int focused = -1;
  for (int i = 0; i < kButtonCount; ++i)
    if (m_buttons[i].GetSafeHwnd() && m_buttons[i].GetSafeHwnd() == pMsg->hwnd) focused = i;
  // A space on a button presses it, as a dialog does; its command tells the parent.
  if (pMsg->message == WM_CHAR && pMsg->wParam == ' ' && focused >= 0) {
    m_buttons[focused].SendMessage(BM_CLICK);
    return TRUE;
  }
  // Tab moves the focus and the mark to the next button; the parent is not told.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && focused >= 0) {
    // After the last button the modulo gives 0, so Tab circles within the buttons.
    const int next = (focused + 1) % kButtonCount;
    // Setting a check from code does not clear the neighbours as a click does, so every button is
    // set here.
    for (int i = 0; i < kButtonCount; ++i)
      m_buttons[i].SetCheck(i == next ? BST_CHECKED : BST_UNCHECKED);
    m_buttons[next].SetFocus();
    m_nSelIndex = next;
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CbtnWnd::PrintTo(CDC* pDC) {
  CPanelPrintMode mode;
  mode.bPreview = PanelPreviewRuns(this);
  // Tiles follow the preview state, so they are on only while a preview runs.
  mode.bTiles = mode.bPreview;
  PrintPanel(this, pDC, SchemeColor(kBackSlot), mode);
}
