#pragma once
// CQuickTradePolling: the order and position polling of a quick-trade window. Two asynchronous
// queries of the active trading service (the account's futures and options orders and its open
// positions) fill the window's CQuickTradeOrderBook; a trade notice about the account is
// answered with single-order queries that update the book in place. The window forwards its
// timers and messages; every query is started by a trigger, none repeats on its own.

#include <memory>
#include <string>
#include <vector>

#include "qo/quicktrade/QuickTradeOrderBook.h"
#include "qoTrade/TradeTypes.h"
#include "win/Types.h"
#include "qo/base/Messages.h"

class COrder;
class ITSObject;
class ITSRequest;
class ITSResult;
struct NXP_ACCOUNT_INFO;
struct NXP_ACCOUNT_RECORD;
struct NXP_QUERYORDER_RECORD;
struct NXP_TFX_QUERYORDER_RECORD;
struct TRADE_NOTIFY_RECORD;

// What the price ladder is told of the book.
class IQuickTradeLadderView {
 public:
  virtual ~IQuickTradeLadderView() = default;
  virtual void UpdateOrders(const std::vector<COrder*>& orders) = 0;
  virtual void UpdatePriceLevel(double dPrice, int nSide, const QuickTradePriceLevel* level) = 0;
};

// What the product list is told of the book and the positions.
class IQuickTradeProductView {
 public:
  virtual ~IQuickTradeProductView() = default;
  virtual void UpdateOrders(const std::vector<COrder*>& orders) = 0;
  virtual void UpdatePositions(const std::vector<COrder*>& positions) = 0;
  // The positions could not be read after a match: the list asks the user to requery.
  virtual void ShowQueryAlert() = 0;
  // A single-order update found the order matched (before any positions query).
  virtual void OnOrderMatched() {}
};

// The window the polling runs in.
class IQuickTradePollingHost {
 public:
  virtual ~IQuickTradePollingHost() = default;
  // Gets the trading proxy's completion (1337) and the posted answer message (1424).
  virtual HWND PollingWindow() = 0;
  virtual void SetPollingTimer(UINT nId, UINT nMs) = 0;
  virtual void KillPollingTimer(UINT nId) = 0;
  virtual void PostPollingMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) = 0;
  // The quick bar's account; FALSE without one.
  virtual BOOL GetPollingAccount(NXP_ACCOUNT_RECORD* account) = 0;
  virtual std::string GetPollingSymbol() = 0;
  // Either may be null while the window lacks it.
  virtual IQuickTradeLadderView* GetLadderView() = 0;
  virtual IQuickTradeProductView* GetProductView() = 0;
};

// Where the window generations poll differently (the defaults are the third generation's).
struct QuickTradePollingRules {
  bool bPositions = true;            // the positions query runs beside the orders query
  bool bPositionsAfterMatch = true;  // a matched order asks the positions at once
  bool bStockAccounts = false;       // a stock account's orders are polled too
  bool bMoveChange = true;           // change kind 6 moves an order between levels
  bool bKeyWithNumber = true;        // the order key holds the order number
  UINT nOrdersTimeoutTimer = 1;
  UINT nPositionsTimeoutTimer = 2;
  UINT nOrdersStartTimer = 3;
  UINT nPositionsStartTimer = 4;
};

class CQuickTradePolling {
 public:
  enum : UINT {
    kOrdersTimeoutTimer = 1,
    kPositionsTimeoutTimer = 2,
    kOrdersStartTimer = 3,
    kPositionsStartTimer = 4,
  };
  static constexpr UINT kRequestTimeoutMs = 60000;
  static constexpr LPARAM kOrders = 0;
  static constexpr LPARAM kPositions = 1;
  // The notice's change kind that moves an order to another price.
  static constexpr int kChangeMove = NOTICE_CHANGE_PRICE;

  explicit CQuickTradePolling(IQuickTradePollingHost* pHost,
                              const QuickTradePollingRules& rules = QuickTradePollingRules());
  ~CQuickTradePolling();
  CQuickTradePolling(const CQuickTradePolling&) = delete;
  CQuickTradePolling& operator=(const CQuickTradePolling&) = delete;

  // Both queries start after 1 ms.
  void Requery();
  // TRUE for the polling's own timers (those of the rules); each is one shot.
  BOOL OnTimer(UINT_PTR nId);
  // The trading proxy's completion (1337): the time-out stops and the answer is read posted.
  LRESULT OnRequestDone(LPARAM lParam);
  // 1424: the answer of the pending request of the kind.
  LRESULT OnAnswer(LPARAM lParam);
  // 1174.
  LRESULT OnTradeNotice(WPARAM nKind, const TRADE_NOTIFY_RECORD* pNotice);
  void RequestTrim() { m_book.RequestTrim(); }
  // Both query modes 0 and the trim undone.
  void ResetQuery();
  // The window closes: pending requests cancelled and let go, book and positions emptied.
  void Clear();

  const CQuickTradeOrderBook& Book() const { return m_book; }
  int GetQueryMode(LPARAM kind) const { return kind == kOrders ? m_nOrdersMode : m_nPositionsMode; }
  bool HasPendingRequest(LPARAM kind) const;

  // One order answered by a single-order query: into the book, the ladder and product list
  // told. 0 when the record does not import; 1 otherwise (also for another symbol's order).
  int UpdateOneFutopt(const NXP_TFX_QUERYORDER_RECORD* record, int* pMatched, int changeKind);

 private:
  void StartRequest(LPARAM kind);
  void ReadOrders(ITSResult* result);
  void ReadPositions(ITSResult* result);
  // Positions from the open-interest records of an answer, handed to the product list.
  void RebuildPositions(class ITSResultRecords* records);
  BOOL BuildAccountInfo(ITSObject* object, NXP_ACCOUNT_INFO* info);
  // The connector and the account record a notice's order query runs on; null (nothing held)
  // without either. Closing wipes the record (it carries the trade password) and lets go.
  ITSObject* OpenNoticeQuery(NXP_ACCOUNT_INFO* account);
  static void CloseNoticeQuery(ITSObject* object, NXP_ACCOUNT_INFO* account);
  BOOL FillAccountFields(COrder& order);
  void QueryMultiFutopt(const TRADE_NOTIFY_RECORD& notice);
  void QueryOneFutopt(const TRADE_NOTIFY_RECORD& notice);
  void QueryMultiStock(const TRADE_NOTIFY_RECORD& notice);
  void QueryOneStock(const TRADE_NOTIFY_RECORD& notice);
  int UpdateOneStock(const NXP_QUERYORDER_RECORD* record);
  // The quick bar's account kind now; 0 without an account.
  int PollingAccountKind();
  UINT TimeoutTimer(LPARAM kind) const;
  UINT StartTimer(LPARAM kind) const;
  int QueryPositionsNow();
  void AfterMatch();
  bool IsOwnSymbol(const COrder& order);
  void TellOrders();

  IQuickTradePollingHost* m_pHost;  // not owned
  QuickTradePollingRules m_rules;
  CQuickTradeOrderBook m_book;
  int m_nPendingAccountKind = 0;                  // the account kind of the pending orders request
  ITSRequest* m_pending[2] = {nullptr, nullptr};  // one reference each
  int m_nOrdersMode = 1;
  int m_nPositionsMode = 1;
};

// The broker's product code of a futures symbol ("FITX00" of "FITX00.TF").
bool QuickTradeSameSymbol(const std::string& brokerSymbol, const std::string& symbolId);
