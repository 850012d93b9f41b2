#include "qo/pane/OwnerDrawTabCtrl.h"

#include <algorithm>

#include "qo/base/ColorScheme.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PaneShared.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNAMIC(COwnerDrawTabCtrl, CQOTabCtrl)

namespace {

// The tag bitmap's pieces (x positions and widths).
constexpr int kFirstEdgeActive = 0;
constexpr int kActiveBody = 10;
constexpr int kActiveBodyWidth = 42;
constexpr int kEndAfterActive = 52;
constexpr int kFirstEdge = 72;
constexpr int kBody = 82;
constexpr int kBodyWidth = 56;
constexpr int kEdgeBetween = 138;
constexpr int kEdgeBeforeActive = 256;
constexpr int kEdgeAfterActive = 308;
constexpr int kEnd = 440;

void FillPolygon(CDC* pDC, const POINT* pts, int n, COLORREF clr) {
  CPen pen(PS_SOLID, 1, clr);
  CBrush brush(clr);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Polygon(pts, n);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

// The half of an edge that belongs to the tab on its left (lower left of the diagonal).
void FillLeftHalf(CDC* pDC, const CRect& rc, COLORREF clr) {
  const POINT pts[3] = {{rc.left, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}};
  FillPolygon(pDC, pts, 3, clr);
}

void FillRightHalf(CDC* pDC, const CRect& rc, COLORREF clr) {
  const POINT pts[3] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}};
  FillPolygon(pDC, pts, 3, clr);
}

// Whether a point of an edge lies in the half of the tab on its left.
bool InLeftHalf(const CRect& edge, CPoint pt) {
  const int dx = pt.x - edge.left;
  const int dy = pt.y - edge.top;
  return dx * edge.Height() <= dy * edge.Width();
}

}  // namespace

COwnerDrawTabCtrl::COwnerDrawTabCtrl() = default;

COwnerDrawTabCtrl::~COwnerDrawTabCtrl() {
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
}

COLORREF COwnerDrawTabCtrl::Slot(int nSlot) const {
  const CColorScheme* colors = pane::shared::ColorsOf(this);
  return colors ? colors->GetColor(nSlot) : m_clrBk;
}

void COwnerDrawTabCtrl::SetTabFont(CFont* pFont, BOOL bRedraw) {
  if (!pFont) return;
  LOGFONT lf{};
  if (!pFont->GetLogFont(&lf)) return;
  lf.lfHeight = kFontHeight;
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&lf);
  if (bRedraw && m_hWnd) {
    RecalcTabs();
    Invalidate();
    UpdateWindow();
  }
}

int COwnerDrawTabCtrl::GetTabTextWidth(int nIndex, BOOL) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return 0;
  CClientDC dc(m_hWnd ? this : nullptr);
  CFont* old = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
  const int cx = dc.GetTextExtent(m_tabs[static_cast<size_t>(nIndex)].strText).cx;
  if (old) dc.SelectObject(old);
  return cx;
}

// ---- Layout ----

void COwnerDrawTabCtrl::RecalcTabs() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const int h = rc.Height();
  int total = 0;
  for (int i = 0; i < GetTabCount(); ++i) {
    m_tabs[static_cast<size_t>(i)].nWidth = GetTabTextWidth(i, i == m_nActive);
    total += m_tabs[static_cast<size_t>(i)].nWidth + QO_TAB_EDGE;
  }
  auto width = [this](int i) { return m_tabs[static_cast<size_t>(i)].nWidth + QO_TAB_EDGE; };
  m_bScroll = GetTabCount() > 0 && rc.Width() < total + h + QO_TAB_EDGE;
  if (m_bScroll) {
    if (m_nActive < 0) m_nActive = 0;
    const int buttons = 4 * h + 1;
    const int free = rc.Width() - buttons;
    m_nFirstVisible = std::clamp(m_nFirstVisible, 0, GetTabCount() - 1);
    if (m_nActive < m_nFirstVisible) {
      m_nFirstVisible = m_nActive;
    } else {
      int x = 0;
      int i = m_nFirstVisible;
      while (i < GetTabCount() && x + width(i) <= free) x += width(i++);
      if (m_nActive >= i) m_nFirstVisible = m_nActive;
    }
    // Tabs that start within the free width are visible; room left shows earlier ones.
    int x = 0;
    int count = 0;
    for (int i = m_nFirstVisible; i < GetTabCount() && x < free; ++i, ++count) x += width(i);
    while (m_nFirstVisible > 0 && x + width(m_nFirstVisible - 1) <= free) {
      x += width(--m_nFirstVisible);
      ++count;
    }
    m_nVisibleCount = count;
    m_rcButtons = CRect(std::max(0, rc.right - buttons), 0, rc.right, h);
  } else {
    m_nFirstVisible = 0;
    m_nVisibleCount = GetTabCount();
    m_rcButtons = m_bShowRotationBtn ? CRect(rc.right - h, 0, rc.right, h) : CRect();
  }
  if (!m_pToolTip) CreateToolTip();
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) {
    const UINT ids[] = {kBtnPrev, kBtnNext, kBtnRotate};
    for (UINT id : ids) {
      const CRect button = GetButtonRect(static_cast<int>(id));
      m_pToolTip->SetToolRect(this, id + 1, &button);
    }
    m_pToolTip->SetToolRect(this, 4, &m_rcButtons);
  }
}

void COwnerDrawTabCtrl::CreateToolTip() {
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  if (!m_pToolTip->Create(this)) {
    m_pToolTip.reset();
    return;
  }
  const CRect none;
  m_pToolTip->AddTool(this, kPrevTipText, &none, kBtnPrev + 1);
  m_pToolTip->AddTool(this, kNextTipText, &none, kBtnNext + 1);
  m_pToolTip->AddTool(this, kRotateTipText, &none, kBtnRotate + 1);
  m_pToolTip->AddTool(this, kScrollTipText, &none, 4);
}

BOOL COwnerDrawTabCtrl::PreTranslateMessage(MSG* pMsg) {
  if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
  return CQOTabCtrl::PreTranslateMessage(pMsg);
}

// ---- Drawing ----

void COwnerDrawTabCtrl::DrawSlice(CDC* pDC, int x, int w, const CRect& rc) {
  CBitmap* tags = GetTagBitmap(m_nColorStyle, m_nAlign);
  if (!tags || rc.IsRectEmpty()) return;
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return;
  CBitmap* old = mem.SelectObject(tags);
  pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, x, 0, w, kSliceHeight, SRCCOPY);
  mem.SelectObject(old);
}

void COwnerDrawTabCtrl::DrawTabs(CDC* pDC) {
  if (GetTabCount() == 0 || !pDC) return;
  CRect rc;
  GetClientRect(&rc);
  CFont* old = m_font.GetSafeHandle() ? pDC->SelectObject(&m_font) : nullptr;
  pDC->FillSolidRect(&rc, Slot(kBgSlot));
  int x = 0;
  for (int i = m_nFirstVisible; i < m_nFirstVisible + m_nVisibleCount; ++i) {
    const int w = m_tabs[static_cast<size_t>(i)].nWidth;
    DrawTabEdge(pDC, i, CRect(x, 0, x + QO_TAB_EDGE, rc.bottom));
    DrawTab(pDC, i, CRect(x + QO_TAB_EDGE, 0, x + QO_TAB_EDGE + w, rc.bottom), i == m_nActive);
    x += QO_TAB_EDGE + w;
  }
  CRect end(x, 0, x + QO_TAB_EDGE, rc.bottom);
  if (m_nVisibleCount > 0) DrawTabEnd(pDC, end);
  // What remains right of the tabs (and under the buttons) is background.
  const int right = m_rcButtons.IsRectEmpty() ? rc.right : m_rcButtons.left;
  if (end.right < right) pDC->FillSolidRect(CRect(end.right, 0, right, rc.bottom), Slot(kBgSlot));
  if (old) pDC->SelectObject(old);
  DrawScrollButtons(pDC, FALSE);
}

void COwnerDrawTabCtrl::DrawTabEdge(CDC* pDC, int nIndex, const CRect& rc) {
  if (nIndex == m_nFirstVisible) {
    DrawSlice(pDC, nIndex == m_nActive ? kFirstEdgeActive : kFirstEdge, QO_TAB_EDGE, rc);
    return;
  }
  int x = kEdgeBetween;
  if (nIndex == m_nActive) {
    // The half right of the diagonal is the selected tab's.
    FillRightHalf(pDC, rc, Slot(kBgSlot));
    x = kEdgeBeforeActive;
  } else if (nIndex - 1 == m_nActive) {
    FillLeftHalf(pDC, rc, Slot(kBgSlot));
    x = kEdgeAfterActive;
  }
  DrawSlice(pDC, x, QO_TAB_EDGE, rc);
}

void COwnerDrawTabCtrl::DrawTab(CDC* pDC, int nIndex, const CRect& rc, BOOL bActive) {
  if (bActive)
    DrawSlice(pDC, kActiveBody, kActiveBodyWidth, rc);
  else
    DrawSlice(pDC, kBody, kBodyWidth, rc);
  pDC->SetTextColor(Slot(bActive ? kActiveTextSlot : kTextSlot));
  pDC->SetBkColor(Slot(kBgSlot));
  pDC->SetBkMode(TRANSPARENT);
  const std::string& text = m_tabs[static_cast<size_t>(nIndex)].strText;
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  CRect rcText = rc;
  if (tm.tmInternalLeading < 3) {
    const int textHeight = tm.tmHeight;
    if (rcText.Height() > textHeight + 4) rcText.top = rcText.bottom - textHeight - 2;
    pDC->DrawText(text, &rcText,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  } else {
    pDC->DrawText(text, &rcText,
                  DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
}

void COwnerDrawTabCtrl::DrawTabEnd(CDC* pDC, const CRect& rc) {
  const int last = m_nFirstVisible + m_nVisibleCount - 1;
  if (last == m_nActive) {
    FillLeftHalf(pDC, rc, Slot(kBgSlot));
    DrawSlice(pDC, kEndAfterActive, QO_TAB_EDGE, rc);
  } else {
    DrawSlice(pDC, kEnd, QO_TAB_EDGE, rc);
  }
}

void COwnerDrawTabCtrl::DrawScrollButtons(CDC* pDC, BOOL bPrinting) {
  if (!m_rcButtons.IsRectEmpty()) pDC->FillSolidRect(&m_rcButtons, Slot(kBgSlot));
  CQOTabCtrl::DrawScrollButtons(pDC, bPrinting);
}

// ---- Hit testing ----

int COwnerDrawTabCtrl::HitTest(CPoint pt) const {
  if (!m_rcButtons.IsRectEmpty() && m_rcButtons.PtInRect(pt)) return -1;
  CRect client;
  GetClientRect(&client);
  if (pt.y < 0 || pt.y >= client.bottom) return -1;
  int x = 0;
  const int last = m_nFirstVisible + m_nVisibleCount - 1;
  for (int i = m_nFirstVisible; i <= last; ++i) {
    const CRect edge(x, 0, x + QO_TAB_EDGE, client.bottom);
    if (edge.PtInRect(pt)) {
      if (!InLeftHalf(edge, pt)) return i;
      return i == m_nFirstVisible ? -1 : i - 1;
    }
    x += QO_TAB_EDGE;
    const int w = m_tabs[static_cast<size_t>(i)].nWidth;
    if (pt.x >= x && pt.x < x + w) return i;
    x += w;
  }
  const CRect end(x, 0, x + QO_TAB_EDGE, client.bottom);
  if (m_nVisibleCount > 0 && end.PtInRect(pt) && InLeftHalf(end, pt)) return last;
  return -1;
}

BOOL COwnerDrawTabCtrl::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

// ---- Printing ----

void COwnerDrawTabCtrl::Print(CDC* pDC, const CRect& rcTarget) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  CClientDC screen(nullptr);
  CDC mem;
  CBitmap image;
  if (!mem.CreateCompatibleDC(&screen) ||
      !image.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height()))
    return;
  CBitmap* old = mem.SelectObject(&image);
  mem.FillSolidRect(&rc, m_clrBk);
  DrawTabs(&mem);
  PrintingScrollControl(&mem, 0);
  pDC->StretchBlt(rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), &mem, 0, 0,
                  rc.Width(), rc.Height(), SRCCOPY);
  mem.SelectObject(old);
}
