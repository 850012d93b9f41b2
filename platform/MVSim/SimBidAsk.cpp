/*
 * Accepts a future with at least one session, each starting at minute 0 or later and ending after
 * its start.
 */
#include "MVSim/SimBidAsk.h"

#include "MVSim/SimTypes.h"

namespace mvsim {

bool HasOwnOrderStats(const SimSymbol& symbol) {
  if (symbol.type != kTypeFuture || symbol.sessions.empty()) return false;
  for (const Session& session : symbol.sessions)
    if (session.start < 0 || session.end <= session.start) return false;
  return true;
}

}  // namespace mvsim
