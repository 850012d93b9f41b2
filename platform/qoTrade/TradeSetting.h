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

// ---- The trade setting the settings dialogs edit ----

// One product kind's price options (four 32-bit values, copied by value): how buy and sell
// prices are taken (RTBS type 0 to 2), the price the trade bar starts with (bar price type 0 to
// 2) and whether the bar shows the real-time price.
struct CTPSettingType {
  int32_t m_nRTBSType = 0;
  int32_t m_nBarPriceType = 0;
  int32_t m_nShowBarRTPrice = 0;
  int32_t m_nReserved = 0;

  int GetRTBSType() const { return m_nRTBSType; }
  void SetRTBSType(int n) { m_nRTBSType = n; }
  int GetBarPriceType() const { return m_nBarPriceType; }
  void SetBarPriceType(int n) { m_nBarPriceType = n; }
  BOOL GetShowBarRTPrice() const { return m_nShowBarRTPrice ? TRUE : FALSE; }
  void SetShowBarRTPrice(BOOL b) { m_nShowBarRTPrice = b ? 1 : 0; }
};
static_assert(sizeof(CTPSettingType) == 16);

// The order safety options: the checks on for stock and for futures and options orders, their
// limits and sub-options, and the symbols an order is checked against. The model applies them
// when orders are sent.
class CTradeSafeSetting {
 public:
  int32_t m_nStockCheck = 0;     // bits 0x01 to 0x40
  int32_t m_nFutureCheck = 0;    // bits 0x01 to 0x08
  int32_t m_nStockLimitA = 0;    // 1 to 100
  int32_t m_nFutureLimit = 0;    // 1 to 100
  int32_t m_nStockLimitB = 0;    // 1 to 100
  int32_t m_nStockSubFlag = 0;   // bits 0x01 to 0x08
  int32_t m_nFutureSubFlag = 0;  // 0x01 and 0x02: the offset of quick futures and options orders

  const std::vector<std::string>& GetArNoProd() const { return m_arNoProd; }
  void SetArNoProd(const std::vector<std::string>& ids) { m_arNoProd = ids; }
  const std::vector<std::string>& GetArUseProd() const { return m_arUseProd; }
  void SetArUseProd(const std::vector<std::string>& ids) { m_arUseProd = ids; }

 private:
  std::vector<std::string> m_arNoProd;   // excluded products (symbol ids)
  std::vector<std::string> m_arUseProd;  // permitted products
};

// The user's trade price setting. The after-trade flags are one option word per market family
// (0 stocks, 1 futures and options, 2 Hong Kong): bit 0x400 of a word is the confirmation switch
// the callers hand to CDealMgr::SendOrder (ask before an order goes out), 0x800 says the broker's
// default applies. Product kinds are the order market types 0 to 6.
class CTradePriceSetting {
 public:
  static constexpr int kConfirmBit = 0x400;
  static constexpr int kBrokerDefaultBit = 0x800;
  static constexpr int kKindCount = 7;

  int m_nOption[3] = {kConfirmBit, kConfirmBit, kConfirmBit};
  BOOL m_bSplit = TRUE;          // orders above the single-order limit may be split
  BOOL m_bViewSyncAccID = TRUE;  // views select the account of the last order
  BOOL m_bDeliveryAlert = TRUE;  // remind of the amounts to settle after a trade login
  CTPSettingType m_tpSetting[kKindCount];
  int32_t m_nToBar = 0;   // where an order started from a quote window goes (0 to 2)
  int32_t m_nToBar2 = 0;  // what a double click on a quote list cell does (0 to 2)
  BOOL m_bPriceToOrder = FALSE;
  BOOL m_bSplitOdd = FALSE;
  int32_t m_nSplitVol = 0;     // 0: not set (the dialog offers 99)
  int32_t m_nSplitOddVol = 0;  // 0: not set (999)
  CTradeSafeSetting m_safe;

  int GetOption(int market) const { return market >= 0 && market < 3 ? m_nOption[market] : 0; }
  void SetOption(int market, int value) {
    if (market >= 0 && market < 3) m_nOption[market] = value;
  }
  BOOL GetSplit() const { return m_bSplit; }
  void SetSplit(BOOL b) { m_bSplit = b; }
  BOOL GetViewSyncAccID() const { return m_bViewSyncAccID; }
  void SetViewSyncAccID(BOOL b) { m_bViewSyncAccID = b; }
  BOOL GetDeliveryAlert() const { return m_bDeliveryAlert; }
  void SetDeliveryAlert(BOOL b) { m_bDeliveryAlert = b; }
  // The record of a product kind; null outside 0 to 6.
  CTPSettingType* GetTPSettingType(int kind) {
    return kind >= 0 && kind < kKindCount ? &m_tpSetting[kind] : nullptr;
  }
  const CTPSettingType* GetTPSettingType(int kind) const {
    return kind >= 0 && kind < kKindCount ? &m_tpSetting[kind] : nullptr;
  }
  int GetToBar() const { return m_nToBar; }
  void SetToBar(int n) { m_nToBar = n; }
  int GetToBar2() const { return m_nToBar2; }
  void SetToBar2(int n) { m_nToBar2 = n; }
  BOOL GetPriceToOrder() const { return m_bPriceToOrder; }
  void SetPriceToOrder(BOOL b) { m_bPriceToOrder = b; }
  BOOL GetSplitOdd() const { return m_bSplitOdd; }
  void SetSplitOdd(BOOL b) { m_bSplitOdd = b; }
  int GetSplitVol() const { return m_nSplitVol; }
  void SetSplitVol(int n) { m_nSplitVol = n; }
  int GetSplitOddVol() const { return m_nSplitOddVol; }
  void SetSplitOddVol(int n) { m_nSplitOddVol = n; }
  // The safety options; never null here (the record is part of the setting).
  CTradeSafeSetting* GetTradeSafeSetting() { return &m_safe; }
  const CTradeSafeSetting* GetTradeSafeSetting() const { return &m_safe; }

  // "name=value" lines of a settings file section (the safety options in a second one); FALSE
  // when the file holds none.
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
  int32_t nDefault4;     // 48: 0; 1 when the menus offer the order entry (string 64901)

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
