/*
 * Shows a stock's trade ticks as a filtered grid of framed cells and ties together ticks that
 * share a deal serial. Filter messages reach OnMessage and lead to Rebuild, which refills m_rows
 * and aryLinkedIndex through BuildTSModuleRows and repaints. In a paint, DrawTable sets the column
 * edges and m_nRightLimit, then DrawRows calls FindLinkedTick for a row before its cells. That
 * order matters: nLinkedIndex and nRowState describe one row at a time and decide its colour and
 * which tick supplies its values. Filtering, linking and number formatting are plain functions
 * that need no window.
 */
#include "qo/tick/TickTSModuleWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickTSModuleWnd, ZAVBaseWnd)

const int CTickTSModuleWnd::aryModuleLayout[kModuleLayouts][kModuleColumns] = {
    {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_LAST_PRICE, FIELD_TICK_VOLUME,
     FIELD_TOTAL_VOLUME, 0, 0, 0},
    {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME, 0, 0, 0, 0, 0},
    {FIELD_TIME, FIELD_LAST_PRICE, 0, 0, 0, 0, 0, 0, 0},
    {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_TEXT, 0, 0, 0, 0, 0},
    {FIELD_TIME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME, 0, 0, 0, 0},
    {FIELD_TIME, FIELD_DEAL_CLASS, FIELD_DEAL_SUB_CLASS, FIELD_DEAL_TERM, FIELD_TICK_VOLUME, FIELD_LAST_PRICE,
     FIELD_DEAL_RECORD_KIND, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0}};
// Columns in use for each row of aryModuleLayout; the two tables have to change together. Index 5
// belongs to symbol type 32, and index 6, with no columns, is used when there is no stock.
const int CTickTSModuleWnd::aryModuleLayoutCount[kModuleLayouts] = {6, 4, 2, 4, 5, 7, 0};

namespace {

// Symbols of this type get layout 5 and their own price title, and BuildTSModuleRows applies the
// kind and side filter to them alone.
constexpr int kTsmMoneyMarketType = 32;
constexpr int kTsmScrollRoom = 18;
constexpr UINT kTsmNoValue = 39118;
// A code is added to its base to get the string id: kinds 1 to 5 load 60170 to 60174, sides 1 and
// 2 load 60180 and 60181, states 0 to 2 load 60190 to 60192. The strings must therefore stay
// consecutive.
constexpr UINT kTsmKindBase = 60169;
constexpr UINT kTsmSideBase = 60179;
constexpr UINT kTsmStateBase = 60190;
constexpr int kTsmHeaderBack = 386;
constexpr int kTsmHeaderText = 387;
constexpr int kTsmFrame = 388;
constexpr int kTsmCellText = 27;

// An entry that is not a number is not dropped: atoi turns it into 0.
std::vector<int> TsmNumbers(const std::string& part) {
  std::vector<int> out;
  for (const std::string& n : win::Split(part, ',')) out.push_back(std::atoi(n.c_str()));
  return out;
}

}  // namespace

// ---- Filter and rows ----

BOOL CTSModuleFilter::ParseText(const std::string& text) {
  // The text has up to three parts split by '-': range, kinds, sides. A part that is absent leaves
  // its fields as they were, and empty text changes nothing. For example "0,5,30-1,3-2,0" sets the
  // range 5 to 30, the mask 2 + 8 = 10, side 2 and bLinkedOnly TRUE. As '-' separates parts, the
  // text cannot carry negative numbers.
  if (text.empty()) return FALSE;
  const std::vector<std::string> parts = win::Split(text, '-');
  if (parts.size() >= 1) {
    const std::vector<int> range = TsmNumbers(parts[0]);
    // The first number of the range part is not used; the limits are the second and third.
    if (range.size() >= 2) nRangeMin = range[1];
    if (range.size() >= 3) nRangeMax = range[2];
  }
  if (parts.size() >= 2) {
    // The mask is built anew, with bit v standing for kind v. Numbers outside 1 to 5 are ignored,
    // so after a parse with this part bit 0 is clear and kind 0 does not pass.
    bsKindMask = 0;
    for (int v : TsmNumbers(parts[1]))
      if (v >= 1 && v <= 5) bsKindMask |= 1u << v;
  }
  if (parts.size() >= 3) {
    const std::string& sides = parts[2];
    const size_t comma = sides.rfind(',');
    const std::string last = comma == std::string::npos ? sides : sides.substr(comma + 1);
    // The last number works inverted: 0 switches bLinkedOnly on, anything else switches it off.
    bLinkedOnly = std::atoi(last.c_str()) == 0 ? TRUE : FALSE;
    const std::vector<int> before =
        comma == std::string::npos ? std::vector<int>{} : TsmNumbers(sides.substr(0, comma));
    // A side filter needs exactly one number before the last comma: "2,0" filters on side 2, while
    // "1,2,0" names both and gives 0, which means no side filter.
    nSideFilter = before.size() == 1 ? before[0] : 0;
  }
  return TRUE;
}

std::string CTSModuleFilter::GetStateText() const {
  // A mask of 10 and side 2 give "10&2". Two ints of at most 11 characters, the '&' and the
  // terminator take 24 bytes, so the buffer is large enough.
  char text[32];
  std::snprintf(text, sizeof text, "%d&%d", static_cast<int>(bsKindMask), nSideFilter);
  return text;
}

// A side outside 0 to 2 does not keep the old filter: it clears it to 0 and returns FALSE.
BOOL CTSModuleFilter::SetSideFilter(int nSide) {
  if (nSide >= 0 && nSide <= 2) {
    nSideFilter = nSide;
    return TRUE;
  }
  nSideFilter = 0;
  return FALSE;
}

BOOL CTSModuleFilter::PassesKind(int nKind, int nSide) const {
  // The bounds are tested before the shift, since shifting by a negative count is undefined. With
  // mask 10 the kinds 1 and 3 pass and kind 2 fails.
  if (nKind < 0 || nKind > 5 || !(bsKindMask & (1u << nKind))) return FALSE;
  return nSideFilter == 0 || nSide == nSideFilter ? TRUE : FALSE;
}

// Splits the ticks that pass the filter into listed rows and linked ticks, both as tick indices.
// Take ticks 0 to 3 with states 0, 1, 2, 0 and serials 7, 8, 7, 9. With bLinkedOnly off, rows are
// 0 and 3 and linked are 1 and 2. With it on, tick 2 is linked, ticks 0, 1 and 3 are candidates,
// and only 0 is listed because it shares serial 7.
CTSModuleRows BuildTSModuleRows(const std::function<int(int, int)>& read, int nCount,
                                int nSymbolType, const CTSModuleFilter& filter) {
  CTSModuleRows out;
  std::vector<int> candidates;
  // A negative count would turn into a huge size_t, so it is raised to 0 first.
  out.rows.reserve(static_cast<size_t>(std::max(nCount, 0)));
  for (int i = 0; i < nCount; ++i) {
    if (nSymbolType == kTsmMoneyMarketType &&
        !filter.PassesKind(read(i, FIELD_DEAL_CLASS), read(i, FIELD_DEAL_SUB_CLASS)))
      continue;
    const int range = read(i, FIELD_DEAL_TERM);
    // Both limits are inclusive, and the test applies to all symbol types.
    if (range < filter.nRangeMin || range > filter.nRangeMax) continue;
    const int state = read(i, FIELD_DEAL_RECORD_KIND);
    if (!filter.bLinkedOnly)
      (state == 0 ? out.rows : out.linked).push_back(i);
    else
      (state == 2 ? out.linked : candidates).push_back(i);
  }
  // A candidate is listed once for every linked tick of its group.
  for (int c : candidates) {
    // This needs a second pass, because a linked tick can come after its candidate in the series
    // and out.linked is complete only now.
    const int group = read(c, FIELD_DEAL_SERIAL);
    for (int l : out.linked)
      if (read(l, FIELD_DEAL_SERIAL) == group) out.rows.push_back(c);
  }
  return out;
}

// Looks for a linked tick with the same deal serial; the first match in the list wins and supplies
// both index and state. Without a match *pLinked is -1 and *pState is the tick's own. For a tick
// of state 0 with a linked tick of state 2, the result is state 2.
void FindTSModuleLink(const std::function<int(int, int)>& read, const std::vector<int>& linked,
                      int nTick, int* pLinked, int* pState) {
  *pLinked = -1;
  *pState = read(nTick, FIELD_DEAL_RECORD_KIND);
  const int group = read(nTick, FIELD_DEAL_SERIAL);
  for (int l : linked) {
    if (read(l, FIELD_DEAL_SERIAL) != group) continue;
    *pState = read(l, FIELD_DEAL_RECORD_KIND);
    *pLinked = l;
    return;
  }
}

// Returns an index for GetSchemeColor. Only state 0 is striped by position, 385 for even and 384
// for odd rows; the other states keep one colour wherever the row stands.
int TSModuleRowColor(int nState, int nRowPos) {
  switch (nState) {
    case 0: return nRowPos % 2 ? 384 : 385;
    case 1: return 379;
    case 2: return 380;
    default: return 20;
  }
}

std::string TSModulePriceText(int nValue, int nDecimals) {
  double divisor = 1;
  for (int i = 0; i < nDecimals; ++i) divisor *= 10;
  // The product is taken in long long, as nValue * 100 can exceed an int. A value of 12345 with 4
  // decimals gives 1234500 / 10000 = 123.45, shown as "123.4500".
  const double v = static_cast<double>(static_cast<long long>(nValue) * 100) / divisor;
  // Zero, negative and absent values give an empty text, which DrawPriceCell replaces with the
  // no-value string.
  if (nValue == FIELD_NO_VALUE || !(v > 0)) return std::string();
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", 4, v);
  return text;
}

std::string TSModuleVolumeText(int nValue, int nUnit) {
  if (nValue == 0 || nValue == FIELD_NO_VALUE) return std::string();
  char text[64];
  // Shows value times unit in millions: 500 with a unit of 10000 gives "5.00". The factors are
  // doubles so that the product cannot overflow an int.
  std::snprintf(text, sizeof text, "%.*f", 2,
                static_cast<double>(nValue) * static_cast<double>(nUnit) * 0.000001);
  return text;
}

// ---- Window ----

CTickTSModuleWnd::CTickTSModuleWnd() { m_widths.assign(kModuleColumns, 0); }
CTickTSModuleWnd::~CTickTSModuleWnd() = default;

int CTickTSModuleWnd::GetModuleLayoutIndex(int nSymbolType) {
  return nSymbolType == kTsmMoneyMarketType ? 5 : ZAVBaseWnd::GetLayoutIndex(nSymbolType);
}

// Without a stock this picks the layout with no columns, so the column loops do nothing and
// callers need no test of their own.
int CTickTSModuleWnd::ModuleLayout() {
  CStockKey* key = GetStockKey();
  return key ? GetModuleLayoutIndex(key->GetSymbolType()) : 6;
}

int CTickTSModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (ZAVBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The padding goes on after the base has created the window. OnFontChanged has to add the same
  // amounts, or row heights would differ after a font change.
  m_nHeaderHeight += kCellPadding;
  m_nRowHeight += kCellPadding;
  return 0;
}

void CTickTSModuleWnd::OnFontChanged() {
  // Heights come first, then the scroll state and column widths, and the repaint last so that it
  // shows the new values.
  CalcHeights();
  m_nHeaderHeight += kCellPadding;
  m_nRowHeight += kCellPadding;
  UpdateScroll(2);
  RecalcColumnWidths(0, TRUE);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

BOOL CTickTSModuleWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CTickTSModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_CHEQUE_FILTER: {
      // lParam points to the sender's std::string, so the message must be sent and not posted: the
      // string has to live until the handler returns.
      const auto* text = reinterpret_cast<const std::string*>(lParam);
      // A missing or empty text is answered with 0, and the list and its filter stay as they are.
      if (!text || !m_filter.ParseText(*text)) {
        *pResult = 0;
        return TRUE;
      }
      Rebuild();
      *pResult = 1;
      return TRUE;
    }
    // Rebuilds with the filter as it stands.
    case QOM_TSMODULE_FILTER_REFRESH:
      Rebuild();
      *pResult = 1;
      return TRUE;
    case QOM_TSMODULE_FILTER_SIDE:
      // The low word carries the side, with 0 for no side filter; kinds and range keep their
      // values.
      m_filter.nSideFilter = LOWORD(wParam);
      Rebuild();
      *pResult = 1;
      return TRUE;
    default:
      return ZAVBaseWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

// The rows are built before the scroll update, which has to see the new list. Without a window the
// work ends there, with the rows ready for a later paint. UpdateWindow paints at once instead of
// waiting for the message queue.
void CTickTSModuleWnd::Rebuild() {
  BuildRows(TRUE);
  UpdateScroll(1);
  if (!GetSafeHwnd()) return;
  InvalidateRect(nullptr, TRUE);
  UpdateWindow();
}

void CTickTSModuleWnd::BuildRows(BOOL /*bReset*/) {
  CStockKey* key = GetStockKey();
  // Without a stock the previous rows stay in place.
  if (!key) return;
  // Holds the stock pointer just for the duration of this call. Ticks are read from 0 up to, but
  // not including, the series' current index.
  auto read = [key](int i, int field) { return key->GetTickField(kTradeSeries, i, field); };
  CTSModuleRows built = BuildTSModuleRows(read, key->GetTickCurrentIndex(kTradeSeries),
                                          key->GetSymbolType(), m_filter);
  // Rows and linked ticks are replaced together, since both hold indices into the same tick series
  // and are matched against each other when drawing.
  m_rows = std::move(built.rows);
  aryLinkedIndex = std::move(built.linked);
}

void CTickTSModuleWnd::FindLinkedTick(int nTick) {
  CStockKey* key = GetStockKey();
  // Reset before the search, so that a row drawn without a stock does not inherit the link and
  // state of the row before it.
  nLinkedIndex = -1;
  nRowState = 0;
  if (!key) return;
  auto read = [key](int i, int field) { return key->GetTickField(kTradeSeries, i, field); };
  FindTSModuleLink(read, aryLinkedIndex, nTick, &nLinkedIndex, &nRowState);
}

// Picks the tick a cell reads from, and is valid only after FindLinkedTick has run for this row.
// In a row for tick 4 linked to tick 9, price and volume are those of tick 9. The range test
// relies on the numeric order of the deal field ids, so renumbering them changes which cells
// follow the link.
int CTickTSModuleWnd::CellTick(int nRow, int nField) {
  const int own = m_rows[static_cast<size_t>(nRow)];
  const bool follows = nField == FIELD_LAST_PRICE || nField == FIELD_TICK_VOLUME ||
                       (nField >= FIELD_DEAL_SERIAL && nField <= FIELD_DEAL_TERM);
  return follows && nLinkedIndex != -1 ? nLinkedIndex : own;
}

// Used for both measuring and drawing the header, so a title and its column width stay in step. Of
// the titles chosen here only the price title varies with the symbol type; without a stock it is
// empty.
std::string CTickTSModuleWnd::GetColumnTitle(int nField) {
  CStockKey* key = GetStockKey();
  UINT id = 0;
  switch (nField) {
    case FIELD_LAST_PRICE: {
      if (!key) return std::string();
      const int type = key->GetSymbolType();
      id = type == kTsmMoneyMarketType ? 39024
           : (type >= 2 && type <= 4) || type == 11 || type == 15 ? 39004
                                                                   : 39001;
      break;
    }
    case FIELD_TICK_VOLUME: id = 39023; break;
    case FIELD_DEAL_SERIAL: id = 39019; break;
    case FIELD_DEAL_CLASS: id = 39020; break;
    case FIELD_DEAL_SUB_CLASS: id = 39021; break;
    case FIELD_DEAL_TERM: id = 39022; break;
    case FIELD_DEAL_RECORD_KIND: id = 39025; break;
    default: return ZAVBaseWnd::ColumnTitleOf(key, nField);
  }
  return win::LoadStringText(id);
}

// ---- Geometry and widths ----

int CTickTSModuleWnd::CalcModuleGap(int nHeaderWidth, int nWidths, int nCount) {
  // Divides by the full count because the last column has a gap on its right too. A header of 600
  // with widths of 420 and 6 columns gives 180 / 6 = 30. The result stays between 10 and 70, and a
  // count of 0 returns early instead of dividing by zero.
  if (nCount <= 0) return 10;
  return std::clamp((nHeaderWidth - nWidths) / nCount, 10, 70);
}

std::vector<int> CTickTSModuleWnd::MeasureTitleWidths(BOOL* pWider) {
  *pWider = FALSE;
  // Always kModuleColumns entries, with 0 for columns the layout lacks, so that the result can be
  // compared with m_widths index by index.
  std::vector<int> widths(kModuleColumns, 0);
  if (!GetModeData() || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  const int layout = ModuleLayout();
  for (int c = 0; c < aryModuleLayoutCount[layout]; ++c) {
    const int w = CalcTextWidth(&dc, 0, GetColumnTitle(aryModuleLayout[layout][c]), FALSE);
    widths[static_cast<size_t>(c)] = std::max(w, 0);
  }
  // Any difference sets the flag, a narrower column too. As unused columns are compared as 0, a
  // switch to a layout with fewer columns is noticed as well.
  for (size_t c = 0; c < widths.size(); ++c)
    if (widths[c] != m_widths[c]) *pWider = TRUE;
  return widths;
}

std::vector<int> CTickTSModuleWnd::MeasureRowWidths(BOOL* pWider) {
  *pWider = FALSE;
  std::vector<int> widths(kModuleColumns, 0);
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData() || !GetSafeHwnd()) return widths;
  CClientDC dc(this);
  int first = 0, last = 0;
  GetVisibleRowRange(NeedsScrollBar(&dc), &first, &last);
  // With no visible rows the widths are all 0 and *pWider stays FALSE.
  if (first < 0 || last < first) return widths;
  const int layout = ModuleLayout();
  for (int c = 0; c < aryModuleLayoutCount[layout]; ++c) {
    const int field = aryModuleLayout[layout][c];
    // These columns show loaded strings and are measured with font 0, the others with font 1.
    const BOOL text = field == FIELD_DEAL_CLASS || field == FIELD_DEAL_SUB_CLASS || field == FIELD_DEAL_RECORD_KIND;
    int widest = 0;
    for (int r = first; r <= last && r < static_cast<int>(m_rows.size()); ++r) {
      const int v = m_rows[static_cast<size_t>(r)];
      std::string s;
      switch (field) {
        case FIELD_LAST_PRICE: GetTickFieldText(v, field, &s, 0); s += GetRowMark(v).empty() ? "" : " " + GetRowMark(v); break;
        case FIELD_TICK_VOLUME:
        case FIELD_TOTAL_VOLUME: s = VolumeText(v, field); break;
        // The kind, side and state columns are measured by a fixed sample string instead of the
        // row's own code, so their widths do not depend on which rows are visible. The state
        // sample includes room for the time that DrawStateCell puts in brackets.
        case FIELD_DEAL_CLASS: s = win::LoadStringText(kTsmKindBase + 5); break;
        case FIELD_DEAL_SUB_CLASS: s = win::LoadStringText(kTsmSideBase + 2); break;
        case FIELD_DEAL_RECORD_KIND: s = win::LoadStringText(kTsmStateBase) + "(99:99:99)"; break;
        default: GetTickFieldText(v, field, &s, 0); break;
      }
      widest = std::max(widest, CalcTextWidth(&dc, text ? 0 : 1, s, TRUE));
    }
    widths[static_cast<size_t>(c)] = widest;
  }
  for (size_t c = 0; c < widths.size(); ++c)
    if (widths[c] != m_widths[c]) *pWider = TRUE;
  return widths;
}

// ---- Drawing ----

void CTickTSModuleWnd::DrawContent(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) {
  if (!GetStockKey()) return;
  // One answer serves the title, the rows and the visible range; if they differed, columns and
  // rows could run under the scroll bar.
  const BOOL scrolling = NeedsScrollBar(pDC);
  CRect title, rows;
  GetTitleRect(&title, pDC, scrolling);
  GetRowsRect(&rows, pDC, scrolling);
  m_rcTitle = m_rcTitle2 = title;
  const int layout = ModuleLayout();
  int first = 0, last = 0;
  GetVisibleRowRange(scrolling, &first, &last);
  if (!pDC || !GetModeData()) return;
  DrawTable(pDC, CRect(nLeft, nTop, nRight, nBottom), title, rows, aryModuleLayoutCount[layout],
            aryModuleLayout[layout], first, last);
}

void CTickTSModuleWnd::DrawTable(CDC* pDC, const CRect& clip, const CRect& title,
                                 const CRect& rows, int nCount, const int* pFields, int nFirst,
                                 int nLast) {
  int sum = 0;
  for (int c = 0; c < nCount; ++c) sum += m_widths[static_cast<size_t>(c)];
  const int gap = CalcModuleGap(title.Width(), sum, nCount);
  const int total = sum + nCount * gap;
  CRect header = title, body = rows;
  // A narrow table is centred by shrinking header and body by the same inset, which keeps titles
  // above their columns. With a title 600 wide, 4 columns and widths of 240, the gap is capped at
  // 70, the total is 520 and the inset is 40.
  if (total < title.Width()) {
    const int inset = (title.Width() - total) / 2;
    header.left += inset;
    header.right -= inset;
    body.left += inset;
    body.right -= inset;
  }
  // One entry more than there are columns: the last is the right edge of the final column, so a
  // cell can be taken as the span from c to c + 1.
  m_columnLefts.assign(static_cast<size_t>(nCount) + 1, 0);
  int x = header.left;
  for (int c = 0; c < nCount; ++c) {
    m_columnLefts[static_cast<size_t>(c)] = x;
    x += m_widths[static_cast<size_t>(c)] + gap;
  }
  m_columnLefts[static_cast<size_t>(nCount)] = x;
  CRect meet;
  // m_nRightLimit is set anew for the header and for the body, because the cell functions cut
  // there. DrawHeader has no clip parameter and reads it from m_rcDrawClip, which must be set
  // before the call.
  if (meet.IntersectRect(&header, &clip)) {
    m_nRightLimit = header.right;
    m_rcDrawClip = clip;
    DrawHeader(pDC, header, nCount, pFields);
  }
  // A negative first row means there is nothing to draw, and the body is skipped.
  if (meet.IntersectRect(&body, &clip) && nFirst >= 0) {
    m_nRightLimit = body.right;
    DrawRows(pDC, clip, body, nCount, pFields, nFirst, nLast);
  }
}

void CTickTSModuleWnd::DrawHeader(CDC* pDC, const CRect& title, int nCount, const int* pFields) {
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  const CRect clip = m_rcDrawClip;
  CFontRef* font = mode->GetFont(0);
  // Stays null when there is no usable font, and the restore at the end is then skipped.
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  for (int c = 0; c < nCount; ++c) {
    const CRect cell(m_columnLefts[static_cast<size_t>(c)], title.top,
                     m_columnLefts[static_cast<size_t>(c) + 1], title.bottom);
    if ((cell & clip).IsRectEmpty()) continue;
    DrawHeaderCellFrame(pDC, cell.left, cell.top, cell.right, cell.bottom, pFields[c],
                        m_nRightLimit);
    DrawHeaderCell(pDC, cell, pFields[c]);
  }
  if (old) pDC->SelectObject(old);
}

void CTickTSModuleWnd::DrawHeaderCellFrame(CDC* pDC, int nLeft, int nTop, int nRight,
                                           int nBottom, int /*nField*/, int nRightLimit) {
  if (nRightLimit < nLeft) return;
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kTsmFrame));
  CBrush brush(GetSchemeColor(GetScheme(), kTsmHeaderBack));
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  // The frame runs on to the right limit and the next cell paints over the surplus, so cells must
  // be drawn from left to right; the last one fills the rest. Rectangle leaves out its bottom
  // edge, so starting at nTop - 1 puts this top line on the bottom line of the cell above.
  pDC->Rectangle(nLeft, nTop - 1, std::max(nRight, nRightLimit), nBottom);
  // The old objects go back before pen and brush are destroyed at the end of the scope, since GDI
  // objects must not be deleted while selected.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

void CTickTSModuleWnd::DrawHeaderCell(CDC* pDC, CRect rect, int nField) {
  if (m_nRightLimit < rect.left) return;
  rect.right = std::min(rect.right, m_nRightLimit);
  std::string text = GetColumnTitle(nField);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), kTsmHeaderText));
  // DrawText in opaque mode paints behind the letters, so the back colour has to be the one the
  // frame was filled with.
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), kTsmHeaderBack));
  TextFitsRect(pDC, &text, rect, FALSE);
  pDC->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

void CTickTSModuleWnd::DrawRows(CDC* pDC, const CRect& clip, const CRect& rows, int nCount,
                                const int* pFields, int nFirst, int nLast) {
  CTickModeData* mode = GetModeData();
  // A row height of 0 would put all rows at the same top, and the test against the bottom edge
  // would not end the loop.
  if (!mode || !GetStockKey() || nFirst < 0 || m_nRowHeight <= 0) return;
  CFontRef* digit = mode->GetSmallerFont(1);
  CFontRef* text = mode->GetSmallerFont(0);
  for (int r = nFirst; r <= nLast && r < static_cast<int>(m_rows.size()); ++r) {
    // Positions count from the first visible row: with rows.top 20, height 18 and first row 5, row
    // 7 starts at 20 + 2 * 18 = 56.
    const int top = rows.top + (r - nFirst) * m_nRowHeight;
    if (top >= rows.bottom) break;
    // Has to come before the frames and cells of this row, which read the link and state it
    // stores.
    FindLinkedTick(m_rows[static_cast<size_t>(r)]);
    for (int c = 0; c < nCount; ++c) {
      const CRect cell(m_columnLefts[static_cast<size_t>(c)], top,
                       m_columnLefts[static_cast<size_t>(c) + 1], top + m_nRowHeight);
      if ((cell & clip).IsRectEmpty()) continue;
      // The frame fills the whole cell, so it goes before the text.
      DrawRowCellFrame(pDC, cell.left, cell.top, cell.right, cell.bottom, r, pFields[c],
                       m_nRightLimit);
      const int field = pFields[c];
      const BOOL textFont = field == FIELD_DEAL_CLASS || field == FIELD_DEAL_SUB_CLASS ||
                            field == FIELD_DEAL_RECORD_KIND || field == FIELD_TEXT;
      CFontRef* font = textFont ? text : digit;
      CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
      DrawCell(pDC, cell, r, field);
      if (old) pDC->SelectObject(old);
    }
  }
}

void CTickTSModuleWnd::DrawRowCellFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom,
                                        int nRowPos, int /*nField*/, int nRightLimit) {
  if (nRightLimit < nLeft || !GetStockKey()) return;
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kTsmFrame));
  // The fill follows the state found for the row, which is the linked tick's state when there is
  // one.
  CBrush brush(GetSchemeColor(GetScheme(), TSModuleRowColor(nRowState, nRowPos)));
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Rectangle(nLeft, nTop - 1, std::max(nRight, nRightLimit), nBottom);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

void CTickTSModuleWnd::DrawCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  CRect cell = rect;
  // Keeps the text and its background off the frame lines.
  cell.DeflateRect(1, 1);
  m_nDrawRowPos = nRow;
  switch (nField) {
    case FIELD_TIME: DrawTimeCell(pDC, cell, nRow, nField); break;
    case FIELD_LAST_PRICE: DrawPriceCell(pDC, cell, nRow, nField); break;
    case FIELD_TICK_VOLUME: DrawVolumeCell(pDC, cell, nRow, nField); break;
    case FIELD_DEAL_SERIAL: DrawGroupKeyCell(pDC, cell, nRow, nField); break;
    case FIELD_DEAL_CLASS: DrawKindCell(pDC, cell, nRow, nField); break;
    case FIELD_DEAL_SUB_CLASS: DrawSideCell(pDC, cell, nRow, nField); break;
    case FIELD_DEAL_TERM: DrawRangeCell(pDC, cell, nRow, nField); break;
    case FIELD_DEAL_RECORD_KIND: DrawStateCell(pDC, cell, nRow, nField); break;
    // Bid, ask, total volume and text columns are drawn by the base.
    default: ZAVBaseWnd::DrawCell(pDC, cell, nRow, nField); break;
  }
}

void CTickTSModuleWnd::DrawModuleText(CDC* pDC, CRect rect, std::string text, int nRowPos,
                                      UINT nAlign) {
  if (m_nRightLimit < rect.left || !GetStockKey()) return;
  rect.right = std::min(rect.right, m_nRightLimit);
  // Must be the same colour DrawRowCellFrame filled the cell with, or the text would stand on a
  // visible box.
  const COLORREF back = GetSchemeColor(GetScheme(), TSModuleRowColor(nRowState, nRowPos));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), kTsmCellText));
  const COLORREF oldBack = pDC->SetBkColor(back);
  // Every cell, code texts in the text font too, fits by the digit sample.
  TextFitsRect(pDC, &text, rect, TRUE);
  pDC->DrawText(text, &rect, nAlign | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

std::string CTickTSModuleWnd::CellText(int nRow, int nField) {
  std::string text;
  GetTickFieldText(CellTick(nRow, nField), nField, &text, 0);
  return text;
}

void CTickTSModuleWnd::DrawTimeCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  DrawModuleText(pDC, rect, CellText(nRow, nField), nRow, DT_LEFT);
}

void CTickTSModuleWnd::DrawPriceCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  // Formats the raw value with TSModulePriceText and not through CellText, so this column shows
  // four decimals whatever the stock's own number of decimals is.
  std::string text =
      TSModulePriceText(GetTickFieldValue(CellTick(nRow, nField), nField), key->GetDecimalPt());
  if (text.empty()) text = win::LoadStringText(kTsmNoValue);
  DrawModuleText(pDC, rect, text, nRow, DT_RIGHT);
}

void CTickTSModuleWnd::DrawVolumeCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  // The stock's lot size is the unit, which turns a volume in lots into an amount in millions.
  std::string text = TSModuleVolumeText(GetTickFieldValue(CellTick(nRow, nField), nField),
                                        key->GetField(FIELD_LOT_SIZE));
  if (text.empty()) text = win::LoadStringText(kTsmNoValue);
  DrawModuleText(pDC, rect, text, nRow, DT_RIGHT);
}

void CTickTSModuleWnd::DrawGroupKeyCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  DrawModuleText(pDC, rect, CellText(nRow, nField), nRow, DT_LEFT);
}

void CTickTSModuleWnd::DrawKindCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  const int code = GetTickFieldValue(CellTick(nRow, nField), nField);
  // The range test keeps an unexpected code from loading a string of another group: kind 11 would
  // reach 60180, a side string.
  const UINT id = code >= 1 && code <= 5 ? kTsmKindBase + static_cast<UINT>(code) : kTsmNoValue;
  DrawModuleText(pDC, rect, win::LoadStringText(id), nRow, DT_LEFT);
}

void CTickTSModuleWnd::DrawSideCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  const int code = GetTickFieldValue(CellTick(nRow, nField), nField);
  // Codes other than 1 and 2 show the no-value string.
  const UINT id = code >= 1 && code <= 2 ? kTsmSideBase + static_cast<UINT>(code) : kTsmNoValue;
  DrawModuleText(pDC, rect, win::LoadStringText(id), nRow, DT_LEFT);
}

void CTickTSModuleWnd::DrawRangeCell(CDC* pDC, const CRect& rect, int nRow, int nField) {
  DrawModuleText(pDC, rect, CellText(nRow, nField), nRow, DT_RIGHT);
}

void CTickTSModuleWnd::DrawStateCell(CDC* pDC, const CRect& rect, int nRow, int /*nField*/) {
  std::string text;
  // Uses the state FindLinkedTick stored and not the row's own field, so a linked row shows the
  // state of its linked tick. For state 2 with a link, that tick's time follows in brackets, as in
  // "(10:15:30)"; without a link the state text stands alone.
  if (nRowState >= 0 && nRowState <= 2) {
    text = win::LoadStringText(kTsmStateBase + static_cast<UINT>(nRowState));
    if (nRowState == 2 && nLinkedIndex != -1) {
      std::string time;
      GetTickFieldText(nLinkedIndex, FIELD_TIME, &time, 0);
      text += "(" + time + ")";
    }
  } else {
    text = win::LoadStringText(kTsmNoValue);
  }
  DrawModuleText(pDC, rect, text, nRow, DT_LEFT);
}
