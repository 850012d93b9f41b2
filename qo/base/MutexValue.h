#pragma once
// A flag shared with a worker thread: the UI thread reads it, the worker writes it (or the other
// way round), each under the value's own mutex, waiting as long as the other side holds it.

#include <mutex>

class CMutexValue {
 public:
  explicit CMutexValue(int value = 0) : m_value(value) {}
  CMutexValue(const CMutexValue&) = delete;
  CMutexValue& operator=(const CMutexValue&) = delete;

  int Get() const {
    std::lock_guard lock(m_mutex);
    return m_value;
  }
  void Set(int value) {
    std::lock_guard lock(m_mutex);
    m_value = value;
  }

 private:
  mutable std::mutex m_mutex;
  int m_value;
};
