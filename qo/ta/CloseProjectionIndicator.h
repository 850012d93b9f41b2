#pragma once
// The close projection (1034): for each of the last four bars twice the close minus the close
// three bars before it, and the 3-bar minus the 6-bar average of the close. Only the oldest
// projection is drawn, as a line coloured by direction; with flag 1 the average difference is
// drawn too, stretched onto the projection's span. The class registers with the indicator
// factory from the .cpp.

#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

class CTAInd1034 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;
  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  bool CalcTail(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
                int newCount, int calcKind) override;
  int AppendTitleItems(std::vector<std::string>* pTexts) override;
  void Draw(const TADrawContext& ctx) override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  // The axis spans line 0 whichever line is asked.
  void ExtendLineRange(int fromRow, int toRow, int line, double* pMax, double* pMin) override;
  int GetDrawKind() const override;

  // Line `line` of rows firstRow .. lastRow - 1 as segments: colour 28 where the value rose, 29
  // where it fell, the previous segment's colour where it held; gaps are bridged.
  void DrawRiseFallLine(CTADataSeries* pSeries, int firstRow, int lastRow, double max, double min,
                        CDC* pDC, const CRect& plot, int line, int lineWidth);
  // Line `line` of the same rows mapped onto the span line 0 takes there, in line 8's colour.
  void DrawRescaledLine(CTADataSeries* pSeries, int firstRow, int lastRow, double max, double min,
                        CDC* pDC, const CRect& plot, int line, int lineWidth);
};
