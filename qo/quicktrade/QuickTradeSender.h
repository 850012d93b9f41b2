#pragma once
// CQuickTradeSender: how the two earlier quick-trade windows send and cancel. A batch of new
// orders (at most ten prices) is filled by the quick bar, checked against the futures safety
// limit (the user is told of a quantity over it), and sent through the trading model with the
// window's own flag; the same click delivered twice within the double-click time sends once.
// Cancellations go out as copies of the book's orders unless the flag asks the model first.
// The rules are those of the third generation (QuickTradeWnd3Rules.h); the earlier windows add
// no order source and fix the time in force of plain market orders only.

#include <functional>
#include <vector>

#include "qo/quicktrade/QuickTradeWnd3Rules.h"
#include "win/Types.h"

class COrder;
class CWnd;

class CQuickTradeSender {
 public:
  CQuickTradeSender();

  using FillFn = std::function<BOOL(COrder*)>;
  // 0 when nothing went out.
  int SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices, const FillFn& fill,
                   int nFlag, CWnd* pWnd);
  int Cancel(const std::vector<COrder*>& orders, int nFlag, CWnd* pWnd);

 private:
  CQuickTradeSendGuard m_guard;
};
