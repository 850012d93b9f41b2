#include "server/common/MsgDataQueue.h"

#include <cstring>
#include <new>

CMsgDataItem* CMsgDataItem::Copy(int nKind, const void* pData, int nSize) {
  if (!pData || nSize <= 0) return nullptr;
  BYTE* pCopy = new (std::nothrow) BYTE[static_cast<size_t>(nSize) + 1];
  if (!pCopy) return nullptr;
  memcpy(pCopy, pData, static_cast<size_t>(nSize));
  pCopy[nSize] = 0;
  CMsgDataItem* pItem = new (std::nothrow) CMsgDataItem(nKind, pCopy, nSize);
  if (!pItem) delete[] pCopy;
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
  EnterCriticalSection(&m_cs);
  m_items.push_back(pItem);
  LeaveCriticalSection(&m_cs);
  SetEvent(m_hEvent);
  return TRUE;
}

bool CMsgDataQueue::Pop(CMsgDataItem** ppItem) {
  EnterCriticalSection(&m_cs);
  CMsgDataItem* pItem = nullptr;
  if (!m_items.empty()) {
    pItem = m_items.front();
    m_items.pop_front();
  }
  LeaveCriticalSection(&m_cs);
  *ppItem = pItem;
  return pItem != nullptr;
}

int CMsgDataQueue::Count() {
  EnterCriticalSection(&m_cs);
  int n = static_cast<int>(m_items.size());
  LeaveCriticalSection(&m_cs);
  return n;
}

void CMsgDataQueue::Clear() {
  EnterCriticalSection(&m_cs);
  for (CMsgDataItem* pItem : m_items) delete pItem;
  m_items.clear();
  LeaveCriticalSection(&m_cs);
}
