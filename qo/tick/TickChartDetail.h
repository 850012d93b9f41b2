#pragma once
// Helpers shared by the tick chart window's files.

#include <string>

#include "win/Types.h"

class CStockKey;

namespace tick_chart {

// Times an expensive step while the "LogPerformance" switch is on and logs it at level 64 when
// it took more than 10 ms. The format takes the symbol id and the milliseconds.
class CStepTimer {
 public:
  CStepTimer();
  // Logs when timing and over the limit; the format has one %s and one %d.
  void Finish(const char* pszFormat, CStockKey* pKey);
  bool IsTiming() const { return m_llTicksPerMs > 0; }
  // Milliseconds since the start; 0 when not timing.
  int ElapsedMs() const;

 private:
  LONGLONG m_llStart = 0;
  LONGLONG m_llTicksPerMs = 0;
};

}  // namespace tick_chart
