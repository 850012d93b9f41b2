/*
 * Builds, places and paints one gallery tile. CreateRule and CreateButtons set the tile up, Layout
 * stores its rectangle and moves the two buttons into the lower right corner, and Draw paints at
 * that stored rectangle. Layout therefore needs the buttons first, and Draw needs a successful
 * Layout, because the rectangle starts as all zeros.
 */
#include "qo/order/StrategyPane.h"

#include "qoTrade/TradeColor.h"
#include "toolkit/PaintManager.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "qo/report/ViewTexts.h"

IMPLEMENT_DYNCREATE(CStrategyPane, CWnd)

namespace {

constexpr UINT kIdsPaneFirst = 38977;
constexpr UINT kIdsPaneSecond = 38978;
// The trading colours of a tile: gradient top and bottom, text.
constexpr int kPaneTop = 4;
constexpr int kPaneBottom = 6;
constexpr int kPaneText = 19;
constexpr UINT kPaneFrameColour = 54;
constexpr int kPanePictureWidth = 204;
constexpr int kPanePictureHeight = 153;

// TRIVERTEX colour channels are 16 bits wide, so the 8-bit parts are shifted up: 255 becomes
// 65280. The mesh {0, 1} names the two corner vertices.
void PaneGradient(CDC* dc, const CRect& r, COLORREF top, COLORREF bottom) {
  TRIVERTEX v[2] = {{r.left, r.top, static_cast<USHORT>(GetRValue(top) << 8),
                     static_cast<USHORT>(GetGValue(top) << 8),
                     static_cast<USHORT>(GetBValue(top) << 8), 0},
                    {r.right, r.bottom, static_cast<USHORT>(GetRValue(bottom) << 8),
                     static_cast<USHORT>(GetGValue(bottom) << 8),
                     static_cast<USHORT>(GetBValue(bottom) << 8), 0}};
  GRADIENT_RECT g{0, 1};
  dc->GradientFill(v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

}  // namespace

CStrategyPaneButton::CStrategyPaneButton() : m_clrBack(GetSysColor(COLOR_BTNFACE)) {}

CStrategyPane::CStrategyPane() = default;

CStrategyPane::~CStrategyPane() {
  // The rule first: it lets its symbols go from the pool.
  m_pRule.reset();
  if (m_btnFirst.GetSafeHwnd()) m_btnFirst.DestroyWindow();
  if (m_btnSecond.GetSafeHwnd()) m_btnSecond.DestroyWindow();
}

BOOL CStrategyPane::CreateRule(CRuntimeClass* ruleClass, const char* targetId) {
  if (!ruleClass) return FALSE;
  // An object that turns out not to be a CRuleBase is deleted instead of kept. A class that fails
  // this check leaves an earlier rule in place, which then only receives the new target id.
  if (ruleClass->IsDerivedFrom(RUNTIME_CLASS(CRuleBase))) {
    CObject* made = ruleClass->CreateObject();
    m_pRule.reset(dynamic_cast<CRuleBase*>(made));
    if (!m_pRule) delete made;
  }
  if (m_pRule) m_pRule->SetTargetID(targetId);
  return m_pRule ? TRUE : FALSE;
}

BOOL CStrategyPane::CreateButtons(CWnd* parent, UINT firstId, UINT secondId) {
  const CRect rc(0, 0, kButtonWidth, kButtonHeight);
  const DWORD style = WS_CHILD | WS_VISIBLE;
  m_btnFirst.Create(LoadStringById(kIdsPaneFirst).c_str(), style, rc, parent, firstId);
  m_btnSecond.Create(LoadStringById(kIdsPaneSecond).c_str(), style, rc, parent, secondId);
  if (CXTPPaintManager* pm = XTPPaintManager()) {
    for (CStrategyPaneButton* b : {&m_btnFirst, &m_btnSecond})
      if (b->GetSafeHwnd()) b->SetFont(pm->GetRegularFont());
  }
  return m_btnFirst.GetSafeHwnd() && m_btnSecond.GetSafeHwnd();
}

BOOL CStrategyPane::Layout(int left, int top, int right, int bottom, int scrollY) {
  if (!m_btnFirst.GetSafeHwnd() || !m_btnSecond.GetSafeHwnd()) return FALSE;
  CWnd* parent = m_btnFirst.GetParent();
  CRect now[2];
  int i = 0;
  // Both rectangles are brought into content coordinates by adding the scroll, so they compare
  // with first and second, which are computed without it.
  for (CStrategyPaneButton* b : {&m_btnFirst, &m_btnSecond}) {
    b->GetWindowRect(&now[i]);
    if (parent) parent->ScreenToClient(&now[i]);
    if (scrollY > 0) now[i].OffsetRect(0, scrollY);
    ++i;
  }
  // Stored even when no button has to move, because Draw and GetTileRect read it.
  m_nLeft = left, m_nTop = top, m_nRight = right, m_nBottom = bottom;
  CRect first(left, top, right, bottom);
  first.DeflateRect(8, 8);
  first.left = first.right - kButtonWidth;
  first.top = first.bottom - kButtonHeight;
  CRect second = first;
  // 50 is the button width of 46 plus a gap of 4. For a tile from 0, 0 to 220, 200 the first
  // button spans 166 to 212 and the second 116 to 162, both from 170 down to 192.
  second.OffsetRect(-50, 0);
  BOOL moved = FALSE;
  if (first != now[0]) {
    m_btnFirst.MoveWindow(first.left, first.top - scrollY, first.Width(), first.Height(), TRUE);
    moved = TRUE;
  }
  if (second != now[1]) {
    m_btnSecond.MoveWindow(second.left, second.top - scrollY, second.Width(), second.Height(),
                           TRUE);
    moved = TRUE;
  }
  return moved;
}

void CStrategyPane::Draw(CDC* dc, CBitmap* picture, int dx, int dy) {
  if (!dc) return;
  CRect r(m_nLeft, m_nTop, m_nRight, m_nBottom);
  r.OffsetRect(dx, dy);
  r.DeflateRect(2, 2);
  PaneGradient(dc, r, GetColor(kPaneTop), GetColor(kPaneBottom));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  // Together with the 2 above, this gives the inset of 8 that Layout uses, so the picture frame,
  // which stops 26 above r.bottom, ends 4 pixels over the 22-high buttons.
  r.DeflateRect(6, 6);
  CXTPPaintManager* pm = XTPPaintManager();
  CFont* regular = pm ? pm->GetRegularFont() : nullptr;
  CFont* oldFont = regular ? dc->SelectObject(regular) : nullptr;
  const COLORREF oldText = dc->SetTextColor(GetColor(kPaneText));
  const UINT flags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  CRect desc = r;
  desc.OffsetRect(0, 22);
  dc->DrawText(m_strDescription, &desc, flags);
  CFont bold;
  LOGFONT lf{};
  if (regular && regular->GetLogFont(&lf)) {
    lf.lfHeight = 16;
    lf.lfWeight = FW_SEMIBOLD;
    bold.CreateFontIndirect(&lf);
  }
  if (bold.GetSafeHandle()) dc->SelectObject(&bold);
  dc->DrawText(m_strName, &r, flags);
  CRect frame(r.left + 4, r.top + 44, r.right - 4, r.bottom - 26);
  const COLORREF edge = pm ? pm->GetXtremeColor(kPaneFrameColour) : RGB(128, 128, 128);
  dc->Draw3dRect(&frame, edge, edge);
  if (picture && picture->GetSafeHandle()) {
    frame.DeflateRect(2, 2);
    CDC mem;
    if (mem.CreateCompatibleDC(dc)) {
      // The source area is fixed at 204 by 153 and stretched to the frame. The previous bitmap
      // goes back into mem before that DC is destroyed.
      CBitmap* old = mem.SelectObject(picture);
      dc->StretchBlt(frame.left, frame.top, frame.Width(), frame.Height(), &mem, 0, 0,
                     kPanePictureWidth, kPanePictureHeight, SRCCOPY);
      mem.SelectObject(old);
    }
  }
  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);
  // The bold font may still be selected in the DC, so the old font goes back in before bold is
  // deleted.
  if (oldFont) dc->SelectObject(oldFont);
  bold.DeleteObject();
}
