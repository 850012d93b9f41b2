/*
 * Reads the performance counter in raw ticks, without converting to milliseconds.
 */
#include "qo/ta/TAPerf.h"

#include "win/Time.h"

LONGLONG TAPerfNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}
