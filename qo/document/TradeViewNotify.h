#pragma once
// What the child frame hands to the active view of a trade document: a notification value from
// the main frame. The trade and account views (CViewBase, qo/report) implement it.

class ITradeViewNotify {
 public:
  virtual void OnViewNotify(int nValue) = 0;

 protected:
  ~ITradeViewNotify() = default;
};
