#pragma once
// What the mini-mode window asks of the main frame it follows: the request message and the
// mini quote record. The program's main frame answers them; both sides share this layout.

#include <cstddef>
#include <cstdint>

#include "win/Types.h"

// A request of another window to the main frame (wParam the request's code, lParam its data).
constexpr UINT QOM_FRAME_REQUEST = 1036;
// Its code for the mini-mode window's mini quote request (a MiniQuoteRequest).
constexpr WPARAM kFrameRequestMiniQuote = 6;

// A request of the mini-mode window to the main frame (1036, code 6) about the mini quote
// window. The layout is the library's: fixed offsets, the symbol a text of 260 bytes.
struct MiniQuoteRequest {
  // The actions.
  enum { kApply = 0, kShow = 2, kHide = 3, kSetLimit = 4 };
  int32_t nAction = kShow;   // 0
  int32_t nAlpha = 255;      // 4: 0 to 255
  int32_t nReserved = 0;     // 8: not read
  char szSymbol[260] = {};   // 12
  int32_t x = 0;             // 272: anchor, screen coordinates
  int32_t y = 0;             // 276
  int32_t nChartOption = 0;  // 280
  int32_t nSide = 0;         // 284: 0 automatic, 1 right, 2 left of the mini-mode window
  int32_t nStartStep = 0;    // 288: fade step
  int32_t nStepLimit = 0;    // 292: highest fade step
};
static_assert(offsetof(MiniQuoteRequest, szSymbol) == 12);
static_assert(offsetof(MiniQuoteRequest, x) == 272);
static_assert(offsetof(MiniQuoteRequest, nChartOption) == 280);
static_assert(offsetof(MiniQuoteRequest, nStepLimit) == 292);
