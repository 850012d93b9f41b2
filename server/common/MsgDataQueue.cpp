#include "server/common/MsgDataQueue.h"

#include <cstring>
#include <memory>
#include <new>

CMsgDataItem* CMsgDataItem::Copy(int nKind, const void* pData, int nSize) {
  if (!pData || nSize <= 0) return nullptr;
  std::unique_ptr<BYTE[]> pCopy(new (std::nothrow) BYTE[static_cast<size_t>(nSize) + 1]);
  if (!pCopy) return nullptr;
  memcpy(pCopy.get(), pData, static_cast<size_t>(nSize));
  pCopy[nSize] = 0;
  CMsgDataItem* pItem = new (std::nothrow) CMsgDataItem(nKind, pCopy.get(), nSize);
  if (pItem) pCopy.release();  // the item owns the bytes now
  return pItem;
}

CMsgDataQueue::CMsgDataQueue() {
  InitializeCriticalSection(&m_cs);
  m_hEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
}

CMsgDataQueue::~CMsgDataQueue() {
  Clear();
  if (m_hEvent) CloseHandle(m_hEvent);
  DeleteCriticalSection(&m_cs);
}

BOOL CMsgDataQueue::Add(CMsgDataItem* pItem) {
  std::unique_ptr<CMsgDataItem> owner(pItem);
  {
    CCriticalSectionGuard lock(&m_cs);
    m_items.push_back(std::move(owner));
  }
  SetEvent(m_hEvent);
  return TRUE;
}

bool CMsgDataQueue::Pop(CMsgDataItem** ppItem) {
  CCriticalSectionGuard lock(&m_cs);
  *ppItem = nullptr;
  if (m_items.empty()) return false;
  *ppItem = m_items.front().release();
  m_items.pop_front();
  return true;
}

int CMsgDataQueue::Count() {
  CCriticalSectionGuard lock(&m_cs);
  return static_cast<int>(m_items.size());
}

void CMsgDataQueue::Clear() {
  CCriticalSectionGuard lock(&m_cs);
  m_items.clear();
}
