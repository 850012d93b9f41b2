#pragma once
// Where each series of the intraday chart must repaint from after new data. The invalidation of
// new data writes the anchor index and x; the series' drawing writes the last index it drew.
// A reset makes the next paint draw every series from its first record.

#include <vector>

struct SeriesAnchor {
  int anchorIndex = -1;  // first record to repaint from; -1: from the first record
  int anchorX = 0;       // x of that record as last painted
  int lastIndex = -1;    // last record painted; -1 none

  void Reset() { *this = SeriesAnchor(); }
};

struct TickChartDrawCache {
  SeriesAnchor priceAnchor;
  SeriesAnchor secondsAnchor;
  SeriesAnchor volumeAnchor;
  // One (anchorIndex, anchorX) pair per benchmark number and the last index drawn of each.
  std::vector<SeriesAnchor> benchAnchors;
  std::vector<int> benchLastIndex;
  SeriesAnchor oddLotAnchor;
  SeriesAnchor indicatorAnchor;
  SeriesAnchor averageAnchor;
  SeriesAnchor oddDiffAnchor;

  void Reset() {
    priceAnchor.Reset();
    secondsAnchor.Reset();
    volumeAnchor.Reset();
    for (SeriesAnchor& a : benchAnchors) a.Reset();
    for (int& n : benchLastIndex) n = -1;
    oddLotAnchor.Reset();
    indicatorAnchor.Reset();
    averageAnchor.Reset();
    oddDiffAnchor.Reset();
  }
};
