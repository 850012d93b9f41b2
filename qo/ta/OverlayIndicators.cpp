// The overlays' calculation, history needs, colours and line titles, and their registration
// with the indicator factory. Their drawing is in OverlayIndicatorsDraw.cpp.

#include "qo/base/ValueFormat.h"
#include "qo/ta/OverlayIndicators.h"

#include <memory>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "qo/formula/FormulaOverlay.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TADetail.h"
#include "win/Module.h"

namespace {

using ta::detail::ClampToInt;
using ta::detail::Make;
using ta::detail::Res;
using ta::detail::SetTitle;
using ta::detail::kAverageText;

// Texts of the line titles.
constexpr UINT kMAKindText = 44090;  // + kind 0..2
constexpr UINT kUpperText = 41129;
constexpr UINT kLowerText = 41130;
constexpr UINT kAlligatorText = 41175;  // + line 0..2
constexpr UINT kBandText = 41179;
constexpr UINT kSARText = 41180;
constexpr UINT kPivotText = 41181;     // + line 0..4
constexpr UINT kIchimokuText = 41186;  // + line 0..4

// Parameter p(i+1); 0 when the set is shorter.
int Param(const CTAIndicator& ind, int i) {
  // A negative i becomes a huge size_t and fails the same test, so it yields 0 too.
  return static_cast<size_t>(i) < ind.GetParams().size() ? ind.GetParam(i) : 0;
}

int ParamCount(const CTAIndicator& ind) { return static_cast<int>(ind.GetParams().size()); }

int Rows(const TABars& bars) { return static_cast<int>(bars.size()); }

// Only the rows after the kept ones are computed again; the formulas continue from the running
// state of the row before. Anything the formula cannot do falls back to a full calculation.
template <class Formula>
bool CalcTailRule(CTAIndicator& ind, Formula formula, const CStockAttr* pAttr, const TABars& bars,
                  int barCount, int lastRow, int newCount, int calcKind) {
  // With 100 bars of which 3 are new, the formula runs from row 96 up to but not including 100:
  // the new rows and the one before them. newCount equal to n would start at row -1, so it takes
  // the full calculation instead.
  const int n = ind.GetBarCount();
  if (newCount >= 0 && newCount < n && formula(n - newCount - 1, n)) return true;
  // The qualified name bypasses virtual dispatch. A plain CalcTail call would land in the override
  // that called this helper and recurse without end.
  return ind.CTAIndicator::CalcTail(pAttr, bars, barCount, lastRow, newCount, calcKind);
}

// Lines 0 .. 2 x p4 of the envelope and the bands: 2 x p4 + 1, without overflowing.
int BandLineCount(const CTAIndicator& ind) {
  // p4 = 3 gives 7 lines: 0-2 above, 3 in the middle, 4-6 below. A missing p4 leaves just the
  // middle line, a negative one no line.
  return std::max(ClampToInt(2 * static_cast<int64_t>(Param(ind, 3)) + 1), 0);
}

// The middle line has its own slot; every other line takes the slot of its distance from the
// middle (steps x p2 above, steps x p3 below), the distances numbered in the order they first
// appear from line 0 on. Equal distances above and below therefore share a colour.
COLORREF EnvelopeColor(const CTAIndicator& ind, int line, int middleSlot) {
  const int bands = Param(ind, 3);
  // Doubling in 64 bits keeps a large p4 from overflowing; a negative p4 rejects every line here.
  if (line < 0 || line > 2 * static_cast<int64_t>(bands)) return 0;
  if (line == bands) return ind.GetColor(middleSlot);
  auto offset = [&](int l) {
    const int64_t steps = std::abs(static_cast<int64_t>(l) - bands);
    return steps * (l < bands ? Param(ind, 1) : Param(ind, 2));
  };
  const int64_t mine = offset(line);
  std::vector<int64_t> seen;
  for (int l = 0; l <= line; ++l) {
    if (l == bands) continue;
    const int64_t v = offset(l);
    if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    // Later lines cannot change the number of a distance already found, so the scan can end here.
    // It reaches the line itself at the latest, which means the lookup below finds an entry.
    if (v == mine) break;
  }
  const auto index = std::find(seen.begin(), seen.end(), mine) - seen.begin();
  return ind.GetColor(middleSlot + 1 + static_cast<int>(index));
}

// The moving average has one entry, although CTAInd3001 also handles ids 3002-3006 and tells them
// apart through GetId().
const CTAIndicatorRegistration g_overlayRegistrations[] = {
    {"CTAInd3001", &Make<CTAInd3001>}, {"CTAInd3007", &Make<CTAInd3007>},
    {"CTAInd3008", &Make<CTAInd3008>}, {"CTAInd3009", &Make<CTAInd3009>},
    {"CTAInd3010", &Make<CTAInd3010>}, {"CTAInd3011", &Make<CTAInd3011>},
    {"CTAInd3012", &Make<CTAInd3012>},
};

}  // namespace

// ---- moving average ----

bool CTAInd3001::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  // A full run is the tail formula started at row 0. The end comes from the bars themselves; the
  // barCount argument is not used.
  return TACalcMA(bars, m_rows, &m_paramSet, 0, 0, Rows(bars));
}

bool CTAInd3001::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  auto formula = [&](int from, int to) { return TACalcMA(bars, m_rows, &m_paramSet, 0, from, to); };
  return CalcTailRule(*this, formula, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

int CTAInd3001::GetLookback() const {
  // Period 20 asks for 40 bars when exponential and 20 otherwise. The doubling is done in 64 bits
  // and clamped, so a huge period cannot wrap to a negative count.
  const int n = Param(*this, 0);
  // The exponential average needs a second period to settle after its seed.
  return Param(*this, 1) == 1 ? ClampToInt(2 * static_cast<int64_t>(n)) : n;
}

COLORREF CTAInd3001::GetLineColor(int) const {
  // Ids 3001-3006 map to colour slots 215-220, so several averages on one chart can differ in
  // colour; any other id falls back to slot 21.
  const int id = GetId();
  return GetColor(id >= 3001 && id <= 3006 ? id - 2786 : 21);
}

std::string* CTAInd3001::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  // Kind 1 with period 20 shows text 44091 followed by 20. A kind outside 0-2 leaves just the
  // number, and a line without a parameter of its own gets an empty title.
  const int kind = Param(*this, 1);
  const std::string kindText = kind >= 0 && kind <= 2 ? Res(kMAKindText + kind) : std::string();
  if (line < 0 || line >= ParamCount(*this)) return SetTitle(pOut, std::string());
  return SetTitle(pOut, FormatText("%s%d", kindText.c_str(), GetParam(line)));
}

int CTAInd3001::GetDrawKind() const { return 1; }

// ---- alligator ----

bool CTAInd3007::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcAlligator(bars, m_rows, &m_paramSet);
}

bool CTAInd3007::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  // The full run takes no row range, so continuing from kept rows goes through a separate tail
  // formula. Both write the same lines into m_rows.
  auto formula = [&](int from, int to) {
    return TACalcAlligatorTail(bars, m_rows, &m_paramSet, 0, from, to);
  };
  return CalcTailRule(*this, formula, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

int CTAInd3007::GetLookback() const { return 420; }

COLORREF CTAInd3007::GetLineColor(int line) const { return GetColor(224 + line); }

std::string* CTAInd3007::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (line < 0 || line > 2) return SetTitle(pOut, std::string());
  return SetTitle(pOut, Res(kAlligatorText + line));
}

int CTAInd3007::GetDrawKind() const { return 3; }

// ---- envelope ----

bool CTAInd3008::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcEnvelope(bars, m_rows, &m_paramSet, 0, 0, Rows(bars));
}

bool CTAInd3008::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  auto formula = [&](int from, int to) {
    return TACalcEnvelope(bars, m_rows, &m_paramSet, 0, from, to);
  };
  return CalcTailRule(*this, formula, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

// A set with fewer than two parameters asks for no history, even if it holds a period.
int CTAInd3008::GetLookback() const { return ParamCount(*this) >= 2 ? GetParam(0) : 0; }

// The middle line takes slot 227 and the distances start at 228. Ten different distances fit
// before slot 238, where the Bollinger colours begin.
COLORREF CTAInd3008::GetLineColor(int line) const { return EnvelopeColor(*this, line, 227); }

std::string* CTAInd3008::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  const int bands = Param(*this, 3);
  // Settings files may hold any numbers: the step products are taken in 64 bits.
  const auto steps = [&](int p, int64_t n) { return static_cast<long long>(p * n); };
  if (line < bands)
    return SetTitle(pOut,
                    FormatText("%s%s%lld%s", Res(kUpperText).c_str(), "_",
                               steps(Param(*this, 1), static_cast<int64_t>(bands) - line), "%"));
  if (line == bands)
    return SetTitle(pOut, FormatText("%s%d", Res(kAverageText).c_str(), Param(*this, 0)));
  return SetTitle(pOut,
                  FormatText("%s%s%lld%s", Res(kLowerText).c_str(), "_",
                             steps(Param(*this, 2), static_cast<int64_t>(line) - bands), "%"));
}

int CTAInd3008::GetShownLineCount() const { return BandLineCount(*this); }

int CTAInd3008::GetDrawKind() const { return 5; }

// ---- Bollinger bands ----

bool CTAInd3009::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  // This formula is given the bare parameter list, where the envelope's gets the whole set.
  return TACalcBollinger(bars, m_rows, m_paramSet.params, 0, 0, Rows(bars));
}

bool CTAInd3009::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  auto formula = [&](int from, int to) {
    return TACalcBollinger(bars, m_rows, m_paramSet.params, 0, from, to);
  };
  return CalcTailRule(*this, formula, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

int CTAInd3009::GetLookback() const { return ParamCount(*this) >= 2 ? GetParam(0) : 0; }

// Slots 239-248 hold ten different distances; the next one, 249, is the stop-and-reverse colour.
COLORREF CTAInd3009::GetLineColor(int line) const { return EnvelopeColor(*this, line, 238); }

std::string* CTAInd3009::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  const int bands = Param(*this, 3);
  if (line < bands)
    return SetTitle(pOut,
                    FormatText("%s%.2f", Res(kUpperText).c_str(),
                               Param(*this, 1) / 100.0 * (static_cast<double>(bands) - line)));
  if (line == bands)
    return SetTitle(pOut, FormatText("%s%s%d", Res(kBandText).c_str(), Res(kAverageText).c_str(),
                                     Param(*this, 0)));
  return SetTitle(pOut, FormatText("%s%.2f", Res(kLowerText).c_str(),
                                   Param(*this, 2) / 100.0 * (line - static_cast<double>(bands))));
}

int CTAInd3009::GetShownLineCount() const { return BandLineCount(*this); }

int CTAInd3009::GetDrawKind() const { return 5; }

// ---- stop-and-reverse ----

bool CTAInd3010::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcSAR(bars, m_rows, &m_paramSet);
}

bool CTAInd3010::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  // Each stop depends on the trend, extreme and factor reached on the bar before, so the tail has
  // a formula of its own that picks up from kept rows.
  auto formula = [&](int from, int to) {
    return TACalcSARTail(bars, m_rows, &m_paramSet, 0, from, to);
  };
  return CalcTailRule(*this, formula, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

// The recursion has no window length to derive a history need from, so the count is fixed and
// ignores the parameters.
int CTAInd3010::GetLookback() const { return 420; }

// Draw builds its pen from slot 249 directly instead of calling this method, so a new slot has to
// be changed in both places.
COLORREF CTAInd3010::GetLineColor(int) const { return GetColor(249); }

// The factors are stored as integers and scaled back here: 2, 2, 2 reads (0.020, 0.020, 0.200).
// The third is scaled by 0.1, not 0.01.
std::string* CTAInd3010::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut,
                  FormatText("%s(%.3f, %.3f, %.3f)", Res(kSARText).c_str(), Param(*this, 0) * 0.01,
                             Param(*this, 1) * 0.01, Param(*this, 2) * 0.1));
}

int CTAInd3010::GetDrawKind() const { return 17; }

// ---- pivot levels ----

bool CTAInd3011::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcPivot(bars, m_rows, &m_paramSet, 0, 0, Rows(bars));
}

bool CTAInd3011::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  auto formula = [&](int from, int to) {
    return TACalcPivot(bars, m_rows, &m_paramSet, 0, from, to);
  };
  return CalcTailRule(*this, formula, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

// Each row's levels need just the bar before it, whatever the parameters are.
int CTAInd3011::GetLookback() const { return 1; }

COLORREF CTAInd3011::GetLineColor(int line) const { return GetColor(250 + line); }

std::string* CTAInd3011::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (line < 0 || line > 4) return SetTitle(pOut, std::string());
  return SetTitle(pOut, Res(kPivotText + line));
}

int CTAInd3011::GetShownLineCount() const { return 5; }

int CTAInd3011::GetDrawKind() const { return 5; }

// ---- Ichimoku ----

bool CTAInd3012::Calc(const CStockAttr*, const TABars& bars, int barCount, int, int) {
  // The leading spans reach into the reserved rows up to barCount; the other lines stop at the
  // indicator's bars.
  return TACalcIchimoku(bars, m_rows, &m_paramSet, barCount, 0, Rows(bars), m_nBarCount);
}

// The shift by p2 comes on top of the longest window: 9, 26, 52 needs 26 + 52 = 78 bars. An
// incomplete set asks for 1.
int CTAInd3012::GetLookback() const {
  if (ParamCount(*this) < 3) return 1;
  int largest = 0;
  for (int32_t p : GetParams()) largest = std::max(largest, static_cast<int>(p));
  return ClampToInt(static_cast<int64_t>(GetParam(1)) + largest);
}

int CTAInd3012::GetBackShift() const { return ParamCount(*this) < 3 ? 0 : GetParam(1); }

// The same p2 sets the lagging line's shift back and the rows the leading spans need past the last
// bar, so the two methods must stay in step.
int CTAInd3012::GetForwardBars() const { return ParamCount(*this) < 3 ? 0 : GetParam(1); }

// Zero and negative values count as missing here, so Draw places no line point for them and leaves
// out the cloud stroke where either span lacks a value.
bool CTAInd3012::IsValidValue(double value, int) const { return value != TA_NO_VALUE && value > 0; }

// There are two more colours than lines: Draw strokes the cloud with 6 where span B lies above
// span A on screen and with 5 otherwise.
COLORREF CTAInd3012::GetLineColor(int line) const {
  return line >= 0 && line <= 6 ? GetColor(285 + line) : 0;
}

std::string* CTAInd3012::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  // Lines 0-3 name the period they use: p1, then p2 three times; span B names p3.
  static constexpr int kParamOfLine[5] = {0, 1, 1, 1, 2};
  if (ParamCount(*this) < 3 || line < 0 || line > 4) return SetTitle(pOut, std::string());
  return SetTitle(
      pOut, FormatText("%s%d", Res(kIchimokuText + line).c_str(), GetParam(kParamOfLine[line])));
}

// Counts the drawn lines alone; the two cloud colours are not lines and have no titles.
int CTAInd3012::GetShownLineCount() const { return 5; }

int CTAInd3012::GetDrawKind() const { return 5; }
