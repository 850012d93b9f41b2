#pragma once
// The per-service trade settings as every layer reads them: what a trading service configures
// for the trading screens (how report rows are coloured, its info tables of one-character
// codes, the info entries keyed by view or action id, its pushed report codes, extra texts,
// actions and password lengths). The frame manager keeps one per trading service in the program's
// settings cache (CTradeSvcSettingMgr, loaded from the trading model by LoadTradeSvcSetting); the
// grids, views and dialogs find it by the service's id (GetTradeSvcSetting). UI thread only.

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
  // The info entry (its six fields) keyed by an id: an account view's id, or a keyed action's
  // (9001 the broker's advertisement, 9002 the agreement page, 12010 the password page: their
  // field 2 is the address).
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
  // The configured display name of a code, the code itself when the mapping does not list it;
  // TRUE only when listed.
  BOOL MapExchName(std::string& out, const std::string& code) const;

  // ---- The trade login's and the active reports' settings ----
  const std::string& GetServiceId() const { return m_strTSID; }
  // Reads the service's lists from the trading model (info entries, report codes, extra texts,
  // actions, password lengths).
  void Load();
  // The price with the decimals ("%.<n>f"), or "%f" for negative decimals.
  static std::string FormatPrice(double price, int decimals);
  // Whether reports of the group (1 stocks, 2 futures and options, 3 Hong Kong) with the code
  // warn: the code's entry's value; 1 when the group or the code has none.
  int GetActReportEnable(int group, int code) const;
  // An extra text of the table (1 stocks, 2 futures and options) under a one-character key;
  // FALSE (text unchanged) when the table or the key has none.
  BOOL GetExtraText(int table, char key, std::string& text) const;
  // The value of a configured action of a kind (6: the companion program's download address);
  // 0 when absent.
  int GetActionValue(int kind, std::string& text) const;
  // Sets a configured action (the web query page's addresses: 3 "QueryOrder", 4 "MatchOrder",
  // 5 "Logout").
  void SetActionValue(int kind, const std::string& text) { m_actions[kind] = text; }
  // The lengths a trade password may have; both 0: not checked.
  void GetPasswordLengths(int& minLength, int& maxLength) const;
  // Set when the service's login was started by a broker web login.
  void SetWebLoginStart(BOOL bOn) { m_bWebLoginStart = bOn; }
  BOOL IsWebLoginStart() const { return m_bWebLoginStart; }

 private:
  const CMarketInfo* FindMarket(const std::string& code) const;

  std::map<int16_t, std::vector<CActReportInfo>> m_reportInfo;
  std::map<std::string, std::string> m_extra;
  std::map<int, std::string> m_actions;
  int m_nMinPwd = 0, m_nMaxPwd = 0;
  BOOL m_bWebLoginStart = FALSE;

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
// The frame manager's: the service's setting made on first use and loaded from the trading model;
// null for an empty id.
CTradeSvcSetting* LoadTradeSvcSetting(const std::string& tsid);
// Forgets every service's settings (the program's end, tests).
void ClearTradeSvcSettings();
