#pragma once
// The market alert lists of the simulated market: symbols of the quote engine ("AL000134.TW",
// ...) whose tick lists carry alert messages, each tick naming the member symbol it concerns.
// A kind 0 list names symbols trading above their reference price, a kind 1 list symbols below
// it, as the ticks' moment finds them; when an alert fires and which symbol it names come from
// the seed, the list and the day alone, so a test can name every tick of a day.
#include <cstdint>
#include <string>
#include <vector>

#include "MVSim/SimTypes.h"

namespace mvsim {

class CSimMarket;
struct SimSymbol;

// Tick lists of an alert list.
constexpr int kTickAlerts = 24;
constexpr int kTickAlerts2 = 25;

struct SimAlertList {
  const char* id;
  const char* name;  // UTF-8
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

}  // namespace mvsim
