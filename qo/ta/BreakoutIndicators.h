#pragma once
// Price boxes on the chart's time axis, one per bar, coloured by a state: the close breakout
// (1020) boxes each bar from the previous close to the close, turning up when the close passes
// every close of the last p1 bars and down when it falls below them; the three-line break
// (1031) boxes each new line at the bar that drew it, reversing only when the close breaks the
// extreme of the last p1 lines. Both plot prices, so they lay out a price axis of their own, and
// their title and cursor texts name the state instead of a value. Classes register with the
// indicator factory from the .cpp.

#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

// States of line 2.
inline constexpr int TA_BREAK_UP = 1;
inline constexpr int TA_BREAK_DOWN = 2;
inline constexpr int TA_BREAK_NONE = 3;

// The close breakout; CTAInd1031 shares its title, axis and boxes.
class CTAInd1020 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  // One item: the title and the state text of the row.
  void LayoutTitle(CStockKey* pKey, CDC* pDC, IKChartSettings* pFonts, int frequency, int left,
                   int top, int right, int bottom, int row, int decimals, int symbolType,
                   CRect* pUnion, bool fits) override;
  // The price axis (TAPriceScaleLabels).
  void BuildScaleLabels(const CStockAttr* pAttr, double* pMax, double* pMin, double* pStep,
                        int left, int top, int right, int bottom, int fontHeight, int decimals,
                        int frequency, bool symmetric) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  // One group: the title, the state text, the state colour and an empty fourth.
  int GetInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                      std::vector<std::string>* pTexts, bool flag) override;
  int GetLookback() const override;
  void Draw(const TADrawContext& ctx) override;
  void DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts, int frequency,
                 int left, int top, int right, int bottom, int row, int decimals, int symbolType,
                 bool underline) override;
  // The colour of the state of row `line` (these classes colour by row).
  COLORREF GetLineColor(int line) const override;
  // The name text and p1.
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

  // The state word of a row; a row outside the rows leaves *pOut as it is.
  virtual void GetStateText(int row, std::string* pOut) const;

  // The state of a row, or the missing value.
  double GetState(int row) const;

 protected:
  // The widened price range, its step and labels, as TAPriceScaleLabels makes them; false (the
  // axis as it was) without a quote or room for a label.
  bool TAPriceScaleLabels(const CStockAttr* pAttr, double* pMax, double* pMin, double* pStep,
                          int top, int bottom, int fontHeight);
};

class CTAInd1031 : public CTAInd1020 {
 public:
  using CTAInd1020::CTAInd1020;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  // "N/A" where the base writes "0".
  void DrawNoData(CDC* pDC, int left, int top, int right, int bottom, CFont* pFont) override;
  void GetStateText(int row, std::string* pOut) const override;
};

// The state word of a row of the close breakout: against the state of the row before; a row
// outside the rows leaves *pOut as it is.
void TAStateText(const CTAIndicator& ind, int row, std::string* pOut);
// The same for the line break: against the direction of the last line drawn before the row.
void TALineBreakStateText(const CTAIndicator& ind, int row, std::string* pOut);
// Whether any row of firstRow..lastRow holds a line (state up or down).
bool TAHasBreakLines(const CTAIndicator& ind, int firstRow, int lastRow);
// A price label: v / 10^decimals with labelDecimals places, no point when labelDecimals is 0.
std::string TAFormatPriceLabel(double v, int decimals, int labelDecimals);
