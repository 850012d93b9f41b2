#pragma once
// The merge stage's clock: entries by due time (milliseconds of the stage's clock), those due at
// the same time in the order they were put in. At thousands of symbols every entry is put in
// and taken out several times a second (each postponement is one more), so the times of the
// next few seconds are slots of one millisecond each, taken in order; a time before the first
// slot or past the last goes to a heap beside them.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CNotifyData;

class CDueQueue {
 public:
  static constexpr int kSlots = 4096;  // milliseconds ahead kept in slots

  // An entry on the clock with the delay it has collected (its first due time and every
  // postponement) and its postponements: kept here while it waits, so that judging a due entry
  // and postponing it again reads no cold entry.
  struct Due {
    CNotifyData* entry;
    int32_t delay;
    int32_t postpones;
  };

  CDueQueue();

  void Push(int64_t dueMs, const Due& due);
  bool Empty() const { return m_nCount == 0; }
  size_t Size() const { return m_nCount; }
  // The earliest due time; not empty.
  int64_t FrontDue();
  // The first entry of the earliest due time, taken off; not empty.
  Due PopFront();
  // The entry's place while it waits, null when it does not (a look through all: for tests).
  const Due* Find(const CNotifyData* pEntry) const;
  void Clear();

 private:
  struct Item {
    int64_t dueMs;
    uint64_t seq;
    Due due;
  };
  struct Later {
    bool operator()(const Item& a, const Item& b) const {
      return a.dueMs != b.dueMs ? a.dueMs > b.dueMs : a.seq > b.seq;
    }
  };
  struct Slot {
    std::vector<std::pair<uint64_t, Due>> items;  // (seq, entry) in seq order
    size_t head = 0;                                        // the first not taken yet
  };
  // Moves m_nBase to the first slot that holds an entry (none: leaves it).
  void SeekFront();
  // Whether the slots' front comes first (true) or the heap's.
  bool SlotsFirst() const;

  std::vector<Slot> m_slots;
  int64_t m_nBase = INT64_MIN;  // the time of the first slot (unset while INT64_MIN)
  size_t m_nInSlots = 0;
  std::vector<Item> m_heap;
  size_t m_nCount = 0;
  uint64_t m_nSeq = 0;
};
