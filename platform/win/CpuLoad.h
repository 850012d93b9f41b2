#pragma once
// Performance counters: the processor load of one of the program's threads and of the whole
// machine, read through queries and counters in the shape of the system's performance-data
// interface.
//
// Counter paths understood (object, instance and counter names without regard to case):
//   \Processor(_Total)\% Processor Time   busy share of all processors since the last collection
//   \Processor(_Total)\% Idle Time        idle share of all processors (idle and I/O wait)
//   \Processor(<n>)\...                    the same for processor n
//   \Thread(<program>/<i>)\% Processor Time
//       processor time of thread i of this program (<program> is the executable's file name
//       without folder and extension), in percent of one processor; thread 0 is the UI thread
//       (the process's main thread when no UI thread exists yet), others by their order in
//       /proc/self/task at the time the counter is added.
// Other objects give PDH_CSTATUS_NO_OBJECT, other counters PDH_CSTATUS_NO_COUNTER, another
// program or a missing thread PDH_CSTATUS_NO_INSTANCE.
//
// A rate needs two collections: until then, and when no time has passed between them, a read
// gives PDH_CALC_NEGATIVE_DENOMINATOR. Values are capped at 100 unless PDH_FMT_NOCAP100 is
// given. Machine figures come from /proc/stat; thread time from the thread's CPU clock
// (nanoseconds), else from /proc/self/task/<tid>/stat.

#include <functional>
#include <string>

#include "win/Types.h"

using PDH_STATUS = LONG;
struct PdhQuery__;
struct PdhCounter__;
using PDH_HQUERY = PdhQuery__*;
using PDH_HCOUNTER = PdhCounter__*;

constexpr PDH_STATUS PDH_CSTATUS_VALID_DATA = 0x00000000;
constexpr PDH_STATUS PDH_CSTATUS_NEW_DATA = 0x00000001;
constexpr PDH_STATUS PDH_CSTATUS_NO_MACHINE = static_cast<PDH_STATUS>(0x800007D0u);
constexpr PDH_STATUS PDH_CSTATUS_NO_INSTANCE = static_cast<PDH_STATUS>(0x800007D1u);
constexpr PDH_STATUS PDH_NO_DATA = static_cast<PDH_STATUS>(0x800007D5u);
constexpr PDH_STATUS PDH_CALC_NEGATIVE_DENOMINATOR = static_cast<PDH_STATUS>(0x800007D6u);
constexpr PDH_STATUS PDH_CSTATUS_NO_OBJECT = static_cast<PDH_STATUS>(0xC0000BB8u);
constexpr PDH_STATUS PDH_CSTATUS_NO_COUNTER = static_cast<PDH_STATUS>(0xC0000BB9u);
constexpr PDH_STATUS PDH_MEMORY_ALLOCATION_FAILURE = static_cast<PDH_STATUS>(0xC0000BBBu);
constexpr PDH_STATUS PDH_INVALID_HANDLE = static_cast<PDH_STATUS>(0xC0000BBCu);
constexpr PDH_STATUS PDH_INVALID_ARGUMENT = static_cast<PDH_STATUS>(0xC0000BBDu);
constexpr PDH_STATUS PDH_CSTATUS_BAD_COUNTERNAME = static_cast<PDH_STATUS>(0xC0000BC0u);
constexpr PDH_STATUS PDH_INVALID_DATA = static_cast<PDH_STATUS>(0xC0000BC6u);

constexpr DWORD PDH_FMT_LONG = 0x00000100;
constexpr DWORD PDH_FMT_DOUBLE = 0x00000200;
constexpr DWORD PDH_FMT_LARGE = 0x00000400;
constexpr DWORD PDH_FMT_NOCAP100 = 0x00008000;

struct PDH_FMT_COUNTERVALUE {
  DWORD CStatus;
  union {
    LONG longValue;
    double doubleValue;
    LONGLONG largeValue;
  };
};

// dataSource must be null (live data).
PDH_STATUS PdhOpenQuery(LPCSTR dataSource, DWORD_PTR userData, PDH_HQUERY* query);
PDH_STATUS PdhAddCounter(PDH_HQUERY query, LPCSTR path, DWORD_PTR userData, PDH_HCOUNTER* counter);
inline PDH_STATUS PdhAddEnglishCounter(PDH_HQUERY query, LPCSTR path, DWORD_PTR userData,
                                       PDH_HCOUNTER* counter) {
  return PdhAddCounter(query, path, userData, counter);
}
// Takes one sample of every counter of the query.
PDH_STATUS PdhCollectQueryData(PDH_HQUERY query);
// Collects on a thread of the query every intervalSeconds and sets newDataEvent after each
// collection, until the query is closed or this is called again.
PDH_STATUS PdhCollectQueryDataEx(PDH_HQUERY query, DWORD intervalSeconds, HANDLE newDataEvent);
// type may be null. The value's CStatus repeats the result.
PDH_STATUS PdhGetFormattedCounterValue(PDH_HCOUNTER counter, DWORD format, DWORD* type,
                                       PDH_FMT_COUNTERVALUE* value);
// Closes the query and its counters (and stops its collection thread).
PDH_STATUS PdhCloseQuery(PDH_HQUERY query);

namespace win {

// Test seam: when set, the hook sees every counter path that is added (value null) or read. It
// returns true to answer instead of the system, with *status (and for a read *value when the
// status is PDH_CSTATUS_VALID_DATA). Null clears it.
using PdhCounterHook =
    std::function<bool(const std::string& path, PDH_STATUS* status, double* value)>;
void SetPdhCounterHook(PdhCounterHook hook);

}  // namespace win
