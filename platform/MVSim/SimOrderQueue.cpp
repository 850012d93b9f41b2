/*
 * Builds the order queue at a stock's best bid or ask as a flat list of integers and copies it out
 * in fixed-size records. The quote at the asked moment supplies the price, the volume and the
 * trade count, from which the whole list is generated anew on each call. Nothing is stored between
 * calls, so counting and writing agree as long as both are given the same moment.
 */
#include "MVSim/SimOrderQueue.h"

#include <algorithm>
#include <cstring>

#include "MVSim/SimClock.h"
#include "MVSim/SimMarket.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

constexpr int kMaxOrders = 70;
// Each change block is a command, a count and then that many values; a change block holds an index
// and a volume after its count, and the total block just the total.
constexpr int kCmdAdd = 1;
constexpr int kCmdChange = 3;
constexpr int kCmdRemove = 4;
constexpr int kCmdTotal = 5;

}  // namespace

bool HasOrderQueue(const SimSymbol& symbol) {
  return symbol.exchange == kExchTW && symbol.type == kTypeStock;
}

bool IsOrderQueueList(int list) {
  return list == TICK_ORDER_QUEUE_BID || list == TICK_ORDER_QUEUE_ASK;
}

std::vector<int32_t> OrderQueueOf(uint64_t seed, const SimSymbol& symbol, int day, int trades,
                                  int side, int32_t price, int32_t volume) {
  std::vector<int32_t> out;
  if (trades <= 0 || !HasOrderQueue(symbol) || price == FIELD_NO_VALUE || price <= 0 ||
      volume == FIELD_NO_VALUE || volume <= 0)
    return out;
  // The draws below share this one stream, so adding, dropping or moving one alters the values
  // drawn after it for the same seed.
  CSimRandom rng(HashCombine(
      HashCombine(HashCombine(HashCombine(seed, HashText(symbol.id)), static_cast<uint64_t>(day)),
                  static_cast<uint64_t>(trades)),
      static_cast<uint64_t>(side + 30)));
  // The level's volume split into orders, the head of the queue first.
  std::vector<int32_t> orders;
  const int wanted = rng.Range(3, kMaxOrders);
  int32_t left = volume;
  for (int i = 0; i < wanted && left > 0; ++i) {
    // An even share of what is left over the orders still to come. With 100 left and 10 orders to
    // go it is 10, so an ordinary order draws 1 to 20; the queue ends early once the volume is
    // used up.
    const int32_t share = std::max<int32_t>(1, left / std::max(1, wanted - i));
    // Now and then one big order (shown bold from 500).
    const int32_t v = rng.Chance(0.08) ? std::min<int32_t>(left, share * 4 + 500)
                                       : std::min<int32_t>(left, rng.Range(1, share * 2));
    orders.push_back(v);
    left -= v;
  }
  // The last order takes the rest, which makes the orders sum to the volume exactly. There is at
  // least one order here, as volume is above 0 and at least three are wanted.
  if (left > 0) orders.back() += left;
  const int n = static_cast<int>(orders.size());
  out.push_back(price);
  out.push_back(n);
  out.insert(out.end(), orders.begin(), orders.end());
  // The changes since the trade before: removals from the head (and one from within), listed
  // from the highest index down.
  const int head = std::min(rng.Range(0, 2), n - 1);
  const bool inside = n > head + 2 && rng.Chance(0.4);
  // Starts past the removed head, so no index is listed twice. With head 2 and within 5 the block
  // reads 4, 3, 5, 1, 0.
  const int within = inside ? rng.Range(head + 1, n - 1) : -1;
  if (head > 0 || inside) {
    out.push_back(kCmdRemove);
    out.push_back(head + (inside ? 1 : 0));
    if (inside) out.push_back(within);
    for (int i = head - 1; i >= 0; --i) out.push_back(i);
  }
  const int added = rng.Range(0, 2);
  if (added > 0) {
    out.push_back(kCmdAdd);
    out.push_back(added);
    for (int i = 0; i < added; ++i) out.push_back(rng.Chance(0.2) ? rng.Range(500, 900) : rng.Range(1, 50));
  }
  if (n > head + 1 && rng.Chance(0.5)) {
    int at = rng.Range(head, n - 1);
    // The order removed from within can't also be the changed one; the head index stands in for
    // it.
    if (at == within) at = head;
    out.push_back(kCmdChange);
    out.push_back(1);
    out.push_back(at);
    out.push_back(std::max<int32_t>(1, orders[static_cast<size_t>(at)] / 2));
  }
  // The total order count, past the 50 shown orders now and then.
  out.push_back(kCmdTotal);
  // With 48 orders and 2 added the sum is 50, so the total lands between 50 and 80; below 50 it is
  // the plain sum.
  out.push_back(n + added + (n + added >= 50 ? rng.Range(0, 30) : 0));
  return out;
}

namespace {

std::vector<int32_t> OrderQueueAt(const CSimMarket& market, const SimSymbol& symbol, int list,
                                  const SimMoment& at) {
  if (!HasOrderQueue(symbol) || !IsOrderQueueList(list)) return {};
  // The queue is keyed by the trading day the market shows at this moment, which need not be the
  // day passed in.
  const auto [td, seconds] = market.Shown(symbol, at.day, at.seconds);
  (void)seconds;
  const SimQuote q = market.Quote(symbol, at.day, at.seconds);
  const bool bid = list == TICK_ORDER_QUEUE_BID;
  return OrderQueueOf(market.Settings().seed, symbol, td, q.trades, bid ? 0 : 1,
                      q.Get(bid ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1),
                      q.Get(bid ? FIELD_BID_VOLUME1 : FIELD_ASK_VOLUME1));
}

}  // namespace

int OrderQueueCount(const CSimMarket& market, const SimSymbol& symbol, int list,
                    const SimMoment& at) {
  return static_cast<int>(OrderQueueAt(market, symbol, list, at).size());
}

int WriteOrderQueue(const CSimMarket& market, const SimSymbol& symbol, int list,
                    const SimMoment& at, int start, int count, int length, unsigned char* out) {
  if (!out || count <= 0 || length <= 0 || start < 0) return 0;
  const auto values = OrderQueueAt(market, symbol, list, at);
  int written = 0;
  for (int i = start; i < static_cast<int>(values.size()) && written < count; ++i, ++written) {
    const int32_t v = values[static_cast<size_t>(i)];
    unsigned char* dest = out + static_cast<size_t>(written) * static_cast<size_t>(length);
    // A record shorter than four bytes gets just the value's first bytes, a longer one is padded
    // with zeros. The buffer must hold count times length bytes.
    const size_t n = std::min(static_cast<size_t>(length), sizeof v);
    std::memcpy(dest, &v, n);
    if (static_cast<size_t>(length) > n) std::memset(dest + n, 0, static_cast<size_t>(length) - n);
  }
  return written;
}

}  // namespace mvsim
