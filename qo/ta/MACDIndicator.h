#pragma once
// The MACD oscillator (id 1004): difference and signal lines over a histogram centred on zero,
// on an axis symmetric about zero.

#include <memory>
#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

class CTAInd1004 : public CTAIndicator {
 public:
  CTAInd1004(const CTAParamSet& paramSet, CTAObj* pOwner);
  ~CTAInd1004() override;

  static std::unique_ptr<CTAIndicator> Create(const CTAParamSet& paramSet, CTAObj* pOwner);

  // Over every bar of the vector; false (rows untouched) without bars or with a length of 0.
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  // Over the newCount newest rows and the one before, which holds the averages to go on from;
  // a full calculation when that is everything or fails.
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetLookback() const override;
  bool IsValidValue(double value, int line) const override;
  bool AllowNegativeScale(std::string* pText) const override;
  void GetValueRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top, int right,
                        int bottom) override;
  void GetHistogramRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top, int right,
                            int bottom) override;
  COLORREF GetLineColor(int line) const override;
  // Union of the whole-number ranges of the difference, signal and histogram lines.
  void GetLinesRangeInt(int* pMax, int* pMin) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;
};
