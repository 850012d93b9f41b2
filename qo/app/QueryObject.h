#pragma once
// The UI thread's load sampler: a worker thread measures the processor share the UI thread used
// over the last second and publishes the room left (the headroom), which the frame manager's
// data pump reads on every tick to size its work.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

#include "win/Types.h"

// A worker thread object: Start runs Run on a thread of its own; Stop raises the stop flag and
// waits until the thread has ended.
class CThreadObject {
 public:
  CThreadObject() = default;
  CThreadObject(const CThreadObject&) = delete;
  CThreadObject& operator=(const CThreadObject&) = delete;
  virtual ~CThreadObject();

  // FALSE when the thread cannot be created.
  BOOL Start();
  // Returns at once when the thread never started or has ended.
  void Stop();

 protected:
  virtual int Run() = 0;
  // Waits up to ms milliseconds; TRUE as soon as the stop flag is raised.
  BOOL WaitForStop(int ms);

 private:
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_stopped;
  bool m_bStop = false;
};

class CQueryObject : public CThreadObject {
 public:
  // uiThread: the kernel id of the thread whose share is measured.
  explicit CQueryObject(long uiThread);
  ~CQueryObject() override;

  // 15 until the first sample; then 100 minus the UI thread's share of a processor, or 1 when
  // that leaves less than 30.
  float GetHeadroom() const;

  static float HeadroomFromShare(double percent);
  // The processor time (user plus system, in clock ticks) of a thread's stat line; FALSE when
  // the line has no such fields.
  static BOOL ParseThreadTicks(const std::string& statLine, uint64_t* ticks);

 protected:
  int Run() override;
  // The UI thread's processor time so far, in clock ticks; FALSE when it cannot be read.
  virtual BOOL ReadUIThreadTicks(uint64_t* ticks);

 private:
  void Publish(float headroom);

  long m_nUIThread;
  double m_dLastUIPercent = 50;
  mutable std::shared_mutex m_lock;  // guards the headroom
  float m_fHeadroom = 15;
};
