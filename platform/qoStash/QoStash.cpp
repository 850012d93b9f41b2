#include "qoStash/QoStash.h"

#include <array>
#include <cstring>
#include <deque>
#include <mutex>

struct CqoStash::Impl {
  struct Notice {
    UINT message;
    WPARAM wParam;
    std::array<BYTE, kRecordSize> record;
  };
  mutable std::mutex mutex;
  std::deque<Notice> queue;
};

CqoStash::CqoStash() : m(std::make_unique<Impl>()) {}
CqoStash::~CqoStash() = default;

BOOL CqoStash::Push(UINT message, WPARAM wParam, LPARAM record) {
  Impl::Notice notice{message, wParam, {}};
  if (record) std::memcpy(notice.record.data(), reinterpret_cast<const void*>(record), kRecordSize);
  std::lock_guard lock(m->mutex);
  if (m->queue.size() >= kCapacity) return FALSE;
  m->queue.push_back(notice);
  return TRUE;
}

BOOL CqoStash::Retrive(UINT* message, WPARAM* wParam, void* buffer, int* remaining) {
  std::lock_guard lock(m->mutex);
  if (m->queue.empty()) return FALSE;
  const Impl::Notice& notice = m->queue.front();
  if (message) *message = notice.message;
  if (wParam) *wParam = notice.wParam;
  if (buffer) std::memcpy(buffer, notice.record.data(), kRecordSize);
  m->queue.pop_front();
  if (remaining) *remaining = m->queue.empty() ? 0 : 1;
  return TRUE;
}

size_t CqoStash::GetCount() const {
  std::lock_guard lock(m->mutex);
  return m->queue.size();
}

void CqoStash::RemoveAll() {
  std::lock_guard lock(m->mutex);
  m->queue.clear();
}
