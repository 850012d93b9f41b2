#pragma once
// A scope timer: when the scope ends it writes "<name>\t\tTimeCost: <ms>" to the main log at
// QOLOG_TRACE.

#include <string>

#include "win/Types.h"

class CTimeCostLog {
 public:
  explicit CTimeCostLog(const char* name);
  ~CTimeCostLog();
  CTimeCostLog(const CTimeCostLog&) = delete;
  CTimeCostLog& operator=(const CTimeCostLog&) = delete;

 private:
  std::string m_strName;
  DWORD m_dwStart;
};
