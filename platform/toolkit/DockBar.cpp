#include "toolkit/DockBar.h"

#include <algorithm>
#include <climits>

#include "toolkit/CommandBars.h"
#include "toolkit/PaintManager.h"
#include "toolkit/ToolBar.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CXTPDockBar, CControlBar)
IMPLEMENT_DYNAMIC(CXTPFloatingFrame, CWnd)

namespace {

constexpr UINT kDockIds[4] = {XTP_IDW_DOCKBAR_TOP, XTP_IDW_DOCKBAR_BOTTOM, XTP_IDW_DOCKBAR_LEFT,
                              XTP_IDW_DOCKBAR_RIGHT};
constexpr DWORD kDockStyles[4] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT,
                                  CBRS_ALIGN_RIGHT};
constexpr int kFloatingBorder = 2;

}  // namespace

// ---- CXTPDockBar ----

CXTPDockBar::CXTPDockBar(CXTPCommandBars* pCommandBars, XTPBarPosition position)
    : m_pCommandBars(pCommandBars), m_position(position) {}

BOOL CXTPDockBar::Create(CFrameWnd* pSite) {
  const int i = static_cast<int>(m_position);
  return CreateBar(pSite, kDockIds[i], kDockStyles[i], 0,
                   WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
}

int CXTPDockBar::CalcLayout(int nLength, std::vector<Placement>* pPlacements) const {
  if (pPlacements) pPlacements->clear();
  if (!m_pCommandBars) return 0;
  nLength = std::max(nLength, 1);
  const BOOL bHorz = IsHorz();
  std::vector<CXTPToolBar*> bars;
  for (int i = 0; i < m_pCommandBars->GetCount(); ++i) {
    CXTPToolBar* pBar = m_pCommandBars->GetAt(i);
    if (pBar->GetPosition() == m_position && pBar->IsVisible() && pBar->GetSafeHwnd())
      bars.push_back(pBar);
  }
  // Rows in order, the bars of a row in the command bars' order.
  std::stable_sort(bars.begin(), bars.end(),
                   [](CXTPToolBar* a, CXTPToolBar* b) { return a->GetRow() < b->GetRow(); });
  int offset = 0;     // where the current line starts across the edge
  int pos = 0;        // where the next bar starts along it
  int thickness = 0;  // of the current line
  int line = 0;
  int row = bars.empty() ? 0 : bars.front()->GetRow();
  auto newLine = [&] {
    offset += thickness;
    thickness = 0;
    pos = 0;
    ++line;
  };
  for (CXTPToolBar* pBar : bars) {
    if (pBar->GetRow() != row && pos > 0) newLine();
    row = pBar->GetRow();
    const CSize size = pBar->CalcDockingLayout(nLength, bHorz);
    int len = bHorz ? size.cx : size.cy;
    const int thick = bHorz ? size.cy : size.cx;
    const bool bStretched = (pBar->GetFlags() & xtpFlagStretched) != 0;
    if (pos > 0 && (bStretched || pos + len > nLength)) newLine();
    if (bStretched || len > nLength) len = nLength;
    if (pPlacements) {
      const CRect rc = bHorz ? CRect(pos, offset, pos + len, offset + thick)
                             : CRect(offset, pos, offset + thick, pos + len);
      pPlacements->push_back(Placement{pBar, rc, line});
    }
    pos += len;
    thickness = std::max(thickness, thick);
    if (bStretched) newLine();
  }
  if (pos > 0) offset += thickness;
  return offset;
}

CSize CXTPDockBar::CalcFixedLayout(BOOL, BOOL) {
  int length = m_nLength;
  if (length <= 0) {
    CRect rc;
    if (CWnd* pParent = GetParent()) pParent->GetClientRect(&rc);
    length = IsHorz() ? rc.Width() : rc.Height();
  }
  const int thickness = CalcLayout(length, nullptr);
  return IsHorz() ? CSize(SHRT_MAX, thickness) : CSize(thickness, SHRT_MAX);
}

void CXTPDockBar::Reposition() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  std::vector<Placement> placements;
  CalcLayout(IsHorz() ? rc.Width() : rc.Height(), &placements);
  for (const Placement& p : placements) {
    CRect old;
    p.pBar->GetWindowRect(&old);
    ScreenToClient(&old);
    if (old != p.rc) {
      p.pBar->MoveWindow(&p.rc);
    } else {
      // Same place: the bar may still have new controls to lay out.
      p.pBar->DelayLayout();
    }
  }
  Invalidate(FALSE);
}

void CXTPDockBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  Reposition();
}

BOOL CXTPDockBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPDockBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  if (m_pCommandBars && m_pCommandBars->GetPaintManager())
    face = m_pCommandBars->GetPaintManager()->m_clrBarFace;
  dc.FillSolidRect(&rc, face);
}

void CXTPDockBar::OnRButtonDown(UINT nFlags, CPoint point) {
  // The empty stretch beside the toolbars offers the bars' context menu as the bars do.
  if (!m_pCommandBars) {
    CControlBar::OnRButtonDown(nFlags, point);
    return;
  }
  ClientToScreen(&point);
  m_pCommandBars->ContextMenu(nullptr, point);
}

BOOL CXTPDockBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_IDLEUPDATECMDUI) {
    *pResult = 0;
    return TRUE;
  }
  return CControlBar::OnMessage(message, wParam, lParam, pResult);
}

// ---- CXTPFloatingFrame ----

BOOL CXTPFloatingFrame::Create(CFrameWnd* pSite, CPoint ptScreen) {
  if (!pSite || !pSite->GetSafeHwnd() || !m_pBar) return FALSE;
  CRect rc(ptScreen, CSize(1, 1));
  return CreateEx(WS_EX_TOOLWINDOW, nullptr, m_pBar->GetTitle().c_str(), WS_POPUP | WS_CLIPCHILDREN,
                  rc, pSite, 0);
}

CRect CXTPFloatingFrame::GetCaptionRect() const {
  CRect rc;
  GetClientRect(&rc);
  int cy = 16;
  if (m_pBar) cy = m_pBar->GetPaintManager()->GetFloatingCaptionHeight();
  return CRect(kFloatingBorder, kFloatingBorder, rc.right - kFloatingBorder, kFloatingBorder + cy);
}

void CXTPFloatingFrame::RecalcLayout() {
  if (!m_hWnd || !m_pBar) return;
  const CSize size = m_pBar->CalcFloatingLayout();
  const int caption = m_pBar->GetPaintManager()->GetFloatingCaptionHeight();
  CRect rcWindow;
  GetWindowRect(&rcWindow);
  SetWindowPos(nullptr, rcWindow.left, rcWindow.top, size.cx + 2 * kFloatingBorder,
               size.cy + caption + 2 * kFloatingBorder, SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_pBar->GetSafeHwnd()) {
    CRect rcBar(kFloatingBorder, kFloatingBorder + caption, kFloatingBorder + size.cx,
                kFloatingBorder + caption + size.cy);
    m_pBar->MoveWindow(&rcBar);
    m_pBar->DelayLayout();
  }
  SetWindowText(m_pBar->GetTitle().c_str());
  Invalidate(FALSE);
}

BOOL CXTPFloatingFrame::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPFloatingFrame::OnPaint() {
  CPaintDC dc(this);
  if (!m_pBar) return;
  CXTPPaintManager* pm = m_pBar->GetPaintManager();
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, pm->m_clrBarFace);
  dc.Draw3dRect(&rc, pm->m_clrBarShadow, pm->m_clrBarShadow);
  pm->DrawFloatingCaption(&dc, GetCaptionRect(), m_pBar->GetTitle());
}

void CXTPFloatingFrame::OnClose() {
  // Closing a floating bar hides it; it keeps its place for when it shows again.
  if (m_pBar && m_pBar->IsCloseable()) m_pBar->SetVisible(FALSE);
}

void CXTPFloatingFrame::PostNcDestroy() {
  if (m_pBar && m_pBar->m_pFloatingFrame == this) m_pBar->m_pFloatingFrame = nullptr;
  delete this;
}
