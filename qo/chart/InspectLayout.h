#pragma once
// The arithmetic of the floating inspect window: how its rows fall into columns, whether new rows
// are wider than the shown ones, and where the window goes beside the chart that feeds it. Pure
// functions over measured widths and screen rectangles, so the window only measures and paints.

#include <string>
#include <vector>

#include "win/Geometry.h"

// The measured widths of one row: the caption, and the value with its mark.
struct InspectRowWidth {
  int caption = 0;
  int value = 0;
};

struct InspectMetrics {
  int line = 0;     // line height (the font's text height)
  int gap = 0;      // between caption and value (the same height)
  int spacing = 2;  // the small pad around cells
};

// One arrangement of the rows in columns.
struct InspectColumns {
  int width = 0;
  int height = 0;
  int rows = 0;  // rows per column
  int cols = 0;
  std::vector<int> captionW;  // per column
  std::vector<int> valueW;    // per column, the spacing included
};

namespace inspect {

// The automatic layouts from one column upwards, each column count that gives a new number of
// rows per column; only those that fit the screen are kept. False when none fits.
bool LayoutAuto(const std::vector<InspectRowWidth>& rows, const InspectMetrics& m, CSize screen,
                std::vector<InspectColumns>* pOut);
// The layout with k requested columns; fewer columns are tried while it is wider than the
// screen less 50. False when even one column is too wide.
bool LayoutFixed(const std::vector<InspectRowWidth>& rows, const InspectMetrics& m, CSize screen,
                 int k, InspectColumns* pOut);
// The automatic layout a user's sizing of the floating frame picks: by a height, the tallest
// candidate not taller than it (the last, shortest one when all are); by a width, the one with
// the most columns not wider than it (the first when all are). -1 without candidates.
int PickByHeight(const std::vector<InspectColumns>& candidates, int height);
int PickByWidth(const std::vector<InspectColumns>& candidates, int width);
// The new rows need more room: a caption or a value of them is wider than all stored ones.
bool RowsWider(const std::vector<InspectRowWidth>& stored, const std::vector<InspectRowWidth>& now);

// The mark after a value.
enum class Mark { None, Rise, Fall, Equal };
Mark ParseMark(const std::string& text);

// What the placement looks at, all in screen pixels.
struct PlaceInput {
  CSize frame;       // the floating frame's size
  CRect monitor;     // the monitor nearest the main frame
  CRect desktop;     // every monitor together; empty: the monitor alone
  CRect mainFrame;   // the main frame's window
  CRect source;      // the chart window that feeds the rows
  CRect current;     // the floating frame where it is now
  CPoint cursor;     // the crosshair's point
};
// The floating frame's top-left: beside the chart, else inside it or the main frame away from
// the cursor, else the main frame's top-left.
CPoint Place(const PlaceInput& in);

}  // namespace inspect
