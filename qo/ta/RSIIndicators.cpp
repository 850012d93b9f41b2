/*
 * Connects four indicator classes, which answer for five ids, to their formula functions and
 * registers them by class name during static initialization. Calc fills the indicator's rows in
 * full; CalcTail first tries to work out just the newest rows and falls back to Calc when that
 * cannot be done. A tail run builds on rows that a full run left behind, so both must use the same
 * formula and row layout. Titles are put together from resource texts and the current parameters
 * on each request.
 */
#include "qo/ta/RSIIndicators.h"

#include <memory>
#include <string>
#include <utility>

#include "qo/formula/FormulaMomentum.h"
#include "qo/formula/FormulaOscillator.h"
#include "qo/formula/FormulaVolumeAR.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/MomentumIndicators.h"
#include "qo/ta/TADetail.h"
#include "qoUtil/StrUtil.h"
#include "win/Module.h"

namespace {

using ta::detail::Make;
using ta::detail::SetTitle;

// Resource texts of the names.
constexpr UINT kNameRSI = 44101;
constexpr UINT kNameAR = 44105;
constexpr UINT kNameBR = 44106;
constexpr UINT kNameBias = 44107;
constexpr UINT kNameBiasDiff = 44108;
// The bias difference title: a format of (p1, p2, name), its digits then spelled by 57001-57010.
constexpr UINT kBiasDiffFormat = 41206;
constexpr UINT kFirstDigitText = 57001;

// RSI and the sentiment ratios ask for a fixed history.
constexpr int kFixedLookback = 420;

// The separator goes between name and number: a name N with " " and 14 gives "N 14", and with an
// empty separator "N14".
std::string* SetNumberedTitle(std::string* pOut, UINT nameId, const char* sep, int number) {
  return SetTitle(pOut, win::LoadStringText(nameId) + sep + std::to_string(number));
}

// Fills the format's %d (p1, then p2) and %s (the name) in turn. The format is a resource
// text, so it is never handed to printf: a stray conversion there cannot read past the
// arguments.
std::string FillFormat(const std::string& format, int p1, int p2, const std::string& name) {
  std::string out;
  int numbers = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // A percent sign that ends the format has no conversion letter after it, so it is copied as
    // plain text; this test also keeps the read of the next character in range.
    if (format[i] != '%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    const char kind = format[++i];
    // The counter picks p1 for the first %d and p2 for the second. A third %d, or any letter not
    // handled here, matches no branch and disappears together with its percent sign.
    if (kind == 'd' && numbers < 2)
      out += std::to_string(numbers++ == 0 ? p1 : p2);
    else if (kind == 's')
      out += name;
    else if (kind == '%')
      out += '%';
  }
  return out;
}

// Digits are replaced after the format is filled, so digits in the format or in the name are
// spelled out as well. Digit d uses text 57001 + d: parameters 6 and 12 take 57007, then 57002 and
// 57003. Other characters, a minus sign included, pass through unchanged.
std::string BiasDiffTitle(int p1, int p2) {
  const std::string text =
      FillFormat(win::LoadStringText(kBiasDiffFormat), p1, p2, win::LoadStringText(kNameBias));
  std::string digits[10];
  for (int d = 0; d < 10; ++d)
    digits[d] = CStrUtil::LoadResourceString(kFirstDigitText + static_cast<UINT>(d));
  std::string out;
  for (const char c : text) {
    if (c >= '0' && c <= '9')
      out += digits[c - '0'];
    else
      out += c;
  }
  return out;
}

// Full calculation when the tail run cannot be made.
bool TailOrFull(CTAIndicator& ind, TAOscFormula formula, const CStockAttr* pAttr,
                const TABars& bars, int barCount, int lastRow, int newCount, int calcKind) {
  // The null test must come first, since BiasFormula returns null for an id it does not know. Such
  // an indicator skips the tail run and reaches its own Calc, which reports failure.
  if (formula && TAOscCalcTail(ind, formula, bars, newCount)) return true;
  return ind.Calc(pAttr, bars, barCount, lastRow, calcKind);
}

const CTAIndicatorRegistration g_rsiRegistrations[] = {
    {"CTAInd1001", &Make<CTAInd1001>},
    {"CTAInd1005", &Make<CTAInd1005>},
    {"CTAInd1006", &Make<CTAInd1006>},
    {"CTAInd1007", &Make<CTAInd1007>},
};

}  // namespace

// ---- 1001 relative strength ----

CTAInd1001::~CTAInd1001() = default;

// Unlike the other classes here, this one writes m_rows through its own function instead of
// TAOscCalc, and it has a separate tail function. A change to the row layout in one has to be
// matched in the other.
bool CTAInd1001::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcRSI(bars, m_rows, GetParams());
}

bool CTAInd1001::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return TailOrFull(*this, &TACalcRSITail, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

int CTAInd1001::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kNameRSI, pTexts);
}

int CTAInd1001::GetLookback() const { return kFixedLookback; }

// Both ends count as valid, and a NaN fails the comparison.
bool CTAInd1001::IsValidValue(double value, int) const { return value >= 0.0 && value <= 100.0; }

// The limits do not depend on the data, so the axis stays put while the chart scrolls. Either
// pointer may be null when the caller wants only one limit.
void CTAInd1001::GetValueRangeInt(int* pMax, int* pMin, CDC*, int, int, int, int) {
  if (pMax) *pMax = 100;
  if (pMin) *pMin = 0;
}

void CTAInd1001::GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int, int top,
                                  int, int bottom) {
  TAPercentScaleTicks(pCount, pTicks, pDC, top, bottom);
}

std::string* CTAInd1001::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (line != 0 && line != 1) return SetTitle(pOut, std::string());
  return SetNumberedTitle(pOut, kNameRSI, " ", TAOscParam(*this, line));
}

int CTAInd1001::GetDrawKind() const { return 2; }

// ---- 1005 AR ----

CTAInd1005::~CTAInd1005() = default;

bool CTAInd1005::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcAR, bars);
}

bool CTAInd1005::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  // The tail run takes the same formula as Calc above; a different one would join two unlike
  // series at the first new row.
  return TailOrFull(*this, &TACalcAR, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

int CTAInd1005::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kNameAR, pTexts);
}

int CTAInd1005::GetLookback() const { return kFixedLookback; }

std::string* CTAInd1005::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  // There is one ratio line, so any other line number gets an empty title rather than a wrong
  // parameter.
  if (line != 0) return SetTitle(pOut, std::string());
  return SetNumberedTitle(pOut, kNameAR, "", TAOscParam(*this, 0));
}

int CTAInd1005::GetDrawKind() const { return 1; }

// ---- 1006 BR ----

CTAInd1006::~CTAInd1006() = default;

bool CTAInd1006::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcBR, bars);
}

bool CTAInd1006::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return TailOrFull(*this, &TACalcBR, pAttr, bars, barCount, lastRow, newCount, calcKind);
}

int CTAInd1006::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kNameBR, pTexts);
}

int CTAInd1006::GetLookback() const { return kFixedLookback; }

std::string* CTAInd1006::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (line != 0) return SetTitle(pOut, std::string());
  return SetNumberedTitle(pOut, kNameBR, "", TAOscParam(*this, 0));
}

int CTAInd1006::GetDrawKind() const { return 1; }

// ---- 1007 / 1008 bias ----

namespace {

// Calc and CalcTail both ask here, so the full and the tail run cannot end up with different
// formulas for one id.
TAOscFormula BiasFormula(int id) {
  switch (id) {
    case 1007:
      return &TACalcBias;
    case 1008:
      return &TACalcBiasDiff;
    default:
      return nullptr;
  }
}

}  // namespace

CTAInd1007::~CTAInd1007() = default;

bool CTAInd1007::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  const TAOscFormula formula = BiasFormula(GetId());
  // An unknown id stops at the null test and reports failure without touching the rows.
  return formula && TAOscCalc(*this, formula, bars);
}

bool CTAInd1007::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  return TailOrFull(*this, BiasFormula(GetId()), pAttr, bars, barCount, lastRow, newCount,
                    calcKind);
}

int CTAInd1007::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, GetId() == 1008 ? kNameBiasDiff : kNameBias, pTexts);
}

std::string* CTAInd1007::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  // The difference form has a single line that depends on both periods, so the line number is
  // ignored and both parameters go into the title.
  if (GetId() == 1008)
    return SetTitle(pOut, BiasDiffTitle(TAOscParam(*this, 0), TAOscParam(*this, 1)));
  if (line < 0 || line > 2) return SetTitle(pOut, std::string());
  return SetNumberedTitle(pOut, kNameBias, "", TAOscParam(*this, line));
}

int CTAInd1007::GetDrawKind() const { return GetId() == 1007 ? 3 : 1; }
