#include "qo/services/ServerClock.h"

#include "server/MVProxy2/MVProxy.h"

namespace {
constexpr std::time_t kResyncPeriod = 300;
}  // namespace

void CServerClock::Reset() {
  m_tLastRead = 0;
  m_nOffset = 0;
  m_tServerTime = 0;
  m_tLastResync = 0;
}

void CServerClock::Refresh(BOOL bForce) {
  if (!bForce && m_tLastRead != 0) {
    m_tLastRead = ReadLocalTime();
    const std::time_t since = m_tLastRead - m_tLastResync;
    if (m_tLastResync <= 0 || (since >= 0 && since < kResyncPeriod)) {
      if (m_tServerTime != 0) m_tServerTime = m_tLastRead + m_nOffset;
      return;
    }
  }
  Resync();
}

void CServerClock::Resync() {
  m_tLastRead = ReadLocalTime();
  const int date = ReadServerDate();
  const int time = ReadServerTime();
  if (time < 0 || date <= 0) {
    m_tServerTime = 0;
  } else {
    std::tm tm{};
    tm.tm_year = date / 10000 - 1900;
    tm.tm_mon = date / 100 % 100 - 1;
    tm.tm_mday = date % 100;
    tm.tm_hour = time / 10000;
    tm.tm_min = time / 100 % 100;
    tm.tm_sec = time % 100;
    tm.tm_isdst = -1;
    const std::time_t server = std::mktime(&tm);
    m_tServerTime = server == static_cast<std::time_t>(-1) ? 0 : server;
    if (m_tServerTime != 0) m_nOffset = static_cast<long>(m_tServerTime - m_tLastRead);
  }
  m_tLastResync = m_tLastRead;
}

std::time_t CServerClock::Now(BOOL bForce) {
  Refresh(bForce);
  return m_tServerTime != 0 ? m_tServerTime : m_tLastRead;
}

int CServerClock::ReadServerDate() const { return MVGetServerDate(); }

int CServerClock::ReadServerTime() const { return MVGetServerTime(); }

std::time_t CServerClock::ReadLocalTime() const { return std::time(nullptr); }
