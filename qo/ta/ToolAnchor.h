#pragma once
// The drawing tools' record of a point on a chart: where it sits and the bar it sits on. The
// tools' windows and the chart model's coordinate operations pass it between them.

struct ToolAnchor {
  int nBar = 0;  // offset from the first visible bar; negative when not placed
  double dValue = 0.0;
  int nDate = 0;  // YYYYMMDD
  int nTime = 0;  // HHMMSS
  int nOpen = 0;  // the bar's prices
  int nHigh = 0;
  int nLow = 0;
  int nClose = 0;

  bool operator==(const ToolAnchor&) const = default;
};
