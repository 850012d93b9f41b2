#pragma once
// The band below the option board's grids with the call quote pane, the contract window and the
// put quote pane, and the separator over it: where each goes for a content rectangle. Plain
// arithmetic, so that the board's layout and its tests share it.

#include "win/Geometry.h"

namespace optionband {

// The separator is this many pixels high; the band starts this far below its top.
inline constexpr int kSeparatorHeight = 2;
inline constexpr int kBandGap = 4;
// The gap between two band windows.
inline constexpr int kWindowGap = 2;

struct BandInput {
  CRect content;       // the grids' area before the band is taken from it
  CRect separator;     // the stored separator (its top is what counts)
  int showType = 1;    // 1 both sides, 2 calls, 3 puts, 4 spread quotes
  bool showQuote = false;
  int columnHeader = 0;  // the column-header height of the grid above the band
  int headerBand = 0;    // the height of the board's header band (the quote strips)
};

struct BandLayout {
  CRect call;  // the call pane; in show types 2 and 3 the one side's pane
  CRect contract;
  CRect put;  // show type 1 only
  CRect content;    // the grids' area: it ends at the separator
  CRect separator;  // where the separator is drawn and grabbed
  double ratio = 0;  // the separator's top as a fraction of the content height
};

BandLayout LayoutBand(const BandInput& in);

// The default separator of a client rectangle: 2 pixels in from every side, one pixel below its
// middle, 2 pixels high.
CRect DefaultSeparator(const CRect& client);

}  // namespace optionband
