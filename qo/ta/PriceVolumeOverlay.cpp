// The price-volume distribution overlay, its bar-chart items and their horizontal renderer,
// and its registration with the indicator factory.

#include "qo/ta/PriceVolumeOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TATitleFonts.h"
#include "feed/Fields.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

using ta::detail::KeyOf;
using ta::detail::kNoValueText;
using ta::detail::Make;
using ta::detail::Res;
using ta::detail::SetTitle;

constexpr UINT kPVText = 41191;
constexpr int kPVHistory = 420;
constexpr int kSlotBinFill = 293, kSlotCurrentFill = 294;
constexpr int kSlotBinEdge = 295, kSlotCurrentEdge = 296;
constexpr int kSlotBinText = 297, kSlotCurrentText = 298;
constexpr int kSlotFillerText = 21;
constexpr UINT kLabelFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;  // 2084

// An index outside the parameter list reads as 0, and a negative one does too because the cast
// turns it into a huge number. A short list therefore stops Calc at a bin count of 0 and gives
// BuildChartData its unlabelled case.
int PVParam(const CTAIndicator& ind, int i) {
  return static_cast<size_t>(i) < ind.GetParams().size() ? ind.GetParam(i) : 0;
}

// Used instead of plain operator[], which is undefined behaviour for a bad index. The result is a
// reference into the vector, so what GetText returns lasts only until the item list is next
// changed.
template <class T>
const T& PVAt(const std::vector<T>& v, int i) {
  if (i < 0 || static_cast<size_t>(i) >= v.size())
    throw std::out_of_range("invalid vector<T> subscript");
  return v[static_cast<size_t>(i)];
}

// A label font: the device context's font at another height; null without one.
std::unique_ptr<CFont> PVLabelFont(CDC* pDC, int height) {
  // The face is copied from whatever font is selected at the moment of the call, so the caller's
  // font has to be in the device context first.
  CFont* current = pDC ? pDC->GetCurrentFont() : nullptr;
  LOGFONT lf{};
  if (!current || !current->GetLogFont(&lf)) return nullptr;
  // A negative lfHeight asks GDI for a character height rather than a cell height. The floor of 1
  // matters because a height of 0 would select GDI's default size.
  lf.lfHeight = -std::max(height, 1);
  auto font = std::make_unique<CFont>();
  if (!font->CreateFontIndirect(&lf)) return nullptr;
  return font;
}

const CTAIndicatorRegistration g_pvRegistration{"CTAInd3013", &Make<CTAInd3013>};

}  // namespace

// ---- bar-chart items ----

void CBarChartData::AddItem(std::pair<double, double> range, double value, COLORREF fill,
                            COLORREF edge, const std::string& text, COLORREF textColor) {
  // Item i is spread over six parallel vectors, so each add and each clear must touch all six or
  // the getters would mix the attributes of different items.
  m_ranges.push_back(range);
  m_values.push_back(value);
  m_texts.push_back(text);
  m_fills.push_back(fill);
  m_edges.push_back(edge);
  m_textColors.push_back(textColor);
}

void CBarChartData::Clear() {
  m_ranges.clear();
  m_values.clear();
  m_texts.clear();
  m_fills.clear();
  m_edges.clear();
  m_textColors.clear();
}

std::pair<double, double> CBarChartData::GetRange(int i) const { return PVAt(m_ranges, i); }
double CBarChartData::GetValue(int i) const { return PVAt(m_values, i); }
const std::string& CBarChartData::GetText(int i) const { return PVAt(m_texts, i); }
COLORREF CBarChartData::GetFillColor(int i) const { return PVAt(m_fills, i); }
COLORREF CBarChartData::GetEdgeColor(int i) const { return PVAt(m_edges, i); }
COLORREF CBarChartData::GetTextColor(int i) const { return PVAt(m_textColors, i); }

// The flag, not the starting 0, decides whether a value was found: -3 and -1 give -1, while a list
// of missing values alone gives 0.
double CBarChartData::GetMaxValue() const {
  bool any = false;
  double best = 0.0;
  for (double v : m_values)
    if (v != TA_NO_VALUE && (!any || v > best)) {
      best = v;
      any = true;
    }
  return any ? best : 0.0;
}

// ---- renderers ----

CBarChartRenderer::~CBarChartRenderer() = default;

void CBarChartRenderer::Render(CDC* pDC, const CRect& rect, const CBarChartData* pData,
                               CFont* pFont, bool showText) {
  if (!pDC || !pData || pData->IsEmpty()) return;
  // Selected before DrawBars runs, because PVLabelFont derives the label font from the current
  // one. The previous font goes back afterwards so that the caller's device context is left as it
  // was.
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  DrawBars(pDC, rect, *pData, showText);
  if (pOld) pDC->SelectObject(pOld);
}

// The loop leaves out the first and last items, which are the fillers when BuildChartData has
// added both. With a "9" 12 pixels high and a thinnest inner band of 18 the result is min(24, 18)
// = 18. With two items or fewer nothing is inner and the plot height is the cap. The measurement
// uses the selected font, so call this before selecting a label font.
int CHBarChartRenderer::LabelHeight(CDC* pDC) const {
  int thinnest = m_plot.Height();
  for (size_t i = 1; i + 1 < m_thickness.size(); ++i) thinnest = std::min(thinnest, m_thickness[i]);
  return std::max(std::min(2 * pDC->GetTextExtent("9").cy, thinnest), 1);
}

void CHBarChartRenderer::Layout(CDC* pDC, const CRect& rect, const CBarChartData& data) {
  // The results are reset ahead of the early returns, so a layout that gives up leaves m_thickness
  // empty, which DrawBars takes as nothing to draw.
  m_plot = rect;
  m_thickness.clear();
  m_nWidestLabel = 0;
  if (!pDC || data.IsEmpty()) return;
  // Only the first item's lower end and the last item's upper end are read, so items must be added
  // in rising price order. The negated comparison below also turns away a NaN range.
  const double range = data.GetRange(data.GetCount() - 1).second - data.GetRange(0).first;
  if (!(range > 0) || m_plot.Width() < 1) return;
  const int h = m_plot.Height();
  for (int i = 0; i < data.GetCount(); ++i) {
    const auto [from, to] = data.GetRange(i);
    // A band of 2 in a range of 50 over 400 pixels gets 2 * 400 / 50 = 16. The fraction is
    // dropped, so the thicknesses may not add up to the plot height; they serve the label size and
    // the edge choice, while DrawBars places the bars by price.
    m_thickness.push_back(static_cast<int>((to - from) * h / range));
  }
  std::unique_ptr<CFont> font = PVLabelFont(pDC, LabelHeight(pDC));
  CFont* pOld = font ? pDC->SelectObject(font.get()) : nullptr;
  // Measured with the same label font that DrawBars creates, since DrawBars takes this width off
  // the room for the bars.
  for (int i = 0; i < data.GetCount(); ++i)
    m_nWidestLabel =
        std::max(m_nWidestLabel, static_cast<int>(pDC->GetTextExtent(data.GetText(i)).cx));
  if (pOld) pDC->SelectObject(pOld);
}

void CHBarChartRenderer::DrawBars(CDC* pDC, const CRect&, const CBarChartData& data,
                                  bool showText) {
  if (!pDC || m_thickness.empty() || data.IsEmpty()) return;
  const int n = data.GetCount();
  const double bottomValue = data.GetRange(0).first;
  const double topValue = data.GetRange(n - 1).second;
  if (!(topValue > bottomValue)) return;
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->GetTextColor();
  const double maxValue = data.GetMaxValue();
  // One item thinner than 3 pixels, fillers included, turns the edges off for all bars.
  const bool edges =
      std::all_of(m_thickness.begin(), m_thickness.end(), [](int t) { return t >= 3; });
  bool anyText = false;
  for (int i = 0; i < n; ++i) anyText = anyText || !data.GetText(i).empty();
  // Half the width of a "9", measured before the label font is selected. Without any label text no
  // gap is held back.
  const int gap = anyText ? pDC->GetTextExtent("9").cx / 2 : 0;
  std::unique_ptr<CFont> font = PVLabelFont(pDC, LabelHeight(pDC));
  CFont* pOld = font ? pDC->SelectObject(font.get()) : nullptr;
  // The longest bar must leave space for the widest label. With a width of 500, a label of 60 and
  // a gap of 4 the room is 436, so the largest value of 1000 gets 436 pixels and a value of 250
  // gets 109.
  const int room = m_plot.Width() - m_nWidestLabel - gap;
  // Prices grow upwards and pixels downwards, hence topValue - v; adding 0.5 before the cast
  // rounds to the nearest pixel. For a plot from 100 to 300 and prices 10 to 20, a price of 12.5
  // lands on 100 + 200 * 7.5 / 10 = 250.
  auto yOf = [&](double v) {
    return static_cast<int>(
        m_plot.top + (m_plot.bottom - m_plot.top) * (topValue - v) / (topValue - bottomValue) +
        0.5);
  };
  for (int i = n - 1; i >= 0; --i) {
    // When the widest label fills the plot, no item is drawn at all, but the loop still ends
    // normally so that the device context is restored below.
    if (m_nWidestLabel >= m_plot.Width()) continue;
    const double value = data.GetValue(i);
    int length = 0;
    if (value > 0 && maxValue > 0) {
      length = static_cast<int>(value * room / maxValue);
      // A positive value gets at least 5 pixels, so a tiny volume stays visible. This also covers
      // a room that the gap has made zero or negative.
      if (length <= 4) length = 5;
    }
    const auto [from, to] = data.GetRange(i);
    // Neighbouring bands share one yOf edge, and a rectangle's bottom row is not part of it, so
    // starting one pixel lower leaves a single blank row between two bars.
    const CRect bar(m_plot.left, yOf(to) + 1, m_plot.left + length, yOf(from));
    if (length > 0) {
      ta::detail::Fill(pDC, bar, data.GetFillColor(i));
      if (edges && bar.Width() > 2 && bar.Height() > 2)
        pDC->Draw3dRect(&bar, data.GetFillColor(i), data.GetEdgeColor(i));
    }
    const std::string& text = data.GetText(i);
    if (showText && !text.empty()) {
      const int w = static_cast<int>(pDC->GetTextExtent(text).cx);
      // A zero-length bar has its right side on the plot's left edge, so its label would start one
      // gap in from there. The rectangle takes the full band height, in which the text is centred
      // vertically.
      CRect rc(bar.right + gap, yOf(to), bar.right + gap + w, yOf(from));
      pDC->SetTextColor(data.GetTextColor(i));
      pDC->DrawText(text, &rc, kLabelFormat);
    }
  }
  // The label font has to be deselected before its unique_ptr deletes it on return, because GDI
  // does not properly delete an object that is still selected.
  if (pOld) pDC->SelectObject(pOld);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
}

// ---- the overlay ----

int CTAInd3013::GetLookback() const { return kPVHistory; }
int CTAInd3013::GetDrawKind() const { return 0; }
int CTAInd3013::GetShownLineCount() const { return 1; }
bool CTAInd3013::DrawsBeforePrice() const { return true; }
COLORREF CTAInd3013::GetLineColor(int) const { return GetColor(21); }

bool CTAInd3013::IsValidValue(double value, int) const { return value != TA_NO_VALUE && value > 0; }

std::string* CTAInd3013::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut, Res(kPVText));
}

// The text is the bin count p1 whatever value is passed in; a missing symbol gives the no-value
// text instead.
void CTAInd3013::FormatValue(const CStockAttr* pAttr, int, std::string* pOut, double, int, int,
                             bool) {
  if (!pOut) return;
  if (!pAttr) {
    *pOut = Res(kNoValueText);
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d", PVParam(*this, 0));
  *pOut = text;
}

// The starting limits are inverted on purpose: with no dated bar in the window they fail Calc's
// max > min test, so no bins are cut. The caller must keep the end index within the bars, as only
// the start is clamped here.
void CTAInd3013::CalcPriceRange(const TABars& bars, int from, int to, double* pMax, double* pMin) {
  double max = -1e10, min = 1e10;
  for (int i = std::max(from, 0); i < to; ++i) {
    const TABar& bar = bars[static_cast<size_t>(i)];
    if (!TAIsValidDate(bar.GetDate())) continue;
    max = std::max(max, static_cast<double>(bar.GetHigh()));
    min = std::min(min, static_cast<double>(bar.GetLow()));
  }
  *pMax = max;
  *pMin = min;
}

// A count of 0 would divide by zero, so Calc refuses it first; a negative count gives a negative
// width, which Calc's width test rejects.
double CTAInd3013::GetBinWidth(double max, double min) const {
  return (max - min) / PVParam(*this, 0);
}

bool CTAInd3013::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  // Cleared before any return, so a calculation that fails leaves no bins from an earlier run to
  // be drawn.
  m_bins.clear();
  const int count = PVParam(*this, 0);
  if (bars.empty() || count == 0 || !m_pOwner) return false;
  const TADataSeriesRef main = m_pOwner->GetMainData();
  if (!main) return false;
  // Only the main series' window counts, clamped to the bars at hand because both loops index them
  // directly.
  const int from = std::max(main->GetF(), 0);
  const int to = std::min(main->GetEnd(), static_cast<int>(bars.size()));
  double max = 0.0, min = 0.0;
  CalcPriceRange(bars, from, to, &max, &min);
  m_dMaxValue = max;
  m_dMinValue = min;
  // A flat price or a window without dated bars is a success with no bins, and BuildChartData then
  // returns an empty list.
  if (!(max > min)) return true;
  const double width = GetBinWidth(max, min);
  if (!(width > 0)) return false;
  // For 100 to 200 in 4 bins the width is 25 and the bins run 100-125, 125-150, 150-175 and
  // 175-200. The last upper edge is set to max itself, since rounding in min + width * count could
  // miss it.
  for (int j = 0; j < count; ++j)
    m_bins.push_back({min + width * j, j == count - 1 ? max : min + width * (j + 1), 0.0});
  for (int i = from; i < to; ++i) {
    const TABar& bar = bars[static_cast<size_t>(i)];
    if (!TAIsValidDate(bar.GetDate())) continue;
    const double close = bar.GetClose();
    for (size_t j = 0; j < m_bins.size(); ++j) {
      // The close is compared with edges cut to whole numbers, though the stored edges keep their
      // fractions. With a width of 2.5 from 100, the edge 102.5 counts as 102, so a close of 102
      // goes to the second bin. Only the last bin accepts its upper edge, and the break makes each
      // bar count once.
      const double low = std::trunc(m_bins[j].low), high = std::trunc(m_bins[j].high);
      const bool last = j + 1 == m_bins.size();
      if (low <= close && (close < high || (last && close <= high))) {
        m_bins[j].volume += bar.GetVolume();
        break;
      }
    }
  }
  return true;
}

// The bins have no incremental form: one new high or low moves the range and with it the bin
// edges, so volumes cannot simply be added to the old bins.
bool CTAInd3013::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (newCount < m_nBarCount) return Calc(pAttr, bars, barCount, lastRow, calcKind);
  return false;
}

// The list is built from the bottom up: a filler from the chart's low to the first bin, the bins,
// then a filler to the chart's high. With a chart of 90 to 130 and bins over 100 to 120 the
// fillers are 90-100 and 120-130. They stretch the item range to the whole chart, which is what
// lines the bars up with the price axis.
CBarChartData CTAInd3013::BuildChartData(const CStockAttr* pAttr, double chartHigh, double chartLow,
                                         int32_t refPrice) const {
  CBarChartData data;
  const int type = pAttr ? pAttr->GetSymbolType() : 0;
  const int sub = pAttr ? pAttr->GetSubType() : 0;
  auto price = [&](double v) { return IsValidPrice(static_cast<int32_t>(v), type, sub); };
  const bool haveRef = IsValidPrice(refPrice, type, sub);
  // The smaller of the two counts keeps the indexes inside m_bins even if p1 has changed since
  // Calc ran.
  const int n = std::min(PVParam(*this, 0), static_cast<int>(m_bins.size()));
  if (n > 0 && price(m_bins[0].low))
    data.AddItem({chartLow, m_bins[0].low}, 0.0, GetColor(kSlotBinFill), GetColor(kSlotBinEdge),
                 std::string(), GetColor(kSlotFillerText));
  auto usable = [&](const PVBin& b) {
    return price(b.low) && price(b.high) && IsValidDouble(b.volume);
  };
  // The total applies the same test as the drawing loop, so a bin left out of the chart does not
  // lower the shares of the others.
  double total = 0.0;
  for (const PVBin& b : m_bins)
    if (usable(b)) total += b.volume;
  for (int j = 0; j < n; ++j) {
    const PVBin& b = m_bins[static_cast<size_t>(j)];
    if (!usable(b)) continue;
    std::string label;
    char text[64] = "";
    // An empty bin gets no label. For 250 out of a total of 1000 the label choices 1, 2 and 3 give
    // "250", "25.00%" and "250(25.00%)".
    if (b.volume != 0.0) {
      const double share = total > 0 ? b.volume / total * 100.0 : 0.0;
      switch (PVParam(*this, 1)) {
        case 1:
          std::snprintf(text, sizeof text, "%.0f", b.volume);
          break;
        case 2:
          std::snprintf(text, sizeof text, "%.2f%%", share);
          break;
        case 3:
          std::snprintf(text, sizeof text, "%.0f(%.2f%%)", b.volume, share);
          break;
        default:
          break;
      }
      label = text;
    }
    const bool last = j == n - 1;
    // A reference price on a shared edge belongs to the upper bin: with edges 100, 125 and 150, a
    // price of 125 marks the second. The last bin also takes its upper edge, so the topmost price
    // still finds a bin.
    const bool current =
        haveRef && b.low <= refPrice && (refPrice < b.high || (last && refPrice == b.high));
    data.AddItem({b.low, b.high}, b.volume, GetColor(current ? kSlotCurrentFill : kSlotBinFill),
                 GetColor(current ? kSlotCurrentEdge : kSlotBinEdge), label,
                 GetColor(current ? kSlotCurrentText : kSlotBinText));
  }
  if (n > 0 && price(m_bins[static_cast<size_t>(n - 1)].high) && price(chartHigh))
    data.AddItem({m_bins[static_cast<size_t>(n - 1)].high, chartHigh}, 0.0, GetColor(kSlotBinFill),
                 GetColor(kSlotBinEdge), std::string(), GetColor(kSlotFillerText));
  return data;
}

void CTAInd3013::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  if (!pDC || !ctx.pAttr || !ctx.pMain || !ctx.pMain->GetRecords()) return;
  const int type = ctx.pAttr->GetSymbolType();
  const int sub = ctx.pAttr->GetSubType();
  int32_t ref = TA_NO_INT;
  if (const CStockKey* key = KeyOf(ctx.pAttr)) ref = key->GetField(FIELD_LAST_PRICE);
  // Without a valid last price, the newest valid close in the history stands in. The search starts
  // below both the series end and the allocated count, to stay inside the array. If nothing is
  // found, the reference stays invalid and no bin is highlighted.
  if (!IsValidPrice(ref, type, sub)) {
    ref = TA_NO_INT;
    const QOHistData* hist = ctx.pMain->GetHist();
    const int end = std::min(ctx.pMain->GetEnd(), ctx.pMain->GetAllocatedCount());
    for (int i = end - 1; hist && i >= 0; --i)
      if (IsValidPrice(hist[i].nClose, type, sub)) {
        ref = hist[i].nClose;
        break;
      }
  }
  const CBarChartData data = BuildChartData(ctx.pAttr, ctx.high, ctx.low, ref);
  // The height is that of the price plot, so that ctx.high and ctx.low fall on its top and bottom.
  // Layout stores this rectangle, and DrawBars works from the stored copy.
  const CRect rect(ctx.area.left + 1, ctx.plot.top, ctx.plot.right - 5, ctx.plot.bottom);
  CHBarChartRenderer renderer;
  renderer.Layout(pDC, rect, data);
  renderer.Render(pDC, rect, &data, ctx.pFont, true);
}

void CTAInd3013::DrawTitle(CDC* pDC, const CStockAttr*, IKChartSettings* pFonts, int, int, int,
                           int right, int bottom, int, int, int, bool underline) {
  if (!pDC || !pFonts || m_titleRects.empty()) return;
  const CRect item = m_titleRects[0];
  // The title is drawn whole or not at all: an item that would cross the right or bottom limit is
  // left out rather than clipped.
  if (item.IsRectEmpty() || item.right > right || item.bottom > bottom) return;
  DrawTANameValueTitle(pDC, TATitleFonts(pFonts), item, m_titleTexts[0],
                       m_valueTexts.empty() ? nullptr : &m_valueTexts[0], GetLineColor(0),
                       GetColor(41), underline, GetColor(21));
}
