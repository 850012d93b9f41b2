#pragma once
// Sub-chart indicators of the trade-side and quote-side series the data service keeps per
// symbol (ids 14-21): the inner and outer volume pair, the opening bid and ask pair, the bid and
// ask pair and its averages, and the average trade. Each hands its whole calculation to one
// formula of the data-series formulas; the classes share one implementation that answers by
// id, and the base CalcTail recalculates in full.

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/DataSeriesIndicators.h"

class CTAFlowIndicator : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

QO_TA_SERIES_CLASS(CTAFlowIndicator, 14);
QO_TA_SERIES_CLASS(CTAFlowIndicator, 15);
QO_TA_SERIES_CLASS(CTAFlowIndicator, 16);
QO_TA_SERIES_CLASS(CTAFlowIndicator, 17);
QO_TA_SERIES_CLASS(CTAFlowIndicator, 18);
QO_TA_SERIES_CLASS(CTAFlowIndicator, 19);
QO_TA_SERIES_CLASS(CTAFlowIndicator, 20);
QO_TA_SERIES_CLASS(CTAFlowIndicator, 21);
