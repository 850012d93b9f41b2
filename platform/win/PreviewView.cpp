// The print preview view: pages printed into the preview job's page DC and shown scaled.

#include "win/PreviewView.h"

#include <algorithm>

#include "win/Controls.h"
#include "win/Dc.h"

// Shows a view's printed pages on screen, scaled, without sending them to a printer. SetPrintView
// has to succeed first: it lets the view prepare a preview job, which RenderPage then drives one
// page at a time, keeping the results in m_pages. Zooming and resizing go through LayoutPages,
// which turns the zoom state and client size into the rectangles that OnPaint and FindPageRect
// read. Closing starts at OnPreviewClose, passes through the print view and comes back to
// ClosePreview, which unhooks the view and the bar before the window is destroyed.
IMPLEMENT_DYNCREATE(CPreviewView, CWnd)

namespace {

// Screen pixels per inch of the unscaled page.
constexpr int kPreviewScreenDpi = 96;
// Pixels left free around a page; the layout also uses it as the gap between two pages.
constexpr int kPreviewMargin = 8;

}  // namespace

// ---- CPreviewToolBar ----

BOOL CPreviewToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_pPreview && m_pPreview->GetSafeHwnd()) {
    // A close command can end in ClosePreview, which may destroy and delete this bar during the
    // call, so no member is touched afterwards.
    m_pPreview->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CPreviewToolBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  for (int x : m_separatorX) dc.FillSolidRect(x, 5, 1, 20, ::GetSysColor(COLOR_BTNSHADOW));
}

// DestroyWindow ends here for an auto-delete bar, so whoever destroys the window must not use the
// pointer again.
void CPreviewToolBar::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

// ---- CPreviewView ----

CPreviewView::CPreviewView() = default;

// After a normal close both pointers are already null and m_bPrintingEnded is set, so most of this
// does nothing; the preview state is freed here in either case.
CPreviewView::~CPreviewView() {
  // Gone without ClosePreview (its frame went first): the view and the bar forget it.
  EndPreviewPrinting();
  if (m_pPrintView && m_pPrintView->m_pPreviewView == this) m_pPrintView->m_pPreviewView = nullptr;
  if (m_pToolBar) m_pToolBar->m_pPreview = nullptr;
  delete m_pPreviewState;
}

std::vector<PreviewToolItem> CPreviewView::GetToolBarItems(UINT) const {
  return {{AFX_ID_PREVIEW_PRINT, 60, "列印"}, {AFX_ID_PREVIEW_CLOSE, 60, "關閉"}};
}

void CPreviewView::CreateToolBarPlaceholders(UINT nIDResource) {
  if (!m_pToolBar) return;
  int x = 4;
  // Buttons run left to right with 6 pixels between them: with two items 60 wide, the first spans
  // x 4 to 64 and the second 70 to 130. A button that can't be created is dropped, but its space
  // stays empty.
  for (const PreviewToolItem& item : GetToolBarItems(nIDResource)) {
    auto button = std::make_unique<CButton>();
    const CRect rc(x, 3, x + item.width, CPreviewToolBar::kHeight - 3);
    if (button->Create(item.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, m_pToolBar, item.id))
      m_pToolBar->m_placeholders.push_back(std::move(button));
    x += item.width + 6;
  }
}

BOOL CPreviewView::SetPrintView(CView* pPrintView) {
  m_pPrintView = pPrintView;
  m_pPreviewInfo = std::make_unique<CPrintInfo>();
  m_pPreviewInfo->m_bPreview = TRUE;
  // The view can refuse here; the print information is then dropped, which makes RenderPage,
  // SetCurrentPage and GetPageCount harmless no-ops or zero.
  if (!pPrintView->OnPreparePrinting(m_pPreviewInfo.get())) {
    m_pPreviewInfo.reset();
    return FALSE;
  }
  // Ownership of the job moves from the print dialog to the preview, so the DC lives as long as
  // the preview needs it.
  m_pPreviewJob = m_pPreviewInfo->m_pPD->DetachPrintJob();
  if (!m_pPreviewJob || !m_pPreviewJob->GetDC() || !m_pPreviewJob->StartDoc("")) {
    m_pPreviewJob.reset();
    m_pPreviewInfo.reset();
    return FALSE;
  }
  // Runs before the page counts are read below, so the view can still set them in OnBeginPrinting.
  pPrintView->OnBeginPrinting(m_pPreviewJob->GetDC(), m_pPreviewInfo.get());
  // m_pageInfo has two slots, so a request for more pages is cut to 2 and a request for 0 becomes
  // 1.
  m_nZoomOutPages = std::clamp<UINT>(m_pPreviewInfo->m_nNumPreviewPages, 1, 2);
  m_nPages = m_nZoomOutPages;
  m_nCurrentPage = std::max<UINT>(1, m_pPreviewInfo->GetMinPage());
  return TRUE;
}

void CPreviewView::EndPreviewPrinting() {
  // Called from both ClosePreview and the destructor; the flag lets the view's OnEndPrinting run
  // once. With no job started there is nothing to end.
  if (m_bPrintingEnded || !m_pPreviewInfo || !m_pPreviewJob) return;
  m_bPrintingEnded = TRUE;
  if (m_pPrintView) m_pPrintView->OnEndPrinting(m_pPreviewJob->GetDC(), m_pPreviewInfo.get());
  // Takes the job out of its document, after which StartPage refuses and RenderPage can return
  // nothing but cached pages.
  m_pPreviewJob->AbortDoc();
}

void CPreviewView::OnPreviewClose() {
  if (m_bClosing) return;
  // The print view gets the first say, so an override of OnEndPrintPreview can do its own work;
  // without a view the preview closes directly.
  if (m_pPrintView) {
    m_pPrintView->OnEndPrintPreview(m_pPreviewJob ? m_pPreviewJob->GetDC() : nullptr,
                                    m_pPreviewInfo.get(), CPoint(0, 0), this);
  } else {
    ClosePreview();
  }
}

void CPreviewView::ClosePreview() {
  if (m_bClosing) return;
  // Set before any outside call, because destroying windows or calling the view can lead back into
  // this method.
  m_bClosing = TRUE;
  // Needs m_pPrintView, so it comes before that pointer is cleared.
  EndPreviewPrinting();
  CView* view = m_pPrintView;
  if (view && view->m_pPreviewView == this) view->m_pPreviewView = nullptr;
  if (view && view->GetSafeHwnd() && (!m_pPreviewState || m_pPreviewState->bViewWasVisible))
    view->ShowWindow(SW_SHOW);
  // The member is cleared before the bar goes, so nothing reached from DestroyWindow finds a dying
  // bar. A bar with a window deletes itself in PostNcDestroy; one without never gets that call and
  // is deleted here.
  CPreviewToolBar* bar = m_pToolBar;
  m_pToolBar = nullptr;
  if (bar) {
    bar->m_pPreview = nullptr;
    if (bar->GetSafeHwnd())
      bar->DestroyWindow();
    else if (bar->m_bAutoDelete)
      delete bar;
  }
  if (view && view->GetSafeHwnd()) view->SetFocus();
  // The view may go right after this (it closes its preview as it is destroyed).
  m_pPrintView = nullptr;
  // Must stay last: PostNcDestroy may delete this object before DestroyWindow returns.
  if (GetSafeHwnd()) DestroyWindow();
}

void CPreviewView::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

UINT CPreviewView::GetPageCount() const {
  return m_pPreviewInfo ? m_pPreviewInfo->GetMaxPage() : 0;
}

const win::CSurface* CPreviewView::RenderPage(UINT nPage) {
  if (!m_pPreviewInfo || !m_pPreviewJob || !m_pPrintView) return nullptr;
  if (nPage < m_pPreviewInfo->GetMinPage() || nPage > m_pPreviewInfo->GetMaxPage()) return nullptr;
  auto it = m_pages.find(nPage);
  // A null entry is a remembered answer: the view stopped printing at this page, so it isn't asked
  // again on every paint.
  if (it != m_pages.end()) return it->second ? it->second->GetSurface() : nullptr;
  // Keep the pages near the current one only: each is a full page at the printer's resolution.
  for (auto p = m_pages.begin(); p != m_pages.end();)
    p = (p->first + 2 < m_nCurrentPage || p->first > m_nCurrentPage + 3) ? m_pages.erase(p) : ++p;
  CDC* dc = m_pPreviewJob->GetDC();
  // OnPrepareDC reads the page number and may clear m_bContinuePrinting to say the document has
  // ended, so both are set afresh for each page.
  m_pPreviewInfo->m_nCurPage = nPage;
  m_pPreviewInfo->m_bContinuePrinting = TRUE;
  // Also refuses while another page is open, for example when a paint arrives during OnPrint.
  if (!m_pPreviewJob->StartPage()) return nullptr;
  m_pPreviewInfo->m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
  m_pPrintView->OnPrepareDC(dc, m_pPreviewInfo.get());
  if (!m_pPreviewInfo->m_bContinuePrinting) {
    // The page has to be closed even though nothing was drawn, or the next StartPage would refuse.
    m_pPreviewJob->DiscardPage();
    m_pages[nPage] = nullptr;
    return nullptr;
  }
  m_pPrintView->OnPrint(dc, m_pPreviewInfo.get());
  m_pPreviewJob->EndPage();
  const win::CSurface* drawn = m_pPreviewJob->GetLastPage();
  if (!drawn) return nullptr;
  // The job holds one finished page, which the next EndPage replaces, so the cache needs a bitmap
  // of its own.
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->CreateBitmap(drawn->Width(), drawn->Height(), 1, 32, nullptr)) return nullptr;
  bitmap->GetSurface()->CopyFrom(*drawn, CRect(0, 0, drawn->Width(), drawn->Height()), 0, 0);
  CBitmap* raw = bitmap.get();
  m_pages[nPage] = std::move(bitmap);
  return raw->GetSurface();
}

CSize CPreviewView::UnscaledPageSize() const {
  // Without a job the size of A4 at 300 dots per inch stands in, so layout still has a page to
  // work with.
  const CSize dots = m_pPreviewJob ? m_pPreviewJob->GetPageSize() : CSize(2480, 3508);
  // An A4 page of 2480 x 3508 dots becomes 793 x 1122 pixels; the division drops the fraction.
  return CSize(dots.cx * kPreviewScreenDpi / win::CPrintJob::kDotsPerInch,
               dots.cy * kPreviewScreenDpi / win::CPrintJob::kDotsPerInch);
}

void CPreviewView::GetZoomScale(UINT nZoomState, int* pNum, int* pDen) const {
  if (IsOverviewState(nZoomState) && GetSafeHwnd()) {
    // The whole page fits the display area.
    const CSize area = const_cast<CPreviewView*>(this)->CalcPageDisplaySize();
    const CSize page = UnscaledPageSize();
    if (page.cx > 0 && page.cy > 0 && area.cx > 0 && area.cy > 0) {
      // Compares the two aspect ratios by cross-multiplying, in 64 bits so large sizes can't
      // overflow. For a 793 x 1122 page, an area of 984 x 684 is limited by height and gives
      // 684/1122, while 480 x 684 is limited by width and gives 480/793.
      if (static_cast<long long>(area.cx) * page.cy < static_cast<long long>(area.cy) * page.cx) {
        *pNum = area.cx;
        *pDen = page.cx;
      } else {
        *pNum = area.cy;
        *pDen = page.cy;
      }
      return;
    }
  }
  *pNum = 1;
  *pDen = 1;
}

CSize CPreviewView::CalcPageDisplaySize() {
  CRect rc;
  GetClientRect(&rc);
  CSize size(rc.Width() - 2 * kPreviewMargin, rc.Height() - 2 * kPreviewMargin);
  // Two pages share the width less three more margins: a client 1000 wide leaves 984, and (984 -
  // 24) / 2 = 480 for each.
  if (m_nPages == 2) size.cx = (size.cx - 3 * kPreviewMargin) / 2;
  return size;
}

void CPreviewView::PositionPage(UINT nIndex) {
  int num = 1, den = 1;
  GetZoomScale(m_nZoomState, &num, &den);
  if (den == 0) den = 1;
  PAGE_INFO& info = m_pageInfo[nIndex];
  info.sizeScaleRatio = CSize(num, den);
  const CSize page = UnscaledPageSize();
  const int cx = page.cx * num / den;
  const int cy = page.cy * num / den;
  // The extra 3 pixels on the right and bottom are the strip OnPaint keeps clear of paper for the
  // shadow.
  info.rectScreen.SetRect(kPreviewMargin, kPreviewMargin, kPreviewMargin + cx + 3,
                          kPreviewMargin + cy + 3);
  if (IsOverviewState(m_nZoomState)) {
    CRect rc;
    GetClientRect(&rc);
    // Centres the pages as one group. In a client 1000 wide, two rectangles of 483 take 974 with
    // the gap, so the first starts at 13 and the second at 13 + 491 = 504.
    const int total =
        m_nPages == 2 ? 2 * info.rectScreen.Width() + kPreviewMargin : info.rectScreen.Width();
    const int left = std::max(kPreviewMargin, (rc.Width() - total) / 2);
    info.rectScreen.OffsetRect(
        left - kPreviewMargin +
            static_cast<int>(nIndex) * (info.rectScreen.Width() + kPreviewMargin),
        0);
  } else {
    // The scrollable extent is measured in a zoomed state alone; ClampScroll ignores it in the
    // overview.
    m_sizeTotal = CSize(info.rectScreen.right + 2 * kPreviewMargin,
                        info.rectScreen.bottom + 2 * kPreviewMargin);
  }
}

void CPreviewView::LayoutPages() {
  // Positions come before ClampScroll, which depends on the m_sizeTotal they set.
  for (UINT i = 0; i < m_nPages; ++i) PositionPage(i);
  ClampScroll();
  OnDisplayPageNumber(m_nCurrentPage, m_nPages);
  if (GetSafeHwnd()) Invalidate();
}

void CPreviewView::ClampScroll() {
  if (IsOverviewState(m_nZoomState)) {
    m_ptScroll = CPoint(0, 0);
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  // The inner max keeps the upper limit from going negative when the page is smaller than the
  // window; the offset then stays 0.
  m_ptScroll.x = std::clamp<int>(m_ptScroll.x, 0, std::max(0, m_sizeTotal.cx - rc.Width()));
  m_ptScroll.y = std::clamp<int>(m_ptScroll.y, 0, std::max(0, m_sizeTotal.cy - rc.Height()));
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios) {
  if (!m_pPreviewInfo) return;
  // The last page that can stand first while still filling the view: with 10 pages and two shown
  // it is 9, so asking for 10 shows 9 and 10. The comparison guards the unsigned subtraction, and
  // the result never drops below the minimum page, as std::clamp requires.
  const UINT last =
      std::max<UINT>(m_pPreviewInfo->GetMinPage(), m_pPreviewInfo->GetMaxPage() >= m_nPages
                                                       ? m_pPreviewInfo->GetMaxPage() - m_nPages + 1
                                                       : m_pPreviewInfo->GetMinPage());
  m_nCurrentPage = std::clamp<UINT>(nPage, m_pPreviewInfo->GetMinPage(), last);
  // TRUE also recomputes the rectangles and reports the page number through OnDisplayPageNumber;
  // FALSE just repaints.
  if (bClearRatios)
    LayoutPages();
  else if (GetSafeHwnd())
    Invalidate();
}

void CPreviewView::SetZoomState(UINT nNewState, UINT nPage, CPoint point) {
  // Asking for the present state changes nothing, not even the page or the scroll position.
  if (m_nZoomState == nNewState) return;
  m_nZoomState = nNewState;
  if (IsOverviewState(nNewState)) {
    m_nPages = m_nZoomOutPages;
    m_bHScroll = FALSE;
    m_bVScroll = GetPageCount() > 1;
    m_ptScroll = CPoint(0, 0);
    LayoutPages();
    return;
  }
  m_nPages = 1;
  m_nCurrentPage = nPage;
  m_bHScroll = m_bVScroll = TRUE;
  // Needed before the scroll offset is worked out, since that uses the new scale and rectangle.
  PositionPage(0);
  // Centre the chosen point (printer units) at the new scale.
  const PAGE_INFO& info = m_pageInfo[0];
  const CSize dots = m_pPreviewJob ? m_pPreviewJob->GetPageSize() : CSize(1, 1);
  const CSize page = UnscaledPageSize();
  // Printer dots to unscaled pixels, then to the zoom scale: at 1/1, dot 1240 of 2480 on a page
  // 793 wide gives 396.
  const int sx = dots.cx > 0 ? point.x * page.cx / dots.cx * info.sizeScaleRatio.cx /
                                   std::max<int>(1, info.sizeScaleRatio.cy)
                             : 0;
  const int sy = dots.cy > 0 ? point.y * page.cy / dots.cy * info.sizeScaleRatio.cx /
                                   std::max<int>(1, info.sizeScaleRatio.cy)
                             : 0;
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  // May fall outside the scroll range when the point is near an edge; LayoutPages clamps it.
  m_ptScroll = CPoint(info.rectScreen.left + sx - rc.Width() / 2,
                      info.rectScreen.top + sy - rc.Height() / 2);
  LayoutPages();
}

BOOL CPreviewView::FindPageRect(CPoint& point, UINT& nPage) const {
  CPoint pt = point;
  // Zoomed rectangles are in page space, so the client point has to be shifted by the scroll
  // offset before the test.
  if (!IsOverviewState(m_nZoomState)) pt += m_ptScroll;
  const CSize dots = m_pPreviewJob ? m_pPreviewJob->GetPageSize() : CSize(1, 1);
  const CSize page = UnscaledPageSize();
  for (UINT i = 0; i < m_nPages; ++i) {
    const PAGE_INFO& info = m_pageInfo[i];
    if (!info.rectScreen.PtInRect(pt)) continue;
    // This is the slot among the shown pages, 0 or 1, not a document page number.
    nPage = i;
    const int num = std::max<int>(1, info.sizeScaleRatio.cx);
    const int den = std::max<int>(1, info.sizeScaleRatio.cy);
    // Screen to the unscaled page, then to printer dots.
    const int ux = (pt.x - info.rectScreen.left) * den / num;
    const int uy = (pt.y - info.rectScreen.top) * den / num;
    point.x = page.cx > 0 ? ux * dots.cx / page.cx : 0;
    point.y = page.cy > 0 ? uy * dots.cy / page.cy : 0;
    return TRUE;
  }
  return FALSE;
}

int CPreviewView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  return 0;
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // In a zoomed state a page scroll moves by one client size and a line scroll by a tenth of it.
  m_sizePage = CSize(cx, cy);
  m_sizeLine = CSize(cx / 10, cy / 10);
  LayoutPages();
}

// OnPaint fills the whole client area itself, so erasing first would just add flicker.
BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_APPWORKSPACE));
  const CPoint off = IsOverviewState(m_nZoomState) ? CPoint(0, 0) : m_ptScroll;
  for (UINT i = 0; i < m_nPages; ++i) {
    CRect page = m_pageInfo[i].rectScreen;
    page.OffsetRect(-off.x, -off.y);
    // The shadow, the outline and the paper.
    dc.FillSolidRect(page.left + 3, page.top + 3, page.Width(), page.Height(), RGB(64, 64, 64));
    CRect paper(page.left, page.top, page.right - 3, page.bottom - 3);
    dc.FillSolidRect(&paper, RGB(0, 0, 0));
    paper.DeflateRect(1, 1);
    const win::CSurface* drawn = RenderPage(m_nCurrentPage + i);
    if (!drawn) {
      dc.FillSolidRect(&paper, RGB(255, 255, 255));
      continue;
    }
    CDC mem;
    if (!mem.CreateCompatibleDC(&dc)) continue;
    // RenderPage returned a surface, so this cache entry exists and isn't null; the bitmap object
    // is needed for SelectObject.
    CBitmap* bitmap = m_pages[m_nCurrentPage + i].get();
    CGdiObject* old = mem.SelectObject(bitmap);
    // Averages the source dots when shrinking, which keeps thin printed lines visible.
    dc.SetStretchBltMode(HALFTONE);
    dc.StretchBlt(paper.left, paper.top, paper.Width(), paper.Height(), &mem, 0, 0, drawn->Width(),
                  drawn->Height(), SRCCOPY);
    // The cache owns the bitmap and may delete it later, so it must not stay selected in this DC.
    mem.SelectObject(old);
  }
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // In the overview the scroll codes turn pages and a thumb position is a page number; in a zoomed
  // state the same codes move the page by pixels.
  if (IsOverviewState(m_nZoomState)) {
    const UINT pages = GetPageCount();
    switch (nSBCode) {
      case SB_LINEUP:
      case SB_PAGEUP:
        SetCurrentPage(m_nCurrentPage > 1 ? m_nCurrentPage - 1 : 1, TRUE);
        break;
      case SB_LINEDOWN:
      case SB_PAGEDOWN:
        SetCurrentPage(m_nCurrentPage + 1, TRUE);
        break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK:
        SetCurrentPage(nPos, TRUE);
        break;
      case SB_TOP:
        SetCurrentPage(1, TRUE);
        break;
      case SB_BOTTOM:
        SetCurrentPage(pages, TRUE);
        break;
      default:
        break;
    }
    return;
  }
  switch (nSBCode) {
    case SB_LINEUP:
      m_ptScroll.y -= m_sizeLine.cy;
      break;
    case SB_LINEDOWN:
      m_ptScroll.y += m_sizeLine.cy;
      break;
    case SB_PAGEUP:
      m_ptScroll.y -= m_sizePage.cy;
      break;
    case SB_PAGEDOWN:
      m_ptScroll.y += m_sizePage.cy;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      m_ptScroll.y = static_cast<int>(nPos);
      break;
    case SB_TOP:
      m_ptScroll.y = 0;
      break;
    case SB_BOTTOM:
      // Deliberately past the end; ClampScroll brings it back to the last valid offset.
      m_ptScroll.y = m_sizeTotal.cy;
      break;
    default:
      break;
  }
  ClampScroll();
  Invalidate();
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // The overview fits the pages to the window, so there is nothing to scroll sideways.
  if (IsOverviewState(m_nZoomState)) return;
  switch (nSBCode) {
    case SB_LINEUP:
      m_ptScroll.x -= m_sizeLine.cx;
      break;
    case SB_LINEDOWN:
      m_ptScroll.x += m_sizeLine.cx;
      break;
    case SB_PAGEUP:
      m_ptScroll.x -= m_sizePage.cx;
      break;
    case SB_PAGEDOWN:
      m_ptScroll.x += m_sizePage.cx;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      m_ptScroll.x = static_cast<int>(nPos);
      break;
    case SB_TOP:
      m_ptScroll.x = 0;
      break;
    case SB_BOTTOM:
      m_ptScroll.x = m_sizeTotal.cx;
      break;
    default:
      break;
  }
  ClampScroll();
  Invalidate();
}

BOOL CPreviewView::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == AFX_ID_PREVIEW_CLOSE) {
    OnPreviewClose();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
