#include "MVRTSP/SimRTProxy.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "feed/SymbolAttr.h"
#include "feed/QuoteRecords.h"
#include "MVSim/SimOddLot.h"
#include "MVSim/SimOddQuote.h"
#include "MVSim/SimOrderQueue.h"
#include "feed/OddQuoteFields.h"
#include "MVSim/SimDealer.h"
#include "MVSim/SimHKRules.h"
#include "MVSim/SimHT.h"
#include "MVSim/SimBlockTrades.h"
#include "MVSim/SimTickNotes.h"
#include "MVSim/SimEmerging.h"
#include "MVSim/SimMoneyMarket.h"
#include "MVSim/SimTelePages.h"
#include "MVSim/SimThread.h"
#include "feed/Fields.h"
#include "win/Path.h"

using namespace mvsim;

namespace {

// The quote fields a quote-change callback carries (24 at most).
constexpr SHORT kChangeFields[] = {
    FIELD_REF_PRICE,   FIELD_OPEN_PRICE,   FIELD_HIGH_PRICE,   FIELD_LOW_PRICE,  FIELD_UPPER_LIMIT,
    FIELD_LOWER_LIMIT, FIELD_INNER_VOLUME, FIELD_OUTER_VOLUME, FIELD_BID_PRICE1, FIELD_BID_VOLUME1,
    FIELD_ASK_PRICE1,  FIELD_ASK_VOLUME1,  FIELD_TIME,         FIELD_LAST_PRICE, FIELD_BEST_BID,
    FIELD_BEST_ASK,    FIELD_TICK_VOLUME,  FIELD_TOTAL_VOLUME, FIELD_TRADE_SIDE, FIELD_AVG_PRICE,
    FIELD_CHANGE,      FIELD_CHANGE_RATIO, FIELD_PREV_PRICE,   FIELD_TRADE_COUNT};
static_assert(std::size(kChangeFields) <= 24);
constexpr int kTicksPerRound = 16;

struct FieldName {
  int id;
  const char* name;
};
constexpr FieldName kFieldNames[] = {{FIELD_STATUS, "Status"},
                                     {FIELD_REF_PRICE, "Reference"},
                                     {FIELD_OPEN_PRICE, "Open"},
                                     {FIELD_HIGH_PRICE, "High"},
                                     {FIELD_LOW_PRICE, "Low"},
                                     {FIELD_UPPER_LIMIT, "LimitUp"},
                                     {FIELD_LOWER_LIMIT, "LimitDown"},
                                     {FIELD_MARKET_STATE, "MarketMark"},
                                     {FIELD_PREV_VOLUME, "PrevVolume"},
                                     {FIELD_INNER_VOLUME, "InnerVolume"},
                                     {FIELD_OUTER_VOLUME, "OuterVolume"},
                                     {17, "Bid1"},
                                     {18, "Bid2"},
                                     {19, "Bid3"},
                                     {20, "Bid4"},
                                     {21, "Bid5"},
                                     {22, "BidVol1"},
                                     {23, "BidVol2"},
                                     {24, "BidVol3"},
                                     {25, "BidVol4"},
                                     {26, "BidVol5"},
                                     {27, "Ask1"},
                                     {28, "Ask2"},
                                     {29, "Ask3"},
                                     {30, "Ask4"},
                                     {31, "Ask5"},
                                     {32, "AskVol1"},
                                     {33, "AskVol2"},
                                     {34, "AskVol3"},
                                     {35, "AskVol4"},
                                     {36, "AskVol5"},
                                     {FIELD_BID_ORDER_VOL, "BidOrderVolume"},
                                     {FIELD_BID_ORDERS, "BidOrders"},
                                     {FIELD_ASK_ORDER_VOL, "AskOrderVolume"},
                                     {FIELD_ASK_ORDERS, "AskOrders"},
                                     {FIELD_TIME, "Time"},
                                     {FIELD_LAST_PRICE, "Last"},
                                     {FIELD_BEST_BID, "BestBid"},
                                     {FIELD_BEST_ASK, "BestAsk"},
                                     {FIELD_TICK_VOLUME, "TickVolume"},
                                     {FIELD_TOTAL_VOLUME, "TotalVolume"},
                                     {FIELD_TRADE_SIDE, "Side"},
                                     {FIELD_AVG_PRICE, "Average"},
                                     {FIELD_CHANGE, "Change"},
                                     {FIELD_CHANGE_RATIO, "ChangeRatio"},
                                     {FIELD_PREV_PRICE, "PrevPrice"},
                                     {FIELD_BID_SIDE_TOTAL, "BidSideTotal"},
                                     {FIELD_ASK_SIDE_TOTAL, "AskSideTotal"},
                                     {FIELD_LOT_SIZE, "LotSize"},
                                     {FIELD_TRADE_COUNT, "TradeCount"}};

// The extra fields a symbol's record lists after the base quote: the five levels and the
// trade-side fields.
constexpr SHORT kRecordFields[24] = {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                     29, 30, 31, 32, 33, 34, 35, 36, 14, 15, 53, 82};

int Hhmmss(int seconds) { return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60; }

int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

SimTickRecord TickRecord(const SimTick& t, int index, int ymd) {
  SimTickRecord r{};
  r.nIndex = index;
  r.nPrice = t.price;
  r.nVolume = t.volume;
  r.nTotalVolume = Clamp32(t.total);
  r.nSide = static_cast<unsigned char>(t.side);
  r.nBid = t.bid;
  r.nAsk = t.ask;
  r.nInner = Clamp32(t.inner);
  r.nOuter = Clamp32(t.outer);
  r.nDate = ymd;
  r.nTime = TimeOfDay(t.time);
  r.nHigh = t.high;
  r.nLow = t.low;
  return r;
}

SimStatsRecord StatsRecordOf(const StatsRecord& record, int ymd) {
  const StatsFigures& f = record.figures;
  SimStatsRecord r{};
  r.nDate = ymd;
  r.nTime = record.time;
  r.nBidOrders = Clamp32(f.bidOrders);
  r.nBidOrderVol = Clamp32(f.bidVolume);
  r.nAskOrders = Clamp32(f.askOrders);
  r.nAskOrderVol = Clamp32(f.askVolume);
  r.nTrades = Clamp32(f.trades);
  r.nTradeVol = Clamp32(f.tradeVolume);
  r.nLimitBidOrders = Clamp32(f.limitBidOrders);
  r.nLimitBidVol = Clamp32(f.limitBidVolume);
  r.nLimitAskOrders = Clamp32(f.limitAskOrders);
  r.nLimitAskVol = Clamp32(f.limitAskVolume);
  return r;
}

// Writes a value into a field of nLength bytes (1, 2, 4 or 8; longer fields get the four bytes
// and zeros).
void PutValue(void* dest, int length, int32_t value) {
  if (!dest || length <= 0) return;
  auto* out = static_cast<BYTE*>(dest);
  if (length == 1) {
    out[0] = static_cast<BYTE>(value);
  } else if (length == 2) {
    const auto v = static_cast<int16_t>(value);
    std::memcpy(out, &v, 2);
  } else if (length == 8) {
    const int64_t v = value;
    std::memcpy(out, &v, 8);
  } else {
    std::memset(out, 0, static_cast<size_t>(length));
    if (length >= 4) std::memcpy(out, &value, 4);
  }
}

// Copies a record into a slot of size bytes, cut or zero-padded.
void PutRecord(BYTE* dest, int size, const void* record, int recordSize) {
  const int n = std::min(size, recordSize);
  std::memcpy(dest, record, static_cast<size_t>(n));
  if (size > n) std::memset(dest + n, 0, static_cast<size_t>(size - n));
}

SimDealRecord DealRecordOf(const SimTickRecord& trade, const DealFields& f) {
  return SimDealRecord{trade, f.serial, f.dealClass, f.subClass, f.term, f.kind};
}

// The board lot's reference and limits as of a moment: the odd lots' too.
struct OddLotPrices {
  int32_t reference = FIELD_NO_VALUE;
  int32_t limitUp = FIELD_NO_VALUE;
  int32_t limitDown = FIELD_NO_VALUE;
};

// One odd-lot trade as tick list 58 carries it: the trade record and the odd-lot fields.
SimOddLotRecord OddLotRecordOf(const OddLotMatch& m, int index, int ymd, const OddLotPrices& q) {
  SimOddLotRecord r{};
  SimTick t;
  t.time = m.time;
  t.price = m.price;
  t.volume = Clamp32(m.volume);
  t.total = m.cumVolume;
  t.side = m.side;
  t.bid = m.bid;
  t.ask = m.ask;
  t.high = m.price;
  t.low = m.price;
  r.trade = TickRecord(t, index, ymd);
  const int32_t ref = q.reference;
  r.nChange = ref > 0 ? m.price - ref : FIELD_NO_VALUE;
  r.nChangeRatio =
      ref > 0 ? static_cast<int32_t>(std::lround((m.price - ref) * 10000.0 / ref)) : FIELD_NO_VALUE;
  r.nOpen = m.open;
  r.nBarHigh = m.high;
  r.nBarLow = m.low;
  r.nPriceDiff = m.priceDiff;
  r.nReference = ref;
  r.nLimitUp = q.limitUp;
  r.nLimitDown = q.limitDown;
  r.nPrevPrice = m.prevPrice;
  return r;
}

// The real-time part of a symbol's record: the quote layout and today's prices.
void FillRealtimePart(const CSimMarket& market, const SimSymbol& symbol,
                      ProviderSymbolRecord& record) {
  record.nBaseLen = sizeof(SimBaseQuote);
  for (int i = 0; i < 24; ++i) {
    record.anFieldKind[i] = kRecordFields[i];
    record.anFieldLen[i] = 4;
  }
  const SimMoment now = market.Clock().Now();
  const SimQuote q = market.Quote(symbol, now.day, now.seconds);
  SymbolAttrBlock attr = ReadSymbolAttr(record);
  attr.nReference = q.Get(FIELD_REF_PRICE);
  attr.nLimitUp = q.Get(FIELD_UPPER_LIMIT);
  attr.nLimitDown = q.Get(FIELD_LOWER_LIMIT);
  attr.nTradeDate = YmdFromDay(q.day);
  WriteSymbolAttr(record, attr);
}

// The quote block a thread is reading (CSimRTItem::OpenQuoteBlock): which item, the moment,
// what is left of it and a copy of the quote's fields. Plain data, so that no constructor runs
// for each thread.
struct QuoteBlock {
  uint64_t item;  // the item's serial; 0: none open
  SimMoment at;
  int fieldsLeft;        // field reads the block still answers
  int indexesLeft;       // -1 before GetIndexCount, then the indexes still to read
  int64_t openedCoarse;  // the coarse clock at the opening, nanoseconds
  int day;               // the quote's trading day and trades
  int trades;
  std::array<int32_t, kSimQuoteFields> fields;
};
static_assert(sizeof(SimQuote::fields) == sizeof(QuoteBlock::fields));
thread_local QuoteBlock t_block{};
std::atomic<uint64_t> g_nItemSerial{0};

// A request names 24 fields at most.
constexpr int kBlockFields = 24;
// A block the engine left open (a read of the base quote and some fields, no indexes) ends by
// itself: it answers for 100 ms of the coarse clock at most. The engine's reads of a quote take
// microseconds; the span only keeps a thread that was held up in the middle of one from
// mixing two moments.
constexpr int64_t kBlockLifeNs = 100000000;

int64_t CoarseNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}


// The lists made from a day's trades that name no trade of their own: the corrected trades, the
// single-price orders and the block trades. A reader takes the block quotes and the open
// declarations whole; the others grow.
constexpr int kNoteLists[] = {TICK_EXPRICE, TICK_SINGLE_BA_ORDERS, TICK_BLOCK_QUOTES,
                              TICK_BLOCK_DECLARED, TICK_BLOCK_MATCHED};

bool HasNoteList(const SimSymbol& s, int kind) {
  if (kind == TICK_EXPRICE) return HasCorrectedTrades(s);
  if (kind == TICK_SINGLE_BA_ORDERS) return HasSingleBAOrders(s);
  if (kind == TICK_BLOCK_QUOTES || kind == TICK_BLOCK_DECLARED || kind == TICK_BLOCK_MATCHED)
    return HasBlockTrades(s);
  return false;
}

bool IsNoteSnapshot(int kind) { return kind == TICK_BLOCK_QUOTES || kind == TICK_BLOCK_DECLARED; }

template <size_t N>
void PutCode(char (&dest)[N], const std::string& code) {
  std::strncpy(dest, code.c_str(), N - 1);
}

// The records of such a list after `trades` trades of trading day td, from `start` at most
// `count` of `length` bytes each into out; without out, how many there are.
int NoteList(const CSimMarket& market, const SimSymbol& s, int kind, int td, int trades,
             int start, int count, int length, BYTE* out) {
  if (!HasNoteList(s, kind) || trades <= 0) return 0;
  auto data = market.Day(s, td);
  if (!data) return 0;
  const uint64_t seed = market.Settings().seed;
  int total = 0, written = 0;
  auto put = [&](const auto& r) {
    if (out && total >= start && written < count) {
      PutRecord(out + static_cast<size_t>(written) * static_cast<size_t>(length), length, &r,
                sizeof r);
      ++written;
    }
    ++total;
  };
  if (kind == TICK_EXPRICE) {
    for (int position : CorrectedTradesOf(seed, s, *data, trades)) {
      SimExPriceRecord r{};
      r.nIndex = total;
      r.nPosition = position;
      PutCode(r.szKind, kCorrectedMark);
      put(r);
    }
  } else if (kind == TICK_SINGLE_BA_ORDERS) {
    for (const SingleBAOrder& o : SingleBAOrdersOf(seed, s, *data, trades))
      put(SimSingleBARecord{total, TimeOfDay(o.time), o.price, o.volume, total});
  } else if (kind == TICK_BLOCK_QUOTES) {
    for (const BlockQuote& q : BlockQuotesOf(seed, s, *data, trades)) {
      SimBlockQuoteRecord r{q.bid, q.bidVolume, q.ask, q.askVolume, {}};
      PutCode(r.szCode, s.id);
      put(r);
    }
  } else {
    const auto rows = kind == TICK_BLOCK_DECLARED ? BlockDeclaredOf(seed, s, *data, trades)
                                                  : BlockMatchedOf(seed, s, *data, trades);
    for (const BlockRow& b : rows) {
      SimBlockPairRecord r{TimeOfDay(b.time), b.side, b.price, b.volume, b.pair, {}};
      PutCode(r.szCode, s.id);
      put(r);
    }
  }
  return out ? written : total;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CSimRTItem

CSimRTItem::CSimRTItem(std::shared_ptr<CSimMarket> market, const SimSymbol& symbol)
    : m_market(std::move(market)), m_symbol(symbol), m_nSerial(++g_nItemSerial) {}

int CSimRTItem::AddRef() { return ++m_refs; }

int CSimRTItem::Release() {
  const int left = --m_refs;
  if (left == 0) delete this;
  return left;
}

int CSimRTItem::GetBaseQuote(const char*, void* pDest, int nBaseLen) {
  // Every read of a quote starts here, so the quote's fields and indexes that follow are
  // answered as of this moment (a null destination opens the block too).
  const SimMoment now = m_market->Clock().Now();
  OpenQuoteBlock(now);
  if (!pDest || nBaseLen <= 0) return 0;
  const QuoteBlock& q = t_block;
  auto get = [&q](int id) {
    return id >= 0 && id < static_cast<int>(q.fields.size()) ? q.fields[static_cast<size_t>(id)]
                                                             : FIELD_NO_VALUE;
  };
  SimBaseQuote b{};
  b.nDate = YmdFromDay(q.day);
  b.nTime = get(FIELD_TIME);
  b.nTrades = q.trades;
  b.nReference = get(FIELD_REF_PRICE);
  b.nOpen = get(FIELD_OPEN_PRICE);
  b.nHigh = get(FIELD_HIGH_PRICE);
  b.nLow = get(FIELD_LOW_PRICE);
  b.nLast = get(FIELD_LAST_PRICE);
  b.nTotalVolume = get(FIELD_TOTAL_VOLUME);
  b.nTickVolume = get(FIELD_TICK_VOLUME);
  b.nBid = get(FIELD_BEST_BID);
  b.nAsk = get(FIELD_BEST_ASK);
  b.nLimitUp = get(FIELD_UPPER_LIMIT);
  b.nLimitDown = get(FIELD_LOWER_LIMIT);
  b.nChange = get(FIELD_CHANGE);
  b.nAverage = get(FIELD_AVG_PRICE);
  PutRecord(static_cast<BYTE*>(pDest), nBaseLen, &b, sizeof b);
  return 1;
}

// The quote kept for the item is the one of the latest moment asked; the block takes a copy
// of its fields, so that the reads that follow need neither the clock nor the lock.
void CSimRTItem::OpenQuoteBlock(const SimMoment& at) const {
  QuoteBlock& block = t_block;
  {
    std::lock_guard lock(m_keptLock);
    if (!m_quote || !(m_quoteAt == at)) {
      if (!m_quote) m_quote = std::make_unique<SimQuote>();
      *m_quote = m_market->Quote(m_symbol, at.day, at.seconds);
      m_quoteAt = at;
    }
    block.fields = m_quote->fields;
    block.day = m_quote->day;
    block.trades = m_quote->trades;
  }
  block.item = m_nSerial;
  block.at = at;
  block.fieldsLeft = kBlockFields;
  block.indexesLeft = -1;
  block.openedCoarse = CoarseNs();
}

bool CSimRTItem::BlockField(int nField, int32_t& value) const {
  QuoteBlock& block = t_block;
  if (block.item != m_nSerial || block.fieldsLeft <= 0 || block.indexesLeft >= 0) return false;
  if (CoarseNs() - block.openedCoarse > kBlockLifeNs) {
    block.item = 0;
    return false;
  }
  --block.fieldsLeft;
  value = nField >= 0 && nField < static_cast<int>(block.fields.size())
              ? block.fields[static_cast<size_t>(nField)]
              : FIELD_NO_VALUE;
  return true;
}

bool CSimRTItem::BlockMoment(SimMoment& at, bool index) const {
  QuoteBlock& block = t_block;
  if (block.item != m_nSerial || block.indexesLeft <= 0) return false;
  at = block.at;
  // The last index ends the block.
  if (index && --block.indexesLeft == 0) block.item = 0;
  return true;
}

int32_t CSimRTItem::QuoteField(const SimMoment& at, int nField) const {
  std::lock_guard lock(m_keptLock);
  if (!m_quote || !(m_quoteAt == at)) {
    if (!m_quote) m_quote = std::make_unique<SimQuote>();
    *m_quote = m_market->Quote(m_symbol, at.day, at.seconds);
    m_quoteAt = at;
  }
  return m_quote->Get(nField);
}

int CSimRTItem::MinuteCount(const SimMoment& at) const {
  std::lock_guard lock(m_keptLock);
  if (!m_hasMinutes || !(m_minutesAt == at)) {
    m_minutes = m_market->DayMinuteCount(m_symbol, at.day, at.seconds);
    m_minutesAt = at;
    m_hasMinutes = true;
  }
  return m_minutes;
}

int CSimRTItem::ListCount(int nField, const SimMoment& at) const {
  if (nField == kTickTrades || nField == TICK_PV_TRADES)
    return m_market->TradeCount(m_symbol, at.day, at.seconds);
  if (nField == kTickMinutes) return MinuteCount(at);
  if (IsStatsKind(nField)) return m_market->StatsCount(m_symbol, nField, at.day, at.seconds);
  if (nField == TICK_PRICE_VOLUME)
    return static_cast<int>(m_market->PriceVolumes(m_symbol, at.day, at.seconds).size());
  if (IsAuctionList(nField)) return AuctionCount(*m_market, m_symbol, nField, at.day, at.seconds);
  if (nField == kTickBrokerQueue) return BrokerQueueCount(*m_market, m_symbol, at);
  if (nField == kTickDealerQuotes) return DealerQuoteCount(*m_market, m_symbol, at);
  if (IsOrderQueueList(nField)) return OrderQueueCount(*m_market, m_symbol, nField, at);
  if (HasNoteList(m_symbol, nField)) {
    const auto [td, seconds] = m_market->Shown(m_symbol, at.day, at.seconds);
    return NoteList(*m_market, m_symbol, nField, td,
                    m_market->TradeCount(m_symbol, at.day, at.seconds), 0, 0, 0, nullptr);
  }
  // The HT tables' lists: the trades with their code, and the statistics by traded minute.
  if (IsHTList(nField) && HasHTLists(m_symbol)) {
    const int trades = m_market->TradeCount(m_symbol, at.day, at.seconds);
    if (nField == kTickHTTrades) return trades;
    const auto [td, seconds] = m_market->Shown(m_symbol, at.day, at.seconds);
    auto data = m_market->Day(m_symbol, td);
    return data ? static_cast<int>(HTStatsOf(data->ticks, trades).size()) : 0;
  }
  return 0;
}

int CSimRTItem::GetCurrentIndex(const char*, int k) {
  SimMoment at;
  if (!BlockMoment(at, true)) at = m_market->Clock().Now();
  if (k == 1) return ListCount(kTickTrades, at);
  if (k == 2) return ListCount(kTickMinutes, at);
  // A market symbol's statistics lists follow, in the order of kStatsKinds.
  const int slot = k - 3;
  if (IsStatsMarket(m_symbol) && slot >= 0 && slot < static_cast<int>(kStatsKinds.size()))
    return ListCount(kStatsKinds[static_cast<size_t>(slot)], at);
  return 0;
}

int CSimRTItem::GetIndexCount() {
  const int count = IsStatsMarket(m_symbol) ? 2 + static_cast<int>(kStatsKinds.size()) : 2;
  // The fields of an open block are over; its indexes follow.
  QuoteBlock& block = t_block;
  if (block.item == m_nSerial) {
    if (block.indexesLeft < 0 && count > 0 && CoarseNs() - block.openedCoarse <= kBlockLifeNs)
      block.indexesLeft = count;
    else
      block.item = 0;
  }
  return count;
}

int CSimRTItem::GetField(const char*, int nField, int nStart, int nCount, SHORT nLength,
                         void* pDest) {
  if (nStart < 0) {
    int32_t value = 0;
    if (nField == FIELD_SYMBOL_UNIT) {  // an emerging stock's trading unit
      value = SymbolUnitField(m_symbol);
    } else if (IsHKRuleField(nField)) {  // a Hong Kong stock's market rules
      const SimMoment at = m_market->Clock().Now();
      value = HKRuleField(*m_market, m_symbol, at.day, at.seconds, nField);
    } else if (IsOddQuoteField(nField)) {  // the odd-lot quote (MVSim/SimOddQuote.h)
      const SimMoment at = m_market->Clock().Now();
      value = OddQuoteField(*m_market, m_symbol, at.day, at.seconds, nField);
    } else if (!BlockField(nField, value)) {
      value = QuoteField(m_market->Clock().Now(), nField);
    }
    PutValue(pDest, nLength, value);
    return value;
  }
  const SimMoment now = m_market->Clock().Now();
  if (!pDest || nCount <= 0 || nLength <= 0) return 0;
  auto* out = static_cast<BYTE*>(pDest);
  int written = 0;
  if (nField == kTickTrades || nField == TICK_PV_TRADES) {
    const auto [td, seconds] = m_market->Shown(m_symbol, now.day, now.seconds);
    const int total = m_market->TradeCount(m_symbol, now.day, now.seconds);
    auto data = m_market->Day(m_symbol, td);
    const bool deals = nField == kTickTrades && IsMoneyMarket(m_symbol);
    for (int i = nStart; data && i < total && written < nCount; ++i, ++written) {
      const SimTickRecord r = TickRecord(data->ticks[static_cast<size_t>(i)], i, YmdFromDay(td));
      if (deals) {  // a money-market deal carries its fields after the trade
        const SimDealRecord d = DealRecordOf(r, DealOf(m_market->Settings().seed, m_symbol, td, i));
        PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &d, sizeof d);
        continue;
      }
      PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
    }
  } else if (nField == kTickMinutes) {
    const auto bars = m_market->DayMinutes(m_symbol, now.day, now.seconds);
    for (int i = nStart; i < static_cast<int>(bars.size()) && written < nCount; ++i, ++written) {
      const SimBar& b = bars[static_cast<size_t>(i)];
      const SimMinuteRecord r{b.date, b.time, b.open, b.high, b.low, b.close, Clamp32(b.volume), 0};
      PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
    }
  } else if (nField == TICK_PRICE_VOLUME) {
    const auto list = m_market->PriceVolumes(m_symbol, now.day, now.seconds);
    for (int i = nStart; i < static_cast<int>(list.size()) && written < nCount; ++i, ++written) {
      const PriceVolumeEntry& e = list[static_cast<size_t>(i)];
      const SimPriceVolumeRecord r{e.price, Clamp32(e.volume), e.side == '1' ? '0' : '1'};
      PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
    }
  } else if (nField == kTickOddTrades) {
    // The odd-lot trades carry their change, bar and difference after the trade record.
    const auto [td, seconds] = m_market->Shown(m_symbol, now.day, now.seconds);
    const auto list = m_market->OddLotMatches(m_symbol, now.day, now.seconds);
    const SimQuote q = m_market->Quote(m_symbol, now.day, now.seconds);
    const OddLotPrices prices{q.Get(FIELD_REF_PRICE), q.Get(FIELD_UPPER_LIMIT),
                              q.Get(FIELD_LOWER_LIMIT)};
    for (int i = nStart; i < static_cast<int>(list.size()) && written < nCount; ++i, ++written) {
      const SimOddLotRecord r =
          OddLotRecordOf(list[static_cast<size_t>(i)], i, YmdFromDay(td), prices);
      PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
    }
  } else if (IsAuctionList(nField)) {
    const auto [td, seconds] = m_market->Shown(m_symbol, now.day, now.seconds);
    const auto list = AuctionList(*m_market, m_symbol, nField, now.day, now.seconds);
    for (int i = nStart; i < static_cast<int>(list.size()) && written < nCount; ++i, ++written) {
      const SimTickRecord r = TickRecord(list[static_cast<size_t>(i)], i, YmdFromDay(td));
      PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
    }
  } else if (nField == kTickBrokerQueue) {
    written = WriteBrokerQueue(*m_market, m_symbol, now, nStart, nCount, nLength, out);
  } else if (nField == kTickDealerQuotes) {
    written = WriteDealerQuotes(*m_market, m_symbol, now, nStart, nCount, nLength, out);
  } else if (IsOrderQueueList(nField)) {
    written = WriteOrderQueue(*m_market, m_symbol, nField, now, nStart, nCount, nLength, out);
  } else if (HasNoteList(m_symbol, nField)) {
    const auto [td, seconds] = m_market->Shown(m_symbol, now.day, now.seconds);
    written = NoteList(*m_market, m_symbol, nField, td,
                       m_market->TradeCount(m_symbol, now.day, now.seconds), nStart, nCount,
                       nLength, out);
  } else if (IsHTList(nField) && HasHTLists(m_symbol)) {
    const auto [td, seconds] = m_market->Shown(m_symbol, now.day, now.seconds);
    const int total = m_market->TradeCount(m_symbol, now.day, now.seconds);
    auto data = m_market->Day(m_symbol, td);
    if (data && nField == kTickHTTrades) {
      for (int i = nStart; i < total && written < nCount; ++i, ++written) {
        SimHTTradeRecord r{};
        r.trade = TickRecord(data->ticks[static_cast<size_t>(i)], i, YmdFromDay(td));
        std::strncpy(r.szCode, m_symbol.id.c_str(), sizeof r.szCode - 1);
        PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
      }
    } else if (data) {
      const auto stats = HTStatsOf(data->ticks, total);
      for (int i = nStart; i < static_cast<int>(stats.size()) && written < nCount; ++i, ++written) {
        const HTStatsEntry& e = stats[static_cast<size_t>(i)];
        SimStatsRecord r{};
        r.nDate = YmdFromDay(td);
        r.nTime = TimeOfDay(e.time);
        r.nBidOrders = e.bidOrders;
        r.nBidOrderVol = e.bidVolume;
        r.nAskOrders = e.askOrders;
        r.nAskOrderVol = e.askVolume;
        PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
      }
    }
  } else if (IsStatsKind(nField)) {
    const auto [td, seconds] = m_market->Shown(m_symbol, now.day, now.seconds);
    const int total = m_market->StatsCount(m_symbol, nField, now.day, now.seconds);
    auto stats = m_market->Stats(m_symbol, td);
    const std::vector<StatsRecord>* list = stats ? stats->List(nField) : nullptr;
    for (int i = nStart; list && i < total && written < nCount; ++i, ++written) {
      const SimStatsRecord r = StatsRecordOf((*list)[static_cast<size_t>(i)], YmdFromDay(td));
      PutRecord(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
    }
  }
  return written;
}

// The tele page's bytes [a, a + b) as of now into pszText (room for b + 1), zero-terminated; their
// number, 0 for another page or a range outside it.
int CSimRTItem::GetFixPage(const char*, SHORT nPage, SHORT, char* pszText, int b, int a) {
  if (!pszText || b < 1 || a < 0 || a >= mvsim::kTelePageSize ||
      nPage != mvsim::kTelePageNumber || !mvsim::HasTelePage(m_symbol))
    return 0;
  const int revision = mvsim::TelePageRevision(m_market->Clock().Now().seconds);
  const std::string page = mvsim::TelePageText(m_market->Settings().seed, m_symbol, revision);
  const int n = std::min(b, mvsim::kTelePageSize - a);
  std::memcpy(pszText, page.data() + a, static_cast<size_t>(n));
  pszText[n] = '\0';
  return n;
}

int CSimRTItem::GetTickIndex(int nValue) { return nValue; }

int CSimRTItem::GetFieldNo(SHORT nKind) { return nKind; }

int CSimRTItem::GetBaseAttr(ProviderSymbolRecord* pRecord) {
  if (!pRecord) return 0;
  FillRealtimePart(*m_market, m_symbol, *pRecord);
  return 1;
}

void CSimRTItem::ClearBuffer() {}

void CSimRTItem::UpdateData(int, int) {}

int CSimRTItem::GetTickArray(const char*, int nField, SHORT, int, int* pnStart, int* pnCount,
                             int* pnResult) {
  const int total = ListCount(nField, m_market->Clock().Now());
  if (pnStart) *pnStart = std::clamp(*pnStart, 0, total);
  if (pnCount && pnStart) *pnCount = std::clamp(*pnCount, 0, total - *pnStart);
  if (pnResult) *pnResult = total;
  return 1;
}

int CSimRTItem::AskPageupTickData(int, int, int) { return 1; }  // every trade is at hand

int CSimRTItem::SetValue(int) { return 1; }

int CSimRTItem::SetValues(int, int, int, int) { return 1; }

int CSimRTItem::MergeMinData(int, void*, void*, int, int, int, MergeMinRequest*) { return 0; }

// ---------------------------------------------------------------------------------------------
// CSimRTProxy

CSimRTProxy::~CSimRTProxy() { Terminate(); }

int CSimRTProxy::Init(const char* pszConfigFolder, const char*, const char*) {
  if (!pszConfigFolder) return 0;
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_market) return 1;
  m_market = SharedMarket(pszConfigFolder);
  m_log.Open(nullptr, "QO", "MVRTSP");
  m_log.Write(QOLOG_INFO, "MVRTSP Init: %zu symbols, seed %llu, speed %g",
              m_market->Master().Symbols().size(),
              static_cast<unsigned long long>(m_market->Settings().seed),
              m_market->Settings().speed);
  return 1;
}

int CSimRTProxy::Connect(const char*, ConnectionInfo*) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_market) return 0;
  if (m_connected) return 1;
  m_market->Clock().StartIfIdle();
  {
    std::lock_guard<std::mutex> stop(m_stopLock);
    m_stop = false;
  }
  m_thread = std::thread(&CSimRTProxy::Run, this);
  m_connected = true;
  m_connectTime = static_cast<int64_t>(std::time(nullptr));
  const SimMoment now = m_market->Clock().Now();
  m_log.Write(QOLOG_INFO, "MVRTSP Connect: market time %d %06d", YmdFromDay(now.day),
              Hhmmss(now.seconds));
  return 1;
}

void CSimRTProxy::Disconnect() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_connected) return;
    m_connected = false;
  }
  {
    std::lock_guard<std::mutex> stop(m_stopLock);
    m_stop = true;
  }
  m_wake.notify_all();
  JoinWorker(m_thread);
  m_log.Write(QOLOG_INFO, "MVRTSP Disconnect");
}

void CSimRTProxy::Terminate() {
  Disconnect();
  std::lock_guard<std::mutex> guard(m_lock);
  for (auto& [serial, item] : m_items) item->Release();
  m_items.clear();
  m_watch.clear();
  ++m_watchGen;
  m_batches.clear();
  m_exchanges.clear();
  m_market.reset();
}

const SimSymbol* CSimRTProxy::Resolve(SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) const {
  if (!m_market) return nullptr;
  const CSymbolMaster& master = m_market->Master();
  const SimSymbol* s = master.BySerial(nSymNo2);
  if (s && s->exchange == nSymNo1) return s;
  if (!pszFeedName || !*pszFeedName) return nullptr;
  if ((s = master.Find(pszFeedName)) || (s = master.FindList(pszFeedName))) return s;
  if ((s = master.FindByCode(pszFeedName, nSymNo1))) return s;
  return master.FindListByCode(pszFeedName, nSymNo1);
}

bool CSimRTProxy::IsWatched(int serial, const Watch& w) const {
  if (w.quoteRefs > 0 || w.tickRefs > 0) return true;
  const SimSymbol* s = m_market ? m_market->Master().BySerial(serial) : nullptr;
  return s && m_exchanges.count(s->exchange);
}

void CSimRTProxy::GetExchangeChanges(int nExch, ReferenceChangeList& changes) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_exchanges.count(nExch)) changes.push_back(std::to_string(nExch) + "|");
}

int CSimRTProxy::RemoveExchange(int nExch) {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_exchanges.erase(nExch) ? 1 : 0;
}

int CSimRTProxy::AddExchange(int nExch) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_market || !m_market->Master().FindExchange(nExch)) return 0;
  m_exchanges.insert(nExch);
  ++m_watchGen;
  for (const SimSymbol& s : m_market->Master().Symbols())
    if (s.exchange == nExch) m_watch[s.serial];  // reported from the next round on
  return 1;
}

int CSimRTProxy::OpenBatch(bool add) {
  std::lock_guard<std::mutex> guard(m_lock);
  const int id = m_nextBatch++;
  m_batches[id] = Batch{add, {}};
  return id;
}

void CSimRTProxy::PutInBatch(bool add, int nBatch, SHORT nSymNo1, SHORT nSymNo2,
                             const char* pszFeedName) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_batches.find(nBatch);
  const SimSymbol* s = Resolve(nSymNo1, nSymNo2, pszFeedName);
  if (it != m_batches.end() && it->second.add == add && s) it->second.serials.push_back(s->serial);
}

int CSimRTProxy::BeginAddBatch() { return OpenBatch(true); }

void CSimRTProxy::AddToBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName) {
  PutInBatch(true, nBatch, nSymNo1, nSymNo2, pszFeedName);
}

int CSimRTProxy::CommitAddBatch(int nBatch, int, int, int, ReferenceChangeList& changes) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_batches.find(nBatch);
  if (it == m_batches.end() || !it->second.add) return 0;
  std::string items;
  ++m_watchGen;
  for (int serial : it->second.serials) {
    Watch& w = m_watch[serial];
    if (w.quoteRefs++ > 0) continue;
    const SimSymbol& s = *m_market->Master().BySerial(serial);
    items += (items.empty() ? "" : ",") + s.code + "." + std::to_string(s.exchange);
    w.lastTrades = -1;  // the new subscriber gets the whole quote in the next round
    w.renewals = ++m_renewalSeq;
  }
  m_batches.erase(it);
  if (!items.empty()) changes.push_back("|" + items);
  return 1;
}

int CSimRTProxy::BeginRemoveBatch() { return OpenBatch(false); }

void CSimRTProxy::RemoveFromBatch(int nBatch, SHORT nSymNo1, SHORT nSymNo2,
                                  const char* pszFeedName) {
  PutInBatch(false, nBatch, nSymNo1, nSymNo2, pszFeedName);
}

int CSimRTProxy::CommitRemoveBatch(int nBatch, int, int, ReferenceChangeList& changes) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_batches.find(nBatch);
  if (it == m_batches.end() || it->second.add) return 0;
  std::string items;
  for (int serial : it->second.serials) {
    auto w = m_watch.find(serial);
    if (w == m_watch.end() || w->second.quoteRefs == 0) continue;
    if (--w->second.quoteRefs > 0) continue;
    const SimSymbol& s = *m_market->Master().BySerial(serial);
    items += (items.empty() ? "-" : ",-") + s.code + "." + std::to_string(s.exchange);
    if (w->second.tickRefs == 0) m_watch.erase(w), ++m_watchGen;
  }
  m_batches.erase(it);
  if (!items.empty()) changes.push_back("|" + items);
  return 1;
}

int CSimRTProxy::AddTick(int, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName, int) {
  std::lock_guard<std::mutex> guard(m_lock);
  const SimSymbol* s = Resolve(nSymNo1, nSymNo2, pszFeedName);
  if (!s) return 0;
  ++m_watchGen;
  Watch& w = m_watch[s->serial];
  if (w.tickRefs++ == 0 && w.quoteRefs == 0) w.lastTrades = -1, w.renewals = ++m_renewalSeq;
  return 1;
}

int CSimRTProxy::RemoveTick(int, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName, int) {
  std::lock_guard<std::mutex> guard(m_lock);
  const SimSymbol* s = Resolve(nSymNo1, nSymNo2, pszFeedName);
  auto w = s ? m_watch.find(s->serial) : m_watch.end();
  if (w == m_watch.end() || w->second.tickRefs == 0) return 0;
  if (--w->second.tickRefs == 0 && w->second.quoteRefs == 0) m_watch.erase(w), ++m_watchGen;
  return 1;
}

int CSimRTProxy::AddFixPage(SHORT nPage, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                            int) {
  std::lock_guard<std::mutex> guard(m_lock);
  const SimSymbol* s = Resolve(nSymNo1, nSymNo2, pszFeedName);
  if (!s || nPage != mvsim::kTelePageNumber || !mvsim::HasTelePage(*s)) return 0;
  ++m_fixPages[s->serial].refs;
  return 1;
}

int CSimRTProxy::RemoveFixPage(SHORT nPage, SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName,
                               int) {
  std::lock_guard<std::mutex> guard(m_lock);
  const SimSymbol* s = Resolve(nSymNo1, nSymNo2, pszFeedName);
  auto it = s && nPage == mvsim::kTelePageNumber ? m_fixPages.find(s->serial) : m_fixPages.end();
  if (it == m_fixPages.end()) return 0;
  if (--it->second.refs <= 0) m_fixPages.erase(it);
  return 1;
}

void CSimRTProxy::ReportFixPages() {
  struct Change {
    std::string code;
    int exchange;
    std::string list;
  };
  std::vector<Change> changes;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_market || m_fixPages.empty()) return;
    const int revision = mvsim::TelePageRevision(m_market->Clock().Now().seconds);
    for (auto& [serial, page] : m_fixPages) {
      const SimSymbol* s = m_market->Master().BySerial(serial);
      if (!s || page.revision == revision) continue;
      // The first look only marks the revision the reader took with the page.
      if (page.revision >= 0) {
        std::string list;
        if (revision == page.revision + 1) {
          const auto [offset, length] = mvsim::TelePageChange(revision);
          list = std::to_string(offset) + "," + std::to_string(length);
        }
        changes.push_back({s->code, s->exchange, list});
      }
      page.revision = revision;
    }
  }
  for (const Change& c : changes)
    CallSink([&](IRTProxySink& sink) {
      sink.OnSymbolFixPageChange(c.code, c.exchange, mvsim::kTelePageNumber, &c.list);
    });
}

IRTItem* CSimRTProxy::GetItem(SHORT nSymNo1, SHORT nSymNo2, const char* pszFeedName, int) {
  std::lock_guard<std::mutex> guard(m_lock);
  const SimSymbol* s = Resolve(nSymNo1, nSymNo2, pszFeedName);
  return s ? ItemLocked(*s) : nullptr;
}

IRTItem* CSimRTProxy::ItemLocked(const SimSymbol& s) {
  IRTItem*& item = m_items[s.serial];
  if (!item) {
    if (s.IsList())
      item = new CSimListItem(m_market, s);
    else
      item = new CSimRTItem(m_market, s);
  }
  return item;
}

int CSimRTProxy::AddNews(const char*) { return 0; }
int CSimRTProxy::RemoveNews(const char*) { return 0; }
IRTNewsSymbol* CSimRTProxy::GetNewsSymbol(const char*, const char*) { return nullptr; }
int CSimRTProxy::GetNewsProviderSymbol(const char*, void*) { return 0; }

void CSimRTProxy::RegisterSink(IRTProxySink* pSink) {
  std::lock_guard<std::mutex> guard(m_sinkLock);
  m_sink = pSink;
}

void CSimRTProxy::UnregisterSink(IRTProxySink* pSink) {
  // Waits for a callback in progress: the sink may be destroyed right after.
  std::lock_guard<std::mutex> guard(m_sinkLock);
  if (m_sink == pSink || !pSink) m_sink = nullptr;
}

// The sink's run of callbacks for a scope (IRTProxySink::OnRunBegin), ended on every way out.
class CSimRTProxy::SinkRun {
 public:
  explicit SinkRun(IRTProxySink* pSink) : m_pSink(pSink) {
    if (m_pSink) m_pSink->OnRunBegin();
  }
  ~SinkRun() {
    if (m_pSink) m_pSink->OnRunEnd();
  }
  SinkRun(const SinkRun&) = delete;
  SinkRun& operator=(const SinkRun&) = delete;

 private:
  IRTProxySink* m_pSink;
};

template <typename F>
void CSimRTProxy::CallSink(F&& call) {
  std::lock_guard<std::mutex> guard(m_sinkLock);
  CallSinkHeld(call);
}

template <typename F>
void CSimRTProxy::CallSinkHeld(F&& call) {
  if (m_sink) {
    call(*m_sink);
    // Only the feed thread counts: no locked add for each call.
    m_frames.store(m_frames.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  }
}

int CSimRTProxy::GetFieldInfo(void** ppRecords, SHORT* pnCount) {
  if (!ppRecords || !pnCount) return 0;
  const size_t n = std::size(kFieldNames);
  auto* records = static_cast<SimFieldInfo*>(std::calloc(n, sizeof(SimFieldInfo)));
  if (!records) return 0;
  for (size_t i = 0; i < n; ++i) {
    records[i].nField = static_cast<int16_t>(kFieldNames[i].id);
    records[i].nLength = 4;
    PutText(records[i].szName, sizeof records[i].szName, kFieldNames[i].name);
  }
  *ppRecords = records;
  *pnCount = static_cast<SHORT>(n);
  return 1;
}

int CSimRTProxy::GetFrameStat(FrameStatRecord** ppRecord) {
  if (!ppRecord) return 0;
  *ppRecord = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_connected) return 0;
  }
  auto* r = static_cast<FrameStatRecord*>(std::calloc(1, sizeof(FrameStatRecord)));
  if (!r) return 0;
  r->nFirstTime = static_cast<int32_t>(m_connectTime.load());
  r->nSecondTime = static_cast<int32_t>(m_lastFrameTime.load());
  r->nFirstCount = m_frames.load();
  r->nSecondCount = m_ticks.load();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    r->nThirdCount = static_cast<int32_t>(m_watch.size());
  }
  *ppRecord = r;
  return 1;
}

void CSimRTProxy::SetAuth(const char*, const char*, const char*) {}  // nothing to sign in to
void CSimRTProxy::UpdateData(const char*, int, int) {}
int CSimRTProxy::BridgeCall(int, int, int, int, int) { return 0; }
int CSimRTProxy::UpdateNews(const char*) { return 0; }

int CSimRTProxy::GetServerClock(int* pnDate, int* pnTime) {
  std::shared_ptr<CSimMarket> market;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    market = m_market;
  }
  if (!market) return 0;
  const SimMoment now = market->Clock().Now();
  if (pnDate) *pnDate = YmdFromDay(now.day);
  if (pnTime) *pnTime = Hhmmss(now.seconds);
  return 1;
}

int CSimRTProxy::GetServerTime() {
  int date = 0, time = 0;
  return GetServerClock(&date, &time) ? time : 0;
}

int CSimRTProxy::GetServerDate() {
  int date = 0, time = 0;
  return GetServerClock(&date, &time) ? date : 0;
}

void CSimRTProxy::SetPullWindow(int nStart, int nEnd, int nFreq) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_pullStart = nStart;
  m_pullEnd = nEnd;
  m_pullFreq = nFreq;
}

void CSimRTProxy::GetPullWindow(int& nStart, int& nEnd, int& nFreq) const {
  std::lock_guard<std::mutex> guard(m_lock);
  nStart = m_pullStart;
  nEnd = m_pullEnd;
  nFreq = m_pullFreq;
}

int CSimRTProxy::BeginBackProc() { return 0; }
void CSimRTProxy::AddBackProcItem(int, SHORT, SHORT, const char*) {}
int CSimRTProxy::RunBackProc(int) { return 0; }
int CSimRTProxy::AbortBackProc(int) { return 0; }
void CSimRTProxy::OnDBForward(int) {}

int CSimRTProxy::FillBaseAttr(SHORT nSymNo1, SHORT nSymNo2, ProviderSymbolRecord* pRecord) {
  std::shared_ptr<CSimMarket> market;
  const SimSymbol* s = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    s = Resolve(nSymNo1, nSymNo2, nullptr);
    market = m_market;
  }
  if (!s || !pRecord) return 0;
  FillRealtimePart(*market, *s, *pRecord);
  return 1;
}

void CSimRTProxy::SetExch(const char*) {}
int CSimRTProxy::GetPullState() { return 0; }  // the simulated feed pushes
int CSimRTProxy::SetEcho(int) { return 1; }
int CSimRTProxy::SetNoDelay(int) { return 1; }
int CSimRTProxy::SetMonitorSymbol(int) { return 1; }
int CSimRTProxy::SetExchBackup(int, int) { return 1; }
int CSimRTProxy::SubStrategys(int) { return 0; }
int CSimRTProxy::UnSubStrategys(int) { return 0; }
int CSimRTProxy::AddAlertEvent(int) { return 0; }
int CSimRTProxy::RemoveAlertEvent(int) { return 0; }

int CSimRTProxy::IsSymbolInUse(const char* pszCode, SHORT nExch) {
  std::lock_guard<std::mutex> guard(m_lock);
  const SimSymbol* s =
      m_market && pszCode ? m_market->Master().FindByCode(pszCode, nExch) : nullptr;
  if (!s && m_market && pszCode) s = m_market->Master().FindListByCode(pszCode, nExch);
  if (!s) return 0;
  auto w = m_watch.find(s->serial);
  return w != m_watch.end() && IsWatched(s->serial, w->second) ? 1 : 0;
}

int CSimRTProxy::SetValue58(int) { return 0; }
int CSimRTProxy::SetValue59(int) { return 0; }
int CSimRTProxy::AddAlertTS(const std::vector<int>&, const std::vector<int>&,
                            const std::vector<std::string>&) {
  return 0;
}
int CSimRTProxy::RemoveAlertTS(const std::vector<int>&, const std::vector<int>&,
                               const std::vector<std::string>&) {
  return 0;
}
int CSimRTProxy::AddCallBackDataEvent(int, int) { return 0; }
int CSimRTProxy::RemoveCallBackDataEvent(int, int) { return 0; }
int CSimRTProxy::AddCallBackData(int, const std::vector<int>&, const std::vector<int>&,
                                 const std::vector<std::string>&) {
  return 0;
}
int CSimRTProxy::RemoveCallBackData(int, const std::vector<int>&, const std::vector<int>&,
                                    const std::vector<std::string>&) {
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The feed thread

void CSimRTProxy::Run() {
  // 100: connected. The code's name, MV_STATUS_CONNECTED, lives in the engine's client API, a
  // layer above this one.
  CallSink([](IRTProxySink& sink) { sink.OnSystemStatus(100); });
  auto lastClock = std::chrono::steady_clock::now() - std::chrono::seconds(2);
  // Rounds start every 50 ms, however long a round takes; a late round starts the next at once.
  constexpr auto kRound = std::chrono::milliseconds(50);
  auto next = std::chrono::steady_clock::now();
  for (;;) {
    Step();
    const auto realNow = std::chrono::steady_clock::now();
    if (realNow - lastClock >= std::chrono::seconds(1)) {
      lastClock = realNow;
      int date = 0, time = 0;
      if (GetServerClock(&date, &time))
        CallSink([&](IRTProxySink& sink) { sink.OnServerDateTime(date, time); });
      ReportFixPages();
    }
    next = std::max(next + kRound, realNow);
    std::unique_lock<std::mutex> stop(m_stopLock);
    if (m_wake.wait_until(stop, next, [this] { return m_stop; })) break;
  }
}

void CSimRTProxy::Step() {
  std::shared_ptr<CSimMarket> market;
  // Kept from round to round: a round's copy of 20,000 watches is megabytes to allocate anew.
  std::vector<std::pair<int, Watch>>& work = m_work;
  std::vector<CSimListItem*>& lists = m_workLists;  // of the list symbols in work, a reference each
  work.clear();
  lists.clear();
  m_workNodes.clear();
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    market = m_market;
    // The watches' places, kept while no watch comes or goes: walking the map's 20,000 cold
    // nodes one link after the other, twice a round, cost the feed thread more than the
    // reports of many symbols; from the list they are asked for a few ahead.
    if (m_nodesGen != m_watchGen) {
      m_watchNodes.clear();
      for (WatchNode& node : m_watch) m_watchNodes.push_back(&node);
      m_nodesGen = m_watchGen;
    }
    generation = m_watchGen;
    constexpr size_t kNodeAhead = 8;
    for (size_t i = 0; i < m_watchNodes.size(); ++i) {
      if (i + kNodeAhead < m_watchNodes.size()) {
        __builtin_prefetch(m_watchNodes[i + kNodeAhead]);
        __builtin_prefetch(reinterpret_cast<const char*>(m_watchNodes[i + kNodeAhead]) + 64);
      }
      WatchNode& node = *m_watchNodes[i];
      auto& [serial, w] = node;
      if (!IsWatched(serial, w)) continue;
      // The cursor moves to the round's copy and back after it (only this thread uses it): a
      // copy would count a reference on every symbol's live day, cold memory at thousands.
      work.emplace_back(serial, std::move(w));
      m_workNodes.push_back(&node);
      const SimSymbol* s = market ? market->Master().BySerial(serial) : nullptr;
      CSimListItem* item = s && s->IsList() ? static_cast<CSimListItem*>(ItemLocked(*s)) : nullptr;
      if (item) item->AddRef();
      lists.push_back(item);
    }
  }
  if (!market) return;
  const SimMoment now = market->Clock().Now();
  // At thousands of symbols each one's state is out of the caches when its turn comes: asked
  // for a few symbols ahead, it arrives while the ones before are reported.
  constexpr size_t kAhead = 4;
  for (size_t first = 0; first < work.size(); first += kSymbolsPerRun) {
    const size_t end = std::min(work.size(), first + kSymbolsPerRun);
    {
      // One hold of the sink's lock, and one run for the sink, for the notices of a few symbols
      // (four to six calls each) rather than for each call: every lock's way in and out is a
      // locked instruction, which waits for the stores the thread has under way.
      std::lock_guard<std::mutex> sinkGuard(m_sinkLock);
      SinkRun run(m_sink);
      for (size_t i = first; i < end; ++i) {
        if (i + kAhead < work.size()) {
          work[i + kAhead].second.cursor.Prefetch();
          __builtin_prefetch(market->Master().BySerial(work[i + kAhead].first));
        }
        if (i + kAhead / 2 < work.size()) {
          const Watch& next = work[i + kAhead / 2].second;
          next.cursor.PrefetchTrades(next.lastTrades);
        }
        auto& [serial, w] = work[i];
        if (lists[i])
          ReportList(*market, *lists[i], now, w);
        else
          ReportSymbol(*market, *market->Master().BySerial(serial), now, w);
      }
    }
    for (size_t i = first; i < end; ++i)
      if (lists[i]) lists[i]->Release();
  }
  std::lock_guard<std::mutex> guard(m_lock);
  if (generation == m_watchGen) {
    // No watch came or went: each one's place is the one it was taken from.
    for (size_t i = 0; i < work.size(); ++i) TakeBack(m_workNodes[i]->second, work[i].second);
  } else {
    // Both in the order of serials: one walk along the map rather than a search for each.
    auto it = m_watch.begin();
    for (auto& [serial, w] : work) {
      while (it != m_watch.end() && it->first < serial) ++it;
      if (it == m_watch.end()) break;
      if (it->first == serial) TakeBack(it->second, w);
    }
  }
  work.clear();  // no copy outlives the round (their cursors hold live days)
  m_workNodes.clear();
}

void CSimRTProxy::TakeBack(Watch& kept, Watch& round) {
  kept.cursor = std::move(round.cursor);
  // The day's auction times went with the round's copy; they hold for any subscription.
  kept.auctionTimes = std::move(round.auctionTimes);
  kept.auctionSpans = round.auctionSpans;
  kept.auctionDay = round.auctionDay;
  // A subscription renewed meanwhile keeps its request for a fresh quote.
  if (kept.renewals != round.renewals) return;
  kept.lastTrades = round.lastTrades;
  kept.lastMinutes = round.lastMinutes;
  kept.lastDay = round.lastDay;
  kept.lastState = round.lastState;
  kept.lastStats = round.lastStats;
  kept.lastListRecords = round.lastListRecords;
  kept.lastRanking = round.lastRanking;
  kept.lastAuction = round.lastAuction;
  kept.auctionRenewal = round.auctionRenewal;
}

void CSimRTProxy::ReportList(const CSimMarket& market, CSimListItem& item, const SimMoment& now,
                             Watch& w) {
  const SimSymbol& s = item.Symbol();
  const int td = market.Shown(s, now.day, now.seconds).first;
  const bool fresh = w.lastTrades < 0;
  if (w.lastDay != td) {
    if (w.lastDay >= 0) {
      const int ymd = YmdFromDay(td);
      CallSinkHeld([&](IRTProxySink& sink) { sink.OnSunrise(s.code, s.exchange, ymd); });
    }
    w.lastDay = td;
    w.lastListRecords.fill(-1);
    w.lastRanking = SimRankMoment{-1, -1};
  }
  if (fresh) w.lastListRecords.fill(-1), w.lastRanking = SimRankMoment{-1, -1};
  w.lastTrades = 0;
  const std::vector<int>& lists = item.TickLists();
  bool changed = fresh;
  if (s.subType == kSubRanking || s.subType == kSubBoardRank) {
    const SimRankMoment moment = item.RankMoment(now);
    if (!(moment == w.lastRanking)) {
      // The whole ranking is made again: every entry is new.
      for (const int list : lists) {
        const int count = item.Count(list, now);
        CallSinkHeld([&](IRTProxySink& sink) {
          sink.OnSymbolTickListChange(s.code, s.exchange, list, 0, count);
        });
      }
      w.lastRanking = moment;
      changed = true;
    }
  } else {
    for (size_t k = 0; k < lists.size() && k < w.lastListRecords.size(); ++k) {
      const int list = lists[k];
      const int count = item.Count(list, now);
      const int reported = w.lastListRecords[k];
      if (count == reported) continue;
      ReportListGrowth(s, list, reported, count);
      SimAlertRecord newest{};
      // A subscriber that is new takes what came before from the list; a tick tells of an
      // alert as it fires.
      if (reported >= 0 && count > reported && item.NewestAlert(list, now, newest)) {
        BYTE block[sizeof(SimTickRecord)] = {};
        std::memcpy(block, &newest, sizeof newest);
        const SHORT id = FIELD_TIME;
        const int time = newest.nTime;
        CallSinkHeld([&](IRTProxySink& sink) {
          sink.OnSymbolTick(s.code, s.exchange, 1, &id, &time, block);
        });
      }
      w.lastListRecords[k] = count;
      changed = true;
    }
  }
  if (!changed) return;
  const SHORT ids[] = {FIELD_STATUS, FIELD_TIME, FIELD_RANK_TIME};
  int values[std::size(ids)];
  for (size_t i = 0; i < std::size(ids); ++i)
    values[i] = item.GetField("", ids[i], -1, 1, 4, nullptr);
  CallSinkHeld([&](IRTProxySink& sink) {
    sink.OnSymbolChange(s.code, s.exchange, static_cast<int>(std::size(ids)), ids, values, 0);
  });
  m_lastFrameTime = static_cast<int64_t>(std::time(nullptr));
}

void CSimRTProxy::ReportSymbol(const CSimMarket& market, const SimSymbol& s, const SimMoment& now,
                               Watch& w) {
  const auto [td, seconds] = market.Shown(s, now.day, now.seconds);
  if (w.lastDay != td) {
    if (w.lastDay >= 0) {
      const auto ymd = YmdFromDay(td);  // a lambda may not capture a structured binding (C++17)
      CallSinkHeld([&](IRTProxySink& sink) { sink.OnSunrise(s.code, s.exchange, ymd); });
    }
    w.lastDay = td;
    w.lastTrades = -1;
    w.lastMinutes = -1;
  }
  // The opening and the close change the trading state without a trade: told on their own.
  const int32_t state = market.TradingState(s, now.day, now.seconds);
  if (state != w.lastState) {
    const SHORT id = FIELD_STATUS;
    const int trades = std::max(w.lastTrades, 0);
    CallSinkHeld([&](IRTProxySink& sink) {
      sink.OnSymbolChange(s.code, s.exchange, 1, &id, &state, trades);
    });
    w.lastState = state;
  }
  // A fresh report (new subscriber, new day) lists the statistics from the start as well.
  if (w.lastTrades < 0) w.lastStats.fill(-1);
  if (IsStatsMarket(s)) ReportStats(market, s, now, w);
  // The call-auction lists grow outside the board's trading too (the trials before the opening,
  // the after-hours odd-lot match, a futures contract's pre-market simulation).
  if (HasAnyAuctionList(s)) {
    // A new subscriber or a new day gets the lists from the start (before the opening the
    // quote stays to be reported afresh, so that mark cannot tell).
    if (w.auctionDay != td || w.auctionRenewal != w.renewals) w.lastAuction.fill(-1);
    w.auctionRenewal = w.renewals;
    if (w.auctionDay != td) {
      for (size_t i = 0; i < kAuctionLists.size(); ++i)
        w.auctionTimes[i] = AuctionTimes(market, s, kAuctionLists[i], td);
      w.auctionSpans.fill({});
      w.auctionDay = td;
    }
    for (size_t i = 0; i < kAuctionLists.size(); ++i) {
      if (!HasAuctionList(s, kAuctionLists[i])) continue;
      Watch::AuctionSpan& span = w.auctionSpans[i];
      if (seconds < span.from || seconds >= span.until) {
        const std::vector<int>& times = w.auctionTimes[i];
        const auto next = std::upper_bound(times.begin(), times.end(), seconds);
        span.count = static_cast<int>(next - times.begin());
        span.from = next == times.begin() ? INT_MIN : next[-1];
        span.until = next == times.end() ? INT_MAX : *next;
      }
      const int count = span.count;
      if (count == w.lastAuction[i]) continue;
      ReportListGrowth(s, kAuctionLists[i], w.lastAuction[i], count);
      w.lastAuction[i] = count;
    }
  }
  // The trades since the last round, the newest 16 when a round passed more (the tick-list
  // change covers all); a fresh report lists none, but the newest counts the minute bars.
  const bool fresh = w.lastTrades < 0;
  if (!market.Report(s, now.day, now.seconds, w.lastTrades, fresh ? 1 : kTicksPerRound, m_report,
                     w.cursor))
    return;
  const int trades = m_report.trades;
  const std::vector<SimTick>& recent = m_report.recent;
  if (!fresh && trades > w.lastTrades) {
    const int from = trades - static_cast<int>(recent.size());
    const int ymd = YmdFromDay(td);
    for (size_t k = 0; k < recent.size(); ++k) {
      const int i = from + static_cast<int>(k);
      const SimTickRecord record = TickRecord(recent[k], i, ymd);
      const SHORT id = kTickTrades;
      const int index = i + 1;
      CallSinkHeld([&](IRTProxySink& sink) {
        sink.OnSymbolTick(s.code, s.exchange, 1, &id, &index, &record);
      });
      m_ticks.store(m_ticks.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
  }
  int values[std::size(kChangeFields)];
  for (size_t i = 0; i < std::size(kChangeFields); ++i)
    values[i] = m_report.quote.Get(kChangeFields[i]);
  CallSinkHeld([&](IRTProxySink& sink) {
    sink.OnSymbolChange(s.code, s.exchange, static_cast<int>(std::size(kChangeFields)),
                        kChangeFields, values, trades);
  });
  ReportListGrowth(s, kTickTrades, w.lastTrades, trades);
  // The price-volume windows' view of the trades, for a symbol whose tick lists are followed.
  if (w.tickRefs > 0) ReportListGrowth(s, TICK_PV_TRADES, w.lastTrades, trades);
  // The HT tables' lists follow the trades (the statistics' count is the traded minutes).
  if (w.tickRefs > 0 && HasHTLists(s) && trades != w.lastTrades) {
    ReportListGrowth(s, kTickHTTrades, w.lastTrades, trades);
    // The newest minute's entry changes with its trades: the whole list is told as changed.
    if (auto data = market.Day(s, td))
      ReportListGrowth(s, kTickHTStats, 0, static_cast<int>(HTStatsOf(data->ticks, trades).size()));
  }
  // The corrected trades, the single-price orders and the block trades follow the trades.
  if (w.tickRefs > 0 && trades != w.lastTrades) {
    for (int kind : kNoteLists) {
      if (!HasNoteList(s, kind)) continue;
      const int count = NoteList(market, s, kind, td, trades, 0, 0, 0, nullptr);
      if (IsNoteSnapshot(kind)) {
        ReportListGrowth(s, kind, 0, count);
        continue;
      }
      const int before =
          w.lastTrades < 0 ? -1 : NoteList(market, s, kind, td, w.lastTrades, 0, 0, 0, nullptr);
      if (count != before) ReportListGrowth(s, kind, before, count);
    }
  }
  // The price-volume list is made anew with every trade, and a reader takes it whole: the notice
  // only says that it changed (counting it here would sum the day for every watched stock).
  if (s.type == kTypeStock && trades > w.lastTrades && w.lastTrades >= 0)
    ReportListGrowth(s, TICK_PRICE_VOLUME, 0, trades - w.lastTrades);
  // The dealers' quotes are drawn anew with every trade, and a reader takes them whole.
  if (IsDealerBoard(s) && trades > w.lastTrades && w.lastTrades >= 0)
    ReportListGrowth(s, kTickDealerQuotes, 0, DealerQuoteCount(market, s, now));
  // The order queues are drawn anew with every trade, and a reader takes them whole.
  if (w.tickRefs > 0 && HasOrderQueue(s) && trades > w.lastTrades && w.lastTrades >= 0) {
    ReportListGrowth(s, TICK_ORDER_QUEUE_BID, 0, OrderQueueCount(market, s, TICK_ORDER_QUEUE_BID, now));
    ReportListGrowth(s, TICK_ORDER_QUEUE_ASK, 0, OrderQueueCount(market, s, TICK_ORDER_QUEUE_ASK, now));
  }
  const int minutes = trades > 0 && !recent.empty() ? recent.back().minute + 1 : 0;
  if (minutes != w.lastMinutes) {
    ReportListGrowth(s, kTickMinutes, w.lastMinutes, minutes);
  }
  w.lastTrades = trades;
  w.lastMinutes = minutes;
  m_lastFrameTime = static_cast<int64_t>(std::time(nullptr));
}

void CSimRTProxy::ReportStats(const CSimMarket& market, const SimSymbol& s, const SimMoment& now,
                              Watch& w) {
  for (size_t i = 0; i < kStatsKinds.size(); ++i) {
    const int kind = kStatsKinds[i];
    const int count = market.StatsCount(s, kind, now.day, now.seconds);
    if (count == w.lastStats[i]) continue;
    ReportListGrowth(s, kind, w.lastStats[i], count);
    w.lastStats[i] = count;
  }
}

void CSimRTProxy::ReportListGrowth(const SimSymbol& s, int kind, int reported, int count) {
  // The records that are new: from the first one not reported, how many (a fresh report: all).
  const int from = std::clamp(reported, 0, count);
  CallSinkHeld([&](IRTProxySink& sink) {
    sink.OnSymbolTickListChange(s.code, s.exchange, kind, from, count - from);
  });
}
