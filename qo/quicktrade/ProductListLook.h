#pragma once
// What the product panels of the quick-trade windows share: their texts, the statistics grid's
// rows and columns, the sizes their children are made at, and the caption cells' gradient.

#include <cstdio>
#include <string>

#include "win/Types.h"

namespace productlist {

// Texts of the resource library.
inline constexpr UINT IDS_FIRST_BUTTON = 59670;  // the hidden button, the first panel's settings
inline constexpr UINT IDS_REQUERY = 59672;
inline constexpr UINT IDS_ITEM = 59673;
inline constexpr UINT IDS_ORDERED = 59674;
inline constexpr UINT IDS_REMAINING = 59675;
inline constexpr UINT IDS_MATCHED = 59676;
inline constexpr UINT IDS_OPEN = 59677;
inline constexpr UINT IDS_BUY = 59678;
inline constexpr UINT IDS_SELL = 59679;
inline constexpr UINT IDS_CANCELLED = 59688;
inline constexpr UINT IDS_FAILED = 59689;
inline constexpr UINT IDS_ALERT = 59690;

// The statistics grid: row captions in row order, column captions and widths.
inline constexpr UINT kStatsRowCaptions[] = {IDS_ORDERED, IDS_CANCELLED, IDS_REMAINING,
                                             IDS_MATCHED, IDS_FAILED,    IDS_OPEN};
inline constexpr UINT kStatsColumnCaptions[] = {IDS_ITEM, IDS_BUY, IDS_SELL};
inline constexpr int kStatsColumnWidths[] = {270, 250, 250};

inline constexpr DWORD kXButtonStyle = 0x1000;
inline constexpr int kButtonWidth = 160;
inline constexpr int kSmallButtonWidth = 77;
inline constexpr int kButtonHeight = 20;
inline constexpr int kMargin = 3;
inline constexpr char kNoValue[] = "--";

// The caption cells' vertical gradient and the light weight of emphasised cells.
inline constexpr COLORREF kGradientTop = RGB(221, 236, 254);
inline constexpr COLORREF kGradientBottom = RGB(129, 169, 226);
inline constexpr int kGradientVertical = 1;
inline constexpr LONG kLightWeight = 300;

inline std::string FormatInt(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace productlist
