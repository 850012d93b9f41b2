#pragma once
// Williams accumulation/distribution lines: each bar adds the close minus the true low on an up
// close, or minus the true high on a down close. Id 1018 shifts the whole line to pass through 0
// at a reference row set by its period and the calculation window; id 1028 starts at 0 on the
// first bar of the year of the first visible bar. Classes register with the indicator factory
// from the .cpp.

#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

// The line re-based on the row the anchor argument and p1 pick, line 0 in price units.
class CTAInd1018 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  // lastRow is the anchor argument; line 0 is divided by 10^decimals of the symbol.
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  // The re-basing moves every row: always a full calculation.
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  bool IsValidValue(double value, int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// The line from 0 on the first bar of the year of the first visible bar.
class CTAInd1028 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  // Goes on from the row before the new rows; it never restarts at a year boundary.
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};
