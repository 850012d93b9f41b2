#pragma once
// CTradeSafety: the order-safety limits of the trading screens (the most an order may carry and
// cost before it asks twice), made empty by the frame manager and handed to the trading model.
// Its limits and its dialog come with the trade settings; an empty object sets no limit.

class CTradeSafety {
 public:
  CTradeSafety() = default;
  virtual ~CTradeSafety() = default;
  CTradeSafety(const CTradeSafety&) = delete;
  CTradeSafety& operator=(const CTradeSafety&) = delete;

  // No limit is set.
  bool HasLimits() const { return false; }
};
