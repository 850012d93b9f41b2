/*
 * Places the axes in the plot and maps values to pixels from there. PlaceAxes must run once the
 * plot and the ranges are set, since MapX, MapY and BuildAxisLabels start from the axis positions
 * it stores in the Scale. Bubble sizes depend on the plot rectangle alone and are the same
 * wherever the axes stand.
 */
#include "qo/sector/SectorDynamicScale.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sectordyn {

namespace {

constexpr int kPlotMargin = 10;
constexpr int kTabRoom = 20;
constexpr double kInvPi = 0.31831015504887655;
constexpr int kMinRadius = 2;

constexpr unsigned kBubbleColours[kBubbleColourCount] = {
    0x1B75BC, 0x98712F, 0xFD9A23, 0xFF01FF, 0xB20443, 0x588528, 0x50CBFD, 0x37CEC7,
    0x0000FF, 0xF287B6, 0x008379, 0xEE105A, 0xCDE5A5, 0x8787FB, 0xC69C6D, 0x6DCFF6,
    0xFAA61A, 0x8FC63D, 0xFFF200, 0xEE105A, 0xA77C50, 0x87FAFA, 0xFDC7CA, 0xFE6AFE,
    0x4E4EFF, 0xABA000, 0xA527A3, 0x00AEEF, 0xCEB1B1, 0x008379};

// The share of the plot a bubble of the whole market would cover, by the plot's aspect.
struct AspectShare {
  // The first row whose limit exceeds the aspect wins, so the limits must ascend: 0.55 takes 1/36,
  // exactly 1.0 takes 1/16, and 2.0 or more falls through to kWideShare.
  double below;  // aspect under this
  double share;
};
constexpr AspectShare kAspectShares[] = {{0.5, 1.0 / 48}, {0.6, 1.0 / 36}, {0.7, 1.0 / 30},
                                         {0.8, 1.0 / 24}, {1.0, 1.0 / 12}, {1.5, 1.0 / 16},
                                         {2.0, 1.0 / 20}};
constexpr double kWideShare = 1.0 / 24;

bool IsMissing(double v) { return v == -2147483648.0; }

// A step is at least 1, because the label loops add it until they pass the range and would not end
// with 0.
double Step(double v) { return v < 1 ? 1 : RoundHalfAway(v); }

std::string RatioText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%%", v);
  return buf;
}

std::string ShareText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d%%", static_cast<int>(v));
  return buf;
}

}  // namespace

CRect PlotOfClient(const CRect& client) {
  CRect p = client;
  p.DeflateRect(kPlotMargin, kPlotMargin);
  p.bottom -= kTabRoom;
  return p;
}

void PlaceAxes(Scale& s, int nMode, int w) {
  const CRect& p = s.plot;
  if (nMode == 1 || nMode == 3) {
    const double span = s.m_xMax - s.m_xMin;
    // The column where x is 0 between both ends: for -2..6 in a plot from 10 to 390 it is 2 / 8 *
    // 380 + 10 = 105.
    const int x0 = span != 0
                       ? static_cast<int>(std::fabs(s.m_xMin) / span * (p.right - p.left) + p.left)
                       : p.left;
    // Near a border the axis moves inwards by one label width. MapX scales each side by its own
    // room, so the range's ends still meet the plot's borders.
    if (x0 < p.left + w)
      s.m_axisX = x0 + w;
    else if (x0 + w > p.right)
      s.m_axisX = x0 - w;
    else
      s.m_axisX = x0;
  } else {
    s.m_axisX = p.left + w;
  }
  const double yspan = s.m_yMax - s.m_yMin;
  s.m_axisY = yspan != 0 ? static_cast<int>(s.m_yMax / yspan * (p.bottom - p.top) + p.top) : p.top;
}

int MapY(const Scale& s, double y) {
  const double span = s.m_yMax - s.m_yMin;
  if (span == 0) return s.m_axisY;
  return static_cast<int>(s.m_axisY - y / span * (s.plot.bottom - s.plot.top));
}

// With the axis at 105, the plot 10..390 and the range -2..6, 3 maps to 247 and -1 to 57; one unit
// differs in width on the two sides.
int MapX(const Scale& s, double x) {
  if (x >= 0)
    return s.m_xMax != 0 ? static_cast<int>(s.m_axisX + x / s.m_xMax * (s.plot.right - s.m_axisX))
                         : s.m_axisX;
  return s.m_xMin != 0 ? static_cast<int>(s.m_axisX - (s.m_axisX - s.plot.left) * std::fabs(x) /
                                                          std::fabs(s.m_xMin))
                       : s.m_axisX;
}

double RoundHalfAway(double v) { return std::round(v); }

void BuildAxisLabels(const Scale& s, int cx, int cy, std::vector<AxisLabel>& xLabels,
                     std::vector<AxisLabel>& yLabels) {
  xLabels.clear();
  yLabels.clear();
  const CRect& p = s.plot;
  const int right = p.right - s.m_axisX;
  const int left = s.m_axisX - p.left;
  const int height = p.bottom - p.top;
  if (right <= 0 || height <= 0) return;
  // With cx 50, 285 pixels to the right and a maximum of 6, 600 / 285 rounds to 2, giving labels
  // at 0, 2, 4 and 6.
  const double stepPos = Step(2.0 * cx * s.m_xMax / right);
  const double stepNeg = left > 0 ? Step(2.0 * cx * std::fabs(s.m_xMin) / left) : 0;
  const double stepV = Step(2.0 * cy * (s.m_yMax - s.m_yMin) / height);
  for (double y = RoundHalfAway(s.m_yMin); y < s.m_yMax; y += stepV)
    yLabels.push_back({s.m_axisX, MapY(s, y), RatioText(y)});
  if (stepNeg > 0)
    for (double x = -stepNeg; x >= RoundHalfAway(s.m_xMin); x -= stepNeg)
      xLabels.push_back({MapX(s, x), s.m_axisY, ShareText(x)});
  for (double x = 0; x <= s.m_xMax; x += stepPos)
    xLabels.push_back({MapX(s, x), s.m_axisY, ShareText(x)});
}

int GetBubbleRadius(const CRect& plot, double volume, double total) {
  const int w = plot.Width(), h = plot.Height();
  if (w <= 0 || h <= 0) return 0;
  if (total <= 0 || IsMissing(total) || volume <= 0 || IsMissing(volume)) return 0;
  const double a = static_cast<double>(w) * h;
  const double b = static_cast<double>(w) / h;
  double f = kWideShare;
  for (const AspectShare& e : kAspectShares)
    if (b < e.below) {
      f = e.share;
      break;
    }
  // In a 380 x 260 plot the aspect 1.46 selects 1/16, or 6175 square pixels; a quarter of the
  // total volume leaves 1543.75 and a radius of 22.
  const int r = static_cast<int>(RoundHalfAway(std::sqrt(a * f * volume / total * kInvPi)));
  return r < kMinRadius ? kMinRadius : r;
}

// For a centre inside the plot, each test can only shrink r, so a side already satisfied stays so.
int FitBubbleRadius(int r, int px, int py, const CRect& p) {
  r *= 2;
  if (py + r > p.bottom) r = p.bottom - py;
  if (py - r < p.top) r = py - p.top;
  if (px + r > p.right) r = p.right - px;
  if (px - r < p.left) r = px - p.left;
  return r;
}

unsigned BubbleColour(size_t i) { return kBubbleColours[i % kBubbleColourCount]; }

}  // namespace sectordyn
