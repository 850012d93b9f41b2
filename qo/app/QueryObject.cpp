#include "qo/app/QueryObject.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "qo/base/AppLog.h"

namespace {
constexpr int kSampleMs = 1000;
// Below this the UI thread counts as saturated.
constexpr float kBusyHeadroom = 30.0f;
}  // namespace

CThreadObject::~CThreadObject() { Stop(); }

BOOL CThreadObject::Start() {
  if (m_thread.joinable()) return FALSE;
  try {
    m_thread = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    return FALSE;
  }
  return TRUE;
}

void CThreadObject::Stop() {
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_bStop = true;
  }
  m_stopped.notify_all();
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

BOOL CThreadObject::WaitForStop(int ms) {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bStop; });
}

CQueryObject::CQueryObject(long uiThread) : m_nUIThread(uiThread) {}

// The thread reads this object's members: it must end before they go.
CQueryObject::~CQueryObject() { Stop(); }

float CQueryObject::GetHeadroom() const {
  std::shared_lock<std::shared_mutex> lock(m_lock);
  return m_fHeadroom;
}

void CQueryObject::Publish(float headroom) {
  std::unique_lock<std::shared_mutex> lock(m_lock);
  m_fHeadroom = headroom;
}

float CQueryObject::HeadroomFromShare(double percent) {
  const float headroom = 100.0f - static_cast<float>(percent);
  return headroom < kBusyHeadroom ? 1.0f : headroom;
}

BOOL CQueryObject::ParseThreadTicks(const std::string& statLine, uint64_t* ticks) {
  // The command name in parentheses may hold spaces and parentheses: fields count from the
  // last ')'. utime and stime are the 14th and 15th fields, 12th and 13th after the name.
  const size_t close = statLine.rfind(')');
  if (close == std::string::npos || !ticks) return FALSE;
  std::istringstream in(statLine.substr(close + 1));
  std::string field;
  for (int i = 0; i < 11; ++i)
    if (!(in >> field)) return FALSE;
  unsigned long long user = 0, system = 0;
  if (!(in >> user >> system)) return FALSE;
  *ticks = user + system;
  return TRUE;
}

BOOL CQueryObject::ReadUIThreadTicks(uint64_t* ticks) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%ld/stat", m_nUIThread);
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) return FALSE;
  return ParseThreadTicks(line, ticks);
}

int CQueryObject::Run() {
  using Clock = std::chrono::steady_clock;
  const double ticksPerSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
  uint64_t lastTicks = 0;
  BOOL haveLast = ReadUIThreadTicks(&lastTicks);
  if (!haveLast)
    QoLog().Write(QOLOG_ERROR, "CQueryObject: the UI thread's processor time cannot be read");
  Clock::time_point lastTime = Clock::now();
  while (!WaitForStop(kSampleMs)) {
    uint64_t ticks = 0;
    const Clock::time_point now = Clock::now();
    const BOOL read = ReadUIThreadTicks(&ticks);
    if (!read) {
      m_dLastUIPercent = 50;
    } else if (haveLast && ticks >= lastTicks && ticksPerSecond > 0) {
      const double seconds = std::chrono::duration<double>(now - lastTime).count();
      if (seconds > 0) {
        const double percent = (ticks - lastTicks) / ticksPerSecond / seconds * 100.0;
        m_dLastUIPercent = percent > 100.0 ? 100.0 : percent;
      }
    }
    lastTicks = ticks;
    haveLast = read;
    lastTime = now;
    Publish(HeadroomFromShare(m_dLastUIPercent));
  }
  return 1;
}
