#include "qo/app/TimeCostLog.h"

#include "qo/base/AppLog.h"
#include "win/Time.h"

CTimeCostLog::CTimeCostLog(const char* name)
    : m_strName(name ? name : ""), m_dwStart(GetTickCount()) {}

CTimeCostLog::~CTimeCostLog() {
  QoLog().Write(QOLOG_TRACE, "%s\t\tTimeCost: %d", m_strName.c_str(),
                static_cast<int>(GetTickCount() - m_dwStart));
}
