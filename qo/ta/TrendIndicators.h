#pragma once
// Sub-chart indicators of trend strength and volatility: directional movement (1013), the
// difference of the two directional indicators (1014), average true range (1021), mass index
// (1023), TRIX of two periods (1026) and the vertical horizontal filter (1027). Each computes its
// rows through one formula over all bars (Calc) and renews only the newest rows and the one
// before them when that is less than every row (CalcTail, else a full Calc). The smoothed states
// live in the rows past the drawn lines. Classes register with the indicator factory from the
// .cpp.

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

// +DI, -DI and ADX over p1 bars; asks for 420 bars of history so the smoothing settles.
class CTAInd1013 : public CTAIndicator {
 public:
  // Sets the second parameter to 270 (the formula reads only the period).
  CTAInd1013(const CTAParamSet& paramSet, CTAObj* pOwner);
  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// +DI minus -DI (line 0) with +DI and -DI over p1 bars.
class CTAInd1014 : public CTAIndicator {
 public:
  // Sets the third parameter to 270. The formula reads only the period; the 270 is the history
  // the chart keeps for it, through the base look-back (the largest parameter), so that the
  // smoothed +DI and -DI have settled by the first bar shown.
  CTAInd1014(const CTAParamSet& paramSet, CTAObj* pOwner);
  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// Simple average of the true range over p1 bars.
class CTAInd1021 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // A range is never negative.
  bool IsValidValue(double value, int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// Mass index: ratios of the p1 averages of the range summed over p2 bars.
class CTAInd1023 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// TRIX of the close over p1 (line 0) and p2 (line 1).
class CTAInd1026 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// Vertical horizontal filter over p1 bars.
class CTAInd1027 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  // The filter is positive wherever it is defined.
  bool IsValidValue(double value, int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};
