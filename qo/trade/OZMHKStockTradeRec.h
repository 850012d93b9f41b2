#pragma once
// The row of the Hong Kong order basket of the broker edition: one order shown through 12 cells
// (check, row buttons, account, order type, side, holding text, symbol, quote, volume, price,
// second holding text, the special price kind's check). Futures and options orders take the
// basket row of the trade record model instead. The row owns its order.

#include "qo/report/TradeRecord.h"

class COZMHKStockTradeRec : public CStockTradeRec {
  DECLARE_DYNCREATE(COZMHKStockTradeRec)

 public:
  static constexpr int kCellCount = 12;
  // Cells of the row.
  enum : int {
    kCellCheck = 0,
    kCellButtons = 1,
    kCellAccount = 2,
    kCellOrderType = 3,
    kCellSide = 4,
    kCellText1 = 5,
    kCellSymbol = 6,
    kCellQuote = 7,
    kCellVolume = 8,
    kCellPrice = 9,
    kCellText2 = 10,
    kCellSpecialPrice = 11,
  };

  COZMHKStockTradeRec() = default;
  // The row of the order (taken over) with the row buttons of pActions; pUnused is freed (the
  // rows of this basket have no second button list). Without an order the row stays empty.
  COZMHKStockTradeRec(int nCheck, CQuickButtonArray* pActions, COrder* pOrder,
                      CQuickButtonArray* pUnused);
};
