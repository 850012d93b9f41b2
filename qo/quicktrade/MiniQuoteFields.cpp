#include "qo/quicktrade/MiniQuoteFields.h"

#include "feed/Fields.h"

MiniQuotePriceLook GetMiniQuotePriceLook(int32_t price, int32_t upper, int32_t lower,
                                         int32_t reference) {
  MiniQuotePriceLook look;
  if (price == FIELD_NO_VALUE || price == 0) {
    look.bDash = true;
    return look;
  }
  if (price == upper) {
    look.nTextSlot = MQS_UPPER_TEXT;
    look.nBackSlot = MQS_UPPER_BACK;
    return look;
  }
  if (price == lower) {
    look.nTextSlot = MQS_LOWER_TEXT;
    look.nBackSlot = MQS_LOWER_BACK;
    return look;
  }
  if (reference >= 1 && reference != FIELD_NO_VALUE)
    look.nTextSlot = price > reference ? MQS_UP : price < reference ? MQS_DOWN : MQS_FLAT;
  return look;
}

int GetMiniQuoteChangeDirection(int32_t change) {
  if (change == 0 || change == FIELD_NO_VALUE) return 0;
  return change > 0 ? 1 : -1;
}

MiniQuoteMark ChooseMiniQuoteMark(const MiniQuoteMarkInput& in) {
  using K = MiniQuoteMarkKind;
  if (in.bEOD && in.bInTrading) return {K::Text, "e", MQS_MARK_EOD};
  if (in.bDelay && in.bInTrading) return {K::Text, "d", MQS_MARK_DELAY};
  if (in.bTWClose && in.bInTrading) return {K::Text, "c", MQS_MARK_CLOSED};
  if (in.nState == 49) return {K::Text, "s", MQS_FLAT};
  if (in.nState == 50) return {K::Text, "!", MQS_MARK_ALERT};
  if (in.nState == 52 || (in.bSimulated && in.nState != 57)) return {K::Text, "*", MQS_MARK_STAR};
  if (in.nState != 53 && !(in.bSimulated && in.nState == 57)) {
    if (in.nPrevPrice == 0) return {};
    if (in.nPrevPrice == in.nPrice) return {K::Flat, "", MQS_FLAT};
    if (in.nPrevPrice > in.nPrice) return {K::Down, "", MQS_DOWN};
    return {K::Up, "", MQS_UP};
  }
  return {K::Text, "#", MQS_MARK_STAR};
}
