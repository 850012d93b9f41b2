#include "MVSim/SimClock.h"

#include <cmath>

namespace mvsim {

void CSimClock::SetIdle(int day, int seconds, double speed) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_origin = static_cast<double>(day) * 86400 + seconds;
  m_speed = speed > 0 ? speed : 1;
  m_state = State::Idle;
}

bool CSimClock::StartIfIdle() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_state != State::Idle) return false;
  m_realOrigin = Steady::now();
  m_state = State::Running;
  return true;
}

void CSimClock::Start(int day, int seconds, double speed) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_origin = static_cast<double>(day) * 86400 + seconds;
  m_realOrigin = Steady::now();
  m_speed = speed > 0 ? speed : 1;
  m_state = State::Running;
}

void CSimClock::Freeze(int day, int seconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_origin = static_cast<double>(day) * 86400 + seconds;
  m_state = State::Frozen;
}

void CSimClock::Advance(int seconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_state != State::Running) m_origin += seconds;
}

SimMoment CSimClock::Now() const {
  std::lock_guard<std::mutex> guard(m_lock);
  double t = m_origin;
  if (m_state == State::Running)
    t += std::chrono::duration<double>(Steady::now() - m_realOrigin).count() * m_speed;
  const double day = std::floor(t / 86400);
  return SimMoment{static_cast<int>(day), static_cast<int>(t - day * 86400)};
}

double CSimClock::Speed() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_speed;
}

bool CSimClock::IsRunning() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_state == State::Running;
}

}  // namespace mvsim
