#pragma once
// Sub-chart indicators of the futures and options data the data service delivers per symbol
// (ids 31-33 and 201-218): open interest with its change, the basis and its negation, the inner
// value, the option analytics (time value, volatilities, the sensitivities, theoretical price,
// ...) and four two-value series with their difference. Every title carries the family's prefix
// "(prefix)text". The classes share one implementation that answers by id; every Calc rebuilds
// all rows from the bars.

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/DataSeriesIndicators.h"

class CTADerivativeIndicator : public CTAIndicator {
 public:
  // Ids 201-213 and 215-218 set p1 to 1.
  CTADerivativeIndicator(const CTAParamSet& paramSet, CTAObj* pOwner);

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // Ids 215-218 show nothing at the cursor for symbol type 6, sub type 1.
  int GetInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                      std::vector<std::string>* pTexts, bool flag) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

QO_TA_SERIES_CLASS(CTADerivativeIndicator, 31);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 32);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 33);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 201);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 202);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 203);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 204);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 205);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 206);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 207);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 208);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 209);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 210);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 211);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 212);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 213);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 214);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 215);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 216);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 217);
QO_TA_SERIES_CLASS(CTADerivativeIndicator, 218);
