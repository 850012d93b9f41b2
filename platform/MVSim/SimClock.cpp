/*
 * Keeps a simulated moment as an origin in seconds plus, while running, the real time since a
 * stored steady-clock tick multiplied by the speed. Writers take the mutex and bracket their
 * stores with BeginChange and EndChange. Queries go through Read, which takes no lock and retries
 * until its four values belong to one state.
 */
#include "MVSim/SimClock.h"

#include <cmath>

namespace mvsim {

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

}  // namespace

void CSimClock::SetIdle(int day, int seconds, double speed) {
  std::lock_guard<std::mutex> guard(m_lock);
  BeginChange();
  m_origin.store(static_cast<double>(day) * 86400 + seconds, kRelaxed);
  m_speed.store(speed > 0 ? speed : 1, kRelaxed);
  m_state.store(State::Idle, kRelaxed);
  EndChange();
}

bool CSimClock::StartIfIdle() {
  std::lock_guard<std::mutex> guard(m_lock);
  // Tested under the lock, so when two threads call at once only one of them starts the clock.
  if (m_state.load(kRelaxed) != State::Idle) return false;
  BeginChange();
  m_realOrigin.store(Steady::now().time_since_epoch().count(), kRelaxed);
  m_state.store(State::Running, kRelaxed);
  EndChange();
  return true;
}

void CSimClock::Start(int day, int seconds, double speed) {
  std::lock_guard<std::mutex> guard(m_lock);
  BeginChange();
  m_origin.store(static_cast<double>(day) * 86400 + seconds, kRelaxed);
  m_realOrigin.store(Steady::now().time_since_epoch().count(), kRelaxed);
  m_speed.store(speed > 0 ? speed : 1, kRelaxed);
  m_state.store(State::Running, kRelaxed);
  EndChange();
}

void CSimClock::Freeze(int day, int seconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  BeginChange();
  m_origin.store(static_cast<double>(day) * 86400 + seconds, kRelaxed);
  m_state.store(State::Frozen, kRelaxed);
  EndChange();
}

void CSimClock::Advance(int seconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_state.load(kRelaxed) == State::Running) return;
  BeginChange();
  m_origin.store(m_origin.load(kRelaxed) + seconds, kRelaxed);
  EndChange();
}

CSimClock::Reading CSimClock::Read() const {
  for (;;) {
    const unsigned before = m_changes.load(std::memory_order_acquire);
    Reading r{m_origin.load(kRelaxed), m_realOrigin.load(kRelaxed), m_speed.load(kRelaxed),
              m_state.load(kRelaxed)};
    std::atomic_thread_fence(std::memory_order_acquire);
    // An odd count means a change was under way at the first load, a different count that one has
    // begun since; either way the four values may be mixed. The fence keeps their loads ahead of
    // this second look at the count.
    if ((before & 1) == 0 && m_changes.load(kRelaxed) == before) return r;
  }
}

SimMoment CSimClock::Now() const {
  const Reading r = Read();
  double t = r.origin;
  if (r.state == State::Running) {
    const Steady::duration real = Steady::now().time_since_epoch() - Steady::duration(r.realOrigin);
    t += std::chrono::duration<double>(real).count() * r.speed;
  }
  // Rounding down, not toward zero, keeps the seconds in range before day 0 too: t = -1 gives day
  // -1, second 86399.
  const double day = std::floor(t / 86400);
  return SimMoment{static_cast<int>(day), static_cast<int>(t - day * 86400)};
}

double CSimClock::Speed() const { return Read().speed; }

bool CSimClock::IsRunning() const { return Read().state == State::Running; }

}  // namespace mvsim
