#pragma once
// Sub-chart oscillators of where the close stands within a recent range or how often it rose:
// Williams %R of three periods (1012), the psychological line of two (1015), the commodity
// channel index of three (1016), the one-bar A/D oscillator (1017), the share of the true range
// above the previous close (1019) and the raw stochastic value (1032). They follow the shape of
// the momentum oscillators (MomentumIndicators.h).

#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

class CTAInd1012 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

class CTAInd1015 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // The longer period and the previous close of its first bar.
  int GetLookback() const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

class CTAInd1016 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // The mean deviation of the longest period needs that many averages, each as long.
  int GetLookback() const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

class CTAInd1017 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // 0 or more: the oscillator is never negative, so the missing value is not a value.
  bool IsValidValue(double value, int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

class CTAInd1019 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // Every value, the missing one included.
  bool IsValidValue(double value, int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// Raw stochastic value on a fixed 0..100 axis. Keeps the newest close seen and the newest value
// of the last full calculation.
class CTAInd1032 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  // False for another id or a period of 0.
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  // Renews the newest rows only when the newest close moved; otherwise a full Calc.
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  void GetValueRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top, int right,
                        int bottom) override;
  void GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int left, int top,
                        int right, int bottom) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

  double GetNewestClose() const { return m_dNewestClose; }
  double GetNewestValue() const { return m_dNewestValue; }

 private:
  double m_dNewestClose = 0.0;
  double m_dNewestValue = 0.0;
};
