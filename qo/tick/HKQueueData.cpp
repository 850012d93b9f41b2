/*
 * Turns the queue series of a Hong Kong stock into bid and ask levels and answers questions about
 * them by side, level and broker position. Parse picks the source, either flattened broker-queue
 * records or a flat tick list, and hands the integers to Decode, which runs the decoder of that
 * layout. Both decoders check their offsets against the series length before they read, and a
 * refusal leaves the object empty. The getters work on the decoded members, and the layout decoded
 * last decides in which lists the broker numbers and order counts are found.
 */
#include "qo/tick/HKQueueData.h"

#include <algorithm>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/tick/TickBADealer.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kHKExchange = 7;

// Returns FALSE so that a decoder can log and refuse in one statement. Levels already built stay
// in place until Decode clears them.
BOOL Dropped(const char* what, size_t n) {
  QoLog().Write(QOLOG_WARNING, "CHKQueueData: queue series of %d entries dropped: %s",
                static_cast<int>(n), what);
  return FALSE;
}

// A count read from the series: not negative and no larger than the series could describe.
bool PlausibleCount(int32_t v, size_t n) { return v >= 0 && static_cast<size_t>(v) <= n; }

}  // namespace

// Destroys the level objects, so a pointer obtained from GetLevel must not be kept across Parse,
// Decode or Reset.
void CHKQueueData::Reset() {
  m_bidLevels.clear();
  m_askLevels.clear();
  m_brokerNumbers.clear();
  m_bidSecond.clear();
  m_askSecond.clear();
  m_bidFirst.clear();
  m_askFirst.clear();
  m_nBidLevels = m_nAskLevels = 0;
  m_nTotalBrokers = m_nBidBrokers = m_nAskBrokers = 0;
  m_nPairsEnd = 0;
}

// The reset comes before the checks, so a null key or one of another exchange does not leave the
// previous symbol's queue readable.
BOOL CHKQueueData::Parse(const CStockKey* pKey, int nSeries) {
  Reset();
  if (!pKey || pKey->GetExchID() != kHKExchange) return FALSE;
  const int id = pKey->ModifyHKTickID(nSeries);
  if (id < 0) return FALSE;
  BOOL ok = FALSE;
  if (id == TICK_DEALER_QUOTES || id == TICK_HK_BROKER_QUEUE) {
    ok = Decode(FlattenBrokerQueue(pKey, nSeries), kBrokerLayout, pKey);
  } else {
    // With no entries the vector stays empty, and the decoder refuses an empty series without
    // writing to the log.
    std::vector<int32_t> flat;
    const int n = pKey->GetTickCurrentIndex(id);
    // A flat series entry holds its value in the last-price field.
    for (int i = 0; i < n; ++i) flat.push_back(pKey->GetTickField(id, i, FIELD_LAST_PRICE));
    ok = Decode(flat, kPriceLayout, pKey);
  }
  if (!ok) Reset();
  return ok;
}

// The decoders fill the members as they go and may stop half way, which is why a failure needs the
// second Reset.
BOOL CHKQueueData::Decode(const std::vector<int32_t>& series, int nLayout,
                          const CStockAttr* pAttr) {
  Reset();
  const BOOL ok = nLayout == kBrokerLayout ? DecodeBrokerLayout(series)
                                           : DecodePriceLayout(series, pAttr);
  if (!ok) Reset();
  return ok;
}

// Example: 1, 1, then 100, 500, 2 and 101, 300, 1, then 7, 8, 9. One level a side puts the bid
// triple at index 2 and the ask triple at 5, so the broker numbers begin at k = 3 * 2 + 2 = 8. The
// bid level starts at broker 0 and owns 7 and 8; the ask level starts at broker 2 and owns 9.
// Order counts would follow from index 11.
BOOL CHKQueueData::DecodeBrokerLayout(const std::vector<int32_t>& F) {
  m_nLayout = kBrokerLayout;
  const size_t n = F.size();
  if (n == 0) return FALSE;
  auto at = [&](size_t i) { return F[i]; };
  // A count of 0 or less means a side without levels, not a bad series. For a larger one the
  // triples must fit: 4 bid levels need at least 2 + 3 * 4 = 14 entries.
  if (F[0] > 0) {
    if (!PlausibleCount(F[0], n) || 2 + 3 * static_cast<size_t>(F[0]) > n)
      return Dropped("bid levels past the end", n);
    m_nBidLevels = F[0];
  }
  if (n > 1 && F[1] > 0) {
    if (!PlausibleCount(F[1], n) ||
        2 + 3 * static_cast<size_t>(m_nBidLevels) + 3 * static_cast<size_t>(F[1]) > n)
      return Dropped("ask levels past the end", n);
    m_nAskLevels = F[1];
  }
  // Not restarted for the ask side, because m_nStart indexes the one broker list that both sides
  // share.
  int running = 0;
  for (int side = 0; side < 2; ++side) {
    const int levels = side == 0 ? m_nBidLevels : m_nAskLevels;
    const size_t base = side == 0 ? 2 : 2 + 3 * static_cast<size_t>(m_nBidLevels);
    int total = 0;
    for (int i = 0; i < levels; ++i) {
      const size_t p = base + 3 * static_cast<size_t>(i);
      auto level = std::make_unique<CHKQueueLevel>();
      level->m_nPrice = at(p);
      level->m_nValue = at(p + 1);
      level->m_nBrokerCount = at(p + 2);
      if (!PlausibleCount(level->m_nBrokerCount, n)) return Dropped("a broker count", n);
      level->m_nStart = running;
      running += level->m_nBrokerCount;
      total += level->m_nBrokerCount;
      Levels(side).push_back(std::move(level));
    }
    (side == 0 ? m_nBidBrokers : m_nAskBrokers) = total;
  }
  m_nTotalBrokers = m_nBidBrokers + m_nAskBrokers;
  const size_t k = 3 * static_cast<size_t>(m_nBidLevels + m_nAskLevels) + 2;
  // The broker counts can add up to more than n although each alone passed its check, so the sum
  // is tested before the copy.
  if (k + static_cast<size_t>(m_nTotalBrokers) > n) return Dropped("brokers past the end", n);
  for (int i = 0; i < m_nTotalBrokers; ++i)
    m_brokerNumbers.push_back(static_cast<UINT>(F[k + static_cast<size_t>(i)]));
  const size_t c = k + static_cast<size_t>(m_nTotalBrokers);
  // A series that ends within the order counts is still accepted; GetOrderCount gives 0 for a
  // level past the end of these lists.
  for (size_t i = c; i < c + kCountedLevels && i < n; ++i) m_bidFirst.push_back(static_cast<UINT>(F[i]));
  if (m_bidFirst.size() == kCountedLevels)
    for (size_t i = c + kCountedLevels; i < c + 2 * kCountedLevels && i < n; ++i)
      m_askFirst.push_back(static_cast<UINT>(F[i]));
  return TRUE;
}

// Example with both sides present: F[1] = 2 and F[2] = 1 put the first bid price at index 3, the
// first ask price at 4 and the value pairs at 5. Three pairs end at 5 + 2 * 3 = 11, three broker
// counts fill 11 to 13, and the broker numbers start at 14.
BOOL CHKQueueData::DecodePriceLayout(const std::vector<int32_t>& F, const CStockAttr* pAttr) {
  m_nLayout = kPriceLayout;
  const size_t n = F.size();
  if (n == 0) return FALSE;
  if (n < 3) return Dropped("no level counts", n);
  if (!PlausibleCount(F[1], n) || !PlausibleCount(F[2], n)) return Dropped("a level count", n);
  m_nBidLevels = F[1];
  m_nAskLevels = F[2];
  const bool bid = m_nBidLevels > 0;
  const bool ask = m_nAskLevels > 0;
  const int firstBid = bid ? 3 : -1;
  const int firstAsk = bid && ask ? 4 : (bid || ask ? 3 : -1);
  const int firstPair = bid && ask ? 5 : (bid || ask ? 3 : -1);
  // A sixth or deeper level has no value pair: it gets a price and brokers, and its m_nValue stays
  // 0.
  const int pairsBid = std::min(m_nBidLevels, kCountedLevels);
  const int pairsAsk = std::min(m_nAskLevels, kCountedLevels);
  const size_t pairsEnd =
      firstPair < 0 ? 3 : static_cast<size_t>(firstPair) + 2 * static_cast<size_t>(pairsBid + pairsAsk);
  if (pairsEnd > n) return Dropped("value pairs past the end", n);
  m_nPairsEnd = static_cast<int>(pairsEnd);
  const size_t brokersAt = pairsEnd + static_cast<size_t>(m_nBidLevels + m_nAskLevels);
  if (brokersAt > n) return Dropped("broker counts past the end", n);
  // Runs through the broker numbers of both sides without a restart, so the sides and levels must
  // be decoded in series order.
  size_t next = brokersAt;
  for (int side = 0; side < 2; ++side) {
    const int levels = side == 0 ? m_nBidLevels : m_nAskLevels;
    const int first = side == 0 ? firstBid : firstAsk;
    const int pairs = side == 0 ? pairsBid : pairsAsk;
    const size_t pairAt = static_cast<size_t>(std::max(firstPair, 0)) +
                          (side == 0 ? 0 : 2 * static_cast<size_t>(pairsBid));
    int32_t price = first < 0 ? FIELD_NO_VALUE : F[static_cast<size_t>(first)];
    for (int i = 0; i < levels; ++i) {
      auto level = std::make_unique<CHKQueueLevel>();
      // Deeper prices are not in the series but are stepped from level 0, down for bids and up for
      // asks. Once a step gives FIELD_NO_VALUE, the rest of the side keeps it.
      if (i > 0 && price != FIELD_NO_VALUE && pAttr)
        price = side == 0 ? pAttr->FindLowerPrice(price) : pAttr->FindUpperPrice(price);
      level->m_nPrice = price;
      if (i < pairs) {
        const size_t p = pairAt + 2 * static_cast<size_t>(i);
        level->m_nValue = F[p];
        (side == 0 ? m_bidFirst : m_askFirst).push_back(static_cast<UINT>(F[p]));
        (side == 0 ? m_bidSecond : m_askSecond).push_back(static_cast<UINT>(F[p + 1]));
      }
      const size_t countAt = pairsEnd + (side == 0 ? 0 : static_cast<size_t>(m_nBidLevels)) +
                             static_cast<size_t>(i);
      level->m_nBrokerCount = F[countAt];
      if (!PlausibleCount(level->m_nBrokerCount, n)) return Dropped("a broker count", n);
      if (next + static_cast<size_t>(level->m_nBrokerCount) > n)
        return Dropped("brokers past the end", n);
      std::vector<UINT> brokers;
      for (int j = 0; j < level->m_nBrokerCount; ++j) brokers.push_back(static_cast<UINT>(F[next++]));
      level->SetBrokers(brokers);
      (side == 0 ? m_nBidBrokers : m_nAskBrokers) += level->m_nBrokerCount;
      Levels(side).push_back(std::move(level));
    }
  }
  m_nTotalBrokers = m_nBidBrokers + m_nAskBrokers;
  return TRUE;
}

// Null for a side other than 0 or 1, whereas Levels takes everything but 0 as the ask side.
const std::vector<std::unique_ptr<CHKQueueLevel>>* CHKQueueData::LevelsOf(int nSide) const {
  if (nSide == 0) return &m_bidLevels;
  if (nSide == 1) return &m_askLevels;
  return nullptr;
}

const CHKQueueLevel* CHKQueueData::GetLevel(int nLevel, int nSide) const {
  const auto* levels = LevelsOf(nSide);
  if (!levels || nLevel < 0 || static_cast<size_t>(nLevel) >= levels->size()) return nullptr;
  return (*levels)[static_cast<size_t>(nLevel)].get();
}

int CHKQueueData::GetLevelCount(int nSide) const {
  const auto* levels = LevelsOf(nSide);
  return levels ? static_cast<int>(levels->size()) : 0;
}

int CHKQueueData::GetBrokerCount(int nLevel, int nSide) const {
  const CHKQueueLevel* level = GetLevel(nLevel, nSide);
  return level ? level->m_nBrokerCount : 0;
}

int CHKQueueData::GetLevelStart(int nLevel, int nSide) const {
  const CHKQueueLevel* level = GetLevel(nLevel, nSide);
  return level ? level->m_nStart : FIELD_NO_VALUE;
}

// In the price layout j indexes the level's own list. In the broker layout it is added to the
// level's start: start 2 and j 0 read entry 2 of the shared list.
int CHKQueueData::GetBrokerId(int nLevel, int nSide, int j) const {
  const CHKQueueLevel* level = GetLevel(nLevel, nSide);
  if (!level || j < 0) return FIELD_NO_VALUE;
  if (m_nLayout == kPriceLayout) {
    const auto& brokers = level->GetBrokers();
    return static_cast<size_t>(j) < brokers.size()
               ? static_cast<int>(brokers[static_cast<size_t>(j)])
               : FIELD_NO_VALUE;
  }
  if (j >= level->m_nBrokerCount || level->m_nStart == FIELD_NO_VALUE || level->m_nStart < 0)
    return FIELD_NO_VALUE;
  const long long index = static_cast<long long>(level->m_nStart) + j;
  if (index >= m_nTotalBrokers || index >= static_cast<long long>(m_brokerNumbers.size()))
    return FIELD_NO_VALUE;
  return static_cast<int>(m_brokerNumbers[static_cast<size_t>(index)]);
}

// The broker layout stores order counts in the first lists; the price layout stores the pairs'
// values there and the order counts in the second lists.
int CHKQueueData::GetOrderCount(int nLevel, int nSide) const {
  if (nSide != 0 && nSide != 1) return 0;
  const std::vector<UINT>& list = m_nLayout == kBrokerLayout
                                      ? (nSide == 0 ? m_bidFirst : m_askFirst)
                                      : (nSide == 0 ? m_bidSecond : m_askSecond);
  if (nLevel < 0 || static_cast<size_t>(nLevel) >= list.size()) return 0;
  return static_cast<int>(list[static_cast<size_t>(nLevel)]);
}

int CHKQueueData::GetLevelValueText(int nLevel, int nSide, std::string& out) const {
  out = "--";
  const CHKQueueLevel* level = GetLevel(nLevel, nSide);
  if (!level) return FIELD_NO_VALUE;
  out = std::to_string(level->m_nValue);
  return level->m_nValue;
}

// Returns the raw field, so the result can be 0 while the text stays "--".
int CHKQueueData::GetBestPriceText(const CStockKey* pKey, int nSide, std::string& out) {
  out = "--";
  if (!pKey || (nSide != 0 && nSide != 1)) return FIELD_NO_VALUE;
  const int32_t v = pKey->GetField(nSide == 0 ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1);
  if (v != FIELD_NO_VALUE && v > 0) pKey->GetPriceString(v, out, 0);
  return v;
}

// Must write exactly the order that DecodeBrokerLayout reads. A null key or a failed load gives an
// empty series, which the decoder refuses.
std::vector<int32_t> CHKQueueData::FlattenBrokerQueue(const CStockKey* pKey, int nList) {
  std::vector<int32_t> F;
  BrokerQueueData records;
  if (!pKey || !records.Load(pKey, nList)) return F;
  const int levels[2] = {records.LevelCount(0), records.LevelCount(1)};
  F.push_back(levels[0]);
  F.push_back(levels[1]);
  for (int side = 0; side < 2; ++side) {
    int32_t price = pKey->GetField(side == 0 ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1);
    for (int i = 0; i < levels[side]; ++i) {
      if (i > 0 && price != FIELD_NO_VALUE && price > 0)
        price = side == 0 ? pKey->FindLowerPrice(price) : pKey->FindUpperPrice(price);
      const int count = records.Count(i, side);
      F.push_back(price);
      F.push_back(count == FIELD_NO_VALUE ? 0 : count);
      // The same RowCount drives the broker loop below; the decoder locates the broker numbers and
      // order counts by adding these up.
      F.push_back(records.RowCount(i, side));
    }
  }
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < levels[side]; ++i)
      for (int j = 0; j < records.RowCount(i, side); ++j)
        F.push_back(records.BrokerNumber(i, side, j));
  // Five entries a side are written even for fewer levels, since the decoder expects the ask
  // counts exactly five entries after the bid counts.
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < kCountedLevels; ++i) {
      const int count = records.Count(i, side);
      F.push_back(count == FIELD_NO_VALUE ? 0 : count);
    }
  return F;
}
