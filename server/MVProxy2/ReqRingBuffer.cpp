/*
 * Passes notices between threads through a fixed ring in which each slot's type field is also its
 * state. Write moves a slot from MVS_Invalid to kBusy, fills it and stores the real type; Read
 * goes from that type through kBusy back to MVS_Invalid. The index Write returns is what Read or
 * Release needs later, and Allocate must have succeeded before any of them can do their work.
 */
#include "server/MVProxy2/ReqRingBuffer.h"

#include <cstring>
#include <new>

#include "server/MVProxy2/ProxyLog.h"

namespace {

std::atomic_ref<int32_t> Atomic(int32_t* p) { return std::atomic_ref<int32_t>(*p); }

}  // namespace

int32_t* CReqRingBuffer::TypeAddr(int nIndex) {
  return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&m_pSlots[nIndex]) +
                                    offsetof(NotifyRecord, nType));
}

BOOL CReqRingBuffer::Allocate() {
  std::unique_ptr<NotifyRecord[]> slots(new (std::nothrow) NotifyRecord[kSlotCount]);
  if (!slots) return FALSE;
  std::memset(slots.get(), 0, sizeof(NotifyRecord) * kSlotCount);
  // Free is marked explicitly, so it does not depend on MVS_Invalid being zero.
  for (int i = 0; i < kSlotCount; ++i) slots[i].nType = MVS_Invalid;
  m_pSlots = std::move(slots);
  return TRUE;
}

// The record's type must be neither MVS_Invalid nor kBusy, since a slot stored with those would
// read as free or claimed.
int CReqRingBuffer::Write(const NotifyRecord& record) {
  if (m_pSlots) {
    for (int tries = 0; tries < kSlotCount; ++tries) {
      int p;
      {
        std::lock_guard lk(m_posLock);
        p = m_nNext;
        m_nNext = m_nNext + 1 >= kSlotCount ? 0 : m_nNext + 1;
      }
      // Set afresh on each try, because a failed exchange overwrites it with the type it found.
      int32_t expected = MVS_Invalid;
      if (!Atomic(TypeAddr(p)).compare_exchange_strong(expected, kBusy)) continue;
      m_nInUse.fetch_add(1);
      NotifyRecord& slot = m_pSlots[p];
      int32_t length = record.nLength;
      if (length < 0) length = 0;
      if (length > MV_NOTIFY_DATA_SIZE) length = MV_NOTIFY_DATA_SIZE;
      slot.nLength = length;
      std::memcpy(slot.data, record.data, static_cast<size_t>(length));
      slot.nTime = record.nTime;
      // Publishing the type makes the slot readable.
      Atomic(TypeAddr(p)).store(record.nType, std::memory_order_release);
      return p;
    }
  }
  MVProxyLog().Write(QOLOG_ERROR, "[CReqRingBuffer::Write]No Free Index Error(%d)", record.nType);
  return -1;
}

int CReqRingBuffer::Read(int nIndex, void* pData) {
  // The unsigned compare also turns away negative indexes, such as the -1 of a failed Write.
  if (m_pSlots && static_cast<unsigned>(nIndex) < static_cast<unsigned>(kSlotCount)) {
    auto type = Atomic(TypeAddr(nIndex));
    int32_t t = type.load(std::memory_order_acquire);
    if (t != MVS_Invalid && t != kBusy && type.compare_exchange_strong(t, kBusy)) {
      const NotifyRecord& slot = m_pSlots[nIndex];
      // pData needs room for up to MV_NOTIFY_DATA_SIZE bytes; Write has already limited nLength to
      // that. The copy must end before the slot is freed, as a writer may claim it at once.
      if (pData) std::memcpy(pData, slot.data, static_cast<size_t>(slot.nLength));
      type.store(MVS_Invalid, std::memory_order_release);
      m_nInUse.fetch_sub(1);
      return t;
    }
  }
  MVProxyLog().Write(QOLOG_ERROR, "CReqRingBuffer Invalid");
  return MVS_Invalid;
}

void CReqRingBuffer::Release(int nIndex) {
  if (!m_pSlots || static_cast<unsigned>(nIndex) >= static_cast<unsigned>(kSlotCount)) return;
  auto type = Atomic(TypeAddr(nIndex));
  // The count drops only if the slot was not free already, so a repeated Release does not lower it
  // twice.
  if (type.exchange(MVS_Invalid) != MVS_Invalid) m_nInUse.fetch_sub(1);
}
