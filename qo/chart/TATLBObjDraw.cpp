// The three-line-break model's drawing: boxes, legend, sub-chart frames and titles, time and
// date labels, scale labels, marks, the quote title line and the price tags.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/EmgStockDisplay.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/ta/TADate.h"
#include "qo/ta/TAServices.h"
#include "qo/ta/VolumeText.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using namespace tlb::detail;

constexpr UINT DT_LINE = DT_SINGLELINE | DT_VCENTER;
constexpr int kSlotBack = 0;
constexpr int kSlotPriceBack = 20;
constexpr int kSlotUpLimitBack = 31;
constexpr int kSlotDownLimitBack = 33;
constexpr int kSlotGrid = 73;
constexpr int kSlotUpLimitText = 347;
constexpr int kSlotDownLimitText = 348;
constexpr int kSlotWarning = 466;
constexpr int kSlotDelay = 545;
constexpr int kSlotEOD = 546;
constexpr int kSlotClosed = 547;
constexpr int kGridStyle = 170;

// Resource texts.
constexpr UINT kLegendText = 47375;
constexpr UINT kTurnedUp = 41197;
constexpr UINT kTurnedDown = 41198;
constexpr UINT kGoingUp = 41195;
constexpr UINT kGoingDown = 41196;
constexpr UINT kFmtYearMonth = 41204;
constexpr UINT kFmtMonthDayTime = 41202;
constexpr UINT kFmtYear = 41205;
constexpr UINT kFmtYMD = 43760;
constexpr UINT kFmtDayHM = 41200;
constexpr UINT kFmtDayHMS = 41201;
constexpr UINT kNoDate = 41203;
// DrawTitleLine reads the captions of open, high, low and close as this id plus 0 to 3, so the
// four texts must keep the consecutive ids 41051 to 41054.
constexpr UINT kCaptionOpen = 41051;
constexpr UINT kCaptionVolume = 41058;
constexpr UINT kUnitShares = 41055;
constexpr UINT kUnitPoints = 41056;

// fmt must take exactly two ints. Text beyond 31 characters is cut.
std::string Text2(const char* fmt, int a, int b) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

CSize Extent(CDC* pDC, const std::string& text) { return pDC->GetTextExtent(text); }

// Selects the font for the scope.
class CFontScope {
 public:
  // A null font selects nothing and leaves m_old null, so the destructor then leaves the DC as it
  // is. Text must be measured and drawn under the same font, since Extent and TextLine use
  // whichever one is selected at that moment.
  CFontScope(CDC* pDC, CFont* pFont)
      : m_pDC(pDC), m_old(pFont ? pDC->SelectObject(pFont) : nullptr) {}
  CFontScope(CDC* pDC, CFontRef* pFont) : CFontScope(pDC, pFont ? pFont->GetFont() : nullptr) {}
  ~CFontScope() {
    if (m_old) m_pDC->SelectObject(m_old);
  }
  CFontScope(const CFontScope&) = delete;
  CFontScope& operator=(const CFontScope&) = delete;

 private:
  CDC* m_pDC;
  CFont* m_old;
};

// Puts the colour and background mode back, so callers can mix it with their own drawing. rc is a
// copy that DrawText may alter, and DT_NOPREFIX prints an ampersand in a symbol name as it is.
void TextLine(CDC* pDC, const std::string& text, CRect rc, COLORREF color, UINT align = DT_LEFT) {
  const COLORREF old = pDC->SetTextColor(color);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(text, &rc, align | DT_LINE | DT_NOPREFIX);
  pDC->SetBkMode(mode);
  pDC->SetTextColor(old);
}

// IntersectRect reports no overlap for an empty rectangle or for two that merely share an edge, so
// neither counts as meeting.
bool RectsMeet(const RECT& a, const RECT& b) {
  CRect out;
  return out.IntersectRect(&a, &b) != FALSE;
}

// Decimals of a price on the symbol's tick grid: its decimals less the tick's trailing zeros.
int TitleSpreadDecimals(const CStockAttr* pAttr) {
  int dec = std::clamp(pAttr->GetDecimalPt(), 0, 9);
  int32_t spread = pAttr->FindSpread(1);
  // With 2 decimals and a tick of 10 the loop strips one zero and gives 1 decimal. A tick of 0 or
  // less keeps the symbol's decimals.
  while (dec > 0 && spread > 0 && spread % 10 == 0) {
    spread /= 10;
    --dec;
  }
  return dec;
}

// The date text of a bar by frequency (the tip and the title line share it).
}  // namespace

// Dates are packed as YYYYMMDD, times as HHMMSS. For 20240315 and 93005 a daily bar passes 2024, 3
// and 15 to its format and a minute bar 15, 9 and 30. A frequency that matches none of the tests
// gets the seconds, 5, as well.
std::string tlb::detail::PeriodDateText(int freq, int32_t date, int32_t time) {
  const int y = YearOf(date), m = MonthOf(date), d = DayOf(date);
  const int hh = time / 10000, mm = time / 100 % 100, ss = time % 100;
  if (FU::IsYear(freq)) return FormatResourceText(Res(kFmtYear), {y});
  if (FU::IsQHY(freq)) return FormatResourceText(Res(kFmtYearMonth), {y, m});
  if (FU::IsDWM(freq) || FU::IsAdjustDWM(freq)) return FormatResourceText(Res(kFmtYMD), {y, m, d});
  if (FU::IsMin(freq)) return FormatResourceText(Res(kFmtDayHM), {d, hh, mm});
  return FormatResourceText(Res(kFmtDayHMS), {d, hh, mm, ss});
}

// ---- small pieces ----

void CTATLBObj::DrawFrame(CDC* pDC, const RECT& rc, COLORREF color) {
  if (!pDC) return;
  // Draw3dRect fills with solid colour, which can change the DC's background colour, so that is
  // kept and put back.
  const COLORREF bk = pDC->GetBkColor();
  pDC->Draw3dRect(&rc, color, color);
  pDC->SetBkColor(bk);
}

void CTATLBObj::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color, int nWidth) {
  if (!pDC) return;
  CPen pen(PS_SOLID, std::max(nWidth, 1), color);
  CPen* old = pDC->SelectObject(&pen);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  // The pen must leave the DC before it is destroyed at the end of the scope; GDI cannot delete a
  // selected object.
  pDC->SelectObject(old);
}

void CTATLBObj::GetLabelYs(std::vector<UINT>* pOut) const {
  if (!pOut) return;
  for (const TLBPosText& l : m_priceLabels) pOut->push_back(static_cast<UINT>(l.pos));
}

void CTATLBObj::GetBoxStateText(std::string* pOut, int nIndex) const {
  if (!pOut) return;
  pOut->clear();
  const TLBBox* b = GetBox(nIndex);
  if (!b) return;
  const double d = b->GetValue(TLBBox::VALUE_DIRECTION);
  if (d == TLB_NO_VALUE) {
    *pOut = Res(kNoValueText);
    return;
  }
  double e = TLB_NO_VALUE;
  // Looks back for the nearest box with a usable direction. Boxes without a value and DIR_OTHER
  // boxes are passed over, so they do not break a run.
  for (int i = nIndex - 1; i >= 0; --i) {
    const double v = m_boxes[static_cast<size_t>(i)].GetValue(TLBBox::VALUE_DIRECTION);
    if (v != TLB_NO_VALUE && v != TLBBox::DIR_OTHER) {
      e = v;
      break;
    }
  }
  // Equal directions read as going on, different ones as a turn, with the smaller value standing
  // for the upward side. An up or down box with no usable direction before it reads as a turn as
  // well. An id of 0 leaves pOut empty.
  UINT id = 0;
  if (d == TLBBox::DIR_OTHER)
    id = kNoValueText;
  else if (e == TLB_NO_VALUE)
    id = d == TLBBox::DIR_UP ? kTurnedUp : d == TLBBox::DIR_DOWN ? kTurnedDown : 0;
  else if (d < e)
    id = kTurnedUp;
  else if (d > e)
    id = kTurnedDown;
  else if (d == TLBBox::DIR_UP)
    id = kGoingUp;
  else if (d == TLBBox::DIR_DOWN)
    id = kGoingDown;
  if (id) *pOut = Res(id);
}

// ---- main chart ----

void CTATLBObj::DrawMainChart(CDC* pDC, const CStockAttr* pAttr, CKChartModeData* pSettings,
                              const RECT& rcArea, const RECT& rcScale, const RECT& rcClip,
                              bool bShowGrid, int nFirst, int nLast, int nBarMargin, bool bLog,
                              bool bDrawOverlays, bool bAllOverlayTitles, bool bDrawMarks,
                              COLORREF crFrame, CFont* pFont) {
  // The three label lists are shared with DrawSubChart and read by DrawTimeAxis. They are cleared
  // ahead of the early returns, so a chart that draws nothing leaves no labels of an earlier one
  // behind.
  m_timeLabelX.clear();
  m_timeLabelTexts.clear();
  m_timeLabelRects.clear();
  const CRect area(rcArea);
  if (!pDC || area.Width() <= 0 || area.Height() <= 0) return;
  DrawFrame(pDC, area, crFrame);
  if (!pAttr || !pSettings || nLast < nFirst || m_barCount == 0) return;
  const CRect plot = GetPlotRect(area, nBarMargin);
  const int width = PickBoxWidth(plot.Width(), nLast - nFirst + 1);
  TLBSeriesRef main = GetMainData();
  if (!main) return;
  const int freq = GetFreq(dynamic_cast<CStockKey*>(const_cast<CStockAttr*>(pAttr)));
  // Must come before the grid: the vertical lines stand at the m_timeLabelX positions that this
  // call fills.
  PlaceTimeLabels(pDC, pSettings, main.get(), plot.left, plot.top, plot.right, plot.bottom, freq,
                  nFirst, nFirst + main->GetS() - 1);
  if (bShowGrid && RectsMeet(plot, rcClip))
    for (int x : m_timeLabelX)
      DrawSolidLine(pDC, x, plot.top + 1, x, plot.bottom, kGridStyle, GetColor(kSlotGrid));
  if (RectsMeet(area, rcClip) || RectsMeet(rcScale, rcClip))
    DrawScaleLabels(pDC, pAttr, area, rcScale, rcClip, bShowGrid, m_areaMax[0], m_areaMin[0], pFont,
                    GetColor(kSlotText), DT_LEFT);
  // From here on things are painted over one another: the boxes cover the grid, and legend,
  // overlay titles and marks go on top of the boxes. Drawing the boxes later would hide text.
  if (!RectsMeet(plot, rcClip)) return;
  DrawBoxes(pDC, pAttr, main.get(), plot, area, rcClip, nFirst, nLast, width, m_areaMax[0],
             m_areaMin[0], pFont, bLog);
  DrawLegend(pDC, pAttr, pSettings, area.left, area.top, area.right, area.bottom, nLast, pFont);
  if (bDrawOverlays) {
    const int row = main->GetV() + main->GetF() - 1;
    for (const TLBIndicatorRef& ind : m_mainIndicators) {
      if (!ind) continue;
      const int id = ind->GetId();
      // Indicators 3001 to 3006 get a title only when bAllOverlayTitles asks for it.
      if (id >= 3001 && id <= 3006 && !bAllOverlayTitles) continue;
      ind->DrawTitle(pDC, pAttr, pSettings, freq, plot.left, plot.top, plot.right, plot.bottom, row,
                     pAttr->GetDecimalPt(), pAttr->GetSymbolType(), false);
    }
  }
  if (bDrawMarks) DrawMarks(pDC, rcClip, plot.bottom);
}

void CTATLBObj::DrawBoxes(CDC* pDC, const CStockAttr* pAttr, const CTADataSeries* pSeries,
                           const RECT& rcPlot, const RECT& /*rcArea*/, const RECT& /*rcClip*/,
                           int nFirst, int nLast, int nBoxWidth, double dMax, double dMin,
                           CFont* /*pFont*/, bool bLog) {
  if (!pDC || !pAttr || !pSeries || !pSeries->GetRecords() || m_boxes.empty()) return;
  const COLORREF back = GetColor(kSlotBack);
  // nLast may lie past the last box, so the loop also stops at the box count. x still uses the
  // full span from nFirst to nLast, which leaves the slots without boxes empty.
  for (int i = std::max(nFirst, 0); i <= nLast && i < GetBoxCount(); ++i) {
    const TLBBox& b = m_boxes[static_cast<size_t>(i)];
    const double top = b.GetValue(TLBBox::VALUE_TOP);
    const double bottom = b.GetValue(TLBBox::VALUE_BOTTOM);
    const double dir = b.GetValue(TLBBox::VALUE_DIRECTION);
    // A box that lacks a value or has neither an up nor a down direction keeps its slot but is not
    // painted.
    if (top == TLB_NO_VALUE || bottom == TLB_NO_VALUE || dir == TLB_NO_VALUE ||
        dir == TLBBox::DIR_OTHER)
      continue;
    const int x = BarToX(&rcPlot, i, nFirst, nLast);
    // The right edge is the left one plus the full width, so odd widths lose no pixel: width 5 at
    // x 100 runs from 98 to 103.
    CRect rc(
        x - nBoxWidth / 2,
        ValueToY(top, rcPlot.left, rcPlot.top, rcPlot.right, rcPlot.bottom, dMax, dMin, bLog),
        x - nBoxWidth / 2 + nBoxWidth,
        ValueToY(bottom, rcPlot.left, rcPlot.top, rcPlot.right, rcPlot.bottom, dMax, dMin, bLog));
    // The fill needs an ordered rectangle. A box whose top and bottom fall on one row is given one
    // pixel of height so that it stays visible.
    rc.NormalizeRect();
    if (rc.top == rc.bottom) rc.bottom += 1;
    const COLORREF color = GetBoxColor(i);
    const COLORREF bk = pDC->GetBkColor();
    pDC->FillSolidRect(&rc, color);
    // The inside gets the average of the background and box colours, which leaves a one-pixel
    // border in the full colour: channels of 0 and 200 give 100. Boxes of two pixels or less in
    // either direction stay solid, as the border would take up all of them.
    if (rc.Height() > 2 && rc.Width() > 2) {
      CRect body = rc;
      body.DeflateRect(1, 1);
      const COLORREF light =
          RGB((GetRValue(back) + GetRValue(color)) / 2, (GetGValue(back) + GetGValue(color)) / 2,
              (GetBValue(back) + GetBValue(color)) / 2);
      pDC->FillSolidRect(&body, light);
    }
    pDC->SetBkColor(bk);
  }
}

// Prints the line count setting and then the state of box nBox on one line, both in that box's
// colour. One font scope covers measuring and drawing, which must agree for the state to start a
// digit's width after the first text.
void CTATLBObj::DrawLegend(CDC* pDC, const CStockAttr* pAttr, CKChartModeData* pSettings, int left,
                           int top, int right, int /*bottom*/, int nBox, CFont* pFont) {
  if (!pDC || !pAttr || !pSettings) return;
  CFontScope font(pDC, pFont);
  const CSize nine = Extent(pDC, "9");
  int lines = 0;
  if (!pSettings->GetTLBSetting(lines)) lines = 0;
  char num[16];
  std::snprintf(num, sizeof num, "%d", lines);
  const std::string text = Res(kLegendText) + num;
  const COLORREF color = GetBoxColor(nBox);
  CRect rc(left, top, right, top + nine.cy + 2);
  TextLine(pDC, text, rc, color);
  std::string state;
  GetBoxStateText(&state, nBox);
  rc.left += Extent(pDC, text).cx + nine.cx;
  if (!state.empty()) TextLine(pDC, state, rc, color);
}

// ---- sub-chart ----

void CTATLBObj::DrawSubChart(CDC* pDC, const CStockAttr* pAttr, CKChartModeData* pSettings,
                             const RECT& rcArea, const RECT& rcScale, const RECT& rcClip,
                             bool bShowGrid, int nSubIndex, int nIndicatorId, int nFirst, int nLast,
                             int nBarMargin, COLORREF crFrame, bool bDrawTitle) {
  // Replaces the label lists of the chart drawn before, so DrawTimeAxis works from the chart that
  // was drawn last.
  m_timeLabelX.clear();
  m_timeLabelTexts.clear();
  m_timeLabelRects.clear();
  if (!pDC) return;
  const CRect area(rcArea);
  CRect plot(area.left + 1, area.top, area.right - 1, area.bottom);
  // The margin is split so that no pixel is lost: 5 becomes 2 on the left and 3 on the right.
  // CalcDateLabels splits it the same way, and the two must agree for labels to line up.
  plot.left += nBarMargin / 2;
  plot.right -= nBarMargin - nBarMargin / 2;
  DrawFrame(pDC, area, crFrame);
  if (!pAttr || nLast < nFirst || m_barCount == 0) return;
  TLBSeriesRef main = GetMainData();
  if (!main) return;
  CFontScope font(pDC, pSettings ? pSettings->GetSmallerFont(1) : nullptr);
  CStockKey* key = dynamic_cast<CStockKey*>(const_cast<CStockAttr*>(pAttr));
  const int freq = GetFreq(key);
  PlaceTimeLabels(pDC, pSettings, main.get(), plot.left, plot.top, plot.right, plot.bottom, freq,
                  nFirst, nFirst + main->GetS() - 1);
  if (area.Width() > 0 && area.Height() > 0 && bShowGrid && RectsMeet(plot, rcClip))
    for (int x : m_timeLabelX)
      DrawSolidLine(pDC, x, plot.top + 1, x, plot.bottom, kGridStyle, GetColor(kSlotGrid));
  if (nSubIndex < 0 || nSubIndex >= static_cast<int>(m_subIndicators.size())) return;
  const TLBIndicatorRef& ind = m_subIndicators[static_cast<size_t>(nSubIndex)];
  if (!ind || !(RectsMeet(area, rcClip) || RectsMeet(rcScale, rcClip))) return;
  // The indicator's series must be there before its title is worth showing.
  if (!GetFitHistData(GetDataTypeForIndicator(nIndicatorId), ind->GetName().c_str())) return;
  if (RectsMeet(area, rcClip) && bDrawTitle)
    ind->DrawTitle(pDC, pAttr, pSettings, freq, area.left, area.top, area.right, area.bottom,
                   main->GetV() + main->GetF() - 1, 0, pAttr->GetSymbolType(), false);
}

// ---- time labels ----

void CTATLBObj::PlaceTimeLabels(CDC* pDC, CKChartModeData* pSettings,
                                const CTADataSeries* /*pSeries*/, int left, int top, int right,
                                int bottom, int nFrequency, int nFirst, int nLast) {
  if (!pDC || nFrequency < 2 || nFrequency > 22 || m_boxes.empty()) return;
  CFontRef* ref = pSettings ? pSettings->GetSmallerFont(1) : nullptr;
  CFontScope font(pDC, ref);
  const int extra = Extent(pDC, "99").cx;
  const RECT plot{left, top, right, bottom};
  // Tries a label at box i; answers whether it ends inside the right edge and whether it was
  // placed.
  const auto tryLabel = [&](int i, int first, int last, const std::string& text, bool* pPlaced) {
    const int x = BarToX(&plot, i, first, last);
    const CRect rc(x, top, x + Extent(pDC, text).cx + extra, bottom);
    *pPlaced = false;
    if (rc.right > right) return false;
    // An overlap with an earlier label answers true without placing. The year and month passes
    // then count the period as done and do not try its later boxes. The date branch of the
    // intraday pass looks at *pPlaced instead and tries again at the next box.
    for (const CRect& r : m_timeLabelRects) {
      CRect hit;
      if (hit.IntersectRect(&rc, &r)) return true;
    }
    // The three lists grow together, so one index means the same label in all of them.
    m_timeLabelX.push_back(x);
    m_timeLabelTexts.push_back(text);
    m_timeLabelRects.push_back(rc);
    *pPlaced = true;
    return true;
  };
  const int lastBox = GetBoxCount() - 1;
  const bool daily = nFrequency == 8 || nFrequency == 9 || nFrequency == 11 || nFrequency == 12;
  const bool longer =
      nFrequency == 10 || nFrequency == 13 || (nFrequency >= 14 && nFrequency <= 16);
  if (daily || longer) {
    const int first = std::min(nFirst, lastBox), last = std::min(nLast, lastBox);
    // Years go first because placed labels block later ones. The month pass below can use just the
    // gaps, so the start of a new year is marked with year and month rather than month and day.
    int year = 0;
    for (int i = std::max(first, 0); i < last; ++i) {
      const int32_t d = m_boxes[static_cast<size_t>(i)].nLastDate;
      if (d == 0 || YearOf(d) == year) continue;
      bool placed = false;
      if (tryLabel(i, first, last, FormatResourceText(Res(kFmtYearMonth), {YearOf(d), MonthOf(d)}),
                   &placed))
        year = YearOf(d);
    }
    if (!daily) return;
    int month = 0;
    for (int i = std::max(first, 0); i < last; ++i) {
      const int32_t d = m_boxes[static_cast<size_t>(i)].nLastDate;
      if (d == 0 || MonthOf(d) == month) continue;
      bool placed = false;
      if (tryLabel(i, first, last, Text2("%02d/%02d", MonthOf(d), DayOf(d)), &placed))
        month = MonthOf(d);
    }
    return;
  }
  int first = nFirst, last = nLast;
  if (last < first) {
    first = m_firstVisibleBox;
    last = m_lastVisibleBox;
  }
  // hm holds hours and minutes: 93015 / 100 gives 930, so several boxes inside one minute share a
  // label.
  int32_t date = 0, hm = 0;
  for (int i = std::max(first, 0); i < last && i <= lastBox; ++i) {
    const TLBBox& b = m_boxes[static_cast<size_t>(i)];
    if (b.nLastDate == 0) continue;
    const int h = b.nLastTime / 10000, m = b.nLastTime / 100 % 100;
    bool placed = false;
    // The first box of a date gets date and time. While that label finds no room, date is not
    // updated, so the following boxes of the same day try again.
    if (b.nLastDate != date) {
      tryLabel(i, first, last,
               FormatResourceText(Res(kFmtMonthDayTime),
                                  {MonthOf(b.nLastDate), DayOf(b.nLastDate), h, m}),
               &placed);
      // A placed date label also shows its minute: the next box of that minute adds none.
      if (placed) {
        date = b.nLastDate;
        hm = b.nLastTime / 100;
      }
    } else if (b.nLastTime / 100 != hm) {
      if (tryLabel(i, first, last, Text2("%02d:%02d", h, m), &placed)) hm = b.nLastTime / 100;
    }
  }
}

// Depends on the lists left by the last DrawMainChart or DrawSubChart call, so it must run after
// that call and on an axis with the same horizontal position.
void CTATLBObj::DrawTimeAxis(CDC* pDC, int /*left*/, int top, int /*right*/, int bottom,
                             int /*nBarMargin*/, int nFirst, int nLast, COLORREF crText,
                             CFont* pFont) {
  if (!pDC || nLast < nFirst || m_barCount == 0) return;
  CFontScope font(pDC, pFont);
  const CSize nine = Extent(pDC, "9");
  const COLORREF bk = pDC->GetBkColor();
  for (size_t i = 0; i < m_timeLabelX.size() && i < m_timeLabelTexts.size(); ++i) {
    const int x = m_timeLabelX[i];
    // A tick half a digit high, with the text two pixels below it. The text starts half a digit to
    // the left, which centres its first digit on the tick, and the 1000-pixel width keeps it from
    // being cut.
    pDC->FillSolidRect(x, top, 1, nine.cy / 2, crText);
    const int y = top + nine.cy / 2 + 2;
    TextLine(pDC, m_timeLabelTexts[i],
             CRect(x - nine.cx / 2, y, x - nine.cx / 2 + 1000,
                   std::min(y + nine.cy, std::max(bottom, y + nine.cy))),
             crText);
  }
  pDC->SetBkColor(bk);
}

// ---- scale labels ----

void CTATLBObj::DrawScaleLabels(CDC* pDC, const CStockAttr* pAttr, const RECT& rcArea,
                                const RECT& rcScale, const RECT& /*rcClip*/, bool bShowGrid,
                                double dMax, double dMin, CFont* pFont, COLORREF crText,
                                UINT nAlign) {
  if (!pDC || !pAttr) return;
  CFontScope font(pDC, pFont);
  const int h = Extent(pDC, "9").cy;
  if (rcArea.bottom - rcArea.top < h) return;
  // One decimal less than the area's own, from 2 up: 3 gives 2, while 1 and 0 give 0. Just the log
  // scale uses it, since linear labels bring their text along.
  const int dec = m_areaDecimals[0] >= 2 ? m_areaDecimals[0] - 1 : 0;
  int prevBottom = INT32_MIN;
  for (const TLBPosText& label : m_priceLabels) {
    const int y = label.pos;
    if (bShowGrid)
      DrawSolidLine(pDC, rcArea.left, y, rcArea.right, y, kGridStyle, GetColor(kSlotGrid));
    const CRect rc(rcScale.left, y - h / 2, rcScale.right, y - h / 2 + h);
    // The labels must run from top to bottom: the first one to pass the end of the scale stops the
    // loop. One that would overlap the label above is left out but keeps its grid line.
    if (rc.bottom > rcScale.bottom) break;
    if (rc.top < prevBottom) continue;
    std::string text = label.text;
    if (m_logScale)
      FormatPrice(pAttr, &text,
                  static_cast<int32_t>(YToValue(rcArea.left, rcArea.top, rcArea.right,
                                                rcArea.bottom - 1, y, dMin, dMax, true)),
                  dec);
    TextLine(pDC, text, rc, crText, nAlign);
    prevBottom = rc.bottom;
  }
}

// Like DrawScaleLabels, but for rows given by the caller: the texts come from YToValue on either
// scale and use the tick's decimals. ys must run from top to bottom for the same reason as there.
// The text is right-aligned whatever alignment is passed.
void CTATLBObj::DrawValueLabels(CDC* pDC, const CStockAttr* pAttr, const RECT& rcArea,
                                const RECT& rcScale, const RECT& /*rcClip*/, bool bShowGrid,
                                double dMax, double dMin, CFont* pFont, COLORREF crText,
                                const std::vector<int>& ys, bool bLog, UINT /*nAlign*/) {
  if (!pDC || !pAttr) return;
  CFontScope font(pDC, pFont);
  const int h = Extent(pDC, "9").cy;
  if (rcArea.bottom - rcArea.top < h) return;
  const int dec = TitleSpreadDecimals(pAttr);
  int prevBottom = INT32_MIN;
  for (int y : ys) {
    if (bShowGrid)
      DrawSolidLine(pDC, rcArea.left, y, rcArea.right, y, kGridStyle, GetColor(kSlotGrid));
    const CRect rc(rcScale.left, y - h / 2, rcScale.right, y - h / 2 + h);
    if (rc.bottom > rcScale.bottom) break;
    if (rc.top < prevBottom) continue;
    std::string text;
    FormatPrice(pAttr, &text,
                static_cast<int32_t>(YToValue(rcArea.left, rcArea.top, rcArea.right,
                                              rcArea.bottom - 1, y, dMin, dMax, bLog)),
                dec);
    TextLine(pDC, text, rc, crText, DT_RIGHT);
    prevBottom = rc.bottom;
  }
}

// ---- date labels ----

void CTATLBObj::FormatTimeLabel(const TLBBox* pBox, bool bDateLabel, std::string* pOut,
                                int nKind) {
  if (!pBox || !pOut) return;
  const TLBBox& box = *pBox;
  const int32_t d = box.nLastCalDate > 0 ? box.nLastCalDate : box.nLastDate;
  const int32_t t = box.nLastTime;
  // For 20240315 at 93000 kind 0 gives 2024/03, kind 1 gives 3/15, and kinds 2 to 6 give 09:30,
  // with 3/15 in front for a date label. Other kinds leave pOut as it was.
  if (nKind == 0)
    *pOut = Text2("%d/%02d", YearOf(d), MonthOf(d));
  else if (nKind == 1)
    *pOut = Text2("%d/%02d", MonthOf(d), DayOf(d));
  else if (nKind < 2 || nKind > 6)
    return;  // not a grain of the axis
  else if (!bDateLabel)
    *pOut = Text2("%02d:%02d", t / 10000, t / 100 % 100);
  else
    *pOut = Text2("%d/%02d", MonthOf(d), DayOf(d)) + Text2("  %02d:%02d", t / 10000, t / 100 % 100);
}

namespace {

// Whether a box of date d and time t makes a label of the kind after the label at (D, T);
// *pDate whether it is a date label.
bool MakesLabel(int kind, int32_t d, int32_t t, bool haveLast, int32_t D, int32_t T, bool* pDate) {
  *pDate = !haveLast || d != D;
  if (!haveLast) return true;
  const int minute = t / 100 % 100, lastMinute = T / 100 % 100;
  // Kinds run from coarse to fine: month, day, hour, half hour, quarter, five minutes, minute. D
  // and T belong to the last box that made a label, not to the box just before.
  switch (kind) {
    case 0:
      return d / 100 != D / 100;
    case 1:
      return d % 100 != D % 100;
    case 2:
      return d != D || t / 10000 != T / 10000;
    case 3:
      *pDate = d != D && t != 0;
      // Half hours treat a new day differently: a box at time 0 makes no label, and the day is
      // marked by its next box with another time.
      return *pDate || (d == D && minute % 30 == 0);
    case 4:
    case 5: {
      // The minute must lie on the step and differ from that of the last label. After 09:30 a box
      // at 09:45 makes a label for step 15, and a second box at 09:45 does not.
      const int step = kind == 4 ? 15 : 5;
      return d != D || (minute % step == 0 && minute != lastMinute);
    }
    default:
      return d != D || minute != lastMinute;
  }
}

}  // namespace

// Rebuilds m_dateLabels from scratch. True means that the walk was made, not that a label fitted.
bool CTATLBObj::CalcDateLabels(CDC* pDC, CStockKey* pKey, CKChartModeData* pSettings,
                               const RECT& rcArea, int nRightLimit, int nBarMargin,
                               bool bChooseInterval) {
  m_dateLabels.clear();
  TLBSeriesRef main = GetMainData();
  if (!main || m_boxes.empty() || !pDC) return false;
  CRect plot(rcArea.left + 1, rcArea.top, rcArea.right - 1, rcArea.bottom);
  plot.left += nBarMargin / 2;
  plot.right -= nBarMargin - nBarMargin / 2;
  const int first = std::max(m_firstVisibleBox, 0);
  const int rangeLast = m_firstVisibleBox + main->GetS() - 1;
  const int last = std::min(rangeLast, GetBoxCount() - 1);
  // Takes the first kind counted more than twice: counts of 1, 2 and 7 choose kind 2. If there is
  // none, daily and longer frequencies fall back to days and the rest to minutes. The choice is
  // stored, so a later call without bChooseInterval keeps the same grain.
  if (bChooseInterval) {
    TimeMarkCounts marks;
    CountBoxTimeMarks(&marks);
    int kind = -1;
    for (int k = 0; k < TimeMarkCounts::COUNT && kind < 0; ++k)
      if (marks.counts[k] > 2) kind = k;
    if (kind < 0) {
      const int freq = GetFreq(pKey);
      kind = FU::IsDWM(freq) || FU::IsAdjustDWM(freq) || FU::IsQHY(freq) ? 1 : 6;
    }
    m_dateLabelKind = kind;
  }
  const int kind = std::clamp(m_dateLabelKind, 0, 6);
  CFontScope font(pDC, pSettings ? pSettings->GetSmallerFont(1) : nullptr);
  const int nine = Extent(pDC, "9").cx;
  bool have = false, dayChanged = false;
  int32_t D = 0, T = 0;
  int prevWidth = 0;
  for (int i = first; i <= last; ++i) {
    const TLBBox& b = m_boxes[static_cast<size_t>(i)];
    const int32_t d = b.nLastCalDate > 0 ? b.nLastCalDate : b.nLastDate;
    if (d <= 0) continue;
    bool dateLabel = false;
    if (!MakesLabel(kind, d, b.nLastTime, have, D, T, &dateLabel)) continue;
    // The first new day after the walk's start (whose own label reads as a date too).
    const bool firstNewDay = have && dateLabel && !dayChanged;
    if (have && dateLabel) dayChanged = true;
    if (m_dateLabels.empty()) dateLabel = true;
    have = true;
    // Updated even when the label below finds no room, so a crowded label is dropped and not
    // passed on to the next box.
    D = d;
    T = b.nLastTime;
    const int x = BarToX(&plot, i, m_firstVisibleBox, last);
    std::string text;
    FormatTimeLabel(&b, dateLabel, &text, kind);
    const int w = Extent(pDC, text).cx;
    if (x + w > nRightLimit) break;
    // A label needs more than one digit's width of space after the one before: with a label at 100
    // that is 40 wide and a digit of 6, the next must start beyond 146.
    if (m_dateLabels.empty() || x > m_dateLabels.back().pos + prevWidth + nine) {
      m_dateLabels.push_back({x, text});
      prevWidth = w;
    } else if (firstNewDay && m_dateLabels.back().pos < x) {
      // The first new day wins over the label just before it.
      m_dateLabels.back() = {x, text};
      prevWidth = w;
    }
  }
  return true;
}

void CTATLBObj::DrawMarks(CDC* pDC, const RECT& rcClip, int nBottom) {
  if (!pDC) return;
  // IntersectClipRect narrows the DC's clip region; SaveDC and RestoreDC confine that to the
  // marks.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcClip);
  for (const TLBMarkRef& m : m_marks) {
    if (!m) continue;
    // Two lines from a peak eight pixels above the bottom to the feet at xLeft and xRight form an
    // open arrowhead.
    DrawLine(pDC, m->xPeak, nBottom - 8, m->xLeft, nBottom, m->color, 1);
    DrawLine(pDC, m->xPeak, nBottom - 8, m->xRight, nBottom, m->color, 1);
  }
  pDC->RestoreDC(saved);
}

// ---- price tags ----

namespace {

// Works out the rectangle for a tag text and draws nothing. Kinds 0 and 4 take the close, 1 and 2
// the high or low; other kinds fail and leave pOut alone.
bool PlaceTag(CDC* pDC, const CStockAttr* pAttr, const TLBBox* b, bool high, int x1, int x2,
              int y, int yFallback, int left, int top, int right, int bottom, int nKind,
              CFont* pFont, CRect* pOut) {
  if (!pDC || !pAttr || !b) return false;
  int32_t price = 0;
  if (nKind == 0 || nKind == 4)
    price = b->nClose;
  else if (nKind == 1 || nKind == 2)
    price = high ? b->nHigh : b->nLow;
  else
    return false;
  std::string text;
  pAttr->GetPriceString(price, text, 1);
  CFontScope font(pDC, pFont);
  const CSize size = Extent(pDC, text);
  // Centred between x1 and x2, then pushed inside. The left edge is checked last, so text too wide
  // for the area keeps its start and runs over on the right.
  int l = (x1 + x2) / 2 - size.cx / 2;
  if (l + size.cx > right) l = right - size.cx;
  if (l < left) l = left;
  // The smallest int for a high and the largest for a low stand for a missing y, and yFallback
  // takes over.
  const bool missing = high ? y == static_cast<int>(0x80000000u) : y == 0x7fffffff;
  if (missing) y = yFallback;
  CRect rc = high ? CRect(l, y - size.cy, l + size.cx, y) : CRect(l, y, l + size.cx, y + size.cy);
  // The tag is moved a tenth of its height away from the bar: a high tag 20 pixels high at y 100
  // covers 78 to 98. After that it is pushed back if it crosses the top, or the bottom for a low
  // tag.
  const int nudge = size.cy / 10;
  rc.OffsetRect(0, high ? -nudge : nudge);
  if (high && rc.top < top) rc.OffsetRect(0, top - rc.top);
  if (!high && rc.bottom > bottom) rc.OffsetRect(0, bottom - rc.bottom);
  *pOut = rc;
  return true;
}

}  // namespace

// Hands the rectangle from PlaceTag to SetHighTagRect; on failure that call is not made.
// DrawLowTag does the same for the low.
bool CTATLBObj::DrawHighTag(CDC* pDC, const CStockAttr* pAttr, int x1, int x2, int y, int yFallback,
                            int left, int top, int right, int bottom, int nKind, CFont* pFont) {
  CRect rc;
  if (!PlaceTag(pDC, pAttr, GetBox(m_highBarIndex), true, x1, x2, y, yFallback, left, top, right,
                bottom, nKind, pFont, &rc))
    return false;
  SetHighTagRect(rc);
  return true;
}

bool CTATLBObj::DrawLowTag(CDC* pDC, const CStockAttr* pAttr, int x1, int x2, int y, int yFallback,
                           int left, int top, int right, int bottom, int nKind, CFont* pFont) {
  CRect rc;
  if (!PlaceTag(pDC, pAttr, GetBox(m_lowBarIndex), false, x1, x2, y, yFallback, left, top, right,
                bottom, nKind, pFont, &rc))
    return false;
  SetLowTagRect(rc);
  return true;
}

// ---- title line ----

void CTATLBObj::DrawPriceItem(CDC* pDC, const RECT& rc, const std::string& text, int32_t nPrice,
                              int32_t nUp, int32_t nDown, int32_t nRef, int nFrequency) {
  COLORREF back = GetColor(kSlotPriceBack), fore = GetColor(kSlotText);
  // Limit colours apply to tick, minute and daily frequencies. With an upper limit of 110 and a
  // reference of 100, a price of 110 gets the limit colours and 105 the rising one. The limits are
  // tested before the reference, and a reference below 1 keeps the plain text colour.
  const bool limits = FU::IsTick(nFrequency) || FU::IsMin(nFrequency) || FU::IsDAdjustD(nFrequency);
  if (nPrice == 0) {
    // "--" on the plain background.
  } else if (limits && nUp > 0 && nUp != FIELD_NO_VALUE && nPrice == nUp) {
    back = GetColor(kSlotUpLimitBack);
    fore = GetColor(kSlotUpLimitText);
  } else if (limits && nDown > 0 && nDown != FIELD_NO_VALUE && nPrice == nDown) {
    back = GetColor(kSlotDownLimitBack);
    fore = GetColor(kSlotDownLimitText);
  } else if (nRef >= 1 && nRef != FIELD_NO_VALUE) {
    fore = GetColor(nPrice > nRef ? kSlotUp : nPrice < nRef ? kSlotDown : kSlotText);
  }
  // OPAQUE is needed for the back colour to show behind the text; TextLine would draw it
  // transparent.
  const int mode = pDC->SetBkMode(OPAQUE);
  const COLORREF oldBack = pDC->SetBkColor(back);
  const COLORREF oldFore = pDC->SetTextColor(fore);
  CRect r(rc);
  pDC->DrawText(text, &r, DT_LEFT | DT_LINE | DT_NOPREFIX);
  pDC->SetTextColor(oldFore);
  pDC->SetBkColor(oldBack);
  pDC->SetBkMode(mode);
}

// Lays the items out from left to right with rc.left as the running position. A frequency, date or
// price that does not fit ends the line, while volume and change are skipped one by one. Returns
// after the mode is set to TRANSPARENT must put mode0 back.
void CTATLBObj::DrawTitleLine(CDC* pDC, CStockKey* pKey, const QOHistData* pTitleBars,
                              const RECT& rcTitle, bool bUnderlineName, COLORREF crText) {
  CRect rc(rcTitle);
  CKChartModeData* mode = GetKChartModeData();
  if (!pDC || rc.IsRectEmpty() || !mode) return;
  CFontRef* caption = mode->GetLargerFont(0);
  CFontRef* valueFont = mode->GetLargerFont(1);
  CFont* capFont = caption ? caption->GetFont() : nullptr;
  CFont* valFont = valueFont ? valueFont->GetFont() : nullptr;
  const auto width = [&](CFont* f, const std::string& s) {
    CFontScope use(pDC, f);
    return Extent(pDC, s).cx;
  };
  CSize nine;
  {
    CFontScope use(pDC, valFont);
    nine = Extent(pDC, "9");
  }
  const int G = nine.cx, H = nine.cy;
  const int mode0 = pDC->SetBkMode(TRANSPARENT);
  // Printed text of a font whose face name is not Latin runs wider than measured.
  double F = 1.0;
  if (pDC->IsPrinting() && valFont) {
    LOGFONT lf{};
    valFont->GetLogFont(&lf);
    const unsigned char c = static_cast<unsigned char>(lf.lfFaceName[0]);
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) F = 1.1;
  }
  // F widens the space asked for and leaves the drawing alone: a text of 100 pixels needs 110 when
  // F is 1.1.
  const auto fits = [&](int needed) { return needed * F <= rc.right - rc.left; };
  const auto draw = [&](CFont* f, const std::string& s, COLORREF c) {
    CFontScope use(pDC, f);
    TextLine(pDC, s, rc, c);
  };
  // The shown bar: entry 2 when it is newer than entry 1.
  const QOHistData* shown = nullptr;
  const QOHistData* prev = nullptr;
  // pTitleBars must hold three entries. Calendar date and then time decide whether entry 2 or 1 is
  // shown, and prev is the entry just before it, against which the change is measured.
  if (pTitleBars) {
    const QOHistData& a = pTitleBars[1];
    const QOHistData& b = pTitleBars[2];
    const bool second = b.nCalDate > a.nCalDate || (b.nCalDate == a.nCalDate && b.nTime > a.nTime);
    shown = second ? &b : &a;
    prev = second ? &a : &pTitleBars[0];
  }
  const int freq = GetFreq(pKey);
  // 2: the symbol and the frequency.
  {
    std::string id;
    if (pKey)
      pKey->GetID(id);
    else
      mode->GetSymbolID(id);
    std::string name;
    if (m_pServices)
      m_pServices->GetSymbolDisplayName(name, id, mode->GetShowSymbolID());
    else
      name = id;
    auto* scheme = dynamic_cast<CColorScheme*>(m_pColorScheme);
    COLORREF nameColor = scheme ? GetSymbolColor(id, scheme) : crText;
    const int w = width(capFont, name);
    CRect nameRc(rc.left, rc.top, rc.left + w, rc.bottom);
    // Gets the address of nameColor and may change it, so it must run before the name is drawn.
    if (pKey && scheme) FillStateCellBackground(pKey, pDC, scheme, nameRc, &nameColor, id);
    {
      CFontScope use(pDC, capFont);
      TextLine(pDC, name, rc, nameColor);
    }
    if (bUnderlineName) pDC->FillSolidRect(rc.left, rc.bottom - 1, w, 1, nameColor);
    // The alert mark sits after the name, a character square in size.
    {
      CFontScope use(pDC, capFont);
      const int ch = Extent(pDC, "\xe5\x9c\x8b").cy;
      m_alertSymbol = id;
      m_alertRect.SetRect(rc.left + w + 2, rc.top + 4, rc.left + w + ch, rc.top + ch + 2);
    }
    if (!IsFrameDispModeTwo(nullptr)) rc.left += rc.Height() - 8;
    rc.left += w + G;
    const std::string f = FU::GetKChartString(freq);
    const int fw = width(capFont, f) + G;
    if (!fits(fw)) {
      pDC->SetBkMode(mode0);
      return;
    }
    draw(capFont, f, crText);
    rc.left += fw;
  }
  // 47: the date.
  {
    const std::string d =
        !pKey   ? Res(kNoDate)
        : shown ? PeriodDateText(freq, shown->nCalDate > 0 ? shown->nCalDate : shown->nDate,
                                 shown->nTime)
                : std::string();
    const int w = width(valFont, d) + G;
    if (!fits(w)) {
      pDC->SetBkMode(mode0);
      return;
    }
    draw(valFont, d, crText);
    rc.left += w;
  }
  // 7, 8, 9, 48: the prices.
  const bool noLimits =
      FU::IsWAdjustW(freq) || FU::IsMAdjustM(freq) || FU::IsQHY(freq) || FU::IsAdjustDWM(freq);
  // For the longer frequencies the limits and the reference stay 0, which DrawPriceItem treats as
  // absent and draws in the plain text colour.
  const int32_t up = pKey && !noLimits ? pKey->GetField(FIELD_UPPER_LIMIT) : 0;
  const int32_t down = pKey && !noLimits ? pKey->GetField(FIELD_LOWER_LIMIT) : 0;
  const int32_t ref = pKey && !noLimits ? pKey->GetField(FIELD_REF_PRICE) : 0;
  const std::string kindText = !pKey ? std::string()
                               : (pKey->GetSymbolType() == 1 || pKey->GetSymbolType() == 12)
                                   ? Res(kUnitShares)
                                   : [&] {
                                       const int t = pKey->GetSymbolType();
                                       return (t >= 2 && t <= 4) || t == 6 || t == 13 || t == 14
                                                  ? Res(kUnitPoints)
                                                  : std::string();
                                     }();
  for (int item = 0; item < 4; ++item) {
    const std::string cap = pKey ? Res(kCaptionOpen + item) : std::string();
    int32_t price = 0;
    if (shown)
      price = item == 0   ? shown->nOpen
              : item == 1 ? shown->nHigh
              : item == 2 ? shown->nLow
                          : shown->nClose;
    std::string value = "--";
    if (pKey && shown && price > 0 && price != FIELD_NO_VALUE) {
      char buf[64];
      // The price is scaled by the symbol's full decimals but shown with the tick's: 12350 with 2
      // decimals and a tick of 10 prints as 123.5.
      std::snprintf(buf, sizeof buf, "%.*f", TitleSpreadDecimals(pKey),
                    price / std::pow(10.0, std::clamp(pKey->GetDecimalPt(), 0, 9)));
      value = buf;
    }
    const int cw = width(capFont, cap), vw = width(valFont, value);
    // The close asks in advance for room for a glyph and the unit text, since those are drawn
    // below without a test of their own.
    const int needed =
        item < 3 ? cw + vw + G + G / 2 : cw + vw + 2 * G + 3 * (G / 2) + width(capFont, kindText);
    if (!fits(needed)) {
      pDC->SetBkMode(mode0);
      return;
    }
    draw(capFont, cap, GetColor(kSlotText));
    rc.left += cw + G / 2;
    const bool closeShown =
        item == 3 && pKey && shown && shown->nClose > 0 && shown->nClose != FIELD_NO_VALUE;
    if (closeShown && pKey->GetSymbolType() == 1 && rc.Width() >= G) {
      const int32_t mark = pKey->GetField(FIELD_MARKET_STATE);
      if (mark == '1' || mark == '2') {
        DrawUpDownArrow(pDC, mark == '2', GetColor(mark == '2' ? kSlotUp : kSlotDown), rc.left,
                        rc.top + (rc.Height() - H) / 2, G, H, rc.Height());
        rc.left += G;
      }
    }
    {
      CFontScope use(pDC, valFont);
      DrawPriceItem(pDC, rc, value, shown && pKey ? price : 0, up, down, ref, freq);
    }
    rc.left += vw;
    if (item < 3) {
      rc.left += G;
      continue;
    }
    if (!closeShown) continue;
    rc.left += G / 2;
    // The status glyph.
    {
      CFontScope use(pDC, valFont);
      const int S = pKey->GetField(FIELD_STATUS), E = pKey->GetExchID(),
                K = pKey->GetField(FIELD_EXCH_MARKET);
      // The first matching test below wins, so a status mark hides the arrow or equals sign that
      // compares the last two closes. closeShown implies that pTitleBars is not null here.
      const bool trading = CExchAuthUtil::IsInTradingTime(S) != FALSE;
      // The advance is measured on its own text, which may be a wider letter than the one drawn: e
      // moves on by the width of E.
      const auto glyph = [&](const std::string& g, COLORREF c, const std::string& advance) {
        TextLine(pDC, g, rc, c);
        rc.left += Extent(pDC, advance).cx;
      };
      if (CExchAuthUtil::IsEOD(E, K) && trading)
        glyph("e", GetColor(kSlotEOD), "E");
      else if (CExchAuthUtil::IsDelay(E) && trading)
        glyph("d", GetColor(kSlotDelay), "d");
      else if (CExchAuthUtil::IsTWClose(E, K) && trading)
        glyph("c", GetColor(kSlotClosed), "C");
      else if (S == 49)
        glyph("s", GetColor(kSlotText), "s");
      else if (S == 50)
        glyph("!", GetColor(kSlotWarning), "!");
      else if (pTitleBars[2].nClose != pTitleBars[1].nClose) {
        const bool upArrow = pTitleBars[2].nClose > pTitleBars[1].nClose;
        DrawUpDownArrow(pDC, upArrow, GetColor(upArrow ? kSlotUp : kSlotDown), rc.left,
                        rc.top + (rc.Height() - H) / 2, G, H, rc.Height());
        rc.left += G;
      } else {
        glyph("=", GetColor(kSlotText), "=");
      }
    }
    rc.left += G / 2;
    draw(capFont, kindText, GetColor(kSlotText));
    rc.left += width(capFont, kindText) + G;
  }
  // 51: the volume.
  {
    const std::string cap = Res(kCaptionVolume);
    std::string value = "--";
    if (pKey && shown) {
      const double v = shown->dVolume;
      std::string fmt;
      // Symbol type 12 may bring its own format. It is applied once IsOneDoubleFormat has accepted
      // it, because a format that expects other arguments would read something that was not
      // passed. A zero volume of this type is written as a plain 0 before that.
      if (pKey->GetSymbolType() == 12) FormatNumberWithFormat(fmt, pKey, 51, v);
      if (pKey->GetSymbolType() == 12 && v == 0) {
        value = "0";
      } else if (IsOneDoubleFormat(fmt)) {
        value = ApplyDoubleFormat(fmt, v);
      } else {
        // m_volumeHigh may lie below this bar's volume, so the larger of the two is passed.
        FormatVolumeText(pKey, v, std::max(v, m_volumeHigh), m_lotSize, &value);
      }
    }
    const int cw = width(capFont, cap), vw = width(valFont, value);
    // Without room the volume is left out and rc.left stays where it is, so the change below may
    // still fit.
    if (fits(cw + vw + 2 * (G / 2))) {
      draw(capFont, cap, GetColor(kSlotText));
      rc.left += cw + G / 2;
      draw(valFont, value, GetColor(kSlotText));
      rc.left += vw + G / 2;
    }
  }
  // 78: the change.
  {
    std::string change = "--", percent = "--";
    if (pKey && shown) {
      // Without a usable previous bar the change is shown as a zero price and 0.00 percent; the
      // dashes are for a missing key or bar.
      if (prev && prev->nDate > 0 && prev->nCalDate != 0 && prev->nClose != 0 &&
          prev->nClose != FIELD_NO_VALUE) {
        const int32_t diff = pKey->GetPriceChangeString(shown->nClose, prev->nClose, change, 1);
        if (diff > 0) change = "+" + change;
        const float p = static_cast<float>(diff) * 100.0f / static_cast<float>(prev->nClose);
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.2f", p);
        // The plus sign follows the percentage rounded to the symbol's decimals: with 2 decimals
        // 0.004 rounds to 0 and prints as 0.00, while 0.006 prints as +0.01.
        const double scaled =
            std::round(p * std::pow(10.0, std::clamp(pKey->GetDecimalPt(), 0, 9)));
        percent = std::string(scaled > 0 ? "+" : "") + buf;
      } else {
        pKey->GetPriceString(0, change, 1);
        percent = "0.00";
      }
    }
    const std::string pct = "(" + percent + "%)";
    const int cw = width(valFont, change), pw = width(valFont, pct);
    if (fits(cw + pw + 2 * (G / 2))) {
      draw(valFont, change, GetColor(kSlotText));
      rc.left += cw + G / 2;
      draw(valFont, pct, GetColor(kSlotText));
      rc.left += pw + G / 2;
    }
  }
  pDC->SetBkMode(mode0);
}
