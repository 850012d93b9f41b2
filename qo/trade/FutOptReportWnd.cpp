/*
 * Runs the frame of a report window around a page layout that is held in m_pLayout and may be
 * null. Service answers go into m_orders and quotes into m_pool; the layout reads both with
 * m_pColorTable to keep the grid current, and the paint code reads the header figures from
 * m_orders. A size change recomputes the areas, and painting relies on those stored rectangles.
 * Font changes take the same road by posting a size message, since line heights come from m_fonts.
 * One m_box draws both the account line and the bottom box, so each draw sets its shape and texts
 * first.
 */
#include "qo/trade/FutOptReportWnd.h"

#include <cstdio>

#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/session/MsgSymbol.h"
#include "qo/trade/ReportViewBase.h"
#include "qoStock/StockKey.h"
#include "qoTrade/OrderUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

constexpr UINT kBoxCaptionKind0 = 50200;
constexpr UINT kBoxCaption = 50190;
constexpr int kAccountColor = 169;

// The "%" is a spare argument for formats ending in "%s": 12.5 with "%.2f%s" becomes "12.50%",
// while "%.0f" simply ignores it. ConvertNumber then gets the finished text.
std::string GroupedNumber(const char* pszFormat, double d) {
  char text[64];
  std::snprintf(text, sizeof text, pszFormat, d, "%");
  return COrderUtil::ConvertNumber(std::string(text), -1);
}

}  // namespace

// strnlen stops at n, so a field filled to its last byte without a closing zero is still read
// within its bounds.
std::string ReportFieldText(const char* field, std::size_t n) {
  return std::string(field, strnlen(field, n));
}

CMainFrameHost* CFutOptReportWnd::GetFrame() {
  return DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
}

// Null before the window exists and also when the parent is some other kind of window, so callers
// have to test it.
CReportViewBase* CFutOptReportWnd::GetParentView() {
  return m_hWnd ? dynamic_cast<CReportViewBase*>(GetParent()) : nullptr;
}

// Without a parent view the present fonts stay. Otherwise a complete new setting is built first
// and swapped in, and the old one goes with the local.
void CFutOptReportWnd::BuildFontSetting() {
  CReportViewBase* pView = GetParentView();
  if (!pView) return;
  std::string text, digit;
  pView->GetReportFontFaces(text, digit);
  const int nSize = pView->GetReportFontSize();
  CReportFontSetting fonts(text, digit, text, digit, nSize, nSize, nSize, nSize);
  m_fonts.swap(fonts);
}

// ---- Queries and answers ----

bool CFutOptReportWnd::SendHeaderQuery() {
  // The old handle is released and cleared before the new request, so the member does not go on
  // naming a released query if the new one fails to go out.
  KELRelease(m_hHeader);
  m_hHeader = 0;
  return KELAsyncQueryTDF(&m_headerQuery, &m_hHeader) != 0;
}

void CFutOptReportWnd::DropQuery(DWORD& handle) {
  // A cancelled request the window no longer names would stay with the service for good.
  KELCancel(handle);
  KELRelease(handle);
  // The handle is a reference to the caller's member; clearing it keeps a later release from using
  // the old value again.
  handle = 0;
}

// A null answer shows no error text, but the handle is let go in either case.
void CFutOptReportWnd::DropFailedAnswer(DWORD& handle, IKELTDF* pAnswer) {
  if (pAnswer)
    if (CReportViewBase* pView = GetParentView()) pView->ShowReportError(0, pAnswer->GetStatus());
  KELRelease(handle);
  handle = 0;
}

// The kind name selects the code under which the order model files the data. Code 0 means an
// unknown kind: its bytes are read but not handed on.
void CFutOptReportWnd::TakeHeaderBlock(IKELTDFBlock* pBlock) {
  const int nCode = GetTDFHeaderKind(pBlock->GetKindName() ? pBlock->GetKindName() : "");
  const int nHeader = pBlock->GetHeaderLength();
  if (nHeader > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(nHeader), 0);
    if (pBlock->ReadHeader(buffer.data(), nHeader) && nCode != 0)
      m_orders.SetHeaderTDF(buffer.data(), nCode, nHeader);
  }
  // Multiplied in 64 bits because the product of two ints can overflow: 70000 records of 40000
  // bytes are 2.8 billion bytes.
  const long long nBytes =
      static_cast<long long>(pBlock->GetRecordCount()) * pBlock->GetRecordSize();
  // Below 1 GiB the casts to int lose nothing. A larger block has its records skipped as a whole,
  // not cut short.
  if (nBytes > 0 && nBytes < (1LL << 30)) {
    std::vector<char> buffer(static_cast<std::size_t>(nBytes), 0);
    if (pBlock->ReadRecords(buffer.data(), static_cast<int>(nBytes)) && nCode != 0)
      m_orders.SetHeaderTDF(buffer.data(), nCode, static_cast<int>(nBytes));
  }
}

bool CFutOptReportWnd::IsNoticeOf(const CMsgSymbol& notice, const MSGParamQuery& key) {
  return notice.m_strMsgID == ReportFieldText(key.szMsgID, sizeof key.szMsgID) &&
         notice.m_strMsgKey == ReportFieldText(key.szMsgKey, sizeof key.szMsgKey);
}

// Only the last record is looked at, and 0 is returned for anything but a ready notice. The token
// structure starts zeroed, so a short token is zero-filled: "12ABCD" passes on "ABCD" followed by
// zeros.
LRESULT CFutOptReportWnd::PassReadyToken(const CMsgSymbol& notice) {
  if (notice.m_arrRecords.empty()) return 0;
  const std::string& last = notice.m_arrRecords.back();
  if (last.size() < 2 || last.compare(0, 2, "12") != 0) return 0;
  KELParamAsyncTDFReady ready{};
  std::memcpy(ready.szToken, last.data() + 2, std::min<std::size_t>(16, last.size() - 2));
  return KELAsyncTDFReady(&ready) ? 1 : 0;
}

// lParam carries a pointer to the symbol text, and only message kinds 3 to 6 are taken. The result
// is 1 once the key accepts the data, even when the page shows no row for it.
LRESULT CFutOptReportWnd::OnQuote(WPARAM wParam, LPARAM lParam) {
  const char* pszSymbol = reinterpret_cast<const char*>(lParam);
  if (wParam < 3 || wParam > 6 || !pszSymbol) return 0;
  CStockKey* pKey = m_pool.GetPoolStockKey(pszSymbol);
  if (!pKey || !pKey->OnMVSDataNotify(static_cast<int>(wParam), pszSymbol)) return 0;
  // The key is refreshed before the layout runs, because the layout redraws its cells from the
  // key.
  pKey->UpdateQuote();
  if (m_pLayout && m_pLayout->HasSymbol(&m_orders, &m_pool, pKey))
    m_pLayout->UpdateSymbol(&m_orders, &m_pool, pKey, m_pColorTable);
  return 1;
}

void CFutOptReportWnd::OnGridScrolled() {
  int nPos = 0, nPage = 0, nMax = 0;
  m_grid.GetVScrollInfo(nPos, nPage, nMax);
  if (nPage > 0) {
    // The integer divisions compare page-sized blocks, so the end counts as reached as soon as the
    // last visible row falls into the final block. With nMax 95 and nPage 20 the final block is 4:
    // position 61 gives 80 / 20 = 4 and is stored as SB_BOTTOM, position 60 gives 79 / 20 = 3 and
    // is stored as a place.
    if (nMax / nPage == (nPos + nPage - 1) / nPage) {
      m_nScrollCode = SB_BOTTOM;
      m_nScrollPos = -1;
    } else {
      m_nScrollCode = SB_THUMBPOSITION;
      m_nScrollPos = static_cast<short>(nPos);
    }
  }
  // Runs after every scroll, even when nPage is 0 and the stored scroll place was left alone.
  if (m_pLayout) m_pLayout->UpdateAllQuotes(&m_orders, &m_pool, m_pColorTable);
  // The page text of the title line follows the scroll place.
  InvalidateRect(&m_rcTitle, FALSE);
}

void CFutOptReportWnd::OnReportStyleChanged() {
  if (!GetFrame()) return;
  if (m_pLayout) m_pLayout->ApplyColors(m_pColorTable);
  m_helper.ApplyColorTable(&m_grid, *m_pColorTable);
  if (CXTPReportPaintManager* pPaint = m_grid.GetPaintManager())
    pPaint->m_clrControlBack.SetCustomValue(m_pColorTable->GetColor(CReportColorTable::kBackground));
  m_grid.RedrawControl();
  Invalidate();
}

// Which font command came makes no difference here: the faces and the size are read back from the
// parent view, so the view must already hold the new values.
void CFutOptReportWnd::OnFontCommand() {
  if (!m_grid.m_hWnd || !GetParentView()) return;
  BuildFontSetting();
  CXTPReportPaintManager* pPaint = m_grid.GetPaintManager();
  CFont* pFont = m_fonts.GetTextFont();
  if (!pPaint || !pFont) return;
  LOGFONT lf{};
  pFont->GetObject(sizeof lf, &lf);
  pPaint->SetCaptionFont(lf);
  pPaint->SetTextFont(lf);
  CRect client;
  GetClientRect(&client);
  // Line heights follow the fonts, so the areas have to be computed again. The posted message does
  // that through OnSize with the unchanged client size, after this command has returned.
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

// ---- Layout and painting ----

namespace {

// The top part of rc of nHeight for an area, shrunk by nInset at top and bottom; the whole of rc
// when it is not higher than that.
void TakeTopArea(CRect& rc, int nHeight, int nInset, CRect& area) {
  if (nHeight < rc.Height()) {
    area = CRect(rc.left, rc.top, rc.right, rc.top + nHeight);
    rc.top += nHeight;
    area.DeflateRect(0, nInset);
  } else {
    area = rc;
    // Nothing is left in rc, so the areas taken after this one come out empty.
    rc.top = rc.bottom;
  }
}

}  // namespace

void CFutOptReportWnd::LayoutTitleArea(CRect& rc, int m) {
  // With a text line of 20 and m = 10, a title line of 20 too takes 31 pixels; the inset of 5 at
  // top and bottom leaves an area 21 high, one more than the text.
  TakeTopArea(rc, m + m_helper.GetTitleLineHeight(this, m_fonts) + 1, m / 2, m_rcTitle);
}

void CFutOptReportWnd::LayoutAccountArea(CRect& rc, int m) {
  TakeTopArea(rc, m + m_helper.GetTextLineHeight(this, m_fonts) + 1, m / 2, m_rcAccount);
  CMainFrameHost* pFrame = GetFrame();
  if (!HasLink() || !pFrame || pFrame->GetShowFutureFin()) return;
  const int nWidth =
      m_helper.GetTextWidth(this, win::LoadStringText(kLinkText), m_fonts.GetTextFont());
  m_rcLink = m_rcAccount;
  // A link text wider than the line takes the whole line, and the account area then shrinks to
  // zero width.
  if (nWidth < m_rcAccount.Width()) m_rcLink.left = m_rcAccount.right - nWidth;
  m_rcAccount.right = m_rcLink.left;
  // Gives up one pixel row at the bottom, which DrawAccountLine fills as the hover underline and
  // OnMouseMove invalidates. The max keeps an area without height from turning inside out.
  m_rcLink.bottom = std::max(m_rcLink.top, m_rcLink.bottom - 1);
}

void CFutOptReportWnd::LayoutMarginArea(CRect& rc, int m) {
  if (!m_helper.IsFutureFinShown(this)) {
    // The empty rectangle is what tells DrawMarginBox to draw nothing; rc stays whole for the
    // grid.
    m_rcBox.SetRectEmpty();
    return;
  }
  const int nHeight = m + 2 * (m_helper.GetTextLineHeight(this, m_fonts) + 1);
  if (rc.Height() > nHeight) {
    m_rcBox = CRect(rc.left, rc.bottom - nHeight, rc.right, rc.bottom);
    rc.bottom -= nHeight;
    m_rcBox.DeflateRect(0, m / 2);
  } else {
    m_rcBox = rc;
    rc.bottom = rc.top;
  }
}

// The order matters: each step cuts its part off rc, and the grid gets what is left. In a low
// window the title is served first and the grid may end up with no height.
void CFutOptReportWnd::LayoutAreas(const CRect& rcWnd) {
  CRect rc = rcWnd;
  rc.DeflateRect(2, 2);
  const int m = m_helper.GetTextLineHeight(this, m_fonts) / 2;
  LayoutTitleArea(rc, m);
  LayoutAccountArea(rc, m);
  LayoutMarginArea(rc, m);
  m_rcGrid = rc;
  if (m_grid.m_hWnd) m_grid.MoveWindow(&m_rcGrid);
  Invalidate();
}

void CFutOptReportWnd::DrawTitleLine(CDC* pDC) {
  CFont* pOld =
      m_fonts.GetTitleTextFont() ? pDC->SelectObject(m_fonts.GetTitleTextFont()) : nullptr;
  pDC->SetTextColor(m_pColorTable->GetColor(CReportColorTable::kText));
  pDC->SetBkMode(TRANSPARENT);
  const std::string title = m_pLayout ? m_pLayout->GetTitle() : std::string();
  const std::string hint = win::LoadStringText(kPageText);
  const std::string page = m_helper.FormatPageText(&m_grid);
  // At least 1, because the gap is divided by this width below.
  const int nSpace = std::max(1, pDC->GetTextExtent(" ").cx);
  const int nPage = pDC->GetTextExtent(page).cx;
  const int nHint = pDC->GetTextExtent(hint).cx;
  const int nTitle = pDC->GetTextExtent(title).cx;
  int nGap = 8 * nSpace;
  // The gap is eight spaces wide unless the line is too short. With a space of 4, title 150, hint
  // 80 and page text 60 the sum is 322; in a width of 300 the gap drops to 10 pixels, which is 2
  // whole spaces.
  if (nTitle + nGap + nHint + nPage > m_rcTitle.Width())
    nGap = std::max(0, m_rcTitle.Width() - nPage - nHint - nTitle);
  CRect rcLeft = m_rcTitle;
  rcLeft.right -= nPage;
  pDC->DrawText(title + std::string(static_cast<std::size_t>(nGap / nSpace), ' ') + hint, &rcLeft,
                DT_SINGLELINE | DT_VCENTER);
  CRect rcRight = m_rcTitle;
  pDC->DrawText(page, &rcRight, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  if (pOld) pDC->SelectObject(pOld);
}

void CFutOptReportWnd::DrawAccountLine(CDC* pDC) {
  const int n = m_helper.IsFutureFinShown(this) ? 3 : 1;
  // The box is shared with DrawMarginBox, so the shape is set on every draw.
  m_box.SetShape(n, n, 1);
  const CFutOptHeader& h = m_orders.GetHeaderFutOpt();
  const std::vector<std::string> texts = {
      ReportFieldText(m_headerQuery.szServer, sizeof m_headerQuery.szServer) + " - " +
          ReportFieldText(m_headerQuery.szAccount, sizeof m_headerQuery.szAccount),
      GroupedNumber("%.0f", h.m_h2), GroupedNumber("%.0f", h.m_h8)};
  const COLORREF clr = m_pColorTable->GetColor(kAccountColor);
  const std::vector<COLORREF> colors(3, clr);
  m_box.SetTexts(texts, nullptr, &colors);
  CMainFrameHost* pFrame = GetFrame();
  const UINT nCaption = pFrame && pFrame->GetSalesMenuKind() == 0 ? kReportAccountCaptionKind0
                                                                   : kReportAccountCaption;
  m_box.Draw(m_rcAccount.left, m_rcAccount.top, m_rcAccount.right, m_rcAccount.bottom, pDC,
             m_fonts.GetTextFont(), m_fonts.GetDigitFont(), nCaption);
  if (!HasLink() || m_rcLink.IsRectEmpty()) return;
  CFont* pOld = m_fonts.GetTextFont() ? pDC->SelectObject(m_fonts.GetTextFont()) : nullptr;
  pDC->SetTextColor(clr);
  pDC->SetBkMode(TRANSPARENT);
  CRect rcLink = m_rcLink;
  pDC->DrawText(win::LoadStringText(kLinkText), &rcLink, DT_SINGLELINE | DT_VCENTER);
  // The underline lies on the row just below m_rcLink, the one LayoutAccountArea kept free.
  if (m_bLinkHover) pDC->FillSolidRect(m_rcLink.left, m_rcLink.bottom, m_rcLink.Width(), 1, clr);
  if (pOld) pDC->SelectObject(pOld);
}

void CFutOptReportWnd::FormatBoxTexts(std::vector<std::string>& texts) const {
  const CFutOptHeader& h = m_orders.GetHeaderFutOpt();
  texts = {GroupedNumber("%.0f", h.m_h1),   GroupedNumber("%.0f", h.m_h7),
           GroupedNumber("%.2f%s", h.m_h6), GroupedNumber("%.2f%s", h.m_h5),
           GroupedNumber("%.0f", h.m_h4),   GroupedNumber("%.0f", h.m_h3)};
}

// The derived window supplies texts and colours through FormatBoxValues; only the caption depends
// on the sales-menu kind, with the general one used when there is no main frame.
void CFutOptReportWnd::DrawMarginBox(CDC* pDC) {
  if (m_rcBox.IsRectEmpty()) return;
  std::vector<std::string> texts;
  std::vector<COLORREF> colors;
  FormatBoxValues(texts, colors);
  m_box.SetShape(3, 6, 1);
  m_box.SetTexts(texts, nullptr, &colors);
  CMainFrameHost* pFrame = GetFrame();
  const UINT nCaption =
      pFrame && pFrame->GetSalesMenuKind() == 0 ? kBoxCaptionKind0 : kBoxCaption;
  m_box.Draw(m_rcBox.left, m_rcBox.top, m_rcBox.right, m_rcBox.bottom, pDC,
             m_fonts.GetTextFont(), m_fonts.GetDigitFont(), nCaption);
}

void CFutOptReportWnd::DrawReport(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const COLORREF back = m_pColorTable->GetColor(CReportColorTable::kBackground);
  // OnEraseBkgnd paints nothing, so the whole client area has to be filled here before the texts
  // go on top.
  pDC->FillSolidRect(&client, back);
  if (CXTPReportPaintManager* pPaint = m_grid.GetPaintManager())
    pPaint->m_clrControlBack.SetCustomValue(back);
  DrawTitleLine(pDC);
  DrawAccountLine(pDC);
  DrawMarginBox(pDC);
}

void CFutOptReportWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bitmap;
  if (client.Width() <= 0 || client.Height() <= 0 || !mem.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
    // When no memory bitmap can be had, the report is drawn straight to the window rather than not
    // at all.
    DrawReport(&dc);
    return;
  }
  CBitmap* pOld = mem.SelectObject(&bitmap);
  DrawReport(&mem);
  dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap must leave the memory DC before both are destroyed, since GDI does not delete a
  // bitmap that is still selected.
  mem.SelectObject(pOld);
}

// ---- Messages ----

int CFutOptReportWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CReportColorWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Created with an empty rectangle; the first OnSize with a real size puts it in place. Returning
  // -1 makes the creation of the whole window fail.
  if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(), this, m_nGridId))
    return -1;
  return 0;
}

void CFutOptReportWnd::OnDestroy() {
  if (m_grid.m_hWnd) m_grid.ResetContent();
  if (m_helper.IsFutureFinShown(this)) DropQuery(m_hHeader);
  CReportColorWnd::OnDestroy();
}

void CFutOptReportWnd::OnSize(UINT nType, int cx, int cy) {
  CReportColorWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps its last areas, so nothing is laid out for a size of zero.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  // Drawing is off for both windows while the grid moves and its columns are fitted. The repaint
  // has to be asked for after it is on again.
  SetRedraw(FALSE);
  m_grid.SetRedraw(FALSE);
  LayoutAreas(CRect(0, 0, cx, cy));
  m_grid.FitColumns(TRUE, std::pair<int, int>(-1, 10));
  SetRedraw(TRUE);
  m_grid.SetRedraw(TRUE);
  m_grid.RedrawControl();
  Invalidate();
}

void CFutOptReportWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The key scrolls the grid although this window received it; the title is redrawn because its
  // page text depends on the scroll place.
  SendReportScrollKey(&m_grid, nChar);
  InvalidateRect(&m_rcTitle, FALSE);
  CReportColorWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFutOptReportWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_grid.m_hWnd) return;
  // The position means something only for the two thumb codes, so 0 is sent with the others.
  const bool bThumb = nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK;
  m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, bThumb ? nPos : 0), 0);
}

void CFutOptReportWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (HasLink()) {
    m_bLinkHover = m_rcLink.PtInRect(point) ? 1 : 0;
    // Only the one-row underline strip is invalidated, since hovering changes nothing else.
    CRect strip(m_rcLink.left, m_rcLink.bottom, m_rcLink.right, m_rcLink.bottom + 1);
    InvalidateRect(&strip, FALSE);
  }
  CReportColorWnd::OnMouseMove(nFlags, point);
}

void CFutOptReportWnd::OpenLinkAt(CPoint point) {
  CMainFrameHost* pFrame = GetFrame();
  // An empty link area contains no point, so a click does nothing while no link is laid out.
  if (!HasLink() || !pFrame || !m_rcLink.PtInRect(point)) return;
  char address[64];
  std::snprintf(address, sizeof address, "module://13?%s",
                ReportFieldText(m_headerQuery.szAccount, sizeof m_headerQuery.szAccount).c_str());
  pFrame->OpenLink(address, 0);
}

void CFutOptReportWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  OpenLinkAt(point);
  CReportColorWnd::OnLButtonDown(nFlags, point);
}

void CFutOptReportWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // Windows sends the second press of a double click as this message instead of a button-down, so
  // the link has to be handled here too.
  OpenLinkAt(point);
  CReportColorWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CFutOptReportWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  // The sender and code are checked first, because lParam may be read as a report item record only
  // for these grid notices.
  if (pHeader && pHeader->idFrom == m_nGridId &&
      (static_cast<int>(pHeader->code) == -51 || pHeader->code == static_cast<UINT>(NM_RCLICK))) {
    m_helper.ShowColumnMenu(reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam), pResult,
                            &m_grid, GetMenuExcludedColumns());
    // A result of 0 after the menu call means the columns are not saved; without a result pointer
    // they are saved regardless.
    if ((!pResult || *pResult != 0) && m_pLayout) m_pLayout->SaveLayout();
    return TRUE;
  }
  return CReportColorWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CFutOptReportWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  // Takes the whole id range from kFontLarger to kFontDefault, so the ids between them must stay
  // font commands.
  if (nID >= CReportViewBase::kFontLarger && nID <= CReportViewBase::kFontDefault) {
    OnFontCommand();
    return TRUE;
  }
  return CReportColorWnd::OnCommand(wParam, lParam);
}

BOOL CFutOptReportWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnQuote(wParam, lParam);
      // Quotes and scroll notices end here and do not reach the base class.
      return TRUE;
    case QOM_REPORT_SCROLLED:
      OnGridScrolled();
      *pResult = 0;
      return TRUE;
    default:
      break;
  }
  return CReportColorWnd::OnMessage(message, wParam, lParam, pResult);
}
