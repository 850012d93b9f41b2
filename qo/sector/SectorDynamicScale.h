#pragma once
// The dynamic chart's geometry: where its axes stand in the plot, how values map to pixels,
// the steps and places of the axis labels, a bubble's radius and colour. Pure functions of the
// plot rectangle, the value ranges and text sizes, so the drawing only paints what they give.

#include <string>
#include <vector>

#include "win/Geometry.h"

namespace sectordyn {

struct Scale {
  CRect plot;       // the plot rectangle
  int m_axisX = 0;  // pixel column of the vertical axis (x value 0)
  int m_axisY = 0;  // pixel row of the zero line
  double m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0;
};

// The plot of a client rectangle: deflated by 10 and raised by 20 more at the bottom (the tabs).
CRect PlotOfClient(const CRect& client);
// The axes' places: labelWidth is the width of the widest axis label ("-00.00%-").
void PlaceAxes(Scale& s, int nMode, int labelWidth);
int MapX(const Scale& s, double x);
int MapY(const Scale& s, double y);

// Halves away from zero.
double RoundHalfAway(double v);

struct AxisLabel {
  int x = 0;
  int y = 0;
  std::string text;
};
// The labels of both axes for a label text of cx x cy ("--00.00%"): about every two label sizes
// at whole percents; the value 0 of the horizontal axis always gets one.
void BuildAxisLabels(const Scale& s, int cx, int cy, std::vector<AxisLabel>& xLabels,
                     std::vector<AxisLabel>& yLabels);

// The radius of a bubble: its area about a share of the plot by the plot's aspect, times the
// item's share of the market total; 0 without volume or total, else at least 2.
int GetBubbleRadius(const CRect& plot, double volume, double total);
// Modes 0 and 1 double the radius and keep the circle inside the plot.
int FitBubbleRadius(int r, int px, int py, const CRect& plot);

inline constexpr int kBubbleColourCount = 30;
unsigned BubbleColour(size_t i);  // 0x00BBGGRR, the i-th modulo 30

}  // namespace sectordyn
