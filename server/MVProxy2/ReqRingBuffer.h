#pragma once
// The notice ring: fixed slots that the notification threads fill and the notify window's thread
// reads and frees. No global lock: a position lock only hands out start positions, and a slot is
// claimed and released by changing its type atomically.

#include <atomic>
#include <memory>
#include <mutex>

#include "server/MVProxy2/MVProxy.h"
#include "win/Types.h"

class CReqRingBuffer {
 public:
  static constexpr int kSlotCount = MV_NOTIFY_RING_SIZE;

  CReqRingBuffer() = default;
  CReqRingBuffer(const CReqRingBuffer&) = delete;
  CReqRingBuffer& operator=(const CReqRingBuffer&) = delete;

  // Allocates the slots, all free; FALSE when the memory cannot be had.
  BOOL Allocate();
  bool IsAllocated() const { return m_pSlots != nullptr; }
  // Drops the storage (only while nothing writes or reads).
  void Free() { m_pSlots.reset(); }

  // Stores the record in a free slot and returns its index; -1 (logged) when no slot is free
  // after one pass over the ring or the ring has no storage.
  int Write(const NotifyRecord& record);
  // Copies the payload of the slot to pData, frees the slot and returns its type; MVS_Invalid
  // (logged, pData untouched) for an index out of range, a free slot or one being written.
  int Read(int nIndex, void* pData);
  // Frees a slot that was written but whose notice could not be posted.
  void Release(int nIndex);

  // Slots holding a notice (or being written or read).
  LONG GetInUse() const { return m_nInUse.load(std::memory_order_relaxed); }

 private:
  // A slot in the middle of a write or read: neither free nor readable.
  static constexpr int32_t kBusy = -1;

  // The slot's type field (4-byte aligned: slots are 396 bytes from an aligned block).
  int32_t* TypeAddr(int nIndex);

  std::unique_ptr<NotifyRecord[]> m_pSlots;
  int m_nNext = 0;
  std::mutex m_posLock;
  std::atomic<LONG> m_nInUse{0};
};
