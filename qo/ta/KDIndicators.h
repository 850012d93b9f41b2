#pragma once
// The stochastic oscillators of the sub-charts: KD (id 1002), fast KD (id 1003, same class) and
// KDJ (id 1030). Each keeps a raw line (the unsmoothed stochastic value) in every row; it is
// drawn, titled and listed at the cursor only while line flag 3 is set.

#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

class CTAInd1002 : public CTAIndicator {
 public:
  CTAInd1002(const CTAParamSet& paramSet, CTAObj* pOwner);
  ~CTAInd1002() override;

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  void LayoutTitle(CStockKey* pKey, CDC* pDC, IKChartSettings* pFonts, int frequency, int left,
                   int top, int right, int bottom, int row, int decimals, int symbolType,
                   CRect* pUnion, bool fits) override;
  // Replaces (not widens) *pMax / *pMin by the extremes of the computed lines.
  void GetRowRangeInt(int* pMax, int* pMin, int fromRow, int toRow) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  int GetInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                      std::vector<std::string>* pTexts, bool flag) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  void DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts, int frequency,
                 int left, int top, int right, int bottom, int row, int decimals, int symbolType,
                 bool underline) override;
  bool IsValidValue(double value, int line) const override;
  void GetValueRangeInt(int* pMax, int* pMin, CDC* pDC, int left, int top, int right,
                        int bottom) override;
  void GetIntScaleTicks(int* pCount, std::vector<int>* pTicks, CDC* pDC, int left, int top,
                        int right, int bottom) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

  // What the last successful full calculation of ids 1002 / 1003 left: the newest bar's close
  // and the newest row's lines (K, D, raw for 1002; raw and smoothed for 1003).
  double GetNewestClose() const { return m_dNewestClose; }
  double GetNewestValue(int line) const {
    return line >= 0 && line < 3 ? m_dNewest[line] : TA_NO_VALUE;
  }

 protected:
  // The raw line, or -1 when the id shows none.
  int GetRawLine() const;
  // Whether line i is drawn, titled and listed.
  bool IsLineShown(int line) const;
  // Lines the formula fills: 3 for 1002 and 1003's stored pair plus missing, 4 for 1030.
  int GetComputedLineCount() const;
  // Runs the id's formula over rows [from, to).
  bool RunFormula(const TABars& bars, int from, int to);

 private:
  double m_dNewestClose = 0.0;
  double m_dNewest[3] = {0.0, 0.0, 0.0};
};

class CTAInd1030 : public CTAInd1002 {
 public:
  CTAInd1030(const CTAParamSet& paramSet, CTAObj* pOwner);
  ~CTAInd1030() override;

  // The KDJ over all bars; the base's kept newest values stay as they are.
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int GetDrawKind() const override;
};
