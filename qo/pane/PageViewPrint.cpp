// The page view's printing and what the document's view asks of it for pictures.

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/PrintPageFrame.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneWnd.h"
#include "qo/session/MsgWnd.h"
#include "win/Dc.h"
#include "win/Print.h"

namespace {

// Frame borders: the active frame's and the others'.
constexpr int kSlotActiveBorder = 1;
constexpr int kSlotBorder = 2;
// The printable area's margins.
constexpr int kPrintAreaLeft = 150;
constexpr int kPrintAreaTop = 200;

// Goes through screen coordinates because the two windows need not be parent and child. The left
// and top of the result are unscaled offsets, which PrintView multiplies by its scale.
CRect RectIn(CWnd* pWnd, CWnd* pRelative) {
  CRect rc;
  pWnd->GetWindowRect(&rc);
  pRelative->ScreenToClient(&rc);
  return rc;
}

}  // namespace

CWnd* CPageViewWnd::GetActivePaneFrameWnd() { return m_pActiveFrame; }

// The answer is at least 1, so a missing pane still counts as a single page. A positive scale
// given by the pane itself wins; otherwise one is worked out from its client size. The margins
// come off both sides: a device of 2400 by 3300 leaves 2100 by 2900.
int CPageViewWnd::CountActivePanePages(int nHorzRes, int nVertRes, BOOL bPreview) {
  CPaneWnd* pane = m_pActiveFrame ? m_pActiveFrame->GetPane() : nullptr;
  if (!pane || !pane->GetSafeHwnd()) return 1;
  int scale = 0;
  if (!pane->GetPrintScale(&scale) || scale <= 0) {
    CRect rc;
    pane->GetClientRect(&rc);
    scale = PrintPageScale(rc.Size(), nHorzRes, nVertRes);
  }
  // The program-wide print value of the original has no use here: 0.
  const int pages =
      pane->PreparePrint(scale, kPrintAreaLeft, kPrintAreaTop, nHorzRes - 2 * kPrintAreaLeft,
                         nVertRes - 2 * kPrintAreaTop, bPreview, 0);
  return std::max(1, pages);
}

// A null pInfo means a picture: scale 1, no offset, no header or footer, and page 1 where a pane
// wants a page number. A pInfo whose maximum page is 0 keeps the page scale and offset but also
// goes without header and footer.
void CPageViewWnd::PrintView(CDC* pDC, int nTarget, int nKind, CPrintInfo* pInfo) {
  if (!pDC) return;
  const BOOL onePane =
      (IsSplitLocked() || nTarget == 3) && m_pActiveFrame && m_pActiveFrame->GetSafeHwnd();
  CRect client;
  if (onePane)
    m_pActiveFrame->GetClientRect(&client);
  else
    GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  const int horz = pDC->GetDeviceCaps(HORZRES);
  const int vert = pDC->GetDeviceCaps(VERTRES);
  // A picture is drawn as the screen shows it.
  int scale = pInfo ? PrintPageScale(client.Size(), horz, vert) : 1;
  const UINT maxPage = pInfo ? pInfo->GetMaxPage() : 0;
  CPaneWnd* activePane = onePane ? m_pActiveFrame->GetPane() : nullptr;
  if (maxPage != 0 && activePane) {
    int own = 0;
    if (activePane->GetPrintScale(&own) && own > 0) scale = own;
  }
  const CPoint offset = pInfo ? PrintPageOffset(nKind, client.Size(), scale, horz) : CPoint(0, 0);
  // Drawn before the scaled mapping is set, so the header and footer use the mapping the caller
  // gave the DC.
  if (maxPage != 0) DrawPrintHeaderFooter(pDC, this, client.Size(), pInfo->m_nCurPage, maxPage);

  const int saved = pDC->SaveDC();
  pDC->SetMapMode(MM_ANISOTROPIC);
  pDC->SetWindowExt(client.Width(), client.Height());
  // One logical unit now covers scale device units each way. With scale 3, the point (100, 50)
  // lands 300 right of and 150 below the offset.
  pDC->SetViewportExt(client.Width() * scale, client.Height() * scale);
  pDC->SetViewportOrg(offset.x, offset.y);
  if (onePane) {
    CPaneRecord* record = m_pActiveFrame->GetRecord();
    if (activePane && maxPage == 0 && record && record->GetMode() == kQuoteListMode) {
      // A quote list without page count (a picture, a preview) is drawn as the screen shows it.
      activePane->PrintDraw(pDC, scale);
    } else if (activePane) {
      const CRect bounds(0, 0, client.Width(), client.Height());
      activePane->PrintPane(pDC, scale, pInfo ? static_cast<int>(pInfo->m_nCurPage) : 1, bounds,
                            offset.x, offset.y);
    }
    pDC->RestoreDC(saved);
    return;
  }
  PaintBackground(pDC);
  if (m_pTabBar && m_pTabBar->GetSafeHwnd()) {
    const CRect bar = RectIn(m_pTabBar.get(), this);
    const int state = pDC->SaveDC();
    // The viewport origin is in device units and the mapping does not scale it, so the position is
    // multiplied here: offset 150, left 10 and scale 3 give 180. The save and restore around it
    // bring back the page's own origin for what is drawn next.
    pDC->SetViewportOrg(offset.x + bar.left * scale, offset.y + bar.top * scale);
    m_pTabBar->DrawBar(pDC);
    pDC->RestoreDC(state);
  }
  CColorScheme* colors = GetFrameColorTable(this);
  for (int i = 0; i < GetPaneCount(); ++i) {
    CPaneFrame* frame = GetPaneFrame(i);
    // The view itself may be hidden (a preview runs in its place): the frame's own style counts.
    if (!frame || !frame->GetSafeHwnd() || !(frame->GetStyle() & WS_VISIBLE)) continue;
    const CRect rc = RectIn(frame, this);
    const COLORREF border =
        colors ? colors->GetColor(frame == m_pActiveFrame ? kSlotActiveBorder : kSlotBorder) : 0;
    CRect outline = rc;
    outline.InflateRect(1, 1);
    pDC->Draw3dRect(&outline, border, border);
    frame->Print(pDC, scale, offset.x + rc.left * scale, offset.y + rc.top * scale);
    CMsgWnd* notice = frame->GetMsgWnd();
    // A frame with a notice text has already been outlined and printed at this point; only its
    // pane is left out.
    if (notice && notice->GetSafeHwnd() && !notice->IsTextEmpty()) continue;
    CPaneWnd* pane = frame->GetPane();
    if (!pane || !pane->GetSafeHwnd()) continue;
    const CRect paneRect = RectIn(pane, this);
    const int state = pDC->SaveDC();
    pDC->SetViewportOrg(offset.x + paneRect.left * scale, offset.y + paneRect.top * scale);
    pane->PrintDraw(pDC, scale);
    pDC->RestoreDC(state);
  }
  pDC->RestoreDC(saved);
}
