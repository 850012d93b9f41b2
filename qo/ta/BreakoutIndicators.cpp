/*
 * Turns calculated rows into price boxes with their own axis and a title that names a state. Calc
 * or CalcTail fills each row with two box edges and a state, and colours, title words and cursor
 * texts are derived from that state. The axis must be laid out before Draw runs, because Draw maps
 * prices with the range and labels stored by TAPriceScaleLabels. In the same way DrawTitle paints
 * the texts and rectangle that LayoutTitle left behind. CTAInd1031 replaces the calculation, the
 * state wording and the no-data mark; the shared methods test GetId() for 1031 where the two
 * differ further.
 */
#include "qo/ta/BreakoutIndicators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "qo/formula/FormulaTrend.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/MomentumIndicators.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TATitleFonts.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"

namespace {

using ta::detail::Fill;
using ta::detail::KeyOf;
using ta::detail::Make;
using ta::detail::Pow10;
using ta::detail::SetTitle;

constexpr UINT kName1020 = 44121;
constexpr UINT kName1031 = 44233;
constexpr UINT kStillUp = 41195;
constexpr UINT kStillDown = 41196;
constexpr UINT kTurnedUp = 41197;
constexpr UINT kTurnedDown = 41198;
constexpr int kUpSlot = 28;
constexpr int kDownSlot = 29;
constexpr int kSlotNone = 258;
constexpr int kTextSlot = 21;
constexpr int kSlotHalo = 41;
constexpr int kSlotBackground = 0;
constexpr int kSlotZeroLine = 73;
// Symbol type whose prices move in steps of ten.
constexpr int kSymbolTypeTens = 17;
// Symbol type whose ticks are never scaled to whole units.
constexpr int kSymbolTypeNoUnitTick = 6;

// The array is not read here: constructing its elements at start-up is what registers the classes.
const CTAIndicatorRegistration g_breakoutRegistrations[] = {
    {"CTAInd1020", &Make<CTAInd1020>},
    {"CTAInd1031", &Make<CTAInd1031>},
};

UINT NameText(int id) { return id == 1031 ? kName1031 : kName1020; }

// Draw skips a bar with a zero or negative price even when its row holds values.
bool HasFourPrices(const QOHistData& r) {
  return r.nClose > 0 && r.nOpen > 0 && r.nHigh > 0 && r.nLow > 0;
}

// Places after the point of a tick written with "%f", trailing zeros dropped.
int CountValueDecimals(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v);
  std::string s = buf;
  const size_t dot = s.find('.');
  if (dot == std::string::npos) return 0;
  size_t end = s.size();
  while (end > dot + 1 && s[end - 1] == '0') --end;
  // "0.050000" has its point at 1 and end stops at 4, which gives 2 places; "5.000000" stops right
  // after the point and gives 0.
  return static_cast<int>(end - dot - 1);
}

}  // namespace

namespace {

// The word of state s after state p: turned or still up or down, or no value.
UINT StateWordId(double s, double p) {
  if (s == TA_BREAK_NONE || s == TA_NO_VALUE) return ta::detail::kNoValueText;
  if (p != TA_BREAK_NONE) {
    // Up is 1 and down is 2, so the order of the numbers gives the turn: 1 after 2 has turned up,
    // 2 after 1 has turned down.
    if (s < p) return kTurnedUp;
    if (s > p) return kTurnedDown;
    return s == TA_BREAK_UP ? kStillUp : kStillDown;
  }
  // The state before was TA_BREAK_NONE, so there is no direction to continue and an up or down
  // state counts as a turn.
  if (s == TA_BREAK_UP) return kTurnedUp;
  if (s == TA_BREAK_DOWN) return kTurnedDown;
  return kStillDown;
}

}  // namespace

bool TAHasBreakLines(const CTAIndicator& ind, int firstRow, int lastRow) {
  // Both ends are clamped to the existing rows, so a range that misses them runs no step and
  // yields false.
  const int end = std::min(lastRow, ind.GetRowCount() - 1);
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    const double s = ind.GetRow(r).GetValue(2);
    if (s == TA_BREAK_UP || s == TA_BREAK_DOWN) return true;
  }
  return false;
}

std::string TAFormatPriceLabel(double v, int decimals, int labelDecimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v / Pow10(decimals));
  std::string s = buf;
  const size_t dot = s.find('.');
  if (dot == std::string::npos) return s;
  // Places are cut off, not rounded: v 12345 with decimals 2 is written "123.450000", which
  // becomes "123.4" for one label place and "123" for none.
  if (labelDecimals <= 0) return s.substr(0, dot);
  return s.substr(0, std::min(s.size(), dot + 1 + static_cast<size_t>(labelDecimals)));
}

// ---- 1020 close breakout ----

bool CTAInd1020::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcBreakoutState, bars);
}

bool CTAInd1020::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  // A false from the tail run is not yet a failure: the full calculation follows and its result is
  // the one returned.
  if (TAOscCalcTail(*this, &TACalcBreakoutState, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

double CTAInd1020::GetState(int row) const {
  // The range check lets GetLineColor be asked for a row that does not exist; it then falls
  // through to the text colour.
  return row >= 0 && row < GetRowCount() ? GetRow(row).GetValue(2) : TA_NO_VALUE;
}

void TAStateText(const CTAIndicator& ind, int row, std::string* pOut) {
  if (!pOut || row < 0 || row >= ind.GetRowCount()) return;
  auto state = [&ind](int r) { return ind.GetRow(r).GetValue(2); };
  // A skipped bar's row holds no state: the state before it is the one to compare with.
  double p = 0.0;
  for (int r = row - 1; r >= 0; --r) {
    const double v = state(r);
    // TA_BREAK_NONE ends this search too, unlike in TALineBreakStateText, which looks past it for
    // a real direction.
    if (v != TA_NO_VALUE) {
      p = v;
      break;
    }
  }
  *pOut = win::LoadStringText(StateWordId(state(row), p));
}

void CTAInd1020::GetStateText(int row, std::string* pOut) const { TAStateText(*this, row, pOut); }

void CTAInd1020::LayoutTitle(CStockKey*, CDC* pDC, IKChartSettings* pFonts, int, int left, int top,
                             int, int bottom, int row, int, int symbolType, CRect* pUnion,
                             bool fits) {
  // Emptied before any early return, so a title that does not fit leaves an empty rectangle, which
  // DrawTitle takes as nothing to paint.
  for (CRect& rc : m_titleRects) rc.SetRectEmpty();
  for (std::string& s : m_titleTexts) s.clear();
  for (std::string& s : m_valueTexts) s.clear();
  if (!fits || m_titleRects.empty()) return;
  std::string title;
  GetLineTitle(&title, 0, symbolType, row, false);
  std::string value;
  GetStateText(row, &value);
  const TATitleFonts fonts(pFonts);
  const int dw = fonts.DigitWidth(pDC);
  const int titleW = TATitleFonts::Measure(pDC, fonts.text, title).cx;
  const int valueW = TATitleFonts::Measure(pDC, fonts.digit, value).cx;
  m_titleTexts[0] = title;
  m_valueTexts[0] = value;
  // The width is the title, a gap of half a digit and the value, each measured in the font it
  // belongs to. DrawTitle steps over the same gap, so a change to one must be made in the other.
  m_titleRects[0] = CRect(left, top, left + dw / 2 + titleW + valueW, bottom);
  if (pUnion) pUnion->UnionRect(pUnion, &m_titleRects[0]);
}

void CTAInd1020::DrawTitle(CDC* pDC, const CStockAttr*, IKChartSettings* pFonts, int, int, int,
                           int right, int, int row, int, int, bool underline) {
  if (!pDC || m_titleRects.empty()) return;
  const CRect item = m_titleRects[0];
  // A strip too low for the title laid out no item.
  if (item.IsRectEmpty()) return;
  const TATitleFonts fonts(pFonts);
  // A title that would pass the right edge is left out whole instead of being cut.
  if (right < item.right || !fonts.digit || !fonts.text) return;
  const int dw = fonts.DigitWidth(pDC);
  const COLORREF color = GetLineColor(row);
  const COLORREF halo = GetColor(kSlotHalo);
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->GetTextColor();
  int x = item.left;
  x += DrawTATitlePiece(pDC, fonts, m_titleTexts[0], x, item.top, item.bottom, color, halo);
  x += dw / 2;
  DrawTATitlePiece(pDC, fonts, m_valueTexts[0], x, item.top, item.bottom, color, halo);
  if (underline)
    Draw3dFrame(pDC, CRect(item.left, item.top, item.right, item.bottom - 1), GetColor(kTextSlot));
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
}

void CTAInd1020::BuildScaleLabels(const CStockAttr* pAttr, double* pMax, double* pMin,
                                  double* pStep, int, int top, int, int bottom, int fontHeight, int,
                                  int, bool) {
  TAPriceScaleLabels(pAttr, pMax, pMin, pStep, top, bottom, fontHeight);
}

bool CTAInd1020::TAPriceScaleLabels(const CStockAttr* pAttr, double* pMax, double* pMin,
                                    double* pStep, int top, int bottom, int fontHeight) {
  CStockKey* pKey = KeyOf(pAttr);
  if (!pKey || !pKey->IsQuoteValid() || !pMax || !pMin) return false;
  // Cleared ahead of the remaining checks: a false return from here on leaves no labels, while the
  // stored range and the caller's values keep their old contents.
  m_labelTexts.clear();
  m_labelY.clear();
  const int decimals = pAttr->GetDecimalPt();
  bottom -= 1;
  double max = *pMax;
  double min = *pMin;
  if (fontHeight >= bottom - top) return false;
  // A flat range ends here for 1031; for 1020 it goes on and is opened up by one spread below.
  if (GetId() == 1031 && !(max > min)) return false;
  const int type = pAttr->GetSymbolType();

  // Margins around the range, so the boxes at its ends stay inside the area.
  double margin = 0.0;
  if (type == kSymbolTypeTens) {
    // The ends move outwards to multiples of ten: a max of 123 becomes 130 and a min of 127
    // becomes 120, while exact multiples stay put.
    if (std::fmod(max, 10.0) != 0.0) max = std::trunc((max + 10) * 0.1) * 10;
    if (std::fmod(min, 10.0) != 0.0) min = std::trunc(min * 0.1) * 10;
    const int64_t d = static_cast<int64_t>(max - min);
    if (d > 0)
      margin = static_cast<double>(d < 10 ? d * 50 / 100 : d < 40 ? d * 10 / 100 : d * 3 / 100);
  } else {
    const double d = max - min;
    // The share shrinks as the range grows: 8 gets a margin of 4, 20 gets 2 and 200 gets 6.
    if (d > 0) margin = d < 10 ? d * 0.5 : d < 40 ? d * 0.1 : d * 0.03;
  }
  if (!(max - min > 0)) margin = pAttr->FindSpread(1);
  max += margin;
  // The lower margin is dropped, not shortened, when it would take the axis below zero: min 3 with
  // margin 4 stays 3.
  if (min - margin >= 0) min -= margin;

  // The spread is looked up at the widened max, so the margin has to be added first.
  double tick = pAttr->FindSpread(static_cast<int32_t>(max));
  const double unit = Pow10(decimals);
  // High prices on a fine tick get coarser labels. With decimals 2, a min of 150000 and a tick of
  // 1 pass both tests, and the tick becomes 100, one whole price unit.
  if (tick > 0 && type != kSymbolTypeNoUnitTick && min / tick >= 10000 && min / unit > 1000)
    tick *= unit;
  const int height = bottom - top - 1;
  // Guards the divisions below, which need a positive tick, range and height.
  if (!(tick > 0) || !(max > min) || height <= 0) return false;

  // A label needs the font height plus 4 pixels, and the step is the smallest number of whole
  // ticks that gives it. Font height 12, height 200, range 100 and tick 1 make 2 pixels a tick, so
  // 16 pixels need a step of 8.
  double step = std::ceil((fontHeight + 4) / (height * tick / (max - min))) * tick;
  // Rounds up to the next multiple of ten, so 24 becomes 30 and the labels fall on prices this
  // type can have.
  if (type == kSymbolTypeTens && std::fmod(step, 10.0) != 0.0)
    step = (std::trunc(step / 10) + 1) * 10;
  const int labelDecimals = CountValueDecimals(tick / unit);

  // Starts one step below the highest multiple within max and stops while a full step above min
  // remains, which keeps the texts clear of both ends. Max 104, min 50 and step 8 give 96, 88, 80,
  // 72 and 64.
  for (double v = step * std::trunc(max / step) - step; v - step >= min; v -= step) {
    m_labelY.push_back(LinearValueToY(v, top, bottom, max, min));
    m_labelTexts.push_back(TAFormatPriceLabel(v, decimals, labelDecimals));
  }
  // Stored once nothing can fail any more, so range, step and labels belong together when Draw
  // reads them.
  m_dMaxValue = max;
  m_dMinValue = min;
  m_dScaleStep = step;
  m_nScaleDecimals = labelDecimals;
  *pMax = max;
  *pMin = min;
  if (pStep) *pStep = step;
  return true;
}

int CTAInd1020::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, NameText(GetId()), pTexts);
}

int CTAInd1020::GetInstantTexts(const CStockAttr* pAttr, int row, int, int,
                                std::vector<std::string>* pTexts, bool flag) {
  if (!pAttr || !pTexts || GetRowCount() == 0 || row < 0 || row >= GetRowCount()) return 0;
  std::string title;
  GetLineTitle(&title, 0, GetSymbolType(), row, flag);
  std::string state;
  GetStateText(row, &state);
  pTexts->push_back(title);
  pTexts->push_back(state);
  // The list holds strings, so the colour travels as its decimal number.
  pTexts->push_back(std::to_string(GetLineColor(row)));
  pTexts->push_back(std::string());
  return 1;
}

int CTAInd1020::GetLookback() const { return 420; }

void CTAInd1020::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  if (!pDC) return;
  const bool lineBreak = GetId() == 1031;
  // There is no return after the no-data mark: with history present, the scale and grid are still
  // drawn.
  if (lineBreak && (!ctx.pMain || !TAHasBreakLines(*this, ctx.firstRow, ctx.lastRow)))
    DrawNoData(pDC, ctx.area.left, ctx.area.top, ctx.area.right, ctx.area.bottom, ctx.pFont);
  const QOHistData* pRecords = ctx.pMain ? ctx.pMain->GetHist() : nullptr;
  const int recordCount = pRecords ? ctx.pMain->GetAllocatedCount() : 0;
  if (!ctx.pAttr || !pRecords || recordCount <= 0) return;

  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  CFont* pOld = ctx.pFont ? pDC->SelectObject(ctx.pFont) : nullptr;
  CRect plot = ctx.plot;
  // The same one-pixel cut as in TAPriceScaleLabels, so that boxes and labels are mapped with
  // matching bottoms.
  plot.bottom -= 1;
  DrawScaleAndGrid(pDC, ctx.area, ctx.label, ctx.clip, ctx.showGrid, m_dMaxValue, m_dMinValue,
                   ctx.pFont, m_labelY, m_labelTexts);
  // A flat stretch leaves no span to place the boxes in: they sit at 0.
  const bool flat = lineBreak && m_dMaxValue - m_dMinValue <= 2;
  const COLORREF background = GetColor(kSlotBackground);
  // Boxes at 0 lie outside a range that does not reach down to 0: they must not paint over the
  // neighbouring charts.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&ctx.area);
  // r indexes the rows as well as the history records, so the shortest of them sets the end.
  const int end = std::min({ctx.lastRow, GetBarCount() - 1, GetRowCount() - 1, recordCount - 1});
  for (int r = std::max(ctx.firstRow, 0); r <= end; ++r) {
    const TAValueRowCRef row = GetRow(r);
    if (row.GetValue(0) == TA_NO_VALUE || !HasFourPrices(pRecords[r])) continue;
    const double a = flat ? 0.0 : row.GetValue(0);
    const double b = flat ? 0.0 : row.GetValue(1);
    const int x = BarToX(plot.left, plot.right, r, ctx.firstRow, ctx.lastRow);
    // The right edge is the left edge plus the full width, so an odd width loses no pixel: width 5
    // runs from x - 2 to x + 3.
    CRect box(x - ctx.barWidth / 2,
              LinearValueToY(a, plot.top, plot.bottom, m_dMaxValue, m_dMinValue),
              x - ctx.barWidth / 2 + ctx.barWidth,
              LinearValueToY(b, plot.top, plot.bottom, m_dMaxValue, m_dMinValue));
    // Either edge may be the higher price, so the rectangle can come out upside down. Once it is
    // in order, a box without height gets one pixel and an unchanged price stays visible.
    box.NormalizeRect();
    if (box.top == box.bottom) box.bottom += 1;
    const COLORREF color = GetLineColor(r);
    Fill(pDC, box, color);
    // Leaves a one-pixel frame in the state colour around a paler inside, halfway to the
    // background. A box 2 pixels wide or high would have no inside left after deflating and stays
    // solid.
    if (box.Width() > 2 && box.Height() > 2) {
      box.DeflateRect(1, 1);
      Fill(pDC, box,
           RGB((GetRValue(background) + GetRValue(color)) / 2,
               (GetGValue(background) + GetGValue(color)) / 2,
               (GetBValue(background) + GetBValue(color)) / 2));
    }
  }
  // Lifts the clip and must come before the font is put back, since the saved state still has the
  // chart font selected.
  pDC->RestoreDC(saved);
  if (pOld) pDC->SelectObject(pOld);
  pDC->SetBkMode(oldBk);
}

COLORREF CTAInd1020::GetLineColor(int line) const {
  const double s = GetState(line);
  if (s == TA_BREAK_UP) return GetColor(kUpSlot);
  if (s == TA_BREAK_DOWN) return GetColor(kDownSlot);
  if (s == TA_BREAK_NONE) return GetColor(kSlotNone);
  return GetColor(kTextSlot);
}

std::string* CTAInd1020::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut,
                  TAOscTextNumber(win::LoadStringText(NameText(GetId())), TAOscParam(*this, 0)));
}

int CTAInd1020::GetDrawKind() const { return 2; }

// ---- 1031 three-line break ----

bool CTAInd1031::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcLineBreak, bars);
}

bool CTAInd1031::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcLineBreak, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

void TALineBreakStateText(const CTAIndicator& ind, int row, std::string* pOut) {
  if (!pOut || row < 0 || row >= ind.GetRowCount()) return;
  auto state = [&ind](int r) { return ind.GetRow(r).GetValue(2); };
  const double s = state(row);
  if (s == TA_NO_VALUE) {
    *pOut = win::LoadStringText(ta::detail::kNoValueText);
    return;
  }
  // The direction of the last line drawn before this row.
  for (int r = row - 1; r >= 0; --r) {
    const double p = state(r);
    // Rows without a new line are passed over, so a direction holds across any number of them.
    if (p != TA_NO_VALUE && p != TA_BREAK_NONE) {
      *pOut = win::LoadStringText(StateWordId(s, p));
      return;
    }
  }
  // No line was drawn before this row: a first line counts as a turn, and a row without a line
  // gets an empty text.
  if (s == TA_BREAK_UP)
    *pOut = win::LoadStringText(kTurnedUp);
  else if (s == TA_BREAK_DOWN)
    *pOut = win::LoadStringText(kTurnedDown);
  else
    pOut->clear();
}

void CTAInd1031::GetStateText(int row, std::string* pOut) const {
  TALineBreakStateText(*this, row, pOut);
}

void CTAInd1031::DrawNoData(CDC* pDC, int left, int top, int right, int bottom, CFont* pFont) {
  if (!pDC) return;
  const std::string text = "N/A";
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int mid = (top + bottom) / 2;
  const CSize size = pDC->GetTextExtent(text);
  // The text stands 2 pixels to the right of the area, centred on the middle line: mid 100 and a
  // text height of 15 give 93 to 108.
  CRect rc(right + 2, mid - size.cy / 2, right + 2 + size.cx, mid - size.cy / 2 + size.cy);
  const COLORREF oldText = pDC->SetTextColor(GetColor(kTextSlot));
  pDC->DrawText(text, &rc, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  pDC->SetTextColor(oldText);
  // FillSolidRect changes the background colour of the device context, so it is saved around the
  // call.
  const COLORREF bk = pDC->GetBkColor();
  pDC->FillSolidRect(left, mid, right - left, 1, GetColor(kSlotZeroLine));
  pDC->SetBkColor(bk);
  if (pOld) pDC->SelectObject(pOld);
  pDC->SetBkMode(oldBk);
}
