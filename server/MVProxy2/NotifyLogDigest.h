#pragma once
// What the Notify log says of the tick lists that only grew. The feed reports every list that
// got new records, every round, for every symbol: a line each would be most of the log and tell
// a person nothing. The digest counts them and gives one line per period instead; lists given
// whole (start 0) and every other notice are still written one line each.

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CNotifyLogDigest {
 public:
  static constexpr int kPeriodSeconds = 60;

  explicit CNotifyLogDigest(int nPeriodSeconds = kPeriodSeconds) : m_nPeriod(nPeriodSeconds) {}

  // Counts a grown list of the symbol with nRecords new records, at time now. When the period
  // begun by the first counted notice has passed, answers the period's line (this notice opens
  // the next one); else an empty text.
  std::string Add(const char* pszID, int nRecords, time_t now);
  // The line of what is counted so far, empty when nothing; starts over.
  std::string Take(time_t now);

 private:
  std::string TakeLocked(time_t now);

  const int m_nPeriod;
  std::mutex m_cs;  // the providers' threads add at once
  time_t m_start = 0;
  long long m_nNotices = 0;
  long long m_nRecords = 0;
  // The period's symbols, looked up by the id as given (a text made for each cost the feed more
  // than the count): an open-addressed table at most half full, so that a lookup mostly reads
  // one place of memory at thousands of symbols. True when the id is new.
  bool Insert(std::string_view id);
  // Place i holds the id: learns the order, asks for the next one's place; returns bNew.
  bool Found(size_t i, bool bNew);
  std::vector<std::string> m_places;  // empty: free
  // The feed tells of its symbols in the same order round after round: for each place, the
  // place of the id that came after it last time, asked for ahead (each symbol's first lookup
  // of a round missed the caches); the place of the last id.
  std::vector<uint32_t> m_next;
  size_t m_nLast = SIZE_MAX;
  static constexpr uint32_t kNoPlace = UINT32_MAX;
  size_t m_nSymbols = 0;
  bool m_bEmptyID = false;  // the empty id, which a free place cannot stand for
};
