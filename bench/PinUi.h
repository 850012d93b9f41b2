#pragma once
// --pin-ui for the benchmarks of the live road: the UI thread alone on the first processor of the
// set the program may use (taskset), every other thread of the program on the rest. On a few
// shared cores the UI thread's wake-ups otherwise preempt the provider's feed thread, and the
// feed's rounds fall late for that reason alone.
#include <dirent.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

// True when done; false when the set has fewer than two processors (nothing changes then).
inline bool PinUiThreadApart() {
  cpu_set_t all;
  if (sched_getaffinity(0, sizeof all, &all) != 0) return false;
  int first = -1;
  cpu_set_t rest;
  CPU_ZERO(&rest);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &all)) continue;
    if (first < 0) {
      first = cpu;
    } else {
      CPU_SET(cpu, &rest);
    }
  }
  if (first < 0 || CPU_COUNT(&rest) == 0) return false;
  const pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(tasks)) {
      const pid_t tid = static_cast<pid_t>(std::atoi(e->d_name));
      if (tid > 0 && tid != self) sched_setaffinity(tid, sizeof rest, &rest);
    }
    closedir(tasks);
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  return sched_setaffinity(self, sizeof one, &one) == 0;
}
