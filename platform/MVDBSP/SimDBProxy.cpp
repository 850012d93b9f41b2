/*
 * Answers the quote engine's database requests from a simulated market: symbol lookups, attribute
 * and exchange tables, data blocks and history bars. The proxy takes the market in Init and makes
 * one symbol object per serial number, kept until Terminate; the objects build bars on demand and
 * cache them by frequency. AddHistData queues a load for the worker thread that Connect starts,
 * and the result is reported to the registered sink, while background history objects use the same
 * LoadHistory on the caller's thread without a report. The proxy, its job queue, its sink and each
 * symbol object have separate locks. Terminate ends the worker before it detaches the symbols,
 * because queued jobs hold a plain pointer to the proxy.
 */
#include "MVDBSP/SimDBProxy.h"
#include "MVDBSP/SimStockNewsSymbol.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "feed/SymbolAttr.h"
#include "MVSim/SimAttrPage.h"
#include "MVSim/SimCategories.h"
#include "MVSim/SimComponents.h"
#include "MVSim/SimDealer.h"
#include "MVSim/SimRankSymbols.h"
#include "MVSim/SimDerivatives.h"
#include "MVSim/SimEmerging.h"
#include "MVSim/SimExRights.h"
#include "MVSim/SimGroups.h"
#include "MVSim/SimHKModules.h"
#include "MVSim/SimOptionProducts.h"
#include "MVSim/SimOptionSeries.h"
#include "MVSim/SimPreMarket.h"
#include "MVSim/SimPriceHistory.h"
#include "MVSim/SimSectors.h"
#include "MVSim/SimTelePages.h"
#include "MVSim/SimTickOverlay.h"
#include "MVSim/SimThread.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "win/TextCase.h"

using namespace mvsim;

namespace {

constexpr size_t kInfoSize = 94;  // SymbolInfoRecord: the first 94 bytes of the record
// The most rows PutTable hands out; rows after the 2000th are left out without notice. It also
// keeps the count well inside a SHORT, which ends at 32767.
constexpr size_t kMaxRows = 2000;
constexpr size_t kExtendAttrRecordSize = 130;  // the engine's extended attribute record
// Seconds that read a day as complete.
constexpr int kWholeDay = 86400;
// GetSpreadRule writes one record per entry, in this order. A tick rule a symbol uses has to be
// listed here to reach the engine's rule table.
constexpr TickRule kRules[] = {TickRule::TwStock, TickRule::TwEtf,  TickRule::TwWarrant,
                               TickRule::Index,   TickRule::Future, TickRule::TxOption,
                               TickRule::HkStock, TickRule::Rate};

// A plain byte block, so that a vector of rows lies in memory exactly as the table handed to the
// engine, 94 bytes apart.
struct InfoRow {
  BYTE bytes[kInfoSize];
};

// One record of a symbol's groups: the code at byte 2, the name at 19, at 68 a flag that is set
// on a group's own record and clear on an entry's.
struct GroupRow {
  BYTE bytes[72];
};
// The fields join without a gap: the code takes bytes 2 to 18, the name 19 to 67 and the 4-byte
// flag 68 to 71, which ends the 72-byte record.
constexpr size_t kGroupCodeAt = 2, kGroupCodeSize = 17;
constexpr size_t kGroupNameAt = 19, kGroupNameSize = 49;
constexpr size_t kGroupFlagAt = 68;

// Names a symbol's type and sub type for the symbol type table. The last choice of each case takes
// every sub type not named before it, so a new stock sub type would read as 上市股票 until it gets its
// own line.
std::string TypeName(const SimSymbol& s) {
  switch (s.type) {
    case kTypeStock:
      return s.subType == kSubOtc       ? "上櫃股票"
             : s.subType == kSubWarrant ? "認購權證"
             : s.subType == kSubEtf     ? "ETF"
                                        : "上市股票";
    case kTypeFuture:
      return "期貨";
    case kTypeOption:
      return s.subType == kSubPut ? "賣權" : "買權";
    case kTypeIndex:
      return "指數";
    case kTypeOverseas:
      return "港股";
    case kTypeMoneyMarket:
      return "貨幣市場";
    case kTypeList:
      return s.subType == kSubRanking ? "排行" : "警示";
    default:
      return "";
  }
}

// The database part of a symbol's record.
void FillBasePart(const CSimMarket& market, const SimSymbol& s, ProviderSymbolRecord& r) {
  // Writes into the caller's record without clearing it first, so a caller that wants the other
  // bytes zero passes a zeroed record, as GetBaseAttrs2 does.
  r.nExchID = s.exchange;
  PutText(r.szID, sizeof r.szID, s.id.c_str());
  // Left empty on purpose: the symbol id then stands for the feed name.
  PutText(r.szFeedID, sizeof r.szFeedID, "");
  PutText(r.szName, sizeof r.szName, s.name.c_str());
  r.nSymNo2 = s.serial;
  // A session the symbol does not have is marked -1, since 0 could be taken for a length. A symbol
  // with two sessions gets two spans here and -1 in nSpan3 and nSpan4 below.
  r.nSpan1 = s.sessions.size() > 0 ? s.sessions[0].Span() : -1;
  r.nSpan2 = s.sessions.size() > 1 ? s.sessions[1].Span() : -1;
  // The attribute block is read out of the record, changed and written back by WriteSymbolAttr, so
  // attributes not set here keep what the record held.
  SymbolAttrBlock a = ReadSymbolAttr(r);
  a.nSymbolType = s.type;
  a.nSubType = s.subType;
  a.nDecimals = s.decimals;
  a.nLotSize = s.lotSize;
  a.nTickRule = static_cast<int32_t>(s.rule);
  a.nSpan3 = s.sessions.size() > 2 ? s.sessions[2].Span() : -1;
  a.nSpan4 = s.sessions.size() > 3 ? s.sessions[3].Span() : -1;
  // Reference and limits come from the quote at the market clock's present moment, so the same
  // symbol can give other values on a later call.
  const SimMoment now = market.Clock().Now();
  const SimQuote q = market.Quote(s, now.day, now.seconds);
  a.nReference = q.Get(FIELD_REF_PRICE);
  a.nLimitUp = q.Get(FIELD_UPPER_LIMIT);
  a.nLimitDown = q.Get(FIELD_LOWER_LIMIT);
  // The date of the day the quote belongs to, which need not be the clock's own day.
  a.nTradeDate = YmdFromDay(q.day);
  a.nStrike = 0;
  // The strike is scaled with the underlying's price scale, not the derivative's own, so that it
  // compares directly with the underlying's prices. Adding 0.5 rounds to the nearest unit: a
  // product of 2259.9999 becomes 2260 where the cast alone would give 2259. The strike stays 0
  // when the underlying is not in the master.
  if (const SimSymbol* u = s.IsDerived() ? market.Master().Find(s.underlying) : nullptr)
    a.nStrike = static_cast<int32_t>(s.strike * u->PriceScale() + 0.5);
  PutText(a.szEnglishName, sizeof a.szEnglishName, s.englishName.c_str());
  // An option product's spot is the underlying of its series (it derives from nothing itself).
  const std::string spot = mvsim::IsOptionProduct(s) ? mvsim::OptionProductSpot(s) : s.underlying;
  PutText(a.szUnderlying, sizeof a.szUnderlying, spot.c_str());
  PutText(a.szExchCode, sizeof a.szExchCode, s.exchangeCode.c_str());
  PutText(a.szTradeID, sizeof a.szTradeID, s.code.c_str());
  WriteSymbolAttr(r, a);
  // The odd-lot sessions follow the attributes.
  OddLotSpanBlock odd;
  // Odd-lot spans follow the same convention as the regular ones: entries beyond the symbol's
  // odd-lot sessions are -1.
  const std::vector<Session> oddSessions = OddLotSessionsOf(s);
  for (size_t i = 0; i < std::size(odd.anSpan); ++i)
    odd.anSpan[i] = i < oddSessions.size() ? oddSessions[i].Span() : -1;
  WriteOddLotSpans(r, odd);
  ProductCodeBlock product{};
  PutText(product.szProdCode, sizeof product.szProdCode, s.productCode.c_str());
  WriteProductCode(r, product);
}

// Builds a full record and copies its first 94 bytes, so the short row cannot drift from the
// layout of ProviderSymbolRecord. The fields set here have to lie inside that prefix to reach the
// caller.
InfoRow Info(const SimSymbol& s) {
  ProviderSymbolRecord r{};
  r.nExchID = s.exchange;
  PutText(r.szID, sizeof r.szID, s.id.c_str());
  PutText(r.szName, sizeof r.szName, s.name.c_str());
  r.nSymNo2 = s.serial;
  InfoRow row;
  std::memcpy(row.bytes, &r, kInfoSize);
  return row;
}

// The order-entry view of a symbol: its code serves as the trade id, and the prices come from the
// quote at the present moment, as in FillBasePart.
TradeAttrRecord TradeAttr(const CSimMarket& market, const SimSymbol& s) {
  TradeAttrRecord t{};
  PutText(t.szID, sizeof t.szID, s.id.c_str());
  PutText(t.szTradeID, sizeof t.szTradeID, s.code.c_str());
  t.nExchID = s.exchange;
  t.nType = static_cast<int16_t>(s.type);
  t.nSubType = static_cast<int16_t>(s.subType);
  t.nDecimals = static_cast<int16_t>(s.decimals);
  t.nLotSize = s.lotSize;
  const SimMoment now = market.Clock().Now();
  const SimQuote q = market.Quote(s, now.day, now.seconds);
  t.nReference = q.Get(FIELD_REF_PRICE);
  t.nLimitUp = q.Get(FIELD_UPPER_LIMIT);
  t.nLimitDown = q.Get(FIELD_LOWER_LIMIT);
  return t;
}

// Hands rows out as a malloc'd table; 0 (and no table) when there are none.
template <typename T>
int PutTable(const std::vector<T>& rows, void** ppRecords, SHORT* pnCount) {
  // The outputs are cleared before any check, so a caller that ignores the result still sees no
  // table and a count of 0.
  if (ppRecords) *ppRecords = nullptr;
  if (pnCount) *pnCount = 0;
  if (rows.empty() || !ppRecords || !pnCount) return 0;
  const size_t n = std::min(rows.size(), kMaxRows);
  // The block comes from malloc because the caller gives it back with free. The rows are copied as
  // raw bytes, so T must be a plain record without strings, vectors or other owned memory.
  void* block = std::malloc(n * sizeof(T));
  if (!block) return 0;
  std::memcpy(block, rows.data(), n * sizeof(T));
  *ppRecords = block;
  *pnCount = static_cast<SHORT>(n);
  // Success means at least one row: an empty result and a failed allocation both answer 0, and the
  // caller cannot tell them apart.
  return 1;
}

// The record starts zeroed and bytes 0 and 1 stay 0; GetSubGroup writes the group type there
// afterwards.
GroupRow MakeGroupRow(const std::string& code, const std::string& name, bool group) {
  GroupRow r{};
  auto* bytes = reinterpret_cast<char*>(r.bytes);
  PutText(bytes + kGroupCodeAt, kGroupCodeSize, code.c_str());
  PutText(bytes + kGroupNameAt, kGroupNameSize, name.c_str());
  const int32_t flag = group ? 1 : 0;
  // Copied bytewise, as the row is only a byte array and promises no alignment for a 32-bit value.
  std::memcpy(r.bytes + kGroupFlagAt, &flag, sizeof flag);
  return r;
}

std::vector<InfoRow> Infos(const std::vector<const SimSymbol*>& list) {
  std::vector<InfoRow> rows;
  for (const SimSymbol* s : list) rows.push_back(Info(*s));
  return rows;
}

// How far back a load reaches, in calendar days, so weekends and holidays count too: 14 for minute
// bars, 1095 for daily, 3650 for weekly and 7300 for anything longer. LoadHistory turns away
// frequencies without a bar unit before it asks.
int HistoryDays(int frequency) {
  switch (FrequencyToBarShape(frequency).unit) {
    case BarUnit::Minute:
      return 14;
    case BarUnit::Day:
      return 3 * 365;
    case BarUnit::Week:
      return 10 * 365;
    default:
      return 20 * 365;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CSimDBSymbol

CSimDBSymbol::CSimDBSymbol(std::shared_ptr<CSimMarket> market, const SimSymbol& symbol,
                           CSimDBProxy* owner)
    : m_market(std::move(market)), m_symbol(symbol), m_owner(owner) {}

int CSimDBSymbol::AddRef() { return ++m_refs; }

// The count is kept in a local because the object may be gone after the delete; no member may be
// touched from there on.
int CSimDBSymbol::Release() {
  const int left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// Called by the proxy's Terminate for objects that others may still hold. Afterwards the object
// keeps answering from its own share of the market, but AddHistData no longer queues anything.
void CSimDBSymbol::Detach() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_owner = nullptr;
}

std::string CSimDBSymbol::GetSymbolID() { return m_symbol.id; }
std::string CSimDBSymbol::GetPairCode() { return m_symbol.code; }
SHORT CSimDBSymbol::GetSymNo1() { return m_symbol.exchange; }
// The serial number is also the key under which the proxy keeps this object, and GetSymbolValue
// answers the same number for the id.
SHORT CSimDBSymbol::GetSymNo2() { return m_symbol.serial; }
std::string CSimDBSymbol::GetFeedID() { return ""; }  // the symbol id names it to the feed
// The code alone would pair 2800.TW with 2800.HK: the exchange's code tells them apart.
std::string CSimDBSymbol::GetPairCode2() {
  // An exchange the master does not list falls back to its number as text, so the second pair code
  // is still not empty.
  const mvsim::SimExchange* e =
      m_market ? m_market->Master().FindExchange(m_symbol.exchange) : nullptr;
  return e ? e->code : std::to_string(m_symbol.exchange);
}
int CSimDBSymbol::HasPairCode2() { return 1; }

int CSimDBSymbol::GetBaseAttr(ProviderSymbolRecord* pRecord) {
  if (!pRecord) return 0;
  // The record is filled over what it already holds; nothing in it is cleared here.
  FillBasePart(*m_market, m_symbol, *pRecord);
  return 1;
}

int CSimDBSymbol::GetExtendedAttr(void** ppRecords, SHORT* pnCount) {
  // The option series' attributes: a 16-bit group, then the text.
  struct AttrRow {
    BYTE bytes[kExtendAttrRecordSize];
  };
  // Each row is zeroed, takes the group number in bytes 0 and 1 and leaves 128 bytes for the text.
  // A symbol without such attributes gives no rows, and so the answer 0.
  std::vector<AttrRow> rows;
  for (const auto& [group, text] : mvsim::OptionExtAttrs(m_symbol)) {
    AttrRow row{};
    const SHORT kind = static_cast<SHORT>(group);
    std::memcpy(row.bytes, &kind, sizeof kind);
    PutText(reinterpret_cast<char*>(row.bytes) + 2, kExtendAttrRecordSize - 2, text.c_str());
    rows.push_back(row);
  }
  return PutTable(rows, ppRecords, pnCount);
}

int CSimDBSymbol::GetBenchmark(void** ppRecords, SHORT* pnCount) {
  // The row type does not matter for an empty list: the outputs are cleared and the answer is 0.
  // The other empty tables in this code use the same call.
  return PutTable(std::vector<InfoRow>{}, ppRecords, pnCount);
}

// Related symbols: a derivative's underlying, or an underlying's derivatives (any kind).
int CSimDBSymbol::GetRelation(int nKind, void** ppRecords, SHORT* pnCount) {
  std::vector<InfoRow> rows;
  std::vector<const SimSymbol*> series;
  // A true result means the relation kind was handled for an option product, so its series are the
  // whole answer, even when there are none. Only otherwise does the general scan below run.
  if (mvsim::OptionProductRelation(m_market->Master(), m_symbol, nKind, series)) {
    for (const SimSymbol* s : series) rows.push_back(Info(*s));
    return PutTable(rows, ppRecords, pnCount);
  }
  // One pass finds both directions: symbols that derive from this one, and the one this symbol
  // derives from. The relation kind plays no part here.
  for (const SimSymbol& s : m_market->Master().Symbols())
    if (s.underlying == m_symbol.id || s.id == m_symbol.underlying) rows.push_back(Info(s));
  return PutTable(rows, ppRecords, pnCount);
}

// Follows the same two steps as GetRelation but hands out bare 19-byte ids. A change to which
// symbols count as related has to be made in both, or the two answers disagree.
int CSimDBSymbol::GetRelationID(int nKind, void** ppRecords, SHORT* pnCount) {
  struct IdRow {
    char id[19];
  };
  std::vector<IdRow> rows;
  std::vector<const SimSymbol*> series;
  if (mvsim::OptionProductRelation(m_market->Master(), m_symbol, nKind, series)) {
    for (const SimSymbol* s : series) {
      IdRow row;
      PutText(row.id, sizeof row.id, s->id.c_str());
      rows.push_back(row);
    }
    return PutTable(rows, ppRecords, pnCount);
  }
  for (const SimSymbol& s : m_market->Master().Symbols()) {
    if (s.underlying != m_symbol.id && s.id != m_symbol.underlying) continue;
    IdRow row;
    PutText(row.id, sizeof row.id, s.id.c_str());
    rows.push_back(row);
  }
  return PutTable(rows, ppRecords, pnCount);
}

// Database type 44, the ex-rights and dividend events up to the market's day, is the only one
// served: its rows as text in a block the caller frees with free().
int CSimDBSymbol::GetDBData(const char*, SHORT nType, void** ppData, int* pnSize) {
  // Both outputs are cleared first, so every early return leaves a null block and size 0.
  if (ppData) *ppData = nullptr;
  if (pnSize) *pnSize = 0;
  if (!ppData || !pnSize) return 0;
  std::string rows;
  if (nType == DB_EX_RIGHTS) {
    rows = mvsim::FormatExRightsRows(mvsim::ExRightsEvents(m_market->Settings().seed, m_symbol,
                                                            m_market->Clock().Now().day));
  } else if (nType == DB_PV_HISTORY || nType == DB_PV_HISTORY_DATED ||
             nType == DB_PRICE_LEVELS) {
    // The past trading days before the one the feed shows.
    const SimMoment now = m_market->Clock().Now();
    // The day the feed shows can lie before the clock's day, so it is asked for rather than taken
    // from the clock. The rows built from it then join the feed's own data without overlap.
    const int day = m_market->Shown(m_symbol, now.day, now.seconds).first;
    rows = nType == DB_PRICE_LEVELS
               ? mvsim::FormatPriceLevelRows(mvsim::PriceLevels(*m_market, m_symbol, day), m_symbol)
               : mvsim::FormatPriceVolumeHistoryRows(
                     mvsim::PriceVolumeHistory(*m_market, m_symbol, day,
                                               mvsim::kPriceVolumeHistoryDays),
                     m_symbol);
    // The intraday chart's CDP levels are among the price levels.
    if (nType == DB_PRICE_LEVELS)
      rows += mvsim::FormatCdpLevelRows(mvsim::CdpLevels(*m_market, m_symbol, day), m_symbol);
  } else if (nType == DB_RELATIONS) {
    // Served for any symbol type; the sector branch after it also needs the symbol itself to be a
    // known sector.
    rows = mvsim::FormatRelationRows(m_market->Master(), m_symbol);
  } else if (nType == DB_SECTOR_MEMBERS && mvsim::FindSectorDef(m_symbol.id)) {
    rows = m_market->Sectors().MemberText(m_symbol.id);
  } else if (nType == DB_SECTOR_COMPONENTS) {
    rows = mvsim::ComponentText(m_market->Master(), m_market->Sectors(), m_symbol);
    // Here an empty text counts as "no such data" and answers 0. The other types answer 1 even
    // without rows and hand out a block that holds only the terminating zero, with size 0.
    if (rows.empty()) return 0;
  } else if (nType == DB_ATTR_PAGE) {
    rows = mvsim::AttrPageHtml(m_market->Master(), m_symbol);
  } else if (nType == DB_DAILY_HISTORY || nType == DB_CREDIT_RATES) {
    const SimMoment now = m_market->Clock().Now();
    const int day = m_market->Shown(m_symbol, now.day, now.seconds).first;
    rows = nType == DB_DAILY_HISTORY
               ? mvsim::FormatDailyCloseRows(*m_market, m_symbol, day)
               : mvsim::FormatCreditRateRows(m_market->Settings().seed, m_symbol, day);
  } else {
    // A type that is not served, or member data asked of a symbol that is no sector, leaves the
    // outputs cleared.
    return 0;
  }
  // One byte more than the text, for the terminating zero, which the reported size does not count:
  // a text of 12 bytes takes a 13-byte block and reports 12.
  void* block = std::malloc(rows.size() + 1);
  if (!block) return 0;
  std::memcpy(block, rows.c_str(), rows.size() + 1);
  *ppData = block;
  *pnSize = static_cast<int>(rows.size());
  return 1;
}
// Data blocks are built at each read in GetDBData, so there is nothing to subscribe to, drop or
// refresh in this group of calls.
int CSimDBSymbol::AddDBData(SHORT) { return 0; }
int CSimDBSymbol::RemoveDBData(SHORT) { return 0; }
void CSimDBSymbol::ClearDBData(int) {}
void CSimDBSymbol::UpdateDBData(int) {}
// The technical-analysis series are in SimDBTAData.cpp.

bool CSimDBSymbol::LoadHistory(int nFreq) {
  // The only case that answers false. The method does not look at m_history: with no load running,
  // each call builds the bars again and replaces the cached table, which is how a moved clock
  // reaches the cache.
  if (FrequencyToBarShape(nFreq).unit == BarUnit::None) return false;
  const SimMoment now = m_market->Clock().Now();
  // A history service holds whole past trading days: the day the feed shows is the feed's
  // (quote, trades, minute bars), so the bars end with the day before it.
  const int last = m_market->Shown(m_symbol, now.day, now.seconds).first - 1;
  // With today as day 20000 and the feed showing it, minute bars cover days 19986 to 19999 and
  // daily bars start at day 18905.
  const int from = now.day - HistoryDays(nFreq);
  // The lock guards the search for a running load and the entry of a new one as one step. Without
  // that, two callers could both find none and build the same bars twice.
  std::unique_lock<std::mutex> lock(m_lock);
  for (auto it = m_loads.find(nFreq); it != m_loads.end(); it = m_loads.find(nFreq)) {
    // A copy of the shared pointer, since the finished load is erased from m_loads before the
    // waiting callers wake and still has to be read afterwards.
    const std::shared_ptr<HistLoad> running = it->second;
    m_loaded.wait(lock, [&running] { return running->done; });
    // The same days are loaded now; other days (the clock moved on) are loaded again, and so
    // are those of a build that failed.
    if (running->built && running->from == from && running->last == last) return true;
  }
  // Entering the range before the build starts lets later callers see whether the running load
  // covers the days they need.
  auto load = std::make_shared<HistLoad>();
  load->from = from;
  load->last = last;
  m_loads[nFreq] = load;
  // The build runs without the lock, so readers of other frequencies are not held up. It must also
  // be free before this function returns, because the destructor of Finish takes it again.
  lock.unlock();
  // Whatever happens to the build, the waiting callers are let go.
  struct Finish {
    // A guard whose destructor publishes the result on each way out, an exception from the build
    // included. With bars still null it leaves the cached table alone and marks the load as not
    // built, and a waiting caller then starts its own.
    CSimDBSymbol* self;
    int freq;
    std::shared_ptr<HistLoad> load;
    std::shared_ptr<const std::vector<SimBar>> bars;
    ~Finish() {
      std::lock_guard<std::mutex> guard(self->m_lock);
      if (bars) {
        // The table is replaced as a whole and never changed in place, so a reader that holds the
        // old pointer goes on with a consistent set of bars.
        self->m_history[freq] = bars;
        // One counter serves all frequencies of the object, so a serial does not come back: after
        // a daily load with serial 5, a minute load takes 6 and a daily reload takes 7.
        self->m_histSerials[freq] = ++self->m_lastHistSerial;
      }
      // Set before the waiting callers are notified, and under the lock, because they test these
      // flags as soon as they wake.
      load->built = bars != nullptr;
      load->done = true;
      auto it = self->m_loads.find(freq);
      // The entry is removed only if it is still this load, so that a newer one under the same
      // frequency would stay.
      if (it != self->m_loads.end() && it->second == load) self->m_loads.erase(it);
      self->m_loaded.notify_all();
    }
  } finish{this, nFreq, load, nullptr};
  // The last day is passed twice, as the end of the range and as the present day, together with a
  // full day of seconds, so its bar is built as a completed one.
  finish.bars = std::make_shared<const std::vector<SimBar>>(
      m_market->Bars(m_symbol, nFreq, from, last, last, kWholeDay));
  return true;
}

std::shared_ptr<const std::vector<SimBar>> CSimDBSymbol::Bars(int nFreq) {
  {
    // A cached table is returned as it is, without a check of its days; the range moves on only
    // when LoadHistory runs again or the entry is dropped. The shared pointer keeps the bars alive
    // for the caller even if the cache is cleared meanwhile.
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_history.find(nFreq);
    if (it != m_history.end()) return it->second;
  }
  // Null means the frequency has no bars at all, so callers test the pointer before they use it.
  if (!LoadHistory(nFreq)) return nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  return m_history[nFreq];
}

int CSimDBSymbol::BarValue(int nFreq, int index, bool fromNewest, int value) {
  // The table is fetched for every single value. It comes from the cache after the first read, but
  // two calls may see different tables if a load finishes in between; GetHistSerial lets a reader
  // notice that.
  auto bars = Bars(nFreq);
  // The range check comes before the index is turned round. With 5 bars, index 0 from the newest
  // end reads element 4 and index 4 reads element 0; index 5 answers 0, as does a value number
  // outside 0 to 6.
  if (!bars || index < 0 || index >= static_cast<int>(bars->size())) return 0;
  const SimBar& b = (*bars)[static_cast<size_t>(fromNewest ? bars->size() - 1 - index : index)];
  switch (value) {
    case 0:
      return b.date;
    case 1:
      return b.time;
    case 2:
      return b.open;
    case 3:
      return b.high;
    case 4:
      return b.low;
    case 5:
      return b.close;
    case 6:
      // Volumes are 64-bit in the bar but the answer is an int, so larger ones are held at
      // INT32_MAX and do not wrap to a negative number.
      return static_cast<int>(std::min<int64_t>(b.volume, INT32_MAX));
    default:
      return 0;
  }
}

int CSimDBSymbol::GetHistDataBefore(int nFreq, int n1, int n2, int, int, int, int, const char*,
                                    int) {
  // Index 0 is the newest bar and higher indexes go back in time; n2 picks the field as in
  // BarValue.
  return BarValue(nFreq, n1, true, n2);
}

int CSimDBSymbol::GetHistDataAfter(int nFreq, int n1, int n2, int, int, int, int, const char*,
                                   int) {
  // Index 0 is the oldest bar held, so the same index can mean another day after a reload with a
  // later start.
  return BarValue(nFreq, n1, false, n2);
}

int CSimDBSymbol::GetHDData(const char*, int, int, int, int, int, int, int) { return 0; }

int CSimDBSymbol::AddHistData(int nFreq) {
  // Only the frequency is checked here. The answer 1 says that the bars can be had, not that they
  // are loaded.
  if (FrequencyToBarShape(nFreq).unit == BarUnit::None) return 0;
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_owner) return 1;  // read on demand
  // The queued job holds its own reference, given back by the deleter when the job is destroyed.
  // That works the same whether the job ran, was dropped by Disconnect or was refused by Post, so
  // the object cannot vanish under the worker.
  AddRef();
  std::shared_ptr<CSimDBSymbol> self(this, [](CSimDBSymbol* s) { s->Release(); });
  // The plain pointer stays good for the job's whole run, because Terminate joins the worker
  // before the proxy goes.
  CSimDBProxy* owner = m_owner;
  // The result of Post is not needed: without a running worker no report follows, and the bars are
  // built at the first read instead.
  owner->Post([self, owner, nFreq] {
    if (!self->LoadHistory(nFreq)) return;
    auto bars = self->Bars(nFreq);
    // The report carries the newest bar's date and the number of bars, both 0 when the range held
    // none.
    const int date = bars && !bars->empty() ? bars->back().date : 0;
    owner->NotifyHistory(self->Symbol(), nFreq, date, bars ? static_cast<int>(bars->size()) : 0);
  });
  return 1;
}

int CSimDBSymbol::RemoveHistData(int nFreq) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Only the cached table goes. The last serial stays until a new load replaces it, and a load
  // still running will publish its bars afterwards.
  m_history.erase(nFreq);
  return 1;
}

void CSimDBSymbol::ClearHistData(int nKind) {
  std::lock_guard<std::mutex> guard(m_lock);
  // The kind is a frequency number, the same key that LoadHistory stores under; -1 drops the
  // tables of every frequency.
  if (nKind == -1)
    m_history.clear();
  else
    m_history.erase(nKind);
}

void CSimDBSymbol::UpdateHistData(int nKind) { ClearHistData(nKind); }  // reloads on next read

int CSimDBSymbol::GetHistAckDate(int nFreq) {
  auto bars = Bars(nFreq);
  // The date of the newest completed bar, which is the last day a reader need not ask for again; 0
  // when there are no bars.
  return bars && !bars->empty() ? bars->back().date : 0;
}

int CSimDBSymbol::GetLotSize(int) { return m_symbol.lotSize; }

int CSimDBSymbol::GetHistDataCount(const char*, int nFreq) {
  auto bars = Bars(nFreq);
  return bars ? static_cast<int>(bars->size()) : 0;
}

// Daily trades of a past day a (yyyymmdd): how many and the day's volume.
int CSimDBSymbol::AddHistDailyTickData(int a, int) { return IsTradingDay(DayFromYmd(a)) ? 1 : 0; }

int CSimDBSymbol::RemoveHistDailyTickData(int, int) { return 1; }

int CSimDBSymbol::GetHistDailyTickData(int a, int, int* pnFirst, int* pnSecond) {
  // The date is turned into a day number first. Days without trading and days after the clock's
  // day answer 0 and leave the caller's outputs untouched.
  const int day = DayFromYmd(a);
  const SimMoment now = m_market->Clock().Now();
  if (!IsTradingDay(day) || day > now.day) return 0;
  // The present day is read only up to the present second; a past day is read with all its 86400
  // seconds and so gives its final totals.
  const int seconds = day == now.day ? now.seconds : 86400;
  const SimQuote q = m_market->Quote(m_symbol, day, seconds);
  if (pnFirst) *pnFirst = q.trades;
  if (pnSecond) *pnSecond = q.Get(FIELD_TOTAL_VOLUME);
  return 1;
}

int CSimDBSymbol::FillMergeRequest(MergeMinRequest*) { return 0; }

// The bars change only by whole loads here, so both serials are the load's.
int CSimDBSymbol::GetHistSerial(int nFreq, int* pnRefill, int* pnChange) {
  // Asking for the bars first loads them if needed, so a serial is given only for a table that
  // exists. The lock is taken afterwards because Bars takes it itself and the mutex is not
  // recursive.
  if (!Bars(nFreq)) return 0;
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_histSerials.find(nFreq);
  if (it == m_histSerials.end()) return 0;
  if (pnRefill) *pnRefill = it->second;
  if (pnChange) *pnChange = it->second;
  return 1;
}

// ---------------------------------------------------------------------------------------------
// CSimDBProxy

CSimDBProxy::~CSimDBProxy() { Terminate(); }

int CSimDBProxy::Init(const char* pszConfigFolder, const char*, const char*, const char*) {
  if (!pszConfigFolder) return 0;
  std::lock_guard<std::mutex> guard(m_lock);
  // A second Init keeps the first market and its folder and still reports success. After Terminate
  // the market is gone and Init takes it anew.
  if (m_market) return 1;
  m_market = SharedMarket(pszConfigFolder);
  m_log.Open(nullptr, "QO", "MVDBSP");
  m_log.Write(QOLOG_INFO, "MVDBSP Init: %zu symbols", m_market->Master().Symbols().size());
  return 1;
}

int CSimDBProxy::Connect(const char*, const char*) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Init has to come first, as the jobs work on the market. A repeated Connect answers 1 without
  // starting a second thread.
  if (!m_market) return 0;
  if (m_connected) return 1;
  {
    std::lock_guard<std::mutex> jobs(m_jobLock);
    // Cleared before the thread starts: a flag left over from an earlier Disconnect would make Run
    // return at once.
    m_stop = false;
  }
  m_thread = std::thread(&CSimDBProxy::Run, this);
  m_connected = true;
  m_log.Write(QOLOG_INFO, "MVDBSP Connect");
  return 1;
}

void CSimDBProxy::Disconnect() {
  {
    // The lock is let go before the join below. A job may report to the sink, and a sink that then
    // looks up a symbol needs this same lock; holding it while waiting for the worker would block
    // both.
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_connected) return;
    m_connected = false;
  }
  // Takes the waiting jobs out of the queue so that they are destroyed at the end of the function,
  // outside the job lock. Their destruction gives back symbol references and may free symbol
  // objects.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> jobs(m_jobLock);
    m_stop = true;
    dropped.swap(m_jobs);
  }
  m_wake.notify_all();
  // A job already running is finished first; after this line no job touches the proxy.
  JoinWorker(m_thread);
  m_log.Write(QOLOG_INFO, "MVDBSP Disconnect");
}

void CSimDBProxy::Terminate() {
  // Does nothing when not connected, which lets the destructor call Terminate once more after an
  // explicit call.
  Disconnect();
  std::lock_guard<std::mutex> guard(m_lock);
  for (auto& [serial, symbol] : m_symbols) {
    // Detached before the map's reference is given back, so an object that others still hold has
    // lost its pointer to the proxy by the time the proxy is destroyed.
    symbol->Detach();
    symbol->Release();
  }
  m_symbols.clear();
  // Drops only the proxy's share; symbol objects still held elsewhere keep the market alive
  // through their own.
  m_market.reset();
}

bool CSimDBProxy::Post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> jobs(m_jobLock);
    // Refuses work when no thread would ever run it. The job is then destroyed on return, which
    // releases whatever it holds.
    if (m_stop || !m_thread.joinable()) return false;
    m_jobs.push_back(std::move(job));
  }
  m_wake.notify_one();
  return true;
}

void CSimDBProxy::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> jobs(m_jobLock);
      // The condition is tested under the lock before each sleep, so a job posted just before the
      // wait is not missed.
      m_wake.wait(jobs, [this] { return m_stop || !m_jobs.empty(); });
      // Stop is tested before the queue, so jobs that are still waiting are not run once
      // Disconnect has begun.
      if (m_stop) return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    // Run outside the job lock, so that callers can post while a long load is under way and a job
    // may post another.
    job();
  }
}

void CSimDBProxy::NotifyHistory(const SimSymbol& symbol, int nFreq, int nDate, int nCount) {
  // The sink is called with the lock held, so UnregisterSink returns only after a running report
  // has ended and the sink may then be destroyed. In return, a sink must not register or
  // unregister from inside the callback: the mutex is not recursive.
  std::lock_guard<std::mutex> guard(m_sinkLock);
  if (m_sink) m_sink->OnHistDataChange(symbol.code, symbol.exchange, nFreq, nDate, nCount);
}

CSimDBSymbol* CSimDBProxy::SymbolObject(const SimSymbol* symbol) {
  if (!symbol) return nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_market) return nullptr;
  // A reference into the map, so that the new object is stored by the assignment below. The object
  // handed out belongs to the map, and a caller that keeps it beyond Terminate has to take its own
  // reference.
  CSimDBSymbol*& object = m_symbols[symbol->serial];
  if (!object) object = new CSimDBSymbol(m_market, *symbol, this);
  return object;
}

IDBSymbol* CSimDBProxy::GetSymbolByCode(const char* pszCode, int nExch) {
  if (!m_market || !pszCode) return nullptr;
  const CSymbolMaster& master = m_market->Master();
  const SimSymbol* s = master.FindByCode(pszCode, nExch);
  // Ordinary symbols win; the ranking and alert lists are tried only when no symbol has the code.
  return SymbolObject(s ? s : master.FindListByCode(pszCode, nExch));
}

const SimSymbol* CSimDBProxy::FindAny(const char* pszID) const {
  // Three lookups in a fixed order: the plain id, then a continuous contract, then a list. Methods
  // that call Find directly, such as GetTradeID, know only the first of these.
  if (!m_market || !pszID) return nullptr;
  const SimSymbol* s = m_market->Master().Find(pszID);
  if (!s) s = m_market->Master().FindContinuous(pszID);
  return s ? s : m_market->Master().FindList(pszID);
}

IDBSymbol* CSimDBProxy::GetSymbol(const char* pszID) { return SymbolObject(FindAny(pszID)); }

IDBSymbol* CSimDBProxy::GetSymbolInExch(const char* pszID, int nExch) {
  const SimSymbol* s = FindAny(pszID);
  // An exchange of 0 or below accepts the symbol wherever it trades; a positive one has to match,
  // or the answer is null.
  return SymbolObject(s && (nExch <= 0 || s->exchange == nExch) ? s : nullptr);
}

int CSimDBProxy::GetSymbolValue(const char* pszID) {
  const SimSymbol* s = FindAny(pszID);
  // 0 stands for an unknown id.
  return s ? s->serial : 0;
}

std::string CSimDBProxy::GetExchCode(int nExch) {
  const SimExchange* e = m_market ? m_market->Master().FindExchange(nExch) : nullptr;
  return e ? e->code : "";
}

int CSimDBProxy::GetExch(void** ppRecords, SHORT* pnCount) {
  std::vector<ExchangeRecord> rows;
  if (m_market) {
    for (const SimExchange& e : m_market->Master().Exchanges()) {
      ExchangeRecord r{};
      r.nExchID = e.id;
      PutText(r.szCode, sizeof r.szCode, e.code.c_str());
      PutText(r.szName, sizeof r.szName, e.name.c_str());
      // The exchange's sessions are taken from its first symbol in the master, at most four of
      // them. An exchange without symbols is still listed, with a span count of 0.
      for (const SimSymbol& s : m_market->Master().Symbols()) {
        if (s.exchange != e.id) continue;
        for (const Session& session : s.sessions)
          if (r.nSpanCount < 4) r.anSpan[r.nSpanCount++] = session.Span();
        // Ends the search at the first matching symbol; otherwise the sessions of further symbols
        // would be appended to the same record.
        break;
      }
      rows.push_back(r);
    }
  }
  return PutTable(rows, ppRecords, pnCount);
}

int CSimDBProxy::GetExchQuoteType(int, std::string&) { return 0; }

void CSimDBProxy::RegisterSink(IDBProxySink* pSink) {
  std::lock_guard<std::mutex> guard(m_sinkLock);
  m_sink = pSink;
}

void CSimDBProxy::UnregisterSink(IDBProxySink* pSink) {
  std::lock_guard<std::mutex> guard(m_sinkLock);
  // Only the registered sink can take itself out, so a late call from a replaced one does not
  // silence its successor. A null pointer clears whatever is registered.
  if (m_sink == pSink || !pSink) m_sink = nullptr;
}

void CSimDBProxy::SetBridge(IMVProviderBridge*) {}  // nothing to ask the feed for

namespace {

// The information served: the names of the symbols' price levels, the posted-quote dealers,
// the symbol categories, the Hong Kong brokers and the futures and options products.
struct SimInfoKind {
  int kind;
  // Called at each request, so the text is built afresh and nothing is cached.
  std::string (*rows)();
};

std::string PriceLevelNameRows() { return mvsim::PriceLevelInfoRows() + mvsim::CdpLevelInfoRows(); }

// GetInfoData searches this table by number, so a new kind of information needs only a new row
// here. The same rows answer GetTradeInfo and GetExtendData.
constexpr SimInfoKind kInfoKinds[] = {
    {INFO_PRICE_LEVEL_NAMES, PriceLevelNameRows},
    {INFO_POSTED_DEALERS, mvsim::PostedDealerInfoRows},
    {INFO_SYMBOL_CATEGORIES, mvsim::SymbolCategoryInfoRows},
    {INFO_HK_BROKERS, mvsim::HKBrokerInfoRows},
    {INFO_PRODUCTS, mvsim::ProductInfoRows},
    {INFO_RANK_INDUSTRIES, mvsim::IndustryInfoRows},
    {INFO_OPTION_SERIES, mvsim::OptionSeriesInfoRows},
    {INFO_OPTION_ARBITRAGE_FUTURES, mvsim::OptionArbitrageInfoRows},
    {INFO_SECTOR_GROUPS, mvsim::SectorInfoRows},
};

}  // namespace

int CSimDBProxy::GetInfoData(SHORT nType, void** ppData, int* pnSize) {
  if (ppData) *ppData = nullptr;
  if (pnSize) *pnSize = 0;
  const auto* served = std::find_if(std::begin(kInfoKinds), std::end(kInfoKinds),
                                    [nType](const SimInfoKind& k) { return k.kind == nType; });
  // An unlisted kind answers 0 with the outputs cleared. A listed one answers 1 even when its text
  // is empty, with a size of 0.
  if (served == std::end(kInfoKinds) || !ppData || !pnSize) return 0;
  const std::string rows = served->rows();
  void* block = std::malloc(rows.size() + 1);
  if (!block) return 0;
  std::memcpy(block, rows.c_str(), rows.size() + 1);
  *ppData = block;
  *pnSize = static_cast<int>(rows.size());
  return 1;
}
int CSimDBProxy::GetTradeInfo(SHORT nType, void** ppData, int* pnSize) {
  return GetInfoData(nType, ppData, pnSize);
}
int CSimDBProxy::GetExtendData(SHORT nType, void** ppData, int* pnSize) {
  return GetInfoData(nType, ppData, pnSize);
}
int CSimDBProxy::AddInfoData(SHORT) { return 0; }
int CSimDBProxy::RemoveInfoData(SHORT) { return 0; }

// The two filters have different wildcards: an exchange of 0 or below means any, but a type has to
// be negative, since 0 is compared like any other type. The pointers lead into the master's own
// symbols and are good while the market is held.
std::vector<const SimSymbol*> CSimDBProxy::Select(int exchange, int type) const {
  std::vector<const SimSymbol*> list;
  if (!m_market) return list;
  for (const SimSymbol& s : m_market->Master().Symbols())
    if ((exchange <= 0 || s.exchange == exchange) && (type < 0 || s.type == type))
      list.push_back(&s);
  return list;
}

// Symbols whose id or code starts with the text, or whose name holds it; text2, when given, is
// an exchange code ("TW") or number ("1").
std::vector<const SimSymbol*> CSimDBProxy::Search(const char* text, const char* text2) const {
  std::vector<const SimSymbol*> list;
  const std::string key = win::UpperAscii(text ? text : "");
  const std::string exch = win::UpperAscii(text2 ? text2 : "");
  // An empty text finds nothing rather than every symbol. The check also covers a null text, which
  // is used directly in the name search below.
  if (!m_market || key.empty()) return list;
  // A second text of digits alone is compared with the exchange number and any other with the
  // exchange code: "1" asks for exchange 1, "TW" for the code TW.
  const bool byNumber = !exch.empty() && std::all_of(exch.begin(), exch.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
  const int exchNumber = byNumber ? std::atoi(exch.c_str()) : 0;
  for (const SimSymbol& s : m_market->Master().Symbols()) {
    if (byNumber ? s.exchange != exchNumber : (!exch.empty() && s.exchangeCode != exch)) continue;
    // The id has to begin with the text, while both names may hold it anywhere. The id and the
    // English name are compared without regard to case, the local name exactly as typed.
    const bool hit = win::UpperAscii(s.id.c_str()).rfind(key, 0) == 0 ||
                     s.name.find(text) != std::string::npos ||
                     win::UpperAscii(s.englishName.c_str()).find(key) != std::string::npos;
    if (hit) list.push_back(&s);
  }
  return list;
}

int CSimDBProxy::FindSymbol(const char* pszText, void** ppRecords, SHORT* pnCount, int, int) {
  return PutTable(Infos(Search(pszText, nullptr)), ppRecords, pnCount);
}

int CSimDBProxy::FindSymbol2(const char* pszText, const char* pszText2, void** ppRecords,
                             SHORT* pnCount, int, int) {
  return PutTable(Infos(Search(pszText, pszText2)), ppRecords, pnCount);
}

int CSimDBProxy::GetSymbolType(void** ppRecords, SHORT* pnCount) {
  std::vector<SymbolTypeRecord> rows;
  if (m_market) {
    for (const SimSymbol& s : m_market->Master().Symbols()) {
      // One row is made per combination of exchange, type and sub type, found by looking through
      // the rows made so far. The first symbol of a combination supplies the name.
      const bool known = std::any_of(rows.begin(), rows.end(), [&](const SymbolTypeRecord& r) {
        return r.nExchID == s.exchange && r.nType == s.type && r.nSubType == s.subType;
      });
      if (known) continue;
      SymbolTypeRecord r{};
      r.nExchID = s.exchange;
      r.nType = static_cast<int16_t>(s.type);
      r.nSubType = static_cast<int16_t>(s.subType);
      PutText(r.szName, sizeof r.szName, TypeName(s).c_str());
      rows.push_back(r);
    }
  }
  return PutTable(rows, ppRecords, pnCount);
}

int CSimDBProxy::GetSpreadRule(void** ppRecords, SHORT* pnCount) {
  std::vector<SpreadRuleRecord> rows;
  for (TickRule rule : kRules) {
    SpreadRuleRecord r{};
    r.nRuleID = static_cast<int16_t>(rule);
    for (const auto& [lower, step] : CTickTable(rule, 4).Bands()) {
      // A record takes at most 20 price bands; any beyond that are left out, and nBands tells how
      // many entries are filled.
      if (r.nBands == 20) break;
      r.aBand[r.nBands].nLower = lower;
      r.aBand[r.nBands].nStep = step;
      ++r.nBands;
    }
    rows.push_back(r);
  }
  return PutTable(rows, ppRecords, pnCount);
}

int CSimDBProxy::GetTAData(void** ppRecords, SHORT* pnCount) {
  return PutTable(std::vector<InfoRow>{}, ppRecords, pnCount);
}

int CSimDBProxy::GetSymbolInfo(const char* pszID, void* pRecord) {
  const SimSymbol* s = FindAny(pszID);
  if (!s) return 0;
  // Without a record the call only answers whether the id is known. A record given has to offer 94
  // bytes.
  if (pRecord) std::memcpy(pRecord, Info(*s).bytes, kInfoSize);
  return 1;
}

int CSimDBProxy::GetExtendAttr(const char* pszID, SHORT nKind, void* pRecord) {
  // The group of a symbol's warrants and the periods of a pre-market simulation are served; the
  // record's text starts at byte 2.
  if (!pszID || !pRecord || !m_market) return 0;
  const SimSymbol* s = m_market->Master().Find(pszID);
  // The option attributes are looked at first, so a group found there wins over the kinds handled
  // below.
  if (s)
    for (const auto& [group, text] : mvsim::OptionExtAttrs(*s))
      if (group == nKind) {
        PutText(static_cast<char*>(pRecord) + 2, kExtendAttrRecordSize - 2, text.c_str());
        return 1;
      }
  if (nKind != EXT_ATTR_WARRANT_GROUP && nKind != kExtAttrSimPeriods &&
      nKind != EXT_ATTR_FIX_PAGE)
    return 0;
  // An unknown symbol or one without the attribute gives an empty text and the answer 0, with the
  // record untouched. On success only the text from byte 2 is written; bytes 0 and 1 keep what the
  // caller put there.
  const std::string text = !s                               ? std::string()
                           : nKind == EXT_ATTR_WARRANT_GROUP ? mvsim::WarrantGroupAttr(m_market->Master(), *s)
                           : nKind == EXT_ATTR_FIX_PAGE
                               ? (mvsim::HasTelePage(*s) ? mvsim::TelePageAttr() : std::string())
                               : mvsim::PreMarketPeriodAttr(*s);
  if (text.empty()) return 0;
  PutText(static_cast<char*>(pRecord) + 2, kExtendAttrRecordSize - 2, text.c_str());
  return 1;
}

void CSimDBProxy::SetAuth(const char*, const char*, const char*) {}  // nothing to sign in to

// Only the tele page groups are served: their records carry the group type at byte 0.
int CSimDBProxy::GetSubGroup(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount) {
  std::vector<GroupRow> rows;
  if (nType == mvsim::kTeleGroupType)
    for (const mvsim::TeleGroup& g : mvsim::TeleSubGroups(pszID ? pszID : "")) {
      // The flag at byte 68 tells here whether the group has groups of its own below it, unlike in
      // FindSymbolGroup, where it sets a group's record apart from its entry's.
      rows.push_back(MakeGroupRow(g.id, g.name, g.hasSubGroups));
      std::memcpy(rows.back().bytes, &nType, sizeof nType);
    }
  return PutTable(rows, ppRecords, pnCount);
}
int CSimDBProxy::GetGroupSymbol(SHORT nType, const char* pszID, void** ppRecords, SHORT* pnCount,
                                int) {
  std::vector<const SimSymbol*> pages;
  if (nType == mvsim::kTeleGroupType && pszID && m_market)
    pages = mvsim::TeleGroupPages(m_market->Master(), pszID);
  return PutTable(Infos(pages), ppRecords, pnCount);
}
// A symbol's groups: for each membership the group's record (flag set) and then the entry's,
// as the tick pane's group strip reads them.
int CSimDBProxy::FindSymbolGroup(const char* pszID, const char*, const char*, void** ppRecords,
                                 SHORT* pnCount) {
  std::vector<GroupRow> rows;
  const SimSymbol* s = pszID && m_market ? m_market->Master().Find(pszID) : nullptr;
  if (s)
    for (const SymbolGroupEntry& e : SymbolGroupsOf(*s)) {
      // The order matters: each group record is followed directly by its entry, so two memberships
      // give four rows, with flags 1, 0, 1, 0.
      rows.push_back(MakeGroupRow(e.groupCode, e.groupName, true));
      rows.push_back(MakeGroupRow(e.code, e.name, false));
    }
  return PutTable(rows, ppRecords, pnCount);
}

void CSimDBProxy::OnSunrise(const char*, int, int) {}

int CSimDBProxy::AddNews(const char*) { return 0; }
int CSimDBProxy::RemoveNews(const char*) { return 0; }
int CSimDBProxy::GetNewsProviderInfos(void** ppRecords, SHORT* pnCount) {
  return PutTable(std::vector<InfoRow>{}, ppRecords, pnCount);
}
int CSimDBProxy::GetNewsSymbolInfos(const char*, void** ppRecords, SHORT* pnCount) {
  return PutTable(std::vector<InfoRow>{}, ppRecords, pnCount);
}
IDBNewsSymbol* CSimDBProxy::GetNewsSymbol(const char*, const char*) { return nullptr; }
IDBStockNewsSymbol* CSimDBProxy::GetStockNewsSymbol(const char* pszID, const char* pszText,
                                                    int nValue, SHORT) {
  // The object is made by a function of its own, which gets a share of the market along with the
  // request's values.
  return NewSimStockNewsSymbol(m_market, pszID, pszText, nValue);
}
int CSimDBProxy::GetNewsCategoryInfos(void** ppRecords, SHORT* pnCount) {
  return PutTable(std::vector<InfoRow>{}, ppRecords, pnCount);
}
int CSimDBProxy::FindNewsSymbol(const void*) { return 0; }

int CSimDBProxy::GetSymbolInfos2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int) {
  return PutTable(Infos(Select(a, b)), ppRecords, pnCount);
}

int CSimDBProxy::GetGroupTypeCount() { return 0; }

// The simulated data are always complete: a refresh has nothing to fetch.
int CSimDBProxy::RefreshBegin(const char*, const char*, const char*) { return 1; }
int CSimDBProxy::RefreshSetting(DWORD nFlags, DWORD* pnResult, int) {
  // Reports every requested flag as done: 6 comes back as 6. No flags at all come back as 1, so
  // the result is never 0.
  if (pnResult) *pnResult = nFlags ? nFlags : 1;
  return 1;
}
int CSimDBProxy::RefreshGroup(DWORD nFlags, DWORD* pnResult, int, const char*) {
  if (pnResult) *pnResult = nFlags ? nFlags : 1;
  return 1;
}
int CSimDBProxy::RefreshSymbol(const std::vector<UINT>& in, std::vector<UINT>& out, int, int) {
  // Each requested symbol is answered as refreshed, in the same order.
  out = in;
  return 1;
}
int CSimDBProxy::RefreshEnd() { return 1; }
int CSimDBProxy::RefreshAbort() { return 1; }
int CSimDBProxy::UpdateNews(const char*) { return 0; }

int CSimDBProxy::GetBaseAttrs2(SHORT a, SHORT b, void** ppRecords, SHORT* pnCount, int) {
  std::vector<ProviderSymbolRecord> rows;
  // Select gives an empty list without a market, so the dereference below is reached only when
  // there is one. Each record needs a quote, which makes a wide selection costly.
  for (const SimSymbol* s : Select(a, b)) {
    ProviderSymbolRecord r{};
    FillBasePart(*m_market, *s, r);
    rows.push_back(r);
  }
  return PutTable(rows, ppRecords, pnCount);
}

int CSimDBProxy::BeginHistRequest(SHORT, SHORT, SHORT, SHORT, const char*) { return 1; }
int CSimDBProxy::EndHistRequest(SHORT, SHORT, SHORT, SHORT, const char*) { return 1; }
int CSimDBProxy::SetBackHistSpeed(int) { return 1; }
int CSimDBProxy::BeginHistReqDirect(HWND, int, int, int, int, const char*) { return 0; }
int CSimDBProxy::EndHistReqDirect(HWND, int, int, int, int, const char*) { return 0; }
int CSimDBProxy::HistReqDirectParse(const char*, SHORT, const char*) { return 0; }

// A background download: the history of one frequency for the symbols of an exchange and
// symbol type (or the one symbol named), loaded into the symbols' history a few symbols a step,
// so that charts opened later find their bars ready.
namespace {
// A small step keeps the time between two looks at progress or an abort short. NewBackHistObj and
// BackHistExec both divide by it, so they agree on which symbols a step covers.
constexpr size_t kBackHistSymbolsPerStep = 8;
}  // namespace

// The state of one download, handed to the engine as an opaque pointer and freed only by
// ReleaseBackHistObj.
struct CSimBackHist {
  int nFreq = 0;
  // Borrowed from the proxy's symbol map without a reference of their own, so no step may run
  // after Terminate.
  std::vector<CSimDBSymbol*> symbols;
  // Atomic because an abort may come from another thread while a step runs. It is not cleared
  // again, so later steps of the object stop at their first symbol.
  std::atomic<bool> abort{false};
};

int CSimDBProxy::NewBackHistObj(int n1, int n2, int, int n4, const char*, void** ppObject,
                                int* pnSteps, const char* pszText2) {
  if (!ppObject || !pnSteps || !m_market) return 0;
  // Turned away here because BackHistExec does not look at the result of a load.
  if (FrequencyToBarShape(n4).unit == BarUnit::None) return 0;
  // Held by a unique_ptr until the end, so it is freed if filling the list throws.
  auto object = std::make_unique<CSimBackHist>();
  object->nFreq = n4;
  // A given id that the master does not know counts as no id, and the selection by exchange n1 and
  // type n2 applies.
  const SimSymbol* named = pszText2 && *pszText2 ? m_market->Master().Find(pszText2) : nullptr;
  if (named) {
    object->symbols.push_back(SymbolObject(named));
  } else {
    // The number of steps is rounded up: 17 symbols give (17 + 7) / 8 = 3. An empty selection
    // gives 0 steps, yet the object exists and has to be released.
    for (const SimSymbol* s : Select(n1, n2)) object->symbols.push_back(SymbolObject(s));
  }
  *pnSteps = static_cast<int>((object->symbols.size() + kBackHistSymbolsPerStep - 1) /
                              kBackHistSymbolsPerStep);
  *ppObject = object.release();
  return 1;
}

int CSimDBProxy::BackHistExec(void* pObject, int nStep) {
  auto* object = static_cast<CSimBackHist*>(pObject);
  if (!object || nStep < 0) return 0;
  // With 17 symbols, step 0 covers 0 to 7, step 1 covers 8 to 15 and step 2 only 16; step 3 is out
  // of range and answers 0.
  const size_t first = static_cast<size_t>(nStep) * kBackHistSymbolsPerStep;
  if (first >= object->symbols.size()) return 0;
  const size_t last = std::min(object->symbols.size(), first + kBackHistSymbolsPerStep);
  for (size_t i = first; i < last; ++i) {
    // An abort makes the running step return early, unfinished.
    if (object->abort.load()) return 0;
    // Loads on the calling thread and waits for the bars. A frequency already cached is built
    // again, and the sink hears nothing of it.
    if (object->symbols[i]) object->symbols[i]->LoadHistory(object->nFreq);
  }
  return 1;
}

int CSimDBProxy::BackHistAbort(void* pObject) {
  auto* object = static_cast<CSimBackHist*>(pObject);
  if (!object) return 0;
  // Takes effect between two symbols; a load under way is finished first.
  object->abort.store(true);
  return 1;
}

int CSimDBProxy::ReleaseBackHistObj(int, int, int, int, const char*, void* pObject) {
  // A null object is allowed. No step may be running on the object any more, since it is freed at
  // once.
  delete static_cast<CSimBackHist*>(pObject);
  return 1;
}

int CSimDBProxy::FindTradeSymbol(int a, int, const char* pszText, void** ppRecords, SHORT* pnCount,
                                 int) {
  std::vector<const SimSymbol*> list;
  for (const SimSymbol* s : Search(pszText, nullptr))
    if (a <= 0 || s->exchange == a) list.push_back(s);
  return PutTable(Infos(list), ppRecords, pnCount);
}

int CSimDBProxy::GetTradeAttr2(const char* pszID, void* pRecord) {
  const SimSymbol* s = m_market && pszID ? m_market->Master().Find(pszID) : nullptr;
  // Needs both the symbol and the record; a null record is a failure here, not a query as in
  // GetSymbolInfo.
  if (!s || !pRecord) return 0;
  const TradeAttrRecord r = TradeAttr(*m_market, *s);
  std::memcpy(pRecord, &r, sizeof r);
  return 1;
}

int CSimDBProxy::GetTradeAttr(SHORT nExch, void** ppRecords, SHORT* pnCount) {
  std::vector<TradeAttrRecord> rows;
  // Type -1 takes the symbols of every type, and an exchange of 0 or below those of every
  // exchange.
  for (const SimSymbol* s : Select(nExch, -1)) rows.push_back(TradeAttr(*m_market, *s));
  return PutTable(rows, ppRecords, pnCount);
}

void CSimDBProxy::SetServerTime(LONG nDate, LONG nTime) {
  // Date and time are stored together under the lock, so that GetServerTime never pairs a new date
  // with an old time. They are only kept: the quotes and bars here follow the market's own clock.
  std::lock_guard<std::mutex> guard(m_lock);
  m_serverDate = nDate;
  m_serverTime = nTime;
}

void CSimDBProxy::GetServerTime(LONG& nDate, LONG& nTime) const {
  std::lock_guard<std::mutex> guard(m_lock);
  nDate = m_serverDate;
  nTime = m_serverTime;
}

int CSimDBProxy::GetTradeSymbolInfo(SHORT a, SHORT b, void** ppRecords, int* pnCount) {
  // PutTable counts in a SHORT, so the number goes through a local and is widened after. The limit
  // of 2000 rows holds here as well.
  SHORT count = 0;
  const int result = PutTable(Infos(Select(a, b)), ppRecords, &count);
  if (pnCount) *pnCount = count;
  return result;
}

int CSimDBProxy::GetTradeSymbolInfos(SHORT a, SHORT b, const char* pszText, void** ppRecords,
                                     SHORT* pnCount) {
  // The filter runs on the search result, with the same wildcards as Select: an exchange of 0 or
  // below, a negative type.
  std::vector<const SimSymbol*> list;
  for (const SimSymbol* s : Search(pszText, nullptr))
    if ((a <= 0 || s->exchange == a) && (b < 0 || s->type == b)) list.push_back(s);
  return PutTable(Infos(list), ppRecords, pnCount);
}

// Trade ids are the symbol codes ("2330", "FITX00", "TXO22600L6", "0700").
int CSimDBProxy::GetTradeID(const char* pszID, std::string& strOut) {
  const SimSymbol* s = m_market && pszID ? m_market->Master().Find(pszID) : nullptr;
  if (!s) return 0;
  strOut = s->code;
  return 1;
}

int CSimDBProxy::GetVexaID(SHORT nExch, const char* pszID, std::string& strOut) {
  if (!m_market || !pszID) return 0;
  const SimSymbol* s = nullptr;
  // An exchange of 0 takes this branch too; only a negative number searches them all.
  if (nExch >= 0) {
    s = m_market->Master().FindByCode(pszID, nExch);
  } else {
    // Order entry asks with -1: a trading id of any exchange.
    for (const SimSymbol& x : m_market->Master().Symbols())
      if (!s && win::EqualNoCase(x.code, pszID)) s = &x;
  }
  if (!s) return 0;
  // Written only on success; for an unknown code the caller's text stays as it was.
  strOut = s->id;
  return 1;
}

int CSimDBProxy::EX2VexaID2(SHORT nExch, const char* pszText, void** ppRecords, SHORT* pnCount) {
  std::vector<const SimSymbol*> list;
  const std::string key = win::UpperAscii(pszText ? pszText : "");
  // Matches the start of the trading code without regard to case, and an empty text matches
  // nothing. Unlike Search, it does not look at ids or names.
  for (const SimSymbol* s : Select(nExch, -1))
    if (!key.empty() && win::UpperAscii(s->code.c_str()).rfind(key, 0) == 0) list.push_back(s);
  return PutTable(Infos(list), ppRecords, pnCount);
}

int CSimDBProxy::GetTradeSymbolInfo2(const char* pszID, void* pRecord) {
  // The record is required here, whereas GetSymbolInfo accepts a null one as a mere test of the
  // id.
  return pRecord ? GetSymbolInfo(pszID, pRecord) : 0;
}

int CSimDBProxy::GetTradeBaseAttr(const char* pszID, ProviderSymbolRecord* pRecord) {
  const SimSymbol* s = m_market && pszID ? m_market->Master().Find(pszID) : nullptr;
  if (!s || !pRecord) return 0;
  FillBasePart(*m_market, *s, *pRecord);
  return 1;
}

int CSimDBProxy::GetHtmlData(const char*, const char*, const char*, const char*, void** ppBlock,
                             int* pnLength) {
  // The outputs are cleared even though nothing is served, so a caller that frees the block
  // regardless passes a null pointer, which free accepts.
  if (ppBlock) *ppBlock = nullptr;
  if (pnLength) *pnLength = 0;
  return 0;
}
int CSimDBProxy::AddHtmlData(const char*, const char*, const char*, int) { return 0; }
int CSimDBProxy::RemoveHtmlData(const char*, const char*, const char*) { return 0; }
int CSimDBProxy::ClearHtmlData(const char*, const char*, const char*) { return 0; }
void CSimDBProxy::OnRTForward(int) {}
