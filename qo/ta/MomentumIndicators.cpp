/*
 * Runs seven oscillators through one pair of helpers, each class contributing its formula, title
 * texts and lookback. Calc passes the formula to TAOscCalc; CalcTail tries TAOscCalcTail first and
 * calls Calc when that returns false. The formulas write straight into the indicator's own rows,
 * so a tail run depends on what an earlier run left there. Class 1009 adds a step after the
 * formula, turning its result into price units, and that step has to cover exactly the rows just
 * rewritten.
 */
#include "qo/ta/MomentumIndicators.h"

#include <memory>
#include <algorithm>
#include <cstdio>

#include "qo/formula/FormulaLib.h"
#include "qo/formula/FormulaMomentum.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TADetail.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

using ta::detail::Make;
using ta::detail::SetTitle;

// Resource texts of the names and line-title words.
constexpr UINT kName1009 = 44110;
constexpr UINT kName1010 = 44111;
constexpr UINT kAverageWord = 41173;
constexpr UINT kName1011 = 44112;
constexpr UINT kName1022 = 44197;
constexpr UINT kName1024 = 44199;
constexpr UINT kName1025 = 44200;
constexpr UINT kAverage1025 = 44201;
constexpr UINT kName1029 = 44205;

// "<p1>-<p2><name>".
std::string PeriodsAndName(const CTAIndicator& ind, UINT nameId) {
  // Two 32-bit numbers take at most 11 characters each, so with the dash and the terminator 24 of
  // the 32 bytes are used. Periods 10 and 20 give "10-20" before the name.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d-%d", TAOscParam(ind, 0), TAOscParam(ind, 1));
  return buf + win::LoadStringText(nameId);
}

// A new oscillator class needs its own entry here; the entries are constructed at static
// initialisation, and the array is not read again in this code.
const CTAIndicatorRegistration g_momentumRegistrations[] = {
    {"CTAInd1009", &Make<CTAInd1009>}, {"CTAInd1010", &Make<CTAInd1010>},
    {"CTAInd1011", &Make<CTAInd1011>}, {"CTAInd1022", &Make<CTAInd1022>},
    {"CTAInd1024", &Make<CTAInd1024>}, {"CTAInd1025", &Make<CTAInd1025>},
    {"CTAInd1029", &Make<CTAInd1029>},
};

}  // namespace

// ---- the shared shape ----

bool TAOscCalc(CTAIndicator& ind, TAOscFormula formula, const TABars& bars) {
  return formula(bars, ind.GetRows(), ind.GetParams(), 0, static_cast<int>(bars.size()));
}

bool TAOscCalcTail(CTAIndicator& ind, TAOscFormula formula, const TABars& bars, int newCount) {
  const int n = ind.GetBarCount();
  // A negative count is treated as 0, which still recalculates the last row: with n = 100 that is
  // [99, 100), and a count of 3 gives [96, 100). With no bars, 0 >= 0 returns false, so the start
  // never becomes -1.
  newCount = std::max(newCount, 0);
  if (newCount >= n) return false;
  return formula(bars, ind.GetRows(), ind.GetParams(), n - newCount - 1, n);
}

int TAOscTitleItems(const CTAIndicator& ind, UINT nameId, std::vector<std::string>* pTexts) {
  if (!pTexts) return 0;
  pTexts->push_back(nameId ? win::LoadStringText(nameId) : std::string());
  pTexts->push_back(std::string());
  pTexts->push_back(std::to_string(ind.GetColor(21)));
  pTexts->push_back(std::string());
  return 1;
}

int TAOscParam(const CTAIndicator& ind, int i) {
  const std::vector<int32_t>& p = ind.GetParams();
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  return i >= 0 && static_cast<size_t>(i) < p.size() ? p[static_cast<size_t>(i)] : 0;
}

std::string TAOscTextNumber(const std::string& text, int number) {
  return text + std::to_string(number);
}

// ---- 1009 average difference ----

void CTAInd1009::ScaleToPrice(const CStockAttr* pAttr, const TABars& bars, int from) {
  if (!pAttr || pAttr->GetDecimalPt() <= 0) return;
  double divisor = 1.0;
  for (int i = 0; i < pAttr->GetDecimalPt(); ++i) divisor *= 10.0;
  // The loop indexes both the rows and the bars, so it stops at the shorter of the two.
  const int end = std::min(GetRowCount(), static_cast<int>(bars.size()));
  // Only rows the formula wrote: a skipped row must not be divided a second time.
  for (int a = std::max(from, 0); a < end; ++a) {
    if (!TAIsValidBar(bars[static_cast<size_t>(a)])) continue;
    const TAValueRowRef row = GetRow(a);
    const double v = row.GetValue(0);
    // Dividing a no-value marker would turn it into an ordinary-looking number, so such cells are
    // left alone.
    if (IsValidValue(v, 0)) row.SetValue(v / divisor, 0);
  }
}

bool CTAInd1009::Calc(const CStockAttr* pAttr, const TABars& bars, int, int, int) {
  if (!TAOscCalc(*this, &TACalcMAOsc, bars)) return false;
  ScaleToPrice(pAttr, bars, 0);
  return true;
}

bool CTAInd1009::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcMAOsc, bars, newCount)) {
    // This start repeats the one TAOscCalcTail works out, including the clamp of a negative count.
    // Starting earlier would divide old rows again; starting later would leave new ones in price
    // steps.
    ScaleToPrice(pAttr, bars, GetBarCount() - std::max(newCount, 0) - 1);
    return true;
  }
  // The full run rewrites the rows from 0 and scales them from 0, so values scaled by earlier runs
  // are replaced before the division.
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1009::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1009, pTexts);
}

std::string* CTAInd1009::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut, PeriodsAndName(*this, kName1009));
}

int CTAInd1009::GetDrawKind() const { return 1; }

// ---- 1010 momentum ----

bool CTAInd1010::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcMTM, bars);
}

bool CTAInd1010::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcMTM, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1010::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1010, pTexts);
}

// The average spans p1 momentum values, and each of those looks p1 bars back: a period of 10 gives
// 20.
int CTAInd1010::GetLookback() const { return 2 * TAOscParam(*this, 0); }

std::string* CTAInd1010::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  // A line other than 0 or 1 gets no word, so its title is the bare period.
  const UINT word = line == 0 ? kName1010 : (line == 1 ? kAverageWord : 0);
  return SetTitle(pOut, TAOscTextNumber(word ? win::LoadStringText(word) : std::string(),
                                        TAOscParam(*this, 0)));
}

// 1010 and 1025, which have a title for a second, average line, return 2; the other classes here
// return 1.
int CTAInd1010::GetDrawKind() const { return 2; }

// ---- 1011 change of momentum ----

bool CTAInd1011::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcSecondDiff, bars);
}

bool CTAInd1011::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcSecondDiff, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1011::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1011, pTexts);
}

// A period of 10 gives 21, one bar more than the momentum class asks for with the same period.
int CTAInd1011::GetLookback() const { return 2 * TAOscParam(*this, 0) + 1; }

std::string* CTAInd1011::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  return SetTitle(pOut, TAOscTextNumber(win::LoadStringText(kName1011), TAOscParam(*this, line)));
}

int CTAInd1011::GetDrawKind() const { return 1; }

// ---- 1022 detrended price ----

bool CTAInd1022::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcDPO, bars);
}

bool CTAInd1022::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcDPO, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1022::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1022, pTexts);
}

int CTAInd1022::GetLookback() const {
  const int n = TAOscParam(*this, 0);
  // The average spans n bars and itself lies n / 2 + 1 bars back. The division drops the
  // remainder: 20 gives 31 and 21 gives 32.
  return n + n / 2 + 1;
}

std::string* CTAInd1022::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  return SetTitle(pOut, TAOscTextNumber(win::LoadStringText(kName1022), TAOscParam(*this, line)));
}

int CTAInd1022::GetDrawKind() const { return 1; }

// ---- 1024 close ratio ----

bool CTAInd1024::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcROCRatio, bars);
}

bool CTAInd1024::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcROCRatio, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1024::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1024, pTexts);
}

// The ratio needs just the one close p1 bars back, with no average on top.
int CTAInd1024::GetLookback() const { return TAOscParam(*this, 0); }

std::string* CTAInd1024::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  return SetTitle(pOut, TAOscTextNumber(win::LoadStringText(kName1024), TAOscParam(*this, line)));
}

int CTAInd1024::GetDrawKind() const { return 1; }

// ---- 1025 rate of change ----

bool CTAInd1025::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcROC, bars);
}

bool CTAInd1025::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcROC, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1025::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1025, pTexts);
}

int CTAInd1025::GetLookback() const {
  // The longer need wins: periods 12 and 6 give 12, while 12 and 10 give 20.
  return std::max(TAOscParam(*this, 0), 2 * TAOscParam(*this, 1));
}

std::string* CTAInd1025::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  const int p1 = TAOscParam(*this, 0);
  if (line == 0) return SetTitle(pOut, TAOscTextNumber(win::LoadStringText(kName1025), p1));
  // Lines past the average get an empty title, unlike 1010, which still prints the period for
  // them.
  if (line != 1) return SetTitle(pOut, std::string());
  char buf[32];
  // Periods 12 and 6 print as "(12, 6)"; the widest pair takes 27 bytes with the terminator,
  // within the 32.
  std::snprintf(buf, sizeof buf, "(%d, %d)", p1, TAOscParam(*this, 1));
  return SetTitle(pOut, win::LoadStringText(kAverage1025) + buf);
}

int CTAInd1025::GetDrawKind() const { return 2; }

// ---- 1029 change of an average ----

bool CTAInd1029::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcMAMomentum, bars);
}

bool CTAInd1029::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  if (TAOscCalcTail(*this, &TACalcMAMomentum, bars, newCount)) return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1029::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1029, pTexts);
}

// The older average starts p2 bars back and spans p1 bars from there, so periods 10 and 5 need 15.
int CTAInd1029::GetLookback() const { return TAOscParam(*this, 0) + TAOscParam(*this, 1); }

// The line number is ignored: whichever line is asked for, the title carries both periods, as in
// 1009.
std::string* CTAInd1029::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut, PeriodsAndName(*this, kName1029));
}

int CTAInd1029::GetDrawKind() const { return 1; }
