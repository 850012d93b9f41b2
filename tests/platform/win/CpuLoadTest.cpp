#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "win/CpuLoad.h"
#include "win/Path.h"
#include "win/Sync.h"

namespace {

using namespace std::chrono_literals;

std::string ThreadPath(int index) {
  std::string name = win::GetModulePath();
  name = name.substr(name.find_last_of('/') + 1);
  return "\\Thread(" + name + "/" + std::to_string(index) + ")\\% Processor Time";
}

double Read(PDH_HCOUNTER c, PDH_STATUS* status = nullptr) {
  PDH_FMT_COUNTERVALUE v{};
  PDH_STATUS s = PdhGetFormattedCounterValue(c, PDH_FMT_DOUBLE, nullptr, &v);
  if (status) *status = s;
  return s == PDH_CSTATUS_VALID_DATA ? v.doubleValue : -1;
}

void Spin(std::chrono::milliseconds ms) {
  auto end = std::chrono::steady_clock::now() + ms;
  volatile unsigned x = 0;
  while (std::chrono::steady_clock::now() < end) x = x + 1;
}

// Thread 0 is this (main) thread: no UI thread exists in this test.
TEST(CpuLoad, ThreadAndMachineLoadFollowTheWork) {
  PDH_HQUERY q = nullptr;
  ASSERT_EQ(PdhOpenQuery(nullptr, 0, &q), PDH_CSTATUS_VALID_DATA);
  PDH_HCOUNTER thread = nullptr, busy = nullptr, idle = nullptr;
  ASSERT_EQ(PdhAddCounter(q, ThreadPath(0).c_str(), 0, &thread), PDH_CSTATUS_VALID_DATA);
  ASSERT_EQ(PdhAddCounter(q, "\\Processor(_Total)\\% Processor Time", 0, &busy),
            PDH_CSTATUS_VALID_DATA);
  ASSERT_EQ(PdhAddCounter(q, "\\processor(_total)\\% idle time", 0, &idle), PDH_CSTATUS_VALID_DATA);

  // One collection is not a rate yet.
  ASSERT_EQ(PdhCollectQueryData(q), PDH_CSTATUS_VALID_DATA);
  PDH_STATUS s = 0;
  Read(thread, &s);
  EXPECT_EQ(s, PDH_CALC_NEGATIVE_DENOMINATOR);

  Spin(300ms);
  ASSERT_EQ(PdhCollectQueryData(q), PDH_CSTATUS_VALID_DATA);
  const double spinning = Read(thread, &s);
  EXPECT_EQ(s, PDH_CSTATUS_VALID_DATA);
  EXPECT_GT(spinning, 30.0);
  EXPECT_LE(spinning, 100.0);
  const double b = Read(busy), i = Read(idle);
  EXPECT_GE(b, 0.0);
  EXPECT_GE(i, 0.0);
  EXPECT_NEAR(b + i, 100.0, 0.5);

  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(PdhCollectQueryData(q), PDH_CSTATUS_VALID_DATA);
  EXPECT_LT(Read(thread), 20.0);

  PDH_FMT_COUNTERVALUE v{};
  EXPECT_EQ(PdhGetFormattedCounterValue(thread, PDH_FMT_LONG, nullptr, &v), PDH_CSTATUS_VALID_DATA);
  EXPECT_GE(v.longValue, 0);

  ASSERT_EQ(PdhCloseQuery(q), PDH_CSTATUS_VALID_DATA);
  EXPECT_EQ(PdhGetFormattedCounterValue(thread, PDH_FMT_DOUBLE, nullptr, &v), PDH_INVALID_HANDLE);
  EXPECT_EQ(PdhCollectQueryData(q), PDH_INVALID_HANDLE);
  EXPECT_EQ(PdhCloseQuery(q), PDH_INVALID_HANDLE);
}

TEST(CpuLoad, PathsThatNameNothingAreRefused) {
  PDH_HQUERY q = nullptr;
  ASSERT_EQ(PdhOpenQuery(nullptr, 0, &q), PDH_CSTATUS_VALID_DATA);
  PDH_HCOUNTER c = nullptr;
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
  ASSERT_EQ(PdhCollectQueryData(q), PDH_CSTATUS_VALID_DATA);
  ASSERT_EQ(PdhCollectQueryDataEx(q, 1, event), PDH_CSTATUS_VALID_DATA);
  EXPECT_EQ(WaitForSingleObject(event, 100), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(event, 3000), WAIT_OBJECT_0);
  PDH_STATUS s = 0;
  Read(c, &s);
  EXPECT_EQ(s, PDH_CSTATUS_VALID_DATA);
  // Closing stops the collector without waiting for its next interval.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PdhCloseQuery(q), PDH_CSTATUS_VALID_DATA);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  CloseHandle(event);
}

TEST(CpuLoad, HookAnswersForTheSystem) {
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
