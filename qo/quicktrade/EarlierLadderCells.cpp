/*
 * Sets fixed colours on the cells of a row view and leaves their texts and roles as they are.
 */
#include "qo/quicktrade/EarlierLadderCells.h"

#include "qo/quicktrade/PriceLadderRules.h"
#include "qoTrade/TradeColor.h"

namespace {
constexpr COLORREF kElcTopMark = 0x0000FF;
constexpr COLORREF kElcBottomMark = 0x00FF00;

// Column 1 takes colour number base, column 5 base + 4.
void ColourColumns(LadderRowView& view, int base) {
  for (int c = 1; c <= 5; ++c) {
    LadderCellView& cell = view.cells[static_cast<size_t>(c)];
    cell.useFixed = true;
    cell.fixedColor = GetColor(base + c - 1);
  }
}
}  // namespace

void ColourEarlierLadderRow(const LadderRowInput& in, bool bCentringMarks, LadderRowView& view) {
  ColourColumns(view, QOT_CLR_LADDER_TEXT_BASE);
  view.highlight = false;
  if (!bCentringMarks || !in.centring) return;
  LadderCellView& price = view.cells[kLadderPriceColumn];
  if (in.row == 0) price.fixedColor = kElcTopMark;
  // With two rows, row 0 is also row count - 2, so this mark replaces the top one.
  if (in.rowCount >= 2 && in.row == in.rowCount - 2) price.fixedColor = kElcBottomMark;
}

void ColourEarlierLadderSummary(LadderRowView& view) {
  ColourColumns(view, QOT_CLR_LADDER_SUM_BASE);
}
