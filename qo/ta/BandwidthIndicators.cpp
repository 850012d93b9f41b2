#include "qo/ta/BandwidthIndicators.h"

#include <algorithm>

#include "qo/formula/FormulaMomentum.h"
#include "qo/formula/FormulaOscillator.h"
#include "qo/formula/FormulaOverlay.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/MomentumIndicators.h"
#include "qo/ta/TADetail.h"

namespace {

using ta::detail::Make;
using ta::detail::SetTitle;

constexpr UINT kName1033 = 44239;
constexpr UINT kWidthLines1033 = 63835;  // 63835 width, 63837 %b
constexpr UINT kAverage1033 = 63836;
constexpr UINT kName1035 = 44260;
constexpr UINT kName1036 = 44261;
constexpr UINT kWeightedLine = 64902;
constexpr UINT kWeightedAverageLine = 64903;
constexpr UINT kCloseLine = 41148;

const CTAIndicatorRegistration g_bandwidthRegistrations[] = {
    {"CTAInd1033", &Make<CTAInd1033>},
    {"CTAInd1035", &Make<CTAInd1035>},
    {"CTAInd1036", &Make<CTAInd1036>},
};

int NewestIndex(const CTAIndicator& ind, const TABars& bars) {
  return ta::detail::NewestBarIndex(ind.GetBarCount(), bars.size());
}

// True when the newest close differs from the stored one, which then takes it: only then is a
// renewal of the newest rows worth trying.
bool NewestCloseMoved(const CTAIndicator& ind, const TABars& bars, double& stored) {
  const int newest = NewestIndex(ind, bars);
  if (newest < 0) return false;
  const double close = bars[static_cast<size_t>(newest)].close;
  if (close == stored) return false;
  stored = close;
  return true;
}

}  // namespace

// ---- 1033 bandwidth ----

CTAInd1033::~CTAInd1033() = default;

bool CTAInd1033::Calc(const CStockAttr*, const TABars& bars, int barCount, int, int) {
  const int newest = NewestIndex(*this, bars);
  if (newest >= 0) m_dNewestClose = bars[static_cast<size_t>(newest)].close;
  if (GetId() != 1033) return false;
  if (!TACalcBandWidth(bars, m_rows, m_bandRows, GetParams(), barCount, 0,
                       static_cast<int>(bars.size())))
    return false;
  if (newest >= 0 && newest < GetRowCount()) {
    const TAValueRowCRef row = GetRow(newest);
    for (int k = 0; k < 3; ++k) m_dNewestValues[k] = row.GetValue(k);
  }
  return true;
}

bool CTAInd1033::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int n = GetBarCount();
  if (GetId() == 1033 && newCount >= 0 && newCount < n &&
      NewestCloseMoved(*this, bars, m_dNewestClose) &&
      TACalcBandWidth(bars, m_rows, m_bandRows, GetParams(), barCount, n - newCount - 1, n))
    return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1033::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, GetId() == 1033 ? kName1033 : 0, pTexts);
}

int CTAInd1033::GetLookback() const { return 420; }

void CTAInd1033::GetValueRangeInt(int* pMax, int* pMin, CDC*, int, int, int, int) {
  if (pMax) *pMax = 100;
  if (pMin) *pMin = 0;
}

void CTAInd1033::GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int, int top,
                                  int, int bottom) {
  TAPercentScaleTicks(pCount, pTicks, pDC, top, bottom);
}

std::string* CTAInd1033::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  std::string title;
  if (GetId() == 1033) {
    if (line == 0 || line == 2)
      title = win::LoadStringText(kWidthLines1033 + static_cast<UINT>(line));
    else if (line == 1)
      title = TAOscTextNumber(win::LoadStringText(kAverage1033), TAOscParam(*this, 3));
  }
  return SetTitle(pOut, title);
}

int CTAInd1033::GetDrawKind() const { return GetFlag(2) ? 3 : 2; }

// ---- 1035 ultimate oscillator ----

bool CTAInd1035::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcUltimateOsc, bars);
}

bool CTAInd1035::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int n = GetBarCount();
  if (newCount >= 0 && newCount < n && NewestCloseMoved(*this, bars, m_dNewestClose) &&
      TACalcUltimateOscTail(bars, m_rows, GetParams(), n - newCount - 1, n))
    return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1035::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1035, pTexts);
}

int CTAInd1035::GetLookback() const {
  return std::max({TAOscParam(*this, 0), TAOscParam(*this, 1), TAOscParam(*this, 2)}) + 1;
}

std::string* CTAInd1035::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut, win::LoadStringText(kName1035));
}

int CTAInd1035::GetDrawKind() const { return 1; }

// ---- 1036 weighted price ----

bool CTAInd1036::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TAOscCalc(*this, &TACalcWeighted20, bars);
}

bool CTAInd1036::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int n = GetBarCount();
  if (newCount >= 0 && newCount < n && NewestCloseMoved(*this, bars, m_dNewestClose) &&
      TAOscCalcTail(*this, &TACalcWeighted20, bars, newCount))
    return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1036::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1036, pTexts);
}

int CTAInd1036::GetLookback() const { return 420; }

std::string* CTAInd1036::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  std::string title;
  if (line == 0) title = win::LoadStringText(kWeightedLine);
  if (line == 1) title = win::LoadStringText(kWeightedAverageLine);
  if (line == 2) title = win::LoadStringText(kCloseLine);
  return SetTitle(pOut, title);
}

int CTAInd1036::GetDrawKind() const { return GetFlag(1) ? 3 : 2; }
