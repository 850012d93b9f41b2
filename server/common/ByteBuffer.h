#pragma once
// A growable block of bytes with replaceable allocation operations. Writes always leave one
// spare byte at the position, so the owner can add a terminating zero there.

#include <cstddef>

#include "win/Types.h"

class CByteBuffer {
 public:
  // Allocates the initial capacity when it is above 0; a grow step of 0 means 1024.
  explicit CByteBuffer(int nInitialCapacity = 0, int nGrowStep = 0);
  CByteBuffer(const CByteBuffer&) = delete;
  CByteBuffer& operator=(const CByteBuffer&) = delete;

  // 0: position and size back to 0 (the block is kept).
  virtual void Reset();
  // 1: frees the block.
  virtual ~CByteBuffer();
  // 2-5: the allocation operations (plain heap by default).
  virtual void* Alloc(size_t nBytes);
  virtual void* Realloc(void* pBlock, size_t nBytes);
  virtual void Copy(void* pDest, const void* pSource, size_t nBytes);
  virtual void Free(void* pBlock);
  // 6: makes the capacity at least nNeeded, in whole grow steps; throws std::bad_alloc when the
  // allocation fails.
  virtual void Grow(int nNeeded);

  // nCount 0 does nothing; a negative count writes the zero-terminated text without its zero.
  void Write(const void* pBytes, int nCount);
  void PutByte(BYTE b);

  BYTE* GetData() const { return m_pData; }
  int GetSize() const { return m_nSize; }
  int GetCapacity() const { return m_nCapacity; }
  int GetGrowStep() const { return m_nGrowStep; }
  int GetPosition() const { return m_nPosition; }

 protected:
  BYTE* m_pData = nullptr;  // owned: Alloc and Free
  int m_nSize = 0;
  int m_nCapacity = 0;
  int m_nGrowStep = 0;
  int m_nPosition = 0;
};
