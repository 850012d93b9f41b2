#pragma once
// The simulated market's clock: a moment that runs Speed times faster than the real clock from
// the moment it was started, or stands still where a test put it. It starts idle at the moment
// of the settings; the real-time provider's first connect sets it running.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace mvsim {

struct SimMoment {
  int day = 0;      // day number (SimCalendar.h)
  int seconds = 0;  // seconds of that day, 0..86399
  bool operator==(const SimMoment&) const = default;
  auto operator<=>(const SimMoment&) const = default;
};

class CSimClock {
 public:
  // Idle at (day, seconds); StartIfIdle runs it from there at speed.
  void SetIdle(int day, int seconds, double speed);
  // Runs from the idle moment; false (and no change) unless idle.
  bool StartIfIdle();
  // Runs from (day, seconds) at speed simulated seconds per real second.
  void Start(int day, int seconds, double speed);
  // Stands still at (day, seconds) until moved or started; StartIfIdle leaves it so.
  void Freeze(int day, int seconds);
  void Advance(int seconds);  // a frozen or idle clock only
  SimMoment Now() const;
  double Speed() const;
  bool IsRunning() const;

 private:
  enum class State { Idle, Running, Frozen };
  using Steady = std::chrono::steady_clock;
  struct Reading {
    double origin;
    int64_t realOrigin;  // Steady ticks
    double speed;
    State state;
  };
  // What the clock is, read without the lock: every quote field a provider hands out asks for
  // the moment, from the feed thread and the UI thread at once. A reading that overlapped a
  // change (the count odd or moved on) is taken again.
  Reading Read() const;
  // Changes are made under the lock; the count is odd while one is under way.
  void BeginChange() {
    m_changes.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
  }
  void EndChange() { m_changes.fetch_add(1, std::memory_order_release); }

  mutable std::mutex m_lock;
  std::atomic<unsigned> m_changes{0};
  std::atomic<double> m_origin{0};  // simulated seconds since day 0
  std::atomic<int64_t> m_realOrigin{Steady::now().time_since_epoch().count()};
  std::atomic<double> m_speed{1};
  std::atomic<State> m_state{State::Idle};
};

}  // namespace mvsim
