#pragma once
// The mini quote windows' geometry apart from their windows: the quote strip's symbol box and
// tab container, the container's tab strip and child area, the places a selected tab shows, and
// the stacked layout's two children.

#include "win/Geometry.h"

// The strip: the client area less 2 pixels left and right and 1 top and bottom, its top moved
// down by 2; the symbol box takes a band of nBoxHeight + 2 at its top (none without a box), the
// container the rest below it.
struct MiniQuoteStripRects {
  CRect box;
  CRect container;
};
MiniQuoteStripRects LayOutMiniQuoteStrip(const CRect& client, int nBoxHeight, bool bHasBox);
// The symbol box's height from the heights of "國" in the text and digit fonts: the larger plus
// 4, at least 16; 16 without settings (bHasSettings false).
int MiniQuoteBoxHeight(int nTextHeight, int nDigitHeight, bool bHasSettings);

// The tab container of up to four children.
inline constexpr int kMKTabPlaces = 4;
inline constexpr int kMKTabHeight = 18;
inline constexpr int kMKTabGap = 10;

// The hidden flags a selected place gives: layout 1 hides every place but the index; layout 2
// never hides place 0 and hides place k (1 to 3) unless k is index + 1. False (flags untouched)
// for an index outside 0 to 3.
bool MKTabHiddenFlags(int nLayout, int nIndex, int hidden[kMKTabPlaces]);

// The child area R (the client less 1 on every side) and the tab rectangle T: with tabs, 18
// pixels are taken at the top (alignment 1) or the bottom (alignment 2) for T, whose top is at
// least 0. bRoom is false when tabs are shown and T is less than 18 high.
struct MKTabAreas {
  CRect area;
  CRect tabs;
  bool bRoom = true;
};
MKTabAreas LayOutMKTabAreas(const CRect& client, bool bShowTabs, int nAlign);
// Whether the tab strip may be made for a client rectangle: the bottom less the 1-pixel margin
// is at least 18.
bool MKTabStripFits(const CRect& client);

// Layout 2: the lower child takes its preferred height at the bottom of the area, the upper one
// the area from its top down to 10 pixels above the lower one.
struct MKTabStack {
  CRect upper;
  CRect lower;
};
MKTabStack LayOutMKTabStack(const CRect& area, int nPreferredHeight);
