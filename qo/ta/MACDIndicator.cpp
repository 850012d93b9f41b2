#include "qo/ta/MACDIndicator.h"

#include <memory>
#include <algorithm>
#include <cstdio>

#include "qo/formula/FormulaMomentum.h"
#include "qo/ta/IndicatorFactory.h"
#include "win/Module.h"

namespace {

constexpr UINT kMACDNameText = 44104;
constexpr UINT kDifText = 41138;
constexpr UINT kSignalText = 41139;
constexpr UINT kHistogramText = 41140;

// Constructed during static initialisation, so the class registers without being called from
// anywhere in this code.
const CTAIndicatorRegistration g_macdRegistration("CTAInd1004", &CTAInd1004::Create);

}  // namespace

CTAInd1004::CTAInd1004(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {}

CTAInd1004::~CTAInd1004() = default;

std::unique_ptr<CTAIndicator> CTAInd1004::Create(const CTAParamSet& paramSet, CTAObj* pOwner) {
  return std::make_unique<CTAInd1004>(paramSet, pOwner);
}

bool CTAInd1004::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcMACD(bars, m_rows, GetParams(), 0, static_cast<int>(bars.size()));
}

bool CTAInd1004::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int n = GetBarCount();
  // With n = 500 and newCount = 2 the formula runs over rows [497, 500). Requiring newCount < n
  // keeps the start at 0 or above; the range tests come first, so a bad count never reaches the
  // formula.
  if (newCount >= 0 && newCount < n && TACalcMACD(bars, m_rows, GetParams(), n - newCount - 1, n))
    return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1004::AppendTitleItems(std::vector<std::string>* pTexts) {
  if (!pTexts) return 0;
  pTexts->push_back(win::LoadStringText(kMACDNameText));
  pTexts->push_back(std::string());
  pTexts->push_back(std::to_string(GetColor(21)));
  pTexts->push_back(std::string());
  return 1;
}

int CTAInd1004::GetLookback() const { return 420; }

bool CTAInd1004::IsValidValue(double value, int) const { return value != TA_NO_VALUE; }

bool CTAInd1004::AllowNegativeScale(std::string*) const { return true; }

void CTAInd1004::GetValueRangeInt(int* pMax, int* pMin, CDC* pDC, int, int top, int, int bottom) {
  if (!pMax || !pMin) return;
  GetLinesRangeInt(pMax, pMin);
  GetSymmetricRangeInt(pMax, pMin, pDC, top, bottom);
}

void CTAInd1004::GetHistogramRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top, int right,
                                      int bottom) {
  GetValueRangeInt(pMax, pMin, pDC, left, top, right, bottom);
}

COLORREF CTAInd1004::GetLineColor(int line) const {
  return GetColor(line >= 0 && line <= 2 ? 221 + line : 259);
}

void CTAInd1004::GetLinesRangeInt(int* pMax, int* pMin) {
  if (!pMax || !pMin) return;
  int hi = 0, lo = 0;
  GetLineRangeInt(&hi, &lo, 0);
  for (int line = 1; line <= 2; ++line) {
    int h = 0, l = 0;
    GetLineRangeInt(&h, &l, line);
    hi = std::max(hi, h);
    lo = std::min(lo, l);
  }
  *pMax = hi;
  *pMin = lo;
}

std::string* CTAInd1004::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  if (!pOut) return pOut;
  // A short parameter list (a damaged settings file) reads as zeros.
  const std::vector<int32_t>& p = GetParams();
  auto param = [&](size_t i) { return i < p.size() ? p[i] : 0; };
  char buf[64];
  switch (line) {
    case 0:
      std::snprintf(buf, sizeof buf, "%d-%d", param(0), param(1));
      *pOut = win::LoadStringText(kDifText) + buf;
      break;
    case 1:
      std::snprintf(buf, sizeof buf, "%d", param(2));
      *pOut = win::LoadStringText(kSignalText) + buf;
      break;
    case 2:
      *pOut = win::LoadStringText(kHistogramText);
      break;
    default:
      // Clearing keeps a caller's reused string from showing the previous line's title.
      pOut->clear();
      break;
  }
  return pOut;
}

int CTAInd1004::GetDrawKind() const { return 14; }
