/*
 * Runs posted jobs one after another on a single worker thread. Start opens the queue and launches
 * Run, which takes jobs through Pop; Stop discards waiting jobs, closes the queue and joins the
 * thread. m_lock orders Start, Stop and Clear and is taken before the queue's mutex.
 */
#include "qo/ta/TAWorkerQueue.h"

#include <cstdio>
#include <exception>

CTAWorkerQueue::CTAWorkerQueue() = default;

CTAWorkerQueue::~CTAWorkerQueue() {
  Stop();
  // A worker ended by a foreign exception was never joined by a Stop.
  if (m_thread && m_thread->joinable()) m_thread->join();
}

void CTAWorkerQueue::Start() {
  std::lock_guard lock(m_lock);
  if (m_running.load() != 0) return;
  ++m_running;
  {
    std::lock_guard queue(m_queue.mutex);
    m_queue.open = true;
  }
  if (m_thread && m_thread->joinable()) m_thread->join();
  m_thread = std::make_unique<std::thread>([this] { Run(); });
}

void CTAWorkerQueue::Stop() {
  std::lock_guard lock(m_lock);
  if (m_running.load() == 0) return;
  // Lowered before the wake-up, so that Run leaves its loop when Pop returns an empty job.
  --m_running;
  {
    std::lock_guard queue(m_queue.mutex);
    m_queue.jobs.clear();
    m_queue.open = false;
  }
  m_queue.cond.notify_all();
  // Waits for the running job with m_lock held, so a job must not call Start, Stop or Clear.
  if (m_thread && m_thread->joinable()) m_thread->join();
}

void CTAWorkerQueue::Clear() {
  std::lock_guard lock(m_lock);
  std::lock_guard queue(m_queue.mutex);
  m_queue.jobs.clear();
}

// Does not look at open: a job posted before Start waits in the queue.
void CTAWorkerQueue::Post(Job job) {
  {
    std::lock_guard queue(m_queue.mutex);
    m_queue.jobs.push_back(std::move(job));
  }
  m_queue.cond.notify_one();
}

CTAWorkerQueue::Job CTAWorkerQueue::Pop() {
  std::unique_lock queue(m_queue.mutex);
  m_queue.cond.wait(queue, [this] { return !m_queue.open || !m_queue.jobs.empty(); });
  if (!m_queue.open) return Job();
  Job job = std::move(m_queue.jobs.front());
  m_queue.jobs.pop_front();
  return job;
}

void CTAWorkerQueue::Run() {
  try {
    while (m_running.load() != 0) {
      Job job = Pop();
      if (!job) continue;
      try {
        job();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "kv indicator %s exception\n", e.what());
      }
    }
  } catch (...) {
    // Not absorbed: the worker ends here, and what is posted waits for the next start.
    std::fprintf(stderr, "kv indicator unknown exception\n");
  }
}
