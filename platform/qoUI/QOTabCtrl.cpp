/*
 * Lays out, paints and drives a strip of tabs with optional scroll and rotation buttons.
 * RecalcTabs is the centre: it stores the tab widths, the run of visible tabs and the button area,
 * and drawing and hit testing read these, so a change to texts, selection, size or buttons must
 * run it before the next paint. Drawing and hit testing walk the strip alike, an edge of
 * QO_TAB_EDGE and then the tab's width. A click on a tab or arrow goes through SetCurSel, which
 * tells the parent; a click on the rotation button just notifies it. Before the window exists
 * nothing is laid out, and OnCreate catches up.
 */
#include "qoUI/QOTabCtrl.h"

#include <algorithm>
#include <map>
#include <memory>

#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CQOTabCtrl, CWnd)

namespace {

struct TabColours {
  COLORREF face, faceActive, text, textActive, edge;
};

// Styles other than 1 and 2 get the system colours, so a number SetBKColor stored unchecked still
// draws.
TabColours TabColoursFor(int style) {
  switch (style) {
    case 1:
      return {RGB(40, 62, 110), RGB(86, 118, 180), RGB(200, 210, 230), RGB(255, 255, 255),
              RGB(150, 170, 210)};
    case 2:
      return {RGB(40, 40, 40), RGB(90, 90, 90), RGB(190, 190, 190), RGB(255, 255, 255),
              RGB(130, 130, 130)};
    default:
      return {GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255), RGB(64, 64, 64), RGB(0, 0, 0),
              GetSysColor(COLOR_BTNSHADOW)};
  }
}

void FillTriangle(CDC* pDC, POINT a, POINT b, POINT c, COLORREF clr) {
  CPen pen(PS_SOLID, 1, clr);
  CBrush brush(clr);
  // The old pen and brush go back before the new ones leave scope, as a GDI object must not be
  // deleted while selected.
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  const POINT pts[3] = {a, b, c};
  pDC->Polygon(pts, 3);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr) {
  CPen pen(PS_SOLID, 1, clr);
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(x1, y1);
  // LineTo leaves out the end point, which is why callers pass the right or bottom limit itself.
  pDC->LineTo(x2, y2);
  pDC->SelectObject(old);
}

// Draws the pieces of the tag bitmap (see the header) into a memory DC.
void PaintTagPieces(CDC* pDC, int style, int align, COLORREF bk) {
  const TabColours c = TabColoursFor(style);
  constexpr int h = 18;
  pDC->FillSolidRect(0, 0, 450, h, bk);
  // The content edge runs along the side the strip touches.
  const int inner = align == QO_TAB_ALIGN_TOP ? h - 1 : 0;
  const int outer = align == QO_TAB_ALIGN_TOP ? 0 : h - 1;
  auto body = [&](int x, int w, bool active) {
    pDC->FillSolidRect(x, 0, w, h, active ? c.faceActive : c.face);
    Line(pDC, x, outer, x + w, outer, c.edge);
    // An unselected tab is closed off from the content by a line; the selected one has none and so
    // opens into it.
    if (!active) Line(pDC, x, inner, x + w, inner, c.edge);
  };
  // An edge: the slope from the content edge at the left to the outer edge at the right
  // belongs to the tab on the right; the part above it to the tab on the left.
  auto edge = [&](int x, int leftFace, int rightFace) {
    // For either side -1 means no tab, 0 an unselected one and 1 the selected one.
    if (leftFace >= 0)
      FillTriangle(pDC, {x, inner}, {x + 9, inner}, {x, outer}, leftFace ? c.faceActive : c.face);
    if (rightFace >= 0)
      FillTriangle(pDC, {x + 9, inner}, {x + 9, outer}, {x, outer},
                   rightFace ? c.faceActive : c.face);
    // Drawn after both triangles, which would otherwise paint over the slope.
    Line(pDC, x, inner, x + 10, outer, c.edge);
    if (leftFace == 0 || rightFace == 0) Line(pDC, x, inner, x + 10, inner, c.edge);
  };
  // Edges are 10 wide and bodies as wide as given: here an edge at 0 to 10, a body at 10 to 52 and
  // the end edge at 52 to 62. Space between the groups keeps the background.
  edge(0, -1, 1);  // first edge, selected
  body(10, 42, true);
  edge(52, 1, -1);  // end after the selected tab
  edge(72, -1, 0);  // first edge
  body(82, 56, false);
  edge(138, 0, 0);   // between two tabs
  edge(256, 0, 1);   // before the selected tab
  edge(308, 1, 0);   // after the selected tab
  edge(440, 0, -1);  // end piece
}

}  // namespace

CQOTabCtrl::CQOTabCtrl() : m_clrBk(GetSysColor(COLOR_BTNFACE)) {}

CQOTabCtrl::~CQOTabCtrl() {
  // Destroyed here, while the object is still a CQOTabCtrl with its tabs and font.
  if (m_hWnd) DestroyWindow();
}

BOOL CQOTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CQOTabCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_font.GetSafeHandle()) {
    LOGFONT lf{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // A negative height asks for a character height of 12, not a cell height.
    lf.lfHeight = -12;
    m_font.CreateFontIndirect(&lf);
  }
  RecalcTabs();
  return 0;
}

// ---- Tabs ----

int CQOTabCtrl::InsertTab(int nIndex, LPCSTR lpszText, int nImage) {
  // An index out of range appends the tab.
  if (nIndex < 0 || nIndex > GetTabCount()) nIndex = GetTabCount();
  CTabItem item;
  item.strText = lpszText ? lpszText : "";
  item.nImage = nImage;
  m_tabs.insert(m_tabs.begin() + nIndex, std::move(item));
  // With nothing selected the first tab becomes selected. Otherwise the same tab stays selected:
  // with tab 1 selected, an insert at 0 makes it tab 2. The parent is not notified.
  if (m_nActive < 0)
    m_nActive = 0;
  else if (nIndex <= m_nActive)
    ++m_nActive;
  RecalcTabs();
  if (m_hWnd) Invalidate();
  return nIndex;
}

BOOL CQOTabCtrl::DeleteTab(int nIndex) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return FALSE;
  m_tabs.erase(m_tabs.begin() + nIndex);
  // Deleting tab 0 while 2 is selected gives 1, the same tab. Deleting the selected tab selects
  // the one that follows, or the one before it at the end; deleting the sole tab gives -1.
  if (m_nActive > nIndex || m_nActive >= GetTabCount()) --m_nActive;
  if (m_nHot >= GetTabCount()) m_nHot = -1;
  RecalcTabs();
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CQOTabCtrl::RemoveAllTabs() {
  m_tabs.clear();
  m_nActive = -1;
  m_nHot = -1;
  m_nFirstVisible = 0;
  RecalcTabs();
  if (m_hWnd) Invalidate();
}

std::string CQOTabCtrl::GetTabText(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetTabCount()) return {};
  return m_tabs[static_cast<size_t>(nIndex)].strText;
}

BOOL CQOTabCtrl::SetTabText(int nIndex, LPCSTR lpszText) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return FALSE;
  m_tabs[static_cast<size_t>(nIndex)].strText = lpszText ? lpszText : "";
  RecalcTabs();
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CQOTabCtrl::SetCurSel(int nIndex, BOOL bNotify) {
  // -1 is accepted and clears the selection. As a result, -1 can mean a refused index or that
  // nothing was selected before.
  if (nIndex < -1 || nIndex >= GetTabCount()) return -1;
  const int previous = m_nActive;
  m_nActive = nIndex;
  // Also scrolls the strip so that the new selection can be seen.
  RecalcTabs();
  if (m_hWnd) Invalidate();
  // Sent last, so the parent finds the new selection and layout in place. Selecting the same tab
  // again sends nothing.
  if (bNotify && previous != nIndex) NotifyParent(QOTCN_SELCHANGE);
  return previous;
}

// ---- Options ----

void CQOTabCtrl::SetTabRotate(BOOL bRotate) {
  m_bRotate = bRotate ? TRUE : FALSE;
  // The flag just changes how the rotation button looks, so the button area is enough to repaint.
  if (m_hWnd) InvalidateRect(&m_rcButtons, FALSE);
}

void CQOTabCtrl::SetShowRotationBtn(BOOL bShow) {
  m_bShowRotationBtn = bShow ? TRUE : FALSE;
  RecalcTabs();
  if (m_hWnd) Invalidate();
}

void CQOTabCtrl::SetBKColor(int nColorStyle, COLORREF clrBk) {
  // A negative style keeps the current one, which lets a caller change the background alone.
  if (nColorStyle >= 0) m_nColorStyle = nColorStyle;
  m_clrBk = clrBk;
  if (m_hWnd) Invalidate();
}

void CQOTabCtrl::SetTabBitmap(int nAlign) {
  m_nAlign = nAlign == QO_TAB_ALIGN_TOP ? QO_TAB_ALIGN_TOP : QO_TAB_ALIGN_BOTTOM;
  if (m_hWnd) Invalidate();
}

CBitmap* CQOTabCtrl::GetTagBitmap(int nColorStyle, int nAlign) {
  // Kept for the life of the process: the GDI table may be gone when statics are destroyed.
  static auto* cache = new std::map<std::pair<int, int>, std::unique_ptr<CBitmap>>;
  // Clamping the key limits the cache to three styles by two alignments.
  const int style = std::clamp(nColorStyle, 0, 2);
  const int align = nAlign == QO_TAB_ALIGN_TOP ? QO_TAB_ALIGN_TOP : QO_TAB_ALIGN_BOTTOM;
  // The slot stays empty when a step below fails, so the next call tries again.
  auto& slot = (*cache)[{style, align}];
  if (!slot) {
    auto bmp = std::make_unique<CBitmap>();
    if (!bmp->CreateBitmap(450, 18, 1, 32, nullptr)) return nullptr;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return nullptr;
    CBitmap* old = dc.SelectObject(bmp.get());
    const COLORREF bk = style == 0 ? GetSysColor(COLOR_BTNFACE) : TabColoursFor(style).face;
    PaintTagPieces(&dc, style, align, bk);
    // The bitmap must leave this DC before others can select it.
    dc.SelectObject(old);
    slot = std::move(bmp);
  }
  // The cache keeps ownership; the caller must not delete the bitmap.
  return slot.get();
}

// ---- Layout ----

int CQOTabCtrl::GetTabTextWidth(int nIndex, BOOL) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return 0;
  // Without a window the text is measured on a screen DC.
  CClientDC dc(m_hWnd ? this : nullptr);
  CFont* old = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
  const int cx = dc.GetTextExtent(m_tabs[static_cast<size_t>(nIndex)].strText).cx;
  if (old) dc.SelectObject(old);
  // The 8 extra pixels become a margin of 4 on either side, as DrawTab centres the text: a text 40
  // wide makes a tab of 48. The selected tab is no wider than the others.
  return cx + 8;
}

void CQOTabCtrl::RecalcTabs() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int h = rc.Height();
  int total = 0;
  for (int i = 0; i < GetTabCount(); ++i) {
    m_tabs[static_cast<size_t>(i)].nWidth = GetTabTextWidth(i, i == m_nActive);
    total += m_tabs[static_cast<size_t>(i)].nWidth + QO_TAB_EDGE;
  }
  // Buttons are square, as wide as the strip is high.
  const int rotate = m_bShowRotationBtn ? h : 0;
  int free = rc.Width() - rotate;
  // The strip needs one edge more than it has tabs, for the closing edge: three tabs take three
  // widths and four edges.
  m_bScroll = !m_tabs.empty() && free < total + QO_TAB_EDGE;
  auto width = [&](int i) { return m_tabs[static_cast<size_t>(i)].nWidth + QO_TAB_EDGE; };
  if (m_bScroll) {
    // Taken off after the decision to scroll, since the two arrows exist just in that mode.
    free -= 2 * h;
    // Scrolling is built around a selected tab, so an empty selection turns into tab 0 here.
    if (m_nActive < 0) m_nActive = 0;
    // Deleted tabs can leave the first visible index past the end.
    m_nFirstVisible = std::clamp(m_nFirstVisible, 0, GetTabCount() - 1);
    if (m_nActive < m_nFirstVisible) {
      m_nFirstVisible = m_nActive;
    } else {
      // The selected tab must end inside the free width.
      int x = 0;
      for (int i = m_nFirstVisible; i <= m_nActive; ++i) x += width(i);
      // A selected tab that would end beyond the free width becomes the first one shown; the loop
      // further down then brings back earlier tabs that fit.
      if (x > free) m_nFirstVisible = m_nActive;
    }
    int x = 0, count = 0;
    // Counts a tab that starts inside the free width even if it ends outside, so the last one may
    // run under the buttons.
    for (int i = m_nFirstVisible; i < GetTabCount() && x < free; ++i, ++count) x += width(i);
    // Room left at the end: show earlier tabs in front.
    while (m_nFirstVisible > 0 && x + width(m_nFirstVisible - 1) <= free) {
      x += width(--m_nFirstVisible);
      ++count;
    }
    m_nVisibleCount = count;
  } else {
    m_nFirstVisible = 0;
    m_nVisibleCount = GetTabCount();
  }
  const int buttons = (m_bScroll ? 2 * h : 0) + rotate;
  // An empty rectangle stands for no buttons, which is what GetButtonRect and HitTest check for.
  m_rcButtons = buttons > 0 ? CRect(rc.right - buttons, 0, rc.right, h) : CRect();
}

int CQOTabCtrl::TabStart(int nIndex) const {
  // -1 marks a tab scrolled out of view, as 0 is a valid start.
  if (nIndex < m_nFirstVisible || nIndex >= m_nFirstVisible + m_nVisibleCount) return -1;
  int x = 0;
  for (int i = m_nFirstVisible; i < nIndex; ++i)
    x += m_tabs[static_cast<size_t>(i)].nWidth + QO_TAB_EDGE;
  return x;
}

CRect CQOTabCtrl::GetTabRect(int nIndex) const {
  const int x = TabStart(nIndex);
  if (x < 0 || !m_hWnd) return CRect();
  CRect rc;
  GetClientRect(&rc);
  // Leaves out the edge before the tab, though HitTest counts that edge as part of it.
  return CRect(x + QO_TAB_EDGE, 0, x + QO_TAB_EDGE + m_tabs[static_cast<size_t>(nIndex)].nWidth,
               rc.bottom);
}

CRect CQOTabCtrl::GetButtonRect(int nButton) const {
  if (m_rcButtons.IsRectEmpty()) return CRect();
  const int h = m_rcButtons.Height();
  // From the right: rotation (when shown), then next and previous (in scroll mode).
  int right = m_rcButtons.right;
  // In a strip 300 wide and 20 high, rotation takes 280 to 300, next 260 to 280 and previous 240
  // to 260. Without rotation the two arrows move 20 to the right.
  if (m_bShowRotationBtn) {
    if (nButton == kBtnRotate) return CRect(right - h, 0, right, h);
    right -= h;
  }
  if (!m_bScroll) return CRect();
  if (nButton == kBtnNext) return CRect(right - h, 0, right, h);
  if (nButton == kBtnPrev) return CRect(right - 2 * h, 0, right - h, h);
  return CRect();
}

int CQOTabCtrl::HitTest(CPoint pt) const {
  // Tested first, because a tab that is cut off continues underneath the buttons.
  if (!m_rcButtons.IsRectEmpty() && m_rcButtons.PtInRect(pt)) return -1;
  CRect rc;
  GetClientRect(&rc);
  if (pt.y < 0 || pt.y >= rc.bottom) return -1;
  int x = 0;
  for (int i = m_nFirstVisible; i < m_nFirstVisible + m_nVisibleCount; ++i) {
    const int w = m_tabs[static_cast<size_t>(i)].nWidth + QO_TAB_EDGE;
    if (pt.x >= x && pt.x < x + w) return i;
    x += w;
  }
  return -1;
}

int CQOTabCtrl::HitTestButton(CPoint pt) const {
  // A button that is not shown has an empty rectangle, which contains no point.
  for (int b : {kBtnPrev, kBtnNext, kBtnRotate})
    if (GetButtonRect(b).PtInRect(pt)) return b;
  return kBtnNone;
}

// ---- Drawing ----

void CQOTabCtrl::DrawTabs(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_clrBk);
  CFont* old = m_font.GetSafeHandle() ? pDC->SelectObject(&m_font) : nullptr;
  int x = 0;
  for (int i = m_nFirstVisible; i < m_nFirstVisible + m_nVisibleCount; ++i) {
    const int w = m_tabs[static_cast<size_t>(i)].nWidth;
    DrawTabEdge(pDC, i, CRect(x, 0, x + QO_TAB_EDGE, rc.bottom));
    DrawTab(pDC, i, CRect(x + QO_TAB_EDGE, 0, x + QO_TAB_EDGE + w, rc.bottom), i == m_nActive);
    x += QO_TAB_EDGE + w;
  }
  if (m_nVisibleCount > 0) DrawTabEnd(pDC, CRect(x, 0, x + QO_TAB_EDGE, rc.bottom));
  if (old) pDC->SelectObject(old);
  // Drawn last, to cover the part of a tab that runs under the buttons.
  DrawScrollButtons(pDC, FALSE);
}

void CQOTabCtrl::DrawTab(CDC* pDC, int nIndex, const CRect& rc, BOOL bActive) {
  const TabColours c = TabColoursFor(m_nColorStyle);
  pDC->FillSolidRect(&rc, bActive ? c.faceActive : c.face);
  const int outer = m_nAlign == QO_TAB_ALIGN_TOP ? rc.top : rc.bottom - 1;
  Line(pDC, rc.left, outer, rc.right, outer, c.edge);
  if (!bActive) {
    const int inner = m_nAlign == QO_TAB_ALIGN_TOP ? rc.bottom - 1 : rc.top;
    Line(pDC, rc.left, inner, rc.right, inner, c.edge);
  }
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(bActive ? c.textActive : c.text);
  CRect text = rc;
  // DT_NOPREFIX shows an ampersand in the text as it is instead of underlining the next letter.
  pDC->DrawText(m_tabs[static_cast<size_t>(nIndex)].strText, &text,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CQOTabCtrl::DrawTabEdge(CDC* pDC, int, const CRect& rc) {
  const TabColours c = TabColoursFor(m_nColorStyle);
  Line(pDC, rc.left, m_nAlign == QO_TAB_ALIGN_TOP ? rc.bottom - 1 : rc.top, rc.right,
       m_nAlign == QO_TAB_ALIGN_TOP ? rc.top : rc.bottom - 1, c.edge);
}

// The index is not used for drawing an edge, so -1 stands for no tab.
void CQOTabCtrl::DrawTabEnd(CDC* pDC, const CRect& rc) { DrawTabEdge(pDC, -1, rc); }

void CQOTabCtrl::DrawScrollButtons(CDC* pDC, BOOL) {
  const TabColours c = TabColoursFor(m_nColorStyle);
  for (int b : {kBtnPrev, kBtnNext, kBtnRotate}) {
    const CRect rc = GetButtonRect(b);
    if (rc.IsRectEmpty()) continue;
    const bool pressed = b == kBtnRotate && m_bRotate;
    pDC->FillSolidRect(&rc, pressed ? c.faceActive : c.face);
    pDC->Draw3dRect(&rc, pressed ? c.edge : GetSysColor(COLOR_BTNHIGHLIGHT), c.edge);
    const CPoint m = rc.CenterPoint();
    const int s = std::max(2, rc.Height() / 4);
    const bool enabled =
        b == kBtnRotate || (b == kBtnPrev ? m_nActive > 0 : m_nActive + 1 < GetTabCount());
    const COLORREF glyph = enabled ? c.textActive : c.edge;
    if (b == kBtnPrev)
      FillTriangle(pDC, {m.x - s / 2, m.y}, {m.x + s / 2, m.y - s}, {m.x + s / 2, m.y + s}, glyph);
    else if (b == kBtnNext)
      FillTriangle(pDC, {m.x + s / 2, m.y}, {m.x - s / 2, m.y - s}, {m.x - s / 2, m.y + s}, glyph);
    else {
      // Two arrows chasing each other round: the rotation of the tabs.
      CRect ring(m.x - s, m.y - s, m.x + s, m.y + s);
      CPen pen(PS_SOLID, 1, glyph);
      CPen* old = pDC->SelectObject(&pen);
      // Arcs run counterclockwise by default: this one is the upper half from right to left, the
      // next one the lower half.
      pDC->Arc(&ring, CPoint(ring.right, m.y), CPoint(ring.left, m.y));
      pDC->Arc(&ring, CPoint(ring.left, m.y), CPoint(ring.right, m.y));
      pDC->SelectObject(old);
      FillTriangle(pDC, {ring.right - 2, m.y}, {ring.right + 2, m.y}, {ring.right, m.y + 2}, glyph);
      FillTriangle(pDC, {ring.left - 2, m.y}, {ring.left + 2, m.y}, {ring.left, m.y - 2}, glyph);
    }
  }
}

void CQOTabCtrl::PrintingScrollControl(CDC* pDC, int nFlag) {
  if (!pDC || !m_hWnd) return;
  // A non-zero flag wipes the button area with the background colour before the buttons are drawn.
  if (nFlag && !m_rcButtons.IsRectEmpty()) pDC->FillSolidRect(&m_rcButtons, m_clrBk);
  DrawScrollButtons(pDC, TRUE);
}

// ---- Handlers ----

void CQOTabCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A new width changes which tabs fit, and the buttons are placed from the right side.
  RecalcTabs();
  Invalidate();
}

BOOL CQOTabCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CQOTabCtrl::OnPaint() {
  CPaintDC dc(this);
  DrawTabs(&dc);
}

void CQOTabCtrl::NotifyParent(UINT nCode) {
  CWnd* parent = GetParent();
  if (!parent || !m_hWnd) return;
  ::SendMessage(parent->m_hWnd, WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(nCode)),
                reinterpret_cast<LPARAM>(m_hWnd));
}

void CQOTabCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  switch (HitTestButton(point)) {
    case kBtnPrev:
      if (m_nActive > 0) SetCurSel(m_nActive - 1, TRUE);
      // Returns even when there is no earlier tab, so a click on a greyed arrow does not reach the
      // tab underneath.
      return;
    case kBtnNext:
      if (m_nActive + 1 < GetTabCount()) SetCurSel(m_nActive + 1, TRUE);
      return;
    case kBtnRotate:
      // m_bRotate is left alone; it changes when SetTabRotate is called.
      NotifyParent(QOTCN_ROTATE);
      return;
    default:
      break;
  }
  const int tab = HitTest(point);
  // A click on the tab already selected goes to the base class and sends no notice.
  if (tab >= 0 && tab != m_nActive)
    SetCurSel(tab, TRUE);
  else
    CWnd::OnLButtonDown(nFlags, point);
}

void CQOTabCtrl::OnMouseMove(UINT nFlags, CPoint point) {
  const int hot = HitTest(point);
  if (hot != m_nHot) {
    m_nHot = hot;
    Invalidate(FALSE);
  }
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{static_cast<DWORD>(sizeof(TRACKMOUSEEVENT)), TME_LEAVE, m_hWnd, 0};
    // A leave request is used up by one WM_MOUSELEAVE, so the flag prevents repeated requests and
    // OnMouseLeave clears it for the next entry.
    m_bTracking = ::TrackMouseEvent(&tme);
  }
  CWnd::OnMouseMove(nFlags, point);
}

void CQOTabCtrl::OnMouseLeave() {
  m_bTracking = FALSE;
  if (m_nHot != -1) {
    m_nHot = -1;
    Invalidate(FALSE);
  }
  CWnd::OnMouseLeave();
}
