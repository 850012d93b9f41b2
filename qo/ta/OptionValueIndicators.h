#pragma once
// Sub-chart indicators of one value series of the data service each, shown as a single line
// (ids 3501-3513): most are option analytics of the charted symbol, read from the same series
// as the derivative-data indicators but titled with a prefix of their own. The classes differ
// only in their name; every Calc rebuilds all rows from the bars.

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/DataSeriesIndicators.h"

class CTAOptionValueIndicator : public CTAIndicator {
 public:
  // Sets p1 to 1.
  CTAOptionValueIndicator(const CTAParamSet& paramSet, CTAObj* pOwner);

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  // The integer range of lines 0 and 1 over the rows.
  void GetRowRangeInt(int* pMax, int* pMin, int fromRow, int toRow) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3501);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3502);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3503);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3504);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3505);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3506);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3507);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3508);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3509);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3510);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3511);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3512);
QO_TA_SERIES_CLASS(CTAOptionValueIndicator, 3513);
