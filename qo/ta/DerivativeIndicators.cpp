/*
 * Calculates and titles the futures and options sub-charts, branching on the id. Calc either
 * passes the rows to a library formula or fills three work lines from the bars and writes them
 * together. The two range tests for the analytic and pair ids steer the constructor, the
 * calculation, the text ids and the draw kind, so a change to a range reaches all of these. Titles
 * are composed at each request from the family prefix and a loaded text.
 */
#include "qo/ta/DerivativeIndicators.h"

#include "qo/formula/FormulaDataSeries.h"
#include "qo/formula/FormulaLib.h"
#include "qo/ta/DataSeriesDetail.h"
#include "qo/ta/IndicatorFactory.h"
#include "qoStock/StockKey.h"

namespace ds = ta::dataseries;

namespace {

// The family's title prefix.
constexpr UINT kPrefixDeriv = 64608;
constexpr UINT kChangeTextDeriv = 41166;

bool IsAnalyticDeriv(int id) { return id >= 201 && id <= 213; }
// These ids show cells 0 and 1 and their difference. The text arithmetic below counts from 215, so
// the range must stay contiguous.
bool IsPairDeriv(int id) { return id >= 215 && id <= 218; }

// Text ids run in step with the indicator ids inside each range: 203 gives 44172 and 216 gives
// 44236. An unknown id gives 0.
UINT NameOfDeriv(int id) {
  switch (id) {
    case 31:
      return 44160;
    case 32:
      return 44161;
    case 33:
      return 44162;
    case 214:
      return 44234;
    default:
      if (IsAnalyticDeriv(id)) return 44170 + static_cast<UINT>(id - 201);
      if (IsPairDeriv(id)) return 44235 + static_cast<UINT>(id - 215);
      return 0;
  }
}

// Text of a line; 0 for a line without one.
UINT LineTextOfDeriv(int id, int line) {
  if (IsPairDeriv(id))
    return line >= 0 && line < 3 ? 43370 + static_cast<UINT>(3 * (id - 215) + line) : 0;
  if (id == 31) return line == 0 ? 44160 : line == 1 ? kChangeTextDeriv : 0;
  // The remaining ids use their own name for whichever line is asked.
  return NameOfDeriv(id);
}

// Ties each class name to its Create function. A new id also needs a text in NameOfDeriv and a
// branch in Calc.
const CTAIndicatorRegistration kRegistrationsDeriv[] = {
    {"CTAInd31", &CTAInd31::Create},   {"CTAInd32", &CTAInd32::Create},
    {"CTAInd33", &CTAInd33::Create},   {"CTAInd201", &CTAInd201::Create},
    {"CTAInd202", &CTAInd202::Create}, {"CTAInd203", &CTAInd203::Create},
    {"CTAInd204", &CTAInd204::Create}, {"CTAInd205", &CTAInd205::Create},
    {"CTAInd206", &CTAInd206::Create}, {"CTAInd207", &CTAInd207::Create},
    {"CTAInd208", &CTAInd208::Create}, {"CTAInd209", &CTAInd209::Create},
    {"CTAInd210", &CTAInd210::Create}, {"CTAInd211", &CTAInd211::Create},
    {"CTAInd212", &CTAInd212::Create}, {"CTAInd213", &CTAInd213::Create},
    {"CTAInd214", &CTAInd214::Create}, {"CTAInd215", &CTAInd215::Create},
    {"CTAInd216", &CTAInd216::Create}, {"CTAInd217", &CTAInd217::Create},
    {"CTAInd218", &CTAInd218::Create},
};

}  // namespace

// Replaces any first parameter that was passed in; the list is grown first if it is empty.
CTADerivativeIndicator::CTADerivativeIndicator(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {
  if (IsAnalyticDeriv(GetId()) || IsPairDeriv(GetId())) ds::SetParam(m_paramSet, 0, 1);
}

bool CTADerivativeIndicator::Calc(const CStockAttr*, const TABars& bars, int barCount, int, int) {
  if (bars.empty()) return false;
  const int id = GetId();
  // Ids 32, 33 and 214 hand their rows to library formulas, which get the bars and the requested
  // count unclipped.
  if (id == 32 || id == 33) return TACopyExtra(bars, GetRows(), GetParams(), 0, barCount);
  if (id == 214) return TACalcBasDifNeg(bars, GetRows(), GetParams(), 0, barCount);
  const int n = ds::RowLimit(*this, bars, barCount);
  ds::Lines L(n, ds::M, 0.0, 0.0);
  for (int i = 0; i < n; ++i) {
    const bool dated = ds::DateOf(bars, i) != 0;
    if (IsAnalyticDeriv(id)) {
      if (dated) L.at(0, i) = ds::Cell(bars, i, 0);
    } else if (id == 31) {
      if (!dated) {
        L.at(1, i) = ds::M;
        continue;
      }
      const double v = ds::Cell(bars, i, 0);
      L.at(0, i) = v;
      // The change after a row without a value is 0, not the level.
      const double prev = i > 0 ? L.at(0, i - 1) : ds::M;
      // Levels 500, undated, 520, 515 give changes 500, missing, 0, -5. Only on the first row is
      // the level itself the change.
      L.at(1, i) = i == 0 ? v : TAIsMissing(prev) ? 0.0 : v - prev;
    } else if (IsPairDeriv(id)) {
      // Set before the date test, so an undated row leaves all three lines missing.
      L.at(1, i) = L.at(2, i) = ds::M;
      if (!dated) continue;
      const double v0 = ds::Cell(bars, i, 0), v1 = ds::Cell(bars, i, 1);
      L.at(0, i) = v0;
      L.at(1, i) = v1;
      // A record without one of its values has no difference, not one against the marker.
      if (!TAIsMissing(v0) && !TAIsMissing(v1)) L.at(2, i) = v0 - v1;
    } else {
      // An id outside the known groups fails here, before WriteRows touches the rows.
      return false;
    }
  }
  ds::WriteRows(*this, bars, n, L);
  return true;
}

int CTADerivativeIndicator::AppendTitleItems(std::vector<std::string>* pTexts) {
  return ds::TitleGroup(*this, ds::Prefixed(kPrefixDeriv, ds::Res(NameOfDeriv(GetId()))), pTexts);
}

// The suppressed case returns 0 without touching pTexts. A null pAttr skips the test and goes to
// the base class.
int CTADerivativeIndicator::GetInstantTexts(const CStockAttr* pAttr, int row, int decimals,
                                            int frequency, std::vector<std::string>* pTexts,
                                            bool flag) {
  if (IsPairDeriv(GetId()) && pAttr && pAttr->GetSymbolType() == 6 && pAttr->GetSubType() == 1)
    return 0;
  return CTAIndicator::GetInstantTexts(pAttr, row, decimals, frequency, pTexts, flag);
}

// The prefix is written even for a line without a text, so such a title is the bracketed prefix
// alone and not empty.
std::string* CTADerivativeIndicator::GetLineTitle(std::string* pOut, int line, int, int, bool) {
  const UINT text = LineTextOfDeriv(GetId(), line);
  return ds::SetText(pOut, ds::Prefixed(kPrefixDeriv, text ? ds::Res(text) : std::string()));
}

int CTADerivativeIndicator::GetDrawKind() const {
  const int id = GetId();
  if (id == 31) return 15;
  return IsPairDeriv(id) ? 13 : 1;
}
