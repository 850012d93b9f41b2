#include "qo/ta/WilliamsADIndicators.h"

#include <algorithm>
#include <cstdint>

#include "qo/formula/FormulaVolume.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/MomentumIndicators.h"
#include "qo/ta/TADetail.h"
#include "qoStock/StockKey.h"

namespace {

using ta::detail::Make;
using ta::detail::SetTitle;

constexpr UINT kName1018 = 44119;
constexpr UINT kName1028 = 44204;
// No parameter record gives 1018 its period, so the settings hand it 0: it then re-bases every
// 420 rows, the bars it looks back over, instead of never.
constexpr int32_t kAnchorSpacing1018 = 420;

const CTAIndicatorRegistration g_williamsADRegistrations[] = {
    {"CTAInd1018", &Make<CTAInd1018>},
    {"CTAInd1028", &Make<CTAInd1028>},
};

}  // namespace

// ---- 1018 ----

bool CTAInd1018::Calc(const CStockAttr* pAttr, const TABars& bars, int, int lastRow, int) {
  // A local copy: the spacing filled in below does not change the stored settings.
  std::vector<int32_t> params = GetParams();
  if (params.empty()) params.push_back(0);
  if (params[0] < 1) params[0] = kAnchorSpacing1018;
  if (!TACalcWADAnchored(bars, m_rows, params, lastRow)) return false;
  if (!pAttr) return true;
  // Turns whole price units into prices: with two decimals 12345 becomes 123.45. The division is
  // done in place, so it belongs after a fresh formula run; repeating it on the same rows would
  // scale them twice.
  const double divisor = ta::detail::Pow10(pAttr->GetDecimalPt());
  if (divisor == 1.0) return true;
  for (int i = 0; i < GetRowCount(); ++i) {
    const TAValueRowRef row = GetRow(i);
    const double v = row.GetValue(0);
    // The missing value must stay exact, since a divided one would no longer compare equal to
    // TA_NO_VALUE.
    if (v != TA_NO_VALUE) row.SetValue(v / divisor, 0);
  }
  return true;
}

bool CTAInd1018::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int, int calcKind) {
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1018::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1018, pTexts);
}

int CTAInd1018::GetLookback() const { return 420; }

bool CTAInd1018::IsValidValue(double, int) const { return true; }

std::string* CTAInd1018::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut, win::LoadStringText(kName1018));
}

int CTAInd1018::GetDrawKind() const { return 1; }

// ---- 1028 ----

bool CTAInd1028::Calc(const CStockAttr*, const TABars& bars, int, int, int) {
  return TACalcWAD(bars, m_rows, FindYearStartRow(bars));
}

bool CTAInd1028::CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                          int newCount, int calcKind) {
  const int n = GetBarCount();
  // With 500 bars and 2 new ones the run covers rows 497 to 499, row 497 being the one to go on
  // from. A newCount equal to n would start at -1, hence the strict test.
  if (newCount >= 0 && newCount < n && TACalcWADTail(bars, m_rows, n - newCount - 1, n))
    return true;
  return Calc(pAttr, bars, barCount, lastRow, calcKind);
}

int CTAInd1028::AppendTitleItems(std::vector<std::string>* pTexts) {
  return TAOscTitleItems(*this, kName1028, pTexts);
}

int CTAInd1028::GetLookback() const { return 420; }

std::string* CTAInd1028::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return SetTitle(pOut, win::LoadStringText(kName1028));
}

int CTAInd1028::GetDrawKind() const { return 1; }
