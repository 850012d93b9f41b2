#pragma once
// The server clock: the quote engine's server time, kept as an offset from the local clock so
// that reading it rarely asks the engine. Falls back to the local time while the engine knows
// no server time.

#include <ctime>

#include "win/Types.h"

class CServerClock {
 public:
  virtual ~CServerClock() = default;

  // Forgets everything: the next read asks the engine.
  void Reset();
  // Brings the clock up to date. Without force, a clock resynchronised less than 300 seconds ago
  // (or never) only moves its estimate on with the local clock; otherwise it asks the engine.
  void Refresh(BOOL bForce);
  // Asks the engine for its date and time and keeps the offset to the local clock; the server
  // time is unknown while the engine knows none, and the last offset is kept.
  void Resync();
  // Refresh, then the server time, or the local time when the server time is unknown.
  std::time_t Now(BOOL bForce);

  std::time_t GetLastRead() const { return m_tLastRead; }
  std::time_t GetServerTime() const { return m_tServerTime; }
  std::time_t GetLastResync() const { return m_tLastResync; }
  long GetOffset() const { return m_nOffset; }

 protected:
  // The engine's server date (YYYYMMDD) and time (HHMMSS); negative when it knows none.
  virtual int ReadServerDate() const;
  virtual int ReadServerTime() const;
  virtual std::time_t ReadLocalTime() const;

 private:
  std::time_t m_tLastRead = 0;
  long m_nOffset = 0;             // server time minus local time, seconds
  std::time_t m_tServerTime = 0;  // 0 = unknown
  std::time_t m_tLastResync = 0;
};
