#pragma once
// The edition's page for selling Hong Kong and overseas (sub-brokerage) holdings (港股庫存賣出):
// it asks for the chosen account's Hong Kong holdings as the holdings page does and turns each
// holding of at least one share in a shown market (a Hong Kong market the service trades) into
// a ready sell order, one row each, at the price the quotes fit for a sell. The user checks the
// rows, edits the quantity and price in place, and sends the checked rows with the send button
// or one row with its sell button; the orders go through the report base's order pipeline and
// the trading model, checked first (nothing checked, a stopped market, no quantity, a quantity
// that is no whole number of lots, no price). The rows' prices follow the quotes until the user
// types one.
//
// The query cycle is CViewRuvoStockQueryBase's. UI thread only; the rows own their orders, the
// view its kept answer.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "NXProxy2/TSHKHolding.h"
#include "qo/report/MenuDropButton.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoStockQueryBase.h"
#include "qoTrade/TradeSetting.h"
#include "toolkit/Button.h"
#include "win/Controls.h"

class CQuickButtonArray;

// One sell row: check, sell button, market, account type, symbol, current price, the holding in
// lots, the quantity and price spins, the currency (10 cells). It owns its order.
class RuvoCHKHoldingSellRec : public CStockTradeRec {
  DECLARE_DYNAMIC(RuvoCHKHoldingSellRec)

 public:
  static constexpr int kCheckColumn = 0;
  static constexpr int kButtonColumn = 1;
  static constexpr int kSymbolColumn = 4;
  static constexpr int kPriceColumn = 5;
  static constexpr int kQuantityColumn = 7;
  static constexpr int kOrderPriceColumn = 8;

  // Takes the actions and the order over.
  RuvoCHKHoldingSellRec(BOOL bChecked, CQuickButtonArray* pActions, COrder* pOrder);
  // The order takes the edited quantity (in shares for trade types 1 and 9, else in lots) or
  // price (a typed price, price type 0); whether the column is one of them.
  bool ApplyEdit(int nColumn);
};

class CViewRuvoHKHoldingSell : public CViewRuvoStockQueryBase {
  DECLARE_DYNCREATE(CViewRuvoHKHoldingSell)

 public:
  static constexpr UINT kTemplate = 896;
  static constexpr UINT kMarketComboId = 673;
  static constexpr UINT kMenuButtonId = 750;
  static constexpr UINT kSendButtonId = 754;
  static constexpr UINT kMenuCheckAll = 58232;
  static constexpr UINT kMenuUncheckAll = 58233;
  static constexpr int kColumnCount = 10;
  static constexpr int kCmdSell = 6904;

  CViewRuvoHKHoldingSell();
  ~CViewRuvoHKHoldingSell() override;

  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL FollowLastTradeAccount() override { return TRUE; }
  int GetCheckColumn() override { return RuvoCHKHoldingSellRec::kCheckColumn; }
  int GetQuoteColumn() const override { return RuvoCHKHoldingSellRec::kPriceColumn; }
  bool AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord, CStockKey* pKey) override;
  void CheckAllRows() override;
  void UncheckAllRows() override;
  VIEW_ROW_COMMAND& GetBatchCommand(VIEW_ROW_COMMAND& command) override;
  int ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) override;
  VIEW_PREPARED_ORDERS& PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int nCommand,
                                      VIEW_ORDER_LIST& orders) override;
  int AfterOrderAction(int nCommand, VIEW_ORDER_LIST& prepared,
                       const VIEW_SEND_RESULT& result) override;

  // The kept answer's entries of the shown markets into sell rows; FALSE without an answer.
  BOOL ShowHoldings();
  bool IsMarketShown(const NXP_HK_HOLDING& entry) const;
  // A row for the holding's order (a sell copy of it); false for less than one share.
  bool AddSellRow(const COrder& holding);
  // Sends the checked rows; the pipeline's status (10 with none checked).
  int SendChecked();
  // The rows of the market code refresh their price from the quotes.
  void RefreshMarketPrices(const std::string& strMarket);
  void RunMenuCommand(UINT nCommand);
  int GetRowCount() const;
  RuvoCHKHoldingSellRec* GetRow(int nIndex) const;
  CComboBox& GetMarketCombo() { return m_comboMarket; }
  const std::map<int, std::string>& GetExchangeMap() const { return m_exchanges; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void FillMarketBox();
  void BuildExchangeMap();
  void InitSelectMenu();
  void FreeMarkets();
  void ReleaseResult();
  void LayoutGrid();
  void OnMenuButton();
  // A click in the quantity column gives it the share picker again when another took its place.
  void FitQuantityPicker(RuvoCHKHoldingSellRec* pRow, int nColumn);

  CComboBox m_comboMarket;
  CMenuDropButton m_btnMenu;
  CXTButton m_btnSend;
  ITSResultHKHolding* m_pResult = nullptr;
  std::vector<CMarketInfo> m_supported;
  std::set<std::string> m_shown;
  // The market box's entries after the first: the market codes.
  std::vector<std::string> m_marketCodes;
  // Exchange number -> market code, for the exchanges of the shown markets.
  std::map<int, std::string> m_exchanges;
};
