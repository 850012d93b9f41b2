#pragma once

// The services' requests: each gets a handle and runs on one worker in order; its answer is
// announced (notify, with the handle) unless the request was cancelled or released first. A
// request released while it runs is dropped when done.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "win/Types.h"

namespace kelobj {

template <class Answer>
class CRequestQueue {
 public:
  using Job = std::function<void(Answer&)>;

  explicit CRequestQueue(std::function<void(DWORD)> notify) : m_notify(std::move(notify)) {}
  ~CRequestQueue() { Stop(); }
  CRequestQueue(const CRequestQueue&) = delete;
  CRequestQueue& operator=(const CRequestQueue&) = delete;

  // The new request's handle (never 0); 0 once stopped. The worker starts with the first.
  DWORD Submit(Job job) {
    std::lock_guard lock(m_mutex);
    if (m_stop) return 0;
    if (!m_worker.joinable()) m_worker = std::thread([this] { Run(); });
    DWORD handle = ++m_nLastHandle;
    if (handle == 0) handle = ++m_nLastHandle;
    auto request = std::make_unique<CRequest>();
    request->job = std::move(job);
    m_requests[handle] = std::move(request);
    m_queue.push_back(handle);
    m_cv.notify_one();
    return handle;
  }
  // The answer of a finished request, kept until it is released; null before.
  Answer* FindDone(DWORD handle) {
    std::lock_guard lock(m_mutex);
    auto it = m_requests.find(handle);
    return it != m_requests.end() && it->second->done && !it->second->released
               ? &it->second->answer
               : nullptr;
  }
  void Cancel(DWORD handle) {
    std::lock_guard lock(m_mutex);
    auto it = m_requests.find(handle);
    if (it != m_requests.end()) it->second->cancelled = true;
  }
  void Release(DWORD handle) {
    std::lock_guard lock(m_mutex);
    auto it = m_requests.find(handle);
    if (it == m_requests.end()) return;
    if (it->second->running)
      it->second->released = true;  // the worker drops it when done
    else
      m_requests.erase(it);
  }
  void Stop() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_cv.notify_all();
    if (m_worker.joinable()) m_worker.join();
  }

 private:
  struct CRequest {
    Job job;
    Answer answer;
    bool running = false, done = false, cancelled = false, released = false;
  };

  void Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_cv.wait(lock, [this] { return m_stop || !m_queue.empty(); });
      if (m_stop) return;
      const DWORD handle = m_queue.front();
      m_queue.pop_front();
      auto it = m_requests.find(handle);
      if (it == m_requests.end() || it->second->cancelled) continue;
      CRequest* request = it->second.get();
      request->running = true;
      lock.unlock();
      request->job(request->answer);
      lock.lock();
      request->running = false;
      request->done = true;
      if (request->released) {
        m_requests.erase(handle);
        continue;
      }
      if (!request->cancelled) m_notify(handle);
    }
  }

  std::function<void(DWORD)> m_notify;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_stop = false;
  std::deque<DWORD> m_queue;
  std::map<DWORD, std::unique_ptr<CRequest>> m_requests;
  DWORD m_nLastHandle = 0;
  std::thread m_worker;
};

}  // namespace kelobj
