/*
 * Paints a two-sided table of bid and ask levels for the pane's stock and scrolls it when the rows
 * do not fit. Sizing settles the number of visible rows first, then the row rectangles, then the
 * scroll bar, because the later steps read what the earlier ones stored. Painting recomputes the
 * header and price cells, then draws the levels from m_firstRow on into the stored row rectangles.
 * Level texts are not kept here but built anew on each draw. OnDraw serves paint contexts through
 * a buffer, while FillBackground draws the same content straight into the context it is given.
 */
#include "qo/tick/TickBidAskWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickBidAskWnd, CTickBATableHKDataWnd)

namespace {

constexpr int kBlInset = 3;
constexpr int kBlLabelGap = 3;
// The slot constants from here on are indices into the colour scheme, read through GetSchemeColor.
constexpr int kBlSlotBack = 20;
constexpr int kBlSlotText = 21;
constexpr int kBlSlotBidLabel = 365;
constexpr int kBlSlotAskLabel = 366;
constexpr int kBlSlotBidPrice = 367;
constexpr int kBlSlotAskPrice = 368;
// Its width in the digit font is the room DrawSide reserves for an order count, so the count
// column fits three digits.
constexpr char kBlCountSample[] = "(999)";

}  // namespace

CTickBidAskWnd::CTickBidAskWnd() = default;
CTickBidAskWnd::~CTickBidAskWnd() = default;

// Returns the host's update flag, or 0 when no host is found; on 0 FillBackground stops after the
// plain background.
int CTickBidAskWnd::GetPaneHost() {
  ITickPaneHost* host = FindPaneHost(nullptr);
  return host ? host->GetUpdateFlag() : 0;
}

// With v = 2 rows visible the last useful first row is 5 - 2 = 3. Page down from f = 0 finds 0 + 4
// - 1 = 3 below 4 and goes to 2; from 2 it finds 5 and stops at 3. Line up from 0 gives -1, which
// the caller turns into row 0.
int CTickBidAskWnd::ScrollTarget(UINT nSBCode, UINT nPos, int f, int v) {
  switch (nSBCode) {
    case SB_LINEUP:
      return f - 1;
    case SB_LINEDOWN:
      return v + f < kLevels - 1 ? f + 1 : kLevels - v;
    case SB_PAGEUP:
      return std::max(f - v, 0);
    case SB_PAGEDOWN:
      return f + 2 * v - 1 < kLevels - 1 ? f + v : kLevels - v;
    case SB_THUMBPOSITION:
      return static_cast<int>(nPos);
    default:
      return f;
  }
}

void CTickBidAskWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  const int target = ScrollTarget(nSBCode, nPos, m_firstRow, m_visibleRows);
  if (target < 0) {
    m_firstRow = 0;
  } else if (target < kLevels) {
    m_firstRow = target;
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->SetScrollPos(target, TRUE);
  }
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickBidAskWnd::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CTickBidAskWnd::OnSize(UINT nType, int cx, int cy) {
  CTickBATableHKDataWnd::OnSize(nType, cx, cy);
  CClientDC dc(this);
  // The visible count comes first: NeedsScrollBar reads it to decide whether the ask rows give up
  // the bar's width, and the bar is then placed below the price cell computed here.
  CalcVisibleRows(&dc);
  CalcRowRects(&dc);
  UpdateScrollBar();
}

void CTickBidAskWnd::OnColorChanged() {
  CColorScheme* scheme = GetScheme();
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd() && scheme)
    m_pScrollBar->ColorSetChange(scheme->GetStyle());
  if (GetSafeHwnd()) Invalidate(TRUE);
}

// Returns the font selected before, for the caller to put back, or null when the mode has no such
// font and the context is left unchanged. Callers therefore restore only a non-null result.
CFont* CTickBidAskWnd::SelectModeFont(CDC* pDC, int nIndex) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(nIndex) : nullptr;
  if (!font || !font->GetFont()) return nullptr;
  return pDC->SelectObject(font->GetFont());
}

int CTickBidAskWnd::RowHeight(CDC* pDC) {
  CFont* old = SelectModeFont(pDC, 1);
  const int h = std::max(CalcTextHeight(pDC, TRUE, FALSE, FALSE), 0);
  if (old) pDC->SelectObject(old);
  return h;
}

// A client 206 wide gives an inner area from 3 to 203 with its middle at 103, so the bid label
// ends at 100 and the ask label starts at 106.
void CTickBidAskWnd::CalcHeaderRects(CDC* pDC) {
  CRect inner;
  GetClientRect(&inner);
  inner.DeflateRect(kBlInset, kBlInset);
  const std::string label = win::LoadStringText(kBidLabel);
  // Without label text there is no height to measure, so both labels take the whole inner area.
  if (label.empty()) {
    m_bidLabel = m_askLabel = inner;
    return;
  }
  CFont* old = SelectModeFont(pDC, 0);
  const int h0 = pDC->GetTextExtent(label).cy;
  if (old) pDC->SelectObject(old);
  const int middle = inner.left + inner.Width() / 2;
  const int bottom = std::min(inner.top + h0, inner.bottom);
  m_bidLabel = CRect(inner.left, inner.top, middle - kBlLabelGap, bottom);
  m_askLabel = CRect(middle + kBlLabelGap, inner.top, inner.right, bottom);
}

void CTickBidAskWnd::CalcPriceRects(CDC* pDC) {
  CalcHeaderRects(pDC);
  CRect client;
  GetClientRect(&client);
  const int h = RowHeight(pDC);
  const int bottom = std::min(m_bidLabel.bottom + h, static_cast<int>(client.bottom));
  m_bidPrice = CRect(kBlInset, m_bidLabel.bottom, m_bidLabel.right, bottom);
  m_askPrice = CRect(m_askLabel.left, m_bidLabel.bottom, m_askLabel.right, bottom);
}

void CTickBidAskWnd::CalcRowRects(CDC* pDC) {
  CalcPriceRects(pDC);
  const int h = RowHeight(pDC);
  // Only the ask rows make room for the bar; the ask price cell above them keeps its full width.
  const int askRight = m_askPrice.right - (NeedsScrollBar() ? kScrollWidth : 0);
  int top = m_bidPrice.bottom;
  // All five rectangles are laid out even when they run past the client; DrawRows uses only the
  // first m_visibleRows.
  for (int i = 0; i < kLevels; ++i, top += h) {
    m_bidRows[i] = CRect(m_bidPrice.left, top, m_bidPrice.right, top + h);
    m_askRows[i] = CRect(m_askPrice.left, top, askRight, top + h);
  }
}

BOOL CTickBidAskWnd::HasEmptyRowRect() const {
  for (int i = 0; i < kLevels; ++i)
    if (m_bidRows[i].IsRectEmpty() || m_askRows[i].IsRectEmpty()) return TRUE;
  return FALSE;
}

void CTickBidAskWnd::CalcVisibleRows(CDC* pDC) {
  CalcPriceRects(pDC);
  const int h = RowHeight(pDC);
  // Avoids a division by zero and keeps the previous count.
  if (h == 0) return;
  CRect client;
  GetClientRect(&client);
  // Only whole rows count: with the client bottom at 100, the price row ending at 40 and rows 18
  // high, 60 / 18 gives 3.
  m_visibleRows = std::clamp((client.bottom - m_bidPrice.bottom) / h, 0, kLevels);
}

// When IsFrameDispModeTwo holds, rows that do not fit are left out without a bar.
BOOL CTickBidAskWnd::NeedsScrollBar() {
  return !IsFrameDispModeTwo(this) && m_visibleRows < kLevels;
}

void CTickBidAskWnd::UpdateScrollBar() {
  if (NeedsScrollBar()) {
    CColorScheme* scheme = GetScheme();
    // The bar is created on first need and kept only if Create succeeds; after a failure the
    // pointer stays null and the next call tries again.
    if (!m_pScrollBar && scheme && GetSafeHwnd()) {
      auto bar = std::make_unique<CFlatScrollbar>();
      if (bar->Create(nullptr, nullptr, 0x50000301, CRect(0, 0, 0, 0), this, kScrollBarId, 0,
                      scheme->GetStyle()))
        m_pScrollBar = std::move(bar);
    }
    if (m_pScrollBar) PlaceScrollBar(0, kLevels - 1, m_firstRow, m_visibleRows);
  } else if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    // The bar is hidden, not destroyed, so it can be shown again. The first row returns to 0
    // because there is no longer a bar to scroll back with.
    m_pScrollBar->ShowWindow(SW_HIDE);
    m_firstRow = 0;
  }
}

// A value of -1 leaves the range or position as it is, and so does 0 or -1 for the page. With
// range 0 to 4 and page 2 the thumb's last position is 4 - 2 + 1 = 3, the same end ScrollTarget
// stops at.
void CTickBidAskWnd::PlaceScrollBar(int nMin, int nMax, int nPos, int nPage) {
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  SCROLLINFO info{};
  info.cbSize = 28;
  info.fMask = SIF_DISABLENOSCROLL;
  if (nMin != -1 && nMax != -1) {
    info.fMask |= SIF_RANGE;
    info.nMin = nMin;
    info.nMax = nMax;
  }
  if (nPos != -1) {
    info.fMask |= SIF_POS;
    info.nPos = nPos;
  }
  if (nPage != 0 && nPage != -1) {
    info.fMask |= SIF_PAGE;
    info.nPage = static_cast<UINT>(nPage);
  }
  CRect client;
  GetClientRect(&client);
  m_pScrollBar->ShowWindow(SW_SHOW);
  m_pScrollBar->MoveWindow(client.right - 17, m_askPrice.bottom, 16,
                           std::max<int>(client.bottom - 1 - m_askPrice.bottom, 0));
  m_pScrollBar->SetScrollInfo(&info, TRUE);
}

// With a sample 25 wide, a text of 60 stays in a cell of 30, where DrawCellText shortens it with
// an ellipsis, but becomes "..." in a cell of 20.
void CTickBidAskWnd::FitText(CDC* pDC, std::string& text, const CRect& cell, BOOL bDigits) {
  if (text.empty()) return;
  const int sample = pDC->GetTextExtent(bDigits ? "9..." : "國...").cx;
  const int w = std::min(static_cast<int>(pDC->GetTextExtent(text).cx), sample);
  if (cell.Width() < w) text = "...";
}

void CTickBidAskWnd::DrawCellText(CDC* pDC, const std::string& text, CRect cell, COLORREF crText,
                                  COLORREF crBack, UINT nFormat) {
  pDC->SetTextColor(crText);
  // A back colour of 0 means no fill; DrawSide passes it to keep the background already painted.
  if (crBack != 0) pDC->FillSolidRect(&cell, crBack);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &cell, nFormat | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  pDC->SetBkMode(oldMode);
}

void CTickBidAskWnd::DrawHeader(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  CTickModeData* mode = GetModeData();
  if (!scheme || !mode || !mode->GetFont(0)) return;
  CalcPriceRects(pDC);
  CFont* old = SelectModeFont(pDC, 0);
  const COLORREF text = GetSchemeColor(scheme, kBlSlotText);
  std::string bid = win::LoadStringText(kBidLabel);
  std::string ask = win::LoadStringText(kAskLabel);
  FitText(pDC, bid, m_bidLabel, FALSE);
  FitText(pDC, ask, m_askLabel, FALSE);
  DrawCellText(pDC, bid, m_bidLabel, text, GetSchemeColor(scheme, kBlSlotBidLabel), DT_CENTER);
  DrawCellText(pDC, ask, m_askLabel, text, GetSchemeColor(scheme, kBlSlotAskLabel), DT_CENTER);
  if (CStockKey* key = GetStockKey()) {
    // The font replaced here need not be restored by itself, since the final SelectObject puts
    // back the one saved before the label font.
    CFont* digits = SelectModeFont(pDC, 1);
    std::string bidPrice, askPrice;
    GetBestPriceText(key, 0, bidPrice);
    GetBestPriceText(key, 1, askPrice);
    FitText(pDC, bidPrice, m_bidPrice, TRUE);
    FitText(pDC, askPrice, m_askPrice, TRUE);
    DrawCellText(pDC, bidPrice, m_bidPrice, text, GetSchemeColor(scheme, kBlSlotBidPrice), DT_CENTER);
    DrawCellText(pDC, askPrice, m_askPrice, text, GetSchemeColor(scheme, kBlSlotAskPrice), DT_CENTER);
    (void)digits;
  }
  if (old) pDC->SelectObject(old);
}

// Level k is read as field nBase + k, so the fields of the five levels must be numbered
// consecutively.
std::string CTickBidAskWnd::LevelText(int nBase, int k, int nKind) {
  CStockKey* key = GetStockKey();
  std::string text;
  if (!key) return "--";
  const int32_t r = key->GetFieldString(nBase + k, text, 0);
  if (r == 0 || r == FIELD_NO_VALUE || text.empty()) return "--";
  std::string id;
  key->GetID(id);
  const double value = std::atof(text.c_str());
  FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), &text, value, nKind,
                    key->GetField(FIELD_PREV_VOLUME), key->GetField(FIELD_LOT_SIZE), nullptr,
                    FALSE);
  return text.empty() ? "--" : text;
}

// Measures in the font already selected, so DrawRows selects the digit font first. Only the
// visible levels count, so scrolling can change the column width.
int CTickBidAskWnd::CalcValueWidth(CDC* pDC, int nSide) {
  int width = 0;
  for (int r = 0; r < m_visibleRows; ++r) {
    const int k = m_firstRow + r;
    if (k >= kLevels) break;
    // Both sides are measured in the bid side's format.
    const std::string text =
        LevelText(nSide == 0 ? FIELD_BID_VOLUME1 : FIELD_ASK_VOLUME1, k, FIELD_LARGE_UP_VOLUME);
    width = std::max(width, static_cast<int>(pDC->GetTextExtent(text).cx));
  }
  return width;
}

// In a row from 0 to 100 with nWidth 40 and a count sample of 35, the value fills 0 to 40 and the
// count 65 to 100. With nWidth 80 the count would have only 20 left and shows "..." instead.
void CTickBidAskWnd::DrawSide(CDC* pDC, const CRect& row, int nWidth, int nSide,
                              const std::string& value, int nLevel) {
  const COLORREF text = GetSchemeColor(GetScheme(), kBlSlotText);
  CRect cell = row;
  cell.right = std::min(row.right, row.left + nWidth);
  std::string shown = value;
  FitText(pDC, shown, cell, TRUE);
  DrawCellText(pDC, shown, cell, text, 0, DT_RIGHT);
  const int sample = pDC->GetTextExtent(kBlCountSample).cx;
  CRect count(std::max(row.right - sample, cell.right), row.top, row.right, row.bottom);
  if (count.Width() < sample) {
    DrawCellText(pDC, "...", count, text, 0, DT_RIGHT);
    return;
  }
  char buf[24];
  // The number is padded to three places and drawn right-aligned, the opening bracket separately
  // at the left, so the brackets line up from row to row.
  std::snprintf(buf, sizeof buf, "%3d)", GetOrderCount(nLevel, nSide));
  DrawCellText(pDC, buf, count, text, 0, DT_RIGHT);
  DrawCellText(pDC, "(", count, text, 0, DT_LEFT);
}

void CTickBidAskWnd::DrawRows(CDC* pDC) {
  if (!GetStockKey() || !GetScheme() || !GetModeData()) return;
  pDC->SetBkColor(GetSchemeColor(GetScheme(), kBlSlotBack));
  CFont* old = SelectModeFont(pDC, 1);
  if (HasEmptyRowRect()) CalcRowRects(pDC);
  const int wb = CalcValueWidth(pDC, 0);
  const int wa = CalcValueWidth(pDC, 1);
  for (int r = 0; r < m_visibleRows && r < kLevels; ++r) {
    // r picks the rectangle and k the level: with m_firstRow = 2 the top rectangle shows level
    // index 2.
    const int k = m_firstRow + r;
    if (k >= kLevels) break;
    DrawSide(pDC, m_bidRows[r], wb, 0, LevelText(FIELD_BID_VOLUME1, k, FIELD_LARGE_UP_VOLUME), k);
    DrawSide(pDC, m_askRows[r], wa, 1, LevelText(FIELD_ASK_VOLUME1, k, FIELD_LARGE_DOWN_VOLUME), k);
  }
  if (old) pDC->SelectObject(old);
}

void CTickBidAskWnd::OnDraw(CDC* pDC) {
  CColorScheme* scheme = GetScheme();
  // Any context other than a CPaintDC returns here without drawing.
  if (!pDC || !scheme || !GetSafeHwnd() || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  PaintBuffered(pDC, GetSchemeColor(scheme, kBlSlotBack), [this](CDC* target, const CRect& client) {
    DrawHeader(target);
    DrawRows(target);
    DrawModuleFrame(target, client);
  });
}

void CTickBidAskWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  CColorScheme* scheme = GetScheme();
  if (!pDC || !scheme || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(scheme, kBlSlotBack));
  if (!GetPaneHost()) return;
  DrawHeader(pDC);
  DrawRows(pDC);
  if (NeedsScrollBar() && m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    // The opposite shift must follow the printing, because the frame is drawn afterwards in client
    // coordinates. A factor of 0 moves nothing.
    const CPoint shift(nOffsetFactor * (m_askPrice.right - kScrollWidth),
                       nOffsetFactor * m_askPrice.bottom);
    pDC->OffsetViewportOrg(shift.x, shift.y);
    m_pScrollBar->Printing(pDC);
    pDC->OffsetViewportOrg(-shift.x, -shift.y);
  }
  DrawModuleFrame(pDC, client);
}
