#include "server/MVProxy2/HandOffRing.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

enum HandKind : uint8_t { kHandSkip = 0, kHandQuote = 1, kHandTick = 2, kHandTickList = 3 };

// A notice's head in the ring; the values (int32), the field ids (int16) and the tick block
// follow it, as many as it says. Read and written with memcpy: the ring keeps 8-byte steps only.
struct HandHead {
  uint32_t nSize;  // the whole notice with its padding
  uint8_t nKind;
  uint8_t nCount;  // field pairs
  uint8_t nBlock;  // tick block bytes
  uint8_t bFront;
  int32_t nTime;
  int32_t nExtra;  // a quote's extra value; a tick list's start
  int32_t nListCount;
  int32_t nDelay;  // the merge delay it was handed over with
  int16_t nTickIndex;
  int16_t nExch;  // a tick list's exchange (its Notify log line shows it)
  char szID[MV_SYMBOL_ID_SIZE];
};
static_assert(sizeof(HandHead) == 48);

constexpr size_t kHandOffMask = CHandOffRing::kBytes - 1;
static_assert((CHandOffRing::kBytes & kHandOffMask) == 0);

uint32_t HandRounded(size_t n) { return static_cast<uint32_t>((n + 7) & ~size_t{7}); }

// The layer's text rule: at most 19 characters and zeros to the end.
void HandCopyID(char* pDest, const char* pszID) {
  std::memset(pDest, 0, MV_SYMBOL_ID_SIZE);
  if (pszID) std::memcpy(pDest, pszID, strnlen(pszID, MV_SYMBOL_ID_SIZE - 1));
}

// The record the consumer fills again and again was zeroed whole once (Take); a notice writes
// the quote payload's bytes at most, so those are cleared for the next.
void HandClear(NotifyRecord& r, int nType, int nLength, int32_t nTime) {
  std::memset(r.data, 0, sizeof(NotifySymbolQuote));
  r.nType = nType;
  r.nLength = nLength;
  r.nTime = nTime;
}

}  // namespace

CHandOffRing::CHandOffRing() : m_buffer(new uint8_t[kBytes]) {}

uint8_t* CHandOffRing::Reserve(uint32_t size) {
  while (m_producer.test_and_set(std::memory_order_acquire)) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  const uint64_t tail = m_tail.load(std::memory_order_relaxed);
  const size_t offset = tail & kHandOffMask;
  // The lines a few notices on, asked for writing now: the ring is larger than the processor's
  // own caches, so each put would otherwise wait for its lines, and so would the locked steps
  // after it (this lock's, the hub's) until those stores are done.
  __builtin_prefetch(&m_buffer[(offset + kPrefetchAhead) & kHandOffMask], 1);
  __builtin_prefetch(&m_buffer[(offset + kPrefetchAhead + 64) & kHandOffMask], 1);
  const size_t room = kBytes - offset;
  const uint64_t need = room < size ? room + size : size;
  if (tail + need - m_nHeadSeen > kBytes) {
    m_nHeadSeen = m_head.load(std::memory_order_acquire);
    if (tail + need - m_nHeadSeen > kBytes) {
      m_producer.clear(std::memory_order_release);
      return nullptr;
    }
  }
  if (room < size) {
    // The buffer's end is too short: a skip over it, the notice at the start.
    HandHead skip{};
    skip.nSize = static_cast<uint32_t>(room);
    skip.nKind = kHandSkip;
    std::memcpy(&m_buffer[offset], &skip, sizeof(skip.nSize) + sizeof(skip.nKind));
    m_nReserved = tail + need;
    return &m_buffer[0];
  }
  m_nReserved = tail + need;
  return &m_buffer[offset];
}

void CHandOffRing::Publish(uint32_t) {
  m_tail.store(m_nReserved, std::memory_order_release);
  m_producer.clear(std::memory_order_release);
}

bool CHandOffRing::Put(uint8_t kind, const Quote& quote, int32_t nDelay) {
  const int n =
      quote.pFieldIDs && quote.pValues ? std::clamp(quote.nCount, 0, MV_NOTIFY_MAX_FIELDS) : 0;
  const int block =
      kind == kHandTick && quote.pBlock ? std::clamp(quote.nBlockLen, 0, MV_TICK_BLOCK_SIZE) : 0;
  const uint32_t size = HandRounded(sizeof(HandHead) + static_cast<size_t>(n) * 6 + block);
  HandHead head{};
  head.nSize = size;
  head.nKind = kind;
  head.nCount = static_cast<uint8_t>(n);
  head.nBlock = static_cast<uint8_t>(block);
  head.bFront = n > 0 && quote.pFieldIDs[0] == 1;
  head.nTime = static_cast<int32_t>(std::time(nullptr));
  head.nExtra = quote.nExtra;
  head.nDelay = nDelay;
  HandCopyID(head.szID, quote.pszID);
  uint8_t* p = Reserve(size);
  if (!p) return false;
  std::memcpy(p, &head, sizeof(head));
  uint8_t* body = p + sizeof(head);
  if (n > 0) {
    std::memcpy(body, quote.pValues, sizeof(int32_t) * static_cast<size_t>(n));
    body += sizeof(int32_t) * static_cast<size_t>(n);
    std::memcpy(body, quote.pFieldIDs, sizeof(int16_t) * static_cast<size_t>(n));
    body += sizeof(int16_t) * static_cast<size_t>(n);
  }
  if (block > 0) std::memcpy(body, quote.pBlock, static_cast<size_t>(block));
  Publish(size);
  return true;
}

bool CHandOffRing::PutQuote(const Quote& quote, int32_t nDelay) {
  return Put(kHandQuote, quote, nDelay);
}

bool CHandOffRing::PutTick(const Quote& quote, int32_t nDelay) {
  return Put(kHandTick, quote, nDelay);
}

bool CHandOffRing::PutTickList(const char* pszID, SHORT nTickIndex, int nStart, int nCount,
                               int32_t nDelay, SHORT nExch) {
  constexpr uint32_t size = (sizeof(HandHead) + 7) & ~size_t{7};
  HandHead head{};
  head.nSize = size;
  head.nKind = kHandTickList;
  head.nTime = static_cast<int32_t>(std::time(nullptr));
  head.nExtra = nStart;
  head.nListCount = nCount;
  head.nDelay = nDelay;
  head.nTickIndex = nTickIndex;
  head.nExch = nExch;
  HandCopyID(head.szID, pszID);
  uint8_t* p = Reserve(size);
  if (!p) return false;
  std::memcpy(p, &head, sizeof(head));
  Publish(size);
  return true;
}

uint32_t CHandOffRing::Rebuild(uint64_t pos, NotifyRecord& record, bool& front, int32_t& delay,
                               SHORT& exch) const {
  const uint8_t* p = &m_buffer[pos & kHandOffMask];
  HandHead head;
  std::memcpy(&head.nSize, p, sizeof(head.nSize));
  std::memcpy(&head.nKind, p + sizeof(head.nSize), sizeof(head.nKind));
  if (head.nKind == kHandSkip) {
    record.nType = MVS_Invalid;
    return head.nSize;
  }
  std::memcpy(&head, p, sizeof(head));
  front = false;
  delay = head.nDelay;
  exch = head.nExch;
  if (head.nKind == kHandTickList) {
    HandClear(record, MVS_SymbolTickListChange, sizeof(NotifyTickListChange), head.nTime);
    auto& t = *reinterpret_cast<NotifyTickListChange*>(record.data);
    std::memcpy(t.szID, head.szID, sizeof(t.szID));
    t.nTickIndex = head.nTickIndex;
    t.nStart = head.nExtra;
    t.nCount = head.nListCount;
    return head.nSize;
  }
  const bool tick = head.nKind == kHandTick;
  HandClear(record, tick ? MVS_SymbolTick : MVS_SymbolChange,
        tick ? MV_SYMBOL_TICK_LENGTH : MV_SYMBOL_CHANGE_LENGTH, head.nTime);
  auto& q = *reinterpret_cast<NotifySymbolQuote*>(record.data);
  std::memcpy(q.szID, head.szID, sizeof(q.szID));
  const size_t n = head.nCount;
  q.nCount = static_cast<int32_t>(n);
  const uint8_t* body = p + sizeof(head);
  std::memcpy(q.anValue, body, sizeof(int32_t) * n);
  body += sizeof(int32_t) * n;
  std::memcpy(q.anFieldID, body, sizeof(int16_t) * n);
  body += sizeof(int16_t) * n;
  if (tick) {
    if (head.nBlock > 0) std::memcpy(record.data + MV_TICK_BLOCK_OFFSET, body, head.nBlock);
    front = head.bFront != 0;
  } else {
    q.nExtra = head.nExtra;
  }
  return head.nSize;
}
