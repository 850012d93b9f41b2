#pragma once
// Sub-chart indicators of the values of a per-day data series of the symbol (ids 10, 11, 22-26,
// 34, 35, 101-103 and 105-107; 104 has no class): the values as they come, a ratio, a
// difference, a running sum from the year's start, moving sums and the averages of a share. The
// classes share one implementation that answers by id; each id has its own class, made by name.
// Every Calc rebuilds all rows from the bars.

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/DataSeriesIndicators.h"

class CTASeriesValueIndicator : public CTAIndicator {
 public:
  // Ids 22, 103 and 106 set p1 to 420, 1 and 10 whatever the settings hold.
  CTASeriesValueIndicator(const CTAParamSet& paramSet, CTAObj* pOwner);

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // Ids 23 and 102 sum from the year's start: 500.
  int GetLookback() const override;
  // Ids 22 and 26: 256, 257 and 255 for lines 0-2, 21 for any other.
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 10);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 11);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 22);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 23);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 24);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 25);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 26);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 34);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 35);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 101);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 102);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 103);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 105);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 106);
QO_TA_SERIES_CLASS(CTASeriesValueIndicator, 107);
