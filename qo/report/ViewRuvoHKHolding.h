#pragma once
// The edition's page of the Hong Kong and overseas (sub-brokerage) holdings (港股庫存): for the
// account chosen in the title it asks the broker for the account's Hong Kong holdings
// (NXPRequest_HKQueryHolding, read as ITSResultHKHolding) and shows one row per holding (market,
// account type, currency, symbol, date, quantities, the close, the rate and the value, cost,
// gain and gain rate in the trading and in the settlement currency) and a total row of the
// settlement figures. The market box shows one market's rows without asking again. A row's
// buttons hand a sell of the holding to the page's trade bar (primary markets only), open its
// record dialog, or open the broker's stop-profit/loss page in the desktop's browser; a linked
// cell hands a prefilled sell to the order entry.
//
// The query cycle is CViewRuvoStockQueryBase's. The rows point into the kept answer, which the
// view releases only after emptying the grid. UI thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "NXProxy2/TSHKHolding.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoStockQueryBase.h"
#include "qoTrade/TradeSetting.h"
#include "win/Controls.h"

class COrder;

// ---- Rules of the page ----

// The quantity format of a holding's market: whole shares in a primary market of the service,
// else the market's own (HkMarketQtyFormat).
std::string HKHoldingQtyFormat(const std::string& strMarket, bool bPrimary);
// "%.0f" for "HK", "%.4f" for any other market (fractional shares).
std::string HKMarketQtyFormat(const std::string& strMarket);
// Amounts: "%.0f" for "HK", "%.4f" for "US", "%.3f" else (codes without case).
std::string HKHoldingAmountFormat(const std::string& strMarket);
// A gain rate that is a percentage already: "%.2f%", "N/A" for 0.
std::string HKHoldingRateText(double dRate);
// Whether the broker code marks a sub-brokerage holding ("PS" in any case).
bool IsHKSubBrokerCode(const std::string& strBrokerCode);
// The symbol text of a holding row: the order's symbol string, marked for a sub-brokerage
// holding.
std::string HKHoldingSymbolText(const COrder& order);
// The settlement totals over the shown entries: value, cost and gain, and the gain over the cost
// (0 for no cost).
struct HKHoldingTotals {
  double dValue = 0;
  double dCost = 0;
  double dGain = 0;
  double dRate = 0;
};
HKHoldingTotals SumHKHoldings(const std::vector<const NXP_HK_HOLDING*>& entries);
// The stop-profit/loss page's security number: the trade id cut before its last ".".
std::string HKStopPLSecurityNo(const std::string& strTradeId);
// The account part of the page's address: the account text after its first "###"; empty
// without one (the rest of that text is the login's secret).
std::string HKStopPLAccountPart(const std::string& strAccountText);
// The built-in address format on the broker's overseas web host ("host[:port]"); empty without
// a host.
std::string HKStopPLDefaultFormat(const std::string& strHost);

// One holding row (21 cells; it owns its order and points at its entry), or the total row.
class CRuvoHKHoldingRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKHoldingRec)

 public:
  static constexpr int kCellCount = 21;
  CRuvoHKHoldingRec(bool bPrimary, COrder* pOrder, const NXP_HK_HOLDING* pEntry);
  explicit CRuvoHKHoldingRec(const HKHoldingTotals& totals);
  const NXP_HK_HOLDING* GetEntry() const { return m_pEntry; }
  bool IsTotalRow() const { return m_pEntry == nullptr; }
  // The cell's text in black but in the coloured value columns; its links in its text colour.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 private:
  const NXP_HK_HOLDING* m_pEntry = nullptr;
};

class CViewRuvoHKHolding : public CViewRuvoStockQueryBase {
  DECLARE_DYNCREATE(CViewRuvoHKHolding)

 public:
  static constexpr UINT kTemplate = 895;
  static constexpr UINT kMarketComboId = 673;
  static constexpr UINT kSummaryListId = 1241;
  static constexpr int kColumnCount = 21;
  static constexpr int kSymbolColumn = 5;
  // The row buttons' commands.
  static constexpr int kCmdSell = 6904;
  static constexpr int kCmdDetail = 6914;
  static constexpr int kCmdStopPL = 61210;

  CViewRuvoHKHolding();
  ~CViewRuvoHKHolding() override;

  // The order of a holding entry as the page's rows and the sell page fill it: deal kind 4,
  // then the view's service, account and market.
  static void FillOrderFromHolding(const NXP_HK_HOLDING& entry, COrder& order);
  void PrepareHoldingOrder(const NXP_HK_HOLDING& entry, COrder& order);
  // The holdings query of a holdings page (this one and the sell page): the trading date of the
  // page's service for its view type, else today; the second field 1 for a query the user did
  // not start. FALSE when nothing was sent.
  static BOOL SendHoldingQuery(CViewRuvoStockQueryBase& view);
  // Empties the page's grid (its rows point into the kept answer), releases the kept answer and
  // reads the typed holdings of the result into it; the answer time shows. FALSE (nothing kept)
  // when the result cannot be read.
  // The market box of a holdings page right of its query button (id 673); *pAt, when asked,
  // takes the box's place at the button's height.
  static BOOL CreateMarketBox(CViewRuvoStockQueryBase& view, CComboBox& combo, CRect* pAt);
  static BOOL ReadHoldingResult(CViewRuvoStockQueryBase& view, ITSResult* pResult,
                                ITSResultHKHolding*& pKept);

  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL FollowLastTradeAccount() override { return TRUE; }
  VIEW_ROW_COMMAND& GetBatchCommand(VIEW_ROW_COMMAND& command) override;
  int ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) override;
  VIEW_PREPARED_ORDERS& PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int nCommand,
                                      VIEW_ORDER_LIST& orders) override;
  int AfterOrderAction(int nCommand, VIEW_ORDER_LIST& prepared,
                       const VIEW_SEND_RESULT& result) override;

  // The kept answer's entries of the chosen market into rows and the total row; FALSE without
  // an answer.
  BOOL ShowHoldings();
  void ReleaseResult();
  bool IsMarketShown(const NXP_HK_HOLDING& entry) const;
  // A row of the holding (of a primary market when the service trades its market), which takes
  // the order over; the total row of the shown entries, last.
  void AddHoldingRow(COrder* pOrder, const NXP_HK_HOLDING* pEntry);
  void AddTotalRow(const std::vector<const NXP_HK_HOLDING*>& entries);
  ITSResultHKHolding* GetResult() const { return m_pResult; }
  CComboBox& GetMarketCombo() { return m_comboMarket; }
  int GetRowCount() const;
  CRuvoHKHoldingRec* GetRow(int nIndex) const;
  const std::set<std::string>& GetPrimaryMarkets() const { return m_primary; }

  // A row button's command (sell, detail, stop-profit/loss).
  void OnRowButton(CRuvoHKHoldingRec* pRow, int nCommand);
  // The sell a linked cell hands the order entry: a copy of the row's order at its current
  // price, the clicked cell's quantity (the order's for the symbol); false without an order.
  bool PrepareLinkOrder(CRuvoHKHoldingRec* pRow, int nColumn, COrder& out) const;
  // The stop-profit/loss address of an entry for the chosen account; empty when there is no
  // account or no address format.
  std::string MakeStopProfitLossUrl(const NXP_HK_HOLDING& entry);
  void OpenStopProfitLossPage(const NXP_HK_HOLDING& entry);
  // The built-in address's host instead of the configured one (empty: the configured one).
  void SetOverseasHost(const std::string& strHost) { m_strHost = strHost; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void LoadMarkets();
  void FillMarketBox();
  void InitSummaryList();
  void LayoutPanes();
  void PostOrderToEntry(const COrder& order);
  // The broker's overseas web host of the built-in stop-profit/loss address (qo.ini).
  std::string OverseasHost() const;

  CComboBox m_comboMarket;
  CListCtrl m_listSummary;
  ITSResultHKHolding* m_pResult = nullptr;
  std::vector<CMarketInfo> m_supported;
  std::vector<CMarketInfo> m_extra;
  std::vector<CMarketInfo> m_allMarkets;
  std::map<std::string, std::string> m_marketNames;
  std::set<std::string> m_primary;
  // The market box's entries after the first: the market codes.
  std::vector<std::string> m_shownMarkets;
  std::string m_strHost;
};
