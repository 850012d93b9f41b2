#pragma once
// CTradeCenter: the trading model's store of the user's query records (orders and deals) of
// the day, as the charts mark them, and the windows that want to hear of their changes. The
// deal manager holds it (CDealMgr::GetTradeCenter). The pushed order and deal reports of the
// user's accounts fill it (TakeReport); each change is told to the registered windows with
// TRADE_CENTER_NOTICE. UI thread.

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "win/Types.h"

class COrder;
class CStockKey;

// To the windows registered with the trading centre: its records changed; wParam 0, lParam 0.
constexpr UINT TRADE_CENTER_NOTICE = 1336;

// One query record: an order (type 1) or a deal (type 4) of the user's.
class CTradeQueryRecord {
 public:
  std::string symbol;
  std::time_t tTime = 0;  // when it was placed or matched
  double dPrice = 0;
  int nDecimals = 0;   // of the price
  int nPriceType = 0;  // 1 limit-up, 2 limit-down, 3 reference, other: the price itself
  int nOrderKind = 0;  // 2: at the market (the last trade price)
  int nOrderType = 0;  // 1 an order, 4 a deal
  char cSide = 0;      // 'B' buy, 'S' sell
  int nOrdered = 0;
  int nCancelled = 0;
  int nMatched = 0;
  int nStatus = 0;  // 1: working
  std::string text1, text2;

  // Records handed out by a query are the caller's: it lets go of each through this.
  void Release() { delete this; }
};

class CTradeCenter {
 public:
  CTradeCenter() = default;
  CTradeCenter(const CTradeCenter&) = delete;
  CTradeCenter& operator=(const CTradeCenter&) = delete;

  // Windows told of changes of the store; each once.
  void AddNotifyWnd(HWND hWnd);
  void RemoveNotifyWnd(HWND hWnd);
  const std::vector<HWND>& GetNotifyWnds() const { return m_notify; }

  // The market type (QotDealType) the symbol trades in; DEAL_STOCK without a key.
  int GetDealType(CStockKey* pKey) const;
  // New copies of the stored records of the query kind (0 orders, 1 deals) of the symbol and
  // market type, appended to out; the caller releases them. The text narrows nothing here.
  // Their number.
  int GetQueryData(std::vector<CTradeQueryRecord*>& out, const std::string& text, int nDealType,
                   int nKind, const std::string& symbol) const;
  // The store of a query kind replaced.
  void SetQueryRecords(int nKind, std::vector<CTradeQueryRecord> records);
  // A pushed report of one of the user's orders: an order report keeps its order (kind 0, by
  // order number: a repeated report updates it), a deal report adds its deal (kind 1) and
  // counts the fill on its order, a cancellation or refusal ends the order's working state.
  // The registered windows hear of a change at once. TRUE when the store changed.
  BOOL TakeReport(const COrder& report);
  // Forgets every record (the trade login ended); the windows hear of it when there were any.
  void Clear();

  // The kinds of the store and the order types of their records.
  static constexpr int kOrders = 0;
  static constexpr int kDeals = 1;
  static constexpr int kTypeOrder = 1;
  static constexpr int kTypeDeal = 4;
  static constexpr int kWorking = 1;

 private:
  void NotifyChange() const;

  std::vector<HWND> m_notify;
  std::map<int, std::vector<CTradeQueryRecord>> m_records;
};
