#pragma once
// The trading model's settings and the records of a service's lists: the trade price setting
// of the user (confirmation and splitting of orders, following the account of the last order),
// the default trade setting record, and the markets, currencies and exchanges a service trades.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

// The user's trade price setting: one option word per market family (0 stocks, 1 futures and
// options, 2 Hong Kong). Bit 0x400 of a word is the confirmation switch the callers hand to
// CDealMgr::SendOrder (ask before an order goes out).
class CTradePriceSetting {
 public:
  static constexpr int kConfirmBit = 0x400;

  int m_nOption[3] = {kConfirmBit, kConfirmBit, kConfirmBit};
  BOOL m_bSplit = TRUE;          // orders above the single-order limit may be split
  BOOL m_bViewSyncAccID = TRUE;  // views select the account of the last order
  BOOL m_bDeliveryAlert = TRUE;  // remind of the amounts to settle after a trade login

  int GetOption(int market) const { return market >= 0 && market < 3 ? m_nOption[market] : 0; }
  BOOL GetSplit() const { return m_bSplit; }
  BOOL GetViewSyncAccID() const { return m_bViewSyncAccID; }
  BOOL GetDeliveryAlert() const { return m_bDeliveryAlert; }

  // "name=value" lines of a settings file section; FALSE when the file holds none.
  BOOL Load(const std::string& file);
  BOOL Save(const std::string& file) const;
};

#pragma pack(push, 1)
// The default trade setting of a service (52 bytes): callers set the starting values with
// Prepare, then CDealMgr::GetTradeDefaultSetting fills it.
struct TradeDefaultSetting {
  int32_t nKind;         // 0: 78
  int32_t nChangePwd;    // 4: 1 when a trade password the broker asks to change must be changed
  int32_t reserved[7];   // 8
  int32_t nDefault1;     // 36: 2
  int32_t nDefault2;     // 40: 1
  int32_t nQueryOIWord;  // 44: 0, handed to the open-position queries
  int32_t nDefault4;     // 48: 0

  void Prepare() {
    *this = TradeDefaultSetting{};
    nKind = 78;
    nDefault1 = 2;
    nDefault2 = 1;
  }
};
#pragma pack(pop)
static_assert(sizeof(TradeDefaultSetting) == 52);

// A currency, an exchange or a market of a service's lists.
struct CCurrencyInfo {
  std::string code, name;
};
struct CExchangeInfo {
  std::string code, name;
};
struct CMarketInfo {
  std::string code, name;
  int priceDecimals = 2;
  int avgPriceDecimals = 2;
  int priceKindFlag = 0;
  int tradeType = 0;
};
// What a service says of a pushed report's status code.
struct CActReportInfo {
  int statusCode = 0;
  int reportFlags = 0;
  int notifyValue = 0;
  std::string statusText, statusDetail;
};
// The settings of an account view (fields 0 to 5: integer, how far back a query may start,
// a web address, integer, a page name or handler class, the longest query span in 30 days).
struct ViewSetting {
  int value0 = 0;
  int maxDaysBack = 0;
  std::string url;
  int value3 = 0;
  std::string page;
  int maxSpan = 0;
};
// The name of an order source.
struct CSourceInfo {
  std::string name;
};

// The trade unit of a foreign symbol; the model knows none (no foreign market is traded here).
class CTradeUnitConverter {
 public:
  virtual ~CTradeUnitConverter() = default;
  virtual int GetTradeUnit(const std::string& symbol) const = 0;
  virtual std::string GetQuerySmallUnit() const = 0;
};

// A broker a foreign-market order can go through, from the symbol library's exchange
// information: four texts, of which the first two make its display text
// (COrderUtil::ConvertBroker).
class CBrokerInfoData {
 public:
  CBrokerInfoData() = default;
  CBrokerInfoData(std::string text1, std::string text2, std::string text3, std::string text4)
      : m_strText{std::move(text1), std::move(text2), std::move(text3), std::move(text4)} {}

  const std::string& GetText(int n) const {
    static const std::string empty;
    return n >= 0 && n < 4 ? m_strText[n] : empty;
  }

  std::string m_strText[4];
};
