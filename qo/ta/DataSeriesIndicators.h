#pragma once
// Sub-chart indicators of the numbered data series of the data service (ids 1-9, 12, 13, 27-30
// and 36-53): each shows a series the chart model loads beside the price bars, with at most a
// change from the previous bar, a running sum, a percentage or a filter. The classes differ
// only in the cells they read, the lines they write, their titles and their draw kind, so they
// share one implementation that answers by id; each id still has its own class, made by name.
// Every Calc rebuilds all rows from the bars (the base CalcTail recalculates in full).

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

// One class per id on a family base: `QO_TA_SERIES_CLASS(CTAFamily, 7)` declares CTAInd7.
#define QO_TA_SERIES_CLASS(Base, Id)                                                      \
  class CTAInd##Id final : public Base {                                                  \
   public:                                                                                \
    using Base::Base;                                                                     \
    static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& set, CTAObj* pOwner) { \
      return std::make_unique<CTAInd##Id>(set, pOwner);                                   \
    }                                                                                     \
  }

class CTADataSeriesIndicator : public CTAIndicator {
 public:
  // Ids 1 and 2 set p1 to 1: the change line is missing on the first dated row.
  CTADataSeriesIndicator(const CTAParamSet& paramSet, CTAObj* pOwner);

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // Ids 5-8 and 12 read back to the year's start: 365.
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  // Id 36 only.
  bool AllowNegativeScale(std::string* pText) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  // Id 45: line 1 also widens the minimum by its negated value.
  void ExtendLineRange(int fromRow, int toRow, int line, double* pMax, double* pMin) override;
  int GetDrawKind() const override;
};

QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 1);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 2);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 3);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 4);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 5);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 6);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 7);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 8);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 9);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 12);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 13);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 27);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 28);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 29);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 30);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 36);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 37);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 38);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 39);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 40);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 41);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 42);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 43);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 44);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 45);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 46);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 47);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 48);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 49);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 50);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 51);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 52);
QO_TA_SERIES_CLASS(CTADataSeriesIndicator, 53);
