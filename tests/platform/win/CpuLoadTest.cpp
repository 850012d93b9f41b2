/*
 * Drives the PDH counter functions end to end: it opens a query, adds counters by path, collects
 * samples and reads formatted values, then checks the figures or the status codes. The load test
 * brackets each collection with its own clock readings, so the percentage is checked against
 * bounds computed from the same run and not against a fixed figure. A rate needs two collections,
 * which is why the tests of real counters collect once before the interval they measure. The last
 * test replaces the system's answers with a hook and takes it out again before closing its query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "support/TestTime.h"
#include "win/CpuLoad.h"
#include "win/Path.h"
#include "win/Sync.h"

namespace {

using namespace std::chrono_literals;

// Keeps what follows the last slash of the module path; with no slash find_last_of gives npos,
// npos + 1 wraps to 0 and the whole name stays. A module "/opt/bin/tests" with index 0 gives
// "\Thread(tests/0)\% Processor Time".
std::string ThreadPath(int index) {
  std::string name = win::GetModulePath();
  name = name.substr(name.find_last_of('/') + 1);
  return "\\Thread(" + name + "/" + std::to_string(index) + ")\\% Processor Time";
}

// Gives -1 for any status but valid data, a value no load can have. Callers that care about the
// reason pass status.
double Read(PDH_HCOUNTER c, PDH_STATUS* status = nullptr) {
  PDH_FMT_COUNTERVALUE v{};
  PDH_STATUS s = PdhGetFormattedCounterValue(c, PDH_FMT_DOUBLE, nullptr, &v);
  if (status) *status = s;
  return s == PDH_CSTATUS_VALID_DATA ? v.doubleValue : -1;
}

using Clock = std::chrono::steady_clock;

// This thread's own processor time.
Clock::duration ThreadCpu() {
  // This clock advances only while the calling thread runs, so time spent sleeping or preempted
  // does not count.
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

// Works until this thread has used ms of processor time, however long that takes on a busy
// machine.
void Spin(std::chrono::milliseconds ms) {
  const auto end = ThreadCpu() + ms;
  // volatile makes each addition a real access, so the loop body is not optimised away; an
  // unsigned counter may wrap without harm.
  volatile unsigned x = 0;
  while (ThreadCpu() < end) x = x + 1;
}

// Readings of this thread's processor time and of real time just before and after a collection.
struct Mark {
  // The collection takes its sample somewhere between the before and after readings; the exact
  // moment is unknown, so both ends are kept.
  Clock::duration cpuBefore, cpuAfter;
  Clock::time_point before, after;
};

Mark CollectMarked(PDH_HQUERY q) {
  // Braced initialisers run left to right: processor time first, then real time. After the
  // collection the order is reversed, so the processor readings enclose the real-time ones.
  Mark m{ThreadCpu(), {}, Clock::now(), {}};
  EXPECT_EQ(PdhCollectQueryData(q), PDH_CSTATUS_VALID_DATA);
  m.after = Clock::now();
  m.cpuAfter = ThreadCpu();
  return m;
}

// The percent of a processor this thread used between two collections lies between what it
// used over the shortest and the longest interval the collections can have measured.
void ExpectThreadLoadBetween(double value, const Mark& a, const Mark& b) {
  using std::chrono::duration;
  // Least work over the longest interval. With cpuAfter of a at 10 ms, cpuBefore of b at 310 ms
  // and 400 ms from a.before to b.after, the bound is 75.
  const double least = 100 * duration<double>(b.cpuBefore - a.cpuAfter).count() /
                       duration<double>(b.after - a.before).count();
  // Most work over the shortest interval. The divisor is positive only if real time passes between
  // the two marks, which the spin or sleep between them ensures.
  const double most = 100 * duration<double>(b.cpuAfter - a.cpuBefore).count() /
                      duration<double>(b.before - a.after).count();
  // The bounds are capped because a formatted value stops at 100 unless PDH_FMT_NOCAP100 is given,
  // while a computed bound can exceed it. Half a point is left for rounding.
  EXPECT_GE(value, std::min(least, 100.0) - 0.5);
  EXPECT_LE(value, std::min(most, 100.0) + 0.5);
}

// Thread 0 is this (main) thread: no UI thread exists in this test.
TEST(CpuLoad, ThreadAndMachineLoadFollowTheWork) {
  PDH_HQUERY q = nullptr;
  ASSERT_EQ(PdhOpenQuery(nullptr, 0, &q), PDH_CSTATUS_VALID_DATA);
  PDH_HCOUNTER thread = nullptr, busy = nullptr, idle = nullptr;
  ASSERT_EQ(PdhAddCounter(q, ThreadPath(0).c_str(), 0, &thread), PDH_CSTATUS_VALID_DATA);
  ASSERT_EQ(PdhAddCounter(q, "\\Processor(_Total)\\% Processor Time", 0, &busy),
            PDH_CSTATUS_VALID_DATA);
  // Written in lower case on purpose: object, instance and counter names must match whatever their
  // case.
  ASSERT_EQ(PdhAddCounter(q, "\\processor(_total)\\% idle time", 0, &idle), PDH_CSTATUS_VALID_DATA);

  // One collection is not a rate yet.
  const Mark first = CollectMarked(q);
  PDH_STATUS s = 0;
  Read(thread, &s);
  EXPECT_EQ(s, PDH_CALC_NEGATIVE_DENOMINATOR);

  Spin(300ms);
  const Mark spun = CollectMarked(q);
  const double spinning = Read(thread, &s);
  EXPECT_EQ(s, PDH_CSTATUS_VALID_DATA);
  ExpectThreadLoadBetween(spinning, first, spun);
  const double b = Read(busy), i = Read(idle);
  EXPECT_GE(b, 0.0);
  EXPECT_GE(i, 0.0);
  // Both counters are read from the same pair of collections, so busy and idle share one interval
  // and must add up to the whole.
  EXPECT_NEAR(b + i, 100.0, 0.5);

  std::this_thread::sleep_for(300ms);  // the work measured: none
  // The interval now runs from the second collection to this one, so the spinning before it no
  // longer counts.
  const Mark slept = CollectMarked(q);
  const double sleeping = Read(thread);
  ExpectThreadLoadBetween(sleeping, spun, slept);
  EXPECT_LT(sleeping, spinning);

  PDH_FMT_COUNTERVALUE v{};
  EXPECT_EQ(PdhGetFormattedCounterValue(thread, PDH_FMT_LONG, nullptr, &v), PDH_CSTATUS_VALID_DATA);
  EXPECT_GE(v.longValue, 0);

  ASSERT_EQ(PdhCloseQuery(q), PDH_CSTATUS_VALID_DATA);
  // The counter belongs to the query and goes with it; stale handles of either kind must give an
  // error status, including on a second close.
  EXPECT_EQ(PdhGetFormattedCounterValue(thread, PDH_FMT_DOUBLE, nullptr, &v), PDH_INVALID_HANDLE);
  EXPECT_EQ(PdhCollectQueryData(q), PDH_INVALID_HANDLE);
  EXPECT_EQ(PdhCloseQuery(q), PDH_INVALID_HANDLE);
}

TEST(CpuLoad, PathsThatNameNothingAreRefused) {
  PDH_HQUERY q = nullptr;
  ASSERT_EQ(PdhOpenQuery(nullptr, 0, &q), PDH_CSTATUS_VALID_DATA);
  PDH_HCOUNTER c = nullptr;
  // The expected status tells which part of the path failed: the instance, the object, the counter
  // name, or the form of the path itself.
  struct Case {
    const char* path;
    PDH_STATUS status;
  } cases[] = {
      {"\\Thread(someOtherProgram/0)\\% Processor Time", PDH_CSTATUS_NO_INSTANCE},
      {"\\Thread(x)\\% Processor Time", PDH_CSTATUS_NO_INSTANCE},
      {"\\Processor(9999)\\% Processor Time", PDH_CSTATUS_NO_INSTANCE},
      {"\\Memory(_Total)\\Available Bytes", PDH_CSTATUS_NO_OBJECT},
      {"\\Processor(_Total)\\Interrupts/sec", PDH_CSTATUS_NO_COUNTER},
      {"Processor Time", PDH_CSTATUS_BAD_COUNTERNAME},
      {"\\Processor\\% Processor Time", PDH_CSTATUS_BAD_COUNTERNAME},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(PdhAddCounter(q, k.path, 0, &c), k.status) << k.path;
  }
  // The program name is right here and only the thread index is out of range.
  EXPECT_EQ(PdhAddCounter(q, ThreadPath(1000).c_str(), 0, &c), PDH_CSTATUS_NO_INSTANCE);
  // A query without counters has nothing to collect.
  EXPECT_EQ(PdhCollectQueryData(q), PDH_NO_DATA);
  EXPECT_EQ(PdhOpenQuery("log.blg", 0, &q), PDH_INVALID_ARGUMENT);
  PdhCloseQuery(q);
}

TEST(CpuLoad, AsynchronousCollectionSetsTheEvent) {
  PDH_HQUERY q = nullptr;
  ASSERT_EQ(PdhOpenQuery(nullptr, 0, &q), PDH_CSTATUS_VALID_DATA);
  PDH_HCOUNTER c = nullptr;
  ASSERT_EQ(PdhAddCounter(q, "\\Processor(_Total)\\% Processor Time", 0, &c),
            PDH_CSTATUS_VALID_DATA);
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  // Supplies the first sample, so that the single timed collection below is already enough for a
  // rate.
  ASSERT_EQ(PdhCollectQueryData(q), PDH_CSTATUS_VALID_DATA);
  // The first collection comes one interval later, not at once.
  const auto start = Clock::now();
  // start is taken before this call, so the measured time cannot come out shorter than the
  // one-second interval.
  ASSERT_EQ(PdhCollectQueryDataEx(q, 1, event), PDH_CSTATUS_VALID_DATA);
  EXPECT_EQ(WaitForSingleObject(event, QoScaledMs(kQoWaitMs)), WAIT_OBJECT_0);
  EXPECT_GE(Clock::now() - start, 1s);
  PDH_STATUS s = 0;
  Read(c, &s);
  EXPECT_EQ(s, PDH_CSTATUS_VALID_DATA);
  EXPECT_EQ(PdhCloseQuery(q), PDH_CSTATUS_VALID_DATA);
  CloseHandle(event);

  // Closing stops the collector without waiting for its next interval, an hour away.
  ASSERT_EQ(PdhOpenQuery(nullptr, 0, &q), PDH_CSTATUS_VALID_DATA);
  ASSERT_EQ(PdhAddCounter(q, "\\Processor(_Total)\\% Processor Time", 0, &c),
            PDH_CSTATUS_VALID_DATA);
  ASSERT_EQ(PdhCollectQueryDataEx(q, 3600, nullptr), PDH_CSTATUS_VALID_DATA);
  // The flag is shared by value with the thread, so it outlives this test if the thread has to be
  // detached.
  auto closed = std::make_shared<std::atomic<bool>>(false);
  std::thread closer([q, closed] {
    PdhCloseQuery(q);
    *closed = true;
  });
  const bool quick = WaitUntil([&] { return closed->load(); });
  EXPECT_TRUE(quick) << "the close waited for the collector's interval";
  // Joining a closer that is still stuck would hang the whole test run, so it is left behind after
  // the failure is reported.
  if (quick)
    closer.join();
  else
    closer.detach();
}

TEST(CpuLoad, HookAnswersForTheSystem) {
  // Returning true means the hook has answered and status holds the result; false declines the
  // path. The value is written only where the caller gave room for it.
  win::SetPdhCounterHook([](const std::string& path, PDH_STATUS* status, double* value) {
    if (path.find("Thread") == std::string::npos) return false;
    if (path.find("broken") != std::string::npos) {
      *status = PDH_CSTATUS_NO_OBJECT;
      return true;
    }
    *status = PDH_CSTATUS_VALID_DATA;
    if (value) *value = 123.4;
    return true;
  });
  PDH_HQUERY q = nullptr;
  ASSERT_EQ(PdhOpenQuery(nullptr, 0, &q), PDH_CSTATUS_VALID_DATA);
  PDH_HCOUNTER c = nullptr;
  EXPECT_EQ(PdhAddCounter(q, "\\Thread(broken/0)\\% Processor Time", 0, &c), PDH_CSTATUS_NO_OBJECT);
  ASSERT_EQ(PdhAddCounter(q, "\\Thread(anyProgram/0)\\% Processor Time", 0, &c),
            PDH_CSTATUS_VALID_DATA);
  // No collection is made in this test: a hooked counter has its value without any samples.
  PDH_FMT_COUNTERVALUE v{};
  ASSERT_EQ(PdhGetFormattedCounterValue(c, PDH_FMT_DOUBLE, nullptr, &v), PDH_CSTATUS_VALID_DATA);
  EXPECT_DOUBLE_EQ(v.doubleValue, 100.0);  // capped
  ASSERT_EQ(PdhGetFormattedCounterValue(c, PDH_FMT_DOUBLE | PDH_FMT_NOCAP100, nullptr, &v),
            PDH_CSTATUS_VALID_DATA);
  EXPECT_DOUBLE_EQ(v.doubleValue, 123.4);
  win::SetPdhCounterHook(nullptr);
  // Without the hook a counter that only the hook knew has no data.
  EXPECT_EQ(PdhGetFormattedCounterValue(c, PDH_FMT_DOUBLE, nullptr, &v), PDH_NO_DATA);
  PdhCloseQuery(q);
}

}  // namespace
