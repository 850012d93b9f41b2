/*
 * Copies cell 0 of dated bars into a one-line indicator and titles that line from the indicator's
 * id. The factory creates the classes by name through the registration table; they share one base,
 * where GetId() picks the title text. AppendTitleItems takes its text from GetLineTitle, so both
 * show the same words.
 */
#include "qo/ta/OptionValueIndicators.h"

#include "qo/ta/DataSeriesDetail.h"
#include "qo/ta/IndicatorFactory.h"

namespace ds = ta::dataseries;

namespace {

// The family's title prefix; names are 44400 + (id - 3500).
constexpr UINT kPrefixOption = 64609;
constexpr UINT kNameBaseOption = 44400;

const CTAIndicatorRegistration kRegistrationsOption[] = {
    {"CTAInd3501", &CTAInd3501::Create}, {"CTAInd3502", &CTAInd3502::Create},
    {"CTAInd3503", &CTAInd3503::Create}, {"CTAInd3504", &CTAInd3504::Create},
    {"CTAInd3505", &CTAInd3505::Create}, {"CTAInd3506", &CTAInd3506::Create},
    {"CTAInd3507", &CTAInd3507::Create}, {"CTAInd3508", &CTAInd3508::Create},
    {"CTAInd3509", &CTAInd3509::Create}, {"CTAInd3510", &CTAInd3510::Create},
    {"CTAInd3511", &CTAInd3511::Create}, {"CTAInd3512", &CTAInd3512::Create},
    {"CTAInd3513", &CTAInd3513::Create},
};

}  // namespace

CTAOptionValueIndicator::CTAOptionValueIndicator(const CTAParamSet& paramSet, CTAObj* pOwner)
    : CTAIndicator(paramSet, pOwner) {
  ds::SetParam(m_paramSet, 0, 1);
}

// An empty series fails before any row is written. Bars dated 0 are skipped, so their rows keep
// what L was built with.
bool CTAOptionValueIndicator::Calc(const CStockAttr*, const TABars& bars, int barCount, int, int) {
  if (bars.empty()) return false;
  const int n = ds::RowLimit(*this, bars, barCount);
  ds::Lines L(n, ds::M, 0.0, 0.0);
  for (int i = 0; i < n; ++i)
    if (ds::DateOf(bars, i) != 0) L.at(0, i) = ds::Cell(bars, i, 0);
  ds::WriteRows(*this, bars, n, L);
  return true;
}

// CalcLineRanges has to come first: the combining step is given no rows and works on the ranges
// just computed.
void CTAOptionValueIndicator::GetRowRangeInt(int* pMax, int* pMin, int fromRow, int toRow) {
  CalcLineRanges(fromRow, toRow, 2);
  CombineLineRangesInt(pMax, pMin);
}

int CTAOptionValueIndicator::AppendTitleItems(std::vector<std::string>* pTexts) {
  std::string title;
  GetLineTitle(&title, 0, 0, 0, false);
  return ds::TitleGroup(*this, title, pTexts);
}

// Id 3501 gives text 44401 and id 3513 gives 44413.
std::string* CTAOptionValueIndicator::GetLineTitle(std::string* pOut, int, int, int, bool) {
  return ds::SetText(pOut, ds::Prefixed(kPrefixOption, ds::Res(kNameBaseOption +
                                                               static_cast<UINT>(GetId() - 3500))));
}

int CTAOptionValueIndicator::GetDrawKind() const { return 1; }
