#pragma once
// Message data handed from the providers' threads to the client library's delivery thread.

#include <deque>
#include <memory>

#include "win/Sync.h"
#include "win/Types.h"

// One message-data delivery: a copy of the provider's bytes plus a zero byte.
class CMsgDataItem {
 public:
  enum Kind { kMsgData = 0, kPushMsgData = 1, kKVFrame = 2 };

  // Takes ownership of pData (allocated with new[]; nSize bytes plus the zero byte).
  CMsgDataItem(int nKind, BYTE* pData, int nSize)
      : m_nKind(nKind), m_pData(pData), m_nSize(nSize) {}
  ~CMsgDataItem() { delete[] m_pData; }
  CMsgDataItem(const CMsgDataItem&) = delete;
  CMsgDataItem& operator=(const CMsgDataItem&) = delete;

  // A copy of nSize bytes, or null when pData is null or nSize is not above 0.
  static CMsgDataItem* Copy(int nKind, const void* pData, int nSize);

  int m_nKind;
  BYTE* m_pData;  // owned (new[])
  int m_nSize;  // without the added zero byte
};

class CMsgDataQueue {
 public:
  CMsgDataQueue();
  ~CMsgDataQueue();  // Clear(), then the event goes
  CMsgDataQueue(const CMsgDataQueue&) = delete;
  CMsgDataQueue& operator=(const CMsgDataQueue&) = delete;

  // Appends (the queue owns the item) and signals the event; 1.
  BOOL Add(CMsgDataItem* pItem);
  // The oldest item (the caller owns it), or false with *ppItem null when empty.
  bool Pop(CMsgDataItem** ppItem);
  int Count();
  void Clear();

  // Auto-reset, signalled by every Add.
  HANDLE GetEvent() const { return m_hEvent; }

 private:
  CRITICAL_SECTION m_cs;
  std::deque<std::unique_ptr<CMsgDataItem>> m_items;
  HANDLE m_hEvent;
};
