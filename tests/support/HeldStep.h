#pragma once
// A step of a worker thread held up on purpose, to see what its owner does meanwhile: the step
// calls Hold(), the test waits for Entered(), and something lets it go with Release(). Ended()
// tells whether the held step has gone on past its hold.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CHeldStep {
 public:
  // Called by the step: the first call blocks until Release; later calls pass.
  void Hold() {
    std::unique_lock lk(m_m);
    if (m_bEntered) return;
    m_bEntered = true;
    m_cv.notify_all();
    m_cv.wait(lk, [&] { return m_bReleased; });
    m_bEnded = true;
  }
  bool Entered(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    std::unique_lock lk(m_m);
    return m_cv.wait_for(lk, limit, [&] { return m_bEntered; });
  }
  void Release() {
    std::lock_guard lk(m_m);
    m_bReleased = true;
    m_cv.notify_all();
  }
  bool Ended() {
    std::lock_guard lk(m_m);
    return m_bEnded;
  }

 private:
  std::mutex m_m;
  std::condition_variable m_cv;
  bool m_bEntered = false;
  bool m_bReleased = false;
  bool m_bEnded = false;
};

// Releases the step once done() holds (checked every 20 ms), or after a generous limit so that
// a wrong owner fails the test instead of hanging it.
class CReleaseWhen {
 public:
  CReleaseWhen(CHeldStep& step, std::function<bool()> done)
      : m_thread([&step, done = std::move(done)] {
          const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
          while (!done() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          step.Release();
        }) {}
  ~CReleaseWhen() { m_thread.join(); }
  CReleaseWhen(const CReleaseWhen&) = delete;
  CReleaseWhen& operator=(const CReleaseWhen&) = delete;

 private:
  std::thread m_thread;
};
