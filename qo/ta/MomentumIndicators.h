#pragma once
// Sub-chart oscillators built from differences and ratios of closes and of their averages:
// average difference (1009), momentum (1010), change of momentum (1011), detrended price
// (1022), close ratio (1024), rate of change (1025) and change of an average (1029).
//
// The oscillator classes 1009 to 1036 share one shape: each computes its rows through one
// formula over all bars (Calc), renews only the newest rows and the one before them when that is
// less than every row (CalcTail, else a full Calc), and writes one title group of its name. The
// helpers below hold that shape; classes register with the indicator factory from their .cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

// The signature every oscillator formula shares: rows [from, to) of the bars.
using TAOscFormula = bool (*)(const TABars& bars, TAValueRows& rows,
                              const std::vector<int32_t>& params, int from, int to);

// The formula over every bar of the vector.
bool TAOscCalc(CTAIndicator& ind, TAOscFormula formula, const TABars& bars);
// The formula over rows [n - newCount - 1, n) with n the indicator's bar count, when newCount is
// below n; false otherwise or when the formula fails, and the caller then calculates in full.
bool TAOscCalcTail(CTAIndicator& ind, TAOscFormula formula, const TABars& bars, int newCount);
// One title group: the name text, an empty parameter text, colour slot 21, an empty fourth.
// 0 (nothing written) for a null target.
int TAOscTitleItems(const CTAIndicator& ind, UINT nameId, std::vector<std::string>* pTexts);
// Parameter i of the set; 0 for one the set does not have.
int TAOscParam(const CTAIndicator& ind, int i);
// "<text><number>".
std::string TAOscTextNumber(const std::string& text, int number);

// MA(p1) - MA(p2) in price units; lines 1 and 2 keep the running sums.
class CTAInd1009 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  // Line 0 is divided by 10^decimals of the symbol; without a symbol it stays in price steps.
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

 private:
  // Price steps to price units in line 0 of the dated rows from `from` on.
  void ScaleToPrice(const CStockAttr* pAttr, const TABars& bars, int from);
};

// Momentum over p1 bars and its p1-bar average.
class CTAInd1010 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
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

// Change of the p1-bar momentum.
class CTAInd1011 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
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

// Close minus the p1-bar average of p1 / 2 + 1 bars back.
class CTAInd1022 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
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

// Close as a percentage of the close p1 bars back.
class CTAInd1024 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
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

// Rate of change over p1 bars (a fraction) and its p2 exponential average.
class CTAInd1025 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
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

// The p1-bar average now minus the same average p2 bars back.
class CTAInd1029 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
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
