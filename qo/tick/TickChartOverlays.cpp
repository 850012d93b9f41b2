// The overlays of the intraday chart's price area: the day's high and low labels, the CDP
// levels with their marks, the user's alert lines with their price tags, and the marks of the
// user's orders and deals.
#include <algorithm>
#include <climits>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChartOverlay.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeCenter.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

constexpr int kOverlaySlotMaxLabel = 445;
constexpr int kOverlaySlotMinLabel = 446;
constexpr int kOverlaySlotCdpLine = 441;
constexpr int kOverlaySlotCdpMark = 442;
constexpr int kOverlaySlotOrderTag = 74;
constexpr COLORREF kOverlayAlertColour = RGB(255, 0, 128);
constexpr UINT kOverlayAlertLabelId = 47363;
constexpr UINT kOverlayMaxPrefixId = 39145;
constexpr UINT kOverlayMirrorSuffixId = 39146;
constexpr int kOverlayDataInset = 10;

// Saves the DC and clips it to the area; the destructor puts both back.
class COverlayClip {
 public:
  // SaveDC runs in the initialiser list, before the clip and background mode change, so the saved
  // state is the caller's own.
  COverlayClip(CDC* pDC, const RECT& area) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) {
    m_pDC->IntersectClipRect(&area);
    m_pDC->SetBkMode(TRANSPARENT);
  }
  // RestoreDC also undoes fonts and text colours set meanwhile, which is why DrawPriceTag and
  // DrawOrderMarkList never select the old ones back.
  ~COverlayClip() { m_pDC->RestoreDC(m_nSaved); }

 private:
  CDC* m_pDC;
  int m_nSaved;
};

}  // namespace

// ---- The day's high and low ----

BOOL CTickChartWnd::CalcMaxMinRects(CDC* pDC, CStockKey* pKey, CTickModeData* pMode,
                                    CFontRef* pFont, const CRect& rcPrice, BOOL bIsMax, RECT* pOut,
                                    std::string* pText) {
  if (pOut) ::SetRectEmpty(pOut);
  if (pText) pText->clear();
  if (!pKey || !pFont || !pMode || !pMode->GetShowMaxMinPrice() || !pOut || !pText) return FALSE;
  CRect area = rcPrice;
  PricePaintFrame frame = m_paintFrame;
  // Both the area and the rows move right by the inset. frame is a copy, so the stored
  // m_paintFrame keeps its own edges.
  if (!IsPlainTickChart() && !m_bTickMode) {
    area.left += kOverlayDataInset;
    frame.rcUpper.left += kOverlayDataInset;
    frame.rcLower.left += kOverlayDataInset;
  }
  const int pos = bIsMax ? m_nMaxPos : m_nMinPos;
  const int price = bIsMax ? m_nMaxPrice : m_nMinPrice;
  // INT_MIN stands for no position or no price, and INT_MAX is refused as a price too, so no label
  // is placed from a sentinel.
  if (pos == INT_MIN || price == INT_MIN || price == INT_MAX) return FALSE;
  std::string priceText;
  pKey->GetPriceString(price, priceText, 0);
  std::string text = win::LoadStringText(kOverlayMaxPrefixId) + priceText;
  // The position is a tick index in tick mode and a time otherwise, so each case has its own
  // mapping to x.
  const int x = m_bTickMode ? XOfVisibleTick(area, pos) : XOfTime(area, pos, FALSE);
  // The height comes from the frame DrawPriceArea stored, so the label lines up with the series
  // only after that method has run.
  const int y = YOfPrice(price, frame.rcUpper, frame.rcLower, frame.nRefPrice, frame.nTop,
                         frame.nBottom, frame.bSingle);
  CSize size;
  pFont->GetTextExtent(size, pDC, text);
  BOOL mirrored = FALSE;
  const CRect box = tickoverlay::MaxMinBox(x, y, size.cx, size.cy, bIsMax, area.right, &mirrored);
  // In the mirrored form the price comes first and a suffix replaces the prefix; the box keeps the
  // size measured with the prefix.
  if (mirrored) text = priceText + win::LoadStringText(kOverlayMirrorSuffixId);
  *pOut = box;
  *pText = text;
  return TRUE;
}

// Both label rectangles are emptied first, so one that is still empty afterwards means that its
// label was not drawn. FindSeriesStart reads them for partial repaints.
void CTickChartWnd::DrawMaxMin(CDC* pDC, CStockKey* pKey, CColorScheme* pColors,
                               const CRect& rcPrice) {
  m_rcMaxLabel.SetRectEmpty();
  m_rcMinLabel.SetRectEmpty();
  CFontRef* font = nullptr;
  CTickModeData* mode = GetModeData();
  if (!pDC || !GetChartFont(&font, FALSE) || !mode || !mode->GetShowMaxMinPrice() || !pKey ||
      !pColors || !font->GetFont())
    return;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* oldFont = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->GetTextColor();
  for (BOOL isMax : {TRUE, FALSE}) {
    RECT rc{};
    std::string text;
    if (!CalcMaxMinRects(pDC, pKey, mode, font, rcPrice, isMax, &rc, &text)) continue;
    CRect box(rc);
    // A label that sticks out of the price area on any side is dropped whole, not cut. One that
    // ends exactly on the edge is kept.
    if (box.left < rcPrice.left || box.right > rcPrice.right || box.top < rcPrice.top ||
        box.bottom > rcPrice.bottom)
      continue;
    pDC->SetTextColor(pColors->GetColor(isMax ? kOverlaySlotMaxLabel : kOverlaySlotMinLabel));
    pDC->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    (isMax ? m_rcMaxLabel : m_rcMinLabel) = box;
  }
  pDC->SetTextColor(oldText);
  pDC->SelectObject(oldFont);
  pDC->SetBkMode(oldMode);
}

// ---- Horizontal price lines ----

int CTickChartWnd::DrawHorizontalPriceLine(CDC* pDC, const CRect& priceArea, int nPrice,
                                           COLORREF crColor, BOOL bNoTag,
                                           const std::string& label) {
  CStockKey* key = GetStockKey();
  int position = 0, kind = 0;
  // A range of 0 to 0 counts as no scale. A price outside the range is refused, not clamped: with
  // 950 to 1050 painted, 1060 draws nothing and gives INT_MIN, the callers' sign that there is no
  // line. The price grid methods set this range, so the grid has to be painted first.
  if (!pDC || !key || (m_nPaintPriceMax == 0 && m_nPaintPriceMin == 0) ||
      !GetRefPosition(key, &position, &kind) || nPrice < m_nPaintPriceMin ||
      nPrice > m_nPaintPriceMax || !GetModeData())
    return INT_MIN;
  BOOL found = FALSE;
  const int ref = GetRefPrice(key, &found);
  // Only the two-row scale needs a valid reference; the linear one goes on with 0 in its place.
  const bool refValid = found && IsValidPrice(ref, key->GetSymbolType(), key->GetSubType());
  int y = 0;
  if (IsRefOutside(position)) {
    // One linear scale over the area, as the price line is painted.
    y = YOfPrice(nPrice, priceArea, RECT{}, refValid ? ref : 0, m_nPaintPriceMax, m_nPaintPriceMin,
                 TRUE);
  } else {
    RECT upper{}, lower{};
    int split = 0;
    if (!refValid || !SplitRow(key, ref, priceArea, &upper, &lower, &split)) return INT_MIN;
    y = YOfPrice(nPrice, upper, lower, ref, m_nPaintPriceMax, m_nPaintPriceMin, FALSE);
  }
  // One pixel stays free at either end for the frame: an area from 100 to 300 gets a line over 101
  // to 298.
  pDC->FillSolidRect(priceArea.left + 1, y, priceArea.Width() - 2, 1, crColor);
  // The CDP levels pass -1 and get a bare line; the alert lines pass 0 and get a tag.
  if (bNoTag == 0) DrawPriceTag(pDC, key, priceArea, y, nPrice, crColor, label);
  return y;
}

void CTickChartWnd::DrawPriceTag(CDC* pDC, CStockKey* pKey, const CRect& rcArea, int y, int nPrice,
                                 COLORREF colour, const std::string& label) {
  CFontRef* textFont = nullptr;
  CFontRef* digitFont = nullptr;
  if (!pDC || !pKey || nPrice == INT_MIN || !GetChartFont(&textFont, TRUE) ||
      !GetChartFont(&digitFont, FALSE) || !textFont->GetFont() || !digitFont->GetFont())
    return;
  COverlayClip clip(pDC, rcArea);
  pDC->SetTextColor(colour);
  std::string priceText;
  if (pKey->GetSymbolType() == 1)
    priceText = FormatScaledValue(pKey, nPrice, FALSE);
  else
    pKey->GetPriceString(nPrice, priceText, 1);
  CSize labelSize, priceSize;
  textFont->GetTextExtent(labelSize, pDC, label);
  digitFont->GetTextExtent(priceSize, pDC, priceText);
  CRect rcLabel, rcPrice;
  tickoverlay::PriceTagBoxes(rcArea, y, labelSize, priceSize, &rcLabel, &rcPrice);
  // Only the label box is tested, and only vertically. If it touches the top or bottom edge, both
  // texts are left out while the line itself stays.
  if (rcLabel.top <= rcArea.top || rcLabel.bottom >= rcArea.bottom) return;
  pDC->SelectObject(textFont->GetFont());
  pDC->DrawText(label, &rcLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  pDC->SelectObject(digitFont->GetFont());
  pDC->DrawText(priceText, &rcPrice, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// ---- CDP levels ----

void CTickChartWnd::DrawCdpLevels(CDC* pDC, CStockKey* pKey, const CRect& rcPrice,
                                  const CRect& rcStrip) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !pKey || !mode || !mode->GetShowCDP() || !GetScheme()) return;
  // Index i means the same level here, in m_cdpLevels and in DrawCdpMarks. An entry is INT_MIN
  // when its line was not drawn.
  int levelY[4];
  for (int i = 0; i < 4; ++i)
    levelY[i] =
        DrawHorizontalPriceLine(pDC, rcPrice, m_cdpLevels[i].nValue,
                                GetScheme()->GetColor(kOverlaySlotCdpLine), -1, std::string());
  DrawCdpMarks(pDC, levelY, rcStrip);
}

void CTickChartWnd::DrawCdpMarks(CDC* pDC, const int (&levelY)[4], const CRect& rcStrip) {
  // Cleared before the checks, so a level without a mark keeps no rectangle from an earlier paint.
  for (CdpLevel& level : m_cdpLevels) level.rcLabel.SetRectEmpty();
  CFontRef* font = nullptr;
  if (!pDC || !GetChartFont(&font, FALSE) || !font->GetFont() || !GetScheme()) return;
  CSize star;
  font->GetTextExtent(star, pDC, "*");
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CFont* oldFont = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->SetTextColor(GetScheme()->GetColor(kOverlaySlotCdpMark));
  for (int i = 0; i < 4; ++i) {
    if (levelY[i] == INT_MIN) continue;
    CRect box = tickoverlay::CdpMarkBox(rcStrip, levelY[i], star.cx, star.cy);
    m_cdpLevels[i].rcLabel = box;
    pDC->DrawText("*", &box, DT_CENTER | DT_SINGLELINE);
  }
  pDC->SetTextColor(oldText);
  pDC->SelectObject(oldFont);
  pDC->SetBkMode(oldMode);
}

// ---- Alert lines ----

void CTickChartWnd::DrawAlertLines(CDC* pDC, const CRect& rcPrice) {
  const std::string label = win::LoadStringText(kOverlayAlertLabelId);
  CTickModeData* mode = GetModeData();
  CStockKey* key = GetStockKey();
  int position = 0, kind = 0;
  if (!pDC || !mode || !mode->GetShowAlertPrice() || !key ||
      (m_nPaintPriceMax == 0 && m_nPaintPriceMin == 0) || !GetRefPosition(key, &position, &kind))
    return;
  // Alerts are held as text, so each becomes an integer price with the symbol's decimals. One
  // outside the painted range is dropped by DrawHorizontalPriceLine.
  for (const std::string& text : m_alertPrices)
    DrawHorizontalPriceLine(pDC, rcPrice, tickoverlay::AlertPriceOf(text, key->GetDecimalPt()),
                            kOverlayAlertColour, 0, label);
}

// ---- Order and deal marks ----

void CTickChartWnd::DrawOrderMarks(CDC* pDC, const CRect& rcChart, const CRect& rcPrice) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !DealMgr() || !GetStockKey() || !mode || !mode->GetShowMOPrice()) return;
  // Each group is split into buys and sells that are placed separately, so it yields at most one
  // arrow per side.
  for (const auto& [key, records] : m_tradeMarks) {
    std::vector<CTradeQueryRecord*> buy, sell;
    for (CTradeQueryRecord* r : records) {
      if (!r || !tickoverlay::OrderMarkShows(r->nOrderType, r->nOrdered, r->nCancelled, r->nMatched,
                                             r->nStatus))
        continue;
      if (r->cSide == 'B')
        buy.push_back(r);
      else if (r->cSide == 'S')
        sell.push_back(r);
    }
    const BOOL both = !buy.empty() && !sell.empty();
    DrawOrderMarkList(pDC, rcChart, rcPrice, buy, 1, both);
    DrawOrderMarkList(pDC, rcChart, rcPrice, sell, 0, both);
  }
}

void CTickChartWnd::DrawOrderMarkList(CDC* pDC, const CRect& /*rcChart*/, const CRect& rcPrice,
                                      const std::vector<CTradeQueryRecord*>& records, int nSide,
                                      BOOL bBothSides) {
  CFontRef* textFont = nullptr;
  CFontRef* digitFont = nullptr;
  CStockKey* key = GetStockKey();
  if (!pDC || records.empty() || !key || !GetChartFont(&textFont, TRUE) ||
      !GetChartFont(&digitFont, FALSE) || !textFont->GetFont() || !digitFont->GetFont())
    return;
  COverlayClip clip(pDC, rcPrice);
  const COLORREF defaultColour = GetSchemeColor(GetScheme(), kOverlaySlotOrderTag);
  // Buys start below and to the right, sells above and to the left.
  BOOL above = nSide ? FALSE : TRUE;
  BOOL toLeft = above;
  std::vector<CRect> rects;
  BOOL placed = FALSE;
  // Up to four places are tried. For buys alone these are below right, below left, above right,
  // above left. When the group has both sides the loop ends after the second try, which keeps buys
  // below and sells above.
  for (int attempt = 0; attempt < 4 && !placed; ++attempt) {
    placed = PlaceTradeMarks(pDC, rcPrice, records, &rects, above, toLeft);
    if (placed) break;
    toLeft = !toLeft;
    if (attempt == 1) {
      if (bBothSides) break;
      above = !above;
    }
  }
  // The expected layout is the arrow, then two boxes per record: three records give seven
  // rectangles, the last record using 5 and 6. The size test guards the indexing below.
  if (!placed || rects.size() != 2 * records.size() + 1) return;
  for (size_t k = 0; k < records.size(); ++k) {
    const CTradeQueryRecord& r = *records[k];
    COLORREF colour = defaultColour;
    TradeMarkColour(&colour, r.cSide, r.nOrderType);
    pDC->SetTextColor(colour);
    // One arrow serves the whole list and takes the colour of the first record.
    if (k == 0) {
      const CRect& arrow = rects[0];
      DrawUpDownArrow(pDC, !above, colour, arrow.left, arrow.top, arrow.Width(), arrow.Height(), 0);
    }
    // The scale is ten to the power of nDecimals: 2 gives 100 and 0 gives 1.
    int price = static_cast<int>(COrderUtil::Double2Long(r.dPrice, [&] {
      int base = 1;
      for (int i = 0; i < r.nDecimals; ++i) base *= 10;
      return base;
    }()));
    std::string value;
    FormatDealValue(key, &price, r.nPriceType, r.nOrderKind, &value);
    CRect box = rects[1 + 2 * k];
    CRect text = rects[2 + 2 * k];
    pDC->SelectObject(textFont->GetFont());
    pDC->DrawText(TradeMarkLabel(r.cSide, r.nOrderType), &box, DT_VCENTER | DT_SINGLELINE);
    pDC->SelectObject(digitFont->GetFont());
    pDC->DrawText(value, &text, DT_VCENTER | DT_SINGLELINE);
  }
}
