/*
 * Shows two ranking lists of one market, side by side or one above the other, with a market strip
 * on top and scroll bars where the lists do not fit. The two derived classes differ just in the
 * traits they hand to the shared base. Data flows from the list symbols through pooled keys to row
 * indexes, then to column widths, then to the layout, and drawing reads the results. Code that
 * changes an earlier stage has to run the later ones in that order, as the market message does.
 * Drawing also records the name column rectangles that hit testing uses for hover, clicks and the
 * context menu.
 */
#include "qo/ranking/OrderCancelRank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "feed/BoardRankRecords.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/mode/ModeData.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/session/Entitlements.h"
#include "qo/ranking/RankBase.h"
#include "qo/ranking/RankListParts.h"
#include "qo/tick/TickHtmlSinkBaseWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

// The base takes its traits as a constructor argument, so it gets run-time type information
// without dynamic creation. The two derived classes have default constructors and can be created
// by class.
IMPLEMENT_DYNAMIC(COrderCancelRankWnd, CTickChildWnd)
IMPLEMENT_DYNCREATE(CSingleOrderCancelRank, COrderCancelRankWnd)
IMPLEMENT_DYNCREATE(CAccOrderCancelRank, COrderCancelRankWnd)

namespace {

constexpr int kOcSlotBack = 20;
constexpr int kOcSlotText = 27;
constexpr int kOcSlotEven = 433;
constexpr int kOcSlotFrame = 388;
constexpr int kOcSlotTitleBack = 399;
constexpr int kOcSlotTitleText[2] = {428, 429};
constexpr int kOcSlotHeaderBack = 50;
constexpr int kOcSlotHeaderText = 56;
constexpr int kOcSlotTime = 74;
constexpr int kOcSlotVolume = 361;
constexpr int kOcSlotPrice = 364;
constexpr int kOcRowPad = 6;
constexpr int kOcDispModeShift = 17;
constexpr int kOcCaptionFontStep = 2;
constexpr int kOcCodeChars = 6;
constexpr int kOcFirstDataType = 3;
constexpr int kOcLastDataType = 6;
constexpr int kOcVBarStyle = 1;
constexpr int kOcPrintFlags = 0x04 | 0x10 | 0x20;
constexpr int kOcReloadFlags = 15;

// Codes are compared with empty and joined with a suffix, so trailing padding must go first.
std::string TrimmedCode(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// ',' between groups of three digits of a number text's integer part.
std::string Grouped(const std::string& text) {
  const size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const size_t dot = text.find('.');
  const size_t end = dot == std::string::npos ? text.size() : dot;
  // Text whose integer part is not all digits comes back unchanged. For "--" the first '-' counts
  // as a sign and the second stops the loop, so the placeholder survives.
  for (size_t i = sign; i < end; ++i)
    if (text[i] < '0' || text[i] > '9') return text;
  const std::string digits = text.substr(sign, end - sign);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the number of digits still to come is a multiple of three. "1234567"
    // gets one at i = 1 (6 left) and at i = 4 (3 left), giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return text.substr(0, sign) + grouped + text.substr(end);
}

}  // namespace

// ---- The twins ----

const OrderCancelTraits& CSingleOrderCancelRank::Traits() {
  // A static table in a static function can be passed to the base constructor before any member of
  // the object exists. The ids are indexed by market first and list second, as SelectMarket reads
  // them.
  static const OrderCancelTraits traits = {
      {{"03AB.SH", "03AA.SH"}, {"03BB.SH", "03BA.SH"}},
      {COrderCancelRankWnd::kRankKind, COrderCancelRankWnd::kNameKind,
       COrderCancelRankWnd::kTimeKind, COrderCancelRankWnd::kVolumeKind,
       COrderCancelRankWnd::kPriceKind},
      62546,
      {62608, 62609},
      FALSE,
      TRUE,
      TRUE,
      2,
      TRUE,
      1,
      FALSE,
      FALSE,
      FALSE};
  return traits;
}

// Three columns here, without time and price, so the CellText branches for those kinds are not
// reached for this class.
const OrderCancelTraits& CAccOrderCancelRank::Traits() {
  static const OrderCancelTraits traits = {
      {{"04AB.SH", "04AA.SH"}, {"04BB.SH", "04BA.SH"}},
      {COrderCancelRankWnd::kRankKind, COrderCancelRankWnd::kNameKind,
       COrderCancelRankWnd::kVolumeKind},
      62551,
      {62610, 62611},
      TRUE,
      FALSE,
      FALSE,
      1,
      FALSE,
      0,
      TRUE,
      TRUE,
      TRUE};
  return traits;
}

CSingleOrderCancelRank::CSingleOrderCancelRank() : COrderCancelRankWnd(Traits()) {}
CAccOrderCancelRank::CAccOrderCancelRank() : COrderCancelRankWnd(Traits()) {}

// ---- Construction ----

COrderCancelRankWnd::COrderCancelRankWnd(const OrderCancelTraits& traits)
    : m_Traits(traits), m_ColumnWidths(kColumns, 0) {
  // Both lists get the same columns, cut to kColumns so that the fixed arrays and m_ColumnWidths
  // cannot be overrun. The first market's ids are a starting value; OnActivate selects the market
  // again from the strip.
  for (int list = 0; list < 2; ++list) {
    m_ColumnCount[list] = static_cast<int>(std::min<size_t>(traits.columns.size(), kColumns));
    for (int c = 0; c < m_ColumnCount[list]; ++c)
      m_ColumnIds[list][c] = traits.columns[static_cast<size_t>(c)];
    m_RankSymbolID[list] = traits.ids[0][list];
  }
}

COrderCancelRankWnd::~COrderCancelRankWnd() {
  // The list keys are borrowed from the pool, which owns them, so the pointers are dropped before
  // the pool is emptied.
  m_ListKey[0] = m_ListKey[1] = nullptr;
  m_KeyPool.ClearPoolStockKey();
}

COLORREF COrderCancelRankWnd::Slot(int n) {
  // The accumulated ranking paints in the colours of the owning frame's scheme.
  return GetSchemeColor(m_Traits.paintOnUpdateFlag ? GetFrameColorTable() : GetScheme(), n);
}

// The taller of the two text heights plus the padding, so one row height suits both names and
// numbers: heights 15 and 17 give 23.
int COrderCancelRankWnd::CalcRowHeight() {
  CClientDC dc(this);
  return std::max(CalcTextHeight(&dc, TRUE, TRUE, TRUE), CalcTextHeight(&dc, FALSE, TRUE, TRUE)) +
         kOcRowPad;
}

// The list area does not take off the scroll bars; RecalcLayout and DrawLists each subtract them
// where needed. The clamps keep a very small window from giving a negative width or height.
CRect COrderCancelRankWnd::GetListArea() const {
  CRect rc;
  GetClientRect(&rc);
  rc.left += 1;
  rc.right -= 1;
  rc.top += kStripHeight;
  rc.bottom -= 2;
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

int COrderCancelRankWnd::WidthSum() const {
  return std::accumulate(m_ColumnWidths.begin(), m_ColumnWidths.end(), 0);
}

// ---- Texts ----

std::string COrderCancelRankWnd::GetColumnTitle(int nKind) {
  switch (nKind) {
    case kRankKind:
      return win::LoadStringText(kRankTitle);
    case kNameKind:
      return win::LoadStringText(kNameTitle);
    case kTimeKind:
      return win::LoadStringText(kTimeTitle);
    case kVolumeKind:
      return win::LoadStringText(m_Traits.volumeTitle);
    case kPriceKind:
      return win::LoadStringText(kPriceTitle);
    default:
      return std::string();
  }
}

std::string COrderCancelRankWnd::GetListTitle(int nList) {
  return win::LoadStringText(m_Traits.listTitles[nList == 1 ? 1 : 0]);
}

// Prices show two decimals and further digits are cut, not rounded. 123456 with 4 decimals has cut
// = 100, becomes 123400 and prints as "12.34", where rounding would give "12.35". A missing value
// prints as "--".
std::string COrderCancelRankWnd::FormatPrice(int32_t value, int nDecimals) {
  if (value == FIELD_NO_VALUE) return "--";
  int64_t v = value;
  if (nDecimals > 2) {
    int64_t cut = 1;
    for (int i = 0; i < nDecimals - 2; ++i) cut *= 10;
    v -= v % cut;
  }
  double scale = 1;
  if (nDecimals >= 0 && nDecimals <= 9)
    for (int i = 0; i < nDecimals; ++i) scale *= 10;
  double x = double(v) / scale;
  // A small step away from zero keeps a quotient that lies just under its decimal value from
  // printing one hundredth too low. It is far too small to change the second decimal otherwise.
  x += x < 0 ? -0.000001 : 0.000001;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", 2, x);
  return Grouped(buf);
}

// An empty result stands for "no such row": no key, a row outside the index, or no code in the
// record. Measuring, drawing, clicks and the menu all rely on that. The code is cut to six
// characters before trimming.
std::string COrderCancelRankWnd::RowCode(int nList, int nRow) const {
  CStockKey* key = m_ListKey[nList];
  const auto& index = m_RowIndex[nList];
  if (!key || nRow < 0 || nRow >= static_cast<int>(index.size())) return std::string();
  std::string code;
  if (key->GetTickFieldString(TICK_RANK_ROWS, index[static_cast<size_t>(nRow)], FIELD_SYMBOL_ID,
                              code) == FIELD_NO_VALUE)
    return std::string();
  return TrimmedCode(code.substr(0, kOcCodeChars));
}

std::string COrderCancelRankWnd::CellText(int nList, int nRow, int nKind) const {
  // The rank is answered before any data check, so the numbering is drawn even for rows without
  // data.
  if (nKind == kRankKind) return std::to_string(nRow + 1);
  CStockKey* key = m_ListKey[nList];
  const auto& index = m_RowIndex[nList];
  if (!key || nRow < 0 || nRow >= static_cast<int>(index.size()) ||
      index[static_cast<size_t>(nRow)] >= key->GetTickCurrentIndex(TICK_RANK_ROWS))
    return "--";
  const int entry = index[static_cast<size_t>(nRow)];
  std::string text;
  switch (nKind) {
    case kNameKind: {
      const std::string code = RowCode(nList, nRow);
      if (code.empty()) return "--";
      GetSymbolDisplayName(text, code + ".SH", std::string(), TRUE);
      return text;
    }
    case kTimeKind:
      key->GetTickFieldString(TICK_RANK_ROWS, entry, FIELD_RANK_ORDER_TIME, text);
      return text.empty() ? "--" : text;
    case kVolumeKind: {
      if (key->GetTickFieldString(TICK_RANK_ROWS, entry, FIELD_RANK_VOLUME, text) == FIELD_NO_VALUE)
        return "--";
      return Grouped(text);
    }
    case kPriceKind: {
      const std::string code = RowCode(nList, nRow);
      if (code.empty()) return std::string();
      // The price is a scaled integer and the ranking record is not asked for its scale, so a
      // temporary key of the row's own symbol supplies the decimals.
      CStockKey symbol;
      // Without a key for the symbol the cell stays empty.
      if (!symbol.Setup(code + ".SH")) return std::string();
      return FormatPrice(key->GetTickField(TICK_RANK_ROWS, entry, FIELD_RANK_PRICE),
                         symbol.GetDecimalPt());
    }
    default:
      return std::string();
  }
}

std::string COrderCancelRankWnd::MeasuredText(int nList, int nRow, int nKind) const {
  CStockKey* key = m_ListKey[nList];
  const auto& index = m_RowIndex[nList];
  if (nKind != kPriceKind || !key || nRow < 0 || nRow >= static_cast<int>(index.size()))
    return CellText(nList, nRow, nKind);
  // The raw price with separators: as wide as any scale makes it, with no key per row.
  std::string text;
  if (key->GetTickFieldString(TICK_RANK_ROWS, index[static_cast<size_t>(nRow)], FIELD_RANK_PRICE,
                              text) == FIELD_NO_VALUE)
    return "--";
  return Grouped(text);
}

// ---- Creation and size ----

int COrderCancelRankWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The children start with empty rectangles: OnSize places the selector strip and RecalcLayout
  // the bars. Any child that fails to be created makes the whole window's creation fail.
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* scheme = GetScheme();
  const int style = scheme ? scheme->GetStyle() : 0;
  const CRect none(0, 0, 0, 0);
  if (!m_ExchSel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this, kSelectorId))
    return -1;
  if (!m_VScroll.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | kOcVBarStyle, none, this,
                        kVScrollId, 1, style))
    return -1;
  const DWORD hStyle = WS_CHILD | (m_Traits.hScrollVisible ? WS_VISIBLE : 0);
  if (!m_HScroll.Create(nullptr, nullptr, hStyle, none, this, kHScrollId, 0, style)) return -1;
  return 0;
}

void COrderCancelRankWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  // Widths are measured before the layout because RecalcLayout decides on stacking and bars from
  // their sum.
  if (m_Traits.measureOnSize) {
    UpdateColumnWidths(TRUE, TRUE, 0);
    UpdateColumnWidths(TRUE, TRUE, 1);
  }
  RecalcLayout(kResize);
  CRect strip;
  if (m_ExchSel.GetSafeHwnd()) m_ExchSel.GetWindowRect(&strip);
  // The strip is created empty, so a height of zero means it has not been placed yet.
  if (m_ExchSel.GetSafeHwnd() && strip.Height() == 0) {
    CRect client;
    GetClientRect(&client);
    m_ExchSel.MoveWindow(client.left, client.top, client.Width(), kStripHeight, TRUE);
  }
}

// ---- Widths ----

std::vector<int> COrderCancelRankWnd::MeasureHeaderWidths(int nList, BOOL* pChanged) {
  std::vector<int> widths(kColumns, 0);
  if (pChanged) *pChanged = FALSE;
  // Until the pane symbol or the first list's key is there, whichever the traits ask for, the
  // result is zeros with the changed flag FALSE.
  const BOOL ready =
      m_Traits.headersNeedPaneSymbol ? GetStockKey() != nullptr : m_ListKey[0] != nullptr;
  if (!ready || nList < 0 || nList > 1) return widths;
  CClientDC dc(this);
  for (int c = 0; c < m_ColumnCount[nList]; ++c)
    widths[static_cast<size_t>(c)] =
        CalcTextWidth(&dc, 0, GetColumnTitle(m_ColumnIds[nList][c]), FALSE);
  // The comparison is with the merged widths in use, not with the last header widths. The flag
  // therefore says that headers and current columns differ.
  if (pChanged) *pChanged = widths != m_ColumnWidths ? TRUE : FALSE;
  return widths;
}

// Both lists are measured into one set of widths, so their columns line up when stacked and are
// equally wide side by side. A list without a key adds nothing.
std::vector<int> COrderCancelRankWnd::MeasureRowWidths(BOOL* pChanged) {
  std::vector<int> widths(kColumns, 0);
  if (pChanged) *pChanged = FALSE;
  CClientDC dc(this);
  for (int list = 0; list < 2; ++list) {
    CStockKey* key = m_ListKey[list];
    if (!key) continue;
    const int rows = std::min<int>(kRows, static_cast<int>(m_RowIndex[list].size()));
    for (int i = 0; i < rows; ++i) {
      // A row without a code ends the measuring.
      if (RowCode(list, i).empty()) return m_ColumnWidths;
      for (int c = 0; c < m_ColumnCount[list]; ++c) {
        const int kind = m_ColumnIds[list][c];
        // Names use font 0 and the other kinds font 1, the same split as the text and digit fonts
        // in DrawRows. Changing one place without the other would make texts overflow or leave
        // gaps.
        const int font = kind == kNameKind ? 0 : 1;
        widths[static_cast<size_t>(c)] =
            std::max(widths[static_cast<size_t>(c)],
                     CalcTextWidth(&dc, font, MeasuredText(list, i, kind), TRUE));
      }
    }
  }
  if (pChanged) *pChanged = widths != m_ColumnWidths ? TRUE : FALSE;
  return widths;
}

// The row pass covers both lists whichever one is asked for; nList picks the header texts. The
// result is TRUE when either measurement differed from the widths in use, but callers here run the
// layout regardless of it.
BOOL COrderCancelRankWnd::UpdateColumnWidths(BOOL, BOOL bRows, int nList) {
  BOOL headerChanged = FALSE, rowChanged = FALSE;
  const std::vector<int> headers = MeasureHeaderWidths(nList, &headerChanged);
  const std::vector<int> rows = bRows ? MeasureRowWidths(&rowChanged) : std::vector<int>();
  CRankBase::MergeColumnWidths(m_ColumnWidths, {headers, headerChanged}, {rows, rowChanged}, 0);
  return headerChanged || rowChanged ? TRUE : FALSE;
}

// ---- Layout ----

BOOL COrderCancelRankWnd::ChooseStacked(BOOL bStacked, int nAvailable, int nWidthSum,
                                        int nColumns) {
  // Side by side needs room for two lists at minimum spacing. With widths summing to 200, five
  // columns and a spacing of 4, that is 2 * (200 + 20) = 440: a width of 439 stacks the lists and
  // 440 does not. The outcome equals narrow in all four cases, so the old state adds no
  // hysteresis.
  const BOOL narrow = nAvailable < 2 * (nWidthSum + kMinSpacing * nColumns) ? TRUE : FALSE;
  if (!bStacked && narrow) return TRUE;
  if (bStacked && !narrow) return FALSE;
  return bStacked;
}

// Carries a scroll position over to a new range. With an old end of 10 and a new end of 15,
// position 10 moves to 15 while position 4 stays; with a new end of 3, position 4 becomes 3. A bar
// without earlier information, or a negative new end, gives 0.
int COrderCancelRankWnd::KeptPosition(BOOL bHadInfo, int nOldPos, int nOldEnd, int nNewEnd) {
  if (!bHadInfo) return 0;
  if (nNewEnd < 0) return 0;
  if (nOldPos >= nOldEnd) return nNewEnd;  // a view at the end stays there
  return std::min(nOldPos, nNewEnd);
}

void COrderCancelRankWnd::UpdateLayoutMode() {
  const CRect area = GetListArea();
  int available = area.Width();
  // The height test is for the side-by-side form, where title, header and rows make kRows + 2
  // lines. If those do not fit, a vertical bar will take its width, and the choice must allow for
  // that.
  if (m_RowHeight > 0 && area.Height() < (kRows + 2) * m_RowHeight) available -= kBarSize;
  m_Stacked = ChooseStacked(m_Stacked, available, WidthSum(), m_ColumnCount[0]);
}

// Row height comes first, then the stacking choice, then the bars, since each uses the one before.
// nReason matters just for the scroll positions. Without settings or a row height the earlier
// layout stays.
void COrderCancelRankWnd::RecalcLayout(int nReason) {
  if (!GetModeData()) return;
  m_RowHeight = CalcRowHeight();
  if (m_RowHeight <= 0) return;
  UpdateLayoutMode();
  const BOOL dispTwo = IsFrameDispModeTwo(this);
  const int shift = dispTwo ? kOcDispModeShift : 0;
  CRect area = GetListArea();
  const int h = m_RowHeight;
  int content = WidthSum() + kMinSpacing * m_ColumnCount[0];
  if (!m_Stacked) content *= 2;
  // Each bar takes room from the other direction, so one can make the other necessary. The
  // horizontal need is tested, then the vertical one on the reduced height, then the horizontal
  // one again on the reduced width. No further round is needed, as both bars are then in use.
  BOOL hNeeded = area.Width() < content ? TRUE : FALSE;
  if (hNeeded) area.bottom -= kBarSize;
  const int rowsShown = m_Stacked ? 2 * (kRows + 2) : kRows + 2;
  const BOOL vNeeded = area.Height() < rowsShown * h ? TRUE : FALSE;
  if (vNeeded) {
    area.right -= kBarSize;
    if (!hNeeded && area.Width() < content) {
      hNeeded = TRUE;
      area.bottom -= kBarSize;
    }
  }
  CRect client;
  GetClientRect(&client);
  auto place = [&](CFlatScrollbar& bar, BOOL bUse, const CRect& where, int nMax, int nPage) {
    if (!bar.GetSafeHwnd()) return;
    SCROLLINFO old{};
    old.cbSize = sizeof old;
    old.fMask = SIF_ALL;
    // The old range is read before it is overwritten. An all-zero range counts as no information,
    // and that is what a hidden bar is given below, so a bar that reappears starts at 0.
    const BOOL had = bar.GetScrollInfo(&old) && (old.nMax > 0 || old.nPage > 0);
    SCROLLINFO now{};
    now.cbSize = sizeof now;
    now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    if (!bUse) {
      bar.SetScrollInfo(&now, TRUE);
      bar.ShowWindow(SW_HIDE);
      return;
    }
    now.nMax = nMax;
    now.nPage = static_cast<UINT>(std::max(nPage, 0));
    const int oldEnd = old.nMax - static_cast<int>(old.nPage) + 1;
    const int newEnd = nMax - nPage + 1;
    // A market switch or a reload brings other content, so the view returns to the start.
    // Resizing, font changes and data notices keep the place.
    now.nPos = nReason == kMarketSwitch || nReason == kReload
                   ? 0
                   : KeptPosition(had, old.nPos, oldEnd, newEnd);
    now.nPos = std::max(now.nPos, 0);
    bar.MoveWindow(&where, TRUE);
    bar.SetScrollInfo(&now, TRUE);
    bar.EnableScrollBar(ESB_ENABLE_BOTH);
    bar.ShowWindow(SW_SHOW);
  };
  const CRect vRect(client.right - kBarSize + shift, client.top + kStripHeight,
                    client.right + shift, client.bottom - (hNeeded ? 18 : 2));
  // The vertical bar counts whole rows and the horizontal one below counts pixels. DrawLists
  // multiplies the vertical position by the row height to match.
  place(m_VScroll, vNeeded, vRect, rowsShown - 1, area.Height() / h);
  const CRect hRect(area.left, area.bottom + shift, area.right, area.bottom + kBarSize + shift);
  place(m_HScroll, hNeeded, hRect, content - 1, area.Width());
  m_VScrollShown = vNeeded;
  m_HScrollShown = hNeeded;
}

// ---- Drawing ----

void COrderCancelRankWnd::DrawCellFrame(CDC* pDC, const RECT& cell) {
  CPen pen(PS_SOLID, 1, Slot(kOcSlotFrame));
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
  // Rectangle leaves out its right and bottom edge, so one is added to each. The frame then falls
  // on the first pixel line of the next cell and neighbours share a single line.
  pDC->Rectangle(cell.left, cell.top, cell.right + 1, cell.bottom + 1);
  pDC->SelectObject(oldPen);
  if (oldBrush) pDC->SelectObject(oldBrush);
}

// Paints through the pane's buffer when there is one and straight to the target otherwise. Just
// the clip is filled and copied back. The lists are left out when the clip touches nothing inside
// the one-pixel border, or while the host condition chosen by the traits is not met.
void COrderCancelRankWnd::OnDraw(CDC* pDC) {
  if (!pDC) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* target = buffer ? buffer : pDC;
  const CRect clip = RankPaintClip(this, client);
  target->FillSolidRect(&clip, Slot(kOcSlotBack));
  ITickPaneHost* host = FindPaneHost();
  const BOOL paint =
      m_Traits.paintOnUpdateFlag ? host && host->GetUpdateFlag() : GetPaneHost() != 0;
  CRect inner = client;
  inner.DeflateRect(1, 1);
  if (paint && !(inner & clip).IsRectEmpty()) DrawLists(target);
  if (buffer) BlitRankBuffer(pDC, buffer, clip);
}

// Lays out the full content and shifts it by the scroll positions; the title, header and row
// methods then skip lines that are not wholly inside the list area. The bar flags and row height
// come from RecalcLayout, which must have run after the last change of widths.
void COrderCancelRankWnd::DrawLists(CDC* pDC) {
  if (!GetModeData() || m_RowHeight <= 0) return;
  const CRect area = GetListArea();
  const int h = m_RowHeight;
  const int hPos = m_HScrollShown ? m_HScroll.GetScrollPos() : 0;
  const int vPos = m_VScrollShown ? m_VScroll.GetScrollPos() : 0;
  const int visibleRight = area.right - (m_VScrollShown ? kBarSize : 0);
  const int visibleWidth = visibleRight - area.left;
  const int x0 = area.left - hPos;
  const int y0 = area.top - h * vPos;
  const int S = WidthSum();
  const int N = m_ColumnCount[0];
  const int lists = m_Stacked ? 1 : 2;
  int content = (S + kMinSpacing * N) * lists;
  int P = kMinSpacing;
  // Spare width is shared out evenly as column spacing. With 600 visible, widths summing to 200,
  // five columns, two lists and a minimum of 4, the content is 440, so P = (600 - 400) / 10 = 20
  // and each list is 300 wide.
  if (content < visibleWidth && N > 0)
    P = std::max((visibleWidth - S * lists) / (N * lists), kMinSpacing);
  const int listWidth = S + P * N;
  CRect title0(x0, y0, m_Stacked ? std::max(x0 + listWidth, visibleRight) : x0 + listWidth, y0 + h);
  CRect title1;
  if (m_Stacked) {
    const int top = y0 + h * (kRows + 2);
    title1 = CRect(x0, top, title0.right, top + h);
  } else {
    title1 = CRect(title0.right, y0, std::max(title0.right + listWidth, visibleRight), y0 + h);
  }
  const CRect titles[2] = {title0, title1};
  for (int list = 0; list < 2; ++list) {
    const CRect& title = titles[list];
    DrawTitle(pDC, list, title, area);
    const CRect header(title.left, title.bottom, title.right, title.bottom + h);
    DrawHeader(pDC, list, header, area, P);
    const CRect rows(title.left, header.bottom, title.right, header.bottom + kRows * h);
    // The division for P can leave a few pixels over: 605 visible still gives P = 20 and two lists
    // of 300. The last column of the right-hand list, or of both lists when stacked, is then
    // stretched so that no strip of background remains.
    const BOOL stretch =
        m_Stacked ? P > kMinSpacing : list == 1 && title1.right > x0 + 2 * listWidth;
    // A list without a key still shows its title and header.
    if (m_ListKey[list]) DrawRows(pDC, list, rows, area, P, visibleRight, stretch);
  }
}

// The title text is measured first, the time caption is drawn if both fit, and the title is drawn
// last in what is left. A line that would be cut at the top or bottom of the area is not drawn at
// all, which keeps it clear of the selector strip.
void COrderCancelRankWnd::DrawTitle(CDC* pDC, int nList, const CRect& title, const CRect& area) {
  if (title.top < area.top || title.bottom > area.bottom) return;
  CTickModeData* mode = GetModeData();
  pDC->FillSolidRect(&title, Slot(kOcSlotTitleBack));
  DrawCellFrame(pDC, title);
  CFontRef* titleFont = mode ? mode->GetLargerFont(2) : nullptr;
  const std::string text = GetListTitle(nList);
  CFontRef* captionFont = nullptr;
  if (mode && GetFontMgr2())
    GetFontMgr2()->GetFont(mode->GetFontSize() - kOcCaptionFontStep, &captionFont);
  std::string time = "--";
  if (m_ListKey[nList]) m_ListKey[nList]->GetFieldString(FIELD_TIME, time);
  const std::string caption = win::LoadStringText(kTimeCaption) + ": " + time;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  int textWidth = 0;
  if (titleFont && titleFont->GetFont()) {
    CFont* old = pDC->SelectObject(titleFont->GetFont());
    textWidth = pDC->GetTextExtent(text).cx;
    pDC->SelectObject(old);
  }
  int captionWidth = 0;
  if (captionFont && captionFont->GetFont()) {
    CFont* old = pDC->SelectObject(captionFont->GetFont());
    captionWidth = pDC->GetTextExtent(caption).cx;
    if (title.Width() < textWidth + captionWidth) {
      // Zero tells the title below that no caption was drawn and the full width is free.
      captionWidth = 0;
    } else {
      CRect at = title;
      at.right -= 2;
      pDC->SetTextColor(Slot(kOcSlotText));
      pDC->DrawText(caption, &at, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    pDC->SelectObject(old);
  }
  if (titleFont && titleFont->GetFont()) {
    CFont* old = pDC->SelectObject(titleFont->GetFont());
    pDC->SetTextColor(Slot(kOcSlotTitleText[nList]));
    CRect at = title;
    UINT format = DT_CENTER;
    // A centred title needs the caption's width free on both sides. In a cell 300 wide with a text
    // of 120, a caption of 80 needs 280 and the text is centred. A caption of 100 needs 320, so
    // the text is right-aligned and ends at 300 - 102 = 198.
    if (title.Width() < textWidth + 2 * captionWidth) {
      at.right -= captionWidth + 2;
      format = DT_RIGHT;
    }
    pDC->DrawText(text, &at, format | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    pDC->SelectObject(old);
  }
  pDC->SetBkMode(oldMode);
}

void COrderCancelRankWnd::DrawHeader(CDC* pDC, int nList, const CRect& header, const CRect& area,
                                     int nSpacing) {
  if (header.top < area.top || header.bottom > area.bottom) return;
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  int x = header.left;
  for (int c = 0; c < m_ColumnCount[nList]; ++c) {
    int right = x + m_ColumnWidths[static_cast<size_t>(c)] + nSpacing;
    // The last cell takes whatever remains, so the header ends flush with the title above it.
    if (c == m_ColumnCount[nList] - 1) right = header.right;
    CRect cell(x, header.top, right, header.bottom);
    x = right;
    pDC->FillSolidRect(&cell, Slot(kOcSlotHeaderBack));
    DrawCellFrame(pDC, cell);
    pDC->SetTextColor(Slot(kOcSlotHeaderText));
    pDC->DrawText(GetColumnTitle(m_ColumnIds[nList][c]), &cell,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  pDC->SetBkMode(oldMode);
  if (old) pDC->SelectObject(old);
}

void COrderCancelRankWnd::DrawRows(CDC* pDC, int nList, const CRect& rows, const CRect& area,
                                   int nSpacing, int nVisibleRight, BOOL bStretchLast) {
  CTickModeData* mode = GetModeData();
  CFontRef* textRef = mode ? mode->GetSmallerFont(0) : nullptr;
  CFontRef* digitRef = mode ? mode->GetSmallerFont(1) : nullptr;
  CFont* text = textRef ? textRef->GetFont() : nullptr;
  CFont* digits = digitRef ? digitRef->GetFont() : nullptr;
  const int h = m_RowHeight;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // Every one of the kRows lines is drawn, with or without data; CellText supplies the
  // placeholders.
  for (int i = 0; i < kRows; ++i) {
    const int top = rows.top + i * h;
    if (top < area.top || top + h > area.bottom) continue;
    const COLORREF back = Slot(i % 2 == 0 ? kOcSlotEven : kOcSlotBack);
    int x = rows.left;
    for (int c = 0; c < m_ColumnCount[nList]; ++c) {
      const int kind = m_ColumnIds[nList][c];
      int right = x + m_ColumnWidths[static_cast<size_t>(c)] + nSpacing;
      // The larger value wins, so a column that already runs past the visible edge during
      // horizontal scrolling is not shortened.
      if (c == m_ColumnCount[nList] - 1 && bStretchLast) right = std::max(right, nVisibleRight);
      CRect cell(x, top, right, top + h);
      x = right;
      pDC->FillSolidRect(&cell, back);
      DrawCellFrame(pDC, cell);
      const std::string value = CellText(nList, i, kind);
      CRect inner = cell;
      inner.DeflateRect(m_Traits.cellInset, 0);
      UINT format = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
      COLORREF color = Slot(kOcSlotText);
      CFont* font = digits;
      switch (kind) {
        case kRankKind:
          format |= DT_CENTER;
          break;
        case kNameKind: {
          format |= DT_LEFT;
          font = text;
          const std::string code = RowCode(nList, i);
          if (value != "--" && !code.empty()) color = RankNameColor(code + ".SH", GetScheme());
          // HitTest works from this rectangle, so it follows the last drawing, including the
          // scroll positions of that moment. It spans the whole block of rows, and the row is
          // found from the point's height.
          m_NameRect[nList].left = cell.left;
          m_NameRect[nList].right = cell.right;
          m_NameRect[nList].top = rows.top;
          m_NameRect[nList].bottom = rows.bottom;
          break;
        }
        case kTimeKind:
          format |= DT_LEFT;
          color = Slot(kOcSlotTime);
          break;
        case kVolumeKind:
          format |= DT_RIGHT;
          color = Slot(kOcSlotVolume);
          break;
        default:
          format |= DT_RIGHT;
          color = Slot(kOcSlotPrice);
          break;
      }
      CFont* old = font ? pDC->SelectObject(font) : nullptr;
      pDC->SetTextColor(color);
      pDC->DrawText(value, &inner, format);
      // Row numbers run on across the lists: the second list's rows start at kRows. The hovered
      // name is underlined at the bottom of its centred text. In a cell from 100 to 120 with text
      // 14 high, y = 120 - (20 - 14) / 2 = 117.
      if (kind == kNameKind && m_HotRow == i + nList * kRows && value != "--") {
        const CSize size = pDC->GetTextExtent(value);
        const int y = inner.bottom - (inner.Height() - size.cy) / 2;
        CPen pen(PS_SOLID, 1, color);
        CPen* oldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(inner.left, y);
        pDC->LineTo(inner.left + size.cx, y);
        pDC->SelectObject(oldPen);
      }
      if (old) pDC->SelectObject(old);
    }
  }
  pDC->SetBkMode(oldMode);
}

// ---- Binding and notices ----

void COrderCancelRankWnd::OnActivate(BOOL bShown) {
  // Hiding does nothing, so the keys stay bound. On showing, the order counts: the checks follow
  // the stored type, the market follows the checks, the keys follow the market, and rows and
  // widths follow the keys.
  if (!bShown) return;
  m_ExchSel.SyncChecks();
  // No checked button (-1) selects the second market, just as 1 does.
  SelectMarket(m_ExchSel.GetSelection() == 0 ? 0 : 1);
  if (!m_Traits.poolOnFirstShowOnly || !m_PoolReady) {
    m_KeyPool.Init(std::string());
    m_PoolReady = TRUE;
  }
  OnSymbolChanged();
  RebuildRows();
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
}

// Changes the ids alone; the keys go on showing the old market until OnSymbolChanged runs. nIndex
// must be 0 or 1.
void COrderCancelRankWnd::SelectMarket(int nIndex) {
  for (int list = 0; list < 2; ++list) m_RankSymbolID[list] = m_Traits.ids[nIndex][list];
}

// Binds both lists to the selected ranking ids again; the pane's own symbol plays no part. The
// result may be a null key, which the rest of the class treats as an empty list.
void COrderCancelRankWnd::OnSymbolChanged() {
  for (int list = 1; list >= 0; --list) {
    if (m_ListKey[list]) {
      // The old key is removed under the id it reports itself, because m_RankSymbolID may already
      // name the new market.
      std::string id;
      m_ListKey[list]->GetID(id);
      m_KeyPool.DelPoolStockKey(id);
      m_ListKey[list] = nullptr;
    }
    m_KeyPool.AddPoolStockKey(m_RankSymbolID[list], CStockKey::kKeyKindRanking, TRUE, TRUE);
    m_ListKey[list] = m_KeyPool.GetPoolStockKey(m_RankSymbolID[list]);
    if (m_ListKey[list]) {
      m_ListKey[list]->UpdateQuote();
      m_ListKey[list]->UpdateTick(TICK_RANK_ROWS, 0, 0);
    }
  }
}

// Row i shows entry i, so three entries give 0, 1, 2. A negative count is taken as an empty list.
void COrderCancelRankWnd::RebuildRows() {
  for (int list = 0; list < 2; ++list) {
    if (!m_ListKey[list]) continue;
    const int n = m_ListKey[list]->GetTickCurrentIndex(TICK_RANK_ROWS);
    m_RowIndex[list].resize(static_cast<size_t>(std::max(n, 0)));
    std::iota(m_RowIndex[list].begin(), m_RowIndex[list].end(), 0);
  }
}

BOOL COrderCancelRankWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == CExchSelWnd::kExchangeSelected) {
    // Other values keep the market as it is, but the lists are still bound and measured again.
    if (wParam == 0 || wParam == 1) SelectMarket(static_cast<int>(wParam));
    MarkPageModifiedFrom(this);
    OnSymbolChanged();
    RebuildRows();
    UpdateColumnWidths(TRUE, TRUE, 0);
    UpdateColumnWidths(TRUE, TRUE, 1);
    RecalcLayout(kMarketSwitch);
    Invalidate();
    *pResult = m_Traits.marketAnswer;
    return TRUE;
  }
  constexpr UINT kMarketChoice = 1331;
  if (message == kMarketChoice) {
    *pResult = 0;
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

// Both keys must exist before either is served. Each notice goes to both keys before the type is
// filtered, since it is the keys that record whether anything of theirs changed.
void COrderCancelRankWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL) {
  if (!m_ListKey[0] || !m_ListKey[1]) return;
  m_ListKey[0]->OnMVSDataNotify(nType, pRecord);
  m_ListKey[1]->OnMVSDataNotify(nType, pRecord);
  if (nType < kOcFirstDataType || nType > kOcLastDataType) return;
  for (int list = 0; list < 2; ++list) {
    CStockKey* key = m_ListKey[list];
    // A list whose key reports no change is left alone. For the other, rows are rebuilt before
    // widths and widths before the layout, as each step reads the one before.
    if (!key->IsQuoteUpdated() && !key->IsTickUpdated(TICK_RANK_ROWS)) continue;
    key->UpdateQuote();
    key->UpdateTick(TICK_RANK_ROWS, 0, 0);
    const int n = key->GetTickCurrentIndex(TICK_RANK_ROWS);
    m_RowIndex[list].resize(static_cast<size_t>(std::max(n, 0)));
    std::iota(m_RowIndex[list].begin(), m_RowIndex[list].end(), 0);
    UpdateColumnWidths(TRUE, TRUE, list);
    RecalcLayout(kDataNotice);
    if (m_Traits.notifyPane && GetPageSplitInfo())
      NotifyPane(1);
    else
      Invalidate();
  }
}

// The row indexes are not rebuilt here. CellText's check against the current count covers entries
// that the cleared buffer no longer has, and a later data notice rebuilds them.
void COrderCancelRankWnd::OnDataReload() {
  for (CStockKey* key : m_ListKey) {
    if (!key) continue;
    key->ClearBuffer(1);
    key->UpdateQuote();
    key->UpdateData(kOcReloadFlags);
  }
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(kReload);
  Invalidate();
  UpdateWindow();
}

// RecalcLayout also works out the row height again, so the widths are the one thing to refresh
// beforehand. The scroll positions are kept.
void COrderCancelRankWnd::OnFontChanged() {
  UpdateColumnWidths(TRUE, TRUE, 0);
  UpdateColumnWidths(TRUE, TRUE, 1);
  RecalcLayout(kFontChange);
  Invalidate();
  UpdateWindow();
}

void COrderCancelRankWnd::OnColorChanged() {
  CColorScheme* scheme = GetScheme();
  if (!scheme) return;
  RecolorRankBars(scheme, m_VScroll, m_HScroll);
  if (m_ExchSel.GetSafeHwnd()) m_ExchSel.Invalidate();
  Invalidate();
}

BOOL COrderCancelRankWnd::IsAvailableForSymbol() {
  return IsRankExchangeAvailable(GetStockKey());
}

// ---- Scrolling ----

void COrderCancelRankWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // The position is in rows. Painting at once, and just the list area, lets the rows follow the
  // thumb while it is dragged.
  int pos = m_VScroll.GetScrollPos();
  if (!StepRankScroll(nSBCode, nPos, FALSE, RankBarPage(m_VScroll), &pos)) return;
  if (MoveRankBar(m_VScroll, pos)) {
    InvalidateRect(GetListArea());
    UpdateWindow();
  }
}

void COrderCancelRankWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  int pos = m_HScroll.GetScrollPos();
  if (!StepRankScroll(nSBCode, nPos, TRUE, RankBarPage(m_HScroll), &pos)) return;
  if (MoveRankBar(m_HScroll, pos)) {
    InvalidateRect(GetListArea());
    UpdateWindow();
  }
}

// ---- Mouse ----

int COrderCancelRankWnd::HitTest(CPoint point) const {
  return HitRankRow(GetListArea(), m_NameRect, m_RowHeight, kRows, point);
}

// Hover is tracked here because the system asks for the cursor on mouse movement. The hot row
// drives the underline and is also the row the context menu acts on.
BOOL COrderCancelRankWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  const int hot = HitTest(point);
  if (hot != m_HotRow) {
    m_HotRow = hot;
    Invalidate();
  }
  if (m_Traits.childCursor) return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

void COrderCancelRankWnd::Click(CPoint point, BOOL bDouble) {
  ITickPaneHost* host = FindPaneHost();
  if (!host || !GetModeData() || IsFrameDispModeTwo(this)) return;
  const int hit = HitTest(point);
  if (hit < 0) return;
  // HitTest returns one number for both lists. If kRows were 20, a hit of 23 would be list 1, row
  // 3.
  const std::string code = RowCode(hit / kRows, hit % kRows);
  if (code.empty()) return;
  const std::string id = code + ".SH";
  if (bDouble)
    host->OpenListSymbol(id);
  else
    host->BroadcastPaneSymbol(id, FALSE, TRUE, std::string(), -1);
}

void COrderCancelRankWnd::OnLButtonDown(UINT, CPoint point) { Click(point, FALSE); }

// Windows sends the plain button-down before the double click, so the symbol is first broadcast to
// the panes and then opened.
void COrderCancelRankWnd::OnLButtonDblClk(UINT, CPoint point) { Click(point, TRUE); }

void COrderCancelRankWnd::OnContextMenu(CWnd* pWnd, CPoint pos) {
  ITickPaneHost* host = FindPaneHost();
  // The menu is for the hovered row, not for the row at pos. With no row, no code or a menu that
  // was not shown, the message goes on to the base window.
  if (host && GetModeData() && m_HotRow >= 0) {
    TickActivateOwnFrame(this);
    const std::string code = RowCode(m_HotRow / kRows, m_HotRow % kRows);
    if (!code.empty()) {
      CStockKey key;
      if (key.Setup(code + ".SH") && host->TrackListSymbolMenu(&key, pos.x, pos.y)) return;
    }
  }
  CWnd::OnContextMenu(pWnd, pos);
}

// ---- Printing ----

void COrderCancelRankWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  // Paints the window into a given context, such as a printout: background first, then the lists
  // through a bitmap, then the visible bars and the strip. Without a pane host it stops after the
  // background.
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetFrameColorTable(), kOcSlotBack));
  if (!GetPaneHost()) return;
  CRect inner = client;
  inner.DeflateRect(1, 1);
  CDC mem;
  CBitmap bitmap;
  if (mem.CreateCompatibleDC(pDC) &&
      bitmap.CreateCompatibleBitmap(pDC, inner.Width(), inner.Height())) {
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    // The bitmap covers the client area without its one-pixel border. Moving the origin lets
    // DrawLists use its usual client coordinates, with client point (1, 1) landing on bitmap point
    // (0, 0). The origin is reset before the copy, which reads from (0, 0).
    mem.SetViewportOrg(-inner.left, -inner.top);
    mem.FillSolidRect(&client, Slot(kOcSlotBack));
    DrawLists(&mem);
    mem.SetViewportOrg(0, 0);
    pDC->BitBlt(inner.left, inner.top, inner.Width(), inner.Height(), &mem, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the context, as it was declared after it, so it must be
    // selected out first.
    mem.SelectObject(oldBitmap);
  }
  auto shifted = [&](CWnd& child, const std::function<void(CDC*)>& draw) {
    if (!child.GetSafeHwnd() || !child.IsWindowVisible()) return;
    CRect at;
    child.GetWindowRect(&at);
    ScreenToClient(&at);
    const CPoint origin = pDC->GetViewportOrg();
    // Each child draws from its own (0, 0), so the origin is moved to the child's place and put
    // back afterwards. A child at (1, 30) with a factor of 2 is moved by (2, 60).
    pDC->SetViewportOrg(origin.x + at.left * nOffsetFactor, origin.y + at.top * nOffsetFactor);
    draw(pDC);
    pDC->SetViewportOrg(origin.x, origin.y);
  };
  if (m_HScrollShown) shifted(m_HScroll, [&](CDC* dc) { m_HScroll.Printing(dc); });
  if (m_VScrollShown) shifted(m_VScroll, [&](CDC* dc) { m_VScroll.Printing(dc); });
  shifted(m_ExchSel, [&](CDC* dc) {
    m_ExchSel.FillBackground(dc);
    m_ExchSel.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), kOcPrintFlags);
  });
}
