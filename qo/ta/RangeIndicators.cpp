/*
 * Gives six sub-chart indicators their formulas and titles and, where the base class answer does
 * not fit, their history length, scale and valid values. TAOscCalc runs a formula over the bars in
 * full, and TAOscCalcTail over the new ones only. Five classes try the tail run first and do the
 * full calculation if it reports failure, so a formula changed in Calc must be changed in CalcTail
 * too. CTAInd1032 also remembers the newest close between calls and uses it to choose between the
 * two.
 */
#include "qo/ta/RangeIndicators.h"

#include <memory>
#include <algorithm>

#include "qo/formula/FormulaOscillator.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/MomentumIndicators.h"
#include "qo/ta/TADetail.h"
#include "win/Module.h"

namespace {

using ta::detail::Make;
using ta::detail::SetTitle;

// Resource texts of the names and line-title words.
constexpr UINT kName1012 = 44113;
constexpr UINT kName1015 = 44116;
constexpr UINT kName1016 = 44117;
constexpr UINT kName1017 = 44118;
constexpr UINT kName1019 = 44120;
constexpr UINT kName1032 = 44258;
constexpr UINT kLineWords1032 = 52000;

// "<name><parameter of the line>".
std::string NameAndParam(const CTAIndicator& ind, UINT nameId, int line) {
  return TAOscTextNumber(win::LoadStringText(nameId), TAOscParam(ind, line));
}

const CTAIndicatorRegistration g_rangeRegistrations[] = {
    {"CTAInd1012", &Make<CTAInd1012>}, {"CTAInd1015", &Make<CTAInd1015>},
    {"CTAInd1016", &Make<CTAInd1016>}, {"CTAInd1017", &Make<CTAInd1017>},
    {"CTAInd1019", &Make<CTAInd1019>}, {"CTAInd1032", &Make<CTAInd1032>},
};

}  // namespace

// ---- 1012 Williams %R ----

bool CTAInd1012::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcWilliamsR, bars);
}

bool CTAInd1012::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  // A false result means the new rows could not be continued from the old ones, so the whole
  // series is calculated again.
  if (TAOscCalcTail(*this, &TACalcWilliamsR, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1012::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1012, pTexts);
}

std::string* CTAInd1012::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  return SetTitle(pOut, NameAndParam(*this, kName1012, line));
}

int CTAInd1012::GetDrawKind() const { return 3; }

// ---- 1015 psychological line ----

bool CTAInd1015::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcPSY, bars);
}

bool CTAInd1015::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcPSY, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1015::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1015, pTexts);
}

int CTAInd1015::GetLookback() const {
  // One bar more than the longer of the two periods, so that both lines are covered: periods of 12
  // and 24 ask for 25 bars.
  return std::max(TAOscParam(*this, 0), TAOscParam(*this, 1)) + 1;
}

std::string* CTAInd1015::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  return SetTitle(pOut, NameAndParam(*this, kName1015, line));
}

int CTAInd1015::GetDrawKind() const { return 2; }

// ---- 1016 commodity channel index ----

bool CTAInd1016::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcCCI, bars);
}

bool CTAInd1016::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcCCI, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1016::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1016, pTexts);
}

int CTAInd1016::GetLookback() const {
  // The longest of the three periods decides, as all lines share one history. A p-bar window over
  // values that each need p bars themselves takes 2 * p - 1 bars, so a period of 14 asks for 27.
  const int p = std::max({TAOscParam(*this, 0), TAOscParam(*this, 1), TAOscParam(*this, 2)});
  return 2 * p - 1;
}

std::string* CTAInd1016::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  return SetTitle(pOut, NameAndParam(*this, kName1016, line));
}

int CTAInd1016::GetDrawKind() const { return 3; }

// ---- 1017 A/D oscillator ----

bool CTAInd1017::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcBodyPosition, bars);
}

bool CTAInd1017::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcBodyPosition, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1017::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1017, pTexts);
}

// Zero is a valid reading here, while a negative value is treated as no value.
bool CTAInd1017::IsValidValue(double value, int) const { return value >= 0.0; }

std::string* CTAInd1017::GetLineTitle(std::string* pOut, int, int, int, bool) {
  // The line title is a fixed text without a parameter, whereas the title strip item takes its
  // name from the resources.
  return SetTitle(pOut, "A/D-Osc");
}

int CTAInd1017::GetDrawKind() const { return 1; }

// ---- 1019 up-range ratio ----

bool CTAInd1019::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcHighReach, bars);
}

bool CTAInd1019::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcHighReach, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1019::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1019, pTexts);
}

// Accepts every number, so a caller that filters by this method skips nothing, not even the
// missing value.
bool CTAInd1019::IsValidValue(double, int) const { return true; }

std::string* CTAInd1019::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut, win::LoadStringText(kName1019));
}

int CTAInd1019::GetDrawKind() const { return 1; }

// ---- 1032 raw stochastic value ----

namespace {

// The newest real bar: the indicator's bar count when it is set, else the count given.
int NewestRangeIndex(const CTAIndicator& ind, const TABars& bars, int barCount) {
  // The count is cut to the bars present, because the callers use the result to index them. A bar
  // count of 300 with 320 bars gives 299; an unset count with 250 passed in gives 249. With no
  // bars the result is negative, so callers must test it first.
  const int count = ind.GetBarCount() > 0 ? ind.GetBarCount() : barCount;
  return std::min(count, static_cast<int>(bars.size())) - 1;
}

}  // namespace

bool CTAInd1032::Calc(const CStockAttr*, const TABars& bars, int barCount, int, int) {
  const int newest = NewestRangeIndex(*this, bars, barCount);
  // Stored before the id and formula checks, so the close is remembered even when this calculation
  // returns false. CalcTail compares the next newest close with it.
  if (newest >= 0) m_dNewestClose = bars[static_cast<size_t>(newest)].close;
  if (GetId() != 1032) return false;
  if (!TAOscCalc(*this, &TACalcRSV, bars)) return false;
  // The row list is tested separately from the bars, as the formula need not have left a row at
  // that index. If there is none, the earlier newest value stays.
  if (newest >= 0 && newest < GetRowCount()) m_dNewestValue = GetRow(newest).GetValue(0);
  return true;
}

bool CTAInd1032::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int newest = NewestRangeIndex(*this, bars, barCount);
  // A tail run needs older rows to continue from, so it is ruled out when the new bars make up the
  // whole series.
  if (GetId() == 1032 && newCount < GetBarCount() && newest >= 0) {
    const double close = bars[static_cast<size_t>(newest)].close;
    // The tail run is tried only if the newest close has moved since the last calculation; an
    // equal close goes to the full Calc below. The new close is stored before the attempt, and a
    // failed attempt also ends in Calc, which stores it again.
    if (close != m_dNewestClose) {
      m_dNewestClose = close;
      if (TAOscCalcTail(*this, &TACalcRSV, bars, newCount)) return true;
    }
  }
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1032::AppendTitleItems(std::vector<std::string>* pTexts) {
  // The name belongs to id 1032 alone; any other id passes 0 as its text id.
  return TAOscTitleItems(*this, GetId() == 1032 ? kName1032 : 0, pTexts);
}

int CTAInd1032::GetLookback() const { return 420; }

// The axis is fixed at 0 to 100 whatever the bars hold, in step with the percent ticks below. A
// null pointer just skips that limit.
void CTAInd1032::GetValueRangeInt(int* pMax, int* pMin, CDC*, int, int, int, int) {
  if (pMax) *pMax = 100;
  if (pMin) *pMin = 0;
}

void CTAInd1032::GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int, int top,
                                  int, int bottom) {
  TAPercentScaleTicks(pCount, pTicks, pDC, top, bottom);
}

std::string* CTAInd1032::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  // The word changes with the line but the number is p1 for all of them. A line outside 0 to 2 has
  // an empty word and passes only the number on.
  const std::string word =
      line >= 0 && line <= 2 ? win::LoadStringText(kLineWords1032 + line) : std::string();
  return SetTitle(pOut, TAOscTextNumber(word, TAOscParam(*this, 0)));
}

int CTAInd1032::GetDrawKind() const { return 1; }
