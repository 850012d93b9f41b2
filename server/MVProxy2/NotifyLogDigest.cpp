/*
 * Counts notices under one lock and condenses them into one line of text per period. Add closes a
 * period that has run out before it counts the new notice, so the old line comes back and the
 * notice falls into the next period. Insert keeps the distinct ids in a hash table, and Found
 * links each place to the one used after it, so a repeated order is answered without hashing.
 */
#include "server/MVProxy2/NotifyLogDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

std::string CNotifyLogDigest::Add(const char* pszID, int nRecords, time_t now) {
  std::lock_guard lk(m_cs);
  std::string line;
  // Only an arriving notice ends a period here: with 60 seconds and a start at 100, one at 159 is
  // just counted, while one at 160 returns the line and starts anew.
  if (m_nNotices > 0 && now - m_start >= m_nPeriod) line = TakeLocked(now);
  if (m_nNotices == 0) m_start = now;
  ++m_nNotices;
  if (nRecords > 0) m_nRecords += nRecords;
  Insert(pszID ? pszID : "");
  return line;
}

namespace {

size_t HashID(std::string_view id) {
  uint64_t h = 1469598103934665603ull;
  for (const char c : id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

}  // namespace

bool CNotifyLogDigest::Insert(std::string_view id) {
  if (id.empty()) {
    const bool bNew = !m_bEmptyID;
    m_bEmptyID = true;
    return bNew;
  }
  if (m_nLast < m_places.size()) {
    if (m_places[m_nLast] == id) return false;  // a symbol's lists come one after the other
    // The link can be stale after a clear or a changed order, so the id is compared before it is
    // believed.
    if (const uint32_t next = m_next[m_nLast]; next < m_places.size() && m_places[next] == id)
      return Found(next, false);
  }
  // The size stays a power of two for the mask: 1024 places take 512 ids, then double. The free
  // places also end the probe loop below.
  if ((m_nSymbols + 1) * 2 > m_places.size()) {
    std::vector<std::string> old(std::max<size_t>(1024, m_places.size() * 2));
    old.swap(m_places);
    m_next.assign(m_places.size(), kNoPlace);  // the places move
    m_nLast = SIZE_MAX;
    const size_t mask = m_places.size() - 1;
    for (std::string& s : old) {
      if (s.empty()) continue;
      size_t i = HashID(s) & mask;
      while (!m_places[i].empty()) i = (i + 1) & mask;
      m_places[i] = std::move(s);
    }
  }
  const size_t mask = m_places.size() - 1;
  for (size_t i = HashID(id) & mask;; i = (i + 1) & mask) {
    std::string& place = m_places[i];
    if (place.empty()) {
      place.assign(id);
      ++m_nSymbols;
      return Found(i, true);
    }
    if (place == id) return Found(i, false);
  }
}

bool CNotifyLogDigest::Found(size_t i, bool bNew) {
  // After a rehash m_nLast is SIZE_MAX, so no link is stored for a place that moved.
  if (m_nLast < m_next.size()) m_next[m_nLast] = static_cast<uint32_t>(i);
  m_nLast = i;
  if (const uint32_t next = m_next[i]; next < m_places.size()) __builtin_prefetch(&m_places[next]);
  return bNew;
}

std::string CNotifyLogDigest::Take(time_t now) {
  std::lock_guard lk(m_cs);
  return TakeLocked(now);
}

std::string CNotifyLogDigest::TakeLocked(time_t now) {
  if (m_nNotices == 0) return {};
  char text[160];
  std::snprintf(text, sizeof(text),
                "OnSymbolTickListChange(Grown Count=%lld, Symbols=%zu, Records=%lld, Secs=%lld)",
                m_nNotices, m_nSymbols + (m_bEmptyID ? 1 : 0), m_nRecords,
                static_cast<long long>(now > m_start ? now - m_start : 0));
  m_nNotices = 0;
  m_nRecords = 0;
  // The places stay for the next period, emptied.
  for (std::string& place : m_places) place.clear();
  m_nSymbols = 0;
  m_bEmptyID = false;
  return text;
}
