#pragma once
// What the tick pane's title bar shows of the symbol's quote, without a window: the text and
// colours of each quote value and the market-state mark after the price. The pane measures and
// draws them (TickPaneTitle.cpp).

#include <string>

class CStockKey;

namespace tick_title {

// The quote values of the title: measured in this order, drawn in kDrawOrder.
inline constexpr int kMeasureOrder[] = {48, 78, 52, 79, 47};
inline constexpr int kDrawOrder[] = {47, 48, 78, 79, 52};
inline constexpr int kMaxValues = 5;

// One value: its text, the colour slots of its text and background (-1: the title's), and the
// triangle before a change (1 up, -1 down, 0 none). nTextSlot -1 with a colour in crText: a
// colour not from the table (the change ratio's).
struct TitleValue {
  std::string text;
  int nTextSlot = 27;
  int nBackSlot = -1;
  int nTriangle = 0;
};

// The value of a title field (47, 48, 49, 52, 78, 79) of the key; "--" for a missing value. The
// change ratio (79) leaves its colour to the caller (GetChangeColor).
TitleValue GetTitleValue(CStockKey* pKey, int nField);

// The mark after the price.
struct StateMark {
  enum Kind { kNone, kText, kUpArrow, kFlat, kDownArrow };
  Kind kind = kNone;
  std::string text;  // kText only
  int nSlot = 27;
};
StateMark GetStateMark(CStockKey* pKey);

}  // namespace tick_title
