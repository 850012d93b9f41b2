#pragma once
// COrder: one order of the trading model, a value type that rows, notices and messages copy.
// Its fields are read and written directly by the grids and views; the names follow the roles
// the trading screens give them. Volumes are in shares (units), shown divided by the volume unit
// (GetVolUnit); prices are plain numbers; times are seconds since 1970 (0: none).

#include <cstdint>
#include <string>
#include <vector>

#include <boost/variant.hpp>

#include "NXProxy2/TSQuery.h"
#include "qoTrade/ReportValues.h"
#include "qoTrade/TradeTypes.h"
#include "win/Types.h"

class CCredit;
class CHolding;
class CStockKey;
class CXTPPropExchange;
struct NXP_TFX_WITHDRAWBANKACCOUNT_REC;
struct NXP_TFX_QueryWithdrawInfo;
struct NXP_QUERYHISMATCH2_REC;
struct NXP_QUERYHISORDER2_REC;
struct NXP_PURCHASEQUERY_REC;

class COrder {
 public:
  COrder();
  COrder(const COrder&) = default;
  COrder& operator=(const COrder&) = default;
  virtual ~COrder();

  // ---- The leading fields ----
  int m_nDealType = DEAL_STOCK;     // market type (QotDealType)
  int m_nTradeType = NX_TT_NORMAL;  // NX_TT
  int m_nSide = NX_SIDE_NONE;       // 'B', 'S', 'N'
  int m_nOrderType = NX_OT_CASH;    // NX_OT, the credit kind
  int m_nPriceType = NX_PT_LIMIT;   // NX_PT
  int m_nOffset = 0;                // open/close (0 to 5, 24)
  int m_nCond = NX_COND_ROD;        // time in force 'R', 'I', 'F'

  int m_nOrderFlags = 0;     // ORDER_FLAG_*
  int32_t m_nOrderTime = 0;  // when the order was made
  int32_t m_nDate1 = 0;
  int32_t m_nTime2 = 0;
  int32_t m_nTime4 = 0;

  double m_dPrice = 0;        // the order's price
  double m_dPrice2 = 0;       // a second price (the second leg, a trigger)
  double m_dCurPrice = 0;     // the symbol's market price, kept by the views
  double m_dAvgPrice = 0;     // average matched price
  int m_nPriceDecimals = -1;  // -1: not given
  int m_nAvgPriceDecimals = -1;
  int m_nPriceKindFlag = 0;  // the price-kind flag of the order's market

  int m_nVolume = 0;  // order volume
  int m_nMatchVol = 0;
  int m_nCancelVol = 0;
  int m_nRemainVol = 0;  // still working
  int m_nLeg2RemainVol = 0;
  int m_nLeg2MatchVol = 0;
  double m_dLeg2AvgPrice = 0;

  int m_nStatusKind = 0;  // 1: the status text is plain, else a link
  int m_nActions = 0;     // bit 0 may be cancelled, 1 changed, 2 raised

  std::string m_strServiceID;  // the trade service holding the order
  std::string m_strAccountID;
  std::string m_strAccountID2;             // the account's second id (branch)
  std::string m_strAccountText;            // its display text
  int m_nAccType = 0;                      // the account's type (QovAccType)
  std::string m_strBroker1, m_strBroker2;  // COrderUtil::ConvertBroker's two parts

  std::string m_strSymbol;   // product id of the (first) leg
  std::string m_strSymbol2;  // its second part
  std::string m_strLeg2Symbol;
  std::string m_strLeg2Symbol2;
  std::string m_strSymbolName;
  int m_nLeg1Side = NX_SIDE_NONE;
  int m_nLeg2Side = NX_SIDE_NONE;
  double m_dLeg1Price = 0;  // a spread's legs' prices as its pushed reports tell them
  double m_dLeg2Price = 0;

  std::string m_strOrderNo;
  std::string m_strOrderNoFallback;  // shown while the order number is empty
  // Hong Kong: non-zero when the order is named by its alternative number (the fallback text
  // above) rather than by its order number.
  int m_nAltNoFlag = 0;
  std::string m_strOID;              // the broker's order id
  int32_t m_nTDate = 0;              // trading date yyyymmdd
  std::string m_strStatusText;
  int m_nState = 0;                      // the broker's state: 10 working, 30 partly matched,
                                         // 40 cancelled, 50 matched, 90 failed
  std::string m_strCode, m_strCodeText;  // a code and its display text
  std::string m_strProdName, m_strProdCode;
  int m_nProdFlag = 0;
  std::string m_strCurrency;
  std::string m_strCurrencyName;
  std::string m_strExchange;    // the exchange code of the symbol (may be empty)
  std::string m_strMarketName;  // the market's display name
  int m_nReportStatus = 0;      // a pushed report's status code
  int m_nReportFlags = 0;
  std::string m_strStatusDetail;
  std::string m_strMatchID;  // a match row's match id
  BYTE m_nHKBasketFlags = 0;
  std::string m_strBrokerCode;  // a Hong Kong holding's broker code

  // Holding block: the quantity kept ahead of it (the shares the day-trade sell may add to the
  // day's buys), then three groups of six words (credit kinds 0, 5, 6) and two odd-lot words.
  int32_t m_nHoldingE = 0;
  int32_t m_nHolding[24] = {};

  // What the model's last send did with the order (ORDER_SEND_*), with the broker's code and
  // text; cleared by ResetNewOrderResData.
  int m_nSendStatus = 0;
  std::string m_strSendCode, m_strSendMsg;

  // ---- An open-interest position's values (the open-interest page merges and values them) ----
  // The leg-1 figures are the fields above (m_nVolume quantity, m_dAvgPrice average price,
  // m_dCurPrice last price, m_nHolding[4] integer amount, m_var1 held amount); the leg-2
  // average price and integer amount stand in the holding block (a double at m_nHolding[14],
  // m_nHolding[16]) and its held amount in m_var2.
  int m_nFlagValue = 0;                 // compared when grouping; 1 in a closing order
  int m_nOrderLeg2Side = NX_SIDE_NONE;  // the second leg's side of a closing order
  int m_nLeg2Volume = 0;                // the second leg's open quantity
  // The answer's day lots a1 to a4: bought and sold ordered, bought and sold filled.
  int m_nAdjQty[4] = {};
  double m_dLeg2CurPrice = 0;           // the second leg's last price
  double m_dRefPrice = 0;               // the price of a contract the symbol pool lacks
  double m_dLeg1Amount = 0;             // the floating amounts of the answer
  double m_dLeg2Amount = 0;
  int m_nUpperValue = 0;  // merging keeps the larger one
  int m_nUpperValueCopy = 0;
  std::string m_strLeg1ProdCode;  // product codes when the quote gives none
  std::string m_strLeg2ProdCode;

  int m_nViewData = -1;  // a value the views keep (a row index)
  int m_nExtra = 0;      // a value the views keep
  // The grid row (trade record) that shows the order or the one it was copied from; set and read
  // by the views, never owned.
  void* m_pRowRecord = nullptr;

  // ---- A pushed report's values (m_nReportFlags: ACTREP_*, m_nReportStatus: its code) ----
  int32_t m_nReportTime = 0;    // when it came, seconds since 1970
  std::string m_strReportText;  // the model's own title of the report; empty: none
  std::string m_strTimeText;    // its time as the broker wrote it
  std::string m_strErrorKey;    // the key of its error message in the broker's table
  int m_nQtyChange = 0;         // the change a change report tells (negative: reduced)
  std::string m_strExtraText;   // the text a Hong Kong report shows in its heading
  BYTE m_nExtraKey = 0;         // the key of an extra text of the service's settings
  // Where a pushed report came from and when its notice goes: the trading manager's index of
  // its service (0 until the report window takes it), the notice time, and the model's notice
  // template ("[TSID]", "[TYPE]", "[TT]", "[UID]" are filled in; empty: the window's own key).
  int m_nServiceIndex = 0;
  int32_t m_nNoticeTime = 0;
  std::string m_strNoticeTemplate;
  // Hong Kong reports: which of the two sets of texts they take (true: the first); blank for
  // the others.
  boost::variant<boost::blank, bool> m_hkVariant;

  // ---- Further kinds and quantities the trading windows' helpers read ----
  int m_nSubKind = 0;    // a secondary kind (5 with the trade types 100 to 199)
  int m_nDefault1 = -1;  // the first and second default setting; -1 unset
  int m_nDefault2 = -1;
  int m_nQtyA = 0;  // the quantities of the two legs' hedge: the first leg's, the second's and
  int m_nQtyB = 0;  // the part already hedged
  int m_nQtyC = 0;

  // ---- What the query rows show besides the fields above ----
  // The kind of an order's detail record (0 new, 1 accepted, 3 cancelled, 4 reduced, 5 a
  // match, 9 failed, 11 price changed; 31, 39, 41 and 49 the failed cancel, change, reduction
  // and modification); -1 for an order that is no detail record.
  int m_nDetailCode = -1;
  // The session an order belongs to (0 the regular one, 1 the after-hours one).
  int m_nSession = 0;
  // A one-character code the service's settings describe (their info table of kind 2); 0 none.
  int m_nInfoCode = 0;
  // A match row's amount, fee and tax (the match imports fill them).
  double m_dMatchValues[3] = {};
  // An unrealised-gain row's open gain, and the action flag of the query that read it.
  double m_dUnGains = 0;
  int m_nActionFlag = 0;
  // Two values of the kind the import that filled the order puts there: a holding's link switch
  // (an int) in the second, amounts (doubles) in the first. Read them with boost::get as the
  // alternative held; another one raises boost::bad_get.
  using VariantValue = boost::variant<int, double, std::string>;
  VariantValue m_var1 = 0;
  VariantValue m_var2 = 0;

  // ---- What the account report rows read besides the fields above ----
  // The order's report flag (1 and 2 carry labels), a merged trade's third quantity, the
  // trade-source code the hub's source maps name, the second leg's name, and the matches or
  // legs that belong to the order, each a full order. The record values of a report kind stand
  // in the holding block (m_nHolding, slot n at word n - 1; a real over two words).
  int m_nOrderFlagCode = 0;
  int m_nThirdVol = 0;
  std::string m_strTradeSource;
  std::string m_strLeg2SymbolName;
  std::vector<COrder> m_childOrders;
  // The values of an account report's order (ReportOrders.h imports them).
  CReportValues m_report;
  // A Hong Kong match's settlement (ImportHKMatchResData, the history match page): the market
  // code, the settlement currency, the broker's mark code, the net amount and other fees, the
  // pay date (yyyymmdd, or a time value on the history page), the account kind (1, 2; 0 none),
  // the multi-currency flag, the fractional quantity of a fund market.
  std::string m_strMarketCode;
  std::string m_strSettleCurrency;
  std::string m_strMarkCode;
  std::string m_strMarkText;
  double m_dNetAmount = 0;
  double m_dOtherFee = 0;
  double m_dFractionalQty = 0;
  int32_t m_nPayDate = 0;
  int m_nAccKind = 0;
  int m_nMultiCurrency = 0;

  // ---- Operations ----
  // Display text of the symbol: mode 0 the product id, mode 1 id and name.
  std::string FormatSymbolString(int mode) const;
  // Order-type text: the credit kind (cash, margin, short, day trade) under the credit type of
  // the service (CDealMgr::GetCreditType); mode 1 adds the trade type.
  std::string FormatOTString(int creditType, int mode) const;
  // The unit text of the order's volumes (mode 0: as the volumes are shown: lots or shares).
  std::string GetVolUnitTypeString(int mode) const;
  // Shares per lot, above 0 (1000 for Taiwan board lots, the symbol's lot for Hong Kong, 1 for
  // shares, odd lots and contracts).
  int GetVolUnit() const;

  // ---- Exchange with a layout's "Order" element (OrderExchange.cpp) ----
  // "ID" symbol, "TT", "BS" (B, S, N), "Vol", "Price", "OT", "PT", "DealType", and the account
  // ("AccID", "AccType") that saved basket rows carry.
  void DoPropExchange(CXTPPropExchange* pPX);
  // 1 when the volumes are counted in shares (odd lots), 0 in lots.
  int GetVolUnitType() const;
  // Largest volume in lots one order may carry (499 board lots, 999 lots of shares; 1000 for
  // futures and options); the key's upper bound when it has one.
  int GetMaxVol(const CStockKey* key = nullptr) const;
  BOOL IsValidSymbol() const;
  // 1 when the order can be sent as it stands; otherwise the check code of
  // COrderUtil::OrderCheckErrorString (-2 no key, -3 volume not a whole lot, -12 negative).
  int IsValid(const CStockKey* key1, const CStockKey* key2, int option) const;
  // Whether the volume is a whole number of lots within the maximum.
  BOOL CheckVolValid(const CStockKey* key) const;
  void ResetNewOrderResData();
  // The value of a holding at the current price (shares held x price); FALSE without holdings.
  BOOL CalcHoldPrice(double curPrice, double& value) const;
  // The price a Hong Kong best-price order (price type 4) would take: the best ask for a buy,
  // the best bid for a sell; FALSE without a key or a quote.
  BOOL CalcPricePT4HK(const CStockKey* key, double& price, BOOL isBuy) const;
  // The combined text of a two-leg order's legs, and the side of the combination; 0 for
  // orders of one leg.
  static int MergeOptFutID(int dealType, const std::string& leg1, int side1,
                           const std::string& leg2, int side2, std::string& out, int& side);

  // ---- Imports from query records: non-zero when the record was read whole ----
  BOOL ImportQueryResData(const NXP_QUERYORDER_RECORD* record);
  BOOL ImportHKQueryResData(const NXP_QUERYORDER_RECORD_HK* record);
  BOOL ImportQueryFutOptData(const NXP_TFX_QUERYORDER_RECORD* record);
  BOOL ImportMatchResData(const NXP_QUERYMATCH_RECORD* record);
  BOOL ImportHKMatchResData(const NXP_QUERYMATCH_RECORD_HK* record);
  BOOL ImportFutOptQueryMatchData(const NXP_TFX_QUERYMATCH_RECORD* record);
  // A match of an order's detail query.
  BOOL ImportQueryDetailData(const NXP_QUERYMATCH_RECORD* record);
  BOOL ImportFutOptQueryDetailData(const NXP_TFX_QUERYMATCH_RECORD* record);
  BOOL ImportStockHoldingRec(const NXP_HOLDING_RECORD* record);
  BOOL ImportHKHoldingRec(const NXP_HOLDING_RECORD* record);
  BOOL ImportFutOptQueryOIData(const NXP_TFX_QUERYOI_REC* record);
  // A transaction and a credit position: the roles of the order, the rest in the holding block
  // (a double over two words).
  BOOL ImportBookStockResData(const NXP_QUERYTRANS_RECORD* record);
  BOOL ImportBookCreditResData(const NXP_QUERYCREDIT_RECORD* record);
  // The futures account's money records (OrderFutWithdraw.cpp): a withdrawal bank account
  // (bank id and account in m_strBroker1 and m_strBroker2, its name in m_strCodeText, the
  // currency, what it may withdraw in m_dLeg1Amount) and an application (the same bank fields
  // and amount, the entry time in m_nOrderTime, the day and time applied for in m_nTDate and
  // m_nTime2, the status text, the id in m_strOID, may be cancelled in bit 0 of m_nActions).
  BOOL ImportZAVFutOptPayApplyAmountData(const NXP_TFX_WITHDRAWBANKACCOUNT_REC* record);
  BOOL ImportRuvoFutOptPayApplyQueryData(const NXP_TFX_QueryWithdrawInfo* record);
  // The stock history's match and order (OrderImportStockHistory.cpp): as the day's match and
  // order rows; a failed order's state is a link (m_nStatusKind 0).
  BOOL ImportStockHisMatch2Data(const NXP_QUERYHISMATCH2_REC* record);
  BOOL ImportDRVHisOrderResData(const NXP_QUERYHISORDER2_REC* record);
  // A public offering (OrderImportPurchase.cpp): the symbol and name, the kind of offering in
  // m_strProdName, the lead underwriter in m_strBroker1, the subscription and reference prices
  // (m_dPrice, m_dPrice2), the shares per application (m_nVolume) and offered (m_nQtyA), the six
  // dates in m_nHolding[0] to [5], bit 0 of m_nActions while the account may still apply.
  BOOL ImportStockPurchaseQueryData(const NXP_PURCHASEQUERY_REC* record);
  // An account report's entry (OrderHelper.h): a copy of a report order, a financing position,
  // a stock position; FALSE for a null entry (OrderImportReport.cpp).
  BOOL ImportOrder(const COrder* order);
  BOOL ImportOrder(const CCredit* credit);
  BOOL ImportOrder(const CHolding* holding);

 private:
  BOOL ImportOrderRow(const NXP_QUERYORDER_RECORD& record, int dealType);
  BOOL ImportMatchRow(const NXP_QUERYMATCH_RECORD& record, int dealType);
  BOOL ImportHoldingRow(const NXP_HOLDING_RECORD& record, int dealType);
};
