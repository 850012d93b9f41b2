#include "server/MVProxy2/NotifyLogDigest.h"

#include <cstdio>

std::string CNotifyLogDigest::Add(const char* pszID, int nRecords, time_t now) {
  std::lock_guard lk(m_cs);
  std::string line;
  if (m_nNotices > 0 && now - m_start >= m_nPeriod) line = TakeLocked(now);
  if (m_nNotices == 0) m_start = now;
  ++m_nNotices;
  if (nRecords > 0) m_nRecords += nRecords;
  const std::string_view id = pszID ? pszID : "";
  if (m_symbols.find(id) == m_symbols.end()) m_symbols.emplace(id);
  return line;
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
                m_nNotices, m_symbols.size(), m_nRecords,
                static_cast<long long>(now > m_start ? now - m_start : 0));
  m_nNotices = 0;
  m_nRecords = 0;
  m_symbols.clear();
  return text;
}
