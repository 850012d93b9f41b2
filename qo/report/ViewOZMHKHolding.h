#pragma once
// The Hong Kong holdings view of the broker edition: the holdings of the selected account, one
// row per sellable part of each holding (the board lots, the odd part, the second quantity sold
// as credit kind 5), each with a sell button that sends the part at the market's fitting price
// through the trading model. The query is asynchronous (the title view's query cycle); the
// rows' symbols stay in the symbol pool while they are shown.
//
// A holding's figures H1 to H7 are words of the trading model's holding block, as its holding
// import fills them: H1 the cash group's held shares (word 0), H2 its sellable ones (word 1), H3
// its cost (word 2), H4 its shares not free to sell (word 4), H5 word 3; H6 the margin group's
// held shares (word 6) and H7 its shares not free to sell (word 10).
//
// UI thread only. The grid owns its rows, a row its order.

#include <string>
#include <vector>

#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/Order.h"

class CQuickButtonArray;

// Strings of the view.
constexpr UINT IDS_OZMHK_TITLE_BOARD = 37302;
constexpr UINT IDS_OZMHK_TITLE_ODD = 37303;
constexpr UINT IDS_OZMHK_TITLE_FIXED = 37304;
constexpr UINT IDS_OZMHK_MARKET_CLOSED = 37021;
constexpr UINT IDS_OZMHK_NEED_PRICE = 37452;
constexpr UINT IDS_OZMHK_NEED_VOLUME = 37460;
constexpr UINT IDS_OZMHK_NO_ORDER = 37462;
constexpr UINT IDS_OZMHK_WHOLE_LOTS = 59590;

// The sell button's command and glyphs.
constexpr int OZMHK_ACTION_SELL = 6904;
constexpr int OZMHK_GLYPH_SELL = 11;
constexpr int OZMHK_GLYPH_SELL_CREDIT = 17;

// The figures H1 to H7 of a holding (index 0 is H1).
struct OZMHKHoldingFigures {
  int h[7] = {};
  int H(int n) const { return h[n - 1]; }
};
OZMHKHoldingFigures GetOZMHKHoldingFigures(const COrder& holding);

// One sellable part of a holding: the sell order of the part and the glyph of its button.
struct OZMHKHoldingPart {
  COrder order;
  int nGlyph = OZMHK_GLYPH_SELL;
};
// The parts of a holding with the volume unit: market type 0 (stock) in whole units, the odd
// part, then the second quantity in whole units; market type 5 the same with trade type 9 and
// the second quantity unrounded. Any other market type has none. Prices stay the holding's.
std::vector<OZMHKHoldingPart> SplitOZMHKHolding(const COrder& holding, int nUnit);

// The sell checks of one order with its volume unit: 0 when it may go, else the check's result
// (15 stop mark, 11 volume, 13 price) and its message in *pMessage. An order without a price
// goes with the price types 1 to nLastPriceType (3 here; the Taiwan stock pages also take the
// market price type 4).
int CheckOZMHKSellOrder(const COrder& order, int nUnit, UINT* pMessage, int nLastPriceType = 3);

// The send steps the views that sell holdings share. Confirming: each order gets its trade date
// and the sell checks; the first that fails is told in a message box and gives the check's
// result, its row taking the grid's focus unless the market stopped it; no order at all is told
// too (10); else kStatusConfirmed. With bLastTDate the orders take the market's last trading
// date and lose the second-pair flag (2), as offsetting orders go to the order pair.
int ConfirmOZMHKSellOrders(CWnd* pView, CQotReportCtrl* pGrid, VIEW_ORDER_LIST& orders,
                           int nLastPriceType = 3, bool bLastTDate = false);
// After the send: a result that asks for it opens the first order in the window pair of the
// view's host (second pair with flag 0x02) and gives 1, or 4 without a host or main frame; else
// an accepted order selects its account again and requeries the view (1). No order: kStatusDone.
int FinishOZMHKSell(CViewTitleReport& view, VIEW_ORDER_LIST& prepared,
                    const VIEW_SEND_RESULT& result);

// Whether a requery broadcast (1379 with both arguments) reaches the view: it is the visible
// view of its page, another window sent it, for the stock code (1), while the main frame shows
// page 4.
bool AcceptsOZMHKBroadcast(bool bVisibleView, bool bFromSelf, LPARAM nCode, int nActivePage);

// The row: the sell button, the holding's texts, symbol and figures (12 cells); it owns the order.
class COZMHKHoldingRec : public CStockTradeRec {
  DECLARE_DYNCREATE(COZMHKHoldingRec)

 public:
  static constexpr int kCellCount = 12;
  COZMHKHoldingRec() = default;
  // Takes the actions and the order over; without an order the record stays empty.
  COZMHKHoldingRec(CQuickButtonArray* pActions, COrder* pOrder);
};

class CViewOZMHKHolding : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewOZMHKHolding)

 public:
  static constexpr UINT kTemplate = 25255;
  static constexpr int kColumnCount = 12;
  // The cell the quote refresh writes.
  static constexpr int kQuoteCell = 3;

  CViewOZMHKHolding();
  ~CViewOZMHKHolding() override;

  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  int OnViewRefresh(int nFlag) override;
  void OnInitialUpdate() override;
  void SetQueryUiState(BOOL bEnable) override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  bool AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord, CStockKey* pKey) override;
  VIEW_ROW_COMMAND& GetBatchCommand(VIEW_ROW_COMMAND& command) override;
  int ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) override;
  VIEW_PREPARED_ORDERS& PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int nCommand,
                                      VIEW_ORDER_LIST& orders) override;
  int AfterOrderAction(int nCommand, VIEW_ORDER_LIST& prepared,
                       const VIEW_SEND_RESULT& result) override;

  // The answer's holding records into rows; whether it was read.
  BOOL FillRows(ITSResultRecords* pRecords);
  // The rows of one imported holding (the view keeps nothing of the order); the symbol when it
  // added a row, else empty.
  std::string AddHoldingRows(const COrder& holding);
  // The start step of the query button and the requery.
  void StartQueryStep();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);
  void LayoutGrid(int cx, int cy);
  void FitGridColumns();
};
