#pragma once
// Small sub-chart indicators drawn by the base class: the two-period relative strength index
// (id 1001), the AR and BR sentiment ratios (ids 1005 and 1006) and the bias ratio with its
// difference form (ids 1007 and 1008, one class). Each chooses its formula, its titles and a few
// scale answers; drawing, title strip and cursor texts are the base's.

#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

// RSI of p1 and p2 in lines 0 and 1; lines 3 to 6 carry the smoothed gains and losses so that a
// tail run can continue from the row before it. Fixed 0..100 axis.
class CTAInd1001 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  ~CTAInd1001() override;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  // Only values inside 0..100 are drawn or marked.
  bool IsValidValue(double value, int line) const override;
  void GetValueRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top, int right,
                        int bottom) override;
  void GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int left, int top,
                        int right, int bottom) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};

// AR ratio over p1 bars.
class CTAInd1005 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  ~CTAInd1005() override;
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

// BR ratio over p1 bars.
class CTAInd1006 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  ~CTAInd1006() override;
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

// Id 1007: bias ratios of p1, p2, p3 (three lines). Id 1008: bias(p1) - bias(p2) (one line).
// Any other id calculates nothing.
class CTAInd1007 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  ~CTAInd1007() override;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};
