#pragma once
// One worker thread that runs the callables posted to it, in order: the quote-engine manager and
// the signal data manager each embed one to keep work off the UI thread. A callable reports back
// by posting window messages itself.
//
// Any thread may Post; Start, Stop and Clear are serialised. A callable that throws a standard
// exception is reported ("kv indicator ... exception") and the next one runs; anything else
// thrown is reported as unknown and ends the worker until the next Stop and Start.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CTAWorkerQueue {
 public:
  using Job = std::function<void()>;

  CTAWorkerQueue();
  // Stops the worker when the owner did not.
  ~CTAWorkerQueue();
  CTAWorkerQueue(const CTAWorkerQueue&) = delete;
  CTAWorkerQueue& operator=(const CTAWorkerQueue&) = delete;

  // Starts the worker when it is not running (a queue stopped before opens again).
  void Start();
  // Stops a running worker: the callables not yet taken are dropped and the thread is joined
  // (after the one it runs has returned).
  void Stop();
  // Drops the callables not yet taken.
  void Clear();
  // Appends a callable; it runs after the ones before it, once the worker runs.
  void Post(Job job);

  bool IsRunning() const { return m_running.load() != 0; }

 private:
  // The blocking queue: its callables and whether it is open.
  struct CQueue {
    std::mutex mutex;
    std::condition_variable cond;
    std::deque<Job> jobs;
    bool open = true;
  };

  // The next callable, or an empty one once the queue is closed.
  Job Pop();
  void Run();

  std::mutex m_lock;
  CQueue m_queue;
  std::atomic<int> m_running{0};
  std::unique_ptr<std::thread> m_thread;
};
