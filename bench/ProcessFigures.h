#pragma once
// A start's figures of this process, read from the kernel: the time since it was launched and its
// resident memory.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The launch clock. The kernel keeps a process's start in clock ticks (10 ms), which would put a
// launch up to a tick late; so a timed program starts itself over once, first thing, and notes
// the moment of that start (CLOCK_BOOTTIME) in its environment for the new image to read.
constexpr char kLaunchedAtVariable[] = "QO_BENCH_LAUNCHED_AT_NS";
inline long long g_launchedAtNs = -1;

inline long long BootTimeNs() {
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// First in main: answers in the started-over image (or where the start over failed, which falls
// back on the kernel's ticks); the variable is not passed on to the program's own children.
inline void RelaunchTimed(char** argv) {
  if (const char* at = std::getenv(kLaunchedAtVariable)) {
    g_launchedAtNs = std::strtoll(at, nullptr, 10);
    ::unsetenv(kLaunchedAtVariable);
    return;
  }
  char text[32];
  std::snprintf(text, sizeof(text), "%lld", BootTimeNs());
  ::setenv(kLaunchedAtVariable, text, 1);
  ::execv("/proc/self/exe", argv);
  ::unsetenv(kLaunchedAtVariable);
}

// Milliseconds since launch: from the start over's moment, else from the kernel's start time in
// clock ticks since boot (field 22 of /proc/self/stat).
inline double MsSinceLaunch() {
  if (g_launchedAtNs >= 0) return static_cast<double>(BootTimeNs() - g_launchedAtNs) / 1e6;
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return 0;
  char buffer[1024] = {};
  const size_t n = std::fread(buffer, 1, sizeof(buffer) - 1, f);
  std::fclose(f);
  buffer[n] = 0;
  // Fields are counted after the command name's closing parenthesis (field 2).
  const char* p = std::strrchr(buffer, ')');
  if (!p) return 0;
  unsigned long long startTicks = 0;
  int field = 2;
  for (const char* q = p + 1; *q; ++q) {
    if (*q != ' ') continue;
    if (++field == 22) {
      startTicks = std::strtoull(q + 1, nullptr, 10);
      break;
    }
  }
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 -
         static_cast<double>(startTicks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The resident set in megabytes.
inline double RssMb() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof(line), f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtod(line + 6, nullptr);
  std::fclose(f);
  return kb / 1024.0;
}
