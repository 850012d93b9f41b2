// The dual-symbol chart's part of the chart model: the second symbol's range, the merged price
// scale, the date labels from the shared axis date list, the grid, the two price axes and the
// second symbol's line.

#include <algorithm>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {


constexpr int kSlotLevelAxis = 221;  // the second symbol's axis; a primary symbol's line
constexpr int kSlotPriceAxis = 222;  // the primary price axis; a second symbol's line
constexpr int kSlotDualFrame = 70;
constexpr int kSlotDualGrid = 73;
constexpr int kSlotDualHalo = 0;
// These mark a range that is not known yet. They lie on the wrong side of ordinary prices, so the
// first record replaces both through max and min.
constexpr double kNoTop = -100000000.0;
constexpr double kNoBottom = 100000000.0;

// Stricter than a date check alone: a record with any price at 0 is left out of the second
// symbol's line.
bool HasDayPrices(const QOHistData& r) {
  return r.nDate > 0 && r.nOpen > 0 && r.nHigh > 0 && r.nLow > 0 && r.nClose > 0;
}

}  // namespace

bool CTAObj::LoadRangeForDualChart(CStockKey* pKey, int nHalf, int nView, int nStart, bool bHistory,
                                   bool bReload, int32_t nLastHistDate, int) {
  if (!pKey) return false;
  // The loaded span is twice nHalf and starts nHalf after nStart: nHalf 100 and nStart 0 give S
  // 200 and F 100.
  const int S = 2 * nHalf, F = nStart + nHalf;
  TADataSeriesRef main = GetMainData();
  if (!main || main->GetS() != S || main->GetV() != nView || main->GetF() != F)
    SetDataRange(pKey, S, nView, F, 0, 0, 0, bReload);
  // Fetched again because SetDataRange may have changed the series since the first look.
  main = GetMainData();
  if (!main || !main->GetHist()) return false;
  // Decides whether the records at hand can be kept. A history load always fills again; a reload
  // does so only when the last history date differs from the stored one; with neither, no filling
  // is needed.
  bool ready = !bHistory && (!bReload || nLastHistDate == m_lastHistDate);
  if (!ready) {
    const int needed = CTADataSeries::CalcNeededRecords(S, nView, F, 0);
    main->SetRange(S, nView, F, 0, 0);
    // The number of records asked for is limited to what the series has allocated, so the fill
    // cannot write past its buffer.
    ready = FillHistoryRange(pKey, main->GetHist(), std::min(needed, main->GetAllocatedCount()),
                             TARecordPoint{-1, 0, 0}, bHistory, true);
  }
  if (!ready) return false;
  main->SetRange(S, nView, F, 0, 0);
  return true;
}

// dTop and dBottom go in and out: they bring the range found so far and take back the merged one.
// Call it for one symbol and then, without bReset, for the other with the same two variables.
// Records of 90..110 after a range of 100..120 give 90..120.
bool CTAObj::MergeDualChartRange(CStockKey* pKey, const RECT&, int nCount, double& dTop,
                                 double& dBottom, bool bReset) {
  if (bReset) {
    m_areaMax[0] = kNoTop;
    m_areaMin[0] = kNoBottom;
  }
  TADataSeriesRef main = GetMainData();
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!main) return false;
  // The running range starts from the one handed in (the other symbol's).
  double top = dTop, bottom = dBottom;
  const int count = recs ? std::min(main->GetCount(), main->GetAllocatedCount()) : 0;
  int newest = -1;
  for (int i = 0; i < count; ++i) {
    const QOHistData& r = recs[i];
    if (!(r.nHigh > 0) || !(r.nLow > 0)) continue;
    top = std::max(top, static_cast<double>(r.nHigh));
    bottom = std::max(std::min(bottom, static_cast<double>(r.nLow)), 0.0);
    // The volume range grows along with the prices but is not cleared by bReset.
    m_maxVolume = std::max(m_maxVolume, r.dVolume);
    m_minVolume = std::min(m_minVolume, r.dVolume);
    // Ends up as the last record with a usable high and low, or -1 if there is none, which the
    // limit check below tests before reading the record.
    newest = i;
  }
  const int freq = GetFrequency(pKey);
  const int32_t upper = pKey ? pKey->GetField(FIELD_UPPER_LIMIT) : 0;
  const int32_t lower = pKey ? pKey->GetField(FIELD_LOWER_LIMIT) : 0;
  const bool dayOrLonger = CFrequencyUtility::IsDWM(freq) || CFrequencyUtility::IsAdjustDWM(freq) || CFrequencyUtility::IsQHY(freq);
  // The day in progress may still reach its limits: the scale leaves room for them.
  if (pKey && dayOrLonger && pKey->GetSymbolType() == 1 && newest >= 0 &&
      recs[newest].nDate >= m_lastHistDate && nCount >= m_barCount && upper > 0 && lower > 0) {
    top = std::max(top, static_cast<double>(upper));
    bottom = std::min(bottom, static_cast<double>(lower));
  }
  if (top != kNoTop && bottom != kNoBottom) {
    // A range that already holds the new one is kept, so the scale does not shrink. Otherwise it
    // is replaced, not united with the old one, which is why the other symbol's range has to
    // arrive through dTop and dBottom.
    const bool contained = m_areaMax[0] != kNoTop && m_areaMin[0] != kNoBottom &&
                           m_areaMax[0] >= top && m_areaMin[0] <= bottom;
    if (!contained) {
      m_areaMax[0] = top;
      m_areaMin[0] = bottom;
    }
    m_appliedMax[0] = m_areaMax[0];
    m_appliedMin[0] = m_areaMin[0];
    dTop = m_areaMax[0];
    dBottom = m_areaMin[0];
    return true;
  }
  // Reached when neither the records nor the caller gave a complete range. The stored range comes
  // first, then the day's limits, which are handed back without being stored. With neither, dTop
  // and dBottom stay as they came and the result is still true.
  if (m_areaMax[0] != kNoTop && m_areaMin[0] != kNoBottom) {
    dTop = m_areaMax[0];
    dBottom = m_areaMin[0];
  } else if (upper > 0 && lower > 0) {
    dTop = upper;
    dBottom = lower;
  }
  return true;
}

bool CTAObj::MakeDualChartTimeLabels(CDC* pDC, CStockKey* pKey,
                                     const std::vector<TADateTime>& dates, const RECT& rcArea,
                                     int nFirst, int nLast, int nMargin) {
  // Cleared before the date check, so an empty list leaves no labels of an earlier chart behind.
  m_gridX.clear();
  m_gridTexts.clear();
  m_gridLabelTexts.clear();
  m_gridLabelRects.clear();
  if (dates.empty()) return false;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  // The date list takes the place of the records, which are passed as null, so nFirst and nLast
  // are positions in dates and not in this symbol's series. DrawDualChartVerticalGrid then uses
  // the x positions, so it has to run after this.
  return MakeGridLabels(pDC, GetKChartModeData(), nullptr, dates.data(), plot, GetFrequency(pKey),
                        nFirst, nLast, static_cast<int>(dates.size()), m_gridX, m_gridLabelTexts,
                        m_gridLabelRects, false);
}

void CTAObj::DrawDualChartFrame(CDC* pDC, const RECT& rect) {
  if (pDC) DrawAreaFrame(pDC, rect, GetColor(kSlotDualFrame));
}

void CTAObj::DrawDualChartVerticalGrid(CDC* pDC, const RECT& rect) {
  if (!pDC) return;
  const COLORREF grid = GetColor(kSlotDualGrid);
  // Starts and stops short of the top and bottom edges, which leaves the frame's lines intact.
  for (int32_t x : m_gridX) DrawLine(pDC, x, rect.top + 1, x, rect.bottom - 1, grid);
}

void CTAObj::DrawDualChartPriceAxis(CDC* pDC, const CStockAttr*, const RECT& rcArea,
                                    const RECT& rcLabel, const RECT& rcPaint, bool bGrid,
                                    CFont* pFont, UINT nAlign) {
  if (!pDC) return;
  CRect paint(rcPaint), hit;
  if (!hit.IntersectRect(&paint, &rcArea) && !hit.IntersectRect(&paint, &rcLabel)) return;
  if (bGrid) {
    const COLORREF grid = GetColor(kSlotDualGrid);
    for (const TAPosLabel& label : m_priceLabels)
      if (label.pos <= rcArea.bottom)
        DrawLine(pDC, rcArea.left, label.pos, rcArea.right, label.pos, grid);
  }
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(GetColor(kSlotPriceAxis));
  // The main chart's label rule: one digit high on its y, a label overlapping the one drawn
  // before is skipped, the first reaching below the label rect ends them, none in an area lower
  // than one digit.
  const int h = pDC->GetTextExtent("9").cy;
  CRect last;
  for (const TAPosLabel& label : m_priceLabels) {
    if (rcArea.bottom - rcArea.top < h) break;
    // Adding h to the top, instead of h / 2 to the centre, keeps the full height when h is odd: h
    // 13 at 100 gives 94..107.
    CRect rc(rcLabel.left, label.pos - h / 2, rcLabel.right, label.pos - h / 2 + h);
    if (rc.bottom > rcLabel.bottom) break;
    CRect overlap;
    if (!last.IsRectEmpty() && overlap.IntersectRect(&rc, &last)) continue;
    pDC->DrawText(label.text, &rc, nAlign | DT_SINGLELINE | DT_VCENTER);
    last = rc;
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
  if (pOld) pDC->SelectObject(pOld);
}

void CTAObj::DrawDualChartLevelAxis(CDC* pDC, const CStockAttr* pAttr, const RECT& rcPlot,
                                    const RECT& rcLabel, const RECT& rcPaint, bool bGrid,
                                    CFont* pFont, const std::vector<int>& ys, bool bLog) {
  // Passes the merged range of area 0, so MergeDualChartRange must have run, and ys must have been
  // mapped with that same range.
  DrawOverlayLevelAxis(pDC, pAttr, rcPlot, rcLabel, rcPaint, bGrid, m_areaMax[0], m_areaMin[0],
                       pFont, GetColor(kSlotLevelAxis), ys, bLog, DT_LEFT);
}

void CTAObj::DrawSecondSymbolLine(CDC* pDC, CStockKey* pKey, const std::vector<TADateTime>& dates,
                                  const RECT& rcArea, int nMargin, int nFirst, int nLast,
                                  bool bPrimary, bool bHighLow, int nHighIndex, int nLowIndex,
                                  int nLineWidth) {
  TADataSeriesRef main = GetMainData();
  const QOHistData* recs = main ? main->GetHist() : nullptr;
  if (!pDC || !recs || dates.empty()) return;
  const int freq = GetFrequency(pKey);
  const int count = std::min(main->GetCount(), main->GetAllocatedCount());
  const int dateCount = static_cast<int>(dates.size());
  // Ties a record's index in this symbol's series to its slot on the shared date axis. The two
  // differ as soon as one symbol has a day the other lacks, so x comes from the slot and the price
  // from the record.
  struct Matched {
    int record;
    int slot;
  };
  std::vector<Matched> matched;
  for (int i = 0; i < count; ++i) {
    if (!HasDayPrices(recs[i])) continue;
    const int slot =
        FindDateInList(dates.data(), nFirst, nLast, recs[i].nDate, recs[i].nTime, freq, dateCount);
    // A negative slot means the date is not on the visible axis; the record is dropped and leaves
    // a gap.
    if (slot >= 0) matched.push_back({i, slot});
  }
  const CRect plot = GetPlotRect(rcArea, nMargin);
  if (plot.IsRectEmpty()) return;
  const int width = std::max(bPrimary ? nLineWidth - 1 : nLineWidth, 1);
  // The pen lives until the function ends, so the old one must be selected back before any return
  // that follows. The empty-plot check comes earlier for that reason.
  CPen pen(PS_SOLID, width, GetColor(bPrimary ? kSlotLevelAxis : kSlotPriceAxis));
  CPen* pOld = pDC->SelectObject(&pen);
  const bool log = m_logScale;
  auto pointOf = [&](const Matched& m) {
    return CPoint(BarToX(plot, m.slot, nFirst, nLast),
                  ValueToY(recs[m.record].nClose, plot, m_areaMax[0], m_areaMin[0], log));
  };
  // Adjusted weeks and months may skip a slot of the axis: the last leg still reaches on.
  const bool adjusted = freq == CFrequencyUtility::FREQ_ADJ_WEEK || freq == CFrequencyUtility::FREQ_ADJ_MONTH;
  for (size_t k = 0; k + 1 < matched.size(); ++k) {
    const CPoint a = pointOf(matched[k]);
    // Only neighbouring slots are joined. With slots 4, 5 and 7 the line runs from 4 to 5 and then
    // stops; a point with a gap on both sides draws nothing.
    if (matched[k + 1].slot - matched[k].slot == 1) {
      const CPoint b = pointOf(matched[k + 1]);
      pDC->MoveTo(a.x, a.y);
      pDC->LineTo(b.x, b.y);
    } else if (k + 2 == matched.size() && adjusted && (!m_secondCountKnown || m_secondCount > 1)) {
      pDC->MoveTo(a.x, a.y);
      // In that example with adjusted weeks or months, the last leg goes from slot 5 to slot 6,
      // one slot on, but at the height of slot 7's close.
      pDC->LineTo(BarToX(plot, matched[k].slot + 1, nFirst, nLast), pointOf(matched[k + 1]).y);
    }
  }
  pDC->SelectObject(pOld);
  if (!bHighLow || !pKey) return;
  // The highest and lowest labels as the main chart's close-point style puts them: the close's
  // text next to the close, a halo first.
  IKChartSettings* settings = GetKChartModeData();
  CFontRef* fontRef = settings ? settings->GetSmallerFont(1) : nullptr;
  CFont* pFont = fontRef ? fontRef->GetFont() : nullptr;
  CFont* pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->GetTextColor();
  auto label = [&](int index, bool bHigh) {
    // The high and low indexes count records, not slots. A record that found no slot on the axis
    // gets no label.
    const auto it = std::find_if(matched.begin(), matched.end(),
                                 [&](const Matched& m) { return m.record == index; });
    if (it == matched.end()) return;
    const int32_t price = recs[it->record].nClose;
    const CPoint at = pointOf(*it);
    const CRect placed = bHigh ? CalcHighLabelRect(pDC, pKey, price, at.x, at.y, plot)
                               : CalcLowLabelRect(pDC, pKey, price, at.x, at.y, plot);
    if (placed.IsRectEmpty()) return;
    std::string text;
    pKey->GetPriceString(price, text, 1);
    CRect rc = placed;
    rc.OffsetRect(0, bHigh ? 2 : -2);
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    DrawShadowText(pDC, text, rc, GetColor(kSlotDualHalo), format);
    // Set anew for each label, after the halo, so the text colour does not depend on what the halo
    // drawing leaves behind.
    pDC->SetTextColor(GetColor(ta::detail::kSlotText));
    pDC->DrawText(text, &rc, format);
  };
  label(nHighIndex, true);
  label(nLowIndex, false);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
  if (pOldFont) pDC->SelectObject(pOldFont);
}

// Call this before DrawSecondSymbolLine, which reads both members. A missing second chart or one
// without records counts as known with 0 bars, and that turns off the stretched last leg; until
// the first call the count is unknown and the leg is allowed.
void CTAObj::SetSecondSeriesInfo(const CTAObj* pSecond) {
  m_secondCountKnown = true;
  TADataSeriesRef main = pSecond ? pSecond->GetMainData() : nullptr;
  m_secondCount = main && main->GetHist() ? main->GetCount() : 0;
}
