#pragma once
// CTradeSafety: the order-safety limits of the trading screens (the most an order may carry and
// cost before it asks twice), made empty by the frame manager and handed to the trading model.
// The safety options the user edits are the trading model's own (CTradeSafeSetting, edited by
// CTradeSafeSettingDlg); this object adds no limit of its own.

class CTradeSafety {
 public:
  CTradeSafety() = default;
  virtual ~CTradeSafety() = default;
  CTradeSafety(const CTradeSafety&) = delete;
  CTradeSafety& operator=(const CTradeSafety&) = delete;

  // No limit is set.
  bool HasLimits() const { return false; }
};
