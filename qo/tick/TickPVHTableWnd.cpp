/*
 * Paints the price-volume rows as a table of price and volume cells, in as many side-by-side
 * groups as the width holds, filling one group downwards before the next. A symbol change or an
 * activation clears the rows and requests new ones. UpdateScrollBar and DrawTable both take their
 * geometry from CalcLayout, so scrolling and painting agree on the groups and the rows per group.
 * The scroll bar's position is the place shown at the top left, and DrawTable reads it back at
 * each paint. The second class shares this code and turns the price order off.
 */
#include "qo/tick/TickPVHTableWnd.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/DisplayText.h"
#include "qo/base/EmgStockDisplay.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qo/tick/ScrollKeys.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickPVHTableWnd, CTickPVHWnd)
IMPLEMENT_DYNCREATE(CTickPVHTableWnd1, CTickPVHTableWnd)

namespace {

// Slots of the colour scheme, looked up with GetColor at each paint, so a repaint is enough to
// show changed colours.
constexpr int kPvtSlotBackground = 20;
constexpr int kPvtSlotFlat = 27;
constexpr int kPvtSlotUp = 28;
constexpr int kPvtSlotDown = 29;
constexpr int kPvtSlotLimitUpBack = 31;
constexpr int kPvtSlotLimitDownBack = 33;
constexpr int kPvtSlotLimitUpText = 347;
constexpr int kPvtSlotLimitDownText = 348;
constexpr int kPvtSlotTitle = 93;
constexpr int kPvtSlotLastPrice = 94;
constexpr int kPvtSlotLastVolume = 95;
constexpr UINT IDS_PVT_PRICE_TITLE = 39001;
constexpr UINT IDS_PVT_VOLUME_TITLE = 39006;
constexpr UINT IDS_PVT_TIP_ONE = 43660;
constexpr UINT IDS_PVT_TIP_RANGE = 43661;
// DT_VCENTER works only together with DT_SINGLELINE; a text wider than its cell ends in an
// ellipsis instead of running into the neighbouring column.
constexpr UINT kPvtCellFlags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// The resource formats hold %s placeholders, one per argument in order.
std::string PvtFormat(UINT nFormat, const std::vector<std::string>& args) {
  const std::string format = win::LoadStringText(nFormat);
  std::string out;
  size_t used = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // Only the pair %s is a placeholder; another percent sign is copied as it stands. "%s: %s"
    // with 10 and 5 gives "10: 5". Inserted text is not scanned again, a placeholder without an
    // argument leaves nothing, and surplus arguments are ignored.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      if (used < args.size()) out += args[used];
      ++used;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// Measures with the font now selected in the DC, so the caller must select the right one first.
// DT_CALCRECT only sizes the rectangle and draws nothing.
CSize PvtExtent(CDC* pDC, const std::string& text) {
  CRect rc(0, 0, 0, 0);
  pDC->DrawText(text, &rc, DT_CALCRECT | DT_SINGLELINE);
  return CSize(rc.Width(), rc.Height());
}

}  // namespace

CTickPVHTableWnd::CTickPVHTableWnd() = default;
CTickPVHTableWnd::~CTickPVHTableWnd() = default;

// The flag goes into each fnGetSession call and also decides whether GetCentredTopRow mirrors its
// index, so it must be set before rows are measured or drawn.
CTickPVHTableWnd1::CTickPVHTableWnd1() { m_bPriceOrder = FALSE; }

int CTickPVHTableWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base goes first, as the bar and the tips are children of this window; -1 from either step
  // makes the window's creation fail.
  if (CTickPVHWnd::OnCreate(lpCreateStruct) == -1) return -1;
  return CreateScrollBarAndTips(m_scrollBar, kScrollBarId) ? 0 : -1;
}

BOOL CTickPVHTableWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (AnswerTipTextNotice(lParam, pResult)) return TRUE;
  return CTickPVHWnd::OnNotify(wParam, lParam, pResult);
}

// ---- The pane's calls ----

void CTickPVHTableWnd::RebuildForShow(BOOL bResetZoom) {
  CStockKey* key = nullptr;
  if (!IsSymbolSupported() || !PaneAndKey(&key)) return;
  RequestAndRebuild(key, bResetZoom, TRUE);
}

void CTickPVHTableWnd::OnSymbolChanged() {
  // Both row sets are emptied before the rebuild because RebuildForShow returns early for an
  // unsupported symbol or a missing key, and the previous symbol's rows would otherwise stay on
  // screen.
  ClearSourceRows();
  ClearShownRows();
  // Marks the table as not yet centred, so the new symbol's rows can be placed around its last
  // price.
  m_bLaidOut = FALSE;
  RebuildForShow(TRUE);
  if (GetScheme() && m_scrollBar.GetSafeHwnd()) m_scrollBar.ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) InvalidateRect(nullptr, TRUE);
}

void CTickPVHTableWnd::OnActivate(BOOL bShown) {
  CStockKey* key = nullptr;
  // The key may be used only when a host came back, hence the host tests before each use below.
  ITickPaneHost* host = PaneAndKey(&key);
  if (!bShown) {
    // Hiding stores the zoom step even without a host; the tick id is removed only when there is a
    // key to remove it from.
    SaveZoomSetting();
    if (host) key->RemoveTickID(TICK_PV_TRADES);
    return;
  }
  // The settings are loaded before the rows are requested, and the request below passes FALSE for
  // the zoom reset, so the stored zoom step survives. OnSymbolChanged passes TRUE instead.
  LoadFreqSetting();
  LoadZoomSetting();
  ClearSourceRows();
  ClearShownRows();
  m_bLaidOut = FALSE;
  if (!FindPaneHost()) return;
  if (IsSymbolSupported() && host) {
    RequestAndRebuild(key, FALSE, TRUE);
    if (GetScheme() && m_scrollBar.GetSafeHwnd())
      m_scrollBar.ColorSetChange(GetScheme()->GetStyle());
  } else if (GetSafeHwnd()) {
    InvalidateRect(nullptr, TRUE);
  }
}

void CTickPVHTableWnd::OnFontChanged() {
  // A new font changes the row height and so the rows per group; FALSE keeps the reader's
  // position, limited to the new last page, instead of jumping to the last price.
  UpdateScrollBar(FALSE);
  RecalcPriceRange();
  if (GetSafeHwnd()) Invalidate();
}

void CTickPVHTableWnd::OnColorChanged() {
  if (GetScheme() && m_scrollBar.GetSafeHwnd()) m_scrollBar.ColorSetChange(GetScheme()->GetStyle());
  if (GetSafeHwnd()) Invalidate();
}

void CTickPVHTableWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SendKeyAsVScroll(this, nChar, &m_scrollBar);
}

void CTickPVHTableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  if (!m_scrollBar.GetScrollInfo(&si, SIF_ALL)) return;
  int pos = si.nPos;
  switch (nSBCode) {
    case SB_LINEUP:
      --pos;
      break;
    case SB_LINEDOWN:
      ++pos;
      break;
    case SB_PAGEUP:
      pos -= static_cast<int>(si.nPage);
      break;
    case SB_PAGEDOWN:
      pos += static_cast<int>(si.nPage);
      break;
    case SB_THUMBPOSITION:
      pos = static_cast<int>(nPos);
      break;
    case SB_THUMBTRACK:
      // While the thumb is dragged the position comes from the bar's own info, since the scroll
      // message carries only 16 bits.
      pos = si.nTrackPos;
      break;
    default:
      break;
  }
  // The last position is the one that still fills the page: with nMax 79 and a page of 10 it is
  // 70. The outer max keeps the position from falling below nMin.
  pos = std::max(si.nMin, std::min(pos, si.nMax - static_cast<int>(si.nPage) + 1));
  if (pos != si.nPos) {
    m_scrollBar.SetScrollPos(pos, TRUE);
    Invalidate();
  }
}

// ---- Rows and layout ----

BOOL CTickPVHTableWnd::GetRowTexts(int nRow, std::string& price, std::string& volume) {
  CStockKey* key = nullptr;
  if (!PaneAndKey(&key)) return FALSE;
  // nRow is an index in the array's order, not a place on the screen; DrawTable converts with
  // RowAtPlace before it gets here.
  const CSession row = m_arrShown.fnGetSession(nRow, m_bPriceOrder);
  key->GetPriceString(static_cast<int32_t>(row.GetPrice()), price);
  const double v = row.GetVolume();
  const int type = key->GetSymbolType();
  std::string id;
  key->GetID(id);
  volume.clear();
  if (type == SYMBOL_TYPE_EMERGING) {
    std::string format;
    FormatNumberWithFormat(format, key, FIELD_TICK_VOLUME, v);
    // Zero, or a symbol that yields no format, is written as a whole number, so a volume of 0
    // reads "0".
    if (v == 0.0 || format.empty()) format = "%.0f";
    char buf[64];
    // The buffer bounds the text: anything beyond 63 characters is cut off.
    std::snprintf(buf, sizeof buf, format.c_str(), v);
    volume = buf;
  } else {
    // The rows' volumes are the trades' lots already.
    FormatQuoteValue(id, type, key->GetSubType(), volume, v, FIELD_TICK_VOLUME,
                     key->GetField(FIELD_PREV_VOLUME), 1, nullptr, FALSE);
  }
  return TRUE;
}

void CTickPVHTableWnd::MeasureRows(CDC* pDC, CFontRef* pCellFont, Layout* pLayout) {
  if (!pCellFont || !pLayout) return;
  CFont* font = pCellFont->GetFont();
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  std::string price, volume;
  // Goes through all shown rows, not just the visible ones, so the columns keep their widths while
  // scrolling. The widths only grow from the title widths CalcLayout has put in, so a title always
  // fits too.
  for (int k = 0; k < m_arrShown.fnGetSize(); ++k) {
    if (!GetRowTexts(k, price, volume)) break;
    pLayout->priceWidth = std::max(pLayout->priceWidth, PvtExtent(pDC, price).cx);
    pLayout->volumeWidth = std::max(pLayout->volumeWidth, PvtExtent(pDC, volume).cx);
    CSize a, b;
    pCellFont->MeasureText(a, pDC, price);
    pCellFont->MeasureText(b, pDC, volume);
    pLayout->rowHeight = std::max({pLayout->rowHeight, static_cast<int>(a.cy), static_cast<int>(b.cy)});
  }
  if (old) pDC->SelectObject(old);
}

// Works out the table's geometry for the present size, fonts and rows. On failure it returns FALSE
// and leaves *pLayout untouched, so callers must test the result. Without a DC it measures on a
// client DC of its own, which lives until the return.
BOOL CTickPVHTableWnd::CalcLayout(CDC* pDC, Layout* pLayout) {
  CTickModeData* mode = GetModeData();
  if (!FindPaneHost() || !mode || !GetSafeHwnd()) return FALSE;
  CFontRef* titleFont = mode->GetFont(0);
  CFontRef* cellFont = mode->GetFont(1);
  if (!titleFont || !cellFont || !titleFont->GetFont()) return FALSE;
  std::unique_ptr<CClientDC> own;
  if (!pDC) {
    own = std::make_unique<CClientDC>(this);
    pDC = own.get();
  }
  Layout l;
  const CRect area = GetDataRect(pDC, TRUE);
  const int W = area.Width();
  const int H = area.Height();
  CFont* old = pDC->SelectObject(titleFont->GetFont());
  const std::string priceTitle = win::LoadStringText(IDS_PVT_PRICE_TITLE);
  const std::string volumeTitle = win::LoadStringText(IDS_PVT_VOLUME_TITLE);
  l.priceWidth = PvtExtent(pDC, priceTitle).cx;
  CSize titleExtent;
  titleFont->GetTextExtent(titleExtent, pDC, priceTitle);
  l.titleHeight = titleExtent.cy;
  const CSize volumeExtent = PvtExtent(pDC, volumeTitle);
  l.volumeWidth = volumeExtent.cx;
  l.titleHeight = std::max(l.titleHeight, static_cast<int>(volumeExtent.cy));
  pDC->SelectObject(old);
  l.rowHeight = 0;
  MeasureRows(pDC, cellFont, &l);
  // Each group needs its two columns plus 44 pixels, and at least one group is made even when it
  // does not fit. With W 400, price 60 and volume 70, 400 / 174 gives 2 groups.
  l.groups = std::max(1, W / (l.priceWidth + l.volumeWidth + 44));
  // The width left over is shared as two margins per group: (400 - 130 * 2) / 4 = 35. In a pane
  // too narrow for one group this can be negative, and GroupColumns then leaves out the volume
  // column.
  l.margin = (W - (l.priceWidth + l.volumeWidth) * l.groups) / (l.groups * 2);
  // Each row takes its height plus 2 pixels, below the title and another 2. With H 300, title 16
  // and row 14, 282 / 16 gives 17 rows. Adding 2 also keeps the divisor above zero when there are
  // no rows and the height is 0.
  l.rowsPerGroup = (H - l.titleHeight - 2) / (l.rowHeight + 2);
  l.gap = 2;
  if (pLayout) *pLayout = l;
  return TRUE;
}

int CTickPVHTableWnd::GetCentredTopRow(int nVisible) {
  m_bLaidOut = TRUE;
  CStockKey* key = nullptr;
  if (!PaneAndKey(&key)) return 0;
  const int n = m_arrShown.fnGetSize();
  const int32_t last = key->GetField(FIELD_LAST_PRICE);
  int index = 0;
  for (int i = 0; i < n; ++i) {
    const CSession row = m_arrShown.fnGetSession(i, m_bPriceOrder);
    // A zoomed row spans several prices, so the test is whether its range holds the last price.
    // The first match wins; with no match the index stays 0.
    if (last <= row.GetTop() && last >= row.GetBottom()) {
      index = i;
      break;
    }
  }
  // In price order the screen runs against the array, so the index is mirrored into a place: of
  // 100 rows, index 9 is place 90.
  if (m_bPriceOrder) index = n - 1 - index;
  const int top = index - nVisible / 2;
  // Keeps the page full at both ends. With 100 rows and 30 visible, place 90 would give a top of
  // 75, which is lowered to 70; place 10 would give -5, which becomes 0.
  return std::max(0, std::min(top, std::max(n - nVisible, 0)));
}

// Only a centring marks the table laid out: until the rows first overflow a real layout, a
// resize still centres on the last price.
void CTickPVHTableWnd::UpdateScrollBar(BOOL bRecentre) {
  if (!m_scrollBar.GetSafeHwnd()) return;
  Layout l;
  const BOOL laid = CalcLayout(nullptr, &l);
  // A failed layout counts as no groups and no rows, which leads to the disabled bar below.
  const int G = laid ? l.groups : 0;
  const int R = laid ? l.rowsPerGroup : 0;
  const int n = m_arrShown.fnGetSize();
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  m_scrollBar.GetScrollInfo(&si, SIF_ALL);
  // The bar is needed only when the rows exceed what all groups show together; the tests for
  // positive values also rule out a pane too low for one row.
  if (n > G * R && n > 0 && G > 0 && R > 0) {
    int pos = si.nPos;
    if (bRecentre) {
      const int centred = GetCentredTopRow(G * R);
      pos = centred >= 1 ? centred : 0;
    }
    if (static_cast<int>(si.nPage) != G * R || pos + G * R - 1 > n - 1)
      pos = std::min(pos, n - G * R);
    SCROLLINFO set{};
    set.cbSize = sizeof set;
    set.fMask = SIF_ALL;
    set.nMin = 0;
    // From 5 rows per group on, a page step moves by one group's height, otherwise by the whole
    // view. Both ranges end at n - G * R: for n 100 and G 3, R 10 gives nMax 79, page 10 and last
    // position 70; R 4 gives nMax 99, page 12 and last position 88.
    if (R >= 5) {
      set.nMax = n - R * (G - 1) - 1;
      set.nPage = static_cast<UINT>(R);
    } else {
      set.nMax = n - 1;
      set.nPage = static_cast<UINT>(G * R);
    }
    set.nPos = pos;
    m_scrollBar.SetScrollInfo(&set, TRUE);
    m_scrollBar.EnableWindow(TRUE);
  } else {
    // When everything fits, the zeroed range also resets the position, so DrawTable starts at the
    // first place again.
    SCROLLINFO set{};
    set.cbSize = sizeof set;
    set.fMask = SIF_ALL;
    m_scrollBar.SetScrollInfo(&set, TRUE);
    m_scrollBar.EnableWindow(FALSE);
  }
}

void CTickPVHTableWnd::LayoutControls() {
  CRect rects[6];
  LayoutColumn(&m_scrollBar, rects);
}

void CTickPVHTableWnd::GetControlRects(RECT* r7605, RECT* r7604, RECT* r7603, RECT* r7602,
                                       RECT* r7601, RECT* rScroll) {
  // Same order as the stored rectangles: 7605 down to 7601, then the scroll bar. A null pointer
  // skips that rectangle.
  RECT* out[6] = {r7605, r7604, r7603, r7602, r7601, rScroll};
  for (int i = 0; i < 6; ++i)
    if (out[i]) *out[i] = m_rcControls[i];
}

// ---- Painting ----

void CTickPVHTableWnd::GroupColumns(const CRect& area, const Layout& l, int i, CRect* pPrice,
                                    CRect* pVolume) const {
  // c is the group's right edge, counted back from the area's right side, so the last group ends
  // flush there. With widths 60 and 70, margin 35 and an area from 0 to 400, the stride is 200:
  // group 0 ends at 200, with volume 130 to 200 and price 35 to 95.
  const int c = area.right - (l.priceWidth + 2 * l.margin + l.volumeWidth) * (l.groups - 1 - i);
  const int top = area.top;
  const int bottom = area.top + l.titleHeight;
  // An empty volume rectangle tells the drawing methods that only the price column has room.
  pVolume->SetRectEmpty();
  if (l.priceWidth + l.volumeWidth + l.margin < c - area.left) {
    *pVolume = CRect(c - l.volumeWidth, top, c, bottom);
    const int priceRight = c - l.volumeWidth - l.margin;
    *pPrice = CRect(priceRight - l.priceWidth, top, priceRight, bottom);
  } else if (l.priceWidth + l.volumeWidth < c - area.left) {
    *pPrice = CRect(area.left, top, area.left + l.priceWidth, bottom);
    *pVolume = CRect(area.left + l.priceWidth + l.margin, top, c, bottom);
  } else {
    *pPrice = CRect(area.left, top, std::min(c, area.left + l.priceWidth), bottom);
  }
}

void CTickPVHTableWnd::DrawTable(CDC* pDC, const RECT& clip) {
  const CRect area = GetDataRect(pDC, TRUE);
  CRect meet;
  if (!meet.IntersectRect(&area, &clip)) return;
  // DrawRow adds a tip for each row it draws, so the old tips have to go first or they would pile
  // up.
  RemoveRowTips(&m_tipCtrl, &m_nRowTips);
  CTickModeData* mode = GetModeData();
  Layout l;
  if (!FindPaneHost() || !mode || !mode->GetFont(0) || !mode->GetFont(1) || !CalcLayout(pDC, &l))
    return;
  const int n = m_arrShown.fnGetSize();
  const int pos = m_scrollBar.GetSafeHwnd() ? m_scrollBar.GetScrollPos() : 0;
  for (int i = 0; i < l.groups; ++i) {
    CRect priceTitle, volumeTitle;
    GroupColumns(area, l, i, &priceTitle, &volumeTitle);
    CRect hit;
    if (hit.IntersectRect(&priceTitle, &clip) || hit.IntersectRect(&volumeTitle, &clip))
      DrawHeaders(pDC, mode->GetFont(0), priceTitle, volumeTitle);
    // Tested after the headers, so a group without rows still shows its titles.
    if (i * l.rowsPerGroup >= n) continue;
    for (int j = 0; j < l.rowsPerGroup; ++j) {
      // Places run down one group and on into the next, shifted by the scroll position: with 17
      // rows per group and position 5, group 1 starts at place 22.
      const int k = i * l.rowsPerGroup + pos + j;
      if (k >= n) break;
      const int top = priceTitle.bottom + (l.rowHeight + 2) * j + 2;
      CRect price(priceTitle.left, top, priceTitle.right, top + l.rowHeight);
      CRect volume;
      if (!volumeTitle.IsRectEmpty())
        volume = CRect(volumeTitle.left, top, volumeTitle.right, top + l.rowHeight);
      // A cell pair outside the clip is skipped. k is a place on the screen, and RowAtPlace gives
      // the array index DrawRow expects.
      if (hit.IntersectRect(&price, &clip) || hit.IntersectRect(&volume, &clip))
        DrawRow(pDC, mode->GetFont(1), price, volume, RowAtPlace(k, n));
    }
  }
}

void CTickPVHTableWnd1::DrawTable(CDC* pDC, const RECT& clip) {
  // The rows in the array's order: the volume order of the zoom step.
  CTickPVHTableWnd::DrawTable(pDC, clip);
}

void CTickPVHTableWnd::DrawHeaders(CDC* pDC, CFontRef* pTitleFont, const CRect& price,
                                   const CRect& volume) {
  CColorScheme* scheme = GetScheme();
  if (!scheme || !pTitleFont || !pTitleFont->GetFont()) return;
  // Font and both colours are put back at the end, because the rows of the same group are drawn
  // next on this DC.
  CFont* old = pDC->SelectObject(pTitleFont->GetFont());
  const COLORREF oldBack = pDC->SetBkColor(scheme->GetColor(kPvtSlotBackground));
  const COLORREF oldText = pDC->SetTextColor(scheme->GetColor(kPvtSlotTitle));
  CRect p(price), v(volume);
  pDC->DrawText(win::LoadStringText(IDS_PVT_PRICE_TITLE), &p, DT_RIGHT | DT_SINGLELINE);
  if (!v.IsRectEmpty())
    pDC->DrawText(win::LoadStringText(IDS_PVT_VOLUME_TITLE), &v, DT_RIGHT | DT_SINGLELINE);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  pDC->SelectObject(old);
}

void CTickPVHTableWnd::DrawRow(CDC* pDC, CFontRef* pCellFont, const CRect& price,
                               const CRect& volume, int k) {
  const int n = m_arrShown.fnGetSize();
  CStockKey* key = nullptr;
  CColorScheme* scheme = GetScheme();
  if (k >= n || n <= 0 || k < 0 || !PaneAndKey(&key) || !scheme || !pCellFont) return;
  const int32_t R = key->GetField(FIELD_REF_PRICE);
  const long L = GetLastPrice();
  const CSession row = m_arrShown.fnGetSession(k, m_bPriceOrder);
  long P = row.GetPrice();
  const long T = row.GetTop();
  const long B = row.GetBottom();
  const int32_t up = key->GetField(FIELD_UPPER_LIMIT);
  const int32_t down = key->GetField(FIELD_LOWER_LIMIT);
  // P only picks the colours from here on; the printed price comes from GetRowTexts. For symbol
  // type 9 a price of 0 is coloured as the lower limit.
  if (key->GetSymbolType() == 9 && P == 0) P = down;
  if (P < 0) P = 0;
  std::string priceText, volumeText;
  if (!GetRowTexts(k, priceText, volumeText)) return;
  CFont* old = pCellFont->GetFont() ? pDC->SelectObject(pCellFont->GetFont()) : nullptr;
  const COLORREF oldBack = pDC->GetBkColor();
  const COLORREF oldText = pDC->GetTextColor();
  // Opaque mode is needed for the limit colours to appear behind the price text.
  const int oldMode = pDC->SetBkMode(OPAQUE);
  // A last price of -1 counts as none, so no row is highlighted then.
  const BOOL holdsLast = T >= L && B <= L && L != -1;
  int back = kPvtSlotBackground, text = kPvtSlotFlat;
  int side = 0;  // 1 up, -1 down
  // A limit of 0 or FIELD_NO_VALUE means there is no limit, and no price may match it.
  auto valid = [](int32_t v) { return v != 0 && v != FIELD_NO_VALUE; };
  // The order sets the precedence: a limit price, then the row of the last price, then the
  // comparison with the reference price. Without a usable reference the price stays flat.
  if (valid(up) && P == up) {
    back = kPvtSlotLimitUpBack, text = kPvtSlotLimitUpText, side = 1;
  } else if (valid(down) && P == down) {
    back = kPvtSlotLimitDownBack, text = kPvtSlotLimitDownText, side = -1;
  } else if (holdsLast) {
    text = kPvtSlotLastPrice;
  } else if (P == R || R <= 0 || R == FIELD_NO_VALUE) {
    text = kPvtSlotFlat;
  } else if (P > R) {
    text = kPvtSlotUp, side = 1;
  } else {
    text = kPvtSlotDown, side = -1;
  }
  pDC->SetBkColor(scheme->GetColor(back));
  pDC->SetTextColor(scheme->GetColor(text));
  CRect p(price);
  pDC->DrawText(priceText, &p, kPvtCellFlags);
  if (!volume.IsRectEmpty()) {
    // Here the last price comes before the limits. If the last price is the upper limit, the price
    // cell shows the limit colours while the volume takes the last-volume colour.
    const int volumeSlot = holdsLast ? kPvtSlotLastVolume
                           : side < 0 ? kPvtSlotDown
                           : side > 0 ? kPvtSlotUp
                                      : kPvtSlotFlat;
    pDC->SetBkColor(scheme->GetColor(kPvtSlotBackground));
    pDC->SetTextColor(scheme->GetColor(volumeSlot));
    CRect v(volume);
    pDC->DrawText(volumeText, &v, kPvtCellFlags);
  }
  std::string bottomText, topText;
  key->GetPriceString(static_cast<int32_t>(B), bottomText);
  // A row of one price names it once; a range names bottom and top. The comma expression fills
  // topText before PvtFormat reads it.
  const std::string tip =
      B == T ? PvtFormat(IDS_PVT_TIP_ONE, {bottomText, volumeText})
             : (key->GetPriceString(static_cast<int32_t>(T), topText),
                PvtFormat(IDS_PVT_TIP_RANGE, {bottomText, topText, volumeText}));
  // The tip covers both cells and the gap between them, or the price cell alone when there is no
  // volume column.
  const CRect tipRect(price.left, price.top, volume.IsRectEmpty() ? price.right : volume.right,
                      price.bottom);
  AddRowTip(&m_tipCtrl, &m_nRowTips, tip, tipRect);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (old) pDC->SelectObject(old);
}

void CTickPVHTableWnd::OnDraw(CDC* pDC) {
  // Only a paint DC is served here; FillBackground draws the same content on other DCs.
  if (!pDC || !GetSafeHwnd() || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect clip;
  pDC->GetClipBox(&clip);
  CRect client;
  GetClientRect(&client);
  // An empty clip box is taken as a request for the whole client area.
  if (clip.IsRectEmpty()) clip = client;
  CColorScheme* scheme = GetScheme();
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  // Without a buffer the table is drawn straight to the screen. Coordinates are the same on both,
  // so the code below need not know which one it has.
  CDC* target = buffer ? buffer : pDC;
  target->FillSolidRect(&clip, scheme ? scheme->GetColor(kPvtSlotBackground) : RGB(0, 0, 0));
  if (GetPaneHost()) {
    if (!DrawClosedNotice(target, clip)) {
      if (IsSymbolSupported())
        DrawTable(target, clip);
      else
        DrawUnsupportedNotice(target, clip);
    }
  }
  // Only the clip was filled and drawn in this pass, so only that part may be copied from the
  // buffer.
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

void CTickPVHTableWnd::FillBackground(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CColorScheme* scheme = GetScheme();
  pDC->FillSolidRect(&client, scheme ? scheme->GetColor(kPvtSlotBackground) : RGB(0, 0, 0));
  if (!GetPaneHost()) return;
  // The closed notice replaces the whole content, so the controls are not printed either. For an
  // unsupported symbol they still are.
  if (DrawClosedNotice(pDC, client)) return;
  if (IsSymbolSupported())
    DrawTable(pDC, client);
  else
    DrawUnsupportedNotice(pDC, client);
  PrintControls(pDC, nScale, &m_scrollBar);
}
