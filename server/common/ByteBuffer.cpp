/*
 * Appends bytes at a position in a heap block that grows on demand. Write and PutByte first ask
 * Grow for their bytes plus one spare, then store, advance the position and raise the size to
 * match. Reset rewinds both but keeps the block for reuse.
 */
#include "server/common/ByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

CByteBuffer::CByteBuffer(int nInitialCapacity, int nGrowStep) : m_nGrowStep(nGrowStep) {
  if (nInitialCapacity > 0) {
    // In a constructor a virtual call runs this class's own Alloc, not a derived one.
    m_pData = static_cast<BYTE*>(Alloc(static_cast<size_t>(nInitialCapacity)));
    if (!m_pData) throw std::bad_alloc();
    m_nCapacity = nInitialCapacity;
  }
}

CByteBuffer::~CByteBuffer() {
  if (m_pData) Free(m_pData);
}

void CByteBuffer::Reset() {
  m_nPosition = 0;
  m_nSize = 0;
}

void* CByteBuffer::Alloc(size_t nBytes) { return std::malloc(nBytes); }

void* CByteBuffer::Realloc(void* pBlock, size_t nBytes) { return std::realloc(pBlock, nBytes); }

void CByteBuffer::Copy(void* pDest, const void* pSource, size_t nBytes) {
  if (nBytes) std::memcpy(pDest, pSource, nBytes);
}

void CByteBuffer::Free(void* pBlock) { std::free(pBlock); }

void CByteBuffer::Grow(int nNeeded) {
  if (nNeeded <= m_nCapacity) return;
  if (m_nGrowStep == 0) m_nGrowStep = 1024;
  // Rounds up to whole steps: from capacity 0 with step 1024, a need of 1100 gives 2 steps and
  // 2048 bytes.
  int nSteps = (nNeeded - m_nCapacity + m_nGrowStep - 1) / m_nGrowStep;
  int nNewCapacity = m_nCapacity + nSteps * m_nGrowStep;
  BYTE* pNew = static_cast<BYTE*>(Alloc(static_cast<size_t>(nNewCapacity)));
  // The old block is still in place here, so a failed allocation leaves the contents intact.
  if (!pNew) throw std::bad_alloc();
  if (m_pData) {
    Copy(pNew, m_pData, static_cast<size_t>(m_nSize));
    Free(m_pData);
  }
  m_pData = pNew;
  m_nCapacity = nNewCapacity;
}

void CByteBuffer::Write(const void* pBytes, int nCount) {
  if (nCount == 0) return;
  if (nCount < 0) nCount = static_cast<int>(std::strlen(static_cast<const char*>(pBytes)));
  // Growing may free the old block, so pBytes must not point into this buffer.
  Grow(m_nPosition + nCount + 1);
  Copy(m_pData + m_nPosition, pBytes, static_cast<size_t>(nCount));
  m_nPosition += nCount;
  if (m_nPosition > m_nSize) m_nSize = m_nPosition;
}

void CByteBuffer::PutByte(BYTE b) {
  Grow(m_nPosition + 2);
  m_pData[m_nPosition++] = b;
  if (m_nPosition > m_nSize) m_nSize = m_nPosition;
}
