/*
 * Shows the depth of the pane's symbol: up to ten bid and ask levels with header rows, either as
 * one scrolling ladder or as two columns, and the smaller level tables for layouts 1 and 2. A
 * size, font or symbol change places the toggle button and the scroll bar from the table
 * rectangle. A paint asks for the effective layout and hands the table to the matching drawer. The
 * drawers share the layout mode, the three column widths and the scroll bar's position, which
 * shifts the table up by whole rows. The widths must be measured before a row is drawn, and the
 * table rectangle computed before the controls are placed.
 */
#include "qo/tick/TickBestBuySellExWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/ExchangeEntitlement.h"
#include "qo/tick/TenLevelRules.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickBestBuySellExWnd, CTickBestBuySellWnd)

namespace {

constexpr int kTlButton = 16;
constexpr int kTlBarWidth = 16;
constexpr UINT kTlBitmap = 57;
constexpr int kTlImage = 11;
// The kTlSlot values are colour slots looked up through GetSchemeColor while painting, so a scheme
// change needs a repaint but no cached colours to refresh.
constexpr int kTlSlotBack = 20;
constexpr int kTlSlotFlat = 27;
constexpr int kTlSlotRise = 28;
constexpr int kTlSlotFall = 29;
constexpr int kTlSlotLabel = 91;
constexpr int kTlSlotGrid = 70;
constexpr int kTlSlotHeader = 399;
constexpr int kTlPageWithTime = 3;
constexpr UINT kTlCellFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

bool IsTlHeaderId(int nId) {
  return nId == FIELD_BID_HEADER_PRICE || nId == FIELD_ASK_HEADER_PRICE ||
         nId == FIELD_BID_HEADER_VOLUME || nId == FIELD_ASK_HEADER_VOLUME;
}
// Levels 1 to 5 and 6 to 10 are separate runs of ids on each side, hence four half-open ranges of
// five; the ids inside a run must stay consecutive.
bool IsTlPrice(int nId) {
  return (nId >= FIELD_BID_PRICE1 && nId < FIELD_BID_PRICE1 + 5) ||
         (nId >= FIELD_ASK_PRICE1 && nId < FIELD_ASK_PRICE1 + 5) ||
         (nId >= FIELD_BID_PRICE6 && nId < FIELD_BID_PRICE6 + 5) ||
         (nId >= FIELD_ASK_PRICE6 && nId < FIELD_ASK_PRICE6 + 5);
}
bool IsTlVolume(int nId) {
  return (nId >= FIELD_BID_VOLUME1 && nId < FIELD_BID_VOLUME1 + 5) ||
         (nId >= FIELD_ASK_VOLUME1 && nId < FIELD_ASK_VOLUME1 + 5) ||
         (nId >= FIELD_BID_VOLUME6 && nId < FIELD_BID_VOLUME6 + 5) ||
         (nId >= FIELD_ASK_VOLUME6 && nId < FIELD_ASK_VOLUME6 + 5);
}
// Zero counts as missing for prices and totals. Level volumes don't use this test, so a volume of
// 0 goes through the number formatter while a price of 0 becomes dashes.
bool IsTlMissing(int v) { return v == 0 || v == FIELD_NO_VALUE; }

// The engine's volumes are lots already: the unit is no scale here.
void FormatTlNumber(CStockKey* pKey, int nField, int nValue, std::string* pText) {
  std::string id;
  pKey->GetID(id);
  FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), pText, nValue, nField,
                    pKey->GetField(FIELD_PREV_VOLUME), 1, nullptr,
                    FALSE);
}

}  // namespace

CTickBestBuySellExWnd::CTickBestBuySellExWnd() = default;

// The child windows are destroyed while the pointers still own their objects; the unique_ptrs then
// free the C++ side.
CTickBestBuySellExWnd::~CTickBestBuySellExWnd() {
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->DestroyWindow();
  if (m_pToggle && m_pToggle->GetSafeHwnd()) m_pToggle->DestroyWindow();
}

// Both controls are built in locals and moved into the members once both exist, so after a failure
// the members are still null, which the other methods test for. Returning -1 makes the window's
// creation fail.
int CTickBestBuySellExWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickBestBuySellWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto bar = std::make_unique<CFlatScrollbar>();
  if (!bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, kScrollBarId,
                   1, GetScheme() ? GetScheme()->GetStyle() : 0))
    return -1;
  auto button = std::make_unique<CQOTwoStateBtn>();
  if (!button->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(), this,
                      kToggleId))
    return -1;
  button->InitBitmap(kTlBitmap, kTlButton, kTlButton, kTlImage);
  button->SetCheck(0);
  button->SetStyle(2);
  // Both controls start hidden: RelayoutDepth shows the button and UpdateDepthScrollBar the bar,
  // once a symbol with a ten-level layout is there.
  button->ShowWindow(SW_HIDE);
  bar->ShowWindow(SW_HIDE);
  m_pScrollBar = std::move(bar);
  m_pToggle = std::move(button);
  return 0;
}

// ---- Layout ----

BOOL CTickBestBuySellExWnd::GetTableLayout(CStockKey* pKey, int* pLayout) {
  // FALSE means there is no key. With a key the result is TRUE even when the layout is 0, so a
  // caller that draws has to test the layout as well.
  if (!pKey) return FALSE;
  const int exchange = pKey->GetExchID();
  if (pLayout)
    *pLayout = ten_level::LayoutOf(pKey->GetSymbolType(), exchange,
                                   HasExchangeEntitlement(exchange));
  return TRUE;
}

// The layout rule knows the symbol, not the user's choice; this adds the choice. A layout of 3
// becomes 4 when the mode is kModeSideBySide and stays 3 for any other mode value; other layouts
// pass through. 0 means there is nothing to draw.
int CTickBestBuySellExWnd::EffectiveLayout() {
  int layout = 0;
  if (!GetTableLayout(GetStockKey(), &layout)) return 0;
  if (layout == 3 && m_nLayoutMode == ten_level::kModeSideBySide) return 4;
  return layout;
}

void CTickBestBuySellExWnd::OnSize(UINT nType, int cx, int cy) {
  CTickBestBuySellWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps the last table rectangle instead of laying the controls out
  // in no space.
  if (nType != SIZE_MINIMIZED && cx != 0 && cy != 0) ApplyDepthLayout();
}

// Has to run whenever the symbol or the size changes, because the two controls belong to layouts 3
// and 4 and must be hidden when another symbol type takes the pane. The button is checked for the
// ladder and unchecked for the two columns.
void CTickBestBuySellExWnd::ApplyDepthLayout() {
  if (!GetStockKey()) return;
  const int layout = EffectiveLayout();
  if (layout == 3 || layout == 4) {
    RelayoutDepth();
    if (m_pToggle && m_pToggle->GetSafeHwnd()) m_pToggle->SetCheck(layout == 3 ? 1 : 0);
    return;
  }
  if (m_pToggle && m_pToggle->GetSafeHwnd()) m_pToggle->ShowWindow(SW_HIDE);
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ShowWindow(SW_HIDE);
}

void CTickBestBuySellExWnd::RelayoutDepth() {
  CTickModeData* mode = GetModeData();
  if (!mode || !mode->GetFont(0)) return;
  // The rectangle comes first: the button's place, the bar's place and the count of visible rows
  // are all derived from it.
  CalcTableRect();
  if (m_pToggle && m_pToggle->GetSafeHwnd()) {
    m_pToggle->MoveWindow(m_tableRect.right - kTlButton, m_tableRect.bottom - kTlButton, kTlButton,
                          kTlButton);
    m_pToggle->ShowWindow(SW_SHOW);
  }
  UpdateDepthScrollBar();
  // Passes the scheme's style to the bar and repaints at once.
  OnColorChanged();
}

void CTickBestBuySellExWnd::CalcTableRect() {
  CTickModeData* mode = GetModeData();
  if (!mode || !GetSafeHwnd()) return;
  GetClientRect(&m_tableRect);
  // On other page types the table fills the client area; this page type keeps a strip free above
  // it. With a time text 12 high and a title height of 19 the table starts at 6 + 19 + 4 = 29.
  if (mode->GetPageType() != kTlPageWithTime) return;
  int h = 0;
  if (CFontRef* font = mode->GetSmallerFont(1)) {
    CClientDC dc(this);
    CSize size;
    font->GetTextExtent(size, &dc, "00:00");
    h = size.cy;
  }
  m_tableRect.top += h / 2 + CalcTitleHeight() + 4;
}

// Takes the taller of a Chinese character in font 0 and a digit in font 1, adds 8 percent in
// integer arithmetic and then 2 pixels: a height of 16 gives 1728 / 100 = 17, plus 2 is 19.
// Without mode data the result is 5.
int CTickBestBuySellExWnd::CalcTitleHeight() {
  CTickModeData* mode = GetModeData();
  if (!mode) return 5;
  CClientDC dc(this);
  CSize text, digit;
  if (CFontRef* f = mode->GetLargerFont(0)) f->GetTextExtent(text, &dc, "國");
  if (CFontRef* f = mode->GetLargerFont(1)) f->GetTextExtent(digit, &dc, "0");
  return std::max(text.cy, digit.cy) * 108 / 100 + 2;
}

// The row height is not measured here but asked of the child window that FindPaneHost hands back,
// so the rows match that window's text height. 0 means no such window was found; callers must then
// not divide by it or step rows with it.
int CTickBestBuySellExWnd::CalcDepthRowHeight(CDC* pDC) {
  CWnd* below = nullptr;
  if (!FindPaneHost(&below) || !below || !below->IsKindOf(RUNTIME_CLASS(CTickChildWnd))) return 0;
  auto* child = static_cast<CTickChildWnd*>(below);
  return std::max(child->CalcTextHeight(pDC, TRUE, FALSE, TRUE),
                  child->CalcTextHeight(pDC, FALSE, FALSE, TRUE));
}

// The bar ends kTlButton pixels above the table's bottom to leave the corner to the toggle button.
// For a table 200 wide and 300 high it covers x 184 to 200 and y 0 to 284. In the second display
// mode it moves 17 pixels right, to start at 201, just past the table.
CRect CTickBestBuySellExWnd::GetScrollBarRect(const CRect& table) {
  CRect rc(table.right - kTlBarWidth, table.top, table.right, table.bottom - kTlButton);
  if (GetModeData() && IsFrameDispModeTwo(this)) rc.OffsetRect(17, 0);
  return rc;
}

// Sets the bar for the current layout and puts it back to the top, so a resize, a toggle or a new
// symbol loses the scroll position. The range depends on the mode, so the mode must be set before
// the call.
void CTickBestBuySellExWnd::UpdateDepthScrollBar() {
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd() || !GetStockKey()) return;
  const int layout = EffectiveLayout();
  if (layout != 3 && layout != 4) return;
  CClientDC dc(this);
  const int h = CalcDepthRowHeight(&dc);
  if (h <= 0) return;  // not under a tick pane: the bar stays as it is
  const int rows = (m_tableRect.Height() - kTlButton) / h;
  const int range = ten_level::ScrollRange(layout == 3 ? ten_level::kModeLadder
                                                       : ten_level::kModeSideBySide);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  const CRect place = GetScrollBarRect(m_tableRect);
  // Everything fits. Writing zeros to all the values gives the empty range and page by which
  // OnVScroll knows that there is nothing to scroll.
  if (rows > range) {
    si.fMask = SIF_ALL;
    m_pScrollBar->SetScrollInfo(&si, TRUE);
    m_pScrollBar->ShowWindow(SW_SHOW);
    m_pScrollBar->MoveWindow(&place);
    m_pScrollBar->EnableWindow(FALSE);
    return;
  }
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // nMax is the index of the last row, not a count. With a range of 20 and 15 visible rows the
  // positions run from 0 to 20 - 15 + 1 = 6, and position 6 shows rows 6 to 20.
  si.nMax = range;
  si.nPage = static_cast<UINT>(std::max(rows, 0));
  si.nPos = 0;
  m_pScrollBar->SetScrollInfo(&si, TRUE);
  m_pScrollBar->EnableWindow(TRUE);
  m_pScrollBar->ShowWindow(SW_SHOW);
  m_pScrollBar->MoveWindow(&place);
}

void CTickBestBuySellExWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  m_pScrollBar->GetScrollInfo(&si, SIF_ALL);
  if (si.nMax == 0 && si.nPage == 0) return;  // the disabled state
  const int page = static_cast<int>(si.nPage);
  int p = si.nPos;
  switch (nSBCode) {
    case SB_LINEUP: p -= 1; break;
    case SB_LINEDOWN: p += 1; break;
    // Paging moves one row less than a page, so a row of the old view stays visible.
    case SB_PAGEUP: p = p - page + 1; break;
    case SB_PAGEDOWN: p = p + page - 1; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = si.nTrackPos ? si.nTrackPos : static_cast<int>(nPos); break;
    default: break;
  }
  // The lower bound is applied last and wins if the page is larger than the range. With nMax 20
  // and a page of 15, a page down from 0 asks for 14 and is cut to 6.
  p = std::max(si.nMin, std::min(p, si.nMax - page + 1));
  if (p == si.nPos) return;
  // The position lives in the bar alone; DepthTable reads it back at the next paint, so it must be
  // set before the repaint.
  m_pScrollBar->SetScrollPos(p, TRUE);
  Invalidate(FALSE);
  UpdateWindow();
}

BOOL CTickBestBuySellExWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kToggleId) {
    OnToggleDepthLayout();
    return TRUE;
  }
  return CTickBestBuySellWnd::OnCommand(wParam, lParam);
}

void CTickBestBuySellExWnd::OnToggleDepthLayout() {
  if (!GetFrameColorTable()) return;
  // A mode of 2 counts as the ladder, so the first click turns it into the two columns. Any other
  // unknown mode leaves the window as it is.
  if (m_nLayoutMode == 2) m_nLayoutMode = ten_level::kModeLadder;
  if (m_nLayoutMode != ten_level::kModeLadder && m_nLayoutMode != ten_level::kModeSideBySide)
    return;
  m_nLayoutMode = m_nLayoutMode == ten_level::kModeLadder ? ten_level::kModeSideBySide
                                                          : ten_level::kModeLadder;
  // Called after the mode has changed, since the two modes have their own scroll ranges; the new
  // layout starts at its top.
  UpdateDepthScrollBar();
  Invalidate(FALSE);
  UpdateWindow();
  SaveDepthLayout(m_nLayoutMode);
  if (m_pToggle && m_pToggle->GetSafeHwnd())
    m_pToggle->SetCheck(m_nLayoutMode == ten_level::kModeLadder ? 1 : 0);
}

// Falls back to the ladder when there is no pane host or no mode data to read the stored mode
// from.
void CTickBestBuySellExWnd::LoadDepthLayout() {
  m_nLayoutMode = ten_level::kModeLadder;
  if (FindPaneHost())
    if (CTickModeData* mode = GetModeData()) m_nLayoutMode = mode->GetBestBuySellQdtType();
}

void CTickBestBuySellExWnd::SaveDepthLayout(int nMode) {
  if (FindPaneHost())
    if (CTickModeData* mode = GetModeData()) mode->SetBestBuySellQdtType(nMode);
}

// ---- Protocol ----

void CTickBestBuySellExWnd::OnActivate(BOOL bShown) {
  if (!GetStockKey()) return;
  // The mode is loaded before OnSymbolChanged, whose layout step depends on it. It is also loaded
  // when the window is being hidden.
  LoadDepthLayout();
  if (bShown) OnSymbolChanged();
}

void CTickBestBuySellExWnd::OnSymbolChanged() {
  if (CStockKey* key = GetStockKey()) {
    ApplyDepthLayout();
    const int kind = GetTickKind();
    // A kind of -1 stands for no tick kind, and no update is asked for.
    if (kind != -1) key->UpdateTick(kind);
  }
  // Also done without a key, so that the previous symbol's cells are wiped by the background.
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickBestBuySellExWnd::OnFontChanged() {
  // The title height and the time strip are measured with the pane's fonts, so the table rectangle
  // and what hangs on it are computed anew.
  RelayoutDepth();
  UpdateDepthScrollBar();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// The scroll bar keeps a style of its own and has to be told; the table reads its colours while
// painting. The handle tests let this run before the windows exist.
void CTickBestBuySellExWnd::OnColorChanged() {
  if (CColorScheme* scheme = GetFrameColorTable())
    if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) m_pScrollBar->ColorSetChange(scheme->GetStyle());
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  UpdateWindow();
}

// Paints the window into the given DC, including its two controls for layouts 3 and 4. Without a
// pane host, a key or a layout only the background colour is left.
void CTickBestBuySellExWnd::FillBackground(CDC* pDC, int nOffset) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kTlSlotBack));
  int layout = 0;
  if (!GetPaneHost() || !GetStockKey() || !GetTableLayout(GetStockKey(), &layout) || !layout)
    return;
  layout = EffectiveLayout();
  if (layout != 3 && layout != 4) {
    DrawTable(pDC, client, client);
    return;
  }
  const CPoint origin = pDC->GetViewportOrg();
  if (m_pToggle && m_pToggle->GetSafeHwnd()) {
    CRect rc;
    m_pToggle->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The button prints itself from its own origin, so the viewport is moved to its place and then
    // restored for the table. nOffset scales the shift: for a button at (184, 284), 1 moves the
    // origin by +184 and +284, and 0 leaves it where it was.
    pDC->SetViewportOrg(origin.x + nOffset * rc.left, origin.y + nOffset * rc.top);
    m_pToggle->Printing(pDC);
    pDC->SetViewportOrg(origin);
  }
  CRect table = client;
  table.right -= kTlBarWidth;
  DrawTable(pDC, table, client);
  if (m_pScrollBar && m_pScrollBar->GetSafeHwnd()) {
    pDC->SetViewportOrg(origin.x + nOffset * (client.right - kTlBarWidth),
                        origin.y + nOffset * client.top);
    m_pScrollBar->Printing(pDC);
    pDC->SetViewportOrg(origin);
  }
}

// Returns the layout it drew, or 0 when nothing was drawn because the key, the scheme, a drawable
// type or a layout is lacking.
int CTickBestBuySellExWnd::DrawTable(CDC* pDC, const CRect& table, const CRect& clip) {
  CStockKey* key = GetStockKey();
  int layout = 0;
  if (!key || !GetScheme() || !IsDrawableSymbol(key->GetSymbolType()) ||
      !GetTableLayout(key, &layout) || !layout)
    return 0;
  layout = EffectiveLayout();
  if (layout == 1) DrawFiveLevels(pDC, table, key);
  if (layout == 2) DrawLevelsByDepth(pDC, table, key);
  if (layout == 3) DrawLadder(pDC, table, key);
  if (layout == 4) DrawSideBySide(pDC, table, key);
  (void)clip;
  return layout;
}

// ---- Texts ----

std::string CTickBestBuySellExWnd::GetLabelText(int nId) {
  if (!GetStockKey()) return std::string();
  // An id without a string gives an empty text, which DrawLabelCell skips.
  const UINT id = ten_level::LabelStringOf(nId);
  return id ? win::LoadStringText(id) : std::string();
}

// Writes the display text and returns the raw value, so a caller can test for missing data without
// parsing the text. A best ask of 0 gives "--" and returns 0, which is how the drawers decide to
// leave out the markers. An unknown field gives "---" and FIELD_NO_VALUE.
int CTickBestBuySellExWnd::GetFieldText(int nField, std::string* pText) {
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key) return FIELD_NO_VALUE;
  if (IsTlPrice(nField) || nField == FIELD_BID_HEADER_PRICE || nField == FIELD_ASK_HEADER_PRICE) {
    const int value = key->GetFieldString(nField, *pText);
    if (IsTlMissing(value)) *pText = "--";
    return value;
  }
  if (IsTlVolume(nField)) {
    const int value = key->GetField(nField);
    if (value == FIELD_NO_VALUE)
      *pText = "--";
    else
      FormatTlNumber(key, nField, value, pText);
    return value;
  }
  if (nField == FIELD_BID_SIDE_TOTAL || nField == FIELD_ASK_SIDE_TOTAL ||
      nField == FIELD_BID_HEADER_VOLUME || nField == FIELD_ASK_HEADER_VOLUME) {
    const int value = key->GetFieldString(nField, *pText);
    FormatTlNumber(key, nField, value, pText);
    // Totals and header volumes show "0" rather than dashes when they are missing.
    if (IsTlMissing(value)) *pText = "0";
    return value;
  }
  *pText = "---";
  return FIELD_NO_VALUE;
}

// nShiftMode goes straight into the DrawText flags: 0 aligns left and 2 right.
void CTickBestBuySellExWnd::DrawLabelCell(CDC* pDC, CRect cell, const CRect& table, int nId,
                                          int nShiftMode, int nAlign, BOOL bStateShift) {
  CTickModeData* mode = GetModeData();
  if (!GetStockKey() || !mode) return;
  CFontRef* font = mode->GetFont(0);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const COLORREF oldBack = pDC->GetBkColor();
  // Header labels keep the DC's current background colour because they stand on the band that
  // DrawHeaderBand has filled.
  if (!IsTlHeaderId(nId)) pDC->SetBkColor(GetSchemeColor(GetScheme(), kTlSlotBack));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), kTlSlotLabel));
  const std::string text = GetLabelText(nId);
  if (!text.empty()) {
    const bool shiftable = nId == FIELD_BID_PRICE1 || nId == FIELD_ASK_PRICE1;
    if (bStateShift && shiftable && IsStateShifted() && nShiftMode == 2) cell.left += cell.Width();
    cell.right = std::min(cell.right, table.right);
    pDC->DrawText(text, &cell, static_cast<UINT>(nShiftMode) | kTlCellFormat);
  }
  (void)nAlign;
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

void CTickBestBuySellExWnd::DrawValueCell(CDC* pDC, CRect cell, const CRect& table, int nField,
                                          int nAlign) {
  CStockKey* key = GetStockKey();
  // Levels 1 to 5 are not counted as ten-level fields. Their prices go to the base window in
  // layouts 1 and 2, but are drawn here in layouts 3 and 4 so that the ten rows look alike.
  const bool tenLevel = IsTlHeaderId(nField) || (nField >= FIELD_BID_PRICE6 &&
                                                 nField < FIELD_ASK_VOLUME6 + 5);
  // The five-level prices keep the base window's colours and limit marks.
  if (!tenLevel && IsTlPrice(nField) && EffectiveLayout() < 3) {
    CTickBestBuySellWnd::DrawValueCell(pDC, cell, table, nField, nAlign);
    return;
  }
  // Every value cell counts for double clicks and the cursor, as in the base window.
  m_cellHits.push_back({cell, nField});
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  CFontRef* font = mode->GetFont(1);
  CFont* oldFont = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  CColorScheme* scheme = GetScheme();
  const COLORREF oldBack =
      pDC->SetBkColor(GetSchemeColor(scheme, IsTlHeaderId(nField) ? kTlSlotHeader : kTlSlotBack));
  std::string text;
  const int value = GetFieldText(nField, &text);
  int slot = kTlSlotFlat;
  const int reference = key->GetField(FIELD_REF_PRICE);
  // Header prices are coloured by comparison with the reference price alone: with a reference of
  // 100, 101 takes the rise slot and 99 the fall slot. Without a positive reference they stay
  // flat.
  if (nField == FIELD_BID_HEADER_PRICE || nField == FIELD_ASK_HEADER_PRICE) {
    if (IsTlMissing(value)) text = "--";
    else if (reference > 0)
      slot = value > reference ? kTlSlotRise : value < reference ? kTlSlotFall : kTlSlotFlat;
  } else if (IsTlPrice(nField)) {
    int back = kTlSlotBack;
    BOOL dashes = FALSE;
    PriceCellSlots(value, reference, key->GetField(FIELD_UPPER_LIMIT),
                   key->GetField(FIELD_LOWER_LIMIT), &slot, &back, &dashes,
                   MarketPriceHasOwnColour());
    if (dashes) text = "--";
    // The cell is filled only when PriceCellSlots picked another background, and the fill is cut
    // at the table's edge as the text is.
    if (back != kTlSlotBack) {
      CRect fill = cell;
      fill.right = std::min(fill.right, table.right);
      pDC->FillSolidRect(&fill, GetSchemeColor(scheme, back));
      pDC->SetBkColor(GetSchemeColor(scheme, back));
    }
  } else if (nField == FIELD_BID_SIDE_TOTAL || nField == FIELD_ASK_SIDE_TOTAL) {
    text.clear();
    FormatTlNumber(key, nField, key->GetField(nField), &text);
    if (!text.empty()) text = "(" + text + ")";
  }
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, slot));
  cell.right = std::min(cell.right, table.right);
  int align = nAlign;
  FitCellText(pDC, font, &text, &align, cell, nField);
  pDC->DrawText(text, &cell, static_cast<UINT>(nAlign) | kTlCellFormat);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}

// ---- The ten levels ----

void CTickBestBuySellExWnd::MeasureDepthWidths() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  // The widths are taken over the full list with its headers, including rows scrolled out of view,
  // so the columns don't move while scrolling. They only grow here; the drawers zero them first so
  // that a new symbol can have narrower ones.
  const std::vector<int> rows = ten_level::LadderRows(TRUE);
  std::string text;
  for (int id : rows) {
    m_nLabelWidth = std::max(m_nLabelWidth, W0(&dc, GetLabelText(id)));
    GetFieldText(ten_level::PriceIdOf(id), &text);
    m_nPriceWidth = std::max(m_nPriceWidth, W1(&dc, text));
    GetFieldText(ten_level::VolumeIdOf(id), &text);
    m_nVolumeWidth = std::max(m_nVolumeWidth, W1(&dc, text));
  }
}

int CTickBestBuySellExWnd::CalcColumnGap(const CRect& row) {
  return ten_level::ColumnGap(row.Width(), m_nLabelWidth, m_nPriceWidth, m_nVolumeWidth);
}

// One row id yields all three cells. With a left edge of 2, widths of 30, 50 and 40 and a gap of
// 5, the label covers 2 to 32, the price 32 to 87 and the volume 92 to 132.
void CTickBestBuySellExWnd::DrawDepthRow(CDC* pDC, const CRect& row, int nId) {
  if (!GetStockKey()) return;
  const int g = CalcColumnGap(row);
  const CRect label(row.left, row.top, row.left + m_nLabelWidth, row.bottom);
  DrawLabelCell(pDC, label, row, nId, 0, 0, FALSE);
  const CRect price(label.right, row.top, label.right + m_nPriceWidth + g, row.bottom);
  DrawValueCell(pDC, price, row, ten_level::PriceIdOf(nId), DT_RIGHT);
  const CRect volume(price.right + g, row.top, price.right + g + m_nVolumeWidth, row.bottom);
  DrawValueCell(pDC, volume, row, ten_level::VolumeIdOf(nId), DT_RIGHT);
}

// Draws with the pen the caller has selected; LineTo leaves out the end pixel.
void CTickBestBuySellExWnd::Line(CDC* pDC, int x1, int y1, int x2, int y2) {
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
}

// nWiden stretches the fill to the left of the row, and the fill starts one pixel down to leave
// room for the top line.
void CTickBestBuySellExWnd::DrawHeaderBand(CDC* pDC, CRect row, int nWiden, BOOL bBottomLine) {
  CRect band = row;
  band.left -= nWiden;
  band.top += 1;
  pDC->FillSolidRect(&band, GetSchemeColor(GetScheme(), kTlSlotHeader));
  Line(pDC, row.left, row.top, row.right, row.top);
  if (bBottomLine) Line(pDC, row.left, row.bottom, row.right, row.bottom);
}

// Returns the table moved up by the scrolled rows, with the unmoved top in pTop so that callers
// can skip the rows above it. At position 3, with rows 15 high and a top of 40, the table starts
// at -5: the rows at -5, 10 and 25 are skipped and the one at 40 is the first drawn.
CRect CTickBestBuySellExWnd::DepthTable(const CRect& table, int* pTop, int* pRowHeight) {
  CRect t = table;
  if (GetModeData()) t.right = GetScrollBarRect(t).left;
  *pTop = t.top;
  CClientDC dc(this);
  *pRowHeight = CalcDepthRowHeight(&dc);
  const int p = m_pScrollBar && m_pScrollBar->GetSafeHwnd() ? m_pScrollBar->GetScrollPos() : 0;
  t.top -= p * *pRowHeight;
  return t;
}

void CTickBestBuySellExWnd::DrawLadder(CDC* pDC, const CRect& table, CStockKey* pKey) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  if (!font || !font->GetFont() || !pKey) return;
  CFont* oldFont = pDC->SelectObject(font->GetFont());
  m_nLabelWidth = m_nPriceWidth = m_nVolumeWidth = 0;
  MeasureDepthWidths();
  int top0 = 0, h = 0;
  const CRect t = DepthTable(table, &top0, &h);
  // Without a row height every row would land on the same place, so nothing is drawn.
  if (h <= 0) {
    pDC->SelectObject(oldFont);
    return;
  }
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kTlSlotGrid));
  CPen* oldPen = pDC->SelectObject(&pen);
  const bool headers = pKey->GetExchID() != ten_level::kNoHeaderExchange;
  const std::vector<int> rows = ten_level::LadderRows(headers);
  CRect row(t.left + 2, t.top, t.right - 2, t.top + h);
  if (!headers && row.top >= top0) Line(pDC, row.left, row.top, row.right, row.top);
  std::string first;
  int last = row.top;
  for (size_t i = 0; i < rows.size(); ++i, row.OffsetRect(0, h)) {
    const int id = rows[i];
    // Updated before the skip, so the closing lines below still find the end of the list.
    last = row.bottom;
    if (row.top < top0) continue;
    const bool header = id == FIELD_BID_HEADER_VOLUME || id == FIELD_ASK_HEADER_VOLUME;
    if (header) DrawHeaderBand(pDC, row, 2, id == FIELD_ASK_HEADER_VOLUME);
    DrawDepthRow(pDC, row, id);
    // The markers of a side are drawn along with its tenth level, whose row is their anchor. When
    // that row is scrolled away, the side has no markers.
    if (id == FIELD_ASK_PRICE6 + 4 && headers && !IsTlMissing(GetFieldText(FIELD_ASK_PRICE1, &first)))
      DrawSideMarkers(pDC, row, FIELD_ASK_PRICE1);
    if (id == FIELD_ASK_PRICE1) Line(pDC, row.left, row.bottom, row.right, row.bottom);
    if (id == FIELD_BID_PRICE6 + 4 && headers && !IsTlMissing(GetFieldText(FIELD_BID_PRICE1, &first)))
      DrawSideMarkers(pDC, row, FIELD_BID_PRICE1);
  }
  Line(pDC, row.left, last - 1, row.right, last - 1);
  Line(pDC, row.right, top0, row.right, last);
  Line(pDC, t.left, top0, t.left, last);
  // The old pen goes back before the local one is destroyed, as a GDI object must not be deleted
  // while selected.
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldFont);
}

void CTickBestBuySellExWnd::DrawSideBySide(CDC* pDC, const CRect& table, CStockKey* pKey) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  if (!font || !font->GetFont() || !pKey) return;
  CFont* oldFont = pDC->SelectObject(font->GetFont());
  m_nLabelWidth = m_nPriceWidth = m_nVolumeWidth = 0;
  MeasureDepthWidths();
  int top0 = 0, h = 0;
  const CRect t = DepthTable(table, &top0, &h);
  if (h <= 0) {
    pDC->SelectObject(oldFont);
    return;
  }
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kTlSlotGrid));
  CPen* oldPen = pDC->SelectObject(&pen);
  const bool headers = pKey->GetExchID() != ten_level::kNoHeaderExchange;
  const int middle = t.right / 2;
  struct Column {
    int side, left, right, widen;
  };
  // The bid column ends 2 pixels before the middle and the ask column starts 4 after it, leaving
  // the divider its own strip. For a right edge of 200 the bids take 0 to 98, the asks 104 to 198,
  // and the divider is at 102.
  const Column columns[2] = {{FIELD_BID_PRICE1, t.left, middle - 2, 2},
                             {FIELD_ASK_PRICE1, middle + 4, t.right - 2, 1}};
  int bidBottom = t.top;
  std::string first;
  for (const Column& c : columns) {
    const std::vector<int> rows = ten_level::ColumnRows(c.side, headers);
    CRect row(c.left, t.top, c.right, t.top + h);
    // Without header rows the levels start under a line where the header would have been.
    if (!headers && row.top >= top0) Line(pDC, row.left, row.top, row.right, row.top);
    int last = row.top;
    for (size_t i = 0; i < rows.size(); ++i, row.OffsetRect(0, h)) {
      last = row.bottom;
      if (row.top < top0) continue;
      const int id = rows[i];
      if (id == FIELD_BID_HEADER_VOLUME || id == FIELD_ASK_HEADER_VOLUME)
        DrawHeaderBand(pDC, row, c.widen, TRUE);
      DrawDepthRow(pDC, row, id);
      // As in the ladder, the tenth level's row anchors the markers of its column.
      const int tenth = c.side == FIELD_BID_PRICE1 ? FIELD_BID_PRICE6 + 4 : FIELD_ASK_PRICE6 + 4;
      if (id == tenth && headers && !IsTlMissing(GetFieldText(c.side, &first)))
        DrawSideMarkers(pDC, row, c.side);
    }
    Line(pDC, c.left, last - 1, c.right, last - 1);
    Line(pDC, c.right, top0, c.right, last);
    if (c.side == FIELD_BID_PRICE1) {
      Line(pDC, c.left, top0, c.left, last);
      bidBottom = last;
    }
  }
  Line(pDC, middle + 2, t.top, middle + 2, bidBottom);
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldFont);
}

void CTickBestBuySellExWnd::DrawSideMarkers(CDC* pDC, CRect row, int nSide) {
  CStockKey* key = GetStockKey();
  if (!key || !pDC) return;
  const int h = row.Height();
  // The box starts at the right edge of the price cell and lies in the gap before the volume; it
  // is at most 10 pixels wide and is cut at the row's end.
  CRect box(row.left + CalcColumnGap(row) + m_nPriceWidth + m_nLabelWidth, row.top, 0,
            row.bottom);
  box.right = std::min(box.left + 10, static_cast<int>(row.right));
  if (box.right <= box.left) return;
  const bool bid = nSide == FIELD_BID_PRICE1;
  std::string s;
  const int header = key->GetFieldString(bid ? FIELD_BID_HEADER_PRICE : FIELD_ASK_HEADER_PRICE, s);
  if (IsTlMissing(header)) return;
  const std::vector<int> prices = ten_level::SidePrices(nSide);
  std::string text;
  for (int k = 0; k < 10; ++k) {
    key->GetFieldString(prices[static_cast<size_t>(k)], text);
    // The header price is matched with the level prices by their display texts. The first equal
    // level gets the diamond, placed by a row offset from the tenth level's row that depends on
    // side and mode.
    if (text != s) continue;
    CRect diamond = box;
    diamond.OffsetRect(0, ten_level::DiamondRowOffset(nSide, k, m_nLayoutMode) * h);
    DrawMarker(pDC, diamond, 5, nSide);
    break;
  }
  const int tenth = key->GetField(prices[9]);
  if (IsTlMissing(tenth)) return;
  // Walks ten price steps outward from the tenth level, down for bids and up for asks. If the
  // lookup returns the same price, the spread next to it is used as the step. With steps of 5, a
  // tenth bid of 10000 ends at 9950.
  int price = tenth;
  for (int i = 0; i < 10; ++i) {
    const int next = bid ? key->FindLowerPrice(price) : key->FindUpperPrice(price);
    price = next != price ? next : bid ? price - key->FindSpread(price - 1)
                                       : price + key->FindSpread(price + 1);
  }
  // The walked price is a raw integer while the other two are read from display texts, so it is
  // divided to match: with two decimals 9950 becomes 99.5.
  const double scale = std::pow(10.0, key->GetDecimalPt());
  std::string tenthText;
  key->GetFieldString(prices[9], tenthText);
  const int shape = ten_level::BeyondShape(nSide, std::atof(s.c_str()), std::atof(tenthText.c_str()),
                                           price / scale);
  if (shape) DrawMarker(pDC, box, shape, nSide);
}

void CTickBestBuySellExWnd::DrawMarker(CDC* pDC, const CRect& box, int nShape, int nSide) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key || key->GetExchID() == ten_level::kNoHeaderExchange) return;
  // A quarter of the row height is kept free above and below. For a row from 0 to 15, q is 4, so
  // the shape runs from 4 to 11 with its middle at 7.
  const int q = (CalcDepthRowHeight(pDC) + 1) / 4;
  const int t = box.top + q, b = box.bottom - q;
  const int y = t + (b - t) / 2, x = box.left + box.Width() / 2;
  const COLORREF green = RGB(0, 255, 0), red = RGB(255, 0, 0);
  const auto fill = [&](const std::vector<POINT>& pts, COLORREF colour) {
    CBrush brush(colour);
    CPen pen(PS_SOLID, 1, colour);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Polygon(pts.data(), static_cast<int>(pts.size()));
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
  };
  // Height of one of the two stacked triangles of shape 2. With t 4 and b 11 it is 5, and starting
  // 3 pixels higher they cover 1 to 6 and 6 to 11.
  const int half = (b - t + 3) / 2;
  // Shapes 1 and 2 are one and two green triangles pointing up, 3 and 4 one and two red ones
  // pointing down. Shape 5 is the diamond, green on the ask side and red on the bid side. These
  // colours are fixed and do not follow the scheme.
  switch (nShape) {
    case 1:
      fill({{x, t}, {box.left, b}, {box.right, b}}, green);
      break;
    case 2:
      fill({{x, t - 3}, {box.left, t - 3 + half}, {box.right, t - 3 + half}}, green);
      fill({{x, t - 3 + half}, {box.left, t - 3 + 2 * half}, {box.right, t - 3 + 2 * half}}, green);
      break;
    case 3:
      fill({{box.left, t}, {box.right, t}, {x, b}}, red);
      break;
    case 4:
      fill({{box.left, y}, {box.right, y}, {x, b}}, red);
      fill({{box.left, t}, {box.right, t}, {x, b - box.Width() / 2}}, red);
      break;
    case 5:
      fill({{x, t}, {box.right, y}, {x, b}, {box.left, y}},
           nSide == FIELD_ASK_PRICE1 ? green : red);
      break;
    default:
      break;
  }
}
