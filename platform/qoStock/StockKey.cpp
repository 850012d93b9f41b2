#include "qoStock/StockKey.h"

#include "qoStock/LiveKeys.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <strings.h>

#include "feed/DBData.h"
#include "feed/HKRuleFields.h"
#include "feed/OddQuoteFields.h"
#include "feed/ProviderRecords.h"
#include "feed/SymbolAttr.h"
#include "server/MVObj2/IMVApplication.h"
#include "server/MVObj2/MVSymbol.h"
#include "server/MVProxy2/MVProxy.h"
#include "feed/BoardRankRecords.h"
#include "feed/QuoteRecords.h"
#include "QOLog/QOLog.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

CQOLog& Log() {
  static CQOLog* log = [] {
    auto* l = new CQOLog;  // lives on: keys may log while the program ends
    l->Open(nullptr, "QO", "qoStock");
    return l;
  }();
  return *log;
}

// A text field of a record: up to size bytes, cut at the first zero.
std::string FixedText(const char* p, size_t size) {
  const void* z = std::memchr(p, 0, size);
  return std::string(p, z ? static_cast<const char*>(z) - p : size);
}

// A futures contract's derived orders: the implied best bid and ask, prices and volumes, which
// move with the book.
constexpr int kDerivedOrderFields[] = {FIELD_DERIVED_BID_PRICE, FIELD_BID_DEPTH_VOLUME,
                                       FIELD_DERIVED_ASK_PRICE, FIELD_ASK_DEPTH_VOLUME};

// Fields kept in hundredths: the change ratios (of a percent) and the average sizes of an order
// of each side and of a trade (of a lot).
bool IsHundredthsField(int field) {
  return field == FIELD_CHANGE_RATIO || field == FIELD_ODD_CHANGE_RATIO ||
         field == FIELD_BID_AVG_ORDER || field == FIELD_ASK_AVG_ORDER || field == FIELD_TRADE_AVG;
}

// Every quote field the key copies from the engine.
const std::vector<int>& QuoteFieldIDs() {
  static const std::vector<int> ids = [] {
    std::vector<int> v;
    v.push_back(FIELD_QUOTE_DATE);
    for (int f = FIELD_STATUS; f <= FIELD_OUTER_VOLUME; ++f) v.push_back(f);
    for (int f : {FIELD_BID_HEADER_PRICE, FIELD_ASK_HEADER_PRICE, FIELD_BID_HEADER_VOLUME,
                  FIELD_ASK_HEADER_VOLUME})
      v.push_back(f);
    for (int f = FIELD_BID_PRICE1; f <= FIELD_ASK_VOLUME1 + 4; ++f) v.push_back(f);
    for (int f = FIELD_BID_PRICE6; f <= FIELD_ASK_VOLUME6 + 4; ++f) v.push_back(f);
    for (int f = FIELD_BID_ORDERS; f <= FIELD_ASK_ORDER_VOL; ++f) v.push_back(f);
    for (int f = FIELD_TIME; f <= FIELD_TRADE_SIDE; ++f) v.push_back(f);
    for (int f : {FIELD_AVG_PRICE, FIELD_CHANGE, FIELD_CHANGE_RATIO, FIELD_PREV_PRICE, FIELD_TRADES,
                  FIELD_TRADE_VOL, FIELD_BID_SIDE_TOTAL, FIELD_ASK_SIDE_TOTAL, FIELD_LOT_SIZE,
                  FIELD_TRADE_COUNT, FIELD_RANK_TIME, FIELD_SYMBOL_UNIT, FIELD_VOLUME_SHARE,
                  FIELD_REF_SHARE, FIELD_BID_AVG_ORDER, FIELD_ASK_AVG_ORDER, FIELD_TRADE_AVG})
      v.push_back(f);
    for (int f : kDerivedOrderFields) v.push_back(f);
    return v;
  }();
  return ids;
}

// The odd-lot quote, read besides the quote of a symbol with odd-lot sessions whose odd-lot
// trades the key reads.
const std::vector<int>& OddQuoteFieldIDs() {
  static const std::vector<int> ids(std::begin(kOddQuoteFields), std::end(kOddQuoteFields));
  return ids;
}

// The market rules, read besides the quote of a Hong Kong stock.
const std::vector<int>& HKRuleFieldIDs() {
  static const std::vector<int> ids(std::begin(kHKRuleFields), std::end(kHKRuleFields));
  return ids;
}

// The fields of the key's quote attribute (at most 24, the attribute's room): what a list row
// shows first. The other fields come with the subscription's notices.
const std::vector<int>& ListQuoteFieldIDs() {
  static const std::vector<int> ids = {
      FIELD_STATUS,      FIELD_REF_PRICE,   FIELD_OPEN_PRICE,   FIELD_HIGH_PRICE,
      FIELD_LOW_PRICE,   FIELD_UPPER_LIMIT, FIELD_LOWER_LIMIT,  FIELD_MARKET_STATE,
      FIELD_PREV_VOLUME, FIELD_TIME,        FIELD_LAST_PRICE,   FIELD_BEST_BID,
      FIELD_BEST_ASK,    FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME, FIELD_TRADE_SIDE,
      FIELD_AVG_PRICE,   FIELD_CHANGE,      FIELD_CHANGE_RATIO, FIELD_PREV_PRICE,
      FIELD_BID_VOLUME1, FIELD_ASK_VOLUME1, FIELD_INNER_VOLUME, FIELD_OUTER_VOLUME};
  return ids;
}

// The order book below its best level and the book's side totals. A change notice has room for
// the best level only, so the key reads these itself when the best level moves.
const std::vector<int>& DepthFieldIDs() {
  static const std::vector<int> ids = [] {
    std::vector<int> v;
    for (int level = 1; level < 5; ++level)
      for (int f : {FIELD_BID_PRICE1, FIELD_BID_VOLUME1, FIELD_ASK_PRICE1, FIELD_ASK_VOLUME1})
        v.push_back(f + level);
    for (int f = FIELD_BID_PRICE6; f <= FIELD_ASK_VOLUME6 + 4; ++f) v.push_back(f);
    for (int f : {FIELD_BID_HEADER_PRICE, FIELD_ASK_HEADER_PRICE, FIELD_BID_HEADER_VOLUME,
                  FIELD_ASK_HEADER_VOLUME})
      v.push_back(f);
    v.push_back(FIELD_BID_SIDE_TOTAL);
    v.push_back(FIELD_ASK_SIDE_TOTAL);
    for (int f : kDerivedOrderFields) v.push_back(f);
    return v;
  }();
  return ids;
}

// Fields that are the key's own (from its attributes), kept when the quote is dropped.
bool IsAttrField(int field) { return field == FIELD_LOT_SIZE || field == FIELD_STRIKE; }

std::string FormatDecimals(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 9), v);
  return buf;
}

constexpr double kNoDouble = -2147483648.0;

// The market's exchanges trade in one currency each; the engine's records do not carry it.
std::string CurrencyOfExchange(const std::string& exchCode) {
  if (exchCode == "TW" || exchCode == "TF") return "TWD";
  if (exchCode == "HK") return "HKD";
  return {};
}

bool IsOddLotPriceField(int field) {
  return field == FIELD_ODD_LAST || field == FIELD_ODD_CHANGE || field == FIELD_ODD_PREV_PRICE ||
         field == FIELD_ODD_REF_PRICE || field == FIELD_ODD_UPPER_LIMIT ||
         field == FIELD_ODD_LOWER_LIMIT || field == FIELD_ODD_PRICE_DIFF ||
         IsOddQuotePriceField(field);
}

bool IsPriceField(int field) {
  return (field >= FIELD_REF_PRICE && field <= FIELD_LOWER_LIMIT) ||
         (field >= FIELD_BID_PRICE1 && field < FIELD_BID_VOLUME1) ||
         (field >= FIELD_ASK_PRICE1 && field < FIELD_ASK_VOLUME1) ||
         (field >= FIELD_BID_PRICE6 && field < FIELD_BID_VOLUME6) ||
         (field >= FIELD_ASK_PRICE6 && field < FIELD_ASK_VOLUME6) || field == FIELD_BID_HEADER_PRICE ||
         field == FIELD_ASK_HEADER_PRICE || field == FIELD_DERIVED_BID_PRICE ||
         field == FIELD_DERIVED_ASK_PRICE || (field >= FIELD_LAST_PRICE && field <= FIELD_BEST_ASK) || field == FIELD_AVG_PRICE ||
         field == FIELD_CHANGE || field == FIELD_PREV_PRICE || IsOddLotPriceField(field) ||
         IsHKRulePriceField(field);
}

// The record layout of a tick list: its size and the field id of each int32 cell (0: a cell
// the key does not hand out).
struct TickLayout {
  int size = 0;
  std::vector<int> cells;
  struct Text {
    int field;
    size_t offset;
    size_t size;
  };
  std::vector<Text> texts;  // zero-terminated texts after the cells
};

// A list the engine makes anew as a whole (a ranking): read from the start every time.
bool IsSnapshotList(int tickID) {
  return tickID == TICK_RANKING || tickID == TICK_PRICE_VOLUME || tickID == TICK_HK_BROKER_QUEUE ||
         tickID == TICK_DEALER_QUOTES || tickID == TICK_ORDER_QUEUE_BID ||
         tickID == TICK_ORDER_QUEUE_ASK || tickID == TICK_BLOCK_QUOTES ||
         tickID == TICK_BLOCK_DECLARED;
}

// The trade record's cells: the simulated feed's trades and call-auction lists.
const std::vector<int>& TradeCells() {
  static const std::vector<int> cells = {0,
                                         FIELD_LAST_PRICE,
                                         FIELD_TICK_VOLUME,
                                         FIELD_TOTAL_VOLUME,
                                         FIELD_TRADE_SIDE,
                                         FIELD_BEST_BID,
                                         FIELD_BEST_ASK,
                                         FIELD_INNER_VOLUME,
                                         FIELD_OUTER_VOLUME,
                                         0,
                                         FIELD_TIME,
                                         FIELD_HIGH_PRICE,
                                         FIELD_LOW_PRICE};
  return cells;
}

// The odd-lot lists are three views of the engine's list 58 (SimOddLotRecord): the trades (the
// trade record's cells and the odd-lot fields), their interval bars and the price difference
// against the board lot.
bool OddLotLayoutOf(int tickID, TickLayout& out) {
  if (tickID != TICK_ODD_TRADES && tickID != TICK_ODD_MINUTES && tickID != TICK_ODD_PRICE_DIFF)
    return false;
  out.size = sizeof(SimOddLotRecord);
  out.cells.assign(out.size / 4, 0);
  constexpr size_t kCell = 4;  // bytes
  const auto cell = [&](size_t offset, int field) { out.cells[offset / kCell] = field; };
  const size_t trade = offsetof(SimOddLotRecord, trade);
  cell(trade + offsetof(SimTickRecord, nTime), FIELD_TIME);
  if (tickID == TICK_ODD_TRADES) {
    const std::vector<int>& cells = TradeCells();
    for (size_t i = 0; i < cells.size(); ++i) out.cells[i] = cells[i];
    cell(offsetof(SimOddLotRecord, nChange), FIELD_ODD_CHANGE);
    cell(offsetof(SimOddLotRecord, nChangeRatio), FIELD_ODD_CHANGE_RATIO);
    cell(offsetof(SimOddLotRecord, nPriceDiff), FIELD_ODD_PRICE_DIFF);
  } else if (tickID == TICK_ODD_MINUTES) {
    cell(offsetof(SimOddLotRecord, nOpen), FIELD_MINUTE_OPEN);
    cell(offsetof(SimOddLotRecord, nBarHigh), FIELD_MINUTE_HIGH);
    cell(offsetof(SimOddLotRecord, nBarLow), FIELD_MINUTE_LOW);
    cell(trade + offsetof(SimTickRecord, nPrice), FIELD_MINUTE_CLOSE);
    cell(trade + offsetof(SimTickRecord, nVolume), FIELD_MINUTE_VOLUME);
    cell(trade + offsetof(SimTickRecord, nTotalVolume), FIELD_MINUTE_CUM_VOLUME);
  } else {
    cell(offsetof(SimOddLotRecord, nPriceDiff), FIELD_ODD_PRICE_DIFF);
  }
  return true;
}

bool LayoutOf(int tickID, TickLayout& out) {
  if (OddLotLayoutOf(tickID, out)) return true;
  // The lists the simulated feed serves in its trade record.
  if (tickID == TICK_TRADES || tickID == TICK_PV_TRADES || tickID == TICK_TRIAL_MATCHES ||
      tickID == TICK_ODD_MATCHES || tickID == TICK_PRE_MARKET_SIM) {
    out.size = sizeof(SimTickRecord);
    out.cells = TradeCells();
    return true;
  }
  if (tickID == TICK_MINUTES) {
    out.size = sizeof(SimMinuteRecord);
    out.cells = {0,
                 FIELD_TIME,
                 FIELD_OPEN_PRICE,
                 FIELD_HIGH_PRICE,
                 FIELD_LOW_PRICE,
                 FIELD_LAST_PRICE,
                 FIELD_TICK_VOLUME,
                 FIELD_TRADE_COUNT};
    return true;
  }
  if (tickID == TICK_CHART_MINUTES) {
    out.size = sizeof(SimMinuteRecord);
    out.cells = {0,
                 FIELD_TIME,
                 FIELD_MINUTE_OPEN,
                 FIELD_MINUTE_HIGH,
                 FIELD_MINUTE_LOW,
                 FIELD_MINUTE_CLOSE,
                 FIELD_MINUTE_VOLUME,
                 0};
    return true;
  }
  if (tickID == TICK_ALERTS || tickID == TICK_ALERTS2) {
    out.size = sizeof(SimAlertRecord);
    out.cells = {0, FIELD_TIME, 0};
    out.texts = {
        {FIELD_ALERT_SYMBOL, offsetof(SimAlertRecord, szSymbol), sizeof(SimAlertRecord::szSymbol)}};
    return true;
  }
  if (tickID == TICK_RANKING) {
    out.size = sizeof(SimRankRecord);
    out.cells = {0, FIELD_RANK_VALUE, 0, FIELD_RANK_TIME};
    out.texts = {
        {FIELD_RANK_SYMBOL, offsetof(SimRankRecord, szSymbol), sizeof(SimRankRecord::szSymbol)}};
    return true;
  }
  if (tickID == TICK_HK_BROKER_QUEUE) {
    out.size = sizeof(SimBrokerQueueRecord);
    out.cells = {FIELD_BROKER_SIDE, FIELD_QUEUE_LEVEL, FIELD_QUEUE_COUNT, FIELD_QUEUE_BROKER};
    return true;
  }
  if (tickID == TICK_DEALER_QUOTES) {
    out.size = sizeof(SimDealerQuoteRecord);
    out.cells = {FIELD_BROKER_SIDE, FIELD_LAST_PRICE, FIELD_BROKER_VOLUME, FIELD_ODD_VOLUME};
    out.texts = {{FIELD_BROKER_CODE, offsetof(SimDealerQuoteRecord, szCode),
                  sizeof(SimDealerQuoteRecord::szCode)}};
    return true;
  }
  // The order queues: one value a record (the price, the count, the volumes, the commands).
  if (tickID == TICK_ORDER_QUEUE_BID || tickID == TICK_ORDER_QUEUE_ASK) {
    out.size = sizeof(int32_t);
    out.cells = {FIELD_LAST_PRICE};
    return true;
  }
  if (tickID == TICK_PRICE_VOLUME) {
    out.size = sizeof(SimPriceVolumeRecord);
    out.cells = {FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_BROKER_SIDE};
    return true;
  }
  if (tickID == TICK_EXPRICE) {
    out.size = sizeof(SimExPriceRecord);
    out.cells = {0, FIELD_EXPRICE_POSITION};
    out.texts = {{FIELD_EXPRICE_KIND, offsetof(SimExPriceRecord, szKind),
                  sizeof(SimExPriceRecord::szKind)}};
    return true;
  }
  if (tickID == TICK_SINGLE_BA_ORDERS) {
    out.size = sizeof(SimSingleBARecord);
    out.cells = {0, FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_EXPRICE_POSITION};
    return true;
  }
  // The block trades: each row names its instrument by its code.
  if (tickID == TICK_BLOCK_QUOTES) {
    out.size = sizeof(SimBlockQuoteRecord);
    out.cells = {FIELD_BEST_BID, FIELD_BID_TOTAL, FIELD_BEST_ASK, FIELD_ASK_TOTAL};
    out.texts = {{FIELD_SYMBOL_ID, offsetof(SimBlockQuoteRecord, szCode),
                  sizeof(SimBlockQuoteRecord::szCode)}};
    return true;
  }
  if (tickID == TICK_BLOCK_DECLARED || tickID == TICK_BLOCK_MATCHED) {
    out.size = sizeof(SimBlockPairRecord);
    out.cells = {FIELD_TIME, FIELD_BROKER_SIDE, FIELD_LAST_PRICE, FIELD_TICK_VOLUME,
                 FIELD_BAND_GROUP};
    out.texts = {{FIELD_SYMBOL_ID, offsetof(SimBlockPairRecord, szCode),
                  sizeof(SimBlockPairRecord::szCode)}};
    return true;
  }
  // The HT tables' lists of a stock (MVSim/SimHT.h): the trades with their code, and the
  // statistics by minute in the statistics records' layout.
  if (tickID == TICK_HT_TRADES) {
    out.size = sizeof(SimHTTradeRecord);
    out.cells = TradeCells();
    out.texts = {{FIELD_SYMBOL_ID, offsetof(SimHTTradeRecord, szCode),
                  sizeof(SimHTTradeRecord::szCode)}};
    return true;
  }
  if (tickID == TICK_STATS_MARKET || tickID == TICK_HT_STATS ||
      (tickID >= TICK_STATS_ALL && tickID <= TICK_STATS_WARRANT)) {
    out.size = sizeof(SimStatsRecord);
    out.cells = {0,
                 FIELD_TIME,
                 FIELD_BID_ORDERS,
                 FIELD_BID_ORDER_VOL,
                 FIELD_ASK_ORDERS,
                 FIELD_ASK_ORDER_VOL,
                 FIELD_TRADES,
                 FIELD_TRADE_VOL,
                 FIELD_LIMIT_BID_ORDERS,
                 FIELD_LIMIT_BID_ORDER_VOL,
                 FIELD_LIMIT_ASK_ORDERS,
                 FIELD_LIMIT_ASK_ORDER_VOL};
    return true;
  }
  return false;
}

// A money-market symbol's trades are deals: the trade record and the deal's fields after it.
constexpr int kMoneyMarketType = 32;

// A list symbol of the engine (an alert list, a ranking); a board ranking's lists 1 and 28 are
// its ranked rows (feed/BoardRankRecords.h), made anew as a whole.
constexpr int kListSymbolType = 99;

bool BoardRankLayoutOf(int tickID, int symbolType, TickLayout& out) {
  if (symbolType != kListSymbolType || (tickID != TICK_RANK_ROWS && tickID != TICK_RANK_MEMBERS))
    return false;
  out.size = sizeof(SimBoardRankRecord);
  out.cells = {0,
               FIELD_RANK_ORDERS,
               FIELD_RANK_VOLUME,
               FIELD_RANK_AMOUNT_PRICE,
               FIELD_RANK_AMOUNT_LOTS,
               FIELD_RANK_MEMBER_COUNT,
               FIELD_RANK_PRICE};
  out.texts = {{FIELD_RANK_ORDER_TIME, offsetof(SimBoardRankRecord, szTime),
                sizeof(SimBoardRankRecord::szTime)},
               {FIELD_SYMBOL_ID, offsetof(SimBoardRankRecord, szCode),
                sizeof(SimBoardRankRecord::szCode)}};
  return true;
}

bool KeyLayoutOf(int tickID, int symbolType, TickLayout& out) {
  if (BoardRankLayoutOf(tickID, symbolType, out)) return true;
  if (!LayoutOf(tickID, out)) return false;
  if (tickID == TICK_TRADES && symbolType == kMoneyMarketType) {
    out.size = sizeof(SimDealRecord);
    for (int field : {FIELD_DEAL_SERIAL, FIELD_DEAL_CLASS, FIELD_DEAL_SUB_CLASS, FIELD_DEAL_TERM,
                      FIELD_DEAL_RECORD_KIND})
      out.cells.push_back(field);
    static_assert(offsetof(SimDealRecord, nSerial) == sizeof(SimTickRecord));
  }
  return true;
}

// The engine's list a tick list is read from: the chart's minute list is the one-minute bars.
int EngineListOf(int tickID) {
  if (tickID == TICK_ODD_MINUTES || tickID == TICK_ODD_PRICE_DIFF) return TICK_ODD_TRADES;
  return tickID == TICK_CHART_MINUTES ? TICK_MINUTES : tickID;
}

// Live keys, so the library's notice entry reaches them. UI thread only.
CLiveKeys& LiveKeys() { return CLiveKeys::Instance(); }

// Serial of the library's walk over the keys of one message: a key that took a notice under
// the current serial took it from a window during this message's fan-out.
uint64_t g_nNoticeWalk = 1;

// Bytes of the payload of a symbol notice the key takes.
size_t NoticeLength(int type) {
  switch (type) {
    case MVS_Sunrise:
      return MV_SYMBOL_ID_SIZE;
    case MVS_SymbolChange:
      return MV_SYMBOL_CHANGE_LENGTH;
    case MVS_SymbolTickListChange:
      return sizeof(NotifyTickListChange);
    default:
      return MV_SYMBOL_TICK_LENGTH;
  }
}

// Program-wide tables.
struct SpreadRule {
  std::vector<std::pair<int32_t, int32_t>> bands;  // lower bound, step; price x 10000
};
std::map<int, SpreadRule>& SpreadTable() {
  static std::map<int, SpreadRule> table;
  return table;
}
std::vector<StockExchInfo>& ExchTable() {
  static std::vector<StockExchInfo> table;
  return table;
}
struct SymbolTypeInfo {
  int exch, type, sub;
  std::string name;
};
std::vector<SymbolTypeInfo>& SymbolTypeTable() {
  static std::vector<SymbolTypeInfo> table;
  return table;
}
int& TADataCount() {
  static int count = 0;
  return count;
}
std::map<int, StockInfoArray>& InfoTable() {
  static std::map<int, StockInfoArray> table;
  return table;
}

int64_t Pow10(int n) {
  int64_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// value / 10^dec with dec decimals, as "%.*f" prints the quotient: a price with dec decimals is
// exact on that grid, so its digits are written straight from the integer (lists format every
// price of a row on each notice).
void AppendFixed(int64_t value, int dec, std::string& out) {
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  const bool negative = value < 0;
  uint64_t u = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  for (int i = 0; i < dec; ++i, u /= 10) *--p = static_cast<char>('0' + u % 10);
  if (dec > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (negative) *--p = '-';
  out.assign(p, end);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CStockAttr

CStockAttr& CStockAttr::operator=(const CStockAttr& other) {
  if (this == &other) return *this;
  m_strID = other.m_strID;
  m_strReadID = other.m_strReadID;
  m_strName = other.m_strName;
  m_strSpotID = other.m_strSpotID;
  m_strCurrency = other.m_strCurrency;
  m_nSymbolType = other.m_nSymbolType;
  m_nSubType = other.m_nSubType;
  m_nExchID = other.m_nExchID;
  m_nSubExchange = other.m_nSubExchange;
  m_nDecimals = other.m_nDecimals;
  m_nSpreadRule = other.m_nSpreadRule;
  m_nLotSize = other.m_nLotSize;
  OnIDChanged();
  return *this;
}

bool CStockAttr::IsMyID(const std::string& id) const {
  if (id.empty()) return false;
  return win::EqualNoCase(id, m_strID) ||
         win::EqualNoCase(id, m_strReadID.empty() ? m_strID : m_strReadID);
}

int32_t CStockAttr::GetPriceString(int32_t price, std::string& out, int) const {
  if (price == FIELD_NO_VALUE) {
    out = "--";
    return price;
  }
  AppendFixed(price, std::clamp(m_nDecimals, 0, 9), out);
  return price;
}

int32_t CStockAttr::GetPriceChangeString(int32_t price, int32_t reference, std::string& out,
                                         int) const {
  if (price == FIELD_NO_VALUE || reference == FIELD_NO_VALUE) {
    out = "--";
    return FIELD_NO_VALUE;
  }
  // In 64 bits: two prices far apart must not wrap.
  const int64_t change = int64_t{price} - reference;
  if (change <= INT32_MIN || change > INT32_MAX) {
    out = "--";
    return FIELD_NO_VALUE;
  }
  out.clear();
  AppendFixed(static_cast<int32_t>(change), std::clamp(m_nDecimals, 0, 9), out);
  return static_cast<int32_t>(change);
}

int32_t CStockAttr::GetPriceChangeRatioString(int32_t price, int32_t reference, std::string& out,
                                              int) const {
  if (price == FIELD_NO_VALUE || reference == FIELD_NO_VALUE || reference == 0) {
    out = "--";
    return FIELD_NO_VALUE;
  }
  const int64_t change = int64_t{price} - reference;
  // Hundredths of a percent, rounded half away from zero as the quote's own ratio field.
  const long long ratio = std::llround(static_cast<double>(change) * 10000.0 / reference);
  const unsigned long long mag = ratio < 0 ? 0ULL - static_cast<unsigned long long>(ratio)
                                           : static_cast<unsigned long long>(ratio);
  char text[48];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", ratio < 0 ? "-" : "", mag / 100, mag % 100);
  out = text;
  if (change <= INT32_MIN || change > INT32_MAX) return FIELD_NO_VALUE;
  return static_cast<int32_t>(change);
}

void CStockAttr::FormatField(int field, int32_t value, std::string& out) const {
  if (value == FIELD_NO_VALUE) {
    out = "--";
    return;
  }
  char buf[48];
  if (IsPriceField(field)) {
    GetPriceString(value, out);
    return;
  }
  if (field == FIELD_TIME || field == FIELD_RANK_TIME || field == FIELD_ODD_TIME ||
      field == FIELD_ODD_TRIAL_TIME || field == FIELD_HK_CAS_START || field == FIELD_HK_CAS_END) {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", value / 3600, value / 60 % 60, value % 60);
  } else if (IsHundredthsField(field)) {
    AppendFixed(value, 2, out);
    return;
  } else if (field == FIELD_REF_SHARE) {
    AppendFixed(value, 4, out);
    return;
  } else if (field == FIELD_STATUS || field == FIELD_MARKET_STATE || field == FIELD_TRADE_SIDE ||
             field == FIELD_EXPRICE_KIND) {
    buf[0] = value > 0 && value < 128 ? static_cast<char>(value) : '\0';
    buf[1] = '\0';
  } else {
    std::snprintf(buf, sizeof buf, "%d", value);
  }
  out = buf;
}

int32_t CStockAttr::FindSpread(int32_t price, const void*) const {
  auto it = SpreadTable().find(m_nSpreadRule);
  if (it == SpreadTable().end() || it->second.bands.empty()) return 1;
  const int dec = std::clamp(m_nDecimals, 0, 9);
  // Bands are kept with four decimals; prices here have the symbol's.
  const int64_t p4 = dec <= 4 ? static_cast<int64_t>(price) * Pow10(4 - dec)
                              : static_cast<int64_t>(price) / Pow10(dec - 4);
  int64_t step4 = it->second.bands.front().second;
  for (const auto& [lower, step] : it->second.bands)
    if (p4 >= lower) step4 = step;
  const int64_t step = dec <= 4 ? step4 / Pow10(4 - dec) : step4 * Pow10(dec - 4);
  return static_cast<int32_t>(std::max<int64_t>(step, 1));
}

int32_t CStockAttr::CheckUpperPrice(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  const int32_t step = FindSpread(price);
  const int32_t r = price % step;
  return r == 0 ? price : price - r + step;
}

int32_t CStockAttr::FindUpperPrice(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  const int32_t on = CheckUpperPrice(price);
  if (on != price) return on;
  return price + FindSpread(price);
}

int32_t CStockAttr::FindLowerPrice(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  const int32_t step = FindSpread(price);
  const int32_t r = price % step;
  if (r != 0) return price - r;
  // At a band's lower edge the step below it is the smaller one.
  return price - FindSpread(price - 1);
}

int32_t CStockAttr::FindUpperPrice2(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  return price >= 0 ? FindUpperPrice(price) : -FindLowerPrice(-price);
}

int32_t CStockAttr::FindLowerPrice2(int32_t price) const {
  if (price == FIELD_NO_VALUE) return price;
  return price > 0 ? FindLowerPrice(price) : -FindUpperPrice(-price);
}

std::string CStockAttr::GetStockInfoString(int field) const {
  switch (field) {
    case FIELD_SYMBOL_ID:
      return m_strID;
    case FIELD_SYMBOL_NAME:
      return m_strName;
    case 186:
      return m_nLotSize > 0 ? std::to_string(m_nLotSize) : std::string();
    default:
      return {};
  }
}

int CStockAttr::GetQuoteAttrAndLength(void* out) const {
  QuoteRequest req{};
  const auto& ids = ListQuoteFieldIDs();
  req.nFields = std::min<int>(static_cast<int>(ids.size()), 24);
  req.nBaseLen = 0;
  for (int i = 0; i < req.nFields; ++i) {
    req.anFieldKind[i] = static_cast<int16_t>(ids[static_cast<size_t>(i)]);
    req.anFieldLen[i] = 4;
  }
  if (out) std::memcpy(out, &req, sizeof req);
  return req.nFields * 4;
}

BOOL CStockAttr::SetSpreadInfo() {
  void* records = nullptr;
  int count = 0;
  if (!MVGetSpreadRule(&records, &count) || !records) return FALSE;
  SpreadTable().clear();
  const auto* r = static_cast<const SpreadRuleRecord*>(records);
  for (int i = 0; i < count; ++i) {
    SpreadRule rule;
    for (int b = 0; b < std::min<int>(r[i].nBands, 20); ++b)
      rule.bands.emplace_back(r[i].aBand[b].nLower, r[i].aBand[b].nStep);
    SpreadTable()[r[i].nRuleID] = std::move(rule);
  }
  std::free(records);
  return TRUE;
}

void CStockAttr::FreeSpreadInfo() { SpreadTable().clear(); }

void CStockAttr::DebugStart() {
  Log().Write(QOLOG_INFO, "qoStock start: %zu keys, %zu spread rules", LiveKeys().Size(),
              SpreadTable().size());
}

// ---------------------------------------------------------------------------------------------
// CStockKey

CStockKey::CStockKey() { LiveKeys().File(this); }

CStockKey::CStockKey(std::string id, int symbolType, int subType)
    : CStockAttr(std::move(id), symbolType, subType) {
  LiveKeys().File(this);
}

CStockKey::~CStockKey() {
  Detach();
  if (!m_bDetachedCopy) LiveKeys().Remove(this);
}

void CStockKey::OnIDChanged() {
  if (!m_bDetachedCopy) LiveKeys().File(this);
}

bool CStockKey::TookInThisWalk(int type, const void* record) const {
  return m_nNoticeWalk == g_nNoticeWalk && m_nNoticeType == type &&
         std::memcmp(m_notice.data(), record, NoticeLength(type)) == 0;
}

void CStockKey::KeepNotice(int type, const void* record) {
  m_nNoticeWalk = g_nNoticeWalk;
  m_nNoticeType = type;
  std::memcpy(m_notice.data(), record, NoticeLength(type));
}

BOOL CStockKey::fnDupCopy(const CStockKey* source) {
  if (!source || source == this) return FALSE;
  Detach();
  m_pRelated.reset();
  m_bRelatedTried = true;  // a copy makes no keys of its own
  if (!m_bDetachedCopy) {
    // Out of the live list before the names change: no notice reaches a copy.
    LiveKeys().Remove(this);
    m_bDetachedCopy = true;
  }
  static_cast<CStockAttr&>(*this) = *source;
  m_nFreshWalk = 0;
  m_fields = source->m_fields;
  m_ticks = source->m_ticks;
  m_tradeTimes = source->m_tradeTimes;
  m_oddTradeTimes = source->m_oddTradeTimes;
  m_hist = source->m_hist;
  m_nEndDate = source->m_nEndDate;
  m_nTradingDate = source->m_nTradingDate;
  m_nDBLotSize = source->m_nDBLotSize;
  m_bAdjustData = source->m_bAdjustData;
  m_bQuoteValid = source->m_bQuoteValid;
  m_bQuoteUpdated = false;
  m_nStrikeDecimals = source->m_nStrikeDecimals;
  m_strProdCode = source->m_strProdCode;
  m_extAttrs = source->m_extAttrs;
  return TRUE;
}

void CStockKey::Attach(CMVSymbol* symbol) {
  Detach();
  m_pSymbol = symbol;
  // Serials are the handle's: another symbol's history is read in full.
  for (auto& entry : m_hist) entry.second.refill = entry.second.change = 0;
}

void CStockKey::Detach() {
  if (!m_pSymbol) return;
  if (m_bQuoteSubscribed) m_pSymbol->RemoveQuote(m_nQuoteHandle);
  std::set<int> engineLists;
  for (const auto& entry : m_ticks) engineLists.insert(EngineListOf(entry.first));
  for (int engineList : engineLists) m_pSymbol->RemoveTick(engineList, 0);
  MVReleaseSymbol(m_pSymbol);
  m_pSymbol = nullptr;
  m_bQuoteSubscribed = false;
}

BOOL CStockKey::Setup(const std::string& id, int kind, const void* baseRecord, const std::string&,
                      int, bool) {
  if (id.empty()) return FALSE;
  if (kind != 0 && kind != kKeyKindRanking) {
    // Other kinds (fixed pages, ...) need data the engine does not serve.
    Log().Write(QOLOG_INFO, "qoStock Setup(%s, kind %d): not available", id.c_str(), kind);
    return FALSE;
  }
  CMVSymbol* symbol = MVGetSymbol(id.c_str());
  if (!symbol) return FALSE;
  ProviderSymbolRecord rec{};
  if (baseRecord)
    std::memcpy(&rec, baseRecord, sizeof rec);
  else
    symbol->GetBaseAttr(sizeof rec, &rec);
  Attach(symbol);
  m_nFreshWalk = 0;
  m_fields.clear();
  m_ticks.clear();
  m_bQuoteValid = m_bQuoteUpdated = false;

  const std::string recID = FixedText(rec.szID, sizeof rec.szID);
  // The engine answers a continuous-month id with the contract it stands for: the key keeps the
  // id it was asked for and reads the contract.
  const bool readThrough = !recID.empty() && !win::EqualNoCase(recID, id);
  SetID(recID.empty() || readThrough ? win::UpperAscii(id) : recID);
  SetReadID(readThrough ? recID : std::string());
  SetName(FixedText(rec.szName, sizeof rec.szName));
  SetExchID(rec.nExchID);
  const SymbolAttrBlock attr = ReadSymbolAttr(rec);
  SetSymbolType(attr.nSymbolType);
  SetSubType(attr.nSubType);
  SetDecimalPt(attr.nDecimals);
  SetSpreadRule(attr.nTickRule);
  SetSpotID(FixedText(attr.szUnderlying, sizeof attr.szUnderlying));
  SetCurrency(CurrencyOfExchange(FixedText(attr.szExchCode, sizeof attr.szExchCode)));
  m_tradeTimes.clear();
  for (int32_t span : {rec.nSpan1, rec.nSpan2, attr.nSpan3, attr.nSpan4})
    if (span > 0) m_tradeTimes.push_back(span);
  m_oddTradeTimes.clear();
  for (int32_t span : ReadOddLotSpans(rec).anSpan)
    if (span > 0) m_oddTradeTimes.push_back(span);
  SetLotSize(attr.nLotSize > 0 ? attr.nLotSize : 0);
  if (attr.nLotSize > 0) m_fields[FIELD_LOT_SIZE] = attr.nLotSize;
  const ProductCodeBlock product = ReadProductCode(rec);
  m_strProdCode = FixedText(product.szProdCode, sizeof product.szProdCode);
  m_nStrikeDecimals = -1;
  if (attr.nStrike > 0 && attr.nStrike != FIELD_NO_VALUE) {
    m_fields[FIELD_STRIKE] = attr.nStrike;
    // The strike is kept in the underlying's scale.
    std::string spot;
    GetSpotID(spot);
    void* records = nullptr;
    int count = 0;
    if (!spot.empty() && MVGetBaseAttrs(spot.c_str(), &records, &count, 1) && records &&
        count == 1) {
      ProviderSymbolRecord under{};
      std::memcpy(&under, records, sizeof under);
      if (!FixedText(under.szID, sizeof under.szID).empty())
        m_nStrikeDecimals = ReadSymbolAttr(under).nDecimals;
    }
    std::free(records);
  }
  m_extAttrs.clear();
  m_pRelated.reset();
  m_bRelatedTried = false;
  m_bAdjustData = true;  // the engine serves the adjusted codes
  return TRUE;
}

BOOL CStockKey::SetupFixPage(const std::string& page, const std::string& appID) {
  m_nUpdatedFixPage = -1;
  return Setup(page, 0, nullptr, appID);
}

BOOL CStockKey::AddFixPage(int page, int value) {
  if (!m_pSymbol) return FALSE;
  m_pSymbol->AddFixPage(page, value);
  return TRUE;
}

void CStockKey::RemoveFixPage(int page, int value) {
  if (m_pSymbol) m_pSymbol->RemoveFixPage(page, value);
}

int CStockKey::ReadFixPageField(int page, int offset, int length, std::string& out) const {
  out.clear();
  if (!m_pSymbol || offset < 0 || length < 1) return 0;
  // The provider ends what it wrote with a zero byte: one more than asked.
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  if (FAILED(m_pSymbol->GetFixPage("", page, 0, buffer.data(), length, offset))) return 0;
  out.assign(buffer.c_str(), strnlen(buffer.c_str(), static_cast<size_t>(length)));
  return static_cast<int>(out.size());
}

bool CStockKey::ReadQuote() {
  bool any = false;
  if (!ReadQuoteFields(QuoteFieldIDs(), &any)) return false;
  // Only a key that reads the odd-lot trades (an odd-lot window's) takes the odd-lot quote.
  if (!m_oddTradeTimes.empty() && FollowsEngineList(TICK_ODD_TRADES))
    ReadQuoteFields(OddQuoteFieldIDs(), nullptr);
  if (GetExchID() == kHKRuleExchange && GetSymbolType() == kHKRuleSymbolType)
    ReadQuoteFields(HKRuleFieldIDs(), nullptr);
  m_bQuoteValid = any;
  return true;
}

bool CStockKey::ReadQuoteFields(const std::vector<int>& ids, bool* pAny) {
  if (!m_pSymbol) return false;
  bool any = false;
  for (size_t first = 0; first < ids.size(); first += 23) {
    QuoteRequest req{};
    // The first read also takes the base quote's leading date: the trading day the feed shows.
    const int base = first == 0 ? 1 : 0;
    req.nBaseLen = base * static_cast<int32_t>(sizeof(SimBaseQuote::nDate));
    req.nFields = static_cast<int32_t>(std::min<size_t>(23, ids.size() - first));
    for (int i = 0; i < req.nFields; ++i) {
      req.anFieldKind[i] = static_cast<int16_t>(ids[first + static_cast<size_t>(i)]);
      req.anFieldLen[i] = 4;
    }
    int32_t values[25] = {};
    int indexes[4] = {};
    if (FAILED(m_pSymbol->GetQuote("", sizeof req, &req, req.nBaseLen + req.nFields * 4, values, 4,
                                   indexes)))
      return false;
    if (base && values[0] > 0) m_nTradingDate = values[0];
    for (int i = 0; i < req.nFields; ++i) {
      const int field = req.anFieldKind[i];
      const int32_t v = values[base + i];
      if (v == FIELD_NO_VALUE) {
        m_fields.erase(field);
      } else {
        m_fields[field] = v;
        any = true;
      }
    }
  }
  if (pAny) *pAny = any;
  return true;
}

BOOL CStockKey::UpdateQuote() {
  if (!m_pSymbol) return FALSE;
  if (m_bQuoteSubscribed && m_nFreshWalk != 0 && m_nFreshWalk == g_nNoticeWalk) {
    // Read a moment ago for the notice this walk hands out; once only.
    m_nFreshWalk = 0;
    m_bQuoteUpdated = false;
    return TRUE;
  }
  m_nFreshWalk = 0;
  if (!m_bQuoteSubscribed) {
    m_pSymbol->AddQuote(m_nQuoteHandle);
    m_bQuoteSubscribed = true;
  }
  const bool ok = ReadQuote();
  m_bQuoteUpdated = false;
  return ok ? TRUE : FALSE;
}

BOOL CStockKey::UpdateOtherQuote() { return UpdateQuote(); }

BOOL CStockKey::SetUpInnerValueStockKey(int flag, const std::string& dataSet) {
  m_nInnerValueFlag = flag;
  m_strInnerValueDataSet = dataSet;
  static bool logged = false;  // keys live on the UI thread
  if (!logged) {
    logged = true;
    Log().Write(QOLOG_INFO, "qoStock SetUpInnerValueStockKey: inner-value series not available");
  }
  return FALSE;
}

int CStockKey::EngineTickCount(int tickID) const {
  if (!m_pSymbol) return 0;
  TickLayout layout;
  if (!KeyLayoutOf(tickID, GetSymbolType(), layout)) return 0;
  int start = 0, count = 0, total = 0;
  if (FAILED(m_pSymbol->GetTickArray("", EngineListOf(tickID), layout.size, &start, &count, 0,
                                     &total)))
    return 0;
  return std::max(total, 0);
}

bool CStockKey::ReadTicks(int tickID, TickList& list) {
  TickLayout layout;
  if (!m_pSymbol || !KeyLayoutOf(tickID, GetSymbolType(), layout)) return false;
  const bool chartMinutes = tickID == TICK_CHART_MINUTES;
  if (list.fields.empty()) {
    list.fields = layout.cells;
    if (chartMinutes) list.fields.push_back(FIELD_MINUTE_CUM_VOLUME);
    for (const TickLayout::Text& t : layout.texts) list.textFields.push_back(t.field);
  }
  const size_t width = list.fields.size();
  const int total = EngineTickCount(tickID);
  // A new day of the engine, or a list made anew as a whole: read afresh.
  if (total < list.count || IsSnapshotList(tickID) || GetSymbolType() == kListSymbolType) {
    list.values.clear();
    list.texts.clear();
    list.count = 0;
  }
  if (chartMinutes && list.count > 0 && total >= list.count) {
    // The newest minute is still growing: it is read again with the new ones.
    list.values.resize(list.values.size() - width);
    --list.count;
  }
  constexpr int kChunk = 256;
  std::vector<BYTE> buf;
  while (list.count < total) {
    const int want = std::min(kChunk, total - list.count);
    buf.assign(static_cast<size_t>(want) * static_cast<size_t>(layout.size), 0);
    int written = 0;
    if (FAILED(m_pSymbol->GetTick("", EngineListOf(tickID), list.count, want, layout.size,
                                  static_cast<int>(buf.size()), buf.data(), &written)) ||
        written <= 0)
      break;
    written = std::min(written, want);
    for (int r = 0; r < written; ++r) {
      const BYTE* rec = buf.data() + static_cast<size_t>(r) * static_cast<size_t>(layout.size);
      for (size_t c = 0; c < layout.cells.size(); ++c) {
        int32_t v;
        std::memcpy(&v, rec + c * 4, 4);
        // Minute bars carry HHMM; every list hands out seconds of the day.
        if ((tickID == TICK_MINUTES || chartMinutes) && layout.cells[c] == FIELD_TIME &&
            v != FIELD_NO_VALUE) {
          v = (v / 100 * 60 + v % 100) * 60;
          // The chart's minutes are stamped with their start; the bar ending at 00:00 starts at
          // 23:59.
          if (chartMinutes) v = (v + 86400 - 60) % 86400;
        }
        list.values.push_back(v);
      }
      for (const TickLayout::Text& t : layout.texts) {
        const char* text = reinterpret_cast<const char*>(rec + t.offset);
        list.texts.emplace_back(text, strnlen(text, t.size));
      }
      if (EngineListOf(tickID) == TICK_ODD_TRADES && list.count + r + 1 == total) {
        SimOddLotRecord odd;
        std::memcpy(&odd, rec, sizeof odd);
        TakeOddLotQuote(odd);
      }
      if (chartMinutes) {
        // The day's volume up to this minute: the previous record's plus this minute's.
        const size_t at = list.values.size() - layout.cells.size();
        const int32_t volume = list.values[at + 6];
        int64_t cumulative = volume == FIELD_NO_VALUE ? 0 : volume;
        if (at >= width) {
          const int32_t before = list.values[at - 1];
          if (before != FIELD_NO_VALUE) cumulative += before;
        }
        list.values.push_back(static_cast<int32_t>(std::min<int64_t>(cumulative, INT32_MAX)));
      }
    }
    list.count += written;
  }
  return true;
}

BOOL CStockKey::UpdateTick(int tickID, int, int) {
  if (!m_pSymbol) return FALSE;
  TickLayout layout;
  if (!KeyLayoutOf(tickID, GetSymbolType(), layout)) return FALSE;
  const bool engineFollowed = FollowsEngineList(EngineListOf(tickID));
  auto [it, added] = m_ticks.try_emplace(tickID);
  if (added && !engineFollowed) m_pSymbol->AddTick(EngineListOf(tickID), 0);
  return ReadTicks(tickID, it->second) ? TRUE : FALSE;
}

int CStockKey::ModifyHKTickID(int tickID) const {
  constexpr int kHongKongExchange = 7;
  return GetExchID() == kHongKongExchange && tickID == TICK_DEALER_QUOTES ? TICK_HK_BROKER_QUEUE
                                                                         : tickID;
}

BOOL CStockKey::UpdateNotsequenceTick(int tickID) {
  // A key without the engine keeps the records its owner gave it; texts go with their records.
  auto it = m_ticks.find(tickID);
  if (it != m_ticks.end() && m_pSymbol) {
    it->second.values.clear();
    it->second.texts.clear();
    it->second.count = 0;
  }
  return UpdateTick(tickID, 0, 0);
}

void CStockKey::RemoveTickID(int tickID) {
  auto it = m_ticks.find(tickID);
  if (it == m_ticks.end()) return;
  m_ticks.erase(it);
  // The engine's list stays subscribed while another list of the key is read from it.
  if (m_pSymbol && !FollowsEngineList(EngineListOf(tickID)))
    m_pSymbol->RemoveTick(EngineListOf(tickID), 0);
}

bool CStockKey::FollowsEngineList(int engineList) const {
  for (const auto& entry : m_ticks)
    if (EngineListOf(entry.first) == engineList) return true;
  return false;
}

BOOL CStockKey::IsTickUpdated(int tickID) const {
  auto it = m_ticks.find(tickID);
  const int held = it == m_ticks.end() ? 0 : it->second.count;
  if (it == m_ticks.end() && m_pSymbol) return EngineTickCount(tickID) > 0 ? TRUE : FALSE;
  return EngineTickCount(tickID) != held ? TRUE : FALSE;
}

void CStockKey::ClearBuffer(int flags) {
  if (!(flags & 1)) return;
  m_nFreshWalk = 0;
  if (m_pSymbol) m_pSymbol->ClearBuffer(flags, "");
  for (auto it = m_fields.begin(); it != m_fields.end();)
    it = IsAttrField(it->first) ? std::next(it) : m_fields.erase(it);
  m_extAttrs.clear();
  for (auto& [tickID, list] : m_ticks) {
    list.values.clear();
    list.count = 0;
  }
  m_bQuoteValid = m_bQuoteUpdated = false;
}

void CStockKey::UpdateData(int flags) {
  if (!(flags & 1) || !m_pSymbol) return;
  m_nFreshWalk = 0;
  m_pSymbol->UpdateData(flags, "");
  if (m_bQuoteSubscribed) ReadQuote();
  for (auto& [tickID, list] : m_ticks) ReadTicks(tickID, list);
}

int32_t CStockKey::GetFieldString(int field, std::string& out, int) const {
  std::string text;
  bool isText = true;
  switch (field) {
    case FIELD_SYMBOL_ID:
      GetID(text);
      break;
    case FIELD_SYMBOL_NAME:
      GetName(text);
      break;
    case FIELD_CALL_PUT:
      if (const char side = CallPut()) text.assign(1, side);
      break;
    case FIELD_UNDERLYING:
      GetSpotID(text);
      break;
    case FIELD_PROD_CODE:
      // The record's code; a key without one keeps the field's value.
      if (m_strProdCode.empty()) isText = false;
      text = m_strProdCode;
      break;
    default:
      isText = false;
  }
  if (isText) {
    out = text;
    return text.empty() ? FIELD_NO_VALUE : 0;
  }
  const int32_t v = GetField(field);
  if (field == FIELD_SPOT_QUOTE && v == FIELD_NO_VALUE) {
    // The value a derivative reads of its underlying: the key's own price (the reference
    // before the first trade).
    int32_t own = GetField(FIELD_LAST_PRICE);
    if (own == FIELD_NO_VALUE) own = GetField(FIELD_REF_PRICE);
    FormatField(FIELD_LAST_PRICE, own, out);
    return own;
  }
  if (field == FIELD_STRIKE && v != FIELD_NO_VALUE) {
    const int dec = m_nStrikeDecimals >= 0 ? m_nStrikeDecimals : GetDecimalPt();
    AppendFixed(v, std::clamp(dec, 0, 9), out);
    return v;
  }
  FormatField(field, v, out);
  return v;
}

bool CStockKey::GetFieldNumber(int field, double& number) const {
  // The branches of GetFieldString and FormatField whose text is the value's plain decimal:
  // value / 10^dec read back is the correctly rounded quotient, the double computed here.
  switch (field) {
    case FIELD_SYMBOL_ID:
    case FIELD_SYMBOL_NAME:
    case FIELD_CALL_PUT:
    case FIELD_UNDERLYING:
    case FIELD_TIME:
    case FIELD_RANK_TIME:
    case FIELD_HK_CAS_START:
    case FIELD_HK_CAS_END:
    case FIELD_STATUS:
    case FIELD_MARKET_STATE:
    case FIELD_TRADE_SIDE:
    case FIELD_EXPRICE_KIND:
      return false;
    default:
      break;
  }
  const int32_t v = GetField(field);
  if (v == FIELD_NO_VALUE) {
    number = FIELD_NO_VALUE;
    return true;
  }
  int dec = 0;
  if (field == FIELD_STRIKE)
    dec = m_nStrikeDecimals >= 0 ? m_nStrikeDecimals : GetDecimalPt();
  else if (IsPriceField(field))
    dec = GetDecimalPt();
  else if (IsHundredthsField(field))
    dec = 2;
  else if (field == FIELD_REF_SHARE)
    dec = 4;
  number = static_cast<double>(v) / static_cast<double>(Pow10(std::clamp(dec, 0, 9)));
  return true;
}

BOOL CStockKey::SetQuoteData(const void* data, const void* quoteAttr, int length, bool notify) {
  if (!data || !quoteAttr || length < 0) return FALSE;
  QuoteRequest req;
  std::memcpy(&req, quoteAttr, sizeof req);
  if (req.nFields < 0 || req.nFields > 24 || req.nBaseLen < 0) return FALSE;
  int64_t need = req.nBaseLen;
  for (int i = 0; i < req.nFields; ++i) {
    if (req.anFieldLen[i] < 0) return FALSE;
    need += req.anFieldLen[i];
  }
  if (need > length) return FALSE;
  m_nFreshWalk = 0;
  const auto* bytes = static_cast<const BYTE*>(data);
  int pos = req.nBaseLen;
  for (int i = 0; i < req.nFields; ++i) {
    const int len = req.anFieldLen[i];
    // Every field the key keeps is 32-bit; others are skipped.
    if (len == 4) {
      int32_t v;
      std::memcpy(&v, bytes + pos, sizeof v);
      if (v == FIELD_NO_VALUE)
        m_fields.erase(req.anFieldKind[i]);
      else
        m_fields[req.anFieldKind[i]] = v;
    }
    pos += len;
  }
  m_bQuoteValid = true;
  if (notify) m_bQuoteUpdated = true;
  return TRUE;
}

BOOL CStockKey::ReadExtAttrText(const std::string& id, int group, std::string& out) {
  out.clear();
  if (id.empty() || id.find(',') != std::string::npos) return FALSE;
  void* records = nullptr;
  int count = 0;
  const int ok = MVGetExtendAttr(id.c_str(), group, &records, &count);
  const bool got = ok && records && count >= 1;
  if (got) out = FixedText(static_cast<const char*>(records) + 2, MV_EXTENDED_ATTR_RECORD_SIZE - 2);
  std::free(records);
  return got ? TRUE : FALSE;
}

BOOL CStockKey::ParseExtAttr(const std::string& text, const std::string& name, std::string& out) {
  out.clear();
  const std::string want = win::UpperAscii(win::Trim(name));
  if (want.empty()) return FALSE;
  for (const std::string& pair : win::Split(text, ';')) {
    const size_t eq = pair.find('=');
    if (eq != std::string::npos && win::UpperAscii(win::Trim(pair.substr(0, eq))) == want) {
      out = win::Trim(pair.substr(eq + 1));
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CStockKey::GetExtAttrIntField(int group, const std::string& name, int& out) const {
  std::string text;
  if (!GetExtAttrField(group, name, text)) return FALSE;
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return FALSE;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return FALSE;
  out = static_cast<int>(value);
  return TRUE;
}

BOOL CStockKey::GetExtAttrField(int group, const std::string& name, std::string& out) const {
  out.clear();
  auto it = m_extAttrs.find(group);
  if (it == m_extAttrs.end()) {
    std::string id, text;
    GetReadID(id);
    // A refusal is not kept: the engine may serve it later.
    if (ReadExtAttrText(id, group, text)) it = m_extAttrs.emplace(group, text).first;
  }
  if (it != m_extAttrs.end() && ParseExtAttr(it->second, name, out)) return TRUE;
  // The side of an option or warrant is known from the symbol's kind when the engine has none.
  if ((group == EXT_ATTR_OPTION || group == EXT_ATTR_DERIVED) &&
      strcasecmp(name.c_str(), "V4") == 0)
    if (const char side = CallPut()) {
      out.assign(1, side);
      return TRUE;
    }
  return FALSE;
}

CStockKey* CStockKey::GetRelatedStockKey() const {
  if (m_pRelated || m_bRelatedTried || !m_pSymbol) return m_pRelated.get();
  m_bRelatedTried = true;
  std::string spot;
  GetSpotID(spot);
  if (spot.empty() || IsMyID(spot)) return nullptr;
  auto key = std::make_unique<CStockKey>();
  if (!key->Setup(spot)) {
    Log().Write(QOLOG_INFO, "qoStock related key %s: not set up", spot.c_str());
    return nullptr;
  }
  key->UpdateQuote();
  m_pRelated = std::move(key);
  return m_pRelated.get();
}

char CStockKey::CallPut() const {
  const int type = GetSymbolType(), sub = GetSubType();
  if (type == 3) return sub == 1 ? 'C' : sub == 2 ? 'P' : 0;  // options
  if (type == 1 && sub == 2) return 'C';                      // warrants are calls
  return 0;
}

double CStockKey::DerivedFigure(int field, const CStockKey* underlying, double price,
                                std::string& out) const {
  out = "--";
  if (field == FIGURE_UNDERLYING_PRICE) {
    double own = 0;
    if (!GetStockValue(own)) return kNoDouble;
    out = FormatDecimals(own, GetDecimalPt());
    return own;
  }
  const int32_t strikeRaw = GetField(FIELD_STRIKE);
  const char side = CallPut();
  if (strikeRaw == FIELD_NO_VALUE || strikeRaw <= 0 || !side) return kNoDouble;
  const int dec = std::clamp(m_nStrikeDecimals >= 0 ? m_nStrikeDecimals : GetDecimalPt(), 0, 9);
  const double strike = static_cast<double>(strikeRaw) / Pow10(dec);
  if (field == FIGURE_STRIKE) {
    out = FormatDecimals(strike, 2);
    return strike;
  }
  if (field != FIGURE_MONEYNESS) return kNoDouble;
  if (!(price > 0)) {
    const CStockKey* under = underlying ? underlying : GetRelatedStockKey();
    if (!under || !(under->GetStockValue(price) && price > 0)) return kNoDouble;
  }
  const double pct =
      side == 'C' ? (price - strike) * 100 / strike : (strike - price) * 100 / strike;
  out = FormatDecimals(pct, 2);
  return pct;
}

double CStockKey::GetWarrantFieldString(int field, const CStockKey* underlying, double price,
                                        std::string& out, int) const {
  return DerivedFigure(field, underlying, price, out);
}

double CStockKey::GetOptFieldString(int field, const CStockKey* underlying, double price,
                                    std::string& out, int) const {
  double value = 0;
  if (OptionFigure(field, underlying, price, value, out)) return value;
  return DerivedFigure(field, underlying, price, out);
}

double CStockKey::GetDoubleFieldString(int field, std::string& out) const {
  const int32_t v = GetFieldString(field, out);
  return static_cast<double>(v);
}

bool CStockKey::GetStockValue(double& out) const {
  int32_t v = GetField(FIELD_LAST_PRICE);
  if (v == FIELD_NO_VALUE) v = GetField(FIELD_REF_PRICE);
  if (v == FIELD_NO_VALUE) return false;
  out = static_cast<double>(v) / static_cast<double>(Pow10(std::clamp(GetDecimalPt(), 0, 9)));
  return true;
}

int CStockKey::GetTickCurrentIndex(int tickID) const {
  auto it = m_ticks.find(tickID);
  return it == m_ticks.end() ? 0 : it->second.count;
}

int32_t CStockKey::GetTickField(int tickID, int index, int field) const {
  auto it = m_ticks.find(tickID);
  if (it == m_ticks.end() || index < 0 || index >= it->second.count || field == 0)
    return FIELD_NO_VALUE;
  const TickList& list = it->second;
  const std::string* text = TickText(list, index, field);
  if (text) return text->empty() ? FIELD_NO_VALUE : 0;
  for (size_t c = 0; c < list.fields.size(); ++c)
    if (list.fields[c] == field)
      return list.values[static_cast<size_t>(index) * list.fields.size() + c];
  return FIELD_NO_VALUE;
}

const std::string* CStockKey::TickText(const TickList& list, int index, int field) {
  for (size_t c = 0; c < list.textFields.size(); ++c)
    if (list.textFields[c] == field) {
      const size_t at = static_cast<size_t>(index) * list.textFields.size() + c;
      return at < list.texts.size() ? &list.texts[at] : nullptr;
    }
  return nullptr;
}

int32_t CStockKey::GetTickFieldString(int tickID, int index, int field, std::string& out,
                                      int) const {
  auto it = m_ticks.find(tickID);
  if (it != m_ticks.end() && index >= 0 && index < it->second.count) {
    // A text field: the text itself, 0; FIELD_NO_VALUE with an empty text when it is empty.
    if (const std::string* text = TickText(it->second, index, field)) {
      out = *text;
      return text->empty() ? FIELD_NO_VALUE : 0;
    }
  }
  const int32_t v = GetTickField(tickID, index, field);
  FormatField(field, v, out);
  return v;
}

int CStockKey::GetTradeTime(int n) const {
  return n >= 0 && n < static_cast<int>(m_tradeTimes.size()) ? m_tradeTimes[static_cast<size_t>(n)]
                                                             : 0;
}

int CStockKey::GetOddTradeTime(int n) const {
  return n >= 0 && n < static_cast<int>(m_oddTradeTimes.size())
             ? m_oddTradeTimes[static_cast<size_t>(n)]
             : 0;
}

void CStockKey::TakeOddLotQuote(const SimOddLotRecord& r) {
  const std::pair<int, int32_t> fields[] = {
      {FIELD_ODD_LAST, r.trade.nPrice},
      {FIELD_ODD_TIME, r.trade.nTime},
      {FIELD_ODD_CHANGE, r.nChange},
      {FIELD_ODD_CHANGE_RATIO, r.nChangeRatio},
      {FIELD_ODD_TOTAL_VOLUME, r.trade.nTotalVolume},
      {FIELD_ODD_PREV_PRICE, r.nPrevPrice},
      {FIELD_ODD_REF_PRICE, r.nReference}, {FIELD_ODD_UPPER_LIMIT, r.nLimitUp},
      {FIELD_ODD_LOWER_LIMIT, r.nLimitDown}};
  for (const auto& [field, value] : fields) {
    if (value == FIELD_NO_VALUE)
      m_fields.erase(field);
    else
      m_fields[field] = value;
  }
  // A new match moves the rest of the odd-lot quote (its book, totals and trial) too.
  ReadQuoteFields(OddQuoteFieldIDs(), nullptr);
}

int CStockKey::OnMVSDataNotify(int type, const void* record) {
  if (!record) return 0;
  if (type != MVS_Sunrise && type != MVS_SymbolChange && type != MVS_SymbolTick &&
      type != MVS_SymbolTickListChange && type != MVS_SymbolTickArray &&
      type != MVS_SymbolFixPageChange)
    return 0;
  // Every symbol notice starts with the symbol id.
  if (!IsMyID(FixedText(static_cast<const char*>(record), MV_SYMBOL_ID_SIZE))) return 0;
  m_nUpdatedFixPage = -1;

  if (type == MVS_SymbolFixPageChange) {
    // The page number follows the id; the page's change list is the reader's.
    int16_t page = 0;
    std::memcpy(&page, static_cast<const char*>(record) + MV_SYMBOL_ID_SIZE, sizeof page);
    m_nUpdatedFixPage = page;
    return 1;
  }

  if (type == MVS_SymbolTickListChange) {
    NotifyTickListChange change;
    std::memcpy(&change, record, sizeof change);
    // Every list of the key read from the engine's list that changed.
    bool read = false;
    for (auto& [tickID, list] : m_ticks)
      if (EngineListOf(tickID) == change.nTickIndex) {
        ReadTicks(tickID, list);
        read = true;
      }
    if (!read) return 0;
    KeepNotice(type, record);
    return 1;
  }
  if (type == MVS_Sunrise) {
    // A new trading day: what the key holds belongs to the day before.
    ClearBuffer(1);  // also drops the extended attributes read so far
    if (m_bQuoteSubscribed) ReadQuote();
    for (auto& [tickID, list] : m_ticks) ReadTicks(tickID, list);
    KeepNotice(type, record);
    return 1;
  }
  m_nFreshWalk = 0;
  NotifySymbolQuote q;
  std::memcpy(&q, record, sizeof q);
  const int n = std::clamp<int>(q.nCount, 0, MV_NOTIFY_MAX_FIELDS);
  for (int i = 0; i < n; ++i) {
    if (q.anValue[i] == FIELD_NO_VALUE)
      m_fields.erase(q.anFieldID[i]);
    else
      m_fields[q.anFieldID[i]] = q.anValue[i];
  }
  if (n > 0) m_bQuoteValid = true;
  m_bQuoteUpdated = true;
  if (type == MVS_SymbolChange && m_bQuoteSubscribed) {
    const bool bestMoved = std::any_of(q.anFieldID, q.anFieldID + n, [](int field) {
      return field == FIELD_BID_PRICE1 || field == FIELD_BID_VOLUME1 || field == FIELD_ASK_PRICE1 ||
             field == FIELD_ASK_VOLUME1;
    });
    if (bestMoved) ReadQuoteFields(DepthFieldIDs(), nullptr);
  }
  if (type == MVS_SymbolTick) {
    // The engine posts a round's trades in place of its quote change, and the feed's trade
    // notices carry the trade only: a key that follows the quote reads it anew.
    if (m_bQuoteSubscribed && ReadQuote()) m_nFreshWalk = g_nNoticeWalk;
    auto it = m_ticks.find(TICK_TRADES);
    if (it != m_ticks.end()) ReadTicks(TICK_TRADES, it->second);
    // The chart's minutes are made of the trades: the newest minute follows each trade.
    it = m_ticks.find(TICK_CHART_MINUTES);
    if (it != m_ticks.end()) ReadTicks(TICK_CHART_MINUTES, it->second);
  }
  KeepNotice(type, record);
  return 1;
}

// ---- program-wide tables ----

BOOL CStockKey::SetExchInfo() {
  void* records = nullptr;
  int count = 0;
  if (!MVGetExch(&records, &count, 1) || !records) return FALSE;
  ExchTable().clear();
  const auto* r = static_cast<const MVExchRecord*>(records);
  for (int i = 0; i < count; ++i)
    ExchTable().push_back({r[i].nExchID, FixedText(r[i].szName, sizeof r[i].szName), 1});
  std::free(records);
  return TRUE;
}

void CStockKey::SetExchInfo(std::vector<StockExchInfo> records) {
  ExchTable() = std::move(records);
}

void CStockKey::FreeExchInfo() { ExchTable().clear(); }

BOOL CStockKey::SetSymbolTypeInfo() {
  void* records = nullptr;
  int count = 0;
  if (!MVGetSymbolType(&records, &count) || !records) return FALSE;
  SymbolTypeTable().clear();
  const auto* r = static_cast<const SymbolTypeRecord*>(records);
  for (int i = 0; i < count; ++i)
    SymbolTypeTable().push_back(
        {r[i].nExchID, r[i].nType, r[i].nSubType, FixedText(r[i].szName, sizeof r[i].szName)});
  std::free(records);
  return TRUE;
}

void CStockKey::FreeSymbolTypeInfo() { SymbolTypeTable().clear(); }

BOOL CStockKey::SetTADataInfo() {
  void* records = nullptr;
  int count = 0;
  if (!MVGetTAData(&records, &count)) return FALSE;
  TADataCount() = count;
  std::free(records);
  return TRUE;
}

void CStockKey::FreeTADataInfo() { TADataCount() = 0; }

namespace {

// The engine serves the names of the price levels, the posted-quote dealers, the symbol
// categories, the Hong Kong brokers, the futures and options products, the ranking industries,
// the option series, the option products' arbitrage futures and the sector groups.
constexpr int kServedInfoKinds[] = {INFO_PRICE_LEVEL_NAMES, INFO_POSTED_DEALERS,
                                    INFO_SYMBOL_CATEGORIES, INFO_HK_BROKERS,
                                    INFO_PRODUCTS,          INFO_RANK_INDUSTRIES,
                                    INFO_OPTION_SERIES,     INFO_OPTION_ARBITRAGE_FUTURES,
                                    INFO_SECTOR_GROUPS};

bool IsServedInfoKind(int kind) {
  return std::find(std::begin(kServedInfoKinds), std::end(kServedInfoKinds), kind) !=
         std::end(kServedInfoKinds);
}

// The engine's records of a served kind, one "text<TAB>text..." line each.
void FetchInfoRows(int kind, StockInfoArray& rows) {
  MVAddInfoData(kind);
  void* data = nullptr;
  int size = 0;
  if (MVGetInfoData(kind, &data, &size) && data) {
    std::vector<std::string> lines = win::Split(
        std::string(static_cast<const char*>(data), static_cast<size_t>(std::max(size, 0))), '\n');
    for (const std::string& line : lines)
      if (!line.empty()) rows.push_back(win::Split(line, '\t'));
  }
  std::free(data);
}

}  // namespace

BOOL CStockKey::AddInfoData(int kind) {
  auto [it, added] = InfoTable().emplace(kind, StockInfoArray{});
  // A served kind still empty is asked again.
  if (IsServedInfoKind(kind)) {
    if (it->second.empty()) FetchInfoRows(kind, it->second);
    return TRUE;
  }
  if (added)
    Log().Write(QOLOG_INFO, "qoStock AddInfoData(%d): the engine serves no information data", kind);
  return TRUE;
}

BOOL CStockKey::GetInfoStringArray(int kind, const std::string& name, const StockInfoRecord** out,
                                   const void*, int) {
  if (out) *out = nullptr;
  const StockInfoArray* records = GetInfoArray(kind);
  if (!records || !out) return FALSE;
  for (const StockInfoRecord& record : *records)
    if (!record.empty() && record[0] == name) {
      *out = &record;
      return TRUE;
    }
  return FALSE;
}

BOOL CStockKey::SetInfoData(int kind) {
  auto it = InfoTable().find(kind);
  if (it == InfoTable().end()) return FALSE;
  // The engine changed the records of a kind already added: they are read again.
  if (IsServedInfoKind(kind)) {
    StockInfoArray rows;
    FetchInfoRows(kind, rows);
    it->second = std::move(rows);
  }
  return TRUE;
}

void CStockKey::RemoveInfoData(int kind) {
  if (InfoTable().erase(kind) == 0) return;
  if (IsServedInfoKind(kind)) MVRemoveInfoData(kind);
}

void CStockKey::FreeInfoData() { InfoTable().clear(); }

void CStockKey::SetInfoRecords(int kind, StockInfoArray rows) {
  InfoTable()[kind] = std::move(rows);
}

const StockInfoArray* CStockKey::GetInfoArray(int kind) {
  auto it = InfoTable().find(kind);
  return it == InfoTable().end() ? nullptr : &it->second;
}

const std::vector<StockExchInfo>& CStockKey::GetExchInfo() { return ExchTable(); }

bool CStockKey::GetExchName(int exch, std::string& out) {
  for (const StockExchInfo& e : ExchTable())
    if (e.nID == exch) {
      out = e.strName;
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------------------------

int qoStockMVSDataNotify(HWND, WPARAM wParam, LPARAM lParam) {
  const int type = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  switch (type) {
    case MVS_ExchChange:
      if (!ExchTable().empty()) CStockKey::SetExchInfo();
      return 1;
    case MVS_SpreadTableChange:
      CStockAttr::SetSpreadInfo();
      return 1;
    case MVS_Sunrise:
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange:
    case MVS_SymbolTickArray: {
      if (!record) return 0;
      // The keys of the notice's symbol; the hub gives every message to the windows first, so a
      // key a window handed the notice to is current already.
      const char* id = static_cast<const char*>(record);
      const auto& named = LiveKeys().Find(std::string_view(id, strnlen(id, MV_SYMBOL_ID_SIZE)));
      // A copy: a key's work may file or drop keys.
      CStockKey* few[8];
      std::vector<CStockKey*> many;
      CStockKey** walk = few;
      const size_t n = named.size();
      if (n > std::size(few)) {
        many = named;
        walk = many.data();
      } else {
        std::copy(named.begin(), named.end(), few);
      }
      for (size_t i = 0; i < n; ++i) {
        CStockKey* key = walk[i];
        // Gone meanwhile (a key made or dropped while another took the notice).
        if (n > 1 && !LiveKeys().Contains(key)) continue;
        if (key->IsSetup() && !key->TookInThisWalk(type, record))
          key->OnMVSDataNotify(type, record);
      }
      ++g_nNoticeWalk;
      return 1;
    }
    default:
      return 0;
  }
}

void qoStockFini() {
  for (CStockKey* key : LiveKeys().All()) key->ReleaseEngine();
  CStockKey::FreeInfoData();
  CStockKey::FreeTADataInfo();
  CStockKey::FreeSymbolTypeInfo();
  CStockKey::FreeExchInfo();
  CStockAttr::FreeSpreadInfo();
}
