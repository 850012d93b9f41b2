#pragma once
// The zigzag over the price bars (id 3014): straight legs between alternating peaks and troughs
// of a price basis, a turn accepted only once the price moved by a threshold (a percentage of
// the running extreme, or price points). It keeps its vertices, not row values: only line 0 of
// the last row holds the end vertex's price.

#include <string>
#include <vector>

#include "qo/ta/TAIndicator.h"

// A vertex: bar index, price (the bars' integer price units), -1 a peak, +1 a trough, 0 an end
// point that kept no direction.
struct ZigZagPoint {
  int row = 0;
  double value = 0.0;
  int direction = 0;
};

// p1 threshold; p2 0 percent of the running extreme, else price points; p3 basis 0 open,
// 1 high, 2 low, else close.
class CTAInd3014 : public CTAIndicator {
 public:
  using CTAIndicator::CTAIndicator;

  bool Calc(const CStockAttr* pAttr, const TABars& bars, int barCount, int lastRow,
            int calcKind) override;
  int GetLookback() const override;
  int GetBackShift() const override;
  void Draw(const TADrawContext& ctx) override;
  void DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts, int frequency,
                 int left, int top, int right, int bottom, int row, int decimals, int symbolType,
                 bool underline) override;
  // The line argument is a row: the price of the vertex on it.
  void FormatValue(const CStockAttr* pAttr, int frequency, std::string* pOut, double value,
                   int line, int decimals, bool twoDecimals) override;
  COLORREF GetLineColor(int line) const override;
  std::string* GetLineTitle(std::string* pOut, int line, int symbolType, int row,
                            bool flag) override;
  int GetDrawKind() const override;

  // ---- its own operations, after the base's ----
  // out[i] = -1 for i below depth; later ones the basis price of bar i when it is at or above
  // (MarkFalls: at or below) the basis price of each of the depth bars before it, else -1.
  virtual void MarkRises(const TABars& bars, std::vector<double>* out, int depth, int from, int to);
  virtual void MarkFalls(const TABars& bars, std::vector<double>* out, int depth, int from, int to);
  // The mark of bar i - step when bar i ended its run (marks[i] is -1 or repeats it); else -1.
  virtual double GetTurnAt(std::vector<double>* marks, int step, int i);
  // Moves (x, y) along the segment to (otherX, otherY) onto the rectangle's edges.
  virtual void ClipSegmentEnd(int* x, int* y, int* otherX, int* otherY, const CRect& rect);
  virtual int InterpolateY(int x1, int y1, int x2, int y2, int x);
  virtual int InterpolateX(int x1, int y1, int x2, int y2, int y);

  const std::vector<ZigZagPoint>& GetTurningPoints() const { return m_turningPoints; }
  double GetEndValue() const { return m_endValue; }

 protected:
  void BuildTurningPoints(const TABars& bars, const std::vector<double>& pivots,
                          const std::vector<int>& directions, int first, int count);
  double Basis(const TABar& bar) const;

  std::vector<ZigZagPoint> m_turningPoints;
  double m_endValue = 0.0;
};
