#pragma once
// The providers' threads hand the merge stage their quote, tick and tick-list notices through
// this ring: a compact copy of what the provider passed (the fields it gave, not a whole
// 396-byte record), written one after the other into memory that stays warm, and taken in the
// same order by whoever holds the stage's map lock (its posting thread, mostly). At 20,000
// symbols the feed thread made two million such calls a second; building the record, finding
// the symbol's entry and storing into it on that thread cost it more than the market itself.
//
// Any number of producers (serialised by a spin lock of their own, held for a copy of about a
// hundred bytes); one consumer at a time, the caller's lock keeps it so.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "server/MVProxy2/MVProxy.h"
#include "win/Types.h"

class CHandOffRing {
 public:
  // About 60 ms of the feed at 20,000 symbols. A provider that finds it full waits for the map
  // lock and takes over the posting thread's work (all that waits): at 2 MB (15 ms) a posting
  // thread stalled on the Notify log fell that far behind a few times a second, each time
  // making the feed's round 20 to 90 ms longer. Room for such a stall.
  static constexpr size_t kBytes = size_t{1} << 23;

  CHandOffRing();
  CHandOffRing(const CHandOffRing&) = delete;
  CHandOffRing& operator=(const CHandOffRing&) = delete;

  // What a provider passed for one notice (ids and values as many as nCount, none when either is
  // null; a block of nBlockLen bytes, at most MV_TICK_BLOCK_SIZE used).
  struct Quote {
    const char* pszID;
    int nCount;
    const SHORT* pFieldIDs;
    const int* pValues;
    int nExtra;
    const void* pBlock;
    int nBlockLen;
  };

  // Producer side, any thread. False when the notice does not fit now (the consumer is behind):
  // the caller takes the consumer's lock, takes what waits and tries again.
  // nDelay travels with the notice: the merge delay at the moment it was handed over.
  bool PutQuote(const Quote& quote, int32_t nDelay);  // MVS_SymbolChange
  bool PutTick(const Quote& quote, int32_t nDelay);   // MVS_SymbolTick
  bool PutTickList(const char* pszID, SHORT nTickIndex, int nStart, int nCount, int32_t nDelay,
                   SHORT nExch = 0);

  // Consumer side, under the caller's lock. Rebuilds up to nMost notices, oldest first, as the
  // records the notify layer makes of them (stamped with the second of the hand-off), and calls
  // take(record, front, delay) for each: front is the layer's flag of a trade (a tick whose first
  // field is 1), delay the one it was handed over with; a take that has a fourth parameter
  // gets the exchange a tick list was handed over with too. Returns how many were taken.
  template <class F>
  size_t Take(size_t nMost, F&& take) {
    size_t taken = 0;
    uint64_t head = m_head.load(std::memory_order_relaxed);
    const uint64_t tail = m_tail.load(std::memory_order_acquire);
    NotifyRecord record{};
    while (head < tail && taken < nMost) {
      // The notices a few on, written on the providers' processor, are asked for meanwhile.
      __builtin_prefetch(&m_buffer[(head + kPrefetchAhead) & (kBytes - 1)]);
      __builtin_prefetch(&m_buffer[(head + kPrefetchAhead + 64) & (kBytes - 1)]);
      bool front = false;
      int32_t delay = 0;
      SHORT exch = 0;
      const uint32_t size = Rebuild(head, record, front, delay, exch);
      head += size;
      if (record.nType == MVS_Invalid) continue;  // the unused end of the buffer
      ++taken;
      if constexpr (std::is_invocable_v<F&, const NotifyRecord&, bool, int32_t, SHORT>)
        take(record, front, delay, exch);
      else
        take(record, front, delay);
      // The producers read the head only when the room they saw runs out: it is written now
      // and then, not for every notice (each write would take its cache line from them).
      if ((taken & 255) == 0) m_head.store(head, std::memory_order_release);
    }
    m_head.store(head, std::memory_order_release);
    return taken;
  }

  bool Empty() const {
    return m_head.load(std::memory_order_acquire) == m_tail.load(std::memory_order_acquire);
  }

 private:
  static constexpr size_t kPrefetchAhead = 512;  // bytes: about four notices
  // Reserves size bytes (a multiple of 8) at the tail and returns them, the producer lock held;
  // null (the lock released) when they do not fit. Publish ends the put.
  uint8_t* Reserve(uint32_t size);
  void Publish(uint32_t size);
  // The notice at position pos as a record (MVS_Invalid for a skip); its size in the ring.
  uint32_t Rebuild(uint64_t pos, NotifyRecord& record, bool& front, int32_t& delay,
                   SHORT& exch) const;
  bool Put(uint8_t kind, const Quote& quote, int32_t nDelay);

  // A line of its own: the producers read it for every put, and what lies before the ring in
  // its owner is written by the posting thread.
  alignas(64) std::unique_ptr<uint8_t[]> m_buffer;
  alignas(64) std::atomic<uint64_t> m_tail{0};  // bytes put so far (published)
  uint64_t m_nReserved = 0;                     // under the producer lock: tail plus a skip
  uint64_t m_nHeadSeen = 0;                     // under the producer lock: the head read last
  std::atomic_flag m_producer = ATOMIC_FLAG_INIT;
  alignas(64) std::atomic<uint64_t> m_head{0};  // bytes taken so far
};
