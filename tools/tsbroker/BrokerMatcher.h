#pragma once
// The broker's matcher: fills the working orders of its books from the trades of the simulated
// market, the same market (seed, day, clock) the client shows. Each round takes the trades since
// the last round, one after another, and gives each trade's volume to the orders it crosses in
// the order they were accepted: a buy at or above the trade's price, a sell at or below it, a
// market order at any price; each fill is at the trade's price, as much as the trade's volume
// still holds. A market order accepted while its symbol trades fills at once from the last trade
// before it. Only the trades after an order was accepted fill it.
//
// A round is one transaction of the store: its fills, their reports and the matcher's place in
// the market are kept together, so a restart goes on from the next trade. The same market and
// the same order flow give the same fills.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "BrokerBook.h"

namespace mvsim {
class CSimMarket;
struct SimSymbol;
}  // namespace mvsim

namespace tsbroker {

class CBrokerMatcher {
 public:
  // The books share one store.
  CBrokerMatcher(std::shared_ptr<const mvsim::CSimMarket> market, std::vector<CBrokerBook*> books);
  ~CBrokerMatcher();
  CBrokerMatcher(const CBrokerMatcher&) = delete;
  CBrokerMatcher& operator=(const CBrokerMatcher&) = delete;

  // The market stamp of an order the book accepts now (the books' place stamp).
  CBrokerMarketStamp StampFor(const CBrokerBook& book, const CBrokerOrder& order) const;
  // The market's moment now as the book stamps an order of it ("YYYYMMDD HHMMSSmmm"): the time
  // its symbol shows, or the clock's for a symbol the market does not trade (the books' moment).
  std::string MomentFor(const CBrokerBook& book, const CBrokerOrder& order) const;
  // One round, as of the market's moment now.
  void RunRound();

  // Runs a round every interval on a thread of its own until Stop.
  void Start(std::chrono::milliseconds interval);
  void Stop();
  // Rounds ended so far; WaitRounds returns once the count differs from seen by count or more,
  // or after the time-out.
  uint64_t Rounds() const;
  uint64_t WaitRounds(uint64_t seen, uint64_t count, std::chrono::milliseconds timeout) const;

  // The market's symbol of a book's order symbol ("2330" of the stock book is 2330.TW, "FITX00"
  // of the futures and options book FITX00.TF, "00700" of the Hong Kong book 0700.HK); null
  // when the market has none that trades.
  const mvsim::SimSymbol* SymbolOf(const CBrokerBook& book, const std::string& stockId) const;

 private:
  struct CGroup;
  void MatchSymbol(CBrokerBook& book, const mvsim::SimSymbol& symbol, CGroup& group);

  std::shared_ptr<const mvsim::CSimMarket> m_market;
  std::vector<CBrokerBook*> m_books;
  std::mutex m_roundLock;  // one round at a time

  mutable std::mutex m_lock;
  mutable std::condition_variable m_cv;
  bool m_stop = false;
  uint64_t m_rounds = 0;
  std::thread m_thread;
};

}  // namespace tsbroker
