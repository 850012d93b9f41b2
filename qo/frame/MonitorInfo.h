#pragma once
// The display monitors. One instance lives for the run; start-up fills it once.

#include "win/Types.h"

class CMonitorInfo {
 public:
  static constexpr int kMaxMonitors = 16;

  // Counts the monitors (at most 16); TRUE when at least one was found.
  BOOL Refresh();
  int GetCount() const { return m_nCount; }

 private:
  int m_nCount = 0;
};

CMonitorInfo* GetMonitorInfo();
