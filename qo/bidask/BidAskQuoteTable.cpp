/*
 * Paints the rows of an IBidAskDataSource as a table of times, values, ratios and comparison
 * texts, with a scroll position of its own. Scrolling turns on m_nBottomRow, the row on the last
 * line of the view: data notices and the scroll bar move it, and m_scrollInfo is derived from it.
 * A paint runs in a fixed order through Render: CalcColumnWidths sets the widths and the wanted
 * columns, DrawHeader settles which of them fit and where, and DrawRows and DrawTotalRow draw into
 * those rectangles. Both hand each line to DrawLineCells, which works out the ratios and
 * comparison texts from the line's values. Source, settings and key are looked up again by the
 * methods that need them and can be null.
 */
#include "qo/bidask/BidAskQuoteTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qo/bidask/BidAskDataSource.h"
#include "qo/bidask/BidAskModeData.h"
#include "qo/bidask/BidAskDetail.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CBidAskQuoteTable, CChildPaneSplitWnd)

namespace {

// Colour slots.
using bidask::detail::kSlotBackground;
constexpr int kSlotText = 21;
constexpr int kSlotEvenLine = 58;
constexpr int kSlotOddLine = 59;
constexpr int kSlotTotalFrame = 126;
constexpr int kSlotFirst = 28;
constexpr int kSlotSecond = 29;
constexpr int kSlotThird = 78;

// Strings.
constexpr UINT kTotalText = 40243;
constexpr UINT kOrderTitle = 40212;
constexpr UINT kOrderAllEqual = 40227;
constexpr UINT kFirstMark = 40240;
constexpr UINT kSecondMark = 40241;
constexpr UINT kThirdMark = 40242;
constexpr UINT kValueTitle = 40203;

// Font kinds of the settings: text, digits.
constexpr int kTextFont = 0;
constexpr int kDigitFont = 1;
constexpr int kDigitFont2 = 2;

constexpr int kColumnGap = 5;
// The row of the session's last trade comes five minutes after the close.
constexpr int kAfterCloseSeconds = 300;
// A style bit pair of the flat scroll bar itself.
constexpr DWORD kScrollBarOwnStyle = 0x300;
// The index whose quantities are shown as they are.
constexpr const char* kSpecialIndex = "ZKEI.TE";

// Only kValue columns read numbers from the source; kRatio and kOrder cells are worked out from
// them while a line is drawn.
enum ColumnKind { kTime, kValue, kOrder, kRatio };

// The field numbers serve the width measurement in CalcColumnWidths; the numbers drawn come from
// the data source by column index.
struct ColumnDef {
  int nField;
  int nAltField;  // with "UpDownLimit" set
  ColumnKind kind;
  int nSlot;
  UINT nTitle;
};

// The position in this array is the column number of the data source's rows, and DrawLineCells
// counts on it: values at 1-3 and 5-7, ratios at 9-11, comparison texts at 4, 8 and 12. Moving an
// entry means changing that arithmetic too.
constexpr ColumnDef kColumnDefs[CBidAskQuoteTable::kColumns] = {
    {47, 47, kTime, kSlotText, 40202},     {40, 351, kValue, kSlotFirst, 40203},
    {42, 353, kValue, kSlotSecond, 40204}, {97, 97, kValue, kSlotThird, 40205},
    {0, 0, kOrder, kSlotText, 40212},      {41, 352, kValue, kSlotFirst, 40206},
    {43, 354, kValue, kSlotSecond, 40207}, {98, 98, kValue, kSlotThird, 40208},
    {0, 0, kOrder, kSlotText, 40212},      {0, 0, kRatio, kSlotFirst, 40209},
    {0, 0, kRatio, kSlotSecond, 40210},    {0, 0, kRatio, kSlotThird, 40211},
    {0, 0, kOrder, kSlotText, 40212},
};

using bidask::detail::Format;

std::string FormatTime(int nTime) {
  // Zero and negative times give the zero clock; otherwise the seconds of the day are split up, so
  // 32580 becomes 09:03:00.
  if (nTime < 1) return "00:00:00";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", nTime / 3600, nTime / 60 % 60, nTime % 60);
  return buf;
}

// a / b, 0 when b is 0 or either is missing.
double RatioOfValues(int a, int b) {
  // The result is a plain quotient, not scaled by 10000 as the ratio columns of the source's rows
  // are.
  if (a == FIELD_NO_VALUE || b == FIELD_NO_VALUE || b == 0) return 0.0;
  return static_cast<double>(a) / b;
}

// Round half away from zero, kept inside int.
int RoundRatio(double value) {
  const double r = std::round(value);
  // The clamp has to come before the cast, because converting a double outside the range of int is
  // undefined.
  return static_cast<int>(std::clamp(r, -2147483647.0, 2147483647.0));
}

// One character of UTF-8 text ending at end (exclusive): its start.
size_t LastCharStart(const std::string& text, size_t end) {
  // The end must be at least 1. Continuation bytes have the form 10xxxxxx, so the loop steps back
  // over them to the lead byte; a three-byte character ending at 7 starts at 4.
  size_t start = end - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return start;
}

}  // namespace

CBidAskQuoteTable::CBidAskQuoteTable() = default;

CBidAskQuoteTable::~CBidAskQuoteTable() = default;

// ---- The rules on their own ----

UINT CBidAskQuoteTable::OrderTextId(int a, int b, int c) {
  // The ties are tested first, so from the sixth test on all three numbers differ and exactly one
  // strict order fits. For 5, 5, 3 the second test gives 40228; for 5, 3, 4 the chain reaches
  // 40235.
  if (a == b && b == c) return kOrderAllEqual;
  if (a == b) return a > c ? 40228 : 40229;
  if (b == c) return b > a ? 40230 : 40231;
  if (a == c) return a > b ? 40232 : 40233;
  if (a > b && b > c) return 40234;
  if (a > c && c > b) return 40235;
  if (c > a && a > b) return 40236;
  if (b > a && a > c) return 40237;
  if (b > c && c > a) return 40238;
  return 40239;  // c > b > a
}

std::vector<int> CBidAskQuoteTable::DecodeMarketKinds(int nDataType) {
  return DecodeBidAskSeries(nDataType);
}

int CBidAskQuoteTable::MarketKindToTickID(int nKind) { return BidAskSeriesTickID(nKind); }

// ---- What the table reads ----

IBidAskDataSource* CBidAskQuoteTable::GetSource() { return GetBidAskDataSource(this); }

CPaneWnd* CBidAskQuoteTable::GetPane() { return GetBidAskPane(this); }

CBidAskModeData* CBidAskQuoteTable::GetSettings() {
  CPaneWnd* pane = GetPane();
  return pane ? DYNAMIC_DOWNCAST(CBidAskModeData, pane->GetModeData(CBidAskModeData::kModeId))
              : nullptr;
}

CStockKey* CBidAskQuoteTable::GetKey() {
  IBidAskDataSource* source = GetSource();
  return source ? source->GetStockKey() : nullptr;
}

CColorScheme* CBidAskQuoteTable::GetColorTable() {
  // A scheme set on the table itself takes precedence over the one of the main frame.
  if (m_pColors) return m_pColors;
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  return frame ? frame->GetColorTable() : nullptr;
}

COLORREF CBidAskQuoteTable::GetColor(int nSlot) {
  CColorScheme* colors = GetColorTable();
  return colors ? colors->GetColor(nSlot) : 0;
}

int CBidAskQuoteTable::GetRowCount() {
  IBidAskDataSource* source = GetSource();
  return source ? source->GetRowCount() : 0;
}

// An empty table also gives 0, so the result alone does not prove that a row exists; DrawTotalRow
// therefore works with the count itself.
int CBidAskQuoteTable::GetNewestRow() { return std::max(GetRowCount() - 1, 0); }

// Decimals and multiplier belong together: the multiplier scales ratios to whole numbers of the
// digits shown and also picks the width template. Without a source the three-decimal format
// applies.
CBidAskQuoteTable::NumberFormat CBidAskQuoteTable::GetNumberFormat() {
  IBidAskDataSource* source = GetSource();
  if (source && (source->IsSeriesSelected(0) || source->IsSeriesSelected(1))) return {"%.2f", 100};
  return {"%.3f", 1000};
}

BOOL CBidAskQuoteTable::IsSpecialIndex() {
  CBidAskModeData* settings = GetSettings();
  return settings && settings->GetID() == kSpecialIndex;
}

std::string CBidAskQuoteTable::FormatNumber(double dValue, const NumberFormat& fmt) const {
  // Formatting comes first because only the rounded text shows the case: -0.001 with two decimals
  // prints as "-0.00" and is replaced by "0.00".
  std::string text = Format(fmt.pszFormat, dValue);
  // A small negative value must not show as a negative zero.
  if (text == "-0.00" || text == "-0.000") text = Format(fmt.pszFormat, 0.0);
  return text;
}

std::string CBidAskQuoteTable::FormatValue(int nValue, const NumberFormat& fmt,
                                           BOOL bSpecial) const {
  // Missing and negative numbers both show as dashes, which includes a negative difference between
  // two rows.
  if (nValue == FIELD_NO_VALUE || nValue < 0) return "--";
  if (bSpecial) return Format("%.0f", nValue);
  // Values are held in ten-thousandths: 1234567 shows as 123.46 with two decimals and as 123.457
  // with three.
  return FormatNumber(nValue * 0.0001, fmt);
}

int CBidAskQuoteTable::FontHeight(CFontRef* pFont) const { return pFont ? pFont->GetHeight() : 0; }

int CBidAskQuoteTable::TextWidth(CFontRef* pFont, const std::string& text) const {
  if (!pFont) return 0;
  CSize size;
  pFont->GetTextExtent(size, nullptr, text);
  return size.cx;
}

int CBidAskQuoteTable::GetRowHeight() {
  CBidAskModeData* settings = GetSettings();
  CFontRef* font = settings ? settings->GetFont(kTextFont) : nullptr;
  CSize size;
  if (font) font->GetTextExtent(size, nullptr, "國");
  // One wide character stands for the height of the text font; GetVisibleLines divides by this
  // result and DrawRows uses it as the line pitch.
  return size.cy + 2;
}

int CBidAskQuoteTable::GetVisibleLines(int nHeight) {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return 0;
  const int header =
      std::max(FontHeight(settings->GetFont(kTextFont)), FontHeight(settings->GetFont(kDigitFont)));
  // The header at the top and the total line at the bottom are taken off before dividing. With a
  // height of 300, a header of 20, a digit font of 18 and rows of 22, 258 / 22 gives 11 lines. A
  // window too low for them gives 0, not a negative count.
  const int lines =
      (nHeight - header - FontHeight(settings->GetFont(kDigitFont2)) - 4) / GetRowHeight();
  return std::max(lines, 0);
}

int CBidAskQuoteTable::SessionEnd() {
  CStockKey* key = GetKey();
  const int session = key ? key->GetTradeTime(0) : 0;
  // The last four digits are read as hours and minutes: 1330 gives (13 * 60 + 30) * 60 = 48600
  // seconds of the day, the unit of the row times. Without a key the result is 0.
  const int close = session % 10000;
  return (close / 100 * 60 + close % 100) * 60;
}

void CBidAskQuoteTable::RebuildMarketKinds() {
  CBidAskModeData* settings = GetSettings();
  m_marketKinds = DecodeMarketKinds(settings ? settings->GetDataType() : 0);
}

BOOL CBidAskQuoteTable::IsScrollBarShown() const { return m_bScrollShown; }

// ---- Scrolling ----

void CBidAskQuoteTable::SetScrollState(int nVisible, int nPos) {
  // 28 is the size of SCROLLINFO, seven four-byte members.
  m_scrollInfo.cbSize = 28;
  m_scrollInfo.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  m_scrollInfo.nMin = 0;
  // The range is in row indices and the page in lines, so the last useful position is nMax - nPage
  // + 1: 30 rows and 11 lines give 29 - 11 + 1 = 19.
  m_scrollInfo.nMax = GetRowCount() - 1;
  m_scrollInfo.nPage = static_cast<UINT>(std::max(nVisible, 0));
  m_scrollInfo.nPos = nPos;
  // The position the bar answers with replaces the requested one, so that OnVScroll later starts
  // from what the bar holds. Before the bar exists the requested position stays.
  if (m_pScrollBar && m_pScrollBar->m_hWnd)
    m_scrollInfo.nPos = m_pScrollBar->SetScrollInfo(&m_scrollInfo, TRUE);
}

void CBidAskQuoteTable::UpdateScroll(int nHeight) {
  if (!GetSource()) return;
  const int visible = GetVisibleLines(nHeight);
  const int rows = GetRowCount();
  // The bar appears once there are more rows than lines: with 11 lines it is hidden at 11 rows and
  // shown at 12.
  m_bScrollShown = rows - 1 >= visible ? TRUE : FALSE;
  if (m_pScrollBar && m_pScrollBar->m_hWnd)
    m_pScrollBar->ShowWindow(m_bScrollShown ? SW_SHOW : SW_HIDE);
  if (m_bScrollShown) {
    // A bottom row nearer the start than one full view would leave lines without a row of their
    // own, so it is raised first. The position is then the top row: bottom 29 with 11 lines gives
    // 19.
    if (m_nBottomRow < visible - 1) m_nBottomRow = visible - 1;
    SetScrollState(visible, std::max(m_nBottomRow - (visible - 1), 0));
  } else if (GetKey()) {
    // Every row fits here, so the bottom row becomes the last row, or 0 when there is none.
    m_nBottomRow = std::max(std::min(visible - 1, rows - 1), 0);
  }
}

void CBidAskQuoteTable::ResetToNewest() {
  RebuildMarketKinds();
  m_nBottomRow = GetNewestRow();
  UpdateScroll(m_nClientHeight);
}

void CBidAskQuoteTable::ScrollToNewest() {
  // Without a key the scroll state is left untouched, unlike in ResetToNewest, which also decodes
  // the series again.
  if (!GetKey()) return;
  m_nBottomRow = GetNewestRow();
  UpdateScroll(m_nClientHeight);
}

BOOL CBidAskQuoteTable::OnDataNotice(RECT* pInvalid) {
  // The whole client area is reported before the pane is checked, so the caller gets a rectangle
  // even when the answer is FALSE.
  if (pInvalid) {
    CRect rc;
    if (m_hWnd) GetClientRect(&rc);
    *pInvalid = rc;
  }
  if (!GetPane()) return FALSE;
  const int newest = GetNewestRow();
  // Follow the new row only while the user watches the newest one.
  if (newest == m_nBottomRow + 1 || m_nBottomRow == 0) m_nBottomRow = newest;
  UpdateScroll(m_nClientHeight);
  return TRUE;
}

void CBidAskQuoteTable::OnFontChanged() {
  UpdateScroll(m_nClientHeight);
  if (m_hWnd) Invalidate();
}

void CBidAskQuoteTable::OnColorChanged() {
  if (m_pScrollBar && m_pScrollBar->m_hWnd)
    if (CColorScheme* colors = GetColorTable()) m_pScrollBar->ColorSetChange(colors->GetStyle());
  if (m_hWnd) Invalidate();
}

// Bottom row and bar position are moved side by side, both from the values before the event: v is
// the number of lines, p the top position and b the bottom row.
void CBidAskQuoteTable::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  if (!GetSource()) return;
  const int v = GetVisibleLines(m_nClientHeight);
  const int p = m_scrollInfo.nPos;
  const int b = m_nBottomRow;
  const int maximum = m_scrollInfo.nMax;
  const int newest = GetNewestRow();
  int bottom = b;
  int pos = p;
  switch (nSBCode) {
    case SB_LINEUP:
      // At the top the bottom row is set to the end of the first view rather than moved, which
      // lines up a view that is out of step with the bar.
      bottom = p - 1 < 0 ? v - 1 : b - 1;
      pos = std::max(p - 1, 0);
      break;
    case SB_LINEDOWN:
      bottom = b + 1;
      pos = p + 1;
      // The last line shows row p + v - 1, so this holds when no row is left below: with maximum
      // 29 and 11 lines it is true at position 19 and false at 18.
      if (maximum < v + p) {
        bottom = newest;
        pos = maximum;
      }
      break;
    case SB_PAGEUP:
      if (b - v >= 0) bottom = b - v;
      if (p - v < 0) bottom = v - 1;
      pos = std::max(p - v, 0);
      break;
    case SB_PAGEDOWN:
      bottom = b + v;
      pos = p + v;
      // Less than a full page is left. With maximum 29 and 11 lines, position 10 gives 29 < 31 and
      // stops at the newest row with position 19; position 8 still moves a full page.
      if (maximum < p - 1 + 2 * v) {
        bottom = newest;
        pos = maximum - v + 1;
      }
      break;
    case SB_THUMBPOSITION:
      // The bar reports the top row, so position 5 with 11 lines puts row 15 on the last line.
      bottom = v - 1 + static_cast<int>(nPos);
      pos = static_cast<int>(nPos);
      break;
    case SB_TOP:
      bottom = v - 1;
      pos = 0;
      break;
    case SB_BOTTOM:
      bottom = newest;
      pos = maximum;
      break;
    default:
      // Other codes, thumb tracking among them, change nothing; the view follows when the thumb
      // position is reported.
      return;
  }
  // The limits catch results outside the table, such as v - 1 = -1 when the window has room for no
  // line.
  bottom = std::max(std::min(bottom, newest), 0);
  // An unchanged bottom row ends the event before the bar is set or a repaint is asked for.
  if (bottom == b) return;
  m_nBottomRow = bottom;
  SetScrollState(v, pos);
  Invalidate();
}

void CBidAskQuoteTable::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // With no bar shown there is nothing to scroll, so the keys go on to the base class.
  if (!m_bScrollShown || !m_pScrollBar) {
    CChildPaneSplitWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  UINT code;
  switch (nChar) {
    case VK_PRIOR:
      code = SB_PAGEUP;
      break;
    case VK_NEXT:
      code = SB_PAGEDOWN;
      break;
    case VK_END:
      code = SB_BOTTOM;
      break;
    case VK_HOME:
      code = SB_TOP;
      break;
    case VK_UP:
      code = SB_LINEUP;
      break;
    case VK_DOWN:
      code = SB_LINEDOWN;
      break;
    default:
      CChildPaneSplitWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
  }
  // Keys take the same way as the bar, so the limits live in OnVScroll alone. The position can be
  // 0 because none of these codes reads it.
  SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(m_pScrollBar->m_hWnd));
}

// ---- Window ----

BOOL CBidAskQuoteTable::PreCreateWindow(CREATESTRUCT& cs) {
  // Render fills the whole client area; clipping keeps that fill from painting over the scroll
  // bar, which is a child window.
  cs.style |= WS_CLIPCHILDREN;
  return CChildPaneSplitWnd::PreCreateWindow(cs);
}

int CBidAskQuoteTable::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildPaneSplitWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto bar = std::make_unique<CFlatScrollbar>();
  CColorScheme* colors = GetColorTable();
  // The bar starts with an empty rectangle and gets its place in OnSize.
  if (!bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT | kScrollBarOwnStyle, CRect(0, 0, 0, 0), this,
                   kScrollBarId, 1, colors ? colors->GetStyle() : 0))
    return -1;
  // The member is set only after the window has been created; the other methods still test both
  // pointer and handle, since sizes and notices can come at other times.
  m_pScrollBar = std::move(bar);
  return 0;
}

void CBidAskQuoteTable::OnSize(UINT nType, int cx, int cy) {
  CChildPaneSplitWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps its last height and scroll state, which would otherwise be
  // worked out for no lines at all.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (m_pScrollBar && m_pScrollBar->m_hWnd) {
    // In display mode two the bar starts at the right edge of the client area and takes no width
    // from the columns; Render and DrawRows make the same distinction and have to stay in step.
    const int x = IsFrameDispModeTwo(this) ? cx : cx - kScrollBarWidth;
    m_pScrollBar->MoveWindow(x, 0, kScrollBarWidth, cy);
  }
  m_nClientHeight = cy;
  UpdateScroll(cy);
  Invalidate();
}

// Render covers the full client area with the background colour, so erasing first would be wasted
// and could flicker.
BOOL CBidAskQuoteTable::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

BOOL CBidAskQuoteTable::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPaneWnd* pane = GetPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  if (view && view->GetStyleCursor(&cursor)) {
    ::SetCursor(cursor);
    return TRUE;
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return CChildPaneSplitWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CBidAskQuoteTable::OnPaint() {
  // Every window keeps a backing image, so drawing straight into it does not flicker.
  CPaintDC dc(this);
  // Scale 0 means the screen, where the scroll bar paints itself.
  Render(&dc, 0);
}

// ---- Drawing ----

void CBidAskQuoteTable::Render(CDC* pDC, int nScale) {
  if (!pDC || !m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  RebuildMarketKinds();
  const int visible = GetVisibleLines(rc.Height());
  // At the top position the first view is filled up to its last line; the next statement then
  // limits this to the rows that exist.
  if (m_scrollInfo.nPos == 0 && m_nBottomRow < visible - 1) m_nBottomRow = visible - 1;
  m_nBottomRow = std::max(std::min(m_nBottomRow, GetRowCount() - 1), 0);
  // The background comes before the check for key and settings, so a table without them is blank
  // and does not keep its old picture.
  pDC->FillSolidRect(&rc, GetColor(kSlotBackground));
  if (!GetKey() || !GetSettings()) return;

  const BOOL scrollShown = m_bScrollShown;
  int width = rc.Width();
  if (scrollShown && !IsFrameDispModeTwo(this)) width -= kScrollBarWidth;
  // The order matters: the header needs the widths, and the rows need the rectangles the header
  // leaves behind.
  CalcColumnWidths(width, visible, scrollShown);
  int headerBottom = 0;
  if (DrawHeader(pDC, width, rc.Height(), &headerBottom)) {
    DrawRows(pDC, headerBottom, visible, scrollShown);
    const int rowHeight = GetRowHeight();
    // The total line is left out when the window is lower than two rows and 2 pixels, where it
    // would cover the header.
    if (rc.Height() >= 2 * rowHeight + 2)
      DrawTotalRow(pDC, CRect(0, rc.Height() - rowHeight, width, rc.Height()));
  }
  // For a scaled output device the bar has to be drawn by hand. Its client position is multiplied
  // by the scale and made the origin for its drawing, and the old origin is put back afterwards.
  if (nScale != 0 && scrollShown && m_pScrollBar && m_pScrollBar->m_hWnd) {
    CRect bar;
    m_pScrollBar->GetWindowRect(&bar);
    ScreenToClient(&bar);
    const CPoint old = pDC->OffsetViewportOrg(nScale * bar.left, nScale * bar.top);
    m_pScrollBar->Printing(pDC);
    pDC->SetViewportOrg(old);
  }
}

void CBidAskQuoteTable::CalcColumnWidths(int /*nWidth*/, int nVisible, BOOL bScrollShown) {
  CBidAskModeData* settings = GetSettings();
  CStockKey* key = GetKey();
  if (!settings) return;
  const NumberFormat fmt = GetNumberFormat();
  const BOOL special = IsSpecialIndex();
  CFontRef* text = settings->GetFont(kTextFont);
  CFontRef* digit = settings->GetFont(kDigitFont);
  // The multiplier tells which of the two formats is in use. The template sets a minimum width, so
  // columns do not jitter as ordinary values change.
  const std::string numberTemplate = fmt.nMultiplier == 100 ? "-9999.99" : "-9999.999";
  const int base =
      std::max(TextWidth(digit, numberTemplate), TextWidth(text, win::LoadStringText(kValueTitle)));
  const int tickID = MarketKindToTickID(m_marketKinds.empty() ? 0 : m_marketKinds.front());
  const int upDown = settings->GetUpDownLimit();

  // The rows the lines show, and the newest row last.
  std::vector<int> rows;
  const int count = GetRowCount();
  const int lines = std::min(nVisible, count);
  for (int i = 0; i < lines; ++i)
    rows.push_back(bScrollShown ? std::max(m_nBottomRow - (lines - 1 - i), 0) : i);
  // The total line shows the newest row wherever the table is scrolled, so its numbers must fit as
  // well.
  if (count > 0) rows.push_back(count - 1);

  for (int col = 0; col < kColumns; ++col) {
    const ColumnDef& def = kColumnDefs[col];
    int width = base;
    if (def.kind == kValue && key) {
      const int field = upDown ? def.nAltField : def.nField;
      for (int row : rows) {
        std::string ignored;
        const int value = key->GetTickFieldString(tickID, row, field, ignored);
        width = std::max(width, TextWidth(digit, FormatValue(value, fmt, special)));
      }
    } else if (def.kind == kTime) {
      width =
          std::max({TextWidth(text, "99:99:99"),
                    TextWidth(settings->GetSmallerFont(kTextFont), win::LoadStringText(kTotalText)),
                    TextWidth(digit, "99:99:99")});
    } else if (def.kind == kOrder) {
      width = std::max(TextWidth(text, win::LoadStringText(kOrderTitle)),
                       TextWidth(text, win::LoadStringText(kOrderAllEqual)));
    }
    m_nColWidth[col] = width;
  }
  // The time column cannot be hidden. The settings count from the first column after it, so column
  // 5 asks for setting 4. Refilling the flags here also brings back columns that DrawHeader
  // dropped in an earlier paint.
  m_bColShown[0] = 1;
  for (int col = 1; col < kColumns; ++col) m_bColShown[col] = settings->IsColumnShown(col - 1);
}

BOOL CBidAskQuoteTable::DrawHeader(CDC* pDC, int nWidth, int nHeight, int* pBottom) {
  CBidAskModeData* settings = GetSettings();
  CFontRef* text = settings->GetFont(kTextFont);
  // Rectangles and flags are cleared before the height check, so nothing from an earlier paint
  // survives a FALSE return.
  for (CRect& rc : m_rcCol) rc.SetRectEmpty();
  std::fill(std::begin(m_bColDrawn), std::end(m_bColDrawn), 0);
  if (FontHeight(text) >= nHeight) return FALSE;

  auto shownCount = [this] {
    return static_cast<int>(std::count_if(std::begin(m_bColShown), std::end(m_bColShown),
                                          [](int shown) { return shown != 0; }));
  };
  auto shownSum = [this, &shownCount] {
    int sum = 0;
    for (int col = 0; col < kColumns; ++col)
      if (m_bColShown[col]) sum += m_nColWidth[col];
    // There is one gap fewer than there are columns: three columns of 60 need 180 + 15 - 5 = 190.
    return sum + kColumnGap * shownCount() - kColumnGap;
  };
  // Too narrow: the right-most columns go for this paint, one data column stays.
  int sum = shownSum();
  // The loop ends with two columns shown even if they are still too wide; column 0 is never a
  // candidate for removal.
  while (sum >= nWidth && shownCount() - 1 > 1) {
    for (int col = kColumns - 1; col > 0; --col) {
      if (m_bColShown[col]) {
        m_bColShown[col] = 0;
        break;
      }
    }
    sum = shownSum();
  }
  const int shown = shownCount();
  // The spare width is spread over the gaps so that the last column ends near the right edge. With
  // a width of 400, a sum of 190 and three columns the gap is 210 / 2 + 5 = 110, and the cells of
  // 60 start at 0, 170 and 340.
  const int gap = shown > 1 ? (nWidth - sum) / (shown - 1) + kColumnGap : 1 + kColumnGap;

  CSize titleSize;
  if (text) text->GetTextExtent(titleSize, nullptr, win::LoadStringText(kTotalText));
  const int height = titleSize.cy * 110 / 100;
  CFont* oldFont = text ? pDC->SelectObject(text->GetFont()) : nullptr;
  int x = 0;
  bool first = true;
  for (int col = 0; col < kColumns; ++col) {
    if (!m_bColShown[col]) continue;
    const CRect cell(x, 0, x + m_nColWidth[col], height);
    // A column that does not fit ends the header; it and those after it keep an empty rectangle
    // and a cleared flag, which is why the line drawing tests m_bColDrawn and not m_bColShown.
    if (cell.right > nWidth) break;
    m_rcCol[col] = cell;
    m_bColDrawn[col] = 1;
    DrawCell(pDC, win::LoadStringText(kColumnDefs[col].nTitle), cell, GetColor(kSlotText),
             (first ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    first = false;
    x = cell.right + gap;
  }
  if (oldFont) pDC->SelectObject(oldFont);
  *pBottom = height;
  return TRUE;
}

void CBidAskQuoteTable::DrawCell(CDC* pDC, const std::string& text, const CRect& rc,
                                 COLORREF colour, UINT format) {
  const COLORREF oldColour = pDC->SetTextColor(colour);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // DrawText takes a rectangle it may change, so it works on a copy. The font is whichever one the
  // caller has selected.
  CRect cell = rc;
  pDC->DrawText(text, &cell, format);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColour);
}

void CBidAskQuoteTable::DrawLineCells(CDC* pDC, int nTop, int nBottom, const int* values, int nTime,
                                      const NumberFormat& fmt, BOOL bSpecial, int nSessionEnd) {
  CBidAskModeData* settings = GetSettings();
  CFontRef* digit = settings->GetSmallerFont(kDigitFont);
  CFont* oldFont = digit ? pDC->SelectObject(digit->GetFont()) : nullptr;
  const UINT format = DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  int ratios[3] = {};
  for (int col = 1; col < kColumns; ++col) {
    const ColumnDef& def = kColumnDefs[col];
    if (def.kind == kRatio) {
      // The values are read by column number: column 9 divides value 1 by value 5, column 10 value
      // 2 by value 6 and column 11 value 3 by value 7.
      const int k = col - 9;  // ratio k of value columns k + 1 and k + 5
      const double ratio = RatioOfValues(values[k + 1], values[k + 5]);
      // Ratios are also worked out for hidden columns, because column 12 compares them. Scaling
      // and rounding make the comparison agree with the digits shown: 1.234 and 1.2312 both become
      // 123 with two decimals and count as equal.
      ratios[k] = RoundRatio(ratio * fmt.nMultiplier);
      if (m_bColDrawn[col])
        DrawCell(pDC, FormatNumber(ratio, fmt),
                 CRect(m_rcCol[col].left, nTop, m_rcCol[col].right, nBottom), GetColor(def.nSlot),
                 format);
    } else if (def.kind == kValue && m_bColDrawn[col]) {
      DrawCell(pDC, FormatValue(values[col], fmt, bSpecial),
               CRect(m_rcCol[col].left, nTop, m_rcCol[col].right, nBottom), GetColor(def.nSlot),
               format);
    }
  }
  for (int col : {4, 8, 12}) {
    if (!m_bColDrawn[col]) continue;
    const CRect cell(m_rcCol[col].left, nTop, m_rcCol[col].right, nBottom);
    // A line without a time and the row five minutes after the close have no comparison. With a
    // close at 48600 (13:30) that row has the time 48900 (13:35).
    if (nTime < 1 || nTime == nSessionEnd + kAfterCloseSeconds) {
      CFontRef* text = settings->GetSmallerFont(kTextFont);
      CFont* old = text ? pDC->SelectObject(text->GetFont()) : nullptr;
      DrawCell(pDC, "--", cell, GetColor(kSlotText), format);
      // The digit font has to be back in the context before the next column; DrawOrderText
      // likewise restores what it found.
      if (old) pDC->SelectObject(old);
      continue;
    }
    // Each comparison column covers the three columns to its left. For column 12 the rounded
    // ratios are used, since the ratio entries of the values array are not filled by the callers.
    const int* three = col == 4 ? values + 1 : col == 8 ? values + 5 : ratios;
    DrawOrderText(pDC, win::LoadStringText(OrderTextId(three[0], three[1], three[2])), cell);
  }
  if (oldFont) pDC->SelectObject(oldFont);
}

void CBidAskQuoteTable::DrawRows(CDC* pDC, int nTop, int nVisible, BOOL bScrollShown) {
  IBidAskDataSource* source = GetSource();
  CBidAskModeData* settings = GetSettings();
  const int rowHeight = GetRowHeight();
  const int count = GetRowCount();
  const int lines = std::min(nVisible, count);
  const NumberFormat fmt = GetNumberFormat();
  const BOOL special = IsSpecialIndex();
  const BOOL difference = settings->GetDataMode() != 0;
  const int sessionEnd = SessionEnd();
  CFontRef* digit = settings->GetSmallerFont(kDigitFont);
  CRect client;
  GetClientRect(&client);
  int width = client.Width();
  if (bScrollShown && !IsFrameDispModeTwo(this)) width -= kScrollBarWidth;

  for (int i = 0; i < lines; ++i) {
    // Counting back from the bottom row puts it on the last line: bottom 29 with 11 lines starts
    // at row 19.
    const int row = bScrollShown ? std::max(m_nBottomRow - (lines - 1 - i), 0) : i;
    const int top = nTop + i * rowHeight;
    const int bottom = top + rowHeight;
    pDC->FillSolidRect(CRect(0, top, width, bottom).operator LPCRECT(),
                       GetColor(i % 2 == 0 ? kSlotEvenLine : kSlotOddLine));
    const int time = source->GetCellValue(row, 0);
    // The array starts out missing in every column, so a row without a time shows dashes instead
    // of numbers.
    int values[kColumns];
    for (int col = 0; col < kColumns; ++col) {
      int value = FIELD_NO_VALUE;
      if (kColumnDefs[col].kind == kValue && time != 0 && time != FIELD_NO_VALUE) {
        value = source->GetCellValue(row, col);
        const int previous = row > 0 ? source->GetCellValue(row - 1, col) : FIELD_NO_VALUE;
        // In difference mode a row shows its change against the row before: 500 after 420 gives
        // 80. Row 0 and rows after a missing value keep their own number. The ratios follow, as
        // DrawLineCells divides these differences.
        if (difference && previous != FIELD_NO_VALUE && value != FIELD_NO_VALUE) value -= previous;
      }
      values[col] = value;
    }
    if (m_bColDrawn[0]) {
      CFont* old = digit ? pDC->SelectObject(digit->GetFont()) : nullptr;
      DrawCell(pDC, FormatTime(time == FIELD_NO_VALUE ? 0 : time),
               CRect(m_rcCol[0].left, top, m_rcCol[0].right, bottom), GetColor(kSlotText),
               DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (old) pDC->SelectObject(old);
    }
    DrawLineCells(pDC, top, bottom, values, time == FIELD_NO_VALUE ? 0 : time, fmt, special,
                  sessionEnd);
    m_nLastDrawnRow = row;
  }
}

void CBidAskQuoteTable::DrawTotalRow(CDC* pDC, const CRect& rc) {
  IBidAskDataSource* source = GetSource();
  CBidAskModeData* settings = GetSettings();
  // For an empty table this is -1, which makes the values below missing and the time 0, so the
  // line shows dashes and the source is not read.
  const int newest = GetRowCount() - 1;
  pDC->FillSolidRect(&rc, GetColor(kSlotOddLine));
  pDC->Draw3dRect(&rc, GetColor(kSlotTotalFrame), GetColor(kSlotTotalFrame));
  if (m_bColDrawn[0]) {
    CFontRef* text = settings->GetFont(kTextFont);
    CFont* old = text ? pDC->SelectObject(text->GetFont()) : nullptr;
    DrawCell(pDC, win::LoadStringText(kTotalText),
             CRect(m_rcCol[0].left, rc.top, m_rcCol[0].right, rc.bottom), GetColor(kSlotText),
             DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (old) pDC->SelectObject(old);
  }
  int values[kColumns];
  for (int col = 0; col < kColumns; ++col) {
    // The numbers are taken as they stand, also in difference mode, so this line can differ from
    // the same row in the table above.
    values[col] = kColumnDefs[col].kind == kValue && newest >= 0 ? source->GetCellValue(newest, col)
                                                                 : FIELD_NO_VALUE;
  }
  const int time = newest >= 0 ? source->GetCellValue(newest, 0) : 0;
  DrawLineCells(pDC, rc.top, rc.bottom, values, time == FIELD_NO_VALUE ? 0 : time,
                GetNumberFormat(), IsSpecialIndex(), SessionEnd());
}

void CBidAskQuoteTable::DrawOrderText(CDC* pDC, const std::string& text, const CRect& rc) {
  CBidAskModeData* settings = GetSettings();
  CFontRef* font = settings->GetSmallerFont(kTextFont);
  CFont* oldFont = font ? pDC->SelectObject(font->GetFont()) : nullptr;
  const std::string first = win::LoadStringText(kFirstMark);
  const std::string second = win::LoadStringText(kSecondMark);
  const std::string third = win::LoadStringText(kThirdMark);
  // Right to left, one character at a time: the wide characters name the three quantities in
  // their colours, the narrow ones between them are the comparison signs.
  int right = rc.right;
  size_t end = text.size();
  while (end > 0) {
    // The start is below the end for any non-empty rest, so each pass takes at least one byte off
    // and the loop ends.
    const size_t start = LastCharStart(text, end);
    const std::string piece = text.substr(start, end - start);
    end = start;
    int slot = kSlotText;
    // Single-byte characters are not compared with the marks and keep the text colour; so does a
    // wide character that matches none of them.
    if (piece.size() > 1) {
      if (piece == first)
        slot = kSlotFirst;
      else if (piece == second)
        slot = kSlotSecond;
      else if (piece == third)
        slot = kSlotThird;
    }
    // Each piece is measured by itself and moves the right edge by its width, so the pieces join
    // into one right-aligned text.
    const int width = TextWidth(font, piece);
    DrawCell(pDC, piece, CRect(right - width, rc.top, right, rc.bottom), GetColor(slot),
             DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    right -= width;
  }
  if (oldFont) pDC->SelectObject(oldFont);
}
