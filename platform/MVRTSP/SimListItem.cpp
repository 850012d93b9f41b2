/*
 * Serves alert lists, rankings and board rankings of the simulated market as fixed-size records,
 * counts and single quote values. The constructor settles which of the three kinds an item is, and
 * reads then branch on m_board, on m_ranking, and last on the alert streams. Reads are made as of
 * one market moment, taken from the clock or passed in by the caller. Rankings are kept until
 * their moment changes, while alert streams are advanced on demand. m_lock guards this kept state;
 * it is not recursive, so methods that take it must not be called by code already holding it.
 */
#include "MVRTSP/SimListItem.h"

#include <algorithm>
#include <cstring>

#include "feed/SymbolAttr.h"
#include "feed/BoardRankRecords.h"
#include "feed/QuoteRecords.h"
#include "feed/Fields.h"

using namespace mvsim;

namespace {

// Fills one output slot of size bytes: a longer record is cut and a shorter one padded with zeros,
// so no old bytes of the caller's buffer stay in the slot. Neither size may be negative, since
// both end up cast to size_t; the callers turn away lengths of zero or less first.
void PutSlot(BYTE* dest, int size, const void* record, int recordSize) {
  const int n = std::min(size, recordSize);
  std::memcpy(dest, record, static_cast<size_t>(n));
  if (size > n) std::memset(dest + n, 0, static_cast<size_t>(size - n));
}

// Copies at most the value's four bytes and zeroes the rest: a length of 8 gets four value bytes
// and four zeros, a length of 2 only the first two bytes. A null destination is allowed, for
// callers that want just the return value of GetField.
void PutInt(void* dest, int length, int32_t value) {
  if (!dest || length <= 0) return;
  std::memset(dest, 0, static_cast<size_t>(length));
  std::memcpy(dest, &value, static_cast<size_t>(std::min(length, 4)));
}

}  // namespace

// The symbol is kept by reference and must outlive the item, while the market is shared. The order
// in m_lists is what GetCurrentIndex counts by.
CSimListItem::CSimListItem(std::shared_ptr<CSimMarket> market, const SimSymbol& symbol)
    : m_market(std::move(market)), m_symbol(symbol), m_ranking(symbol.subType == kSubRanking) {
  if (m_ranking) {
    m_lists = {kTickRanking};
    return;
  }
  if (symbol.subType == kSubBoardRank) {
    m_board = FindBoardRankSymbol(symbol.id);
    m_lists = {TICK_RANK_ROWS};
    if (m_board && m_board->kind == BoardRankKind::Industry) m_lists.push_back(TICK_RANK_MEMBERS);
    return;
  }
  const SimAlertList* alerts = FindAlertList(symbol.id);
  // Each list number is pushed together with its stream, because AlertsLocked uses a list's
  // position in m_lists as the index into m_alerts. A symbol without an alert table entry gets no
  // lists at all.
  for (int list : {kTickAlerts, kTickAlerts2}) {
    if (!alerts || (list == kTickAlerts2 && alerts->lists < 2)) continue;
    m_lists.push_back(list);
    m_alerts.push_back(std::make_unique<CSimAlertStream>(*m_market, symbol.id, list));
  }
}

int CSimListItem::AddRef() { return ++m_refs; }

int CSimListItem::Release() {
  // The result is kept in a local because no member may be read after the delete. The count starts
  // at 1, so the creator owns the first reference.
  const int left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// Advances the list's stream to the moment and returns its ticks, or null for a list the item
// doesn't serve. Callers must stop at count, not at the vector's size, and use the pointer only
// while they hold m_lock.
const std::vector<SimAlertTick>* CSimListItem::AlertsLocked(int nList, const SimMoment& at,
                                                            int& count, int& ymd) {
  count = 0;
  ymd = 0;
  const auto it = std::find(m_lists.begin(), m_lists.end(), nList);
  if (m_ranking || m_board || it == m_lists.end()) return nullptr;
  CSimAlertStream& stream = *m_alerts[static_cast<size_t>(it - m_lists.begin())];
  count = stream.Advance(at.day, at.seconds);
  ymd = stream.TradingDate();
  return &stream.Ticks();
}

// Needs no lock: it reads only members that are set in the constructor and not changed later.
SimRankMoment CSimListItem::RankMoment(const SimMoment& at) const {
  if (m_board) {
    const auto [day, seconds] = BoardRankMoment(*m_market, at.day, at.seconds);
    return {day, seconds};
  }
  return RankingMoment(*m_market, m_symbol.id, at.day, at.seconds);
}

const SimBoardRanking& CSimListItem::BoardLocked(const SimMoment& at) {
  const SimRankMoment moment = RankMoment(at);
  // The ranking is made again only when its own moment differs from the kept one, however far the
  // clock has moved. m_rankAt is shared with RankingLocked, which is no clash because an item is
  // of one kind.
  if (!m_hasRanking || !(moment == m_rankAt)) {
    m_boardRanking = BoardRanking(*m_market, m_symbol.id, at.day, at.seconds);
    m_rankAt = moment;
    m_hasRanking = true;
  }
  return m_boardRanking;
}

// Runs under the lock GetField holds and relies on its checks of start, count and length. An
// unknown list leaves rows null and writes nothing.
int CSimListItem::GetBoardField(int nField, int nStart, int nCount, SHORT nLength, BYTE* out,
                                const SimMoment& at) {
  const SimBoardRanking& ranking = BoardLocked(at);
  const std::vector<SimBoardRankRow>* rows = nField == TICK_RANK_ROWS      ? &ranking.rows
                                             : nField == TICK_RANK_MEMBERS ? &ranking.members
                                                                           : nullptr;
  int written = 0;
  // i walks the ranking and written walks the output. With 25 rows, a start of 20 and a count of
  // 10, five records go to slots 0 to 4 with ranks 21 to 25.
  for (int i = nStart; rows && i < static_cast<int>(rows->size()) && written < nCount;
       ++i, ++written) {
    const SimBoardRankRow& row = (*rows)[static_cast<size_t>(i)];
    SimBoardRankRecord r{};
    r.nRank = i + 1;
    r.nOrders = row.orders;
    r.nVolume = row.volume;
    r.nAmountPrice = row.amountPrice;
    r.nAmountLots = row.amountLots;
    r.nMembers = row.members;
    r.nPrice = row.price;
    PutText(r.szTime, sizeof r.szTime, row.time.c_str());
    PutText(r.szCode, sizeof r.szCode, row.code.c_str());
    PutSlot(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
  }
  return written;
}

const std::vector<SimRankEntry>& CSimListItem::RankingLocked(const SimMoment& at) {
  const SimRankMoment moment = RankMoment(at);
  if (!m_hasRanking || !(moment == m_rankAt)) {
    m_entries = Ranking(*m_market, m_symbol.id, at.day, at.seconds);
    m_rankAt = moment;
    m_hasRanking = true;
  }
  return m_entries;
}

int CSimListItem::Count(int nList, const SimMoment& at) {
  std::lock_guard lock(m_lock);
  if (m_board) {
    const SimBoardRanking& r = BoardLocked(at);
    return nList == TICK_RANK_ROWS      ? static_cast<int>(r.rows.size())
           : nList == TICK_RANK_MEMBERS ? static_cast<int>(r.members.size())
                                        : 0;
  }
  if (m_ranking) return nList == kTickRanking ? static_cast<int>(RankingLocked(at).size()) : 0;
  int count = 0, ymd = 0;
  AlertsLocked(nList, at, count, ymd);
  return count;
}

// Leaves out untouched when it returns false.
bool CSimListItem::NewestAlert(int nList, const SimMoment& at, SimAlertRecord& out) {
  std::lock_guard lock(m_lock);
  int count = 0, ymd = 0;
  const std::vector<SimAlertTick>* ticks = AlertsLocked(nList, at, count, ymd);
  if (!ticks || count <= 0) return false;
  const SimAlertTick& t = (*ticks)[static_cast<size_t>(count - 1)];
  out = SimAlertRecord{};
  out.nIndex = count - 1;
  out.nTime = t.time;
  out.nDate = ymd;
  PutText(out.szSymbol, sizeof out.szSymbol, t.symbol.c_str());
  return true;
}

int32_t CSimListItem::QuoteField(int nField, const SimMoment& at) {
  if (nField == FIELD_STATUS || nField == FIELD_MARKET_STATE) return '0';
  if (nField == FIELD_LOT_SIZE) return 1;
  if (nField != FIELD_TIME && nField != FIELD_RANK_TIME) return FIELD_NO_VALUE;
  std::lock_guard lock(m_lock);
  // The call in the condition comes first and brings m_rankAt up to date, so the seconds belong to
  // the ranking just checked.
  if (m_board) return BoardLocked(at).rows.empty() ? FIELD_NO_VALUE : m_rankAt.seconds;
  if (m_ranking) return RankingLocked(at).empty() ? FIELD_NO_VALUE : m_rankAt.seconds;
  if (nField != FIELD_TIME) return FIELD_NO_VALUE;
  int32_t newest = FIELD_NO_VALUE;
  for (int list : m_lists) {
    int count = 0, ymd = 0;
    const std::vector<SimAlertTick>* ticks = AlertsLocked(list, at, count, ymd);
    if (ticks && count > 0)
      newest = std::max(newest == FIELD_NO_VALUE ? 0 : newest,
                        (*ticks)[static_cast<size_t>(count - 1)].time);
  }
  return newest;
}

int CSimListItem::GetBaseQuote(const char*, void* pDest, int nBaseLen) {
  if (!pDest || nBaseLen <= 0) return 0;
  const SimMoment now = m_market->Clock().Now();
  SimBaseQuote b{};
  const int32_t none = FIELD_NO_VALUE;
  b.nReference = b.nOpen = b.nHigh = b.nLow = b.nLast = none;
  b.nBid = b.nAsk = b.nLimitUp = b.nLimitDown = b.nChange = b.nAverage = none;
  b.nTotalVolume = b.nTickVolume = none;
  // Date and time come from the same now, so they cannot fall on two sides of a change of day.
  const SimRankMoment shown = RankMoment(now);
  b.nDate = YmdFromDay(shown.day);
  b.nTime = QuoteField(FIELD_TIME, now);
  b.nTrades = 0;
  PutSlot(static_cast<BYTE*>(pDest), nBaseLen, &b, sizeof b);
  return 1;
}

int CSimListItem::GetIndexCount() { return static_cast<int>(m_lists.size()); }

int CSimListItem::GetCurrentIndex(const char*, int k) {
  // k counts from 1: k = 1 reads m_lists[0], and a k outside the lists gives 0.
  if (k < 1 || k > static_cast<int>(m_lists.size())) return 0;
  return Count(m_lists[static_cast<size_t>(k - 1)], m_market->Clock().Now());
}

int CSimListItem::GetField(const char*, int nField, int nStart, int nCount, SHORT nLength,
                           void* pDest) {
  const SimMoment now = m_market->Clock().Now();
  // A negative start asks for a single quote value, and the return is that value rather than a
  // number of records. This must stay ahead of the lock below, because QuoteField takes m_lock
  // itself.
  if (nStart < 0) {
    const int32_t value = QuoteField(nField, now);
    PutInt(pDest, nLength, value);
    return value;
  }
  if (!pDest || nCount <= 0 || nLength <= 0) return 0;
  auto* out = static_cast<BYTE*>(pDest);
  int written = 0;
  std::lock_guard lock(m_lock);
  if (m_board) return GetBoardField(nField, nStart, nCount, nLength, out, now);
  if (m_ranking) {
    if (nField != kTickRanking) return 0;
    // Must come before m_rankAt is read in the loop, as it may remake the ranking and move that
    // moment.
    const std::vector<SimRankEntry>& entries = RankingLocked(now);
    for (int i = nStart; i < static_cast<int>(entries.size()) && written < nCount; ++i, ++written) {
      SimRankRecord r{};
      r.nRank = i + 1;
      r.nValue = entries[static_cast<size_t>(i)].value;
      r.nDate = YmdFromDay(m_rankAt.day);
      r.nTime = m_rankAt.seconds;
      PutText(r.szSymbol, sizeof r.szSymbol, entries[static_cast<size_t>(i)].symbol.c_str());
      PutSlot(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
    }
    return written;
  }
  int count = 0, ymd = 0;
  const std::vector<SimAlertTick>* ticks = AlertsLocked(nField, now, count, ymd);
  for (int i = nStart; ticks && i < count && written < nCount; ++i, ++written) {
    SimAlertRecord r{};
    r.nIndex = i;
    r.nTime = (*ticks)[static_cast<size_t>(i)].time;
    r.nDate = ymd;
    PutText(r.szSymbol, sizeof r.szSymbol, (*ticks)[static_cast<size_t>(i)].symbol.c_str());
    PutSlot(out + static_cast<size_t>(written) * nLength, nLength, &r, sizeof r);
  }
  return written;
}

int CSimListItem::GetFixPage(const char*, SHORT, SHORT, char*, int, int) { return 0; }
int CSimListItem::GetTickIndex(int nValue) { return nValue; }
int CSimListItem::GetFieldNo(SHORT nKind) { return nKind; }

int CSimListItem::GetBaseAttr(ProviderSymbolRecord* pRecord) {
  if (!pRecord) return 0;
  pRecord->nBaseLen = sizeof(SimBaseQuote);
  // Clears the extra field entries, so that none already in the caller's record remain after the
  // base quote.
  for (int i = 0; i < 24; ++i) {
    pRecord->anFieldKind[i] = 0;
    pRecord->anFieldLen[i] = 0;
  }
  return 1;
}

void CSimListItem::ClearBuffer() {}
void CSimListItem::UpdateData(int, int) {}

int CSimListItem::GetTickArray(const char*, int nField, SHORT, int, int* pnStart, int* pnCount,
                               int* pnResult) {
  const int total = Count(nField, m_market->Clock().Now());
  // The start is clamped first because the count depends on it: with 30 records, a start of 25 and
  // a count of 10 become 25 and 5. Without a start pointer the count is left as it came.
  if (pnStart) *pnStart = std::clamp(*pnStart, 0, total);
  if (pnCount && pnStart) *pnCount = std::clamp(*pnCount, 0, total - *pnStart);
  if (pnResult) *pnResult = total;
  return 1;
}

int CSimListItem::AskPageupTickData(int, int, int) { return 1; }
int CSimListItem::SetValue(int) { return 1; }
int CSimListItem::SetValues(int, int, int, int) { return 1; }
int CSimListItem::MergeMinData(int, void*, void*, int, int, int, MergeMinRequest*) { return 0; }
