#pragma once
// The row of the edition's order baskets: one order of the trading model laid out as cells by its
// deal kind, so that one record class serves the stock, futures and options, emerging-stock and
// Hong Kong baskets. The cell at each position matches the basket's column at that position;
// the baskets reach the cells by position (the kCell* numbers of each layout).

#include "qo/report/TradeRecord.h"

class CQuickButtonArray;
class COrder;

// The four layouts and their cell counts.
enum RuvoRowLayout : int { RUVO_ROW_STOCK = 0, RUVO_ROW_FUTOPT, RUVO_ROW_EMERGE, RUVO_ROW_HK };
// The layout of a deal kind: 1, 2, 3 and 6 futures and options, 5 emerging, 4 Hong Kong, every
// other kind stock.
RuvoRowLayout RuvoRowLayoutOf(int nDealKind);
int RuvoRowCellCount(RuvoRowLayout layout);

class CRuvoStockTradeRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoStockTradeRec)

 public:
  // Cells of the stock layout.
  enum StockCell : int {
    kCellCheck = 0,
    kCellButtons = 1,
    kCellSend = 2,
    kCellAccount = 3,
    kCellTradeType = 4,
    kCellCredit = 5,
    kCellTif = 6,
    kCellSide = 7,
    kCellMarket = 8,
    kCellSymbol = 9,
    kCellQuote = 10,
    kCellVolume = 11,
    kCellPrice = 12,
    kCellText = 13,
    kCellPriceType5 = 14,
  };
  // Quote cells of the other layouts.
  static constexpr int kFutOptQuote = 6;
  static constexpr int kEmergeQuote = 7;
  static constexpr int kHKQuote = 7;
  // The spin table of the price cells.
  static constexpr int kPriceSpinTable = 9;

  CRuvoStockTradeRec();
  // The basket row: the first list (delete and send) and the second (send alone) go to the
  // button cells, the order (not null: the baskets check) to the record.
  CRuvoStockTradeRec(int nCheck, CQuickButtonArray* pFirstActions, COrder* pOrder,
                     CQuickButtonArray* pSecondActions);

 private:
  void BuildStock(int nCheck, CQuickButtonArray* pFirst, COrder& order, CQuickButtonArray* pSecond);
  void BuildFutOpt(int nCheck, CQuickButtonArray* pFirst, COrder& order,
                   CQuickButtonArray* pSecond);
  void BuildEmerge(int nCheck, CQuickButtonArray* pFirst, const COrder& order);
  void BuildHK(int nCheck, CQuickButtonArray* pFirst, const COrder& order,
               CQuickButtonArray* pSecond);
};
