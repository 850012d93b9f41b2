#pragma once
// The per-service trade settings as every layer reads them: what a trading service configures
// for the trading screens (how report rows are coloured, its info tables of one-character
// codes). The frame manager keeps one per trading service in the program's settings cache
// (CTradeSvcSettingMgr); the grids and views find it by the service's id (GetTradeSvcSetting).
// UI thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qoTrade/TradeSetting.h"
#include "win/Types.h"

class COrder;

// Row colouring modes of a service's report grids.
constexpr int TRADE_ROWCOLOR_BY_SIDE = 0;
constexpr int TRADE_ROWCOLOR_BY_PARITY = 1;

class CTradeSvcSetting {
 public:
  explicit CTradeSvcSetting(std::string tsid) : m_strTSID(std::move(tsid)) {}

  const std::string& GetTSID() const { return m_strTSID; }
  // 0 rows coloured by side, 1 by row parity; other values leave the default colour.
  int GetRowColorMode() const { return m_nRowColorMode; }
  void SetRowColorMode(int nMode) { m_nRowColorMode = nMode; }
  // 1 with the text when the info table of that kind holds the code, else 0 (text unchanged).
  int LookupInfoText(int nKind, char code, std::string& text) const;
  void SetInfoText(int nKind, char code, const std::string& text);

  // ---- The account views' settings, market flags and the orders' markets ----
  // The info entry of an account view (its six fields), by view id.
  void SetViewInfo(int nViewId, const ViewSetting& info) { m_viewInfos[nViewId] = info; }
  // The int field (0, 1, 3 or 5) of the view's entry; -1 when the entry or the field is missing.
  int GetInfoInt(int nViewId, int nField) const;
  // The field (0 to 5) as text: "%d" of 0, 1, 3 and 5, the text of 2 and 4; empty when missing.
  std::string FormatInfo(int nViewId, int nField) const;
  // The flag word of the market entry of an account kind for a market number; 0 when missing.
  int GetMarketFlag(int nAccKind, int nMarket) const;
  void SetMarketFlag(int nAccKind, int nMarket, int nFlag) {
    m_marketFlags[{nAccKind, nMarket}] = nFlag;
  }
  // The service's markets (by exchange code: "TW", "HK") and its exchange codes' mapping.
  void SetMarkets(std::vector<CMarketInfo> markets) { m_markets = std::move(markets); }
  void SetExchangeMap(std::vector<std::pair<std::string, std::string>> pairs) {
    m_exchangeMap = std::move(pairs);
  }
  // The exchange part of the order's symbol (the text after its first dot), or the order's own
  // exchange text when set; empty when neither gives one.
  static std::string GetOrderExchangePart(const COrder* pOrder);
  // The market of the order's exchange part gives its decimals; FALSE when the symbol has no
  // exchange part or no market matches.
  BOOL MatchOrderMarket(COrder* pOrder) const;
  // The same from the supported markets' lists, for orders of the Hong Kong market.
  BOOL FillOrderFromMarkets(COrder* pOrder) const;
  // The order's market name becomes that of its market; FALSE when none matches.
  BOOL SetOrderExchName(COrder* pOrder) const;
  // The order's exchange code becomes the mapped code of its exchange part, or the part itself
  // when the mapping does not list it; TRUE only when listed.
  BOOL MapOrderExchange(COrder* pOrder) const;

  // ---- The service's configured actions (0 "LoginDB", 1 "LoginConfirm", 2 "TradeBar",
  // 3 "QueryOrder", 4 "MatchOrder", 5 "Logout", 6 the download action) ----
  // TRUE with the action's value (a page address for 3 to 5) when it is configured.
  BOOL GetActionValue(int nAction, std::string& value) const;
  void SetActionValue(int nAction, const std::string& value) { m_actions[nAction] = value; }

 private:
  std::map<int, std::string> m_actions;

 private:
  const CMarketInfo* FindMarket(const std::string& code) const;

  std::map<int, ViewSetting> m_viewInfos;
  std::map<std::pair<int, int>, int> m_marketFlags;
  std::vector<CMarketInfo> m_markets;
  std::vector<std::pair<std::string, std::string>> m_exchangeMap;

 private:
  std::string m_strTSID;
  int m_nRowColorMode = TRADE_ROWCOLOR_BY_SIDE;
  std::map<std::pair<int, char>, std::string> m_infoTexts;
};

// The settings cache: one setting per trading service, owned here.
class CTradeSvcSettingMgr {
 public:
  // The program's cache.
  static CTradeSvcSettingMgr& Instance();
  // The service's setting, made on first use; null for an empty id.
  CTradeSvcSetting* Add(const std::string& tsid);
  CTradeSvcSetting* Find(const std::string& tsid) const;
  void Remove(const std::string& tsid);
  void RemoveAll() { m_settings.clear(); }
  int GetCount() const { return static_cast<int>(m_settings.size()); }

 private:
  std::map<std::string, std::unique_ptr<CTradeSvcSetting>> m_settings;
};

// The setting of that trading service; null when the cache holds none (the first such miss is
// logged: the services' settings come with the frame manager's settings cache).
CTradeSvcSetting* GetTradeSvcSetting(const std::string& tsid);
