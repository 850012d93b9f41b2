#pragma once
// The rules of the mini quote symbol box apart from its window: the fields of its row, the look
// of the last price (limits, rise and fall), the direction of the change and the trading-state
// mark after the price.

#include <cstdint>

// The field row, in drawing order: name, last price, change, change in percent, volume.
inline constexpr int kMiniQuoteRow[] = {2, 48, 78, 79, 52};

// Colour slots of the box.
enum MiniQuoteSlot : int {
  MQS_BACK = 20,
  MQS_TEXT = 91,
  MQS_FLAT = 27,
  MQS_UP = 28,
  MQS_DOWN = 29,
  MQS_UPPER_BACK = 31,
  MQS_UPPER_TEXT = 347,
  MQS_LOWER_BACK = 33,
  MQS_LOWER_TEXT = 348,
  MQS_MARK_ALERT = 466,
  MQS_MARK_STAR = 469,
  MQS_MARK_DELAY = 545,
  MQS_MARK_EOD = 546,
  MQS_MARK_CLOSED = 547,
  MQS_GRADIENT_FROM = 435,
  MQS_GRADIENT_TO = 436,
};

// The last price's look: its text colour and, at a limit, the back colour it is drawn on
// opaquely (0: none). bDash: the price is missing and shows "--".
struct MiniQuotePriceLook {
  int nTextSlot = MQS_FLAT;
  int nBackSlot = 0;
  bool bDash = false;
};
MiniQuotePriceLook GetMiniQuotePriceLook(int32_t price, int32_t upper, int32_t lower,
                                         int32_t reference);

// The change's direction: 1 up, -1 down, 0 none (0 or the empty marker).
int GetMiniQuoteChangeDirection(int32_t change);

// The mark after a valid last price.
enum class MiniQuoteMarkKind { None, Text, Flat, Up, Down };
struct MiniQuoteMarkInput {
  bool bEOD = false;        // the exchange's market reports end-of-day data
  bool bDelay = false;      // the exchange's market is delayed
  bool bTWClose = false;    // the Taiwan market is closed
  bool bInTrading = false;  // the state is one of trading time
  int32_t nState = 0;       // field 5
  bool bSimulated = false;  // a listed stock in simulated matching
  int32_t nPrevPrice = 0;   // field 82
  int32_t nPrice = 0;
};
struct MiniQuoteMark {
  MiniQuoteMarkKind kind = MiniQuoteMarkKind::None;
  const char* pText = "";
  int nSlot = 0;
};
MiniQuoteMark ChooseMiniQuoteMark(const MiniQuoteMarkInput& in);
