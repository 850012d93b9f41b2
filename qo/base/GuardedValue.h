#pragma once
// A number shared between threads, with its own mutex: every read and write takes it. Workers
// read their stop flag through one; the history scheduler keeps its shared times in them.

#include <cstdint>
#include <mutex>

class CGuardedValue {
 public:
  explicit CGuardedValue(int64_t value = 0) : m_value(value) {}
  CGuardedValue(const CGuardedValue&) = delete;
  CGuardedValue& operator=(const CGuardedValue&) = delete;

  int64_t Get() const {
    std::lock_guard lock(m_mutex);
    return m_value;
  }
  void Set(int64_t value) {
    std::lock_guard lock(m_mutex);
    m_value = value;
  }

 private:
  mutable std::mutex m_mutex;
  int64_t m_value;
};
