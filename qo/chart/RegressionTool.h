#pragma once
// The linear regression channel (tool 11): over the bars of a range chosen on the price chart,
// the least-squares line of the closes and two parallel lines through the most extreme high and
// low (or closes, for a close-line chart), across the area; recomputed at every drawing.

#include <vector>

#include "qo/chart/TrendTool.h"

namespace regression {

struct Line {
  double intercept = 0;  // y = intercept + slope * x, client pixels
  double slope = 0;
};
// Least squares over the points; false with fewer than 2 or no spread of x.
bool Fit(const std::vector<POINT>& points, Line* pOut);
// The first point highest above (smallest y - slope * x) and lowest below the trend.
void Extremes(const std::vector<POINT>& points, double slope, int* pUpper, int* pLower);
// The y of the line at x, cut to an integer.
inline int YAt(const Line& line, int x) { return static_cast<int>(line.intercept + line.slope * x); }

}  // namespace regression

class CLRATool : public CTrendTool {
  DECLARE_DYNAMIC(CLRATool)

 public:
  static constexpr int kId = 11;

  CLRATool();
  int GetToolId() const override { return kId; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

  // The three lines (regression, upper, lower) of the bars between two x positions of an area;
  // false when the channel cannot be computed. The close samples' first and last x come too.
  bool Channel(CToolPaneBase* pPane, int nArea, int x0, int x1, regression::Line out[3],
               int* pFirstX, int* pLastX);

 protected:
  BOOL HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea) override;
  // A range scrolled partly out of the area hides the whole channel.
  bool ClampsAnchors() const override { return false; }

 private:
  // Draws the channel in the area's width; bInvert the selected range as an inverted column.
  BOOL DrawChannel(CToolPaneBase* pPane, CDC* pDC, int nArea, int x0, int x1, const CRect& rcArea,
                   COLORREF colour, bool bInvert);

  double m_dIntercept = 0;
  double m_dSlope = 0;
  std::vector<POINT> m_close;
  std::vector<POINT> m_high;
  std::vector<POINT> m_low;
  int m_nUpper = 0;
  int m_nLower = 0;
};
