#pragma once
// Sub-chart indicators that combine several periods and keep a little state of their own: the
// Bollinger bandwidth with its average and %b (1033), the ultimate oscillator smoothed by an
// exponential average (1035) and a 20-bar weighted price with a lagged average (1036). Each
// remembers the close of the newest bar and renews only the newest rows when that close moved;
// otherwise (and when the newest rows are all the rows) it recalculates in full. Classes
// register with the indicator factory from the .cpp.

#include <string>
#include <vector>

#include "qo/formula/TABar.h"
#include "qo/ta/TAIndicator.h"

// Bandwidth in percent of the middle band (line 0), its exponential average over p4 (line 1) and
// %b (line 2, shown with flag 2) on a fixed 0..100 axis. The bands of every bar live in rows of
// its own, kept from one calculation to the next.
class CTAInd1033 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  ~CTAInd1033() override;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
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
  // Lines 0-2 of the newest row after the last full calculation.
  const double* GetNewestValues() const { return m_dNewestValues; }
  const TAValueRows& GetBandRows() const { return m_bandRows; }

 private:
  double m_dNewestClose = 0.0;
  double m_dNewestValues[3] = {TA_NO_VALUE, TA_NO_VALUE, TA_NO_VALUE};
  // Upper, middle and lower band and the running sum of every bar, then the width's average.
  TAValueRows m_bandRows;
};

// Ultimate oscillator of p1, p2 and p3 smoothed over p4. Its formula has no incremental form.
class CTAInd1035 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // The longest period and the bar before it.
  int GetLookback() const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

  double GetNewestClose() const { return m_dNewestClose; }

 private:
  double m_dNewestClose = TA_NO_VALUE;
};

// 20-bar weighted price (line 0), the mean of the p1 weighted prices before it (line 1, shown
// with flag 1) and the close (line 2), in hundredths of the price unit.
class CTAInd1036 : public CTAIndicator {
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

  double GetNewestClose() const { return m_dNewestClose; }

 private:
  double m_dNewestClose = TA_NO_VALUE;
};
