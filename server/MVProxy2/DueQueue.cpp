/*
 * Keeps waiting entries in order of due time and, within one time, in order of arrival. Push puts
 * a time inside the 4096 ms window from m_nBase into its slot and any other time on a heap.
 * Reading the front first moves the window to its earliest filled slot, then compares that slot
 * with the heap's top.
 */
#include "server/MVProxy2/DueQueue.h"

#include <algorithm>

namespace {

constexpr int64_t kMask = CDueQueue::kSlots - 1;

}  // namespace

CDueQueue::CDueQueue() : m_slots(kSlots) {}

void CDueQueue::Push(int64_t dueMs, const Due& due) {
  const uint64_t seq = m_nSeq++;
  ++m_nCount;
  // Empty slots start again at this time: the ones after it are the next few seconds.
  if (m_nInSlots == 0) m_nBase = dueMs;
  if (dueMs >= m_nBase && dueMs - m_nBase < kSlots) {
    // With m_nBase 1000, time 5095 lands in slot 999; 5096 would share slot 1000 with time 1000,
    // so it goes to the heap.
    m_slots[static_cast<size_t>(dueMs & kMask)].items.emplace_back(seq, due);
    ++m_nInSlots;
    return;
  }
  m_heap.push_back(Item{dueMs, seq, due});
  std::push_heap(m_heap.begin(), m_heap.end(), Later{});
}

void CDueQueue::SeekFront() {
  if (m_nInSlots == 0) return;
  // Ends because m_nInSlots is above zero, so some slot within the window still holds an entry.
  for (;;) {
    Slot& slot = m_slots[static_cast<size_t>(m_nBase & kMask)];
    if (slot.head < slot.items.size()) return;
    slot.items.clear();
    slot.head = 0;
    ++m_nBase;
  }
}

bool CDueQueue::SlotsFirst() const {
  if (m_nInSlots == 0) return false;
  if (m_heap.empty()) return true;
  const Slot& slot = m_slots[static_cast<size_t>(m_nBase & kMask)];
  const Item& top = m_heap.front();
  // One time can be in both places when the window reached it after an earlier Push; the lower seq
  // then goes first.
  return m_nBase != top.dueMs ? m_nBase < top.dueMs : slot.items[slot.head].first < top.seq;
}

int64_t CDueQueue::FrontDue() {
  SeekFront();
  return SlotsFirst() ? m_nBase : m_heap.front().dueMs;
}

CDueQueue::Due CDueQueue::PopFront() {
  SeekFront();
  --m_nCount;
  if (SlotsFirst()) {
    Slot& slot = m_slots[static_cast<size_t>(m_nBase & kMask)];
    const Due due = slot.items[slot.head++].second;
    --m_nInSlots;
    if (slot.head == slot.items.size()) {
      slot.items.clear();
      slot.head = 0;
    }
    return due;
  }
  std::pop_heap(m_heap.begin(), m_heap.end(), Later{});
  const Due due = m_heap.back().due;
  m_heap.pop_back();
  return due;
}

const CDueQueue::Due* CDueQueue::Find(const CNotifyData* pEntry) const {
  for (const Slot& slot : m_slots)
    for (size_t i = slot.head; i < slot.items.size(); ++i)
      if (slot.items[i].second.entry == pEntry) return &slot.items[i].second;
  for (const Item& item : m_heap)
    if (item.due.entry == pEntry) return &item.due;
  return nullptr;
}

void CDueQueue::Clear() {
  for (Slot& slot : m_slots) {
    slot.items.clear();
    slot.head = 0;
  }
  m_heap.clear();
  m_nInSlots = 0;
  m_nCount = 0;
  // m_nSeq runs on.
  m_nBase = INT64_MIN;
}
