// The order-queue window's painting: the two sides' headers, cell grids and depth tables.
#include <algorithm>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickBAOrderQueueWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/VSContainer.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

constexpr int kOqSlotBack = 20;
constexpr int kOqSlotFlat = 21;
constexpr int kOqSlotRise = 28;
constexpr int kOqSlotFall = 29;
constexpr int kOqSlotText = 92;
constexpr int kOqSlotTitleBack = 399;
constexpr int kOqSlotBidCell = 400;
constexpr int kOqSlotAskCell = 401;
constexpr int kOqSlotRemovedHead = 402;
constexpr int kOqSlotAdded = 403;
constexpr int kOqSlotCallout = 404;
constexpr int kOqSlotBorder = 405;
constexpr int kOqSlotGrid = 407;
// Colours the volume column of the depth table and also the outline of the callout, so a change
// here shows in both.
constexpr int kOqSlotDepthVolume = 408;
constexpr int kOqSlotCalloutText = 409;
constexpr int kOqSlotStrike = 383;
// Text resource that FitText returns in place of a value when the space is too small for even one
// wide character and the dots.
constexpr UINT kOqTooNarrow = 39113;
constexpr UINT kOqOrdersUnit = 62624;
constexpr UINT kOqAverageUnit = 62625;
constexpr UINT kOqChangeText = 62626;
// Queue values of 500 and above are drawn bold; 499 stays regular.
constexpr int kOqBoldFrom = 500;
// Strip kept free at a region's right edge for the scroll bar. It must match kOqWndBarWidth, the
// width PlaceBar gives the bar, or cells and texts would run under it.
constexpr int kOqBarWidth = 16;
constexpr int kOqItemPad = 10;
// Holds no horizontal alignment; each caller adds DT_LEFT, DT_RIGHT or DT_CENTER.
constexpr UINT kOqCellFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// What differs between the sides when they are painted. The depth labels are taken as
// firstDepthLabel plus the row number, so their text resources must have consecutive ids.
struct OqSideTexts {
  UINT title, label, firstDepthLabel;
  int priceField, volumeField, cellSlot;
};
// Indexed by side: the ask side, then the bid side.
constexpr OqSideTexts kOqSideTexts[2] = {
    {62621, 62623, 62524, FIELD_ASK_PRICE1, FIELD_ASK_VOLUME1, kOqSlotAskCell},
    {62620, 62622, 62513, FIELD_BID_PRICE1, FIELD_BID_VOLUME1, kOqSlotBidCell},
};

// The price and volume fields of depth level 2..10 of a side.
int OqDepthPriceField(int nSide, int nLevel) {
  // Relies on consecutive field ids in two runs. Level 3 of the bid side gives FIELD_BID_PRICE1 +
  // 2, while level 8, above FIELD_DEPTH_LEVELS, gives FIELD_BID_PRICE6 + 2.
  const bool bid = nSide == CTickBAOrderQueueWnd::kBid;
  if (nLevel <= FIELD_DEPTH_LEVELS) return (bid ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1) + nLevel - 1;
  return (bid ? FIELD_BID_PRICE6 : FIELD_ASK_PRICE6) + nLevel - 6;
}
// Follows the same two-run numbering as the price fields; both must change together, or a row
// would pair the price of one level with the volume of another.
int OqDepthVolumeField(int nSide, int nLevel) {
  const bool bid = nSide == CTickBAOrderQueueWnd::kBid;
  if (nLevel <= FIELD_DEPTH_LEVELS)
    return (bid ? FIELD_BID_VOLUME1 : FIELD_ASK_VOLUME1) + nLevel - 1;
  return (bid ? FIELD_BID_VOLUME6 : FIELD_ASK_VOLUME6) + nLevel - 6;
}

}  // namespace

// Picks the colour slot of a price by comparing it with the reference price. With a reference of
// 100, 101 is a rise, 99 a fall and 100 flat. A price of zero, a missing price or a missing
// reference also counts as flat, so an empty quote is never shown as a fall.
int CTickBAOrderQueueWnd::PriceSlot(int nValue) {
  CStockKey* key = GetStockKey();
  const int reference = key ? key->GetField(FIELD_REF_PRICE) : FIELD_NO_VALUE;
  if (nValue == 0 || nValue == FIELD_NO_VALUE || reference == FIELD_NO_VALUE) return kOqSlotFlat;
  return nValue > reference ? kOqSlotRise : nValue < reference ? kOqSlotFall : kOqSlotFlat;
}

// Returns the text unchanged if it fits, else the longest beginning that fits with three dots
// after it. Widths are measured with the font selected in pDC, so the drawing font must be
// selected before the call.
std::string CTickBAOrderQueueWnd::FitText(CDC* pDC, const std::string& text, const CRect& rect) {
  const int width = pDC->GetTextExtent(text).cx;
  if (width <= rect.Width()) return text;
  std::string out = text;
  size_t k = text.size();
  while (k > 0) {
    out = text.substr(0, k) + "...";
    if (pDC->GetTextExtent(out).cx <= rect.Width()) break;
    // Step back over a whole double-byte character.
    const unsigned char before = static_cast<unsigned char>(text[k - 1]);
    // Two bytes is a first guess, which the loop below corrects for longer characters. In UTF-8 國
    // is E5 9C 8B: k drops by 2 onto 9C, a continuation byte, then by one more onto E5, so the cut
    // falls before the whole character.
    k -= before >= 0x80 && k >= 2 ? 2 : 1;
    while (k > 0 && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) --k;
  }
  if (k == 0) out = "...";
  // Below the width of one wide character plus dots a shortened value would say nothing. With a
  // text of 200 pixels and a sample of 30, a cell of 25 gets the replacement text and a cell of 40
  // gets the shortened one. A text narrower than the sample sets the limit itself.
  const int sample = pDC->GetTextExtent("國...").cx;
  if (rect.Width() < std::min(width, sample)) return win::LoadStringText(kOqTooNarrow);
  return out;
}

// Paints through the pane's buffer when there is one, to avoid flicker, and straight to pDC
// otherwise. The whole content is drawn each time, but only the clip rectangle is cleared and
// copied.
void CTickBAOrderQueueWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CRect clip;
  pDC->GetClipBox(&clip);
  // An empty clip box would clear and copy nothing, so the full client area is taken.
  if (clip.IsRectEmpty()) clip = client;
  CDC* target = buffer ? buffer : pDC;
  target->FillSolidRect(&clip, GetSchemeColor(GetScheme(), kOqSlotBack));
  DrawContent(target);
  if (buffer)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), buffer, clip.left, clip.top,
                SRCCOPY);
}

// Draws the window into a given DC, including the scroll bars and buttons, which are child windows
// and so not part of DrawContent.
void CTickBAOrderQueueWnd::FillBackground(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetScheme() || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kOqSlotBack));
  if (!GetPaneHost()) return;
  DrawContent(pDC);
  for (auto& box : m_containers)
    if (box) box->PrintScrollBar(pDC, nOffsetFactor);
  for (CQOTwoStateBtn* button : {m_pLayoutButton.get(), m_pDepthButton.get()}) {
    if (!button || !button->GetSafeHwnd() || !button->IsWindowVisible()) continue;
    CRect rc;
    button->GetWindowRect(&rc);
    ScreenToClient(&rc);
    const CPoint origin = pDC->GetViewportOrg();
    // A button paints itself from its own origin, so the viewport is moved to its place first.
    // With factor 1 and a button at (284, 18) the origin shifts by just that; it is put back
    // before the next button.
    pDC->SetViewportOrg(origin.x + nOffsetFactor * rc.left, origin.y + nOffsetFactor * rc.top);
    button->Printing(pDC);
    pDC->SetViewportOrg(origin);
  }
}

// Paints both sides in layers: grid, headers, cells, depth tables and last the borders. Later
// layers cover earlier ones, so the order matters. Font and colours are selected here for the
// helpers and restored at the end.
void CTickBAOrderQueueWnd::DrawContent(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  CColorScheme* scheme = GetScheme();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  // Leaves before anything is selected, so there is nothing to restore on this path.
  if (!mode || !scheme || !font || !font->GetFont()) return;
  CFont* oldFont = pDC->SelectObject(font->GetFont());
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(scheme, kOqSlotBack));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, kOqSlotText));
  const orderqueue::RowHeights h = Heights(pDC);
  // Cells are indented by the width of one wide character; headers and depth tables start at the
  // region's own left edge.
  const int a = pDC->GetTextExtent("國").cx;
  for (int side : {kBid, kAsk}) DrawGrid(pDC, m_sides[side].region, h);
  DrawHeader(pDC, kBid, h);
  DrawHeader(pDC, kAsk, h);
  CRect askCells = m_sides[kAsk].region;
  askCells.left += a;
  CRect bidCells = m_sides[kBid].region;
  bidCells.left += a;
  int askTop = DrawCells(pDC, kAsk, askCells, h);
  int bidTop = DrawCells(pDC, kBid, bidCells, h);
  // Side by side both depth tables start at the same height, below the longer queue. If the ask
  // cells end at y 120 and the bid cells at 160, both tables start at 160. Stacked, each follows
  // its own cells.
  if (!m_nBAVertical) askTop = bidTop = std::max(askTop, bidTop);
  if (m_nBAShow) {
    DrawDepthTable(pDC, kAsk, askTop, h);
    DrawDepthTable(pDC, kBid, bidTop, h);
  }
  // Borders round both regions.
  CPen pen(PS_SOLID, 1, GetSchemeColor(scheme, kOqSlotBorder));
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  // Rectangle leaves out its right and bottom edge, so the bid frame is extended one pixel past
  // the start of the ask region. Its last line then falls on the first line of the ask frame and
  // the two share one border.
  CRect bid = m_sides[kBid].region;
  if (m_nBAVertical)
    bid.bottom = m_sides[kAsk].region.top + 1;
  else
    bid.right = m_sides[kAsk].region.left + 1;
  pDC->Rectangle(&bid);
  pDC->Rectangle(&m_sides[kAsk].region);
  // The pen is a local object and must be out of the DC before it is destroyed.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(oldFont);
}

// Draws one line under the title and then one at the top of each row. The line positions use the
// same sums as DrawCells, so a line always lies on a cell's top pixel. h.row must be positive for
// the loop to end.
void CTickBAOrderQueueWnd::DrawGrid(CDC* pDC, const CRect& region,
                                    const orderqueue::RowHeights& h) {
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kOqSlotGrid));
  CPen* old = pDC->SelectObject(&pen);
  const auto line = [&](int y) {
    pDC->MoveTo(region.left, y);
    pDC->LineTo(region.right, y);
  };
  int y = region.top + h.title;
  if (y < region.bottom) line(y);
  y += h.header;
  while (y < region.bottom) {
    line(y);
    y += h.row;
  }
  pDC->SelectObject(old);
}

// Draws the title bar and below it one line of items: label, best price, volume, number of orders
// and average volume per order. Each of the two rows is left out if the region is too low for it.
void CTickBAOrderQueueWnd::DrawHeader(CDC* pDC, int nSide, const orderqueue::RowHeights& h) {
  CRect r = m_sides[nSide].region;
  if (r.top + h.title > r.bottom) return;
  CColorScheme* scheme = GetScheme();
  const OqSideTexts& texts = kOqSideTexts[nSide];
  CRect title(r.left, r.top, r.right, r.top + h.title);
  pDC->FillSolidRect(&title, GetSchemeColor(scheme, kOqSlotTitleBack));
  // Side by side the bar stands at the right edge of the ask region, so the bid side keeps its
  // full width. The title background was filled before this and still spans the region.
  if (nSide == kAsk || m_nBAVertical) r.right -= kOqBarWidth;
  title.right = r.right;
  std::string text = win::LoadStringText(texts.title);
  if (nSide == kAsk) text = FitText(pDC, text, title);
  pDC->SetTextColor(GetSchemeColor(scheme, kOqSlotText));
  pDC->SetBkColor(GetSchemeColor(scheme, kOqSlotTitleBack));
  pDC->DrawText(text, &title, DT_CENTER | kOqCellFormat);
  if (title.bottom + h.header > r.bottom) return;
  CStockKey* key = GetStockKey();
  std::string price;
  int priceValue = 0, volume = 0;
  std::string volumeText;
  if (key) {
    priceValue = key->GetFieldString(texts.priceField, price, 0);
    // With no bid price the ask price is shown instead; the volume stays that of the bid side.
    if (nSide == kBid && price.empty())
      priceValue = key->GetFieldString(FIELD_ASK_PRICE1, price, 0);
    volume = key->GetFieldString(texts.volumeField, volumeText, 0);
  }
  const Side& s = m_sides[nSide];
  // The reported total is preferred, since the cells may cover only part of the queue. If it is
  // zero the cells are counted.
  const int count = s.total ? s.total : static_cast<int>(s.cells.size());
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d", count);
  const std::string countText = buf + win::LoadStringText(kOqOrdersUnit);
  // A volume of 1234 over 40 orders gives 30.85. No orders or no volume gives 0.00, which also
  // avoids dividing by zero.
  const double average =
      count && volume != FIELD_NO_VALUE ? static_cast<double>(volume) / count : 0.0;
  std::snprintf(buf, sizeof buf, "%.2f", average);
  const std::string averageText = buf + win::LoadStringText(kOqAverageUnit);
  struct Item {
    std::string text;
    int slot;
  };
  const Item items[] = {{win::LoadStringText(texts.label), kOqSlotText},
                        {price, PriceSlot(priceValue)},
                        {volumeText, kOqSlotText},
                        {countText, kOqSlotText},
                        {averageText, kOqSlotText}};
  pDC->SetBkColor(GetSchemeColor(scheme, kOqSlotBack));
  int left = r.left;
  for (const Item& item : items) {
    // Each item takes its text width plus 10 pixels, cut off at the region's edge. With the edge
    // at 200, an item starting at 190 with a 30 pixel text gets only 10 pixels, and the items
    // after it have no width left.
    const int right = std::min(left + pDC->GetTextExtent(item.text).cx + kOqItemPad,
                               static_cast<int>(r.right));
    CRect cell(std::min(left, static_cast<int>(r.right)), title.bottom, right,
               title.bottom + h.header);
    pDC->SetTextColor(GetSchemeColor(scheme, item.slot));
    pDC->DrawText(FitText(pDC, item.text, cell), &cell, DT_LEFT | kOqCellFormat);
    left = right;
  }
}

// Fills whole rows with right-aligned queue values and returns the y below the last row drawn,
// where the depth table may start. If not even one column fits, this is the y right below the
// header.
int CTickBAOrderQueueWnd::DrawCells(CDC* pDC, int nSide, CRect region,
                                    const orderqueue::RowHeights& h) {
  region.right -= kOqBarWidth;
  const Side& s = m_sides[nSide];
  CColorScheme* scheme = GetScheme();
  int top = region.top + h.title + h.header;
  const int width = CellWidth(pDC, nSide);
  const int columns = width > 0 ? region.Width() / width : 0;
  if (columns <= 0) return top;
  // Side by side both sides scroll with the ask side's bar; stacked, each has its own.
  const orderqueue::ScrollState bar = BarState(m_nBAVertical ? nSide : kAsk);
  // The scroll position counts rows, not cells: position 2 with 5 columns starts at cell 10. A
  // position past the last cell draws none, and the depth table moves up to the header.
  size_t index = static_cast<size_t>(std::max(0, bar.known ? bar.pos : 0)) * columns;
  const int shown = std::min<int>(static_cast<int>(s.cells.size()), orderqueue::kMaxShownCells);
  const bool more = orderqueue::ShowsMoreMark(static_cast<int>(s.cells.size()), s.total);
  // The mark for further orders takes one slot of its own after the last shown cell.
  const int slots = shown + (more ? 1 : 0);
  CFont* current = pDC->SelectObject(static_cast<CFont*>(nullptr));
  pDC->SelectObject(current);
  LOGFONT lf{};
  CFont bold;
  // Without a font to copy, bold stays without a handle and large values are drawn in the regular
  // font.
  if (current && current->GetLogFont(&lf)) {
    lf.lfWeight = FW_BOLD;
    bold.CreateFontIndirect(&lf);
  }
  while (top + h.row <= region.bottom && static_cast<int>(index) < slots) {
    for (int c = 0; c < columns && static_cast<int>(index) < slots; ++c, ++index) {
      const CRect cell(region.left + c * width, top, region.left + (c + 1) * width, top + h.row);
      if (cell.right > region.right) break;
      if (static_cast<int>(index) >= shown) {
        CRect mark = cell;
        mark.DeflateRect(0, 1);
        pDC->SetTextColor(GetSchemeColor(scheme, kOqSideTexts[nSide].cellSlot));
        pDC->SetBkColor(GetSchemeColor(scheme, kOqSlotBack));
        pDC->DrawText("...", &mark, DT_RIGHT | kOqCellFormat);
        continue;
      }
      const OrderQueueCell& cellData = s.cells[index];
      const std::string text = orderqueue::ValueText(cellData.Value);
      CFont* before = nullptr;
      // Bold must be selected before the width is measured, because the fill, the strike line and
      // the callout all build on that width.
      if (cellData.Value >= kOqBoldFrom && bold.GetSafeHandle()) before = pDC->SelectObject(&bold);
      const int tw = pDC->GetTextExtent(text).cx;
      const COLORREF back =
          GetSchemeColor(scheme, cellData.Kind == OrderQueueCell::kAdded ? kOqSlotAdded : kOqSlotBack);
      // Starts one pixel below the cell's top so that the grid line there survives.
      CRect fill(cell.right - tw - 2, cell.top + 1, cell.right, cell.bottom);
      pDC->FillSolidRect(&fill, back);
      pDC->SetBkColor(back);
      pDC->SetTextColor(GetSchemeColor(scheme, cellData.Kind == OrderQueueCell::kRemovedHead
                                                   ? kOqSlotRemovedHead
                                                   : kOqSideTexts[nSide].cellSlot));
      CRect textRect = cell;
      pDC->DrawText(text, &textRect, DT_RIGHT | kOqCellFormat);
      if (cellData.Kind == OrderQueueCell::kRemovedInside) {
        CPen strike(PS_SOLID, 2, GetSchemeColor(scheme, kOqSlotStrike));
        CPen* old = pDC->SelectObject(&strike);
        const int y = fill.top + fill.Height() / 2;
        pDC->MoveTo(fill.left, y);
        pDC->LineTo(fill.right, y);
        pDC->SelectObject(old);
      }
      // The regular font must be back before the callout is drawn, and before bold is destroyed at
      // the end of the method.
      if (before) pDC->SelectObject(before);
      if (cellData.Kind == OrderQueueCell::kChanged)
        DrawCallout(pDC, m_sides[nSide].region, cell, tw, cellData.Change);
    }
    top += h.row;
  }
  return top;
}

// Draws a speech bubble above a changed cell, its tip at the middle of the value. It covers only
// what lies above the cell, which is already painted, so later rows do not overwrite it.
void CTickBAOrderQueueWnd::DrawCallout(CDC* pDC, const CRect& region, const CRect& cell,
                                       int nValueWidth, int nChange) {
  CColorScheme* scheme = GetScheme();
  const std::string label = win::LoadStringText(kOqChangeText);
  const std::string value = orderqueue::ValueText(nChange);
  const CSize size = pDC->GetTextExtent(label + value);
  const int x = cell.right - nValueWidth / 2;
  const int y = cell.top;
  // The 9 extra pixels are the text margins, 5 left and 4 right; the 7 in the height are 4 above
  // and 3 below. A text of 40 by 14 gives a box of 49 by 21.
  const int w = size.cx + 9;
  const int bottom = y - 4;
  const int top = bottom - (size.cy + 7);
  // The bubble normally extends to the left and turns right near the region's left edge. With x
  // 100, a text 60 wide and the region starting at 50, 41 is less than 50, so the box starts at 96
  // and runs right.
  const bool right = x - size.cx + 1 < region.left;
  const int left = right ? x - 4 : x + 4 - w;
  // Six points: the tip's base lies on the bottom edge and one of its ends is a corner.
  POINT shape[6];
  if (right)
    shape[0] = {left, top}, shape[1] = {left + w, top}, shape[2] = {left + w, bottom},
    shape[3] = {x + 4, bottom}, shape[4] = {x, y}, shape[5] = {x - 4, bottom};
  else
    shape[0] = {left, top}, shape[1] = {x + 4, top}, shape[2] = {x + 4, bottom},
    shape[3] = {x, y}, shape[4] = {x - 4, bottom}, shape[5] = {left, bottom};
  CPen pen(PS_SOLID, 1, GetSchemeColor(scheme, kOqSlotDepthVolume));
  CBrush brush(GetSchemeColor(scheme, kOqSlotCallout));
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  pDC->Polygon(shape, 6);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  CRect text(left + 5, top + 4, left + w - 4, bottom - 3);
  pDC->SetBkColor(GetSchemeColor(scheme, kOqSlotCallout));
  pDC->SetTextColor(GetSchemeColor(scheme, kOqSlotCalloutText));
  pDC->DrawText(label + value, &text, DT_LEFT | kOqCellFormat);
}

// Lists levels 2 to 10 as label, price and volume in three equal columns, as far as whole rows
// fit. Level 1 is already in the header. Without a stock key it leaves s.depth as it was.
void CTickBAOrderQueueWnd::DrawDepthTable(CDC* pDC, int nSide, int nTop,
                                          const orderqueue::RowHeights& h) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  Side& s = m_sides[nSide];
  CRect region = s.region;
  if (nSide == kAsk || m_nBAVertical) region.right -= kOqBarWidth;
  CColorScheme* scheme = GetScheme();
  std::string labels[orderqueue::kDepthRows], prices[orderqueue::kDepthRows],
      volumes[orderqueue::kDepthRows];
  int priceValues[orderqueue::kDepthRows] = {};
  int widest = 0;
  // All levels are read and measured, even those scrolled out of view, so the column width does
  // not change while scrolling.
  for (int i = 0; i < orderqueue::kDepthRows; ++i) {
    const int level = i + 2;
    labels[i] = win::LoadStringText(kOqSideTexts[nSide].firstDepthLabel + static_cast<UINT>(i));
    priceValues[i] = key->GetFieldString(OqDepthPriceField(nSide, level), prices[i], 0);
    key->GetFieldString(OqDepthVolumeField(nSide, level), volumes[i], 0);
    for (const std::string* t : {&labels[i], &prices[i], &volumes[i]})
      widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(*t).cx));
  }
  // With a widest text of 50 and a region of 300 a column is 80 wide; in a region of 210 it is
  // held to 70, so that three columns always fit.
  const int column = std::min(widest + 30, region.Width() / 3);
  const orderqueue::ScrollState bar = BarState(m_nBAVertical ? nSide : kAsk);
  const int first = orderqueue::FirstDepthLevel(bar);
  s.depth = CRect(region.left, nTop, region.right, region.bottom);
  pDC->SetBkColor(GetSchemeColor(scheme, kOqSlotBack));
  for (int level = first, top = nTop; level <= 10 && top + h.row <= region.bottom;
       ++level, top += h.row) {
    // The arrays start at level 2, so first must not be below 2.
    const int i = level - 2;
    const CRect cells[3] = {CRect(region.left, top, region.left + column, top + h.row),
                            CRect(region.left + column, top, region.left + 2 * column, top + h.row),
                            CRect(region.left + 2 * column, top, region.left + 3 * column,
                                  top + h.row)};
    pDC->SetTextColor(GetSchemeColor(scheme, kOqSlotText));
    // Dropping const is harmless here: DrawText changes the rectangle only with DT_CALCRECT, which
    // these formats do not contain.
    pDC->DrawText(FitText(pDC, labels[i], cells[0]), const_cast<CRect*>(&cells[0]),
                  DT_LEFT | kOqCellFormat);
    pDC->SetTextColor(GetSchemeColor(scheme, PriceSlot(priceValues[i])));
    pDC->DrawText(FitText(pDC, prices[i], cells[1]), const_cast<CRect*>(&cells[1]),
                  DT_RIGHT | kOqCellFormat);
    pDC->SetTextColor(GetSchemeColor(scheme, kOqSlotDepthVolume));
    pDC->DrawText(FitText(pDC, volumes[i], cells[2]), const_cast<CRect*>(&cells[2]),
                  DT_RIGHT | kOqCellFormat);
  }
}
