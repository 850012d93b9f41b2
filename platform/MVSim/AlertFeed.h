#pragma once
// The market alert lists of the simulated market: symbols of the quote engine ("AL000134.TW",
// ...) whose tick lists carry alert messages, each tick naming the member symbol it concerns.
// A kind 0 list names symbols trading above their reference price, a kind 1 list symbols below
// it, as the ticks' moment finds them; when an alert fires and which symbol it names come from
// the seed, the list and the day alone, so a test can name every tick of a day.
#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

class CSimMarket;
struct SimSymbol;

// Tick lists of an alert list.
constexpr int kTickAlerts = 24;
constexpr int kTickAlerts2 = 25;

struct SimAlertList {
  const char* id;
  // UTF-8. The quote list's message column shows it with the market's name; "%1" takes the
  // value of the user's alert condition (a size of the row's last trade: shares in Taiwan, ten
  // thousands of shares in Hong Kong).
  const char* name;
  int16_t exchange;  // the market whose members it names
  int kind;          // 0 above the reference price, 1 below it
  int lists;         // how many tick lists it serves: 24, and 25 too when 2
};

// The alert lists served.
const std::vector<SimAlertList>& AlertLists();
// Null when the id is no alert list (letter case ignored).
const SimAlertList* FindAlertList(const std::string& id);

// One alert: its time (seconds of the day, field 47; later alerts have larger values) and the
// id of the symbol it names (field 108).
struct SimAlertTick {
  int32_t time = 0;
  std::string symbol;
};

// The alerts of an alert list's tick list on the trading day shown at (day, seconds), oldest
// first, up to and including that moment: while the market's session runs, one every 30 to 150
// seconds, naming a member of the list's market then above (kind 0) or below (kind 1) its
// reference price. Empty for another id or tick list, a market without members, or before the
// first alert.
std::vector<SimAlertTick> AlertTicks(const CSimMarket& market, const std::string& alertId,
                                     int tickList, int day, int seconds);

// The same alerts worked out as the clock moves: a feed asks for the new ones of each round
// without drawing the day again. Not thread-safe.
class CSimAlertStream {
 public:
  CSimAlertStream(const CSimMarket& market, const std::string& alertId, int tickList);
  // Works the alerts out up to the trading day shown at (day, seconds) and that moment, and
  // gives how many of Ticks() came by then. A moment of another trading day starts that day
  // afresh; an earlier moment of the same day keeps the alerts worked out (they are the same).
  int Advance(int day, int seconds);
  const std::vector<SimAlertTick>& Ticks() const { return m_ticks; }
  // yyyymmdd of the trading day of Ticks(); 0 before the first Advance.
  int TradingDate() const;

 private:
  void Restart(int tradingDay);

  const CSimMarket& m_market;
  const SimAlertList* m_list = nullptr;
  int m_tickList = 0;
  std::vector<const SimSymbol*> m_members;
  int m_tradingDay = -1;
  int m_at = -1;   // the moment of the day worked out so far
  int m_next = 0;  // the time of the next alert to draw
  int m_close = 0;
  CSimRandom m_random{0};
  std::vector<SimAlertTick> m_ticks;
};

}  // namespace mvsim
