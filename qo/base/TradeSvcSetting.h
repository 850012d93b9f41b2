#pragma once
// The per-service trade settings: what a trading service configures in the trading model (its
// markets, exchanges and currencies, the texts of its pushed report codes, its account views'
// settings, extra values and actions, order sources, password lengths, the report colour style),
// read once from the model and kept here, so that report rows can look them up for every row
// they paint. The frame manager's registry (CTradeSvcSettingMgr) keeps one per service id; every
// window reaches it with GetTradeSvcSetting. UI thread only; no lock.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "qoTrade/TradeSetting.h"
#include "win/Types.h"

class COrder;

// Report colour styles of a service's report rows.
constexpr int TRADE_ROWCOLOR_BY_SIDE = 0;    // the whole row in the side's colour
constexpr int TRADE_ROWCOLOR_BY_PARITY = 1;  // striped rows, only the side text coloured

// Actions whose values the extra configuration holds (GetActionValue).
enum TradeSvcAction {
  TRADESVC_ACTION_LOGINDB = 0,
  TRADESVC_ACTION_LOGINCONFIRM = 1,
  TRADESVC_ACTION_TRADEBAR = 2,
  TRADESVC_ACTION_QUERYORDER = 3,
  TRADESVC_ACTION_MATCHORDER = 4,
  TRADESVC_ACTION_LOGOUT = 5,
  TRADESVC_ACTION_US_DOWNLOAD = 6,
};

// The settings as an outside library reads them. The order of the operations is the one the
// library was built against: new operations go into CTradeSvcSetting, never in between.
class ITradeSvcSetting {
 public:
  virtual ~ITradeSvcSetting() = default;
  virtual int GetReportColorStyle() const = 0;
  virtual int GetInfoInt(int nViewId, int nField) const = 0;
  virtual std::string& FormatInfo(std::string& out, int nViewId, int nField) const = 0;
  virtual int GetReportFlags(int nKind, int nStatus) const = 0;
  virtual BOOL MatchOrderMarket(COrder* pOrder, BOOL bSetTradeType) const = 0;
  virtual BOOL GetMarketInfo(const std::string& code, CMarketInfo& info) const = 0;
  virtual BOOL SetOrderCurrencyName(COrder* pOrder) const = 0;
  virtual BOOL MatchOrderExchange(COrder* pOrder) const = 0;
  virtual BOOL GetSourceName(int nList, const std::string& code, std::string& out) const = 0;
};

class CTradeSvcSetting : public ITradeSvcSetting {
 public:
  explicit CTradeSvcSetting(std::string tsid);
  ~CTradeSvcSetting() override;

  const std::string& GetServiceId() const { return m_strTSID; }
  // Reads every list of the service from the trading model (the registry calls it once); FALSE,
  // with every list empty, when the model failed on the way. An empty id loads nothing.
  BOOL Load();

  // ---- ITradeSvcSetting ----
  // 0 rows coloured by side, 1 striped by parity (the default trade setting's third word).
  int GetReportColorStyle() const override;
  // Field 0, 1, 3 or 5 of the view's setting; -1 when the view has none or for another field.
  int GetInfoInt(int nViewId, int nField) const override;
  // Fields 0, 1, 3, 5 with "%d", 2 and 4 as they stand; empty when the view has no setting.
  std::string& FormatInfo(std::string& out, int nViewId, int nField) const override;
  // The report flags of the status code in the list of the report kind; 0 when not listed.
  int GetReportFlags(int nKind, int nStatus) const override;
  // The order's market fields from the supported market of its exchange code (the order's, else
  // the symbol's part after the dot); the trade type only with bSetTradeType.
  BOOL MatchOrderMarket(COrder* pOrder, BOOL bSetTradeType) const override;
  // The supported market's name, decimals, trade type and price-kind flag (not the code).
  BOOL GetMarketInfo(const std::string& code, CMarketInfo& info) const override;
  // The order's currency name from its currency code; FALSE only for a null order.
  BOOL SetOrderCurrencyName(COrder* pOrder) const override;
  // The order's market display name from the exchange list.
  BOOL MatchOrderExchange(COrder* pOrder) const override;
  // The name of a one-character source code of a source list; FALSE (out unchanged) when unknown.
  BOOL GetSourceName(int nList, const std::string& code, std::string& out) const override;

  // ---- Further lookups ----
  virtual std::string& MapCurrencyName(std::string& out, const std::string& code) const;
  virtual BOOL GetExchangeInfo(const std::string& code, CExchangeInfo& info) const;
  // The notify value of the status code; 1 (shown) when not listed.
  int GetActReportNotify(int nKind, int nStatus) const;
  // The order's report flags and texts from its status code in the kind's list; FALSE when the
  // order is null, the kind is not listed (nothing written) or the code is not listed (flags 0,
  // the code as "%02d", no detail).
  BOOL ApplyActReportInfo(int nKind, COrder* pOrder) const;
  // The order's exchange code alone over the supported markets (unless bExtraOnly) and then the
  // extra markets.
  BOOL FillOrderFromMarkets(COrder* pOrder, BOOL bExtraOnly, BOOL bSetTradeType) const;
  bool IsSupportedMarket(const std::string& code) const;
  // The extra configuration's value of the action's key (any other number: the empty key).
  BOOL GetActionValue(int nAction, std::string& out) const;
  BOOL GetPwdSetting(int& nMinLength, int& nMaxLength) const;
  // The broker's record, asked of the trading model each time.
  BOOL GetBrokerInfo(std::map<std::string, std::string>* pInfo) const;
  // The value with the decimals ("%.2f" for 2), "%f" for negative decimals.
  static std::string& FormatDecimal(std::string& out, double value, int nDecimals);
  // The key of an action in the extra configuration ("" for an unknown number).
  static const char* GetActionKey(int nAction);

  // Set by the frame manager when an external launch asks for a login; the trade login dialog
  // clears it.
  int LaunchLoginPending() const { return m_nLaunchLoginPending; }
  void SetLaunchLoginPending(int nPending) { m_nLaunchLoginPending = nPending; }

  // ---- Values given by the program itself (its tests), over what the model gave ----
  void SetReportColorStyle(int nStyle);
  void SetViewSetting(int nViewId, const ViewSetting& setting);
  void SetActReportInfo(int nKind, std::vector<CActReportInfo> list);
  void SetSupportMarkets(std::vector<CMarketInfo> markets);
  void SetExtraMarkets(std::vector<CMarketInfo> markets) { m_arrExtraMarket = std::move(markets); }
  void SetCurrencies(std::vector<CCurrencyInfo> list) { m_arrCurrency = std::move(list); }
  void SetExchanges(std::vector<CExchangeInfo> list) { m_arrExchange = std::move(list); }
  void SetSourceName(int nList, const std::string& code, const std::string& name);
  void SetActionValue(int nAction, const std::string& value);

 private:
  void Clear();
  void BuildMarketCodes();
  static BOOL CopyMarket(const CMarketInfo& market, COrder* pOrder, BOOL bSetTradeType);

  const std::string m_strTSID;
  std::map<int16_t, std::vector<CActReportInfo>> m_mapActReportInfo;
  std::vector<CMarketInfo> m_arrSupportMarket;
  std::vector<CMarketInfo> m_arrExtraMarket;
  std::set<std::string> m_setSupportMarketCode;
  std::vector<CCurrencyInfo> m_arrCurrency;
  std::vector<CExchangeInfo> m_arrExchange;
  TradeDefaultSetting m_tradeDefault{};
  std::map<int16_t, ViewSetting> m_mapViewSetting;
  std::map<std::string, std::string> m_mapExtraConfig;
  std::map<int16_t, std::map<std::string, CSourceInfo>> m_mapSourceList;
  std::map<int, std::string> m_mapActionList;
  int32_t m_nMinPwdLength = 0;
  int32_t m_nMaxPwdLength = 0;
  int32_t m_nLaunchLoginPending = 0;
};

// The settings of the service id: the frame manager's registry's (made and loaded on first use);
// null for an empty id, and while there is no registry (before the frame manager's window is
// made and after it is destroyed).
CTradeSvcSetting* GetTradeSvcSetting(const std::string& tsid);
